// The customer goal analysis' statement: the customers of the chosen seller with what was sold
// to them, the sales of that seller to other sellers' customers, and every other customer of
// the seller without sales, gathered in one statement with their visits, last budget and
// proportional sale.
#include "sales/goal_analyses/goal_analysis_sql.h"
#include "sales/goal_analyses/goal_analysis_store.h"

namespace sales::goals {

namespace {

// $1 the seller (empty: all), $2 and $3 the period's bounds, $4 the line of business (empty:
// all), $5 1 for customers with a goal only.
constexpr const char* kOfSeller =
    "($1::text = '' OR cust_sell_fkey = $1 OR COALESCE(cust_sell2_fkey, '') = $1)";
constexpr const char* kOfLine = "($4::text = '' OR cust_ramo_fkey = $4)";
constexpr const char* kActive = "COALESCE(cust_status, '') <> '10'";

std::string with_goal() {
  std::string out = "($5::int = 0";
  for (int n = 1; n <= 10; ++n) out += " OR cust_meta_" + std::to_string(n) + "_sell_1 <> 0";
  return out + ")";
}

// What the seller S = $1 is owed of `first` and `second` (a goal's two columns or two
// commission percentages) when the customer's or order's sellers are `seller1`, `seller2`.
std::string share(const std::string& first, const std::string& second, const std::string& seller1,
                  const std::string& seller2) {
  const std::string a = "COALESCE(" + first + ", 0)", b = "COALESCE(" + second + ", 0)";
  return "CASE WHEN $1::text = '' THEN " + a + " + " + b + " WHEN " + seller1 + " = $1 AND " +
         seller2 + " = $1 THEN " + a + " + " + b + " WHEN " + seller1 + " = $1 THEN " + a +
         " WHEN " + seller2 + " = $1 THEN " + b + " ELSE 0 END";
}

std::string goal(int n) {
  const std::string g = "cust_meta_" + std::to_string(n) + "_sell_";
  return share(g + "1", g + "2", "cust_sell_fkey", "COALESCE(cust_sell2_fkey, '')");
}

// The amount of the items of a group: sold, or the commission of the sellers given.
std::string sold(bool commission, const std::string& seller1, const std::string& seller2) {
  const std::string net = "(seli_qty_total - seli_qty_cancelado) * seli_unit_pric";
  if (!commission) return "SUM(" + net + ")";
  return "SUM(CASE WHEN seli_fator_liquidez > 0 THEN " + net + " / seli_fator_liquidez ELSE " +
         net + " END * (" + share("seli_sell1_comi", "seli_sell2_comi", seller1, seller2) +
         ") / 100.0)";
}

constexpr const char* kWorkColumns =
    "code, rname, city, uf, g1, g2, g3, g4, g5, g6, g7, g8, g9, g10, sold, cust, cnpj, alia, abc,"
    " last_order, s1, s2, k1, k2, ramo";

// The customers with sales of the period: those of the seller (`own`) or, with a seller, the
// seller's orders to other sellers' customers, marked "***".
std::string with_sales(bool own, bool commission) {
  const std::string mark = own ? "" : "'***' || ";
  const char* v1 = own ? "cust_sell_fkey" : "vivi_sell_fkey";
  const char* v2 = own ? "cust_sell2_fkey" : "vivi_sell2_fkey";
  std::string sql = "SELECT MAX(cust_code)::text, " + mark +
                    "MAX(cust_desc)::text,"
                    " MAX(cust_city)::text, MAX(cust_stat)::text";
  for (int n = 1; n <= 10; ++n) sql += own ? ", MAX(" + goal(n) + ")" : std::string(", 0");
  sql += ", " +
         (own ? sold(commission, "cust_sell_fkey", "COALESCE(cust_sell2_fkey, '')")
              : sold(commission, "vivi_sell_fkey", "vivi_sell2_fkey")) +
         ", vivi_cust_fkey, MAX(cust_docu_01)::text, " + mark +
         "MAX(btrim(cust_alia))::text, MAX(COALESCE(cust__abc, ''))::text,"
         " COALESCE(MAX(vivi_regi_date), '1900-01-01'::timestamp),"
         " MAX(COALESCE(Vendedor_1.sell_alia, ''))::text, MAX(Vendedor_2.sell_alia)::text,"
         " MAX(COALESCE(" +
         v1 + ", ''))::text, MAX(COALESCE(" + v2 +
         ", ''))::text, MAX(COALESCE(ramo_desc, ''))::text FROM Sell_Order_Iten INNER JOIN"
         " Sell_Order ON seli_vivi_fkey = vivi_pkey INNER JOIN Customer ON vivi_cust_fkey ="
         " cust_pkey LEFT JOIN Seller AS Vendedor_1 ON " +
         v1 + " = Vendedor_1.sell_pkey LEFT JOIN Seller AS Vendedor_2 ON " + v2 +
         " = Vendedor_2.sell_pkey LEFT JOIN Ramos ON cust_ramo_fkey = ramo_pkey INNER JOIN"
         " Moviment_Type ON vivi_moty_fkey = moty_pkey WHERE moty_venda = 1 AND " +
         kActive + " AND " + kOfLine +
         " AND vivi_regi_date BETWEEN $2::timestamp AND $3::timestamp AND ";
  sql += own ? std::string(kOfSeller) + " AND " + with_goal()
             : "$1::text <> '' AND (vivi_sell_fkey = $1 OR COALESCE(vivi_sell2_fkey, '') = $1)"
               " AND cust_sell_fkey <> $1 AND COALESCE(cust_sell2_fkey, '') <> $1";
  return sql + " GROUP BY vivi_cust_fkey";
}

// The seller's other customers, without sales in the period.
std::string without_sales() {
  std::string sql = "SELECT cust_code::text, cust_desc::text, cust_city::text, cust_stat::text";
  for (int n = 1; n <= 10; ++n) sql += ", " + goal(n);
  return sql +
         ", 0, cust_pkey, cust_docu_01::text, btrim(cust_alia)::text, cust__abc::text,"
         " COALESCE((SELECT MAX(vivi_regi_date) FROM Sell_Order WHERE vivi_cust_fkey ="
         " cust_pkey), '1900-01-01'::timestamp), COALESCE(Vendedor_1.sell_alia, '')::text,"
         " Vendedor_2.sell_alia::text, cust_sell_fkey::text, cust_sell2_fkey::text,"
         " COALESCE(ramo_desc, '')::text FROM Customer LEFT JOIN Seller AS Vendedor_1 ON"
         " cust_sell_fkey = Vendedor_1.sell_pkey LEFT JOIN Seller AS Vendedor_2 ON"
         " cust_sell2_fkey = Vendedor_2.sell_pkey LEFT JOIN Ramos ON cust_ramo_fkey = ramo_pkey"
         " WHERE cust_pkey NOT IN (SELECT cust FROM sold_to) AND " +
         kActive + " AND " + kOfSeller + " AND " + kOfLine + " AND " + with_goal();
}

}  // namespace

flow::Statement customer_goals(const CustomerGoals& c, const std::array<std::string, 10>& names) {
  std::string goals, percents, remainders;
  for (int n = 0; n < 10; ++n) {
    goals += ", g" + std::to_string(n + 1) + " AS " + caption_alias(names[n]);
    percents += ", 0::float8 AS " + caption_alias("% " + names[n]);
    remainders += ", 0::numeric AS " + caption_alias("Falta " + names[n]);
  }
  const std::string proportional =
      c.proportional
          ? "COALESCE((SELECT SUM(ruvorp_total_liquido * ruvorp_participacao / 100.0) FROM"
            " RUVO_Report_Sell_Order_Comission_Seller INNER JOIN Sell_Order ON ruvorp_vivi_fkey ="
            " vivi_pkey INNER JOIN Moviment_Type ON vivi_moty_fkey = moty_pkey WHERE"
            " vivi_cust_fkey = cust AND moty_venda = 1 AND vivi_regi_date BETWEEN $2::timestamp"
            " AND $3::timestamp AND ($1::text = '' OR ruvorp_sell_fkey = $1)), 0)"
          : "sold";
  const std::string sql =
      "WITH sold_to (" + std::string(kWorkColumns) + ") AS (" + with_sales(true, c.commission) +
      " UNION ALL " + with_sales(false, c.commission) + "), listed AS (SELECT * FROM sold_to" +
      " UNION ALL " + without_sales() +
      "), visits AS (SELECT sein_cust_fkey AS vk, COUNT(0) AS meetings, COUNT(DISTINCT"
      " CAST(sein_date AS date)) AS visits FROM Seller_Inspection WHERE sein_efetivada = 1 AND"
      " sein_date BETWEEN $2::timestamp AND $3::timestamp AND ($1::text = '' OR sein_sell_fkey ="
      " $1) AND sein_cust_fkey IN (SELECT cust FROM listed) GROUP BY sein_cust_fkey) SELECT code"
      " AS \"Código\", rname::citext AS \"Razão Social\", city AS \"Cidade\", uf AS \"UF\"" +
      goals + ", COALESCE(sold, 0) AS \"Vendido\"" + percents + remainders +
      ", cust AS \"vivi_cust_fkey\", COALESCE(meetings, 0) AS \"Total Reuniões\","
      " COALESCE(visits, 0) AS \"Total Visitas\", cnpj AS \"CNPJ\", alia::citext AS"
      " \"Fantasia\", abc AS \"Classificação\", last_order AS \"Ultimo Pedido\","
      " COALESCE((SELECT MAX(sebu_regi_date) FROM Sell_Order_Budget WHERE sebu_cust_fkey ="
      " cust), '1900-01-01'::timestamp) AS \"Ultima Cotação\", s1 AS \"Vendedor 1\", s2 AS"
      " \"Vendedor 2\", k1 AS \"cust_sell_fkey\", k2 AS \"cust_sell2_fkey\", ramo AS \"Ramo"
      " Atividade\", COALESCE(" +
      proportional +
      ", 0) AS \"Venda Proporcional\" FROM listed LEFT JOIN visits ON vk = cust ORDER BY"
      " rname::citext, cust";
  const Selection& s = c.selection;
  return {sql,
          {db::Value(s.seller), db::Value(day_start(s.first)), db::Value(day_end(s.last)),
           db::Value(c.line), db::Value(s.only_with_goal ? 1 : 0)}};
}

}  // namespace sales::goals
