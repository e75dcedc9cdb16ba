// The store of the link of an outbound document to a pending shipping list: the order found
// by its number with its pending lists, the document's date, and the link itself, which in
// one transaction locks the list and the stock it issues, checks the balances under those
// locks, issues every loaded quantity and closes the list.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace production::shipping_link {

struct PendingList {
  std::string key, sequence;
};
struct OrderFound {
  std::string key, product_caption;
  vb::DateTime issued;
  double quantity = 0;
  std::vector<PendingList> lists;
};
// With `closed`, the lists already linked or cancelled, whose issued items can be entered
// back into stock; otherwise the pending ones.
std::optional<OrderFound> find_order(db::Connection& conn, const std::string& number,
                                     bool closed = false);

// The document's real exit date, else its issue date; nothing without the document.
std::optional<vb::DateTime> document_date(db::Connection& conn, const std::string& fiou_pkey);

struct LinkRequest {
  std::string programming, document;
  vb::DateTime moment;
  std::string user_alias;
};
enum class LinkOutcome { Linked, NotPending, Empty, Short, Refused };
struct LinkResult {
  LinkOutcome outcome = LinkOutcome::Refused;
  std::string order;                   // the list's production order
  std::vector<std::string> shortages;  // Short: "[code]-[description]" per product
  std::string refused_item;            // Refused: the item the stock engine refused
};
LinkResult link(db::Connection& conn, const LinkRequest& r);

}  // namespace production::shipping_link
