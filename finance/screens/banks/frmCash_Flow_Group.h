// frmCash_Flow_Group: the register of cash-flow groups ("Grupos de Fluxo de Caixa"), a code and
// a name per company and site on the record-form machinery. Its SQL is CashFlowStore's.
#pragma once

#include <string>

#include "finance/banks/cash_flow_store.h"
#include "forms/screens/masterdata/master_form.h"
#include "platform/ui/command_button.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"

namespace finance::banks {

class frmCash_Flow_Group : public forms::MasterForm {
 public:
  frmCash_Flow_Group();

  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  bool VoqLoad() override;
  bool VoqSave() override;
  bool VoqDelete() override;
  bool VoqBeforeAction(const std::string&) override { return true; }
  void VoqAfterAction(const std::string&) override {}
  std::string ValuesValidation() override;
  std::string FindTableName(ui::Control* active) override;
  std::string FindFieldName(ui::Control* active) override;
  std::string FindReturnFieldName(ui::Control* active) override;
  std::string FindWhereClause(ui::Control* active) override;
  std::string NewByCodeKey() override;
  bool Search(const std::string& sCode) override;
  void ReportSortFields() override;
  void cmdClose_Click() override { Unload(); }

 protected:
  void Form_Load() override;

 private:
  CashFlowStore store_;
};

}  // namespace finance::banks
