// frmProduct_Compose: "CONFECÇÃO de Produtos", the wizard that defines a confected product
// (a base product cut to a width and a length, joined with a splice type, and further items
// laid along it) and saves it as a product of its own with its sheet, cost and sale prices.
// Mode 1 creates a product, mode 3 alters one found on the start page. Shown modally through
// its shared instance; the caller reads Sucess and CurrentKey (the sheet written).
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/option_button.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "production/confection/confection_store.h"

namespace production::confection {

// The wizard's window: it holds the controls of seven pages as members, together with the state
// that has to outlast a change of page. A run begins with SetModo; when altering, VoqLoad takes
// the sheet or the older composition of the product found. What the pages hold corresponds to the
// store's Base, Line and customer records, and gathered() returns it as one Confection, the form
// in which the store's save takes it. The caller reads the result from the form afterwards.
class frmProduct_Compose : public ui::Form {
 public:
  frmProduct_Compose();

  void SetModo(int mode);
  int Modo() const { return modo_; }
  // Starts false, with CurrentKey empty, so the key means something only once this is true.
  bool Sucess() const { return sucess_; }
  // Refers to the form's own member: copy the key if it must outlive the form or a later run.
  const std::string& CurrentKey() const { return current_key_; }
  const std::string& Prbc_Pkey() const { return prbc_pkey_; }
  int CurrentPage() const { return page_; }

  // The pair follows the store's load: a sheet with an empty older reads the sheet model, a filled
  // older reads the older composition. That load gives none when the header, base line or
  // composition is missing, so an empty result has to be expected.
  void VoqLoad(const std::string& sheet, const std::string& older);
  void LimpaCampos();
  void cmdLocalizar_Click();
  void AtualizaTotalProduto() {}

  // The wizard.
  ui::TabControl tabWizard{this, "tabWizard", 7};
  ui::CommandButton cmdBack{this, "cmdBack", "<< Voltar"};
  ui::CommandButton cmdForw{this, "cmdForw", "Avançar >>"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  // Start page.
  ui::OptionButton optNovo{this, "optNovo", "Desejo CRIAR um NOVO Produto Confeccionado"};
  ui::OptionButton optAlterar{this, "optAlterar",
                              "Desejo ALTERAR um Produto Confeccionado previamente criado"};
  ui::Frame fraBusca{this, "fraBusca", "Busca"};
  // The choice between code and description is the store's by_code flag, which sets both the
  // column searched and the order of the rows. The text matches from the beginning of the column,
  // so finding a word in the middle takes a wildcard in front of it.
  ui::OptionButton optCodigo{this, "optCodigo", "Código"};
  ui::OptionButton optDescricao{this, "optDescricao", "Descrição"};
  ui::TextBox txtDescricao{this, "txtDescricao"};
  ui::CommandButton cmdLocalizar{this, "cmdLocalizar", "&Localizar"};
  // A found product brings its sheet and older keys besides the code and description; these are
  // the keys VoqLoad needs, and legacy marks a product whose sheet has no base line.
  ui::ListView lvwProduct{this, "lvwProduct"};
  ui::Label lblQtdeLocalizado{this, "lblQtdeLocalizado", "0 produtos(s) localizados..."};

  // Base page.
  ui::Label lblAjudaBase{this, "lblAjudaBase"};
  ui::TextBox txtProd_Code_Base{this, "txtProd_Code_Base"};
  ui::Label panProd_Desc_Base0{this, "panProd_Desc_Base0"};
  ui::Frame fraQuantitativos{this, "fraQuantitativos", "Dados Quantitativos"};
  ui::Label lblQtdeBase{this, "lblQtdeBase", "Quantidade"};
  ui::Label lblComprimento{this, "lblComprimento", "Comprimento"};
  ui::Label lblEmenda{this, "lblEmenda", "Emenda"};
  ui::Label lblLargura{this, "lblLargura", "Largura"};
  ui::TextBox txtQtdeBase{this, "txtQtdeBase"};
  // Starts at 1,00 as Base::qty starts at 1, whereas the length, splice and width panels start at
  // N/A and their Base values at 0.
  ui::Label panQtdeBase{this, "panQtdeBase", "1,00"};
  ui::TextBox txtComprimento{this, "txtComprimento"};
  ui::Label panComprimento{this, "panComprimento", "N/A"};
  // Kept apart from the length because Base::length excludes the splice; adding it there as well
  // would count the splice twice.
  ui::TextBox txtComprimento_Emenda{this, "txtComprimento_Emenda"};
  ui::Label panComprimento_Emenda{this, "panComprimento_Emenda", "N/A"};
  ui::TextBox txtLargura{this, "txtLargura"};
  ui::Label panLargura{this, "panLargura", "N/A"};
  ui::Label panUnit_BaseCode{this, "panUnit_BaseCode"};
  ui::Label panUnit_BaseDesc{this, "panUnit_BaseDesc"};
  // The entries are keyed by cfcte_id, and the chosen splice's addition is in metres. Base::splice
  // is optional, so a base without a splice differs from any id.
  ui::ComboBox cboTipo_Emenda{this, "cboTipo_Emenda"};
  ui::Label panTipo_Emenda{this, "panTipo_Emenda"};
  ui::Frame fraCustoBase{this, "fraCustoBase", "Custo do Produto Base"};
  ui::Label panQtdeTotal{this, "panQtdeTotal"};
  ui::Label panCustoBaseUnitario{this, "panCustoBaseUnitario"};
  // The base cost has a panel on three pages, here and in panCustoBase1 and panCustoBase2, so a
  // change to how it is refreshed has to cover all three.
  ui::Label panCustoBase0{this, "panCustoBase0"};

  // Composition page.
  ui::Label panProd_Desc_Base1{this, "panProd_Desc_Base1"};
  ui::Label panCustoBase1{this, "panCustoBase1"};
  ui::TextBox txtProd_Code{this, "txtProd_Code"};
  ui::Label panProd_Desc{this, "panProd_Desc"};
  ui::Frame fraOrientacao{this, "fraOrientacao", "Orientação"};
  // The three orientations correspond to the C, L and N of Line::orientation, which may also be
  // empty.
  ui::OptionButton optComprimento{this, "optComprimento", "Comprimento"};
  ui::OptionButton optLargura{this, "optLargura", "Largura"};
  ui::OptionButton optNenhuma{this, "optNenhuma", "Nenhuma"};
  // A spacing leads to a piece count as centre_count works it out: 2,5 m at 0,4 m is 6,25, raised
  // to 7 pieces. Line::centre is optional, so a line without a spacing is not the same as one with
  // 0.
  ui::CheckBox chkCentro{this, "chkCentro", "Centro a Centro (¢¢) ?"};
  ui::TextBox txtCentro{this, "txtCentro"};
  ui::Frame fraQtde{this, "fraQtde", "Dados Quantitativos"};
  // Follows Line::qty: a number of pieces when the size is above zero, else the plain quantity. So
  // 4 with a size of 2,5 means 4 pieces of 2,5 m, 10 m together.
  ui::TextBox txtQtde{this, "txtQtde"};
  ui::Label panQtde{this, "panQtde"};
  ui::TextBox txtTamanho{this, "txtTamanho"};
  ui::Label panTamanho{this, "panTamanho", "Tamanho [m]"};
  ui::TextBox txtCustoUnitario{this, "txtCustoUnitario"};
  ui::TextBox txtObservacao{this, "txtObservacao"};
  ui::Label panCustoTotal{this, "panCustoTotal"};
  ui::CommandButton cmdAdd{this, "cmdAdd", "&Inserir"};
  ui::CommandButton cmdUpdate{this, "cmdUpdate", "&Alterar"};
  ui::CommandButton cmdRemove{this, "cmdRemove", "&Remover"};
  ui::ListView lvwItens{this, "lvwItens"};
  ui::Label lblQtde{this, "lblQtde", "0 Iten(s) lançados..."};
  // The items' total is shown again on the costs page in panCustoItens1, and the two must agree.
  ui::Label panCustoItens0{this, "panCustoItens0"};

  // Product data page.
  ui::ComboBox cboTipoProduto{this, "cboTipoProduto"};
  // Without a choice Confection::pattern is empty, which makes the save keep the stored schema.
  ui::ComboBox cboPadrao{this, "cboPadrao"};
  // This code, the unit and the fiscal class each have a description label beside them; the
  // store's describe returns an empty text for a code it does not find.
  ui::TextBox txtFal3_Code{this, "txtFal3_Code"};
  ui::Label panFal3_Desc{this, "panFal3_Desc"};
  ui::TextBox txtAlia{this, "txtAlia"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::TextBox txtUnit{this, "txtUnit"};
  ui::Label panUnit_Desc{this, "panUnit_Desc"};
  ui::TextBox txtFisc_Clas{this, "txtFisc_Clas"};
  ui::Label panClas_Desc{this, "panClas_Desc"};
  ui::ComboBox cboSituacao_Trib_A{this, "cboSituacao_Trib_A"};
  ui::ComboBox cboSituacao_Trib_B{this, "cboSituacao_Trib_B"};
  ui::ComboBox cboCST_PIS{this, "cboCST_PIS"};
  ui::ComboBox cboCST_COFINS{this, "cboCST_COFINS"};
  // An empty IPI code is a valid answer, meaning that the product is not subject to IPI.
  ui::ComboBox cboCST_IPI{this, "cboCST_IPI"};
  ui::Label lblAviso{this, "lblAviso"};

  // Costs and prices page.
  ui::Frame fraCusto{this, "fraCusto", "Composição de Custo"};
  ui::Label panCustoBase2{this, "panCustoBase2"};
  ui::Label panCustoItens1{this, "panCustoItens1"};
  // An amount for the whole confection, kept in Confection::expenses and not as an item line.
  ui::TextBox txtGastosGerais{this, "txtGastosGerais"};
  ui::Label panCustoFinal{this, "panCustoFinal"};
  ui::Frame fraPrecos{this, "fraPrecos", "Lista de Preço"};
  // The names, margins and prices are parallel arrays: index 0 is the control ending in _1, and
  // the same index runs through Confection::gain and Confection::price.
  ui::Label panPrice_Name[4] = {{this, "panPrice_1_Name"},
                                {this, "panPrice_2_Name"},
                                {this, "panPrice_3_Name"},
                                {this, "panPrice_4_Name"}};
  ui::TextBox txtGainPerc[4] = {{this, "txtGainPerc_1"},
                                {this, "txtGainPerc_2"},
                                {this, "txtGainPerc_3"},
                                {this, "txtGainPerc_4"}};
  // Labels and not boxes, since a price follows from the final cost and the margin: 200 at 12,5
  // percent is 225.
  ui::Label panSellPrice[4] = {{this, "panSellPrice_1"},
                               {this, "panSellPrice_2"},
                               {this, "panSellPrice_3"},
                               {this, "panSellPrice_4"}};
  ui::Frame fraImpostos{this, "fraImpostos", "Impostos"};
  ui::TextBox txtAliquota_PIS{this, "txtAliquota_PIS"};
  ui::TextBox txtAliquota_COFINS{this, "txtAliquota_COFINS"};
  ui::TextBox txtAliquota_IPI{this, "txtAliquota_IPI"};
  ui::TextBox txtAliquota_ICMS{this, "txtAliquota_ICMS"};
  ui::TextBox txtBase_ICMS{this, "txtBase_ICMS"};

  // Customers page.
  ui::Frame fraPrecoContrato{this, "fraPrecoContrato", "Preço de Contrato"};
  // A customer's key is the company code followed by six digits, so the typed code alone is not
  // the key that customer_alias looks up.
  ui::TextBox txtCupr_Code{this, "txtCupr_Code"};
  ui::Label panCupr_Desc{this, "panCupr_Desc"};
  ui::TextBox txtCupr_Price{this, "txtCupr_Price"};
  ui::CommandButton cmdAddPrc{this, "cmdAddPrc", "&Adicionar"};
  ui::CommandButton cmdAlterPrc{this, "cmdAlterPrc", "Alterar"};
  ui::CommandButton cmdRemovePrc{this, "cmdRemovePrc", "&Remover"};
  ui::ListView lvwCust_Price{this, "lvwCust_Price"};
  ui::Frame fraInformacao{this, "fraInformacao", "Informação do Produto para o Cliente"};
  ui::TextBox txtCusp_Code{this, "txtCusp_Code"};
  ui::Label panCusp_Desc{this, "panCusp_Desc"};
  ui::TextBox txtReferencia{this, "txtReferencia"};
  ui::TextBox txtDesc_Referencia{this, "txtDesc_Referencia"};
  ui::CommandButton cmdAddInf{this, "cmdAddInf", "A&dicionar"};
  ui::CommandButton cmdAlterInf{this, "cmdAlterInf", "Alterar"};
  ui::CommandButton cmdRemoveInf{this, "cmdRemoveInf", "Re&mover"};
  // References are kept apart from contract prices, so a customer can stand in one list and not in
  // the other.
  ui::ListView lvwCusp{this, "lvwCusp"};

  // Notes page.
  ui::Frame fraMemo{this, "fraMemo", "Dados sobre a Execução do Serviço / Observações"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::Frame fraDescricaoTecnica{
      this, "fraDescricaoTecnica",
      "Descrição Técnica (Posição de Guia | Posição da Talisca | Comprimento e Largura da "
      "Talisca | Espassamento da Talisca)"};
  // Belongs to the product as Confection::technical, while the notes above go with the confection
  // as its memo.
  ui::TextBox txtDescricao_Tecnica_Pt{this, "txtDescricao_Tecnica_Pt"};

  void cmdBack_Click();
  void cmdForw_Click();
  void cmdCancelar_Click();
  void optNovo_Click();
  void optAlterar_Click();

  // Base and composition pages.
  void base_product_found(const ProductInfo& p);
  // Takes a ProductInfo and not an optional, so the caller must already have dealt with a code
  // that no product has.
  void item_product_found(const ProductInfo& p);
  void cboTipo_Emenda_Click();
  void txtProd_Code_Base_Change();
  void txtProd_Code_Change();
  // The box comes as a parameter, so one handler can serve several fields of the base page.
  void base_box_LostFocus(ui::TextBox& box);
  void item_box_LostFocus(ui::TextBox& box);
  void txtCentro_LostFocus();
  void chkCentro_Click();
  void orientation_Click(char which);
  void cmdAdd_Click();
  void cmdUpdate_Click();
  void cmdRemove_Click();
  void CalculaCustoBase();
  void CalculaCustoItem();
  // Sale prices rest on the final cost, so they have to be worked out after the base and item
  // costs are up to date.
  void AtualizaTotalItens();
  void LimpaCamposItem(bool include_code);
  // Customers page.
  void cmdAddPrc_Click();
  void cmdAddInf_Click();
  void cmdAlterPrc_Click();
  void cmdAlterInf_Click();
  void CarregaClientes(const std::vector<CustomerPrice>& prices,
                       const std::vector<CustomerReference>& references);
  // Costs and prices page.
  void CalculaPrecosVenda();
  // Enter (search false) or F3 (true) on a code field; false for any other control.
  bool look_up(ui::Control* field, bool search);
  void price_box_LostFocus(ui::TextBox& box);

 protected:
  void Form_Load() override;
  // KeyCode comes by reference, so a change made here is seen by whoever raised the event.
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void layout();
  void layout_items();
  void layout_customers();
  // The list and its key column are parameters because the price and reference lists are separate
  // controls.
  bool replaces_listed(ui::ListView& list, int key_column, const std::string& key);
  void wire();
  void ShowPage(int page);
  bool base_page_passes();
  void product_page_defaults();
  bool product_page_passes();
  bool notes_page_passes();
  void finish();
  // The store keeps nothing unless the outcome is Saved; after NoFreeCode, NoBase, Missing or
  // Changed the database is as it was before.
  bool VoqSave();
  // Returned by value, so it is a snapshot: later edits in the fields do not reach it.
  Confection gathered();
  void fill_product_page(const ProductFields& f);
  void apply_unit_rule(const std::string& unit);
  void add_line(const Line& line);
  bool raise_if_bad_mode(const char* source) const;

  // 0 is neither creating (1) nor altering (3), so SetModo has to run before anything that depends
  // on the mode.
  int modo_ = 0;
  int page_ = 0;
  bool sucess_ = false;
  std::string current_key_;
  std::string prbc_pkey_;
  std::string product_;      // product being altered
  // The save reports Changed when another workstation has moved the product to a different sheet,
  // so this must stay the sheet that was loaded.
  std::string sheet_;        // sheet being altered
  // Filled for a confection still in the older model, which the save moves onto a sheet.
  std::string older_;        // older composition being altered
  std::string pattern_key_;  // the loaded sheet's code schema, kept when none is chosen
  bool line_taken_back_ = false;
};

// The main window's command: a fresh instance in mode 1, shown modally, then unloaded.
void show_confection();

}  // namespace production::confection
