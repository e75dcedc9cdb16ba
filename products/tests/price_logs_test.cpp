// The cost and price logs, the last entry cost, the average purchase price and the formula
// resolution with a format picture.
#include <gtest/gtest.h>

#include "core/data/marn_generic_transaction.h"
#include "platform/testing/support.h"
#include "products/pricing/Cls_Product.h"
#include "products/tests/pricing_fixture.h"

namespace products {
namespace {

class PriceLogsTest : public test::PricingTest {
 protected:
  // A purchase of the product: document, item and a movement type that is a purchase.
  void purchase(const std::string& doc, const std::string& issued, const std::string& entered,
                const std::string& values, const std::string& moty = "COMPRA") {
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey, moty_compra) VALUES ('COMPRA', 1), ('OUTRO', 0)"
        " ON CONFLICT DO NOTHING");
    conn().execute(
        "INSERT INTO Fiscal_Document_In VALUES ($1::text, 'NF' || $1::text, $4, $2::timestamp,"
        " $3::timestamp)",
        {db::Value(doc), db::Value(issued), db::Value(entered), db::Value(moty)});
    conn().execute(
        "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey, fiit_qty,"
        " fiit_unit_pric, fiit_unit_cust, fiit_fret_rate, fiit_fina_rate, fiit_segu_rate,"
        " fiit_desc_rate, fiit_subst_trib_rate, fiit_icms_valor) SELECT 'I' || $1::text, $1::text, "
        "'X',"
        " v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]"
        " FROM (SELECT string_to_array($2::text, ' ')::numeric[] AS v) s",
        {db::Value(doc), db::Value(values)});
  }
  Cls_Product p;
};

TEST_F(PriceLogsTest, LogRowsTakeSourceBuildAndTheCallersTransaction) {
  std::string blank = "   ";
  p.Gerar_Log_Custo_Reposicao("X", 10.12, blank, " frmProduct_New.VoqSave() ");
  EXPECT_EQ(blank, "Não Especificado");
  std::string source = "  Cadastro de Produtos ";
  p.Gerar_Log_Preco_Venda("X", 13.73, 4, source, "frmProduct_New.VoqSave()");
  EXPECT_EQ(scalar("SELECT prclg_custo::numeric::text || '|' || prclg_fonte || '|' || prclg_build"
                   " || '|' || prclg_observacoes || '|' || prclg_cuse_fkey FROM Produto_Custo_Log"),
            "10.1200|Não Especificado|VoqMarn - 13/01/2026 - 12:30|frmProduct_New.VoqSave()|"
            "0000000007");
  EXPECT_EQ(scalar("SELECT prplg_preco::numeric::text || '|' || prplg_lista || '|' || prplg_fonte"
                   " || '|' || (prplg_data IS NOT NULL) FROM Produto_Preco_Log"),
            "13.7300|4|Cadastro de Produtos|true");
  {
    Marn_Generic::TransactionScope tx("teste");
    p.Gerar_Log_Custo_Reposicao("Y", 1, source, "");
  }
  EXPECT_EQ(count("Produto_Custo_Log WHERE prclg_prod_fkey = 'Y'"), 0);
}

TEST_F(PriceLogsTest, LastEntryCost) {
  std::string code = "stale";
  // qty price stored freight financial insurance discount ICMS-ST ICMS
  EXPECT_EQ(
      p.Get_Custo_Ultima_Entrada("X", vb::DateTime::from_parts(2026, 1, 1), code, false, false), 0);
  EXPECT_EQ(code, "");
  purchase("D1", "2026-01-10", "2026-01-12 18:00", "10 5 12.3456 2 1 0.5 1.5 3 6");
  purchase("D0", "2026-01-09", "2026-01-09", "1 99 99 0 0 0 0 0 0");
  purchase("D9", "2026-01-20", "2026-01-21", "1 77 77 0 0 0 0 0 0", "OUTRO");  // no purchase
  const vb::DateTime day = vb::DateTime::from_parts(2026, 1, 12);
  EXPECT_EQ(p.Get_Custo_Ultima_Entrada("X", day, code, false, false), 12.34);
  EXPECT_EQ(code, "NFD1");
  EXPECT_DOUBLE_EQ(p.Get_Custo_Ultima_Entrada("X", day, code, true, false), 5.5);
  EXPECT_DOUBLE_EQ(p.Get_Custo_Ultima_Entrada("X", day, code, true, true), 4.9);
  // Entered after the reference day: the earlier purchase counts.
  EXPECT_EQ(
      p.Get_Custo_Ultima_Entrada("X", vb::DateTime::from_parts(2026, 1, 11), code, false, false),
      99);
  EXPECT_EQ(code, "NFD0");
  // Two purchases issued the same day: the newest document by key; a zero quantity gives the
  // stored cost instead of a division by zero.
  purchase("D2", "2026-01-10", "2026-01-10", "0 8 8.5 1 0 0 0 0 0");
  EXPECT_EQ(p.Get_Custo_Ultima_Entrada("X", day, code, true, true), 8.5);
  EXPECT_EQ(code, "NFD2");
}

TEST_F(PriceLogsTest, AveragePrice) {
  EXPECT_EQ(p.get_AveragePrice("X", vb::DateTime(), vb::DateTime()).to_string(), "0");
  purchase("D1", "2026-01-10 00:00", "2026-01-10", "1 12.340 0 0 0 0 0 0 0");
  purchase("D2", "2026-01-11 00:00", "2026-01-11", "1 12.354 0 0 0 0 0 0 0");
  purchase("D3", "2026-01-12 09:00", "2026-01-12", "1 50 0 0 0 0 0 0 0", "OUTRO");
  EXPECT_EQ(p.get_AveragePrice("X", vb::DateTime::from_parts(2026, 1, 10),
                               vb::DateTime::from_parts(2026, 1, 12))
                .to_string(),
            "12.35");  // 12.347 rounded; D3 issued after 00:00 of the end day
  EXPECT_EQ(p.get_AveragePrice("X", vb::DateTime(), vb::DateTime()).to_string(), "24.9");
}

TEST_F(PriceLogsTest, ResolverFormulaFormatsThenCuts) {
  struct Case {
    const char* formula;
    const char* picture;
    double result;
  };
  const Case cases[] = {
      {"1.2346", "0.000", 1.23},
      {"2.5", "0", 3},
      {"1.2346", "", 1.23},
      {"1234.567", "#,##0", 1235},
      {"1234.567", "#,##0.00", 1234.57},
      {"-0.129", "0.000", -0.12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.formula) + " " + c.picture);
    std::string text = c.formula;
    EXPECT_DOUBLE_EQ(p.Resolver_Formula({}, text, c.picture), c.result);
  }
  std::string text = "@A * 2 + @B";
  EXPECT_DOUBLE_EQ(p.Resolver_Formula({{"@A", 1.239}, {"@B", 1}}, text, "0.00"), 3.46);
  EXPECT_EQ(text, "1.23 * 2 + 1.00");
  text = "@A * 2";
  EXPECT_EQ(voq::test::error_of([&] { p.Resolver_Formula({}, text, ""); }),
            core::kPriceFormulaError);
}

}  // namespace
}  // namespace products
