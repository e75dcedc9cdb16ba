#include "forms/export/export_files.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "platform/db/value.h"
#include "platform/vb/error.h"

namespace forms {
namespace {

std::string hex_of(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 0xF];
  }
  return out;
}

// The value as the file forms write it; a Null is handled by the callers.
std::string value_text(const db::Value& v) {
  using Kind = vb::Variant::Kind;
  switch (v.kind()) {
    case Kind::Empty:
    case Kind::Null:
      return {};
    case Kind::Boolean:
      return v.as_bool() ? "1" : "0";
    case Kind::Integer:
      return std::to_string(v.as_integer());
    case Kind::Double:
      return fmt::format("{}", v.as_double());
    case Kind::Currency:
      return v.as_currency().to_string();
    case Kind::Date:
      return v.as_date().to_iso();
    case Kind::Bytes: {
      const db::Bytes& b = v.as_bytes();
      return hex_of(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
    }
    case Kind::Text:
      return v.as_text();
  }
  return {};
}

bool xml_can_carry(std::string_view text) {
  for (unsigned char c : text)
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
  return true;
}

std::string xml_escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\r':
        out += "&#13;";
        break;  // a bare CR would be read back as LF
      case '\t':
        out += "&#9;";
        break;
      case '\n':
        out += "&#10;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string compact_escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

void write_file(const std::filesystem::path& file, const std::string& content) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (out) out.close();
  if (!out) throw vb::RuntimeError(75, "Path/File access error: " + file.string());
}

}  // namespace

std::string export_type_name(int ado_type) {
  switch (ado_type) {
    case db::adBoolean:
      return "boolean";
    case db::adSmallInt:
    case db::adInteger:
    case db::adBigInt:
      return "integer";
    case db::adSingle:
    case db::adDouble:
    case db::adNumeric:
      return "number";
    case db::adCurrency:
      return "currency";
    case db::adDate:
    case db::adDBTime:
    case db::adDBTimeStamp:
      return "datetime";
    case db::adGUID:
      return "guid";
    case db::adLongVarBinary:
      return "binary";
    default:
      return "text";
  }
}

void write_export_xml(db::Recordset& rs, const std::string& table,
                      const std::filesystem::path& file) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<voqmarn-export version=\"1\" table=\"" + xml_escaped(table) + "\">\n  <columns>\n";
  const int n = rs.field_count();
  for (int i = 0; i < n; ++i) {
    const db::Field f = rs.Fields(i);
    out += "    <column name=\"" + xml_escaped(f.Name()) + "\" type=\"" +
           export_type_name(f.Type()) + "\"/>\n";
  }
  out += "  </columns>\n  <rows>\n";
  if (rs.RecordCount() > 0) rs.MoveFirst();
  for (; !rs.EOF_(); rs.MoveNext()) {
    out += "    <row>";
    for (int i = 0; i < n; ++i) {
      const db::Value v = rs.Fields(i).Value();
      if (v.is_null() || v.is_empty()) {
        out += "<v null=\"1\"/>";
        continue;
      }
      const std::string text = value_text(v);
      if (xml_can_carry(text))
        out += "<v>" + xml_escaped(text) + "</v>";
      else
        out += "<v encoding=\"hex\">" + hex_of(text) + "</v>";
    }
    out += "</row>\n";
  }
  out += "  </rows>\n</voqmarn-export>\n";
  write_file(file, out);
}

void write_export_compact(db::Recordset& rs, const std::filesystem::path& file) {
  const int n = rs.field_count();
  std::string out = "VOQMARN-EXPORT 1\n" + std::to_string(n) + "\n";
  for (int i = 0; i < n; ++i) {
    const db::Field f = rs.Fields(i);
    out += compact_escaped(f.Name()) + "\t" + export_type_name(f.Type()) + "\n";
  }
  if (rs.RecordCount() > 0) rs.MoveFirst();
  for (; !rs.EOF_(); rs.MoveNext()) {
    for (int i = 0; i < n; ++i) {
      if (i > 0) out += '\t';
      const db::Value v = rs.Fields(i).Value();
      out += (v.is_null() || v.is_empty()) ? "\\N" : compact_escaped(value_text(v));
    }
    out += '\n';
  }
  write_file(file, out);
}

}  // namespace forms
