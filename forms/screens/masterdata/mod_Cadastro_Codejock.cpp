/*
 * Fits the shared record-form engine to a command bar, working on the controls of the first bar
 * only. Clicks and keys are narrowed to a MasterForm and passed on with the CommandBar kind, and
 * the engine calls back into SetToolbarState when the edit mode changes. The key in each control's
 * Parameter ties these steps together: creation writes it, and dispatch, state, visibility and
 * lookup read it. Closing has its own prompt here, whose answer the engine carries out.
 */
#include "forms/screens/masterdata/mod_Cadastro_Codejock.h"

#include <string>

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "forms/screens/masterdata/master_engine.h"
#include "forms/screens/masterdata/master_form.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/form.h"
#include "platform/ui/image_list.h"
#include "platform/vb/strings.h"

namespace mod_Cadastro_Codejock {

namespace {

// The controls of the first bar; null when the command bars hold no bar.
ui::CommandBarControls* first_bar(ui::CommandBars* bars) {
  // Bars count from 1, so the empty case must be ruled out before Item(1) is asked for.
  if (!bars || bars->Count() == 0) return nullptr;
  return &bars->Item(1).Controls();
}

// Calls fn on each control of the first bar by reference. Without a bar fn is never called, which
// is why the callers below make no null check.
template <class Fn>
void each_control(ui::CommandBars* bars, Fn fn) {
  ui::CommandBarControls* controls = first_bar(bars);
  if (!controls) return;
  for (int i = 1; i <= controls->Count(); ++i) fn(controls->Item(i));
}

}  // namespace

void ToolbarButtonClick(ui::Form& form, ui::CommandBarControl& Control) {
  if (forms::MasterForm* f = forms::master_form(form)) {
    forms::detail::dispatch(*f, forms::ToolbarKind::CommandBar, Control.Parameter());
  }
}

bool SetEditMode(ui::Form* form, bool editing, ui::CommandBars* toolbar, ui::Control* code_field) {
  return forms::detail::set_edit_mode(form, forms::ToolbarKind::CommandBar, editing, code_field,
                                      [toolbar](bool mode) { SetToolbarState(mode, toolbar); });
}

void SetToolbarState(bool editing, ui::CommandBars* toolbar) {
  each_control(toolbar, [editing](ui::CommandBarControl& c) {
    const std::string key = vb::UCase(c.Parameter());
    if (key == "BSAVE" || key == "BUNDO") {
      c.SetEnabled(editing);
    } else if (key == "BNEW" || key == "BEDIT" || key == "BEXCLUDE" || key == "BPRINT") {
      c.SetEnabled(!editing);
    } else if (key == "BFIND") {
      c.SetEnabled(true);
    }
  });
}

void SetButtonsVisible(ui::CommandBars* toolbar, const forms::StandardButtons& shown) {
  each_control(toolbar, [&shown](ui::CommandBarControl& c) {
    // Matching by key rather than position lets the controls stand in any order on the bar.
    const std::string key = vb::UCase(c.Parameter());
    if (key == "BNEW") c.SetVisible(shown.New);
    if (key == "BEDIT") c.SetVisible(shown.Edit);
    if (key == "BSAVE") c.SetVisible(shown.Save);
    if (key == "BEXCLUDE") c.SetVisible(shown.Delete);
    if (key == "BUNDO") c.SetVisible(shown.Undo);
    if (key == "BFIND") c.SetVisible(shown.Find);
    if (key == "BPRINT") c.SetVisible(shown.Print);
  });
}

void ShowToolbarButtons(bool visible, ui::CommandBars* toolbar) {
  // Reaches controls beyond the standard seven as well, and showing all of them undoes an earlier
  // choice made with SetButtonsVisible.
  each_control(toolbar, [visible](ui::CommandBarControl& c) { c.SetVisible(visible); });
}

ui::CommandBarControl* GetToolbarButton(ui::Form& form, std::string_view key) {
  // A missing or differently typed control casts to null, which first_bar turns into a null
  // result.
  ui::CommandBarControls* controls =
      first_bar(dynamic_cast<ui::CommandBars*>(form.control("cmbToolbar")));
  if (!controls) return nullptr;
  const std::string wanted = vb::UCase(key);
  for (int i = 1; i <= controls->Count(); ++i) {
    if (vb::UCase(controls->Item(i).Parameter()) == wanted) return &controls->Item(i);
  }
  return nullptr;
}

void MasterFormKeyDown(ui::Form& form, int KeyCode, int Shift) {
  (void)Shift;
  if (forms::MasterForm* f = forms::master_form(form)) {
    forms::detail::key_down(*f, forms::ToolbarKind::CommandBar, KeyCode);
  }
}

void CreateToolbarButtons(ui::CommandBars& bars, ui::ImageList* images) {
  // Clearing first keeps a repeated call from doubling the buttons and makes \"Cadastro\" the
  // first bar, the one first_bar looks at. Bars that were there before are lost.
  bars.DeleteAll();
  bars.SetIcons(images);
  bars.SetVisualTheme(5);
  ui::CommandBar& bar = bars.Add("Cadastro", ui::xtpBarTop);
  bar.SetIconSize(16, 16);
  for (const forms::StandardCommand& c : forms::kStandardCommands) {
    ui::CommandBarControl& control = bar.Controls().Add(ui::xtpControlButton, c.id, c.caption);
    // The icon is the position of the image-list entry of the command's image key.
    if (images) control.SetIconId(images->IndexOf(c.key));
    // Without this key the control could not be found, enabled by mode or dispatched.
    control.SetParameter(c.key);
    control.SetStyle(ui::xtpButtonIconAndCaption);
  }
}

void CloseMasterForm(ui::Form& form, int& cancel) {
  forms::MasterForm* f = forms::master_form(form);
  // A form that is not a MasterForm, or is only browsing, skips the question.
  if (f && f->bIsEditing) {
    const int answer = Voq_Proc::ShowTaskDialog(
        nullptr, "Deseja Salvar?", forms::detail::kLeaveEditQuestion,
        forms::detail::kLeaveEditDetails, core::kAppTitle, Voq_Proc::kTaskDialogFooter,
        ui::tdbYes + ui::tdbNo + ui::tdbCancel, 1, 3);
    forms::detail::close_prompt(*f, forms::ToolbarKind::CommandBar, answer, cancel);
  }
  // Tested after the prompt has acted: answering Cancel leaves cancel at 1 and the form stays
  // loaded. When no question was asked, the value passed in decides.
  if (cancel != 1) form.Unload();
}

}  // namespace mod_Cadastro_Codejock
