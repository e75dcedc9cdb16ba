// frm_ConsultaNotaFiscal_Item_gRed, " Grupo de informações da redução da alíquota": the rate
// reductions and effective rates of state IBS, municipal IBS and CBS of one item. The item
// dialog writes the six fields before showing it and reads them back when Success is true;
// the dialog checks nothing.
#pragma once

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"

namespace invoicing {

class frm_ConsultaNotaFiscal_Item_gRed : public ui::Form {
 public:
  frm_ConsultaNotaFiscal_Item_gRed();

  ui::Frame fraUF{this, "fraUF",
                  "UB26 - IBS para UF - Grupo de informações da redução da alíquota"};
  ui::NumericEdit txtIBS_UF_pRedAliq{this, "txtIBS_UF_pRedAliq", 4};
  ui::Label panTag_UF_pRedAliq{this, "panTag_NFe", "pRedAliq"};
  ui::NumericEdit txtIBS_UF_pAliqEfet{this, "txtIBS_UF_pAliqEfet", 4};
  ui::Label panTag_UF_pAliqEfet{this, "panTag_NFe", "pAliqEfet"};
  ui::Frame fraMUN{this, "fraMUN",
                   "UB26 - IBS para o MUNICÍPIO - Grupo de informações da redução da alíquota"};
  ui::NumericEdit txtIBS_MUN_pRedAliq{this, "txtIBS_MUN_pRedAliq", 4};
  ui::Label panTag_MUN_pRedAliq{this, "panTag_NFe", "pRedAliq"};
  ui::NumericEdit txtIBS_MUN_pAliqEfet{this, "txtIBS_MUN_pAliqEfet", 4};
  ui::Label panTag_MUN_pAliqEfet{this, "panTag_NFe", "pAliqEfet"};
  ui::Frame fraCBS{this, "fraCBS", "UB64 - CBS - Grupo de informações da redução da alíquota"};
  ui::NumericEdit txtIBS_CBS_pRedAliq{this, "txtIBS_CBS_pRedAliq", 4};
  ui::Label panTag_CBS_pRedAliq{this, "panTag_NFe", "pRedAliq"};
  ui::NumericEdit txtIBS_CBS_pAliqEfet{this, "txtIBS_CBS_pAliqEfet", 4};
  ui::Label panTag_CBS_pAliqEfet{this, "panTag_NFe", "pAliqEfet"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Fechar"};

  // True after "&Salvar", false after "&Fechar" or the close box.
  bool Success = false;

 protected:
  void Form_Load() override;
};

}  // namespace invoicing
