/*
 * Shows one page of a shared, read-only report and keeps page_ within the pages there are, or 0
 * without any. Code moves through ShowPage, which only notifies the observer; the user's paging
 * also calls PageChanged.
 */
#include "platform/ui/page_view.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <variant>

namespace ui {

// A page view is a drawn surface like a chart: laid out, sized and tabbed as one.
PageView::PageView(Form* form, std::string name)
    : Control(form, std::move(name), ControlKind::Chart) {}

int PageView::PageCount() const { return pages_ ? static_cast<int>(pages_->pages.size()) : 0; }

void PageView::SetPages(std::shared_ptr<const reports::RenderedReport> pages) {
  pages_ = std::move(pages);
  page_ = PageCount() > 0 ? 1 : 0;
  changed(Prop::Items);
}

void PageView::ShowPage(int page) {
  const int wanted = PageCount() > 0 ? std::clamp(page, 1, PageCount()) : 0;
  if (wanted == page_) return;
  page_ = wanted;
  changed(Prop::Value);
}

void PageView::SetZoom(int zoom) {
  // The two mode values are tested first, since the clamp would turn them into 10 percent.
  zoom_ = (zoom == pvZoomPageWidth || zoom == pvZoomWholePage) ? zoom : std::clamp(zoom, 10, 400);
  changed(Prop::Style);
}

std::string PageView::Text() const {
  if (!pages_ || page_ < 1) return {};
  std::map<long, std::vector<const reports::TextRun*>> rows;
  for (const reports::PageItem& item : pages_->pages[page_ - 1].items) {
    if (const auto* run = std::get_if<reports::TextRun>(&item)) {
      // Rows are keyed by y in rounded tenths, so runs at 12.31 and 12.34 share row 123 while
      // 12.36 starts row 124. The map's order gives the rows from the top.
      rows[std::lround(run->box.y * 10)].push_back(run);
    }
  }
  std::string text;
  for (auto& [y, runs] : rows) {
    std::stable_sort(runs.begin(), runs.end(),
                     [](const auto* a, const auto* b) { return a->box.x < b->box.x; });
    for (std::size_t i = 0; i < runs.size(); ++i) text += (i ? "  " : "") + runs[i]->text;
    text += "\n";
  }
  return text;
}

void PageView::user_show_page(int page) {
  const int before = page_;
  ShowPage(page);
  // Asking for page 4 of 3 while on page 3 clamps back to 3 and calls nothing.
  if (page_ != before && PageChanged) PageChanged();
}

}  // namespace ui
