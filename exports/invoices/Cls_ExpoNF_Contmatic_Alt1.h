// Cls_ExpoNF_Contmatic_Alt1: the Contimatic alternative layout of a period's outgoing documents
// of the company's branch: per document a line of 320 characters for its lowest ICMS rate and
// a "*" line of 51 for each further rate. The file appears whole or not at all; a value that
// does not fit its field stops the export.
#pragma once

#include <string>

#include "platform/vb/datetime.h"

namespace exports::invoices {

class Cls_ExpoNF_Contmatic_Alt1 {
 public:
  void Apelido_da_Empresa(const std::string& a);
  void Especie_Nota_Fiscal(std::string e) { especie_ = std::move(e); }
  void Data_Final(vb::DateTime d) { last_ = d; }
  void Data_Inicial(vb::DateTime d) { first_ = d; }
  void Path(std::string p) { path_ = std::move(p); }
  void Serie_Interna(std::string s) { serie_interna_ = std::move(s); }
  void Serie_Nota_Fiscal(std::string s) { serie_nf_ = std::move(s); }

  // Writes <folder>/<alias>.S<MM>; returns the documents written (0: no file).
  long MakeFile_Saida();
  const std::string& file() const { return file_; }

 private:
  std::string apelido_ = "0000", especie_, path_, serie_interna_, serie_nf_, file_;
  vb::DateTime first_, last_;
};

}  // namespace exports::invoices
