#include "finance/screens/titles/dialogs/invoice_association.h"

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/screens/titles/dialogs/frmAccount_ToReceive_Fiscal.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"

namespace finance::titles {

bool choose_invoice(TitleForm& /*form*/, InvoiceChoice& choice) {
  Forms().unload<frmAccount_ToReceive_Fiscal>();
  frmAccount_ToReceive_Fiscal& dialog = Forms().get<frmAccount_ToReceive_Fiscal>();
  dialog.ShowModal();
  const bool chosen = dialog.Sucess();
  if (chosen) {
    choice.invoice = dialog.Fiou_Pkey();
    choice.number = vb::Trim(dialog.txtSaida_Docu_Numb.Text());
    choice.series = vb::Trim(vb::Left(dialog.cboSerie.Text(), 200));
    // The total as the dialog shows it, in the regional currency format.
    const std::string shown = vb::Trim(vb::Replace(dialog.panTotal.Caption(), "R$", ""));
    choice.total =
        vb::Currency::parse(Marn_Generic::SqlNumber(db::Value(shown), 2)).value_or(vb::Currency());
  }
  Forms().unload<frmAccount_ToReceive_Fiscal>();
  return chosen;
}

}  // namespace finance::titles
