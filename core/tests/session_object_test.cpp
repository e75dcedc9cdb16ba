#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/screens/forms/window_state.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/session_context.h"
#include "core/settings/user_settings.h"
#include "core/tests/session_test.h"
#include "core/tests/startup_env.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form.h"
#include "platform/vb/error.h"

namespace fs = std::filesystem;

namespace {

using ConfigFolder = voq::test::UserFolders;

std::vector<std::string> names(const vb::CollectionOf<clsDatabase>& list) {
  std::vector<std::string> out;
  for (const clsDatabase& d : list) out.push_back(d.Nome);
  return out;
}

TEST(ConnectionList, LinesBecomeDatabasesAndShortLinesAreSkipped) {
  struct Case {
    const char* text;
    std::vector<std::string> names;
    int invalid_line;
  };
  const Case cases[] = {
      {"", {}, 0},
      {"   \r\n\r\n", {}, 0},
      {"Matriz|srv1|erp|sa|x\r\nFilial|srv2|erp2|sa|y\r\n", {"Matriz", "Filial"}, 0},
      {"\n  \nMatriz|srv1|erp|sa|x\n\nFilial|srv2|erp2|sa|y", {"Matriz", "Filial"}, 0},
      {"Matriz|srv1|erp|sa|x\nCurta|srv|erp\nFilial|srv2|erp2|sa|y\n", {"Matriz", "Filial"}, 2},
      {"sem separador\nMatriz|srv1|erp|sa|x\n", {"Matriz"}, 1},
      {"Matriz|srv1|erp|sa|x\r\nCortada|srv2|er", {"Matriz"}, 2},  // a file cut short
      {"\x01\xff\xfe lixo\n\nMatriz|srv1|erp|sa|x\n", {"Matriz"}, 1},
      {"Vazia||||\n", {"Vazia"}, 0},
  };
  for (const Case& c : cases) {
    int invalid = -1;
    auto list = Cls_Trevandolio::Ler_Conexoes(c.text, &invalid);
    EXPECT_EQ(names(list), c.names) << c.text;
    EXPECT_EQ(invalid, c.invalid_line) << c.text;
  }
}

TEST(ConnectionList, TheSkippedLinesAreNamedInOneMessage) {
  struct Case {
    std::vector<int> lines;
    std::string text;
  };
  const Case cases[] = {
      {{}, ""},
      {{3}, "A linha 3 do arquivo SETUP.VOQ está incompleta e foi ignorada."},
      {{2, 5}, "As linhas 2 e 5 do arquivo SETUP.VOQ estão incompletas e foram ignoradas."},
      {{1, 4, 9}, "As linhas 1, 4 e 9 do arquivo SETUP.VOQ estão incompletas e foram ignoradas."},
  };
  for (const Case& c : cases) EXPECT_EQ(skipped_connection_lines_message(c.lines), c.text);
}

TEST(ConnectionList, FieldsInOrderTrimmedAndThePasswordKeepsItsBars) {
  auto list = Cls_Trevandolio::Ler_Conexoes(" Matriz | /run/pg:5433 | ERP | sa |a|b c \r\n");
  ASSERT_EQ(list.Count(), 1);
  const clsDatabase& d = list.Item(1);
  EXPECT_EQ(d.Nome, "Matriz");
  EXPECT_EQ(d.Servidor, "/run/pg:5433");
  EXPECT_EQ(d.BancoDados, "ERP");
  EXPECT_EQ(d.Usuario, "sa");
  EXPECT_EQ(d.Senha, "a|b c ");
  EXPECT_EQ(d.params().database, "ERP");
  EXPECT_FALSE(d.params().pooled);
  // "pooler:" before the server: reached through a pooler in transaction mode.
  auto pooled = Cls_Trevandolio::Ler_Conexoes("Grupo|Pooler:10.0.0.5:6432|erp|voq|\n");
  ASSERT_EQ(pooled.Count(), 1);
  EXPECT_EQ(pooled.Item(1).params().server, "10.0.0.5:6432");
  EXPECT_TRUE(pooled.Item(1).params().pooled);
}

TEST(ConnectionList, TheSessionObjectReadsTheUsersFileElseTheConnector) {
  ConfigFolder cfg;
  int asked = 0;
  Cls_Trevandolio::set_connector_connection_list([&]() -> std::optional<std::string> {
    ++asked;
    return std::string("Conector|srv|erp|u|p\n");
  });
  {
    Cls_Trevandolio without_file;
    EXPECT_EQ(names(without_file.Databases()), std::vector<std::string>{"Conector"});
    EXPECT_EQ(asked, 1);
  }
  cfg.write_setup("Local|/tmp|voqmarn|voq|\nCurta\nOutro|srv|erp|u|p\nTrês|campos|só\n");
  {
    Cls_Trevandolio with_file;
    EXPECT_EQ(names(with_file.Databases()), (std::vector<std::string>{"Local", "Outro"}));
    EXPECT_EQ(with_file.Linha_Invalida_Conexoes(), 2);
    EXPECT_EQ(Session().State<SkippedConnectionLines>().numbers, (std::vector<int>{2, 4}));
    EXPECT_EQ(asked, 1);  // the file wins; the connector is not asked
  }
  Cls_Trevandolio::set_connector_connection_list(
      []() -> std::optional<std::string> { throw std::runtime_error("conector ausente"); });
  fs::remove(cfg.config() / "SETUP.VOQ");
  Cls_Trevandolio failing;
  EXPECT_EQ(failing.Databases().Count(), 0);
  EXPECT_TRUE(Session().State<SkippedConnectionLines>().numbers.empty()) << "read again";
  Cls_Trevandolio::set_connector_connection_list(nullptr);
}

TEST(ConnectionList, TheConnectorsListGoesWithTheSession) {
  ConfigFolder cfg;
  Cls_Trevandolio::set_connector_connection_list(
      []() -> std::optional<std::string> { return std::string("Conector|srv|erp|u|p\n"); });
  EXPECT_EQ(Cls_Trevandolio().Databases().Count(), 1);
  SessionContext saved = std::move(Session());
  Session() = SessionContext{};  // what a fixture does between tests
  EXPECT_EQ(Cls_Trevandolio().Databases().Count(), 0);
  Session() = std::move(saved);
  Cls_Trevandolio::set_connector_connection_list(nullptr);
}

class FakeCombo : public PersistenciaCombo {
 public:
  FakeCombo(std::string field, std::vector<std::string> keys)
      : field_(std::move(field)), keys_(std::move(keys)) {}
  std::string FieldPkey() const override { return field_; }
  std::vector<std::string> chosen_keys() const override { return keys_; }

 private:
  std::string field_;
  std::vector<std::string> keys_;
};

TEST(MakeWherePersistenciaCombo, JoinsTheChosenKeysOfEachPickerQuoted) {
  Cls_Trevandolio session{Cls_Trevandolio::NoConnections{}};
  FakeCombo products("prod_pkey", {"0100001", "01'02"});
  FakeCombo empty("prod_fal3_fkey", {});
  FakeCombo types("prod_tipr_fkey", {"01001"});
  const PersistenciaCombo* all[] = {&products, &empty, &types};
  EXPECT_EQ(session.MakeWhere_PersistenciaCombo(all),
            "prod_pkey IN ('0100001', '01''02') AND prod_tipr_fkey IN ('01001') AND ");
  const PersistenciaCombo* none[] = {&empty};
  EXPECT_EQ(session.MakeWhere_PersistenciaCombo(none), "");
}

// A form's window comes back as it was closed: normal stays normal, anything else (a first
// opening, a minimised window) is maximised.
TEST(UserSettings, AFormsWindowStateComesBackAsItWasClosed) {
  ConfigFolder cfg;
  ui::Form form("frmJanela");
  EXPECT_EQ((core::RestoreWindowState(form), form.WindowState()), ui::vbMaximized);
  for (const auto& [closed, reopened] :
       {std::pair{ui::vbNormal, ui::vbNormal}, std::pair{ui::vbMinimized, ui::vbMaximized},
        std::pair{ui::vbMaximized, ui::vbMaximized}}) {
    form.SetWindowState(closed);
    core::SaveWindowState(form);
    ui::Form again("frmJanela");
    core::RestoreWindowState(again);
    EXPECT_EQ(again.WindowState(), reopened) << closed;
  }
}

TEST(UserSettings, ReadDefaultWriteReplaceAndDelete) {
  ConfigFolder cfg;
  using namespace core;
  EXPECT_EQ(GetUserSetting(kUserSettingsApp, "Login", kLoginUserKey, "padrão"), "padrão");
  SaveUserSetting(kUserSettingsApp, "Login", kLoginUserKey, "JOÃO");
  SaveUserSetting(kUserSettingsApp, "Login", kLoginDatabaseKey, "2");
  SaveUserSetting(kUserSettingsApp, kFormStateSection, "frmProduct", "0");
  SaveUserSetting(kUserSettingsApp, "login", "LOGIN_TXTUSER", "MARIA");  // names ignore case
  EXPECT_EQ(GetUserSetting(kUserSettingsApp, "Login", kLoginUserKey), "MARIA");
  EXPECT_EQ(GetUserSetting(kUserSettingsApp, "Login", kLoginDatabaseKey), "2");
  EXPECT_EQ(GetUserSetting("OutroApp", "Login", kLoginUserKey, "x"), "x");

  DeleteUserSetting(kUserSettingsApp, "Login", kLoginUserKey);
  EXPECT_EQ(GetUserSetting(kUserSettingsApp, "Login", kLoginUserKey, "-"), "-");
  EXPECT_EQ(GetUserSetting(kUserSettingsApp, "Login", kLoginDatabaseKey), "2");
  DeleteUserSetting(kUserSettingsApp, kFormStateSection);
  EXPECT_EQ(GetUserSetting(kUserSettingsApp, kFormStateSection, "frmProduct", "2"), "2");
  EXPECT_EQ(user_settings_file().parent_path(), cfg.config());
}

TEST(UserSettings, TextsWithSeparatorsAndLineBreaksComeBackWhole) {
  ConfigFolder cfg;
  using namespace core;
  const std::string section = "Menu]=[x";
  const std::string key = std::string(kMenuPositionPrefix) + "a=b\\c";
  const std::string value = "linha 1\r\nlinha=2 [x] \\fim";
  SaveUserSetting(kUserSettingsApp, section, key, value);
  SaveUserSetting(kUserSettingsApp, section, "outra", "");
  EXPECT_EQ(GetUserSetting(kUserSettingsApp, section, key), value);
  EXPECT_EQ(GetUserSetting(kUserSettingsApp, section, "outra", "d"), "");
}

TEST(UserSettings, AFileThatCannotBeReplacedRaises75AndLeavesNoTemporaryFile) {
  ConfigFolder cfg;
  using namespace core;
  // A folder where the file should be: the rename over it fails, for root too.
  fs::create_directories(user_settings_file() / "x");
  EXPECT_EQ(voq::test::error_of([&] { SaveUserSetting(kUserSettingsApp, "S", "k", "depois"); }),
            75);
  EXPECT_EQ(GetUserSetting(kUserSettingsApp, "S", "k", "nada"), "nada");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(cfg.config())) ++files;
  EXPECT_EQ(files, 1);
}

class SessionRowTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    saved_ = Session();
    Session().UserKey = "0000000001";
    Session().Computer = "ESTACAO-7";
    Session().BuildText = "5.0.1";
  }
  void TearDown() override {
    Session().UserKey = saved_.UserKey;
    Session().Computer = saved_.Computer;
    Session().BuildText = saved_.BuildText;
    Session().SessionId = saved_.SessionId;
    SessionTest::TearDown();
  }
  long long count(const std::string& sql) {
    return conn().open(sql).Fields(0).Value().as_integer();
  }
  Cls_Trevandolio session{Cls_Trevandolio::NoConnections{}};

 private:
  struct Saved {
    std::string UserKey, Computer, BuildText, SessionId;
    Saved& operator=(const SessionContext& s) {
      UserKey = s.UserKey;
      Computer = s.Computer;
      BuildText = s.BuildText;
      SessionId = s.SessionId;
      return *this;
    }
  } saved_;
};

TEST_F(SessionRowTest, OpenStampAndCloseTheSessionRow) {
  const long long id = session.Iniciar_Sessao();
  ASSERT_GT(id, 0);
  auto rs = conn().open(
      "SELECT sessa_cuse_fkey, sessa_comp_name, sessa_modulo, sessa_build, sessa_logon_fim, "
      "sessa_logon_inicio = sessa_ultima_atividade AS same FROM VOQ_Sessao WHERE sessa_id = $1",
      {db::Value(id)});
  EXPECT_EQ(rs.Fields("sessa_cuse_fkey").Value().to_text(), "0000000001");
  EXPECT_EQ(rs.Fields("sessa_comp_name").Value().to_text(), "ESTACAO-7");
  EXPECT_EQ(rs.Fields("sessa_modulo").Value().to_text(), "VOQMAR");
  EXPECT_EQ(rs.Fields("sessa_build").Value().to_text(), "5.0.1");
  EXPECT_TRUE(rs.Fields("sessa_logon_fim").Value().is_null());
  EXPECT_TRUE(rs.Fields("same").Value().as_bool());

  conn().execute("INSERT INTO Interceptacao_Fluxo_Sell_Order VALUES ($1), (999999)",
                 {db::Value(id)});
  conn().execute("INSERT INTO Interceptacao_Fluxo_Sell_Order_Iten VALUES ($1), ($1)",
                 {db::Value(id)});
  conn().execute("UPDATE VOQ_Sessao SET sessa_ultima_atividade = '2000-01-01' WHERE sessa_id = $1",
                 {db::Value(id)});
  Session().SessionId = std::to_string(id);
  session.Atualizar_Sessao();
  EXPECT_EQ(count("SELECT COUNT(*) FROM VOQ_Sessao WHERE sessa_ultima_atividade > '2000-01-02'"),
            1);
  session.Encerrar_Sessao();
  EXPECT_EQ(count("SELECT COUNT(*) FROM VOQ_Sessao WHERE sessa_logon_fim IS NOT NULL"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Interceptacao_Fluxo_Sell_Order"), 1);  // another session's
  EXPECT_EQ(count("SELECT COUNT(*) FROM Interceptacao_Fluxo_Sell_Order_Iten"), 0);
}

TEST_F(SessionRowTest, ClosingWithoutANumericSessionNumberDoesNothing) {
  const long long id = session.Iniciar_Sessao();
  for (const char* bad : {"", "  ", "12a", "1; DELETE FROM VOQ_Sessao", "-1"}) {
    Session().SessionId = bad;
    session.Encerrar_Sessao();
    session.Atualizar_Sessao();
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM VOQ_Sessao WHERE sessa_logon_fim IS NULL"), 1);
  // The staged-order tables are not installed here: closing still succeeds, in a transaction too.
  Session().SessionId = " " + std::to_string(id) + " ";
  Session().Connection().begin_transaction();
  session.Encerrar_Sessao();
  Session().Connection().commit();
  EXPECT_EQ(count("SELECT COUNT(*) FROM VOQ_Sessao WHERE sessa_logon_fim IS NOT NULL"), 1);
}

}  // namespace
