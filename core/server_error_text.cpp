/*
 * Turns a database error into one Portuguese sentence for the user. The SQLSTATE picks the
 * sentence from a fixed table, and the first quoted name in the server's text is put into it where
 * the sentence has a place for one. Codes outside the table fall back to a connection message or a
 * general refusal, so a text always comes back.
 */
#include "core/server_error_text.h"

#include <fmt/format.h>

namespace core {
namespace {

// The first name the server's text quotes ("column \"x\" does not exist" gives x).
std::string quoted(std::string_view text) {
  // A missing or unpaired quote gives an empty result, which makes the caller use the sentence
  // without a name.
  const std::size_t begin = text.find('"');
  if (begin == std::string_view::npos) return {};
  const std::size_t end = text.find('"', begin + 1);
  if (end == std::string_view::npos) return {};
  return std::string(text.substr(begin + 1, end - begin - 1));
}

struct Known {
  std::string_view sqlstate;
  const char* with_name;     // {} stands for the quoted name
  const char* without_name;  // when the server's text quotes none
};

// An empty with_name marks a code whose sentence takes no name; the others hold exactly one {},
// matching the single argument given to format.
constexpr Known kKnown[] = {
    {"42703", "A coluna \"{}\" não existe no banco de dados.",
     "Uma coluna consultada não existe no banco de dados."},
    {"42P01", "A tabela \"{}\" não existe no banco de dados.",
     "Uma tabela consultada não existe no banco de dados."},
    {"42883", "A função \"{}\" não existe no banco de dados.",
     "Uma função do banco de dados consultada não existe."},
    {"42601", "Erro de sintaxe no comando SQL, próximo a \"{}\".",
     "Erro de sintaxe no comando SQL."},
    {"23505", "Valor duplicado: a restrição \"{}\" não admite dois registros iguais.",
     "Valor duplicado: já existe um registro com esses dados."},
    {"23503", "A restrição \"{}\" liga este registro a outros dados.",
     "Este registro está ligado a outros dados."},
    {"23502", "O campo \"{}\" é de preenchimento obrigatório.",
     "Um campo obrigatório não foi preenchido."},
    {"23514", "A regra \"{}\" do banco de dados recusou o valor.",
     "Uma regra do banco de dados recusou o valor."},
    {"22P02", "Valor inválido: \"{}\".", "Valor inválido para o tipo do campo."},
    {"22001", "", "Texto longo demais para o campo."},
    {"22003", "", "Número fora do intervalo aceito pelo campo."},
    {"22008", "", "Data ou hora fora do intervalo aceito."},
    {"22012", "", "Divisão por zero."},
    {"40P01", "", "Conflito com outra estação (deadlock)."},
    {"55P03", "", "O registro está em uso por outra estação."},
    {"57014", "", "O comando foi cancelado por exceder o tempo limite."},
};

}  // namespace

std::string server_error_text(std::string_view sqlstate, std::string_view server_text) {
  // Raised by the system's own server functions and triggers, in Portuguese already.
  if (sqlstate == "P0001") return std::string(server_text);
  for (const Known& k : kKnown) {
    if (k.sqlstate != sqlstate) continue;
    const std::string name = quoted(server_text);
    // For 23505 and a text quoting "uk_a", the sentence names the restriction uk_a; with nothing
    // quoted, the general duplicate sentence is used.
    if (name.empty() || *k.with_name == '\0') return k.without_name;
    return fmt::format(fmt::runtime(k.with_name), name);
  }
  // The first two characters are the error class, so 08006 and 08001 both match. A shorter or
  // empty code simply does not compare equal.
  if (sqlstate.substr(0, 2) == "08") return "A conexão com o banco de dados falhou.";
  return "O banco de dados recusou a operação.";
}

}  // namespace core
