/*
 * Two builders, one for the DANFE and XML of a product document and one for the PDF of a service
 * document, share one path: read the document's month, key and number, turn the month into a
 * folder under the branch's transmitter path, and make just the files not yet there. A missing
 * document or folder ends the work silently. The files themselves come from the session's makers,
 * which other code may replace.
 */
#include "fiscal/screens/nfe_admin/mail_attachments.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/screens/printing/nota_fiscal_mail.h"
#include "platform/vb/strings.h"

namespace fiscal {
namespace {

namespace fs = std::filesystem;

struct MailDocument {
  std::string month;  // yyyyMM of fiou_date
  std::string access_key;
  std::string number;
};

std::optional<MailDocument> mail_document(const std::string& fiou_pkey) {
  db::Recordset rs = Session().Connection().open(
      "SELECT to_char(fiou_date, 'YYYYMM'), fiou_nfe_chave_acesso, fiou_docu_numb"
      " FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
      {db::Value(fiou_pkey)});
  // No value means no such document, and both builders then return without touching the disk.
  if (rs.EOF_()) return std::nullopt;
  return MailDocument{core::trimmed(rs, 0), core::trimmed(rs, 1), core::text_of(rs, 2)};
}

// The month folder of the document's authorised files, created with every missing level; empty
// when the branch has no transmitter folder, the document has no date or the folder cannot be
// made.
std::optional<fs::path> month_folder(const std::string& site, const MailDocument& doc) {
  const std::string base = Marn_Generic::GetSetting("NFE_UNINFE_PATH", nullptr, site);
  if (base.empty() || doc.month.empty()) return std::nullopt;
  // A document dated 15 March 2024 in a branch based at /uninfe gets
  // /uninfe/Enviado/Autorizados/202403.
  const fs::path folder = fs::path(base) / "Enviado" / "Autorizados" / doc.month;
  std::error_code ec;
  fs::create_directories(folder, ec);
  // The directory itself is tested, because create_directories also returns false when the folder
  // was there already.
  if (!fs::is_directory(folder, ec)) return std::nullopt;
  return folder;
}

// Whether the folder holds a file of that name, letters compared without case.
bool present(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  const std::string wanted = vb::UCase(name);
  // A folder that cannot be opened yields an empty iteration, so the file counts as absent.
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
    if (vb::UCase(e.path().filename().string()) == wanted) return true;
  return false;
}

// The stored authorised XML of the document, under the name the transmitter gives it.
void write_stored_xml(const std::string& fiou_pkey, const std::string& folder) {
  db::Recordset rs = Session().Connection().open(
      "SELECT fiou_nfe_chave_acesso, fiou_nfe_xml FROM Fiscal_Document_Out WHERE fiou_pkey = $1"
      " AND COALESCE(fiou_nfe_xml, '') <> ''",
      {db::Value(fiou_pkey)});
  if (rs.EOF_()) return;
  // Binary mode keeps the stored bytes unchanged; newline translation would alter a signed
  // document.
  std::ofstream(fs::path(folder) / (core::trimmed(rs, 0) + "-procNFe.xml"), std::ios::binary)
      << core::text_of(rs, 1);
}

}  // namespace

MailAttachmentMakers& mail_attachment_makers() {
  MailAttachmentMakers& m = Session().State<MailAttachmentMakers>();
  // Filled in on each access, so write_xml can be called without a test, while export_pdf may be
  // empty and needs one.
  if (!m.write_xml) m.write_xml = write_stored_xml;
  return m;
}

void install_mail_attachments() {
  mail_attachment_builders().danfe = Build_DANFE_Attachments;
  mail_attachment_builders().nfse_pdf = Build_NFSe_PDF;
}

void Build_DANFE_Attachments(const std::string& sFiou_Pkey, const std::string& sFilial) {
  const std::optional<MailDocument> doc = mail_document(sFiou_Pkey);
  if (!doc) return;
  const std::optional<fs::path> folder = month_folder(sFilial, *doc);
  if (!folder) return;
  const MailAttachmentMakers& makers = mail_attachment_makers();
  if (Marn_Generic::GetSetting("NFE_SEND_MAIL_DANFE", nullptr, sFilial) == "1" &&
      !present(*folder, doc->access_key + "-procNFE.pdf") && makers.export_pdf)
    makers.export_pdf(sFiou_Pkey, folder->string());
  // The name here ends in NFE and write_stored_xml writes NFe; present() ignores case, so they
  // match.
  if (!present(*folder, doc->access_key + "-procNFE.xml"))
    makers.write_xml(sFiou_Pkey, folder->string());
}

void Build_NFSe_PDF(const std::string& sFiou_Pkey, const std::string& sFilial) {
  const std::optional<MailDocument> doc = mail_document(sFiou_Pkey);
  if (!doc) return;
  const std::optional<fs::path> folder = month_folder(sFilial, *doc);
  if (!folder) return;
  const MailAttachmentMakers& makers = mail_attachment_makers();
  // The maker receives the folder but no name, so its file must be called, say, NFSE_1234.pdf for
  // number 1234, or the next call exports it again.
  if (!present(*folder, "NFSE_" + doc->number + ".pdf") && makers.export_pdf)
    makers.export_pdf(sFiou_Pkey, folder->string());
}

}  // namespace fiscal
