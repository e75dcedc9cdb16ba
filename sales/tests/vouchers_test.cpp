// Customer vouchers on the real database: their numbering per branch (also with two
// workstations at once), what a save writes, the cancellation of pending balances with the
// stock given back, the checks before billing several vouchers together, and the maintenance
// screen's list and cancel right.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/numbering/numbering.h"
#include "core/screens/forms/branch_combo.h"
#include "core/session/mod_shared_branch.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "registers/screens/customer/frmCustomer.h"
#include "sales/order_entry/order_entry_services.h"
#include "sales/screens/vouchers/Cls_Buyer_Account.h"
#include "sales/screens/vouchers/frmBuyer_Account.h"
#include "sales/screens/vouchers/frmBuyer_Account_Cancel.h"
#include "sales/screens/vouchers/frmBuyer_Account_Detail.h"
#include "sales/screens/vouchers/frmBuyer_Account_Unit_Pric.h"
#include "sales/tests/sales_flow_fixture.h"
#include "sales/vouchers/voucher_billing_store.h"
#include "sales/vouchers/voucher_store.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"

namespace sales::test {
namespace {

// Exercises customer vouchers from the save to the billing check, against the database and through
// the screens. Tests create vouchers with the helper, which goes through Cls_Buyer_Account::Save
// as the program does, then put quantities or dates into the state they need by SQL and compare
// the rows, the stock or the captions. What is still pending on an item is its quantity less what
// was billed and what was cancelled; cancelling, repricing and the list's filters all work from
// it. Messages and modal dialogs are answered by handlers set up before the call that raises them.
class VoucherTest : public SalesFlowTest {
 protected:
  // VALE may drive the stock below zero, so tests can issue goods without stocking them first: a
  // voucher of 3 leaves -3.00. VALE0 serves the tests in which stock must stay as it is. The
  // pending dialog is registered because the billing check shows its findings there.
  void SetUp() override {
    SalesFlowTest::SetUp();
    security::register_pending_dialog();
    // A voucher type that takes the goods out of the warehouse, and one that moves no stock.
    conn().execute_script(
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_vale,"
        " moty_movi_esto, moty_stock_negative) VALUES ('VALE', '9', 'VALE', 'S', 1, 1, 1), "
        "('VALE0', '8',"
        " 'VALE SEM ESTOQUE', 'S', 1, 0, 0);"
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('A1', 'Geral') ON CONFLICT DO"
        " NOTHING;");
  }

  // Items and installments are added in the order given, and that order decides their numbers. The
  // plan holds pairs of days and percentage, and one price applies to all items. A failed save is
  // reported without ending the test, since a function that returns a value cannot use
  // ASSERT_TRUE.
  std::string voucher(const std::string& customer, const std::string& type,
                      std::vector<std::pair<std::string, double>> items,
                      std::vector<std::pair<int, double>> plan = {}, double price = 10) {
    Cls_Buyer_Account v;
    v.buac_cust_fkey = customer;
    v.Buac_Moty_Fkey = type;
    v.Buac_Buye_Name = "João";
    for (const auto& [product, qty] : items) {
      Cls_Buyer_Account_Iten i;
      i.Buai_Prod_Fkey = product;
      i.Buai_Qty = qty;
      i.Buai_Unit_Pric = price;
      i.Buai_Almx_Fkey = "A1";
      v.Add_Item(i);
    }
    for (const auto& [days, perc] : plan) {
      Cls_Buyer_Account_ToReceive t;
      t.Buto_Days = days;
      t.Buto_Perc = perc;
      v.Add_ToReceive(t);
    }
    std::string key;
    EXPECT_TRUE(v.Save(key));
    return key;
  }
  // No row and a null value come back as different texts, so a comparison cannot mistake one for
  // the other.
  std::string scalar(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }
  // Adds up the product's stock rows, whatever warehouse they belong to. A product without rows
  // gives "0.00", the same as one whose movements cancel out.
  std::string stock_of(const std::string& product) {
    return scalar(
        "SELECT COALESCE(SUM(stoc_actu_qty), 0)::numeric(19,2)::text FROM Stock WHERE"
        " stoc_prod_fkey = $1",
        {db::Value(product)});
  }
};

TEST_F(VoucherTest, CodesCountPerBranchAndAVoucherWithoutItemsIsRefused) {
  const std::string first = voucher("C1", "VALE0", {{"P1", 1}});
  EXPECT_EQ(scalar("SELECT buac_code FROM Buyer_Account WHERE buac_pkey = $1", {db::Value(first)}),
            "0000000001");
  // Branch 001 now ends at 41 and branch 002 at 99. The next voucher of 001 must take 42; counting
  // over both branches would give 100.
  conn().execute(
      "INSERT INTO Buyer_Account (buac_pkey, buac_site, buac_code) VALUES ('X41', '001',"
      " '0000000041'), ('X99', '002', '0000000099')");
  const std::string next = voucher("C1", "VALE0", {{"P1", 1}});
  EXPECT_EQ(scalar("SELECT buac_code FROM Buyer_Account WHERE buac_pkey = $1", {db::Value(next)}),
            "0000000042");

  Cls_Buyer_Account empty;
  std::string key;
  try {
    empty.Save(key);
    FAIL() << "saved without items";
  } catch (const vb::RuntimeError& e) {
    EXPECT_EQ(e.description(), "Nenhum produto para o vale foi especificado");
  }
  // The four are the two saved vouchers and the two rows inserted by hand, so the refused one left
  // nothing behind.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Buyer_Account"), "4");
}

TEST_F(VoucherTest, TwoWorkstationsSavingAtOnceNeverShareACode) {
  voucher("C1", "VALE0", {{"P1", 1}});
  conn().begin_transaction();
  // Code 2 is inserted under the branch's numbering lock but not yet committed. A save that read
  // the highest code without waiting for the lock could still find 1 and hand out 2 a second time.
  core::lock_numbering(conn(), "buyer_account_001");
  conn().execute(
      "INSERT INTO Buyer_Account (buac_pkey, buac_site, buac_code) VALUES ('OTHER', '001',"
      " '0000000002')");
  // The commit comes from another thread because this one is about to wait inside the save.
  // Nothing else may use the connection until that thread is joined.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    conn().commit();
  });
  const std::string second = voucher("C1", "VALE0", {{"P1", 1}});
  // Joined before the next query, so that the connection is back in one thread's hands.
  release.join();
  EXPECT_EQ(scalar("SELECT buac_code FROM Buyer_Account WHERE buac_pkey = $1", {db::Value(second)}),
            "0000000003");
}

TEST_F(VoucherTest, SaveCopiesTheProductNumbersItemsLinksThemAndTakesTheStock) {
  const std::string key = voucher("C1", "VALE", {{"P2", 2}, {"P1", 3}}, {{30, 50}, {60, 50}});
  // P2 was added first and gets number 1, so the numbering follows the order of adding and not the
  // product key. Bar code and description are the product's own, copied into the item.
  EXPECT_EQ(scalar("SELECT string_agg(buai_order || ':' || buai_prod_bar__code || ':' ||"
                   " buai_prod_desc || ':' || buai_qty_cancelado::int, ',' ORDER BY buai_order)"
                   " FROM Buyer_Account_Iten WHERE buai_buac_fkey = $1",
                   {db::Value(key)}),
            "1:000002:Porca:0,2:000001:Parafuso:0");
  EXPECT_EQ(scalar("SELECT string_agg(buse_qty::int::text, ',' ORDER BY buse_qty) FROM"
                   " Buyer_Account_Sell_Order WHERE buse_buac_fkey = $1",
                   {db::Value(key)}),
            "2,3");
  EXPECT_EQ(scalar("SELECT string_agg(buto_sequ || '/' || buto_days, ',' ORDER BY buto_sequ) FROM"
                   " Buyer_Account_ToReceive WHERE buto_buac_fkey = $1",
                   {db::Value(key)}),
            "1/30,2/60");
  // The voucher is of type VALE, so its 3 units leave a stock that started empty.
  EXPECT_EQ(stock_of("P1"), "-3.00");

  Cls_Buyer_Account loaded;
  ASSERT_TRUE(loaded.Load(key));
  EXPECT_EQ(loaded.buac_code(), "0000000001");
  ASSERT_EQ(loaded.Items().size(), 2u);
  EXPECT_EQ(loaded.Items()[1].Buai_Prod_Fkey, "P1");
  // The item also keeps the key of the stock movement its save produced.
  EXPECT_FALSE(loaded.Items()[1].Buai_Kard_Fkey.empty());
  EXPECT_EQ(loaded.Installments().size(), 2u);
  // A failed load must also clear what the earlier one left: the object no longer carries the
  // first voucher's key.
  EXPECT_FALSE(loaded.Load("NONE"));
  EXPECT_TRUE(loaded.Buac_Pkey().empty());
}

TEST_F(VoucherTest, CancellingGivesThePendingBalanceBackAndRecordsIt) {
  const std::string key = voucher("C1", "VALE", {{"P1", 10}});
  const std::string item = scalar(
      "SELECT buai_pkey FROM Buyer_Account_Iten WHERE buai_buac_fkey = $1", {db::Value(key)});
  // Of the 10 units, 4 now count as billed and 1 as cancelled, which leaves 10 - 4 - 1 = 5
  // pending. The update goes past the class, so the stock remains at -10.00.
  conn().execute(
      "UPDATE Buyer_Account_Iten SET buai_qty_fechado = 4, buai_qty_cancelado = 1 WHERE"
      " buai_pkey = $1",
      {db::Value(item)});
  EXPECT_EQ(stock_of("P1"), "-10.00");

  // More than the pending 5: refused, nothing changed.
  EXPECT_THROW(Cls_Buyer_Account().Document_Cancel(key, true, item, 6), vb::RuntimeError);
  EXPECT_EQ(stock_of("P1"), "-10.00");

  // A quantity of 0 stands for the whole pending balance. The 5 units return to the stock, from
  // -10 to -5, and the cancelled quantity grows from 1 to 6.
  ASSERT_TRUE(Cls_Buyer_Account().Document_Cancel(key, true, item, 0));
  EXPECT_EQ(stock_of("P1"), "-5.00");
  EXPECT_EQ(scalar("SELECT buai_qty_cancelado::int FROM Buyer_Account_Iten WHERE buai_pkey = $1",
                   {db::Value(item)}),
            "6");
  // The movement records the 5 units of this cancellation, not the 6 cancelled in total.
  EXPECT_EQ(
      scalar("SELECT kard_qtde::int FROM Kardex WHERE kard_buac_fkey = $1 AND kard_tipo = 'C'",
             {db::Value(key)}),
      "5");

  // A type that moves no stock: the cancellation is recorded, the stock stays.
  const std::string still = voucher("C1", "VALE0", {{"P1", 2}});
  ASSERT_TRUE(Cls_Buyer_Account().Document_Cancel(still, true, "", 0));
  EXPECT_EQ(stock_of("P1"), "-5.00");
  EXPECT_EQ(scalar("SELECT buai_qty_cancelado::int FROM Buyer_Account_Iten WHERE buai_buac_fkey ="
                   " $1",
                   {db::Value(still)}),
            "2");
  // A voucher whose type is gone, or an unknown item: false, nothing changed.
  conn().execute("UPDATE Buyer_Account SET buac_moty_fkey = 'GONE' WHERE buac_pkey = $1",
                 {db::Value(still)});
  // These two cases are reported by the return value, unlike a quantity above the balance, which
  // throws; a caller has to handle both.
  EXPECT_FALSE(Cls_Buyer_Account().Document_Cancel(still, true, "", 0));
  EXPECT_FALSE(Cls_Buyer_Account().Document_Cancel(key, true, "NO-ITEM", 1));
}

TEST_F(VoucherTest, DeletingAnItemTakesItsOrderLinkAlong) {
  const std::string key = voucher("C1", "VALE0", {{"P1", 1}, {"P2", 1}});
  Cls_Buyer_Account v;
  ASSERT_TRUE(v.Load(key));
  std::string item = v.Items()[0].Buai_Pkey;
  // The item key was copied out beforehand, because it is still needed after the item is gone.
  ASSERT_TRUE(v.Delete_Item(item));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Buyer_Account_Sell_Order WHERE buse_buai_fkey = $1",
                   {db::Value(item)}),
            "0");
  // The second item moves up from number 2 to 1, so the numbering has no gap after a deletion.
  EXPECT_EQ(scalar("SELECT buai_order FROM Buyer_Account_Iten WHERE buai_buac_fkey = $1",
                   {db::Value(key)}),
            "1");
  // Deleting the same item again finds nothing and says so.
  EXPECT_FALSE(v.Delete_Item(item));
}

TEST_F(VoucherTest, BillingTogetherListsEveryDifferenceOfThePlans) {
  struct Case {
    std::vector<std::pair<int, double>> second;
    std::string other_customer;
    std::vector<std::string> expected;
  };
  const std::vector<std::pair<int, double>> plan{{30, 50}, {60, 50}};
  // In the first case installment 1 differs in its share (50 against 40) and installment 2 in both
  // share and days, so the share message comes twice and the days message once. In the second the
  // number of installments differs, and that alone is reported although the shares differ too. In
  // the third the plans are equal and just the customer differs.
  const Case cases[] = {
      {{{30, 40}, {45, 60}},
       "C1",
       {"Os vales selecionados não possuem a mesma Divisão de Parcelas.",
        "Os vales selecionados não possuem o mesmo Prazo de Vencimento.",
        "Os vales selecionados não possuem a mesma Divisão de Parcelas."}},
      {{{30, 50}, {60, 25}, {90, 25}},
       "C1",
       {"Os vales selecionados não possuem o mesmo Número de Parcelas."}},
      {plan, "C2", {"Os vales selecionados não pertencem ao mesmo cliente."}},
  };
  for (const Case& c : cases) {
    const std::string a = voucher("C1", "VALE0", {{"P1", 1}}, plan);
    const std::string b = voucher(c.other_customer, "VALE0", {{"P1", 1}}, c.second);
    std::vector<std::string> seen;
    // The handler stands in for the user: it copies the rows while the dialog is open and then
    // hides it, which lets the modal call return.
    host.on_modal<frmSecurity_Pendencias>([&](frmSecurity_Pendencias& d) {
      for (int i = 0; i < d.rptPendencias.Records().Count(); ++i)
        seen.push_back(d.rptPendencias.Records().Record(i).Item(0).Value().text_or_empty());
      d.Hide();
    });
    // Differences between plans can be authorised, so a further question follows the dialog. For
    // vouchers of different customers no such question comes, and no answer is queued.
    if (c.other_customer == "C1") host.answer(ui::vbOK);  // the authorisation not given
    EXPECT_FALSE(Cls_Buyer_Account().Verify_Buac_ToClose({a, b}, false));
    // The dialog lists them in its own order; each difference is there once per installment.
    std::sort(seen.begin(), seen.end());
    std::vector<std::string> expected = c.expected;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected);
  }
  // Equal plans and one price per product pass without a dialog.
  const std::string a = voucher("C1", "VALE0", {{"P1", 1}}, plan);
  const std::string b = voucher("C1", "VALE0", {{"P1", 2}}, plan);
  // The quantities 1 and 2 differ, which is no obstacle: joining the products requires equal
  // prices, not equal quantities.
  EXPECT_TRUE(Cls_Buyer_Account().Verify_Buac_ToClose({a, b}, true));
}

TEST_F(VoucherTest, JoinedProductsAtTwoPricesAreListedAndStopTheBilling) {
  const std::string a = voucher("C1", "VALE0", {{"P1", 1}}, {}, 10);
  const std::string b = voucher("C1", "VALE0", {{"P1", 2}}, {}, 12);
  int rows = 0;
  // The dialog shows one row for each voucher's price of P1, 10 and 12, and closing it gives no
  // consent to the billing.
  host.on_modal<vouchers::frmBuyer_Account_Unit_Pric>([&](vouchers::frmBuyer_Account_Unit_Pric& d) {
    rows = d.lvwBuyer.ItemCount();
    d.cmdSair.user_click();
  });
  EXPECT_FALSE(Cls_Buyer_Account().Verify_Buac_ToClose({a, b}, true));
  EXPECT_EQ(rows, 2);
  // Without joining, the two prices remain on separate lines, so the same vouchers pass and no
  // dialog appears.
  EXPECT_TRUE(Cls_Buyer_Account().Verify_Buac_ToClose({a, b}, false));
}

TEST_F(VoucherTest, TheScreenListsPendingVouchersAndCancelsOnlyWithTheRight) {
  const std::string key = voucher("C1", "VALE", {{"P1", 4}});
  voucher("C2", "VALE0", {{"P2", 1}});
  // The single unit of P2 is cancelled, so the second voucher has nothing pending and must not
  // pass the two filters set below.
  conn().execute(
      "UPDATE Buyer_Account_Iten SET buai_qty_cancelado = 1 WHERE buai_prod_fkey = 'P2'");
  vouchers::frmBuyer_Account screen;
  screen.Show();
  // Nothing is listed before the user asks.
  EXPECT_EQ(screen.rptVales.ItemCount(), 0);
  screen.chkTotalPendente.SetValue(1);
  screen.chkParcial.SetValue(1);
  screen.cmdRefreshGrid_Click();
  ASSERT_EQ(screen.rptVales.ItemCount(), 1);
  EXPECT_EQ(screen.rptVales.Item(1).SubItems(7), "PENDENTE");
  screen.rptVales.user_click(screen.rptVales.Item(1));
  // A voucher is selected, so it is the missing right that keeps the button disabled. Cancelar
  // checks the right again itself, for callers that do not come through the button.
  EXPECT_FALSE(screen.cmdCancelar.Enabled());
  host.answer("Você não possui permissão para cancelar vales (PERMITIR CANCELAMENTO).", ui::vbOK);
  EXPECT_FALSE(screen.Cancelar(key));

  conn().execute(
      "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT $1,"
      " fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name = 'PERMITIR CANCELAMENTO'"
      " AND fuse_form_name = 'frmBuyer_Account'",
      {db::Value(Session().UserKey)});
  // The button's state is worked out by this call and does not follow a change of rights by
  // itself.
  screen.Atualizar_Comandos();
  EXPECT_TRUE(screen.cmdCancelar.Enabled());
  // Sets 3 of the 4 pending units for cancellation and then posts them; the confirmation is asked
  // after that.
  host.on_modal<vouchers::frmBuyer_Account_Cancel>([](vouchers::frmBuyer_Account_Cancel& d) {
    d.txtQtde.SetValue(3);
    d.cmdDefinir_Click();
    d.cmdLancar_Click();
  });
  host.answer("Confirma o cancelamento?", ui::vbYes);
  host.answer("Cancelamento efetuado com sucesso!", ui::vbOK);
  ASSERT_TRUE(screen.Cancelar(key));
  // The save took 4 units and 3 came back: -4 + 3 = -1. The voucher still has 1 pending, so it
  // stays in the list as partial.
  EXPECT_EQ(stock_of("P1"), "-1.00");
  screen.cmdRefreshGrid_Click();
  EXPECT_EQ(screen.rptVales.Item(1).SubItems(7), "PARCIAL");
}

// Each filter narrows the list to the vouchers with an item that meets every condition, and
// the totals are those of the matching items; "Limpar Filtros" brings the filters back.
TEST_F(VoucherTest, TheScreensFiltersSelectVouchersByTheirMatchingItems) {
  conn().execute_script(
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb) VALUES ('V1', '0000123');");
  // At 10 a unit the vouchers are worth 60, 10 and 30. The updates then set them apart: a has 1 of
  // its 4 P1 billed and moves to branch 002, b gets another seller and an issue date in 2020, and
  // c is wholly billed and linked to order 0000123.
  const std::string a = voucher("C1", "VALE0", {{"P1", 4}, {"P2", 2}});
  const std::string b = voucher("C2", "VALE0", {{"P1", 1}});
  const std::string c = voucher("C1", "VALE0", {{"P2", 3}});
  conn().execute_script(
      "UPDATE Buyer_Account SET buac_sell_fkey = 'S1', buac_site = '002' WHERE buac_pkey = '" + a +
      "'; UPDATE Buyer_Account SET buac_sell_fkey = 'S3', buac_regi_date = '2020-01-10' WHERE"
      " buac_pkey = '" +
      b +
      "';"
      "UPDATE Buyer_Account_Iten SET buai_qty_fechado = 1 WHERE buai_buac_fkey = '" +
      a +
      "' AND buai_prod_fkey = 'P1';"
      "UPDATE Buyer_Account_Iten SET buai_qty_fechado = 3 WHERE buai_buac_fkey = '" +
      c +
      "';"
      "INSERT INTO Buyer_Account_Sell_Order (buse_buac_fkey, buse_vivi_fkey) VALUES ('" +
      c + "', 'V1');");
  const std::string code_b =
      scalar("SELECT btrim(buac_code) FROM Buyer_Account WHERE buac_pkey = $1", {db::Value(b)});
  vouchers::frmBuyer_Account screen;
  screen.Show();
  ASSERT_EQ(screen.cboVendedor.List(0), "<TODOS>");
  ASSERT_EQ(vb::Trim(vb::Left(screen.cboVendedor.List(1), 10)), "Rui");
  using Screen = vouchers::frmBuyer_Account;
  // After clearing, the period starts today, so b from 2020 appears just where a case removes the
  // start date. Totals count the matching items in full: the pending filter finds P2 of voucher a,
  // 2 x 10 = 20, while the partial filter finds its P1 with 4 x 10 = 40, not the 30 still open. A
  // "%" typed as order number is taken literally and matches nothing.
  const struct Case {
    const char* name;
    std::function<void(Screen&)> set;
    std::string rows;  // code-less: customer / total / order, by issue date
  } cases[] = {
      {"hoje", [](Screen&) {}, "C1 60,00 |C1 30,00 0000123"},
      {"todas as datas", [](Screen& f) { f.dtrPeriodo.SetStartDate(std::nullopt); },
       "C2 10,00 |C1 60,00 |C1 30,00 0000123"},
      {"cliente",
       [](Screen& f) {
         f.dtrPeriodo.SetStartDate(std::nullopt);
         f.perCustomer.AddEntry("C2", "Outro");
       },
       "C2 10,00 "},
      {"pendentes",
       [](Screen& f) {
         f.dtrPeriodo.SetStartDate(std::nullopt);
         f.chkTotalPendente.SetValue(1);
       },
       "C2 10,00 |C1 20,00 "},
      {"parciais e faturados",
       [](Screen& f) {
         f.chkParcial.SetValue(1);
         f.chkTotalEntregue.SetValue(1);
       },
       "C1 40,00 |C1 30,00 0000123"},
      {"os três: sem condição",
       [](Screen& f) {
         for (ui::CheckBox* box : {&f.chkParcial, &f.chkTotalEntregue, &f.chkTotalPendente})
           box->SetValue(1);
       },
       "C1 60,00 |C1 30,00 0000123"},
      {"pedido", [](Screen& f) { f.txtNumeroPedido.SetText("12"); }, "C1 30,00 0000123"},
      {"pedido sem coringas", [](Screen& f) { f.txtNumeroPedido.SetText("%"); }, ""},
      {"vale",
       [&](Screen& f) {
         f.dtrPeriodo.SetStartDate(std::nullopt);
         // The last four digits of the ten-digit code are enough to find the voucher.
         f.txtVale.SetText(code_b.substr(6));
       },
       "C2 10,00 "},
      {"vendedor",
       [](Screen& f) {
         f.dtrPeriodo.SetStartDate(std::nullopt);
         f.cboVendedor.SetListIndex(1);
       },
       "C2 10,00 "},
      {"produto",
       [](Screen& f) {
         f.perProdutos.SetCode("000002");
         f.perProdutos.RaiseLookup(ui::kLookupCode);
       },
       "C1 20,00 |C1 30,00 0000123"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The cases share one screen, so the filters of the previous case have to be cleared before
    // the next are set.
    screen.cmdLimpar_Click();
    k.set(screen);
    screen.cmdRefreshGrid_Click();
    std::string rows;
    for (int i = 1; i <= screen.rptVales.ItemCount(); ++i) {
      const ui::ListItem& item = screen.rptVales.Item(i);
      // A voucher without an order leaves the last part empty, which explains the trailing space
      // in the expected texts.
      rows += (i > 1 ? "|" : "") +
              scalar("SELECT buac_cust_fkey FROM Buyer_Account WHERE buac_pkey = $1",
                     {db::Value(item.Key())}) +
              " " + item.SubItems(5) + " " + item.SubItems(8);
    }
    EXPECT_EQ(rows, k.rows);
  }
  // The branch filter, once the combo lists more than one branch.
  conn().execute(
      "INSERT INTO Site (site_pkey, site_code, site_site) VALUES ('X1', '001', '001'), ('X2',"
      " '002', '002') ON CONFLICT DO NOTHING");
  screen.cmdLimpar_Click();
  mod_Shared::FillBranchCombo(screen.cboFilial, true);
  // The position of branch 002 is searched for, not assumed; the assertion after the loop ends the
  // test if it was not found.
  for (int i = 1; i < screen.cboFilial.ListCount(); ++i)
    if (mod_Shared::BranchCodeOf(screen.cboFilial, i) == "002") screen.cboFilial.SetListIndex(i);
  ASSERT_EQ(mod_Shared::BranchCodeOf(screen.cboFilial), "002");
  screen.cmdRefreshGrid_Click();
  ASSERT_EQ(screen.rptVales.ItemCount(), 1);
  // Voucher a is the one moved to branch 002 above, and its date of today meets the default
  // period.
  EXPECT_EQ(screen.rptVales.Item(1).Key(), a);
}

}  // namespace
}  // namespace sales::test

namespace sales::test {
namespace {

TEST_F(VoucherTest, TheDetailShowsTheStateSavesDateAndMemoAndCancelsAnItemsBalance) {
  const std::string key = voucher("C1", "VALE", {{"P1", 4}, {"P2", 2}}, {{30, 100}});
  // P2 is cancelled in full while P1 keeps its 4 units pending, which gives the mixed state
  // expected in the status caption.
  conn().execute(
      "UPDATE Buyer_Account_Iten SET buai_qty_cancelado = 2 WHERE buai_prod_fkey = 'P2'");
  conn().execute(
      "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT $1,"
      " fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name = 'PERMITIR CANCELAMENTO'",
      {db::Value(Session().UserKey)});
  grant_form_rights({.menu = "MNU_FAT_VALES", .form = "frmBuyer_Account"});
  vouchers::frmBuyer_Account_Detail d;
  // The key has to be set before Load, which fills the window from that voucher.
  d.CurrentKey(key);
  d.Load();
  EXPECT_EQ(d.panDocumento.Caption(), "0000000001");
  EXPECT_EQ(d.panStatus.Caption(), "Parcial Pendente\\Fechado");
  EXPECT_EQ(d.lvwTore.ItemCount(), 1);
  d.dtpEmissao.SetValue(vb::DateTime::from_parts(2024, 3, 5, 8, 0, 0));
  d.txtMemo.SetText("  entregue na obra  ");
  host.answer("Confirma alteração das informações?", ui::vbYes);
  host.answer("Alterações salvas com sucesso.", ui::vbOK);
  d.cmdSalvar_Click();
  // The memo is stored without its outer spaces, and the issue date is the one chosen in the
  // window.
  EXPECT_EQ(scalar("SELECT buac_memo || '|' || to_char(buac_regi_date, 'YYYY-MM-DD') FROM"
                   " Buyer_Account WHERE buac_pkey = $1",
                   {db::Value(key)}),
            "entregue na obra|2024-03-05");

  // The item with nothing pending cancels nothing; the other gives its balance back.
  d.rptItens.SetSelectedItem(&d.rptItens.Item(2));
  host.answer("Confirma cancelamento do saldo pendente?", ui::vbYes);
  host.answer(
      "O produto não possui saldo pendente que possa ser cancelado. O processo será cancelado.",
      ui::vbOK);
  d.cmdCancelar_Click();
  // Item 1 is P1 with 4 pending. Once they return the stock goes from -4 to 0, and with both items
  // cancelled the voucher's status becomes cancelled as well.
  d.rptItens.SetSelectedItem(&d.rptItens.Item(1));
  host.answer("Confirma cancelamento do saldo pendente?", ui::vbYes);
  host.answer("Item cancelado com sucesso!", ui::vbOK);
  d.cmdCancelar_Click();
  EXPECT_EQ(d.panStatus.Caption(), "Cancelado");
  EXPECT_EQ(stock_of("P1"), "0.00");
}

}  // namespace
}  // namespace sales::test

namespace sales::test {
namespace {

// Adds what the detail window needs for repricing: replacement costs of 5 for P1 and 7.125 for P2,
// both below the voucher price of 10, so a repriced item can be told from an untouched one, and
// the rights on the voucher form.
class VoucherDetailTest : public VoucherTest {
 protected:
  void SetUp() override {
    VoucherTest::SetUp();
    conn().execute("UPDATE Product SET prod_buy__pric = 5 WHERE prod_pkey = 'P1'");
    conn().execute("UPDATE Product SET prod_buy__pric = 7.125 WHERE prod_pkey = 'P2'");
    grant_form_rights({.menu = "MNU_FAT_VALES", .form = "frmBuyer_Account"});
  }
  // Gives product, current price, original price and the user who repriced, with "-" where the
  // last two are null. Without that substitute a null would void the item's text, and string_agg
  // would drop the item from the result.
  std::string prices(const std::string& voucher) {
    return scalar(
        "SELECT string_agg(buai_prod_fkey || ':' || trim_scale(buai_unit_pric) || ':' ||"
        " COALESCE(trim_scale(buai_unit_pric_original)::text, '-') || ':' ||"
        " COALESCE(buai_unit_pric_upda_cuse_fkey, '-'), ',' ORDER BY buai_prod_fkey) FROM"
        " Buyer_Account_Iten WHERE buai_buac_fkey = $1",
        {db::Value(voucher)});
  }
  // The confirmation comes first and the percentage input after it, so both have to be ready
  // before the click.
  void reprice(vouchers::frmBuyer_Account_Detail& d, const std::string& answer) {
    host.answer(
        "Confirma alteração do Preço Unitário Atual para o Custo de Reposição Atual do "
        "item?",
        ui::vbYes);
    host.answer_input(answer);
    d.cmdItem_Referenciado_Click();
  }
};

// Repricing takes the replacement cost plus the percentage typed (blank is 0), keeps the price
// from before the first repricing, and leaves an item that was wholly billed at its price.
TEST_F(VoucherDetailTest, RepricingFollowsTheCostKeepsTheFirstPriceAndSparesBilledItems) {
  const std::string key = voucher("C1", "VALE0", {{"P1", 4}, {"P2", 2}});
  // Both units of P2 are billed, so nothing of it is pending and its price must stay at 10 through
  // all the calls below.
  conn().execute("UPDATE Buyer_Account_Iten SET buai_qty_fechado = 2 WHERE buai_prod_fkey = 'P2'");
  vouchers::frmBuyer_Account_Detail d;
  d.CurrentKey(key);
  d.Load();
  reprice(d, "");
  EXPECT_EQ(prices(key), "P1:5:10:0000000001,P2:10:-:-");
  // The percentage applies to the cost and not to the current price: 5 + 10% = 5.5. The original
  // price remains 10, from before the first repricing, and not the 5 set in between.
  reprice(d, "10");
  EXPECT_EQ(prices(key), "P1:5.5:10:0000000001,P2:10:-:-");
  EXPECT_EQ(d.rptItens.Item(1).SubItems(4), "5,50");
  // Text that is no number counts as 0 percent, so the price returns to the bare cost of 5.
  reprice(d, "texto");
  EXPECT_EQ(prices(key), "P1:5:10:0000000001,P2:10:-:-");

  // Without the edit right of the voucher screen nothing is asked and nothing changes.
  conn().execute("DELETE FROM VOQ_Rights WHERE voqr_form_name_cadastro = 'frmBuyer_Account'");
  host.answer("Você não possui permissão para alterar vales.", ui::vbOK);
  d.cmdItem_Referenciado_Click();
  EXPECT_EQ(prices(key), "P1:5:10:0000000001,P2:10:-:-");
}

// A billing that holds the item's lock on another workstation closes it first: the repricing
// waiting for the lock then sees nothing pending and leaves the billed price alone.
TEST_F(VoucherDetailTest, ARepricingWaitingForABillingLeavesTheItemItClosed) {
  const std::string key = voucher("C1", "VALE0", {{"P1", 4}, {"P2", 2}});
  const std::string p1_item = scalar(
      "SELECT buai_pkey FROM Buyer_Account_Iten WHERE buai_prod_fkey = 'P1' AND buai_buac_fkey ="
      " $1",
      {db::Value(key)});
  // The billing needs a connection of its own: row locks hold between transactions, and one
  // session does not wait for itself.
  db::Connection billing(params());
  billing.begin_transaction();
  ASSERT_TRUE(vouchers::lock_pending(billing, {{p1_item, 4}}));
  // P1 is closed in full but not yet committed, so the repricing can learn of it only after it has
  // obtained the lock.
  vouchers::close_item(billing, p1_item, 4);
  // Commits after 300 ms from a second thread, because this one is blocked in the repricing until
  // the lock is released.
  std::thread commit([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    billing.commit();
  });
  conn().begin_transaction();
  const int repriced = vouchers::reprice_items(conn(), key, "0.00", "0000000001");
  conn().commit();
  commit.join();
  // Only P2 is counted. Had the pending quantity been read before the wait, P1 would still have
  // shown 4 pending and been repriced to 5.
  EXPECT_EQ(repriced, 1);
  EXPECT_EQ(prices(key), "P1:10:-:-,P2:7.125:10:0000000001");
}

// The date and memo another workstation saved meanwhile are not overwritten; the cards open
// from the window, the product card only with a right on the product register (a group's
// counts too).
TEST_F(VoucherDetailTest, ASaveKeepsAnotherUsersChangeAndTheCardsNeedTheirRights) {
  const std::string key = voucher("C1", "VALE0", {{"P1", 1}});
  vouchers::frmBuyer_Account_Detail d;
  d.CurrentKey(key);
  d.Load();
  EXPECT_EQ(d.panValorProdutos.Caption(), "10,00");
  // Changes the memo after the window has loaded it, as a second user would; the save has to
  // notice that the stored value is no longer the one it showed.
  conn().execute("UPDATE Buyer_Account SET buac_memo = 'outro' WHERE buac_pkey = $1",
                 {db::Value(key)});
  d.txtMemo.SetText("meu");
  host.answer("Confirma alteração das informações?", ui::vbYes);
  host.answer(
      "A data de emissão ou as observações do vale foram alteradas por outro usuário depois que "
      "esta janela foi aberta. Feche e abra o vale novamente para ver as alterações.",
      ui::vbOK);
  d.cmdSalvar_Click();
  EXPECT_EQ(scalar("SELECT buac_memo FROM Buyer_Account WHERE buac_pkey = $1", {db::Value(key)}),
            "outro");

  host.answer(
      "Você não possui acesso ao cadastro de produtos. Para habilitar essa opção, primeiro "
      "conceda direitos para acesso ao cadastro.",
      ui::vbOK);
  d.cmdDetalheProduto_Click();
  // The right is given to a group the user belongs to and not to the user, and the product card
  // must open on that as well.
  conn().execute(
      "INSERT INTO VOQ_Groups (cgrp_pkey, cgrp_desc) VALUES ('G1', 'Vendas');"
      "INSERT INTO VOQ_Users_Groups (cusg_cuse_fkey, cusg_cgrp_fkey) VALUES ('0000000001', 'G1');"
      "INSERT INTO VOQ_Rights (voqr_cgrp_fkey, voqr_msch_fkey, voqr_tag,"
      " voqr_form_name_cadastro) VALUES ('G1', 'MNU_CADASTRO_PRODUTOS', 'H', 'frmProduct_New')");
  // The card itself is the product area's, which the program's start installs.
  std::string shown;
  // Replaces the card with a recorder, so the test sees which product key the window passes on.
  order_entry_services().product_card = [&](const std::string& key) { shown = key; };
  d.tabVale_Novo.SetTab(1);
  d.rptItens.SetSelectedItem(&d.rptItens.Item(1));
  d.cmdDetalheProduto_Click();
  // The key passed is the product's, not that of the voucher item selected.
  EXPECT_EQ(shown, "P1");

  std::string customer;
  // The customer card is modal: the handler notes the key it was opened with and hides it so that
  // the click can return.
  host.on_modal<registers::frmCustomer>([&](registers::frmCustomer& c) {
    customer = c.CurrentKey();
    c.Hide();
  });
  d.cmdCust_Detail_Click();
  EXPECT_EQ(customer, "C1");
}

}  // namespace
}  // namespace sales::test
