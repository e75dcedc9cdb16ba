#include "fiscal/nfe_transmission/nfe_mail.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "core/mail/smtp_mail.h"
#include "core/services/hook_registry.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/nfe_transmission/transmission_store.h"
#include "platform/vb/strings.h"
#include "security/secrets/secret_setting.h"

namespace fiscal::nfe_transmission {
namespace {

namespace fs = std::filesystem;

SenderAnswer failure(std::string reason) { return {false, "ERRO", std::move(reason)}; }

// The file of that name in the folder, letters compared without case.
std::optional<fs::path> find_file(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  const std::string wanted = vb::UCase(name);
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
    if (e.is_regular_file(ec) && vb::UCase(e.path().filename().string()) == wanted) return e.path();
  return std::nullopt;
}

std::string setting(db::Connection& conn, const char* key, const std::string& site) {
  std::string value = vb::Trim(Marn_Generic::GetSetting(key, &conn, site));
  if (value.empty() && !site.empty()) value = vb::Trim(Marn_Generic::GetSetting(key, &conn));
  return value;
}

// The attachments of the document from its month folder: the authorised XML (written from the
// stored one when the folder lacks it) and the DANFE when it is there; for a service invoice
// its PDF. A reason in Portuguese when a file the mail needs is missing.
std::optional<std::string> attachments(db::Connection& conn, const MailFacts& d, bool service,
                                       std::vector<std::string>& files) {
  const std::string base = setting(conn, "NFE_UNINFE_PATH", d.site);
  if (base.empty())
    return "A pasta base do transmissor não está configurada para a filial " + d.site +
           " (configurações da NF-e, aba \"Configuração\"): os arquivos da nota ficam nela.";
  const fs::path folder = fs::path(base) / "Enviado" / "Autorizados" / d.month;
  if (service) {
    const std::string name = "NFSE_" + d.number + ".pdf";
    const std::optional<fs::path> pdf = find_file(folder, name);
    if (!pdf) return "O PDF da NFS-e (" + (folder / name).string() + ") não foi encontrado.";
    files.push_back(pdf->string());
    return std::nullopt;
  }
  std::optional<fs::path> xml = find_file(folder, d.access_key + "-procNFe.xml");
  if (!xml) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    xml = folder / (d.access_key + "-procNFe.xml");
    std::ofstream(*xml, std::ios::binary) << d.xml;
    if (!fs::is_regular_file(*xml, ec))
      return "Não foi possível gravar o XML autorizado em " + xml->string() + ".";
  }
  files.push_back(xml->string());
  if (const std::optional<fs::path> pdf = find_file(folder, d.access_key + "-procNFe.pdf"))
    files.push_back(pdf->string());
  return std::nullopt;
}

// Sends through the branch's server; the answer the program shows.
SenderAnswer send(db::Connection& conn, const std::string& site, core::SmtpMessage message) {
  const core::SmtpSettings settings = core::smtp_settings(conn, site);
  if (const std::optional<std::string> missing = core::smtp_missing(settings, site))
    return failure(*missing);
  if (const std::optional<std::string> refused = core::send_smtp(settings, message))
    return failure(*refused);
  return {true, "OK", "E-mail enviado para " + vb::Join(message.to, ", ") + "."};
}

}  // namespace

SenderAnswer mail_document(db::Connection& conn, const std::string& fiou_pkey,
                           const std::string& site, bool service) {
  MailFacts d = mail_facts(conn, fiou_pkey);
  if (!d.found) return failure("O documento " + fiou_pkey + " não foi encontrado.");
  if (!vb::Trim(site).empty()) d.site = vb::Trim(site);
  const std::string kind = service ? "NFS-e" : d.model == "65" ? "NFC-e" : "NF-e";
  const std::vector<std::string> to = core::mail_addresses(d.address);
  if (to.empty())
    return failure(std::string(d.distributor ? "O FORNECEDOR" : "O CLIENTE") +
                   " não possui e-mail válido cadastrado para envio de nf-e.");
  if (!service && (d.access_key.size() != 44 || d.xml.find("<protNFe") == std::string::npos))
    return failure("A " + kind + " nº " + vb::Trim(d.number) +
                   " ainda não foi autorizada pela SEFAZ: não há XML autorizado para enviar.");
  core::SmtpMessage message;
  message.to = to;
  for (const char* key : {"NFE_MAIL_Cco", "NFE_MAIL_Cco2"})
    for (const std::string& copy : core::mail_addresses(setting(conn, key, d.site)))
      message.bcc.push_back(copy);
  if (const std::optional<std::string> missing = attachments(conn, d, service, message.attachments))
    return failure(*missing);
  const std::string number = vb::Trim(d.number);
  message.subject = kind + " nº " + number + (d.issuer.empty() ? "" : " - " + d.issuer);
  message.body = "Prezado(a) " + (d.recipient.empty() ? std::string("cliente") : d.recipient) +
                 ",\r\n\r\nSegue em anexo a " + kind + " nº " + number +
                 (d.issuer.empty() ? "" : " emitida por " + d.issuer) + ".\r\n" +
                 (service ? "" : "Chave de acesso: " + d.access_key + "\r\n") +
                 "\r\nEsta mensagem foi enviada automaticamente pelo VoqMarn.\r\n";
  SenderAnswer sent = send(conn, d.site, std::move(message));
  if (sent.success) mark_emailed(conn, fiou_pkey);
  return sent;
}

SenderAnswer mail_test(db::Connection& conn, const std::string& site) {
  const std::string branch = vb::Trim(site);
  const std::vector<std::string> to = core::mail_addresses(setting(conn, "NFE_MAIL_From", branch));
  if (to.empty())
    return failure(std::string("O endereço do remetente não está configurado: informe o \"E-Mail "
                               "De:\" em ") +
                   core::kMailSettingsWindow + (branch.empty() ? "" : ", filial " + branch) + ".");
  core::SmtpMessage message;
  message.to = to;
  message.subject = "VoqMarn - Teste de envio de e-mail";
  message.body =
      "Esta é uma mensagem de teste enviada pelo VoqMarn com as configurações de e-mail da NF-e" +
      (branch.empty() ? std::string() : " da filial " + branch) +
      ".\r\nSe ela chegou, o envio automático das notas por e-mail irá funcionar.\r\n";
  return send(conn, branch, std::move(message));
}

void install_mail_secret() {
  core::services::install(
      core::mail_services().secret_setting,
      [](db::Connection& conn, const std::string& key, const std::string& branch) {
        return security::GetSecretSetting(conn, key, branch);
      });
}

}  // namespace fiscal::nfe_transmission
