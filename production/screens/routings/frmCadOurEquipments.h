// frmCadOurEquipments, "Nossos Equipamentos e Recursos": the equipment register on the
// command-bar toolbar. An equipment is a four-character code, a name, a complement, an hour
// cost, a maximum crew and an inactive flag, with the operators allowed to work it, the
// activities it performs and the shifts in which it operates. The lists change on the form at
// any time and reach the database with the record's save, in the same transaction.
#pragma once

#include <string>
#include <vector>

#include "forms/screens/masterdata/master_form.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/frame.h"
#include "platform/ui/list_view.h"
#include "platform/ui/panel.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "production/routings/equipment_store.h"

class frmCadOurEquipments : public forms::MasterForm {
 public:
  frmCadOurEquipments();

  ui::CommandBars cmbToolbar{this, "cmbToolbar"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::TextBox txtName{this, "txtName"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::TextBox txtCusto_Hora{this, "txtCusto_Hora"};
  ui::TextBox txtTripulacao{this, "txtTripulacao"};
  ui::CheckBox chkInativo{this, "chkInativo", "Equipamento Inativo"};
  ui::TabControl TabControl1{this, "TabControl1", 3};
  ui::Frame fraOperadores{this, "fraOperadores", "Operadores Habilitados a Operar Equipamento"};
  ui::ComboBox cboOperadores{this, "cboOperadores"};
  ui::ComboBox cboDefault{this, "cboDefault"};
  ui::CommandButton cmdAdd{this, "cmdAdd", "&Adicionar"};
  ui::CommandButton cmdRemove{this, "cmdRemove", "&Remover"};
  ui::ListView lvwOperadores{this, "lvwOperadores"};
  ui::Frame fraAtividades{this, "fraAtividades", "Atividades que Operador pode Realizar"};
  ui::Panel panOperacao{this, "panOperacao"};
  ui::CommandButton cmdBrowse{this, "cmdBrowse", "..."};
  ui::CommandButton cmdAdd_Ativ{this, "cmdAdd_Ativ", "&Adicionar"};
  ui::CommandButton cmdRemove_Ativ{this, "cmdRemove_Ativ", "&Remover"};
  ui::ListView lvwAtividades{this, "lvwAtividades"};
  ui::Frame fraTurnos{this, "fraTurnos", "Turnos em que opera esse equipamento"};
  ui::ComboBox cboTurnos{this, "cboTurnos"};
  ui::CommandButton cmdTurno_Add{this, "cmdTurno_Add", "&Adicionar"};
  ui::CommandButton cmdTurno_Remove{this, "cmdTurno_Remove", "&Remover"};
  ui::ListView lvwTurnos{this, "lvwTurnos"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  bool Exist();
  bool VoqLoad() override;
  bool VoqSave() override;
  bool VoqDelete() override;
  bool VoqBeforeAction(const std::string& sAction) override;
  void VoqAfterAction(const std::string& sAction) override;
  bool VoqLoadField() override { return true; }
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
  void cmdTurno_Add_Click();
  void cmdTurno_Remove_Click();
  void txtMemo_LostFocus();

 protected:
  void Form_Load() override;

 private:
  void LoadLinks(const std::string& key);
  void ClearLinks();
  void add_shift_line(const production::routings::Shift& shift);

  std::vector<std::string> operator_keys_;  // cboOperadores entry -> operator key
  std::vector<std::string> shift_keys_;     // cboTurnos entry -> shift key
};
