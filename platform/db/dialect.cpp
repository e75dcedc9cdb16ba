#include "platform/db/dialect.h"

#include <set>

#include "platform/db/connection.h"
#include "platform/db/dialect_lexer.h"
#include "platform/db/dialect_translator.h"

namespace db {

namespace {

using dialect::Token;
using dialect::TokenKind;
using Tokens = std::vector<Token>;

constexpr std::string_view kFormulaPrefix = "Fórmula inválida: ";
constexpr std::string_view kQueryPrefix = "Consulta inválida: ";

// Words that write or change something, refused in formulas and queries alike.
const std::set<std::string, std::less<>> kWritingWords = {
    "ALTER",  "CALL",    "COPY",   "CREATE", "DECLARE",  "DELETE", "DO",     "DROP",
    "EXEC",   "EXECUTE", "GRANT",  "INSERT", "INTO",     "LISTEN", "LOCK",   "MERGE",
    "NOTIFY", "PREPARE", "REVOKE", "SET",    "TRUNCATE", "UPDATE", "VACUUM",
};

// Clauses and set operations: a formula holding one of them is a query, not an expression.
const std::set<std::string, std::less<>> kClauseWords = {
    "EXCEPT", "FETCH",   "FOR",   "FROM",   "GROUP", "HAVING",    "INTERSECT",
    "JOIN",   "LATERAL", "LIMIT", "OFFSET", "ORDER", "RETURNING", "SELECT",
    "TABLE",  "TOP",     "UNION", "VALUES", "WHERE", "WINDOW",    "WITH",
};

std::string lower_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Server functions whose effect goes beyond their result: sleeping, files, other sessions,
// sequences, settings, remote servers, queries run from a text.
bool is_unsafe_function(std::string_view name) {
  const std::string n = lower_ascii(name);
  for (std::string_view prefix : {"pg_", "lo_", "dblink"})
    if (n.starts_with(prefix)) return true;
  return n == "set_config" || n == "nextval" || n == "setval" ||
         n.find("_to_xml") != std::string::npos;
}

[[noreturn]] void fail(std::string_view prefix, const std::string& reason, std::string_view text) {
  throw DialectError(std::string(prefix) + reason, std::string(text));
}

void check_safe(const Tokens& tokens, std::string_view prefix, std::string_view text) {
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.is(TokenKind::Word) && kWritingWords.contains(dialect::upper_ascii(t.text)))
      fail(prefix, "comando não permitido \"" + t.text + "\".", text);
    const bool called = i + 1 < tokens.size() && tokens[i + 1].is(TokenKind::LeftParen);
    if (called && (t.is(TokenKind::Word) || t.is(TokenKind::QuotedName)) &&
        is_unsafe_function(t.text))
      fail(prefix, "função não permitida \"" + t.text + "\".", text);
  }
}

void check_expression(const Tokens& tokens, std::string_view text) {
  if (tokens.empty()) fail(kFormulaPrefix, "fórmula vazia.", text);
  int depth = 0;
  for (const Token& t : tokens) {
    if (t.is(TokenKind::Comment)) fail(kFormulaPrefix, "comentários não são permitidos.", text);
    if (t.is(TokenKind::LeftParen)) ++depth;
    if (t.is(TokenKind::RightParen)) --depth;
    const bool separator =
        t.is(TokenKind::Semicolon) || (depth == 0 && (t.is(TokenKind::Comma) || t.is_word("AS")));
    if (separator) fail(kFormulaPrefix, "a fórmula deve ser uma única expressão.", text);
    if (t.is(TokenKind::Word) && kClauseWords.contains(dialect::upper_ascii(t.text)))
      fail(kFormulaPrefix, "\"" + t.text + "\" não é permitido em uma fórmula.", text);
  }
  check_safe(tokens, kFormulaPrefix, text);
}

// One SELECT, possibly closed by a semicolon, which is dropped.
void check_query(Tokens& tokens, std::string_view text) {
  while (!tokens.empty() &&
         (tokens.back().is(TokenKind::Comment) || tokens.back().is(TokenKind::Semicolon))) {
    const bool semicolon = tokens.back().is(TokenKind::Semicolon);
    tokens.pop_back();
    if (semicolon) break;
  }
  const Token* first = nullptr;
  for (const Token& t : tokens) {
    if (t.is(TokenKind::Semicolon)) fail(kQueryPrefix, "mais de um comando na consulta.", text);
    if (!first && !t.is(TokenKind::Comment)) first = &t;
  }
  if (!first ||
      !(first->is_word("SELECT") || first->is_word("WITH") || first->is(TokenKind::LeftParen)))
    fail(kQueryPrefix, "a consulta deve ser um SELECT.", text);
  check_safe(tokens, kQueryPrefix, text);
}

// A read that cannot write: a read-only transaction of its own, or, inside the caller's
// transaction, a read-only savepoint; both undone afterwards, whatever happened inside.
class ReadOnlyScope {
 public:
  explicit ReadOnlyScope(Connection& conn) : conn_(conn), own_(conn.transaction_depth() == 0) {
    if (own_)
      conn_.begin_transaction();
    else
      conn_.execute("SAVEPOINT voq_formula");
    try {
      // Going read-only is allowed at any point of a transaction; the savepoint's rollback
      // restores the caller's read-write mode.
      conn_.execute(own_ ? "SET TRANSACTION READ ONLY" : "SET LOCAL transaction_read_only = on");
    } catch (...) {
      undo();
      throw;
    }
  }
  ~ReadOnlyScope() { undo(); }
  ReadOnlyScope(const ReadOnlyScope&) = delete;
  ReadOnlyScope& operator=(const ReadOnlyScope&) = delete;

 private:
  void undo() noexcept {
    try {
      if (own_) {
        conn_.rollback();
      } else {
        conn_.execute("ROLLBACK TO SAVEPOINT voq_formula");
        conn_.execute("RELEASE SAVEPOINT voq_formula");
      }
    } catch (...) {
      // The connection itself failed; the caller's next statement reports it.
    }
  }

  Connection& conn_;
  bool own_;
};

}  // namespace

DialectError::DialectError(std::string message, std::string text)
    : Error("42601", std::move(message), std::move(text)) {}

std::string translate_sql(std::string_view query) {
  Tokens tokens = dialect::tokenize(query, kQueryPrefix);
  check_query(tokens, query);
  return dialect::Translator(tokens, kQueryPrefix, query).run();
}

std::string translate_expression(std::string_view expression) {
  const Tokens tokens = dialect::tokenize(expression, kFormulaPrefix);
  check_expression(tokens, expression);
  return dialect::Translator(tokens, kFormulaPrefix, expression).run();
}

Value evaluate_expression(Connection& conn, std::string_view expression,
                          std::span<const Value> params) {
  const std::string sql = "SELECT (" + translate_expression(expression) + ")";
  ReadOnlyScope scope(conn);
  return conn.open(sql, params).Fields(0).Value();
}

}  // namespace db
