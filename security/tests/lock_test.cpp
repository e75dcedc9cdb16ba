// The session lock through the headless Host: locking closes the child windows, only the
// session's own user unlocks with his password, the unlock reads his values and the branch
// again and rebuilds the menu; leaving closes the session row and ends the program.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "core/screens/session/frmEnd.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/dispatch.h"
#include "platform/vb/strings.h"
#include "security/screens/login/frmBloqueio.h"
#include "security/screens/login/frmFilial_Preferencial.h"
#include "security/tests/login_dialog_fixture.h"

namespace {

using security_test::FakeMainWindow;
using security_test::LoginFixture;

class LockTest : public LoginFixture {
 protected:
  void SetUp() override {
    LoginFixture::SetUp();
    add_user({.key = "#000000001", .alia = "MARIA", .password = "Segredo1"});
    set_employee("#000000001", "E7 ");
    add_user({.key = "#000000002", .alia = "JOAO", .password = "Outro"});
    Session().UserKey = "#000000001";
    Session().UserLogin = Session().UserName = "MARIA";
    Session().EmployeeKey = "velho";
    Session().BranchCode = "009";
    main.open();
  }
  // Locks the session; `at_lock` is what the user does at the lock screen.
  void lock(std::function<void(frmBloqueio&)> at_lock) {
    host.on_modal<frmBloqueio>(std::move(at_lock));
    security::LockSession();
  }

  FakeMainWindow main;
};

TEST_F(LockTest, LockingClosesTheChildWindowsAndOnlyTheUsersPasswordUnlocks) {
  main.open_child("frmPedido");
  main.open_child("frmCliente");
  lock([&](frmBloqueio& f) {
    EXPECT_EQ(main.children_open(), 0);
    EXPECT_EQ(f.txtUser.Text(), "MARIA");
    EXPECT_FALSE(f.txtUser.Enabled());  // nobody else can unlock
    EXPECT_EQ(f.Picture(), main.pic_1024_768()->Picture());
    EXPECT_EQ(vb::Left(f.lblSaudacao.Caption(), 30), "Estação bloqueada por MARIA às");
    EXPECT_EQ(f.ActiveControl(), &f.txtPass);
    // Both fields have their Portuguese caption on their row.
    for (auto [label, box, caption] : {std::tuple{&f.lblUser, &f.txtUser, "Usuário:"},
                                       std::tuple{&f.lblPass, &f.txtPass, "&Senha:"}}) {
      EXPECT_EQ(label->Caption(), caption);
      EXPECT_TRUE(label->layout().caption) << caption;
      EXPECT_EQ(label->layout().row, box->layout().row) << caption;
    }
    struct Try {
      const char* password;
      const char* message;
    };
    for (const Try& t : {Try{"", security::kUnlockEmptyText}, Try{"  ", security::kUnlockEmptyText},
                         Try{"outro", security::kUnlockRefusedText},
                         Try{"segredo1x", security::kUnlockRefusedText},
                         Try{"x'OR'1'='1", security::kUnlockRefusedText}}) {
      f.txtPass.user_replace(t.password);
      f.cmdDesbloquear.user_click();
      EXPECT_TRUE(f.Visible()) << t.password;
      EXPECT_TRUE(f.lblMensagem.Visible());
      EXPECT_EQ(f.lblMensagem.Caption(), t.message) << t.password;
      EXPECT_EQ(f.txtPass.Text(), t.password);  // the typed password stays
      EXPECT_EQ(main.menus, 0);
    }
    // Any key hides the message; Enter in the password box unlocks.
    f.txtPass.user_replace(" SEGREDO1 ");
    EXPECT_FALSE(f.lblMensagem.Visible());
    f.user_key(ui::vbKeyReturn);
    EXPECT_FALSE(f.loaded());
  });
  EXPECT_TRUE(host.dialogs().empty());  // no message box at all
  EXPECT_EQ(main.menus, 1);
  EXPECT_EQ(Session().UserKey, "#000000001");
  EXPECT_EQ(Session().EmployeeKey, "E7");
  EXPECT_EQ(Session().UserLogin, "MARIA");
  EXPECT_EQ(Session().UserName, "MARIA");
  EXPECT_EQ(Session().BranchCode, "001");  // one branch: "001" whatever it was
}

TEST_F(LockTest, AUserMadeInactiveMeanwhileCannotUnlock) {
  EXPECT_THROW(lock([&](frmBloqueio& f) {
                 conn().execute("UPDATE VOQ_User SET cuse_stat = 1 WHERE cuse_pkey = '#000000001'");
                 f.txtPass.user_replace("segredo1");
                 f.cmdDesbloquear.user_click();
                 EXPECT_EQ(f.lblMensagem.Caption(), security::kUnlockRefusedText);
                 host.on_modal<frmEnd>([](frmEnd& e) { e.cmdSim.user_click(); });
                 f.cmdSair.user_click();
               }),
               ui::EndProgram);
  EXPECT_TRUE(host.ended());
}

TEST_F(LockTest, AUserWhoseRowIsGoneCanOnlyLeave) {
  Session().UserKey = "#000000404";
  EXPECT_THROW(lock([&](frmBloqueio& f) {
                 EXPECT_EQ(f.txtUser.Text(), "");
                 f.txtPass.user_replace("segredo1");
                 f.cmdDesbloquear.user_click();
                 EXPECT_EQ(f.lblMensagem.Caption(), security::kUnlockEmptyText);
                 host.on_modal<frmEnd>([](frmEnd& e) { e.cmdSim.user_click(); });
                 f.cmdSair.user_click();
               }),
               ui::EndProgram);
  EXPECT_TRUE(host.ended());
}

TEST_F(LockTest, TheBranchIsChosenAgainWithSeveralSites) {
  add_site("002", "filial", "12345678000195");
  add_site("009", "loja", "");
  // No switch right: back to the default branch.
  set_user_branches("#000000001", false, "002");
  lock([](frmBloqueio& f) {
    f.txtPass.user_replace("segredo1");
    f.cmdDesbloquear.user_click();
  });
  EXPECT_EQ(Session().BranchCode, "002");

  // With it: the branch dialog, the branch in use preselected.
  set_user_branches("#000000001", true, "002");
  Session().BranchCode = "009";
  host.on_modal<frmFilial_Preferencial>([](frmFilial_Preferencial& d) {
    EXPECT_EQ(d.chosen_branch(), "009");
    d.cboFilial.user_select(0);
    d.cmdOk.user_click();
  });
  lock([](frmBloqueio& f) {
    f.txtPass.user_replace("segredo1");
    f.cmdDesbloquear.user_click();
  });
  EXPECT_EQ(Session().BranchCode, "001");
  EXPECT_EQ(main.menus, 2);
}

TEST_F(LockTest, LeavingAsksFirstThenClosesTheSessionAndEndsTheProgram) {
  Session().SessionId = std::to_string(session_object()->Iniciar_Sessao());
  EXPECT_THROW(lock([&](frmBloqueio& f) {
                 host.on_modal<frmEnd>([](frmEnd& e) { e.cmdNao.user_click(); });
                 f.cmdSair.user_click();
                 EXPECT_TRUE(f.Visible());
                 EXPECT_FALSE(host.ended());
                 // Letting the countdown run out answers yes.
                 host.on_modal<frmEnd>([&](frmEnd& e) {
                   for (int i = 0; i < frmEnd::kSegundos; ++i) host.fire(e.tmrContagem);
                 });
                 f.cmdSair.user_click();
               }),
               ui::EndProgram);
  EXPECT_TRUE(host.ended());
  EXPECT_FALSE(Session().has_connection());
  EXPECT_EQ(session_object(), nullptr);
  EXPECT_EQ(count("SELECT COUNT(0) FROM VOQ_Sessao WHERE sessa_logon_fim IS NOT NULL"), 1);
  EXPECT_EQ(main.closings, 0);  // the main window's own closing does not run
}

}  // namespace
