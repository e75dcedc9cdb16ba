/*
 * Spreads a deviation in the consumption of one raw material over the production exits that
 * consumed it. The exits of a period are read first, the amount is then divided among them by
 * consumption, and the shares are written in one transaction, either onto the existing exits or as
 * complementary ones. Rows and shares are matched by position, so the list must keep its order
 * between the two last steps.
 */
#include "production/programming/deviation_store.h"

#include <cmath>
#include <set>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/connection.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "production/orders/op_sql.h"
#include "stock/posting/Cls_Stock.h"

namespace production::deviation {

// The inner joins to both stock movements leave out component rows whose exit or finished-goods
// entry was not posted. The last day counts in full: a period ending on 31 March reads up to, but
// not including, 1 April at midnight. Consumption per unit is 12.5 / 5 = 2.5, or 0 when nothing
// was produced. The sort by date and key matters because apportion treats the last row
// differently.
std::vector<Posting> postings(db::Connection& conn, const std::string& product, vb::DateTime from,
                              vb::DateTime to) {
  // Planned for each period: a plan made once for any period reads the postings through the
  // date index one by one, several times slower than the scan that a period of months needs.
  db::Recordset rs = conn.open_planned(
      "SELECT mp.kard_data, o.pror_docu_numb, btrim(COALESCE(pa_prod.prod_bar__code, '')),"
      " COALESCE(pa_prod.prod_desc, ''), COALESCE(pa.kard_qtde, 0), COALESCE(mp.kard_qtde, 0),"
      " CASE WHEN COALESCE(pa.kard_qtde, 0) = 0 THEN 0 ELSE mp.kard_qtde / pa.kard_qtde END,"
      " h.prhy_pkey, COALESCE(mp.kard_moty_fkey, ''), COALESCE(mp.kard_custo, 0),"
      " COALESCE(mp.kard_pror_fkey, ''), COALESCE(mp.kard_almx_fkey, '')"
      " FROM Production_Order_Moviment_History h JOIN Production_Order_Moviment m ON"
      " h.prhy_prom_fkey = m.prom_pkey JOIN Production_Order o ON m.prom_pror_fkey = o.pror_pkey"
      " JOIN Product pa_prod ON o.pror_prod_fkey = pa_prod.prod_pkey JOIN Kardex mp ON"
      " h.prhy_baixa_kard_fkey = mp.kard_pkey JOIN Kardex pa ON m.prom_kard_fkey = pa.kard_pkey"
      " WHERE h.prhy_prod_fkey = $1 AND mp.kard_data >= $2 AND mp.kard_data < $3"
      " ORDER BY mp.kard_data, h.prhy_pkey",
      {db::Value(product), db::Value(from.date_part()),
       db::Value(vb::DateAdd("d", 1, to.date_part()))});
  std::vector<Posting> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    Posting p;
    p.exit_date = rs.Fields(0).Value().as_date();
    p.order_number = core::trimmed(rs, 1);
    p.product_code = core::text_of(rs, 2);
    p.product_desc = core::text_of(rs, 3);
    p.produced = sql::number(rs, 4);
    p.consumed = sql::number(rs, 5);
    p.per_unit = sql::number(rs, 6);
    p.history = core::trimmed(rs, 7);
    p.movement_type = core::trimmed(rs, 8);
    p.cost = sql::number(rs, 9);
    p.order = core::trimmed(rs, 10);
    p.warehouse = core::trimmed(rs, 11);
    out.push_back(std::move(p));
  }
  return out;
}

namespace {

// Two decimals kept, the rest dropped (a hair added so 6.67 held as 6.6699… stays 6.67).
double cut_two(double v) {
  // The floor works on the absolute value and the sign is put back, so negatives are cut towards
  // zero too: -6.679 gives -6.67, not -6.68.
  return (v < 0 ? -1 : 1) * std::floor(std::fabs(v) * 100.0 + 1e-7) / 100.0;
}

}  // namespace

// Works on the absolute amount and gives each share the amount's sign. The last row takes whatever
// the cuts left over: 10 over three equal consumptions gives 3.33, 3.33 and 3.34, and 0.01 gives
// 0, 0 and 0.01.
std::vector<double> apportion(const std::vector<Posting>& rows, double amount) {
  std::vector<double> shares(rows.size(), 0);
  const double a = std::fabs(cut_two(amount));
  const double sign = amount < 0 ? -1 : 1;
  double total = 0;
  for (const Posting& p : rows) total += p.consumed;
  double remaining = a;
  // Stops once nothing is left, and the rows not reached keep 0: an amount of 1 over consumptions
  // of 4996, 4996 and 8 gives 0.50, 0.50 and 0.
  for (size_t i = 0; i < rows.size() && remaining > 0; ++i) {
    // When the consumptions add up to zero there is no proportion to follow, so the rows share
    // equally.
    const double part = total != 0 ? rows[i].consumed / total : 1.0 / rows.size();
    // Rounded at the third decimal, then kept to two: 3.3333 gives 3.33, 0.4996 gives 0.50.
    const double share =
        i + 1 == rows.size() ? remaining : cut_two(Voq_Proc::RoundValue(a * part, 3));
    // Cut again after the subtraction, so that binary residue neither builds up nor keeps the loop
    // running.
    remaining = cut_two(remaining - share);
    shares[i] = sign * share;
  }
  return shares;
}

// Any row that fails ends the run with Failed before the commit is reached. There must be at least
// as many shares as rows, since a missing one throws; an empty run commits and returns Done.
RunOutcome process(db::Connection& conn, const Run& run) {
  Marn_Generic::TransactionScope tx(conn, "frmOP_Complemento_Desvio.cmdProcessar()");
  stock::Cls_Stock stock;
  // Filled only when existing exits are edited. Being a set, it has each warehouse recalculated
  // once, however many of its exits changed.
  std::set<std::string> warehouses;
  // Taken once, so that all complementary movements of a run carry the same time in their memo.
  const std::string stamp = vb::Format(conn.server_now(), "dd/mm/yyyy hh:nn:ss");
  for (size_t i = 0; i < run.rows.size(); ++i) {
    const Posting& p = run.rows[i];
    const double share = cut_two(run.shares.at(i));
    db::Recordset h = conn.open(
        "SELECT btrim(COALESCE(prhy_prom_fkey, '')), btrim(COALESCE(prhy_prod_fkey, '')),"
        " btrim(COALESCE(prhy_poit_fkey, '')), btrim(COALESCE(prhy_tipo_valorizacao, '')),"
        " trunc(COALESCE(prhy_custo, 0), 2), prhy_baixa_kard_fkey FROM"
        " Production_Order_Moviment_History WHERE prhy_pkey = $1 FOR UPDATE",
        {db::Value(p.history)});
    if (h.EOF_()) return RunOutcome::Failed;
    // Adds to the deviation already stored instead of replacing it: 1.50 with a share of 0.25
    // becomes 1.75, and a second run adds again. The stock movement must change by the same share,
    // or the two records would disagree.
    if (run.edit_existing) {
      conn.execute(
          "UPDATE Production_Order_Moviment_History SET prhy_saldo_desvio = COALESCE("
          "prhy_saldo_desvio, 0) + $2 WHERE prhy_pkey = $1",
          {db::Value(p.history), db::Value(share)});
      if (!stock::add_to_kardex_quantity(core::text_of(h, 5), share)) return RunOutcome::Failed;
      warehouses.insert(p.warehouse);
      continue;
    }
    stock::StockMovement m;
    // One second after the original exit, so that the complement falls behind it in date order:
    // 14:30:00 becomes 14:30:01.
    m.dData_Movimento = vb::DateAdd("s", 1, p.exit_date);
    m.sMovimentType = p.movement_type;
    m.sProd_Pkey = core::text_of(h, 1);
    m.sPoit_Pkey = core::text_of(h, 2);
    m.sPror_Pkey = p.order;
    m.sProm_Pkey = core::text_of(h, 0);
    m.dQtdeRef = share;
    m.dCusto = vb::Currency::from_double(p.cost);
    m.sKardex_Memo = "COMPLEMENTO DE DESVIO - " + stamp;
    m.sAlmx_Pkey = p.warehouse;
    bool posted = false;
    try {
      posted = stock.Make_Moviment_New(m);
    } catch (const std::exception&) {
      // An exception from the stock core counts as a refusal, so the caller sees the same Failed.
      posted = false;
    }
    if (!posted) return RunOutcome::Failed;
    const std::string kardex = vb::Trim(m.sKardPkey);
    // Nothing was allocated, so the share is entered as both used and deviation. The new row has
    // its own stock movement, which lets postings list it later as a separate exit; an empty key
    // is stored as null.
    conn.execute(
        "INSERT INTO Production_Order_Moviment_History (prhy_pkey, prhy_prom_fkey, prhy_prod_fkey,"
        " prhy_saldo_alocado, prhy_saldo_utilizado, prhy_saldo_desvio, prhy_tipo_valorizacao,"
        " prhy_custo, prhy_poit_fkey, prhy_baixa_kard_fkey) VALUES (NEWID(), $1, $2, 0, $3, $3,"
        " $4, $5, NULLIF($6, ''), NULLIF($7, '')::bigint)",
        {db::Value(core::text_of(h, 0)), db::Value(core::text_of(h, 1)), db::Value(share),
         db::Value(core::text_of(h, 3)), db::Value(sql::number(h, 4)),
         db::Value(core::text_of(h, 2)), db::Value(kardex)});
  }
  // The complemented exits change the raw material's balances from the period's start on.
  for (const std::string& w : warehouses) stock.Recalculate_Kardex(run.product, run.replay_from, w);
  tx.commit();
  return RunOutcome::Done;
}

}  // namespace production::deviation
