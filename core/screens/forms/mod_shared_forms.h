// mod_Shared's form routines: the series and price-list combos, painting and moving flex-grid
// rows, and the cost-centre apportionment of a list of share lines (the shares themselves and
// the plain wait are in core/session/mod_shared_routines.h).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/session/mod_shared_routines.h"
#include "platform/ui/constants.h"
#include "platform/vb/currency.h"

namespace ui {
class ComboBox;
class FlexGrid;
class ListBox;
}  // namespace ui

namespace mod_Shared {

// Empties the combo; with `with_all` adds "<TODOS>" first and selects it; then one entry per
// active fiscal series (`seri_inativo` = 0) of every branch when `site` is empty, else of no
// branch or of that branch: key, " - " and trimmed name, upper-cased, 200 blanks and the key.
// A default series (`seri_default`) is selected as it is added, so the last one stays chosen.
// Each selection fires the combo's Click.
void FillSeriesComboByBranch(ui::ComboBox& combo, bool with_all, std::string_view site);

// Empties the combo; with `numbered` adds the fixed lists 1 to 10 ("n - #" and the setting
// "PRICE_n_NAME", or "Lista Fixa nn", 200 blanks and n), leaving out those whose setting
// "LISTA_PRECO_nn_INATIVO" is "1" unless `include_inactive`; then every named list of
// `Produto_Lista_Preco` still in force (of no branch or of `branch` when one is given): id,
// " - ", trimmed name, 200 blanks and id; with `contract` "DE CONTRATO" last. The first entry
// is selected when there is one.
void FillPriceListCombo(ui::ComboBox& combo, bool numbered, bool contract, bool include_inactive,
                        std::string_view branch);

// Gives every cell of the row from `first_column` to the last the back colour and bold flag,
// and the alignment unless it is -1; the last cell painted stays current.
void PaintGridRow(ui::FlexGrid& grid, int row, int first_column, ui::Color colour, bool bold,
                  int alignment);

// Moves the row one place up (nothing for the first row under the fixed rows) or down
// (nothing for the last row), cells with their look; the moved row becomes current and the
// grid gets the focus.
void MoveGridRowUp(ui::FlexGrid& grid, int row);
void MoveGridRowDown(ui::FlexGrid& grid, int row);

// The share lines of a list (description in the first 35 characters, percentage in
// characters 200 to 299, key in the last 10) go to the apportionment dialog with the total;
// when the user confirms, the list is written again from the dialog's shares (description
// cut or filled to 35, " | ", the percentage "Standard" filled on the left to 10, "%", 200
// blanks, the percentage, 200 blanks, the key) and its first line selected. Nothing changes
// when the user leaves the dialog or no dialog is registered.
void EditAccountAllocation(ui::ListBox& list, vb::Currency total);
void EditAccountAllocation(ui::ComboBox& list, vb::Currency total);
}  // namespace mod_Shared
