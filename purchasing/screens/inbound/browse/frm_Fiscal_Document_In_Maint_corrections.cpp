// The browse's corrections of a saved document: its entry date and time, and its number. Each
// asks for the value and a confirmation before anything is written, then writes in one
// transaction (inbound_corrections_store); a failure leaves nothing of it.
#include "core/data/marn_generic_error.h"
#include "core/screens/dialogs/frmGeneric_DateTime.h"
#include "core/screens/dialogs/frmGeneric_Textbox.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/browse/inbound_corrections_store.h"
#include "purchasing/screens/inbound/browse/frm_Fiscal_Document_In_Maint.h"
#include "security/rights/Cls_Security.h"

namespace purchasing::inbound {

namespace bs = browse;

namespace {

// Correcting a saved document needs the edit right on the inbound entry form.
bool may_correct() {
  if (Cls_Security().rights_on_form("frm_Fiscal_Document_In", Session().UserKey).Edicao)
    return true;
  ui::MsgBox("Você não possui permissão para alterar notas fiscais de entrada já gravadas.",
             ui::vbExclamation, core::kAppTitle);
  return false;
}

}  // namespace

// True comes back just when the store reports the change as written. A missing right, an unknown
// document, a cancelled dialog, a refused question and an exception all give false, so the caller
// cannot tell them apart by the result.
bool frm_Fiscal_Document_In_Maint::Ajusta_Data_Entrada(const std::string& key) {
  if (!may_correct()) return false;
  // An empty optional means no moment could be read for this key, and the method ends without a
  // message.
  const auto stored = bs::entry_moment(Session().Connection(), key);
  if (!stored) return false;
  // Unloading before the get keeps the values and the answer of an earlier use out of this one.
  Forms().unload<frmGeneric_DateTime>();
  frmGeneric_DateTime& dialog = Forms().get<frmGeneric_DateTime>();
  dialog.Load();
  dialog.dtpData.SetValue(*stored);
  dialog.dtpHora.SetValue(*stored);
  dialog.SetCaption("Alterar Data e Hora de Entrada");
  dialog.panMessage.SetCaption(
      "Informe abaixo a Data e a Hora do recebimento do material. O sistema irá recalcular "
      "automaticamente a ficha kardex e custo médio dos materiais.");
  dialog.ShowModal();
  // The date control can hold no value, so accepting the dialog with the date cleared counts as
  // not confirmed.
  const bool confirmed = dialog.Sucess() && dialog.dtpData.Value();
  vb::DateTime moment;
  if (confirmed) {
    const vb::DateTime d = *dialog.dtpData.Value();
    // An empty time control falls back to the time part of the date value. Otherwise the day comes
    // from one control and the clock from the other: 05/03/2024 with 14:30:00 gives 05/03/2024
    // 14:30:00.
    const vb::DateTime t = dialog.dtpHora.Value().value_or(d);
    moment =
        vb::DateTime::from_parts(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
  }
  // The dialog reference must not be used after this, which is why moment was copied out above.
  Forms().unload<frmGeneric_DateTime>();
  if (!confirmed) return false;
  if (task("Alteração de Registro", "Confirma alteração da data e hora de entrada dos materiais?",
           Voq_Proc::kTaskYesNo, Voq_Proc::kTaskIconWarning) != Voq_Proc::kTaskYes)
    return false;
  // Exceptions stop here: they go to HandleError under the method's name and become a false
  // result.
  try {
    ui::BusyPointer busy;
    return bs::change_entry_moment(key, moment);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frm_Fiscal_Document_In_Maint.Ajusta_Data_Entrada()");
    return false;
  }
}

// Follows the same path as Ajusta_Data_Entrada: right, stored value, dialog, question, write.
bool frm_Fiscal_Document_In_Maint::Ajusta_Numero_Nota(const std::string& key) {
  if (!may_correct()) return false;
  db::Connection& conn = Session().Connection();
  const auto stored = bs::document_number(conn, key);
  if (!stored) return false;
  Forms().unload<frmGeneric_Textbox>();
  frmGeneric_Textbox& dialog = Forms().get<frmGeneric_Textbox>();
  dialog.Load();
  // The limit matches the width used by ZeroFill below, so what is typed fits the stored number.
  dialog.txtInformacao.SetMaxLength(10);
  dialog.txtInformacao.SetText(*stored);
  dialog.SetCaption("Alterar Número de Documento");
  dialog.panMessage.SetCaption(
      "Informe abaixo o Número da Nota Fiscal. O sistema irá ajustar automaticamente a "
      "identificação na ficha kardex e nas duplicatas a pagar.");
  dialog.ShowModal();
  const bool confirmed = dialog.Sucess();
  // Text and answer are read while the dialog still exists. Trimming first makes an entry of
  // blanks count as empty, which ends the method like a cancel.
  const std::string typed = vb::Trim(dialog.txtInformacao.Text());
  Forms().unload<frmGeneric_Textbox>();
  if (!confirmed || typed.empty()) return false;
  if (ui::MsgBox("Confirma alteração do número do documento?", ui::vbQuestion | ui::vbYesNo,
                 core::kAppTitle) != ui::vbYes)
    return false;
  try {
    ui::BusyPointer busy;
    // The number is stored padded with zeros to ten places, so 4521 is written as 0000004521.
    return bs::change_number(conn, key, Voq_Proc::ZeroFill(typed, 10));
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frm_Fiscal_Document_In_Maint.Ajusta_Numero_Nota()");
    return false;
  }
}

}  // namespace purchasing::inbound
