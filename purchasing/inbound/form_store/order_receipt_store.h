// The reads of receiving purchase orders into the inbound document: the supplier's open orders,
// their pending items, the terms of an order (movement type, warehouse, title position, payment
// term, cash-flow account and cost-centre shares), the product and movement-type facts an
// imported item takes, the issuer's CFOP and the order items a connector answer names.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace purchasing::inbound::form_store {

struct OpenOrder {
  std::string key;     // buyo_pkey
  std::string numero;  // buyo_docu_numb, trimmed
  std::optional<vb::DateTime> registro;
};

// One order item as the receipt lists it.
struct OrderItemRow {
  std::string codigo;     // the product's bar code, trimmed
  std::string descricao;  // the product's description, trimmed
  std::string pedido;     // the order's number
  std::optional<vb::DateTime> entrega;
  double unitario = 0;        // buoi_unit_pric_final
  double qtde_pedida = 0;     // buoi_qty
  double qtde_pendente = 0;   // ordered less delivered and cancelled, plus this document's
  double peso_unitario = 0;   // buoi_peso_liquido_unitario
  double icms_rate = 0;       // buoi_tax1_rate
  double icms_reduction = 0;  // buoi_tax1_redu
  double ipi_rate = 0;        // buoi_tax2_valu
  double icms_st = 0;         // buoi_icms_valor_subst_trib, for the whole ordered quantity
  double receber = 0;         // the connector's quantity (the dialog starts at 0)
  std::string prod_pkey;
  std::string buoi_pkey;
  std::string buyo_pkey;
  std::string moty_pkey;  // the order's movement type
};

struct CostShare {
  std::string account;  // acco_pkey
  double percent = 0;
};

struct OrderTerms {
  std::string moty_pkey, almx_pkey, acpo_pkey, tall_pkey, cafl_pkey;
  std::vector<CostShare> centros_custo;
};

// The supplier's orders not imported that still have an item to receive, or that are linked to
// the document `fiin_pkey` (when not empty), by registration date.
std::vector<OpenOrder> open_orders(const std::string& dist_pkey, const std::string& fiin_pkey);
// The items with a pending quantity of the orders given, by order and item sequence.
std::vector<OrderItemRow> pending_items(const std::vector<std::string>& order_keys,
                                        const std::string& fiin_pkey);
// The terms of the order; the shares in the order stored.
OrderTerms order_terms(const std::string& buyo_pkey);
// The order of the first item, in item sequence, of the orders given; "" when none.
std::string first_order_by_item(const std::vector<std::string>& order_keys);
// The order items the connector named with its quantities, joined with their orders and
// products; keys that name no order item give no row.
std::vector<OrderItemRow> connector_items(const std::vector<std::string>& buoi_keys,
                                          const std::vector<std::string>& quantities);

struct ReceiptProduct {
  double icms_rate = 0;  // prod_defa_tax1
  std::string cst_a, cst_b, ncm;
  double custo = 0;  // prod_buy__pric
};
ReceiptProduct receipt_product(const std::string& prod_pkey);
// Whether the movement type charges the ICMS rate difference.
bool movement_type_charges_rate_difference(const std::string& moty_pkey);
// The CFOP the movement type gives an item of the issuer: its own-state CFOP for a Brazilian
// issuer of the state of site 001 or without country, its other-state CFOP for another state,
// its foreign CFOP for another country.
std::string issuer_cfop(bool supplier, const std::string& issuer_key, const std::string& moty_pkey);
// A cost centre's label: classification " - " description, or the description alone.
std::string cost_centre_label(const std::string& acco_pkey);

// The installments dialog's lists and look-ups.
struct ListEntry {
  std::string key, text;
};
// Title positions "code - description" by code, key acpo_pkey.
std::vector<ListEntry> account_positions();
// Active payment terms "code - description" by code, key tall_pkey.
std::vector<ListEntry> payment_terms();
// A term's installments: days after the issue and share in percent, in sequence.
struct TermInstallment {
  double days = 0, percent = 0;
};
std::vector<TermInstallment> term_installments(const std::string& tall_pkey);
// Code and description of a cash-flow account or a bank by key; empty texts when none.
std::pair<std::string, std::string> cash_flow_by_key(const std::string& cafl_pkey);
std::pair<std::string, std::string> bank_by_key(const std::string& bank_pkey);
// The key of the cash-flow account or bank of a code; "" when none.
std::string cash_flow_key(const std::string& code);
std::string bank_key(const std::string& code);
// The classification of the first stored title of the document: cash flow, bank, position.
struct StoredTitleClass {
  std::string cafl_pkey, bank_pkey, acpo_pkey;
};
StoredTitleClass stored_title_class(const std::string& fiin_pkey);

}  // namespace purchasing::inbound::form_store
