// The store of a redefinition of an outgoing document's duplicates at the cash desk: what the
// dialog reads of the document and of the payment types, the card split of a cash part, and
// the save, which replaces every receivable of the document by a cash title, the settled titles
// of its cash parts (linked to it as renegotiations) and the settled instalments, all through
// the financial movement engine in one transaction. Every posting is checked: one that fails
// rolls the whole save back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace invoicing::subforms {

struct RedefinedDocument {
  std::string key, number, customer, site, series, order;
  vb::DateTime date;
  vb::Currency value;
};
std::optional<RedefinedDocument> redefined_document(const std::string& fiou_pkey);

struct PaymentTypeEntry {
  std::string key, name;
};
// The payment types for cash parts (use 1 or 3) or for instalments (use 1 or 2).
std::vector<PaymentTypeEntry> payment_types(bool cash_parts);
bool is_card_payment(const std::string& acpa_pkey);

struct CardInstalment {
  vb::DateTime due;
  vb::Currency percent, value;
};
struct CardSplit {
  std::string payment_type, card_operator, crdmg_id, authorisation;
  int final_instalment = 1;
  vb::Currency value;
  std::vector<CardInstalment> instalments;
};
// The split of a cash part by the payment type's instalment lines, each due at `now` plus its
// clearing days; none when the type has no lines. Each instalment is rounded to the cent, the
// last one taking the rest, so the titles add up to the part exactly.
std::optional<CardSplit> card_split(const std::string& acpa_pkey, vb::Currency value,
                                    vb::DateTime now);

struct CashPart {
  vb::Currency value;
  std::string payment_type;
  std::optional<CardSplit> split;
};
struct LaterPart {
  long days = 0;
  vb::Currency value;
  std::string payment_type;
};
struct Redefinition {
  RedefinedDocument document;
  std::string bank_account;  // where settlements that post to the bank go
  std::vector<CashPart> cash;
  std::vector<LaterPart> later;
};

// Replaces the document's receivables; false (nothing changed) when the engine refuses any
// step, with its reason in `error`.
bool redefine_duplicates(const Redefinition& r, std::string& error);

}  // namespace invoicing::subforms
