// The one renderer of report pages (platform/reports/page.h): QPainter draws them for the
// preview, for PDF files through QPdfWriter (TrueType fonts embedded, so any Portuguese text
// prints as it reads) and for the workstation's printers through Qt Print Support (CUPS). The
// runtime below the desktop reaches it as the registered reports::PageOutput.
#pragma once

#include <QFontMetricsF>
#include <QString>
#include <map>
#include <memory>
#include <tuple>

#include "platform/reports/page.h"
#include "platform/reports/page_output.h"
#include "platform/reports/printer.h"

class QPainter;

namespace ui_qt {

// Draws one page with its top left corner at the painter's origin, `scale` device pixels to
// a point. Fonts keep their size in points at that scale whatever the device's resolution.
void draw_page(QPainter& painter, const reports::RenderedReport& report, int page_index,
               double scale);

// A print queue of the system, with the settings chosen in the printer dialog.
class QtPrinter : public reports::Printer {
 public:
  explicit QtPrinter(QString name, int copies = 1, int from_page = 0, int to_page = 0);
  std::string device_name() const override;
  std::string driver_name() const override { return "CUPS"; }
  std::string port() const override;
  // Raises vb::RuntimeError 482 when the queue refuses the job.
  void print(const reports::RenderedReport& report, const std::string& job_name) override;

 private:
  QString name_;
  int copies_;
  int from_page_;
  int to_page_;
};

class QtPageOutput : public reports::PageOutput {
 public:
  void write_pdf(const reports::RenderedReport& report, const std::filesystem::path& path) override;
  void write_png(const reports::RenderedReport& report, const std::filesystem::path& path,
                 int width, int height) override;
  std::vector<std::shared_ptr<reports::Printer>> printers() override;
  std::shared_ptr<reports::Printer> choose_printer(const reports::RenderedReport& report,
                                                   const std::shared_ptr<reports::Printer>& current,
                                                   reports::PrinterChoice choice) override;
  // Measured with the faces the pages are drawn in, as on a printer's resolution.
  double text_width(const reports::Font& font, std::string_view text) override;

 private:
  std::map<std::tuple<int, bool, bool>, std::unique_ptr<QFontMetricsF>> metrics_;
};

// Registers the renderer as the page output. Without a Qt application (tests, batch work) it
// starts a GUI application on the offscreen platform first, for the fonts.
void register_page_output();

}  // namespace ui_qt
