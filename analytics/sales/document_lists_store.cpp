/*
 * Lists the order lines or invoice lines of one product or one customer, and hands out the same
 * statements unexecuted for reports. The filter's subject decides which side its key fixes, which
 * side the list of parties narrows and which sort choices apply. Each statement builder gathers
 * its conditions and parameters in one Conditions object, places the text between the joins and
 * the ORDER BY, and returns the SQL together with the parameters. The public functions only run or
 * return what the builders give.
 */
#include "analytics/sales/document_lists_store.h"

#include "analytics/sales/sql_params.h"
#include "core/session/session_context.h"
#include "platform/db/literal.h"
#include "platform/vb/strings.h"

namespace analytics::sales_centre {

namespace {

// The filter's sort is a position in this list, so reordering entries changes what a given index
// means. The expressions go into ORDER BY as SQL text and may name only columns of the joined
// tables.
const std::vector<SortChoice> kProductOrderSorts = {
    {"Emissao", "vivi_regi_date"},
    {"Entrega", "seli_deli_date"},
    {"Pedido", "vivi_docu_numb"},
    {"Cliente", "cust_desc"},
    {"Qtde Faturada", "seli_qty_faturado"},
    {"Qtde Pendente", "(seli_qty - (seli_qty_faturado + seli_qty_cancelado))"},
    {"Qtde Pedida", "seli_qty_total"},
};
const std::vector<SortChoice> kCustomerOrderSorts = {
    {"Emissao", "vivi_regi_date"},
    {"Entrega", "seli_deli_date"},
    {"Pedido", "vivi_docu_numb"},
    {"Descrição", "prod_desc"},
    {"Qtde Faturada", "seli_qty_faturado"},
    {"Qtde Pendente", "(seli_qty - (seli_qty_faturado + seli_qty_cancelado))"},
    {"Qtde Pedida", "seli_qty_total"},
};
const std::vector<SortChoice> kProductInvoiceSorts = {
    {"Emissao", "fiou_date"},
    {"Nota", "fiou_docu_numb"},
    {"Cliente", "cust_alia"},
    {"Quantidade", "fiot_qty"},
};
// In the customer's own window every line has the same customer: "Cliente" sorts by date.
const std::vector<SortChoice> kCustomerInvoiceSorts = {
    {"Emissao", "fiou_date"},
    {"Nota", "fiou_docu_numb"},
    {"Cliente", "fiou_date"},
    {"Quantidade", "fiot_qty"},
};

// An index outside the list falls back to the first entry: with seven choices, both -1 and 7 sort
// by the issue date.
const char* sort_of(const std::vector<SortChoice>& sorts, int index) {
  return index >= 0 && index < static_cast<int>(sorts.size()) ? sorts[index].expression
                                                              : sorts.front().expression;
}

// Adds the conditions both statements share to the text and parameters gathered in the base. A
// statement has to read its sql after the last condition is added.
struct Conditions : SqlParams {
  // The whole days from the start's to the end's: a half-open range, so the last day's
  // documents are listed to its last instant.
  void period(const char* column, const vb::DateTime& start, const vb::DateTime& end) {
    add(std::string(column) + " >= " + next(db::Value(start.date_part())) + "::timestamp AND " +
        column + " < " + next(db::Value(end.date_part())) + "::timestamp + interval '1 day'");
  }
  void movements(const DocumentFilter& f, const char* column) {
    // The movement type is tested through a subquery on its key, so the statements need no join to
    // Moviment_Type; All adds no condition.
    switch (f.movements) {
      case Movements::All:
        break;
      case Movements::Sales:
        add(std::string(column) + " IN (SELECT moty_pkey FROM Moviment_Type WHERE moty_venda = 1)");
        break;
      case Movements::SaleReturns:
        add(std::string(column) + " IN (SELECT moty_pkey FROM Moviment_Type WHERE moty_devo = 1)");
        break;
      case Movements::One:
        add(std::string(column) + " = " + next(db::Value(f.movement_key)));
        break;
    }
  }
};

// The measure of an item in its unit times its length and width where it has them; an item
// whose length or width is negative or empty has none.
std::string measure(const std::string& quantity) {
  // A quantity of 10 with length 2 and width 3 gives 60, with length 2 and width 0 gives 20, and
  // with both zero stays 10. The CASE has no ELSE, so other combinations give NULL. The quantity
  // is pasted in front of a multiplication, so a compound expression must arrive in its own
  // parentheses.
  return "CASE WHEN seli_comprimento = 0 AND seli_largura = 0 THEN " + quantity +
         " WHEN seli_comprimento > 0 AND seli_largura = 0 THEN " + quantity +
         " * seli_comprimento WHEN seli_comprimento = 0 AND seli_largura > 0 THEN " + quantity +
         " * seli_largura WHEN seli_comprimento > 0 AND seli_largura > 0 THEN " + quantity +
         " * seli_comprimento * seli_largura END";
}

// The analysed customer's own reference of the line's product: its first row by key; only the
// customer's window shows it.
std::string reference(const DocumentFilter& f, const char* customer_column,
                      const char* product_column) {
  // The typed NULL keeps the Referencia column in the result for either subject, so both windows
  // read the same set of columns.
  if (f.subject == Subject::Product) return "NULL::text";
  // LIMIT 1 keeps the subquery to a single value when a customer has several rows for the product;
  // with no row the reference is NULL.
  return std::string("(SELECT btrim(cusp_refe) FROM Customer_Product WHERE cusp_cust_fkey = ") +
         customer_column + " AND cusp_prod_fkey = " + product_column +
         " ORDER BY cusp_pkey LIMIT 1)";
}

void party_conditions(Conditions& c, const DocumentFilter& f, const char* customer_column,
                      const char* product_column) {
  // The key fixes one side and the parties narrow the other: customers when a product is analysed,
  // products when a customer is. An empty list leaves that other side open.
  if (f.subject == Subject::Product) {
    c.add(std::string(product_column) + " = " + c.next(db::Value(f.key)));
    if (!f.parties.empty()) c.add(std::string(customer_column) + " = " + c.any_of(f.parties));
  } else {
    c.add(std::string(customer_column) + " = " + c.next(db::Value(f.key)));
    // The partial description counts only when no products were picked, and matches anywhere in
    // the text. It reads prod_desc, so the statement must join Product.
    if (!f.parties.empty())
      c.add(std::string(product_column) + " = " + c.any_of(f.parties));
    else if (!f.partial.empty())
      c.add("prod_desc LIKE " + c.next(db::Value("%" + f.partial + "%")));
  }
}

Statement order_statement(const DocumentFilter& f) {
  Conditions c;
  party_conditions(c, f, "vivi_cust_fkey", "seli_prod_fkey");
  // Without a start, or with no_period set, orders of every date are listed; a missing end limits
  // the list to the start's day.
  if (f.start && !f.no_period)
    c.period(f.by_delivery ? "seli_deli_date" : "vivi_regi_date", *f.start,
             f.end.value_or(*f.start));
  if (!f.seller.empty()) c.add("vivi_sell_fkey = " + c.next(db::Value(f.seller)));
  // For an ordered quantity of 10, an invoiced 10 is Delivered, 0 is Pending and 4 is Partial. An
  // invoiced 12 matches none of the three and shows only under All. Cancelled quantities play no
  // part in this test.
  switch (f.position) {
    case Position::All:
      break;
    case Position::Delivered:
      c.add("seli_qty_faturado = seli_qty");
      break;
    case Position::Pending:
      c.add("seli_qty_faturado = 0");
      break;
    case Position::Partial:
      c.add("(seli_qty_faturado > 0 AND seli_qty_faturado < seli_qty)");
      break;
  }
  c.movements(f, "vivi_moty_fkey");
  // The left joins keep lines whose customer, product or seller has no row. Ending the order with
  // the line's own key gives lines that tie on the chosen sort a fixed sequence.
  const std::string sql =
      "SELECT vivi_pkey, seli_pkey, vivi_docu_numb AS Pedido, vivi_regi_date AS Emissao,"
      " seli_deli_date AS Entrega, cust_desc AS Cliente, cust_alia, prod_desc AS Produto, " +
      reference(f, "vivi_cust_fkey", "seli_prod_fkey") + " AS Referencia, " +
      measure("seli_qty_faturado") + " AS Faturado, " +
      measure("(seli_qty - (seli_qty_faturado + seli_qty_cancelado))") +
      " AS Pendente, seli_unit_pric AS Unitario, sell_alia AS Vendedor"
      " FROM Sell_Order_Iten INNER JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey"
      " LEFT JOIN Customer ON vivi_cust_fkey = cust_pkey"
      " LEFT JOIN Product ON seli_prod_fkey = prod_pkey"
      " LEFT JOIN Seller ON vivi_sell_fkey = sell_pkey" +
      c.sql + " ORDER BY " + sort_of(order_sorts(f.subject), f.sort) + ", seli_pkey";
  // The parameters can be moved out here because the SQL text has already been built from c.
  return {sql, std::move(c.params)};
}

// Works as the order statement does, but a start alone switches the period on, and the series and
// status narrow the documents when given. Total is the plain quantity times unit price, without
// the length and width that order lines take into account.
Statement invoice_statement(const DocumentFilter& f) {
  Conditions c;
  party_conditions(c, f, "fiou_cust_fkey", "fiot_prod_fkey");
  if (f.start) c.period("fiou_date", *f.start, f.end.value_or(*f.start));
  if (!f.seller.empty()) c.add("fiou_sell_fkey = " + c.next(db::Value(f.seller)));
  if (!f.series.empty()) c.add("fiou_seri = " + c.next(db::Value(f.series)));
  if (!f.status.empty()) c.add("fiou_stat = " + c.next(db::Value(f.status)));
  c.movements(f, "fiou_moty_fkey");
  const std::string sql =
      "SELECT fiou_pkey, fiot_pkey, fiou_docu_numb AS Nota, fiou_date AS Emissao,"
      " cust_desc AS Cliente, cust_alia, prod_bar__code, prod_desc AS Produto, " +
      reference(f, "fiou_cust_fkey", "fiot_prod_fkey") +
      " AS Referencia, fiot_qty AS Qtde, fiot_unit_pric AS Unitario,"
      " fiot_qty * fiot_unit_pric AS Total, sell_alia AS Vendedor"
      " FROM Fiscal_Document_Out_Item INNER JOIN Fiscal_Document_Out ON fiot_fiou_fkey = fiou_pkey"
      " LEFT JOIN Customer ON fiou_cust_fkey = cust_pkey"
      " LEFT JOIN Product ON fiot_prod_fkey = prod_pkey"
      " LEFT JOIN Seller ON fiou_sell_fkey = sell_pkey" +
      c.sql + " ORDER BY " + sort_of(invoice_sorts(f.subject), f.sort) + ", fiot_pkey";
  return {sql, std::move(c.params)};
}

}  // namespace

// The order statement picks its list through this same function, so an index chosen from the
// returned list sorts by that very entry.
const std::vector<SortChoice>& order_sorts(Subject subject) {
  return subject == Subject::Product ? kProductOrderSorts : kCustomerOrderSorts;
}

const std::vector<SortChoice>& invoice_sorts(Subject subject) {
  return subject == Subject::Product ? kProductInvoiceSorts : kCustomerInvoiceSorts;
}

// Both lists are planned for each call's values: how many lines a period and a product or
// customer hold decides the plan, and one kept for any values takes them for a few lines and
// reads the larger tables row by row.
db::Recordset order_items(db::Connection& conn, const DocumentFilter& filter) {
  const Statement s = order_statement(filter);
  return conn.open_planned(s.sql, s.params);
}

db::Recordset invoice_items(db::Connection& conn, const DocumentFilter& filter) {
  const Statement s = invoice_statement(filter);
  return conn.open_planned(s.sql, s.params);
}

// Built by the same functions as the lists, so the same filter gives a report the same lines in
// the same order; nothing is run here.
Statement order_report(const DocumentFilter& filter) { return order_statement(filter); }
Statement invoice_report(const DocumentFilter& filter) { return invoice_statement(filter); }

std::string inlined(const Statement& statement) {
  return db::inline_parameters(statement.sql, statement.params);
}

std::string company_logo(db::Connection& conn) {
  // Looks up the row of the session's company; when there is none, or its path is null, the result
  // is an empty string.
  db::Recordset rs = conn.open("SELECT ente_logo1_path FROM enterprise WHERE ente_pkey = $1",
                               {db::Value(Session().CompanyCode)});
  return rs.EOF_() ? std::string() : vb::Trim(rs.Fields(0).Value().text_or_empty());
}

}  // namespace analytics::sales_centre
