// The purchase order console's two grids: the synthetic grid (one row per order, with its
// approval, confirmation and CRM markers) and the analytic grid (one row per item), their
// columns, display texts, red rows of critical sales order items, footer totals and counts;
// and the small tools above them (preview, columns, groups, CSV, subtotals, ticks).
#include <set>

#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/records_found.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/screens/buy_orders/browse/frmProduct_Request_Maintenance.h"
#include "registers/screens/common/browser_tools.h"
#include "sales/screens/sales_flow/flow_grids.h"

namespace purchasing {

namespace bb = buy_orders::browse;
namespace bt = registers::browser_tools;
using sales::flow::ColumnLook;

namespace {

// The low byte of a colour holds red, so this value is pure red and not blue.
constexpr ui::Color kRed = 0x0000FF;  // RGB(255, 0, 0)
constexpr ui::Color kWhite = 0xFFFFFF;
constexpr int L = ui::vbLeftJustify, C = ui::vbCenter, R = ui::vbRightJustify;

// Changes only the caption and leaves the stored value alone, so a later total still works on the
// number. A null or empty cell is left exactly as it was bound.
void show(ui::ReportRecordItem& item, const char* format, const char* suffix = "") {
  const vb::Variant& v = item.Value();
  if (v.is_null() || v.is_empty()) return;
  item.SetCaption(vb::Format(v, format) + suffix);
}

// Null and empty count as zero and are tested first, so to_double only sees a real value.
bool not_zero(const vb::Variant& v) { return !v.is_null() && !v.is_empty() && v.to_double() != 0; }

// Red text over the row and the given cells white on red.
void paint_critical(ui::ReportRecord& r, std::initializer_list<int> white_on_red) {
  // Every cell turns red first and the listed cells are then overridden. In the reverse order
  // their white text would become red on a red background.
  for (int i = 0; i < r.ItemCount(); ++i) r.Item(i).SetForeColor(kRed);
  for (int i : white_on_red) {
    r.Item(i).SetForeColor(kWhite);
    r.Item(i).SetBackColor(kRed);
  }
}

// Both tables are indexed by the result column, so i must lie in 0 to 26. A column added to the
// order query needs an entry in each of them.
ColumnLook synthetic_look(int i) {
  static constexpr int widths[27] = {2,  2,  2,  2,  10, 15, 54, 13, 10, 10, 10, 10, 10, 10,
                                     10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
  static constexpr int aligns[27] = {C, C, C, C, C, C, L, R, L, L, C, C, C, L,
                                     L, C, L, L, C, L, L, L, L, L, L, L, R};
  ColumnLook look;
  look.shown = i <= 7;
  // Shown and offered are separate: column 2 is shown but not offered, while column 10 starts
  // hidden and is offered unless it is the key or the critical flag.
  look.offered = i != frmProduct_Request_Maintenance::kKey &&
                 i != frmProduct_Request_Maintenance::kCritical && i > 3;
  if (i <= 3) look.shown = true;
  look.align = aligns[i];
  look.width = widths[i];
  return look;
}

// Sets no width, so the default of ColumnLook stands. The profit column is offered only when
// quenda is true.
ColumnLook analytic_look(int i, bool quenda) {
  ColumnLook look;
  look.shown = i <= 7;
  look.offered = i != frmProduct_Request_Maintenance::kItemKey &&
                 (i != frmProduct_Request_Maintenance::kItemProfit || quenda);
  static const std::set<int> centred = {0, 1, 7, 11, 12, 23, 28, 31, 33, 44, 45, 48, 49, 50, 51};
  static const std::set<int> left = {2,  3,  21, 22, 24, 25, 26, 27, 29,
                                     30, 32, 47, 52, 53, 54, 55, 56};
  // Right alignment is the fallback, so a new column needs an entry in one of the sets only if it
  // is centred or left. Column 4 is in neither and goes right.
  look.align = centred.count(i) ? C : left.count(i) ? L : R;
  return look;
}

}  // namespace

void frmProduct_Request_Maintenance::show_count(int count, Voq_Proc::FoundNoun noun) {
  // The bar may still have no panel on the first load, and either grid can be the first to report
  // its count.
  if (stdStatus.PanelCount() == 0) stdStatus.AddPanel();
  stdStatus.Panel(1).SetText(Voq_Proc::LocatedText(count, noun));
}

// Reloads the order grid from the current filter. The records are bound first, then icons,
// captions and colours are set on them, and only then does Populate build the rows; totals and
// count come last.
void frmProduct_Request_Maintenance::Carregar_Grid_Sintetico() {
  ui::BusyPointer busy;
  ui::DoEvents();
  const bb::Statement st = bb::synthetic_statement(Montar_Filtro(), criticality_labels());
  db::Recordset rs = Session().Connection().open(st.sql, st.params);
  sales::flow::bind_result(rptPedido, rs, synthetic_look);
  // The icon number is one less than the position in the image list, so position 3 becomes icon 2.
  const auto icon = [this](const char* key) { return imgColumn.IndexOf(key) - 1; };
  // The four leading marker columns are fixed in place: no sorting, grouping or resizing. The
  // result must contain columns 0 to 3, since the pointer from Find is used directly.
  for (int i = 0; i <= 3; ++i) {
    ui::ReportColumn& c = *rptPedido.Columns().Find(i);
    c.SetSortable(false);
    c.SetGroupable(false);
    c.SetResizable(false);
  }
  rptPedido.Columns().Find(kTick)->SetCaption("");
  rptPedido.Columns().Find(kTick)->SetHeaderIcon(icon("Sel"));
  rptPedido.Columns().Find(kTick)->SetEditable(true);
  rptPedido.SetAllowEdit(true);
  rptPedido.Columns().Find(kConfirmation)->SetCaption("");
  rptPedido.Columns().Find(kConfirmation)->SetHeaderIcon(icon("Check"));
  rptPedido.SetIcons(&imgColumn);
  for (int n = 0; n < rptPedido.Records().Count(); ++n) {
    ui::ReportRecord& r = rptPedido.Records().Record(n);
    r.Item(kTick).SetHasCheckbox(true);
    r.Item(kTick).SetValue(vb::Variant(std::string()));
    show(r.Item(kTotal), "CURRENCY");
    show(r.Item(kDiscount), "CURRENCY");
    ui::ReportRecordItem& approval = r.Item(kApproval);
    if (!approval.Value().is_null() && !approval.Value().is_empty()) {
      const long state = approval.Value().to_long();
      // State 2 is waiting, 1 approved and 0 refused. Any other number, such as 3, gives no icon
      // and the cell keeps showing it.
      const char* key = state == 2   ? "Aprovacao_Aguardando"
                        : state == 1 ? "Aprovacao_Sim"
                        : state == 0 ? "Aprovacao_Nao"
                                     : nullptr;
      if (key) {
        approval.SetIcon(icon(key));
        // The value was read into state above, so it can be cleared here to leave the icon alone
        // in the cell.
        approval.SetValue(vb::Variant());
        approval.SetCaption("");
      }
    }
    ui::ReportRecordItem& confirmation = r.Item(kConfirmation);
    // Any stored value means confirmed, even a zero, which differs from the not_zero test used for
    // the CRM and critical flags.
    const bool confirmed = !confirmation.Value().is_null() && !confirmation.Value().is_empty();
    confirmation.SetIcon(icon(confirmed ? "Confirmado" : "Nao_Confirmado"));
    confirmation.SetValue(vb::Variant());
    confirmation.SetCaption("");
    ui::ReportRecordItem& crm = r.Item(kCrm);
    if (not_zero(crm.Value())) crm.SetIcon(icon("CRM"));
    // Cleared whether or not an icon was set, so that an order with a zero flag shows a blank cell
    // instead of a digit.
    crm.SetValue(vb::Variant());
    crm.SetCaption("");
    show(r.Item(5), "dd/MM/yyyy");
    if (not_zero(r.Item(kCritical).Value())) paint_critical(r, {kNumber});
  }
  Cls_CodeJock().Load_Layout(*this, rptPedido, "");
  rptPedido.Populate();
  // Columns are registered first and DoSubtotal is run once for all of them. It can add up the
  // money columns because show left their values numeric.
  Cls_CodeJock totals;
  totals.AddSubtotal(kTotal, "CURRENCY");
  totals.AddSubtotal(kDiscount, "CURRENCY");
  totals.DoSubtotal(rptPedido);
  // Counts records and not rows, so group captions do not raise the number.
  show_count(rptPedido.Records().Count(), {"pedido de compra", "pedidos de compra"});
}

// Follows the same order of steps as the order grid, but its cells need only formats and colours,
// with no icons or tick boxes.
void frmProduct_Request_Maintenance::Carregar_Grid_Analitico() {
  ui::BusyPointer busy;
  ui::DoEvents();
  // The same flag goes to the statement and to the column look, so the query and the offered
  // profit column stay in step.
  const bool quenda = Session().DatabaseUpper() == "QUENDA_CAMBUI";
  const bb::Statement st = bb::analytic_statement(Montar_Filtro(), criticality_labels(), quenda);
  db::Recordset rs = Session().Connection().open(st.sql, st.params);
  sales::flow::bind_result(rptPedido_Anal, rs,
                           [quenda](int i) { return analytic_look(i, quenda); });
  for (int n = 0; n < rptPedido_Anal.Records().Count(); ++n) {
    ui::ReportRecord& r = rptPedido_Anal.Records().Record(n);
    for (int i : {1, 7, 11, 44, 45, 49, 50}) show(r.Item(i), "dd/MM/yyyy");
    // A 0 prints a digit always and a # only when there is one: with a decimal point, 2.5 reads
    // 2.500 and 2.12345 is rounded to four decimals.
    for (int i : {4, 8, 9, 10}) show(r.Item(i), "#,###,##0.000#");
    for (int i : {5, 42}) show(r.Item(i), "#,###,##0.000000");
    for (int i : {6, 13, 15, 19, 20, 39, 40, 41}) show(r.Item(i), "CURRENCY");
    // The percent sign is added after formatting, so 12.5 reads 12.50%. Inside the format it would
    // multiply the value by 100.
    for (int i : {14, 16, 18}) show(r.Item(i), "#0.00", "%");
    show(r.Item(17), "#0.00");
    for (int i : {34, 35, 36, 37}) show(r.Item(i), "#,###,##0.000###");
    show(r.Item(kItemProfit), "STANDARD", "%");
    show(r.Item(46), "#,###,##0.00##");
    if (not_zero(r.Item(kItemCritical).Value())) paint_critical(r, {kItemNumber, kItemSellNumber});
  }
  Cls_CodeJock().Load_Layout(*this, rptPedido_Anal, "");
  rptPedido_Anal.Populate();
  Cls_CodeJock totals;
  // Footer quantities use a fixed three decimals, while the cells above them can show up to four
  // or six.
  for (int i : {4, 8, 9, 10, 34, 35, 36, 37}) totals.AddSubtotal(i, "#,###,##0.000");
  for (int i : {6, 20, 39, 40, 41}) totals.AddSubtotal(i, "CURRENCY");
  totals.DoSubtotal(rptPedido_Anal);
  show_count(rptPedido_Anal.Records().Count(), {"item", "itens"});
}

void frmProduct_Request_Maintenance::preview(bool analytic) {
  grid_print::print_grid(analytic ? rptPedido_Anal : rptPedido,
                         analytic ? std::string(kCaption) + " - Analítico" : kCaption);
}

void frmProduct_Request_Maintenance::fields(bool analytic) {
  frmFieldChooser::ShowFor(*this, analytic ? rptPedido_Anal : rptPedido);
}

void frmProduct_Request_Maintenance::fold(bool analytic, bool expand) {
  ui::ReportControl& grid = analytic ? rptPedido_Anal : rptPedido;
  if (expand)
    bt::expand_groups(grid);
  else
    bt::collapse_groups(grid);
}

void frmProduct_Request_Maintenance::export_csv(bool analytic) {
  // The message appears only when the export reports success; a false result ends quietly here.
  if (bt::export_csv(analytic ? rptPedido_Anal : rptPedido))
    task("Exportação Concluída!", "O arquivo CSV foi gerado com sucesso!", Voq_Proc::kTaskOk,
         Voq_Proc::kTaskIconInformation);
}

// Each column is registered with its format before DoGroupSubtotal runs once for the grid. These
// lists are kept apart from the footer lists in the two loading methods: columns 13 and 15, for
// example, are summed per group but not in the footer.
void frmProduct_Request_Maintenance::group_subtotals(bool analytic) {
  Cls_CodeJock jock;
  if (analytic) {
    for (int i : {31, 15, 39}) jock.AddGroupSubTotal(rptPedido_Anal, i, "CURRENCY");
    for (int i : {35, 36, 37, 9, 8, 4, 10})
      jock.AddGroupSubTotal(rptPedido_Anal, i, "#,###,##0.00##");
    for (int i : {6, 13, 41, 20}) jock.AddGroupSubTotal(rptPedido_Anal, i, "CURRENCY");
    jock.DoGroupSubtotal(rptPedido_Anal);
  } else {
    jock.AddGroupSubTotal(rptPedido, 18, "CURRENCY");
    jock.AddGroupSubTotal(rptPedido, kTotal, "CURRENCY");
    jock.DoGroupSubtotal(rptPedido);
  }
}

void frmProduct_Request_Maintenance::cmdMarcar_Click() {
  // Ticks belong to the order grid alone. Habilitar_Botoes must come after the change so that it
  // works from the new ticks.
  Cls_CodeJock().Marcar(rptPedido, kTick);
  Habilitar_Botoes();
}

void frmProduct_Request_Maintenance::cmdDesmarcar_Click() {
  Cls_CodeJock().Desmarcar(rptPedido, kTick);
  Habilitar_Botoes();
}

std::string frmProduct_Request_Maintenance::selected_key() const {
  // A group caption row has no record and counts as no selection.
  return bt::selected_key(open_grid(), {kTick, tabPedido.Tab() == 1 ? kItemKey : kKey});
}

// Replaces whatever the caller's list held and returns its new size. It reads the order grid even
// when the item tab is open.
int frmProduct_Request_Maintenance::Pedidos_Selecionados(std::vector<std::string>& keys) const {
  keys.clear();
  for (ui::ReportRow* row : bt::data_rows(rptPedido)) {
    const ui::ReportRecord* record = row->Record();
    // Rows without a record are passed over before their tick is read.
    if (record && record->Item(kTick).Checked())
      keys.push_back(vb::Trim(record->Item(kKey).Value().text_or_empty()));
  }
  return static_cast<int>(keys.size());
}

}  // namespace purchasing
