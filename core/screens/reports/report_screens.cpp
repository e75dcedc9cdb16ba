/*
 * Connects Cls_Crystal to its desktop windows, in both directions. install_report_screens fills
 * the hooks of Cls_Crystal::screens() with the preview, the printer list and the status text, so
 * that the report runtime reaches them only through those hooks. register_crystal_previewer goes
 * the other way: it turns a preview request of the core into a Cls_Crystal and calls ShowReport on
 * it.
 */
#include "core/screens/reports/report_screens.h"

#include <filesystem>
#include <memory>

#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/screens/reports/frmPreview_Crystal_Printers.h"
#include "core/screens/reports/marn_generic_forms_reports.h"
#include "platform/ui/form.h"
#include "platform/ui/host.h"

namespace {

// Hidden modal forms do not count. Without a host the answer is false, which sends the preview
// down the modeless path.
bool modal_form_open() {
  ui::Host* host = ui::current_host();
  if (!host) return false;
  for (ui::Form* f : host->forms()) {
    if (f->modal() && f->Visible()) return true;
  }
  return false;
}

// The report comes back only when a modeless window is showing it. Null stands both for a drawing
// that failed and for a modal preview that has run its course, so the result alone does not tell
// the two apart.
std::shared_ptr<reports::Report> preview_report(const ReportWindow& window,
                                                std::shared_ptr<reports::Report> report) {
  frmPreview_Crystal& preview = frmPreview_Crystal::create();
  preview.Report_Filename(window.report_filename);
  preview.SetCaption(window.window_title);
  preview.SetWindowState(static_cast<int>(window.window_state));
  preview.EMail(window.email);
  preview.Subject(window.subject);
  preview.Filename(window.mail_filename);
  preview.FilePath(window.mail_filepath);
  preview.Export_FileName(window.export_filename);
  preview.Cust_Pkey(window.cust_pkey);
  // A window over a modal dialog must be modal itself: the preview opens modally, as a window
  // of its own above that dialog (inside the main window it would lie under it, out of
  // reach), and the report belongs to it alone.
  const bool modal = modal_form_open();
  preview.set_inside_main_window(!modal);
  preview.Load();
  preview.set_report(report);
  if (modal) {
    // Drawn before ShowModal, which does not return until the window closes; a failure here
    // unloads the window before it was ever shown.
    if (!Cls_Crystal::retry_step([&] { preview.ViewReport(); })) {
      preview.Unload();
      return nullptr;
    }
    preview.tbrCrystal_C.SetVisible(true);
    Marn_Generic::EndWork();
    preview.ShowModal();
    return nullptr;
  }
  preview.Show();
  // A report that cannot be drawn leaves no empty window behind.
  if (!Cls_Crystal::retry_step([&] { preview.ViewReport(); })) {
    preview.Unload();
    return nullptr;
  }
  preview.tbrCrystal_C.SetVisible(true);
  preview.set_zoom(1);
  return report;
}

// The report and the current printer passed in are not used; the choice only changes the button's
// caption.
std::shared_ptr<reports::Printer> printer_list(const reports::RenderedReport&,
                                               const std::shared_ptr<reports::Printer>&,
                                               reports::PrinterChoice choice) {
  frmPreview_Crystal_Printers dialog;
  dialog.PushButton1.SetCaption(choice == reports::PrinterChoice::ToPrint ? "&Imprimir"
                                                                          : "&Selecionar");
  dialog.ShowModal();
  // The choice is read before Unload, while the dialog is still loaded.
  std::shared_ptr<reports::Printer> chosen = dialog.chosen_printer();
  dialog.Unload();
  return chosen;
}

}  // namespace

void install_report_screens() {
  Cls_Crystal::Screens& screens = Cls_Crystal::screens();
  screens.preview = &preview_report;
  screens.printer_list = &printer_list;
  screens.status_text = [](const std::string& text) {
    if (core::MainWindowServices* main = core::main_window()) main->set_status_text(1, text);
  };
}

void register_crystal_previewer() {
  Marn_Generic::register_report_previewer([](const Marn_Generic::ReportPreviewRequest& request) {
    // The request carries one path and Cls_Crystal takes two parts: "reports/a.rpt" gives the
    // directory "reports" and the file name "a.rpt".
    const std::filesystem::path file(request.report_file);
    Cls_Crystal report;
    report.WindowTitle(request.window_title);
    report.WindowState(request.maximized ? 2 : 0);
    report.Report_Directory(file.parent_path().string());
    report.Report_Filename(file.filename().string());
    report.SelectionFormula(request.selection_formula);
    report.ShowReport(false, false, false);
  });
}
