/*
 * Opens a report template, lets the caller change its formulas, parameters, selection and sorting,
 * and turns it into laid-out pages with a spreadsheet table beside them, which can be exported or
 * printed. BuildQuery translates the template into one SQL statement, fetch runs it and holds all
 * records in memory, and a Renderer walks them through the bands, evaluating each formula against
 * the current record and a range of records for totals. Sub-reports are reports of their own whose
 * rows are placed inside a band of the main one. A connection has to be set before anything is
 * rendered.
 */
#include "platform/reports/report.h"

#include <cctype>
#include <functional>
#include <set>
#include <type_traits>
#include <variant>

#include "platform/db/recordset.h"
#include "platform/reports/barcode.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/file_names.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace reports {

namespace {

[[noreturn]] void fail(long number, const std::string& what) {
  throw vb::RuntimeError(number, what);
}

std::string lower(std::string_view s) { return vb::LCase(s); }

// Names that pass go into the SQL text unquoted, so nothing but letters, digits and underscores is
// let through, and no digit in front: "total_2" passes, "2total" and "a b" do not.
bool plain_name(std::string_view s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  for (char c : s) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  }
  return true;
}

// The one spelling shared by the SQL aliases, the column map that fetch builds and the lookup in
// Renderer::field; change it in one place and fields are no longer found. "Orders" and "Total"
// give "orders.total".
std::string field_key(const std::string& table, const std::string& column) {
  return lower(table) + "." + lower(column);
}

// The fields a tree reads, through the formula fields it names.
void collect_fields(const ExprPtr& e, ReportTemplate& t, std::set<std::string>& seen,
                    std::vector<std::pair<std::string, std::string>>& out, int depth = 0) {
  // `depth` counts steps from formula to formula, not the nesting of one tree. Formulas that refer
  // to each other are cut off here without an error; Renderer::formula raises it when they are
  // evaluated.
  if (!e || depth > 20) return;
  if (e->kind == Expr::Kind::Field) {
    // The set drops repeats while the list keeps the order of first use, which becomes the order
    // of the selected columns.
    if (seen.insert(field_key(e->table, e->name)).second) out.emplace_back(e->table, e->name);
  } else if (e->kind == Expr::Kind::Formula) {
    if (FormulaField* f = t.find_formula(e->name)) collect_fields(f->expr, t, seen, out, depth + 1);
  }
  for (const auto& a : e->args) collect_fields(a, t, seen, out, depth);
}

// The formula of every cell, picture and bar code of the bands.
void for_each_cell(ReportTemplate& t, const std::function<void(const ExprPtr&)>& fn) {
  auto band = [&](Band& b) {
    for (auto& line : b.lines) {
      for (auto& cell : line.cells) fn(cell.expr);
      for (auto& drawing : line.drawings) fn(drawing.expr);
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

// Gives formulas their SQL names and values. When the caller's own query stands in for the
// template's tables it is wrapped as "q", and each field is then read from "q" by its column name
// alone, whatever its table.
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
    // Only the first value added is used, and a parameter without one reads as null.
    // Renderer::parameter follows the same rule, so selecting and printing agree.
    return p->current_values.empty() ? db::Value::null() : p->current_values.front();
  }

 private:
  ReportTemplate& t_;
  bool wrapped_;
};

std::string display(const db::Value& v, const std::string& format) {
  if (v.is_null() || v.is_empty()) return {};
  if (!format.empty()) return vb::Format(v, format);
  switch (v.kind()) {
    case db::Value::Kind::Date: {
      const vb::DateTime d = v.as_date();
      // A time of exactly 00:00:00 cannot be told from a date without a time, so it prints as the
      // date alone.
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

// The result of the query held in memory. `columns` gives the position of a field within each
// record, so every record must keep the order of the query's columns.
struct Report::Rows {
  std::map<std::string, int> columns;  // "table.column", lower case
  std::vector<std::vector<db::Value>> records;
};

// --- the report object ---

std::shared_ptr<Report> Report::open(const std::filesystem::path& path) {
  std::shared_ptr<Report> r(new Report());
  // The resolved path is kept because sub-report files and relative picture names are looked up in
  // its folder.
  r->path_ = vb::existing_path_any_case(path);
  r->t_ = read_template(r->path_);
  return r;
}

// Lists the placed sub-reports in band order, once each, ignoring case as OpenSubreport does. One
// that is declared in the template but placed in no band is not listed.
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

// The report opened first is kept under its trimmed upper-case name and returned from then on.
// Rendering gets its sub-reports through this same call, so formulas or parameters a caller sets
// on the returned object show up in print.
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
  // Parsed before anything is stored: a text that does not read raises here and leaves the old
  // formula in place.
  ExprPtr expr = parse_formula(text);
  f->text = std::string(text);
  f->expr = std::move(expr);
}

// Unlike SetFormula, an unknown name is no error here and gives an empty text.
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

// A query that is not blank replaces the template's tables and its fixed condition; the selection
// formula, groups and sort fields are still applied around it. A blank one brings the template's
// own back.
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
  // The value is brought to the parameter's declared type before it is stored, so "12" for a
  // number is kept as a Double. A value that does not convert raises before the push, and the
  // values already there stay.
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
  // The cast is there to call find_parameter on a const template; the result goes out as a pointer
  // to const, so callers cannot change the parameter through it.
  return const_cast<ReportTemplate&>(t_).find_parameter(name);
}

void Report::DeleteRecordSortField(int index) {
  // Positions count from 1, so 1 removes the first sort field; 0 or one past the end raises.
  if (index < 1 || index > static_cast<int>(t_.sort.size())) {
    fail(9, "Subscript out of range");
  }
  t_.sort.erase(t_.sort.begin() + (index - 1));
}

void Report::AddRecordSortField(std::string braced_field, int order) {
  parse_formula(braced_field);
  // Anything but 1 is stored as 0, which BuildQuery writes as ascending.
  t_.sort.push_back({std::move(braced_field), order == 1 ? 1 : 0});
}

std::vector<std::string> Report::DatabaseFieldNames(std::string_view table) {
  if (!connection_) fail(20520, "O relatório " + t_.file_name + " não está conectado ao banco.");
  // The table name travels as a parameter, not as SQL text, and is looked up in the schemas of the
  // search path. Names come back in column order; a table that is not found gives an empty list.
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

// The fields the records must carry: those the formulas, bands, groups and group selection
// read.
static std::vector<std::pair<std::string, std::string>> printed_fields(
    ReportTemplate& t, std::set<std::string>& seen) {
  std::vector<std::pair<std::string, std::string>> fields;
  for (const auto& f : t.formulas) collect_fields(f.expr, t, seen, fields);
  for_each_cell(t, [&](const ExprPtr& e) { collect_fields(e, t, seen, fields); });
  for (const auto& g : t.groups) collect_fields(g, t, seen, fields);
  collect_fields(parse_formula(t.group_selection), t, seen, fields);
  return fields;
}

// Adds to the printed fields those that only the selection and the sorting read. BuildQuery leaves
// these out of its column list, because WHERE and ORDER BY can use a column that is not selected.
std::vector<std::pair<std::string, std::string>> Report::Fields() {
  std::set<std::string> seen;
  std::vector<std::pair<std::string, std::string>> fields = printed_fields(t_, seen);
  collect_fields(parse_formula(t_.selection), t_, seen, fields);
  for (const auto& s : t_.sort) collect_fields(parse_formula(s.field), t_, seen, fields);
  return fields;
}

// Builds the statement and its parameters together. Every to_sql call adds to the same q.params,
// so the values of the selection, group and sort formulas end up in one list that must go with the
// text.
ReportQuery Report::BuildQuery() {
  const bool wrapped = !vb::Trim(sql_query_).empty();
  QueryContext ctx(t_, wrapped);
  std::set<std::string> seen;
  const std::vector<std::pair<std::string, std::string>> fields = printed_fields(t_, seen);

  ReportQuery q;
  std::string select;
  // Orders.Total becomes `orders.total AS "orders.total"`, or `q.total AS "orders.total"` around
  // the caller's query. The alias is what lets fetch map the column back to its field either way.
  for (const auto& [table, column] : fields) {
    select += (select.empty() ? "" : ", ") + ctx.column_sql(table, column) + " AS \"" +
              field_key(table, column) + "\"";
  }
  // A report that prints no field still needs one row per record for its details band, so a
  // constant is selected.
  if (select.empty()) select = "1 AS \"_row\"";
  q.sql = "SELECT " + select + (wrapped ? " FROM (" + sql_query_ + ") AS q" : " FROM " + t_.from);
  std::vector<std::string> conditions;
  // The parentheses keep an OR in the template's condition from mixing with the AND that joins the
  // selection. Around the caller's query the condition is dropped, as it is written for the
  // template's own tables.
  if (!wrapped && !vb::Trim(t_.where).empty()) conditions.push_back("(" + t_.where + ")");
  if (ExprPtr selection = parse_formula(t_.selection)) {
    conditions.push_back(to_sql(selection, ctx, q.params));
  }
  for (std::size_t i = 0; i < conditions.size(); ++i) {
    q.sql += (i == 0 ? " WHERE " : " AND ") + conditions[i];
  }
  std::vector<std::string> order;
  // Groups sort ahead of the sort fields, because the renderer finds a group's end by comparing
  // records next to each other; without this order one group would print in several pieces.
  for (const auto& g : t_.groups) order.push_back(to_sql(g, ctx, q.params) + " ASC NULLS FIRST");
  for (const auto& s : t_.sort) {
    order.push_back(to_sql(parse_formula(s.field), ctx, q.params) +
                    (s.order == 1 ? " DESC NULLS LAST" : " ASC NULLS FIRST"));
  }
  for (std::size_t i = 0; i < order.size(); ++i) q.sql += (i == 0 ? " ORDER BY " : ", ") + order[i];
  return q;
}

// Translates the selection to SQL and throws the result away, without touching the database, so no
// connection is needed. A failure is raised again under one number, with the formula's text and
// the cause.
void Report::CheckSelection() {
  QueryContext ctx(t_, !vb::Trim(sql_query_).empty());
  std::vector<db::Value> params;
  try {
    to_sql(parse_formula(t_.selection), ctx, params);
  } catch (const vb::RuntimeError& e) {
    fail(20523, "A fórmula de seleção não pode ser aplicada ao relatório " + t_.file_name +
                    ":\r\n\r\n" + t_.selection + "\r\n\r\n" + e.what());
  }
}

Report::Rows Report::fetch() {
  if (!connection_) fail(20520, "O relatório " + t_.file_name + " não está conectado ao banco.");
  const ReportQuery q = BuildQuery();
  // Everything is read before layout starts, since the renderer goes over the records twice and
  // looks ahead for group totals.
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

// One laid-out row of a band: its height and its items, placed from the row's top left.
struct PlacedRow {
  double height = 0;
  std::vector<PageItem> items;
};

// Moves an item from its place in the row to its place on the page. A line has two end points
// where the others have a box, and a bar code's bars carry coordinates of their own, which must
// move along with its box.
void shift(PageItem& item, double dx, double dy) {
  std::visit(
      [&](auto& x) {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, Line>) {
          x.x1 += dx;
          x.x2 += dx;
          x.y1 += dy;
          x.y2 += dy;
        } else {
          x.box.x += dx;
          x.box.y += dy;
          if constexpr (std::is_same_v<T, Barcode>) {
            for (Rect& bar : x.bars) {
              bar.x += dx;
              bar.y += dy;
            }
          }
        }
      },
      item);
}

// Lays out the fetched records and answers the formulas while doing so. `current_` is the record
// that fields are read from; `scope_begin_` and `scope_end_` bound the records that totals run
// over, the end not included. Whoever prints a band has to set them first, because nothing in the
// band itself says which record or group it belongs to.
class Renderer : public EvalContext {
 public:
  Renderer(Report& report, Report::Rows rows) : r_(report), rows_(std::move(rows)) {
    setup_.landscape = r_.t_.landscape;
    setup_.font_size = r_.t_.font_size;
    setup_.paper_width = r_.paper_.width;
    setup_.paper_height = r_.paper_.height;
    // Done before any pass, so page counts, totals and record numbers see only the groups that are
    // kept.
    filter_groups();
  }

  // A first pass only measures, to count the pages that TotalPageCount prints.
  RenderedReport render() {
    measuring_ = true;
    pass(0);
    // Both passes break pages at the same places because row heights come from the template and
    // not from the values; that is what makes the count of the first pass right for the second.
    measuring_ = false;
    const int total = static_cast<int>(out_.pages.size());
    pass(total);
    return out_;
  }

  // The table of the records, as a spreadsheet takes it: a column per value cell of the details
  // band, headed by the label before it on its line or by the caption printed over it in the
  // page header; money columns are summed.
  Sheet sheet() {
    // `line` counts only the details lines that have cells, not the band's own line numbers.
    // `cell` points into the template, which must not change while the table is built.
    struct Column {
      const Cell* cell;
      std::size_t line;
      std::string header;
    };
    std::vector<Column> columns;
    std::size_t lines = 0;
    for (const BandLine& line : r_.t_.details.lines) {
      if (line.kind != BandLine::Kind::Row || line.cells.empty()) continue;
      std::string label;
      for (const Cell& c : line.cells) {
        if (literal(c)) {
          // A text cell becomes the heading of the next value cell and is then cleared, so
          // "Total:" followed by two values heads just the first. Of two texts in a row the later
          // one wins.
          label = vb::Trim(evaluate(c.expr, *this).text_or_empty());
          while (!label.empty() && label.back() == ':') label.pop_back();
          continue;
        }
        columns.push_back({&c, lines, label});
        label.clear();
      }
      ++lines;
    }
    Sheet out;
    if (columns.empty()) return out;
    // The page header's caption lines (all their cells texts), the last ones over the details.
    std::vector<const BandLine*> captions;
    const Band& head = r_.t_.page_header.empty() ? r_.t_.report_header : r_.t_.page_header;
    for (const BandLine& line : head.lines) {
      bool all = line.kind == BandLine::Kind::Row && !line.cells.empty();
      for (const Cell& c : line.cells) all = all && literal(c);
      if (all) captions.push_back(&line);
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
      Column& col = columns[i];
      if (col.header.empty() && captions.size() >= lines) {
        // Captions are matched from the bottom up: with 3 caption lines and 2 details lines, the
        // first details line takes captions[3 - 2 + 0], the second caption, and the next line
        // takes the third.
        const BandLine& over = *captions[captions.size() - lines + col.line];
        for (const Cell& c : over.cells) {
          // A caption counts only when it starts at exactly the same column as the value.
          if (c.column == col.cell->column)
            col.header = vb::Trim(evaluate(c.expr, *this).text_or_empty());
        }
      }
      if (col.header.empty()) {
        const ExprPtr& e = col.cell->expr;
        col.header =
            e && e->kind == Expr::Kind::Field ? e->name : "Coluna " + std::to_string(i + 1);
      }
      out.headers.push_back(col.header);
    }
    // Totals inside a details cell run over all records here, whatever range the last pass left
    // behind.
    scope_begin_ = 0;
    scope_end_ = rows_.records.size();
    for (std::size_t r = 0; r < rows_.records.size(); ++r) {
      current_ = r;
      std::vector<SheetValue> record;
      for (const Column& col : columns) {
        const db::Value v = evaluate(col.cell->expr, *this);
        record.push_back(sheet_value(v, display(v, col.cell->format)));
      }
      out.rows.push_back(std::move(record));
    }
    for (std::size_t c = 0; c < columns.size(); ++c) {
      // A column is summed when all its filled cells are numbers and at least one is formatted
      // with a decimal point. Whole-number columns such as counts stay unsummed, and so does a
      // column with nothing in it.
      bool money = false, numbers = true;
      for (const auto& record : out.rows) {
        const SheetValue& v = record[c];
        if (v.kind == SheetValue::Kind::Empty) continue;
        numbers = numbers && v.kind == SheetValue::Kind::Number;
        money = money ||
                (v.kind == SheetValue::Kind::Number && v.format.find('.') != std::string::npos);
      }
      out.summed.push_back(numbers && money);
    }
    return out;
  }

  // The body of a sub-report: its rows without page bands, to be placed by the main report.
  std::vector<PlacedRow> body_rows() {
    // With this set, pass() opens no pages and place() collects the rows, still measured from
    // their own top left.
    flat_ = true;
    pass(0);
    return flat_rows_;
  }

  static bool literal(const Cell& c) { return c.expr && c.expr->kind == Expr::Kind::Literal; }

  // EvalContext
  db::Value field(const std::string& table, const std::string& column) const override {
    auto it = rows_.columns.find(field_key(table, column));
    if (it == rows_.columns.end()) {
      fail(20516, "Campo desconhecido no relatório " + r_.file_name() + ": {" + table + "." +
                      column + "}");
    }
    // Without records a known field reads as null, so headers and footers still print; an unknown
    // field has raised above even then.
    if (current_ >= rows_.records.size()) return db::Value::null();
    return rows_.records[current_][it->second];
  }
  db::Value formula(const std::string& name) const override {
    FormulaField* f = r_.t_.find_formula(name);
    if (!f)
      fail(20518, "Fórmula desconhecida no relatório " + r_.file_name() + ": {@" + name + "}");
    // Counts formulas and template functions nested in one another, so a loop through both is
    // caught as well. The counter goes back to 0 before raising, since the throw skips the
    // decrements of the outer calls.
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
  // The total is 0 during the measuring pass, where rows are not evaluated. A sub-report is laid
  // out without pages, so both page values read 0 there. Any name not tested here gives the record
  // number, counted from 1.
  db::Value special(const std::string& name) const override {
    if (name == "pagenumber") return db::Value(page_number_);
    if (name == "totalpagecount") return db::Value(total_pages_);
    if (name == "printdate" || name == "currentdate") return db::Value(vb::Date());
    if (name == "printtime") return db::Value(vb::Time());
    return db::Value(static_cast<long>(current_ + 1));  // recordnumber
  }
  std::optional<db::Value> template_function(const std::string& name,
                                             const std::vector<db::Value>& args) const override {
    const TemplateFunction* fn = r_.t_.find_function(name);
    if (!fn) return std::nullopt;
    // The body reads its arguments as parameters; anything else is the record's.
    class Bound : public EvalContext {
     public:
      // Holds references only, so it must not outlive the evaluation it is made for.
      Bound(const Renderer& outer, const TemplateFunction& fn, const std::vector<db::Value>& args)
          : outer_(outer), fn_(fn), args_(args) {}
      db::Value field(const std::string& t, const std::string& c) const override {
        return outer_.field(t, c);
      }
      db::Value formula(const std::string& n) const override { return outer_.formula(n); }
      db::Value parameter(const std::string& n) const override {
        // The function's own parameters hide report parameters of the same name, ignoring case.
        // One for which no argument was passed reads as null.
        for (std::size_t i = 0; i < fn_.params.size(); ++i) {
          if (vb::UCase(fn_.params[i]) == vb::UCase(n))
            return i < args_.size() ? args_[i] : db::Value::null();
        }
        return outer_.parameter(n);
      }
      db::Value special(const std::string& n) const override { return outer_.special(n); }
      std::optional<db::Value> template_function(const std::string& n,
                                                 const std::vector<db::Value>& a) const override {
        return outer_.template_function(n, a);
      }

     private:
      const Renderer& outer_;
      const TemplateFunction& fn_;
      const std::vector<db::Value>& args_;
    };
    if (++depth_ > 20) {
      depth_ = 0;
      fail(20515, "Erro na fórmula: funções que se chamam umas às outras: " + name);
    }
    db::Value v = evaluate(fn->expr, Bound(*this, *fn, args));
    --depth_;
    return v;
  }
  std::vector<db::Value> scope_values(const ExprPtr& arg) const override {
    return values_between(arg, scope_begin_, scope_end_);
  }
  // Totals over a named group level, whatever the current scope is. Level 0 shares nothing and so
  // takes all records; level 1 takes the outermost group. With group values A A B B B and the
  // current record at index 3, level 1 gives the range from 2 up to 5.
  std::vector<db::Value> group_values(const ExprPtr& arg, int level) const override {
    const std::size_t levels = r_.t_.groups.size();
    if (level < 0 || static_cast<std::size_t>(level) > levels || rows_.records.empty())
      return scope_values(arg);
    // The records around the current one that share its groups down to `level`.
    std::size_t begin = std::min(current_, rows_.records.size() - 1);
    std::size_t end = begin + 1;
    const auto shares = [&](std::size_t a, std::size_t b) {
      for (int l = 0; l < level; ++l)
        if (!same_group(static_cast<std::size_t>(l), a, b)) return false;
      return true;
    };
    // Kept fixed while `begin` and `end` move, so every neighbour is compared with the same
    // record.
    const std::size_t at = begin;
    while (begin > 0 && shares(begin - 1, at)) --begin;
    while (end < rows_.records.size() && shares(end, at)) ++end;
    return values_between(arg, begin, end);
  }

 private:
  // `arg` evaluated for the records from `begin` up to `end`.
  std::vector<db::Value> values_between(const ExprPtr& arg, std::size_t begin,
                                        std::size_t end) const {
    std::vector<db::Value> values;
    // Evaluating reads fields through current_, so it is moved for each record and put back;
    // otherwise the rest of the band would print another record's fields.
    const std::size_t saved = current_;
    for (std::size_t i = begin; i < end; ++i) {
      current_ = i;
      values.push_back(evaluate(arg, *this));
    }
    current_ = saved;
    return values;
  }

  // Two nulls belong to one group, a null and a value do not, and texts are compared ignoring
  // case, so "Lisboa" and "LISBOA" do not start a new group.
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
    // Runs one step past the last record, because a group is judged only when the next one starts;
    // that extra step closes the last group.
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

  // Lays out the whole report once from a clean state, so it can be run again. The footer's height
  // is added up before the first page is opened because body_bottom(), and with it every page
  // break, depends on it.
  void pass(int total_pages) {
    total_pages_ = total_pages;
    out_ = RenderedReport{r_.t_.title, setup_, {}};
    flat_rows_.clear();
    page_number_ = 0;
    footer_height_ = 0;
    for (const BandLine& line : r_.t_.page_footer.lines) footer_height_ += fixed_height(line);
    const std::size_t n = rows_.records.size();
    const std::size_t levels = r_.t_.groups.size();
    current_ = 0;
    scope_begin_ = 0;
    scope_end_ = n;
    if (!flat_) new_page();
    band(r_.t_.report_header);
    std::vector<std::size_t> group_start(levels, 0);
    for (std::size_t i = 0; i < n; ++i) {
      // The outermost group level that differs from the record before; `levels` means no break.
      // When the outer of two groups changes it is 0: footers 1 and 0 close the old groups, then
      // headers 0 and 1 open the new ones. An inner group thus ends with its outer one even if its
      // own value stays the same.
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
        // The group's end is looked up in advance, so a group header can print totals of records
        // that follow it.
        scope_end_ = group_end(l, i);
        band(r_.t_.group_headers[l]);
      }
      current_ = i;
      band(r_.t_.details);
    }
    if (n > 0) {
      for (std::size_t l = levels; l-- > 0;) footer(l, group_start[l], n);
    }
    // The report footer reads the last record and totals over all of them.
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
      // All levels from the outermost down must match, the same rule by which pass() breaks
      // groups.
      for (std::size_t l = 0; l <= level && same; ++l) same = same_group(l, begin, end);
      if (!same) break;
      ++end;
    }
    return end;
  }

  void footer(std::size_t level, std::size_t begin, std::size_t end) {
    // Called when the next group is about to start, so it steps back to the last record of the
    // group being closed; the caller sets the record and scope anew afterwards.
    current_ = end - 1;
    scope_begin_ = begin;
    scope_end_ = end;
    band(r_.t_.group_footers[level]);
  }

  double content_width() const { return setup_.width() - 2 * setup_.margin; }

  double text_height(const Cell& cell) const {
    // A line takes a quarter more than its type size, 12.5 for size 10. A cell without a size uses
    // the report's.
    return (cell.size > 0 ? cell.size : setup_.font_size) * 1.25;
  }

  // The height of a row or rule: the body text's line, grown to hold its larger text and its
  // drawings. Known before the row's values are, so page bands keep their place.
  double fixed_height(const BandLine& line) const {
    double h = setup_.line_height();
    if (line.kind != BandLine::Kind::Row) return h;
    for (const Cell& c : line.cells) h = std::max(h, text_height(c));
    for (const Drawing& d : line.drawings) {
      // A line may run upwards with a negative height, so its lower end is the larger of the two:
      // y 12, height -8 and width 1 reach down to 13.
      const double bottom =
          d.kind == Drawing::Kind::Line ? std::max(d.y, d.y + d.h) + d.line_width : d.y + d.h;
      h = std::max(h, bottom);
    }
    return h;
  }

  std::filesystem::path picture_file(const std::string& text) const {
    std::filesystem::path file(text);
    if (file.is_relative()) file = r_.path().parent_path() / file;
    return file;
  }

  PlacedRow row(const BandLine& line) const {
    PlacedRow out;
    out.height = fixed_height(line);
    // Only the height matters while measuring, so no formula is evaluated and no item made.
    if (measuring_) return out;
    if (line.kind == BandLine::Kind::Rule) {
      const double y = out.height / 2;
      out.items.push_back(Line{0, y, content_width(), y, 0.5, {}});
      return out;
    }
    const double pitch = setup_.column_width();
    for (const Cell& cell : line.cells) {
      std::string text = display(evaluate(cell.expr, *this), cell.format);
      // A blank value makes no item, but the row keeps its full height.
      if (vb::Trim(text).empty()) continue;
      TextRun run;
      run.box = {cell.column * pitch, 0, cell.width * pitch, text_height(cell)};
      run.text = std::move(text);
      run.font = {cell.family, cell.size > 0 ? cell.size : setup_.font_size, cell.bold,
                  cell.italic};
      run.align = cell.align == Cell::Align::Right    ? Align::Right
                  : cell.align == Cell::Align::Center ? Align::Center
                                                      : Align::Left;
      out.items.push_back(std::move(run));
    }
    for (const Drawing& d : line.drawings) {
      const Rect box{d.x, d.y, d.w, d.h};
      switch (d.kind) {
        case Drawing::Kind::Box: {
          Box b;
          b.box = box;
          b.line_width = d.line_width;
          // A negative fill means none. From 0 to 1 it is a gray level rounded to a byte: 0.5
          // gives 127.5 + 0.5, which is 128.
          if (d.fill >= 0) {
            const auto gray = static_cast<std::uint8_t>(d.fill * 255 + 0.5);
            b.filled = true;
            b.fill = {gray, gray, gray};
          }
          out.items.push_back(b);
          break;
        }
        case Drawing::Kind::Line:
          out.items.push_back(Line{d.x, d.y, d.x + d.w, d.y + d.h, d.line_width, {}});
          break;
        case Drawing::Kind::Image: {
          const std::string file = vb::Trim(evaluate(d.expr, *this).text_or_empty());
          if (!file.empty()) out.items.push_back(Picture{box, picture_file(file)});
          break;
        }
        case Drawing::Kind::Barcode: {
          const std::string data = vb::Trim(evaluate(d.expr, *this).text_or_empty());
          if (!data.empty()) out.items.push_back(make_barcode(d.symbology, data, box));
          break;
        }
      }
    }
    return out;
  }

  // A band's rows stay on one page: when they do not fit below what is already there, the
  // band starts a new page, unless it is taller than a whole page.
  void band(const Band& b) {
    std::vector<PlacedRow> rows;
    band_rows(b, rows);
    double height = 0;
    for (const PlacedRow& r : rows) height += r.height;
    // Breaks only if the band does not fit, something is already below the page header, and it
    // would fit on a fresh page. With a body from 100 to 700, a band of 80 at 650 moves on; one of
    // 900 starts at 650 and is broken row by row in place(). The 0.01 absorbs rounding in the
    // added heights.
    if (!flat_ && y_ + height > body_bottom() + 0.01 && y_ > page_top_ + 0.01 &&
        height <= body_bottom() - page_top_ + 0.01) {
      finish_page();
      new_page();
    }
    for (auto& placed : rows) place(std::move(placed));
  }

  void band_rows(const Band& b, std::vector<PlacedRow>& out) {
    for (const BandLine& line : b.lines) {
      if (line.kind == BandLine::Kind::Subreport) {
        // A template that places itself, directly or through another, would never end.
        static thread_local int nesting = 0;
        // Shared by all renderers on the thread, since each nested sub-report has its own. Five
        // levels are allowed and the sixth raises.
        if (nesting >= 5) {
          fail(20515,
               "Sub-relatórios encaixados demais em " + r_.file_name() + ": " + line.subreport);
        }
        Report& sub = r_.OpenSubreport(line.subreport);
        // A sub-report without a connection borrows the main one's and keeps it, as the opened
        // object is reused.
        if (!sub.connection()) sub.LogOn(r_.connection());
        ++nesting;
        try {
          // The sub-report's query runs at each placing, in the measuring pass too, because its
          // number of rows decides the height.
          Renderer inner(sub, sub.fetch());
          std::vector<PlacedRow> rows = inner.body_rows();
          --nesting;
          for (auto& placed : rows) out.push_back(std::move(placed));
        } catch (...) {
          // Taken back on both ways out, because the counter outlives this rendering.
          --nesting;
          throw;
        }
      } else {
        out.push_back(row(line));
      }
    }
  }

  double body_bottom() const { return setup_.height() - setup_.margin - footer_height_; }

  void place(PlacedRow placed) {
    if (flat_) {
      flat_rows_.push_back(std::move(placed));
      return;
    }
    // A row taller than a whole page still goes on a page of its own, cut at its foot.
    if (y_ + placed.height > body_bottom() + 0.01 && y_ > page_top_ + 0.01) {
      finish_page();
      new_page();
    }
    put(std::move(placed));
  }

  void put(PlacedRow placed) {
    for (auto& item : placed.items) {
      // Row items are placed relative to the row, so they are moved to the margin and the current
      // height, which then advances past the row.
      shift(item, setup_.margin, y_);
      out_.pages.back().items.push_back(std::move(item));
    }
    y_ += placed.height;
  }

  void new_page() {
    out_.pages.emplace_back();
    ++page_number_;
    y_ = setup_.margin;
    for (const BandLine& line : r_.t_.page_header.lines) put(fixed_row(line));
    // Marks where the body starts; y_ still being here means that nothing has been printed on the
    // page yet.
    page_top_ = y_;
  }

  void finish_page() {
    // The footer starts at a fixed height however full the page is, which is why its height is
    // kept out of the body.
    y_ = body_bottom();
    for (const BandLine& line : r_.t_.page_footer.lines) put(fixed_row(line));
  }

  // Page bands never break the page and hold no sub-reports.
  PlacedRow fixed_row(const BandLine& line) const {
    // Such a line leaves a blank of one text line, so the page band's measured height still holds.
    if (line.kind == BandLine::Kind::Subreport) return {fixed_height(line), {}};
    return row(line);
  }

  Report& r_;
  Report::Rows rows_;
  PageSetup setup_;
  RenderedReport out_;
  bool flat_ = false;
  bool measuring_ = false;
  std::vector<PlacedRow> flat_rows_;
  // Changed from const methods, because evaluating a formula moves the current record and counts
  // nesting.
  mutable std::size_t current_ = 0;
  std::size_t scope_begin_ = 0;
  std::size_t scope_end_ = 0;
  mutable int depth_ = 0;
  int page_number_ = 0;
  int total_pages_ = 0;
  double y_ = 0;
  double page_top_ = 0;
  double footer_height_ = 0;
};

RenderedReport Report::Render() {
  // One fetch serves both the pages and the spreadsheet table, so the two show the same records.
  Renderer renderer(*this, fetch());
  RenderedReport pages = renderer.render();
  pages.sheet = renderer.sheet();
  return pages;
}

void export_pages(const RenderedReport& pages, int format, const std::filesystem::path& file) {
  switch (format) {
    case kExportPdf:
      write_pdf(pages, file);
      return;
    case kExportWord:
    // Word and RTF exports both come out as RTF.
    case kExportRtf:
      write_rtf(pages, file);
      return;
    case kExportExcel:
      write_xlsx(pages, file);
      return;
    default:
      fail(20522, "Formato de exportação não suportado: " + std::to_string(format));
  }
}

void Report::Export(int format, const std::filesystem::path& file) {
  // Checked before Render, so a wrong format fails without running the query; export_pages checks
  // again for those who call it directly.
  if (format != kExportPdf && format != kExportWord && format != kExportRtf &&
      format != kExportExcel) {
    fail(20522, "Formato de exportação não suportado: " + std::to_string(format));
  }
  export_pages(Render(), format, file);
}

void Report::PrintOut() {
  RenderedReport pages = Render();
  // The job is named after the title, or after the template's file name without its extension when
  // there is none.
  printer()->print(pages, t_.title.empty() ? path_.stem().string() : t_.title);
}

// The renderer copies these when it is created, so a change counts from the next rendering.
void Report::SetPaper(const PaperSize& paper, bool landscape) {
  paper_ = paper;
  t_.landscape = landscape;
}

}  // namespace reports
