#include <gtest/gtest.h>

#include "core/settings/marn_generic_settings.h"
#include "platform/testing/clock_pin.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "services/tests/service_order_fixture.h"
#include "stock/cancellation/cancellation_outgoing.h"

namespace services::test {
namespace {

class ReservationsTest : public ServiceOrderTest {};

TEST_F(ReservationsTest, ReservesWhatIsStillOpenInTheBranchWarehouse) {
  product("P");
  order("A", "0000000001");
  item("A-1", "A", "P", 10);
  item("A-2", "A", "P", 2, {.moves_stock = true, .billed = true});
  billed("NF1", "A-1", 4);
  billed("NFC", "A-1", 3, "6");
  EXPECT_TRUE(Cls_Ordem_Servico().Empenhar("A"));
  EXPECT_EQ(reserved("A-1"), "6");
  EXPECT_EQ(reserved("A-2"), "<none>");
  EXPECT_EQ(scalar("SELECT stoc_almx_fkey FROM Stock WHERE stoc_prod_fkey = 'P'"), "ALMX-OS");

  // The same product billed through the order's billed item counts against it too.
  billed("NF2", "A-2", 1.456);
  EXPECT_TRUE(Cls_Ordem_Servico().Empenhar("A"));
  EXPECT_EQ(reserved("A-1"), "4.55");
  // Fully invoiced: the row stays, at zero.
  billed("NF3", "A-1", 10);
  EXPECT_TRUE(Cls_Ordem_Servico().Empenhar("A"));
  EXPECT_EQ(reserved("A-1"), "0");
  EXPECT_EQ(scalar("SELECT trim_scale(stoc_lock_qty)::text FROM Stock WHERE stoc_prod_fkey = 'P'"),
            "0");
}

TEST_F(ReservationsTest, OrdersWithNothingToReserveAndLinkedOrders) {
  product("SRV", true);
  product("DIRETA", false, "01999999");
  product("P");
  order("N", "0000000001");
  item("N-1", "N", "SRV", 1);
  item("N-2", "N", "DIRETA", 1);
  item("N-3", "N", "P", 1, {.moves_stock = false});
  item("N-4", "N", "P", 1, {.moves_stock = true, .billed = true});
  EXPECT_FALSE(Cls_Ordem_Servico().Empenhar("N"));
  EXPECT_EQ(count("Stock_Lock WHERE stol_qty <> 0"), 0);

  order("V", "0000000002");
  item("V-1", "V", "P", 3);
  ASSERT_TRUE(Cls_Ordem_Servico().Empenhar("V"));
  EXPECT_EQ(reserved("V-1"), "3");
  conn().execute("UPDATE OS SET oser_vivi_fkey = 'PV1' WHERE oser_pkey = 'V'");
  EXPECT_TRUE(Cls_Ordem_Servico().Empenhar("V"));
  EXPECT_EQ(reserved("V-1"), "0");
}

TEST_F(ReservationsTest, ADeletedItemsReservationIsZeroedByTheNextRunOfAnyOrder) {
  product("P");
  order("A", "0000000001");
  order("B", "0000000002");
  item("A-1", "A", "P", 5);
  item("B-1", "B", "P", 1);
  ASSERT_TRUE(Cls_Ordem_Servico().Empenhar("A"));
  conn().execute("DELETE FROM OS_Itens WHERE osit_pkey = 'A-1'");
  ASSERT_TRUE(Cls_Ordem_Servico().Empenhar("B"));
  EXPECT_EQ(reserved("A-1"), "0");
  EXPECT_EQ(scalar("SELECT trim_scale(stoc_lock_qty)::text FROM Stock WHERE stoc_prod_fkey = 'P'"),
            "1");
  EXPECT_TRUE(Cls_Ordem_Servico().Limpar_Empenhos("B"));
  EXPECT_EQ(reserved("B-1"), "0");
}

TEST_F(ReservationsTest, TheStockEnginesRebuildTreatsNothingToReserveAsDone) {
  product("SRV", true);
  order("N", "0000000001");
  item("N-1", "N", "SRV", 1);
  EXPECT_TRUE(stock::outgoing_cancellation_services().empenhar("N"));
}

TEST_F(ReservationsTest, LinkingToASalesOrderMovesTheStatusAndMayCloseTheOrders) {
  voq::test::ClockPin pin(vb::DateTime::from_parts(2026, 4, 2, 16), {&Session().Connection()});
  conn().execute(
      "INSERT INTO OS_Status (osst_pkey, osst_desc, osst_encerra_os) VALUES ('AB', 'Aberta', 0),"
      " ('FAT', 'Faturada', 1), ('AND', 'Em andamento', 0)");
  order("A", "0000000001");
  order("B", "0000000002");
  conn().execute("UPDATE OS SET oser_encerramento = '2026-01-01' WHERE oser_pkey = 'B'");
  const auto state = [&] {
    return scalar(
        "SELECT string_agg(concat_ws(':', oser_pkey, oser_vivi_fkey, oser_osst_fkey,"
        " oser_encerramento), ' ' ORDER BY oser_pkey) FROM OS");
  };
  for (const char* unknown_or_empty : {"", "NAO-EXISTE"}) {
    Marn_Generic::SaveSetting("ERP_FL_PV_CLOSE_OS_STAT", "S", unknown_or_empty, "", "");
    Cls_Ordem_Servico().Atrelar_Pedido_Venda({"A", "B"}, "PV1");
    EXPECT_EQ(state(), "A:PV1:AB B:PV1:AB:2026-01-01 00:00:00");
  }
  Marn_Generic::SaveSetting("ERP_FL_PV_CLOSE_OS_STAT", "S", " AND ", "", "");
  Cls_Ordem_Servico().Atrelar_Pedido_Venda({"A"}, "PV2");
  EXPECT_EQ(state(), "A:PV2:AND B:PV1:AB:2026-01-01 00:00:00");
  Marn_Generic::SaveSetting("ERP_FL_PV_CLOSE_OS_STAT", "S", "FAT", "", "");
  Cls_Ordem_Servico().Atrelar_Pedido_Venda({"A", "B"}, "PV3");
  EXPECT_EQ(state(), "A:PV3:FAT:2026-04-02 16:00:00 B:PV3:FAT:2026-04-02 16:00:00");
}

// The order entry reaches the service orders through what this area installs: saving binds
// them, loading the order lists them again.
TEST_F(ReservationsTest, TheOrderEntryBindsAndListsTheOrdersServiceOrders) {
  order("A", "0000000001");
  order("B", "0000000002");
  order("C", "0000000003");
  EXPECT_TRUE(sales::order_entry::linked_service_orders("PV1").empty());
  sales::order_entry::link_service_orders({"B", "A"}, "PV1");
  sales::order_entry::link_service_orders({"C"}, "PV2");
  EXPECT_EQ(sales::order_entry::linked_service_orders("PV1"), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(sales::order_entry::linked_service_orders("PV2"), std::vector<std::string>{"C"});
}

TEST_F(ReservationsTest, ConferenceAppointment) {
  order("A", "0000000001");
  EXPECT_FALSE(Cls_Ordem_Servico().Possui_Apontamento_Conferencia("A"));
  conn().execute(
      "INSERT INTO OS_Apontamentos (osap_oser_fkey, osap_data_inicio, osap_data_termino,"
      " osap_conferencia) VALUES ('A', '2026-01-02 08:00', '2026-01-02 09:00', 1),"
      " ('A', '2026-01-03 08:00', NULL, 1)");
  EXPECT_FALSE(Cls_Ordem_Servico().Possui_Apontamento_Conferencia("A"));
  conn().execute("UPDATE OS_Apontamentos SET osap_data_termino = '2026-01-03 10:00'");
  EXPECT_TRUE(Cls_Ordem_Servico().Possui_Apontamento_Conferencia("A"));
}

}  // namespace
}  // namespace services::test
