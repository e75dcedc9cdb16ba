// The statements of the sellers' monthly and custom goals and of the customer goals.
#include <stdexcept>

#include "sales/goal_analyses/goal_analysis_sql.h"
#include "sales/goal_analyses/goal_analysis_store.h"

namespace sales::goals {

std::string caption_alias(const std::string& caption) {
  if (caption.empty()) throw std::invalid_argument("empty column caption");
  std::string out = "\"";
  for (char c : caption) {
    if (c == '\0') throw std::invalid_argument("column caption with NUL");
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

namespace {

constexpr const char* kMonths[12] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                                     "Maio",     "Junho",     "Julho",    "Agosto",
                                     "Setembro", "Outubro",   "Novembro", "Dezembro"};

// CASE over the month number `month` giving each month's name or the seller's goal of it.
std::string month_case(const std::string& month, bool goal) {
  std::string out = "CASE " + month;
  for (int m = 1; m <= 12; ++m)
    out += " WHEN " + std::to_string(m) + " THEN " +
           (goal ? "sell_meta_mes_" + std::to_string(m) : std::string("'") + kMonths[m - 1] + "'");
  return out + " END";
}

// The items of each monthly analysis and what it sums of them.
struct MonthlySource {
  const char* items;
  const char* date;
  const char* seller;
  const char* movement;
  std::vector<std::string> amounts;  // "expression AS caption" of the summed amounts
  std::vector<std::string> zeros;    // the computed columns, 0 in the statement
};

const MonthlySource& monthly_source(bool billing) {
  static const MonthlySource kSales{
      "Sell_Order_Iten INNER JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey INNER JOIN Seller ON"
      " vivi_sell_fkey = sell_pkey INNER JOIN Moviment_Type ON vivi_moty_fkey = moty_pkey",
      "vivi_regi_date",
      "vivi_sell_fkey",
      "moty_venda = 1",
      {"SUM((seli_qty_total - seli_qty_cancelado) * seli_unit_pric) AS \"Vendido\""},
      {"\"% Meta\"", "\"Falta\"", "\"% Falta\""}};
  static const MonthlySource kBilling{
      "Fiscal_Document_Out_Item INNER JOIN Fiscal_Document_Out ON fiot_fiou_fkey = fiou_pkey"
      " INNER JOIN Seller ON fiou_sell_fkey = sell_pkey INNER JOIN Moviment_Type ON"
      " fiou_moty_fkey = moty_pkey",
      "fiou_date",
      "fiou_sell_fkey",
      "(moty_venda = 1 OR moty_devo = 1)",
      {"SUM(CASE WHEN moty_venda = 1 THEN fiot_qty * fiot_unit_pric ELSE 0 END) AS \"Faturado\"",
       "SUM(CASE WHEN moty_devo = 1 THEN fiot_qty * fiot_unit_pric ELSE 0 END) AS"
       " \"Devolvido\""},
      {"\"Total\"", "\"% Meta\"", "\"Falta\"", "\"% Falta\""}};
  return billing ? kBilling : kSales;
}

}  // namespace

flow::Statement monthly_goals(bool billing, const std::string& seller, int year) {
  const MonthlySource& m = monthly_source(billing);
  const std::string month = std::string("EXTRACT(MONTH FROM ") + m.date + ")::int";
  std::string moved = "SELECT " + std::string(m.seller) + " AS k, " + month +
                      " AS m, MAX(btrim(sell_alia)) AS alia, MAX(" + month_case(month, true) +
                      ") AS goal";
  std::string zero_row = "SELECT sell_pkey, g.m, btrim(sell_alia), " + month_case("g.m", true);
  std::string amounts, outer;
  for (const std::string& a : m.amounts) {
    const std::string caption = a.substr(a.rfind(" AS ") + 4);
    moved += ", " + a;
    zero_row += ", 0";
    outer += ", COALESCE(" + caption + ", 0) AS " + caption;
  }
  for (const std::string& z : m.zeros) outer += ", 0::numeric AS " + z;
  const std::string sql =
      "WITH moved AS (" + moved + " FROM " + m.items + " WHERE " + m.movement + " AND " + m.date +
      " >= make_timestamp($1::int, 1, 1, 0, 0, 0) AND " + m.date +
      " < make_timestamp($1::int + 1, 1, 1, 0, 0, 0) AND ($2::text = '' OR " + m.seller +
      " = $2) GROUP BY " + m.seller + ", " + month +
      "), months AS (SELECT * FROM moved UNION ALL " + zero_row +
      " FROM Seller CROSS JOIN generate_series(1, 12) AS g(m) WHERE sell_inativo = 0 AND ($2::text"
      " = '' OR sell_pkey = $2) AND NOT EXISTS (SELECT 1 FROM moved WHERE moved.k = sell_pkey AND"
      " moved.m = g.m)) SELECT alia AS \"Vendedor\", " +
      month_case("m", false) + " AS \"Mês\", COALESCE(goal, 0) AS \"Meta Mensal\"" + outer +
      ", k AS \"" + m.seller + "\", m AS \"M\" FROM months ORDER BY alia, m, k";
  return {sql, {db::Value(year), db::Value(seller)}};
}

flow::Statement custom_goals(const Selection& s, const std::array<std::string, 3>& names) {
  std::string goals, percents, remainders;
  for (int k = 0; k < 3; ++k) {
    const std::string n = std::to_string(k + 1);
    goals += ", COALESCE(MAX(sell_meta_" + n + "), 0) AS " + caption_alias(names[k]);
    percents += ", 0::float8 AS " + caption_alias("% " + names[k]);
    remainders += ", 0::numeric AS " + caption_alias("Falta " + names[k]);
  }
  const std::string sql =
      "SELECT MAX(sell_alia) AS \"Vendedor\"" + goals +
      ", SUM((seli_qty_total - seli_qty_cancelado) * seli_unit_pric) AS \"Vendido\"" + percents +
      remainders +
      ", MAX(sell_pkey) AS \"sell_pkey\" FROM Sell_Order_Iten INNER JOIN Sell_Order ON"
      " seli_vivi_fkey = vivi_pkey INNER JOIN Seller ON vivi_sell_fkey = sell_pkey INNER JOIN"
      " Moviment_Type ON vivi_moty_fkey = moty_pkey WHERE moty_venda = 1 AND ($1::text = '' OR"
      " sell_pkey = $1) AND ($2::int = 0 OR sell_meta_1 <> 0 OR sell_meta_2 <> 0 OR"
      " sell_meta_3 <> 0) AND vivi_regi_date BETWEEN $3::timestamp AND $4::timestamp GROUP BY"
      " vivi_sell_fkey ORDER BY MAX(sell_alia), vivi_sell_fkey";
  return {sql,
          {db::Value(s.seller), db::Value(s.only_with_goal ? 1 : 0), db::Value(day_start(s.first)),
           db::Value(day_end(s.last))}};
}

}  // namespace sales::goals
