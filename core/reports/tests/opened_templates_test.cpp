// Every report template the program opens by name is shipped in its report folder, reads
// columns its tables have, and renders a page. The names come from the sources: each quoted
// "Name.rpt" outside the tests, and the names that a few screens build at run time from their
// own lists (the table below), so a template named in new code cannot go unshipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "core/interop/mod_api.h"
#include "core/reports/tests/template_samples.h"
#include "core/tests/session_test.h"
#include "platform/reports/page_output.h"
#include "platform/reports/report.h"
#include "platform/testing/support.h"
#include "platform/ui_qt/page_renderer.h"
#include "platform/vb/file_names.h"
#include "platform/vb/strings.h"

namespace voq::test {
namespace {

namespace fs = std::filesystem;

// Screens that put a template's name together at run time, with every name they can reach.
// A source that appends ".rpt" to a name of its own making must be listed here.
struct BuiltNames {
  const char* source;
  std::vector<const char*> names;
};

const std::vector<BuiltNames>& built_at_run_time();

// Templates whose rows always come from their caller's statement (a table of its own making,
// "Lista"): their own statement is not run.
bool fed_by_caller(const std::string& name) {
  for (const char* n : {"Seller_Customer_Product.rpt", "Seller_Product_Customer.rpt",
                        "Seller_Prod_Sell_Order.rpt"})
    if (vb::UCase(name) == vb::UCase(n)) return true;
  return false;
}

std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The program's sources: every area's .cpp and .h, without the tests, the benchmarks and the
// helper programs.
std::vector<fs::path> program_sources() {
  const fs::path root = source_path("");
  std::vector<fs::path> files;
  for (const auto& top : fs::directory_iterator(root)) {
    const std::string name = top.path().filename().string();
    if (!top.is_directory() || name.empty() || name[0] == '.' || name.rfind("build", 0) == 0 ||
        name == "bench" || name == "tools" || name == "scripts" || name == "cmake")
      continue;
    for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
      const std::string path = entry.path().generic_string();
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      if (path.find("/tests/") != std::string::npos) continue;
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

struct Opened {
  std::string name;    // as the code writes it
  std::string source;  // where, relative to the source tree
};

void PrintTo(const Opened& o, std::ostream* out) { *out << o.name << " (" << o.source << ")"; }

std::vector<Opened> opened_templates() {
  const std::regex quoted("\"([A-Za-z0-9_]+\\.[Rr][Pp][Tt])\"");
  const std::regex appended("\\+\\s*\"\\.[Rr][Pp][Tt]\"");
  const fs::path root = source_path("");
  std::map<std::string, Opened> by_name;  // upper-cased: the look-up ignores case
  std::set<std::string> listed;
  for (const BuiltNames& b : built_at_run_time()) listed.insert(b.source);
  std::vector<Opened> unlisted;
  for (const fs::path& file : program_sources()) {
    const std::string text = read_text(file);
    const std::string relative = fs::relative(file, root).generic_string();
    for (std::sregex_iterator m(text.begin(), text.end(), quoted), end; m != end; ++m)
      by_name.emplace(vb::UCase((*m)[1].str()), Opened{(*m)[1].str(), relative});
    if (std::regex_search(text, appended) && !listed.count(relative))
      unlisted.push_back({"(nome montado em tempo de execução)", relative});
  }
  for (const BuiltNames& b : built_at_run_time())
    for (const char* n : b.names) by_name.emplace(vb::UCase(n), Opened{n, b.source});
  std::vector<Opened> out = unlisted;
  for (auto& [key, o] : by_name) out.push_back(o);
  return out;
}

class OpenedTemplateTest : public SessionTest, public ::testing::WithParamInterface<Opened> {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    ui_qt::register_page_output();
  }
  void TearDown() override {
    reports::register_page_output(nullptr);
    SessionTest::TearDown();
  }
};

TEST_P(OpenedTemplateTest, IsShippedReadsRealColumnsAndRendersAPage) {
  const Opened& o = GetParam();
  ASSERT_NE(o.name[0], '(') << o.source
                            << " monta o nome de um relatório: liste-o em built_at_run_time()";
  const fs::path file = vb::existing_path_any_case(mod_API::program_report_folder() + o.name);
  ASSERT_TRUE(fs::is_regular_file(file)) << o.name << " (aberto em " << o.source << ")";
  std::shared_ptr<reports::Report> report = reports::Report::open(file);
  // The template's own statement runs on the schema: its tables, joins and columns exist.
  report->LogOn(&conn());
  const reports::ReportQuery own = report->BuildQuery();
  if (!fed_by_caller(o.name))
    EXPECT_NO_THROW(conn().open("SELECT * FROM (" + own.sql + ") AS q LIMIT 0", own.params))
        << own.sql;
  for (const std::string& name : report->SubreportNames()) {
    reports::Report& sub = report->OpenSubreport(name);
    sub.LogOn(&conn());
    const reports::ReportQuery q = sub.BuildQuery();
    EXPECT_NO_THROW(conn().open("SELECT * FROM (" + q.sql + ") AS q LIMIT 0", q.params))
        << name << ": " << q.sql;
  }
  feed_template_samples(conn(), *report, 3);
  const reports::RenderedReport pages = report->Render();
  ASSERT_FALSE(pages.pages.empty());
  bool text = false;
  for (const reports::PageItem& item : pages.pages.front().items)
    if (const auto* run = std::get_if<reports::TextRun>(&item))
      text = text || !vb::Trim(run->text).empty();
  EXPECT_TRUE(text) << "a primeira página não tem texto";
}

std::string case_name(const ::testing::TestParamInfo<Opened>& info) {
  std::string name = info.param.name[0] == '(' ? "Unlisted_" + std::to_string(info.index)
                                               : info.param.name.substr(0, info.param.name.size() - 4);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Program, OpenedTemplateTest, ::testing::ValuesIn(opened_templates()),
                         case_name);

const std::vector<BuiltNames>& built_at_run_time() {
  static const std::vector<BuiltNames> names = {
  };
  return names;
}

}  // namespace
}  // namespace voq::test
