/*
 * Builds SQL text and its bound values side by side, then runs the statements that fill the report
 * tables. Params hands out the placeholders and in_period turns whole days into a half-open range,
 * so the functions share one way of binding and of reading dates. Three of them delete the old
 * rows and insert the new ones with INSERT ... SELECT, leaving the calculation to the database.
 * The cost function instead reads the items, asks the product class for a cost one by one and
 * writes the results at the end. The writes take effect at tx.commit().
 */
#include "analytics/invoicing/invoicing_work_tables.h"

#include "core/data/marn_generic_transaction.h"
#include "platform/db/connection.h"
#include "products/pricing/Cls_Product.h"

namespace analytics::invoicing_reports {

namespace {

// Parameters in the order their placeholders are written.
class Params {
 public:
  // Stores the value and returns its placeholder: the first call gives "$1", the next "$2". The
  // text must go into a statement run with this same object's values. One placeholder may be
  // written several times in a statement without binding its value again.
  std::string add(db::Value v) {
    values_.push_back(std::move(v));
    return "$" + std::to_string(values_.size());
  }
  const std::vector<db::Value>& values() const { return values_; }

 private:
  std::vector<db::Value> values_;
};

// Works on the day number, so the result is the start of the next day and month or year ends need
// no special case.
vb::DateTime day_after(const vb::DateTime& day) {
  return vb::DateTime::from_day_number(day.day_number() + 1);
}

// "column >= first AND column < the day after last", so the last day counts whole.
std::string in_period(const std::string& column, const Period& p, Params& params) {
  // C++ does not fix which of the two add calls runs first. That does no harm, because each call
  // returns the number of the value it has just stored.
  return column + " >= " + params.add(p.first.date_part()) + " AND " + column + " < " +
         params.add(day_after(p.last.date_part()));
}

vb::DateTime first_of_month(const vb::DateTime& day) {
  return vb::DateTime::from_parts(day.year(), day.month(), 1);
}

}  // namespace

// A sale can give two rows: with one receivable due on the issue day and another 30 days later it
// is written as both "AV" and "FAT". With two due on the issue day and none later it gives no row.
// The count called every includes receivables created by a renegotiation, so a sale that has only
// those is not taken for one without receivables and gives no row either.
long Gerar_Rel_Vendas_Vista_Prazo(db::Connection& conn, const std::optional<Period>& period,
                                  const std::string& workstation) {
  Params params;
  const std::string ws = params.add(workstation);
  // Without a period this stays empty and documents of every date are taken. The text starts with
  // AND because it is appended to the finished WHERE clause.
  const std::string when = period ? " AND " + in_period("d.fiou_date", *period, params) : "";
  // One pass over the documents: each one's receivables counted by their due day against the
  // issue day (those a renegotiation created left out of both), then the rows it gives: "FAT"
  // for a sale with one due later, "AV" for a sale with exactly one due on the day or with no
  // receivable at all, "DEVOLUCAO" for a return not cancelled.
  const std::string sql =
      "INSERT INTO Rel_Vendas_Vista_Prazo (rvvp_pkey, fiou_pkey, fiou_moty_fkey, fiou_date,"
      " fiou_valu, Tipo_Mov, Tipo, fiou_seri, fiou_cust_fkey, fiou_clas_fkey, fiou_sell_fkey,"
      " comp_name, fiou_tran_valu, fiou_disc_valu) SELECT NEWID(), d.fiou_pkey, d.fiou_moty_fkey,"
      " d.fiou_date, d.fiou_valu, k.mov, k.tipo, d.fiou_seri, d.fiou_cust_fkey, d.fiou_clas_fkey,"
      " d.fiou_sell_fkey, " +
      ws +
      ", d.fiou_tran_valu, d.fiou_disc_valu"
      " FROM Fiscal_Document_Out d INNER JOIN Moviment_Type m ON m.moty_pkey = d.fiou_moty_fkey"
      " CROSS JOIN LATERAL (SELECT COUNT(*) FILTER (WHERE r.own AND r.due <> d.fiou_date::date)"
      " AS later, COUNT(*) FILTER (WHERE r.own AND r.due = d.fiou_date::date) AS same,"
      " COUNT(*) AS every FROM (SELECT t.tore_due__date::date AS due, NOT EXISTS (SELECT 1 FROM"
      " Account_ToReceive_Renegotiation n WHERE n.rere_new__tore_fkey = t.tore_pkey) AS own"
      " FROM Account_ToReceive t WHERE t.tore_fiou_fkey = d.fiou_pkey) r) c"
      " CROSS JOIN LATERAL (VALUES ('VENDA', 'FAT', c.later > 0), ('VENDA', 'AV', c.same = 1 OR"
      " c.every = 0), ('DEVOLUCAO', '', true)) k(mov, tipo, keep)"
      " WHERE k.keep AND CASE WHEN k.mov = 'VENDA' THEN m.moty_venda = 1 AND"
      " COALESCE(d.fiou_stat, '') = '4' ELSE m.moty_devo = 1 AND COALESCE(d.fiou_stat, '') <>"
      " '6' END" +
      when;
  Marn_Generic::TransactionScope tx(conn, "frm_Faturamento_Report.Gerar_Rel_Vendas_Vista_Prazo()");
  // This statement names one value, so it binds the workstation alone and not the list built for
  // the INSERT. It runs first, since afterwards it would also delete the new rows.
  conn.execute("DELETE FROM Rel_Vendas_Vista_Prazo WHERE comp_name = $1", {db::Value(workstation)});
  const long rows = conn.execute(sql, params.values());
  tx.commit();
  return rows;
}

// Takes the customers with sales in the bought period, attaches their latest sale and drops those
// with a sale in the other period. The latest sale is looked for over all dates, so it may be
// newer than the bought period.
long Gerar_Report_Cliente_Sem_Compra(db::Connection& conn, const std::string& session_id,
                                     const Period& bought, const Period& not_bought) {
  Params params;
  // The session is added first, which makes it $1 and values()[0]; the DELETE below relies on that
  // position. std::stoll throws when the text does not start with a number or the number is too
  // large, and this happens before the transaction opens, so no row is touched.
  const std::string session = params.add(std::stoll(session_id));
  const std::string in_bought = in_period("d.fiou_date", bought, params);
  // Uses the alias b because this condition goes into the NOT EXISTS subquery, where b is the
  // document that would rule the customer out.
  const std::string in_not_bought = in_period("b.fiou_date", not_bought, params);
  // The sales of a customer: documents of a sale type that were not cancelled.
  const std::string sales =
      " FROM Fiscal_Document_Out d INNER JOIN Moviment_Type m ON m.moty_pkey = d.fiou_moty_fkey"
      " WHERE m.moty_venda = 1 AND COALESCE(d.fiou_stat, '') <> '6'";
  Marn_Generic::TransactionScope tx(conn,
                                    "frm_Faturamento_Report.Gerar_Report_Cliente_Sem_Compra()");
  conn.execute(
      "DELETE FROM Report_Cliente_Sem_Compra WHERE rpcsc_sessa_id IN (SELECT sessa_id FROM"
      " VOQ_Sessao WHERE sessa_logon_inicio <= GETDATE() - interval '1 day')");
  conn.execute("DELETE FROM Report_Cliente_Sem_Compra WHERE rpcsc_sessa_id = $1",
               {params.values()[0]});
  // The text in sales is used twice, for the sum and for the latest sale. Since both apply the
  // same conditions, a customer with a sum has at least one row for the lateral join, which
  // therefore loses nobody. On equal dates the higher document key wins. Documents without a
  // customer are left out before grouping.
  const long rows = conn.execute(
      "INSERT INTO Report_Cliente_Sem_Compra (rpcsc_sessa_id, rpcsc_cust_fkey,"
      " rpcsc_vendido_periodo, rpcsc_ultima_venda_valor, rpcsc_ultima_venda_data)"
      " SELECT " +
          session +
          ", a.cust, a.sold, l.fiou_valu, l.fiou_date FROM (SELECT"
          " d.fiou_cust_fkey AS cust, SUM(COALESCE(d.fiou_valu, 0)) AS sold" +
          sales + " AND " + in_bought +
          " AND d.fiou_cust_fkey IS NOT NULL GROUP BY d.fiou_cust_fkey) a"
          " CROSS JOIN LATERAL (SELECT d.fiou_valu, d.fiou_date" +
          sales +
          " AND d.fiou_cust_fkey = a.cust ORDER BY d.fiou_date DESC, d.fiou_pkey DESC LIMIT 1) l"
          " WHERE NOT EXISTS (SELECT 1 FROM Fiscal_Document_Out b INNER JOIN Moviment_Type bm ON"
          " bm.moty_pkey = b.fiou_moty_fkey WHERE bm.moty_venda = 1 AND COALESCE(b.fiou_stat, '')"
          " <> '6' AND b.fiou_cust_fkey = a.cust AND " +
          in_not_bought + ")",
      params.values());
  tx.commit();
  return rows;
}

// Writes one header row and the seller's customer rows with two statements assembled from shared
// fragments. Each statement has its own Params, h for the header and t for the detail, and a
// placeholder from one must not be used in the other.
std::string Gerar_Report_Fechamento(db::Connection& conn, const std::string& seller,
                                    const ClosingFilter& filter, const Period& visits,
                                    const std::string& workstation) {
  // Fetched before the statements are built because both bind it: as the header's own key and as
  // the detail rows' reference to it.
  const std::string key = conn.open("SELECT NEWID()::text").Fields(0).Value().text_or_empty();
  // Each statement binds only the values it names.
  auto narrowed = [&](Params& p) {
    // Returns conditions that begin with AND, or nothing when the filter is empty, so the text
    // before it must already have a WHERE and name the document d. Every call binds its values
    // anew. With three values already in p, no emission period and the series "1" and "2", it
    // gives " AND d.fiou_seri IN ($4, $5)".
    std::string text;
    if (filter.emission) text += " AND " + in_period("d.fiou_date", *filter.emission, p);
    if (!filter.series.empty()) {
      std::string list;
      for (const std::string& serie : filter.series)
        list += (list.empty() ? "" : ", ") + p.add(serie);
      text += " AND d.fiou_seri IN (" + list + ")";
    }
    return text;
  };
  // Documents of a sale or return type, printed or authorised, of a registered customer; the
  // seller is the customer's own. Their value is that of products and services.
  const std::string eligible =
      " FROM Fiscal_Document_Out d INNER JOIN Moviment_Type m ON m.moty_pkey = d.fiou_moty_fkey"
      " INNER JOIN Customer c ON c.cust_pkey = d.fiou_cust_fkey"
      " WHERE (m.moty_venda = 1 OR m.moty_devo = 1) AND COALESCE(d.fiou_stat, '') = '4'";
  // Has no brackets of its own, which is enough between THEN and END in sum_if; multiplying it
  // elsewhere would need them.
  const std::string value = "COALESCE(d.fiou_prod_valu, 0) + COALESCE(d.fiou_serv_valu, 0)";
  // Sale and return exclude each other here. A movement type with both flags set passes the
  // eligible condition but enters neither sum.
  const std::string is_sale = "m.moty_venda = 1 AND m.moty_devo = 0";
  const std::string is_return = "m.moty_venda = 0 AND m.moty_devo = 1";
  // SUM over no matching row is null, so the outer COALESCE turns it into 0.
  auto sum_if = [&](const std::string& condition, const std::string& what) {
    return "COALESCE(SUM(CASE WHEN " + condition + " THEN " + what + " END), 0)";
  };
  // Does not join Customer, so the header's event total covers the documents of all sellers. The
  // detail limits it by joining the grouped result to the seller's customers.
  const std::string events =
      " FROM CRM_Follow_Up e INNER JOIN Fiscal_Document_Out d ON d.fiou_pkey = e.crmf_fiou_fkey"
      " INNER JOIN Moviment_Type m ON m.moty_pkey = d.fiou_moty_fkey WHERE m.moty_venda = 1 AND"
      " COALESCE(d.fiou_stat, '') = '4'";

  Params h;
  const std::string hs = h.add(seller);
  // Expenses follow the emission period through their own date column; the series filter has no
  // effect on them.
  const std::string expenses_period =
      filter.emission ? " AND " + in_period("prap_regi_date", *filter.emission, h) : "";
  // Both f and v are aggregates without GROUP BY, so each gives exactly one row and their cross
  // join writes one header even when no document or visit matches. The seller's sums come from the
  // same scan as the totals, with one more condition on the customer's seller.
  const std::string header =
      "INSERT INTO Report_Fechamento (rptf_pkey, rptf_sell_fkey, rptf_faturamento_total,"
      " rptf_devolucoes, rptf_faturamento_vendedor, rptf_devolucoes_vendedor,"
      " rptf_visitas_periodo, rptf_visitas_total, rptf_custo_visitas, rptf_eventos_total,"
      " rptf_comp_name) SELECT " +
      h.add(key) + ", " + hs +
      ", f.sales, f.returns,"
      " f.seller_sales, f.seller_returns, v.own, v.every, (SELECT COALESCE(SUM(prap_valor), 0)"
      " FROM Pre_Account_ToPay WHERE prap_empl_fkey = " +
      hs + expenses_period +
      "), (SELECT"
      " COALESCE(SUM(e.crmf_valor), 0)" +
      events + narrowed(h) + "), " + h.add(workstation) + " FROM (SELECT " +
      sum_if(is_sale, value) + " AS sales, " + sum_if(is_return, value) + " AS returns, " +
      sum_if(is_sale + " AND c.cust_sell_fkey = " + hs, value) + " AS seller_sales, " +
      sum_if(is_return + " AND c.cust_sell_fkey = " + hs, value) + " AS seller_returns" + eligible +
      narrowed(h) +
      ") f, (SELECT COUNT(*) FILTER (WHERE"
      " sein_sell_fkey = " +
      hs + ") AS own, COUNT(*) AS every FROM Seller_Inspection WHERE " +
      in_period("sein_date", visits, h) + ") v";

  // Pass 1: the customers of the seller with documents; pass 2: the others not inactive.
  Params t;
  const std::string ts = t.add(seller);
  const vb::DateTime window_end = first_of_month(visits.last);
  const Period window{vb::DateTime::from_parts(window_end.year() - 1, window_end.month(), 1),
                      window_end};
  // The second half of rows lists its columns by position and must keep the number and order of
  // those in billed. NOT IN works because billed.cust comes through an inner join to Customer and
  // cannot be null; one null would exclude everybody. Status '10' is tested only there, so such a
  // customer with documents still gets a row. The left joins cannot multiply rows, as visits,
  // events and year hold at most one row per customer. The visit is the seller's latest of any
  // date, and year ignores the emission and series filter.
  const std::string detail =
      "INSERT INTO Report_Fechamento_Detail (rtfi_pkey, rtfi_rptf_fkey, rtfi_cust_fkey,"
      " rtfi_faturamento, rtfi_devolucoes, rtfi_valor_pis, rtfi_valor_cofins, rtfi_valor_icms,"
      " rtfi_valor_ipi, rtfi_ultima_visita, rtfi_last_sein_fkey, rtfi_valor_eventos,"
      " rtfi_faturamento_12_meses, rtfi_devolucao_12_meses)"
      " WITH billed AS (SELECT d.fiou_cust_fkey AS cust, " +
      sum_if(is_sale, value) + " AS sales, " + sum_if(is_return, value) + " AS returns, " +
      sum_if(is_sale, "COALESCE(d.fiou_pis_valor, 0)") + " AS pis, " +
      sum_if(is_sale, "COALESCE(d.fiou_cofins_valor, 0)") + " AS cofins, " +
      sum_if(is_sale, "COALESCE(d.fiou_tax1_valu, 0)") + " AS icms, " +
      sum_if(is_sale, "COALESCE(d.fiou_tax2_valu, 0)") + " AS ipi" + eligible +
      " AND c.cust_sell_fkey = " + ts + narrowed(t) +
      " GROUP BY d.fiou_cust_fkey),"
      " rows AS (SELECT * FROM billed UNION ALL SELECT c.cust_pkey, 0, 0, 0, 0, 0, 0 FROM"
      " Customer c WHERE c.cust_sell_fkey = " +
      ts +
      " AND COALESCE(c.cust_status, '') <> '10'"
      " AND c.cust_pkey NOT IN (SELECT cust FROM billed)),"
      " visits AS (SELECT DISTINCT ON (sein_cust_fkey) sein_cust_fkey AS cust, sein_date,"
      " sein_pkey FROM Seller_Inspection WHERE sein_sell_fkey = " +
      ts +
      " ORDER BY"
      " sein_cust_fkey, sein_date DESC NULLS LAST, sein_pkey DESC),"
      " events AS (SELECT d.fiou_cust_fkey AS cust, SUM(e.crmf_valor) AS total" +
      events + narrowed(t) +
      " GROUP BY d.fiou_cust_fkey),"
      " year AS (SELECT d.fiou_cust_fkey AS cust, " +
      sum_if(is_sale, value) + " AS sales, " + sum_if(is_return, value) + " AS returns" + eligible +
      " AND c.cust_sell_fkey = " + ts + " AND " + in_period("d.fiou_date", window, t) +
      " GROUP BY d.fiou_cust_fkey)"
      " SELECT NEWID(), " +
      t.add(key) +
      ", r.cust, r.sales, r.returns, r.pis, r.cofins, r.icms,"
      " r.ipi, v.sein_date, v.sein_pkey, COALESCE(e.total, 0), COALESCE(y.sales, 0),"
      " COALESCE(y.returns, 0) FROM rows r LEFT JOIN visits v ON v.cust = r.cust"
      " LEFT JOIN events e ON e.cust = r.cust LEFT JOIN year y ON y.cust = r.cust";

  Marn_Generic::TransactionScope tx(conn, "frm_Faturamento_Report.Gerar_Report_Fechamento()");
  conn.execute("DELETE FROM Report_Fechamento WHERE rptf_comp_name = $1", {db::Value(workstation)});
  // The header goes in before the detail, so its key exists when the detail rows refer to it.
  conn.execute(header, h.values());
  conn.execute(detail, t.values());
  tx.commit();
  return key;
}

// Works in three steps: read the items, look up the costs, write them. The lookups and the
// progress calls run before this function's transaction opens, so an exception from either leaves
// the items unchanged.
long Calcular_Custo_Ultima_Entrada(db::Connection& conn, const Period& period,
                                   const std::function<void(long, long)>& progress) {
  Params params;
  const std::string when = in_period("d.fiou_date", period, params);
  db::Recordset rs = conn.open(
      "SELECT i.fiot_pkey, i.fiot_prod_fkey, d.fiou_date FROM Fiscal_Document_Out_Item i"
      " INNER JOIN Fiscal_Document_Out d ON d.fiou_pkey = i.fiot_fiou_fkey INNER JOIN"
      " Moviment_Type m ON m.moty_pkey = d.fiou_moty_fkey WHERE m.moty_venda = 1 AND"
      " COALESCE(d.fiou_stat, '') <> '6' AND i.fiot_custo_ultima_entrada = 0 AND " +
          when + " ORDER BY i.fiot_pkey",
      params.values());
  struct Item {
    std::string key, product;
    vb::DateTime date;
  };
  // The rows are read completely first because progress needs the item count from its first call.
  // Three items are reported as (1, 3), (2, 3) and (3, 3), each before its lookup.
  std::vector<Item> items;
  for (; !rs.EOF_(); rs.MoveNext())
    items.push_back({rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value().text_or_empty(),
                     rs.Fields(2).Value().to_date()});
  if (items.empty()) return 0;
  products::Cls_Product product;
  std::vector<std::pair<std::string, double>> costs;
  for (std::size_t n = 0; n < items.size(); ++n) {
    if (progress) progress(static_cast<long>(n + 1), static_cast<long>(items.size()));
    std::string invoice;
    // The cost is asked for as of the document's own issue date. The call takes a string for the
    // invoice, which is not used afterwards.
    const double cost =
        product.Get_Custo_Ultima_Entrada(items[n].product, items[n].date, invoice, false, false);
    // A cost of zero or less is not kept, so the item stays at 0 and is selected again on the next
    // run.
    if (cost > 0) costs.emplace_back(items[n].key, cost);
  }
  Marn_Generic::TransactionScope tx(conn, "frm_Faturamento_Report.Calcular_Custo_Ultima_Entrada()");
  // The UPDATE tests for 0 again, so a cost stored since the items were read is not overwritten.
  for (const auto& [key, cost] : costs)
    conn.execute(
        "UPDATE Fiscal_Document_Out_Item SET fiot_custo_ultima_entrada = $2::numeric"
        " WHERE fiot_pkey = $1 AND fiot_custo_ultima_entrada = 0",
        {db::Value(key), db::Value(cost)});
  tx.commit();
  return static_cast<long>(costs.size());
}

}  // namespace analytics::invoicing_reports
