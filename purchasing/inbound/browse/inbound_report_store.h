// The inbound document reports' filters: the record selection formula the report templates
// read, the look-ups of the filter fields, and the accountant's list, a work table filled per
// workstation with the purchases and the returns of purchase of the period.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"

namespace purchasing::inbound::reports {

enum class Period { None, Issue, Entry };

struct InboundReportFilter {
  std::vector<std::string> suppliers, families, movement_types;
  std::string product;  // a found product's key, or ""
  Period period = Period::Issue;
  vb::DateTime from, to;
};

// The selection formula of the filters: suppliers, families and movement types each a bracketed
// group of alternatives, the product, then the period by whole days (the end day up to the next
// day, as the dates carry their time); each key quoted with its
// single quotes doubled. Empty when no filter applies.
std::string selection_formula(const InboundReportFilter& filter);

// Refills the workstation's rows of the accountant's list in one transaction: one row per
// purchase document (by supplier, product and period) and per printed return of purchase (by
// product and period, whatever the suppliers), amounts as stored. The period covers the whole
// end day.
void fill_accountant_list(db::Connection& conn, const InboundReportFilter& filter,
                          const std::string& workstation);
// The two statements of the fill, with their values.
struct AccountantListStatements {
  std::string clear, fill;
  std::vector<db::Value> clear_params, fill_params;
};
AccountantListStatements accountant_list_statements(const InboundReportFilter& filter,
                                                    const std::string& workstation);

// Look-ups of the filter fields by key (description and code, trimmed; nullopt when none).
struct Found {
  std::string code, description;
};
std::optional<Found> supplier(db::Connection& conn, const std::string& dist_pkey);
std::optional<Found> movement_type(db::Connection& conn, const std::string& moty_pkey);
std::optional<Found> family(db::Connection& conn, const std::string& fal3_pkey);

}  // namespace purchasing::inbound::reports
