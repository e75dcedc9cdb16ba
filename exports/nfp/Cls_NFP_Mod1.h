// Cls_NFP_Mod1: the Nota Fiscal Paulista file in the layout of model 1 and 1A documents. From
// the documents the screen marked in its selection it writes a header, for each document its
// record 20 (document and recipient), its items (30), its tax totals (40) and freight (50),
// and the trailer with the counts; UTF-8, pipe-separated, CR LF. The file appears whole at
// its path or not at all. One instance writes one file.
#pragma once

#include <string>

#include "exports/common/export_progress.h"
#include "platform/db/connection.h"
#include "platform/vb/datetime.h"

namespace exports {
class ExportFile;
}

namespace exports::nfp {

class Cls_NFP_Mod1 {
 public:
  void Data_Inicial(vb::DateTime d) { data_inicial_ = d; }
  void Data_Final(vb::DateTime d) { data_final_ = d; }
  void Serie(std::string s) { serie_ = std::move(s); }
  void Options_20_IgnorePhone(bool b) { ignore_phone_ = b; }
  void Options_30_IgnoreNCM(bool b) { ignore_ncm_ = b; }
  // The screen's selection key: its documents with a function are written.
  void Temp_Table(std::string key) { selection_ = std::move(key); }

  // Writes the file at `path`; a failure raises and leaves no file there.
  void MakeFile(const std::string& path);

  long documents_written() const { return count20_; }

  static constexpr long kSizeLimit = 1048576;

 private:
  std::string record_10();
  void documents(ExportFile& out, ExportProgress& progress);
  void items(ExportFile& out, const std::string& fiou_pkey);
  std::string record_90() const;

  vb::DateTime data_inicial_, data_final_;
  std::string serie_;
  bool ignore_phone_ = false;
  bool ignore_ncm_ = false;
  std::string selection_;
  long count20_ = 0, count30_ = 0, count40_ = 0, count50_ = 0;
};

}  // namespace exports::nfp
