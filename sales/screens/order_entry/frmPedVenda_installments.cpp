// The installment plan: the rows of a predefined payment condition over the document total,
// the balance not yet split, and the two plan options.
#include <cmath>
#include <optional>

#include "core/clock/marn_generic_dates.h"
#include "core/clock/marn_generic_server_date.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/constants.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"

namespace sales {

namespace oe = order_entry;
using namespace order_entry::cells;

// Fills the installment grid either from a payment condition or from rows typed one at a time;
// both ways build their rows in add_installment_row. After the rows change,
// Calculate_Duplicatas_Saldo sums them again and refreshes the balance panel. That panel is also
// an input: cmdDuplicatas_ADD_Click reads the balance back from its caption, so a change to the
// rows without a recalculation would let a wrong amount through. The lookup, edit and focus
// handlers are attached in wire_installment_events.
void frmPedVenda::add_installment_row(long days, vb::DateTime due, vb::Currency value, double perc,
                                      const std::string& payment_type,
                                      const std::string& payment_name) {
  ui::ReportRecord& r = rptDuplicatas.Records().Add();
  set_cell(r, dup_col::Dias, days);
  // The cell's value stays a plain number and only the caption carries the word, because
  // rptDuplicatas_BeforeEdit reads the days back as a number.
  r.Item(dup_col::Dias).SetCaption(std::to_string(days) + " Dias");
  set_cell(r, dup_col::Vencimento, due.date_part(), "dd/MM/yyyy");
  set_cell(r, dup_col::Valor, value, "Currency");
  set_cell(r, dup_col::Perc, perc);
  r.Item(dup_col::Perc).SetCaption(vb::Format(perc, "#0.0000") + "%");
  set_cell(r, dup_col::TipoPagamento, payment_type);
  r.Item(dup_col::TipoPagamento).SetCaption(payment_name);
}

// The day lines are taken by their days, then their sequence: the first percentage line gets
// the amounts the condition puts into the first installment, the last row the balance.
void frmPedVenda::Generate_Parcelas(const std::string& condition_key) {
  Generate_Parcelas(oe::condition_plan(condition_key));
}

// Replaces all rows. With a total of 1100 holding 100 of embedded IPI and two lines of 50%, the
// base is 1000: the first row gets 500 + 100 = 600 and the second 500.
void frmPedVenda::Generate_Parcelas(const oe::ConditionPlan& plan) {
  cmdDuplicatas_Clear_Click();
  const double total = Total_Geral().to_double();
  bool any_ipi = false, any_st = false;
  // A line flagged for IPI or ICMS ST takes that whole tax as its own row, so one such line
  // anywhere in the plan is enough to take the tax out of the base.
  for (const oe::ConditionLine& l : plan.lines) {
    any_ipi = any_ipi || l.ipi;
    any_st = any_st || l.icms_st;
  }
  const double ipi = any_ipi ? read_number(panTotal_IPI.Caption()) : 0;
  const double st = any_st ? read_number(panTotal_ICMS_ST.Caption()) : 0;
  double e_ipi = plan.embed_ipi ? read_number(panTotal_IPI.Caption()) : 0;
  double e_st = plan.embed_st ? read_number(panTotal_ICMS_ST.Caption()) : 0;
  double e_fr = plan.embed_freight ? read_number(txtFrete.Text()) : 0;
  // Percentages apply only to what remains after the amounts placed whole, otherwise those would
  // be split as well.
  const double base = total - e_ipi - e_st - e_fr - ipi - st;
  // The server's date, read with the plan: every due date counts from it.
  const vb::DateTime today = plan.server_now;
  for (const oe::ConditionLine& l : plan.lines) {
    vb::Currency v;
    if (l.ipi) {
      v = vb::Currency::from_double(ipi);
    } else if (l.icms_st) {
      v = vb::Currency::from_double(st);
    } else {
      // Formatting and reading back rounds to two decimals. Three lines of 33.3333% over 100 give
      // 33.33 each, 99.99 together; the missing 0.01 is added to the last row further down.
      v = vb::Currency::from_double(read_number(vb::Format(l.perc * base / 100, "Standard")));
      // Each embedded amount is zeroed once used, so only the first percentage line receives it.
      for (double* embedded : {&e_ipi, &e_st, &e_fr}) {
        if (*embedded > 0) v += vb::Currency::from_double(*embedded);
        *embedded = 0;
      }
    }
    // A tax line whose tax is zero leaves no row.
    if (v == vb::Currency()) continue;
    // Each row starts again from today, so lines of 30 and 60 days are not added to one another.
    vb::DateTime start = today;
    const vb::DateTime due =
        Marn_Generic::CalcDueDateByPeriod(start, l.days, plan.day_rule, plan.deviation);
    add_installment_row(l.days, due, v, l.perc, l.payment_type, l.payment_name);
  }
  rptDuplicatas.Populate();
  const vb::Currency balance = Calculate_Duplicatas_Saldo();
  const int rows = rptDuplicatas.Records().Count();
  // The balance may also be negative: with a total of 1000, 50 of ISS withheld and two rows of
  // 500, it is -50 and the last row drops to 450.
  if (balance != vb::Currency() && rows > 0) {
    ui::ReportRecord& last = rptDuplicatas.Records().Record(rows - 1);
    const vb::Currency v = value(last, dup_col::Valor).to_currency() + balance;
    // Value and caption are set separately, so both must change together. The percentage cell
    // keeps the condition's figure and may no longer match the adjusted amount exactly.
    last.Item(dup_col::Valor).SetValue(v);
    last.Item(dup_col::Valor).SetCaption(vb::Format(v, "Currency"));
    rptDuplicatas.Populate();
    // The first calculation left the old difference in the panel; this one shows the balance after
    // the last row took it.
    Calculate_Duplicatas_Saldo();
  }
}

// The document total less the installments and the ISS withheld, shown in the three panels.
vb::Currency frmPedVenda::Calculate_Duplicatas_Saldo() {
  const vb::Currency total = Total_Geral();
  vb::Currency split;
  for (int i = 0; i < rptDuplicatas.Records().Count(); ++i)
    split += vb::Currency::from_double(number(rptDuplicatas.Records().Record(i), dup_col::Valor));
  const vb::Currency withheld = vb::Currency::from_double(dISS_Retido);
  panDuplicatas_Total_Pedido.SetCaption(vb::Format(total, "Standard"));
  panDuplicatas_Retido.SetCaption(vb::Format(withheld, "Standard"));
  const vb::Currency balance = total - split - withheld;
  panDuplicatas_Saldo.SetCaption(vb::Format(balance, "Standard"));
  return balance;
}

// Recalculating with no rows puts the full total, less the ISS withheld, back into the balance
// panel, ready for the next typed installment.
void frmPedVenda::cmdDuplicatas_Clear_Click() {
  rptDuplicatas.Records().DeleteAll();
  rptDuplicatas.Populate();
  Calculate_Duplicatas_Saldo();
}

namespace {

constexpr ui::Color kLockedColor = ui::RGB(191, 219, 255);
constexpr int kDupColumnCount = 5;
// Days an installment may lie ahead; more is taken as a typing error.
constexpr double kMaxDays = 32000;

}  // namespace

// A mode switch run by the program (customer defaults, recalculation) while another page is
// shown leaves the focus where the user is.
bool frmPedVenda::installments_shown() const { return tabPedido_Orcamento.Tab() == 2; }

// The entry fields of a typed plan, opened or locked with the mode.
void frmPedVenda::set_plan_entry(bool open) {
  cboDET_Condicao_Personalizada.SetEnabled(open);
  cboDET_Condicao_Personalizada.SetBackColor(open ? ui::kDefaultColor : kLockedColor);
  for (ui::TextBox* t : {&txtDuplicatas_Parcelas, &txtDuplicatas_Dias, &txtDuplicatas_Valor}) {
    // The fields return to zero both on opening and on locking, so nothing typed under one mode
    // carries over into the other.
    t->SetText("0");
    t->SetEnabled(open);
    t->SetBackColor(open ? ui::kDefaultColor : kLockedColor);
  }
  dtpDuplicatas_Vencimento.SetValue(vb::Now());
  dtpDuplicatas_Vencimento.SetEnabled(open);
  cmdDuplicatas_ADD.SetEnabled(open);
  cmdDuplicatas_Clear.SetEnabled(open);
}

// Rows of the previous mode are dropped and none are generated here; they come once a condition is
// found in perInstallmenting_Search.
void frmPedVenda::optDET_Cond_Predefinida_Click() {
  cmdDuplicatas_Clear_Click();
  perInstallmenting.SetEnabled(!bReadOnly);
  set_plan_entry(false);
  Calculate_Duplicatas_Saldo();
  if (installments_shown()) Voq_Proc::SafeSetFocus(&perInstallmenting);
}

void frmPedVenda::optDET_Cond_Customizada_Click() {
  cmdDuplicatas_Clear_Click();
  perInstallmenting.ClearField();
  perInstallmenting.SetEnabled(false);
  // On a document that may not be changed the entry fields are not opened, though the rows have
  // already been cleared.
  if (bUpdatable && !bReadOnly) set_plan_entry(true);
  Calculate_Duplicatas_Saldo();
  if (installments_shown()) Voq_Proc::SafeSetFocus(&txtDuplicatas_Parcelas);
}

// The checks run in order and the first that fails shows its message and leaves the grid
// untouched. An amount equal to the balance is accepted and completes the plan.
void frmPedVenda::cmdDuplicatas_ADD_Click() {
  const auto refuse = [this](const std::string& instruction, const std::string& content) {
    Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", kTitle,
                             Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconWarning, 0);
  };
  const vb::Currency balance =
      vb::Currency::from_double(read_number(panDuplicatas_Saldo.Caption()));
  const vb::Currency amount = vb::Currency::from_double(read_number(txtDuplicatas_Valor.Text()));
  if (balance < amount) {
    refuse("Valor superior ao saldo pendente!",
           "O valor informado para a parcela é superior ao saldo pendente de lançamento, que é "
           "de " +
               vb::Format(balance, "Currency"));
    return;
  }
  if (amount <= vb::Currency()) {
    refuse("Valor Inválido", "O valor da parcela precisa ser maior que zero.");
    return;
  }
  // A blank days field counts as 0. The range check must come before the conversion to long below.
  const std::string days_text = vb::Trim(txtDuplicatas_Dias.Text());
  const double typed_days = read_number(days_text.empty() ? "0" : days_text);
  if (!Voq_Proc::IsNumber(days_text.empty() ? "0" : days_text) || typed_days > kMaxDays ||
      typed_days < -kMaxDays) {
    refuse("Conteúdo Inválido", "Número de dias inválido!");
    return;
  }
  const std::optional<vb::DateTime> due = dtpDuplicatas_Vencimento.Value();
  if (!due) {
    refuse("Conteúdo Inválido", "Data de vencimento inválida!");
    return;
  }
  // Fractions go down to the whole day: 30.7 becomes 30. The due date comes from the date field,
  // not from these days.
  const long days = static_cast<long>(std::floor(typed_days));
  const double total = Total_Geral().to_double();
  // The percentage is the share of the document total, 250 of 1000 giving 25%; a zero total gives
  // 0 instead of a division by zero. The payment type starts empty and is chosen in the grid.
  add_installment_row(days, *due, amount, total != 0 ? amount.to_double() / total * 100 : 0, "",
                      "");
  rptDuplicatas.Populate();
  const vb::Currency left = Calculate_Duplicatas_Saldo();
  if (left <= vb::Currency()) {
    txtDuplicatas_Dias.SetText("0");
    dtpDuplicatas_Vencimento.SetValue(vb::Now());
    txtDuplicatas_Valor.SetText("0");
    return;
  }
  // Suggests the next amount. With a count typed and 400 entered over 1000, 400 stays while 600 is
  // left, then changes to 200 when only that remains. With a count of 0 the whole remainder is
  // offered each time.
  if (read_number(txtDuplicatas_Parcelas.Text()) == 0 || amount > left)
    txtDuplicatas_Valor.SetText(vb::Format(left, "Standard"));
  Voq_Proc::SafeSetFocus(&txtDuplicatas_Dias);
}

void frmPedVenda::txtDuplicatas_Dias_LostFocus() {
  // This check and its twin in dtpDuplicatas_Vencimento_Change keep days and date from driving
  // each other: only the field the user is in updates the other one.
  if (ActiveControl() != &txtDuplicatas_Dias) return;
  const double days = read_number(txtDuplicatas_Dias.Text());
  if (days > kMaxDays || days < -kMaxDays) return;
  dtpDuplicatas_Vencimento.SetValue(vb::DateAdd("d", days, vb::Now()));
}

void frmPedVenda::dtpDuplicatas_Vencimento_Change() {
  if (ActiveControl() != &dtpDuplicatas_Vencimento) return;
  const std::optional<vb::DateTime> due = dtpDuplicatas_Vencimento.Value();
  if (!due) return;
  const vb::DateTime today = Marn_Generic::GetServerDate();
  // A due date before the server's date gives negative days.
  txtDuplicatas_Dias.SetText(std::to_string(vb::DateDiff("d", today, *due)));
}

void frmPedVenda::rptDuplicatas_BeforeEdit(ui::ReportRow& row, ui::ReportColumn& column) {
  if (column.ItemIndex() != dup_col::TipoPagamento || row.Record() == nullptr) return;
  // Zero or negative days do not count as a term, so such a row is offered the other list of
  // payment types.
  const bool term = number(*row.Record(), dup_col::Dias) > 0;
  const std::string customer = perCustomer.Description().empty() ? std::string() : customer_key();
  column.ClearConstraints();
  // The blank choice lets the user remove a payment type already set.
  column.AddConstraint(std::string(), std::string());
  for (const oe::ListEntry& e : oe::payment_types_for(term, customer))
    column.AddConstraint(e.text, e.text);
}

void frmPedVenda::rptDuplicatas_ValueChosen(ui::ReportRow& row, ui::ReportColumn& column,
                                            const std::string& chosen) {
  if (column.ItemIndex() != dup_col::TipoPagamento || row.Record() == nullptr) return;
  ui::ReportRecordItem& cell = row.Record()->Item(dup_col::TipoPagamento);
  // The choice text holds a three-character key, a three-character separator and the name: "ABC -
  // Cash" is stored as "ABC" and shown as "Cash". A text of six characters or fewer leaves the
  // caption empty.
  cell.SetValue(vb::Left(chosen, 3));
  cell.SetCaption(chosen.size() > 6 ? chosen.substr(6) : std::string());
}

// Handles both a typed code and the search window, and ends with found telling whether a
// description is present. Outside loading, a found condition regenerates the grid and discards its
// rows.
void frmPedVenda::perInstallmenting_Search(std::string& key, bool& found, int mode) {
  const std::string E = Session().CompanyCode;
  if (mode != ui::kLookupSearch) {
    key = E + perInstallmenting.Code();
    // The plan is read with the description, unless a stored document is being shown.
    if (bLoading) {
      perInstallmenting.SetDescription(oe::condition_description(key));
    } else {
      // A plan already held for this very key is used instead of reading it again. It is dropped
      // after one use, matching or not, so a later lookup reads the condition afresh.
      const bool picked = picked_plan_ && picked_plan_->first == key;
      const oe::ConditionPlan plan = picked ? picked_plan_->second : oe::condition_plan(key);
      picked_plan_.reset();
      perInstallmenting.SetDescription(plan.description);
      found = !perInstallmenting.Description().empty();
      if (found) Generate_Parcelas(plan);
      return;
    }
  } else {
    const std::string chosen = search_register("Installmenting", "tall_desc", "tall_pkey",
                                               "tall_inativo = 0 AND tall_disponivel_vendas = 1");
    // Closing the search without a choice leaves code and description as they were, and found then
    // follows the description already there.
    if (!chosen.empty()) {
      key = chosen;
      perInstallmenting.SetCode(oe::condition_code(key));
      perInstallmenting.SetDescription(oe::condition_any_description(key));
    }
  }
  found = !perInstallmenting.Description().empty();
  // While a document loads no plan is generated, since that would replace its stored installments.
  if (found && !bLoading) Generate_Parcelas(key);
}

void frmPedVenda::perFluxoCaixa_Search(std::string& key, bool& found, int mode) {
  if (mode != ui::kLookupSearch) {
    key = seller_key(perFluxoCaixa);
    perFluxoCaixa.SetDescription(oe::income_cash_flow_description(key));
  } else {
    // The search offers only cash flows of nature 'I'; an empty choice keeps the current code and
    // description.
    const std::string chosen =
        search_register("Cash_Flow", "cafl_desc", "cafl_pkey", "cafl_natu = 'I'");
    if (!chosen.empty()) {
      key = chosen;
      perFluxoCaixa.SetCode(oe::cash_flow_code(key));
      perFluxoCaixa.SetDescription(oe::cash_flow_description(key));
    }
  }
  found = !perFluxoCaixa.Description().empty();
}

void frmPedVenda::wire_installment_events() {
  perFluxoCaixa.Search = [this](std::string& k, bool& f, int m) { perFluxoCaixa_Search(k, f, m); };
  perInstallmenting.Reset = [this] { cmdDuplicatas_Clear_Click(); };
  cmdDuplicatas_ADD.Click = [this] { cmdDuplicatas_ADD_Click(); };
  txtDuplicatas_Dias.LostFocus = [this] { txtDuplicatas_Dias_LostFocus(); };
  dtpDuplicatas_Vencimento.Change = [this] { dtpDuplicatas_Vencimento_Change(); };
  rptDuplicatas.RequestEdit = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                     ui::ReportRecordItem&,
                                     bool&) { rptDuplicatas_BeforeEdit(row, column); };
  // The choices follow the row as soon as it takes the focus, so the list the editor opens
  // with is already this installment's.
  rptDuplicatas.FocusChanging = [this](ui::ReportRow& row, ui::ReportColumn* column,
                                       ui::ReportRecordItem*, bool&) {
    // The focus can move without a column, hence the null check before the reference is taken.
    if (column != nullptr) rptDuplicatas_BeforeEdit(row, *column);
  };
  rptDuplicatas.ValueChanged = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                      ui::ReportRecordItem& item) {
    // Fires for other columns too; the handler itself ignores all but the payment type.
    rptDuplicatas_ValueChosen(row, column, item.Value().text_or_empty());
  };
}

}  // namespace sales
