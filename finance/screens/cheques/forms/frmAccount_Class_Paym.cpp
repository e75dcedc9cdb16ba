/*
 * Splits an amount among payment types in an editable grid and hands the split back to the caller.
 * The caller loads the form, sets the total, optionally names the instalment, shows the form
 * modally and reads the outcome before unloading it. Each edit is checked before it is accepted,
 * and then the totals are recomputed; the receipt can be confirmed only when total less discount
 * less launched values is exactly zero. Confirming collects the shares, asking for a cheque where
 * the type needs one, and publishes the receipt only once every share is complete.
 */
#include "finance/screens/cheques/forms/frmAccount_Class_Paym.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/text/voq_proc_text.h"
#include "finance/cheques/classified_receipt_store.h"
#include "finance/dialogs/receipt_entries.h"
#include "finance/engine/engine_support.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace store = finance::cheques;

namespace {

// A typed or held value cut to two decimals.
vb::Currency amount_of(const vb::Variant& v) {
  // A text that cannot be parsed counts as zero, so the totals can be recomputed while the
  // discount is still being typed.
  return finance::engine::cut(
      vb::Currency::parse(Marn_Generic::SqlNumber(db::Value(v), 2)).value_or(vb::Currency()), 2);
}

std::string standard(vb::Currency v) { return vb::Format(db::Value(v), "Standard"); }

void exclaim(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// Brings a key to the three-digit form in which types are compared and looked up: 1 becomes "001".
std::string key_text(const vb::Variant& v) { return Voq_Proc::ZeroFill(vb::Trim(vb::CStr(v)), 3); }

}  // namespace

frmAccount_Class_Paym::frmAccount_Class_Paym() : ui::Form("frmAccount_Class_Paym") {
  SetCaption("Recebimento Classificado");
  txtDesconto.SetAlignment(ui::vbRightJustify);
  txtDesconto.SetMaxLength(16);
  for (ui::Panel* p : {&panLiquido, &panDesconto, &panLancado, &panSaldo})
    p->SetAlignment(ui::vbRightJustify);
  rptPaym.SetAllowEdit(true);
  rptPaym.SetEditOnClick(true);
  rptPaym.ValueChanging = [this](ui::ReportRow&, ui::ReportColumn& column,
                                 ui::ReportRecordItem& item, vb::Variant& value,
                                 bool& cancel) { value_changing(item, column, value, cancel); };
  // Runs once the item holds its new value, which the totals read from the grid; the checks belong
  // to the event before it.
  rptPaym.ValueChanged = [this](ui::ReportRow&, ui::ReportColumn&, ui::ReportRecordItem&) {
    Atualizar_Totais();
  };
  txtDesconto.Change = [this] { Atualizar_Totais(); };
  cmdRenegociar.Click = [this] { cmdRenegociar_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  ui::Placement form(*this);
  form.wide(panTitulo)
      .wide(rptPaym)
      .wide(fraDesconto)
      .row()
      .field("Total Líquido:", panLiquido)
      .field("Desconto:", panDesconto)
      .row()
      .field("Total Lançado:", panLancado)
      .field("Saldo:", panSaldo)
      .done()
      .buttons({cmdRenegociar, cmdCancelar});
  ui::Placement discount(fraDesconto);
  discount.row()
      .field("Valor do Desconto:", txtDesconto)
      .field("Movimento de Desconto/Abatimento:", cboMoty_Desc);
}

void frmAccount_Class_Paym::Form_Load() {
  Voq_Proc::CenterForm(*this);
  Carregar_Tipos_Pagamento();
  Atualizar_Totais();
  cboMoty_Desc.Clear();
  // Filled in step with the combo box: the entry at list index n has its key at position n here,
  // so the two must be cleared and extended together.
  discount_keys_.clear();
  const std::vector<store::DiscountCode> codes = store::discount_codes();
  // Without a code to post it under no discount can be given, so the field is locked at zero.
  if (codes.empty()) {
    txtDesconto.SetText("0,00");
    txtDesconto.SetEnabled(false);
    return;
  }
  for (const store::DiscountCode& c : codes) {
    cboMoty_Desc.AddItem(c.code + " - " + c.desc);
    discount_keys_.push_back(c.key);
  }
  cboMoty_Desc.SetListIndex(0);
}

void frmAccount_Class_Paym::Form_QueryUnload(int& /*Cancel*/, int /*UnloadMode*/) {
  // Closing the window gives the receipt up.
  sucess_ = false;
}

// The items must be added in the order of the column constants, since the rest of the form reads
// them by that index. A row without a type shows a single space, which the value check trims and
// takes as no type chosen.
void frmAccount_Class_Paym::add_row(const std::string& key, const std::string& name) {
  ui::ReportRecord& r = rptPaym.Records().Add();
  r.AddItem(vb::Variant(key)).SetCaption(name.empty() ? " " : name);
  r.AddItem(vb::Variant(vb::Currency())).SetCaption(standard(vb::Currency()));
  r.AddItem(vb::Variant(key));
  r.AddItem(vb::Variant(0L));
  r.AddItem(vb::Variant(std::string()));
}

void frmAccount_Class_Paym::Carregar_Tipos_Pagamento() {
  rptPaym.Records().DeleteAll();
  rptPaym.Columns().DeleteAll();
  ui::ReportColumn& type = rptPaym.Columns().Add(kTipo, "Tipo de Pagamento", 80 * 6);
  ui::ReportColumn& value = rptPaym.Columns().Add(kValor, "Valor", 20 * 6);
  value.SetAlignment(ui::vbRightJustify);
  value.SetHeaderAlignment(ui::vbRightJustify);
  // These columns are never seen or edited; they give each row a place for the type's key and the
  // days.
  for (int c : {kKey, kDias, kCheque}) {
    ui::ReportColumn& hidden = rptPaym.Columns().Add(c, "", 0, false);
    hidden.SetVisible(false);
    hidden.SetEditable(false);
  }
  const std::vector<store::ReceiptPaymentType> types = store::receipt_payment_types();
  for (const store::ReceiptPaymentType& t : types) type.AddConstraint(vb::Variant(t.key), t.name);
  type.SetConstraintEdit(true);
  for (const store::ReceiptPaymentType& t : types) add_row(t.key, t.name);
  // Blank rows let the user enter a type a second time, for instance to split an amount between
  // two cheques.
  for (int i = 0; i < 5; ++i) add_row("", "");
  rptPaym.Populate();
}

vb::Currency frmAccount_Class_Paym::discount() const { return amount_of(txtDesconto.Text()); }

// With a total of 100,00, a discount of 10,00 and 60,00 launched, the balance shown is 30,00;
// launching more than 90,00 makes it negative.
void frmAccount_Class_Paym::Atualizar_Totais() {
  vb::Currency launched;
  for (int i = 0; i < rptPaym.Records().Count(); ++i)
    launched += amount_of(rptPaym.Records().Record(i).Item(kValor).Value());
  const vb::Currency d = discount();
  panDesconto.SetCaption(standard(d));
  panLancado.SetCaption(standard(launched));
  panSaldo.SetCaption(standard(total_ - d - launched));
}

void frmAccount_Class_Paym::SetTotal(vb::Currency total) {
  total_ = total;
  panLiquido.SetCaption(standard(total));
  Atualizar_Totais();
}

// Proposes the whole total in the row of the instalment's own payment type, which is the usual
// case of a single share. It needs the rows loaded and the total set. The discount is not taken
// off: typing 10,00 afterwards leaves a balance of -10,00 until the row is lowered.
void frmAccount_Class_Paym::SetSeto_Pkey(const std::string& key) {
  if (vb::Trim(key).empty()) return;
  const std::string type = store::instalment_payment_type(key);
  if (type.empty()) return;
  for (int i = 0; i < rptPaym.Records().Count(); ++i) {
    ui::ReportRecord& r = rptPaym.Records().Record(i);
    const std::string row_key = vb::Trim(vb::CStr(r.Item(kKey).Value()));
    // Compared as numbers, so "001" matches "1"; blank rows are skipped first because an empty key
    // would count as 0.
    if (row_key.empty() || vb::Val(row_key) != vb::Val(type)) continue;
    r.Item(kValor).SetValue(vb::Variant(total_));
    r.Item(kValor).SetCaption(standard(total_));
  }
  rptPaym.Populate();
  Atualizar_Totais();
}

void frmAccount_Class_Paym::invalid(const std::string& instruction, const std::string& content) {
  Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", core::kAppTitle, "",
                           Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning, 0);
}

void frmAccount_Class_Paym::value_changing(ui::ReportRecordItem& item, ui::ReportColumn& column,
                                           vb::Variant& value, bool& cancel) {
  ui::ReportRecord& r = item.Record();
  if (column.ItemIndex() == kTipo) {
    // A chosen type arrives as its key: the cell shows the name, while the hidden key column gets
    // the copy that confirming reads. An unknown key leaves the caption blank, so the row then
    // refuses a value.
    const std::string key = key_text(value);
    std::string name;
    for (const store::ReceiptPaymentType& t : store::receipt_payment_types())
      if (t.key == key) name = t.name;
    item.SetCaption(name.empty() ? " " : name);
    value = vb::Variant(key);
    r.Item(kKey).SetValue(vb::Variant(key));
    return;
  }
  if (column.ItemIndex() != kValor) return;
  if (vb::Trim(r.Item(kTipo).Caption()).empty()) {
    cancel = true;
    return invalid("seleção Inválida", "Informe o tipo de pagamento antes de especificar o valor.");
  }
  if (!vb::IsNumeric(value)) {
    cancel = true;
    return invalid("Valor Inválido", "O valor informado é inválido.");
  }
  const vb::Currency v = amount_of(value);
  // Zero is allowed, as it is how a row is taken out of the split: confirming skips it.
  if (v < vb::Currency()) {
    cancel = true;
    return invalid("Valor Inválido",
                   "O valor informado é inválido, informe um número maior ou igual a zero.");
  }
  item.SetCaption(vb::Format(value, "Standard"));
  // The grid stores the value cut to two decimals, the same cut the totals apply.
  value = vb::Variant(v);
}

void frmAccount_Class_Paym::cmdRenegociar_Click() {
  // The caption is current, because every change of a value, the discount or the total rewrites
  // it. It has to be zero: a positive rest is still to be launched, a negative one exceeds the
  // instalment.
  const vb::Currency balance = amount_of(panSaldo.Caption());
  if (balance > vb::Currency())
    return exclaim("Existe saldo pendente. Lance o valore faltante e tente novamente.");
  if (balance < vb::Currency()) return exclaim("Os valores lançados superam o limite da parcela.");
  // With the balance at zero, a discount equal to the total would leave nothing launched, so there
  // would be no share to receive.
  if (discount() == total_)
    return exclaim("O valor do desconto não pode ser igual ao total de títulos a serem baixados.");
  if (ui::MsgBox("Confirma recebimento ?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  store::ClassifiedReceipt receipt;
  receipt.discount = discount();
  // The code goes along only with a discount above zero; otherwise the receipt keeps it empty,
  // whatever the combo box shows.
  if (receipt.discount > vb::Currency() && cboMoty_Desc.ListIndex() >= 0)
    receipt.discount_code = discount_keys_[static_cast<std::size_t>(cboMoty_Desc.ListIndex())];
  // Read once, so that all the cheques are dated and counted from the same day even if midnight
  // passes while their forms are open.
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  for (int i = 0; i < rptPaym.Records().Count(); ++i) {
    ui::ReportRecord& r = rptPaym.Records().Record(i);
    const std::string key = vb::Trim(vb::CStr(r.Item(kKey).Value()));
    const vb::Currency value = amount_of(r.Item(kValor).Value());
    if (key.empty() || vb::Val(key) <= 0 || value <= vb::Currency()) continue;
    // The rules are read again now, because the type may have been removed since the grid was
    // filled. In that case the form stays open and the earlier receipt is untouched, as the new
    // one is still local.
    const std::optional<store::PaymentTypeRules> rules = store::payment_type_rules(key_text(key));
    if (!rules) {
      exclaim("O tipo de pagamento " + vb::Trim(r.Item(kTipo).Caption()) +
              " não existe mais. Nada foi recebido.");
      return;
    }
    store::ClassifiedShare share{key_text(key), vb::Trim(r.Item(kTipo).Caption()), value,
                                 rules->clearing_days, std::nullopt};
    if (rules->at_sight || rules->post_dated) {
      // The cheque's data only: the caller registers it with the receipt, so giving one up
      // leaves none of the others registered.
      const auto& entry = finance::dialogs::cheque_entry();
      std::optional<finance::dialogs::ChequeData> cheque;
      // A type at sight fixes the cheque's day to today, and wins if the type is also post-dated;
      // otherwise no day is sent and the cheque form starts from tomorrow. With no cheque dialog
      // installed the result is the same as a cheque given up.
      if (entry)
        cheque = entry({value, rules->at_sight ? std::optional<vb::DateTime>(today)
                                               : std::optional<vb::DateTime>()});
      if (!cheque) {
        exclaim("Você precisa cadastrar todos os cheques citados para concluir o processo.");
        // One missing cheque gives up the whole receipt and closes the form; the shares collected
        // so far are dropped with the local receipt.
        sucess_ = false;
        Hide();
        return;
      }
      // The cheque's own date replaces the type's clearing days: received on 10 March and dated 15
      // March, the share gets 5 days.
      share.days = static_cast<long>(vb::DateDiff("d", today, cheque->date.date_part()));
      r.Item(kDias).SetValue(vb::Variant(share.days));
      share.cheque = cheque;
    }
    r.Item(kDias).SetValue(vb::Variant(share.days));
    receipt.shares.push_back(std::move(share));
  }
  // Reached only with every share complete. The result and the flag are set before hiding, because
  // hiding ends the modal wait and the caller reads them straight after.
  receipt_ = std::move(receipt);
  sucess_ = true;
  Hide();
}

void frmAccount_Class_Paym::cmdCancelar_Click() {
  sucess_ = false;
  // Hidden and not unloaded, so the caller can still read the outcome.
  Hide();
}
