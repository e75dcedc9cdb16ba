// The balance rows' filling, the product tests and the unit conversions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vb/error.h"
#include "stock/tests/stock_fixture.h"

namespace stock {
namespace {

class StockRecordsTest : public test::StockTest {};

TEST_F(StockRecordsTest, InitializeFillsOnlyTheMissingRows) {
  product("DIRECT", kDirectSaleFamily);
  product("TINT");
  conn().execute("UPDATE Product SET prod_sc_produto = 1 WHERE prod_pkey = 'TINT'");
  conn().execute(
      "INSERT INTO Stock (stoc_ente, stoc_site, stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty)"
      " VALUES ('01', '009', 'P', 'W2', 4)");
  stock.Initialize_Product_Stock();
  EXPECT_EQ(scalar("SELECT string_agg(stoc_prod_fkey || '@' || stoc_almx_fkey || ':' ||"
                   " trim_scale(stoc_actu_qty), ' ' ORDER BY stoc_almx_fkey) FROM Stock"),
            "P@W1:0 P@W2:4");
  EXPECT_TRUE(stock.IsVendaDireta("DIRECT"));
  EXPECT_FALSE(stock.IsVendaDireta("P"));
  EXPECT_FALSE(stock.IsVendaDireta("NOTHING"));
  std::string serial;
  EXPECT_TRUE(stock.SerieExist("0", "P", serial));
  EXPECT_FALSE(stock.SerieExist("9", "", serial));
  EXPECT_EQ(serial, "");
}

TEST_F(StockRecordsTest, ConversionsAreSharedAndConvert) {
  const std::string box = stock.SetConversion("CX", 1, "PC", 12);
  EXPECT_EQ(stock.SetConversion("CX", 1, "PC", 12), box);
  const std::string reverse = stock.SetConversion("PC", 12, "CX", 1);
  EXPECT_NE(stock.SetConversion("CX", 1, "PC", 24), box);
  EXPECT_EQ(scalar("SELECT count(*) FROM Product_Unit_Conversion"), "3");
  EXPECT_EQ(stock.GetConvertion_Qty(box, 3), 36);
  EXPECT_EQ(stock.GetConvertion_Qty(reverse, 30), 2.5);
  EXPECT_EQ(stock.GetConvertion_Qty("none", 30), 0);
}

TEST_F(StockRecordsTest, ConversionWithoutQuantitiesRaisesItsMessage) {
  conn().execute(
      "INSERT INTO Product_Unit_Conversion (pumc_pkey, pumc_orig_qtde, pumc_dest_qtde) VALUES"
      " ('ZERO', 0, 12), ('NULL', NULL, 12)");
  struct Case {
    const char* key;
    long number;
  };
  for (const Case& c :
       std::vector<Case>{{"ZERO", vb::kDivisionByZero}, {"NULL", vb::kInvalidUseOfNull}}) {
    try {
      stock.GetConvertion_Qty(c.key, 1);
      ADD_FAILURE() << c.key;
    } catch (const vb::RuntimeError& e) {
      EXPECT_EQ(e.number(), c.number) << c.key;
      EXPECT_NE(e.description().find(c.key), std::string::npos) << e.description();
    }
  }
}

}  // namespace
}  // namespace stock
