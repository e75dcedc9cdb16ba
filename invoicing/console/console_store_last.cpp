// The last-invoicing analysis: the N latest sales items of each customer and product, written
// as work rows under the run's own key in one statement, and listed back by that key.
#include <cmath>
#include <cstdlib>

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "invoicing/console/console_store.h"

namespace invoicing::console {

namespace {

db::Connection& conn() { return Session().Connection(); }

// The run this session wrote last, dropped when it writes the next.
struct LastRun {
  std::string key;
};

// The sales items the filter selects, with every table its conditions may name.
constexpr const char* kSalesItems =
    " FROM Fiscal_Document_Out_Item"
    " INNER JOIN Fiscal_Document_Out AS Fiou ON fiot_fiou_fkey = Fiou.fiou_pkey"
    " INNER JOIN Customer ON Fiou.fiou_cust_fkey = cust_pkey"
    " INNER JOIN Moviment_Type ON Fiou.fiou_moty_fkey = moty_pkey"
    " LEFT JOIN Fiscal_Document_Out_Ex ON fiex_fiou_fkey = Fiou.fiou_pkey"
    " WHERE moty_venda = 1";

std::string and_filter(const Conditions& filter) {
  return filter.empty() ? std::string() : " AND " + filter.text();
}

}  // namespace

std::optional<int> last_invoicing_count(const std::string& typed) {
  const std::string number = Marn_Generic::SqlNumber(db::Value(typed), 2);
  const char* text = number.c_str();
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text) return std::nullopt;
  const double n = std::nearbyint(value);  // the default rounding halves to the even neighbour
  if (n < 1 || n > 32767) return std::nullopt;
  return static_cast<int>(n);
}

long sales_pairs(const Conditions& filter) {
  const std::string sql =
      std::string("SELECT COUNT(*) FROM (SELECT DISTINCT Fiou.fiou_cust_fkey, fiot_prod_fkey") +
      kSalesItems + and_filter(filter) + ") pairs";
  db::Recordset rs = conn().open(numbered_statement(sql), filter.params);
  return static_cast<long>(rs.Fields(0).Value().to_double());
}

std::string write_last_invoicings(const Conditions& filter, const Conditions& without_period,
                                  int n) {
  LastRun& last = Session().State<LastRun>();
  Marn_Generic::TransactionScope tx("frmManutNF.Consultar_Ultimos_Faturamentos()");
  conn().execute(
      "DELETE FROM Report_Ultimo_Faturamento WHERE rpuf_run = $1 OR rpuf_regi_date <"
      " GETDATE() - interval '1 day'",
      {db::Value(last.key)});
  db::Recordset id = conn().open("SELECT NEWID()");
  const std::string run = id.Fields(0).Value().text_or_empty();
  // Ties of one day keep the item key's order, so a rerun lists the same items.
  const std::string sql =
      std::string(
          "INSERT INTO Report_Ultimo_Faturamento (rpuf_pkey, rpuf_run, rpuf_cust_fkey,"
          " rpuf_sell_fkey, rpuf_fiot_fkey, rpuf_dias, rpuf_comp_name, rpuf_regi_date)"
          " SELECT NEWID(), ?, r_cust, r_seller, r_item, CASE WHEN r_rank = 1 THEN"
          " COALESCE(r_date::date - before.day::date, 0) ELSE r_newer::date - r_date::date END,"
          " ?, GETDATE() FROM (SELECT Fiou.fiou_cust_fkey AS r_cust, cust_sell_fkey AS r_seller,"
          " fiot_prod_fkey AS r_prod, fiot_pkey AS r_item, Fiou.fiou_date AS r_date,"
          " ROW_NUMBER() OVER pair AS r_rank, LAG(Fiou.fiou_date) OVER pair AS r_newer") +
      kSalesItems + and_filter(filter) +
      " WINDOW pair AS (PARTITION BY Fiou.fiou_cust_fkey, fiot_prod_fkey ORDER BY Fiou.fiou_date"
      " DESC, fiot_pkey)) ranked"
      // The pair's sale on the nearest earlier day, whatever the period.
      " LEFT JOIN LATERAL (SELECT MAX(Fiou.fiou_date) AS day" +
      kSalesItems +
      " AND fiot_prod_fkey = ranked.r_prod AND Fiou.fiou_cust_fkey = ranked.r_cust AND"
      " Fiou.fiou_date < ranked.r_date::date" +
      and_filter(without_period) + ") before ON ranked.r_rank = 1 WHERE r_rank <= ?";
  std::vector<db::Value> params{db::Value(run), db::Value(Session().Computer)};
  params.insert(params.end(), filter.params.begin(), filter.params.end());
  params.insert(params.end(), without_period.params.begin(), without_period.params.end());
  params.emplace_back(n);
  conn().execute(numbered_statement(sql), params);
  tx.commit();
  last.key = run;
  return run;
}

db::Recordset open_last_invoicings(const std::string& run) {
  return conn().open(
      "SELECT btrim(COALESCE(sell_alia::text, '<SEM VENDEDOR ATRELADO AO CLIENTE>')) AS"
      " \"Vendedor\", btrim(cust_alia) AS \"Cliente\", btrim(fiot_prod_bar__code) AS \"Código\","
      " btrim(fiot_prod_desc) AS \"Descrição\", fiot_prod_unit AS \"UN\", fiot_qty AS \"Qtde\","
      " fiou_docu_numb AS \"Nota\", fiou_date AS \"Emissão\", fiot_unit_pric AS \"Unitário\","
      " rpuf_dias AS \"Dias Últ. Compra\","
      " btrim(COALESCE((SELECT cusp_refe FROM Customer_Product WHERE cusp_prod_fkey ="
      " fiot_prod_fkey AND cusp_cust_fkey = fiou_cust_fkey ORDER BY cusp_refe LIMIT 1), '')) AS"
      " \"Ref do Cliente\","
      " btrim(COALESCE((SELECT cusp_prod_desc FROM Customer_Product WHERE cusp_prod_fkey ="
      " fiot_prod_fkey AND cusp_cust_fkey = fiou_cust_fkey ORDER BY cusp_refe LIMIT 1), '')) AS"
      " \"Desc do Cliente\","
      " COALESCE(fiot_cust_invo, fiou_pedido_cliente, '') AS \"Pedido Cliente\","
      " fiot_prod_buy__pric AS \"Custo Reposição Retroativo\","
      " prod_buy__pric AS \"Custo Reposição Atual\""
      " FROM Report_Ultimo_Faturamento"
      " INNER JOIN Customer ON rpuf_cust_fkey = cust_pkey"
      " LEFT JOIN Seller ON cust_sell_fkey = sell_pkey"
      " INNER JOIN Fiscal_Document_Out_Item ON rpuf_fiot_fkey = fiot_pkey"
      " INNER JOIN Fiscal_Document_Out ON fiot_fiou_fkey = fiou_pkey"
      " INNER JOIN Product ON fiot_prod_fkey = prod_pkey"
      " WHERE rpuf_run = $1"
      " ORDER BY sell_alia ASC NULLS FIRST, cust_alia ASC, fiot_prod_desc, fiou_date DESC,"
      " fiot_pkey",
      {db::Value(run)});
}

}  // namespace invoicing::console
