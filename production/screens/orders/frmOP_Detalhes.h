// frmOP_Detalhes, "Resumo da Ordem de Produção": a read-only summary of a production order or
// of one of its programmings: number, date, the sales order it serves, the programming's
// sequence, quantity, product, technical description and notes.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"

namespace production {

class frmOP_Detalhes : public ui::Form {
 public:
  frmOP_Detalhes();

  void VoqLoad(const std::string& pror_pkey, const std::string& prom_pkey);

  ui::TabControl tabGeral{this, "tabGeral", 1};
  ui::Panel panOP{this, "panOP"};
  ui::Panel panEmissao{this, "panEmissao"};
  ui::Panel panDoc_Atrelado{this, "panDoc_Atrelado"};
  ui::Panel panProgramacao{this, "panProgramacao"};
  ui::Panel panQuantidade{this, "panQuantidade"};
  ui::Panel panProd_Desc{this, "panProd_Desc"};
  ui::TextBox txtDesc_Tecn{this, "txtDesc_Tecn"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  void Form_Load() override;
};

}  // namespace production
