#include "forms/screens/masterdata/master_engine.h"

#include <algorithm>

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_sql.h"
#include "core/forms/voq_proc_forms_results.h"
#include "core/numbering/marn_generic_codes.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/forms/voq_proc_forms_controls.h"
#include "core/session/app_title.h"
#include "core/session/register_changes.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/masterdata/record_searches.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "forms/screens/masterdata/mod_Cadastro_Codejock.h"
#include "forms/screens/search/generic_search.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/field_caption.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/utf8.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace forms::detail {

namespace fc = core::form_controls;

namespace {

constexpr const char* kTitle = core::kAppTitle;
constexpr const char* kProductCode = "VOQMAR";
constexpr const char* kNoPrivileges = "Você não tem Privilégios para Executar esta Operação!";
constexpr const char* kNotUpdated = "Registro não atualizado!";
constexpr const char* kLeaveEditClassicQuestion =
    "Registro em edição... Deseja salvar as alterações?";
constexpr const char* kAskCreate =
    "O código digitado não existe. Deseja criar um novo registro com este código?";

enum class Answer { Yes, No, Cancel };

Answer answer_of_flag(int flag) {
  if (flag == ui::tdbYes) return Answer::Yes;
  if (flag == ui::tdbNo) return Answer::No;
  return Answer::Cancel;
}

Answer answer_of_box(int answer) {
  if (answer == ui::vbYes) return Answer::Yes;
  if (answer == ui::vbNo) return Answer::No;
  return Answer::Cancel;
}

// The rights of the session's user on the form. The older detailed letters count on the
// classic toolbar only: "N" New, "T" Edit, "X" Delete, "P" Print.
struct Rights {
  bool enabled = false;
  bool insert = false;
  bool edit = false;
  bool remove = false;
  bool print = false;
  std::string letters;
  bool has(char letter) const { return letters.find(letter) != std::string::npos; }
};

// The letters of the user's first detailed-rights row for the form, upper-cased.
std::string detailed_letters(const std::string& form_name) {
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT deri_righ_tag FROM VOQ_DetailedRight WHERE deri_fkey = $1 AND deri_form_name = $2"
      " AND deri_modu = $3 ORDER BY deri_menu_name NULLS FIRST, deri_righ_tag LIMIT 1",
      {db::Value(Session().UserKey), db::Value(form_name), db::Value(kProductCode)});
  if (rs.EOF_()) return {};
  return vb::UCase(rs.Fields(0).Value().text_or_empty());
}

Rights rights_of(MasterForm& form, ToolbarKind kind) {
  Rights r;
  if (kind == ToolbarKind::Classic) r.letters = detailed_letters(form.Name());
  Cls_Security().GetAccess_ByFORM(form.Name(), Session().UserKey, r.enabled, r.insert, r.edit,
                                  r.remove, r.print);
  return r;
}

void refuse() { ui::MsgBox(kNoPrivileges, ui::vbCritical, kTitle); }

// An Enter typed by the user into the form, so that its key handler takes the active control.
void send_enter(MasterForm& form, ToolbarKind kind) {
  try {
    form.user_key(ui::vbKeyReturn);
  } catch (const ui::UserActionError&) {
    key_down(form, kind, ui::vbKeyReturn);  // the form is not on the desktop: its handler itself
  }
}

bool is_locked(const ui::Control* c) {
  if (auto* t = dynamic_cast<const ui::TextBox*>(c)) return t->Locked();
  if (auto* m = dynamic_cast<const ui::MaskedEdit*>(c)) return m->Locked();
  if (auto* cb = dynamic_cast<const ui::ComboBox*>(c)) return cb->Locked();
  if (auto* l = dynamic_cast<const ui::LookupField*>(c)) return l->Locked();
  return false;
}

// The code field's text as the mode switch reads it: the command-bar family knows text boxes
// and the description of code-and-description fields only.
std::string code_text(const ui::Control& c, ToolbarKind kind) {
  if (kind != ToolbarKind::CommandBar) return fc::text_of(c);
  if (auto* t = dynamic_cast<const ui::TextBox*>(&c)) return t->Text();
  if (auto* cd = dynamic_cast<const ui::CodeDescription*>(&c)) return cd->Description();
  return {};
}

// The marks L, E and V of every control for the mode, the toolbar state and the code field.
void apply_mode(ui::Form& form, bool editing, ui::Control* code_field,
                const std::function<void(bool)>& toolbar_state) {
  for (ui::Control* c : form.Controls()) {
    try {
      if (fc::tag_has(*c, 'L') && c->kind() != ui::ControlKind::Image) fc::set_locked(*c, !editing);
      if (fc::tag_has(*c, 'E')) c->SetEnabled(editing);
      if (fc::tag_has(*c, 'V')) c->SetVisible(editing);
    } catch (const std::exception&) {
      // A control without the property is left as it is.
    }
  }
  if (toolbar_state) toolbar_state(editing);
  if (code_field) code_field->SetEnabled(!editing);
}

// New with a blank code: edit mode with the next code proposed, the fields cleared, the focus
// on the first "O" field.
void start_new_record(MasterForm& form, ToolbarKind kind, ui::Control* code) {
  form.sCurrentKey.clear();
  set_edit_mode(form, kind, true, code);
  Voq_Proc::ClearFields(form);
  fc::do_events();
  Voq_Proc::FocusFirstControl(form, true);
}

// Each command returns false on the paths that end without VoqAfterAction.
bool command_new(MasterForm& form, ToolbarKind kind) {
  ui::Control* code = Marn_Generic::FirstNewControl(form);
  if (!code) return false;
  if (!code->Enabled()) return true;
  // The code of the record on show (the one just saved or looked up) is no code typed to look
  // up: looking it up again would only show the same record, so New starts a new one.
  const bool shown_code =
      !form.sCurrentKey.empty() && ui::utf8::iequals(form.NewByCodeKey(), form.sCurrentKey);
  if (kind == ToolbarKind::CommandBar || shown_code) {
    fc::set_text_of(*code, {});
  } else if (!vb::Trim(fc::text_of(*code)).empty()) {
    Voq_Proc::SafeSetFocus(code);
    fc::do_events();
    send_enter(form, kind);
    return true;
  }
  start_new_record(form, kind, code);
  return true;
}

bool command_edit(MasterForm& form, ToolbarKind kind) {
  ui::Control* code = Marn_Generic::FirstNewControl(form);
  if (!code) return false;
  if (code->Enabled()) {
    if (!form.sCurrentKey.empty()) {
      set_edit_mode(form, kind, true, code);
    } else if (kind == ToolbarKind::Classic && !vb::Trim(fc::text_of(*code)).empty()) {
      Voq_Proc::SafeSetFocus(code);
      fc::do_events();
      send_enter(form, kind);
    } else {
      start_new_record(form, kind, code);
    }
  }
  Voq_Proc::FocusFirstControl(form, true);
  Voq_Proc::SafeSetFocus(form.ActiveControl());
  return true;
}

Answer confirm_save(ToolbarKind kind) {
  if (kind == ToolbarKind::CommandBar) {
    return answer_of_flag(Voq_Proc::ShowTaskDialog(
        nullptr, "Salvar Registro!", "Confirma a gravação dos dados?", "", kTitle,
        Voq_Proc::kTaskDialogFooter, ui::tdbYes + ui::tdbNo + ui::tdbCancel, 1, 3));
  }
  return answer_of_box(
      ui::MsgBox("Confirma a gravação dos dados?", ui::vbYesNoCancel + ui::vbQuestion, kTitle));
}

bool command_save(MasterForm& form, ToolbarKind kind) {
  const std::string problems = form.ValuesValidation();
  if (!problems.empty()) {
    // The form goes on editing the same code, so its reservation stays: another workstation
    // must not be handed the code meanwhile.
    ui::MsgBox("Os dados não foram preenchidos corretamente!\r" + problems, ui::vbExclamation,
               kTitle);
    // The user goes straight to the first field the message names.
    (void)ui::focus_field_named(form, problems);
    return true;
  }
  switch (confirm_save(kind)) {
    case Answer::Yes:
      if (!form.VoqSave()) {
        ui::MsgBox(kNotUpdated, ui::vbCritical, kTitle);
        return true;
      }
      core::note_register_change(form.sTable);
      set_edit_mode(form, kind, false, nullptr);
      Voq_Proc::FocusFirstControl(form, false);
      Voq_Proc::SafeSetFocus(form.ActiveControl());
      Marn_Generic::ReleaseCode(form.sTable, form.sCurrentKey);
      return true;
    case Answer::No:
      Marn_Generic::ReleaseCode(form.sTable, form.sCurrentKey);
      set_edit_mode(form, kind, false, nullptr);
      Voq_Proc::ClearFields(form);
      form.sCurrentKey.clear();
      return true;
    case Answer::Cancel:
      return true;
  }
  return true;
}

bool command_delete(MasterForm& form) {
  if (ui::MsgBox("Você tem Certeza?", ui::vbYesNo + ui::vbQuestion, kTitle) != ui::vbYes) {
    return true;
  }
  if (form.VoqDelete()) {
    core::note_register_change(form.sTable);
    form.sCurrentKey.clear();
    Voq_Proc::ClearFields(form);
  } else {
    ui::MsgBox(kNotUpdated, ui::vbCritical, kTitle);
  }
  return true;
}

bool command_undo(MasterForm& form, ToolbarKind kind) {
  Marn_Generic::ReleaseCode(form.sTable, form.NewByCodeKey());
  if (form.sCurrentKey.empty()) {
    Voq_Proc::ClearFields(form);
  } else {
    form.VoqLoad();
  }
  ui::Control* code = Marn_Generic::FirstNewControl(form);
  set_edit_mode(form, kind, false, code);
  fc::do_events();
  Voq_Proc::SafeSetFocus(code);
  return true;
}

// Find on a control tagged "U": the generic search over the form's Find members.
bool find_generic(MasterForm& form, ToolbarKind kind, ui::Control* active) {
  if (is_locked(active)) return false;
  search::GenericSearch request;
  request.table = form.FindTableName(active);
  request.search_field = form.FindFieldName(active);
  request.return_field = form.FindReturnFieldName(active);
  request.where_clause = form.FindWhereClause(active);
  try {
    request.complement = form.FindComplement(active);
  } catch (const std::exception&) {
    request.complement.clear();  // searched without extra columns
  }
  core::SearchReturnValue().clear();
  search::show(request);
  const std::string value = core::SearchReturnValue();
  if (value.empty()) return true;
  if (active && fc::tag_has(*active, 'N')) {
    form.sCurrentKey = value;
    form.VoqLoad();
  } else {
    form.sFieldKey = value;
    if (form.VoqLoadField()) {
      if (kind == ToolbarKind::CommandBar) form.focus_next();
      fc::do_events();
      Voq_Proc::SafeSetFocus(form.ActiveControl());
    }
  }
  return true;
}

// Find on a product field: the product search, then its bar code typed into the control.
bool find_product(MasterForm& form, ToolbarKind kind, ui::Control& active) {
  const RecordSearches& searches = record_searches();
  if (!searches.product) return true;
  ProductSearchRequest request;
  request.initial_text = vb::Trim(fc::text_of(active));
  try {
    request.additional_where = form.FindWhereClause(&active);
  } catch (const std::exception&) {
  }
  const std::string key = searches.product(request);
  if (key.empty()) return true;
  core::SearchReturnValue() = key;
  try {
    fc::set_text_of(active, Marn_Generic::LookupValue("prod_bar__code", "product", "prod_pkey",
                                                      db::Value(vb::Trim(key)))
                                .text_or_empty());
  } catch (const std::exception&) {
    // The control keeps its text; the key is still in the search's result.
  }
  send_enter(form, kind);
  return true;
}

// Find on a family field: the code typed in three pieces, so that a masked field formats each
// level as it comes.
bool find_family(ui::Control& active) {
  const RecordSearches& searches = record_searches();
  if (!searches.family) return true;
  const std::string code = searches.family();
  if (code.empty()) return true;
  fc::set_text_of(active, {});
  for (int start = 1; start <= 5; start += 2) {
    fc::set_text_of(active, fc::text_of(active) + vb::Mid(code, start, 2));
    fc::do_events();
  }
  return true;
}

// Find on a customer or supplier field: the chosen record is loaded.
bool find_record(MasterForm& form, const std::function<std::string(const std::string&)>& search,
                 ui::Control& active) {
  if (!search) return true;
  const std::string key = vb::Trim(search(vb::Trim(fc::text_of(active))));
  if (key.empty()) return true;
  core::SearchReturnValue() = key;
  form.sCurrentKey = key;
  form.VoqLoad();
  return true;
}

bool command_find(MasterForm& form, ToolbarKind kind) {
  if (!form.bDefaultF3Search) {
    form.CustomSearch();
    return true;
  }
  ui::Control* active = form.ActiveControl();
  if (!active) return true;
  for (char letter : {'D', '[', 'B', 'Y', 'U'}) {
    if (!fc::tag_has(*active, letter)) continue;
    switch (letter) {
      case 'D':
        return find_record(form, record_searches().customer, *active);
      case '[':
        return find_record(form, record_searches().distributor, *active);
      case 'B':
        return find_product(form, kind, *active);
      case 'Y':
        return find_family(*active);
      default:
        return find_generic(form, kind, active);
    }
  }
  return true;
}

bool command_print(MasterForm& form) {
  ui::Form* report = form.ReportForm;
  if (!report) return true;
  try {
    if (auto* with_table = dynamic_cast<TableReportForm*>(report)) with_table->sTable = form.sTable;
    form.ReportSortFields();
  } catch (const std::exception&) {
    // The report form opens without the table name or the sort choices.
  }
  if (report->MDIChild()) {
    report->Show();
  } else {
    report->ShowModal();
  }
  return true;
}

// Runs the command of the upper-cased key; false on the paths that skip VoqAfterAction.
bool run(MasterForm& form, ToolbarKind kind, const std::string& key, const Rights& rights) {
  const bool classic = kind == ToolbarKind::Classic;
  auto allowed = [&](bool flag, char letter) { return flag || (classic && rights.has(letter)); };
  if (key == "BNEW") {
    if (!allowed(rights.insert, 'N')) return refuse(), true;
    return command_new(form, kind);
  }
  if (key == "BEDIT") {
    if (!allowed(rights.edit, 'T')) return refuse(), true;
    return command_edit(form, kind);
  }
  if (key == "BSAVE") return command_save(form, kind);
  if (key == "BEXCLUDE") {
    if (!allowed(rights.remove, 'X')) return refuse(), true;
    return command_delete(form);
  }
  if (key == "BUNDO") return command_undo(form, kind);
  if (key == "BFIND") return command_find(form, kind);
  if (key == "BPRINT") {
    if (!allowed(rights.print, 'P')) return refuse(), true;
    return command_print(form);
  }
  return true;
}

// A typed code may start a record with the insert right; on the classic toolbar also with the
// New letter of the detailed rights.
bool may_create_with_code(MasterForm& form, ToolbarKind kind) {
  const Rights rights = rights_of(form, kind);
  return rights.insert || (kind == ToolbarKind::Classic && rights.has('N'));
}

void create_with_typed_code(MasterForm& form, ToolbarKind kind) {
  const bool bar = kind == ToolbarKind::CommandBar;
  if (!may_create_with_code(form, kind)) {
    if (bar) {
      Voq_Proc::ShowTaskDialog(nullptr, "Acesso Negado!", kNoPrivileges, "", kTitle,
                               Voq_Proc::kTaskDialogFooter, ui::tdbOK, 1, 3);
    } else {
      refuse();
    }
    return;
  }
  const Answer answer =
      bar ? answer_of_flag(Voq_Proc::ShowTaskDialog(nullptr, "Código Personalizado", kAskCreate, "",
                                                    kTitle, Voq_Proc::kTaskDialogFooter,
                                                    ui::tdbYes + ui::tdbNo, 3, 3))
          : answer_of_box(ui::MsgBox(kAskCreate, ui::vbYesNo + ui::vbQuestion, kTitle));
  if (answer != Answer::Yes) {
    Voq_Proc::ClearFields(form);
    return;
  }
  ui::Control* active = form.ActiveControl();
  const std::string typed = active ? fc::text_of(*active) : std::string();
  if (vb::Trim(typed).empty()) {
    run_command(form, kind, "BNew");
  } else {
    form.sCurrentKey.clear();
    if (!set_edit_mode(form, kind, true, nullptr)) return;
    Voq_Proc::ClearFields(form);
  }
  if (active) fc::set_text_of(*active, typed);
  fc::do_events();
  if (active && !fc::tag_has(*active, 'B')) {
    Voq_Proc::FocusFirstControl(form, true);
  } else {
    form.focus_next();
  }
  form.VoqAfterAction("BNew");
}

// Enter in a look-up field (Tag "U").
void look_up(MasterForm& form, ToolbarKind kind, ui::Control& active) {
  const std::string text = vb::Trim(fc::text_of(active));
  const bool code_field = fc::tag_has(active, 'N');
  if (!code_field && text.empty()) return;
  if (text.empty()) {
    if (new_button_visible(form, kind)) run_command(form, kind, "BNew");
    return;
  }
  if (form.Search(text)) {
    if (code_field) {
      Voq_Proc::SafeSetFocus(&active);
    } else {
      fc::do_events();
      Marn_Generic::MoveFocus(form, &active, Marn_Generic::kFocusNext, false, -1, false);
      fc::do_events();
      Voq_Proc::SafeSetFocus(form.ActiveControl());
    }
  } else if (code_field) {
    create_with_typed_code(form, kind);
  } else if (fc::tag_has(active, 'B')) {
    form.focus_next();
  } else {
    Voq_Proc::SafeSetFocus(&active);
  }
}

void enter_key(MasterForm& form, ToolbarKind kind, int key_code) {
  ui::Control* active = form.ActiveControl();
  if (!active) return;
  if (key_code == ui::vbKeyDown && dynamic_cast<ui::ComboBox*>(active)) return;
  if (auto* box = dynamic_cast<ui::TextBox*>(active); box && box->MultiLine()) return;
  if (fc::tag_has(*active, '#')) {
    const std::string text = vb::Trim(fc::text_of(*active));
    if (!text.empty() && Voq_Proc::IsNumber(db::Value(text))) {
      fc::set_text_of(*active,
                      vb::CStr(vb::Variant(vb::Val(Marn_Generic::SqlNumber(db::Value(text), 2)))));
    }
  }
  if (fc::tag_has(*active, 'S')) {
    if (form.bIsEditing) {
      run_command(form, kind, "BSave");
      return;
    }
    form.focus_next();
    fc::do_events();
    Voq_Proc::SafeSetFocus(form.ActiveControl());
  } else if (fc::tag_has(*active, 'U')) {
    look_up(form, kind, *active);
  } else {
    Marn_Generic::MoveFocus(form, active, Marn_Generic::kFocusNext, true, -1, false);
  }
}

// F2 and F3: the dispatcher with the button of the key, whatever its enabled state.
void dispatch_button(MasterForm& form, ToolbarKind kind, std::string_view key) {
  if (kind == ToolbarKind::Classic) {
    if (ui::ToolbarButton* b = mod_Cadastro::GetToolbarButton(form, key)) {
      mod_Cadastro::ToolbarButtonClick(form, *b);
    }
  } else if (ui::CommandBarControl* c = mod_Cadastro_Codejock::GetToolbarButton(form, key)) {
    mod_Cadastro_Codejock::ToolbarButtonClick(form, *c);
  }
}

// The question the close box asks of a record being edited, on the toolbar's family.
Answer ask_to_save(ToolbarKind kind) {
  if (kind == ToolbarKind::CommandBar) {
    return answer_of_flag(Voq_Proc::ShowTaskDialog(
        nullptr, "Deseja Salvar?", kLeaveEditQuestion, kLeaveEditDetails, kTitle,
        Voq_Proc::kTaskDialogFooter, ui::tdbYes + ui::tdbNo + ui::tdbCancel, 1, 3));
  }
  return answer_of_box(
      ui::MsgBox(kLeaveEditClassicQuestion, ui::vbYesNoCancel + ui::vbQuestion, kTitle));
}

// Esc on a record being edited: nothing typed goes without a question. Yes saves, No undoes,
// Cancel goes on editing.
void escape_while_editing(MasterForm& form, ToolbarKind kind) {
  if (!form.values_at_edit_start.empty() && form.values_at_edit_start == field_values(form)) {
    run_command(form, kind, "BUndo");
    return;
  }
  switch (ask_to_save(kind)) {
    case Answer::Yes:
      run_command(form, kind, "BSave");
      break;
    case Answer::No:
      run_command(form, kind, "BUndo");
      break;
    case Answer::Cancel:
      break;
  }
}

void escape_key(MasterForm& form, ToolbarKind kind) {
  try {
    if (!form.bDefaultEscHandler) {
      form.HandleEsc();
    } else if (form.bIsEditing) {
      escape_while_editing(form, kind);
    } else {
      form.cmdClose_Click();
    }
  } catch (const std::exception&) {
    // Esc never reports an error of the form's own handling.
  }
}

}  // namespace

std::vector<std::string> field_values(ui::Form& form) {
  std::vector<std::string> values;
  for (ui::Control* c : form.Controls()) {
    if (auto* check = dynamic_cast<ui::CheckBox*>(c)) {
      values.push_back(std::to_string(check->Value()));
    } else if (auto* option = dynamic_cast<ui::OptionButton*>(c)) {
      values.push_back(option->Value() ? "1" : "0");
    } else if (auto* number = dynamic_cast<ui::NumericEdit*>(c)) {
      values.push_back(std::to_string(number->Value()));
    } else if (auto* date = dynamic_cast<ui::DatePicker*>(c)) {
      values.push_back(date->Value() ? std::to_string(date->Value()->micros()) : "");
    } else {
      values.push_back(fc::text_of(*c));
    }
  }
  return values;
}

bool any_button_visible(ui::Form& form, ToolbarKind kind) {
  if (kind == ToolbarKind::Classic) {
    auto* bar = dynamic_cast<ui::Toolbar*>(form.control("tlbToolBar"));
    if (!bar) return false;
    for (int i = 1; i <= bar->ButtonCount(); ++i) {
      if (bar->Button(i).Visible()) return true;
    }
    return false;
  }
  auto* bars = dynamic_cast<ui::CommandBars*>(form.control("cmbToolbar"));
  if (!bars || bars->Count() == 0) return false;
  ui::CommandBarControls& controls = bars->Item(1).Controls();
  for (int i = 1; i <= controls.Count(); ++i) {
    if (controls.Item(i).Visible()) return true;
  }
  return false;
}

bool new_button_visible(ui::Form& form, ToolbarKind kind) {
  if (kind == ToolbarKind::CommandBar) {
    ui::CommandBarControl* c = mod_Cadastro_Codejock::GetToolbarButton(form, "BNew");
    return c && c->Visible();
  }
  ui::ToolbarButton* b = mod_Cadastro::GetToolbarButton(form, "BNew");
  return b && b->Visible();
}

bool run_command(MasterForm& form, ToolbarKind kind, std::string_view key) {
  if (kind == ToolbarKind::Classic) {
    ui::ToolbarButton* b = mod_Cadastro::GetToolbarButton(form, key);
    if (!b) return false;
    form.tlbToolBar_ButtonClick(*b);
    return true;
  }
  ui::CommandBarControl* c = mod_Cadastro_Codejock::GetToolbarButton(form, key);
  if (!c) return false;
  form.cmbToolbar_Execute(*c);
  return true;
}

bool set_edit_mode(ui::Form* form, ToolbarKind kind, bool editing, ui::Control* code_field,
                   const std::function<void(bool editing)>& toolbar_state) {
  if (!form) return true;
  if (!code_field) code_field = Marn_Generic::FirstNewControl(*form);
  apply_mode(*form, editing, code_field, toolbar_state);
  core::MasterDataForm* contract = core::master_data_form(*form);
  if (!contract) return true;
  if (editing) {
    if (code_field && !vb::Trim(code_text(*code_field, kind)).empty()) {
      if (!Marn_Generic::ReserveCode(contract->sTable, contract->NewByCodeKey())) {
        ui::MsgBox("Este código já está reservado para outro usuário!", ui::vbCritical, kTitle);
        apply_mode(*form, false, code_field, toolbar_state);
        // The code shown is the other user's: only this holder's own reservations go.
        if (contract->bIsEditing) Marn_Generic::ReleaseCode(contract->sTable, "");
        contract->bIsEditing = false;
        Voq_Proc::FocusFirstControl(*form, false);
        return false;
      }
    } else if (code_field && new_button_visible(*form, kind)) {
      fc::set_text_of(*code_field, Voq_Proc::ProposedCode(*contract));
    }
    contract->VoqBeforeAction("BEdit");
  } else if (contract->bIsEditing) {
    Marn_Generic::ReleaseCode(contract->sTable, contract->NewByCodeKey());
  }
  contract->bIsEditing = editing;
  return true;
}

bool set_edit_mode(MasterForm& form, ToolbarKind kind, bool editing, ui::Control* code_field) {
  if (kind == ToolbarKind::CommandBar) {
    return mod_Cadastro_Codejock::SetEditMode(
        &form, editing, dynamic_cast<ui::CommandBars*>(form.control("cmbToolbar")), code_field);
  }
  return mod_Cadastro::SetEditMode(
      &form, editing, dynamic_cast<ui::Toolbar*>(form.control("tlbToolBar")), code_field);
}

void dispatch(MasterForm& form, ToolbarKind kind, const std::string& key) {
  if (!any_button_visible(form, kind)) return;
  const std::string upper = vb::UCase(key);
  if (!form.VoqBeforeAction(key)) {
    form.VoqAfterAction(key);
    return;
  }
  const Rights rights = rights_of(form, kind);
  if (upper != "BFIND" && !rights.enabled) {
    refuse();
    form.VoqAfterAction(key);
    return;
  }
  const bool was_editing = form.bIsEditing;
  if (run(form, kind, upper, rights)) form.VoqAfterAction(key);
  // What the record held as its edit began, for Esc to tell whether anything was changed.
  if (form.bIsEditing && !was_editing) form.values_at_edit_start = field_values(form);
  if (!form.bIsEditing) form.values_at_edit_start.clear();
}

void key_down(MasterForm& form, ToolbarKind kind, int key_code) {
  switch (key_code) {
    case ui::vbKeyReturn:
    case ui::vbKeyDown:
      enter_key(form, kind, key_code);
      break;
    case ui::vbKeyEscape:
      escape_key(form, kind);
      break;
    case ui::vbKeyF2: {
      // In a look-up field that takes input F2 is its search, not Edit.
      auto* lookup = dynamic_cast<ui::LookupField*>(form.ActiveControl());
      if (lookup == nullptr || lookup->Locked()) dispatch_button(form, kind, "BEdit");
      break;
    }
    case ui::vbKeyF3:
      dispatch_button(form, kind, "BFind");
      break;
    default:
      break;
  }
}

void close_prompt(MasterForm& form, ToolbarKind kind, int answer_flag, int& cancel) {
  switch (answer_of_flag(answer_flag)) {
    case Answer::Yes:
      run_command(form, kind, "BSave");
      // Still editing: the save was refused or failed, and closing would lose what was typed.
      if (form.bIsEditing) cancel = 1;
      break;
    case Answer::No:
      run_command(form, kind, "BUndo");
      form.bIsEditing = false;
      break;
    case Answer::Cancel:
      cancel = 1;
      break;
  }
}

}  // namespace forms::detail
