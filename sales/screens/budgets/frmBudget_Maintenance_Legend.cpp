#include "sales/screens/budgets/frmBudget_Maintenance_Legend.h"

#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/placement.h"
#include "sales/budgets/budget_store.h"

namespace sales {
namespace {

// A column as wide as `letters` capital Ms of the window's font, in twips.
constexpr int width_of(int letters) { return letters * 165; }

}  // namespace

frmBudget_Maintenance_Legend::frmBudget_Maintenance_Legend()
    : ui::Form("frmBudget_Maintenance_Legend") {
  SetCaption("Legenda de Cores e Dados");
  ui::Placement(*this).wide(flgLegend).buttons({cmdFechar});
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  headers();
}

void frmBudget_Maintenance_Legend::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmBudget_Maintenance_Legend::Load_Legend_Budget() { load(true); }
void frmBudget_Maintenance_Legend::Load_Legend_Vivi() { load(false); }

void frmBudget_Maintenance_Legend::load(bool budgets) {
  headers();
  for (const budgets::LegendLine& line : budgets::legend_lines(budgets)) {
    Marn_Generic::SetGridCell(flgLegend, "Cor de Fundo", 0);
    const int row = flgLegend.Rows() - 1;
    flgLegend.SetRow(row);
    flgLegend.SetCol(0);
    flgLegend.SetCellFontBold(true);
    Marn_Generic::SetGridCell(flgLegend, "", 1);
    Marn_Generic::SetGridCell(flgLegend, line.description, 2);
    // A position without a colour keeps the grid's own background.
    if (line.color) {
      flgLegend.SetRow(row);
      flgLegend.SetCol(1);
      flgLegend.SetCellBackColor(*line.color);
    }
  }
}

void frmBudget_Maintenance_Legend::headers() {
  flgLegend.SetCols(3);
  flgLegend.SetRows(1);
  Marn_Generic::SetGridHeader(flgLegend, "Local", width_of(13), 0);
  Marn_Generic::SetGridHeader(flgLegend, "Dado/Cor", width_of(9), 1);
  Marn_Generic::SetGridHeader(flgLegend, "Descrição", width_of(46), 2);
  flgLegend.SetColAlignment(0, ui::flexAlignCenterCenter);
  flgLegend.SetColAlignment(1, ui::flexAlignCenterCenter);
  flgLegend.SetColAlignment(2, ui::flexAlignLeftCenter);
  for (int col = 0; col < 3; ++col) {
    flgLegend.SetRow(0);
    flgLegend.SetCol(col);
    flgLegend.SetCellFontBold(true);
  }
}

}  // namespace sales
