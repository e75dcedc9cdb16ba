// Every template shipped in the program's report folder, rendered with sample rows enough for
// several pages: no text or line leaves the page's printable area (inside its margins) and no
// text is wider than its box, as the renderer measures it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "core/interop/mod_api.h"
#include "core/tests/session_test.h"
#include "platform/db/recordset.h"
#include "platform/reports/page_output.h"
#include "platform/reports/report.h"
#include "platform/ui_qt/page_renderer.h"
#include "platform/vb/strings.h"

namespace voq::test {
namespace {

class TemplateFitTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    ui_qt::register_page_output();
  }
  void TearDown() override {
    reports::register_page_output(nullptr);
    SessionTest::TearDown();
  }

  // A sample of the column's type: a large amount, a code number, a date and time, a flag, and
  // a short text. How much of a long text a cell shows is the data's affair; the test guards
  // the places of the cells and the texts the templates print themselves (titles, page
  // counts, dates, captions).
  std::string sample(const std::string& table, const std::string& column) {
    db::Recordset rs = conn().open(
        "SELECT data_type, character_maximum_length FROM information_schema.columns "
        "WHERE table_name = lower($1) AND column_name = lower($2) "
        "AND table_schema = ANY (current_schemas(false))",
        {db::Value(table), db::Value(column)});
    const std::string type = rs.EOF_() ? "text" : rs.Fields(0).Value().text_or_empty();
    const long length =
        rs.EOF_() || rs.Fields(1).Value().is_null() ? 0 : rs.Fields(1).Value().to_long();
    if (type == "numeric" || type == "money" || type == "double precision" || type == "real")
      return "1234567.89::numeric(19,4)";
    if (type == "integer" || type == "bigint") return "123456";
    if (type == "smallint") return "1::smallint";
    if (type == "boolean") return "true";
    if (type.rfind("timestamp", 0) == 0 || type == "date")
      return "'2026-12-28 14:35:00'::timestamp";
    return length == 1 ? "'X'::text" : "'Ex'::text";
  }

  // The report and its sub-reports read the sample rows instead of their tables, every record
  // kept (the selection is the callers').
  void feed_samples(reports::Report& report) {
    std::set<std::string> columns;
    std::string select;
    for (const auto& [table, column] : report.Fields()) {
      if (!columns.insert(vb::LCase(column)).second) continue;
      select += (select.empty() ? "" : ", ") + sample(table, column) + " AS " + vb::LCase(column);
    }
    if (select.empty()) select = "1 AS sample_row";
    report.SetSQLQuery("SELECT " + select + " FROM generate_series(1, 60) AS g");
    report.SetRecordSelectionFormula("");
    report.LogOn(&conn());
    for (const std::string& name : report.SubreportNames())
      feed_samples(report.OpenSubreport(name));
  }
};

struct Extent {
  double left, top, right, bottom;
};

// The room an item takes: a text's box (its letters may reach any point of it), a line's stroke
// (its width across, flat ends along), a drawing's box.
Extent extent_of(const reports::PageItem& item) {
  if (const auto* line = std::get_if<reports::Line>(&item)) {
    const double half = line->width / 2;
    const bool level = line->y1 == line->y2;
    return {std::min(line->x1, line->x2) - (level ? 0 : half),
            std::min(line->y1, line->y2) - (level ? half : 0),
            std::max(line->x1, line->x2) + (level ? 0 : half),
            std::max(line->y1, line->y2) + (level ? half : 0)};
  }
  return std::visit(
      [](const auto& x) -> Extent {
        if constexpr (std::is_same_v<std::decay_t<decltype(x)>, reports::Line>) {
          return {};
        } else {
          return {x.box.x, x.box.y, x.box.right(), x.box.bottom()};
        }
      },
      item);
}

std::string describe(const reports::PageItem& item) {
  if (const auto* run = std::get_if<reports::TextRun>(&item)) return "texto \"" + run->text + "\"";
  if (std::holds_alternative<reports::Line>(item)) return "linha";
  return "desenho";
}

TEST_F(TemplateFitTest, EveryShippedTemplateStaysInsideThePrintableAreaUncut) {
  const std::filesystem::path folder = mod_API::program_report_folder();
  ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
  int templates = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".rpt") continue;
    ++templates;
    SCOPED_TRACE(entry.path().filename().string());
    std::shared_ptr<reports::Report> report = reports::Report::open(entry.path());
    feed_samples(*report);
    const reports::RenderedReport pages = report->Render();
    const reports::PageSetup& s = pages.setup;
    constexpr double kSlack = 0.05;
    for (std::size_t p = 0; p < pages.pages.size(); ++p) {
      for (const reports::PageItem& item : pages.pages[p].items) {
        const Extent e = extent_of(item);
        EXPECT_TRUE(e.left >= s.margin - kSlack && e.top >= s.margin - kSlack &&
                    e.right <= s.width() - s.margin + kSlack &&
                    e.bottom <= s.height() - s.margin + kSlack)
            << describe(item) << " na página " << p + 1 << " fora da área de impressão: " << e.left
            << ", " << e.top << " a " << e.right << ", " << e.bottom;
        if (const auto* run = std::get_if<reports::TextRun>(&item)) {
          EXPECT_LE(reports::text_width(run->font, run->text), run->box.w + kSlack)
              << describe(item) << " cortado na página " << p + 1;
        }
      }
    }
  }
  EXPECT_GT(templates, 0);
}

}  // namespace
}  // namespace voq::test
