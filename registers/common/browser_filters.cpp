#include "registers/common/browser_filters.h"

#include "platform/vb/strings.h"

namespace registers::browser_filters {

Match match_of(const std::string& kind_text) {
  if (kind_text == "Começando Por") return Match::StartsWith;
  if (kind_text == "Qualquer Parte") return Match::Contains;
  if (kind_text == "Terminando Por") return Match::EndsWith;
  return Match::None;
}

void ConditionBuilder::append(std::string_view condition, const std::vector<db::Value>& bound) {
  std::string text;
  std::size_t from = 0;
  for (const db::Value& v : bound) {
    const std::size_t mark = condition.find("{}", from);
    text.append(condition.substr(from, mark - from));
    where_.params.push_back(v);
    text += "$" + std::to_string(where_.params.size());
    from = mark + 2;
  }
  text.append(condition.substr(from));
  if (!where_.text.empty()) where_.text += " AND ";
  where_.text += text;
}

void ConditionBuilder::equals(std::string_view column, const std::string& value) {
  if (value.empty()) return;
  add(std::string(column) + " = {}", value);
}

void ConditionBuilder::like(std::string_view column, const TextFilter& filter) {
  const std::string text = vb::Trim(filter.text);
  if (text.empty()) return;
  std::string pattern;
  switch (filter.match) {
    case Match::StartsWith:
      pattern = text + "%";
      break;
    case Match::Contains:
      pattern = "%" + text + "%";
      break;
    case Match::EndsWith:
      pattern = "%" + text;
      break;
    case Match::None:
      return;
  }
  // Accent- and case-blind, as the search dialogs are: "jose" finds "JOSÉ".
  add("voq_unaccent(" + std::string(column) + "::text) LIKE voq_unaccent({}) ESCAPE ''", pattern);
}

}  // namespace registers::browser_filters
