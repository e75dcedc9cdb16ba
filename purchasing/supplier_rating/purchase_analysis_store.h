// The statements of the supplier purchase analysis: one supplier's purchase-order items and the
// items of the inbound documents received from it, filtered by product, period and delivery
// status. Every value enters as a parameter; the sort is one of the fixed expressions below.
// Also the hook through which the analysis opens the inbound document viewer, owned by a later
// area; while none is installed the window says the function is not available.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/datetime.h"

namespace purchasing::purchase_analysis {

struct SortChoice {
  const char* caption;
  const char* expression;
};
// The sort choices of the purchase-order page and of the received-items page, in combo order.
extern const std::vector<SortChoice> kOrderSorts;
extern const std::vector<SortChoice> kInboundSorts;

// Delivery status, the index of the status combos.
enum class Status { All = 0, Delivered = 1, Pending = 2, Partial = 3 };

struct ItemFilter {
  std::string supplier_key;
  // Products chosen (specific mode) or the start of the description (partial mode); with
  // neither there is no product condition.
  bool partial = false;
  std::vector<std::string> products;
  std::string partial_text;
  // Whole days; no start: no period condition.
  std::optional<vb::DateTime> start;
  std::optional<vb::DateTime> end;
  bool by_delivery = false;       // purchase orders: the item's delivery date instead of the issue
  bool no_period_option = false;  // purchase orders: neither date option chosen
  Status status = Status::All;
  int sort = 0;  // index in the page's sort choices
};

// Columns: Pedido, Emissao, Entrega, Fornecedor, Entregue, Pendente, Unitario, Comprador,
// buoi_pkey, buoi_prod_fkey, buyo_pkey, Produto, Referencia (the supplier's reference).
db::Recordset order_items(db::Connection& conn, const ItemFilter& filter);
// Columns: Nota, Emissao, Distribuidor, Qtde, Unitario, Total, fiit_pkey, fiit_prod_fkey,
// fiin_pkey, Produto, Referencia.
db::Recordset inbound_items(db::Connection& conn, const ItemFilter& filter);
// The statement and parameters of the received-items report (same conditions and order).
struct Statement {
  std::string sql;
  std::vector<db::Value> params;
};
Statement inbound_report(const ItemFilter& filter);
// The statement's text with each parameter written as its SQL literal (db::sql_literal), for
// the report runtime, which takes a statement as text.
std::string inlined(const Statement& statement);

// The supplier's name and alias. Columns: dist_desc, dist_alia; no row for an unknown key.
db::Recordset supplier_names(db::Connection& conn, const std::string& supplier_key);
// The product of a key. Columns: prod_bar__code, prod_desc.
db::Recordset product_by_key(db::Connection& conn, const std::string& product_key);
// The first product (by key) of a bar code. Columns: prod_pkey, prod_desc.
db::Recordset product_by_code(db::Connection& conn, const std::string& bar_code);

// The purchase analysis by period: the inbound documents holding an item of a purchase
// movement type (their `fiin_valu`) against the outgoing documents of a purchase-return type
// (their `fiou_valu`), both of one supplier and, with a start, of the whole days from the start
// to the end (the start's day without an end).
struct PeriodFilter {
  std::string supplier_key;  // empty: every supplier
  std::optional<vb::DateTime> start;
  std::optional<vb::DateTime> end;
};
enum class Period { Day = 0, Month = 1, Year = 2 };
// One row per period with a purchase or a return, in date order. Columns: periodo (the
// period's first instant), compras, devolucoes (both 0 when there is none). Documents without
// a date belong to no period and are left out, and so are cancelled returns.
db::Recordset period_totals(db::Connection& conn, Period period, const PeriodFilter& filter);
// The logo of the session's company (`ente_logo1_path`), trimmed; empty without one.
std::string company_logo(db::Connection& conn);

// The inbound document viewer on one document, shown modally.
using InboundViewer = std::function<void(const std::string& document_key)>;
void install_inbound_viewer(InboundViewer viewer);  // null removes it
const InboundViewer& inbound_viewer();

// "A função "<caption>" não está disponível nesta versão."
std::string unavailable_text(const std::string& caption);

}  // namespace purchasing::purchase_analysis
