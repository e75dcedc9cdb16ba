#include "finance/settlement_desk/cheque_store.h"

#include "core/session/session_context.h"
#include "finance/engine/engine_support.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace finance::settlement {

namespace {

// The bank code is the bank key without the company code when the bank row is missing.
constexpr const char* kColumns =
    "SELECT c.chec_pkey, coalesce(b.bank_code, substr(c.chec_bank_fkey::text, 3)) AS bank_code,"
    " b.bank_desc, c.chec_agenc, c.chec_cc, c.chec_docu_numb, c.chec_sacado, c.chec_cred_date,"
    " c.chec_valo FROM Checks c LEFT JOIN Bank b ON b.bank_pkey = c.chec_bank_fkey ";

DeskCheque row(const db::Recordset& rs) {
  auto text = [&](const char* f) { return vb::Trim(rs.Fields(f).Value().text_or_empty()); };
  DeskCheque c;
  c.key = text("chec_pkey");
  c.bank_code = text("bank_code");
  c.bank_desc = text("bank_desc");
  c.agency = text("chec_agenc");
  c.account = text("chec_cc");
  c.number = text("chec_docu_numb");
  c.issuer = text("chec_sacado");
  const db::Value credit = rs.Fields("chec_cred_date").Value();
  if (!credit.is_null()) c.credit_date = credit.as_date();
  c.value = engine::cut(engine::money(rs.Fields("chec_valo").Value()), 2);
  return c;
}

db::Connection& conn() { return Session().Connection(); }

}  // namespace

BankName bank_by_key(const std::string& bank_pkey) {
  db::Recordset rs =
      conn().open("SELECT bank_code, bank_desc FROM Bank WHERE bank_pkey = $1", {bank_pkey});
  if (rs.EOF_()) return {};
  return {vb::Trim(rs.Fields(0).Value().text_or_empty()),
          vb::Trim(rs.Fields(1).Value().text_or_empty())};
}

std::optional<DeskCheque> registered_cheque(const std::string& bank_pkey, const std::string& agency,
                                            const std::string& account, const std::string& number) {
  db::Recordset rs =
      conn().open(std::string(kColumns) +
                      "WHERE c.chec_bank_fkey = $1 AND c.chec_agenc = $2 AND c.chec_cc = $3 AND"
                      " c.chec_docu_numb = $4 ORDER BY c.chec_pkey LIMIT 1",
                  {bank_pkey, agency, account, number});
  if (rs.EOF_()) return std::nullopt;
  return row(rs);
}

DeskCheques registered_cheques(const std::vector<std::string>& keys) {
  DeskCheques out;
  db::Recordset rs = conn().open(
      std::string(kColumns) +
          "JOIN unnest($1::citext[]) WITH ORDINALITY k(key, n) ON k.key = c.chec_pkey ORDER BY k.n",
      {engine::key_array(keys)});
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back(row(rs));
  return out;
}

std::optional<DeskCheque> cheque_by_key(const std::string& key) {
  db::Recordset rs = conn().open(std::string(kColumns) + "WHERE c.chec_pkey = $1", {key});
  if (rs.EOF_()) return std::nullopt;
  return row(rs);
}

}  // namespace finance::settlement
