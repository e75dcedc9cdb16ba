// What every report selection form shares: its report entries (a caption padded out of sight,
// then the template's file), the literals of the report formula language, and the builder that
// turns the form's filters into a record selection formula and, beside it, an SQL condition
// whose values are bound parameters. The report selection forms of the analytics area and the
// financial report selections share it; it keeps the namespace of the first.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"
#include "platform/vb/datetime.h"

class Cls_Crystal;

namespace ui {
class ComboBox;
class OptionButton;
class PersistCombo;
}  // namespace ui

namespace analytics::report_selection {

// A text literal of the formula language: between single quotes, a quote inside doubled.
std::string quoted(std::string_view text);
// "date(yyyy,mm,dd)".
std::string formula_date(const vb::DateTime& day);
// "dd/mm/yyyy"; "" for no date.
std::string shown_date(const std::optional<vb::DateTime>& day);
// The value of "f_Periodo": "'Período de <start> a <end>'".
std::string period_formula(const std::optional<vb::DateTime>& start,
                           const std::optional<vb::DateTime>& end);

// The caption padded with blanks to `width` (cut when longer), then the file name.
std::string report_entry(std::string_view caption, std::string_view file, int width);
// The last `n` characters of an entry, trimmed.
std::string entry_tail(std::string_view entry, int n);

// The sort the user chose: the expression of a sort entry other than "<ORDENAÇÃO PADRÃO>",
// the direction (0 ascending, 1 descending) and the repeat count of the list's last entry.
struct SortChoice {
  std::string expression;
  long order = 0;
  short times = 1;
};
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

// An SQL condition on the report's tables with its values as parameters $1, $2, ... in order.
struct SqlCondition {
  std::string text;
  std::vector<db::Value> params;
};

// Conditions in the order the form adds them. Each keeps the formula and the SQL condition
// apart; either side may be left out. Values never enter the SQL text, and enter the formula
// only as quoted literals.
class SelectionBuilder {
 public:
  // field = 'value' / column = $n.
  void equals(std::string_view field, std::string_view column, std::string_view value);
  // (field = 'k1' OR field = 'k2') / column IN ($n, $m); nothing for no key.
  void any_of(std::string_view field, std::string_view column,
              const std::vector<std::string>& keys);
  // ISNULL(field) / column IS NULL.
  void is_null(std::string_view field, std::string_view column);
  // The whole days from start to end: field >= date(start) AND field < date(the day after
  // end) in the formula, column >= $n AND column < $m in SQL, so that a record of the last day
  // with a time of day is not lost.
  void period(std::string_view field, std::string_view column, const vb::DateTime& start,
              const vb::DateTime& end);
  // field >= 'first' AND field <= 'last' / column >= $n AND column <= $m; a bound left empty
  // leaves the range open on that side, so that one bound alone is not a range of nothing.
  void text_range(std::string_view field, std::string_view column, std::string_view first,
                  std::string_view last);
  // field <op> number, the number bare.
  void compare(std::string_view field, std::string_view op, long long number);
  // A condition of the formula only, written by the program.
  void formula_only(std::string_view condition);
  // A condition written by the program on both sides, with no value from outside.
  void written(std::string_view formula, std::string_view sql);
  // field LIKE 'pattern' (with "%" as "*") / column LIKE $n; nothing for an empty pattern.
  void like(std::string_view field, std::string_view column, std::string_view pattern);
  // (field = 'k1' OR ISNULL(field) ...) / (column IN ($n ...) OR column IS NULL): the keys,
  // and no value at all when `or_null`; nothing without keys or `or_null`.
  void any_of_or_null(std::string_view field, std::string_view column,
                      const std::vector<std::string>& keys, bool or_null);

  // The formula with its conditions joined by " AND ", ending in one blank; "" without any.
  std::string formula() const;
  SqlCondition sql() const;

 private:
  std::string placeholder(db::Value value);

  std::string formula_;
  std::string sql_;
  std::vector<db::Value> params_;
};

}  // namespace analytics::report_selection
