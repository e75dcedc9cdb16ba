// The lists the movement type register reads: the fiscal histories with a code in code order,
// and the branch name of a site code.
#include "registers/movement_type/moviment_type_lists_store.h"

#include <gtest/gtest.h>

#include <string>

#include "core/tests/session_test.h"

namespace registers {
namespace {

namespace lists = moviment_type_lists;

class MovimentTypeListsTest : public voq::test::SessionTest {};

TEST_F(MovimentTypeListsTest, HistoriesWithACodeComeInCodeOrderTrimmed) {
  conn().execute(
      "INSERT INTO Historicos_Fiscais (hifs_code, hifs_nome, hifs_desc) VALUES"
      " ('002', '', ' NCM 8471 '), (' ', 'SEM CÓDIGO', ''), ('001', ' ISENTO ', '')");
  const auto rows = lists::fiscal_histories();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].code, "001");
  EXPECT_EQ(rows[0].name, "ISENTO");
  EXPECT_EQ(rows[0].desc, "");
  EXPECT_EQ(rows[1].code, "002");
  EXPECT_EQ(rows[1].name, "");
  EXPECT_EQ(rows[1].desc, "NCM 8471");
  EXPECT_NE(rows[0].id, rows[1].id);
}

TEST_F(MovimentTypeListsTest, TheBranchNameIsThatOfTheFirstSiteOfTheCode) {
  conn().execute(
      "INSERT INTO Site (site_pkey, site_code, site_desc) VALUES ('0102', '02', ' FILIAL B '),"
      " ('0202', '02', 'OUTRA')");
  EXPECT_EQ(lists::branch_desc("02"), std::optional<std::string>("FILIAL B"));
  EXPECT_EQ(lists::branch_desc("09"), std::nullopt);
}

}  // namespace
}  // namespace registers
