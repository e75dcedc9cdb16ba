// The condition a panel hands to its queries and chart builders: parts joined with AND, every
// value a parameter numbered from $1 in the order it was added, never statement text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analytics/pivots/pivot_store.h"
#include "platform/db/value.h"
#include "platform/vb/datetime.h"

namespace analytics::start_panel {

struct Condition {
  std::string text;  // without WHERE; empty admits every row
  std::vector<db::Value> params;

  // The placeholder of a new parameter.
  std::string param(db::Value value);
  // Adds one part, joined to the others with AND.
  Condition& add(std::string_view part);
  // `column = value`.
  Condition& equals(std::string_view column, const std::string& value);
  // The whole days from `start` to `end`: from the start's midnight up to, not including, the
  // midnight after the end.
  Condition& days(std::string_view column, vb::DateTime start, vb::DateTime end);
  // One text parameter holding every key, for `column = ANY(...)`.
  std::string any_of(const std::vector<std::string>& keys);

  pivots::Filter filter() const { return {text, params}; }
};

}  // namespace analytics::start_panel
