/*
 * Reads the pick lists and captions of the cash flow screens over the session's connection,
 * writing nothing. List functions copy the whole recordset into a vector in the order the SQL
 * gives, so no cursor outlives the call. Single lookups return an empty string when no row
 * matches. Column texts pass through one trimming helper, except the captions composed in SQL,
 * which are returned with their spacing intact.
 */
#include "finance/cash_flow/cash_flow_lists.h"

#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace finance::cash_flow {

namespace {
// A null column comes back as an empty string. Keys are trimmed too, so callers hold them without
// padding.
std::string field(db::Recordset& rs, const char* name) {
  return vb::Trim(rs.Fields(name).Value().text_or_empty());
}
}  // namespace

// With the flag true the condition accepts every row; with false, just accounts linked to neither
// `bacc_cust_fkey` nor `bacc_dist_fkey`. The inner join drops an account whose bank is missing. A
// bank with code 999 and no description shows as "999-".
std::vector<BankAccountEntry> bank_accounts(bool with_credit_accounts) {
  db::Recordset rs = Session().Connection().open(
      "SELECT COALESCE(b.bank_code, '') || '-' || COALESCE(b.bank_desc, '') AS Banco,"
      " a.bacc_code AS Conta, a.bacc_pkey FROM Bank_Account a JOIN Bank b ON a.bacc_bank_fkey ="
      " b.bank_pkey WHERE $1 OR (a.bacc_cust_fkey IS NULL AND a.bacc_dist_fkey IS NULL)"
      " ORDER BY b.bank_code, a.bacc_code, a.bacc_pkey",
      {db::Value(with_credit_accounts)});
  std::vector<BankAccountEntry> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({field(rs, "Banco"), field(rs, "Conta"), field(rs, "bacc_pkey")});
  return out;
}

// Restricted to types whose `mofi_stat` is null or zero. A null `mofi_estorno` counts as not a
// reversal.
std::vector<MovementTypeEntry> settlement_types() {
  db::Recordset rs = Session().Connection().open(
      "SELECT mofi_code, mofi_desc, mofi_pkey, COALESCE(mofi_estorno, 0) <> 0 AS estorno"
      " FROM Moviment_Finance_Type WHERE mofi_quit AND COALESCE(mofi_stat, 0) = 0"
      " ORDER BY mofi_code, mofi_pkey");
  std::vector<MovementTypeEntry> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({field(rs, "mofi_code"), field(rs, "mofi_desc"), field(rs, "mofi_pkey"),
                   rs.Fields("estorno").Value().as_bool()});
  return out;
}

std::vector<AccountEntry> ignored_cash_flow_accounts() {
  db::Recordset rs = Session().Connection().open(
      "SELECT cafl_pkey, cafl_desc FROM Cash_Flow WHERE cafl_ignorar_fluxo = 1 ORDER BY cafl_pkey");
  std::vector<AccountEntry> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({field(rs, "cafl_pkey"), field(rs, "cafl_desc")});
  return out;
}

// An empty `nature` lifts the nature condition; otherwise the row must match it as well as the
// key. An empty result can also mean that the row exists with a blank description.
std::string cash_flow_desc(const std::string& key, const std::string& nature) {
  db::Recordset rs = Session().Connection().open(
      "SELECT cafl_desc FROM Cash_Flow WHERE cafl_pkey = $1 AND ($2 = '' OR cafl_natu = $2)",
      {db::Value(key), db::Value(nature)});
  return rs.EOF_() ? std::string() : field(rs, "cafl_desc");
}

// Unlike `settlement_types`, this has no `mofi_stat` condition, so types left out there are listed
// here.
std::vector<MovementTypeEntry> settling_types() {
  db::Recordset rs = Session().Connection().open(
      "SELECT mofi_code, mofi_desc, mofi_pkey, COALESCE(mofi_estorno, 0) <> 0 AS estorno"
      " FROM Moviment_Finance_Type WHERE mofi_quit ORDER BY mofi_code, mofi_pkey");
  std::vector<MovementTypeEntry> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({field(rs, "mofi_code"), field(rs, "mofi_desc"), field(rs, "mofi_pkey"),
                   rs.Fields("estorno").Value().as_bool()});
  return out;
}

// The key alone isn't enough: a reversal type asked for with `reversal` false gives an empty
// string, as does an ordinary one asked for with true.
std::string settling_type_desc(const std::string& key, bool reversal) {
  db::Recordset rs = Session().Connection().open(
      "SELECT mofi_desc FROM Moviment_Finance_Type WHERE mofi_pkey = $1 AND mofi_quit AND"
      " (COALESCE(mofi_estorno, 0) <> 0) = $2",
      {db::Value(key), db::Value(reversal)});
  return rs.EOF_() ? std::string() : field(rs, "mofi_desc");
}

std::string bank_desc(const std::string& key) {
  db::Recordset rs = Session().Connection().open("SELECT bank_desc FROM Bank WHERE bank_pkey = $1",
                                                 {db::Value(key)});
  return rs.EOF_() ? std::string() : field(rs, "bank_desc");
}

// A bank without accounts, or an unknown key, gives an empty list.
std::vector<AccountEntry> accounts_of_bank(const std::string& bank_key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT bacc_pkey, bacc_code FROM Bank_Account WHERE bacc_bank_fkey = $1 ORDER BY"
      " bacc_code, bacc_pkey",
      {db::Value(bank_key)});
  std::vector<AccountEntry> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({field(rs, "bacc_pkey"), field(rs, "bacc_code")});
  return out;
}

// Takes the bank code stored on the account itself instead of joining `Bank`, so accounts without
// a bank row are listed too, which `bank_accounts` leaves out.
std::vector<AccountEntry> every_bank_account() {
  db::Recordset rs = Session().Connection().open(
      "SELECT bacc_pkey, COALESCE(bacc_bank_code, '') || ' - ' || COALESCE(bacc_code, '') AS"
      " conta FROM Bank_Account ORDER BY bacc_bank_code, bacc_code, bacc_pkey");
  std::vector<AccountEntry> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({field(rs, "bacc_pkey"), field(rs, "conta")});
  return out;
}

// The code is padded to ten characters so that captions line up, and a longer one is cut to ten:
// code 12345 of bank 999 gives "999 - C/C: 12345     : ". The left join keeps an account without a
// bank, with nothing before the dash.
std::string analysis_caption(const std::string& account_key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT COALESCE(b.bank_code, '') || ' - C/C: ' || rpad(trim(COALESCE(a.bacc_code, '')),"
      " 10) || ': ' FROM Bank_Account a LEFT JOIN Bank b ON b.bank_pkey = a.bacc_bank_fkey"
      " WHERE a.bacc_pkey = $1",
      {db::Value(account_key)});
  // Read by position because the expression has no alias, and not through `field`, which would
  // trim the closing space.
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

// Gives the form "Description[12345]". The inner join makes an account without a bank return empty
// here, although `analysis_caption` still captions it.
std::string bank_account_label(const std::string& account_key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT COALESCE(b.bank_desc, '') || '[' || COALESCE(a.bacc_code, '') || ']' FROM"
      " Bank_Account a JOIN Bank b ON b.bank_pkey = a.bacc_bank_fkey WHERE a.bacc_pkey = $1",
      {db::Value(account_key)});
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

// Returns display texts without keys, such as "01 - Name"; a null code or description leaves its
// side of the dash empty instead of making the whole text null.
std::vector<std::string> positions() {
  db::Recordset rs = Session().Connection().open(
      "SELECT COALESCE(acpo_code, '') || ' - ' || trim(COALESCE(acpo_desc, '')) FROM"
      " Account_Position ORDER BY acpo_code, acpo_pkey");
  std::vector<std::string> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back(rs.Fields(0).Value().text_or_empty());
  return out;
}

}  // namespace finance::cash_flow
