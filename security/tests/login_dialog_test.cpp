// The login through the headless Host: the database list, the user and password checks with
// their refusals, every session value a login sets, the remembered choices, the branch, the
// company's state and the automatic login of a database switch.
#include <gtest/gtest.h>

#include <string>

#include "core/session/session_context.h"
#include "core/settings/user_settings.h"
#include "platform/ui/constants.h"
#include "platform/ui/dispatch.h"
#include "platform/vb/strings.h"
#include "security/login/login_check.h"
#include "security/rights/Cls_Security.h"
#include "security/screens/login/frmFilial_Preferencial.h"
#include "security/screens/login/frm_Login.h"
#include "security/screens/security_services.h"
#include "security/tests/login_dialog_fixture.h"

namespace {

using security_test::LoginFixture;

// Each test starts with one active user, MARIA, and a session object that has read a list of one
// database. A test scripts the user's part as a function passed to login_with, then checks
// Session(), alia_ and the dialogs the host recorded.
class LoginTest : public LoginFixture {
 protected:
  void SetUp() override {
    LoginFixture::SetUp();
    add_user({.key = "#000000001", .alia = "MARIA", .password = "Segredo1"});
    // Runs after add_user because it updates that user's row; with no row the UPDATE would change
    // nothing. The blanks around E0042 are deliberate: the session must end up with "E0042".
    set_employee("#000000001", " E0042 ");
  }

  // The dialog as the start sequence opens it, with what the user does in it.
  bool login_with(std::function<void(frm_Login&)> user_action, bool cash_desk = false) {
    // Registered before Login is called, since the dialog opens and closes inside that call. The
    // expectations in user_action therefore run while Login is still waiting.
    host.on_modal<frm_Login>(std::move(user_action));
    Cls_Security security;
    const bool ok = security.Login(cash_desk);
    // Copied out because the Cls_Security object is gone when this function returns. When Login
    // throws ui::EndProgram this line is not reached and alia_ keeps its former value.
    alia_ = security.UserAlia();
    return ok;
  }
  // Static, so that the tests' lambdas can call it without capturing anything. The click runs the
  // whole check before it returns, so the next line of a test already sees its outcome.
  static void type_and_login(frm_Login& f, const std::string& user, const std::string& pass) {
    f.txtUser.user_replace(user);
    f.txtPass.user_replace(pass);
    f.cmdOk.user_click();
  }

  std::string alia_;
};

TEST_F(LoginTest, RefusalsLeaveTheDialogOpenAndWriteNothing) {
  add_user({.key = "#000000002", .alia = "INATIVO", .password = "abc", .stat = 1});
  // The case below tries x'y", the first four of these five characters, so a correct beginning
  // must not be enough.
  add_user({.key = "#000000003", .alia = "O'BRIEN", .password = "x'y\"z"});
  struct Case {
    const char* user;
    const char* pass;
    const char* text;
  };
  // The twelve-character password starts with MARIA's real one and must not be accepted by being
  // cut short. INATIVO gives the right password, which is why that row expects a text of its own.
  // The last row would make a condition true if it were pasted into a statement; it must be
  // compared as plain characters.
  const Case cases[] = {
      {"ninguem", "Segredo1", security::kLoginRefusedText},
      {"maria", "errada", security::kLoginRefusedText},
      {"maria", "", security::kLoginRefusedText},
      {"", "", security::kLoginRefusedText},
      {"maria", "Segredo1xyz9", security::kLoginRefusedText},  // twelve characters
      {"inativo", "abc", security::kLoginInactiveText},
      {"o'brien", "x'y\"", security::kLoginRefusedText},
      {"maria' OR '1'='1", "x' OR '1'='1", security::kLoginRefusedText},
  };
  // Taken after the users exist and before the first try. It joins both password columns, so a
  // change in either one shows in the comparison after the loop.
  const std::string before = stored_passwords("#000000001");
  for (const Case& c : cases) {
    // Without this, a key left by the set-up or by an earlier case would hide whether this try set
    // one.
    Session().UserKey.clear();
    // Queued before the dialog opens, because the message box appears during the click on OK.
    host.answer(c.text, ui::vbOK);
    const bool ok = login_with([&](frm_Login& f) {
      type_and_login(f, c.user, c.pass);
      EXPECT_TRUE(f.Visible()) << c.user;
      EXPECT_TRUE(f.cmdOk.Enabled() && f.cmdCancel.Enabled() && f.grpCima.Enabled());
      EXPECT_EQ(f.txtUser.Text(), c.user);        // the login name stays for another try
      EXPECT_EQ(f.txtPass.Text(), "") << c.user;  // the refused password does not
      // *c.user is the first character of the name: zero for "", so the focus belongs in the user
      // box; for "maria" it belongs in the password box.
      EXPECT_EQ(f.ActiveControl(), *c.user ? &f.txtPass : &f.txtUser) << c.user;
      EXPECT_EQ(f.lblStatus.Caption(), "Estação: ESTACAO-01");
      // A refusal keeps the dialog open, so the script has to close it for Login to return, here
      // with false.
      f.cmdCancel.user_click();
    });
    EXPECT_FALSE(ok) << c.user;
    EXPECT_EQ(host.dialogs().back().instruction, "Acesso Negado");
    EXPECT_EQ(host.dialogs().back().icon, ui::tdiShield);
    EXPECT_TRUE(Session().UserKey.empty()) << c.user;
    EXPECT_TRUE(alia_.empty());
  }
  EXPECT_EQ(stored_passwords("#000000001"), before);
  // The login name offered next time is stored only by an accepted login, so eight refusals leave
  // this setting empty.
  EXPECT_TRUE(
      core::GetUserSetting(core::kUserSettingsApp, core::kLoginUserKey, "frm_Login").empty());
}

TEST_F(LoginTest, ARefusedUserMayTryAgainInTheSameDialog) {
  // One answer for two tries: the second must be accepted without another message.
  host.answer(security::kLoginRefusedText, ui::vbOK);
  EXPECT_TRUE(login_with([](frm_Login& f) {
    type_and_login(f, "maria", "nada");
    f.txtPass.user_replace("  segredo1 ");  // letter case and blanks do not count
    f.cmdOk.user_click();
    // An accepted login hides the form itself, so this script needs no cancel.
    EXPECT_FALSE(f.Visible());
  }));
  EXPECT_EQ(alia_, "MARIA");
}

TEST_F(LoginTest, QuotesInTheLoginAndPasswordAreJustCharacters) {
  add_user({.key = "#000000003", .alia = "O'BRIEN", .password = "x'y\"z"});
  EXPECT_TRUE(login_with([](frm_Login& f) { type_and_login(f, "o'brien", "X'Y\"Z"); }));
  EXPECT_EQ(Session().UserKey, "#000000003");
  // The password was stored as x'y"z and typed in capitals; the session holds the capitals.
  EXPECT_EQ(Session().UserPassword, "X'Y\"Z");
}

TEST_F(LoginTest, ALoginSetsEverySessionValue) {
  set_setting("ESTOQUE_MODO_NUM_SERIE", "1");
  // The blanks are part of the test: " 1 " must still switch TransactionTrace on, while "0" below
  // leaves StatementTrace off.
  set_setting("ERP_TRACELOG_TRANSACTION", " 1 ");
  set_setting("ERP_TRACELOG_TSQL", "0");
  // Stored with blanks and in small letters; the session must hold it trimmed and in capitals,
  // "QUENDA".
  conn().execute("UPDATE enterprise SET ente_id_customizacao = ' quenda ' WHERE ente_pkey = '01'");
  // The key is stored in braces and reaches the session without them, as ABC-123.
  conn().execute(
      "UPDATE Site SET site_icms_simples = 1, site_almx_padrao = '{ABC-123}' WHERE site_pkey = "
      "'01001'");
  // Set before the dialog opens, because the form shows this text in its caption label.
  Session().BuildText = "01/02/2026 10:00 - 5.0.0";

  EXPECT_TRUE(login_with([](frm_Login& f) {
    EXPECT_EQ(f.Caption(), "Voq Zuzadevu VoqMarn® 5.0 - Login de Entrada");
    EXPECT_EQ(f.lblCaption.Caption(), "VoqMarn® 5.0 - BUILD: 01/02/2026 10:00 - 5.0.0");
    // A failed ASSERT leaves only this lambda, not the test: nothing would be typed and the dialog
    // would not be answered.
    ASSERT_EQ(f.cboDatabase.ListCount(), 1);
    EXPECT_EQ(f.cboDatabase.ListIndex(), 0);
    // Compares 13 characters, the length of "Empresa Teste", which the list shows in capitals;
    // whatever follows the description in the row is not checked.
    EXPECT_EQ(vb::Left(f.cboDatabase.Text(), 13), "EMPRESA TESTE");
    type_and_login(f, "  maria ", "SEGREDO1");
  }));
  const SessionContext& s = Session();
  EXPECT_EQ(s.UserKey, "#000000001");
  EXPECT_EQ(s.EmployeeKey, "E0042");
  EXPECT_EQ(s.UserLogin, "MARIA");
  EXPECT_EQ(s.UserName, "MARIA");
  EXPECT_EQ(s.CompanyCode, "01");
  EXPECT_EQ(s.SiteCode, "001");
  EXPECT_EQ(s.Database, database_name());
  EXPECT_TRUE(s.SimplesNacional);
  EXPECT_TRUE(s.SerialNumberStockMode);
  EXPECT_TRUE(s.TransactionTrace);
  EXPECT_EQ(s.CustomizationId, "QUENDA");
  EXPECT_EQ(s.ServerProcessId, Session().Connection().server_process_id());
  // Rules out that the two process numbers above are equal only because both are zero.
  EXPECT_GT(s.ServerProcessId, 0);
  EXPECT_EQ(s.BranchCode, "001");
  EXPECT_EQ(s.BranchState, "SP");
  EXPECT_EQ(s.BranchWarehouseKey, "ABC-123");
  EXPECT_FALSE(s.CanSwitchBranch);
  EXPECT_EQ(s.UserPassword, "SEGREDO1");
  EXPECT_FALSE(s.StatementTrace);
  EXPECT_EQ(s.SystemUserKey, "0000000000");
  // The semicolons on both sides fix the whole value, so a longer database name that merely
  // contains this one would not match.
  EXPECT_NE(s.ConnectionString.find(";Initial Catalog=" + database_name() + ";Data Source="),
            std::string::npos);
  EXPECT_EQ(alia_, "MARIA");
  // The session works on the database the list names.
  EXPECT_EQ(Session().Connection().params().database, database_name());
}

TEST_F(LoginTest, TheNextLoginOffersTheLastUserAndDatabase) {
  // The first entry names a database that does not exist, so the login can succeed only through
  // the second. Both entries stay in place for the second dialog below.
  write_setup(entry("Primeira", "nao_existe") + "\n" + entry("Teste"));
  EXPECT_TRUE(login_with([](frm_Login& f) {
    EXPECT_EQ(f.cboDatabase.ListIndex(), 0);
    f.cboDatabase.user_select(1);
    type_and_login(f, "maria ", "segredo1");
  }));
  // This login uses a new Cls_Security, so the choices it offers come from the stored user
  // settings. The name was typed as "maria " and comes back without the blank, but still in small
  // letters.
  EXPECT_FALSE(login_with([&](frm_Login& f) {
    EXPECT_EQ(f.cboDatabase.ListIndex(), 1);
    EXPECT_EQ(f.txtSQL_Database.Text(), database_name());
    EXPECT_EQ(f.txtUser.Text(), "maria");
    EXPECT_EQ(f.ActiveControl(), &f.txtPass);  // the user is known: the password is next
    f.cmdCancel.user_click();
  }));

  // A position the list no longer has leaves the first entry.
  write_setup(entry("Teste"));
  // Position 1 is still remembered from the login above, but the list now has only position 0.
  login_with([](frm_Login& f) {
    EXPECT_EQ(f.cboDatabase.ListIndex(), 0);
    f.cmdCancel.user_click();
  });
}

// The login window built while the start waits for its database is the one the login shows,
// filled with what the start set since: the station's name and the databases of a setup file
// read after it was built.
TEST_F(LoginTest, ALoginWindowBuiltAheadShowsWhatTheStartSetSince) {
  security::SecurityService service;
  // With no session object and no computer name, the window is built before either is known. Both
  // are supplied after PrepareLogin, and the window must pick them up when it is shown.
  set_session_object(nullptr);
  Session().Computer.clear();
  service.PrepareLogin();
  Session().Computer = "CAIXA-07";
  write_setup(entry("Primeira", "nao_existe") + "\n" + entry("Teste"));
  const frm_Login* shown = nullptr;
  host.on_modal<frm_Login>([&](frm_Login& f) {
    shown = &f;
    EXPECT_EQ(f.lblStatus.Caption(), "Estação: CAIXA-07");
    ASSERT_EQ(f.cboDatabase.ListCount(), 2);
    f.cboDatabase.user_select(1);
    type_and_login(f, "maria", "segredo1");
  });
  // Empty user, password and database texts ask for the dialog; with values given, the login runs
  // without it.
  EXPECT_TRUE(service.Login(false, "", "", ""));
  // Proves that the script ran. Otherwise the expectations inside it would have been skipped
  // without notice.
  EXPECT_NE(shown, nullptr);
  EXPECT_EQ(service.UserAlia(), "MARIA");

  // Prepared and never taken: let go whole, with no window left loaded.
  service.PrepareLogin();
  service.ReleasePreparedLogin();
  for (const ui::Form* form : host.forms()) EXPECT_NE(form->Name(), "frm_Login");
}

TEST_F(LoginTest, TheBranchFollowsTheNumberOfSitesAndTheUsersSwitchRight) {
  // One site: "001" whatever the user's columns say.
  set_user_branches("#000000001", true, "007");
  EXPECT_TRUE(login_with([](frm_Login& f) { type_and_login(f, "maria", "segredo1"); }));
  EXPECT_EQ(Session().BranchCode, "001");
  EXPECT_TRUE(Session().CanSwitchBranch);

  // Several sites, no switch right: the default branch, even an empty one.
  add_site("002", "filial", "12345678000195", "RJ", "{W-2}");
  // The employee of a single branch has no dialog to answer here, so only the login form is
  // scripted; the stored default is taken as it is.
  for (const char* branch : {"002", ""}) {
    set_user_branches("#000000001", false, branch);
    EXPECT_TRUE(login_with([](frm_Login& f) { type_and_login(f, "maria", "segredo1"); }));
    EXPECT_EQ(Session().BranchCode, branch);
  }
  // The state is the company site's; the warehouse the branch's.
  set_user_branches("#000000001", false, "002");
  EXPECT_TRUE(login_with([](frm_Login& f) { type_and_login(f, "maria", "segredo1"); }));
  // Branch 002 lies in RJ, yet SP is expected, the state of site 001. Its warehouse, stored as
  // {W-2}, does replace that of site 001.
  EXPECT_EQ(Session().BranchState, "SP");
  EXPECT_EQ(Session().BranchWarehouseKey, "W-2");

  // With the right: the branch dialog, whose choice becomes the branch.
  set_user_branches("#000000001", true, "");
  // Registered beside the login's own script because this second dialog opens inside the same
  // Login call.
  host.on_modal<frmFilial_Preferencial>([](frmFilial_Preferencial& d) {
    ASSERT_EQ(d.cboFilial.ListCount(), 2);
    EXPECT_TRUE(d.cboFilial.Enabled());
    d.cboFilial.user_select(1);
    // The 31 characters cover the number without its leading zeros, the alias in capitals and the
    // 14 digits with their punctuation: 11 up to the bracket and 20 from it on.
    EXPECT_EQ(vb::Left(d.cboFilial.Text(), 31), "2 - FILIAL [12.345.678/0001-95]");
    d.cmdOk.user_click();
  });
  EXPECT_TRUE(login_with([](frm_Login& f) { type_and_login(f, "maria", "segredo1"); }));
  EXPECT_EQ(Session().BranchCode, "002");
  EXPECT_EQ(Session().BranchWarehouseKey, "W-2");
}

TEST_F(LoginTest, GivingUpTheBranchChoiceEndsTheProgram) {
  // The second site is needed: with only one, the branch would be "001" and the dialog would not
  // open.
  add_site("002", "filial", "");
  set_user_branches("#000000001", true, "");
  host.on_modal<frmFilial_Preferencial>(
      [](frmFilial_Preferencial& d) { d.cmdFechar.user_click(); });
  // The exception passes through Login and login_with up to the test, so there is no return value
  // to check.
  EXPECT_THROW(login_with([](frm_Login& f) { type_and_login(f, "maria", "segredo1"); }),
               ui::EndProgram);
  EXPECT_TRUE(host.ended());
}

TEST_F(LoginTest, ACompanyWithoutStateEndsTheProgram) {
  // A single blank, not an empty text, must also count as no state. User and password are right,
  // so the missing state alone ends the program.
  conn().execute("UPDATE Site SET site_stat = ' ' WHERE site_pkey = '01001'");
  host.answer(security::kNoStateText, ui::vbOK);
  EXPECT_THROW(login_with([](frm_Login& f) { type_and_login(f, "maria", "segredo1"); }),
               ui::EndProgram);
  EXPECT_TRUE(host.ended());
  EXPECT_EQ(host.dialogs().back().icon, ui::vbCritical);
}

TEST_F(LoginTest, ASiteWithoutWarehouseGivesTheAllOnesKey) {
  EXPECT_TRUE(login_with([](frm_Login& f) { type_and_login(f, "maria", "segredo1"); }));
  EXPECT_EQ(Session().BranchWarehouseKey, security::kNoWarehouseKey);
}

TEST_F(LoginTest, NoDatabaseOrNoServerEndsTheProgram) {
  // Replaces the list written by the set-up with an empty one and creates a new session object,
  // since the old one has already read its entry.
  write_setup("");
  host.answer(security::kNoDatabaseText, ui::vbOK);
  EXPECT_THROW(login_with([](frm_Login& f) { type_and_login(f, "maria", "segredo1"); }),
               ui::EndProgram);
  EXPECT_TRUE(host.ended());
  EXPECT_EQ(host.dialogs().back().instruction, "ATENÇÃO!");
}

TEST_F(LoginTest, AServerThatCannotBeReachedEndsTheProgram) {
  // The fields are description, server, database, user and password. The server is a socket path
  // that does not exist, so the connection fails without depending on a network.
  write_setup("Fora|/nao/existe/socket|base|voq|x");
  host.answer(security::kConnectFailedText, ui::vbOK);
  EXPECT_THROW(login_with([](frm_Login& f) { type_and_login(f, "maria", "segredo1"); }),
               ui::EndProgram);
  EXPECT_TRUE(host.ended());
  EXPECT_EQ(host.dialogs().back().icon, ui::tdiError);
  // The connection the fixture had open must be gone too, not left in use after the failed
  // attempt.
  EXPECT_FALSE(Session().has_connection());
}

TEST_F(LoginTest, TheConnectionIsOpenedAgainOnlyForAnotherDatabase) {
  // A name in capitals equals the list's upper-cased entry: the open connection stays.
  db::Connection* before = &Session().Connection();
  // The session and the list now agree on a name that is not the real database's. The login
  // succeeds only because equal names mean no new connection; opening OUTRA would not give the
  // same object.
  Session().Database = "OUTRA";
  write_setup(entry("Teste", "OUTRA"));
  EXPECT_TRUE(login_with([](frm_Login& f) { type_and_login(f, "maria", "segredo1"); }));
  EXPECT_EQ(&Session().Connection(), before);
}

TEST_F(LoginTest, EnterMovesOnAndRunsTheLoginFromThePassword) {
  EXPECT_TRUE(login_with([](frm_Login& f) {
    f.txtUser.user_replace("maria");
    // Return in the user box only moves to the password. Escape there goes back and selects the
    // five letters of "maria". The typed password stays, so the last two Returns move forward
    // again and then log in, with no click on OK.
    f.user_key(ui::vbKeyReturn);
    EXPECT_EQ(f.ActiveControl(), &f.txtPass);
    f.txtPass.user_type("segredo1");
    f.user_key(ui::vbKeyEscape);
    EXPECT_EQ(f.ActiveControl(), &f.txtUser);
    EXPECT_EQ(f.txtUser.SelLength(), 5);
    f.user_key(ui::vbKeyReturn);
    f.user_key(ui::vbKeyReturn);
  }));
  EXPECT_EQ(Session().UserKey, "#000000001");
}

TEST_F(LoginTest, TheConnectionFieldsFollowTheListAndShowOnRequest) {
  login_with([&](frm_Login& f) {
    // Each connection field has its Portuguese caption beside it.
    const std::pair<ui::Label*, ui::TextBox*> pairs[] = {{&f.lblSQL_Address, &f.txtSQL_Address},
                                                         {&f.lblSQL_Database, &f.txtSQL_Database},
                                                         {&f.lblSQL_User, &f.txtSQL_User},
                                                         {&f.lblSQL_Pass, &f.txtSQL_Pass}};
    std::vector<std::string> captions;
    for (const auto& [label, box] : pairs) {
      captions.push_back(label->Caption());
      // The same container and the same row are what put a caption beside its box; the captions
      // are gathered in order and compared once after the loop.
      EXPECT_EQ(label->Container(), box->Container()) << label->Caption();
      EXPECT_EQ(label->layout().row, box->layout().row) << label->Caption();
    }
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Servidor:", "Banco de dados:", "Usuário:", "Senha:"}));
    EXPECT_FALSE(f.grpConexao.Visible());
    f.cmdConexao.user_click();
    EXPECT_TRUE(f.grpConexao.Visible());
    EXPECT_FALSE(f.cmdConexao.Visible());
    EXPECT_EQ(f.txtSQL_Database.Text(), database_name());
    EXPECT_EQ(f.txtSQL_User.Text(), params().user);
    // With no entry selected the fields must not keep the previous connection's values; they show
    // these fixed texts instead.
    f.cboDatabase.SetListIndex(-1);
    EXPECT_EQ(f.txtSQL_Address.Text(), "NOT FOUND!");
    EXPECT_EQ(f.txtSQL_User.Text(), "sa");
    EXPECT_EQ(f.txtSQL_Pass.Text(), "");
    EXPECT_TRUE(host.running(f.tmrLogin));
    // The test fires the timer by hand rather than waiting for it. It stops after one run.
    host.fire(f.tmrLogin);
    EXPECT_FALSE(host.running(f.tmrLogin));
    // Closes the form as its window button would, so that the modal call returns; the result of
    // the login does not matter here.
    f.user_close();
  });
}

TEST_F(LoginTest, AStatementThatFailsLetsNobodyIn) {
  // A user whose password columns still need writing, on a server refusing that write.
  conn().execute("UPDATE VOQ_User SET cuse_pass = '' WHERE cuse_pkey = '#000000001'");
  conn().execute(
      "CREATE FUNCTION refuse_user_write() RETURNS trigger LANGUAGE plpgsql AS"
      " $$ BEGIN RAISE EXCEPTION 'gravação recusada'; END $$");
  conn().execute(
      "CREATE TRIGGER refuse_user_write BEFORE UPDATE ON VOQ_User"
      " FOR EACH ROW EXECUTE FUNCTION refuse_user_write()");
  host.answer(ui::vbOK);  // the error handler shows the failure; it would fail again
  EXPECT_FALSE(login_with([](frm_Login& f) {
    type_and_login(f, "maria", "segredo1");
    // After the error the form must be usable again, open and with OK enabled, even though the
    // password was right.
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(f.cmdOk.Enabled());
    f.cmdCancel.user_click();
  }));
  // The session must not have taken MARIA's key, #000000001, although her password matched before
  // the write failed.
  EXPECT_EQ(Session().UserKey, "#000000009");
  // The failure is still recorded: the trigger covers only updates of VOQ_User, so the log row can
  // be written.
  EXPECT_EQ(count("SELECT COUNT(0) FROM voq_ErrorLOG"), 1);
}

TEST_F(LoginTest, TheAutomaticLoginOfADatabaseSwitch) {
  Cls_Security security;
  // No script is registered for frm_Login, as this form of Login asks the user nothing. The name
  // in small letters must still find the database.
  EXPECT_TRUE(security.Login(false, "maria", "SEGREDO1", vb::LCase(database_name())));
  EXPECT_EQ(security.UserPkey(), "#000000001");
  EXPECT_EQ(Session().UserLogin, "MARIA");

  // A refusal is shown and the login fails: the start sequence then ends the program. A
  // password handed over longer than the box takes is no password of 11 characters.
  for (const char* password : {"outra", "SEGREDO1XYZW"}) {
    host.answer(security::kLoginRefusedText, ui::vbOK);
    Cls_Security again;
    EXPECT_FALSE(again.Login(false, "maria", password, database_name())) << password;
  }

  host.answer("O Banco de Dados SUMIU não foi encontrado.", ui::vbOK);
  Cls_Security missing;
  // Unlike a refused password, which returns false, an unknown database shows its message and then
  // ends the program from inside Login.
  EXPECT_THROW(missing.Login(false, "maria", "SEGREDO1", "SUMIU"), ui::EndProgram);
  EXPECT_TRUE(host.ended());
}

}  // namespace
