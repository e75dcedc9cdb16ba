// The filters the production reports share: operators, equipment, activities and products,
// each a list of chosen values filled by typing a code or through a search, and the record
// selection formula they make together (the values of one filter joined by OR, the filters by
// AND).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/lookup_field.h"

namespace production::report_filters {

// The look-up of each filter, as its field raises it: a typed code (mode 1) or a search (0).
void operator_search(ui::PersistCombo& field, std::string& key, bool& found, int mode);
void equipment_search(ui::PersistCombo& field, std::string& key, bool& found, int mode);
void activity_search(ui::PersistCombo& field, std::string& key, bool& found, int mode);
void product_search(ui::PersistCombo& field, std::string& key, bool& found, int mode);

// The groups of the filters that hold values, each in parentheses, joined by "AND "; a
// trailing "AND " is left for the caller's further conditions. Quotes in a value are doubled.
std::string selection_groups(const ui::PersistCombo& operators, const ui::PersistCombo& equipment,
                             const ui::PersistCombo& activities, const ui::PersistCombo& products);

// Previews the template of the report folder (setting "Report_Directory") with the selection
// formula and the formula values given, maximised, titled `title` + " - PREVIEW", under the
// busy state "Imprimindo o Relatório ...".
void preview(const std::string& file, const std::string& formula, const std::string& title,
             const std::vector<std::pair<std::string, std::string>>& formulas = {});

}  // namespace production::report_filters
