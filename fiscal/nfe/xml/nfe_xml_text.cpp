#include "fiscal/nfe/xml/nfe_xml_text.h"

namespace fiscal::nfe::xml {

std::string digits(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

std::string XmlText::clean(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  bool blank = false;
  for (char c : value) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || c == ' ') {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

void XmlText::escaped(std::string_view value) {
  for (char c : value) {
    switch (c) {
      case '&':
        out_ += "&amp;";
        break;
      case '<':
        out_ += "&lt;";
        break;
      case '>':
        out_ += "&gt;";
        break;
      case '"':
        out_ += "&quot;";
        break;
      case '\'':
        out_ += "&#39;";
        break;
      default:
        out_ += c;
    }
  }
}

void XmlText::open(std::string_view tag, std::string_view attribute, std::string_view value) {
  out_ += '<';
  out_ += tag;
  out_ += ' ';
  out_ += attribute;
  out_ += "=\"";
  escaped(value);
  out_ += "\">";
}

void XmlText::leaf(std::string_view tag, std::string_view value) {
  open(tag);
  escaped(clean(value));
  close(tag);
}

void XmlText::optional(std::string_view tag, std::string_view value) {
  const std::string v = clean(value);
  if (v.empty()) return;
  open(tag);
  escaped(v);
  close(tag);
}

}  // namespace fiscal::nfe::xml
