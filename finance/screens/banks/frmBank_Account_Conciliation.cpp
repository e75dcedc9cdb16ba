/*
 * Runs a modal dialog that turns a document caption and a value caption into one confirmed
 * calendar day, or into nothing. The free function at the end drives it: it loads the form, fills
 * the two panels, waits in ShowModal, and then reads the outcome from the form's own state. For
 * that reason the buttons hide the form instead of unloading it.
 */
#include "finance/screens/banks/frmBank_Account_Conciliation.h"

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"

namespace finance::banks {

frmBank_Account_Conciliation::frmBank_Account_Conciliation()
    : ui::Form("frmBank_Account_Conciliation") {
  SetCaption("Conciliação de Extrato Bancário");
  cmdOk.Click = [this] {
    cancel_ = false;
    Hide();
  };
  cmdCancelar.Click = [this] {
    cancel_ = true;
    Hide();
  };
  ui::Placement form(*this);
  form.field("Documento", panDocumento).field("Valor", panValor).wide(fraData);
  form.buttons({cmdOk, cmdCancelar});
  ui::Placement(fraData).field(dtpConc);
}

void frmBank_Account_Conciliation::Form_Load() {
  Voq_Proc::CenterForm(*this);
  const vb::DateTime today = vb::Date();
  dtpConc.SetValue(today);
  // The limit is the last second of today, so a picker value that carries a time of day, such as
  // today at 14:30, still lies within it.
  dtpConc.SetMaxDate(
      vb::DateTime::from_parts(today.year(), today.month(), today.day(), 23, 59, 59));
}

// Closing the window without a button is a cancellation: nothing is reconciled on a day the
// user did not confirm.
void frmBank_Account_Conciliation::Form_QueryUnload(int&, int UnloadMode) {
  if (UnloadMode == ui::vbFormControlMenu) cancel_ = true;
}

std::optional<vb::DateTime> ask_compensation_date(const std::string& document,
                                                  const std::string& value) {
  frmBank_Account_Conciliation& f = Forms().renew<frmBank_Account_Conciliation>();
  f.Load();
  f.panDocumento.SetCaption(document);
  f.panValor.SetCaption(value);
  f.ShowModal();
  std::optional<vb::DateTime> day;
  // Must be read before the unload below, since f refers to the form being given up. The time is
  // dropped: 14:30 on a day yields that day alone.
  if (!f.Cancel()) day = f.dtpConc.Date().date_part();
  Forms().unload<frmBank_Account_Conciliation>();
  return day;
}

}  // namespace finance::banks
