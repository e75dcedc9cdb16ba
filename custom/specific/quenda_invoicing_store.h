// The statements of the Quenda batch invoicing job: the delivery schedule it reads
// (`Quenda_Umov_Agenda`, `Quenda_Umov_Agenda_Item`), the releases it puts on the schedule's sales
// order, and the response rows it answers the requester with in `VOQ_Interop_Messages`. The
// only code that holds the SQL of the schedule tables and of these rows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace custom::quenda_invoicing_store {

inline constexpr const char* kSubject = "QUENDA_FATURAMENTO";

struct ScheduleOrder {
  std::string order_key;
  std::string number;  // `vivi_docu_numb`, trimmed
};
// The sales order the schedule names; nullopt when there is no schedule or no such order.
std::optional<ScheduleOrder> schedule_order(db::Connection& conn, long long schedule_id);

// The number of the schedule's items whose quantity is above the free plus reserved quantity
// of their product in their warehouse (every stock row of it together; none counts as 0).
long short_items(db::Connection& conn, long long schedule_id);

// An item's released and checked quantities.
struct Release {
  std::string item;
  double to_invoice = 0;
  double checked = 0;
};
// In one transaction, the order's items locked: every item's release cleared, then each open
// item the schedule names released with the schedule's quantity, at most what is still open.
// The releases the items had before, to put back when nothing gets invoiced.
std::vector<Release> release_schedule(db::Connection& conn, const std::string& order_key,
                                      long long schedule_id);
// Puts the releases back, in one transaction.
void restore_releases(db::Connection& conn, const std::vector<Release>& releases);
// The sum of the order's released quantities (0 with none).
double released_total(db::Connection& conn, const std::string& order_key);

// Inserts a response row under the message id ("OK" or "WARNING", with its success flag) by
// the session's user and working branch; its key.
std::string insert_response(db::Connection& conn, const std::string& msg_id,
                            const std::string& text, bool ok, const std::string& user_key,
                            const std::string& branch);
// The row's text changed, its outcome kept.
void update_response(db::Connection& conn, const std::string& key, const std::string& text);
// The row turned into "WARNING" with the text.
void fail_response(db::Connection& conn, const std::string& key, const std::string& text);

}  // namespace custom::quenda_invoicing_store
