/*
 * Reads how far commission has been released on receivable titles and posts new releases against
 * what is left. release_titles and post_releases share one query and title_of, so a listing and
 * the check at posting rest on the same sums. post_releases works in a fixed order: it locks the
 * titles, reads them again, draws each release from its title's balance, hands the movement to the
 * engine and commits at the end. A return before that point skips the commit.
 */
#include "finance/commissions/commission_release_store.h"

#include <algorithm>
#include <map>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/session/session_context.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "platform/db/connection.h"

namespace finance::commissions {
namespace {

db::Connection& conn() { return Session().Connection(); }

// The joins are inner, so a title without movements gives no row. A title's own columns repeat on
// each of its movements, and MAX merely picks that one value. The reversal flag is tested before
// mofi_quit, so a type with both flags subtracts: settlements of 500 and a reversal of 100 give a
// quitado of 400.
constexpr const char* kTitlesSql =
    "SELECT tore_pkey::text AS tore_pkey, MAX(tore_docu_numb) AS documento,"
    " RTRIM(LTRIM(MAX(cust_alia))) AS sacado, MAX(tore_due__date) AS vencimento,"
    " MAX(tore_valu) AS emissao,"
    " SUM(CASE WHEN mofi_estorno = 1 THEN -remo_valu WHEN mofi_quit THEN remo_valu ELSE 0 END)"
    " AS quitado,"
    " SUM(CASE WHEN mofi_liberacao_comissao = 1 AND COALESCE(remo_simulacao_comissao, 0) = 0"
    " THEN remo_valu ELSE 0 END) AS comissionado"
    " FROM Account_ToReceive INNER JOIN Account_ToReceive_Moviment ON remo_tore_fkey = tore_pkey"
    " INNER JOIN Moviment_Finance_Type ON remo_mofi_fkey = mofi_pkey"
    " INNER JOIN Customer ON tore_cust_fkey = cust_pkey"
    " WHERE tore_pkey = ANY($1::citext[]) GROUP BY tore_pkey::text";

ReleaseTitle title_of(const db::Recordset& rs) {
  ReleaseTitle t;
  t.key = core::text_of(rs, "tore_pkey");
  t.document = core::trimmed(rs, "documento");
  t.customer = core::trimmed(rs, "sacado");
  t.due = core::date_of(rs, "vencimento");
  t.issued = core::money_of(rs, "emissao");
  t.settled = core::money_of(rs, "quitado");
  t.released = core::money_of(rs, "comissionado");
  return t;
}

}  // namespace

std::vector<KeyedText> release_types() {
  std::vector<KeyedText> out;
  for (db::Recordset rs = conn().open("SELECT mofi_pkey, mofi_desc FROM Moviment_Finance_Type WHERE"
                                      " mofi_liberacao_comissao = 1 ORDER BY mofi_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, "mofi_pkey"), core::trimmed(rs, "mofi_desc")});
  return out;
}

std::vector<ReleaseTitle> release_titles(const std::vector<std::string>& keys) {
  std::vector<ReleaseTitle> out;
  for (db::Recordset rs =
           conn().open(std::string(kTitlesSql) + " ORDER BY MAX(tore_due__date), tore_pkey::text",
                       {db::Value(core::text_array(keys))});
       !rs.EOF_(); rs.MoveNext())
    out.push_back(title_of(rs));
  return out;
}

ReleaseOutcome post_releases(const std::string& type, const std::string& memo, bool issue_base,
                             const std::vector<Release>& releases, std::string& title) {
  Marn_Generic::TransactionScope tx("frmFinanceMoviment_Comission.cmdLancar_Click()");
  std::vector<std::string> keys;
  for (const Release& r : releases)
    if (r.value > vb::Currency()) keys.push_back(r.title);
  std::sort(keys.begin(), keys.end());
  // The titles are locked in key order, then what each still has to release is read again.
  conn().execute(
      "SELECT 1 FROM Account_ToReceive WHERE tore_pkey = ANY($1::citext[]) ORDER BY tore_pkey"
      " FOR UPDATE",
      {db::Value(core::text_array(keys))});
  std::map<std::string, vb::Currency> pending;
  for (db::Recordset rs = conn().open(kTitlesSql, {db::Value(core::text_array(keys))}); !rs.EOF_();
       rs.MoveNext()) {
    const ReleaseTitle t = title_of(rs);
    // With 1000 issued, 400 settled and 150 already released, 850 is pending on the issued base
    // and 250 on the settled one.
    pending[t.key] = t.pending(issue_base);
  }
  Cls_FinanceMoviment engine(conn());
  for (const Release& r : releases) {
    if (r.value <= vb::Currency()) continue;
    // A title the query did not return starts here at zero, so a positive release on it ends as
    // AbovePending. The reference keeps one running balance for a title that occurs twice: with
    // 100 pending, two releases of 60 leave 40 after the first and stop at the second.
    vb::Currency& left = pending[r.title];
    if (r.value > left) {
      title = r.title;
      return ReleaseOutcome::AbovePending;
    }
    left -= r.value;
    TitleMovement m;
    m.MovimentType = 2;
    m.FinanceCode = type;
    m.AccountPkey = r.title;
    m.Value = r.value;
    m.Memo = memo;
    if (!engine.Add_Account_Moviment(m, false)) return ReleaseOutcome::Refused;
  }
  tx.commit();
  return ReleaseOutcome::Posted;
}

}  // namespace finance::commissions
