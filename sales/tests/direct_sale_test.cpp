// The direct-sale product form through the headless Host on the real database: the checks
// before saving, a new product with its key, code, family and fiscal columns, a code another
// product holds, two workstations taking keys at once, the change of a saved product, and the
// request that opens the form.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/interop/mod_api.h"
#include "core/numbering/numbering.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/settings/marn_generic_settings.h"
#include "sales/screens/direct_sale/Cls_Product_DirectSell.h"
#include "sales/screens/direct_sale/frm_DirectSell.h"
#include "sales/screens/direct_sale/frm_DirectSell_Foto.h"
#include "sales/tests/sales_flow_fixture.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"

namespace sales::test {
namespace {

using direct_sale::frm_DirectSell;

// Base for the form tests and for the picture tests further down. It supplies the master rows and
// settings a new product needs, a form already valid for saving, and a reader for the validation
// messages.
class DirectSaleTest : public SalesFlowTest {
 protected:
  void SetUp() override {
    SalesFlowTest::SetUp();
    // ValuesValidation reports its findings through the pendencies dialog, so that dialog has to
    // be registered before a test can provoke one.
    security::register_pending_dialog();
    // Factory 010007 becomes the default manufacturer below, and supplier 000042 is the one the
    // tests look up as "42". The unit may exist already, hence ON CONFLICT.
    conn().execute_script(
        "INSERT INTO Factory (fact_pkey, fact_code, fact_desc) VALUES ('010007', '0007',"
        " 'Fábrica Sete');"
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES ('01000042', '000042',"
        " 'Fornecedor 42');"
        "INSERT INTO Unit_Measure (unme_pkey, unme_desc) VALUES ('UN', 'UNIDADE') ON CONFLICT DO"
        " NOTHING;");
    Marn_Generic::SaveSetting("FACTORY_DEFAULT", "S", "010007", "", "VoqMarn");
    // A new product takes its unit from this setting; the saved row is checked for UN.
    Marn_Generic::SaveSetting("CAD_PROD_DEFA_UN", "S", "UN", "", "VoqMarn");
  }
  std::string scalar(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }
  // A form filled as a user fills a new finished product.
  void fill(frm_DirectSell& f, const std::string& code = "DS-1") {
    f.Load();
    // With the manual option the product code is exactly the text entered, so tests can look for
    // it in prod_bar__code.
    f.optCode_Manual.SetValue(true);
    f.optCode_Manual_Click();
    f.txtCodigo.SetText(code);
    f.txtDesc_Prod.SetText("Peça sob medida");
    // The first entry of each list is enough to count as filled in; index -1 means nothing is
    // chosen, which the SPED case relies on.
    for (ui::ComboBox* c : {&f.cboSituacao_Trib_A, &f.cboSituacao_Trib_B, &f.cboCST_PIS,
                            &f.cboCST_COFINS, &f.cboSPED_Tipo})
      c->SetListIndex(0);
    // The mask turns these eight digits into 8467.99.00, the form in which the column stores them.
    Voq_Proc::SetMaskText(f.mskClass_Fiscal, "84679900");
    f.txtSell_Pric.SetValue(25.5);
    f.txtBuy_Price.SetValue(12.25);
  }
  // Runs the validation, which must fail, and returns the first column of each record the dialog
  // shows. The dialog is handled inside ValuesValidation, so the list is complete when that call
  // returns.
  std::vector<std::string> pendencies_of(frm_DirectSell& f) {
    std::vector<std::string> seen;
    host.on_modal<frmSecurity_Pendencias>([&](frmSecurity_Pendencias& d) {
      // Report records count from 0, and the dialog has to be hidden for the modal call to return.
      for (int i = 0; i < d.rptPendencias.Records().Count(); ++i)
        seen.push_back(d.rptPendencias.Records().Record(i).Item(0).Value().text_or_empty());
      d.Hide();
    });
    EXPECT_FALSE(f.ValuesValidation());
    return seen;
  }
};

// Each case starts from a valid form and spoils one field, so the list must hold exactly one
// message. A second entry would mean that a check fires on a field that was left valid.
TEST_F(DirectSaleTest, EachBadFieldIsListedAndNothingIsSaved) {
  struct Case {
    const char* what;
    std::function<void(frm_DirectSell&)> spoil;
    std::string expected;
  };
  // The two rate cases lie 0.01 above the limits of 99 and 100, and the NCM case is one digit
  // short of eight.
  const Case cases[] = {
      {"NCM de 7 dígitos",
       [](frm_DirectSell& f) { Voq_Proc::SetMaskText(f.mskClass_Fiscal, "8467990"); },
       "Classificação Fiscal do Produto (Código NCM) deve ter 8 dígitos."},
      {"ICMS acima de 99", [](frm_DirectSell& f) { f.txtAliquota_ICMS.SetValue(99.01); },
       "Alíquota do ICMS"},
      {"base acima de 100", [](frm_DirectSell& f) { f.txtBase_ICMS.SetValue(100.01); },
       "Base de Cálculo do ICMS"},
      {"código vazio", [](frm_DirectSell& f) { f.txtCodigo.SetText(" "); },
       "Código do Produto ou Serviço"},
      {"sem tipo SPED", [](frm_DirectSell& f) { f.cboSPED_Tipo.SetListIndex(-1); },
       "O campo \"Tipo do Item (SPED Fiscal)\" é de preenchimento obrigatório."},
      {"preço forçado",
       [](frm_DirectSell& f) {
         // A zero sale price is refused only while this setting is on, so the case needs both the
         // setting and the price.
         Marn_Generic::SaveSetting("DS_FORCAR_PRECO", "N", "1", "", "VoqMarn");
         f.txtSell_Pric.SetValue(0);
       },
       "O campo \"Preço de Venda\" é de preenchimento obrigatório (forçado via parâmetro)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frm_DirectSell f;
    fill(f);
    c.spoil(f);
    EXPECT_EQ(pendencies_of(f), std::vector<std::string>{c.expected});
    // Settings outlive the form, so the forced price is switched off again before the next case
    // and before the limit checks below.
    Marn_Generic::SaveSetting("DS_FORCAR_PRECO", "N", "0", "", "VoqMarn");
  }
  // The limits themselves pass; a service skips the fiscal checks.
  frm_DirectSell f;
  fill(f);
  f.txtAliquota_ICMS.SetValue(99);
  f.txtBase_ICMS.SetValue(100);
  EXPECT_TRUE(f.ValuesValidation());
  // The same form is turned into a service while its rates still stand at the limits.
  f.optTipo_Servico.SetValue(true);
  f.optTipo_Servico_Click();
  EXPECT_TRUE(f.ValuesValidation());
  // Keys given to new products begin with ##, so a count of zero shows that validating wrote no
  // product.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Product WHERE prod_pkey LIKE '##%'"), "0");
}

TEST_F(DirectSaleTest, ANewProductGetsItsKeyCodeFamilyAndSupplier) {
  frm_DirectSell f;
  fill(f);
  // Setting the code does not fetch the supplier; the lookup does, and it resolves "42" to the
  // supplier with code 000042.
  f.perFornecedor.SetCode("42");
  f.perFornecedor.RaiseLookup(ui::kLookupCode);
  f.txtReferencia_Fornecedor.SetText("REF-9");
  // The answer is queued before the click because the confirmation is asked while cmdClose_Click
  // runs. Despite its name, cmdClose is the button that saves.
  host.answer("Confirma a gravação dos dados?", ui::vbYes);
  f.cmdClose_Click();
  ASSERT_TRUE(f.Sucess()) << ::testing::PrintToString(host.dialog_texts());
  // No other ## key exists yet, so numbering starts at 1.
  EXPECT_EQ(f.CurrentKey(), "##00000000000001");
  // Family, manufacturer and unit were never entered on the form; they are filled in by the save.
  EXPECT_EQ(scalar("SELECT prod_bar__code || '|' || prod_fal3_fkey || '|' || prod_fact_fkey || '|'"
                   " || prod_fisc_clas || '|' || prod_unit || '|' || prod_acabado || '|' ||"
                   " prod_buy__pric::numeric(10,2) FROM Product WHERE prod_pkey = $1",
                   {db::Value(f.CurrentKey())}),
            "DS-1|01999999|010007|8467.99.00|UN|1|12.25");
  // The supplier chosen on the form gets a quotation at the purchase price of 12.25, marked as
  // preferred.
  EXPECT_EQ(scalar("SELECT proq_dist_fkey || '|' || proq_unit_pric::numeric(10,2) || '|' ||"
                   " proq_preferencial FROM Product_Quotation WHERE proq_prod_fkey = $1",
                   {db::Value(f.CurrentKey())}),
            "01000042|12.25|true");
  EXPECT_EQ(scalar("SELECT disp_refe FROM Distributor_Product WHERE disp_prod_fkey = $1",
                   {db::Value(f.CurrentKey())}),
            "REF-9");
  // Creating the product with a cost leaves one entry in the cost log.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Produto_Custo_Log WHERE prclg_prod_fkey = $1",
                   {db::Value(f.CurrentKey())}),
            "1");
}

TEST_F(DirectSaleTest, AServiceIsWrittenWithTheServiceTaxColumns) {
  frm_DirectSell f;
  fill(f);
  f.optTipo_Servico.SetValue(true);
  f.optTipo_Servico_Click();
  f.txtTax3_Rate.SetValue(5);
  // VoqSave is called directly, so no confirmation has to be answered.
  ASSERT_TRUE(f.VoqSave());
  // The service overrides what fill entered: tax situation 0 and 41, a classification of zeros in
  // place of 84679900, service 1 with finished 0, and no csti key. The rate of 5 goes to
  // prod_defa_tax3.
  EXPECT_EQ(scalar("SELECT prod_trib_situ_a || prod_trib_situ || '|' || prod_fisc_clas || '|' ||"
                   " prod_service || prod_acabado || '|' || prod_defa_tax3::int || '|' ||"
                   " COALESCE(prod_csti_fkey, 'null') FROM Product WHERE prod_pkey = $1",
                   {db::Value(f.CurrentKey())}),
            "041|00000000|10|5|null");
}

TEST_F(DirectSaleTest, ACodeAnotherProductHoldsIsRefusedAndTheNextSaveCreates) {
  frm_DirectSell f;
  fill(f, "000001");  // the code of P1
  host.answer(
      "Já existe um produto com o mesmo código manual especificado. Substitua por outro e tente "
      "novamente.",
      ui::vbOK);
  // A refused save must leave neither a row nor a key behind. A key kept on the form would make
  // the retry look like a change to an existing product.
  EXPECT_FALSE(f.VoqSave());
  EXPECT_TRUE(f.CurrentKey().empty());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Product WHERE prod_pkey LIKE '##%'"), "0");
  // The same form is saved again with only the code replaced, so the refusal must not have spoiled
  // its other entries.
  f.txtCodigo.SetText("DS-2");
  ASSERT_TRUE(f.VoqSave());
  EXPECT_EQ(scalar("SELECT prod_bar__code FROM Product WHERE prod_pkey = $1",
                   {db::Value(f.CurrentKey())}),
            "DS-2");
}

TEST_F(DirectSaleTest, TwoWorkstationsSavingAtOnceNeverShareAKey) {
  // This transaction plays the other workstation: it holds the numbering lock for Product and has
  // inserted key 1 without committing it.
  conn().begin_transaction();
  core::lock_numbering(conn(), "Product");
  conn().execute(
      "INSERT INTO Product (prod_pkey, prod_bar__code) VALUES ('##00000000000001', 'OTHER')");
  std::thread release([&] {
    // The pause gives the save below time to reach the numbering while the lock is still held.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    conn().commit();
  });
  frm_DirectSell f;
  fill(f);
  const bool saved = f.VoqSave();
  // The join comes before the assertion, because a failed ASSERT returns from the test and
  // destroying a thread that is still joinable ends the process.
  release.join();
  ASSERT_TRUE(saved);
  // Key 2 proves that the save waited for the commit and then saw key 1; numbering read any
  // earlier would have yielded 1 again.
  EXPECT_EQ(f.CurrentKey(), "##00000000000002");
}

TEST_F(DirectSaleTest, AChangedProductKeepsItsCostAndQuotesTheStoredOne) {
  frm_DirectSell first;
  fill(first);
  ASSERT_TRUE(first.VoqSave());
  const std::string key = first.CurrentKey();

  // A second form loads the product by key, so the values below come from the database and not
  // from the form that saved them.
  frm_DirectSell f;
  f.Load();
  f.VoqLoad(key);
  EXPECT_EQ(f.txtDesc_Prod.Text(), "Peça sob medida");
  // The purchase price is hidden for a saved product, so this save has no entered cost and must
  // fall back on the stored 12.25.
  EXPECT_FALSE(f.txtBuy_Price.Visible());
  f.txtSell_Pric.SetValue(30);
  // The first save had no supplier, so the quotation checked at the end comes from this one.
  f.perFornecedor.SetCode("42");
  f.perFornecedor.RaiseLookup(ui::kLookupCode);
  ASSERT_TRUE(f.VoqSave());
  EXPECT_EQ(f.CurrentKey(), key);
  EXPECT_EQ(scalar("SELECT prod_sell_price::int || '|' || prod_buy__pric::numeric(10,2) || '|' ||"
                   " prod_bar__code FROM Product WHERE prod_pkey = $1",
                   {db::Value(key)}),
            "30|12.25|DS-1");
  // Still the single entry from the creation: a change that leaves the cost alone logs nothing.
  EXPECT_EQ(
      scalar("SELECT COUNT(*) FROM Produto_Custo_Log WHERE prclg_prod_fkey = $1", {db::Value(key)}),
      "1");
  EXPECT_EQ(scalar("SELECT proq_unit_pric::numeric(10,2)::text FROM Product_Quotation WHERE"
                   " proq_prod_fkey = $1",
                   {db::Value(key)}),
            "12.25");
}

TEST_F(DirectSaleTest, TheRequestMakesTheFamilyAndHandsBackOnlyASavedKey) {
  // With the family row gone, the request itself has to create it. The row is checked at the end,
  // although the form was closed without saving.
  conn().execute("DELETE FROM FamilyL3 WHERE fal3_pkey = '01999999'");
  host.on_modal<frm_DirectSell>([](frm_DirectSell& f) {
    // The description and classification passed to Create arrive in the form, the latter already
    // masked: 73181500 shows as 7318.15.00.
    EXPECT_EQ(f.txtDesc_Prod.Text(), "Parafuso especial");
    EXPECT_EQ(f.mskClass_Fiscal.Text(), "7318.15.00");
    f.Unload();  // closed without saving
  });
  direct_sale::Cls_Product_DirectSell request;
  std::string key = "P1";
  request.Create(true, key, "Parafuso especial", "73181500");
  EXPECT_FALSE(request.Sucess());
  // The key passed in was P1, yet nothing was saved, so the request must hand back no key at all.
  EXPECT_TRUE(request.CurrentKey().empty());
  EXPECT_EQ(scalar("SELECT fal3_desc FROM FamilyL3 WHERE fal3_pkey = '01999999'"), "VENDA DIRETA");
}

TEST_F(DirectSaleTest, WithoutADefaultManufacturerTheSaveButtonIsOff) {
  Marn_Generic::SaveSetting("FACTORY_DEFAULT", "S", "", "", "VoqMarn");
  // The warning appears during Load, so its answer has to be queued before the form is loaded.
  host.answer(
      "Atenção! Não existe nenhum fabricante padrão configurado para os Produtos Especiais. "
      "Contacte o suporte técnico.",
      ui::vbOK);
  frm_DirectSell f;
  f.Load();
  EXPECT_FALSE(f.cmdClose.Enabled());
}

}  // namespace
}  // namespace sales::test

namespace sales::test {
namespace {

// Builds only the 54 header bytes of a BMP (14 for the file, 40 for the image) with no pixels
// behind them. That is enough for the dialog to read the dimensions, and it makes the stored
// length easy to recognise.
std::vector<std::uint8_t> bmp(int width, int height) {
  std::vector<std::uint8_t> b(54, 0);
  b[0] = 'B';
  b[1] = 'M';
  // Width and height are 32-bit little-endian values at offsets 18 and 22: 640 is 0x280, so its
  // bytes are 80 02 00 00.
  for (int i = 0; i < 4; ++i) {
    b[18 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(width) >> (8 * i));
    b[22 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (8 * i));
  }
  return b;
}

// Adds temporary picture files to the direct-sale fixture and deletes them after each test.
class DirectSalePictureTest : public DirectSaleTest {
 protected:
  void TearDown() override {
    for (const std::string& path : files_) {
      std::error_code ec;
      // The error_code overload keeps a file that cannot be removed from throwing, so the base
      // TearDown still runs.
      std::filesystem::remove(path, ec);
    }
    DirectSaleTest::TearDown();
  }
  // Returns the full path, which the tests later compare with the picture's Tag. The stream closes
  // on return, so the content is on disk before a dialog opens the file.
  std::string write_file(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    // The name is appended directly, so the folder has to end with its separator.
    const std::string path = mod_API::GetTempFolder() + "direct_sale_picture_" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    files_.push_back(path);
    return path;
  }
  // Gives the byte lengths of the small and the large picture, with "-" for a null column: "-|54"
  // means that only the large one is stored.
  std::string stored_sizes(const std::string& key) {
    return scalar(
        "SELECT COALESCE(length(prod_picture_small)::text, '-') || '|' ||"
        " COALESCE(length(prod_picture_large)::text, '-') FROM Product WHERE prod_pkey = $1",
        {db::Value(key)});
  }
  // Shows the picture dialog from the form's button and runs `use` on it.
  void in_dialog(frm_DirectSell& f, std::function<void(direct_sale::frm_DirectSell_Foto&)> use) {
    // The handler is registered first because the button's click shows the dialog modally and
    // returns once `use` has closed it.
    host.on_modal<direct_sale::frm_DirectSell_Foto>(use);
    f.cmdFoto_Click();
  }

 private:
  std::vector<std::string> files_;
};

// Pictures chosen over two visits are both kept; leaving with "&Fechar" changes nothing; a file
// that is no BMP or JPEG is refused; the save stores the files and a cleared picture is removed.
TEST_F(DirectSalePictureTest, PicturesChosenInTheDialogAreStoredAndAClearedOneIsRemoved) {
  const std::string small = write_file("small.bmp", bmp(640, 480));
  const std::string large = write_file("large.bmp", bmp(1024, 768));
  // The extension says JPEG but the content is plain text, so the refusal must come from reading
  // the file and not from its name.
  const std::string text = write_file("notes.jpg", {'t', 'e', 'x', 't'});
  frm_DirectSell f;
  fill(f);
  in_dialog(f, [&](direct_sale::frm_DirectSell_Foto& d) {
    // The chosen path is queued before the click, since the file dialog opens inside it. Slot 0 is
    // the small picture and slot 1 the large one.
    host.answer_file(small);
    d.cmdFoto_Abrir_Click(0);
    EXPECT_EQ(d.lblFoto_Dimensao[0].Caption(), "Dimensões: 640 x 480 Pixels");
    d.cmdClose_Click();
  });
  in_dialog(f, [&](direct_sale::frm_DirectSell_Foto& d) {
    host.answer(
        "Não foi possível carregar a imagem. Certifique-se de que ela é uma imagem válida do "
        "tipo BMP ou JPG.",
        ui::vbOK);
    host.answer_file(text);
    d.cmdFoto_Abrir_Click(1);
    // A refused file must leave the slot as it was, with no path in its Tag.
    EXPECT_EQ(d.imgFoto[1].Tag(), "");
    host.answer_file(large);
    d.cmdFoto_Abrir_Click(1);
    // Resizing stretches the picture on screen only; the stored file still has its 54 bytes after
    // the save.
    d.chkFoto_Redimensionar[1].SetValue(ui::vbChecked);
    d.chkFoto_Redimensionar_Click(1);
    EXPECT_TRUE(d.imgFoto[1].Stretch());
    d.cmdClose_Click();
  });
  in_dialog(f, [&](direct_sale::frm_DirectSell_Foto& d) {
    // The slot is cleared inside the dialog, but cmdCancelar drops that, so the form keeps the
    // small picture. cmdClose is the button that hands changes over.
    d.cmdFoto_Novo_Click(0);
    d.cmdCancelar_Click();
  });
  // A picture's Tag on the form holds the path of the file chosen for it, which shows that both
  // visits reached the form.
  EXPECT_EQ(f.imgFoto[0].Tag(), small);
  EXPECT_EQ(f.imgFoto[1].Tag(), large);
  host.answer("Confirma a gravação dos dados?", ui::vbYes);
  f.cmdClose_Click();
  ASSERT_TRUE(f.Sucess()) << ::testing::PrintToString(host.dialog_texts());
  EXPECT_EQ(stored_sizes(f.CurrentKey()), "54|54");

  // Reopened, the stored pictures show; the small one cleared is removed by the save.
  frm_DirectSell again;
  again.Load();
  again.VoqLoad(f.CurrentKey());
  EXPECT_FALSE(again.imgFoto[0].Picture().empty());
  // A picture read from the database has an empty Tag because no file was chosen. Saving with the
  // Tag empty leaves the column alone, as the large picture shows below.
  EXPECT_EQ(again.imgFoto[0].Tag(), "");
  in_dialog(again, [&](direct_sale::frm_DirectSell_Foto& d) {
    host.answer_file(std::nullopt);  // the file dialog cancelled clears the slot
    d.cmdFoto_Abrir_Click(0);
    EXPECT_EQ(d.lblFoto_Dimensao[0].Caption(), "Dimensões: 0 x 0");
    d.cmdClose_Click();
  });
  // This Tag value marks the slot for removal; the column is emptied by the save, not by closing
  // the dialog.
  EXPECT_EQ(again.imgFoto[0].Tag(), "EXCLUIR");
  ASSERT_TRUE(again.VoqSave());
  EXPECT_EQ(stored_sizes(f.CurrentKey()), "-|54");
}

}  // namespace
}  // namespace sales::test
