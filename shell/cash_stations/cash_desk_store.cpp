#include "shell/cash_stations/cash_desk_store.h"

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "platform/db/value.h"
#include "platform/vb/strings.h"

namespace shell {

std::vector<CashDeskAccountChoice> cash_desk_account_choices() {
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT bacc_pkey, bacc_bank_code, bacc_code, bacc_owne_name, bank_code, bank_desc"
      " FROM Bank_Account INNER JOIN Bank ON bacc_bank_fkey = bank_pkey"
      " ORDER BY bank_code, bacc_pkey");
  std::vector<CashDeskAccountChoice> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, "bacc_pkey"), core::trimmed(rs, "bank_code"),
                   core::trimmed(rs, "bank_desc"), core::trimmed(rs, "bacc_code"),
                   core::trimmed(rs, "bacc_owne_name")});
  return out;
}

std::vector<CashDeskStation> cash_desk_stations() {
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT csac_pkey, csac_comp_name, csac_desc, bacc_owne_name"
      " FROM CashDesk_Account_Specific INNER JOIN Bank_Account ON csac_bacc_fkey = bacc_pkey"
      " ORDER BY csac_comp_name, csac_pkey");
  std::vector<CashDeskStation> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, "csac_pkey"), core::text_of(rs, "csac_comp_name"),
                   core::text_of(rs, "csac_desc"), core::text_of(rs, "bacc_owne_name")});
  return out;
}

std::string add_cash_desk_station(std::string_view workstation, std::string_view description,
                                  std::string_view account_key) {
  Marn_Generic::TransactionScope tx("frmEstacoes_Caixa.cmdAdd_Click()");
  const db::Value params[] = {db::Value(vb::Trim(workstation)), db::Value(vb::Trim(description)),
                              db::Value(account_key)};
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "INSERT INTO CashDesk_Account_Specific (csac_pkey, csac_comp_name, csac_bacc_fkey,"
      " csac_desc) VALUES (NEWID(), $1, $3, $2) RETURNING csac_pkey",
      params);
  std::string key = core::text_of(rs, "csac_pkey");
  tx.commit();
  return key;
}

void remove_cash_desk_station(std::string_view key) {
  Marn_Generic::TransactionScope tx("frmEstacoes_Caixa.cmdRemove_Click()");
  const db::Value params[] = {db::Value(key)};
  Marn_Generic::ExecuteSQL("DELETE FROM CashDesk_Account_Specific WHERE csac_pkey = $1", params,
                           nullptr, Marn_Generic::adExecuteNoRecords);
  tx.commit();
}

}  // namespace shell
