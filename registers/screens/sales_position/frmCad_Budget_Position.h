// frmCad_Budget_Position: the register of budget positions, the stages a sales budget passes
// through: a three-digit code per company, a name, the colour the sales funnel paints budgets
// in, the three flags that say which position a budget takes by itself when it is created,
// partly or totally converted into an order, and the user group that alone may choose it.
#pragma once

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "registers/sales_position/budget_position_store.h"
#include "registers/screens/simple/simple_register_form.h"

namespace registers {

class frmCad_Budget_Position : public SimpleRegisterForm {
 public:
  frmCad_Budget_Position();

  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::Panel panColor{this, "panColor"};
  ui::CommandButton cmdBrowse{this, "cmdBrowse", "..."};
  ui::CommonDialog Cm{this, "Cm"};
  ui::CheckBox chkAberto{this, "chkAberto", "Posição para Orçamentos recém gerados (Abertos)"};
  ui::CheckBox chkParcialFechado{this, "chkParcialFechado",
                                 "Posição para Orçamentos Parcialmente Fechados"};
  ui::CheckBox chkTotalFechado{this, "chkTotalFechado",
                               "Posição para Orçamentos Totalmente Fechados"};
  ui::ComboBox cboGrupo{this, "cboGrupo"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  void chkParcialFechado_Click();
  void chkTotalFechado_Click();

 protected:
  void Form_Load() override;
  ui::TextBox& code_box() override { return txtCode; }
  void show(const db::Recordset& row) override;
  ColumnValues values(bool inserting) override;
  std::vector<std::string> invalid_fields() override;
  void reset_untagged() override;

 private:
  BudgetPositionStore lists_;
};

}  // namespace registers
