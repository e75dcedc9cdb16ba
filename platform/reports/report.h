// Report: one opened report template with the values a caller gave it, as the report runtime
// keeps it between opening and printing: formula fields, parameters, record and group
// selection, the query that replaces the template's own, record sort fields and sub-reports.
// Rendering runs the query on the connection the report was logged on to and lays the records
// out into pages (the page model of page.h), which export writes to a file and printing hands
// to a printer.
//
// Errors are vb::RuntimeError: 20514 a template that cannot be read, 20515 a formula or
// template error, 20516 a field the report does not know, 20517 no such sub-report,
// 20518 no such formula field, 20519 no such parameter field, 20520 no connection,
// 20521 a value that does not fit the parameter's type, 20523 a selection formula the query
// cannot carry, 20524 a bar code's data that cannot be encoded; database errors pass as they
// are.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/reports/page.h"
#include "platform/reports/printer.h"
#include "platform/reports/template.h"

namespace reports {

// The statement a report runs, with its parameters.
struct ReportQuery {
  std::string sql;
  std::vector<db::Value> params;
};

// Export format codes, as callers pass them.
constexpr int kExportWord = 14;
constexpr int kExportPdf = 31;
constexpr int kExportRtf = 35;
constexpr int kExportExcel = 36;

// Writes laid-out pages to a file in the export format (14 and 35 rich text, 31 PDF, 36 an
// .xlsx workbook); another code raises 20522.
void export_pages(const RenderedReport& pages, int format, const std::filesystem::path& file);

class Report {
 public:
  // Opens the template; sub-reports are read from the same folder when first opened.
  static std::shared_ptr<Report> open(const std::filesystem::path& path);

  const std::filesystem::path& path() const { return path_; }
  const std::string& file_name() const { return t_.file_name; }
  const std::string& title() const { return t_.title; }
  // Templates keep no saved data; kept so that callers read as they always did.
  void DiscardSavedData() {}

  // Logs the report on: its queries run on this connection (sub-reports are logged on apart).
  void LogOn(db::Connection* connection) { connection_ = connection; }
  db::Connection* connection() const { return connection_; }
  const std::vector<std::string>& Tables() const { return t_.tables; }

  // The sub-reports placed in the bands, in the order the bands print.
  std::vector<std::string> SubreportNames() const;
  // Opens (once) the sub-report by name, ignoring case.
  Report& OpenSubreport(std::string_view name);

  void SetFormula(std::string_view name, std::string_view text);
  std::string FormulaText(std::string_view name);
  // "{@name}" of every formula field, in template order.
  std::vector<std::string> FormulaFieldNames() const;

  const std::string& RecordSelectionFormula() const { return t_.selection; }
  void SetRecordSelectionFormula(std::string text);
  const std::string& GroupSelectionFormula() const { return t_.group_selection; }
  void SetGroupSelectionFormula(std::string text);
  const std::string& SQLQuery() const { return sql_query_; }
  void SetSQLQuery(std::string sql);

  // Parameter fields: the current values are cleared and one added; a date parameter takes a
  // date (or a text that reads as one), a number parameter a number.
  void ClearParameter(std::string_view name);
  void AddParameterValue(std::string_view name, const db::Value& value);
  const ParameterField* Parameter(std::string_view name) const;

  const std::vector<SortSpec>& RecordSortFields() const { return t_.sort; }
  void DeleteRecordSortField(int index);  // 1-based
  void AddRecordSortField(std::string braced_field, int order);
  // "{table.column}" of every column of the table, in column order, read from the server.
  std::vector<std::string> DatabaseFieldNames(std::string_view table);

  // Table and column of every field the report reads, its selection and sort included.
  std::vector<std::pair<std::string, std::string>> Fields();
  // The statement that Render runs (raising the errors above for a bad formula or field).
  ReportQuery BuildQuery();
  // Translates the record selection formula alone; raises 20523 naming the formula when the
  // query cannot carry it (a field the report does not know, a value only known at printing).
  void CheckSelection();
  RenderedReport Render();

  // Writes the report to a file in the export format (14 and 35 rich text, 31 PDF,
  // 36 an .xlsx workbook); another code raises 20522.
  void Export(int format, const std::filesystem::path& file);
  // Prints on the printer chosen for the report, else the default one.
  void PrintOut();
  void SelectPrinter(std::shared_ptr<Printer> printer) { printer_ = std::move(printer); }
  std::shared_ptr<Printer> printer() const { return printer_ ? printer_ : default_printer(); }
  // The paper the report is laid out on, and its orientation (the template's until set).
  void SetPaper(const PaperSize& paper, bool landscape);
  const PaperSize& paper() const { return paper_; }
  bool landscape() const { return t_.landscape; }

 private:
  friend class Renderer;
  Report() = default;
  struct Rows;
  Rows fetch();

  std::filesystem::path path_;
  ReportTemplate t_;
  std::string sql_query_;
  db::Connection* connection_ = nullptr;
  std::map<std::string, std::shared_ptr<Report>> opened_subreports_;  // by upper-cased name
  std::shared_ptr<Printer> printer_;
  PaperSize paper_ = paper_sizes().front();
};

}  // namespace reports
