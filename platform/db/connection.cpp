#include "platform/db/connection.h"

#include <fmt/format.h>
#include <libpq-fe.h>

#include <cstring>
#include <list>
#include <unordered_map>

#include "platform/db/literal.h"
#include "platform/db/text_fold.h"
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

// Session settings sent with the start-up packet, so they cost no round trip: the text forms
// the value decoder reads, and backslashes that are plain characters inside quotes.
constexpr const char* kSessionOptions =
    "-c standard_conforming_strings=on -c datestyle=ISO,MDY -c intervalstyle=postgres "
    "-c bytea_output=hex -c extra_float_digits=1 -c lc_monetary=C -c client_min_messages=warning";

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

void check_no_nul(std::string_view sql) {
  if (sql.find('\0') != std::string_view::npos) {
    throw Error("22021", "O comando contém o caractere nulo, que o banco de dados não aceita.",
                std::string(sql.substr(0, sql.find('\0'))));
  }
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

struct Connection::Impl {
  struct Prepared {
    std::string name;
    std::vector<unsigned> param_oids;
    std::vector<unsigned> result_oids;  // effective built-in types of the result's columns
    std::list<std::string>::iterator lru;
  };

  ConnectionParams params;
  PGconn* pg = nullptr;
  int depth = 0;
  long savepoint_seq = 0;
  long statement_seq = 0;
  std::unordered_map<std::string, Prepared> prepared;
  std::list<std::string> lru;                       // statement texts, most recently used first
  std::unordered_map<unsigned, unsigned> type_map;  // extension type -> built-in type
  std::unordered_map<std::string, std::vector<std::string>> primary_keys;

  ~Impl() {
    if (pg) PQfinish(pg);
  }

  void connect();
  Error error_of(const PGresult* r, std::string_view sql) const;
  ResultPtr check(PGresult* r, std::string_view sql) const;
  ResultPtr exec_simple(std::string_view sql);
  // The result, and the effective types of its columns.
  std::pair<ResultPtr, std::vector<unsigned>> exec_params(std::string_view sql,
                                                          std::span<const Value> params);
  Prepared& prepare(const std::string& sql);
  void forget(const std::string& sql);
  unsigned effective_oid(unsigned type);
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
              options = kSessionOptions;
  add("connect_timeout", timeout);
  add("client_encoding", encoding);
  add("application_name", app);
  add("options", options);
  keys.push_back(nullptr);
  values.push_back(nullptr);
  pg = PQconnectdbParams(keys.data(), values.data(), 0);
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
  return Error(state, primary ? primary : trimmed(PQresultErrorMessage(r)), std::string(sql));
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
  check_no_nul(sql);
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
Connection::Impl::Prepared& Connection::Impl::prepare(const std::string& sql) {
  auto it = prepared.find(sql);
  if (it != prepared.end()) {
    lru.splice(lru.begin(), lru, it->second.lru);
    return it->second;
  }
  check_no_nul(sql);
  std::string name = "voq_" + std::to_string(++statement_seq);
  check(PQprepare(pg, name.c_str(), sql.c_str(), 0, nullptr), sql);
  ResultPtr d = check(PQdescribePrepared(pg, name.c_str()), sql);
  Prepared p;
  p.name = name;
  int n = PQnparams(d.get());
  p.param_oids.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) p.param_oids.push_back(PQparamtype(d.get(), i));
  p.result_oids = effective_oids(d.get());
  lru.push_front(sql);
  p.lru = lru.begin();
  auto& entry = prepared.emplace(sql, std::move(p)).first->second;
  if (prepared.size() > kStatementCacheSize) forget(lru.back());
  return entry;
}

void Connection::Impl::forget(const std::string& sql) {
  auto it = prepared.find(sql);
  if (it == prepared.end()) return;
  std::string name = it->second.name;
  lru.erase(it->second.lru);
  prepared.erase(it);
  // In a failed transaction the server refuses even this; the statement then lives on,
  // unused, until the connection closes.
  if (PQtransactionStatus(pg) != PQTRANS_INERROR) {
    wrap(PQexec(pg, ("DEALLOCATE " + name).c_str()));
  }
}

std::pair<ResultPtr, std::vector<unsigned>> Connection::Impl::exec_params(
    std::string_view sql_view, std::span<const Value> params) {
  std::string sql(sql_view);
  for (int attempt = 0;; ++attempt) {
    Prepared& p = prepare(sql);
    std::vector<std::optional<std::string>> texts;
    std::vector<const char*> values;
    texts.reserve(params.size());
    values.reserve(params.size());
    for (std::size_t i = 0; i < params.size(); ++i) {
      texts.push_back(encode_parameter(params[i], i < p.param_oids.size() ? p.param_oids[i] : 0));
      values.push_back(texts.back() ? texts.back()->c_str() : nullptr);
    }
    ResultPtr r = wrap(PQexecPrepared(pg, p.name.c_str(), static_cast<int>(values.size()),
                                      values.data(), nullptr, nullptr, 0));
    std::vector<unsigned> oids = p.result_oids;  // `p` may be forgotten below
    ExecStatusType status = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (status == PGRES_FATAL_ERROR && r && PQstatus(pg) == CONNECTION_OK) {
      const char* state = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
      std::string code = state ? state : "";
      // The statement went missing (DISCARD ALL) or the tables under it changed shape: prepare
      // it anew. Retried only outside a transaction, which the failure has not spoiled.
      if (code == "26000" || code == "0A000") {
        forget(sql);
        if (attempt == 0 && depth == 0) continue;
      }
    }
    return {check(r.release(), sql), std::move(oids)};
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
  if (params.empty()) {
    ResultPtr r = impl_->exec_simple(sql);
    std::vector<unsigned> oids = impl_->effective_oids(r.get());
    return impl_->to_recordset(std::move(r), oids);
  }
  auto [r, oids] = impl_->exec_params(sql, params);
  return impl_->to_recordset(std::move(r), oids);
}

std::int64_t Connection::execute(std::string_view sql, std::span<const Value> params) {
  ResultPtr r = params.empty() ? impl_->exec_simple(sql) : impl_->exec_params(sql, params).first;
  const char* tuples = PQcmdTuples(r.get());
  return (tuples && *tuples) ? std::strtoll(tuples, nullptr, 10) : 0;
}

void Connection::execute_script(std::string_view sql) { impl_->exec_simple(sql); }

void Connection::begin_transaction() {
  if (impl_->depth <= 0) {
    impl_->depth = 0;
    impl_->exec_simple("BEGIN");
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
  impl_->depth = 0;
  ResultPtr r = impl_->exec_simple("COMMIT");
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
    return;
  }
  impl_->depth = 0;
  try {
    impl_->exec_simple("ROLLBACK");
  } catch (const Error&) {
    // A lost connection has rolled back on the server already; anything else is news.
    if (PQstatus(impl_->pg) == CONNECTION_OK) throw;
  }
}

int Connection::transaction_depth() const { return impl_->depth; }

void Connection::with_savepoint(const std::function<void()>& fn) {
  if (impl_->depth == 0) {
    fn();
    return;
  }
  std::string name = "voq_sp_" + std::to_string(++impl_->savepoint_seq);
  impl_->exec_simple("SAVEPOINT " + name);
  try {
    fn();
  } catch (...) {
    if (impl_->depth > 0 && PQstatus(impl_->pg) == CONNECTION_OK) {
      impl_->exec_simple("ROLLBACK TO SAVEPOINT " + name);
      impl_->exec_simple("RELEASE SAVEPOINT " + name);
    }
    throw;
  }
  if (impl_->depth > 0) impl_->exec_simple("RELEASE SAVEPOINT " + name);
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
  impl_->exec_simple(sql);
}

vb::DateTime Connection::server_now() {
  return open("SELECT statement_timestamp()::timestamp").Fields(0).Value().as_date();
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
