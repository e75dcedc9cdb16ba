/*
 * Reads and saves the CNAB parameter values of a bank account, and looks up banks and accounts by
 * key or code. The parameters of a bank's layout are loaded together with the account's values,
 * edited by the caller and handed to save, which compares each value with the one loaded and
 * writes only the differences. Save runs in its own transaction scope; the other methods only
 * read.
 */
#include "finance/banking/cnab_parameters_store.h"

#include "core/data/marn_generic_transaction.h"
#include "platform/vb/strings.h"

namespace finance::banking {

namespace {

std::string field(db::Recordset& rs, int i) {
  return vb::Trim(rs.Fields(i).Value().text_or_empty());
}

}  // namespace

std::vector<ParameterValue> CnabParametersStore::parameters(const std::string& bank_key,
                                                            const std::string& layout,
                                                            const std::string& bacc_pkey) {
  // The account condition stands in the join and not in the WHERE clause, so a parameter the
  // account has no value for is still listed, with an empty value.
  db::Recordset rs = conn_->open(
      "SELECT p.cnpa_pkey, p.cnpa_desc, v.bacp_valu FROM CNAB_Parameters p"
      " LEFT JOIN Bank_Account_CNABParameters v ON v.bacp_cnpa_fkey = p.cnpa_pkey"
      " AND v.bacp_bacc_fkey = $3 WHERE p.cnpa_type_cnab = $2 AND p.cnpa_bank_fkey = $1"
      " ORDER BY p.cnpa_desc, p.cnpa_pkey",
      {db::Value(bank_key), db::Value(layout), db::Value(bacc_pkey)});
  std::vector<ParameterValue> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    ParameterValue v;
    v.key = rs.Fields(0).Value().text_or_empty();
    v.desc = field(rs, 1);
    // Both start equal; save relies on loaded staying as it was read while the caller changes
    // value.
    v.loaded = v.value = field(rs, 2);
    out.push_back(std::move(v));
  }
  return out;
}

int CnabParametersStore::save(const std::string& bacc_pkey,
                              const std::vector<ParameterValue>& values) {
  Marn_Generic::TransactionScope tx(*conn_, "frmBank_Services.cmdSalvar_Click()");
  // Locks the account's existing rows in key order before any write, so two saves of the same
  // account wait for each other. The rows themselves are not needed.
  conn_->open(
      "SELECT bacp_pkey FROM Bank_Account_CNABParameters WHERE bacp_bacc_fkey = $1"
      " ORDER BY bacp_pkey FOR UPDATE",
      {db::Value(bacc_pkey)});
  int written = 0;
  for (const ParameterValue& v : values) {
    // Skipping untouched values also keeps a change that another session made to them meanwhile. A
    // value that was cleared differs from the loaded one and is written as empty text; the row is
    // not deleted.
    if (v.value == v.loaded) continue;
    conn_->execute(
        "INSERT INTO Bank_Account_CNABParameters (bacp_pkey, bacp_bacc_fkey, bacp_cnpa_fkey,"
        " bacp_valu) VALUES ($1 || $2, $1, $2, $3) ON CONFLICT (bacp_bacc_fkey, bacp_cnpa_fkey)"
        " DO UPDATE SET bacp_valu = EXCLUDED.bacp_valu",
        {db::Value(bacc_pkey), db::Value(v.key), db::Value(v.value)});
    ++written;
  }
  tx.commit();
  return written;
}

std::string CnabParametersStore::value(const std::string& bacc_pkey, const std::string& key) {
  db::Recordset rs = conn_->open(
      "SELECT bacp_valu FROM Bank_Account_CNABParameters WHERE bacp_bacc_fkey = $1"
      " AND bacp_cnpa_fkey = $2",
      {db::Value(bacc_pkey), db::Value(key)});
  // A missing row and a blank value both come back as empty text.
  return rs.EOF_() ? std::string() : field(rs, 0);
}

std::vector<std::pair<std::string, std::string>> CnabParametersStore::all(
    const std::string& bacc_pkey) {
  db::Recordset rs = conn_->open(
      "SELECT bacp_cnpa_fkey, bacp_valu FROM Bank_Account_CNABParameters"
      " WHERE bacp_bacc_fkey = $1 ORDER BY bacp_cnpa_fkey",
      {db::Value(bacc_pkey)});
  std::vector<std::pair<std::string, std::string>> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.emplace_back(field(rs, 0), field(rs, 1));
  return out;
}

std::optional<CnabParametersStore::Bank> CnabParametersStore::bank(const std::string& code,
                                                                   const std::string& key) {
  // A given key decides alone; the code counts only when the key is empty. If several banks share
  // the code, the lowest key is taken.
  db::Recordset rs = conn_->open(
      "SELECT bank_pkey, bank_code, bank_desc FROM Bank WHERE bank_pkey = $1"
      " OR ($1 = '' AND bank_code = $2) ORDER BY bank_pkey LIMIT 1",
      {db::Value(key), db::Value(code)});
  if (rs.EOF_()) return std::nullopt;
  return Bank{field(rs, 0), field(rs, 1), field(rs, 2)};
}

std::optional<CnabParametersStore::Account> CnabParametersStore::account(
    const std::string& key, const std::string& code, const std::string& bank_key) {
  // The bank narrows only a search by code, since the same account code may exist at several
  // banks; with a key, both code and bank are ignored.
  db::Recordset rs = conn_->open(
      "SELECT bacc_pkey, bacc_code, bacc_owne_name, bacc_bank_fkey FROM Bank_Account"
      " WHERE bacc_pkey = $1 OR ($1 = '' AND bacc_code = $2"
      " AND ($3 = '' OR bacc_bank_fkey = $3)) ORDER BY bacc_pkey LIMIT 1",
      {db::Value(key), db::Value(code), db::Value(bank_key)});
  if (rs.EOF_()) return std::nullopt;
  return Account{field(rs, 0), field(rs, 1), field(rs, 2), field(rs, 3)};
}

}  // namespace finance::banking
