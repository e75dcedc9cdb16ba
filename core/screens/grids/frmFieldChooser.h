// frmFieldChooser: the tool window " Campos Disponíveis" that lets the user choose the columns
// of one report grid: its field chooser lists the grid's hidden columns (moving columns in and
// out is the chooser's work), and two commands save the grid's current layout as the user's
// default for that grid or restore the standard layout by deleting the saved one. Openers use
// the session's shared instance, fresh for every grid (ShowFor).
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/field_chooser.h"
#include "platform/ui/form.h"
#include "platform/ui/task_dialog.h"

namespace ui {
class ReportControl;
}  // namespace ui

class frmFieldChooser : public ui::Form {
 public:
  frmFieldChooser();

  // The form holding the grid: the layouts are filed under its name.
  void FormParent(ui::Form* form) { FormParent_ = form; }
  // Binds the chooser to the grid and resets the suffix, so a suffix is set after it.
  void ReportControl(ui::ReportControl* report);
  // Tells apart several saved layouts of one grid.
  void Diferenciador(std::string suffix) { Diferenciador_ = std::move(suffix); }

  // What every opener does: the shared instance is unloaded and made anew, bound to the grid
  // of `parent` (with the suffix, when one is given) and shown, modeless unless asked.
  static frmFieldChooser& ShowFor(ui::Form& parent, ui::ReportControl& report,
                                  std::string suffix = {}, bool modal = false);
  // What a grid's window does when it loses the focus: the open chooser is unloaded, unless
  // the chooser itself took the focus (as it does when it opens).
  static void CloseUnlessActive();

  ui::FieldChooser fdcCampos{this, "fdcCampos"};
  ui::CommandButton cmdPadrao{this, "cmdPadrao", "Salvar como &Padrão"};
  ui::CommandButton cmdRestaurar{this, "cmdRestaurar", "&Restaurar Padrão"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void cmdPadrao_Click();
  void cmdRestaurar_Click();
  void cmdSair_Click();

 protected:
  void Form_Activate() override;
  void Form_Unload(int& Cancel) override;

 private:
  ui::Form* FormParent_ = nullptr;
  ui::ReportControl* ReportControl_ = nullptr;
  std::string Diferenciador_;
};
