#include "analytics/screens/start_panel/frmResumo.h"

#include "analytics/screens/start_panel/filter_search.h"
#include "analytics/start_panel/panel_rules.h"
#include "analytics/start_panel/start_panel_store.h"
#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/user_settings.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace analytics::start_panel {

frmResumo::frmResumo() : frmResumo_Base("frmResumo") {
  SetCaption("Painel Pessoal");
  // The panel's own controls in the tab order among the shared ones.
  tab_after(cboSeller_Vendas, cboGrupoVendedor);
  tab_after(panVendas_Update, rszResizer_Vendas);
  tab_after(cmdV_L0_Print, lblV_L0_Estado);
  tab_after(optL1_TopN, lblL1_Estado);
  tab_after(optOrc_Lista_Anal, chkR1_Somente_FollowUp_Pendentes, lblR1_Estado);
  tab_after(rptR1, grpV_L2, chartV_L4);
  tab_after(cboSeller_Faturamento, cboGrupoVendedorFaturamento);
  tab_after(panFaturamento_Update, rszResizer_Faturamento);
  tab_after(optF_L1_ProdVal, lblF_L1_Estado);
  tab_after(cmdF_L2_Print, lblF_L2_Estado);
  tab_after(optF_R2_Analitico, lblF_R2_Estado);
  tab_after(cmdF_Fabricante_Rem, lblF_L3_Aviso);
  tab_after(cmdF_L3_Refresh, lblF_L3_Estado);
  tab_after(chartF_L3, lblSem_Conteudo);
  cmdL3_Export.SetToolTipText("Exportar para arquivo tipo CSV");
  rszResizer_Vendas.SetScrolls(true);
  rszResizer_Faturamento.SetScrolls(true);
  rptF_L1.SetVisible(false);
  for (ui::ReportControl* grid :
       {&rptL1, &rptR1, &rptL2, &rptL3, &rptR3, &rptV_L4, &rptF_L1, &rptF_L2, &rptF_R2, &rptF_L3}) {
    grid->SetAllowEdit(false);
    grid->SetShowFooterRows(true);
  }
  place_controls();
  lay_out_sales(kDesignContainerWidth);
  lay_out_billing(kDesignContainerWidth);
  // Chosen once the options stand in their frames, each frame its own group.
  optL1_Sintetico.SetValue(true);
  optF_L1_Chart.SetValue(true);
  optF_R2_Sintetico.SetValue(true);
  optSemanal.SetValue(true);
  optUltimosContatos.SetValue(true);
  optOrc_Grafico.SetValue(true);
  chkR1_Somente_FollowUp_Pendentes.SetValue(ui::vbChecked);
  chkR1_Somente_FollowUp_Pendentes.SetVisible(false);
  rptR1.SetVisible(false);
  wire_events();
}

void frmResumo::place_controls() {
  ui::Placement form(*this);
  form.row().field(lblSaudacao).field(cmdFechar).done().wide(lblMensagem).wide(tabRes);
  place_sales_tab();
  place_billing_tab();
  // The purchases, production and finance tabs have no panels yet.
  ui::Placement(tabRes, kCompras).wide(lblSem_Conteudo);
}

void frmResumo::place_sales_tab() {
  ui::Placement page(tabRes, kVendas);
  page.row()
      .field("Vendedor:", cboSeller_Vendas)
      .field("Grupo:", cboGrupoVendedor)
      .done()
      .row()
      .field("Cliente:", perCustomer_Vendas)
      .field("Ramo:", perRamo_Vendas)
      .done()
      .field("Produto:", perProduto_Vendas)
      .buttons({panVendas_Update, cmdVendas_Refresh})
      .wide(rszResizer_Vendas);
  for (ui::Frame* panel :
       {&grpV_L0, &grpV_L1, &grpV_R1, &grpV_L2, &grpV_R2, &grpV_L3, &grpV_R3, &grpV_R4})
    panel->SetContainer(&rszResizer_Vendas);
  ui::Placement chart(grpV_L0);
  chart.row()
      .field("Período:", cboVen_L0_Periodo)
      .field("De:", dtpV_L0_Inicio)
      .field("Até:", dtpV_L0_Fim)
      .done()
      .buttons({lblV_L0_Estado, cmdV_L0_Refresh, cmdV_L0_Print})
      .wide(chartV_L1);
  ui::Placement(grpV_R1)
      .row()
      .field("Período:", cboOrc_Periodo)
      .field("De:", dtpR1_Inicio)
      .field("Até:", dtpR1_Fim)
      .done()
      .row()
      .field(optOrc_Grafico)
      .field(optOrc_Sintetico)
      .done()
      .row()
      .field(optOrc_Lista_Sint)
      .field(optOrc_Lista_Anal)
      .done()
      .field(chkR1_Somente_FollowUp_Pendentes)
      .buttons({lblR1_Estado, cmdR1_Refresh, cmdR1_Print})
      .wide(chartR1)
      .wide(rptR1);
  ui::Placement orders(grpV_L1);
  orders.row()
      .field("Período:", cboPed_Periodo)
      .field("De:", dtpL1_Inicio)
      .field("Até:", dtpL1_Fim)
      .done()
      .row()
      .field(optL1_Sintetico)
      .field(optL1_Analitico)
      .field(optL1_TopN)
      .done()
      .buttons({lblL1_Estado, cmdL1_Refresh, cmdL1_Print})
      .wide(rptL1);
  ui::Placement(grpV_R3).buttons({lblR3_Estado, cmdR3_Refresh}).wide(rptR3);
  ui::Placement(grpV_L3)
      .row()
      .field(optUltimosContatos)
      .field(optCarteiraCliente)
      .done()
      .row()
      .field("Período: Desde", dtpL3_Inicio)
      .field(lblL3_Ate)
      .field("Tipo:", cboL3_Tipo)
      .done()
      .buttons({lblL3_Estado, cmdL3_Refresh, cmdL3_Print, cmdL3_Export})
      .wide(rptL3);
  ui::Placement makers(grpV_R4);
  place_maker_panel(makers, false);
  ui::Placement(grpV_L2).buttons({lblL2_Estado, cmdL2_Refresh, cmdL2_Print}).wide(rptL2);
  ui::Placement(grpV_R2)
      .row()
      .field(optSemanal)
      .field(optMensal)
      .field(optTrimestral)
      .field(optSemestral)
      .field(optAnual)
      .done()
      .buttons({cmdR2_Print})
      .wide(chartR2);
}

void frmResumo::place_billing_tab() {
  ui::Placement page(tabRes, kFaturamento);
  page.row()
      .field("Vendedor:", cboSeller_Faturamento)
      .field("Grupo:", cboGrupoVendedorFaturamento)
      .done()
      .row()
      .field("Cliente:", perCustomer_Faturamento)
      .field("Ramo:", perRamo_Faturamento)
      .done()
      .field("Produto:", perProduto_Faturamento)
      .field(chkVendedorNota)
      .buttons({panFaturamento_Update, cmdFaturamento_Refresh})
      .wide(rszResizer_Faturamento);
  for (ui::Frame* panel : {&grpF_L1, &grpF_L3, &grpF_L2, &grpF_R2})
    panel->SetContainer(&rszResizer_Faturamento);
  ui::Placement billing(grpF_L1);
  place_billing_choices(billing)
      .buttons({lblF_L1_Estado, cmdF_L1_Refresh, cmdF_L1_Print})
      .wide(chartF_L1)
      .wide(rptF_L1);
  ui::Placement makers(grpF_L3);
  place_maker_panel(makers, true);
  ui::Placement(grpF_L2)
      .row()
      .field("Período:", cboFat_Periodo)
      .done()
      .row()
      .field("De:", dtpF_L2_Inicio)
      .field("Até:", dtpF_L2_Fim)
      .done()
      .buttons({lblF_L2_Estado, cmdF_L2_Refresh, cmdF_L2_Print})
      .wide(rptF_L2);
  ui::Placement(grpF_R2)
      .row()
      .field("Período:", cboNF_Periodo)
      .field(optF_R2_Sintetico)
      .field(optF_R2_Analitico)
      .done()
      .row()
      .field("De:", dtpF_R2_Inicio)
      .field("Até:", dtpF_R2_Fim)
      .done()
      .buttons({lblF_R2_Estado, cmdF_R2_Refresh, cmdF_R2_Print})
      .wide(rptF_R2);
}

void frmResumo::place_maker_panel(ui::Placement& page, bool billing) {
  page.row()
      .field("Período:", billing ? cboFat_L3_Periodo : cboVen_L4_Periodo)
      .field("De:", billing ? dtpF_L3_Inicio : dtpV_L4_Inicio)
      .field("Até:", billing ? dtpF_L3_Fim : dtpV_L4_Fim)
      .done()
      .row()
      .field("Fabricantes:", billing ? cboF_Fabricante : cboV_Fabricante)
      .field(billing ? cmdF_Fabricante : cmdV_Fabricante)
      .field(billing ? cmdF_Fabricante_Rem : cmdV_Fabricante_Rem)
      .done()
      .buttons({billing ? lblF_L3_Aviso : lblV_L4_Aviso, billing ? lblF_L3_Estado : lblV_L4_Estado,
                billing ? cmdF_L3_Refresh : cmdV_L4_Refresh})
      .row()
      .field(billing ? rptF_L3 : rptV_L4)
      .field(billing ? chartF_L3 : chartV_L4);
}

void frmResumo::wire_events() {
  wire_shared_events();
  tabRes.TabClick = [this](int previous) { tabRes_Click(previous); };
  tmrResize.Tick = [this] { Form_Resize(); };
  tmrAbrir.Tick = [this] {
    tmrAbrir.SetEnabled(false);
    Atualizar_Aba_Selecionada();
  };
  cboSeller_Vendas.Click = [this] { cboSeller_Vendas_Click(); };
  struct Period {
    ui::ComboBox* combo;
    ui::DatePicker* start;
    ui::DatePicker* end;
    void (frmResumo_Base::*refresh)();
  };
  for (const Period& p :
       {Period{&cboVen_L0_Periodo, &dtpV_L0_Inicio, &dtpV_L0_Fim,
               &frmResumo_Base::cmdV_L0_Refresh_Click},
        Period{&cboPed_Periodo, &dtpL1_Inicio, &dtpL1_Fim, &frmResumo_Base::cmdL1_Refresh_Click},
        Period{&cboOrc_Periodo, &dtpR1_Inicio, &dtpR1_Fim, &frmResumo_Base::cmdR1_Refresh_Click},
        Period{&cboFat_L1_Periodo, &dtpF_L1_Inicio, &dtpF_L1_Fim,
               &frmResumo_Base::cmdF_L1_Refresh_Click},
        Period{&cboFat_Periodo, &dtpF_L2_Inicio, &dtpF_L2_Fim,
               &frmResumo_Base::cmdF_L2_Refresh_Click},
        Period{&cboNF_Periodo, &dtpF_R2_Inicio, &dtpF_R2_Fim,
               &frmResumo_Base::cmdF_R2_Refresh_Click},
        Period{&cboVen_L4_Periodo, &dtpV_L4_Inicio, &dtpV_L4_Fim, nullptr},
        Period{&cboFat_L3_Periodo, &dtpF_L3_Inicio, &dtpF_L3_Fim, nullptr}}) {
    p.combo->Click = [this, p] { period_chosen(*p.combo, *p.start, *p.end, p.refresh); };
    if (!p.refresh) continue;  // the manufacturer panels refresh by their own button only
    p.start->Change = [this, p] { date_set(*p.combo, *p.start, p.refresh); };
    p.end->Change = [this, p] { date_set(*p.combo, *p.end, p.refresh); };
  }
  cmdR3_Refresh.Click = [this] { cmdR3_Refresh_Click(); };
  cmdV_L4_Refresh.Click = [this] { cmdV_L4_Refresh_Click(); };
  cmdF_L3_Refresh.Click = [this] { cmdF_L3_Refresh_Click(); };
  cmdV_Fabricante.Click = [this] { add_maker(cboV_Fabricante); };
  cmdF_Fabricante.Click = [this] { add_maker(cboF_Fabricante); };
  cmdV_Fabricante_Rem.Click = [this] { remove_maker(cboV_Fabricante); };
  cmdF_Fabricante_Rem.Click = [this] { remove_maker(cboF_Fabricante); };
  rptV_L4.SelectionChanged = [this] { maker_row_step(false); };
  rptF_L3.SelectionChanged = [this] { maker_row_step(true); };
  for (ui::OptionButton* o :
       {&optOrc_Grafico, &optOrc_Sintetico, &optOrc_Lista_Sint, &optOrc_Lista_Anal})
    o->Click = [this] { cmdR1_Refresh_Click(); };
  chkR1_Somente_FollowUp_Pendentes.Click = [this] { cmdR1_Refresh_Click(); };
  cmdL3_Refresh.Click = [this] { cmdL3_Refresh_Click(); };
  cmdL3_Print.Click = [this] { cmdL3_Print_Click(); };
  cmdL3_Export.Click = [this] { cmdL3_Export_Click(); };
  optUltimosContatos.Click = [this] {
    cboL3_Tipo.SetVisible(true);
    cmdL3_Refresh_Click();
  };
  optCarteiraCliente.Click = [this] {
    cboL3_Tipo.SetVisible(false);
    cmdL3_Refresh_Click();
  };
  cmdL2_Refresh.Click = [this] { cmdL2_Refresh_Click(); };
  cmdL2_Print.Click = [this] { cmdL2_Print_Click(); };
  cmdR2_Print.Click = [this] { cmdR2_Print_Click(); };
  for (ui::OptionButton* o : {&optSemanal, &optMensal, &optTrimestral, &optSemestral, &optAnual})
    o->Click = [this] { Carregar_Grafico_Metas(); };
  rptL2.SelectionChanged = [this] { rptL2_SelectionChanged(); };
}

// --- Opening ---------------------------------------------------------------------------------

void frmResumo::Form_Load() {
  loading_ = true;
  SetWindowState(ui::vbMaximized);
  const vb::DateTime now = Marn_Generic::GetServerDate();
  for (ui::DatePicker* p :
       {&dtpV_L0_Inicio, &dtpV_L0_Fim, &dtpL1_Inicio, &dtpL1_Fim, &dtpR1_Inicio, &dtpR1_Fim,
        &dtpF_L1_Inicio, &dtpF_L1_Fim, &dtpF_L2_Inicio, &dtpF_L2_Fim, &dtpF_R2_Inicio, &dtpF_R2_Fim,
        &dtpL3_Inicio, &dtpV_L4_Inicio, &dtpV_L4_Fim, &dtpF_L3_Inicio, &dtpF_L3_Fim})
    p->SetValue(now);
  lblSaudacao.SetCaption(greeting(now) + Session().UserName);
  SetCaption(lblSaudacao.Caption());
  for (int i = 0; i < tabRes.Tabs(); ++i) tabRes.SetTabVisible(i, false);
  if (const std::optional<PanelUser> user = load_panel_user(Session().UserKey)) {
    fill_sellers(user->employee);
    if (user->sales) {
      fill_periods({&cboVen_L0_Periodo, &cboOrc_Periodo, &cboPed_Periodo, &cboVen_L4_Periodo});
      tabRes.SetTabVisible(kVendas, true);
    }
    if (user->billing) {
      fill_periods({&cboFat_Periodo, &cboNF_Periodo, &cboFat_L1_Periodo, &cboFat_L3_Periodo});
      tabRes.SetTabVisible(kFaturamento, true);
    }
    tabRes.SetTabVisible(kCompras, user->purchases);
    tabRes.SetTabVisible(kProducao, user->production);
    tabRes.SetTabVisible(kFinanceiro, user->finance);
    select_first_visible_tab();
    restore_layout();
  } else {
    tabRes.SetVisible(false);
  }
  show_message_of_the_day();
  fill_groups();
  cboL3_Tipo.Clear();
  const char* kinds[][2] = {{kAll, ""},
                            {"Pedido Venda", "VIVI"},
                            {"Orçamento", "SEBU"},
                            {"Evento CRM", "CRM"},
                            {"Registro Visita", "SEIN"}};
  for (const auto& k : kinds) cboL3_Tipo.AddItem(keyed_entry(k[0], k[1]));
  cboL3_Tipo.SetListIndex(0);
  SetTag("#");
  loading_ = false;
}

void frmResumo::fill_sellers(const std::string& employee) {
  for (ui::ComboBox* c : {&cboSeller_Vendas, &cboSeller_Faturamento}) {
    c->Clear();
    c->AddItem(keyed_entry(kAll, ""));
  }
  // Only a seller marked so may look at other sellers' figures.
  const bool may_choose = seller_may_choose(employee);
  seller_locked_ = !may_choose;
  own_seller_.clear();
  int own = 0;
  for (const SellerEntry& s : active_sellers()) {
    for (ui::ComboBox* c : {&cboSeller_Vendas, &cboSeller_Faturamento})
      c->AddItem(keyed_entry(s.alias, s.key));
    if (!employee.empty() && vb::UCase(s.key) == vb::UCase(employee)) {
      own = cboSeller_Vendas.NewIndex();
      own_seller_ = s.key;
    }
  }
  for (ui::ComboBox* c : {&cboSeller_Vendas, &cboSeller_Faturamento}) {
    c->SetListIndex(own);
    c->SetEnabled(may_choose);
  }
}

void frmResumo::fill_groups() {
  const std::vector<std::string> groups = seller_groups();
  for (ui::ComboBox* c : {&cboGrupoVendedor, &cboGrupoVendedorFaturamento}) {
    c->Clear();
    c->AddItem(kAll);
    c->AddItem(kNoGroup);
    for (const std::string& g : groups) c->AddItem(g);
    c->SetListIndex(0);
  }
}

void frmResumo::fill_periods(std::initializer_list<ui::ComboBox*> combos) {
  for (ui::ComboBox* c : combos) {
    c->Clear();
    for (const char* p : kPeriods) c->AddItem(p);
    c->SetListIndex(0);
  }
}

void frmResumo::select_first_visible_tab() {
  for (int i = 0; i < tabRes.Tabs(); ++i)
    if (tabRes.TabVisible(i)) {
      tabRes.SetTab(i);
      return;
    }
}

// --- Activation, tabs, timers ----------------------------------------------------------------

void frmResumo::Form_Activate() {
  if (close_without_tabs()) return;
  // The first activation after the opening leaves the fill to the message loop, so the window
  // is on screen before any panel asks the database.
  if (Tag() == "#") {
    SetTag("");
    tmrAbrir.SetEnabled(true);
    return;
  }
  Atualizar_Aba_Selecionada();
}

// The layout pass: the panels of the tab on view in the columns of its container's width, a
// second pass 100 ms later (when the container has taken its new size), and the normal size.
void frmResumo::Form_Resize() {
  if (tabRes.Tab() == kVendas) lay_out_sales(rszResizer_Vendas.Width());
  if (tabRes.Tab() == kFaturamento) lay_out_billing(rszResizer_Faturamento.Width());
  tmrResize.SetEnabled(!tmrResize.Enabled());
  if (WindowState() == ui::vbNormal) Move(0, 0, kNormalWidth, kNormalHeight);
}

namespace {

// A panel's column, with the top and height it was designed with, in twips.
enum class Column { Left, Right, Both };
struct PanelPlace {
  ui::Frame& panel;
  Column column;
  int top;
  int height;
};

// The panels in the columns of a container `width` twips wide (none for a container of no
// width). A window too narrow for two columns gives a negative width: each panel keeps its own.
void place_panels(int width, std::initializer_list<PanelPlace> panels) {
  const Columns c = columns_for(width);
  if (c.unit <= 0) return;
  for (const PanelPlace& p : panels)
    p.panel.Move(p.column == Column::Right ? c.unit : 60, p.top,
                 p.column == Column::Both ? c.full : c.column, p.height);
}

}  // namespace

void frmResumo::lay_out_sales(int width) {
  place_panels(width, {{grpV_L0, Column::Both, 0, 5955},
                       {grpV_L1, Column::Left, 5945, 4455},
                       {grpV_R1, Column::Right, 5945, 4455},
                       {grpV_L2, Column::Left, 10370, 4455},
                       {grpV_R2, Column::Right, 10370, 4455},
                       {grpV_L3, Column::Left, 14823, 4455},
                       {grpV_R3, Column::Right, 14823, 4455},
                       {grpV_R4, Column::Both, 19226, 5955}});
}

void frmResumo::lay_out_billing(int width) {
  place_panels(width, {{grpF_L1, Column::Both, 0, 5955},
                       {grpF_L3, Column::Both, 5931, 5955},
                       {grpF_L2, Column::Left, 11875, 4455},
                       {grpF_R2, Column::Right, 11853, 4452}});
}

void frmResumo::Form_Unload(int& /*Cancel*/) { save_layout(); }

namespace {

std::string layout_section() { return "frmResumo." + Session().UserKey; }

int page_setting(const char* key, int pages) {
  const std::string text = core::GetUserSetting(core::kUserSettingsApp, layout_section(), key);
  const int page = text.empty() ? -1 : static_cast<int>(vb::Val(text));
  return page >= 0 && page < pages ? page : -1;
}

}  // namespace

void frmResumo::restore_layout() {
  if (const int page = page_setting("Aba", tabRes.Tabs());
      page >= 0 && page <= kFaturamento && tabRes.TabVisible(page))
    tabRes.SetTab(page);
}

// A layout that cannot be written is not worth a message: the next opening takes the first tab.
void frmResumo::save_layout() const {
  if (!tabRes.Visible()) return;
  try {
    const std::string section = layout_section();
    core::SaveUserSetting(core::kUserSettingsApp, section, "Aba", std::to_string(tabRes.Tab()));
  } catch (const std::exception&) {
  }
}

// A refresh asked while one runs (a tick or a click delivered while a panel lets the screen
// repaint) is left out: the running one already reads the filters as they stand.
void frmResumo::Atualizar_Painel_Vendas() {
  if (refreshing()) return;
  ++refreshing_;
  cmdV_L0_Refresh_Click();
  cmdL1_Refresh_Click();
  cmdL2_Refresh_Click();
  cmdL3_Refresh_Click();
  cmdR1_Refresh_Click();
  cmdR3_Refresh_Click();
  --refreshing_;
  stamp(panVendas_Update);
}

void frmResumo::Atualizar_Painel_Faturamento() {
  if (refreshing()) return;
  ++refreshing_;
  cmdV_L0_Refresh_Click();
  cmdF_L1_Refresh_Click();
  cmdF_L2_Refresh_Click();
  cmdF_R2_Refresh_Click();
  --refreshing_;
  stamp(panFaturamento_Update);
}

void frmResumo::tabRes_Click(int /*previous*/) {
  // One more layout pass: a pass lays out only the panels of the tab on view.
  tmrResize.SetEnabled(true);
  if (loading_) return;
  if (tabRes.Tab() == kVendas || tabRes.Tab() == kFaturamento) {
    Atualizar_Aba_Selecionada();
    return;
  }
  if (tabRes.TabVisible(kVendas)) tabRes.SetTab(kVendas);
  ui::MsgBox(kNotYet, ui::vbInformation, core::kAppTitle);
}

void frmResumo::cboSeller_Vendas_Click() {
  if (loading_ || tabRes.Tab() != kVendas) return;
  cmdVendas_Refresh_Click();
  cboSeller_Faturamento.SetListIndex(cboSeller_Vendas.ListIndex());
}

// --- Periods ---------------------------------------------------------------------------------

void frmResumo::period_chosen(ui::ComboBox& combo, ui::DatePicker& start, ui::DatePicker& end,
                              void (frmResumo_Base::*refresh)()) {
  if (loading_ || !Visible()) return;
  if (const std::optional<PeriodDates> d =
          period_dates(combo.Text(), Marn_Generic::GetServerDate())) {
    start.SetValue(d->start);
    end.SetValue(Marn_Generic::GetServerDate());
  }
  if (refresh) (this->*refresh)();
}

// --- Filters ---------------------------------------------------------------------------------

void frmResumo::customer_search(ui::CodeDescription& field, std::string& Key, bool& Found,
                                int Mode) {
  start_panel::customer_search(field, Key, Found, Mode, UnknownCode::Told);
}

void frmResumo::product_search(ui::CodeDescription& field, std::string& Key, bool& Found,
                               int Mode) {
  start_panel::product_search(field, Key, Found, Mode, UnknownCode::Told);
}

void frmResumo::branch_search(ui::CodeDescription& field, std::string& Key, bool& Found, int Mode) {
  start_panel::branch_search(field, Key, Found, Mode, UnknownCode::Told);
}

PanelFilters frmResumo::read_filters(const ui::ComboBox& seller, const ui::ComboBox& group,
                                     const ui::CodeDescription& customer,
                                     const ui::CodeDescription& product,
                                     const ui::CodeDescription& branch) const {
  PanelFilters f;
  f.seller = seller_locked_ ? own_seller_ : entry_key(seller.Text(), kSellerKeyLength);
  const GroupChoice g = group_choice(group.ListIndex(), group.Text());
  f.group_index = g.kind == GroupChoice::None ? 0 : g.kind == GroupChoice::NoGroup ? 1 : 2;
  f.group = g.name;
  if (!product.Description().empty()) {
    // A product no longer found by its code keeps the key the search gave (or its code), so
    // the lists narrow to nothing rather than widen to every product.
    const std::optional<Found> p = product_by_code(vb::Trim(product.Code()));
    f.product = p ? p->key : !product.Key().empty() ? product.Key() : vb::Trim(product.Code());
  }
  if (!customer.Description().empty()) f.customer = Session().CompanyCode + customer.Code();
  if (!branch.Description().empty()) f.branch = Session().CompanyCode + branch.Code();
  return f;
}

PanelFilters frmResumo::sales_filters() const {
  return read_filters(cboSeller_Vendas, cboGrupoVendedor, perCustomer_Vendas, perProduto_Vendas,
                      perRamo_Vendas);
}

PanelFilters frmResumo::billing_filters() const {
  PanelFilters f =
      read_filters(cboSeller_Faturamento, cboGrupoVendedorFaturamento, perCustomer_Faturamento,
                   perProduto_Faturamento, perRamo_Faturamento);
  f.on_invoice = chkVendedorNota.Value() == ui::vbChecked;
  return f;
}

// --- The window's command --------------------------------------------------------------------

void show_start_panel() {
  Forms().unload<frmResumo>();
  Forms().get<frmResumo>().Show();
}

}  // namespace analytics::start_panel
