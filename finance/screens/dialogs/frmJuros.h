// frmJuros, "Cálculo de Juros": the interest to add to one overdue receivable, by day (a
// monthly figure over 30 days times the days overdue) or typed, with the title's value before
// and after. It posts nothing: the caller reads Success and Juros and posts the interest.
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/tab_control.h"

class frmJuros : public ui::Form {
 public:
  frmJuros();

  void Valor_Original(double value);
  double Juros() const;
  bool Success() const { return success_; }

  ui::TabControl tabJuros{this, "tabJuros", 2};
  ui::NumericEdit txtTaxa_Mensal{this, "txtTaxa_Mensal"};
  ui::NumericEdit txtDias_Atraso{this, "txtDias_Atraso", 0};
  ui::Panel panValor_Juros{this, "panValor_Juros"};
  ui::NumericEdit txtValor_Juros{this, "txtValor_Juros"};
  ui::Panel panValor_Original{this, "panValor_Original"};
  ui::Panel panValor_Corrigido{this, "panValor_Corrigido"};
  ui::CommandButton cmdRenegociar{this, "cmdRenegociar", "&Confirmar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  void cmdRenegociar_Click();

 protected:
  void Form_Load() override;

 private:
  static double Calcular_Juros(double monthly, int days);
  void Atualizar_Valor_Corrigido();

  double original_ = 0;
  bool success_ = false;
};
