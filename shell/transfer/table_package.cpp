#include "shell/transfer/table_package.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <zip.h>

#include <charconv>
#include <filesystem>
#include <map>
#include <memory>

#include "core/text/strict_reader.h"
#include "platform/vb/strings.h"

namespace shell::transfer {

namespace {

constexpr const char* kManifest = "MANIFEST";
constexpr const char* kRowsMagic = "VOQROWS 1";
constexpr const char* kUnreadable =
    "Não foi possível ler o pacote baixado. Isso pode ocorrer devido a arquivo corrompido na "
    "hora de transmitir ou receber os dados. Tente repetir a operação e em caso de reincidência "
    "contacte o suporte técnico.";

[[noreturn]] void unreadable() { throw PackageError(kUnreadable); }

[[noreturn]] void tampered(std::string_view member) {
  throw PackageError(fmt::format(
      "O pacote de dados foi alterado ou está corrompido: o conteúdo de \"{}\" não confere com o "
      "registro do pacote. Nada foi importado.",
      member));
}

// Reads the decimal number at the front of `s` up to `end`, which it consumes too.
bool take_number(std::string_view& s, char end, size_t& out) {
  const size_t stop = s.find(end);
  if (stop == std::string_view::npos || stop == 0) return false;
  const auto r = std::from_chars(s.data(), s.data() + stop, out);
  if (r.ec != std::errc() || r.ptr != s.data() + stop) return false;
  s.remove_prefix(stop + 1);
  return true;
}

bool take_line(std::string_view& s, std::string_view& line) {
  const size_t stop = s.find('\n');
  if (stop == std::string_view::npos) return false;
  line = s.substr(0, stop);
  s.remove_prefix(stop + 1);
  return true;
}

std::vector<std::string_view> split_tabs(std::string_view line) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    out.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return out;
    start = tab + 1;
  }
}

// A manifest or header field must not break its line.
std::string_view field_text(std::string_view s) {
  if (s.find_first_of("\t\r\n") != std::string_view::npos)
    throw PackageError(fmt::format("O valor \"{}\" não pode ser gravado no pacote de dados.", s));
  return s;
}

struct ZipCloser {
  void operator()(zip_t* z) const {
    if (z) zip_discard(z);
  }
};

// The member's bytes, taken from what `budget` still allows of the unpacked package: a member
// that says it unpacks to more is refused before anything of it is unpacked, so a small zip
// cannot fill the memory.
std::string read_member(zip_t* z, zip_int64_t index, std::uintmax_t& budget) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(z, static_cast<zip_uint64_t>(index), 0, &st) != 0 ||
      !(st.valid & ZIP_STAT_SIZE))
    unreadable();
  if (st.size > budget)
    throw PackageError(
        fmt::format("O pacote de dados se expande além do limite de {} MB dos arquivos importados "
                    "(configuração \"{}\"). Nada foi importado.",
                    core::import_file_limit() / (1024 * 1024), core::kImportLimitSetting));
  budget -= st.size;
  std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> f(
      zip_fopen_index(z, static_cast<zip_uint64_t>(index), 0), zip_fclose);
  if (!f) unreadable();
  std::string out(static_cast<size_t>(st.size), '\0');
  zip_uint64_t done = 0;
  while (done < st.size) {
    const zip_int64_t n = zip_fread(f.get(), out.data() + done, st.size - done);
    if (n <= 0) unreadable();
    done += static_cast<zip_uint64_t>(n);
  }
  return out;
}

}  // namespace

int RowTable::column(std::string_view name) const {
  for (size_t i = 0; i < columns.size(); ++i)
    if (vb::UCase(columns[i].name) == vb::UCase(std::string(name))) return static_cast<int>(i);
  return -1;
}

std::string encode_rows(const RowTable& table) {
  std::string out;
  out += kRowsMagic;
  out += '\n';
  out += std::to_string(table.columns.size()) + '\n';
  for (const RowColumn& c : table.columns) {
    out += field_text(c.name);
    out += '\t';
    out += field_text(c.type);
    out += '\n';
  }
  out += std::to_string(table.rows.size()) + '\n';
  for (const auto& row : table.rows) {
    for (const auto& v : row) {
      if (!v) {
        out += '~';
        continue;
      }
      out += std::to_string(v->size());
      out += ':';
      out += *v;
    }
    out += '\n';
  }
  return out;
}

RowTable decode_rows(std::string_view s, std::string_view member) {
  const auto bad = [&]() -> PackageError {
    return PackageError(fmt::format(
        "O conteúdo de \"{}\" no pacote de dados está incompleto ou corrompido. Nada foi "
        "importado.",
        member));
  };
  RowTable t;
  std::string_view line;
  if (!take_line(s, line) || line != kRowsMagic) throw bad();
  size_t columns = 0, rows = 0;
  if (!take_number(s, '\n', columns) || columns == 0 || columns > 4096) throw bad();
  for (size_t i = 0; i < columns; ++i) {
    if (!take_line(s, line)) throw bad();
    const auto parts = split_tabs(line);
    if (parts.size() != 2 || parts[0].empty()) throw bad();
    t.columns.push_back({std::string(parts[0]), std::string(parts[1])});
  }
  if (!take_number(s, '\n', rows)) throw bad();
  // Every row takes at least two bytes per column; a count beyond that is a lie.
  if (rows > s.size()) throw bad();
  t.rows.reserve(rows);
  for (size_t r = 0; r < rows; ++r) {
    std::vector<std::optional<std::string>> row;
    row.reserve(columns);
    for (size_t c = 0; c < columns; ++c) {
      if (!s.empty() && s.front() == '~') {
        s.remove_prefix(1);
        row.emplace_back(std::nullopt);
        continue;
      }
      size_t length = 0;
      if (!take_number(s, ':', length) || length > s.size()) throw bad();
      row.emplace_back(std::string(s.substr(0, length)));
      s.remove_prefix(length);
    }
    if (s.empty() || s.front() != '\n') throw bad();
    s.remove_prefix(1);
    t.rows.push_back(std::move(row));
  }
  if (!s.empty()) throw bad();
  return t;
}

namespace {

std::string hex(const unsigned char* digest, unsigned int size) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < size; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

constexpr const char* kMacLine = "mac\t";

[[noreturn]] void not_authentic() {
  throw PackageError(
      "O pacote de dados não foi assinado com a chave de transferência configurada para este "
      "recebimento: ele vem de quem não tem a chave ou foi alterado no caminho. Nada foi "
      "importado.");
}

// The manifest's text before its "mac" line, once the line's HMAC has been checked.
std::string_view authenticated(std::string_view manifest, std::string_view key) {
  if (key.empty())
    throw PackageError(
        "Não há chave de transferência configurada para conferir o pacote de dados. Nada foi "
        "importado.");
  if (manifest.empty() || manifest.back() != '\n') not_authentic();
  const size_t start = manifest.rfind('\n', manifest.size() - 2);
  const size_t line = start == std::string_view::npos ? 0 : start + 1;
  const std::string_view last = manifest.substr(line, manifest.size() - 1 - line);
  if (last.rfind(kMacLine, 0) != 0) not_authentic();
  const std::string_view given = last.substr(std::string_view(kMacLine).size());
  const std::string expected = hmac_sha256_hex(key, manifest.substr(0, line));
  if (given.size() != expected.size() ||
      CRYPTO_memcmp(given.data(), expected.data(), expected.size()) != 0)
    not_authentic();
  return manifest.substr(0, line);
}

}  // namespace

std::string sha256_hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("SHA-256 failed");
  return hex(digest, size);
}

std::string hmac_sha256_hex(std::string_view key, std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest, &size))
    throw std::runtime_error("HMAC-SHA-256 failed");
  return hex(digest, size);
}

std::string random_package_key() {
  unsigned char bytes[32];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("RAND_bytes failed");
  return hex(bytes, sizeof bytes);
}

void write_package(const std::string& path, const Package& package, std::string_view key) {
  if (key.empty())
    throw PackageError("O pacote de dados não pode ser gerado sem a chave de transferência.");
  std::vector<std::string> contents;
  std::string manifest =
      fmt::format("VOQ-PACKAGE\t{}\nsource\t{}\nsite\t{}\n", kPackageFormatVersion,
                  field_text(package.source), field_text(package.site));
  for (const PackageMember& m : package.members) {
    contents.push_back(encode_rows(m.rows));
    manifest += fmt::format("member\t{}\t{}\t{}\t{}\n", field_text(m.name), field_text(m.table),
                            m.rows.rows.size(), sha256_hex(contents.back()));
  }
  manifest += kMacLine + hmac_sha256_hex(key, manifest) + "\n";

  std::error_code ec;
  std::filesystem::remove(path, ec);
  int error = 0;
  std::unique_ptr<zip_t, ZipCloser> z(zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
  if (!z) throw PackageError(fmt::format("Não foi possível criar o pacote de dados \"{}\".", path));
  const auto add = [&](const std::string& name, const std::string& bytes) {
    zip_source_t* src = zip_source_buffer(z.get(), bytes.data(), bytes.size(), 0);
    if (!src || zip_file_add(z.get(), name.c_str(), src, ZIP_FL_ENC_UTF_8) < 0) {
      if (src) zip_source_free(src);
      throw PackageError(fmt::format("Não foi possível gravar \"{}\" no pacote de dados.", name));
    }
  };
  add(kManifest, manifest);
  for (size_t i = 0; i < package.members.size(); ++i) add(package.members[i].name, contents[i]);
  if (zip_close(z.get()) != 0)
    throw PackageError(fmt::format("Não foi possível gravar o pacote de dados \"{}\".", path));
  z.release();
}

Package read_package(const std::string& path, std::string_view key) {
  // Measured before anything of it is read; what it unpacks to is held to the same limit.
  std::uintmax_t budget = core::import_file_limit();
  if (const std::string problem = core::import_file_problem(path, budget); !problem.empty())
    throw PackageError(problem);
  int error = 0;
  std::unique_ptr<zip_t, ZipCloser> z(zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!z) unreadable();
  const zip_int64_t manifest_index = zip_name_locate(z.get(), kManifest, 0);
  if (manifest_index < 0) unreadable();
  const std::string manifest = read_member(z.get(), manifest_index, budget);

  Package p;
  std::string_view rest = manifest, line;
  if (!take_line(rest, line)) unreadable();
  auto head = split_tabs(line);
  if (head.size() != 2 || head[0] != "VOQ-PACKAGE") unreadable();
  if (head[1] != std::to_string(kPackageFormatVersion))
    throw PackageError(fmt::format(
        "O pacote de dados foi gerado por outra versão do sistema (formato {}) e não pode ser "
        "importado por esta, que lê o formato {}. Nada foi importado.",
        head[1], kPackageFormatVersion));
  // Nothing past the first line is read before the manifest is known to be authentic.
  rest = authenticated(manifest, key);
  take_line(rest, line);
  std::map<std::string, bool> listed;
  while (take_line(rest, line)) {
    const auto parts = split_tabs(line);
    if (parts.size() == 2 && parts[0] == "source") {
      p.source = std::string(parts[1]);
    } else if (parts.size() == 2 && parts[0] == "site") {
      p.site = std::string(parts[1]);
    } else if (parts.size() == 5 && parts[0] == "member") {
      const std::string name(parts[1]);
      if (listed.count(name)) unreadable();
      listed[name] = true;
      const zip_int64_t index = zip_name_locate(z.get(), name.c_str(), 0);
      if (index < 0) unreadable();
      const std::string bytes = read_member(z.get(), index, budget);
      if (sha256_hex(bytes) != parts[4]) tampered(name);
      PackageMember m{name, std::string(parts[2]), decode_rows(bytes, name)};
      if (std::to_string(m.rows.rows.size()) != parts[3]) tampered(name);
      p.members.push_back(std::move(m));
    } else {
      unreadable();
    }
  }
  if (!rest.empty()) unreadable();
  // Nothing may ride in the zip beside what the manifest vouches for.
  if (zip_get_num_entries(z.get(), 0) != static_cast<zip_int64_t>(p.members.size() + 1))
    tampered(path);
  if (p.members.empty() || p.members.front().name != kConfigMember) unreadable();
  return p;
}

}  // namespace shell::transfer
