// frmICMS_ST: the modal dialog that helps the user work out the ICMS tax substitution of one
// item by hand. The caller sets the products total, the IVA/MVA and the rates, calls
// Calcula_ICMS_ST, shows the dialog and, when Success is true, takes back IVA, Valor_BC_ST and
// Valor_ICMS_ST. Tab 0 computes with the rate differential (ICMS on the ST base less the own
// ICMS), tab 1 directly (ICMS on the ST base less a discount). Every step reads the panels back
// as they show (two decimals, halves away from zero), so the result is what the user sees; the
// result is never negative. Nothing is stored.
#pragma once

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/tab_control.h"
#include "platform/vb/currency.h"

namespace fiscal {

class frmICMS_ST : public ui::Form {
 public:
  frmICMS_ST();

  void Calcula_ICMS_ST();
  bool Success() const { return success_; }
  void SetTotal_Produtos(vb::Currency value);
  double IVA() const;
  void SetIVA(double value);
  vb::Currency Valor_BC_ST() const;
  // The result of the selected tab; 0 on any other.
  vb::Currency Valor_ICMS_ST() const;
  void SetAliquota_ICMS_Destino(double value);
  void SetAliquota_ICMS_Origem(double value);

  ui::Frame fraBase{this, "fraBase", "Base de Cálculo do ICMS ST"};
  ui::NumericEdit txtTotal_Produtos{this, "txtTotal_Produtos", 2};
  ui::NumericEdit txtIPI{this, "txtIPI", 2};
  ui::Panel panValor_IPI{this, "panValor_IPI"};
  ui::NumericEdit txtDespesas{this, "txtDespesas", 2};
  ui::NumericEdit txtIVA{this, "txtIVA", 4};
  ui::Panel panBase_ICMS_ST0{this, "panBase_ICMS_ST"};

  ui::TabControl tabST{this, "tabST", 2};
  // Tab 0.
  ui::Frame fraPropria{this, "fraPropria", "ICMS da Operação Própria (Emitente)"};
  ui::CheckBox chkIPI{this, "chkIPI", "IPI entra na BC do ICMS Próprio"};
  ui::Panel panBC_ICMS_Proprio{this, "panBC_ICMS_Proprio"};
  ui::NumericEdit txtICMS_Origem{this, "txtICMS_Origem", 2};
  ui::Panel pan_B0{this, "pan_B"};
  ui::Frame fraSubsequente0{this, "fraSubsequente",
                            "ICMS das Operações Subsequentes (Destinatário)"};
  ui::Panel panBase_ICMS_ST1{this, "panBase_ICMS_ST"};
  ui::NumericEdit txtICMS_Destino0{this, "txtICMS_Destino", 2};
  ui::Panel pan_A0{this, "pan_A"};
  ui::Panel pan_A1{this, "pan_A"};
  ui::Panel pan_B1{this, "pan_B"};
  ui::Panel panValor_ICMS_ST0{this, "panValor_ICMS_ST"};
  ui::Label lblNota0{this, "lblNota",
                     "(*1) Alíquota interna no estado de destino.\n(*2) Se venda no estado, usar "
                     "alíquota interna. Se fora do estado, usar interestadual."};
  // Tab 1.
  ui::Frame fraSubsequente1{this, "fraSubsequente",
                            "ICMS das Operações Subsequentes (Destinatário)"};
  ui::Panel panBase_ICMS_ST2{this, "panBase_ICMS_ST"};
  ui::NumericEdit txtICMS_Destino1{this, "txtICMS_Destino", 2};
  ui::Panel pan_A2{this, "pan_A"};
  ui::Frame fraDesconto{this, "fraDesconto",
                        "Incidência de Desconto sobre o Total dos Produtos (Se Aplicável)"};
  ui::NumericEdit txtDesconto{this, "txtDesconto", 2};
  ui::Panel panDesconto{this, "panDesconto"};
  ui::Panel panValor_ICMS_ST1{this, "panValor_ICMS_ST"};
  ui::Label lblNota1{this, "lblNota", "(*1) Alíquota interna no estado de destino."};

  ui::Label lblAviso{this, "lblAviso"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Levar Resultado"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Cancelar"};

  void cmdOk_Click();
  void cmdFechar_Click();
  void tabST_Click(int previous_tab);

 protected:
  void Form_Load() override;

 private:
  bool success_ = false;
};

}  // namespace fiscal
