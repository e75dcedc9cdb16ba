// frmPreview: the picture preview window. Imagem gives it the picture and shows the zoom
// choice; PrintImage lays the picture out on one page of the preview, centred at a percentage
// of its own size or fitted to the page; the caller then shows it modally. Choosing a zoom
// lays the picture out again ("Full" fits it to the page).
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "platform/ui/picture_box.h"

// Where the picture lies on the page, in twips from the page's top left corner.
struct PreviewPlacement {
  int page_width = 0;
  int page_height = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

class frmPreview : public ui::Form {
 public:
  // An A4 page in portrait, with half-inch margins.
  static constexpr int kPageWidth = 11906;
  static constexpr int kPageHeight = 16838;
  static constexpr int kMargin = 720;

  frmPreview();

  void Imagem(std::string picture);
  const std::string& Imagem() const { return picture_; }
  // Lays the picture out at `zoom_percent` of its own size, centred on the page, or fitted to
  // the printable area keeping its proportions when `fit` is true (also when the picture's own
  // size cannot be read).
  void PrintImage(int zoom_percent, bool fit);
  const PreviewPlacement& placement() const { return placement_; }

  ui::Panel panZoom{this, "panZoom"};
  ui::ComboBox cmbZoom{this, "cmbZoom", ui::vbComboDropdownList};
  ui::PictureBox vsPedido{this, "vsPedido"};

  void cmbZoom_Click();

 private:
  std::string picture_;
  PreviewPlacement placement_;
};
