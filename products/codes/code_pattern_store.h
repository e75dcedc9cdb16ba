// The product code patterns (`Product_Code_Schema`): the key is the company code followed by the
// pattern's code; the mask comes from an example, a start position and a length. A new pattern
// is inserted only when its key is free, so two workstations never store one code twice.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace products::codes {

struct CodePattern {
  std::string code;
  std::string desc;
  std::string example;
  int start = 0;
  int length = 0;
  std::string mask;
  bool disposable = false;
  std::string suggested_desc;
  std::string suggested_alias;
};

// The company code followed by the code trimmed and filled with "0" on the left to 3.
std::string code_pattern_key(const std::string& code);
std::optional<CodePattern> load_code_pattern(const std::string& key);
// Inserts (current_key empty) or updates; rows written (0 when the key was taken meanwhile or
// the pattern was deleted).
std::int64_t save_code_pattern(const std::string& current_key, const CodePattern& p);
std::int64_t delete_code_pattern(const std::string& key);

// The mask of the example with the digits of the piece from `start` (1-based) of `length`
// characters turned into "?"; nullopt when the piece cannot be taken (start below 1, length
// below 0).
std::optional<std::string> build_mask(const std::string& example, int start, int length);

}  // namespace products::codes
