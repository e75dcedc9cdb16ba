// The billing-group split at the end of the run: two groups make a group parent, one group
// replaces the document, a group without meaning leaves it alone; items, order links, stock
// rows and titles follow the documents they end on.
#include <gtest/gtest.h>

#include "invoicing/tests/invoicing_fixture.h"

namespace invoicing::test {
namespace {

class GroupSplitTest : public InvoicingTest {
 protected:
  void group(const std::string& name, const std::string& product, const std::string& series) {
    conn().execute(
        "INSERT INTO Produto_Grupo_Faturamento (prgrf_site, prgrf_grupo, prgrf_seri_fkey,"
        " prgrf_prod_fkey) VALUES ('001', $1, NULLIF($2, ''), NULLIF($3, ''))",
        {db::Value(name), db::Value(series), db::Value(product)});
  }
  // Per document: number, status, series, total, items and the documents of their stock rows.
  std::string documents() {
    return scalar(
        "SELECT string_agg(COALESCE(fiou_docu_numb, '-') || ':' || fiou_stat || ':' ||"
        " COALESCE(fiou_seri, '') || ':' || trim_scale(fiou_valu) || ':' || COALESCE((SELECT"
        " string_agg(fiot_prod_fkey, '+' ORDER BY fiot_prod_fkey) FROM Fiscal_Document_Out_Item"
        " WHERE fiot_fiou_fkey = fiou_pkey), '') || ':' || (SELECT count(*) FROM Kardex WHERE"
        " kard_fiou_fkey = fiou_pkey) || ':' || (SELECT count(*) FROM"
        " Fiscal_Document_Out_Sell_Order WHERE fise_fiou_fkey = fiou_pkey) || ':' || (SELECT"
        " count(*) FROM Account_ToReceive WHERE tore_fiou_fkey = fiou_pkey), ',' ORDER BY"
        " fiou_docu_numb NULLS LAST, fiou_seri, fiou_valu) FROM Fiscal_Document_Out");
  }
};

TEST_F(GroupSplitTest, TwoGroupsMakeAGroupParentThatKeepsTheTitles) {
  group("G1", "P1", "2");
  group("PRODUTOS", "", "3");
  const std::string order = released_order({{"P1", 2, 10}, {"P2", 1, 30}});
  std::string key;
  ASSERT_TRUE(invoice({order}, key)) << ::testing::PrintToString(host.dialog_texts());
  EXPECT_TRUE(run.Warnings().empty()) << ::testing::PrintToString(run.Warnings());
  EXPECT_EQ(documents(), "GRP0000001:0::0::0:0:1,-:2:2:20:P1:1:1:0,-:2:3:30:P2:1:1:0");
  EXPECT_EQ(scalar("SELECT fiou_docu_numb FROM Fiscal_Document_Out WHERE fiou_pkey = $1", {key}),
            "GRP0000001");
  EXPECT_EQ(scalar("SELECT tore_docu_numb FROM Account_ToReceive"), "GRP0000001/1");
  EXPECT_EQ(
      scalar("SELECT count(*) FROM Fiscal_Document_Out_Ex WHERE fiex_grupo_fiou_fkey = $1", {key}),
      "2");
}

TEST_F(GroupSplitTest, OneGroupReplacesTheDocumentAndANamelessCatchAllLeavesItAlone) {
  group("G1", "P1", "2");
  group("OUTRO", "", "");
  const std::string order = released_order({{"P1", 2, 10}});
  std::string key;
  ASSERT_TRUE(invoice({order}, key));
  EXPECT_EQ(documents(), "-:2:2:20:P1:1:1:1");
  EXPECT_EQ(scalar("SELECT fiou_seri FROM Fiscal_Document_Out WHERE fiou_pkey = $1", {key}), "2");
  EXPECT_EQ(count("VOQ_CodeAllocation"), 0);

  conn().execute("DELETE FROM Produto_Grupo_Faturamento WHERE prgrf_grupo = 'G1'");
  const std::string second = released_order({{"P2", 1, 30}});
  ASSERT_TRUE(invoice({second}, key));
  EXPECT_EQ(scalar("SELECT fiou_seri || ':' || trim_scale(fiou_valu) FROM Fiscal_Document_Out"
                   " WHERE fiou_pkey = $1",
                   {key}),
            "1:30");
}

}  // namespace
}  // namespace invoicing::test
