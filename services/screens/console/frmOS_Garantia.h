// frmOS_Garantia, "Detalhes da Garantia": the warranty data of a service order's product,
// typed by the user and read back by the caller when it was saved. It reads and writes no
// table; edit_warranty runs the whole cycle for a caller.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/text_box.h"
#include "platform/vb/datetime.h"

namespace services {

class frmOS_Garantia : public ui::Form {
 public:
  frmOS_Garantia();

  bool Success() const { return success_; }

  void cmdSalvar_Click();
  void cmdSair_Click();

  ui::Frame fraGarantia{this, "fraGarantia", ""};
  ui::TextBox txtOS{this, "txtOS"};
  ui::TextBox txtNota{this, "txtNota"};
  ui::DatePicker dtpData_Compra{this, "dtpData_Compra"};
  ui::TextBox txtLocal_Compra{this, "txtLocal_Compra"};
  ui::TextBox txtMarca{this, "txtMarca"};
  ui::TextBox txtModelo{this, "txtModelo"};
  ui::TextBox txtSituacao{this, "txtSituacao"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Sai&r"};

 protected:
  void Form_Load() override;
  void Form_KeyPress(int& KeyAscii) override;

 private:
  bool success_ = false;
};

// The warranty data as the service-order form holds it; 1900-01-01 is no purchase date.
struct WarrantyData {
  std::string os, nota;
  vb::DateTime data_compra = vb::DateTime::from_parts(1900, 1, 1);
  std::string local_compra, marca, modelo, situacao;
};
// Shows a fresh dialog with the data; when the user saved, the data takes the fields back,
// trimmed, and true is returned. Otherwise the data stays as it was.
bool edit_warranty(WarrantyData& data);

}  // namespace services
