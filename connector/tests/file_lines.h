// The lines of a bank file's text, without their CR LF ends.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace connector::test {

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::string line;
  std::istringstream in(text);
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

}  // namespace connector::test
