/*
 * Turns inventory items into fixed-width text lines and writes them to a file in two passes. The
 * first pass builds every line in memory through export_line, which cuts the amounts to two
 * decimals and lays out the fields. The file is opened only once all lines exist, so an oversized
 * value or an empty result leaves the path untouched.
 */
#include "stock/inventory_lists/inventory_text_export.h"

#include <algorithm>
#include <cmath>

#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

namespace stock::inventory_lists {

namespace {

double cut2(double v) { return vb::round_by_rule(v, 2, vb::RoundingRule::Cut); }

// `text` left-aligned in `width` characters, cut when longer.
std::string left(const std::string& text, int width) {
  // Padding uses vb::Len rather than size(), so an accented letter stored in several bytes still
  // fills one column.
  const std::string cut = vb::Left(text, width);
  return cut + std::string(static_cast<std::size_t>(width - vb::Len(cut)), ' ');
}
// Longer text is returned whole, so callers must bound it first.
std::string right(const std::string& text, int width) {
  return std::string(static_cast<std::size_t>(std::max(0L, width - vb::Len(text))), ' ') + text;
}

// The value in hundredths as plain digits, at least three, right-aligned in 8 characters;
// nullopt when it does not fit.
std::optional<std::string> hundredths(double value) {
  // Rounding absorbs binary error: 1.15 * 100 lands just under 115, and truncating would lose a
  // cent.
  const long long cents = std::llround(value * 100);
  const long long magnitude = std::llabs(cents);
  std::string digits = std::to_string(magnitude);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  if (cents < 0) digits.insert(0, "-");
  // The sign takes a place too: 999999.99 fits, but the lowest negative is -99999.99.
  if (digits.size() > 8) return std::nullopt;
  return right(digits, 8);
}

}  // namespace

std::optional<std::string> export_line(const ExportItem& item, const std::string& group) {
  std::string ncm;
  for (char c : item.ncm)
    if (c >= '0' && c <= '9') ncm += c;
  std::string g = vb::Trim(group);
  if (g.empty()) g = "0";
  g = vb::Left(g, 4);
  g.insert(0, static_cast<std::size_t>(4 - vb::Len(g)), '0');
  // Cut before the tax is computed, so ICMS follows the printed figures: 2.35 at 18% gives 0.423,
  // written as 042.
  const double quantity = cut2(item.quantity), cost = cut2(item.cost), rate = cut2(item.icms_rate);
  const std::optional<std::string> q = hundredths(quantity);
  const std::optional<std::string> c = hundredths(cost);
  // ICMS per unit rounded half away from zero to the cent.
  const double icms = vb::round_by_rule(cost * rate / 100, 2, vb::RoundingRule::HalfAwayFromZero);
  const std::optional<std::string> i = hundredths(icms);
  if (!q || !c || !i) return std::nullopt;
  const std::string rate_text = vb::Left(std::to_string(static_cast<long long>(vb::round_by_rule(
                                             rate, 0, vb::RoundingRule::HalfAwayFromZero))),
                                         2);
  return left(vb::Trim(item.code), 18) + left(vb::Trim(item.description), 40) + left(ncm, 8) + g +
         "0000000000000" + *q + left(item.unit, 2) + *c + right(rate_text, 2) + *i;
}

ExportResult write_inventory_text(const std::string& path, const std::vector<ExportItem>& items,
                                  const std::string& group) {
  ExportResult out;
  std::vector<std::string> lines;
  for (const ExportItem& item : items) {
    // Tests the cut quantity, so 0.009 counts as zero and is skipped.
    if (cut2(item.quantity) <= 0) continue;
    const std::optional<std::string> line = export_line(item, group);
    if (!line) {
      out.too_big = vb::Trim(item.code);
      return out;
    }
    lines.push_back(*line);
  }
  if (lines.empty()) return out;
  vb::TextFileWriter file(path, "CP1252", {.unmappable = vb::Unmappable::Transliterate});
  for (const std::string& l : lines) file.write_line(l);
  file.close();
  out.lines = static_cast<int>(lines.size());
  return out;
}

}  // namespace stock::inventory_lists
