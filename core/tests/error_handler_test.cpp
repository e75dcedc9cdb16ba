#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/frmWork.h"
#include "core/screens/forms/event_errors.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/work_window.h"
#include "core/session/session_context.h"
#include "core/tests/recording_main_window.h"
#include "core/tests/session_test.h"
#include "platform/ui/command_button.h"
#include "platform/ui/constants.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/form.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/clock.h"
#include "platform/vb/error.h"

namespace {

using Marn_Generic::HandleError;

constexpr const char* kTitle = "Voq Zuzadevu - VoqMarn® 5.0";
constexpr const char* kFkText =
    "Quebra de chave estrangeira (FK). A operação não pode ser concluida! Outros recursos "
    "DEPENDEM destas informações.";

struct Handled {
  int answer = -1;
  std::string server_text;  // the database's own text, when the error came from it
  std::string user_text;    // what the user is told of it
};

class ErrorHandlerTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    conn().execute(
        "CREATE TABLE parent (id int PRIMARY KEY);"
        "CREATE TABLE child (id int PRIMARY KEY, parent_id int REFERENCES parent);"
        "CREATE TABLE child2 (id int PRIMARY KEY, parent_id int REFERENCES parent);"
        "INSERT INTO parent VALUES (1), (2), (3);"
        "INSERT INTO child VALUES (1, 1);"
        "INSERT INTO child2 VALUES (1, 2)");
    conn().execute(
        "INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_user_name)"
        " VALUES ('child', 'chil', 'Itens Dependentes')");
    Session().UserKey = "0000000007";
    Session().Computer = "CAIXA-02";
    Session().LastStatement.clear();
  }
  void TearDown() override {
    Session().Silent = false;
    SessionTest::TearDown();
  }
  db::Connection& global() { return Session().Connection(); }

  Handled handle(const std::function<void()>& raise, bool show = true, bool critical = true) {
    Handled h;
    try {
      raise();
      ADD_FAILURE() << "nothing was raised";
    } catch (const db::Error& e) {
      h.server_text = e.server_message();
      h.user_text = e.user_message();
      h.answer = HandleError(show, critical, "Teste.Run()");
    } catch (...) {
      h.answer = HandleError(show, critical, "Teste.Run()");
    }
    return h;
  }
  long count(const std::string& table) {
    return static_cast<long>(
        conn().open("SELECT count(*) FROM " + table).Fields(0).Value().as_integer());
  }
  db::Recordset last_log() {
    return conn().open("SELECT * FROM voq_ErrorLOG ORDER BY erlo_code DESC LIMIT 1");
  }
};

TEST_F(ErrorHandlerTest, EachClassOfErrorShowsItsMessageAndAnswers) {
  struct Case {
    const char* what;
    std::function<void(db::Connection&)> raise;
    int user_answer;
    // The prompt, given the user's text of the database's error.
    std::function<std::string(const std::string&)> prompt;
    int expected;
    long db_number;  // logged native number (0: none or unmapped)
  };
  auto fixed = [](std::string text) { return [text](const std::string&) { return text; }; };
  const Case cases[] = {
      {"duplicate key", [](db::Connection& c) { c.execute("INSERT INTO parent VALUES (1)"); },
       ui::vbOK,
       [](const std::string& t) {
         return "O sistema não pode aceitar dados duplicados nos seguintes campos:\n" + t;
       },
       Marn_Generic::kErrorNext, 2601},
      {"rows of a described table depend on it",
       [](db::Connection& c) { c.execute("DELETE FROM parent WHERE id = 1"); }, ui::vbOK,
       fixed(std::string(kFkText) + "\n\nDados de Itens Dependentes dependem desta informação!"),
       Marn_Generic::kErrorNext, 547},
      {"rows of an undescribed table depend on it",
       [](db::Connection& c) { c.execute("DELETE FROM parent WHERE id = 2"); }, ui::vbOK,
       fixed(std::string(kFkText) + "\n\nDados de child2 dependem desta informação!"),
       Marn_Generic::kErrorNext, 547},
      {"a reference to a missing row",
       [](db::Connection& c) { c.execute("INSERT INTO child VALUES (9, 99)"); }, ui::vbOK,
       fixed(kFkText), Marn_Generic::kErrorNext, 547},
      {"SQL syntax", [](db::Connection& c) { c.execute("SELEC 1"); }, ui::vbOK,
       [](const std::string& t) {
         return "Erro de sintaxe na STRING SQL\n" + t +
                "\nO sistema ignorará o erro e continuará o processamento";
       },
       Marn_Generic::kErrorNext, 170},
      {"invalid picture", [](db::Connection&) { throw vb::RuntimeError(481, "Invalid picture"); },
       ui::vbOK, fixed("A Imagem indicada não possui um Formato Válido !"),
       Marn_Generic::kErrorNext, 0},
      {"lost connection",
       [](db::Connection&) { throw db::Error("08006", "conexão perdida", "SELECT 1"); }, ui::vbOK,
       fixed("Problemas na conexão com o Banco de Dados!\nconexão perdida"),
       Marn_Generic::kErrorNext, 3706},
      {"time-out, try again",
       [](db::Connection& c) {
         c.execute("SET statement_timeout = '50ms'");
         try {
           c.open("SELECT pg_sleep(5)");
         } catch (...) {
           c.execute("SET statement_timeout = 0");
           throw;
         }
       },
       ui::vbYes,
       fixed("Muito Tráfego na rede ou sistema bloqueado!\n"
             "Não foi possível concluir sua tarefa, deseja tentar novamente ?"),
       Marn_Generic::kErrorRetry, -2147217871},
      {"record in use by another workstation, give up",
       [](db::Connection&) { throw db::Error("55P03", "lock timeout", "LOCK TABLE t"); }, ui::vbNo,
       fixed("O registro está em uso por outra estação de trabalho. Tente novamente em "
             "instantes.\n\nDeseja tentar novamente?"),
       Marn_Generic::kErrorEnd, -2147217871},
      {"uncatalogued run-time error, repeat", [](db::Connection&) { vb::raise(vb::kTypeMismatch); },
       ui::vbYes,
       fixed("Erro não catalogado!\nErro 13: Type mismatch\n\nDeseja repetir a operação?"),
       Marn_Generic::kErrorRetry, 0},
      {"uncatalogued database error that may succeed again, repeat",
       [](db::Connection&) { throw db::Error("53200", "out of memory", "SELECT 1"); }, ui::vbYes,
       fixed("Erro não catalogado!\nout of memory\n(SQLSTATE 53200)\n\nDeseja repetir a operação?"),
       Marn_Generic::kErrorRetry, 0},
      {"a refusal in the program's own words is told as it stands, and ends",
       [](db::Connection&) {
         throw vb::RuntimeError(vb::kInvalidProcedureCall,
                                "O código financeiro \"\" não está cadastrado.");
       },
       ui::vbOK, fixed("O código financeiro \"\" não está cadastrado."), Marn_Generic::kErrorEnd,
       0},
      {"any other exception", [](db::Connection&) { throw std::runtime_error("falhou"); }, ui::vbNo,
       fixed("Erro não catalogado!\nErro 51: falhou\n\nDeseja repetir a operação?"),
       Marn_Generic::kErrorEnd, 0},
  };
  long logged = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui_test::TestHost host;
    host.answer(c.user_answer);
    Handled h = handle([&] { c.raise(global()); });
    EXPECT_EQ(h.answer, c.expected);
    ASSERT_EQ(host.dialogs().size(), 1u);
    EXPECT_EQ(host.dialogs()[0].text, c.prompt(h.user_text));
    // The server's own words go to the log, never to the screen.
    if (!h.server_text.empty() && h.server_text != h.user_text)
      EXPECT_EQ(host.dialogs()[0].text.find(h.server_text), std::string::npos);
    EXPECT_EQ(host.dialogs()[0].title, kTitle);
    EXPECT_FALSE(host.ended());
    EXPECT_EQ(count("voq_ErrorLOG"), ++logged);
    db::Recordset row = last_log();
    EXPECT_EQ(row.Fields("erlo_db_numb").Value().is_null()
                  ? 0
                  : row.Fields("erlo_db_numb").Value().as_integer(),
              c.db_number);
  }
  EXPECT_EQ(count("parent"), 3);
}

// Repeating these would fail the same way for ever: the user is told, not asked.
TEST_F(ErrorHandlerTest, ErrorsThatCannotSucceedAgainAreNotOfferedARetry) {
  struct Case {
    const char* what;
    std::function<void(db::Connection&)> raise;
    const char* sqlstate;
  };
  const Case cases[] = {
      {"division by zero", [](db::Connection& c) { c.open("SELECT 1 / 0"); }, "22012"},
      {"invalid text for a number",
       [](db::Connection& c) { c.open("SELECT $1::int", {db::Value("doze")}); }, "22P02"},
      {"a NUL in the text",
       [](db::Connection& c) { c.execute("SELECT $1::text", {db::Value(std::string("a\0b", 3))}); },
       "22021"},
      {"a column that takes no NULL",
       [](db::Connection& c) { c.execute("INSERT INTO child VALUES (NULL, 1)"); }, "23502"},
      {"an unknown column", [](db::Connection& c) { c.open("SELECT nada FROM parent"); }, "42703"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui_test::TestHost host;
    host.answer(ui::vbOK);
    Handled h = handle([&] { c.raise(global()); });
    EXPECT_EQ(h.answer, Marn_Generic::kErrorEnd);
    ASSERT_EQ(host.dialogs().size(), 1u);
    const std::string& text = host.dialogs()[0].text;
    EXPECT_NE(text.find(std::string("(SQLSTATE ") + c.sqlstate + ")"), std::string::npos) << text;
    EXPECT_NE(text.find("não pode ser repetida"), std::string::npos) << text;
    EXPECT_EQ(text.find("Deseja"), std::string::npos) << text;
  }
}

// An error that escapes a user event reaches the one handler: logged, and shown in Portuguese.
TEST_F(ErrorHandlerTest, AnErrorLeavingAnEventGoesToTheHandler) {
  struct Clicked : ui::Form {
    Clicked() : ui::Form("frmClicked") {}
    ui::CommandButton cmdGo{this, "cmdGo", "Ir"};
  };
  ui_test::TestHost host;
  Marn_Generic::InstallEventErrorHandler();
  Clicked form;
  form.cmdGo.Click = [this] { global().open("SELECT nada FROM parent"); };
  form.Show();
  host.answer(ui::vbOK);
  form.cmdGo.user_click();
  ui::set_error_handler({});
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_NE(host.dialogs()[0].text.find("não pôde ser executado (erro interno 42703)"),
            std::string::npos)
      << host.dialogs()[0].text;
  EXPECT_EQ(host.dialogs()[0].text.find("does not exist"), std::string::npos);
  EXPECT_EQ(count("voq_ErrorLOG"), 1);
  form.Unload();
}

TEST_F(ErrorHandlerTest, DeadlocksAreRetriedSilentlyButNotForEver) {
  vb::ManualClock clock(vb::DateTime::from_parts(2024, 5, 2, 10, 0, 0));
  vb::ClockScope scope(clock);
  ui_test::TestHost host;
  auto deadlock = [] { throw db::Error("40P01", "deadlock detected", "UPDATE t SET a = 1"); };
  for (int i = 0; i < 5; ++i) EXPECT_EQ(handle(deadlock).answer, Marn_Generic::kErrorRetry);
  EXPECT_TRUE(host.dialogs().empty());
  EXPECT_EQ(count("voq_ErrorLOG"), 0);

  // The sixth in a row asks, and is logged.
  host.answer(
      "Muito Tráfego na rede ou sistema bloqueado!\n"
      "Não foi possível concluir sua tarefa, deseja tentar novamente ?",
      ui::vbNo);
  EXPECT_EQ(handle(deadlock).answer, Marn_Generic::kErrorEnd);
  EXPECT_EQ(count("voq_ErrorLOG"), 1);

  // A serialization failure is the same kind of loss; deadlocks far apart are no run.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(handle([] { throw db::Error("40001", "could not serialize", ""); }).answer,
              Marn_Generic::kErrorRetry);
  }
  clock.advance(std::chrono::minutes(1));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(handle(deadlock).answer, Marn_Generic::kErrorRetry);
  EXPECT_EQ(host.dialogs().size(), 1u);
}

// The run of deadlocks belongs to the session: a fresh one starts counting again.
TEST_F(ErrorHandlerTest, DeadlockRunStartsAgainWithAFreshSession) {
  ui_test::TestHost host;
  auto deadlock = [] { throw db::Error("40P01", "deadlock detected", ""); };
  for (int i = 0; i < 5; ++i) EXPECT_EQ(handle(deadlock).answer, Marn_Generic::kErrorRetry);
  auto connection = Session().release_connection();
  Session() = SessionContext{};
  Session().set_connection(std::move(connection));
  EXPECT_EQ(handle(deadlock).answer, Marn_Generic::kErrorRetry);
  EXPECT_TRUE(host.dialogs().empty());
}

// The hourglass, the status text and the wait window are gone before the message shows.
TEST_F(ErrorHandlerTest, BusyStateAndWaitWindowEndBeforeTheMessage) {
  ui_test::TestHost host;
  voq::test::RecordingMainWindow main;
  core::register_main_window(&main);
  Marn_Generic::BeginWork("Gravando pedido...");
  Marn_Generic::ShowWorkForm("Gravando pedido...");
  ASSERT_NE(Marn_Generic::find_work_form(), nullptr);
  ASSERT_FALSE(main.lock_enabled);
  host.answer(ui::vbOK);
  handle([&] { global().execute("INSERT INTO parent VALUES (1)"); });
  EXPECT_EQ(main.status[1], "");
  EXPECT_TRUE(main.lock_enabled);
  frmWork* work = Marn_Generic::find_work_form();
  EXPECT_TRUE(work == nullptr || !work->loaded());
  EXPECT_EQ(host.mouse_pointer(), ui::vbDefault);
  core::register_main_window(nullptr);
}

TEST_F(ErrorHandlerTest, NoMessageAskedOrSilentModeAnswersLeaveAndStillLogs) {
  ui_test::TestHost host;
  EXPECT_EQ(handle([] { vb::raise(vb::kTypeMismatch); }, false, true).answer,
            Marn_Generic::kErrorLeave);
  Session().Silent = true;
  EXPECT_EQ(handle([&] { global().execute("INSERT INTO parent VALUES (1)"); }).answer,
            Marn_Generic::kErrorLeave);
  EXPECT_TRUE(host.dialogs().empty());
  EXPECT_EQ(count("voq_ErrorLOG"), 2);
}

TEST_F(ErrorHandlerTest, ErrorInsideTransactionRollsBackLogsAndEndsWhenCritical) {
  struct Case {
    const char* what;
    bool show, critical, silent;
    bool ends, message;
    int answer;  // when it does not end
  };
  const Case cases[] = {
      {"show, critical", true, true, false, true, true, 0},
      {"critical without show still tells why it ends", false, true, false, true, true, 0},
      {"silent mode ends without a word", true, true, true, true, false, 0},
      {"not critical: the caller ends", true, false, false, false, false, Marn_Generic::kErrorEnd},
      {"neither: the caller leaves", false, false, false, false, false, Marn_Generic::kErrorLeave},
  };
  long logged = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui_test::TestHost host;
    Session().Silent = c.silent;
    Marn_Generic::DoTransaction(0, "Cls_Teste.Save()", "");
    Marn_Generic::DoTransaction(0, "Cls_Teste.Inner()", "");
    global().execute("INSERT INTO parent VALUES (10)");
    if (c.message) {
      host.answer(
          "Erro não catalogado!\n"
          "Erro ocorrido num ponto crítico. Por motivos de segurança o sistema irá abortar!\n"
          "falha no meio da gravação",
          ui::vbOK);
    }
    bool ended = false;
    int answer = -1;
    try {
      answer =
          handle([] { throw vb::RuntimeError(5, "falha no meio da gravação"); }, c.show, c.critical)
              .answer;
    } catch (const ui::EndProgram&) {
      ended = true;
    }
    EXPECT_EQ(ended, c.ends);
    EXPECT_EQ(host.ended(), c.ends);
    if (!c.ends) {
      EXPECT_EQ(answer, c.answer);
    }
    ASSERT_EQ(host.dialogs().size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(host.dialogs()[0].icon, ui::vbCritical);
    }
    // The half-done work is gone, the log row of it stays. When the program goes on, the
    // outer routine's level is still open, refuses its statements and fails its commit.
    EXPECT_EQ(count("parent"), 3);
    if (!c.ends) {
      EXPECT_EQ(global().transaction_depth(), 1);
      EXPECT_THROW(global().execute("INSERT INTO parent VALUES (11)"), db::Error);
      EXPECT_THROW(Marn_Generic::DoTransaction(1, "Cls_Teste.Save()", ""), db::Error);
      Marn_Generic::DoTransaction(2, "Cls_Teste.Save()", "");
    }
    EXPECT_EQ(count("parent"), 3);
    EXPECT_EQ(global().transaction_depth(), 0);
    EXPECT_FALSE(Marn_Generic::InCriticalPoint());
    EXPECT_EQ(count("voq_ErrorLOG"), ++logged);
  }
}

TEST_F(ErrorHandlerTest, LogRowHoldsWhoWhereAndWhatThroughParameters) {
  ui_test::TestHost host;
  ui::Form form("frmCustomer");
  form.Show();
  const std::string hostile = "O'Brien \\ \"x\"'; DROP TABLE voq_ErrorLOG; --";
  // The statement the server refused is logged, 10,000 characters and quotes as they are.
  const std::string refused =
      "INSERT INTO parent VALUES (2) /* " + hostile + std::string(10000, 'x') + " */";
  Session().LastStatement = "SELECT 'anterior'";
  host.answer(ui::vbOK);
  Handled h = handle([&] { global().execute(refused); });
  EXPECT_EQ(h.answer, Marn_Generic::kErrorNext);

  db::Recordset row = last_log();
  ASSERT_FALSE(row.EOF_());
  EXPECT_EQ(row.Fields("erlo_ente").Value().as_text(), "01");
  EXPECT_EQ(row.Fields("erlo_year").Value().as_integer(),
            conn().open("SELECT EXTRACT(YEAR FROM now())::int").Fields(0).Value().as_integer());
  EXPECT_EQ(row.Fields("erlo_user").Value().as_text(), "0000000007");
  EXPECT_EQ(row.Fields("erlo_computer").Value().as_text(), "CAIXA-02");
  EXPECT_EQ(row.Fields("erlo_form").Value().as_text(), "frmCustomer");
  EXPECT_EQ(row.Fields("erlo_source").Value().as_text(), "Teste.Run()");
  EXPECT_EQ(row.Fields("erlo_statement").Value().as_text(), refused);
  EXPECT_EQ(row.Fields("erlo_err_numb").Value().as_integer(), -2147217900);
  EXPECT_EQ(row.Fields("erlo_db_numb").Value().as_integer(), 2601);
  EXPECT_EQ(row.Fields("erlo_db_state").Value().as_text(), "23505");
  EXPECT_EQ(row.Fields("erlo_db_desc").Value().as_text(), h.server_text);
  EXPECT_GT(row.Fields("erlo_line").Value().as_integer(), 0);
  form.Hide();

  // A run-time error: the last statement run, and no form active.
  Session().LastStatement = hostile;
  host.answer(ui::vbNo);
  handle([&] { throw vb::RuntimeError(9, hostile); });
  row = last_log();
  EXPECT_EQ(row.Fields("erlo_statement").Value().as_text(), hostile);
  EXPECT_EQ(row.Fields("erlo_err_desc").Value().as_text(), hostile);
  EXPECT_EQ(row.Fields("erlo_err_numb").Value().as_integer(), 9);
  EXPECT_TRUE(row.Fields("erlo_db_numb").Value().is_null());
  EXPECT_EQ(row.Fields("erlo_form").Value().as_text(), "INDETERMINADO");
  EXPECT_EQ(count("voq_ErrorLOG"), 2);
}

// A connection lost in the middle of a save: the work is undone whole on the server, so the
// user is told and the program goes on; the error is logged and the next work runs.
TEST_F(ErrorHandlerTest, ConnectionLostInsideATransactionIsLoggedAndDoesNotEndTheProgram) {
  ui_test::TestHost host;
  Marn_Generic::DoTransaction(0, "Cls_Teste.Save()", "");
  global().execute("INSERT INTO parent VALUES (10)");
  conn().execute("SELECT pg_terminate_backend($1)", {db::Value(global().server_process_id())});
  host.answer(ui::vbOK);
  Handled h = handle([&] { global().execute("INSERT INTO parent VALUES (11)"); });
  EXPECT_EQ(h.answer, Marn_Generic::kErrorEnd);
  EXPECT_FALSE(host.ended());
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(host.dialogs()[0].text.rfind("Problemas na conexão com o Banco de Dados!", 0), 0u);
  EXPECT_NE(host.dialogs()[0].text.find("Nada foi gravado."), std::string::npos);
  db::Recordset row = last_log();
  ASSERT_FALSE(row.EOF_());
  EXPECT_EQ(row.Fields("erlo_db_numb").Value().as_integer(), 3706);
  EXPECT_EQ(global().transaction_depth(), 0);
  EXPECT_FALSE(Marn_Generic::InCriticalPoint());
  global().execute("INSERT INTO parent VALUES (12)");
  EXPECT_EQ(count("parent"), 4);
  EXPECT_EQ(count("parent WHERE id IN (10, 11)"), 0);
}

// Another workstation holds the row past the lock wait, in the middle of a save.
TEST_F(ErrorHandlerTest, RecordHeldByAnotherWorkstationIsToldAsInUseAndNothingIsSaved) {
  ui_test::TestHost host;
  db::Connection other(params());
  other.begin_transaction();
  other.execute("UPDATE parent SET id = id WHERE id = 3");
  global().set_lock_timeout(std::chrono::milliseconds(200));
  Marn_Generic::DoTransaction(0, "Cls_Teste.Save()", "");
  global().execute("INSERT INTO parent VALUES (10)");
  host.answer("O registro está em uso por outra estação de trabalho. Tente novamente em instantes.",
              ui::vbOK);
  Handled h = handle([&] { global().execute("DELETE FROM parent WHERE id = 3"); });
  EXPECT_EQ(h.answer, Marn_Generic::kErrorEnd);
  EXPECT_FALSE(host.ended());
  other.rollback();
  EXPECT_EQ(global().transaction_depth(), 0);
  EXPECT_EQ(count("parent"), 3);
  EXPECT_EQ(count("voq_ErrorLOG"), 1);
}

// A business rule refused by the system's own server routine (SQLSTATE class VQ) is told in
// its own Portuguese words, with no "not catalogued" heading, and ends no program: the
// transaction it struck is undone whole.
TEST_F(ErrorHandlerTest, ARefusalOfTheServersRulesIsToldPlainlyAndUndoesTheWork) {
  ui_test::TestHost host;
  const std::string refusal =
      "Saldo insuficiente: a saída de 3 do produto P deixaria o estoque em -1.";
  const auto refuse = [&] {
    global().execute("DO $$ BEGIN RAISE EXCEPTION '" + refusal +
                     "' USING ERRCODE = 'VQK02'; END $$");
  };
  // Raised inside a critical transaction handled by the handler.
  Marn_Generic::DoTransaction(0, "Cls_Teste.Save()", "");
  global().execute("INSERT INTO parent VALUES (10)");
  host.answer(refusal + "\n\nNada foi gravado.", ui::vbOK);
  EXPECT_EQ(handle(refuse).answer, Marn_Generic::kErrorEnd);
  // Raised inside a whole unit of work.
  host.answer(refusal + "\n\nNada foi gravado.", ui::vbOK);
  EXPECT_FALSE(Marn_Generic::DoTransaction(
      [&] {
        global().execute("INSERT INTO parent VALUES (11)");
        refuse();
      },
      "Cls_Teste.Save()"));
  // Raised with no transaction open.
  host.answer(refusal, ui::vbOK);
  EXPECT_EQ(handle(refuse).answer, Marn_Generic::kErrorEnd);
  EXPECT_FALSE(host.ended());
  EXPECT_EQ(global().transaction_depth(), 0);
  EXPECT_EQ(count("parent"), 3);
  for (const std::string& text : host.dialog_texts())
    EXPECT_EQ(text.find("Erro não catalogado!"), std::string::npos) << text;
}

TEST_F(ErrorHandlerTest, ProgramAlreadyEndingIsNotHandledAgain) {
  ui_test::TestHost host;
  EXPECT_THROW(
      {
        try {
          throw ui::EndProgram();
        } catch (...) {
          HandleError(true, true, "Teste.Run()");
        }
      },
      ui::EndProgram);
  EXPECT_TRUE(host.dialogs().empty());
  EXPECT_EQ(count("voq_ErrorLOG"), 0);
}

}  // namespace
