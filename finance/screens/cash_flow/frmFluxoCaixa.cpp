/*
 * Collects the filters of a cash flow, fills the workstation's realised work rows from them and
 * lists the views of that run on the analysis page. Choosing the projected or the realised kind
 * resets the period and switches filters on or off. That state matters, as Montar_Filtros takes
 * movement types only from an enabled list. cmdProcessar_Click checks the filter, refills the rows
 * and stores the filter in processed_ and its companion fields before the first view is selected.
 * Only the realised kind gets past its checks.
 */
#include "finance/screens/cash_flow/frmFluxoCaixa.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/cash_flow/cash_flow_lists.h"
#include "finance/screens/cash_flow/tree_rows.h"
#include "forms/screens/search/Cls_Search_CashFlow.h"
#include "platform/db/error.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace finance::cash_flow {

namespace {

constexpr const char* kForm = "frmFluxoCaixa";
// Codes are filled with zeros to this width by the field and again in perFluxoCaixa_Search: 12
// becomes 0012.
constexpr int kCodeWidth = 4;
// Stands between the title of a view and its code, keeping the code far to the right in the list.
// selected_view() reads it back from the end of the text.
const std::string kBlanks(200, ' ');

// The twelve views in the order the list shows them, with their codes.
constexpr std::pair<int, const char*> kViews[] = {
    {0, "Fluxo de Caixa Realizado Diário - Modelo 1"},
    {1, "Fluxo de Caixa Realizado Diário - Modelo 2"},
    {3, "Fluxo de Caixa Realizado Diário (Cálculo de %Representatividade sobre OS CRÉDITOS)"},
    {2, "Fluxo de Caixa Realizado Diário (Cálculo de %Representatividade sobre O TOTAL)"},
    {4, "Fluxo de Caixa Realizado Mensal - Modelo 1"},
    {5, "Fluxo de Caixa Realizado Mensal - Modelo 2"},
    {7, "Fluxo de Caixa Realizado Mensal (Cálculo de %Representatividade sobre O CRÉDITOS)"},
    {6, "Fluxo de Caixa Realizado Mensal (Cálculo de %Representatividade sobre O TOTAL)"},
    {8, "Fluxo de Caixa Realizado Anual - Modelo 1"},
    {9, "Fluxo de Caixa Realizado Anual - Modelo 2"},
    {11, "Fluxo de Caixa Realizado Anual (Cálculo de %Representatividade sobre OS CRÉDITOS)"},
    {10, "Fluxo de Caixa Realizado Anual (Cálculo de %Representatividade sobre O TOTAL)"},
};

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// Prepares a tick list: the first column holds the tick and the last, hidden one the key that
// ticked_keys reads. The list must not be empty, since the first and last columns are addressed
// below.
void columns(ui::ReportControl& grid, std::initializer_list<std::pair<const char*, int>> list) {
  grid.Columns().DeleteAll();
  int index = 0;
  for (const auto& [caption, width] : list) {
    ui::ReportColumn& c = grid.Columns().Add(index++, caption, width);
    // The index has already moved on in the line above, so 1 means the first column: only the tick
    // can be edited.
    c.SetEditable(index == 1);
  }
  grid.Columns().Column(0).SetVisible(true);
  grid.Columns().Column(grid.Columns().Count() - 1).SetVisible(false);
  grid.SetAllowEdit(true);
}

// A row of a tick list: its tick first, the key last.
void tick_row(ui::ReportControl& grid, std::initializer_list<std::string> cells, bool ticked) {
  ui::ReportRecord& r = grid.Records().Add();
  // This empty item carries the checkbox and shifts the given cells to column 1 onwards, so a
  // caller passes one cell fewer than the list has columns.
  r.AddItem("");
  for (const std::string& c : cells) r.AddItem(c).SetEditable(false);
  r.Item(0).SetHasCheckbox(true);
  r.Item(0).SetChecked(ticked);
}

// The keys (last cell) of the ticked rows of a tick list.
std::vector<std::string> ticked_keys(ui::ReportControl& grid) {
  std::vector<std::string> keys;
  // Looks at the ticks alone, not at whether the list is enabled; a caller for whom that matters
  // tests it first, as Montar_Filtros does.
  for (int i = 0; i < grid.Records().Count(); ++i) {
    const ui::ReportRecord& r = grid.Records().Record(i);
    if (r.Item(0).Checked())
      keys.push_back(vb::Trim(r.Item(r.ItemCount() - 1).Value().text_or_empty()));
  }
  return keys;
}

}  // namespace

frmFluxoCaixa::frmFluxoCaixa() : ui::Form(kForm) {
  SetCaption("Fluxo de Caixa");
  tabFluxo.SetTabCaption(kPageFilters, "Filtros");
  tabFluxo.SetTabCaption(kPageAnalysis, "Análises");
  perFluxoCaixa.SetCodeWidth(kCodeWidth);
  perFluxoCaixa.SetZeroFill(true);
  // The analysis is shown as a tree, and sorting by a column would pull rows away from their
  // groups.
  rptAnalise.SetAllowColumnSort(false);
  layout();

  optFluxo_Previsto.Click = [this] { optFluxo_Previsto_Click(); };
  optFluxo_Realizado.Click = [this] { optFluxo_Realizado_Click(); };
  optFluxo_Ignorar.Click = [this] { optFluxo_Ignorar_Click(); };
  chkContasCredito.Click = [this] { Carregar_Contas_Correntes(); };
  perFluxoCaixa.Search = [this](std::string& k, bool& f, int m) { perFluxoCaixa_Search(k, f, m); };
  cmdLimpar_Filtros.Click = [this] { cmdLimpar_Filtros_Click(); };
  cmdProcessar.Click = [this] { cmdProcessar_Click(); };
  cmdSair.Click = [this] { Unload(); };
  cmdFechar.Click = [this] { Unload(); };
  cmdMarcar.Click = [this] { Cls_CodeJock().Marcar(rptContas, 0); };
  cmdDesmarcar.Click = [this] { Cls_CodeJock().Desmarcar(rptContas, 0); };
  cboTipo_Analise.Click = [this] { cboTipo_Analise_Click(); };
  cmdPrint.Click = [this] { cmdPrint_Click(); };
  cmdExportCSV_Orc_Sint.Click = [this] { cmdExportCSV_Orc_Sint_Click(); };
  cmdCollapse_Cons.Click = [this] { Cls_CodeJock().Report_CollapseGroups(rptAnalise.Rows()); };
  cmdExpand_Cons.Click = [this] { expand_tree(rptAnalise); };
  tabFluxo.TabClick = [this](int) { tabFluxo_Click(); };
}

// Works from the inside out: the toolbars and frames get their controls first, then the two pages
// place them as units, and the form takes the tab control and the status bar last.
void frmFluxoCaixa::layout() {
  ui::Placement(panToolbar).buttons({cmdLimpar_Filtros, cmdProcessar, cmdSair});
  ui::Placement(fraTipo).row().field(optFluxo_Previsto).field(optFluxo_Realizado);
  ui::Placement(fraPeriodo).field(dtrPeriodo);
  ui::Placement(fraSeries).wide(lvwSeries);
  ui::Placement(fraMovimentos).wide(rptMovimentos);
  ui::Placement(fraContas)
      .buttons({cmdMarcar, cmdDesmarcar})
      .wide(rptContas)
      .field(chkContasCredito);
  // Rows shared where they fit keep the filters within the main window's height.
  ui::Placement(fraFluxoCaixa)
      .row()
      .field(optFluxo_Apenas)
      .field(optFluxo_Ignorar)
      .field(lblFluxoCaixa)
      .field(perFluxoCaixa);
  ui::Placement(fraFormatacao)
      .row()
      .field(chkBrancoPreto)
      .field(chkNaoNegritar)
      .done()
      .field(chkSuprimir_Contas_Zeradas);
  ui::Placement(tabFluxo, kPageFilters)
      .wide(panToolbar)
      .row()
      .field(fraTipo)
      .field("Filial Considerada:", cboFilial)
      .done()
      .row()
      .field(fraPeriodo)
      .field(fraSeries)
      .done()
      .row()
      .field(fraMovimentos)
      .field(fraContas)
      .done()
      .wide(fraFluxoCaixa)
      .field(chkTitulo_Avulso)
      .field(chkDescontarCredito)
      .field(chkPedido_Compra)
      .wide(fraFormatacao);
  ui::Placement(panToolbarAnalise)
      .buttons({cmdPrint, cmdCollapse_Cons, cmdExpand_Cons, cmdExportCSV_Orc_Sint, cmdFechar});
  ui::Placement(tabFluxo, kPageAnalysis)
      .wide(panToolbarAnalise)
      .field("Tipo de Visão:", cboTipo_Analise)
      .wide(rptAnalise);
  ui::Placement(*this).wide(tabFluxo).wide(stdStatus);
}

void frmFluxoCaixa::Form_Load() {
  SetWindowState(ui::vbMaximized);
  tabFluxo.SetTab(kPageFilters);
  mod_Shared::FillBranchCombo(cboFilial, true);
  optFluxo_Previsto.SetValue(true);
  optFluxo_Apenas.SetValue(true);
  chkTitulo_Avulso.SetValue(ui::vbChecked);
  // Called directly, so the period and the enabled filters do not depend on SetValue raising a
  // click.
  optFluxo_Previsto_Click();
  mod_General_Trevandolio::FillSeriesCombo(lvwSeries);
  Carregar_Contas_Correntes();
  // Comes after the handler above, whose unticking therefore does not reach these rows.
  // optFluxo_Realizado_Click ticks them all again.
  Carregar_Movimentos_Quitacao();
  // The movement types open ticked but disabled, as the projected kind has none.
  rptMovimentos.SetEnabled(false);
  stdStatus.SetBackColor(ui::RGB(191, 219, 255));
}

// Rebuilds the whole list with unticked rows, so switching chkContasCredito loses the ticks made
// before.
void frmFluxoCaixa::Carregar_Contas_Correntes() {
  rptContas.Records().DeleteAll();
  columns(rptContas, {{"", 10}, {"Banco", 60}, {"Conta", 30}, {"", 0}});
  for (const BankAccountEntry& e : bank_accounts(chkContasCredito.Value() == ui::vbChecked))
    tick_row(rptContas, {e.bank, e.code, e.key}, false);
  rptContas.Populate();
}

// The rows start ticked, unlike the bank accounts, because a realised run is refused without a
// settlement type.
void frmFluxoCaixa::Carregar_Movimentos_Quitacao() {
  rptMovimentos.Records().DeleteAll();
  columns(rptMovimentos, {{"", 5}, {"Código", 15}, {"Descrição", 80}, {"", 0}});
  for (const MovementTypeEntry& e : settlement_types())
    tick_row(rptMovimentos, {e.code, e.desc, e.key}, true);
  rptMovimentos.Populate();
}

// Sets the period from today to one month ahead, replacing whatever was typed. The day comes from
// the server, so the workstation's clock does not matter. Disabling the movement list also leaves
// the settlements and reversals of the filter empty.
void frmFluxoCaixa::optFluxo_Previsto_Click() {
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  dtrPeriodo.SetStartDate(today);
  dtrPeriodo.SetEndDate(vb::DateAdd("m", 1, today));
  chkPedido_Compra.SetEnabled(true);
  chkDescontarCredito.SetEnabled(false);
  Cls_CodeJock().Desmarcar(rptMovimentos, 0);
  rptMovimentos.SetEnabled(false);
}

// The mirror of the projected kind: one month back up to today. Ticking the whole movement list
// replaces an earlier choice made in it.
void frmFluxoCaixa::optFluxo_Realizado_Click() {
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  dtrPeriodo.SetStartDate(vb::DateAdd("m", -1, today));
  dtrPeriodo.SetEndDate(today);
  // Unticked as well as disabled, so no tick stays behind that the user could not remove.
  chkPedido_Compra.SetValue(ui::vbUnchecked);
  chkPedido_Compra.SetEnabled(false);
  rptMovimentos.SetEnabled(true);
  chkDescontarCredito.SetEnabled(true);
  Cls_CodeJock().Marcar(rptMovimentos, 0);
}

void frmFluxoCaixa::optFluxo_Ignorar_Click() {
  const std::vector<AccountEntry> ignored = ignored_cash_flow_accounts();
  // Returns before RemoveAll, so with no stored accounts to ignore the ones already picked are
  // kept.
  if (ignored.empty()) return;
  perFluxoCaixa.RemoveAll();
  for (const AccountEntry& a : ignored) perFluxoCaixa.AddEntry(a.key, a.desc);
}

// Serves both a typed code and the search window. The full key is the company and site prefix
// followed by the account code, and the field shows only that last part.
void frmFluxoCaixa::perFluxoCaixa_Search(std::string& key, bool& found, int mode) {
  const std::string prefix = Session().CompanyCode + Session().SiteCode;
  if (mode != ui::kLookupSearch) {
    // Filled before the key is built: a typed 12 gives the prefix plus 0012.
    perFluxoCaixa.SetCode(Voq_Proc::ZeroFill(vb::Trim(perFluxoCaixa.Code()), kCodeWidth));
    key = prefix + perFluxoCaixa.Code();
    perFluxoCaixa.SetDescription(cash_flow_desc(key));
  } else {
    Cls_Search_CashFlow search;
    search.ShowSearch(0);
    // An empty key means that nothing was chosen. The field then keeps its content, and the result
    // follows the description already there.
    if (!search.Cafl_Pkey().empty()) {
      key = search.Cafl_Pkey();
      // Mid counts from 1, so after a prefix of four characters the code starts at the fifth.
      perFluxoCaixa.SetCode(vb::Mid(key, static_cast<long>(prefix.size()) + 1));
      perFluxoCaixa.SetDescription(cash_flow_desc(key));
    }
  }
  // The description serves as the test of existence: a code without one is reported as not found.
  found = !perFluxoCaixa.Description().empty();
}

void frmFluxoCaixa::cmdLimpar_Filtros_Click() {
  // A disabled branch list keeps its selection.
  if (cboFilial.Enabled()) cboFilial.SetListIndex(0);
  optFluxo_Previsto.SetValue(true);
  optFluxo_Previsto_Click();
  mod_General_Trevandolio::FillSeriesCombo(lvwSeries);
  Carregar_Contas_Correntes();
  Carregar_Movimentos_Quitacao();
  // Reloading has just ticked every movement type, so the ticks are removed again to match the
  // projected kind set above.
  Cls_CodeJock().Desmarcar(rptMovimentos, 0);
  rptMovimentos.SetEnabled(false);
  optFluxo_Apenas.SetValue(true);
  perFluxoCaixa.RemoveAll();
  chkTitulo_Avulso.SetValue(ui::vbChecked);
  chkPedido_Compra.SetValue(ui::vbUnchecked);
}

std::vector<std::string> frmFluxoCaixa::cash_flow_list() const {
  std::vector<std::string> keys;
  for (int i = 0; i < perFluxoCaixa.ListCount(); ++i) keys.push_back(perFluxoCaixa.GetPkey(i));
  return keys;
}

// Turns the state of the filter page into a filter without checking it; cmdProcessar_Click does
// that.
RealisedFilter frmFluxoCaixa::Montar_Filtros() {
  RealisedFilter f;
  // The items of this list count from 1, unlike the rows of the report grids.
  for (int i = 1; i <= lvwSeries.ItemCount(); ++i) {
    ui::ListItem& item = lvwSeries.Item(i);
    // The series key, which the outgoing documents carry; the list shows its name.
    if (item.Checked()) f.series.push_back(vb::Trim(item.Tag().text_or_empty()));
  }
  // A disabled list gives no movement types, even where rows are still ticked.
  if (rptMovimentos.Enabled()) {
    const std::vector<std::string> ticked = ticked_keys(rptMovimentos);
    // Walks the types again because a row holds only the key, while the reversal flag decides
    // which of the two lists it joins. Keys are compared without regard to case, and the stored
    // spelling is the one kept.
    for (const MovementTypeEntry& e : settlement_types())
      for (const std::string& k : ticked)
        if (vb::UCase(k) == vb::UCase(e.key))
          (e.reversal ? f.reversals : f.settlements).push_back(e.key);
  }
  // A missing date leaves the default in the filter, so callers have to test the pickers
  // themselves.
  if (dtrPeriodo.StartDate()) f.first_day = dtrPeriodo.StartDate()->date_part();
  if (dtrPeriodo.EndDate()) f.last_day = dtrPeriodo.EndDate()->date_part();
  (optFluxo_Ignorar.Value() ? f.ignored_accounts : f.included_accounts) = cash_flow_list();
  f.bank_accounts = ticked_keys(rptContas);
  f.loose_titles = chkTitulo_Avulso.Value() == ui::vbChecked;
  // Entry 0, or a list of two entries or fewer, leaves the branch of the filter unset.
  if (cboFilial.ListIndex() > 0 && cboFilial.ListCount() > 2)
    f.branch = mod_Shared::BranchCodeOf(cboFilial);
  f.credits_negative = chkDescontarCredito.Value() == ui::vbChecked;
  return f;
}

void frmFluxoCaixa::cmdProcessar_Click() {
  const RealisedFilter f = Montar_Filtros();
  // Emptied before the checks, so a refused or failed run leaves no view of an earlier one to
  // select.
  cboTipo_Analise.Clear();
  if (!realised()) {
    warn("Recurso indisponível.");
    return;
  }
  // Reversals do not count here: a choice made up of reversal types alone is refused too.
  if (f.settlements.empty()) {
    warn("Deve haver ao menos um movimento financeiro de quitação selecionado.");
    return;
  }
  // Must precede the comparison below, which would otherwise work on default dates.
  if (!dtrPeriodo.StartDate() || !dtrPeriodo.EndDate()) {
    warn("Informe a data inicial e a data final do período.");
    return;
  }
  // Equal days pass, so a period of a single day can be processed.
  if (f.last_day < f.first_day) {
    warn(
        "No Fluxo de Caixa Realizado o data inicial do período deve ser menor ou igual à data"
        " final.");
    return;
  }
  Marn_Generic::BeginWork("Preparando dados...");
  try {
    RealisedFlowStore(Session().Connection(), Session().Computer).refill(f);
  } catch (const db::Error& e) {
    // Closes the work notice before the message box appears.
    Marn_Generic::EndWork();
    warn("Não foi possível preparar o fluxo de caixa: " + std::string(e.what()));
    return;
  }
  // The views of this processing are built from its filters, whatever changes on the filter
  // page afterwards.
  processed_ = f;
  processed_ignore_ = optFluxo_Ignorar.Value();
  processed_accounts_ = cash_flow_list();
  // Builds a quoted list for the views: keys A and B become 'A', 'B', and with no account ticked
  // it stays empty.
  contas_correntes_.clear();
  for (const std::string& k : f.bank_accounts)
    contas_correntes_ += (contas_correntes_.empty() ? "'" : ", '") + k + "'";
  for (const auto& [code, title] : kViews)
    cboTipo_Analise.AddItem(std::string(title) + kBlanks + std::to_string(code));
  // Selected only after the list is complete and the fields of the run are stored, as the views
  // depend on both.
  cboTipo_Analise.SetListIndex(0);
  tabFluxo.SetTab(kPageAnalysis);
}

// Uses -1 for no selection, because 0 is the code of the first view.
int frmFluxoCaixa::selected_view() const {
  if (cboTipo_Analise.ListIndex() < 0) return -1;
  const std::string text = cboTipo_Analise.List(cboTipo_Analise.ListIndex());
  // The last ten characters hold the code after blanks, which Val skips: for view 11 they are
  // eight blanks and "11". Codes must stay shorter than ten digits, and the blanks keep digits of
  // the title out of reach.
  return static_cast<int>(vb::Val(vb::Right(text, 10)));
}

}  // namespace finance::cash_flow
