// frmPedVenda_Quenda: the Quenda firm's budget and order entry form. It is the standard entry
// form with the firm's rules: the sellers' participation shares, the commission issuer (a
// customer that invoices the sale and pays the firm a commission) with its installments, the
// firm's checks before saving (CRM profile, shares against the sharing limit, the "RT" payment
// type, the issuer of direct sales, blinds without professionals), and, in the document's own
// save, the budget's seller split and, on the first save of a consignment (movement 0072)
// document, the products' prices of lists 1 to 3 reset from their purchase price.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "custom/quenda/quenda_order_store.h"
#include "custom/quenda/quenda_seller_store.h"
#include "custom/screens/quenda/order/uscQUENDA_Pagto_Terceiros.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/panel.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"
#include "products/store/product_rule_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace custom {

class frmPedVenda_Quenda : public sales::frmPedVenda {
 public:
  frmPedVenda_Quenda();

  // The memo phrase of the ready-stock order type "001".
  static constexpr const char* kReadyStockPhrase =
      "PEÇAS PRONTA ENTREGA, NO ESTADO EM QUE SE ENCONTRAM";

  // The participations and the issuer as the document objects store them.
  struct Shares {
    double seller1 = 0, seller2 = 0, issuer_percent = 0;
    std::string issuer;
  };

  // The order type that the movement type and the items ask for
  // (frmPedVenda_Quenda_order_types.cpp); `product_key` is the product picked while the grid is
  // still empty.
  void Set_Default_Tipo_Pedido(const std::string& product_key);
  void cboTipoMovimento_Click();
  void cboTipoPedido_Click();
  // The budget's second seller per product line (frmPedVenda_Quenda_line_sellers.cpp): one row
  // for the branch's own line (the document's seller 2), then one per line of the items that
  // the branch is not enabled for; "Definir" in a row's seller cell asks its seller and share.
  void Fill_Seller2_Grid();
  void Get_Line_Seller2(const std::string& product_key, std::string& seller_key,
                        double& share) const;
  void rptVendedor_2_InplaceButtonDown(ui::ReportRow& row);
  // Duplicating the document (frmPedVenda_Quenda_duplicate.cpp): refused while the user has
  // budgets with an overdue follow-up and setting SEBU_BLOCK_NOVO_DT_PROX_ACAO is "1"; in the
  // firm's main database a budget's made-to-order products are copied into new products, all
  // in one transaction, and its lines point at the copies.
  void cmdDuplicar_Quenda_Click();
  void Copy_Made_To_Order_Products();

  ui::TextBox txtParticipacao_V1_Perc{this, "txtParticipacao_V1_Perc"};
  ui::TextBox txtParticipacao_V2_Perc{this, "txtParticipacao_V2_Perc"};
  ui::CodeDescription perTerceiro_Emissor_Comissao{this, "perTerceiro_Emissor_Comissao"};
  ui::TextBox txtTerceiro_Comissao{this, "txtTerceiro_Comissao"};
  ui::Frame grpVendedor2{this, "grpVendedor2", "Vendedor 2 por Linha de Produto"};
  ui::ReportControl rptVendedor_2{this, "rptVendedor_2"};

  // Item entry (frmPedVenda_Quenda_item_entry.cpp): the entry line's own checks, and the
  // product line each item must belong to, asked before the item is added and stored on the
  // product once the document is saved.
  void installation_item_fields(std::vector<std::string>& invalid) override;
  bool item_has_line(const std::string& product_key);
  std::optional<long> choose_product_line(const std::vector<products::ProductLineChoice>& choices,
                                          const std::string& caption, const std::string& message);
  // The product's line, the one chosen for it in this document first.
  quenda::store::ProductLine line_of(const std::string& product_key) const;
  void store_chosen_product_lines();
  // The made-to-order product button (frmPedVenda_Quenda_made_to_order.cpp): creates a product
  // for the sale, or changes the one in the product field, through the direct-sale product form
  // or, with QUENDA_NOVO_F6 = "1", through the companion connector; the product reaches the
  // product field.
  void cmdDescartavel_Click();
  // F6 in the product field presses the made-to-order button.
  void Form_KeyDown(int& KeyCode, int Shift) override;
  bool made_to_order_editable(const std::string& product_key);
  void put_product(const std::string& product_key);
  void lay_out_made_to_order();
  ui::CommandButton cmdDescartavel{this, "cmdDescartavel", "Sob &Encomenda"};
  std::map<std::string, long> pending_product_lines_;  // chosen here, by product key

  // ---- totals and the issuer installments (frmPedVenda_Quenda_totals.cpp) ----
  // The items' purchase cost, shown while the order type is "003" (the commission issuer's);
  // the issuer's commission is that cost times its percentage, paid in the installments of
  // the control, which are stored with the document in its save's transaction.
  void installation_totals(const std::vector<ui::ReportRecord*>& lines) override;
  double Custo_Total() const;  // the cost of the last recalculation (the label's tag)
  double Total_Comissao() const;
  // The commission total given to the control again (the percentage or the cost changed).
  void Atualizar_Total_Comissao();
  // The cost label from the lines shown (zero unless the order type is "003").
  void Atualizar_Custo_Total();
  // The issuer installments shown, in grid order; none without an issuer or a commission.
  std::vector<quenda::store::IssuerInstallment> Issuer_Installments() const;
  std::vector<quenda::store::IssuerInstallment> Issuer_Installments_To_Save() const;
  void Carregar_Terceiros_Parcelas(const std::string& key);
  uscQUENDA_Pagto_Terceiros& Pagto_Terceiros() { return *uscQUENDA_Pagto_Terceiros_Parcelas; }
  ui::Label lblCusto_Total{this, "lblCusto_Total", "Custo Total: R$ 0,00"};

 protected:
  // Enter and Esc inside the installments control are the control's.
  void Form_KeyPress(int& KeyAscii) override;

 private:
  void lay_out_issuer_installments(ui::Placement& issuer);
  void wire_totals_events();
  std::unique_ptr<uscQUENDA_Pagto_Terceiros> uscQUENDA_Pagto_Terceiros_Parcelas;

 public:
 protected:
  void Form_Load() override;
  void installation_type_layout() override;
  void installation_new_document() override;
  void installation_loaded(const std::string& key) override;
  void installation_customer_reads(const std::string& key,
                                   std::vector<core::CarriedRead>& reads) override;
  void installation_checks(Cls_Security& security) override;
  void installation_fill(Cls_Sell_Order& order) override;
  void installation_fill(Cls_Sell_Order_Budget& budget) override;
  void installation_saved(bool first_save, const std::string& key) override;
  // Installments typed by hand survive a change of the items: the balance shows what they
  // no longer cover, and the save refuses a plan that does not add up.
  bool installation_keeps_typed_installments() const override { return true; }
  // Every referenced product without a line is given one, asked of the user while the firm
  // has lines (frmPedVenda_Quenda_reference.cpp).
  void installation_referenced_lines(const std::vector<sales::InvoiceImportLine>& lines) override;
  // Outside consignment (0072), only what the stock can serve.
  bool installation_item_allowed(const std::string& product_key) override;
  // Sellers, shares, professionals and the discount (frmPedVenda_Quenda_sellers.cpp): a seller
  // code typed or searched is one of the session's branch, sellers 1 and 2 only active ones;
  // the two participations always add up to 100; a professional's commission is below 100%;
  // the discount spread over the products total is spread over the products only.
  bool installation_discount_spreads_services() const override { return false; }
  // The firm's custom condition text, by the branch of the login, chosen for a new document
  // (frmPedVenda_Quenda_print.cpp).
  void installation_condition_texts() override;

 public:
  void Quenda_Seller_Search(int seller, std::string& key, bool& found, int mode);
  void Quenda_Seller_Reset(int seller);
  void txtParticipacao_LostFocus(ui::TextBox& left);
  void cmdAdd_Profissional_Quenda_Click();
  // The follow-up printed (frmPedVenda_Quenda_print.cpp) is the budget's: the budget itself, or
  // the budget an order was made from; empty for an order made without one.
  std::string Follow_Up_Key();
  void cmdPrint_Quenda_Click();
  // A fiscal history appended to a memo with text goes on a line of its own.
  void cmdSomar_Historico_Quenda_Click();

 protected:
  void wire_seller_events();
  ui::CodeDescription& quenda_seller_field(int seller);

 private:
  // The warehouse the stock proposes for the product picked, imposed when it is the only one.
  void propose_warehouse(const std::string& product_key);
  void lay_out_quenda();
  void wire_order_type_events();
  void choose_order_type(const std::string& code);
  std::string order_type_code() const;
  void enable_issuer(bool enabled);
  void lay_out_line_sellers();
  void add_line_row(const std::string& value, const std::string& name, const std::string& seller,
                    const std::string& seller_name, double share);
  void check_line_sellers(Cls_Security& security);
  void apply_line_sellers(Cls_Sell_Order_Budget& budget);
  void perTerceiro_Emissor_Comissao_Search(std::string& key, bool& found, int mode);
  // What the firm's database warns of a customer chosen: no CRM profile, budgets in
  // negotiation, pending credits. Nothing is refused here.
  void customer_warnings(const std::string& key);
  // The warnings the pick's statement read, the customer they are of and how many times its
  // card had been shown then (the user may change the customer in the card the pick offers).
  struct PickedWarnings {
    std::string key;
    quenda::store::CustomerWarnings warnings;
    int cards_shown = 0;
  };
  std::optional<PickedWarnings> picked_warnings_;
  // While a customer pick applies its defaults: its sellers 1 and 2, read with it; the seller
  // look-ups take them instead of reading them again.
  std::optional<std::array<quenda::store::CustomerSeller, 2>> picked_sellers_;
  void keep_ready_stock_phrase();
  void check_seller_shares(Cls_Security& security);
  void check_rt_payments(Cls_Security& security);
  void check_issuer_and_professionals(Cls_Security& security);
  bool issuer_given() const;
  std::string movement_code() const;
  std::vector<std::string> item_products() const;
  std::vector<std::string> consignment_to_reset() const;
  Shares shares() const;
  bool issuer_billed_ = false;  // the order has receivables: its issuer installments are fixed
  // The second seller and share chosen for each product line, by line id.
  std::map<long, quenda::store::LineSeller> line_sellers_;

  // The item grid (frmPedVenda_Quenda_grid.cpp): the firm's columns and editable cells, an
  // order's description edited through its product's editing, no unit price edited in a
  // consignment, the firm's checks of the delivery term, customer order and item number.
 protected:
  void installation_grid_columns() override;
  bool installation_grid_request_edit(ui::ReportRecord& r, int col, bool& cancel) override;
  std::optional<bool> installation_grid_value(ui::ReportRecord& r, int col,
                                              vb::Variant& new_value) override;

 public:
  // A cell of the second-seller grid edited (frmPedVenda_Quenda_line_seller_edit.cpp): a share
  // above 0 and below 100, at least the line's least share; the own row's seller cleared.
  void rptVendedor_2_ValueChanging(ui::ReportRow& row, int col, vb::Variant& new_value,
                                   bool& cancel);

 private:
  void wire_line_seller_edits();
  // A consignment's lines (frmPedVenda_Quenda_consignment.cpp): at the purchase cost, locked,
  // and negative.
  bool consignment() const;
  // Whether the document's lines may be below zero: a consignment's, or a reversal item's.
  bool negative_lines() const;
  // The delivery days proposed for a product picked (frmPedVenda_Quenda_product_pick.cpp).
  void wire_product_pick();
  void propose_delivery_days(const std::string& product_key);
  std::string order_position_key() const;

 protected:
  std::optional<double> installation_entry_list_price(const std::string& product_key) override;
  void installation_item_line(sales::ItemLine& line) override;
  void installation_line_to_entry(const ui::ReportRecord& r) override;

 private:
  // The product of an order's line edited; its description afterwards, empty when unchanged.
  std::string edit_line_product(const std::string& product_key);
  void refresh_line_columns();
};

// Installs the form as the installation's entry form (sales::quenda_services) and as the form
// of the companion program's budget requests (quenda_entry_install.cpp).
void install_quenda_order_entry();

}  // namespace custom
