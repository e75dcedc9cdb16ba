// Products made from others: grade children, and the service and recharge products of
// extinguishers and cylinders.
#include <gtest/gtest.h>

#include "products/pricing/Cls_Product.h"
#include "products/tests/pricing_fixture.h"

namespace products {
namespace {

// Runs the product class against stored rows to check how it derives products from a parent and
// keeps them in step on later calls. Grade tests store a parent and its splits, call Gerar_Grade,
// and compare the children as one string; repeated calls must update those children instead of
// adding more. The service tests build on the same fixture with an extinguisher, operations and
// settings, and check that a repeated request returns the same key. Settings and rows must be in
// place before the call that reads them.
class DerivedProductsTest : public test::PricingTest {
 protected:
  // A null code is stored as SQL NULL, while a code of one space is stored as given, so the two
  // cases can be told apart.
  void split(int id, int model, int level, const char* code, const char* desc, int inactive = 0) {
    conn().execute(
        "INSERT INTO Produto_Grade_Desdobramento (pgdsd_id, pgdsd_progr_id, pgdsd_nivel,"
        " pgdsd_inativo, pgdsd_complemento_codigo, pgdsd_complemento_descricao) VALUES ($1, $2,"
        " $3, $4, $5, $6)",
        {db::Value(id), db::Value(model), db::Value(level), db::Value(inactive),
         code ? db::Value(code) : db::Value(), db::Value(desc)});
  }
  // The alias carries outer spaces and the price three decimals on purpose: the children must show
  // the alias trimmed and, when first created, the price as 9.999.
  void parent(const std::string& key, int model) {
    product(key, "5", "20");
    conn().execute(
        "UPDATE Product SET prod_progr_id = $2, prod_desc = 'CAMISA', prod_alia = ' CAM ',"
        " prod_sell_price = 9.999, prod_fisc_clas = '6109' WHERE prod_pkey = $1;",
        {db::Value(key), db::Value(model)});
    // Two references per parent, with the product key in their own keys so that several parents
    // can be stored in one test.
    conn().execute(
        "INSERT INTO Distributor_Product (disp_pkey, disp_prod_fkey, disp_dist_fkey, disp_refe)"
        " VALUES ('R1' || $1::text, $1::text, 'D1', 'REF-1'), ('R2' || $1::text, $1::text, 'D2',"
        " 'REF-2')",
        {db::Value(key)});
  }
  // "code|desc|pgdsd|key length" of the children, by code.
  std::string children(const std::string& parent_key) {
    // Aggregating into one ordered string lets a single comparison catch a missing, extra or wrong
    // child. A null split id shows as '-', since concatenating a null would drop that child from
    // the result.
    return scalar(
        "SELECT string_agg(prod_bar__code || '|' || prod_desc || '|' ||"
        " COALESCE(prod_pgdsd_id::text, '-') || '|' || length(prod_pkey), ' ' ORDER BY"
        " prod_bar__code) FROM Product WHERE prod_grade_pai_prod_fkey = $1",
        {db::Value(parent_key)});
  }

  Cls_Product product_class;
};

TEST_F(DerivedProductsTest, OneLevelGrade) {
  parent("PAI", 1);
  conn().execute("UPDATE Product SET prod_bar__code = ' CAM ' WHERE prod_pkey = 'PAI'");
  split(1, 1, 1, "P", "Pequena");
  split(2, 1, 1, "M", "Média");
  split(3, 1, 1, "G", "Grande");
  split(4, 1, 1, "X", "(NOVO)");
  split(5, 1, 1, " ", "Vazia");
  split(6, 1, 1, "GG", "Inativa", 1);
  // Six splits give three children: "(NOVO)" is a placeholder description, the blank code adds
  // nothing to the parent's, and GG is inactive. The parent's bar code is trimmed first, so ' CAM
  // ' and 'P' give CAMP.
  product_class.Gerar_Grade("PAI");
  EXPECT_EQ(children("PAI"),
            "CAMG|CAMISA Grande|3|16 CAMM|CAMISA Média|2|16 CAMP|CAMISA Pequena|1|16");
  // Created in code order, so the keys follow it.
  EXPECT_EQ(scalar("SELECT string_agg(prod_bar__code, ' ' ORDER BY prod_pkey) FROM Product"
                   " WHERE prod_grade_pai_prod_fkey = 'PAI'"),
            "CAMG CAMM CAMP");
  EXPECT_EQ(scalar("SELECT DISTINCT prod_alia || prod_sell_price || prod_fisc_clas ||"
                   " (prod_progr_id IS NULL) FROM Product WHERE prod_grade_pai_prod_fkey = 'PAI'"),
            "CAM9.99906109true");
  // Three children with a copy of both parent references: 3 x 2 = 6.
  EXPECT_EQ(count("Distributor_Product WHERE disp_prod_fkey <> 'PAI'"), 6);

  // A second save renames; prices follow the parent only with the setting.
  conn().execute(
      "UPDATE Product SET prod_desc = 'BLUSA', prod_sell_price = 20.555"
      " WHERE prod_pkey = 'PAI'; DELETE FROM Distributor_Product WHERE disp_pkey ="
      " 'R2PAI'");
  // The parent now has one reference left, so the children must drop from six to three in all:
  // references are brought in line with the parent, not just added to.
  product_class.Gerar_Grade("PAI");
  EXPECT_EQ(children("PAI"),
            "CAMG|BLUSA Grande|3|16 CAMM|BLUSA Média|2|16 CAMP|BLUSA Pequena|1|16");
  EXPECT_EQ(count("Product WHERE prod_sell_price = 9.999"), 3);
  EXPECT_EQ(count("Distributor_Product WHERE disp_prod_fkey <> 'PAI'"), 3);
  setting("ERP_GRADE_UPT_PRECO", "1");
  product_class.Gerar_Grade("PAI");
  // The parent's 20.555 reaches the children as 20.55, not 20.56.
  EXPECT_EQ(count("Product WHERE prod_sell_price = 20.55 AND prod_grade_pai_prod_fkey = 'PAI'"), 3);
  // The parent and its three children: three runs made no second set.
  EXPECT_EQ(count("Product"), 4);
}

TEST_F(DerivedProductsTest, CombinationsAndModelsThatMakeNothing) {
  parent("PAI", 2);
  conn().execute("UPDATE Product SET prod_bar__code = 'C' WHERE prod_pkey = 'PAI'");
  split(1, 2, 1, "P", "Pequena");
  split(2, 2, 1, "G", "Grande");
  split(3, 2, 2, "AZ", "Azul");
  split(4, 2, 2, "VD", "Verde");
  split(5, 2, 2, "BR", "Branca");
  product_class.Gerar_Grade("PAI");
  // Two splits on level 1 and three on level 2 make 2 x 3 = 6 children, with codes and
  // descriptions joined in level order, as in C + G + AZ. A child made of several splits has no
  // single split to point at, so its split id stays null.
  EXPECT_EQ(children("PAI"),
            "CGAZ|CAMISA Grande Azul|-|16 CGBR|CAMISA Grande Branca|-|16 CGVD|CAMISA Grande "
            "Verde|-|16 CPAZ|CAMISA Pequena Azul|-|16 CPBR|CAMISA Pequena Branca|-|16 "
            "CPVD|CAMISA Pequena Verde|-|16");

  parent("GAP", 3);  // levels 1 and 3 only
  split(10, 3, 1, "P", "Pequena");
  split(11, 3, 3, "AZ", "Azul");
  parent("NONE", 4);  // no split rows
  product("PLAIN");
  product("CHILD");
  // Model 2 has usable splits, so the parent key is what stops CHILD from getting children of its
  // own.
  conn().execute(
      "UPDATE Product SET prod_grade_pai_prod_fkey = 'X', prod_progr_id = 2"
      " WHERE prod_pkey = 'CHILD'");
  const long before = count("Product");
  for (const char* key : {"GAP", "NONE", "PLAIN", "CHILD", "MISSING"})
    product_class.Gerar_Grade(key);
  EXPECT_EQ(count("Product"), before);

  // A long description is cut to 240 characters.
  conn().execute("UPDATE Product SET prod_desc = repeat('D', 250) WHERE prod_pkey = 'PAI'");
  product_class.Gerar_Grade("PAI");
  // The parent's 250 characters are over the limit even before a split's description is added, so
  // all six children are cut.
  EXPECT_EQ(count("Product WHERE prod_grade_pai_prod_fkey = 'PAI' AND length(prod_desc) = 240"), 6);
}

class ServiceProductsTest : public DerivedProductsTest {
 protected:
  void SetUp() override {
    DerivedProductsTest::SetUp();
    // Stored in lower case while the operation's key is 'AB-1', so the tests also cover matching
    // without regard to case.
    setting("EXTIN_N1", "ab-1");
    setting("EXTIN_N3", "OP3");
    // OP3 has a level setting but no service, and OPX has a service but no level setting here;
    // each leads to a different result below.
    conn().execute(
        "INSERT INTO Operations_And_Activities VALUES ('AB-1', 'SRV', 1), ('OP3', NULL, 1),"
        " ('OPX', 'SRV', 1);"
        "INSERT INTO Extin_Tipo_Agente_Extintor VALUES ('PQS', 'PÓ QUÍMICO')");
    product("EXT", "50", "10");
    conn().execute(
        "UPDATE Product SET prod_bar__code = 'EX10', prod_desc = 'EXTINTOR PQS 10KG',"
        " prod_tage_fkey = 'PQS', prod_sell_price = 70 WHERE prod_pkey = 'EXT'");
  }
  std::string row(const std::string& key) {
    return scalar(
        "SELECT prod_bar__code || '|' || prod_desc || '|' || COALESCE(prod_unit, '') || '|' ||"
        " prod_service || '|' || prod_sell_price FROM Product WHERE prod_pkey = $1",
        {db::Value(key)});
  }
};

TEST_F(ServiceProductsTest, ExtinguisherServiceAndRecharge) {
  std::string oper = "{ab-1}", recharge = "old", service = "old";
  // Given in braces, the key matches the setting; the caller gets it back upper-cased, bare.
  ASSERT_TRUE(product_class.Extin_Create_Or_Get_Grade("EXT", oper, "", recharge, service));
  EXPECT_EQ(oper, "AB-1");
  EXPECT_EQ(service.size(), 16u);
  // With no price row for this extinguisher and service, the service product costs 0, while the
  // recharge takes the extinguisher's own 70.
  EXPECT_EQ(row(service),
            "EX10-SRV-N1|Assistência Técnica/Manut. Nivel 1 - EXTINTOR PQS 10KG|SV|1|0.0000");
  EXPECT_EQ(row(recharge), "EX10-CARGA|CARGA PÓ QUÍMICO - EXTINTOR PQS 10KG||0|70.0000");

  // A second call finds both again and reads the price again.
  conn().execute(
      "INSERT INTO Product_Grade_Servico (pgsv_prod_fkey, pgsv_servico_prod_fkey,"
      " pgsv_preco_venda) VALUES ('EXT', 'SRV', 35.4567)");
  std::string recharge2, service2;
  oper = "ab-1";
  ASSERT_TRUE(product_class.Extin_Create_Or_Get_Grade("EXT", oper, "", recharge2, service2));
  EXPECT_EQ(service2, service);
  EXPECT_EQ(recharge2, recharge);
  // 35.4567 is cut to three decimals, not rounded to 35.457, and the existing product is updated
  // under its old key.
  EXPECT_EQ(price(service), "35.4560");

  // An operation of no level, an unknown extinguisher, an operation without a service.
  std::string r = "x", s = "x";
  oper = "OPX";
  EXPECT_FALSE(product_class.Extin_Create_Or_Get_Grade("EXT", oper, "", r, s));
  // A refused call empties both output keys, so the caller's earlier "x" values do not survive it.
  EXPECT_EQ(r + s, "");
  oper = "AB-1";
  EXPECT_FALSE(product_class.Extin_Create_Or_Get_Grade("NONE", oper, "", r, s));
  oper = "op3";
  conn().execute(
      "UPDATE Product SET prod_tage_fkey = NULL, prod_desc = repeat('E', 130)"
      " WHERE prod_pkey = 'EXT'");
  ASSERT_TRUE(product_class.Extin_Create_Or_Get_Grade("EXT", oper, "", r, s));
  // Success does not imply a service product: an operation without a service yields the recharge
  // alone, so callers must allow for an empty service key.
  EXPECT_EQ(s, "");
  EXPECT_EQ(r, recharge);
  EXPECT_EQ(scalar("SELECT length(prod_desc) || ' ' || length(prod_alia) || ' ' ||"
                   " left(prod_desc, 20) FROM Product WHERE prod_pkey = $1",
                   {db::Value(r)}),
            "120 80 CARGA [AGENTE ??] - ");
}

TEST_F(ServiceProductsTest, CylinderService) {
  conn().execute(
      "INSERT INTO Extin_Servico_Cilindro VALUES (7, 'Teste Hidrostático', 'TH', ''),"
      " (8, 'Recarga', 'RC', 'KG')");
  std::string key = "old";
  ASSERT_TRUE(product_class.Cilindro_Create_Or_Get_Grade("EXT", "7", key));
  // The empty unit of service 7 becomes SV, while service 8 below keeps its KG. Unlike the level
  // service above, the price is the extinguisher's own.
  EXPECT_EQ(row(key), "EX10-TH|Teste Hidrostático - EXTINTOR PQS 10KG|SV|1|70.0000");
  std::string again;
  ASSERT_TRUE(product_class.Cilindro_Create_Or_Get_Grade("EXT", "7", again));
  EXPECT_EQ(again, key);
  ASSERT_TRUE(product_class.Cilindro_Create_Or_Get_Grade("EXT", "8", again));
  EXPECT_EQ(row(again), "EX10-RC|Recarga - EXTINTOR PQS 10KG|KG|1|70.0000");
  ASSERT_TRUE(product_class.Cilindro_Create_Or_Get_Grade("EXT", "99", again));
  // A service number without a row still returns true and a product, whose code and description
  // parts are empty.
  EXPECT_EQ(row(again), "EX10-| - EXTINTOR PQS 10KG|SV|1|70.0000");
  key = "old";
  EXPECT_FALSE(product_class.Cilindro_Create_Or_Get_Grade("NONE", "7", key));
  // An unknown extinguisher clears the key passed in, as well as returning false.
  EXPECT_EQ(key, "");
}

}  // namespace
}  // namespace products
