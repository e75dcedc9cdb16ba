// frmProduct_Mount_Inteligent: "Montagem por Código Inteligente", the technical sheet of a
// finished product built from the values chosen for the attributes of the intelligent product
// code. Choosing values composes the code; "Gerar Grade" checks the value restrictions, finds
// the components whose recorded attributes match each group's choice, and composes the
// technical descriptions, the short description, the product code and the fiscal defaults.
// Opened by "Testar Atributos" of the intelligent-code structure, which leaves saving off.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/chart.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/edit_flex.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "platform/vb/datetime.h"

namespace production::confection {

class frmProduct_Mount_Inteligent : public ui::Form {
 public:
  frmProduct_Mount_Inteligent();

  bool VoqLoad(const std::string& sheet, const std::string& product, bool read_only,
               const std::string& seli);
  bool VoqLoad_ToCopy(const std::string& sheet, const std::string& product);
  const std::string& CurrentKey() const { return sheet_; }
  const std::string& BarCode() const { return bar_code_; }
  void SetMone_Fkey(const std::string& key);
  bool Sucess() const { return sucess_; }

  ui::TabControl tabPrincipal{this, "tabPrincipal", 5};
  ui::Label lblCodigo{this, "lblCodigo", "Código Inteligente:"};
  ui::Label panCode{this, "panCode"};
  ui::FlexGrid gridAtt{this, "gridAtt", 1, 15};
  ui::ComboBox cboValores{this, "cboValores"};
  ui::CommandButton cmdGerarGrade{this, "cmdGerarGrade", "Gerar Grade"};
  ui::CommandButton cmdLimparGrade{this, "cmdLimparGrade", "Limpar Grade"};
  ui::CommandButton cmdAtributos{this, "cmdAtributos", "Ajustar Atributos"};
  ui::EditFlex gridProd{this, "gridProd", 1, 10};
  ui::CommandButton cmdAdicionarAvulso{this, "cmdAdicionarAvulso", "Adicionar Avulso"};
  ui::CommandButton cmdRemoverItem{this, "cmdRemoverItem", "Excluir Item"};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "Detalhar Cadastro"};
  ui::CommandButton cmdAtualizar_Custo{this, "cmdAtualizar_Custo", "Atualizar Custo"};
  ui::CommandButton cmdAtualizar_Preco{this, "cmdAtualizar_Preco", "Atualizar Preço"};
  ui::CommandButton cmdUP{this, "cmdUP", "Subir"};
  ui::CommandButton cmdDown{this, "cmdDown", "Descer"};
  ui::Label lblAviso{this, "lblAviso"};
  ui::Label panCustoTotal{this, "panCustoTotal"};
  ui::Label panVendaTotal{this, "panVendaTotal"};

  // Finished product.
  ui::TextBox txtNF_Desc{this, "txtNF_Desc"};
  ui::Label panProd_Bar__Code{this, "panProd_Bar__Code"};
  ui::ComboBox cboTipoProduto{this, "cboTipoProduto"};
  ui::CodeDescription perFamilia{this, "perFamilia"};
  ui::CodeDescription perClassFiscal{this, "perClassFiscal"};
  ui::CodeDescription perUnidadeMedida{this, "perUnidadeMedida"};
  ui::CodeDescription perLista_Servico{this, "perLista_Servico"};
  ui::CodeDescription perProduto_Terceiro{this, "perProduto_Terceiro"};
  ui::ComboBox cboSituacao_Trib_A{this, "cboSituacao_Trib_A"};
  ui::ComboBox cboSituacao_Trib_B{this, "cboSituacao_Trib_B"};
  ui::ComboBox cboCST_PIS{this, "cboCST_PIS"};
  ui::ComboBox cboCST_COFINS{this, "cboCST_COFINS"};
  ui::ComboBox cboCST_IPI{this, "cboCST_IPI"};
  ui::TextBox txtPIS{this, "txtPIS"};
  ui::TextBox txtCOFINS{this, "txtCOFINS"};
  ui::TextBox txtICMS{this, "txtICMS"};
  ui::TextBox txtBaseICMS{this, "txtBaseICMS"};
  ui::TextBox txtIPI{this, "txtIPI"};
  ui::TextBox txtISS{this, "txtISS"};
  ui::TabControl tabDesc_Tecn{this, "tabDesc_Tecn", 3};
  ui::TextBox txtDesc_Tecn_Pt{this, "txtDesc_Tecn_Pt"};
  ui::TextBox txtDesc_Tecn_En{this, "txtDesc_Tecn_En"};
  ui::TextBox txtDesc_Tecn_Es{this, "txtDesc_Tecn_Es"};

  // Which sheet the component list shows: the product's own, or the copy kept for the
  // sales-order item the window was opened for.
  ui::OptionButton optPosicao_Atual{this, "optPosicao_Atual", "Posição Atual do Grid"};
  ui::OptionButton optPosicao_Retroativa{this, "optPosicao_Retroativa", "Posição do Grid em:"};

  // Stock position of the components, their own sheets below them.
  ui::ReportControl rptTree{this, "rptTree"};
  ui::CommandButton cmdCompras{this, "cmdCompras", "Detalhe Compras"};
  ui::CommandButton cmdProducao{this, "cmdProducao", "Detalhe Produção"};
  ui::CommandButton cmdEmpenhos{this, "cmdEmpenhos", "Detalhe Empenhos"};
  ui::CommandButton cmdSaldoConsolidado{this, "cmdSaldoConsolidado", "Saldo Consolidado"};
  ui::CommandButton cmdPrint{this, "cmdPrint", "&Imprimir"};

  // Lead time of the components.
  ui::ReportControl rptLead{this, "rptLead"};
  ui::Chart ChartControl{this, "ChartControl"};

  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  // The attribute grid: a double-click (or Enter) on the current cell opens the value list.
  void gridAtt_DblClick();
  void cboValores_Click();
  void Editar_Codigo(int row);
  void cboValores_KeyDown(int& KeyCode);
  bool Verificar_Restricoes();
  void Localizar_Componentes(const std::string& group);
  static std::string Capitalizar_Palavras(const std::string& text);
  void cmdGerarGrade_Click();
  void cmdLimparGrade_Click();
  void cmdAdicionarAvulso_Click();
  void cmdRemoverItem_Click();
  void cmdAtualizar_Custo_Click();
  void cmdAtualizar_Preco_Click();
  void Subir_Item(int row);
  void Descer_Item(int row);
  void gridProd_RowColChange();
  void cmdAtributos_Click();
  void Atualizar_Posicao_Estoque();
  void cmdCompras_Click();
  void cmdProducao_Click();
  void cmdEmpenhos_Click();
  void cmdSaldoConsolidado_Click();
  void optPosicao_Atual_Click();
  void optPosicao_Retroativa_Click();
  void cmdDetalhes_Click();
  void Calcular_Totais();
  // "&Salvar": the checks, then the confirmation, then the save; the window hides once saved.
  void cmdSalvar_Click();
  bool VoqSave();
  void cmdCancelar_Click();

 protected:
  void Form_Load() override;

 private:
  void layout();
  void Carregar_Grupos_Atributos();
  void Carregar_Atributos_Usados(const std::string& product);
  void Atualizar_Codigo();
  void Configurar_Grid_Itens();
  void Carregar_Itens(const std::string& sheet);
  void Configurar_Grid_Estoque();
  // The product key of the stock tree's selected record; empty, after a notice, when none is.
  std::string selected_stock_product(const std::string& notice);
  void show_position_buttons(bool visible);
  void add_component(const std::string& key, const std::string& code,
                     const std::string& description, double qty, double cost, double price,
                     double current_cost, const std::string& memo, bool alert, bool stale);
  void write_value(int row, const std::string& key);
  void compose_descriptions();
  void compose_short_description();
  void compose_code();
  void apply_fiscal_defaults();
  void gridProd_ValidateCell(int row, int col, std::string& text, bool& accept);
  int message(const std::string& instruction, const std::string& content, int buttons);
  bool stale_cost(bool service, const vb::DateTime& last_cost);
  std::vector<std::string> component_keys() const;
  void swap_rows(int a, int b);
  // The product key of the current component row; empty, after a notice, when none is.
  std::string selected_component();
  int Preencher_Lead_Time();
  void Carregar_Produto(const std::string& sheet);
  std::vector<std::string> failed_checks();

  std::string sheet_;
  std::string seli_;
  std::string currency_;
  std::string bar_code_;
  std::string valve_type_value_;
  bool read_only_ = false;
  bool sucess_ = false;
};

// "Testar Atributos": a fresh instance with saving off, shown modally, then unloaded.
void show_attribute_test();

}  // namespace production::confection
