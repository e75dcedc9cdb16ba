/*
 * Fills the order form's hooks with functions that each build a dialog, load it, show it modally
 * and hand back its outcome. The form thus depends on the hook signatures alone and not on these
 * dialog classes. Every call works on a fresh dialog, so nothing carries over between openings.
 * Results are read after the modal loop ends and before the dialog is unloaded.
 */
#include "production/programming/programming_dialogs.h"

#include "production/orders/order_form_dialogs.h"
#include "production/programming/frmOP_Moviment.h"
#include "production/programming/frmOP_Moviment_Down_New.h"
#include "production/programming/frmOP_Moviment_Romaneio.h"
#include "production/programming/frmOP_Moviment_Romaneio_Detalhe.h"
#include "production/programming/frmOP_Separation.h"

namespace production {

// Must run before the order form uses one of these hooks. Running it again just assigns the same
// functions.
void install_programming_dialogs() {
  OrderFormDialogs& d = order_form_dialogs();
  d.programming = [](const std::string& pror_pkey, double maximum) {
    frmOP_Moviment dialog;
    dialog.Load();
    dialog.Qtde_Maxima(maximum);
    dialog.Pror_Pkey(pror_pkey);
    dialog.Create_MP_List();
    dialog.ShowModal();
    const bool saved = dialog.Sucess();
    // The dialog may already have unloaded itself while it was shown, hence the test before
    // unloading.
    if (dialog.loaded()) dialog.Unload();
    return saved;
  };
  d.shipping_list_programming = [](const std::string& pror_pkey) {
    frmOP_Moviment_Romaneio dialog;
    dialog.VoqLoad(pror_pkey);
    dialog.ShowModal();
    const bool saved = dialog.Success();
    if (dialog.loaded()) dialog.Unload();
    return saved;
  };
  d.shipping_list_detail = [](const std::string& prom_pkey) {
    frmOP_Moviment_Romaneio_Detalhe dialog;
    dialog.VoqLoad(prom_pkey);
    dialog.ShowModal();
    if (dialog.loaded()) dialog.Unload();
  };
  d.separation = [](const std::string& poit_pkey) {
    frmOP_Separation dialog;
    dialog.VoqLoad(poit_pkey);
    dialog.ShowModal();
    const bool recorded = dialog.Sucess();
    if (dialog.loaded()) dialog.Unload();
    return recorded;
  };
  d.group_separation = [](const std::string& pror_pkey) {
    frmOP_Separacao_Lote dialog;
    dialog.VoqLoad(pror_pkey);
    dialog.ShowModal();
    if (dialog.loaded()) dialog.Unload();
  };
  d.posting = [](const std::string& prom_pkey) -> std::optional<PostingAnswer> {
    frmOP_Moviment_Down_New dialog;
    dialog.WriteWithPosting(true);
    dialog.Prom_Pkey(prom_pkey);
    dialog.ShowModal();
    // Stays empty unless the dialog reports success, so the caller can tell a cancelled posting
    // from one with zero quantities.
    std::optional<PostingAnswer> answer;
    if (dialog.Sucess()) {
      PostingAnswer a;
      a.produced = dialog.Produzir();
      a.lost = dialog.Perda();
      a.unit_cost = dialog.Custo_Unitario().to_double();
      a.method = dialog.Valorizacao();
      a.finished = dialog.dtpEnd_Date.Value().value_or(vb::DateTime{});
      // The component rows travel with the answer so that the caller can write them together with
      // the stock posting.
      a.history = dialog.history_rows();
      answer = std::move(a);
    }
    if (dialog.loaded()) dialog.Unload();
    return answer;
  };
  d.posting_consultation = [](const std::string& prom_pkey) {
    frmOP_Moviment_Down_New dialog;
    dialog.VoqLoad(prom_pkey, true);
    // Set after loading and before showing, so the consultation opens with no save button and
    // order generation disabled.
    dialog.cmdSalvar.SetVisible(false);
    dialog.cmdGerarOP.SetEnabled(false);
    dialog.ShowModal();
    if (dialog.loaded()) dialog.Unload();
  };
}

}  // namespace production
