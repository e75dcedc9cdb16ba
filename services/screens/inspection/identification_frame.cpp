/*
 * Fills, reads and searches the identification screens' grids and small input fields, and builds
 * their print filters, keeping no state between calls. The check-list functions share fixed column
 * positions, so set_up_check_grid must come before fill_checks, and fill_checks before ticks are
 * set or read. The rights checks and unit_to_print show their own message, so a caller only has to
 * stop on false or an empty key. For printing, a key passes through print_selection into the
 * filter that print_identification gives to the report.
 */
#include "services/screens/inspection/identification_frame.h"

#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/marn_generic_validators.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace services::inspection {

namespace {

// Walks the rows depth first in display order; group rows are only entered, never matched, as
// their records are not read. Null and empty cells are skipped, and the text is compared
// untrimmed, unlike in cell_text.
ui::ReportRow* first_match(const ui::ReportRows& rows, int column, const std::string& text) {
  for (ui::ReportRow* row : rows) {
    if (row->GroupRow()) {
      if (ui::ReportRow* found = first_match(row->Childs(), column, text)) return found;
      continue;
    }
    const vb::Variant& v = row->Record()->Item(column).Value();
    if (!v.is_null() && !v.is_empty() && v.text_or_empty() == text) return row;
  }
  return nullptr;
}

}  // namespace

void add_status_images(ui::ImageList& images) {
  // Cleared first, because the fixed image positions 0 and 1 come purely from the order of the two
  // additions below.
  images.Clear();
  images.Add(-1, "VERDE");
  images.Add(-1, "VERMELHO");
}

ui::ReportRecord* selected_unit(ui::ReportControl& grid) {
  if (grid.SelectedRows().Count() == 0) return nullptr;
  return grid.SelectedRows().Row(0).Record();
}

std::string cell_text(const ui::ReportRecord& record, int column) {
  // A record may have fewer cells than the grid has columns; a missing cell reads as "".
  if (column >= record.ItemCount()) return {};
  const vb::Variant& v = record.Item(column).Value();
  return v.is_null() || v.is_empty() ? std::string() : vb::Trim(v.text_or_empty());
}

bool focus_matching(ui::ReportControl& grid, int column, const std::string& text) {
  ui::ReportRow* row = first_match(grid.Rows(), column, text);
  if (row == nullptr) return false;
  grid.SetFocusedRow(row);
  // The handler is called by hand so that whatever depends on the selection follows the found row.
  if (grid.SelectionChanged) grid.SelectionChanged();
  // The search may run before the form is shown, and a hidden form cannot take the focus.
  if (grid.form().Visible()) grid.SetFocus();
  return true;
}

void search_by_number(ui::ReportControl& grid, int column, const std::string& title,
                      const std::string& prompt) {
  const std::string answer = ui::InputBox(prompt, title);
  if (!answer.empty() && focus_matching(grid, column, answer)) return;
  ui::MsgBox("Informação não localizada.", ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

void export_grid_csv(ui::CommonDialog& file_dialog, ui::TaskDialog& dialog,
                     ui::ReportControl& grid) {
  file_dialog.SetDialogTitle("Indique o local para salvar o arquivo...");
  file_dialog.SetFilter("Arquivo de Valores Separados por Vírgulas|*.csv");
  // Removes a name left by an earlier export, so the test after the dialog does not take it for a
  // new choice.
  file_dialog.SetFileName("");
  file_dialog.ShowSave();
  std::string path = file_dialog.FileName();
  if (file_dialog.FileTitle().empty() || path.empty()) return;
  ui::BusyPointer busy;
  if (Cls_CodeJock().ExportCSV(grid, path))
    Voq_Proc::ShowTaskDialog(&dialog, "Exportação Concluída!",
                             "O arquivo CSV foi gerado com sucesso!", "", core::kAppTitle, "",
                             Voq_Proc::kTaskOk, Voq_Proc::kTaskIconInformation, 0);
}

// Any answer other than Yes, closing the dialog included, counts as a refusal.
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

// The right is looked up on every call and each denial shows a message, so call it once, at the
// moment of the action.
bool may_edit_units() {
  return may(Cls_Security().rights_on_form("frmOS_Maintenance", Session().UserKey).Edicao);
}
bool may_remove_units() {
  return may(Cls_Security().rights_on_form("frmOS_Maintenance", Session().UserKey).Exclusao);
}

// "03/2024" gives "03" and "2024", and "2024" gives only the year. "3/2024" has five digits and
// empties both fields.
void split_month_year(const std::string& stored, ui::TextBox& month, ui::TextBox& year) {
  const std::string digits = Marn_Generic::OnlyDigits(db::Value(stored));
  month.SetText(digits.size() == 6 ? digits.substr(0, 2) : "");
  year.SetText(digits.size() == 6 ? digits.substr(2) : digits.size() == 4 ? digits : "");
}

// "3" with "2024" gives "03/2024", and a blank month gives "2024". A year of "24" gives "" even
// when a month was typed; only the length of the year is checked.
std::string join_month_year(const std::string& month, const std::string& year) {
  const std::string m = vb::Trim(month), y = vb::Trim(year);
  if (vb::Len(y) != 4) return {};
  return m.empty() ? y : Voq_Proc::ZeroFill(m, 2) + "/" + y;
}

// Takes over the month field's Change handler and holds both fields by reference, so they must
// live as long as the handler can run.
void month_moves_to_year(ui::TextBox& month, ui::TextBox& year) {
  month.Change = [&month, &year] {
    // Text set by code, as in split_month_year, can also raise Change; without the active-control
    // test, loading a record could move the focus.
    if (month.form().ActiveControl() == &month && vb::Trim(month.Text()).size() == 2)
      year.SetFocus();
  };
}

// Positions 0, 1 and 2 (tick, text, key) are used as plain numbers by the three functions below
// and must change together with them.
void set_up_check_grid(ui::ReportControl& grid) {
  grid.Columns().Add(0, "S", 10, true);
  grid.Columns().Add(1, "Verificação", 90, true).SetEditable(false);
  grid.Columns().Add(2, "", 0, false).SetVisible(false);
  grid.Columns().Find(0)->SetEditable(true);
  grid.SetAllowEdit(true);
}

void fill_checks(ui::ReportControl& grid, const std::vector<Check>& checks) {
  grid.Records().DeleteAll();
  for (const Check& check : checks) {
    ui::ReportRecord& r = grid.Records().Add();
    ui::ReportRecordItem& tick = r.AddItem(vb::Variant(std::string()));
    tick.SetHasCheckbox(true);
    tick.SetChecked(check.ticked);
    r.AddItem(vb::Variant(check.desc)).SetEditable(false);
    r.AddItem(vb::Variant(check.key)).SetEditable(false);
  }
  grid.Populate();
  grid.Redraw();
}

// Ignores case and sets every row, so a check without an answer is unticked and an empty list
// clears the whole grid.
void tick_answers(ui::ReportControl& grid, const std::vector<std::string>& answers) {
  for (int r = 0; r < grid.Records().Count(); ++r) {
    ui::ReportRecord& rec = grid.Records().Record(r);
    const std::string key = vb::UCase(cell_text(rec, 2));
    bool ticked = false;
    for (const std::string& a : answers) ticked = ticked || vb::UCase(a) == key;
    rec.Item(0).SetChecked(ticked);
  }
  grid.Redraw();
}

// Keys come back in grid order with their own case, trimmed by cell_text.
std::vector<std::string> ticked_checks(ui::ReportControl& grid) {
  std::vector<std::string> out;
  for (int r = 0; r < grid.Records().Count(); ++r) {
    const ui::ReportRecord& rec = grid.Records().Record(r);
    if (rec.Item(0).Checked()) out.push_back(cell_text(rec, 2));
  }
  return out;
}

// "PSI" must stay first: show_pressure_unit falls back to index 0.
void fill_pressure_units(ui::ComboBox& units) {
  units.Clear();
  units.AddItem("PSI");
  units.AddItem("BAR");
  units.SetListIndex(0);
}

// Needs a filled list. " bar " selects "BAR", as case and outer blanks are ignored; an unknown
// unit falls back to "PSI" just like an empty one.
void show_pressure_unit(ui::ComboBox& units, const std::string& stored) {
  for (int i = 0; i < units.ListCount(); ++i)
    if (!stored.empty() && vb::UCase(units.List(i)) == vb::UCase(vb::Trim(stored)))
      return units.SetListIndex(i);
  units.SetListIndex(0);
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

std::string print_selection(PrintScope scope, const std::string& key) {
  // The key as stored, braces included: the templates compare it with the stored text. A key is
  // a GUID or a code of the system's own; quotes are doubled all the same.
  const std::string quoted = "'" + vb::Replace(key, "'", "''") + "'";
  switch (scope) {
    case PrintScope::Order:
      return "{OS.oser_pkey} = " + quoted;
    case PrintScope::HoseOrder:
      // Adds a second condition that keeps only products whose bar code begins with "MG0".
      return "{OS.oser_pkey} = " + quoted + " AND LEFT({product.prod_bar__code}, 3) = 'MG0'";
    case PrintScope::Unit:
      // Leaves the switch for the return below, which filters on the unit's key instead of the
      // order's.
      break;
  }
  return "{OS_Itens_Retirada_Detail.osrs_pkey} = " + quoted;
}

// A selected group row or a record with a blank key is treated like no selection: the user is told
// and "" is returned.
std::string unit_to_print(ui::ReportControl& grid, int column) {
  const ui::ReportRecord* record = selected_unit(grid);
  const std::string key = record == nullptr ? std::string() : cell_text(*record, column);
  if (key.empty())
    ui::MsgBox("Clique sobre um equipamento primeiro.", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
  return key;
}

void print_identification(const std::string& screen_caption, const std::string& template_file,
                          const std::string& selection) {
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.WindowTitle(screen_caption + " - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename(template_file);
  report.SelectionFormula(selection);
  // Comes last, since the folder, template and selection set above must be in place when the
  // report opens.
  report.ShowReport(false, false, false);
}

}  // namespace services::inspection
