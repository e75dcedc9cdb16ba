// frmCadTechinical_Production, "Operadores": the register of shop-floor operators and service
// technicians on the classic toolbar. An operator is made from an existing employee and shares
// the employee's key: typing the employee's code and Enter shows the operator, or the employee
// alone when the employee is not an operator yet; Edit and Save then store the operator with
// the equipment it may run and the activities it may perform, in one transaction.
#pragma once

#include <string>
#include <vector>

#include "forms/screens/masterdata/master_form.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/frame.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"

class frmCadTechinical_Production : public forms::MasterForm {
 public:
  frmCadTechinical_Production();

  ui::Toolbar tlbToolBar{this, "tlbToolBar"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::Panel panDesc{this, "panDesc"};
  ui::TextBox txtAlia{this, "txtAlia"};
  ui::TextBox txtChave{this, "txtChave"};
  ui::CheckBox chkOS_Apontamento{
      this, "chkOS_Apontamento",
      "Operador habilitado para Apontamentos de Trabalho na Ordem de Serviço"};
  ui::CheckBox chkOS_Apontamento_Conferencia{
      this, "chkOS_Apontamento_Conferencia",
      "Operador habilitado para Apontamentos de Conferência na Ordem de Serviço"};
  ui::ComboBox cboOS_Status{this, "cboOS_Status"};
  ui::CodeDescription perFornecedor{this, "perFornecedor"};
  ui::Frame fraEquipamentos{this, "fraEquipamentos", "Equipamentos que Operador pode Operar"};
  ui::ComboBox cboEquipamentos{this, "cboEquipamentos"};
  ui::ComboBox cboDefault{this, "cboDefault"};
  ui::CommandButton cmdAdd{this, "cmdAdd", "&Adicionar"};
  ui::CommandButton cmdRemove{this, "cmdRemove", "&Remover"};
  ui::ListView lvwEquipamentos{this, "lvwEquipamentos"};
  ui::Frame fraAtividades{this, "fraAtividades", "Atividades que Operador pode Realizar"};
  ui::Panel panOperacao{this, "panOperacao"};
  ui::CommandButton cmdBrowse{this, "cmdBrowse", "..."};
  ui::CommandButton cmdAdd_Ativ{this, "cmdAdd_Ativ", "&Adicionar"};
  ui::CommandButton cmdRemove_Ativ{this, "cmdRemove_Ativ", "&Remover"};
  ui::ListView lvwAtividades{this, "lvwAtividades"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  bool VoqLoad() override;
  bool VoqLoadField() override;
  bool VoqSave() override;
  bool VoqDelete() override;
  bool VoqBeforeAction(const std::string& sAction) override;
  void VoqAfterAction(const std::string& sAction) override;
  std::string ValuesValidation() override;
  std::string FindTableName(ui::Control* active) override;
  std::string FindFieldName(ui::Control* active) override;
  std::string FindReturnFieldName(ui::Control* active) override;
  std::string FindWhereClause(ui::Control* active) override;
  std::string NewByCodeKey() override;
  bool Search(const std::string& sCode) override;
  void ReportSortFields() override;
  void cmdClose_Click() override;

  void cmdAdd_Click();
  void cmdRemove_Click();
  void cmdBrowse_Click();
  void cmdAdd_Ativ_Click();
  void cmdRemove_Ativ_Click();
  void txtCode_Change();
  void perFornecedor_Search(std::string& key, bool& found, int mode);

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  void LoadLinks(const std::string& key);
  void ClearLinks();
  void show_record_buttons(bool edit_visible);

  bool links_loaded_ = false;
  std::vector<std::string> equipment_keys_;  // cboEquipamentos entry -> equipment key
  std::vector<std::string> status_keys_;     // cboOS_Status entry -> status key ("" first)
};
