// The NF-e module's mail: an authorised NF-e or NFC-e (its nfeProc XML and, when the branch has
// it made, the DANFE in PDF) or a service invoice's PDF mailed to the recipient's NF-e address
// with the blind copies of the branch's settings ("NFE_MAIL_Cco", "NFE_MAIL_Cco2"), and the test
// message of the settings window sent to the branch's "De:" address. Both go through the
// system's own mail routine (core/mail/smtp_mail) with the branch's mail settings; the files are
// those the program placed in the transmitter's month folder just before the request.
#pragma once

#include <string>

#include "fiscal/nfe_transmission/nfe_sender.h"
#include "platform/db/connection.h"

namespace fiscal::nfe_transmission {

// SENDMAIL_NFE (`service` false) and SENDMAIL_NFSE (`service` true): the document `fiou_pkey`;
// `site` its branch (empty: the document's).
SenderAnswer mail_document(db::Connection& conn, const std::string& fiou_pkey,
                           const std::string& site, bool service);

// SENDMAIL_TEST: a test message to the branch's "De:" address, with its settings as stored.
SenderAnswer mail_test(db::Connection& conn, const std::string& site);

// The module's start: the mail reads the server's password through the secret settings.
void install_mail_secret();

}  // namespace fiscal::nfe_transmission
