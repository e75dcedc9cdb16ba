// frmInventory_Detail ("Detalhes da Contagem"): the counted lines of one count of an inventory
// process beside the balance and cost the posting recorded, with the differences against
// today's stock on request; exported, printed, and a counted product removed with its log row.
// A fresh instance, not modal, from the inventory console.
#pragma once

#include <array>
#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"

namespace stock {

class frmInventory_Detail : public ui::Form {
 public:
  frmInventory_Detail();

  ui::Panel panInventario{this, "panInventario"};
  ui::Panel panAlmoxarifado{this, "panAlmoxarifado"};
  ui::Panel panTotal{this, "panTotal"};
  ui::Frame fraContagem{this, "fraContagem", "Exibir Contagem"};
  std::array<ui::OptionButton, 3> optContagem{{{this, "optContagem_0", "Primeira Contagem"},
                                               {this, "optContagem_1", "Segunda Contagem"},
                                               {this, "optContagem_2", "Terceira Contagem"}}};
  ui::CheckBox chkAtivo{this, "chkAtivo", "Exibir apenas produtos ATIVO em seu cadastro"};
  ui::CheckBox chkDescartavel{this, "chkDescartavel", "Não exibir produtos descartáveis"};
  ui::ReportControl rptProduct{this, "rptProduct"};
  ui::Panel panMemo{this, "panMemo"};
  ui::Label lblQtde{this, "lblQtde", "0 Produtos encontrados..."};
  ui::CommandButton cmdRefresh_Grid{this, "cmdRefresh_Grid", "Atualizar Grid"};
  ui::CommandButton cmdDiferencas{this, "cmdDiferencas", "Apurar Diferenças"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "Exportar"};
  ui::CommandButton cmdPrint{this, "cmdPrint", "&Imprimir"};
  ui::CommandButton cmdRemove{this, "cmdRemove", "&Remover"};
  ui::CommandButton cndCancelar{this, "cndCancelar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void SetInv_Pkey(const std::string& key);
  void Load_Grid();
  void cmdDiferencas_Click();
  void cmdRemove_Click();

  enum Column {
    kCode,
    kDesc,
    kCounted,
    kCost,
    kTotal,
    kRegistered,
    kCountDate,
    kKardexDate,
    kKardexQty,
    kDiffQty,
    kDiffCost,
    kKardexKind,
    kMemo,
    kLineKey,
    kProductKey
  };

 private:
  int count() const;
  void show_total_difference();

  std::string process_;
  std::string warehouse_;
};

}  // namespace stock
