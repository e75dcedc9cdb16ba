#include "forms/reports/report_selection_formula.h"

#include <fmt/format.h>

#include "core/text/voq_proc_text.h"
#include "platform/vb/strings.h"

namespace analytics::report_selection {

std::string quoted(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    out += c;
    if (c == '\'') out += '\'';
  }
  return out + "'";
}

std::string formula_date(const vb::DateTime& day) {
  return fmt::format("date({:04},{:02},{:02})", day.year(), day.month(), day.day());
}

std::string shown_date(const std::optional<vb::DateTime>& day) {
  if (!day) return {};
  return fmt::format("{:02}/{:02}/{:04}", day->day(), day->month(), day->year());
}

std::string period_formula(const std::optional<vb::DateTime>& start,
                           const std::optional<vb::DateTime>& end) {
  return report_selection::quoted("Período de " + shown_date(start) + " a " + shown_date(end));
}

std::string report_entry(std::string_view caption, std::string_view file, int width) {
  return Voq_Proc::PadText(caption, width, 1) + std::string(file);
}

std::string entry_tail(std::string_view entry, int n) {
  return vb::Trim(vb::Right(std::string(entry), n));
}

std::string SelectionBuilder::placeholder(db::Value value) {
  params_.push_back(std::move(value));
  return "$" + std::to_string(params_.size());
}

void SelectionBuilder::equals(std::string_view field, std::string_view column,
                              std::string_view value) {
  if (!field.empty())
    formula_ += fmt::format("{} = {} AND ", field, report_selection::quoted(value));
  if (!column.empty()) sql_ += fmt::format("{} = {} AND ", column, placeholder(std::string(value)));
}

void SelectionBuilder::any_of(std::string_view field, std::string_view column,
                              const std::vector<std::string>& keys) {
  if (keys.empty()) return;
  if (!field.empty()) {
    std::string group;
    for (const std::string& k : keys)
      group += (group.empty() ? "" : " OR ") +
               fmt::format("{} = {}", field, report_selection::quoted(k));
    formula_ += "(" + group + ") AND ";
  }
  if (!column.empty()) {
    std::string list;
    for (const std::string& k : keys) list += (list.empty() ? "" : ",") + placeholder(k);
    sql_ += fmt::format("{} IN ({}) AND ", column, list);
  }
}

void SelectionBuilder::is_null(std::string_view field, std::string_view column) {
  if (!field.empty()) formula_ += fmt::format("ISNULL({}) AND ", field);
  if (!column.empty()) sql_ += fmt::format("{} IS NULL AND ", column);
}

void SelectionBuilder::period(std::string_view field, std::string_view column,
                              const vb::DateTime& start, const vb::DateTime& end) {
  const vb::DateTime after = vb::DateTime::from_day_number(end.day_number() + 1);
  if (!field.empty())
    formula_ += fmt::format("{} >= {} AND {} < {} AND ", field, formula_date(start), field,
                            formula_date(after));
  if (!column.empty()) {
    const std::string a = placeholder(start.date_part());
    sql_ += fmt::format("{} >= {} AND {} < {} AND ", column, a, column, placeholder(after));
  }
}

void SelectionBuilder::text_range(std::string_view field, std::string_view column,
                                  std::string_view first, std::string_view last) {
  for (const auto& [op, bound] : {std::pair{">=", first}, std::pair{"<=", last}}) {
    if (bound.empty()) continue;
    if (!field.empty())
      formula_ += fmt::format("{} {} {} AND ", field, op, report_selection::quoted(bound));
    if (!column.empty())
      sql_ += fmt::format("{} {} {} AND ", column, op, placeholder(std::string(bound)));
  }
}

void SelectionBuilder::compare(std::string_view field, std::string_view op, long long number) {
  formula_ += fmt::format("{} {} {} AND ", field, op, number);
}

void SelectionBuilder::formula_only(std::string_view condition) {
  formula_ += std::string(condition) + " AND ";
}

void SelectionBuilder::written(std::string_view formula, std::string_view sql) {
  if (!formula.empty()) formula_ += std::string(formula) + " AND ";
  if (!sql.empty()) sql_ += std::string(sql) + " AND ";
}

void SelectionBuilder::like(std::string_view field, std::string_view column,
                            std::string_view pattern) {
  if (pattern.empty()) return;
  if (!field.empty())
    formula_ += fmt::format("{} LIKE {} AND ", field,
                            report_selection::quoted(vb::Replace(pattern, "%", "*")));
  if (!column.empty())
    sql_ += fmt::format("{} LIKE {} AND ", column, placeholder(std::string(pattern)));
}

void SelectionBuilder::any_of_or_null(std::string_view field, std::string_view column,
                                      const std::vector<std::string>& keys, bool or_null) {
  if (keys.empty() && !or_null) return;
  if (!field.empty()) {
    std::string group;
    for (const std::string& k : keys)
      group += (group.empty() ? "" : " OR ") +
               fmt::format("{} = {}", field, report_selection::quoted(k));
    if (or_null) group += (group.empty() ? "" : " OR ") + fmt::format("ISNULL({})", field);
    formula_ += "(" + group + ") AND ";
  }
  if (!column.empty()) {
    std::string list;
    for (const std::string& k : keys) list += (list.empty() ? "" : ",") + placeholder(k);
    std::string group = list.empty() ? "" : fmt::format("{} IN ({})", column, list);
    if (or_null) group += (group.empty() ? "" : " OR ") + fmt::format("{} IS NULL", column);
    sql_ += "(" + group + ") AND ";
  }
}

std::string SelectionBuilder::formula() const {
  return formula_.empty() ? formula_ : formula_.substr(0, formula_.size() - 4);
}

SqlCondition SelectionBuilder::sql() const {
  return {sql_.empty() ? sql_ : sql_.substr(0, sql_.size() - 5), params_};
}

}  // namespace analytics::report_selection
