/*
 * Drives the closing of a counter sale: it splits the order total into cash lines and dated term
 * instalments, and decides whether the sale may be closed. The vectors cash_ and term_ hold the
 * lines; both grids are rebuilt from them, and grid edits are written to them first.
 * Atualizar_Totais is the meeting point after a change: it works out shares, redraws the grids and
 * sets pending_, which the closing checks then compare. Choosing a customer can select a payment
 * condition, and that replaces the lines. Saving and taking an advance both pass through close,
 * which validates, records the mode and hides the form.
 */
#include "sales/screens/counter_sale/frmPedVenda_Balcao_Fechamento.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock_Report.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search.h"
#include "platform/db/literal.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "registers/customer/Cls_Customer.h"
#include "sales/counter_sale/closing_store.h"
#include "sales/counter_sale/counter_sale_store.h"
#include "sales/counter_sale/exchange_store.h"
#include "sales/screens/counter_sale/counter_grid.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao_Fechamento_Cartao.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao_Troca.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "sales/sell_orders/sell_order_records.h"
#include "security/rights/Cls_Security.h"
#include "stock/cancellation/cancellation_outgoing.h"

namespace sales::counter_sale {

namespace {

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

std::string share_text(double percent) { return vb::Format(percent, "0.0000") + "%"; }
std::string standard_text(vb::Currency v) { return vb::Format(v.to_double(), "Standard"); }

// A typed amount, count or day figure: cut to two decimals; none when it is no number.
std::optional<double> typed_number(const vb::Variant& value) {
  const std::string text = vb::Trim(value.text_or_empty());
  // Blank text and text that is no number give the same empty result, so callers refuse both with
  // one test.
  if (text.empty() || !Voq_Proc::IsNumber(db::Value(text))) return std::nullopt;
  return read_number(text);
}

// A zero total yields 0 instead of a division by zero. An amount of 50 on a total of 200 gives 25.
double share_of(vb::Currency amount, double total) {
  return total != 0 ? amount.to_double() / total * 100 : 0;
}

vb::Currency money(double v) { return vb::Currency::from_double(v); }

}  // namespace

frmPedVenda_Balcao_Fechamento::frmPedVenda_Balcao_Fechamento()
    : ui::Form("frmPedVenda_Balcao_Fechamento") {
  SetCaption("Fechamento de Venda");
  SetKeyPreview(true);
  // The customer search pads typed codes with zeros to this width, and the consumer is recognised
  // by the text "000000", so the width and that literal must agree.
  perDET_Customer.SetCodeWidth(6);
  cboDET_Vendedor.SetStyle(ui::vbComboDropdownList);
  cboDET_Condicao_Pagamento.SetStyle(ui::vbComboDropdownList);
  txtTelefone.SetMaxLength(20);
  txtCust_Desc.SetMaxLength(60);
  for (ui::Panel* p : {&panTotal_Geral, &panTotal_AV, &panTotal_Prazo, &panTotal_Recebido,
                       &panTotal_Credito_Sinal, &panTotal_Credito_Troca, &panTotal_Retencoes_Fonte,
                       &panTotal_Pendente, &panValor_Rebate, &panTotal_Rebatido})
    p->SetAlignment(ui::vbRightJustify);
  ui::Placement(*this)
      .field("Total do Pedido:", panTotal_Geral)
      .field("Cliente:", perDET_Customer)
      .row()
      .field("Nome do Cliente:", txtCust_Desc)
      .field("Telefone:", txtTelefone)
      .done()
      .row()
      .field("Vendedor:", cboDET_Vendedor)
      .field("Condição de Pagamento:", cboDET_Condicao_Pagamento)
      .done()
      .field("Recebimento À Vista:", rptAV)
      .row()
      .field(cmdAV_Adicionar)
      .field(cmdAV_Remover)
      .field(cmdCartao_Detalhes)
      .done()
      .field("Parcelas À Prazo:", rptPrazo)
      .row()
      .field(cmdPrazo_Adicionar)
      .field(cmdPrazo_Remover)
      .field(cmdDividir)
      .done()
      .row()
      .field("Total à Vista:", panTotal_AV)
      .field("Total à Prazo:", panTotal_Prazo)
      .field("Recebimento Informado:", panTotal_Recebido)
      .done()
      .row()
      .field("Crédito de Sinal:", panTotal_Credito_Sinal)
      .field("Crédito de Troca:", panTotal_Credito_Troca)
      .field("Tributos Retidos na Fonte:", panTotal_Retencoes_Fonte)
      .done()
      .row()
      .field("VALOR PENDENTE:", panTotal_Pendente)
      .field("Rebate:", panValor_Rebate)
      .field("Total Rebatido:", panTotal_Rebatido)
      .done()
      .buttons({cmdTroca, cmdSinal, cmdSalvar, cmdCancelar});
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdSinal.Click = [this] { cmdSinal_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  cmdAV_Adicionar.Click = [this] { cmdAV_Adicionar_Click(); };
  cmdAV_Remover.Click = [this] { cmdAV_Remover_Click(); };
  cmdPrazo_Adicionar.Click = [this] { cmdPrazo_Adicionar_Click(); };
  cmdPrazo_Remover.Click = [this] { cmdPrazo_Remover_Click(); };
  cmdDividir.Click = [this] { cmdDividir_Click(); };
  cmdCartao_Detalhes.Click = [this] { cmdCartao_Detalhes_Click(); };
  cmdTroca.Click = [this] { cmdTroca_Click(); };
  cboDET_Condicao_Pagamento.Click = [this] { cboDET_Condicao_Pagamento_Click(); };
  perDET_Customer.Search = [this](std::string& key, bool& found, int mode) {
    perDET_Customer_Search(key, found, mode);
  };
  // The choices are filled at each edit request, not once at load, because they depend on the
  // customer chosen at that moment.
  rptAV.RequestEdit = [this](ui::ReportRow&, ui::ReportColumn& c, ui::ReportRecordItem&, bool&) {
    if (c.ItemIndex() == kAvTipo) fill_type_choices(c, false);
  };
  rptPrazo.RequestEdit = [this](ui::ReportRow&, ui::ReportColumn& c, ui::ReportRecordItem&, bool&) {
    if (c.ItemIndex() == kPrTipo) fill_type_choices(c, true);
  };
  // This handler checks the typed value and writes it to the vector; setting cancel makes the grid
  // refuse it. The totals are left to ValueChanged.
  rptAV.ValueChanging = [this](ui::ReportRow& r, ui::ReportColumn& c, ui::ReportRecordItem&,
                               vb::Variant& v, bool& cancel) {
    cash_value_changing(r.Record()->Index(), c.ItemIndex(), v, cancel);
  };
  rptPrazo.ValueChanging = [this](ui::ReportRow& r, ui::ReportColumn& c, ui::ReportRecordItem&,
                                  vb::Variant& v, bool& cancel) {
    term_value_changing(r.Record()->Index(), c.ItemIndex(), v, cancel);
  };
  // By now the vector holds the new value, so the refresh can rebuild the whole grid from it
  // without losing the edit.
  rptAV.ValueChanged = [this](ui::ReportRow&, ui::ReportColumn&, ui::ReportRecordItem&) {
    Atualizar_Totais();
  };
  rptPrazo.ValueChanged = [this](ui::ReportRow&, ui::ReportColumn&, ui::ReportRecordItem&) {
    Atualizar_Totais();
  };
}

void frmPedVenda_Balcao_Fechamento::Form_Load() {
  Voq_Proc::CenterForm(*this);
  FormataGrid_A_Prazo();
  FormataGrid_A_Vista();
  // The flag makes the list's click handler return at once, so filling the list cannot load a
  // condition or clear the lines.
  programmatic_condition_ = true;
  cboDET_Condicao_Pagamento.Clear();
  // The custom entry has to be added first: recompute and the edit handlers select index 0 to say
  // that the lines follow no condition, and the click handler loads a condition for indexes above
  // 0.
  ui::add_keyed(cboDET_Condicao_Pagamento, kCustomCondition, {});
  for (const Entry& e : closing_conditions())
    ui::add_keyed(cboDET_Condicao_Pagamento, e.text, e.key);
  programmatic_condition_ = false;
  cboDET_Vendedor.Clear();
  for (const Entry& e : closing_sellers()) ui::add_keyed(cboDET_Vendedor, e.text, e.key);
  const bool advance = Marn_Generic::GetSetting("ERP_FL_PGTO_BTN_SINAL") == "1";
  cmdSinal.SetEnabled(advance);
  cmdSinal.SetVisible(advance);
  // The exchange of goods belongs to one installation's database only.
  cmdTroca.SetVisible(Session().DatabaseUpper() == "QIX_SOVRENA");
  Atualizar_Totais();
}

// Total and Total_Retido_Fonte may be set after the load, so the figures are worked out again when
// the form becomes active.
void frmPedVenda_Balcao_Fechamento::Form_Activate() { Atualizar_Totais(); }

// F9 saves and F4 cancels. KeyPreview lets the form see the keys before the focused control, and
// zeroing KeyCode consumes them; otherwise F4 would also reach a focused combo box, where it opens
// the list.
void frmPedVenda_Balcao_Fechamento::Form_KeyDown(int& KeyCode, int) {
  if (KeyCode == ui::vbKeyF9) {
    KeyCode = 0;
    cmdSalvar_Click();
  } else if (KeyCode == ui::vbKeyF4) {
    KeyCode = 0;
    cmdCancelar_Click();
  }
}

void frmPedVenda_Balcao_Fechamento::FormataGrid_A_Vista() {
  rptAV.Records().DeleteAll();
  rptAV.Columns().DeleteAll();
  rptAV.SetAllowEdit(true);
  const auto add = [&](int index, const char* caption, int width, int align, bool editable) {
    ui::ReportColumn& c = rptAV.Columns().Add(index, caption, width);
    c.SetAlignment(align);
    c.SetHeaderAlignment(align);
    c.SetEditable(editable);
    return &c;
  };
  add(kAvValor, "Valor", 30, ui::vbRightJustify, true);
  // The share is derived from the amount in Atualizar_Totais, so it is not editable.
  add(kAvPerc, "%", 20, ui::vbCenter, false);
  // Constraint editing limits the cell to the choices that fill_type_choices adds when the edit
  // begins.
  add(kAvTipo, "Tipo de Pagamento", 50, ui::vbLeftJustify, true)->SetConstraintEdit(true);
  // Hidden column: render puts 1 here when the line has card details and 0 when it has none.
  add(kAvCartao, "", 0, ui::vbLeftJustify, false)->SetVisible(false);
}

void frmPedVenda_Balcao_Fechamento::FormataGrid_A_Prazo() {
  rptPrazo.Records().DeleteAll();
  rptPrazo.Columns().DeleteAll();
  rptPrazo.SetAllowEdit(true);
  const auto add = [&](int index, const char* caption, int width, int align, bool editable) {
    ui::ReportColumn& c = rptPrazo.Columns().Add(index, caption, width);
    c.SetAlignment(align);
    c.SetHeaderAlignment(align);
    c.SetEditable(editable);
    return &c;
  };
  // Days and due date are both editable and describe the same thing; term_value_changing
  // recalculates one whenever the other changes.
  add(kPrDias, "Nº de Dias", 62, ui::vbCenter, true);
  add(kPrVenc, "Vencimento", 73, ui::vbCenter, true);
  add(kPrValor, "Valor", 81, ui::vbRightJustify, true);
  add(kPrPerc, "%", 73, ui::vbCenter, false);
  add(kPrTipo, "Tipo de Pagamento", 208, ui::vbLeftJustify, true)->SetConstraintEdit(true);
}

// Rebuilds both grids from the vectors. Records are added in vector order, so a record's index is
// also the position of its line in cash_ or term_; the remove buttons, the edit handlers and the
// card details rely on that.
void frmPedVenda_Balcao_Fechamento::render() {
  rptAV.Records().DeleteAll();
  for (const CashPayment& c : cash_) {
    Cls_CodeJock_Report row;
    row.AddItem(kAvValor, c.valor, currency(c.valor));
    row.AddItem(kAvPerc, c.percent, share_text(c.percent));
    // A line without a type shows a single space, the same text as the blank choice in the type
    // list.
    row.AddItem(kAvTipo, c.payment_type, c.payment_name.empty() ? " " : c.payment_name);
    row.AddItem(kAvCartao, c.detail ? 1 : 0, ".");
    row.UpdateItem(rptAV);
  }
  rptPrazo.Records().DeleteAll();
  for (const Parcela& p : term_) {
    Cls_CodeJock_Report row;
    row.AddItem(kPrDias, p.days, std::to_string(p.days));
    row.AddItem(kPrVenc, p.due, vb::Format(p.due, "dd/MM/yyyy"));
    row.AddItem(kPrValor, p.amount, currency(p.amount));
    row.AddItem(kPrPerc, p.percent, share_text(p.percent));
    row.AddItem(kPrTipo, p.payment_type, p.payment_name.empty() ? " " : p.payment_name);
    row.UpdateItem(rptPrazo);
  }
  rptAV.Populate();
  rptPrazo.Populate();
}

// Call this after any change to the lines or credits. The order matters: shares are set before
// render draws them, and pending_ is set before its caption is written. With a total of 100, 40 in
// cash, 30 on term and an advance of 10, the shares are 40% and 30% and 20 stays pending. Lines
// that exceed the total make pending_ negative.
void frmPedVenda_Balcao_Fechamento::Atualizar_Totais() {
  panTotal_Geral.SetCaption(currency(money(Total)));
  vb::Currency cash, term;
  for (CashPayment& c : cash_) {
    cash += c.valor;
    c.percent = share_of(c.valor, Total);
  }
  for (Parcela& p : term_) {
    term += p.amount;
    p.percent = share_of(p.amount, Total);
  }
  render();
  panTotal_AV.SetCaption(standard_text(cash));
  panTotal_Prazo.SetCaption(standard_text(term));
  panTotal_Recebido.SetCaption(standard_text(cash + term));
  panTotal_Credito_Sinal.SetCaption(standard_text(money(Credito_Sinal)));
  panTotal_Credito_Troca.SetCaption(standard_text(money(Credito_Troca)));
  panTotal_Retencoes_Fonte.SetCaption(standard_text(money(Total_Retido_Fonte)));
  // What is shown is what the checks compare: the pending value to the cent.
  pending_ = vb::round_half_away(money(Total) - (cash + term + money(Credito_Sinal) +
                                                 money(Credito_Troca) + money(Total_Retido_Fonte)),
                                 2);
  panTotal_Pendente.SetCaption(standard_text(pending_));
  Calcular_Rebate(cash);
}

// Adds up, for the cash lines alone, the percentage that the finance service returns for each
// line's payment type, and shows the sum and the total less that sum. It only sets the two
// captions; pending_ is not affected.
void frmPedVenda_Balcao_Fechamento::Calcular_Rebate(vb::Currency) {
  const auto& rebate_of = closing_finance_services().rebate_percent;
  vb::Currency rebate;
  for (const CashPayment& c : cash_) {
    const std::string key = vb::Left(c.payment_type, 3);
    std::string brand;
    // A line counts as one payment without a brand unless it is a card line whose details are
    // filled in; then brand and last instalment number come from those details.
    int count = 1;
    if (!key.empty() && c.detail && payment_type_is_card(key)) {
      brand = c.detail->Crca_Pkey;
      count = c.detail->Cartao_Parcela_Final;
    }
    // Without a payment type, or with no rebate service installed, the percentage is 100 and the
    // line counts in full.
    const double percent = key.empty() || !rebate_of ? 100 : rebate_of(key, brand, count);
    // Each line is rounded to the cent before it is added, so the sum matches the lines taken one
    // by one. A line of 33.35 at 10% gives 3.335 and adds 3.34.
    rebate +=
        vb::round_half_away(money(percent * vb::truncate_to(c.valor, 2).to_double() / 100), 2);
  }
  panValor_Rebate.SetCaption(currency(rebate));
  panTotal_Rebatido.SetCaption(currency(money(Total) - rebate));
}

// Afterwards pending_ is the total less credits and tax withheld at source, the amount
// Carregar_Condicao_Pagamento goes on to share out.
void frmPedVenda_Balcao_Fechamento::Limpar_Parcelas() {
  cash_.clear();
  term_.clear();
  Atualizar_Totais();
}

// Every hand-made change: the condition list says the lines no longer follow a condition.
void frmPedVenda_Balcao_Fechamento::recompute() {
  // Without the flag, selecting entry 0 while the list is the active control would run
  // Limpar_Parcelas and wipe the lines just changed.
  programmatic_condition_ = true;
  cboDET_Condicao_Pagamento.SetListIndex(0);
  programmatic_condition_ = false;
  Atualizar_Totais();
}

void frmPedVenda_Balcao_Fechamento::SetCust_Pkey(const std::string& key) {
  if (vb::Trim(key).empty()) {
    perDET_Customer.SetCode({});
    return;
  }
  // The first two characters are cut off as the company prefix, which customer_key puts back:
  // "01000123" leaves "000123". A key of two characters or fewer gives an empty code.
  perDET_Customer.SetCode(key.size() > 2 ? key.substr(2) : std::string());
  perDET_Customer.RaiseLookup(1);
}

void frmPedVenda_Balcao_Fechamento::SetSell_Pkey(const std::string& key) {
  // The selection is cleared first, so an unknown key leaves no seller chosen, and
  // Validar_Fechamento then refuses to close. The list is locked only once a seller was found.
  cboDET_Vendedor.SetListIndex(-1);
  const int i = ui::find_key(cboDET_Vendedor, vb::Trim(key));
  if (i < 0) return;
  cboDET_Vendedor.SetListIndex(i);
  if (!Seller_Free) cboDET_Vendedor.SetEnabled(false);
}

// Passing true lifts the customer restriction in the search but leaves the list as it is: a list
// that was disabled before is not enabled again.
void frmPedVenda_Balcao_Fechamento::SetSeller_Free(bool free) {
  Seller_Free = free;
  if (!free) cboDET_Vendedor.SetEnabled(false);
}

std::string frmPedVenda_Balcao_Fechamento::customer_key() const {
  return Session().CompanyCode + vb::Trim(perDET_Customer.Code());
}

// Replaces all lines with the given instalments: zero or negative days go to cash, the others to
// term. Total and Total_Retido_Fonte must be set beforehand, because what the instalments do not
// cover becomes a cash line without a type. With a total of 100, 5 withheld and one instalment of
// 60 in 30 days, the added cash line is 35.
void frmPedVenda_Balcao_Fechamento::Definir_Parcelas(const std::vector<Parcela>& parcelas) {
  term_.clear();
  cash_.clear();
  vb::Currency rest = money(Total - Total_Retido_Fonte);
  for (const Parcela& p : parcelas) {
    rest -= p.amount;
    if (p.days <= 0)
      cash_.push_back({p.amount, p.percent, p.payment_type, nullptr, p.payment_name});
    else
      term_.push_back(p);
  }
  if (rest > vb::Currency()) cash_.push_back({rest, 0, {}, nullptr, {}});
  Atualizar_Totais();
}

// Shows a saved order again: credits first, then its contact and its instalments. Total is not
// read here.
void frmPedVenda_Balcao_Fechamento::VoqLoad(const std::string& sVivi_Pkey) {
  Vivi_Pkey = sVivi_Pkey;
  // The old lines must go first, since the saved ones are appended below.
  Limpar_Parcelas();
  Cls_Sell_Order order;
  Credito_Sinal = order.Pegar_Valor_Sinal(sVivi_Pkey);
  Credito_Troca = order.Pegar_Valor_Troca(sVivi_Pkey);
  // An order that already carries an exchange credit cannot start another exchange.
  if (Credito_Troca > 0) cmdTroca.SetEnabled(false);
  cboDET_Vendedor.SetEnabled(false);
  // Once an advance was received, the customer is fixed and an exchange can no longer be started.
  if (Credito_Sinal > 0) {
    perDET_Customer.SetEnabled(false);
    cmdTroca.SetEnabled(false);
  }
  // The name and phone fields are filled from the order only while the free name is visible, and
  // only if the order has either of them; otherwise the texts on screen stay.
  if (txtCust_Desc.Visible()) {
    const OrderContact c = order_contact(sVivi_Pkey);
    if (!c.name.empty() || !c.phone.empty()) {
      txtCust_Desc.SetText(c.name);
      txtTelefone.SetText(c.phone);
    }
  }
  const vb::DateTime today = Marn_Generic::GetServerDate();
  for (const SavedInstalment& i : saved_instalments(sVivi_Pkey, today)) {
    // Zero days means a cash line. For the others the due date is built from the server's current
    // date, without its time of day: 30 days is 30 days from today.
    if (i.days != 0) {
      term_.push_back({i.days, vb::DateAdd("d", i.days, (today).date_part()), i.amount, i.percent,
                       i.payment_type, i.payment_name});
    } else {
      cash_.push_back({i.amount, i.percent, i.payment_type, i.card, i.payment_name});
    }
  }
  Atualizar_Totais();
}

// The customer's own condition comes before the default from the settings. If neither is given, or
// the list does not contain it, the lines stay as they are.
void frmPedVenda_Balcao_Fechamento::Selecionar_Condicao_Cliente(const std::string& key) {
  const std::optional<ClosingCustomer> c = closing_customer(key, false, {});
  if (!c) return;
  const std::string condition = !c->condition.empty()
                                    ? c->condition
                                    : vb::Trim(Marn_Generic::GetSetting("SELLPOINT_DEFAULT_TALL"));
  const int i = condition.empty() ? -1 : ui::find_key(cboDET_Condicao_Pagamento, condition);
  if (i < 0) return;
  cboDET_Condicao_Pagamento.SetListIndex(i);
  // The list's click refills the grids even when the entry was selected already.
  if (cboDET_Condicao_Pagamento.ListIndex() == i) Carregar_Condicao_Pagamento(condition);
}

void frmPedVenda_Balcao_Fechamento::Carregar_Condicao_Pagamento(const std::string& key) {
  Limpar_Parcelas();
  // Taken right after the lines were cleared, so credits and withheld tax are already deducted.
  // With a total of 100 and an advance of 10, two shares of 50% are 45 each.
  const vb::Currency pending = pending_;
  const vb::DateTime today = (Marn_Generic::GetServerDate()).date_part();
  for (const ConditionDay& d : condition_days(key)) {
    const vb::Currency amount = money(pending.to_double() * d.percent / 100);
    if (d.days == 0) {
      // Zero days makes a cash line, and its payment type, if it has one, also supplies the
      // initial payment details for this amount.
      cash_.push_back(
          {amount, 0, d.payment_type,
           d.payment_type.empty() ? nullptr : payment_type_split(d.payment_type, amount, today),
           d.payment_name});
    } else {
      const int days = static_cast<int>(d.days);
      term_.push_back(
          {days, vb::DateAdd("d", days, today), amount, 0, d.payment_type, d.payment_name});
    }
  }
  Atualizar_Totais();
  // What the shares leave uncovered goes to the last term instalment, else the last cash line.
  if (pending_ > vb::Currency()) {
    // Three shares of 33.33% on 100.00 cover 99.99; the remaining 0.01 makes the last instalment
    // 33.34.
    if (!term_.empty())
      term_.back().amount += pending_;
    else if (!cash_.empty())
      cash_.back().valor += pending_;
    // The amount changed after shares and pending value were worked out, so both are calculated
    // again.
    Atualizar_Totais();
  }
}

void frmPedVenda_Balcao_Fechamento::cboDET_Condicao_Pagamento_Click() {
  const int i = cboDET_Condicao_Pagamento.ListIndex();
  // Ignores an empty selection and the changes that the form makes itself under the flag.
  if (i < 0 || programmatic_condition_) return;
  if (i > 0) {
    Carregar_Condicao_Pagamento(ui::selected_key(cboDET_Condicao_Pagamento));
    return;
  }
  // Picking the custom entry empties the lines only when the operator is in the list; if the index
  // is set while another control is active, they are kept.
  if (ActiveControl() == &cboDET_Condicao_Pagamento) Limpar_Parcelas();
}

void frmPedVenda_Balcao_Fechamento::cmdAV_Adicionar_Click() {
  // The line starts without amount or type; the operator fills both in the grid.
  cash_.push_back({});
  recompute();
}

void frmPedVenda_Balcao_Fechamento::cmdAV_Remover_Click() {
  ui::ReportRow* r = rptAV.FocusedRow();
  // The index is tested against the vector, so with no focused row, or one beyond the lines,
  // nothing is erased.
  if (r && r->Record() && r->Record()->Index() < static_cast<int>(cash_.size()))
    cash_.erase(cash_.begin() + r->Record()->Index());
  recompute();
}

void frmPedVenda_Balcao_Fechamento::cmdPrazo_Adicionar_Click() {
  const vb::DateTime today = (Marn_Generic::GetServerDate()).date_part();
  // A new instalment starts at one day, because zero days stands for cash elsewhere in this form.
  term_.push_back({1, vb::DateAdd("d", 1, today), {}, 0, {}, {}});
  recompute();
}

void frmPedVenda_Balcao_Fechamento::cmdPrazo_Remover_Click() {
  ui::ReportRow* r = rptPrazo.FocusedRow();
  if (r && r->Record() && r->Record()->Index() < static_cast<int>(term_.size()))
    term_.erase(term_.begin() + r->Record()->Index());
  recompute();
}

// Rebuilds the type list for one column. A customer key is passed only when the lookup found a
// name, and the consumer code 000000 is flagged separately.
void frmPedVenda_Balcao_Fechamento::fill_type_choices(ui::ReportColumn& column, bool term) {
  column.ClearConstraints();
  // The blank choice lets the operator take a type away again.
  column.AddConstraint(std::string(), " ");
  const bool chosen = !perDET_Customer.Description().empty();
  for (const Entry& e : closing_payment_types(term, chosen ? customer_key() : std::string(),
                                              vb::Trim(perDET_Customer.Code()) == "000000"))
    column.AddConstraint(e.key, e.key + " - " + e.text);
}

// Takes over an edited cash cell. A refused value returns before the line is touched, so the
// vector keeps the old amount while cancel rejects the input.
void frmPedVenda_Balcao_Fechamento::cash_value_changing(int line, int column, vb::Variant& value,
                                                        bool& cancel) {
  if (line < 0 || line >= static_cast<int>(cash_.size())) return;
  CashPayment& c = cash_[line];
  if (column == kAvTipo) {
    c.payment_type = vb::Trim(value.text_or_empty());
    // render shows the stored name and not the key, so the name has to follow each change of type.
    c.payment_name = payment_type_name(c.payment_type);
    c.detail = c.payment_type.empty()
                   ? nullptr
                   : payment_type_split(c.payment_type, c.valor,
                                        (Marn_Generic::GetServerDate()).date_part());
  } else if (column == kAvValor) {
    const std::optional<double> v = typed_number(value);
    if (!v || *v <= 0) {
      warn("Valor inválido.");
      cancel = true;
      return;
    }
    // The amount is cut, not rounded: 10.999 becomes 10.99. Writing it back to value makes the
    // grid show what was stored.
    c.valor = vb::truncate_to(money(*v), 2);
    value = c.valor;
    // The card details no longer match the amount: they are entered again.
    c.detail.reset();
    // recompute is not used here, because it would delete and rebuild the grid's records in the
    // middle of the edit; the refresh follows in ValueChanged.
    programmatic_condition_ = true;
    cboDET_Condicao_Pagamento.SetListIndex(0);
    programmatic_condition_ = false;
  }
}

// Counterpart of cash_value_changing for term instalments, which also keeps days and due date in
// step, both counted from the server's current date. Changing only the type leaves the condition
// selected; the other edits switch it to the custom entry.
void frmPedVenda_Balcao_Fechamento::term_value_changing(int line, int column, vb::Variant& value,
                                                        bool& cancel) {
  if (line < 0 || line >= static_cast<int>(term_.size())) return;
  Parcela& p = term_[line];
  const vb::DateTime today = (Marn_Generic::GetServerDate()).date_part();
  const auto custom = [this] {
    programmatic_condition_ = true;
    cboDET_Condicao_Pagamento.SetListIndex(0);
    programmatic_condition_ = false;
  };
  if (column == kPrDias) {
    const std::optional<double> v = typed_number(value);
    if (!v || *v <= 0 || *v > 32767) {
      warn("Valor inválido.");
      cancel = true;
      return;
    }
    p.days = static_cast<int>(*v);
    p.due = vb::DateAdd("d", p.days, today);
    value = p.days;
    custom();
  } else if (column == kPrVenc) {
    const std::string text = vb::Trim(value.text_or_empty());
    if (!text.empty() && vb::IsDate(value)) {
      p.due = vb::CDate(value).date_part();
    } else {
      warn("Data inválida.");
      cancel = true;
      return;
    }
    // Both dates are without a time of day, so whole days are counted: from 10 March to 25 March
    // is 15.
    p.days = static_cast<int>(vb::DateDiff("d", today, p.due));
    value = p.due;
    custom();
  } else if (column == kPrValor) {
    const std::optional<double> v = typed_number(value);
    if (!v || *v <= 0) {
      warn("Valor inválido.");
      cancel = true;
      return;
    }
    p.amount = vb::truncate_to(money(*v), 2);
    value = p.amount;
    custom();
  } else if (column == kPrTipo) {
    p.payment_type = vb::Trim(value.text_or_empty());
    p.payment_name = payment_type_name(p.payment_type);
  }
}

// Asks for an amount, a number of instalments, an interval and a payment type, then appends equal
// instalments to term_. Existing lines stay.
void frmPedVenda_Balcao_Fechamento::cmdDividir_Click() {
  if (pending_ <= vb::Currency()) warn("Nao há valor pendente para parcelamento.");
  const auto ask = [](const std::string& prompt, const std::string& initial) {
    return vb::Variant(ui::InputBox(prompt, core::kAppTitle, initial));
  };
  // The pending value is only a proposal; the operator may type another positive amount.
  const std::optional<double> v =
      typed_number(ask("Informe o valor a ser dividido:", standard_text(pending_)));
  if (!v || *v <= 0) return warn("Informe um valor válido para parcelamento.");
  const std::optional<double> n = typed_number(ask("Informe a quantidade de parcelas:", "2"));
  if (!n || *n <= 1 || *n > 999)
    return warn("Informe uma quantidade de parcelas maior ou igual a dois (2).");
  const std::optional<double> d =
      typed_number(ask("De quantos em quantos dias deseja calcular o vencimento:", "30"));
  if (!d || *d <= 0 || *d >= 150) return warn("Informe uma quantidade de dias válida.");
  const int count = static_cast<int>(vb::round_half_away(*n, 0));
  const int every = static_cast<int>(vb::round_half_away(*d, 0));
  // The list must stay unchanged while the dialog is open, since the index chosen there is used to
  // look up the type here.
  std::vector<Entry> types = closing_payment_types(
      true, perDET_Customer.Description().empty() ? std::string() : customer_key(),
      vb::Trim(perDET_Customer.Code()) == "000000");
  frmGeneric_Combo& pick = Forms().renew<frmGeneric_Combo>();
  pick.SetCaption(core::kAppTitle);
  pick.panMessage.SetCaption("Selecione o tipo de pagamento desejado.");
  for (const Entry& e : types) pick.cboGeneric.AddItem(e.key + " - " + e.text);
  // When the setting makes the payment type mandatory, the dialog is told not to accept an empty
  // choice.
  pick.Permitir_Vazio(Marn_Generic::GetSetting("SELLPOINT_TIPO_PAGTO_OBRIG") != "1");
  pick.ShowModal();
  // Read before the dialog is unloaded, while its controls still exist. No value means that the
  // dialog was not confirmed and no instalment is added; a confirmed index of -1 adds instalments
  // without a type.
  const std::optional<int> choice =
      pick.Sucess() ? std::optional<int>(pick.cboGeneric.ListIndex()) : std::nullopt;
  Forms().unload<frmGeneric_Combo>();
  if (choice) {
    const vb::Currency total = vb::truncate_to(money(*v), 2);
    const vb::DateTime today = (Marn_Generic::GetServerDate()).date_part();
    const vb::Currency share = vb::round_half_away(money(total.to_double() / count), 2);
    vb::Currency sum;
    for (int i = 1; i <= count; ++i) {
      // The last instalment takes what the rounded shares leave, so the sum equals the amount
      // entered: 100.00 in three gives 33.33, 33.33 and 33.34.
      const vb::Currency amount = i < count ? share : total - sum;
      sum += amount;
      Parcela p;
      // Due days are multiples of the interval: every 30 days gives 30, 60 and 90.
      p.days = every * i;
      p.due = vb::DateAdd("d", p.days, today);
      p.amount = amount;
      if (*choice >= 0 && *choice < static_cast<int>(types.size())) {
        p.payment_type = types[*choice].key;
        p.payment_name = types[*choice].text;
      }
      term_.push_back(p);
    }
  }
  recompute();
}

void frmPedVenda_Balcao_Fechamento::cmdCartao_Detalhes_Click() {
  ui::ReportRow* r = rptAV.FocusedRow();
  // With no focused row the line is -1, which leads to an empty key and the same message as a line
  // without a type. Past the two checks below, line is a valid index.
  const int line = r && r->Record() ? r->Record()->Index() : -1;
  const std::string key = line >= 0 && line < static_cast<int>(cash_.size())
                              ? vb::Left(cash_[line].payment_type, 3)
                              : std::string();
  if (key.empty()) return warn("A parcela selecionada não possui tipo de pagamento definido.");
  if (!payment_type_is_card(key))
    return warn("O tipo de pagamento da parcela selecionada não é Cartão.");
  // Unloading first makes sure the card screen starts anew, without entries from another line.
  Forms().unload<frmPedVenda_Balcao_Fechamento_Cartao>();
  frmPedVenda_Balcao_Fechamento_Cartao& card = Forms().get<frmPedVenda_Balcao_Fechamento_Cartao>();
  card.Load();
  card.SetTotal(cash_[line].valor.to_double());
  card.Carregar_Detalhe_Parcela(key, cash_[line].detail);
  card.ShowModal();
  // The stored details are replaced only on confirmation; after a cancel the line keeps what it
  // had.
  if (card.Sucess()) cash_[line].detail = card.Pegar_Detalhe_Parcela();
  Atualizar_Totais();
}

void frmPedVenda_Balcao_Fechamento::cmdTroca_Click() {
  Forms().unload<frmPedVenda_Balcao_Troca>();
  frmPedVenda_Balcao_Troca& screen = Forms().get<frmPedVenda_Balcao_Troca>();
  // Branch and order are handed over before Load, so that they are already set while the screen
  // loads.
  screen.Filial = Filial;
  screen.Vivi_Pkey = Vivi_Pkey;
  screen.Load();
  screen.ShowModal();
  if (screen.Success()) {
    // The key is kept so that cancelling the closing can also cancel this document. Its value
    // counts as credit and lowers the pending amount.
    troca_ = screen.Devolucao_Fiou_Pkey();
    Credito_Troca = exchange::document_value(troca_);
    Atualizar_Totais();
    // One exchange per closing: troca_ holds a single document key, and a second exchange would
    // overwrite it.
    cmdTroca.SetEnabled(false);
  }
  Forms().unload<frmPedVenda_Balcao_Troca>();
}

// Gives up the closing. If an exchange document was issued meanwhile, the operator must first
// agree to its cancellation; answering no keeps the form open.
void frmPedVenda_Balcao_Fechamento::cmdCancelar_Click() {
  if (!troca_.empty()) {
    if (ui::MsgBox("Atenção, com a desistência haverá cancelamento do documento de devolução "
                   "gerado. Confirma?",
                   ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
      return;
    bool cancelled = false;
    {
      // The inner block ends the busy pointer before any message box appears.
      ui::BusyPointer busy;
      // The call gets a copy of the key, so troca_ is still intact for the message below.
      std::string key = troca_, order;
      bool own_transaction = true, to_order = false;
      cancelled = stock::Document_Out_Cancel(key, own_transaction, to_order, order);
    }
    Marn_Generic::EndWork();
    // The closing is given up all the same; the operator learns that the document stands.
    if (!cancelled)
      warn("O documento de devolução " + troca_ +
           " não foi cancelado e continua emitido. Cancele-o pela manutenção de notas fiscais.");
    else
      troca_.clear();
  }
  sucess_ = false;
  Hide();
}

// Mode 0 opens the search window; other modes look up the code that was typed. Both end in the
// same steps: found follows from the description, the free name is shown or hidden, and the
// customer's condition is applied, which may replace the lines.
void frmPedVenda_Balcao_Fechamento::perDET_Customer_Search(std::string& key, bool& found,
                                                           int mode) {
  // Without a free choice of seller, customers are limited to those that have no seller or belong
  // to the employee logged in.
  const bool restricted = !Seller_Free;
  const std::string seller = Session().EmployeeKey;
  if (mode == 0) {
    Cls_Search search;
    if (restricted)
      search.Customer.AditionalWhereClause =
          "AND (btrim(COALESCE(cust_sell_fkey, '')) = '' OR cust_sell_fkey = " +
          db::sql_literal(db::Value(seller)) + ")";
    if (search.Customer.ShowSearch(false) && !search.Customer.CustomerKey().empty()) {
      key = search.Customer.CustomerKey();
      if (const std::optional<ClosingCustomer> c = closing_customer(key, false, {})) {
        perDET_Customer.SetCode(c->code);
        perDET_Customer.SetDescription(c->name);
      }
    } else {
      // Leaving the search without a choice keeps the current customer.
      key = perDET_Customer.Key();
    }
  } else {
    // Typed codes are padded to the full width, so 42 becomes 000042, the form the company key and
    // the consumer test need.
    const std::string code =
        Voq_Proc::ZeroFill(vb::Trim(perDET_Customer.Code()), perDET_Customer.CodeWidth());
    perDET_Customer.SetCode(code);
    key = Session().CompanyCode + code;
    const std::optional<ClosingCustomer> c = closing_customer(key, restricted, seller);
    // An unknown code empties the description, and that is what both found and Validar_Fechamento
    // go by.
    perDET_Customer.SetDescription(c ? c->name : std::string());
    txtTelefone.SetText(c ? c->phone : std::string());
  }
  found = !perDET_Customer.Description().empty();
  if (!found) return;
  // Only the consumer 000000 gets a free name field, filled with the registered name as a starting
  // point.
  const bool consumer = key == Session().CompanyCode + "000000";
  if (consumer) txtCust_Desc.SetText(perDET_Customer.Description());
  txtCust_Desc.SetVisible(consumer);
  Selecionar_Condicao_Cliente(key);
}

// Mode 0 closes the whole sale, mode 1 receives an advance. Plain refusals come first, each with a
// message and an immediate return. Conditions that a user with the right can release are gathered
// in security and put forward together at the end.
bool frmPedVenda_Balcao_Fechamento::Validar_Fechamento(int mode) {
  const std::string code = vb::Trim(perDET_Customer.Code());
  if (perDET_Customer.Description().empty()) {
    warn("A definição do cliente é obrigatória.");
    return false;
  }
  if (mode == 1 && code == "000000") {
    warn("É obrigatório identificar o cliente para recebimento de sinal.");
    return false;
  }
  if (mode != 1 && Marn_Generic::GetSetting("ERP_FL_CUST_CONSUMIDOR") != "1" && code == "000000") {
    warn("As configurações atuais não permitem a utilização do cliente 000000-CONSUMIDOR.");
    return false;
  }
  if (cboDET_Vendedor.ListIndex() < 0) {
    warn("A definição do vendedor é obrigatória.");
    return false;
  }
  vb::Currency cash, term;
  for (const CashPayment& c : cash_) cash += c.valor;
  for (const Parcela& p : term_) term += p.amount;
  const vb::Currency received = vb::round_half_away(cash + term, 2);
  const vb::Currency term_total = vb::round_half_away(term, 2);
  if (mode == 0) {
    // A full closing needs exactly zero pending. The exact comparison works because pending_ was
    // rounded to the cent.
    if (pending_ > vb::Currency()) {
      warn(
          "Há valor pendente de definição. Defina o recebimento de todo o valor antes de "
          "prosseguir.");
      return false;
    }
    if (pending_ < vb::Currency()) {
      warn("Os valores informados superam o total do pedido.");
      return false;
    }
    if (Session().SerialNumberStockMode && Itens_Sem_Lote) {
      warn(
          "Não é possível fechar o pedido contendo itens sem informação de número de série. "
          "Informe o número de série corretamente para dar prosseguimento.");
      return false;
    }
  } else if (mode == 1) {
    // An advance may leave a pending value but must be paid at once: 100 in cash on a total of 500
    // passes, any term instalment is refused.
    if (!term_.empty()) {
      warn("Não é possível receber sinal com parcelas a prazo, somente parcelas à vista.");
      return false;
    }
    if (pending_ < vb::Currency()) {
      warn("Os valores informados superam o total do pedido.");
      return false;
    }
    // An exchange credit alone is enough for an advance, even with no payment line.
    if (received <= vb::Currency() && money(Credito_Troca) <= vb::Currency()) {
      warn("Nenhum valor foi especificado para recebimento.");
      return false;
    }
  }
  // Under this setting each line needs a type, and card lines also need their details.
  if (Marn_Generic::GetSetting("SELLPOINT_TIPO_PAGTO_OBRIG") == "1") {
    bool missing = false;
    for (const CashPayment& c : cash_) missing = missing || vb::Trim(c.payment_type).empty();
    for (const Parcela& p : term_) missing = missing || vb::Trim(p.payment_type).empty();
    if (missing) {
      warn("O preenchimento do tipo de pagamento é obrigatório.");
      return false;
    }
    for (const CashPayment& c : cash_) {
      if (!c.detail && payment_type_is_card(vb::Left(c.payment_type, 3))) {
        warn("Necessário informar os dados do cartão (Botão Dados do Cartão).");
        return false;
      }
    }
  }
  const std::string key = customer_key();
  Cls_Security security;
  // Credit limit and maximum term concern instalments only; a sale paid entirely in cash skips
  // both.
  if (!term_.empty()) {
    const vb::Currency limit = Cls_Customer().GetCreditLimit(key);
    const auto& pending_of = closing_finance_services().pending_titles;
    // A limit of zero or less means that no limit is checked.
    if (limit > vb::Currency() && pending_of) {
      const vb::Currency titles = pending_of(key);
      const vb::Currency available = limit - titles;
      // With a limit of 1000 and 800 in open titles, 200 is available: 200 on term passes, 250
      // needs a release. When nothing is available the message says BLOQUEADO instead of an
      // amount.
      if (available < term_total) {
        security.AddPendencia(
            "Esta venda excede o limite de crédito atual do cliente para vendas a prazo: Limite "
            "Nominal: " +
                currency(limit) + " - Títulos Pendentes: " + currency(titles) +
                " = Limite Atual: " +
                (available > vb::Currency() ? currency(available) : std::string("BLOQUEADO")) + ".",
            1, "LIBERA VENDA COM CRÉDITO ESTOURADO");
      }
    }
    // A setting of zero switches the check off. With 60, an instalment at 60 days passes and one
    // at 61 needs a release.
    const long max_days = static_cast<long>(vb::round_half_away(
        read_number(Marn_Generic::GetSetting("ERP_PV_BALCAO_TORE_MAX_DAYS")), 0));
    bool beyond = false;
    for (const Parcela& p : term_) beyond = beyond || (max_days > 0 && p.days > max_days);
    if (beyond)
      security.AddPendencia(
          "Uma ou mais parcelas a prazo ultrapassam o máximo de dias permitido "
          "de " +
              std::to_string(max_days) + " dias.",
          1, "LIBERA VENDA PRAZO EXCEDIDO");
  }
  // Overdue titles matter only for a sale movement in operation mode 1, and only if the customer's
  // rule blocks. A sale without term instalments is exempt unless the rule sets release_cash to
  // false; a missing value counts as true.
  if (Modo_Operacao == 1 && !Moty_Pkey.empty() && movement_is_sale(Moty_Pkey)) {
    const std::optional<OverdueRule> rule = overdue_rule(key);
    const auto& overdue = closing_finance_services().has_overdue_titles;
    if (rule && rule->block && overdue && overdue(key, rule->days) &&
        !(term_total == vb::Currency() && rule->release_cash.value_or(true)))
      security.AddPendencia(
          "O Cliente em questão possui Títulos à Receber pendentes em atraso, necessitando de "
          "liberação de crédito.",
          1, "LIBERA VENDA COM TITULO EM ATRASO");
  }
  if (security.CountPendencias() > 0) {
    std::string event;
    // Presents all gathered conditions at once; if they are not released, the closing stops and
    // the form stays open.
    if (!security.VerifyPendencias("PEDIDO: " + Codigo_Pedido + "\r\nCLIENTE: " + code + " - " +
                                       perDET_Customer.Description(),
                                   Codigo_Pedido, "", event, false, ""))
      return false;
  }
  return true;
}

// The form is hidden and not unloaded, so the opener can still read the lines, the mode and the
// result from it. When validation fails, nothing changes and the operator goes on editing.
void frmPedVenda_Balcao_Fechamento::close(int mode) {
  if (!Validar_Fechamento(mode)) return;
  modo_ = mode;
  sucess_ = true;
  Hide();
}

void frmPedVenda_Balcao_Fechamento::cmdSalvar_Click() { close(0); }
void frmPedVenda_Balcao_Fechamento::cmdSinal_Click() { close(1); }

}  // namespace sales::counter_sale
