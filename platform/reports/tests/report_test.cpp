/*
 * Follows reports from template text to finished output: formulas become SQL with parameters,
 * templates are rendered over a small table, and the pages are inspected item by item or exported.
 * ReportTest writes each template into its own temporary folder, opens it there and logs it on to
 * the test database; the tests then set formulas, selections or queries before calling Render.
 * Expected amounts come from the four rows inserted in SetUp, which total 20.75, so changing those
 * rows changes many expectations. Bar codes and formula translation are tested without a database
 * through parameterized cases.
 */
#include "platform/reports/report.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <map>
#include <sstream>

#include "platform/reports/barcode.h"
#include "platform/reports/page_output.h"
#include "platform/testing/database.h"
#include "platform/testing/support.h"
#include "platform/vb/error.h"

namespace {

using voq::test::error_of;

// Supplies the names a translation asks for, with fixed answers, so that the expected SQL can be
// written out in full.
class Formulas : public reports::SqlContext {
 public:
  std::string column_sql(const std::string& table, const std::string& column) const override {
    if (table != "T") throw vb::RuntimeError(20516, "unknown");
    return "t." + column;
  }
  // The name "key" gives a constant text with a doubled quote in it, and any other name gives an
  // expression over a column; the two show a formula field expanding to a parameter or to SQL.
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
  // Parameters are compared as text, so the product 2 * 3 is expected as "6" whatever its numeric
  // kind.
  std::vector<std::string> texts;
  for (const auto& p : params) texts.push_back(p.to_text());
  EXPECT_EQ(texts, c.params);
}

// Constant parts are worked out before translation: 2 * 3 arrives as one parameter, 6, and 'X' +
// 'Y' as XY. In a like pattern * becomes the SQL wildcard %, while a % or _ of the formula itself
// is escaped, so 'A*5%' turns into A%5\%. A formula field is put in brackets of its own to keep
// its precedence.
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
  // An open text, a doubled operator, a field without a table and a bare unknown name all fail in
  // the parser, before any column is looked up.
  for (const char* bad : {"{T.a} = 'open", "{T.a} = = 1", "{nodot} = 1", "{T.a} = foo"}) {
    EXPECT_EQ(error_of([&] { reports::parse_formula(bad); }), 20515) << bad;
  }
  std::vector<db::Value> params;
  // The braces may hold odd characters, but a column reaches the SQL only through column_sql,
  // which raises 20516 for a table other than T.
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
    // The folder carries the database's name, so tests running on different databases do not
    // overwrite each other's templates.
    folder_ = std::filesystem::temp_directory_path() / ("voq_reports_" + database_name());
    std::filesystem::create_directories(folder_);
    // C1 has no group, and A2 and C1 have no date, so grouping, joining and export all meet Nulls.
    // Group g1 sums 12.5, g2 7.25 and the group without a name 1.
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
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Report::open reads it. A second call with the same name replaces the file.
    std::ofstream(folder_ / name) << text;
    auto r = reports::Report::open(folder_ / name);
    r->LogOn(&conn());
    return r;
  }

  // With f_min at 0 every row of SetUp passes the selection; a test narrows it by setting the
  // formula. The item_code = 'C1' branch lets C1 through whatever the minimum is.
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

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

TEST_F(ReportTest, GroupsTotalsAndTheCallersSelectionKeepTheirMeaning) {
  auto r = open("Itens.rpt", kGrouped);
  // The field is declared as f_min, so this also shows that formula names match in any letter
  // case. A minimum of 5 drops A2, whose value is 2.
  r->SetFormula("F_MIN", "5");
  // The template's own "or" stays inside its part: C1 passes it but not the caller's part.
  r->SetRecordSelectionFormula("(" + r->RecordSelectionFormula() +
                               ") AND ({rpt_item.item_code} <> 'B1')");
  const reports::RenderedReport pages = r->Render();
  ASSERT_EQ(pages.pages.size(), 1u);
  // C1 and A1 remain. The group without a name comes first, and its Null joins as empty text,
  // leaving just "Grupo". The page header already knows the total page count, and the report's
  // count covers both groups.
  EXPECT_EQ(
      reports::page_lines(pages, 0),
      (std::vector<std::string>{"Itens 1/1", "Grupo", "C1  1,00", "Soma 1,00 em 1", "Grupo g1",
                                "A1  10,50  01/03/2024", "Soma 10,50 em 1", "---", "Total 2"}));
  // Each run stands in its cell's box, in the template's columns of the body text.
  const reports::PageSetup& s = pages.setup;
  // The amount's cell is declared as "cell 10 10 right", so its box starts ten body columns from
  // the margin and is ten wide, with the alignment kept on the run rather than worked into the
  // position.
  const reports::TextRun* value = reports::find_run(pages.pages[0], "10,50");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->align, reports::Align::Right);
  EXPECT_DOUBLE_EQ(value->box.x, s.margin + 10 * s.column_width());
  EXPECT_DOUBLE_EQ(value->box.w, 10 * s.column_width());
  EXPECT_EQ(value->font.family, reports::FontFamily::Sans);
  EXPECT_FALSE(value->font.bold);
  const reports::TextRun* header = reports::find_run(pages.pages[0], "Itens 1/1");
  ASSERT_NE(header, nullptr);
  EXPECT_TRUE(header->font.bold);
  EXPECT_DOUBLE_EQ(header->box.y, s.margin);
  const reports::TextRun* code = reports::find_run(pages.pages[0], "A1");
  ASSERT_NE(code, nullptr);
  // Cells of one row share their top edge, and the details lie below the page header.
  EXPECT_DOUBLE_EQ(value->box.y, code->box.y);
  EXPECT_GT(code->box.y, header->box.y);
}

// The second argument of Sum and Count picks the level: 0 is the whole report, 1 the outermost
// group, and without it the total belongs to the group whose footer is printed.
TEST_F(ReportTest, ASumOfAGroupLevelGivesEachInnerGroupItsShareOfTheOuterOne) {
  // Groups by item group, then by code: each code's share of its group and of the report.
  auto r = open("Partes.rpt", R"(
[data]
tables = rpt_item
[sort]
{rpt_item.item_code} asc
[groups]
{rpt_item.item_group}
{rpt_item.item_code}
[group_footer 2]
cell 0 40 = {rpt_item.item_code} + ' ' + ToText(100 * Sum({rpt_item.item_value}) / Sum({rpt_item.item_value}, 1), '0.00') + ' ' + ToText(100 * Sum({rpt_item.item_value}) / Sum({rpt_item.item_value}, 0), '0.00') + ' ' + ToText(Count({rpt_item.item_code}, 1))
)");
  const std::string text = joined(reports::page_lines(r->Render(), 0));
  // Group g1 holds 10.5 and 2 of a total of 20.75.
  EXPECT_NE(text.find("A1 84,00 50,60 2"), std::string::npos) << text;
  // A2 is 2 of the group's 12.5, or 16 percent, and 2 of 20.75, or 9.64 percent. The final 2
  // counts the records of the outer group, not of the inner one.
  EXPECT_NE(text.find("A2 16,00 9,64 2"), std::string::npos) << text;
  // B1 is alone in g2 and so has all of it, while 7.25 of 20.75 is 34.94 percent of the report.
  EXPECT_NE(text.find("B1 100,00 34,94 1"), std::string::npos) << text;
}

TEST_F(ReportTest, CallerQueryGroupSelectionSortAndPages) {
  auto r = open("Itens.rpt", kGrouped);
  // The caller's query replaces the statement as the source of records, and the group selection
  // then works on sums of what is left: 10.5 for g1 and 7.25 for g2 pass, 1 for the unnamed group
  // does not.
  r->SetSQLQuery("SELECT * FROM rpt_item WHERE item_code <> 'A2'");
  r->SetGroupSelectionFormula("Sum({rpt_item.item_value}) > 5");
  const reports::RenderedReport pages = r->Render();
  const std::string text = joined(reports::page_lines(pages, 0));
  EXPECT_NE(text.find("Grupo g1"), std::string::npos);
  EXPECT_NE(text.find("Grupo g2"), std::string::npos);
  EXPECT_EQ(text.find("C1"), std::string::npos);  // its group sums 1
  EXPECT_EQ(text.find("A2"), std::string::npos);  // the caller's query left it out

  // Enough rows for three pages: every page carries its header with the page count, and no
  // row runs past the foot of its page.
  conn().execute(
      "INSERT INTO rpt_item SELECT 'Z' || g, 'g9', g, NULL FROM generate_series(1, 150) g");
  // A newly opened report is needed because the earlier one still carries its query and group
  // selection.
  auto many = open("Itens.rpt", kGrouped);
  const reports::RenderedReport long_report = many->Render();
  ASSERT_GE(long_report.pages.size(), 2u);
  const std::string last = "Itens " + std::to_string(long_report.pages.size()) + "/" +
                           std::to_string(long_report.pages.size());
  // The header is the first line even of the last page, and both its numbers equal the page count,
  // so the total is right on a page number above one.
  EXPECT_EQ(reports::page_lines(long_report, long_report.pages.size() - 1).front(), last);
  for (const auto& page : long_report.pages) {
    for (const auto& item : page.items) {
      if (const auto* run = std::get_if<reports::TextRun>(&item)) {
        EXPECT_LE(run->box.bottom(), long_report.setup.height() - long_report.setup.margin);
      }
    }
  }
}

// A record printed on several rows is never cut by a page break: its first and last rows
// share a page, however many records come before it.
TEST_F(ReportTest, ARecordsRowsStayOnOnePage) {
  // The codes R100 to R299 have equal length, so sorting them as text keeps their numeric order.
  conn().execute(
      "INSERT INTO rpt_item SELECT 'R' || g, 'g', g, NULL FROM generate_series(100, 299) g");
  auto r = open("Registro.rpt", R"(
[data]
tables = rpt_item
[selection]
{rpt_item.item_code} startswith 'R'
[sort]
{rpt_item.item_code} asc
[page_header]
cell 0 20 bold = 'Registros'
[details]
cell 0 10 = 'Primeira ' + {rpt_item.item_code}
row
cell 0 10 = 'Meio'
blank
cell 0 10 = 'Ultima ' + {rpt_item.item_code}
rule
)");
  const reports::RenderedReport pages = r->Render();
  // With fewer pages there would be hardly a page break to test.
  ASSERT_GE(pages.pages.size(), 3u);
  int records = 0;
  for (const reports::Page& page : pages.pages) {
    for (const reports::PageItem& item : page.items) {
      const auto* run = std::get_if<reports::TextRun>(&item);
      // rfind with position 0 matches only at the start of the text. "Primeira " is 9 characters
      // long, so substr(9) below leaves the record's code, which is then looked for on the same
      // page.
      if (!run || run->text.rfind("Primeira ", 0) != 0) continue;
      ++records;
      EXPECT_NE(reports::find_run(page, "Ultima " + run->text.substr(9)), nullptr) << run->text;
    }
  }
  // The count shows that no record was lost or printed twice, and that the loop did not pass
  // merely by finding nothing.
  EXPECT_EQ(records, 200);
}

// A stand-in for the renderer the program registers: it records what it was asked to write.
class RecordingOutput : public reports::PageOutput {
 public:
  void write_pdf(const reports::RenderedReport& report,
                 const std::filesystem::path& path) override {
    // No file is written; the path and the page count are enough to show what the export handed
    // over.
    written.emplace_back(path, report.pages.size());
  }
  std::vector<std::shared_ptr<reports::Printer>> printers() override { return {}; }
  std::shared_ptr<reports::Printer> choose_printer(const reports::RenderedReport&,
                                                   const std::shared_ptr<reports::Printer>&,
                                                   reports::PrinterChoice) override {
    return nullptr;
  }
  std::vector<std::pair<std::filesystem::path, std::size_t>> written;
};

// The entries of a zip file (an .xlsx workbook), inflated.
std::map<std::string, std::string> unzip(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string z((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Zip numbers are little-endian. The bytes are made unsigned first, since a plain char above
  // 0x7F could otherwise be negative and spoil the upper bits.
  auto u16 = [&](std::size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(z[at])) |
           static_cast<unsigned>(static_cast<unsigned char>(z[at + 1])) << 8;
  };
  auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
  std::map<std::string, std::string> entries;
  // The central directory gives each entry's sizes (the local headers may leave them out).
  const std::size_t end = z.rfind(std::string("PK\x05\x06", 4));
  // The end record is searched from the back because it closes the archive. Without one the result
  // is an empty map, which the caller's lookups then report.
  if (end == std::string::npos) return entries;
  // In the end record the directory's offset stands at byte 16 and the number of entries at byte
  // 10.
  std::size_t at = u32(end + 16);
  for (unsigned n = u16(end + 10); n > 0; --n) {
    const unsigned method = u16(at + 10);
    const unsigned packed = u32(at + 20), size = u32(at + 24);
    const std::string name = z.substr(at + 46, u16(at + 28));
    const std::size_t local = u32(at + 42);
    // The data begins after the local header's 30 fixed bytes, its name and its extra field. Both
    // lengths are read from the local header, as its extra field may differ from the directory's.
    const std::size_t data = local + 30 + u16(local + 26) + u16(local + 28);
    std::string out(size, '\0');
    if (method == 0) {
      out = z.substr(data, size);
    } else {
      z_stream s{};
      // Negative window bits select raw deflate data, which is how a zip entry is stored, without
      // a zlib header or checksum.
      inflateInit2(&s, -MAX_WBITS);
      s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(z.data() + data));
      s.avail_in = packed;
      s.next_out = reinterpret_cast<Bytef*>(out.data());
      s.avail_out = size;
      // One call suffices because the output buffer already has the entry's full inflated size.
      inflate(&s, Z_FINISH);
      inflateEnd(&s);
    }
    entries[name] = out;
    // A directory entry is 46 fixed bytes followed by its name, extra field and comment, so all
    // three lengths are needed to reach the next one.
    at += 46 + u16(at + 28) + u16(at + 30) + u16(at + 32);
  }
  return entries;
}

TEST_F(ReportTest, ExportWritesEachFormat) {
  auto r = open("Itens.rpt", kGrouped);
  r->SetFormula("f_min", "0");
  // PDF goes through the registered renderer; without one the export says so.
  EXPECT_EQ(error_of([&] { r->Export(reports::kExportPdf, folder_ / "out.pdf"); }), 75);
  auto output = std::make_shared<RecordingOutput>();
  reports::register_page_output(output);
  r->Export(reports::kExportPdf, folder_ / "out.pdf");
  // The registration is shared by the whole program, so it is undone before the assertions; a
  // failed ASSERT would leave the test early and keep the recorder registered.
  reports::register_page_output(nullptr);
  ASSERT_EQ(output->written.size(), 1u);
  EXPECT_EQ(output->written[0].first, folder_ / "out.pdf");
  EXPECT_EQ(output->written[0].second, 1u);

  // Rich text places each run in a frame where it prints.
  r->Export(reports::kExportRtf, folder_ / "out.rtf");
  std::ifstream rtf_in(folder_ / "out.rtf");
  const std::string rtf((std::istreambuf_iterator<char>(rtf_in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  EXPECT_NE(rtf.find("\\b Itens 1/1\\par}"), std::string::npos);
  // The font size in rich text counts half points, so the body's 8 points read \fs16, and \qr
  // carries the cell's right alignment.
  EXPECT_NE(rtf.find("\\qr\\f0\\fs16 10,50\\par}"), std::string::npos);

  // An unknown format number has its own error, 20522, while a path in a missing folder gives 75,
  // as the missing renderer does.
  EXPECT_EQ(error_of([&] { r->Export(99, folder_ / "out.x"); }), 20522);
  EXPECT_EQ(error_of([&] { r->Export(reports::kExportRtf, folder_ / "no/such/out.rtf"); }), 75);
}

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  // The search resumes one character after each hit, so overlapping occurrences count too.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A spreadsheet is the table, not the pages: one header row from the captions over the
// details, a row per record (no group rows, no repeated headers), amounts and dates as values
// in their formats, and the amounts summed in a last row.
TEST_F(ReportTest, TheWorkbookIsOneTableOfTypedValuesWithItsTotals) {
  // Together with the four rows of SetUp this makes 124 records, enough for several pages, so a
  // page header repeated in the sheet would show up. The added 0.5 keeps the amounts from being
  // whole numbers.
  conn().execute(
      "INSERT INTO rpt_item SELECT 'Z' || g, 'g9', g + 0.5, NULL FROM generate_series(1, 120) g");
  auto r = open("Tabela.rpt", R"(
[report]
title = Itens
[data]
tables = rpt_item
[sort]
{rpt_item.item_code} asc
[groups]
{rpt_item.item_group}
[page_header]
cell 0 20 bold = 'Itens ' + ToText(PageNumber)
row
cell 2 6 bold = 'Código'
cell 10 10 bold right = 'Valor'
cell 22 10 bold = 'Data'
[group_header 1]
cell 0 20 = 'Grupo ' + {rpt_item.item_group}
[details]
cell 2 6 = {rpt_item.item_code}
cell 10 10 right = {rpt_item.item_value}
cell 22 10 = {rpt_item.item_date}
)");
  const reports::RenderedReport pages = r->Render();
  ASSERT_GE(pages.pages.size(), 2u);
  const reports::Sheet& sheet = pages.sheet;
  // The captions come from the page header's second row, whose cells stand in the same columns as
  // the details (2, 10 and 22); the title cell above them is not taken.
  EXPECT_EQ(sheet.headers, (std::vector<std::string>{"Código", "Valor", "Data"}));
  ASSERT_EQ(sheet.rows.size(), 124u);
  // Only the amount column is summed; text and dates are not, although a date is also held as a
  // number.
  EXPECT_EQ(sheet.summed, (std::vector<bool>{false, true, false}));
  const auto& a1 = sheet.rows[0];  // sorted by group first: C1 (no group), then A1
  EXPECT_EQ(a1[0].text, "C1");
  const auto& first = sheet.rows[1];
  EXPECT_EQ(first[0].kind, reports::SheetValue::Kind::Text);
  EXPECT_EQ(first[1].kind, reports::SheetValue::Kind::Number);
  EXPECT_DOUBLE_EQ(first[1].number, 10.5);
  EXPECT_EQ(first[1].format, "#,##0.00");
  EXPECT_EQ(first[2].kind, reports::SheetValue::Kind::Date);
  // A spreadsheet date is a count of days: 1 January 2024 is 45292, and 60 days later is 1 March.
  EXPECT_DOUBLE_EQ(first[2].number, 45352);  // 01/03/2024
  EXPECT_EQ(first[2].format, "dd/mm/yyyy");

  reports::export_pages(pages, reports::kExportExcel, folder_ / "out.xlsx");
  const auto entries = unzip(folder_ / "out.xlsx");
  ASSERT_TRUE(entries.count("xl/worksheets/sheet1.xml"));
  const std::string& xml = entries.at("xl/worksheets/sheet1.xml");
  const std::string& strings = entries.at("xl/sharedStrings.xml");
  EXPECT_EQ(count(strings, "<t>Código</t>"), 1u);
  // Group headings and the page title are printed on the pages but must not reach the workbook as
  // cells.
  EXPECT_EQ(strings.find("Grupo"), std::string::npos);
  EXPECT_EQ(strings.find("Itens"), std::string::npos);
  // That is 1 + 124 + 1 rows. The records fill rows 2 to 125 under the header, which is the range
  // of the SUM formula checked below.
  EXPECT_EQ(count(xml, "<row "), 126u);  // header, records, totals
  EXPECT_NE(xml.find("<v>10.5</v>"), std::string::npos);
  EXPECT_NE(xml.find("<v>45352</v>"), std::string::npos);
  EXPECT_NE(xml.find("<f>SUM(B2:B125)</f>"), std::string::npos);
  const std::string& styles = entries.at("xl/styles.xml");
  EXPECT_NE(styles.find("formatCode=\"#,##0.00\""), std::string::npos);
  EXPECT_NE(styles.find("formatCode=\"dd/mm/yyyy\""), std::string::npos);
  EXPECT_NE(entries.at("xl/workbook.xml").find("name=\"Itens\""), std::string::npos);
}

TEST_F(ReportTest, DrawingsTakeTheirPlaceAndGrowTheirRow) {
  // Rendering only resolves the picture's path, so the content need not be an image.
  std::ofstream(folder_ / "logo.png") << "not read here";
  // The heights in the first row are 30 points for the box, 20 for the image, 56.7 for the line at
  // 2 cm and 113.4 for the bar code of 40 mm, so the bar code decides where the second row starts.
  auto r = open("Caixas.rpt", R"(
[data]
tables = rpt_item
[selection]
{rpt_item.item_code} = 'A1'
[details]
box 0 0 200 30 fill 0.9 width 1
cell 2 20 bold italic size 14 font serif = {rpt_item.item_code}
image 210 0 40 20 = 'logo.png'
barcode i25 260 0 120 40mm = '0123456789'
line 0 2cm 100 2cm width 2
row
cell 0 10 = 'depois'
)");
  const reports::RenderedReport pages = r->Render();
  ASSERT_EQ(pages.pages.size(), 1u);
  const reports::Page& page = pages.pages[0];
  const double m = pages.setup.margin;
  const double tall = 40 * 72 / 25.4;
  std::vector<reports::Box> boxes;
  std::vector<reports::Picture> pictures;
  std::vector<reports::Barcode> codes;
  std::vector<reports::Line> lines;
  for (const auto& item : page.items) {
    if (const auto* b = std::get_if<reports::Box>(&item)) boxes.push_back(*b);
    if (const auto* p = std::get_if<reports::Picture>(&item)) pictures.push_back(*p);
    if (const auto* c = std::get_if<reports::Barcode>(&item)) codes.push_back(*c);
    if (const auto* l = std::get_if<reports::Line>(&item)) lines.push_back(*l);
  }
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].box, (reports::Rect{m, m, 200, 30}));
  EXPECT_TRUE(boxes[0].filled);
  // A gray of 0.9 is 229.5 of 255, rounded up to 230 in each colour.
  EXPECT_EQ(boxes[0].fill, (reports::Rgb{230, 230, 230}));
  ASSERT_EQ(pictures.size(), 1u);
  // The template gives a bare file name, which is looked up in the template's own folder.
  EXPECT_EQ(pictures[0].file, folder_ / "logo.png");
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0].data, "0123456789");
  ASSERT_FALSE(codes[0].bars.empty());
  // The bar code is placed at 260 and is 120 wide, so its bars must stay between 260 and 380
  // points from the margin, with a little room for rounding.
  for (const auto& bar : codes[0].bars) {
    EXPECT_GE(bar.x, m + 260 - 0.01);
    EXPECT_LE(bar.right(), m + 380 + 0.01);
  }
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_DOUBLE_EQ(lines[0].y1, m + 2 * 72 / 2.54);
  EXPECT_DOUBLE_EQ(lines[0].width, 2);

  const reports::TextRun* code = reports::find_run(page, "A1");
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(code->font.family, reports::FontFamily::Serif);
  EXPECT_DOUBLE_EQ(code->font.size, 14);
  EXPECT_TRUE(code->font.bold && code->font.italic);
  // The row grew to hold its tallest drawing: the next row starts below the bar code.
  const reports::TextRun* after = reports::find_run(page, "depois");
  ASSERT_NE(after, nullptr);
  EXPECT_DOUBLE_EQ(after->box.y, m + tall);

  // A box without its height, a fill above 1, an unknown symbology, an image without a formula and
  // a text size of 200 are all refused while the template is read.
  const std::vector<std::string> bad = {
      "[data]\ntables = rpt_item\n[details]\nbox 0 0 10\n",
      "[data]\ntables = rpt_item\n[details]\nbox 0 0 10 10 fill 2\n",
      "[data]\ntables = rpt_item\n[details]\nbarcode pdf417 0 0 10 10 = 'x'\n",
      "[data]\ntables = rpt_item\n[details]\nimage 0 0 10 10\n",
      "[data]\ntables = rpt_item\n[details]\ncell 0 10 size 200 = 'x'\n"};
  for (const auto& text : bad) {
    EXPECT_EQ(error_of([&] { open("Ruim.rpt", text); }), 20515) << text;
  }
  // This template opens without error because the data comes from a field; the item codes are no
  // EAN-13 numbers, so the refusal comes at rendering, with the bar code's own error.
  auto wrong = open("Ean.rpt",
                    "[data]\ntables = rpt_item\n[details]\nbarcode ean13 0 0 80 40 = "
                    "{rpt_item.item_code}\n");
  EXPECT_EQ(error_of([&] { wrong->Render(); }), 20524);
}

// For a case that is not valid, the data must be refused with error 20524.
struct BarcodeCase {
  reports::Symbology symbology;
  const char* data;
  bool valid;
};

class BarcodeTest : public ::testing::TestWithParam<BarcodeCase> {};

TEST_P(BarcodeTest, BarsFillTheBoxOrTheDataIsRefused) {
  const BarcodeCase& c = GetParam();
  const reports::Rect box{100, 200, 150, 60};
  if (!c.valid) {
    EXPECT_EQ(error_of([&] { reports::make_barcode(c.symbology, c.data, box); }), 20524);
    return;
  }
  const reports::Barcode code = reports::make_barcode(c.symbology, c.data, box);
  // Without any bars the extremes below would keep their starting values and the checks against
  // the box would pass, so the number of bars is checked first.
  ASSERT_GT(code.bars.size(), 10u);
  double left = 1e9, right = 0, top = 1e9, bottom = 0;
  for (const auto& bar : code.bars) {
    left = std::min(left, bar.x);
    right = std::max(right, bar.right());
    top = std::min(top, bar.y);
    bottom = std::max(bottom, bar.bottom());
  }
  EXPECT_GE(left, box.x - 0.01);
  EXPECT_LE(right, box.right() + 0.01);
  EXPECT_GE(top, box.y - 0.01);
  EXPECT_LE(bottom, box.bottom() + 0.01);
  // The box is 150 by 60, so a square code cannot fill its width and has to stand in the middle.
  // The linear codes take the full height instead, but need only stay within the sides.
  if (c.symbology == reports::Symbology::QrCode) {
    EXPECT_NEAR(right - left, bottom - top, 0.01);  // square, centred
    EXPECT_NEAR((left + right) / 2, box.x + box.w / 2, 0.01);
  } else {
    EXPECT_NEAR(bottom - top, box.h, 0.01);
  }
}

// Interleaved 2 of 5 encodes digits in pairs, so an odd count or a letter is refused. The valid
// EAN-13 ends in 5 because its digits, weighted 1 and 3 in turn, give 36 + 99 = 135, and 5 more
// reach 140.
INSTANTIATE_TEST_SUITE_P(
    Symbologies, BarcodeTest,
    ::testing::Values(
        BarcodeCase{reports::Symbology::Interleaved2of5,
                    "23793381286000000000300000000000400000000001000", false},  // odd
        BarcodeCase{reports::Symbology::Interleaved2of5,
                    "23797000000000010004381260000000000300000000", true},  // a boleto's 44
        BarcodeCase{reports::Symbology::Interleaved2of5, "12AB", false},
        BarcodeCase{reports::Symbology::Code128, "Pedido nº 12/2024", true},
        BarcodeCase{reports::Symbology::Ean13, "7891234567895", true},
        BarcodeCase{reports::Symbology::Ean13, "7891234567890", false},  // wrong check digit
        BarcodeCase{reports::Symbology::Ean13, "789123456789", false},   // twelve digits
        BarcodeCase{reports::Symbology::QrCode, "https://exemplo.com.br/nfe?chave=3524", true},
        BarcodeCase{reports::Symbology::Code128, "", false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// Templates and sub-reports are named in settings in any letter case.
TEST_F(ReportTest, TemplatesAreFoundInAnyLetterCase) {
  std::ofstream(folder_ / "Laco_Sub.rpt") << kGrouped;
  auto r = open("Principal.rpt",
                "[data]\ntables = rpt_item\n[subreport eu]\nfile = LACO_SUB.RPT\n"
                "[report_footer]\nsubreport eu\n");
  // The template asks for LACO_SUB.RPT while the file on disk is Laco_Sub.rpt.
  EXPECT_NO_THROW(r->OpenSubreport("eu"));
  auto again = reports::Report::open(folder_ / "principal.RPT");
  // The report takes the name as it is spelled on disk, not as the caller typed it.
  EXPECT_EQ(again->file_name(), "Principal.rpt");
  EXPECT_EQ(error_of([&] { reports::Report::open(folder_ / "Nenhum.rpt"); }), 20514);
}

TEST_F(ReportTest, UnknownNamesAreRefused) {
  auto r = open("Itens.rpt", kGrouped);
  struct Case {
    std::function<void()> call;
    long number;
  };
  // The last case leaves its brace open: a selection formula is parsed when it is set, so the
  // caller hears of the mistake before rendering.
  const std::vector<Case> cases = {
      {[&] { r->SetFormula("nope", "1"); }, 20518},
      {[&] { r->ClearParameter("nope"); }, 20519},
      {[&] { r->OpenSubreport("nope"); }, 20517},
      {[&] { r->SetRecordSelectionFormula("{rpt_item.item_code = "); }, 20515},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of(c.call), c.number);
  EXPECT_EQ(r->DatabaseFieldNames("rpt_item").front(), "{rpt_item.item_code}");

  // The template names itself as its sub-report. Opening it still works, and the endless nesting
  // is refused with 20515 when it is rendered.
  auto loop = open("Laco.rpt",
                   "[data]\ntables = rpt_item\n[subreport eu]\nfile = Laco.rpt\n"
                   "[report_footer]\nsubreport eu\n");
  EXPECT_EQ(error_of([&] { loop->Render(); }), 20515);
}

// A template's own functions serve its formulas and the callers' formula texts; their
// arguments are read as parameters, shadowing the template's own of that name.
TEST_F(ReportTest, TemplateFunctionsTakeTheirArgumentsAndNoOtherNames) {
  // Dobro calls Rotulo, so an argument passes through two functions: 'A1' becomes {?x}, then
  // {?texto}, and prints as "A1 #2".
  auto r = open("Funcoes.rpt",
                "[data]\ntables = rpt_item\n[parameters]\ntexto = text\n"
                "[functions]\nRotulo(texto, n) = Trim({?texto}) + ' #' + ToText({?n}, '0')\n"
                "Dobro(x) = Rotulo({?x}, 2)\n[formulas]\nf_memo = ''\n"
                "[selection]\n{rpt_item.item_code} = 'A1'\n"
                "[details]\ncell 0 40 = {@f_memo}\ncell 42 30 = Dobro({rpt_item.item_code})\n");
  // The blank before the bracket is accepted in a call, and the doubled quote reads as a single
  // one, giving "d'obra" once Trim has removed the outer blanks.
  r->SetFormula("f_memo", "Rotulo ('  d''obra  ', 1)");
  // The template's parameter has the same name as Rotulo's first argument. Its value must not
  // appear in the output, since inside the function the argument wins.
  r->AddParameterValue("texto", db::Value("do modelo"));
  EXPECT_EQ(joined(reports::page_lines(r->Render(), 0)), "d'obra #1  A1 #2\n");
  // Setting the formula succeeds even though no such function exists; the unknown name is reported
  // by Render.
  r->SetFormula("f_memo", "Nenhuma('x')");
  EXPECT_EQ(error_of([&] { r->Render(); }), 20515);
  // A function declared without an argument list is already an error when the template is parsed.
  EXPECT_EQ(error_of([&] { reports::parse_template("[functions]\nSemArgs = 1\n", "x.rpt"); }),
            20515);
}

}  // namespace
