/*
 * Connects the reservation logic to its shortage dialog through the shortage_actions hook. The
 * function fills the dialog's grid, waits for the user and returns each line's position with the
 * action code chosen for it.
 */
#include "production/screens/reservation/Cls_Empenho_screen.h"

#include "core/screens/forms/marn_generic_forms.h"
#include "platform/ui/constants.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "production/reservation/Cls_Empenho.h"
#include "production/screens/reservation/frmEmpenho_Pendencias.h"

namespace production {

namespace {

// Lists the lines in the dialog (the action and its code left for the user), shows it
// modally and reads back the action picked for each line.
bool ask_shortage_actions(const ReservationRules& rules, const std::vector<ShortageLine>& lines,
                          std::vector<std::pair<int, long>>& actions) {
  frmEmpenho_Pendencias dialog;
  // Load comes before the lines are added because the form's load formats the grid and cuts it
  // back to the header row.
  dialog.Load();
  dialog.Allow_Estoque_Negativo(rules.allow_negative);
  dialog.Allow_Requisicao_Compra(rules.allow_requisition);
  dialog.Allow_Ordem_Producao(rules.allow_production);
  ui::FlexGrid& grid = dialog.gridEmpenho;
  for (const ShortageLine& line : lines) {
    Marn_Generic::SetGridCell(grid, line.bar_code, 0);
    const int row = grid.Rows() - 1;
    grid.SetTextMatrix(row, 1, line.description);
    grid.SetTextMatrix(row, 2, vb::Format(line.quantity, "0.000"));
    grid.SetTextMatrix(row, 3, vb::Format(line.free, "0.000"));
    // Pending is the quantity less the free stock, with negative stock counted as zero: 10 wanted
    // with 4 free leaves 6, and with -2 free leaves 10, not 12.
    grid.SetTextMatrix(row, 4,
                       vb::Format(line.quantity - (line.free < 0 ? 0 : line.free), "0.000"));
    grid.SetTextMatrix(row, 6, line.product);
    grid.SetTextMatrix(row, 7, line.warehouse);
    grid.SetTextMatrix(row, 8, std::to_string(line.position));
    grid.SetRow(row);
    // The action column, 5, gets its own colour to mark it as the cell to fill in.
    for (int col = 0; col <= 5; ++col) {
      grid.SetCol(col);
      grid.SetCellBackColor(col == 5 ? ui::RGB(218, 251, 213) : ui::RGB(235, 233, 254));
    }
  }
  dialog.ShowModal();
  const bool ok = dialog.Sucess();
  if (ok) {
    // Row 0 is the header. The grid is read before Unload, and actions stays untouched when the
    // dialog was left without saving.
    for (int row = 1; row < grid.Rows(); ++row)
      actions.emplace_back(static_cast<int>(vb::Val(grid.TextMatrix(row, 8))),
                           static_cast<long>(vb::Val(grid.TextMatrix(row, 9))));
  }
  dialog.Unload();
  return ok;
}

}  // namespace

void install_reservation_dialogs() {
  reservation_dialogs().shortage_actions = ask_shortage_actions;
}

}  // namespace production
