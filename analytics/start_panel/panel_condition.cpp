/*
 * Collects SQL text and its bound values side by side: param stores a value and returns its
 * placeholder, which the other methods write into the text.
 */
#include "analytics/start_panel/panel_condition.h"

#include "platform/vb/strings.h"

namespace analytics::start_panel {

// The size is taken after the push, so the first value is $1.
std::string Condition::param(db::Value value) {
  params.push_back(std::move(value));
  return "$" + std::to_string(params.size());
}

// Parts are joined without parentheses, so one containing OR must bring its own.
Condition& Condition::add(std::string_view part) {
  if (!text.empty()) text += " AND ";
  text += part;
  return *this;
}

Condition& Condition::equals(std::string_view column, const std::string& value) {
  return add(std::string(column) + " = " + param(db::Value(value)));
}

// 1 to 3 March gives >= 1 March and < 4 March, which keeps the last day's late hours.
Condition& Condition::days(std::string_view column, vb::DateTime start, vb::DateTime end) {
  const vb::DateTime from = start.date_part();
  const vb::DateTime to = vb::DateTime::from_day_number(end.date_part().day_number() + 1);
  const std::string a = param(db::Value(from));
  const std::string b = param(db::Value(to));
  return add(std::string(column) + " >= " + a + "::timestamp AND " + std::string(column) + " < " +
             b + "::timestamp");
}

// Character 31 separates the keys, so no key may contain it.
std::string Condition::any_of(const std::vector<std::string>& keys) {
  return "ANY(string_to_array(" + param(db::Value(vb::Join(keys, "\x1f"))) +
         "::text, chr(31))::citext[])";
}

}  // namespace analytics::start_panel
