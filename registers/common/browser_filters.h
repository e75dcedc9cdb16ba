// What the record browsers' filter panels share: text filters with their match kind, date
// ranges, and the builder that joins the conditions of the filters that apply with every value
// bound as a parameter.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"
#include "platform/vb/datetime.h"

namespace registers::browser_filters {

// How a text filter matches its column.
enum class Match { StartsWith, Contains, EndsWith, None };
// The match kind of a kind list's text: "Começando Por", "Qualquer Parte", "Terminando Por";
// any other text adds no condition.
Match match_of(const std::string& kind_text);

struct TextFilter {
  std::string text;  // as typed; trimmed before use
  Match match = Match::StartsWith;
};

struct DateFilter {
  std::optional<vb::DateTime> start;  // no start: the range is off
  std::optional<vb::DateTime> end;
};

// The AND-joined conditions and their parameters, $1 onwards in order.
struct Where {
  std::string text;  // without WHERE; "" when no filter applies
  std::vector<db::Value> params;
};

// The filters both party browsers have, under one name. An empty key means the list's
// placeholder (no filter).
struct PartyFilters {
  std::vector<std::string> keys;  // the picker's chosen records, in order
  int person = -1;                // -1 every kind, 0 natural, 1 legal person
  std::string type;               // the kind of party
  std::string status;
  TextFilter name;
  TextFilter company_name;
  TextFilter trade_name;
  std::string line_of_business;
  TextFilter phone;
  TextFilter fax;
  std::string ie;
  std::string rg;
  DateFilter registered;
  DateFilter changed;
};

// Collects the conditions and numbers their parameters in order.
class ConditionBuilder {
 public:
  explicit ConditionBuilder(Where& where) : where_(where) {}
  // Appends `condition`, whose "{}" marks are replaced by the next parameters.
  template <class... V>
  void add(std::string_view condition, V... values) {
    append(condition, {db::Value(values)...});
  }
  // `column` = `value`, unless the value is empty.
  void equals(std::string_view column, const std::string& value);
  // The typed text by its match kind; "%" and "_" keep their LIKE meaning, a backslash is an
  // ordinary character.
  void like(std::string_view column, const TextFilter& filter);

 private:
  void append(std::string_view condition, const std::vector<db::Value>& bound);

  Where& where_;
};

}  // namespace registers::browser_filters
