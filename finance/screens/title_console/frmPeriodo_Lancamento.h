// frmPeriodo_Lancamento: "Período Permitido de Lançamento", the permitted posting period of a
// module: its first and last day, which only a user holding the directive
// "ALTERAR PERÍODO PERMITIDO" may change. Registered with the session as its posting-period
// dialog, so the screens that show the period open it.
#pragma once

#include <string_view>
#include <vector>

#include "finance/title_console/posting_period_store.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"

namespace finance::title_console {

class frmPeriodo_Lancamento : public ui::Form {
 public:
  frmPeriodo_Lancamento();

  ui::ComboBox cboModulo{this, "cboModulo"};
  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::DatePicker dtpFim{this, "dtpFim"};
  ui::Panel panAviso{this, "panAviso"};
  ui::CommandButton cmdGravar{this, "cmdGravar", "&Gravar"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Sair"};

  // Chooses the module by its caption ("Financeiro"), whatever its letter case.
  void select_module(std::string_view caption);
  void cmdGravar_Click();

 protected:
  void Form_Load() override;

 private:
  void show_period();

  std::vector<PostingPeriod> periods_;
  bool may_change_ = false;
};

// Installs the dialog as the session's posting-period dialog.
void install_posting_period_dialog();

}  // namespace finance::title_console
