#include <fstream>
#include <map>
#include <sstream>

#include "platform/reports/page.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace reports {

namespace {

// Decodes UTF-8 into code points; a broken sequence gives U+FFFD.
std::vector<char32_t> code_points(std::string_view s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    const int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

// The PDF standard fonts' WinAnsiEncoding: Latin-1 plus the few characters of 0x80..0x9F that
// Portuguese texts use; anything else prints as "?".
unsigned char win_ansi(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  static const std::map<char32_t, unsigned char> extra = {
      {0x20AC, 0x80}, {0x201A, 0x82}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2018, 0x91},
      {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96},
      {0x2014, 0x97}, {0x2122, 0x99}, {0x0152, 0x8C}, {0x0153, 0x9C}};
  auto it = extra.find(cp);
  return it == extra.end() ? '?' : it->second;
}

std::ofstream open_out(const std::filesystem::path& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw vb::RuntimeError(75, "Não foi possível gravar o arquivo " + path.string());
  return out;
}

void close_out(std::ofstream& out, const std::filesystem::path& path) {
  out.close();
  if (!out) throw vb::RuntimeError(75, "Não foi possível gravar o arquivo " + path.string());
}

std::string pdf_string(std::string_view text) {
  std::string out = "(";
  for (char32_t cp : code_points(text)) {
    const unsigned char c = win_ansi(cp);
    if (c == '(' || c == ')' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x80) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + ")";
}

std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

std::string page_content(const RenderedReport& r, const Page& page) {
  const PageSetup& s = r.setup;
  std::ostringstream c;
  for (const PageItem& item : page.items) {
    const double top = s.margin + item.row * s.line_height();
    if (item.kind == PageItem::Kind::Rule) {
      const double y = s.height() - (top + s.line_height() / 2);
      c << "0.5 w " << num(s.margin) << ' ' << num(y) << " m " << num(s.width() - s.margin) << ' '
        << num(y) << " l S\n";
      continue;
    }
    const double x = s.margin + item.column * s.char_width();
    const double baseline = s.height() - (top + s.font_size);
    c << "BT /" << (item.bold ? "F2 " : "F1 ") << num(s.font_size) << " Tf " << num(x) << ' '
      << num(baseline) << " Td " << pdf_string(item.text) << " Tj ET\n";
  }
  return c.str();
}

std::string rtf_text(std::string_view text) {
  std::string out;
  for (char32_t cp : code_points(text)) {
    if (cp == '\\' || cp == '{' || cp == '}') {
      out += '\\';
      out += static_cast<char>(cp);
    } else if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else {
      const int signed_cp = cp > 0x7FFF ? static_cast<int>(cp) - 0x10000 : static_cast<int>(cp);
      out += "\\u" + std::to_string(signed_cp) + "?";
    }
  }
  return out;
}

std::string xml_text(std::string_view text) {
  std::string out;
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
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

std::string page_text(const RenderedReport& report, int page_index) {
  if (page_index < 0 || page_index >= static_cast<int>(report.pages.size())) return {};
  const Page& page = report.pages[page_index];
  int rows = 0;
  for (const auto& item : page.items) rows = std::max(rows, item.row + 1);
  const int width = report.setup.columns();
  std::vector<std::vector<std::string>> grid(rows, std::vector<std::string>(width, " "));
  for (const auto& item : page.items) {
    if (item.kind == PageItem::Kind::Rule) {
      for (auto& cell : grid[item.row]) cell = "-";
      continue;
    }
    int col = item.column;
    for (char32_t cp : code_points(item.text)) {
      if (col >= width) break;
      std::string utf8;
      if (cp < 0x80)
        utf8 = static_cast<char>(cp);
      else if (cp < 0x800) {
        utf8 += static_cast<char>(0xC0 | (cp >> 6));
        utf8 += static_cast<char>(0x80 | (cp & 0x3F));
      } else if (cp < 0x10000) {
        utf8 += static_cast<char>(0xE0 | (cp >> 12));
        utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (cp & 0x3F));
      } else {
        utf8 += static_cast<char>(0xF0 | (cp >> 18));
        utf8 += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (cp & 0x3F));
      }
      grid[item.row][col++] = utf8;
    }
  }
  std::string out;
  for (const auto& line : grid) {
    std::string text;
    for (const auto& cell : line) text += cell;
    out += vb::RTrim(text) + "\n";
  }
  return out;
}

void write_pdf(const RenderedReport& report, const std::filesystem::path& path) {
  // Objects: 1 catalog, 2 page tree, 3 and 4 the fonts, then a page and its content per page.
  std::vector<std::string> objects;
  const std::size_t pages = std::max<std::size_t>(report.pages.size(), 1);
  std::string kids;
  for (std::size_t i = 0; i < pages; ++i) kids += std::to_string(5 + 2 * i) + " 0 R ";
  objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
  objects.push_back(
      "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>");
  objects.push_back(
      "<< /Type /Font /Subtype /Type1 /BaseFont /Courier-Bold /Encoding /WinAnsiEncoding >>");
  for (std::size_t i = 0; i < pages; ++i) {
    const std::string content =
        i < report.pages.size() ? page_content(report, report.pages[i]) : "";
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + num(report.setup.width()) +
                      " " + num(report.setup.height()) +
                      "] /Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> /Contents " +
                      std::to_string(6 + 2 * i) + " 0 R >>");
    objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                      "endstream");
  }
  std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t off : offsets) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%010zu 00000 n \n", off);
    pdf += buf;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R /Info << /Title " + pdf_string(report.title) +
         " /Producer (VoqMarn) >> >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  std::ofstream out = open_out(path);
  out << pdf;
  close_out(out, path);
}

void write_rtf(const RenderedReport& report, const std::filesystem::path& path) {
  const int half_points = static_cast<int>(report.setup.font_size * 2);
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}";
  if (report.setup.landscape) rtf += "\\landscape\\paperw16838\\paperh11906";
  rtf += "\\f0\\fs" + std::to_string(half_points) + "\n";
  for (std::size_t i = 0; i < report.pages.size(); ++i) {
    if (i > 0) rtf += "\\page\n";
    std::istringstream lines(page_text(report, static_cast<int>(i)));
    std::string line;
    while (std::getline(lines, line)) rtf += rtf_text(line) + "\\par\n";
  }
  rtf += "}\n";
  std::ofstream out = open_out(path);
  out << rtf;
  close_out(out, path);
}

void write_spreadsheet(const RenderedReport& report, const std::filesystem::path& path) {
  // The XML spreadsheet that spreadsheet programs open under ".xls": one row per printed row,
  // one cell per text run, in column order.
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
      "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
      "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n<Worksheet ss:Name=\"" +
      xml_text(report.title.empty() ? "Relatório" : report.title.substr(0, 31)) + "\"><Table>\n";
  for (const Page& page : report.pages) {
    std::map<int, std::map<int, std::string>> rows;
    for (const auto& item : page.items) {
      if (item.kind == PageItem::Kind::Text) rows[item.row][item.column] = vb::Trim(item.text);
    }
    for (const auto& [row, cells] : rows) {
      xml += "<Row>";
      for (const auto& [col, text] : cells) {
        xml += "<Cell><Data ss:Type=\"String\">" + xml_text(text) + "</Data></Cell>";
      }
      xml += "</Row>\n";
    }
  }
  xml += "</Table></Worksheet>\n</Workbook>\n";
  std::ofstream out = open_out(path);
  out << xml;
  close_out(out, path);
}

}  // namespace reports
