// The history of a movement made from a standard financial history (`historicos_financeiros`)
// or a free text, with its placeholders filled from a title, its customer or supplier and a
// reference month: "@T_NUMERO", "@T_DESCRICAO", "@SC_NOME", "@T_CHAVE", "@MESANO-1", "@MESANO"
// and "@ANO", each replaced once, found in any letter case.
#pragma once

#include <string>

#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace finance {

class Cls_FinanceMoviment_History {
 public:
  explicit Cls_FinanceMoviment_History(db::Connection& conn) : conn_(&conn) {}

  void Natureza(int n) { natureza_ = n; }
  void Titulo_Pkey(const std::string& k) { titulo_ = k; }
  // A blank title key and nature 0 keep what was set before; 1900-01-01 as the reference date
  // stands for the server's current date.
  void GetHistorico(const std::string& sHifn_Pkey, const std::string& sTitulo_Pkey, int Natureza,
                    const std::string& sCustomHistorico, vb::DateTime dData_Referencia);
  const std::string& Historico() const { return historico_; }
  const std::string& Complemento() const { return complemento_; }

 private:
  std::string fill(std::string text, vb::DateTime base);

  db::Connection* conn_;
  int natureza_ = 0;
  std::string titulo_;
  std::string historico_;
  std::string complemento_;
};

}  // namespace finance
