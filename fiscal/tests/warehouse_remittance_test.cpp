// The mirror of an outgoing document in a warehouse of third parties: direction by the
// document's movement kind, the holder kept only by the warehouse kinds that keep it,
// direct-sale products skipped, the item's own kardex cost, and nothing without items.
#include <gtest/gtest.h>

#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/tests/nota_fiscal_saved_fixture.h"

namespace fiscal::test {
namespace {

class WarehouseRemittanceTest : public NotaFiscalSavedDocumentTest {
 protected:
  void SetUp() override {
    NotaFiscalSavedDocumentTest::SetUp();
    product("P1");
    product("P2");
    update("Product", "prod_pkey", "P2", {{"prod_fal3_fkey", "01999999"}});
    conn().execute(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc, almx_terceiros, almx_terceiros_tipo)"
        " VALUES ('T1', 'Terceiros', true, '1'), ('T3', 'Outros', true, '3')");
    movement_type("REM", {{"moty_tipo", "S"}});
    movement_type("RET", {{"moty_tipo", "e"}, {"moty_stock_negative", "1"}});
    saved_document("D1", {{"fiou_moty_fkey", "REM"}});
    db::Recordset k = conn().open(
        "INSERT INTO Kardex (kard_fiou_fkey, kard_custo, kard_data) VALUES ('D1', 12.34, "
        "timestamp '2024-05-02 09:30:00')"
        " RETURNING kard_pkey");
    saved_item("D1", "I1", "P1", "5.12", "10", "0001",
               {{"fiot_kard_fkey", k.Fields(0).Value().to_text()}});
    saved_item("D1", "I2", "P2", "1", "10", "0002");
  }
  std::string balance(const std::string& prod, const std::string& almx) {
    return value(
        "SELECT stoc_actu_qty::float8::text FROM Stock WHERE stoc_prod_fkey = $1 AND"
        " stoc_almx_fkey = $2",
        {db::Value(prod), db::Value(almx)});
  }
  // Kind, quantity, cost, holder and memo of the remittance kardex rows in the warehouse.
  std::vector<std::string> remittance_rows(const std::string& almx) {
    return column(
        "SELECT kard_tipo || ' ' || kard_qtde::float8 || ' ' || kard_custo::float8 || ' ' ||"
        " COALESCE(NULLIF(kard_terceiros_cust_fkey, ''), '-') || ' ' || kard_fiou_fkey || ' ' ||"
        " kard_memo FROM Kardex WHERE kard_almx_fkey = $1 ORDER BY kard_pkey",
        {db::Value(almx)});
  }
};

TEST_F(WarehouseRemittanceTest, OutgoingDocumentEntersTheThirdPartyWarehouseWithTheHolder) {
  Cls_NotaFiscal::Gerar_Remessa_Saida("D1", "", "T1", "C1", "");
  EXPECT_EQ(balance("P1", "T1"), "5.12");
  EXPECT_EQ(remittance_rows("T1"),
            (std::vector<std::string>{"E 5.12 12.34 C1 D1 SISTEMA: CONTROLE AUTOMÁTICO DE "
                                      "REMESSAS/ALMOXARIFADO DE TERCEIROS"}));
  EXPECT_EQ(item_column("I1", "fiot_remessa_almx_fkey"), "T1");
  EXPECT_EQ(item_column("I1", "fiot_remessa_kard_fkey"),
            value("SELECT kard_pkey::text FROM Kardex WHERE kard_almx_fkey = 'T1'"));
  // The direct-sale product moves nothing and gets no links.
  EXPECT_EQ(balance("P2", "T1"), "");
  EXPECT_EQ(item_column("I2", "fiot_remessa_almx_fkey"), "NULL");
}

TEST_F(WarehouseRemittanceTest, ReturnLeavesTheWarehouseAtZeroCostAndOtherKindsDropTheHolder) {
  update("Fiscal_Document_Out", "fiou_pkey", "D1", {{"fiou_moty_fkey", "RET"}});
  update("Fiscal_Document_Out_Item", "fiot_pkey", "I1", {{"fiot_kard_fkey", "NULL"}});
  Cls_NotaFiscal::Gerar_Remessa_Saida("D1", "", "T3", "C1", "");
  EXPECT_EQ(balance("P1", "T3"), "-5.12");
  EXPECT_EQ(remittance_rows("T3"),
            (std::vector<std::string>{"S 5.12 0 - D1 SISTEMA: CONTROLE AUTOMÁTICO DE "
                                      "REMESSAS/ALMOXARIFADO DE TERCEIROS"}));
}

TEST_F(WarehouseRemittanceTest, DocumentWithoutItemsChangesNothing) {
  saved_document("D2", {{"fiou_moty_fkey", "REM"}});
  Cls_NotaFiscal::Gerar_Remessa_Saida("D2", "", "T1", "C1", "");
  Cls_NotaFiscal::Gerar_Remessa_Saida("", "", "T1", "C1", "");
  EXPECT_EQ(value("SELECT count(*) FROM Kardex WHERE kard_almx_fkey = 'T1'"), "0");
  EXPECT_EQ(value("SELECT count(*) FROM Stock WHERE stoc_almx_fkey = 'T1'"), "0");
}

}  // namespace
}  // namespace fiscal::test
