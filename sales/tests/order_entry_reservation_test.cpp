// The entry form holds its document's code reserved while it shows it: a code another user
// reserved within 30 minutes (by the server's clock) refuses the document; opening a form drops
// only reservations that no open entry form holds; closing releases only the user's own rows.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "core/numbering/marn_generic_codes.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

constexpr const char* kOrderNumber = "0000000077";

class OrderReservationTest : public OrderEntryTest {
 protected:
  void SetUp() override {
    OrderEntryTest::SetUp();
    add_user({"0000000002", "BIA", "Bia Souza"});
  }
  // A reservation of user 2 at another workstation, written `minutes` ago.
  void reserved_by_other(const std::string& table, const std::string& code, int minutes) {
    conn().execute(
        "INSERT INTO VOQ_CodeAllocation (coda_tabl, coda_code, coda_comp_name, coda_cuse_fkey,"
        " coda_regi_date) VALUES ($1, $2, 'ESTACAO2', '0000000002',"
        " clock_timestamp()::timestamp - make_interval(mins => $3::int))",
        {db::Value(table), db::Value(code), db::Value(minutes)});
  }
  std::string holder_of(const std::string& table, const std::string& code) {
    return scalar(
        "SELECT coda_cuse_fkey || '@' || coda_comp_name FROM VOQ_CodeAllocation"
        " WHERE coda_tabl = $1 AND coda_code = $2",
        {db::Value(table), db::Value(code)});
  }
  // A form of the type showing the stored document's number, shown (and so activated).
  std::unique_ptr<frmPedVenda> show_document(long type, const std::string& number) {
    auto f = open_form(type);
    f->txtCodigo.SetText(number);
    f->Show();
    return f;
  }
  static std::string refusal(const char* document) {
    return std::string("O  ") + document +
           "  atual está em edição no momento pelo usuário [Bia Souza]. Aguarde que o usuário "
           "saia do pedido para poder editá-lo.";
  }
};

TEST_F(OrderReservationTest, AnotherUsersRecentReservationRefusesTheDocument) {
  struct Case {
    long type;
    const char* reserved_table;
    int minutes_ago;
    bool refused;
    const char* document;
  };
  for (const Case& c :
       {Case{2, "Sell_Order", 29, true, "Pedido"},
        Case{1, "Sell_Order_Budget", 29, true, "Orçamento"}, Case{2, "Sell_Order", 31, false, ""},
        // a budget and an order of one number do not block each other
        Case{1, "Sell_Order", 5, false, ""}}) {
    conn().execute("DELETE FROM VOQ_CodeAllocation");
    reserved_by_other(c.reserved_table, kOrderNumber, c.minutes_ago);
    if (c.refused) host.answer(refusal(c.document), ui::vbOK);
    auto f = show_document(c.type, kOrderNumber);
    const std::string own_table = c.type == 2 ? "Sell_Order" : "Sell_Order_Budget";
    if (c.refused) {
      EXPECT_FALSE(f->loaded()) << c.reserved_table;
      // the refused form's unload leaves the other user's reservation alone
      EXPECT_EQ(holder_of(c.reserved_table, kOrderNumber), "0000000002@ESTACAO2");
    } else {
      EXPECT_TRUE(f->loaded());
      EXPECT_EQ(holder_of(own_table, kOrderNumber), "0000000001@ESTACAO1") << c.reserved_table;
      f->Unload();
      EXPECT_EQ(holder_of(own_table, kOrderNumber), "<none>");
    }
  }
}

TEST_F(OrderReservationTest, TheSameUserReopeningHerDocumentIsNotRefused) {
  auto first = show_document(2, kOrderNumber);
  auto second = show_document(2, kOrderNumber);
  EXPECT_TRUE(second->loaded());
  EXPECT_EQ(holder_of("Sell_Order", kOrderNumber), "0000000001@ESTACAO1");
}

// Two workstations claiming one code at the same instant: exactly one holds it.
TEST_F(OrderReservationTest, TwoWorkstationsClaimingAtOnceGetTheCodeOnce) {
  constexpr int kWorkstations = 4;
  constexpr int kRounds = 20;
  std::atomic<int> held[kRounds] = {};
  voq::test::run_on_workstations(params(), kWorkstations, [&](int w, db::Connection& c) {
    Marn_Generic::CodeHolder h;
    h.connection = &c;
    h.user_key = "000000000" + std::to_string(w + 1);
    h.workstation = "ESTACAO" + std::to_string(w + 1);
    for (int round = 0; round < kRounds; ++round) {
      const auto claim = Marn_Generic::claim_code("Sell_Order", std::to_string(round), 30, h);
      if (claim.held) ++held[round];
      if (!claim.held) EXPECT_FALSE(claim.other_user.empty());
    }
  });
  for (int round = 0; round < kRounds; ++round) EXPECT_EQ(held[round].load(), 1) << round;
}

TEST_F(OrderReservationTest, OpeningAFormKeepsWhatOtherWindowsStillEdit) {
  // A register form of the user holds a code; another window edits order 77; an entry form
  // closed without releasing left order 66 behind; a second login elsewhere holds order 55.
  conn().execute(
      "INSERT INTO VOQ_CodeAllocation (coda_tabl, coda_code, coda_comp_name, coda_cuse_fkey)"
      " VALUES ('Customer', '01000009', 'ESTACAO1', '0000000001'),"
      " ('Sell_Order', '0000000066', 'ESTACAO1', '0000000001'),"
      " ('Sell_Order', '0000000055', 'ESTACAO9', '0000000001')");
  auto editing = show_document(2, kOrderNumber);
  auto fresh = open_form(2);
  fill_header(*fresh);  // a new order: the next number is reserved too
  fresh->Show();
  EXPECT_EQ(holder_of("Customer", "01000009"), "0000000001@ESTACAO1");
  EXPECT_EQ(holder_of("Sell_Order", kOrderNumber), "0000000001@ESTACAO1");
  EXPECT_EQ(holder_of("Sell_Order", "0000000055"), "0000000001@ESTACAO9");
  EXPECT_EQ(holder_of("Sell_Order", "0000000066"), "<none>");
  EXPECT_EQ(holder_of("Sell_Order", fresh->txtCodigo.Text()), "0000000001@ESTACAO1");
  // Closing one window releases its own code only.
  fresh->Unload();
  EXPECT_EQ(holder_of("Sell_Order", kOrderNumber), "0000000001@ESTACAO1");
}

TEST_F(OrderReservationTest, InstallationsThatLockTheCodeField) {
  struct Case {
    const char* database;
    const char* customisation;
    bool other_reserved, refused;
  };
  for (const Case& c : {Case{"VELMORUSK", "", true, false}, Case{"TROSKANE", "", true, false},
                        Case{"VOQ", "ZUN", true, true}, Case{"VOQ", "ZUN", false, false}}) {
    Session().Database = c.database;
    Session().CustomizationId = c.customisation;
    conn().execute("DELETE FROM VOQ_CodeAllocation");
    if (c.other_reserved) reserved_by_other("Sell_Order", kOrderNumber, 1);
    if (c.refused) host.answer(refusal("Pedido"), ui::vbOK);
    auto f = show_document(2, kOrderNumber);
    EXPECT_EQ(f->loaded(), !c.refused) << c.database;
    if (c.refused) continue;
    EXPECT_TRUE(f->txtCodigo.Locked()) << c.database;
    f->Unload();
    EXPECT_EQ(holder_of("Sell_Order", kOrderNumber),
              c.other_reserved ? "0000000002@ESTACAO2" : "<none>")
        << c.database;
  }
}

TEST_F(OrderReservationTest, TheCodePanelFollowsTheCodeField) {
  auto f = open_form(2);
  f->txtCodigo.SetText("0000000123");
  EXPECT_EQ(f->panCodigo.Caption(), "0000000123");
}

}  // namespace
}  // namespace sales::test
