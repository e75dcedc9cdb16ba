// frmProduct_Request_Maintenance: "Manutenção de Pedidos de Compra", the buyers' working list
// of purchase orders: a filter panel (its further filters behind "Mais Filtros"), a synthetic
// grid of one row per order and an analytic grid of one row per item, and the command bar
// with the order commands (new, details, change, delete, cancel, deliveries, inbound
// documents, prints and report models, approval, supplier confirmation, CRM events, delivery
// dates). Commands that change an order check the user's right when they run, not only
// through the state of their button. The SQL lives in buy_order_browse_store.
#pragma once

#include <string>
#include <vector>

#include "core/text/records_found.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_range.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/image_list.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"
#include "purchasing/buy_orders/browse/buy_order_browse_store.h"

namespace purchasing {

// Shows purchase orders in two grids and runs commands on them. A click arrives in
// CommandBars_Execute, which takes the order of the selected row from selected_key() and branches
// on the control's parameter text to one of the handlers declared here. Several handlers prefer
// the ticked orders from Pedidos_Selecionados and fall back on the selected one. Habilitar_Botoes
// derives the button states from the same selection, the ticks, the open tab and the user's locks.
// Handlers for new, changed, deleted and approved orders end in RefreshGrid, while confirmation
// repaints just the rows of its order.
class frmProduct_Request_Maintenance : public ui::Form {
 public:
  frmProduct_Request_Maintenance();

  // Also the start of the approval sheet's window title, which becomes "Manutenção de Pedidos de
  // Compra - PREVIEW".
  static constexpr const char* kCaption = "Manutenção de Pedidos de Compra";
  // Passed by locked() with each function name when the user's locks are looked up, so another
  // value here would look up other locks.
  static constexpr const char* kMenu = "mnuBuyProductRequest";
  // Synthetic grid columns read by position.
  static constexpr int kTick = 0, kApproval = 1, kConfirmation = 2, kCrm = 3, kNumber = 4,
                       kTotal = 7, kKey = 21, kCritical = 22, kDiscount = 26;
  // Analytic grid columns read by position.
  static constexpr int kItemNumber = 0, kItemPending = 10, kItemKey = 38, kItemProfit = 43,
                       kItemSellNumber = 51, kItemCritical = 53;

  // ---- Filters and grids ----
  buy_orders::browse::BrowseFilter Montar_Filtro() const;
  void cmdRefreshGrid_Click();
  // Commands call this after a dialog or a deletion. The selected row may be another one
  // afterwards, so a handler that still needs its order has to hold the key itself.
  void RefreshGrid();
  void cmdLimpar_Click();
  void cmdMaisFiltros_Click();
  void cmdTelaCheia_Click();
  void perFornecedor_Search(std::string& key, bool& found, int mode);
  void perProduto_Search(std::string& key, bool& found, int mode);
  void txtNota_Entrada_LostFocus();
  void Carregar_Grid_Sintetico();
  void Carregar_Grid_Analitico();

  // ---- Grid tools ----
  void cmdMarcar_Click();
  void cmdDesmarcar_Click();
  void preview(bool analytic);
  void fields(bool analytic);
  void fold(bool analytic, bool expand);
  void export_csv(bool analytic);
  void group_subtotals(bool analytic);

  // ---- Commands ----
  void Habilitar_Botoes();
  // The ticked orders of the synthetic grid, in grid order.
  int Pedidos_Selecionados(std::vector<std::string>& keys) const;
  // The control's parameter text decides what runs. Its id serves to find the control again when
  // its state is switched.
  void CommandBars_Execute(ui::CommandBarControl& control);
  // Gives null when the bar is not built yet or when no control has the id, so a caller has to
  // test the result before using it.
  ui::CommandBarControl* bar_control(int id);
  // The order of the first selected row of the open tab; empty without one or on a group row.
  std::string selected_key() const;
  // The key counts only when no order is ticked; otherwise the ticked orders go to the approval
  // dialog and the key is ignored.
  void Aprovar_Pedidos(const std::string& key);
  // Works on the one order given, even when others are ticked. The caller has already asked for
  // the change lock.
  void Alterar_Prazo_Entrega(const std::string& key);
  // The list outranks the key, and the key outranks the free event. Pass null for the list to work
  // on one order, and an empty key as well for an event tied to no order.
  void Abrir_CRM(const std::string& key, const std::vector<std::string>* keys);
  // Has to run before the approval sheet is previewed or written as PDF, since the sheet is filled
  // from the tables rebuilt here for this order.
  void Gerar_Relatorio_Aprovadores(const std::string& key);
  // Rebuilds the sheet's tables first, so the preview shows the order as it is stored now.
  void Imprimir_Ficha_Aprovacao(const std::string& key);
  // Asks for a memo, then queues one message for each approver. It can stop halfway: messages
  // released before a failed upload stay released.
  void Gerar_Email_Aprovacao(const std::string& key);

  // Filter panel.
  ui::Panel panToolbar{this, "panToolbar"};
  ui::Label lblLabel_Filial{this, "lblLabel_Filial", "Filial Atual:"};
  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::Frame fraFornecedor{this, "fraFornecedor", "Fornecedores"};
  ui::PersistCombo perFornecedor{this, "perFornecedor"};
  ui::Frame fraProduto{this, "fraProduto", "Exibir os que possuírem o produto específico"};
  ui::CodeDescription perProduto{this, "perProduto"};
  ui::Frame fraDocumento{this, "fraDocumento", "Documento Específico"};
  ui::TextBox txtNumeroPedido{this, "txtNumeroPedido"};
  ui::TextBox txtNota_Entrada{this, "txtNota_Entrada"};
  ui::TextBox txtDoc_Requisitante{this, "txtDoc_Requisitante"};
  ui::TextBox txtSC_Atendido{this, "txtSC_Atendido"};
  ui::NumericEdit txtID_Cotacao{this, "txtID_Cotacao", 2};
  ui::Frame fraPeriodo{this, "fraPeriodo", "Período"};
  ui::OptionButton optEmissao{this, "optEmissao", "Emissão"};
  ui::OptionButton optEntrega{this, "optEntrega", "Entrega"};
  ui::DateRange dtrPeriodo{this, "dtrPeriodo"};
  ui::Frame fraBotoes{this, "fraBotoes"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "&Limpar Filtros"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "&Atualizar Grid"};
  ui::CommandButton cmdMaisFiltros{this, "cmdMaisFiltros", "&Mais Filtros >>"};

  // Further filters, shown in place of the grids.
  ui::Frame fraMaisFiltros{this, "fraMaisFiltros"};
  // The further filters' rows, each sized by its own frames.
  ui::Panel panFiltros_1{this, "panFiltros_1"};
  ui::Panel panFiltros_2{this, "panFiltros_2"};
  ui::Panel panFiltros_3{this, "panFiltros_3"};
  ui::Frame fraProd_Desc{this, "fraProd_Desc", "Exibir os que possuírem a descrição parcial"};
  ui::TextBox txtProd_Desc{this, "txtProd_Desc"};
  ui::Frame fraObs{this, "fraObs", "Exibir os que possuírem na observação do item"};
  ui::CheckBox chkObs_Estoque{this, "chkObs_Estoque", "Para Estoque"};
  ui::CheckBox chkObs_Venda{this, "chkObs_Venda", "Para Venda"};
  ui::CheckBox chkObs_UsoInterno{this, "chkObs_UsoInterno", "Uso Interno"};
  ui::Frame fraCriacao{this, "fraCriacao", "Data de Criação"};
  ui::DateRange dtrPeriodo_Criacao{this, "dtrPeriodo_Criacao"};
  ui::Frame fraItens{this, "fraItens", "Exibir aqueles que possuem itens"};
  ui::CheckBox chkParcial{this, "chkParcial", "Pendentes ou Entregues PARCIALMENTE"};
  ui::CheckBox chkTotalEntregue{this, "chkTotalEntregue", "Totalmente Entregues"};
  ui::CheckBox chkTotalPendente{this, "chkTotalPendente", "Totalmente Pendentes"};
  ui::Frame fraOrigem{this, "fraOrigem", "Origem"};
  ui::CheckBox chkOrigem_Nacional{this, "chkOrigem_Nacional", "Nacional"};
  ui::CheckBox chkOrigen_Importado{this, "chkOrigen_Importado", "Importado"};
  ui::Frame fraConfirmacao{this, "fraConfirmacao", "Confirmação pelo Fornecedor"};
  ui::OptionButton optConfirmacao_Confirmados{this, "optConfirmacao_Confirmados",
                                              "Apenas Confirmados"};
  ui::OptionButton optConfirmacao_NaoConfirmados{this, "optConfirmacao_NaoConfirmados",
                                                 "Apenas Não Confirmados"};
  ui::OptionButton optConfirmacao_Ambos{this, "optConfirmacao_Ambos", "Ambos"};
  ui::Frame fraAprovacao{this, "fraAprovacao", "Aprovação do Pedido"};
  ui::CheckBox chkAprovacao_Aguardando{this, "chkAprovacao_Aguardando",
                                       "Exibir somente os AGUARDANDO APROVAÇÃO"};
  ui::CheckBox chkAprovacao_Sim{this, "chkAprovacao_Sim", "Exibir somente os APROVADOS"};
  ui::CheckBox chkAprovacao_Nao{this, "chkAprovacao_Nao", "Exibir somente os REJEITADOS"};
  ui::Frame fraConsumo{this, "fraConsumo", "Exibir Itens de Uso e Consumo"};
  ui::OptionButton optConsumo_Sim{this, "optConsumo_Sim", "Apenas Consumo"};
  ui::OptionButton optConsumo_Nao{this, "optConsumo_Nao", "Apenas os Não Consumo"};
  ui::OptionButton optConsumo_Ambos{this, "optConsumo_Ambos", "Ambos"};
  ui::Frame fraTipoPedido{this, "fraTipoPedido", "Tipo de Pedido"};
  ui::ComboBox cboTipoPedido{this, "cboTipoPedido"};

  // Results.
  ui::TabControl tabPedido{this, "tabPedido", 2};
  ui::Panel panRpt{this, "panRpt"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir"};
  ui::CommandButton cmdField{this, "cmdField", "Campos"};
  ui::CommandButton cmdCollapse{this, "cmdCollapse", "Recolher"};
  ui::CommandButton cmdExpand{this, "cmdExpand", "Expandir"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "CSV"};
  ui::CommandButton cmdGroup_SubTotal{this, "cmdGroup_SubTotal", "Subtotais"};
  // Ticking belongs to the synthetic grid alone; the analytic toolbar has no counterpart to this
  // button and the next.
  ui::CommandButton cmdMarcar{this, "cmdMarcar", "Marcar"};
  ui::CommandButton cmdDesmarcar{this, "cmdDesmarcar", "Desmarcar"};
  ui::CommandButton cmdTelaCheia{this, "cmdTelaCheia", "Tela Cheia"};
  // Handlers find an order here by the trimmed text of column kKey and read its tick from column
  // kTick. Moving a column therefore means changing the position constants as well.
  ui::ReportControl rptPedido{this, "rptPedido"};
  ui::Panel panRpt_Anal{this, "panRpt_Anal"};
  ui::CommandButton cmdRptPreview_Anal{this, "cmdRptPreview_Anal", "Imprimir"};
  ui::CommandButton cmdField_Anal{this, "cmdField_Anal", "Campos"};
  ui::CommandButton cmdCollapse_Anal{this, "cmdCollapse_Anal", "Recolher"};
  ui::CommandButton cmdExpand_Anal{this, "cmdExpand_Anal", "Expandir"};
  ui::CommandButton cmdExportCSV_Anal{this, "cmdExportCSV_Anal", "CSV"};
  ui::CommandButton cmdGroup_SubTotal_Anal{this, "cmdGroup_SubTotal_Anal", "Subtotais"};
  ui::CommandButton cmdTelaCheia_Anal{this, "cmdTelaCheia_Anal", "Tela Cheia"};
  // Shown on tab 1. While that tab is open the ticks of the other grid are not counted for the
  // button states, and the selected row of this grid decides.
  ui::ReportControl rptPedido_Anal{this, "rptPedido_Anal"};
  ui::StatusBar stdStatus{this, "stdStatus"};
  // Holds a single bar, emptied and filled again by Criar_CommandBars. bar_control relies on that
  // bar being the first.
  ui::CommandBars CommandBars{this, "CommandBars"};
  // One dialog shared by the messages shown through task().
  ui::TaskDialog tskDialog{this, "tskDialog"};
  // The grid icons are looked up here by name, such as "Confirmado" and "Nao_Confirmado"; a
  // renamed image has to be renamed in the code too.
  ui::ImageList imgColumn{this, "imgColumn"};
  ui::Timer tmrResize{this, "tmrResize", 100, false};

 protected:
  void Form_Load() override;
  void Form_Unload(int& Cancel) override;

 private:
  void layout_panel();
  void wire();
  // Reads the report models from the database to build the print menu, so the session's connection
  // has to be open first.
  void Criar_CommandBars();
  void reset_consumption();
  void fill_order_types();
  buy_orders::browse::CriticalityLabels criticality_labels() const;
  // Tab 1 gives the analytic grid and every other tab index gives the synthetic one.
  ui::ReportControl& open_grid() { return tabPedido.Tab() == 1 ? rptPedido_Anal : rptPedido; }
  // The same choice for const methods, which may read the grid but not change it. Both versions
  // have to keep the same tab rule.
  const ui::ReportControl& open_grid() const {
    return tabPedido.Tab() == 1 ? rptPedido_Anal : rptPedido;
  }
  void show_count(int count, Voq_Proc::FoundNoun noun);
  // Returns the code of the button pressed, to be compared with values such as Voq_Proc::kTaskYes.
  // Callers that show a plain notice ignore it.
  int task(const std::string& instruction, const std::string& content, int buttons, int icon);
  // Speaks about orders that are not approved, not about the user's rights. Handlers call it when
  // an order's approval is other than 1.
  void access_denied();
  // True means the function is blocked for this user, so callers return or switch the button off
  // on true.
  bool locked(const char* function);
  // The flag chooses between changing the order (true) and showing its details (false).
  void open_order(const std::string& key, bool change);
  void cancel_order(const std::string& key);
  void show_inbound_documents(const std::string& key);
  // The approval passed in belongs to the order of the key. Orders that are printed because they
  // are ticked have theirs read again, one by one.
  void print_models(const std::string& command, const std::string& key, int approval);
  void confirm_order(const std::string& key);
  // Takes no key, because it works on the ticked orders and not on the selected row.
  void show_deliveries();
  void nationalise();
  // The list must hold at least one key, since the first is read without a test. nationalise()
  // turns an empty list away before calling.
  bool Verificar_Fornecedor_Moeda(const std::vector<std::string>& keys);
  bool full_screen_ = false;
};

}  // namespace purchasing
