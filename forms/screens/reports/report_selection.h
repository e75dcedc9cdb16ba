// What every report selection form shares on its controls: the sort and its direction, the
// search requests of its customer, register, family and product fields, the report chosen and
// the preview; the formula and SQL side is in report_selection_formula.h.
#pragma once

#include <string>
#include <vector>

#include "forms/reports/report_selection_formula.h"

class Cls_Crystal;

namespace ui {
class ComboBox;
class OptionButton;
class PersistCombo;
}  // namespace ui

namespace analytics::report_selection {

// None for the default entry or when neither direction is set.
std::optional<SortChoice> chosen_sort(const ui::ComboBox& cboOrdem,
                                      const ui::OptionButton& optOrder_ASC,
                                      const ui::OptionButton& optOrder_DESC);

// The sort direction follows the sort chosen: with the default entry (or none) ascending is
// chosen and both options are disabled; with a sort entry both are enabled.
void sort_direction_follows(const ui::ComboBox& cboOrdem, ui::OptionButton& optOrder_ASC,
                            ui::OptionButton& optOrder_DESC);

// The keys chosen in a persisted search combo, in list order.
std::vector<std::string> keys_of(const ui::PersistCombo& field);

// The search request of a customer field: the search dialog (several customers with
// `several`: they replace the field's list) or the typed code after the company code. The
// field shows the customer's code and name; `found` tells whether the key names a customer.
void customer_request(ui::PersistCombo& field, std::string& key, bool& found, int mode,
                      bool several);
// The same for a register searched by its description: the dialog over the table, or the
// typed code after `prefix`; the code shown is the row's `code_column`, or without one the
// key's last characters, as many as the field's code width (seven when it has none).
void register_request(ui::PersistCombo& field, const char* table, const char* key_column,
                      const char* description, const std::string& prefix, std::string& key,
                      bool& found, int mode, const char* code_column = nullptr);

// The family field of a report form at level 3: the family tree picker, or the typed code after
// the company code; the field shows the code without the company prefix and the description.
void family_request(ui::PersistCombo& field, std::string& key, bool& found, int mode);

// The searches of a report form's family (level 3), manufacturer and product fields.
void search_product_filters(ui::PersistCombo& family, ui::PersistCombo& manufacturer,
                            ui::PersistCombo& product);

// The product field of a report form: the product search (normal, confected, serial,
// prescription and assembled products, grade parents and children) or the typed product code;
// the field shows the product's code and description.
void product_request(ui::PersistCombo& field, std::string& key, bool& found, int mode);

// True when a report is chosen in `cboType`; otherwise tells the user to choose one.
bool report_chosen(const ui::ComboBox& cboType);
// The runner of a report form's print: the preview titled after the form's caption, maximised,
// the template `file` in the folder of "Report_Directory".
void prepare_preview(Cls_Crystal& report, const std::string& caption, const std::string& file);
// Adds the sort the user chose, when one is.
void add_chosen_sort(Cls_Crystal& report, const ui::ComboBox& cboOrdem,
                     const ui::OptionButton& optOrder_ASC, const ui::OptionButton& optOrder_DESC);

}  // namespace analytics::report_selection
