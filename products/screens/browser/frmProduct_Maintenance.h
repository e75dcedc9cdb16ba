// frmProduct_Maintenance: the product browser "Manutenção de Produtos e Serviços". A filter
// panel (product, manufacturer, family, nature, situation, classes, description and code,
// taxes, prices, weights, dates, balances, supplier, grades, tinting flags) makes the condition
// of one grid query; the grid lists the products with a marking box, their balances in the
// chosen warehouse and their prices, and the command bar acts on the selected product (the
// product card: new, edit, duplicate, details, delete) or on the marked ones. The filters and
// the statement live in product_browser_query; the windows of other areas that the bar opens
// come through product_browser_hooks.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "products/browser/product_browser_hooks.h"
#include "products/browser/product_browser_query.h"
#include "registers/screens/party/party_browser_controls.h"

namespace Marn_Generic {
class BusyWork;
}

namespace products {

class frmProduct_Maintenance : public ui::Form {
 public:
  frmProduct_Maintenance();

  static constexpr const char* kCaption = "Manutenção de Produtos e Serviços";

  // ---- Filter panel (frmProduct_Maintenance.cpp) ----
  browser::Filters filters() const;
  browser::Where BuildWhereClause() const { return browser::make_where(filters()); }
  void cmdLimpar_Click();
  void cmdMaisFiltros_Click();
  void cmdAdicionar_Click();
  void cmdRemover_Click();
  void dtpUpda_Date_Inicio_Change();
  void perProduto_Search(std::string& key, bool& found, int mode);
  void perFornecedor_Search(std::string& key, bool& found, int mode);
  void perFabricante_Search(std::string& key, bool& found, int mode);
  void perFamily_Search(std::string& key, bool& found, int mode);
  // A family level chosen: the list emptied, the code as long as that level's codes.
  void family_level_Click(int level);
  void chkSelfcolor_Not_Cor_Click();

  // ---- Grid (frmProduct_Maintenance_grid.cpp) ----
  void cmdRefreshGrid_Click();
  // The key of the first selected row; empty without one or on a group row.
  std::string selected_key() const;
  // The keys of the marked product rows, in grid order.
  std::vector<std::string> marked_keys() const;
  int product_count() const;
  void cmdField_Click();
  void cmdRptPreview_Click();
  void cmdCollapse_Click();
  void cmdExpand_Click();
  void cmdExportCSV_Click();
  void cmdMarcar_Click();
  void cmdDesmarcar_Click();

  // ---- Computed columns and group subtotals (frmProduct_Maintenance_calc.cpp) ----
  void cmdField_Calc_Click();
  // Fills the chosen columns (item indices, -1 the ABC class) for the rows of the grid.
  void CalculateColumns(const std::vector<int>& chosen);
  void cmdGroup_SubTotal_Click();
  void Command1_Click();

  // ---- Direct editing (frmProduct_Maintenance_edit.cpp) ----
  void cmdGridEdit_Click();
  void rptProd_ValueChanging(ui::ReportRow& row, ui::ReportColumn& column,
                             ui::ReportRecordItem& item, vb::Variant& value, bool& cancel);
  void rptProd_ValueChanged(ui::ReportRow& row, ui::ReportColumn& column,
                            ui::ReportRecordItem& item);
  // A typed number as the grid writes it: the right-most "," or "." the decimal mark, the
  // other marks dropped, the decimals beyond two cut; nullopt when it is no number or below 0.
  static std::optional<std::string> typed_number(const std::string& typed);

  // ---- Commands (frmProduct_Maintenance_commands.cpp) ----
  void BuildCommandBars();
  void UpdateCommandStates();
  void CommandBars_Execute(ui::CommandBarControl& control);
  // The bar's control with numeric id `id` (the first one with it).
  ui::CommandBarControl* bar_control(int id);
  bool DeleteProduct(const std::string& key);
  // Stores the JPG pictures of a chosen folder in picture slot 1 or 2 of the products whose
  // codes the files are named after.
  void ImportImages(int slot);
  // The hand-offs of the marked products to the batch forms.
  void OpenMassChange();
  void OpenPriceReadjustment();
  void OpenCommercialConditions(const std::string& key);
  void OpenLabels();
  void Ficha_Tecnica_Consolidar();
  // Ties the marked products, as grade children, to a parent and a grade scheme.
  void Ajustar_Grade();

  // Filter rows always in view.
  ui::Frame fraProduto{this, "fraProduto", "Produto Específico"};
  ui::PersistCombo perProduto{this, "perProduto"};
  ui::Frame fraFabricante{this, "fraFabricante", "Fabricante (Marca) Específico"};
  ui::PersistCombo perFabricante{this, "perFabricante"};
  ui::Frame fraNatureza{this, "fraNatureza", "Natureza"};
  ui::OptionButton optNatureza_Ambos{this, "optNatureza_Ambos", "Ambos"};
  ui::OptionButton optNatureza_Produto{this, "optNatureza_Produto", "Apenas Produto"};
  ui::OptionButton optNatureza_Servico{this, "optNatureza_Servico", "Apenas Serviço"};
  ui::Frame fraSituacao{this, "fraSituacao", "Situação"};
  ui::ComboBox cboSituacao{this, "cboSituacao"};
  ui::Frame fraClasse{this, "fraClasse", "Classificação Específica"};
  ui::CheckBox chkClass_Produto_Acabado{this, "chkClass_Produto_Acabado", "Produto Acabado"};
  ui::CheckBox chkClass_Consumo_Proprio{this, "chkClass_Consumo_Proprio", "Consumo Próprio"};
  ui::CheckBox chkClass_Composto{this, "chkClass_Composto", "Composto"};
  ui::CheckBox chkClass_Materia_Prima{this, "chkClass_Materia_Prima", "Matéria - Prima"};
  ui::CheckBox chkClass_Descartavel{this, "chkClass_Descartavel", "Descartável"};
  ui::CheckBox chkClass_Importado{this, "chkClass_Importado", "Importado"};
  ui::Frame fraDescricao{this, "fraDescricao", "Descrição ou Código (começando por)"};
  ui::TextBox txtDescricao{this, "txtDescricao"};
  ui::TextBox txtCodigo{this, "txtCodigo"};
  ui::Frame fraTexto{this, "fraTexto"};
  ui::Frame fraBotoes{this, "fraBotoes"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "&Limpar Filtros"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "&Atualizar Grid"};
  ui::CommandButton cmdMaisFiltros{this, "cmdMaisFiltros", "&Mais Filtros >>"};

  // Grid area.
  registers::party::BrowserGridButtons grid{this};
  ui::CommandButton cmdGridEdit{this, "cmdGridEdit", "Editar"};
  ui::CommandButton cmdField_Calc{this, "cmdField_Calc", "Calcular"};
  ui::CommandButton cmdGroup_SubTotal{this, "cmdGroup_SubTotal", "Subtotais"};
  // The import of the legacy scale system's products; kept hidden, as the window is designed.
  ui::CommandButton Command1{this, "Command1", "balança filizolla"};
  ui::ReportControl rptProd{this, "rptProd"};

  // Further filters, shown in place of the grid.
  ui::Frame fraMaisFiltros{this, "fraMaisFiltros"};
  // Three pages, so that every further filter fits the screen: stock and dates, costs and
  // prices, classes and integrations.
  ui::TabControl tabMaisFiltros{this, "tabMaisFiltros", 3};
  ui::Frame fraAlmoxarifado{this, "fraAlmoxarifado", "Almoxarifado Pesquisado"};
  ui::ComboBox cboAlmoxarifado{this, "cboAlmoxarifado"};
  ui::Frame fraDiversos{this, "fraDiversos", "Filtros Diversos"};
  ui::ComboBox cboSituacao_Trib_A{this, "cboSituacao_Trib_A"};
  ui::ComboBox cboSituacao_Trib_B{this, "cboSituacao_Trib_B"};
  ui::ComboBox cboUnidade{this, "cboUnidade"};
  ui::CodeDescription perFornecedor{this, "perFornecedor"};
  ui::CheckBox chkForn_Preferencial{this, "chkForn_Preferencial", "Fornecedor Preferencial"};
  ui::Frame fraSaldo{this, "fraSaldo", "Posição de Estoque. SALDO:"};
  ui::OptionButton optTodos{this, "optTodos", "Todos"};
  ui::OptionButton optComSaldo{this, "optComSaldo", "Com Saldo > 0"};
  ui::OptionButton optSemSaldo{this, "optSemSaldo", "Com Saldo <= 0"};
  ui::OptionButton optSaldoNegativo{this, "optSaldoNegativo", "Com Saldo < 0"};
  ui::Panel panSaldo{this, "panSaldo"};
  ui::OptionButton optSaldo_Fisico{this, "optSaldo_Fisico", "FÍSICO"};
  ui::OptionButton optSaldo_Disponivel{this, "optSaldo_Disponivel", "DISPONÍVEL"};
  ui::OptionButton optSaldo_Empenhado{this, "optSaldo_Empenhado", "EMPENHADO"};
  // The eighteen operator lists and their numbers, in the order of browser::NumericField.
  ui::Frame fraPrecos{this, "fraPrecos", "Custos e Preços"};
  ui::Frame fraAliquotas{this, "fraAliquotas", "Alíquotas no Estado (Venda)"};
  ui::Frame fraFaixas{this, "fraFaixas", "Faixa de Valores Para"};
  struct NumericRow {
    NumericRow(ui::Form* form, const std::string& op_name, const std::string& value_name)
        : op(form, op_name), value(form, value_name, 4) {}
    ui::ComboBox op;
    ui::NumericEdit value;
  };
  std::vector<std::unique_ptr<NumericRow>> numeric;
  ui::Frame fraFamilia{this, "fraFamilia", "Família de Produtos"};
  ui::OptionButton optFam1{this, "optFam1", "Nível 1"};
  ui::OptionButton optFam2{this, "optFam2", "Nível 2"};
  ui::OptionButton optFam3{this, "optFam3", "Nível 3"};
  ui::PersistCombo perFamily{this, "perFamily"};
  ui::Frame fraData{this, "fraData"};
  ui::OptionButton optData_Atualizacao{this, "optData_Atualizacao", "Última Atualização"};
  ui::OptionButton optData_Criacao{this, "optData_Criacao", "Criação"};
  ui::DatePicker dtpUpda_Date_Inicio{this, "dtpUpda_Date_Inicio"};
  ui::DatePicker dtpUpda_Date_Fim{this, "dtpUpda_Date_Fim"};
  ui::Frame fraNecessidade{this, "fraNecessidade", "Necessidade de Compra"};
  ui::OptionButton optNecessidade_Todos{this, "optNecessidade_Todos", "Todos"};
  ui::OptionButton optNecessidade_Sim{this, "optNecessidade_Sim", "Somente os não excluídos"};
  ui::OptionButton optNecessidade_Nao{this, "optNecessidade_Nao", "Somente os excluídos"};
  ui::Frame fraTipo{this, "fraTipo", "Tipo de Produto"};
  ui::ComboBox cboTipo_Produto_Add{this, "cboTipo_Produto_Add"};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::ComboBox cboTipo_Produto_Selecionado{this, "cboTipo_Produto_Selecionado"};
  ui::CommandButton cmdRemover{this, "cmdRemover", ">>"};
  ui::Frame fraToledo{this, "fraToledo", "Produtos com Info Balança Toledo"};
  ui::OptionButton optToledo_Todos{this, "optToledo_Todos", "Todos"};
  ui::OptionButton optToledo_Sim{this, "optToledo_Sim", "Sim"};
  ui::OptionButton optToledo_Nao{this, "optToledo_Nao", "Não"};
  ui::Frame fraHistorico{this, "fraHistorico", "Históricos e Exceções Fiscais:"};
  ui::OptionButton optHistorico_Todos{this, "optHistorico_Todos", "Exibir Todos os Produtos"};
  ui::OptionButton optHistorico_Nao{this, "optHistorico_Nao",
                                    "NÃO POSSUEM Histórico ou Exceção Fiscal"};
  ui::OptionButton optHistorico_Sim{this, "optHistorico_Sim",
                                    "POSSUEM Histórico ou Exceção Fiscal"};
  ui::Frame fraCondicoes{this, "fraCondicoes", "Condições Comerciais"};
  ui::OptionButton optCond_Todos{this, "optCond_Todos", "Todos"};
  ui::OptionButton optCond_COM{this, "optCond_COM", "Somente COM"};
  ui::OptionButton optCond_SEM{this, "optCond_SEM", "Somente SEM"};
  ui::Frame fraSelfcolor{this, "fraSelfcolor", "Integração Sistema Suvinil SelfColor"};
  ui::CheckBox chkSelfcolor_Not_Cor{this, "chkSelfcolor_Not_Cor", "NÃO exibir os Produtos (Cores)"};
  ui::CheckBox chkSelfcolor_Not_Colorante{this, "chkSelfcolor_Not_Colorante",
                                          "NÃO exibir os Colorantes"};
  ui::CheckBox chkSelfcolor_Not_Bases{this, "chkSelfcolor_Not_Bases", "NÃO exibir as Bases"};
  ui::CheckBox chkSelfcolor_Only_Cor{this, "chkSelfcolor_Only_Cor",
                                     "Exibir SOMENTE os Produtos (Cores)"};
  ui::CheckBox chkSelfcolor_Only_Colorante{this, "chkSelfcolor_Only_Colorante",
                                           "Exibir SOMENTE os Colorantes"};
  ui::CheckBox chkSelfcolor_Only_Bases{this, "chkSelfcolor_Only_Bases", "Exibir SOMENTE as Bases"};
  ui::Frame fraGrade{this, "fraGrade", "Grade de Produtos"};
  ui::OptionButton optGrade_Indiferente{this, "optGrade_Indiferente", "Indiferente"};
  ui::OptionButton optGrade_Pai{this, "optGrade_Pai", "Apenas PAI"};
  ui::OptionButton optGrade_Filho{this, "optGrade_Filho", "Apenas FILHO"};
  ui::OptionButton optGrade_Pai_Filho{this, "optGrade_Pai_Filho", "Apenas PAI + FILHO"};

  registers::party::BrowserFoot foot{this};

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Deactivate() override;
  void Form_Unload(int& Cancel) override;

 private:
  void layout_panel();
  void fill_lists();
  // The option of each group that the window opens with.
  void default_options();
  // The value of the cell being edited as the grid showed it, for the write's check.
  std::string edit_before_;
  void fill_warehouses();
  void show_count(int count);
  void unavailable(const std::string& feature);
  // The ABC class and share of every product row, by its total at the last entry cost.
  void Classify_ABC(Marn_Generic::BusyWork& busy);
  // The product of the first selected row; an empty key without one.
  browser::SelectedProduct selected_product() const;
  // Runs one of the related-document commands on the selected product.
  void open_related(const std::string& command);
  // Hands the marked products to the batch form; `none` says that nothing is marked.
  void hand_marked(const browser::ProductList& form, const std::string& feature,
                   const std::string& none);
  int message(const std::string& text, int style);
  int task(const std::string& instruction, const std::string& content, int buttons, int icon);
};

}  // namespace products
