#include "invoicing/nfse/nfse_return_files.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <system_error>

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "fiscal/nfe/nfe_xml.h"
#include "fiscal/nfe/transmitter_folder.h"
#include "fiscal/nfe_events/event_xml_tags.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace invoicing::nfse {
namespace {

namespace fs = std::filesystem;

// The files this session already told of, and those it could not remove (never taken again),
// each by path and time of last change, so a file written anew under the same name counts as
// a new one.
struct FileMemory {
  std::set<std::string> told;
  std::set<std::string> stuck;
  FileRemover remove;
};
FileMemory& memory() { return Session().State<FileMemory>(); }

std::string identity(const fs::path& file) {
  std::error_code ec;
  const auto when = fs::last_write_time(file, ec);
  return file.string() + "|" + std::to_string(ec ? 0 : when.time_since_epoch().count());
}

void tell(ReturnReport& report, const std::string& id, std::string text) {
  if (memory().told.insert(id).second) report.problems.push_back(std::move(text));
}

std::optional<std::string> sql_time(const std::string& s) {
  // A date with an optional time; the date reader also takes bare times, which these never are.
  if (s.size() < 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
  const std::optional<vb::DateTime> d = vb::parse_date(s);
  if (!d) return std::nullopt;
  return d->to_sql_text();
}

}  // namespace

FileRemover& file_remover() {
  FileRemover& r = memory().remove;
  if (!r)
    r = [](const fs::path& file, std::error_code& ec) {
      fs::remove(file, ec);
      return !ec;
    };
  return r;
}

fs::path return_folder(const fs::path& transmitter_folder) {
  return transmitter_folder / "nfse" / "Retorno";
}

std::string key_of(const std::string& file_name, std::string_view suffix, std::size_t digits) {
  std::string name = file_name;
  if (name.size() >= suffix.size() &&
      name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
    name.resize(name.size() - suffix.size());
  if (name.size() > digits) name = name.substr(name.size() - digits);
  std::size_t i = 0;
  while (i < name.size() && (name[i] == ' ' || name[i] == '0')) ++i;
  std::size_t end = i;
  while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end]))) ++end;
  return end == i ? "0" : name.substr(i, end - i);
}

std::string tag(std::string_view text, std::string_view name, std::string_view prefix) {
  if (!prefix.empty()) {
    std::string v =
        fiscal::nfe_events::tag_value(text, std::string(prefix) + ":" + std::string(name))
            .value_or(std::string());
    if (!v.empty()) return v;
  }
  return fiscal::nfe_events::tag_value(text, name).value_or(std::string());
}

bool holds(std::string_view text, std::string_view piece) {
  return text.find(piece) != std::string_view::npos;
}

std::string id_after(std::string_view text, std::string_view opening, std::size_t length) {
  const std::size_t at = fiscal::nfe_events::find_case_blind(text, opening);
  if (at == std::string_view::npos) return {};
  std::string id(text.substr(at + opening.size(), length));
  id.erase(std::remove_if(id.begin(), id.end(), [](char c) { return c == '"' || c == '>'; }),
           id.end());
  return vb::Trim(id);
}

std::optional<std::string> answer_time(std::string_view value, TimeStyle style) {
  if (style == TimeStyle::Hundredths) {
    std::string s(value);
    std::replace(s.begin(), s.end(), 'T', ' ');
    if (s.size() >= 3 && s[s.size() - 3] == '.') s.resize(s.size() - 3);
    return sql_time(s);
  }
  std::optional<std::string> t = fiscal::nfe::receipt_time(value);
  if (t || style == TimeStyle::Zone) return t;
  std::string s(value);
  std::replace(s.begin(), s.end(), 'T', ' ');
  if (s.size() >= 6 && s[s.size() - 6] == '-') s.resize(s.size() - 6);
  if (s.size() == 22) return sql_time(s.substr(0, 19));
  return std::nullopt;
}

Refusal refuse_unless_xml(const ReturnFile& file) {
  if (fiscal::nfe::XmlDocument::parse(file.text).loaded()) return std::nullopt;
  return std::string("não é um XML válido ou está incompleto");
}

void read_kind(const fs::path& folder, std::string_view suffix, ReturnReport& report,
               const FileWork& work, const std::function<bool(const std::string&)>& skip) {
  std::set<std::string> seen;
  for (;;) {
    std::vector<fs::path> files;
    for (const fs::path& f : fiscal::nfe::list_files(folder, suffix)) {
      const std::string name = f.filename().string();
      if (seen.count(name) || (skip && skip(name)) || memory().stuck.count(identity(f))) continue;
      files.push_back(f);
    }
    if (files.empty()) return;
    for (const fs::path& path : files) {
      const std::string name = path.filename().string();
      seen.insert(name);
      const ReturnFile file{path, name, fiscal::nfe::error_text(path)};
      Marn_Generic::TransactionScope tx("mod_NFSe.Processar_Retorno");
      const Refusal refusal = work(file);
      if (refusal) {
        tx.rollback();
        tell(report, identity(path),
             "O arquivo de retorno \"" + name + "\" " + *refusal + ". Nada foi alterado.");
        continue;
      }
      tx.commit();
      std::error_code ec;
      if (file_remover()(path, ec)) continue;
      const std::string id = identity(path);
      memory().stuck.insert(id);
      tell(report, id,
           "O arquivo de retorno \"" + name +
               "\" foi processado, mas não pôde ser removido da pasta: " + ec.message() + ".");
    }
  }
}

}  // namespace invoicing::nfse
