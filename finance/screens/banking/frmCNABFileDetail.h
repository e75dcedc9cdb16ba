// frmCNABFileDetail: the titles of one recorded CNAB collection file ("Detalhes do Arquivo de
// Cobrança"), a remittance sent or a return received, with the bank's return code, occurrence
// and amounts of each, and a copy of the file's stored content saved on request.
#pragma once

#include <string>

#include "finance/banking/cnab_file_store.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/panel.h"

namespace finance::banking {

class frmCNABFileDetail : public ui::Form {
 public:
  frmCNABFileDetail();

  void CurrentKey(std::string key) { key_ = std::move(key); }
  void Voq_Load();

  ui::Panel panArquivo{this, "panArquivo"};
  ui::ListView lvwCNAB{this, "lvwCNAB"};
  ui::Label lblHelp{this, "lblHelp"};
  ui::CommandButton cmdRecoverFile{this, "cmdRecoverFile", "Recuperar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "Fechar"};
  ui::CommonDialog dlgDialog{this, "dlgDialog"};

  void cmdRecoverFile_Click();

 private:
  std::string key_;
  CnabFileStore store_;
};

}  // namespace finance::banking
