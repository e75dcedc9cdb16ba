// frmBank_Account_Conciliation: asks the day on which one or several bank movements were
// compensated ("Conciliação de Extrato Bancário"), at most today. It reads and writes nothing:
// the bank statement screen reconciles on the day confirmed.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/panel.h"
#include "platform/vb/datetime.h"

namespace finance::banks {

class frmBank_Account_Conciliation : public ui::Form {
 public:
  frmBank_Account_Conciliation();

  ui::Panel panDocumento{this, "panDocumento"};
  ui::Panel panValor{this, "panValor"};
  ui::Frame fraData{this, "fraData", "Data da Compensação"};
  ui::DatePicker dtpConc{this, "dtpConc"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Confirmar!"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  // True after "&Cancelar" or when the window was closed otherwise.
  bool Cancel() const { return cancel_; }

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  bool cancel_ = false;
};

// Asks the compensation day of a movement ("MÚLTIPLOS" for several) of the value shown; the
// day confirmed, or nothing when the user cancelled.
std::optional<vb::DateTime> ask_compensation_date(const std::string& document,
                                                  const std::string& value);

}  // namespace finance::banks
