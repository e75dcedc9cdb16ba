// frmCheque_Devo_Topa_Tore, "Gerar Título de Devolução de Cheque": a returned cheque that never
// moved is represented by new titles of its value, a receivable charged to its drawer (a
// customer) and/or a payable in favour of its payee (a supplier), and it ends returned; the
// titles and the status are written in one transaction by the cheque store.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/lookup_field.h"

class frmCheque_Devo_Topa_Tore : public ui::Form {
 public:
  frmCheque_Devo_Topa_Tore();

  std::string mvarChec_Pkey;
  bool Sucess() const { return sucess_; }

  ui::CheckBox chkTore{this, "chkTore", "Gerar Título a RECEBER para o Cheque Devolvido"};
  ui::CodeDescription perSacado{this, "perSacado"};
  ui::CheckBox chkTopa{this, "chkTopa", "Gerar Título a PAGAR para o Cheque Devolvido"};
  ui::CodeDescription perCedente{this, "perCedente"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Gerar Títulos"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void cmdSalvar_Click();

 protected:
  void Form_Load() override;

 private:
  void search(ui::CodeDescription& picker, bool customer, std::string& key, bool& found, int mode);
  void option_changed(ui::CheckBox& option, ui::CodeDescription& picker);

  std::string customer_, supplier_;
  bool sucess_ = false;
};
