/*
 * Works out where a picture lies on a page, in twips, and passes the picture to the preview
 * control. Imagem must come before PrintImage, which reads the stored path to find the picture's
 * size. Each zoom choice runs PrintImage again and replaces placement_.
 */
#include "core/screens/dialogs/frmPreview.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/screens/dialogs/frmFoto.h"
#include "core/screens/dialogs/frmGeneric_Common.h"
#include "platform/ui/placement.h"

namespace {
// An inch has 1440 twips, so at 96 pixels per inch a pixel is 15 twips.
constexpr int kTwipsPerPixel = 15;
}  // namespace

frmPreview::frmPreview() : ui::Form("frmPreview") {
  SetCaption("Preview");
  SetWindowState(ui::vbMaximized);
  ui::Placement(*this).wide(panZoom).wide(vsPedido);
  ui::Placement(panZoom).field(cmbZoom);
  panZoom.SetVisible(false);
  cmbZoom.AddItem("Full");
  for (int percent = 10; percent <= 200; percent += 10) {
    cmbZoom.AddItem(std::to_string(percent) + "%");
  }
  cmbZoom.Click = [this] { cmbZoom_Click(); };
}

void frmPreview::Imagem(std::string picture) {
  picture_ = std::move(picture);
  panZoom.SetVisible(true);
}

void frmPreview::PrintImage(int zoom_percent, bool fit) {
  PreviewPlacement p;
  p.page_width = kPageWidth;
  p.page_height = kPageHeight;
  const double area_width = kPageWidth - 2 * kMargin;
  const double area_height = kPageHeight - 2 * kMargin;
  const std::optional<pictures::PictureSize> size = pictures::read_picture_size(picture_);
  double width = 0;
  double height = 0;
  if (size && !fit) {
    // A zoom below 1 counts as 1 percent. At 50 percent, 100 pixels become 100 * 15 * 0.5 = 750
    // twips.
    const double scale = std::max(zoom_percent, 1) / 100.0;
    width = size->width * kTwipsPerPixel * scale;
    height = size->height * kTwipsPerPixel * scale;
  } else {
    // Fitted: as large as the printable area allows, keeping the picture's proportions.
    const double ratio =
        size ? static_cast<double>(size->width) / size->height : area_width / area_height;
    // Width is tried first, then height limits it. A picture of 100 x 200 has ratio 0.5: width
    // 10466 would need height 20932, over the 15398 available, so it becomes 7699 x 15398.
    width = area_width;
    height = width / ratio;
    if (height > area_height) {
      height = area_height;
      width = height * ratio;
    }
  }
  p.width = static_cast<int>(std::lround(width));
  p.height = static_cast<int>(std::lround(height));
  // Centred on the whole page; a picture wider than the page gets a negative left.
  p.left = static_cast<int>(std::lround((kPageWidth - width) / 2));
  p.top = static_cast<int>(std::lround((kPageHeight - height) / 2));
  placement_ = p;
  vsPedido.SetPicture(picture_);
}

void frmPreview::cmbZoom_Click() {
  if (picture_.empty() || cmbZoom.ListIndex() < 0) return;
  const std::string& choice = cmbZoom.Text();
  if (choice == "Full") {
    PrintImage(100, true);
    return;
  }
  // std::stoi stops at the percent sign, so "150%" gives 150; "Full" has no digits and must be
  // handled before this.
  PrintImage(std::stoi(choice), false);
}
