// mod_Shared's form routines: the series and price-list combos, painting and moving flex-grid
// rows, a plain wait, and the cost-centre apportionment of a list of share lines.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// Waits that long on the calling thread; nothing for zero or less. Nothing is repainted.
void Delay(long milliseconds);

// One cost-centre share of an apportionment.
struct AccountShare {
  std::string description;  // up to 35 characters
  double percentage = 0;
  std::string key;  // the cost centre's key
};
// The apportionment dialog of the finance area: shows the shares and the total, lets the user
// change them and returns true, with the shares replaced, when confirmed.
using AccountAllocationEditor =
    std::function<bool(std::vector<AccountShare>& shares, vb::Currency total)>;
void register_account_allocation_editor(AccountAllocationEditor editor);

// The share lines of a list (description in the first 35 characters, percentage in
// characters 200 to 299, key in the last 10) go to the apportionment dialog with the total;
// when the user confirms, the list is written again from the dialog's shares (description
// cut or filled to 35, " | ", the percentage "Standard" filled on the left to 10, "%", 200
// blanks, the percentage, 200 blanks, the key) and its first line selected. Nothing changes
// when the user leaves the dialog or no dialog is registered.
void EditAccountAllocation(ui::ListBox& list, vb::Currency total);
void EditAccountAllocation(ui::ComboBox& list, vb::Currency total);

// The share line of one share, and the share of one line, in that layout.
std::string account_share_line(const AccountShare& share);
AccountShare parse_account_share_line(std::string_view line);

}  // namespace mod_Shared
