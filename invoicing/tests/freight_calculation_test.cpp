// The freight calculation: the band chosen for a weight (a weight equal to a band's end falls in
// the next one, above every band the last one plus the excess), the region minimum as a floor
// of the weight charge only, the carrier's charges by started weight blocks and by percentage
// with their minimum, and the total of the shown two-decimal values.
#include "invoicing/freight/freight_calculation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace invoicing::test {
namespace {

using freight::Band;
using freight::Line;
using freight::Region;
using freight::Tax;

vb::Currency money(const char* text) { return *vb::Currency::parse(text); }

std::string lines_text(const std::vector<Line>& lines) {
  std::string out;
  for (const Line& l : lines)
    out += l.description + "=" + freight::shown(l.value).to_fixed(2) + ";";
  return out + "total=" + freight::Sum_Total(lines).to_fixed(2);
}

TEST(FreightCalculationTest, ARegionWithoutBandsChargesWeightAdValoremAndFixedValue) {
  const Region region{money("0.10"), money("150"), money("0.30"), money("25")};
  EXPECT_EQ(
      lines_text(freight::Calculate_Freight(money("1250.50"), money("20000"), region, {}, {})),
      "VALOR POR PESO=150.00;PERCENTUAL ADV=60.00;VALOR FIXO NA REGIÃO=25.00;total=235.00");
  EXPECT_EQ(lines_text(freight::Calculate_Freight(money("10"), money("0"), Region{}, {}, {})),
            "total=0.00");
}

TEST(FreightCalculationTest, TheBandOfAWeightAndTheExcessAboveTheLastBand) {
  const std::vector<Band> bands{{money("0"), money("100"), money("30")},
                                {money("100"), money("500"), money("80")}};
  struct Case {
    const char* weight;
    const char* minimum;
    const char* expected;
  } cases[] = {
      {"99.99", "0", "VALOR POR FAIXA DE PESO=30.00;total=30.00"},
      {"100", "0", "VALOR POR FAIXA DE PESO=80.00;total=80.00"},
      {"650", "0", "VALOR POR FAIXA DE PESO=80.00;VALOR POR PESO EXCEDENTE=30.00;total=110.00"},
      {"300", "20", "VALOR POR FAIXA DE PESO=80.00;VALOR POR PESO EXCEDENTE=20.00;total=100.00"},
  };
  for (const Case& c : cases) {
    const Region region{money("0.20"), money(c.minimum), {}, {}};
    EXPECT_EQ(lines_text(freight::Calculate_Freight(money(c.weight), {}, region, bands, {})),
              c.expected)
        << c.weight;
  }
  const std::vector<Band> free_band{{money("0"), money("100"), money("0")}};
  EXPECT_EQ(lines_text(freight::Calculate_Freight(money("5"), {}, Region{}, free_band, {})),
            "VALOR POR FAIXA DE PESO=0.00;total=0.00");
}

TEST(FreightCalculationTest, CarrierChargesByStartedBlocksAndByPercentageWithTheirMinimum) {
  struct Case {
    Tax tax;
    const char *weight, *value, *expected;
  } cases[] = {
      {{"PEDAGIO", money("100"), money("5"), {}, {}},
       "600",
       "0",
       "VALOR POR PEDAGIO=30.00;total=30.00"},
      {{"PEDAGIO", money("100"), money("5"), {}, {}},
       "600.01",
       "0",
       "VALOR POR PEDAGIO=35.00;total=35.00"},
      {{"PEDAGIO", money("100"), money("5"), {}, {}},
       "0",
       "0",
       "VALOR POR PEDAGIO=0.00;total=0.00"},
      {{"GRIS", {}, {}, money("0.15"), money("10")},
       "0",
       "20000",
       "VALOR POR GRIS=30.00;total=30.00"},
      {{"GRIS", {}, {}, money("0.15"), money("10")},
       "0",
       "5000",
       "VALOR POR GRIS=10.00;total=10.00"},
      {{"TAS", money("100"), money("5"), {}, money("12")},
       "150",
       "0",
       "VALOR POR TAS=12.00;VALOR POR TAS=12.00;total=24.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lines_text(freight::Calculate_Freight(money(c.weight), money(c.value), Region{}, {},
                                                    {c.tax})),
              c.expected)
        << c.tax.name << " " << c.weight;
  }
}

TEST(FreightCalculationTest, TheTotalAddsTheShownTwoDecimalFigures) {
  // An ad valorem of 12.3456 counts as 12.35; three of them total 37.05, not 37.04.
  const std::vector<Line> lines(3, Line{"PERCENTUAL ADV", money("12.3456")});
  EXPECT_EQ(freight::Sum_Total(lines).to_fixed(2), "37.05");
}

}  // namespace
}  // namespace invoicing::test
