// The apportionment of a document's amounts over its items: the shared rule, and the stage of
// the calculation that applies it to freight, expenses, insurance and discount.
#include "fiscal/invoice_model/nota_fiscal_apportion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fiscal/tests/nota_fiscal_fixture.h"
#include "platform/testing/support.h"
#include "platform/vb/error.h"

namespace fiscal::nf {
namespace {

vb::Currency m(const char* text) { return *vb::Currency::parse(text); }

std::vector<std::string> texts(const std::vector<vb::Currency>& shares) {
  std::vector<std::string> out;
  for (const auto& s : shares) out.push_back(s.to_fixed(4));
  return out;
}

struct ApportionCase {
  const char* name;
  std::vector<const char*> values;
  const char* base;  // nullptr: the sum of the values
  const char* amount;
  std::vector<std::string> shares;
};

TEST(NotaFiscalApportion, SharesAddUpToTheAmountWithTheLastTakingTheRemainder) {
  const ApportionCase cases[] = {
      {"three equal items", {"100", "100", "100"}, nullptr, "10", {"3.3300", "3.3300", "3.3400"}},
      {"small freight", {"1", "1", "1"}, nullptr, "0.10", {"0.0300", "0.0300", "0.0400"}},
      {"a half cent goes up", {"1", "1"}, nullptr, "0.05", {"0.0300", "0.0200"}},
      {"one item takes it unrounded", {"50"}, nullptr, "10.1234", {"10.1234"}},
      {"zero amount", {"100", "100"}, nullptr, "0", {"0.0000", "0.0000"}},
      {"negative amount", {"100", "100"}, nullptr, "-5", {"0.0000", "0.0000"}},
      {"first item without value", {"0", "100"}, nullptr, "7.77", {"0.0000", "7.7700"}},
      {"base above the values", {"1", "1"}, "4", "10", {"2.5000", "7.5000"}},
      {"no base", {"0", "0"}, nullptr, "10", {"0.0000", "0.0000"}},
      // 0.10 over 13 x 1.00: rounded shares of 0.01 would leave the last -0.02. Cut to the cent
      // every share is 0.00 and 0.10 is left: a cent each to the largest remainders, all equal,
      // so to the ten later items.
      {"largest remainder instead of a negative last share",
       {"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"},
       nullptr,
       "0.10",
       {"0.0000", "0.0000", "0.0000", "0.0100", "0.0100", "0.0100", "0.0100", "0.0100", "0.0100",
        "0.0100", "0.0100", "0.0100", "0.0100"}},
      // 0.10 over 3.00 and twelve 1.00 (base 15): rounded 0.02 and 0.01 x 11 leave -0.03. Cut:
      // 0.02 exactly (no remainder) and 0.00 x 12 (remainder 0.0067 each); the 8 cents left go
      // to the eight later items.
      {"the cents left go to the largest remainders",
       {"3", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"},
       nullptr,
       "0.10",
       {"0.0200", "0.0000", "0.0000", "0.0000", "0.0000", "0.0100", "0.0100", "0.0100", "0.0100",
        "0.0100", "0.0100", "0.0100", "0.0100"}},
  };
  for (const auto& c : cases) {
    std::vector<vb::Currency> values;
    for (const char* v : c.values) values.push_back(m(v));
    const auto shares =
        c.base ? apportion(values, m(c.base), m(c.amount)) : apportion(values, m(c.amount));
    EXPECT_EQ(texts(shares), c.shares) << c.name;
  }
}

}  // namespace
}  // namespace fiscal::nf

namespace fiscal::test {
namespace {

using voq::test::error_of;

class NotaFiscalApportionStage : public NotaFiscalTest {
 protected:
  void SetUp() override {
    NotaFiscalTest::SetUp();
    product("A");
    product("B");
    product("C");
  }
  std::unique_ptr<Cls_NotaFiscal> three_items() {
    auto doc = document({{"A"}, {"B"}, {"C"}});
    doc->Frete_Valor(money("10"));
    doc->Despesas_Acessorias_Valor(money("1"));
    doc->Desconto_Nota_Valor(money("-5"));
    return doc;
  }
};

TEST_F(NotaFiscalApportionStage, DocumentAmountsAreSharedOverTheItemsInCollectionOrder) {
  auto doc = three_items();
  calculate(*doc);
  const char* frete[] = {"3.33", "3.33", "3.34"};
  const char* despesas[] = {"0.33", "0.33", "0.34"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(items[i]->Frete_Rateado(), money(frete[i])) << i;
    EXPECT_EQ(items[i]->Despesas_Acessorias_Rateado(), money(despesas[i])) << i;
    EXPECT_EQ(items[i]->Desconto_Rateado(), money("0")) << i;  // a negative discount shares 0
  }
}

TEST_F(NotaFiscalApportionStage, FreightEntersTheIcmsBaseOnlyWhenTheMovementTypeSaysSo) {
  for (const char* frete_icms : {"1", "0"}) {
    movement_type(kMoty, {{"moty_calc_icms", "1"}, {"moty_frete_icms", frete_icms}});
    auto doc = three_items();
    for (const auto& item : items) {
      item->Situacao_Tributaria_B("00");
      item->ICMS_Aliquota(money("10"));
      item->ICMS_BaseCalculo_Aliquota(money("100"));
    }
    doc->CalculateBuffer(false, false, "", {}, false, "001");
    // The last item's value, its expenses share (0.34) and, when switched on, its freight (3.34).
    EXPECT_EQ(items[2]->ICMS_Valor_Base().to_fixed(2), *frete_icms == '1' ? "103.68" : "100.34")
        << frete_icms;
  }
}

// The item's ICMS base is its products less its discount share plus its expenses and insurance.
TEST_F(NotaFiscalApportionStage, InsuranceAndDiscountSharesReachTheItems) {
  movement_type(kMoty, {{"moty_calc_icms", "1"}});
  auto doc = document({{"A"}, {"B", "1", 200}, {"C"}});
  doc->Seguro_Valor(money("2"));
  doc->Desconto_Nota_Valor(money("10"));
  for (const auto& item : items) {
    item->Situacao_Tributaria_B("00");
    item->ICMS_Aliquota(money("10"));
    item->ICMS_BaseCalculo_Aliquota(money("100"));
  }
  doc->CalculateBuffer(false, false, "", {}, false, "001");
  const char* desconto[] = {"2.5", "5", "2.5"};
  const char* base[] = {"98.00", "196.00", "98.00"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(items[i]->Desconto_Rateado(), money(desconto[i])) << i;
    EXPECT_EQ(items[i]->ICMS_Valor_Base().to_fixed(2), base[i]) << i;
  }
}

TEST_F(NotaFiscalApportionStage, ItemsWithoutValueKeepTheSharesTheyCarried) {
  auto doc = document({{"A", "1", 0}, {"B", "1", 0}});
  doc->Frete_Valor(money("10"));
  items[0]->Frete_Rateado(money("4"));
  calculate(*doc);
  EXPECT_EQ(items[0]->Frete_Rateado(), money("4"));
  EXPECT_EQ(items[1]->Frete_Rateado(), money("0"));
}

TEST_F(NotaFiscalApportionStage, ANullSwitchOfTheMovementTypeEndsTheCalculation) {
  for (const char* column : {"moty_frete_icms", "moty_frete_ipi", "moty_calc_subst_trib"}) {
    movement_type(kMoty, {{"moty_frete_icms", "0"},
                          {"moty_frete_ipi", "0"},
                          {"moty_calc_subst_trib", "0"},
                          {column, "NULL"}});
    auto doc = three_items();
    const auto raised = error_of([&] { calculate(*doc); });
    EXPECT_EQ(raised, vb::kInvalidUseOfNull) << column;
    EXPECT_NE(raised.description().find(column), std::string::npos) << raised.description();
    EXPECT_EQ(items[0]->Frete_Rateado(), money("3.33")) << column;  // visited before the error
    EXPECT_EQ(items[1]->Frete_Rateado(), money("0")) << column;
  }
}

}  // namespace
}  // namespace fiscal::test
