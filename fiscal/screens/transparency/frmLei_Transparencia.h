// frmLei_Transparencia: the IBPT approximate tax-burden table of the transparency law. It imports
// the published CSV file (ibpt_import.h) in place of the table, lists the table, deletes it,
// and copies each active product's burden percentage from it into the product register.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"

namespace fiscal {

class frmLei_Transparencia : public ui::Form {
 public:
  frmLei_Transparencia();

  ui::Panel panLabel{this, "panLabel"};
  ui::ReportControl rptLista{this, "rptLista"};
  ui::CommandButton cmdImportar{this, "cmdImportar", "Importar Tabela"};
  ui::CommandButton cmdExcluir{this, "cmdExcluir", "Excluir Tabela"};
  ui::CommandButton cmdAtualizar{this, "cmdAtualizar", "&Atualizar Cadastro de Produtos"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::CommonDialog cmDialog{this, "cmDialog"};

  void Importar_CSV(const std::string& path);
  void Carregar_Lista();

  void cmdImportar_Click();
  void cmdExcluir_Click();
  void cmdAtualizar_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;
};

}  // namespace fiscal
