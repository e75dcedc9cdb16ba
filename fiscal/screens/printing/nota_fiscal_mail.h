// The e-mail of an authorised NF-e or NFS-e through the NF-e module: the recipient (the
// customer, or the supplier of a document to the default consumer) must have an address with
// "@", the user confirms, the attachments are built, and the module is asked to send
// ("SENDMAIL_NFE" / "SENDMAIL_NFSE", the document key, the document's branch) and waited for.
#pragma once

#include <functional>
#include <string>

namespace fiscal {

// The attachments the NF-e module sends with the mail, built by the electronic documents'
// area when it registers them here: the authorised XML and DANFE of an NF-e, the PDF of an
// NFS-e. Without a builder the module attaches what it finds.
struct MailAttachmentBuilders {
  std::function<void(const std::string& document, const std::string& site)> danfe;
  std::function<void(const std::string& document, const std::string& site)> nfse_pdf;
};
MailAttachmentBuilders& mail_attachment_builders();

// The default consumer customer, whose documents to a supplier go to the supplier.
inline constexpr const char* kDefaultConsumer = "01000000";

}  // namespace fiscal
