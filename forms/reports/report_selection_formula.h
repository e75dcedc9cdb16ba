// What the report selection forms share below the screens: the literals of the report formula
// language, the report entries of their lists (a caption padded out of sight, then the
// template's file), the sort chosen, and the builder that turns the filters into a record
// selection formula and, beside it, an SQL condition whose values are bound parameters.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"
#include "platform/vb/datetime.h"

namespace analytics::report_selection {

// A text literal of the formula language: between single quotes, a quote inside doubled.
std::string quoted(std::string_view text);
// "date(yyyy,mm,dd)".
std::string formula_date(const vb::DateTime& day);
// "dd/mm/yyyy"; "" for no date.
std::string shown_date(const std::optional<vb::DateTime>& day);
// The value of "f_Periodo": "'Período de <start> a <end>'".
std::string period_formula(const std::optional<vb::DateTime>& start,
                           const std::optional<vb::DateTime>& end);

// The caption padded with blanks to `width` (cut when longer), then the file name.
std::string report_entry(std::string_view caption, std::string_view file, int width);
// The last `n` characters of an entry, trimmed.
std::string entry_tail(std::string_view entry, int n);

// The sort the user chose: the expression of a sort entry other than "<ORDENAÇÃO PADRÃO>",
// the direction (0 ascending, 1 descending) and the repeat count of the list's last entry.
struct SortChoice {
  std::string expression;
  long order = 0;
  short times = 1;
};
// An SQL condition on the report's tables with its values as parameters $1, $2, ... in order.
struct SqlCondition {
  std::string text;
  std::vector<db::Value> params;
};

// Conditions in the order the form adds them. Each keeps the formula and the SQL condition
// apart; either side may be left out. Values never enter the SQL text, and enter the formula
// only as quoted literals.
class SelectionBuilder {
 public:
  // field = 'value' / column = $n.
  void equals(std::string_view field, std::string_view column, std::string_view value);
  // (field = 'k1' OR field = 'k2') / column IN ($n, $m); nothing for no key.
  void any_of(std::string_view field, std::string_view column,
              const std::vector<std::string>& keys);
  // ISNULL(field) / column IS NULL.
  void is_null(std::string_view field, std::string_view column);
  // The whole days from start to end: field >= date(start) AND field < date(the day after
  // end) in the formula, column >= $n AND column < $m in SQL, so that a record of the last day
  // with a time of day is not lost.
  void period(std::string_view field, std::string_view column, const vb::DateTime& start,
              const vb::DateTime& end);
  // field >= 'first' AND field <= 'last' / column >= $n AND column <= $m; a bound left empty
  // leaves the range open on that side, so that one bound alone is not a range of nothing.
  void text_range(std::string_view field, std::string_view column, std::string_view first,
                  std::string_view last);
  // field <op> number, the number bare.
  void compare(std::string_view field, std::string_view op, long long number);
  // A condition of the formula only, written by the program.
  void formula_only(std::string_view condition);
  // A condition written by the program on both sides, with no value from outside.
  void written(std::string_view formula, std::string_view sql);
  // field LIKE 'pattern' (with "%" as "*") / column LIKE $n; nothing for an empty pattern.
  void like(std::string_view field, std::string_view column, std::string_view pattern);
  // (field = 'k1' OR ISNULL(field) ...) / (column IN ($n ...) OR column IS NULL): the keys,
  // and no value at all when `or_null`; nothing without keys or `or_null`.
  void any_of_or_null(std::string_view field, std::string_view column,
                      const std::vector<std::string>& keys, bool or_null);

  // The formula with its conditions joined by " AND ", ending in one blank; "" without any.
  std::string formula() const;
  SqlCondition sql() const;

 private:
  std::string placeholder(db::Value value);

  std::string formula_;
  std::string sql_;
  std::vector<db::Value> params_;
};

}  // namespace analytics::report_selection
