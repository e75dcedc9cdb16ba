#include "platform/db/connection.h"

#include <fmt/format.h>
#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <list>
#include <stdexcept>
#include <unordered_map>

#include "platform/db/literal.h"
#include "platform/db/statement_heads.h"
#include "platform/db/text_fold.h"
#include "platform/db/time_zone.h"
#include "platform/db/value_codec.h"

namespace db {
namespace {

using ResultPtr = std::unique_ptr<PGresult, void (*)(PGresult*)>;

ResultPtr wrap(PGresult* r) { return ResultPtr(r, PQclear); }

std::string trimmed(const char* text) {
  std::string s = text ? text : "";
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

// Session settings sent with the start-up packet, so they cost no round trip and come back
// with every reconnection: the text forms the value decoder reads, and backslashes that are
// plain characters inside quotes. The limits follow (see session_options).
constexpr const char* kSessionOptions =
    "-c standard_conforming_strings=on -c datestyle=ISO,MDY -c intervalstyle=postgres "
    "-c bytea_output=hex -c extra_float_digits=1 -c lc_monetary=C -c client_min_messages=warning";

// A workstation that froze or was killed inside a transaction must not hold its locks (table,
// row, numbering) for ever: the server ends a transaction left idle this long, and checks
// this often during a long statement that the client is still there.
constexpr long kIdleInTransactionMs = 15 * 60 * 1000;
constexpr long kConnectionCheckMs = 10 * 1000;

constexpr const char* kRollbackOnlyText =
    "A transação foi desfeita por uma rotina interna ou por uma falha; o comando não foi "
    "executado e nada da transação foi gravado.";
constexpr const char* kLostInTransactionText =
    "A conexão com o banco de dados foi perdida durante a transação; nada dela foi gravado. "
    "Tente novamente.";

constexpr const char* kConnectTimeoutSeconds = "10";
constexpr std::size_t kStatementCacheSize = 256;

struct HostPort {
  std::string host;
  std::string port;
};

// "host", "host:port", "host,port" (as SQL Server writes it) or a socket folder.
HostPort split_server(const std::string& server) {
  if (server.empty() || server[0] == '/') return {server, {}};
  std::size_t sep = server.find_last_of(":,");
  if (sep == std::string::npos || server.find(':') != server.rfind(':')) return {server, {}};
  std::string port = server.substr(sep + 1);
  if (port.empty() || port.find_first_not_of("0123456789") != std::string::npos) {
    return {server, {}};
  }
  return {server.substr(0, sep), port};
}

void check_statement_text(std::string_view sql) {
  check_storable_text(sql, "O comando", sql.substr(0, sql.find('\0')));
}

// A caller who sent ROLLBACK (or ABORT) inside a transaction meant its work to be undone: the
// text is refused, and the transaction is made rollback-only so that nothing of it commits.
void refuse_transaction_control(Connection& conn, std::string_view sql) {
  const bool in_transaction = conn.transaction_depth() > 0;
  std::string word = transaction_control_in(sql, in_transaction);
  if (word.empty()) return;
  if (in_transaction && (word == "ROLLBACK" || word == "ABORT")) conn.abort_transaction();
  throw Error("25000",
              fmt::format("O comando {} não é aceito aqui: as transações são abertas, "
                          "concluídas e desfeitas só pelas rotinas de transação do sistema.",
                          word),
              std::string(sql));
}

const char* lock_mode_text(LockMode mode) {
  switch (mode) {
    case LockMode::Share:
      return "SHARE";
    case LockMode::ShareRowExclusive:
      return "SHARE ROW EXCLUSIVE";
    case LockMode::Exclusive:
      return "EXCLUSIVE";
    case LockMode::AccessExclusive:
      return "ACCESS EXCLUSIVE";
  }
  return "EXCLUSIVE";
}

}  // namespace

// Statement texts are looked up in the cache by view, without a copy.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Connection::Impl {
  struct Prepared {
    std::string name;
    std::vector<unsigned> param_oids;
    std::vector<unsigned> result_oids;  // effective built-in types of the result's columns
    std::list<std::string>::iterator lru;
    // Neither in nor outside a transaction does the text hold transaction control, so it
    // need not be read for it again.
    bool plain = false;
    // A parameter is an array (a list of keys): the statement is planned with the values of
    // each run, since a plan made for any list guesses its length and joins row by row.
    bool binds_array = false;
  };

  ConnectionParams params;
  PGconn* pg = nullptr;
  int depth = 0;
  // An inner level rolled back, or the connection was lost, while levels stay open: the
  // server transaction is gone and every statement is refused until the outermost level ends.
  bool rollback_only = false;
  long lock_timeout_ms = 20'000;
  std::string time_zone = workstation_time_zone();
  long savepoint_seq = 0;
  long statement_seq = 0;
  std::int64_t statements_run = 0;  // the callers' statements sent, for the benchmarks
  // Inside the `meanwhile` of each_row_together: statements sent, their answer not yet read.
  bool awaiting = false;
  void refuse_while_awaiting() const {
    if (awaiting)
      throw std::logic_error("a statement was run while the answer of others was awaited");
  }
  std::unordered_map<std::string, Prepared, TextHash, std::equal_to<>> prepared;
  std::list<std::string> lru;                       // statement texts, most recently used first
  std::unordered_map<unsigned, unsigned> type_map;  // extension type -> built-in type
  std::unordered_map<unsigned, bool> array_types;   // type -> whether it is an array
  std::unordered_map<std::string, std::vector<std::string>> primary_keys;

  ~Impl() {
    if (pg) PQfinish(pg);
  }

  void connect();
  std::string session_options() const;
  std::string begin_text() const;
  // The statement's parameter and column types, asked for through the unnamed statement in
  // one round trip, as a pooled connection must (see ConnectionParams::pooled).
  void describe_unnamed(const std::string& sql, Prepared& p);
  // Opens a new server session in place of a lost one (statement cache emptied).
  void reconnect();
  bool connected() const { return pg && PQstatus(pg) == CONNECTION_OK; }
  // A caller's statement: refused while the transaction is rollback-only; outside a
  // transaction a lost connection is opened again and the statement repeated once; inside
  // one the loss fails the transaction whole.
  template <class Run>
  auto guarded(std::string_view sql, Run&& run) -> decltype(run());
  // BEGIN, COMMIT, ROLLBACK and savepoints of the layer itself; never repeated.
  ResultPtr control(std::string_view sql);
  Error lost_in_transaction(const Error& e, std::string_view sql);
  Error error_of(const PGresult* r, std::string_view sql) const;
  ResultPtr check(PGresult* r, std::string_view sql) const;
  ResultPtr exec_simple(std::string_view sql);
  // The result, and the effective types of its columns (held by the statement cache, valid
  // until the next statement is prepared).
  std::pair<ResultPtr, const std::vector<unsigned>*> exec_params(bool planned_per_call,
                                                                 std::string_view sql,
                                                                 std::span<const Value> params);
  // The rows of statements sent in one pipeline, handed one at a time as they arrive;
  // `handed` counts them. With `whole`, each statement's rows come back as one recordset in
  // its place there instead, and no row is handed.
  std::int64_t exec_together(std::span<const Rows> statements, std::int64_t& handed,
                             std::function<void()>& meanwhile, std::vector<Recordset>* whole);
  // each_row_together and open_together: the checks, the pipeline, and its repetition on a
  // new session after a lost connection.
  std::int64_t together(Connection& self, std::span<const Rows> statements,
                        const std::function<void()>& meanwhile, std::vector<Recordset>* whole);
  // Reads every result of the statement being answered, handing its rows to `row` until a
  // failure: the first failing result is kept in `failed`, the first exception of `row` in
  // `raised`, and the rows after either are dropped.
  struct Outcome {
    ResultPtr failed = wrap(nullptr);
    std::exception_ptr raised;
    std::size_t failed_at = 0;  // the statement `failed` belongs to
  };
  // With `whole`, the statement's result is kept there as it came, whole.
  void hand_rows(const std::vector<unsigned>& oids,
                 const std::function<void(const Recordset&)>& row, Outcome& outcome, std::size_t at,
                 std::int64_t& handed, Recordset* whole);
  struct Bound;
  static Bound bind(const Prepared& p, std::span<const Value> params);
  bool stale_statement(const PGresult* r, std::string_view sql, bool retry);
  Prepared& prepare(std::string_view sql);
  void forget(std::string_view sql);
  // Whether `sql` is a prepared statement known to hold no transaction control.
  bool known_plain(std::string_view sql) const {
    auto it = prepared.find(sql);
    return it != prepared.end() && it->second.plain;
  }
  unsigned effective_oid(unsigned type);
  bool is_array_type(unsigned type);
  std::vector<unsigned> effective_oids(const PGresult* r);
  Recordset to_recordset(ResultPtr r, const std::vector<unsigned>& oids) const;
};

void Connection::Impl::connect() {
  HostPort hp = split_server(params.server);
  std::vector<const char*> keys, values;
  auto add = [&](const char* k, const std::string& v) {
    if (!v.empty()) {
      keys.push_back(k);
      values.push_back(v.c_str());
    }
  };
  add("host", hp.host);
  add("port", hp.port);
  add("dbname", params.database);
  add("user", params.user);
  add("password", params.password);
  std::string timeout = kConnectTimeoutSeconds, encoding = "UTF8", app = "VoqMarn",
              options = session_options();
  add("connect_timeout", timeout);
  add("client_encoding", encoding);
  add("application_name", app);
  // A pooler refuses the options of the start-up packet (it could not carry them from one
  // server session to the next): the settings it carries are set once connected, the others
  // by the pool's own connect query and, in every transaction, by SET LOCAL (begin_transaction).
  if (!params.pooled) add("options", options);
  keys.push_back(nullptr);
  values.push_back(nullptr);
  pg = PQconnectdbParams(keys.data(), values.data(), 0);
  if (pg && PQstatus(pg) != CONNECTION_OK && std::strstr(PQerrorMessage(pg), "TimeZone") &&
      time_zone.front() != '<') {
    // A server without the workstation's zone among its names still takes its offset.
    PQfinish(pg);
    pg = nullptr;
    time_zone = workstation_offset_zone();
    connect();
    return;
  }
  if (!pg || PQstatus(pg) != CONNECTION_OK) {
    std::string reason = pg ? trimmed(PQerrorMessage(pg)) : "sem memória";
    throw Error(
        "08001",
        fmt::format("Não foi possível conectar ao servidor \"{}\", banco de dados \"{}\": {}",
                    params.server, params.database, reason),
        "");
  }
  PQsetNoticeProcessor(
      pg, [](void*, const char*) {}, nullptr);
  if (params.pooled) {
    const std::string sets = fmt::format(
        "SET standard_conforming_strings = on; SET datestyle = 'ISO, MDY'; SET TimeZone = '{}'",
        time_zone);
    ResultPtr r = wrap(PQexec(pg, sets.c_str()));
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK && time_zone.front() != '<') {
      time_zone = workstation_offset_zone();
      wrap(PQexec(pg, fmt::format("SET TimeZone = '{}'", time_zone).c_str()));
    }
  }
}

// The limits a transaction keeps through a pooler, whose server sessions are shared: set
// for the transaction alone, in the same round trip as its BEGIN.
std::string Connection::Impl::begin_text() const {
  if (!params.pooled) return "BEGIN";
  return fmt::format(
      "BEGIN; SET LOCAL lock_timeout = {}; SET LOCAL idle_in_transaction_session_timeout = {}",
      lock_timeout_ms, kIdleInTransactionMs);
}

// The session runs in the workstation's zone, so that GETDATE() and now() give the local time
// of the workstation, not of the server.
std::string Connection::Impl::session_options() const {
  return fmt::format(
      "{} -c lock_timeout={} -c idle_in_transaction_session_timeout={} "
      "-c client_connection_check_interval={} -c TimeZone={}",
      kSessionOptions, lock_timeout_ms, kIdleInTransactionMs, kConnectionCheckMs, time_zone);
}

void Connection::Impl::reconnect() {
  if (pg) PQfinish(pg);
  pg = nullptr;
  prepared.clear();
  lru.clear();
  connect();
}

Error Connection::Impl::lost_in_transaction(const Error& e, std::string_view sql) {
  rollback_only = true;
  return Error(e.sqlstate(), std::string(kLostInTransactionText) + " (" + e.server_message() + ")",
               std::string(sql));
}

template <class Run>
auto Connection::Impl::guarded(std::string_view sql, Run&& run) -> decltype(run()) {
  refuse_while_awaiting();
  if (depth > 0 && rollback_only) throw Error("25P02", kRollbackOnlyText, std::string(sql));
  if (depth == 0 && !connected()) reconnect();
  ++statements_run;
  std::optional<Error> lost;
  try {
    return run();
  } catch (const Error& e) {
    if (connected()) throw;
    lost = e;
  }
  // The connection is gone (server restarted, backend ended): the server has undone what
  // was open. Outside a transaction nothing is lost but the session, so the statement runs
  // again on a new one.
  if (depth > 0) throw lost_in_transaction(*lost, sql);
  reconnect();
  return run();
}

ResultPtr Connection::Impl::control(std::string_view sql) {
  refuse_while_awaiting();
  if (depth == 0 && !connected()) reconnect();
  try {
    return exec_simple(sql);
  } catch (const Error& e) {
    if (connected()) throw;
    if (depth > 0) throw lost_in_transaction(e, sql);
    throw;
  }
}

Error Connection::Impl::error_of(const PGresult* r, std::string_view sql) const {
  const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
  const char* primary = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  if (PQstatus(pg) != CONNECTION_OK || !state) {
    std::string reason = trimmed(r ? PQresultErrorMessage(r) : PQerrorMessage(pg));
    if (reason.empty()) reason = trimmed(PQerrorMessage(pg));
    return Error(state ? state : "08006",
                 fmt::format("A conexão com o servidor \"{}\", banco de dados \"{}\", falhou: {}",
                             params.server, params.database, reason),
                 std::string(sql));
  }
  const auto field = [&](int code) {
    const char* v = PQresultErrorField(r, code);
    return std::string(v ? v : "");
  };
  ServerDiagnostics d;
  d.message = primary ? primary : trimmed(PQresultErrorMessage(r));
  d.detail = field(PG_DIAG_MESSAGE_DETAIL);
  d.table = field(PG_DIAG_TABLE_NAME);
  d.column = field(PG_DIAG_COLUMN_NAME);
  d.constraint = field(PG_DIAG_CONSTRAINT_NAME);
  d.raised_by_function = field(PG_DIAG_SOURCE_FILE) == "pl_exec.c";
  return Error::server_error(state, d, std::string(sql));
}

ResultPtr Connection::Impl::check(PGresult* raw, std::string_view sql) const {
  ResultPtr r = wrap(raw);
  ExecStatusType status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY) {
    return r;
  }
  if (status == PGRES_COPY_IN || status == PGRES_COPY_OUT || status == PGRES_COPY_BOTH) {
    throw Error("0A000", "COPY não é aceito por esta conexão.", std::string(sql));
  }
  throw error_of(r.get(), sql);
}

ResultPtr Connection::Impl::exec_simple(std::string_view sql) {
  check_statement_text(sql);
  std::string text(sql);
  return check(PQexec(pg, text.c_str()), sql);
}

unsigned Connection::Impl::effective_oid(unsigned type) {
  if (type < oid::kFirstNormal) return type;
  auto it = type_map.find(type);
  if (it != type_map.end()) return it->second;
  std::string id = std::to_string(type);
  const char* args[] = {id.c_str()};
  ResultPtr r = check(PQexecParams(pg,
                                   "SELECT typname, typtype, typbasetype FROM pg_type "
                                   "WHERE oid = $1::oid",
                                   1, nullptr, args, nullptr, nullptr, 0),
                      "pg_type");
  unsigned mapped = oid::kText;  // citext, enums and whatever else: read as text
  if (PQntuples(r.get()) == 1 && std::strcmp(PQgetvalue(r.get(), 0, 1), "d") == 0) {
    mapped = effective_oid(static_cast<unsigned>(std::stoul(PQgetvalue(r.get(), 0, 2))));
  }
  type_map.emplace(type, mapped);
  return mapped;
}

bool Connection::Impl::is_array_type(unsigned type) {
  auto it = array_types.find(type);
  if (it != array_types.end()) return it->second;
  std::string id = std::to_string(type);
  const char* args[] = {id.c_str()};
  ResultPtr r = check(PQexecParams(pg, "SELECT typcategory = 'A' FROM pg_type WHERE oid = $1::oid",
                                   1, nullptr, args, nullptr, nullptr, 0),
                      "pg_type");
  const bool array = PQntuples(r.get()) == 1 && std::strcmp(PQgetvalue(r.get(), 0, 0), "t") == 0;
  array_types.emplace(type, array);
  return array;
}

std::vector<unsigned> Connection::Impl::effective_oids(const PGresult* r) {
  int n = PQnfields(r);
  std::vector<unsigned> out;
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out.push_back(effective_oid(PQftype(r, i)));
  return out;
}

Recordset Connection::Impl::to_recordset(ResultPtr r, const std::vector<unsigned>& oids) const {
  return Recordset(r.release(), oids);
}

// Statements with parameters are prepared once per connection and kept by their text, the
// least recently used dropped beyond kStatementCacheSize. Describing the prepared statement
// tells the parameters' types, by which values are sent (an empty date, a flag) and the
// result's column types, resolved once.
Connection::Impl::Prepared& Connection::Impl::prepare(std::string_view sql_view) {
  auto it = prepared.find(sql_view);
  if (it != prepared.end()) {
    lru.splice(lru.begin(), lru, it->second.lru);
    return it->second;
  }
  check_statement_text(sql_view);
  std::string sql(sql_view);
  Prepared p;
  if (params.pooled) {
    describe_unnamed(sql, p);
  } else {
    std::string name = "voq_" + std::to_string(++statement_seq);
    check(PQprepare(pg, name.c_str(), sql.c_str(), 0, nullptr), sql);
    ResultPtr d = check(PQdescribePrepared(pg, name.c_str()), sql);
    p.name = name;
    int n = PQnparams(d.get());
    p.param_oids.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) p.param_oids.push_back(PQparamtype(d.get(), i));
    p.result_oids = effective_oids(d.get());
  }
  for (unsigned type : p.param_oids) p.binds_array = p.binds_array || is_array_type(type);
  p.plain = transaction_control_in(sql, true).empty() && transaction_control_in(sql, false).empty();
  lru.push_front(sql);
  p.lru = lru.begin();
  auto& entry = prepared.emplace(std::move(sql), std::move(p)).first->second;
  if (prepared.size() > kStatementCacheSize) forget(lru.back());
  return entry;
}

void Connection::Impl::describe_unnamed(const std::string& sql, Prepared& p) {
  // Parse and describe under one Sync: a pooler keeps one server session for both.
  if (PQenterPipelineMode(pg) != 1) throw error_of(nullptr, sql);
  const bool sent = PQsendPrepare(pg, "", sql.c_str(), 0, nullptr) == 1 &&
                    PQsendDescribePrepared(pg, "") == 1 && PQpipelineSync(pg) == 1;
  ResultPtr failed = wrap(nullptr), described = wrap(nullptr);
  for (int step = 0; sent && step < 2 && connected(); ++step) {
    while (PGresult* raw = PQgetResult(pg)) {
      ResultPtr r = wrap(raw);
      const ExecStatusType status = PQresultStatus(raw);
      if (status == PGRES_FATAL_ERROR && !failed)
        failed = std::move(r);
      else if (step == 1 && status == PGRES_COMMAND_OK)
        described = std::move(r);
    }
  }
  while (sent && connected()) {
    ResultPtr r = wrap(PQgetResult(pg));
    if (!r || PQresultStatus(r.get()) == PGRES_PIPELINE_SYNC) break;
  }
  if (PQexitPipelineMode(pg) != 1 || !sent) {
    const Error e = error_of(failed.get(), sql);
    PQfinish(pg);
    pg = nullptr;
    throw e;
  }
  if (failed || !described) check(failed ? failed.release() : nullptr, sql);
  p.name.clear();
  const int n = PQnparams(described.get());
  p.param_oids.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) p.param_oids.push_back(PQparamtype(described.get(), i));
  p.result_oids = effective_oids(described.get());
}

void Connection::Impl::forget(std::string_view sql) {
  auto it = prepared.find(sql);
  if (it == prepared.end()) return;
  std::string name = it->second.name;
  lru.erase(it->second.lru);
  prepared.erase(it);
  // In a failed transaction the server refuses even this; the statement then lives on,
  // unused, until the connection closes. An unnamed one was never kept.
  if (!name.empty() && PQtransactionStatus(pg) != PQTRANS_INERROR) {
    wrap(PQexec(pg, ("DEALLOCATE " + name).c_str()));
  }
}

// The values of one run of a prepared statement as libpq takes them.
struct Connection::Impl::Bound {
  std::vector<std::optional<std::string>> texts;
  std::vector<const char*> values;
  std::vector<int> lengths, formats;
  bool binary = false;
  const int* length_list() const { return binary ? lengths.data() : nullptr; }
  const int* format_list() const { return binary ? formats.data() : nullptr; }
  int count() const { return static_cast<int>(values.size()); }
};

Connection::Impl::Bound Connection::Impl::bind(const Prepared& p, std::span<const Value> params) {
  Bound b;
  // Bytes bound to a bytea parameter go as they are, in binary: a file of megabytes is not
  // doubled into hex text on the way.
  b.lengths.assign(params.size(), 0);
  b.formats.assign(params.size(), 0);
  b.texts.reserve(params.size());
  b.values.reserve(params.size());
  for (std::size_t i = 0; i < params.size(); ++i) {
    const unsigned type = i < p.param_oids.size() ? p.param_oids[i] : 0;
    if (type == oid::kBytea && params[i].kind() == Value::Kind::Bytes) {
      const Bytes& bytes = params[i].as_bytes();
      b.texts.emplace_back(std::nullopt);
      b.values.push_back(bytes.empty() ? "" : reinterpret_cast<const char*>(bytes.data()));
      b.lengths[i] = static_cast<int>(bytes.size());
      b.formats[i] = 1;
      b.binary = true;
      continue;
    }
    b.texts.push_back(encode_parameter(params[i], type));
    b.values.push_back(b.texts.back() ? b.texts.back()->c_str() : nullptr);
  }
  return b;
}

// The statement went missing (DISCARD ALL) or the tables under it changed shape: it is
// prepared anew, and run again when `retry` (outside a transaction, which the failure has not
// spoiled, and only on the first attempt).
bool Connection::Impl::stale_statement(const PGresult* r, std::string_view sql, bool retry) {
  if (!r || PQresultStatus(r) != PGRES_FATAL_ERROR || PQstatus(pg) != CONNECTION_OK) return false;
  const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
  const std::string code = state ? state : "";
  if (code != "26000" && code != "0A000") return false;
  forget(sql);
  return retry && depth == 0;
}

std::pair<ResultPtr, const std::vector<unsigned>*> Connection::Impl::exec_params(
    bool planned_per_call, std::string_view sql, std::span<const Value> params) {
  for (int attempt = 0;; ++attempt) {
    Prepared& p = prepare(sql);
    const Bound b = bind(p, params);
    // A statement binding a list runs unnamed, so the server plans it for the list it gets;
    // so does one its caller asked to be planned for each call's values.
    ResultPtr r =
        wrap(p.binds_array || planned_per_call || p.name.empty()
                 ? PQexecParams(pg, std::string(sql).c_str(), b.count(), p.param_oids.data(),
                                b.values.data(), b.length_list(), b.format_list(), 0)
                 : PQexecPrepared(pg, p.name.c_str(), b.count(), b.values.data(), b.length_list(),
                                  b.format_list(), 0));
    if (stale_statement(r.get(), sql, attempt == 0)) continue;
    // Past a failure `p` may be forgotten, but then check throws.
    ResultPtr ok = check(r.release(), sql);
    return {std::move(ok), &p.result_oids};
  }
}

void Connection::Impl::hand_rows(const std::vector<unsigned>& oids,
                                 const std::function<void(const Recordset&)>& row, Outcome& outcome,
                                 std::size_t at, std::int64_t& handed, Recordset* whole) {
  Recordset current;
  while (PGresult* raw = PQgetResult(pg)) {
    ResultPtr r = wrap(raw);
    const ExecStatusType status = PQresultStatus(raw);
    const bool stopped = outcome.failed || outcome.raised;
    if (whole && (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK)) {
      if (!stopped) *whole = Recordset(r.release(), oids);
    } else if (status == PGRES_SINGLE_TUPLE) {
      if (stopped) continue;
      current.take_row(r.release(), oids);
      // Counted before it is handed: a row that failed in the caller's hands is not handed
      // again.
      ++handed;
      try {
        row(current);
      } catch (...) {
        outcome.raised = std::current_exception();
      }
    } else if (status == PGRES_TUPLES_OK && PQntuples(raw) > 0) {
      // Single-row mode was refused: the rows came in one result, handed in turn.
      if (stopped) continue;
      Recordset all(r.release(), oids);
      for (; !all.EOF_() && !outcome.raised; all.MoveNext()) {
        ++handed;
        try {
          row(all);
        } catch (...) {
          outcome.raised = std::current_exception();
        }
      }
    } else if (status == PGRES_PIPELINE_ABORTED) {
      // Not run, because a statement before it failed: that failure is the one reported.
    } else if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK && !outcome.failed) {
      outcome.failed = std::move(r);
      outcome.failed_at = at;
    }
  }
}

std::int64_t Connection::Impl::exec_together(std::span<const Rows> statements, std::int64_t& handed,
                                             std::function<void()>& meanwhile,
                                             std::vector<Recordset>* whole) {
  for (int attempt = 0;; ++attempt) {
    // Prepared first: preparing waits for the server's answer, which a pipeline cannot.
    std::vector<const Prepared*> prepared_of;
    for (const Rows& s : statements) prepared_of.push_back(&prepare(s.sql));
    std::vector<Bound> bound;
    std::vector<std::vector<unsigned>> oids;  // kept: a failure may forget the statements
    for (std::size_t i = 0; i < statements.size(); ++i) {
      bound.push_back(bind(*prepared_of[i], statements[i].params));
      oids.push_back(prepared_of[i]->result_oids);
    }
    if (PQenterPipelineMode(pg) != 1) throw error_of(nullptr, statements.front().sql);
    bool sent = true;
    for (std::size_t i = 0; i < statements.size() && sent; ++i) {
      const Prepared& p = *prepared_of[i];
      const Bound& b = bound[i];
      // A statement binding a list runs unnamed, planned for the list it gets (as open does).
      sent = (p.binds_array || p.name.empty()
                  ? PQsendQueryParams(pg, std::string(statements[i].sql).c_str(), b.count(),
                                      p.param_oids.data(), b.values.data(), b.length_list(),
                                      b.format_list(), 0)
                  : PQsendQueryPrepared(pg, p.name.c_str(), b.count(), b.values.data(),
                                        b.length_list(), b.format_list(), 0)) == 1;
    }
    sent = sent && PQpipelineSync(pg) == 1;
    Outcome outcome;
    if (sent && meanwhile) {
      // Run once, also when the statements are repeated on a new session.
      const std::function<void()> work = std::move(meanwhile);
      meanwhile = nullptr;
      awaiting = true;
      try {
        work();
      } catch (...) {
        outcome.raised = std::current_exception();
      }
      awaiting = false;
    }
    if (sent) {
      for (std::size_t i = 0; i < statements.size() && connected(); ++i) {
        if (!whole) PQsetSingleRowMode(pg);
        hand_rows(oids[i], statements[i].row, outcome, i, handed, whole ? &(*whole)[i] : nullptr);
      }
      // The pipeline's end, after the last statement's results.
      while (connected()) {
        ResultPtr r = wrap(PQgetResult(pg));
        if (!r || PQresultStatus(r.get()) == PGRES_PIPELINE_SYNC) break;
      }
    }
    if (PQexitPipelineMode(pg) != 1 || !sent) {
      // Statements unsent or unanswered would keep the session in the pipeline: it is given
      // up, so that the failure counts as a lost connection.
      const Error e = error_of(outcome.failed.get(), statements.front().sql);
      PQfinish(pg);
      pg = nullptr;
      throw e;
    }
    if (!connected()) throw error_of(outcome.failed.get(), statements.front().sql);
    if (outcome.raised) std::rethrow_exception(outcome.raised);
    const std::string_view failed_sql = statements[outcome.failed_at].sql;
    if (outcome.failed && handed == 0 &&
        stale_statement(outcome.failed.get(), failed_sql, attempt == 0))
      continue;
    if (outcome.failed) check(outcome.failed.release(), failed_sql);
    return handed;
  }
}

// Connection

Connection::Connection(const ConnectionParams& params) : impl_(std::make_unique<Impl>()) {
  impl_->params = params;
  impl_->connect();
}

Connection::~Connection() = default;
Connection::Connection(Connection&&) noexcept = default;
Connection& Connection::operator=(Connection&&) noexcept = default;

const ConnectionParams& Connection::params() const { return impl_->params; }

Recordset Connection::open(std::string_view sql, std::span<const Value> params) {
  if (params.empty() || !impl_->known_plain(sql)) refuse_transaction_control(*this, sql);
  if (params.empty()) {
    ResultPtr r = impl_->guarded(sql, [&] { return impl_->exec_simple(sql); });
    std::vector<unsigned> oids = impl_->effective_oids(r.get());
    return impl_->to_recordset(std::move(r), oids);
  }
  auto [r, oids] = impl_->guarded(sql, [&] { return impl_->exec_params(false, sql, params); });
  return impl_->to_recordset(std::move(r), *oids);
}

Recordset Connection::open_planned(std::string_view sql, std::span<const Value> params) {
  if (params.empty()) return open(sql);
  if (!impl_->known_plain(sql)) refuse_transaction_control(*this, sql);
  auto [r, oids] = impl_->guarded(sql, [&] { return impl_->exec_params(true, sql, params); });
  return impl_->to_recordset(std::move(r), *oids);
}

std::int64_t Connection::each_row(std::string_view sql, std::span<const Value> params,
                                  const std::function<void(const Recordset&)>& row) {
  if (params.empty()) {
    Recordset rs = open(sql);
    std::int64_t handed = 0;
    for (; !rs.EOF_(); rs.MoveNext(), ++handed) row(rs);
    return handed;
  }
  const Rows statement[] = {{sql, params, row}};
  return each_row_together(statement);
}

std::int64_t Connection::each_row_together(std::span<const Rows> statements,
                                           const std::function<void()>& meanwhile) {
  return impl_->together(*this, statements, meanwhile, nullptr);
}

std::vector<Recordset> Connection::open_together(std::span<const Read> reads) {
  std::vector<Rows> statements;
  statements.reserve(reads.size());
  for (const Read& r : reads) statements.push_back({r.sql, r.params, {}});
  std::vector<Recordset> results(reads.size());
  impl_->together(*this, statements, {}, &results);
  return results;
}

std::int64_t Connection::Impl::together(Connection& self, std::span<const Rows> statements,
                                        const std::function<void()>& meanwhile,
                                        std::vector<Recordset>* whole) {
  if (statements.empty()) return 0;
  for (const Rows& s : statements)
    if (!known_plain(s.sql)) refuse_transaction_control(self, s.sql);
  Impl& i = *this;
  i.refuse_while_awaiting();
  const std::string_view first = statements.front().sql;
  if (i.depth > 0 && i.rollback_only) throw Error("25P02", kRollbackOnlyText, std::string(first));
  if (i.depth == 0 && !i.connected()) i.reconnect();
  i.statements_run += static_cast<std::int64_t>(statements.size());
  std::int64_t handed = 0;
  std::function<void()> work = meanwhile;
  try {
    return i.exec_together(statements, handed, work, whole);
  } catch (const Error& e) {
    if (i.connected()) throw;
    // Lost: as each_row.
    if (i.depth > 0) throw i.lost_in_transaction(e, first);
    if (handed > 0) throw;
  }
  i.reconnect();
  if (whole) std::fill(whole->begin(), whole->end(), Recordset());
  return i.exec_together(statements, handed, work, whole);
}

std::int64_t Connection::statements_run() const { return impl_->statements_run; }

std::int64_t Connection::execute(std::string_view sql, std::span<const Value> params) {
  if (params.empty() || !impl_->known_plain(sql)) refuse_transaction_control(*this, sql);
  ResultPtr r = impl_->guarded(sql, [&] {
    return params.empty() ? impl_->exec_simple(sql) : impl_->exec_params(false, sql, params).first;
  });
  const char* tuples = PQcmdTuples(r.get());
  return (tuples && *tuples) ? std::strtoll(tuples, nullptr, 10) : 0;
}

// A script may bracket its own work outside the layer's transactions, as long as it leaves
// none open; inside one it is held to the rule of every statement.
void Connection::execute_script(std::string_view sql) {
  if (impl_->depth > 0) {
    refuse_transaction_control(*this, sql);
    impl_->guarded(sql, [&] { return impl_->exec_simple(sql); });
    return;
  }
  // Whether it failed or not, a script may not leave a transaction of its own behind.
  auto left_open = [&] {
    return impl_->connected() && PQtransactionStatus(impl_->pg) != PQTRANS_IDLE;
  };
  try {
    impl_->guarded(sql, [&] { return impl_->exec_simple(sql); });
  } catch (const Error&) {
    if (left_open()) wrap(PQexec(impl_->pg, "ROLLBACK"));
    throw;
  }
  if (left_open()) {
    wrap(PQexec(impl_->pg, "ROLLBACK"));
    throw Error("25000",
                "O roteiro deixou uma transação aberta; ela foi desfeita e nada dela foi gravado.",
                std::string(sql));
  }
}

void Connection::begin_transaction() {
  if (impl_->depth <= 0) {
    impl_->depth = 0;
    impl_->rollback_only = false;
    try {
      impl_->control(impl_->begin_text());
    } catch (const Error&) {
      // Nothing was open: a connection lost while idle is simply opened again.
      if (impl_->connected()) throw;
      impl_->reconnect();
      impl_->control(impl_->begin_text());
    }
  }
  ++impl_->depth;
}

void Connection::commit() {
  if (impl_->depth <= 0) {
    impl_->depth = 0;
    return;
  }
  if (impl_->depth > 1) {
    --impl_->depth;
    return;
  }
  if (impl_->rollback_only) {
    impl_->depth = 0;
    impl_->rollback_only = false;
    throw Error("25P02",
                "A transação foi desfeita por uma rotina interna ou por uma falha antes de ser "
                "concluída; nada foi gravado.",
                "COMMIT");
  }
  ResultPtr r = wrap(nullptr);
  try {
    r = impl_->control("COMMIT");
  } catch (...) {
    impl_->depth = 0;
    impl_->rollback_only = false;
    throw;
  }
  impl_->depth = 0;
  // After a failed statement the server answers COMMIT by rolling back.
  if (std::strcmp(PQcmdStatus(r.get()), "ROLLBACK") == 0) {
    throw Error("25P02",
                "A transação foi desfeita porque um comando falhou dentro dela; nada foi gravado.",
                "COMMIT");
  }
}

void Connection::rollback() {
  if (impl_->depth <= 0) {
    impl_->depth = 0;
    impl_->rollback_only = false;
    return;
  }
  bool undone_already = impl_->rollback_only;
  --impl_->depth;
  // The levels still open belong to outer routines: their work is gone with this one.
  impl_->rollback_only = impl_->depth > 0;
  if (undone_already) return;
  try {
    impl_->exec_simple("ROLLBACK");
  } catch (const Error&) {
    // A lost connection has rolled back on the server already; anything else is news.
    if (impl_->connected()) throw;
  }
}

void Connection::abort_transaction() {
  if (impl_->depth <= 0 || impl_->rollback_only) return;
  impl_->rollback_only = true;
  try {
    impl_->exec_simple("ROLLBACK");
  } catch (const Error&) {
    if (impl_->connected()) throw;
  }
}

int Connection::transaction_depth() const { return impl_->depth; }

bool Connection::rollback_only() const { return impl_->depth > 0 && impl_->rollback_only; }

void Connection::set_lock_timeout(std::chrono::milliseconds timeout) {
  impl_->lock_timeout_ms = std::max<long>(0, static_cast<long>(timeout.count()));
  // Through a pooler the limit is set in each transaction (begin_text).
  if (impl_->connected() && !impl_->params.pooled) {
    impl_->exec_simple(fmt::format("SET lock_timeout = {}", impl_->lock_timeout_ms));
  }
}

std::chrono::milliseconds Connection::lock_timeout() const {
  return std::chrono::milliseconds(impl_->lock_timeout_ms);
}

void Connection::with_savepoint(const std::function<void()>& fn) {
  if (impl_->depth == 0) {
    fn();
    return;
  }
  std::string name = "voq_sp_" + std::to_string(++impl_->savepoint_seq);
  if (impl_->rollback_only) throw Error("25P02", kRollbackOnlyText, "SAVEPOINT " + name);
  impl_->control("SAVEPOINT " + name);
  // The savepoint is only ours to undo while the transaction that holds it is still open.
  auto alive = [&] { return impl_->depth > 0 && !impl_->rollback_only && impl_->connected(); };
  try {
    fn();
  } catch (...) {
    if (alive()) {
      impl_->control("ROLLBACK TO SAVEPOINT " + name);
      impl_->control("RELEASE SAVEPOINT " + name);
    }
    throw;
  }
  if (alive()) impl_->control("RELEASE SAVEPOINT " + name);
}

std::optional<Error> Connection::execute_ignoring_error(std::string_view sql,
                                                        std::span<const Value> params) {
  try {
    with_savepoint([&] { execute(sql, params); });
    return std::nullopt;
  } catch (const Error& e) {
    return e;
  }
}

void Connection::lock_table(std::string_view table, LockMode mode) {
  std::string sql = fmt::format("LOCK TABLE {} IN {} MODE", table, lock_mode_text(mode));
  if (!is_plain_identifier(table)) {
    throw Error("42602", fmt::format("Nome de tabela inválido: \"{}\".", table), "");
  }
  if (impl_->depth == 0) {
    throw Error("25P01", "O bloqueio de tabela só é possível dentro de uma transação.", sql);
  }
  impl_->guarded(sql, [&] { return impl_->exec_simple(sql); });
}

vb::DateTime Connection::server_now() {
  return open("SELECT GETDATE()").Fields(0).Value().as_date();
}

int Connection::server_process_id() const { return PQbackendPID(impl_->pg); }

std::vector<std::string> Connection::primary_key(std::string_view table) {
  if (!is_plain_identifier(table)) return {};
  std::string key = fold_case(table);
  if (auto it = impl_->primary_keys.find(key); it != impl_->primary_keys.end()) return it->second;
  std::vector<Value> args{Value(std::string(table))};
  Recordset rs = open(
      "SELECT a.attname FROM pg_index i "
      "JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey) "
      "WHERE i.indrelid = to_regclass($1) AND i.indisprimary "
      "ORDER BY array_position(i.indkey::int2[], a.attnum)",
      args);
  std::vector<std::string> columns;
  for (; !rs.EOF_(); rs.MoveNext()) columns.push_back(rs.Fields(0).Value().as_text());
  if (!columns.empty()) impl_->primary_keys.emplace(key, columns);
  return columns;
}

}  // namespace db
