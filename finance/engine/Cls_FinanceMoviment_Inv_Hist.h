// The day log of titles created by invoicing, buyer accounts, the cash desk's money-out and the
// portfolio receipt (`Invoice_Moviment_Day`), stamped with the server's time and the
// workstation's cash-desk account, for the cash-desk report.
#pragma once

#include <string>

namespace db {
class Connection;
}

namespace finance {

class Cls_FinanceMoviment_Inv_Hist {
 public:
  explicit Cls_FinanceMoviment_Inv_Hist(db::Connection& conn) : conn_(&conn) {}

  bool Add_ToReceive(const std::string& Tore_Fkey, const std::string& Fiou_Fkey,
                     bool Baixa_Carteira, const std::string& sSerie);
  bool Add_ToPay(const std::string& Topa_Fkey);

 private:
  db::Connection* conn_;
};

}  // namespace finance
