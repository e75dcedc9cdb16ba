/*
 * Turns the values a caller has collected in a Cls_Crystal into a prepared, printed or previewed
 * report. ShowReport drives it: it settles folder and file, opens the template, fills the
 * sub-reports before the main report, then applies parameters and sorting and checks the
 * selections before any output. Opening, logging on and setting formulas go through run_step, so
 * the user can retry them, while parameters and sort fields throw straight to the caller.
 * Fall-back folders and the printer dialog are held per session, the screens per application.
 */
#include "core/reports/Cls_Crystal.h"

#include <filesystem>

#include "core/data/marn_generic_error.h"
#include "core/interop/mod_api.h"
#include "core/session/session_context.h"
#include "core/session/voq_proc_titles.h"
#include "platform/vb/application_context.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/file_names.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"

namespace {

constexpr const char* kCrLf = "\r\n";

bool ends_with_separator(const std::string& s) {
  return !s.empty() && (s.back() == '/' || s.back() == '\\');
}

// The report folders looked in after the caller's, and the printer dialog registered: the
// session's, as its other hooks are.
struct ReportHooks {
  // The shared report folder of the installation, the program's own report folder, and the
  // fixed folder of a standard installation: the order the look-up keeps.
  std::vector<std::string> folders{"/srv/voqmarn/REPORTS/", mod_API::program_report_folder(),
                                   "/opt/voqmarn/ReportsNew/"};
  Cls_Crystal::PrinterSetup setup;
};

std::vector<std::string>& fallbacks() { return Session().State<ReportHooks>().folders; }

Cls_Crystal::PrinterSetup& setup_dialog() { return Session().State<ReportHooks>().setup; }

// Runs one step of ShowReport; a failure goes to the error handler, whose retry runs the step
// again. False when the user gave up.
template <class Step>
bool run_step(Step&& step) {
  // A retry runs the whole step from its start, so a step must bear being run twice: the one that
  // opens the template, for instance, assigns a new report each time.
  while (true) {
    try {
      step();
      return true;
    } catch (const vb::EndProgram&) {
      // Must be caught ahead of the catch-all below; otherwise a request to end the program would
      // go to the error handler as one more failure.
      throw;
    } catch (...) {
      if (Marn_Generic::HandleError(true, false, "Cls_Crystal.ShowReport") !=
          Marn_Generic::kErrorRetry) {
        return false;
      }
    }
  }
}

template <class T>
T& item_at(std::vector<T>& items, int index) {
  // Tested before the subtraction, so 0 and negative indexes are refused too: with three items, 1
  // to 3 pass and give positions 0 to 2, while 0 and 4 throw.
  if (index < 1 || index > static_cast<int>(items.size())) {
    throw vb::RuntimeError(9, "Subscript out of range");
  }
  // The reference points into the vector; do not keep it across a later Add call, which may move
  // the items.
  return items[index - 1];
}

}  // namespace

void Cls_Crystal::Mail_FilePath(std::string value) {
  if (!value.empty() && !ends_with_separator(value)) value += "/";
  Mail_FilePath_ = std::move(value);
}

void Cls_Crystal::Report_Directory(std::string value) {
  // No folder configured (a fresh install seeds the setting empty): the program's own.
  if (vb::Trim(value).empty()) value = mod_API::program_report_folder();
  // FindReportFolder joins folder and file name with nothing between them, so "/srv/x" has to
  // become "/srv/x/" here.
  if (!ends_with_separator(value)) value += "/";
  Report_Directory_ = std::move(value);
}

void Cls_Crystal::AddFormula(std::string name, std::string value) {
  formulas_.push_back({std::move(name), std::move(value), {}});
}

void Cls_Crystal::AddParameter(std::string name, std::string value) {
  parametros_.push_back({std::move(name), vb::Variant(std::move(value))});
}

void Cls_Crystal::AddSubRpt_Formula(std::string sub, std::string name, std::string value) {
  // SubReport_Name is the last member of the struct, so the sub-report goes last here although it
  // is the first argument.
  subrpt_formulas_.push_back({std::move(name), std::move(value), std::move(sub)});
}

void Cls_Crystal::AddSortField(std::string name, long order, short times) {
  sorts_.push_back({std::move(name), order, times});
}

Cls_Crystal_Formulas& Cls_Crystal::Formulas(int i) { return item_at(formulas_, i); }
Cls_Crystal_Parametros& Cls_Crystal::Parametros(int i) { return item_at(parametros_, i); }
Cls_Crystal_Formulas& Cls_Crystal::SubRpt_Formulas(int i) { return item_at(subrpt_formulas_, i); }
Cls_Crystal_Sort& Cls_Crystal::SortField(int i) { return item_at(sorts_, i); }

std::vector<std::string> Cls_Crystal::fallback_folders() { return fallbacks(); }
// Replaces the whole list for this session. Each folder must end with a separator, since
// FindReportFolder, unlike Report_Directory, adds none.
void Cls_Crystal::set_fallback_folders(std::vector<std::string> folders) {
  fallbacks() = std::move(folders);
}

void Cls_Crystal::set_printer_setup(PrinterSetup setup) { setup_dialog() = std::move(setup); }

// The desktop's report windows are the process's, as the desktop is: they outlive a session.
Cls_Crystal::Screens& Cls_Crystal::screens() { return Application().State<Screens>(); }

bool Cls_Crystal::retry_step(const std::function<void()>& step) { return run_step(step); }

std::shared_ptr<reports::Printer> Cls_Crystal::printer_setup(
    const reports::RenderedReport& pages, const std::shared_ptr<reports::Printer>& current,
    reports::PrinterChoice choice) {
  if (setup_dialog()) return setup_dialog()(pages, current, choice);
  if (screens().printer_list) return screens().printer_list(pages, current, choice);
  return nullptr;
}

void Cls_Crystal::tell_printed(const reports::Printer& printer) {
  if (printer.writes_file()) {
    vb::MsgBox(printer.printed_to(), vb::vbInformation, Voq_Proc::kMessageTitle);
  } else if (screens().status_text) {
    screens().status_text(printer.printed_to());
  }
}

// Settles Report_Directory_ on the first folder that exists, the caller's first, then looks for
// the template in that folder alone. On success both members hold what was found, and ShowReport
// opens the path they make.
bool Cls_Crystal::FindReportFolder() {
  // Kept because the loop overwrites Report_Directory_, and both messages must name the folder the
  // search began with, not the last one tried.
  const std::string given = Report_Directory_;
  std::vector<std::string> next = fallbacks();
  std::size_t used = 0;
  while (true) {
    std::error_code ec;
    if (std::filesystem::is_directory(Report_Directory_, ec)) break;
    if (used == next.size()) {
      vb::MsgBox(std::string("Caminho do relatório não encontrado:") + kCrLf + kCrLf + given +
                     kCrLf + kCrLf + "Contacte o Suporte Técnico.",
                 vb::vbExclamation, Voq_Proc::kMessageTitle);
      return false;
    }
    Report_Directory_ = next[used++];
  }
  std::error_code ec;
  const std::filesystem::path file =
      vb::existing_path_any_case(Report_Directory_ + Report_Filename_);
  if (std::filesystem::is_regular_file(file, ec)) {
    // Takes the file's name as found but keeps a subfolder given with it: "sales/LIST.rpt" found
    // as "list.rpt" becomes "sales/list.rpt".
    Report_Filename_ =
        (std::filesystem::path(Report_Filename_).parent_path() / file.filename()).string();
    return true;
  }
  vb::MsgBox(std::string("Relatório Não Encontrado! Contacte o Suporte Técnico.") + kCrLf + kCrLf +
                 "Arquivo: " + kCrLf + Report_Filename_ + kCrLf + kCrLf + "Caminho: " + kCrLf +
                 given,
             vb::vbExclamation, Voq_Proc::kMessageTitle);
  return false;
}

std::shared_ptr<reports::Report> Cls_Crystal::ShowReport(bool PrintDirect, bool PrepareOnly,
                                                         bool ChoosePrinter) {
  if (!FindReportFolder()) return nullptr;
  std::shared_ptr<reports::Report> report;
  if (!run_step([&] {
        report = reports::Report::open(Report_Directory_ + Report_Filename_);
        report->DiscardSavedData();
      })) {
    return nullptr;
  }
  // The report and every sub-report run on the session's connection: the database the user
  // logged in to, with no password written anywhere.
  if (!run_step([&] { report->LogOn(&Session().Connection()); })) return nullptr;
  for (const std::string& name : report->SubreportNames()) {
    reports::Report* sub = nullptr;
    if (!run_step([&] {
          sub = &report->OpenSubreport(name);
          sub->LogOn(&Session().Connection());
        })) {
      return nullptr;
    }
    for (const auto& f : subrpt_formulas_) {
      // Names match without regard to case; a formula for a sub-report the template does not have
      // is passed over without a message.
      if (vb::UCase(f.SubReport_Name) != vb::UCase(name)) continue;
      if (!run_step([&] { sub->SetFormula(f.FormulaName, f.FormulaValue); })) return nullptr;
    }
    const std::string upper = vb::UCase(name);
    // These sub-reports keep their own selection. rfind with position 0 is a starts-with test:
    // "Sub_IgnF2" is exempt, "X_SUB_IGNF" is not.
    if (!SubRpt_SelectionFormula_.empty() && upper != "SUB_LOGO" && upper != "SUB_LOGO_VOQ" &&
        upper.rfind("SUB_IGNF", 0) != 0) {
      if (!run_step([&] {
            const std::string own = sub->RecordSelectionFormula();
            // Each part keeps its own meaning: an "or" in either does not leak into the other.
            sub->SetRecordSelectionFormula(own.empty() ? SubRpt_SelectionFormula_
                                                       : "(" + own + ") AND (" +
                                                             SubRpt_SelectionFormula_ + ")");
          })) {
        return nullptr;
      }
    }
  }
  for (const auto& f : formulas_) {
    if (!run_step([&] { report->SetFormula(f.FormulaName, f.FormulaValue); })) return nullptr;
  }
  if (!SQLQuery_.empty() && !run_step([&] { report->SetSQLQuery(SQLQuery_); })) return nullptr;
  if (!SelectionFormula_.empty() && !run_step([&] {
        const std::string own = report->RecordSelectionFormula();
        report->SetRecordSelectionFormula(
            own.empty() ? SelectionFormula_ : "(" + own + ") AND (" + SelectionFormula_ + ")");
      })) {
    return nullptr;
  }
  // Set without reading the template's group selection first; the two are not joined with AND as
  // the record selections are.
  if (!GroupSelectionFormula_.empty() &&
      !run_step([&] { report->SetGroupSelectionFormula(GroupSelectionFormula_); })) {
    return nullptr;
  }
  apply_values(*report);
  if (!selection_applies(*report)) return nullptr;

  if (PrepareOnly) return report;
  if (PrintDirect) {
    if (!ChoosePrinter) {
      report->PrintOut();
      tell_printed(*report->printer());
      return report;
    }
    // The pages are laid out once: the dialog offers their range, and they are what prints.
    const reports::RenderedReport pages = report->Render();
    std::shared_ptr<reports::Printer> chosen =
        printer_setup(pages, report->printer(), reports::PrinterChoice::ToPrint);
    // A cancelled choice still returns the prepared report, so a result that is not null does not
    // prove that anything was printed.
    if (!chosen) return report;
    report->SelectPrinter(chosen);
    chosen->print(pages, pages.title.empty() ? Report_Filename_ : pages.title);
    tell_printed(*chosen);
    return report;
  }

  if (!screens().preview) return nullptr;
  return screens().preview({Report_Filename_, WindowTitle_, WindowState_, EMail_, Subject_,
                            Mail_FileName_, Mail_FilePath_, Export_FileName_, Cust_Pkey_},
                           report);
}

// A selection the query cannot carry stops the report before anything is shown or printed:
// without it the report would list rows the caller never asked for.
bool Cls_Crystal::selection_applies(reports::Report& report) {
  std::vector<reports::Report*> all{&report};
  for (const std::string& name : report.SubreportNames())
    all.push_back(&report.OpenSubreport(name));
  for (reports::Report* r : all) {
    try {
      r->CheckSelection();
    } catch (const vb::RuntimeError& e) {
      vb::MsgBox(e.description(), vb::vbExclamation, Voq_Proc::kMessageTitle);
      return false;
    }
  }
  return true;
}

// Parameters and sort fields: errors here reach the caller's own handling.
void Cls_Crystal::apply_values(reports::Report& report) {
  for (const auto& p : parametros_) {
    // Clearing first leaves one value per parameter: if a name was added twice, the later value
    // replaces the earlier.
    report.ClearParameter(p.ParameterName);
    const std::string text = p.ParameterValue.text_or_empty();
    // The text alone decides the type: whatever IsDate accepts is passed as a date, the rest as
    // text.
    if (vb::IsDate(vb::Variant(text))) {
      report.AddParameterValue(p.ParameterName, vb::Variant(vb::CDate(vb::Variant(text))));
    } else {
      report.AddParameterValue(p.ParameterName, vb::Variant(text));
    }
  }
  // With no sort fields given, the template's own sorting stays; with at least one, all of it is
  // removed before the new fields go in.
  if (sorts_.empty()) return;
  while (!report.RecordSortFields().empty()) report.DeleteRecordSortField(1);
  for (const auto& s : sorts_) {
    const std::string wanted = vb::UCase(vb::Trim(s.FieldName));
    std::string found;
    for (const std::string& table : report.Tables()) {
      for (const std::string& field : report.DatabaseFieldNames(table)) {
        if (vb::UCase(field) == wanted) {
          found = field;
          break;
        }
      }
      // The break above leaves only the field loop; this one stops the tables, so the first table
      // with the field wins.
      if (!found.empty()) break;
    }
    if (found.empty()) {
      for (const std::string& field : report.FormulaFieldNames()) {
        if (vb::UCase(field) == wanted) {
          found = field;
          break;
        }
      }
    }
    // An unknown name is skipped without a message, the template's sorting being already gone by
    // then.
    if (found.empty()) continue;
    for (short i = 0; i < s.Times; ++i) report.AddRecordSortField(found, static_cast<int>(s.Order));
  }
}

void Cls_Crystal::ApplySelection(const std::string& custom_formula, const std::string& custom_query,
                                 const std::string& custom_order, const std::string& formula) {
  if (custom_query.empty()) {
    // Joined without brackets, so a part that contains an "or" must bring its own.
    SelectionFormula(custom_formula.empty()      ? formula
                     : vb::Trim(formula).empty() ? custom_formula
                                                 : custom_formula + " AND " + formula);
    return;
  }
  // ShowReport applies both when both are set, so an earlier selection must be cleared or it would
  // be applied on top of the custom query.
  SelectionFormula("");
  // custom_query must not end in an ORDER BY of its own when custom_order is given, as a second
  // one is appended.
  SQLQuery(custom_order.empty() ? custom_query : custom_query + " ORDER BY " + custom_order);
}
