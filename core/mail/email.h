// The outgoing mail queue: `Email` rows that the mail sender outside the system delivers
// (e-mails, and text messages queued in the same table), the sending accounts of
// `Email_Conta` and their mailboxes in `Email_Caixa`. Queueing numbers the row through the
// shared numbering routine, so two workstations queueing at once never share an `email_id`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/connection.h"

namespace core {

struct QueuedEmail {
  std::string origem;         // `email_origem`: the sender; empty for the account's own
  std::string destino;        // `email_destino`: the recipient (or the phone number)
  std::string assunto;        // `email_assunto`
  std::string corpo;          // `email_corpo`
  std::optional<long> caixa;  // `email_emcai_id`: the mailbox; none gives NULL
  std::optional<long> conta;  // `email_emcon_id`: the account; none gives NULL
};

// Inserts the row with the next `email_id`, `email_data` the server's time and an empty
// `email_erros`, and returns the number. Inside the caller's open transaction it becomes part
// of it; otherwise it commits on its own. Database errors reach the caller.
std::int64_t queue_email(db::Connection& conn, const QueuedEmail& mail);

// `emcon_from` of the account, trimmed; empty when there is no such account.
std::string account_sender(db::Connection& conn, long account);

// `Cls_Trevandolio.Enviar_SMS`: queues a text message to a phone number as one `Email` row
// (subject "SMS OS", mailbox 5, no sender). Nothing is queued when the trimmed number or
// message is empty, or when the number holds no digit. Otherwise `sNumero` keeps its digits only,
// loses one leading "0" and gets
// "+55" in front; the caller's variable receives that form. On the global connection.
void Enviar_SMS(std::string& sNumero, std::string_view sMensagem);

enum class Mailbox { Outgoing, Deleted };
// `emcai_id` of the account's outgoing (`emcai_saida` = 1) or deleted-items
// (`emcai_excluidos` = 1) box, the lowest when there are several; 0 when it has none.
long account_mailbox(db::Connection& conn, long account, Mailbox kind);

}  // namespace core
