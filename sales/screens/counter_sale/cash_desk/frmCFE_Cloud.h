// frmCFE_Cloud, "SAT Cloud": waits for the cloud SAT's answer to an issue or a cancellation,
// which the connector program writes into the outgoing document. Once a second it shows the
// countdown and looks for the answer; it closes when the answer is there (Sucesso), when the
// time set in "ERP_SAT_CLOUT_TIMEOUT" is up, or when the operator stops waiting.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"

namespace sales::cash_desk {

class frmCFE_Cloud : public ui::Form {
 public:
  frmCFE_Cloud();

  std::string Fiou_Pkey;
  bool Cancelamento = false;
  bool Sucesso = false;

  ui::TextBox txtRetorno{this, "txtRetorno"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Cancelar Espera"};
  ui::Timer tmrStatus{this, "tmrStatus", 1000, false};

  void tmrStatus_Timer();
  int countdown() const { return countdown_; }

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  void finish(bool found);
  int countdown_ = 0;
  bool closed_ = false;
};

}  // namespace sales::cash_desk
