// Reading register rates, the product fiscal history look-up and the resolution of an item's
// codes and rates among the movement type's history, the exception, the movement type, the
// product's histories and the product.
#include "fiscal/invoice_model/nota_fiscal_codes.h"

#include <gtest/gtest.h>

#include <string>

#include "fiscal/invoice_model/nota_fiscal_product_history.h"
#include "fiscal/tests/nota_fiscal_registers_fixture.h"

namespace fiscal::test {
namespace {

using nf::ItemSources;
using nf::ProductFiscal;
using nf::ProductHistoryRow;
using nf::TaxCode;
using nf::TaxRate;

TEST(RegisterRate, CutsToTwoDecimalsWhateverTheMarks) {
  struct Case {
    db::Value value;
    const char* expected;
  };
  const Case cases[] = {
      {"7,6", "7.6"},    {"1.6555", "1.65"},        {"1.234,5", "1234.5"},
      {"", "0"},         {db::Value::null(), "0"},  {db::Value(), "0"},
      {17.999, "17.99"}, {money("7.1259"), "7.12"}, {"-0,555", "-0.55"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(nf::register_rate(c.value).to_string(), c.expected) << c.value.text_or_empty();
}

ProductHistoryRow row(const std::string& uso, const std::string& column, db::Value value) {
  ProductHistoryRow r;
  r.uso = uso;
  r.columns.emplace(column, std::move(value));
  return r;
}

TEST(ProductHistoryValue, AsksTheUsesOfTheOperationInOrder) {
  ProductFiscal p;
  p.histories = {row("rj", "hifs_cstp_fkey", ""), row("D", "hifs_cstp_fkey", "07"),
                 row("F", "hifs_cstp_fkey", "49"), row("S", "hifs_cstp_fkey", "01"),
                 row("MG", "hifs_cstp_fkey", "99")};
  // Interstate: the blank destination row does not stop the search; 'F' comes first.
  EXPECT_EQ(nf::history_value(p, "hifs_cstp_fkey", true, "RJ"), "49");
  EXPECT_EQ(nf::history_value(p, "hifs_cstp_fkey", true, "mg"), "99");
  // Within the state only 'D' and 'S' count.
  EXPECT_EQ(nf::history_value(p, "hifs_cstp_fkey", false, "SP"), "07");
  EXPECT_EQ(nf::history_value(p, "hifs_cstc_fkey", false, "SP"), "");
  // For substitution a destination row counts even with blank columns, and only a product
  // without one asks 'F' or 'S'.
  EXPECT_EQ(nf::substitution_history(p, true, "RJ"), &p.histories[0]);
  EXPECT_EQ(nf::substitution_history(p, true, "BA"), &p.histories[2]);
  EXPECT_EQ(nf::substitution_history(p, false, "SP"), &p.histories[1]);
  ProductFiscal only_d;
  only_d.histories = {row("D", "hifs_iva", 40)};
  EXPECT_EQ(nf::substitution_history(only_d, true, "RJ"), nullptr);
}

class CodeResolutionTest : public NotaFiscalRegistersTest {
 protected:
  void SetUp() override {
    NotaFiscalRegistersTest::SetUp();
    product.found = true;
    product.columns = {{"prod_trib_situ", db::Value("00")},
                       {"prod_cstp_fkey", db::Value("01")},
                       {"prod_defa_tax2", db::Value(money("2.5"))},
                       {"prod_aliquota_pis", db::Value(money("1.65"))}};
    product.histories = {row("S", "hifs_trib_situ_b", "20")};
    product.histories[0].columns.emplace("hifs_aliquota_pis", money("0.655"));
    moty = conn().open("SELECT '40'::citext AS moty_sitr_fkey, ''::citext AS moty_cson_fkey");
    // A movement type history that gives a blank PIS code and no CST B nor rates.
    history_row = conn().open(
        "SELECT NULL::citext AS hifs_trib_situ_b, ''::citext AS hifs_cstp_fkey,"
        " NULL::numeric AS hifs_aliquota_ipi, NULL::numeric AS hifs_aliquota_pis");
  }
  ItemSources sources(bool with_history) {
    ItemSources s;
    s.moty_history = with_history ? &history_row : nullptr;
    s.moty_row = &moty;
    s.product = &product;
    s.destination_state = "SP";
    return s;
  }
  ProductFiscal product;
  db::Recordset moty, history_row;
};

TEST_F(CodeResolutionTest, CodeTakesTheFirstSourceThatGivesOne) {
  Cls_NotaFiscal_Item_Ex none, with_b;
  with_b.sCST_B = "10";
  // A NULL history column lets the exception decide.
  EXPECT_EQ(nf::resolve_code(TaxCode::CstB, sources(true), with_b, "", false), "10");
  // A blank one decides: the code becomes blank though the product has one.
  EXPECT_EQ(nf::resolve_code(TaxCode::CstPis, sources(true), none, "", false), "");
  // The movement type's own code comes before the product's histories when asked for.
  EXPECT_EQ(nf::resolve_code(TaxCode::CstB, sources(false), none, "", true), "40");
  EXPECT_EQ(nf::resolve_code(TaxCode::CstB, sources(false), none, "", false), "20");
  // A blank movement type code passes on; the code held beats the product's column.
  EXPECT_EQ(nf::resolve_code(TaxCode::Csosn, sources(false), none, "103", true), "103");
  EXPECT_EQ(nf::resolve_code(TaxCode::CstPis, sources(false), none, " ", false), "01");
}

TEST_F(CodeResolutionTest, RateAsksExceptionAndHistoriesOnlyWithoutMovementTypeHistory) {
  Cls_NotaFiscal_Item_Ex ex;
  ex.sIPI_Aliquota = "5,5";
  // The history is there with a NULL rate: the product's column, not the exception's.
  EXPECT_EQ(nf::resolve_rate(TaxRate::Ipi, sources(true), ex).to_string(), "2.5");
  EXPECT_EQ(nf::resolve_rate(TaxRate::Ipi, sources(false), ex).to_string(), "5.5");
  EXPECT_EQ(nf::resolve_rate(TaxRate::Pis, sources(false), ex).to_string(), "0.65");
  EXPECT_EQ(nf::resolve_rate(TaxRate::Pis, sources(true), ex).to_string(), "1.65");
  EXPECT_EQ(nf::resolve_rate(TaxRate::Cofins, sources(false), ex).to_string(), "0");
}

// One query per product, whatever the number of items asking; histories for another movement
// type or without their history row are left out; a key without a product keeps its links.
TEST_F(NotaFiscalRegistersTest, ProductFactsAreReadOncePerProduct) {
  product("P1");
  product_columns("P1", {{"prod_cstp_fkey", " 01 "}});
  const long any = history({{"hifs_cstp_fkey", "49"}});
  const long mine = history({{"hifs_cstp_fkey", "50"}});
  const long other = history({{"hifs_cstp_fkey", "70"}});
  link("P1", any, "S");
  link("P1", other, "S", "OTHER");
  link("P1", mine, "F", "mt");
  link("P1", 999999, "S");
  link("GONE", any, "D");

  nf::ProductFiscalCache cache(conn(), "MT");
  const ProductFiscal& p = cache.product("P1");
  ASSERT_TRUE(p.found);
  EXPECT_EQ(p.text("prod_cstp_fkey"), "01");
  ASSERT_EQ(p.histories.size(), 2u);
  EXPECT_EQ(p.histories[0].hifs_id, any);
  EXPECT_EQ(p.histories[1].hifs_id, mine);
  EXPECT_EQ(p.histories[1].column("hifs_cstp_fkey").text_or_empty(), "50");
  const ProductFiscal& gone = cache.product("GONE");
  EXPECT_FALSE(gone.found);
  EXPECT_EQ(gone.histories.size(), 1u);
  cache.product("P1");
  EXPECT_EQ(cache.queries(), 2);
}

}  // namespace
}  // namespace fiscal::test
