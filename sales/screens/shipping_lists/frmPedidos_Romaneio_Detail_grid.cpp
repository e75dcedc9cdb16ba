// The shipping list editor's picking grid: the order numbers named, the lines they bring, the
// marks and quantities to ship, and the summaries rebuilt after every change.
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "sales/order_release/typed_numbers.h"
#include "sales/screens/shipping_lists/frmPedidos_Romaneio_Detail.h"

namespace sales {
namespace {

// Quantities are shown with two decimals and summary weights with three; the patterns only shape
// the text, and the sums use the values held in lines_.
constexpr const char* kQuantity = "#,###,##0.00";
constexpr const char* kWeight = "#0.000";
// A fourth decimal appears only when it is not zero: 1.5 shows as 1.500 and 1.2345 as 1.2345.
constexpr const char* kLineWeight = "#0.000#";

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

std::string fmt(vb::Currency v, const char* pattern) { return vb::Format(vb::Variant(v), pattern); }

bool all_digits(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

// Leaves the grid with its header row alone and empties lines_ in the same step. The two must
// change together, because grid row r is read as lines_[r - 1] everywhere else; marks and edited
// quantities are lost here.
void frmPedidos_Romaneio_Detail::ResetGrid() {
  Grid.SetCols(kColumns);
  Grid.SetRows(1);
  Grid.SetFixedCols(0);
  lines_.clear();
  // The entries follow the order of the column enum. The last six have no caption and zero width,
  // so the keys, the unit and the unit weights sit in the row without being seen.
  const std::pair<const char*, int> headers[] = {{"SEL", 339},
                                                 {"Código", 1500},
                                                 {"Produto", 4000},
                                                 {"Pedido", 1100},
                                                 {"Qtde", 1000},
                                                 {"Qtde", 1000},
                                                 {"Peso Líquido", 1200},
                                                 {"Peso Bruto", 1200},
                                                 {"", 0},
                                                 {"", 0},
                                                 {"", 0},
                                                 {"", 0},
                                                 {"", 0},
                                                 {"", 0}};
  for (int c = 0; c < kColumns; ++c) {
    Grid.SetTextMatrix(0, c, headers[c].first);
    Grid.SetColWidth(c, headers[c].second);
  }
  Grid.SetColAlignment(kSel, ui::flexAlignCenterBottom);
  for (int c : {kCodigo, kProduto}) Grid.SetColAlignment(c, ui::flexAlignLeftCenter);
  Grid.SetColAlignment(kPedido, ui::flexAlignCenterCenter);
  for (int c = kQtde; c <= kPesoBruto; ++c) Grid.SetColAlignment(c, ui::flexAlignRightCenter);
}

// Appends one row per line, already marked, and pushes the matching entry to lines_ so that row
// and index stay in step. Existing rows are kept; a caller that wants a fresh grid runs ResetGrid
// first.
void frmPedidos_Romaneio_Detail::AddGridLines(const std::vector<shipping::PickLine>& lines) {
  // Setting the bold font below works on the current cell, which moves the user's position; it is
  // noted here and put back at the end.
  const int keep_row = Grid.Row(), keep_col = Grid.Col();
  for (const shipping::PickLine& l : lines) {
    const int row = Grid.Rows();
    Grid.SetRows(row + 1);
    Line line{l, l.to_ship * l.unit_net, l.to_ship * l.unit_gross};
    const std::string cells[kColumns] = {"x",
                                         l.code,
                                         l.description,
                                         l.order_number,
                                         fmt(l.ordered, kQuantity),
                                         fmt(l.to_ship, kQuantity),
                                         fmt(line.net, kLineWeight),
                                         fmt(line.gross, kLineWeight),
                                         l.seli_pkey,
                                         l.prod_pkey,
                                         l.unit,
                                         l.vivi_pkey,
                                         l.unit_net.to_string(),
                                         l.unit_gross.to_string()};
    for (int c = 0; c < kColumns; ++c) Grid.SetTextMatrix(row, c, cells[c]);
    Grid.SetRow(row);
    Grid.SetCol(kSel);
    Grid.SetCellFontBold(true);
    lines_.push_back(std::move(line));
  }
  // The remembered row may lie beyond a grid that has since become shorter; the current row then
  // stays on the last one added.
  if (keep_row < Grid.Rows()) Grid.SetRow(keep_row);
  Grid.SetCol(keep_col);
}

// The mark exists only as the text of the SEL cell; lines_ has no copy of it.
bool frmPedidos_Romaneio_Detail::marked(int row) const { return Grid.TextMatrix(row, kSel) == "x"; }

// Puts the typed order number in the list without loading anything; its lines come when
// cmdRefreshGridPedido_Click runs.
void frmPedidos_Romaneio_Detail::cmdAdd_Click() {
  std::string number = vb::Trim(txtPedido.Text());
  if (number.empty()) return;
  // Short numeric entries are padded to ten digits, so 1234 becomes 0000001234. Text with another
  // character, or with ten digits or more, is taken as typed.
  if (all_digits(number) && number.size() < 10) number = Voq_Proc::ZeroFill(number, 10);
  cboPedido.AddItem(number);
  cboPedido.SetListIndex(cboPedido.ListCount() - 1);
  txtPedido.SetText("");
  Voq_Proc::SafeSetFocus(&txtPedido);
}

// Takes the selected number off and then selects the last one left, so repeated clicks empty the
// list. Lines already in the grid stay until the next refresh.
void frmPedidos_Romaneio_Detail::cmdPedidoRemove_Click() {
  if (cboPedido.ListIndex() >= 0) cboPedido.RemoveItem(cboPedido.ListIndex());
  if (cboPedido.ListCount() > 0) cboPedido.SetListIndex(cboPedido.ListCount() - 1);
}

// With no order named, LoadOrderItems warns and leaves the grid as it was, and the summaries are
// simply rebuilt from the same rows.
void frmPedidos_Romaneio_Detail::cmdRefreshGridPedido_Click() {
  LoadOrderItems();
  RefreshSummaries();
}

// Reloads from the named orders instead of merging: the empty list is refused before ResetGrid, so
// a mistaken click does not wipe the grid.
void frmPedidos_Romaneio_Detail::LoadOrderItems() {
  if (cboPedido.ListCount() == 0) return warn("Nenhum pedido foi relacionado para seleção.");
  ui::BusyPointer busy;
  std::vector<std::string> numbers;
  for (int i = 0; i < cboPedido.ListCount(); ++i) numbers.push_back(cboPedido.List(i));
  ResetGrid();
  AddGridLines(shipping::open_lines(numbers, list_key_));
}

void frmPedidos_Romaneio_Detail::Grid_Click() {
  const int row = Grid.Row();
  // Row 0 is the header and must not receive a mark. A click in another column changes no mark.
  if (Grid.Col() == kSel && row >= 1 && row < Grid.Rows())
    Grid.SetTextMatrix(row, kSel, marked(row) ? "" : "x");
  RefreshSummaries();
}

// Opens the editor only over the quantity to ship of a data row; commit_quantity relies on this
// when it indexes lines_ with row - 1.
void frmPedidos_Romaneio_Detail::Grid_DblClick() {
  if (Grid.Col() != kQtdeEnvio || Grid.Row() < 1 || Grid.Row() >= Grid.Rows()) return;
  mod_General_Trevandolio::ShowGridCellEditor(Grid, TxtCell, kQtdeEnvio, {}, true);
}

// Setting KeyAscii to 0 swallows the key. Escape hides the editor and leaves the line untouched,
// Enter hands the text to commit_quantity, and otherwise only digits, the two decimal marks and
// backspace get through.
void frmPedidos_Romaneio_Detail::TxtCell_KeyPress(int& KeyAscii) {
  if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    TxtCell.SetVisible(false);
    return;
  }
  if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    commit_quantity();
    return;
  }
  if (Grid.Col() != kQtdeEnvio) return;
  const bool digit = KeyAscii >= '0' && KeyAscii <= '9';
  if (!digit && KeyAscii != '.' && KeyAscii != ',' && KeyAscii != ui::vbKeyBack) KeyAscii = 0;
}

// Validates the typed quantity and only then changes the line, its cells and the summaries. A
// refusal leaves the editor open with its text selected, ready to be typed over.
void frmPedidos_Romaneio_Detail::commit_quantity() {
  const std::string text = vb::Trim(TxtCell.Text());
  TxtCell.SetText(text);
  const int row = Grid.Row();
  const auto refuse = [this](const char* message) {
    warn(message);
    Voq_Proc::SafeSetFocus(&TxtCell);
    TxtCell.SetSelStart(0);
    TxtCell.SetSelLength(static_cast<int>(vb::Len(TxtCell.Text())));
  };
  if (text.empty() || !vb::IsNumeric(db::Value(text))) return refuse("Valor inválido.");
  // The value is cut to two decimals before both limits are tested, so 0.009 counts as 0.00 and is
  // refused as not above zero, while 10.009 against an ordered 10.00 passes as 10.00.
  const vb::Currency q = order_release::cut_two_decimals_value(text);
  if (q > order_release::cut_two_decimals_value(Grid.TextMatrix(row, kQtde)))
    return refuse("A quantidade no romaneio não pode exceder a quantidade do pedido.");
  if (q <= vb::Currency{}) return refuse("A quantidade deve ser superior a zero.");
  Line& line = lines_[row - 1];
  line.pick.to_ship = q;
  // The unit weight is cut to two decimals before multiplying and the product is rounded to three:
  // 3 units at 1.239 give 3 × 1.23 = 3.690.
  line.net = vb::round_half_away(q * vb::truncate_to(line.pick.unit_net, 2), 3);
  line.gross = vb::round_half_away(q * vb::truncate_to(line.pick.unit_gross, 2), 3);
  Grid.SetTextMatrix(row, kPesoLiquido, fmt(line.net, kWeight));
  Grid.SetTextMatrix(row, kPesoBruto, fmt(line.gross, kWeight));
  TxtCell.SetVisible(false);
  // The target column is read as a number from the editor's Tag; the cell gets the cut value, not
  // the raw text.
  Grid.SetTextMatrix(row, static_cast<int>(vb::Val(TxtCell.Tag())), fmt(q, kQuantity));
  RefreshSummaries();
  Voq_Proc::SafeSetFocus(&Grid);
}

// Starts again from all rows instead of adjusting totals, so a mark or quantity that changed
// cannot leave a remainder behind. Numbers come from lines_, not from the formatted cells; an
// unmarked line keeps its values but counts in nothing.
void frmPedidos_Romaneio_Detail::RefreshSummaries() {
  ui::BusyPointer busy;
  std::vector<shipping::SummaryLine> marked_lines;
  marked_lines.reserve(lines_.size());
  for (int row = 1; row < Grid.Rows(); ++row) {
    if (!marked(row)) continue;
    const Line& l = lines_[row - 1];
    // The values are matched to the fields by position, so their order must follow SummaryLine.
    marked_lines.push_back({l.pick.prod_pkey, l.pick.description, l.pick.unit, l.pick.vivi_pkey,
                            l.pick.order_number, vb::round_half_away(l.pick.to_ship, 2), l.net,
                            l.gross});
  }
  summaries_ = shipping::summarize(marked_lines);
  lvwPedidos.ClearItems();
  for (const auto& p : summaries_.products) {
    ui::ListItem& item = lvwPedidos.AddItem(-1, "", p.description);
    item.SetSubItems(1, fmt(p.quantity, kQuantity));
    item.SetSubItems(2, p.unit);
    item.SetSubItems(3, fmt(p.net, kWeight));
    item.SetSubItems(4, fmt(p.gross, kWeight));
    item.SetSubItems(5, p.prod_pkey);
  }
  lvwPedidoSynt.ClearItems();
  for (const auto& o : summaries_.orders) {
    ui::ListItem& item = lvwPedidoSynt.AddItem(-1, "", o.order_number);
    item.SetSubItems(1, fmt(o.net, kWeight));
    item.SetSubItems(2, fmt(o.gross, kWeight));
    item.SetSubItems(3, o.vivi_pkey);
  }
  lvwUnidade.ClearItems();
  for (const auto& u : summaries_.units)
    lvwUnidade.AddItem(-1, "", u.unit).SetSubItems(1, fmt(u.quantity, kQuantity));
  panTotalLiquido.SetCaption(fmt(summaries_.total_net, kWeight));
  panTotalBruto.SetCaption(fmt(summaries_.total_gross, kWeight));
}

// Gives the 1-based position of the first exact match, or 0 when there is none. Column 0 is the
// item's own text; higher columns are its subitems.
int frmPedidos_Romaneio_Detail::IsInList(ui::ListView& list, const std::string& text,
                                         int column) const {
  for (int i = 1; i <= list.ItemCount(); ++i) {
    ui::ListItem& item = list.Item(i);
    if ((column == 0 ? item.Text() : item.SubItems(column)) == text) return i;
  }
  return 0;
}

}  // namespace sales
