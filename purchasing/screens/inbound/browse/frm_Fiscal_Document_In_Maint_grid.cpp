// The inbound documents browse's two views: the synthetic grid (one row per document, with its
// audit, lot and certificate icons and the red rows of critical sales order items) and the
// analytic grid (one row per item, with the quantities referenced and the delivery days),
// their columns, display texts, footer totals and counts.
#include <map>
#include <set>

#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "core/text/records_found.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/screens/inbound/browse/frm_Fiscal_Document_In_Maint.h"
#include "registers/screens/common/browser_tools.h"
#include "sales/screens/sales_flow/flow_grids.h"

namespace purchasing::inbound {

namespace bs = browse;
namespace bt = registers::browser_tools;
using sales::flow::ColumnLook;

namespace {

// The low byte of a colour is red and the high byte is blue, the reverse of the usual web order.
constexpr ui::Color kRed = 0x0000FF;  // RGB(255, 0, 0)
constexpr ui::Color kWhite = 0xFFFFFF;
constexpr int L = ui::vbLeftJustify, C = ui::vbCenter, R = ui::vbRightJustify;
constexpr const char* kQty = "#,###,##0.00#";

// The cell's value shown in the format; the values of a view repeat, so each distinct one is
// formatted once per fill.
void show(vb::FormatCache& texts, ui::ReportRecordItem& item, const char* format,
          const char* suffix = "") {
  const vb::Variant& v = item.Value();
  // Null and empty cells keep the caption they have. For the others just the caption changes; the
  // value stays as it was read, so later steps can still calculate with it.
  if (v.is_null() || v.is_empty()) return;
  item.SetCaption(texts(v, format) + suffix);
}

bool not_zero(const vb::Variant& v) { return !v.is_null() && !v.is_empty() && v.to_double() != 0; }

// Null and empty count as 0, so differences and sums can run over cells without data.
double number(const vb::Variant& v) { return v.is_null() || v.is_empty() ? 0 : v.to_double(); }

// The synthetic columns: the first thirteen shown, the keys never offered.
ColumnLook synthetic_look(int i) {
  static constexpr int widths[13] = {3, 3, 3, 3, 7, 4, 8, 8, 15, 20, 9, 8, 9};
  static const std::set<int> centred = {0,  1,  2,  3,  4,  5,  6,  7,  11, 20, 35, 36,
                                        37, 38, 39, 40, 41, 42, 43, 44, 45, 53, 55};
  static const std::set<int> right = {12, 13, 14, 15, 16, 17, 18, 19, 29, 30, 31, 32, 33, 34,
                                      46, 47, 48, 49, 50, 51, 52, 57, 58, 59, 60, 63, 65, 66};
  ColumnLook look;
  look.shown = i < 13;
  look.offered = i != bs::kSynKey && i != bs::kSynSupplier && i != bs::kSynCriticality;
  // The i < 13 test also guards the array, which has entries just for the columns shown at first.
  // Column 12 gets width 9, column 44 gets 7 and column 20 gets 10.
  look.width = i < 13 ? widths[i] : (i == 44 || i == 45 ? 7 : 10);
  look.align = centred.count(i) ? C : right.count(i) ? R : L;
  return look;
}

ColumnLook analytic_look(int i) {
  // Column numbers are positions in the analytic statement's result, so a change of its column
  // order must be carried into these sets. Column 15 is shown, right-aligned and 8 wide; column 18
  // starts hidden, is right-aligned and takes the default width of 10.
  static const std::set<int> shown = {0, 1, 2, 5, 9, 10, 12, 13, 14, 15, 16, 17};
  static const std::set<int> centred = {0, 1, 2, 3, 13, 14, 33, 34, 37, 39, 40, 45};
  static const std::set<int> right = {15, 16, 17, 18, 19, 20, 21, 22, 26, 30, 31, 32, 35, 36};
  static const std::map<int, int> widths = {{0, 2},   {1, 8},  {2, 8},  {5, 18}, {9, 9},
                                            {10, 14}, {12, 9}, {13, 5}, {14, 3}, {15, 8},
                                            {16, 8},  {17, 8}, {40, 8}};
  ColumnLook look;
  look.shown = shown.count(i) > 0;
  look.offered =
      i != bs::kAnaDocument && i != bs::kAnaSupplier && i != bs::kAnaItem && i != bs::kAnaProduct;
  const auto w = widths.find(i);
  look.width = w == widths.end() ? 10 : w->second;
  look.align = centred.count(i) ? C : right.count(i) ? R : L;
  return look;
}

void tick_box(ui::ReportRecord& r) {
  r.Item(0).SetHasCheckbox(true);
  // An empty text replaces whatever the query returned here, leaving the checkbox alone in the
  // cell.
  r.Item(0).SetValue(vb::Variant(std::string()));
}

}  // namespace

void frm_Fiscal_Document_In_Maint::show_count(int count, Voq_Proc::FoundNoun noun) {
  // Panels count from 1, so a bar without panels needs one added before Panel(1) can be used.
  if (stdStatus.PanelCount() == 0) stdStatus.AddPanel();
  stdStatus.Panel(1).SetText(Voq_Proc::FoundText(count, noun));
}

// Fills the grid in a fixed order: bind the result, dress the records, add the totals, apply the
// layout, count. The icon and colour choices read raw cell values, so they must follow the
// binding.
void frm_Fiscal_Document_In_Maint::RefreshGrid_Sintetico() {
  ui::BusyPointer busy;
  // Lets pending window events run, so the screen can repaint before the query holds the thread.
  ui::DoEvents();
  const bs::Statement st = bs::synthetic_statement(Gerar_Filtro());
  db::Recordset rs = Session().Connection().open(st.sql, st.params);
  ui::ReportControl& grid = rptNF_Sintetico;
  sales::flow::bind_result(grid, rs, synthetic_look);
  vb::FormatCache texts;
  grid.SetIcons(&imgColumn);
  // IndexOf counts images from 1 while the cells' icons count from 0, so the first image becomes
  // icon 0.
  const auto icon = [this](const char* key) { return imgColumn.IndexOf(key) - 1; };
  for (int n = 0; n < grid.Records().Count(); ++n) {
    ui::ReportRecord& r = grid.Records().Record(n);
    tick_box(r);
    for (int i : {6, 7}) show(texts, r.Item(i), "dd/MM/yyyy");
    for (int i : {53, 55}) show(texts, r.Item(i), "dd/MM/yyyy HH:mm");
    for (int i :
         {12, 13, 14, 15, 16, 17, 18, 19, 29, 30, 31, 32, 33, 34, 52, 57, 58, 59, 60, 63, 66})
      show(texts, r.Item(i), "CURRENCY");
    // Wipes the value and caption so that the icon stands alone, even when key is null and no icon
    // is set. The value that decides the icon must therefore be read before the call, as the
    // arguments below do; afterwards the cell no longer holds it.
    const auto as_icon = [&](int column, const char* key) {
      ui::ReportRecordItem& item = r.Item(column);
      if (key) item.SetIcon(icon(key));
      item.SetValue(vb::Variant());
      item.SetCaption("");
    };
    as_icon(bs::kSynSped, not_zero(r.Item(bs::kSynSped).Value()) ? "OK_SIM" : "OK_NAO");
    as_icon(bs::kSynCert, not_zero(r.Item(bs::kSynCert).Value()) ? "CERTIFICADO" : nullptr);
    // A null lot count becomes 0 and shows VERMELHO; a count of 2 shows VERDE.
    as_icon(bs::kSynLots, number(r.Item(bs::kSynLots).Value()) > 0 ? "VERDE" : "VERMELHO");
    if (not_zero(r.Item(bs::kSynCriticality).Value())) {
      // The whole row turns red first and the number cell is then inverted to white on red. In the
      // other order the loop would overwrite the white.
      for (int i = 0; i < r.ItemCount(); ++i) r.Item(i).SetForeColor(kRed);
      r.Item(bs::kSynNumber).SetForeColor(kWhite);
      r.Item(bs::kSynNumber).SetBackColor(kRed);
    }
  }
  // The footer's totals rebuild the lines first, and the layout rebuilds them again.
  Cls_CodeJock totals;
  // Columns 13 and 66 are shown as currency above but get no total here.
  for (int i : {12, 14, 15, 16, 17, 18, 19, 29, 30, 31, 32, 33, 34, 52, 57, 58, 59, 60, 63})
    totals.AddSubtotal(static_cast<short>(i), "CURRENCY");
  totals.DoSubtotal(grid);
  Cls_CodeJock().Load_Layout(*this, grid, "");
  // Counted after the totals and the layout, since both rebuild the lines.
  show_count(grid.Rows().Count(), {"nota", "notas", true});
}

// Takes the same steps as RefreshGrid_Sintetico, with one computed column and an average added.
void frm_Fiscal_Document_In_Maint::RefreshGrid_Analitico() {
  ui::BusyPointer busy;
  ui::DoEvents();
  const bs::Statement st = bs::analytic_statement(Gerar_Filtro());
  db::Recordset rs = Session().Connection().open(st.sql, st.params);
  ui::ReportControl& grid = rptNF_Analitico;
  sales::flow::bind_result(grid, rs, analytic_look);
  vb::FormatCache texts;
  double days = 0;
  const int lines = grid.Records().Count();
  for (int n = 0; n < lines; ++n) {
    ui::ReportRecord& r = grid.Records().Record(n);
    tick_box(r);
    // The pending quantity is calculated here from two other cells: 10 received with 4 referenced
    // leaves 6, and a null reference leaves 10. It is set before the formatting below, which takes
    // its captions from the cell values.
    r.Item(bs::kAnaRefPending)
        .SetValue(vb::Variant(number(r.Item(bs::kAnaQty).Value()) -
                              number(r.Item(bs::kAnaRefQty).Value())));
    for (int i : {2, 3}) show(texts, r.Item(i), "dd/MM/yyyy");
    for (int i : {16, 17, 30}) show(texts, r.Item(i), "CURRENCY");
    for (int i : {15, 21, 22, 26, 35, 36}) show(texts, r.Item(i), kQty);
    for (int i : {18, 19, 20}) show(texts, r.Item(i), "STANDARD");
    for (int i : {31, 32}) show(texts, r.Item(i), "#,###,##0.00##");
    // The caption drops the punctuation while the value keeps it: 8471.30.12 is shown as 84713012.
    r.Item(bs::kAnaNcm).SetCaption(Marn_Generic::OnlyDigits(r.Item(bs::kAnaNcm).Value()));
    show(texts, r.Item(bs::kAnaDays), "0", " Dias");
    // A line without delivery days adds 0 here but still counts in the divisor of the average
    // below.
    days += number(r.Item(bs::kAnaDays).Value());
  }
  Cls_CodeJock totals;
  totals.AddSubtotal(bs::kAnaQty, kQty);
  totals.AddSubtotal(bs::kAnaTotal, "CURRENCY");
  // This footer is an average, passed as ready text in place of a format. Three lines with 10, 5
  // and null days give 15 / 3 = 5. The test for zero lines avoids a division by zero when the
  // filter finds nothing.
  totals.AddSubtotal(bs::kAnaDays, {},
                     lines == 0 ? std::string("0 Dias")
                                : vb::Format(vb::Variant(days / lines), "STANDARD") + " Dias");
  totals.DoSubtotal(grid);
  Cls_CodeJock().Load_Layout(*this, grid, "");
  show_count(grid.Rows().Count(), {"item", "itens"});
}

// The key column depends on the open tab, where 1 is the analytic grid. The tick column is the
// same constant for both, as tick_box puts the box in the first cell of either grid.
std::string frm_Fiscal_Document_In_Maint::selected_key() const {
  // A group caption row has no record and counts as no selection.
  return bt::selected_key(open_grid(),
                          {bs::kSynTick, tabNF.Tab() == 1 ? bs::kAnaDocument : bs::kSynKey});
}

// The caller passes the column for each view and the open tab decides which is read. No selection,
// or a group caption row as the first selected one, gives an empty Variant. The const_cast is
// there to reach SelectedRows from a const method; nothing is changed through it.
vb::Variant frm_Fiscal_Document_In_Maint::selected_cell(int synthetic, int analytic) const {
  auto& selected = const_cast<ui::ReportControl&>(open_grid()).SelectedRows();
  if (selected.Count() == 0 || !selected.Row(0).Record()) return {};
  return selected.Row(0).Record()->Item(tabNF.Tab() == 1 ? analytic : synthetic).Value();
}

}  // namespace purchasing::inbound
