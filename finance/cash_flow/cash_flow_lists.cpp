#include "finance/cash_flow/cash_flow_lists.h"

#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace finance::cash_flow {

namespace {
std::string field(db::Recordset& rs, const char* name) {
  return vb::Trim(rs.Fields(name).Value().text_or_empty());
}
}  // namespace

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

std::string cash_flow_desc(const std::string& key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT cafl_desc FROM Cash_Flow WHERE cafl_pkey = $1", {db::Value(key)});
  return rs.EOF_() ? std::string() : field(rs, "cafl_desc");
}

}  // namespace finance::cash_flow
