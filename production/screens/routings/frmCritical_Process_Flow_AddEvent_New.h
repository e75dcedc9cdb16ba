// frmCritical_Process_Flow_AddEvent_New, "Adicionar/Alterar Rota": adds one step to a critical
// route or changes one: sequence, activity, main equipment with up to five alternates and a
// standard time for each, set-up and idle times, group, manufacturing guidance and the flag that
// forces the equipment for the planning integration. A changed standard time can be pushed into
// the appointments of the product at that activity, in the same transaction as the step.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "production/routings/critical_route_store.h"

class frmCritical_Process_Flow_AddEvent_New : public ui::Form {
 public:
  frmCritical_Process_Flow_AddEvent_New();

  ui::ComboBox cboGrupo{this, "cboGrupo", ui::vbComboDropdown};
  ui::Panel panOperacao{this, "panOperacao"};
  ui::CommandButton cmdBrowse{this, "cmdBrowse", "..."};
  ui::TextBox txtOperacao{this, "txtOperacao"};
  ui::TextBox txtTempo_Padrao_Setup{this, "txtTempo_Padrao_Setup"};
  ui::TextBox txtTempo_Ociosidade{this, "txtTempo_Ociosidade"};
  ui::CheckBox chkEquipamento_Centro_Trabalho{
      this, "chkEquipamento_Centro_Trabalho",
      "Ignorar Centro de Trabalho e forçar Equipamento nesta operação (Integração Drummer APS)"};
  ui::Frame fraEquipamentos{this, "fraEquipamentos", "Equipamento da Rota"};
  ui::ComboBox cboEquipments0{this, "cboEquipments0"};
  ui::ComboBox cboEquipments1{this, "cboEquipments1"};
  ui::ComboBox cboEquipments2{this, "cboEquipments2"};
  ui::ComboBox cboEquipments3{this, "cboEquipments3"};
  ui::ComboBox cboEquipments4{this, "cboEquipments4"};
  ui::ComboBox cboEquipments5{this, "cboEquipments5"};
  ui::CommandButton cmdLimpar1{this, "cmdLimpar1", "Limpar"};
  ui::CommandButton cmdLimpar2{this, "cmdLimpar2", "Limpar"};
  ui::CommandButton cmdLimpar3{this, "cmdLimpar3", "Limpar"};
  ui::CommandButton cmdLimpar4{this, "cmdLimpar4", "Limpar"};
  ui::CommandButton cmdLimpar5{this, "cmdLimpar5", "Limpar"};
  ui::TextBox txtTempo_Padrao{this, "txtTempo_Padrao"};
  ui::TextBox txtTempo_Padrao_1{this, "txtTempo_Padrao_1"};
  ui::TextBox txtTempo_Padrao_2{this, "txtTempo_Padrao_2"};
  ui::TextBox txtTempo_Padrao_3{this, "txtTempo_Padrao_3"};
  ui::TextBox txtTempo_Padrao_4{this, "txtTempo_Padrao_4"};
  ui::TextBox txtTempo_Padrao_5{this, "txtTempo_Padrao_5"};
  ui::Frame fraOrientacoes{this, "fraOrientacoes",
                           "Orientações de Fabricação (podem ser impressas na Ficha Circulante)"};
  ui::TextBox txtOrientacoes{this, "txtOrientacoes"};
  ui::Panel panUpda_Usuario{this, "panUpda_Usuario"};
  ui::Panel panUpda_Date{this, "panUpda_Date"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "Fechar"};

  void SetMaster_Prod_Fkey(const std::string& key) { place_.route.master = key; }
  void SetChild_Prod_Fkey(const std::string& key) { place_.route.child = key; }
  void SetPrit_Fkey(const std::string& key) { place_.composition_item = key; }
  void SetPrmi_Fkey(const std::string& key) { place_.sheet_item = key; }
  // Loads the step for change; a key that finds no step leaves the dialog as for a new one.
  void VoqLoad(const std::string& key);
  bool Sucess() const { return sucess_; }
  const std::string& StepKey() const { return key_; }

  ui::ComboBox& equipment_box(int n);
  ui::TextBox& time_box(int n);
  // Picks the equipment of the key in box n, as a user choosing it (the next box opens).
  void choose_equipment(int n, const std::string& key);
  void set_operation(const std::string& text, const std::string& key);

  void cmdBrowse_Click();
  void cmdSalvar_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  std::string equipment_key(int n);
  // The first check the step fails, in the order the user is told; "" when it may be saved.
  std::string refusal();

  std::string key_;
  std::string operation_key_;
  production::routings::NewStepPlace place_;
  std::vector<std::string> equipment_keys_;  // entry index -> equipment key, every box
  bool sucess_ = false;
};
