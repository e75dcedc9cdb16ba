// The cost-centre and cash-flow tree pickers on the real database: groups with their members
// (ungrouped ones under "<NÃO AGRUPADO>"), the natures and inactive classes, the filter applied
// as it is typed, the choice made in this use only, and the settings editor's look-up hook.
#include "forms/screens/search/frm_CashFlowExplorer.h"

#include <gtest/gtest.h>

#include <string>

#include "core/tests/session_test.h"
#include "forms/screens/search/Cls_Search_Acc.h"
#include "forms/screens/search/Cls_Search_CashFlow.h"
#include "forms/screens/search/frm_AccountExplorer.h"
#include "forms/screens/search/lookup_search_hook.h"
#include "forms/search/tests/tree_outline.h"
#include "platform/ui_test/test_host.h"
#include "shell/screens/settings_pages/settings_lookup.h"

namespace {

class GroupedPickerTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    conn().execute(
        "INSERT INTO Cash_Flow_Group (cfgr_pkey, cfgr_desc) VALUES"
        " ('G1', '  DESPESAS FIXAS  '), ('G2', 'RECEITAS')");
    conn().execute(
        "INSERT INTO Cash_Flow (cafl_pkey, cafl_desc, cafl_natu, cafl_inativo, cafl_cfgr_fkey)"
        " VALUES ('C1', 'ALUGUEL', 'D', false, 'G1'), ('C2', 'ÁGUA', 'D', false, 'G1'),"
        " ('C3', 'ANTIGA', 'D', true, 'G1'), ('C4', 'VENDAS', 'I', false, 'G2'),"
        " ('C5', 'TARIFA 10%', 'D', false, NULL), ('C6', 'JUROS RECEBIDOS', 'I', false, NULL)");
    conn().execute(
        "INSERT INTO Account_Group (accg_pkey, accg_desc) VALUES ('A1', 'ADMINISTRAÇÃO')");
    conn().execute(
        "INSERT INTO Account (acco_pkey, acco_desc, acco_accg_fkey) VALUES"
        " ('K1', 'DIRETORIA', 'A1'), ('K2', 'FINANCEIRO', 'A1'), ('K3', 'OBRA D''ÁGUA', NULL)");
  }

  ui_test::TestHost host;
};

TEST_F(GroupedPickerTest, TheCashFlowTreeListsTheActiveClassesOfTheNatureAskedByGroup) {
  struct Case {
    int nature;
    std::string filter;
    std::string tree;
  } cases[] = {
      {1, "",
       "ROOT Fluxo de Caixa\n  G <NÃO AGRUPADO>\n    CC5 TARIFA 10%\n"
       "  GG1 DESPESAS FIXAS\n    CC2 ÁGUA\n    CC1 ALUGUEL\n"},
      {2, "",
       "ROOT Fluxo de Caixa\n  G <NÃO AGRUPADO>\n    CC6 JUROS RECEBIDOS\n"
       "  GG2 RECEITAS\n    CC4 VENDAS\n"},
      {0, "AGUA", "ROOT Fluxo de Caixa\n  GG1 DESPESAS FIXAS\n    CC2 ÁGUA\n"},
      {0, "S REC", "ROOT Fluxo de Caixa\n  G <NÃO AGRUPADO>\n    CC6 JUROS RECEBIDOS\n"},
      {0, "ANTIGA", "ROOT Fluxo de Caixa\n"},  // inactive, in any group
      {0, "0%", "ROOT Fluxo de Caixa\n  G <NÃO AGRUPADO>\n    CC5 TARIFA 10%\n"},
      {0, "_",
       "ROOT Fluxo de Caixa\n  G <NÃO AGRUPADO>\n    CC6 JUROS RECEBIDOS\n"
       "    CC5 TARIFA 10%\n  GG1 DESPESAS FIXAS\n    CC2 ÁGUA\n    CC1 ALUGUEL\n"
       "  GG2 RECEITAS\n    CC4 VENDAS\n"},
      {0, "it's \\ %_", "ROOT Fluxo de Caixa\n"},
      {0, std::string(500, 'X'), "ROOT Fluxo de Caixa\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nature) + " " + c.filter.substr(0, 20));
    frm_CashFlowExplorer dialog;
    dialog.Natureza = c.nature;
    dialog.txtFilter.SetText(c.filter);
    dialog.Load();
    EXPECT_EQ(voq::test::outline(dialog.tvwExplorer), c.tree);
    EXPECT_TRUE(dialog.tvwExplorer.Find("ROOT")->Expanded());
  }
  EXPECT_TRUE(host.dialogs().empty()) << "no query failed";
}

TEST_F(GroupedPickerTest, TheCostCentreTreeFollowsTheFilterAsItIsTyped) {
  host.on_modal<frm_AccountExplorer>([](frm_AccountExplorer& d) {
    EXPECT_EQ(voq::test::outline(d.tvwExplorer),
              "ROOT Centro de Custo\n  G <NÃO AGRUPADO>\n    CK3 OBRA D'ÁGUA\n"
              "  GA1 ADMINISTRAÇÃO\n    CK1 DIRETORIA\n    CK2 FINANCEIRO\n");
    EXPECT_EQ(d.ActiveControl(), &d.txtFilter);
    d.txtFilter.user_type("fin");
    EXPECT_EQ(d.txtFilter.Text(), "FIN");
    EXPECT_EQ(voq::test::outline(d.tvwExplorer),
              "ROOT Centro de Custo\n  GA1 ADMINISTRAÇÃO\n    CK2 FINANCEIRO\n");
    d.user_key(ui::vbKeyDown);
    EXPECT_EQ(d.ActiveControl(), &d.tvwExplorer);
    d.user_key(ui::vbKeyBack);  // from the tree: one character less, rebuilt at once
    EXPECT_EQ(d.txtFilter.Text(), "FI");
    EXPECT_EQ(d.ActiveControl(), &d.txtFilter);
    d.user_key(ui::vbKeyReturn);
    d.user_type("d");  // a letter on the tree replaces the filter
    EXPECT_EQ(d.txtFilter.Text(), "D");
    EXPECT_NE(d.tvwExplorer.Find("CK3"), nullptr);
    d.tvwExplorer.user_expand(*d.tvwExplorer.Find("GA1"), false);
    EXPECT_EQ(d.tvwExplorer.Find("GA1")->Image(), "BClosedFolder");
    d.tvwExplorer.user_click(*d.tvwExplorer.Find("CK1"));
    d.tvwExplorer.user_click(*d.tvwExplorer.Find("GA1"));  // a group keeps the choice
    d.tvwExplorer.SetFocus();
    d.user_key(ui::vbKeyReturn);
  });
  Cls_Search_Acc search;
  EXPECT_TRUE(search.ShowSearch());
  EXPECT_EQ(search.Acco_Pkey(), "K1");
}

TEST_F(GroupedPickerTest, EachUseReturnsOnlyTheLeafChosenInIt) {
  struct Case {
    const char* name;
    std::function<void(frm_CashFlowExplorer&)> user;
    const char* key;
  } cases[] = {
      {"a leaf double-clicked",
       [](frm_CashFlowExplorer& d) { d.tvwExplorer.user_double_click(*d.tvwExplorer.Find("CC1")); },
       "C1"},
      {"confirmed again without a click", [](frm_CashFlowExplorer& d) { d.cmdClose.user_click(); },
       ""},
      {"a leaf, then the close box",
       [](frm_CashFlowExplorer& d) {
         d.tvwExplorer.user_click(*d.tvwExplorer.Find("CC2"));
         d.user_close();
       },
       "C2"},
      {"a leaf, then cancel",
       [](frm_CashFlowExplorer& d) {
         d.tvwExplorer.user_click(*d.tvwExplorer.Find("CC2"));
         d.cmdCancel.user_click();
       },
       ""},
      {"the root of an emptied tree",
       [](frm_CashFlowExplorer& d) {
         d.txtFilter.user_type("NADA");
         ASSERT_EQ(d.tvwExplorer.Count(), 1);
         d.tvwExplorer.user_double_click(*d.tvwExplorer.Find("ROOT"));
         d.cmdClose.user_click();
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.on_modal<frm_CashFlowExplorer>(c.user);
    Cls_Search_CashFlow search;
    EXPECT_EQ(search.ShowSearch(1), std::string(c.key) != "");
    EXPECT_EQ(search.Cafl_Pkey(), c.key);
  }
}

TEST_F(GroupedPickerTest, TheLookupHookOpensTheCashFlowTreeOfTheNatureOrTheGenericSearch) {
  forms::search::install_lookup_search();
  host.on_modal<frm_CashFlowExplorer>([](frm_CashFlowExplorer& d) {
    EXPECT_EQ(d.Natureza, shell::kCashFlowIncome);
    EXPECT_EQ(d.tvwExplorer.Find("CC1"), nullptr);
    d.tvwExplorer.user_double_click(*d.tvwExplorer.Find("CC4"));
  });
  shell::LookupSearchRequest tree{
      shell::LookupSearchKind::CashFlowTree, shell::kCashFlowIncome, {}, {}, {}};
  EXPECT_EQ(shell::run_lookup_search(tree), "C4");

  host.on_modal("frmSearch", [](ui::Form& f) {
    EXPECT_EQ(f.Caption().rfind(" Busca Simples: ", 0), 0u) << f.Caption();
    f.user_close();
  });
  shell::LookupSearchRequest generic{shell::LookupSearchKind::Generic, 0, "Account", "acco_desc",
                                     "acco_pkey"};
  EXPECT_EQ(shell::run_lookup_search(generic), "");
  shell::set_lookup_search({});
}

}  // namespace
