/*
 * Lets the user choose what to invoice from a set of pending voucher items and how the amount is
 * split into installments. rows_ and installments_ hold the state; the two lists are drawn from
 * them in the same order, and handlers go from a list row back to its entry by position. A change
 * of mark or quantity passes through refresh_totals, which recomputes the withheld ISS, the total
 * and the installment amounts. Installments keep a percentage, not an amount, so they follow the
 * total. Fill has to run first, and the caller reads the choices through the accessors once the
 * dialog hides with Sucess() true.
 */
#include "sales/screens/vouchers/frmBuyer_Account_Close.h"

#include <cmath>

#include "core/clock/marn_generic_dates.h"
#include "core/clock/marn_generic_server_date.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"

namespace sales::vouchers {
namespace {

constexpr const char* kQty = "#,###,##0.000#";
constexpr const char* kStandard = "#,##0.00";

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// A line's amount: quantity times unit price at the cent, halves to even.
double line_total(double qty, double unit) { return vb::Round(qty * unit, 2); }

// The server's date without its time of day, so that due dates count in whole days and do not
// depend on the workstation's clock.
vb::DateTime today() {
  const vb::DateTime now = Marn_Generic::GetServerDate();
  return vb::DateTime::from_day_number(now.day_number());
}

}  // namespace

frmBuyer_Account_Close::frmBuyer_Account_Close() : ui::Form("frmBuyer_Account_Close") {
  SetCaption("Fechamento de Vale");
  tabFechamento.SetTabCaption(0, "&Itens");
  tabFechamento.SetTabCaption(1, "&Duplicatas e Observações");
  lblAjuda.SetCaption(
      "A lista mostra os produtos pendentes dos vales escolhidos. Marque os que serão faturados, "
      "confirme as quantidades, confira as duplicatas na segunda aba e clique em \"Faturar\".");
  voqGrid.SetCheckboxes(true);
  voqGrid.SetFullRowSelect(true);
  // The column order fixes the SubItems numbers: show_rows fills 1 to 4, and cmdDefinir_Click
  // rewrites 4, the quantity to bill. A column inserted before "faturar" shifts both.
  voqGrid.AddColumn(-1, "codigo", "Código", 1100);
  voqGrid.AddColumn(-1, "produto", "Produto", 2600);
  voqGrid.AddColumn(-1, "vale", "Vale", 1200, ui::lvwColumnCenter);
  voqGrid.AddColumn(-1, "pendente", "Pendente", 1100, ui::lvwColumnRight);
  voqGrid.AddColumn(-1, "faturar", "Faturar", 1100, ui::lvwColumnRight);
  voqGrid_Tall.SetFullRowSelect(true);
  voqGrid_Tall.AddColumn(-1, "parcela", "Parcela", 900, ui::lvwColumnCenter);
  voqGrid_Tall.AddColumn(-1, "dias", "Nº de Dias", 1100, ui::lvwColumnCenter);
  voqGrid_Tall.AddColumn(-1, "vencimento", "Vencimento", 1400, ui::lvwColumnCenter);
  voqGrid_Tall.AddColumn(-1, "total", "Total", 1400, ui::lvwColumnRight);
  voqGrid_Tall.AddColumn(-1, "perc", "%", 900, ui::lvwColumnCenter);
  voqGrid_Tall.AddColumn(-1, "pagamento", "Pagamento", 2600);
  txtSequ.SetAllowNegative(false);
  cboPagamento.SetStyle(ui::vbComboDropdownList);
  // Chosen before the Click handlers are assigned further down, so setting the initial option
  // cannot run GridFormat_Tall while the dialog is still being built.
  optInstPredefinida.SetValue(true);
  // Form_KeyDown depends on this: with key preview the form sees Enter before the field that has
  // the focus.
  SetKeyPreview(true);
  perTall.SetCodeWidth(4);
  perTall.SetZeroFill(true);
  txtFaturar.SetAllowNegative(false);
  txtMemo.SetMultiLine(true);
  txtMemo.SetMaxLength(4000);
  ui::Placement(*this)
      .wide(tabFechamento)
      .row()
      .field("ISS Retido", panTotal_Retido_Fonte)
      .field("Total a Faturar", panTotal)
      .done()
      .buttons({cmdFaturar, cmdCancelar});
  ui::Placement(tabFechamento, 0)
      .wide(lblAjuda)
      .field("Série Adotada", cboSerie)
      .wide(voqGrid)
      .row()
      .field("Quantidade a faturar:", txtFaturar)
      .field(cmdDefinir);
  ui::Placement(tabFechamento, 1)
      .row()
      .field(optInstPredefinida)
      .field("Cond. Pagto.", perTall)
      .done()
      .row()
      .field(optInstCustomizada)
      .field(fraCustomizada)
      .done()
      .wide(voqGrid_Tall)
      .row()
      .field("Pagamento da parcela:", cboPagamento)
      .field(cmdPagamento)
      .done()
      .field("Observações:", txtMemo);
  ui::Placement(fraCustomizada)
      .row()
      .field("Nº.Parcelas", txtSequ)
      .field("Dias", txtDay)
      .field("Data", dtpDueDate)
      .field(cmdLimparParcelas);
  // Matches the option preselected above; from here on the two option handlers keep the frame and
  // perTall enabled in turn.
  fraCustomizada.SetEnabled(false);
  optInstPredefinida.Click = [this] { optInstPredefinida_Click(); };
  optInstCustomizada.Click = [this] { optInstCustomizada_Click(); };
  cmdLimparParcelas.Click = [this] { cmdLimparParcelas_Click(); };
  // A changed condition code drops the installments built from the former one; perTall_Search
  // builds the new ones once the code is found.
  perTall.Change = [this] { GridFormat_Tall(); };
  voqGrid_Tall.ItemClick = [this](ui::ListItem&) { voqGrid_Tall_ItemClick(); };
  cmdPagamento.Click = [this] { cmdPagamento_Click(); };
  cmdCancelar.SetCancel(true);
  voqGrid.ItemCheck = [this](ui::ListItem& item) { voqGrid_ItemCheck(item); };
  voqGrid.ItemClick = [this](ui::ListItem&) { voqGrid_ItemClick(); };
  cmdDefinir.Click = [this] { cmdDefinir_Click(); };
  perTall.Search = [this](std::string& key, bool& found, int mode) {
    perTall_Search(key, found, mode);
  };
  cmdFaturar.Click = [this] { cmdFaturar_Click(); };
  cmdCancelar.Click = [this] {
    success_ = false;
    Hide();
  };
}

// Cust_Pkey and Controlar_Caixa must be set before this call, because the colour and the withheld
// ISS are worked out here. The rows go in before the plan, since the installment amounts are
// shares of the rows' total. Each row starts marked, with its whole pending quantity to bill.
void frmBuyer_Account_Close::Fill(const std::vector<PendingRow>& rows,
                                  const std::vector<PlanDay>& plan, const std::string& branch) {
  // Under cash-desk control every installment needs its payment type: its chooser stands out.
  cboPagamento.SetBackColor(Controlar_Caixa ? ui::RGB(255, 255, 192) : ui::kDefaultColor);
  rows_.clear();
  for (const PendingRow& r : rows) rows_.push_back({r, true, r.pending});
  show_rows();
  mod_Shared::FillSeriesComboByBranch(cboSerie, false, branch);
  set_plan(plan);
}

void frmBuyer_Account_Close::show_rows() {
  // Setting a check mark can raise ItemCheck; while this flag is on voqGrid_ItemCheck ignores it,
  // so a half-filled list neither writes to rows_ nor recalculates. It is cleared before
  // refresh_totals, which then runs once for the whole list.
  filling_ = true;
  voqGrid.ClearItems();
  for (const BillingRow& r : rows_) {
    ui::ListItem& item = voqGrid.AddItem(-1, r.item.item, r.item.code);
    item.SetSubItems(1, r.item.description);
    item.SetSubItems(2, r.item.voucher_code);
    item.SetSubItems(3, vb::Format(r.item.pending, kQty));
    item.SetSubItems(4, vb::Format(r.qty, kQty));
    item.SetChecked(r.marked);
  }
  filling_ = false;
  refresh_totals();
}

// Empty while no series is chosen, a state in which cmdFaturar_Click refuses to confirm.
std::string frmBuyer_Account_Close::Serie() const {
  return cboSerie.ListIndex() < 0 ? std::string() : vb::Left(cboSerie.Text(), 1);
}

// Applies the customer's rate for the branch, a percentage, to the marked service rows with a
// quantity; goods do not enter the base. Lines are rounded to the cent before they are added, and
// the result is rounded half away from zero: 5% of 42.50 is 2.125 and gives 2.13, where the
// half-to-even rule of line_total would give 2.12.
double frmBuyer_Account_Close::Pegar_Valor_ISS_Retido() const {
  const double rate = withheld_rate(Session().Connection(), Cust_Pkey, Session().BranchCode);
  // Written as a negated comparison so that a rate that is not a number also ends here, along with
  // zero and negative ones.
  if (!(rate > 0)) return 0;
  double base = 0;
  for (const BillingRow& r : rows_)
    if (r.marked && r.qty > 0 && r.item.service) base += line_total(r.qty, r.item.unit_price);
  if (!(base > 0)) return 0;
  return vb::round_half_away(rate * base / 100, 2);
}

// The marked lines at the cent, less the withheld ISS: one service line of 100.00 at a 5% rate
// gives 95.00. The result is a fixed-point Currency, so the comparisons of raw() with zero
// elsewhere are exact.
vb::Currency frmBuyer_Account_Close::Pegar_Total_Faturar() const {
  double total = 0;
  for (const BillingRow& r : rows_)
    if (r.marked && r.qty > 0) total += line_total(r.qty, r.item.unit_price);
  return vb::Currency::from_double(total) - vb::Currency::from_double(Pegar_Valor_ISS_Retido());
}

// Has to follow any change to a mark or a quantity, since the installment list shows shares of the
// same total.
void frmBuyer_Account_Close::refresh_totals() {
  panTotal_Retido_Fonte.SetCaption(vb::Format(Pegar_Valor_ISS_Retido(), kStandard));
  panTotal.SetCaption(vb::Format(Pegar_Total_Faturar().to_double(), kStandard));
  show_installments();
}

// Due dates are plain calendar days from today: 30 days counted from 10 March fall on 9 April.
// Gerar_Parcelas, in contrast, applies the condition's own due date rule. The payment type starts
// blank and is chosen later in cmdPagamento_Click.
void frmBuyer_Account_Close::set_plan(const std::vector<PlanDay>& plan) {
  installments_.clear();
  const vb::DateTime base = today();
  for (const PlanDay& d : plan)
    installments_.push_back({static_cast<int>(installments_.size()) + 1, d.days,
                             vb::DateTime::from_day_number(base.day_number() + d.days), d.percent,
                             ""});
  show_installments();
}

// Redraws from installments_ alone, so payment names already chosen survive a change of the total.
// Amounts are worked out at display time: 30% of a total of 1,000.00 shows 300.00. The percentage
// is shown without decimals, but the stored one keeps them, so 33.33 appears as 33% and still
// yields its exact share.
void frmBuyer_Account_Close::show_installments() {
  voqGrid_Tall.ClearItems();
  const double total = Pegar_Total_Faturar().to_double();
  for (const BillingInstallment& i : installments_) {
    ui::ListItem& item = voqGrid_Tall.AddItem(-1, {}, std::to_string(i.number));
    item.SetSubItems(1, std::to_string(i.days));
    item.SetSubItems(2, vb::Format(vb::Variant(i.due), "dd/mm/yyyy"));
    item.SetSubItems(3, vb::Format(total * i.percent / 100, kStandard));
    item.SetSubItems(4, vb::Format(i.percent, "##0") + "%");
    item.SetSubItems(5, i.payment_name);
  }
}

// Shared by both options, the clear button and a change of the condition code. The count goes back
// to 0, so txtSequ_Enter waits for a new one, and the fields locked during the previous entry are
// opened again.
void frmBuyer_Account_Close::GridFormat_Tall() {
  installments_.clear();
  show_installments();
  txtSequ.SetValue(0);
  custom_entry(true);
}

void frmBuyer_Account_Close::custom_entry(bool enabled) {
  txtSequ.SetEnabled(enabled);
  txtDay.SetEnabled(enabled);
  dtpDueDate.SetEnabled(enabled);
}

// Installments typed by hand are dropped here, so the list stays empty, and the billing cannot be
// confirmed, until a condition is found.
void frmBuyer_Account_Close::optInstPredefinida_Click() {
  perTall.SetEnabled(true);
  fraCustomizada.SetEnabled(false);
  GridFormat_Tall();
}

void frmBuyer_Account_Close::optInstCustomizada_Click() {
  fraCustomizada.SetEnabled(true);
  perTall.SetEnabled(false);
  GridFormat_Tall();
  // Comes after GridFormat_Tall, which has enabled txtSequ again, so the field is able to take the
  // focus.
  Voq_Proc::SafeSetFocus(&txtSequ);
}

// Sends Enter to the step of the custom entry whose field has the focus: the count, then the days,
// then the date. In other controls the key passes through unchanged.
void frmBuyer_Account_Close::Form_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  if (KeyCode != ui::vbKeyReturn) return;
  ui::Control* active = ActiveControl();
  if (active == &txtSequ) {
    txtSequ_Enter();
  } else if (active == &txtDay) {
    txtDay_Enter();
  } else if (active == &dtpDueDate) {
    dtpDueDate_Enter();
  }
}

// Starts a new custom list. The count is locked afterwards because it is the divisor of the
// shares: changing it halfway would make the installments unequal. The focus moves on before the
// field is disabled.
void frmBuyer_Account_Close::txtSequ_Enter() {
  if (!(txtSequ.Value() > 0)) return;
  installments_.clear();
  show_installments();
  Voq_Proc::SafeSetFocus(&txtDay);
  txtSequ.SetEnabled(false);
}

// Adds nothing yet: it turns the days into a due date and moves to that field, where Enter
// confirms the installment. Once the count is reached it does nothing.
void frmBuyer_Account_Close::txtDay_Enter() {
  if (!(txtSequ.Value() > static_cast<double>(installments_.size()))) return;
  Adicionar_Parcela(false);
  Voq_Proc::SafeSetFocus(&dtpDueDate);
}

// Adds the installment, then clears the days for the next one. After the last installment txtDay
// is disabled, hence the test before the focus goes back to it.
void frmBuyer_Account_Close::dtpDueDate_Enter() {
  if (txtSequ.Value() > static_cast<double>(installments_.size())) Adicionar_Parcela(true);
  txtDay.SetValue(0);
  if (txtDay.Enabled()) Voq_Proc::SafeSetFocus(&txtDay);
}

// Works in two directions. With from_date false it fills the date from the days typed and stops;
// with true it takes the days back from the date, which the user may have changed meanwhile, and
// adds the installment. With today at 10 March, 30 days propose 9 April, and changing that to 11
// April stores 32 days.
void frmBuyer_Account_Close::Adicionar_Parcela(bool from_date) {
  // Also covers a user who went from the count to the next field without pressing Enter, so the
  // divisor is fixed here as well.
  txtSequ.SetEnabled(false);
  const vb::DateTime base = today();
  if (!from_date) {
    dtpDueDate.SetValue(
        vb::DateTime::from_day_number(base.day_number() + static_cast<long>(txtDay.Value())));
    return;
  }
  const vb::Currency total = Pegar_Total_Faturar();
  // With nothing to bill an installment has no share: none is added.
  if (total.raw() <= 0)
    return warn(
        "Selecione pelo menos um produto com alguma quantidade, ou então cancele o faturamento.");
  const std::optional<vb::DateTime> due = dtpDueDate.Value();
  if (!due) return;
  const int days = static_cast<int>(due->day_number() - base.day_number());
  txtDay.SetValue(days);
  // Every custom installment is the same share of the total, the last one included.
  const double amount = vb::truncate_to(total.to_double() / txtSequ.Value(), 2);
  // The amount is kept as a percentage so that show_installments can work it out again when the
  // total changes. For a total of 100.00 in 3 installments the amount is 33.33 and the percentage
  // 33.33. Neither divisor can be zero: the total was tested above, and dtpDueDate_Enter calls
  // only while the count exceeds the installments present.
  const double percent = amount / total.to_double() * 100;
  installments_.push_back({static_cast<int>(installments_.size()) + 1, days,
                           vb::DateTime::from_day_number(due->day_number()), percent, ""});
  show_installments();
  // With the count reached the entry fields stay locked until GridFormat_Tall opens them.
  if (static_cast<double>(installments_.size()) >= txtSequ.Value()) {
    txtDay.SetEnabled(false);
    dtpDueDate.SetEnabled(false);
  }
}

// offered_ and the combo box are emptied and filled together, so that a position in one is the
// same position in the other; cmdPagamento_Click relies on that.
void frmBuyer_Account_Close::voqGrid_Tall_ItemClick() {
  cboPagamento.Clear();
  offered_.clear();
  ui::ListItem* item = voqGrid_Tall.SelectedItem();
  if (item == nullptr) return;
  const BillingInstallment& i = installments_[item->Index() - 1];
  // The last argument separates installments due later from those due on the day itself, which may
  // take other payment types.
  offered_ = payment_types(Session().Connection(), Cust_Pkey, i.days > 0);
  for (const PaymentTypeEntry& t : offered_) {
    cboPagamento.AddItem(t.name);
    if (t.key == i.payment_type) cboPagamento.SetListIndex(cboPagamento.NewIndex());
  }
}

// Keeps the key for the billing and the name for later redraws, then rewrites just the one cell,
// which leaves the list and its selection in place.
void frmBuyer_Account_Close::cmdPagamento_Click() {
  ui::ListItem* item = voqGrid_Tall.SelectedItem();
  const int chosen = cboPagamento.ListIndex();
  if (item == nullptr || chosen < 0 || chosen >= static_cast<int>(offered_.size())) return;
  installments_[item->Index() - 1].payment_type = offered_[chosen].key;
  installments_[item->Index() - 1].payment_name = offered_[chosen].name;
  item->SetSubItems(5, offered_[chosen].name);
}

// Replaces the current installments even on failure: an unknown condition leaves the list empty
// and returns false.
bool frmBuyer_Account_Close::Gerar_Parcelas(const std::string& condition_key) {
  installments_.clear();
  const std::optional<Condition> c = condition(Session().Connection(), condition_key);
  if (!c) {
    show_installments();
    return false;
  }
  int n = 0;
  for (const PlanDay& d : c->days) {
    // Taken anew in each turn, so a due date counts from today and not from the installment before
    // it.
    vb::DateTime base = today();
    const vb::DateTime due = Marn_Generic::CalcDueDateByPeriod(base, d.days, c->rule, c->deviation);
    installments_.push_back({++n, d.days, due, d.percent, ""});
  }
  show_installments();
  return true;
}

// The key comes either from the search window or from the typed code. Both ways then read the
// condition, show its description, blank if there is none, and rebuild the installments when it
// exists.
void frmBuyer_Account_Close::perTall_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "Installmenting";
    search.SearchField = "tall_desc";
    search.ReturnField = "tall_pkey";
    // A search closed without a choice leaves before the description and the installments are
    // touched.
    if (!search.ShowSearch("Condições de Pagamento", false) || search.GenericPkey().empty()) {
      found = false;
      return;
    }
    key = search.GenericPkey();
  } else {
    // The code is padded to the four digits perTall is set up with, because the key is the company
    // code followed by the full-width code.
    perTall.SetCode(Voq_Proc::ZeroFill(perTall.Code(), 4));
    key = Session().CompanyCode + perTall.Code();
  }
  const std::optional<Condition> c = condition(Session().Connection(), key);
  perTall.SetDescription(c ? c->description : std::string());
  if (c && mode == ui::kLookupSearch) perTall.SetCode(c->code);
  found = c.has_value();
  // Kept last: setting the code above may raise Change, whose handler empties the installments.
  if (found) Gerar_Parcelas(key);
}

void frmBuyer_Account_Close::voqGrid_ItemCheck(ui::ListItem& item) {
  if (filling_) return;
  // List positions start at 1 and rows_ at 0. This holds only while the list keeps the order in
  // which show_rows added it.
  rows_[item.Index() - 1].marked = item.Checked();
  refresh_totals();
}

void frmBuyer_Account_Close::voqGrid_ItemClick() {
  if (ui::ListItem* item = voqGrid.SelectedItem())
    txtFaturar.SetValue(rows_[item->Index() - 1].qty);
}

void frmBuyer_Account_Close::cmdDefinir_Click() {
  ui::ListItem* item = voqGrid.SelectedItem();
  if (item == nullptr) return;
  BillingRow& row = rows_[item->Index() - 1];
  // Cut to two decimals, not rounded, so the quantity is not above the one typed: 2.999 becomes
  // 2.99.
  const double qty = vb::truncate_to(txtFaturar.Value(), 2);
  // The small margin absorbs binary rounding when the whole pending quantity is typed; a real
  // excess such as 10.51 against 10.50 is still refused. Zero is accepted and takes the line out
  // of the totals.
  if (qty > row.item.pending + 1e-9) {
    warn("Quantidade inválida.");
    return;
  }
  row.qty = qty;
  item->SetSubItems(4, vb::Format(qty, kQty));
  refresh_totals();
}

// Reports the first condition that fails and leaves the dialog open for correction. Payment types
// are required only under Controlar_Caixa. This is the one place that sets success_ to true.
void frmBuyer_Account_Close::cmdFaturar_Click() {
  if (cboSerie.ListIndex() < 0)
    return warn("Selecione a série da nota fiscal antes de prosseguir.");
  if (Pegar_Total_Faturar().raw() == 0)
    return warn(
        "Selecione pelo menos um produto com alguma quantidade, ou então cancele o faturamento.");
  if (installments_.empty()) return warn("Defina corretamente as duplicatas a serem geradas.");
  if (Controlar_Caixa) {
    for (const BillingInstallment& i : installments_)
      if (i.payment_type.empty())
        return warn("Defina todos os tipos de pagamento das parcelas antes de continuar.");
  }
  success_ = true;
  Hide();
}

}  // namespace sales::vouchers
