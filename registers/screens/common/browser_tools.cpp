/*
 * Fills and reads the result grid of a party browser and runs the searches, mass changes,
 * deletions and CSV export around it. fill_grid gives each record one item per field of the
 * statement, and GridKeys tells the reading functions where the mark and the key stand among them.
 * For a mass change, wire_ticks and any_ticked handle the fields, mass_change_may_start guards the
 * start, marked_keys gives the records and confirm_and_apply runs the caller's write. Nothing is
 * kept here between calls; forms and grids belong to the callers.
 */
#include "registers/screens/common/browser_tools.h"

#include <string>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/Cls_Dialog.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/forms/window_state.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/user_settings.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/recordset.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/form.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "security/rights/record_rights.h"

namespace registers::browser_tools {

void load_browser(ui::Form& f, const std::function<void()>& create_bar,
                  const std::function<void()>& fill_lists, const char* source) {
  core::RestoreWindowState(f);
  create_bar();
  try {
    // Only the filling of the lists is guarded; an exception from create_bar passes on to the
    // caller.
    fill_lists();
  } catch (...) {
    Marn_Generic::HandleError(true, false, source);
  }
}

void wire_ticks(const std::vector<MassChangeField>& fields) {
  for (const MassChangeField& f : fields) {
    f.value->SetEnabled(false);
    ui::CheckBox* box = f.box;
    ui::Control* value = f.value;
    // The handler copies the two pointers because the loop variable, and perhaps the vector, is
    // gone when the click comes. The controls themselves must outlive the handler.
    box->Click = [box, value] { value->SetEnabled(box->Value() == 1); };
  }
}

bool any_ticked(const std::vector<MassChangeField>& fields) {
  for (const MassChangeField& f : fields)
    if (f.box->Value() == 1) return true;
  return false;
}

void save_window_state(const ui::Form& f) { core::SaveWindowState(f); }

TaskDialog task_on(ui::TaskDialog& dialog) {
  // The returned function holds a reference to the dialog, so the dialog must outlive it.
  return [&dialog](const char* instruction, const char* content, int buttons, int icon) {
    return Voq_Proc::ShowTaskDialog(&dialog, instruction, content, "", core::kAppTitle,
                                    Voq_Proc::kTaskDialogFooter, buttons, icon, 0);
  };
}

bool mass_change_may_start(const TaskDialog& task, bool anything_ticked,
                           const party::PartyKind& kind) {
  if (!anything_ticked) {
    task("Alteração Não Informada", "Nenhum campo foi marcado para alteração. Informe ao menos um.",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
    return false;
  }
  // Changing many records takes the edit right on the register's card, as changing one does.
  return security::record_right_or_refuse(kind.card_form, security::RecordChange::Edit);
}

void search_picker(const party::PartyKind& kind, ui::PersistCombo& picker, std::string& key,
                   bool& found, int mode, const std::function<std::vector<std::string>()>& search) {
  if (mode == ui::kLookupSearch) {
    const std::vector<std::string> chosen = search();
    // A cancelled search leaves the picker, key and found as they were.
    if (chosen.empty()) return;
    if (chosen.size() > 1) {
      // Several records replace the picker's entries and set found, but key keeps its former
      // value; the caller has to read the keys from the entries.
      picker.RemoveAll();
      for (const std::string& k : chosen) picker.AddEntry(k, party::code_name_alias(kind, k).alias);
      found = true;
      return;
    }
    key = chosen.front();
    const party::CodeNameAlias record = party::code_name_alias(kind, key);
    picker.SetCode(record.code);
    picker.SetDescription(record.name);
  } else if (mode == ui::kLookupCode) {
    // With a width of 6, a typed 42 becomes 000042, and for a company code of 01 the key is
    // 01000042.
    picker.SetCode(Voq_Proc::ZeroFill(picker.Code(), picker.CodeWidth()));
    key = Session().CompanyCode + picker.Code();
    picker.SetDescription(party::code_name_alias(kind, key).name);
  } else {
    return;
  }
  // The name decides: an empty one gives found false even though key has already been set.
  found = !picker.Description().empty();
}

void fill_match_kinds(std::initializer_list<ui::ComboBox*> kinds) {
  for (ui::ComboBox* kind : kinds) {
    kind->Clear();
    // text_filter passes these texts to match_of, so a changed wording must stay one that match_of
    // knows.
    for (const char* k : {"Começando Por", "Qualquer Parte", "Terminando Por"}) kind->AddItem(k);
    kind->SetListIndex(0);
  }
}

browser_filters::TextFilter text_filter(const ui::TextBox& box, const ui::ComboBox& kind) {
  const int i = kind.ListIndex();
  // A list with no choice has index -1, which must not reach List; match_of gets an empty text
  // instead.
  return {box.Text(), browser_filters::match_of(i < 0 ? std::string() : kind.List(i))};
}

ui::CommandBarControl& add_bar_control(ui::CommandBarControls& list, int type, int id,
                                       const char* caption, const char* command, bool group) {
  ui::CommandBarControl& c = list.Add(type, id, caption);
  c.SetParameter(command);
  c.SetBeginGroup(group);
  return c;
}

ui::CommandBarControl& add_two_line_bar_button(ui::CommandBarControls& list, int type, int id,
                                               const char* caption, const char* command,
                                               bool group) {
  std::string shown = caption;
  std::size_t best = std::string::npos, longest = shown.size();
  for (std::size_t at = shown.find(' '); at != std::string::npos; at = shown.find(' ', at + 1)) {
    // The longer of the two lines is measured for each blank. "Alterar Dados Fiscais" has blanks
    // at 7 and 13, giving 7 and 13 letters or 13 and 7; both score 13, and the strict comparison
    // keeps the first. A caption without blanks stays on one line.
    const std::size_t lines = std::max(at, shown.size() - at - 1);
    if (lines < longest) {
      longest = lines;
      best = at;
    }
  }
  if (best != std::string::npos) shown[best] = '\n';
  ui::CommandBarControl& c = add_bar_control(list, type, id, caption, command, group);
  c.SetCaption(shown);
  c.SetToolTipText(caption);
  return c;
}

ui::CommandBarControl* find_bar_control(ui::CommandBarControls& controls, int id) {
  for (int i = 1; i <= controls.Count(); ++i) {
    ui::CommandBarControl& c = controls.Item(i);
    if (c.Id() == id) return &c;
    // Only split buttons are searched inside, at any depth; items of other popup types are not
    // reached.
    if (c.Type() == ui::xtpControlSplitButtonPopup)
      if (ui::CommandBarControl* item = find_bar_control(c.Controls(), id)) return item;
  }
  return nullptr;
}

void fill_grid(ui::ReportControl& grid, const std::vector<party::GridColumn>& columns,
               db::Recordset& rs, GridKeys keys, const GridFill& fill) {
  // Groups and sort order refer to columns, so they are emptied before the columns are.
  grid.Records().DeleteAll();
  grid.GroupsOrder().DeleteAll();
  grid.SortOrder().DeleteAll();
  grid.Columns().DeleteAll();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // The left-out column still has its item in each record. With column 2 of four hidden, the
    // grid columns are 0, 1 and 3, each still pointing at the item of its own number.
    if (static_cast<int>(i) == fill.hidden_column) continue;
    const party::GridColumn& c = columns[i];
    ui::ReportColumn& column =
        grid.Columns().Add(static_cast<int>(i), c.caption, c.width > 0 ? c.width : 10);
    column.SetVisible(c.shown);
    if (c.align >= 0) column.SetAlignment(c.align);
    if (c.align == ui::vbCenter) column.SetHeaderAlignment(ui::vbCenter);
    if (c.align == ui::vbLeftJustify && static_cast<int>(i) == fill.left_header_column)
      column.SetHeaderAlignment(ui::vbLeftJustify);
  }
  // The result is used unchecked, so mark_column must be among the columns and must not be the
  // hidden one.
  ui::ReportColumn& mark = *grid.Columns().Find(keys.mark_column);
  mark.SetSortable(false);
  mark.SetGroupable(false);
  mark.SetEditable(true);
  const int fields = rs.field_count();
  // Reading starts at the recordset's current row and leaves it at the end.
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = grid.Records().Add();
    for (int i = 0; i < fields; ++i) {
      db::Value v = rs.Fields(i).Value();
      // A NULL still adds an item, since skipping it would shift the positions of the fields after
      // it.
      record.AddItem(v.is_null() ? db::Value(std::string()) : std::move(v));
    }
    record.Item(keys.mark_column).SetHasCheckbox(true);
    if (fill.each_record) fill.each_record(record);
  }
}

std::vector<ui::ReportRow*> data_rows(const ui::ReportControl& grid) {
  std::vector<ui::ReportRow*> out;
  // The pointers belong to the grid, so they should not be kept across a refill.
  for (ui::ReportRow* row : grid.Rows())
    if (!row->GroupRow()) out.push_back(row);
  return out;
}

std::string key_of(const ui::ReportRecord& record, GridKeys keys) {
  return vb::Trim(record.Item(keys.key_column).Value().text_or_empty());
}

std::string selected_key(const ui::ReportControl& grid, GridKeys keys) {
  // SelectedRows is reached through a const_cast only to read; the selection is not changed.
  auto& selected = const_cast<ui::ReportControl&>(grid).SelectedRows();
  if (selected.Count() == 0) return {};
  const ui::ReportRecord* record = selected.Row(0).Record();
  // A selected group row may have no record, which gives an empty key, the same as no selection.
  return record ? key_of(*record, keys) : std::string();
}

std::string selected_text(const ui::ReportControl& grid, int column) {
  auto& selected = const_cast<ui::ReportControl&>(grid).SelectedRows();
  if (selected.Count() == 0 || !selected.Row(0).Record()) return {};
  return selected.Row(0).Record()->Item(column).Value().text_or_empty();
}

std::vector<std::string> marked_keys(const ui::ReportControl& grid, GridKeys keys) {
  std::vector<std::string> out;
  for (const ui::ReportRow* row : data_rows(grid))
    if (row->Record()->Item(keys.mark_column).Checked())
      out.push_back(key_of(*row->Record(), keys));
  return out;
}

bool confirm_and_apply(const TaskDialog& task, const party::PartyKind& kind, const char* source,
                       const std::function<void()>& apply) {
  const std::string plural = kind.plural;
  const std::string question =
      "Confirma a alteração dos " + plural + " marcados conforme os dados informados?";
  if (task("Confirma Alteração?", question.c_str(), Voq_Proc::kTaskYesNo,
           Voq_Proc::kTaskIconWarning) != Voq_Proc::kTaskYes)
    return false;
  Marn_Generic::BusyWork busy("Alterando " + plural + "...");
  try {
    // Nothing is undone here after an exception, so apply must itself write all or nothing.
    apply();
  } catch (...) {
    // The working message ends before the failure is shown, so it does not stay up behind the
    // dialog.
    busy.end();
    Marn_Generic::ReportFailedWork(source);
    return false;
  }
  busy.end();
  const std::string done = "Os " + plural + " selecionados foram alterados com sucesso!";
  task((std::string(kind.title_plural) + " Alterados").c_str(), done.c_str(), Voq_Proc::kTaskOk,
       Voq_Proc::kTaskIconInformation);
  return true;
}

bool confirm_and_delete(const party::PartyKind& kind, const DetailedTaskDialog& task,
                        const std::function<bool(std::string& error)>& remove) {
  const std::string noun = kind.noun;
  if (task(std::string("Exclusão de ") + kind.title_noun + "!",
           "Confirma a exclusão do " + noun +
               "? Clique em \"Mostrar Detalhes\" para mais informações.",
           "Não será possível excluir o " + noun +
               " se ele já foi movimentado alguma vez pelo sistema. Neste caso, opte por tornar "
               "o " +
               noun + " inativo ao invés de exclui-lo.",
           Voq_Proc::kTaskYesNo, Voq_Proc::kTaskIconWarning) != Voq_Proc::kTaskYes)
    return false;
  std::string error;
  bool deleted = false;
  {
    ui::BusyPointer busy;
    // A refusal comes back as false with its reason in error, shown as the dialog's details. An
    // exception is not caught and goes to the caller.
    deleted = remove(error);
  }
  if (deleted) {
    task(std::string(kind.title_noun) + " Excluído!",
         "O " + noun + " foi excluído do sistema com sucesso.", "", Voq_Proc::kTaskOk,
         Voq_Proc::kTaskIconInformation);
    return true;
  }
  task("Exclusão Falhou!",
       "Não foi possível efetuar a exclusão. Clique em \"Mostrar Detalhes\" para mais "
       "informações.",
       error, Voq_Proc::kTaskOk, Voq_Proc::kTaskIconError);
  return false;
}

void expand_groups(ui::ReportControl& report) {
  ui::BusyPointer busy;
  Cls_CodeJock().Report_ExpandGroups(report);
}

void collapse_groups(ui::ReportControl& report) {
  ui::BusyPointer busy;
  Cls_CodeJock().Report_CollapseGroups(report.Rows());
}

bool export_csv(ui::ReportControl& report) {
  // The export right is checked first, so a user without it is never asked for a file.
  if (!Cls_CodeJock::MayExport()) return false;
  ui::CommonDialog& dialog = cdlDialog();
  dialog.SetDialogTitle("Indique o local para salvar o arquivo...");
  dialog.SetInitDir(".");
  dialog.SetFilter("Arquivo de Valores Separados por Vírgulas|*.csv");
  // The name is cleared so that one left from an earlier use cannot pass for a choice; after a
  // cancel the empty title then ends the export.
  dialog.SetFileName({});
  dialog.ShowSave();
  if (dialog.FileTitle().empty()) return false;
  ui::BusyPointer busy;
  std::string path = dialog.FileName();
  return Cls_CodeJock().ExportCSV(report, path);
}

}  // namespace registers::browser_tools
