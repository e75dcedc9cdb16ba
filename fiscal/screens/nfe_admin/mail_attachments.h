// The attachments the NF-e module mails with an authorised document, placed in the branch's
// transmitter folder of authorised documents (Enviado/Autorizados/yyyyMM/) just before the
// mail request: the authorised XML ("<key>-procNFe.xml") and, when the branch asks for it
// (setting "NFE_SEND_MAIL_DANFE" = "1"), the DANFE in PDF ("<key>-procNFe.pdf"); for a service
// document its PDF ("NFSE_<number>.pdf"). Missing folders are created; files already there
// (in any letter case) are left as they are. A branch without a transmitter folder gets none.
#pragma once

#include <functional>
#include <string>

namespace fiscal {

// What makes the files: the print of the document exported to a PDF file in the month folder
// without showing it (installed by the printing of documents), and the writer of the stored
// authorised XML (a default one writes the document's stored XML when none is installed).
struct MailAttachmentMakers {
  std::function<void(const std::string& fiou_pkey, const std::string& month_folder)> export_pdf;
  std::function<void(const std::string& fiou_pkey, const std::string& month_folder)> write_xml;
};
MailAttachmentMakers& mail_attachment_makers();

// Registers the two builders with the mail of documents
// (fiscal/screens/printing/nota_fiscal_mail.h).
void install_mail_attachments();

void Build_DANFE_Attachments(const std::string& sFiou_Pkey, const std::string& sFilial);
void Build_NFSe_PDF(const std::string& sFiou_Pkey, const std::string& sFilial);

}  // namespace fiscal
