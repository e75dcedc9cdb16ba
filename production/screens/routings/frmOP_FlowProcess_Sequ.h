// frmOP_FlowProcess_Sequ, "Ficha Circulante": the sequenced routing sheet of a programming, or
// the order's own with no programming. Tab n shows sequence n: 0 the main one, 1 to 12
// branches that diverge from an operation and converge to one of the main sequence, their
// links shown in the two panels of a branch tab. The planner takes operations of the critical
// routes into the shown sequence, adds custom ones, deletes, moves and renumbers them, opens
// branches, changes an operation's equipment or standard time, hands the order's materials to
// operations and prints the sheet and its labels. Each change is written at once, in its own
// transaction, and needs the right to change production orders.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/list_box.h"
#include "platform/ui/list_view.h"
#include "platform/ui/menu.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "production/routings/routing_sequence_store.h"

namespace production {

class frmOP_FlowProcess_Sequ : public ui::Form {
 public:
  enum : int {
    kColProduto = 0,
    kColSeq,
    kColAtividade,
    kColEquipamento,
    kColTempo,
    kColSetup,
    kColIgnorar,
    kColId,
    kColKey,
    kColOuqu,
    kColOper,
    kColPrfl,
    kColOrd,
    kCols
  };

  frmOP_FlowProcess_Sequ();

  void Prom_Pkey(std::string key) { prom_pkey_ = std::move(key); }
  const std::string& Prom_Pkey() const { return prom_pkey_; }
  void VoqLoad(const std::string& pror_pkey);

  void tabSequencia_Click();
  void cboFichaParcial_Click();
  void lvwItens_ItemClick();
  void optRota_VoqMarn_Click();
  void optRota_ZIROK_Click();
  void cmdMarcar_Desmarcar_Click(int index);
  void cmdRemover_Click();
  void cmdAddFlow_Click();
  void cmdAdicionar_Click();
  void cmdRemover_Ficha_Click();
  void cmdUP_Click();
  void cmdDown_Click();
  void cmdRefazer_Sequencia_Click();
  void cmdRestartFicha_Click();
  void cmdNova_Sequencia_Click();
  void cmdOperacao_Procurar_Click(bool divergent);
  void rptFicha_SelectionChanged();
  void rptFicha_CellButtonClick(ui::ReportRow& row, ui::ReportColumn& column);
  // The standard time typed into the grid: false (and a message) when it is no number.
  bool rptFicha_ValueChanging(ui::ReportRecord& record, int column, const std::string& text);
  void cmdAdicionar_Materiais_Click();
  void cmdAdicionar_Materiais_Restantes_Click();
  void cmdLimpar_Materiais_Click();
  void cmdRemover_Materiais_Click();
  void cmdDetalhes_Click();
  void print(int layout);  // 0 the standard sheet, 1 to 3 the barcode models
  void cmdEtiqueta_Click();

  int Sequence() const { return tabSequencia.Tab(); }
  const std::string& Divergent() const { return divergent_.key; }
  const std::string& Convergent() const { return convergent_.key; }

  ui::Frame fraRotas{this, "fraRotas", "Rotas Disponíveis"};
  ui::OptionButton optRota_VoqMarn{this, "optRota_VoqMarn",
                                   "Rota Crítica (Compatível VoqMarn 5.0)"};
  ui::OptionButton optRota_ZIROK{this, "optRota_ZIROK",
                                 "Rotas de Fabricação (Upgrade VoqMarn ZIROK 6.0)"};
  ui::ListView lvwItens{this, "lvwItens"};
  ui::ComboBox cboGrupo{this, "cboGrupo", ui::vbComboDropdownList};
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
  ui::TabControl tabSequencia{this, "tabSequencia", routing_sequence::kMaxSequence + 1};
  ui::ComboBox cboFichaParcial{this, "cboFichaParcial", ui::vbComboDropdownList};
  ui::Panel panOperacao_Divergente{this, "panOperacao_Divergente"};
  ui::CommandButton cmdOperacao_Divergente_Procurar{this, "cmdOperacao_Divergente_Procurar", "..."};
  ui::Panel panOperacao_Convergente{this, "panOperacao_Convergente"};
  ui::CommandButton cmdOperacao_Convergente_Procurar{this, "cmdOperacao_Convergente_Procurar",
                                                     "..."};
  ui::ReportControl rptFicha{this, "rptFicha"};
  ui::CommandButton cmdUp{this, "cmdUp", "▲"};
  ui::CommandButton cmdDown{this, "cmdDown", "▼"};
  ui::CommandButton cmdNova_Sequencia{this, "cmdNova_Sequencia", "&Abrir Sequência"};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar Customizado"};
  ui::CommandButton cmdRemover_Ficha{this, "cmdRemover_Ficha", "&Excluir Atividade"};
  ui::CommandButton cmdRefazer_Sequencia{this, "cmdRefazer_Sequencia", "Refazer Numeração"};
  ui::CommandButton cmdRestartFicha{this, "cmdRestartFicha", "Reiniciar Ficha"};
  ui::Frame fraMateriais{this, "fraMateriais", "Matérias-Prima Utilizadas na Operação"};
  ui::ReportControl rptProduto{this, "rptProduto"};
  ui::Panel panPendencias{this, "panPendencias"};
  ui::CommandButton cmdAdicionar_Materiais{this, "cmdAdicionar_Materiais", "&Definir Materiais"};
  ui::CommandButton cmdAdicionar_Materiais_Restantes{this, "cmdAdicionar_Materiais_Restantes",
                                                     "A&tribuir Restantes"};
  ui::CommandButton cmdLimpar_Materiais{this, "cmdLimpar_Materiais", "&Limpar"};
  ui::CommandButton cmdRemover_Materiais{this, "cmdRemover_Materiais", "Re&mover"};
  ui::CommandButton cmdImprimir{this, "cmdImprimir", "&Imprimir Ficha"};
  ui::CommandButton cmdEtiqueta{this, "cmdEtiqueta", "Gerar Etiqueta"};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "Mais Detalhes"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};
  ui::Menu mnuImprimir{this, "mnuImprimir", "Imprimir"};
  ui::Menu mnuImprimir_Ficha{this, "mnuImprimir_Ficha", "Imprimir Ficha Circulante Padrão",
                             &mnuImprimir};
  ui::Menu mnuImprimir_Codbar_1{this, "mnuImprimir_Codbar_1",
                                "Imprimir Ficha com Código de Barras - MODELO 1", &mnuImprimir};
  ui::Menu mnuImprimir_Codbar_2{this, "mnuImprimir_Codbar_2",
                                "Imprimir Ficha com Código de Barras - MODELO 2", &mnuImprimir};
  ui::Menu mnuImprimir_Codbar_3{this, "mnuImprimir_Codbar_3",
                                "Imprimir Ficha com Código de Barras - MODELO 3", &mnuImprimir};

 protected:
  void Form_Load() override;

 private:
  void SetupGrid();
  void LoadSheet(int row_index, bool reset_links);
  void ShowTabs(int count);
  void ShowLinkPanels();
  void FillProductFilter();
  void UpdatePending();
  void UpdateTotalMinutes();
  void FillSourceProducts();
  void LoadMaterials(const std::string& flcr_pkey);
  void SetLink(bool divergent, routing_sequence::Link link);
  bool ask(const std::string& instruction, const std::string& content);
  bool may_change();
  routing_sequence::Scope scope() const { return {pror_pkey_, prom_pkey_}; }
  const ui::ReportRecord* selected_record() const;
  std::string selected_key() const;
  void move(bool up);

  std::string pror_pkey_, prom_pkey_, order_product_;
  std::vector<std::string> filter_keys_;
  routing_sequence::Link divergent_, convergent_;
  bool loading_ = false, creating_ = false, first_load_ = false;
};

// The new branch: the divergent operation (the grid's selection, none from its first row) and
// the main-sequence operation it converges to, chosen from those after the divergent one.
class frmOP_FlowProcess_Sequ_Novo : public ui::Form {
 public:
  frmOP_FlowProcess_Sequ_Novo();
  void VoqLoad(const std::string& divergent, const routing_sequence::Scope& scope);
  const std::string& Flcr_Pkey_Convergente() const { return convergente_; }
  bool Success() const { return success_; }

  ui::Panel panOperacao_Divergente{this, "panOperacao_Divergente"};
  ui::ComboBox cboOperacoes_Convergentes{this, "cboOperacoes_Convergentes",
                                         ui::vbComboDropdownList};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "Limpar"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 private:
  std::vector<std::string> keys_;
  std::string convergente_;
  bool success_ = false;
};

// Quantities of the scope's pending materials handed to one operation.
class frmOP_FlowProcess_Sequ_Prod : public ui::Form {
 public:
  enum : int { kColAtribuir = 6, kColProduct = 7 };
  frmOP_FlowProcess_Sequ_Prod();
  void VoqLoad(const routing_sequence::Scope& scope, const std::string& flcr_pkey);
  bool Success() const { return success_; }
  void rptMateriais_ButtonClick(ui::ReportRecord& record);
  bool rptMateriais_ValueChanging(ui::ReportRecord& record, const std::string& text);
  void cmdSalvar_Click();

  ui::ReportControl rptMateriais{this, "rptMateriais"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

 private:
  void Paint();
  routing_sequence::Scope scope_;
  std::string flcr_pkey_;
  std::vector<routing_sequence::Pending> rows_;
  bool success_ = false;
};

// The sequences to print, several at once; none marked prints them all.
class frmOP_FlowProcess_Sequ_Print : public ui::Form {
 public:
  frmOP_FlowProcess_Sequ_Print();
  void VoqLoad(const routing_sequence::Scope& scope);
  std::string Sequencias_Crystal() const;

  ui::ListBox lstSequencia{this, "lstSequencia"};
  ui::CommandButton cmdMarcar{this, "cmdMarcar", "Marcar Todos os Registros"};
  ui::CommandButton cmdDesmarcar{this, "cmdDesmarcar", "Desmarcar Todos os Registros"};
  ui::CommandButton cmdRemover_Materiais{this, "cmdRemover_Materiais", "&Confirmar"};

 private:
  std::vector<int> sequences_;
};

}  // namespace production
