// Links of inbound items to the purchase-order items they receive, and the received
// quantities they move, on the real database.
#include "purchasing/inbound/inbound_order_links.h"

#include <gtest/gtest.h>

#include <string>

#include "core/tests/session_test.h"

namespace purchasing::inbound {
namespace {

using vb::Currency;

Currency cur(const char* text) { return *Currency::parse(text); }

class InboundOrderLinksTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    conn().execute_script(R"(
INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_qty, buoi_deli_qty,
  buoi_expo_date) VALUES
  ('OI1', 'PO1', 'P1', 10, 4, '2024-03-01'), ('OI2', 'PO1', 'P1', 5, NULL, '2024-03-01'),
  ('OI3', 'PO2', 'P2', 8, 1, '2024-03-01');
INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code) VALUES ('D1', '0000000123'), ('D2', '9');
INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey) VALUES
  ('I1', 'D1', 'P1'), ('I2', 'D1', 'P2'), ('I9', 'D2', 'P2');
)");
  }
  std::string delivered(const char* item) {
    return conn()
        .open(
            "SELECT COALESCE(buoi_deli_qty::text, 'NULL') || '|' ||"
            " COALESCE(buoi_expo_date::text, 'NULL') FROM Buy_Order_Iten WHERE buoi_pkey = $1",
            {db::Value(item)})
        .Fields(0)
        .Value()
        .to_text();
  }
  long links_of(const char* document) {
    return conn()
        .open(
            "SELECT count(*) FROM Fiscal_Document_In_Item_Buy_Order_Item"
            " WHERE fioi_fiin_fkey = $1",
            {db::Value(document)})
        .Fields(0)
        .Value()
        .to_long();
  }
  // Saves document D1 as the save does: the old links taken back, then each item's written.
  void save_d1(bool existing, const Fiin_Buyo_Links& i1, const Fiin_Buyo_Links& i2) {
    if (existing) Estorna_Pedidos_Documento(conn(), "D1");
    Grava_Pedidos_Item(conn(), i1, "D1", "I1", "P1");
    Grava_Pedidos_Item(conn(), i2, "D1", "I2", "P2");
  }
};

TEST_F(InboundOrderLinksTest, ReceivingRaisesEachOrderItemAndReSavingKeepsIt) {
  const Fiin_Buyo_Links i1 = {{"PO1", "OI1", cur("4")}, {"PO1", "OI2", cur("1.234")}};
  const Fiin_Buyo_Links i2 = {{"PO2", "OI3", cur("2.5")}};
  save_d1(false, i1, i2);
  EXPECT_EQ(delivered("OI1"), "8.0000|NULL");
  EXPECT_EQ(delivered("OI2"), "1.2340|NULL");  // nothing received before counts as 0
  EXPECT_EQ(delivered("OI3"), "3.5000|NULL");

  const Fiin_Buyo_Links read = Carrega_Pedidos_Item(conn(), "I1");
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].Buoi_Pkey, "OI1");
  EXPECT_EQ(read[0].Buyo_Pkey, "PO1");
  EXPECT_EQ(read[1].Buoi_Pkey, "OI2");
  EXPECT_EQ(read[1].buoi_qty, cur("1.234"));
  EXPECT_TRUE(Carrega_Pedidos_Item(conn(), "I9").empty());

  // Saved again unchanged, twice: the same links and the same received quantities.
  for (int round = 0; round < 2; ++round) {
    save_d1(true, Carrega_Pedidos_Item(conn(), "I1"), Carrega_Pedidos_Item(conn(), "I2"));
    EXPECT_EQ(delivered("OI1"), "8.0000|NULL");
    EXPECT_EQ(delivered("OI2"), "1.2340|NULL");
    EXPECT_EQ(links_of("D1"), 3);
  }

  // Saved without the second item: its receipt is taken back and stays so.
  save_d1(true, Carrega_Pedidos_Item(conn(), "I1"), {});
  EXPECT_EQ(delivered("OI3"), "1.0000|NULL");
  EXPECT_EQ(links_of("D1"), 2);
}

TEST_F(InboundOrderLinksTest, TakingBackAloneLeavesTheExportDateAndOtherDocuments) {
  Grava_Pedidos_Item(conn(), {{"PO2", "OI3", cur("2")}}, "D2", "I9", "P2");
  conn().execute("UPDATE Buy_Order_Iten SET buoi_expo_date = '2024-03-05'");
  Estorna_Pedidos_Documento(conn(), "D1");  // a document without links changes nothing
  EXPECT_EQ(delivered("OI3"), "3.0000|2024-03-05 00:00:00");
  Estorna_Pedidos_Documento(conn(), "D2");
  EXPECT_EQ(delivered("OI3"), "1.0000|2024-03-05 00:00:00");
  EXPECT_EQ(links_of("D2"), 0);
}

}  // namespace
}  // namespace purchasing::inbound
