// Row operations of report grids: ticking a column, merging equal cells, moving a row, copying
// the text and colouring the editable columns.
#include <map>

#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/report_control.h"

namespace {

// A group row named by the captions of its group rows from the top, which a Populate gives
// again to the group row of the same records.
std::string group_path(const ui::ReportRow& row) {
  std::string path;
  // Walks up to the top group and puts each caption in front, closing it with a separator: group
  // "B" inside group "A" gives A, separator, B, separator. The separator keeps "AB" over "C" apart
  // from "A" over "BC".
  for (const ui::ReportRow* r = &row; r != nullptr; r = r->ParentRow()) {
    path = r->Caption() + '\x1f' + path;
  }
  return path;
}

// Goes through the nested groups first and sets a row's own state after its children. A group
// whose path is not in `states` keeps the state that Populate gave it.
void restore_expansion(const ui::ReportRows& rows, const std::map<std::string, bool>& states) {
  const std::vector<ui::ReportRow*> list = rows.rows();
  for (ui::ReportRow* row : list) {
    if (!row->GroupRow()) continue;
    restore_expansion(row->Childs(), states);
    auto it = states.find(group_path(*row));
    if (it != states.end()) row->SetExpanded(it->second);
  }
}

}  // namespace

// Ticks the cells and notes which groups are open in one pass, repopulates, then puts the noted
// states back by path. Record rows without a cell in the column are passed over.
void Cls_CodeJock::set_ticks(ui::ReportControl& report, short column, bool ticked) {
  ui::BusyPointer busy;
  ui::DoEvents();
  // Positions shift once the rows are built again, so each group is known by its captions.
  std::map<std::string, bool> expanded;
  for (ui::ReportRow* row : report.Rows()) {
    if (row->GroupRow()) {
      expanded[group_path(*row)] = row->Expanded();
    } else if (ui::ReportRecordItem* cell = row->Record()->find_item(column)) {
      cell->SetChecked(ticked);
    }
  }
  report.Populate();
  // Every top-level group row first, then the rows under them.
  std::vector<ui::ReportRow*> top;
  // The top rows are gathered before any state is set, so the walk over Rows() has ended when
  // groups start to open or close.
  for (ui::ReportRow* row : report.Rows()) {
    if (row->ParentRow() == nullptr) top.push_back(row);
  }
  for (ui::ReportRow* row : top) {
    if (!row->GroupRow()) continue;
    restore_expansion(row->Childs(), expanded);
    auto it = expanded.find(group_path(*row));
    if (it != expanded.end()) row->SetExpanded(it->second);
  }
  ui::DoEvents();
}

void Cls_CodeJock::Marcar(ui::ReportControl& objReport, short iColumn) {
  set_ticks(objReport, iColumn, true);
}

void Cls_CodeJock::Desmarcar(ui::ReportControl& objReport, short iColumn) {
  set_ticks(objReport, iColumn, false);
}

// Finds runs of neighbouring rows with the same caption in iColumn and merges each run. Captions
// A, A, B, B, B merge rows 0 to 1 and 2 to 4. The columns in RelatedCol are merged over the same
// runs, whatever their own cells hold.
void Cls_CodeJock::Merge_Rows(ui::ReportControl& objReport, short iColumn, bool bMerge_Empty,
                              const std::vector<int>& RelatedCol) {
  auto caption = [&](int position) -> std::string {
    ui::ReportRecord* record = objReport.Rows().Row(position).Record();
    // A row with no record, or with no cell in this column, counts as an empty caption.
    ui::ReportRecordItem* cell = record != nullptr ? record->find_item(iColumn) : nullptr;
    return cell != nullptr ? cell->Caption() : std::string();
  };
  auto merge = [&](int from, int to) {
    // A run of a single row has nothing to merge.
    if (to <= from) return;
    objReport.MergeCells(from, to, iColumn, iColumn);
    for (int c : RelatedCol) objReport.MergeCells(from, to, c, c);
  };
  const int count = objReport.Rows().Count();
  int start = 0;
  std::string previous = count > 0 ? caption(0) : std::string();
  for (int i = 1; i < count; ++i) {
    const std::string current = caption(i);
    // Without bMerge_Empty an empty caption never continues a run, so two empty rows in a row stay
    // two separate cells.
    const bool continues = current == previous && (!current.empty() || bMerge_Empty);
    if (!continues) {
      merge(start, i - 1);
      start = i;
    }
    previous = current;
  }
  // The loop closes a run only when a different one begins, so the last run is still open here.
  if (count > 0) merge(start, count - 1);
  objReport.Populate();
}

// Exchanges the value and caption of each cell between the two rows; the records themselves keep
// their places. Both positions must hold rows with a record that has an item for every column.
void Cls_CodeJock::move_row(ui::ReportControl& report, int row, int neighbour) {
  ui::ReportRecord& a = *report.Rows().Row(row).Record();
  ui::ReportRecord& b = *report.Rows().Row(neighbour).Record();
  for (int c = 0; c < report.Columns().Count(); ++c) {
    ui::ReportRecordItem& x = a.Item(c);
    ui::ReportRecordItem& y = b.Item(c);
    // Kept aside because the next assignments overwrite x before y has received its content.
    vb::Variant value = x.Value();
    std::string caption = x.Caption();
    x.SetValue(y.Value());
    x.SetCaption(y.Caption());
    y.SetValue(std::move(value));
    y.SetCaption(std::move(caption));
  }
  report.Populate();
  report.SelectedRows().DeleteAll();
  // The moved content now stands at `neighbour`, so the selection goes with it and a repeated move
  // carries the same content further.
  report.Rows().Row(neighbour).SetSelected(true);
  report.Rows().Row(row).SetSelected(false);
  report.SetFocus();
}

void Cls_CodeJock::RPT_Line_Up(ui::ReportControl& objReport, short iRow) {
  // The first row has no neighbour above to change places with.
  if (iRow == 0) return;
  move_row(objReport, iRow, iRow - 1);
}

void Cls_CodeJock::RPT_Line_Down(ui::ReportControl& objReport, short iRow) {
  // The last row has none below: with 5 rows, row 4 stays where it is.
  if (iRow == objReport.Rows().Count() - 1) return;
  move_row(objReport, iRow, iRow + 1);
}

void Cls_CodeJock::Copy_Text(ui::ReportControl& objReport) {
  std::string text;
  for (ui::ReportRow* row : objReport.Rows()) {
    // A group row adds no cells, only the line break, so it shows up as an empty line in the
    // copied text.
    if (!row->GroupRow()) {
      for (int i = 0; i < objReport.Columns().Count(); ++i) {
        const ui::ReportColumn& column = objReport.Columns().Column(i);
        if (!column.Visible()) continue;
        // The column's own cell, also after the columns were moved.
        const ui::ReportRecordItem* cell = row->Record()->find_item(column.ItemIndex());
        // The tab below is added even when the cell is missing, which keeps later columns aligned.
        // Two visible cells A and B give A, tab, B, tab, line break.
        if (cell != nullptr) text += cell->display_text();
        text += '\t';
      }
    }
    text += "\r\n";
  }
  try {
    ui::Clipboard::Clear();
    ui::Clipboard::SetText(text);
  } catch (const std::exception&) {
    // The clipboard is someone else's at the moment: nothing copied, nothing to report.
  }
}

void Cls_CodeJock::Destacar_Colunas_Editaveis(ui::ReportControl& objReport, short iColExcept,
                                              bool bForeColor, bool bOnlyIfNotBackColor) {
  const ui::Color highlight = static_cast<ui::Color>(Session().HighlightColor);
  for (int i = 0; i < objReport.Columns().Count(); ++i) {
    const ui::ReportColumn& column = objReport.Columns().Column(i);
    // iColExcept is compared with the column's present position, whereas the cells are looked up
    // by item index; the two differ once columns have been moved.
    if (!column.Editable() || i == iColExcept) continue;
    for (ui::ReportRow* row : objReport.Rows()) {
      if (row->GroupRow()) continue;
      ui::ReportRecordItem* cell = row->Record()->find_item(column.ItemIndex());
      if (cell == nullptr) continue;
      // With bForeColor the text colour is set and bOnlyIfNotBackColor plays no part. Otherwise
      // that flag spares cells that already have a background of their own.
      if (bForeColor) {
        cell->SetForeColor(highlight);
      } else if (!bOnlyIfNotBackColor || cell->BackColor() == ui::kDefaultColor) {
        cell->SetBackColor(highlight);
      }
    }
  }
  objReport.Populate();
}
