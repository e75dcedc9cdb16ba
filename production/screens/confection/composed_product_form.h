// ComposedProductForm: what the confection and the assembly wizards share. Both end on the
// same product data page, cost and price page, customers page and notes; both read the same
// lists and save through the same store. Each wizard lays out and drives its own component
// pages and start page and says what its base cost is.
#pragma once

#include <string>
#include <vector>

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

class ComposedProductForm : public ui::Form {
  // The wizard's pages after the start page, which is numbered `pages_ + 2`; the last holds the
  // notes, and the product page, the costs and prices and the customers come before it.
  const int pages_;

 public:
  // `made` names the product in the start page's choices ("Confeccionado", "Montado").
  ComposedProductForm(std::string name, const std::string& made, int pages);

  void SetModo(int mode);
  virtual void LimpaCampos() = 0;

  // The wizard.
  ui::TabControl tabWizard{this, "tabWizard", pages_ + 1};
  ui::CommandButton cmdBack{this, "cmdBack", "<< Voltar"};
  ui::CommandButton cmdForw{this, "cmdForw", "Avançar >>"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};
  void ShowPage(int page);
  void cmdBack_Click();
  void cmdForw_Click();

  int Modo() const { return modo_; }
  bool Sucess() const { return sucess_; }
  const std::string& CurrentKey() const { return current_key_; }
  int CurrentPage() const { return page_; }

  // Start page: a new product, or one made before, found by code or description.
  ui::OptionButton optNovo{this, "optNovo"};
  ui::OptionButton optAlterar{this, "optAlterar"};
  ui::Frame fraBusca{this, "fraBusca", "Busca"};
  ui::OptionButton optCodigo{this, "optCodigo", "Código"};
  ui::OptionButton optDescricao{this, "optDescricao", "Descrição"};
  ui::TextBox txtDescricao{this, "txtDescricao"};
  ui::CommandButton cmdLocalizar{this, "cmdLocalizar", "&Localizar"};
  ui::ListView lvwProduct{this, "lvwProduct"};
  ui::Label lblQtdeLocalizado{this, "lblQtdeLocalizado", "0 produtos localizados..."};

  // Product data page.
  ui::ComboBox cboTipoProduto{this, "cboTipoProduto"};
  ui::ComboBox cboPadrao{this, "cboPadrao"};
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
  ui::ComboBox cboCST_IPI{this, "cboCST_IPI"};
  ui::Label lblAviso{this, "lblAviso"};

  // Costs and prices page.
  ui::Frame fraCusto{this, "fraCusto", "Composição de Custo"};
  ui::Label panCustoItens1{this, "panCustoItens1"};
  ui::TextBox txtGastosGerais{this, "txtGastosGerais"};
  ui::Label panCustoFinal{this, "panCustoFinal"};
  ui::Frame fraPrecos{this, "fraPrecos", "Lista de Preço"};
  ui::Label panPrice_Name[4] = {{this, "panPrice_1_Name"},
                                {this, "panPrice_2_Name"},
                                {this, "panPrice_3_Name"},
                                {this, "panPrice_4_Name"}};
  ui::TextBox txtGainPerc[4] = {{this, "txtGainPerc_1"},
                                {this, "txtGainPerc_2"},
                                {this, "txtGainPerc_3"},
                                {this, "txtGainPerc_4"}};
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
  ui::ListView lvwCusp{this, "lvwCusp"};

  // Notes page.
  ui::Frame fraMemo{this, "fraMemo", "Dados sobre a Execução do Serviço / Observações"};
  ui::TextBox txtMemo{this, "txtMemo"};

  // Start page.
  void cmdCancelar_Click();
  void optNovo_Click();
  void optAlterar_Click();
  // Costs and prices page.
  void CalculaPrecosVenda();
  void price_box_LostFocus(ui::TextBox& box);
  // Customers page.
  void cmdAddPrc_Click();
  void cmdAddInf_Click();
  void cmdAlterPrc_Click();
  void cmdAlterInf_Click();
  void CarregaClientes(const std::vector<CustomerPrice>& prices,
                       const std::vector<CustomerReference>& references);
  // Enter (search false) or F3 (true) on a code field; false for any other control.
  virtual bool look_up(ui::Control* field, bool search);

 protected:
  void Form_KeyDown(int& KeyCode, int Shift) override;

  virtual bool VoqSave() = 0;
  // Refuses any mode but a new product (1) or an altered one (3).
  bool raise_if_bad_mode(const char* source) const;
  int start_page() const { return pages_ + 2; }
  int product_page() const { return pages_ - 3; }
  // The start page's choice of a product made before, loaded into the wizard.
  virtual void load_chosen(const ui::ListItem& row) = 0;
  // The field of page 1 that takes the focus.
  virtual ui::Control& first_field() = 0;
  // "Avançar" on the wizard's own pages, those before the product page.
  virtual void forward_own_page() = 0;
  // "Avançar" on the last page.
  virtual void finish() = 0;
  // The product page, with the focus on its first field that can take it.
  void show_product_page();
  // Whether the product page checks the five tax situations too.
  bool product_page_taxes_ = false;
  // The start page on its tab, below the found products' columns that each wizard gives.
  void layout_start_page(ui::Control& tabs, int page);
  // The start page and the wizard's buttons.
  void wire_start_page();
  // The start page as a form opens: a new product proposed, the search by description.
  void start_page_ready();
  // The count of the products found, and the focus on their list.
  void show_found();
  // Asks `question`; on yes saves and closes, or says `failure`.
  void confirm_and_save(const std::string& question, const std::string& failure);

  // What the final cost adds to the items and the general expenses.
  virtual vb::Currency base_cost() { return {}; }

  void layout_product_page(ui::Control& tabs, int page, const std::string& notice);
  void layout_prices_page(ui::Control& tabs, int page, ui::Label* base);
  void layout_customers_page(ui::Control& tabs, int page);
  void wire_shared();
  // The price-list names and the lists of the product page, at load; the lists read.
  Lists load_shared();
  // The product page and the customers emptied, for a new product.
  void clear_shared();
  // The checks of the product page; `tax_situations` adds those of the five lists.
  bool product_page_passes(bool tax_situations);
  void fill_product_page(const ProductFields& f);
  // The product page, prices and customers into the save's fields.
  void gather_shared(Confection& c);
  // Rights, the save and its messages; Sucess and CurrentKey follow the outcome.
  bool save_checked(const Confection& c);
  // The code schema of a loaded sheet, chosen in its list; none when it is not listed.
  void choose_pattern(const std::string& pattern_key);

  int modo_ = 0;
  int page_ = 0;
  bool sucess_ = false;
  std::string current_key_;
  std::string product_;  // product being altered
  std::string sheet_;    // sheet being altered

 private:
  bool replaces_listed(ui::ListView& list, int key_column, const std::string& key);
};

}  // namespace production::confection
