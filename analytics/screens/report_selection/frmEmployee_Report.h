// frmEmployee_Report, "Relatório de Funcionários": the employee card, lists of employees and
// of departments, bar-code labels of production operators and time-card labels, narrowed by
// employees, departments, job positions, the situation, the pay type and the project. The
// report dialog of the employee register's Print.
#pragma once

#include <array>
#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"

namespace analytics::report_selection {

// The setting holding the release password of the third operator-label model, kept encrypted.
inline constexpr const char* kOperatorLabelReleaseSetting = "ETIQUETA_OPERADOR_SENHA_LIBERACAO";

class frmEmployee_Report : public ui::Form {
 public:
  frmEmployee_Report();

  void Habilitar_Filtros(bool employee, bool department, bool position);
  std::string Montar_Filtro();

  void cboType_Click();
  void cmdClear_Click();
  void cmdPrinter_Click();
  void cmdClose_Click();

  ui::ComboBox cboType{this, "cboType"};
  ui::ComboBox cboOrdem{this, "cboOrdem"};
  ui::OptionButton optOrder_ASC{this, "optOrder_ASC", "Ordenação Ascendente"};
  ui::OptionButton optOrder_DESC{this, "optOrder_DESC", "Ordenação Descendente"};
  ui::PersistCombo perFuncionario{this, "perFuncionario"};
  ui::PersistCombo perDepartamento{this, "perDepartamento"};
  ui::PersistCombo perCargo{this, "perCargo"};
  ui::Frame fraSituacao{this, "fraSituacao", "Situação"};
  ui::OptionButton optAtivo{this, "optAtivo", "Ativo"};
  ui::OptionButton optInativo{this, "optInativo", "Inativo"};
  ui::OptionButton optAmbos{this, "optAmbos", "Ambos"};
  ui::Frame fraJornada{this, "fraJornada", "Jornada"};
  std::array<ui::OptionButton, 4> optType{
      ui::OptionButton{this, "optType(0)", "&Horista"},
      ui::OptionButton{this, "optType(1)", "Mensa&lista"},
      ui::OptionButton{this, "optType(2)", "Por Empreitada/Projeto"},
      ui::OptionButton{this, "optType(3)", "Todos"}};
  ui::ComboBox cboEmpreitada{this, "cboEmpreitada"};
  ui::CommandButton cmdClear{this, "cmdClear", "&Limpar"};
  ui::CommandButton cmdPrinter{this, "cmdPrinter", "Im&primir"};
  ui::CommandButton cmdClose{this, "cmdClose", "Fechar"};

 protected:
  void Form_Load() override;

 private:
  void lay_out();
  std::string chosen_file() const;
  // False when the release password of the third label model is refused.
  bool release_operator_labels();
};

}  // namespace analytics::report_selection
