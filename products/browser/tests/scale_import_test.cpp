// The scale import of the product browser through the headless Host: the legacy scale
// system's products become the scale parameters, nutrition facts and recipe texts of the
// products of their codes, once, and only for a user who may edit the product card.
#include "products/browser/scale_import.h"

#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "products/codes/scale_store.h"
#include "products/screens/browser/frmProduct_Maintenance.h"

namespace products::test {
namespace {

// Pins how the free-text portion is read. The unit test depends on spelling: "100G" and "100 gr"
// count as grams, while "100 g" does not. The quantity is made of the digits alone, so "12,5 g"
// gives 125 because the comma is dropped, and a text without digits gives 0.
TEST(ScalePortionTest, GramsAndQuantityFollowThePortionText) {
  const struct {
    const char* portion;
    bool grams;
    int quantity;
  } cases[] = {
      {"100 g", false, 100},  {"100G", true, 100}, {"100 gr", true, 100},   {"100 GR", true, 100},
      {"12,5 g", false, 125}, {"", false, 0},      {"uma fatia", false, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(browser::portion_in_grams(c.portion), c.grams) << c.portion;
    EXPECT_EQ(browser::portion_quantity(c.portion), c.quantity) << c.portion;
  }
}

// Gives each test a signed-in session, a small legacy scale database and a host that answers the
// dialogs. The counts expected in the tests rest on the rows inserted here, so a new legacy row
// changes several of them.
class ScaleImportTest : public voq::test::SessionTest {
 protected:
  // Each legacy row stands for one outcome: 2001 is complete, 2002 has a portion not in grams and
  // a recipe code R9 that is not in toledo_receitas, 9999 matches no product, and 2003 belongs to
  // P3, which already has parameters. The blanks around some texts let the tests see that they are
  // trimmed.
  void SetUp() override {
    SessionTest::SetUp();
    sign_in();
    conn().execute_script(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES"
        " ('P1', '2001', 'Pão de queijo'), ('P2', '2002', 'Bolo'), ('P3', '2003', 'Torta');"
        "CREATE TABLE toledo_produtos (codigo text, porcao text, validade integer,"
        " descricao text, valorcalorico numeric, carboidratos numeric, proteinas numeric,"
        " gordurastotais numeric, gordurassaturadas numeric, fibraalimentar numeric,"
        " sodio numeric, receita text);"
        "CREATE TABLE toledo_receitas (codigo text, descricao text);"
        "INSERT INTO toledo_receitas VALUES ('R1', ' Polvilho, queijo e ovos ');"
        "INSERT INTO toledo_produtos VALUES"
        " ('2001', '50 GR', 5, ' PAO DE QUEIJO ', 150.5, 20, 4, 7, 3, 0.5, 210, 'R1'),"
        " ('2002', '1 fatia', 3, 'BOLO', 200, 30, 3, 8, 2, 1, 90, 'R9'),"
        " ('9999', '10g', 1, 'SEM CADASTRO', 1, 1, 1, 1, 1, 1, 1, NULL);"
        // The torte already has its parameters: they stay.
        "INSERT INTO Produto_Balanca_Toledo (prdto_prod_fkey, prdto_departamento) VALUES"
        " ('P3', '07');"
        "INSERT INTO toledo_produtos VALUES"
        " ('2003', '100G', 2, 'TORTA', 1, 1, 1, 1, 1, 1, 1, 'R1');");
  }
  // The form is unloaded while the session is still up, so no loaded instance carries over into
  // the next test.
  void TearDown() override {
    Forms().unload<frmProduct_Maintenance>();
    SessionTest::TearDown();
  }
  std::string scalar(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_() ? "<none>" : rs.Fields(0).Value().text_or_empty();
  }
  frmProduct_Maintenance& open() {
    frmProduct_Maintenance& f = Forms().get<frmProduct_Maintenance>();
    f.Load();
    f.Show();
    return f;
  }
  ui_test::TestHost host;
};

TEST_F(ScaleImportTest, ImportsEachListedProductOnceWithItsNutritionAndRecipe) {
  frmProduct_Maintenance& f = open();
  // The import button is hidden on the opened form, so the tests call its click handler directly.
  EXPECT_FALSE(f.Command1.Visible());
  // Without the card's edit right nothing is written.
  host.answer(ui::vbOK);
  // The answer has to be queued before the click, since the dialog comes up inside the handler.
  f.Command1_Click();
  EXPECT_EQ(host.dialogs().back().title, "Acesso Negado!");
  EXPECT_EQ(scalar("SELECT count(*) FROM Balanca_Toledo_Info_Nutricional"), "0");
  grant_form_rights({.menu = "MNU_CADASTRO_PRODUTOS", .form = "frmProduct_New"});
  host.answer("Acabou", ui::vbOK);
  f.Command1_Click();
  // The caption counts legacy rows gone through, not products written: all four are counted,
  // although 9999 and 2003 lead to no new parameters.
  EXPECT_EQ(f.Command1.Caption(), "4/4");
  // For P1 the portion "50 GR" becomes quantity 50 with unit 0 and sale type 0, and the recipe
  // text of R1 arrives without its outer blanks. The inner joins also prove that both linked
  // records exist.
  EXPECT_EQ(scalar("SELECT prdto_tipo_venda || '|' || prdto_dias_validade || '|' ||"
                   " prdto_descritivo_1 || '|' || prdto_imprimir_data_embalagem::text || '|' ||"
                   " i.btinu_quantidade_porcao || '|' || i.btinu_unidade_porcao || '|' ||"
                   " i.btinu_valor_energetico::numeric(19,1) || '|' || i.btinu_sodio::int ||"
                   " '|' || e.btce1_info_extra FROM Produto_Balanca_Toledo"
                   " JOIN Balanca_Toledo_Info_Nutricional i ON i.btinu_id = prdto_btinu_id"
                   " JOIN Balanca_Toledo_Campo_Info_Extra e ON e.btce1_id = prdto_btce1_id"
                   " WHERE prdto_prod_fkey = 'P1'"),
            "0|5|PAO DE QUEIJO|true|50|0|150.5|210|Polvilho, queijo e ovos");
  // An unknown recipe leaves the extra information out; the portion is not in grams.
  EXPECT_EQ(scalar("SELECT prdto_tipo_venda || '|' || COALESCE(prdto_btce1_id::text, 'nulo') ||"
                   " '|' || i.btinu_unidade_porcao FROM Produto_Balanca_Toledo"
                   " JOIN Balanca_Toledo_Info_Nutricional i ON i.btinu_id = prdto_btinu_id"
                   " WHERE prdto_prod_fkey = 'P2'"),
            "1|nulo|2");
  // P3 keeps department 07, and nothing follows it because its nutrition key is still null.
  EXPECT_EQ(scalar("SELECT prdto_departamento || COALESCE(prdto_btinu_id::text, '')"
                   " FROM Produto_Balanca_Toledo WHERE prdto_prod_fkey = 'P3'"),
            "07");
  // A second run adds nothing: no nutrition or extra record is left without its product.
  host.answer("Acabou", ui::vbOK);
  f.Command1_Click();
  // The two nutrition records are those of P1 and P2, and the single extra record is that of P1.
  EXPECT_EQ(scalar("SELECT count(*) FROM Balanca_Toledo_Info_Nutricional"), "2");
  EXPECT_EQ(scalar("SELECT count(*) FROM Balanca_Toledo_Campo_Info_Extra"), "1");
}

// A batch writes what writing its products one by one writes: the same parameters, nutrition
// facts and extra texts under keys that follow one another; a product already with parameters,
// or given twice, is written once.
TEST_F(ScaleImportTest, ABatchWritesWhatProductsWrittenOneByOneWrite) {
  // Q1 and Q2 are fresh products for the batch, to be compared with P1 and P2, which are written
  // singly.
  conn().execute(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('Q1', '3001', 'A'),"
      " ('Q2', '3002', 'B')");
  codes::FirstScaleParameters a;
  a.parameters.department = "01";
  a.parameters.sale_type = "0";
  a.parameters.shelf_days = 5;
  a.parameters.print_packing = true;
  a.parameters.lines[0] = " PAO ";
  a.nutrition.portion = 50;
  // The order of the values matters: the first is read back below as the energy value, the seventh
  // as fibre (0.5) and the eighth as sodium (210).
  a.nutrition.nutrients = {150.5, 20, 4, 7, 3, 0, 0.5, 210};
  a.extra = codes::ExtraInfo{"PAO", " Receita "};
  codes::FirstScaleParameters b = a;
  b.parameters.sale_type = "1";
  b.nutrition.portion_unit = 2;
  b.extra.reset();
  // The single writes come first and take nutrition keys 1 and 2 and extra key 1, so the batch
  // must go on from 3 and 2.
  ASSERT_TRUE(codes::add_first_scale_parameters("P1", a.parameters, a.nutrition, a.extra));
  ASSERT_TRUE(codes::add_first_scale_parameters("P2", b.parameters, b.nutrition, b.extra));
  // The third entry repeats Q1 as "q1", which shows that duplicates are found regardless of case,
  // and the fourth names P3, which has parameters from SetUp. Both must be answered false, each at
  // its own position in the result.
  std::vector<codes::FirstScaleParameters> batch{a, b, a, a};
  batch[0].product = "Q1";
  batch[1].product = "Q2";
  batch[2].product = "q1";
  batch[3].product = "P3";
  EXPECT_EQ(codes::add_first_scale_parameters(batch),
            (std::vector<bool>{true, true, false, false}));
  // concat_ws skips nulls, so a product without extra information yields a shorter text rather
  // than empty places. The left join keeps such a product in the result.
  const std::string row =
      "SELECT concat_ws('|', prdto_departamento, prdto_tipo_venda, prdto_dias_validade,"
      " prdto_imprimir_data_embalagem, prdto_imprimir_data_validade, prdto_descritivo_1,"
      " prdto_btinu_id, prdto_btce1_id, i.btinu_quantidade_porcao, i.btinu_unidade_porcao,"
      " i.btinu_valor_energetico, i.btinu_fibra_alimentar, i.btinu_sodio, e.btce1_observacoes,"
      " e.btce1_info_extra) FROM Produto_Balanca_Toledo JOIN Balanca_Toledo_Info_Nutricional i"
      " ON i.btinu_id = prdto_btinu_id LEFT JOIN Balanca_Toledo_Campo_Info_Extra e ON"
      " e.btce1_id = prdto_btce1_id WHERE prdto_prod_fkey = ";
  EXPECT_EQ(scalar(row + "'Q1'"), "01|0|5|t|f|PAO|3|2|50|0|150.5000|0.5000|210.0000|PAO|Receita");
  EXPECT_EQ(scalar(row + "'P1'"), "01|0|5|t|f|PAO|1|1|50|0|150.5000|0.5000|210.0000|PAO|Receita");
  // Nutrition key 4 is followed directly by the portion 50, as there is no extra key, and the two
  // extra texts at the end are missing too.
  EXPECT_EQ(scalar(row + "'Q2'"), "01|1|5|t|f|PAO|4|50|2|150.5000|0.5000|210.0000");
  EXPECT_EQ(scalar(row + "'P2'"), "01|1|5|t|f|PAO|2|50|2|150.5000|0.5000|210.0000");
  // P3 has parameters but no nutrition record, so the inner join finds no row: the batch did not
  // touch it.
  EXPECT_EQ(scalar(row + "'P3'"), "<none>");
  EXPECT_EQ(scalar("SELECT count(*) FROM Balanca_Toledo_Info_Nutricional"), "4");
}

// Two workstations importing at once: each product gets its parameters once, and no nutrition
// or extra record is left over.
TEST_F(ScaleImportTest, TwoWorkstationsImportingAtOnceWriteEachProductOnce) {
  // With the four rows of SetUp this makes 454 legacy products, 450 of them new and matched by
  // code to N1 to N450.
  conn().execute_script(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) SELECT 'N' || n, 'C' || n,"
      " 'PRODUTO ' || n FROM generate_series(1, 450) n;"
      "INSERT INTO toledo_produtos SELECT 'C' || n, '100 GR', 5, 'PRODUTO ' || n, 1, 1, 1, 1, 1,"
      " 1, 1, 'R1' FROM generate_series(1, 450) n;");
  // Each run goes through every legacy product (an exit status holds no count of hundreds).
  const std::vector<int> whole = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    together();
    const browser::ScaleImportResult r =
        browser::import_scale_products(Session().Connection(), nullptr);
    // How the products are shared between the two processes varies from run to run, so only the
    // sum of imported and skipped is checked. The status 1 stands for a full pass.
    return r.imported + r.skipped == 454 ? 1 : 0;
  });
  EXPECT_EQ(whole, (std::vector<int>{1, 1}));
  // 453 is the 450 new products plus P1, P2 and P3. Nutrition is one less, as P3 has none, and the
  // extra texts are one less again, as P2's recipe is unknown.
  EXPECT_EQ(scalar("SELECT count(*) FROM Produto_Balanca_Toledo"), "453");
  EXPECT_EQ(scalar("SELECT count(*) FROM Balanca_Toledo_Info_Nutricional"), "452");
  EXPECT_EQ(scalar("SELECT count(*) FROM Balanca_Toledo_Campo_Info_Extra"), "451");
  // Matching counts alone could hide a parameter row pointing at a missing nutrition record, so
  // the links are checked as well. P3 is left out because it never had one.
  EXPECT_EQ(scalar("SELECT count(*) FROM Produto_Balanca_Toledo p WHERE p.prdto_prod_fkey <> 'P3'"
                   " AND NOT EXISTS (SELECT 1 FROM Balanca_Toledo_Info_Nutricional i WHERE"
                   " i.btinu_id = p.prdto_btinu_id)"),
            "0");
}

TEST_F(ScaleImportTest, WithoutTheLegacyTablesItSaysSo) {
  // Dropping one of the two tables is enough to bring up the message. The right is granted next,
  // so that the refusal for lack of rights does not come first.
  conn().execute("DROP TABLE toledo_receitas");
  grant_form_rights({.menu = "MNU_CADASTRO_PRODUTOS", .form = "frmProduct_New"});
  frmProduct_Maintenance& f = open();
  host.answer("As tabelas da balança (toledo_produtos e toledo_receitas) não existem neste banco.",
              ui::vbOK);
  f.Command1_Click();
  // The one row left is P3's from SetUp.
  EXPECT_EQ(scalar("SELECT count(*) FROM Produto_Balanca_Toledo"), "1");
}

}  // namespace
}  // namespace products::test
