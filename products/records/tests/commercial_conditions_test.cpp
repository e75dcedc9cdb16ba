// The commercial conditions through the headless Host on the real database: one product, a
// group whose first change gives every product the same conditions in one transaction, the
// smallest instalment written on closing, and a failure that leaves the products as they were.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "products/screens/records/frmProduct_Condicao_Comercial.h"

namespace {

using products::frmProduct_Condicao_Comercial;
using Strings = std::vector<std::string>;

class CommercialConditionsTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in({.name = "Ana Souza"});
    // The two products differ in minimum, instalments and discounts, so a group change or a
    // leftover shows up in the comparisons: P1 has 50 and 3 instalments at 5, P2 has 70 and 6 at
    // 1.
    conn().execute_script(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_parcela_minima) VALUES"
        " ('P1', '100', 'PARAFUSO', 50), ('P2', '200', 'PORCA', 70);"
        "INSERT INTO Produto_Condicao_Comercial (prcdc_prod_fkey, prcdc_parcelas,"
        " prcdc_desconto_max_n1, prcdc_desconto_max_n2) VALUES ('P1', 3, 5, 7), ('P2', 6, 1, 2);");
  }
  frmProduct_Condicao_Comercial& open(const Strings& keys) {
    frmProduct_Condicao_Comercial& f = Forms().renew<frmProduct_Condicao_Comercial>();
    f.Load();
    f.VoqLoad(keys);
    f.Show();
    return f;
  }
  // Sorts by the joined text, not by number, so P1's discount of 4.5 comes before its 5. The
  // second discount level is not part of the text.
  Strings rows() {
    Strings out;
    for (db::Recordset rs =
             conn().open("SELECT prcdc_prod_fkey || ':' || prcdc_parcelas::int || ':' ||"
                         " prcdc_desconto_max_n1 FROM Produto_Condicao_Comercial ORDER BY 1");
         !rs.EOF_(); rs.MoveNext())
      out.push_back(rs.Fields(0).Value().text_or_empty());
    return out;
  }
  // Ordered by product key: P1's minimum comes first, then P2's.
  Strings minimums() {
    Strings out;
    for (db::Recordset rs =
             conn().open("SELECT prod_parcela_minima::int FROM Product ORDER BY prod_pkey");
         !rs.EOF_(); rs.MoveNext())
      out.push_back(rs.Fields(0).Value().text_or_empty());
    return out;
  }
  ui_test::TestHost host;
};

TEST_F(CommercialConditionsTest, OneProductAddsRemovesAndKeepsItsMinimum) {
  frmProduct_Condicao_Comercial& f = open({"P1"});
  EXPECT_EQ(f.panProduto.Caption(), "[100] - [PARAFUSO]");
  EXPECT_DOUBLE_EQ(f.txtParcela_Minima.Value(), 50);
  ASSERT_EQ(f.rptCondicoes.Records().Count(), 1);
  // The answer is queued before the click because the dialog comes up inside it. No instalment
  // count has been entered yet, so this addition must be refused.
  host.answer("Informe o número da parcela.", ui::vbOK);
  f.cmdAdicionar_Click();
  // Entering the same condition twice stores it twice: the form accepts duplicates, also beside
  // the stored row for 3 instalments.
  for (int i = 0; i < 2; ++i) {
    f.txtParcelas.user_enter(3);
    f.txtDesconto_N1.user_enter(4.5);
    f.cmdAdicionar_Click();
  }
  EXPECT_EQ(rows(), (Strings{"P1:3:4.5000", "P1:3:4.5000", "P1:3:5.0000", "P2:6:1.0000"}));
  // One removal takes away three rows that share 3 instalments but not one discount, 4.5 twice and
  // 5 once. P2's condition stays.
  f.rptCondicoes.user_select(f.rptCondicoes.Rows().Row(0));
  f.cmdRemover_Click();
  EXPECT_EQ(rows(), (Strings{"P2:6:1.0000"}));
  f.txtParcela_Minima.user_enter(80);
  f.cmdFechar_Click();
  EXPECT_EQ(minimums(), (Strings{"80", "70"}));
}

TEST_F(CommercialConditionsTest, AGroupGetsTheSameConditionsAndAnUntouchedGroupKeepsItsMinimums) {
  // A group opens with an empty list although both products have conditions. Closing it without a
  // change must leave 50 and 70 alone.
  frmProduct_Condicao_Comercial& untouched = open({"P1", "P2"});
  EXPECT_EQ(untouched.panProduto.Caption(), "VÁRIOS: 2 produtos marcados para alteração em grupo.");
  EXPECT_EQ(untouched.rptCondicoes.Records().Count(), 0);
  untouched.cmdFechar_Click();
  EXPECT_EQ(minimums(), (Strings{"50", "70"}));

  // The first addition replaces what each product had: the rows for 3 and 6 instalments give way
  // to 10 at 2. The keys are passed in reverse, which the sorted query evens out.
  frmProduct_Condicao_Comercial& f = open({"P2", "P1"});
  f.txtParcelas.user_enter(10);
  f.txtDesconto_N1.user_enter(2);
  f.cmdAdicionar_Click();
  EXPECT_EQ(rows(), (Strings{"P1:10:2.0000", "P2:10:2.0000"}));
  // No minimum was entered, and the addition already leaves 0 in both products before the form
  // closes.
  EXPECT_EQ(minimums(), (Strings{"0", "0"}));
  // Two stored rows, one per product, appear as a single condition of the group.
  EXPECT_EQ(f.rptCondicoes.Records().Count(), 1);
  f.txtParcela_Minima.user_enter(25);
  f.cmdFechar_Click();
  EXPECT_EQ(minimums(), (Strings{"25", "25"}));
}

TEST_F(CommercialConditionsTest, AFailingGroupAdditionLeavesEveryProductAsItWas) {
  // The trigger refuses P1 alone, so P2's insert would pass by itself. Finding P2's old row
  // afterwards shows that its change was undone along with P1's.
  conn().execute_script(
      "CREATE FUNCTION refuse_p1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
      " IF NEW.prcdc_prod_fkey = 'P1' THEN RAISE EXCEPTION 'recusado'; END IF; RETURN NEW; END $$;"
      "CREATE TRIGGER refuse_p1 BEFORE INSERT ON Produto_Condicao_Comercial FOR EACH ROW"
      " EXECUTE FUNCTION refuse_p1();");
  frmProduct_Condicao_Comercial& f = open({"P1", "P2"});
  f.txtParcelas.user_enter(10);
  // This answer names no message; the dialog's text is checked after the click, and just for the
  // part that matters here.
  host.answer(ui::vbOK);
  f.cmdAdicionar_Click();
  EXPECT_NE(host.dialogs().back().text.find("nenhum produto foi alterado"), std::string::npos);
  EXPECT_EQ(rows(), (Strings{"P1:3:5.0000", "P2:6:1.0000"}));
  EXPECT_EQ(minimums(), (Strings{"50", "70"}));
  // After the failed addition, closing must still treat the group as untouched and write no
  // minimum.
  f.cmdFechar_Click();
  EXPECT_EQ(minimums(), (Strings{"50", "70"}));
}

}  // namespace
