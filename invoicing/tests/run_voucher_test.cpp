// A voucher movement type makes a customer voucher instead of a document, with its items'
// measured quantities and built-in discounts, their stock exits and the order's installments,
// all or nothing; and similar products confirmed before the run move out of their warehouse.
#include <gtest/gtest.h>

#include "invoicing/tests/invoicing_fixture.h"

namespace invoicing::test {
namespace {

// Drives orders through InvoicingRun with the VENDA movement type flagged for vouchers, then reads
// the rows left in the database. SetUp sets that flag after the base fixture has prepared its
// data, so a test about ordinary documents has to set it back to 0. Dialog answers are queued on
// host before a run starts, and run_with hands the screen callbacks in. The tests of a refused run
// take footprint() after the last setup statement and compare it once the run has returned false.
class RunVoucherTest : public InvoicingTest {
 protected:
  void SetUp() override {
    InvoicingTest::SetUp();
    conn().execute("UPDATE Moviment_Type SET moty_vale = 1 WHERE moty_pkey = 'VENDA'");
  }
  // key and more are passed by reference, so a test can seed them and see whether the run wrote to
  // them. The request list is dropped, as no test here looks at it.
  bool run_with(InvoicingScreen screen, const std::string& order, std::string& key, bool& more) {
    InvoicingRun r(std::move(screen));
    std::vector<std::string> requests;
    return r.Faturar({order}, key, true, requests, more);
  }
};

// The first P1 item carries the worked case: 4 pieces of 2 by 3, sold at 90 against an original
// 100, give 24 units and a 10 % built-in discount. The second P1 item must stay separate, so
// merging items by product would fail here.
TEST_F(RunVoucherTest, OrderBecomesAVoucherWithItsStockAndInstallments) {
  const std::string order =
      released_order({{"P1", 4, 90}, {"P2", 1, 50}, {"P1", 2, 10}}, {{30, 60}, {60, 40}});
  // The filter on seli_orde gives measures to the first item alone; the other two keep their plain
  // quantities of 1 and 2.
  conn().execute(
      "UPDATE Sell_Order_Iten SET seli_comprimento = 2, seli_largura = 3, seli_orig_pric = 100"
      " WHERE seli_orde = 1");
  std::vector<std::string> printed;
  InvoicingScreen screen;
  screen.print_voucher = [&](const std::string& key) { printed.push_back(key); };
  host.answer_input(std::string("  Maria  "));
  host.answer("Confirma impressão do vale?", ui::vbYes);
  // Seeded with values a run could overwrite: a voucher is no fiscal document, so key must come
  // back as it went in, and more with it.
  std::string key = "unchanged";
  bool more = true;
  ASSERT_TRUE(run_with(screen, order, key, more)) << ::testing::PrintToString(host.dialog_texts());
  EXPECT_EQ(key, "unchanged");
  EXPECT_TRUE(more);
  EXPECT_EQ(count("Fiscal_Document_Out"), 0);
  const std::string voucher = scalar("SELECT buac_pkey FROM Buyer_Account");
  EXPECT_EQ(printed, (std::vector<std::string>{voucher}));
  EXPECT_EQ(scalar("SELECT concat_ws('|', buac_buye_name, buac_code, buac_site, buac_cust_fkey,"
                   " buac_moty_fkey) FROM Buyer_Account"),
            "Maria|0000000001|001|C1|VENDA");
  // 4 x 2 x 3 with 10 % built in; each item of the same product keeps its own quantity.
  EXPECT_EQ(scalar("SELECT string_agg(concat_ws(':', buai_prod_fkey, trim_scale(buai_qty),"
                   " trim_scale(buai_disc_perc_embutido)), ',' ORDER BY buai_qty) FROM"
                   " Buyer_Account_Iten"),
            "P2:1:0,P1:2:0,P1:24:10");
  // The order's counters move in ordered pieces, not measured units: the first item shows 4
  // invoiced although 24 went into the voucher.
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(seli_qty_faturar) || '/' ||"
                   " trim_scale(seli_qty_faturado), ',' ORDER BY seli_orde) FROM Sell_Order_Iten"),
            "0/4,0/1,0/2");
  // Three links for one order: the voucher is tied to the order item by item.
  EXPECT_EQ(
      scalar("SELECT count(*) FROM Buyer_Account_Sell_Order WHERE buse_buac_fkey = $1", {voucher}),
      "3");
  EXPECT_EQ(scalar("SELECT string_agg(buto_days || ':' || buto_perc, ',' ORDER BY buto_days)"
                   " FROM Buyer_Account_ToReceive"),
            "30:60,60:40");
  // The stock leaves through the voucher, consuming the order's reservations.
  EXPECT_EQ(balance("P1"), "74/0");
  // P1 drops by 24 + 2 = 26 to 74 and P2 by 1 to 99, both from 100.
  EXPECT_EQ(balance("P2"), "99/0");
  // The installments stay in the voucher's own table; no receivable is opened for them.
  EXPECT_EQ(count("Account_ToReceive"), 0);
}

TEST_F(RunVoucherTest, BuyerNameDefaultsAndFailuresKeepNothing) {
  struct Case {
    const char* name;
    std::optional<std::string> typed;
    bool breaks;  // a stock exit is refused
  };
  // The refusing case has to stay last: its trigger on Kardex is not dropped inside the loop, so a
  // case after it would have its stock exits refused as well.
  const Case cases[] = {
      {"blank name", std::string("   "), false},
      {"cancelled box", std::nullopt, false},
      {"refused stock exit", std::string("João"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Vouchers of the previous case go first, because the name and the counts below are read
    // without a filter.
    conn().execute("DELETE FROM Buyer_Account_Iten; DELETE FROM Buyer_Account");
    const std::string order = released_order({{"P1", 1}});
    if (c.breaks) {
      conn().execute(
          "CREATE FUNCTION refuse_exit() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE"
          " EXCEPTION 'saída recusada'; END $$;"
          "CREATE TRIGGER refuse_exit BEFORE INSERT ON Kardex FOR EACH ROW EXECUTE FUNCTION"
          " refuse_exit()");
      host.answer(ui::vbOK);  // the error handler's report
      host.answer(ui::vbOK);  // the run's message
    } else {
      host.answer("Confirma impressão do vale?", ui::vbNo);
    }
    host.answer_input(c.typed);
    // Taken once the order and the trigger exist, so the comparison sees the effects of the run
    // and not those of the setup.
    const std::string before = footprint();
    std::string key;
    bool more = false;
    EXPECT_EQ(run_with({}, order, key, more), !c.breaks);
    if (c.breaks) {
      EXPECT_EQ(footprint(), before);
      EXPECT_EQ(count("Buyer_Account"), 0);
      EXPECT_EQ(count("Buyer_Account_Iten"), 0);
    } else {
      EXPECT_EQ(scalar("SELECT buac_buye_name FROM Buyer_Account"), "NOME NAO ESPECIFICADO");
    }
  }
}

TEST_F(RunVoucherTest, AnItemWithANullOrNegativeMeasureStopsTheVoucher) {
  for (const char* width : {"NULL", "-1"}) {
    SCOPED_TRACE(width);
    const std::string order = released_order({{"P1", 2}, {"P2", 1}});
    // The width is joined in as SQL text so that NULL arrives as the keyword. The order key in the
    // filter leaves the order of the previous pass alone, and P1 stays measurable: one bad item
    // has to hold back the whole voucher.
    conn().execute(std::string("UPDATE Sell_Order_Iten SET seli_largura = ") + width +
                       " WHERE seli_vivi_fkey = $1 AND seli_prod_fkey = 'P2'",
                   {order});
    host.answer_input(std::string("Ana"));
    host.answer(
        "O item \"P2\" do pedido tem comprimento ou largura nulos ou negativos. Corrija as "
        "medidas do item; nada foi faturado.",
        ui::vbOK);
    const std::string before = footprint();
    std::string key;
    bool more = false;
    EXPECT_FALSE(run_with({}, order, key, more));
    EXPECT_EQ(footprint(), before);
    EXPECT_EQ(count("Buyer_Account"), 0);
  }
}

TEST_F(RunVoucherTest, SimilarProductsMoveOutOfTheirWarehouseOnceConfirmed) {
  // Back to ordinary documents, since the exit checked at the end is tied to a fiscal document.
  conn().execute("UPDATE Moviment_Type SET moty_vale = 0 WHERE moty_pkey = 'VENDA'");
  stocked_product("S1");
  // Both rows point at S1, but one has a warehouse. P1's row gives 4 x 0.5 = 2, the quantity in
  // the question; P2's row has a NULL warehouse and adds nothing, otherwise the question would
  // show 3.
  conn().execute(
      "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('W2', 'Terceiros');"
      "INSERT INTO Product_Similar (prsi_prod_fkey, prsi_prod_simi_fkey, prsi_almx_fkey,"
      " prsi_quantidade) VALUES ('P1', 'S1', 'W2', 0.5), ('P2', 'S1', NULL, 1)");
  // P1 also has stock in the similar products' warehouse.
  stock::StockMovement entry;
  entry.dData_Movimento = vb::DateTime::from_parts(2024, 1, 2, 9, 0, 0);
  entry.sMovimentType = "ENTRA";
  entry.sProd_Pkey = "P1";
  entry.dQtdeRef = 10;
  // This is the one entry of P1 in W2, so the average cost expected on the exit is exactly 3.
  entry.dCusto = vb::Currency::from_units(3);
  entry.sAlmx_Pkey = "W2";
  ASSERT_TRUE(stock::Cls_Stock().Make_Moviment_New(entry));
  const std::string order = released_order({{"P1", 4}, {"P2", 1}});
  const std::string code =
      scalar("SELECT btrim(prod_bar__code) FROM Product WHERE prod_pkey = 'S1'");
  const std::string desc = scalar("SELECT prod_desc FROM Product WHERE prod_pkey = 'S1'");
  const std::string question =
      "Os produtos abaixo serão movimentados no almoxarifado [Terceiros]:\n\n[" + code + "]-[" +
      desc + "] - Qtde: 2\n\nConfirma essa posição?";

  // Declined first: the run leaves the order as it was, so the same order can be invoiced again
  // below.
  host.answer(question, ui::vbNo);
  const std::string before = footprint();
  std::string key;
  EXPECT_FALSE(invoice({order}, key));
  EXPECT_EQ(footprint(), before);

  host.answer(question, ui::vbYes);
  // The exit is booked on P1 although the question lists S1. The filter on kard_fiou_fkey leaves
  // out the entry made above, and key now holds the new document's key, which ends the memo.
  ASSERT_TRUE(invoice({order}, key)) << ::testing::PrintToString(host.dialog_texts());
  // At the average cost of that warehouse.
  EXPECT_EQ(
      scalar("SELECT concat_ws('|', kard_prod_fkey, kard_almx_fkey, trim_scale(kard_qtde),"
             " trim_scale(kard_custo), kard_memo) FROM Kardex WHERE kard_almx_fkey = 'W2'"
             " AND kard_fiou_fkey IS NOT NULL"),
      "P1|W2|2|3|SISTEMA: MOVIMENTAÇÃO AUTOMÁTICA RETORNO PRODUTO DE TERCEIRO FIOU_PKEY: " + key);
}

}  // namespace
}  // namespace invoicing::test
