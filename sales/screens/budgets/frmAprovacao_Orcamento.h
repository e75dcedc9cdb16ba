// frmAprovacao_Orcamento: the modal dialog in which a budget is approved. It shows the
// budget's customer, opens the customer's card read-only and, on "&Aprovar", asks a release
// under the right "PODE APROVAR ORCAMENTO" before it records the approval in the budget's
// history and marks the budget approved, both in one transaction.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"

namespace sales {

class frmAprovacao_Orcamento : public ui::Form {
 public:
  frmAprovacao_Orcamento();

  void VoqLoad(const std::string& sSebu_Pkey);
  bool Success() const { return success_; }

  ui::Frame fraCliente{this, "fraCliente", "Dados do Cliente"};
  ui::Label lblCodigo{this, "lblCodigo", "Código:"};
  ui::Panel panCodigo{this, "panCodigo"};
  ui::Label lblCliente{this, "lblCliente", "Cliente:"};
  ui::Panel panCliente{this, "panCliente"};
  ui::Label lblUF{this, "lblUF", "UF:"};
  ui::Panel panUF{this, "panUF"};
  ui::Label lblContribuinte{this, "lblContribuinte", "Contribuinte do ICMS:"};
  ui::Panel panContribuinte{this, "panContribuinte"};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "&Detalhes"};
  ui::Frame fraObservacoes{this, "fraObservacoes", "Observações"};
  ui::TextBox txtObservacoes{this, "txtObservacoes"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Aprovar"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Fechar"};

  void cmdDetalhes_Click();
  void cmdSair_Click();
  void cmdSalvar_Click();

 protected:
  void Form_Load() override;

 private:
  std::string budget_, customer_;
  bool success_ = false;
};

}  // namespace sales
