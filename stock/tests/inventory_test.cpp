// Inventory processes: their creation and numbering, the count entry, the console's states and
// deletion, and the posting of the first count to the kardex, with two workstations at once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "platform/testing/clock_pin.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"
#include "stock/inventory/count_import.h"
#include "stock/inventory/count_store.h"
#include "stock/inventory/inventory_store.h"
#include "stock/lots/lot_movements.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/screens/inventory/frmInventoryCount.h"
#include "stock/screens/inventory/frmInventoryMaintenance.h"
#include "stock/screens/inventory/frmInventoryNew.h"
#include "stock/screens/inventory/frmInventoryUpdate.h"
#include "stock/screens/inventory/frmInventory_Detail.h"
#include "stock/screens/inventory/frmInventory_Zerar_N_Contados.h"
#include "stock/tests/pending_release.h"
#include "stock/tests/stock_test_fixture.h"

namespace stock::test {
namespace {

constexpr int kYes = ui::vbYes, kNo = ui::vbNo, kOk = ui::vbOK, kCancel = ui::vbCancel;
constexpr const char* kDone =
    "Processo de atualização concluído com sucesso! Para consultar as movimentações utilize a "
    "Ficha Kardex do produto.";
constexpr const char* kConfirmPosting =
    "Confirma atualização do Estoque conforme contagem?\r\nAtenção, após a conclusão não será "
    "possível adicionar mais itens ao inventário. Certifique-se de que todos os itens foram "
    "lançados antes de fechar este processo.";

// Fixture for the inventory tests. Its helpers build the usual path of a process: receive puts
// stock in the kardex, process opens an inventory, count registers lines of the first count and
// run describes the posting. Release dialogs are replaced by one that answers with granted_.
class InventoryTest : public StockAreaTest {
 protected:
  void SetUp() override {
    StockAreaTest::SetUp();
    Session().UserName = "Ana";
    // The factory reads granted_ each time it is called, so a test can switch between refusal and
    // release halfway through. It captures this fixture, which is why TearDown has to put the
    // former factory back.
    saved_factory_ = security::set_pending_dialog_factory(
        [this] { return std::make_unique<PendingRelease>(granted_); });
    // Postings need an inventory entry type (01INVE), an inventory exit type (01INVS) and a
    // purchase type (01COMP) for the opening stock. User 0000000007 is the one the console tests
    // later grant rights to; a row that already exists is kept.
    conn().execute_script(
        "INSERT INTO FamilyL2 (fal2_pkey) VALUES ('0101');"
        "INSERT INTO FamilyL3 (fal3_pkey, fal3_fal2_fkey) VALUES ('01010101', '0101');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_inventario, moty_stock_negative) VALUES"
        " ('01INVE', 'INVE', 'Entrada de inventário', 'E', 1, 1, 0),"
        " ('01INVS', 'INVS', 'Saída de inventário', 'S', 1, 1, 1),"
        " ('01COMP', 'COMP', 'Compra', 'E', 1, 0, 0);"
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc) VALUES ('0000000007', 'ANA',"
        " 'Ana') ON CONFLICT DO NOTHING;");
  }
  void TearDown() override {
    // The former factory goes back before the base fixture is torn down, so no later test can call
    // a lambda that points to this object.
    security::set_pending_dialog_factory(std::move(saved_factory_));
    StockAreaTest::TearDown();
  }

  // Days fall in March 2026, at 10:00 unless told otherwise. The tests rely on their order:
  // processes start on day 1, counts are taken on day 2, stock is received on day 3 and posted on
  // day 10.
  static vb::DateTime day(int d, int hour = 10) {
    return vb::DateTime::from_parts(2026, 3, d, hour, 0, 0);
  }
  // A purchase of the product in the main warehouse.
  std::string receive(const std::string& product, double qty, double cost, vb::DateTime when,
                      const std::string& lot = "") {
    // A negative quantity is passed through as it is, which is how a test gets a product with a
    // balance below zero.
    StockMovement m;
    m.dData_Movimento = when;
    m.sMovimentType = "01COMP";
    m.sProd_Pkey = product;
    m.dQtdeRef = qty;
    m.dCusto = vb::Currency::from_double(cost);
    m.sAlmx_Pkey = kMain;
    EXPECT_TRUE(Cls_Stock().Make_Moviment_New(m));
    // The lot movement comes second because it carries the kardex key, which is read from m after
    // the stock movement has been made.
    if (!lot.empty()) {
      LotMovement l;
      l.sProd_Pkey = product;
      l.sLote = lot;
      l.dData_Registro = when;
      l.dQtde = qty;
      l.sKard_Pkey = m.sKardPkey;
      EXPECT_TRUE(Stock_Lots().Make_Moviment_Lote(l));
    }
    return m.sKardPkey;
  }
  std::string process(bool lots = false, const std::string& description = "Geral") {
    inventory::NewProcess p{description, day(1), kMain, "M", lots};
    return inventory::create_process(Session().Connection(), p);
  }
  void count(const std::string& inv, const std::string& product, double qty, double cost) {
    // std::to_string writes six decimals, so a count of 12 enters the memo as 12.000000. The memo
    // checks in the tests below expect that text.
    inventory::CountLine line{product, qty, std::to_string(qty), cost, "S"};
    ASSERT_TRUE(
        inventory::register_count(Session().Connection(), inv, 1, line, day(2), "ANA", true));
  }
  inventory::PostingRun run(const std::string& inv) {
    // The user name is Ana here and ANA in the counts, so the memo shows which part came from the
    // posting and which from the counting.
    inventory::PostingRun r;
    r.process = inv;
    r.warehouse = kMain;
    r.entry_type = "01INVE";
    r.exit_type = "01INVS";
    r.kardex_day = day(10);
    r.user_name = "Ana";
    return r;
  }
  // The product's kardex in the main warehouse as "type qty cost" rows in posting order.
  std::vector<std::string> kardex(const std::string& product) {
    // trim_scale drops trailing zeros, so a cost stored as 2.50 reads 2.5 and the expected rows do
    // not depend on the column's scale. The order by key gives the order of posting.
    std::vector<std::string> rows;
    db::Recordset rs = conn().open(
        "SELECT kard_tipo || ' ' || trim_scale(kard_qtde) || ' ' || trim_scale(kard_custo) FROM"
        " Kardex WHERE kard_prod_fkey = $1 AND kard_almx_fkey = $2 ORDER BY kard_pkey",
        {db::Value(product), db::Value(kMain)});
    for (; !rs.EOF_(); rs.MoveNext()) rows.push_back(rs.Fields(0).Value().text_or_empty());
    return rows;
  }

  // Answer of the replaced release dialog; true unless a test sets it to false to see a refusal.
  bool granted_ = true;
  PendingDialogFactory saved_factory_;
  ui_test::TestHost host;
};

TEST_F(InventoryTest, NewProcessesAreNumberedAfterTheHighestAndRefuseIncompleteInput) {
  // A key is two # signs and eleven digits. With 41 as the highest number stored, the next process
  // has to get 42, although the table holds a single row.
  conn().execute("INSERT INTO Inventory (inve_pkey, inve_desc) VALUES ('##00000000041', 'Antigo')");
  frmInventoryNew form;
  form.Show();
  const struct {
    bool warehouse, cost;
    std::string title, message;
  } refused[] = {
      {false, true, "Geral", "Selecione o almoxarifado a ser inventariado primeiro."},
      {true, false, "Geral", "Selecione a sugestão de valorização de estoque primeiro."},
      {true, true, "   ", "Insira uma descrição válida para o Processo de Inventário"},
  };
  // Each case leaves out one requirement and meets the other two, so the message shows which check
  // stopped it. The title of three spaces counts as empty.
  for (const auto& c : refused) {
    SCOPED_TRACE(c.message);
    form.cboAlmoxarifado.SetListIndex(c.warehouse ? ui::find_key(form.cboAlmoxarifado, kMain) : -1);
    form.optCusto_Medio.SetValue(c.cost);
    form.optCusto_Reposicao.SetValue(false);
    if (!c.cost) form.optCusto_Medio.SetValue(false);
    form.txtDesc.SetText(c.title);
    host.answer(c.message, kOk);
    form.cmdSalvar.user_click();
    EXPECT_TRUE(form.Visible());
  }
  // The one row is the process inserted at the start; no refused attempt has stored anything.
  EXPECT_EQ(scalar("SELECT count(*) FROM Inventory"), "1");
  // The warehouse is still selected from the last refused case. The blanks around the title are
  // there to be trimmed, and the click on the replacement cost takes over from the average cost,
  // giving R in the stored row.
  form.txtDesc.SetText("  Geral de março ");
  form.optCusto_Reposicao.user_click();
  form.chkInventario_Lote.SetValue(1);
  form.cmdSalvar.user_click();
  EXPECT_EQ(form.created_key(), "##00000000042");
  EXPECT_EQ(scalar("SELECT inve_desc || '|' || inve_sugerir_custo || '|' || inve_inventario_lote"
                   " || '|' || inve_contagem_real || '|' || inve_almx_fkey FROM Inventory WHERE"
                   " inve_pkey = '##00000000042'"),
            std::string("Geral de março|R|1|1|") + kMain);
}

TEST_F(InventoryTest, TenWorkstationsCreatingProcessesAtOnceGetTenNumbers) {
  // together() stands directly before the creation, so that the ten processes ask for a number at
  // the same moment. A workstation reports 0 when its key has the full 13 characters.
  const std::vector<int> outcomes = voq::test::run_as_processes(10, [&](int, const auto& together) {
    become_workstation();
    together();
    return process().size() == 13 ? 0 : 1;
  });
  EXPECT_EQ(outcomes, std::vector<int>(10, 0));
  // Ten distinct keys with 10 as the highest prove both that no number was given twice and that
  // none was skipped.
  EXPECT_EQ(scalar("SELECT count(DISTINCT inve_pkey) || ' ' || max(inve_pkey) FROM Inventory"),
            "10 ##00000000010");
}

// Posting writes two rows per product: one brings the balance found to zero, the next enters the
// counted quantity at the counted cost. The four products cover a negative balance, a count of
// zero without stock, an ordinary correction and an unknown family.
TEST_F(InventoryTest, PostingBringsEachCountedProductToItsCountAtItsCost) {
  product("NEG");
  product("ZERO");
  product("MANY");
  product("NOFAM", "99999999");  // a family the register does not hold: posted all the same
  receive("NEG", -5, 2, day(3));
  receive("MANY", 10, 2.5, day(3));
  receive("NOFAM", 4, 1, day(3));
  const std::string inv = process();
  count(inv, "NEG", 3, 4);
  count(inv, "ZERO", 0, 1);
  count(inv, "MANY", 12, 2);
  count(inv, "NOFAM", 6, 1.5);
  const inventory::PostingResult result = inventory::post_inventory(run(inv));
  EXPECT_EQ(result.posted, 4);
  EXPECT_TRUE(result.process_posted);
  // Balance -5: an entry of 5 at the average cost, then the counted 3 at the counted cost.
  EXPECT_EQ(kardex("NEG"), (std::vector<std::string>{"E -5 2", "E 5 2", "E 3 4"}));
  // Even with nothing in stock and nothing counted both rows are written, as an exit of 0 and an
  // entry of 0 at the counted cost.
  EXPECT_EQ(kardex("ZERO"), (std::vector<std::string>{"S 0 0", "E 0 1"}));
  // The balance of 10 leaves at its average cost of 2.5, then 12 enter at 2, which leaves 12 in
  // stock.
  EXPECT_EQ(kardex("MANY"), (std::vector<std::string>{"E 10 2.5", "S 10 2.5", "E 12 2"}));
  EXPECT_EQ(kardex("NOFAM").size(), 3u);
  // The count line keeps the balance found at posting, here the -5 before the correction, so that
  // the difference can still be shown afterwards.
  EXPECT_EQ(number("SELECT ivt1_upda_qty FROM Inventory_Count_1 WHERE ivt1_prod_fkey = 'NEG'"),
            "-5");
  // The posting adds its own part to the memo and keeps the part the count wrote.
  EXPECT_EQ(scalar("SELECT ivt1_memo FROM Inventory_Count_1 WHERE ivt1_prod_fkey = 'MANY'"),
            "(ANA = 12.000000) - (Ana = ATUALIZAÇÃO!)");
  EXPECT_EQ(balance("MANY", kMain), "12/0");
  EXPECT_EQ(balance("NEG", kMain), "3/0");
  // The detail values the balance found at the posting at the reset row's average cost:
  // 12 counted at 2 against 10 found at 2.5.
  db::Recordset detail = inventory::count_detail(conn(), inv, 1, false, false);
  // Differences are keyed by product because the order of the detail rows is not part of the
  // check. For MANY, 12 x 2 = 24 less 10 x 2.5 = 25 gives -1.
  std::map<std::string, double> cost_difference;
  for (; !detail.EOF_(); detail.MoveNext())
    cost_difference[detail.Fields("prod_pkey").Value().text_or_empty()] =
        detail.Fields("Dif Custo").Value().to_double();
  EXPECT_DOUBLE_EQ(cost_difference["MANY"], -1);
  // The inner joins drop a line whose reset or set key does not lead to a kardex row, so a result
  // of 4 means that each line is linked to both of its rows.
  EXPECT_EQ(scalar("SELECT count(*) FROM Inventory_Count_1 c JOIN Kardex r ON r.kard_pkey ="
                   " c.ivt1_reset_kard_fkey::bigint JOIN Kardex s ON s.kard_pkey ="
                   " c.ivt1_set_kard_fkey::bigint WHERE c.ivt1_upda_moty_fkey = '01INVE'"),
            "4");
  // The helper returns the text <null> for a null value, so this check means that the process now
  // bears its posting date.
  EXPECT_NE(scalar("SELECT inve_update_date FROM Inventory"), "<null>");
  // A second run finds nothing left and moves nothing.
  EXPECT_EQ(inventory::post_inventory(run(inv)).posted, 0);
  EXPECT_EQ(kardex("MANY").size(), 3u);
}

TEST_F(InventoryTest, ARefusedMovementRollsItsProductBackAndLeavesTheProcessUnposted) {
  product("A");
  product("B");
  receive("A", 2, 1, day(3));
  receive("B", 2, 1, day(3));
  const std::string inv = process();
  count(inv, "A", 1, 1);
  count(inv, "B", 1, 1);
  // B cannot go out: its only kardex row was made a movement type the engine does not know.
  inventory::PostingRun r = run(inv);
  // This type is not among those inserted in SetUp. Both products hold 2, so bringing either to
  // zero needs an exit, and that is where the posting throws.
  r.exit_type = "01NONE";
  EXPECT_THROW(inventory::post_inventory(r), std::exception);
  // After the exception no count line is marked as posted, A has just its purchase in the kardex
  // and the process has no posting date, so the posting can be run again.
  EXPECT_EQ(scalar("SELECT count(*) FROM Inventory_Count_1 WHERE ivt1_upda_date IS NOT NULL"), "0");
  EXPECT_EQ(kardex("A").size(), 1u);
  EXPECT_EQ(scalar("SELECT inve_update_date FROM Inventory"), "<null>");
}

TEST_F(InventoryTest, LotProcessAddsUncountedStockAndMovesTheLots) {
  product("L");
  product("U");
  receive("L", 5, 2, day(3), "LT1");
  receive("U", 4, 3, day(3), "LT9");
  // The last field makes this a process with lots. In such a process stock that nobody counted
  // also matters: U is received but never counted.
  inventory::NewProcess p{"Lotes", day(11), kMain, "M", true};
  const std::string inv = inventory::create_process(Session().Connection(), p);
  count(inv, "L", 3, 2);
  // The 3 counted units of L are found in lot LT2, whereas the purchase put 5 in LT1. The posting
  // therefore has to empty one lot and fill another, besides correcting the product's balance.
  conn().execute(
      "INSERT INTO Inventory_Count_1_Lotes (ivt1l_ivt1_pkey, ivt1l_lote_numero,"
      " ivt1l_lote_saldo) SELECT ivt1_pkey, 'LT2', 3 FROM Inventory_Count_1 WHERE"
      " ivt1_prod_fkey = 'L'");
  // Simulation: only the uncounted product U enters the count, nothing moves.
  inventory::PostingRun sim = run(inv);
  sim.simulation = true;
  EXPECT_EQ(inventory::post_inventory(sim).added, 1);
  EXPECT_EQ(kardex("U").size(), 1u);
  // The added product comes in with its lot and a counted balance of 0, which is what will take
  // its stock out at the real posting.
  EXPECT_EQ(scalar("SELECT ivt1l_lote_numero || ' ' || trim_scale(ivt1l_lote_saldo) FROM"
                   " Inventory_Count_1_Lotes l JOIN Inventory_Count_1 c ON c.ivt1_pkey ="
                   " l.ivt1l_ivt1_pkey WHERE c.ivt1_prod_fkey = 'U'"),
            "LT9 0");
  // The simulation left the line for U in the count, so the real run adds nothing and posts two
  // lines, the counted L and the added U.
  const inventory::PostingResult result = inventory::post_inventory(run(inv));
  EXPECT_EQ(result.added, 0);
  EXPECT_EQ(result.posted, 2);
  // LT1 goes from 5 to 0, LT2 from 0 to 3 and LT9 from 4 to 0.
  EXPECT_EQ(Stock_Lots().GetSaldo_Lote("L", "LT1", kMain), 0);
  EXPECT_EQ(Stock_Lots().GetSaldo_Lote("L", "LT2", kMain), 3);
  EXPECT_EQ(Stock_Lots().GetSaldo_Lote("U", "LT9", kMain), 0);
  EXPECT_EQ(balance("U", kMain), "0/0");
  // The test entered no count line for LT1. The row found here comes from the run and holds the 5
  // units the kardex had for that lot.
  EXPECT_EQ(number("SELECT ivt1l_lote_saldo_kardex FROM Inventory_Count_1_Lotes WHERE"
                   " ivt1l_lote_numero = 'LT1'"),
            "5");
}

TEST_F(InventoryTest, TwoWorkstationsPostingOneProcessPostEachLineOnce) {
  for (const char* p : {"P1", "P2", "P3", "P4"}) {
    product(p);
    receive(p, 7, 1, day(3));
  }
  const std::string inv = process();
  for (const char* p : {"P1", "P2", "P3", "P4"}) count(inv, p, 2, 1);
  // Both processes start the same posting together. Each returns the number of lines it posted
  // itself.
  const std::vector<int> outcomes = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    together();
    return inventory::post_inventory(run(inv)).posted;
  });
  // How the lines are shared out depends on timing, so just the sum is checked. A line posted
  // twice would make it more than 4.
  EXPECT_EQ(outcomes[0] + outcomes[1], 4);
  for (const char* p : {"P1", "P2", "P3", "P4"}) {
    // Three rows are the purchase, the reset and the count. A second posting of the product would
    // add rows even if the balance still came out as 2.
    EXPECT_EQ(kardex(p).size(), 3u) << p;
    EXPECT_EQ(balance(p, kMain), "2/0") << p;
  }
}

TEST_F(InventoryTest, PostingDialogChecksAsksForTheReleaseAndReportsTheRun) {
  product("A");
  receive("A", 2, 1, day(3));
  const std::string inv = process();
  count(inv, "A", 5, 1);
  frmInventoryUpdate form;
  // The process key is set between Load and Show. Once shown, the form has the warehouse of the
  // process selected and locked, so the posting cannot be directed to another one.
  form.Load();
  form.SetInve_Pkey(inv);
  form.DescricaoInventario = "Geral";
  form.Show();
  EXPECT_FALSE(form.cboAlmoxarifado.Enabled());
  EXPECT_EQ(ui::selected_key(form.cboAlmoxarifado), kMain);
  // No kardex date has been entered yet, so the first click ends at this message, before the
  // question about the posting.
  host.answer(
      "Informe a Data do Registro do inventário no Kardex. ATENÇÃO: Essa data influencia no "
      "cálculo de custo médio e deve respeitar a data ao qual esta contagem de aplica.",
      kOk);
  form.cmdProcessar.user_click();
  form.dtpDataKardex.SetValue(day(10));
  // The confirmation comes first and the release second. When the release is refused, the purchase
  // remains the one kardex row and the form stays open for another try.
  granted_ = false;
  host.answer(kConfirmPosting, kYes);
  host.answer(kOk);  // the refused release
  form.cmdProcessar.user_click();
  EXPECT_EQ(kardex("A").size(), 1u);
  granted_ = true;
  host.answer(kConfirmPosting, kYes);
  host.answer(kDone, kOk);
  form.cmdProcessar.user_click();
  EXPECT_EQ(balance("A", kMain), "5/0");
  // The form closes after a completed run; the two earlier clicks left it open.
  EXPECT_FALSE(form.Visible());
}

TEST_F(InventoryTest, CountEntrySumsOrReplacesARegisteredCountAndRefusesBadInput) {
  // The clock is pinned for both connections, so that day 20 is today and day 21 lies in the
  // future whenever the test runs.
  voq::test::ClockPin clock(day(20), {&conn(), &Session().Connection()});
  product("P1");
  const std::string inv = process();
  count(inv, "P1", 10, 2);
  frmInventoryCount form;
  form.Load();
  form.Inve_Count = 1;
  form.Inve_Pkey = inv;
  form.Sugestao_Custo = "R";
  form.Show();
  // An empty quantity is refused with the same message as letters and is not taken as zero. Zero
  // itself is within the limit named by the third message, and a date equal to today passes.
  const struct {
    std::string qty;
    std::optional<vb::DateTime> date;
    std::string message;
  } refused[] = {
      {"abc", day(20), "O saldo digitado não é valido!"},
      {"", day(20), "O saldo digitado não é valido!"},
      {"-1", day(20), "O saldo digitado deve ser igual ou superior a zero!"},
      {"5", std::nullopt, "A data da contagem não foi especificada!"},
      {"5", day(21), "A data da contagem informada está superior à data atual!"},
  };
  // P1 already has a count by ANA, so the lookup has to show the warning and the name of that user
  // before a quantity is typed.
  form.perProduto.user_type("P1");
  form.perProduto.RaiseLookup(ui::kLookupCode);
  EXPECT_TRUE(form.fraAlert.Visible());
  EXPECT_EQ(form.panAlert.Caption(), "ATENÇÃO!! PRODUTO JÁ DIGITADO POR OUTRO USUÁRIO!");
  EXPECT_EQ(form.panUsuario.Caption(), "ANA");
  for (const auto& c : refused) {
    SCOPED_TRACE(c.message);
    form.txtQty.SetText(c.qty);
    form.dtpCount_Date.SetValue(c.date);
    host.answer(c.message, kOk);
    form.Add_Item();
    // A refused line must not reach the list, because Registrar would later store whatever the
    // list holds.
    EXPECT_EQ(form.lvwProd.Records().Count(), 0);
  }
  // The cases run one after another on the same stored row. Cancel leaves 10, yes adds 5 and gives
  // 15, logged as S, and no replaces the 15 with 5, logged as B.
  const struct {
    int answer;
    std::string stored, type;
  } cases[] = {{kCancel, "10", ""}, {kYes, "15", "S"}, {kNo, "5", "B"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    form.perProduto.SetCode("P1");
    form.perProduto.RaiseLookup(ui::kLookupCode);
    form.txtQty.SetText("5");
    form.dtpCount_Date.SetValue(day(20));
    host.answer(c.answer);
    form.Add_Item();
    // After a cancel there is nothing to register, so no confirmation is queued and the stored
    // count is checked as it is.
    if (c.answer != kCancel) {
      host.answer("Confirma o registro destas contagens ?", kYes);
      form.Registrar(true);
      EXPECT_EQ(scalar("SELECT cilog_tipo FROM QIX_Contagem_Inventario_Log ORDER BY"
                       " cilog_regi_date DESC LIMIT 1"),
                c.type);
    }
    EXPECT_EQ(number("SELECT ivt1_coun_qty FROM Inventory_Count_1 WHERE ivt1_prod_fkey = 'P1'"),
              c.stored);
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory_Count_1"), "1");
  }
  // The first part has the six decimals of the count helper, the others the two decimals and comma
  // of the screen. The cancelled entry leaves no part.
  EXPECT_EQ(scalar("SELECT ivt1_memo FROM Inventory_Count_1"),
            "(ANA = 10.000000) - (ANA = 15,00) - (ANA = 5,00)");
  form.Unload();
}

// Eight workstations sum 5 to a count of 10 at the count screen at once, each shown 10 when it
// asked: every part is added, 50 in the end, and the log holds each part beside the total.
TEST_F(InventoryTest, EightWorkstationsSummingOneCountAddEveryPart) {
  product("P1");
  const std::string inv = process();
  count(inv, "P1", 10, 2);
  const std::vector<int> done = voq::test::run_as_processes(8, [&](int, const auto& together) {
    become_workstation();
    // Each workstation pins the clock on its own session connection, because the date entered
    // below is checked against the current date.
    voq::test::ClockPin clock(day(20), {&Session().Connection()});
    // The host and the form belong to this workstation's process and are never deleted, so they
    // last until that process ends.
    ui_test::TestHost& station = *new ui_test::TestHost;
    frmInventoryCount& form = *new frmInventoryCount;
    form.Load();
    form.Inve_Count = 1;
    form.Inve_Pkey = inv;
    form.Sugestao_Custo = "R";
    form.Show();
    form.perProduto.user_type("P1");
    form.perProduto.RaiseLookup(ui::kLookupCode);
    form.txtQty.SetText("5");
    form.dtpCount_Date.SetValue(day(20));
    station.answer(kYes);  // sum
    form.Add_Item();
    // The workstations meet after Add_Item, when each has already been shown 10 and chosen to sum.
    // Registering has to add 5 to the count stored at that moment; writing the 15 worked out from
    // the shown value would end at 15 instead of 50.
    together();
    station.answer("Confirma o registro destas contagens ?", kYes);
    form.Registrar(true);
    // An empty list after Registrar is the sign that the line was taken, and is reported as 1.
    return form.lvwProd.Records().Count() == 0 ? 1 : 0;
  });
  EXPECT_EQ(done, std::vector<int>(8, 1));
  EXPECT_EQ(number("SELECT ivt1_coun_qty FROM Inventory_Count_1 WHERE ivt1_prod_fkey = 'P1'"),
            "50");
  // The condition leaves out the log row of the first count, whose total is 10. The totals rise in
  // steps of 5 from 15 to 50, so no two workstations started from the same value.
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(cilog_qtde)::text, ',' ORDER BY"
                   " cilog_qtde_total) || '|' || string_agg(trim_scale(cilog_qtde_total)::text,"
                   " ',' ORDER BY cilog_qtde_total) FROM QIX_Contagem_Inventario_Log WHERE"
                   " cilog_qtde_total > 10"),
            "5,5,5,5,5,5,5,5|15,20,25,30,35,40,45,50");
}

TEST_F(InventoryTest, TwoWorkstationsRegisteringOneProductLeaveOneRow) {
  product("P1");
  const std::string inv = process();
  const std::vector<int> outcomes =
      voq::test::run_as_processes(4, [&](int i, const auto& together) {
        become_workstation();
        together();
        inventory::CountLine line{"P1", double(i + 1), std::to_string(i + 1), 1, "S"};
        return inventory::register_count(Session().Connection(), inv, 2, line, day(2), "ANA", true)
                   ? 0
                   : 1;
      });
  EXPECT_EQ(outcomes, std::vector<int>(4, 0));
  // One row remains, but the log and the memo hold all four registrations. Which quantity the row
  // ends with depends on timing and is not checked.
  EXPECT_EQ(scalar("SELECT count(*) FROM Inventory_Count_2"), "1");
  EXPECT_EQ(scalar("SELECT count(*) FROM QIX_Contagem_Inventario_Log"), "4");
  EXPECT_EQ(scalar("SELECT array_length(string_to_array(ivt2_memo, ' - '), 1) FROM"
                   " Inventory_Count_2"),
            "4");
  // A count number without a table is answered with an exception, so it cannot end up in the name
  // of a table.
  EXPECT_THROW(inventory::count_table(4), std::invalid_argument);
  // An ended counting takes no more lines.
  inventory::finish_counting(conn(), inv);
  // Here the refusal comes back as false and not as an exception, so a caller has to look at the
  // result.
  inventory::CountLine late{"P1", 1, "1", 1, "S"};
  EXPECT_FALSE(inventory::register_count(conn(), inv, 1, late, day(2), "ANA", true));
}

TEST_F(InventoryTest, ConsoleListsByStateEndsCountingAndDeletesAProcessWithItsCounts) {
  product("P1");
  const std::string open = process(false, "Aberto");
  const std::string lots = process(true, "Lotes");
  const std::string posted = process(false, "Atualizado");
  // The dates are written directly to get a process in the posted state without running a posting.
  conn().execute(
      "UPDATE Inventory SET inve_stop_date = timestamp '2026-03-10 10:00', inve_update_date = "
      "timestamp"
      " '2026-03-10 10:00' WHERE inve_pkey = $1;",
      {db::Value(posted)});
  // A row with inve_contagem_real at 0 is a saved listing and not a counting process; the list has
  // to leave it out even when all states are shown.
  conn().execute(
      "INSERT INTO Inventory (inve_pkey, inve_desc, inve_contagem_real) VALUES"
      " ('##00000000099', 'Listagem', 0)");
  count(open, "P1", 1, 1);
  // The count gets a lot row so that the deletion at the end has something to remove there as
  // well.
  conn().execute(
      "INSERT INTO Inventory_Count_1_Lotes (ivt1l_ivt1_pkey, ivt1l_lote_numero) SELECT ivt1_pkey,"
      " 'X' FROM Inventory_Count_1");
  // The right is granted before the console opens. Without it the deletion ends in a refusal, as
  // the next test shows.
  grant_form_rights(
      {.menu = "MNU_ESTOQUE_INVENTARIO", .form = "frmInventoryMaintenance", .user = "0000000007"});
  frmInventoryMaintenance form;
  form.Show();
  // At first the console lists the two processes not yet posted. With no row selected, deleting is
  // disabled while creating stays possible.
  EXPECT_EQ(form.rptInventario.Records().Count(), 2);
  EXPECT_FALSE(form.tbarInv_Excluir.Enabled());
  EXPECT_TRUE(form.tbarInv_Novo.Enabled());
  form.optTodos.user_click();
  EXPECT_EQ(form.rptInventario.Records().Count(), 3);  // never the saved listing

  // Finds the row by the process key in column 5. The search runs anew at each call, since the
  // rows may have been replaced by a reload; an unknown key selects nothing.
  auto select = [&](const std::string& key) {
    for (ui::ReportRow* row : form.rptInventario.Rows())
      if (row->Record()->Item(5).Value().text_or_empty() == key)
        form.rptInventario.user_select(*row);
  };
  // Posting is off in all three states: the first two are still being counted and the third is
  // already posted. The process with lots offers the first count but not the second, and the
  // posted one offers nothing more.
  const struct {
    std::string key;
    bool remove, post, finish, count1, count2;
  } states[] = {{open, true, false, true, true, true},
                {lots, true, false, true, true, false},
                {posted, false, false, false, false, false}};
  for (const auto& s : states) {
    SCOPED_TRACE(s.key);
    select(s.key);
    EXPECT_EQ(form.tbarInv_Excluir.Enabled(), s.remove);
    EXPECT_EQ(form.tbarInv_Atualizar.Enabled(), s.post);
    EXPECT_EQ(form.tbarInv_Finalizar.Enabled(), s.finish);
    EXPECT_EQ(form.tbarInvExt_Contagem_1.Enabled(), s.count1);
    EXPECT_EQ(form.tbarInvExt_Contagem_2.Enabled(), s.count2);
  }

  // The refused release comes after the confirmation and must leave the process without a stop
  // date, so it can still be counted.
  select(open);
  granted_ = false;
  host.answer("Confirma conclusão do processo de contagem?", kYes);
  host.answer(kOk);  // the refused release
  form.tbarInv_Finalizar.user_click();
  EXPECT_EQ(scalar("SELECT inve_stop_date FROM Inventory WHERE inve_pkey = $1", {db::Value(open)}),
            "<null>");
  granted_ = true;
  select(open);  // the list was reloaded
  host.answer("Confirma conclusão do processo de contagem?", kYes);
  form.tbarInv_Finalizar.user_click();
  // Ending the count is what opens the posting, which was disabled for this same process in the
  // states above.
  select(open);
  EXPECT_TRUE(form.tbarInv_Atualizar.Enabled());

  host.answer(
      "Confirma a exclusão do processo atual?\r\n\r\nATENÇÃO, todas as contagens serao "
      "perdidas.",
      kYes);
  form.tbarInv_Excluir.user_click();
  // The tables are counted whole, because this process was the only one with counts. Its lines,
  // their lots and its log entries have to go together with it.
  EXPECT_EQ(scalar("SELECT count(*) FROM Inventory_Count_1"), "0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Inventory_Count_1_Lotes"), "0");
  EXPECT_EQ(scalar("SELECT count(*) FROM QIX_Contagem_Inventario_Log"), "0");
  EXPECT_EQ(form.rptInventario.Records().Count(), 2);
  // The store itself refuses to delete a posted process, independently of the disabled button.
  EXPECT_FALSE(inventory::delete_process(conn(), posted));
}

TEST_F(InventoryTest, DeletingNeedsTheRightToDeleteOnTheConsole) {
  const std::string inv = process();
  frmInventoryMaintenance form;
  form.Show();
  // No rights are granted in this test. The process can be selected and the button clicked, but
  // the click ends in the message and the row stays.
  form.rptInventario.user_select(*form.rptInventario.Rows().rows().front());
  host.answer("Você não possui permissão para excluir processos de inventário.", kOk);
  form.tbarInv_Excluir.user_click();
  EXPECT_EQ(scalar("SELECT count(*) FROM Inventory"), "1");
  (void)inv;
}

TEST_F(InventoryTest, CountFilesAreReadByTheirLayout) {
  // The collector layouts have fixed columns, with the code filled up to 30 characters. In the
  // second layout 10 characters come before the code and 14 after it, so the quantity starts at
  // column 10 + 30 + 14 + 1 = 55.
  const std::string code30 = "P1" + std::string(28, ' ');
  const struct {
    inventory::CountFile kind;
    std::string line;
    std::string code;
    double quantity;
    std::optional<double> cost;
  } cases[] = {
      {inventory::CountFile::CollectorV1, code30 + "   12", "P1", 12, std::nullopt},
      {inventory::CountFile::CollectorV2,
       "XXXXXXXXXX" + code30 + std::string(14, '#') + std::string(11, ' ') + "15,5", "P1", 15.5,
       std::nullopt},
      {inventory::CountFile::Csv, "P1  ;12,345;3;extra", "P1", 3, 12.345},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const inventory::CountFileLine l = inventory::read_count_line(c.kind, c.line, 1);
    EXPECT_EQ(l.code, c.code);
    EXPECT_DOUBLE_EQ(l.quantity, c.quantity);
    EXPECT_EQ(l.cost, c.cost);
  }
  // A field that is not a number of the layout is refused, never read as zero.
  const struct {
    inventory::CountFile kind;
    std::string line;
    const char* message;
  } refused[] = {
      {inventory::CountFile::Csv, "", "Linha 4: a linha deve conter os campos"},
      {inventory::CountFile::Csv, "P1;2", "Linha 4: a linha deve conter os campos"},
      {inventory::CountFile::Csv, "P1;2;NaN", "Linha 4, coluna 3 (Quantidade): \"NaN\" não é"},
      {inventory::CountFile::Csv, "P1;inf;1", "Linha 4, coluna 2 (Custo): \"inf\" não é"},
      {inventory::CountFile::Csv, "P1;1;-7", "Linha 4, coluna 3 (Quantidade): \"-7\" é negativo"},
      {inventory::CountFile::Csv, "P1;1;1e20", "Linha 4, coluna 3 (Quantidade): \"1e20\" não é"},
      {inventory::CountFile::Csv, "P1;1;", "Linha 4, coluna 3 (Quantidade): o campo está vazio"},
      {inventory::CountFile::Csv, "P1;1;1000000000", "passa do maior valor aceito"},
      {inventory::CountFile::CollectorV1, "", "Linha 4, coluna 1 (Quantidade): o campo está vazio"},
      {inventory::CountFile::CollectorV2, "0123456789P2",
       "Linha 4, coluna 55 (Quantidade): o campo está vazio"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.line);
    // Reading has to throw, and the number 4 passed in must come back in the message so that the
    // user finds the line. A line that is accepted fails the test.
    try {
      inventory::read_count_line(c.kind, c.line, 4);
      ADD_FAILURE() << "taken";
    } catch (const std::runtime_error& e) {
      EXPECT_THAT(e.what(), testing::HasSubstr(c.message));
    }
  }
}

TEST_F(InventoryTest, ImportsFillTheListAndTheZeroingAddsWhatTheCountLacks) {
  product("P1");
  product("P2");
  product("P3");
  // The second update moves P3 alone to the other manufacturer, so P1 and P2 remain with 01F1. P2
  // also gets a registered count below, which matters for the zeroing.
  conn().execute_script(
      "INSERT INTO Factory (fact_pkey, fact_desc) VALUES ('01F1', 'Fábrica'), ('01F2', 'Outra');"
      "UPDATE Product SET prod_fact_fkey = '01F1', prod_buy__pric = 7;"
      "UPDATE Product SET prod_fact_fkey = '01F2' WHERE prod_pkey = 'P3';");
  const std::string inv = process();
  count(inv, "P2", 1, 1);
  frmInventoryCount form;
  form.Load();
  form.Inve_Count = 1;
  form.Inve_Pkey = inv;
  form.Show();
  // The two # signs of the key are cut from the file name.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("contagem_" + inv.substr(2) + ".csv");
  // The third line is blank and stops the import, so P2 on the fourth is not reached. The two
  // lines of P1 are kept as separate rows.
  std::ofstream(file, std::ios::binary) << "P1;2,5;4\r\nP1;2,5;6\r\n\r\nP2;1;1\r\n";
  host.answer_file(file.string());
  host.answer("Confirma a importação do arquivo " + file.filename().string() + " ?", kYes);
  host.answer(
      "Ocorreram erros durante tentativa de importação!\r\n\r\nLinha 3: a linha deve conter os "
      "campos Código, Custo e Quantidade.",
      kOk);
  form.cmdImportar_CSV.user_click();
  EXPECT_EQ(form.lvwProd.Records().Count(), 2);  // the rows before the blank line stay
  EXPECT_EQ(form.panTotal.Caption(), "2");
  // This file ends its lines with a bare carriage return and names a product that does not exist.
  // The import goes on past the unknown code and reports 1 of 2 as not found.
  std::ofstream(file, std::ios::binary) << "P1;2,5;4\rXX;1;1\r";
  host.answer(
      "Importação efetuada com ressalvas!\r\n\r\nDo total de 2 produtos, 1 não foram "
      "localizados no sistema e não foram importados.",
      kOk);
  // The import is called directly, so neither the choice of a file nor the confirmation has to be
  // answered.
  form.Import_CSV_File(file.string());
  std::filesystem::remove(file);
  EXPECT_EQ(form.lvwProd.Records().Count(), 1);  // an import empties the list first
  EXPECT_EQ(form.lvwProd.Records().Record(0).Item(3).Value().text_or_empty(), "2,5000");

  // The zeroing of the uncounted products of one manufacturer: P1 is in the list, P2 counted.
  host.on_modal<frmInventory_Zerar_N_Contados>([](frmInventory_Zerar_N_Contados& d) {
    d.optFiltrados.SetValue(true);
    d.perFabricante.AddEntry("01F1", "Fábrica");
    d.cmdProcessar.user_click();
  });
  // The handler above is set before this click, because the click opens the dialog and waits for
  // it. Both products of 01F1 are left out, one being in the list and the other counted, so the
  // list still has one row.
  form.cmdZerar.user_click();
  ASSERT_EQ(form.lvwProd.Records().Count(), 1);
  host.on_modal<frmInventory_Zerar_N_Contados>([](frmInventory_Zerar_N_Contados& d) {
    d.optTodos.SetValue(true);
    d.cmdProcessar.user_click();
  });
  // With all products allowed, P3 is the one neither listed nor counted, so it is added as the
  // second row.
  form.cmdZerar.user_click();
  ASSERT_EQ(form.lvwProd.Records().Count(), 2);
  EXPECT_EQ(form.lvwProd.Records().Record(1).Item(4).Value().text_or_empty(), "P3");
  form.Unload();
}

TEST_F(InventoryTest, DetailShowsTheCountAndItsDifferencesAndRemovesALine) {
  product("A");
  product("INACT");
  // The three products differ in how the filters treat them: A is ordinary, INACT has type 4 and
  // VD belongs to family 01999999. With both filters on, just A is shown.
  product("VD", "01999999");
  conn().execute("UPDATE Product SET prod_type = '4' WHERE prod_pkey = 'INACT'");
  receive("A", 12, 2, day(3));
  const std::string inv = process();
  for (const char* p : {"A", "INACT", "VD"}) count(inv, p, 10, 2.5);
  inventory::CountLine second{"A", 7, "7", 1, "S"};
  ASSERT_TRUE(
      inventory::register_count(Session().Connection(), inv, 2, second, day(2), "ANA", true));
  frmInventory_Detail form;
  form.Load();
  form.SetInv_Pkey(inv);
  form.optContagem[0].SetValue(true);
  form.Show();
  // Showing the form loads no rows; the list is filled by the refresh button.
  EXPECT_EQ(form.rptProduct.Records().Count(), 0);
  form.cmdRefresh_Grid.user_click();
  ASSERT_EQ(form.rptProduct.Records().Count(), 1);  // neither inactive nor direct-sale products
  // Each filter is switched off by 0, so the list now holds the three counted products. Both are
  // set again afterwards, so that A is the first record for the differences.
  form.chkAtivo.SetValue(0);
  form.chkDescartavel.SetValue(0);
  form.cmdRefresh_Grid.user_click();
  EXPECT_EQ(form.lblQtde.Caption(), "3 Produtos encontrados...");
  form.chkAtivo.SetValue(1);
  form.chkDescartavel.SetValue(1);
  form.cmdRefresh_Grid.user_click();
  host.answer(kYes);
  form.cmdDiferencas.user_click();
  // 12 are in stock and 10 were counted, a difference of 2. The counted value of 10 x 2.5 = 25
  // less the stock value of 12 x 2 = 24 gives a cost difference of 1.
  const ui::ReportRecord& a = form.rptProduct.Records().Record(0);
  EXPECT_EQ(a.Item(frmInventory_Detail::kDiffQty).Value().to_double(), 2);
  EXPECT_EQ(a.Item(frmInventory_Detail::kDiffCost).Value().to_double(), 1);

  // Removing a line of the second count needs the console's delete right.
  form.optContagem[1].SetValue(true);
  form.cmdRefresh_Grid.user_click();
  form.rptProduct.user_select(*form.rptProduct.Rows().rows().front());
  host.answer("Você não possui permissão para excluir itens da contagem.", kOk);
  form.cmdRemove.user_click();
  // The right is granted while the form is open and takes effect at the next click, on the row
  // that is still selected. This time a question is answered with yes instead of the refusal.
  grant_form_rights(
      {.menu = "MNU_ESTOQUE_INVENTARIO", .form = "frmInventoryMaintenance", .user = "0000000007"});
  host.answer(kYes);
  form.cmdRemove.user_click();
  EXPECT_EQ(form.rptProduct.Records().Count(), 0);
  // The removal touches the second count alone: A was counted there too, yet its line in the first
  // count stays with the other two.
  EXPECT_EQ(scalar("SELECT count(*) FROM Inventory_Count_2"), "0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Inventory_Count_1"), "3");
  // The log entry of the removal reads as count 2, type E and a total of 0, since nothing is left
  // of the line.
  EXPECT_EQ(scalar("SELECT cilog_contagem || cilog_tipo || trim_scale(cilog_qtde_total) FROM"
                   " QIX_Contagem_Inventario_Log WHERE cilog_tipo = 'E'"),
            "2E0");
  form.Unload();
}

}  // namespace
}  // namespace stock::test
