// frmReceita_Report, "Relatório de Receitas Agrícolas": previews the prescription report over a
// registration period and a status (every prescription not awaiting print, printed or
// cancelled).
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/option_button.h"

namespace invoicing {

class frmReceita_Report : public ui::Form {
 public:
  frmReceita_Report();

  ui::Frame fraTipo{this, "fraTipo", "Tipo de Relatório:"};
  ui::ComboBox cboType{this, "cboType"};
  ui::ComboBox cboOrdem{this, "cboOrdem"};
  ui::OptionButton optOrder_ASC{this, "optOrder_ASC", "Crescente"};
  ui::OptionButton optOrder_DESC{this, "optOrder_DESC", "Decrescente"};
  ui::Frame fraStatus{this, "fraStatus", "Status da Receita"};
  ui::OptionButton optTodos{this, "optTodos", "Todas"};
  ui::OptionButton optImpresso{this, "optImpresso", "Impressas"};
  ui::OptionButton optCancelado{this, "optCancelado", "Canceladas"};
  ui::Frame fraPeriodo{this, "fraPeriodo", "Período"};
  ui::DatePicker dtpDateInicio{this, "dtpDateInicio"};
  ui::DatePicker dtpDateFim{this, "dtpDateFim"};
  ui::CommandButton cmdClear{this, "cmdClear", "&Limpar"};
  ui::CommandButton cmdPrinter{this, "cmdPrinter", "Im&primir"};
  ui::CommandButton cmdClose{this, "cmdClose", "Fechar"};

  // The record selection formula of the chosen status and period.
  std::string selection_formula() const;
  void cmdPrinter_Click();

 protected:
  void Form_Load() override;

 private:
  void fill_sort();
};

}  // namespace invoicing
