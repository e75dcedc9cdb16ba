/*
 * Shows the two due dates of one receivable and passes them back to the store. Tore_Pkey must run
 * before saving, since it keeps the key that the dates are written under and fills both pickers.
 * Declining the confirmation leaves the dialog open with the dates as edited.
 */
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Vencto_New.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "invoicing/subforms/due_date_store.h"
#include "invoicing/subforms/subform_messages.h"
#include "platform/ui/placement.h"

namespace invoicing {

frm_ConsultaNotaFiscal_Vencto_New::frm_ConsultaNotaFiscal_Vencto_New()
    : ui::Form("frm_ConsultaNotaFiscal_Vencto_New") {
  SetCaption(" Vencimentos");
  // A receivable without a due date shows an empty picker.
  dtpVencimento_Original.SetCheckBox(true);
  dtpVencimento_Atual.SetCheckBox(true);
  ui::Placement form(*this);
  form.field("Original (Impresso na Nota):", dtpVencimento_Original);
  form.field("Atual (Prorrogação):", dtpVencimento_Atual);
  form.buttons({cmdSalvar, cmdSair});
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdSair.Click = [this] { cmdSair_Click(); };
  cmdSair.SetCancel(true);
}

void frm_ConsultaNotaFiscal_Vencto_New::Form_Load() { Voq_Proc::CenterForm(*this); }

void frm_ConsultaNotaFiscal_Vencto_New::Tore_Pkey(const std::string& key) {
  tore_pkey_ = key;
  const subforms::DueDates dates = subforms::due_dates(key);
  dtpVencimento_Original.SetValue(dates.original);
  dtpVencimento_Atual.SetValue(dates.current);
}

void frm_ConsultaNotaFiscal_Vencto_New::cmdSalvar_Click() {
  if (!subforms::confirm("Confirma alteração dos vencimentos?")) return;
  // Both picker values go out in the order original, current, whether or not they were changed;
  // swapping them would exchange the printed date with the extended one.
  subforms::set_due_dates(tore_pkey_,
                          {dtpVencimento_Original.Value(), dtpVencimento_Atual.Value()});
  Unload();
}

void frm_ConsultaNotaFiscal_Vencto_New::cmdSair_Click() { Unload(); }

}  // namespace invoicing
