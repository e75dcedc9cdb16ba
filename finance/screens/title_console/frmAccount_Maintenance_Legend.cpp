/*
 * Fills a three-column grid that explains the colours of the title console. Fixed lines for the
 * cheque column come first, then one line for each position colour the store returns, so new
 * positions appear without a change here.
 */
#include "finance/screens/title_console/frmAccount_Maintenance_Legend.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "finance/title_console/title_console_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/placement.h"

frmAccount_Maintenance_Legend::frmAccount_Maintenance_Legend()
    : ui::Form("frmAccount_Maintenance_Legend") {
  SetCaption("Legenda de Cores e Dados");
  ui::Placement(*this).wide(flgLegend).buttons({cmdFechar});
  cmdFechar.Click = [this] { Unload(); };
}

void frmAccount_Maintenance_Legend::Form_Load() {
  Voq_Proc::CenterForm(*this);
  flgLegend.SetRows(1);
  flgLegend.SetCols(3);
  flgLegend.SetFixedRows(1);
  const char* headers[] = {"Local", "Dado/Cor", "Descrição"};
  // Each letter counts as 150 units of width, so the first column gets 13 x 150 = 1950 and the
  // last 46 x 150 = 6900.
  const int widths[] = {13, 9, 46};  // in letters
  for (int c = 0; c < 3; ++c) {
    flgLegend.SetTextMatrix(0, c, headers[c]);
    flgLegend.SetColWidth(c, widths[c] * 150);
    flgLegend.SetColAlignment(c, c < 2 ? ui::flexAlignCenterCenter : ui::flexAlignLeftCenter);
  }
  struct Line {
    const char *where, *data, *desc;
    ui::Color colour;
  };
  const Line lines[] = {
      {"Coluna CHEQUE", "NÃO", "Não há cheque atrelado ao Título", ui::kDefaultColor},
      {"Coluna CHEQUE", "SIM", "Há cheque atrelado ao Título \"À DEPOSITAR\"", ui::RGB(0, 128, 0)},
      {"Coluna CHEQUE", "SIM", "Há cheque atrelado ao Título \"COMPENSADO\" ou \"DEPOSITADO\"",
       ui::RGB(255, 0, 0)},
  };
  // The tabs split the text into the three cells. The new row's second cell is left as the current
  // one, and the loops below rely on this when they set its font or colour.
  auto add = [&](const std::string& where, const std::string& data, const std::string& desc) {
    flgLegend.AddItem(where + "\t" + data + "\t" + desc);
    const int row = flgLegend.Rows() - 1;
    flgLegend.SetRow(row);
    flgLegend.SetCol(0);
    flgLegend.SetCellFontBold(true);
    flgLegend.SetCol(1);
    return row;
  };
  for (const Line& l : lines) {
    add(l.where, l.data, l.desc);
    flgLegend.SetCellFontBold(true);
    if (l.colour != ui::kDefaultColor) flgLegend.SetCellForeColor(l.colour);
  }
  for (const finance::title_console::PositionColour& p :
       finance::title_console::position_colours()) {
    // The second cell has no text, so that it serves purely as a colour sample.
    add("Cor de Fundo", "", p.desc);
    flgLegend.SetCellBackColor(static_cast<ui::Color>(p.colour));
  }
}
