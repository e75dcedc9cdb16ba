/*
 * Collects the card data of one payment and turns its amount into a dated instalment schedule.
 * card_payment drives the form: it loads it, sets the total, fills in the payment type's plan and
 * any earlier payment, shows it modally and reads a record back if the cashier confirmed. The
 * schedule comes from the plan's own lines or from an even split, redone when cboParcelas is
 * clicked. The form keeps the schedule only in the grid rows, from which Pegar_Detalhe_Parcela
 * builds its result. The total has to be set before the plan is loaded, because both calculations
 * read total_.
 */
#include "sales/screens/counter_sale/frmPedVenda_Balcao_Fechamento_Cartao.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock_Report.h"
#include "core/session/app_title.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "sales/counter_sale/closing_store.h"
#include "sales/screens/counter_sale/counter_grid.h"
#include "sales/sell_orders/sell_order_records.h"

namespace sales::counter_sale {

namespace {
void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}
double round2(double v) { return vb::round_half_away(v, 2); }

// A list with a single entry is selected at once, so the cashier has nothing to choose; with
// several, none is selected here and cmdSalvar_Click insists on a choice.
void fill(ui::ComboBox& list, const std::vector<Entry>& entries) {
  list.Clear();
  for (const Entry& e : entries) ui::add_keyed(list, e.text, e.key);
  if (list.ListCount() == 1) list.SetListIndex(0);
}
}  // namespace

frmPedVenda_Balcao_Fechamento_Cartao::frmPedVenda_Balcao_Fechamento_Cartao()
    : ui::Form("frmPedVenda_Balcao_Fechamento_Cartao") {
  SetCaption(" Dados do Cartão");
  panValor.SetAlignment(ui::vbRightJustify);
  // Drop-down lists take no typed text, which lets cboParcelas_Click rely on the wording of the
  // entries added in Form_Load.
  for (ui::ComboBox* c : {&cboParcelas, &cboManager, &cboAdministradora})
    c->SetStyle(ui::vbComboDropdownList);
  txtAutorizacao.SetMaxLength(40);
  ui::Placement(*this)
      .field("Tipo de Pagamento:", panTipo_Pagamento)
      .field("Valor da Transação:", panValor)
      .field("Quantidade de Parcelas:", cboParcelas)
      .field("Desdobramento da Parcela:", rptParcela)
      .field("Administradora de Cartão:", cboManager)
      .field("Bandeira:", cboAdministradora)
      .field("N° da Autorização:", txtAutorizacao)
      .buttons({cmdSalvar, cmdCancelar});
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdCancelar.SetCancel(true);
  cmdCancelar.Click = [this] {
    sucess_ = false;
    Hide();
  };
  cboParcelas.Click = [this] { cboParcelas_Click(); };
}

// Entry positions carry meaning: position n - 1 stands for n instalments, so "03 parcelas" is at
// index 2. Carregar_Detalhe_Parcela selects by that rule and Pegar_Detalhe_Parcela reads it back,
// so nothing may be inserted before or between these entries.
void frmPedVenda_Balcao_Fechamento_Cartao::Form_Load() {
  Voq_Proc::CenterForm(*this);
  Formatar_Grid();
  fill(cboAdministradora, card_brands());
  fill(cboManager, card_managers());
  cboParcelas.Clear();
  cboParcelas.AddItem("01 parcela");
  for (int i = 2; i <= 36; ++i) cboParcelas.AddItem(vb::Format(i, "00") + " parcelas");
  // Added last, at index 36, which is kDebit when counted from 1. Permite_Debido is read only
  // here, so changing it after loading has no effect.
  if (Permite_Debido) cboParcelas.AddItem("DÉBITO");
  cboParcelas.SetListIndex(0);
}

// Drops rows and columns together and builds the columns anew, so a caller gets an empty grid and
// has to add all its rows again.
void frmPedVenda_Balcao_Fechamento_Cartao::Formatar_Grid() {
  rptParcela.Records().DeleteAll();
  rptParcela.Columns().DeleteAll();
  const struct {
    int index;
    const char* caption;
    int width, align;
  } columns[] = {{kVencimento, "Vencimento", 35, ui::vbCenter},
                 {kPercentual, "%", 25, ui::vbCenter},
                 {kValor, "Valor", 40, ui::vbRightJustify}};
  for (const auto& c : columns) {
    ui::ReportColumn& col = rptParcela.Columns().Add(c.index, c.caption, c.width);
    col.SetAlignment(c.align);
    col.SetHeaderAlignment(c.align);
  }
}

void frmPedVenda_Balcao_Fechamento_Cartao::SetTotal(double total) {
  total_ = total;
  panValor.SetCaption(currency(vb::Currency::from_double(total)));
}

// Each cell holds the raw value beside its formatted caption; Pegar_Detalhe_Parcela reads the raw
// one, so display formatting never alters the amounts. Callers run Populate once after their last
// row.
void frmPedVenda_Balcao_Fechamento_Cartao::add_row(vb::DateTime due, double percent, double value) {
  Cls_CodeJock_Report row;
  row.AddItem(kVencimento, due, vb::Format(due, "dd/MM/yyyy"));
  row.AddItem(kPercentual, percent, vb::Format(percent, "Standard") + "%");
  row.AddItem(kValor, value, currency(vb::Currency::from_double(value)));
  row.UpdateItem(rptParcela);
}

// Without plan lines the cashier picks the instalment count and the earlier payment only supplies
// starting values. With plan lines the count is locked and the rows come from the plan, while the
// earlier payment still supplies the manager, the authorisation number and, if the plan does not
// fix it, the brand.
void frmPedVenda_Balcao_Fechamento_Cartao::Carregar_Detalhe_Parcela(
    const std::string& acpa, const std::shared_ptr<Cls_CashDesk_Payment>& payment) {
  acpa_ = acpa;
  const CardPlan plan = card_plan(acpa);
  panTipo_Pagamento.SetCaption(plan.name);
  interval_ = plan.clearing_days;
  if (plan.lines.empty()) {
    int chosen = 0;
    if (payment) {
      // An interval stored in the earlier payment takes precedence over the clearing days of the
      // type.
      if (payment->Dias != 0) interval_ = payment->Dias;
      txtAutorizacao.SetText(payment->Cartao_Numero_Autorizacao_);
      if (!payment->Crca_Pkey.empty())
        cboAdministradora.SetListIndex(ui::find_key(cboAdministradora, payment->Crca_Pkey));
      if (!payment->Crdmg_ID.empty())
        cboManager.SetListIndex(ui::find_key(cboManager, payment->Crdmg_ID));
      // The number of earlier rows gives the entry: 3 rows select index 2, "03 parcelas". The cap
      // of 35 keeps the index on "36 parcelas" at most.
      if (!payment->Desdobramento.empty())
        chosen = std::min<int>(35, static_cast<int>(payment->Desdobramento.size()) - 1);
    }
    cboParcelas.SetListIndex(chosen);
    cboParcelas_Click();
  } else {
    const int count = static_cast<int>(plan.lines.size());
    cboParcelas.SetListIndex(count - 1);
    // Empties the grid after the selection above, so that an even split drawn by cboParcelas_Click
    // cannot stand in front of the plan's rows.
    Formatar_Grid();
    cboParcelas.SetEnabled(false);
    // The plan's brand wins and is locked, but only if the list contains it; otherwise the list
    // stays open and falls back on the brand of the earlier payment.
    const int own = plan.brand.empty() ? -1 : ui::find_key(cboAdministradora, plan.brand);
    if (own >= 0) {
      cboAdministradora.SetListIndex(own);
      cboAdministradora.SetEnabled(false);
    } else if (payment && !payment->Crca_Pkey.empty()) {
      cboAdministradora.SetListIndex(ui::find_key(cboAdministradora, payment->Crca_Pkey));
    }
    if (payment) {
      if (!payment->Crdmg_ID.empty())
        cboManager.SetListIndex(ui::find_key(cboManager, payment->Crdmg_ID));
      txtAutorizacao.SetText(payment->Cartao_Numero_Autorizacao_);
    }
    const vb::DateTime now = Marn_Generic::GetServerDate();
    double rest = total_;
    for (int i = 0; i < count; ++i) {
      const CardPlanLine& l = plan.lines[i];
      // The last line takes what is left, so the rows add up to the total whatever the rounding.
      // The full percentage is used here and cut only for display: 33.3333% of 10000 gives
      // 3333.33, where the displayed 33.33 would give 3333.00.
      const double value = i + 1 < count ? round2(total_ * l.percent / 100) : rest;
      rest -= value;
      add_row(vb::DateAdd("d", l.days, now), vb::truncate_to(l.percent, 2), value);
    }
    rptParcela.Populate();
  }
  if (interval_ == 0) interval_ = 30;
}

void frmPedVenda_Balcao_Fechamento_Cartao::cboParcelas_Click() {
  const int i = cboParcelas.ListIndex();
  if (i < 0) return;
  const std::string text = cboParcelas.List(i);
  // The first two characters are the count, "03 parcelas" giving 3; 0 tells Recalcular_Parcelas
  // that the payment is debit.
  Recalcular_Parcelas(text == "DÉBITO" ? 0 : std::atoi(text.substr(0, 2).c_str()));
}

void frmPedVenda_Balcao_Fechamento_Cartao::Recalcular_Parcelas(int count) {
  Formatar_Grid();
  const vb::DateTime now = Marn_Generic::GetServerDate();
  if (count < 1) {
    // Debit makes a single row for the whole total, due the next day, and ignores interval_.
    add_row(vb::DateAdd("d", 1, now), 100, total_);
  } else {
    // The share is cut, not rounded up, and the last instalment absorbs the difference. With
    // 100.00 in 6 parts, 16.6667 becomes 16.66, five rows of 16.66 make 83.30 and the sixth is
    // 16.70.
    const double share = vb::truncate_to(vb::round_half_away(100.0 / count, 4), 2);
    double rest = total_;
    for (int i = 1; i <= count; ++i) {
      const double value = i < count ? round2(total_ * share / 100) : round2(rest);
      rest -= value;
      add_row(vb::DateAdd("d", i * interval_, now), share, value);
    }
  }
  rptParcela.Populate();
}

std::shared_ptr<Cls_CashDesk_Payment> frmPedVenda_Balcao_Fechamento_Cartao::Pegar_Detalhe_Parcela()
    const {
  auto p = std::make_shared<Cls_CashDesk_Payment>();
  p->Acpa_Pkey = acpa_;
  p->Valor = total_;
  p->Crca_Pkey = ui::selected_key(cboAdministradora);
  p->Crdmg_ID = ui::selected_key(cboManager);
  p->Cartao_Numero_Autorizacao_ = vb::Trim(txtAutorizacao.Text());
  // Position plus one: 3 for "03 parcelas" and 37, kDebit, for the debit entry.
  p->Cartao_Parcela_Final = cboParcelas.ListIndex() + 1;
  const ui::ReportRecords& rows = const_cast<ui::ReportControl&>(rptParcela).Records();
  for (int i = 0; i < rows.Count(); ++i) {
    const ui::ReportRecord& r = rows.Record(i);
    p->Adicionar_Desdobramento(r.Item(kVencimento).Value().to_date(),
                               r.Item(kPercentual).Value().to_double(),
                               r.Item(kValor).Value().to_double());
  }
  return p;
}

void frmPedVenda_Balcao_Fechamento_Cartao::cmdSalvar_Click() {
  if (cboManager.ListCount() > 0 && cboManager.ListIndex() < 0)
    return warn("Informe a administradora do cartão.");
  if (cboAdministradora.ListCount() > 0 && cboAdministradora.ListIndex() < 0)
    return warn("Informe a bandeira do cartão.");
  const std::string brand = ui::selected_key(cboAdministradora);
  // The first call, with no count, asks whether restrictions exist for this type and brand. If
  // there are none, any count passes; if there are some, they work as a list of permitted counts
  // and the chosen one has to match.
  if (card_restrictions(acpa_, brand, std::nullopt) > 0) {
    // A debit payment is one instalment for the restrictions.
    const std::string text = cboParcelas.ListIndex() >= 0 ? cboParcelas.Text() : std::string();
    const int count = text == "DÉBITO" ? 1 : std::atoi(text.substr(0, 2).c_str());
    if (card_restrictions(acpa_, brand, count) == 0)
      return warn("Condição de parcelamento não permitida.");
  }
  sucess_ = true;
  // Hides rather than unloads, since card_payment still reads the fields and the grid after
  // ShowModal returns.
  Hide();
}

std::shared_ptr<Cls_CashDesk_Payment> card_payment(const std::string& acpa, vb::Currency amount,
                                                   std::shared_ptr<Cls_CashDesk_Payment> current,
                                                   bool debit) {
  using Card = frmPedVenda_Balcao_Fechamento_Cartao;
  // Unloads the registered form first, so that the data and the confirmation of an earlier payment
  // do not carry over. Permite_Debido comes before Load because Form_Load builds the list from it.
  Forms().unload<Card>();
  Card& card = Forms().get<Card>();
  card.Permite_Debido = debit;
  card.Load();
  card.SetTotal(amount.to_double());
  card.Carregar_Detalhe_Parcela(acpa, current);
  card.ShowModal();
  return card.Sucess() ? card.Pegar_Detalhe_Parcela() : nullptr;
}

}  // namespace sales::counter_sale
