// Cls_Contmatic_LC: the accounting-entry file of the Contmatic package, written for the bank
// statement: fixed-width lines of 332 characters, first every simple entry, then every
// multiple entry (its parent line with "M" on one side and its child lines). The entries are
// collected first; Gerar_Arquivo writes the whole file at once under the company's alias.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace exports::entries {

// One entry line.
class Cls_Contmatic_LC_Registro {
 public:
  std::string Numero_Lancamento;
  std::string Data;  // "yyyy-MM-dd"
  std::string Conta_Debito;
  std::string Conta_Credito;
  double Valor = 0;
  std::string Codigo_Historico;
  std::string Complemento;
  std::string CCDB;
  std::string CCCR;

  // The 332-character line; raises vb::RuntimeError 5 for a code longer than its field, a
  // negative value or a date that is none.
  std::string ToString() const;
};

// A multiple entry: the parent line with the total and the child lines that split it.
class Cls_Contmatic_LC_Multiplo {
 public:
  Cls_Contmatic_LC_Registro Registro_Pai;
  void Add_Lancamento_Filho(std::shared_ptr<Cls_Contmatic_LC_Registro> objRegistro);
  const std::vector<std::shared_ptr<Cls_Contmatic_LC_Registro>>& Registros_Filhos() const {
    return filhos_;
  }

 private:
  std::vector<std::shared_ptr<Cls_Contmatic_LC_Registro>> filhos_;
};

class Cls_Contmatic_LC {
 public:
  // Held as given: changes made to it before the file is written reach the file.
  void Add_Lancamento_Multiplo(std::shared_ptr<Cls_Contmatic_LC_Multiplo> objLancamentos);
  void Add_Lancamento_Simples(const std::string& sNumero_Lancamento, const std::string& sData,
                              const std::string& sConta_Credito, const std::string& sConta_Debito,
                              double dValor, const std::string& sCod_Historico,
                              const std::string& sComplemento);
  // Writes <folder>/<alias>.M<yy>; sPath comes in as the folder and goes out as the file.
  void Gerar_Arquivo(std::string& sPath, const std::string& sApelido,
                     const vb::DateTime& dData_Inicial);

 private:
  std::vector<std::string> simples_;
  std::vector<std::shared_ptr<Cls_Contmatic_LC_Multiplo>> multiplos_;
};

}  // namespace exports::entries
