// The group form: a new group shows only its description page and is stored without members
// or rights; the name checks go to the pending list and save nothing; members are written at
// once; saving an existing group rewrites its row and rights, closes and rebuilds the menu; a
// failed save leaves the group and its rights as they were.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/screens/forms/main_window_services.h"
#include "core/tests/recording_main_window.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/ui.h"
#include "platform/ui_test/test_host.h"
#include "security/pending/PendingDialog.h"
#include "security/rights/Cls_Security.h"
#include "security/screens/users/frmGroups.h"
#include "security/tests/listed_pending_items.h"
#include "security/tests/security_test_support.h"

namespace {

using MainWindow = voq::test::RecordingMainWindow;

using security_test::ListedItems;

class GroupsFormTest : public security_test::SecurityTest {
 protected:
  void SetUp() override {
    SecurityTest::SetUp();
    core::register_main_window(&main);
    saved_ = security::set_pending_dialog_factory(
        [this] { return std::make_unique<ListedItems>(pending); });
    add_user({.key = "#000000001", .alia = "ANA"});
    add_user({.key = "#000000002", .alia = "BIA"});
    conn().execute(
        "INSERT INTO VOQ_Menu_Schema (msch_pkey, msch_classificacao, msch_menu_name,"
        " msch_form_name_cadastro) VALUES ('K1', '0001', 'Cadastros', ''),"
        " ('K11', '000100001', 'Clientes', 'frmCustomer')");
  }
  void TearDown() override {
    security::set_pending_dialog_factory(std::move(saved_));
    core::register_main_window(nullptr);
    SecurityTest::TearDown();
  }

  std::unique_ptr<frmGroups> open(const std::string& key = {}) {
    auto form = std::make_unique<frmGroups>();
    form->Load();
    if (!key.empty()) form->VoqLoad(key);
    form->Show();
    return form;
  }
  void choose_user(frmGroups& f, const std::string& key) {
    for (int i = 0; i < f.cboUsers.ListCount(); ++i) {
      if (ui::key_of(f.cboUsers, i) == key) f.cboUsers.SetListIndex(i);
    }
  }
  std::vector<std::string> members(const std::string& group) {
    std::vector<std::string> out;
    db::Recordset rs = conn().open(
        "SELECT cusg_cuse_fkey FROM VOQ_Users_Groups WHERE cusg_cgrp_fkey = $1"
        " ORDER BY cusg_cuse_fkey",
        {db::Value(group)});
    for (; !rs.EOF_(); rs.MoveNext()) out.push_back(rs.Fields(0).Value().text_or_empty());
    return out;
  }

  ui_test::TestHost host;
  MainWindow main;
  std::vector<std::string> pending;
  PendingDialogFactory saved_;
};

TEST_F(GroupsFormTest, ANewGroupIsStoredWithoutMembersOrRightsAndTheFormCloses) {
  auto f = open();
  EXPECT_EQ(f->Caption(), "Grupo de Usuários");
  EXPECT_TRUE(f->tabGroup.TabVisible(frmGroups::kPageDescription));
  EXPECT_FALSE(f->tabGroup.TabVisible(frmGroups::kPageMembers));
  EXPECT_FALSE(f->tabGroup.TabVisible(frmGroups::kPageRights));
  EXPECT_EQ(f->cboUsers.ListCount(), 3);  // every user, the internal one included

  f->txtName.SetText("  Vendas  ");
  f->txtDescription.SetText(" Equipe de vendas ");
  f->chkStatus.SetValue(ui::vbChecked);
  f->txtMural.SetText(" Reunião às 9h ");
  host.answer("Novo grupo criado com sucesso.", ui::vbOK);
  f->cmdOk.user_click();

  EXPECT_FALSE(f->loaded());
  EXPECT_EQ(main.menus, 1);
  EXPECT_EQ(host.dialogs().back().instruction, "Novo Grupo");
  db::Recordset rs = conn().open(
      "SELECT cgrp_pkey, cgrp_name, cgrp_desc, cgrp_inativo, cgrp_mural, cgrp_upda_date"
      " FROM VOQ_Groups");
  ASSERT_FALSE(rs.EOF_());
  EXPECT_EQ(rs.Fields("cgrp_pkey").Value().text_or_empty(), f->group_key());
  EXPECT_EQ(rs.Fields("cgrp_name").Value().text_or_empty(), "Vendas");
  EXPECT_EQ(rs.Fields("cgrp_desc").Value().text_or_empty(), "Equipe de vendas");
  EXPECT_EQ(rs.Fields("cgrp_inativo").Value().to_long(), 1);
  EXPECT_EQ(rs.Fields("cgrp_mural").Value().text_or_empty(), "Reunião às 9h");
  EXPECT_FALSE(rs.Fields("cgrp_upda_date").Value().is_null());
  EXPECT_EQ(count("SELECT COUNT(*) FROM VOQ_Rights"), 0);
  EXPECT_TRUE(members(f->group_key()).empty());
}

TEST_F(GroupsFormTest, NameChecksListEveryFaultAndSaveNothing) {
  const std::string vendas = add_group("Vendas");
  const std::string blank = add_group("");
  struct Case {
    std::string editing;  // the group open in the form, or none
    const char* name;
    std::vector<std::string> listed;
  } cases[] = {
      {"", "   ", {"Nome do grupo inválido.", "Já existe um grupo com este nome."}},
      {"", "  Vendas ", {"Já existe um grupo com este nome."}},
      {"", "VENDAS", {"Já existe um grupo com este nome."}},
      {blank, "vendas", {"Já existe um grupo com este nome."}},
      {vendas, "", {"Nome do grupo inválido.", "Já existe um grupo com este nome."}},
  };
  for (const Case& c : cases) {
    pending.clear();
    auto f = open(c.editing);
    f->txtName.SetText(c.name);
    f->cmdOk.user_click();
    EXPECT_EQ(pending, c.listed) << c.name;
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(f->txtName.Text(), c.name);
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM VOQ_Groups"), 2);
  EXPECT_EQ(main.menus, 0);

  // Keeping its own name is no duplicate.
  auto f = open(vendas);
  host.answer("Grupo alterado com sucesso.", ui::vbOK);
  f->cmdOk.user_click();
  EXPECT_FALSE(f->loaded());
}

TEST_F(GroupsFormTest, MembersAreWrittenAsTheyAreAddedAndRemoved) {
  const std::string g = add_group("Vendas");
  add_member(g, "#000000002");
  auto f = open(g);
  EXPECT_TRUE(f->tabGroup.TabVisible(frmGroups::kPageMembers));
  EXPECT_TRUE(f->tabGroup.TabVisible(frmGroups::kPageRights));
  ASSERT_EQ(f->rptMembros.Records().Count(), 1);
  EXPECT_EQ(f->rptMembros.Records().Record(0).Item(0).Value().text_or_empty(),
            "Usuário #000000002");
  EXPECT_FALSE(f->rptMembros.Columns().Column(1).Visible());

  f->tabGroup.user_select_tab(frmGroups::kPageMembers);
  host.answer("Selecione um usuário primeiro.", ui::vbOK);
  f->cmdAdd.user_click();
  choose_user(*f, "#000000001");
  f->cmdAdd.user_click();
  host.answer("Este usuário já foi adicionado ao grupo.", ui::vbOK);
  f->cmdAdd.user_click();
  EXPECT_EQ(members(g), (std::vector<std::string>{"#000000001", "#000000002"}));
  EXPECT_EQ(f->rptMembros.Records().Count(), 2);

  f->cmdRemove.user_click();  // no row selected: nothing asked
  f->rptMembros.user_select(f->rptMembros.Rows().Row(1));
  host.answer("Confirma a retirada do usuário como participante deste grupo?", ui::vbNo);
  f->cmdRemove.user_click();
  EXPECT_EQ(members(g).size(), 2u);
  f->rptMembros.user_select(f->rptMembros.Rows().Row(1));
  host.answer("Confirma a retirada do usuário como participante deste grupo?", ui::vbYes);
  f->cmdRemove.user_click();
  EXPECT_EQ(members(g), (std::vector<std::string>{"#000000001"}));

  f->cmdSair.user_click();  // closing without saving keeps the members
  EXPECT_FALSE(f->loaded());
  EXPECT_EQ(members(g), (std::vector<std::string>{"#000000001"}));
  EXPECT_EQ(main.menus, 0);
}

TEST_F(GroupsFormTest, SavingAGroupRewritesItsRowAndRightsAndRebuildsTheMenu) {
  const std::string g = add_group("Vendas");
  conn().execute("UPDATE VOQ_Groups SET cgrp_upda_date = '2001-01-01', cgrp_desc = ' x '");
  add_right(g, true, "K11", "frmCustomer", "HIEDP");
  add_member(g, "#000000001");
  auto f = open(g);
  EXPECT_EQ(f->txtDescription.Text(), "x");
  EXPECT_TRUE(f->rptTree.Records().Record(0).Childs().Record(0).Item(0).Checked());
  // Ticked and unticked by the user on the rights page, as on the screen.
  f->tabGroup.user_select_tab(2);
  ui::ReportRecord& top = f->rptTree.Records().Record(0);
  ui::ReportRecord& child = top.Childs().Record(0);
  ASSERT_NE(f->rptTree.row_of(top), nullptr);
  f->rptTree.user_check(*f->rptTree.row_of(top), *f->rptTree.Columns().Find(0), true);
  if (f->rptTree.row_of(child) == nullptr) f->rptTree.user_expand(*f->rptTree.row_of(top), true);
  ASSERT_NE(f->rptTree.row_of(child), nullptr);
  f->rptTree.user_check(*f->rptTree.row_of(child), *f->rptTree.Columns().Find(1), false);
  host.answer("Grupo alterado com sucesso.", ui::vbOK);
  f->cmdOk.user_click();

  EXPECT_FALSE(f->loaded());
  EXPECT_EQ(main.menus, 1);
  EXPECT_EQ(host.dialogs().back().instruction, "Alteração de Grupo");
  EXPECT_EQ(count("SELECT COUNT(*) FROM VOQ_Groups WHERE cgrp_upda_date > '2001-01-02'"), 1);
  EXPECT_EQ(text("SELECT STRING_AGG(voqr_tag, ',' ORDER BY voqr_tag) FROM VOQ_Rights"
                 " WHERE voqr_cgrp_fkey = $1",
                 {db::Value(g)}),
            "H,HEDP");
  Cls_Security s;  // the member loses the right to insert
  EXPECT_FALSE(s.rights_on_form("frmCustomer", "#000000001").Inclusao);
  EXPECT_TRUE(s.rights_on_form("frmCustomer", "#000000001").Edicao);
}

TEST_F(GroupsFormTest, AKeyWithoutAGroupLeavesTheFormNew) {
  auto f = open("{00000000-0000-0000-0000-000000000000}");
  EXPECT_TRUE(f->group_key().empty());
  EXPECT_FALSE(f->tabGroup.TabVisible(frmGroups::kPageMembers));
  EXPECT_EQ(f->rptTree.Records().Count(), 0);
  f->txtName.SetText("Novo");
  host.answer("Novo grupo criado com sucesso.", ui::vbOK);
  f->cmdOk.user_click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM VOQ_Groups WHERE cgrp_name = 'Novo'"), 1);
}

TEST_F(GroupsFormTest, AFailedSaveLeavesTheGroupAndItsRightsAsTheyWere) {
  const std::string g = add_group("Vendas");
  add_right(g, true, "K1", "", "H");
  conn().execute("ALTER TABLE VOQ_Rights ADD CONSTRAINT no_k11 CHECK (voqr_msch_fkey <> 'K11')");
  auto f = open(g);
  f->txtName.SetText("Vendas Sul");
  f->tabGroup.user_select_tab(frmGroups::kPageRights);
  f->cmdMarcar.user_click();
  host.answer(ui::vbOK);  // the error handler shows the refusal, which no retry would change
  f->cmdOk.user_click();
  EXPECT_EQ(host.dialogs().back().icon, ui::vbCritical);

  EXPECT_TRUE(f->Visible());
  EXPECT_EQ(f->group_key(), g);
  EXPECT_EQ(main.menus, 0);
  EXPECT_EQ(text("SELECT cgrp_name FROM VOQ_Groups"), "Vendas");
  EXPECT_EQ(text("SELECT STRING_AGG(voqr_msch_fkey, ',') FROM VOQ_Rights"), "K1");
  EXPECT_FALSE(Marn_Generic::InCriticalPoint());
}

}  // namespace
