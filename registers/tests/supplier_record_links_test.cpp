// The supplier record's navigation, typed-code look-up, name handling, bank field, copy from a
// customer, mandatory marks by supplier type, photo, undo and close question.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/constants.h"
#include "registers/screens/supplier/frmDistributor.h"
#include "registers/tests/supplier_record_fixture.h"

namespace {

using registers::frmDistributor;
using supplier_record_test::SupplierRecordTest;

// Works the form's buttons and boxes and checks how one action changes the other controls and,
// after a save, the stored row. Rows put in by the fixture reach the controls through VoqLoad, the
// navigation buttons or the copy from a customer; cmdEditar or VoqNew opens the fields, and
// save_ok writes them back for scalar() to read. Dialog answers are queued before the action that
// needs them. A chosen photo is only a mark in the picture's tag until the save stores it.
TEST_F(SupplierRecordTest, NavigationStepsByCodeAndByNameAndTypedCodesAreFilled) {
  add_supplier("000010", "Ágata");
  add_supplier("000020", "Bruno d'Ávila");
  add_supplier("000030", "Bruno d'Ávila");
  add_supplier("000040", "carlos");
  auto f = open();
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* key;
  };
  // The steps build on each other, each starting from the supplier the one before left on screen,
  // so their order matters. In both button arrays 0 is first, 1 last, 2 previous and 3 next. By
  // name the order is Ágata, the two Brunos, carlos; in byte order the accented and the lower-case
  // name would both come after Bruno.
  const std::vector<Step> steps = {
      {"previous with nothing shown: the last by code", [&] { f->cmdSearch_Codigo[2].Click(); },
       "01000040"},
      {"next on the last: unchanged", [&] { f->cmdSearch_Codigo[3].Click(); }, "01000040"},
      {"first", [&] { f->cmdSearch_Codigo[0].Click(); }, "01000010"},
      {"previous on the first: unchanged", [&] { f->cmdSearch_Codigo[2].Click(); }, "01000010"},
      {"next by name from Ágata", [&] { f->cmdSearch_Descricao[3].Click(); }, "01000020"},
      {"next by name skips the same name", [&] { f->cmdSearch_Descricao[3].Click(); }, "01000040"},
      {"previous by name, case and accents folded", [&] { f->cmdSearch_Descricao[2].Click(); },
       "01000030"},
      {"last by name", [&] { f->cmdSearch_Descricao[1].Click(); }, "01000040"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(f->DistKey(), s.key);
  }
  // "20" and Enter looks for the code 000020.
  f->txtCodigo.SetText("20");
  int key = ui::vbKeyReturn;
  f->txtCodigo_KeyDown(key, 0);
  EXPECT_EQ(f->DistKey(), "01000020");
  EXPECT_EQ(f->Caption(), "Ficha Cadastral de Fornecedores [Bruno d'Ávila]");
  // "99" is filled to 000099, which nobody has. The failed look-up leaves the supplier already
  // shown in place, so the key checked below is still that of code 000020.
  f->txtCodigo.SetText("99");
  host.answer(
      "O código pesquisado não foi localizado no cadastro de fornecedores. Verifique se está "
      "descrito corretamente.",
      ui::vbOK);
  f->txtCodigo_KeyDown(key, 0);
  EXPECT_EQ(f->DistKey(), "01000020");
}

TEST_F(SupplierRecordTest, NameCopiesIntoTheAliasAndABankCodeIsFilledAndLookedUp) {
  conn().execute(
      "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01001', '001',"
      " 'Banco do Brasil'), ('01341', '341', 'Itaú')");
  // The supplier stores the bank's key, "01341", while the form shows the bank's own code, "341",
  // together with its description.
  add_supplier("000001", "Com Banco", ", dist_bank_fkey", ", '01341'");
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("01000001"));
  EXPECT_EQ(f->perBanco.Code() + "/" + f->perBanco.Description(), "341/Itaú");
  f->cmdEditar.Click();
  // The box is ticked before the name is set because the copy happens as the name changes. Of the
  // 80 characters only 60 reach the alias, which is cut and not refused.
  f->chkCopiarDescricao.SetValue(1);
  f->txtDescricao.SetText(std::string(80, 'N'));
  EXPECT_EQ(f->txtFantasia.Text(), std::string(60, 'N'));
  f->perBanco.SetCode("1");
  // SetCode only places the text; the look-up has to be raised separately, as leaving the field
  // would do. It fills "1" to "001" before searching the bank.
  f->perBanco.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f->perBanco.Code() + "/" + f->perBanco.Description(), "001/Banco do Brasil");
}

TEST_F(SupplierRecordTest, ACustomerIsCopiedIntoANewSupplierWithItsDocumentMask) {
  // The blanks around the name and the lower-case "sp" are deliberate test data: the copy is
  // expected to trim the one and still find the state's entry for the other.
  conn().execute(
      "INSERT INTO Customer (cust_pkey, cust_desc, cust_alia, cust_adrr, cust_zip, cust_stat,"
      " cust_coun, cust_is___ente, cust_docu_01, cust_docu_02, cust_inet_mail, cust_email_nfe)"
      " VALUES ('01000077', ' Loja Azul ', 'AZUL', 'Rua A', '01310-100', 'sp', 'BRASIL', 1,"
      " '11222333000181', 'ISENTO', 'a@azul.com', 'nfe@azul.com')");
  auto f = open();
  ASSERT_TRUE(f->VoqNew());
  f->Load_Data_From_Customer("01999999");  // no such customer: nothing changes
  // A new supplier starts with no status chosen, so -1 shows that the unknown customer did not get
  // as far as setting "Ativo", which a successful copy does.
  EXPECT_EQ(f->cboSituacao.ListIndex(), -1);
  f->Load_Data_From_Customer("01000077");
  EXPECT_EQ(f->EditMode(), frmDistributor::kModeNew);
  EXPECT_EQ(f->cboSituacao.Text(), "Ativo");
  EXPECT_EQ(f->txtDescricao.Text(), "Loja Azul");
  EXPECT_EQ(f->cboUF.Text(), "SP - São Paulo");
  EXPECT_TRUE(f->optPessoa_Juridica.Value());
  EXPECT_EQ(f->lblRazao.Caption(), "Razão Social");
  // The 14 digits appear with the CNPJ punctuation only if the person type, taken from
  // cust_is___ente, has set the mask before the document is filled in.
  EXPECT_EQ(f->txtDocu_01.Text(), "11.222.333/0001-81");
  EXPECT_EQ(f->txtCEP.Text(), "01310-100");
  EXPECT_EQ(f->txtNFE_Email.Text(), "nfe@azul.com");
  host.answer(ui::vbOK);  // "Fornecedor Salvo!"
  save_ok(*f);
  // The document is stored as bare digits without its mask, whereas the postal code keeps its
  // hyphen. The state is stored as the two capital letters and not as the text of the list entry.
  EXPECT_EQ(scalar("SELECT dist_docu_01 || '/' || dist_zip || '/' || dist_stat || '/' ||"
                   " dist_is___ente FROM Distributor WHERE dist_desc = 'Loja Azul'"),
            "11222333000181/01310-100/SP/1");
}

TEST_F(SupplierRecordTest, ATypeMarksItsFieldsOnlyForAnActiveSupplierAndTheSaveAsksForThem) {
  conn().execute(
      "INSERT INTO Distributor_Type (dity_pkey, dity_desc, dity_obrg_adrr, dity_obrg_phon)"
      " VALUES ('00001', 'Serviços', 1, 1)");
  auto f = open();
  f->VoqNew();
  // The status is set before the type because the type marks fields only while the supplier is
  // active. Going to Inativo clears the marks and coming back restores them, without choosing the
  // type again.
  f->cboSituacao.SetListIndex(0);
  f->txtDescricao.SetText("Tipado");
  f->txtFantasia.SetText("TIPADO");
  f->cboTipoFornecedor.SetListIndex(0);
  EXPECT_EQ(f->txtEndereco.Tag(), "|ENDEREÇO COMERCIAL");
  EXPECT_EQ(f->txtTelefone.BackColor(), ui::RGB(255, 255, 192));
  f->cboSituacao.SetListIndex(1);  // Inativo: nothing marked
  EXPECT_EQ(f->txtEndereco.Tag(), "");
  f->cboSituacao.SetListIndex(0);
  // With the telephone filled, only the address is still missing. That single flag of the type
  // asks for four fields (street address, number, district and postal code), which gives the four
  // rows expected below.
  f->txtTelefone.SetText("11 5555-0000");
  const auto rows = save(*f);
  // The rows are joined so that each message can be searched for wherever it stands; their order
  // is not part of this test.
  std::string all;
  for (const auto& r : rows) all += r + "\n";
  for (const char* name : {"ENDEREÇO COMERCIAL", "NÚMERO do Endereço Comercial",
                           "BAIRRO do Endereço Comercial", "CEP do Endereço Comercial"})
    EXPECT_NE(all.find(std::string("O campo ") + name + " é de preenchimento obrigatório"),
              std::string::npos)
        << all;
  EXPECT_EQ(all.find("TELEFONE"), std::string::npos) << all;
  EXPECT_EQ(rows.size(), 4u);
}

TEST_F(SupplierRecordTest, APhotoIsStoredRemovedOrKeptAndABadPictureIsRefused) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "voq-supplier-photo-test";
  fs::create_directories(dir);
  const std::string good = (dir / "ok.bmp").string();
  const std::string bad = (dir / "bad.jpg").string();
  {
    // A 1 x 1 24-bit bitmap.
    const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0,   54, 0, 0, 0,  40,
                                 0,   0,   0,  1, 0, 0, 0, 1, 0, 0,   0,  1, 0, 24, 0,
                                 0,   0,   0,  0, 4, 0, 0, 0, 0, 0,   0,  0, 0, 0,  0,
                                 0,   0,   0,  0, 0, 0, 0, 0, 0, 255, 0,  0, 0};
    // The stream is a temporary, closed at the end of the statement, so the file is complete on
    // disk before the form tries to read it.
    std::ofstream(good, std::ios::binary).write(reinterpret_cast<const char*>(bmp), sizeof bmp);
    std::ofstream(bad) << "não é uma imagem";
  }
  add_supplier("000001", "Foto", ", dist_status, dist_alia, dist_coun", ", '2', 'F', 'BRASIL'");
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("01000001"));
  f->cmdEditar.Click();
  host.answer_file(bad);
  host.answer(
      "Não foi possível carregar a imagem. Certifique-se de que ela é uma imagem válida do tipo "
      "BMP ou JPG.",
      ui::vbOK);
  f->cmdFoto_Abrir.Click();
  // An empty tag after the refusal means no change to the photo, so a picture that cannot be read
  // neither replaces nor removes the stored one.
  EXPECT_EQ(f->imgFoto.Tag(), "");
  host.answer_file(good);
  f->cmdFoto_Abrir.Click();
  EXPECT_EQ(f->imgFoto.Tag(), good);
  host.answer(ui::vbOK);
  save_ok(*f);
  // 58 is the number of bytes in the array above, so the file's content is stored at its full
  // length and not converted to another size.
  EXPECT_EQ(scalar("SELECT length(dist_foto) FROM Distributor"), "58");
  EXPECT_FALSE(f->imgFoto.Picture().empty());

  f->cmdEditar.Click();  // saving without touching the photo keeps it
  host.answer(ui::vbOK);
  save_ok(*f);
  EXPECT_EQ(scalar("SELECT length(dist_foto) FROM Distributor"), "58");

  f->cmdEditar.Click();
  host.answer_file(std::nullopt);  // a cancelled dialog marks the photo for removal
  f->cmdFoto_Abrir.Click();
  // The tag thus has three meanings for the save: empty keeps the stored photo, a path replaces it
  // and this mark sets the column to null.
  EXPECT_EQ(f->imgFoto.Tag(), frmDistributor::kRemovePhoto);
  host.answer(ui::vbOK);
  save_ok(*f);
  EXPECT_EQ(scalar("SELECT dist_foto FROM Distributor"), "<null>");
  fs::remove_all(dir);
}

TEST_F(SupplierRecordTest, UndoAndTheCloseQuestionKeepWhatWasTyped) {
  add_supplier("000001", "Guardado", ", dist_status", ", '2'");
  auto f = open();
  f->VoqNew();
  f->txtDescricao.SetText("Digitado");
  f->cmdDesfazer.Click();  // creating: locked, but the text stays
  EXPECT_EQ(f->EditMode(), frmDistributor::kModeEmpty);
  EXPECT_EQ(f->txtDescricao.Text(), "Digitado");
  EXPECT_TRUE(f->txtDescricao.Locked());

  ASSERT_TRUE(f->VoqLoad("01000001"));
  f->cmdEditar.Click();
  f->txtDescricao.SetText("Mudado");
  // Answering No keeps the window loaded and still in editing mode, so the changed name can go on
  // being edited until the undo below discards it.
  host.answer(ui::vbNo);
  f->user_close();
  EXPECT_TRUE(f->loaded());
  EXPECT_EQ(f->EditMode(), frmDistributor::kModeEditing);
  f->cmdDesfazer.Click();  // editing: the stored supplier again
  EXPECT_EQ(f->txtDescricao.Text(), "Guardado");
  EXPECT_EQ(f->EditMode(), frmDistributor::kModeViewing);
  f->user_close();  // viewing: nothing asked
  EXPECT_FALSE(f->loaded());
}

}  // namespace

namespace {

TEST_F(SupplierRecordTest, ANewSupplierStartsFromTheSetUpValuesNotFromTheOneShown) {
  conn().execute("INSERT INTO Distributor_Type (dity_pkey, dity_desc) VALUES ('00001', 'Peças')");
  conn().execute("INSERT INTO seller (sell_pkey, sell_alia) VALUES ('010010000001', 'Rui')");
  // The earlier supplier has values that differ from a new one's in the type, criticality, tax
  // option, seller and discount, so anything carried over would show up in the checks.
  add_supplier("000001", "Anterior",
               ", dist_dity_fkey, dist_criticidade, dist_simples_nacional, dist_sell_fkey,"
               " dist_mkt_classe, dist_desconto_padrao, dist_status, dist_alia, dist_coun",
               ", '00001', 2, 1, '010010000001', 'A', 5, '2', 'ANT', 'BRASIL'");
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("01000001"));
  EXPECT_EQ(f->cboVendedor.Text(), "Rui");
  ASSERT_TRUE(f->VoqNew());
  EXPECT_EQ(f->cboTipoFornecedor.ListIndex(), -1);
  EXPECT_EQ(f->cboCriticidade.ListIndex(), 0);
  EXPECT_EQ(f->chkSimples.Value(), 0);
  EXPECT_EQ(f->cboSituacao.ListIndex(), -1);
  EXPECT_EQ(f->txtPais.Text(), "BRASIL");
  EXPECT_EQ(f->panData_Criacao.Caption(), "");
  f->cboSituacao.SetListIndex(0);
  f->txtDescricao.SetText("Novo");
  f->txtFantasia.SetText("NOVO");
  host.answer(ui::vbOK);
  save_ok(*f);
  // The "-" stands for null: with no choice made, the type and the seller are stored as null and
  // not as empty text, while the criticality, the option and the discount become 0.
  EXPECT_EQ(scalar("SELECT COALESCE(dist_dity_fkey, '-') || '/' || dist_criticidade || '/' ||"
                   " dist_simples_nacional || '/' || COALESCE(dist_sell_fkey, '-') || '/' ||"
                   " dist_desconto_padrao::int || '/' || COALESCE(dist_foto::text, '-')"
                   " FROM Distributor WHERE dist_desc = 'Novo'"),
            "-/0/0/-/0/-");
}

TEST_F(SupplierRecordTest, ASupplierDeletedWhileChangedIsReportedAsNotSaved) {
  add_supplier("000001", "Some", ", dist_status, dist_alia, dist_coun", ", '2', 'S', 'BRASIL'");
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("01000001"));
  f->cmdEditar.Click();
  // The row is removed directly on the connection, so the form still holds the supplier as loaded
  // and learns of the deletion only when its update finds nothing to change.
  conn().execute("DELETE FROM Distributor");  // another workstation
  host.answer(
      "O fornecedor não existe mais no cadastro: foi excluído por outro usuário enquanto era "
      "alterado.",
      ui::vbOK);
  host.answer("O fornecedor NÃO foi salvo.", ui::vbOK);
  save_ok(*f);
  // The form stays in editing mode with the fields as they were, and the empty table below shows
  // that the save did not insert the supplier again.
  EXPECT_EQ(f->EditMode(), frmDistributor::kModeEditing);
  EXPECT_EQ(scalar("SELECT count(*) FROM Distributor"), "0");
  host.answer(ui::vbYes);  // closing while editing
  f->user_close();
}

TEST_F(SupplierRecordTest, LeavingTheDocumentWarnsOfAnotherSupplierAndABadPostalCodeSendsNothing) {
  add_supplier("000009", "Dono", ", dist_docu_01", ", '52998224725'");
  auto f = open();
  f->VoqNew();
  Voq_Proc::SetMaskText(f->txtDocu_01, "52998224725");
  host.answer("Atenção, o CPF informado já está em uso pelo fornecedor:\r\n\r\n000009 - Dono",
              ui::vbOK);
  // Setting the text does not move the focus, so the handler is called directly. The number is
  // compared without its mask, and the warning names the owner by code and name.
  f->txtDocu_01_LostFocus();
  EXPECT_EQ(host.dialogs().back().instruction, "CPF Repetido!");
  f->cboUF.SetListIndex(28);  // abroad: no warning
  f->txtDocu_01_LostFocus();
  host.answer("O CEP informado é inválido. Digite um CEP válido para realizar a consulta.",
              ui::vbOK);
  f->txtCEP.SetText("123");
  f->cmdConsultar_CEP[0].Click();
  // A CPF is no CNPJ for the registration look-up: nothing is sent.
  host.answer("O CNPJ informado é inválido. Digite um CNPJ válido para realizar a consulta.",
              ui::vbOK);
  f->cmdConsultar_CNPJ_Click();
  host.answer(ui::vbYes);  // closing while creating
  f->user_close();
}

}  // namespace
