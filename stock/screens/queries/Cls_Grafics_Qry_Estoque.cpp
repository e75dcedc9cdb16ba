/*
 * Fills a grid with stock balance lines for layouts 1 and 2, one line per product returned by
 * balance_lines, with cost, balance and their product formatted as text. The order is checked
 * first, then the grid is hidden while it is rebuilt and shown again at the end. Any other layout
 * leaves the grid's contents as they were.
 */
#include "stock/screens/queries/Cls_Grafics_Qry_Estoque.h"

#include "core/data/marn_generic_work.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "platform/vb/format.h"

namespace stock {

namespace {

// The "STANDARD" format gives thousands separators and two decimals, so 1234.5 shows with two
// decimal places.
std::string standard(double value) { return vb::Format(db::Value(value), "STANDARD"); }

}  // namespace

void Cls_Grafics_Qry_Estoque::MontaGrid_Balanco(int eLayout, ui::FlexGrid& grid,
                                                const BalanceFilter& filter,
                                                const std::string& sOrderBy,
                                                const std::string& sAlmx_Pkey) {
  // Runs before the grid is hidden and before the query gets the order, so an error raised here
  // leaves the grid visible with its old rows.
  if (eLayout == 1 || eLayout == 2) check_balance_order(sOrderBy);
  grid.SetVisible(false);
  if (eLayout == 1 || eLayout == 2) {
    const std::vector<BalanceLine> lines = balance_lines(eLayout, filter, sOrderBy, sAlmx_Pkey);
    grid.Clear();
    grid.SetCols(11);
    grid.SetRows(1);
    // The position in this table is the column number that the cell calls below use. The last
    // column has width 0, which keeps the product key in the row without showing it.
    struct Header {
      const char* caption;
      int width;
      int alignment;
    };
    const Header headers[] = {
        {"Código", 1300, ui::flexAlignLeftCenter},     {"Produto", 2650, ui::flexAlignLeftCenter},
        {"Fabricante", 2300, ui::flexAlignLeftCenter}, {"UN", 350, ui::flexAlignCenterCenter},
        {"Custo", 900, ui::flexAlignRightCenter},      {"Saldo", 900, ui::flexAlignRightCenter},
        {"Total", 900, ui::flexAlignRightCenter},      {"Reserv.", 900, ui::flexAlignRightCenter},
        {"C", 300, ui::flexAlignCenterCenter},         {"M", 300, ui::flexAlignCenterCenter},
        {"Prod_Pkey", 0, ui::flexAlignLeftCenter}};
    for (int c = 0; c < 11; ++c) {
      Marn_Generic::SetGridHeader(grid, headers[c].caption, headers[c].width, c);
      grid.SetColAlignment(c, headers[c].alignment);
    }
    for (const BalanceLine& l : lines) {
      Marn_Generic::SetGridCell(grid, l.code, 0);
      Marn_Generic::SetGridCell(grid, l.product, 1);
      Marn_Generic::SetGridCell(grid, l.factory, 2);
      Marn_Generic::SetGridCell(grid, l.unit, 3);
      Marn_Generic::SetGridCell(grid, standard(l.reserved), 7);
      Marn_Generic::SetGridCell(grid, standard(l.cost), 4);
      Marn_Generic::SetGridCell(grid, standard(l.balance), 5);
      // Multiplies the unrounded figures, so the total can differ from the displayed ones: a cost
      // of 0.336 shows as 0.34, yet 10 units give 3.36.
      Marn_Generic::SetGridCell(grid, standard(l.cost * l.balance), 6);
      Marn_Generic::SetGridCell(grid, l.composition ? "X" : "", 8);
      Marn_Generic::SetGridCell(grid, l.model ? "X" : "", 9);
      Marn_Generic::SetGridCell(grid, l.product_key, 10);
    }
  }
  grid.SetVisible(true);
  Marn_Generic::EndWork();
}

}  // namespace stock
