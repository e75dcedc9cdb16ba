// Cls_ExpoNF_Modulos: the Módulos package's file of a period's sale documents of one series:
// per document a document line (type 0) and a line per item that is goods (type 1), fixed
// width, CR LF. A document without goods writes nothing. The file appears whole or not at all.
#pragma once

#include <string>

#include "platform/vb/datetime.h"

namespace exports::invoices {

class Cls_ExpoNF_Modulos {
 public:
  void Data_Inicial(vb::DateTime d) { first_ = d; }
  void Data_Final(vb::DateTime d) { last_ = d; }
  void Serie(std::string s) { serie_ = std::move(s); }
  // 2 outgoing documents; the layout has no incoming documents, so 1 is refused.
  void Tipo(long t) { tipo_ = t; }

  // Writes the file at `path`; returns the documents written. Raises vb::RuntimeError 5 for
  // Tipo 1 and for a value that does not fit its field, leaving no file.
  long MakeFile(const std::string& path);

 private:
  vb::DateTime first_, last_;
  std::string serie_;
  long tipo_ = 0;
};

}  // namespace exports::invoices
