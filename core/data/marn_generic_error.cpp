#include "core/data/marn_generic_error.h"

#include <fmt/format.h>

#include <chrono>
#include <exception>
#include <optional>

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/db/error.h"
#include "platform/vb/clock.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"

namespace Marn_Generic {
namespace {

constexpr const char* kTitle = core::kAppTitle;
constexpr const char* kUncatalogued = "Erro não catalogado!";
constexpr const char* kCriticalPoint =
    "Erro ocorrido num ponto crítico. Por motivos de segurança o sistema irá abortar!";
constexpr const char* kGoesOn = "O sistema ignorará o erro e continuará o processamento";
constexpr const char* kRecordInUse =
    "O registro está em uso por outra estação de trabalho. Tente novamente em instantes.";
constexpr const char* kTryAgainNow = "Deseja tentar novamente?";
constexpr const char* kConcurrentSave =
    "Outra estação de trabalho gravava os mesmos dados ao mesmo tempo e a gravação não pôde ser "
    "concluída. Nada foi gravado; tente novamente em instantes.";
constexpr const char* kConnectionLostText = "Problemas na conexão com o Banco de Dados!";
constexpr const char* kNothingSaved = "Nada foi gravado.";
constexpr const char* kCannotRepeat = "A operação não pode ser repetida: falharia da mesma forma.";

// The classes of error the handler tells apart, by the numbers the rest of the system knows
// them by: the server's native numbers, the run-time and the provider's error numbers.
enum ErrorClass : long {
  kDuplicateKey = 2601,
  kDuplicateKeyConstraint = 2627,
  kForeignKey = 547,
  kDeadlock = 1205,
  kSqlSyntax = 170,
  kNoTransactionToCommit = 3902,
  kNoTransactionToRollBack = 3903,
  kInvalidPicture = 481,
  kReportServer = 20599,
  kConnectionLost = 3706,
  kConnectionBroken = -2147214843,  // 80041A05
  kTimeout = -2147217871,           // 80040E31
  kCommandFailed = -2147217900,     // 80040E14: the provider's error for a failing command
  kInternalError = 51,
};

// Deadlock victims are retried without a word, but not for ever: past this many in a row the
// user is asked, as for a blocked system.
constexpr int kMaxSilentDeadlockRetries = 5;
// Deadlocks further apart than this are not "in a row".
constexpr std::chrono::seconds kDeadlockBurst{30};

struct ErrorInfo {
  long number = 0;  // the class: the native number when the server gave one, else run-time
  long runtime_number = 0;
  std::string runtime_text;
  bool from_database = false;
  long db_number = 0;
  std::string db_text;    // the server's own words, for the log
  std::string user_text;  // what the user is told of it
  std::string sqlstate;
  std::string statement;  // the failing statement, when the server refused one
  bool lock_timeout = false;
  // Caused by another workstation or the network, not by the work itself: a deadlock or
  // serialization failure, a lock held past the lock timeout, a lost connection.
  bool from_outside = false;
  // Repeating the statement may succeed (see db::Error::may_succeed_on_retry).
  bool retry_may_help = true;
  // Error 5 raised by the program's own check in its own words ("O código financeiro ... não
  // está cadastrado"): the user is told those words, not of a fault.
  bool refusal = false;
};

struct DeadlockRun {
  int count = 0;
  std::chrono::steady_clock::time_point last{};
};

DeadlockRun& deadlock_run() { return Session().State<DeadlockRun>(); }

// PostgreSQL's SQLSTATE as the native number of the same kind of failure; 0 when none.
long native_number(const db::Error& e) {
  const std::string& s = e.sqlstate();
  if (s == "23505") return kDuplicateKey;
  if (s == "23503") return kForeignKey;
  if (e.is_retryable()) return kDeadlock;  // deadlocks and serialization failures alike
  if (s == "42601") return kSqlSyntax;
  if (s == "57014" || s == "55P03") return kTimeout;  // statement or lock time-out
  // A connection lost, or ended by the server's administrator or shutdown.
  if (e.is_connection_failure()) return kConnectionLost;
  return 0;
}

ErrorInfo read_error(std::exception_ptr error) {
  ErrorInfo info;
  try {
    if (error) std::rethrow_exception(error);
    info.runtime_number = kInternalError;
    info.runtime_text = "Erro desconhecido.";
  } catch (const db::Error& e) {
    info.from_database = true;
    info.db_number = native_number(e);
    info.db_text = e.server_message();
    info.user_text = e.user_message();
    info.sqlstate = e.sqlstate();
    info.statement = e.statement();
    info.runtime_number = kCommandFailed;
    info.runtime_text = e.what();
    info.lock_timeout = e.is_lock_timeout();
    info.from_outside = e.is_retryable() || e.is_lock_timeout() || e.is_connection_failure();
    info.retry_may_help = e.may_succeed_on_retry();
  } catch (const vb::RuntimeError& e) {
    info.runtime_number = e.number();
    info.runtime_text = e.description();
    info.refusal = e.number() == vb::kInvalidProcedureCall && !e.description().empty() &&
                   e.description() != vb::error_text(e.number());
  } catch (const std::exception& e) {
    info.runtime_number = kInternalError;
    info.runtime_text = e.what();
  } catch (...) {
    info.runtime_number = kInternalError;
    info.runtime_text = "Erro desconhecido.";
  }
  info.number = info.db_number != 0 ? info.db_number : info.runtime_number;
  return info;
}

// The error's own text: for one from the database, its Portuguese (the log keeps the server's).
const std::string& error_text(const ErrorInfo& e) {
  return e.from_database ? e.user_text : e.runtime_text;
}

std::string descriptions(const ErrorInfo& e) {
  if (e.from_database) return fmt::format("{}\n(SQLSTATE {})", e.user_text, e.sqlstate);
  return fmt::format("Erro {}: {}", e.runtime_number, e.runtime_text);
}

// A deadlock answered by a silent retry; false once the run of them is too long.
bool take_silent_retry() {
  DeadlockRun& run = deadlock_run();
  auto now = vb::clock().steady_now();
  if (run.count > 0 && now - run.last > kDeadlockBurst) run.count = 0;
  run.last = now;
  if (run.count >= kMaxSilentDeadlockRetries) {
    run.count = 0;
    return false;
  }
  ++run.count;
  return true;
}

}  // namespace

std::string ActiveWindowName() {
  vb::Interaction* desk = vb::current_interaction();
  std::string name = desk != nullptr ? desk->front_window_name() : std::string();
  return name.empty() ? "INDETERMINADO" : name;
}

namespace {

// The statement logged is the one the server refused; for other errors, the last one run.
void insert_log_row(db::Connection& conn, const ErrorInfo& e, const std::string& source,
                    long line) {
  const SessionContext& s = Session();
  conn.execute(
      "INSERT INTO voq_ErrorLOG (erlo_ente, erlo_year, erlo_user, erlo_date, erlo_form,"
      " erlo_source, erlo_err_numb, erlo_err_desc, erlo_db_numb, erlo_db_desc, erlo_db_state,"
      " erlo_statement, erlo_line, erlo_computer)"
      " VALUES ($1, EXTRACT(YEAR FROM GETDATE())::integer, $2, GETDATE(), $3, $4, $5, $6, $7,"
      " $8, $9, $10, $11, $12)",
      {db::Value(s.CompanyCode), db::Value(s.UserKey), db::Value(ActiveWindowName()),
       db::Value(source), db::Value(e.runtime_number), db::Value(e.runtime_text),
       e.from_database ? db::Value(e.db_number) : db::Value::null(),
       e.from_database ? db::Value(e.db_text) : db::Value::null(),
       e.from_database ? db::Value(e.sqlstate) : db::Value::null(),
       db::Value(e.statement.empty() ? s.LastStatement : e.statement), db::Value(line),
       db::Value(s.Computer)});
}

// Written after the rollback, so on the global connection it commits on its own. When that
// connection is lost or still inside a transaction, a connection of its own writes the row.
// A log that cannot be written is given up: the error itself is what matters now.
void write_log(const ErrorInfo& e, const std::string& source, long line) {
  SessionContext& s = Session();
  if (!s.has_connection()) return;
  db::Connection& global = s.Connection();
  try {
    if (global.transaction_depth() == 0) {
      insert_log_row(global, e, source, line);
      return;
    }
  } catch (const std::exception&) {
  }
  try {
    db::Connection own(global.params());
    insert_log_row(own, e, source, line);
  } catch (const std::exception&) {
  }
}

int ask(const std::string& prompt, int buttons) { return vb::MsgBox(prompt, buttons, kTitle); }

// The caption of the table in the dependent-data message: its `voq_tableinfo` user name, else
// its name. Empty when the server's text names no referring table.
std::string referring_table_caption(const std::string& server_text) {
  // 'update or delete on table "a" violates foreign key constraint "c" on table "b"'
  const std::string marker = "\" on table \"";
  std::size_t at = server_text.rfind(marker);
  if (server_text.rfind("update or delete", 0) != 0 || at == std::string::npos) return {};
  std::size_t begin = at + marker.size();
  std::size_t end = server_text.find('"', begin);
  if (end == std::string::npos) return {};
  std::string table = server_text.substr(begin, end - begin);
  try {
    std::string caption = GetTableInfo(table, "user_name");
    if (!caption.empty()) return caption;
  } catch (const std::exception&) {
    // No table information: the table's own name serves.
  }
  return table;
}

// A refusal of a business rule that the system's own server routines raise (SQLSTATE class
// "VQ", as the stock engine's "Saldo insuficiente"): its Portuguese text is the whole message.
bool business_refusal(const ErrorInfo& e) {
  return e.from_database && e.sqlstate.rfind("VQ", 0) == 0;
}

// The refusal as the user reads it once its work was undone.
std::string refusal_text(const ErrorInfo& e) {
  return fmt::format("{}\n\n{}", e.user_text, kNothingSaved);
}

int answer_by_class(const ErrorInfo& e, bool silent_retry) {
  if (business_refusal(e)) {
    ask(e.user_text, vb::vbExclamation);
    return kErrorEnd;
  }
  if (e.lock_timeout) {
    int a = ask(fmt::format("{}\n\n{}", kRecordInUse, kTryAgainNow), vb::vbYesNo + vb::vbQuestion);
    return a == vb::vbYes ? kErrorRetry : kErrorEnd;
  }
  switch (e.number) {
    case kDeadlock:
      if (silent_retry) return kErrorRetry;
      break;  // too many in a row: asked as a blocked system below
    case kNoTransactionToCommit:
      return kErrorRetry;
    case kNoTransactionToRollBack:
      return kErrorNext;
    case kDuplicateKey:
    case kDuplicateKeyConstraint:
      ask(fmt::format("O sistema não pode aceitar dados duplicados nos seguintes campos:\n{}",
                      error_text(e)),
          vb::vbExclamation);
      return kErrorNext;
    case kForeignKey: {
      std::string prompt =
          "Quebra de chave estrangeira (FK). A operação não pode ser concluida! Outros recursos "
          "DEPENDEM destas informações.";
      std::string caption = referring_table_caption(e.db_text);
      if (!caption.empty()) prompt += "\n\nDados de " + caption + " dependem desta informação!";
      ask(prompt, vb::vbExclamation);
      return kErrorNext;
    }
    case kSqlSyntax:
      ask(fmt::format("Erro de sintaxe na STRING SQL\n{}\n{}", error_text(e), kGoesOn),
          vb::vbExclamation);
      return kErrorNext;
    case kInvalidPicture:
      ask("A Imagem indicada não possui um Formato Válido !", vb::vbExclamation);
      return kErrorNext;
    case kReportServer:
      ask(fmt::format("Servidor SQL indisponível ou não encontrado (Crystal Reports)!\n{}\n{}",
                      error_text(e), kGoesOn),
          vb::vbExclamation);
      return kErrorNext;
    case kConnectionLost:
    case kConnectionBroken:
      ask(fmt::format("{}\n{}", kConnectionLostText, error_text(e)), vb::vbCritical);
      return kErrorNext;
    default:
      break;
  }
  if (e.number == kTimeout || e.number == kDeadlock) {
    int a =
        ask("Muito Tráfego na rede ou sistema bloqueado!\n"
            "Não foi possível concluir sua tarefa, deseja tentar novamente ?",
            vb::vbYesNo + vb::vbQuestion);
    return a == vb::vbYes ? kErrorRetry : kErrorEnd;
  }
  if (e.refusal) {
    ask(e.runtime_text, vb::vbExclamation);
    return kErrorEnd;
  }
  if (!e.retry_may_help) {
    ask(fmt::format("{}\n{}\n\n{}", kUncatalogued, descriptions(e), kCannotRepeat), vb::vbCritical);
    return kErrorEnd;
  }
  int a = ask(fmt::format("{}\n{}\n\nDeseja repetir a operação?", kUncatalogued, descriptions(e)),
              vb::vbYesNo + vb::vbCritical);
  return a == vb::vbYes ? kErrorRetry : kErrorEnd;
}

// What the user is told when a transaction was undone whole because of another workstation
// or the network; nothing is asked, as the work is not repeated from here.
std::string undone_by_outside_text(const ErrorInfo& e) {
  if (e.lock_timeout) return kRecordInUse;
  if (e.number == kDeadlock) return kConcurrentSave;
  return fmt::format("{}\n{}\n{}", kConnectionLostText, error_text(e), kNothingSaved);
}

// True when a transaction was open (or a begin or commit of one failed) when the error struck.
bool work_was_open(SessionContext& session) {
  return InCriticalPoint() ||
         (session.has_connection() && session.Connection().transaction_depth() > 0);
}

// Undoes the open transaction; the levels still open stay rollback-only for their routines to
// close (see RollbackAfterError), or every level is closed when the program ends.
void roll_back(bool every_level) {
  try {
    RollbackAfterError("HandleError()", every_level);
  } catch (const std::exception&) {
    // A lost connection has rolled back on the server; the level is closed either way.
  }
}

bool already_ending(std::exception_ptr error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const vb::EndProgram&) {
    return true;
  } catch (...) {
  }
  return false;
}

}  // namespace

int HandleError(bool show_message, bool critical, const std::string& source,
                std::source_location where) {
  std::exception_ptr error = std::current_exception();
  if (already_ending(error)) throw;  // the program is already ending: nothing to handle
  EndWork();
  ErrorInfo info = read_error(error);
  SessionContext& session = Session();
  bool was_open = work_was_open(session);
  const bool refused = business_refusal(info);
  if (was_open) roll_back(critical && !info.from_outside && !refused);

  bool can_show = !session.Silent;
  bool asking = show_message && can_show;
  bool deadlock = info.number == kDeadlock;
  // Deadlock victims outside a transaction are retried silently and not logged; one that
  // ends the work, or one of too long a run, is logged like any other error.
  bool silent_retry = deadlock && !was_open && asking && take_silent_retry();
  if (!deadlock) deadlock_run().count = 0;
  if (!silent_retry) {
    write_log(info, source.empty() ? where.function_name() : source,
              static_cast<long>(where.line()));
  }

  if (was_open && (info.from_outside || refused)) {
    // Undone whole on the server: nothing is half-saved, so the program need not end.
    if (asking) ask(refused ? refusal_text(info) : undone_by_outside_text(info), vb::vbExclamation);
    return asking ? kErrorEnd : kErrorLeave;
  }
  if (was_open) {
    if (critical) {
      if (can_show) {
        ask(fmt::format("{}\n{}\n{}", kUncatalogued, kCriticalPoint, error_text(info)),
            vb::vbCritical);
      }
      vb::End();
    }
    return asking ? kErrorEnd : kErrorLeave;
  }
  if (!asking) return kErrorLeave;
  return answer_by_class(info, silent_retry);
}

void ReportFailedWork(const std::string& source, std::source_location where) {
  std::exception_ptr error = std::current_exception();
  if (already_ending(error)) throw;
  EndWork();
  ErrorInfo info = read_error(error);
  SessionContext& session = Session();
  if (work_was_open(session)) roll_back(false);
  write_log(info, source.empty() ? where.function_name() : source, static_cast<long>(where.line()));
  if (session.Silent) return;
  if (info.from_outside) {
    ask(undone_by_outside_text(info), vb::vbExclamation);
  } else if (business_refusal(info)) {
    ask(refusal_text(info), vb::vbExclamation);
  } else if (info.number == kDuplicateKey || info.number == kDuplicateKeyConstraint ||
             info.number == kForeignKey) {
    answer_by_class(info, false);  // their own messages, which ask nothing
  } else if (info.refusal) {
    ask(fmt::format("{}\n\n{}", info.runtime_text, kNothingSaved), vb::vbExclamation);
  } else {
    ask(fmt::format("{}\n{}\n\n{}", kUncatalogued, descriptions(info), kNothingSaved),
        vb::vbCritical);
  }
}

}  // namespace Marn_Generic
