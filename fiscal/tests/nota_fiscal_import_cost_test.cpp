// The import cost of a saved document: each linked item's unit cost into its kardex row, the
// product's kardex replayed from before the entry, the purchase price and cost log on request,
// and documents that cannot be apportioned refused before anything changes.
#include "fiscal/saved_document/nota_fiscal_import_cost.h"

#include <gtest/gtest.h>

#include <string>

#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/testing/support.h"
#include "stock/tests/stock_fixture.h"

namespace fiscal {
namespace {

using voq::test::error_of;

class NotaFiscalImportCostTest : public stock::test::StockTest {
 protected:
  void SetUp() override {
    StockTest::SetUp();
    product("Q");
    before_ = post("IN", 10, "30", at(1));     // ten at 30 before the import
    entry_p_ = post("IN", 10, "0", at(5, 9));  // the import's entries, at no cost yet
    entry_q_ = post("IN", 4, "0", at(5, 9), "W1", "Q");
    exit_ = post("OUT", 5, "0", at(6));  // repriced at the new average
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_prod_valu, fiou_desp_acce) VALUES "
        "('IMP', 1000, 50), ('ZERO', 0, 50), ('NOLINK', 1000, 0)");
    item("I1", "IMP", "P", "10", "40", "48", "20", entry_p_);
    item("I2", "IMP", "Q", "4", "150", "0", "0", entry_q_);
    item("Z1", "ZERO", "P", "10", "40", "0", "0", entry_p_);
    item("N1", "NOLINK", "P", "10", "40", "0", "0", "999999");
  }
  void item(const char* key, const char* doc, const char* prod, const char* qty, const char* unit,
            const char* icms, const char* duty, const std::string& kardex) {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey, "
        "fiot_qty, fiot_unit_pric, fiot_icms_valor, fiot_ii_valor, fiot_kard_fkey) VALUES "
        "($1, $2, $3, $4::numeric, $5::numeric, $6::numeric, $7::numeric, $8)",
        {db::Value(key), db::Value(doc), db::Value(prod), db::Value(qty), db::Value(unit),
         db::Value(icms), db::Value(duty), db::Value(kardex)});
  }
  std::string prices() {
    return scalar(
        "SELECT string_agg(prod_pkey || '=' || trim_scale(COALESCE(prod_buy__pric, 0)) || ':' || "
        "(SELECT count(*) FROM Produto_Custo_Log WHERE prclg_prod_fkey = prod_pkey), ' ' ORDER BY "
        "prod_pkey) FROM Product");
  }
  std::string before_, entry_p_, entry_q_, exit_;
};

TEST_F(NotaFiscalImportCostTest, ItemCostsGoIntoTheKardexAndTheReplayFollows) {
  Cls_NotaFiscal::Recalcular_Custo_Importacao("IMP", false);
  // (400 − 48 + 400 ÷ 1000 × 50 + 20) ÷ 10 and (600 + 600 ÷ 1000 × 50) ÷ 4.
  EXPECT_EQ(row(entry_p_), "20 34.6000 39.2000");
  EXPECT_EQ(row(entry_q_), "4 157.5000 157.5000");
  EXPECT_EQ(row(exit_), "15 34.6000 34.6000");
  EXPECT_EQ(row(before_), "10 30.0000 30.0000");
  EXPECT_EQ(prices(), "P=0:0 Q=0:0");  // the purchase price only on request

  Cls_NotaFiscal::Recalcular_Custo_Importacao("IMP", true);
  EXPECT_EQ(prices(), "P=39.2:1 Q=157.5:1");
  EXPECT_EQ(scalar("SELECT prclg_fonte || '|' || prclg_observacoes FROM Produto_Custo_Log "
                   "WHERE prclg_prod_fkey = 'P'"),
            "Cálculo de Custo de Importação|Cls_Nota_Fiscal.Recalcular_Custo_Importacao()");
}

TEST_F(NotaFiscalImportCostTest, AHalfAtTheFifthDecimalRoundsAwayFromZero) {
  // (10.00 + 0.0011) ÷ 2 = 5.00055, which binary arithmetic holds just below the half.
  const std::string entry = post("IN", 2, "0", at(7));
  conn().execute(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_prod_valu, fiou_desp_acce) "
      "VALUES ('HALF', 10, 0)");
  item("H1", "HALF", "P", "2", "5", "0", "0.0011", entry);
  Cls_NotaFiscal::Recalcular_Custo_Importacao("HALF", false);
  EXPECT_EQ(scalar("SELECT kard_custo::text FROM Kardex WHERE kard_pkey = $1::bigint", {entry}),
            "5.0006");
}

TEST_F(NotaFiscalImportCostTest, UnlinkedItemsAndDocumentsThatCannotBeApportionedChangeNothing) {
  Cls_NotaFiscal::Recalcular_Custo_Importacao("NOLINK", true);
  EXPECT_EQ(row(entry_p_), "20 15.0000 0.0000");
  EXPECT_EQ(error_of([] { Cls_NotaFiscal::Recalcular_Custo_Importacao("ZERO", true); }),
            kImportCostRefused);
  conn().execute("UPDATE Fiscal_Document_Out_Item SET fiot_qty = 0 WHERE fiot_pkey = 'I2'");
  EXPECT_EQ(error_of([] { Cls_NotaFiscal::Recalcular_Custo_Importacao("IMP", true); }),
            kImportCostRefused);
  EXPECT_EQ(row(entry_p_), "20 15.0000 0.0000");  // not even the first item was written
  EXPECT_EQ(prices(), "P=0:0 Q=0:0");
}

}  // namespace
}  // namespace fiscal
