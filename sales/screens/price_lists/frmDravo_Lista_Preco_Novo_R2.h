// frmDravo_Lista_Preco_Novo_R2, "Importação de Listas de Preço": imports
// from one file the six numbered prices of the products and the six lists of each of six
// branches, in one transaction.
#pragma once

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"

namespace sales {

class frmDravo_Lista_Preco_Novo_R2 : public ui::Form {
 public:
  frmDravo_Lista_Preco_Novo_R2();

  ui::Frame GroupBox2{this, "GroupBox2", "Configurações"};
  ui::ComboBox cboLista_Preco{this, "cboLista_Preco"};
  ui::Frame GroupBox1{this, "GroupBox1", "Progresso"};
  ui::Panel panSituacao_Atual{this, "panSituacao_Atual"};
  ui::ProgressBar pgbProgresso{this, "pgbProgresso"};
  ui::CommandButton cmdPreco{this, "cmdPreco", "Importar Listas"};
  ui::CommonDialog cmDialog{this, "cmDialog"};

  void cmdPreco_Click();

 protected:
  void Form_Load() override;
};

}  // namespace sales
