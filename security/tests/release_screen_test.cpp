// The security event release screen: what it lists, who may release an event and what is
// written, and the history search.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/dates.h"
#include "security/screens/login/frmValidateUser.h"
#include "security/screens/rights/frmSecurity_Autorizacao.h"
#include "security/tests/security_test_support.h"

namespace {

using security_test::SecurityTest;

// Drives the release screen against events written straight into Security_Events. A test adds
// events, calls Show so that the screen reads them, queues a validation handler and the answer to
// the expected message, and then clicks; access_of or the lists show what came of it. The history
// tab works separately: it stays empty until its search button is clicked, and the search lambda
// repeats that cycle for each set of filters.
constexpr const char* kNotQualified =
    "Evento não liberado! Usuário não possui os requisitos necessário para efetuar a liberação.";

// The defaults describe a waiting event from a known requester, with no lines. Designated
// initialisers must follow this declaration order, so moving a field breaks the callers.
struct EventSpec {
  std::string key;
  std::string doc;
  std::string requester = "#000000009";
  int access = 0;
  std::optional<std::string> releaser{};
  std::optional<std::string> released_at{};  // 'yyyy-mm-dd hh:mm:ss'
  std::vector<std::optional<std::string>> item_functions{};
};

class ReleaseScreenTest : public SecurityTest {
 protected:
  void SetUp() override {
    SecurityTest::SetUp();
    // Differs from the ESTACAO-01 and ESTACAO-03 that add_event writes, so ESTACAO-02 in a row can
    // only come from a release made by this screen.
    Session().Computer = "ESTACAO-02";
    add_user({.key = "#000000009", .alia = "PEDRO", .password = "pedro"});
    add_user({.key = "#000000050", .alia = "GERENTE", .password = "chefe", .level = 99});
    add_user({.key = "#000000051", .alia = "CAIXA", .password = "caixa", .level = 10});
  }
  void add_event(const EventSpec& e) {
    // The release time is bound as text, hence the cast to timestamp. A nonzero access also gets
    // ESTACAO-03 as the releasing workstation.
    conn().execute(
        "INSERT INTO Security_Events (seev_pkey, seev_docu_numb, seev_access, seev_cuse_request,"
        " seev_cuse_access, seev_regi_date, seev_comp_name, seev_memo, seev_access_date,"
        " seev_comp_name_access) VALUES ($1, $2, $3, $4, $5, '2024-03-01 08:00:00',"
        " 'ESTACAO-01', $6, $7::timestamp, $8)",
        {db::Value(e.key), db::Value(e.doc), db::Value(e.access), db::Value(e.requester),
         e.releaser ? db::Value(*e.releaser) : db::Value::null(), db::Value("Memo " + e.key),
         e.released_at ? db::Value(*e.released_at) : db::Value::null(),
         e.access ? db::Value("ESTACAO-03") : db::Value::null()});
    int n = 0;
    for (const auto& f : e.item_functions) {
      // Stored with a blank on either side: the first line is ' Linha 1 ' while the tests expect
      // 'Linha 1' on the screen, so trimming is checked too.
      conn().execute(
          "INSERT INTO Security_Events_Item (sevi_seev_fkey, sevi_desc, sevi_function_name)"
          " VALUES ($1, $2, $3)",
          {db::Value(e.key), db::Value(" Linha " + std::to_string(++n) + " "),
           f ? db::Value(*f) : db::Value::null()});
    }
  }
  void validate_as(const std::string& login, const std::string& password) {
    host.on_modal<frmValidateUser>([=](frmValidateUser& d) {
      d.txtUser.user_type(login);
      d.txtPass.user_type(password);
      d.cmdOk.user_click();
    });
  }
  std::vector<std::string> column(ui::ListView& list, int k) {
    std::vector<std::string> out;
    for (int i = 1; i <= list.ItemCount(); ++i) out.push_back(list.Item(i).column_text(k));
    return out;
  }
  std::string access_of(const std::string& key) {
    // COALESCE keeps a null from turning the whole joined string null, so a waiting event reads as
    // '0||'.
    return text(
        "SELECT seev_access || '|' || COALESCE(seev_cuse_access, '') || '|' ||"
        " COALESCE(seev_comp_name_access, '') FROM Security_Events WHERE seev_pkey = $1",
        {db::Value(key)});
  }

  ui_test::TestHost host;
  // Built with the fixture, before SetUp adds the users, so tests call Show once their data is in
  // place. Declared after host, it is also destroyed before it.
  frmSecurity_Autorizacao screen;
};

TEST_F(ReleaseScreenTest, EveryWaitingEventWithAKnownRequesterIsListedWithItsLines) {
  add_event({.key = "E1", .doc = "PED-1", .item_functions = {std::nullopt, std::string("X")}});
  add_event({.key = "E2", .doc = "PED-2", .requester = "#000000077"});  // no such user
  add_event({.key = "E3",
             .doc = "PED-3",
             .access = 1,
             .releaser = std::string("#000000050"),
             .released_at = std::string("2024-03-01 09:00:00")});
  screen.Show();
  EXPECT_EQ(screen.Caption(), "Eventos de Segurança - Liberação de Acesso");
  ASSERT_EQ(screen.lvwEventos.ItemCount(), 1);
  EXPECT_EQ(column(screen.lvwEventos, 0), std::vector<std::string>{"Usuário #000000009"});
  EXPECT_EQ(column(screen.lvwEventos, 1), std::vector<std::string>{"PED-1"});
  EXPECT_EQ(screen.panMemo.Caption(), "Memo E1");
  EXPECT_EQ(column(screen.lvwDetalhes, 0), (std::vector<std::string>{"Linha 1", "Linha 2"}));
  EXPECT_EQ(screen.panDetalhes.Caption(), "Linha 1");
  screen.lvwDetalhes.user_click(screen.lvwDetalhes.Item(2));
  EXPECT_EQ(screen.panDetalhes.Caption(), "Linha 2");
}

TEST_F(ReleaseScreenTest, AManagerHoldingTheDirectivesReleasesTheEventAtThisWorkstation) {
  grant("#000000050", "LIBERA VENDA CLIENTE BLOQUEADO");
  // Null and blank function names ask for nothing, so the one grant above is enough for E1; E2
  // needs only the manager level.
  add_event({.key = "E1",
             .doc = "PED-1",
             .item_functions = {std::nullopt, std::string("  "),
                                std::string("LIBERA VENDA CLIENTE BLOQUEADO")}});
  add_event({.key = "E2", .doc = "PED-2"});  // no line names a function
  screen.Show();
  // Covers both ways to release: a double click on the first row, then the toolbar button. The
  // first release takes its event off the list and leaves the other for the second pass.
  for (int pass = 0; pass < 2; ++pass) {
    validate_as("gerente", "chefe");
    host.answer("Evento autorizado com sucesso!", ui::vbOK);
    if (pass == 0) {
      screen.lvwEventos.user_double_click(screen.lvwEventos.Item(1));
    } else {
      screen.tbrSecurity.user_click("Liberar");
    }
  }
  EXPECT_EQ(access_of("E1"), "1|#000000050|ESTACAO-02");
  EXPECT_EQ(access_of("E2"), "1|#000000050|ESTACAO-02");
  // The asking workstation stamps the release time when it notices the release.
  EXPECT_EQ(count("SELECT COUNT(0) FROM Security_Events WHERE seev_access_date IS NULL"), 2);
  EXPECT_EQ(screen.lvwEventos.ItemCount(), 0);
  EXPECT_EQ(screen.lvwDetalhes.ItemCount(), 0);
  EXPECT_EQ(screen.panMemo.Caption(), "");
}

TEST_F(ReleaseScreenTest, AnUnqualifiedReleaserWritesNothing) {
  grant("#000000050", "FUNCAO A");
  // FUNCAO A is held. 'FUNCAO B ' and 'FUNCAO B' differ only by a trailing blank and count as one,
  // so the message lists two names: FUNCAO B and FUNCAO C.
  add_event({.key = "E1",
             .doc = "PED-1",
             .item_functions = {std::string("FUNCAO A"), std::string("FUNCAO B "),
                                std::string("FUNCAO B"), std::string("FUNCAO C")}});
  screen.Show();
  // Cancelled; right password without the manager level.
  host.on_modal<frmValidateUser>([](frmValidateUser& d) { d.cmdCancel.user_click(); });
  host.answer(kNotQualified, ui::vbOK);
  screen.tbrSecurity.user_click("Liberar");
  validate_as("caixa", "caixa");
  host.answer(kNotQualified, ui::vbOK);
  screen.tbrSecurity.user_click("Liberar");
  // A manager lacking two of the three directives: each listed once.
  validate_as("gerente", "chefe");
  host.answer(
      "ATENÇÃO! Embora o usuário Usuário #000000050 possua atributos de GERENTE, ele não está "
      "autorizado a realizar as liberações citadas abaixo:\r\n\r\nFUNCAO B\r\nFUNCAO C\r\n\r\n"
      "A liberação não foi autorizada pelo sistema.",
      ui::vbOK);
  screen.tbrSecurity.user_click("Liberar");
  EXPECT_EQ(access_of("E1"), "0||");
  EXPECT_EQ(screen.lvwEventos.ItemCount(), 1);
}

TEST_F(ReleaseScreenTest, AnEventNoLongerWaitingIsNeitherOverwrittenNorReportedReleased) {
  // Released at another workstation, or given up by its own, while this list was shown.
  const char* meanwhile[] = {
      "UPDATE Security_Events SET seev_access = 1, seev_cuse_access = '#000000051',"
      " seev_comp_name_access = 'ESTACAO-09' WHERE seev_pkey = 'E1'",
      "DELETE FROM Security_Events WHERE seev_pkey = 'E1'",
  };
  for (const char* change : meanwhile) {
    conn().execute("DELETE FROM Security_Events");
    add_event({.key = "E1", .doc = "PED-1"});
    // A new screen for each pass reads the event in Show; the change made after that leaves its
    // list out of date, which is the state under test.
    frmSecurity_Autorizacao other;
    other.Show();
    conn().execute(change);
    validate_as("gerente", "chefe");
    host.answer(
        "Evento não liberado! Este evento não aguarda mais liberação: já foi liberado em outra "
        "estação ou foi cancelado por quem o solicitou.",
        ui::vbOK);
    other.tbrSecurity.user_click("Liberar");
    EXPECT_EQ(other.lvwEventos.ItemCount(), 0);
    other.Unload();
  }
  // The last pass deleted the event, so zero proves that the refused release did not write it
  // back.
  EXPECT_EQ(count("SELECT COUNT(0) FROM Security_Events"), 0);
  conn().execute("DELETE FROM Security_Events");
  add_event({.key = "E1", .doc = "PED-1"});
  screen.Show();
  // Repeats the first change to look at the row itself: it must keep #000000051 and ESTACAO-09,
  // not take #000000050 and ESTACAO-02. The loop has already checked the message's wording.
  conn().execute(meanwhile[0]);
  validate_as("gerente", "chefe");
  host.answer(ui::vbOK);
  screen.tbrSecurity.user_click("Liberar");
  EXPECT_EQ(access_of("E1"), "1|#000000051|ESTACAO-09");
}

TEST_F(ReleaseScreenTest, TheHistoryFindsReleasedEventsByRequesterReleaserDocumentAndDay) {
  const auto released = [&](const char* key, const char* doc, const char* at,
                            const char* releaser = "#000000050") {
    add_event({.key = key,
               .doc = doc,
               .access = 1,
               .releaser = std::string(releaser),
               .released_at = std::string(at),
               .item_functions = {std::string("F")}});
  };
  // Falls after 23:59:59 but still on 5 March, so a day filter ending at that second would miss
  // it.
  released("H1", "A-123", "2024-03-05 23:59:59.600");
  released("H2", "9120", "2024-03-04 10:00:00");
  // Midnight sharp belongs to 5 March: it must turn up for the 5th and not for a search ending on
  // the 4th.
  released("H3", "555", "2024-03-05 00:00:00", "#000000051");
  released("H4", "100%", "2024-02-01 12:00:00");
  add_event({.key = "W1", .doc = "1200"});  // waiting: never in the history
  screen.Show();
  EXPECT_EQ(screen.cboRequisitante.ListCount(), 2);  // anyone, and the one requester
  EXPECT_EQ(screen.cboLiberou.ListCount(), 3);
  EXPECT_EQ(screen.lvwHist_Eventos.ItemCount(), 0);  // read only when asked
  screen.SSTab1.user_select_tab(1);

  // With no from_day the start date is cleared, which disables the end date and drops the date
  // filter altogether. Entry 0 of the releaser list stands for anyone.
  const auto search = [&](const char* doc, std::optional<int> from_day, int to_day,
                          int releaser_entry = 0) {
    screen.txtDocumento.SetText(doc);
    if (from_day) {
      screen.dtpInicio.SetValue(vb::DateSerial(2024, 3, *from_day));
    } else {
      screen.dtpInicio.user_clear();
    }
    screen.dtpFim.SetValue(vb::DateSerial(2024, 3, to_day));
    screen.cboLiberou.SetListIndex(releaser_entry);
    screen.cmdRefreshGrid.user_click();
    return column(screen.lvwHist_Eventos, 0);
  };
  using V = std::vector<std::string>;
  // The filter matches a part of the number: 12 is found in 9120 and A-123. Both were released
  // after the given end day, 1 March, which shows that it is ignored. The waiting 1200 stays out.
  EXPECT_EQ(search("12", std::nullopt, 1), (V{"9120", "A-123"}));
  EXPECT_FALSE(screen.dtpFim.Enabled());
  EXPECT_EQ(search("", 5, 5), (V{"555", "A-123"}));  // the whole end day
  EXPECT_EQ(search("", 4, 4), (V{"9120"}));
  // Read as a wildcard, the sign would match all four released events.
  EXPECT_EQ(search("%", std::nullopt, 1), (V{"100%"}));  // a wildcard is a plain character
  EXPECT_EQ(search("' OR ''='", std::nullopt, 1), V{});
  // "Usuário #000000050" sorts before "Usuário #000000051".
  EXPECT_EQ(search("", std::nullopt, 1, 2), (V{"555"}));
  EXPECT_FALSE(screen.dtpFim.Enabled());

  // The last search left H3 as the only row, so the columns, the memo and the detail line checked
  // here are all H3's.
  ui::ListItem& row = screen.lvwHist_Eventos.Item(1);
  EXPECT_EQ(row.column_text(1), "Usuário #000000009");
  EXPECT_EQ(row.column_text(2), "05/03/2024 00:00:00");
  EXPECT_EQ(row.column_text(3), "Usuário #000000051");
  EXPECT_EQ(row.column_text(6), "ESTACAO-03");
  EXPECT_EQ(row.column_text(7), "01/03/2024 08:00:00");
  EXPECT_EQ(screen.panMemo_Hist.Caption(), "Memo H3");
  EXPECT_EQ(column(screen.lvwHist_Eventos_Detail, 0), V{"Linha 1"});

  // The last search had cleared the start date; cmdLimpar must give it a value again and leave the
  // end date enabled.
  screen.cmdLimpar.user_click();
  EXPECT_EQ(screen.cboLiberou.ListIndex(), 0);
  EXPECT_EQ(screen.txtDocumento.Text(), "");
  EXPECT_TRUE(screen.dtpInicio.Value().has_value());
  EXPECT_TRUE(screen.dtpFim.Enabled());
}

}  // namespace
