// frmOP_Maintenance, "Manutenção de Ordens de Produção": the production order console. Its
// filter panel and appointment filter become bound clauses (console_clause); each tab lists
// what they let through (orders, component lines, appointments, programmings) and the consult
// tab runs the consult named in cboConsulta. The command bar posts programmings, opens the
// manual appointment and the routing sheet, builds cascade orders, recalculates and prints
// manufacturing costs, prints the pending separations and opens the reports dialog. Every
// command that changes data checks the user's edit right on the console first.
#pragma once

#include <string>
#include <vector>

#include "core/text/records_found.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/date_range.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"
#include "production/console/console_clause.h"

namespace production {

// Holds the console's filter controls, its five grids and its command bar in one form object. The
// filter controls are read into clauses, the loading methods fill the grids from them, and the
// commands read their targets back from the grids as ticked rows or as the selected row. Since a
// reload replaces what those rows hold, a command takes its keys out before it calls RefreshGrid.
// Two private strings carry a choice made in the consult grid to the timer that opens the route
// step.
inline constexpr const char* kConsultaCarteira = "Carteira: Pedidos Pendentes x OP";
// The consult captions double as identifiers: rptOP_Cons_Button compares cboConsulta.Text() with
// them to decide what a click in a column means. The combo entry must therefore match the constant
// exactly, accents included, or the click does nothing.
inline constexpr const char* kConsultaTempoMedio =
    "Apontamentos: Tempo Médio por Atividade/Operação";
// Under this consult a click in column 0 copies the cell's text into txtOP and opens the
// appointments tab, so that column has to hold a value the order filter understands.
inline constexpr const char* kConsultaCusto = "Custo: Apontamentos x Faturamento";

// The controls are members initialised in declaration order, after the ui::Form base, and each is
// handed the form and its own name. An initialiser may therefore refer only to controls declared
// above it.
class frmOP_Maintenance : public ui::Form {
 public:
  frmOP_Maintenance();

  // The filter clause of the filter panel for the view, and the appointment filter's.
  console::Clause Montar_Filtro(console::View view) const;
  // The default view suits the appointments tab; a caller building the clause for another view has
  // to name it.
  console::Clause Montar_Filtro_Apontamento(console::View view = console::View::Appointments) const;

  // Commands call this after a dialog or a posting returns, mostly without checking whether the
  // user changed something, so it has to be harmless to run when nothing changed.
  void RefreshGrid();
  void cmdRefreshGrid_Click() { RefreshGrid(); }
  void cmdQry_Refresh_Click();
  void cmdMaisFiltros_Click();
  void Atualizar_Comandos();
  void CommandBars_Execute(ui::CommandBarControl& control);

  // The views.
  void Carregar_Sintetico();
  void Carregar_Analitico();
  void Carregar_Apontamentos();
  void Carregar_Programacoes();
  void Carregar_Carteira_Pedidos();
  void Carregar_Tempo_Medio();
  void Carregar_Custo_Faturamento();

  // The commands.
  bool Possui_Marcados();
  // Takes the order key, but the dialog it opens is given the order number, so the order is looked
  // up first. An unknown key opens nothing.
  void Abrir_Apontamento_Manual(const std::string& sPror_Pkey);
  // A false result covers a cancelled dialog, an automatic answer with nothing produced, an order
  // that cannot be read, an exception and a posting that was refused. Callers can count failures
  // with it but cannot tell the cause. With bMensagem_Sucesso false a success is silent, which
  // suits a batch.
  bool Baixar_Programacao(const std::string& sPror_Pkey, const std::string& sProm_Pkey,
                          bool bMensagem_Sucesso, bool bBaixar_Automatico);
  void Abrir_Ficha_Circulante(const std::string& sPror_Pkey);
  // False also means that the user declined the question, lacks the right to include orders or
  // picked an order that is itself part of a cascade. The user has been told about the last two by
  // the time it returns.
  bool Gerar_Cascata(const std::string& sPror_Pkey, bool bEstrutura_Completa,
                     const std::string& sLog);
  // The chosen programmings stand or fall together: one that is not finished stops the run before
  // a cost is calculated.
  void Recalcular_Custo_Programacoes(bool bCusto_Medio);
  void Imprimir_Custo_Fabricacao();
  void Imprimir_Separacoes_Pendentes();

  void cmdMarcar_Progr_Click();
  void cmdDesmarcar_Progr_Click();
  void cmdGroup_SubTotal_Click();
  void cmdAtividade_Add_Click();
  void cmdAtividade_Remove_Click();
  void cmdAtividade_Clear_Click();
  void cmdProd_Descricao_Add_Click();
  void cmdLimpar_Click();

  // The order key of the first selected row of the visible tab ("" without one).
  std::string selected_order() const;

  ui::CommandBars CommandBars{this, "CommandBars"};

  // Filter panel.
  ui::Frame fraDocumento{this, "fraDocumento", "Documentos"};
  // rptOP_Cons_Button also writes here, and unlike its handling of the product and activity
  // filters it leaves the new text in place.
  ui::TextBox txtOP{this, "txtOP"};
  ui::TextBox txtClassificacao{this, "txtClassificacao"};
  ui::TextBox txtNossoPedido{this, "txtNossoPedido"};
  ui::TextBox txtPedidoCliente{this, "txtPedidoCliente"};
  ui::Frame fraPeriodo{this, "fraPeriodo", "Período"};
  ui::DateRange dtrPeriodo{this, "dtrPeriodo"};
  ui::OptionButton optEmissao{this, "optEmissao", "Emissão"};
  ui::OptionButton optEntrega{this, "optEntrega", "Entrega"};
  ui::OptionButton optConcluida{this, "optConcluida", "Concluída"};
  ui::Frame fraPosicao{this, "fraPosicao", "Posição"};
  ui::ComboBox cboPosicao{this, "cboPosicao"};
  ui::ComboBox cboTipoOP{this, "cboTipoOP"};
  ui::ComboBox cboStatusOP{this, "cboStatusOP"};
  ui::ComboBox cboRota{this, "cboRota"};
  ui::Frame fraProgramacao{this, "fraProgramacao", "Programada"};
  ui::OptionButton optProg_Sim{this, "optProg_Sim", "Sim"};
  ui::OptionButton optProg_Nao{this, "optProg_Nao", "Não"};
  ui::OptionButton optProg_Parcial{this, "optProg_Parcial", "Parcial"};
  ui::OptionButton optProg_Ambos{this, "optProg_Ambos", "Ambos"};
  ui::Frame fraProduto{this, "fraProduto", "Produto"};
  // Entries are pairs of key and description. The average time consult swaps them for a single
  // product while the appointments tab loads and then adds the saved pairs back.
  ui::PersistCombo perProduto{this, "perProduto"};
  ui::Frame fraProdutoTipo{this, "fraProdutoTipo", ""};
  // This button and optProd_Componente work as a pair. rptOP_Cons_Button saves the state of
  // optProd_Componente alone and later sets one of the two, so a third choice in the group would
  // be lost there.
  ui::OptionButton optProd_Fabricado{this, "optProd_Fabricado", "Fabricado"};
  ui::OptionButton optProd_Componente{this, "optProd_Componente", "Componente"};
  ui::Frame fraProdutoGrade{this, "fraProdutoGrade", ""};
  ui::OptionButton optProduto_Especifico{this, "optProduto_Especifico", "Específico"};
  ui::OptionButton optProduto_Pai_Grade{this, "optProduto_Pai_Grade", "Pai de Grade"};
  ui::Frame fraFabricante{this, "fraFabricante", "Fabricante"};
  ui::PersistCombo perFactory{this, "perFactory"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "&Limpar Filtros"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "&Atualizar Grid"};
  ui::CommandButton cmdMaisFiltros{this, "cmdMaisFiltros", "&Mais Filtros >>"};

  // Extended filters (in place of the tabs).
  ui::Frame fraMaisFiltros{this, "fraMaisFiltros", ""};
  ui::TabControl tabFiltros{this, "tabFiltros", 3};
  ui::Frame fraDescricao{this, "fraDescricao", "Descrição do Produto contendo"};
  ui::ComboBox cboProd_Descricao{this, "cboProd_Descricao", ui::vbComboDropdown};
  ui::CommandButton cmdProd_Descricao_Add{this, "cmdProd_Descricao_Add", "Adicionar"};
  ui::Frame fraDescricaoModo{this, "fraDescricaoModo", ""};
  ui::OptionButton optExibir{this, "optExibir", "Exibir"};
  ui::OptionButton optNaoExibir{this, "optNaoExibir", "Não Exibir"};
  ui::Frame fraFollowUp{this, "fraFollowUp", "Follow-Up"};
  ui::TextBox txtMemoFollowUp{this, "txtMemoFollowUp"};
  ui::CheckBox chkExibirFollowuUp{this, "chkExibirFollowuUp",
                                  "Exibir somente componentes com Follow-Up"};
  ui::CheckBox chkQuarentena{this, "chkQuarentena", "Somente com saldo em quarentena"};
  ui::Frame fraApontamento{this, "fraApontamento", "Data do Apontamento"};
  ui::DateRange dtrPeriodo_Apontamento{this, "dtrPeriodo_Apontamento"};
  ui::Frame fraEquipamento{this, "fraEquipamento", "Equipamento Específico"};
  ui::PersistCombo perEquipamento{this, "perEquipamento"};
  ui::Frame fraTecnico{this, "fraTecnico", "Técnico Específico"};
  ui::PersistCombo perTecnico{this, "perTecnico"};
  ui::Frame fraAtividade{this, "fraAtividade", "Atividade Específica"};
  // The list itself is what gets saved and restored around a consult click, not the typed text. An
  // entry made by that click is the activity's text, 200 spaces and then the value of consult
  // column 8, which keeps the second part out of sight.
  ui::ComboBox cboAtividade{this, "cboAtividade", ui::vbComboDropdown};
  ui::CommandButton cmdAtividade_Add{this, "cmdAtividade_Add", "+"};
  ui::CommandButton cmdAtividade_Remove{this, "cmdAtividade_Remove", "-"};
  ui::CommandButton cmdAtividade_Clear{this, "cmdAtividade_Clear", "Limpar"};
  ui::CheckBox chkApontAberto{
      this, "chkApontAberto",
      "Exibir somente apontamentos em aberto no Módulo Coletor (sem data/hora de conclusão)"};

  // Tabs and grids.
  ui::TabControl tabOp{this, "tabOp", 5};
  ui::Panel panRpt{this, "panRpt"};
  ui::CommandButton cmdField{this, "cmdField", "Campos"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "Exportar CSV"};
  // Column 0 carries the tick that the batch appointment and the component need commands read.
  ui::ReportControl rptOP{this, "rptOP"};
  ui::Panel panRpt_Anal{this, "panRpt_Anal"};
  ui::CommandButton cmdField_Anal{this, "cmdField_Anal", "Campos"};
  ui::CommandButton cmdExportCSV_Anal{this, "cmdExportCSV_Anal", "Exportar CSV"};
  ui::ReportControl rptOP_Anal{this, "rptOP_Anal"};
  ui::Panel panRpt_Apon{this, "panRpt_Apon"};
  ui::CommandButton cmdField_Apon{this, "cmdField_Apon", "Campos"};
  ui::CommandButton cmdExportCSV_Apon{this, "cmdExportCSV_Apon", "Exportar CSV"};
  ui::CommandButton cmdGroup_SubTotal{this, "cmdGroup_SubTotal", "Subtotais"};
  // cmdGroup_SubTotal_Click addresses columns of this grid by literal index, so inserting a column
  // shifts its subtotals.
  ui::ReportControl rptOP_Apon{this, "rptOP_Apon"};
  ui::Panel panRpt_Progr{this, "panRpt_Progr"};
  ui::CommandButton cmdField_Progr{this, "cmdField_Progr", "Campos"};
  ui::CommandButton cmdExportCSV_Progr{this, "cmdExportCSV_Progr", "Exportar CSV"};
  ui::CommandButton cmdMarcar_Progr{this, "cmdMarcar_Progr", "Marcar Todos"};
  ui::CommandButton cmdDesmarcar_Progr{this, "cmdDesmarcar_Progr", "Desmarcar Todos"};
  // Ticks here choose the programmings to post, recalculate or print. Without a tick those
  // commands take the first selected row.
  ui::ReportControl rptOP_Prog{this, "rptOP_Prog"};
  ui::Panel panRpt_Cons{this, "panRpt_Cons"};
  ui::ComboBox cboConsulta{this, "cboConsulta"};
  ui::CommandButton cmdQry_Refresh{this, "cmdQry_Refresh", "&Consultar"};
  ui::CommandButton cmdField_Cons{this, "cmdField_Cons", "Campos"};
  ui::CommandButton cmdExportCSV_Cons{this, "cmdExportCSV_Cons", "Exportar CSV"};
  ui::ReportControl rptOP_Cons{this, "rptOP_Cons"};

  ui::StatusBar stdStatus{this, "stdStatus"};
  ui::TaskDialog tskDialog{this, "tskDialog"};
  // Shared by the CSV exports, so export_csv clears the file name before showing it.
  ui::CommonDialog cdlDialog{this, "cdlDialog"};
  // Opens the critical-route step chosen by "Ajustar Tempo" once the grid's event is over.
  ui::Timer tmrRota{this, "tmrRota"};

 protected:
  void Form_Load() override;

 private:
  void lay_out();
  void wire();
  // Can be run again, because it deletes the existing bars before adding its own.
  void build_command_bar();
  console::OrderFilter order_filter() const;
  ui::ReportControl& grid_of(int tab);
  void finish_tab_view(ui::ReportControl& grid, int count, Voq_Proc::FoundNoun noun);
  void finish_consult();
  void rptOP_Anal_ValueChanging(ui::ReportRow& row, ui::ReportColumn& column,
                                ui::ReportRecordItem& item, vb::Variant& value, bool& cancel);
  void rptOP_Anal_ValueChanged(ui::ReportRow& row, ui::ReportColumn& column,
                               ui::ReportRecordItem& item);
  void rptOP_Cons_Button(ui::ReportRow& row, ui::ReportColumn& column, ui::ReportRecordItem& item);
  // The marked programmings of rptOP_Prog (order, programming) in display order.
  std::vector<std::pair<std::string, std::string>> marked_programmings();
  // Whether the user may change data from the console; tells him when not.
  bool may_change();
  // Ends without a message when export is not permitted, when the user cancels or when the writer
  // reports failure.
  void export_csv(ui::ReportControl& grid);
  void task(const std::string& instruction, const std::string& text);
  bool task_confirm(const std::string& instruction, const std::string& text);
  // Runs once for a click: it disables the timer before it opens the dialog.
  void tmrRota_Timer();

  // Written by rptOP_Cons_Button and read by tmrRota_Timer. The timer is started only when
  // route_step_ is not empty.
  std::string route_step_, route_product_;
};

}  // namespace production
