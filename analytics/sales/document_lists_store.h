// The statements of the analysis windows' document lists: the sales-order items and the
// outgoing invoice items of one product or one customer, under the tab's filters, and the
// statements of their report prints. Every value enters as a parameter; a period runs from
// the first instant of its start day to the last instant of its end day, whatever the window;
// orders and documents without a seller are listed too.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/datetime.h"

namespace analytics::sales_centre {

// Whose documents a window lists.
enum class Subject { Product, Customer };

// A movement-type choice: none, the sale types, the sale-return types, or one type.
enum class Movements { All, Sales, SaleReturns, One };

struct SortChoice {
  const char* caption;
  const char* expression;
};
// The sort choices of the orders tab and of the invoices tab of each window, in combo order.
const std::vector<SortChoice>& order_sorts(Subject subject);
const std::vector<SortChoice>& invoice_sorts(Subject subject);

// How far an order item was invoiced, the index of the position combo.
enum class Position { All = 0, Delivered = 1, Pending = 2, Partial = 3 };

struct DocumentFilter {
  Subject subject = Subject::Product;
  std::string key;  // the analysed product or customer
  // The other party: customers chosen (product window) or products chosen (customer
  // window); none means no restriction.
  std::vector<std::string> parties;
  std::string partial;  // customer window: a part of the product description, trimmed
  std::optional<vb::DateTime> start;
  std::optional<vb::DateTime> end;
  bool by_delivery = false;  // orders: the item's delivery date instead of the issue
  bool no_period = false;    // orders: neither date option chosen
  std::string seller;        // "" for no seller condition
  Movements movements = Movements::All;
  std::string movement_key;  // Movements::One
  Position position = Position::All;
  std::string series;  // invoices: "" for every series
  std::string status;  // invoices: "" for every status
  int sort = 0;        // index in the tab's sort choices
};

// Columns: vivi_pkey, seli_pkey, Pedido, Emissao, Entrega, Cliente, Produto, Referencia (the
// analysed customer's reference of the product), Faturado, Pendente (in the item's unit times
// its length and width where it has them), Unitario, Vendedor.
db::Recordset order_items(db::Connection& conn, const DocumentFilter& filter);
// Columns: fiou_pkey, fiot_pkey, Nota, Emissao, Cliente, Produto, Referencia, Qtde, Unitario,
// Total, Vendedor.
db::Recordset invoice_items(db::Connection& conn, const DocumentFilter& filter);

struct Statement {
  std::string sql;
  std::vector<db::Value> params;
};
// The report statements of the prints: the orders of a product (Seller_Prod_Sell_Order.rpt)
// and the invoice items (Seller_Customer_Product.rpt, Seller_Product_Customer.rpt), with the
// same conditions and order as the lists.
Statement order_report(const DocumentFilter& filter);
Statement invoice_report(const DocumentFilter& filter);
// The statement's text with each parameter written as its SQL literal, for the report
// runtime, which takes a statement as text.
std::string inlined(const Statement& statement);

// The company's logo (`ente_logo1_path`), trimmed; "" without one.
std::string company_logo(db::Connection& conn);

}  // namespace analytics::sales_centre
