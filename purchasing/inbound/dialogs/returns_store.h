// The store of the links of returned inbound items to the outgoing items they return: goods sent
// to a third party and sent back (a remittance return), and sold goods sent back by the customer
// (a sales return). It lists a document's returned items not linked yet, the outgoing items each
// can return with what is still pending on them, and saves the links in one transaction.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/db/connection.h"

namespace purchasing::inbound::dialogs {

enum class ReturnKind { Remittance, Sale };

// Who sent the goods back, as the search for their outgoing items uses it: the supplier and the
// customer of the document (the customer-issuer placeholder supplier emptied when there is a
// customer) for a remittance; the digits of the issuer's document number for a sale.
struct ReturnParty {
  std::string supplier, customer, digits;
};
ReturnParty return_party(db::Connection& conn, ReturnKind kind, const std::string& fiin_pkey);

// A received item of the document whose movement type controls remittances (or marks a sales
// return) and that no return links yet.
struct ReturnedItem {
  std::string code, description, unit;
  double quantity = 0;
  std::string entry_kardex;  // the item's entry into stock
  std::string fiit_id, product;
};
std::vector<ReturnedItem> returned_items(db::Connection& conn, ReturnKind kind,
                                         const std::string& fiin_pkey);

// An outgoing item the returned product may come back from.
struct ReturnCandidate {
  std::string date, number;
  double quantity = 0, pending = 0;
  std::string fiot_id;
  std::string kardex;  // the remittance's kardex row, or the sale's own
};
// The candidates of the product, in the order of their documents' numbers, whatever their
// pending quantity. A sales return whose issuer has no document number finds none.
std::vector<ReturnCandidate> return_candidates(db::Connection& conn, ReturnKind kind,
                                               const ReturnParty& party,
                                               const std::string& product);

// The product's code and description, trimmed (empty when there is no such product).
std::pair<std::string, std::string> product_code_description(db::Connection& conn,
                                                             const std::string& product);

// A quantity or cost as the links take it: cut (not rounded) to two decimals.
double two_decimals(double value);

// A returned item and the outgoing item chosen for it.
struct ReturnLink {
  ReturnedItem item;
  std::string fiot_id;
  std::string kardex;  // the chosen candidate's kardex row
  std::string number;  // the chosen candidate's document number
};

struct ReturnSaveResult {
  bool ok = false;
  int linked = 0;       // items linked (direct-sale products are passed over)
  std::string message;  // why nothing was saved
};
// Saves every link in one transaction on the session's connection: a remittance return takes
// the quantity out of the third party's warehouse at the remittance's cost; either kind gives
// the returned item and its entry row the outgoing cost and replays the receiving warehouse's
// kardex. An item linked meanwhile, an outgoing item whose pending quantity no longer covers the
// rows linked to it, a third party's warehouse without the goods or a failing statement saves
// nothing.
ReturnSaveResult save_return_links(ReturnKind kind, const std::string& fiin_pkey,
                                   const ReturnParty& party, const std::vector<ReturnLink>& links);

}  // namespace purchasing::inbound::dialogs
