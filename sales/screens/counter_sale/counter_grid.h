// The counter sale's item grid: its 29 columns by position, how its cells are written (money
// and rates at two decimals in the regional number format, discount percentages at four) and
// read back (two decimals, an empty cell 0), the totals worked out from it, and the spreading of
// a discount amount over its items. The grid is the document's only copy of its items until
// the save, so every routine that changes an item goes through these helpers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/list_view.h"
#include "platform/vb/currency.h"

namespace sales::counter_sale {

// Grid columns, 1-based as the users and the saving routine count them.
namespace col {
enum : int {
  Codigo = 1,
  Lote,
  Produto,
  UN,
  Qtde,
  Unitario,
  DesctoPerc,
  SubTotal,
  Fabricante,
  ICMS,
  Base,
  IPI,
  ValorIPI,
  STValor,
  STBase,
  STIVA,
  PrecoLista,
  DesctoConcedido,
  ListaPreco,
  CondPagto,
  Entrega,
  Faturado,
  PrecoExcetoOver,
  ProdPkey,
  ItemPkey,
  OserPkey,
  KitPai,
  KitChave,
  KitPaiQtde,
  Count = KitPaiQtde
};
}  // namespace col

// Lays the 29 columns out; "Lote" and the seven key columns start hidden.
void FormataGrid_Produtos(ui::ListView& grid);

// A cell by column number (1: the row's text).
std::string cell(ui::ListItem& row, int column);
void set_cell(ui::ListItem& row, int column, std::string text);

// A number typed or shown, read with two decimals (the right-most "," or "." is the mark);
// empty or not a number reads 0.
double read_number(const std::string& text);
double cell_number(ui::ListItem& row, int column);
std::string standard(double value);  // 1.234,56
std::string currency(vb::Currency value);
std::string percent4(double value);  // 12,0000

// The totals of the grid and the three header amounts, as the panels show them.
struct Totals {
  vb::Currency subtotal, ipi, st, discount, additions, total;
  double volumes = 0, item_discount = 0;
  int items = 0;
};
Totals totals_of(ui::ListView& grid, const std::string& discount, const std::string& freight,
                 const std::string& expenses);

// The smallest number of `decimals` places not below a positive number (cut towards zero
// first, so a negative number goes towards zero as well).
double Arredondar_Para_Cima(double dNumero, int iCasas_Decimais);

// One grid row as the apportioning sees it.
struct SpreadRow {
  double qty = 0, base_price = 0, list_price = 0, subtotal = 0, unit = 0;
  bool takes_part = true;
};
// What the apportioning did: the rows' new unit prices and subtotals, the amount left for
// the document discount, and whether the amount was refused.
struct SpreadResult {
  bool refused = false;
  bool reset = false;  // a pass priced an item at zero or below: spread again with nothing
  double to_document = 0;
};
// Spreads `amount` over the rows that take part, in proportion to quantity × base price: the
// shares and unit prices rounded up to the cent, the last row taking part gets what is left;
// the difference from the aimed subtotal goes into the first single-unit row, else (when
// positive) to the document. `aim` is the subtotal aimed at. Refused when the amount is not
// below the rows' base value or a row would be left with no base to price from; a pass that
// leaves a unit price at zero or below is run once more with nothing to spread.
SpreadResult spread_discount(std::vector<SpreadRow>& rows, double amount, double aim);

}  // namespace sales::counter_sale
