#include "core/mail/smtp_mail.h"

#include <curl/curl.h>

#include <filesystem>
#include <memory>

#include "core/connection_failure.h"
#include "core/services/installed_service.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/base64.h"
#include "platform/vb/strings.h"

namespace core {
namespace {

// The branch's row of a setting, else the one for all branches.
std::string branch_setting(db::Connection& conn, const char* key, const std::string& branch) {
  std::string value = vb::Trim(Marn_Generic::GetSetting(key, &conn, branch));
  if (value.empty() && !vb::Trim(branch).empty())
    value = vb::Trim(Marn_Generic::GetSetting(key, &conn));
  return value;
}

// A header value as it may travel: as it stands in plain ASCII, else one encoded word. Line
// breaks never reach a header, so a subject cannot add headers of its own.
std::string header_text(const std::string& text) {
  std::string clean;
  bool ascii = true;
  for (char c : text) {
    if (c == '\r' || c == '\n') c = ' ';
    if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
    clean += c;
  }
  return ascii ? clean : "=?UTF-8?B?" + base64(clean) + "?=";
}

// The server's first refusal (a reply line of code 4xx or 5xx), to name what it refused.
int record_reply(CURL*, curl_infotype type, char* data, std::size_t size, void* out) {
  if (type != CURLINFO_HEADER_IN) return 0;
  std::string line(data, size);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  std::string& refusal = *static_cast<std::string*>(out);
  if (refusal.empty() && !line.empty() && (line[0] == '4' || line[0] == '5')) refusal = line;
  return 0;
}

struct CurlDeleter {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
  void operator()(curl_mime* m) const { curl_mime_free(m); }
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

curl_slist* append(curl_slist* list, const std::string& text) {
  return curl_slist_append(list, text.c_str());
}

// Why a send failed, in the user's words: the connection and TLS failures name what to check
// in the mail settings; a refusal quotes the server; anything else is named in Portuguese by
// the shared wording of a failed connection.
std::string failure_text(const SmtpSettings& s, int port, CURLcode rc, const std::string& refusal,
                         const std::string& detail) {
  const std::string server = s.server;
  const std::string at = server + " (porta " + std::to_string(port) + ")";
  const std::string check = std::string(": confira o servidor, a porta e as opções \"SSL\" e ") +
                            "\"StartTLS\" em " + kMailSettingsWindow + ".";
  switch (rc) {
    case CURLE_PEER_FAILED_VERIFICATION:
      return "O certificado do servidor de e-mail " + server +
             " não é reconhecido como confiável por este computador (" + detail +
             "): confira o nome do servidor ou instale o certificado da autoridade que o emitiu.";
    case CURLE_USE_SSL_FAILED:
      return "O servidor de e-mail " + server +
             " não oferece STARTTLS, e a mensagem não foi enviada sem criptografia" + check;
    case CURLE_SSL_CONNECT_ERROR:
      return "Não foi possível estabelecer a conexão segura (SSL/TLS) com o servidor de e-mail " +
             at + check;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
      if (refusal.empty())
        return "Não foi possível enviar o e-mail pelo servidor " + server + ": " +
               connection_failure(rc, server + " na porta " + std::to_string(port)) + check;
      break;
    default:
      break;
  }
  if (!refusal.empty()) return "O servidor de e-mail " + server + " recusou a mensagem: " + refusal;
  return "Não foi possível enviar o e-mail pelo servidor " + server + ": " +
         connection_failure(rc, server + " na porta " + std::to_string(port)) + ".";
}

}  // namespace

MailServices& mail_services() { return Session().State<MailServices>(); }

SmtpSettings smtp_settings(db::Connection& conn, const std::string& branch) {
  SmtpSettings s;
  s.server = branch_setting(conn, "NFE_MAIL_SMTP", branch);
  const std::string port = branch_setting(conn, "NFE_SEND_MAIL_SMTP_PORT", branch);
  if (!port.empty() && port.size() <= 5 &&
      port.find_first_not_of("0123456789") == std::string::npos)
    s.port = std::stoi(port);
  s.user = branch_setting(conn, "NFE_MAIL_User", branch);
  s.from = branch_setting(conn, "NFE_MAIL_From", branch);
  s.ssl = branch_setting(conn, "NFE_SEND_MAIL_SSL", branch) == "1";
  s.starttls = branch_setting(conn, "NFE_SEND_MAIL_STARTTLS", branch) == "1";
  if (!s.server.empty() && !s.user.empty()) {
    const auto& secret = require_installed(
        mail_services().secret_setting, "A senha do servidor de e-mail",
        "a decifração das senhas guardadas não foi instalada", "core.smtp_settings");
    s.password = secret(conn, "NFE_MAIL_Pass", branch);
    if (s.password.empty() && !vb::Trim(branch).empty())
      s.password = secret(conn, "NFE_MAIL_Pass", "");
  }
  return s;
}

std::optional<std::string> smtp_missing(const SmtpSettings& s, const std::string& branch) {
  const std::string where = std::string(" em ") + kMailSettingsWindow +
                            (vb::Trim(branch).empty() ? "" : ", filial " + vb::Trim(branch)) + ".";
  if (s.server.empty())
    return "O envio pelo servidor de e-mail não está configurado: informe o \"Servidor SMTP\"" +
           where;
  if (s.from.empty() && s.user.find('@') == std::string::npos)
    return "O endereço do remetente não está configurado: informe o \"E-Mail De:\"" + where;
  if (!s.user.empty() && s.password.empty())
    return "A senha do usuário do servidor de e-mail não está configurada: informe a \"Senha\"" +
           where;
  return std::nullopt;
}

std::vector<std::string> mail_addresses(const std::string& recipients) {
  std::vector<std::string> out;
  std::string one;
  auto flush = [&] {
    one = vb::Trim(one);
    if (!one.empty() && one.front() != '-' && one.find('@') != std::string::npos)
      out.push_back(one);
    one.clear();
  };
  for (char c : recipients) {
    if (c == ';' || c == ',') {
      flush();
    } else if (c != '\r' && c != '\n' && c != '<' && c != '>') {
      one += c;
    }
  }
  flush();
  return out;
}

std::optional<std::string> send_smtp(const SmtpSettings& s, const SmtpMessage& message) {
  if (message.to.empty()) return "Nenhum destinatário válido foi informado.";
  for (const std::string& file : message.attachments) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
      return "O anexo " + file + " não foi encontrado.";
  }
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) return "Não foi possível preparar o envio do e-mail.";
  CURL* c = curl.get();
  const int port = s.port > 0 ? s.port : s.ssl ? 465 : s.starttls ? 587 : 25;
  const std::string url =
      std::string(s.ssl ? "smtps://" : "smtp://") + s.server + ":" + std::to_string(port);
  const std::string from = s.from.empty() ? s.user : s.from;
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  if (s.starttls) curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  if (!s.trusted_certificates.empty()) {
    curl_easy_setopt(c, CURLOPT_CAINFO, s.trusted_certificates.c_str());
    curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
  }
  if (!s.user.empty()) {
    curl_easy_setopt(c, CURLOPT_USERNAME, s.user.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, s.password.c_str());
  }
  const std::string mail_from = "<" + from + ">";
  curl_easy_setopt(c, CURLOPT_MAIL_FROM, mail_from.c_str());
  std::unique_ptr<curl_slist, CurlDeleter> rcpt;
  for (const std::string& to : message.to) rcpt.reset(append(rcpt.release(), "<" + to + ">"));
  for (const std::string& to : message.bcc) rcpt.reset(append(rcpt.release(), "<" + to + ">"));
  curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());

  std::string to_header = "To: ";
  for (std::size_t i = 0; i < message.to.size(); ++i) to_header += (i ? ", " : "") + message.to[i];
  std::unique_ptr<curl_slist, CurlDeleter> headers;
  headers.reset(append(headers.release(), "From: " + from));
  headers.reset(append(headers.release(), to_header));
  headers.reset(append(headers.release(), "Subject: " + header_text(message.subject)));
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

  std::unique_ptr<curl_mime, CurlDeleter> mime(curl_mime_init(c));
  curl_mimepart* text = curl_mime_addpart(mime.get());
  curl_mime_data(text, message.body.c_str(), CURL_ZERO_TERMINATED);
  curl_mime_type(text, "text/plain; charset=UTF-8");
  curl_mime_encoder(text, "quoted-printable");
  for (const std::string& file : message.attachments) {
    curl_mimepart* part = curl_mime_addpart(mime.get());
    curl_mime_filedata(part, file.c_str());
    curl_mime_type(part, "application/octet-stream");
    curl_mime_encoder(part, "base64");
  }
  curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

  std::string refusal;
  char error[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, record_reply);
  curl_easy_setopt(c, CURLOPT_DEBUGDATA, &refusal);
  curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, 120L);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  const CURLcode rc = curl_easy_perform(c);
  std::optional<std::string> failure;
  if (rc != CURLE_OK)
    failure = failure_text(s, port, rc, refusal,
                           error[0] ? std::string(error) : std::string(curl_easy_strerror(rc)));
  // The handle goes first: its farewell to the server still reads the buffers above.
  curl.reset();
  return failure;
}

}  // namespace core
