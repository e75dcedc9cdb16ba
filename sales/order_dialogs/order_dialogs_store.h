// The data of the order's small dialogs: the registered order types, and the customer's
// acceptance of a budget or an order (its date and memo, saved with the follow-up event that
// records it, in one transaction).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace sales::order_dialogs {

struct OrderType {
  std::string text;  // "code - description"
  std::string key;
};
// By code.
std::vector<OrderType> order_types();

// The document the acceptance is of: the budget when its key is given, else the order.
struct AcceptanceDocument {
  std::string vivi_pkey, sebu_pkey;
};

struct Acceptance {
  std::optional<vb::DateTime> date;  // none: not accepted
  std::string memo;
};
// nullopt when the document does not exist.
std::optional<Acceptance> acceptance(const AcceptanceDocument& doc);

// Writes the date (Null for none) and the trimmed memo (empty stays empty) and adds the event
// "Informação de Aceite INSERIDA" or "REMOVIDA" on the document, owned by the system user.
// Both or neither are saved; raises on failure.
void save_acceptance(const AcceptanceDocument& doc, const Acceptance& a);

// The Quenda installation's acceptance of an order: also the branch that buys for it, and, when
// `move_items` and a date are given, every item of the order moved to position 11 with one log
// row each. The order's own branch when no purchase branch was chosen yet.
struct PurchaseBranch {
  std::string site, purchase_site;  // trimmed; purchase_site empty when none was chosen
};
std::optional<PurchaseBranch> purchase_branch(const std::string& vivi_pkey);
// The acceptance, its event, the purchase branch and the items' position in one transaction.
void save_order_acceptance(const std::string& vivi_pkey, const Acceptance& a,
                           const std::string& purchase_site, bool move_items);

}  // namespace sales::order_dialogs
