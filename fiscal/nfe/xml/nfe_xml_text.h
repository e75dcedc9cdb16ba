// The text writer of the NF-e builder: elements appended to one string, values escaped and
// trimmed as the layout wants them (no blanks at either end, inner runs of white space as one
// blank), optional tags left out when their value is empty.
#pragma once

#include <string>
#include <string_view>

namespace fiscal::nfe::xml {

class XmlText {
 public:
  explicit XmlText(std::size_t reserve = 16384) { out_.reserve(reserve); }
  void open(std::string_view tag) {
    out_ += '<';
    out_ += tag;
    out_ += '>';
  }
  // "<tag a="v">" with the attribute value escaped.
  void open(std::string_view tag, std::string_view attribute, std::string_view value);
  void close(std::string_view tag) {
    out_ += "</";
    out_ += tag;
    out_ += '>';
  }
  // <tag>value</tag>, always.
  void leaf(std::string_view tag, std::string_view value);
  // <tag>value</tag> when the cleaned value is not empty.
  void optional(std::string_view tag, std::string_view value);
  void raw(std::string_view text) { out_ += text; }
  std::string& str() { return out_; }

  // The value as the layout accepts it: trimmed, white space folded, control characters gone.
  static std::string clean(std::string_view value);

 private:
  void escaped(std::string_view value);
  std::string out_;
};

// The digits of a text, in order ("01.001-000" -> "01001000"): documents, codes, postal codes.
std::string digits(std::string_view s);

}  // namespace fiscal::nfe::xml
