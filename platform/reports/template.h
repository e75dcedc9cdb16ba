// ReportTemplate: what a report template file (".rpt" in the report folder) declares: its data
// source, formula fields, parameters, record selection and sorting, groups, sub-reports and the
// bands that lay out the page. Templates are UTF-8 text in sections:
//
//   # a comment line
//   [report]          title = ..., orientation = portrait | landscape, font_size = 8
//   [data]            tables = VOQ_User, VOQ_Rights   (the tables whose fields the report uses)
//                     from = <the FROM clause, joins included>   (default: the first table)
//                     where = <a fixed condition in the server's SQL>
//   [formulas]        name = <formula>
//   [parameters]      name = text | date | number
//   [selection]       <record selection formula>      (lines are joined with blanks)
//   [group_selection] <group selection formula>
//   [sort]            {Table.column} asc | desc        (one sort field a line)
//   [groups]          <formula>                        (one group a line, outermost first)
//   [subreport NAME]  file = Other.rpt
//   [report_header] [page_header] [group_header N] [details] [group_footer N]
//   [report_footer] [page_footer]
//                     band lines: row | blank | rule | subreport NAME |
//                     cell COLUMN WIDTH [left|right|center] [bold] [format "MASK"] = <formula>
//
// Columns and widths count characters of the page's fixed-pitch font; a `cell` adds to the
// current row (a band starts with one). The template's SQL (from, where) is the template's own
// text; callers never reach it, their values go through formulas.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/reports/expression.h"

namespace reports {

struct Cell {
  int column = 0;
  int width = 0;
  enum class Align { Left, Right, Center } align = Align::Left;
  bool bold = false;
  std::string format;
  std::string source;  // the formula text
  ExprPtr expr;
};

struct BandLine {
  enum class Kind { Row, Rule, Subreport } kind = Kind::Row;
  std::vector<Cell> cells;  // Row
  std::string subreport;    // Subreport
};

struct Band {
  std::vector<BandLine> lines;
  bool empty() const { return lines.empty(); }
};

struct FormulaField {
  std::string name;
  std::string text;  // what was set last (the template's, or the caller's)
  ExprPtr expr;
};

struct ParameterField {
  std::string name;
  std::string type = "text";  // text | date | number
  std::vector<db::Value> current_values;
};

struct SortSpec {
  std::string field;  // braced, as "{Table.column}" or "{@formula}"
  int order = 0;      // 0 ascending, 1 descending
};

struct SubreportRef {
  std::string name;
  std::string file;
};

struct ReportTemplate {
  std::string file_name;
  std::string title;
  bool landscape = false;
  double font_size = 8;

  std::vector<std::string> tables;
  std::string from;
  std::string where;

  std::vector<FormulaField> formulas;
  std::vector<ParameterField> parameters;
  std::string selection;
  std::string group_selection;
  std::vector<SortSpec> sort;
  std::vector<ExprPtr> groups;
  std::vector<std::string> group_sources;
  std::vector<SubreportRef> subreports;

  Band report_header, page_header, details, report_footer, page_footer;
  std::vector<Band> group_headers, group_footers;  // one per group

  FormulaField* find_formula(std::string_view name);
  ParameterField* find_parameter(std::string_view name);
};

// Reads a template; raises vb::RuntimeError 20514 ("Não foi possível abrir o relatório ...")
// when the file cannot be read, and 20515 with the line on a template error.
ReportTemplate read_template(const std::filesystem::path& path);
ReportTemplate parse_template(std::string_view text, const std::string& file_name);

}  // namespace reports
