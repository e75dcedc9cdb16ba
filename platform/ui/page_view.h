// PageView: the pages of a rendered report (platform/reports/page.h) shown as they print, one
// page at a time, at a zoom: the page's width, the whole page, or a percentage of its real
// size. The form moves between pages; the renderer draws the page and hands the user's paging
// (keys, the mouse wheel at a page's edge) back through user_show_page.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/reports/page.h"
#include "platform/ui/control.h"

namespace ui {

constexpr int pvZoomPageWidth = 1;
constexpr int pvZoomWholePage = 2;

class PageView : public Control {
 public:
  PageView(Form* form, std::string name);

  // The pages shown from the first; null shows none.
  void SetPages(std::shared_ptr<const reports::RenderedReport> pages);
  const std::shared_ptr<const reports::RenderedReport>& Pages() const { return pages_; }
  int PageCount() const;
  // 1-based; 0 when there is no page.
  int CurrentPage() const { return page_; }
  // Clamped to the pages there are.
  void ShowPage(int page);
  // pvZoomPageWidth, pvZoomWholePage, or a percentage from 10 to 400 (clamped).
  int Zoom() const { return zoom_; }
  void SetZoom(int zoom);

  // The text of the page shown: its text runs by rows from the top, left to right, two blanks
  // between runs and a line break after each row ("" without pages). What a screen reader
  // reads and a test looks for.
  std::string Text() const;

  // The user paged in the view.
  void user_show_page(int page);
  std::function<void()> PageChanged;

  bool focusable() const override { return false; }

 private:
  std::shared_ptr<const reports::RenderedReport> pages_;
  int page_ = 0;
  int zoom_ = pvZoomPageWidth;
};

}  // namespace ui
