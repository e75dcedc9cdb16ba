// The connector mode's side of the message exchange: a companion program wrote a REQUEST row
// for this program and started it with the message id; the handler of the subject does the
// work and the RESPONSE row carries its answer back.
#include <fmt/format.h>

#include <map>
#include <mutex>
#include <optional>

#include "core/data/marn_generic_transaction.h"
#include "core/interop/Cls_Interop.h"
#include "core/interop/interop_subjects.h"
#include "core/interop/mod_api.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"

namespace core {
namespace {

using core::kAppTitle;

// The registered budget form and subject handlers are session state; the session's mutex
// guards them while a connector message is answered.
struct RegistryLock {
  std::mutex mutex;
};

std::mutex& registry_mutex() { return Session().State<RegistryLock>().mutex; }

struct BudgetFormRegistration {
  QuendaBudgetFormFactory factory;
};

QuendaBudgetFormFactory& budget_form_factory() {
  return Session().State<BudgetFormRegistration>().factory;
}

// Unloads the budget form on every way out of a handler.
class BudgetFormScope {
 public:
  BudgetFormScope() {
    QuendaBudgetFormFactory factory;
    {
      std::lock_guard lock(registry_mutex());
      factory = budget_form_factory();
    }
    if (!factory)
      throw vb::RuntimeError(vb::kInvalidProcedureCall,
                             "A tela de orçamentos não está disponível neste programa.");
    form_ = factory();
  }
  ~BudgetFormScope() {
    try {
      if (form_) form_->Unload();
    } catch (...) {
    }
  }
  BudgetFormScope(const BudgetFormScope&) = delete;
  BudgetFormScope& operator=(const BudgetFormScope&) = delete;
  QuendaBudgetForm* operator->() { return form_.get(); }

 private:
  std::unique_ptr<QuendaBudgetForm> form_;
};

ConnectorAnswer new_budget(const ConnectorRequest&) {
  BudgetFormScope form;
  form->set_TipoDocumento(1);
  form->Load();
  form->set_StatusOrcamento(1);
  form->VoqNew();
  form->ShowModal();
  return ConnectorAnswer::ok("sebu_pkey", form->CurrentKey());
}

bool has_next_revision(const std::string& key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT sebu_revisao_proxima FROM Sell_Order_Budget WHERE sebu_pkey = $1", {db::Value(key)});
  return !rs.EOF_() && !vb::Trim(rs.Fields(0).Value().text_or_empty()).empty();
}

ConnectorAnswer budget_details(const ConnectorRequest& request) {
  const std::string key = vb::Trim(request.sended_value);
  if (key.empty())
    return ConnectorAnswer::error("Sebu_Pkey não encontrado na Msg ID: " + request.msg_id);
  BudgetFormScope form;
  form->set_TipoDocumento(1);
  form->set_Updatable(request.editable);
  form->Load();
  form->set_CurrentKey(key);
  form->set_StatusOrcamento(1);
  if (has_next_revision(key)) {
    vb::MsgBox(
        "Este orçamento já foi revisado e uma versão superior foi gerada, portanto ele não "
        "poderá sofrer alterações.",
        vb::vbExclamation, kAppTitle);
    form->set_Updatable(false);
  }
  form->VoqLoad(key);
  form->ShowModal();
  return ConnectorAnswer::ok("OK", form->HeaderChange() ? "ALTERADO_SIM" : "ALTERADO_NAO");
}

// The subjects this program answers itself, and those the areas registered.
struct ConnectorHandlers {
  std::map<std::string, ConnectorHandler, std::less<>> map = {
      {std::string(interop_subjects::QUENDA_SEBU_NEW), new_budget},
      {std::string(interop_subjects::QUENDA_SEBU_DETALHES), budget_details},
  };
};

std::map<std::string, ConnectorHandler, std::less<>>& handlers() {
  return Session().State<ConnectorHandlers>().map;
}

ConnectorHandler handler_of(std::string_view subject) {
  std::lock_guard lock(registry_mutex());
  auto it = handlers().find(subject);
  return it == handlers().end() ? ConnectorHandler() : it->second;
}

// Runs the handler; whatever it raises becomes the "ERRO" answer, and work it left open in a
// transaction is undone so that nothing half-done stays behind the error.
ConnectorAnswer run(const ConnectorHandler& handler, const ConnectorRequest& request) {
  std::string failure;
  try {
    return handler(request);
  } catch (const vb::RuntimeError& e) {
    failure = e.description();
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (Session().Connection().transaction_depth() > 0) {
    try {
      Marn_Generic::Transaction(Marn_Generic::kRollbackTransaction,
                                "core.answer_connector_message");
    } catch (...) {
      // The answer still goes out; the failed rollback leaves the server's own.
    }
  }
  return ConnectorAnswer::error(failure.empty() ? "Erro não identificado." : failure);
}

std::optional<ConnectorRequest> read_request(db::Connection& conn, std::string_view msg_id) {
  db::Recordset rs = conn.open(
      "SELECT itms_subject, itms_sended_name, itms_sended_value, itms_site, itms_cuse_fkey"
      " FROM VOQ_Interop_Messages WHERE itms_msg_id = $1 AND itms_type = 'REQUEST'"
      " ORDER BY itms_datetime, itms_pkey LIMIT 1",
      {db::Value(msg_id)});
  if (rs.EOF_()) return std::nullopt;
  ConnectorRequest r;
  r.msg_id = std::string(msg_id);
  r.subject = vb::Trim(rs.Fields(0).Value().text_or_empty());
  r.sended_name = rs.Fields(1).Value().text_or_empty();
  r.sended_value = rs.Fields(2).Value().text_or_empty();
  r.site = rs.Fields(3).Value().text_or_empty();
  r.user_key = rs.Fields(4).Value().text_or_empty();
  return r;
}

void write_response(std::string_view msg_id, const ConnectorRequest* request,
                    const ConnectorAnswer& answer) {
  db::Connection& session = Session().Connection();
  // Committed at once, whatever the session holds open: the sender is waiting on its own
  // connection.
  std::unique_ptr<db::Connection> own;
  if (session.transaction_depth() > 0) own = std::make_unique<db::Connection>(session.params());
  db::Connection& conn = own ? *own : session;
  conn.execute(
      "INSERT INTO VOQ_Interop_Messages (itms_pkey, itms_msg_id, itms_datetime, itms_subject,"
      " itms_sended_name, itms_sended_value, itms_returned_name, itms_returned_value,"
      " itms_type, itms_sucess, itms_module_name, itms_cuse_fkey, itms_site)"
      " VALUES (NEWID(), $1, GETDATE(), $2, NULL, NULL, $3, $4, 'RESPONSE', $5, $6, $7, $8)",
      {db::Value(msg_id), request ? db::Value(request->subject) : db::Value::null(),
       db::Value(answer.name), db::Value(answer.value), db::Value(answer.success ? 1 : 0),
       db::Value(mod_API::program_path().string()),
       db::Value(request && !request->user_key.empty() ? request->user_key : Session().UserKey),
       request ? db::Value(request->site) : db::Value::null()});
}

}  // namespace

void register_connector_handler(std::string_view subject, ConnectorHandler handler) {
  std::lock_guard lock(registry_mutex());
  if (handler)
    handlers()[std::string(subject)] = std::move(handler);
  else if (auto it = handlers().find(subject); it != handlers().end())
    handlers().erase(it);
}

void register_quenda_budget_form(QuendaBudgetFormFactory factory) {
  std::lock_guard lock(registry_mutex());
  budget_form_factory() = std::move(factory);
}

ConnectorAnswer answer_connector_message(std::string_view msg_id, bool editable) {
  db::Connection& conn = Session().Connection();
  std::optional<ConnectorRequest> request = read_request(conn, vb::Trim(msg_id));
  ConnectorAnswer answer;
  if (!request) {
    answer = ConnectorAnswer::error(fmt::format("Mensagem não encontrada: {}", msg_id));
  } else if (ConnectorHandler handler = handler_of(request->subject); !handler) {
    answer = ConnectorAnswer::error(
        fmt::format("O pedido \"{}\" não é atendido por este programa.", request->subject));
  } else {
    request->editable = editable;
    answer = run(handler, *request);
  }
  write_response(vb::Trim(msg_id), request ? &*request : nullptr, answer);
  return answer;
}

}  // namespace core
