// Cls_Promissory: the record of one promissory note (`Promissory_Document`). A new note gets
// its key from the server, which the object then holds; saving over a key that names no note
// and deleting one that is not there report false.
#pragma once

#include <string>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::promissory {

class Cls_Promissory {
 public:
  std::string CurrentKey;
  std::string Documento;
  vb::DateTime Vencimento;  // a date never set is the zero date, 30/12/1899
  vb::DateTime Emissao;
  std::string Favorecido;
  std::string Cust_Pkey;
  vb::Currency Valor;
  std::string Avalista_1;
  std::string Avalista_2;
  std::string Objeto;
  std::string Praca_Pagavel;
  std::string Memo;
  vb::DateTime Data_Assinatura;

  bool VoqLoad(const std::string& key);
  bool VoqSave();
  bool VoqDelete(const std::string& key);
};

}  // namespace finance::promissory
