// frmBank_Report: the bank statement report selection ("Extrato Bancário"): one of five
// statement layouts, one account or all, reconciled, not reconciled or both movements, and a
// period; "Im&primir" opens the template in the report preview with its selection and the
// formulas "f_Periodo" and "TipoSaldo".
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/option_button.h"

class Cls_Crystal;

namespace finance::banks {

class frmBank_Report : public ui::Form {
 public:
  frmBank_Report();

  ui::Frame fraTipo{this, "fraTipo", "Tipo de Relatório:"};
  ui::ComboBox cboType{this, "cboType"};
  ui::ComboBox cboOrdem{this, "cboOrdem"};
  ui::OptionButton optOrder_ASC{this, "optOrder_ASC", "Ascendente"};
  ui::OptionButton optOrder_DESC{this, "optOrder_DESC", "Descendente"};
  ui::Frame fraConta{this, "fraConta", "Conta Corrente"};
  ui::ComboBox cboBank_Account{this, "cboBank_Account"};
  ui::Frame fraNatureza{this, "fraNatureza", "Natureza"};
  ui::OptionButton optConciliado{this, "optConciliado", "Conciliado (Real)"};
  ui::OptionButton optNaoConciliado{this, "optNaoConciliado", "Não Conciliado"};
  ui::OptionButton optAmbos{this, "optAmbos", "Ambos (Previsto)"};
  ui::Frame fraPeriodo{this, "fraPeriodo", "Período"};
  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::DatePicker dtpFinal{this, "dtpFinal"};
  ui::CommandButton cmdPrint{this, "cmdPrint", "Im&primir"};
  ui::CommandButton cmdClear{this, "cmdClear", "&Limpar"};
  ui::CommandButton cmdClose{this, "cmdClose", "Fechar"};

  // The template of the kind chosen, without ".rpt".
  std::string template_name() const;
  // What "Im&primir" gives the report runtime.
  void prepare(Cls_Crystal& report) const;
  void cmdPrint_Click();
  void cmdClear_Click();

 protected:
  void Form_Load() override;

 private:
  void cboType_Click();
};

}  // namespace finance::banks
