// frmAccount_Repeatable_Run, "Gerar Títulos Consecutivos": makes the titles of the templates
// handed to it (`Add`) for a run of consecutive months from a start month; each title is made
// once per template and month, so running a period again makes only what is missing. The end
// message says what was made, what had been made before and what could not be made.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/progress_bar.h"
#include "platform/vb/datetime.h"

namespace finance::recurring {

class frmAccount_Repeatable_Run : public ui::Form {
 public:
  frmAccount_Repeatable_Run();

  void Add(const std::string& key) { keys_.push_back(key); }
  void cmdSalvar_Click();

  ui::Label lblExplicacao{this, "lblExplicacao",
                          "Informe em qual mês os títulos serão gerados inicialmente e em quantos "
                          "meses posteriores o processo deverá se repetir. Confirme antes de "
                          "gerar. Títulos gerados incorretamente terão de ser excluídos um a um."};
  ui::DatePicker dtpMes{this, "dtpMes"};
  ui::NumericEdit txtMeses{this, "txtMeses", 0};
  ui::Label lblStatus{this, "lblStatus", "Aguardando..."};
  ui::ProgressBar pgbStatus{this, "pgbStatus"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Processar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Sair"};

 protected:
  void Form_Load() override;

 private:
  std::vector<std::string> keys_;
};

}  // namespace finance::recurring
