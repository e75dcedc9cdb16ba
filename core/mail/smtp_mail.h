// Mail sent by the program itself through the branch's SMTP server, when no desktop mail
// program can take a message: the server, port, user, password (kept encrypted), sender and
// TLS choice of the branch's mail settings ("NFE_MAIL_SMTP", "NFE_SEND_MAIL_SMTP_PORT",
// "NFE_MAIL_User", "NFE_MAIL_Pass", "NFE_MAIL_From", "NFE_SEND_MAIL_SSL",
// "NFE_SEND_MAIL_STARTTLS"; a branch without its own row takes the one for all branches), a
// MIME message with its attachments in base 64, sent with libcurl. The password is read only
// to log in and never written anywhere.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace core {

struct SmtpSettings {
  std::string server;     // host name; empty when the branch has none set
  int port = 0;           // 0: the usual port for the TLS choice (465 with SSL, else 587 or 25)
  std::string user;       // empty: no login
  std::string password;   // clear, read through MailServices::secret_setting
  std::string from;       // the "De:" address; the user's when it is empty and holds "@"
  bool ssl = false;       // TLS from the first byte (smtps)
  bool starttls = false;  // TLS demanded after the greeting; never falls back to clear text
  // A PEM file of the certificates to trust in place of the workstation's own list; empty: the
  // workstation's (a test's server trusts its own certificate this way).
  std::string trusted_certificates;
};

struct SmtpMessage {
  std::vector<std::string> to;  // addresses
  std::string subject;
  std::string body;                      // plain text, UTF-8
  std::vector<std::string> attachments;  // files
  std::vector<std::string> bcc;          // blind copies: in the envelope only, never in a header
};

// What the mail needs of the areas above the core: the clear value of a secret setting of a
// branch (security's decryption), installed by the program's start.
struct MailServices {
  std::function<std::string(db::Connection& conn, const std::string& key,
                            const std::string& branch)>
      secret_setting;
};
MailServices& mail_services();

// Where the mail settings are filled in, for the messages that name a missing one.
inline constexpr const char* kMailSettingsWindow =
    "Sistema › Painel de Controle › Nota Fiscal Eletrônica, aba \"Configuração de E-Mail\"";

// The branch's settings (its own rows, else those for all branches). The password is read
// only when a user is set.
SmtpSettings smtp_settings(db::Connection& conn, const std::string& branch);

// What keeps the settings from sending, in Portuguese and naming the field and the window;
// none when they can send.
std::optional<std::string> smtp_missing(const SmtpSettings& settings, const std::string& branch);

// Sends the message. None when the server accepted it; otherwise the reason in Portuguese,
// with the server's own reply when it refused, and what to check when the connection or its
// TLS (an untrusted certificate, no STARTTLS offered, the wrong choice for the port) failed.
std::optional<std::string> send_smtp(const SmtpSettings& settings, const SmtpMessage& message);

// The addresses of a recipient text separated by ";" (or ","), trimmed, those without "@"
// and those that would read as an option left out.
std::vector<std::string> mail_addresses(const std::string& recipients);

}  // namespace core
