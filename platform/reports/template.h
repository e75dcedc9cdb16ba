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
//   [functions]       Name(arg, ...) = <formula reading each argument as {?arg}>
//   [selection]       <record selection formula>      (lines are joined with blanks)
//   [group_selection] <group selection formula>
//   [sort]            {Table.column} asc | desc        (one sort field a line)
//   [groups]          <formula>                        (one group a line, outermost first)
//   [subreport NAME]  file = Other.rpt
//   [report_header] [page_header] [group_header N] [details] [group_footer N]
//   [report_footer] [page_footer]
//                     band lines: row | blank | rule | subreport NAME |
//                     cell COLUMN WIDTH [left|right|center] [bold] [italic] [size N]
//                          [font sans|serif|mono] [format "MASK"] = <formula>
//                     box X Y W H [fill GRAY] [width LINE]
//                     line X1 Y1 X2 Y2 [width LINE]
//                     image X Y W H = <formula giving the picture's file>
//                     barcode i25|code128|ean13|qr X Y W H = <formula giving the data>
//
// A `cell`'s column and width count columns of the body text (0.6 of its size each), and its
// text is drawn in a proportional font inside that box, cut at its edges. Boxes, lines,
// pictures and bar codes are placed in points ("12mm" and "1.5cm" also read) from the top left
// of the current row at the left margin; the row grows to hold them. Every item adds to the
// current row (a band starts with one). GRAY runs from 0 (black) to 1 (white). The template's
// SQL (from, where) is the template's own text; callers never reach it, their values go
// through formulas.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/reports/expression.h"
#include "platform/reports/page.h"

namespace reports {

struct Cell {
  int column = 0;
  int width = 0;
  enum class Align { Left, Right, Center } align = Align::Left;
  bool bold = false;
  bool italic = false;
  double size = 0;  // points; 0 is the report's body size
  FontFamily family = FontFamily::Sans;
  std::string format;
  std::string source;  // the formula text
  ExprPtr expr;
};

// A box, line, picture or bar code of a row, in points from the row's top left.
struct Drawing {
  enum class Kind { Box, Line, Image, Barcode } kind = Kind::Box;
  double x = 0, y = 0, w = 0, h = 0;  // Line: from (x, y) to (x + w, y + h)
  double line_width = 0.5;
  double fill = -1;  // gray of a box's fill, 0 to 1; below 0 none
  Symbology symbology = Symbology::Code128;
  std::string source;  // Image, Barcode: the formula text
  ExprPtr expr;
};

struct BandLine {
  enum class Kind { Row, Rule, Subreport } kind = Kind::Row;
  std::vector<Cell> cells;        // Row
  std::vector<Drawing> drawings;  // Row
  std::string subreport;          // Subreport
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

// A text function of the template, called from its formulas and from the callers' formula
// texts as Name(...); its arguments are read in the body as parameters ({?arg}).
struct TemplateFunction {
  std::string name;  // lower case
  std::vector<std::string> params;
  ExprPtr expr;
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
  std::vector<TemplateFunction> functions;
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
  const TemplateFunction* find_function(std::string_view lower_name) const;
};

// Reads a template; raises vb::RuntimeError 20514 ("Não foi possível abrir o relatório ...")
// when the file cannot be read, and 20515 with the line on a template error.
ReportTemplate read_template(const std::filesystem::path& path);
ReportTemplate parse_template(std::string_view text, const std::string& file_name);

}  // namespace reports
