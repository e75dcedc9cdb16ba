// frmOS_Report_Filter, "Filtros": the activities, extinguishing agents and departments that
// narrow a service-order print; each chosen list is read by the print after the dialog hides.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"

namespace services {

class frmOS_Report_Filter : public ui::Form {
 public:
  frmOS_Report_Filter();

  // The keys of a chosen list, in list order.
  static std::vector<std::string> chosen_keys(const ui::ComboBox& chosen);

  void cmdAtiv_Add_Click();
  void cmdAtiv_Remove_Click();
  void cmdDept_Add_Click();
  void cmdDept_Remove_Click();
  void cmdOk_Click();

  ui::Frame fraAgente{this, "fraAgente", "Agente Extintor"};
  ui::PersistCombo perAgente{this, "perAgente"};
  ui::Frame fraAtividade{this, "fraAtividade", "Atividade"};
  ui::ComboBox cboAtividade{this, "cboAtividade"};
  ui::CommandButton cmdAtiv_Add{this, "cmdAtiv_Add", "&Adicionar"};
  ui::ComboBox cboAtividade_Sel{this, "cboAtividade_Sel"};
  ui::CommandButton cmdAtiv_Remove{this, "cmdAtiv_Remove", "&Remover"};
  ui::Frame fraDepartamento{this, "fraDepartamento", "Departamento"};
  ui::ComboBox cboDepartamento{this, "cboDepartamento"};
  ui::CommandButton cmdDept_Add{this, "cmdDept_Add", "A&dicionar"};
  ui::ComboBox cboDepartamento_Sel{this, "cboDepartamento_Sel"};
  ui::CommandButton cmdDept_Remove{this, "cmdDept_Remove", "R&emover"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Ok"};

 protected:
  void Form_Load() override;

 private:
  void perAgente_Search(std::string& key, bool& found, int mode);
};

}  // namespace services
