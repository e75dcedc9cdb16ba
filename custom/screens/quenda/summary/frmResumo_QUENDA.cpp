/*
 * Shows a firm's sales and billing figures in one maximized window, narrowed by seller, customer,
 * product and period. The constructor places and wires the controls; Form_Load then fills the
 * lists, opens the pages the user may see and runs the first refresh, with loading_ holding
 * handlers back meanwhile. After that, a changed filter, period or page leads to a refresh method,
 * and sales_filter and billing_filter turn the controls into a SalesFilter. What fill_sellers
 * notes about the user decides whose figures those filters take in. The session's database decides
 * whether this window or the general start panel opens.
 */
#include "custom/screens/quenda/summary/frmResumo_QUENDA.h"

#include "analytics/screens/start_panel/filter_search.h"
#include "analytics/screens/start_panel/frmResumo.h"
#include "analytics/start_panel/panel_rules.h"
#include "analytics/start_panel/start_panel_store.h"
#include "core/clock/marn_generic_server_date.h"
#include "core/screens/forms/form_instances.h"
#include "core/services/hook_registry.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "shell/menu/main_window_hooks.h"

namespace custom {

namespace sp = analytics::start_panel;
using quenda_summary::SalesFilter;

namespace {

// Keeps only the year and the month: 17 May becomes 1 May.
vb::DateTime first_of_month(vb::DateTime d) {
  return vb::DateTime::from_parts(d.year(), d.month(), 1);
}

}  // namespace

// Sets up what is the same for each user; what depends on the session waits for Form_Load. The
// handlers are attached last, so the default choices made before that reach none of them.
frmResumo_QUENDA::frmResumo_QUENDA() : sp::frmResumo_Base("frmResumo_QUENDA") {
  SetCaption("Resumo de Vendas");
  lblMensagem.SetCaption(
      "\"O sucesso é a soma de pequenos esforços repetidos dia após dia.\" (Robert Collier)");
  grpV_L1.SetCaption("          Pedidos de Venda");
  chkVendedorNota.SetCaption("Atrelado à Nota e não ao Cadastro do Cliente");
  cmdF_Fabricante_Rem.SetCaption("Remover Fabricante");
  tmrVendas.SetEnabled(true);
  tmrFaturamento.SetEnabled(true);
  // The summary's own controls, and its own order of the shared ones, in the tab order.
  tab_after(perCustomer_Vendas, perRamo_Vendas);
  tab_after(panVendas_Update, tabVendas);
  tab_after(cmdL1_Print, cmdL1_Export);
  tab_after(dtpR1_Fim, optOrc_Grafico, optOrc_Lista_Anal);
  tab_after(optOrc_Lista_Anal, cboPosition_Orcamento);
  tab_after(perCustomer_Faturamento, perRamo_Faturamento);
  tab_after(rptF_L1, tabFaturamento);
  tab_after(dtpF_R2_Fim, optF_R2_Sintetico, optF_R2_Analitico);
  tab_after(grpF_L3, cboF_Fabricante, cmdF_Fabricante_Rem);
  tab_after(cmdF_L3_Refresh, panF_L3_Dados);
  tab_after(chartF_L3, Label1);
  // These tab numbers are the page numbers that place_controls uses, so the two have to change
  // together: page 2 of tabVendas is captioned as the budgets, and grpV_R1 is placed there.
  tabVendas.SetTabCaption(0, "Venda Mensal");
  tabVendas.SetTabCaption(1, "Pedidos de Venda");
  tabVendas.SetTabCaption(2, "Orçamentos");
  tabFaturamento.SetTabCaption(0, "Faturamento Mensal");
  tabFaturamento.SetTabCaption(1, "Faturamentos");
  tabFaturamento.SetTabCaption(2, "Demais Notas Emitidas");
  tabFaturamento.SetTabCaption(3, "Desempenho por Fabricante");
  cmdL1_Export.SetToolTipText("Exportar para arquivo tipo CSV");
  // The monthly chart begins with a month, so its start shows no day. first_periods sets it to the
  // first of a month, and period_chosen does so for the month periods.
  dtpV_L0_Inicio.SetFormat(ui::dtpCustom);
  dtpV_L0_Inicio.SetCustomFormat("MM/yyyy");
  for (ui::ReportControl* grid : {&rptL1, &rptR1, &rptF_L1, &rptF_L2, &rptF_R2}) {
    grid->SetAllowEdit(false);
    grid->SetShowFooterRows(true);
  }
  place_controls();
  optL1_Sintetico.SetValue(true);
  optOrc_Grafico.SetValue(true);
  optF_L1_Chart.SetValue(true);
  optF_R2_Sintetico.SetValue(true);
  // Both panels open on their chart, so the grids placed with the charts start hidden, and the
  // position list waits for the option that uses it.
  rptF_L1.SetVisible(false);
  rptR1.SetVisible(false);
  cboPosition_Orcamento.SetVisible(false);
  wire_events();
}

// Works from the outside in: the form's tabs, the sales and billing pages, the panels on their
// inner pages, then the fields of each panel. The purchases, production and finance pages get no
// controls here, which is why tabRes_Click turns the user away from them.
void frmResumo_QUENDA::place_controls() {
  ui::Placement form(*this);
  form.row().field(lblSaudacao).field(cmdFechar).done().wide(lblMensagem).wide(tabRes);
  ui::Placement sales(tabRes, kVendas);
  sales.row()
      .field("Vendedor:", cboSeller_Vendas)
      .done()
      .row()
      .field("Cliente:", perCustomer_Vendas)
      .field("Ramo:", perRamo_Vendas)
      .done()
      .field("Produto:", perProduto_Vendas)
      .buttons({panVendas_Update, cmdVendas_Refresh})
      .wide(tabVendas);
  // Each panel on a page of its own, with the page's height for its chart or grid.
  ui::Placement(tabVendas, 0).wide(grpV_L0);
  ui::Placement(tabVendas, 1).wide(grpV_L1);
  ui::Placement(tabVendas, 2).wide(grpV_R1);
  ui::Placement(grpV_R1)
      .row()
      .field("Período:", cboOrc_Periodo)
      .field("De:", dtpR1_Inicio)
      .field("Até:", dtpR1_Fim)
      .done()
      .row()
      .field(optOrc_Grafico)
      .field(optOrc_Sintetico)
      .field(optOrc_Lista_Sint)
      .field(optOrc_Lista_Anal)
      .done()
      .field("Posição:", cboPosition_Orcamento)
      .buttons({cmdR1_Refresh, cmdR1_Print})
      .wide(chartR1)
      .wide(rptR1);
  ui::Placement(grpV_L0)
      .row()
      .field("Período:", cboVen_L0_Periodo)
      .field("De:", dtpV_L0_Inicio)
      .field("Até:", dtpV_L0_Fim)
      .done()
      .buttons({cmdV_L0_Refresh, cmdV_L0_Print})
      .wide(chartV_L1);
  ui::Placement(grpV_L1)
      .row()
      .field("Período:", cboPed_Periodo)
      .field("De:", dtpL1_Inicio)
      .field("Até:", dtpL1_Fim)
      .done()
      .row()
      .field(optL1_Sintetico)
      .field(optL1_Analitico)
      .field(optL1_TopN)
      .done()
      .buttons({cmdL1_Refresh, cmdL1_Print, cmdL1_Export})
      .wide(rptL1);
  ui::Placement billing(tabRes, kFaturamento);
  billing.row()
      .field("Vendedor:", cboSeller_Faturamento)
      .field(chkVendedorNota)
      .done()
      .row()
      .field("Cliente:", perCustomer_Faturamento)
      .field("Ramo:", perRamo_Faturamento)
      .done()
      .field("Produto:", perProduto_Faturamento)
      .buttons({panFaturamento_Update, cmdFaturamento_Refresh})
      .wide(tabFaturamento);
  ui::Placement(tabFaturamento, 0).wide(grpF_L1);
  ui::Placement(tabFaturamento, 1).wide(grpF_L2);
  ui::Placement(tabFaturamento, 2).wide(grpF_R2);
  lay_out_manufacturers();
  ui::Placement(grpF_L2)
      .row()
      .field("Período:", cboFat_Periodo)
      .field("De:", dtpF_L2_Inicio)
      .field("Até:", dtpF_L2_Fim)
      .done()
      .buttons({cmdF_L2_Refresh, cmdF_L2_Print})
      .wide(rptF_L2);
  ui::Placement(grpF_R2)
      .row()
      .field("Período:", cboNF_Periodo)
      .field("De:", dtpF_R2_Inicio)
      .field("Até:", dtpF_R2_Fim)
      .done()
      .row()
      .field(optF_R2_Sintetico)
      .field(optF_R2_Analitico)
      .done()
      .buttons({cmdF_R2_Refresh, cmdF_R2_Print})
      .wide(rptF_R2);
  // The shared method places its choices first and hands back the placement, so the buttons, the
  // chart and the grid follow in the same panel.
  ui::Placement billing_choices(grpF_L1);
  place_billing_choices(billing_choices)
      .buttons({cmdF_L1_Refresh, cmdF_L1_Print})
      .wide(chartF_L1)
      .wide(rptF_L1);
}

// The shared handlers are attached first, so where both set the same event, the one given here
// stays.
void frmResumo_QUENDA::wire_events() {
  wire_shared_events();
  tabRes.TabClick = [this](int /*previous*/) { tabRes_Click(); };
  cboSeller_Vendas.Click = [this] { cboSeller_Vendas_Click(); };
  cmdL1_Export.Click = [this] { cmdL1_Export_Click(); };
  // Only the budget list takes a position.
  for (ui::OptionButton* o :
       {&optOrc_Grafico, &optOrc_Sintetico, &optOrc_Lista_Sint, &optOrc_Lista_Anal})
    o->Click = [this, o] {
      cboPosition_Orcamento.SetVisible(o == &optOrc_Lista_Sint);
      cmdR1_Refresh_Click();
    };
  cboPosition_Orcamento.Click = [this] {
    // fill_positions selects an entry while the form is still loading; the test keeps that from
    // starting a refresh before the other filters are filled.
    if (!loading_) cmdR1_Refresh_Click();
  };
  wire_periods();
}

// Ties each period list to its two dates and to the refresh of its own panel. Choosing a period
// sets the dates through period_chosen; changing a date goes to date_set together with the list it
// belongs to. Only the monthly chart asks for starts on the first of a month. The handlers hold
// the picker's pointer by value, because the loop variable is gone by the time they run.
void frmResumo_QUENDA::wire_periods() {
  cboVen_L0_Periodo.Click = [this] {
    period_chosen(cboVen_L0_Periodo, dtpV_L0_Inicio, dtpV_L0_Fim, true,
                  &sp::frmResumo_Base::cmdV_L0_Refresh_Click);
  };
  cboPed_Periodo.Click = [this] {
    period_chosen(cboPed_Periodo, dtpL1_Inicio, dtpL1_Fim, false,
                  &sp::frmResumo_Base::cmdL1_Refresh_Click);
  };
  cboOrc_Periodo.Click = [this] {
    period_chosen(cboOrc_Periodo, dtpR1_Inicio, dtpR1_Fim, false,
                  &sp::frmResumo_Base::cmdR1_Refresh_Click);
  };
  cboFat_L1_Periodo.Click = [this] {
    period_chosen(cboFat_L1_Periodo, dtpF_L1_Inicio, dtpF_L1_Fim, false,
                  &sp::frmResumo_Base::cmdF_L1_Refresh_Click);
  };
  for (ui::DatePicker* p : {&dtpF_L1_Inicio, &dtpF_L1_Fim})
    p->Change = [this, p] {
      date_set(cboFat_L1_Periodo, *p, &sp::frmResumo_Base::cmdF_L1_Refresh_Click);
    };
  cboFat_Periodo.Click = [this] {
    period_chosen(cboFat_Periodo, dtpF_L2_Inicio, dtpF_L2_Fim, false,
                  &sp::frmResumo_Base::cmdF_L2_Refresh_Click);
  };
  cboNF_Periodo.Click = [this] {
    period_chosen(cboNF_Periodo, dtpF_R2_Inicio, dtpF_R2_Fim, false,
                  &sp::frmResumo_Base::cmdF_R2_Refresh_Click);
  };
  for (ui::DatePicker* p : {&dtpF_L2_Inicio, &dtpF_L2_Fim})
    p->Change = [this, p] {
      date_set(cboFat_Periodo, *p, &sp::frmResumo_Base::cmdF_L2_Refresh_Click);
    };
  for (ui::DatePicker* p : {&dtpF_R2_Inicio, &dtpF_R2_Fim})
    p->Change = [this, p] {
      date_set(cboNF_Periodo, *p, &sp::frmResumo_Base::cmdF_R2_Refresh_Click);
    };
  for (ui::DatePicker* p : {&dtpR1_Inicio, &dtpR1_Fim})
    p->Change = [this, p] {
      date_set(cboOrc_Periodo, *p, &sp::frmResumo_Base::cmdR1_Refresh_Click);
    };
  for (ui::DatePicker* p : {&dtpV_L0_Inicio, &dtpV_L0_Fim})
    p->Change = [this, p] {
      date_set(cboVen_L0_Periodo, *p, &sp::frmResumo_Base::cmdV_L0_Refresh_Click);
    };
  for (ui::DatePicker* p : {&dtpL1_Inicio, &dtpL1_Fim})
    p->Change = [this, p] {
      date_set(cboPed_Periodo, *p, &sp::frmResumo_Base::cmdL1_Refresh_Click);
    };
}

// --- Opening ---------------------------------------------------------------------------------

void frmResumo_QUENDA::Form_Load() {
  // While this is set, the period, seller, position and tab handlers do not refresh, so filling
  // the lists below does not query again for each of them. It has to be cleared before the user
  // can work with the form.
  loading_ = true;
  SetWindowState(ui::vbMaximized);
  const vb::DateTime now = Marn_Generic::GetServerDate();
  quenda_summary::fix_seller_shares(Session().Connection());
  fill_positions();
  first_periods(now);
  lblSaudacao.SetCaption(sp::greeting(Marn_Generic::GetServerDate()) + Session().UserName);
  SetCaption(lblSaudacao.Caption());
  // Hidden first, so that a page appears only through a right granted below.
  for (int i = 0; i < tabRes.Tabs(); ++i) tabRes.SetTabVisible(i, false);
  if (const std::optional<quenda_summary::SummaryUser> user =
          quenda_summary::load_summary_user(Session().UserKey)) {
    fill_sellers(*user);
    // Gives each list the same periods and opens it on the first entry, except the one passed as
    // twelve, which opens on entry 3.
    auto presets = [](std::initializer_list<ui::ComboBox*> combos, ui::ComboBox& twelve) {
      for (ui::ComboBox* c : combos) {
        c->Clear();
        for (const char* p : sp::kPeriods) c->AddItem(p);
        c->SetListIndex(c == &twelve ? 3 : 0);
      }
    };
    if (user->sales) {
      presets({&cboVen_L0_Periodo, &cboOrc_Periodo, &cboPed_Periodo}, cboVen_L0_Periodo);
      tabRes.SetTabVisible(kVendas, true);
    }
    if (user->billing) {
      // cboVen_L0_Periodo is not one of these four lists, so all four open on the first entry.
      presets({&cboFat_Periodo, &cboNF_Periodo, &cboFat_L1_Periodo, &cboFat_L3_Periodo},
              cboVen_L0_Periodo);
      tabRes.SetTabVisible(kFaturamento, true);
    }
    tabRes.SetTabVisible(kCompras, user->purchases);
    tabRes.SetTabVisible(kProducao, user->production);
    tabRes.SetTabVisible(kFinanceiro, user->finance);
  } else {
    // No summary user was found, so there are no rights to go by and the whole set of pages is
    // hidden.
    tabRes.SetVisible(false);
  }
  show_message_of_the_day();
  // Marks the form as just loaded. The first Form_Activate clears the mark and skips its own
  // refresh, since the one at the end of this method already draws the figures.
  SetTag("#");
  // In the firm's database proper the summary is the sales page alone.
  if (Session().DatabaseUpper() == kQuendaDatabase) {
    optOrc_Lista_Sint.SetValue(true);
    cboPosition_Orcamento.SetVisible(true);
    // Comes after the user's rights so that it can take pages away again. It grants nothing: a
    // user without the sales right does not get the sales page here either.
    for (int page : {kFaturamento, kFinanceiro, kProducao, kCompras})
      tabRes.SetTabVisible(page, false);
  }
  // Opens the first page still visible. loading_ is still set, so tabRes_Click ignores the change;
  // with no page visible the selection stays as it was.
  for (int i = 0; i < tabRes.Tabs(); ++i)
    if (tabRes.TabVisible(i)) {
      tabRes.SetTab(i);
      break;
    }
  // From here on the handlers answer again, and one sales refresh stands in for those held back
  // above.
  loading_ = false;
  cmdVendas_Refresh_Click();
}

// Entries 0 and 1 are fixed, for all positions and for budgets without one; the active positions
// follow. The setting holds a position's key, and when it is empty or matches no active position
// the list opens on entry 0.
void frmResumo_QUENDA::fill_positions() {
  const std::string preset = Marn_Generic::GetSetting("SEBU_FILTRO_BUPO_DEFAULT");
  cboPosition_Orcamento.Clear();
  cboPosition_Orcamento.AddItem("<< MOSTRAR TODOS >>");
  cboPosition_Orcamento.AddItem("<< SEM POSIÇÃO >>");
  int chosen = 0;
  for (const quenda_summary::BudgetPositionEntry& p : quenda_summary::active_budget_positions()) {
    cboPosition_Orcamento.AddItem(sp::keyed_entry(p.code + " - " + p.description, p.key));
    // The keys are compared without regard to case. NewIndex is the place of the entry just added,
    // so it has to be read before the next one goes in.
    if (!preset.empty() && vb::UCase(p.key) == vb::UCase(preset))
      chosen = cboPosition_Orcamento.NewIndex();
  }
  cboPosition_Orcamento.SetListIndex(chosen);
}

// L1 and R1 open on the month to date, the monthly chart on the twelve months before this
// one and this one.
void frmResumo_QUENDA::first_periods(vb::DateTime now) {
  dtpL1_Inicio.SetValue(first_of_month(now));
  dtpR1_Inicio.SetValue(first_of_month(now));
  dtpV_L0_Inicio.SetValue(first_of_month(vb::DateAdd("m", -12, Marn_Generic::GetServerDate())));
  // The billing ranges get the same moment as start and end, so they cover a single day until
  // another period is chosen.
  for (ui::DatePicker* p :
       {&dtpL1_Fim, &dtpR1_Fim, &dtpV_L0_Fim, &dtpF_L1_Inicio, &dtpF_L1_Fim, &dtpF_L2_Inicio,
        &dtpF_L2_Fim, &dtpF_R2_Inicio, &dtpF_R2_Fim, &dtpF_L3_Inicio, &dtpF_L3_Fim})
    p->SetValue(now);
}

// Fills both seller lists with the same sellers in the same order, so that one index means the
// same seller in each; the preselection below and cboSeller_Vendas_Click depend on that. It also
// keeps what seller_keys needs: whether the choice is locked, the user's own seller and the keys
// listed.
void frmResumo_QUENDA::fill_sellers(const quenda_summary::SummaryUser& user) {
  for (ui::ComboBox* c : {&cboSeller_Vendas, &cboSeller_Faturamento}) {
    c->Clear();
    c->AddItem(sp::keyed_entry(sp::kAll, ""));
  }
  const bool may_choose = sp::seller_may_choose(user.employee);
  seller_locked_ = !may_choose;
  own_seller_ = user.employee;
  // For a user held to one branch, the first entry of the sales list carries kBranchSellers in
  // place of an empty key, and seller_keys turns that into the sellers listed below.
  if (!user.switches_branch) {
    cboSeller_Vendas.Clear();
    cboSeller_Vendas.AddItem(sp::keyed_entry(sp::kAll, kBranchSellers));
  }
  loja_keys_.clear();
  loja_text_.clear();
  // Stays -1 when the user's own seller is not listed, and both lists then open on entry 0.
  int own = -1;
  // Without a value the sellers are not limited to a branch; otherwise the session's branch code
  // limits them.
  for (const quenda_summary::SummarySeller& s : quenda_summary::summary_sellers(
           user.switches_branch ? std::nullopt
                                : std::optional<std::string>(Session().BranchCode))) {
    for (ui::ComboBox* c : {&cboSeller_Vendas, &cboSeller_Faturamento})
      c->AddItem(sp::keyed_entry(s.alias, s.key));
    loja_keys_.push_back(s.key);
    // Builds a quoted list separated by commas, with a quote inside a key doubled: the keys A1 and
    // B'2 give 'A1','B''2'.
    loja_text_ += (loja_text_.empty() ? "'" : ",'") + vb::Replace(s.key, "'", "''") + "'";
    if (!user.employee.empty() && vb::UCase(s.key) == vb::UCase(user.employee))
      own = cboSeller_Vendas.NewIndex();
  }
  // A user who may choose and switch branches starts on every seller; the others on their own
  // seller when listed.
  const int first = own < 0 || (user.switches_branch && may_choose) ? 0 : own;
  for (ui::ComboBox* c : {&cboSeller_Vendas, &cboSeller_Faturamento}) {
    c->SetListIndex(first);
    c->SetEnabled(may_choose);
  }
}

// --- Activation, pages, timers ---------------------------------------------------------------

void frmResumo_QUENDA::Form_Activate() {
  // A true result ends the activation before the tag or the current page is touched.
  if (close_without_tabs()) return;
  // The mark serves once: with the tag empty, a later return to the window refreshes the page in
  // view.
  if (Tag() == "#") {
    SetTag("");
    return;
  }
  Atualizar_Aba_Selecionada();
}

// Redraws the three sales panels one after the other. The stamp comes last, so it is not set
// before the figures it stands for.
void frmResumo_QUENDA::Atualizar_Painel_Vendas() {
  cmdV_L0_Refresh_Click();
  cmdL1_Refresh_Click();
  cmdR1_Refresh_Click();
  stamp(panVendas_Update);
}

// The billing page's refresh also redraws the sales page's monthly chart.
void frmResumo_QUENDA::Atualizar_Painel_Faturamento() {
  cmdV_L0_Refresh_Click();
  cmdF_L1_Refresh_Click();
  cmdF_L2_Refresh_Click();
  cmdF_R2_Refresh_Click();
  stamp(panFaturamento_Update);
}

void frmResumo_QUENDA::tabRes_Click() {
  // During loading the page is changed by code, and Form_Load does its own refresh.
  if (loading_) return;
  if (tabRes.Tab() == kVendas || tabRes.Tab() == kFaturamento) {
    Atualizar_Aba_Selecionada();
    return;
  }
  // Pages other than sales and billing have nothing to show yet, so the user is put back on sales
  // before the message appears.
  tabRes.SetTab(kVendas);
  ui::MsgBox(kSummaryNotYet, ui::vbInformation, core::kAppTitle);
}

// --- Filters ---------------------------------------------------------------------------------

void frmResumo_QUENDA::cboSeller_Vendas_Click() {
  // Acts only while the sales page is in front. The index can be copied straight to the billing
  // list because fill_sellers keeps the entries of both in step, and billing then opens on the
  // same seller.
  if (tabRes.Tab() != kVendas) return;
  if (!loading_) cmdVendas_Refresh_Click();
  cboSeller_Faturamento.SetListIndex(cboSeller_Vendas.ListIndex());
}

// Turns the chosen period into the two dates and then refreshes the panel. A text that
// period_dates does not know leaves the dates alone and refreshes nothing. With no entry selected,
// the refresh runs on the dates as they stand. refresh may be null, and then the dates are set
// without a redraw.
void frmResumo_QUENDA::period_chosen(ui::ComboBox& combo, ui::DatePicker& start,
                                     ui::DatePicker& end, bool months_from_first,
                                     void (sp::frmResumo_Base::*refresh)()) {
  if (loading_ || !Visible()) return;
  if (combo.ListIndex() >= 0) {
    const vb::DateTime now = Marn_Generic::GetServerDate();
    const std::optional<sp::PeriodDates> d = sp::period_dates(combo.Text(), now);
    if (!d) return;
    // Entries 1 to 3 count as month periods. When months_from_first is set, a start on 17 May
    // moves back to 1 May, so the first month is whole; other entries keep the start they were
    // given. The end is the server's today whichever period is chosen.
    const bool months = combo.ListIndex() >= 1 && combo.ListIndex() <= 3;
    start.SetValue(months_from_first && months ? first_of_month(d->start) : d->start);
    end.SetValue(Marn_Generic::GetServerDate());
  } else if (!refresh) {
    return;
  }
  if (refresh) (this->*refresh)();
}

// The product search starts on the normal, confected, serial, prescription and assembled
// products; the user may change every kind but direct sale.
constexpr sp::ProductKinds kProductKinds{{true, true, true, false, true, false, true},
                                         {true, true, true, false, true, true, true}};

// This method and the next two pass their arguments on to the shared searches and settle only the
// options: UnknownCode::Quiet for all three, and kProductKinds for products.
void frmResumo_QUENDA::customer_search(ui::CodeDescription& field, std::string& Key, bool& Found,
                                       int Mode) {
  sp::customer_search(field, Key, Found, Mode, sp::UnknownCode::Quiet);
}

void frmResumo_QUENDA::product_search(ui::CodeDescription& field, std::string& Key, bool& Found,
                                      int Mode) {
  sp::product_search(field, Key, Found, Mode, sp::UnknownCode::Quiet, kProductKinds);
}

void frmResumo_QUENDA::branch_search(ui::CodeDescription& field, std::string& Key, bool& Found,
                                     int Mode) {
  sp::branch_search(field, Key, Found, Mode, sp::UnknownCode::Quiet);
}

// A user who may not choose sees the own seller's figures only, even when that seller is not
// among those listed (or the user is no seller at all, which lists nothing).
std::vector<std::string> frmResumo_QUENDA::seller_keys(const ui::ComboBox& combo) const {
  if (seller_locked_) return {own_seller_};
  const std::string key = sp::entry_key(combo.Text(), sp::kSellerKeyLength);
  // The entry for all sellers has an empty key and gives an empty list. That differs from the list
  // holding one empty key that a locked user without a seller gets above, which matches nobody.
  if (key.empty()) return {};
  // This key stands for a group, so it is replaced by the keys of the sellers that fill_sellers
  // listed.
  if (key == kBranchSellers) return loja_keys_;
  return {key};
}

namespace {

// Gathers one page's controls into a filter. A field counts only when it has a description, so a
// code typed without a match does not narrow the figures.
SalesFilter page_filter(std::vector<std::string> sellers, const ui::CodeDescription& product,
                        const ui::CodeDescription& customer, const ui::CodeDescription& branch,
                        const ui::DatePicker& start, const ui::DatePicker& end) {
  SalesFilter f;
  f.sellers = std::move(sellers);
  // The field holds the product's code while the filter takes its key, hence the lookup. When the
  // code is not found, the product filter stays unset.
  if (!product.Description().empty())
    if (const std::optional<sp::Found> p = sp::product_by_code(vb::Trim(product.Code())))
      f.product = p->key;
  // These keys are the company code followed by the code in the field: company 01 and customer
  // 000123 give 01000123.
  if (!customer.Description().empty()) f.customer = Session().CompanyCode + customer.Code();
  if (!branch.Description().empty()) f.branch = Session().CompanyCode + branch.Code();
  const vb::DateTime now = Marn_Generic::GetServerDate();
  // An empty date falls back to the server's present time. now is read once, so two empty dates
  // give the same start and end.
  f.start = start.Value().value_or(now);
  f.end = end.Value().value_or(now);
  return f;
}

}  // namespace

SalesFilter frmResumo_QUENDA::sales_filter(const ui::DatePicker& start,
                                           const ui::DatePicker& end) const {
  return page_filter(seller_keys(cboSeller_Vendas), perProduto_Vendas, perCustomer_Vendas,
                     perRamo_Vendas, start, end);
}

// on_invoice is set on each call, from the tick box that ties the seller to the invoice and not to
// the customer's record. The caller gets it beside the filter and must pass a variable for it.
SalesFilter frmResumo_QUENDA::billing_filter(const ui::DatePicker& start, const ui::DatePicker& end,
                                             bool& on_invoice) const {
  on_invoice = chkVendedorNota.Value() == ui::vbChecked;
  return page_filter(seller_keys(cboSeller_Faturamento), perProduto_Faturamento,
                     perCustomer_Faturamento, perRamo_Faturamento, start, end);
}

// --- The window's command --------------------------------------------------------------------

void show_quenda_summary() {
  // The general summary is unloaded first, so the two windows do not stay open side by side.
  Forms().unload<sp::frmResumo>();
  Forms().get<frmResumo_QUENDA>().Show();
}

// The database is looked at when the panel is opened, not when the hook is installed, so the
// choice follows the current session. Only the first 13 characters of its name are compared, so
// kQuendaDatabase can match only if it is no longer than that. Form_Load compares the whole name,
// so a longer one accepted here keeps the pages that the user's rights allow.
void install_quenda_summary() {
  core::services::install(shell::main_window_hooks().start_panel, [] {
    if (vb::Left(Session().DatabaseUpper(), 13) == kQuendaDatabase)
      show_quenda_summary();
    else
      sp::show_start_panel();
  });
}

}  // namespace custom
