// Completion of an outgoing document's items: FCI numbers by origin and latest assessment,
// the short code in front of the description, the picked lots posted on the kardex rows, and
// the CEST from the product or its classification.
#include <gtest/gtest.h>

#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/tests/nota_fiscal_saved_fixture.h"

namespace fiscal::test {
namespace {

class ItemAdjustmentsTest : public NotaFiscalSavedDocumentTest {
 protected:
  void SetUp() override {
    NotaFiscalSavedDocumentTest::SetUp();
    product("P1");
    product("P2");
    saved_document("D1");
  }
  void TearDown() override {
    Session().SerialNumberStockMode = false;
    NotaFiscalSavedDocumentTest::TearDown();
  }
};

TEST_F(ItemAdjustmentsTest, FciNumberForImportedOriginsFromTheLatestAssessmentOrInboundItem) {
  conn().execute(
      "INSERT INTO QIX_FCI (fci__pkey, fci__prod_fkey, fci__numero_controle_fci,"
      " fci__data_apuracao) VALUES ('F1', 'P1', 'OLD', '2023-01-10'), ('F2', 'P1', 'NEW',"
      " '2024-03-01'), ('F3', 'P1', NULL, '2025-01-01')");
  // P2 has no assessment: its latest inbound item with a movement type gives the number.
  movement_type("COMPRA");
  conn().execute(
      "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_in___date) VALUES ('E1', '2024-01-01'),"
      " ('E2', '2024-06-01'), ('E3', '2024-09-01')");
  conn().execute(
      "INSERT INTO Fiscal_Document_In_Item (fiit_fiin_fkey, fiit_prod_fkey, fiit_numero_fci,"
      " fiit_moty_fkey) VALUES ('E1', 'P2', 'IN-1', 'COMPRA'), ('E2', 'P2', 'IN-2', 'COMPRA'),"
      " ('E3', 'P2', 'IN-3', NULL)");
  saved_item("D1", "A", "P1", "1", "1", "1", {{"fiot_prod_trib_situ_a", "5"}});
  saved_item("D1", "B", "P1", "1", "1", "2", {{"fiot_prod_trib_situ_a", "0"}});
  saved_item("D1", "C", "P1", "1", "1", "3",
             {{"fiot_prod_trib_situ_a", "8"}, {"fiot_numero_fci", "KEPT"}});
  saved_item("D1", "D", "P2", "1", "1", "4", {{"fiot_prod_trib_situ_a", "3"}});
  Cls_NotaFiscal::Ajustar_FCI("D1");
  EXPECT_EQ(column("SELECT fiot_numero_fci FROM Fiscal_Document_Out_Item ORDER BY fiot_pkey"),
            (std::vector<std::string>{"NEW", "NULL", "KEPT", "IN-2"}));
}

TEST_F(ItemAdjustmentsTest, ShortCodeReplacesTheItemCodeAndPrefixesTheDescription) {
  update("Product", "prod_pkey", "P1", {{"prod_codigo_resumido", "77"}});
  saved_item("D1", "A", "P1", "1", "1", "1",
             {{"fiot_prod_bar__code", "ABC"}, {"fiot_prod_desc", " Parafuso "}});
  saved_item("D1", "B", "P1", "1", "1", "2",
             {{"fiot_prod_bar__code", "XYZ"}, {"fiot_prod_desc", std::string(130, 'd')}});
  saved_item("D1", "C", "P2", "1", "1", "3", {{"fiot_prod_bar__code", "Q"}});
  Cls_NotaFiscal::Forcar_Codigo_Resumido("D1");
  EXPECT_EQ(item_column("A", "fiot_prod_bar__code"), "77");
  EXPECT_EQ(item_column("A", "fiot_prod_desc"), "ABC - Parafuso");
  EXPECT_EQ(item_column("B", "fiot_prod_desc"), "XYZ - " + std::string(114, 'd'));
  EXPECT_EQ(item_column("C", "fiot_prod_bar__code"), "NULL");
}

TEST_F(ItemAdjustmentsTest, PickedLotsOfTheTaggedSelectionGoOnTheKardexRowsThenAreCleared) {
  conn().execute(
      "INSERT INTO Sell_Order (vivi_pkey, vivi_selected_tag) VALUES ('V1', 'TAG'), ('V2', NULL)");
  conn().execute(
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_prod_fkey) VALUES ('S1', 'P1'), ('S2',"
      " 'P1'), ('S3', 'P2')");
  conn().execute(
      "INSERT INTO Sell_Order_Iten_Fat_Series (sift_selected_tag, sift_seli_fkey,"
      " sift_lote_numero_fkey, sift_qtde) VALUES ('TAG', 'S1', 'L1', 2), ('TAG', 'S2', 'L1',"
      " 1.5), ('TAG', 'S3', 'L9', 4), ('OTHER', 'S1', 'L2', 1)");
  db::Recordset k = conn().open(
      "INSERT INTO Kardex (kard_fiou_fkey, kard_prod_fkey, kard_almx_fkey, kard_data, kard_tipo,"
      " kard_qtde) VALUES ('D1', 'P1', '01', timestamp '2024-05-02 09:30:00', 'S', 4) RETURNING "
      "kard_pkey");
  const std::string kard = k.Fields(0).Value().to_text();
  saved_item("D1", "A", "P1", "4", "1", "1", {{"fiot_kard_fkey", kard}});
  saved_item("D1", "B", "P2", "4", "1", "2");  // no kardex row: no lots

  // An order without a selection tag posts and deletes nothing.
  Cls_NotaFiscal::Lancar_Corridas_Pedidos("D1", {"V2"});
  EXPECT_EQ(value("SELECT count(*) FROM Sell_Order_Iten_Fat_Series"), "4");

  Cls_NotaFiscal::Lancar_Corridas_Pedidos("D1", {"V1", "V2"});
  EXPECT_EQ(column("SELECT klot_lote_numero_fkey || ' ' || klot_qtde::float8 FROM Kardex_Lote WHERE"
                   " klot_kard_fkey = $1::bigint",
                   {db::Value(kard)}),
            (std::vector<std::string>{"L1 3.5"}));
  EXPECT_EQ(column("SELECT sift_selected_tag FROM Sell_Order_Iten_Fat_Series"),
            (std::vector<std::string>{"OTHER"}));
}

TEST_F(ItemAdjustmentsTest, SerialModePostsEachLinkedPickAndKeepsThePicks) {
  Session().SerialNumberStockMode = true;
  conn().execute("INSERT INTO Sell_Order_Iten (seli_pkey, seli_prod_fkey) VALUES ('S1', 'P1')");
  conn().execute(
      "INSERT INTO Sell_Order_Iten_Fat_Series (sift_seli_fkey, sift_lote_numero_fkey, sift_qtde)"
      " VALUES ('S1', 'N1', 1), ('S1', 'N2', 1)");
  db::Recordset k = conn().open(
      "INSERT INTO Kardex (kard_fiou_fkey, kard_prod_fkey, kard_almx_fkey, kard_data, kard_tipo,"
      " kard_qtde) VALUES ('D1', 'P1', '01', timestamp '2024-05-02 09:30:00', 'S', 2) RETURNING "
      "kard_pkey");
  const std::string kard = k.Fields(0).Value().to_text();
  saved_item("D1", "A", "P1", "2", "1", "1", {{"fiot_kard_fkey", kard}});
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Sell_Order (fise_fiou_fkey, fise_vivi_fkey, fise_fiot_fkey,"
      " fise_seli_fkey) VALUES ('D1', 'V1', 'A', 'S1')");
  Cls_NotaFiscal::Lancar_Corridas_Pedidos("D1", {});
  EXPECT_EQ(column("SELECT klot_lote_numero_fkey FROM Kardex_Lote ORDER BY klot_lote_numero_fkey"),
            (std::vector<std::string>{"N1", "N2"}));
  EXPECT_EQ(value("SELECT count(*) FROM Sell_Order_Iten_Fat_Series"), "2");
}

TEST_F(ItemAdjustmentsTest, CestFromTheProductElseFromItsClassificationDigits) {
  conn().execute(
      "INSERT INTO Classificacao_Fiscal (clfi_clas, clfi_cest) VALUES ('99991.122', ' 2104400 ')");
  update("Product", "prod_pkey", "P1", {{"prod_cest", " 0100100 "}});
  update("Product", "prod_pkey", "P2", {{"prod_cest", "   "}, {"prod_fisc_clas", "9999.11.22"}});
  EXPECT_EQ(Cls_NotaFiscal::Pegar_CEST("P1"), "0100100");
  EXPECT_EQ(Cls_NotaFiscal::Pegar_CEST("P2"), "2104400");
  update("Product", "prod_pkey", "P2", {{"prod_fisc_clas", "0000.00.01"}});
  EXPECT_EQ(Cls_NotaFiscal::Pegar_CEST("P2"), "");
}

}  // namespace
}  // namespace fiscal::test
