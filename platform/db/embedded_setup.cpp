#include "platform/db/embedded_setup.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace db {
namespace fs = std::filesystem;

namespace {

fs::path home() {
  const char* h = std::getenv("HOME");
  return (h && *h) ? fs::path(h) : fs::path("/tmp");
}

fs::path xdg(const char* var, const char* fallback) {
  const char* v = std::getenv(var);
  if (v && *v && fs::path(v).is_absolute()) return fs::path(v) / "voqmarn";
  return home() / fallback / "voqmarn";
}

std::vector<std::string> split_fields(const std::string& line) {
  std::vector<std::string> out;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '|')) out.push_back(field);
  if (!line.empty() && line.back() == '|') out.emplace_back();
  return out;
}

// The database lines of a setup file, split into their fields. A line with fewer than the five
// fields (a truncated file, a stray line) names no database: the login skips it too.
std::vector<std::vector<std::string>> setup_lines(const fs::path& setup_file) {
  std::vector<std::vector<std::string>> out;
  std::ifstream in(setup_file);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields = split_fields(line);
    if (fields.size() >= 5) out.push_back(std::move(fields));
  }
  return out;
}

// Whether the file's last byte ends a line; true for an empty or missing file.
bool ends_with_line_break(const fs::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in || in.tellg() <= 0) return true;
  in.seekg(-1, std::ios::end);
  char last = 0;
  in.get(last);
  return last == '\n';
}

bool names_database(const std::vector<std::string>& f, const ConnectionParams& p) {
  return f.size() >= 3 && f[1] == p.server && f[2] == p.database;
}

}  // namespace

fs::path user_data_folder() {
  if (geteuid() == 0) return "/var/lib/voqmarn";
  return xdg("XDG_DATA_HOME", ".local/share");
}

fs::path user_config_folder() { return xdg("XDG_CONFIG_HOME", ".config"); }

fs::path user_setup_file() { return user_config_folder() / "SETUP.VOQ"; }

fs::path embedded_cluster_root() { return user_data_folder() / "cluster"; }

bool setup_wants_database(const fs::path& setup_file, const ConnectionParams& mine) {
  const auto lines = setup_lines(setup_file);
  if (lines.empty()) return true;
  for (const auto& f : lines) {
    if (names_database(f, mine)) return true;
  }
  return false;
}

std::string setup_line(const std::string& description, const ConnectionParams& p) {
  return fmt::format("{}|{}|{}|{}|{}", description, p.server, p.database, p.user, p.password);
}

void add_setup_line(const fs::path& setup_file, const std::string& description,
                    const ConnectionParams& p) {
  for (const auto& f : setup_lines(setup_file)) {
    if (names_database(f, p)) return;
  }
  fs::create_directories(setup_file.parent_path());
  // A file cut short mid-line must not swallow the new line into its last one.
  const bool fresh_line = ends_with_line_break(setup_file);
  std::ofstream out(setup_file, std::ios::app | std::ios::binary);
  if (!fresh_line) out << "\r\n";
  out << setup_line(description, p) << "\r\n";
  if (!out) {
    throw std::runtime_error(
        fmt::format("Não foi possível gravar o arquivo de configuração {}.", setup_file.string()));
  }
}

}  // namespace db
