// The processing of the cash-flow analysis and its analysis page: the layouts of each mode, the
// realised bank accounts, the summary's refresh, the details of a row, the CSV export and the
// print of the grid.
#include <span>

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/grids/grid_print.h"
#include "core/services/hook_registry.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "finance/banks/cash_flow_store.h"
#include "finance/cash_flow/cash_flow_lists.h"
#include "finance/cheques/cheque_register_store.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/screens/cash_flow/Cls_Grafics_Qry_Financeiro.h"
#include "finance/screens/cash_flow/frmCash_Flow_An.h"
#include "finance/screens/finance_openers.h"
#include "finance/screens/titles/frmAccount_ToPay.h"
#include "finance/screens/titles/frmAccount_ToReceive_New.h"
#include "platform/db/error.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance::cash_flow {

namespace {

// One grid layout on offer. The number is the key kept in cboLayout and read back by
// layout_number(); the kind and the three flags are what cboLayout_Click passes to the grid
// builder. Several layouts share a kind, so the row handlers test the number.
struct Layout {
  // Unique within its own list only. Positions cannot replace it: number 5 is the third forecast
  // entry and the second realised one.
  int number;
  const char* caption;
  // The forecast list also uses 5 and 6, for the daily and monthly grouped layouts of "Modelo 2".
  int kind;  // 1 by day, 2 by month, 3 analytic, 4 summary
  // The flags default to false, so an entry lists them only up to the last one it needs: {7, ...,
  // 2, true, true} is grouped with percentages and leaves over_credits false.
  bool groups = false;
  bool perc = false;
  // Set only where perc is set too. It is the one setting that tells forecast layout 8 from layout
  // 7.
  bool over_credits = false;
};

// The forecast layouts in list order.
constexpr Layout kForecast[] = {
    {1, "Sintético por Conta Diário", 1},
    {2, "Sintético por Conta Mensal", 2},
    {5, "Sintético por Conta Diário Grupos - Modelo 1", 1, true},
    {6, "Sintético por Conta Mensal Grupos - Modelo 1", 2, true},
    {9, "Sintético por Conta Diário Grupos - Modelo 2", 5, true},
    {10, "Sintético por Conta Mensal Grupos - Modelo 2", 6, true},
    {7, "Sintético por Conta Mensal Grupos % - Considerando Créditos e Débitos", 2, true, true},
    {8, "Sintético por Conta Mensal Grupos % - Considerando Créditos", 2, true, true, true},
    {3, "Analítico Diário", 3},
    {4, "Resumo Simples por Período", 4},
};

// No entry has number 3 or kind 4, so in realised mode flgMovi_Click never enables the details
// button and the summary filter stays hidden.
constexpr Layout kRealised[] = {
    {1, "Sintético por Conta Diário", 1},
    {5, "Sintético por Conta Diário Grupos", 1, true},
    {2, "Sintético por Conta Mensal", 2},
    {6, "Sintético por Conta Mensal Grupos", 2, true},
    {7, "Sintético por Conta Mensal Grupos - Representatividade em % Sobre o Total", 2, true, true},
    {8, "Sintético por Conta Mensal Grupos - Representatividade em % dos Débitos sobre os Créditos",
     2, true, true, true},
};

// Searches the list of the current mode only, as 7 and 8 have different captions in each. The
// pointer leads into a constant array and stays valid; callers must check it for null.
const Layout* find_layout(bool forecast, int number) {
  for (const Layout& l :
       forecast ? std::span<const Layout>(kForecast) : std::span<const Layout>(kRealised))
    if (l.number == number) return &l;
  // Also the result for 0, which layout_number() gives when no layout is selected.
  return nullptr;
}

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// A caption read as a number; "N/A" and other texts count 0.
double caption_number(const std::string& caption) {
  return Marn_Generic::SqlNumberValue(db::Value(caption), 2);
}

}  // namespace

// Uses 0 for "none selected", a number neither list contains, so the comparisons with 3 fail as
// well.
int frmCash_Flow_An::layout_number() const {
  if (cboLayout.ListIndex() < 0) return 0;
  return static_cast<int>(vb::Val(ui::selected_key(cboLayout)));
}

// Checks the input, runs the projection in forecast mode and then opens the analysis, chart and
// report pages. The realised branch runs no projection: it only fills the layout list, and
// cboLayout_Click builds its grid from realised_filter(). The layout list and the grid rows are
// emptied before the checks, so a refused run leaves no earlier result in them.
void frmCash_Flow_An::cmdProcessar_Click() {
  cboLayout.Clear();
  cboFormatoGrafico.Clear();
  ui::add_keyed(cboFormatoGrafico, "Sintético por Conta Diário", "1");
  ui::add_keyed(cboFormatoGrafico, "Sintético por Conta Mensal", "2");
  // The one row kept is the header, from which cmdImprimir_Click takes the column titles.
  flgMovi.SetRows(1);
  // Concerns a forecast with a starting balance only. A typed balance supplies its own entry;
  // otherwise at least one account must already be in cboContasAnalise.
  if (forecast() && chkSaldo.Value() == ui::vbChecked) {
    if (optSaldo_Manual.Value()) {
      // The typed balance opens the flow once, however often the period is processed.
      if (ui::find_key(cboContasAnalise, "") < 0)
        ui::add_keyed(cboContasAnalise, kManualBalance, "");
      cboContasAnalise.SetListIndex(0);
    } else if (cboContasAnalise.ListCount() == 0) {
      warn(
          "Você optou por realizar Previsão de Saldo Bancário. Esta opção torna obrigatória a"
          " seleção de um Banco e uma Conta Bancária.");
      return;
    }
  }
  if (cboMotyCred.ListCount() == 0) {
    warn("É obrigatório a especificação de pelo menos 1 movimento de baixa.");
    return;
  }
  // Only whole days are compared. A period that starts and ends on the same day passes even if the
  // first picker holds 15:00 and the second 08:00.
  if (dtpFinal.Date().date_part() < dtpInicio.Date().date_part()) {
    warn("O período final não pode ser inferior ao inicial.");
    return;
  }
  // A second press while the run goes on is refused.
  cmdProcessar.SetEnabled(false);
  ui::BusyPointer busy;
  // The pages are made visible at the end of the block, so a database error skips them and ends in
  // the warning. The button is enabled again after the handler in both cases.
  try {
    if (!forecast()) {
      // Accounts can be removed in realised mode only; in a forecast cboContas holds the starting
      // balances written by starting_balances().
      cmdRemover_Conta.SetEnabled(true);
      for (const Layout& l : kRealised)
        ui::add_keyed(cboLayout, l.caption, std::to_string(l.number));
    } else {
      cmdRemover_Conta.SetEnabled(false);
      for (const Layout& l : kForecast)
        ui::add_keyed(cboLayout, l.caption, std::to_string(l.number));
      // Commits its own transaction before the projection starts. A database error here goes to
      // the handler below, and the projection does not run.
      if (chkChequeCustodia.Value() == ui::vbChecked) CalculateChequeCustody();
      ProjectionProgress progress;
      progress.expected = [this](int n) {
        panTotal.SetCaption(std::to_string(n));
        panAtual.SetCaption("0");
      };
      // This caption is data as well as display: cboLayout_Click, the summary refresh and
      // prepare_report read the opening balance back from it. That is why it is not cleared with
      // the progress panels below.
      progress.opening_balance = [this](const std::string& b) { panBank_Saldo.SetCaption(b); };
      progress.row = [this](const ProjectedItem& item, int percent) {
        panAtual.SetCaption(std::to_string(item.order));
        panStatus.SetValue(percent);
        panDocumento.SetCaption(item.document);
        panVencimento.SetCaption(vb::Format(vb::Variant(item.due), "dd/mm/yyyy"));
        panDescricao.SetCaption(item.description);
      };
      // A false result ends the run before any page is shown. The button is enabled here because
      // this return skips the line after the handler.
      if (!Cls_Grafics_Qry_Financeiro().MontaGrid_Futuro(forecast_filter(), progress)) {
        cmdProcessar.SetEnabled(true);
        return;
      }
      starting_balances();
      for (ui::Panel* p : {&panTotal, &panAtual, &panDocumento, &panVencimento, &panDescricao})
        p->SetCaption("");
      panStatus.SetValue(0);
    }
    tabFluxo.SetTabVisible(kPageAnalysis, true);
    tabFluxo.SetTabVisible(kPageCharts, true);
    tabFluxo.SetTabVisible(kPageReports, true);
    tabFluxo.SetTab(kPageAnalysis);
    cboLayout.SetListIndex(0);
    // Going through -1 makes the step to 0 a change of selection even when entry 0 was already
    // selected, as this list is not refilled here.
    cboGrafico.SetListIndex(-1);
    cboGrafico.SetListIndex(0);
    cboFormatoGrafico.SetListIndex(0);
  } catch (const db::Error& e) {
    warn("Não foi possível processar o fluxo de caixa: " + std::string(e.what()));
  }
  cmdProcessar.SetEnabled(true);
}

// The cheque count reaches the panel only after the commit. On a database error the scope ends
// without one, and the exception goes on to the handler of cmdProcessar_Click.
void frmCash_Flow_An::CalculateChequeCustody() {
  panDescricao.SetCaption("CALCULANDO CUSTÓDIA DOS CHEQUES, AGUARDE...");
  // The account and every balance in one step: a failure leaves neither half done.
  Marn_Generic::TransactionScope tx("frmCash_Flow_An.CalculateChequeCustody");
  banks::CashFlowStore().ensure_custody_account();
  const long long cheques = cheques::refresh_custody(dtpInicio.Date(), dtpFinal.Date());
  tx.commit();
  panTotal.SetCaption(std::to_string(cheques));
  panDescricao.SetCaption("");
}

// Rebuilds cboContas in one of three ways: "N/A" with no analysed account, the manual entry when
// the list begins with it, or one entry per account. Each way adds at least one entry, so
// selecting index 0 at the end is valid.
void frmCash_Flow_An::starting_balances() {
  cboContas.Clear();
  const ProjectionFilter f = forecast_filter();
  if (f.analysed_accounts.empty()) {
    cboContas.AddItem("N/A");
  } else if (f.analysed_accounts.front() == kManualBalance) {
    cboContas.AddItem(kManualBalance);
  } else {
    Cls_FinanceMoviment engine(Session().Connection());
    // The balance is appended to the visible text only, while the key stays the plain account key.
    // GetSaldo is asked with 3 when optSaldo_Real is chosen and with 1 otherwise.
    for (const std::string& key : f.analysed_accounts) {
      const std::string caption = analysis_caption(key);
      ui::add_keyed(
          cboContas,
          caption + vb::Format(vb::Variant(engine.GetSaldo(key, optSaldo_Real.Value() ? 3 : 1)),
                               "Standard"),
          key);
    }
  }
  cboContas.SetListIndex(0);
}

// Rebuilds flgMovi for the selected layout. The forecast call reads the day count and the opening
// balance back from panel captions, where a text such as "N/A" counts as 0; the realised call
// takes its whole filter afresh.
void frmCash_Flow_An::cboLayout_Click() {
  const Layout* l = find_layout(forecast(), layout_number());
  // The pointer is tested first, so an empty selection simply hides the frame.
  fraFiltroAnalise.SetVisible(l && forecast() && l->kind == 4);
  // No row of the new grid has been chosen yet; flgMovi_Click enables the button again once a row
  // with a key is clicked.
  cmdDetalhes.SetEnabled(false);
  if (!l) return;
  ui::BusyPointer busy;
  try {
    Cls_Grafics_Qry_Financeiro grids;
    if (forecast()) {
      grids.MontaGrid_Futuro_Layout_New(
          l->kind, flgMovi, caption_number(panDias.Caption()), dtpInicioIngressos.Date(),
          dtpInicioDesembolsos.Date(), dtpFinal.Date(), chkPedCompra.Value() == ui::vbChecked,
          l->groups, l->perc, l->over_credits, forecast_filter().analysed_accounts,
          caption_number(panBank_Saldo.Caption()), optSaldo_Real.Value());
    } else {
      grids.MontaGrid_Sintetico(l->kind, flgMovi, realised_filter(), l->groups, l->perc,
                                l->over_credits);
    }
  } catch (const db::Error& e) {
    warn("Não foi possível montar o grid: " + std::string(e.what()));
  }
}

void frmCash_Flow_An::cboGrafico_Click() {
  if (cboGrafico.ListIndex() < 0) return;
  // The first two characters of the entry hold its code: "14" gives a pie and "4 " is trimmed to
  // 4, an area. Codes up to 1, 8 and 9 give bars and the remaining ones lines; a text without a
  // number reads as 0 and gives bars.
  const int type = static_cast<int>(vb::Val(vb::Trim(vb::Left(cboGrafico.Text(), 2))));
  mscEntrada.SetChartType(type <= 1 || type == 8 || type == 9 ? ui::chartBar
                          : type == 4 || type == 5            ? ui::chartArea
                          : type == 14                        ? ui::chartPie
                                                              : ui::chartLine);
}

void frmCash_Flow_An::cboFormatoGrafico_Click() {
  if (cboFormatoGrafico.ListIndex() < 0) return;
  const int format = static_cast<int>(vb::Val(ui::selected_key(cboFormatoGrafico)));
  if (format != 1 && format != 2) return;
  // Applies the chart type before the series are drawn, so both selections take effect together.
  cboGrafico_Click();
  Cls_Grafics_Qry_Financeiro chart;
  // The graph calls take no chart argument, so the control has to be handed over first.
  chart.ChartControl(&mscEntrada);
  const bool in = chkIngressos.Value() == ui::vbChecked,
             out = chkDesembolsos.Value() == ui::vbChecked,
             balance = chkSaldoBanco.Value() == ui::vbChecked,
             total = chkTotalDia.Value() == ui::vbChecked;
  try {
    if (forecast())
      chart.graph_FluxoCaixa(format, in, out, balance, total);
    else
      chart.graph_FluxoCaixa_Past(format, in, out, balance, total);
  } catch (const db::Error& e) {
    warn("Não foi possível desenhar o gráfico: " + std::string(e.what()));
  }
}

void frmCash_Flow_An::cmdRemover_Conta_Click() {
  // Refuses both -1, nothing selected, and 0, as the first entry is not removable.
  if (cboContas.ListIndex() <= 0) {
    warn("Selecione corretamente uma conta para remoção.");
    return;
  }
  // Two entries are the fixed first one and a single account, which must stay. With three entries
  // one account may go, leaving two.
  if (cboContas.ListCount() == 2) {
    warn("Você deve manter ao menos uma conta na relação.");
    return;
  }
  if (ui::MsgBox("Confirma remoção desta conta no cálculo de fluxo de caixa realizado?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  cboContas.RemoveItem(cboContas.ListIndex());
  cboContas.SetListIndex(0);
}

// Rebuilds the summary grid from the current start dates and the panel captions, without running
// the projection again.
void frmCash_Flow_An::cmdRefresh_ResumoPeriodo_Click() {
  Cls_Grafics_Qry_Financeiro().MontaGrid_Resumo_Periodo(
      flgMovi, caption_number(panDias.Caption()), dtpInicioIngressos.Date(),
      dtpInicioDesembolsos.Date(), dtpFinal.Date(), caption_number(panBank_Saldo.Caption()));
}

void frmCash_Flow_An::flgMovi_Click() {
  // Only layout 3 has rows that lead to a document. Row 0 is the header, and the key sits in
  // column 7, hence the minimum of eight columns.
  if (layout_number() != 3 || flgMovi.Row() < 1 || flgMovi.Cols() < 8) return;
  cmdDetalhes.SetEnabled(!vb::Trim(flgMovi.TextMatrix(flgMovi.Row(), 7)).empty());
}

// Opens the document behind the selected row. Column 7 gives its key and column 4 selects the
// form; a kind other than the three below opens nothing.
void frmCash_Flow_An::cmdDetalhes_Click() {
  if (!forecast() || layout_number() != 3 || flgMovi.Row() < 1) return;
  const std::string key = vb::Trim(flgMovi.TextMatrix(flgMovi.Row(), 7));
  const std::string kind = flgMovi.TextMatrix(flgMovi.Row(), 4);
  // "ERR!" in the key column counts as no key, though flgMovi_Click enables the button for it; the
  // button is switched off here.
  if (key.empty() || key == "ERR!") {
    cmdDetalhes.SetEnabled(false);
    return;
  }
  // The key and the read-only state are set before VoqLoad, so both are in place when the record
  // loads. The generic parameter lets the two title forms share these steps.
  auto show = [&](auto& f) {
    f.Load();
    f.SetCurrentKey(key);
    f.SetUpdatable(false);
    f.VoqLoad();
    f.ShowModal();
  };
  if (kind == "PAGAR") {
    show(Forms().renew<frmAccount_ToPay>());
    Forms().unload<frmAccount_ToPay>();
  } else if (kind == "RECEBER") {
    show(Forms().renew<frmAccount_ToReceive_New>());
    Forms().unload<frmAccount_ToReceive_New>();
  } else if (kind == "COMPRAS") {
    // The order opens as its entry form allows; a change is saved under its own rights.
    const BuyOrderViewer& viewer = buy_order_viewer();
    // The viewer is a callable that may be empty; then the user gets a notice and nothing opens.
    if (!viewer) return core::services::show_not_built("Pedido de Compra");
    viewer(key, true);
  }
}

void frmCash_Flow_An::cmdExportar_Click() {
  cdlDialog.SetDialogTitle("Indique o local para salvar o arquivo...");
  cdlDialog.SetFilter("Arquivo de Valores Separados por Vírgulas|*.csv");
  // Emptied first, so a name from an earlier export is not taken for a new choice when the dialog
  // is cancelled.
  cdlDialog.SetFileName("");
  cdlDialog.ShowSave();
  const std::string path = cdlDialog.FileName();
  if (cdlDialog.FileTitle().empty() || path.empty()) return;
  ui::BusyPointer busy;
  if (mod_General_Trevandolio::ExportGridToCSV(flgMovi, path))
    ui::MsgBox("O arquivo CSV foi gerado com sucesso!", ui::vbOKOnly | ui::vbInformation,
               core::kAppTitle);
}

// Copies the grid into rptImpressao and prints that control, so the print shows the layout now in
// the grid.
void frmCash_Flow_An::cmdImprimir_Click() {
  // Without the two deletions the records and columns of the previous print would remain.
  rptImpressao.Records().DeleteAll();
  rptImpressao.Columns().DeleteAll();
  for (int c = 0; c < flgMovi.Cols(); ++c) {
    // Columns of zero width are hidden in the grid and stay out of the print. The others keep
    // their grid index: with column 2 hidden, the next one is still added as 3.
    if (flgMovi.ColWidth(c) == 0) continue;
    // Integer division with a floor of 1: a width of 1500 becomes 100, while 10 would become 0 and
    // is raised to 1.
    ui::ReportColumn& column = rptImpressao.Columns().Add(c, flgMovi.TextMatrix(0, c),
                                                          std::max(1, flgMovi.ColWidth(c) / 15));
    column.SetAlignment(c == 0 ? ui::vbLeftJustify : ui::vbRightJustify);
  }
  for (int r = 1; r < flgMovi.Rows(); ++r) {
    ui::ReportRecord& record = rptImpressao.Records().Add();
    // Hidden cells are added too, because a column finds its item by grid index; leaving them out
    // would shift the later values.
    for (int c = 0; c < flgMovi.Cols(); ++c) {
      ui::ReportRecordItem& item = record.AddItem(flgMovi.TextMatrix(r, c));
      item.SetBold(flgMovi.cell(r, c).bold);
    }
  }
  rptImpressao.Populate();
  grid_print::GridPrintOptions options;
  options.title = "Fluxo de Caixa";
  options.subtitle = cboLayout.ListIndex() < 0 ? "" : cboLayout.List(cboLayout.ListIndex());
  options.preview_caption = Caption();
  grid_print::print_grid(rptImpressao, options);
}

}  // namespace finance::cash_flow
