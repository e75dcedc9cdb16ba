// The supplier ("Cedente"), employee ("Funcionário") and bank look-ups of the title dialogs: a
// typed code is zero-filled and found under the session's company (and site, for employees);
// the search button opens the generic search. Key and Found are handed back to the field.
#pragma once

#include <string>

namespace ui {
class CodeDescription;
}

namespace finance::pre_expenses {

void supplier_lookup(ui::CodeDescription& field, std::string& key, bool& found, int mode);
void employee_lookup(ui::CodeDescription& field, std::string& key, bool& found, int mode);
// A bank field: a typed code zero-filled to three digits under the session's company, or the
// generic search over the banks.
void bank_lookup(ui::CodeDescription& field, std::string& key, bool& found, int mode);

// The keys built from the codes shown.
std::string supplier_key(const std::string& code);
std::string employee_key(const std::string& code);

}  // namespace finance::pre_expenses
