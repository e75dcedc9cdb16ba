// The product's technical notes through the headless Host on the real database, opened by the
// product card's hook as the program's start installs it: a new note with its picture and file,
// a stored note opened for reading, and a file that cannot be read leaving nothing written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/program_services.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "products/form/product_card_hooks.h"
#include "products/screens/records/frmProduct_Techinical.h"

namespace {

using products::frmProduct_Techinical;
namespace fs = std::filesystem;

// Each test gets one product, one customer and a scratch directory with a real picture, an
// attachment and a text file posing as a JPG. The note form is reached through the hook, so the
// program services must be installed first.
class TechnicalNoteTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in({.name = "Ana Souza"});
    app::install_program_services();
    conn().execute_script(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('P1', '100',"
        " 'PARAFUSO');"
        "INSERT INTO Customer (cust_pkey, cust_alia) VALUES ('01000015', 'Loja Azul');");
    // The process id keeps the directories of test processes running side by side apart.
    dir = fs::temp_directory_path() / ("notes_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // A one-pixel BMP picture and a file to attach.
    const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0,   54, 0, 0, 0,  40,
                                 0,   0,   0,  1, 0, 0, 0, 1, 0, 0,   0,  1, 0, 24, 0,
                                 0,   0,   0,  0, 4, 0, 0, 0, 0, 0,   0,  0, 0, 0,  0,
                                 0,   0,   0,  0, 0, 0, 0, 0, 0, 255, 0,  0, 0};
    std::ofstream(dir / "foto.bmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(bmp), sizeof bmp);
    std::ofstream(dir / "manual.pdf", std::ios::binary) << "%PDF-1.4 manual";
    std::ofstream(dir / "falsa.jpg", std::ios::binary) << "not a picture";
  }
  void TearDown() override {
    fs::remove_all(dir);
    SessionTest::TearDown();
  }
  std::string value(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_() ? "<none>" : rs.Fields(0).Value().text_or_empty();
  }
  fs::path dir;
  ui_test::TestHost host;
};

TEST_F(TechnicalNoteTest, ANewNoteIsStoredWithItsPictureFileAndCustomer) {
  host.on_modal<frmProduct_Techinical>([&](frmProduct_Techinical& f) {
    EXPECT_EQ(f.panProduto.Caption(), "100 - PARAFUSO");
    EXPECT_TRUE(f.cmdSalvar.Enabled());
    EXPECT_FALSE(f.cmdAnexoSalvar.Enabled());
    // The first save is tried with nothing filled in. It is refused for the title, and the form
    // stays open for the rest of the test.
    host.answer("É obrigatória a especificação de um título.", ui::vbOK);
    f.cmdSalvar_Click();
    host.answer_file((dir / "falsa.jpg").string());
    host.answer("A imagem selecionada não é válida!", ui::vbOK);
    f.cmdImagemProcurar_Click();
    // A refused picture must leave no name behind, or the form would show an image it does not
    // hold.
    EXPECT_EQ(f.panImagem.Caption(), "");
    host.answer_file((dir / "foto.bmp").string());
    f.cmdImagemProcurar_Click();
    host.answer_file((dir / "manual.pdf").string());
    f.cmdAnexoProcurar_Click();
    // The box can be ticked only once the note has a customer, so it is checked before and after
    // the lookup.
    EXPECT_FALSE(f.chkShow_Vivi.Enabled());
    // The short code is enough: typing 15 finds the customer whose key is 01000015, and that full
    // key is what the note stores.
    f.perCustomer.user_type("15");
    f.perCustomer.RaiseLookup(ui::kLookupCode);
    EXPECT_EQ(f.perCustomer.Description(), "Loja Azul");
    ASSERT_TRUE(f.chkShow_Vivi.Enabled());
    f.chkShow_Vivi.user_click();
    f.txtTitulo.SetText("  Montagem ");
    f.cmdSalvar_Click();
  });
  // The arguments are the product, the note and whether it may be edited. An empty note key opens
  // a new note, and this save is expected to create its row.
  products::product_card::note_form()("P1", "", true);
  // The title is stored trimmed, the files under their bare names without the directory, and the
  // picture whole, at 58 bytes. The attachment is decoded to text so that its content is compared
  // and not just its length.
  EXPECT_EQ(value("SELECT prte_title || '|' || prte_image_name || '|' || prte_anexo_name || '|' ||"
                  " length(prte_image) || '|' || convert_from(prte_anexo, 'UTF8') || '|' ||"
                  " prte_cust_fkey || '|' || prte_show_in_vivi || '|' || prte_cuse_fkey FROM"
                  " Product_Techinical WHERE prte_prod_fkey = 'P1'"),
            "Montagem|foto.bmp|manual.pdf|58|%PDF-1.4 manual|01000015|1|0000000001");
}

TEST_F(TechnicalNoteTest, AStoredNoteOpensForReadingAndItsFileSavesToDisk) {
  // The text has an accented letter and is stored as UTF-8 bytes, so the comparison at the end
  // would catch a conversion on the way to disk.
  conn().execute(
      "INSERT INTO Product_Techinical (prte_pkey, prte_prod_fkey, prte_title, prte_anexo_name,"
      " prte_anexo) VALUES ('N1', 'P1', 'Guia', 'guia.txt', convert_to('conteúdo', 'UTF8'))");
  host.on_modal<frmProduct_Techinical>([&](frmProduct_Techinical& f) {
    EXPECT_EQ(f.txtTitulo.Text(), "Guia");
    // Opened for reading, the note can be neither saved nor lose its attachment, but the
    // attachment can still be copied to disk.
    EXPECT_FALSE(f.cmdSalvar.Enabled());
    EXPECT_FALSE(f.cmdAnexoExcluir.Enabled());
    ASSERT_TRUE(f.cmdAnexoSalvar.Enabled());
    host.answer_file(std::nullopt);  // cancelled: nothing written, nothing said
    f.cmdAnexoSalvar_Click();
    host.answer_file((dir / "saida.txt").string());
    host.answer("Anexo salvo com sucesso.", ui::vbOK);
    f.cmdAnexoSalvar_Click();
    // Writing the attachment does not close the form, so the handler leaves it explicitly to end
    // the modal call.
    f.cmdSair_Click();
  });
  products::product_card::note_form()("P1", "N1", false);
  std::ifstream in(dir / "saida.txt");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "conteúdo");
}

TEST_F(TechnicalNoteTest, AFileThatCannotBeReadLeavesNoNote) {
  host.on_modal<frmProduct_Techinical>([&](frmProduct_Techinical& f) {
    host.answer_file((dir / "manual.pdf").string());
    f.cmdAnexoProcurar_Click();
    // The file is removed after it was chosen, so the failure arises while saving and not while
    // choosing.
    fs::remove(dir / "manual.pdf");
    f.txtTitulo.SetText("Sem arquivo");
    host.answer("Ocorreram erros durante tentativa de salvar os dados técnicos.", ui::vbOK);
    f.cmdSalvar_Click();
    // The typed title survives the failed save, so the user can correct the attachment and try
    // again.
    EXPECT_EQ(f.txtTitulo.Text(), "Sem arquivo");
    f.cmdSair_Click();
  });
  products::product_card::note_form()("P1", "", true);
  // The product had no notes before, so a count of zero shows that no row was left without its
  // file.
  EXPECT_EQ(value("SELECT count(*) FROM Product_Techinical"), "0");
}

}  // namespace
