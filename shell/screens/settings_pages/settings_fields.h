// The settings editor's routines for reading a key into a control and writing it back, shared
// by all its pages so that every page stores a key's text the same way.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "shell/settings_pages/settings_store.h"

namespace shell {

// A key as the editor writes it: type letter and description from the settings catalog.
SettingValue setting(std::string_view key, std::string value);

// The key's value valid for all branches, trimmed.
std::string read_setting(std::string_view key);

// Switches: "1" ticked, anything else unticked; written "1" or "0".
std::string check_value(const ui::CheckBox& box);
void load_check(ui::CheckBox& box, std::string_view key);

// A stored number as the editor reads it: the right-most "," or "." is the decimal mark, cut
// (not rounded) to 2 decimals; none when the text is blank or not a number.
std::optional<double> stored_number(const std::string& text);

// A typed number as the editor stores it: the right-most "," or "." is the decimal mark (the
// other is dropped), cut to 2 decimals, written with "," and without trailing zeros
// ("12,349" gives "12,34", "18,00" gives "18"); a blank text stays blank, and a text that is no
// number comes back trimmed, for the save to refuse with the key named.
std::string stored_number_text(const std::string& typed);

// A stored number as a number field shows it: stored_number_text, and "0" for a blank text or
// one that is no number.
std::string shown_number(const std::string& stored);

// A typed number as the fields that store zero for a blank write it: stored_number_text, and
// "0" for a blank text.
std::string number_or_zero(const std::string& typed);

// One entry of a list filled from a table: the text shown and the record's code or key.
struct ListRow {
  std::string text;
  std::string key;
};
enum class ListMatch { exact, ignore_case };

// Fills a list: its first entry (keyed "", selected), then the rows in their order, selecting
// the last row whose key matches the stored value. A stored value that no row holds gets an
// entry of its own, "<value> - (não cadastrado)", keyed with the value and selected, so that a
// save writes the value back unchanged until the user chooses another entry.
void fill_list(ui::ComboBox& combo, std::string first, const std::vector<ListRow>& rows,
               const std::string& stored, ListMatch match = ListMatch::exact);

// The text of the stored value's own entry when no row holds it.
std::string unlisted_text(const std::string& stored);

}  // namespace shell
