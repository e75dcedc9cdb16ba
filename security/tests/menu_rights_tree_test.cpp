// The menu rights tree: the menu nested by code with each owner's own boxes, the rows saving
// writes for every combination of boxes, marking, the path of the selected row, and a failed
// save that leaves the owner's rights as they were.
#include "security/screens/rights/menu_rights_tree.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "platform/ui/ui.h"
#include "platform/ui_test/test_host.h"
#include "security/rights/Cls_Security.h"
#include "security/tests/security_test_support.h"

namespace {

using security::MenuRightsTree;
using security::RightsOwner;

class TreeForm : public ui::Form {
 public:
  TreeForm() : ui::Form("frmArvore") {}
  ui::ImageList imgList_16{this, "imgList_16"};
  ui::ReportControl rptTree{this, "rptTree"};
  ui::Panel panCaminho{this, "panCaminho"};
};

class MenuRightsTreeTest : public security_test::SecurityTest {
 protected:
  void SetUp() override {
    SecurityTest::SetUp();
    // Menu: 0001 Cadastros (with a form name, at the top level), its children 0001.00001
    // Clientes (master data) and 0001.00002 Tabelas (a branch), 0001.00002.00001 Cores (master
    // data, a grandchild); 0002 Vendas alone; 0003 whose only descendant skips a level.
    menu("K1", "0001", "Cadastros", "frmTopo", "Cadastros gerais  ");
    menu("K11", "000100001", " Clientes ", "frmCustomer", "  Clientes  ");
    menu("K12", "000100002", "Tabelas", "", "");
    menu("K121", "00010000200001", "Cores", "frmColor", "");
    menu("K2", "0002", "Vendas", "", "");
    menu("K3", "0003", "Compras", "", "");
    menu("K3X", "00030000100001", "Perdido", "frmLost", "");
    group = add_group("Vendedores");
    other = add_group("Outros");
    form.Show();
  }

  void menu(const std::string& key, const std::string& code, const std::string& name,
            const std::string& form_name, const std::string& desc) {
    conn().execute(
        "INSERT INTO VOQ_Menu_Schema (msch_pkey, msch_classificacao, msch_menu_name,"
        " msch_form_name_cadastro, msch_description) VALUES ($1, $2, $3, $4, $5)",
        {db::Value(key), db::Value(code), db::Value(name), db::Value(form_name), db::Value(desc)});
  }
  // The stored tags of an owner by menu item, with their form names.
  std::map<std::string, std::string> stored(const std::string& owner_key, bool is_group = true) {
    db::Recordset rs = conn().open(
        std::string("SELECT voqr_msch_fkey, voqr_tag, voqr_form_name_cadastro, voqr_modulo,"
                    " voqr_cuse_fkey, voqr_cgrp_fkey FROM VOQ_Rights WHERE ") +
            (is_group ? "voqr_cgrp_fkey" : "voqr_cuse_fkey") + " = $1",
        {db::Value(owner_key)});
    std::map<std::string, std::string> out;
    for (; !rs.EOF_(); rs.MoveNext()) {
      EXPECT_EQ(rs.Fields("voqr_modulo").Value().text_or_empty(), "VoqMarn");
      EXPECT_TRUE(rs.Fields(is_group ? "voqr_cuse_fkey" : "voqr_cgrp_fkey").Value().is_null());
      const std::string key = rs.Fields(0).Value().text_or_empty();
      EXPECT_EQ(out.count(key), 0u) << "two rows for " << key;
      out[key] = rs.Fields(1).Value().text_or_empty() + "|" + rs.Fields(2).Value().text_or_empty();
    }
    return out;
  }
  MenuRightsTree& load(RightsOwner owner) {
    tree.set_owner(std::move(owner));
    tree.Load_Tree();
    return tree;
  }
  ui::ReportRecord& rec(std::initializer_list<int> path) {
    ui::ReportRecords* list = &form.rptTree.Records();
    ui::ReportRecord* r = nullptr;
    for (int i : path) {
      r = &list->Record(i);
      list = &r->Childs();
    }
    return *r;
  }
  void tick(ui::ReportRecord& r, std::initializer_list<int> cells) {
    for (int c = 0; c <= 4; ++c) {
      if (r.Item(c).HasCheckbox()) r.Item(c).SetChecked(false);
    }
    for (int c : cells) r.Item(c).SetChecked(true);
  }

  ui_test::TestHost host;
  TreeForm form;
  MenuRightsTree tree{form.rptTree, form.imgList_16, &form.panCaminho};
  std::string group;
  std::string other;
};

TEST_F(MenuRightsTreeTest, LoadNestsTheMenuByCodeWithTheOwnersOwnBoxes) {
  add_right(group, true, "K11", "frmCustomer", "PxHE");  // letters by presence, any order
  add_right(group, true, "K1", "", "hiedp");             // lower case holds nothing
  add_right(other, true, "K2", "", "H");                 // another owner's row
  load({RightsOwner::Kind::Group, group});

  const ui::ReportRecords& top = form.rptTree.Records();
  ASSERT_EQ(top.Count(), 3);
  ui::ReportRecord& cad = rec({0});
  EXPECT_EQ(cad.Item(0).Value().text_or_empty(), "Cadastros");
  EXPECT_FALSE(cad.Item(0).Checked());
  EXPECT_EQ(cad.Item(5).Value().text_or_empty(), "Cadastros gerais  ");  // top level: as stored
  EXPECT_EQ(cad.Item(6).Value().text_or_empty(), "K1");
  EXPECT_TRUE(cad.Tag().text_or_empty().empty());
  EXPECT_EQ(cad.Item(0).BackColor(), ui::kDefaultColor);
  for (int c = 1; c <= 4; ++c) EXPECT_FALSE(cad.Item(c).HasCheckbox()) << c;

  ui::ReportRecord& cli = rec({0, 0});
  EXPECT_EQ(cli.Item(0).Value().text_or_empty(), "Clientes");
  EXPECT_EQ(cli.Item(5).Value().text_or_empty(), "Clientes");
  EXPECT_EQ(cli.Tag().text_or_empty(), "frmCustomer");
  const bool expected[] = {true, false, true, false, true};
  const char* captions[] = {"Clientes", "Novo", "Editar", "Excluir", "Imprimir"};
  for (int c = 0; c <= 4; ++c) {
    EXPECT_TRUE(cli.Item(c).HasCheckbox()) << c;
    EXPECT_EQ(cli.Item(c).Checked(), expected[c]) << c;
    EXPECT_EQ(cli.Item(c).Value().text_or_empty(), captions[c]);
  }
  EXPECT_EQ(cli.Item(0).Icon(), 1);
  EXPECT_EQ(cli.Item(3).BackColor(), ui::RGB(235, 235, 235));

  ui::ReportRecord& tab = rec({0, 1});
  EXPECT_EQ(tab.Item(0).Icon(), 0);
  EXPECT_FALSE(tab.Item(1).HasCheckbox());
  ui::ReportRecord& cores = rec({0, 1, 0});
  EXPECT_EQ(cores.Item(0).BackColor(), ui::RGB(215, 215, 215));
  EXPECT_TRUE(cores.Item(4).HasCheckbox());

  EXPECT_FALSE(rec({1}).Item(0).Checked());  // the other group's right is not shown
  // A descendant that skips a level never appears, yet gives its ancestor icon 0.
  EXPECT_EQ(rec({2}).Childs().Count(), 0);
  EXPECT_EQ(rec({2}).Item(0).Icon(), 0);
  EXPECT_FALSE(form.rptTree.Columns().Find(6)->Visible());
  EXPECT_EQ(form.rptTree.Rows().Count(), 6);
}

TEST_F(MenuRightsTreeTest, SavingWritesOneRowPerTickedFunctionInLetterOrder) {
  add_right(group, true, "K11", "frmCustomer", "H");
  add_right(group, true, "K11", "frmCustomer", "HP");  // two rows for one item: one survives
  add_right(group, true, "K3X", "frmLost", "H");       // unreachable item: removed by saving
  add_right(other, true, "K2", "", "H");
  load({RightsOwner::Kind::Group, group});

  tick(rec({0}), {0});                 // top level with a form name: "H", no form name stored
  tick(rec({0, 0}), {0, 2, 4});        // Editar and Imprimir
  tick(rec({0, 1}), {});               // nothing
  tick(rec({0, 1, 0}), {1, 2, 3, 4});  // actions without the function: nothing stored
  tick(rec({1}), {0});
  form.rptTree.Rows().Row(0).SetExpanded(false);  // collapsed rows are saved all the same
  tree.Save_Rights();

  EXPECT_EQ(stored(group), (std::map<std::string, std::string>{
                               {"K1", "H|"}, {"K11", "HEP|frmCustomer"}, {"K2", "H|"}}));
  EXPECT_EQ(stored(other).size(), 1u);
  EXPECT_FALSE(Marn_Generic::InCriticalPoint());

  tick(rec({0, 0}), {4, 3, 2, 1, 0});
  tree.Save_Rights();
  EXPECT_EQ(stored(group)["K11"], "HIEDP|frmCustomer");

  // On the next load a master-data row whose function was unticked comes back unticked.
  tree.Load_Tree();
  for (int c = 0; c <= 4; ++c) EXPECT_FALSE(rec({0, 1, 0}).Item(c).Checked());
}

TEST_F(MenuRightsTreeTest, MarkingAllAndUnmarkingAll) {
  load({RightsOwner::Kind::Group, group});
  for (ui::ReportRow* row : form.rptTree.Rows()) row->SetExpanded(false);
  tree.Mark_All(true);
  EXPECT_EQ(form.rptTree.Rows().Count(), 6);  // expanded
  tree.Save_Rights();
  EXPECT_EQ(stored(group), (std::map<std::string, std::string>{{"K1", "H|"},
                                                               {"K11", "HIEDP|frmCustomer"},
                                                               {"K12", "H|"},
                                                               {"K121", "HIEDP|frmColor"},
                                                               {"K2", "H|"},
                                                               {"K3", "H|"}}));
  tree.Mark_All(false);
  tree.Save_Rights();
  EXPECT_TRUE(stored(group).empty());
  EXPECT_EQ(ui::Screen::MousePointer(), ui::vbDefault);
}

TEST_F(MenuRightsTreeTest, TheSelectedRowsPathGoesToThePanel) {
  load({RightsOwner::Kind::Group, group});
  struct Case {
    int row;
    const char* path;
  } cases[] = {{0, "Cadastros \\ "}, {3, "Cadastros \\ Tabelas \\ Cores \\ "}};
  for (const Case& c : cases) {
    form.rptTree.user_select(form.rptTree.Rows().Row(c.row));
    EXPECT_EQ(form.panCaminho.Caption(), c.path);
  }
}

TEST_F(MenuRightsTreeTest, AUsersTreeWritesHisRowsOnlyAndCopiesToAnother) {
  add_user({.key = "#000000001", .alia = "ANA"});
  add_user({.key = "#000000002", .alia = "BIA"});
  add_right("#000000001", false, "K2", "", "H");
  add_right(group, true, "K1", "", "H");
  load({RightsOwner::Kind::User, "#000000001"});
  EXPECT_TRUE(rec({1}).Item(0).Checked());
  EXPECT_FALSE(rec({0}).Item(0).Checked());  // a group's rows are not the user's

  tick(rec({0, 0}), {0, 1});
  tree.write_rights_for({RightsOwner::Kind::User, "#000000002"});
  EXPECT_EQ(stored("#000000002", false),
            (std::map<std::string, std::string>{{"K11", "HI|frmCustomer"}, {"K2", "H|"}}));
  EXPECT_EQ(stored("#000000001", false),
            (std::map<std::string, std::string>{{"K2", "H|"}}));  // unsaved ticks stay unsaved
  EXPECT_EQ(stored(group).size(), 1u);
}

TEST_F(MenuRightsTreeTest, GroupRightsReachMembersOnlyAndOnlyTheBoxesTicked) {
  add_user({.key = "#000000001", .alia = "ANA"});
  add_user({.key = "#000000002", .alia = "BIA"});
  add_member(group, "#000000001");
  load({RightsOwner::Kind::Group, group});
  tick(rec({0, 0}), {0, 4});
  tree.Save_Rights();
  Cls_Security s;
  EXPECT_EQ(s.rights_on_form("frmCustomer", "#000000001"),
            (security::FormRights{.Habilitado = true, .Impressao = true}));
  EXPECT_EQ(s.rights_on_form("frmCustomer", "#000000002"), security::FormRights{});
  EXPECT_EQ(s.rights_on_form("frmColor", "#000000001"), security::FormRights{});

  tree.Mark_All(false);
  tree.Save_Rights();
  EXPECT_EQ(s.rights_on_form("frmCustomer", "#000000001"), security::FormRights{});
}

TEST_F(MenuRightsTreeTest, AFailedSaveKeepsTheRightsTheOwnerHad) {
  add_right(group, true, "K2", "", "H");
  menu("BOOM", "0004", "Quebra", "", "");
  conn().execute("ALTER TABLE VOQ_Rights ADD CONSTRAINT no_boom CHECK (voqr_msch_fkey <> 'BOOM')");
  load({RightsOwner::Kind::Group, group});
  tree.Mark_All(true);
  EXPECT_ANY_THROW(tree.Save_Rights());
  EXPECT_EQ(stored(group), (std::map<std::string, std::string>{{"K2", "H|"}}));
  EXPECT_FALSE(Marn_Generic::InCriticalPoint());
}

TEST_F(MenuRightsTreeTest, WithoutAnOwnerNothingIsReadNorWritten) {
  add_right(group, true, "K11", "frmCustomer", "HIEDP");
  load({});
  EXPECT_FALSE(rec({0, 0}).Item(0).Checked());
  EXPECT_TRUE(rec({0, 0}).Tag().text_or_empty().empty());
  tree.Mark_All(true);
  tree.Save_Rights();
  tree.write_rights_for({RightsOwner::Kind::Group, ""});  // an owner not saved yet
  EXPECT_EQ(count("SELECT COUNT(*) FROM VOQ_Rights"), 1);
}

}  // namespace
