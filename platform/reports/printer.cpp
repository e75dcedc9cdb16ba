/*
 * Keeps the list of printers the reports can use and provides one that saves each job as a PDF in
 * a folder. The list lives in the application context and is filled on first use, with the
 * registered page output's printers ahead of the folder printer. Looking up the default or a named
 * printer goes through that same filling step.
 */
#include "platform/reports/printer.h"

#include <cstdlib>

#include "platform/reports/page_output.h"
#include "platform/vb/application_context.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"

namespace reports {

namespace {

// The workstation's printers, in the application context.
struct InstalledPrinters {
  std::vector<std::shared_ptr<Printer>> list;
};

std::vector<std::shared_ptr<Printer>>& printers() {
  return Application().State<InstalledPrinters>().list;
}

std::filesystem::path stand_in_folder() {
  // A variable that is set but empty counts as not set, here and for HOME below.
  if (const char* folder = std::getenv("VOQ_PRINT_FOLDER"); folder && *folder) return folder;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/tmp") / "VoqMarn" / "Impressos";
}

// A job name becomes part of a file name: separators and control characters go.
std::string safe_name(const std::string& name) {
  std::string out;
  for (char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    out += (u < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
            c == '<' || c == '>' || c == '|')
               ? '_'
               : c;
  }
  while (!out.empty() && (out.front() == '.' || out.front() == ' ')) out.erase(out.begin());
  return out.empty() ? "relatorio" : out;
}

}  // namespace

FolderPrinter::FolderPrinter(std::string device_name, std::filesystem::path folder)
    : name_(std::move(device_name)), folder_(std::move(folder)) {}

void FolderPrinter::print(const RenderedReport& report, const std::string& job_name) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  // The outcome of creating the folder is ignored; what decides is whether a folder is there now.
  if (!std::filesystem::is_directory(folder_)) {
    throw vb::RuntimeError(
        482, "Erro de impressora: a pasta " + folder_.string() + " não pode ser criada.");
  }
  const std::string stem = safe_name(job_name) + "_" + vb::Format(vb::Now(), "yyyyMMdd_hhnnss");
  std::filesystem::path file = folder_ / (stem + ".pdf");
  // Two jobs of the same name within one second would share a file: the second gets "_2", the
  // third "_3".
  for (int n = 2; std::filesystem::exists(file); ++n) {
    file = folder_ / (stem + "_" + std::to_string(n) + ".pdf");
  }
  write_pdf(report, file);
  // Set only after the PDF is written, so a failed job leaves the former file named.
  last_file_ = file;
}

const std::vector<std::shared_ptr<Printer>>& installed_printers() {
  // Setting an empty list therefore brings the usual printers back, and default_printer() can
  // count on a first entry.
  if (printers().empty()) {
    if (PageOutput* output = page_output()) printers() = output->printers();
    printers().push_back(std::make_shared<FolderPrinter>("Impressora PDF", stand_in_folder()));
  }
  return printers();
}

void set_installed_printers(std::vector<std::shared_ptr<Printer>> list) {
  printers() = std::move(list);
}

std::shared_ptr<Printer> default_printer() { return installed_printers().front(); }

std::shared_ptr<Printer> find_printer(const std::string& driver, const std::string& device,
                                      const std::string& port) {
  for (const auto& p : installed_printers()) {
    if (p->driver_name() == driver && p->device_name() == device && p->port() == port) return p;
  }
  return nullptr;
}

}  // namespace reports
