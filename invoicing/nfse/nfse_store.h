// The store of the NFS-e screens and return readers: every statement they run on the outgoing
// documents, their extension rows and the NFS-e series. Values always go as parameters.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/db/value.h"

namespace invoicing::nfse::store {

// --- return readers ---------------------------------------------------------------------

// The document of an RPS number, within the branch when one is given; of the documents that
// share it, the one of the lowest key. Empty when none.
std::string document_of_rps(const std::string& rps, const std::optional<std::string>& branch);

void set_situation(const std::string& fiou_pkey, const std::string& text);

// A batch received by the municipality: the status, the receipt and, when valid, its time.
void write_receipt(const std::string& fiou_pkey, const std::string& situation,
                   const std::string& receipt, const std::optional<std::string>& time);

// An NFS-e the municipality issued for the document's RPS.
struct IssuedNfse {
  std::string code;  // the verification code
  std::string xml;
  std::string xml_filename;
  std::optional<std::string> time;  // the issue time, when valid
  bool authorise = false;           // fiou_stat "4" as well
  bool mail_pending = false;        // fiou_nfe_email 0: its e-mail still to be sent
  std::string id;
  std::optional<std::string> url;  // the link, for the standards that give one
};
// Writes it onto the document and its extension row; false, with nothing written, when the
// document is cancelled (a cancelled NFS-e never becomes authorised again).
bool write_issued(const std::string& fiou_pkey, const IssuedNfse& nfse);

// Every document of the branch in the internal batch: status and municipal batch number, and
// the send time when valid; the number of documents written.
long write_batch_receipt(const std::string& branch, const std::string& batch,
                         const std::string& situation, const std::string& municipal_batch,
                         const std::optional<std::string>& time);

// --- RPS sending screen -----------------------------------------------------------------

// The standard of the first NFS-e series (by key), whatever its branch; empty when none.
std::string screen_standard();
// The first NFS-e series of the branch (by key); empty when none.
std::string branch_series(const std::string& branch);
// The branch's pending RPS with the list's columns, by RPS number ($1 the branch).
extern const std::string kPendingRpsQuery;
db::Recordset pending_rps(const std::string& branch);
long count_pending(const std::string& branch);
// The batch marks of a send: the internal batch on the document, its status emptied.
void mark_for_batch(const std::string& fiou_pkey, const std::string& batch);
// The same on every pending RPS of the branch; how many.
long mark_pending_for_batch(const std::string& branch, const std::string& batch);
std::string document_site(const std::string& fiou_pkey);
// The keys of the branch's pending RPS.
std::vector<std::string> pending_keys(const std::string& branch);

// The marks a send or a generation writes, as the documents held them before, so that a
// request the connector failed leaves the documents as they were (the numbers given stay).
struct SavedMarks {
  std::string fiou_pkey;
  db::Value batch, situation, printed, mail, batch_time;
};
std::vector<SavedMarks> saved_marks(const std::vector<std::string>& keys);
void restore_marks(const std::vector<SavedMarks>& marks);

// --- remittance screens -----------------------------------------------------------------

// The documents of the standard's series still to be sent, authorised or printed ($1 the
// standard).
extern const char* const kRemittanceQuery;
db::Recordset remittance_list(const std::string& standard);
// The first series of model "NFSE" (by key), which numbers every remittance; empty when none.
std::string numbering_series();
// The remittance marks of a generation.
void mark_for_remittance(const std::string& fiou_pkey, const std::string& batch);
// The document's number and RPS number as stored (empty and 0 when not set).
struct DocumentNumbers {
  std::string docu_numb;
  long rps = 0;
};
DocumentNumbers numbers_of(const std::string& fiou_pkey);
void set_document_number(const std::string& fiou_pkey, const std::string& number);
void set_rps(const std::string& fiou_pkey, const std::string& rps, const std::string& number);
std::string nfse_url(const std::string& fiou_pkey);
void mark_printed(const std::string& fiou_pkey);

}  // namespace invoicing::nfse::store
