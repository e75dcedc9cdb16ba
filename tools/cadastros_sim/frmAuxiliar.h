// frmAuxiliar: the record form of one reference register (reference_tables.h), on the shared
// record machinery: the toolbar's commands with the user's rights on the form, the code field
// with its search, the description and, for the lower family levels, the code of the level
// above, which must exist.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "registers/screens/simple/simple_register_form.h"
#include "tools/cadastros_sim/reference_tables.h"

namespace cadastros_sim {

class frmAuxiliar : public registers::SimpleRegisterForm {
 public:
  explicit frmAuxiliar(const ReferenceTable& table);

  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::TextBox txtParent{this, "txtParent"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  std::string FindWhereClause(ui::Control* active) override;

 protected:
  ui::TextBox& code_box() override { return txtCode; }
  void show(const db::Recordset& row) override;
  registers::ColumnValues values(bool inserting) override;
  std::vector<std::string> invalid_fields() override;

 private:
  const ReferenceTable& table_;
};

}  // namespace cadastros_sim
