// frmProduct_Mass_Change: gives the products marked in the product browser the same new values
// in one operation. Every changeable field sits behind a switch; only ticked fields are
// written. The save checks the ticked fields, has the sensitive ones released by an authorised
// user, asks for confirmation (and a description, where the installation demands one) and then
// writes every product in one transaction (products/store/product_mass_change_store.h): its
// register columns, price lists with their price log, sale-price formula parameters, fiscal
// histories, preferred supplier, descriptive log and extension fields.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "products/store/product_mass_change_store.h"

// Turns ticked switches and the fields beside them into a single mass_change::Change, which is
// applied to the product keys handed over beforehand. The handlers for fiscal histories and
// formula parameters fill a list view and a grid, and those controls are themselves the storage
// the save reads. cmdSalvar_Click drives the private steps: product_group_set and
// extension_group_set tell which halves are in play, make_change reads the controls, and
// collect_checks lists what must be refused or released. saved_ then carries the outcome back to
// the opener.
class Cls_Security;

namespace products {

// The opener calls Add_Product once per product, shows the form and reads Saved() afterwards. Keys
// are kept exactly as given: they are neither checked nor stripped of duplicates here.
class frmProduct_Mass_Change : public ui::Form {
 public:
  frmProduct_Mass_Change();

  // Number of extension fields of each type (text, number, date). The dictionary vectors are
  // indexed from 0 to kSlots - 1 without a bounds check, and slot i stands for the column ending
  // in i + 1, so 16 slots reach the suffixes "01" to "16".
  static constexpr int kSlots = 16;

  // The product list the browser hands over, in its order.
  void Add_Product(const std::string& key) { products_.push_back(key); }
  int CountProduct() const { return static_cast<int>(products_.size()); }
  const std::vector<std::string>& products() const { return products_; }
  // Whether the last save wrote the products.
  bool Saved() const { return saved_; }

  ui::Label lblInfo{this, "lblInfo"};
  ui::TabControl tabGrupo{this, "tabGrupo", 5};
  // "Diversos".
  ui::CheckBox chkSituacao{this, "chkSituacao", "Situação:"};
  ui::ComboBox cboSituacao{this, "cboSituacao"};
  ui::CheckBox chkFamilia{this, "chkFamilia", "Família Nível 3:"};
  ui::CodeDescription perFamily{this, "perFamily"};
  ui::CheckBox chkFabricante{this, "chkFabricante", "Fabricante (Marca):"};
  ui::CodeDescription perFabricante{this, "perFabricante"};
  ui::CheckBox chkNCM{this, "chkNCM", "Classificação Fiscal:"};
  // The mask puts dots between the digits, so a full code has 8 digits in 10 characters. The save
  // counts the digits alone when it checks the length.
  ui::MaskedEdit mskNCM{this, "mskNCM", "####.##.##"};
  ui::CheckBox chkTipoGiro{this, "chkTipoGiro", "Tipo de Giro no Estoque:"};
  ui::ComboBox cboTipo_Giro{this, "cboTipo_Giro"};
  ui::CheckBox chkTipoProduto{this, "chkTipoProduto", "Tipo de Produto:"};
  ui::ComboBox cboTipo_Produto{this, "cboTipo_Produto"};
  ui::CheckBox chkUnidade{this, "chkUnidade", "Unidade:"};
  ui::ComboBox cboUnidade{this, "cboUnidade"};
  ui::CheckBox chkLocalizacao{this, "chkLocalizacao", "Localização:"};
  ui::TextBox txtLocalizacao{this, "txtLocalizacao"};
  ui::CheckBox chkEstoqueMinimo{this, "chkEstoqueMinimo", "Estoque Mínimo:"};
  ui::NumericEdit txtQtde_Minima{this, "txtQtde_Minima", 3};
  ui::CheckBox chkEstoqueMaximo{this, "chkEstoqueMaximo", "Estoque Máximo:"};
  ui::NumericEdit txtQtde_Maxima{this, "txtQtde_Maxima", 3};
  ui::CheckBox chkLead_Time{this, "chkLead_Time", "Lead-Time (Dias):"};
  ui::NumericEdit txtLead_Time{this, "txtLead_Time", 3};
  ui::CheckBox chkPesoBruto{this, "chkPesoBruto", "Peso Bruto:"};
  ui::NumericEdit txtPeso_Bruto{this, "txtPeso_Bruto", 3};
  ui::CheckBox chkPesoLiquido{this, "chkPesoLiquido", "Peso Líquido:"};
  ui::NumericEdit txtPeso_Liquido{this, "txtPeso_Liquido", 3};
  ui::CheckBox chkComissao_V1{this, "chkComissao_V1", "% Comissão Vend 1:"};
  ui::NumericEdit txtComissao_V1{this, "txtComissao_V1", 2};
  ui::CheckBox chkComissao_V2{this, "chkComissao_V2", "% Comissão Vend 2:"};
  ui::NumericEdit txtComissao_V2{this, "txtComissao_V2", 2};
  ui::CheckBox chkOrigem{this, "chkOrigem", "Origem:"};
  // This box and chkClass_Comprado are values, not switches: they count only while chkOrigem is
  // ticked, and then a clear box is written as 0.
  ui::CheckBox chkClass_Fabricado{this, "chkClass_Fabricado", "Produto Fabricado"};
  ui::CheckBox chkClass_Comprado{this, "chkClass_Comprado", "Produto Comprado"};
  ui::CheckBox chkObservacoesLivres{this, "chkObservacoesLivres", "Observações Livres"};
  ui::TextBox txtObservacoes{this, "txtObservacoes"};
  ui::CheckBox chkFornecedorPreferencial{this, "chkFornecedorPreferencial",
                                         "Fornecedor Preferencial"};
  ui::CodeDescription perFornecedor{this, "perFornecedor"};
  ui::Frame fraListas{this, "fraListas", "Inicializar Lista de Preço (*)"};
  // Switch i belongs to price list i + 1 and to the price in txtPV[i], so both arrays must keep
  // the same order and length.
  std::array<ui::CheckBox, 4> chkLP{{{this, "chkLP", "Inicializar Lista de Preço 1:"},
                                     {this, "chkLP", "Inicializar Lista de Preço 2:"},
                                     {this, "chkLP", "Inicializar Lista de Preço 3:"},
                                     {this, "chkLP", "Inicializar Lista de Preço 4:"}}};
  std::array<ui::NumericEdit, 4> txtPV{
      {{this, "txtPV", 2}, {this, "txtPV", 2}, {this, "txtPV", 2}, {this, "txtPV", 2}}};
  // An option on the ticked price lists, not a change of its own: one setting goes along with
  // every list being initialised, and ticking it alone leaves nothing to save.
  ui::CheckBox chkGain_Update{this, "chkGain_Update",
                              "Alterar o % MARK UP mantendo sincronismo entre Custo de "
                              "Reposição x % MARK UP x Preço de Venda"};
  ui::Label lblListas{this, "lblListas"};
  // "Impostos e Custos".
  ui::Frame fraAliquotas{this, "fraAliquotas", "Alíquotas e Códigos de Situação Tributária"};
  ui::CheckBox chkICMS_Aliquota{this, "chkICMS_Aliquota", "ICMS Alíquota Interna:"};
  ui::NumericEdit txtAliquota_ICMS{this, "txtAliquota_ICMS", 2};
  ui::CheckBox chkICMS_Origem{this, "chkICMS_Origem", "Origem:"};
  ui::ComboBox cboSituacao_Trib_A{this, "cboSituacao_Trib_A"};
  ui::CheckBox chkICMS_BC{this, "chkICMS_BC", "ICMS Base de Cálculo:"};
  ui::NumericEdit txtBase_ICMS{this, "txtBase_ICMS", 2};
  ui::CheckBox chkICMS_CST{this, "chkICMS_CST", "CST:"};
  ui::ComboBox cboSituacao_Trib_B{this, "cboSituacao_Trib_B"};
  ui::CheckBox chkIPI_Aliquota{this, "chkIPI_Aliquota", "IPI Alíquota:"};
  ui::NumericEdit txtAliquota_IPI{this, "txtAliquota_IPI", 2};
  ui::CheckBox chkIPI_CST{this, "chkIPI_CST", "CST:"};
  // A tax code list left without a choice while its switch is ticked is refused by collect_checks,
  // so the column is not emptied by oversight.
  ui::ComboBox cboCST_IPI{this, "cboCST_IPI"};
  ui::CheckBox chkPIS_Aliquota{this, "chkPIS_Aliquota", "PIS Alíquota:"};
  ui::NumericEdit txtAliquota_PIS{this, "txtAliquota_PIS", 2};
  ui::CheckBox chkPIS_CST{this, "chkPIS_CST", "CST:"};
  ui::ComboBox cboCST_PIS{this, "cboCST_PIS"};
  ui::CheckBox chkCOFINS_Aliquota{this, "chkCOFINS_Aliquota", "COFINS Alíquota:"};
  ui::NumericEdit txtAliquota_COFINS{this, "txtAliquota_COFINS", 2};
  ui::CheckBox chkCOFINS_CST{this, "chkCOFINS_CST", "CST:"};
  ui::ComboBox cboCST_COFINS{this, "cboCST_COFINS"};
  ui::CheckBox chkCSOSN{this, "chkCSOSN", "CSOSN:"};
  // No check demands a choice here: with chkCSOSN ticked and nothing chosen, the save writes NULL
  // and so clears the code in the products.
  ui::ComboBox cboCSON{this, "cboCSON"};
  ui::CheckBox chkCEST{this, "chkCEST", "Código CEST:"};
  ui::TextBox txtCEST{this, "txtCEST"};
  ui::CommandButton cmdSearch_CEST{this, "cmdSearch_CEST", "F3"};
  ui::CheckBox chkIVA_Aliquota{this, "chkIVA_Aliquota", "%IVA Padrão em ##:"};
  ui::NumericEdit txtAliquota_IVA{this, "txtAliquota_IVA", 2};
  ui::CheckBox chkSped_Tipo{this, "chkSped_Tipo", "Tipo do Item (SPED Fiscal):"};
  ui::ComboBox cboSPED_Tipo{this, "cboSPED_Tipo"};
  ui::CheckBox chkSped_CC{this, "chkSped_CC", "Bloco H (EFD ICMS IPI)"};
  ui::TextBox txtSPED_H_Conta{this, "txtSPED_H_Conta"};
  ui::Frame fraFormula{this, "fraFormula", "Atribuir Fórmula de Formação de Preço de Venda"};
  ui::CheckBox chkFormula_PV{this, "chkFormula_PV", "Atribuir a Fórmula:"};
  // Entry 0 stands for no formula, so real formulas start at index 1. Code that reads a formula
  // from this list must test for an index above 0, not for 0 and above.
  ui::ComboBox cboFormulaPV{this, "cboFormulaPV"};
  // Only the name and value columns are visible. The zero-width ones carry the parameter key, its
  // format, the value as typed and the formula name for each row.
  ui::FlexGrid grd_Formacao_Preco{this, "grd_Formacao_Preco", 1, 6};
  // Editor for one value cell of the grid: shown by a double-click, closed by Enter with a valid
  // number or by Escape.
  ui::TextBox TxtCell_FormacaoPreco{this, "TxtCell_FormacaoPreco"};
  // "Históricos e Exceções Fiscais".
  ui::Label lblHistorico_Aviso{this, "lblHistorico_Aviso"};
  ui::ComboBox cboHistorico{this, "cboHistorico"};
  ui::ComboBox cboHistorico_Usar{this, "cboHistorico_Usar"};
  ui::ComboBox cboHistorico_Moty{this, "cboHistorico_Moty"};
  // Rows added here count as a change by themselves, with no switch to tick. Their sub-items are
  // read back by position on save, so the order of the cells is part of the contract with
  // cmdHistorico_Adicionar_Click.
  ui::ListView lvwHistorico{this, "lvwHistorico"};
  ui::CommandButton cmdHistorico_Adicionar{this, "cmdHistorico_Adicionar", "&Adicionar"};
  ui::CommandButton cmdHistorico_Remover{this, "cmdHistorico_Remover", "&Remover"};
  // Excludes the list above: ticking it empties and disables the history controls, and the save
  // then sends an empty set of histories.
  ui::CheckBox chkHistorico_Limpar{
      this, "chkHistorico_Limpar",
      "Marque esta opção se você deseja apenas limpar qualquer histórico ou exceção fiscal que "
      "esteja relacionado nos produtos marcados para a alteraçao em massa. Isso fará com que os "
      "produtos marcados fiquem sem nenhum histórico relacionado."};
  // "Outros".
  ui::CheckBox chkObservacoes_OP{this, "chkObservacoes_OP", "Observações para Ordem de Produção"};
  ui::TextBox txtObservacoes_OP{this, "txtObservacoes_OP"};
  ui::CheckBox chkAlerta_Informativo{this, "chkAlerta_Informativo", "Alerta Informativo"};
  ui::TextBox txtAlerta_Informativo{this, "txtAlerta_Informativo"};
  ui::CheckBox chkDescricao_Tecnica_Pt{this, "chkDescricao_Tecnica_Pt",
                                       "Descrição Técnica - Português"};
  ui::TextBox txtDescricao_Tecnica_Pt{this, "txtDescricao_Tecnica_Pt"};
  ui::CheckBox chkFerramenta{this, "chkFerramenta", "Ferramenta Utilizada"};
  // Like the other keyed lists without a check, it writes NULL when its switch is ticked and
  // nothing is chosen.
  ui::ComboBox cboFerramenta{this, "cboFerramenta"};
  // "Dicionárrio Personalizado".
  ui::TabControl tabDicionario{this, "tabDicionario", 3};
  // These vectors run in parallel with the value fields below: index i in a switch vector and in
  // the matching field vector is the same slot. All six need kSlots entries before the save reads
  // them.
  std::vector<ui::CheckBox*> chkDicionario_Texto, chkDicionario_Numero, chkDicionario_Data;
  std::vector<ui::TextBox*> txtDicionario_Texto;
  std::vector<ui::NumericEdit*> txtDicionario_Numero;
  std::vector<ui::DatePicker*> dtpDicionario_Data;

  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Cancelar"};
  // One dialog object serves the clearing warning, the confirmation and the closing message, which
  // appear one at a time.
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void cmdSalvar_Click();
  void cmdSair_Click() { Unload(); }
  void cmdSearch_CEST_Click();
  void perFabricante_Search(std::string& key, bool& found, int mode);
  void perFamily_Search(std::string& key, bool& found, int mode);
  void perFornecedor_Search(std::string& key, bool& found, int mode);
  // Fiscal histories.
  void cmdHistorico_Adicionar_Click();
  void cmdHistorico_Remover_Click();
  // Runs on ticking and unticking alike; unticking gives the controls back but not the rows that
  // were cleared.
  void chkHistorico_Limpar_Click();
  // Sale-price formula.
  void chkFormula_PV_Click();
  void cboFormulaPV_Click();
  // Rebuilds the parameter rows from scratch, so values typed for a formula chosen earlier are
  // lost.
  void Carregar_Parametros_Formula();
  void grd_Formacao_Preco_DblClick();
  void TxtCell_FormacaoPreco_KeyPress(int& key_ascii);

 protected:
  void Form_Load() override;

 private:
  void lay_out();
  void lay_out_dictionary();
  void wire_switches();
  void fill_lists();
  void Carregar_Dicionario();
  void Formatar_Grid_Parametros();
  void switch_clicked(ui::CheckBox& box);
  // The save's steps.
  bool product_group_set() const;
  // Kept apart from the product group because extension fields alone are enough for a save, yet
  // raise none of the items in collect_checks.
  bool extension_group_set() const;
  // Only adds items to the given object. Showing them and deciding whether the save goes on is
  // left to the caller.
  void collect_checks(Cls_Security& security) const;
  // Can throw when a value does not fit its type, so it is called inside a try block.
  mass_change::Change make_change(bool product_group);
  std::vector<mass_change::ColumnValue> extension_values() const;

  // Keys in the order of the browser; the size also sets the end of the progress bar.
  std::vector<std::string> products_;
  // Becomes true only after the store call has returned without an exception, so a cancelled or
  // failed save leaves it false.
  bool saved_ = false;
};

}  // namespace products
