/*
 * Keeps no state of its own: the exported functions work on the records and columns of the grid
 * they are given. The number of records decides both whether a posting is refused and whether
 * closing asks first. The two questions share one Yes/No dialog, and whatever changes the grid's
 * content ends by populating it again.
 */
#include "stock/screens/adjustment/movement_list.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"

namespace stock {
namespace {

int ask(ui::TaskDialog& dialog, const std::string& instruction, const std::string& content,
        int icon) {
  return Voq_Proc::ShowTaskDialog(&dialog, instruction, content, "", Voq_Proc::kMessageTitle,
                                  Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo, icon,
                                  Voq_Proc::kTaskIconInformation);
}

}  // namespace

void format_movement_list(ui::ReportControl& grid, std::span<const ListColumn> columns,
                          int first_hidden, int also_hidden) {
  grid.Records().DeleteAll();
  grid.Columns().DeleteAll();
  int i = 0;
  for (const ListColumn& c : columns) {
    // With seven columns, first_hidden 5 and also_hidden 2, columns 2, 5 and 6 are hidden; they
    // still exist, so column indexes do not shift.
    const bool hidden = i >= first_hidden || i == also_hidden;
    auto& column = grid.Columns().Add(i, c.caption, c.width, i < first_hidden);
    column.SetAlignment(c.alignment);
    column.SetHeaderAlignment(c.alignment);
    if (hidden) column.SetVisible(false);
    ++i;
  }
  grid.Populate();
}

std::string list_refusal(ui::ReportControl& grid, const std::string& empty_text,
                         const ui::ComboBox& entry, const ui::ComboBox& exit) {
  // The first failing check gives the text, so an empty list is reported before a missing movement
  // type.
  if (grid.Records().Count() == 0) return empty_text;
  if (ui::selected_key(entry).empty())
    return "Selecione corretamente o Tipo de Movimento informado ao Kardex para ENTRADA de "
           "material no estoque.";
  if (ui::selected_key(exit).empty())
    return "Selecione corretamente o Tipo de Movimento informado ao Kardex para SAÍDA de "
           "material no estoque.";
  return {};
}

void remove_focused_line(ui::ReportControl& grid, ui::TaskDialog& dialog, int icon) {
  ui::ReportRow* row = grid.FocusedRow();
  if (!row || !row->Record()) return;
  if (ask(dialog, "Remover Item", "Deseja remover o item selecionado?", icon) != Voq_Proc::kTaskYes)
    return;
  // Goes by the record's own index, not by the row's place on screen.
  grid.Records().RemoveAt(row->Record()->Index());
  grid.Populate();
}

bool may_drop_list(ui::ReportControl& grid, ui::TaskDialog& dialog, int icon) {
  if (grid.Records().Count() == 0) return true;
  // An answer other than Yes keeps the lines.
  return ask(dialog, "Descartar Alterações",
             "Existem produtos lançados mas ainda não processados. Deseja sair e descartar essas "
             "alterações?",
             icon) == Voq_Proc::kTaskYes;
}

}  // namespace stock
