// The product browser's grid: the refresh, the column set-up, the captions of the row pass,
// the footer total, the selected and marked products and the grid tools.
#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/screens/browser/frmProduct_Maintenance.h"
#include "registers/screens/common/browser_tools.h"

namespace products {

namespace b = browser;

namespace {

// One pair of columns serves selected_key and marked_keys, so the mark and the key are read from
// the same places in both.
constexpr registers::browser_tools::GridKeys kKeys{b::kMarkColumn, b::kKeyColumn};

// The ten columns the grid shows, with their widths.
struct Shown {
  int column;
  int width;
};
// Columns missing from this table are still created, only hidden, so their values stay readable
// through record.Item.
constexpr Shown kShown[] = {{1, 2}, {2, 10}, {3, 36}, {4, 10}, {5, 3},
                            {6, 5}, {7, 7},  {8, 5},  {10, 7}, {40, 7}};
// The columns the user may change in the grid once direct editing is on.
constexpr int kTyped[] = {72, 58, 22, 23, 65, 64, 29, 30, 18, 19, 20, 21, 83, 84, 85, 86, 87, 88};

// The cell alignment of a column (its header aligns the same way); -1 the grid's default.
int alignment_of(int column) {
  // Columns 1 to 4 are settled before the lists below are searched: 1 is centred, 2 to 4 go left.
  if (column >= 1 && column <= 4) return column == 1 ? ui::vbCenter : ui::vbLeftJustify;
  const int centred[] = {5, 6, 7, 8, 9, 10, 14, 15, 16, 27, 31, 32, 33, 34, 35, 36, 37, 67, 75, 89};
  for (int c : centred)
    if (c == column) return ui::vbCenter;
  const int left[] = {0,  11, 12, 13, 24, 25, 26, 28, 38, 62, 63, 66, 69,
                      70, 71, 72, 74, 76, 77, 78, 79, 80, 81, 82, 90, 91};
  for (int c : left)
    if (c == column) return -1;
  // A column found in neither list ends up right-aligned, for example 17 or 40, so a new text
  // column has to be added to a list.
  return ui::vbRightJustify;
}

// The kShown table wins, then the few special cases, then 10. Column 40 gives 7, column 62 gives 6
// and column 41 gives 10.
int width_of(int column) {
  for (const Shown& s : kShown)
    if (s.column == column) return s.width;
  if (column == 62 || column == 81) return 6;
  if (column == 63) return 7;
  if (column == 67 || column == 68) return 8;
  return 10;
}

// The display masks of the row pass, by column.
struct Mask {
  int from, to;
  const char* format;
  bool percent;
};
// Both ends of a range are included and the ranges do not overlap, so their order is free. The row
// pass reads the recordset by these numbers, which means the query must deliver fields up to 88.
constexpr Mask kMasks[] = {{6, 9, "STANDARD", true},
                           {59, 61, "STANDARD", true},
                           {14, 15, "dd/MM/yyyy hh:mm:ss", false},
                           {17, 17, "#,###,##0.000#", false},
                           {18, 21, "#,###,##0.00##", false},
                           {22, 23, "#,##0.000", false},
                           {64, 64, "#,##0.000", false},
                           {29, 30, "#,##0.000", false},
                           {40, 42, "#,###,##0.000###", false},
                           {73, 73, "#,###,##0.000###", false},
                           {46, 46, "#,###,##0.000#", false},
                           {50, 53, "#,##0.000#", false},
                           {65, 65, "#,##0.00#", false},
                           {58, 58, "STANDARD", false},
                           {83, 88, "#,###,##0.00##", false}};

std::string shown(const db::Value& v, const Mask& m) {
  // A cell without a value (a product without a stock row in the chosen warehouse) is empty.
  if (v.is_null() || v.text_or_empty().empty()) return {};
  // The percent sign is only appended and the value is not multiplied: 12.5 becomes 12.50%.
  return vb::Format(v, m.format) + (m.percent ? "%" : "");
}

}  // namespace

// The query and the extension names are fetched before the grid is touched, so a failure there
// leaves the previous rows on screen. After that the columns are rebuilt, the rows filled, the
// layout applied and the totals made, in that order.
void frmProduct_Maintenance::cmdRefreshGrid_Click() {
  cmdRefreshGrid.SetEnabled(false);
  ui::BusyPointer busy;
  db::Recordset rs;
  std::string extension[2];
  try {
    b::GridSource source;
    // Entry 0 or no selection leaves the source without a warehouse.
    if (cboAlmoxarifado.ListIndex() > 0) {
      source.warehouse = ui::selected_key(cboAlmoxarifado);
      source.warehouse_desc = vb::Trim(cboAlmoxarifado.Text());
    }
    source.database = Session().Database;
    rs = b::open_grid(BuildWhereClause(), source);
    extension[0] = b::extension_field_name("prext_varchar_01");
    extension[1] = b::extension_field_name("prext_varchar_02");
  } catch (...) {
    cmdRefreshGrid.SetEnabled(true);
    Marn_Generic::HandleError(true, false, "frmProduct_Maintenance.cmdRefreshGrid_Click()");
    return;
  }
  // A successful refresh switches editing off for the grid as a whole; the editable flags set on
  // single columns below do not change that.
  rptProd.SetAllowEdit(false);
  rptProd.Records().DeleteAll();
  rptProd.GroupsOrder().DeleteAll();
  rptProd.SortOrder().DeleteAll();
  rptProd.Columns().DeleteAll();
  const std::vector<std::string>& captions = b::column_captions();
  // The column index equals the field's position in the recordset, and the column constants and
  // tables of this file count on that.
  for (int i = 0; i < b::kColumnCount; ++i) {
    ui::ReportColumn& column = rptProd.Columns().Add(i, captions[i], width_of(i));
    column.SetEditable(false);
    bool visible = false;
    for (const Shown& s : kShown) visible |= s.column == i;
    column.SetVisible(visible);
    const int align = alignment_of(i);
    if (align >= 0) {
      column.SetAlignment(align);
      // Columns 1 to 4 have their cells aligned but keep the default header alignment.
      if (i > 4) column.SetHeaderAlignment(align);
    }
  }
  ui::ReportColumn& mark = *rptProd.Columns().Find(b::kMarkColumn);
  mark.SetEditable(true);
  mark.SetSortable(false);
  mark.SetGroupable(false);
  for (int c : kTyped) rptProd.Columns().Find(c)->SetEditable(true);
  // The two extension columns must be neighbours, since the second is found by adding 1. An empty
  // name keeps the standard caption; a name in use gets a star.
  for (int i = 0; i < 2; ++i)
    if (!extension[i].empty())
      rptProd.Columns().Find(b::kExtension1Column + i)->SetCaption(extension[i] + "*");

  const bool ruvo = Session().DatabaseUpper() == "RUVO";
  const int fields = rs.field_count();
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = rptProd.Records().Add();
    for (int i = 0; i < fields; ++i) {
      db::Value v = rs.Fields(i).Value();
      // Null is stored as an empty string, so later reads of the cell meet text instead of null.
      record.AddItem(v.is_null() ? db::Value(std::string()) : std::move(v));
    }
    // Only the caption is formatted, from the recordset's value; the cell keeps its raw value.
    for (const Mask& m : kMasks)
      for (int c = m.from; c <= m.to; ++c)
        record.Item(c).SetCaption(shown(rs.Fields(c).Value(), m));
    // This runs after the masks, so for this one database its three decimals replace whatever
    // caption the weight cell had.
    if (ruvo)
      record.Item(b::kBunchWeightColumn)
          .SetCaption(vb::Format(record.Item(b::kBunchWeightColumn).Value(), "#,##0.000"));
    record.Item(b::kMarkColumn).SetHasCheckbox(true);
    record.Item(b::kMarkColumn).SetChecked(false);
    // A grade parent stands out in dark blue bold.
    const db::Value& grade = record.Item(b::kGradeColumn).Value();
    if (!grade.is_null() && grade.to_long() > 0)
      for (int c : {b::kCodeColumn, b::kDescriptionColumn}) {
        record.Item(c).SetForeColor(ui::RGB(0, 0, 128));
        record.Item(c).SetBold(true);
      }
  }
  // The layout is applied once the columns exist and before Populate, so the grid is drawn with
  // it.
  Cls_CodeJock().Load_Layout(*this, rptProd, "10042017_0730");
  rptProd.Populate();
  Cls_CodeJock totals;
  totals.AddSubtotal(b::kReplacementTotalColumn, "CURRENCY");
  totals.DoSubtotal(rptProd);
  show_count(rptProd.Records().Count());
  // The filter handler runs only while the result frame is hidden, so a refresh with the results
  // already in view does not trigger it again.
  if (!grid.fraResultado.Visible()) cmdMaisFiltros_Click();
  UpdateCommandStates();
  cmdRefreshGrid.SetEnabled(true);
}

std::string frmProduct_Maintenance::selected_key() const {
  return registers::browser_tools::selected_key(rptProd, kKeys);
}

// These keys are what Ajustar_Grade takes as the children, so the marks decide which products it
// changes.
std::vector<std::string> frmProduct_Maintenance::marked_keys() const {
  return registers::browser_tools::marked_keys(rptProd, kKeys);
}

int frmProduct_Maintenance::product_count() const {
  return static_cast<int>(registers::browser_tools::data_rows(rptProd).size());
}

void frmProduct_Maintenance::cmdField_Click() { frmFieldChooser::ShowFor(*this, rptProd); }
void frmProduct_Maintenance::cmdRptPreview_Click() {
  grid_print::print_grid(rptProd, "Manutenção de Produtos e Serviços");
}
void frmProduct_Maintenance::cmdCollapse_Click() {
  registers::browser_tools::collapse_groups(rptProd);
}
void frmProduct_Maintenance::cmdExpand_Click() { registers::browser_tools::expand_groups(rptProd); }
// The message depends on the result of export_csv; when that is false, nothing is announced here.
void frmProduct_Maintenance::cmdExportCSV_Click() {
  if (registers::browser_tools::export_csv(rptProd))
    task("Exportação Concluída!", "O arquivo CSV foi gerado com sucesso!", Voq_Proc::kTaskOk,
         Voq_Proc::kTaskIconInformation);
}
// Marking and unmarking work on the same column that marked_keys reads through kKeys.
void frmProduct_Maintenance::cmdMarcar_Click() { Cls_CodeJock().Marcar(rptProd, b::kMarkColumn); }
void frmProduct_Maintenance::cmdDesmarcar_Click() {
  Cls_CodeJock().Desmarcar(rptProd, b::kMarkColumn);
}

}  // namespace products
