// frmOP_Cadastros_Report, "Relatórios Cadastrais": previews the production registers' reports
// (operators, equipment, activities, their cross lists, products per activity or equipment, the
// critical routes and the quality sheet), narrowed by the operators, equipment, activities and
// products chosen in the filters the report type uses.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"

class frmOP_Cadastros_Report : public ui::Form {
 public:
  frmOP_Cadastros_Report();

  ui::Frame fraType{this, "fraType", "Tipo de Relatório:"};
  ui::ComboBox cboType{this, "cboType"};
  ui::Frame fraOperador{this, "fraOperador", "Operador"};
  ui::PersistCombo perOperador{this, "perOperador"};
  ui::Frame fraEquipments{this, "fraEquipments", "Nossos Equipamentos"};
  ui::PersistCombo perEquipments{this, "perEquipments"};
  ui::Frame fraAtividades{this, "fraAtividades", "Atividades"};
  ui::PersistCombo perAtividades{this, "perAtividades"};
  ui::Frame fraProduto{this, "fraProduto", "Produtos"};
  ui::PersistCombo perProduto{this, "perProduto"};
  ui::CommandButton cmdPrinter{this, "cmdPrinter", "Im&primir"};
  ui::CommandButton cmdClear{this, "cmdClear", "&Limpar"};
  ui::CommandButton cmdClose{this, "cmdClose", "Fechar"};

  // The chosen type's report file without ".rpt"; "" when none is chosen.
  std::string ReportType() const;
  std::string BuildSelectionFormula() const;
  void cboType_Click();
  void cmdPrinter_Click();
  void cmdClear_Click();

 protected:
  void Form_Load() override;

 private:
  void EnableFilters(bool operador, bool equipamento, bool atividade, bool produto);
  void perOperador_Search(std::string& key, bool& found, int mode);
  void perEquipments_Search(std::string& key, bool& found, int mode);
  void perAtividades_Search(std::string& key, bool& found, int mode);
  void perProduto_Search(std::string& key, bool& found, int mode);
};
