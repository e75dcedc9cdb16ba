// Every template shipped in the program's report folder, rendered with sample rows enough for
// several pages: no text or line leaves the page's printable area (inside its margins) and no
// text is wider than its box, as the renderer measures it.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/interop/mod_api.h"
#include "core/reports/tests/template_samples.h"
#include "core/tests/session_test.h"
#include "platform/reports/page_output.h"
#include "platform/reports/report.h"
#include "platform/ui_qt/page_renderer.h"

namespace voq::test {
namespace {

class TemplateFitTest : public RenderingSessionTest {};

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
    feed_template_samples(conn(), *report, 60);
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
