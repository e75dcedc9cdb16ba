#include "core/mail/email.h"

#include <optional>

#include "core/data/marn_generic_transaction.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"

namespace core {
namespace {

db::Value or_null(const std::optional<long>& v) { return v ? db::Value(*v) : db::Value::null(); }

}  // namespace

std::int64_t queue_email(db::Connection& conn, const QueuedEmail& mail) {
  // Inside the caller's transaction the mail is part of its work; alone it is one of its own.
  std::optional<Marn_Generic::TransactionScope> tx;
  if (conn.transaction_depth() == 0) tx.emplace(conn, "email.queue_email");
  const std::int64_t id = next_number(conn, {.table = "Email", .column = "email_id"});
  conn.execute(
      "INSERT INTO Email (email_id, email_origem, email_destino, email_assunto, email_corpo,"
      " email_data, email_emcai_id, email_emcon_id, email_erros)"
      " VALUES ($1, $2, $3, $4, $5, GETDATE(), $6, $7, '')",
      {db::Value(static_cast<long long>(id)), db::Value(mail.origem), db::Value(mail.destino),
       db::Value(mail.assunto), db::Value(mail.corpo), or_null(mail.caixa), or_null(mail.conta)});
  if (tx) tx->commit();
  return id;
}

void Enviar_SMS(std::string& sNumero, std::string_view sMensagem) {
  if (vb::Trim(sMensagem).empty() || vb::Trim(sNumero).empty()) return;
  std::string digits;
  for (char c : sNumero)
    if (c >= '0' && c <= '9') digits += c;
  if (!digits.empty() && digits.front() == '0') digits.erase(0, 1);
  if (digits.empty()) return;  // no phone number in it: nothing could be delivered
  sNumero = "+55" + digits;
  queue_email(Session().Connection(), {.origem = "",
                                       .destino = sNumero,
                                       .assunto = "SMS OS",
                                       .corpo = std::string(sMensagem),
                                       .caixa = 5,
                                       .conta = std::nullopt});
}

std::string account_sender(db::Connection& conn, long account) {
  db::Recordset rs =
      conn.open("SELECT emcon_from FROM Email_Conta WHERE emcon_id = $1", {db::Value(account)});
  if (rs.EOF_()) return {};
  return vb::Trim(rs.Fields(0).Value().text_or_empty());
}

long account_mailbox(db::Connection& conn, long account, Mailbox kind) {
  const char* sql = kind == Mailbox::Outgoing
                        ? "SELECT emcai_id FROM Email_Caixa WHERE emcai_emcon_id = $1"
                          " AND emcai_saida = 1 ORDER BY emcai_id LIMIT 1"
                        : "SELECT emcai_id FROM Email_Caixa WHERE emcai_emcon_id = $1"
                          " AND emcai_excluidos = 1 ORDER BY emcai_id LIMIT 1";
  db::Recordset rs = conn.open(sql, {db::Value(account)});
  if (rs.EOF_()) return 0;
  return static_cast<long>(rs.Fields(0).Value().to_long());
}

}  // namespace core
