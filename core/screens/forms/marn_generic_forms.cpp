/*
 * Handles the keyboard on record forms and offers small helpers for flex grids and list views. Key
 * presses are filtered for capitals and time digits, while key-down events go either to enter_key
 * or to the Esc handling. enter_key reads the Tag letters of the active control and then saves,
 * looks a code up or moves the focus. Toolbar commands started by a key run through the form's own
 * click handler, so they take the same path as a click on the button.
 */
#include "core/screens/forms/marn_generic_forms.h"

#include <algorithm>

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/forms/voq_proc_forms_contract.h"
#include "core/screens/forms/voq_proc_forms_controls.h"
#include "core/screens/reports/marn_generic_forms_reports.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/desktop.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/list_view.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "platform/vb/char_case.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace Marn_Generic {

namespace fc = core::form_controls;

ui::Control* MoveFocus(ui::Form& form, ui::Control* control, int direction, bool select,
                       int start_tab_index, bool no_focus) {
  if (!control) return nullptr;
  // A direction other than kFocusNext walks backwards.
  const int step = direction == kFocusNext ? 1 : -1;
  const std::vector<ui::Control*>& order = form.tab_order();
  int index = 0;
  try {
    // The tab index serves directly as a position in the tab order. From a control at 3, going
    // forward starts at 4 and going back starts at 2; an explicit start is itself the first
    // candidate. A control that throws when asked for its tab index ends the search with null.
    index = start_tab_index == -1 ? control->TabIndex() + step : start_tab_index;
  } catch (const std::exception&) {
    return nullptr;
  }
  for (; index >= 0 && index < static_cast<int>(order.size()); index += step) {
    ui::Control* candidate = order[static_cast<size_t>(index)];
    if (!candidate->Enabled() || !candidate->can_take_focus()) continue;
    if (!no_focus) {
      try {
        // A refused focus is swallowed, and the candidate still counts as the control found.
        candidate->SetFocus();
      } catch (const std::exception&) {
      }
      if (select) Voq_Proc::SafeSetFocus(candidate);
    }
    return candidate;
  }
  return nullptr;
}

namespace {

// A digit typed into a time box: in at the caret, ":" after the hour, at most "hh:mm".
void type_time_digit(ui::TextBox& box, char digit) {
  // SelStart counts from 0 and Mid from 1, so the + 1 below picks up right after the selection,
  // which the digit replaces.
  const std::string before = vb::Left(box.Text(), box.SelStart());
  const std::string after = vb::Mid(box.Text(), box.SelStart() + box.SelLength() + 1);
  std::string text = before + digit + after;
  // Typing 2 after "1" gives "12" and at once "12:"; a 3 then gives "12:3".
  if (vb::Len(text) == 2 && text.find(':') == std::string::npos) text += ":";
  // A sixth character is dropped and the box stays as it was; FormKeyPress swallows the key all
  // the same.
  if (vb::Len(text) > 5) return;
  box.SetText(text);
  // The caret goes to the end of the text, even when the digit went in further left.
  box.SetSelStart(static_cast<int>(vb::Len(text)));
}

}  // namespace

void FormKeyPress(ui::Form& form, int& KeyAscii) {
  if (KeyAscii > 0) KeyAscii = static_cast<int>(vb::UCaseChar(static_cast<char32_t>(KeyAscii)));
  ui::Control* active = form.ActiveControl();
  auto* box = dynamic_cast<ui::TextBox*>(active);
  if (box && fc::tag_has(*box, 'T') && KeyAscii >= '0' && KeyAscii <= '9') {
    type_time_digit(*box, static_cast<char>(KeyAscii));
    // Zero swallows the key; otherwise the box would insert the digit a second time.
    KeyAscii = 0;
  }
}

ui::Control* FirstNewControl(ui::Form& form) {
  for (ui::Control* c : form.Controls()) {
    if (fc::tag_has(*c, 'N') && !fc::tag_has(*c, 'B') && c->kind() != ui::ControlKind::Image) {
      return c;
    }
  }
  return nullptr;
}

ui::ToolbarButton* GetToolbarButton(std::string_view key, ui::Form& form) {
  auto* bar = dynamic_cast<ui::Toolbar*>(form.control("tlbToolBar"));
  if (!bar) return nullptr;
  const std::string wanted = vb::UCase(key);
  for (int i = 1; i <= bar->ButtonCount(); ++i) {
    if (vb::UCase(bar->Button(i).Tag()) == wanted) return &bar->Button(i);
  }
  return nullptr;
}

namespace {

// Runs the toolbar command of the key through the form's own click handler.
void run_command(core::MasterDataForm& contract, ui::Form& form, std::string_view key) {
  // On a form without this button the command does nothing.
  if (ui::ToolbarButton* button = GetToolbarButton(key, form)) {
    contract.tlbToolBar_ButtonClick(*button);
  }
}

bool new_button_visible(ui::Form& form) {
  ui::ToolbarButton* add = GetToolbarButton("BNew", form);
  return add && add->Visible();
}

// A code typed into the code field that finds no record: a new record with it, when the
// user's detailed rights hold a row for the form and the user agrees.
void create_with_typed_code(ui::Form& form, core::MasterDataForm& contract) {
  if (!DetailedRightsHoldForm(form.Name())) {
    ui::MsgBox("Você não tem Privilégios para Executar esta Operação!", ui::vbCritical,
               Voq_Proc::kMessageTitle);
    return;
  }
  if (ui::MsgBox("O código digitado não existe. Deseja criar um novo registro com este código?",
                 ui::vbYesNo + ui::vbQuestion, Voq_Proc::kMessageTitle) != ui::vbYes) {
    Voq_Proc::ClearFields(form);
    return;
  }
  ui::Control* active = form.ActiveControl();
  // Read before ClearFields runs, because the typed code has to be written back into the field
  // afterwards.
  const std::string typed = active ? fc::text_of(*active) : std::string();
  if (vb::Trim(typed).empty()) {
    run_command(contract, form, "BNew");
  } else {
    contract.sCurrentKey.clear();
    // When edit mode is refused the routine stops here: the fields are not cleared and
    // VoqAfterAction is not called.
    if (!Voq_Proc::SetEditMode(&form, true)) return;
    Voq_Proc::ClearFields(form);
  }
  // Puts the typed code back, so the user need not enter it again for the new record.
  if (active) fc::set_text_of(*active, typed);
  fc::do_events();
  if (active && !fc::tag_has(*active, 'B')) {
    Voq_Proc::FocusFirstControl(form, true);
  } else {
    form.focus_next();
  }
  // Called last, once the code is back in its field and the focus has been placed.
  contract.VoqAfterAction("BNew");
}

// Enter in a look-up field (Tag "U").
void look_up(ui::Form& form, core::MasterDataForm& contract, ui::Control& active) {
  const std::string text = vb::Trim(fc::text_of(active));
  const bool code_field = fc::tag_has(active, 'N');
  if (!code_field && text.empty()) return;
  if (text.empty()) {
    // Enter in an empty code field asks for a new record, but only while the New button is
    // showing.
    if (new_button_visible(form)) run_command(contract, form, "BNew");
    return;
  }
  if (contract.Search(text)) {
    if (code_field) {
      Voq_Proc::SafeSetFocus(&active);
    } else {
      // Pending events run before the focus moves and again afterwards, so the control selected
      // below is the one that is active once they are done.
      fc::do_events();
      MoveFocus(form, &active, kFocusNext, false, -1, false);
      fc::do_events();
      Voq_Proc::SafeSetFocus(form.ActiveControl());
    }
  } else if (code_field) {
    create_with_typed_code(form, contract);
  } else if (fc::tag_has(active, 'B')) {
    // A failed search lets a field tagged "B" pass on to the next control; other look-up fields
    // keep the focus so the text can be corrected.
    form.focus_next();
  } else {
    Voq_Proc::SafeSetFocus(&active);
  }
}

void enter_key(ui::Form& form, int KeyCode) {
  ui::Control* active = form.ActiveControl();
  if (!active) return;
  // Down is left to the combo box for moving through its list. A multi-line box keeps both keys
  // for its own text.
  if (KeyCode == ui::vbKeyDown && dynamic_cast<ui::ComboBox*>(active)) return;
  if (auto* box = dynamic_cast<ui::TextBox*>(active); box && box->MultiLine()) return;
  if (fc::tag_has(*active, '#')) {
    const std::string text = vb::Trim(fc::text_of(*active));
    // Done before the Tag letters are acted on, so a save or look-up below already sees the
    // normalised number. Text that is not a number stays as typed.
    if (!text.empty() && Voq_Proc::IsNumber(db::Value(text))) {
      fc::set_text_of(*active, vb::CStr(vb::Variant(vb::Val(SqlNumber(db::Value(text), 2)))));
    }
  }
  core::MasterDataForm* contract = core::master_data_form(form);
  // "S" is tested before "U", so a control tagged with both saves, or moves on when not editing,
  // and never looks up.
  if (fc::tag_has(*active, 'S')) {
    if (contract && contract->bIsEditing) {
      run_command(*contract, form, "BSave");
      return;
    }
    form.focus_next();
    fc::do_events();
    Voq_Proc::SafeSetFocus(form.ActiveControl());
  } else if (fc::tag_has(*active, 'U') && contract) {
    look_up(form, *contract, *active);
  } else {
    // Also reached by a "U" field on a form without the record-form contract, where Enter simply
    // moves on.
    MoveFocus(form, active, kFocusNext, true, -1, false);
  }
}

}  // namespace

void MasterFormKeyDown(ui::Form& form, int KeyCode, int Shift) {
  (void)Shift;
  if (KeyCode == ui::vbKeyReturn || KeyCode == ui::vbKeyDown) {
    enter_key(form, KeyCode);
  } else if (KeyCode == ui::vbKeyEscape) {
    core::MasterDataForm* contract = core::master_data_form(form);
    if (!contract) return;
    try {
      if (contract->bDefaultEscHandler) {
        CloseOrUndo(form);
      } else {
        contract->HandleEsc();
      }
    } catch (const std::exception&) {
      // Esc never reports an error of the form's own handling.
    }
  }
}

void CloseOrUndo(ui::Form& form) {
  core::MasterDataForm* contract = core::master_data_form(form);
  if (!contract) return;
  if (contract->bIsEditing) {
    run_command(*contract, form, "BUndo");
  } else {
    contract->cmdClose_Click();
  }
}

void SetGridHeader(ui::FlexGrid& grid, std::string caption, int width, int column) {
  // Row and column are made current first, because the alignment and the text below go to the
  // current cell.
  grid.SetRow(0);
  grid.SetCol(column);
  grid.SetColWidth(column, width);
  grid.SetCellAlignment(ui::flexAlignCenterCenter);
  grid.SetText(std::move(caption));
}

void SetGridCell(ui::FlexGrid& grid, std::string text, int column, int row) {
  if (row != 0 && column != 0) {
    grid.SetTextMatrix(row, column, std::move(text));
    grid.SetCellForeColor(ui::vbBlack);
    return;
  }
  // In a grid of 3 rows, writing column 0 adds a fourth and fills row 3; writing column 1
  // afterwards lands in that same row 3.
  if (column == 0) grid.SetRows(grid.Rows() + 1);
  grid.SetTextMatrix(grid.Rows() - 1, column, std::move(text));
}

void NumberGridRows(ui::FlexGrid& grid, int column) {
  grid.SetCol(column);
  for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
    // Numbering starts after the fixed rows: with 2 of them, row 2 gets "1" and row 3 gets "2".
    grid.SetTextMatrix(r, column, std::to_string(r - grid.FixedRows() + 1));
  }
}

void SortListView(ui::ListView& list, ui::ColumnHeader& clicked) {
  // Column headers count from 1 and sort keys from 0, so the first column gives key 0, the item's
  // own text.
  const int key = clicked.Index() - 1;
  // The order turns only while sorting is on; with it off, a click on the same column starts
  // ascending again.
  if (list.Sorted() && list.SortKey() == key) {
    list.SetSortOrder(list.SortOrder() == ui::lvwAscending ? ui::lvwDescending : ui::lvwAscending);
  } else {
    list.SetSortKey(key);
    list.SetSortOrder(ui::lvwAscending);
  }
  list.SetSorted(true);
}

bool FindListViewItem(int column, std::string_view text, ui::ListView& list, int& index) {
  for (int i = 1; i <= list.ItemCount(); ++i) {
    // The first match wins; without one, index keeps the value the caller gave it.
    if (list.Item(i).column_text(column) == text) {
      index = i;
      return true;
    }
  }
  return false;
}

}  // namespace Marn_Generic
