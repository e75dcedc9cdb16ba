// Cls_Dominio_LC: the accounting-entry file of the Domínio package, written for the bank
// statement: a header "01" naming the company and the period, one fixed-width line "02" of 706
// characters per entry and the closing line "9". Gerar_Arquivo writes the whole file at once.
#pragma once

#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace exports::entries {

class Cls_Dominio_LC_Registro {
 public:
  std::string Sequencial;
  vb::DateTime Data_do_Lancamento;
  double Valor_Lancamento = 0;
  std::string Conta_Debito;
  std::string Conta_Credito;
  std::string Complemento_do_Historico;
  std::string Codigo_Historico;
  std::string Codigo_Filial_Matriz;

  std::string ToString() const;
};

class Cls_Dominio_LC {
 public:
  void Add_Lancamento_Simples(const std::string& sCodigo_Filial_Matriz,
                              const std::string& sNumero_Lancamento, const std::string& sData,
                              const std::string& sConta_Credito, const std::string& sConta_Debito,
                              double dValor, const std::string& sCod_Historico,
                              const std::string& sComplemento);
  // Writes <folder>/<code>.TXT; sPath comes in as the folder and goes out as the file. The
  // header carries the CNPJ of the session's branch.
  void Gerar_Arquivo(std::string& sPath, const std::string& sApelido,
                     const vb::DateTime& dData_Inicial, const vb::DateTime& dData_Final);

 private:
  std::vector<std::string> lines_;
};

}  // namespace exports::entries
