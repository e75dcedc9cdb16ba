// Cls_ExpoNF_Contimatic: the Contimatic G5 files of a period's outgoing sale documents: the
// document file (per document an "R1" line with its totals and up to five ICMS rate slots,
// then an "R2" line per item) and the customer file (a line per document). Both files appear
// whole or not at all; a document of more than five ICMS rates stops the export before any
// file is written, since its layout has no place for the sixth.
#pragma once

#include <string>

#include "platform/db/recordset.h"

namespace exports::invoices {

class Cls_ExpoNF_Contimatic {
 public:
  std::string sArquivo;         // the document file
  std::string sArquivoCliente;  // the customer file
  std::string DataInicial, DataFinal, Serie, sLoja;

  // The text without its "." marks.
  static std::string Converte(const std::string& text);

  // Writes both files from the invoices (none: tells that the period has no movement and
  // writes nothing); `series` is the internal series of the invoices. Returns the documents
  // written.
  long GeraSaida(db::Recordset* invoices, const std::string& series);
};

}  // namespace exports::invoices
