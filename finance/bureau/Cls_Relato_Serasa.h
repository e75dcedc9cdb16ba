// Cls_Relato_Serasa: writes the Relato file of payment experience for the credit bureau
// (130-character records, CR LF, Windows-1252) from the receivables added: a header, the
// relationship record of each customer never reported before (when asked), one record per
// title and a trailer. The send is logged with one item per record, the customers reported for
// their relationship are marked and the file's bytes are kept, all in one transaction; the
// file appears in the folder only once that transaction is committed, never half-written.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::bureau {

struct RelationshipRow;
struct TitleRow;

// The records, each exactly 130 characters.
std::string relato_header(const std::string& branch_cnpj, const vb::DateTime& first,
                          const vb::DateTime& last, bool correction, int periodicity);
// The customer's type: "2" under twelve month boundaries since `since` (to `today`), else "3"
// for an inactive customer (status "10"), else "1".
std::string relato_relationship(const RelationshipRow& c, const vb::DateTime& today);
std::string relato_title(const TitleRow& t);
std::string relato_trailer(long relationships, long titles);
// The amount in cents, zero-filled to 13 digits.
std::string relato_cents(vb::Currency value);

class Cls_Relato_Serasa {
 public:
  void Add(const std::string& tore_pkey);
  void Data_Inicial(const vb::DateTime& d) { first_ = d; }
  void Data_Final(const vb::DateTime& d) { last_ = d; }
  void Tipo_Remessa_Serasa(long v) { correction_ = v == 1; }
  void Periodicidade_Serasa(long v) { periodicity_ = v; }

  // False when the folder does not exist (nothing written). `sPath` gets its final separator;
  // `sFilename` the file's name. A failure after that raises, with nothing left behind.
  bool GerarArquivo(std::string& sPath, std::string& sFilename, bool bGerar_Relacionamento_Cliente);

  std::function<void(double& percent)> StatusAtual;
  std::function<void(double& percent)> StatusTotal;

 private:
  void total(double percent);
  void current(double percent);

  std::vector<std::string> keys_;
  vb::DateTime first_;
  vb::DateTime last_;
  bool correction_ = false;
  long periodicity_ = 2;
};

}  // namespace finance::bureau
