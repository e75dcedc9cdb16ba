// What the service order types and statuses registers list besides their own rows: the
// movement types a remittance invoice may take (types that issue a fiscal document and are not
// sales), the active user groups, the service order types, and the statuses a type may take
// (those bound to it and those bound to no type). The registers' own rows are read and written
// through the simple register store.
#pragma once

#include <string>
#include <vector>

namespace services::setup {

struct KeyedText {
  std::string key;
  std::string text;
};

// "code - name" of each movement type that issues a document and is not a sale, by name.
std::vector<KeyedText> remittance_movement_types();
// The groups not marked inactive, by name.
std::vector<KeyedText> active_groups();
// Every service order type, by name.
std::vector<KeyedText> order_types();
// The statuses bound to no type, with those bound to `type_key` when it is not empty, by name.
std::vector<KeyedText> statuses_for_type(const std::string& type_key);

}  // namespace services::setup
