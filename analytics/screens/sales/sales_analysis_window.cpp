/*
 * Runs the analysis window shared by the product and customer subjects, with its tabs for orders,
 * invoices, budgets and billing. A derived window constructs its own controls and calls place();
 * CurrentKey then loads the form if needed, which triggers the one-time set_up, and shows the
 * record. Codes entered by keyboard pass through look_up_code or search into the tab's list of
 * chosen parties, whose keys ChosenKeys returns for the filters. The seller scope decided in
 * set_up is shared by the seller combos and the billing page.
 */
#include "analytics/screens/sales/sales_analysis_window.h"

#include "analytics/sales/sales_centre_store.h"
#include "analytics/screens/sales/Cls_Grafics_Qry.h"
#include "analytics/screens/sales/chart_layouts.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace analytics::sales_centre {

namespace {

constexpr int kEnter = 13;
constexpr int kF3 = 114;
// A chosen entry shows at most this much of its description.
constexpr long kEntryWidth = 150;

}  // namespace

SalesAnalysisForm::SalesAnalysisForm(const Names& names)
    : ui::Form(names.form),
      panCode(this, names.code_panel),
      panDesc(this, names.description_panel),
      fraParty_0(this, std::string(names.party_frame) + "_0"),
      fraParty_1(this, std::string(names.party_frame) + "_1"),
      txtCode_0(this, std::string(names.code_field) + "_0"),
      txtCode_1(this, std::string(names.code_field) + "_1"),
      txtDesc_0(this, std::string(names.description_field) + "_0"),
      txtDesc_1(this, std::string(names.description_field) + "_1"),
      cboChosen_0(this, std::string(names.chosen_list) + "_0", ui::vbComboDropdownList),
      cboChosen_1(this, std::string(names.chosen_list) + "_1", ui::vbComboDropdownList),
      cmdPrint_0(this, names.print_0, "Imprimir"),
      cmdPrint_1(this, names.print_1, "Imprimir"),
      names_(names) {
  SetCaption("Vendas e Faturamento");
  // Lets the form see keys before the focused control does; Form_KeyDown depends on it for Enter
  // and F3.
  SetKeyPreview(true);
  tabVendas.SetTabCaption(kTabPedidos, "Pedidos de Venda");
  tabVendas.SetTabCaption(kTabNotas, "&Notas de Saída");
  tabVendas.SetTabCaption(kTabOrcamentos, "&Orçamentos");
  tabVendas.SetTabCaption(kTabFaturamento, "&Faturamento");
  for (ui::ComboBox* c : {&cboChosen_0, &cboChosen_1}) c->SetFontName("Courier New");
  BillingPage::Context billing;
  billing.owner = names.subject == Subject::Product ? BillingPage::Owner::Product
                                                    : BillingPage::Owner::Customer;
  billing.rights_form = names.form;
  // The page receives callbacks instead of values because key_ and scope_ are set only after
  // construction; each call reads their current state.
  billing.key = [this] { return key_; };
  billing.seller = [this] { return seller_filter(cboFat_Vendedor, scope_); };
  billing_ = std::make_unique<BillingPage>(this, billing, cboFat_Vendedor);
  tabVendas.TabClick = [this](int previous) { tabVendas_Click(previous); };
  cmdOrcCustRemove_0.Click = [this] { cmdOrcCustRemove_Click(0); };
  cmdOrcCustRemove_1.Click = [this] { cmdOrcCustRemove_Click(1); };
  cboFormatoGrafico.Click = [this] { cboFormatoGrafico_Click(); };
  cboGrafico.Click = [this] { cboGrafico_Click(); };
  cmdPrintChart.Click = [this] { cmdPrintChart_Click(); };
}

// Left out of the base constructor because place_lists calls virtual methods that only the derived
// class can answer.
void SalesAnalysisForm::place() {
  for (int tab : {0, 1}) {
    ui::Frame& frame = tab == 0 ? fraParty_0 : fraParty_1;
    ui::Placement(frame)
        .row()
        .field(code(tab))
        .field(description(tab))
        .done()
        .row()
        .field(chosen(tab))
        .field(tab == 0 ? cmdOrcCustRemove_0 : cmdOrcCustRemove_1);
  }
  ui::Placement(tabVendas, kTabOrcamentos)
      .row()
      .field("Formato", cboFormatoGrafico)
      .field("Gráfico", cboGrafico)
      .done()
      .wide(mscEntrada)
      .buttons({cmdPrintChart});
  billing_->place(tabVendas, kTabFaturamento);
  place_lists();
  ui::Placement(*this).row().field(names_.heading, panCode).field(panDesc).done().wide(tabVendas);
}

void SalesAnalysisForm::Form_Load() { set_up(); }

void SalesAnalysisForm::set_up() {
  // A repeated load must not refill the combos or put back the default dates over what the user
  // has chosen.
  if (set_up_) return;
  set_up_ = true;
  Voq_Proc::CenterForm(*this);
  tabVendas.SetTab(kTabPedidos);
  // Must precede the combos below, which are filled according to this scope; the seller filters
  // use it later as well.
  scope_ = decide_seller_scope();
  for (ui::ComboBox* c : {&cboVendedor_0, &cboVendedor_1, &cboFat_Vendedor})
    fill_sellers(*c, scope_);
  fill_movements(cboMovimento_0, 0);
  fill_movements(cboMovimento_1, 1);
  const vb::DateTime now = vb::Now();
  for (ui::DatePicker* d : {&dtpEmissaoInicio_0, &dtpEmissaoInicio_1})
    d->SetValue(vb::DateAdd("d", -15, now));
  for (ui::DatePicker* d : {&dtpEmissaoFinal_0, &dtpEmissaoFinal_1}) d->SetValue(now);
  set_up_lists();
  billing_->set_up(false, false);
  // Each button is enabled or disabled once, here, by the right listed for it.
  for (const PrintRight& r : print_rights())
    r.button->SetEnabled(has_right(r.function, names_.form));
}

// The groups go in first and without keys, the single types after them with moty_pkey as key.
// Filter tells the two kinds apart by exactly this, and the first group becomes the default.
void SalesAnalysisForm::fill_movements(ui::ComboBox& combo, int tab) {
  combo.Clear();
  for (const std::string& group : movement_groups(tab)) combo.AddItem(group);
  db::Recordset rs = document_movement_types(Session().Connection());
  for (; !rs.EOF_(); rs.MoveNext())
    ui::add_keyed(combo,
                  vb::Trim(rs.Fields("moty_code").Value().text_or_empty()) + " - " +
                      vb::Trim(rs.Fields("moty_desc").Value().text_or_empty()),
                  rs.Fields("moty_pkey").Value().text_or_empty());
  combo.SetListIndex(0);
}

// The form is loaded first so that set_up has run before the record is shown. A key whose record
// cannot be shown is cleared, which Form_Activate then reports.
void SalesAnalysisForm::CurrentKey(const std::string& key) {
  if (!set_up_) Load();
  key_ = key;
  if (!show_record(key)) key_.clear();
}

// Callers have to set a valid CurrentKey before showing the window; without one the lists would
// have no subject.
void SalesAnalysisForm::Form_Activate() {
  if (key_.empty())
    throw vb::RuntimeError(-1, "Propriedade \"CurrentKey\" não ajustada.",
                           std::string(names_.form) + ".Activate()");
}

void SalesAnalysisForm::tabVendas_Click(int previous) {
  // A click on the tab already open must not reset the chart choices or enter the billing page
  // again.
  if (tabVendas.Tab() == previous) return;
  if (tabVendas.Tab() == kTabOrcamentos) {
    cboFormatoGrafico.Clear();
    ui::add_keyed(cboFormatoGrafico, "Comparativo por Posição de Orçamento", "1");
    cboGrafico.Clear();
    cboGrafico.AddItem("1 - 2D Barras");
    cboGrafico.AddItem("14 - 2D Pizza");
    cboGrafico.SetListIndex(0);
    cboFormatoGrafico.SetListIndex(0);
  } else if (tabVendas.Tab() == kTabFaturamento) {
    billing_->enter();
  }
}

void SalesAnalysisForm::cboFormatoGrafico_Click() {
  if (cboFormatoGrafico.ListIndex() < 0) return;
  ui::MsgBox("Recurso temporariamente desabilitado.", ui::vbInformation, core::kAppTitle);
}

void SalesAnalysisForm::cboGrafico_Click() {
  if (cboGrafico.ListIndex() < 0) return;
  mscEntrada.SetChartType(chart_kind(layout_code(cboGrafico.Text())));
}

void SalesAnalysisForm::cmdPrintChart_Click() {
  Cls_Grafics_Qry facade;
  facade.PrintChart(mscEntrada, 100, 1, "Orçamentos", "", "", "", "", "");
}

// Finds out whether the tab's code or description field has the focus by comparing addresses, and
// returns null if not. The cast is needed because the method is const while its callers use the
// box as a focus target.
ui::TextBox* SalesAnalysisForm::active_box(int tab, bool code_field) const {
  const ui::Control* active = ActiveControl();
  const ui::TextBox* box =
      code_field ? (tab == 0 ? &txtCode_0 : &txtCode_1) : (tab == 0 ? &txtDesc_0 : &txtDesc_1);
  return active == box ? const_cast<ui::TextBox*>(box) : nullptr;
}

// Choosing a party takes two presses of Enter: in the code field it looks the code up and moves to
// the description, and there it adds the entry. A failed lookup returns the focus to the code
// field, and an empty field does nothing.
void SalesAnalysisForm::Form_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  const int tab = tabVendas.Tab();
  if (tab != kTabPedidos && tab != kTabNotas) return;
  if (KeyCode == kEnter) {
    if (ui::TextBox* box = active_box(tab, true); box && !box->Text().empty()) {
      if (look_up_code(tab))
        Voq_Proc::SafeSetFocus(&description(tab));
      else
        Voq_Proc::SafeSetFocus(box);
    } else if (ui::TextBox* desc = active_box(tab, false); desc && !desc->Text().empty()) {
      add_chosen(tab);
      // Consumes the key so that the Enter that added the entry has no further effect in the
      // field.
      KeyCode = 0;
    }
  } else if (KeyCode == kF3 && active_box(tab, true)) {
    // The search may move the focus, so it is checked again before jumping to the description.
    if (search(tab) && active_box(tab, true)) Voq_Proc::SafeSetFocus(&description(tab));
  }
}

// Entries are unique by key: a party already in the list is selected instead of added twice. In
// all three cases both fields are emptied and the focus returns to the code, ready for the next
// entry.
void SalesAnalysisForm::add_chosen(int tab) {
  const std::string key = chosen_key(tab);
  ui::ComboBox& list = chosen(tab);
  const int at = ui::find_key(list, key);
  if (key.empty()) {
    // A code of no record adds nothing: an entry without a key would restrict to nothing.
  } else if (at >= 0) {
    list.SetListIndex(at);
  } else {
    const std::string caption = vb::Left(vb::Trim(description(tab).Text()), kEntryWidth);
    list.SetListIndex(ui::add_keyed(list, caption, key));
  }
  code(tab).SetText("");
  description(tab).SetText("");
  Voq_Proc::SafeSetFocus(&code(tab));
}

void SalesAnalysisForm::cmdOrcCustRemove_Click(int index) {
  ui::ComboBox& list = chosen(index);
  if (list.ListIndex() >= 0) list.RemoveItem(list.ListIndex());
  // Selects the last remaining entry: with two left that is index 1, and with none left it is -1,
  // no selection.
  list.SetListIndex(list.ListCount() - 1);
}

// Returns the keys of all entries in list order, not just the selected one; the combo's selection
// serves only removal and display.
std::vector<std::string> SalesAnalysisForm::ChosenKeys(int tab) const {
  const ui::ComboBox& list = tab == 0 ? cboChosen_0 : cboChosen_1;
  std::vector<std::string> keys;
  for (int i = 0; i < list.ListCount(); ++i) keys.push_back(ui::key_of(list, i));
  return keys;
}

std::string SalesAnalysisForm::SellerFilter(int tab) const {
  return seller_filter(tab == 0 ? cboVendedor_0 : cboVendedor_1, scope_);
}

}  // namespace analytics::sales_centre
