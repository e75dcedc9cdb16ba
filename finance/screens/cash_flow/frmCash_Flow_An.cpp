/*
 * Builds the analysis screen and turns what the user picks on its filters page into the filter
 * structures of the forecast and realised engines. The constructor places the controls and
 * connects their handlers; Form_Load then fills the lists and starts the screen in forecast mode.
 * Choosing a mode resets the period, the visible filter frame, the account list and the report
 * types together. Lookups feed combo boxes that hold a key behind each text, and the filter
 * builders read those keys. Going back to the filters page hides the result pages again.
 */
#include "finance/screens/cash_flow/frmCash_Flow_An.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/grids/chart_print.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/cash_flow/cash_flow_lists.h"
#include "finance/screens/cash_flow/frmCash_Flow_Graph.h"
#include "finance/screens/cash_flow/frmFluxoCaixa.h"
#include "forms/screens/search/Cls_Search_CashFlow.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace finance::cash_flow {

namespace {

constexpr const char* kForm = "frmCash_Flow_An";
// kOutflow: a cash-flow account of nature "D" only, for the prints.
enum LookupKind { kSettlement, kReversal, kCashFlow, kOutflow };

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// Removes the chosen entry of a filter list, then chooses the first.
void remove_chosen(ui::ComboBox& list) {
  // With nothing chosen the index is negative, so nothing is removed, but the first remaining
  // entry still becomes the chosen one.
  if (list.ListIndex() >= 0) list.RemoveItem(list.ListIndex());
  if (list.ListCount() > 0) list.SetListIndex(0);
}

// Keys come out in list order, and an empty list gives an empty vector.
std::vector<std::string> keys_of(const ui::ComboBox& list) {
  std::vector<std::string> keys;
  for (int i = 0; i < list.ListCount(); ++i) keys.push_back(ui::key_of(list, i));
  return keys;
}

}  // namespace

frmCash_Flow_An::frmCash_Flow_An() : ui::Form(kForm) {
  SetCaption("Fluxo de Caixa Previsto e Realizado");
  tabFluxo.SetTabCaption(kPageFilters, "&Filtros");
  tabFluxo.SetTabCaption(kPageAnalysis, "&Análise");
  tabFluxo.SetTabCaption(kPageCharts, "&Gráficos");
  for (ui::CheckBox* c : {&chkIngressos, &chkDesembolsos, &chkSaldoBanco, &chkTotalDia})
    c->SetValue(ui::vbChecked);
  tabFluxo.SetTabCaption(kPageReports, "&Relatórios");
  for (ui::CodeDescription* f : {&txtBank_Cod, &txtMotyCred_Cod, &txtMotyDeb_Cod, &txtCafl_Ig_Code,
                                 &txtCafl_Ig_Code_Historico, &perCashFlow}) {
    // The codes typed here are appended to a company or company-and-site prefix to form a key, so
    // their width matters: three characters for a bank, four for the others, a typed 7 being
    // padded to 007 or 0007.
    f->SetZeroFill(true);
    f->SetCodeWidth(f == &txtBank_Cod ? 3 : 4);
  }
  rptImpressao.SetVisible(false);
  lblHelp.SetMultiLine(true);
  lblHelp.SetLocked(true);
  txtSaldo_Manual.SetMaxLength(16);
  txtSaldo_Manual.SetAlignment(ui::vbRightJustify);
  // The caption itself stores the number of days; the plus and minus buttons read it back with Val
  // and write the new number.
  panDias.SetCaption("7");
  // Handlers are connected after the values above are set, so none of those settings can run a
  // handler on a half-built form.
  layout();
  wire();
}

// Works from the inside out: the small frames and panels are filled first, then placed on the four
// tab pages, and last the tab control goes on the form. The order of the calls is the order in
// which the fields appear.
void frmCash_Flow_An::layout() {
  ui::Placement(fraProcessar).field(optAbertos).field(optQuitados);
  ui::Placement(fraPeriodo).row().field(dtpInicio).field("a", dtpFinal);
  ui::Placement(fraBank)
      .row()
      .field("Banco:", txtBank_Cod)
      .done()
      .row()
      .field("Conta:", cboAccount)
      .field(cmdInserirConta)
      .done()
      .row()
      .field("Em análise:", cboContasAnalise)
      .field(cmdRemover);
  ui::Placement(fraCafl)
      .row()
      .field(optIgnorar)
      .field(optApenas)
      .done()
      .field("Conta:", txtCafl_Ig_Code)
      .row()
      .field("Contas:", cboCafl_Ig)
      .field(cmdRemoveAcc);
  ui::Placement(panSaldo)
      .row()
      .field(optSaldo_Manual)
      .field(txtSaldo_Manual)
      .field(optSaldo_Real)
      .field(optSaldo_Conciliado);
  ui::Placement(panContasAnalise).row().field(fraBank).field(fraCafl);
  ui::Placement(fraFluxo)
      .row()
      .field(chkChequeCustodia)
      .field(chkPedCompra)
      .field(chkSaldo)
      .done()
      .wide(panSaldo)
      .wide(panContasAnalise)
      .field("Considerar Apenas Títulos na Carteira:", cboPosition);
  ui::Placement(fraHistorico)
      .row()
      .field("Quitação (Baixa):", txtMotyCred_Cod)
      .field("Movimentos:", cboMotyCred)
      .field(cmdRemoveCred)
      .done()
      .row()
      .field("Estorno de Baixa:", txtMotyDeb_Cod)
      .field("Movimentos:", cboMotyDeb)
      .field(cmdRemoveDeb)
      .done()
      .row()
      .field("Ignorar no Resultado:", txtCafl_Ig_Code_Historico)
      .field("Contas:", cboCafl_Ig_Historico)
      .field(cmdRemoveAcc_Historico);
  ui::Placement(fraSeries).wide(lvwSeries).field(chkTituloAvulso);
  ui::Placement(fraProgresso)
      .row()
      .field("Previstos:", panTotal)
      .field("Atual:", panAtual)
      .field("Saldo Inicial:", panBank_Saldo)
      .field("Documento:", panDocumento)
      .field("Vencimento:", panVencimento)
      .field("Descrição:", panDescricao)
      .done()
      .wide(panStatus);
  ui::Placement(fraHelp).wide(lblHelp);
  ui::Placement(panTopo)
      .row()
      .field(fraProcessar)
      .field(fraPeriodo)
      .field("Filial Atual:", cboFilial);
  ui::Placement(panSeries).row().field(fraSeries).field(fraHelp);
  ui::Placement(tabFluxo, kPageFilters)
      .wide(panTopo)
      .wide(fraFluxo)
      .wide(fraHistorico)
      .wide(panSeries)
      .wide(fraProgresso)
      .buttons({cmdTestar_Novo_Fluxo, cmdProcessar, cmdCancelar});
  ui::Placement(fraFiltroAnalise)
      .row()
      .field("Dias:", panDias)
      .field(cmdDiasMenos)
      .field(cmdDiasMais)
      .done()
      .row()
      .field("Dia Inicial para os Ingressos", dtpInicioIngressos)
      .field("Dia Inicial para os Desembolsos", dtpInicioDesembolsos)
      .field(cmdRefresh_ResumoPeriodo);
  ui::Placement(panToolbar).buttons({cmdDetalhes, cmdExportar, cmdImprimir});
  ui::Placement(tabFluxo, kPageAnalysis)
      .field("Formato de Apresentação", cboLayout)
      .row()
      .field("Contas Correntes Consideradas", cboContas)
      .field(cmdRemover_Conta)
      .done()
      .wide(fraFiltroAnalise)
      .wide(panToolbar)
      .wide(flgMovi);
  ui::Placement(fraVisualizar)
      .row()
      .field(chkIngressos)
      .field(chkDesembolsos)
      .field(chkSaldoBanco)
      .field(chkTotalDia);
  ui::Placement(tabFluxo, kPageCharts)
      .row()
      .field("Tipo de Gráfico", cboGrafico)
      .field("Formato do Gráfico", cboFormatoGrafico)
      .field(cmdTela_Cheia)
      .field(cmdImprimir_Grafico)
      .done()
      .wide(fraVisualizar)
      .wide(mscEntrada);
  ui::Placement(panOrdem).row().field(optOrder_ASC).field(optOrder_DESC);
  ui::Placement(fraFluxoCaixa)
      .field("Conta:", perCashFlow)
      .row()
      .field("Contas:", cboCashFlow)
      .field(cmdRemoveCashFlow);
  ui::Placement(tabFluxo, kPageReports)
      .field("Tipo de Relatório:", cboType)
      .row()
      .field("Ordenação:", cboOrdem)
      .field(panOrdem)
      .done()
      .wide(fraFluxoCaixa)
      .buttons({cmdPrint, cmdLimpar});
  ui::Placement(*this).wide(tabFluxo).wide(stdTeste);
}

// The handlers capture this, which is sound because the controls are members and end with the
// form. Five of the lookup fields share add_looked_up and differ only in the list they fill and
// the kind they pass.
void frmCash_Flow_An::wire() {
  optAbertos.Click = [this] { optAbertos_Click(); };
  optQuitados.Click = [this] { optQuitados_Click(); };
  cmdProcessar.Click = [this] { cmdProcessar_Click(); };
  cmdCancelar.Click = [this] { Unload(); };
  cmdTestar_Novo_Fluxo.Click = [this] { cmdTestar_Novo_Fluxo_Click(); };
  chkSaldo.Click = [this] { chkSaldo_Click(); };
  cmdInserirConta.Click = [this] { cmdInserirConta_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdRemoveAcc.Click = [this] { remove_chosen(cboCafl_Ig); };
  cmdRemoveCred.Click = [this] { remove_chosen(cboMotyCred); };
  cmdRemoveDeb.Click = [this] { remove_chosen(cboMotyDeb); };
  cmdRemoveAcc_Historico.Click = [this] { remove_chosen(cboCafl_Ig_Historico); };
  dtpInicio.Change = [this] { dtpInicio_Change(); };
  dtpFinal.Change = [this] { dtpFinal_Change(); };
  cboLayout.Click = [this] { cboLayout_Click(); };
  // The chosen account is part of the realised filter, so a new choice must redraw the grid. The
  // test on page and mode keeps the list from triggering a draw while optQuitados_Click is filling
  // it from the filters page.
  cboContas.Click = [this] {
    if (tabFluxo.Tab() == kPageAnalysis && !forecast()) cboLayout_Click();
  };
  cmdRemover_Conta.Click = [this] { cmdRemover_Conta_Click(); };
  cmdRefresh_ResumoPeriodo.Click = [this] { cmdRefresh_ResumoPeriodo_Click(); };
  // Neither button redraws anything; the new number of days counts when the grid is next
  // refreshed.
  cmdDiasMais.Click = [this] {
    panDias.SetCaption(std::to_string(static_cast<int>(vb::Val(panDias.Caption())) + 1));
  };
  cmdDiasMenos.Click = [this] {
    // The count stops at 1, since a summary by runs of days needs at least one day in each run.
    const int days = static_cast<int>(vb::Val(panDias.Caption()));
    if (days > 1) panDias.SetCaption(std::to_string(days - 1));
  };
  flgMovi.Click = [this] { flgMovi_Click(); };
  cmdDetalhes.Click = [this] { cmdDetalhes_Click(); };
  cmdExportar.Click = [this] { cmdExportar_Click(); };
  cmdImprimir.Click = [this] { cmdImprimir_Click(); };
  tabFluxo.TabClick = [this](int) { tabFluxo_Click(); };
  cboGrafico.Click = [this] { cboGrafico_Click(); };
  cmdTela_Cheia.Click = [this] { cmdTela_Cheia_Click(); };
  cmdImprimir_Grafico.Click = [this] { cmdImprimir_Grafico_Click(); };
  cboFormatoGrafico.Click = [this] { cboFormatoGrafico_Click(); };
  // Each box switches one series of the chart, so ticking it goes through the same handler as a
  // change of chart format.
  for (ui::CheckBox* c : {&chkIngressos, &chkDesembolsos, &chkSaldoBanco, &chkTotalDia})
    c->Click = [this] { cboFormatoGrafico_Click(); };
  txtBank_Cod.Search = [this](std::string& k, bool& f, int m) { look_up_bank(k, f, m); };
  txtMotyCred_Cod.Search = [this](std::string& k, bool& f, int m) {
    add_looked_up(txtMotyCred_Cod, cboMotyCred, k, f, m, kSettlement);
  };
  txtMotyDeb_Cod.Search = [this](std::string& k, bool& f, int m) {
    add_looked_up(txtMotyDeb_Cod, cboMotyDeb, k, f, m, kReversal);
  };
  txtCafl_Ig_Code.Search = [this](std::string& k, bool& f, int m) {
    add_looked_up(txtCafl_Ig_Code, cboCafl_Ig, k, f, m, kCashFlow);
  };
  txtCafl_Ig_Code_Historico.Search = [this](std::string& k, bool& f, int m) {
    add_looked_up(txtCafl_Ig_Code_Historico, cboCafl_Ig_Historico, k, f, m, kCashFlow);
  };
  // The print filter takes outflow accounts only, hence a kind of its own instead of kCashFlow.
  perCashFlow.Search = [this](std::string& k, bool& f, int m) {
    add_looked_up(perCashFlow, cboCashFlow, k, f, m, kOutflow);
  };
  cmdRemoveCashFlow.Click = [this] { remove_chosen(cboCashFlow); };
  cboType.Click = [this] { cboType_Click(); };
  cmdPrint.Click = [this] { cmdPrint_Click(); };
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  // Loose titles can be asked for only beside at least one ticked series. Unticking the last
  // series clears and disables the box, so the filters then carry false; ticking a series again
  // enables the box but does not tick it. Items count from 1.
  lvwSeries.ItemCheck = [this](ui::ListItem&) {
    bool any = false;
    for (int i = 1; i <= lvwSeries.ItemCount(); ++i) any = any || lvwSeries.Item(i).Checked();
    if (!any) chkTituloAvulso.SetValue(ui::vbUnchecked);
    chkTituloAvulso.SetEnabled(any);
  };
}

void frmCash_Flow_An::Form_Load() {
  mod_Shared::FillBranchCombo(cboFilial, true);
  optIgnorar.SetValue(true);
  optSaldo_Conciliado.SetValue(true);
  optAbertos.SetValue(true);
  // Called directly so that the period, the frames, the account list and the help text match the
  // option set just above.
  optAbertos_Click();
  optOrder_ASC.SetValue(true);
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  tabFluxo.SetTabVisible(kPageAnalysis, false);
  tabFluxo.SetTabVisible(kPageCharts, false);
  tabFluxo.SetTabVisible(kPageReports, false);
  // The number in front of each text is not its place in the list: after 9 come 14 and 16, so the
  // entry at index 10 is chart 14. Code that needs the number has to take it from the text.
  cboGrafico.Clear();
  for (const char* t : {"0 - 3D Barras", "1 - 2D Barras", "2 - 3D Linhas", "3 - 2D Linhas",
                        "4 - 3D Área", "5 - 2D Área", "6 - 3D Passo", "7 - 2D Passo",
                        "8 - 3D Combinação", "9 - 2D Combinação", "14 - 2D Pizza", "16 - 2D XY"})
    cboGrafico.AddItem(t);
  fill_movement_types();
  // The two fixed entries must stay at indexes 0 and 1, because forecast_filter recognises them by
  // index and treats whatever follows as a real position.
  cboPosition.Clear();
  cboPosition.AddItem("<TODOS>");
  cboPosition.AddItem("<SEM CARTEIRA>");
  for (const std::string& p : positions()) cboPosition.AddItem(p);
  cboPosition.SetListIndex(0);
  mod_General_Trevandolio::FillSeriesCombo(lvwSeries);
  // Brings the bank frame and the typed balance in line with the check box's starting state.
  chkSaldo_Click();
}

// Each settling type goes to one of two lists by its reversal flag. Both start full, so a realised
// run covers every such type unless the user removes some.
void frmCash_Flow_An::fill_movement_types() {
  cboMotyCred.Clear();
  cboMotyDeb.Clear();
  for (const MovementTypeEntry& e : settling_types())
    ui::add_keyed(e.reversal ? cboMotyDeb : cboMotyCred, e.desc, e.key);
  for (ui::ComboBox* c : {&cboMotyCred, &cboMotyDeb})
    if (c->ListCount() > 0) c->SetListIndex(0);
}

// Switches to the forecast, which looks ahead: on 5 March the period becomes 5 to 15 March. The
// date comes from the server, so a wrong workstation clock does not shift it.
void frmCash_Flow_An::optAbertos_Click() {
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  dtpInicio.SetValue(today);
  dtpFinal.SetValue(vb::DateAdd("d", 10, today));
  fraFluxo.SetVisible(true);
  fraHistorico.SetVisible(false);
  // Drops the accounts that realised mode lists here, so they do not linger in a forecast.
  cboContas.Clear();
  cboContas.SetEnabled(true);
  cboContas.SetBackColor(ui::RGB(192, 255, 192));
  fill_report_types();
  fraFluxoCaixa.SetVisible(false);
  lblHelp.SetText(
      "Com a opção \"Processar Títulos EM ABERTO\", o sistema irá realizar uma análise de Fluxo"
      " de Caixa. Os  títulos EM ABERTO do período serão selecionados e agrupados por Conta"
      " Fluxo de Caixa, permitindo apurar o quanto está destinado para cada uma delas. Caso a"
      " opção \"Realizar previsão de Saldo Bancário\" esteja selecionada, o sistema simulará"
      " Créditos e Débitos para prever Posição de Saldo Futura.");
}

// Switches to the realised flow, which looks back: on 15 March the period becomes 5 to 15 March.
// Any period typed before is replaced.
void frmCash_Flow_An::optQuitados_Click() {
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  dtpInicio.SetValue(vb::DateAdd("d", -10, today));
  dtpFinal.SetValue(today);
  // Bank balances and purchase orders belong to the forecast, whose frame is hidden below; after a
  // return to that mode they start unticked.
  chkSaldo.SetValue(ui::vbUnchecked);
  chkPedCompra.SetValue(ui::vbUnchecked);
  fraFluxo.SetVisible(false);
  fraHistorico.SetVisible(true);
  cboContas.Clear();
  // The entry with no key stands for all accounts and must stay at index 0, as realised_filter
  // restricts the run only for an index above 0.
  ui::add_keyed(cboContas, "<TODAS DESTA LISTA>", "");
  cboContas.SetListIndex(0);
  for (const AccountEntry& a : every_bank_account()) ui::add_keyed(cboContas, a.desc, a.key);
  fill_report_types();
  fraFluxoCaixa.SetVisible(true);
  lblHelp.SetText(
      "Com a opção \"Processar Títulos TODOS (ANÁLISE DE HISTÓRICO)\", o sistema irá realizar"
      " uma análise de HISTÓRICO POR CONTA FLUXO DE CAIXA. Os  títulos do período que"
      " CONTIVEREM alguma das movimentações escolhidas serão selecionados e terão seus"
      " MOVIMENTOS FINANCEIROS agrupados por Conta Fluxo de Caixa para posterior análise.");
}

// Colour, enabled state and visibility follow the check box together, so the bank fields look
// active only while they can be used.
void frmCash_Flow_An::chkSaldo_Click() {
  const bool on = chkSaldo.Value() == ui::vbChecked;
  const ui::Color colour = on ? ui::RGB(192, 255, 192) : ui::kDefaultColor;
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&txtBank_Cod, &cboAccount, &cboContasAnalise})
    c->SetBackColor(colour);
  // Switching the option off discards the accounts gathered so far; ticking it again starts from
  // an empty list.
  if (!on) {
    txtBank_Cod.ClearField();
    cboContasAnalise.Clear();
  }
  fraBank.SetEnabled(on);
  txtSaldo_Manual.SetVisible(on);
}

// Serves both ways of entering a bank. In search mode the window supplies the key and the code is
// cut from it; otherwise the key is built from the typed code. Both then meet at the description,
// whose presence decides whether the bank was found.
void frmCash_Flow_An::look_up_bank(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "Bank";
    search.SearchField = "bank_desc";
    search.ReturnField = "bank_pkey";
    // A cancelled search, or one that gives a blank key, leaves the field, the key and the account
    // list as they were.
    if (!search.ShowSearch("", false) || vb::Trim(search.GenericPkey()).empty()) return;
    key = search.GenericPkey();
    // Mid counts from 1, so this skips the two characters of the company code: key 01341 gives
    // code 341.
    txtBank_Cod.SetCode(vb::Mid(key, 3));
  } else {
    key = Session().CompanyCode + txtBank_Cod.Code();
  }
  txtBank_Cod.SetDescription(bank_desc(key));
  found = !txtBank_Cod.Description().empty();
  // Cleared before the test, so an unknown bank never leaves the accounts of the previous one on
  // offer.
  cboAccount.Clear();
  if (found)
    for (const AccountEntry& a : accounts_of_bank(key)) ui::add_keyed(cboAccount, a.desc, a.key);
}

void frmCash_Flow_An::add_looked_up(ui::CodeDescription& field, ui::ComboBox& list,
                                    std::string& key, bool& found, int mode, int kind) {
  // Movement types are keyed by company, cash-flow accounts by company and site. The comparison
  // relies on kCashFlow and kOutflow being the last two values of LookupKind, so a new kind must
  // be placed with that in mind.
  const std::string prefix =
      Session().CompanyCode + (kind >= kCashFlow ? Session().SiteCode : std::string());
  if (mode == ui::kLookupSearch) {
    if (kind == kCashFlow) {
      Cls_Search_CashFlow search;
      if (!search.ShowSearch(0)) return;
      key = search.Cafl_Pkey();
    } else if (kind == kOutflow) {
      Cls_Search_Generic search;
      search.Table = "cash_flow";
      search.SearchField = "cafl_desc";
      search.ReturnField = "cafl_pkey";
      search.WHEREClause = "cafl_natu = 'D'";
      if (!search.ShowSearch("", false) || vb::Trim(search.GenericPkey()).empty()) return;
      key = search.GenericPkey();
    } else {
      Cls_Search_Generic search;
      search.Table = "Moviment_Finance_Type";
      search.SearchField = "mofi_desc";
      search.ReturnField = "mofi_pkey";
      search.WHEREClause =
          kind == kReversal ? "mofi_quit AND mofi_estorno = 1" : "mofi_quit AND mofi_estorno = 0";
      if (!search.ShowSearch("", false)) return;
      key = search.GenericPkey();
    }
    // The code is what follows the prefix. With a prefix of four characters the cut starts at
    // position 5, so key 01020007 gives 0007.
    field.SetCode(vb::Mid(key, static_cast<long>(prefix.size()) + 1));
  } else {
    key = prefix + field.Code();
  }
  // The nature or the reversal flag is tested again here because a typed code never passes through
  // the search window's condition. An inflow account typed into the print filter therefore finds
  // no description and is refused.
  field.SetDescription(kind == kCashFlow  ? cash_flow_desc(key)
                       : kind == kOutflow ? cash_flow_desc(key, "D")
                                          : settling_type_desc(key, kind == kReversal));
  found = !field.Description().empty();
  // An unknown code stops here and leaves the list and its chosen entry unchanged.
  if (!found) return;
  // A found entry joins its list once, and becomes the chosen one.
  int at = ui::find_key(list, key);
  if (at < 0) at = ui::add_keyed(list, field.Description(), key);
  list.SetListIndex(at);
}

void frmCash_Flow_An::cmdInserirConta_Click() {
  if (cboAccount.ListIndex() < 0) return;
  const std::string key = ui::selected_key(cboAccount);
  // Compared by key, not by text, so an account can enter the analysis only once even if two
  // accounts share a description.
  if (ui::find_key(cboContasAnalise, key) >= 0) {
    ui::MsgBox("Conta já inserida para análise.", ui::vbOKOnly | ui::vbInformation,
               core::kAppTitle);
    return;
  }
  ui::add_keyed(cboContasAnalise, cboAccount.List(cboAccount.ListIndex()), key);
  // The first entry becomes the chosen one, not the account just added, and cmdRemover acts on
  // whichever is chosen.
  cboContasAnalise.SetListIndex(0);
}

void frmCash_Flow_An::cmdRemover_Click() {
  if (cboContasAnalise.ListIndex() < 0) return;
  cboContasAnalise.RemoveItem(cboContasAnalise.ListIndex());
  if (cboContasAnalise.ListCount() > 0) cboContasAnalise.SetListIndex(0);
}

void frmCash_Flow_An::dtpInicio_Change() {
  // Either picker may be empty, and then there is no period to check.
  if (!dtpInicio.Value() || !dtpFinal.Value()) return;
  if (dtpFinal.Value()->date_part() < dtpInicio.Value()->date_part()) {
    warn("O período inicial não pode ser superior ao final.");
    dtpInicio.SetValue(Marn_Generic::GetServerDate().date_part());
    return;
  }
  // The old limits are lifted before the new value is set, since it may lie outside them: with
  // limits of 1 to 10 March, a new first day of 20 March would not fit. Both pickers are then
  // confined to the period, starting on its first day.
  for (ui::DatePicker* d : {&dtpInicioIngressos, &dtpInicioDesembolsos}) {
    d->SetMinDate(std::nullopt);
    d->SetMaxDate(std::nullopt);
    d->SetValue(dtpInicio.Value()->date_part());
    d->SetMinDate(dtpInicio.Value()->date_part());
    d->SetMaxDate(dtpFinal.Value()->date_part());
  }
}

// An end before the start is moved to the day after it: with a start of 10 March, an end of 8
// March becomes 11 March.
void frmCash_Flow_An::dtpFinal_Change() {
  if (!dtpInicio.Value() || !dtpFinal.Value()) return;
  if (dtpFinal.Value()->date_part() < dtpInicio.Value()->date_part()) {
    warn("O período final não pode ser inferior ao inicial.");
    dtpFinal.SetValue(vb::DateAdd("d", 1, dtpInicio.Value()->date_part()));
  }
  // Run after the correction as well, so the upper limit of the two summary pickers follows the
  // new end.
  dtpInicio_Change();
}

// Takes a snapshot of the filters page and changes no control. The list of cash-flow accounts goes
// to just one of two fields, ignored_accounts or included_accounts, according to the option
// chosen, and the other stays empty.
ProjectionFilter frmCash_Flow_An::forecast_filter() const {
  ProjectionFilter f;
  f.first_day = dtpInicio.Date().date_part();
  f.last_day = dtpFinal.Date().date_part();
  if (chkSaldo.Value() == ui::vbChecked)
    for (int i = 0; i < cboContasAnalise.ListCount(); ++i) {
      const std::string& key = ui::key_of(cboContasAnalise, i);
      // An entry without a key is passed on by its shown text, so it is not lost from the
      // analysis.
      f.analysed_accounts.push_back(key.empty() ? cboContasAnalise.List(i) : key);
    }
  f.buy_orders = chkPedCompra.Value() == ui::vbChecked;
  for (int i = 1; i <= lvwSeries.ItemCount(); ++i) {
    // The cast is there only to reach Item from a const method; the item is read, not changed.
    const ui::ListItem& item = const_cast<ui::ListView&>(lvwSeries).Item(i);
    if (item.Checked()) f.series.push_back(vb::Trim(item.Tag().text_or_empty()));
  }
  f.loose_titles = chkTituloAvulso.Value() == ui::vbChecked;
  (optIgnorar.Value() ? f.ignored_accounts : f.included_accounts) = keys_of(cboCafl_Ig);
  // The branch stays unset when the first entry is chosen, and also when the list has two entries
  // or fewer.
  if (cboFilial.ListIndex() > 0 && cboFilial.ListCount() > 2)
    f.branch = mod_Shared::BranchCodeOf(cboFilial);
  f.cheques = chkChequeCustodia.Value() == ui::vbChecked;
  // Index 1, the entry for titles without a position, is passed as the mark "<"; index 0 leaves
  // the field unset, so no position is asked for.
  if (cboPosition.ListIndex() == 1) f.position = "<";
  // The first three characters of the text serve as the code, so the texts from positions() must
  // begin with it.
  if (cboPosition.ListIndex() > 1)
    f.position = Session().CompanyCode + vb::Left(cboPosition.List(cboPosition.ListIndex()), 3);
  // Only this option asks for the predicted balance; the other two leave the flag false.
  f.predicted_balance = optSaldo_Real.Value();
  // The typed text is normalised to a number with two decimals before it is parsed, and text that
  // does not parse counts as zero.
  if (chkSaldo.Value() == ui::vbChecked)
    f.manual_balance =
        vb::Currency::parse(Marn_Generic::SqlNumber(db::Value(vb::Trim(txtSaldo_Manual.Text())), 2))
            .value_or(vb::Currency());
  return f;
}

// The realised counterpart of forecast_filter. Settlements and reversals are whatever the user has
// left in the two movement lists.
RealisedFilter frmCash_Flow_An::realised_filter() const {
  RealisedFilter f;
  f.first_day = dtpInicio.Date().date_part();
  f.last_day = dtpFinal.Date().date_part();
  f.settlements = keys_of(cboMotyCred);
  f.reversals = keys_of(cboMotyDeb);
  for (int i = 1; i <= lvwSeries.ItemCount(); ++i) {
    const ui::ListItem& item = const_cast<ui::ListView&>(lvwSeries).Item(i);
    if (item.Checked()) f.series.push_back(vb::Trim(item.Tag().text_or_empty()));
  }
  f.loose_titles = chkTituloAvulso.Value() == ui::vbChecked;
  f.ignored_accounts = keys_of(cboCafl_Ig_Historico);
  // At most one bank account restricts the run; with the first entry or none chosen the list stays
  // empty.
  if (cboContas.ListIndex() > 0) f.bank_accounts = {ui::selected_key(cboContas)};
  if (cboFilial.ListIndex() > 0 && cboFilial.ListCount() > 2)
    f.branch = mod_Shared::BranchCodeOf(cboFilial);
  return f;
}

void frmCash_Flow_An::cmdTestar_Novo_Fluxo_Click() {
  ui::MsgBox(
      "Atenção! Este recurso encontra-se em fase de testes e poderá não ter todas as"
      " opções disponíveis para uso.",
      ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
  // This is the same shared instance that the main window's CALL_Financ_FluxoMovo command shows.
  Forms().get<frmFluxoCaixa>().Show();
}

void frmCash_Flow_An::cmdTela_Cheia_Click() {
  // Starts from a fresh window each time, so nothing remains of the chart shown before.
  frmCash_Flow_Graph& window = Forms().renew<frmCash_Flow_Graph>();
  // Loaded before the chart is handed over, so that the window's own load step cannot overwrite
  // it.
  window.Load();
  window.show_chart(mscEntrada);
  window.SetWindowState(ui::vbMaximized);
  // Returns only when the user closes the window, which makes it right to unload it on the next
  // line.
  window.ShowModal();
  Forms().unload<frmCash_Flow_Graph>();
}

void frmCash_Flow_An::cmdImprimir_Grafico_Click() {
  chart_print::PrintChart(mscEntrada, 100, 1, "Fluxo de Caixa", "", "Financeiro - Voq Zuzadevu", "",
                          "", "");
}

void frmCash_Flow_An::tabFluxo_Click() {
  // Back on the filters the user may change them, so the pages drawn from the old ones are hidden
  // and processing is enabled again.
  if (tabFluxo.Tab() == kPageFilters) {
    tabFluxo.SetTabVisible(kPageAnalysis, false);
    tabFluxo.SetTabVisible(kPageCharts, false);
    tabFluxo.SetTabVisible(kPageReports, false);
    cmdProcessar.SetEnabled(true);
  }
  // The realised chart has no balance.
  if (tabFluxo.Tab() == kPageCharts) chkSaldoBanco.SetEnabled(forecast());
}

}  // namespace finance::cash_flow
