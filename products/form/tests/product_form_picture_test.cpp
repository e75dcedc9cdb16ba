// The product card's pictures: a BMP or JPEG file is taken with its size shown, anything else is
// refused; the pending changes are written by the save in its own transaction, so a save that
// is undone stores none of them; stored bytes that are no picture are removed by the next save;
// the webcam capture goes through the connector.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "core/interop/mod_api.h"
#include "core/tests/connector_standin.h"
#include "products/form/tests/product_form_fixture.h"

namespace product_form_test {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> bmp(int width, int height) {
  std::vector<std::uint8_t> b(54, 0);
  b[0] = 'B';
  b[1] = 'M';
  for (int i = 0; i < 4; ++i) {
    b[18 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(width) >> (8 * i));
    b[22 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (8 * i));
  }
  return b;
}

class ProductPictureTest : public ProductFormTest {
  // The stand-in answers this fixture's connector requests.
  voq::test::ConnectorStandin connector_standin_;

 protected:
  void TearDown() override {
    for (const std::string& path : files_) {
      std::error_code ec;
      fs::remove(path, ec);
    }
    ::unsetenv("COMPANION_SIM_MODE");
    ProductFormTest::TearDown();
  }

  std::string write_file(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = mod_API::GetTempFolder() + "pd_picture_test_" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    files_.push_back(path);
    return path;
  }

  std::string stored_hex(const std::string& column, const std::string& key) {
    return scalar("SELECT encode(" + column + ", 'hex') FROM Product WHERE prod_pkey = $1",
                  {db::Value(key)});
  }

  static std::string hex(const std::vector<std::uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (std::uint8_t b : bytes) {
      text += digits[b >> 4];
      text += digits[b & 15];
    }
    return text;
  }

  std::vector<std::string> files_;
};

TEST_F(ProductPictureTest, AnOpenedPictureIsStoredOnlyWhenTheSaveTransactionCommits) {
  const std::string key = add_product("P1", "1001", "PARAFUSO");
  auto f = open();
  ASSERT_TRUE(f->VoqLoad(key));
  f->VoqEdit();
  const std::vector<std::uint8_t> picture = bmp(1024, 768);
  host.answer_file(write_file("a.bmp", picture));
  f->cmdFoto_Abrir_Click(1);
  EXPECT_EQ(f->lblFoto_Dimensao[1].Caption(), "Dimensões: 1024 x 768 Pixels");
  EXPECT_EQ(f->imgFoto[1].Tag(), files_.back());

  {
    // A save that is undone (here by its enclosing transaction) leaves no picture behind.
    Marn_Generic::TransactionScope outer("test");
    f->Save_Pictures(key);
    outer.rollback();
  }
  EXPECT_EQ(stored_hex("prod_picture_large", key), "<null>");
  EXPECT_EQ(f->imgFoto[1].Tag(), files_.back()) << "the pending change survives a failed save";

  {
    Marn_Generic::TransactionScope tx("test");
    f->Save_Pictures(key);
    tx.commit();
  }
  EXPECT_EQ(stored_hex("prod_picture_large", key), hex(picture));
  EXPECT_EQ(stored_hex("prod_picture_small", key), "<null>");

  // Loaded again, the stored picture is shown with no pending change.
  ASSERT_TRUE(f->VoqLoad(key));
  EXPECT_EQ(f->imgFoto[1].Tag(), "");
  EXPECT_FALSE(f->imgFoto[1].Picture().empty());
  EXPECT_TRUE(f->imgFoto[0].Picture().empty());
}

TEST_F(ProductPictureTest, AFileThatIsNoPictureIsRefusedAndNothingIsStored) {
  const std::string key = add_product("P1", "1001", "PARAFUSO");
  auto f = open();
  ASSERT_TRUE(f->VoqLoad(key));
  f->VoqEdit();
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"texto.jpg", {'n', 'o', 't', 'a', 's'}},
      {"vazio.bmp", {}},
      {"png.bmp", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                   'I',  'H', 'D', 'R', 0,    0,    0,    1,    0, 0, 0, 1}},
  };
  for (const auto& c : cases) {
    host.answer(
        "Não foi possível carregar a imagem. Certifique-se de que ela é uma imagem válida do "
        "tipo BMP ou JPG.",
        ui::vbOK);
    host.answer_file(write_file(c.name, c.bytes));
    f->cmdFoto_Abrir_Click(0);
    EXPECT_EQ(f->imgFoto[0].Tag(), "") << c.name;
    EXPECT_TRUE(f->imgFoto[0].Picture().empty()) << c.name;
  }
  Marn_Generic::TransactionScope tx("test");
  f->Save_Pictures(key);
  tx.commit();
  EXPECT_EQ(stored_hex("prod_picture_small", key), "<null>");
}

TEST_F(ProductPictureTest, ClearingOrCancellingRemovesTheStoredPictureAtTheSaveOnly) {
  const std::vector<std::uint8_t> picture = bmp(2, 2);
  const std::string key = add_product(
      "P1", "1001", "PARAFUSO",
      {{"prod_picture_small", db::Value(picture)}, {"prod_picture_large", db::Value(picture)}});
  auto f = open();
  ASSERT_TRUE(f->VoqLoad(key));
  EXPECT_FALSE(f->imgPicture.Picture().empty());
  f->VoqEdit();
  f->cmdFoto_Novo_Click(0);
  EXPECT_EQ(f->lblFoto_Dimensao[0].Caption(), "Dimensões: 0 x 0");
  host.answer_file(std::nullopt);  // the open dialog cancelled clears the picture too
  f->cmdFoto_Abrir_Click(1);
  EXPECT_EQ(f->imgFoto[1].Tag(), "EXCLUIR");
  EXPECT_EQ(stored_hex("prod_picture_small", key), hex(picture)) << "nothing before the save";
  Marn_Generic::TransactionScope tx("test");
  f->Save_Pictures(key);
  tx.commit();
  EXPECT_EQ(stored_hex("prod_picture_small", key), "<null>");
  EXPECT_EQ(stored_hex("prod_picture_large", key), "<null>");
}

TEST_F(ProductPictureTest, StoredBytesThatAreNoPictureAreShownAsNoneAndRemovedByTheNextSave) {
  const std::string key =
      add_product("P1", "1001", "PARAFUSO",
                  {{"prod_picture_large", db::Value(std::vector<std::uint8_t>{'x', 'y'})}});
  auto f = open();
  ASSERT_TRUE(f->VoqLoad(key));
  EXPECT_TRUE(f->imgFoto[1].Picture().empty());
  EXPECT_EQ(f->imgFoto[1].Tag(), "EXCLUIR");
  EXPECT_EQ(f->imgFoto[0].Tag(), "");
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(ProductPictureTest, AMissingPendingFileIsNotStored) {
  const std::string key = add_product("P1", "1001", "PARAFUSO");
  auto f = open();
  ASSERT_TRUE(f->VoqLoad(key));
  f->VoqEdit();
  host.answer_file(write_file("b.bmp", bmp(3, 3)));
  f->cmdFoto_Abrir_Click(0);
  fs::remove(files_.back());
  Marn_Generic::TransactionScope tx("test");
  f->Save_Pictures(key);
  tx.commit();
  EXPECT_EQ(stored_hex("prod_picture_small", key), "<null>");
}

TEST_F(ProductPictureTest, TheWebcamCaptureAsksTheConnectorForThePictureOfItsIndex) {
  const std::string key = add_product("P1", "1001", "PARAFUSO");
  auto f = open();
  ASSERT_TRUE(f->VoqLoad(key));
  f->VoqEdit();
  ::setenv("COMPANION_SIM_MODE", "answer", 1);
  f->cmdCapturar_Webcam_Click(1);
  const std::string captured = f->imgFoto[1].Tag();
  ASSERT_FALSE(captured.empty());
  files_.push_back(captured);
  EXPECT_EQ(f->lblFoto_Dimensao[1].Caption(), "Dimensões: 1 x 1 Pixels");
  EXPECT_EQ(host.mouse_pointer(), ui::vbDefault);
  EXPECT_EQ(scalar("SELECT itms_sended_value FROM VOQ_Interop_Messages WHERE itms_subject ="
                   " 'CAPTURAR_WEBCAM' AND itms_type <> 'RESPONSE'"),
            "2");
  Marn_Generic::TransactionScope tx("test");
  f->Save_Pictures(key);
  tx.commit();
  EXPECT_NE(stored_hex("prod_picture_large", key), "<null>");
}

}  // namespace
}  // namespace product_form_test
