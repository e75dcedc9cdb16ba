// The component grid of the technical-sheet form: its columns and costs, the totals panels,
// and the editing of quantities and prices in place.
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "products/screens/technical_sheet/frmProduct_FichaTecnica.h"
#include "products/screens/technical_sheet/mod_FichaTecnica.h"
#include "products/technical_sheet/component_list.h"
#include "products/technical_sheet/sheet_store.h"
#include "stock/posting/Cls_Stock.h"

namespace products::technical_sheet {

namespace {

// Quantities show at least two and at most ten decimals; money always shows four. As
// Calcular_Totais reads the cells back, these formats also set the precision of the totals.
constexpr const char* kQty = "#0.00########";
constexpr const char* kMoney = "#,###,##0.0000";
constexpr ui::Color kGrey = ui::RGB(224, 224, 224);
constexpr ui::Color kBlue = ui::RGB(0, 0, 255);

std::string shown(double v, const char* format) { return vb::Format(db::Value(v), format); }

struct Column {
  const char* header;
  int width;
  int alignment;
};
// Indexed by the col constants, so the order here, there and in the cells array of Carregar_Grid
// must agree. The last two columns have width 0 and carry the component key and the item key,
// which the removal, ordering and editing read from the row. The headers also name the changed
// field in the records.
constexpr Column kColumns[col::Count] = {
    {"SEL", 369, ui::flexAlignCenterTop},
    {"Código", 2300, ui::flexAlignLeftCenter},
    {"Produto", 3600, ui::flexAlignLeftCenter},
    {"UN", 500, ui::flexAlignCenterCenter},
    {"Qtde", 1000, ui::flexAlignRightCenter},
    {"Custo Reposição Off-Line", 1300, ui::flexAlignRightCenter},
    {"Custo Reposição Atual", 1300, ui::flexAlignRightCenter},
    {"Custo Médio Atual", 1300, ui::flexAlignRightCenter},
    {"Total Custo Rep Off-Line", 1300, ui::flexAlignRightCenter},
    {"Total Custo Rep Atual", 1300, ui::flexAlignRightCenter},
    {"Total Custo Médio", 1300, ui::flexAlignRightCenter},
    {"Preço de Venda", 1300, ui::flexAlignRightCenter},
    {"Ultima Entrada", 1100, ui::flexAlignCenterCenter},
    {"Preço em Dólar [$]", 1300, ui::flexAlignGeneral},
    {"Preço em Euro [€]", 1300, ui::flexAlignGeneral},
    {"", 0, ui::flexAlignGeneral},
    {"", 0, ui::flexAlignGeneral}};

// The editable columns: the format a typed value is shown with while it is checked, the
// format the cell is written with (and stored from), and the item column.
struct Editable {
  int column;
  const char* check_format;
  const char* cell_format;
  ItemValue what;
};
// A price typed as 12,3456 in Preço de Venda is first shown as 12,3456, then written to the cell
// and stored as 12,35, because "Standard" keeps two decimals. Dollar and euro prices keep up to
// four.
constexpr Editable kEditable[] = {{col::Qtde, kQty, kQty, ItemValue::Qty},
                                  {col::CustoOffline, "#0.00##", "Standard", ItemValue::UnitCost},
                                  {col::PrecoVenda, "#0.00##", "Standard", ItemValue::SellPrice},
                                  {col::Dolar, "#0.00##", "#0.00##", ItemValue::Dollar},
                                  {col::Euro, "#0.00##", "#0.00##", ItemValue::Euro}};

// Returns null for a column that is not open to editing. Both the opening of the editor and its
// key handling depend on that answer, so a new row in kEditable is enough to pass these two
// checks.
const Editable* editable(int column) {
  for (const Editable& e : kEditable)
    if (e.column == column) return &e;
  return nullptr;
}

void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

}  // namespace

void frmProduct_FichaTecnica::Montar_Cabecalho_Grid() {
  // Dropping to no columns first clears what the previous sheet left behind, then the grid is
  // rebuilt with the header row alone.
  Grid.SetCols(0);
  Grid.SetCols(col::Count);
  Grid.SetRows(1);
  Grid.SetFixedRows(1);
  Grid.SetFixedCols(0);
  for (int c = 0; c < col::Count; ++c) {
    Grid.SetTextMatrix(0, c, kColumns[c].header);
    Grid.SetColWidth(c, kColumns[c].width);
    Grid.SetColAlignment(c, kColumns[c].alignment);
  }
}

void frmProduct_FichaTecnica::Carregar_Grid(const std::string& sheet) {
  ui::BusyPointer busy;
  // Set before anything can return, since sorting and the removal of marked rows act on the sheet
  // named here, and it must be the one on display.
  sPrmo_Grid = sheet;
  Montar_Cabecalho_Grid();
  panProdutoSelecionado.SetCaption("");
  // An empty or zero key means there is no sheet, and the grid is left with its header.
  if (sheet.empty() || is_zero_key(sheet)) return;
  db::Connection& conn = Session().Connection();
  const std::vector<Item> rows = items(conn, sheet);
  // The average costs of every component in the main warehouse, in one read.
  std::vector<stock::ProductWarehouse> pairs;
  // One pair per item and in the same order, because the costs are matched to the rows by position
  // below.
  for (const Item& it : rows) pairs.push_back({vb::Trim(it.component), kMainWarehouse});
  const std::vector<std::pair<double, double>> costs = stock::Cls_Stock().GetCustos(pairs);
  Grid.SetRedraw(false);
  Grid.SetRows(static_cast<int>(rows.size()) + 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Item& it = rows[i];
    const int r = static_cast<int>(i) + 1;
    // The list of costs may be shorter than the rows; an item without a cost shows zero.
    const double average = i < costs.size() ? costs[i].first : 0;
    const std::optional<std::string> last = last_entry_date(conn, it.component);
    // The order is that of the col constants. The totals per row are computed from the stored
    // values, not from the rounded text beside them.
    const std::string cells[col::Count] = {"",
                                           it.code,
                                           it.description,
                                           it.unit,
                                           shown(it.qty, kQty),
                                           shown(it.unit_cost, kMoney),
                                           shown(it.buy_price, kMoney),
                                           shown(average, kMoney),
                                           shown(it.unit_cost * it.qty, kMoney),
                                           shown(it.buy_price * it.qty, kMoney),
                                           shown(average * it.qty, kMoney),
                                           vb::Format(db::Value(it.sell_price), "Standard"),
                                           last.value_or("NÃO HÁ"),
                                           shown(it.dollar, "#0.00##"),
                                           shown(it.euro, "#0.00##"),
                                           it.component,
                                           it.key};
    for (int c = 0; c < col::Count; ++c) Grid.SetTextMatrix(r, c, cells[c]);
    // Colours and bold type apply to the current cell, so the row and then the column have to be
    // selected before each setting.
    Grid.SetRow(r);
    for (const Editable& e : kEditable) {
      Grid.SetCol(e.column);
      Grid.SetCellBackColor(kGrey);
    }
    for (int c : {col::TotalOffline, col::TotalAtual, col::TotalMedio}) {
      Grid.SetCol(c);
      Grid.SetCellForeColor(kBlue);
      Grid.SetCellFontBold(true);
    }
    Grid.SetCol(col::Sel);
    Grid.SetCellFontBold(true);
  }
  Grid.SetRedraw(true);
  Calcular_Totais();
}

void frmProduct_FichaTecnica::Calcular_Totais() {
  // The sums are taken from the values as the cells show them, every decimal kept: a quantity
  // of 0,125 at 10,0000 adds 1,25, not 1,2.
  double qty_sum = 0;
  // Each row's product is rounded to four decimals before it is added. A quantity of 0,125 at
  // 3,3333 gives 0,4166625 and adds 0,4167, so the total agrees with a sum of amounts at the
  // precision shown.
  double money[5] = {0, 0, 0, 0, 0};
  // The order must match that of the panels array below, as both are walked with the same index.
  const int unit_columns[5] = {col::CustoOffline, col::CustoAtual, col::CustoMedio, col::Dolar,
                               col::Euro};
  for (int r = 1; r < Grid.Rows(); ++r) {
    const double qty = typed_number(Grid.TextMatrix(r, col::Qtde));
    qty_sum += qty;
    for (int k = 0; k < 5; ++k)
      money[k] += vb::Round(qty * typed_number(Grid.TextMatrix(r, unit_columns[k])), 4);
  }
  panQtde_Total.SetCaption(shown(qty_sum, "#,###,##0.00########"));
  ui::Label* panels[5] = {&panCusto_Offline_Total, &panCusto_Atual_Total, &panCusto_Medio_Total,
                          &panPreco_Dolar_Total, &panPreco_Euro_Total};
  for (int k = 0; k < 5; ++k) panels[k]->SetCaption(shown(money[k], kMoney));
}

void frmProduct_FichaTecnica::Grid_RowColChange() {
  // Row 0 is the header and names no product.
  if (Grid.Row() < 1) return;
  panProdutoSelecionado.SetCaption(" " + Grid.TextMatrix(Grid.Row(), col::Codigo) + " - " +
                                   Grid.TextMatrix(Grid.Row(), col::Produto));
}

void frmProduct_FichaTecnica::Grid_Click() {
  if (Grid.Row() < 1) return;
  Grid_RowColChange();
  if (Grid.Col() != col::Sel) return;
  // The mark is toggled in the text of the cell. It is written as a small x, and the comparison
  // here and in the removal of marked rows ignores case.
  const std::string mark = Grid.TextMatrix(Grid.Row(), col::Sel);
  Grid.SetTextMatrix(Grid.Row(), col::Sel, vb::UCase(mark) == "X" ? "" : "x");
}

void frmProduct_FichaTecnica::Grid_DblClick() {
  // A locked sheet hides the removal command and opens no cell.
  if (!cmdExcluir_Marcados.Visible() || Grid.Row() < 1) return;
  // Return in the grid also ends up here through Grid_KeyPress, so both ways of opening a cell
  // obey the same two checks.
  if (editable(Grid.Col()) == nullptr) return;
  mod_General_Trevandolio::ShowGridCellEditor(Grid, TxtCell, Grid.Col(), "", true);
}

void frmProduct_FichaTecnica::Grid_KeyPress(int& key_ascii) {
  if (key_ascii == ui::vbKeyReturn) Grid_DblClick();
}

void frmProduct_FichaTecnica::TxtCell_KeyPress(int& key_ascii) {
  // The column being edited is taken from the editor's Tag and not from the grid's current column.
  // A Tag that is no editable column makes the key handler do nothing.
  const int column = vb::Val(TxtCell.Tag());
  const Editable* e = editable(column);
  if (e == nullptr) return;
  if (key_ascii == ui::vbKeyEscape) {
    TxtCell.SetVisible(false);
    return;
  }
  if (key_ascii != ui::vbKeyReturn) {
    // Quantity, off-line cost and sale price accept digits, both separators and backspace; setting
    // the key to 0 discards the rest. Dollar and euro take any key here and are judged when Return
    // is pressed.
    const bool digits_only =
        column == col::Qtde || column == col::CustoOffline || column == col::PrecoVenda;
    const bool allowed = key_ascii == ',' || key_ascii == '.' || key_ascii == ui::vbKeyBack ||
                         (key_ascii >= '0' && key_ascii <= '9');
    if (digits_only && !allowed) key_ascii = 0;
    return;
  }
  key_ascii = 0;
  const std::string text = vb::Trim(TxtCell.Text());
  bool numeric = false;
  const double value = typed_number(text, &numeric);
  // A quantity must be above zero, while the price columns accept zero. Writing the test as
  // !(value > 0) also turns away a value that compares with nothing.
  if (!numeric || (column == col::Qtde && !(value > 0))) {
    warn(column == col::Qtde ? "A quantidade deve ser um valor numérico superior a zero!"
                             : "Valor inválido!");
    Voq_Proc::SafeSetFocus(&TxtCell);
    return;
  }
  TxtCell.SetText(shown(value, e->check_format));
  // The release is asked once the value is known to be valid, and before the cell or the store is
  // touched, so a refusal leaves both as they were.
  if (!Autorizar_Alteracao()) return;
  TxtCell.SetVisible(false);
  const int row = Grid.Row();
  Grid.SetCol(column);
  const std::string cell = vb::Format(db::Value(value), e->cell_format);
  // The formatted text is kept in one variable because the cell, the stored number and the record
  // must all carry the same value.
  Grid.SetTextMatrix(row, column, cell);
  // What is stored is the value as the cell shows it.
  if (!set_item_value(Session().Connection(), Grid.TextMatrix(row, col::PrmiPkey), e->what,
                      typed_number(cell))) {
    // The cell already shows the new value at this point although nothing was stored, so the grid
    // is refreshed and the method leaves before any record is made.
    warn("O item foi removido da ficha técnica por outra estação. A ficha será recarregada.");
    tabFichaTecnica_Click();
    return;
  }
  // Of the editable columns, quantity alone causes the tree to be reloaded.
  if (column == col::Qtde) reload_tree_keeping_selection();
  record_change("O produto [" + Grid.TextMatrix(row, col::Codigo) + "] - [" +
                Grid.TextMatrix(row, col::Produto) + "] teve o campo [" +
                vb::UCase(kColumns[column].header) + "] alterado para " + cell);
  Calcular_Totais();
  Voq_Proc::SafeSetFocus(&Grid);
}

// Leaving the editor drops what was typed: a value is stored only through Return.
void frmProduct_FichaTecnica::TxtCell_LostFocus() { TxtCell.SetVisible(false); }

}  // namespace products::technical_sheet
