// Printers: the workstation's printers as the report runtime sees them: those of the page
// output the program registered (the system's print queues), then a stand-in printer that
// writes each job as a PDF file into a folder, named after the job and the time, so that what
// was printed can be read and kept. The first is the default.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/reports/page.h"

namespace reports {

class Printer {
 public:
  virtual ~Printer() = default;
  virtual std::string device_name() const = 0;
  virtual std::string driver_name() const = 0;
  virtual std::string port() const = 0;
  // Prints the job; raises vb::RuntimeError when the printer refuses it.
  virtual void print(const RenderedReport& report, const std::string& job_name) = 0;
  // Where the last job went, as the user is told: the queue, or the file written.
  virtual std::string printed_to() const {
    return "Relatório enviado para a impressora " + device_name() + ".";
  }
  // Whether the jobs become files rather than paper.
  virtual bool writes_file() const { return false; }
};

// Writes every job as "<job>_<yyyyMMdd_hhmmss>[_n].pdf" into its folder (created on first use).
class FolderPrinter : public Printer {
 public:
  FolderPrinter(std::string device_name, std::filesystem::path folder);
  std::string device_name() const override { return name_; }
  std::string driver_name() const override { return "VoqMarn PDF"; }
  std::string port() const override { return folder_.string(); }
  void print(const RenderedReport& report, const std::string& job_name) override;
  const std::filesystem::path& folder() const { return folder_; }
  // The file of the last job printed, empty before the first.
  const std::filesystem::path& last_file() const { return last_file_; }
  std::string printed_to() const override {
    return "Relatório gravado no arquivo " + last_file_.string() + ".";
  }
  bool writes_file() const override { return true; }

 private:
  std::string name_;
  std::filesystem::path folder_;
  std::filesystem::path last_file_;
};

// The printers installed: unless set, the page output's printers and the stand-in printer
// "Impressora PDF", which writes into $VOQ_PRINT_FOLDER, else ~/VoqMarn/Impressos.
const std::vector<std::shared_ptr<Printer>>& installed_printers();
void set_installed_printers(std::vector<std::shared_ptr<Printer>> printers);
std::shared_ptr<Printer> default_printer();
// The printer whose driver, device and port are these; null when none is installed.
std::shared_ptr<Printer> find_printer(const std::string& driver, const std::string& device,
                                      const std::string& port);

}  // namespace reports
