// frmDravo_Lista_Preco, "Derivação de Listas de Preço por Filial": one run recomputes
// the numbered prices 1 to 4 of every product from price 5 with four markups and rebuilds the
// lists of branches 007, 006, 005 and 004 standing for lists 5 to 1 (list 5 with the IPI and
// ICMS-ST of a sale from branch 002 to the branch's state), showing the branch, the product
// and the progress.
#pragma once

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"

namespace sales {

class frmDravo_Lista_Preco : public ui::Form {
 public:
  frmDravo_Lista_Preco();

  ui::Frame GroupBox2{this, "GroupBox2", "Configurações"};
  ui::ComboBox cboLista_Preco{this, "cboLista_Preco"};
  ui::NumericEdit txtPerc_1{this, "txtPerc_1"};
  ui::NumericEdit txtPerc_2{this, "txtPerc_2"};
  ui::NumericEdit txtPerc_3{this, "txtPerc_3"};
  ui::NumericEdit txtPerc_4{this, "txtPerc_4"};
  ui::NumericEdit txtCusto_Perc{this, "txtCusto_Perc"};
  ui::ComboBox cboTipoMovimento{this, "cboTipoMovimento"};
  ui::Frame GroupBox1{this, "GroupBox1", "Progresso"};
  ui::Panel panSituacao_Atual{this, "panSituacao_Atual"};
  ui::Panel panProduto_Atual{this, "panProduto_Atual"};
  ui::ProgressBar pgbProgresso{this, "pgbProgresso"};
  ui::CommandButton cmdPreco{this, "cmdPreco", "Gerar Listas Derivadas"};

  void cmdPreco_Click();

 protected:
  void Form_Load() override;
};

}  // namespace sales
