// frmCritical_Process_Flow_Add_Custom, "Rota Personalizada": one activity typed in by the
// planner (its number, operation, equipment and standard time) is added to a routing sheet,
// outside the critical routes; the caller reads Sucess.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"

namespace production {

class frmCritical_Process_Flow_Add_Custom : public ui::Form {
 public:
  frmCritical_Process_Flow_Add_Custom();

  void Prod_Pkey(std::string v) { prod_pkey_ = std::move(v); }
  void Pror_Pkey(std::string v) { pror_pkey_ = std::move(v); }
  void Prom_Pkey(std::string v) { prom_pkey_ = std::move(v); }
  void Sequencia(std::string v) { sequencia_ = std::move(v); }
  void Flcr_Fkey_Operacao_Divergente(std::string v) { divergente_ = std::move(v); }
  void Flcr_Fkey_Operacao_Convergente(std::string v) { convergente_ = std::move(v); }
  bool Sucess() const { return sucess_; }
  // The activity chosen in the operations tree (as the picker gives it back).
  void set_operation(const std::string& text, const std::string& key);

  void cmdBrowse_Click();
  void cmdSalvar_Click();
  void cmdFechar_Click();

  ui::NumericEdit txtOperacao{this, "txtOperacao", 0};
  ui::Panel panOperacao{this, "panOperacao"};
  ui::CommandButton cmdBrowse{this, "cmdBrowse", "..."};
  ui::ComboBox cboEquipments{this, "cboEquipments"};
  ui::NumericEdit txtTempo_Padrao{this, "txtTempo_Padrao"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Adicionar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "Fechar"};

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  std::string prod_pkey_, pror_pkey_, prom_pkey_, sequencia_, divergente_, convergente_;
  std::vector<std::string> equipment_keys_;
  bool sucess_ = false;
};

}  // namespace production
