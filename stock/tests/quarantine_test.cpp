// Quarantine: pending balances of received lots, the release as a paired exit and entry with
// its history row, the refusals that write nothing, and the quarantine and WIP totals.
#include "stock/quarantine/quarantine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/testing/support.h"
#include "stock/lots/lot_movements.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/tests/stock_test_fixture.h"

namespace stock::test {
namespace {

using voq::test::error_of;

class QuarantineTest : public StockAreaTest {
 protected:
  void SetUp() override {
    StockAreaTest::SetUp();
    install_lot_posting();
    conn().execute(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc, almx_quarentena, almx_wip_picking)"
        " VALUES ('Q1', 'Quarentena', true, false), ('Q2', 'Quarentena 2', true, false),"
        " ('WIP', 'Separação', false, true);"
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_quarentena_saida, moty_quarentena_entrada) VALUES"
        " ('IN', 'Compra', 'E', 1, 0, 0), ('OUT', 'Consumo', 'S', 1, 0, 0),"
        " ('QS', 'Saída da quarentena', 'S', 1, 1, 0), ('QE', 'Entrada liberada', 'E', 1, 0, 1);"
        // A release bounded by the whole quarantine stock may take one warehouse below zero.
        "UPDATE Moviment_Type SET moty_stock_negative = 1 WHERE moty_pkey = 'QS'");
    product("P1");
  }
  // Posts a movement of P1 through the stock posting; returns its kardex key.
  std::string post(const std::string& type, double qty, const std::string& warehouse,
                   const std::string& lot = "L1", const std::string& item = "IT1",
                   const std::string& prom = "") {
    StockMovement m;
    m.dData_Movimento = conn().server_now();
    m.sMovimentType = type;
    m.sProd_Pkey = "P1";
    m.dQtdeRef = qty;
    m.dCusto = *vb::Currency::parse("2");
    m.sAlmx_Pkey = warehouse;
    m.sLote = lot;
    m.sFiit_Pkey = item;
    EXPECT_TRUE(Cls_Stock().Make_Moviment_New(m));
    return m.sKardPkey;
  }
  QuarantineRelease release(double qty) {
    QuarantineRelease r;
    r.sMoty_Entrada = "QE";
    r.sMoty_Saida = "QS";
    r.sAlmx_Origem = "Q1";
    r.sAlmx_Destino = kMain;
    r.sDocumento = "NF-77";
    r.sProd_Pkey = "P1";
    r.dQtde_Liberada = qty;
    r.dCusto = *vb::Currency::parse("2");
    r.sLote = "L1";
    r.sFiit_Pkey = "IT1";
    r.sMemo = "Liberação";
    r.sCuse_Pkey = "0000000042";
    return r;
  }
  std::string written() {
    return scalar(
        "SELECT (SELECT count(*) FROM Kardex) || '/' || (SELECT count(*) FROM"
        " Kardex_Lote) || '/' || (SELECT count(*) FROM Historico_Quarentena)");
  }
  Stock_Quarantine quarantine;
};

TEST_F(QuarantineTest, PendingBalanceCountsOnlyRealExitsAndReleases) {
  post("IN", 10, "Q1");
  post("OUT", 4, "Q1");
  EXPECT_EQ(quarantine.Get_Saldo_Pendente_Quarentena("P1", "L1", "IT1", ""), 6);
  EXPECT_FALSE(quarantine.Teve_Quarentena_Liberada("P1", "L1", "IT1", ""));

  // A cancellation row takes the lot out without being an exit: nothing is subtracted.
  KardexMovement c;
  c.dData_Movimento = conn().server_now();
  c.sProd_Pkey = "P1";
  c.sMovimentType = "IN";
  c.sTipo = "C";
  c.dQtde = 1;
  c.dCusto = *vb::Currency::parse("2");
  c.sAlmx_Pkey = "Q1";
  c.sLote = "L1";
  c.sFiit_Pkey = "IT1";
  Cls_Stock().Make_Kardex_Moviment_New(c);
  EXPECT_EQ(quarantine.Get_Saldo_Pendente_Quarentena("P1", "L1", "IT1", ""), 6);

  ASSERT_TRUE(quarantine.Liberar_Quarentena(release(2.5)));
  EXPECT_TRUE(quarantine.Teve_Quarentena_Liberada("P1", "L1", "IT1", ""));
  EXPECT_EQ(quarantine.Get_Saldo_Pendente_Quarentena("P1", "L1", "IT1", ""), 3.5);
  EXPECT_EQ(Stock_Lots().GetSaldo_Lote("P1", "L1", kMain), 2.5);
  EXPECT_EQ(scalar("SELECT concat_ws(',', hsqr_fiit_fkey, hsqr_prom_fkey, hsqr_lote,"
                   " trim_scale(hsqr_qtde), hsqr_login_cuse_fkey, hsqr_liberacao_cuse_fkey)"
                   " FROM Historico_Quarentena"),
            "IT1,L1,2.5,0000000007,0000000042");
  // The exit and the entry are paired by one key and carry the document number.
  EXPECT_EQ(scalar("SELECT count(DISTINCT kard_transf_almx_chave) || ' ' ||"
                   " string_agg(kard_almx_fkey || ':' || kard_tipo, ',' ORDER BY kard_orde)"
                   " FROM Kardex WHERE kard_transf_almx_chave IS NOT NULL"
                   " AND kard_docu_numb = 'NF-77'"),
            std::string("1 Q1:S,") + kMain + ":E");
}

TEST_F(QuarantineTest, PendingBalanceByProductionMovementOrWithoutLots) {
  // Output of a production movement, written as its posting leaves it: kardex rows naming the
  // production movement and a lot movement on each.
  const auto produced = [&](double qty, const std::string& warehouse, const std::string& lot) {
    LotMovement m;
    m.sProd_Pkey = "P1";
    m.sLote = lot;
    m.dQtde = qty;
    m.sKard_Pkey = scalar(
        "INSERT INTO Kardex (kard_data, kard_prod_fkey, kard_tipo, kard_moty_fkey, kard_almx_fkey,"
        " kard_qtde, kard_actu_qtde, kard_lock_qtde, kard_custo, kard_custo_medio, kard_prom_fkey)"
        " VALUES (GETDATE(), 'P1', 'E', 'IN', $1, $2, $2, 0, 2, 2, 'PM1')"
        " RETURNING kard_pkey",
        {db::Value(warehouse), db::Value(qty)});
    ASSERT_TRUE(Stock_Lots().Make_Moviment_Lote(m));
  };
  produced(4, "Q1", "A");
  produced(3, "Q2", "B");
  produced(5, kMain, "C");  // not a quarantine warehouse
  post("IN", 2, "Q1", "", "");
  EXPECT_EQ(quarantine.Get_Saldo_Pendente_Quarentena("P1", "", "", "PM1"), 7);
  EXPECT_EQ(quarantine.Get_Saldo_Pendente_Quarentena("P1", "B", "", "PM1"), 3);
  EXPECT_EQ(quarantine.Get_Saldo_Pendente_Quarentena("P1", "", "", ""), 9);
  EXPECT_THAT(
      error_of([&] { quarantine.Get_Saldo_Pendente_Quarentena("P1", "A", "", ""); }).description(),
      ::testing::HasSubstr("exige o item"));
  EXPECT_THAT(
      error_of([&] { quarantine.Teve_Quarentena_Liberada("P1", "A", " ", ""); }).description(),
      ::testing::HasSubstr("exige o item"));
}

TEST_F(QuarantineTest, ReleaseIsBoundedByTheWholeQuarantineStock) {
  post("IN", 3, "Q1");
  post("IN", 2, "Q2", "L2");
  EXPECT_EQ(quarantine.Get_Saldo_Quarentena("P1"), 5);
  const std::string before = written();
  EXPECT_FALSE(quarantine.Liberar_Quarentena(release(5.01)));
  EXPECT_EQ(written(), before);
  QuarantineRelease unknown = release(1);
  unknown.sMoty_Entrada = "NO-SUCH";
  EXPECT_FALSE(quarantine.Liberar_Quarentena(unknown));
  EXPECT_EQ(written(), before);
  EXPECT_TRUE(quarantine.Liberar_Quarentena(release(5)));  // 5 is not below 5
  EXPECT_EQ(quarantine.Get_Saldo_Quarentena("P1"), 0);
}

TEST_F(QuarantineTest, WorkInProgressTotalCountsFreeAndReserved) {
  post("IN", 6, "WIP", "");
  conn().execute(
      "UPDATE Stock SET stoc_actu_qty = 4, stoc_lock_qty = 2 WHERE stoc_almx_fkey = 'WIP'");
  EXPECT_EQ(quarantine.Get_Saldo_WIP("P1"), 6);
  EXPECT_EQ(quarantine.Get_Saldo_Quarentena("P1"), 0);
}

}  // namespace
}  // namespace stock::test
