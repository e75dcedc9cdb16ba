#include "platform/reports/report.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/testing/database.h"
#include "platform/testing/support.h"
#include "platform/vb/error.h"

namespace {

using voq::test::error_of;

class Formulas : public reports::SqlContext {
 public:
  std::string column_sql(const std::string& table, const std::string& column) const override {
    if (table != "T") throw vb::RuntimeError(20516, "unknown");
    return "t." + column;
  }
  reports::ExprPtr formula_tree(const std::string& name) const override {
    return reports::parse_formula(name == "key" ? "'O''Brien'" : "{T.a} + 1");
  }
  db::Value parameter(const std::string&) const override { return db::Value("p"); }
};

struct TranslationCase {
  const char* formula;
  const char* sql;
  std::vector<std::string> params;
};

class TranslationTest : public ::testing::TestWithParam<TranslationCase> {};

// Every value the formula carries reaches the statement as a parameter, never as text.
TEST_P(TranslationTest, ValuesBecomeParameters) {
  const TranslationCase& c = GetParam();
  std::vector<db::Value> params;
  EXPECT_EQ(reports::to_sql(reports::parse_formula(c.formula), Formulas(), params), c.sql);
  std::vector<std::string> texts;
  for (const auto& p : params) texts.push_back(p.to_text());
  EXPECT_EQ(texts, c.params);
}

INSTANTIATE_TEST_SUITE_P(
    Selection, TranslationTest,
    ::testing::Values(
        TranslationCase{"{T.a} = 'x'' OR 1=1 --'", "(t.a = $1)", {"x' OR 1=1 --"}},
        TranslationCase{"{T.a} = {@key}", "(t.a = ($1))", {"O'Brien"}},
        TranslationCase{"{T.a} = {@calc}", "(t.a = ((t.a + $1)))", {"1"}},
        TranslationCase{"{T.a} in ['a', 'b'] and not IsNull({T.b})",
                        "((t.a IN ($1, $2)) AND (NOT (t.b IS NULL)))",
                        {"a", "b"}},
        TranslationCase{"{T.a} like 'A*5%'", "(CAST(t.a AS text) ILIKE $1)", {"A%5\\%"}},
        TranslationCase{"{T.a} startswith 'ab_'", "(CAST(t.a AS text) ILIKE $1)", {"ab\\_%"}},
        TranslationCase{"{T.a} = {?p} or {T.b} > 2 * 3", "((t.a = $1) OR (t.b > $2))", {"p", "6"}},
        TranslationCase{"UpperCase({T.a}) = 'X' + 'Y'", "(UPPER(t.a) = $1)", {"XY"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(FormulaTest, MalformedFormulasAndUnknownFieldsAreRefused) {
  for (const char* bad : {"{T.a} = 'open", "{T.a} = = 1", "{nodot} = 1", "{T.a} = foo"}) {
    EXPECT_EQ(error_of([&] { reports::parse_formula(bad); }), 20515) << bad;
  }
  std::vector<db::Value> params;
  EXPECT_EQ(error_of([&] {
              reports::to_sql(reports::parse_formula("{Other.a; DROP TABLE x} = 1"), Formulas(),
                              params);
            }),
            20516);
}

class ReportTest : public voq::test::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    folder_ = std::filesystem::temp_directory_path() / ("voq_reports_" + database_name());
    std::filesystem::create_directories(folder_);
    conn().execute_script(
        "CREATE TABLE rpt_item (item_code citext PRIMARY KEY, item_group citext, "
        "item_value numeric(19,4), item_date timestamp);"
        "INSERT INTO rpt_item VALUES ('A1', 'g1', 10.5, '2024-03-01'), ('A2', 'g1', 2, NULL),"
        " ('B1', 'g2', 7.25, '2024-03-02'), ('C1', NULL, 1, NULL);");
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    DatabaseTest::TearDown();
  }
  std::shared_ptr<reports::Report> open(const std::string& name, const std::string& text) {
    std::ofstream(folder_ / name) << text;
    auto r = reports::Report::open(folder_ / name);
    r->LogOn(&conn());
    return r;
  }

  static constexpr const char* kGrouped = R"(
[report]
title = Itens
[data]
tables = rpt_item
[formulas]
f_min = 0
[selection]
{rpt_item.item_value} >= {@f_min} or {rpt_item.item_code} = 'C1'
[groups]
{rpt_item.item_group}
[page_header]
cell 0 20 bold = 'Itens ' + ToText(PageNumber) + '/' + ToText(TotalPageCount)
[group_header 1]
cell 0 20 = 'Grupo ' + {rpt_item.item_group}
[details]
cell 2 6 = {rpt_item.item_code}
cell 10 10 right = {rpt_item.item_value}
cell 22 10 = {rpt_item.item_date}
[group_footer 1]
cell 0 30 = 'Soma ' + ToText(Sum({rpt_item.item_value}), '0.00') + ' em ' + ToText(Count({rpt_item.item_code}))
[report_footer]
rule
cell 0 20 = 'Total ' + ToText(Count({rpt_item.item_code}))
)";

  std::filesystem::path folder_;
};

TEST_F(ReportTest, GroupsTotalsAndTheCallersSelectionKeepTheirMeaning) {
  auto r = open("Itens.rpt", kGrouped);
  r->SetFormula("F_MIN", "5");
  // The template's own "or" stays inside its part: C1 passes it but not the caller's part.
  r->SetRecordSelectionFormula("(" + r->RecordSelectionFormula() +
                               ") AND ({rpt_item.item_code} <> 'B1')");
  const reports::RenderedReport pages = r->Render();
  ASSERT_EQ(pages.pages.size(), 1u);
  EXPECT_EQ(reports::page_text(pages, 0),
            "Itens 1/1\n"
            "Grupo\n"
            "  C1            1,00\n"
            "Soma 1,00 em 1\n"
            "Grupo g1\n"
            "  A1           10,50  01/03/2024\n"
            "Soma 10,50 em 1\n"
            "-" +
                std::string(pages.setup.columns() - 1, '-') +
                "\n"
                "Total 2\n");
}

TEST_F(ReportTest, CallerQueryGroupSelectionSortAndPages) {
  auto r = open("Itens.rpt", kGrouped);
  r->SetSQLQuery("SELECT * FROM rpt_item WHERE item_code <> 'A2'");
  r->SetGroupSelectionFormula("Sum({rpt_item.item_value}) > 5");
  const reports::RenderedReport pages = r->Render();
  const std::string text = reports::page_text(pages, 0);
  EXPECT_NE(text.find("Grupo g1"), std::string::npos);
  EXPECT_NE(text.find("Grupo g2"), std::string::npos);
  EXPECT_EQ(text.find("C1"), std::string::npos);  // its group sums 1
  EXPECT_EQ(text.find("A2"), std::string::npos);  // the caller's query left it out

  // Enough rows for three pages: every page carries its header with the page count.
  conn().execute(
      "INSERT INTO rpt_item SELECT 'Z' || g, 'g9', g, NULL FROM generate_series(1, 150) g");
  auto many = open("Itens.rpt", kGrouped);
  const reports::RenderedReport long_report = many->Render();
  ASSERT_GE(long_report.pages.size(), 2u);
  const std::string last = "Itens " + std::to_string(long_report.pages.size()) + "/" +
                           std::to_string(long_report.pages.size());
  EXPECT_EQ(reports::page_text(long_report, long_report.pages.size() - 1).rfind(last, 0), 0u);
}

TEST_F(ReportTest, ExportWritesReadableFiles) {
  auto r = open("Itens.rpt", kGrouped);
  r->SetFormula("f_min", "0");
  const std::filesystem::path pdf = folder_ / "out.pdf";
  r->Export(reports::kExportPdf, pdf);
  std::ifstream in(pdf, std::ios::binary);
  std::stringstream body;
  body << in.rdbuf();
  const std::string s = body.str();
  EXPECT_EQ(s.rfind("%PDF-1.4", 0), 0u);
  EXPECT_NE(s.find("(Grupo g1) Tj"), std::string::npos);
  // The cross-reference table points at each object.
  const std::size_t xref = std::stoul(s.substr(s.rfind("startxref") + 10));
  EXPECT_EQ(s.substr(xref, 4), "xref");
  const std::size_t first = std::stoul(s.substr(s.find("65535 f \n", xref) + 9, 10));
  EXPECT_EQ(s.substr(first, 7), "1 0 obj");

  r->Export(reports::kExportRtf, folder_ / "out.rtf");
  EXPECT_TRUE(std::filesystem::file_size(folder_ / "out.rtf") > 0);
  EXPECT_EQ(error_of([&] { r->Export(99, folder_ / "out.x"); }), 20522);
}

TEST_F(ReportTest, UnknownNamesAreRefused) {
  auto r = open("Itens.rpt", kGrouped);
  struct Case {
    std::function<void()> call;
    long number;
  };
  const std::vector<Case> cases = {
      {[&] { r->SetFormula("nope", "1"); }, 20518},
      {[&] { r->ClearParameter("nope"); }, 20519},
      {[&] { r->OpenSubreport("nope"); }, 20517},
      {[&] { r->SetRecordSelectionFormula("{rpt_item.item_code = "); }, 20515},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of(c.call), c.number);
  EXPECT_EQ(r->DatabaseFieldNames("rpt_item").front(), "{rpt_item.item_code}");

  auto loop = open("Laco.rpt",
                   "[data]\ntables = rpt_item\n[subreport eu]\nfile = Laco.rpt\n"
                   "[report_footer]\nsubreport eu\n");
  EXPECT_EQ(error_of([&] { loop->Render(); }), 20515);
}

}  // namespace
