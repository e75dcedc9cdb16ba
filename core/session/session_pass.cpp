#include "core/session/session_pass.h"

#include "platform/db/recordset.h"

namespace core {

std::string issue_session_pass(db::Connection& conn, const std::string& user_key) {
  conn.execute("DELETE FROM VOQ_Sessao_Passe WHERE sepa_validade < GETDATE()");
  db::Recordset rs = conn.open("SELECT encode(gen_random_bytes(32), 'hex')");
  const std::string pass = rs.Fields(0).Value().text_or_empty();
  conn.execute(
      "INSERT INTO VOQ_Sessao_Passe (sepa_hash, sepa_cuse_fkey, sepa_validade) VALUES"
      " (encode(digest($1, 'sha256'), 'hex'), $2, GETDATE() + interval '2 minutes')",
      {db::Value(pass), db::Value(user_key)});
  return pass;
}

std::optional<std::string> redeem_session_pass(db::Connection& conn, const std::string& pass) {
  if (pass.empty()) return std::nullopt;
  db::Recordset rs = conn.open(
      "DELETE FROM VOQ_Sessao_Passe WHERE sepa_hash = encode(digest($1, 'sha256'), 'hex')"
      " AND sepa_validade >= GETDATE() RETURNING sepa_cuse_fkey",
      {db::Value(pass)});
  if (rs.EOF_()) return std::nullopt;
  return rs.Fields(0).Value().text_or_empty();
}

}  // namespace core
