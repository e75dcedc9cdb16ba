// The picture preview's page layout, and the product picker's refusal of an empty choice.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/screens/dialogs/frmGeneric_Persistencia_Combo_Produto.h"
#include "core/screens/dialogs/frmPreview.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"

namespace {

namespace fs = std::filesystem;

// A PNG of the given size: the signature and the IHDR chunk are all the layout reads.
std::string png_file(const fs::path& dir, int width, int height) {
  std::vector<unsigned char> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                  0,    0,   0,   13,  'I',  'H',  'D',  'R'};
  for (int v : {width, height}) {
    for (int shift : {24, 16, 8, 0}) b.push_back(static_cast<unsigned char>(v >> shift));
  }
  b.insert(b.end(), {8, 6, 0, 0, 0});
  const fs::path path = dir / ("p" + std::to_string(width) + "x" + std::to_string(height) + ".png");
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  return path.string();
}

TEST(PreviewTest, ThePictureIsCentredAtItsZoomOrFittedToThePrintableArea) {
  ui_test::TestHost host;
  const fs::path dir = fs::temp_directory_path() / "voq_preview_test";
  fs::create_directories(dir);
  const int area_w = frmPreview::kPageWidth - 2 * frmPreview::kMargin;   // 10466
  const int area_h = frmPreview::kPageHeight - 2 * frmPreview::kMargin;  // 15398
  struct Case {
    const char* name;
    std::string picture;
    int zoom;
    bool fit;
    int width;
    int height;
  };
  const std::vector<Case> cases = {
      {"own size", png_file(dir, 100, 50), 100, false, 1500, 750},
      {"half", png_file(dir, 100, 50), 50, false, 750, 375},
      {"wide fitted", png_file(dir, 400, 100), 100, true, area_w, area_w / 4},
      {"tall fitted", png_file(dir, 100, 400), 100, true, area_h / 4, area_h},
      {"unreadable fills the area", (dir / "none.png").string(), 100, false, area_w, area_h},
  };
  for (const Case& c : cases) {
    frmPreview preview;
    preview.Load();
    EXPECT_FALSE(preview.panZoom.Visible());
    preview.Imagem(c.picture);
    EXPECT_TRUE(preview.panZoom.Visible());
    preview.PrintImage(c.zoom, c.fit);
    const PreviewPlacement& p = preview.placement();
    EXPECT_NEAR(p.width, c.width, 1) << c.name;
    EXPECT_NEAR(p.height, c.height, 1) << c.name;
    EXPECT_NEAR(p.left, (frmPreview::kPageWidth - p.width) / 2, 1) << c.name;
    EXPECT_NEAR(p.top, (frmPreview::kPageHeight - p.height) / 2, 1) << c.name;
    EXPECT_EQ(preview.vsPedido.Picture(), c.picture);
    preview.Unload();
  }

  // The zoom choice lays the picture out again.
  frmPreview preview;
  preview.Load();
  preview.Imagem(cases[0].picture);
  preview.Show();
  EXPECT_EQ(preview.cmbZoom.ListCount(), 21);
  preview.cmbZoom.user_select("200%");
  EXPECT_EQ(preview.placement().width, 3000);
  preview.cmbZoom.user_select("Full");
  EXPECT_EQ(preview.placement().width, area_w);
  preview.Unload();
  fs::remove_all(dir);
}

TEST(ProductPickerTest, OkNeedsAProductUnlessEmptyIsAllowedAndGivesTheKeysInOrder) {
  ui_test::TestHost host;
  frmGeneric_Persistencia_Combo_Produto picker;
  picker.Load();
  picker.Permitir_Vazio(false);
  host.answer("É obrigatória a seleção de ao menos um produto.", ui::vbOK);
  host.on_modal<frmGeneric_Persistencia_Combo_Produto>(
      [](frmGeneric_Persistencia_Combo_Produto& f) {
        f.cmdOk.user_click();
        f.perProduto.AddEntry("P2", "Parafuso");
        f.perProduto.AddEntry("P1", "Porca");
        f.cmdOk.user_click();
      });
  picker.ShowModal();
  EXPECT_TRUE(picker.Sucess());
  EXPECT_EQ(picker.Produtos(), (std::vector<std::string>{"P2", "P1"}));
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(host.dialogs()[0].icon, ui::vbExclamation);

  frmGeneric_Persistencia_Combo_Produto empty;
  empty.Load();
  empty.Permitir_Vazio(true);
  host.on_modal<frmGeneric_Persistencia_Combo_Produto>(
      [](frmGeneric_Persistencia_Combo_Produto& f) { f.cmdOk.user_click(); });
  empty.ShowModal();
  EXPECT_TRUE(empty.Sucess());
  EXPECT_TRUE(empty.Produtos().empty());
}

}  // namespace
