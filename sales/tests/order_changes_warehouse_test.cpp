// The move of an order's untouched items to another reservation warehouse: what is offered,
// the checks before the move, and the move of the items with their reservations in one
// transaction under its own right.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "sales/screens/order_changes/frmPedvenda_Almx.h"
#include "sales/screens/order_release/order_release_entries.h"
#include "sales/tests/sell_order_fixture.h"

namespace sales::test {
namespace {

using W = frmPedvenda_Almx;
constexpr const char* kOther = "BBBBBBBB-0000-0000-0000-000000000002";

// Starts from a saved order with three items of 5 units reserved in the fixture's warehouse, the
// third of them partly cancelled, plus two more warehouses as possible targets.
class OrderWarehouseTest : public SellOrderTest {
 protected:
  void SetUp() override {
    SellOrderTest::SetUp();
    conn().execute(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc, almx_venda) VALUES ($1, 'Expedição',"
        " true), ('TERC', 'Terceiros', true)",
        {db::Value(kOther)});
    // The fixture's own warehouse is marked for sales too, since the second test picks it from the
    // form's list.
    conn().execute("UPDATE Almoxarifados SET almx_venda = true WHERE almx_pkey = $1",
                   {db::Value(kWarehouse)});
    // This warehouse is marked for sales like the others, so its absence from the list comes from
    // the third-party mark.
    conn().execute("UPDATE Almoxarifados SET almx_terceiros = true WHERE almx_pkey = 'TERC'");
    for (const char* p : {"P1", "P2", "P3"}) product(p, "100");
    auto o = order();
    int n = 0;
    for (const char* p : {"P1", "P2", "P3"}) {
      auto l = line(p, 5);
      l->Orde = ++n;
      o->AddItem(l);
    }
    ASSERT_TRUE(o->Save());
    key_ = o->Pkey;
    // Written straight to the item, so the reservation is not adjusted: item 3 keeps its 5
    // reserved units although 1 is cancelled.
    conn().execute("UPDATE Sell_Order_Iten SET seli_qty_cancelado = 1 WHERE seli_orde = 3");
    // Puts a known value in the order's user column. A move replaces it with the session's user,
    // so finding it unchanged later shows that the order was not written.
    conn().execute("UPDATE Sell_Order SET vivi_cuse_fkey = 'ANTES' WHERE vivi_pkey = $1",
                   {db::Value(key_)});
  }
  // The right is looked up by function and form name together. If no such pair is registered, the
  // insert adds no row and raises no error, and the form stays refused.
  void grant() {
    conn().execute(
        "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT $1,"
        " fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name = 'ALTERAR ALMOXARIFADO"
        " DO PEDIDO' AND fuse_form_name = 'frmPedvenda_Almx'",
        {db::Value(Session().UserKey)});
  }
  // Ticks the row's check box through the grid, as a user would; row 0 is the first item offered.
  static void tick(W& w, int row) {
    w.rptItens.user_check(w.rptItens.Rows().Row(row), *w.rptItens.Columns().Find(W::kS), true);
  }
  std::string warehouses() {
    return scalar(
        "SELECT string_agg(seli_almx_fkey, ',' ORDER BY seli_orde) FROM Sell_Order_Iten WHERE"
        " seli_vivi_fkey = $1",
        {db::Value(key_)});
  }
  // Lists item:quantity for one warehouse, or a dash when it holds nothing. The warehouse is found
  // through the stock row that the reservation points to, and reservations of zero are left out.
  std::string reserved(const std::string& warehouse) {
    return scalar(
        "SELECT COALESCE(string_agg(seli_orde || ':' || trim_scale(stol_qty), ',' ORDER BY"
        " seli_orde), '-') FROM Stock_Lock JOIN Stock ON stol_stoc_fkey = stoc_pkey JOIN"
        " Sell_Order_Iten ON stol_seli_fkey = seli_pkey WHERE stoc_almx_fkey = $1 AND stol_qty"
        " <> 0",
        {db::Value(warehouse)});
  }
  std::string key_;
};

TEST_F(OrderWarehouseTest, TickedItemsMoveWithTheirReservations) {
  host.answer(
      "Você não possui permissão para alterar o almoxarifado de empenho do pedido de"
      " venda.",
      ui::vbOK);
  // No form steps are registered yet, so this call is expected to end at the message.
  order_release::change_order_warehouse(key_);
  grant();
  // Saving the order reserved all 15 units in the starting warehouse; without that, the later
  // checks would prove nothing.
  ASSERT_EQ(reserved(kWarehouse), "1:5,2:5,3:5");
  host.on_modal<W>([&](W& w) {
    // The cancelled item is not offered, nor the warehouse of third parties.
    EXPECT_EQ(w.rptItens.Records().Count(), 2);
    EXPECT_EQ(ui::find_key(w.cboAlmoxarigado, "TERC"), -1);
    host.answer("Selecione ao menos 1 item para alteração.", ui::vbOK);
    w.cmdAlterar.user_click();
    tick(w, 0);
    tick(w, 1);
    // Chosen by key, so the test does not depend on how the list is sorted.
    w.cboAlmoxarigado.SetListIndex(ui::find_key(w.cboAlmoxarigado, kOther));
    host.answer("Confirma alteração do almoxarifado de empenho nos pedidos marcados acima?",
                ui::vbNo);
    w.cmdAlterar.user_click();
    // Refusing the question leaves all three items where they were, while the ticks and the chosen
    // warehouse stay for the next click.
    EXPECT_EQ(warehouses(), std::string(kWarehouse) + "," + kWarehouse + "," + kWarehouse);
    host.answer("Confirma alteração do almoxarifado de empenho nos pedidos marcados acima?",
                ui::vbYes);
    host.answer("Almoxarifados de empenho alterados com sucesso.", ui::vbOK);
    w.cmdAlterar.user_click();
  });
  order_release::change_order_warehouse(key_);
  EXPECT_EQ(warehouses(), std::string(kOther) + "," + kOther + "," + kWarehouse);
  EXPECT_EQ(reserved(kOther), "1:5,2:5");
  // The old warehouse keeps item 3 alone, so the two reservations were moved and not copied.
  EXPECT_EQ(reserved(kWarehouse), "3:5");
  EXPECT_EQ(scalar("SELECT vivi_cuse_fkey FROM Sell_Order WHERE vivi_pkey = $1", {key_}),
            Session().UserKey);
}

// Warehouse keys that differ just in letter case count as the same warehouse. The user still gets
// the success message, but nothing is moved.
TEST_F(OrderWarehouseTest, ItemsAlreadyThereInAnotherCaseAreLeftAlone) {
  grant();
  host.on_modal<W>([&](W& w) {
    tick(w, 0);
    w.cboAlmoxarigado.SetListIndex(ui::find_key(w.cboAlmoxarigado, kWarehouse));
    host.answer(ui::vbYes);
    host.answer("Almoxarifados de empenho alterados com sucesso.", ui::vbOK);
    w.cmdAlterar.user_click();
  });
  // Runs before the form opens, although it stands after the steps: those are carried out during
  // the call below, so the form already reads the lower-case keys.
  conn().execute("UPDATE Sell_Order_Iten SET seli_almx_fkey = lower(seli_almx_fkey)");
  order_release::change_order_warehouse(key_);
  EXPECT_EQ(reserved(kWarehouse), "1:5,2:5,3:5");
  // The order still carries the value from the set-up, so an item that is already in place does
  // not cause the order to be stamped either.
  EXPECT_EQ(scalar("SELECT vivi_cuse_fkey FROM Sell_Order WHERE vivi_pkey = $1", {key_}), "ANTES");
}

}  // namespace
}  // namespace sales::test
