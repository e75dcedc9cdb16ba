// The installment plan: the rows of a predefined payment condition over the document total,
// the balance not yet split, and the two plan options.
#include "core/marn_generic_dates.h"
#include "core/marn_generic_server_date.h"
#include "core/session_context.h"
#include "platform/vb/format.h"
#include "sales/order_entry/frmPedVenda.h"
#include "sales/order_entry/order_entry_cells.h"
#include "sales/order_entry/store/order_entry_store.h"

namespace sales {

namespace oe = order_entry;
using namespace order_entry::cells;

void frmPedVenda::add_installment_row(long days, vb::DateTime due, vb::Currency value, double perc,
                                      const std::string& payment_type,
                                      const std::string& payment_name) {
  ui::ReportRecord& r = rptDuplicatas.Records().Add();
  set_cell(r, dup_col::Dias, days);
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
  cmdDuplicatas_Clear_Click();
  const double total = Total_Geral().to_double();
  const oe::ConditionPlan plan = oe::condition_plan(condition_key);
  bool any_ipi = false, any_st = false;
  for (const oe::ConditionLine& l : plan.lines) {
    any_ipi = any_ipi || l.ipi;
    any_st = any_st || l.icms_st;
  }
  const double ipi = any_ipi ? read_number(panTotal_IPI.Caption()) : 0;
  const double st = any_st ? read_number(panTotal_ICMS_ST.Caption()) : 0;
  double e_ipi = plan.embed_ipi ? read_number(panTotal_IPI.Caption()) : 0;
  double e_st = plan.embed_st ? read_number(panTotal_ICMS_ST.Caption()) : 0;
  double e_fr = plan.embed_freight ? read_number(txtFrete.Text()) : 0;
  const double base = total - e_ipi - e_st - e_fr - ipi - st;
  // One reading of the server's date for the whole plan: every due date counts from it.
  const vb::DateTime today = Marn_Generic::GetServerDate();
  for (const oe::ConditionLine& l : plan.lines) {
    vb::Currency v;
    if (l.ipi) {
      v = vb::Currency::from_double(ipi);
    } else if (l.icms_st) {
      v = vb::Currency::from_double(st);
    } else {
      v = vb::Currency::from_double(read_number(vb::Format(l.perc * base / 100, "Standard")));
      for (double* embedded : {&e_ipi, &e_st, &e_fr}) {
        if (*embedded > 0) v += vb::Currency::from_double(*embedded);
        *embedded = 0;
      }
    }
    if (v == vb::Currency()) continue;
    vb::DateTime start = today;
    const vb::DateTime due =
        Marn_Generic::CalcDueDateByPeriod(start, l.days, plan.day_rule, plan.deviation);
    add_installment_row(l.days, due, v, l.perc, l.payment_type, l.payment_name);
  }
  rptDuplicatas.Populate();
  const vb::Currency balance = Calculate_Duplicatas_Saldo();
  const int rows = rptDuplicatas.Records().Count();
  if (balance != vb::Currency() && rows > 0) {
    ui::ReportRecord& last = rptDuplicatas.Records().Record(rows - 1);
    const vb::Currency v = value(last, dup_col::Valor).to_currency() + balance;
    last.Item(dup_col::Valor).SetValue(v);
    last.Item(dup_col::Valor).SetCaption(vb::Format(v, "Currency"));
    rptDuplicatas.Populate();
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

void frmPedVenda::cmdDuplicatas_Clear_Click() {
  rptDuplicatas.Records().DeleteAll();
  rptDuplicatas.Populate();
  Calculate_Duplicatas_Saldo();
}

void frmPedVenda::optDET_Cond_Predefinida_Click() {
  cmdDuplicatas_Clear_Click();
  perInstallmenting.SetEnabled(!bReadOnly);
  cboDET_Condicao_Personalizada.SetEnabled(false);
}

void frmPedVenda::optDET_Cond_Customizada_Click() {
  perInstallmenting.ClearField();
  perInstallmenting.SetEnabled(false);
  cboDET_Condicao_Personalizada.SetEnabled(bUpdatable && !bReadOnly);
  cmdDuplicatas_Clear_Click();
}

}  // namespace sales
