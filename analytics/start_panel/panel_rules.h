// The start panel's rules that need no database: the greeting by the hour, the six period
// choices and the dates each gives, the keyed entries of its combos (a caption, 200 blanks and
// a key read back from the entry's end), the seller-group choice, and the two-column widths of
// the panels for a page width.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/vb/datetime.h"

namespace analytics::start_panel {

inline constexpr const char* kAll = "<TODOS>";
inline constexpr const char* kNoGroup = "<SEM GRUPO>";
inline constexpr int kSellerKeyLength = 30;
inline constexpr int kFactoryKeyLength = 10;
inline constexpr int kKindKeyLength = 50;
inline constexpr int kStyleKeyLength = 100;

// "Bom Dia, " before noon, "Boa Tarde, " up to six, "Boa Noite, " from six on.
std::string greeting(vb::DateTime now);

// The six choices of every period combo, in their order.
inline constexpr const char* kPeriods[] = {
    "Hoje",          "Últimos 3 meses", "Últimos 6 meses", "Últimos 12 meses", "Últimos 30 dias",
    "Últimos 7 dias"};
struct PeriodDates {
  vb::DateTime start;
  vb::DateTime end;
};
// The dates of a choice from `now` (months clamped to the month's end, the time of day kept);
// nothing for a text that is not one of the six.
std::optional<PeriodDates> period_dates(std::string_view choice, vb::DateTime now);

// A combo entry: the caption, 200 blanks and the key.
std::string keyed_entry(std::string_view caption, std::string_view key);
// The key of an entry: its last `length` characters, trimmed ("" for "<TODOS>").
std::string entry_key(std::string_view entry, int length);

// The seller-group choice of a combo position: none (position below 1), "<SEM GRUPO>", or the
// group's name.
struct GroupChoice {
  enum Kind { None, NoGroup, Named } kind = None;
  std::string name;
};
GroupChoice group_choice(int list_index, std::string_view text);

// The two columns of a page `width` twips wide: the column unit, a column panel's width and
// the width of a panel across both columns (all 0 for a page of no width).
struct Columns {
  int unit = 0;
  int column = 0;
  int full = 0;
};
Columns columns_for(int page_width);

}  // namespace analytics::start_panel
