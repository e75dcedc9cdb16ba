#include "invoicing/run/invoicing_run.h"

#include <fmt/format.h>

#include <optional>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/numbering/marn_generic_codes.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "invoicing/run/run_dialogs.h"
#include "invoicing/run/run_state.h"
#include "platform/vb/interaction.h"
#include "sales/sell_orders/Cls_Sell_Order.h"

namespace invoicing {

namespace {

constexpr const char* kDocumentTable = "fiscal_document_out";

// Gives back the document code the run reserved, whatever the exit: the key is either stored
// (and so never offered again) or was rolled back (and is free for the next run).
void release_document_code(const RunState& s) {
  if (s.document_key.empty()) return;
  try {
    Marn_Generic::ReleaseCode(kDocumentTable, s.document_key);
  } catch (const std::exception&) {
    // A reservation left behind is removed at the next start-up; the run's answer stands.
  }
}

// The tinting production orders of every order, and in return mode the first order's negative
// quantities turned positive: the first work of the run's transaction.
void open_transaction_work(RunState& s) {
  db::Connection& conn = Session().Connection();
  if (s.return_mode) {
    conn.execute(
        "UPDATE Sell_Order_Iten SET seli_qty_faturar = seli_qty_faturar * -1"
        " WHERE seli_vivi_fkey = $1 AND seli_qty_faturar < 0",
        {db::Value(s.orders.front())});
  }
  Marn_Generic::ShowWorkForm("Gerando Ordens de Produção do Sistema Suvinil SelfColor...");
  // A down payment makes no document: nothing is withheld or produced for it.
  if (s.down_payment) return;
  withhold_other_items(s);
  Cls_Sell_Order order;
  for (const std::string& key : s.orders) {
    if (!order.Generate_Suvinil_OP(key)) throw RunStop(kNoItemsMessage);
  }
}

}  // namespace

std::string cfop_not_registered_message(const std::string& cfop) {
  return "O código de Classificação Fiscal (CFOP) utilizado no movimento não está cadastrado "
         "(CFOP: " +
         cfop + "). Cadastre e tente novamente.";
}

InvoicingRun::InvoicingRun(InvoicingScreen screen) : screen_(std::move(screen)) {}
InvoicingRun::~InvoicingRun() = default;

namespace {

// What a run that does not complete gives back: the document code it reserved and the cheques
// registered for its payments.
void give_back(const RunState& s) {
  release_document_code(s);
  try {
    delete_payment_cheques(s);
  } catch (const std::exception&) {
    // The cheques stay registered without a title; the cheque register lists them.
  }
}

}  // namespace

bool InvoicingRun::fail(RunState& s, const std::string& message, int icon) {
  Marn_Generic::EndWork();
  give_back(s);
  vb::MsgBox(message, vb::vbOKOnly | icon, core::kAppTitle);
  return false;
}

bool InvoicingRun::Faturar(const std::vector<std::string>& orders, std::string& new_document_key,
                           bool grouping, std::vector<std::string>& release_requests,
                           bool& more_to_invoice) {
  warnings_.clear();
  db::Connection& conn = Session().Connection();
  // The run commits its own work: inside a caller's transaction its commit would only lower
  // the nesting level and leave the document to the caller's fate.
  if (conn.transaction_depth() > 0) {
    vb::MsgBox(kOpenTransactionMessage, vb::vbOKOnly | vb::vbCritical, core::kAppTitle);
    return false;
  }
  // The run's phases read their settings and the server's "now" from one reading each.
  Marn_Generic::SettingsSnapshot settings;
  Marn_Generic::ServerDateHold now;
  // Payments taken at the cash desk are kept for a retry: they are asked for once.
  std::optional<CashDeskPayments> taken;
  for (;;) {
    RunState s;
    s.screen = &screen_;
    if (taken) {
      s.payments = *taken;
      s.payments_taken = true;
    }
    s.orders = orders;
    s.grouping = grouping;
    s.release_requests = &release_requests;
    try {
      if (orders.empty()) throw RunStop(kNoItemsMessage);
      if (!run_once(s)) return false;
      // A voucher leaves the caller's document key and more-to-invoice answer as they were.
      if (!s.voucher) {
        new_document_key = s.document_key;
        more_to_invoice = s.more_to_invoice;
      }
      warnings_ = std::move(s.warnings);
      Marn_Generic::EndWork();
      return true;
    } catch (const RunStop& e) {
      return fail(s, e.what(), vb::vbExclamation);
    } catch (const RunCancelled&) {
      Marn_Generic::EndWork();
      give_back(s);
      return false;
    } catch (const std::exception& e) {
      const std::string description = e.what();
      Marn_Generic::EndWork();
      const int answer = Marn_Generic::HandleError(true, false, s.source());
      // The transaction is undone by now, so a retry runs the whole run again; going on after
      // the failed statement would build on work that is no longer there, so it ends the run.
      if (answer == Marn_Generic::kErrorRetry) {
        release_document_code(s);
        if (s.payments_taken || !s.payments.empty()) taken = s.payments;
        continue;
      }
      give_back(s);
      if (answer != Marn_Generic::kErrorLeave) {
        vb::MsgBox(std::string(kRunFailedMessage) + "\n\n" + description,
                   vb::vbOKOnly | vb::vbCritical, core::kAppTitle);
      }
      return false;
    }
  }
}

bool InvoicingRun::run_once(RunState& s) {
  Marn_Generic::ShowWorkForm("Verificando pedido(s)...");
  prepare_run(s);
  if (s.voucher) return run_dialogs().voucher(s);
  take_cash_desk_payments(s);
  {
    // Document, stock, invoiced quantities and receivables are one unit: the order is either
    // still released with nothing written, or invoiced with all of it.
    Marn_Generic::TransactionScope tx(s.source());
    open_transaction_work(s);
    Marn_Generic::ShowWorkForm("Gerando documento...");
    if (s.down_payment) {
      check_orders_for_down_payment(s);
    } else {
      write_document_header(s);
      write_document_satellites(s);
      write_header_notes(s);
      write_document_items(s);
      post_similar_products(s);
      if (before_totals) before_totals(s.document_key);
      finish_document_totals(s);
    }
    if (before_receivables) before_receivables(s.document_key);
    Marn_Generic::ShowWorkForm("Gerando duplicatas...");
    if (s.makes_receivables && !s.return_mode) make_receivables(s);
    finish_receivables(s);
    Marn_Generic::ShowWorkForm("Finalizando...");
    close_inside_transaction(s);
    tx.commit();
  }
  release_document_code(s);
  if (s.down_payment) {
    try {
      print_order_label(s);
    } catch (const std::exception& e) {
      s.warnings.push_back(e.what());
    }
    return true;
  }
  // From here the document is invoiced: a failure is a warning of the invoiced document.
  close_after_commit(s);
  return true;
}

}  // namespace invoicing
