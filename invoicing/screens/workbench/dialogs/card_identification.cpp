/*
 * Walks through the card receivables of a document and shows a new modal dialog for each, writing
 * the answer before moving on. The last written operator and brand are carried forward as the next
 * dialog's starting choice. Cancelling one receivable writes nothing for it and still goes on to
 * the next.
 */
#include "invoicing/screens/workbench/dialogs/card_identification.h"

#include "core/data/marn_generic_work.h"
#include "invoicing/screens/workbench/dialogs/frmFaturamento_Cartao.h"
#include "invoicing/workbench/dialogs/card_receivables_store.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace invoicing::workbench {

void identify_card_receivables(const std::string& fiou_pkey) {
  const std::vector<CardReceivable> receivables = card_receivables(fiou_pkey);
  if (receivables.empty()) return;
  Marn_Generic::EndWork();                  // no wait window or hourglass over the user's answers
  int operator_entry = 0, brand_entry = 0;  // the last written choice, for the next receivable
  for (const CardReceivable& r : receivables) {
    frmFaturamento_Cartao dialog;  // a fresh one for each receivable
    dialog.Load();
    // The carried positions are set after Load, which fills the lists, and are checked against the
    // list length.
    if (operator_entry < dialog.cboAdministradora.ListCount())
      dialog.cboAdministradora.SetListIndex(operator_entry);
    if (brand_entry < dialog.cboManager.ListCount()) dialog.cboManager.SetListIndex(brand_entry);
    dialog.panTipo_Pagamento.SetCaption(r.payment_type);
    dialog.panValor.SetCaption(vb::Format(r.value, "Currency"));
    // Data the receivable already holds comes after the carried choice and so wins over it.
    if (!r.operator_key.empty()) dialog.Crca_Pkey(r.operator_key);
    if (!r.brand_id.empty()) dialog.Crdmg_ID(r.brand_id);
    if (!r.authorisation.empty()) dialog.txtAutorizacao.SetText(r.authorisation);
    dialog.ShowModal();
    const int op = dialog.cboAdministradora.ListIndex();
    const int brand = dialog.cboManager.ListIndex();
    // Position 0 is the unspecified entry, so a confirmed dialog without a real operator is not
    // written. A missing brand is passed as an empty key.
    if (dialog.Sucess() && op > 0) {
      write_card_data(r.tore_pkey, card_entry_key(dialog.cboAdministradora.List(op), 20),
                      brand > 0 ? card_entry_key(dialog.cboManager.List(brand), 20) : "",
                      vb::Trim(dialog.txtAutorizacao.Text()));
      operator_entry = op;
      brand_entry = brand > 0 ? brand : 0;
    }
    if (dialog.loaded()) dialog.Unload();
  }
}

}  // namespace invoicing::workbench
