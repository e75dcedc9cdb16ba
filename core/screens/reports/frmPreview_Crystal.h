// frmPreview_Crystal: the preview window of one prepared report (or of pages already laid out,
// such as a printed grid). The viewer shows each page as it prints, at the zoom chosen, with
// its own page buttons; the toolbar (shown once the first rendering ends) chooses the printer,
// prints, exports to a file, mails the report as an attachment (PDF, or RTF, DOC or XLS from
// the "E-Mail" menu) and closes. Several previews may be open at once; each lives until the
// user closes it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/reports/report.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/page_view.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer.h"
#include "platform/ui/toolbar.h"

class frmPreview_Crystal : public ui::Form {
 public:
  frmPreview_Crystal();

  // A new preview window, kept until it unloads.
  static frmPreview_Crystal& create();
  // Unloads and destroys every preview; the desktop calls it before it goes, so that no
  // window outlives the Host it was shown on.
  static void close_all();

  void Cust_Pkey(std::string value) { Cust_Pkey_ = std::move(value); }
  void EMail(std::string value) { EMail_ = std::move(value); }
  // Characters that a file name cannot hold become blanks.
  void Export_FileName(std::string value);
  void Report_Filename(std::string value) { Report_Filename_ = std::move(value); }
  void Subject(std::string value) { Subject_ = std::move(value); }
  void FilePath(std::string value);
  void Filename(std::string value) { Filename_ = std::move(value); }
  const std::string& export_file_name() const { return Export_FileName_; }
  const std::string& file_path() const { return FilePath_; }

  // Whether the window opens inside the main window (the default) or as a window of its own.
  void set_inside_main_window(bool inside) { set_mdi_child(inside); }

  // Exports the report in the format (14, 31, 35, 36; any other becomes 31, also for the
  // caller), asks the mail dialog for the client and recipients and hands the file over.
  void SendMail(int& format, const std::string& report_name);

  // The viewer's report source, and the request to render it.
  void set_report(std::shared_ptr<reports::Report> report) { report_ = std::move(report); }
  const std::shared_ptr<reports::Report>& report() const { return report_; }
  void ViewReport();
  // Pages laid out by the caller, shown, printed and exported as they are.
  void set_pages(reports::RenderedReport pages);
  const reports::RenderedReport* pages() const { return crxViewer.Pages().get(); }
  int page_count() const { return crxViewer.PageCount(); }
  int current_page() const { return crxViewer.CurrentPage(); }  // 1-based; 0 before rendering
  void show_page(int page);
  // ui::pvZoomPageWidth (1), ui::pvZoomWholePage (2) or a percentage.
  int zoom() const { return crxViewer.Zoom(); }
  void set_zoom(int zoom);

  // How a mail client is started: a program and its arguments, never through a shell; true
  // when it took the mail. The default starts it detached; tests record it.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
  static void set_launcher(Launcher launcher);
  // A new mail in the desktop's mail client, for the user to send: the recipients (separated
  // by ";"), the subject, the `files` attached and then those of `extra` that exist.
  // When xdg-email is missing or fails, the program sends the mail itself through the
  // branch's SMTP server (core/mail/smtp_mail.h), removes `files` after it and says how it
  // went. False, after saying why, when nothing was sent or handed over.
  static bool compose_mail(const std::string& recipients, const std::string& subject,
                           const std::vector<std::string>& files,
                           const std::vector<std::string>& extra);
  // That sending through the server, `why_not_desktop` heading any message of failure.
  static bool send_by_server(const std::string& recipients, const std::string& subject,
                             const std::vector<std::string>& files,
                             const std::vector<std::string>& extra,
                             const std::string& why_not_desktop);

  ui::PageView crxViewer{this, "crxViewer"};
  ui::ComboBox cboZoom{this, "cboZoom"};
  ui::CommandButton cmdFirst{this, "cmdFirst", "|<"};
  ui::CommandButton cmdPrevious{this, "cmdPrevious", "<"};
  ui::CommandButton cmdNext{this, "cmdNext", ">"};
  ui::CommandButton cmdLast{this, "cmdLast", ">|"};
  ui::Toolbar tbrCrystal_C{this, "tbrCrystal_C"};
  ui::Menu mnuEmail{this, "mnuEmail", "E-Mail"};
  ui::Menu mnuEmail_PDF{this, "mnuEmail_PDF", "Enviar como PDF (Portable Document Format)",
                        &mnuEmail};
  ui::Menu mnuEmail_RTF{this, "mnuEmail_RTF", "Enviar como RTF (Rich Text Format)", &mnuEmail};
  ui::Menu mnuEmail_DOC{this, "mnuEmail_DOC", "Enviar como DOC (Word Document)", &mnuEmail};
  ui::Menu mnuEmail_XLS{this, "mnuEmail_XLS", "Enviar como XLS (Excel Document)", &mnuEmail};
  ui::StatusBar stdStatus{this, "stdStatus"};
  ui::Timer tmrResize{this, "tmrResize", 1, false};
  ui::CommandButton cmdSize{this, "cmdSize", "Tamanho da Página"};

  void tbrCrystal_C_ButtonClick(ui::ToolbarButton& Button);
  void cmdSize_Click();

 protected:
  void Form_Load() override;
  void Form_Resize() override;
  void Form_Unload(int& Cancel) override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void ensure_file_path();
  void print_setup();
  void print();
  void export_report();
  bool hand_to_client(int client, const std::string& file,
                      const std::vector<std::string>& extra_attachments);
  void show_pages(std::shared_ptr<const reports::RenderedReport> pages);
  void page_shown();
  std::shared_ptr<reports::Printer> printer() const;
  void export_to(int format, const std::string& file) const;

  std::string Filename_;
  std::string FilePath_;
  std::string Subject_;
  std::string EMail_;
  std::string Report_Filename_;
  std::string Cust_Pkey_;
  std::string Export_FileName_;

  std::shared_ptr<reports::Report> report_;
  std::shared_ptr<reports::Printer> printer_;  // chosen for pages given by the caller
};
