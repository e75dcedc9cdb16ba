/*
 * Runs the workbench's cancelling commands, from the user's confirmation to the refresh of the
 * grids. Both invoice commands meet in cancel_invoice, which reads the document, settles an
 * unanswered transmission, and then picks either the tax authority's dialog or the cancellation in
 * the system. The release commands take a shorter path: confirm, change, refresh. Selection and
 * refresh callbacks come in the CancelContext, and most callbacks are tested before use because
 * they may be empty.
 */
#include "invoicing/screens/workbench/dialogs/workbench_cancel_commands.h"

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "core/interop/Cls_Interop.h"
#include "core/screens/dialogs/frmMemo.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/text/marn_generic_validators.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/nfe/return_pass.h"
#include "fiscal/screens/nfe_events/frmNFE_Cancelamento.h"
#include "invoicing/workbench/dialogs/workbench_cancel_store.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "stock/cancellation/cancellation_outgoing.h"

namespace invoicing::workbench {

namespace {

constexpr int kTaskNo = 4;
constexpr int kTaskIconQuestion = 5;

bool ask(const CancelContext& ctx, const std::string& instruction, const std::string& content) {
  return Voq_Proc::ShowTaskDialog(ctx.task_dialog, instruction, content, "", core::kAppTitle,
                                  Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo,
                                  kTaskIconQuestion, Voq_Proc::kTaskIconInformation) != kTaskNo;
}

void notice(const CancelContext& ctx, const std::string& instruction, const std::string& content) {
  Voq_Proc::ShowTaskDialog(ctx.task_dialog, instruction, content, "", core::kAppTitle,
                           Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
}

bool yes(const char* question) {
  return vb::MsgBox(question, vb::vbYesNo | vb::vbQuestion, core::kAppTitle) == vb::vbYes;
}

void refuse(const std::string& text) {
  vb::MsgBox(text, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
}

}  // namespace

void open_nfe_cancellation_dialog(const std::string& fiou_pkey) {
  fiscal::frmNFE_Cancelamento dialog;
  dialog.Fiou_Pkey(fiou_pkey);
  dialog.ShowModal();
  if (dialog.loaded()) dialog.Unload();
}

namespace {

// The cancellation at the tax authority. A document that was cancelled only in the system is
// reopened once the authority registered its cancellation, so that the registered event is
// applied to it; an abandoned or refused cancellation leaves it as it was.
void cancel_at_authority(const CancelContext& ctx, const std::string& key, bool reopen) {
  (ctx.nfe_cancellation_dialog ? ctx.nfe_cancellation_dialog : open_nfe_cancellation_dialog)(key);
  // The document is read again after the dialog, and is reopened only if its status is still "6",
  // the value Cancelar_NFe_Manual treats as cancelled.
  if (reopen && cancellation_registered(key) && cancel_document(key).status == "6") {
    {
      // The reopening is committed before the event check below, so that the check works on the
      // reopened document.
      Marn_Generic::TransactionScope tx("frmFaturamento.COMMAND_Cancelar_NFe_Manual()");
      reopen_for_cancellation(key);
      tx.commit();
    }
    fiscal::Cls_NotaFiscal::Verificar_Evento_Cancelamento(key);
  }
  // Runs whatever the outcome, since the dialog returns no result to this function.
  if (ctx.refresh_invoices) ctx.refresh_invoices();
}

// A document sent and not answered yet is asked for at the authority first (its situation,
// applied by the return pass), so that one the authority did authorise is cancelled there and
// not only here. False when it is still unanswered: nothing is cancelled then.
bool settle_pending(const CancelContext& ctx, const std::string& key, CancelDocument& doc) {
  {
    vb::BusyPointer busy;
    Cls_Interop interop;
    std::string id, error;
    interop.Send_Message(Cls_Interop::kModuloConector, "CONSULTAR_SITUACAO_NFE", id, "", key, error,
                         doc.site, true);
    fiscal::nfe::Processar_Retornos_UniNFE({doc.site});
  }
  // doc belongs to the caller: reading it again here lets cancel_invoice choose its path by the
  // protocol the return pass may just have stored.
  doc = cancel_document(key);
  // Two answers settle the matter: an authorisation protocol, which leads to the authority's
  // dialog, or a situation text beginning with 217, which without a protocol leads to the
  // cancellation in the system.
  if (!doc.auth_protocol.empty() || doc.situation.rfind("217", 0) == 0) return true;
  notice(ctx, "Cancelar Nota Fiscal",
         kPendingAnswer + (doc.situation.empty() ? std::string() : "\n\n" + doc.situation));
  return false;
}

// The cancellation in the system, in one unit of work with the reopening when asked for.
bool cancel_in_system(std::string& key, bool reopen, std::string& order) {
  // Without reopening, Document_Out_Cancel is told to run its own transaction. With it, the
  // transaction is opened here and the flag is false, so that reopening and cancelling are kept or
  // dropped together.
  bool return_order = true;
  if (!reopen) {
    bool own_transaction = true;
    return stock::Document_Out_Cancel(key, own_transaction, return_order, order);
  }
  bool cancelled = false;
  {
    Marn_Generic::TransactionScope tx("frmFaturamento.COMMAND_Cancelar_NFe_Manual()");
    reopen_for_cancellation(key);
    bool caller_transaction = false;
    cancelled = stock::Document_Out_Cancel(key, caller_transaction, return_order, order);
    // A refused cancellation skips the commit, so the reopening is not kept either.
    if (cancelled) tx.commit();
  }
  // Shown after the transaction's block has closed, so no transaction stays open while the message
  // waits for the user.
  if (!cancelled && !stock::Document_Out_Cancel_Aviso().empty())
    refuse(stock::Document_Out_Cancel_Aviso());
  return cancelled;
}

void cancel_invoice(const CancelContext& ctx, std::string key, bool ask_first, bool reopen) {
  // Noted before the key is filled in, because only a key taken from the grid proves that the
  // selected row is this document's and may be removed at the end.
  const bool from_grid = key.empty();
  if (from_grid) key = ctx.invoice_key;
  if (key.empty()) return;
  if (ask_first && !ask(ctx, "Cancelar Nota Fiscal", kConfirmInvoiceCancel)) return;
  CancelDocument doc = cancel_document(key);
  if (!doc.found) return;
  // Must come before the choice of path below: a document with no answer yet has no protocol and
  // would otherwise be cancelled only in the system.
  if (doc.pending() && !settle_pending(ctx, key, doc)) return;
  // Only an electronic document that is authorised and has no cancellation protocol goes to the
  // authority. That path does its own refresh, so nothing below runs for it.
  if (doc.electronic && !doc.auth_protocol.empty() && doc.cancel_protocol.empty()) {
    cancel_at_authority(ctx, key, reopen);
    return;
  }
  if (ctx.uninfe) {
    if (!doc.denial_protocol.empty()) {
      // This is only a message: a denied document still goes on to the cancellation in the system.
      // The missing-protocol question, by contrast, can stop the command.
      refuse(kDeniedNotice);
    } else if (doc.electronic && doc.auth_protocol.empty() &&
               !ask(ctx, "ATENÇÃO! Aviso Importante", kNoProtocolWarning)) {
      return;
    }
  }
  std::string order;
  bool cancelled = false;
  {
    vb::BusyPointer busy;
    try {
      cancelled = cancel_in_system(key, reopen, order);
    } catch (const std::exception&) {
      // The error is handled here and cancelled stays false, so the "not cancelled" message
      // follows and the grids are left alone.
      Marn_Generic::HandleError(true, false, "frmFaturamento.COMMAND_Cancelar_NF()");
    }
  }
  if (!cancelled) {
    refuse(kInvoiceNotCancelled);
    return;
  }
  vb::MsgBox(kInvoiceCancelled, vb::vbOKOnly | vb::vbInformation, core::kAppTitle);
  if (from_grid && ctx.remove_selected_row) ctx.remove_selected_row();
  // The order key was filled in by the cancellation, so the orders are reloaded for the order it
  // returned.
  if (ctx.load_orders) ctx.load_orders(order);
}

}  // namespace

void Cancelar_Liberacao(const CancelContext& ctx) {
  if (ctx.invoice_key.empty() || !yes(kConfirmReleaseCancel)) return;
  // Here the chosen row's key is used as a sell order's key, while cancel_invoice uses the same
  // field as a document's key.
  if (!Cls_Sell_Order().Cancel_Liberate_Sell_Order(ctx.invoice_key)) return;
  if (ctx.remove_selected_row) ctx.remove_selected_row();
  if (ctx.load_orders) ctx.load_orders(ctx.invoice_key);
  if (ctx.show_orders_page) ctx.show_orders_page();
}

void Cancelar_Liberacao_Solicitacao(const CancelContext& ctx) {
  if (ctx.request_id.empty() || !yes(kConfirmRequestPending)) return;
  frmMemo memo;
  memo.SetCaption(kRequestCancelCaption);
  memo.ShowModal();
  // Lines of blanks are no justification either.
  const std::string& typed = memo.txtMemo.Text();
  const size_t from = typed.find_first_not_of(" \t\r\n");
  // Cuts blanks and line breaks at both ends, so "  falta peso\r\n" becomes "falta peso" and text
  // made only of blanks becomes empty. The result is a copy, taken before the memo form is
  // unloaded.
  const std::string justification =
      from == std::string::npos ? std::string()
                                : typed.substr(from, typed.find_last_not_of(" \t\r\n") - from + 1);
  const bool confirmed = memo.Sucess();
  if (memo.loaded()) memo.Unload();
  // Leaving the memo without confirming ends in the same message as an empty justification.
  if (!confirmed || justification.empty()) {
    refuse(kJustificationRequired);
    return;
  }
  bool returned = false;
  try {
    returned = return_request_to_pending(ctx.request_id, justification);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false,
                              "frmFaturamento.COMMAND_Cancelar_Liberacao_Solicitacao()");
    return;
  }
  // The list is reloaded even after a refusal, so the user sees the request's present state; an
  // exception returns earlier, without the reload.
  if (!returned) refuse(kRequestNoLongerApproved);
  if (ctx.reload_requests) ctx.reload_requests();
}

void Cancelar_NF(const CancelContext& ctx, std::string fiou_pkey, bool ask_first) {
  cancel_invoice(ctx, std::move(fiou_pkey), ask_first, false);
}

void Cancelar_NFe_Manual(const CancelContext& ctx) {
  // Separators are dropped, so a key pasted as eleven groups of four digits is accepted. A
  // cancelled prompt gives no digits and ends in the invalid-key notice.
  const std::string digits =
      Marn_Generic::OnlyDigits(vb::Trim(vb::InputBox(kAccessKeyPrompt, kAccessKeyTitle)));
  if (digits.size() != 44) {
    notice(ctx, kManualCancel, kAccessKeyInvalid);
    return;
  }
  const AccessKeyDocument doc = document_by_access_key(digits);
  if (!doc.found) {
    notice(ctx, kManualCancel, kAccessKeyNotFound);
    return;
  }
  // Both conditions are needed: status "6" without a protocol means cancelled only in the system,
  // and such a document goes on to be cancelled below.
  if (!doc.cancel_protocol.empty() && doc.status == "6") {
    notice(ctx, kManualCancel, kAlreadyCancelled);
    return;
  }
  // Cancelled in the system without a cancellation protocol: reopened only as part of the
  // cancellation that follows, so a refused or abandoned one leaves the document as it was.
  cancel_invoice(ctx, doc.fiou_pkey, false, doc.status == "6");
}

void Credito(const CancelContext& ctx) {
  if (!ctx.credit_dialog) {
    refuse(kCreditNotAvailable);
    return;
  }
  ctx.credit_dialog(ctx.invoice_key);
}

}  // namespace invoicing::workbench
