// frmCCe: registers a correction letter (CC-e) for one authorised NF-e and prints it. The
// transmission follows the cancellation dialog's (fiscal/screens/nfe_events/event_transmission.h);
// printing is enabled once the authority accepted the letter.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"

namespace fiscal {

class frmCCe : public ui::Form {
 public:
  frmCCe();

  void Fiou_Pkey(const std::string& key);
  void VoqLoad(const std::string& key) { fiou_pkey_ = key; }
  bool Success() const { return success_; }

  ui::Image Image1{this, "Image1"};
  ui::Label lblLegal{this, "lblLabel"};
  ui::Label lblItem1{this, "lblLabel"};
  ui::Label lblItem2{this, "lblLabel"};
  ui::Label lblItem3{this, "lblLabel"};
  ui::Label lblDescreva{this, "lblLabel"};
  ui::Label lblMinimo{this, "lblLabel", "(*) Mínimo de 15 caracteres; "};
  ui::Label lblUltima{this, "lblLabel"};
  ui::Frame grpCorrecao{this, "grpLabel", "Descrição da Correção (Máx 1000 caracteres)"};
  ui::TextBox txtCorrecao{this, "txtCorrecao"};
  ui::Frame grpRetorno{this, "grpLabel", "Retorno da SEFAZ:"};
  ui::TextBox txtRetorno{this, "txtRetorno"};
  ui::CommandButton cmdGerar{this, "cmdGerar", "&Transmitir CC-e"};
  ui::CommandButton cmdPrint{this, "cmdPrint", "&Imprimir CC-e"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void cmdGerar_Click();
  void cmdPrint_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;

 private:
  std::string fiou_pkey_, access_key_, site_;
  bool success_ = false;
};

}  // namespace fiscal
