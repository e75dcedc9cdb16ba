// frmPedVenda_Div_Parcelas, "Divisão Automática": asks how an amount is divided into
// installments (how many, the first due date, the days between due dates). It computes nothing:
// it checks the two numbers, keeps whether the user confirmed, and hides itself on either
// button so that the caller reads Success and the three fields before discarding it.
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"

namespace custom {

class frmPedVenda_Div_Parcelas : public ui::Form {
 public:
  frmPedVenda_Div_Parcelas();

  // Numbers above this are refused: the callers count installments in 16-bit integers.
  static constexpr double kMaxNumber = 32767;

  bool Success() const { return success_; }

  void cmdSalvar_Click();
  void cmdCancelar_Click();

  ui::NumericEdit txtParcelas{this, "txtParcelas", 0};
  ui::DatePicker dtpVencimento{this, "dtpVencimento"};
  ui::NumericEdit txtRecorrencia{this, "txtRecorrencia", 0};
  ui::Label lblDias{this, "lblDias", "Dias"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Fechar"};

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  bool success_ = false;
};

}  // namespace custom
