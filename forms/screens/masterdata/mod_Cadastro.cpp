/*
 * Fits the shared record-form engine to a classic toolbar. Clicks and keys are narrowed to a
 * MasterForm and passed on with the Classic kind, and the engine calls back into SetToolbarState
 * when the edit mode changes. Buttons are matched by Tag for their enabled state and for lookup,
 * but by position for visibility, so the order in which they are created matters.
 */
#include "forms/screens/masterdata/mod_Cadastro.h"

#include <string>

#include "core/session/session_context.h"
#include "forms/screens/masterdata/master_engine.h"
#include "forms/screens/masterdata/master_form.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form.h"
#include "platform/ui/toolbar.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace mod_Cadastro {

namespace {

// The enabled state of a standard key by the mode; false for other keys.
bool state_of(const std::string& key, bool editing, bool& enabled) {
  // The comparison is exact, so callers upper-case the key first. With editing true, BSAVE gives
  // true and BNEW gives false; on an unknown key `enabled` is left as it was.
  if (key == "BSAVE" || key == "BUNDO") {
    enabled = editing;
  } else if (key == "BNEW" || key == "BEDIT" || key == "BEXCLUDE" || key == "BPRINT") {
    enabled = !editing;
  } else if (key == "BFIND") {
    enabled = true;
  } else {
    return false;
  }
  return true;
}

}  // namespace

void ToolbarButtonClick(ui::Form& form, ui::ToolbarButton& Button) {
  if (forms::MasterForm* f = forms::master_form(form)) {
    forms::detail::dispatch(*f, forms::ToolbarKind::Classic, Button.Tag());
  }
}

bool CheckFormAccess(ui::Form& form, int action) {
  // Rights are read anew on each call and looked up by the form's name, so renaming a form changes
  // which rights apply to it.
  const security::FormRights r = Cls_Security().rights_on_form(form.Name(), Session().UserKey);
  // Action 1 without Edicao is denied; action 2 matches none of the three tests and passes
  // whatever the rights are.
  const bool denied =
      (action == 0 && !r.Inclusao) || (action == 1 && !r.Edicao) || (action == 3 && !r.Exclusao);
  if (!denied) return true;
  ui::MsgBox(
      "Acesso Negado.\r\nVocê não tem Privilégios para Executar esta Operação!\r\n\r\n"
      "Solicite ao administrador do sistema a liberação necessária para essa função.",
      ui::vbExclamation, "Acesso Negado!");
  return false;
}

bool SetEditMode(ui::Form* form, bool editing, ui::Toolbar* toolbar, ui::Control* code_field) {
  // The lambda keeps only the toolbar pointer; a null one is harmless because SetToolbarState
  // returns at once.
  return forms::detail::set_edit_mode(form, forms::ToolbarKind::Classic, editing, code_field,
                                      [toolbar](bool mode) { SetToolbarState(mode, toolbar); });
}

void SetToolbarState(bool editing, ui::Toolbar* toolbar) {
  if (!toolbar) return;
  for (int i = 1; i <= toolbar->ButtonCount(); ++i) {
    ui::ToolbarButton& b = toolbar->Button(i);
    bool enabled = false;
    if (state_of(vb::UCase(b.Tag()), editing, enabled)) b.SetEnabled(enabled);
  }
}

void SetButtonsVisible(ui::Toolbar* toolbar, const forms::StandardButtons& shown) {
  if (!toolbar) return;
  // The order must match the buttons' positions, as Tags are not checked here: position 3 takes
  // flags[2], the Save flag. On a toolbar of five buttons the Find and Print flags go unused.
  const bool flags[] = {shown.New,  shown.Edit, shown.Save, shown.Delete,
                        shown.Undo, shown.Find, shown.Print};
  for (int i = 1; i <= 7 && i <= toolbar->ButtonCount(); ++i) {
    toolbar->Button(i).SetVisible(flags[i - 1]);
  }
}

void ShowToolbarButtons(bool visible, ui::Toolbar* toolbar) {
  if (!toolbar) return;
  for (int i = 1; i <= 7 && i <= toolbar->ButtonCount(); ++i)
    toolbar->Button(i).SetVisible(visible);
}

ui::ToolbarButton* GetToolbarButton(ui::Form& form, std::string_view key) {
  auto* bar = dynamic_cast<ui::Toolbar*>(form.control("tlbToolBar"));
  if (!bar) return nullptr;
  const std::string wanted = vb::UCase(key);
  for (int i = 1; i <= bar->ButtonCount(); ++i) {
    // The first match wins when two buttons share a Tag. The pointer refers to the toolbar's own
    // button, so the caller must not delete it.
    if (vb::UCase(bar->Button(i).Tag()) == wanted) return &bar->Button(i);
  }
  return nullptr;
}

void MasterFormKeyDown(ui::Form& form, int KeyCode, int Shift) {
  (void)Shift;
  if (forms::MasterForm* f = forms::master_form(form)) {
    forms::detail::key_down(*f, forms::ToolbarKind::Classic, KeyCode);
  }
}

void CreateToolbarButtons(ui::Toolbar& toolbar) {
  // Buttons are appended after those already there, so positions 1 to 7 are the standard ones only
  // if the toolbar was empty before. A second call would add seven more.
  for (const forms::StandardCommand& c : forms::kStandardCommands) {
    ui::ToolbarButton& b = toolbar.AddButton();
    b.SetImage(c.key);
    b.SetToolTipText(c.caption);
    b.SetTag(c.key);
  }
}

}  // namespace mod_Cadastro
