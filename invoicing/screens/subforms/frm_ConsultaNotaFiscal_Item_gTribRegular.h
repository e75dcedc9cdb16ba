// frm_ConsultaNotaFiscal_Item_gTribRegular, " Grupo de informações da Tributação Regular": the
// IBS/CBS situation and classification an item would bear under regular taxation, with the
// effective regular rates and values. Every situation and every current classification of it
// is offered. "&Salvar" needs both chosen; the numbers are taken as typed. The item dialog
// fills the fields before showing it and reads them back when Success is true.
#pragma once

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"

namespace invoicing {

inline constexpr const char* kFillCst = "Preencha corretamente a CST";

class frm_ConsultaNotaFiscal_Item_gTribRegular : public ui::Form {
 public:
  frm_ConsultaNotaFiscal_Item_gTribRegular();

  ui::Frame fraGrupo{this, "fraGrupo",
                     "UB12 - Informações do Imposto de Bens e Serviços - IBS e da Contribuição "
                     "de Bens e Serviços - CBS <IBSCBS>"};
  ui::ComboBox cboIBSCBS_CST{this, "cboIBSCBS_CST"};
  ui::ComboBox cboIBSCBS_cClassTrib{this, "cboIBSCBS_cClassTrib"};
  ui::NumericEdit txtIBSCBS_pIBSUF{this, "txtIBSCBS_pIBSUF", 4};
  ui::Label panTag_pIBSUF{this, "panTag_NFe", "pIBSUF"};
  ui::NumericEdit txtIBSCBS_vIBSUF{this, "txtIBSCBS_vIBSUF"};
  ui::Label panTag_vIBSUF{this, "panTag_NFe", "vIBSUF"};
  ui::NumericEdit txtIBSCBS_pIBSMun{this, "txtIBSCBS_pIBSMun", 4};
  ui::Label panTag_pIBSMun{this, "panTag_NFe", "pIBSMun"};
  ui::NumericEdit txtIBSCBS_vIBSMun{this, "txtIBSCBS_vIBSMun"};
  ui::Label panTag_vIBSMun{this, "panTag_NFe", "vIBSMun"};
  ui::NumericEdit txtIBSCBS_pCBS{this, "txtIBSCBS_pCBS", 4};
  ui::Label panTag_pCBS{this, "panTag_NFe", "pCBS"};
  ui::NumericEdit txtIBSCBS_vCBS{this, "txtIBSCBS_vCBS"};
  ui::Label panTag_vCBS{this, "panTag_NFe", "vCBS"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Fechar"};

  // True after an accepted "&Salvar", false after "&Fechar" or the close box.
  bool Success = false;

  void cboIBSCBS_CST_Click();
  void cmdSalvar_Click();

 protected:
  void Form_Load() override;
};

}  // namespace invoicing
