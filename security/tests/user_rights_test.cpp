// A user's menu rights and security directives in the user form: the directives list, the
// marking of items with directives, saving both, and copying them to another user.
#include "security/rights/user_rights.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/main_window_services.h"
#include "core/tests/recording_main_window.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"
#include "security/screens/users/frmUsers.h"
#include "security/tests/security_test_support.h"

namespace {

using security_test::SecurityTest;

using CountingMainWindow = voq::test::RecordingMainWindow;

class UserRightsTest : public SecurityTest {
 protected:
  void SetUp() override {
    SecurityTest::SetUp();
    core::register_main_window(&main_window);
    conn().execute("DELETE FROM VOQ_Function_Security");
    conn().execute(
        "INSERT INTO VOQ_Menu_Schema (msch_pkey, msch_classificacao, msch_menu_name,"
        " msch_description, msch_form_name_cadastro) VALUES"
        " ('M1', '0001', 'Cadastros', 'Cadastros', 'frmTop'),"
        " ('M2', '000100001', 'Clientes', 'Clientes', 'frmCustomer'),"
        " ('M3', '000100002', 'Relatórios', 'Relatórios', ''),"
        " ('M4', '00010000200001', 'Vendas', 'Vendas', '')");
    conn().execute(
        "INSERT INTO VOQ_Function_Security (fuse_pkey, fuse_function_name, fuse_desc,"
        " fuse_msch_fkey, fuse_modulo_coletor) VALUES"
        " ('F1', 'EDITAR CLIENTE', 'Edita', 'M2', 0), ('F2', 'VER RELATORIO', NULL, 'M3', 0),"
        " ('F3', 'CADASTRAR', 'Cad', 'M1', 0), ('F4', 'COLETAR', 'Col', NULL, 1),"
        " ('F5', 'GERAL', 'Ger', 'SUMIU', 0), ('F6', 'OUTRA DO CLIENTE', '', 'M2', 0)");
    add_user({.key = "#000000005", .alia = "maria", .password = "senha"});
    add_user({.key = "#000000006", .alia = "jose", .password = "senha"});
    add_user({.key = "#000000007", .alia = "inativo", .password = "senha", .stat = 1});
    conn().execute("UPDATE VOQ_User SET cuse_desc = 'Ana' WHERE cuse_pkey = '#000000006'");
    conn().execute(
        "INSERT INTO Employee (empl_pkey, empl_desc) VALUES ('E5', 'Maria'),"
        " ('E6', 'Ana'), ('E9', 'Sessão')");
    conn().execute("UPDATE VOQ_User SET cuse_empl_fkey = 'E' || right(cuse_pkey, 1)");
    grant("#000000005", "COLETAR");
    grant("#000000006", "GERAL");
    add_right("#000000005", false, "M2", "frmCustomer", "HE");
    add_right("#000000006", false, "M4", "", "H");
  }
  void TearDown() override {
    core::register_main_window(nullptr);
    SecurityTest::TearDown();
  }

  // The form open on a user, with every tree row and directive shown.
  void open(frmUsers& f, const std::string& key) {
    f.Load();
    f.VoqLoad(key);
    f.Show();
    f.tabUsers.user_select_tab(frmUsers::kDireitos);
    f.cmdExpandir.user_click();
  }
  ui::ReportRow& tree_row(frmUsers& f, const std::string& name) {
    for (ui::ReportRow* row : f.rptTree.Rows())
      if (row->Record() && row->Record()->Item(0).Value().text_or_empty() == name) return *row;
    throw std::runtime_error("no tree row " + name);
  }
  void tick_directive(frmUsers& f, const std::string& key, bool on) {
    for (int i = 0; i < f.rptDireitos.Records().Count(); ++i) {
      ui::ReportRecord& r = f.rptDireitos.Records().Record(i);
      if (r.Item(security::kDirectiveKey).Value().text_or_empty() == key)
        r.Item(security::kDirectiveName).SetChecked(on);
    }
  }
  std::string rights_of(const std::string& user) {
    return text(
        "SELECT COALESCE(string_agg(voqr_msch_fkey || ':' || voqr_tag || ':' ||"
        " voqr_form_name_cadastro, ',' ORDER BY voqr_msch_fkey), '') FROM VOQ_Rights"
        " WHERE voqr_cuse_fkey = $1",
        {db::Value(user)});
  }
  std::string directives_of(const std::string& user) {
    return text(
        "SELECT COALESCE(string_agg(fscu_fuse_fkey, ',' ORDER BY fscu_fuse_fkey), '')"
        " FROM VOQ_Function_Security_User WHERE fscu_cuse_fkey = $1",
        {db::Value(user)});
  }

  ui_test::TestHost host;
  CountingMainWindow main_window;
};

TEST_F(UserRightsTest, DirectivesAreGroupedUnderTheirMenuItemAndTickedWhenGranted) {
  frmUsers f;
  f.Load();
  f.VoqLoad("#000000005");
  const ui::ReportRows& rows = f.rptDireitos.Rows();
  std::vector<std::string> groups;
  for (ui::ReportRow* row : rows) {
    EXPECT_TRUE(row->GroupRow());  // collapsed: only the groups show
    EXPECT_FALSE(row->Expanded());
    groups.push_back(
        row->Childs().Row(0).Record()->Item(security::kDirectiveGroup).Value().text_or_empty());
  }
  EXPECT_EQ(groups, (std::vector<std::string>{"Cadastros", "Clientes", "Relatórios",
                                              security::kCollectorGroup, security::kProductGroup}));
  for (int i = 0; i < f.rptDireitos.Records().Count(); ++i) {
    const ui::ReportRecord& r = f.rptDireitos.Records().Record(i);
    EXPECT_EQ(r.Item(0).Checked(), r.Item(4).Value().text_or_empty() == "F4")
        << r.Item(0).Value().text_or_empty();
    EXPECT_TRUE(r.Item(0).HasCheckbox());
  }
}

TEST_F(UserRightsTest, OnlyLeafItemsWithDirectivesAreMarkedAndTheirNameTurnsTheTick) {
  frmUsers f;
  open(f, "#000000005");
  EXPECT_TRUE(tree_row(f, "Clientes").Record()->Item(0).Bold());
  EXPECT_FALSE(tree_row(f, "Relatórios").Record()->Item(0).Bold());  // has children
  EXPECT_FALSE(tree_row(f, "Cadastros").Record()->Item(0).Bold());   // top level
  EXPECT_FALSE(tree_row(f, "Vendas").Record()->Item(0).Bold());      // nothing bound

  ui::ReportRecordItem& clientes = tree_row(f, "Clientes").Record()->Item(0);
  ASSERT_TRUE(clientes.Checked());
  ui::ReportColumn& name_column = *f.rptTree.Columns().Find(0);
  f.rptTree.user_select(tree_row(f, "Clientes"), &name_column);
  EXPECT_FALSE(clientes.Checked());
  f.rptTree.user_select(tree_row(f, "Clientes"), &name_column);
  EXPECT_TRUE(clientes.Checked());
  // A click elsewhere on the row, or the keyboard, changes nothing.
  f.rptTree.user_select(tree_row(f, "Clientes"), f.rptTree.Columns().Find(5));
  f.rptTree.user_focus();
  f.user_key(ui::vbKeyDown);
  EXPECT_TRUE(clientes.Checked());
  f.Unload();
}

TEST_F(UserRightsTest, SavingWritesTheTreeAndEveryTickedDirectiveAndFollowsTheSessionUser) {
  struct Case {
    const char* user;
    int menus;
  };
  for (const Case& c : {Case{"#000000006", 0}, Case{"#000000009", 1}}) {
    if (std::string(c.user) == "#000000009") {
      add_user({.key = "#000000009", .alia = "sessao", .password = "senha"});
      conn().execute(
          "UPDATE VOQ_User SET cuse_desc = 'Sessão', cuse_empl_fkey = 'E9'"
          " WHERE cuse_pkey = '#000000009'");
    }
    main_window.menus = 0;
    frmUsers f;
    open(f, c.user);
    f.rptTree.user_check(tree_row(f, "Clientes"), *f.rptTree.Columns().Find(0), true);
    f.rptTree.user_check(tree_row(f, "Clientes"), *f.rptTree.Columns().Find(3), true);
    f.rptTree.user_check(tree_row(f, "Vendas"), *f.rptTree.Columns().Find(0), false);
    f.cmdExpandir.user_click();
    f.tabUsers.user_select_tab(frmUsers::kDiretivas);
    tick_directive(f, "F2", true);  // inside a collapsed group
    tick_directive(f, "F5", false);
    host.answer("Usuário alterado com sucesso.", ui::vbOK);
    f.cmdOk.user_click();
    EXPECT_FALSE(f.loaded());
    EXPECT_EQ(rights_of(c.user), "M2:HD:frmCustomer") << c.user;
    EXPECT_EQ(directives_of(c.user), "F2") << c.user;
    EXPECT_EQ(main_window.menus, c.menus) << c.user;
  }
  // A failing statement leaves the user as he was: nothing half written.
  frmUsers f;
  open(f, "#000000006");
  f.rptTree.user_check(tree_row(f, "Cadastros"), *f.rptTree.Columns().Find(0), true);
  conn().execute("DELETE FROM VOQ_Function_Security WHERE fuse_pkey = 'F1'");  // still listed
  tick_directive(f, "F1", true);
  host.answer(ui::vbOK);  // the error handler's message
  f.cmdOk.user_click();
  EXPECT_TRUE(f.loaded());
  EXPECT_EQ(rights_of("#000000006"), "M2:HD:frmCustomer");
  EXPECT_EQ(directives_of("#000000006"), "F2");
  f.Unload();
}

TEST_F(UserRightsTest, TheRightsShownAreCopiedToTheChosenActiveUser) {
  const std::string kCopied = "Direitos copiados com sucesso.";
  const std::string kConfirm = "Confirma cópia dos direitos atuais para o usuário selecionado?";
  const std::string kAlso = "Deseja copiar as diretivas de segurança também?";
  frmUsers f;
  open(f, "#000000005");
  f.rptTree.user_check(tree_row(f, "Vendas"), *f.rptTree.Columns().Find(0), true);  // unsaved

  std::vector<std::string> offered;
  const auto choose = [&](const std::string& key) {
    host.on_modal<frmGeneric_Combo>([&offered, key](frmGeneric_Combo& d) {
      EXPECT_EQ(d.Caption(), "Usuário de Destino");
      offered.clear();
      for (int i = 0; i < d.cboGeneric.ListCount(); ++i)
        offered.push_back(d.cboGeneric.List(i));  // the key is never part of the text
      if (key.empty()) {
        d.cmdFechar.user_click();
        return;
      }
      for (int i = 0; i < d.cboGeneric.ListCount(); ++i)
        if (ui::key_of(d.cboGeneric, i) == key) d.cboGeneric.user_select(i);
      d.cmdOk.user_click();
    });
  };
  choose("");  // closed without a choice
  f.cmdCopiar.user_click();
  // Active users only, the internal one never, the one being edited included.
  EXPECT_EQ(offered, (std::vector<std::string>{"ANA", "USUÁRIO #000000005"}));
  choose("#000000006");
  host.answer(kConfirm, ui::vbNo);
  f.cmdCopiar.user_click();
  EXPECT_EQ(rights_of("#000000006"), "M4:H:");

  choose("#000000006");
  host.answer(kConfirm, ui::vbYes);
  host.answer(kAlso, ui::vbNo);
  host.answer(kCopied, ui::vbOK);
  f.cmdCopiar.user_click();
  EXPECT_EQ(rights_of("#000000006"), "M2:HE:frmCustomer,M4:H:");
  EXPECT_EQ(directives_of("#000000006"), "F5");
  EXPECT_EQ(rights_of("#000000005"), "M2:HE:frmCustomer");  // the edited user's rows stay

  choose("#000000006");
  host.answer(kConfirm, ui::vbYes);
  host.answer(kAlso, ui::vbYes);
  host.answer(kCopied, ui::vbOK);
  f.cmdCopiar.user_click();
  EXPECT_EQ(directives_of("#000000006"), "F4");
  EXPECT_TRUE(f.loaded());
  f.Unload();
}

TEST_F(UserRightsTest, AGrantThatFailsLeavesTheUsersDirectivesAsTheyWere) {
  // A directive removed after the list was read: its grant cannot be written.
  grant("#000000006", "EDITAR CLIENTE");
  EXPECT_ANY_THROW(security::write_directives("#000000006", {"F2", "SUMIDA", "F3"}));
  EXPECT_EQ(directives_of("#000000006"), "F1,F5");
}

}  // namespace
