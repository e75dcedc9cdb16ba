#include "registers/movement_type/cfop_entry.h"

#include <algorithm>

#include "platform/vb/strings.h"

namespace registers {

std::string dotted_cfop(std::string_view typed) {
  const bool four_digits = typed.size() == 4 && std::all_of(typed.begin(), typed.end(), [](char c) {
                             return c >= '0' && c <= '9';
                           });
  if (!four_digits) return std::string(typed);
  return std::string(typed.substr(0, 1)) + "." + std::string(typed.substr(1));
}

std::string cfop_prefix_error(std::string_view typed, Direction direction) {
  if (vb::Trim(typed).empty()) return {};
  const std::string prefix = vb::Left(typed, 2);
  if (direction == Direction::Entry && prefix != "1.")
    return "CFOP de entrada dentro do estado deve iniciar com \"1.\"";
  if (direction == Direction::Exit && prefix != "5.")
    return "CFOP de saída dentro do estado deve iniciar com \"5.\"";
  return {};
}

std::optional<std::pair<std::string, std::string>> derived_cfops(std::string_view typed,
                                                                 Direction direction) {
  if (vb::Trim(typed).empty() || direction == Direction::None) return std::nullopt;
  const std::string rest = vb::Mid(typed, 3);
  if (direction == Direction::Exit) return std::make_pair("6." + rest, "7." + rest);
  return std::make_pair("2." + rest, "3." + rest);
}

}  // namespace registers
