/*
 * Checks a chosen target path, writes the export into a partial file in the same folder and
 * renames it over the target at commit. Construction fixes the order: path check first, then the
 * partial name, then the opening of the writer. Callers send their lines and call commit() last;
 * destruction without it discards the partial file.
 */
#include "exports/common/export_file.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/vb/error.h"

namespace exports {
namespace fs = std::filesystem;

std::optional<std::string> export_path_problem(const fs::path& target) {
  if (target.empty() || target.filename().empty()) return "Informe o nome do arquivo a ser gerado.";
  std::error_code ec;
  if (fs::is_directory(target, ec))
    return "O caminho informado é uma pasta, não um arquivo:\r\n" + target.string();
  // A bare name such as "saida.txt" has no parent path, so the current folder is checked instead.
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  if (!fs::is_directory(folder, ec))
    return "A pasta informada para o arquivo não existe:\r\n" + folder.string();
  if (::access(folder.c_str(), W_OK) != 0)
    return "Sem permissão para gravar na pasta:\r\n" + folder.string();
  return std::nullopt;
}

namespace {

fs::path checked(const fs::path& target) {
  if (const auto problem = export_path_problem(target)) throw vb::RuntimeError(75, *problem);
  return target;
}

// Staying in the target's folder keeps the rename within one file system; /tmp/a.txt gives
// /tmp/.a.txt.parcial-4321 in process 4321.
fs::path partial_of(const fs::path& target) {
  return target.parent_path() /
         ("." + target.filename().string() + ".parcial-" + std::to_string(::getpid()));
}

vb::TextFileOptions text_options(const ExportFileOptions& o) {
  vb::TextFileOptions t;
  t.line_end = vb::LineEnd::CrLf;
  t.unmappable = o.transliterate ? vb::Unmappable::Transliterate : vb::Unmappable::Raise;
  return t;
}

}  // namespace

ExportFile::ExportFile(fs::path target, ExportFileOptions options)
    : target_(checked(target)),
      partial_(partial_of(target_)),
      writer_(partial_, options.encoding, text_options(options)) {
  if (options.byte_order_mark) writer_.write("\xEF\xBB\xBF");
}

ExportFile::~ExportFile() {
  if (committed_) return;
  try {
    writer_.close();
  } catch (...) {
  }
  std::error_code ec;
  fs::remove(partial_, ec);
}

void ExportFile::line(std::string_view text) {
  writer_.write_line(text);
  ++lines_;
}

void ExportFile::commit() {
  writer_.close();
  fs::rename(partial_, target_);
  // Set last: if close or rename throws, the destructor still removes the partial file.
  committed_ = true;
}

std::string default_export_folder() {
  const char* home = std::getenv("HOME");
  std::string folder = home && *home ? home : fs::current_path().string();
  if (folder.back() != '/') folder += '/';
  return folder;
}

std::uintmax_t file_size_or_zero(const fs::path& path) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  // On failure file_size returns the largest uintmax_t value, so the error code must decide.
  return ec ? 0 : size;
}

}  // namespace exports
