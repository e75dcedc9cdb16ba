// The tree level of assembled products and the cost roll-up of their technical sheets.
#include <gtest/gtest.h>

#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "products/pricing/Cls_Product.h"
#include "products/tests/pricing_fixture.h"

namespace products {
namespace {

// Fixture for the tree-level and cost roll-up tests: each test builds its sheets, runs Cls_Product
// against the test database and reads the stored rows back.
class TreeLevelTest : public test::PricingTest {
 protected:
  // Kit T holds assembled A (twice) and plain X; A holds Y and Z.
  void kit_of_kits() {
    for (const char* key : {"T", "A", "X", "Y", "Z"}) product(key);
    sheet("T", {{"A", "2"}, {"X", "1"}});
    sheet("A", {{"Y", "1"}, {"Z", "3"}});
  }
  std::string levels() {
    // A null level is shown as N. Without COALESCE the concatenation would be null, and string_agg
    // would silently leave that product out.
    return scalar(
        "SELECT string_agg(prod_pkey || '=' || COALESCE(prod_nivel_arvore::text, 'N'),"
        " ' ' ORDER BY prod_pkey) FROM Product");
  }
  // Makes the database raise an error on the first row of the table that meets the condition,
  // which is PL/pgSQL text reading the row through NEW. The function has a fixed name and is
  // created without OR REPLACE, so a test can call this once.
  void fail_on(const std::string& table, const std::string& condition) {
    conn().execute("CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN IF " + condition +
                   " THEN RAISE EXCEPTION 'recusado'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql;"
                   "CREATE TRIGGER refuse BEFORE INSERT OR UPDATE ON " +
                   table + " FOR EACH ROW EXECUTE FUNCTION refuse()");
  }

  ui_test::TestHost host;
  Cls_Product p;
};

TEST_F(TreeLevelTest, LevelsOfAKitOfKits) {
  kit_of_kits();
  // A stale level on the top product shows that the run resets it to 0 and doesn't just fill in
  // what is missing.
  conn().execute("UPDATE Product SET prod_nivel_arvore = 9 WHERE prod_pkey = 'T'");
  std::vector<std::string> statuses;
  EXPECT_TRUE(p.Calculate_Tree_Level({{}, [&](const std::string& s) { statuses.push_back(s); }}));
  // A is on T's sheet and gets 1, its items get 2. X, a plain item directly on T's sheet, is
  // expected to stay at 0.
  EXPECT_EQ(levels(), "A=1 T=0 X=0 Y=2 Z=2");
  EXPECT_EQ(statuses.front(), "Preparando...");
  EXPECT_EQ(statuses.back(), "Concluído!");
}

// Shared sub-kits reached along paths of different lengths take the longest.
TEST_F(TreeLevelTest, SharedSubKitsTakeTheLongestPath) {
  for (const char* key : {"T", "B", "C", "S", "P"}) product(key);
  sheet("T", {{"B", "1"}, {"S", "1"}});
  sheet("B", {{"C", "1"}});
  sheet("C", {{"S", "1"}});
  sheet("S", {{"P", "1"}});
  EXPECT_TRUE(p.Calculate_Tree_Level());
  // S is on T's sheet, which alone would give 1, but T > B > C > S gives 3, and P follows at 4.
  EXPECT_EQ(levels(), "B=1 C=2 P=4 S=3 T=0");
}

TEST_F(TreeLevelTest, ASheetHoldingItsOwnProductIsRefused) {
  kit_of_kits();
  sheet("Y", {{"T", "1"}});  // T > A > Y > T
  conn().execute("UPDATE Product SET prod_nivel_arvore = 5");
  // The answer is queued first because the dialog opens inside the call below.
  host.answer(ui::vbOK);
  EXPECT_FALSE(p.Calculate_Tree_Level());
  // An assertion that stops the test, since the next line indexes the first dialog.
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_NE(host.dialogs()[0].text.find("contém o próprio produto"), std::string::npos);
  EXPECT_EQ(levels(), "A=5 T=5 X=5 Y=5 Z=5");
}

TEST_F(TreeLevelTest, LevelsAreWrittenWholeOrNotAtAll) {
  kit_of_kits();
  conn().execute("UPDATE Product SET prod_nivel_arvore = 7");
  // Only Y's new level is refused, so levels of other products may already be written when the
  // error comes; finding 7 everywhere proves they were undone.
  fail_on("Product", "NEW.prod_pkey = 'Y' AND NEW.prod_nivel_arvore = 2");
  EXPECT_FALSE(voq::test::error_of([&] { p.Calculate_Tree_Level(); }).nothing());
  EXPECT_EQ(levels(), "A=7 T=7 X=7 Y=7 Z=7");
}

TEST_F(TreeLevelTest, RollUpDeepestFirst) {
  kit_of_kits();
  conn().execute(
      "UPDATE Product SET prod_buy__pric = CASE prod_pkey WHEN 'X' THEN 1 WHEN 'Y' THEN 2"
      " WHEN 'Z' THEN 3.1892 ELSE 0 END");
  conn().execute("UPDATE Product SET prod_gain_perc = 50 WHERE prod_pkey IN ('A', 'T')");
  // The roll-up works by stored level, so levels must be calculated first.
  ASSERT_TRUE(p.Calculate_Tree_Level());
  TreeCostOptions options;
  options.sale_price = true;
  p.Calculate_Tree_Level_Cust({}, options);
  // Costs stored with three decimals, further decimals cut.
  EXPECT_EQ(cost("A"), "11.5670");   // 2 + 3 × 3.1892 = 11.5676
  // The price starts from the cost cut to two decimals: 11.567 × 1.5 would give 17.3505.
  EXPECT_EQ(price("A"), "17.3400");  // 11.56 × 1.5
  // T uses A's cost as stored after the cut; the uncut 11.5676 would lead to 24.1352.
  EXPECT_EQ(cost("T"), "24.1340");   // 2 × 11.567 + 1
  // The new cost of A is also copied to the line that holds A on T's sheet.
  EXPECT_EQ(number("SELECT prmi_unit_cust FROM Product_Mount_Iten WHERE prmi_prod_fkey = 'A'"),
            "11.5670");
  EXPECT_EQ(scalar("SELECT string_agg(prclg_prod_fkey || '=' || prclg_custo::numeric::text || '|'"
                   " || prclg_fonte, ' ' ORDER BY prclg_id) FROM Produto_Custo_Log"),
            "A=11.5600|Reprocesso de Custo (Atualização Kits) T=24.1300|Reprocesso de Custo "
            "(Atualização Kits)");
}

TEST_F(TreeLevelTest, RollUpOptions) {
  kit_of_kits();
  conn().execute("UPDATE Product SET prod_buy__pric = 4 WHERE prod_pkey IN ('T', 'A')");
  conn().execute("UPDATE Product SET prod_service = 1 WHERE prod_pkey = 'Y'");
  conn().execute("UPDATE Product SET prod_fal3_fkey = '01999999' WHERE prod_pkey = 'Z'");
  ASSERT_TRUE(p.Calculate_Tree_Level());
  TreeCostOptions options;
  // Start level 1 leaves T, at level 0, out of the first two runs.
  options.start_level = 1;
  options.skip_zero_cost = true;
  p.Calculate_Tree_Level_Cust({}, options);  // A sums to 0: kept
  EXPECT_EQ(cost("A"), "4.0000");
  // Switched off so that the next run keeps A's cost for lack of items and not because the sum is
  // zero.
  options.skip_zero_cost = false;
  options.skip_services = options.skip_direct_sale = true;
  p.Calculate_Tree_Level_Cust({}, options);  // A has no item left: kept
  EXPECT_EQ(cost("A"), "4.0000");
  EXPECT_EQ(count("Produto_Custo_Log"), 0);
  options.skip_services = options.skip_direct_sale = false;
  // A's own sheet is now excluded from the roll-up. A would otherwise drop to 0, as zero costs are
  // no longer skipped.
  conn().execute("UPDATE Product_Mount SET prmo_ignorar_reprocesso = 1 WHERE prmo_pkey = 'SA'");
  options.start_level = 0;
  p.Calculate_Tree_Level_Cust({}, options);
  EXPECT_EQ(cost("A"), "4.0000");
  EXPECT_EQ(cost("T"), "8.0000");  // 2 × 4 + 0; start level 0 includes T
  options.replacement_cost = false;
  // With X at 1 a recalculation would give T 2 × 4 + 1 = 9; the 8 shows that this option leaves
  // the cost alone.
  conn().execute("UPDATE Product SET prod_buy__pric = 1 WHERE prod_pkey = 'X'");
  p.Calculate_Tree_Level_Cust({}, options);
  EXPECT_EQ(cost("T"), "8.0000");
}

TEST_F(TreeLevelTest, RollUpIsOneTransaction) {
  kit_of_kits();
  conn().execute("UPDATE Product SET prod_buy__pric = 1 WHERE prod_pkey IN ('X', 'Y', 'Z')");
  ASSERT_TRUE(p.Calculate_Tree_Level());
  // A is deeper and handled before T, so its cost (1 + 3 × 1 = 4) and log row come before the
  // failure. Both must be gone afterwards.
  fail_on("Produto_Custo_Log", "NEW.prclg_prod_fkey = 'T'");
  EXPECT_FALSE(voq::test::error_of([&] { p.Calculate_Tree_Level_Cust({}, {}); }).nothing());
  EXPECT_EQ(cost("A"), "0.0000");
  EXPECT_EQ(count("Produto_Custo_Log"), 0);
}

}  // namespace
}  // namespace products
