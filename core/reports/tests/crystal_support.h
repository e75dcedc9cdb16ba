// What the report runner's and the preview's tests share: a session on a test database with
// two small tables, a report folder holding a main template and its sub-reports, fall-back
// folders and a printer of the test's own, all gone when the test ends.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/reports/Cls_Crystal.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/tests/session_test.h"
#include "platform/reports/printer.h"
#include "platform/ui_qt/page_renderer.h"
#include "platform/ui_test/test_host.h"

namespace voq::test {

inline constexpr const char* kMainTemplate = R"(
[report]
title = Pedidos
[data]
tables = rpt_cust, rpt_order
from = rpt_order JOIN rpt_cust ON rpt_cust.cust_pkey = rpt_order.ordr_cust_fkey
[formulas]
f_title = 'Pedidos'
f_total = {rpt_order.ordr_value} * 2
[parameters]
p_date = date
p_text = text
[selection]
{rpt_order.ordr_value} > 100 or {rpt_order.ordr_pkey} = 'O9'
[sort]
{rpt_order.ordr_pkey} desc
[page_header]
cell 0 30 = {@f_title}
[details]
cell 0 6 = {rpt_order.ordr_pkey}
cell 8 20 = {rpt_cust.cust_alia}
cell 30 12 right = {rpt_order.ordr_value}
[report_footer]
subreport sub_logo
subreport SUB_IGNF_Nota
subreport Detalhe
)";

inline constexpr const char* kSubTemplate = R"(
[data]
tables = rpt_cust
[formulas]
f_label = 'Cliente'
[details]
cell 0 40 = {@f_label} + ': ' + {rpt_cust.cust_alia}
)";

inline constexpr const char* kSubWithSelection = R"(
[data]
tables = rpt_cust
[selection]
{rpt_cust.cust_alia} <> 'Zeta'
[details]
cell 0 40 = 'Sub ' + {rpt_cust.cust_alia}
)";

class CrystalTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    ui_qt::register_page_output();
    root_ = std::filesystem::temp_directory_path() / ("voq_crystal_" + database_name());
    std::filesystem::create_directories(folder());
    write("Pedidos.rpt", std::string(kMainTemplate) +
                             "[subreport sub_logo]\nfile = Logo.rpt\n"
                             "[subreport SUB_IGNF_Nota]\nfile = Logo.rpt\n"
                             "[subreport Detalhe]\nfile = Detalhe.rpt\n");
    write("Logo.rpt", kSubTemplate);
    write("Detalhe.rpt", kSubWithSelection);
    conn().execute_script(
        "CREATE TABLE rpt_cust (cust_pkey citext PRIMARY KEY, cust_alia citext, cust_city citext);"
        "CREATE TABLE rpt_order (ordr_pkey citext PRIMARY KEY, ordr_cust_fkey citext, "
        "ordr_value numeric(19,4));"
        "INSERT INTO rpt_cust VALUES ('C1', 'Alfa', 'Recife'), ('C2', 'Zeta', 'Natal');"
        "INSERT INTO rpt_order VALUES ('O1', 'C1', 150), ('O2', 'C2', 300), ('O3', 'C1', 50),"
        " ('O9', 'C2', 10);");
    saved_fallbacks_ = Cls_Crystal::fallback_folders();
    Cls_Crystal::set_fallback_folders({(root_ / "missing1/").string(),
                                       (root_ / "missing2/").string(),
                                       (root_ / "missing3/").string()});
    printer_ = std::make_shared<reports::FolderPrinter>("Teste", root_ / "impressos");
    reports::set_installed_printers({printer_});
  }
  void TearDown() override {
    frmPreview_Crystal::close_all();
    Cls_Crystal::set_fallback_folders(saved_fallbacks_);
    Cls_Crystal::set_printer_setup({});
    reports::set_installed_printers({});
    reports::register_page_output(nullptr);
    std::filesystem::remove_all(root_);
    SessionTest::TearDown();
  }

  std::filesystem::path folder() const { return root_ / "reports"; }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(folder() / name) << text;
  }
  Cls_Crystal runner(const std::string& file = "Pedidos.rpt") {
    Cls_Crystal c;
    c.Report_Directory(folder().string());
    c.Report_Filename(file);
    return c;
  }
  // The page's text runs as lines (reports::page_lines), joined by line breaks.
  static std::string page_text(const reports::RenderedReport& pages, int page = 0) {
    std::string text;
    for (const std::string& line : reports::page_lines(pages, page)) text += line + "\n";
    return text;
  }
  int printed_files() const {
    if (!std::filesystem::exists(root_ / "impressos")) return 0;
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(root_ / "impressos"))
      n += e.is_regular_file();
    return n;
  }

  ui_test::TestHost host;
  std::filesystem::path root_;
  std::shared_ptr<reports::FolderPrinter> printer_;

 private:
  std::vector<std::string> saved_fallbacks_;
};

}  // namespace voq::test
