#include "platform/reports/report.h"

#include <cctype>
#include <functional>
#include <set>

#include "platform/db/recordset.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace reports {

namespace {

[[noreturn]] void fail(long number, const std::string& what) {
  throw vb::RuntimeError(number, what);
}

std::string lower(std::string_view s) { return vb::LCase(s); }

bool plain_name(std::string_view s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  for (char c : s) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  }
  return true;
}

std::string field_key(const std::string& table, const std::string& column) {
  return lower(table) + "." + lower(column);
}

// The fields a tree reads, through the formula fields it names.
void collect_fields(const ExprPtr& e, ReportTemplate& t, std::set<std::string>& seen,
                    std::vector<std::pair<std::string, std::string>>& out, int depth = 0) {
  if (!e || depth > 20) return;
  if (e->kind == Expr::Kind::Field) {
    if (seen.insert(field_key(e->table, e->name)).second) out.emplace_back(e->table, e->name);
  } else if (e->kind == Expr::Kind::Formula) {
    if (FormulaField* f = t.find_formula(e->name)) collect_fields(f->expr, t, seen, out, depth + 1);
  }
  for (const auto& a : e->args) collect_fields(a, t, seen, out, depth);
}

void for_each_cell(ReportTemplate& t, const std::function<void(Cell&)>& fn) {
  auto band = [&](Band& b) {
    for (auto& line : b.lines) {
      for (auto& cell : line.cells) fn(cell);
    }
  };
  band(t.report_header);
  band(t.page_header);
  for (auto& b : t.group_headers) band(b);
  band(t.details);
  for (auto& b : t.group_footers) band(b);
  band(t.report_footer);
  band(t.page_footer);
}

class QueryContext : public SqlContext {
 public:
  QueryContext(ReportTemplate& t, bool wrapped) : t_(t), wrapped_(wrapped) {}

  std::string column_sql(const std::string& table, const std::string& column) const override {
    bool known = false;
    for (const auto& name : t_.tables) known = known || vb::UCase(name) == vb::UCase(table);
    if (!known || !plain_name(table) || !plain_name(column)) {
      fail(20516,
           "Campo desconhecido no relatório " + t_.file_name + ": {" + table + "." + column + "}");
    }
    return (wrapped_ ? std::string("q") : lower(table)) + "." + lower(column);
  }
  ExprPtr formula_tree(const std::string& name) const override {
    FormulaField* f = t_.find_formula(name);
    if (!f) fail(20518, "Fórmula desconhecida no relatório " + t_.file_name + ": {@" + name + "}");
    return f->expr;
  }
  db::Value parameter(const std::string& name) const override {
    ParameterField* p = t_.find_parameter(name);
    if (!p)
      fail(20519, "Parâmetro desconhecido no relatório " + t_.file_name + ": {?" + name + "}");
    return p->current_values.empty() ? db::Value::null() : p->current_values.front();
  }

 private:
  ReportTemplate& t_;
  bool wrapped_;
};

std::string fit(const std::string& text, int width, Cell::Align align) {
  const long len = vb::Len(text);
  if (len >= width) return vb::Left(text, width);
  const long pad = width - len;
  if (align == Cell::Align::Right) return std::string(pad, ' ') + text;
  if (align == Cell::Align::Center) return std::string(pad / 2, ' ') + text;
  return text;
}

std::string display(const db::Value& v, const std::string& format) {
  if (v.is_null() || v.is_empty()) return {};
  if (!format.empty()) return vb::Format(v, format);
  switch (v.kind()) {
    case db::Value::Kind::Date: {
      const vb::DateTime d = v.as_date();
      const bool midnight = d.micros() % vb::DateTime::kMicrosPerDay == 0;
      return vb::Format(v, midnight ? "dd/mm/yyyy" : "dd/mm/yyyy hh:nn:ss");
    }
    case db::Value::Kind::Currency:
    case db::Value::Kind::Double:
      return vb::Format(v, "#,##0.00");
    case db::Value::Kind::Boolean:
      return v.as_bool() ? "Sim" : "Não";
    default:
      return vb::CStr(v);
  }
}

}  // namespace

struct Report::Rows {
  std::map<std::string, int> columns;  // "table.column", lower case
  std::vector<std::vector<db::Value>> records;
};

// --- the report object ---

std::shared_ptr<Report> Report::open(const std::filesystem::path& path) {
  std::shared_ptr<Report> r(new Report());
  r->path_ = path;
  r->t_ = read_template(path);
  return r;
}

std::vector<std::string> Report::SubreportNames() const {
  std::vector<std::string> names;
  auto band = [&](const Band& b) {
    for (const auto& line : b.lines) {
      if (line.kind != BandLine::Kind::Subreport) continue;
      bool seen = false;
      for (const auto& n : names) seen = seen || vb::UCase(n) == vb::UCase(line.subreport);
      if (!seen) names.push_back(line.subreport);
    }
  };
  band(t_.report_header);
  band(t_.page_header);
  for (const auto& b : t_.group_headers) band(b);
  band(t_.details);
  for (const auto& b : t_.group_footers) band(b);
  band(t_.report_footer);
  band(t_.page_footer);
  return names;
}

Report& Report::OpenSubreport(std::string_view name) {
  const std::string key = vb::UCase(vb::Trim(name));
  if (auto it = opened_subreports_.find(key); it != opened_subreports_.end()) return *it->second;
  for (const auto& ref : t_.subreports) {
    if (vb::UCase(ref.name) != key) continue;
    std::shared_ptr<Report> sub = open(path_.parent_path() / ref.file);
    opened_subreports_[key] = sub;
    return *sub;
  }
  fail(20517, "Sub-relatório desconhecido no relatório " + t_.file_name + ": " + std::string(name));
}

void Report::SetFormula(std::string_view name, std::string_view text) {
  FormulaField* f = t_.find_formula(name);
  if (!f) {
    fail(20518, "Fórmula desconhecida no relatório " + t_.file_name + ": " + std::string(name));
  }
  ExprPtr expr = parse_formula(text);
  f->text = std::string(text);
  f->expr = std::move(expr);
}

std::string Report::FormulaText(std::string_view name) {
  FormulaField* f = t_.find_formula(name);
  return f ? f->text : std::string();
}

std::vector<std::string> Report::FormulaFieldNames() const {
  std::vector<std::string> names;
  for (const auto& f : t_.formulas) names.push_back("{@" + f.name + "}");
  return names;
}

void Report::SetRecordSelectionFormula(std::string text) {
  parse_formula(text);  // a formula that does not read is refused here, not at printing
  t_.selection = std::move(text);
}

void Report::SetGroupSelectionFormula(std::string text) {
  parse_formula(text);
  t_.group_selection = std::move(text);
}

void Report::SetSQLQuery(std::string sql) { sql_query_ = std::move(sql); }

void Report::ClearParameter(std::string_view name) {
  ParameterField* p = t_.find_parameter(name);
  if (!p)
    fail(20519, "Parâmetro desconhecido no relatório " + t_.file_name + ": " + std::string(name));
  p->current_values.clear();
}

void Report::AddParameterValue(std::string_view name, const db::Value& value) {
  ParameterField* p = t_.find_parameter(name);
  if (!p)
    fail(20519, "Parâmetro desconhecido no relatório " + t_.file_name + ": " + std::string(name));
  db::Value v = value;
  if (p->type == "date" && v.kind() != db::Value::Kind::Date) {
    if (!vb::IsDate(v)) fail(20521, "O parâmetro " + p->name + " exige uma data.");
    v = db::Value(vb::CDate(v));
  } else if (p->type == "number" && !v.is_number()) {
    if (!vb::IsNumeric(v)) fail(20521, "O parâmetro " + p->name + " exige um número.");
    v = db::Value(vb::CDbl(v));
  } else if (p->type == "text" && v.kind() != db::Value::Kind::Text) {
    v = db::Value(vb::CStr(v));
  }
  p->current_values.push_back(v);
}

const ParameterField* Report::Parameter(std::string_view name) const {
  return const_cast<ReportTemplate&>(t_).find_parameter(name);
}

void Report::DeleteRecordSortField(int index) {
  if (index < 1 || index > static_cast<int>(t_.sort.size())) {
    fail(9, "Subscript out of range");
  }
  t_.sort.erase(t_.sort.begin() + (index - 1));
}

void Report::AddRecordSortField(std::string braced_field, int order) {
  parse_formula(braced_field);
  t_.sort.push_back({std::move(braced_field), order == 1 ? 1 : 0});
}

std::vector<std::string> Report::DatabaseFieldNames(std::string_view table) {
  if (!connection_) fail(20520, "O relatório " + t_.file_name + " não está conectado ao banco.");
  db::Recordset cols = connection_->open(
      "SELECT column_name FROM information_schema.columns WHERE table_name = lower($1) "
      "AND table_schema = ANY (current_schemas(false)) ORDER BY ordinal_position",
      {db::Value(std::string(table))});
  std::vector<std::string> names;
  for (; !cols.EOF_(); cols.MoveNext()) {
    names.push_back("{" + std::string(table) + "." + cols.Fields(0).Value().to_text() + "}");
  }
  return names;
}

ReportQuery Report::BuildQuery() {
  const bool wrapped = !vb::Trim(sql_query_).empty();
  QueryContext ctx(t_, wrapped);
  std::set<std::string> seen;
  std::vector<std::pair<std::string, std::string>> fields;
  for (const auto& f : t_.formulas) collect_fields(f.expr, t_, seen, fields);
  for_each_cell(t_, [&](Cell& c) { collect_fields(c.expr, t_, seen, fields); });
  for (const auto& g : t_.groups) collect_fields(g, t_, seen, fields);
  collect_fields(parse_formula(t_.group_selection), t_, seen, fields);

  ReportQuery q;
  std::string select;
  for (const auto& [table, column] : fields) {
    select += (select.empty() ? "" : ", ") + ctx.column_sql(table, column) + " AS \"" +
              field_key(table, column) + "\"";
  }
  if (select.empty()) select = "1 AS \"_row\"";
  q.sql = "SELECT " + select + (wrapped ? " FROM (" + sql_query_ + ") AS q" : " FROM " + t_.from);
  std::vector<std::string> conditions;
  if (!wrapped && !vb::Trim(t_.where).empty()) conditions.push_back("(" + t_.where + ")");
  if (ExprPtr selection = parse_formula(t_.selection)) {
    conditions.push_back(to_sql(selection, ctx, q.params));
  }
  for (std::size_t i = 0; i < conditions.size(); ++i) {
    q.sql += (i == 0 ? " WHERE " : " AND ") + conditions[i];
  }
  std::vector<std::string> order;
  for (const auto& g : t_.groups) order.push_back(to_sql(g, ctx, q.params) + " ASC NULLS FIRST");
  for (const auto& s : t_.sort) {
    order.push_back(to_sql(parse_formula(s.field), ctx, q.params) +
                    (s.order == 1 ? " DESC NULLS LAST" : " ASC NULLS FIRST"));
  }
  for (std::size_t i = 0; i < order.size(); ++i) q.sql += (i == 0 ? " ORDER BY " : ", ") + order[i];
  return q;
}

Report::Rows Report::fetch() {
  if (!connection_) fail(20520, "O relatório " + t_.file_name + " não está conectado ao banco.");
  const ReportQuery q = BuildQuery();
  db::Recordset rs = connection_->open(q.sql, q.params);
  Rows rows;
  for (int i = 0; i < rs.field_count(); ++i) rows.columns[lower(rs.Fields(i).Name())] = i;
  for (; !rs.EOF_(); rs.MoveNext()) {
    std::vector<db::Value> record;
    for (int i = 0; i < rs.field_count(); ++i) record.push_back(rs.Fields(i).Value());
    rows.records.push_back(std::move(record));
  }
  return rows;
}

// --- layout ---

class Renderer : public EvalContext {
 public:
  Renderer(Report& report, Report::Rows rows) : r_(report), rows_(std::move(rows)) {
    setup_.landscape = r_.t_.landscape;
    setup_.font_size = r_.t_.font_size;
    filter_groups();
  }

  RenderedReport render() {
    pass(0);
    const int total = static_cast<int>(out_.pages.size());
    pass(total);
    return out_;
  }

  // The body of a sub-report: its lines without page bands.
  std::vector<std::vector<PageItem>> body_lines() {
    flat_ = true;
    pass(0);
    return flat_lines_;
  }

  // EvalContext
  db::Value field(const std::string& table, const std::string& column) const override {
    auto it = rows_.columns.find(field_key(table, column));
    if (it == rows_.columns.end()) {
      fail(20516, "Campo desconhecido no relatório " + r_.file_name() + ": {" + table + "." +
                      column + "}");
    }
    if (current_ >= rows_.records.size()) return db::Value::null();
    return rows_.records[current_][it->second];
  }
  db::Value formula(const std::string& name) const override {
    FormulaField* f = r_.t_.find_formula(name);
    if (!f)
      fail(20518, "Fórmula desconhecida no relatório " + r_.file_name() + ": {@" + name + "}");
    if (++depth_ > 20) {
      depth_ = 0;
      fail(20515, "Erro na fórmula: fórmulas que se referem umas às outras: " + name);
    }
    db::Value v = evaluate(f->expr, *this);
    --depth_;
    return v;
  }
  db::Value parameter(const std::string& name) const override {
    ParameterField* p = r_.t_.find_parameter(name);
    if (!p)
      fail(20519, "Parâmetro desconhecido no relatório " + r_.file_name() + ": {?" + name + "}");
    return p->current_values.empty() ? db::Value::null() : p->current_values.front();
  }
  db::Value special(const std::string& name) const override {
    if (name == "pagenumber") return db::Value(page_number_);
    if (name == "totalpagecount") return db::Value(total_pages_);
    if (name == "printdate" || name == "currentdate") return db::Value(vb::Date());
    if (name == "printtime") return db::Value(vb::Time());
    return db::Value(static_cast<long>(current_ + 1));  // recordnumber
  }
  std::vector<db::Value> scope_values(const ExprPtr& arg) const override {
    std::vector<db::Value> values;
    const std::size_t saved = current_;
    for (std::size_t i = scope_begin_; i < scope_end_; ++i) {
      current_ = i;
      values.push_back(evaluate(arg, *this));
    }
    current_ = saved;
    return values;
  }

 private:
  bool same_group(std::size_t level, std::size_t a, std::size_t b) const {
    const std::size_t saved = current_;
    current_ = a;
    const db::Value x = evaluate(r_.t_.groups[level], *this);
    current_ = b;
    const db::Value y = evaluate(r_.t_.groups[level], *this);
    current_ = saved;
    if (x.is_null() || y.is_null()) return x.is_null() && y.is_null();
    if (x.kind() == db::Value::Kind::Text && y.kind() == db::Value::Kind::Text) {
      return vb::UCase(x.as_text()) == vb::UCase(y.as_text());
    }
    return x.equal(y);
  }

  // The group selection keeps the outermost groups for which it holds, evaluated on the
  // group's first record with Sum and Count over the group.
  void filter_groups() {
    ExprPtr selection = parse_formula(r_.t_.group_selection);
    if (!selection || r_.t_.groups.empty() || rows_.records.empty()) return;
    std::vector<std::vector<db::Value>> kept;
    std::size_t begin = 0;
    for (std::size_t i = 1; i <= rows_.records.size(); ++i) {
      if (i < rows_.records.size() && same_group(0, begin, i)) continue;
      scope_begin_ = begin;
      scope_end_ = i;
      current_ = begin;
      if (truth(evaluate(selection, *this))) {
        for (std::size_t k = begin; k < i; ++k) kept.push_back(rows_.records[k]);
      }
      begin = i;
    }
    rows_.records = std::move(kept);
    current_ = 0;
  }

  void pass(int total_pages) {
    total_pages_ = total_pages;
    out_ = RenderedReport{r_.t_.title, setup_, {}};
    flat_lines_.clear();
    page_number_ = 0;
    footer_rows_ = static_cast<int>(r_.t_.page_footer.lines.size());
    const std::size_t n = rows_.records.size();
    const std::size_t levels = r_.t_.groups.size();
    current_ = 0;
    scope_begin_ = 0;
    scope_end_ = n;
    if (!flat_) new_page();
    band(r_.t_.report_header);
    std::vector<std::size_t> group_start(levels, 0);
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t changed = levels;
      if (i == 0) {
        changed = 0;
      } else {
        for (std::size_t l = 0; l < levels; ++l) {
          if (!same_group(l, i - 1, i)) {
            changed = l;
            break;
          }
        }
        for (std::size_t l = levels; l-- > changed;) footer(l, group_start[l], i);
      }
      for (std::size_t l = changed; l < levels; ++l) {
        group_start[l] = i;
        current_ = i;
        scope_begin_ = i;
        scope_end_ = group_end(l, i);
        band(r_.t_.group_headers[l]);
      }
      current_ = i;
      band(r_.t_.details);
    }
    if (n > 0) {
      for (std::size_t l = levels; l-- > 0;) footer(l, group_start[l], n);
    }
    current_ = n > 0 ? n - 1 : 0;
    scope_begin_ = 0;
    scope_end_ = n;
    band(r_.t_.report_footer);
    if (!flat_) finish_page();
  }

  std::size_t group_end(std::size_t level, std::size_t begin) const {
    std::size_t end = begin + 1;
    while (end < rows_.records.size()) {
      bool same = true;
      for (std::size_t l = 0; l <= level && same; ++l) same = same_group(l, begin, end);
      if (!same) break;
      ++end;
    }
    return end;
  }

  void footer(std::size_t level, std::size_t begin, std::size_t end) {
    current_ = end - 1;
    scope_begin_ = begin;
    scope_end_ = end;
    band(r_.t_.group_footers[level]);
  }

  std::vector<PageItem> row_items(const BandLine& line) const {
    std::vector<PageItem> items;
    for (const Cell& cell : line.cells) {
      const std::string text =
          fit(display(evaluate(cell.expr, *this), cell.format), cell.width, cell.align);
      if (vb::Trim(text).empty()) continue;
      PageItem item;
      item.column = cell.column;
      item.text = text;
      item.bold = cell.bold;
      items.push_back(std::move(item));
    }
    return items;
  }

  void band(const Band& b) {
    for (const BandLine& line : b.lines) {
      if (line.kind == BandLine::Kind::Rule) {
        PageItem rule;
        rule.kind = PageItem::Kind::Rule;
        place({rule});
      } else if (line.kind == BandLine::Kind::Subreport) {
        // A template that places itself, directly or through another, would never end.
        static thread_local int nesting = 0;
        if (nesting >= 5) {
          fail(20515,
               "Sub-relatórios encaixados demais em " + r_.file_name() + ": " + line.subreport);
        }
        Report& sub = r_.OpenSubreport(line.subreport);
        if (!sub.connection()) sub.LogOn(r_.connection());
        ++nesting;
        try {
          Renderer inner(sub, sub.fetch());
          std::vector<std::vector<PageItem>> lines = inner.body_lines();
          --nesting;
          for (auto& items : lines) place(items);
        } catch (...) {
          --nesting;
          throw;
        }
      } else {
        place(row_items(line));
      }
    }
  }

  void place(std::vector<PageItem> items) {
    if (flat_) {
      flat_lines_.push_back(std::move(items));
      return;
    }
    if (page_row_ >= setup_.rows() - footer_rows_) {
      finish_page();
      new_page();
    }
    for (auto& item : items) {
      item.row = page_row_;
      out_.pages.back().items.push_back(std::move(item));
    }
    ++page_row_;
  }

  void new_page() {
    out_.pages.emplace_back();
    ++page_number_;
    page_row_ = 0;
    for (const BandLine& line : r_.t_.page_header.lines) place_fixed(line);
  }

  void finish_page() {
    page_row_ = setup_.rows() - footer_rows_;
    for (const BandLine& line : r_.t_.page_footer.lines) place_fixed(line);
  }

  // Page bands never break the page and hold rows and rules only.
  void place_fixed(const BandLine& line) {
    std::vector<PageItem> items;
    if (line.kind == BandLine::Kind::Rule) {
      PageItem rule;
      rule.kind = PageItem::Kind::Rule;
      items.push_back(rule);
    } else if (line.kind == BandLine::Kind::Row) {
      items = row_items(line);
    }
    for (auto& item : items) {
      item.row = page_row_;
      out_.pages.back().items.push_back(std::move(item));
    }
    ++page_row_;
  }

  Report& r_;
  Report::Rows rows_;
  PageSetup setup_;
  RenderedReport out_;
  bool flat_ = false;
  std::vector<std::vector<PageItem>> flat_lines_;
  mutable std::size_t current_ = 0;
  std::size_t scope_begin_ = 0;
  std::size_t scope_end_ = 0;
  mutable int depth_ = 0;
  int page_number_ = 0;
  int total_pages_ = 0;
  int page_row_ = 0;
  int footer_rows_ = 0;
};

RenderedReport Report::Render() {
  Renderer renderer(*this, fetch());
  return renderer.render();
}

void Report::Export(int format, const std::filesystem::path& file) {
  switch (format) {
    case kExportPdf:
      write_pdf(Render(), file);
      return;
    case kExportWord:
    case kExportRtf:
      write_rtf(Render(), file);
      return;
    case kExportExcel:
      write_spreadsheet(Render(), file);
      return;
    default:
      fail(20522, "Formato de exportação não suportado: " + std::to_string(format));
  }
}

void Report::PrintOut() {
  RenderedReport pages = Render();
  printer()->print(pages, t_.title.empty() ? path_.stem().string() : t_.title);
}

void Report::SetPageSize(int height, int width) {
  if (height > 0 && width > 0) t_.landscape = width > height;
}

}  // namespace reports
