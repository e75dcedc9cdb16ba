// frmDataEntrega: the modal dialog that changes one order line's delivery date and customer
// order number. "&Salvar" writes them (clearing the line's export date) only when either
// differs from what the caller gave, and hides the dialog; the caller reads the two fields back.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/text_box.h"
#include "platform/vb/datetime.h"

namespace sales {

class frmDataEntrega : public ui::Form {
 public:
  frmDataEntrega();

  void SetCurrentKey(std::string key) { key_ = std::move(key); }
  void SetDataEntrega(const vb::DateTime& date);
  void SetPedidoCliente(const std::string& number);

  ui::DatePicker dtpData{this, "dtpData"};
  ui::TextBox txtPedidoCliente{this, "txtPedidoCliente"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};

  void cmdSalvar_Click();

 protected:
  void Form_Load() override;
  // "&Salvar" is the only way out.
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  std::string key_;
  vb::DateTime date_;
  std::string number_;
};

}  // namespace sales
