// Lot movements posted beside kardex rows, the lot balances rebuilt from them, return chains,
// picks for sale-order items and the clean-up of lots nothing names any more.
#include "stock/lots/lot_movements.h"

#include <gtest/gtest.h>

#include "platform/vb/datetime.h"
#include "stock/tests/stock_test_fixture.h"

namespace stock::test {
namespace {

class LotMovementTest : public StockAreaTest {
 protected:
  void SetUp() override {
    StockAreaTest::SetUp();
    warehouse(kOther, "Loja");
    product("P1");
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey, moty_tipo) VALUES ('IN', 'E'), ('OUT', 'S')");
  }
  // A kardex row of P1; returns its key.
  std::string kardex(const std::string& tipo, const std::string& type,
                     const std::string& warehouse = kMain, const std::string& extra_cols = "",
                     const std::string& extra_vals = "") {
    return scalar(
        "INSERT INTO Kardex (kard_data, kard_prod_fkey, kard_tipo, kard_moty_fkey,"
        " kard_almx_fkey, kard_qtde" +
            extra_cols + ") VALUES ('2026-03-02 10:00', 'P1', $1, $2, $3, 1" + extra_vals +
            ") RETURNING kard_pkey",
        {db::Value(tipo), db::Value(type), db::Value(warehouse)});
  }
  // Posts a lot movement of lot L1 on the kardex row; returns the lot movement's key.
  std::string post(const std::string& kard, double qty, double length = 0,
                   const std::string& parent = "", const std::string& expiry = "") {
    LotMovement m;
    m.sProd_Pkey = "P1";
    m.sLote = " L1 ";
    m.sValidade = expiry;
    m.dData_Registro = vb::DateTime::from_parts(2026, 3, 2, 10, 0);
    m.dQtde = qty;
    m.sKard_Pkey = kard;
    m.dComprimento = length;
    m.dLargura = 2.5;
    m.sKlot_Pai_Retorno_Pkey = parent;
    m.bLimpar_Lotes_Fantasmas = true;
    EXPECT_TRUE(lots.Make_Moviment_Lote(m));
    EXPECT_EQ(m.sLote, "L1");
    return m.sRET_Klot_Pkey;
  }
  // "balance length | warehouse:balance ..." of lot L1; "<none>" without the lot row.
  std::string lot() {
    return scalar(
        "SELECT trim_scale(lote_saldo)::text || ' ' || trim_scale(lote_comprimento)::text || ' |' "
        "||"
        " COALESCE((SELECT string_agg(' ' || loax_almx_fkey || ':' || trim_scale(loax_saldo)::text,"
        " '' ORDER BY loax_almx_fkey) FROM Lote_Almoxarifado WHERE loax_prod_fkey = 'P1'"
        " AND loax_numero = 'L1'), '') FROM Lote WHERE lote_prod_fkey = 'P1' AND lote_numero = "
        "'L1'");
  }
  Stock_Lots lots;
};

TEST_F(LotMovementTest, BalancesPerWarehouseKeepOnlyWhatIsAboveZero) {
  post(kardex("E", "IN", kMain), 10);
  post(kardex("S", "OUT", kMain), 12);
  post(kardex("E", "IN", kOther), 5);
  EXPECT_EQ(lot(), std::string("3 0 | ") + kOther + ":5");
  EXPECT_EQ(lots.Get_Total_Saidas_Lote("P1", "L1"), 12);
  EXPECT_EQ(lots.GetSaldo_Lote("P1", "L1", kMain), 0);

  post(kardex("S", "OUT", kOther), 5);
  post(kardex("E", "IN", kMain), 2);
  EXPECT_EQ(lot(), "0 0 |");  // entries and exits cancel out: the lot stays, no warehouse row
}

TEST_F(LotMovementTest, ACancellationRowMovesAgainstItsMovementType) {
  struct Case {
    const char* type;
    const char* lot_kind;
  } cases[] = {{"IN", "S"}, {"OUT", "E"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::string klot = post(kardex("C", c.type), 1);
    EXPECT_EQ(scalar("SELECT klot_tipo FROM Kardex_Lote WHERE klot_pkey = $1", {db::Value(klot)}),
              c.lot_kind);
  }
}

TEST_F(LotMovementTest, TheMovementCarriesTheKardexRowsLinks) {
  const std::string kard =
      kardex("E", "IN", kMain, ", kard_fiou_fkey, kard_fiin_fkey, kard_prom_fkey",
             ", 'FO1', 'FI1', 'PM1'");
  LotMovement m;
  m.sProd_Pkey = "P1";
  m.sLote = "L1";
  m.dQtde = 2.5;
  m.sKard_Pkey = kard;
  m.bLoteAutomatico = true;
  m.sFiit_Pkey_Especifico = " IT9 ";
  ASSERT_TRUE(lots.Make_Moviment_Lote(m));
  EXPECT_EQ(scalar("SELECT concat_ws(',', klot_fiou_fkey, klot_fiin_fkey, klot_prom_fkey,"
                   " klot_fiit_fkey, klot_kard_fkey, klot_auto, klot_osit_fkey, klot_memo)"
                   " FROM Kardex_Lote WHERE klot_pkey = $1",
                   {db::Value(m.sRET_Klot_Pkey)}),
            "FO1,FI1,PM1,IT9," + kard + ",1,");
}

TEST_F(LotMovementTest, TheLengthIsASignedSumOfMovementsOutsideReturnChains) {
  const std::string first = post(kardex("E", "IN"), 10, 10);
  post(kardex("S", "OUT"), 1, 4);
  EXPECT_EQ(lot(), std::string("9 6 | ") + kMain + ":9");
  post(kardex("E", "IN"), 1, 3, first);  // a return child: its quantity counts, not its length
  EXPECT_EQ(lot(), std::string("10 6 | ") + kMain + ":10");
  post(kardex("E", "IN"), 1, -2, first);
  EXPECT_EQ(lot(), std::string("11 4 | ") + kMain + ":11");
  post(kardex("E", "IN"), 1, 5, "00000000-0000-0000-0000-000000000000");  // no parent
  EXPECT_EQ(lot(), std::string("12 9 | ") + kMain + ":12");
}

TEST_F(LotMovementTest, ExpiryAndWidthComeFromTheCreatingMovementOnly) {
  struct Case {
    const char* expiry;
    const char* stored;
  } cases[] = {{"não é data", "<null>"}, {"31/12/2027", "2027-12-31"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expiry);
    conn().execute("DELETE FROM Lote");
    conn().execute("DELETE FROM Kardex_Lote");
    post(kardex("E", "IN"), 1, 0, "", c.expiry);
    EXPECT_EQ(scalar("SELECT to_char(lote_validade, 'YYYY-MM-DD') FROM Lote"), c.stored);
    LotMovement later;
    later.sProd_Pkey = "P1";
    later.sLote = "L1";
    later.sValidade = "01/01/2030";
    later.dLargura = 9;
    later.dQtde = 1;
    later.sKard_Pkey = kardex("E", "IN");
    ASSERT_TRUE(lots.Make_Moviment_Lote(later));
    EXPECT_EQ(scalar("SELECT to_char(lote_validade, 'YYYY-MM-DD') FROM Lote"), c.stored);
    EXPECT_EQ(number("SELECT lote_largura FROM Lote"), "2.5");
  }
}

TEST_F(LotMovementTest, APickForASaleOrderItemWritesOnlyThePick) {
  LotMovement m;
  m.sProd_Pkey = "P1";
  m.sLote = " L7 ";
  m.dQtde = 3.25;
  m.sKard_Pkey = "999";
  m.sSeli_Pkey = "SEL1";
  ASSERT_TRUE(lots.Make_Moviment_Lote(m));
  EXPECT_EQ(m.sRET_Klot_Pkey, "");
  EXPECT_EQ(scalar("SELECT sift_seli_fkey || ' ' || sift_lote_numero_fkey || ' ' ||"
                   " trim_scale(sift_qtde)::text || ' ' || (sift_selected_tag <> sift_pkey)::text"
                   " FROM Sell_Order_Iten_Fat_Series"),
            "SEL1 L7 3.25 true");
  EXPECT_EQ(scalar("SELECT count(*) FROM Lote") + scalar("SELECT count(*) FROM Kardex_Lote"), "00");
  const std::string sift = scalar("SELECT sift_pkey FROM Sell_Order_Iten_Fat_Series");
  lots.Delete_Lote(false, "", sift);
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order_Iten_Fat_Series"), "0");
}

TEST_F(LotMovementTest, AnUnknownKardexRowIsRefusedWithNothingWritten) {
  for (const char* key : {"424242", "", "12; DROP TABLE Lote"}) {
    SCOPED_TRACE(key);
    LotMovement m;
    m.sProd_Pkey = "P1";
    m.sLote = "L1";
    m.dQtde = 1;
    m.sKard_Pkey = key;
    m.bTransaction = true;
    EXPECT_FALSE(lots.Make_Moviment_Lote(m));
    EXPECT_EQ(m.sRET_Klot_Pkey, "");
  }
  EXPECT_EQ(scalar("SELECT count(*) FROM Lote") + scalar("SELECT count(*) FROM Kardex_Lote"), "00");
}

TEST_F(LotMovementTest, DeletingAParentTakesItsDirectChildrenAndCleansThePhantomLot) {
  const std::string parent = post(kardex("E", "IN"), 10, 10);
  const std::string child = post(kardex("S", "OUT"), 4, -4, parent);
  const std::string grandchild = post(kardex("E", "IN"), 1, 0, child);

  lots.Delete_Lote(true, child, "");  // the child and its own children
  EXPECT_EQ(scalar("SELECT string_agg(klot_pkey, ',') FROM Kardex_Lote"), parent);
  EXPECT_EQ(lot(), std::string("10 10 | ") + kMain + ":10");

  const std::string second = post(kardex("S", "OUT"), 2, 0, parent);
  lots.Delete_Lote(false, "no-such-movement", "");
  EXPECT_EQ(scalar("SELECT count(*) FROM Kardex_Lote"), "2");
  lots.Delete_Lote(false, parent, "");
  EXPECT_EQ(scalar("SELECT count(*) FROM Kardex_Lote"), "0");
  EXPECT_EQ(lot(), "<none>");  // nothing names the lot any more
  EXPECT_EQ(scalar("SELECT count(*) FROM Lote_Almoxarifado"), "0");
  (void)grandchild;
  (void)second;
}

TEST_F(LotMovementTest, BalanceQueriesKeepEveryDecimal) {
  post(kardex("E", "IN"), 3.999);
  EXPECT_DOUBLE_EQ(lots.GetSaldo_Lote("P1", "L1", kMain), 3.999);
  EXPECT_EQ(lots.GetSaldo_Lote("P1", "L1", kOther), 0);
  EXPECT_EQ(lots.Get_Total_Saidas_Lote("P1", "L1"), 0);
}

}  // namespace
}  // namespace stock::test
