// The exchange with the companion programs, against the simulator of tools/companion_sim (the
// build tree's ZIROK/VOQCONECTOR.EXE), and the connector mode's answers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "core/interop/Cls_Interop.h"
#include "core/interop/interop_subjects.h"
#include "core/interop/mod_api.h"
#include "core/mail/email.h"
#include "core/screens/forms/main_window_services.h"
#include "core/session/session_context.h"
#include "core/tests/connector_standin.h"
#include "core/tests/recording_main_window.h"
#include "core/tests/session_test.h"
#include "platform/ui/constants.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/form.h"
#include "platform/ui/timer.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/clock.h"
#include "platform/vb/error.h"

namespace {

namespace fs = std::filesystem;
using core::ConnectorAnswer;
using core::ConnectorRequest;

fs::path simulator() { return voq::test::connector_standin(); }

// The main window with its reminder timer; the Host's event loop notes whether the timer ran
// while a program was being waited for.
class FakeMainWindow : public voq::test::RecordingMainWindow {
 public:
  FakeMainWindow() { window = &main_form; }
  ui::Form main_form{"mdiMain"};
  ui::Timer tmrCRM{&main_form, "tmrCRM", 60000, true};
};

class PaintingHost : public ui_test::TestHost {
 public:
  void do_events() override {
    ++events;
    if (end_program) throw ui::EndProgram();
    if (timer) timer_seen_running = timer_seen_running || timer->Enabled();
  }
  int events = 0;
  bool end_program = false;  // the user ends the program while the wait paints
  ui::Timer* timer = nullptr;
  bool timer_seen_running = false;
};

class InteropTest : public voq::test::SessionTest {
  // The stand-in answers this fixture's connector requests.
  voq::test::ConnectorStandin connector_standin_;

 protected:
  void SetUp() override {
    SessionTest::SetUp();
    ASSERT_TRUE(fs::exists(simulator())) << simulator();
    Session().UserKey = "USR-1";
    Session().SessionId = "42";
    ::unsetenv("COMPANION_SIM_MODE");
  }
  void TearDown() override {
    ::unsetenv("COMPANION_SIM_MODE");
    core::register_main_window(nullptr);
    SessionTest::TearDown();
  }
  static void mode(const char* m) { ::setenv("COMPANION_SIM_MODE", m, 1); }

  db::Recordset row(const std::string& msg_id, const char* type) {
    return conn().open(
        "SELECT itms_subject, itms_sended_name, itms_sended_value, itms_returned_name,"
        " itms_returned_value, itms_sucess, itms_module_name, itms_cuse_fkey, itms_site"
        " FROM VOQ_Interop_Messages WHERE itms_msg_id = $1 AND itms_type = $2",
        {db::Value(msg_id), db::Value(type)});
  }
  long messages() {
    return static_cast<long>(
        conn().open("SELECT count(*) FROM VOQ_Interop_Messages").Fields(0).Value().to_long());
  }
  fs::path temp_folder() {
    fs::path dir = fs::temp_directory_path() / ("interop_" + database_name());
    fs::create_directories(dir);
    folders_.push_back(dir);
    return dir;
  }
  ~InteropTest() override {
    for (const fs::path& d : folders_) fs::remove_all(d);
  }

  PaintingHost host;
  Cls_Interop interop;
  std::string id, error;

 private:
  std::vector<fs::path> folders_;
};

TEST_F(InteropTest, RequestAndAnswerTravelThroughTheMessageTable) {
  ASSERT_TRUE(interop.Send_Message(Cls_Interop::kModuloConector, "CEPSOAWS", id, "CEP", "01310100",
                                   error, "002", true));
  EXPECT_EQ(error, "");
  ASSERT_FALSE(id.empty());

  db::Recordset req = row(id, "REQUEST");
  ASSERT_FALSE(req.EOF_());
  EXPECT_EQ(req.Fields("itms_subject").Value().text_or_empty(), "CEPSOAWS");
  EXPECT_EQ(req.Fields("itms_sended_name").Value().text_or_empty(), "CEP");
  EXPECT_EQ(req.Fields("itms_sended_value").Value().text_or_empty(), "01310100");
  EXPECT_TRUE(req.Fields("itms_returned_name").Value().is_null());
  EXPECT_TRUE(req.Fields("itms_returned_value").Value().is_null());
  EXPECT_EQ(req.Fields("itms_module_name").Value().text_or_empty(), simulator().string());
  EXPECT_EQ(req.Fields("itms_cuse_fkey").Value().text_or_empty(), "USR-1");
  EXPECT_EQ(req.Fields("itms_site").Value().text_or_empty(), "002");

  EXPECT_EQ(interop.Get_Simple_Response(id),
            "01310100|||3550308|Avenida|Paulista|São Paulo|Bela Vista|SP");
  EXPECT_EQ(interop.Get_Simple_Response("no-such-message"), "");
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(InteropTest, TheProgramGetsTheSessionOnItsCommandLineAndThePasswordApart) {
  mode("echo");
  ASSERT_TRUE(interop.Send_Message(2, "D4SIGN_SEND", id, "", "x", error, "", true));
  const std::string line = interop.Get_Simple_Response(id);
  const db::ConnectionParams p = params();
  EXPECT_EQ(line, simulator().string() + " /server:" + p.server + " /db:" + p.database + " /user:" +
                      p.user + " /voquser:USR-1 /sessa_id:42 /msgid:" + id + "|senha:sim");
  EXPECT_EQ(line.find("/pass"), std::string::npos);
}

// Every way a program can fail to answer leaves the reason with the caller and on the row.
TEST_F(InteropTest, AProgramThatFailsOrNeverAnswersGivesTheReason) {
  struct Case {
    const char* mode;
    std::string error;
    bool marked;  // the request row carries "SEM_RESPOSTA"
  };
  const std::string who = "O módulo \"" + simulator().string() +
                          "\" terminou sem responder ao pedido \"PV_LIBERAR_PEDIDO\"";
  const std::vector<Case> cases = {
      {"fail", "Falha simulada no módulo.", false},
      {"silent", who + ".", true},
      {"exit:4", who + " (código de saída 4).", true},
      {"die", who + " (encerrado pelo sinal 9).", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    mode(c.mode);
    error.clear();
    EXPECT_FALSE(interop.Send_Message(2, "PV_LIBERAR_PEDIDO", id, "", "7", error, "", true));
    EXPECT_EQ(error, c.error);
    db::Recordset req = row(id, "REQUEST");
    ASSERT_FALSE(req.EOF_());
    if (c.marked) {
      EXPECT_EQ(req.Fields("itms_returned_name").Value().text_or_empty(), "SEM_RESPOSTA");
      EXPECT_EQ(req.Fields("itms_sucess").Value().to_long(), 0);
      EXPECT_EQ(req.Fields("itms_returned_value").Value().text_or_empty(), c.error);
      EXPECT_TRUE(row(id, "RESPONSE").EOF_());
    } else {
      EXPECT_TRUE(req.Fields("itms_returned_name").Value().is_null());
    }
  }
}

// The program ending in the middle of the wait stops the module; its request is still marked.
TEST_F(InteropTest, AWaitCutShortStopsTheProgramAndMarksTheRequest) {
  mode("sleep:20000");
  host.end_program = true;
  const auto before = std::chrono::steady_clock::now();
  EXPECT_THROW(interop.Send_Message(2, "PV_LIBERAR_PEDIDO", id, "", "7", error, "", false),
               ui::EndProgram);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
  db::Recordset req = row(id, "REQUEST");
  ASSERT_FALSE(req.EOF_());
  EXPECT_EQ(req.Fields("itms_returned_name").Value().text_or_empty(), "SEM_RESPOSTA");
  EXPECT_EQ(req.Fields("itms_sucess").Value().to_long(), 0);
  EXPECT_NE(req.Fields("itms_returned_value").Value().text_or_empty().find("interrompido"),
            std::string::npos);
  EXPECT_TRUE(row(id, "RESPONSE").EOF_());
}

TEST_F(InteropTest, AProgramThatCannotBeStartedMarksTheRequest) {
  const fs::path dir = temp_folder();
  { std::ofstream(dir / "VOQCONECTOR.EXE") << "not a program\n"; }
  ::chmod((dir / "VOQCONECTOR.EXE").c_str(), 0644);
  interop.set_program_folder(dir);
  EXPECT_FALSE(interop.Send_Message(2, "REQU_ANEXOS", id, "", "1", error, "", true));
  EXPECT_NE(error.find("não pode ser executado"), std::string::npos) << error;
  db::Recordset req = row(id, "REQUEST");
  ASSERT_FALSE(req.EOF_());
  EXPECT_EQ(req.Fields("itms_returned_name").Value().text_or_empty(), "SEM_RESPOSTA");
}

TEST_F(InteropTest, AMissingProgramIsNamedAndNothingIsWritten) {
  const fs::path dir = temp_folder();
  interop.set_program_folder(dir / "bin");
  error = "antes";
  host.answer(ui::vbOK);
  host.answer(ui::vbOK);
  EXPECT_FALSE(interop.Send_Message(2, "CEPSOAWS", id, "", "1", error, "", true));
  EXPECT_FALSE(interop.Send_Message(1, "GET_CERTIFICATE_NAME", id, "", "", error, "", true));
  EXPECT_FALSE(interop.Send_Message(3, "CEPSOAWS", id, "", "1", error, "", true));
  EXPECT_EQ(error, "antes");
  EXPECT_EQ(messages(), 0);

  ASSERT_EQ(host.dialogs().size(), 2u);  // the unknown module asks nothing
  EXPECT_EQ(host.dialogs()[0].text,
            "O Módulo [Voq Zuzadevu - VoqConector] não foi encontrado no caminho abaixo:\n\n" +
                (dir / "bin" / "VOQCONECTOR.EXE").string());
  EXPECT_EQ(host.dialogs()[1].text,
            "O Módulo VoqMarn 5.0 - NF-e não foi encontrado no caminho especificado!");
  for (const auto& d : host.dialogs()) {
    EXPECT_EQ(d.title, "Falha na Comunicação!");
    EXPECT_EQ(d.icon, ui::vbCritical);
  }
}

TEST_F(InteropTest, ModulesAreFoundWhereTheyAreExpected) {
  // The connector beside the program when the folder above has no ZIROK.
  const fs::path dir = temp_folder() / "bin";
  fs::create_directories(dir);
  fs::create_symlink(simulator(), dir / "VOQCONECTOR.EXE");
  interop.set_program_folder(dir);
  EXPECT_EQ(interop.ModulePath(2), dir / "VOQCONECTOR.EXE");
  EXPECT_TRUE(interop.Send_Message(2, "QUENDA_F6", id, "", "P1||CAD", error, "", true));
  EXPECT_EQ(interop.Get_Simple_Response(id), "P1");

  // The NF-e module from its setting.
  conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'NFE_MODULE'",
                 {db::Value(simulator().string())});
  EXPECT_TRUE(interop.Send_Message(1, "GET_CERTIFICATE_NAME", id, "", "", error, "", true));
  EXPECT_EQ(interop.Get_Simple_Response(id), "EMPRESA SIMULADA LTDA:00000000000191");
}

TEST_F(InteropTest, TheNfeModuleInstalledBesideTheProgramAnswersTheNfeSubjects) {
  const fs::path dir = temp_folder() / "bin";
  fs::create_directories(dir);
  fs::create_symlink(simulator(), dir / "VOQCONECTOR.EXE");
  interop.set_program_folder(dir);
  // Without it, the connector and the setting as before.
  EXPECT_EQ(interop.ProgramFor(2, "GENERATE_NFE_400"), dir / "VOQCONECTOR.EXE");
  EXPECT_EQ(interop.ProgramFor(1, "CANCELAR_NFE_EVENTO"), fs::path());

  fs::create_symlink(simulator(), dir / "voqmarn-nfe");
  const struct {
    int module;
    const char* subject;
    fs::path program;
  } cases[] = {
      {2, "GENERATE_NFE_400", dir / "voqmarn-nfe"},
      {2, "CONSULTAR_SITUACAO_NFE", dir / "voqmarn-nfe"},
      {1, "CANCELAR_NFE_EVENTO", dir / "voqmarn-nfe"},
      {1, "SENDMAIL_TEST", dir / "voqmarn-nfe"},  // the empty setting names it
      {2, "CEPSOAWS", dir / "VOQCONECTOR.EXE"},   // not an NF-e subject
  };
  for (const auto& c : cases)
    EXPECT_EQ(interop.ProgramFor(c.module, c.subject), c.program) << c.subject;
  EXPECT_TRUE(interop.NfeModuleIsOurs());
  // The settings window saves the path of the module it found: still ours.
  conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'NFE_MODULE'",
                 {db::Value((dir / "voqmarn-nfe").string())});
  EXPECT_TRUE(interop.NfeModuleIsOurs());
  // A module the office named in the setting is kept for the other subjects.
  conn().execute(
      "UPDATE VOQ_Setting SET sett_valu = '/opt/outro/modulo' WHERE sett_pkey = 'NFE_MODULE'");
  EXPECT_EQ(interop.ProgramFor(1, "SENDMAIL_TEST"), fs::path("/opt/outro/modulo"));
  EXPECT_FALSE(interop.NfeModuleIsOurs());
  EXPECT_EQ(interop.ProgramFor(1, "GERA_XML_CCE"), dir / "voqmarn-nfe");
  // One that runs here is the office's choice for every subject.
  std::ofstream(dir / "outro-nfe") << "#!/bin/sh\n";
  fs::permissions(dir / "outro-nfe", fs::perms::owner_all);
  conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'NFE_MODULE'",
                 {db::Value((dir / "outro-nfe").string())});
  EXPECT_EQ(interop.ProgramFor(1, "GERA_XML_CCE"), dir / "outro-nfe");
  EXPECT_TRUE(interop.Send_Message(2, "CONSULTAR_STATUS_SERVICO", id, "", "", error, "", true));
  db::Recordset rs = conn().open(
      "SELECT itms_module_name FROM VOQ_Interop_Messages WHERE itms_msg_id = $1 AND itms_type = "
      "'REQUEST'",
      {db::Value(id)});
  EXPECT_EQ(rs.Fields(0).Value().text_or_empty(), (dir / "voqmarn-nfe").string());
}

TEST_F(InteropTest, ARequestInsideATransactionIsSeenByTheProgramAndOutlivesARollback) {
  Marn_Generic::Transaction(Marn_Generic::kBeginTransaction);
  EXPECT_TRUE(interop.Send_Message(2, "IMPRIMIR_NFCE", id, "", "K1", error, "", true)) << error;
  Marn_Generic::Transaction(Marn_Generic::kRollbackTransaction);
  EXPECT_FALSE(row(id, "REQUEST").EOF_());
  EXPECT_FALSE(row(id, "RESPONSE").EOF_());
}

TEST_F(InteropTest, TheReminderTimerRestsWhileTheWindowKeepsPainting) {
  FakeMainWindow main;
  core::register_main_window(&main);
  host.timer = &main.tmrCRM;
  vb::ManualClock clock(vb::DateTime::from_parts(2024, 5, 1, 10, 0, 0));
  vb::ClockScope scope(clock);
  const auto before = clock.steady_now();

  mode("sleep:200");
  ASSERT_TRUE(interop.Send_Message(2, "CLI_CENTRAL_INFO", id, "", "C1", error, "", false));
  EXPECT_GT(host.events, 0);
  EXPECT_FALSE(host.timer_seen_running);
  EXPECT_TRUE(main.tmrCRM.Enabled());
  EXPECT_GE(clock.steady_now() - before, std::chrono::milliseconds(3000));

  // Restored as it was on the early ways out too; a timer the window had stopped stays so.
  interop.set_program_folder(temp_folder());
  host.answer(ui::vbOK);
  host.answer(ui::vbOK);
  EXPECT_FALSE(interop.Send_Message(2, "CLI_CENTRAL_INFO", id, "", "C1", error, "", true));
  EXPECT_TRUE(main.tmrCRM.Enabled());
  main.tmrCRM.SetEnabled(false);
  EXPECT_FALSE(interop.Send_Message(2, "CLI_CENTRAL_INFO", id, "", "C1", error, "", true));
  EXPECT_FALSE(main.tmrCRM.Enabled());
}

// --- the connector mode ---------------------------------------------------------------

class ConnectorTest : public InteropTest {
 protected:
  void TearDown() override {
    core::register_connector_handler("TESTE_ASSUNTO", {});
    core::register_quenda_budget_form({});
    InteropTest::TearDown();
  }
  std::string request(const char* subject, const char* value, const char* name = "") {
    const std::string msg = "MSG-" + std::to_string(++count_);
    conn().execute(
        "INSERT INTO VOQ_Interop_Messages (itms_msg_id, itms_subject, itms_sended_name,"
        " itms_sended_value, itms_type, itms_cuse_fkey, itms_site)"
        " VALUES ($1, $2, $3, $4, 'REQUEST', 'USR-9', '003')",
        {db::Value(msg), db::Value(subject), db::Value(name), db::Value(value)});
    return msg;
  }
  void expect_response(const std::string& msg, bool success, const std::string& name,
                       const std::string& value) {
    db::Recordset rs = row(msg, "RESPONSE");
    ASSERT_FALSE(rs.EOF_());
    EXPECT_EQ(rs.Fields("itms_sucess").Value().to_long(), success ? 1 : 0);
    EXPECT_EQ(rs.Fields("itms_returned_name").Value().text_or_empty(), name);
    EXPECT_EQ(rs.Fields("itms_returned_value").Value().text_or_empty(), value);
  }

 private:
  int count_ = 0;
};

TEST_F(ConnectorTest, AnswersThroughTheHandlerOfTheSubject) {
  ConnectorRequest seen;
  core::register_connector_handler("TESTE_ASSUNTO", [&](const ConnectorRequest& r) {
    seen = r;
    return ConnectorAnswer::ok("RESULTADO", "feito " + r.sended_value);
  });
  const std::string msg = request("TESTE_ASSUNTO", "K7", "CHAVE");
  const ConnectorAnswer a = core::answer_connector_message(msg);
  EXPECT_TRUE(a.success);
  EXPECT_EQ(seen.sended_name, "CHAVE");
  EXPECT_EQ(seen.site, "003");
  EXPECT_EQ(seen.user_key, "USR-9");
  expect_response(msg, true, "RESULTADO", "feito K7");
  db::Recordset rs = row(msg, "RESPONSE");
  EXPECT_EQ(rs.Fields("itms_subject").Value().text_or_empty(), "TESTE_ASSUNTO");
  EXPECT_EQ(rs.Fields("itms_site").Value().text_or_empty(), "003");
}

TEST_F(ConnectorTest, EveryMessageGetsAnAnswerEvenWhenNothingCanBeDone) {
  const std::string unknown = request("NINGUEM_ATENDE", "1");
  core::answer_connector_message(unknown);
  expect_response(unknown, false, "ERRO",
                  "O pedido \"NINGUEM_ATENDE\" não é atendido por este programa.");

  core::answer_connector_message("NAO-EXISTE");
  expect_response("NAO-EXISTE", false, "ERRO", "Mensagem não encontrada: NAO-EXISTE");
}

TEST_F(ConnectorTest, AFailingHandlerAnswersTheErrorAndLeavesNothingHalfDone) {
  core::register_connector_handler(
      "TESTE_ASSUNTO", [&](const ConnectorRequest&) -> ConnectorAnswer {
        Marn_Generic::Transaction(Marn_Generic::kBeginTransaction);
        Session().Connection().execute(
            "INSERT INTO Email (email_id, email_assunto) VALUES (99, 'meio feito')");
        throw vb::RuntimeError(5, "Falhou no meio.");
      });
  const std::string msg = request("TESTE_ASSUNTO", "1");
  core::answer_connector_message(msg);
  expect_response(msg, false, "ERRO", "Falhou no meio.");
  EXPECT_EQ(conn().open("SELECT count(*) FROM Email").Fields(0).Value().to_long(), 0);
  EXPECT_EQ(Session().Connection().transaction_depth(), 0);
}

// The budget form as the sales area gives it, recording what the connector asks of it.
class FakeBudgetForm : public core::QuendaBudgetForm {
 public:
  explicit FakeBudgetForm(std::vector<std::string>& log) : log_(log) {}
  void set_TipoDocumento(int t) override { log_.push_back("TipoDocumento=" + std::to_string(t)); }
  void set_Updatable(bool u) override { log_.push_back(u ? "Updatable=1" : "Updatable=0"); }
  void Load() override { log_.push_back("Load"); }
  void set_CurrentKey(const std::string& k) override {
    key_ = k;
    log_.push_back("CurrentKey=" + k);
  }
  std::string CurrentKey() const override { return key_; }
  void set_StatusOrcamento(int s) override {
    log_.push_back("StatusOrcamento=" + std::to_string(s));
  }
  void VoqNew() override {
    key_ = "SEBU-NOVO";
    log_.push_back("VoqNew");
  }
  void VoqLoad(const std::string& k) override { log_.push_back("VoqLoad=" + k); }
  void ShowModal() override {
    log_.push_back("ShowModal");
    if (fail_on_show) throw vb::RuntimeError(5, "Tela falhou.");
  }
  bool HeaderChange() const override { return changed; }
  void Unload() override { log_.push_back("Unload"); }
  bool changed = false;
  bool fail_on_show = false;

 private:
  std::vector<std::string>& log_;
  std::string key_;
};

TEST_F(ConnectorTest, BudgetSubjectsOpenTheBudgetForm) {
  std::vector<std::string> log;
  bool changed = false, fail = false;
  core::register_quenda_budget_form([&] {
    auto f = std::make_unique<FakeBudgetForm>(log);
    f->changed = changed;
    f->fail_on_show = fail;
    return f;
  });

  const std::string created = request("QUENDA_SEBU_NEW", "");
  core::answer_connector_message(created);
  expect_response(created, true, "sebu_pkey", "SEBU-NOVO");
  EXPECT_EQ(log, (std::vector<std::string>{"TipoDocumento=1", "Load", "StatusOrcamento=1", "VoqNew",
                                           "ShowModal", "Unload"}));

  conn().execute(
      "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_revisao_proxima) VALUES ('B1', 'B2'), ('B3', "
      "NULL)");

  log.clear();
  changed = true;
  const std::string revised = request("QUENDA_SEBU_DETALHES", " B1 ");
  host.answer(ui::vbOK);
  core::answer_connector_message(revised, true);
  expect_response(revised, true, "OK", "ALTERADO_SIM");
  EXPECT_EQ(log, (std::vector<std::string>{"TipoDocumento=1", "Updatable=1", "Load",
                                           "CurrentKey=B1", "StatusOrcamento=1", "Updatable=0",
                                           "VoqLoad=B1", "ShowModal", "Unload"}));
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(host.dialogs()[0].text,
            "Este orçamento já foi revisado e uma versão superior foi gerada, portanto ele não "
            "poderá sofrer alterações.");
  EXPECT_EQ(host.dialogs()[0].title, "Voq Zuzadevu - VoqMarn® 5.0");

  log.clear();
  changed = false;
  const std::string plain = request("QUENDA_SEBU_DETALHES", "B3");
  core::answer_connector_message(plain, false);
  expect_response(plain, true, "OK", "ALTERADO_NAO");
  EXPECT_EQ(log[1], "Updatable=0");

  const std::string no_key = request("QUENDA_SEBU_DETALHES", "  ");
  core::answer_connector_message(no_key);
  expect_response(no_key, false, "ERRO", "Sebu_Pkey não encontrado na Msg ID: " + no_key);

  log.clear();
  fail = true;
  const std::string failed = request("QUENDA_SEBU_DETALHES", "B3");
  core::answer_connector_message(failed);
  expect_response(failed, false, "ERRO", "Tela falhou.");
  EXPECT_EQ(log.back(), "Unload");

  core::register_quenda_budget_form({});
  const std::string none = request("QUENDA_SEBU_NEW", "");
  core::answer_connector_message(none);
  expect_response(none, false, "ERRO", "A tela de orçamentos não está disponível neste programa.");
}

// --- text messages through the mail queue --------------------------------------------

TEST_F(InteropTest, TextMessagesAreQueuedWithTheNumberInInternationalForm) {
  struct Case {
    std::string number;
    const char* message;
    std::string queued;  // empty: nothing queued, the number left alone
  };
  const std::vector<Case> cases = {
      {"(011) 98765-4321", "Sua OS está pronta", "+5511987654321"},
      {"11 3333-4444", "Aviso", "+551133334444"},
      {"0", "Aviso", ""},
      {"   ", "Aviso", ""},
      {"11 3333-4444", "  ", ""},
      {"sem número", "Aviso", ""},
  };
  conn().execute("INSERT INTO Email (email_id, email_assunto) VALUES (7, 'anterior')");
  long expected_id = 8;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    std::string number = c.number;
    core::Enviar_SMS(number, c.message);
    db::Recordset rs = conn().open(
        "SELECT email_origem, email_destino, email_assunto, email_corpo, email_emcai_id,"
        " email_erros, email_data FROM Email WHERE email_id = $1",
        {db::Value(expected_id)});
    if (c.queued.empty()) {
      EXPECT_EQ(number, c.number);
      EXPECT_TRUE(rs.EOF_());
      continue;
    }
    EXPECT_EQ(number, c.queued);
    ASSERT_FALSE(rs.EOF_());
    EXPECT_EQ(rs.Fields("email_origem").Value().text_or_empty(), "");
    EXPECT_EQ(rs.Fields("email_destino").Value().text_or_empty(), c.queued);
    EXPECT_EQ(rs.Fields("email_assunto").Value().text_or_empty(), "SMS OS");
    EXPECT_EQ(rs.Fields("email_corpo").Value().text_or_empty(), c.message);
    EXPECT_EQ(rs.Fields("email_emcai_id").Value().to_long(), 5);
    EXPECT_EQ(rs.Fields("email_erros").Value().text_or_empty(), "");
    EXPECT_FALSE(rs.Fields("email_data").Value().is_null());
    ++expected_id;
  }
}

}  // namespace
