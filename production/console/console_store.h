// The production order console's store: the statements of its tab views and consults (each a
// fixed column list whose positions the console's commands read), the follow-up of a component
// line, the print stamp of programmings, and the small look-ups of its commands. Every value
// enters as a bound parameter; the filter clauses come from console_clause.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/vb/datetime.h"
#include "production/console/console_clause.h"

namespace production::console {

// Positions the console reads.
namespace synthetic {
inline constexpr int kMark = 0, kNumber = 1, kOrderKey = 13;
}
namespace analytic {
inline constexpr int kCapacity = 23, kShortage = 24, kOrderKey = 25, kLineKey = 26,
                     kComponentKey = 28, kFollowUpMemo = 29, kFollowUpDate = 30, kOrdered = 34,
                     kPurchaseOrders = 35, kAlert = 39;
}
namespace appointments {
inline constexpr int kOrderKey = 31, kAppointmentKey = 32;
}
namespace programmings {
inline constexpr int kMark = 0, kProduced = 10, kDeviation = 11, kOrderKey = 19,
                     kProgrammingKey = 20;
}

db::Recordset synthetic_rows(const Clause& orders);
// What the view statements run under (no compilation to machine code, memory for their sort).
inline constexpr const char* kViewSettings = "SET LOCAL jit = off; SET LOCAL work_mem = '64MB'";
// The statements of three views, as they run (their values are the clauses' params).
std::string analytic_sql(const Clause& orders);
std::string appointment_sql(const Clause& orders, const Clause& appointments, bool ruvo);
std::string programming_sql(const Clause& orders);
db::Recordset analytic_rows(const Clause& orders);
// `ruvo`: the database whose bunch columns are computed.
db::Recordset appointment_rows(const Clause& orders, const Clause& appointments, bool ruvo);
db::Recordset programming_rows(const Clause& orders);
db::Recordset backlog_rows(std::optional<vb::DateTime> start, std::optional<vb::DateTime> end);
db::Recordset average_time_rows(const Clause& orders, const Clause& appointments);
db::Recordset labour_cost_rows(const Clause& orders, const Clause& appointments);

// The three latest appointments of each order (date, technician, equipment, activity), the
// latest first, in one statement.
struct LatestAppointment {
  vb::DateTime date;
  std::string technician, equipment, activity;
};
std::vector<std::pair<std::string, std::vector<LatestAppointment>>> latest_appointments(
    const std::vector<std::string>& orders);

// The names the installation gives the extension fields ("" when none): product fields from
// Product_Extensao_Dicionario, tool fields from Ferramentas_Extensao_Dicionario.
std::string product_field_name(const std::string& field);
std::string tool_field_name(const std::string& field);

// Writes the follow-up note and date of a component line (NULL for empty); false when the
// line no longer exists.
bool save_followup(const std::string& poit_pkey, const std::string& memo,
                   std::optional<vb::DateTime> date);

// Writes the stamp into every programming, in one transaction; false (nothing written) when
// one of them no longer exists.
bool stamp_programmings(const std::vector<std::string>& prom_keys, const std::string& stamp);

struct OrderFacts {
  std::string number, classification, wip, finished;
};
std::optional<OrderFacts> order_facts(const std::string& pror_pkey);
// The key of the order's programming registered first; "" without one.
std::string first_programming(const std::string& pror_pkey);
// The key of the order's programming registered last; "" without one.
std::string last_programming(const std::string& pror_pkey);
// Whether the programming is finished as the database holds it now (produced above 0 or a
// deviation), and whether it exists.
std::optional<bool> programming_finished(const std::string& prom_pkey);
// Recalculates the manufacturing cost of the programmings at the average or the replacement
// cost in one transaction, each product's and component's kardex replayed once at the end.
// Whole or nothing: gives the keys of those that could not be recalculated (nothing produced),
// and then changes none; raises, with nothing changed, when any step fails.
std::vector<std::string> recalculate_costs(const std::vector<std::string>& prom_pkeys,
                                           bool average);

// (description, key) of the order types and statuses, by description.
std::vector<std::pair<std::string, std::string>> order_types();
std::vector<std::pair<std::string, std::string>> order_statuses();

// The critical-route step of the activity for the product ("" when there is none).
std::string route_step(const std::string& oper_pkey, const std::string& prod_pkey);

// The production orders bound to the sales orders of those numbers in the branch, by key.
std::vector<std::string> orders_of_sales_orders(const std::vector<std::string>& numbers,
                                                const std::string& branch);

}  // namespace production::console
