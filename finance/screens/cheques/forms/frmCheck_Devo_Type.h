// frmCheck_Devo_Type, "Operações para Devolução de Cheque": asks which operations a cheque's
// return performs (the bank reversal, the reversal of the title that carried the cheque). Both
// buttons hide it, so the caller reads Banco, titulo and Sucess and then unloads it.
#pragma once

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"

class frmCheck_Devo_Type : public ui::Form {
 public:
  frmCheck_Devo_Type();

  bool Banco() const { return banco_; }
  bool titulo() const { return titulo_; }
  bool Sucess() const { return sucess_; }

  ui::Label lblAjuda{this, "lblAjuda",
                     "Especifique abaixo as operações que deverão ser efetuadas em função da "
                     "devolução do cheque"};
  ui::CheckBox chkBanco{this, "chkBanco", "Efetuar Estorno Bancário"};
  ui::CheckBox chkTitulo{this, "chkTitulo", "Estornar Título portador do Cheque"};
  ui::CommandButton cmdConfirmar{this, "cmdConfirmar", "&Confirmar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

 protected:
  void Form_Load() override;

 private:
  bool banco_ = false, titulo_ = false, sucess_ = false;
};
