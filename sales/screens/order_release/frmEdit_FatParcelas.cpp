/*
 * Edits one installment in a modal form: the key and due date must be set before loading, because
 * Form_Load throws without them. Loading lists the payment types for the due date, then shows the
 * installment's value and selects its type. A changed date rebuilds that list, and saving writes
 * date, days and type together before the form closes.
 */
#include "sales/screens/order_release/frmEdit_FatParcelas.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/currency.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_release/installment_due_date_store.h"

namespace sales {
namespace {

constexpr const char* kLoadSource = "frmEdit_FatParcelas.Form_Load()";

}  // namespace

frmEdit_FatParcelas::frmEdit_FatParcelas() : ui::Form("frmEdit_FatParcelas") {
  SetCaption("Editar Parcelas");
  ui::Placement(*this)
      .field("Vencimento", dtpVencimento)
      .field("Valor", panValor)
      .field("Tipo de Pgto.", cboTipoPagamento)
      .buttons({cmdSalvar, cmdCancelar});
  // Only a changed date refills the list: leaving the picker unchanged (on the way to
  // "Salvar") keeps the installment's payment type.
  dtpVencimento.LostFocus = [this] {
    const auto d = dtpVencimento.Value();
    if (d && d->date_part() != filled_for_) FillPaymentTypes(*d);
  };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
}

// The time of day is dropped and past dates are raised to today: on 10 March, 5 March becomes 10
// March, while 15 March 14:30 becomes 15 March.
void frmEdit_FatParcelas::SetDataVencimento(const vb::DateTime& due) {
  const vb::DateTime today = vb::Date();
  due_ = due.date_part() <= today ? today : due.date_part();
}

void frmEdit_FatParcelas::Form_Load() {
  Voq_Proc::CenterForm(*this);
  if (vb::Trim(current_key_).empty())
    throw vb::RuntimeError(-1, "Propriedade CurrentKey não setada!", kLoadSource);
  if (!due_) throw vb::RuntimeError(-1, "Propriedade DataVencimento não setada!", kLoadSource);
  dtpVencimento.SetMinDate(vb::Date());
  dtpVencimento.SetValue(*due_);
  LoadInstallment(current_key_);
}

// Rebuilding always returns the selection to "Nenhum", whose key is empty, so a stored type has to
// be selected again afterwards.
void frmEdit_FatParcelas::FillPaymentTypes(const vb::DateTime& date) {
  filled_for_ = date.date_part();
  cboTipoPagamento.Clear();
  ui::add_keyed(cboTipoPagamento, "Nenhum", "");
  for (const auto& [key, name] : order_release::payment_types_for(date.date_part() > vb::Date()))
    ui::add_keyed(cboTipoPagamento, name, key);
  cboTipoPagamento.SetListIndex(0);
}

// Entry 0 is "Nenhum", so the search starts at 1; a key not offered for this date leaves "Nenhum"
// selected.
void frmEdit_FatParcelas::SelectPaymentType(const std::string& key) {
  for (int i = 1; i < cboTipoPagamento.ListCount(); ++i) {
    if (ui::key_of(cboTipoPagamento, i) != key) continue;
    cboTipoPagamento.SetListIndex(i);
    return;
  }
}

void frmEdit_FatParcelas::LoadInstallment(const std::string& key) {
  FillPaymentTypes(*due_);
  const auto installment = order_release::installment(key);
  if (!installment) return;
  dtpVencimento.SetValue(*due_);
  // Multiplying before dividing keeps the percentage from being rounded to Currency's four
  // decimals first. An order of 1,500.00 at 30 percent gives 450.00.
  const vb::Currency value = order_release::order_value(installment->order_key) *
                             installment->percentage / vb::Currency::from_units(100);
  panValor.SetCaption(vb::Format(vb::Variant(value), "Currency"));
  SelectPaymentType(installment->payment_type);
}

void frmEdit_FatParcelas::SaveInstallment() {
  // An empty picker is saved as today with 0 days; a date 30 days ahead is saved with 30.
  const vb::DateTime due = dtpVencimento.Value().value_or(vb::Date()).date_part();
  const long days = static_cast<long>(vb::DateDiff("d", vb::Date(), due));
  const long changed =
      order_release::save_installment(current_key_, due, days, ui::selected_key(cboTipoPagamento));
  if (changed < 0) {
    ui::MsgBox("Não foi possível modificar o registro!", ui::vbOKOnly | ui::vbCritical,
               core::kAppTitle);
  }
}

void frmEdit_FatParcelas::cmdSalvar_Click() {
  SaveInstallment();
  Unload();
}

void frmEdit_FatParcelas::cmdCancelar_Click() { Unload(); }

}  // namespace sales
