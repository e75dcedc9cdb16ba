// frmInventoryMaintenance ("Manutenção de Processo de Inventário"): the console of the
// physical inventories. It lists the processes under a state filter and from two button rows
// creates one, deletes one with all its counts, ends its counting with a supervisor's release,
// sends it to posting and opens its counts. One instance, not modal, from the main window.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/option_button.h"
#include "platform/ui/report_control.h"

namespace stock {

class frmInventoryMaintenance : public ui::Form {
 public:
  frmInventoryMaintenance();

  ui::Frame fraExibir{this, "fraExibir", "Exibir os Inventários"};
  ui::OptionButton optTodos{this, "optTodos", "Todos"};
  ui::OptionButton optAberto{this, "optAberto", "Em Aberto"};
  ui::OptionButton optConcluidos{this, "optConcluidos", "Contagem Concluída"};
  ui::OptionButton optAtualizado{this, "optAtualizado", "Atualização Processada"};
  // The process toolbar (tbarInv), one button per key.
  ui::CommandButton tbarInv_Novo{this, "tbarInv_Novo", "Novo Inventário"};
  ui::CommandButton tbarInv_Excluir{this, "tbarInv_Excluir", "Excluir Inventário"};
  ui::CommandButton tbarInv_Atualizar{this, "tbarInv_Atualizar", "Atualizar Estoque"};
  ui::CommandButton tbarInv_Finalizar{this, "tbarInv_Finalizar", "Encerrar Inventário"};
  ui::CommandButton tbarInv_Relatorio{this, "tbarInv_Relatorio", "Relatórios"};
  ui::CommandButton tbarInv_Consultas{this, "tbarInv_Consultas", "Consultas"};
  // The count toolbar (tbarInvExt).
  ui::CommandButton tbarInvExt_Contagem_1{this, "tbarInvExt_Contagem_1", "1ª Contagem"};
  ui::CommandButton tbarInvExt_Contagem_2{this, "tbarInvExt_Contagem_2", "2ª Contagem"};
  ui::CommandButton tbarInvExt_Contagem_3{this, "tbarInvExt_Contagem_3", "3ª Contagem"};
  ui::CommandButton tbarInvExt_Detalhes{this, "tbarInvExt_Detalhes", "Detalhes"};
  ui::ReportControl rptInventario{this, "rptInventario"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void Refresh_List();
  void Refresh_Buttons();
  void tbarInv_ButtonClick(const std::string& key);
  void tbarInvExt_ButtonClick(const std::string& key);

  // The key of the selected process; "" without one.
  std::string selected_key() const;

 protected:
  void Form_Load() override;

 private:
  enum class State { None, Open, Finished, Posted };
  State selected_state() const;
  void delete_process(const std::string& key);
  void finish_counting(const std::string& key);
  void open_posting(const std::string& key);
  void open_count(const std::string& key, int count);
  void open_serial_count(const std::string& key, bool changes_allowed);
  std::string selected_text(int column) const;
};

}  // namespace stock
