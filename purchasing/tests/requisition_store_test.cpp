// The requisition record: numbering per site and day (also with ten workstations at once), what
// creation stores, the status a release causes, pending, free and consumed quantities, and
// deletion.
#include "purchasing/requisitions/requisition_store.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>

#include "purchasing/requisitions/Cls_Buy_Requisition.h"
#include "purchasing/tests/requisition_fixture.h"

namespace purchasing {
namespace {

namespace rs = requisition_store;
using test::qty;

// Adds nothing to the shared fixture; it gives these tests their own suite name while conn(),
// product(), requisition() and release() come from the base.
class RequisitionStoreTest : public test::RequisitionTest {};

TEST_F(RequisitionStoreTest, NumbersFollowTheSiteAndDayAndSkipNumbersInUse) {
  product("P1", "ARRUELA");
  rs::NewRequisition blank;
  blank.product = "P1";
  blank.quantity = qty("1");
  const std::string first = rs::create(conn(), blank);
  // After the call, a requisition that was given no site carries site 001, so create works on the
  // caller's object and not on a copy.
  EXPECT_EQ(blank.site, "001");
  // The number is day, month and two-digit year followed by a sequence without padding: 05, 03, 26
  // and 1.
  EXPECT_EQ(number(first), "0503261");
  EXPECT_EQ(number(requisition("P1", "1", {}, {}, "002")), "0503261");  // another site
  const std::string second = requisition("P1", "1");
  EXPECT_EQ(number(second), "0503262");
  EXPECT_EQ(number(requisition("P1", "1")), "0503263");
  // The second deleted: the count is 2, candidate 3 is taken, so the new one ends in 4.
  rs::remove(conn(), second);
  EXPECT_EQ(number(requisition("P1", "1")), "0503264");
}

// Each workstation creates one requisition through its own connection. If two of them could read
// the same count before either had stored its number, the distinct numbers would come to fewer
// than 10.
TEST_F(RequisitionStoreTest, TenWorkstationsCreatingAtOnceNeverShareANumber) {
  product("P1", "ARRUELA");
  std::mutex m;
  std::set<std::string> keys;
  run_on_workstations(10, [&](int, db::Connection& c) {
    rs::NewRequisition r;
    r.product = "P1";
    r.quantity = qty("1");
    r.shares = {{"CC1", qty("100")}};
    // The creation stays outside the lock, which guards just the set of keys. Taking the lock
    // first would run the creations one after another and the test would no longer exercise the
    // race.
    const std::string key = rs::create(c, r);
    std::lock_guard lock(m);
    keys.insert(key);
  });
  EXPECT_EQ(keys.size(), 10u);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT requ_docu_numb) FROM Requisition"), 10);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Requisition_Account"), 10);
}

TEST_F(RequisitionStoreTest, CreationStoresTheItemTheLinksAndTheShares) {
  product("P1", "ARRUELA");
  sell_order("V1", "0000000123", "S1", "P1");
  conn().execute("INSERT INTO Production_Order (pror_pkey, pror_docu_numb) VALUES ('OP1', '77')");

  rs::NewRequisition sold;
  sold.product = "P1";
  // The free text is dropped because a product is given: the description column is expected to be
  // NULL.
  sold.free_text = "IGNORADO";
  sold.quantity = qty("2.5");
  sold.sell_order = "V1";
  sold.sell_item = "S1";
  // Both a sales item and a production order are set, to show which link is kept when they
  // compete.
  sold.production_order = "OP1";
  sold.memo = "  urgente ";
  // The time of day is cut off on storing: 15:30 on 20 March comes back as plain 20 March.
  sold.expected = vb::DateTime::from_parts(2026, 3, 20, 15, 30, 0);
  // The project is passed as text and stored as a number, so the blanks around 12 must not matter.
  sold.project_id = " 12 ";
  sold.user = "0000000001";
  sold.shares = {{"CC1", qty("60")}, {"CC2", qty("40")}};
  db::Recordset r = row(rs::create(conn(), sold));
  EXPECT_EQ(r.Fields("requ_prod_fkey").Value().text_or_empty(), "P1");
  EXPECT_TRUE(r.Fields("requ_prod_desc_avulso").Value().is_null());
  EXPECT_EQ(r.Fields("requ_documento").Value().text_or_empty(), "0000000123");
  EXPECT_EQ(r.Fields("requ_seli_fkey").Value().text_or_empty(), "S1");
  EXPECT_TRUE(r.Fields("requ_pror_fkey").Value().is_null());  // the sales link wins
  EXPECT_EQ(r.Fields("requ_memo").Value().text_or_empty(), "urgente");
  EXPECT_EQ(r.Fields("requ_data_esperada").Value().to_date(),
            vb::DateTime::from_parts(2026, 3, 20));
  EXPECT_EQ(r.Fields("requ_proj_id").Value().to_long(), 12);
  EXPECT_EQ(r.Fields("requ_stat").Value().to_long(), 1);
  EXPECT_EQ(r.Fields("requ_supervisionada").Value().to_long(), 0);
  EXPECT_EQ(r.Fields("requ_cotacao").Value().to_long(), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Requisition_Account WHERE rqacc_percent IN (60, 40)"), 2);

  // A sales order without its item writes no sales link, yet names the document; the
  // production order is written instead; a free-text item keeps its description untrimmed.
  rs::NewRequisition loose;
  loose.free_text = " CHAPA 3MM ";
  loose.quantity = qty("1");
  loose.sell_order = "V1";
  loose.production_order = "OP1";
  r = row(rs::create(conn(), loose));
  EXPECT_TRUE(r.Fields("requ_prod_fkey").Value().is_null());
  EXPECT_EQ(r.Fields("requ_prod_desc_avulso").Value().text_or_empty(), " CHAPA 3MM ");
  EXPECT_TRUE(r.Fields("requ_vivi_fkey").Value().is_null());
  EXPECT_EQ(r.Fields("requ_documento").Value().text_or_empty(), "0000000123");
  EXPECT_EQ(r.Fields("requ_pror_fkey").Value().text_or_empty(), "OP1");
  // Fields left unset are stored as NULL, not as a zero date or project 0.
  EXPECT_TRUE(r.Fields("requ_data_esperada").Value().is_null());
  EXPECT_TRUE(r.Fields("requ_proj_id").Value().is_null());
}

TEST_F(RequisitionStoreTest, AFailedShareLeavesNoRequisitionBehind) {
  product("P1", "ARRUELA");
  rs::NewRequisition r;
  r.product = "P1";
  r.quantity = qty("1");
  // The first share is valid and the second breaks the constraint added below, so the failure
  // strikes partway through the creation. The requisition and the good share must both be undone
  // with it.
  r.shares = {{"CC1", qty("50")}, {std::string(), qty("50")}};
  conn().execute(
      "ALTER TABLE Requisition_Account ADD CONSTRAINT t_key CHECK (rqacc_acco_fkey"
      " <> '')");
  EXPECT_ANY_THROW(rs::create(conn(), r));
  EXPECT_EQ(count("SELECT COUNT(*) FROM Requisition"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Requisition_Account"), 0);
}

// One release and its expected outcome. Quantities are texts that qty() converts, so a case can
// hold more than two decimals; an empty earlier means nothing was released before.
struct ReleaseCase {
  const char* name;
  const char* requested;
  const char* earlier;  // released before, automatic status
  const char* released;
  int status;  // -1 automatic, 3 rejection
  // Decides whether the requisition is linked to item S1 of order V1, which changes the pending
  // part its release keeps.
  bool sales_order;
  long status_after;
  const char* pending_part;  // relh_qtde_pendente of the new row
  // What the requisition still lacks after the release, as opposed to the part held on the release
  // row itself.
  const char* pending_after;
};

// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from the GoogleTest base, so the parameter interface is added beside
// it rather than through TestWithParam.
class ReleaseStatusTest : public test::RequisitionTest,
                          public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleaseStatusTest, SetsTheStatusAndThePendingPart) {
  const ReleaseCase& c = GetParam();
  product("P1", "ARRUELA");
  sell_order("V1", "1", "S1", "P1");
  const std::string key =
      c.sales_order ? requisition("P1", c.requested, "V1", "S1") : requisition("P1", c.requested);
  // Tests the first character, so an empty text skips the earlier release.
  if (*c.earlier) release(key, c.earlier);
  release(key, c.released, c.status);
  EXPECT_EQ(status(key), c.status_after);
  // Picks the row just written. Two releases may bear the same time, so the second sort key puts
  // the row with the released quantity first: PostgreSQL sorts true above false, hence DESC. In
  // "completes", that selects the row of 4 and not the one of 6.
  EXPECT_EQ(conn()
                .open("SELECT relh_qtde_pendente FROM Requisition_Liberation WHERE relh_requ_fkey"
                      " = $1 ORDER BY relh_regi_date DESC, relh_qtde_liberada = $2::numeric DESC"
                      " LIMIT 1",
                      {db::Value(key), db::Value(c.released)})
                .Fields(0)
                .Value()
                .to_currency(),
            qty(c.pending_part));
  EXPECT_EQ(rs::pending_of(conn(), key), qty(c.pending_after));
}

// "short" leaves 10 - 6 - 3.99 = 0.01, enough to keep status 1. In "cut_to_cents", 10.009 and
// 10.001 both become 10.00; rounding the request to 10.01 would leave a cent open. The sales order
// case keeps its 4 on the release row for later consumption while 6 are still to come. A rejection
// sets status 3 and keeps nothing, even with a sales order. A release of 0 changes no quantity, so
// the status follows what was released before.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReleaseStatusTest,
    ::testing::Values(ReleaseCase{"completes", "10", "6", "4", -1, false, 2, "0", "0"},
                      ReleaseCase{"short", "10", "6", "3.99", -1, false, 1, "0", "0.01"},
                      ReleaseCase{"cut_to_cents", "10.009", "", "10.001", -1, false, 2, "0", "0"},
                      ReleaseCase{"sales_order_keeps_it", "10", "", "4", -1, true, 1, "4", "6"},
                      ReleaseCase{"rejection", "10", "6", "4", 3, true, 3, "0", "0"},
                      ReleaseCase{"quotation_link_short", "10", "", "0", -1, false, 1, "0", "10"},
                      ReleaseCase{"quotation_link_after_full", "10", "10", "0", -1, false, 2, "0",
                                  "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RequisitionStoreTest, PendingAndFreeQuantities) {
  product("P1", "ARRUELA");
  product("P2", "BUCHA");
  sell_order("V1", "1", "S1", "P1");
  const std::string a = requisition("P1", "10", "V1", "S1");
  const std::string b = requisition("P1", "5");
  requisition("P2", "7");
  Cls_Buy_Requisition cls;
  vb::Currency v;
  // Sums 10 + 5 over both requisitions of P1; the 7 of P2 stay out.
  EXPECT_TRUE(cls.Get_Requisition_Pendent("P1", v));
  EXPECT_EQ(v, qty("15"));
  EXPECT_TRUE(cls.Get_Requisition_Free("S1", v));  // a requisition, nothing released
  EXPECT_EQ(v, vb::Currency());
  release(a, "4");
  EXPECT_TRUE(cls.Get_Requisition_Pendent("P1", v, "S1"));
  EXPECT_EQ(v, qty("6"));
  // Narrowed to one requisition by its key, the 4 released on a do not count against b.
  EXPECT_TRUE(cls.Get_Requisition_Pendent("P1", v, {}, b));
  EXPECT_EQ(v, qty("5"));
  // Released beyond its request, b lowers the product's total.
  release(b, "8");
  EXPECT_TRUE(cls.Get_Requisition_Pendent("P1", v));
  EXPECT_EQ(v, qty("3"));
  release(a, "6");
  // The result is false once nothing is pending, but the value is still delivered: a is at 0 and b
  // at 5 - 8 = -3.
  EXPECT_FALSE(cls.Get_Requisition_Pendent("P1", v));
  EXPECT_EQ(v, qty("-3"));
  // An unknown key resets the value to 0 instead of leaving the -3 of the call before.
  EXPECT_FALSE(cls.Get_Requisition_Pendent_ByReq("nenhuma", v));
  EXPECT_EQ(v, vb::Currency());

  EXPECT_TRUE(cls.Get_Requisition_Free("S1", v));
  EXPECT_EQ(v, qty("10"));
  // Consumes the 4 + 6 released for S1; the return value is the part that could not be covered,
  // here 0.
  EXPECT_EQ(cls.Set_Requisition_Use({"V1"}, "P1", qty("10")), vb::Currency());
  EXPECT_TRUE(cls.Get_Requisition_Free("S1", v));  // all consumed: 0, and still true
  EXPECT_EQ(v, vb::Currency());
  // S9 has no requisition, which is how false differs from a true result with value 0.
  EXPECT_FALSE(cls.Get_Requisition_Free("S9", v));
}

// One consumption against two releases, of 3 and then 4 units: the pending part each keeps, and
// the quantity left uncovered.
struct ConsumeCase {
  const char* name;
  const char* quantity;
  const char* first_after;
  const char* second_after;
  const char* left;
};

void PrintTo(const ConsumeCase& c, std::ostream* os) { *os << c.name; }

class ConsumptionTest : public test::RequisitionTest,
                        public ::testing::WithParamInterface<ConsumeCase> {};

TEST_P(ConsumptionTest, TakesTheOldestReleasesFirst) {
  const ConsumeCase& c = GetParam();
  product("P1", "ARRUELA");
  sell_order("V1", "1", "S1", "P1");
  sell_order("V2", "2", "S2", "P1");
  const std::string a = requisition("P1", "3", "V1", "S1");
  const std::string b = requisition("P1", "4", "V2", "S2");
  release(a, "3");
  // Sets the second release an hour apart from the first in the pinned time, so that "oldest" has
  // one clear answer.
  clock_->set(vb::DateTime::from_parts(2026, 3, 5, 11, 0, 0));
  release(b, "4");
  EXPECT_EQ(rs::consume(conn(), {"V1", "V2"}, "P1", qty(c.quantity)), qty(c.left));
  // Each requisition has a single release here, so the query needs no order or limit.
  auto part = [this](const std::string& k) {
    return conn()
        .open("SELECT relh_qtde_pendente FROM Requisition_Liberation WHERE relh_requ_fkey = $1",
              {db::Value(k)})
        .Fields(0)
        .Value()
        .to_currency();
  };
  EXPECT_EQ(part(a), qty(c.first_after));
  EXPECT_EQ(part(b), qty(c.second_after));
}

// Taking 5 empties the release of 3 and takes 2 of the 4. Asking for 9 uses up all 7 and hands
// back 2. A request of 2.005 counts as 2.00, and the lost half cent is not reported as left over.
INSTANTIATE_TEST_SUITE_P(Cases, ConsumptionTest,
                         ::testing::Values(ConsumeCase{"spans_two", "5", "0", "2", "0"},
                                           ConsumeCase{"part_of_one", "2", "1", "4", "0"},
                                           ConsumeCase{"more_than_all", "9", "0", "0", "2"},
                                           ConsumeCase{"cut_to_cents", "2.005", "1", "4", "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RequisitionStoreTest, DeletionRemovesReleasesAndShares) {
  product("P1", "ARRUELA");
  rs::NewRequisition r;
  r.product = "P1";
  r.quantity = qty("2");
  r.shares = {{"CC1", qty("100")}};
  const std::string key = rs::create(conn(), r);
  // A second requisition with its own release shows that the deletion is limited to the given key.
  const std::string other = requisition("P1", "1");
  release(key, "1");
  release(other, "1");
  Cls_Buy_Requisition().Delete(key);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Requisition"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Requisition_Liberation"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Requisition_Account"), 0);
}

}  // namespace
}  // namespace purchasing
