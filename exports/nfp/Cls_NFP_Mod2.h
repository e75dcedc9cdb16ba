// Cls_NFP_Mod2: the Nota Fiscal Paulista file of the series D consumer sales. It selects the
// period's printed sale documents of the internal series itself and writes a header, for each
// document its record 20, its items (21) and its installments (22), and the trailer with the
// counts and the grand total; UTF-8 with a byte-order mark, pipe-separated, CR LF. The file
// appears whole at its path or not at all. One instance writes one file.
#pragma once

#include <string>

#include "exports/common/export_progress.h"
#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace exports {
class ExportFile;
}

namespace exports::nfp {

class Cls_NFP_Mod2 {
 public:
  void Data_Inicial(vb::DateTime d) { data_inicial_ = d; }
  void Data_Final(vb::DateTime d) { data_final_ = d; }
  void Serie(std::string s) { serie_ = std::move(s); }
  void Mod2_Serie(long s) { mod2_serie_ = s; }
  void Mod2_SubSerie(std::string s) { mod2_subserie_ = std::move(s); }
  void Tipo_22(bool b) { tipo_22_ = b; }
  // When set, only the documents the screen's selection marks are written.
  void Temp_Table(std::string key) { selection_ = std::move(key); }

  // Writes the file at `path`; a failure raises and leaves no file there.
  void MakeFile(const std::string& path);

  long documents_written() const { return count20_; }

 private:
  void documents(ExportFile& out, ExportProgress& progress);
  void items(ExportFile& out, const std::string& fiou_pkey);
  void installments(ExportFile& out, const std::string& fiou_pkey);

  vb::DateTime data_inicial_, data_final_;
  std::string serie_;
  long mod2_serie_ = 0;
  std::string mod2_subserie_;
  bool tipo_22_ = false;
  std::string selection_;
  long count20_ = 0, count21_ = 0, count22_ = 0;
  vb::Currency total_;
};

}  // namespace exports::nfp
