/*
 * Reads a report template from its text form into a ReportTemplate, turning formulas into
 * expression trees as it goes so that a bad one is reported with its line. The text is a series of
 * bracketed sections; the parser remembers the section it is in, and that decides how the
 * following lines are understood: as settings, formula text, or items of a printed band. Checks
 * that need the whole template, such as the presence of a table, run once after the last line.
 * Errors stop the parse at once, and no partly filled template is returned. The look-ups at the
 * end search the finished template by name.
 */
#include "platform/reports/template.h"

#include <fstream>
#include <sstream>

#include "platform/reports/barcode.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace reports {

namespace {

constexpr long kTemplateError = 20515;

std::string lower(std::string_view s) { return vb::LCase(s); }

struct Line {
  int number;
  std::string text;
};

// Fills the caller's template line by line. section() sets name_, arg_ and band_, and content()
// reads them for each line until the next header, so the order of lines matters. The template must
// already carry its file name, because fail() puts it in the messages.
class TemplateParser {
 public:
  TemplateParser(ReportTemplate& t) : t_(t) {}

  void parse(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
      ++number;
      // A template saved with CRLF line ends still has its carriage return here, since getline
      // removes only the line feed. Left in place, it would keep a header from ending in ']'.
      if (!raw.empty() && raw.back() == '\r') raw.pop_back();
      const std::string line = vb::Trim(raw);
      if (line.empty() || line[0] == '#') continue;
      // Set only for lines that are acted on, so an error raised by finish() names the last line
      // that was neither empty nor a comment.
      line_ = number;
      // Headers are tested before the current section is consulted, so a line that both starts
      // with '[' and ends with ']' opens a section even in the middle of a band or a selection.
      if (line.front() == '[' && line.back() == ']') {
        section(line.substr(1, line.size() - 2));
        continue;
      }
      content(line);
    }
    finish();
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw vb::RuntimeError(kTemplateError, "Erro no modelo " + t_.file_name + ", linha " +
                                               std::to_string(line_) + ": " + what);
  }

  // Parses a formula and raises its errors again through fail(), which adds the template's name
  // and line to the parser's own message.
  ExprPtr formula(const std::string& text) const {
    try {
      return parse_formula(text);
    } catch (const vb::RuntimeError& e) {
      fail(e.what());
    }
  }

  // "Name(a, b) = body": the name and its argument names, then the body's formula.
  TemplateFunction function_of(const std::string& line) const {
    const std::size_t eq = line.find('=');
    const std::size_t open = line.find('(');
    const std::size_t close = line.find(')');
    // Uses the first '=', '(' and ')' of the line and demands them in the order "( ) =". The body
    // may hold more of each: "Twice(x) = (x + x)" gives the name "twice", the argument "x" and the
    // body "(x + x)".
    if (eq == std::string::npos || open == std::string::npos || close == std::string::npos ||
        !(open < close && close < eq))
      fail("esperado Nome(argumentos) = fórmula");
    TemplateFunction fn;
    // Stored in lower case because find_function compares names exactly.
    fn.name = lower(vb::Trim(line.substr(0, open)));
    if (fn.name.empty()) fail("função sem nome");
    for (const std::string& p : vb::Split(line.substr(open + 1, close - open - 1), ",")) {
      const std::string name = vb::Trim(p);
      if (!name.empty()) fn.params.push_back(name);
    }
    fn.expr = formula(vb::Trim(line.substr(eq + 1)));
    return fn;
  }

  // Text that is not a number and a number outside 1 to 20 both end at the same error. The upper
  // limit also bounds how far section() can grow the band lists.
  int group_number(const std::string& arg) const {
    try {
      const int n = std::stoi(arg);
      if (n >= 1 && n <= 20) return n;
    } catch (const std::exception&) {
    }
    fail("número de grupo inválido '" + arg + "'");
  }

  void section(const std::string& header) {
    const std::string h = vb::Trim(header);
    const std::size_t space = h.find(' ');
    name_ = lower(h.substr(0, space));
    arg_ = space == std::string::npos ? "" : vb::Trim(h.substr(space + 1));
    // Cleared first, so that a section that is not a band sends its lines to content() instead of
    // the band opened before it.
    band_ = nullptr;
    if (name_ == "report_header")
      band_ = &t_.report_header;
    else if (name_ == "page_header")
      band_ = &t_.page_header;
    else if (name_ == "details")
      band_ = &t_.details;
    else if (name_ == "report_footer")
      band_ = &t_.report_footer;
    else if (name_ == "page_footer")
      band_ = &t_.page_footer;
    else if (name_ == "group_header" || name_ == "group_footer") {
      auto& bands = name_ == "group_header" ? t_.group_headers : t_.group_footers;
      const int n = group_number(arg_);
      // Group bands may come in any order: [group_header 3] first makes three bands, and 1 and 2
      // stay empty until their own headers come. Resizing can move the bands, which is harmless to
      // band_ because it is set again right after.
      if (static_cast<int>(bands.size()) < n) bands.resize(n);
      band_ = &bands[n - 1];
    } else if (name_ == "subreport") {
      if (arg_.empty()) fail("sub-relatório sem nome");
      // The entry starts without a file; the "file = ..." line that follows fills the last entry,
      // and finish() rejects one still empty.
      t_.subreports.push_back({arg_, {}});
    } else if (name_ != "report" && name_ != "data" && name_ != "formulas" &&
               name_ != "parameters" && name_ != "functions" && name_ != "selection" &&
               name_ != "group_selection" && name_ != "sort" && name_ != "groups") {
      fail("seção desconhecida [" + h + "]");
    }
  }

  // Splits at the first '=', so the value may contain others, as a where condition does. Only the
  // key is put in lower case.
  std::pair<std::string, std::string> key_value(const std::string& line) const {
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) fail("esperado nome = valor");
    return {lower(vb::Trim(line.substr(0, eq))), vb::Trim(line.substr(eq + 1))};
  }

  void content(const std::string& line) {
    if (band_ != nullptr) return band_line(line);
    if (name_.empty()) fail("conteúdo fora de seção");
    if (name_ == "selection" || name_ == "group_selection") {
      std::string& target = name_ == "selection" ? t_.selection : t_.group_selection;
      // A selection may run over several lines, which are joined with one space. It is kept as
      // text here and parsed only in finish(), when it is complete.
      target += (target.empty() ? "" : " ") + line;
      return;
    }
    if (name_ == "groups") {
      t_.groups.push_back(formula(line));
      t_.group_sources.push_back(line);
      return;
    }
    if (name_ == "sort") {
      // The direction is whatever follows the last '}': "{orders.total} desc" gives the field
      // "{orders.total}" and order 1. With no direction the order is 0, ascending.
      const std::size_t close = line.rfind('}');
      if (line.front() != '{' || close == std::string::npos) fail("campo de ordenação inválido");
      const std::string dir = lower(vb::Trim(line.substr(close + 1)));
      if (!dir.empty() && dir != "asc" && dir != "desc") fail("direção deve ser asc ou desc");
      t_.sort.push_back({line.substr(0, close + 1), dir == "desc" ? 1 : 0});
      return;
    }
    auto [key, value] = key_value(line);
    if (name_ == "report") {
      if (key == "title")
        t_.title = value;
      else if (key == "orientation")
        t_.landscape = lower(value) == "landscape";
      else if (key == "font_size") {
        try {
          t_.font_size = std::stod(value);
        } catch (const std::exception&) {
          fail("font_size inválido");
        }
        if (t_.font_size < 4 || t_.font_size > 24) fail("font_size fora de 4 a 24");
      } else
        fail("chave desconhecida " + key);
    } else if (name_ == "data") {
      if (key == "tables") {
        std::string rest = value;
        // Empty names are skipped. For "a, b," the last pass starts at position 5, the length of
        // the text, which substr accepts and returns as empty; hence the <= in the condition.
        for (std::size_t pos = 0; pos <= rest.size();) {
          const std::size_t comma = rest.find(',', pos);
          const std::string one = vb::Trim(rest.substr(pos, comma - pos));
          if (!one.empty()) t_.tables.push_back(one);
          if (comma == std::string::npos) break;
          pos = comma + 1;
        }
      } else if (key == "from")
        t_.from = value;
      else if (key == "where")
        t_.where = value;
      else
        fail("chave desconhecida " + key);
    } else if (name_ == "formulas") {
      // Names keep their letter case for display; look-ups ignore it.
      const std::size_t eq = line.find('=');
      // Cut again from the line because the key from key_value is already in lower case.
      const std::string fname = vb::Trim(line.substr(0, eq));
      t_.formulas.push_back({fname, value, formula(value)});
    } else if (name_ == "functions") {
      t_.functions.push_back(function_of(line));
    } else if (name_ == "parameters") {
      const std::string type = lower(value);
      if (type != "text" && type != "date" && type != "number") fail("tipo de parâmetro inválido");
      const std::size_t eq = line.find('=');
      t_.parameters.push_back({vb::Trim(line.substr(0, eq)), type, {}});
    } else if (name_ == "subreport") {
      if (key != "file") fail("chave desconhecida " + key);
      t_.subreports.back().file = value;
    }
  }

  // Handles one line of the open band. "row" and "blank" start a new line in the band, while cells
  // and drawings join the row that is open.
  void band_line(const std::string& line) {
    const std::string word = lower(line.substr(0, line.find(' ')));
    if (word == "row" || word == "blank") {
      band_->lines.push_back({});
      return;
    }
    if (word == "rule") {
      BandLine rule;
      rule.kind = BandLine::Kind::Rule;
      band_->lines.push_back(std::move(rule));
      return;
    }
    if (word == "subreport") {
      BandLine sub;
      sub.kind = BandLine::Kind::Subreport;
      // 9 is the length of the word "subreport"; the rest of the line is the name.
      sub.subreport = vb::Trim(line.substr(9));
      band_->lines.push_back(std::move(sub));
      return;
    }
    if (word == "box" || word == "line" || word == "image" || word == "barcode") {
      return drawing_line(word, line);
    }
    if (word != "cell") fail("linha de seção desconhecida: " + line);
    // cell COLUMN WIDTH [left|right|center] [bold] [format "MASK"] = formula
    std::size_t eq = std::string::npos;
    // Finds the '=' that separates the options from the formula, passing over any inside a quoted
    // format mask. Later '=' signs belong to the formula.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '"') quoted = !quoted;
      if (line[i] == '=' && !quoted) {
        eq = i;
        break;
      }
    }
    if (eq == std::string::npos) fail("cell sem '= fórmula'");
    Cell cell;
    cell.source = vb::Trim(line.substr(eq + 1));
    cell.expr = formula(cell.source);
    std::istringstream words(line.substr(4, eq - 4));
    std::string w;
    int numbers = 0;
    while (words >> w) {
      const std::string lw = lower(w);
      // The first two words must be the column and the width; options are recognised only after
      // both have been read.
      if (numbers < 2) {
        try {
          (numbers == 0 ? cell.column : cell.width) = std::stoi(w);
          ++numbers;
          continue;
        } catch (const std::exception&) {
          fail("cell exige coluna e largura");
        }
      }
      if (lw == "left")
        cell.align = Cell::Align::Left;
      else if (lw == "right")
        cell.align = Cell::Align::Right;
      else if (lw == "center")
        cell.align = Cell::Align::Center;
      else if (lw == "bold")
        cell.bold = true;
      else if (lw == "italic")
        cell.italic = true;
      else if (lw == "size") {
        std::string n;
        if (!(words >> n)) fail("size exige um número");
        cell.size = number(n);
        if (cell.size < 4 || cell.size > 72) fail("size fora de 4 a 72");
      } else if (lw == "font") {
        std::string f;
        words >> f;
        f = lower(f);
        if (f == "sans")
          cell.family = FontFamily::Sans;
        else if (f == "serif")
          cell.family = FontFamily::Serif;
        else if (f == "mono")
          cell.family = FontFamily::Mono;
        else
          fail("font deve ser sans, serif ou mono");
      } else if (lw == "format") {
        std::string rest;
        // Takes everything left before the '=', because a mask may contain spaces. So format has
        // to be the last option of a cell.
        std::getline(words, rest);
        rest = vb::Trim(rest);
        // The length test keeps a single quotation mark from counting as both the opening and the
        // closing one.
        if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"') fail("format \"...\"");
        cell.format = rest.substr(1, rest.size() - 2);
      } else
        fail("opção desconhecida " + w);
    }
    if (numbers < 2 || cell.column < 0 || cell.width <= 0) fail("cell exige coluna e largura");
    current_row().cells.push_back(std::move(cell));
  }

  // Returns the row that cells and drawings are added to, starting one when the band is empty or
  // its last line is a rule or a sub-report. The reference holds only until another line is added
  // to the band.
  BandLine& current_row() {
    if (band_->lines.empty() || band_->lines.back().kind != BandLine::Kind::Row) {
      band_->lines.push_back({});
    }
    return band_->lines.back();
  }

  // The whole text must be a number: stod alone would read "12x" as 12, so the count of characters
  // used is compared with the length.
  double number(const std::string& text) const {
    try {
      std::size_t used = 0;
      const double v = std::stod(text, &used);
      if (used == text.size()) return v;
    } catch (const std::exception&) {
    }
    fail("número inválido '" + text + "'");
  }

  // A length in points; "mm" and "cm" suffixes convert.
  double length(const std::string& text) const {
    const std::string t = lower(text);
    auto ends = [&](const char* unit) {
      return t.size() > 2 && t.compare(t.size() - 2, 2, unit) == 0;
    };
    // An inch is 72 points or 25.4 mm, so "50.8mm" becomes 144 points. A number without a unit is
    // taken as points.
    if (ends("mm")) return number(t.substr(0, t.size() - 2)) * 72.0 / 25.4;
    if (ends("cm")) return number(t.substr(0, t.size() - 2)) * 72.0 / 2.54;
    if (ends("pt")) return number(t.substr(0, t.size() - 2));
    return number(t);
  }

  // box X Y W H [fill GRAY] [width LINE] | line X1 Y1 X2 Y2 [width LINE] |
  // image X Y W H = formula | barcode KIND X Y W H = formula
  void drawing_line(const std::string& word, const std::string& line) {
    Drawing d;
    std::string head = line;
    if (word == "image" || word == "barcode") {
      const std::size_t eq = line.find('=');
      if (eq == std::string::npos) fail(word + " sem '= fórmula'");
      d.source = vb::Trim(line.substr(eq + 1));
      d.expr = formula(d.source);
      // The formula is cut off before the words are read, so the loop over the options never sees
      // it.
      head = line.substr(0, eq);
    }
    std::istringstream words(head.substr(word.size()));
    std::string w;
    if (word == "barcode") {
      words >> w;
      if (!symbology_by_name(w, d.symbology))
        fail("código de barras deve ser i25, code128, ean13 ou qr");
    }
    d.kind = word == "box"     ? Drawing::Kind::Box
             : word == "line"  ? Drawing::Kind::Line
             : word == "image" ? Drawing::Kind::Image
                               : Drawing::Kind::Barcode;
    double* coords[] = {&d.x, &d.y, &d.w, &d.h};
    for (double* c : coords) {
      if (!(words >> w)) fail(word + " exige quatro medidas");
      *c = length(w);
    }
    if (d.kind == Drawing::Kind::Line) {
      d.w -= d.x;
      d.h -= d.y;
    } else if (d.w <= 0 || d.h <= 0) {
      fail(word + " exige largura e altura positivas");
    }
    // Each option here is a word followed by a value. Images and bar codes accept none, so
    // anything after their four measures is an error.
    while (words >> w) {
      const std::string lw = lower(w);
      std::string value;
      if (!(words >> value)) fail(lw + " exige um valor");
      if (lw == "fill" && d.kind == Drawing::Kind::Box) {
        d.fill = number(value);
        if (d.fill < 0 || d.fill > 1) fail("fill vai de 0 a 1");
      } else if (lw == "width" && (d.kind == Drawing::Kind::Box || d.kind == Drawing::Kind::Line)) {
        d.line_width = length(value);
        if (d.line_width < 0 || d.line_width > 20) fail("width fora de 0 a 20");
      } else {
        fail("opção desconhecida " + w);
      }
    }
    current_row().drawings.push_back(std::move(d));
  }

  // Runs the checks that need the whole template and fills in defaults: without a "from", the
  // first table is used.
  void finish() {
    if (t_.tables.empty()) fail("[data] sem tables");
    if (t_.from.empty()) t_.from = t_.tables.front();
    for (const auto& s : t_.subreports) {
      if (s.file.empty()) fail("sub-relatório " + s.name + " sem file");
    }
    // Leaves exactly one header and one footer band per group, empty where the template gave none,
    // so both lists can be indexed by group.
    t_.group_headers.resize(t_.groups.size());
    t_.group_footers.resize(t_.groups.size());
    // Parsed only to raise a syntax error while the template is being read; the result is dropped
    // and the text is what is kept.
    if (!t_.selection.empty()) formula(t_.selection);
    if (!t_.group_selection.empty()) formula(t_.group_selection);
  }

  ReportTemplate& t_;
  std::string name_;
  std::string arg_;
  // The band that receives lines, or null in sections that are not bands. It points into the
  // template, whose group lists may move their bands when resized.
  Band* band_ = nullptr;
  int line_ = 0;
};

}  // namespace

// Ignores case and spaces around the wanted name; the first of several equal names wins. The
// pointer leads into the template's own list, so it must not be kept after formulas are added or
// the template goes away. Null means no such formula.
FormulaField* ReportTemplate::find_formula(std::string_view name) {
  const std::string wanted = vb::UCase(vb::Trim(name));
  for (auto& f : formulas) {
    if (vb::UCase(f.name) == wanted) return &f;
  }
  return nullptr;
}

ParameterField* ReportTemplate::find_parameter(std::string_view name) {
  const std::string wanted = vb::UCase(vb::Trim(name));
  for (auto& p : parameters) {
    if (vb::UCase(p.name) == wanted) return &p;
  }
  return nullptr;
}

// Expects the name already in lower case, as function names are stored, and does no folding
// itself.
const TemplateFunction* ReportTemplate::find_function(std::string_view lower_name) const {
  for (const auto& f : functions) {
    if (f.name == lower_name) return &f;
  }
  return nullptr;
}

ReportTemplate parse_template(std::string_view text, const std::string& file_name) {
  ReportTemplate t;
  // Set before parsing so that error messages can name the template.
  t.file_name = file_name;
  TemplateParser(t).parse(text);
  return t;
}

ReportTemplate read_template(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // A file that cannot be opened raises 20514, whereas errors in its contents raise 20515 from
    // the parser.
    throw vb::RuntimeError(20514, "Não foi possível abrir o relatório " + path.string());
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse_template(text.str(), path.filename().string());
}

}  // namespace reports
