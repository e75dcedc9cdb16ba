// The conditions of a search built from a screen's filters: each value goes in as a numbered
// parameter ($1, $2 ...) of the statement's list, never as SQL text, and the conditions are
// joined with AND.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/value.h"

namespace core {

class SqlConditions {
 public:
  explicit SqlConditions(std::vector<db::Value>& params) : params_(params) {}

  // The mark of a new parameter holding `v`.
  std::string param(db::Value v) {
    params_.push_back(std::move(v));
    return "$" + std::to_string(params_.size());
  }
  // The marks of one parameter per value, separated by commas, for an IN list.
  std::string list(const std::vector<std::string>& values) {
    std::string in;
    for (const std::string& v : values) in += (in.empty() ? "" : ", ") + param(db::Value(v));
    return in;
  }
  void add(std::string condition) { list_.push_back(std::move(condition)); }
  // Alternatives of a group of boxes: none and all ticked alike ask for nothing.
  void any_of(const std::vector<std::pair<bool, const char*>>& boxes) {
    std::string alternatives;
    std::size_t ticked = 0;
    for (const auto& [on, condition] : boxes) {
      if (!on) continue;
      ++ticked;
      alternatives += (alternatives.empty() ? "" : " OR ") + std::string(condition);
    }
    if (ticked > 0 && ticked < boxes.size()) add("(" + alternatives + ")");
  }
  // "a AND b", or nothing without conditions.
  std::string joined() const {
    std::string out;
    for (const std::string& c : list_) out += (out.empty() ? "" : " AND ") + c;
    return out;
  }
  // " WHERE a AND b ", or nothing without conditions.
  std::string where() const {
    const std::string out = joined();
    return out.empty() ? std::string() : " WHERE " + out + " ";
  }

 private:
  std::vector<db::Value>& params_;
  std::vector<std::string> list_;
};

}  // namespace core
