/*
 * Connects the shared controls to their handlers and keeps the tab on view up to date. Buttons and
 * view options reach the panels through virtual methods that the derived form implements. A timer
 * tick goes through tick to Atualizar_Aba_Selecionada, then to the tab's refresh, which fills the
 * panels and restarts that tab's timer. The constructor wires nothing, so the derived form has to
 * call wire_shared_events itself. While loading_ is set, the billing seller and hand-set dates
 * trigger no refresh.
 */
#include "analytics/screens/start_panel/frmResumo_base.h"

#include <vector>

#include "analytics/start_panel/start_panel_store.h"
#include "core/clock/marn_generic_server_date.h"
#include "core/session/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"

namespace analytics::start_panel {

frmResumo_Base::frmResumo_Base(std::string name) : ui::Form(std::move(name)) {
  // The captions follow the order of the Tab enum, whose values serve as tab indexes; change both
  // together.
  const char* tabs[] = {"Vendas", "Faturamento", "Compras", "Produção", "Financeiro"};
  for (int i = 0; i < 5; ++i) tabRes.SetTabCaption(i, tabs[i]);
  perCustomer_Vendas.SetCodeWidth(6);
  perCustomer_Faturamento.SetCodeWidth(6);
  perProduto_Vendas.SetCodeWidth(22);
  perProduto_Faturamento.SetCodeWidth(22);
}

// The period combos, the date pickers, the budgets' view options and cboSeller_Vendas get no
// handler here; they are left to the form.
void frmResumo_Base::wire_shared_events() {
  cmdFechar.Click = [this] { Unload(); };
  cmdVendas_Refresh.Click = [this] { cmdVendas_Refresh_Click(); };
  cmdFaturamento_Refresh.Click = [this] { cmdFaturamento_Refresh_Click(); };
  tmrVendas.Tick = [this] { tmrVendas_Timer(); };
  tmrFaturamento.Tick = [this] { tmrFaturamento_Timer(); };
  cboSeller_Faturamento.Click = [this] { cboSeller_Faturamento_Click(); };
  chkVendedorNota.Click = [this] { chkVendedorNota_Click(); };
  // `f` is captured by value because the loop variable is gone when the search runs, while the
  // control it points to lives as long as the form.
  for (ui::CodeDescription* f : {&perCustomer_Vendas, &perCustomer_Faturamento})
    f->Search = [this, f](std::string& k, bool& found, int m) { customer_search(*f, k, found, m); };
  for (ui::CodeDescription* f : {&perProduto_Vendas, &perProduto_Faturamento})
    f->Search = [this, f](std::string& k, bool& found, int m) { product_search(*f, k, found, m); };
  for (ui::CodeDescription* f : {&perRamo_Vendas, &perRamo_Faturamento})
    f->Search = [this, f](std::string& k, bool& found, int m) { branch_search(*f, k, found, m); };
  // The units chart needs exactly one product: a change of the product leaves the values chart.
  perProduto_Faturamento.Change = [this] {
    if (optF_L1_Chart_Uni.Value()) optF_L1_Chart.SetValue(true);
  };
  cmdV_L0_Refresh.Click = [this] { cmdV_L0_Refresh_Click(); };
  cmdV_L0_Print.Click = [this] { cmdV_L0_Print_Click(); };
  cmdL1_Refresh.Click = [this] { cmdL1_Refresh_Click(); };
  cmdL1_Print.Click = [this] { cmdL1_Print_Click(); };
  for (ui::OptionButton* o : {&optL1_Sintetico, &optL1_Analitico, &optL1_TopN})
    o->Click = [this] { cmdL1_Refresh_Click(); };
  cmdR1_Refresh.Click = [this] { cmdR1_Refresh_Click(); };
  cmdR1_Print.Click = [this] { cmdR1_Print_Click(); };
  cmdF_L1_Refresh.Click = [this] { cmdF_L1_Refresh_Click(); };
  cmdF_L1_Print.Click = [this] { cmdF_L1_Print_Click(); };
  for (ui::OptionButton* o : {&optF_L1_Chart, &optF_L1_ProdUni, &optF_L1_ProdVal})
    o->Click = [this] { cmdF_L1_Refresh_Click(); };
  optF_L1_Chart_Uni.Click = [this] { optF_L1_Chart_Uni_Click(); };
  cmdF_L2_Refresh.Click = [this] { cmdF_L2_Refresh_Click(); };
  cmdF_L2_Print.Click = [this] { cmdF_L2_Print_Click(); };
  cmdF_R2_Refresh.Click = [this] { cmdF_R2_Refresh_Click(); };
  cmdF_R2_Print.Click = [this] { cmdF_R2_Print_Click(); };
}

// `first` must not stand after `last`, and `anchor` must lie outside the run. With the order A B C
// D, moving B to C after D first sets B to 3, giving A C D B, then C to 3, giving A D B C.
void frmResumo_Base::tab_after(ui::Control& anchor, ui::Control& first, ui::Control& last) {
  const std::vector<ui::Control*>& order = tab_order();
  // The run is copied before anything moves, since each SetTabIndex changes the positions it was
  // read from.
  const std::vector<ui::Control*> run(order.begin() + first.TabIndex(),
                                      order.begin() + last.TabIndex() + 1);
  ui::Control* previous = &anchor;
  for (ui::Control* c : run) {
    // Taken out first, the control's place after the previous one is one further on when it
    // stood before it.
    const int before = c->TabIndex() < previous->TabIndex() ? 0 : 1;
    c->SetTabIndex(previous->TabIndex() + before);
    previous = c;
  }
}

ui::Placement& frmResumo_Base::place_billing_choices(ui::Placement& frame) {
  return frame.row()
      .field("Período:", cboFat_L1_Periodo)
      .field("De:", dtpF_L1_Inicio)
      .field("Até:", dtpF_L1_Fim)
      .done()
      .row()
      .field(optF_L1_Chart)
      .field(optF_L1_Chart_Uni)
      .done()
      .row()
      .field(optF_L1_ProdUni)
      .field(optF_L1_ProdVal)
      .done();
}

const char* frmResumo_Base::orders_list_title() const {
  return optL1_Sintetico.Value()   ? "Vendas Sintético"
         : optL1_Analitico.Value() ? "Vendas Analítico"
                                   : "Vendas por Produto TOP N";
}

// Fits the list views only: optOrc_Grafico is not tested, so with the chart chosen the last title
// comes back.
const char* frmResumo_Base::budgets_list_title() const {
  return optOrc_Sintetico.Value()    ? "Posição de Orçamentos"
         : optOrc_Lista_Sint.Value() ? "Orçamentos Sintético por Posição"
                                     : "Orçamentos Analíticos por Posição";
}

bool frmResumo_Base::close_without_tabs() {
  bool any = false;
  // A hidden tabRes counts as having no tab, whatever its single tabs say. On true the form is
  // already unloaded, so the caller must stop there.
  for (int i = 0; tabRes.Visible() && i < tabRes.Tabs(); ++i) any = any || tabRes.TabVisible(i);
  if (any) return false;
  Unload();
  ui::MsgBox(kNoTabs, ui::vbExclamation, core::kAppTitle);
  return true;
}

// Without a message for the day the label keeps the sentence it was built with.
void frmResumo_Base::show_message_of_the_day() {
  if (const std::optional<DayMessage> m = message_of_the_day())
    lblMensagem.SetCaption("\"" + m->text + "\" (" + m->author + ")");
}

void frmResumo_Base::Form_Deactivate() { tmrVendas.SetEnabled(false); }

// The other three tabs refresh nothing and start no timer.
void frmResumo_Base::Atualizar_Aba_Selecionada() {
  if (tabRes.Tab() == kVendas) {
    cmdVendas_Refresh_Click();
    if (!tmrVendas.Enabled()) tmrVendas.SetEnabled(true);
  } else if (tabRes.Tab() == kFaturamento) {
    cmdFaturamento_Refresh_Click();
    if (!tmrFaturamento.Enabled()) tmrFaturamento.SetEnabled(true);
  }
}

void frmResumo_Base::cmdVendas_Refresh_Click() {
  Atualizar_Painel_Vendas();
  // Only the running minute starts over. The count in the timer's Tag is not touched here, so
  // after a refresh by button the next automatic one may come on the first, second or third tick.
  tmrVendas.SetEnabled(false);
  tmrVendas.SetEnabled(true);
}

void frmResumo_Base::cmdFaturamento_Refresh_Click() {
  Atualizar_Painel_Faturamento();
  tmrFaturamento.SetEnabled(false);
  tmrFaturamento.SetEnabled(true);
}

void frmResumo_Base::stamp(ui::Label& label) {
  // In this format "nn" is the minutes, as "mm" can mean the month. The hour is the server's, not
  // the workstation's.
  label.SetCaption(kStamp + vb::Format(Marn_Generic::GetServerDate(), "hh:nn"));
}

void frmResumo_Base::tick(ui::Timer& timer) {
  const std::string& tag = timer.Tag();
  // Any Tag but "1" or "2", the initial empty one included, counts as 0. The ticks thus leave "1",
  // then "2", and the third refreshes: every three minutes at 60000 ms if nothing restarts the
  // timer.
  const long count = tag == "1" ? 1 : tag == "2" ? 2 : 0;
  if (count < 2) {
    timer.SetTag(std::to_string(count + 1));
    return;
  }
  // Reset before the refresh, so the next round starts from zero even if the refresh throws.
  timer.SetTag("0");
  Atualizar_Aba_Selecionada();
}

void frmResumo_Base::cboSeller_Faturamento_Click() {
  // Without the tab test, a seller set from code while another tab is on view would run the
  // billing queries.
  if (loading_ || tabRes.Tab() != kFaturamento) return;
  cmdFaturamento_Refresh_Click();
  // The choice is carried over by position, so both combos must list the same sellers in the same
  // order.
  cboSeller_Vendas.SetListIndex(cboSeller_Faturamento.ListIndex());
}

void frmResumo_Base::date_set(ui::ComboBox& combo, ui::DatePicker& picker,
                              void (frmResumo_Base::*refresh)()) {
  // Dates written by a period choice also change the picker, but the focus is then elsewhere; only
  // the picker the user is in gets past this line.
  if (loading_ || ActiveControl() != &picker) return;
  // Just one branch refreshes. With a period chosen, the first edit clears it and the combo's own
  // event does the work; at the second edit the index is already -1, so the refresh is called
  // directly.
  if (combo.ListIndex() >= 0)
    combo.SetListIndex(-1);
  else
    (this->*refresh)();
}

void frmResumo_Base::chkVendedorNota_Click() {
  if (chkVendedorNota.Value() == ui::vbChecked)
    ui::MsgBox(kInvoiceSellerWarning, ui::vbInformation, core::kAppTitle);
}

// The units chart counts one product's units; without a product it gives way to the values.
void frmResumo_Base::optF_L1_Chart_Uni_Click() {
  if (perProduto_Faturamento.Description().empty()) {
    ui::MsgBox(kUnitsNeedProduct, ui::vbExclamation, core::kAppTitle);
    optF_L1_Chart.SetValue(true);
    return;
  }
  cmdF_L1_Refresh_Click();
}

}  // namespace analytics::start_panel
