// frmStock_Report, "Relatório de Posição de Estoque": the stock position reports of one
// warehouse (simple and analytic positions, positions valued at sale price or average cost,
// maximum and minimum stock, inventory sheets, balances, the retroactive balance of a past
// day, the purchase need and the reservations). The report types are the form's rows of the
// report list; the filters become the record selection of the chosen template, and the
// templates that read prepared data get it prepared first.
#pragma once

#include <string>

#include "forms/screens/reports/report_selection.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"

namespace analytics::report_selection {

class frmStock_Report : public ui::Form {
 public:
  frmStock_Report();

  // The selection of the current filters for the chosen template: the formula, and beside it
  // the same condition in SQL with its values as parameters.
  std::string Build_Selection_Formula(SqlCondition& sql) const;
  // Eleven groups in the order manufacturer, family, product, code range, balance,
  // situation, maximum and minimum, unit, description, location, nature: a group switched off
  // goes back to its widest value and is disabled.
  void Enable_Filters(bool manufacturer, bool family, bool product, bool code_range, bool balance,
                      bool situation, bool max_min, bool unit, bool description, bool location,
                      bool nature);
  // The last purchase and what was sold since, for every stocked product the filters pass;
  // run by name as a report's function before or after its preview.
  void MakeData_Inventory_M3();
  // The chosen template's file name; "" with none chosen.
  std::string chosen_report() const;

  void cboType_Click();
  void cboOrdem_Click();
  void cmdAdicionar_Click();
  void cmdRemover_Click();
  void cmdClear_Click();
  void cmdPrinter_Click();
  void cmdClose_Click();

  ui::TabControl tabEstoque{this, "tabEstoque", 3};
  ui::Frame fraAlmoxarifado{this, "fraAlmoxarifado", "Almoxarifado Pesquisado"};
  ui::ComboBox cboAlmoxarifados{this, "cboAlmoxarifados"};
  ui::Frame fraFamilia{this, "fraFamilia", "Família Nível 3"};
  ui::PersistCombo perFamilia{this, "perFamilia"};
  ui::Frame fraFabricante{this, "fraFabricante", "Fabricante"};
  ui::PersistCombo perFabricante{this, "perFabricante"};
  ui::Frame fraProduto{this, "fraProduto", "Produto"};
  ui::PersistCombo perProduto{this, "perProduto"};
  ui::CheckBox chkMontados{this, "chkMontados", "Não Exibir MONTADOS"};
  ui::CheckBox chkConfec{this, "chkConfec", "Não Exibir CONFECCIONADOS"};
  ui::Frame fraTipoProduto{this, "fraTipoProduto", "Tipo de Produto"};
  ui::ComboBox cboTipo_Produto{this, "cboTipo_Produto"};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", ">>"};
  ui::ComboBox cboTipo_Produto_Selecionado{this, "cboTipo_Produto_Selecionado"};

  ui::Frame fraNatureza{this, "fraNatureza", "Natureza"};
  ui::OptionButton optNatureza_Todos{this, "optNatureza_Todos", "Exibir Todos"};
  ui::OptionButton optNatureza_Produtos{this, "optNatureza_Produtos", "Exibir Só PRODUTOS"};
  ui::OptionButton optNatureza_Servicos{this, "optNatureza_Servicos", "Exibir Só SERVIÇOS"};
  ui::Frame fraCodigo{this, "fraCodigo", "Faixa de Código"};
  ui::TextBox txtCod_Inicial{this, "txtCod_Inicial"};
  ui::TextBox txtCod_Final{this, "txtCod_Final"};
  ui::Frame fraDescricao{this, "fraDescricao", "Descrição Parcial"};
  ui::TextBox txtDescricao{this, "txtDescricao"};
  ui::Label lblDescricao_Nota{this, "lblDescricao_Nota"};
  ui::Frame fraReposicao{this, "fraReposicao", "Reposição"};
  ui::CheckBox chkMinimo{this, "chkMinimo", "Apenas Produtos com Estoque MÍNIMO Cadastrado > 0"};
  ui::CheckBox chkMaximo{this, "chkMaximo", "Apenas Produtos com Estoque MÁXIMO Cadastrado > 0"};
  ui::Frame fraSituacao{this, "fraSituacao", "Situação"};
  ui::OptionButton optActive{this, "optActive", "Ativos"};
  ui::OptionButton optInactive{this, "optInactive", "Inativos"};
  ui::Frame fraPosicao{this, "fraPosicao", "Posição de Estoque"};
  ui::OptionButton optTodos{this, "optTodos", "Exibir Todos"};
  ui::OptionButton optComSaldo{this, "optComSaldo", "Exibir os com Saldo FÍSICO > 0"};
  ui::OptionButton optSemSaldo{this, "optSemSaldo", "Exibir os com Saldo FÍSICO < 0"};
  ui::Frame fraUnidade{this, "fraUnidade", "Unidade de Medida"};
  ui::ComboBox cboUnidadeMedida{this, "cboUnidadeMedida"};

  ui::Frame fraLocalizacao{this, "fraLocalizacao", "Localização Parcial"};
  ui::TextBox txtLocalizacao{this, "txtLocalizacao"};
  ui::Label lblLocalizacao_Nota{this, "lblLocalizacao_Nota"};

  ui::Frame fraTipo{this, "fraTipo", "Tipo de Relatório:"};
  ui::ComboBox cboType{this, "cboType"};
  ui::ComboBox cboOrdem{this, "cboOrdem"};
  ui::OptionButton optOrder_ASC{this, "optOrder_ASC", "Ordenação Ascendente"};
  ui::OptionButton optOrder_DESC{this, "optOrder_DESC", "Ordenação Descendente"};
  ui::CommandButton cmdClear{this, "cmdClear", "&Limpar"};
  ui::CommandButton cmdPrinter{this, "cmdPrinter", "Im&primir"};
  ui::CommandButton cmdClose{this, "cmdClose", "Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 protected:
  void Form_Load() override;

 private:
  void lay_out();
  std::string warehouse_key() const;
  // Runs the report list's function of that name; false (the user told) when it failed.
  bool run_named(const std::string& name);
  void MakeData_Retroative_Position(const vb::DateTime& day);
  void MakeData_Necessidade_Compra();
};

}  // namespace analytics::report_selection
