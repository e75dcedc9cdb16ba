// frmPedVenda: the one entry form of a customer budget (document type 1) and of a sales order
// (type 2). Callers set TipoDocumento, load the form, then either VoqLoad a saved document or
// VoqNew a new one, optionally set Updatable False for a read-only view, and show it: modally,
// reading Sucess, CurrentKey and HeaderChange afterwards, or modeless as a window of its own
// beside the main window (open_entry_window), reading them when it closes. It is no child of
// the main window: its pages need the whole screen's width.
// The document core is spread over files by concern: mode, state and layout per type
// (frmPedVenda.cpp, _layout.cpp), loading (_load.cpp), the item line's taxes (_item_taxes.cpp),
// the item grid's rows (_grid.cpp), the installment plan (_installments.cpp), the checks
// before saving (_validation.cpp), saving and filling the business objects (_save.cpp,
// _fill.cpp) and the order-flow interception (_interception.cpp). The form holds no SQL: its
// reads and the budget's save go through sales/order_entry/store.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/session/register_changes.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/menu.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "platform/vb/currency.h"
#include "sales/order_entry/frmPedVenda_columns.h"
#include "sales/order_entry/invoice_item_import.h"
#include "sales/order_entry/store/interception_store.h"
#include "sales/order_entry/store/order_entry_lookups_store.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/price_formation/item_price_formation.h"

class Cls_Security;
class Cls_Sell_Order;
class Cls_Sell_Order_Budget;

namespace sales {

class frmPedVenda : public ui::Form {
 public:
  frmPedVenda();
  ~frmPedVenda() override;

  static constexpr const char* kTitle = "Voq Zuzadevu - VoqMarn® 5.0";

  // ---- customer and CRM buttons (frmPedVenda_customer_buttons.cpp) ----
  void cmdCliente_Event(int index);
  // Asks the connector for the customer's central information; a failure it reports is shown.
  void Show_Call_Error(const std::string& customer_key);
  void cmdCRM_Click();
  void cmdCust_Novo_Click();

  // ---- the installations' generators (frmPedVenda_generators.cpp, _grade_generator.cpp) ----
  void cmdCustom_Click();
  void VASKEL_GERADOR();
  void QXV_GERADOR();
  void DENVIK_GERADOR();
  void LUMBRA_GERADOR();
  void TRESKMEAT_GRADE();
  // Replaces a budget's lines by those the generator left under the tag, then recomputes.
  void TRESKMEAT_GRADE_RETORNO(const std::string& tag);

  // ---- public contract (frmPedVenda.cpp) ----
  long TipoDocumento();
  void SetTipoDocumento(long type);
  std::string CurrentKey() const;
  void SetCurrentKey(std::string key) { sCurrentKey = std::move(key); }
  const std::string& RawCurrentKey() const { return sCurrentKey; }
  void SetUpdatable(bool updatable);
  bool Updatable() const { return bUpdatable; }
  long StatusOrcamento() const { return lStatusOrcamento; }
  void SetStatusOrcamento(long status) { lStatusOrcamento = status; }
  const std::string& Seev_Pkey() const { return sSeev_Pkey; }
  bool HeaderChange() const { return bHeaderChange; }
  bool Sucess() const { return bSucess; }
  bool Loading() const { return bLoading; }

  // Starts a new document of the current type: next number of the branch proposed, defaults.
  void VoqNew();
  // Fills the new order from the open items of another branch's purchase order, read through
  // the connection to that branch's database (frmPedVenda_buy_order.cpp).
  void VoqLoad_From_Buy_Order(db::Connection& buying, const std::string& database,
                              const std::string& buy_order_key);
  // ---- loading (frmPedVenda_load.cpp) ----
  bool VoqLoad(const std::string& key, bool unused = false);

  // Memo texts of the lines (frmPedVenda_memo_texts.cpp): the rates of column 13 (ICMS) or
  // 18 (IPI) by item, and the delivery terms by item, also written into txtPrazoEntrega.
  std::string Get_Tax_Description(int column);
  std::string Get_Day_Description();
  // The product's price in the currency (its first three characters are the key) from its
  // technical sheet, for an export sale.
  double Get_Foreign_Currency_Price(const std::string& currency_key,
                                    const std::string& product_key);

  // Customer defaults and freight mode (frmPedVenda_customer.cpp).
  void Apply_Customer_Defaults(const std::string& customer_key);
  void Apply_Customer_Defaults(const std::string& customer_key,
                               const order_entry::CustomerFacts& facts);
  void Set_Default_Tipo_Frete();
  // The transport profile chosen: on the DRAVO installation profiles 1, 2 and 5 choose the
  // carrier of the destination's state and the freight (frmPedVenda_freight.cpp).
  void cboPerfil_Transporte_Click();
  // The chosen profile's id; empty for "<NÃO UTILIZADO>" or none.
  std::string transport_profile() const;
  // What the loaded order holds that no control of this form shows, written back unchanged by
  // its save: the quality certificate and the scheduled invoicing date (none for a new order).
  const std::string& loaded_certificate() const { return sCertificado_Lido; }
  const std::optional<vb::DateTime>& loaded_invoicing_date() const {
    return dtFaturamento_Programado_Lido;
  }

  // Freight from the regional rules for the state and city (empty: the customer's);
  // frmPedVenda_freight.cpp.
  void Calculate_Frete_Regiao(const std::string& state, const std::string& city);

  // The budget's follow-up entries in lvwHistory (frmPedVenda_history.cpp).
  void Load_Follow_Up_History();

  // ---- item line and taxes (frmPedVenda_item_taxes.cpp) ----
  ItemTaxes Calculate_Item_Taxes(int mode, double qty, double typed_price, double discount,
                                 double list_price, double ipi, double icms, double icms_base,
                                 const std::string& product_key);
  void Fill_Product_Taxes(const std::string& product_key);
  void Show_Product_Stock();
  void txtProd_SellPrice_LostFocus();
  // The item's unit price formed in the installation's price-formation dialog.
  void cmdFormar_Preco_Click();
  // The item's foreign-currency unit price formed in the installation's export dialog.
  void cmdFormar_Preco_Ex_Click();
  void txtDiscount_LostFocus();

  // ---- item grid rows (frmPedVenda_grid.cpp) ----
  void FormataGrid_Itens();
  void FormataGrid_Parcelas();
  void FormataGrid_Profissionais();
  // The chosen fiscal history's text replaces (Aplicar) or is appended to (Somar) the memo
  // (frmPedVenda_fiscal_history.cpp).
  void cmdAplicar_Historico_Click();
  void cmdSomar_Historico_Click();
  // The order's receivables, as its load read them, in rptTitulos.
  void Load_Titulos(const std::vector<order_entry::Receivable>& receivables);
  void Add_Item_Row(const ItemLine& line);
  int IsInList(const std::string& product_key) const;
  bool RemoveProduto(int row, bool without_confirmation);
  void cmdRemover_Click();
  // ---- adding and changing lines (frmPedVenda_add_item.cpp) ----
  void cmdAdicionar_Click();
  void cmdAlterar_Click();
  void cmdDown_Click();
  // Enter (13) and Esc (27) in the control of that name (frmPedVenda_keys.cpp).
  void Handle_Enter_Key(int key, const std::string& control);
  // The entry fields that are not valid for a line, as a message; empty when all are.
  std::string Validate_Item_Fields();
  void rptItens_ValueChanging(ui::ReportRow& row, ui::ReportColumn& column, vb::Variant& new_value,
                              bool& cancel);
  void rptItens_ValueChanged(ui::ReportRow& row, ui::ReportColumn& column);
  // Provisional composition products of removed lines, deleted when the document is saved.
  const std::vector<std::string>& PendingCompositionRemovals() const {
    return pending_composition_removals_;
  }
  // Kit and packaging explosion (frmPedVenda_kits.cpp): `row` 0 or more replaces the selected
  // line; mode 0 explodes the technical sheet, mode 1 adds the product times its multiple.
  void Explode_Product_Mount(int row, const std::string& product_key, int list, double qty,
                             const vb::Variant& delivery, bool price_from_parent, int mode);
  void cmdExplodir_Click();
  // Participants of the sale (frmPedVenda_participants.cpp).
  void cmdAdd_Profissional_Click();
  // The customer's contacts ticked in the contact register become the contact text
  // (frmPedVenda_contacts.cpp).
  void cmdAdd_Contact_Click();
  void txtProfissional_Comissao_Change();
  void txtProfissional_Valor_Change();
  // A new unsaved copy of the document shown (frmPedVenda_duplicate.cpp).
  void cmdDuplicar_Click();
  // Weights, volumes and cubage from the products (frmPedVenda_weights.cpp).
  void cmdCalc_Peso_Click();
  // The last price of the product to the customer (frmPedVenda_last_price.cpp).
  void cboConsulta_Item_Click();

  // ---- price lists (frmPedVenda_price_lists.cpp) ----
  double Get_List_Price(const std::string& product_key, int list);
  // A list's price as the register holds it, as Get_List_Price gives it (lists 1 to 10 in the
  // price format).
  double list_price_as_shown(int list, double registered) const;
  void Select_Price_List(int list);
  void cboPreco_Click();
  // The number of the list chosen in cboPreco (0 for the contract price).
  int price_list_number() const;

  // ---- price hooks of the installation (frmPedVenda_price_interception.cpp) ----
  // The lists the installation's procedure offers, put into cboPreco; false (cboPreco left as
  // it was) when no procedure is set, none came back or the run failed.
  bool Interceptar_Fluxo_Lista_Preco();
  // The price of the product on the list as the installation's procedure forms it, also written
  // into `price`; the price handed in when no procedure is set or the run failed.
  double Interceptar_Fluxo_Formacao_Preco(int list, double& price, const std::string& product_key);
  // The increment factor chosen for the document (ZUN installation's menu; 0 while none).
  void Set_Fator_Incremento(int id) { iFator_Incremento = id; }
  // The entry's spare values (extension numbers 1 to 20 of the line about to be added).
  double Entry_Spare(int n) const { return dJoke_Numeric[n - 1]; }
  void Set_Entry_Spare(int n, double v) { dJoke_Numeric[n - 1] = v; }

  // ---- KRT price formation (frmPedVenda_krt_price.cpp) ----
  // The formed default price of the entry's product on the list, two decimals; fills the
  // entry's spare values with the formation inputs.
  double Get_KRT_List_Price(int list, const std::string& product_key,
                            const std::string& customer_key);
  // The whole document priced in the KRT formation dialog (frmPedVenda_krt_formation.cpp);
  // true when the user confirmed there and the lines were rewritten.
  bool Price_Items_KRT();
  // The whole document priced in the Tolva formation dialog within the user's pricing mode
  // (frmPedVenda_tolva_formation.cpp).
  void Price_Items_Tolva();

  // ---- totals (frmPedVenda_totals.cpp) ----
  void CalculaTotais(bool rebuild_installments);
  // The same, the lines' product facts started by the caller (the load's own read of the
  // lines gives their products' columns); nullptr reads them all. `customer`, when given, is
  // the customer's part of the totals' facts as the caller read it for the form's customer and
  // branch.
  void CalculaTotais(bool rebuild_installments,
                     std::shared_ptr<fiscal::nf::ProductFiscalCache> product_facts,
                     const order_entry::TotalsFacts* customer = nullptr);
  // The sums of the lines in the item grid's footer row.
  void Refresh_Items_Subtotals();
  void Apportion_Document_Values();
  // `products`: the lines' product facts for the movement type, as the totals read them.
  void Calculate_Document_Taxes(const order_entry::TotalsFacts& facts,
                                const std::shared_ptr<fiscal::nf::ProductFiscalCache>& products);
  vb::Currency Total_Geral() const;
  vb::Currency Get_Items_Total() const;
  vb::Currency Get_Additions_Total() const;
  vb::Currency Get_Discount_Value() const;
  double Pegar_Valor_ISS_Retido(const std::string& customer_key, const std::string& branch);
  double Get_Discount_Percent() const;
  // The item records in the order the grid shows them.
  std::vector<ui::ReportRecord*> item_rows_in_order() const;

  // ---- installment plan (frmPedVenda_installments.cpp) ----
  void Generate_Parcelas(const std::string& condition_key);
  void Generate_Parcelas(const order_entry::ConditionPlan& plan);
  vb::Currency Calculate_Duplicatas_Saldo();
  void cmdDuplicatas_Clear_Click();
  void optDET_Cond_Predefinida_Click();
  void optDET_Cond_Customizada_Click();

  // ---- checks and saving (frmPedVenda_validation.cpp, _save.cpp, _fill.cpp) ----
  void Validate_Document(std::unique_ptr<Cls_Security>& objSecurity, bool revision);
  void Save_Document(bool hide_after_save);
  void cmdSave_Click();
  void cmdSave_Manter_Click();
  void cmdCancelar_Click();

  // ---- interception (frmPedVenda_interception.cpp) ----
  // Runs the installation's procedure before (true) or after saving. False when the run
  // failed: before saving that stops the save.
  bool Interceptar_Fluxo_Documento(Cls_Security& security, bool before_save);
  // The line of the entry fields offered to the installation's procedure before it is added.
  // False when the line must not be added (refused, not released, or the run failed).
  bool Interceptar_Fluxo_Item();

  // ---- helpers shared by the files ----
  std::string site_code() const;
  price_formation::ItemFormation item_formation() const;
  void keep_formation(const price_formation::FormationValues& values);
  std::string customer_key() const;
  std::string seller_key(const ui::CodeDescription& field) const;
  std::string movement_key() const;
  std::string freight_payer() const;
  static double read_number(const std::string& text);
  const char* settings_prefix() const;

  // ---- controls ----
  ui::TabControl tabPedido_Orcamento{this, "tabPedido_Orcamento", 8};
  // Page 0: document and parties
  ui::TextBox txtCodigo{this, "txtCodigo"};
  ui::Panel panCodigo{this, "panCodigo"};
  ui::DatePicker dtpEmissao{this, "dtpEmissao"};
  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::ComboBox cboSerie{this, "cboSerie"};
  ui::ComboBox cboTipoMovimento{this, "cboTipoMovimento"};
  ui::CodeDescription perCustomer{this, "perCustomer"};
  // The customer buttons: 0 credit, 1 the customer's card, 2 central information.
  std::array<ui::CommandButton, 3> cmdCliente{{{this, "cmdCliente", "Limite de Crédito"},
                                               {this, "cmdCliente", "Detalhar Cliente"},
                                               {this, "cmdCliente", "Central de Info do Cliente"}}};
  ui::CommandButton cmdCust_Novo{this, "cmdCust_Novo", "Novo Cliente"};
  ui::Panel panMemo{this, "panMemo"};
  ui::CodeDescription perSeller_1{this, "perSeller_1"};
  ui::CodeDescription perSeller_2{this, "perSeller_2"};
  ui::CodeDescription perSeller_3{this, "perSeller_3"};
  ui::CodeDescription perSeller_4{this, "perSeller_4"};
  ui::CodeDescription perInstallmenting{this, "perInstallmenting"};
  ui::OptionButton optDET_Cond_Predefinida{this, "optDET_Cond_Predefinida",
                                           "Cond. Pagto. Pré-Definida:"};
  ui::OptionButton optDET_Cond_Customizada{this, "optDET_Cond_Customizada",
                                           "Cond. Pagto. Personalizada:"};
  ui::ComboBox cboDET_Condicao_Personalizada{this, "cboDET_Condicao_Personalizada",
                                             ui::vbComboDropdown};
  ui::CodeDescription perFluxoCaixa{this, "perFluxoCaixa"};
  ui::TextBox txtOrcamento_Referente{this, "txtOrcamento_Referente"};
  ui::TextBox txtValidade{this, "txtValidade"};
  ui::Label lblOrcamento_Origem{this, "lblOrcamento_Origem", "Orçamento de Origem:"};
  ui::TextBox txtOrcamento_Origem{this, "txtOrcamento_Origem"};
  ui::TextBox txtContatos{this, "txtContatos"};
  ui::CommandButton cmdAdd_Contact{this, "cmdAdd_Contact", "C&ontatos..."};
  // Page 1: items
  ui::CodeDescription perProduto{this, "perProduto"};
  ui::ComboBox cboAlmoxarifado{this, "cboAlmoxarifado"};
  ui::ComboBox cboPreco{this, "cboPreco"};
  ui::TextBox txtQty{this, "txtQty"};
  ui::Panel panProd_Price{this, "panProd_Price"};
  ui::TextBox txtDiscount{this, "txtDiscount"};
  ui::TextBox txtProd_SellPrice{this, "txtProd_SellPrice"};
  ui::CommandButton cmdFormar_Preco{this, "cmdFormar_Preco", "&Formar Preço"};
  ui::CommandButton cmdFormar_Preco_Ex{this, "cmdFormar_Preco_Ex", "Formar Preço E&x."};
  ui::TextBox txtTotal{this, "txtTotal"};
  ui::Panel panSubTotal_Item{this, "panSubTotal_Item"};
  ui::TextBox txtDeli_Days{this, "txtDeli_Days"};
  ui::DatePicker dtpDeli_Date{this, "dtpDeli_Date"};
  ui::TextBox txtICMS{this, "txtICMS"};
  ui::TextBox txtBaseICMS_Perc{this, "txtBaseICMS_Perc"};
  ui::TextBox txtIPI{this, "txtIPI"};
  ui::TextBox txtISS{this, "txtISS"};
  ui::TextBox txtPIS{this, "txtPIS"};
  ui::TextBox txtCOFINS{this, "txtCOFINS"};
  ui::TextBox txtSit_Trib_A{this, "txtSit_Trib_A"};
  ui::TextBox txtSit_Trib{this, "txtSit_Trib"};
  ui::TextBox txtCST_IPI{this, "txtCST_IPI"};
  ui::TextBox txtCST_PIS{this, "txtCST_PIS"};
  ui::TextBox txtCST_Cofins{this, "txtCST_Cofins"};
  ui::TextBox txtST_Base{this, "txtST_Base"};
  ui::TextBox txtST_Valor{this, "txtST_Valor"};
  ui::TextBox txtST_MVA{this, "txtST_MVA"};
  ui::TextBox txtProd_Sell_Price_Extrangeiro{this, "txtProd_Sell_Price_Extrangeiro"};
  ui::TextBox txtSaldo_Reservado{this, "txtSaldo_Produto"};
  ui::TextBox txtSaldo_Atual{this, "txtSaldo_Produto"};
  ui::ComboBox cboConsulta_Item{this, "cboConsulta_Item"};
  ui::Panel panHist_Emissao{this, "panHist_Emissao"};
  ui::Panel panHist_Documento{this, "panHist_Documento"};
  ui::Panel panHist_Preco{this, "panHist_Preco"};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::CommandButton cmdAlterar{this, "cmdAlterar", "Al&terar"};
  ui::CommandButton cmdDown{this, "cmdDown", "Descer"};
  ui::CommandButton cmdExplodir{this, "cmdExplodir", "E&xplodir"};
  // The installation's generator (shown and captioned at start-up for those that have one).
  ui::CommandButton cmdCustom{this, "cmdCustom", "Gerador"};
  ui::TextBox txtPedidoCliente{this, "txtPedidoCliente"};
  ui::TextBox txtNumeroItem_PC{this, "txtNumeroItem_PC"};
  ui::TextBox txtObservacoes{this, "txtObservacoes"};
  ui::ReportControl rptItens{this, "rptItens"};
  ui::Panel panTotal_Produtos{this, "panTotal_Produtos"};
  ui::Panel panTotal_Servicos{this, "panTotal_Servicos"};
  ui::Panel panTotal_IPI{this, "panTotal_IPI"};
  ui::Panel panTotal_ICMS_ST{this, "panTotal_ICMS_ST"};
  ui::Panel panTotal_Pedido{this, "panTotal_Pedido"};
  ui::Panel panQtde{this, "panQtde"};
  ui::Panel panDesconto_Medio{this, "panDesconto_Medio"};
  ui::Panel panTotal_Produtos_Itens_IPI{this, "panTotal_Produtos_Itens_IPI"};
  ui::Panel panTotal_Base_ICMS{this, "panTotal_Base_ICMS"};
  ui::Panel panTotal_ICMS{this, "panTotal_ICMS"};
  ui::Panel panTotal_Base_ICMS_ST{this, "panTotal_Base_ICMS_ST"};
  // Page 2: installments
  ui::ReportControl rptDuplicatas{this, "rptDuplicatas"};
  ui::CommandButton cmdDuplicatas_Clear{this, "cmdDuplicatas_Clear", "&Reiniciar"};
  ui::Panel panDuplicatas_Total_Pedido{this, "panDuplicatas_Total_Pedido"};
  ui::Panel panDuplicatas_Retido{this, "panDuplicatas_Retido"};
  ui::Panel panDuplicatas_Saldo{this, "panDuplicatas_Saldo"};
  ui::ReportControl rptTitulos{this, "rptTitulos"};
  // Page 3: transport and remarks
  ui::CodeDescription perCarrier{this, "perCarrier"};
  ui::ComboBox cboModalidade_Frete{this, "cboModalidade_Frete"};
  ui::ComboBox cboPerfil_Transporte{this, "cboPerfil_Transporte"};
  ui::TextBox txtFrete{this, "txtFrete"};
  ui::CommandButton cmdCalcular_Frete{this, "cmdCalcular_Frete", "Calcular &Frete"};
  ui::CommandButton cmdCalc_Peso{this, "cmdCalc_Peso", "Calcular &Pesos"};
  ui::TextBox txtDespAcess{this, "txtDespAcess"};
  ui::TextBox txtValor_Seguro{this, "txtValor_Seguro"};
  ui::TextBox txtValor_Desconto{this, "txtValor_Desconto"};
  ui::MaskedEdit mskDocu_01{this, "mskDocu_01"};
  ui::MaskedEdit mskDocu_02{this, "mskDocu_02"};
  ui::TextBox txtCarr_Placa{this, "txtCarr_Placa"};
  ui::ComboBox cboCarr_Placa_UF{this, "cboCarr_Placa_UF"};
  ui::TextBox txtCarr_Endereco{this, "txtCarr_Endereco"};
  ui::TextBox txtCarr_Numb{this, "txtCarr_Numb"};
  ui::TextBox txtCarr_Complemento{this, "txtCarr_Complemento"};
  ui::TextBox txtCarr_Bairro{this, "txtCarr_Bairro"};
  ui::TextBox txtCarr_CEP{this, "txtCarr_CEP"};
  ui::TextBox txtCarr_Cidade{this, "txtCarr_Cidade"};
  ui::ComboBox cboCarr_UF{this, "cboCarr_UF"};
  ui::TextBox txtCarr_Qtde{this, "txtCarr_Qtde"};
  ui::TextBox txtCarr_Especie{this, "txtCarr_Especie"};
  ui::TextBox txtCarr_Marca{this, "txtCarr_Marca"};
  ui::TextBox txtCarr_Numeros{this, "txtCarr_Numeros"};
  ui::TextBox txtCarr_PesoBruto{this, "txtCarr_PesoBruto"};
  ui::TextBox txtCarr_PesoLiquido{this, "txtCarr_PesoLiquido"};
  ui::TextBox txtFreteMemo{this, "txtFreteMemo"};
  ui::TextBox txtDeli_Adrr{this, "txtDeli_Adrr"};
  ui::TextBox txtDeli_Numb{this, "txtDeli_Numb"};
  ui::TextBox txtDeli_Comp{this, "txtDeli_Comp"};
  ui::TextBox txtDeli_Neib{this, "txtDeli_Neib"};
  ui::TextBox txtDeli_City{this, "txtDeli_City"};
  ui::ComboBox cboStat{this, "cboStat"};
  ui::TextBox txtDeli_Zip{this, "txtDeli_Zip"};
  ui::TextBox txtDeli_Coun{this, "txtDeli_Coun"};
  ui::TextBox txtPrazoEntrega{this, "txtPrazoEntrega"};
  ui::TextBox txtEmbalagem{this, "txtEmbalagem"};
  ui::TextBox txtGarantia{this, "txtGarantia"};
  ui::ComboBox cboHistorico{this, "cboHistorico"};
  ui::CommandButton cmdAplicar_Historico{this, "cmdAplicar_Historico", "Aplicar"};
  ui::CommandButton cmdSomar_Historico{this, "cmdSomar_Historico", "Somar"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::TextBox txtMemo_ICMS{this, "txtMemo_ICMS"};
  ui::TextBox txtMemo_IPI{this, "txtMemo_IPI"};
  ui::CheckBox chkICMS_Incluso{this, "chkICMS_Incluso", "ICMS incluso"};
  ui::CheckBox chkIPI_Incluso{this, "chkIPI_Incluso", "IPI incluso"};
  // Page 4: others
  ui::TextBox txtMemo_Interno{this, "txtMemo_Interno"};
  ui::Panel panCuse_Fkey{this, "panCuse_Fkey"};
  ui::Panel panOwner_Cuse_Fkey{this, "panOwner_Cuse_Fkey"};
  ui::ComboBox cboCanal{this, "cboCanal"};
  ui::ComboBox cboTipoPedido{this, "cboTipoPedido"};
  ui::CodeDescription perProfissional{this, "perProfissional"};
  ui::CodeDescription perPartic_CondPagto{this, "perPartic_CondPagto"};
  ui::TextBox txtProfissional_Comissao{this, "txtProfissional_Comissao"};
  ui::TextBox txtProfissional_Valor{this, "txtProfissional_Valor"};
  ui::CommandButton cmdAdd_Profissional{this, "cmdAdd_Profissional", "Adicionar &Profissional"};
  ui::ReportControl rptProfissionais{this, "rptProfissionais"};
  ui::CodeDescription perBeneficiario{this, "perBeneficiario"};
  // Page 5: export
  ui::CheckBox chkExportacao{this, "chkExportacao", "Pedido em Moeda Estrangeira"};
  ui::ComboBox cboMonetary{this, "cboMonetary"};
  ui::TextBox txtCotacao_Moeda{this, "txtCotacao_Moeda"};
  ui::Label lblPreco_Moeda{this, "lblPreco_Moeda", "Preço em "};
  ui::Label lblFrete_Estrangeiro{this, "lblFrete_Estrangeiro", "Frete em Moeda:"};
  ui::TextBox txtFrete_Estrangeiro{this, "txtFrete_Estrangeiro"};
  ui::Label lblDespAcess_Estrangeiro{this, "lblDespAcess_Estrangeiro", "Despesas em Moeda:"};
  ui::TextBox txtDespAcess_Estrangeiro{this, "txtDespAcess_Estrangeiro"};
  ui::ComboBox cboTipo_Transporte{this, "cboTipo_Transporte"};
  ui::TextBox txtTipo_Transporte{this, "txtTipo_Transporte"};
  ui::DatePicker dtpData_Partida{this, "dtpData_Partida"};
  ui::DatePicker dtpData_Chegada{this, "dtpData_Chegada"};
  ui::DatePicker dtpData_Invoice{this, "dtpData_Invoice"};
  ui::TextBox txtAviso_Embarque{this, "txtAviso_Embarque"};
  ui::TextBox txtEmbarque_Origem{this, "txtEmbarque_Origem"};
  ui::TextBox txtEmbarque_Destino{this, "txtEmbarque_Destino"};
  ui::TextBox txtEmbarque_Navio{this, "txtEmbarque_Navio"};
  ui::TextBox txtObs_Condicoes_Adicionais{this, "txtObs_Condicoes_Adicionais"};
  ui::TextBox txtObs_Condicoes_Pagamento{this, "txtObs_Condicoes_Pagamento"};
  ui::TextBox txtObs_Politica_Reinvindicacao{this, "txtObs_Politica_Reinvindicacao"};
  ui::TextBox txtObs_Instrucoes_Pagamento{this, "txtObs_Instrucoes_Pagamento"};
  // Page 6: commission
  ui::TextBox txtComissao_V1_Perc{this, "txtComissao_V1_Perc"};
  ui::TextBox txtComissao_V2_Perc{this, "txtComissao_V2_Perc"};
  ui::TextBox txtComissao_V3_Perc{this, "txtComissao_V3_Perc"};
  ui::TextBox txtComissao_V4_Perc{this, "txtComissao_V4_Perc"};
  // Page 7: CRM
  ui::Frame grpHistorico_Posicao{this, "grpHistorico_Posicao", "Histórico de Posições"};
  ui::ListView lvwHistory{this, "lvwHistory"};
  // Buttons
  ui::CommandButton cmdDuplicar{this, "cmdDuplicar", "D&uplicar"};
  ui::CommandButton cmdRevision{this, "cmdRevision", "Re&visão"};
  ui::CommandButton cmdCRM{this, "cmdCRM", " Eventos CRM e Follow-Up"};
  ui::CommandButton cmdSave_Manter{this, "cmdSave_Manter", "Salvar e &Manter"};
  ui::CommandButton cmdSave{this, "cmdSave", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 protected:
  void Form_Load() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;
  void Form_KeyPress(int& KeyAscii) override;

  // An installation's own variant of the form, under its own name.
  explicit frmPedVenda(const char* form_name);
  // What an installation's variant adds to the standard steps; the standard form adds nothing.
  // After the type's layout; after a new document was started; after a stored one was read.
  virtual void installation_type_layout() {}
  virtual void installation_new_document() {}
  virtual void installation_loaded(const std::string& /*key*/) {}
  // What it reads of the customer `key` being picked, carried by the pick's own statement.
  virtual void installation_customer_reads(const std::string& /*key*/,
                                           std::vector<core::CarriedRead>& /*reads*/) {}
  // How many times the customer's card was shown from this form: what was read of the
  // customer before may have changed since.
  int customer_cards_shown() const { return customer_cards_shown_; }
  // Its own checks before saving, as pending entries of the save's security object.
  virtual void installation_checks(Cls_Security& /*security*/) {}
  // Its header values, after the standard ones were filled in.
  virtual void installation_fill(Cls_Sell_Order& /*order*/) {}
  virtual void installation_fill(Cls_Sell_Order_Budget& /*budget*/) {}
  // Its work once the document was stored (`first_save`: it had no key before).
  virtual void installation_saved(bool /*first_save*/, const std::string& /*key*/) {}
  // Whether installments typed by hand stay when the totals are worked out again (the standard
  // form clears them, to be typed again for the new total).
  virtual bool installation_keeps_typed_installments() const { return false; }
  // Its questions on the lines referenced from another document, before they are added.
  virtual void installation_referenced_lines(const std::vector<InvoiceImportLine>& /*lines*/) {}
  // Whether the variant lets the item of that product be added (after the standard checks).
  virtual bool installation_item_allowed(const std::string& /*product_key*/) { return true; }
  // Discount apportioning: whether service lines take a share of the discount spread over the
  // products total (the standard form spreads it over every line).
  virtual bool installation_discount_spreads_services() const { return true; }
  // The follow-up report of the budget `key` in the preview.
  void print_follow_up(const std::string& key);
  // After the start-up's payment condition switches: the variant's own condition texts.
  virtual void installation_condition_texts() {}
  // Item entry checks: the variant's own findings on the entry line, added to (or taken from)
  // the names of the invalid fields before the message is built.
  virtual void installation_item_fields(std::vector<std::string>& /*invalid*/) {}
  // Totals: the variant's own figures of a recalculation, once the panels are written and
  // before the installments follow the new total (`lines` in the grid's order).
  virtual void installation_totals(const std::vector<ui::ReportRecord*>& /*lines*/) {}
  // The stock can serve the entry line's quantity of the product, as the installation's
  // warehouse choice answers; else the warning is shown.
  bool stock_serves_item(const std::string& product_key);
  // The entry line's movement-type key (company code and the type's four-character code) and
  // quantity to two decimals, as the warehouse choice takes them.
  std::string sale_movement_key() const;
  double sale_quantity() const;
  bool loading() const { return bLoading; }
  // Item grid editing by the variant (frmPedVenda_grid.cpp, _grid_edit.cpp). After the
  // standard columns were laid out: the variant's own captions, widths and editable cells.
  // Before a cell is edited: true when the variant answered the request itself (`cancel`
  // then says whether the editor stays closed). A typed value: nothing leaves it to the
  // standard check, else accepted (true, `new_value` as stored) or refused (false, after the
  // variant's message).
  virtual void installation_grid_columns() {}
  virtual bool installation_grid_request_edit(ui::ReportRecord& r, int col, bool& cancel);
  virtual std::optional<bool> installation_grid_value(ui::ReportRecord& r, int col,
                                                      vb::Variant& new_value);
  // A stored line edited in the grid keeps its key, so that the save updates it in place
  // (what hangs on it stays) and rewrites its texts.
  void line_edited(ui::ReportRecord& r);
  // The new line of the entry fields, before it is written into the grid; and the entry
  // fields after a line was copied back into them for a change, before it is priced again.
  virtual void installation_item_line(ItemLine& /*line*/) {}
  virtual void installation_line_to_entry(const ui::ReportRecord& /*r*/) {}
  // The list price of the entry's product when the variant sets it, whatever list is chosen.
  virtual std::optional<double> installation_entry_list_price(const std::string& product_key);
  // Runs one step that follows a committed save; a failure is told and the save stands.
  static void after_commit(const char* what, const std::function<void()>& step);
  // Puts perProduto.Search as it stands into the pick's scope: the settings the pick reads,
  // read by one statement, and the product read once for all its routines. The form does it
  // for its own handler; a variant that chains its own to it does it again after, so that
  // the scope holds them too.
  void scope_product_pick();
  // The product's third-level family (product_family), from the pick when it is the product
  // picked.
  std::string product_family_of(const std::string& product_key) const;

 private:
  void build();
  void lay_out();
  void wire_events();
  void apply_type_layout();
  void enter_read_only();
  void fill_lists();
  void cboFilial_Click();
  // The branch's series and movement types listed again, keeping what is chosen in them, after
  // a series or a type was saved elsewhere in the session while this window stayed open.
  void refresh_register_lists();
  void fill_movement_types(const std::string& keep);
  void refresh_memo_texts();
  // Generators (frmPedVenda_generators.cpp).
  std::string ask_connector(const std::string& subject, const std::string& value);
  void place_generated_product(const std::string& product_key);
  void show_generator_button();
  // Export and currency (frmPedVenda_currency.cpp).
  void fill_currencies();
  // Adding lines (frmPedVenda_add_item.cpp).
  void add_discount_pending(Cls_Security& security, double discount, double list_price) const;
  bool discount_released(double discount, double list_price);
  int line_to_replace(const std::string& product_key) const;
  bool ask_repeated_item(const std::string& product_key);
  bool installation_allows_item(const std::string& product_key);
  bool item_hook_allows(const std::string& product_key);
  void add_grade_lines(const ItemLine& entry);
  void retax_line(ui::ReportRecord& r);
  double component_price(const std::string& product, int list);
  void fill_price_lists();
  double round_by_price_format(double value) const;
  bool confirm_lines_removed();
  void show_foreign_fields(bool shown);
  void chkExportacao_Click();
  void cboMonetary_Click();
  // The code fields' look-ups by code (the search dialogs are not part of this form).
  void lookup(ui::CodeDescription& field, std::string& key, bool& found,
              const std::string& description);
  void perCustomer_Search(std::string& key, bool& found, int mode);
  void perInstallmenting_Search(std::string& key, bool& found, int mode);
  void perProduto_Search(std::string& key, bool& found, int mode);
  void show_customer_delivery_address(const order_entry::CustomerFacts& customer);
  // Loading steps (frmPedVenda_load.cpp).
  void load_header(const std::string& key);
  void load_export(const db::Recordset& header);
  // The lines' product facts as the lines' read gave them, for the totals; the document's
  // lists, read with the lines, in `lists`.
  std::shared_ptr<fiscal::nf::ProductFiscalCache> load_items(const std::string& key,
                                                             order_entry::DocumentLists& lists);
  void load_installments(const std::vector<order_entry::LoadedInstallment>& rows);
  void load_participants(const std::vector<order_entry::LoadedParticipant>& rows);
  void finish_load(const std::vector<order_entry::Receivable>& receivables);
  // Interception steps (frmPedVenda_interception.cpp).
  std::vector<order_entry::StagedColumn> staged_header(const std::string& tag, bool with_number);
  void run_interception(const std::string& procedure, const std::string& tag,
                        Cls_Security& security);
  void interception_failed(const std::string& procedure, const std::exception& e);
  std::vector<order_entry::StagedColumn> staged_price_header(const std::string& tag);
  void stage_lines(const std::string& tag);
  // The document as shown (header and every line) staged under the tag for the generator.
  void Stage_Document(const std::string& tag);
  void stage_price_call(const std::string& tag);
  void add_intercepted_list(const order_entry::PriceListAnswer& answer);
  // Saving steps (frmPedVenda_save.cpp, _fill.cpp).
  bool save_order(const std::string& previous_key);
  bool save_budget(const std::string& previous_key);
  void after_save(const std::string& previous_key, const std::string& saved_key);
  void auto_release(const std::string& order_key);
  double withheld_iss(const order_entry::TotalsFacts& facts,
                      const std::vector<ui::ReportRecord*>& lines) const;
  ui::ReportRecord* item_record(int row) const;
  std::string warehouse_description(const std::string& key) const;
  void add_installment_row(long days, vb::DateTime due, vb::Currency value, double perc,
                           const std::string& payment_type, const std::string& payment_name);

  long lTipoDocumento = 0;
  long lStatusOrcamento = 0;
  std::string sCurrentKey;
  bool bSucess = false;
  bool bHeaderChange = false;
  std::string sSeev_Pkey;
  bool bUpdatable = true;
  bool bLoading = false;
  bool bReadOnly = false;
  std::string sFormatoPreco = "#,###,##0.00####";
  std::vector<std::string> colOS_Vinculadas;
  double dJoke_Numeric[20] = {};
  int iFator_Incremento = 0;
  // The header's freight and expenses in the foreign currency, shown once the lines are read.
  // The currency the lines are priced in (its list index), and a guard while a refused change
  // is put back.
  int iMonetary_Atual = -1;
  // The ISS the customer withholds, as the last recalculation found it.
  double dISS_Retido = 0;
  bool bRevertendo = false;
  bool bPreco_Em_Selecao = false;
  bool bComissao_Em_Calculo = false;
  // The line copied back into the entry by Change: the one a repeated Add replaces.
  const ui::ReportRecord* pLinha_Alterada = nullptr;
  // The stored key of the line a repeated Add replaced, given to its replacement.
  std::string sChave_Substituida;
  double dFrete_Estrangeiro_Lido = 0, dDespAcess_Estrangeiro_Lido = 0;
  std::string sCertificado_Lido;
  std::optional<vb::DateTime> dtFaturamento_Programado_Lido;
  std::vector<std::string> pending_composition_removals_;
  std::set<std::string> edited_lines_;  // stored lines edited in the grid, by key
  // The stored order's save count when it was opened or last saved here (Cls_Sell_Order's
  // Edit_Stamp): a save that another workstation's save preceded is refused.
  std::optional<std::int64_t> edit_stamp_;
  void mark_edited_lines(Cls_Sell_Order& order) const;

  // Start-up, activation and code reservation, keys, save buttons, installment plan editing,
  // participants and carriers.

 public:
  // Start-up steps of the installation (frmPedVenda_startup.cpp).
  void fill_startup_lists();
  void apply_startup_switches();
  // The document's code in the code panel as it is typed.
  void txtCodigo_Change();

  // Keys and tabs (frmPedVenda_keys.cpp).
  void tabPedido_Orcamento_Click();
  void dtpEmissao_KeyDown(int key_code);

  // Synchronisation mark (frmPedVenda_save.cpp): marks the saved order for the copy between
  // the company's databases; show_sync_state shows the mark as loaded (loaded_sync_, read with
  // the order's row).
  void cmdSync_Click();
  void show_sync_state();
  order_entry::SyncState loaded_sync_;
  // While a load fills the sellers whose rates it sets itself from the document.
  bool bSeller_Rates_From_Header = false;

  // Installment plan editing (frmPedVenda_installments.cpp).
  void cmdDuplicatas_ADD_Click();
  void txtDuplicatas_Dias_LostFocus();
  void dtpDuplicatas_Vencimento_Change();
  void rptDuplicatas_BeforeEdit(ui::ReportRow& row, ui::ReportColumn& column);
  void rptDuplicatas_ValueChosen(ui::ReportRow& row, ui::ReportColumn& column,
                                 const std::string& chosen);
  void perFluxoCaixa_Search(std::string& key, bool& found, int mode);

  // Participants (frmPedVenda_participants.cpp).
  void seller_found(int seller, bool found);
  void seller_reset(int seller);
  void cmdRemove_Profissional_Click();
  void perBeneficiario_Found(bool found);

  // The generic search of a register (frmPedVenda_participants.cpp): the chosen key, or empty.
  static std::string search_register(const std::string& table, const std::string& field,
                                     const std::string& returned, const std::string& condition = {},
                                     const std::string& custom = {});

  // Carriers (frmPedVenda_carriers.cpp).
  void perCarrier_Search(std::string& key, bool& found, int mode);
  void perCarrier_Redespacho_Search(std::string& key, bool& found, int mode);

  ui::Label lblSync{this, "lblSync", "Data Última Exportação (Database Sync):"};
  ui::Panel panExpo_Date{this, "panExpo_Date"};
  ui::CommandButton cmdSync{this, "cmdSync", "Marcar p/ Sincronismo"};
  ui::TextBox txtDuplicatas_Parcelas{this, "txtDuplicatas_Parcelas"};
  ui::TextBox txtDuplicatas_Dias{this, "txtDuplicatas_Dias"};
  ui::DatePicker dtpDuplicatas_Vencimento{this, "dtpDuplicatas_Vencimento"};
  ui::TextBox txtDuplicatas_Valor{this, "txtDuplicatas_Valor"};
  ui::CommandButton cmdDuplicatas_ADD{this, "cmdDuplicatas_ADD", "A&dicionar"};
  ui::Panel panVendedor_1{this, "panVendedor_1"};
  ui::Panel panVendedor_2{this, "panVendedor_2"};
  ui::CommandButton cmdRemove_Profissional{this, "cmdRemove_Profissional", "Re&mover"};
  ui::Panel panSaldoTotal{this, "panSaldoTotal"};
  ui::CodeDescription perCarrier_Redespacho{this, "perCarrier_Redespacho"};

 protected:
  void Form_Activate() override;
  void Form_Unload(int& Cancel) override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 public:
  // True once "Salvar" saved the document and closed the window.
  bool ClosedBySave() const { return closed_by_save_; }
  // "Orçamento 0000000012 salvo com sucesso.": what the user is told when the window closes.
  std::string saved_message() const;

 private:
  bool closed_by_save_ = false;
  std::optional<core::RegisterWatch> lists_watch_;
  // Unsaved changes (frmPedVenda.cpp): what the document shows (customer and items), taken
  // when it is opened and saved; closing it otherwise asks before anything is discarded.
  std::string document_snapshot();
  void remember_saved_state() { saved_snapshot_ = document_snapshot(); }
  bool may_discard();
  std::string saved_snapshot_;

  // Code reservation (frmPedVenda_reservation.cpp).
  std::string reservation_table() const;
  void remember_held_code(const std::string& table, const std::string& code);
  void release_stale_reservations();
  void reclaim_other_windows_codes();
  void forget_held_codes();
  std::string number_reservation_name() const;
  void wire_startup_events();
  void wire_installment_events();
  void set_plan_entry(bool open);
  bool installment_enter_key(int key, const std::string& control);
  void walk_fields(ui::Control* from, int direction);
  bool installments_shown() const;
  void wire_participant_events();
  void wire_carrier_events();
  ui::CodeDescription& seller_field(int seller);
  ui::TextBox& seller_rate_field(int seller);
  void seller_search(int seller, std::string& key, bool& found, int mode);
  void perProfissional_Search(std::string& key, bool& found, int mode);
  void perPartic_CondPagto_Search(std::string& key, bool& found, int mode);
  void perBeneficiario_Search(std::string& key, bool& found, int mode);
  bool bCodigoReservado = false;
  // (end of start-up members)

  // Item grid editing and commands, customer and product look-ups, item entry fields and the
  // document discount.
 public:
  // Grid editing (frmPedVenda_grid_edit.cpp): the before-edit choice of a cell (a dialog, a
  // refusal or the in-place editor) and the line click's price formation.
  void rptItens_RequestEdit(ui::ReportRow& row, ui::ReportColumn& column, bool& cancel);
  // Grid commands (frmPedVenda_grid_commands.cpp).
  void cmdUP_Click();
  void cmdProd_Detail_Click();
  void cmdProd_Fotos_Click();
  void cmdReferenciar_Click();
  // Look-ups (frmPedVenda_lookups.cpp): the customer's and the product's reset, and the line
  // recomputed from the discount typed into the entry (each key released).
  void perCustomer_Reset();
  void perProduto_Reset();
  void txtDiscount_KeyUp();
  // Item entry fields (frmPedVenda_item_fields.cpp).
  void Preview_Item_Taxes();
  void txtQty_LostFocus();
  void txtTotal_LostFocus();
  void txtProd_Sell_Price_Extrangeiro_Change();
  void txtST_Valor_Change();
  void cmdICMS_ST_Click();
  // Document discount, additions and apportioning (frmPedVenda_discount.cpp).
  void cmdRatear_Click();
  void txtValor_Desconto_LostFocus();
  // Freight (`txtFrete`), expenses (`txtDespAcess`) or insurance (`txtValor_Seguro`) left.
  void Local_Addition_LostFocus(ui::TextBox& field);
  // Foreign freight or expenses left: the local twin follows the exchange rate.
  void Foreign_Addition_LostFocus(ui::TextBox& foreign);
  void txtCotacao_Moeda_Change();
  // How many times the item tax model ran since the form was made (speed measurements).
  long Item_Model_Runs() const { return lItem_Model_Runs; }

  ui::CommandButton cmdUP{this, "cmdUP", "S&ubir"};
  ui::CommandButton cmdProd_Detail{this, "cmdProd_Detail", "Ficha do Produto"};
  ui::CommandButton cmdProd_Fotos{this, "cmdProd_Fotos", "Fotos"};
  ui::CommandButton cmdReferenciar{this, "cmdReferenciar", "Importar..."};
  ui::CommandButton cmdICMS_ST{this, "cmdICMS_ST", "Calcular ICMS-ST"};
  ui::CommandButton cmdRatear{this, "cmdRatear", "Ratear Desconto"};
  ui::Panel panProd_Unit{this, "panProd_Unit"};
  ui::Panel panIPI_Valor{this, "panIPI_Valor"};
  ui::Panel panST_Valor{this, "panST_Valor"};
  ui::Panel panCotacao_Moeda{this, "panCotacao_Moeda"};
  ui::Label lblDIFAL{this, "lblDIFAL",
                     "ATENÇÃO! O Cliente é NÃO CONTRIBUINTE Fora do Estado, podendo haver "
                     "destaque de DIFAL conforme legislação vigente."};
  // The import menu the import button pops up; its items are answered by the imports.
  ui::Menu mnuImportar{this, "mnuImportar", "Importar"};
  ui::Menu mnuImportar_NF{this, "mnuImportar_NF", "Importar Itens de uma Nota Fiscal",
                          &mnuImportar};
  ui::Menu mnuImportar_CSV{this, "mnuImportar_CSV",
                           "Importar Itens de um arquivo CSV (Nosso Código)", &mnuImportar};
  ui::Menu mnuImportar_CSV_Fabri{this, "mnuImportar_CSV_Fabri",
                                 "Importar Itens de um arquivo CSV (Código Fabricante)",
                                 &mnuImportar};
  ui::Menu mnuImportar_Preco_Contrato{this, "mnuImportar_Preco_Contrato",
                                      "Lançamento Múltiplo - Itens de Contrato", &mnuImportar};
  ui::Menu mnuZUN_Mudar_Lista_Preco{this, "mnuZUN_Mudar_Lista_Preco", "Alterar Lista de Preço",
                                    &mnuImportar};
  ui::Menu mnuZUN_Mudar_Fator{this, "mnuZUN_Mudar_Fator", "Alterar Fator de Acréscimo",
                              &mnuImportar};

 private:
  void wire_item_entry_events();
  void lay_out_item_entry();
  // A refused value or command: the shared task dialog under the form's title.
  void task_warning(const std::string& instruction, const std::string& content);
  // Stage A of a grid edit: the value checked and stored by column; false when refused.
  bool check_grid_value(ui::ReportRecord& r, int col, vb::Variant& new_value);
  // Stage B: the line priced again after the edit of that column.
  void recalculate_grid_line(ui::ReportRecord& r, int col, const vb::Variant& new_value);
  // The customer look-up's checks after a customer was found (warnings only).
  void customer_checks(const std::string& key, const order_entry::CustomerCheckFacts& c);
  int customer_cards_shown_ = 0;
  // The product look-up after a product was found: unit, stock alert, installation switches,
  // prices, taxes and the price list.
  void product_chosen(const order_entry::ProductPickFacts& product);
  void product_installation_switches(bool service);
  // The entry's line from its fields through the item model in that mode (1 from the unit
  // price, 2 from the discount).
  ItemTaxes entry_line_taxes(int mode);
  // Writes the model's ICMS-ST base, value, IVA and the IPI value into the entry's preview.
  void show_entry_preview(const ItemTaxes& t);
  // The grid's "Unitário" edited as if typed (apportioning); true when it was accepted.
  bool edit_grid_cell(ui::ReportRecord& r, int col, const std::string& value);

  long lItem_Model_Runs = 0;
  // The one-item model run of the product being picked (its taxes), what it was given and what
  // it gave; the line's pricing of the same pick takes its figures when given the same.
  struct PickedModelRun {
    std::string product, customer, movement, site;
    double qty = 0, unit = 0;
    double st_base = 0, st_value = 0, mva = 0, icms_out = 0;
  };
  std::optional<PickedModelRun> picked_run_;
  // While a customer pick applies its defaults: the plan of the customer's own condition,
  // read with the customer, and its key; the condition's look-up takes it instead of reading
  // it again.
  std::optional<std::pair<std::string, order_entry::ConditionPlan>> picked_plan_;
  bool keep_picked_run_ = false;
  // The product of the pick under way, as its read found it, and the code it was read by (none
  // when it was read by its key): while the pick lasts, its routines take the product's key,
  // facts, list prices and family from it instead of reading the register again.
  std::optional<order_entry::ProductPickFacts> picked_product_;
  std::optional<std::string> picked_code_;
  int product_pick_depth_ = 0;
  void forget_picked_product();
  // The picked product when it is that one; null otherwise.
  const order_entry::ProductPickFacts* picked_product(const std::string& product_key) const;
  // The key of the product of that code (product_key_of_code), from the pick when it read it.
  std::string entry_product_key(const std::string& code) const;
  // The customer's facts (customer_facts), from the pick when it read them.
  order_entry::CustomerFacts entry_customer_facts() const;
  // A product pick fills the entry through several routines: the line is priced once, at the
  // end, instead of by each of them.
  bool bEscolhendo_Produto = false;
  // (end of item-entry members)

  // Packagings and kits, price factor, price list and price formation, item imports, contract
  // prices and service orders.
 public:
  // The import menu's items (declared with the import button above) are answered here; the
  // two price items are on only in the installation that has price factors.
  // The document's price factor (element 142 of the form's labels).
  ui::Label lblFator_Incremento{this, "lblLabel_142", "Fator de Acréscimo:\r\n0 - "};
  // Service orders into a new document.
  ui::CommandButton cmdFechar_OS_Novo{this, "cmdFechar_OS_Novo", "Fechar &OS"};
  ui::Panel panObservacoes{this, "panObservacoes"};
  // Lines by packaging (frmPedVenda_packaging.cpp): the packaging distribution, or the
  // packaging kits in the installation that sells by kit.
  ui::CommandButton cmdEmbalagens{this, "cmdEmbalagens", "E&mbalagens"};
  void cmdEmbalagens_Click();
  void Add_Packaging_Items();

  // CSV import (frmPedVenda_csv_import.cpp): mode 1 by our code, 2 by the manufacturer's.
  void mnuImportar_CSV_Click();
  void mnuImportar_CSV_Fabri_Click();
  void Importar_Itens_CSV(const std::string& path, int mode);
  // Price factor and price list of the whole document (frmPedVenda_price_factor.cpp).
  void mnuZUN_Mudar_Fator_Click();
  void mnuZUN_Mudar_Lista_Preco_Click();
  int Fator_Incremento_Id() const { return iFator_Incremento; }
  // Items of an issued invoice (frmPedVenda_invoice_import.cpp).
  void mnuImportar_NF_Click();
  // Contract prices (frmPedVenda_contract_prices.cpp).
  void mnuImportar_Preco_Contrato_Click();
  // Service orders (frmPedVenda_service_orders.cpp). Their reservations are released when the
  // document is saved, so leaving without saving keeps them.
  void cmdFechar_OS_Novo_Click();
  bool Load_Items_From_OS(const std::vector<std::string>& keys);
  bool Pode_Alterar_Pedido(const std::string& order_key);
  const std::vector<std::string>& OS_Vinculadas() const { return colOS_Vinculadas; }

 private:
  void wire_import_events();
  void import_start_up();
  void csv_import_command(int mode);
  // Fills the entry fields with one imported line and adds it through Add; false when the
  // item checks refused it.
  struct ImportedEntry {
    std::string product_key, code;
    double qty = 0, price = 0, icms = 0, icms_base = 0, ipi = 0;
    vb::DateTime delivery;
    int delivery_days = 0;
    std::optional<price_formation::FormationValues> formation;  // a price formed for the line
  };
  bool add_imported_entry(const ImportedEntry& entry);
  void select_contract_list();
  void reprice_line(ui::ReportRecord& r, int list, bool write_factor);
  void show_price_factor();
  void release_service_order_reservations();
  // While lines are imported, Add leaves the totals and the repeated-item question to the
  // import, which recomputes once at its end.
  bool bImportando_Itens = false;
  // Service orders loaded into the document whose reservations its save releases.
  std::vector<std::string> colOS_Liberar;
  // (end of import members)

  // Budget follow-up history, revision and rooms.
 public:
  ui::CommandButton cmdNovo_Follow_Up{this, "cmdNovo_Follow_Up", "&Nova Posição"};
  // A new follow-up entry through the position dialog; refused for a revised or closed budget.
  void cmdNovo_Follow_Up_Click();
  // Saves what the form shows as the next revision of the budget and closes the form.
  void cmdRevision_Click();
  // The number of the next revision of a budget numbered `number` ("0000123R01" after
  // "0000000123", "0000123R02" after "0000123R01"); empty when the number has neither form.
  static std::string revision_number(const std::string& number);
  ui::CommandButton cmdEditar_Follow_Up{this, "cmdEditar_Follow_Up", "&Alterar Posição"};
  ui::CommandButton cmdPrint{this, "cmdPrint", "&Imprimir"};
  ui::TextBox txtCRM_Historico{this, "txtCRM_Historico"};
  ui::TextBox txtCRM_Email{this, "txtCRM_Email"};
  ui::TextBox txtCRM_Telefone{this, "txtCRM_Telefone"};
  ui::TextBox txtCRM_Concorrente{this, "txtCRM_Concorrente"};
  ui::TextBox txtCRM_Motivo_Perda{this, "txtCRM_Motivo_Perda"};
  // Corrects the selected entry's contact details: only where the setting allows it, by its
  // author, on the server's day it was written; the budget's position stays.
  void cmdEditar_Follow_Up_Click();
  // The selected entry's details in the five boxes (emptied first; also on a key release).
  void lvwHistory_Click();
  // The selected entry's memo in the memo viewer, read-only.
  void lvwHistory_DblClick();
  // Previews the budget's follow-up report.
  void cmdPrint_Click();
  // The report's selection of the budget, its key without braces.
  static std::string follow_up_selection(const std::string& budget_key);

 private:
  void wire_budget_parts();
  void wire_follow_up_history();
  void lay_out_follow_up_history();
  // The revision the next budget save makes, while cmdRevision_Click runs.
  Cls_Sell_Order_Budget_Rev* revision_request_ = nullptr;
  // (end of budget members)
};

}  // namespace sales
