// frmCurvaABC_Config: asks how the total of an ABC curve splits into the bands A, B and C, in
// percent. It opens on 80, 15 and 5 every time; C is always what A and B leave of 100.
// "&Salvar" accepts bands that are all above zero and add up to exactly 100, and hides the
// dialog so that the caller reads Faixa_A and Faixa_B; closing it otherwise accepts nothing.
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"

namespace analytics {

inline constexpr const char* kBandNotPositive =
    "Nenhuma faixa pode ter tamanho menor ou igual a zero. ";
inline constexpr const char* kBandsNotHundred =
    "A soma dos grupos A, B e C deve corresponder exatamente a 100%.";

class frmCurvaABC_Config : public ui::Form {
 public:
  frmCurvaABC_Config();

  // The band shares, cut to two decimals.
  double Faixa_A() const;
  double Faixa_B() const;
  double Faixa_C() const;
  // Whether "&Salvar" accepted the bands.
  bool Sucess() const { return sucess_; }

  ui::Label Label1{this, "Label1",
                   "Considerando o grupo de 100%, informe os percentuais correspondentes à cada "
                   "faixa de A, B e C. Eles serão utilizadas pelo sistema durante cálculo da "
                   "Curva ABC."};
  ui::NumericEdit txtFaixa_A{this, "txtFaixa_A", 0};
  ui::Label lblTotal_A{this, "lblTotal_A", "no montante total. Faixa de corte:"};
  ui::Panel panFaixa_A{this, "panFaixa_A"};
  ui::NumericEdit txtFaixa_B{this, "txtFaixa_B", 0};
  ui::Label lblTotal_B{this, "lblTotal_B", "no montante total. Faixa de corte:"};
  ui::Panel panFaixa_B{this, "panFaixa_B"};
  ui::NumericEdit txtFaixa_C{this, "txtFaixa_C", 0};
  ui::Label lblTotal_C{this, "lblTotal_C", "no montante total. Faixa de corte:"};
  ui::Panel panFaixa_C{this, "panFaixa_C"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Salvar"};

  void txtFaixa_A_LostFocus();
  void txtFaixa_B_LostFocus();
  void cmdOk_Click();

 protected:
  void Form_Load() override;

 private:
  void RecalculaFaixas();
  bool sucess_ = false;
};

}  // namespace analytics
