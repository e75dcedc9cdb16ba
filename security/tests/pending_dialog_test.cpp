// The pending authorisation dialog as the pending check shows it: the rows and their status,
// who may authorise (validation and directives), leaving it, and its poll of the event.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "security/rights/Cls_Security.h"
#include "security/screens/login/frmValidateUser.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"
#include "security/screens/rights/frmSecurity_Autorizacao.h"
#include "security/tests/security_test_support.h"

namespace {

using security_test::SecurityTest;

// Runs Cls_Security::VerifyPendencias from end to end: a test adds pending items, queues handlers
// on the UI test host and calls verify, during which the pending dialog opens and its handler acts
// as the person at the screen. That handler clicks, presses keys or fires the poll timer, and may
// queue another handler for the validation dialog. A handler has to be in place before the action
// that opens its window. The outcome is read from the return value and the Security_Events rows.
constexpr const char* kFnA = "LIBERA VENDA CLIENTE BLOQUEADO";
constexpr const char* kFnB = "LIBERA VENDA COM TITULO EM ATRASO";

class PendingDialogTest : public SecurityTest {
 protected:
  // Registers both directives but grants neither, so a test decides who holds what. The levels
  // matter: 99 passes as a manager and 10 does not.
  void SetUp() override {
    SecurityTest::SetUp();
    add_user({.key = "#000000009", .alia = "PEDRO", .password = "pedro"});
    add_user({.key = "#000000050", .alia = "GERENTE", .password = "chefe", .level = 99});
    add_user({.key = "#000000051", .alia = "CAIXA", .password = "caixa", .level = 10});
    directive(kFnA);
    directive(kFnB);
    // Sets aside the factory found in place by swapping in an empty one, then registers the real
    // dialog. Registering first would make saved_ hold this test's own dialog.
    saved_ = security::set_pending_dialog_factory({});
    security::register_pending_dialog();
  }
  void TearDown() override {
    security::set_pending_dialog_factory(std::move(saved_));
    SecurityTest::TearDown();
  }

  // The validation dialog answered with these credentials.
  void validate_as(const std::string& login, const std::string& password) {
    // Captured by value because the handler runs later, when the dialog opens; validate_as has
    // returned by then and references to its parameters would dangle.
    host.on_modal<frmValidateUser>([=](frmValidateUser& d) {
      d.txtUser.user_type(login);
      d.txtPass.user_type(password);
      d.cmdOk.user_click();
    });
  }
  bool verify(Cls_Security& s, bool not_check_skill = false) {
    std::string seev;
    const bool ok = s.VerifyPendencias("Pedido: 123", "123", "", seev, not_check_skill);
    // Kept so that a test can look up its event row afterwards. Inside a dialog handler it is not
    // yet set, so handlers ask the dialog for seev_pkey instead.
    last_seev = seev;
    return ok;
  }

  ui_test::TestHost host;
  std::string last_seev;
  PendingDialogFactory saved_;
};

TEST_F(PendingDialogTest, RowsShowTheirStatusAndAnItemNotPermittedDisablesAuthorising) {
  struct Case {
    bool with_blocking_item;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    Cls_Security s;
    s.AddPendencia("Cliente bloqueado", Especie_Autorizacao, kFnA);
    if (c.with_blocking_item) s.AddPendencia("Código não informado", Especie_Nao_Permitido);
    // Set inside the handler and checked at the end; otherwise a dialog that never opened could
    // leave the handler's expectations unrun and unnoticed.
    bool seen = false;
    host.on_modal<frmSecurity_Pendencias>([&](frmSecurity_Pendencias& d) {
      seen = true;
      EXPECT_EQ(d.Caption(), "Inconsistências ou Pendências");
      EXPECT_EQ(d.panMemo.Caption(), "Pedido: 123");
      const ui::ReportRecords& records = d.rptPendencias.Records();
      ASSERT_EQ(records.Count(), c.with_blocking_item ? 2 : 1);
      EXPECT_EQ(records.Record(0).Item(1).Value().text_or_empty(), "Autorização Pendente");
      EXPECT_EQ(records.Record(0).Item(0).Icon(), d.imgList.IndexOf("Autorizar") - 1);
      EXPECT_EQ(records.Record(0).Item(3).Value().text_or_empty(), kFnA);
      EXPECT_EQ(d.panDesc.Caption(), "Cliente bloqueado");  // the first row, on activation
      EXPECT_EQ(d.cmdAutorizar.Enabled(), !c.with_blocking_item);
      if (c.with_blocking_item) {
        EXPECT_EQ(records.Record(1).Item(1).Value().text_or_empty(), "Não Permitido");
        EXPECT_EQ(records.Record(1).Item(0).Icon(), d.imgList.IndexOf("Critico") - 1);
        // Nothing was recorded: the poll stops at its first tick.
        host.fire(d.tmrPendencia);
        EXPECT_FALSE(host.running(d.tmrPendencia));
        EXPECT_TRUE(d.Visible());
        d.rptPendencias.user_select(d.rptPendencias.Rows().Row(1));
        EXPECT_EQ(d.panDesc.Caption(), "Código não informado");
      }
      d.cmdSair.user_click();
    });
    // Only the authorisable request ends in the refusal message. With a forbidden item none is
    // expected, so no answer is queued.
    if (!c.with_blocking_item) host.answer(security::kReleaseRefusedText, ui::vbOK);
    EXPECT_FALSE(verify(s));
    EXPECT_TRUE(seen);
    // COUNT(0) counts rows just as COUNT(*) does. A lone authorisable item has an event row while
    // its dialog waits, so zero here shows that leaving removed it.
    EXPECT_EQ(count("SELECT COUNT(0) FROM Security_Events"), 0);
  }
}

TEST_F(PendingDialogTest, AManagerHoldingEveryDirectiveAuthorisesAndTheEventIsReleased) {
  grant("#000000050", kFnA);
  grant("#000000050", kFnB);
  Cls_Security s;
  s.AddPendencia("Cliente bloqueado", Especie_Autorizacao, kFnA);
  s.AddPendencia("Título em atraso", Especie_Autorizacao, kFnB);
  // An item with no function name asks for no directive, so the two grants above are enough for
  // all three items.
  s.AddPendencia("Só registro", Especie_Autorizacao, "");
  host.on_modal<frmSecurity_Pendencias>([&](frmSecurity_Pendencias& d) {
    // Queued from inside this handler because the next click opens the validation dialog at once.
    // Login and password are typed in the other letter case than they were added with, and must
    // still match.
    validate_as("gerente", "CHEFE");
    d.cmdAutorizar.user_click();
  });
  EXPECT_TRUE(verify(s));
  EXPECT_EQ(s.ValidateUserPkey(), "#000000050");
  EXPECT_EQ(text("SELECT seev_cuse_access FROM Security_Events WHERE seev_pkey = $1",
                 {db::Value(last_seev)}),
            "#000000050");
}

TEST_F(PendingDialogTest, AUserLackingADirectiveIsRefusedWithTheMissingNamesListed) {
  grant("#000000050", kFnA);
  grant("#000000051", kFnA);
  struct Case {
    const char* login;
    const char* password;
    bool not_check_skill;
    const char* opening;
  };
  // The manager passes the level test but lacks kFnB. CAIXA, level 10, gets as far as the
  // directives only because not_check_skill is true, and the message then omits the manager
  // wording.
  const Case cases[] = {
      {"gerente", "chefe", false,
       "ATENÇÃO! Embora o usuário <Usuário #000000050> possua atributos de GERENTE, ele não está "
       "autorizado a liberar esta ação por não possuir acesso à diretiva denominada:"},
      {"caixa", "caixa", true,
       "ATENÇÃO! O usuário <Usuário #000000051> não está autorizado a liberar esta ação por não "
       "possuir acesso à diretiva denominada:"},
  };
  for (const Case& c : cases) {
    Cls_Security s;
    s.AddPendencia("Cliente bloqueado", Especie_Autorizacao, kFnA);
    s.AddPendencia("Título em atraso", Especie_Autorizacao, kFnB);
    // Two items need kFnB, yet the expected message names it once: missing names are listed
    // without repeats. kFnA is absent because both users hold it.
    s.AddPendencia("Título em atraso 2", Especie_Autorizacao, kFnB);
    host.on_modal<frmSecurity_Pendencias>([&](frmSecurity_Pendencias& d) {
      validate_as(c.login, c.password);
      host.answer(std::string(c.opening) + "\r\n\r\n" + kFnB +
                      "\r\n\r\nA liberação não foi autorizada pelo sistema.",
                  ui::vbOK);
      d.cmdAutorizar.user_click();
      EXPECT_FALSE(d.Autorizado());
      host.answer(security::kReleaseRefusedText, ui::vbOK);
    });
    EXPECT_FALSE(verify(s, c.not_check_skill)) << c.login;
    EXPECT_EQ(count("SELECT COUNT(0) FROM Security_Events"), 0);
  }
}

TEST_F(PendingDialogTest, ACancelledOrUnqualifiedValidationClosesTheDialogUnauthorised) {
  // Holding the directive leaves the level as the one reason for the second pass to be refused.
  grant("#000000051", kFnA);
  for (bool cancel : {true, false}) {
    Cls_Security s;
    s.AddPendencia("Cliente bloqueado", Especie_Autorizacao, kFnA);
    host.on_modal<frmSecurity_Pendencias>([&](frmSecurity_Pendencias& d) {
      host.on_modal<frmValidateUser>([&](frmValidateUser& v) {
        // The poll is stopped while someone types his credentials.
        EXPECT_FALSE(host.running(d.tmrPendencia));
        if (cancel) {
          v.cmdCancel.user_click();
        } else {
          v.txtUser.user_type("caixa");  // right password, no manager level
          v.txtPass.user_type("caixa");
          v.cmdOk.user_click();
        }
      });
      d.cmdAutorizar.user_click();
      // A failed validation must restart the poll, or a release given at another workstation would
      // go unnoticed by this dialog.
      EXPECT_TRUE(host.running(d.tmrPendencia));
    });
    host.answer(security::kReleaseRefusedText, ui::vbOK);
    EXPECT_FALSE(verify(s));
  }
}

TEST_F(PendingDialogTest, EscapeOnTheDialogOrInTheGridLeavesIt) {
  for (bool in_grid : {false, true}) {
    Cls_Security s;
    s.AddPendencia("Cliente bloqueado", Especie_Autorizacao, kFnA);
    host.on_modal<frmSecurity_Pendencias>([&](frmSecurity_Pendencias& d) {
      if (in_grid) d.rptPendencias.user_focus();
      d.user_key(ui::vbKeyEscape);
      EXPECT_FALSE(d.Visible());
    });
    host.answer(security::kReleaseRefusedText, ui::vbOK);
    EXPECT_FALSE(verify(s));
  }
}

TEST_F(PendingDialogTest, ThePollClosesTheDialogOnlyOnceTheEventIsReleased) {
  Cls_Security s;
  s.AddPendencia("Cliente bloqueado", Especie_Autorizacao, kFnA);
  host.on_modal<frmSecurity_Pendencias>([&](frmSecurity_Pendencias& d) {
    EXPECT_EQ(d.tmrPendencia.Interval(), 5000);
    // Ticks are fired by hand, so the test does not wait for the interval. The first finds the
    // event still unreleased and must leave the dialog open.
    host.fire(d.tmrPendencia);
    EXPECT_TRUE(d.Visible());  // still waiting
    // Plays the part of another workstation. seev_access_date is not set here, so the final count
    // of 1 proves that the waiting side stamps it when it notices the release.
    conn().execute(
        "UPDATE Security_Events SET seev_access = 1, seev_cuse_access = '#000000050',"
        " seev_comp_name_access = 'ESTACAO-07' WHERE seev_pkey = $1",
        {db::Value(d.seev_pkey())});
    host.fire(d.tmrPendencia);
    EXPECT_FALSE(d.Visible());
    EXPECT_TRUE(d.Autorizado());
    EXPECT_EQ(d.ValidateUserPkey(), "#000000050");
  });
  EXPECT_TRUE(verify(s));
  EXPECT_EQ(s.ValidateUserPkey(), "#000000050");
  EXPECT_EQ(text("SELECT seev_comp_name_access FROM Security_Events"), "ESTACAO-07");
  EXPECT_EQ(count("SELECT COUNT(0) FROM Security_Events WHERE seev_access_date IS NOT NULL"), 1);
}

TEST_F(PendingDialogTest, ARequestWaitingAtOneWorkstationIsReleasedFromAnother) {
  grant("#000000050", kFnA);
  // The second workstation: a session of its own on the same database.
  SessionContext other;
  other.set_connection(std::make_unique<db::Connection>(params()));
  other.Computer = "ESTACAO-02";
  other.UserKey = "#000000050";

  Cls_Security s;
  s.AddPendencia("Cliente bloqueado", Especie_Autorizacao, kFnA);
  host.on_modal<frmSecurity_Pendencias>([&](frmSecurity_Pendencias& d) {
    host.fire(d.tmrPendencia);
    EXPECT_TRUE(d.Visible());

    // The release screen works through the global Session(), so the swap makes the inner block run
    // as ESTACAO-02. The second swap must come before the next tick, so that the waiting dialog
    // polls in its own session again.
    std::swap(Session(), other);
    {
      frmSecurity_Autorizacao screen;
      screen.Show();
      ASSERT_EQ(screen.lvwEventos.ItemCount(), 1);
      EXPECT_EQ(screen.lvwEventos.Item(1).SubItems(1), "123");
      validate_as("gerente", "chefe");
      host.answer("Evento autorizado com sucesso!", ui::vbOK);
      screen.tbrSecurity.user_click("Liberar");
      screen.cmdSair.user_click();
    }
    std::swap(Session(), other);

    host.fire(d.tmrPendencia);
    EXPECT_FALSE(d.Visible());
  });
  EXPECT_TRUE(verify(s));
  EXPECT_EQ(s.ValidateUserPkey(), "#000000050");
  // One null column would make the whole joined string null, so the comparison also proves that
  // all four are filled.
  EXPECT_EQ(text("SELECT seev_access || '|' || seev_cuse_access || '|' || seev_comp_name || '|'"
                 " || seev_comp_name_access FROM Security_Events WHERE seev_pkey = $1",
                 {db::Value(last_seev)}),
            "1|#000000050|ESTACAO-01|ESTACAO-02");
  EXPECT_EQ(count("SELECT COUNT(0) FROM Security_Events WHERE seev_access_date IS NOT NULL"), 1);
}

}  // namespace

namespace {

// The registered dialog belongs to the session: a fresh session, as each test gets, has none,
// so one test's registration never reaches the next.
TEST(SecuritySessionState, AFreshSessionHasNoPendingDialogRegistered) {
  ui_test::TestHost host;
  security::register_pending_dialog();
  // Shows that the registration works before the reset, so the later throw can be put down to the
  // fresh session.
  EXPECT_NO_THROW(security::make_pending_dialog());
  Session() = SessionContext{};
  EXPECT_THROW(security::make_pending_dialog(), std::logic_error);
}

}  // namespace
