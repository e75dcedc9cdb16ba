// Cls_ExpoNF_Voq: the system's own exchange file of a period's fiscal documents for the
// company's accountant: the company record, then per document its record 20, its totals per
// CFOP and ICMS rate (25) each followed by the items that form it (30), and the counts (90);
// "|"-separated, CR LF. Outgoing documents, then incoming ones (supplier documents and the
// company's own entry documents). The file appears whole at its path or not at all.
#pragma once

#include <string>

#include "exports/common/export_progress.h"
#include "platform/vb/datetime.h"

namespace exports {
class ExportFile;
}

namespace exports::invoices {

class Cls_ExpoNF_Voq {
 public:
  void Serie_Interna(std::string s) { serie_ = std::move(s); }
  void Path(std::string p) { path_ = std::move(p); }
  void Data_Final(vb::DateTime d) { last_ = d; }
  void Data_Inicial(vb::DateTime d) { first_ = d; }
  // 1 outgoing and incoming, 2 outgoing only, 3 incoming only.
  void Tipo(long t) { tipo_ = t; }

  // Writes the file; returns its full path. Raises on failure, leaving no file.
  std::string Make_File();

  long documents() const { return count20_; }
  long totals() const { return count25_; }
  long items() const { return count30_; }

 private:
  void pass(ExportFile& out, bool outgoing, ExportProgress& progress);

  std::string serie_;
  std::string path_;
  vb::DateTime first_, last_;
  long tipo_ = 0;
  long count20_ = 0, count25_ = 0, count30_ = 0;
};

}  // namespace exports::invoices
