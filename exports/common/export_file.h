// ExportFile: a file the exports write at a place the user chose. The target is checked first
// (a file name in a folder that exists, not a folder itself); the lines go into a partial file
// beside it, and only commit() puts the whole file in place, so a failure at any line leaves
// an older file of that name untouched and no half-written file behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/vb/textfile.h"

namespace exports {

// Why the file cannot be written there, in Portuguese; nothing when it can.
std::optional<std::string> export_path_problem(const std::filesystem::path& target);

struct ExportFileOptions {
  std::string encoding = "CP1252";  // the accounting packages' code page
  bool byte_order_mark = false;     // EF BB BF before the first line (UTF-8 only)
  // A character the code page lacks becomes its nearest letter instead of failing the file.
  bool transliterate = true;
};

class ExportFile {
 public:
  // Raises vb::RuntimeError 75 with export_path_problem's text when the target is unfit.
  explicit ExportFile(std::filesystem::path target, ExportFileOptions options = {});
  // Removes the partial file when the export did not commit.
  ~ExportFile();
  ExportFile(const ExportFile&) = delete;
  ExportFile& operator=(const ExportFile&) = delete;

  // One record: the text and CR LF.
  void line(std::string_view text);
  long lines() const { return lines_; }
  // Closes the partial file and renames it over the target.
  void commit();
  const std::filesystem::path& target() const { return target_; }

 private:
  std::filesystem::path target_;
  std::filesystem::path partial_;
  vb::TextFileWriter writer_;
  long lines_ = 0;
  bool committed_ = false;
};

// The folder an export proposes before the user chose one: the user's home folder.
std::string default_export_folder();

// The size of the file, 0 when it is not there.
std::uintmax_t file_size_or_zero(const std::filesystem::path& path);

}  // namespace exports
