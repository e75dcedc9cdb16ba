// frmFluxoCaixa, "Fluxo de Caixa": the realised cash flow of a period. The filter page chooses
// the branch, period, outgoing series, settlement movement types, bank accounts and cash-flow
// accounts; "&Processar" refills the workstation's work set and lists the twelve analysis views,
// each built as a spreadsheet on the analysis page (by day, month or year; model 1 with bank
// balances and percentages, model 2 by expense group), which prints and exports to CSV. Only
// the realised kind is processed. One instance, shown from the main window's menu.
#pragma once

#include <string>
#include <vector>

#include "finance/cash_flow/realised_flow_store.h"
#include "finance/cash_flow/realised_sheet.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/date_range.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/task_dialog.h"

namespace finance::cash_flow {

class frmFluxoCaixa : public ui::Form {
 public:
  static constexpr int kPageFilters = 0, kPageAnalysis = 1;

  frmFluxoCaixa();

  void Form_Load() override;
  void optFluxo_Previsto_Click();
  void optFluxo_Realizado_Click();
  void optFluxo_Ignorar_Click();
  void perFluxoCaixa_Search(std::string& key, bool& found, int mode);
  void cmdLimpar_Filtros_Click();
  void cmdProcessar_Click();
  void Carregar_Contas_Correntes();
  void Carregar_Movimentos_Quitacao();
  // The filter set of the screen's controls.
  RealisedFilter Montar_Filtros();

  void cboTipo_Analise_Click();
  // The view of the chosen entry: its code, -1 when none is chosen.
  int selected_view() const;
  void Montar_Planilha(int code);
  // The cell of `key` in the period's column of the spreadsheet shown.
  bool Localizar_Celula(int day, int month, int year, const std::string& key, int& row,
                        int& column) const;
  const Sheet& sheet() const { return sheet_; }
  const std::string& sContas_Correntes() const { return contas_correntes_; }

  void cmdPrint_Click();
  void cmdExportCSV_Orc_Sint_Click();
  void tabFluxo_Click();

  ui::TabControl tabFluxo{this, "tabFluxo", 2};
  // Filter page.
  ui::Panel panToolbar{this, "panToolbar"};
  ui::CommandButton cmdLimpar_Filtros{this, "cmdLimpar_Filtros", "&Limpar Filtros"};
  ui::CommandButton cmdProcessar{this, "cmdProcessar", "&Processar"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Sair"};
  ui::Frame fraTipo{this, "fraTipo", "Tipo de Fluxo de Caixa"};
  ui::OptionButton optFluxo_Previsto{this, "optFluxo_Previsto", "Fluxo de Caixa PREVISTO (Futuro)"};
  ui::OptionButton optFluxo_Realizado{this, "optFluxo_Realizado",
                                      "Fluxo de Caixa REALIZADO (Histórico)"};
  ui::ComboBox cboFilial{this, "cboFilial", ui::vbComboDropdownList};
  ui::Frame fraPeriodo{this, "fraPeriodo", "Período"};
  ui::DateRange dtrPeriodo{this, "dtrPeriodo"};
  ui::Frame fraSeries{this, "fraSeries", "Séries Fiscais de Saída"};
  ui::ListView lvwSeries{this, "lvwSeries"};
  ui::Frame fraMovimentos{this, "fraMovimentos",
                          "Movimentos Financeiros de Quitação considerados no Fluxo REALIZADO"};
  ui::ReportControl rptMovimentos{this, "rptMovimentos"};
  ui::Frame fraContas{this, "fraContas", "Contas Correntes Consideradas"};
  ui::CommandButton cmdMarcar{this, "cmdMarcar", "Marcar Todos"};
  ui::CommandButton cmdDesmarcar{this, "cmdDesmarcar", "Desmarcar Todos"};
  ui::ReportControl rptContas{this, "rptContas"};
  ui::CheckBox chkContasCredito{this, "chkContasCredito",
                                "Exibir contas de Crédito de Cliente/Fornecedor"};
  ui::Frame fraFluxoCaixa{this, "fraFluxoCaixa", "Contas Fluxo de Caixa"};
  ui::OptionButton optFluxo_Apenas{this, "optFluxo_Apenas", "Incluir APENAS"};
  ui::OptionButton optFluxo_Ignorar{this, "optFluxo_Ignorar", "IGNORAR"};
  ui::Label lblFluxoCaixa{this, "lblFluxoCaixa", "estas Contas Fluxo de Caixa"};
  ui::PersistCombo perFluxoCaixa{this, "perFluxoCaixa"};
  ui::CheckBox chkTitulo_Avulso{this, "chkTitulo_Avulso",
                                "Também incluir títulos avulsos, ou seja, que não estejam"
                                " amarrados a nenhuma série fiscal de saída"};
  ui::CheckBox chkDescontarCredito{
      this, "chkDescontarCredito",
      "Considerar movimentos de Crédito de Sacado/Cedente (pagamento a maior) como movimentos"
      " negativos, descontando do valor total recebido ou pago"};
  ui::CheckBox chkPedido_Compra{
      this, "chkPedido_Compra",
      "Considerar Pedidos de Compra Pendentes no Fluxo de Caixa Previsto"};
  ui::Frame fraFormatacao{this, "fraFormatacao", "Opções de Formatação"};
  ui::CheckBox chkBrancoPreto{this, "chkBrancoPreto",
                              "Gerar planilha em Preto e Branco, sem colorir as células"};
  ui::CheckBox chkSuprimir_Contas_Zeradas{
      this, "chkSuprimir_Contas_Zeradas",
      "Não exibir as Contas Fluxo de Caixa zeradas, ou seja, que não tiveram nenhuma"
      " movimentação no período"};
  ui::CheckBox chkNaoNegritar{this, "chkNaoNegritar", "Não utilizar negrito nas células de total"};
  // Analysis page.
  ui::Panel panToolbarAnalise{this, "panToolbarAnalise"};
  ui::CommandButton cmdPrint{this, "cmdPrint", "Imprimir Planilha"};
  ui::CommandButton cmdCollapse_Cons{this, "cmdCollapse_Cons", "Recolher Árvore"};
  ui::CommandButton cmdExpand_Cons{this, "cmdExpand_Cons", "Expandir Árvore"};
  ui::CommandButton cmdExportCSV_Orc_Sint{this, "cmdExportCSV_Orc_Sint", "Exportar para CSV"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "Sair"};
  ui::ComboBox cboTipo_Analise{this, "cboTipo_Analise", ui::vbComboDropdownList};
  ui::ReportControl rptAnalise{this, "rptAnalise"};

  ui::StatusBar stdStatus{this, "stdStatus"};
  ui::TaskDialog tskDialog{this, "tskDialog"};
  ui::CommonDialog cdlDialog{this, "cdlDialog"};

 private:
  void layout();
  void Preparar_Planilha();
  void show_sheet();
  bool realised() const { return optFluxo_Realizado.Value(); }
  std::vector<std::string> cash_flow_list() const;

  std::string contas_correntes_;
  // The filters of the last processing, which every view of it is built from.
  RealisedFilter processed_;
  bool processed_ignore_ = false;
  std::vector<std::string> processed_accounts_;
  Sheet sheet_;
};

}  // namespace finance::cash_flow
