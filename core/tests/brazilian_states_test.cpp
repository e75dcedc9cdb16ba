// The state lists read the one seeded table: its order, its names, and abroad only on request.
#include "core/forms/brazilian_states.h"

#include <gtest/gtest.h>

#include "core/tests/session_test.h"

namespace {

using Strings = std::vector<std::string>;

class BrazilianStatesTest : public voq::test::SessionTest {};

TEST_F(BrazilianStatesTest, TheListsComeFromTheSeededTableInTheirOrder) {
  // A province of another country is in the same table and in none of these lists.
  conn().execute(
      "INSERT INTO State_Province (stap_ibge_code, stap_alia, stap_desc, stap_coun_fkey)"
      " VALUES ('99', 'LI', 'LIMA', '01168')");
  const Strings codes = core::BrazilianStateCodes(core::Abroad::Omitted);
  EXPECT_EQ(codes, (Strings{"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                            "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI",
                            "RJ", "RS", "RN", "RO", "RR", "SC", "SE", "SP", "TO"}));
  const Strings entries = core::BrazilianStateEntries(core::Abroad::Offered);
  ASSERT_EQ(entries.size(), 28u);
  EXPECT_EQ(entries[2], "AP - Amapá");
  EXPECT_EQ(entries[20], "RN - Rio Grande do Norte");
  EXPECT_EQ(entries.back(), "EX - Exterior");
  EXPECT_EQ(core::BrazilianStateCodes(core::Abroad::Offered).back(), "EX");
  EXPECT_EQ(core::BrazilianStateEntries(core::Abroad::Omitted).back(), "TO - Tocantins");
}

}  // namespace
