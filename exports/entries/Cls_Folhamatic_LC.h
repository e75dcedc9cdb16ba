// Cls_Folhamatic_LC: the accounting-entry file of the Folhamatic package, written for the bank
// statement: one fixed-width line of 342 characters per entry, with the typist's name, no
// header and no closing line. Gerar_Arquivo writes the whole file at once.
#pragma once

#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace exports::entries {

class Cls_Folhamatic_LC_Registro {
 public:
  std::string Conta_Debito;
  std::string Conta_Credito;
  std::string Codigo_Historico;
  double Valor = 0;
  std::string Data;  // "yyyy-MM-dd"
  std::string Complemento;
  std::string Nome_Digitador;
  std::string Numero_Arquivamento;

  std::string ToString() const;
};

class Cls_Folhamatic_LC {
 public:
  void Add_Lancamento_Simples(const std::string& Numero_Arquivamento, const std::string& sData,
                              const std::string& sConta_Credito, const std::string& sConta_Debito,
                              double dValor, const std::string& sCod_Historico,
                              const std::string& sComplemento, const std::string& sNome_Digitador);
  // Writes <folder>/<alias>.<MM>; sPath comes in as the folder and goes out as the file.
  void Gerar_Arquivo(std::string& sPath, const std::string& sApelido,
                     const vb::DateTime& dData_Inicial);

 private:
  std::vector<std::string> lines_;
};

}  // namespace exports::entries
