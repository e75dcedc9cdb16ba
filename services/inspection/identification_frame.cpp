/*
 * Gives the inspection screens their common grid actions: finding and focusing a unit, reading its
 * cells, exporting, previewing, folding groups, and asking for confirmation or rights. The
 * functions keep no state of their own and work on the grid and dialogs they are given. A search
 * goes from the typed number through the row tree to the focused row, then calls the grid's
 * selection handler. The confirmation and the rights checks only answer yes or no, so the caller
 * must ask them before it changes anything.
 */
#include "services/inspection/identification_frame.h"

#include "core/forms/voq_proc_forms.h"
#include "core/grids/grid_print.h"
#include "core/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace services::inspection {

namespace {

// Walks the rows depth first, so the topmost match wins even in a grouped grid. Group rows are
// searched through their children and their own record is not read. The comparison is exact: case
// and surrounding spaces count.
ui::ReportRow* first_match(const ui::ReportRows& rows, int column, const std::string& text) {
  for (ui::ReportRow* row : rows) {
    if (row->GroupRow()) {
      if (ui::ReportRow* found = first_match(row->Childs(), column, text)) return found;
      continue;
    }
    const vb::Variant& v = row->Record()->Item(column).Value();
    // Null and empty cells are passed over first, so an empty search text cannot match a cell that
    // holds no value.
    if (!v.is_null() && !v.is_empty() && v.text_or_empty() == text) return row;
  }
  return nullptr;
}

}  // namespace

void add_status_images(ui::ImageList& images) {
  // Clearing first lets the list be filled again without doubling the images.
  images.Clear();
  images.Add(-1, "VERDE");
  images.Add(-1, "VERMELHO");
}

// Returns null when nothing is selected, so callers must test it before reading cells. With
// several rows selected only the first is used.
ui::ReportRecord* selected_unit(ui::ReportControl& grid) {
  if (grid.SelectedRows().Count() == 0) return nullptr;
  return grid.SelectedRows().Row(0).Record();
}

std::string cell_text(const ui::ReportRecord& record, int column) {
  // Records may have fewer items than the grid has columns; such a cell reads as "", like a null
  // one.
  if (column >= record.ItemCount()) return {};
  const vb::Variant& v = record.Item(column).Value();
  return v.is_null() || v.is_empty() ? std::string() : vb::Trim(v.text_or_empty());
}

bool focus_matching(ui::ReportControl& grid, int column, const std::string& text) {
  ui::ReportRow* row = first_match(grid.Rows(), column, text);
  if (row == nullptr) return false;
  grid.SetFocusedRow(row);
  // The handler is called here directly, if one is set, so that whatever depends on the selection
  // follows the row just found.
  if (grid.SelectionChanged) grid.SelectionChanged();
  // The keyboard focus is moved only while the form is visible, since a control on a hidden form
  // cannot take it.
  if (grid.form().Visible()) grid.SetFocus();
  return true;
}

void search_by_number(ui::ReportControl& grid, int column, const std::string& title,
                      const std::string& prompt) {
  const std::string answer = ui::InputBox(prompt, title);
  // An empty answer skips the search and ends in the same message as a number that was not found.
  if (!answer.empty() && focus_matching(grid, column, answer)) return;
  ui::MsgBox("Informação não localizada.", ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

void export_grid_csv(ui::CommonDialog& file_dialog, ui::TaskDialog& dialog,
                     ui::ReportControl& grid) {
  file_dialog.SetDialogTitle("Indique o local para salvar o arquivo...");
  file_dialog.SetFilter("Arquivo de Valores Separados por Vírgulas|*.csv");
  // The dialog belongs to the caller and may still hold a name from earlier use. Clearing it lets
  // the test after ShowSave recognise a dialog closed without a choice.
  file_dialog.SetFileName("");
  file_dialog.ShowSave();
  std::string path = file_dialog.FileName();
  if (file_dialog.FileTitle().empty() || path.empty()) return;
  ui::BusyPointer busy;
  // The success message depends on the export returning true.
  if (Cls_CodeJock().ExportCSV(grid, path))
    Voq_Proc::ShowTaskDialog(&dialog, "Exportação Concluída!",
                             "O arquivo CSV foi gerado com sucesso!", "", core::kAppTitle, "",
                             Voq_Proc::kTaskOk, Voq_Proc::kTaskIconInformation, 0);
}

// Only asks. True means the user chose Yes; any other way of closing the dialog counts as a
// refusal.
bool confirm_removal(ui::TaskDialog& dialog) {
  return Voq_Proc::ShowTaskDialog(&dialog, "Excluir Volume",
                                  "Deseja excluir o registro atual da relação?\r\n\r\nATENÇÃO: "
                                  "Esse produto será reduzido na Ordem de Retirada.",
                                  "", core::kAppTitle, "", Voq_Proc::kTaskYesNo, 5,
                                  Voq_Proc::kTaskIconInformation) == Voq_Proc::kTaskYes;
}

namespace {
// The units are the service orders': the console's rights on its form decide.
bool may(bool allowed) {
  if (!allowed)
    ui::MsgBox("Você não possui permissão para executar esta função.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  return allowed;
}
}  // namespace

bool may_edit_units() {
  return may(Cls_Security().rights_on_form("frmOS_Maintenance", Session().UserKey).Edicao);
}
bool may_remove_units() {
  return may(Cls_Security().rights_on_form("frmOS_Maintenance", Session().UserKey).Exclusao);
}

void preview_grid(ui::ReportControl& grid, const std::string& header, const std::string& caption) {
  grid_print::GridPrintOptions options;
  options.title = header;
  options.preview_caption = caption;
  grid_print::print_grid(grid, options);
}

void collapse_groups(ui::ReportControl& grid) {
  ui::BusyPointer busy;
  Cls_CodeJock().Report_CollapseGroups(grid.Rows());
}

void expand_groups(ui::ReportControl& grid) {
  ui::BusyPointer busy;
  Cls_CodeJock().Report_ExpandGroups(grid);
}

}  // namespace services::inspection
