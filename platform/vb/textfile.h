// Text files in the code pages that banks and accounting packages exchange (CP1252, CP437,
// ISO-8859-1, UTF-8), converted through iconv to and from the UTF-8 text the program holds.
// Nothing is lost silently: a character the code page lacks raises run-time error 5 naming the
// character and its line, unless the writer is asked to transliterate it ("Ã" as "A", "“" as
// '"', else "?"); bytes that are not text in the file's encoding raise 5 on reading. Opening a
// file that is not there raises 53 ("File not found"), any other failure to open, read or write
// raises 75 ("Path/File access error"), both with the path in the description.
// Encoding names: "CP1252"/"WINDOWS-1252", "CP437"/"IBM437", "ISO-8859-1"/"LATIN1", "UTF-8",
// or another name iconv knows; an unknown name raises 5.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vb {

enum class LineEnd { CrLf, Lf };

// What becomes of a character the code page lacks.
enum class Unmappable { Raise, Transliterate };

struct TextFileOptions {
  LineEnd line_end = LineEnd::CrLf;  // bank and accounting files expect CR LF
  Unmappable unmappable = Unmappable::Raise;
  bool append = false;  // else the file is created or emptied
};

// Writes a text file line by line. Each call converts its whole text before writing any of it,
// so a call that raises leaves nothing half-written. UTF-8 files get no byte-order mark. Text
// is written as given: line ends inside it are not changed.
class TextFileWriter {
 public:
  TextFileWriter(const std::filesystem::path& path, std::string_view encoding,
                 TextFileOptions options = {});
  // Closes the file; a failure to close is only seen by calling close() first.
  ~TextFileWriter();
  TextFileWriter(TextFileWriter&&) noexcept;
  TextFileWriter& operator=(TextFileWriter&&) noexcept;

  void write(std::string_view text);
  // The text and the line end.
  void write_line(std::string_view text = {});
  // Flushes and closes; writing afterwards raises 52 ("Bad file name or number").
  void close();
  bool is_open() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The whole file as UTF-8; a UTF-8 file's byte-order mark is dropped.
std::string read_text_file(const std::filesystem::path& path, std::string_view encoding);
// The file's lines without their line ends (CR LF or LF); a last line end adds no empty line.
std::vector<std::string> read_lines(const std::filesystem::path& path, std::string_view encoding);

// Text from one encoding to another; raises 5 for bytes that are not text in `from` and, unless
// transliterating, for characters that `to` lacks.
std::string convert_encoding(std::string_view text, std::string_view from, std::string_view to,
                             Unmappable unmappable = Unmappable::Raise);

}  // namespace vb
