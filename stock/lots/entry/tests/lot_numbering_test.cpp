// Automatic lot numbers: the document, running, branch, production-order and square-metre
// rules, the panels of the last automatic lot, the refusals of the command and of the pieces
// dialog, and two workstations numbering at once.
#include "stock/lots/entry/lot_numbering.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/screens/forms/form_instances.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "stock/lots/lot_movements.h"
#include "stock/screens/lots/entry/frmLotes.h"
#include "stock/screens/lots/entry/frmLotes_M2_Entrada.h"
#include "stock/tests/stock_test_fixture.h"

namespace stock::test {
namespace {

using namespace stock::lots;

// A fixed day of January 2025, whatever today is.
vb::DateTime jan2025() { return vb::DateTime::from_parts(2025, 1, 15, 9, 0); }

class LotNumberingTest : public StockAreaTest {
 protected:
  void SetUp() override {
    StockAreaTest::SetUp();
    conn().execute("INSERT INTO Moviment_Type (moty_pkey, moty_tipo) VALUES ('IN', 'E')");
    product("P1");
  }
  std::string kardex(double qty, const std::string& prod = "P1") {
    return scalar(
        "INSERT INTO Kardex (kard_data, kard_prod_fkey, kard_tipo, kard_moty_fkey,"
        " kard_almx_fkey, kard_qtde) VALUES ('2025-01-10 10:00', $1, 'E', 'IN', $2, $3::numeric)"
        " RETURNING kard_pkey",
        {db::Value(prod), db::Value(kMain), db::Value(qty)});
  }
  // An inbound document with one received item per quantity.
  void inbound(const std::string& key, const std::string& code,
               std::initializer_list<double> quantities, const std::string& site = "001") {
    conn().execute(
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_site, fiin_almx_fkey)"
        " VALUES ($1, $2, $3, $4)",
        {db::Value(key), db::Value(code), db::Value(site), db::Value(kMain)});
    int n = 0;
    // Every item gets a kardex row of its own with the same quantity, so it counts as received and
    // can take lots. Item keys are the document key and a counter from 1, such as "D1-2".
    for (double q : quantities)
      conn().execute(
          "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey,"
          " fiit_qty, fiit_kard_fkey) VALUES ($1, $2, 'P1', $3::numeric, $4)",
          {db::Value(key + "-" + std::to_string(++n)), db::Value(key), db::Value(q),
           db::Value(kardex(q))});
  }
  void automatic(const std::string& lote) {
    const std::string k = kardex(1);
    // Writes the movement directly, because the test needs chosen numbers that are marked
    // automatic. Its date is before jan2025(), so the lots generated later in a test are the most
    // recent ones.
    conn().execute(
        "INSERT INTO Kardex_Lote (klot_kard_fkey, klot_prod_fkey, klot_lote_numero_fkey,"
        " klot_qtde, klot_tipo, klot_auto, klot_data) VALUES ($1::bigint, 'P1', $2, 1, 'E', 1,"
        " '2025-01-01')",
        {db::Value(k), db::Value(lote)});
  }
  std::string lots(const std::string& where = "true") {
    // Counts only movements marked automatic, so lots posted by hand don't appear. `where` is
    // joined into the statement as it stands and has to be valid SQL.
    return scalar(
        "SELECT COALESCE(string_agg(klot_lote_numero_fkey || ':' ||"
        " trim_scale(klot_qtde)::text, ' ' ORDER BY klot_lote_numero_fkey), '') FROM"
        " Kardex_Lote WHERE klot_auto = 1 AND " +
        where);
  }
  ui_test::TestHost host;
};

TEST_F(LotNumberingTest, InboundDocumentsByTheDocumentTheRunningAndTheBranchRule) {
  // The leading zeros of 000457 go and the year 2025 gives "/25". Both items with a quantity share
  // that one number; the item of 0 has nothing pending and gets no lot.
  inbound("D1", "000457", {10, 0, 2.5});
  EXPECT_EQ(generate_inbound("D1", "1", "", false, jan2025()).posted, 2);
  EXPECT_EQ(lots(), "457/25:10 457/25:2.5");
  EXPECT_EQ(generate_inbound("D1", "1", "", false, jan2025()).posted, 0);  // nothing pending
  EXPECT_EQ(document_lot("A-17", jan2025()), "A-17/25");

  conn().execute("DELETE FROM Kardex_Lote");
  // The highest number has to be found by value: as text LT7 sorts after LT12. LTX9 also begins
  // with the prefix, but what follows is not a number, so it is passed over and the next lot is
  // LT13.
  for (const char* l : {"LT7", "LT12", "LTX9"}) automatic(l);
  inbound("D2", "9", {1, 2});
  EXPECT_EQ(generate_inbound("D2", "2", "LT", false, jan2025()).posted, 2);
  EXPECT_EQ(lots("klot_lote_numero_fkey IN ('LT13', 'LT14')"), "LT13:1 LT14:2");
  EXPECT_EQ(last_automatic_lot("2", "LT").lote, "LT14");
  // Without a mode the panel shows no lot, even though LT14 is there.
  EXPECT_EQ(last_automatic_lot("", "LT").lote, "NÃO EXISTE");

  conn().execute("DELETE FROM Kardex_Lote");
  // 3.5 holds three whole units, so three lots of 1 are made and the remaining 0.5 gets none.
  // Successive numbers differ by 100, the last two digits staying 01.
  inbound("D3", "5", {3.5}, "101");
  EXPECT_EQ(generate_inbound("D3", "1", "", true, jan2025()).posted, 3);
  EXPECT_EQ(lots(), "1000000101:1 1000000201:1 1000000301:1");
}

TEST_F(LotNumberingTest, ProducedItemsAndSquareMetrePieces) {
  const std::string made = kardex(5);
  conn().execute_script(
      "INSERT INTO Production_Order (pror_pkey, pror_prod_fkey, pror_docu_numb) VALUES ('OP1',"
      " 'P1', '000123');"
      "INSERT INTO Production_Order_Moviment (prom_pkey, prom_pror_fkey, prom_qty,"
      " prom_qty_produzido) VALUES ('PM1', 'OP1', 5, 5);");
  conn().execute("UPDATE Production_Order_Moviment SET prom_kard_fkey = $1::bigint",
                 {db::Value(made)});
  conn().execute("UPDATE Kardex SET kard_prom_fkey = 'PM1' WHERE kard_pkey = $1::bigint",
                 {db::Value(made)});
  // Two of the five produced units already have a lot given by hand, so only three are still to be
  // numbered. The counter nevertheless starts at 0001, as MANUAL takes no number of this rule.
  LotMovement done;
  done.sProd_Pkey = "P1";
  done.sLote = "MANUAL";
  done.dData_Registro = jan2025();
  done.dQtde = 2;
  done.sKard_Pkey = made;
  ASSERT_TRUE(Stock_Lots().Make_Moviment_Lote(done));
  EXPECT_EQ(generate_produced("PM1", jan2025()).posted, 3);
  // The order number 000123 loses its zeros, 2501 is the year and month of the date passed in, and
  // a four-digit counter follows.
  EXPECT_EQ(lots(), "123-2501-0001:1 123-2501-0002:1 123-2501-0003:1");

  product("PL25");
  const std::string piece = kardex(10, "PL25");
  // Each piece is 2 x 1.25 = 2.5, and three make 7.5 of the row's 10. The head is PL25 filled with
  // zeros on the left to 11 characters, and the pieces are numbered after the dash.
  EXPECT_EQ(generate_square_metres(piece, "PL25", 3, 2, 1.25, jan2025()).posted, 3);
  EXPECT_EQ(lots("klot_prod_fkey = 'PL25'"),
            "0000000PL25-1:2.5 0000000PL25-2:2.5 0000000PL25-3:2.5");
  // A code longer than 11 characters keeps its first 11.
  EXPECT_EQ(square_metre_head("ABC123456789XYZ"), "ABC12345678");
}

TEST_F(LotNumberingTest, AFailedPostingKeepsNothingOfTheRun) {
  inbound("D1", "77", {1, 1});
  // The second item now points to a kardex row that doesn't exist, while the first could be posted
  // by itself. An empty result therefore shows that the whole run is undone, not just the failing
  // item.
  conn().execute(
      "UPDATE Fiscal_Document_In_Item SET fiit_kard_fkey = '999999' WHERE fiit_pkey ="
      " 'D1-2'");
  EXPECT_FALSE(
      voq::test::error_of([&] { generate_inbound("D1", "1", "", false, jan2025()); }).nothing());
  EXPECT_EQ(lots(), "");
}

TEST_F(LotNumberingTest, TheCommandsRefusalsAndThePiecesDialog) {
  const std::string k = kardex(1);
  frmLotes& f = Forms().get<frmLotes>();
  f.Load();
  EXPECT_EQ(f.panUltimoLote.Caption(), "NÃO EXISTE");
  EXPECT_EQ(f.panDocOrigem.Caption(), "NÃO EXISTE");
  f.VoqLoad("", "", "", "", k, "");
  // A plain kardex row is not an origin the command can number, so it is refused before the
  // settings matter.
  host.answer("Opçao não disponível.", ui::vbOK);
  f.cmdAutomatico_Click();
  // An inbound document is a valid origin, but the test has set no numbering mode, so this time
  // the setting is what refuses it.
  inbound("D1", "1", {1});
  f.VoqLoad("", "D1", "", "", "", "");
  host.answer("A geração automática de lotes não está habilitada nas configurações do sistema.",
              ui::vbOK);
  f.cmdAutomatico_Click();
  Forms().unload<frmLotes>();
  EXPECT_EQ(lots(), "");

  frmLotes_M2_Entrada d;
  d.Load();
  d.txtPecas.SetValue(2);
  d.txtComprimento.SetValue(1.259);
  // 2 pieces of 1.259 x 0 make 0 square metres, which the dialog refuses without confirming. A
  // width of 2 is then enough for the same dialog to accept.
  d.txtLargura.SetValue(0);
  host.answer("O total em M2 precisa ser superior a zero.", ui::vbOK);
  d.cmdConfirmar_Click();
  EXPECT_FALSE(d.Confirmado());
  d.txtLargura.SetValue(2);
  d.cmdConfirmar_Click();
  EXPECT_TRUE(d.Confirmado());
  EXPECT_EQ(d.Pecas(), 2);
  d.txtPecas.SetValue(40000);
  host.answer("O número de peças não pode superar 32.767.", ui::vbOK);
  d.cmdConfirmar_Click();
}

// Two workstations numbering by the running rule at once never give out one number twice.
TEST_F(LotNumberingTest, TwoWorkstationsNumberingAtOnceGetDistinctNumbers) {
  inbound("D1", "1", {1, 1, 1});
  inbound("D2", "2", {1, 1, 1});
  const std::vector<int> outcomes =
      voq::test::run_as_processes(2, [&](int i, const auto& together) {
        become_workstation();
        together();
        return generate_inbound(i == 0 ? "D1" : "D2", "2", "R", false, jan2025()).posted;
      });
  // Both runs succeed in full: the second is neither refused nor cut short, and carries on from
  // the numbers of the first.
  EXPECT_EQ(outcomes, (std::vector<int>{3, 3}));
  EXPECT_EQ(scalar("SELECT count(DISTINCT klot_lote_numero_fkey) FROM Kardex_Lote"), "6");
  // Six distinct numbers with R6 as the highest leave no gap from R1. The text maximum is reliable
  // only while the numbers have one digit, since R10 would sort before R6.
  EXPECT_EQ(scalar("SELECT max(klot_lote_numero_fkey) FROM Kardex_Lote"), "R6");
}

}  // namespace
}  // namespace stock::test
