// The picture dialog and the picture preview: only BMP and JPEG files are taken, with their
// size shown; OK needs a picture and a description; a capture with no connector says so.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/screens/dialogs/frmFoto.h"
#include "core/screens/dialogs/frmMemo.h"
#include "core/screens/dialogs/frmPreview_Foto.h"
#include "core/session/session_context.h"
#include "core/tests/connector_standin.h"
#include "core/tests/session_test.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"

namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> bmp(std::int32_t width, std::int32_t height) {
  std::vector<unsigned char> b(54, 0);
  b[0] = 'B';
  b[1] = 'M';
  for (int i = 0; i < 4; ++i) {
    b[18 + i] = static_cast<unsigned char>(static_cast<std::uint32_t>(width) >> (8 * i));
    b[22 + i] = static_cast<unsigned char>(static_cast<std::uint32_t>(height) >> (8 * i));
  }
  return b;
}

// A JFIF header, then a comment segment, then the baseline frame header.
std::vector<unsigned char> jpeg(int width, int height) {
  std::vector<unsigned char> b = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F',
                                  0,    1,    1,    0,    0,    1,    0,   1,   0,   0};
  const std::vector<unsigned char> comment = {0xFF, 0xFE, 0x00, 0x05, 'a', 'b', 'c'};
  b.insert(b.end(), comment.begin(), comment.end());
  const std::vector<unsigned char> frame = {0xFF,
                                            0xC0,
                                            0x00,
                                            0x11,
                                            0x08,
                                            static_cast<unsigned char>(height >> 8),
                                            static_cast<unsigned char>(height),
                                            static_cast<unsigned char>(width >> 8),
                                            static_cast<unsigned char>(width),
                                            3};
  b.insert(b.end(), frame.begin(), frame.end());
  return b;
}

class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("voq_pictures_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string write(const std::string& name, const std::vector<unsigned char>& bytes) {
    const fs::path path = dir_ / name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }

  ui_test::TestHost host;
  fs::path dir_;
};

TEST_F(PictureTest, SizesAreReadFromBmpAndJpegHeadersOnly) {
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    int width;  // 0: not a picture
    int height;
  };
  const std::vector<unsigned char> text = {'h', 'e', 'l', 'l', 'o'};
  for (const Case& c :
       {Case{"a.bmp", bmp(640, 480), 640, 480}, Case{"top_down.bmp", bmp(20, -10), 20, 10},
        Case{"a.jpg", jpeg(1024, 768), 1024, 768}, Case{"text.jpg", text, 0, 0},
        Case{"cut.bmp", std::vector<unsigned char>{'B', 'M', 0, 0}, 0, 0},
        Case{"no_frame.jpg", std::vector<unsigned char>{0xFF, 0xD8, 0xFF, 0xD9}, 0, 0}}) {
    const auto size = pictures::read_picture_size(write(c.name, c.bytes));
    if (c.width == 0) {
      EXPECT_FALSE(size.has_value()) << c.name;
    } else {
      ASSERT_TRUE(size.has_value()) << c.name;
      EXPECT_EQ(size->width, c.width) << c.name;
      EXPECT_EQ(size->height, c.height) << c.name;
    }
  }
  EXPECT_FALSE(pictures::read_picture_size((dir_ / "missing.jpg").string()).has_value());
}

TEST_F(PictureTest, OkNeedsAPictureAndADescriptionAndAFileThatIsNoPictureIsRefused) {
  const std::string good = write("foto.jpg", jpeg(800, 600));
  const std::string bad = write("foto_falsa.jpg", {'n', 'o', 'p', 'e'});
  frmFoto dialog;
  dialog.Load();
  EXPECT_EQ(dialog.imgFoto.Tag(), "EXCLUIR");

  host.answer("Selecione a imagem primeiro.", ui::vbOK);
  host.answer_file(bad);
  host.answer(
      "Não foi possível carregar a imagem. Certifique-se de que ela é uma imagem válida do tipo "
      "BMP ou JPG.",
      ui::vbOK);
  host.answer_file(good);
  host.answer("Descreva a imagem selecionada.", ui::vbOK);
  std::vector<std::string> tags;
  host.on_modal<frmFoto>([&](frmFoto& f) {
    f.cmdClose.user_click();
    f.cmdFoto_Abrir.user_click();
    tags.push_back(f.imgFoto.Tag());
    f.cmdFoto_Abrir.user_click();
    tags.push_back(f.lblFoto_Dimensao.Caption());
    f.txtDescricao.user_type("   ");
    f.cmdClose.user_click();
    f.txtDescricao.user_replace("Fachada da loja");
    f.chkFoto_Redimensionar.user_click();
    f.cmdClose.user_click();
  });
  dialog.ShowModal();

  EXPECT_EQ(tags, (std::vector<std::string>{"EXCLUIR", "Dimensões: 800 x 600 Pixels"}));
  EXPECT_TRUE(dialog.Success());
  EXPECT_EQ(dialog.imgFoto.Tag(), good);
  EXPECT_TRUE(dialog.imgFoto.Stretch());
  EXPECT_EQ(dialog.txtDescricao.Text(), "Fachada da loja");
}

TEST_F(PictureTest, ClearingMarksThePictureAndCancelGivesNoSuccess) {
  const std::string good = write("foto.bmp", bmp(10, 20));
  frmFoto dialog;
  dialog.Load();
  host.answer_file(good);
  host.answer_file(std::nullopt);  // a cancelled file dialog changes nothing
  std::string tag_after_cancel;
  host.on_modal<frmFoto>([&](frmFoto& f) {
    f.cmdFoto_Abrir.user_click();
    f.cmdFoto_Abrir.user_click();
    tag_after_cancel = f.imgFoto.Tag();
    f.cmdFoto_Novo.user_click();
    f.cmdCancelar.user_click();
  });
  dialog.ShowModal();
  EXPECT_EQ(tag_after_cancel, good);
  EXPECT_EQ(dialog.imgFoto.Tag(), "EXCLUIR");
  EXPECT_EQ(dialog.imgFoto.Picture(), "");
  EXPECT_EQ(dialog.lblFoto_Dimensao.Caption(), "Dimensões: 0 x 0");
  EXPECT_FALSE(dialog.Success());
}

// The capture goes to the connector; the build tree's connector is the companion simulator.
class CaptureTest : public voq::test::SessionTest {
  // The stand-in answers this fixture's connector requests.
  voq::test::ConnectorStandin connector_standin_;

 protected:
  void TearDown() override {
    ::unsetenv("COMPANION_SIM_MODE");
    SessionTest::TearDown();
  }
  ui_test::TestHost host;
};

TEST_F(CaptureTest, ACapturedPictureIsShownAndAConnectorErrorIsShownInTheTextWindow) {
  ::setenv("COMPANION_SIM_MODE", "answer", 1);
  frmFoto dialog;
  dialog.Load();
  host.on_modal<frmFoto>([](frmFoto& f) {
    f.cmdCapturar_Webcam.user_click();
    f.cmdCancelar.user_click();
  });
  dialog.ShowModal();
  EXPECT_TRUE(dialog.imgFoto.Tag().ends_with(".bmp")) << dialog.imgFoto.Tag();
  EXPECT_EQ(dialog.lblFoto_Dimensao.Caption(), "Dimensões: 1 x 1 Pixels");
  EXPECT_EQ(host.mouse_pointer(), ui::vbDefault);
  std::error_code ec;
  fs::remove(dialog.imgFoto.Tag(), ec);

  ::setenv("COMPANION_SIM_MODE", "fail", 1);
  frmFoto failing;
  failing.Load();
  std::string memo_text;
  bool save_shown = true;
  bool locked = false;
  host.on_modal<frmMemo>([&](frmMemo& m) {
    memo_text = m.txtMemo.Text();
    save_shown = m.cmdSave.Visible();
    locked = m.txtMemo.Locked();
    m.cmdCancel.user_click();
  });
  host.on_modal<frmFoto>([](frmFoto& f) {
    f.cmdCapturar_Webcam.user_click();
    f.cmdCancelar.user_click();
  });
  failing.ShowModal();
  EXPECT_EQ(memo_text, "Falha simulada no módulo.");
  EXPECT_FALSE(save_shown);
  EXPECT_TRUE(locked);
  EXPECT_EQ(failing.imgFoto.Tag(), "EXCLUIR");
  EXPECT_EQ(host.mouse_pointer(), ui::vbDefault);
}

TEST_F(PictureTest, ThePreviewOpensMaximisedAndFitsThePictureOnRequest) {
  frmPreview_Foto preview;
  preview.Load();
  preview.VoqLoad("/fotos/produto.jpg");
  EXPECT_EQ(preview.Caption(), "Preview - Imagem");
  EXPECT_EQ(preview.WindowState(), ui::vbMaximized);
  EXPECT_EQ(preview.imgFoto.Picture(), "/fotos/produto.jpg");
  preview.Show();
  preview.chkAjustar.user_click();
  EXPECT_TRUE(preview.imgFoto.Stretch());
  preview.Unload();
}

}  // namespace
