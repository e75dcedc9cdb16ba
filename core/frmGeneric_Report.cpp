#include "core/frmGeneric_Report.h"

#include "core/application_services.h"
#include "core/frmGeneric_Common.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/picture_box.h"

using generic_dialogs::cell;

namespace {
constexpr int kColumnWidth = 100;
}  // namespace

frmGeneric_Report::frmGeneric_Report() : ui::Form("frmGeneric_Report") {
  rptGeneric.set_layout(cell(0, 0, 2));
  cmdImprimir.set_layout(cell(1, 0));
  cmdFechar.set_layout(cell(1, 1));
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
    rptGeneric.Columns().Add(i, rows.Fields(i).Name(), kColumnWidth);
  }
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

// Printing a grid's listing belongs to the report runtime's grid printing, which this window
// does not reach yet.
void frmGeneric_Report::cmdImprimir_Click() {
  ui::MsgBox("A impressão da listagem ainda não está disponível nesta versão.", ui::vbInformation,
             generic_dialogs::kMessageTitle);
}

void frmGeneric_Report::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (UnloadMode != ui::vbFormControlMenu || !hide_on_close_) return;
  Cancel = 1;
  Hide();
}
