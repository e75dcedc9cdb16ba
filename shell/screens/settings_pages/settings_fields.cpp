/*
 * Turns stored setting texts into what the settings controls show, and control contents back into
 * the text to store. Reading goes through read_setting into a check box, a number text or a list;
 * writing goes through setting, which adds the catalog's type and description to a key and its new
 * value. Both directions of a number pass through stored_number_text, so a loaded number and a
 * typed one end in the same form. Nothing is kept between calls.
 */
#include "shell/screens/settings_pages/settings_fields.h"

#include <cctype>
#include <cstdlib>

#include "core/settings/marn_generic_settings.h"
#include "core/settings/settings_catalog.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/strings.h"

namespace shell {

SettingValue setting(std::string_view key, std::string value) {
  // A key the catalog does not hold is still written, as type "S" with an empty description.
  const voq::SettingDeclaration* d = voq::find_setting(key);
  return {std::string(key), d ? std::string(d->type) : "S", std::move(value),
          d ? std::string(d->description) : std::string(), ""};
}

std::string read_setting(std::string_view key) { return Marn_Generic::GetSetting(key); }

std::string check_value(const ui::CheckBox& box) {
  return box.Value() == ui::vbChecked ? "1" : "0";
}

void load_check(ui::CheckBox& box, std::string_view key) {
  box.SetValue(read_setting(key) == "1" ? ui::vbChecked : ui::vbUnchecked);
}

std::optional<double> stored_number(const std::string& text) {
  // Normalising first removes the grouping marks, so at most one mark is left to turn into the "."
  // given to strtod: "1.234,50" becomes "1234,5" and then 1234.5.
  const std::string t = stored_number_text(text);
  if (t.empty()) return std::nullopt;
  std::string c = t;
  for (char& ch : c) {
    if (ch == ',') ch = '.';
  }
  char* end = nullptr;
  const double n = std::strtod(c.c_str(), &end);
  // A text that strtod reads only in part, such as "12x", counts as no number.
  if (end == c.c_str() || *end != '\0') return std::nullopt;
  return n;
}

std::string stored_number_text(const std::string& typed) {
  const std::string t = vb::Trim(typed);
  if (t.empty()) return t;
  // A single mark is always the decimal one, even before three digits: "1.234" gives "1,23", while
  // "1.234,567" gives "1234,56".
  const std::size_t mark = t.find_last_of(",.");
  std::string whole = mark == std::string::npos ? t : t.substr(0, mark);
  std::string fraction = mark == std::string::npos ? "" : t.substr(mark + 1);
  std::string sign;
  if (!whole.empty() && (whole[0] == '-' || whole[0] == '+')) {
    if (whole[0] == '-') sign = "-";
    whole.erase(0, 1);
  }
  std::string digits;
  for (char c : whole) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits += c;
    } else if (c != ',' && c != '.') {
      return t;
    }
  }
  for (char c : fraction) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return t;
  }
  if (digits.empty() && fraction.empty()) return t;
  fraction = fraction.substr(0, 2);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  const std::size_t first = digits.find_first_not_of('0');
  // Leading zeros go, but one digit stays before the mark: "007" gives "7" and ",5" gives "0,5".
  digits = first == std::string::npos ? "0" : digits.substr(first);
  // Keeps "-0,00" from being stored as "-0".
  if (digits == "0" && fraction.empty()) sign.clear();
  return sign + digits + (fraction.empty() ? "" : "," + fraction);
}

std::string shown_number(const std::string& stored) {
  return stored_number(stored) ? stored_number_text(stored) : "0";
}

std::string number_or_zero(const std::string& typed) {
  std::string t = stored_number_text(typed);
  return t.empty() ? "0" : t;
}

std::string unlisted_text(const std::string& stored) { return stored + " - (não cadastrado)"; }

void fill_list(ui::ComboBox& combo, std::string first, const std::vector<ListRow>& rows,
               const std::string& stored, ListMatch match) {
  combo.Clear();
  // Selected before the rows are read, so a blank stored value, which counts as found from the
  // start, leaves this entry chosen.
  combo.SetListIndex(ui::add_keyed(combo, std::move(first), ""));
  const std::string wanted = match == ListMatch::ignore_case ? vb::UCase(stored) : stored;
  bool found = stored.empty();
  for (const ListRow& row : rows) {
    const int at = ui::add_keyed(combo, row.text, row.key);
    if (!stored.empty() &&
        (match == ListMatch::ignore_case ? vb::UCase(row.key) : row.key) == wanted) {
      combo.SetListIndex(at);
      found = true;
    }
  }
  if (!found) combo.SetListIndex(ui::add_keyed(combo, unlisted_text(stored), stored));
}

}  // namespace shell
