// frmRomaneio_Entrada, "Romaneio de Entrada": enters back into stock the components a closed
// shipping list issued, against an inbound document or an outbound document of an entry
// type. The user imports the list's issued items through frmRomaneio_Entrada_OP ("Romaneio
// de Entrada - Importação de Itens"), may correct quantities and costs or drop rows, and
// saves: every row is one stock entry and the list is recorded with its items.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"
#include "production/programming/entry_list_store.h"

namespace production {

class frmRomaneio_Entrada_OP : public ui::Form {
 public:
  frmRomaneio_Entrada_OP();

  const std::string& Prom_Pkey() const { return prom_pkey_; }
  bool Sucess() const { return success_; }
  void txtOP_LostFocus();
  void cmdBuscar_OP_Click();
  void cmdSalvar_Click();

  ui::TextBox txtOP{this, "txtOP"};
  ui::CommandButton cmdBuscar_OP{this, "cmdBuscar_OP", "Buscar"};
  ui::Panel panOP_Produto{this, "panOP_Produto"};
  ui::Panel panOP_Emissao{this, "panOP_Emissao"};
  ui::Panel panOP_Qtde{this, "panOP_Qtde"};
  ui::ComboBox cboRomaneio{this, "cboRomaneio"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Importar Itens"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  void Form_Load() override;

 private:
  std::string prom_pkey_;
  bool success_ = false;
};

class frmRomaneio_Entrada : public ui::Form {
 public:
  enum : int {
    kColCode = 0,
    kColDesc,
    kColUnit,
    kColQty,
    kColCost,
    kColTotal,
    kColWarehouse,
    kColProduct,
    kCols
  };

  frmRomaneio_Entrada();

  void Data_Entrada(vb::DateTime when) { moment_ = when; }
  void Fiin_Pkey(const std::string& key);
  void Fiou_Pkey(const std::string& key);
  void VoqLoad_From_OP(const std::string& prom_pkey);
  bool Sucess() const { return success_; }
  void cmdPreencher_Pendente_Click();
  void cmdRemover_Click();
  void cmdSalvar_Click();

  ui::Frame fraDocumento{this, "fraDocumento", "Documento"};
  ui::Panel panDocumento{this, "panDocumento"};
  ui::ReportControl rptMateriais{this, "rptMateriais"};
  ui::CommandButton cmdPreencher_Pendente{this, "cmdPreencher_Pendente",
                                          "Importar Itens de Romaneio Vinculado à Nota de Saída"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 protected:
  void Form_Load() override;

 private:
  void bind(const std::string& key, bool inbound);
  entry_list::Document document_;
  std::string programming_;
  vb::DateTime moment_;
  bool success_ = false;
};

}  // namespace production
