// The price tab's handlers that are not members of the product card: the choice of a cost or
// sale-price formula, the cost sync box, the choice of a currency, and the small readers the
// members share (a formula combo's key, the ten sync flags). The card wires its events to them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "products/store/product_price_store.h"

namespace ui {
class ComboBox;
}

namespace products {

class frmProduct_New;

// The key of the formula chosen in a formula combo: the entry's key (its last 50 characters,
// trimmed); empty for "<NÃO UTILIZAR>" or no choice.
std::string price_formula_key(const ui::ComboBox& combo);
// The index of the combo's entry of that key (letter case ignored); -1 when none.
int find_price_formula(const ui::ComboBox& combo, std::string_view key);
// True for each list whose sync box is ticked, in list order.
std::array<bool, 10> price_sync_flags(frmProduct_New& f);

// A formula picked in cboFormulaCR (Cost) or cboFormulaPV (Sale): nothing while loading; its
// parameters listed with value 0 (none for "<NÃO UTILIZAR>"), then the evaluation.
void price_formula_chosen(frmProduct_New& f, FormulaKind kind);
// chkFormacao_Sincronizar_Custo ticked or cleared by the user.
void cost_sync_box_clicked(frmProduct_New& f);
// An entry chosen in cboMoeda: the quotation panels and the caption of the foreign cost.
void currency_chosen(frmProduct_New& f);

}  // namespace products
