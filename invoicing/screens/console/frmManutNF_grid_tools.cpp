// The buttons beside each grid (preview, columns, folding, CSV, group subtotals, marks) and the
// grids' notifications: selection and marks bring the command states in line, a double click on
// a document runs "Detalhar Nota" through the command handler (so its right is checked).
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "invoicing/screens/console/frmManutNF.h"
#include "platform/ui/busy_pointer.h"
#include "platform/vb/convert.h"

namespace invoicing {

namespace {

// Binds the grids' buttons and notifications to shared helpers that take the grid as a parameter,
// so the grids behave alike except where a helper tests which one it got. Marks and selection end
// in one refresh of the command states. Folding sets bGridBusy while it opens or closes rows, and
// the expansion handler checks that flag before redrawing. Group subtotals use one of the two
// tables below, the first for the document grid and the second for the item grid.
struct GroupTotal {
  short column;
  const char* format;
};

constexpr GroupTotal kDocumentGroupTotals[] = {
    {14, "CURRENCY"},   {18, "CURRENCY"},   {19, "CURRENCY"}, {20, "CURRENCY"}, {23, "CURRENCY"},
    {25, "#,##0.0000"}, {26, "#,##0.0000"}, {8, "CURRENCY"},  {12, "CURRENCY"}, {13, "CURRENCY"},
    {22, "CURRENCY"},   {15, "CURRENCY"},   {16, "CURRENCY"}, {17, "CURRENCY"}, {21, "CURRENCY"}};
constexpr GroupTotal kItemGroupTotals[] = {{20, "#,##0.000#"}, {22, "CURRENCY"}, {34, "CURRENCY"},
                                           {35, "CURRENCY"},   {33, "CURRENCY"}, {26, "CURRENCY"},
                                           {24, "CURRENCY"},   {30, "CURRENCY"}, {32, "CURRENCY"},
                                           {27, "CURRENCY"},   {28, "CURRENCY"}};

}  // namespace

// Must run before the buttons can do anything, since it assigns their handlers. The handlers keep
// references to the form and its grids, so they are valid only while the form exists.
void frmManutNF::wire_grid_tools() {
  const auto tools = [this](ui::ReportControl& grid, ui::CommandButton& preview, const char* title,
                            ui::CommandButton& collapse, ui::CommandButton& expand,
                            ui::CommandButton& csv) {
    // The title pointer is copied into the handler; capturing it by reference would leave it
    // dangling once this helper returns. The titles are literals, so the pointer itself stays
    // good.
    preview.Click = [this, &grid, title] { preview_grid(grid, title); };
    collapse.Click = [this, &grid] { fold_groups(grid, false); };
    expand.Click = [this, &grid] { fold_groups(grid, true); };
    csv.Click = [this, &grid] { export_csv(grid); };
  };
  tools(rptNF, cmdRptPreview, "Manutenção de Notas Fiscais - Sintético", cmdCollapse, cmdExpand,
        cmdExportCSV);
  tools(rptNF_Anal, cmdRptPreview_Anal, "Manutenção de Notas Fiscais - Analítico", cmdCollapse_Anal,
        cmdExpand_Anal, cmdExportCSV_Anal);
  cmdCollapse_Cons.Click = [this] { fold_groups(rptNF_Cons, false); };
  cmdExpand_Cons.Click = [this] { fold_groups(rptNF_Cons, true); };
  cmdExportCSV_Cons.Click = [this] { export_csv(rptNF_Cons); };
  cmdField.Click = [this] { frmFieldChooser::ShowFor(*this, rptNF); };
  cmdField_Cons.Click = [this] { frmFieldChooser::ShowFor(*this, rptNF_Cons); };
  cmdGroup_SubTotal.Click = [this] { group_subtotals(rptNF); };
  cmdGroup_SubTotal_Anal.Click = [this] { group_subtotals(rptNF_Anal); };
  cmdMarcar.Click = [this] { mark_all(rptNF, true); };
  cmdDesmarcar.Click = [this] { mark_all(rptNF, false); };
  cmdMarcar_Anal.Click = [this] { mark_all(rptNF_Anal, true); };
  cmdDesmarcar_Anal.Click = [this] { mark_all(rptNF_Anal, false); };
  // The grid pointer is captured by value in the expansion handler, so each grid redraws itself
  // and not the last one of the loop.
  for (ui::ReportControl* grid : {&rptNF, &rptNF_Anal}) {
    grid->SelectionChanged = [this] { Atualizar_Comandos(); };
    grid->ItemCheck = [this](ui::ReportRow&, ui::ReportRecordItem&) { Atualizar_Comandos(); };
    grid->RowExpanded = [this, grid](ui::ReportRow&) {
      // Skipped during a bulk fold, which would otherwise rebuild the grid once for each row it
      // opens.
      if (!bGridBusy) grid->Populate();
    };
  }
  rptNF.RowDblClick = [this](ui::ReportRow& row, ui::ReportRecordItem* item) {
    // A double click outside a cell or on a group heading names no document.
    if (item == nullptr || row.GroupRow()) return;
    ui::CommandBarControl* details = bar_control(10);
    // Goes through the command only when it is present and enabled, so the double click can do no
    // more than the command itself.
    if (details != nullptr && details->Enabled()) CommandBars_Execute(*details);
  };
  // Subtotals written into group captions belong to the grouping they were made for.
  rptNF.ColumnClick = [this](ui::ReportColumn&) {
    Cls_CodeJock().Clear_ReportGroup_SubTotal(rptNF);
  };
}

// Asks for a path and writes the grid there. The success message appears only if the export
// reports success.
void frmManutNF::export_csv(ui::ReportControl& grid) {
  cdlDialog.SetDialogTitle("Indique o local para salvar o arquivo...");
  cdlDialog.SetFilter("Arquivo de Valores Separados por Vírgulas|*.csv");
  // Clears the name left in the shared dialog by an earlier use, so that an empty name afterwards
  // can be read as a cancelled dialog.
  cdlDialog.SetFileName("");
  cdlDialog.ShowSave();
  std::string path = cdlDialog.FileName();
  if (cdlDialog.FileTitle().empty() || path.empty()) return;
  ui::BusyPointer busy;
  if (Cls_CodeJock().ExportCSV(grid, path))
    Voq_Proc::ShowTaskDialog(&tskDialog, "Exportação Concluída!",
                             "O arquivo CSV foi gerado com sucesso!", "", core::kAppTitle,
                             Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconInformation, Voq_Proc::kTaskIconInformation);
}

void frmManutNF::preview_grid(ui::ReportControl& grid, const std::string& title) {
  grid_print::print_grid(grid, title);
}

// Works through the grid's rows, not its records, so a record with no row in the list keeps its
// mark. Group rows and records without the check column are passed over.
void frmManutNF::mark_all(ui::ReportControl& grid, bool marked) {
  {
    ui::BusyPointer busy;
    for (ui::ReportRow* row : grid.Rows())
      if (row->Record() != nullptr)
        if (ui::ReportRecordItem* item = row->Record()->find_item(kColCheck))
          item->SetChecked(marked);
    grid.Populate();
  }
  // The command states are brought in line once, after the whole batch.
  Atualizar_Comandos();
}

void frmManutNF::fold_groups(ui::ReportControl& grid, bool expand) {
  ui::BusyPointer busy;
  // The grid is recognised by its address. This one has no expansion handler that redraws it, so
  // it needs neither the flag nor the walk over the rows.
  if (&grid == &rptNF_Cons) {
    if (expand)
      Cls_CodeJock().Report_ExpandGroups(grid);
    else
      Cls_CodeJock().Report_CollapseGroups(grid.Rows());
    return;
  }
  bGridBusy = true;
  // Iterates over a copy of the row list, because opening or closing a row changes the list
  // itself.
  for (ui::ReportRow* row : std::vector<ui::ReportRow*>(grid.Rows().begin(), grid.Rows().end()))
    if (row->HasChildren()) row->SetExpanded(expand);
  // The copy holds only the rows listed at the start; this call also reaches groups that came into
  // the list when their parents opened.
  if (expand) Cls_CodeJock().Report_ExpandGroups(grid);
  bGridBusy = false;
}

// Registers the columns first and then computes them in one pass; a grid other than the document
// grid gets the item table.
void frmManutNF::group_subtotals(ui::ReportControl& grid) {
  Cls_CodeJock tools;
  if (&grid == &rptNF)
    for (const GroupTotal& t : kDocumentGroupTotals)
      tools.AddGroupSubTotal(grid, t.column, t.format, 1);
  else
    for (const GroupTotal& t : kItemGroupTotals)
      tools.AddGroupSubTotal(grid, t.column, t.format, 1);
  tools.DoGroupSubtotal(grid);
}

// The sum of a column over rows and, for rows with children, over their children at any depth;
// a value that is not a number adds nothing. A grid's list also shows the children of open
// rows: only the rows of the first row's level are taken, their children through them.
vb::Currency frmManutNF::Report_SubtotalizeGroups(const ui::ReportRows& rows, short column) {
  vb::Currency sum;
  if (rows.Count() == 0) return sum;
  // The first row's parent sets the level to be summed. With an open group listed as [group, 10,
  // 20], the group yields 30 through its children and the two rows are skipped; without the test
  // the result would be 60.
  const ui::ReportRow* parent = rows.Row(0).ParentRow();
  for (ui::ReportRow* row : rows) {
    if (row->ParentRow() != parent) continue;
    // A parent counts only through its children, so a value in its own record is not added on top.
    if (row->HasChildren()) {
      sum += Report_SubtotalizeGroups(row->Childs(), column);
    } else if (row->Record() != nullptr) {
      const ui::ReportRecordItem* item = row->Record()->find_item(column);
      if (item != nullptr && vb::IsNumeric(item->Value())) sum += Cls_CodeJock::cell_number(item);
    }
  }
  return sum;
}

}  // namespace invoicing
