// The checks before saving a product, on the real database: what each finding adds, in order,
// for new and stored products, with the settings and installations that change them.
#include <gtest/gtest.h>

#include <functional>

#include "core/settings/marn_generic_settings.h"
#include "core/tests/session_test.h"
#include "products/store/product_check_store.h"
#include "stock/posting/stock_store.h"

namespace products {
namespace {

class ProductChecksTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    stock::install_stock_services();
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_type, prod_localizacao)"
        " VALUES ('P1', 'A-100', 'Parafuso d''água 10mm', '2', 'R1-A'),"
        " ('P2', 'B-200', 'Porca 10mm', '2', 'R2-B')");
    // Company 01 (the seed) is under the normal regime; company 02 has a branch in the Simples.
    conn().execute(
        "INSERT INTO Site (site_pkey, site_ente, site_site, site_code, site_cod_reg_trib) VALUES"
        " ('02001', '02', '001', '001', '3'), ('02002', '02', '002', '002', '1')");
  }
  // A product every check accepts.
  static ProductCheckValues valid() {
    ProductCheckValues v;
    v.code = "N-1";
    v.description = "Arruela lisa";
    v.trade_name = "Arruela";
    v.location = "R9";
    v.status_chosen = true;
    v.status_code = "2";
    v.status_label = "PRODUTO ATIVO";
    v.nature_product = true;
    v.sped_type_chosen = v.family_filled = v.maker_filled = v.ncm_filled = true;
    v.unit_chosen = v.icms_origin_chosen = v.icms_cst_chosen = true;
    v.pis_cst_chosen = v.cofins_cst_chosen = v.csosn_chosen = true;
    v.ipi_cst_chosen = v.ipi_framing_chosen = true;
    v.ipi_rate = "0";
    v.iss_rate = "0";
    v.database_upper = "VOQMARN";
    v.company = "01";
    return v;
  }
  static ProductCheckValues stored_p1() {
    ProductCheckValues v = valid();
    v.current_key = "P1";
    v.code = "A-100";
    v.description = "Parafuso d'água 10mm";
    return v;
  }
  void setting(const char* key, const char* value) {
    Marn_Generic::SaveSetting(conn(), key, "S", value, key, "MARN");
  }
  std::vector<Pendencia> items(const ProductCheckValues& v) {
    return product_check_items(conn(), v);
  }
};

struct Expected {
  std::string text;
  int kind;
  std::string function = {};
};

void expect_items(const std::vector<Pendencia>& got, const std::vector<Expected>& expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].Descricao, expected[i].text);
    EXPECT_EQ(got[i].Especie, expected[i].kind) << got[i].Descricao;
    EXPECT_EQ(got[i].Funcao_Liberacao, expected[i].function) << got[i].Descricao;
  }
}

TEST_F(ProductChecksTest, FieldFindings) {
  const int NO = Especie_Nao_Permitido;
  const int AUTH = Especie_Autorizacao;
  struct Case {
    const char* name;
    std::function<void(ProductCheckValues&)> change;
    std::vector<Expected> expected;
  } cases[] = {
      {"valid", [](ProductCheckValues&) {}, {}},
      {"blank code",
       [](auto& v) { v.code = "  "; },
       {{"O Código do Produto não foi preenchido.", NO}}},
      {"code of another, other case and trailing blank",
       [](auto& v) { v.code = "a-100 "; },
       {{"O código utilizado já está em uso para outro produto!", NO}}},
      {"description of another, apostrophe and case",
       [](auto& v) { v.description = " PARAFUSO D'ÁGUA 10MM "; },
       {{"Já existe um produto com essa mesma descrição. (Código: A-100)", AUTH}}},
      {"nothing chosen",
       [](auto& v) {
         v.description = v.trade_name = "";
         v.status_chosen = v.nature_product = v.sped_type_chosen = v.family_filled = false;
         v.maker_filled = v.ncm_filled = v.unit_chosen = v.icms_origin_chosen = false;
         v.icms_cst_chosen = v.pis_cst_chosen = v.cofins_cst_chosen = v.csosn_chosen = false;
       },
       {{"A Situação (se é um Produto Ativo ou Inativo) não foi definida.", NO},
        {"A Natureza (se é um Produto ou Serviço) não foi definida.", NO},
        {"O Tipo do Item (SPED Fiscal) não foi definido.", NO},
        {"A Descrição do Produto não foi preenchida.", NO},
        {"A Fantasia (Apelido) do Produto não foi preenchida.", NO},
        {"A Família Nível 3 não foi preenchida.", NO},
        {"O Fabricante (Marca) não foi preenchido.", NO},
        {"A unidade de medida não foi preenchida.", NO},
        {"O Código de Origem do ICMS não foi preenchido.", NO},
        {"A Situação Tributária (CST) do ICMS não foi preenchida.", NO},
        {"A Situação Tributária (CST) do PIS não foi preenchida.", NO},
        {"A Situação Tributária (CST) do COFINS não foi preenchida.", NO}}},
      {"no CSOSN of a company under the normal regime",
       [](auto& v) { v.csosn_chosen = false; },
       {}},
      {"no CSOSN of a company with a branch in the Simples",
       [](auto& v) {
         v.company = "02";
         v.csosn_chosen = false;
       },
       {{"O Código da Situação da Operação no Simples Nacional (CSOSN) não foi preenchido.", NO}}},
      {"a CEST of two digits",
       [](auto& v) { v.cest = "12"; },
       {{"O Código CEST deve ter 7 dígitos (por exemplo 01.001.00).", NO}}},
      {"a CEST with a letter",
       [](auto& v) { v.cest = "01.001.0X"; },
       {{"O Código CEST deve ter 7 dígitos (por exemplo 01.001.00).", NO}}},
      {"a CEST with its dots or bare", [](auto& v) { v.cest = " 01.001.00 "; }, {}},
      {"a bare CEST", [](auto& v) { v.cest = "0100100"; }, {}},
      {"an item not subject to IPI needs no IPI codes",
       [](auto& v) { v.ipi_cst_chosen = v.ipi_framing_chosen = false; },
       {}},
      {"an IPI situation chosen asks its framing",
       [](auto& v) { v.ipi_framing_chosen = false; },
       {{"Código do Enquadramento do IPI não foi preenchido.", NO}}},
      {"product without NCM, IPI codes, rate above 0",
       [](auto& v) {
         v.ncm_filled = v.ipi_cst_chosen = v.ipi_framing_chosen = false;
         v.ipi_rate = "0,01";
       },
       {{"O NCM (Classificação FIscal) não foi preenchido.", NO},
        {"A Situação Tributária (CST) do IPI não foi preenchida.", NO},
        {"Código do Enquadramento do IPI não foi preenchido.", NO}}},
      {"IPI rate of 0,004 counts as 0",
       [](auto& v) {
         v.ipi_cst_chosen = false;
         v.ipi_rate = "0,004";
       },
       {}},
      {"service with ISS and no service item",
       [](auto& v) {
         v.nature_product = false;
         v.nature_service = true;
         v.ncm_filled = v.ipi_framing_chosen = false;
         v.iss_rate = "2";
       },
       {{"Se o serviço está sujeito ao ISSQN é obrigatória a especificação da sua natureza no "
         "campo \"Lista de Serviço\".",
         NO}}},
      {"service with ISS 0",
       [](auto& v) {
         v.nature_product = false;
         v.nature_service = true;
         v.ipi_framing_chosen = false;
       },
       {}},
      {"markup rule of one installation",
       [](auto& v) {
         v.database_upper = "QIX_SOVRENA";
         v.markup_1 = "0";
       },
       {{"É obrigatório especificar um %Mark-Up válido na Tabela 1.", NO}}},
      {"its maker 0039 needs no markup",
       [](auto& v) {
         v.database_upper = "QIX_SOVRENA";
         v.maker_code = "0039";
       },
       {}},
      {"preferred supplier rule skips new products",
       [](auto& v) { v.database_upper = "RUVO"; },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProductCheckValues v = valid();
    c.change(v);
    expect_items(items(v), c.expected);
  }
}

TEST_F(ProductChecksTest, StoredProductFindings) {
  const int NO = Especie_Nao_Permitido;
  const int AUTH = Especie_Autorizacao;
  expect_items(items(stored_p1()), {});

  ProductCheckValues inactive = stored_p1();
  inactive.status_code = "4";
  inactive.status_label = "PRODUTO INATIVO";
  const Expected change{
      "A alteração da situação cadastral de produtos e serviços para PRODUTO INATIVO requer "
      "autorização do administrador. [A-100 - Parafuso d'água 10mm]",
      AUTH, kStatusChangeFunction};
  expect_items(items(inactive), {change});

  // Reserved stock in any warehouse also refuses the inactivation, and a stored inactive
  // product with stock is refused even without a change.
  conn().execute(
      "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty)"
      " VALUES ('P1', '01', 0, 0), ('P1', '02', 0, 3)");
  const Expected stock{"So é possível inativar itens que não possuam saldo fisico ou empenhado.",
                       NO};
  expect_items(items(inactive), {change, stock});
  conn().execute("UPDATE Product SET prod_type = '4' WHERE prod_pkey = 'P1'");
  expect_items(items(inactive), {stock});

  ProductCheckValues recoded = stored_p1();
  recoded.status_code = "4";
  recoded.code = "B-200";
  expect_items(items(recoded),
               {stock,
                {"A alteração do código de produto exige autenticação de usuário.", AUTH},
                {"O código utilizado já está em uso para outro produto!", NO}});

  ProductCheckValues no_status = stored_p1();
  no_status.status_chosen = false;
  no_status.status_code = no_status.status_label = "";
  conn().execute("UPDATE Product SET prod_type = '2' WHERE prod_pkey = 'P1'");
  const auto got = items(no_status);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].Funcao_Liberacao, kStatusChangeFunction);
  EXPECT_EQ(got[1].Descricao, "A Situação (se é um Produto Ativo ou Inativo) não foi definida.");

  ProductCheckValues ruvo = stored_p1();
  ruvo.database_upper = "RUVO";
  expect_items(items(ruvo), {{"É obrigatório especificar um fornecedor preferencial.", NO}});
  ruvo.preferred_quotation = true;
  expect_items(items(ruvo), {});
}

TEST_F(ProductChecksTest, SettingsDecideTheLocationAndDescriptionComparisons) {
  ProductCheckValues v = valid();
  v.location = "r2-b";
  v.description = "porca 10MM";
  const Expected description{"Já existe um produto com essa mesma descrição. (Código: B-200)",
                             Especie_Autorizacao};
  expect_items(items(v), {description});

  setting("PRODUCT_LOCALIZACAO_NOT_REPEAT", "1");
  expect_items(items(v),
               {{"A informação de localização do produto já está em uso pelo produto B-200 - "
                 "Porca 10mm",
                 Especie_Autorizacao},
                description});
  // The product's own location and description never count.
  ProductCheckValues own = stored_p1();
  own.location = "R1-A";
  expect_items(items(own), {});

  setting("PROD_IGNORAR_DESC_DUPLICADA", "1");
  v.location = " ";
  expect_items(items(v), {});
}

TEST(ProductCheckRates, CutToTwoDecimals) {
  EXPECT_FALSE(rate_above_zero("0,004"));
  EXPECT_FALSE(rate_above_zero(""));
  EXPECT_FALSE(rate_above_zero("-1"));
  EXPECT_TRUE(rate_above_zero("0,01"));
  EXPECT_TRUE(rate_above_zero("5"));
}

}  // namespace
}  // namespace products
