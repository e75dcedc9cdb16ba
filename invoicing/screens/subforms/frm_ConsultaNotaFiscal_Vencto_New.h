// frm_ConsultaNotaFiscal_Vencto_New, " Vencimentos": the printed and the current due date of
// one receivable of an outgoing document. "&Alterar" writes both after a confirmation and
// closes; "&Sair" closes without writing.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"

namespace invoicing {

class frm_ConsultaNotaFiscal_Vencto_New : public ui::Form {
 public:
  frm_ConsultaNotaFiscal_Vencto_New();

  // Keeps the receivable's key and shows its two due dates.
  void Tore_Pkey(const std::string& key);

  ui::DatePicker dtpVencimento_Original{this, "dtpVencimento_Original"};
  ui::DatePicker dtpVencimento_Atual{this, "dtpVencimento_Atual"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Alterar"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Sair"};

  void cmdSalvar_Click();
  void cmdSair_Click();

 protected:
  void Form_Load() override;

 private:
  std::string tore_pkey_;
};

}  // namespace invoicing
