// frm_BankServices_Report: the report of the CNAB files exchanged with the banks ("Relatório de
// Títulos Enviados e Recebidos via CNAB"): the files sent or the files received, optionally in
// a period of processing dates, previewed through the report runtime.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/option_button.h"

namespace finance::banking {

class frm_BankServices_Report : public ui::Form {
 public:
  frm_BankServices_Report();

  ui::Frame fraTipo{this, "fraTipo", "Tipo de Relatório:"};
  ui::ComboBox cboType{this, "cboType"};
  ui::ComboBox cboOrdem{this, "cboOrdem"};
  ui::OptionButton optOrder_ASC{this, "optOrder_ASC", "Ordenação Ascendente"};
  ui::OptionButton optOrder_DESC{this, "optOrder_DESC", "Ordenação Descendente"};
  ui::Frame fraDatas{this, "fraDatas", "Data de Processamento do Arquivo"};
  ui::DatePicker dtpBegin{this, "dtpBegin"};
  ui::DatePicker dtpEnd{this, "dtpEnd"};
  ui::CommandButton cmdPrint{this, "cmdPrint", "Im&primir"};
  ui::CommandButton cmdClear{this, "cmdClear", "&Limpar"};
  ui::CommandButton cmdClose{this, "cmdClose", "Fechar"};

  // The selection on the file date: empty when the start date is switched off.
  std::string Formula_Selecao() const;
  void cmdPrint_Click();
  void cmdClear_Click();

 protected:
  void Form_Load() override;

 private:
  void Habilitar_Datas();
};

}  // namespace finance::banking
