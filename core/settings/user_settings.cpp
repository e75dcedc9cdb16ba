#include "core/settings/user_settings.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/db/embedded_database.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace fs = std::filesystem;

namespace core {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;
struct Section {
  std::string name;  // "app\section"
  Entries entries;
};
using Store = std::vector<Section>;

bool same_name(std::string_view a, std::string_view b) { return vb::UCase(a) == vb::UCase(b); }

// Backslash escapes keep every text on one line and the separators unambiguous.
std::string escape(std::string_view text, bool is_name) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '=':
        out += is_name ? "\\=" : "=";
        break;
      case '[':
        out += is_name ? "\\[" : "[";
        break;
      case ']':
        out += is_name ? "\\]" : "]";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Unescapes text up to the first unescaped `stop` (0: to the end); `consumed` gets the length
// read, the stop character excluded.
std::string unescape(std::string_view text, char stop, std::size_t* consumed) {
  std::string out;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (stop != 0 && c == stop) break;
    if (c == '\\' && i + 1 < text.size()) {
      const char n = text[++i];
      out += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
    } else {
      out += c;
    }
  }
  if (consumed) *consumed = i;
  return out;
}

std::string section_name(std::string_view app, std::string_view section) {
  return std::string(app) + "\\" + std::string(section);
}

Store load() {
  Store store;
  std::ifstream in(user_settings_file(), std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      std::size_t used = 0;
      std::string name = unescape(std::string_view(line).substr(1), ']', &used);
      store.push_back({std::move(name), {}});
      continue;
    }
    if (store.empty()) continue;  // a key before any section belongs nowhere
    std::size_t used = 0;
    std::string key = unescape(line, '=', &used);
    if (used >= line.size()) continue;  // no "=": not a setting line
    std::string value = unescape(std::string_view(line).substr(used + 1), 0, nullptr);
    store.back().entries.emplace_back(std::move(key), std::move(value));
  }
  return store;
}

void save(const Store& store) {
  const fs::path file = user_settings_file();
  std::ostringstream out;
  for (const Section& s : store) {
    if (s.entries.empty()) continue;
    out << '[' << escape(s.name, true) << "]\n";
    for (const auto& [k, v] : s.entries) out << escape(k, true) << '=' << escape(v, false) << '\n';
  }
  // Written beside the file and renamed over it, so a failed write never leaves half a file.
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  const fs::path tmp = file.string() + "." + std::to_string(::getpid()) + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f << out.str();
    f.flush();
    if (!f) {
      f.close();
      fs::remove(tmp, ec);
      throw vb::RuntimeError(
          75, "Não foi possível gravar as preferências do usuário em " + file.string() + ".");
    }
  }
  fs::rename(tmp, file, ec);
  if (ec) {
    fs::remove(tmp, ec);
    throw vb::RuntimeError(
        75, "Não foi possível gravar as preferências do usuário em " + file.string() + ".");
  }
}

Section* find_section(Store& store, std::string_view name) {
  for (Section& s : store)
    if (same_name(s.name, name)) return &s;
  return nullptr;
}

}  // namespace

fs::path user_settings_file() { return db::user_config_folder() / "user_settings.ini"; }

std::string GetUserSetting(std::string_view app, std::string_view section, std::string_view key,
                           std::string_view default_value) {
  Store store = load();
  if (Section* s = find_section(store, section_name(app, section))) {
    for (const auto& [k, v] : s->entries)
      if (same_name(k, key)) return v;
  }
  return std::string(default_value);
}

void SaveUserSetting(std::string_view app, std::string_view section, std::string_view key,
                     std::string_view value) {
  Store store = load();
  const std::string name = section_name(app, section);
  Section* s = find_section(store, name);
  if (!s) {
    store.push_back({name, {}});
    s = &store.back();
  }
  for (auto& [k, v] : s->entries) {
    if (same_name(k, key)) {
      v = value;
      save(store);
      return;
    }
  }
  s->entries.emplace_back(std::string(key), std::string(value));
  save(store);
}

void DeleteUserSetting(std::string_view app, std::string_view section, std::string_view key) {
  Store store = load();
  Section* s = find_section(store, section_name(app, section));
  if (!s) return;
  if (key.empty()) {
    s->entries.clear();
  } else {
    std::erase_if(s->entries, [&](const auto& e) { return same_name(e.first, key); });
  }
  save(store);
}

}  // namespace core
