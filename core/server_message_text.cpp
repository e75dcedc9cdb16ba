#include "core/server_message_text.h"

#include <string_view>

namespace Marn_Generic {
namespace {

struct Sentence {
  std::string_view sqlstate;  // a whole code, or a class of two characters
  std::string_view text;
};

// Whole codes first, then classes.
constexpr Sentence kSentences[] = {
    {"40P01", "Conflito de bloqueio com outra estação de trabalho (deadlock)."},
    {"40001", "Conflito com a gravação simultânea de outra estação de trabalho."},
    {"55P03", "O registro está bloqueado por outra estação de trabalho."},
    {"57014", "A operação foi cancelada por exceder o tempo limite."},
    {"22003", "Valor numérico fora do limite que o campo aceita."},
    {"22001", "Texto maior que o tamanho que o campo aceita."},
    {"22012", "Divisão por zero."},
    {"22007", "Data ou hora em formato inválido."},
    {"22008", "Data ou hora fora do limite aceito."},
    {"22P02", "Valor em formato inválido."},
    {"22021", "Texto com caracteres inválidos."},
    {"23505", "Registro duplicado."},
    {"23503", "Violação de chave estrangeira: outros dados dependem desta informação."},
    {"23502", "Campo obrigatório sem valor."},
    {"23514", "Valor recusado por uma regra do banco de dados."},
    {"25P02", "A transação foi desfeita por um erro anterior."},
    {"42P01", "Tabela inexistente no banco de dados."},
    {"42703", "Coluna inexistente no banco de dados."},
    {"42883", "Função inexistente no banco de dados."},
    {"42601", "Erro de sintaxe no comando SQL."},
    {"42501", "Permissão negada no banco de dados."},
    {"08", "A conexão com o servidor de banco de dados foi perdida."},
    {"57", "O servidor de banco de dados encerrou a operação."},
    {"53", "O servidor de banco de dados está sem recursos para concluir a operação."},
    {"22", "Dado inválido para o banco de dados."},
    {"23", "A operação viola uma regra de integridade do banco de dados."},
    {"42", "Comando SQL inválido."},
};

// The first name the server quoted ("relation "x" does not exist"), or "".
std::string quoted_name(const std::string& message) {
  const std::size_t open = message.find('"');
  if (open == std::string::npos) return {};
  const std::size_t close = message.find('"', open + 1);
  if (close == std::string::npos) return {};
  return message.substr(open + 1, close - open - 1);
}

}  // namespace

std::string ServerMessageText(const db::Error& e) {
  const std::string& state = e.sqlstate();
  if (state == "P0001" || state.rfind("VQ", 0) == 0) return e.server_message();
  std::string_view text = "Erro do servidor de banco de dados.";
  for (const Sentence& s : kSentences) {
    if (state == s.sqlstate || (s.sqlstate.size() == 2 && state.rfind(s.sqlstate, 0) == 0)) {
      text = s.text;
      break;
    }
  }
  std::string out(text);
  const std::string name = quoted_name(e.server_message());
  if (!name.empty()) out += " (" + name + ")";
  return out;
}

}  // namespace Marn_Generic
