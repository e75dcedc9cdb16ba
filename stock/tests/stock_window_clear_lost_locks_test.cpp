// The stock maintenance window: the reservation and lot audits, the warehouses opened for
// goods held for a customer or a supplier, and the average-cost recalculation.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "stock/lots/lot_movements.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/reservation/reservation.h"
#include "stock/reservation/reservation_audit.h"
#include "stock/screens/commands/stock_window_commands.h"
#include "stock/screens/repair/frmClear_Lost_Locks.h"
#include "stock/tests/stock_test_fixture.h"

namespace stock::test {
namespace {

constexpr int kYes = ui::vbYes, kNo = ui::vbNo, kOk = ui::vbOK;

class ClearLostLocksTest : public StockAreaTest {
 protected:
  void SetUp() override {
    StockAreaTest::SetUp();
    form.Show();
  }
  void TearDown() override {
    production_reservation_services() = {};
    form.Unload();
    StockAreaTest::TearDown();
  }
  ui_test::TestHost host;
  frmClear_Lost_Locks form;
};

TEST_F(ClearLostLocksTest, ReservationAuditReleasesWhatAServiceHolds) {
  host.answer(
      "Confirma início da analise? O tempo de processamento irá depender do número de "
      "empenhos ativos.",
      kNo);
  form.cmdProcessar.user_click();
  EXPECT_TRUE(form.Visible());

  product("P1");
  stock_row("P1", kMain, "10");
  std::string serial;
  ASSERT_TRUE(Stock_Reservations().Add_Lock("P1", 4, serial, "", "", "I1", "", kMain, ""));
  conn().execute("UPDATE Product SET prod_service = 1");  // became a service meanwhile
  host.answer(kYes);
  host.answer("Análise concluída com sucesso!", kOk);
  form.cmdProcessar.user_click();
  EXPECT_EQ(balance("P1", kMain), "10/0");
  EXPECT_EQ(form.cmdProcessar.Caption(), "Auditando empenho 1 de 1");
  EXPECT_FALSE(form.Visible());
}

TEST_F(ClearLostLocksTest, ReservationAuditGoesOnWithTheSalesThenTheProductionPass) {
  conn().execute(
      "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto) VALUES"
      " ('VENDA', 'Venda', 'S', 1);"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_moty_fkey) VALUES ('V1', 'VENDA');"
      "INSERT INTO Production_Order (pror_pkey, pror_qty) VALUES ('OP1', 5)");
  product("P1");
  stock_row("P1", kMain, "10");
  // An open item that holds nothing yet: only the sales pass reserves it.
  conn().execute(
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_almx_fkey,"
      " seli_qty) VALUES ('I1', 'V1', 'P1', $1, 4)",
      {db::Value(kMain)});
  std::vector<std::string> adjusted;
  production_reservation_services().Ajustar_Empenho = [&](const std::string& order,
                                                          const std::string& line) {
    adjusted.push_back(order + "/" + line);
    EXPECT_EQ(form.lblStatus.Caption(), "Auditando OP pendente 1 de 1");
  };
  host.answer(kYes);
  host.answer("Análise concluída com sucesso!", kOk);
  form.cmdProcessar.user_click();
  EXPECT_EQ(balance("P1", kMain), "6/4");
  EXPECT_EQ(adjusted, std::vector<std::string>{"OP1/"});
  EXPECT_FALSE(form.Visible());
}

TEST_F(ClearLostLocksTest, LotAuditRebuildsEveryLotAndDropsThePhantoms) {
  product("P1");
  conn().execute("INSERT INTO Moviment_Type (moty_pkey, moty_tipo) VALUES ('IN', 'E')");
  const std::string kard = scalar(
      "INSERT INTO Kardex (kard_data, kard_prod_fkey, kard_tipo, kard_moty_fkey, kard_almx_fkey,"
      " kard_qtde) VALUES (GETDATE(), 'P1', 'E', 'IN', $1, 7) RETURNING kard_pkey",
      {db::Value(kMain)});
  LotMovement m;
  m.sProd_Pkey = "P1";
  m.sLote = "L1";
  m.dQtde = 7;
  m.sKard_Pkey = kard;
  ASSERT_TRUE(Stock_Lots().Make_Moviment_Lote(m));
  conn().execute(
      "UPDATE Lote SET lote_saldo = 99; UPDATE Lote_Almoxarifado SET loax_saldo = 99;"
      "INSERT INTO Lote (lote_prod_fkey, lote_numero) VALUES ('P1', 'GHOST')");
  host.answer(kYes);
  host.answer("Análise concluída com sucesso!", kOk);
  form.cmdAuditar_Lotes.user_click();
  EXPECT_EQ(
      scalar("SELECT string_agg(lote_numero || ':' || trim_scale(lote_saldo), ',') FROM Lote"),
      "L1:7");
  EXPECT_EQ(number("SELECT loax_saldo FROM Lote_Almoxarifado"), "7");
  EXPECT_EQ(form.lblStatus.Caption(), "Auditando lote 2 de 2");
}

TEST_F(ClearLostLocksTest, HolderWarehousesOpenOnceWithABalanceRowPerActiveProduct) {
  conn().execute(
      "INSERT INTO Customer (cust_pkey, cust_alia) VALUES ('0100042', ' Padaria Sol '),"
      " ('0100043', NULL)");
  product("P1");
  product("P2", "01999999");     // direct sale
  product("P3", "01010101", 1);  // service
  product("P4");
  conn().execute("UPDATE Product SET prod_type = '4' WHERE prod_pkey = 'P4'");  // inactive
  Session().SessionId = "321";

  std::string chosen = "0100042";
  form.choose_customer = [&] { return chosen; };
  host.answer("Não existe almoxarifado aberto para o cliente selecionado.\n\nConfirma abertura?",
              ui::vbYes);
  host.answer("Almoxarigado aberto.", ui::vbOK);
  form.cmdAlmx_Cliente.user_click();
  EXPECT_EQ(scalar("SELECT concat_ws('|', almx_desc, almx_docu_numb, almx_site, almx_recebimento,"
                   " almx_wip, almx_terceiros, almx_cust_fkey, almx_criacao_sessa_id) FROM"
                   " Almoxarifados WHERE almx_cust_fkey IS NOT NULL"),
            "TERCEIROS | 00042 - PADARIA SOL|0000100042|001|t|t|f|0100042|321");
  EXPECT_EQ(scalar("SELECT string_agg(stoc_prod_fkey, ',') FROM Stock s JOIN Almoxarifados a ON"
                   " a.almx_pkey = s.stoc_almx_fkey WHERE a.almx_cust_fkey IS NOT NULL"),
            "P1");
  EXPECT_TRUE(form.Visible());

  host.answer("Almoxarigado aberto.", ui::vbOK);  // already open: nothing asked or written
  form.cmdAlmx_Cliente.user_click();
  EXPECT_EQ(scalar("SELECT count(*) FROM Almoxarifados WHERE almx_cust_fkey IS NOT NULL"), "1");

  chosen = "0100043";
  host.answer(ui::vbNo);
  form.cmdAlmx_Cliente.user_click();
  chosen = "";
  form.cmdAlmx_Cliente.user_click();
  EXPECT_EQ(scalar("SELECT count(*) FROM Almoxarifados WHERE almx_cust_fkey IS NOT NULL"), "1");

  form.choose_supplier = [] { return std::string("01000123456"); };
  host.answer(ui::vbYes);
  host.answer("Almoxarigado aberto.", ui::vbOK);
  form.cmdAlmx_Fornecedor.user_click();
  EXPECT_EQ(scalar("SELECT concat_ws('|', almx_desc, almx_docu_numb, almx_recebimento,"
                   " almx_terceiros, almx_dist_fkey) FROM Almoxarifados WHERE almx_dist_fkey IS"
                   " NOT NULL"),
            "TERCEIROS | 000123456 - |01000123456|f|t|01000123456");
}

TEST_F(ClearLostLocksTest, RecalculationAsksForADateThenEachWarehouse) {
  warehouse(kOther, "Loja");
  conn().execute(
      "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto) VALUES"
      " ('IN', 'Compra', 'E', 1)");
  product("P1");
  for (const char* cost : {"5", "8"}) {
    StockMovement m;
    m.dData_Movimento = vb::DateTime::from_parts(2026, 3, 2, 10, 0);
    m.sMovimentType = "IN";
    m.sProd_Pkey = "P1";
    m.dQtdeRef = 10;
    m.dCusto = *vb::Currency::parse(cost);
    m.sAlmx_Pkey = kMain;
    ASSERT_TRUE(Cls_Stock().Make_Moviment_New(m));
  }
  conn().execute("UPDATE Kardex SET kard_custo_medio = 1");

  host.answer_input(std::nullopt);  // Cancel asks again
  host.answer_input("2026-02-31");  // no such day
  host.answer_input("2026-03-01 15:00");
  host.answer("Deseja recalcular o custo médio no almoxarifado: Loja?", ui::vbNo);
  host.answer("Deseja recalcular o custo médio no almoxarifado: Principal?", ui::vbYes);
  host.answer("Recálculos efetuados.", ui::vbOK);
  form.cmdRecalcularMedio_Click();
  EXPECT_EQ(scalar("SELECT string_agg(kard_custo_medio::text, ',' ORDER BY kard_orde) FROM Kardex"),
            "5.0000,6.5000");
  EXPECT_FALSE(form.Visible());
}

TEST(StockWindowCommandsTest, TheCommandOpensTheWindowNotModal) {
  ui_test::TestHost host;
  shell::CommandRegistry registry;
  add_stock_window_commands(registry);
  const shell::CommandRegistry::Handler* open = registry.find("CALL_frmClear_Lost_Locks");
  ASSERT_NE(open, nullptr);
  (*open)();
  frmClear_Lost_Locks& form = Forms().get<frmClear_Lost_Locks>();
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(form.Caption(), "Auditoria de Empenhos");
  form.Unload();
}

}  // namespace
}  // namespace stock::test
