// The criteria of a recordset's Filter and Find and the field list of its Sort, read once and
// then applied to each record. Comparisons follow the field's kind: numbers by value across
// Integer, Double and Currency, dates by value, texts ignoring letter case; a literal is read
// as the field's kind (a quoted '12.5' against a number field is the number 12.5).
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/db/value.h"

namespace db {

// Finds a column by name; raises 3265 when there is none.
using ColumnResolver = std::function<int(std::string_view name)>;
// The value of a column in the record being tested.
using ColumnReader = std::function<Value(int column)>;

class Criteria {
 public:
  // Raises 3001 when the text is not a criterion or nests too deep, 3265 for an unknown field.
  static Criteria parse(std::string_view text, const ColumnResolver& resolve);
  bool matches(const ColumnReader& read) const;

  enum class Op { Eq, Ne, Lt, Le, Gt, Ge, Like, NotLike, IsNull, IsNotNull };
  // Parentheses and NOT nest at most this deep; deeper criteria raise 3001.
  static constexpr int kMaxNesting = 200;
  struct Node {
    enum class Type { Or, And, Not, Compare } type = Type::Compare;
    // Or, And: every operand of the chain, so that a long chain is a loop, not a recursion.
    std::vector<int> operands;
    int left = -1;  // Not: its operand
    int column = -1;
    Op op = Op::Eq;
    Value literal;
  };

 private:
  bool eval(int node, const ColumnReader& read) const;

  std::vector<Node> nodes_;
  int root_ = -1;
};

struct SortField {
  int column;
  bool descending;
};

// "a, b DESC, [c d] ASC"; an empty text gives no fields. Raises 3001 or 3265.
std::vector<SortField> parse_sort(std::string_view text, const ColumnResolver& resolve);

// The sort order of two values of one column: Null and Empty first, numbers by value, dates
// by value, texts by sort_key. Values of unlike kinds order by kind.
int compare_for_sort(const Value& a, const Value& b);

// A number literal: Integer, Currency when it has at most four decimals, else Double.
std::optional<Value> parse_criteria_number(std::string_view text);
// "yyyy-mm-dd[ hh:mm[:ss]]" or "mm/dd/yyyy[ hh:mm[:ss]]", the forms of #dates#.
std::optional<vb::DateTime> parse_criteria_date(std::string_view text);

// Raises run-time error 3001 with its standard text.
[[noreturn]] void raise_bad_arguments();

}  // namespace db
