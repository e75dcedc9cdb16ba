// Cls_MyExpress_LC: the cash-book file of the MyExpress package for one bank account: the
// header "00" with the company's CNPJ and one "|"-separated line "01" per movement, credit or
// debit of the account. Gerar_Arquivo writes the whole file at once.
#pragma once

#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace exports::entries {

class Cls_MyExpress_LC_Registro {
 public:
  std::string Codigo_Empresa;
  vb::DateTime Data_Lancamento;
  std::string Codigo_Conta;
  std::string Codigo_Historico;
  std::string Complemento_Historico;
  std::string Credito_Debito;
  double Valor = 0;

  // A "|" inside a text becomes a blank, so no text adds a field.
  std::string ToString() const;
};

class Cls_MyExpress_LC {
 public:
  void Add_Lancamento(const std::string& Codigo_Empresa, const vb::DateTime& Data_Lancamento,
                      const std::string& Codigo_Conta, const std::string& Codigo_Historico,
                      const std::string& Complemento_Historico, const std::string& Credito_Debito,
                      double Valor);
  // Writes <folder>/MyExpress_<ddMMyyyy of the server's day>_<account>.TXT; sPath comes in as
  // the folder and goes out as the file.
  void Gerar_Arquivo(std::string& sPath, const std::string& sCNPJ,
                     const std::string& sCodigo_Conta);

 private:
  std::vector<std::string> lines_;
};

}  // namespace exports::entries
