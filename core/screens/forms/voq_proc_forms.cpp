/*
 * Serves record forms with placement, focus, clearing, mode switching and closing, and adds
 * helpers for dialogs, masked boxes, lists, grids and folders. The form routines walk the form's
 * controls and pick them by Tag letter, and reach the record logic through the MasterDataForm
 * contract when the form has one. SetEditMode and CloseMasterForm share the contract's bIsEditing
 * flag: the first sets it and reserves or releases codes, the second reads it to decide whether to
 * ask and whether a save went through.
 */
#include "core/screens/forms/voq_proc_forms.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "core/data/marn_generic_data.h"
#include "core/numbering/marn_generic_codes.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms_contract.h"
#include "core/screens/forms/voq_proc_forms_controls.h"
#include "core/session/session_context.h"
#include "platform/db/error.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/desktop.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/host.h"
#include "platform/ui/label.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/utf8.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace core {

// MasterDataForm does not derive from ui::Form, so this is a cast across to another base of the
// same object. It gives null for a form whose class lacks that base, and callers must test for it.
MasterDataForm* master_data_form(ui::Form& form) { return dynamic_cast<MasterDataForm*>(&form); }

}  // namespace core

namespace Voq_Proc {

namespace fc = core::form_controls;

std::optional<FormPlacement> CenterForm(const ui::Form& form) {
  if (form.WindowState() != ui::vbNormal) return std::nullopt;
  ui::Form* main = core::main_window() ? core::main_window()->form() : nullptr;
  FormPlacement p;
  int width = 0;
  int height = 0;
  // A child form falls back to the screen when there is no main window or it is minimised. With no
  // host either, width and height stay 0 and the result is negative: a form 4000 wide gets left
  // -2000.
  if (form.MDIChild() && main && main->WindowState() != ui::vbMinimized) {
    p.in_main_window = true;
    width = main->Width();
    height = main->Height();
  } else if (ui::Host* host = ui::current_host()) {
    width = host->screen().width;
    height = host->screen().height;
  }
  p.left = width / 2 - form.Width() / 2;
  p.top = height / 2 - form.Height() / 2;
  return p;
}

void SafeSetFocus(ui::Control* control) {
  if (!control || !control->Visible() || !control->Enabled()) return;
  try {
    control->SetFocus();
    // The selection follows the focus, so a text box that refuses the focus keeps its old
    // selection.
    if (auto* box = dynamic_cast<ui::TextBox*>(control)) {
      box->SetSelStart(0);
      box->SetSelLength(static_cast<int>(vb::Len(box->Text())));
    }
  } catch (const std::exception&) {
    // A control that cannot take the focus now (its container hidden) is left alone.
  }
}

void FocusFirstControl(ui::Form& form, bool mode) {
  fc::do_events();
  const char letter = mode ? 'O' : 'F';
  for (ui::Control* c : form.Controls()) {
    if (!fc::tag_has(*c, letter)) continue;
    try {
      c->SetFocus();
    } catch (const std::exception&) {
    }
    // The walk ends at the first tagged control even if it refused the focus; no later one is
    // tried.
    return;
  }
}

namespace {

void clear_control(ui::Control& c) {
  if (auto* t = dynamic_cast<ui::TextBox*>(&c)) {
    t->SetText({});
  } else if (auto* m = dynamic_cast<ui::MaskedEdit*>(&c)) {
    m->SetText({});
  } else if (auto* l = dynamic_cast<ui::Label*>(&c)) {
    l->SetCaption({});
  } else if (auto* p = dynamic_cast<ui::Panel*>(&c)) {
    p->SetCaption({});
  } else if (auto* cb = dynamic_cast<ui::ComboBox*>(&c)) {
    cb->Clear();
  } else if (auto* lb = dynamic_cast<ui::ListBox*>(&c)) {
    lb->Clear();
  } else if (auto* lv = dynamic_cast<ui::ListView*>(&c)) {
    lv->ClearItems();
  } else if (auto* g = dynamic_cast<ui::FlexGrid*>(&c)) {
    // A grid with two fixed rows shrinks to those two; one without fixed rows keeps a single row
    // rather than none.
    g->SetRows(g->FixedRows() > 0 ? g->FixedRows() : 1);
  } else if (auto* ck = dynamic_cast<ui::CheckBox*>(&c)) {
    ck->SetValue(0);
  } else if (auto* pic = dynamic_cast<ui::PictureBox*>(&c)) {
    pic->SetPicture({});
  } else if (auto* img = dynamic_cast<ui::Image*>(&c)) {
    img->SetPicture({});
  } else if (auto* n = dynamic_cast<ui::NumericEdit*>(&c)) {
    n->SetValue(0);
  } else if (auto* f = dynamic_cast<ui::LookupField*>(&c)) {
    f->ClearField();
  }
}

// The spare field a label names ("lblJO01" names "JO01"), or "" for any other control.
std::string spare_field_of(const ui::Control& c) {
  if (!dynamic_cast<const ui::Label*>(&c)) return {};
  const std::string name = vb::UCase(c.Name());
  for (const char* prefix : {"LBLJO", "LBLDO", "LBLDEFA_TAX"}) {
    // Dropping the three letters "LBL" leaves the field name: "lblDEFA_TAX1" gives "DEFA_TAX1".
    if (name.rfind(prefix, 0) == 0) return name.substr(3);
  }
  return {};
}

// The spare-field captions registered for the table, by field; empty when none can be read.
std::map<std::string, std::string> spare_field_captions(const std::string& table) {
  std::map<std::string, std::string> out;
  if (table.empty() || !Session().has_connection()) return out;
  try {
    // The savepoint confines a failed query, so a transaction the caller has open can go on after
    // the error is swallowed below.
    Session().Connection().with_savepoint([&] {
      db::Recordset rs = Session().Connection().open(
          "SELECT j.jode_field, j.jode_desc FROM voq_JokerDescription j"
          " JOIN voq_tableinfo t ON t.tabi_alia = j.jode_tabi_alia WHERE t.tabi_pkey = $1",
          {db::Value(table)});
      for (; !rs.EOF_(); rs.MoveNext()) {
        // The keys are trimmed and upper-cased to match the names spare_field_of returns.
        out[vb::UCase(vb::Trim(rs.Fields("jode_field").Value().text_or_empty()))] =
            vb::Trim(rs.Fields("jode_desc").Value().text_or_empty());
      }
    });
  } catch (const std::exception&) {
    out.clear();  // the labels keep their captions
  }
  return out;
}

}  // namespace

void ClearFields(ui::Form& form) {
  core::MasterDataForm* contract = core::master_data_form(form);
  // Filled at the first spare-field label and reused for the others, so a form without such labels
  // runs no query. An empty map also counts as read and is not asked for again.
  std::optional<std::map<std::string, std::string>> captions;
  ui::Control* focus = nullptr;
  for (ui::Control* c : form.Controls()) {
    try {
      if (fc::tag_has(*c, 'R')) clear_control(*c);
      // A combo tagged Z without R keeps its entries and loses only the selection, whereas R
      // removes the entries themselves.
      if (fc::tag_has(*c, 'Z')) {
        if (auto* cb = dynamic_cast<ui::ComboBox*>(c)) cb->SetListIndex(-1);
      }
      if (fc::tag_has(*c, 'F')) focus = c;
      const std::string field = spare_field_of(*c);
      if (!field.empty() && contract) {
        if (!captions) captions = spare_field_captions(contract->sTable);
        auto it = captions->find(field);
        // The cast holds because spare_field_of returns a name only for labels.
        if (it != captions->end()) static_cast<ui::Label*>(c)->SetCaption(it->second);
      }
    } catch (const std::exception&) {
      // One control that refuses is passed over; the others are still cleared.
    }
  }
  // Focus waits until the loop is over, so the field has already been cleared when SafeSetFocus
  // selects its text.
  SafeSetFocus(focus);
}

namespace {

// The task dialog's answer as the flag of the button pressed.
int button_flag(int answer) {
  // The answers and the flags are different number series: vbYes is 6 and becomes 2, while
  // vbCancel is 2 and becomes 8. An answer not listed here is returned unchanged.
  switch (answer) {
    case ui::vbOK:
      return ui::tdbOK;
    case ui::vbYes:
      return ui::tdbYes;
    case ui::vbNo:
      return ui::tdbNo;
    case ui::vbCancel:
      return ui::tdbCancel;
    case ui::vbRetry:
      return ui::tdbRetry;
    case ui::vbClose:
      return ui::tdbClose;
    default:
      return answer;
  }
}

}  // namespace

int ShowTaskDialog(ui::TaskDialog* dialog, const std::string& main_instruction,
                   const std::string& content, const std::string& expanded_information,
                   const std::string& window_title, const std::string& footer, int buttons,
                   int main_icon, int footer_icon) {
  // The dialog is looked for in order: the caller's, then the main window's. If both are missing,
  // the host shows the same request below.
  if (!dialog && core::main_window()) dialog = core::main_window()->tskDialog();
  ui::TaskDialogRequest request;
  request.window_title = window_title;
  request.main_instruction = main_instruction;
  request.content = content;
  request.expanded_information = expanded_information;
  request.footer = footer;
  request.common_buttons = buttons;
  request.main_icon = main_icon;
  request.footer_icon = footer_icon;
  if (dialog) {
    // The reset must come before the request is assigned, or it could wipe the new contents.
    dialog->Reset();
    dialog->request() = request;
    return button_flag(dialog->ShowDialog());
  }
  return button_flag(ui::host().task_dialog(request));
}

void SetMaskText(ui::MaskedEdit& box, std::string_view text) {
  if (box.Mask().empty() || text.empty()) {
    box.SetText(text);
    return;
  }
  // The text grows one character at a time, and a character stays only if the mask can still be
  // filled with it. With two digit places, "1a2" keeps "1", refuses "1a" and then accepts "12".
  // Decoding first makes each step a whole character, not one byte of it.
  const ui::EditMask mask(box.Mask());
  const std::u32string prompt = ui::utf8::decode(box.PromptChar());
  const char32_t prompt_char = prompt.empty() ? U'_' : prompt.front();
  std::u32string accepted;
  for (char32_t ch : ui::utf8::decode(text)) {
    std::u32string tried = accepted + ch;
    if (mask.fill(ui::utf8::encode(tried), prompt_char)) accepted = std::move(tried);
  }
  box.SetText(ui::utf8::encode(accepted));
}

namespace {

template <class List>
int find_list_item(std::string_view text, List& list, std::optional<int> start,
                   std::optional<int> length) {
  if (list.ListCount() == 0) return -1;
  for (int i = 0; i < list.ListCount(); ++i) {
    list.SetListIndex(i);
    std::string item = list.List(i);
    // With start 3 and length 2, "ABCDEF" is compared as "CD". A length given without a start has
    // no effect.
    if (start) item = length ? vb::Mid(item, *start, *length) : vb::Mid(item, *start);
    if (item == text) return i;
  }
  return -1;
}

}  // namespace

int FindListItem(std::string_view text, ui::ComboBox& list, std::optional<int> start,
                 std::optional<int> length) {
  return find_list_item(text, list, start, length);
}

int FindListItem(std::string_view text, ui::ListBox& list, std::optional<int> start,
                 std::optional<int> length) {
  return find_list_item(text, list, start, length);
}

namespace {

// The L, E and V letters of every control for the mode, and the code field's Enabled.
void apply_marks(ui::Form& form, bool editing, ui::Control* code_field) {
  for (ui::Control* c : form.Controls()) {
    if (fc::tag_has(*c, 'L')) fc::set_locked(*c, !editing);
    if (fc::tag_has(*c, 'E')) c->SetEnabled(editing);
    if (fc::tag_has(*c, 'V')) c->SetVisible(editing);
  }
  // Set after the loop, so the code field ends up opposite to the mode even if its own Tag holds
  // E.
  if (code_field) code_field->SetEnabled(!editing);
}

}  // namespace

std::string ProposedCode(core::MasterDataForm& contract) {
  const long size =
      static_cast<long>(vb::Val(Marn_Generic::GetTableInfo(contract.sTable, "code_size")));
  std::string prefix;
  if (size != 0) {
    const std::string key = contract.NewByCodeKey();
    // The prefix is what remains before the last size characters: key "SP0001" with size 4 gives
    // "SP". A key shorter than the size gives an empty prefix instead of a negative length, and a
    // size of 0 skips the prefix altogether.
    prefix = vb::Left(key, std::max(0L, vb::Len(key) - size));
  }
  return Marn_Generic::NextCode(contract.sTable, prefix, contract.AdditionalCodeCondition());
}

// The marks are applied first and taken back if the reservation fails. A form without the contract
// gets the marks alone, with no code handling. The flag bIsEditing keeps its old value until the
// end because the release step depends on it.
bool SetEditMode(ui::Form* form, bool editing, ui::Control* code_field) {
  if (!form) return true;
  if (!code_field) code_field = Marn_Generic::FirstNewControl(*form);
  apply_marks(*form, editing, code_field);
  core::MasterDataForm* contract = core::master_data_form(*form);
  if (!contract) return true;
  if (editing) {
    if (code_field && !vb::Trim(fc::text_of(*code_field)).empty()) {
      if (!Marn_Generic::ReserveCode(contract->sTable, contract->NewByCodeKey())) {
        ui::MsgBox("Este código já está reservado para outro usuário!", ui::vbCritical,
                   kMessageTitle);
        apply_marks(*form, false, code_field);
        // The code shown is the other user's: only this holder's own reservations go.
        if (contract->bIsEditing) Marn_Generic::ReleaseCode(contract->sTable, "");
        contract->bIsEditing = false;
        FocusFirstControl(*form, false);
        return false;
      }
    } else if (code_field) {
      // With no visible New button the blank code stays blank. A proposed code is written into the
      // field but not reserved here.
      ui::ToolbarButton* add = Marn_Generic::GetToolbarButton("BNew", *form);
      if (add && add->Visible()) fc::set_text_of(*code_field, ProposedCode(*contract));
    }
    contract->VoqBeforeAction("BEdit");
  } else if (contract->bIsEditing) {
    // Reached only if the form was editing, so a repeated switch to browse mode releases nothing.
    // The key is built from the code field, which must still hold the reserved code at this point.
    Marn_Generic::ReleaseCode(contract->sTable, contract->NewByCodeKey());
  }
  contract->bIsEditing = editing;
  return true;
}

// The click handlers return no result, so success is read from bIsEditing after the save. A form
// without a save button therefore also stays open on Yes.
void CloseMasterForm(ui::Form& form, int& cancel) {
  core::MasterDataForm* contract = core::master_data_form(form);
  if (contract && contract->bIsEditing) {
    const int answer = ui::MsgBox("Registro em edição... Deseja salvar as alterações?",
                                  ui::vbYesNoCancel + ui::vbQuestion, kMessageTitle);
    if (answer == ui::vbYes) {
      if (ui::ToolbarButton* save = Marn_Generic::GetToolbarButton("BSave", form)) {
        contract->tlbToolBar_ButtonClick(*save);
      }
      // Still editing: the save was refused or failed, and closing would lose what was typed.
      if (contract->bIsEditing) cancel = 1;
    } else if (answer == ui::vbNo) {
      if (ui::ToolbarButton* undo = Marn_Generic::GetToolbarButton("BUndo", form)) {
        contract->tlbToolBar_ButtonClick(*undo);
      }
      // Cleared even if the undo left it set or there was no undo button, so another pass through
      // this prompt asks nothing.
      contract->bIsEditing = false;
    } else {
      cancel = 1;
    }
  }
  // A cancel that is already 1 on entry also keeps the form open, even when nothing is being
  // edited.
  if (cancel != 1) form.Unload();
}

void SetGridText(ui::FlexGrid& grid, std::string text, int column, std::optional<int> alignment) {
  // Cells of a row have to be written starting with column 0: calls for columns 0, 1 and 2 fill
  // one new row, and the later two rely on the current row set here.
  if (column == 0) {
    grid.SetRows(grid.Rows() + 1);
    grid.SetRow(grid.Rows() - 1);
  }
  grid.SetCol(column);
  grid.SetText(std::move(text));
  if (alignment) grid.SetColAlignment(column, *alignment);
}

void SetGridHeader(ui::FlexGrid& grid, std::string caption, int width, int column) {
  grid.SetTextMatrix(0, column, std::move(caption));
  grid.SetColWidth(column, width);
  // The alignment covers the data rows too, so a SetGridText call that passes its own alignment
  // must come after this one to take effect.
  grid.SetColAlignment(column, ui::flexAlignCenterCenter);
}

std::string ParentFolder(std::string_view folder) {
  std::error_code ec;
  const std::string text(folder);
  // The error code overload turns a failed check into an empty result instead of an exception.
  if (text.empty() || !std::filesystem::is_directory(text, ec)) return {};
  const bool backslash =
      text.find('\\') != std::string::npos && text.find('/') == std::string::npos;
  std::string trimmed = text;
  // Without this, the last separator of "C:\a\b\" would be the one found and the folder itself
  // returned. Trimmed to "C:\a\b", it is cut at position 4 and gives "C:\a\". The size limit keeps
  // a lone "/", which yields "/", while "C:\" becomes "C:" and yields an empty text.
  while (trimmed.size() > 1 && (trimmed.back() == '/' || trimmed.back() == '\\'))
    trimmed.pop_back();
  const size_t cut = trimmed.find_last_of(backslash ? "\\" : "/");
  if (cut == std::string::npos) return {};
  return trimmed.substr(0, cut) + (backslash ? "\\" : "/");
}

}  // namespace Voq_Proc
