// The store of the titles made from service orders: the tagged orders that still owe their
// receivables, the installments of a payment term, the payment types, and the items of the
// tagged orders that are not billed on the invoice (the subject of the payables).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"

namespace services::console {

struct ReceivableOrder {
  std::string key;
  std::string number;  // trimmed
  std::string customer;
  std::string site;
  std::string term;
  vb::Currency invoiced;  // quantity × price of the items billed on the invoice
};
// The orders of the batch with a payment term, an invoiced total above 0 and no receivable made
// from them yet, by number.
std::vector<ReceivableOrder> receivable_orders(const std::string& batch);
// Locks the order's row until the transaction ends and tells whether a receivable already
// points at it, so a rerun, or a second workstation, never makes its titles twice.
bool lock_and_has_receivables(db::Connection& c, const std::string& order);

struct Installment {
  long days = 0;
  vb::Currency percent;
};
// By days, the first being installment 1.
std::vector<Installment> installments(const std::string& term);

// (name, key) of every payment type, by name.
std::vector<std::pair<std::string, std::string>> payment_types();
// Whether the payment type takes post-dated or at-sight cheques.
bool takes_cheques(const std::string& payment_type);

struct PayableItem {
  std::string number;   // the order's, trimmed
  std::string product;  // description, trimmed
  std::string site;
  vb::Currency value;  // quantity × unit price
};
// The items of the batch's orders not billed on the invoice, by order number.
std::vector<PayableItem> payable_items(const std::string& batch);
// The branch's default cost centre: (description, key); empty when it has none.
std::pair<std::string, std::string> branch_cost_centre(const std::string& site);

}  // namespace services::console
