// frmDravo_Lista_Preco_Novo, "Derivação de Listas de Preço por Filial": imports the
// price of list 6 and a base price per branch from a file, and derives lists 5 to 1 by the
// markups typed here, in one transaction.
#pragma once

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"

namespace sales {

class frmDravo_Lista_Preco_Novo : public ui::Form {
 public:
  frmDravo_Lista_Preco_Novo();

  ui::Frame GroupBox2{this, "GroupBox2", "Configurações"};
  ui::ComboBox cboLista_Preco{this, "cboLista_Preco"};
  ui::NumericEdit txtPerc_1{this, "txtPerc_1"};
  ui::NumericEdit txtPerc_2{this, "txtPerc_2"};
  ui::NumericEdit txtPerc_3{this, "txtPerc_3"};
  ui::NumericEdit txtPerc_4{this, "txtPerc_4"};
  ui::NumericEdit txtPerc_5{this, "txtPerc_5"};
  ui::Frame GroupBox1{this, "GroupBox1", "Progresso"};
  ui::Panel panSituacao_Atual{this, "panSituacao_Atual"};
  ui::ProgressBar pgbProgresso{this, "pgbProgresso"};
  ui::CommandButton cmdPreco{this, "cmdPreco", "Importar e Gerar Listas Derivadas"};
  ui::CommonDialog cmDialog{this, "cmDialog"};

  void cmdPreco_Click();

 protected:
  void Form_Load() override;
};

}  // namespace sales
