// The search handlers of the invoicing report forms' filter pickers: each resolves the user's
// search (mode 0) or typed code (mode 1) against its register, shows the entry's code and
// description in the picker and hands back the entry's key and whether it names a row. Keys
// are composed from the session's company and site codes where the register keys them so.
#pragma once

#include <string>

namespace ui {
class PersistCombo;
}

namespace analytics::invoicing_reports {

// Customers: the one-choice customer search, or the company code and the typed code. Any
// other mode does nothing.
void customer_search(ui::PersistCombo& picker, std::string& key, bool& found, int mode);
// Sellers: the search over `seller` by alias, the code shown being the key's last seven
// characters; or the company and site codes and the typed code.
void seller_search(ui::PersistCombo& picker, std::string& key, bool& found, int mode);
// Movement types: the search by description; or the company code and the typed code.
void movement_search(ui::PersistCombo& picker, std::string& key, bool& found, int mode);
// Operation natures: the search by description; or the typed code, which is the key.
void nature_search(ui::PersistCombo& picker, std::string& key, bool& found, int mode);
// Points-programme beneficiaries: the search by name; the key is also the code shown.
void beneficiary_search(ui::PersistCombo& picker, std::string& key, bool& found, int mode);
// Contract administrators: the search over the active employees by name; or the typed code,
// first zero-filled to the picker's code width, after the company and site codes (an inactive
// employee typed by code is taken).
void administrator_search(ui::PersistCombo& picker, std::string& key, bool& found, int mode);
// Product families of `level` (1 to 3; 0 for none chosen): the family tree at that level, or
// the typed code after the company code. Without a level nothing is searched and `found` tells
// whether the picker already shows a description.
void family_search(ui::PersistCombo& picker, int level, std::string& key, bool& found, int mode);

// Makes `handler` answer the picker's search event.
using PickerSearch = void (*)(ui::PersistCombo&, std::string&, bool&, int);
void searches_with(ui::PersistCombo& picker, PickerSearch handler);

}  // namespace analytics::invoicing_reports
