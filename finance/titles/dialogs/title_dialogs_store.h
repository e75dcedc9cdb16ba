// What the title dialogs read and write besides the titles, which go through the finance
// engine: an outgoing document found by series and number, an invoice's customer, and the
// renumbering of an invoice's receivables.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace finance::titles {

struct OutgoingDocument {
  std::string key;
  std::string recipient;
  vb::DateTime issued;
  vb::Currency total;
  std::string access_key;
  std::string protocol;
  std::string protocol_time;  // as text
};
// The document of that series and number of any branch, status or kind (the first by key when
// several share them); none when no document has them.
std::optional<OutgoingDocument> outgoing_document(const std::string& series,
                                                  const std::string& number);

// The invoice's customer key and its total; none when the invoice does not exist.
struct InvoiceParty {
  std::string customer;
  vb::Currency total;
};
std::optional<InvoiceParty> invoice_party(db::Connection& conn, const std::string& invoice);

// The keys of the invoice's receivables, by original due date and key.
std::vector<std::string> invoice_receivables(db::Connection& conn, const std::string& invoice);
// How many of the invoice's receivables carry a movement besides their issue (a settlement,
// a discount, a reversal): those cannot be replaced.
long long moved_invoice_receivables(db::Connection& conn, const std::string& invoice);

// Gives every receivable of the invoice its instalment number "0001", "0002" ... in the order
// of the due dates they were created with (then of the keys).
void renumber_invoice_receivables(db::Connection& conn, const std::string& invoice);

// The share line (mod_Shared::account_share_line) of 100 % on the first default cost centre;
// empty when no cost centre is the default.
std::string default_cost_centre_line();

struct CodeText {
  std::string code;
  std::string description;
};
// The first financial code that may issue a title, by key; none when there is none.
std::optional<CodeText> first_issue_code();
// Whether settling with the code also moves a bank account; false for an unknown code.
bool code_moves_bank(const std::string& mofi_pkey);

// Every payment type as key and trimmed name, by key.
struct PaymentType {
  std::string key;
  std::string name;
};
std::vector<PaymentType> payment_types();

// The day offsets of a payment term's instalments, in their order.
std::vector<double> condition_days(const std::string& term);

}  // namespace finance::titles
