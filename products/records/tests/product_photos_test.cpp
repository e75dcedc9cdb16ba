// The product photos through the headless Host on the real database, opened by the menu
// command and by the order entry's photo button as the program's start installs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/program_services.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "products/screens/records/frmProduct_Foto.h"
#include "sales/order_entry/order_entry_services.h"
#include "shell/commands/command_providers.h"
#include "shell/commands/command_registry.h"

namespace {

using products::frmProduct_Foto;
namespace fs = std::filesystem;

// Both tests start from the same two products, P1 with a two-byte small picture and P2 with no
// picture, and from a scratch directory holding one readable BMP and one text file that merely has
// a picture's extension.
class ProductPhotosTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in({.name = "Ana Souza"});
    app::install_program_services();
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_picture_small) VALUES"
        " ('P1', '100', 'PARAFUSO', '\\x0102'::bytea), ('P2', '200', 'PORCA', NULL)");
    // The process id in the name keeps test processes that run side by side from sharing, and
    // deleting, each other's files.
    dir = fs::temp_directory_path() / ("photos_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0,   54, 0, 0, 0,  40,
                                 0,   0,   0,  3, 0, 0, 0, 2, 0, 0,   0,  1, 0, 24, 0,
                                 0,   0,   0,  0, 4, 0, 0, 0, 0, 0,   0,  0, 0, 0,  0,
                                 0,   0,   0,  0, 0, 0, 0, 0, 0, 255, 0,  0, 0};
    // The array is 58 bytes long, and the first test expects that same length back from the stored
    // picture.
    std::ofstream(dir / "foto.bmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(bmp), sizeof bmp);
    std::ofstream(dir / "texto.jpg") << "not a picture";
  }
  void TearDown() override {
    fs::remove_all(dir);
    SessionTest::TearDown();
  }
  // Gives the lengths of the small and large pictures as "small|large", with NULL for an empty
  // column: P1 reads "2|NULL" before a save. The key must exist, because the field is read without
  // a check for an empty result.
  std::string pictures(const char* key) {
    db::Recordset rs = conn().open(
        "SELECT COALESCE(length(prod_picture_small)::text, 'NULL') || '|' ||"
        " COALESCE(length(prod_picture_large)::text, 'NULL') FROM Product WHERE prod_pkey = $1",
        {db::Value(key)});
    return rs.Fields(0).Value().text_or_empty();
  }
  fs::path dir;
  ui_test::TestHost host;
};

TEST_F(ProductPhotosTest, MenuCommandOpensTheFormAndASaveStoresTheChosenFiles) {
  shell::CommandRegistry registry;
  shell::run_command_providers(registry);
  host.on_modal<frmProduct_Foto>([&](frmProduct_Foto& f) {
    // Saving stays disabled until a product has been looked up.
    EXPECT_FALSE(f.cmdClose.Enabled());
    // A choice made for one product is not stored for the next one.
    f.perProduto.user_type("200");
    f.perProduto.RaiseLookup(ui::kLookupCode);
    host.answer_file((dir / "foto.bmp").string());
    f.cmdFoto_Abrir_Click(0);
    f.perProduto.user_replace("100");
    f.perProduto.RaiseLookup(ui::kLookupCode);
    EXPECT_EQ(f.CurrentKey(), "P1");
    EXPECT_TRUE(f.cmdClose.Enabled());
    // The text file is refused for the large slot, and the same slot then accepts the real
    // picture, so a refusal must not block a second try.
    host.answer_file((dir / "texto.jpg").string());
    host.answer(
        "Não foi possível carregar a imagem. Certifique-se de que ela é uma imagem válida "
        "do tipo BMP ou JPG.",
        ui::vbOK);
    f.cmdFoto_Abrir_Click(1);
    host.answer_file((dir / "foto.bmp").string());
    f.cmdFoto_Abrir_Click(1);
    EXPECT_EQ(f.lblFoto_Dimensao[1].Caption(), "Dimensões: 3 x 2 Pixels");
    // Clearing slot 0 has to reach the database too: P1's stored two bytes become NULL at the
    // save.
    f.cmdFoto_Novo_Click(0);
    host.answer("Confirma a gravação dos dados?", ui::vbYes);
    f.cmdClose_Click();
    EXPECT_TRUE(f.Sucess());
  });
  (*registry.find("CALL_Cadastro_Fotos_Produto"))();
  EXPECT_EQ(pictures("P1"), "NULL|58");
  // The picture chosen while P2 was current was dropped when the product changed, so P2 is still
  // empty.
  EXPECT_EQ(pictures("P2"), "NULL|NULL");
}

TEST_F(ProductPhotosTest, OrderEntryButtonOpensTheItemsProductAndAFailedSaveSaysSo) {
  host.on_modal<frmProduct_Foto>([&](frmProduct_Foto& f) {
    EXPECT_EQ(f.CurrentKey(), "P2");
    EXPECT_EQ(f.perProduto.Description(), "PORCA");
    host.answer_file((dir / "foto.bmp").string());
    f.cmdFoto_Abrir_Click(0);
    // The file vanishes between the choice and the save. The failure expected below shows that the
    // save still depends on the file on disk.
    fs::remove(dir / "foto.bmp");
    host.answer("Confirma a gravação dos dados?", ui::vbYes);
    host.answer("Registro não atualizado!", ui::vbOK);
    f.cmdClose_Click();
    // A failed save leaves the form open with its changes pending, which is why leaving it asks
    // for confirmation.
    EXPECT_TRUE(f.cmdClose.Enabled());
    host.answer("Confirma desistência?", ui::vbYes);
    f.cmdCancelar_Click();
  });
  // The order entry passes the bar code, 200, and the form must turn it into the product key P2.
  sales::order_entry_services().product_pictures("200");
  EXPECT_EQ(pictures("P2"), "NULL|NULL");
}

}  // namespace
