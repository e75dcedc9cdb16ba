// The document memo from a fiscal history: the history chosen in cboHistorico (its id stands at
// the entry's right end) replaces the memo's text or is appended to it.
#include "platform/vb/strings.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace sales {

void frmPedVenda::cmdAplicar_Historico_Click() {
  const std::string text =
      order_entry::fiscal_history_text(vb::Trim(vb::Right(cboHistorico.Text(), 10)));
  if (cboHistorico.ListIndex() >= 0) txtMemo.SetText(text);
}

void frmPedVenda::cmdSomar_Historico_Click() {
  if (cboHistorico.ListIndex() < 0) return;
  txtMemo.SetText(txtMemo.Text() +
                  order_entry::fiscal_history_text(vb::Trim(vb::Right(cboHistorico.Text(), 10))));
}

}  // namespace sales
