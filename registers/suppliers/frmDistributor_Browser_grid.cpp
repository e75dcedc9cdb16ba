// The supplier browser's grid: the query and its columns, the captions of criticality and
// dates, marks and the column chooser.
#include "core/marn_generic_error.h"
#include "core/session_context.h"
#include "forms/base/Cls_CodeJock.h"
#include "forms/grids/frmFieldChooser.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/suppliers/frmDistributor_Browser.h"

namespace registers {

namespace sb = supplier_browser;

namespace {

// The data rows of the grid, group rows left out, in grid order.
std::vector<ui::ReportRow*> data_rows(const ui::ReportControl& grid) {
  std::vector<ui::ReportRow*> out;
  for (ui::ReportRow* row : grid.Rows())
    if (!row->GroupRow()) out.push_back(row);
  return out;
}

// Trimmed, so the key can be passed on as it is; a missing value gives an empty text.
std::string key_of(const ui::ReportRecord& record) {
  return vb::Trim(record.Item(sb::kKeyColumn).Value().text_or_empty());
}

// A date the statement gave as 1900-01-01 (none stored) reads "N/A", any other "dd/MM/yyyy".
void date_caption(ui::ReportRecordItem& item) {
  const db::Value& v = item.Value();
  const std::string shown = v.is_null() ? std::string() : vb::Format(v, "yyyy-MM-dd");
  item.SetCaption(shown.empty() || shown == "1900-01-01" ? "N/A" : vb::Format(v, "dd/MM/yyyy"));
}

}  // namespace

// Both reads finish before the grid is touched, so when one fails the error is handled and the
// previous rows stay on screen. After that the columns are rebuilt from scratch, the records
// filled, the saved layout applied and the rows drawn.
void frmDistributor_Maintenance::cmdRefreshGrid_Click() {
  ui::BusyPointer busy;
  db::Recordset rs;
  std::vector<std::string> levels;
  try {
    rs = sb::open_grid(Montar_Filtro());
    levels = sb::criticality_names();
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmDistributor_Maintenance.cmdRefreshGrid_Click()");
    return;
  }
  rptDistributor.Records().DeleteAll();
  rptDistributor.GroupsOrder().DeleteAll();
  rptDistributor.SortOrder().DeleteAll();
  rptDistributor.Columns().DeleteAll();
  const std::vector<sb::GridColumn>& columns = sb::grid_columns();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const sb::GridColumn& c = columns[i];
    // The index i is at once the column's number, the item's place in a record and the field's
    // place in the result, so hidden columns are added too. A width of 0, as the key column has,
    // becomes 10.
    ui::ReportColumn& column =
        rptDistributor.Columns().Add(static_cast<int>(i), c.caption, c.width > 0 ? c.width : 10);
    column.SetVisible(c.shown);
    // An alignment of -1 leaves the control's own setting in place.
    if (c.align >= 0) column.SetAlignment(c.align);
    if (c.align == ui::vbCenter) column.SetHeaderAlignment(ui::vbCenter);
    if (c.align == ui::vbLeftJustify && i == sb::kCriticalityColumn)
      column.SetHeaderAlignment(ui::vbLeftJustify);
  }
  // The marking column can be neither sorted, grouped nor hidden by the user.
  ui::ReportColumn& mark = *rptDistributor.Columns().Find(sb::kMarkColumn);
  mark.SetSortable(false);
  mark.SetGroupable(false);
  mark.SetEditable(true);
  const int fields = rs.field_count();
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = rptDistributor.Records().Add();
    for (int i = 0; i < fields; ++i) {
      db::Value v = rs.Fields(i).Value();
      // Items are added by position, so a NULL must still add one: skipping it would shift the
      // later items under the wrong columns.
      record.AddItem(v.is_null() ? db::Value(std::string()) : std::move(v));
    }
    record.Item(sb::kMarkColumn).SetHasCheckbox(true);
    ui::ReportRecordItem& criticality = record.Item(sb::kCriticalityColumn);
    // Levels count from 1 and the names from 0: level 2 takes levels[1] and reads "2 - MÉDIA" with
    // the default names. A value outside 1 to 3 must not reach the index.
    const long level = criticality.Value().is_null() ? 0 : criticality.Value().to_long();
    criticality.SetCaption(level >= 1 && level <= 3
                               ? std::to_string(level) + " - " + levels[level - 1]
                               : std::string("<INDEFINIDO>"));
    date_caption(record.Item(sb::kBirthDateColumn));
    date_caption(record.Item(sb::kCertificateColumn));
  }
  // Has to follow the building of the columns, since the DeleteAll calls above discard what an
  // earlier layout had set.
  Cls_CodeJock().Load_Layout(*this, rptDistributor, "");
  if (!fraResultado.Visible()) cmdMaisFiltros_Click();
  rptDistributor.Populate();
  set_count(rptDistributor.Records().Count());
}

void frmDistributor_Maintenance::cmdField_Click() {
  frmFieldChooser::ShowFor(*this, rptDistributor);
}

std::string frmDistributor_Maintenance::selected_key() const {
  auto& selected = const_cast<ui::ReportControl&>(rptDistributor).SelectedRows();
  if (selected.Count() == 0) return {};
  const ui::ReportRecord* record = selected.Row(0).Record();
  // The first selected row decides. A row without a record gives an empty key, the same answer as
  // no selection.
  return record ? key_of(*record) : std::string();
}

std::string frmDistributor_Maintenance::selected_trade_name() const {
  auto& selected = const_cast<ui::ReportControl&>(rptDistributor).SelectedRows();
  if (selected.Count() == 0 || !selected.Row(0).Record()) return {};
  return selected.Row(0).Record()->Item(sb::kTradeNameColumn).Value().text_or_empty();
}

// Walks the rows and not the records, so the keys come in the grid's present order. Leaving out
// group rows matters here, as the record is used without a null check.
std::vector<std::string> frmDistributor_Maintenance::marked_keys() const {
  std::vector<std::string> keys;
  for (const ui::ReportRow* row : data_rows(rptDistributor))
    if (row->Record()->Item(sb::kMarkColumn).Checked()) keys.push_back(key_of(*row->Record()));
  return keys;
}

// Counts data rows on the grid, while the refresh passes the number of records to set_count.
int frmDistributor_Maintenance::supplier_count() const {
  return static_cast<int>(data_rows(rptDistributor).size());
}

}  // namespace registers
