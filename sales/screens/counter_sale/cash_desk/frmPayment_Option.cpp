/*
 * Splits one amount due at the cash desk over several payment types and turns the result into a
 * list of payments. The rows_ vector holds the truth: edits go into it first, then the totals are
 * recalculated and the whole grid is redrawn from it. Loading the form rebuilds rows_, so earlier
 * payments or an instalment's type must be set after that, and the total before the instalment's
 * type. Confirming requires a zero balance and registers the cheques; the caller then reads the
 * payments from the hidden form.
 */
#include "sales/screens/counter_sale/cash_desk/frmPayment_Option.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock_Report.h"
#include "core/services/hook_registry.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "finance/cash_desk/cash_desk_store.h"
#include "finance/cheques/Cls_Checks.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/ui/task_dialog.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "sales/counter_sale/cash_desk_hooks.h"
#include "sales/screens/counter_sale/cash_desk/cash_amounts.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao_Fechamento_Cartao.h"
#include "sales/sell_orders/sell_order_records.h"

namespace sales::cash_desk {

namespace {

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

}  // namespace

frmPayment_Option::frmPayment_Option() : ui::Form("frmPayment_Option") {
  panLabel.SetCaption("Recebimento de Parcela à Vista no Caixa");
  for (ui::Panel* p : {&panLiquido, &panLancado, &panSaldo, &panTroco}) {
    p->SetAlignment(ui::vbRightJustify);
    p->SetCaption("0,00");
  }
  rptPaym.SetAllowEdit(true);
  rptPaym.SetFontName("Calibri");
  ui::Placement(*this)
      .wide(panLabel)
      .wide(rptPaym)
      .row()
      .field("Total a Receber:", panLiquido)
      .field("Total Recebido:", panLancado)
      .done()
      .row()
      .field("Saldo Pendente:", panSaldo)
      .field("TROCO:", panTroco)
      .done()
      .buttons({cmdCartao_Detalhes, cmdRenegociar, cmdCancelar});
  cmdRenegociar.Click = [this] { cmdRenegociar_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  cmdCartao_Detalhes.Click = [this] { cmdCartao_Detalhes_Click(); };
  // Runs before the grid accepts an edit, so a refused amount is cancelled while the row keeps its
  // old one. The record's index serves as index into rows_, which holds because render adds one
  // record per row in the same order.
  rptPaym.ValueChanging = [this](ui::ReportRow& r, ui::ReportColumn& c, ui::ReportRecordItem&,
                                 vb::Variant& value, bool& cancel) {
    const int row = r.Record()->Index();
    if (c.ItemIndex() == kTipo) {
      set_type(row, vb::Trim(value.text_or_empty()));
    } else if (c.ItemIndex() == kValor) {
      cancel = !set_amount(row, value);
      // Hands the stored amount back to the cell, so a number cut to two decimals also shows that
      // way.
      if (!cancel) value = rows_[row].amount;
    }
  };
  // The totals wait for this later event because recalculating them deletes and recreates the
  // grid's records.
  rptPaym.ValueChanged = [this](ui::ReportRow&, ui::ReportColumn&, ui::ReportRecordItem&) {
    Atualizar_Totais();
  };
  rptPaym.InplaceButtonDown = [this](ui::ReportRow& r, ui::ReportColumn&,
                                     ui::ReportRecordItem& item) {
    // The row number is passed rather than the record, since Lancar redraws the grid and the
    // record does not survive that.
    if (vb::UCase(item.ButtonCaption()) == "LANÇAR") Lancar(r.Record()->Index());
  };
}

void frmPayment_Option::task(const std::string& instruction, const std::string& text) {
  Voq_Proc::ShowTaskDialog(&tskDialog, instruction, text, {}, core::kAppTitle, {},
                           Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning, 0);
}

void frmPayment_Option::Form_Load() {
  Voq_Proc::CenterForm(*this);
  Carregar_Grid();
  Atualizar_Totais();
}

void frmPayment_Option::Carregar_Grid() {
  rptPaym.Records().DeleteAll();
  rptPaym.Columns().DeleteAll();
  ui::ReportColumn& type = rptPaym.Columns().Add(kTipo, "Tipo de Pagamento", 72);
  type.SetEditable(true);
  type.SetConstraintEdit(true);
  type.SetComboButton(true);
  rows_.clear();
  // Each cash payment type gets a row of its own and an entry in the type list. The blank rows
  // added after them let the user enter a type a second time.
  for (const PaymentType& t : cash_payment_types()) {
    type.AddConstraint(t.key, t.name);
    rows_.push_back({t.key, t.name, {}, 0, {}, nullptr});
  }
  for (int i = 0; i < kFreeRows; ++i) rows_.push_back({});
  ui::ReportColumn& value = rptPaym.Columns().Add(kValor, "Valor", 28);
  value.SetAlignment(ui::vbRightJustify);
  value.SetHeaderAlignment(ui::vbRightJustify);
  value.SetEditable(true);
  for (int c : {kChave, kDias, kCheque, kDetalhe})
    rptPaym.Columns().Add(c, "", 0, false).SetVisible(false);
  render();
}

void frmPayment_Option::render() {
  // Everything is redrawn from rows_, so a value that exists only in a grid cell is lost here.
  rptPaym.Records().DeleteAll();
  for (const Row& r : rows_) {
    Cls_CodeJock_Report row;
    row.AddItem(kTipo, r.acpa, r.name.empty() ? " " : r.name);
    row.AddItem(kValor, r.amount, standard(r.amount));
    row.AddItem(kChave, r.acpa);
    row.AddItem(kDias, r.days);
    row.AddItem(kCheque, r.cheque);
    row.AddItem(kDetalhe, r.detail ? 1 : 0, ".");
    if (ui::ReportRecord* record = row.UpdateItem(rptPaym))
      record->Item(kValor).SetButtonCaption("LANÇAR");
  }
  rptPaym.Populate();
}

void frmPayment_Option::Atualizar_Totais() {
  vb::Currency entered, cash;
  for (const Row& r : rows_) {
    entered += r.amount;
    // Cash is summed apart from the full total because only payment types marked as money can give
    // change.
    if (r.amount > vb::Currency() && !r.acpa.empty() && payment_type_facts(r.acpa).money)
      cash += r.amount;
  }
  // With 100 due, card 90 and cash 30, the balance is -20; 20 is less than 30, so change becomes
  // 20 and the balance 0. With card 100 and cash 20, the excess is not below the cash, so the
  // balance stays at -20 and confirming is refused.
  balance_ = total_ - entered;
  change_ = vb::Currency();
  // An overpayment is change only while cash pays more than the excess.
  if (balance_ < vb::Currency() && -balance_ < cash) {
    change_ = -balance_;
    balance_ = vb::Currency();
  }
  panLiquido.SetCaption(standard(total_));
  panLancado.SetCaption(standard(entered));
  panSaldo.SetCaption(standard(balance_));
  panTroco.SetCaption(standard(change_));
  render();
}

void frmPayment_Option::SetTotal(vb::Currency total) {
  total_ = total;
  Atualizar_Totais();
}

// Returns the first match when several rows share a type, and -1 when there is none. An empty key
// finds the first row still without a type.
int frmPayment_Option::row_of(const std::string& acpa) const {
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].acpa == acpa) return static_cast<int>(i);
  return -1;
}

void frmPayment_Option::VoqLoad(const finance::CashDeskPayments& payments) {
  for (const auto& p : payments) {
    if (!p || vb::Trim(p->Acpa_Pkey).empty()) continue;
    const std::string acpa = vb::Trim(p->Acpa_Pkey);
    Row* target = nullptr;
    // A row of the same type that is still at zero is preferred. A second payment of that type
    // finds it taken and moves on to a blank row, which then adopts the type.
    for (Row& r : rows_)
      if (r.acpa == acpa && r.amount == vb::Currency()) {
        target = &r;
        break;
      }
    if (!target)
      for (Row& r : rows_)
        if (r.acpa.empty()) {
          target = &r;
          target->acpa = acpa;
          target->name = payment_type_facts(acpa).name;
          break;
        }
    // With neither a matching nor a blank row left, the payment is not shown.
    if (!target) continue;
    target->amount = vb::Currency::from_double(p->Valor);
    // Keeping the payment itself preserves what the grid does not show, such as card data, for
    // Pegar_Pagamentos to return.
    target->detail = p;
  }
  Atualizar_Totais();
}

void frmPayment_Option::SetSeto_Pkey(const std::string& key) {
  if (!key.empty()) {
    const std::string acpa = instalment_payment_type(key);
    if (!acpa.empty())
      for (Row& r : rows_)
        if (r.acpa == acpa) r.amount = total_;
  }
  Atualizar_Totais();
}

void frmPayment_Option::set_type(int row, const std::string& acpa) {
  Row& r = rows_[row];
  r.acpa = acpa;
  r.name = acpa.empty() ? std::string() : payment_type_facts(acpa).name;
  // The detail belongs to the former type and must not survive the change. The amount stays, and a
  // card type gets a new detail from it.
  r.detail.reset();
  card_step(row);
}

bool frmPayment_Option::set_amount(int row, const vb::Variant& value) {
  Row& r = rows_[row];
  if (vb::Trim(r.name).empty()) {
    task("Seleção Inválida", "Informe o tipo de pagamento antes de especificar o valor.");
    return false;
  }
  // Numbers are truncated, not rounded: 10.559 becomes 10.55. Typed text goes through its own
  // parser, and an empty result means it could not be read.
  const std::optional<vb::Currency> v =
      value.is_number() ? std::optional<vb::Currency>(vb::truncate_to(value.to_currency(), 2))
                        : typed_amount(value.text_or_empty());
  if (!v || vb::Trim(value.text_or_empty()).empty()) {
    task("Valor Inválido", "O valor informado é inválido.");
    return false;
  }
  // Zero has to pass, because Lancar clears rows by setting them to zero.
  if (*v < vb::Currency()) {
    task("Valor Inválido",
         "O valor informado é inválido, informe um número maior ou igual a zero.");
    return false;
  }
  r.amount = *v;
  // A split made for the old amount would no longer add up. Pegar_Pagamentos takes its values from
  // the detail, so the two must change together.
  r.detail.reset();
  card_step(row);
  return true;
}

// A card row gets the default split of its card type at once; the card dialog can change it.
void frmPayment_Option::card_step(int row) {
  Row& r = rows_[row];
  if (r.acpa.empty() || !payment_type_facts(r.acpa).card) return;
  using Card = counter_sale::frmPedVenda_Balcao_Fechamento_Cartao;
  // The card form is used without being shown: a new instance gets the amount and type, no earlier
  // detail, and is asked for its result straight away. Unloading first keeps the last row's data
  // out of it.
  Forms().unload<Card>();
  Card& card = Forms().get<Card>();
  card.Load();
  card.SetTotal(r.amount.to_double());
  card.Carregar_Detalhe_Parcela(r.acpa, nullptr);
  r.detail = card.Pegar_Detalhe_Parcela();
}

void frmPayment_Option::Lancar(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  // A zero balance means there is nothing left to place, so the other rows are emptied and the
  // whole total moves here. With 100 due and all of it on one row, pressing the button on another
  // moves the 100; with 60 entered, an empty row receives the remaining 40.
  if (balance_ == vb::Currency())
    for (size_t i = 0; i < rows_.size(); ++i)
      if (rows_[i].amount > vb::Currency()) set_amount(static_cast<int>(i), vb::Currency());
  // Brings balance_ up to date after the clearing; without it the next line would enter the old
  // zero. A negative balance is refused by set_amount.
  Atualizar_Totais();
  if (set_amount(row, balance_)) Atualizar_Totais();
}

void frmPayment_Option::cmdCartao_Detalhes_Click() {
  ui::ReportRow* focused = rptPaym.FocusedRow();
  const int row = focused && focused->Record() ? focused->Record()->Index() : -1;
  const std::string acpa = row >= 0 ? rows_[row].acpa : std::string();
  if (acpa.empty()) return warn("A parcela selecionada não possui tipo de pagamento definido.");
  if (!payment_type_facts(acpa).card)
    return warn("O tipo de pagamento da parcela selecionada não é Cartão.");
  using Card = counter_sale::frmPedVenda_Balcao_Fechamento_Cartao;
  Forms().unload<Card>();
  Card& card = Forms().get<Card>();
  card.Load();
  card.SetTotal(rows_[row].amount.to_double());
  // The row's present detail goes in, so the dialog starts from the current split. Closing it
  // without success leaves that split in place.
  card.Carregar_Detalhe_Parcela(acpa, rows_[row].detail);
  card.ShowModal();
  if (card.Sucess()) rows_[row].detail = card.Pegar_Detalhe_Parcela();
}

void frmPayment_Option::cmdCancelar_Click() {
  if (ui::MsgBox("Confirma desistência?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  // The form is hidden, not unloaded, so the caller can still read the outcome. No cheques need
  // removing, since they are registered only on confirmation.
  sucess_ = false;
  Hide();
}

bool frmPayment_Option::register_cheque(Row& r, bool on_sight) {
  const CashDeskScreens& screens = cash_desk_screens();
  if (!screens.register_cheque) {
    core::services::show_not_built("Cadastro de Cheques");
    return false;
  }
  const std::optional<RegisteredCheque> cheque = screens.register_cheque(r.amount, on_sight);
  // Without a cheque the row is left untouched, and the caller treats the false result as a reason
  // to abandon the whole receipt.
  if (!cheque) return false;
  r.days = cheque->days;
  r.cheque = cheque->key;
  return true;
}

void frmPayment_Option::cmdRenegociar_Click() {
  // Change does not block the confirmation, because the totals have by then set the balance to
  // zero. What remains here is a true shortfall or an excess that cash does not cover.
  if (balance_ > vb::Currency())
    return warn("Existe saldo pendente. Lance o valore faltante e tente novamente.");
  if (balance_ < vb::Currency()) return warn("Os valores lançados superam o limite da parcela.");
  if (ui::MsgBox("Confirma recebimento ?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  for (Row& r : rows_) {
    if (r.acpa.empty() || r.amount <= vb::Currency()) continue;
    const PaymentTypeFacts facts = payment_type_facts(r.acpa);
    // The type's clearing days are the default; for a cheque row, register_cheque then replaces
    // them with the cheque's own days.
    r.days = facts.clearing_days;
    if (!facts.cheque_now && !facts.cheque_later) continue;
    if (!register_cheque(r, facts.cheque_now)) {
      warn("Você precisa cadastrar todos os cheques citados para concluir o processo.");
      // All cheques or none: if the third of three is given up, the two already registered are
      // deleted before the form closes without success.
      Excluir_Cheques();
      sucess_ = false;
      Hide();
      return;
    }
  }
  sucess_ = true;
  Hide();
}

void frmPayment_Option::Excluir_Cheques() {
  finance::Cls_Checks cheques;
  for (Row& r : rows_) {
    if (vb::Trim(r.cheque).empty()) continue;
    cheques.Delete(vb::Trim(r.cheque));
    // Clearing the key keeps a second call from deleting the same cheque again.
    r.cheque.clear();
  }
}

finance::CashDeskPayments frmPayment_Option::Pegar_Pagamentos() const {
  finance::CashDeskPayments out;
  // The server's date is the base for the days to each due date, so the workstation's clock does
  // not affect them.
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  // The change comes off one cash row only: the first that can bear it.
  vb::Currency change = change_;
  for (const Row& r : rows_) {
    if (r.acpa.empty() || r.amount <= vb::Currency()) continue;
    if (r.detail) {
      const auto& split = r.detail->Desdobramento;
      if (split.empty()) {
        // A copy is changed, because the detail may be the very object the caller passed to
        // VoqLoad.
        auto p = std::make_shared<Cls_CashDesk_Payment>(*r.detail);
        p->A_Vista = true;
        out.push_back(p);
        continue;
      }
      // Each part of a card split becomes its own payment with the shared card data. If today is
      // 10 March and a part falls due on 9 April, its Dias is 30.
      for (const Cls_CashDesk_Payment_Detail& d : split) {
        auto p = std::make_shared<Cls_CashDesk_Payment>();
        p->A_Vista = true;
        p->Acpa_Pkey = r.detail->Acpa_Pkey.empty() ? r.acpa : r.detail->Acpa_Pkey;
        p->Cartao_Numero_Autorizacao_ = r.detail->Cartao_Numero_Autorizacao_;
        p->Crca_Pkey = r.detail->Crca_Pkey;
        p->Crdmg_ID = r.detail->Crdmg_ID;
        p->Dias = static_cast<int>(vb::DateDiff("d", today, d.Vencimento.date_part()));
        p->Valor = d.Valor;
        p->Cartao_Parcela_Final = split.size() == 1 ? 1 : static_cast<int>(split.size());
        out.push_back(p);
      }
      continue;
    }
    auto p = std::make_shared<Cls_CashDesk_Payment>();
    p->A_Vista = true;
    p->Acpa_Pkey = r.acpa;
    p->Check_Pkey = r.cheque;
    p->Dias = r.days;
    p->Cartao_Parcela_Final = 1;
    vb::Currency value = r.amount;
    if (change > vb::Currency() && payment_type_facts(r.acpa).money) {
      // Payments carry the amount kept, not the amount handed over: 120 in cash for 100 due gives
      // 100. Change larger than a row carries on to the next money row, so 30 against rows of 20
      // and 50 leaves 0 and 40.
      const vb::Currency taken = change < value ? change : value;
      value -= taken;
      change -= taken;
    }
    p->Valor = value.to_double();
    out.push_back(p);
  }
  return out;
}

// Does for a finished list of payments what the form's method does for its rows, so it works once
// the form is gone. The payments keep their cheque keys, so the list still names the deleted
// cheques afterwards.
void Excluir_Cheques(const finance::CashDeskPayments& payments) {
  finance::Cls_Checks cheques;
  for (const auto& p : payments)
    if (p && !vb::Trim(p->Check_Pkey).empty()) cheques.Delete(vb::Trim(p->Check_Pkey));
}

}  // namespace sales::cash_desk
