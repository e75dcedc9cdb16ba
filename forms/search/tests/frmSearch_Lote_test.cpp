// The lot search on the real database: the lots listed with and without the technical-sheet
// components (balances not zero, undated lots first, then by balance), their shown texts and
// total, the locate box, and what choosing and closing hand back.
#include "forms/screens/search/frmSearch_Lote.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tests/session_test.h"
#include "forms/screens/search/Cls_Search_Lote.h"
#include "platform/ui_test/test_host.h"
#include "stock/posting/stock_store.h"

namespace {

using Strings = std::vector<std::string>;

// The three tests share the rows seeded here, so changing a balance, a date or a measure shifts
// the orders, totals and texts they expect.
class LotSearchTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    stock::install_stock_services();
    // The bar code is stored with blanks around it, while the caption checked later is "[100] -
    // [CHAPA]", so the dialog has to trim it. Only PA points to a sheet; C1 has none of its own.
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_prmo_fkey) VALUES"
        " ('PA', ' 100 ', 'CHAPA', 'M1'), ('C1', '200', 'BOBINA', NULL)");
    conn().execute("INSERT INTO Product_Mount (prmo_pkey) VALUES ('M1')");
    // The sheet lists the product itself too: its lots come from both halves of the union.
    conn().execute(
        "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey) VALUES"
        " ('I1', 'M1', 'C1'), ('I2', 'M1', 'PA')");
    // L4 has more than two decimals in both measures, so that cutting and rounding give different
    // results: 2.345 must come back as 2.34 and not 2.35, and 1.2999 as 1.29 and not 1.30.
    conn().execute(
        "INSERT INTO Lote (lote_prod_fkey, lote_numero, lote_validade, lote_comprimento,"
        " lote_largura) VALUES ('PA', 'L1', '2026-05-01', 1, 1), ('PA', 'L2', NULL, 0, 0),"
        " ('PA', 'L3', NULL, 0, 0), ('PA', 'L4', '2026-05-01', 2.345, 1.2999),"
        " ('PA', 'L5', NULL, 0, 0), ('C1', 'K1', NULL, 0, 0)");
    // In W1 the lots of PA sum to -2 + 3.5 + 5 = 6.50, and K1 of the component adds 1 to make
    // 7.50. L3 has a zero balance and must not be listed, while the negative L2 must. L5 lies only
    // in W2.
    conn().execute(
        "INSERT INTO Lote_Almoxarifado (loax_almx_fkey, loax_prod_fkey, loax_numero, loax_saldo)"
        " VALUES ('W1', 'PA', 'L1', 5), ('W1', 'PA', 'L2', -2), ('W1', 'PA', 'L3', 0),"
        " ('W1', 'PA', 'L4', 3.5), ('W2', 'PA', 'L5', 9), ('W1', 'C1', 'K1', 1)");
    // The entry date expected for PA's L1 is 2 January, the earlier of its two 'E' rows. The 'S'
    // row and the row of C1, which has the same lot number, are both older, so ignoring the
    // movement type or the product would show a wrong date.
    conn().execute(
        "INSERT INTO Kardex_Lote (klot_prod_fkey, klot_lote_numero_fkey, klot_tipo, klot_data)"
        " VALUES ('PA', 'L1', 'E', '2026-01-05'), ('PA', 'L1', 'E', '2026-01-02'),"
        " ('PA', 'L1', 'S', '2026-01-01'), ('C1', 'L1', 'E', '2025-12-01')");
  }

  // Reads the lot numbers in grid order, so comparing the result checks the sorting as well as the
  // contents.
  static Strings lots(frmSearch_Lote& d) {
    Strings out;
    for (int i = 0; i < d.rptLotes.Rows().Count(); ++i) {
      out.push_back(d.rptLotes.Rows().Row(i).Record()->Item(0).Value().text_or_empty());
    }
    return out;
  }

  ui_test::TestHost host;
};

TEST_F(LotSearchTest, TheListHoldsTheLotsWithABalanceInTheWarehouse) {
  struct Case {
    std::string product;
    bool components;
    std::string warehouse;
    Strings lots;
    std::string total;
  } cases[] = {
      {"PA", false, "W1", {"L2", "L4", "L1"}, "6,50"},
      {"PA", true, "W1", {"L2", "K1", "L4", "L1"}, "7,50"},
      {"PA", false, "W2", {"L5"}, "9,00"},
      {"PA", false, "", {}, "0,00"},
      {"x' OR '1'='1", true, "W1", {}, "0,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.product + (c.components ? " with components in " : " in ") + c.warehouse);
    frmSearch_Lote d;
    d.Almx_Pkey = c.warehouse;
    d.Herdar_Lote_Filho = c.components;
    // The product goes last: the rows are read straight after this call, without a Show, so the
    // warehouse and the component switch must already be set.
    d.SetProd_Pkey(c.product);
    EXPECT_EQ(lots(d), c.lots);
    ASSERT_EQ(d.rptLotes.FooterRecords().Count(), 1);
    EXPECT_EQ(d.rptLotes.FooterRecords().Record(0).Item(1).Caption(), c.total);
  }
}

TEST_F(LotSearchTest, TheRowsShowTheirFormatsAndTheLocateBoxOnlyMovesTheFocus) {
  frmSearch_Lote d;
  d.Almx_Pkey = "W1";
  d.SetProd_Pkey("PA");
  EXPECT_EQ(d.panProduto.Caption(), "[100] - [CHAPA]");
  const char* headers[] = {"Lote", "Saldo", "Validade", "Entrada", "Comprimento", "Largura"};
  ASSERT_EQ(d.rptLotes.Columns().Count(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(d.rptLotes.Columns().Column(i).Caption(), headers[i]);
    EXPECT_TRUE(d.rptLotes.Columns().Column(i).Visible());
  }
  // Column 0, the lot number, is skipped; the other five are compared as the texts the user sees.
  auto shown = [&](int row) {
    Strings out;
    const ui::ReportRecord& r = *d.rptLotes.Rows().Row(row).Record();
    for (int i = 1; i < 6; ++i) out.push_back(r.Item(i).Caption());
    return out;
  };
  // A lot without a validity date shows N/A, but one without an entry shows an empty text. The
  // measures keep two to four decimals as needed: 0 gives "0,00", 2.345 gives "2,345" and 1.2999
  // stays whole.
  EXPECT_EQ(shown(0), (Strings{"-2,00", "N/A", "", "0,00", "0,00"}));
  EXPECT_EQ(shown(1), (Strings{"3,50", "01/05/2026", "", "2,345", "1,2999"}));
  EXPECT_EQ(shown(2), (Strings{"5,00", "01/05/2026", "02/01/2026", "1,00", "1,00"}));

  d.Show();
  // Only the entry date of L1, 02/01/2026, contains this text, so the box is shown to look at
  // columns other than the lot number.
  d.txtLocalizar.user_type("02/01");
  EXPECT_EQ(d.rptLotes.FocusedRow(), &d.rptLotes.Rows().Row(2));
  d.txtLocalizar.user_type("zz");
  EXPECT_EQ(d.rptLotes.FocusedRow(), &d.rptLotes.Rows().Row(2)) << "no match changes nothing";
  EXPECT_EQ(d.rptLotes.Rows().Count(), 3);
  d.Unload();
}

TEST_F(LotSearchTest, ChoosingKeepsTheLotWithItsMeasuresCutAndClosingChoosesNothing) {
  struct Case {
    const char* name;
    std::function<void(frmSearch_Lote&)> user;
    bool chosen;
    std::string lot;
    double length, width;
  } cases[] = {
      {"double-click",
       [](frmSearch_Lote& d) { d.rptLotes.user_double_click(d.rptLotes.Rows().Row(1)); }, true,
       "L4", 2.34, 1.29},
      {"nothing selected, then Enter in the grid",
       [this](frmSearch_Lote& d) {
         // The answer is queued before the click because the message comes up inside it. The
         // refusal leaves the dialog open, so the same visit can go on to select a row and choose
         // it with Enter.
         host.answer("Selecione um lote primeiro.", ui::vbOK);
         d.cmdSelecionar.user_click();
         EXPECT_TRUE(d.Visible());
         d.rptLotes.user_select(d.rptLotes.Rows().Row(2));
         d.user_key(ui::vbKeyReturn);
       },
       true, "L1", 1, 1},
      {"a row, then Esc",
       [](frmSearch_Lote& d) {
         // A row is selected before Esc so that the empty result proves the selection is dropped.
         d.rptLotes.user_select(d.rptLotes.Rows().Row(2));
         d.user_key(ui::vbKeyEscape);
       },
       false, "", 0, 0},
      {"the close box", [](frmSearch_Lote& d) { d.user_close(); }, false, "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The scripted user runs while ShowSearch is waiting on the modal dialog, so it has to be
    // registered first.
    host.on_modal<frmSearch_Lote>(c.user);
    Cls_Search_Lote search;
    EXPECT_EQ(search.ShowSearch("PA", false, "W1"), c.chosen);
    EXPECT_EQ(search.Lote_Numero(), c.lot);
    EXPECT_DOUBLE_EQ(search.Lote_Comprimento(), c.length);
    EXPECT_DOUBLE_EQ(search.Lote_Largura(), c.width);
  }
}

}  // namespace
