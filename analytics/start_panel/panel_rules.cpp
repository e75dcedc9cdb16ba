/*
 * Pure functions behind the panel's combos and layout; the caller passes in the current time, and
 * no state is kept.
 */
#include "analytics/start_panel/panel_rules.h"

#include <cmath>

#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace analytics::start_panel {

std::string greeting(vb::DateTime now) {
  const int hour = now.hour();
  return hour < 12 ? "Bom Dia, " : hour < 18 ? "Boa Tarde, " : "Boa Noite, ";
}

std::optional<PeriodDates> period_dates(std::string_view choice, vb::DateTime now) {
  struct Step {
    const char* interval;
    int amount;
  };
  // Matched to kPeriods by position, so both lists must keep the same order.
  static constexpr Step steps[] = {{"d", 0}, {"m", 3}, {"m", 6}, {"m", 12}, {"d", 30}, {"d", 7}};
  for (size_t i = 0; i < std::size(kPeriods); ++i)
    if (choice == kPeriods[i])
      return PeriodDates{vb::DateAdd(steps[i].interval, -steps[i].amount, now), now};
  return std::nullopt;
}

std::string keyed_entry(std::string_view caption, std::string_view key) {
  return std::string(caption) + std::string(200, ' ') + std::string(key);
}

// The length must cover the longest key; for a shorter one the filler blanks are cut off by the
// trim.
std::string entry_key(std::string_view entry, int length) {
  return vb::Trim(vb::Right(std::string(entry), length));
}

GroupChoice group_choice(int list_index, std::string_view text) {
  if (list_index < 1) return {};
  if (list_index == 1) return {GroupChoice::NoGroup, {}};
  return {GroupChoice::Named, vb::Trim(std::string(text))};
}

// A 15075 page gives (15075 - 200) / 2 = 7437.5, so unit 7438, column 7318 and full 14696.
Columns columns_for(int page_width) {
  if (page_width <= 0) return {};
  // Half twips go to the even neighbour, so a 15075 page gives 7438.
  const int unit = static_cast<int>(std::nearbyint((page_width - 200) / 2.0));
  return {unit, unit - 120, 2 * unit - 180};
}

}  // namespace analytics::start_panel
