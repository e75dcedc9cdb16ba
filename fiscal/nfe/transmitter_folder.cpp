#include "fiscal/nfe/transmitter_folder.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "core/settings/marn_generic_settings.h"

namespace fiscal::nfe {
namespace {

namespace fs = std::filesystem;

bool valid_utf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const int extra = c < 0x80         ? 0
                      : (c >> 5) == 6  ? 1
                      : (c >> 4) == 14 ? 2
                      : (c >> 3) == 30 ? 3
                                       : -1;
    if (extra < 0 || i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += extra + 1;
  }
  return true;
}

std::string from_cp1252(std::string_view s) {
  UErrorCode status = U_ZERO_ERROR;
  std::string out(s.size() * 3 + 1, '\0');
  const int32_t n =
      ucnv_convert("UTF-8", "windows-1252", out.data(), static_cast<int32_t>(out.size()), s.data(),
                   static_cast<int32_t>(s.size()), &status);
  if (U_FAILURE(status)) return std::string(s);
  out.resize(static_cast<std::size_t>(n));
  return out;
}

}  // namespace

std::optional<TransmitterFolder> transmitter_folder(const std::string& branch) {
  const std::string path = Marn_Generic::GetSetting("NFE_UNINFE_PATH", nullptr, branch);
  if (path.empty()) return std::nullopt;
  return TransmitterFolder{fs::path(path)};
}

bool ends_with_nocase(std::string_view name, std::string_view ending) {
  if (name.size() < ending.size()) return false;
  return std::equal(ending.begin(), ending.end(), name.end() - ending.size(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

std::vector<fs::path> list_files(const fs::path& folder, std::string_view ending) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name.front() == '.') continue;
    std::error_code fec;
    if (!it->is_regular_file(fec) || !ends_with_nocase(name, ending)) continue;
    out.push_back(it->path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::string error_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in)
    throw fs::filesystem_error("não foi possível ler o arquivo", file,
                               std::make_error_code(std::errc::io_error));
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!valid_utf8(bytes)) bytes = from_cp1252(bytes);
  std::string out;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    std::string line =
        bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (start > 0) out += "\r\n";
    out += line;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

std::optional<fs::path> take_to_log(const TransmitterFolder& folder, const fs::path& file) {
  std::error_code ec;
  fs::create_directories(folder.log(), ec);
  const fs::path to = folder.log() / file.filename();
  fs::rename(file, to, ec);
  if (ec) return std::nullopt;
  return to;
}

}  // namespace fiscal::nfe
