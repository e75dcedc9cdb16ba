/*
 * Connects a dialog's search box and grid to the dialog's own search, choose and cancel routines,
 * and does the grid work around them. The constructor installs the key and double-click handlers;
 * loading runs between begin_set_up and end_set_up, and a search calls bind and then after_search.
 * Binding makes the columns anew, so their visibility is taken again from the registered check
 * boxes after each search. A record's key is read from the last item of its row, so a statement
 * has to select the key last.
 */
#include "forms/screens/search/list_search_frame.h"

#include "core/data/marn_generic_work.h"
#include "core/forms/voq_proc_forms_results.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/text/records_found.h"
#include "forms/screens/search/search_grid.h"
#include "platform/ui/constants.h"
#include "platform/ui/picture_box.h"
#include "platform/vb/strings.h"

namespace forms::search {

ListSearchFrame::ListSearchFrame(ListSearchParts parts) : parts_(std::move(parts)) {
  // The handlers capture this, so the frame has to stay at one address while the controls can fire
  // them. A copied or moved frame would leave them calling the old object.
  parts_.search_box.KeyDown = [this](int& KeyCode, int Shift) {
    search_box_key_down(KeyCode, Shift);
  };
  parts_.grid.KeyDown = [this](int& KeyCode, int Shift) { grid_key_down(KeyCode, Shift); };
  parts_.grid.RowDblClick = [this](ui::ReportRow&, ui::ReportRecordItem*) {
    if (parts_.choose) parts_.choose();
  };
}

void ListSearchFrame::add_column_box(ui::CheckBox& box, int column) {
  column_boxes_.emplace_back(&box, column);
  box.Click = [this] { SyncColumns(); };
}

void ListSearchFrame::begin_set_up(const std::string& caption) {
  Voq_Proc::CenterForm(parts_.form);
  Marn_Generic::BeginWork("Preparando Pesquisa");
  set_count(0);
  parts_.form.SetCaption(caption);
  // Both the main window and its logo can be null; the grid then simply goes without a watermark.
  if (core::MainWindowServices* main = core::main_window()) {
    if (ui::PictureBox* logo = main->picLogo_Watermark()) {
      parts_.grid.SetWatermark(logo->Picture(), 20, 2);
    }
  }
}

void ListSearchFrame::end_set_up() { Marn_Generic::EndWork(); }

void ListSearchFrame::bind(db::Recordset& rs) { bind_recordset(parts_.grid, rs); }

void ListSearchFrame::add_tick_boxes() {
  ui::ReportControl& grid = parts_.grid;
  if (ui::ReportColumn* column = grid.Columns().Find(0)) {
    column->SetAlignment(ui::vbCenter);
    column->SetHeaderAlignment(ui::vbCenter);
  }
  ui::ReportRecords& records = grid.Records();
  // Works on the records, so the boxes can only be added once a search has been bound. A record
  // without items has no item 0 to carry a box and is passed over.
  for (int i = 0; i < records.Count(); ++i) {
    ui::ReportRecord& record = records.Record(i);
    if (record.ItemCount() > 0) record.Item(0).SetHasCheckbox(true);
  }
  // The boxes were set on records after bind had already populated the grid, so it is populated
  // again to show them.
  grid.Populate();
}

void ListSearchFrame::after_search() {
  // A fresh bind leaves each column but the last visible, so without this call columns whose boxes
  // are unticked would reappear after a search.
  SyncColumns();
  parts_.grid.Redraw();
  focus_search_box();
  set_count(parts_.grid.Rows().Count());
}

void ListSearchFrame::SyncColumns() {
  ui::ReportColumns& columns = parts_.grid.Columns();
  for (const auto& [box, index] : column_boxes_) {
    ui::ReportColumn* column = columns.Find(index);
    if (!column) continue;  // no search yet
    column->SetVisible(box->Value() == ui::vbChecked);
  }
}

void ListSearchFrame::tick_all() { Cls_CodeJock().Marcar(parts_.grid, 0); }

void ListSearchFrame::clear_all() { Cls_CodeJock().Desmarcar(parts_.grid, 0); }

void ListSearchFrame::preview() { grid_print::print_grid(parts_.grid, parts_.form.Caption()); }

void ListSearchFrame::HandleEsc() {
  // Unlike search_box_key_down, which leaves the outcome of Esc to the dialog's cancel routine,
  // this path empties the shared result itself, and does so before the form goes away.
  if (parts_.form.ActiveControl() == &parts_.search_box) {
    core::SearchReturnValue().clear();
    parts_.form.Unload();
  } else {
    focus_search_box();
  }
}

void ListSearchFrame::focus_search_box() { Voq_Proc::SafeSetFocus(&parts_.search_box); }

void ListSearchFrame::set_count(long rows) {
  if (parts_.count_line) {
    parts_.count_line->SetCaption(Voq_Proc::RecordsFoundText(rows));
  }
}

std::string ListSearchFrame::selected_key() const {
  ui::ReportRow* row = nullptr;
  ui::ReportSelectedRows& selected = parts_.grid.SelectedRows();
  if (selected.Count() > 0) row = &selected.Row(0);
  // The focused row counts only when nothing is selected. A selected group row gives an empty key
  // and does not fall back to the focused row.
  if (!row) row = parts_.grid.FocusedRow();
  if (!row || row->GroupRow() || !row->Record()) return {};
  const ui::ReportRecord& record = *row->Record();
  if (record.ItemCount() == 0) return {};
  return record.Item(record.ItemCount() - 1).Value().text_or_empty();
}

std::vector<std::string> ListSearchFrame::ticked_keys() const {
  std::vector<std::string> keys;
  // Goes through rows rather than records, so that the keys come in the order the grid shows.
  // Group rows have no key of their own and are skipped.
  const ui::ReportRows& rows = parts_.grid.Rows();
  for (int i = 0; i < rows.Count(); ++i) {
    const ui::ReportRow& row = rows.Row(i);
    if (row.GroupRow() || !row.Record()) continue;
    const ui::ReportRecord& record = *row.Record();
    if (record.ItemCount() == 0 || !record.Item(0).Checked()) continue;
    keys.push_back(vb::Trim(record.Item(record.ItemCount() - 1).Value().text_or_empty()));
  }
  return keys;
}

void ListSearchFrame::search_box_key_down(int& KeyCode, int Shift) {
  (void)Shift;
  if (KeyCode == ui::vbKeyReturn) {
    if (parts_.search) parts_.search();
  } else if (KeyCode == ui::vbKeyDown) {
    if (parts_.form.ActiveControl() == &parts_.search_box) Voq_Proc::SafeSetFocus(&parts_.grid);
  } else if (KeyCode == ui::vbKeyEscape) {
    // Setting the code to 0 uses up the key, so that Esc is not acted on a second time. It is done
    // before cancel, which may hide the dialog.
    KeyCode = 0;
    if (parts_.cancel) parts_.cancel();
  }
}

void ListSearchFrame::grid_key_down(int& KeyCode, int Shift) {
  (void)Shift;
  if (KeyCode == ui::vbKeyReturn) {
    if (parts_.choose) parts_.choose();
  } else if (KeyCode == ui::vbKeyEscape) {
    KeyCode = 0;
    focus_search_box();
  }
}

}  // namespace forms::search
