// The NF-e settings window: what a branch's stored values show, what saving writes (the mail
// password encrypted), the validation items that keep it from saving, and the early writes of
// the mail test.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/settings/marn_generic_settings.h"
#include "fiscal/screens/nfe_config/frmNFE_Config.h"
#include "fiscal/tests/nota_fiscal_saved_fixture.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "security/pending/PendingDialog.h"
#include "security/secrets/secret_setting.h"
#include "security/tests/listed_pending_items.h"

namespace fiscal::test {
namespace {

// Runs the real window against stored settings, with the test host answering its message boxes and
// a listing dialog collecting the validation texts in pending.
class NfeConfigFormTest : public NotaFiscalSavedDocumentTest {
 protected:
  void SetUp() override {
    NotaFiscalSavedDocumentTest::SetUp();
    // Setting the factory hands back the previous one, which TearDown must restore: the lambda
    // captures this and would otherwise be called after the fixture is destroyed.
    saved_ = security::set_pending_dialog_factory(
        [this] { return std::make_unique<security_test::ListedItems>(pending); });
    conn().execute(
        "UPDATE Site SET site_desc = 'Matriz', site_alia = 'MTZ' WHERE site_code = '001'");
    site("002", "RJ", "", {{"site_desc", "Filial Rio"}, {"site_alia", "RIO"}});
    // An empty site stores the row shared by all branches; the module path and the time zone live
    // there, while the keys in the loop below belong to branch 001.
    store("NFE_MODULE", "", "/opt/voqmarn/voqmarn_nfe.exe");
    store("NFE_TIME_ZONE", "", "-2");
    // Several values differ from what a save writes, so the tests can tell a save from no save:
    // "200" becomes "400", and the mask "abc" becomes "0".
    for (const auto& [key, value] :
         std::vector<std::pair<std::string, std::string>>{{"NFE_XML_VERSAO", "200"},
                                                          {"NFE_TRANSMISSOR", "FISCO"},
                                                          {"NFE_MODO_OPERACAO", "2"},
                                                          {"NFE_INFO_LOTE", "1"},
                                                          {"NFE_CODE_MASK", "abc"},
                                                          {"NFE_TIME_DIF_SERVIDOR", "1,5"},
                                                          {"NFE_MAIL_Pass", "antiga"}})
      store(key, "001", value);
  }
  void TearDown() override {
    security::set_pending_dialog_factory(std::move(saved_));
    NotaFiscalSavedDocumentTest::TearDown();
  }
  // Writes the row by SQL, so a value can be planted that the window itself would not save, such
  // as a plain-text password. The delete ignores the key's letter case, so no older spelling stays
  // beside the new row, and an empty site is stored as NULL.
  void store(const std::string& key, const std::string& site, const std::string& value) {
    conn().execute(
        "DELETE FROM VOQ_Setting WHERE upper(sett_pkey) = upper($1) AND COALESCE(sett_site, '') ="
        " $2",
        {db::Value(key), db::Value(site)});
    conn().execute(
        "INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_site) VALUES ($1, 'S',"
        " $2, NULLIF($3, ''))",
        {db::Value(key), db::Value(value), db::Value(site)});
  }
  // Reads the raw column, so an encrypted value comes back encrypted. The key must match in exact
  // letter case here, unlike in store, and an empty site selects the shared row.
  std::string stored(const std::string& key, const std::string& site = "001") {
    return value(
        "SELECT sett_valu FROM VOQ_Setting WHERE sett_pkey = $1 AND COALESCE(sett_site, '') = $2",
        {db::Value(key), db::Value(site)});
  }
  // Load comes before Show, as when the application opens the window. The caller owns the form and
  // can still read its controls and loaded() after a save has closed it.
  std::unique_ptr<frmNFE_Config> open() {
    auto f = std::make_unique<frmNFE_Config>();
    f->Load();
    f->Show();
    return f;
  }
  ui_test::TestHost host;
  std::vector<std::string> pending;

 private:
  PendingDialogFactory saved_;
};

TEST_F(NfeConfigFormTest, ShowsTheBranchAndSavingWritesEveryKeyWithThePasswordEncrypted) {
  auto f = open();
  EXPECT_EQ(f->cboSite.List(0), "Matriz [MTZ]");
  EXPECT_EQ(f->selected_branch(), "001");
  // The stored "200" still selects the 4.00 option, which is why saving without touching it writes
  // "400" further down.
  EXPECT_TRUE(f->optXML_400.Value());
  EXPECT_TRUE(f->optSistemaFisco.Value());
  EXPECT_TRUE(f->optModo_Homologacao.Value());
  EXPECT_TRUE(f->optTZ_Especifico.Value());
  EXPECT_EQ(f->txtTime_Zone.Text(), "-2");
  EXPECT_EQ(f->chkLotes.Value(), 1);
  // A mask that is not a number leaves the box unticked, and the save then replaces "abc" with
  // "0".
  EXPECT_EQ(f->chkMascaraCodigo.Value(), 0);
  EXPECT_EQ(f->txtMail_Pass.Text(), "antiga");  // stored before it was encrypted

  f->tabConfig.user_select_tab(2);
  f->chkNFE_Mail.user_click();
  f->txtMail_SMTP.user_replace("smtp.exemplo.com.br");
  f->txtMail_User.user_replace("nfe");
  // The quote in the password checks that it survives encryption, the SQL write and the reading
  // back unchanged.
  f->txtMail_Pass.user_replace("s3gr'edo");
  f->txtMail_From.user_replace("nfe@exemplo.com.br");
  // The answer is queued before the click because the message box is raised, and needs its reply,
  // while the click is being handled.
  host.answer("Os parâmetros foram alterados com sucesso.", 1);
  f->cmdSave.user_click();
  EXPECT_FALSE(f->loaded());
  EXPECT_TRUE(pending.empty());

  EXPECT_EQ(stored("NFE_XML_VERSAO"), "400");
  EXPECT_EQ(stored("NFE_TRANSMISSOR"), "FISCO");  // not written without UniNFe
  EXPECT_EQ(stored("NFE_MODO_OPERACAO"), "2");
  EXPECT_EQ(stored("NFE_CODE_MASK"), "0");
  EXPECT_EQ(stored("NFE_SEND_MAIL"), "1");
  EXPECT_EQ(stored("NFE_TIME_ZONE", ""), "-2");
  const std::string pass = stored("NFE_MAIL_Pass");
  // rfind with position 0 tests only the start of the text, so this requires the stored value to
  // begin with the marker; the next check makes sure the typed password is not readable after it.
  EXPECT_EQ(pass.rfind(security::kSecretSettingMarker, 0), 0u);
  EXPECT_EQ(pass.find("s3gr"), std::string::npos);
  EXPECT_EQ(security::GetSecretSetting(conn(), "NFE_MAIL_Pass", "001"), "s3gr'edo");
  EXPECT_EQ(value("SELECT sett_desc FROM VOQ_Setting WHERE sett_pkey = 'NFE_MAIL_Pass'"),
            "Senha de Logon no Host para envo de e-mail contendo a nf-e.");
  // The other branch keeps its own (empty) rows.
  EXPECT_EQ(stored("NFE_XML_VERSAO", "002"), "");

  // Reopened, the password shows again in its field, masked.
  auto again = open();
  EXPECT_EQ(again->txtMail_Pass.Text(), "s3gr'edo");
  EXPECT_EQ(again->txtMail_Pass.PasswordChar(), "*");
}

// A branch without its own environment row sends its documents in homologation: the window
// shows that option, so it saves without "O Modo de Operação não foi definido.", and choosing
// such a branch after one in production does not keep the other branch's choice.
TEST_F(NfeConfigFormTest, ABranchWithoutItsOwnModeShowsHomologationAndSaves) {
  store("NFE_MODO_OPERACAO", "001", "1");
  store("NFE_MODO_OPERACAO", "", "1");  // the row for all branches is not read for a branch
  auto f = open();
  EXPECT_TRUE(f->optModo_Producao.Value());
  // Entry 0 is Matriz, branch 001, and entry 1 is Filial Rio, branch 002, which has no mode row of
  // its own.
  f->cboSite.user_select(1);
  ASSERT_EQ(f->selected_branch(), "002");
  EXPECT_TRUE(f->optModo_Homologacao.Value());
  EXPECT_FALSE(f->optModo_Producao.Value());
  host.answer("Os parâmetros foram alterados com sucesso.", 1);
  f->cmdSave.user_click();
  EXPECT_TRUE(pending.empty()) << ::testing::PrintToString(pending);
  EXPECT_FALSE(f->loaded());
  // The homologation shown by default is now stored as the branch's own "2", while branch 001
  // keeps its "1": a save touches only the selected branch's row.
  EXPECT_EQ(stored("NFE_MODO_OPERACAO", "002"), "2");
  EXPECT_EQ(stored("NFE_MODO_OPERACAO", "001"), "1");
}

TEST_F(NfeConfigFormTest, ValidationItemsKeepTheWindowOpenAndWriteNothing) {
  auto f = open();
  f->tabConfig.user_select_tab(2);
  f->chkNFE_Mail.user_click();
  // Server and sender are filled in and give no item. The user name is never typed and the
  // password is emptied, so each of those two gives one.
  f->txtMail_SMTP.user_replace("smtp");
  f->txtMail_Pass.user_replace("");
  f->txtMail_From.user_replace("nfe@exemplo.com.br");
  f->tabConfig.user_select_tab(0);
  f->optSistemaUninfe.user_click();
  f->txtUninfe.user_replace("/nao/existe/uninfe");
  // With a specific zone selected, an offset of 0 is refused, although the workstation's own zone
  // may be 0.
  f->txtTime_Zone.user_replace("0");
  f->cmdSave.user_click();
  // The whole list is compared, so the order counts too: folder, mail user, mail password, time
  // zone. One click reports all four instead of stopping at the first.
  EXPECT_EQ(pending,
            (std::vector<std::string>{"A pasta base do Projeto Open Source UniNFE é inválida.",
                                      "O usuário do Logon de e-mail não foi especificado.",
                                      "A senha do usuário de Logon de e-mail não foi especificada.",
                                      "O Time Zone especificado é inválido."}));
  EXPECT_TRUE(f->loaded());
  // A save would have turned this into "400", so "200" shows that the items stopped it before any
  // write.
  EXPECT_EQ(stored("NFE_XML_VERSAO"), "200");
  EXPECT_EQ(stored("NFE_MAIL_SMTP"), "");
}

// The workstation's own zone is saved whatever its offset (UTC on a server gives 0).
TEST_F(NfeConfigFormTest, TheWorkstationsZoneIsSavedAsEmpty) {
  auto f = open();
  // SetUp stored "-2" as a specific zone, so the empty value expected at the end shows that the
  // save replaced it.
  f->optTZ_Padrao.user_click();
  host.answer("Os parâmetros foram alterados com sucesso.", 1);
  f->cmdSave.user_click();
  EXPECT_TRUE(pending.empty()) << ::testing::PrintToString(pending);
  EXPECT_FALSE(f->loaded());
  EXPECT_EQ(stored("NFE_TIME_ZONE", ""), "");
}

TEST_F(NfeConfigFormTest, WithoutAModulePathNothingIsWrittenOrAsked) {
  auto f = open();
  // Blanks alone count as no path.
  f->txtNFe_Path.user_replace("  ");
  // Each of the three buttons must raise the same message and stop there, so one answer is queued
  // for every click. The mail test button is on tab 2, which is selected first.
  for (ui::CommandButton* button : {&f->cmdSave, &f->cmdGet_Cert, &f->cmdMail_Test}) {
    if (button == &f->cmdMail_Test) f->tabConfig.user_select_tab(2);
    host.answer("O Módulo VoqMarn 5.0 - NF-e não foi instalado, impedindo a parametrização", 1);
    button->user_click();
  }
  EXPECT_TRUE(f->loaded());
  EXPECT_EQ(stored("NFE_MODULE", ""), "/opt/voqmarn/voqmarn_nfe.exe");
  EXPECT_EQ(stored("NFE_XML_VERSAO"), "200");
}

TEST_F(NfeConfigFormTest, AnsweringNoToTheMailTestKeepsTheMailKeysWrittenAndSendsNothing) {
  auto f = open();
  f->tabConfig.user_select_tab(2);
  f->txtMail_SMTP.user_replace("smtp.exemplo.com.br");
  f->txtMail_Pass.user_replace("nova");
  f->txtMail_From.user_replace("nfe@exemplo.com.br");
  // The address in the question is the one just typed as sender. The mail keys are written before
  // this question, so answering no does not undo them.
  host.answer("Confirma envio de mensagem de teste para nfe@exemplo.com.br?", ui::vbNo);
  f->cmdMail_Test.user_click();
  EXPECT_EQ(stored("NFE_MAIL_SMTP"), "smtp.exemplo.com.br");
  EXPECT_EQ(security::GetSecretSetting(conn(), "NFE_MAIL_Pass", "001"), "nova");
  EXPECT_EQ(stored("NFE_SEND_MAIL_SMTP_PORT"), "");  // not written by the test
  // No row in this table means that no test message was queued.
  EXPECT_EQ(value("SELECT count(*) FROM VOQ_Interop_Messages"), "0");
}

TEST_F(NfeConfigFormTest, BrowsingToAFolderWithoutTheModuleNamesTheFolder) {
  // The folder is left empty, so the module's executable cannot be found in it.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "nfe_config_browse";
  std::filesystem::create_directories(dir);
  auto f = open();
  host.answer_file(dir.string());
  // The message is expected with a slash after the chosen folder, though dir.string() has none.
  host.answer(
      "O módulo VoqMarn 5.0 - NF-e (voqmarn_nfe.exe) não foi localizado na pasta "
      "especificada (" +
          dir.string() + "/).",
      1);
  f->cmdNFE_Browse.user_click();
  // A failed browse leaves the earlier path in the field.
  EXPECT_EQ(f->txtNFe_Path.Text(), "/opt/voqmarn/voqmarn_nfe.exe");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace fiscal::test
