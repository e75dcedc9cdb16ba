// The product card's fields and the `Product` columns behind them: filling the card from a
// stored row by the load rules, reading it back into the column values the save writes,
// clearing it for a new product and locking it outside editing.
#pragma once

#include <optional>
#include <string>

#include "platform/db/value.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/text_box.h"
#include "products/store/product_record_store.h"

namespace products {

class frmProduct_New;

namespace product_form {

std::string trim_copy(const std::string& text);
// The value's text without leading and trailing blanks; Null gives "".
std::string trim_text(const db::Value& value);
bool flag_of(const db::Value& value);
// The column of the row; Null when the row has none.
db::Value value_of(const ProductRow& row, const std::string& column);
// The trimmed last `n` characters of the selected item's text; "" without a selection.
std::string last_key(const ui::ComboBox& list, int n);

// A typed amount as exact decimal text ("." as the mark), its decimals kept; "0" when blank.
std::string amount_text(const ui::TextBox& field);
std::string amount_text_of(const std::string& shown_text);
// The amount cut (not rounded) to two decimals, as logs take it.
double cut_two(const ui::TextBox& field);
// Two-decimal texts that compare a typed price with the stored one.
std::string two_decimals(const ui::TextBox& field);
std::string two_decimals_of(const db::Value& value);

// The 31 entries of "when to use" of the fiscal histories.
void fill_history_use_list(ui::ComboBox& list);

// Everything of the stored row but the cost tab and the child lists (load steps 7 to 24).
void fill_card_from(frmProduct_New& form, const ProductRow& row);
// The cost tab and the prices (load steps 26 to 28).
void fill_costs_from(frmProduct_New& form, const ProductRow& row);

struct CardValues {
  ColumnValues columns;
};
// The column values of the card; false, with the message, when a list holds an item whose
// code cannot be read (nothing is to be written then).
bool read_card_values(frmProduct_New& form, CardValues& values, std::string& refusal);

// The card as a new product starts: every field empty or at its default.
void clear_card(frmProduct_New& form);
// The company's defaults of a new product ("CAD_PROD_DEFA_*"): the tax situations, unit, SPED
// type and IPI framing code by their leading characters, and the tax rates.
void apply_new_product_defaults(frmProduct_New& form);
// Editing fields locked (or released); lists, grids and the history tab stay usable.
void lock_card_fields(frmProduct_New& form, bool locked);

// The change description asked in a text dialog; nullopt when cancelled or blank.
std::optional<std::string> ask_change_description();

}  // namespace product_form
}  // namespace products
