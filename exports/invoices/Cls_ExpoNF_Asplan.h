// Cls_ExpoNF_Asplan: the Asplan package's files of a period's documents: outgoing ("MS"
// document lines per document, CFOP and ICMS rate, "IS" item lines) and incoming ("ME" and
// "IE": supplier documents and the company's own entry documents, per document and rate).
// Fixed width, CR LF. Both files of a run appear whole or not at all; a value that does not
// fit its field, or a negative amount, stops the export before any file.
#pragma once

#include <string>

#include "platform/vb/datetime.h"

namespace exports::invoices {

class Cls_ExpoNF_Asplan {
 public:
  void Codigo_da_Empresa(const std::string& c);
  void Especie_Nota_Fiscal(std::string e) { especie_ = std::move(e); }
  void Data_Final(vb::DateTime d) { last_ = d; }
  void Data_Inicial(vb::DateTime d) { first_ = d; }
  void Path(std::string p) { path_ = std::move(p); }
  void Serie_Interna(std::string s) { serie_interna_ = std::move(s); }
  void Serie_Nota_Fiscal(std::string s) { serie_nf_ = std::move(s); }

  // Each returns the documents written (0: the period has none and no file is written).
  long MakeFile_Saida();
  long MakeFile_Entrada();
  const std::string& document_file() const { return document_file_; }

 private:
  long make(bool outgoing);
  std::string company_, especie_, path_, serie_interna_, serie_nf_, document_file_;
  vb::DateTime first_, last_;
};

}  // namespace exports::invoices
