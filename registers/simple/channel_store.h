// ChannelStore: the sales (relationship) channels (`Canais`), keyed by the three-digit code
// alone, with a name and free observations. Every value is bound.
#pragma once

#include <optional>
#include <string>

namespace registers {

struct Channel {
  std::string code;
  std::string desc;
  std::string memo;
};

// The key of a typed code: trimmed and zero-filled to three characters.
std::string channel_key(const std::string& code);

class ChannelStore {
 public:
  std::optional<Channel> load(const std::string& key);
  bool exists(const std::string& key);
  // Inserts when `key` is empty (key and code from the typed code), else rewrites the name and
  // observations of `key`. Returns the key written; empty when no row was written.
  std::string save(const std::string& key, const Channel& channel);
  // True when the row was deleted; the server refuses a channel that customers, orders or
  // budgets name.
  bool remove(const std::string& key);
};

}  // namespace registers
