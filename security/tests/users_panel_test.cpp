// The users and groups panel: the mixed list and its filter, the commands and when they are
// on, the internal user's protection, activation, and deletions the database refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "security/screens/users/frmGroups.h"
#include "security/screens/users/frmUsers.h"
#include "security/screens/users/frmUsuarios_e_Grupos.h"
#include "security/screens/users/frm_ChangePass.h"
#include "security/tests/security_test_support.h"

namespace {

using security_test::SecurityTest;
using Panel = frmUsuarios_e_Grupos;

// Compared in full with the text of the dialog, so a change of wording in the panel has to be made
// here as well.
constexpr const char* kInternal =
    "Este usuário é utilizado internamente pelo sistema e não pode ser editado.";

// The list starts with one user and one group in each state, active and inactive, besides the
// internal user SISTEMA. The helpers find rows by their displayed name and commands by their id.
class UsersPanelTest : public SecurityTest {
 protected:
  void SetUp() override {
    SecurityTest::SetUp();
    // These session values appear in the information group, so they are set before the panel is
    // shown.
    Session().UserLogin = "PEDRO";
    Session().Server = "servidor";
    Session().Database = "VoqMarn";
    // Pedro has the session user's key. Tests that inactivate or delete him as someone else change
    // the session key first.
    add_user({.key = "#000000009", .alia = "pedro"});
    add_user({.key = "#000000002", .alia = "bia", .stat = 1});
    // The list shows the description and not the login, so bia appears as Beatriz.
    conn().execute("UPDATE VOQ_User SET cuse_desc = 'Beatriz' WHERE cuse_pkey = '#000000002'");
    conn().execute("UPDATE VOQ_User SET cuse_desc = 'Pedro' WHERE cuse_pkey = '#000000009'");
    // The groups too are listed by description: Vendas appears as Caixas and Compras, which is
    // inactive, as Diretoria.
    vendas = add_group("Vendas");
    compras = add_group("Compras", true);
    conn().execute("UPDATE VOQ_Groups SET cgrp_desc = 'Caixas' WHERE cgrp_pkey = $1",
                   {db::Value(vendas)});
    conn().execute("UPDATE VOQ_Groups SET cgrp_desc = 'Diretoria' WHERE cgrp_pkey = $1",
                   {db::Value(compras)});
    // Shown last, so that its first list already holds the rows added above.
    panel.Show();
  }

  // Reads the rows in the order shown, after the filter, so comparing the result checks both the
  // sorting and the filter.
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (ui::ReportRow* row : panel.rptUser_Groups.Rows())
      out.push_back(row->Record()->Item(Panel::kColNome).Value().text_or_empty());
    return out;
  }
  // Selects as the user would, which also switches the commands on or off. A name not in the list
  // marks the test as failed but lets it go on.
  void select(const std::string& nome) {
    for (ui::ReportRow* row : panel.rptUser_Groups.Rows()) {
      if (row->Record()->Item(Panel::kColNome).Value().text_or_empty() == nome) {
        panel.rptUser_Groups.user_select(*row);
        return;
      }
    }
    ADD_FAILURE() << "no row " << nome;
  }
  // For ids of the command group; the commands of the information group are not reached this way.
  ui::TaskPanelItem& item(int id) {
    return *panel.tskPainel.FindGroup(Panel::kCommandGroup)->Find(id);
  }
  void click(int id) { panel.tskPainel.user_click(Panel::kCommandGroup, id); }
  // The icon sits in the first column. A missing row gives -9, which differs from the expected
  // values 0 to 3.
  int icon_of(const std::string& nome) {
    for (ui::ReportRow* row : panel.rptUser_Groups.Rows())
      if (row->Record()->Item(Panel::kColNome).Value().text_or_empty() == nome)
        return row->Record()->Item(0).Icon();
    return -9;
  }

  // Declared before panel, so the host exists when the panel is built and is destroyed after it.
  ui_test::TestHost host;
  std::string vendas;
  std::string compras;
  Panel panel;
};

TEST_F(UsersPanelTest, UsersAndGroupsAreListedTogetherByNameWithTheirState) {
  EXPECT_EQ(panel.Caption(), "VoqMarn® 5.0 - Usuários e Grupos");
  // Users and groups are sorted together: the groups Caixas and Diretoria stand between the users
  // Beatriz and Pedro.
  EXPECT_EQ(names(),
            (std::vector<std::string>{"Beatriz", "Caixas", "Diretoria", "Pedro", "SISTEMA"}));
  // The icon combines kind and state: 0 is an active user, 1 an active group, 2 an inactive user
  // and 3 an inactive group.
  EXPECT_EQ(icon_of("Pedro"), 0);
  EXPECT_EQ(icon_of("Caixas"), 1);
  EXPECT_EQ(icon_of("Beatriz"), 2);  // "USUARIOS_DISABLE"
  EXPECT_EQ(icon_of("Diretoria"), 3);
  // The key column is part of the list but hidden, while the type column is shown.
  EXPECT_FALSE(panel.rptUser_Groups.Columns().Find(Panel::kColPkey)->Visible());
  EXPECT_TRUE(panel.rptUser_Groups.Columns().Find(Panel::kColTipo)->Visible());
  ui::TaskPanelGroup* info = panel.tskPainel.FindGroup(Panel::kInfoGroup);
  ASSERT_NE(info, nullptr);
  std::vector<std::string> texts;
  for (int i = 0; i < info->ItemCount(); ++i) texts.push_back(info->Item(i).Caption());
  EXPECT_EQ(texts, (std::vector<std::string>{"Usuário: PEDRO", "Estação: ESTACAO-01",
                                             "Conectado a: servidor", "Banco de dados: VoqMarn"}));
  EXPECT_EQ(item(Panel::kNewUser).IconIndex(), panel.ImageIndex("usuarios"));

  // The filter buttons apply on the click itself, with no refresh. Between them the two lists hold
  // the five names, none of them twice.
  panel.optAtivos.user_click();
  EXPECT_EQ(names(), (std::vector<std::string>{"Caixas", "Pedro", "SISTEMA"}));
  panel.optInativos.user_click();
  EXPECT_EQ(names(), (std::vector<std::string>{"Beatriz", "Diretoria"}));
}

TEST_F(UsersPanelTest, TheCommandsFollowTheSelectedRow) {
  struct Case {
    const char* nome;
    std::vector<int> on;
    std::vector<int> off;
  };
  // An active user gets the user commands and can be made inactive; an inactive group gets the
  // group commands and can be made active. The commands for the other kind, and for the state the
  // row is already in, are off.
  const Case cases[] = {
      {"Pedro",
       {Panel::kUserDetails, Panel::kDeleteUser, Panel::kMakeInactive, Panel::kChangePassword},
       {Panel::kGroupDetails, Panel::kDeleteGroup, Panel::kMakeActive}},
      {"Diretoria",
       {Panel::kGroupDetails, Panel::kDeleteGroup, Panel::kMakeActive},
       {Panel::kUserDetails, Panel::kDeleteUser, Panel::kMakeInactive}},
  };
  for (const Case& c : cases) {
    select(c.nome);
    for (int id : c.on) EXPECT_TRUE(item(id).Enabled()) << c.nome << " " << id;
    for (int id : c.off) EXPECT_FALSE(item(id).Enabled()) << c.nome << " " << id;
  }
  // No row: only creating and refreshing remain, and a first user can still be created.
  conn().execute("DELETE FROM VOQ_Groups WHERE cgrp_inativo = 1");
  // With Diretoria deleted and Beatriz active again, the inactive filter has no row left to show.
  // Clicking it also rereads the database, so no refresh is needed.
  conn().execute("UPDATE VOQ_User SET cuse_stat = 0");
  panel.optInativos.user_click();
  ASSERT_EQ(panel.rptUser_Groups.Rows().Count(), 0);
  for (int id : {Panel::kUserDetails, Panel::kGroupDetails, Panel::kChangePassword,
                 Panel::kMakeInactive, Panel::kMakeActive, Panel::kDeleteUser, Panel::kDeleteGroup})
    EXPECT_FALSE(item(id).Enabled()) << id;
  for (int id : {Panel::kNewUser, Panel::kNewGroup, Panel::kRefresh})
    EXPECT_TRUE(item(id).Enabled()) << id;
  // An empty key shows that the form was opened for a new user and not for a row selected earlier.
  host.on_modal<frmUsers>([](frmUsers& f) {
    EXPECT_EQ(f.current_key(), "");
    f.cmdSair.user_click();
  });
  click(Panel::kNewUser);
}

TEST_F(UsersPanelTest, TheInternalUserIsNeverOpenedOrChanged) {
  select("SISTEMA");
  // The four commands are enabled on this row; the refusal comes on the click. No confirmation is
  // queued, so the refusal has to be the first and last dialog.
  for (int id :
       {Panel::kUserDetails, Panel::kChangePassword, Panel::kMakeInactive, Panel::kDeleteUser}) {
    host.answer(kInternal, ui::vbOK);
    click(id);
  }
  // Made inactive by other means, it cannot be made active here either.
  conn().execute("UPDATE VOQ_User SET cuse_stat = 1 WHERE cuse_pkey = '0000000000'");
  // The status was changed behind the panel. The list has to be reread and the row selected again
  // before the command to make it active can be used on it.
  click(Panel::kRefresh);
  select("SISTEMA");
  host.answer(kInternal, ui::vbOK);
  click(Panel::kMakeActive);
  // A double click on its row is refused the same way.
  host.answer(kInternal, ui::vbOK);
  select("SISTEMA");
  // The double click needs the row itself, so the selected one is looked up in the list.
  for (ui::ReportRow* row : panel.rptUser_Groups.Rows())
    if (row->Selected()) panel.rptUser_Groups.user_double_click(*row);
  // The status is still the 1 written by the test, so neither the command nor the double click
  // changed the row.
  EXPECT_EQ(text("SELECT cuse_stat FROM VOQ_User WHERE cuse_pkey = '0000000000'"), "1");
  EXPECT_EQ(count("SELECT COUNT(0) FROM VOQ_User WHERE cuse_pkey = '0000000000'"), 1);
}

TEST_F(UsersPanelTest, ActivationAsksFirstAndTheListFollowsTheFilter) {
  Session().UserKey = "#000000077";  // Pedro is not the session user here
  panel.optAtivos.user_click();
  select("Pedro");
  host.answer("Confirma a inativação do usuário?", ui::vbNo);
  click(Panel::kMakeInactive);
  EXPECT_EQ(text("SELECT cuse_stat FROM VOQ_User WHERE cuse_pkey = '#000000009'"), "0");
  host.answer("Confirma a inativação do usuário?", ui::vbYes);
  // The same row is still selected after the no, so the command can be clicked again at once.
  click(Panel::kMakeInactive);
  EXPECT_EQ(text("SELECT cuse_stat FROM VOQ_User WHERE cuse_pkey = '#000000009'"), "1");
  // Pedro is now inactive and drops out of the active list without a refresh.
  EXPECT_EQ(names(), (std::vector<std::string>{"Caixas", "SISTEMA"}));
  EXPECT_EQ(host.dialogs().back().instruction, "Tornar Inativo");

  panel.optInativos.user_click();
  select("Diretoria");
  host.answer("Confirma a ativação do grupo?", ui::vbYes);
  click(Panel::kMakeActive);
  EXPECT_EQ(host.dialogs().back().instruction, "Tornar Ativo");
  EXPECT_EQ(text("SELECT cgrp_inativo FROM VOQ_Groups WHERE cgrp_pkey = $1", {db::Value(compras)}),
            "0");
  // Diretoria has left the inactive list, and Pedro, inactivated above, has joined it.
  EXPECT_EQ(names(), (std::vector<std::string>{"Beatriz", "Pedro"}));
}

TEST_F(UsersPanelTest, ADeletionTheDatabaseRefusesLeavesTheRow) {
  Session().UserKey = "#000000077";  // Pedro is not the session user here
  // One membership row refers to both Pedro and the group Caixas, and is what makes the database
  // refuse to delete either of them.
  add_member(vendas, "#000000009");
  struct Case {
    const char* nome;
    int command;
    const char* question;
    const char* refusal;  // null: deleted
  };
  // Pedro and Caixas are tied by the membership and must stay. Beatriz and Diretoria have nothing
  // attached and are deleted, although both are inactive.
  const Case cases[] = {
      {"Pedro", Panel::kDeleteUser,
       "Somente usuários sem nenhum tipo de histórico no sistema podem ser excluídos. Confirma a "
       "tentativa de exclusão?",
       "Não foi possível excluir o usuário. Provavelmente o mesmo possui algum histórico no "
       "sistema."},
      {"Caixas", Panel::kDeleteGroup,
       "Somente grupos sem nenhum tipo de histórico no sistema podem ser excluídos. Confirma a "
       "tentativa de exclusão?",
       "Não foi possível excluir o grupo. Provavelmente o mesmo possui algum histórico no "
       "sistema."},
      {"Beatriz", Panel::kDeleteUser,
       "Somente usuários sem nenhum tipo de histórico no sistema podem ser excluídos. Confirma a "
       "tentativa de exclusão?",
       nullptr},
      {"Diretoria", Panel::kDeleteGroup,
       "Somente grupos sem nenhum tipo de histórico no sistema podem ser excluídos. Confirma a "
       "tentativa de exclusão?",
       nullptr},
  };
  for (const Case& c : cases) {
    select(c.nome);
    // The replies are queued in the order the dialogs appear: the question first, then the refusal
    // where one is expected.
    host.answer(c.question, ui::vbYes);
    if (c.refusal) host.answer(c.refusal, ui::vbOK);
    click(c.command);
    // Read straight after the command, so the panel itself must have updated the list.
    const std::vector<std::string> listed = names();
    const bool still = std::find(listed.begin(), listed.end(), c.nome) != listed.end();
    EXPECT_EQ(still, c.refusal != nullptr) << c.nome;
    if (c.refusal) {
      EXPECT_EQ(host.dialogs().back().instruction, "Exclusão Negada!");
      EXPECT_EQ(host.dialogs().back().icon, ui::tdiError);
    }
  }
  // The users left are Pedro and SISTEMA, and the group left is Caixas.
  EXPECT_EQ(count("SELECT COUNT(0) FROM VOQ_User"), 2);
  EXPECT_EQ(count("SELECT COUNT(0) FROM VOQ_Groups"), 1);
}

TEST_F(UsersPanelTest, DetailsOpenTheRowInItsFormAndThePasswordIsTheSessionUsers) {
  select("Beatriz");
  for (ui::ReportRow* row : panel.rptUser_Groups.Rows())
    if (row->Selected()) {
      // Double-clicking a user row opens the same form as the new-user command, but with that
      // row's key loaded.
      host.on_modal<frmUsers>([](frmUsers& f) {
        EXPECT_EQ(f.current_key(), "#000000002");
        f.cmdSair.user_click();
      });
      panel.rptUser_Groups.user_double_click(*row);
    }
  select("Caixas");
  host.on_modal<frmGroups>([this](frmGroups& g) {
    // The row shown as Caixas has to open the group whose key was kept as vendas.
    EXPECT_EQ(g.group_key(), vendas);
    g.cmdSair.user_click();
  });
  click(Panel::kGroupDetails);
  // Beatriz is selected, yet the caption names pedro: the password command works on the session
  // user, whichever user row is selected.
  select("Beatriz");
  host.on_modal<frm_ChangePass>([](frm_ChangePass& d) {
    EXPECT_EQ(d.Caption(), " Alteração De Senha (pedro)");
    d.user_close();
  });
  click(Panel::kChangePassword);
}

// The session user (Pedro) cannot inactivate or delete himself, nor anyone the last active
// administrator; with a second active administrator the first can be inactivated.
TEST_F(UsersPanelTest, TheSessionUserAndTheLastActiveAdministratorStay) {
  add_user({.key = "#000000003", .alia = "chefe", .level = 99});
  // Inactive, so he does not count as an administrator at first, and Chefe is the last active one.
  add_user({.key = "#000000004", .alia = "ex.chefe", .level = 99, .stat = 1});
  conn().execute("UPDATE VOQ_User SET cuse_desc = 'Chefe' WHERE cuse_pkey = '#000000003'");
  // Both users were added after the panel was shown, so Chefe cannot be selected until the list is
  // reread.
  click(Panel::kRefresh);
  struct Case {
    const char* nome;
    int command;
    const char* refusal;
  };
  const Case cases[] = {
      {"Pedro", Panel::kMakeInactive, security::kOwnInactivationText},
      {"Pedro", Panel::kDeleteUser, security::kOwnDeletionText},
      {"Chefe", Panel::kMakeInactive, security::kLastAdministratorInactivationText},
      {"Chefe", Panel::kDeleteUser, security::kLastAdministratorDeletionText},
  };
  for (const Case& c : cases) {
    select(c.nome);
    host.answer(c.refusal, ui::vbOK);  // refused before any question
    click(c.command);
    EXPECT_EQ(host.dialogs().back().instruction, "Acesso Negado") << c.refusal;
  }
  // Both rows must still exist with status 0, so one count covers the refused inactivations and
  // the refused deletions.
  EXPECT_EQ(count("SELECT COUNT(0) FROM VOQ_User WHERE cuse_stat = 0 AND cuse_pkey IN"
                  " ('#000000009', '#000000003')"),
            2);

  // The panel is not refreshed after this, so the click has to find the second active
  // administrator in the database and not in the list it shows.
  conn().execute("UPDATE VOQ_User SET cuse_stat = 0 WHERE cuse_pkey = '#000000004'");
  select("Chefe");
  // With two active administrators the refusal gives way to the usual question, and a yes
  // inactivates Chefe.
  host.answer("Confirma a inativação do usuário?", ui::vbYes);
  click(Panel::kMakeInactive);
  EXPECT_EQ(text("SELECT cuse_stat FROM VOQ_User WHERE cuse_pkey = '#000000003'"), "1");
}

}  // namespace
