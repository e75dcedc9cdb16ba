#include "services/orders/os_photo_files.h"

#include <algorithm>
#include <fstream>
#include <random>

#include "platform/vb/strings.h"

namespace services::photo_files {

namespace fs = std::filesystem;

bool is_picture(const db::Bytes& b) {
  return b.size() > 2 &&
         ((static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8) ||
          (b[0] == 'B' && b[1] == 'M'));
}

std::optional<db::Bytes> read_picture(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec || size > kMaxPictureBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  db::Bytes bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
  // A file that grew or shrank while it was read is taken as far as it was read, within limit.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (!is_picture(bytes)) return std::nullopt;
  return bytes;
}

std::vector<fs::path> folder_picture_files(const fs::path& folder) {
  std::error_code ec;
  const fs::path root = fs::canonical(folder, ec);
  if (ec || !fs::is_directory(root, ec)) return {};
  std::vector<fs::path> out;
  for (const char* extension : {".JPG", ".JPEG", ".BMP"}) {
    std::vector<fs::path> files;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
      const fs::path& p = it->path();
      if (vb::UCase(p.extension().string()) != extension) continue;
      const fs::path target = fs::canonical(p, ec);
      if (ec || target.parent_path() != root) {
        ec.clear();
        continue;
      }
      files.push_back(target);
    }
    ec.clear();
    std::sort(files.begin(), files.end());
    out.insert(out.end(), files.begin(), files.end());
  }
  return out;
}

std::string proposed_file_name(const std::string& description) {
  std::string name;
  for (const char c : vb::Trim(description)) {
    const auto u = static_cast<unsigned char>(c);
    const bool bad =
        u < 32 || u == 127 || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
    name += bad ? '_' : c;
  }
  if (std::all_of(name.begin(), name.end(), [](char c) { return c == '.'; })) return {};
  return name;
}

std::optional<fs::path> write_temporary(const db::Bytes& bytes) {
  std::random_device device;
  std::uniform_int_distribution<unsigned long long> draw;
  std::error_code ec;
  const fs::path dir = fs::temp_directory_path(ec);
  if (ec) return std::nullopt;
  char name[40];
  std::snprintf(name, sizeof name, "voq_foto_%016llx.tmp", draw(device));
  const fs::path file = dir / name;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    fs::remove(file, ec);
    return std::nullopt;
  }
  return file;
}

}  // namespace services::photo_files
