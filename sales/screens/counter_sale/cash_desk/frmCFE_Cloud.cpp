/*
 * Polls for the SAT's answer, one lookup per timer tick. A tick stops the timer first and starts
 * it again if the wait goes on, so a slow lookup is not overlapped by the next. The caller sets
 * Fiou_Pkey and Cancelamento beforehand; finish() hides the form instead of unloading it, so
 * Sucesso can still be read.
 */
#include "sales/screens/counter_sale/cash_desk/frmCFE_Cloud.h"

#include <climits>

#include "core/screens/forms/voq_proc_forms.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/ui/placement.h"
#include "platform/vb/rounding.h"
#include "sales/screens/counter_sale/counter_grid.h"

namespace sales::cash_desk {

frmCFE_Cloud::frmCFE_Cloud() : ui::Form("frmCFE_Cloud") {
  SetCaption("SAT Cloud");
  txtRetorno.SetLocked(true);
  txtRetorno.SetMaxLength(60);
  ui::Placement(*this).field("Retorno do SAT:", txtRetorno).buttons({cmdFechar});
  txtRetorno.SetText("Aguardando SAT...");
  tmrStatus.Tick = [this] { tmrStatus_Timer(); };
  cmdFechar.SetCancel(true);
  cmdFechar.Click = [this] { finish(false); };
}

void frmCFE_Cloud::Form_Load() {
  Voq_Proc::CenterForm(*this);
  const double seconds = counter_sale::read_number(
      Marn_Generic::GetSetting("ERP_SAT_CLOUT_TIMEOUT", nullptr, {}, "60"));
  // A time beyond the counter's range waits as long as it can.
  countdown_ = static_cast<int>(std::min<double>(vb::Round(seconds, 0), SHRT_MAX));
  txtRetorno.SetBackColor(BackColor());
}

void frmCFE_Cloud::Form_Activate() {
  // Coming back to the form after finish() must not start the polling again.
  if (!closed_) tmrStatus.SetEnabled(true);
}

void frmCFE_Cloud::finish(bool found) {
  tmrStatus.SetEnabled(false);
  closed_ = true;
  Sucesso = found;
  Hide();
}

void frmCFE_Cloud::tmrStatus_Timer() {
  tmrStatus.SetEnabled(false);
  if (closed_) return;
  txtRetorno.SetText("Aguardando processamento do SAT (" + std::to_string(countdown_) + ")...");
  if (countdown_ > SHRT_MIN) --countdown_;
  const bool found =
      Cancelamento ? fiscal::Cls_NotaFiscal::CFE_Cloud_Processar_Retorno_Cancelamento(Fiou_Pkey)
                   : fiscal::Cls_NotaFiscal::CFE_Cloud_Processar_Retorno_Autorizacao(Fiou_Pkey);
  if (found) return finish(true);
  // An answer wins over the time limit. With 60 seconds the first tick shows 60 and leaves 59; the
  // sixtieth shows 1, leaves 0, looks one last time and then gives up.
  if (countdown_ == 0) return finish(false);
  tmrStatus.SetEnabled(true);
}

}  // namespace sales::cash_desk
