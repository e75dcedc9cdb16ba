// The drafts of inbound documents not saved yet (`Fiscal_Document_In_Item_Draft`): one row
// per item typed by hand, kept for the issuer and the document number so that an interrupted
// document can be taken up again. Rows are written once and never changed; the start-up
// housekeeping deletes those older than a month.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"
#include "purchasing/inbound/form_store/inbound_form_store.h"
#include "purchasing/inbound/inbound_values.h"

namespace purchasing::inbound::form_store {

// Whose document a draft belongs to: the issuer's supplier or customer key and the number.
struct DraftIssuer {
  std::optional<std::string> dist_pkey;  // written as NULL when empty-optional
  std::optional<std::string> cust_pkey;
  std::string numero;
};

// Writes the item's draft row, stamped with the server's time and the session user.
void write_draft(const DraftIssuer& issuer, const InboundItemValues& item,
                 const vb::Currency& valor_ipi);

// One stored draft row with what its product and user say now.
struct DraftRow {
  InboundItemValues item;  // the values the row kept, read to two decimals
  DraftProduct product;
  std::string dist_pkey, cust_pkey;
  std::string user_name;
  vb::DateTime registered;
};

// The draft rows of the issuer's document number, oldest first; rows whose product or user no
// longer exists are left out. The series is not part of a draft.
std::vector<DraftRow> read_drafts(bool supplier, const std::string& issuer_key,
                                  const std::string& numero);

}  // namespace purchasing::inbound::form_store
