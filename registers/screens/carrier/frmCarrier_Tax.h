// frmCarrier_Tax: the dialog "Taxas e Custos Adicionais" that edits one additional charge of a
// carrier: an amount per started weight step and a percentage of the value shipped, each with a
// minimum. A failed save is told to the user and the dialog stays open with what was typed.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/text_box.h"
#include "registers/carrier/carrier_store.h"

namespace registers {

class frmCarrier_Tax : public ui::Form {
 public:
  frmCarrier_Tax();

  ui::Frame fraTax{this, "fraTax"};
  ui::TextBox txtName{this, "txtName"};
  ui::NumericEdit txtPeso_Base{this, "txtPeso_Base", 4};
  ui::NumericEdit txtValor_Cobrado{this, "txtValor_Cobrado", 4};
  ui::NumericEdit txtPerc_Total_Nota{this, "txtPerc_Total_Nota", 4};
  ui::NumericEdit txtValor_Minimo{this, "txtValor_Minimo", 4};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "Fechar"};

  void set_Carr_Pkey(const std::string& key) { carr_pkey_ = key; }
  void VoqLoad(const std::string& carrier_key, const std::string& tax_key);
  void cmdSalvar_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;

 private:
  CarrierStore store_;
  std::string carr_pkey_;
  std::string tax_key_;
};

}  // namespace registers
