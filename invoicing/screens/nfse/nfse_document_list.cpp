#include "invoicing/screens/nfse/nfse_document_list.h"

#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/records_found.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/label.h"
#include "platform/ui/report_control.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace invoicing::nfse {
namespace {

struct Viewer {
  DocumentViewer view;
};

}  // namespace

void fill_document_list(ui::ReportControl& grid, ui::Label& count, db::Recordset rs,
                        const ListLayout& layout) {
  grid.Records().DeleteAll();
  grid.FooterRecords().DeleteAll();
  grid.Columns().DeleteAll();
  // Only the tick column, when there is one, takes the user's input.
  grid.SetAllowEdit(layout.checkbox_column >= 0);
  const int fields = rs.field_count();
  for (int i = 0; i < fields; ++i) {
    const bool visible = i < static_cast<int>(layout.widths.size());
    ui::ReportColumn& column =
        grid.Columns().Add(i, rs.Fields(i).Name(), visible ? layout.widths[i] : 0);
    column.SetVisible(visible);
    column.SetEditable(i == layout.checkbox_column);
    if (!visible) continue;
    const int alignment = layout.alignments[i] < 0 ? ui::vbLeftJustify : layout.alignments[i];
    column.SetAlignment(alignment);
    column.SetHeaderAlignment(alignment);
  }
  int rows = 0;
  for (; !rs.EOF_(); rs.MoveNext(), ++rows) {
    ui::ReportRecord& record = grid.Records().Add();
    for (int i = 0; i < fields; ++i) {
      const db::Value value = rs.Fields(i).Value();
      ui::ReportRecordItem& item = record.AddItem(value);
      if (i == layout.checkbox_column) {
        item.SetHasCheckbox(true);
        item.SetChecked(false);
      }
      if (i == layout.total_column && !value.is_null())
        item.SetCaption(vb::Format(value, "Currency"));
      if (i == layout.batch_column && !value.is_null() && value.to_double() == 0)
        item.SetCaption("PENDENTE");
      if (i == layout.button_column) {
        // The issue date, as dates are shown, beside the row's button.
        if (!value.is_null()) item.SetCaption(vb::Format(value, "dd/mm/yyyy"));
        item.SetButtonCaption("Detalhar");
      }
    }
    const std::string status = record.Item(layout.status_column).Value().text_or_empty();
    record.SetPreviewText(status);
  }
  grid.Populate();
  Cls_CodeJock totals;
  totals.AddSubtotal(static_cast<short>(layout.total_column), "CURRENCY");
  totals.DoSubtotal(grid);
  grid.SetPreviewMode(true);
  count.SetCaption(Voq_Proc::FoundText(rows, {"documento", "documentos"}));
}

std::string selected_key(ui::ReportControl& grid, int key_column) {
  if (grid.SelectedRows().Count() == 0) return {};
  const ui::ReportRecord* record = grid.SelectedRows().Row(0).Record();
  if (record == nullptr || record->ItemCount() <= key_column) return {};
  return vb::Trim(record->Item(key_column).Value().text_or_empty());
}

DocumentViewer& document_viewer() { return Session().State<Viewer>().view; }

void show_document(const ui::ReportRow& row, const ui::ReportRecordItem& item, int key_column) {
  const ui::ReportRecord* record = row.Record();
  if (record == nullptr || vb::UCase(item.ButtonCaption()) != "DETALHAR") return;
  const std::string key = vb::Trim(record->Item(key_column).Value().text_or_empty());
  if (key.empty()) return;
  if (!document_viewer()) {
    ui::MsgBox("Este recurso ainda não está disponível nesta versão.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  document_viewer()(key);
}

}  // namespace invoicing::nfse
