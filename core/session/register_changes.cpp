#include "core/session/register_changes.h"

#include <unordered_map>

#include "core/session/session_context.h"
#include "platform/vb/strings.h"

namespace core {
namespace {

// The count of saves per table, by its upper-cased name, since the session began.
struct RegisterChanges {
  std::unordered_map<std::string, std::uint64_t> counts;
};

RegisterChanges& changes() { return Session().State<RegisterChanges>(); }

}  // namespace

void note_register_change(std::string_view table) {
  if (!table.empty()) ++changes().counts[vb::UCase(std::string(table))];
}

RegisterWatch::RegisterWatch(std::initializer_list<std::string_view> tables) {
  for (std::string_view t : tables) tables_.push_back(vb::UCase(std::string(t)));
  seen_ = current();
}

std::uint64_t RegisterWatch::current() const {
  std::uint64_t total = 0;
  const auto& counts = changes().counts;
  for (const std::string& t : tables_) {
    if (auto it = counts.find(t); it != counts.end()) total += it->second;
  }
  return total;
}

bool RegisterWatch::changed() {
  const std::uint64_t now = current();
  if (now == seen_) return false;
  seen_ = now;
  return true;
}

}  // namespace core
