// What the entry form asks of areas built after it: the customer's credit view and finance,
// the CRM events of the document, the grade split of a product and the product card. Each
// owner installs its part in the session; a part left empty answers that the form is not
// available (the finance parts: no warning).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sales {

// A contact the user ticked in the contact register (the name as listed, the rest trimmed).
struct ChosenContact {
  std::string name, email, phone, city, state;
};

struct OrderEntryServices {
  // The customer credit form, read-only, on the customer of that code (empty: none chosen).
  std::function<void(const std::string& customer_code)> customer_credit;
  // The CRM event form of a document: entity 5 a budget, 4 an order (0 none), its key as
  // stored (empty for a document never saved), shown modally.
  std::function<void(int event_mode, const std::string& document_key)> crm_events;
  // The split of a grade parent's quantity over its children in the grade dialog (prices of
  // the list given): each child given a quantity with it, nothing when the user cancelled.
  std::function<std::optional<std::vector<std::pair<std::string, double>>>(
      const std::string& parent_key, double quantity, int price_list)>
      grade_split;
  // The contact register fixed on the customer (empty key: free, with an empty list), listing
  // it at once unless `listed` is false; the contacts ticked when the user closed it, in order.
  std::function<std::vector<ChosenContact>(const std::string& customer_key, bool listed)>
      contact_picker;
  // The customer's finance, as the customer pick warns of it (finance installs them): open
  // receivables whose oldest title is overdue by at least `days`; the balance of its credit
  // account; its post-dated cheques (total and count, nothing when it has none); the open
  // value of its receivables in the title position that holds returned cheques.
  std::function<bool(const std::string& customer_key, long days)> customer_overdue;
  std::function<double(const std::string& customer_key)> customer_credit_balance;
  std::function<std::optional<std::pair<double, long>>(const std::string& customer_key)>
      customer_post_dated_cheques;
  std::function<double(const std::string& customer_key, const std::string& position)>
      customer_returned_cheques;
  // The product card on that product (empty key: the empty card), shown modally; and the
  // product's pictures for its code.
  std::function<void(const std::string& product_key)> product_card;
  std::function<void(const std::string& product_code)> product_pictures;
  // Service orders billed by a document: whether an order's latest appointment is a finished
  // conference, and the release of its items' stock reservations.
  std::function<bool(const std::string& oser_pkey)> service_order_conference;
  std::function<void(const std::string& oser_pkey)> clear_service_order_reservations;
};

OrderEntryServices& order_entry_services();

}  // namespace sales
