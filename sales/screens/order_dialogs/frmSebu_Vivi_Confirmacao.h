// frmSebu_Vivi_Confirmacao: records the customer's acceptance of a budget or an order (the date
// and a short memo), or withdraws it when the date is cleared; every save also leaves a
// follow-up event on the document, in the same transaction.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/text_box.h"

namespace sales {

class frmSebu_Vivi_Confirmacao : public ui::Form {
 public:
  frmSebu_Vivi_Confirmacao();

  // The order key, the budget key (which wins when both are given): shows its acceptance.
  virtual void VoqLoad(const std::string& sVivi_Pkey, const std::string& sSebu_Pkey);

  ui::Frame fraData{this, "fraData", "Aceite confirmado em:"};
  ui::DatePicker dtpDate{this, "dtpDate"};
  ui::Frame fraMemo{this, "fraMemo", "Breve Observação (Até 1000 Caracteres):"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::CommandButton cmdSave{this, "cmdSave", "&Salvar"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Cancelar"};

  virtual void cmdSave_Click();
  void cmdClose_Click();
  void dtpDate_Change();

 protected:
  // An installation's own variant of the dialog, under its own form name; it places the
  // dialog's rows itself.
  explicit frmSebu_Vivi_Confirmacao(const char* form_name);
  void Form_Load() override;
  // Writes what the dialog shows; raises on failure (nothing is then saved).
  virtual void save();

  std::string vivi_, sebu_;
};

}  // namespace sales
