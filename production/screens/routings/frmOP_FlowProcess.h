// frmOP_FlowProcess, "Ficha Circulante": the routing sheet of one programming. The planner
// takes checked steps of the critical routes of the order's product and components into the
// sheet, adds custom activities, deletes and moves activities, puts an activity on another
// equipment of its route step and restarts the sheet. Every change is written at once, each
// in its own transaction, and needs the right to change production orders.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/list_view.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "production/routings/routing_sheet_store.h"

namespace production {

class frmOP_FlowProcess : public ui::Form {
 public:
  // The sheet grid's columns.
  enum : int {
    kColProduto = 0,
    kColSeq,
    kColAtividade,
    kColEquipamento,
    kColTempo,
    kColId,
    kColKey,
    kColOuqu,
    kColOper,
    kColPrfl,
    kColOrd,
    kCols
  };

  frmOP_FlowProcess();

  void Prom_Pkey(std::string key) { prom_pkey_ = std::move(key); }
  const std::string& Prom_Pkey() const { return prom_pkey_; }
  void VoqLoad(const std::string& pror_pkey);

  void lvwItens_ItemClick();
  void cboGrupo_Click();
  void cboFichaParcial_Click();
  void cmdMarcar_Desmarcar_Click(int index);
  void cmdRemover_Click();
  void cmdAddFlow_Click();
  void cmdAdicionar_Click();
  void cmdRemover_Ficha_Click();
  void cmdRestartFicha_Click();
  void cmdUP_Click();
  void cmdDown_Click();
  void rptFicha_SelectionChanged();
  // The prints: the sheet in three layouts, of the product chosen in the filter or whole, and
  // its labels, nine activities to a label.
  void cmdPint_Ficha_Click();
  void cmdTemp_Click();
  void PushButton1_Click();
  void cmdEtiqueta_Click();
  void rptFicha_CellButtonClick(ui::ReportRow& row, ui::ReportColumn& column);

  ui::Frame fraRotas{this, "fraRotas", "Rotas Críticas Disponíveis"};
  ui::ListView lvwItens{this, "lvwItens"};
  ui::ComboBox cboGrupo{this, "cboGrupo"};
  ui::ListView lvwOperacoes{this, "lvwOperacoes"};
  ui::Panel panTotal_Oper_Minutos{this, "panTotal_Oper_Minutos"};
  // Filled only by the installation routine that keeps the order's customer.
  ui::TextBox ttxtCliente{this, "ttxtCliente"};
  ui::TextBox txtUF{this, "txtUF"};
  ui::TextBox ttxtPedidoVenda{this, "ttxtPedidoVenda"};
  ui::CommandButton cmdMarcar{this, "cmdMarcar_Desmarcar_0", "&Marcar Todos"};
  ui::CommandButton cmdDesmarcar{this, "cmdMarcar_Desmarcar_1", "&Desmarcar Todos"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover Atividade"};
  ui::CommandButton cmdAddFlow{this, "cmdAddFlow", "Levar para Ficha"};
  ui::Frame fraFicha{this, "fraFicha", " Configuração da Ficha Circulante"};
  ui::ComboBox cboFichaParcial{this, "cboFichaParcial"};
  ui::ReportControl rptFicha{this, "rptFicha"};
  ui::CommandButton cmdUp{this, "cmdUp", "▲"};
  ui::CommandButton cmdDown{this, "cmdDown", "▼"};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar Customizado"};
  ui::CommandButton cmdRemover_Ficha{this, "cmdRemover_Ficha", "&Excluir Atividade"};
  ui::CommandButton cmdRestartFicha{this, "cmdRestartFicha", "Reiniciar Ficha"};
  ui::CommandButton cmdPint_Ficha{this, "cmdPint_Ficha", "&Imprimir Ficha"};
  ui::CommandButton cmdTemp{this, "cmdTemp", "CodBar 1"};
  ui::CommandButton PushButton1{this, "PushButton1", "CodBar 2"};
  ui::CommandButton cmdEtiqueta{this, "cmdEtiqueta", "Gerar Etiqueta"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 protected:
  void Form_Load() override;

 private:
  void SetupSheetGrid();
  void LoadSheet(int row_index);
  void LoadRouteActivities(const std::string& prod_pkey);
  void FillProductFilter();
  void UpdateTotalMinutes();
  bool ask(const std::string& instruction, const std::string& content);
  bool may_change();
  const ui::ReportRecord* selected_record() const;
  void move(bool up);
  void print(const std::string& file, const std::string& formula);
  void print_sheet(const std::string& file);

  std::string pror_pkey_, prom_pkey_, order_product_;
  std::vector<routing_sheet::RouteStep> steps_;
  std::vector<std::string> filter_keys_;
  bool loading_ = false, refill_filter_ = false;
};

}  // namespace production
