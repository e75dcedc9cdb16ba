#include "fiscal/nfe_transmission/nfe_mail.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "core/data/recordset_fields.h"
#include "core/mail/smtp_mail.h"
#include "core/services/hook_registry.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/strings.h"
#include "security/secrets/secret_setting.h"

namespace fiscal::nfe_transmission {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultConsumer = "01000000";

SenderAnswer failure(std::string reason) { return {false, "ERRO", std::move(reason)}; }

struct MailDocument {
  std::string site, month, access_key, number, model, xml, address, recipient, issuer;
  bool distributor = false;  // the consumer's invoice mailed to its distributor
};

std::optional<MailDocument> read_document(db::Connection& conn, const std::string& fiou_pkey) {
  db::Recordset rs = conn.open(
      "SELECT d.fiou_site, to_char(d.fiou_date, 'YYYYMM'), d.fiou_nfe_chave_acesso,"
      " d.fiou_docu_numb, r.seri_modelo, d.fiou_nfe_xml, d.fiou_cust_fkey, d.fiou_dist_fkey,"
      " c.cust_email_nfe, s.dist_nfe_mail, c.cust_desc, s.dist_desc, t.site_desc"
      " FROM Fiscal_Document_Out d LEFT JOIN Customer c ON c.cust_pkey = d.fiou_cust_fkey"
      " LEFT JOIN Distributor s ON s.dist_pkey = d.fiou_dist_fkey"
      " LEFT JOIN Fiscal_Series r ON r.seri_pkey = d.fiou_seri"
      " LEFT JOIN Site t ON t.site_code = d.fiou_site WHERE d.fiou_pkey = $1",
      {db::Value(fiou_pkey)});
  if (rs.EOF_()) return std::nullopt;
  MailDocument d;
  d.site = core::trimmed(rs, 0);
  d.month = core::trimmed(rs, 1);
  d.access_key = core::trimmed(rs, 2);
  d.number = core::text_of(rs, 3);
  d.model = vb::UCase(core::trimmed(rs, 4));
  d.xml = core::text_of(rs, 5);
  // The default consumer's invoice goes to its distributor, as the program's own check reads.
  d.distributor = core::trimmed(rs, 6) == kDefaultConsumer && !core::trimmed(rs, 7).empty();
  d.address = core::trimmed(rs, d.distributor ? 9 : 8);
  d.recipient = core::trimmed(rs, d.distributor ? 11 : 10);
  d.issuer = core::trimmed(rs, 12);
  return d;
}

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
std::optional<std::string> attachments(db::Connection& conn, const MailDocument& d, bool service,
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
  const std::optional<MailDocument> found = read_document(conn, fiou_pkey);
  if (!found) return failure("O documento " + fiou_pkey + " não foi encontrado.");
  MailDocument d = *found;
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
  return send(conn, d.site, std::move(message));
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
