#include "invoicing/printing/print_copies.h"

#include <filesystem>

#include "platform/vb/strings.h"

namespace invoicing::printing {

namespace fs = std::filesystem;

CopyResult keep_pdf_copy(reports::Report& report, const std::string& folder,
                         const std::string& file_name) {
  if (folder.empty()) return CopyResult::NoFolder;
  try {
    std::error_code ec;
    const bool is_folder = fs::is_directory(folder, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) return CopyResult::Failed;
    if (!is_folder) return CopyResult::NoFolder;
    const std::string wanted = vb::UCase(file_name);
    fs::directory_iterator it(folder, ec);
    if (ec) return CopyResult::Failed;
    for (const fs::directory_entry& e : it)
      if (vb::UCase(e.path().filename().string()) == wanted) return CopyResult::AlreadyThere;
    report.Export(reports::kExportPdf, fs::path(folder) / file_name);
    return CopyResult::Written;
  } catch (const std::exception&) {
    return CopyResult::Failed;
  }
}

}  // namespace invoicing::printing
