// The confirmation of the delivery dates of the orders made from a Quenda budget: their items
// with the dates stored on them or the lead times carried over from the budget, and the writing
// of every item's dates and fixed-dates flag in one transaction, with the notice to purchasing
// (an e-mail queued and a CRM event on the order) of the items promised in less time than their
// supplier's lead time. The only code that holds the SQL of this confirmation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"
#include "sales/order_changes/delivery_date_store.h"

namespace custom::quenda_delivery_dates {

using sales::order_changes::DatedItem;

// Which orders: those of the number in the site (an empty site: in every site) or, with an
// empty number, the order of the key.
struct Orders {
  std::string number, vivi_pkey, site;
};

// The orders' items in order; with `budget_terms`, each dated today plus the lead time carried
// over from the budget, else at its stored delivery date. Days and dates on the server's clock.
std::vector<DatedItem> items(db::Connection& conn, const Orders& orders, bool budget_terms);

struct Header {
  std::string number, customer_alias, budget_number;  // trimmed; no budget: empty
};
// The first order of the number.
std::optional<Header> header(db::Connection& conn, const Orders& orders);

// The site of the order; empty when there is none.
std::string site_of(db::Connection& conn, const std::string& vivi_pkey);

// The order position whose orders' short lead times are notified to purchasing.
inline constexpr const char* kNoticePosition = "01002";
// Products registered up to this day are never notified.
inline constexpr const char* kNoticeSince = "2024-07-07";

struct Confirmation {
  Orders orders;
  std::string order_number, budget_number;  // as the header shows them
  std::vector<DatedItem> items;
  bool fixed = false;  // the dates may not be renegotiated nor postponed
  vb::DateTime today;  // the workstation's day, from which the promised days count
  std::string purchasing_mailbox;
};
struct Notice {
  std::string subject, body;  // empty: nothing notified
  std::int64_t email_id = 0;
  std::string event_key;
};
// Writes every item's delivery, original and factory date and the flag and, for the orders of
// the notified position, queues the notice, in one transaction that holds the orders against
// another workstation confirming them. Database errors reach the caller with nothing written.
Notice confirm(db::Connection& conn, const Confirmation& confirmation);

}  // namespace custom::quenda_delivery_dates
