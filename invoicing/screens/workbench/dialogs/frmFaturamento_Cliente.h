// frmFaturamento_Cliente, " Cliente Nota Consumidor": asks which one customer receives the
// consumer invoice that joins orders of several customers. "&Salvar" needs a customer found
// in the field; both buttons only hide the dialog, and its opener reads Sucess and the code.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/panel.h"
#include "platform/ui/task_dialog.h"

namespace invoicing {

inline constexpr const char* kRecipientInvalid = "Seleção Inválida";
inline constexpr const char* kRecipientChooseFirst =
    "Selecione o cliente destinatário antes de confirmar.";

class frmFaturamento_Cliente : public ui::Form {
 public:
  frmFaturamento_Cliente();

  bool Sucess() const { return sucess_; }

  ui::Panel panMessage{this, "panMessage"};
  ui::CodeDescription perSacado{this, "perSacado"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void perSacado_Search(std::string& key, bool& found, int mode);
  void cmdOk_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;

 private:
  bool sucess_ = false;
};

}  // namespace invoicing
