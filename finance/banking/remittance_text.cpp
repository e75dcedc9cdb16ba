/*
 * Prepares the text, folder and name of a remittance and writes it to disk. The functions share no
 * state; a caller converts the content with `to_latin1`, gets a free path from `unused_path` and
 * passes both to `write_remittance_file`.
 */
#include "finance/banking/remittance_text.h"

#include <fstream>

#include "platform/vb/error.h"

namespace finance::banking {

// Each character becomes exactly one byte, which keeps fixed-width columns aligned. "ç" is C3 A7:
// the lead byte gives 3, and 3 shifted by six bits plus 27 hex gives E7. "€" lies above FF and
// becomes "?".
std::string to_latin1(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    unsigned code = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : c & 0x1F;
    size_t j = i + 1;
    for (int k = 0; k < extra && j < utf8.size(); ++k, ++j)
      code = (code << 6) | (static_cast<unsigned char>(utf8[j]) & 0x3F);
    out += code <= 0xFF && extra > 0 ? static_cast<char>(code) : '?';
    // A stray continuation byte is passed over singly, so the loop always advances.
    i = extra > 0 ? j : i + 1;
  }
  return out;
}

// An empty folder becomes "/".
std::string with_slash(std::string folder) {
  for (char& c : folder)
    if (c == '\\') c = '/';
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::filesystem::path unused_path(const std::filesystem::path& folder, const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path base(name);
  fs::path path = folder / base;
  // If "SP101530.txt" exists, "SP101530-2.txt" is tried next, then "-3" and so on.
  for (int n = 2; fs::exists(path); ++n)
    path = folder / (base.stem().string() + "-" + std::to_string(n) + base.extension().string());
  return path;
}

// Truncates whatever is at `path`, so pass a name from `unused_path`. Binary mode keeps the CR LF
// as given.
void write_remittance_file(const std::filesystem::path& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  // Closing before the test flushes the buffer, so a failure on the last bytes, such as a full
  // disk, is noticed too.
  out.close();
  if (!out) {
    std::error_code ec;
    // The `error_code` form does not throw, so a failed removal cannot hide the error raised
    // below.
    std::filesystem::remove(path, ec);
    throw vb::RuntimeError(vb::kFileNotFound,
                           "Não foi possível gravar o arquivo " + path.string() + ".");
  }
}

}  // namespace finance::banking
