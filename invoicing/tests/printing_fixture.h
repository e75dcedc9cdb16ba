// What the tests of the prints of issued documents share: a session on a test database with a
// report folder holding this area's templates, a transmitter folder for the authorised files,
// a PDF writer that records what it wrote, a boleto generator that records the titles it was
// asked for, and a page opener that records the addresses it was given.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/tests/session_test.h"
#include "fiscal/nfe_admin/invoice_services.h"
#include "fiscal/nfe_admin/nfse_link.h"
#include "platform/reports/page_output.h"
#include "platform/testing/support.h"
#include "platform/ui_test/test_host.h"

namespace invoicing::printing::test {

namespace fs = std::filesystem;

// Writes a small file for each PDF, so that what was written (and when) can be told apart.
class RecordingPdfOutput : public reports::PageOutput {
 public:
  void write_pdf(const reports::RenderedReport& report, const fs::path& path) override {
    std::ofstream(path, std::ios::binary) << "%PDF-test " << report.pages.size() << " pages";
    written.push_back(path.filename().string());
  }
  std::vector<std::shared_ptr<reports::Printer>> printers() override { return {}; }
  std::shared_ptr<reports::Printer> choose_printer(const reports::RenderedReport&,
                                                   const std::shared_ptr<reports::Printer>&,
                                                   reports::PrinterChoice) override {
    return nullptr;
  }
  std::vector<std::string> written;
};

class PrintingTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    root_ = fs::temp_directory_path() / ("voq-printing-" + database_name());
    fs::create_directories(reports_folder());
    for (const auto& e : fs::directory_iterator(voq::test::source_path("invoicing/reports")))
      fs::copy_file(e.path(), reports_folder() / e.path().filename(),
                    fs::copy_options::overwrite_existing);
    setting("Report_Directory", reports_folder().string() + "/");
    setting("NFE_UNINFE_PATH", transmitter().string(), "001");
    output_ = std::make_shared<RecordingPdfOutput>();
    reports::register_page_output(output_);
    fiscal::boleto_generator().generate = [this](const std::string& title, std::string& account,
                                                 const std::string& folder) {
      boletos.push_back(title);
      boleto_folders.push_back(folder);
      if (account.empty()) account = settled_account;
    };
    fiscal::page_opener().open = [this](const std::string& a) { opened.push_back(a); };
  }
  void TearDown() override {
    frmPreview_Crystal::close_all();
    reports::register_page_output(nullptr);
    fiscal::boleto_generator() = {};
    fiscal::page_opener() = {};
    std::error_code ec;
    fs::remove_all(root_, ec);
    SessionTest::TearDown();
  }

  void setting(const std::string& key, const std::string& value, const std::string& site = "") {
    Marn_Generic::SaveSetting(key, "S", value, "", "", "", site);
  }
  fs::path reports_folder() const { return root_ / "reports"; }
  fs::path transmitter() const { return root_ / "uninfe"; }
  // The authorised folder of a document issued in January 2026, created.
  fs::path authorised() const {
    const fs::path f = transmitter() / "Enviado" / "Autorizados" / "202601";
    fs::create_directories(f);
    return f;
  }
  std::vector<std::string> previews() {
    std::vector<std::string> out;
    for (ui::Form* form : host.forms())
      if (auto* p = dynamic_cast<frmPreview_Crystal*>(form)) out.push_back(p->Caption());
    return out;
  }
  frmPreview_Crystal* last_preview() {
    frmPreview_Crystal* last = nullptr;
    for (ui::Form* form : host.forms())
      if (auto* p = dynamic_cast<frmPreview_Crystal*>(form)) last = p;
    return last;
  }
  std::string scalar(const std::string& sql, std::vector<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    return rs.EOF_() ? "<none>" : rs.Fields(0).Value().text_or_empty();
  }
  static std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  ui_test::TestHost host;
  std::shared_ptr<RecordingPdfOutput> output_;
  std::vector<std::string> boletos, boleto_folders, opened;
  std::string settled_account = "BANCO1";
  fs::path root_;
};

}  // namespace invoicing::printing::test
