// frm_Fiscal_Document_In_Financ: "Posição Financeira da Nota Fiscal de Entrada", the payables of
// a saved inbound document with their nominal and net totals; each opens in the payable-title
// form, read-only ("Detalhes") or for editing ("Alterar"). It writes nothing itself.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/list_view.h"
#include "platform/ui/panel.h"

namespace purchasing::inbound {

class frm_Fiscal_Document_In_Financ : public ui::Form {
 public:
  frm_Fiscal_Document_In_Financ();

  static constexpr const char* kCaption = "Posição Financeira da Nota Fiscal de Entrada";

  // Lists the document's payables and their totals.
  void SetFiin_Pkey(const std::string& fiin_pkey);
  // "Detalhes" or "Alterar" on the selected payable; nothing without one.
  void tbrTopa_ButtonClick(const std::string& key);

  ui::ListView lvwTitulos{this, "lvwTitulos"};
  ui::Panel panTotal_Emissao{this, "panTotal_Emissao"};
  ui::Panel panTotal_Liquido{this, "panTotal_Liquido"};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "Detalhes"};
  ui::CommandButton cmdAlterar{this, "cmdAlterar", "Alterar"};
  ui::CommandButton cmdCancel{this, "cmdCancel", "&Sair"};
};

}  // namespace purchasing::inbound
