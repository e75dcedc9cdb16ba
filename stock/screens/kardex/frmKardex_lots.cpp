// The lots page and the monthly variation chart of the kardex screen.
#include <exception>

#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "stock/kardex/kardex_store.h"
#include "stock/screens/kardex/frmKardex.h"
#include "stock/screens/lots/lot_grids.h"

namespace stock {

namespace {

// At least two decimals and at most four: 12.5 shows two, 12.34567 is rounded to four. The rows
// and the footer share it, so a total reads like the figures above it.
constexpr const char* kLotBalance = "#,###,##0.00####";

}  // namespace

// The flag keeps rptLotes_SelectionChanged from reading details while the list is being refilled.
// The two detail grids are first loaded with blank keys, then the handler is called once by hand
// at the end, so they follow the selection in the new list.
void frmKardex::Load_Lotes() {
  lots_loading_ = true;
  Load_Lotes_Det(rptLote_Det, "", "", "", "", "");
  Load_Lotes_Local(rptLote_Almx, "", "", "");
  rptLotes.Records().DeleteAll();
  rptLotes.FooterRecords().DeleteAll();
  db::Recordset rs =
      kardex_lots(Session().Connection(), product_key_,
                  all_warehouses() ? std::string() : warehouse_key(), optLotes_Todos.Value());
  // The columns are added on the first load only, since later loads delete just the records and
  // the footer.
  if (rptLotes.Columns().Count() == 0) {
    rptLotes.Columns().Add(0, "Lote", 49);
    rptLotes.Columns().Add(1, "Saldo", 26).SetAlignment(ui::vbRightJustify);
    rptLotes.Columns().Find(1)->SetHeaderAlignment(ui::vbRightJustify);
    rptLotes.Columns().Add(2, "Validade", 30).SetAlignment(ui::vbCenter);
    rptLotes.Columns().Find(2)->SetHeaderAlignment(ui::vbCenter);
  }
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = rptLotes.Records().Add();
    // The query's first three fields must come as lot, balance and expiry: the captions below and
    // the selection handler pick the cells by these positions.
    for (int i = 0; i < 3; ++i) record.AddItem(rs.Fields(i).Value());
    ui::ReportRecordItem& balance = record.Item(1);
    balance.SetCaption(vb::Format(balance.Value(), kLotBalance));
    // No expiry, or the empty date 1900-01-01, reads "N/A".
    ui::ReportRecordItem& expiry = record.Item(2);
    const vb::Variant& v = expiry.Value();
    // The test is on the year, so 1900-12-31 also counts as no expiry, while 1901-01-01 is shown.
    // The kind is checked before as_date() is called.
    const bool dated = !v.is_null() && !v.is_empty() && v.kind() == vb::Variant::Kind::Date &&
                       v.as_date().year() > 1900;
    expiry.SetCaption(dated ? vb::Format(v, "dd/mm/yyyy") : "N/A");
  }
  rptLotes.Populate();
  Cls_CodeJock footer;
  footer.AddSubtotal(1, kLotBalance, "");
  footer.DoSubtotal(rptLotes);
  // This must come before the call below, which would otherwise return at once.
  lots_loading_ = false;
  rptLotes_SelectionChanged();
}

void frmKardex::rptLotes_SelectionChanged() {
  if (lots_loading_) return;
  if (rptLotes.SelectedRows().Count() == 0) return;
  const ui::ReportRecord* record = rptLotes.SelectedRows().Row(0).Record();
  if (record == nullptr) return;
  const std::string lot = record->Item(0).Value().text_or_empty();
  // The list follows the chosen warehouse regardless of this box. With the box unticked, the
  // details are asked for with a blank warehouse even when the list is limited to one.
  const std::string warehouse = chkLote_Filtrar_Almox.Value() == ui::vbChecked && !all_warehouses()
                                    ? warehouse_key()
                                    : std::string();
  Load_Lotes_Det(rptLote_Det, product_key_, lot, warehouse, "", "");
  Load_Lotes_Local(rptLote_Almx, product_key_, lot, warehouse);
}

void frmKardex::Localizar_Lote(const std::string& text) {
  const std::string wanted = vb::UCase(vb::Trim(text));
  // An empty search text would be found in the very first cell and move the focus there.
  if (wanted.empty()) return;
  for (int r = 0; r < rptLotes.Records().Count(); ++r) {
    ui::ReportRecord& record = rptLotes.Records().Record(r);
    for (int c = 0; c < record.ItemCount(); ++c) {
      if (vb::UCase(record.Item(c).display_text()).find(wanted) == std::string::npos) continue;
      // The search ends at the first match, going row by row and cell by cell, even when that
      // record has no row to focus.
      if (ui::ReportRow* row = rptLotes.row_of(record)) rptLotes.SetFocusedRow(row);
      return;
    }
  }
}

void frmKardex::Load_Variacao_Mensal() {
  ui::BusyPointer busy;
  ui::DoEvents();
  const std::optional<vb::DateTime> start = drgPeriodo.StartDate();
  const std::optional<vb::DateTime> end = drgPeriodo.EndDate();
  chartKardex.SetTitle("Variação Mensal do Produto");
  chartKardex.SetArgumentAxisTitle(start && end
                                       ? "De " + vb::Format(vb::Variant(*start), "dd/mm/yyyy") +
                                             " a " + vb::Format(vb::Variant(*end), "dd/mm/yyyy")
                                       : std::string());
  chartKardex.SetShowLegend(true);
  // Points are added below by series number, 0 to 2, which relies on starting empty and on the
  // order of the three AddSeries calls.
  chartKardex.ClearSeries();
  chartKardex.AddSeries("Entradas");
  chartKardex.AddSeries("Saídas");
  chartKardex.AddSeries("Saldo Físico");
  chartKardex.SetChartType(ui::chartLine);
  try {
    for (const KardexMonth& m :
         kardex_monthly_variation(Session().Connection(), product_key_, start, end)) {
      // Day 1 only completes the date, as the label shows just month and year.
      const std::string label =
          vb::Format(vb::Variant(vb::DateTime::from_parts(m.year, m.month, 1)), "mmm/yyyy");
      chartKardex.AddPoint(0, label, kardex_display_number(m.entries));
      chartKardex.AddPoint(1, label, kardex_display_number(m.exits));
      chartKardex.AddPoint(2, label, kardex_display_number(m.physical));
    }
  } catch (const std::exception& e) {
    // Points added before the failure stay, and the chart is still refreshed.
    report_failure(e);
  }
  chartKardex.Refresh();
}

}  // namespace stock
