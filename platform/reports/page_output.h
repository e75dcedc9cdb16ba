// PageOutput: what draws the page model onto real media. The runtime below the desktop never
// sees a toolkit: the program (and the tests, running it offscreen) registers the renderer at
// start, and PDF files, printers and the printer dialog are reached through it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/reports/page.h"

namespace reports {

class Printer;

// What a printer choice is for: the print that follows it, or only the printer of later prints
// (the dialog's confirm button then says so).
enum class PrinterChoice { ToPrint, ToSelect };

class PageOutput {
 public:
  virtual ~PageOutput() = default;
  // Writes the pages as PDF with their fonts embedded; raises vb::RuntimeError 75 when the
  // file cannot be written.
  virtual void write_pdf(const RenderedReport& report, const std::filesystem::path& path) = 0;
  // Writes the first page as a PNG picture `width` × `height` pixels, the page scaled to fill
  // it; raises vb::RuntimeError 75 when the file cannot be written (an output that draws no
  // pictures always does).
  virtual void write_png(const RenderedReport& report, const std::filesystem::path& path, int width,
                         int height);
  // The workstation's printers, the default one first.
  virtual std::vector<std::shared_ptr<Printer>> printers() = 0;
  // The system's printer dialog for the report, starting at `current` (may be null); the
  // printer chosen, with the settings given in the dialog, or null when it was cancelled.
  virtual std::shared_ptr<Printer> choose_printer(const RenderedReport& report,
                                                  const std::shared_ptr<Printer>& current,
                                                  PrinterChoice choice) = 0;
  // The width in points of the text drawn in the font, as it prints. An output that cannot
  // measure gives a generous estimate.
  virtual double text_width(const Font& font, std::string_view text);
};

// The width in points of the text in the font, through the registered output (the estimate
// when none is registered): what layouts use to keep every text inside its box.
double text_width(const Font& font, std::string_view text);

// The registered output; null before the program registers one.
PageOutput* page_output();
void register_page_output(std::shared_ptr<PageOutput> output);

}  // namespace reports
