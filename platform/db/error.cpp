/*
 * Builds the database errors the program raises and sorts them by SQLSTATE. A server refusal goes
 * through server_error, which keeps the server's own text and adds a Portuguese one for the user,
 * chosen by code and filled in from the diagnostics. Text can be checked before it is sent, and
 * bad text raises the same kind of error. Callers then ask the error whether the connection is
 * lost or another try may help.
 */
#include "platform/db/error.h"

#include <fmt/format.h>

namespace db {
namespace {

// what() carries the message and the code only: the statement may hold values that belong
// in no log line (passwords among them), so it stays in statement() for the caller to judge.
std::string describe(const std::string& sqlstate, const std::string& message) {
  if (sqlstate.empty()) return message;
  return message + " [SQLSTATE " + sqlstate + "]";
}

// The leading blank lets the phrase be spliced into a sentence; with no table named it vanishes
// and the sentence still reads well.
std::string in_table(const ServerDiagnostics& d) {
  return d.table.empty() ? "" : fmt::format(" da tabela \"{}\"", d.table);
}

// "Key (a, b)=(1, x) already exists." as "(a, b) = (1, x)"; empty when the detail is not so.
std::string key_of(const std::string& detail) {
  const std::string head = "Key ";
  // In the example above eq is 9, so the first part takes 6 characters from position 4, "(a, b)",
  // and the second takes 6 from position 11, "(1, x)".
  const size_t eq = detail.find(")=(");
  if (detail.rfind(head, 0) != 0 || eq == std::string::npos) return {};
  // The last parenthesis is sought because a value may hold some itself. When the values are never
  // closed, the search finds the one at eq and the detail is refused.
  const size_t close = detail.rfind(')');
  if (close == std::string::npos || close <= eq) return {};
  return detail.substr(head.size(), eq + 1 - head.size()) + " = " +
         detail.substr(eq + 2, close - eq - 1);
}

// The Portuguese of a refusal the server reported, by its SQLSTATE (the classes a user may
// meet); messages the program's own server functions raise are already Portuguese.
std::string portuguese(const std::string& state, const ServerDiagnostics& d) {
  // Exact codes are tested before their class: 40P01 before the rest of class 40, and 57014 before
  // class 57, which would otherwise report a cancelled statement as a lost connection. A code of
  // class 22 without its own line falls through to the last message.
  const std::string cls = state.substr(0, 2);
  if (d.raised_by_function || state.empty()) return d.message;
  if (state == "40P01")
    return "Outra estação de trabalho usava os mesmos registros ao mesmo tempo e o banco de "
           "dados interrompeu esta operação para evitar um impasse. Tente novamente.";
  if (cls == "40")
    return "A operação conflitou com a de outra estação de trabalho e foi interrompida. Tente "
           "novamente.";
  if (state == "55P03") return "O registro está sendo usado por outra estação de trabalho.";
  if (state == "57014") return "A operação foi cancelada por exceder o tempo limite.";
  if (state == "22021" || state == "22P05")
    return "O texto contém caracteres inválidos (fora da codificação UTF-8) e não pode ser "
           "gravado.";
  if (state == "22001")
    return "Um texto é maior do que o campo" + in_table(d) + " aceita. Abrevie-o e tente de novo.";
  if (state == "22003") return "Um valor numérico é grande demais para o campo" + in_table(d) + ".";
  if (state == "22012") return "Divisão por zero.";
  if (state == "22007" || state == "22008") return "Uma data ou hora informada é inválida.";
  if (state == "22P02" || state == "22018")
    return "Um valor não está no formato que o campo" + in_table(d) + " aceita.";
  if (state == "23502")
    return fmt::format("O campo obrigatório \"{}\"{} não foi preenchido.", d.column, in_table(d));
  if (state == "23505") {
    const std::string key = key_of(d.detail);
    return "Já existe um registro" + in_table(d) + " com " +
           (key.empty() ? "a mesma chave" : "a chave " + key) + ".";
  }
  if (state == "23503")
    return "O registro" + in_table(d) +
           " está ligado a outros registros ou a um registro que não existe.";
  if (state == "23514" || state == "23P01")
    return fmt::format("Um valor não atende à regra \"{}\"{}.", d.constraint, in_table(d));
  // The user sees only the code here; the server's own wording stays available in the error's
  // server message.
  if (cls == "42")
    return fmt::format(
        "O comando enviado ao banco de dados não pôde ser executado (erro interno {}). O erro "
        "foi registrado; contacte o suporte técnico.",
        state);
  if (cls == "53")
    return "O servidor de banco de dados está sem recursos (memória, disco ou conexões).";
  if (cls == "08" || cls == "57")
    return "A conexão com o servidor de banco de dados foi interrompida.";
  return fmt::format("O banco de dados recusou a operação (código {}).", state);
}

}  // namespace

// For errors with a single text, which serves as both the server's message and the user's. Both
// are passed as copies, since the same string is used twice.
Error::Error(std::string sqlstate, std::string server_message, std::string statement)
    : Error(sqlstate, server_message, server_message, std::move(statement)) {}

// The base class is built first, so describe reads the code and the text before they are moved
// into the members.
Error::Error(std::string sqlstate, std::string server_message, std::string user_message,
             std::string statement)
    : std::runtime_error(describe(sqlstate, user_message)),
      sqlstate_(std::move(sqlstate)),
      server_message_(std::move(server_message)),
      user_message_(std::move(user_message)),
      statement_(std::move(statement)) {}

Error Error::server_error(std::string sqlstate, const ServerDiagnostics& diagnostics,
                          std::string statement) {
  // Worked out before sqlstate is moved away on the next line.
  std::string user = portuguese(sqlstate, diagnostics);
  return Error(std::move(sqlstate), diagnostics.message, std::move(user), std::move(statement));
}

namespace {

// The length of the well-formed UTF-8 sequence at `at`, or 0 (overlong forms, surrogates and
// code points past U+10FFFF are not well formed).
size_t utf8_sequence(std::string_view s, size_t at) {
  // Plain char may be signed, and then bytes from 0x80 up would compare as negative numbers.
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = byte(at);
  if (c < 0x80) return 1;
  size_t n;
  // The range allowed for the second byte, narrowed after four lead bytes. E0 80 80 would be an
  // overlong form, ED A0 80 the surrogate U+D800, F0 80 80 80 overlong again and F4 90 80 80 the
  // code point U+110000. C0 and C1 could only start overlong forms, so no branch takes them.
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is refused before its missing bytes are read.
  if (at + n > s.size()) return 0;
  if (byte(at + 1) < lo || byte(at + 1) > hi) return 0;
  for (size_t i = 2; i < n; ++i)
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  return n;
}

}  // namespace

void check_storable_text(std::string_view text, std::string_view subject,
                         std::string_view statement) {
  for (size_t at = 0; at < text.size();) {
    // Tested apart because a null character is well-formed UTF-8 and would pass the check below,
    // while PostgreSQL text cannot hold it.
    if (text[at] == '\0')
      throw Error(
          "22021",
          fmt::format("{} contém o caractere nulo, que o banco de dados não aceita.", subject),
          std::string(statement));
    const size_t n = utf8_sequence(text, at);
    if (n == 0)
      throw Error("22021",
                  fmt::format("{} contém caracteres inválidos (fora da codificação UTF-8), que o "
                              "banco de dados não aceita.",
                              subject),
                  std::string(statement));
    // n is at least 1 here, so the loop always advances; "ã" (C3 A3) moves it by 2. An empty text
    // passes.
    at += n;
  }
}

bool Error::is_connection_failure() const {
  // Besides class 08, these are the codes with which the server ends or refuses a session:
  // shutdown, crash, still starting, and a transaction left idle too long. 57014 is absent because
  // a cancelled statement leaves the session alive.
  return sqlstate_.rfind("08", 0) == 0 || sqlstate_ == "57P01" || sqlstate_ == "57P02" ||
         sqlstate_ == "57P03" || sqlstate_ == "25P03";
}

bool Error::may_succeed_on_retry() const {
  if (is_connection_failure()) return true;
  std::string cls = sqlstate_.substr(0, 2);
  // Conflicts, scarce resources, locks, operator intervention and system errors can pass with
  // time. Bad data or a broken constraint (22, 23) would fail the same way again, and an error
  // without a code counts as final.
  return cls == "40" || cls == "53" || cls == "55" || cls == "57" || cls == "58";
}

}  // namespace db
