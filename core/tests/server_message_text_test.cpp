// What a user is shown of a server failure: a Portuguese sentence for each kind, never the
// server's English words, while the system's own Portuguese messages keep theirs.
#include "core/server_message_text.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerMessageTextTest, EachKindOfFailureIsToldInPortuguese) {
  struct Case {
    const char* sqlstate;
    const char* server;
    const char* shown;
  };
  const Case cases[] = {
      {"40P01", "deadlock detected",
       "Conflito de bloqueio com outra estação de trabalho (deadlock)."},
      {"22003", "numeric field overflow", "Valor numérico fora do limite que o campo aceita."},
      {"42P01", "relation \"missing\" does not exist",
       "Tabela inexistente no banco de dados. (missing)"},
      {"08006", "server closed the connection unexpectedly",
       "A conexão com o servidor de banco de dados foi perdida."},
      {"22P05", "unsupported Unicode escape sequence", "Dado inválido para o banco de dados."},
      {"XX000", "internal error", "Erro do servidor de banco de dados."},
      {"VQK02", "Saldo insuficiente: a saída de 3 do produto P",
       "Saldo insuficiente: a saída de 3 do produto P"},
      {"P0001", "O kardex do produto P não pode ser recalculado.",
       "O kardex do produto P não pode ser recalculado."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sqlstate);
    EXPECT_EQ(Marn_Generic::ServerMessageText(db::Error(c.sqlstate, c.server, "SELECT 1")),
              c.shown);
  }
}

}  // namespace
