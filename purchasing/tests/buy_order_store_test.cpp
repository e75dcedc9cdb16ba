// The purchase order object and its store: saving a whole order (keys, item numbers, shares,
// decimals kept), loading it back, the numbers shown and stored, and a save that fails part
// way leaving nothing.
#include "purchasing/buy_orders/buy_order_store.h"

#include <gtest/gtest.h>

#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "purchasing/buy_orders/buy_order_numbering.h"
#include "purchasing/tests/buy_order_fixture.h"

namespace purchasing {
namespace {

namespace bo = buy_orders;

class BuyOrderStoreTest : public test::BuyOrderTest {};

TEST_F(BuyOrderStoreTest, NewOrderIsStoredWholeUnderTheNumberShown) {
  Cls_Buy_Order order = new_order("1234.5678");
  order.Get_Iten(1).buoi_unit_pric = *vb::Currency::parse("10.129");
  order.Get_Iten(1).buoi_tota_pric = *vb::Currency::parse("20.2584");
  order.Add_Account("CC01", *vb::Currency::parse("33.3"));
  order.Add_Account("CC02", *vb::Currency::parse("66.7"));
  order.Add_Account("CC01", *vb::Currency::parse("50"));  // the first share of an account stays
  std::string custom, code;
  order.GetCode(custom, code, "");
  EXPECT_EQ(code, "000001");
  EXPECT_EQ(custom, code);
  order.Docu_numb = custom;
  ASSERT_TRUE(order.Save_BuyOrder());

  EXPECT_EQ(order.Pkey, "010012024000001");
  EXPECT_EQ(order.Docu_numb, "000001");
  EXPECT_EQ(order.Aprovacao, 1);  // no approver is registered
  EXPECT_EQ(log_of(order.Pkey), "1:Aprovaçao Automática");
  EXPECT_EQ(value("SELECT buyo_code || '|' || buyo_docu_numb || '|' || buyo_tota_valu FROM"
                  " Buy_Order WHERE buyo_pkey = $1",
                  {order.Pkey})
                .to_text(),
            "000001|000001|1234.5678");
  EXPECT_EQ(value("SELECT string_agg(buoi_pkey || ':' || buoi_sequ, ',' ORDER BY buoi_pkey)"
                  " FROM Buy_Order_Iten WHERE buoi_buyo_fkey = $1",
                  {order.Pkey})
                .to_text(),
            "010012024000001001:001,010012024000001002:002,010012024000001003:003");
  EXPECT_EQ(value("SELECT string_agg(borc_pkey || '=' || borc_percent, ',' ORDER BY borc_pkey)"
                  " FROM QIX_Buy_Order_Account WHERE borc_buyo_fkey = $1",
                  {order.Pkey})
                .to_text(),
            "010012024000001CC0100033=33.3000,010012024000001CC0200067=66.7000");
  // The code reservation ends with the save.
  EXPECT_TRUE(value("SELECT count(*) FROM VOQ_CodeAllocation").to_long() == 0);

  Cls_Buy_Order loaded;
  loaded.Load_BuyOrder(order.Pkey);
  ASSERT_EQ(loaded.Iten_Count(), 3);
  EXPECT_EQ(loaded.Get_Iten(1).buoi_unit_pric.to_string(), "10.129");  // decimals as stored
  EXPECT_EQ(loaded.Get_Iten(1).buoi_tota_pric.to_string(), "20.2584");
  EXPECT_EQ(loaded.Tota_Valu.to_string(), "1234.5678");
  EXPECT_EQ(loaded.Code, "000001");
  EXPECT_EQ(loaded.Docu_numb, "000001");
}

// A line of zero or negative quantity, a negative price or a value past what the system stores
// is refused in Portuguese before anything is written.
TEST_F(BuyOrderStoreTest, LinesOutOfRangeAreRefusedBeforeAnythingIsWritten) {
  struct Case {
    const char *qty, *price, *refusal;
  };
  const Case cases[] = {
      {"0", "10.5", "A quantidade do item 2 (P2) deve ser maior que zero."},
      {"-2", "10.5", "A quantidade do item 2 (P2) deve ser maior que zero."},
      {"2", "-10.5", "O preço unitário do item 2 (P2) não pode ser negativo."},
      {"2", "900000000000000",
       "O valor do item 2 (P2) é grande demais: quantidade, preço e total do item devem ficar "
       "abaixo de 100.000.000.000.000,00."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal);
    Cls_Buy_Order order = new_order("63");
    order.Get_Iten(2).buoi_qty = *vb::Currency::parse(c.qty);
    order.Get_Iten(2).buoi_unit_pric = *vb::Currency::parse(c.price);
    host.answer(c.refusal, ui::vbOK);
    EXPECT_FALSE(order.Save_BuyOrder());
    EXPECT_TRUE(order.Pkey.empty());
    EXPECT_EQ(value("SELECT count(*) FROM Buy_Order").to_long(), 0);
  }
}

TEST_F(BuyOrderStoreTest, LoadingMapsStoredValuesAndAddsToHeldItems) {
  conn().execute("INSERT INTO Carrier (carr_pkey, carr_desc) VALUES ('C1', 'RAPIDO SUL')");
  conn().execute(
      "INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_tran, buyo_carr_fkey,"
      " buyo_carr_desc) VALUES ('K1', ' 77 ', 3, 'C1', 'OLD'), ('K2', '78', NULL, 'GONE', 'OLD')");
  conn().execute(
      "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_sequ, buoi_tran) VALUES"
      " ('K1001', 'K1', '002', 1), ('K1002', 'K1', '001', NULL)");
  Cls_Buy_Order o;
  EXPECT_EQ(o.Tran, -1);
  o.Load_BuyOrder("NONE");
  EXPECT_EQ(o.Tran, -1);
  EXPECT_EQ(o.Iten_Count(), 0);

  o.Load_BuyOrder("K1");
  EXPECT_EQ(o.Tran, 2);
  EXPECT_EQ(o.Code, "77");
  EXPECT_EQ(o.Carr_Desc, "RAPIDO SUL");
  EXPECT_EQ(o.Impo_previsao_chegada, kBuyOrderNoDate);
  ASSERT_EQ(o.Iten_Count(), 2);
  EXPECT_EQ(o.Get_Iten(1).Buoi_Pkey, "K1002");  // in item order
  EXPECT_EQ(o.Get_Iten(1).buoi_tran, -1);
  EXPECT_EQ(o.Get_Iten(2).buoi_tran, 1);
  o.Load_BuyOrder("K1");
  EXPECT_EQ(o.Iten_Count(), 4);
  EXPECT_THROW(o.Get_Iten(5), std::exception);

  Cls_Buy_Order gone;
  gone.Load_BuyOrder("K2");
  EXPECT_EQ(gone.Tran, 2);
  EXPECT_EQ(gone.Carr_Desc, "");
}

TEST_F(BuyOrderStoreTest, CodesPassOverStoredAndReservedOnesAndStayTheHolders) {
  conn().execute(
      "INSERT INTO Buy_Order (buyo_pkey, buyo_ente, buyo_site, buyo_year, buyo_code)"
      " VALUES ('010012024000123', '01', '001', '2024', '000123'),"
      " ('010022024000500', '01', '002', '2024', '000500')");
  conn().execute(
      "INSERT INTO VOQ_CodeAllocation (coda_tabl, coda_code, coda_comp_name, coda_cuse_fkey)"
      " VALUES ('Buy_Order', '010012024000124', 'OUTRA', '0000000009')");
  Cls_Buy_Order order;
  EXPECT_EQ(order.GetNextCode(true, ""), "000125");
  EXPECT_EQ(order.GetNextCode(true, ""), "000125");  // asking again shows the same number
  EXPECT_EQ(order.GetNextCode(false, "002"), "000501");

  // The number shown is the one stored, suffix included.
  Cls_Buy_Order o = new_order("10");
  o.Docu_numb = "000125A";
  o.Sufixo = "A";
  ASSERT_TRUE(o.Save_BuyOrder());
  EXPECT_EQ(o.Pkey, "010012024000125");
  EXPECT_EQ(o.Docu_numb, "000125A");

  // Changing the suffix of a stored order replaces it at the end of the number.
  struct Case {
    const char* suffix;
    const char* number;
  };
  for (const Case& c : {Case{"B", "000125B"}, Case{"", "000125"}, Case{"C", "000125C"}}) {
    Cls_Buy_Order edit;
    edit.Load_BuyOrder(o.Pkey);
    edit.Sufixo = c.suffix;
    ASSERT_TRUE(edit.Save_BuyOrder());
    EXPECT_EQ(edit.Docu_numb, c.number);
    EXPECT_EQ(
        value("SELECT buyo_docu_numb FROM Buy_Order WHERE buyo_pkey = $1", {o.Pkey}).to_text(),
        c.number);
  }
}

TEST_F(BuyOrderStoreTest, CustomNumbersCountTheDaysOrdersOfTheSite) {
  conn().execute(
      "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('CUSTOM_BUY_DOCU_NUMB', '1')");
  conn().execute(
      "INSERT INTO Buy_Order (buyo_pkey, buyo_site, buyo_docu_numb, buyo_regi_date) VALUES"
      " ('X1', '001', '1503241', '2024-03-15 08:00'), ('X2', '001', '15032420', '2024-03-14')");
  Cls_Buy_Order order;
  std::string custom, code;
  order.GetCode(custom, code, "");
  // One order today: the count begins at 2; 150324 + "2" begins the stored "15032420".
  EXPECT_EQ(custom, "1503243");
  EXPECT_EQ(code, "000001");
  EXPECT_EQ(value("SELECT string_agg(coda_tabl || '=' || coda_code, ',' ORDER BY coda_tabl)"
                  " FROM VOQ_CodeAllocation")
                .to_text(),
            "Buy_Order=010012024000001,Buy_Order_Custom=1503243");
}

TEST_F(BuyOrderStoreTest, TenWorkstationsSavingAtOnceNeverShareANumber) {
  run_on_workstations(10, [](int i, db::Connection& c) {
    bo::Holder who;
    who.connection = &c;
    who.user_key = "0000000001";
    who.workstation = "ESTACAO" + std::to_string(i);
    who.company = "01";
    who.branch = "001";
    Cls_Buy_Order o = new_order("10", 2);
    o.Dist_Fkey = "01000001";
    const auto result = bo::save(o, who, "");
    ASSERT_EQ(result.outcome, bo::SaveOutcome::Saved);
  });
  EXPECT_EQ(value("SELECT count(DISTINCT buyo_code) || '/' || count(*) || '/' ||"
                  " max(buyo_code) FROM Buy_Order")
                .to_text(),
            "10/10/000010");
  EXPECT_EQ(value("SELECT count(*) FROM QIX_Pedidos_Compra_Aprovacoes").to_long(), 10);
  EXPECT_EQ(value("SELECT count(DISTINCT buyo_docu_numb) FROM Buy_Order").to_long(), 10);
}

TEST_F(BuyOrderStoreTest, AFailingItemLeavesNothingOfTheOrder) {
  const std::string key = save_new("100", 2);
  // A new line bound to a requisition that does not exist, on a new order and on a stored one.
  for (bool existing : {false, true}) {
    Cls_Buy_Order o = new_order("100", 2);
    if (existing) {
      o = Cls_Buy_Order();
      o.Load_BuyOrder(key);
      o.Add_Iten(line("P9", "1", "1"));
      o.Memo = "CHANGED";
    }
    o.Get_Iten(o.Iten_Count()).Vincular_na_Requisicao = "NO-SUCH-REQUISITION";
    host.answer("Problemas ao incluir um item do pedido de compra. A operação foi cancelada!",
                ui::vbOK);
    EXPECT_FALSE(o.Save_BuyOrder());
  }
  EXPECT_EQ(value("SELECT count(*) FROM Buy_Order").to_long(), 1);
  EXPECT_EQ(value("SELECT count(*) FROM Buy_Order_Iten").to_long(), 2);
  EXPECT_EQ(value("SELECT COALESCE(buyo_memo, '') FROM Buy_Order").to_text(), "");
  EXPECT_EQ(value("SELECT count(*) FROM QIX_Pedidos_Compra_Aprovacoes").to_long(), 1);

  // A bound requisition that exists is tied to its item.
  conn().execute("INSERT INTO Requisition (requ_pkey) VALUES ('R1')");
  Cls_Buy_Order o;
  o.Load_BuyOrder(key);
  o.Get_Iten(2).Vincular_na_Requisicao = "R1";
  ASSERT_TRUE(o.Save_BuyOrder());
  EXPECT_EQ(value("SELECT requ_buyo_fkey || '|' || requ_buoi_fkey FROM Requisition").to_text(),
            key + "|" + key + "002");

  // An order deleted meanwhile: false without a message.
  Cls_Buy_Order ghost = new_order("1");
  ghost.Pkey = "010012024999999";
  EXPECT_FALSE(ghost.Save_BuyOrder());
  EXPECT_TRUE(host.dialogs().size() == 2);
}

TEST_F(BuyOrderStoreTest, ItemNumbersFollowTheHighestAndPositionsTheDocument) {
  const std::string key = save_new("10", 3);
  conn().execute("DELETE FROM Buy_Order_Iten WHERE buoi_pkey = $1", {key + "002"});
  conn().execute("INSERT INTO Carrier (carr_pkey, carr_desc) VALUES ('C1', 'RAPIDO SUL')");
  conn().execute("UPDATE Buy_Order SET buyo_carr_fkey = 'C1'");
  Cls_Buy_Order o;
  o.Load_BuyOrder(key);
  o.Add_Iten(line("P4", "1", "1"));
  o.Tran = 1;
  o.Tran_Desc = "IGNORED";
  EXPECT_EQ(o.Carr_Desc, "RAPIDO SUL");
  o.Carr_Fkey = "";  // the carrier cleared on the form is cleared in the order
  o.Get_Iten(1).buoi_qty = *vb::Currency::parse("7.125");
  ASSERT_TRUE(o.Save_BuyOrder());
  EXPECT_TRUE(value("SELECT buyo_carr_fkey FROM Buy_Order").is_null());
  EXPECT_EQ(value("SELECT string_agg(buoi_pkey || ':' || buoi_sequ, ',' ORDER BY buoi_sequ)"
                  " FROM Buy_Order_Iten WHERE buoi_buyo_fkey = $1",
                  {key})
                .to_text(),
            key + "001:001," + key + "003:002," + key + "004:003");
  EXPECT_EQ(value("SELECT buyo_tran || buyo_tran_desc FROM Buy_Order").to_text(), "1FOB");

  // The item writer of the entry form's older path keeps the decimals too.
  Cls_Buy_Order_Iten& first = o.Get_Iten(1);
  first.buoi_unit_pric = *vb::Currency::parse("1.0005");
  first.buoi_orig_deli_date = "05/04/2024";
  EXPECT_TRUE(first.Atualiza_Item_OLD(key + "001"));
  EXPECT_FALSE(first.Atualiza_Item_OLD("NONE"));
  EXPECT_EQ(value("SELECT buoi_qty || '|' || buoi_unit_pric || '|' || buoi_orig_deli_date FROM"
                  " Buy_Order_Iten WHERE buoi_pkey = $1",
                  {key + "001"})
                .to_text(),
            "7.1250|1.0005|2024-04-05 00:00:00");
}

}  // namespace
}  // namespace purchasing
