// Quality (non-conformity) reports: one reported quantity of a product that failed, raised on
// an inbound document's item or on a production programming, with its non-conformity and the
// problem found. A report is numbered when it is saved.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"
#include "platform/vb/variant.h"

namespace production::quality_reports {

struct Report {
  std::string key, number;
  vb::Variant date;
  std::string origin;  // what the report was raised on, as shown
  std::string inbound_item, programming;
  std::string product, product_desc;
  double quantity = 0;
  std::string nonconformity, problem;
  bool occurrence_only = false;
};
std::optional<Report> load(db::Connection& conn, const std::string& rrqd_pkey);

// A report as the console lists it.
struct Listed {
  std::string key, number;
  vb::Variant date;
  std::string origin, product, nonconformity;
  double quantity = 0;
  bool occurrence_only = false;
};
// The reports registered from `from` to `to` (whole days), newest first; a text keeps those
// whose number, product code or product description holds it.
std::vector<Listed> list(db::Connection& conn, const vb::DateTime& from, const vb::DateTime& to,
                         const std::string& text);

// An inbound document a report can be raised on: its emitter, series and number, and its
// items.
struct InboundItem {
  std::string key, product, text;
  double quantity = 0;
};
struct InboundOrigin {
  std::string caption;
  std::vector<InboundItem> items;
};
std::optional<InboundOrigin> inbound_origin(db::Connection& conn, const std::string& fiin_pkey);

struct Choice {
  std::string key, text;
};
std::vector<Choice> nonconformities(db::Connection& conn);

// The number the next report would take.
std::string next_number(db::Connection& conn);
// Saves a new report in one transaction under the numbering lock; its number is handed back.
std::string save_new(db::Connection& conn, const Report& r);

}  // namespace production::quality_reports
