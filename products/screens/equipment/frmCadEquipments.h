// frmCadEquipments, "Equipamentos": the register of the equipment customers own and products
// are used with, on the record toolbar: a four-digit code, a description and notes.
#pragma once

#include <string>

#include "forms/screens/masterdata/master_form.h"
#include "platform/ui/command_button.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "registers/screens/common/party_list_report.h"

namespace products::equipment {

class frmCadEquipments_Report : public registers::PartyListReportForm {
 public:
  frmCadEquipments_Report();
};

class frmCadEquipments : public forms::MasterForm {
 public:
  frmCadEquipments();

  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtName{this, "txtName"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  bool VoqLoad() override;
  bool VoqSave() override;
  bool VoqDelete() override;
  bool VoqBeforeAction(const std::string&) override { return true; }
  void VoqAfterAction(const std::string&) override {}
  bool VoqLoadField() override { return true; }
  std::string ValuesValidation() override;
  std::string FindTableName(ui::Control* active) override;
  std::string FindFieldName(ui::Control* active) override;
  std::string FindReturnFieldName(ui::Control* active) override;
  std::string FindWhereClause(ui::Control*) override { return {}; }
  std::string NewByCodeKey() override;
  bool Search(const std::string& sCode) override;
  void ReportSortFields() override;
  void cmdClose_Click() override { Unload(); }
  void txtMemo_LostFocus();

 protected:
  void Form_Load() override;
};

// The register on one equipment, as the sales information centre opens it.
void show_equipment(const std::string& key);

}  // namespace products::equipment
