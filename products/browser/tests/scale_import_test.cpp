// The scale import of the product browser through the headless Host: the legacy scale
// system's products become the scale parameters, nutrition facts and recipe texts of the
// products of their codes, once, and only for a user who may edit the product card.
#include "products/browser/scale_import.h"

#include <gtest/gtest.h>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "products/browser/frmProduct_Maintenance.h"

namespace products::test {
namespace {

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

class ScaleImportTest : public voq::test::SessionTest {
 protected:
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
  EXPECT_FALSE(f.Command1.Visible());
  // Without the card's edit right nothing is written.
  host.answer(ui::vbOK);
  f.Command1_Click();
  EXPECT_EQ(host.dialogs().back().title, "Acesso Negado!");
  EXPECT_EQ(scalar("SELECT count(*) FROM Balanca_Toledo_Info_Nutricional"), "0");
  grant_form_rights({.menu = "MNU_CADASTRO_PRODUTOS", .form = "frmProduct_New"});
  host.answer("Acabou", ui::vbOK);
  f.Command1_Click();
  EXPECT_EQ(f.Command1.Caption(), "4/4");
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
  EXPECT_EQ(scalar("SELECT prdto_departamento || COALESCE(prdto_btinu_id::text, '')"
                   " FROM Produto_Balanca_Toledo WHERE prdto_prod_fkey = 'P3'"),
            "07");
  // A second run adds nothing: no nutrition or extra record is left without its product.
  host.answer("Acabou", ui::vbOK);
  f.Command1_Click();
  EXPECT_EQ(scalar("SELECT count(*) FROM Balanca_Toledo_Info_Nutricional"), "2");
  EXPECT_EQ(scalar("SELECT count(*) FROM Balanca_Toledo_Campo_Info_Extra"), "1");
}

TEST_F(ScaleImportTest, WithoutTheLegacyTablesItSaysSo) {
  conn().execute("DROP TABLE toledo_receitas");
  grant_form_rights({.menu = "MNU_CADASTRO_PRODUTOS", .form = "frmProduct_New"});
  frmProduct_Maintenance& f = open();
  host.answer("As tabelas da balança (toledo_produtos e toledo_receitas) não existem neste banco.",
              ui::vbOK);
  f.Command1_Click();
  EXPECT_EQ(scalar("SELECT count(*) FROM Produto_Balanca_Toledo"), "1");
}

}  // namespace
}  // namespace products::test
