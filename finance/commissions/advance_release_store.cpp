/*
 * Finds the receivable titles that can have commission released in advance, works out how much
 * each may still release and posts the release movements. Listing runs one of two queries, over
 * settlement movements or over open titles, and returns both in the same shape. Posting in
 * official mode locks the titles, sums their movements again and takes each requested value off
 * what is left, while forecast mode clears the earlier forecast and posts without that check. Both
 * modes share one transaction scope, committed only after the last movement is accepted. Two small
 * lookups turn a key into its code and description.
 */
#include "finance/commissions/advance_release_store.h"

#include <algorithm>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/data/sql_conditions.h"
#include "core/session/session_context.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "platform/db/connection.h"
#include "platform/vb/dates.h"

namespace finance::commissions {
namespace {

db::Connection& conn() { return Session().Connection(); }

constexpr const char* kMemo = "MARN: LIBERAÇÃO AUTOMÁTICA PELO SISTEMA";

// The listing's order by one of the headers' keys (the forecast's amount column is the open net
// value), then by title, so that equal values keep one order.
std::string order_by(const ListingFilter& f) {
  // Both listings group by title, so the sort columns are aggregates. With Paid, forecast and
  // descending the clause becomes "ORDER BY MAX(tore_valu_liqu) DESC, tore_pkey".
  const char* column = f.order == ListingOrder::DueDate ? "MAX(tore_due__date)"
                       : f.order != ListingOrder::Paid  ? "MAX(tore_docu_numb)"
                       : f.forecast                     ? "MAX(tore_valu_liqu)"
                                                        : "MAX(tore_paid_valu)";
  // The tie-breaker has to be the column the chosen query groups by, since the forecast query does
  // not read the movement table. It stays ascending even when the main column descends.
  return std::string(" ORDER BY ") + column + (f.descending ? " DESC" : " ASC") +
         (f.forecast ? ", tore_pkey" : ", remo_tore_fkey");
}

}  // namespace

std::vector<ListedTitle> listed_titles(const ListingFilter& f) {
  std::vector<db::Value> params;
  core::SqlConditions where(params);
  std::string sql;
  // A title with several matching movements is listed once. The upper bound is the day after `to`,
  // exclusive: a period ending on the 31st still takes a movement stamped 23:59 that day.
  if (!f.forecast) {
    where.add("remo_mofi_fkey = ANY(" +
              where.param(db::Value(core::text_array(f.settlement_types))) + "::citext[])");
    where.add("remo_movi_date >= " + where.param(db::Value(f.from.date_part())));
    where.add("remo_movi_date < " + where.param(db::Value(vb::DateAdd("d", 1, f.to.date_part()))));
    if (!f.cash_flow.empty()) where.add("tore_cafl_fkey = " + where.param(db::Value(f.cash_flow)));
    sql =
        "SELECT MAX(tore_pkey) AS tore_pkey, MAX(tore_due__date) AS Vencimento,"
        " MAX(tore_docu_numb) AS Documento, MAX(cust_desc) AS Cliente, MAX(tore_paid_valu) AS"
        " Quitado FROM Account_ToReceive_Moviment INNER JOIN Account_ToReceive ON"
        " remo_tore_fkey = tore_pkey INNER JOIN Customer ON tore_cust_fkey = cust_pkey" +
        where.where() + " GROUP BY remo_tore_fkey";
  } else {
    where.add("tore_valu_liqu > 0");
    if (!f.cash_flow.empty()) where.add("tore_cafl_fkey = " + where.param(db::Value(f.cash_flow)));
    // The open net value goes out under the alias Quitado so that the loop below reads either
    // query with the same names.
    sql =
        "SELECT MAX(tore_pkey) AS tore_pkey, MAX(tore_due__date) AS Vencimento,"
        " MAX(tore_docu_numb) AS Documento, MAX(cust_desc) AS Cliente, MAX(tore_valu_liqu) AS"
        " Quitado FROM Account_ToReceive INNER JOIN Customer ON tore_cust_fkey = cust_pkey" +
        where.where() + " GROUP BY tore_pkey";
  }
  std::vector<ListedTitle> out;
  for (db::Recordset rs = conn().open(sql + order_by(f), params); !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, "tore_pkey"), core::trimmed(rs, "Documento"),
                   core::trimmed(rs, "Cliente"), core::date_of(rs, "Vencimento"),
                   core::money_of(rs, "Quitado")});
  return out;
}

// A title with no matching movement has no entry in the result, so callers must treat absence as
// zero sums. A type given in both `add` and `subtract` counts in both and cancels out in
// to_release().
std::map<std::string, ReleaseSums> release_sums(const std::vector<std::string>& titles,
                                                const SumTypes& types) {
  std::map<std::string, ReleaseSums> out;
  if (titles.empty()) return out;
  // The columns are read by position below, so their order must stay key, add, subtract, release.
  // A null simulation flag counts as an official movement.
  db::Recordset rs = conn().open(
      "SELECT remo_tore_fkey::text,"
      " SUM(CASE WHEN remo_mofi_fkey = ANY($2::citext[]) THEN remo_valu ELSE 0 END),"
      " SUM(CASE WHEN remo_mofi_fkey = ANY($3::citext[]) THEN remo_valu ELSE 0 END),"
      " SUM(CASE WHEN remo_mofi_fkey = $4 THEN remo_valu ELSE 0 END)"
      " FROM Account_ToReceive_Moviment WHERE remo_tore_fkey = ANY($1::citext[]) AND"
      " COALESCE(remo_simulacao_comissao, 0) = 0 AND (remo_mofi_fkey = ANY($2::citext[]) OR"
      " remo_mofi_fkey = ANY($3::citext[]) OR remo_mofi_fkey = $4) GROUP BY"
      " remo_tore_fkey::text",
      {db::Value(core::text_array(titles)), db::Value(core::text_array(types.add)),
       db::Value(core::text_array(types.subtract)), db::Value(types.release)});
  for (; !rs.EOF_(); rs.MoveNext())
    out[core::text_of(rs, 0)] = {core::money_of(rs, 1), core::money_of(rs, 2),
                                 core::money_of(rs, 3)};
  return out;
}

// With 100 paid, 30 released, 10 subtracted and 5 added, 65 remains. With 120 released the result
// would be -25 and becomes 0.
vb::Currency to_release(vb::Currency paid, const ReleaseSums& sums) {
  const vb::Currency v = paid - sums.released - sums.subtract + sums.add;
  return v < vb::Currency() ? vb::Currency() : v;
}

// `title` is set only for AbovePending; on Refused it keeps the caller's value. Both outcomes
// return before the commit.
AdvanceOutcome apply_advance_releases(bool forecast, const SumTypes& types,
                                      const std::vector<AdvanceRelease>& releases,
                                      std::string& title) {
  Marn_Generic::TransactionScope tx("frmAccount_Comission_Lib_Compl.Aplicar()");
  std::vector<std::string> keys;
  for (const AdvanceRelease& r : releases) keys.push_back(r.title);
  std::sort(keys.begin(), keys.end());
  const db::Value key_list(core::text_array(keys));
  std::map<std::string, vb::Currency> pending;
  if (forecast) {
    // No title filter applies here: even an empty `releases` clears the forecast of all titles.
    conn().execute("DELETE FROM Account_ToReceive_Moviment WHERE remo_simulacao_comissao = 1");
  } else {
    // The titles are locked in key order; what each has to release is read again under it.
    std::map<std::string, vb::Currency> paid;
    // Taking the row locks in one fixed order keeps two postings with titles in common from each
    // waiting for the other.
    for (db::Recordset rs = conn().open(
             "SELECT tore_pkey::text, COALESCE(tore_paid_valu, 0) FROM Account_ToReceive WHERE"
             " tore_pkey = ANY($1::citext[]) ORDER BY tore_pkey FOR UPDATE",
             {key_list});
         !rs.EOF_(); rs.MoveNext())
      paid[core::text_of(rs, 0)] = core::money_of(rs, 1);
    // This must come after the locks: sums read earlier could miss a release posted while this
    // call was waiting.
    const std::map<std::string, ReleaseSums> sums = release_sums(keys, types);
    for (const auto& [key, value] : paid) {
      const auto s = sums.find(key);
      pending[key] = to_release(value, s == sums.end() ? ReleaseSums{} : s->second);
    }
  }
  Cls_FinanceMoviment engine(conn());
  for (const AdvanceRelease& r : releases) {
    if (!forecast) {
      // The reference carries the remainder across repeated titles: with 100 pending, releases of
      // 60 and 50 fail at the second, which finds 40. A title that was not found above starts at
      // zero, so any positive value is rejected.
      vb::Currency& left = pending[r.title];
      if (r.value > left) {
        title = r.title;
        return AdvanceOutcome::AbovePending;
      }
      left -= r.value;
    }
    TitleMovement m;
    m.MovimentType = 2;
    m.FinanceCode = types.release;
    m.AccountPkey = r.title;
    m.Value = r.value;
    m.Memo = kMemo;
    m.bSimulacao_Comissao = forecast;
    if (!engine.Add_Account_Moviment(m, false)) return AdvanceOutcome::Refused;
  }
  tx.commit();
  return AdvanceOutcome::Posted;
}

// A key that exists with another nature gives the same empty result as an unknown key.
std::optional<CodeEntry> income_cash_flow(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT cafl_pkey, cafl_code, cafl_desc FROM Cash_Flow WHERE cafl_pkey = $1 AND"
      " cafl_natu = 'I'",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return CodeEntry{core::trimmed(rs, "cafl_pkey"), core::trimmed(rs, "cafl_code"),
                   core::trimmed(rs, "cafl_desc")};
}

// With `release` set, a type not flagged for commission release is reported as not found.
std::optional<CodeEntry> finance_type(const std::string& key, bool release) {
  db::Recordset rs = conn().open(
      std::string("SELECT mofi_pkey, mofi_code, mofi_desc FROM Moviment_Finance_Type WHERE"
                  " mofi_pkey = $1") +
          (release ? " AND mofi_liberacao_comissao = 1" : ""),
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return CodeEntry{core::trimmed(rs, "mofi_pkey"), core::trimmed(rs, "mofi_code"),
                   core::trimmed(rs, "mofi_desc")};
}

}  // namespace finance::commissions
