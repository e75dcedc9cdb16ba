// The title search on the real database: which parties and titles each set of criteria lists
// (the receivables' end day at midnight, the payables' whole end day), the detail of a title,
// what each way of closing hands back, and the party code box.
#include "forms/screens/search/frmSearch_Account.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/tests/session_test.h"
#include "forms/screens/search/Cls_Search_Account.h"
#include "forms/screens/search/frmSearch.h"
#include "forms/search/tests/tree_outline.h"
#include "platform/ui_test/test_host.h"

namespace {

// Runs the title search on rows inserted afresh for each test, first by driving the dialog
// directly, then through Cls_Search_Account. A refresh builds the tree from the criteria, a click
// on a title node fills the detail list and sets the choice, and closing hands that choice to the
// search object. Nature 2 reads customers and receivables, nature 1 suppliers and payables; it is
// set before the dialog loads.
class TitleSearchTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The third customer has no titles, so a party listed without a match would show as an extra
    // line in the expected trees.
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc) VALUES"
        " ('01000001', '000001', 'ANA'), ('01000002', '000002', 'BRUNO'),"
        " ('01000003', '000003', 'SEM TÍTULOS')");
    conn().execute(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES"
        " ('01000010', '000010', 'FORNECEDOR')");
    // R00000000000001 and R00000000000002 are due on the same day, at 00:00 and 15:00, so an end
    // date of 10 March tells a midnight limit from a whole-day one. The net values 100, 0 and 50
    // decide the status: the third title is pending although its net value equals its full value,
    // and the second is settled at 0.
    conn().execute(
        "INSERT INTO Account_ToReceive (tore_pkey, tore_cust_fkey, tore_docu_numb, tore_desc,"
        " tore_prin_date, tore_regi_date, tore_due__date, tore_valu, tore_valu_liqu, tore_type)"
        " VALUES ('R00000000000001', '01000001', 'NF 1', 'Venda', '2026-02-01', '2026-02-02',"
        " '2026-03-10 00:00', 1234.5, 100, 'DUPLICATA'),"
        " ('R00000000000002', '01000001', 'NF 2', NULL, NULL, NULL, '2026-03-10 15:00', 10,"
        " 0, NULL),"
        " ('R00000000000003', '01000002', 'NF 3', 'x', NULL, NULL, '2026-03-05', 50, 50, 'C')");
    // Due at 15:00, so a range of 10 to 10 March finds it only if the end reaches past midnight.
    conn().execute(
        "INSERT INTO Account_ToPay (topa_pkey, topa_dist_fkey, topa_docu_numb, topa_due__date,"
        " topa_valu, topa_valu_liqu) VALUES"
        " ('P00000000000001', '01000010', 'BOL 9', '2026-03-10 15:00', 80, 80)");
  }

  struct Criteria {
    std::string code;
    std::optional<std::pair<int, int>> days;  // March 2026, begin and end
    int status = 0;                           // 0 Todos, 1 Pendentes, 2 Quitados
  };

  // Fills the controls without refreshing the tree. A missing date range and a status of 0 touch
  // nothing, so what Load left there stands.
  static void set(frmSearch_Account& d, const Criteria& c) {
    d.txtCust_Code.SetText(c.code);
    if (c.days) {
      d.chkDate.SetValue(ui::vbChecked);
      d.dtpBegin.SetValue(vb::DateTime::from_parts(2026, 3, c.days->first));
      d.dtpEnd.SetValue(vb::DateTime::from_parts(2026, 3, c.days->second));
    }
    if (c.status == 1) d.optPendentes.SetValue(true);
    if (c.status == 2) d.optQuitados.SetValue(true);
  }

  ui_test::TestHost host;
};

TEST_F(TitleSearchTest, TheCriteriaListThePartiesWithMatchingTitles) {
  // Each line holds the indent, the node key and the caption. A title's node key is F, the party
  // key and the title key joined, and the tests below find nodes by it.
  const std::string ana = "  F01000001 ANA\n";
  const std::string t1 = "    F01000001R00000000000001 NF 1\n";
  const std::string t2 = "    F01000001R00000000000002 NF 2\n";
  const std::string bruno = "  F01000002 BRUNO\n    F01000002R00000000000003 NF 3\n";
  const std::string root = "ROOT MINHA EMPRESA\n";  // the company's name
  struct Case {
    const char* name;
    int nature;
    Criteria criteria;
    std::string tree;
  } cases[] = {
      {"every receivable", 2, {}, root + ana + t1 + t2 + bruno},
      {"receivables end at midnight", 2, {"", std::pair{5, 10}}, root + ana + t1 + bruno},
      {"from the end day on", 2, {"", std::pair{10, 11}}, root + ana + t1 + t2},
      {"payables take the whole end day",
       1,
       {"", std::pair{10, 10}},
       root + "  F01000010 FORNECEDOR\n    F01000010P00000000000001 BOL 9\n"},
      {"pending", 2, {"", std::nullopt, 1}, root + ana + t1 + bruno},
      {"settled", 2, {"", std::nullopt, 2}, root + ana + t2},
      {"a code zero-filled, with a status", 2, {" 2", std::nullopt, 1}, root + bruno},
      {"a code of no party", 2, {"x' OR '1'='1"}, root},
      {"any other nature", 0, {}, ""},
  };
  // Each case gets a new dialog, so no criterion carries over to the next one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frmSearch_Account dialog;
    dialog.Natureza = c.nature;
    dialog.Load();
    set(dialog, c.criteria);
    // ClearProducts rebuilds the tree from the criteria; nothing else refreshes it between filling
    // the controls and the check.
    dialog.ClearProducts();
    EXPECT_EQ(voq::test::outline(dialog.tvwExplorer), c.tree);
  }
  // The host serves every case of the loop, so this one check also covers the code with quotes in
  // it.
  EXPECT_TRUE(host.dialogs().empty()) << "no query failed";
}

TEST_F(TitleSearchTest, ClickingATitleShowsItsDetailAndMakesItTheChoice) {
  struct Case {
    const char* name;
    std::function<void(frmSearch_Account&)> user;
    bool chosen;
    std::string key;
  } cases[] = {
      {"title, then its party, then close",
       [](frmSearch_Account& d) {
         d.cmdUpgrade.user_click();
         d.tvwExplorer.user_click(*d.tvwExplorer.Find("F01000001R00000000000001"));
         const std::vector<std::pair<std::string, std::string>> rows = {
             {"Descrição", "Venda"},
             {"Data de Emissão", "01/02/2026"},
             {"Data de Registro", "02/02/2026"},
             {"Vencimento", "10/03/2026"},
             {"Valor", "1.234,50"},
             {"Valor Líquido", "100,00"},
             {"Tipo da Conta", "DUPLICATA"}};
         ASSERT_EQ(d.lstExplorerDetail.ItemCount(), 7);
         // The list counts its items from 1, the expected rows from 0.
         for (int i = 0; i < 7; ++i) {
           EXPECT_EQ(d.lstExplorerDetail.Item(i + 1).Text(), rows[i].first);
           EXPECT_EQ(d.lstExplorerDetail.Item(i + 1).SubItems(1), rows[i].second);
         }
         // Clicking the party empties the detail but keeps the earlier choice, so closing still
         // returns R00000000000001.
         d.tvwExplorer.user_click(*d.tvwExplorer.Find("F01000001"));
         EXPECT_EQ(d.lstExplorerDetail.ItemCount(), 0);
         d.cmdClose.user_click();
       },
       true, "R00000000000001"},
      {"title without type, refresh, close",
       [](frmSearch_Account& d) {
         d.cmdUpgrade.user_click();
         d.tvwExplorer.user_click(*d.tvwExplorer.Find("F01000001R00000000000002"));
         // A null description shows as empty text, while a null type gets a wording of its own.
         EXPECT_EQ(d.lstExplorerDetail.Item(1).SubItems(1), "");
         EXPECT_EQ(d.lstExplorerDetail.Item(7).SubItems(1), "Não Especificado");
         // The node is looked up again after the refresh, since the tree has been rebuilt. The
         // double click replaces the earlier choice and needs no cmdClose.
         d.cmdUpgrade.user_click();
         d.tvwExplorer.user_double_click(*d.tvwExplorer.Find("F01000002R00000000000003"));
       },
       true, "R00000000000003"},
      {"title, then cancel",
       [](frmSearch_Account& d) {
         d.cmdUpgrade.user_click();
         d.tvwExplorer.user_click(*d.tvwExplorer.Find("F01000002R00000000000003"));
         d.cmdCancel.user_click();
       },
       false, ""},
      {"the root of an empty tree",
       [](frmSearch_Account& d) {
         d.tvwExplorer.SetFocus();
         d.cmdUpgrade.user_click();  // the tree before any refresh holds nothing
         // 999 matches no customer, which leaves the root alone in the tree. The root stands for
         // no title, so double-clicking it chooses nothing.
         d.txtCust_Code.SetText("999");
         d.cmdUpgrade.user_click();
         d.tvwExplorer.user_double_click(*d.tvwExplorer.Find("ROOT"));
       },
       false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The handler has to be in place before ShowSearch, because it plays the user while that call
    // is still running.
    host.on_modal<frmSearch_Account>(c.user);
    Cls_Search_Account search;
    search.SearchType = 2;
    EXPECT_EQ(search.ShowSearch(), c.chosen);
    EXPECT_EQ(search.AccountKey(), c.key);
    // The type follows SearchType and stays 2 even when nothing was chosen.
    EXPECT_EQ(search.AccountType(), 2);
  }
}

TEST_F(TitleSearchTest, ThePartyCodeBoxFillsTheCodeAndLooksThePartyUp) {
  host.on_modal<frmSearch_Account>([this](frmSearch_Account& d) {
    EXPECT_EQ(d.chkCust.Caption(), "&Fornec:");
    EXPECT_EQ(d.ActiveControl(), &d.tvwExplorer);
    // Enter fills 10 up to 000010, finds the supplier and moves the focus on.
    d.txtCust_Code.user_type("10\r");
    EXPECT_EQ(d.txtCust_Code.Text(), "000010");
    EXPECT_EQ(d.panCust_Desc.Caption(), "FORNECEDOR");
    EXPECT_NE(d.ActiveControl(), &d.txtCust_Code);
    // Emptying the text is enough to clear the name; no Enter is needed.
    d.txtCust_Code.SetText("");
    EXPECT_EQ(d.panCust_Desc.Caption(), "");
    // Enter in an empty box also zero-fills, but 000000 is none of the inserted suppliers, so the
    // focus stays in the box.
    d.txtCust_Code.user_type("\r");
    EXPECT_EQ(d.txtCust_Code.Text(), "000000");
    EXPECT_EQ(d.ActiveControl(), &d.txtCust_Code);

    // Registered before F3 is pressed, because that key opens frmSearch while this handler is
    // still running.
    host.on_modal<frmSearch>([](frmSearch& s) {
      s.txtSearch.user_type("forn\r");
      s.rptSearch.user_double_click(s.rptSearch.Rows().Row(0));
    });
    d.user_key(ui::vbKeyF3);
    EXPECT_EQ(d.txtCust_Code.Text(), "000010");
    EXPECT_EQ(d.panCust_Desc.Caption(), "FORNECEDOR");
    // Unticking the party both empties the code box and disables it, so no hidden code can go on
    // filtering.
    d.chkCust.SetValue(ui::vbUnchecked);
    EXPECT_EQ(d.txtCust_Code.Text(), "");
    EXPECT_FALSE(d.txtCust_Code.Enabled());
    d.cmdClose.user_click();
  });
  Cls_Search_Account search;
  search.SearchType = 1;
  // A party was looked up but no title was clicked, so there is nothing to hand back.
  EXPECT_FALSE(search.ShowSearch());
  EXPECT_EQ(search.AccountType(), 1);
}

}  // namespace
