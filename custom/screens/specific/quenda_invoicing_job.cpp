/*
 * Runs two unattended jobs, one that invoices and prints the sales order behind a delivery
 * schedule and one that rebuilds the profitability table for a period. An invoicing request
 * becomes one InvoicingRun, which checks the schedule, takes the order lock, releases the
 * schedule's quantities and then drives the invoicing form as a user would. Progress goes to the
 * requester as response rows, and the same text comes back in the job result. Releases are
 * restored when an error or a refused invoicing leaves no document. Once a document exists they
 * stay, even if printing fails.
 */
#include "custom/screens/specific/quenda_invoicing_job.h"

#include <fmt/format.h>

#include <exception>
#include <optional>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "custom/specific/Mod_Specific_Customer.h"
#include "custom/specific/quenda_invoicing_store.h"
#include "invoicing/screens/workbench/frmFaturamento.h"
#include "invoicing/workbench/workbench_store.h"
#include "platform/db/error.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/unattended_host.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/quenda_services.h"
#include "security/login/session_values.h"

namespace custom {
namespace {

namespace store = quenda_invoicing_store;

// These texts start with ")" because prefix_ leaves a parenthesis open around the schedule: "1234
// (57" plus this text reads "1234 (57) | Um ou mais itens...".
constexpr const char* kShort = ") | Um ou mais itens não possuem saldo físico suficiente.";
constexpr const char* kFinished = ") | Este pedido já foi finalizado anteriormente";
constexpr const char* kInvoicingStarted = ") | 01 - Iniciou Faturamento";
constexpr const char* kInvoicingDone = ") | 01 - Faturamento OK";
constexpr const char* kPrintStarted = ") | 02 - Iniciou Impressão";
constexpr const char* kPrintDone = ") | 02 - Impressão OK";
constexpr const char* kBusy =
    ") | O pedido está sendo faturado em outra estação. Nada foi alterado.";
constexpr const char* kNotInvoiced = ") | 01 - O faturamento não foi concluído: ";
constexpr const char* kProfitabilityMovement = "010001";

// Rethrows the stored error to sort it by type. The specific types are caught before
// std::exception so that their own message is used instead of what().
std::string error_description(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const vb::RuntimeError& e) {
    return e.description();
  } catch (const db::Error& e) {
    return e.user_message();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Erro não identificado.";
  }
}

// What the invoicing run said before it gave up, when nobody was there to read it.
std::string last_message_shown(std::size_t before) {
  const ui::UnattendedHost* host = ui::UnattendedHost::current();
  // Only messages added since `before` count: with 3 before and still 3 now the fixed text is
  // returned, with 5 now the fifth is.
  if (host == nullptr || host->messages().size() <= before)
    return "nenhuma nota fiscal foi gerada.";
  return vb::Trim(host->messages().back());
}

std::size_t messages_so_far() {
  const ui::UnattendedHost* host = ui::UnattendedHost::current();
  return host == nullptr ? 0 : host->messages().size();
}

// One run of the job: the requester's message id, the text prefix, the current row.
class InvoicingRun {
 public:
  InvoicingRun(std::string schedule_text, std::string msg_id)
      : schedule_text_(std::move(schedule_text)), msg_id_(std::move(msg_id)) {}

  core::QuendaJobResult run() {
    // Comes first because every response row below carries the session's user and branch.
    set_batch_session_values();
    long long schedule = 0;
    try {
      // stoll throws both for text that does not start with a number and for one out of range, and
      // both get the same answer.
      schedule = std::stoll(schedule_text_);
    } catch (const std::exception&) {
      prefix_ = "(" + schedule_text_;
      return answer(") | A agenda informada não é um número.", false, false);
    }
    const std::optional<store::ScheduleOrder> order = store::schedule_order(conn(), schedule);
    if (!order) {
      prefix_ = "(" + schedule_text_;
      return answer(") | A agenda não existe ou o seu pedido de venda não foi encontrado.", false,
                    false);
    }
    prefix_ = order->number + " (" + schedule_text_;
    // Stock is checked before the lock and the releases, so this exit has nothing to undo.
    if (store::short_items(conn(), schedule) > 0) return answer(kShort, false, false);

    // Another workstation invoicing the order waits for nobody: the requester is told.
    invoicing::workbench::OrderInvoicingLock lock({order->order_key});
    // The lock object lives outside the try block, so it is still held while the catch branch
    // restores the releases.
    if (!lock.held()) return answer(kBusy, false, false);

    // These three are declared outside the try block because the catch branch uses them to decide
    // whether the releases must be taken back.
    std::vector<store::Release> before;
    bool released = false;
    std::string document;
    try {
      before = store::release_schedule(conn(), order->order_key, schedule);
      // Set only after release_schedule() has returned: if it throws, `before` was never filled
      // and there is nothing to restore from it.
      released = true;
      invoicing::frmFaturamento& screen = load_screen();
      if (store::released_total(conn(), order->order_key) <= 0) {
        unload_screen();
        return answer(kFinished, false, false);
      }
      // current_ keeps the key of the row in progress, which later steps update in place and
      // failed() marks when an error comes.
      current_ = store::insert_response(conn(), msg_id_, prefix_ + kInvoicingStarted, true, user(),
                                        branch());
      std::vector<std::string> requests;
      bool separated = false;
      // Counted right before Faturar() so that a message shown while the form was loading is not
      // reported as the reason for a refusal.
      const std::size_t shown = messages_so_far();
      if (!screen.Faturar({order->order_key}, document, true, requests, separated) ||
          document.empty()) {
        // Both a true result and a document key are required to go on; otherwise the quantities go
        // back to their earlier releases before the requester is told.
        undo_releases(before);
        store::fail_response(conn(), current_, prefix_ + kNotInvoiced + last_message_shown(shown));
        unload_screen();
        return {false, prefix_ + kNotInvoiced + last_message_shown(shown)};
      }
      store::update_response(conn(), current_, prefix_ + kInvoicingDone);
      // From here an error marks the printing row, and the invoicing row keeps its "OK".
      current_ =
          store::insert_response(conn(), msg_id_, prefix_ + kPrintStarted, true, user(), branch());
      screen.COMMAND_Imprimir_NF(document);
      store::update_response(conn(), current_, prefix_ + kPrintDone);
      unload_screen();
      return {true, prefix_ + kPrintDone};
    } catch (...) {
      // If COMMAND_Imprimir_NF() throws, document is already filled, so null is passed and the
      // releases stay with the invoice that was made.
      return failed(std::current_exception(), released && document.empty() ? &before : nullptr);
    }
  }

 private:
  static db::Connection& conn() { return Session().Connection(); }
  static std::string user() { return Session().UserKey; }
  static std::string branch() { return Session().BranchCode; }

  // `ok` is stored on the response row while `success` goes to the job's caller. The early exits
  // of run() pass false for both.
  core::QuendaJobResult answer(const std::string& literal, bool ok, bool success) {
    const std::string text = prefix_ + literal;
    store::insert_response(conn(), msg_id_, text, ok, user(), branch());
    return {success, text};
  }

  // Unloads first so that the run does not inherit state from an instance already open. The flag
  // must be set before Load(), which is when it matters.
  invoicing::frmFaturamento& load_screen() {
    Forms().unload<invoicing::frmFaturamento>();
    invoicing::frmFaturamento& screen = Forms().get<invoicing::frmFaturamento>();
    screen.bNotShowMsgOnLoad = true;
    screen.Load();
    return screen;
  }
  static void unload_screen() { Forms().unload<invoicing::frmFaturamento>(); }

  static void undo_releases(const std::vector<store::Release>& before) {
    store::restore_releases(conn(), before);
  }

  // An error from the releases on: whatever it left open is undone, the current row (or a new
  // one when none was written yet) tells the error, and the job's own releases are taken back
  // when no document was made.
  core::QuendaJobResult failed(const std::exception_ptr& error,
                               const std::vector<store::Release>* undo) {
    const std::string description = error_description(error);
    try {
      // An open transaction is rolled back first; otherwise the restored releases and the error
      // row would be written inside it.
      if (conn().transaction_depth() > 0)
        Marn_Generic::Transaction(Marn_Generic::kRollbackTransaction, "Quenda.Faturar_Agenda_Umov");
      if (undo != nullptr) undo_releases(*undo);
      // Empty when the error came before the first progress row, for instance while loading the
      // form, so a new row has to carry the message.
      if (current_.empty())
        store::insert_response(conn(), msg_id_, prefix_ + ") | " + description, false, user(),
                               branch());
      else
        store::fail_response(conn(), current_, description);
    } catch (const std::exception& e) {
      return {false, description + " (a resposta não pôde ser gravada: " + e.what() + ")"};
    }
    unload_screen();
    return {false, prefix_ + ") | " + description};
  }

  std::string schedule_text_, msg_id_, prefix_, current_;
};

}  // namespace

// The order matters: company and site are set before the user values are filled, and the branch
// after them, so that "001" replaces whatever that step left in BranchCode before the branch
// values are filled.
void set_batch_session_values() {
  SessionContext& s = Session();
  s.Silent = true;
  s.CompanyCode = "01";
  s.SiteCode = "001";
  security::fill_user_session_values();
  s.BranchCode = "001";
  security::fill_branch_session_values();
}

core::QuendaJobResult Faturar_Agenda_Umov(const std::string& schedule_id,
                                          const std::string& msg_id) {
  return InvoicingRun(vb::Trim(schedule_id), msg_id).run();
}

core::QuendaJobResult Gerar_Rentabilidade_Agendada(const core::QuendaProfitabilityRun& run) {
  sales::ProfitabilityRequest request;
  request.interest_rate = run.interest_rate;
  request.order_charges = run.order_charges;
  request.ready_delivery_charges = run.ready_delivery_charges;
  request.first_day = run.first_day;
  request.last_day = run.last_day;
  request.silent = true;
  request.movement_type = kProfitabilityMovement;
  // The request's own silent flag covers the report's progress display; this one covers code that
  // looks at the session.
  Session().Silent = true;
  Mod_Specific_Customer::Gerar_Report_Rentabilidade(request, {});
  const std::string period = fmt::format(
      "{:02}/{:02}/{:04} a {:02}/{:02}/{:04}", run.first_day.day(), run.first_day.month(),
      run.first_day.year(), run.last_day.day(), run.last_day.month(), run.last_day.year());
  // The report applies this same test itself and returns after removing stale rows. Repeating it
  // here turns that early return into a failure the caller can see.
  if (!sales::profitability_user(Session().UserKey)) {
    return {false, "o usuário " + Session().UserKey +
                       " não consta da configuração QUENDA_RENTAB_USUARIOS: só as linhas de "
                       "itens excluídos ou cancelados foram removidas (" +
                       period + ")."};
  }
  return {true, "rentabilidade dos pedidos de " + period + " refeita."};
}

void install_quenda_batch_jobs() {
  core::QuendaBatchJobs& jobs = core::quenda_batch_jobs();
  jobs.invoicing = Faturar_Agenda_Umov;
  jobs.profitability = Gerar_Rentabilidade_Agendada;
}

}  // namespace custom
