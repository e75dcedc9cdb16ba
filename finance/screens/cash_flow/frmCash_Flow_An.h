// frmCash_Flow_An, "Fluxo de Caixa Previsto e Realizado": the cash-flow analysis of a period,
// either the forecast of what is still open (receivables, payables, pending transfers, and on
// request purchase orders and cheques in custody, with a forecast of the bank balance from the
// chosen accounts or a typed balance) or the realised settlements less reversals. "&Processar"
// runs the mode's engine and shows the result on the analysis page in the layout chosen: the
// synthetic grid by day or month, with groups or percentages, the analytic daily list or the
// summary by runs of days. One instance, opened from the main window's menu.
#pragma once

#include <string>
#include <vector>

#include "core/reports/Cls_Crystal.h"
#include "finance/cash_flow/projection_store.h"
#include "finance/cash_flow/realised_flow_store.h"
#include "platform/ui/chart.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/report_control.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"

namespace finance::cash_flow {

class frmCash_Flow_An : public ui::Form {
 public:
  static constexpr int kPageFilters = 0, kPageAnalysis = 1, kPageCharts = 2, kPageReports = 3;

  frmCash_Flow_An();

  void Form_Load() override;
  void optAbertos_Click();
  void optQuitados_Click();
  void cmdProcessar_Click();
  // The custody balance of the cheques of the period, and the account they are projected on.
  void CalculateChequeCustody();
  void chkSaldo_Click();
  void cmdInserirConta_Click();
  void cmdRemover_Click();
  void dtpInicio_Change();
  void dtpFinal_Change();
  void cboLayout_Click();
  void cmdRemover_Conta_Click();
  void cmdRefresh_ResumoPeriodo_Click();
  void flgMovi_Click();
  void cmdDetalhes_Click();
  void cmdExportar_Click();
  void cmdImprimir_Click();
  void cmdTestar_Novo_Fluxo_Click();
  void tabFluxo_Click();
  void cboGrafico_Click();
  void cboFormatoGrafico_Click();
  void cmdTela_Cheia_Click();
  void cmdImprimir_Grafico_Click();
  void cboType_Click();
  void cmdPrint_Click();
  void cmdLimpar_Click();
  // Rewrites the workstation's cost-centre rows from its realised rows.
  void FillCostCentreFlow();
  // Enables the print's cash-flow account filter, clearing its accounts when it goes off.
  void SetCashFlowFieldState(bool enabled);
  // The template, formulas and selection of the chosen print; false with no print chosen.
  bool prepare_report(Cls_Crystal& report);

  // The layout number of the chosen entry of cboLayout, 0 when none.
  int layout_number() const;
  // The filters as the engines take them.
  ProjectionFilter forecast_filter() const;
  RealisedFilter realised_filter() const;

  ui::TabControl tabFluxo{this, "tabFluxo", 4};
  // Surfaces that keep their rows' columns apart from those around them.
  ui::Panel panTopo{this, "panTopo"};
  ui::Panel panSaldo{this, "panSaldo"};
  ui::Panel panContasAnalise{this, "panContasAnalise"};
  ui::Panel panSeries{this, "panSeries"};
  // Filters.
  ui::Frame fraProcessar{this, "fraProcessar", "Processar Títulos"};
  ui::OptionButton optAbertos{this, "optAbertos", "Fluxo de Caixa PREVISTO (Projeção Futura)"};
  ui::OptionButton optQuitados{this, "optQuitados", "Fluxo de Caixa REALIZADO (Histórico)"};
  ui::ComboBox cboFilial{this, "cboFilial", ui::vbComboDropdownList};
  ui::Frame fraPeriodo{this, "fraPeriodo", "Período"};
  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::DatePicker dtpFinal{this, "dtpFinal"};
  ui::Frame fraFluxo{this, "fraFluxo", "Fluxo PREVISTO"};
  ui::CheckBox chkChequeCustodia{this, "chkChequeCustodia", "Considerar Cheques em Custódia"};
  ui::CheckBox chkPedCompra{this, "chkPedCompra", "Considerar Pedidos de Compra"};
  ui::CheckBox chkSaldo{this, "chkSaldo", "Considerar Conta(s) e Saldo(s) Bancário(s)"};
  ui::OptionButton optSaldo_Manual{this, "optSaldo_Manual", "Saldo Manual"};
  ui::TextBox txtSaldo_Manual{this, "txtSaldo_Manual", "0,00"};
  ui::OptionButton optSaldo_Real{this, "optSaldo_Real",
                                 "Saldo PREVISTO (Compensado + Não (Compensado)"};
  ui::OptionButton optSaldo_Conciliado{this, "optSaldo_Conciliado", "Saldo COMPENSADO"};
  ui::Frame fraBank{this, "fraBank", "Contas para a Análise"};
  ui::CodeDescription txtBank_Cod{this, "txtBank_Cod"};
  ui::ComboBox cboAccount{this, "cboAccount", ui::vbComboDropdownList};
  ui::CommandButton cmdInserirConta{this, "cmdInserirConta", "Inserir para a Análise"};
  ui::ComboBox cboContasAnalise{this, "cboContasAnalise", ui::vbComboDropdownList};
  ui::CommandButton cmdRemover{this, "cmdRemover", "Remover"};
  ui::ComboBox cboPosition{this, "cboPosition", ui::vbComboDropdownList};
  ui::Frame fraCafl{this, "fraCafl", "Contas Fluxo de Caixa no Processamento"};
  ui::OptionButton optIgnorar{this, "optIgnorar", "IGNORAR"};
  ui::OptionButton optApenas{this, "optApenas", "APENAS"};
  ui::CodeDescription txtCafl_Ig_Code{this, "txtCafl_Ig_Code"};
  ui::ComboBox cboCafl_Ig{this, "cboCafl_Ig", ui::vbComboDropdownList};
  ui::CommandButton cmdRemoveAcc{this, "cmdRemoveAcc", "Remover"};
  ui::Frame fraHistorico{this, "fraHistorico", "Fluxo REALIZADO"};
  ui::CodeDescription txtMotyCred_Cod{this, "txtMotyCred_Cod"};
  ui::ComboBox cboMotyCred{this, "cboMotyCred", ui::vbComboDropdownList};
  ui::CommandButton cmdRemoveCred{this, "cmdRemoveCred", ">>"};
  ui::CodeDescription txtMotyDeb_Cod{this, "txtMotyDeb_Cod"};
  ui::ComboBox cboMotyDeb{this, "cboMotyDeb", ui::vbComboDropdownList};
  ui::CommandButton cmdRemoveDeb{this, "cmdRemoveDeb", ">>"};
  ui::CodeDescription txtCafl_Ig_Code_Historico{this, "txtCafl_Ig_Code_Historico"};
  ui::ComboBox cboCafl_Ig_Historico{this, "cboCafl_Ig_Historico", ui::vbComboDropdownList};
  ui::CommandButton cmdRemoveAcc_Historico{this, "cmdRemoveAcc_Historico", "Remover"};
  ui::Frame fraSeries{this, "fraSeries", "Séries"};
  ui::ListView lvwSeries{this, "lvwSeries"};
  ui::CheckBox chkTituloAvulso{
      this, "chkTituloAvulso",
      "Considerar Títulos lançados manualmente (sem série, não atrelado a nota fiscal)"};
  ui::Frame fraProgresso{this, "fraProgresso", "Processamento"};
  ui::Panel panTotal{this, "panTotal"};
  ui::Panel panAtual{this, "panAtual"};
  ui::Panel panBank_Saldo{this, "panBank_Saldo"};
  ui::Panel panDocumento{this, "panDocumento"};
  ui::Panel panVencimento{this, "panVencimento"};
  ui::Panel panDescricao{this, "panDescricao"};
  ui::ProgressBar panStatus{this, "panStatus"};
  ui::Frame fraHelp{this, "fraHelp", "Como funciona?"};
  ui::TextBox lblHelp{this, "lblHelp"};
  ui::CommandButton cmdProcessar{this, "cmdProcessar", "&Processar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};
  ui::CommandButton cmdTestar_Novo_Fluxo{this, "cmdTestar_Novo_Fluxo",
                                         "Testar Novo Fluxo de Caixa"};
  // Analysis.
  ui::ComboBox cboLayout{this, "cboLayout", ui::vbComboDropdownList};
  ui::ComboBox cboContas{this, "cboContas", ui::vbComboDropdownList};
  ui::CommandButton cmdRemover_Conta{this, "cmdRemover_Conta", "&Remover"};
  ui::Frame fraFiltroAnalise{this, "fraFiltroAnalise", "Resumo Simples por Período"};
  ui::Panel panDias{this, "panDias"};
  ui::CommandButton cmdDiasMenos{this, "cmdDiasMenos", "-"};
  ui::CommandButton cmdDiasMais{this, "cmdDiasMais", "+"};
  ui::DatePicker dtpInicioIngressos{this, "dtpInicioIngressos"};
  ui::DatePicker dtpInicioDesembolsos{this, "dtpInicioDesembolsos"};
  ui::CommandButton cmdRefresh_ResumoPeriodo{this, "cmdRefresh_ResumoPeriodo", "Atualizar Grid"};
  ui::Panel panToolbar{this, "panToolbar"};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "Detalhes"};
  ui::CommandButton cmdExportar{this, "cmdExportar", "Exportar"};
  ui::CommandButton cmdImprimir{this, "cmdImprimir", "Imprimir"};
  ui::FlexGrid flgMovi{this, "flgMovi", 1, 1};
  // The grid as it prints: a copy of flgMovi's texts, never shown.
  ui::ReportControl rptImpressao{this, "rptImpressao"};
  // Charts.
  ui::ComboBox cboGrafico{this, "cboGrafico", ui::vbComboDropdownList};
  ui::ComboBox cboFormatoGrafico{this, "cboFormatoGrafico", ui::vbComboDropdownList};
  ui::Frame fraVisualizar{this, "fraVisualizar", "Visualizar no Gráfico"};
  ui::CheckBox chkIngressos{this, "chkIngressos", "Ingressos"};
  ui::CheckBox chkDesembolsos{this, "chkDesembolsos", "Desembolsos"};
  ui::CheckBox chkSaldoBanco{this, "chkSaldoBanco", "Saldo Bancário"};
  ui::CheckBox chkTotalDia{this, "chkTotalDia", "Total do Dia/Mês"};
  ui::CommandButton cmdTela_Cheia{this, "cmdTela_Cheia", "Tela Cheia"};
  ui::CommandButton cmdImprimir_Grafico{this, "cmdImprimir_Grafico", "Imprimir"};
  ui::Chart mscEntrada{this, "mscEntrada"};
  // Reports.
  ui::ComboBox cboType{this, "cboType", ui::vbComboDropdownList};
  ui::ComboBox cboOrdem{this, "cboOrdem", ui::vbComboDropdownList};
  ui::Panel panOrdem{this, "panOrdem"};
  ui::OptionButton optOrder_ASC{this, "optOrder_ASC", "Ascendente"};
  ui::OptionButton optOrder_DESC{this, "optOrder_DESC", "Descendente"};
  ui::Frame fraFluxoCaixa{this, "fraFluxoCaixa", "Conta Fluxo de Caixa"};
  ui::CodeDescription perCashFlow{this, "perCashFlow"};
  ui::ComboBox cboCashFlow{this, "cboCashFlow", ui::vbComboDropdownList};
  ui::CommandButton cmdRemoveCashFlow{this, "cmdRemoveCashFlow", "Remover"};
  ui::CommandButton cmdPrint{this, "cmdPrint", "Im&primir"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "&Limpar"};
  ui::StatusBar stdTeste{this, "stdTeste"};
  ui::CommonDialog cdlDialog{this, "cdlDialog"};

 private:
  void layout();
  void wire();
  bool forecast() const { return optAbertos.Value(); }
  void fill_movement_types();
  void look_up_bank(std::string& key, bool& found, int mode);
  void add_looked_up(ui::CodeDescription& field, ui::ComboBox& list, std::string& key, bool& found,
                     int mode, int kind);
  void starting_balances();
  // The chosen print's template; "" when none is chosen.
  std::string report_template() const;
  // Fills the print list with the mode's catalogue, none chosen.
  void fill_report_types();
};

}  // namespace finance::cash_flow
