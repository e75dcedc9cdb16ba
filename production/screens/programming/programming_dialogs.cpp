/*
 * Connects the production order form and the console to the programming dialogs by storing
 * functions in their hook objects. Each function builds its own dialog, gives it a key, shows it
 * modally or drives it directly, copies the result out and then unloads it. No dialog outlives its
 * call, and nothing is shared between calls except the session. install_programming_dialogs has to
 * run before either side uses a hook.
 */
#include "production/screens/programming/programming_dialogs.h"

#include "core/session/session_context.h"
#include "production/console/console_dialogs.h"
#include "production/orders/order_form_dialogs.h"
#include "production/screens/programming/frmOP_Moviment.h"
#include "production/screens/programming/frmOP_Moviment_Down_New.h"
#include "production/screens/programming/frmOP_Moviment_Romaneio.h"
#include "production/screens/programming/frmOP_Moviment_Romaneio_Detalhe.h"
#include "production/screens/programming/frmOP_Separation.h"

namespace production {

namespace {

// What a confirmed posting dialog answers; nothing when it was not confirmed.
std::optional<PostingAnswer> posting_answer(const frmOP_Moviment_Down_New& dialog) {
  if (!dialog.Sucess()) return std::nullopt;
  PostingAnswer a;
  a.produced = dialog.Produzir();
  a.lost = dialog.Perda();
  a.unit_cost = dialog.Custo_Unitario().to_double();
  a.method = dialog.Valorizacao();
  // An end date left empty travels as a default-constructed DateTime, so the receiver cannot tell
  // it from a date by an optional.
  a.finished = dialog.dtpEnd_Date.Value().value_or(vb::DateTime{});
  a.history = dialog.history_rows();
  a.posted_at_load = dialog.posted_at_load();
  return a;
}

// The console's programming of one order: the whole balance still to programme proposed for
// production, the raw-material list for it, the dialog shown; the key of the programming saved.
std::optional<std::string> programme_from_console(const std::string& pror_pkey) {
  frmOP_Moviment dialog;
  dialog.Load();
  // With 100 units still to programme, 100 becomes both the upper limit and the quantity proposed,
  // and the user may change the proposal in the dialog.
  const double maximum = programming::pending_to_programme(Session().Connection(), pror_pkey);
  dialog.Qtde_Maxima(maximum);
  dialog.cboTipo.SetListIndex(0);
  dialog.Pror_Pkey(pror_pkey);
  dialog.txtQtde.SetValue(maximum);
  // Called by hand because a value set from code does not involve the user leaving the box; the
  // handler has to follow the new quantity.
  dialog.txtQtde_LostFocus();
  dialog.ShowModal();
  std::optional<std::string> saved;
  // Both conditions are needed: a cancelled dialog, or one without a key, answers nothing. The key
  // is copied before the dialog is unloaded.
  if (dialog.Sucess() && !dialog.Prom_Pkey().empty()) saved = dialog.Prom_Pkey();
  if (dialog.loaded()) dialog.Unload();
  return saved;
}

// The console's posting without the user: only a programming with something pending, at the
// average cost, completed at `finished`; the components' rows come back to be written with
// the stock posting.
std::optional<PostingAnswer> post_automatically(const std::string& prom_pkey,
                                                vb::DateTime finished) {
  frmOP_Moviment_Down_New dialog;
  // Set before the key, in the same order as the interactive posting hook below.
  dialog.WriteWithPosting(true);
  dialog.Prom_Pkey(prom_pkey);
  std::optional<PostingAnswer> answer;
  // The balance is read after Prom_Pkey has been given. With nothing pending, no save is attempted
  // and the answer stays empty.
  if (dialog.mvarSaldo_Pendente > 0) {
    dialog.BaixarAutomatico = true;
    dialog.optCusto_Medio.SetValue(true);
    dialog.dtpEnd_Date.SetValue(finished);
    // The save handler runs without ShowModal; posting_answer then gives nothing if the dialog did
    // not report success.
    dialog.cmdSalvar_Click();
    answer = posting_answer(dialog);
    // An answer with no produced quantity counts as none: produced 0 with 2 lost comes back empty.
    if (answer && answer->produced <= 0) answer.reset();
  }
  if (dialog.loaded()) dialog.Unload();
  return answer;
}

}  // namespace

// Fills the hooks by plain assignment, so calling it again just stores the same functions. The
// lambdas capture nothing and get all they need as arguments.
void install_programming_dialogs() {
  ConsoleDialogs& console = console_dialogs();
  console.programming = programme_from_console;
  console.automatic_posting = post_automatically;
  OrderFormDialogs& d = order_form_dialogs();
  // Unlike the console's version, the maximum comes from the caller and the material list is
  // requested explicitly, since no quantity is filled in here.
  d.programming = [](const std::string& pror_pkey, double maximum) {
    frmOP_Moviment dialog;
    dialog.Load();
    dialog.Qtde_Maxima(maximum);
    dialog.Pror_Pkey(pror_pkey);
    dialog.Create_MP_List();
    dialog.ShowModal();
    const bool saved = dialog.Sucess();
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
    // Taken while the dialog is still loaded, because it reads the dialog's controls and rows.
    std::optional<PostingAnswer> answer = posting_answer(dialog);
    if (dialog.loaded()) dialog.Unload();
    return answer;
  };
  // View only: the dialog loads with its second argument true, the save button is hidden and
  // cmdGerarOP is disabled, and no answer is returned.
  d.posting_consultation = [](const std::string& prom_pkey) {
    frmOP_Moviment_Down_New dialog;
    dialog.VoqLoad(prom_pkey, true);
    dialog.cmdSalvar.SetVisible(false);
    dialog.cmdGerarOP.SetEnabled(false);
    dialog.ShowModal();
    if (dialog.loaded()) dialog.Unload();
  };
}

}  // namespace production
