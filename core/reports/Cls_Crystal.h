// Cls_Crystal: the one way the system prints a report template. The caller fills one instance
// with the template's file name and folder, formula and parameter values, selection formulas
// and sort fields, and calls ShowReport, which finds the template (trying the installation's
// fall-back folders), logs it and its sub-reports on to the session's database, applies the
// values and then previews it, prints it at once or hands the prepared report back.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/reports/page_output.h"
#include "platform/reports/report.h"
#include "platform/vb/variant.h"

class Cls_Crystal_Formulas {
 public:
  std::string FormulaName;
  std::string FormulaValue;  // formula text: callers quote texts themselves
  std::string SubReport_Name;
};

class Cls_Crystal_Parametros {
 public:
  std::string ParameterName;
  vb::Variant ParameterValue;
};

class Cls_Crystal_Sort {
 public:
  std::string FieldName;  // "{table.column}" or "{@formula}"
  long Order = 0;         // 0 ascending, 1 descending
  short Times = 1;
};

// What a report window shows besides the report: its title, state and the mail and export
// fields the preview's buttons use.
struct ReportWindow {
  std::string report_filename;
  std::string window_title;
  long window_state = 0;
  std::string email, subject, mail_filename, mail_filepath, export_filename, cust_pkey;
};

class Cls_Crystal {
 public:
  void Cust_Pkey(std::string value) { Cust_Pkey_ = std::move(value); }
  void EMail(std::string value) { EMail_ = std::move(value); }
  void Export_FileName(std::string value) { Export_FileName_ = std::move(value); }
  void GroupSelectionFormula(std::string value) { GroupSelectionFormula_ = std::move(value); }
  void Subject(std::string value) { Subject_ = std::move(value); }
  // A folder always ends with a separator; an empty one stays empty (the mail's file then goes
  // to the user's temporary folder).
  void Mail_FilePath(std::string value);
  void Mail_FileName(std::string value) { Mail_FileName_ = std::move(value); }

  void AddFormula(std::string FormulaName, std::string FormulaValue);
  void AddParameter(std::string ParameterName, std::string ParameterValue);
  void AddSubRpt_Formula(std::string SubReport_Name, std::string FormulaName,
                         std::string FormulaValue);
  void AddSortField(std::string FieldName, long Order, short Times);

  // 1-based; run-time error 9 out of range.
  Cls_Crystal_Formulas& Formulas(int index);
  Cls_Crystal_Parametros& Parametros(int index);
  Cls_Crystal_Formulas& SubRpt_Formulas(int index);
  Cls_Crystal_Sort& SortField(int index);
  int formula_count() const { return static_cast<int>(formulas_.size()); }
  int sort_count() const { return static_cast<int>(sorts_.size()); }

  const std::string& SelectionFormula() const { return SelectionFormula_; }
  void SelectionFormula(std::string value) { SelectionFormula_ = std::move(value); }
  // Ends with a separator; empty means the program's own report folder.
  void Report_Directory(std::string value);
  // The folder in use: the caller's, or the fall-back the look-up took.
  const std::string& report_directory() const { return Report_Directory_; }
  void Report_Filename(std::string value) { Report_Filename_ = std::move(value); }
  const std::string& report_filename() const { return Report_Filename_; }
  const std::string& SQLQuery() const { return SQLQuery_; }
  void SQLQuery(std::string value) { SQLQuery_ = std::move(value); }
  // The selection of a report form: without a custom query, the form's formula joined with the
  // report's custom formula by AND (either alone when the other is blank); with one, no
  // selection formula and the custom query, in the custom order when there is one.
  void ApplySelection(const std::string& custom_formula, const std::string& custom_query,
                      const std::string& custom_order, const std::string& formula);
  void SubRpt_SelectionFormula(std::string value) { SubRpt_SelectionFormula_ = std::move(value); }
  void WindowState(long value) { WindowState_ = value; }
  void WindowTitle(std::string value) { WindowTitle_ = std::move(value); }

  // PrepareOnly: nothing shown, the report returned. PrintDirect: printed (after the printer
  // choice with ChoosePrinter; a cancelled choice prints nothing) and returned. Otherwise
  // previewed; returned unless the preview had to open modally. Null when no report was
  // prepared (missing template, or an error the user did not retry).
  std::shared_ptr<reports::Report> ShowReport(bool PrintDirect, bool PrepareOnly,
                                              bool ChoosePrinter);

  // The installation's fall-back folders, tried in order when the caller's folder is missing.
  static std::vector<std::string> fallback_folders();
  static void set_fallback_folders(std::vector<std::string> folders);
  // The printer choice before a print: the printer chosen for the pages, starting from the
  // current one, or null when the choice was cancelled. The program sets the system's
  // printer dialog; until then the printer list dialog asks.
  // `choice` says whether a print follows or the printer is only chosen for later prints.
  using PrinterSetup = std::function<std::shared_ptr<reports::Printer>(
      const reports::RenderedReport& pages, const std::shared_ptr<reports::Printer>& current,
      reports::PrinterChoice choice)>;
  static void set_printer_setup(PrinterSetup setup);
  static std::shared_ptr<reports::Printer> printer_setup(
      const reports::RenderedReport& pages, const std::shared_ptr<reports::Printer>& current,
      reports::PrinterChoice choice);
  // Tells the user where a print with no preview went: the queue in the main window's status
  // bar, a file written (no paper coming out) in a message naming it.
  static void tell_printed(const reports::Printer& printer);

  // What the desktop does with a prepared report, installed by the core's screens
  // (install_report_screens, core/screens/reports/report_screens.h): the preview window, which
  // returns the report unless it had to open modally; the printer list when no printer setup is
  // set; the main window's status text. Without them a preview shows nothing and a printer choice
  // prints nothing.
  struct Screens {
    std::function<std::shared_ptr<reports::Report>(const ReportWindow& window,
                                                   std::shared_ptr<reports::Report> report)>
        preview;
    PrinterSetup printer_list;
    std::function<void(const std::string& text)> status_text;
  };
  static Screens& screens();
  // Runs one step of a report's preparation or display; a failure goes to the error handler,
  // whose retry runs the step again. False when the user gave up.
  static bool retry_step(const std::function<void()>& step);

 private:
  bool FindReportFolder();
  void apply_values(reports::Report& report);
  bool selection_applies(reports::Report& report);

  std::string Report_Filename_;
  std::string Report_Directory_;
  std::string SQLQuery_;
  std::string SelectionFormula_;
  std::string SubRpt_SelectionFormula_;
  std::string GroupSelectionFormula_;
  std::string WindowTitle_;
  long WindowState_ = 0;
  std::vector<Cls_Crystal_Formulas> formulas_;
  std::vector<Cls_Crystal_Parametros> parametros_;
  std::vector<Cls_Crystal_Formulas> subrpt_formulas_;
  std::vector<Cls_Crystal_Sort> sorts_;
  std::string Mail_FileName_;
  std::string Mail_FilePath_;
  std::string Subject_;
  std::string EMail_;
  std::string Cust_Pkey_;
  std::string Export_FileName_;
};
