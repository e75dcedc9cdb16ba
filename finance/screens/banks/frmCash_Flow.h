// frmCash_Flow: the register of cash-flow accounts ("Conta Fluxo de Caixa"): code and name,
// nature (money in or out), group, accounting account, classification and the inactive and
// ignore flags, on the record-form machinery. Its SQL is CashFlowStore's.
#pragma once

#include <string>

#include "finance/banks/cash_flow_store.h"
#include "forms/screens/masterdata/master_form.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"

namespace finance::banks {

class frmCash_Flow : public forms::MasterForm {
 public:
  frmCash_Flow();

  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtDesc{this, "txtDesc"};
  ui::CheckBox chkInativo{this, "chkInativo", "Conta Inativa"};
  ui::Frame fraNatureza{this, "fraNatureza", "Natureza"};
  ui::OptionButton optDesembolso{this, "optDesembolso", "Desembolso"};
  ui::OptionButton optIngresso{this, "optIngresso", "Ingresso"};
  ui::CodeDescription perGrupoFluxoCaixa{this, "perGrupoFluxoCaixa"};
  ui::ComboBox cboRecorrencia{this, "cboRecorrencia"};
  ui::ComboBox cboVariacao{this, "cboVariacao"};
  ui::TextBox txtContaContabil{this, "txtContaContabil"};
  ui::CheckBox chkIgnorar_Conta{
      this, "chkIgnorar_Conta",
      "Essa conta deve ser ignorada nas Consultas de Fluxo de Caixa (não será apurada)"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  bool VoqLoad() override;
  bool VoqSave() override;
  bool VoqDelete() override;
  bool VoqBeforeAction(const std::string& sAction) override;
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

  void perGrupoFluxoCaixa_Lookup(std::string& key, bool& found, int mode);

 protected:
  void Form_Load() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void show_group(const std::string& key);

  CashFlowStore store_;
};

}  // namespace finance::banks
