// The numbering sequences of outgoing documents: NSU, NF-e numbers per series, group documents,
// RPS and internal NFS-e batches per series, and coupon numbers per series.
//
// A number is the highest one stored plus one, taken under the row lock of the sequence's
// counter (Fiscal_Document_Out_Counter) inside the caller's saving transaction: a second
// workstation asking for the same sequence waits until the first one's transaction ends and
// then gets the next number; a rollback gives the number back with the rest of the save. The
// counter is created on first use from the highest number already stored, and a number stored
// by some other path above the counter is still taken into account, so installed data and
// hand-written numbers continue the sequence. Each call takes a number: ask once per document
// and store it before committing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace fiscal {

enum class DocumentSequence {
  Nsu,        // fiou_nsu over every document
  NfeNumber,  // all-digit fiou_docu_numb of a series
  Group,      // "GRP" + seven digits of the group documents
  Rps,        // fiex_nfse_numero_rps of a series
  NfseBatch,  // fiex_nfse_lote_interno of a series
  EcfNumber,  // characters 4 to 10 of fiou_docu_numb of a series, when all digits
};

// The next number of the sequence (`series` is ignored for Nsu and Group). Raises
// std::logic_error outside a transaction, db::Error 55P03 when another workstation holds the
// sequence longer than the lock timeout, and what the server raises.
std::int64_t take_document_number(db::Connection& conn, DocumentSequence sequence,
                                  const std::string& series);

// The next `count` keys of outgoing document items, "##" and 32 digits, in one ask of the core's
// numbering, whose lock holds them until the caller's transaction ends.
std::vector<std::string> take_item_keys(db::Connection& conn, std::size_t count);

}  // namespace fiscal
