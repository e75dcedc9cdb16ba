// What the workbench's cancellations read and write: a release request returned to pending
// with its logged justification, the protocols that decide how a document is cancelled, the
// document of an NF-e access key, and the reopening of a document cancelled only in the system
// so that its cancellation at the tax authority can follow.
#pragma once

#include <string>

namespace invoicing::workbench {

// Returns an approved request to pending and logs the change with the user and the
// justification, in one transaction; false, with nothing written, when the request is no
// longer approved (another workstation released or returned it meanwhile).
bool return_request_to_pending(const std::string& solbp_id, const std::string& justification);

// The document as its cancellation sees it; every text trimmed, NULL as empty.
struct CancelDocument {
  bool found = false;
  bool electronic = false;  // series model "55" or "65"
  std::string status;
  std::string auth_protocol, cancel_protocol, denial_protocol;
  std::string site, access_key, situation;  // fiou_nfe_situacao: the authority's last answer
  bool sent = false;                        // it went in a batch (a batch number or a receipt)
  // Sent for authorisation and not answered yet: no protocol, no denial, and the last answer
  // no status of the authority other than "received" (103) or "in processing" (105) (a
  // transmission error's text, or none).
  bool pending() const;
};
CancelDocument cancel_document(const std::string& fiou_pkey);

// The document whose NF-e access key is these 44 digits (the first by key); found false when
// none has it.
struct AccessKeyDocument {
  bool found = false;
  std::string fiou_pkey, status, cancel_protocol;
};
AccessKeyDocument document_by_access_key(const std::string& digits);

// Puts a document cancelled in the system back to issued ("4") with the cancellation request
// date set and its items' kardex links cleared (their stock already came back). Runs in the
// caller's transaction.
void reopen_for_cancellation(const std::string& fiou_pkey);

// True when the tax authority registered the document's cancellation event.
bool cancellation_registered(const std::string& fiou_pkey);

}  // namespace invoicing::workbench
