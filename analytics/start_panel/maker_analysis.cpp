/*
 * Works out, per manufacturer, what was sold and bought in a period, and the import orders placed
 * in each currency. Both queries turn the keys and the period into parameters of a Condition,
 * splice the returned placeholder text into the SQL and pass the same Condition's parameters to
 * ExecuteSQL. maker_figures assembles one statement from named steps, each feeding the next, while
 * import_orders is a plain grouped query.
 */
#include "analytics/start_panel/maker_analysis.h"

#include "analytics/start_panel/panel_condition.h"
#include "core/data/marn_generic_data.h"
#include "platform/vb/strings.h"

namespace analytics::start_panel {
namespace {

std::string text(const db::Recordset& rs, const char* column) {
  return vb::Trim(rs.Fields(column).Value().text_or_empty());
}

// The period's whole days as two parameters.
std::pair<std::string, std::string> days(Condition& c, vb::DateTime start, vb::DateTime end) {
  // The time of day is dropped, so the period starts at midnight of its first day.
  const std::string a = c.param(db::Value(start.date_part()));
  // The upper bound is the day after the end, to be compared with <. With an end of 31 March the
  // bound is 1 April 00:00, so a document of 31 March 18:30 still counts.
  const std::string b =
      c.param(db::Value(vb::DateTime::from_day_number(end.date_part().day_number() + 1)));
  return {a + "::timestamp", b + "::timestamp"};
}

}  // namespace

// The rows come from the direct sales, so a key without any in the period has no entry, even if it
// has purchases. Match results by key, not by position in the list passed in.
std::vector<MakerFigures> maker_figures(const std::vector<std::string>& keys,
                                        const MakerPeriod& period) {
  std::vector<MakerFigures> out;
  if (keys.empty()) return out;
  Condition c;
  const std::string makers = c.any_of(keys);
  const auto [from, to] = days(c, period.start, period.end);
  std::string sold;
  // Both branches must name their columns prod and v, because the later steps read sold without
  // knowing whether it came from invoices or orders.
  if (period.billing) {
    sold =
        "SELECT fiot_prod_fkey AS prod, SUM(fiot_qty * fiot_unit_pric) AS v"
        " FROM Fiscal_Document_Out_Item INNER JOIN Fiscal_Document_Out ON fiot_fiou_fkey ="
        " fiou_pkey INNER JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey WHERE fiou_date >= " +
        from + " AND fiou_date < " + to + " AND moty_venda = 1";
    // An empty seller leaves sales unfiltered. Purchases are not narrowed by seller in either
    // case.
    if (!period.seller.empty())
      sold += " AND fiou_sell_fkey = " + c.param(db::Value(period.seller));
  } else {
    sold =
        "SELECT seli_prod_fkey AS prod, SUM(seli_qty * seli_unit_pric) AS v FROM Sell_Order_Iten"
        " INNER JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey INNER JOIN Moviment_Type ON"
        " vivi_moty_fkey = moty_pkey WHERE vivi_regi_date >= " +
        from + " AND vivi_regi_date < " + to + " AND moty_venda = 1";
    if (!period.seller.empty())
      sold += " AND vivi_sell_fkey = " + c.param(db::Value(period.seller));
  }
  sold += " GROUP BY 1";
  // Purchases: inbound purchase items, and the company's own issued purchase documents.
  const std::string bought =
      "SELECT prod_fact_fkey AS k, SUM(fiit_qty * fiit_unit_pric) AS v FROM"
      " Fiscal_Document_In_Item INNER JOIN Product ON fiit_prod_fkey = prod_pkey INNER JOIN"
      " Fiscal_Document_In ON fiit_fiin_fkey = fiin_pkey INNER JOIN Moviment_Type ON"
      " fiin_moty_fkey = moty_pkey WHERE fiin_date >= " +
      from + " AND fiin_date < " + to +
      " AND moty_compra = 1 GROUP BY 1 UNION ALL SELECT prod_fact_fkey, SUM(fiot_qty *"
      " fiot_unit_pric) FROM Fiscal_Document_Out_Item INNER JOIN Product ON fiot_prod_fkey ="
      " prod_pkey INNER JOIN Fiscal_Document_Out ON fiot_fiou_fkey = fiou_pkey INNER JOIN"
      " Moviment_Type ON fiou_moty_fkey = moty_pkey WHERE fiou_date >= " +
      from + " AND fiou_date < " + to + " AND moty_compra = 1 GROUP BY 1";
  // Indirect sales share out what a sheet's products sold by each manufacturer's part of the
  // component cost. If components cost 60 from A and 40 from B and the products sold 1000, A gets
  // 600 and B 400. The part step therefore picks sheets holding a chosen manufacturer but keeps
  // all their components, or the whole cost would be too small. Sheets costing zero are left out,
  // which avoids dividing by zero. UNION ALL matters in the purchases: two equal sums of 500 must
  // add up to 1000, not merge into one.
  const std::string sql =
      "WITH sold AS (" + sold +
      "), direct AS (SELECT prod_fact_fkey AS k, SUM(v) AS v FROM sold INNER JOIN Product ON"
      " prod = prod_pkey WHERE prod_fact_fkey = " +
      makers +
      " GROUP BY 1),"
      // Each sheet's cost per manufacturer of its components, and its whole cost.
      " part AS (SELECT prmi_prmo_fkey AS sheet, prod_fact_fkey AS k, SUM(COALESCE(prmi_qty, 0)"
      " * COALESCE(prod_buy__pric, 0)) AS cost FROM Product_Mount_Iten INNER JOIN Product ON"
      " prmi_prod_fkey = prod_pkey WHERE prmi_prmo_fkey IN (SELECT prmi_prmo_fkey FROM"
      " Product_Mount_Iten INNER JOIN Product ON prmi_prod_fkey = prod_pkey WHERE prod_fact_fkey"
      " = " +
      makers +
      ") GROUP BY 1, 2), whole AS (SELECT sheet, SUM(cost) AS cost FROM part GROUP BY 1),"
      // What every product built on a sheet sold, once per sheet.
      " sheet_sold AS (SELECT prod_prmo_fkey AS sheet, SUM(v) AS v FROM sold INNER JOIN Product"
      " ON prod = prod_pkey WHERE prod_prmo_fkey IS NOT NULL GROUP BY 1),"
      " indirect AS (SELECT part.k, SUM(sheet_sold.v * part.cost / whole.cost) AS v FROM part"
      " INNER JOIN whole USING (sheet) INNER JOIN sheet_sold USING (sheet) WHERE whole.cost > 0"
      " GROUP BY 1), bought AS (SELECT k, SUM(v) AS v FROM (" +
      bought +
      ") AS b GROUP BY 1)"
      " SELECT fact_code || ' - ' || TRIM(fact_desc) AS caption, direct.k AS key, direct.v AS"
      " direct, COALESCE(indirect.v, 0) AS indirect, COALESCE(bought.v, 0) AS purchases FROM"
      " direct INNER JOIN Factory ON fact_pkey = direct.k LEFT JOIN indirect ON indirect.k ="
      " direct.k LEFT JOIN bought ON bought.k = direct.k ORDER BY TRIM(fact_desc), fact_pkey";
  for (db::Recordset rs = Marn_Generic::ExecuteSQL(sql, c.params); !rs.EOF_(); rs.MoveNext())
    out.push_back({text(rs, "key"), text(rs, "caption"), rs.Fields("direct").Value().to_double(),
                   rs.Fields("indirect").Value().to_double(),
                   rs.Fields("purchases").Value().to_double()});
  return out;
}

std::vector<ImportOrders> import_orders(const std::vector<std::string>& keys, vb::DateTime start,
                                        vb::DateTime end) {
  std::vector<ImportOrders> out;
  if (keys.empty()) return out;
  Condition c;
  const std::string makers = c.any_of(keys);
  const auto [from, to] = days(c, start, end);
  // Grouping by currency and manufacturer keeps amounts in different currencies apart: a
  // manufacturer ordered from in two currencies gets two entries. MAX on the description and
  // symbol only satisfies the grouping, as both are the same throughout a currency.
  for (db::Recordset rs = Marn_Generic::ExecuteSQL(
           "SELECT buyo_impo_mone_fkey, MAX(mone_desc) AS mone_desc, prod_fact_fkey,"
           " SUM(buoi_qty * buoi_unit_pric) AS total, MAX(mone_symb) AS mone_symb"
           " FROM Buy_Order_Iten INNER JOIN Buy_Order ON buoi_buyo_fkey = buyo_pkey"
           " INNER JOIN Product ON buoi_prod_fkey = prod_pkey"
           " INNER JOIN Monetary ON buyo_impo_mone_fkey = mone_pkey WHERE buyo_regi_date >= " +
               from + " AND buyo_regi_date < " + to + " AND buyo_impo = 1 AND prod_fact_fkey = " +
               makers + " GROUP BY buyo_impo_mone_fkey, prod_fact_fkey ORDER BY 1, 3",
           c.params);
       !rs.EOF_(); rs.MoveNext())
    out.push_back({text(rs, "buyo_impo_mone_fkey"), text(rs, "mone_desc"), text(rs, "mone_symb"),
                   text(rs, "prod_fact_fkey"), rs.Fields("total").Value().to_double()});
  return out;
}

}  // namespace analytics::start_panel
