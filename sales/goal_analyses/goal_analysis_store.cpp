#include "sales/goal_analyses/goal_analysis_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/sql_arrays.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "sales/goal_analyses/goal_analysis_sql.h"
#include "sales/sales_flow/flow_filter.h"

namespace sales::goals {

namespace {

db::Connection& conn() { return Session().Connection(); }

// The standard warehouse, where an unlinked item's cost is looked up.
constexpr const char* kStandardWarehouse = "11111111-1111-1111-1111-111111111111";

// Where each source keeps what the analyses read.
struct Columns {
  const char* items;     // items joined to their document, customer and seller
  const char* document;  // the item's document key
  const char* number;    // the document's number
  const char* date;      // the document's date
  const char* customer;  // the document's customer key
  const char* seller;    // the document's seller key
  const char* quantity;  // the item's counted quantity
  const char* price;     // unit price
  const char* number_caption;
  const char* sold_caption;  // of the per-document analysis; per seller it is its own
};

const Columns& columns_of(Source source) {
  static const Columns kOrders{
      "Sell_Order_Iten INNER JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey INNER JOIN Customer"
      " ON vivi_cust_fkey = cust_pkey INNER JOIN Seller ON vivi_sell_fkey = sell_pkey",
      "seli_vivi_fkey",
      "vivi_docu_numb",
      "vivi_regi_date",
      "vivi_cust_fkey",
      "vivi_sell_fkey",
      "(seli_qty - seli_qty_cancelado)",
      "seli_unit_pric",
      "Pedido",
      "Total Produto"};
  static const Columns kInvoices{
      "Fiscal_Document_Out_Item INNER JOIN Fiscal_Document_Out ON fiot_fiou_fkey = fiou_pkey"
      " INNER JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey INNER JOIN Customer ON"
      " fiou_cust_fkey = cust_pkey INNER JOIN Seller ON fiou_sell_fkey = sell_pkey",
      "fiot_fiou_fkey",
      "fiou_docu_numb",
      "fiou_date",
      "fiou_cust_fkey",
      "fiou_sell_fkey",
      "fiot_qty",
      "fiot_unit_pric",
      "Nota",
      "Total Produto"};
  static const Columns kBudgets{
      "Sell_Order_Budget_Iten INNER JOIN Sell_Order_Budget ON sebi_sebu_fkey = sebu_pkey INNER"
      " JOIN Customer ON sebu_cust_fkey = cust_pkey INNER JOIN Seller ON sebu_sell_fkey ="
      " sell_pkey",
      "sebi_sebu_fkey",
      "sebu_docu_numb",
      "sebu_regi_date",
      "sebu_cust_fkey",
      "sebu_sell_fkey",
      "sebi_qty",
      "sebi_unit_pric",
      "Orçamento",
      "Total Orçado"};
  return source == Source::Orders ? kOrders : source == Source::Invoices ? kInvoices : kBudgets;
}

std::string cost_column(Source source, int basis) {
  switch (source) {
    case Source::Orders:
      return "seli_prod_buy__pric";
    case Source::Invoices:
      return basis == 1 ? "fiot_custo_medio" : "fiot_prod_buy__pric";
    default:
      return basis == 1 ? "sebi_custo_medio" : "sebi_prod_buy__pric";
  }
}

// The period, invoice, seller and goal conditions: what the cost refresh also takes.
flow::SqlFilter document_condition(Source source, const Selection& s) {
  const Columns& c = columns_of(source);
  flow::SqlFilter f;
  f.add(std::string(c.date) + " BETWEEN ?::timestamp AND ?::timestamp",
        {db::Value(day_start(s.first)), db::Value(day_end(s.last))});
  if (source == Source::Invoices) {
    f.add("fiou_stat = '4'");
    f.add("moty_venda = 1");
  }
  if (!s.seller.empty()) f.add(std::string(c.seller) + " = ?", {db::Value(s.seller)});
  if (s.only_with_goal) f.add("sell_meta_markup > 0");
  return f;
}

// The document condition and, for invoices, the customer and beneficiary lists.
flow::SqlFilter analysis_condition(Source source, const Selection& s) {
  flow::SqlFilter f = document_condition(source, s);
  if (source == Source::Invoices) {
    if (!s.customers.empty())
      f.add("fiou_cust_fkey = ANY(?::text[])", {db::Value(core::text_array(s.customers))});
    if (!s.beneficiaries.empty())
      f.add("fiou_pobe_fkey = ANY(?::text[])", {db::Value(core::text_array(s.beneficiaries))});
  }
  return f;
}

struct Sums {
  std::string sold, cost;
};

Sums sums(Source source, const Selection& s) {
  const Columns& c = columns_of(source);
  return {std::string("SUM(") + c.quantity + " * " + c.price + ")",
          std::string("SUM(") + c.quantity + " * " + cost_column(source, s.cost_basis) + ")"};
}

std::string markup(const Sums& m) {
  return "CAST(CASE WHEN " + m.cost + " > 0 THEN ((" + m.sold + " / " + m.cost +
         ") - 1) * 100 ELSE 0 END AS NUMERIC(15,4))";
}

}  // namespace

std::string day_start(const vb::DateTime& d) {
  return d.date_part().to_sql_text().substr(0, 10) + " 00:00:00";
}
std::string day_end(const vb::DateTime& d) {
  return d.date_part().to_sql_text().substr(0, 10) + " 23:59:59";
}

flow::Statement markup_by_document(Source source, const Selection& s) {
  const Columns& c = columns_of(source);
  const Sums m = sums(source, s);
  const flow::SqlFilter f = analysis_condition(source, s);
  std::string sql = "SELECT MAX(sell_alia) AS \"Vendedor\", MAX(" + std::string(c.number) +
                    ") AS \"" + c.number_caption + "\", MAX(" + c.date +
                    ") AS \"Emissão\", MAX(btrim(cust_alia)) AS \"Fantasia Cliente\", " + m.sold +
                    " AS \"" + c.sold_caption + "\", " + m.cost + " AS \"Total Custo\", " + m.sold +
                    " - " + m.cost +
                    " AS \"Total Diferença\", MAX(sell_meta_markup) AS \"Meta Mark-Up\", " +
                    markup(m) + " AS \"Mark-Up Praticado\", '' AS \"Posicão\", MAX(" + c.customer +
                    ") AS \"" + c.customer + "\"";
  if (source == Source::Invoices) sql += ", fiot_fiou_fkey AS \"fiot_fiou_fkey\"";
  sql += std::string(" FROM ") + c.items + " WHERE " + f.text() + " GROUP BY " + c.document +
         " ORDER BY MAX(" + c.date + "), " + c.document;
  return {sql, f.params()};
}

namespace {

// What the item analyses read of each source's items besides the per-document columns.
struct ItemColumns {
  const char* prefix;  // of the item's columns: product key, code, description, unit
  const char* sequence;
  const char* number_caption;
  const char* customer_alias;  // the customer's trade name as listed
};

const ItemColumns& item_columns_of(Source source) {
  static const ItemColumns kOrders{"seli_", "seli_orde", "Pedido", "btrim(cust_alia)"};
  static const ItemColumns kInvoices{"fiot_", "fiot_sequ", "Nota", "btrim(cust_alia)"};
  static const ItemColumns kBudgets{"sebi_", "sebi_orde", "Pedido", "cust_alia"};
  return source == Source::Orders ? kOrders : source == Source::Invoices ? kInvoices : kBudgets;
}

}  // namespace

flow::Statement markup_by_item(Source source, const Selection& s) {
  const Columns& c = columns_of(source);
  const ItemColumns& ic = item_columns_of(source);
  const std::string p = ic.prefix;
  const std::string qty = c.quantity, price = c.price, cost = cost_column(source, s.cost_basis);
  flow::SqlFilter f = analysis_condition(source, s);
  if (!s.factories.empty())
    f.add("prod_fact_fkey = ANY(?::text[])", {db::Value(core::text_array(s.factories))});
  std::string sql =
      "SELECT btrim(sell_alia) AS \"Vendedor\", " + std::string(c.number) + " AS \"" +
      ic.number_caption + "\", " + c.date + " AS \"Emissão\", " + ic.customer_alias +
      " AS \"Fantasia Cliente\", btrim(" + p + "prod_bar__code) AS \"Código\", btrim(" + p +
      "prod_desc) AS \"Descrição\", " + qty + " AS \"Qtde\", " + p + "prod_unit AS \"UN\", " + qty +
      " * " + price + " AS \"" + c.sold_caption + "\", " + qty + " * " + cost +
      " AS \"Total Custo\", " + qty + " * " + price + " - " + qty + " * " + cost +
      " AS \"Total Diferença\", sell_meta_markup AS \"Meta Mark-Up\", CAST(CASE WHEN " + qty +
      " * " + cost + " > 0 THEN ((" + price + " / " + cost +
      ") - 1) * 100 ELSE 0 END AS NUMERIC(15,4)) AS \"Mark-Up Praticado\", '' AS"
      " \"Posicão\", ";
  if (source != Source::Orders) sql += cost + " AS \"Custo Unitário\", ";
  sql += "fact_desc AS \"Fabricante\", " + p + "prod_fkey AS \"" + p + "prod_fkey\", " +
         c.customer + " AS \"" + c.customer + "\"";
  if (source == Source::Invoices) sql += ", fiou_pkey AS \"fiou_pkey\"";
  sql += std::string(" FROM ") + c.items + " INNER JOIN Product ON " + p +
         "prod_fkey = prod_pkey INNER JOIN Factory ON prod_fact_fkey = fact_pkey WHERE " +
         f.text() + " ORDER BY " + c.date + ", " + c.number + ", " + ic.sequence + ", " + p +
         "pkey";
  return {sql, f.params()};
}

flow::Statement markup_by_seller(Source source, const Selection& s) {
  const Columns& c = columns_of(source);
  const Sums m = sums(source, s);
  const flow::SqlFilter f = analysis_condition(source, s);
  std::string sql = "SELECT MAX(sell_alia) AS \"Vendedor\", " + m.sold + " AS \"" +
                    (source == Source::Orders     ? "Total Vendido"
                     : source == Source::Invoices ? "Total Produtos"
                                                  : "Total Orçado") +
                    "\", " + m.cost + " AS \"Total Custo\", ";
  if (source != Source::Orders) sql += m.sold + " - " + m.cost + " AS \"Total Diferença\", ";
  sql += "MAX(sell_meta_markup) AS \"Meta Mark-Up\", " + markup(m) +
         " AS \"Mark-Up Praticado\", '' AS \"Posicão\"";
  sql += std::string(" FROM ") + c.items + " WHERE " + f.text() + " GROUP BY " + c.seller +
         " ORDER BY MAX(sell_alia), " + c.seller;
  return {sql, f.params()};
}

namespace {

// One refresh at a time: a second one waits here for the first one's commit.
void wait_for_other_refresh() {
  conn().execute("SELECT pg_advisory_xact_lock(hashtext('goal_analyses.average_cost_refresh'))");
}

// The unit cost of the product's latest movement in the standard warehouse up to the end of
// the day `day` (an expression of the statement), cut to three decimals; 0 without one.
std::string cost_at(const char* product, const char* day) {
  return std::string(
             "COALESCE((SELECT trunc(COALESCE(kard_custo, 0), 3) FROM Kardex WHERE"
             " kard_prod_fkey = ") +
         product + " AND kard_almx_fkey = '" + kStandardWarehouse + "' AND kard_data <= (" + day +
         ")::date + interval '23:59:59' ORDER BY kard_data DESC, kard_orde DESC LIMIT 1), 0)";
}

}  // namespace

long refresh_invoice_costs(const Selection& s) {
  const flow::SqlFilter f = document_condition(Source::Invoices, s);
  Marn_Generic::TransactionScope tx("Cls_CRM_Consultas.Atualizar_Custo_Medio_Notas()");
  wait_for_other_refresh();
  const std::string joins =
      " FROM Fiscal_Document_Out, Seller, Moviment_Type WHERE fiot_fiou_fkey = fiou_pkey AND"
      " fiou_sell_fkey = sell_pkey AND fiou_moty_fkey = moty_pkey AND ";
  long written = conn().execute(
      "UPDATE Fiscal_Document_Out_Item SET fiot_custo_medio = kard_custo_medio FROM Kardex,"
      " Fiscal_Document_Out, Seller, Moviment_Type WHERE fiot_kard_fkey::text = kard_pkey::text AND"
      " fiot_fiou_fkey = fiou_pkey AND fiou_sell_fkey = sell_pkey AND fiou_moty_fkey = moty_pkey"
      " AND " +
          f.text(),
      f.params());
  written += conn().execute("UPDATE Fiscal_Document_Out_Item SET fiot_custo_medio = " +
                                cost_at("fiot_prod_fkey", "fiou_date") + joins +
                                "btrim(COALESCE(fiot_kard_fkey, '')) = '' AND " + f.text(),
                            f.params());
  tx.commit();
  return written;
}

long refresh_budget_costs(const Selection& s) {
  const flow::SqlFilter f = document_condition(Source::Budgets, s);
  Marn_Generic::TransactionScope tx("Cls_CRM_Consultas.Atualizar_Custo_Medio_Orcamentos()");
  wait_for_other_refresh();
  const long written = conn().execute(
      "UPDATE Sell_Order_Budget_Iten SET sebi_custo_medio = " +
          cost_at("sebi_prod_fkey", "sebu_regi_date") +
          " FROM Sell_Order_Budget, Seller WHERE sebi_sebu_fkey = sebu_pkey AND sebu_sell_fkey ="
          " sell_pkey AND " +
          f.text(),
      f.params());
  tx.commit();
  return written;
}

}  // namespace sales::goals
