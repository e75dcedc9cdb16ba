// frmNFE_Cancelamento: cancels one authorised NF-e by the cancellation event. The user types a
// justification of at least 15 characters; the dialog creates the event, has the NF-e module
// send it, waits for the transmitter's answer and lets the document follow a registered
// cancellation. Opened modally for one document (Fiou_Pkey) and unloaded by its caller.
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

class frmNFE_Cancelamento : public ui::Form {
 public:
  frmNFE_Cancelamento();

  // Sets the document and reads its access key and branch.
  void Fiou_Pkey(const std::string& key);
  // Sets the document key only.
  void VoqLoad(const std::string& key) { fiou_pkey_ = key; }
  // Always false: no path sets it.
  bool Success() const { return success_; }

  ui::Image Image1{this, "Image1"};
  ui::Label lblTitulo{this, "lblLabel",
                      "Cancelamento da NF-e como Evento da Nota Fiscal Eletrônica"};
  ui::Label lblPrazo{this, "lblLabel"};
  ui::Frame grpJustificativa{this, "grpLabel",
                             "Justificativa do Cancelamento (Min 15 caracteres e Máx 255)"};
  ui::TextBox txtCorrecao{this, "txtCorrecao"};
  ui::Frame grpRetorno{this, "grpLabel", "Retorno da SEFAZ:"};
  ui::TextBox txtRetorno{this, "txtRetorno"};
  ui::CommandButton cmdGerar{this, "cmdGerar", "&Transmitir Evento"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void cmdGerar_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;

 private:
  std::string fiou_pkey_, access_key_, site_;
  bool success_ = false;
};

}  // namespace fiscal
