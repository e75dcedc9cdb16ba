// The dialogs of the production order form that the areas built after it provide: programming
// by balance and by shipping list, the shipping-list detail, the posting dialog in
// consultation mode, the routing sheets, the appointments and the lots of a programming, and
// the read-only quality report. The program's start installs each; a dialog whose feature is
// not part of this version says so and answers nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace production {

// What the posting dialog records of one component: the used quantity, the deviation, the
// unit cost and the valuation code ("M", "R" or "C").
struct PostingHistoryRow {
  std::string history;  // prhy_pkey
  double used = 0, deviation = 0, cost = 0;
  std::string valuation;
};

// What the posting dialog answers when the user confirmed a posting: the quantities produced
// and lost, the unit cost (four decimals), the cost method (1 average, 2 replacement, 3 manual)
// and the completion date; and the components' rows, which the posting writes in its own
// transaction so that they are never kept without the stock posting.
struct PostingAnswer {
  double produced = 0, lost = 0, unit_cost = 0;
  long method = 0;
  vb::DateTime finished;
  std::vector<PostingHistoryRow> history;
  double posted_at_load = 0;  // produced + lost of the programming when the dialog loaded
};

struct OrderFormDialogs {
  // Programming by balance of the order, up to `maximum`; true when one was saved.
  std::function<bool(const std::string& pror_pkey, double maximum)> programming;
  // Programming by shipping list of the order; true when one was saved.
  std::function<bool(const std::string& pror_pkey)> shipping_list_programming;
  std::function<void(const std::string& prom_pkey)> shipping_list_detail;
  // The posting dialog of a programming, read-only.
  std::function<void(const std::string& prom_pkey)> posting_consultation;
  // The posting dialog of a programming; nothing when the user did not confirm.
  std::function<std::optional<PostingAnswer>(const std::string& prom_pkey)> posting;
  // The routing sheet of a programming; by sequence, with an empty programming for the order's
  // flow processes not yet tied to one.
  std::function<void(const std::string& pror_pkey, const std::string& prom_pkey)> routing_sheet;
  std::function<void(const std::string& pror_pkey, const std::string& prom_pkey)> routing_sequence;
  // The planned days, hours and equipment of a programming's routing-sheet operations.
  std::function<void(const std::string& prom_pkey)> planned_distribution;
  std::function<void(const std::string& prom_pkey)> appointments;
  std::function<void(const std::string& prom_pkey)> transfer_appointments;
  // The lots consumed by the components of a programming, and those of its product.
  std::function<void(const std::string& prom_pkey)> component_lots;
  std::function<void(const std::string& prom_pkey)> product_lots;
  // The separation of one component line (true when one was recorded), and the group
  // separation of the order's components.
  std::function<bool(const std::string& poit_pkey)> separation;
  std::function<void(const std::string& pror_pkey)> group_separation;
  // A quality report (RQD), read-only.
  std::function<void(const std::string& rrqd_pkey)> quality_report;
};
OrderFormDialogs& order_form_dialogs();

}  // namespace production
