// The stock of a saved order's new lines: which lines are short, the shortage question asked
// before anything is written, and each line's reservation with its shortage action.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "platform/testing/support.h"
#include "sales/tests/sell_order_fixture.h"

namespace sales::test {
namespace {

class SellOrderStockTest : public SellOrderTest {
 protected:
  // The dialog stand-in: records what it was shown and answers with `action` (None: closed).
  void dialog(ShortageAction action) {
    sell_order_services().shortage_dialog = [this, action](std::vector<ShortageItem>& items,
                                                           const ShortageRules&) {
      ++dialogs_shown;
      shown.clear();
      for (ShortageItem& i : items) {
        shown.push_back(i.Prod_Pkey + "=" + std::to_string(static_cast<int>(i.Qtde)));
        i.Action = action;
      }
      return action != ShortageAction::None;
    };
  }
  int dialogs_shown = 0;
  std::vector<std::string> shown;
};

TEST_F(SellOrderStockTest, LinesShortOfFreeStockAreAskedAboutOncePerProduct) {
  product("P1", "10");
  product("P2", "5");
  dialog(ShortageAction::NegativeStock);
  auto o = order();
  o->AddItem(line("P1", 6));  // 10 free: covered
  o->AddItem(line("P1", 6));  // 10 - 6 taken = 4: short, with its whole quantity
  o->AddItem(line("P2", 5));  // exactly covered
  ASSERT_TRUE(o->Save());
  EXPECT_EQ(dialogs_shown, 1);
  EXPECT_EQ(shown, std::vector<std::string>{"P1=6"});
  EXPECT_EQ(balance("P1"), "-2/12");
  EXPECT_EQ(balance("P2"), "0/5");
}

TEST_F(SellOrderStockTest, NoDialogForCoveredOrKeptLinesOrATypeThatMovesNoStock) {
  product("P1", "1");
  dialog(ShortageAction::None);
  auto covered = order();
  covered->AddItem(line("P1", 1));
  ASSERT_TRUE(covered->Save());
  // Kept lines are never tested again, whatever the stock now.
  ASSERT_TRUE(stored(covered->Pkey)->Save());
  auto no_stock = order("C1", "SERV");
  no_stock->AddItem(line("P1", 50));
  ASSERT_TRUE(no_stock->Save());
  EXPECT_EQ(dialogs_shown, 0);
  EXPECT_EQ(balance("P1"), "0/1");
}

TEST_F(SellOrderStockTest, GivingUpInTheShortageDialogSavesNothing) {
  product("P1", "2");
  dialog(ShortageAction::None);
  auto o = order();
  o->AddItem(line("P1", 5));
  o->AddAccount(std::make_shared<Cls_Sell_Account>());
  host.answer(
      "Alguns produtos não possuem saldo suficiente para o empenho e nenhuma ação alternativa "
      "foi especificada. Por este motivo, o processo de empenho dos materiais será cancelado.",
      ui::vbOK);
  EXPECT_FALSE(o->Save());
  for (const char* table : {"Sell_Order", "Sell_Order_Exportacao", "Sell_Order_Iten",
                            "Sell_Order_ToReceive", "Stock_Lock"}) {
    EXPECT_EQ(count(table), 0) << table;
  }
}

TEST_F(SellOrderStockTest, TheMovementTypeCanForceNegativeStockWithoutAsking) {
  product("P1", "2");
  movement_type("NEG", true, "moty_stock_negative_force_vivi = 1");
  dialog(ShortageAction::None);
  auto o = order("C1", "NEG");
  o->AddItem(line("P1", 5));
  ASSERT_TRUE(o->Save());
  EXPECT_EQ(dialogs_shown, 0);
  EXPECT_EQ(balance("P1"), "-3/5");
}

TEST_F(SellOrderStockTest, AShortLineGetsARequisitionOrProductionOrderForTheMissingPart) {
  struct Case {
    ShortageAction action;
    std::string free;
    std::string memo;
    std::string asked;  // what the owning area was asked for
  } cases[] = {
      {ShortageAction::Requisition, "2", "",
       "requisição 3: REQUISIÇÃO GERADA DEVIDO A PEDIDO DE VENDA COM SALDO INSUFICIENTE"},
      {ShortageAction::Requisition, "2", "trocado", "requisição 3: trocado"},
      {ShortageAction::ProductionOrder, "-3", "", "OP 5 valorização 1"},
  };
  setting("PCP_VALORIZACAO_VIVI", "M");
  int n = 0;
  for (const Case& c : cases) {
    const std::string p = "P" + std::to_string(++n);
    SCOPED_TRACE(p);
    product(p, c.free);
    std::string asked;
    SellOrderServices& s = sell_order_services();
    s.add_requisition = [&asked](db::Connection&, const RequisitionRequest& r) {
      asked = "requisição " + std::to_string(static_cast<int>(r.dQtde)) + ": " + r.sMemo;
      return true;
    };
    s.add_production_order = [&asked](db::Connection&, const ProductionOrderRequest& r,
                                      std::string&) {
      asked = "OP " + std::to_string(static_cast<int>(r.dQtde)) + " valorização " +
              std::to_string(r.eValorizacao);
      return true;
    };
    dialog(c.action);
    auto o = order();
    auto l = line(p, 5);
    l->OBSERVACAO_Exclusao_Requisicao = c.memo;
    o->AddItem(l);
    ASSERT_TRUE(o->Save());
    EXPECT_EQ(asked, c.asked);
    // The reservation covers the whole quantity.
    EXPECT_EQ(number("SELECT stoc_lock_qty FROM Stock WHERE stoc_prod_fkey = $1", {p}), "5");
  }
}

TEST_F(SellOrderStockTest, AShortageActionThatCannotBeCarriedOutUndoesTheSave) {
  product("P1", "0");
  dialog(ShortageAction::ProductionOrder);  // and no production area installed
  auto o = order();
  o->AddItem(line("P1", 4));
  host.answer(ui::vbOK);
  EXPECT_FALSE(o->Save());
  EXPECT_NE(host.dialogs().back().text.find("O módulo de produção não está disponível"),
            std::string::npos);
  EXPECT_EQ(count("Sell_Order"), 0);
  EXPECT_EQ(balance("P1"), "0/0");
}

// Saved inside a caller's transaction (prepared first, so nothing is asked there), a refused
// order shows nothing: the caller gets the refusal to show once its transaction has ended.
TEST_F(SellOrderStockTest, ARefusalInsideTheCallersTransactionIsKeptForTheCaller) {
  product("P1", "0");
  dialog(ShortageAction::ProductionOrder);  // and no production area installed
  auto o = order();
  o->AddItem(line("P1", 4));
  ASSERT_TRUE(o->Prepare_Save());
  EXPECT_EQ(dialogs_shown, 1);
  const std::size_t shown_before = host.dialogs().size();
  {
    Marn_Generic::TransactionScope caller("test");
    EXPECT_FALSE(o->Save());
    EXPECT_EQ(host.dialogs().size(), shown_before);
    caller.rollback();
  }
  EXPECT_NE(o->Refusal().find("O módulo de produção não está disponível"), std::string::npos);
  EXPECT_EQ(count("Sell_Order"), 0);
}

// The new lines go in blocks of several rows: every line keeps its own key, columns and
// reservation whatever block it lands in (21 lines: blocks of 16, 4 and 1).
TEST_F(SellOrderStockTest, EveryLineOfALongOrderHoldsItsOwnReservation) {
  constexpr int kLines = 21;
  auto o = order();
  for (int n = 1; n <= kLines; ++n) {
    product("P" + std::to_string(n), "100");
    auto l = line("P" + std::to_string(n), n);
    l->Orde = n;
    if (n == 5) l->Pkey_Sugerida = "SUG-5";  // a suggested key among server-made ones
    o->AddItem(l);
  }
  ASSERT_TRUE(o->Save());
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order_Iten i JOIN Stock_Lock l ON"
                   " l.stol_seli_fkey = i.seli_pkey JOIN Stock s ON s.stoc_pkey = l.stol_stoc_fkey"
                   " WHERE i.seli_vivi_fkey = $1 AND s.stoc_prod_fkey = i.seli_prod_fkey"
                   " AND l.stol_qty = i.seli_qty_total AND i.seli_prod_fkey = 'P' || i.seli_orde"
                   " AND i.seli_qty_total = i.seli_orde",
                   {o->Pkey}),
            std::to_string(kLines));
  EXPECT_EQ(scalar("SELECT seli_orde FROM Sell_Order_Iten WHERE seli_pkey = 'SUG-5'"), "5");
  EXPECT_EQ(balance("P21"), "79/21");
}

// The reminder of lines without a production order is made after the reservations, which
// may have made one for a short line: only the line left without one is listed.
TEST_F(SellOrderStockTest, TheReminderListsOnlyTheLinesTheReservationsLeftWithoutAProductionOrder) {
  product("P1", "0");
  product("P2", "10");
  setting("VIVI_REMIND_NO_PROR", "1");
  dialog(ShortageAction::ProductionOrder);
  std::set<std::string> with_order;
  std::string memo;
  SellOrderServices& s = sell_order_services();
  s.add_production_order = [&](db::Connection&, const ProductionOrderRequest& r, std::string& key) {
    with_order.insert(r.sDEP_Seli_Fkey);
    key = "OP1";
    return true;
  };
  s.line_production_orders = [&](db::Connection&, const std::string& line_key) {
    return with_order.count(line_key) ? std::vector<LineProductionOrder>(1)
                                      : std::vector<LineProductionOrder>{};
  };
  s.add_crm_event = [&](db::Connection&, const CrmEvent& e) { memo = e.memo; };
  auto o = order();
  o->AddItem(line("P1", 3));  // short: its production order is made by the reservation
  o->AddItem(line("P2", 1));
  ASSERT_TRUE(o->Save());
  EXPECT_EQ(with_order.size(), 1u);
  EXPECT_NE(memo.find("P2 - Produto P2"), std::string::npos) << memo;
  EXPECT_EQ(memo.find("P1 - Produto P1"), std::string::npos) << memo;
}

// Eight workstations, each a process of its own, save orders of the same products at once,
// their lines typed in opposite orders. Every save takes the branch's number and the
// products' stock last, in one order, so none waits on another in a circle: the numbers come
// out without a gap or a double and every reservation is in the stock exactly once. Where
// the stock runs out, the saves that found it gone write nothing and take no number.
class SellOrderRaceTest : public SellOrderStockTest {
 protected:
  static constexpr int kStations = 8;
  // Each station saves `orders` orders with `lines(station)` (product, quantity); the exit
  // statuses: 0 saved every order, 1 one was refused.
  std::vector<int> race(
      int orders, const std::function<std::vector<std::pair<std::string, double>>(int)>& lines) {
    return voq::test::run_as_processes(kStations, [&](int station, const auto& together) {
      become_workstation();
      dialog(ShortageAction::None);
      together();
      int status = 0;
      for (int n = 0; n < orders; ++n) {
        auto o = order();
        for (const auto& [product, qty] : lines(station)) o->AddItem(line(product, qty));
        if (!o->Save()) status = 1;
      }
      return status;
    });
  }
  // Count, distinct numbers and the highest number's value of the branch's orders.
  std::string numbers() {
    return scalar(
        "SELECT count(*) || '/' || count(DISTINCT vivi_docu_numb) || '/' ||"
        " coalesce(max(vivi_docu_numb::bigint), 0) FROM Sell_Order WHERE vivi_site = '001'");
  }
  std::string reserved(const std::string& product) {
    return number(
        "SELECT coalesce(sum(l.stol_qty), 0) FROM Stock_Lock l JOIN Sell_Order_Iten i ON"
        " i.seli_pkey = l.stol_seli_fkey WHERE i.seli_prod_fkey = $1",
        {db::Value(product)});
  }
};

TEST_F(SellOrderRaceTest, EightWorkstationsSavingOrdersOfTheSameProductsKeepNumbersAndStockExact) {
  const std::vector<std::string> products{"P1", "P2", "P3", "P4", "P5"};
  for (const std::string& p : products) product(p, "1000");
  constexpr int kOrders = 4;
  // Even stations type the products forward, odd ones backward; station s takes s + 1 each.
  const auto lines = [&](int station) {
    std::vector<std::pair<std::string, double>> out;
    for (const std::string& p : products) out.emplace_back(p, station + 1);
    if (station % 2) std::reverse(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(race(kOrders, lines), std::vector<int>(kStations, 0));
  EXPECT_EQ(numbers(), "32/32/32");
  // 4 orders of 1 + 2 + ... + 8 for every product.
  for (const std::string& p : products) {
    SCOPED_TRACE(p);
    EXPECT_EQ(balance(p), "856/144");
    EXPECT_EQ(reserved(p), "144");
  }
  EXPECT_EQ(count("Stock_Lock"), 32 * 5);
}

TEST_F(SellOrderRaceTest, WhenTheStockRunsOutTheRefusedSavesTakeNoNumberAndReserveNothing) {
  product("P1", "1000");
  product("P9", "5");
  const std::vector<int> outcomes = race(1, [](int station) {
    std::vector<std::pair<std::string, double>> out{{"P1", 1}, {"P9", 1}};
    if (station % 2) std::reverse(out.begin(), out.end());
    return out;
  });
  EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), 0), 5);
  EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), 1), 3);
  EXPECT_EQ(numbers(), "5/5/5");
  EXPECT_EQ(balance("P9"), "0/5");
  EXPECT_EQ(balance("P1"), "995/5");
  EXPECT_EQ(count("Sell_Order_Iten"), 10);
}

}  // namespace
}  // namespace sales::test
