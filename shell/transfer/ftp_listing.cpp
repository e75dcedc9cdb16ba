#include "shell/transfer/ftp_listing.h"

#include <cctype>
#include <charconv>
#include <vector>

#include "platform/vb/strings.h"

namespace shell::transfer {

namespace {

std::string without_line_ends(std::string s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
      ++i;
      continue;
    }
    out += s[i];
  }
  return out;
}

size_t find_no_case(const std::string& text, const std::string& what) {
  return vb::UCase(text).find(vb::UCase(what));
}

std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ') ++j;
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

double number_of(const std::string& word) {
  double v = 0;
  std::from_chars(word.data(), word.data() + word.size(), v);
  return v;
}

// The size after the first occurrence of `owner_word`, the name after the listing's time.
Cls_Files after_word(const std::string& line, size_t at, size_t word_size) {
  const std::vector<std::string> w = words(line.substr(at + word_size));
  const size_t colon = line.find(':');
  return {colon + 4 <= line.size() ? line.substr(colon + 4) : std::string(),
          w.empty() ? 0 : number_of(w[0])};
}

}  // namespace

ListingLine read_listing_line(const std::string& raw) {
  ListingLine out;
  const std::string line = without_line_ends(raw);
  if (line.find(':') == std::string::npos) {
    out.shown = line;
    return out;
  }
  if (find_no_case(line, ".VOQ") == std::string::npos) return out;
  Cls_Files f;
  if (const size_t at = find_no_case(line, "ftp"); at != std::string::npos) {
    f = after_word(line, at, 3);
  } else if (const size_t g = find_no_case(line, "group"); g != std::string::npos) {
    f = after_word(line, g, 5);
  } else if (!line.empty() && std::string("-dl").find(line[0]) != std::string::npos &&
             words(line).size() >= 9) {
    // A Unix long listing with other owner and group names: permissions, links, owner,
    // group, size, month, day, time, name.
    const std::vector<std::string> w = words(line);
    const size_t colon = line.find(':');
    f = {colon + 4 <= line.size() ? line.substr(colon + 4) : std::string(), number_of(w[4])};
  } else {
    const std::string rest = vb::Trim(line.size() > 23 ? line.substr(23) : std::string());
    const size_t blank = rest.find(' ');
    f = {vb::Trim(blank == std::string::npos ? std::string() : rest.substr(blank)),
         number_of(rest.substr(0, blank))};
  }
  out.shown = f.Nome;
  out.file = f;
  return out;
}

std::string masked_reply(const std::string& reply, const std::string& password) {
  std::string text = without_line_ends(reply);
  if (password.empty()) return text;
  const std::string upper_password = vb::UCase(password);
  std::string upper = vb::UCase(text);
  for (size_t at = upper.find(upper_password); at != std::string::npos;
       at = upper.find(upper_password, at + 17)) {
    text.replace(at, password.size(), std::string(17, '*'));
    upper.replace(at, upper_password.size(), std::string(17, '*'));
  }
  return text;
}

}  // namespace shell::transfer
