/*
 * Shows the contents of a recordset in a grid that the user can print or close. BindRecordset
 * rebuilds the grid from the recordset. The close button and a double click go through
 * close_window, the close box through Form_QueryUnload, and both consult hide_on_close_, so the
 * two must stay in step.
 */
#include "core/screens/reports/frmGeneric_Report.h"

#include "core/screens/dialogs/frmGeneric_Common.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/reports/marn_generic_forms_reports.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/placement.h"

namespace {
constexpr int kColumnWidth = 100;
}  // namespace

frmGeneric_Report::frmGeneric_Report() : ui::Form("frmGeneric_Report") {
  ui::Placement(*this).wide(rptGeneric).buttons({cmdImprimir, cmdFechar});
  cmdFechar.SetCancel(true);
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  cmdImprimir.Click = [this] { cmdImprimir_Click(); };
  rptGeneric.RowDblClick = [this](ui::ReportRow&, ui::ReportRecordItem*) { close_window(); };
}

void frmGeneric_Report::Form_Load() {
  if (core::MainWindowServices* main = core::main_window()) {
    if (ui::PictureBox* watermark = main->picLogo_Watermark()) {
      rptGeneric.SetWatermark(watermark->Picture());
    }
  }
}

void frmGeneric_Report::BindRecordset(const db::Recordset& records) {
  rptGeneric.Records().DeleteAll();
  rptGeneric.Columns().DeleteAll();
  db::Recordset rows = records;  // a copy keeps its own position
  for (int i = 0; i < rows.field_count(); ++i) {
    // The field number becomes the column's item index, and the cells below are added in the same
    // order, so cell i belongs to column i.
    rptGeneric.Columns().Add(i, rows.Fields(i).Name(), kColumnWidth);
  }
  // An empty recordset still gets its column headings, but no move is attempted on it.
  if (rows.RecordCount() > 0) {
    for (rows.MoveFirst(); !rows.EOF_(); rows.MoveNext()) {
      ui::ReportRecord& record = rptGeneric.Records().Add();
      for (int i = 0; i < rows.field_count(); ++i) record.AddItem(rows.Fields(i).Value());
    }
  }
  rptGeneric.Populate();
}

void frmGeneric_Report::close_window() {
  if (hide_on_close_) {
    Hide();
  } else {
    Unload();
  }
}

void frmGeneric_Report::cmdFechar_Click() { close_window(); }

void frmGeneric_Report::cmdImprimir_Click() { Marn_Generic::PrintGrid(rptGeneric, Caption()); }

void frmGeneric_Report::Form_QueryUnload(int& Cancel, int UnloadMode) {
  // Only the close box is turned into a hide; the Unload made by close_window goes through.
  if (UnloadMode != ui::vbFormControlMenu || !hide_on_close_) return;
  Cancel = 1;
  Hide();
}
