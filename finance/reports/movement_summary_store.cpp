/*
 * Lists the movements on payable or receivable titles and fills the choice lists for positions,
 * bank accounts and settlement codes. One routine serves both natures, because their tables differ
 * mainly in column prefixes that are put into the SQL text. Filters gather as separate conditions
 * with their values bound in step, then are joined into one WHERE clause. The sort column is text
 * too, so it first passes through a fixed list.
 */
#include "finance/reports/movement_summary_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace finance::reports {
namespace {

db::Connection& conn() { return Session().Connection(); }

// A null flag counts as false, so a movement type with no mark neither settles nor reverses.
bool flag(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return !v.is_null() && v.to_bool();
}

// A typed text as a LIKE pattern that holds it anywhere, its wild cards taken literally.
std::string containing(const std::string& text) {
  // A_1 becomes %A\_1%, so the underscore matches only itself. The text is not trimmed here, so
  // typed spaces take part in the match.
  std::string out = "%";
  for (char c : text) {
    if (c == '%' || c == '_' || c == '\\') out += '\\';
    out += c;
  }
  return out + "%";
}

// The sort columns the summary offers; anything else sorts by value.
std::string sort_column(const std::string& order) {
  // What is returned is the literal from this list, not the caller's text, so a new sort column
  // has to be added here before it takes effect. The comparison is case-sensitive: "val" falls
  // through to the default.
  for (const char* c : {"Val", "Doc", "Venc", "Sac_Ced", "Dt_Mov", "mofi_desc", "bamo_data_refe"})
    if (order == c) return c;
  return "Val";
}

}  // namespace

std::vector<MovementRow> movements(const MovementFilter& f) {
  // t prefixes the title's columns and m the movement's: for payables they give topa_docu_numb and
  // pamo_valu, for receivables tore_docu_numb and remo_valu.
  const std::string t = f.payables ? "topa" : "tore";
  const std::string m = f.payables ? "pamo" : "remo";
  std::vector<db::Value> p;
  const auto param = [&p](db::Value v) {
    p.push_back(std::move(v));
    return "$" + std::to_string(p.size());
  };
  // Two keys on an empty parameter list give "column IN ($1, $2)". An empty key list would give
  // "IN ()", which is not valid SQL, so callers test for that first.
  const auto any_of = [&](const std::string& column, const std::vector<std::string>& keys) {
    std::string list;
    for (const std::string& k : keys) list += (list.empty() ? "" : ", ") + param(db::Value(k));
    return column + " IN (" + list + ")";
  };
  std::vector<std::string> where;
  // Without a start date the end date is ignored as well. The upper limit is the midnight after
  // the last day, so movements with a time on that day are included.
  if (f.from) {
    where.push_back(m + "_movi_date >= " + param(db::Value(f.from->date_part())));
    where.push_back(m + "_movi_date < " +
                    param(db::Value(vb::DateTime::from_day_number(f.to.day_number() + 1))));
  }
  if (f.low && f.high)
    where.push_back(m + "_valu BETWEEN " + param(db::Value(*f.low)) + " AND " +
                    param(db::Value(*f.high)));
  if (!f.parties.empty())
    where.push_back(any_of(t + (f.payables ? "_dist_fkey" : "_cust_fkey"), f.parties));
  if (!f.codes.empty()) where.push_back(any_of(m + "_mofi_fkey", f.codes));
  if (!f.cash_flows.empty()) where.push_back(any_of(t + "_cafl_fkey", f.cash_flows));
  // Three cases: no value adds no condition, an empty text asks for titles whose position is null,
  // and a key asks for that position. The parameter is pushed only in the last case, so no unused
  // value is bound.
  if (f.position)
    where.push_back(f.position->empty() ? t + "_acpo_fkey IS NULL"
                                        : t + "_acpo_fkey = " + param(db::Value(*f.position)));
  if (!f.document.empty())
    where.push_back(t + "_docu_numb LIKE " + param(db::Value(containing(f.document))));
  // The bank account is reached by left joins, so this condition also removes movements that have
  // no bank statement entry.
  if (!f.bank_account.empty()) where.push_back("bacc_pkey = " + param(db::Value(f.bank_account)));
  std::string condition;
  // The first condition brings WHERE and the later ones AND; with no filter the clause stays empty
  // and the query runs over the whole nature.
  for (const std::string& w : where) condition += (condition.empty() ? " WHERE " : " AND ") + w;
  const std::string party = f.payables ? "Distributor d ON d.dist_pkey = x.topa_dist_fkey"
                                       : "Customer d ON d.cust_pkey = x.tore_cust_fkey";
  // The party and the movement type are inner joins, so a movement lacking either is left out,
  // while the bank joins are outer and may yield nulls. The conditions use column names without an
  // alias, so those names must stay unique among the joined tables. Mov_Pkey ends the sort to keep
  // equal values in a fixed order.
  const std::string sql =
      "SELECT x." + t + "_docu_numb AS Doc, x." + t + "_due__date AS Venc, d." +
      (f.payables ? "dist_desc" : "cust_desc") + " AS Sac_Ced, mv." + m +
      "_movi_date AS Dt_Mov, f.mofi_code, f.mofi_quit, f.mofi_estorno, f.mofi_desc, mv." + m +
      "_valu AS Val, x." + t + "_pkey AS Tit_Pkey, mv." + m +
      "_pkey AS Mov_Pkey, b.bamo_data_refe, a.bacc_bank_code, a.bacc_code FROM " +
      (f.payables ? "Account_ToPay_Moviment" : "Account_ToReceive_Moviment") + " mv JOIN " +
      (f.payables ? "Account_ToPay" : "Account_ToReceive") + " x ON x." + t + "_pkey = mv." + m +
      (f.payables ? "_topa_fkey" : "_tore_fkey") + " JOIN " + party +
      " JOIN Moviment_Finance_Type f ON f.mofi_pkey = mv." + m +
      "_mofi_fkey LEFT JOIN Bank_Account_Moviment b ON b.bamo_pkey = mv." + m +
      "_bamo_fkey LEFT JOIN Bank_Account a ON a.bacc_pkey = b.bamo_bacc_fkey" + condition +
      " ORDER BY " + sort_column(f.order) + (f.descending ? " DESC" : "") + ", Mov_Pkey";
  std::vector<MovementRow> out;
  for (db::Recordset rs = conn().open(sql, p); !rs.EOF_(); rs.MoveNext()) {
    MovementRow r;
    r.document = core::trimmed(rs, "Doc");
    r.due = core::date_of(rs, "Venc");
    r.party = core::trimmed(rs, "Sac_Ced");
    r.moved = core::date_of(rs, "Dt_Mov");
    r.code = core::trimmed(rs, "mofi_code");
    r.settles = flag(rs, "mofi_quit");
    r.reverses = flag(rs, "mofi_estorno");
    r.description = core::trimmed(rs, "mofi_desc");
    r.value = rs.Fields("Val").Value().is_null() ? vb::Currency()
                                                 : rs.Fields("Val").Value().to_currency();
    r.title = core::trimmed(rs, "Tit_Pkey");
    r.movement = core::trimmed(rs, "Mov_Pkey");
    r.statement = core::date_of(rs, "bamo_data_refe");
    r.bank = core::trimmed(rs, "bacc_bank_code");
    r.account = core::trimmed(rs, "bacc_code");
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<Entry> positions_by_name() {
  std::vector<Entry> out;
  for (db::Recordset rs = conn().open(
           "SELECT acpo_pkey, acpo_desc FROM Account_Position ORDER BY acpo_desc, acpo_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, "acpo_pkey"), "", core::trimmed(rs, "acpo_desc")});
  return out;
}

std::vector<Entry> bank_accounts() {
  std::vector<Entry> out;
  // The label packs bank, account number and owner into one text, with widths 25, 10 and 20 passed
  // to PadText; the code stays empty. An account whose bank row is missing does not appear,
  // because the join is inner.
  for (db::Recordset rs = conn().open(
           "SELECT a.bacc_pkey, k.bank_code, k.bank_desc, a.bacc_code, a.bacc_owne_name FROM"
           " Bank_Account a JOIN Bank k ON k.bank_pkey = a.bacc_bank_fkey ORDER BY k.bank_code,"
           " a.bacc_pkey");
       !rs.EOF_(); rs.MoveNext())
    out.push_back(
        {core::trimmed(rs, "bacc_pkey"), "",
         Voq_Proc::PadText(core::trimmed(rs, "bank_code") + " | " + core::trimmed(rs, "bank_desc"),
                           25, 1) +
             " | " + Voq_Proc::PadText(core::trimmed(rs, "bacc_code"), 10, 1) + " | " +
             Voq_Proc::PadText(core::trimmed(rs, "bacc_owne_name"), 20, 1) + "|"});
  return out;
}

std::vector<Entry> settlement_codes(bool reversals) {
  std::vector<Entry> out;
  // Both lists need the settlement flag set, and the reversal flag then tells them apart; a type
  // marked only as a reversal is in neither. Null flags count as 0.
  for (db::Recordset rs = conn().open(
           "SELECT mofi_pkey, mofi_code, mofi_desc FROM Moviment_Finance_Type WHERE"
           " COALESCE(mofi_quit::int, 0) = 1 AND COALESCE(mofi_estorno::int, 0) = $1 ORDER BY"
           " mofi_pkey",
           {db::Value(reversals ? 1 : 0)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, "mofi_pkey"), core::trimmed(rs, "mofi_code"),
                   core::trimmed(rs, "mofi_desc")});
  return out;
}

}  // namespace finance::reports
