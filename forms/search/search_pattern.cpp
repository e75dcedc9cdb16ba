#include "forms/search/search_pattern.h"

namespace forms::search {

std::string like_prefix(const std::string& typed) {
  std::string out;
  out.reserve(typed.size());
  for (char ch : typed) {
    if (ch == '\\') out += '\\';
    out += ch;
  }
  return out;
}

std::string unaccent_like(const std::string& column, int parameter) {
  return "voq_unaccent((" + column + ")::text) LIKE voq_unaccent($" + std::to_string(parameter) +
         ")";
}

std::string contains_filter(const std::string& column, int parameter) {
  return "voq_unaccent((" + column + ")::text) LIKE '%' || voq_unaccent($" +
         std::to_string(parameter) + ") || '%'";
}

std::string contains_pattern(const std::string& typed) { return like_prefix(typed); }

}  // namespace forms::search
