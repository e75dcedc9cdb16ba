/*
 * Enters the installments in which a third party's commission is paid, as a group of controls
 * placed on a host form. The host gives the total through SetTotal_Comissao; rows come from the
 * entry fields, from the automatic division or through Adicionar_Registro, and can then be edited
 * in the grid. The grid's records are the only store of the rows: Atualizar_Saldo sums them into
 * launched_, and Total_Pendente is total_ less that sum. The total has to be set first, since
 * adding and dividing refuse a total of zero and a row's missing value or percent is worked out
 * from it.
 */
#include "custom/screens/quenda/order/uscQUENDA_Pagto_Terceiros.h"

#include <algorithm>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "custom/screens/quenda/order/frmPedVenda_Div_Parcelas.h"
#include "platform/ui/command_button.h"
#include "platform/ui/constants.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/frame.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_control.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/dialogs/entry_messages.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace custom {

namespace {

using sales::entry_messages::warn;
using U = uscQUENDA_Pagto_Terceiros;

// Rounded to two decimals as the "Standard" format shows it (halves up), read back.
double standard_round(double x) {
  // Going through the text makes the stored figure the one the user reads: 16.666 is shown as
  // 16.67 and comes back as 16.67, where cut_to_cents would give 16.66.
  return sales::frmPedVenda::read_number(vb::Format(x, "Standard"));
}
// Cut, not rounded, to two decimals (the value as a figure of four decimals first, so that
// 33.33 stays 33.33).
double cut_to_cents(double x) {
  return vb::truncate_to(vb::Currency::from_double(x), 2).to_double();
}
// Counted from the server's today and negative once the date has passed: a due date three days ago
// gives -3.
long days_until(const vb::DateTime& due) {
  return static_cast<long>(vb::DateDiff("d", Marn_Generic::GetServerDate(), due));
}

// The record may still have fewer items than the index needs, so empty ones are added up to it.
// Value and caption are kept apart: the sums and Pegar_Parcela read the value, the user sees the
// caption.
void set(ui::ReportRecord& r, int index, const vb::Variant& value, const std::string& caption) {
  while (r.ItemCount() <= index) r.AddItem(vb::Variant());
  r.Item(index).SetValue(value);
  r.Item(index).SetCaption(caption);
}
void set_days(ui::ReportRecord& r, long days) {
  set(r, U::kDias, static_cast<int>(days), std::to_string(days) + " Dias");
}
void set_due(ui::ReportRecord& r, const vb::DateTime& due) {
  set(r, U::kVencimento, vb::Variant(due), vb::Format(vb::Variant(due), "dd/MM/yyyy"));
}
void set_value(ui::ReportRecord& r, double value) {
  set(r, U::kValor, value, vb::Format(value, "Currency"));
}
// The value keeps the percent unrounded and only the caption is held to four decimals: a third of
// the total shows as 33.3333%.
void set_percent(ui::ReportRecord& r, double percent) {
  set(r, U::kPerc, percent, vb::Format(percent, "#0.0000") + "%");
}

}  // namespace

// The controls are made through the host, with the prefix before each name, and then laid out on
// the given page of the surface. The handlers capture this, so the object has to stay alive at the
// same address for as long as the controls can raise events.
U::uscQUENDA_Pagto_Terceiros(ui::Form& host, ui::Control& surface, int page,
                             const std::string& prefix)
    : fraParcelas(host.add_control<ui::Frame>(prefix + "fraParcelas", "Parcelas do Terceiro")),
      txtDuplicatas_Dias(host.add_control<ui::NumericEdit>(prefix + "txtDuplicatas_Dias", 0)),
      dtpDuplicatas_Vencimento(
          host.add_control<ui::DatePicker>(prefix + "dtpDuplicatas_Vencimento")),
      txtDuplicatas_Valor(host.add_control<ui::NumericEdit>(prefix + "txtDuplicatas_Valor", 2)),
      txtDuplicatas_Parcelas(
          host.add_control<ui::NumericEdit>(prefix + "txtDuplicatas_Parcelas", 0)),
      cmdDuplicatas_ADD(
          host.add_control<ui::CommandButton>(prefix + "cmdDuplicatas_ADD", "Adicionar")),
      cmdDuplicatas_Clear(
          host.add_control<ui::CommandButton>(prefix + "cmdDuplicatas_Clear", "Reiniciar")),
      cmdDividir(host.add_control<ui::CommandButton>(prefix + "cmdDividir", "Divisão Automática")),
      cmdCopiar(host.add_control<ui::CommandButton>(prefix + "cmdCopiar", "Copiar de Duplicatas")),
      rptParcelas(host.add_control<ui::ReportControl>(prefix + "rptParcelas")),
      panDuplicatas_Total_Pedido(
          host.add_control<ui::Panel>(prefix + "panDuplicatas_Total_Pedido")),
      panDuplicatas_Saldo(host.add_control<ui::Panel>(prefix + "panDuplicatas_Saldo")),
      host_(host) {
  txtDuplicatas_Dias.SetFormat("0");
  txtDuplicatas_Parcelas.SetFormat("0");
  txtDuplicatas_Valor.SetFormat("#,##0.00");
  for (ui::Panel* p : {&panDuplicatas_Total_Pedido, &panDuplicatas_Saldo})
    p->SetAlignment(ui::vbRightJustify);
  ui::Placement on(surface, page);
  on.wide(fraParcelas);
  ui::Placement in(fraParcelas);
  in.row()
      .field("Dias", txtDuplicatas_Dias)
      .field("Data", dtpDuplicatas_Vencimento)
      .field("Valor", txtDuplicatas_Valor)
      .field("No. Parcelas", txtDuplicatas_Parcelas);
  in.buttons({cmdDuplicatas_ADD, cmdDuplicatas_Clear, cmdDividir, cmdCopiar});
  in.wide(rptParcelas);
  in.row()
      .field("Total da Comissão:", panDuplicatas_Total_Pedido)
      .field("Pendente de Lançamento:", panDuplicatas_Saldo);

  cmdDuplicatas_ADD.Click = [this] { cmdDuplicatas_ADD_Click(); };
  cmdDuplicatas_Clear.Click = [this] { cmdDuplicatas_Clear_Click(); };
  cmdDividir.Click = [this] { cmdDividir_Click(); };
  txtDuplicatas_Dias.LostFocus = [this] { txtDuplicatas_Dias_LostFocus(); };
  dtpDuplicatas_Vencimento.Change = [this] { dtpDuplicatas_Vencimento_Change(); };
  rptParcelas.RequestEdit = [this](ui::ReportRow& r, ui::ReportColumn& c, ui::ReportRecordItem&,
                                   bool&) { rptParcelas_RequestEdit(r, c); };
  rptParcelas.ValueChanging = [this](ui::ReportRow& r, ui::ReportColumn& c, ui::ReportRecordItem&,
                                     vb::Variant& v,
                                     bool& cancel) { rptParcelas_ValueChanging(r, c, v, cancel); };
  // These are the same controls that owns() lists. A new one that should take part in the Enter
  // and Escape moves has to be added in both places.
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &txtDuplicatas_Dias, &dtpDuplicatas_Vencimento, &txtDuplicatas_Valor,
           &txtDuplicatas_Parcelas, &cmdDuplicatas_ADD, &cmdDuplicatas_Clear, &cmdDividir,
           &cmdCopiar, &rptParcelas})
    c->KeyDown = [this](int& key, int) { Tratar_Teclas(key); };
  FormataGrid_Parcelas();
}

// Builds the grid from nothing, so any rows in it are lost. A column's index is also the index of
// its item in a record, which lets set() and the edit handlers share the same constants. The
// percent alone is closed to editing, as it follows from the value and the total.
void U::FormataGrid_Parcelas() {
  rptParcelas.Records().DeleteAll();
  rptParcelas.Columns().DeleteAll();
  struct Col {
    int index;
    const char* caption;
    int width, alignment;
    bool editable;
  };
  // Widths in twips, the grid's units at 15 twips a pixel.
  static constexpr Col kCols[] = {
      {kDias, "Nº de Dias", 62 * 15, ui::vbCenter, true},
      {kVencimento, "Vencimento", 73 * 15, ui::vbCenter, true},
      {kValor, "Valor", 81 * 15, ui::vbRightJustify, true},
      {kPerc, "%", 73 * 15, ui::vbCenter, false},
      {kTipo, "Tipo de Pagamento", 208 * 15, ui::vbLeftJustify, true},
  };
  for (const Col& c : kCols) {
    ui::ReportColumn& col = rptParcelas.Columns().Add(c.index, c.caption, c.width);
    col.SetAlignment(c.alignment);
    col.SetEditable(c.editable);
  }
  // The type is picked from the column's constraints. None are given here, because they depend on
  // the row: rptParcelas_RequestEdit fills them when an edit starts.
  rptParcelas.Columns().Find(kTipo)->SetConstraintEdit(true);
  rptParcelas.SetAllowEdit(true);
  rptParcelas.Populate();
}

bool U::owns(const ui::Control* control) const {
  for (const ui::Control* c : std::initializer_list<const ui::Control*>{
           &txtDuplicatas_Dias, &dtpDuplicatas_Vencimento, &txtDuplicatas_Valor,
           &txtDuplicatas_Parcelas, &cmdDuplicatas_ADD, &cmdDuplicatas_Clear, &cmdDividir,
           &cmdCopiar, &rptParcelas})
    if (c == control) return true;
  return false;
}

// Null when the focus is on a control of the host outside this group, which lets the handlers tell
// whether the user is still working here.
ui::Control* U::active() const {
  ui::Control* c = host_.ActiveControl();
  return owns(c) ? c : nullptr;
}

// Takes a value or a percent and works out whichever is 0; the results go back to the caller
// through the references. With a total of 1000, a percent of 25 gives a value of 250, and a value
// of 250 gives 25 percent.
void U::Adicionar_Registro(int& days, const vb::DateTime& due, double& value, double& percent,
                           const std::string& payment_type) {
  ui::ReportRecord& r = rptParcelas.Records().Add();
  set_days(r, days);
  set_due(r, due);
  if (value == 0) value = standard_round(percent / 100 * total_);
  set_value(r, value);
  // The value is settled by now, so the percent can be taken from it. The test on total_ avoids a
  // division by zero.
  if (percent == 0) percent = total_ > 0 ? value / total_ * 100 : 0;
  set_percent(r, percent);
  set(r, kTipo, payment_type,
      payment_type.empty() ? std::string()
                           : vb::Trim(sales::order_entry::payment_type_name(payment_type)));
  rptParcelas.Populate();
  Atualizar_Saldo();
}

double U::Count() const { return rptParcelas.Records().Count(); }

// Empties the grid but keeps total_, so the whole commission is pending again. The number of
// installments is unlocked because Enter in that field locks it in Tratar_Teclas.
void U::Limpar() {
  rptParcelas.Records().DeleteAll();
  rptParcelas.Populate();
  txtDuplicatas_Parcelas.SetValue(0);
  txtDuplicatas_Parcelas.SetEnabled(true);
  Atualizar_Saldo();
}

// The index counts from 1, so 1 reads row 0. It must lie between 1 and the number of rows, as the
// record is used without a test.
void U::Pegar_Parcela(int index, int& days, double& percent, std::string& payment_type) const {
  const ui::ReportRecord* r = rptParcelas.Rows().Row(index - 1).Record();
  days = static_cast<int>(r->Item(kDias).Value().to_double());
  percent = r->Item(kPerc).Value().to_double();
  payment_type = vb::Left(r->Item(kTipo).Value().text_or_empty(), 3);
}

// The commission total is kept unrounded; the difference loses only the binary noise below
// the tenth decimal.
double U::Total_Pendente() const { return vb::round_half_away(total_ - launched_, 10); }

// Rows already in the grid keep their values and percents; the launched sum and the two panels are
// brought up to date.
void U::SetTotal_Comissao(double total) {
  total_ = total;
  Atualizar_Saldo();
}

// When turned off, the grid still shows its rows but takes no edits and hides the due dates, which
// leaves the days to read.
void U::SetEnabled(bool enabled) {
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &cmdDuplicatas_ADD, &cmdDuplicatas_Clear, &cmdDividir, &cmdCopiar, &txtDuplicatas_Dias,
           &txtDuplicatas_Valor, &txtDuplicatas_Parcelas, &dtpDuplicatas_Vencimento})
    c->SetEnabled(enabled);
  rptParcelas.Columns().Find(kVencimento)->SetVisible(enabled);
  rptParcelas.SetAllowEdit(enabled);
}

// Has to run after a change to a row's value or to total_: Total_Pendente relies on launched_, and
// cmdDuplicatas_ADD_Click reads the balance back from the caption written here.
void U::Atualizar_Saldo() {
  panDuplicatas_Total_Pedido.SetCaption(vb::Format(total_, "Standard"));
  // Summed in exact cents, so that installments adding up to the total leave nothing pending.
  vb::Currency sum;
  for (int i = 0; i < rptParcelas.Records().Count(); ++i)
    sum += vb::Currency::from_double(
        cut_to_cents(rptParcelas.Records().Record(i).Item(kValor).Value().to_double()));
  // Stored before the caption is written, because Total_Pendente subtracts it.
  launched_ = sum.to_double();
  panDuplicatas_Saldo.SetCaption(vb::Format(Total_Pendente(), "Standard"));
}

// Works out the date from the days. When the focus has left this group altogether, the date stays
// as it is.
void U::txtDuplicatas_Dias_LostFocus() {
  if (active() == nullptr) return;
  dtpDuplicatas_Vencimento.SetValue(
      vb::DateAdd("d", txtDuplicatas_Dias.Value(), Marn_Generic::GetServerDate()));
}

// Only a date changed while the picker has the focus is turned into days. One set by code while
// the focus is elsewhere must not overwrite the days the user typed.
void U::dtpDuplicatas_Vencimento_Change() {
  if (host_.ActiveControl() != &dtpDuplicatas_Vencimento) return;
  txtDuplicatas_Dias.SetValue(static_cast<double>(days_until(dtpDuplicatas_Vencimento.Date())));
}

// Leads the keyboard through one installment: Enter goes from the number of installments to the
// days, the date and the value, and on the value it adds the row. Escape steps back from the value
// to the date and from the date to the days; the other cases are left to MoveFocus.
void U::Tratar_Teclas(int key) {
  ui::Control* at = active();
  if (key == ui::vbKeyReturn) {
    if (at == &txtDuplicatas_Parcelas) {
      const double n = txtDuplicatas_Parcelas.Value();
      // Proposes an equal share of what is still pending: 100 in 3 parts is added as 33.33 once
      // cut to cents. A count of 0 leaves the value alone.
      if (n > 0) txtDuplicatas_Valor.SetValue(Total_Pendente() / n);
      txtDuplicatas_Parcelas.SetEnabled(false);
      Voq_Proc::SafeSetFocus(&txtDuplicatas_Dias);
    } else if (at == &txtDuplicatas_Dias) {
      // Called directly so that the date is worked out while the days field still has the focus,
      // before the user reaches the date.
      txtDuplicatas_Dias_LostFocus();
      Voq_Proc::SafeSetFocus(&dtpDuplicatas_Vencimento);
    } else if (at == &dtpDuplicatas_Vencimento) {
      Voq_Proc::SafeSetFocus(&txtDuplicatas_Valor);
    } else if (at == &txtDuplicatas_Valor) {
      cmdDuplicatas_ADD_Click();
    } else {
      Marn_Generic::MoveFocus(host_, at, 2, false, -1, false);
    }
  } else if (key == ui::vbKeyEscape) {
    if (at == &dtpDuplicatas_Vencimento)
      Voq_Proc::SafeSetFocus(&txtDuplicatas_Dias);
    else if (at == &txtDuplicatas_Valor)
      Voq_Proc::SafeSetFocus(&dtpDuplicatas_Vencimento);
    else
      Marn_Generic::MoveFocus(host_, at, 1, false, -1, false);
  }
}

void U::cmdDuplicatas_ADD_Click() {
  if (total_ <= 0) return warn("Primeiro especifique o percentual de comissão.");
  double value = cut_to_cents(txtDuplicatas_Valor.Value());
  // The balance is taken as shown, rounded to cents, so that the last installment can cover a
  // fraction of a cent: with 33.337 pending the panel shows 33.34, and 33.34 is accepted although
  // it is above the exact figure.
  const double available = sales::frmPedVenda::read_number(panDuplicatas_Saldo.Caption());
  if (available < value) {
    ui::MsgBox(
        "O valor informado para a parcela é superior ao saldo pendente de lançamento, que é de " +
            vb::Format(Total_Pendente(), "Currency"),
        ui::vbOKOnly, core::kAppTitle);
    return;
  }
  if (value <= 0) return warn("Valor inválido.");
  int days = static_cast<int>(vb::Int(txtDuplicatas_Dias.Value()));
  // Zero makes Adicionar_Registro work out the percent. The value is above zero here, so it is
  // stored as entered.
  double percent = 0;
  Adicionar_Registro(days, dtpDuplicatas_Vencimento.Date(), value, percent, "");
  Atualizar_Saldo();
  const double pending = Total_Pendente();
  if (pending > 0) {
    // A value that still fits is kept for the next installment, otherwise the rest is offered. For
    // 100 in 3 parts the field keeps 33.33 for three rows, then the 0.01 left over replaces it.
    // Without a number of installments the whole rest is offered at once.
    if (txtDuplicatas_Parcelas.Value() == 0 || cut_to_cents(txtDuplicatas_Valor.Value()) > pending)
      txtDuplicatas_Valor.SetValue(pending);
    Voq_Proc::SafeSetFocus(&txtDuplicatas_Dias);
  } else {
    txtDuplicatas_Dias.SetValue(0);
    dtpDuplicatas_Vencimento.SetValue(vb::Date());
    txtDuplicatas_Valor.SetValue(0);
  }
}

// Replaces the rows with n new installments. Limpar runs only after the dialog was confirmed, so
// cancelling leaves the grid untouched, and the answers are copied out before the dialog is
// unloaded.
void U::cmdDividir_Click() {
  if (total_ <= 0) return warn("O total da comissão precisa ser maior que zero.");
  frmPedVenda_Div_Parcelas& dialog = Forms().renew<frmPedVenda_Div_Parcelas>();
  dialog.ShowModal();
  if (!dialog.Success()) {
    Forms().unload<frmPedVenda_Div_Parcelas>();
    return;
  }
  const int n = static_cast<int>(vb::Int(dialog.txtParcelas.Value()));
  const double every = dialog.txtRecorrencia.Value();
  const vb::DateTime first = dialog.dtpVencimento.Date();
  Forms().unload<frmPedVenda_Div_Parcelas>();
  Limpar();
  double remaining = total_;
  double value = 0;
  vb::DateTime due = first;
  for (int i = 1; i <= n; ++i) {
    if (i == 1) {
      // With more than one installment each gets this rounded share except the last, which takes
      // what remains, so the rounding difference lands there: 100 in 3 parts gives 33.33, 33.33
      // and 33.34.
      value = standard_round(remaining / n);
    } else {
      // Each date counts from the one before it as moved, and weekends go on to Monday: every 2
      // days from a Thursday gives Monday, then Wednesday. The weekday is read once, before either
      // move, so only one of them applies. The first date stays as the user chose it.
      due = vb::DateAdd("d", every, due);
      const int weekday = vb::Weekday(due);
      if (weekday == vb::vbSaturday) due = vb::DateAdd("d", 2, due);
      if (weekday == vb::vbSunday) due = vb::DateAdd("d", 1, due);
      if (i == n) value = remaining;
    }
    // Counted from the date after any weekend move, so that the two columns agree.
    int days = static_cast<int>(days_until(due));
    // A copy is passed because Adicionar_Registro can write to its arguments, while value is still
    // needed for the remainder and the next rows.
    double row_value = value;
    double percent = 0;
    Adicionar_Registro(days, due, row_value, percent, "");
    remaining -= value;
  }
  Atualizar_Saldo();
}

// The payment types a row may take follow its days when the edit starts: term types from 1
// day on, cash types for 0 days or fewer.
void U::rptParcelas_RequestEdit(ui::ReportRow& row, ui::ReportColumn& column) {
  if (column.ItemIndex() != kTipo || row.Record() == nullptr) return;
  const bool term = row.Record()->Item(kDias).Value().to_double() > 0;
  // The constraints belong to the column, not to the row, so those of the row edited before are
  // cleared first. The blank entry lets a type be taken off again.
  column.ClearConstraints();
  column.AddConstraint("", "");
  for (const sales::order_entry::ListEntry& e : sales::order_entry::payment_types_for(term, ""))
    column.AddConstraint(e.text, e.text);
}

// Checks an edited cell before it is accepted: value is replaced by the form to store, the caption
// by the form to show, and cancel refuses the entry. Days and due date rewrite each other, and a
// new value rewrites the percent, by setting the other item of the record directly.
void U::rptParcelas_ValueChanging(ui::ReportRow& row, ui::ReportColumn& column, vb::Variant& value,
                                  bool& cancel) {
  ui::ReportRecord* r = row.Record();
  if (r == nullptr) return;
  switch (column.ItemIndex()) {
    case kTipo: {
      const std::string entry = value.text_or_empty();
      // An entry such as "001 - Boleto" is stored as "001" and shown as "Boleto": Mid counts from
      // 1, so the name starts at the seventh character.
      value = vb::Left(entry, 3);
      r->Item(kTipo).SetCaption(vb::Mid(entry, 7));
      break;
    }
    case kDias: {
      if (!vb::IsNumeric(value)) {
        warn("Valor inválido.");
        cancel = true;
        return;
      }
      // Int rounds down, so 10.7 becomes 10 days and the date moves by whole days.
      const long days =
          static_cast<long>(vb::Int(sales::frmPedVenda::read_number(value.text_or_empty())));
      value = static_cast<int>(days);
      r->Item(kDias).SetCaption(std::to_string(days) + " Dias");
      set_due(*r, vb::DateAdd("d", static_cast<double>(days), Marn_Generic::GetServerDate()));
      break;
    }
    case kVencimento: {
      if (!vb::IsDate(value)) {
        warn("Data inválida.");
        cancel = true;
        return;
      }
      const vb::DateTime due = vb::CDate(value);
      value = vb::Variant(due);
      r->Item(kVencimento).SetCaption(vb::Format(vb::Variant(due), "dd/MM/yyyy"));
      set_days(*r, days_until(due));
      break;
    }
    case kValor: {
      if (!vb::IsNumeric(value)) {
        warn("Valor inválido.");
        cancel = true;
        return;
      }
      // Rounded here, while the entry field's value is cut: 16.666 typed into the grid is stored
      // as 16.67.
      const double v = standard_round(sales::frmPedVenda::read_number(value.text_or_empty()));
      value = v;
      r->Item(kValor).SetCaption(vb::Format(v, "Currency"));
      set_percent(*r, total_ > 0 ? v / total_ * 100 : 0);
      // The totals count the new value once it is stored: summed here with it in place.
      r->Item(kValor).SetValue(v);
      Atualizar_Saldo();
      break;
    }
    default:
      break;
  }
}

}  // namespace custom
