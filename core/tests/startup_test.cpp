#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/interop/Cls_Interop.h"
#include "core/screens/session/frmEnd.h"
#include "core/screens/session/mod_shared_start.h"
#include "core/services/application_services.h"
#include "core/services/default_registers.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/session_context.h"
#include "core/session/single_instance.h"
#include "core/tests/recording_main_window.h"
#include "core/tests/session_test.h"
#include "core/tests/startup_env.h"
#include "platform/db/embedded_database.h"
#include "platform/ui/dispatch.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/regional.h"

namespace {

using mod_Shared::CommandLine;

TEST(CommandLineSwitches, EachSwitchIsReadWhereverItStandsAndQuotesAreDropped) {
  struct Case {
    const char* line;
    CommandLine::Mode mode;
    std::string pc_name;
    bool multi;
    std::string msg_id;
  };
  const Case cases[] = {
      {"", CommandLine::Mode::Normal, "", false, ""},
      {"/pcname:[Caixa 01] /allow_multi_instance", CommandLine::Mode::Normal, "Caixa 01", true, ""},
      {"\"/PCNAME:[BALCAO]\"", CommandLine::Mode::Normal, "BALCAO", false, ""},
      {"/PCNAME:[SEMFIM", CommandLine::Mode::Normal, "SEMFIM", false, ""},
      {"/CONECTOR {6F9619FF-8B86-D011-B42D-00C04FC964FF} /PCNAME:[X]", CommandLine::Mode::Conector,
       "X", false, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}"},
      {"/ALLOW_MULTI_INSTANCE /conector \"42\"", CommandLine::Mode::Conector, "", true, "42"},
  };
  for (const Case& c : cases) {
    const CommandLine cmd = mod_Shared::ParseCommandLine(c.line);
    EXPECT_EQ(cmd.mode, c.mode) << c.line;
    EXPECT_EQ(cmd.pc_name, c.pc_name) << c.line;
    EXPECT_EQ(cmd.allow_multi_instance, c.multi) << c.line;
    EXPECT_EQ(cmd.conector_msg_id, c.msg_id) << c.line;
  }
}

TEST(CommandLineSwitches, QuendaTakesTheWholeLineBeforeAnyOtherSwitch) {
  const char* argv[] = {"voqmarn", "\"/quenda", "faturamento|Srv1|0000000001|7|{m}\"",
                        "/PCNAME:[X]"};
  const CommandLine cmd = mod_Shared::ParseCommandLine(4, argv);
  EXPECT_EQ(cmd.mode, CommandLine::Mode::Quenda);
  EXPECT_EQ(cmd.quenda_job, "FATURAMENTO");
  ASSERT_EQ(cmd.quenda_fields.size(), 5u);
  EXPECT_EQ(cmd.quenda_fields[1], "SRV1");
  EXPECT_EQ(cmd.quenda_fields[4], "{M} /PCNAME:[X]");
  EXPECT_EQ(cmd.pc_name, "");

  // Jobs of the customer batch are not part of the program yet: each says so and fails.
  EXPECT_NE(mod_Shared::RunQuendaJob(cmd), 0);
  EXPECT_NE(mod_Shared::RunQuendaJob(mod_Shared::ParseCommandLine("/QUENDA")), 0);
  EXPECT_NE(mod_Shared::RunQuendaJob(mod_Shared::ParseCommandLine("/QUENDA OUTRO|x")), 0);
}

TEST(ReleaseAge, WarnsOnlyAfterNinetyDays) {
  const vb::DateTime build = vb::DateTime::from_parts(2024, 1, 10, 15, 30);
  EXPECT_EQ(mod_Shared::ReleaseAgeWarning(build, vb::DateTime::from_parts(2024, 4, 9, 23)), "");
  const std::string text =
      mod_Shared::ReleaseAgeWarning(build, vb::DateTime::from_parts(2024, 4, 10));
  EXPECT_NE(text.find("10/01/2024"), std::string::npos) << text;
  EXPECT_NE(text.find("91 dias"), std::string::npos) << text;
}

TEST(ExitConfirmation, CountsDownAndAnswersYesAtZero) {
  ui_test::TestHost host;
  bool success = false;
  host.on_modal<frmEnd>([&](frmEnd& f) {
    EXPECT_EQ(f.cmdSim.Caption(), "Sim (6 seg)");
    host.fire(f.tmrContagem);
    EXPECT_EQ(f.cmdSim.Caption(), "Sim (5 seg)");
    for (int i = 0; i < 4; ++i) host.fire(f.tmrContagem);
    EXPECT_TRUE(f.Visible());
    host.fire(f.tmrContagem);
    EXPECT_FALSE(host.running(f.tmrContagem));
  });
  frmEnd f;
  f.ShowModal();
  success = f.Success();
  EXPECT_TRUE(success);
  f.Unload();
}

TEST(ExitConfirmation, NoAndTheCloseBoxAnswerNo) {
  ui_test::TestHost host;
  const std::vector<std::function<void(frmEnd&)>> ways = {
      [](frmEnd& f) { f.cmdNao.user_click(); },
      [](frmEnd& f) { f.user_close(); },
      [](frmEnd& f) { f.user_key(ui::vbKeyEscape); },
  };
  for (const auto& way : ways) {
    host.on_modal<frmEnd>([&](frmEnd& f) { way(f); });
    frmEnd f;
    f.ShowModal();
    EXPECT_FALSE(f.Success());
    f.Unload();
  }
  host.on_modal<frmEnd>([](frmEnd& f) { f.cmdSim.user_click(); });
  frmEnd yes;
  yes.ShowModal();
  EXPECT_TRUE(yes.Success());
}

// The login as the start sequence sees it: answers from the test, and on success the session
// values a real login sets, with the connection open.
class FakeSecurity : public core::SecurityServices {
 public:
  std::function<bool()> on_login;
  int calls = 0;
  bool cash_desk = false;
  std::string login, password, database;
  bool Login(bool cash, const std::string& l, const std::string& p, const std::string& d) override {
    ++calls;
    cash_desk = cash;
    login = l;
    password = p;
    database = d;
    return on_login ? on_login() : false;
  }
  std::string UserAlia() const override { return "MARIA"; }
};

using FakeMainWindow = voq::test::RecordingMainWindow;

class StartTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    core::register_security(&security);
    Session().Computer = "ESTACAO-1";
    Session().SessionId.clear();
    // The registers' creation of the default customer and supplier (tested with them).
    core::default_registers().create_missing = [this] { ++default_register_runs; };
    security.on_login = [this] {
      // What the login leaves behind: its connection and the session values.
      Session().set_connection(std::make_unique<db::Connection>(params()));
      Session().UserKey = "0000000007";
      Session().Server = "srv";
      Session().Database = "ERP";
      return true;
    };
  }
  void TearDown() override {
    core::register_security(nullptr);
    mod_Shared::release_session_objects();
    core::release_single_instance();
    SessionTest::TearDown();
  }
  // Runs the start; false when it ended the program.
  bool start(bool allow_multi = false, const std::string& db = {}) {
    try {
      return mod_Shared::StartApplication(&main, mod_Shared::kModoNormal, "", "", db, allow_multi);
    } catch (const ui::EndProgram&) {
      return false;
    }
  }
  long long count(const std::string& sql) {
    return conn().open(sql).Fields(0).Value().as_integer();
  }

  voq::test::UserFolders folders;
  ui_test::TestHost host;
  FakeSecurity security;
  FakeMainWindow main;
  int default_register_runs = 0;
};

TEST_F(StartTest, AStartReachesTheMainWindowWithTheSessionOpen) {
  folders.write_setup("Matriz|srv|ERP|voq|x\n");
  ASSERT_TRUE(start(false, "ERP"));
  EXPECT_EQ(security.calls, 1);
  EXPECT_FALSE(security.cash_desk);
  EXPECT_EQ(security.database, "ERP");
  ASSERT_NE(session_object(), nullptr);
  EXPECT_EQ(session_object()->Databases().Count(), 1);
  EXPECT_NE(mod_Shared::audit_object(), nullptr);
  EXPECT_TRUE(core::holds_single_instance());

  EXPECT_EQ(main.shown, 1);
  EXPECT_EQ(main.status[2], "MINHA EMPRESA");
  EXPECT_EQ(main.status[3], "MARIA");
  EXPECT_EQ(main.status[4], "srv [ERP]");
  EXPECT_TRUE(host.forms().empty());  // the splash is gone

  ASSERT_FALSE(Session().SessionId.empty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM VOQ_Sessao WHERE sessa_id = " + Session().SessionId +
                  " AND sessa_comp_name = 'ESTACAO-1' AND sessa_logon_fim IS NULL"),
            1);
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(StartTest, ADamagedConnectionListIsNamedOnceAndItsGoodLinesAreOffered) {
  folders.write_setup(
      "Matriz|srv|ERP|voq|x\r\nlixo sem separador\r\nFilial|srv|ERP2|voq|y\r\nTrês|campos|só\r\n"
      "Cortada|srv|ER");
  host.answer("As linhas 2, 4 e 5 do arquivo SETUP.VOQ estão incompletas e foram ignoradas.",
              ui::vbOK);
  ASSERT_TRUE(start());
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(host.dialogs()[0].icon, ui::vbExclamation);
  EXPECT_EQ(security.calls, 1);
  ASSERT_EQ(session_object()->Databases().Count(), 2);
  EXPECT_EQ(session_object()->Databases().Item(2).BancoDados, "ERP2");
}

TEST_F(StartTest, TheSplashShownFirstGivesWayToTheLogin) {
  // The program shows the splash before its own first steps; the start keeps that one.
  mod_Shared::ShowSplash("Criando o banco de dados local ...");
  ASSERT_EQ(host.forms().size(), 1u);
  EXPECT_EQ(host.forms()[0]->Name(), "frmSplash");
  bool splash_at_login = true;
  security.on_login = [&] {
    splash_at_login = mod_Shared::SplashShown() || !host.forms().empty();
    Session().set_connection(std::make_unique<db::Connection>(params()));
    Session().UserKey = "0000000007";
    return true;
  };
  ASSERT_TRUE(start());
  EXPECT_FALSE(splash_at_login);
  // Ending before the login leaves no splash behind either.
  core::release_single_instance();
  host.set_locale_day_first(false);
  host.answer(1);
  EXPECT_FALSE(start());
  EXPECT_FALSE(mod_Shared::SplashShown());
}

TEST_F(StartTest, AFailedLoginEndsTheProgramWithNoSessionRow) {
  security.on_login = [] { return false; };
  EXPECT_FALSE(start());
  EXPECT_TRUE(host.ended());
  EXPECT_TRUE(host.forms().empty());
  EXPECT_EQ(main.shown, 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM VOQ_Sessao"), 0);
}

TEST_F(StartTest, AMonthFirstDateOrderEndsBeforeTheLogin) {
  host.set_locale_day_first(false);
  host.answer(1);
  EXPECT_FALSE(start());
  EXPECT_TRUE(host.ended());
  EXPECT_EQ(security.calls, 0);
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_NE(host.dialogs()[0].text.find("dia"), std::string::npos);
}

TEST_F(StartTest, ASecondRunningCopyIsRefusedUnlessAllowed) {
  // Another copy holds the lock.
  const int other = ::open(core::single_instance_lock_file().c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  host.answer(mod_Shared::kJaExecutando, 1);
  EXPECT_FALSE(start());
  EXPECT_TRUE(host.ended());
  EXPECT_EQ(security.calls, 0);
  ::close(other);
}

TEST_F(StartTest, TheSameCopyStartsAgainForTheDatabaseSwitch) {
  ASSERT_TRUE(start());
  const std::string first = Session().SessionId;
  ASSERT_TRUE(start(false, "ERP"));  // the running copy holds the lock itself
  EXPECT_NE(Session().SessionId, first);
  EXPECT_EQ(main.shown, 2);
  // The row of the database left stays open.
  EXPECT_EQ(count("SELECT COUNT(*) FROM VOQ_Sessao WHERE sessa_logon_fim IS NULL"), 2);
}

TEST_F(StartTest, AFailureAfterTheLoginEndsWithAMessage) {
  security.on_login = [this] {
    Session().set_connection(std::make_unique<db::Connection>(params()));
    Session().Connection().execute("DROP TABLE VOQ_Sessao");
    return true;
  };
  host.answer(1);
  EXPECT_FALSE(start());
  EXPECT_TRUE(host.ended());
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(host.dialogs()[0].text.rfind("Não foi possível iniciar o programa.", 0), 0u);
  EXPECT_EQ(main.shown, 0);
  EXPECT_TRUE(host.forms().empty());
}

TEST_F(StartTest, HousekeepingCleansOldRowsAndCreatesTheDefaultRegisters) {
  conn().execute_script(R"(
    INSERT INTO VOQ_CodeAllocation (coda_tabl, coda_code, coda_comp_name, coda_cuse_fkey, coda_regi_date)
    VALUES ('Customer', '01000101', 'ESTACAO-1', '0000000007', now()),
           ('Customer', '01000104', 'C', '0000000007', now()),
           ('Customer', '01000102', 'B', '0000000008', now()),
           ('Customer', '01000103', 'B', '0000000008', now() - interval '2 days');
    INSERT INTO VOQ_Interop_Messages (itms_msg_id, itms_type, itms_datetime)
    VALUES ('velha', 'REQUEST', now() - interval '8 days'), ('nova', 'REQUEST', now());
    INSERT INTO NFE_IDE VALUES (1, now() - interval '25 hours'), (2, now() - interval '2 hours');
    INSERT INTO NFE_Prod VALUES (10, 1), (20, 2);
    INSERT INTO NFE_ICMS VALUES (10), (20);
    INSERT INTO NFE_Emit VALUES (1), (2);
  )");
  ASSERT_TRUE(start());

  // The user's own of this workstation and any a day old go; his own being edited at another
  // workstation and another user's recent one stay.
  EXPECT_EQ(count("SELECT COUNT(*) FROM VOQ_CodeAllocation"), 2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM VOQ_CodeAllocation WHERE coda_code IN ('01000102', "
                  "'01000104')"),
            2);
  EXPECT_EQ(count("SELECT COUNT(*) FROM VOQ_Interop_Messages WHERE itms_msg_id = 'nova'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM VOQ_Interop_Messages"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM NFE_IDE WHERE ide_id = 2"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM NFE_IDE"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM NFE_Prod"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM NFE_ICMS"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM NFE_Emit"), 1);

  EXPECT_EQ(default_register_runs, 1);
}

// A local database that cannot be prepared before the login (its folder cannot be made) is
// told to the user in a message box, not only on the error output.
TEST(StartStep, AFailureBeforeTheLoginIsShownInAMessageBox) {
  ui_test::TestHost host;
  voq::test::UserFolders folders;
  const std::filesystem::path blocker = folders.runtime() / "arquivo";
  std::ofstream(blocker) << "x";
  mod_Shared::ShowSplash("Inicializando...");
  host.answer(ui::vbOK);
  EXPECT_FALSE(mod_Shared::RunStartStep(
      [&] { db::EmbeddedDatabase(blocker / "cluster").ensure(folders.config() / "SETUP.VOQ"); }));
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(host.dialogs()[0].icon, ui::vbCritical);
  EXPECT_EQ(host.dialogs()[0].text.rfind("Não foi possível iniciar o programa.\n\nNão foi "
                                         "possível criar a pasta " +
                                             blocker.string(),
                                         0),
            0u)
      << host.dialogs()[0].text;
  EXPECT_FALSE(mod_Shared::SplashShown());
  EXPECT_TRUE(mod_Shared::RunStartStep([] {}));
  EXPECT_EQ(host.dialogs().size(), 1u);
}

class ConnectorModeTest : public voq::test::SessionTest {
 protected:
  void TearDown() override {
    core::register_connector_handler("TESTE_ENTRADA", nullptr);
    if (!Session().has_connection())
      Session().set_connection(std::make_unique<db::Connection>(params()));
    SessionTest::TearDown();
  }
  voq::test::UserFolders folders;
};

TEST_F(ConnectorModeTest, AnswersTheMessageOnTheFirstConfiguredDatabase) {
  const db::ConnectionParams p = params();
  folders.write_setup("Principal|" + p.server + "|" + p.database + "|" + p.user + "|" + p.password +
                      "\nOutro|nenhum|x|y|z\n");
  std::string asked;
  core::register_connector_handler("TESTE_ENTRADA", [&](const core::ConnectorRequest& r) {
    asked = r.sended_value;
    return core::ConnectorAnswer::ok("RESULTADO", "feito");
  });
  conn().execute(
      "INSERT INTO VOQ_Interop_Messages (itms_msg_id, itms_subject, itms_sended_name, "
      "itms_sended_value, itms_type) VALUES ('m-1', 'TESTE_ENTRADA', 'chave', '42', 'REQUEST')");
  Session().set_connection(nullptr);  // the mode opens its own
  const CommandLine cmd = mod_Shared::ParseCommandLine("/CONECTOR m-1");
  EXPECT_EQ(mod_Shared::RunConectorMode(cmd), 0);
  EXPECT_EQ(asked, "42");
  EXPECT_FALSE(Session().has_connection());
  auto rs = conn().open(
      "SELECT itms_returned_value FROM VOQ_Interop_Messages WHERE itms_msg_id = 'm-1' AND "
      "itms_type = 'RESPONSE'");
  ASSERT_FALSE(rs.EOF_());
  EXPECT_EQ(rs.Fields(0).Value().to_text(), "feito");

  // Nothing to answer with: no message id, or no database configured.
  EXPECT_NE(mod_Shared::RunConectorMode(mod_Shared::ParseCommandLine("/CONECTOR")), 0);
  folders.write_setup("");
  EXPECT_NE(mod_Shared::RunConectorMode(cmd), 0);
}

}  // namespace
