/*
 * Works out the next service order number under the rule of each installation and checks it
 * against the orders already stored. The first two tests set the session's database name and then
 * ask Cls_Ordem_Servico, so the name must be in place before the call. The concurrent test passes
 * the database name directly to service_order_number, on one connection per workstation. The rules
 * differ in what they count (branch, or customer and year) and in the form of the number, and a
 * number reserved by another user can push the result further.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "platform/testing/clock_pin.h"
#include "platform/testing/support.h"
#include "services/orders/os_numbering.h"
#include "services/tests/service_order_fixture.h"

namespace services::test {
namespace {

class NumberingTest : public ServiceOrderTest {};

// One question to the numbering: the site and customer are those of the new order, while each
// stored row names its own site. An empty expected value means that no number is given.
struct NumberCase {
  const char* database;
  const char* site;
  const char* customer;
  std::vector<std::pair<std::string, std::string>> stored;  // (site, number)
  const char* expected;
};

TEST_F(NumberingTest, EachInstallationsRule) {
  // The year is part of the BRASEVO numbers, so the clock is held in 2025: 0012325006 counts and
  // leads to 0012325007, while 0012324050 carries the year before.
  voq::test::ClockPin pin(vb::DateTime::from_parts(2025, 5, 4, 10), {&Session().Connection()});
  // One set of rows read by several rules. A plain rule takes 124 as the highest of branch 001 and
  // gives 125, ignoring "124.1" and "12A"; the rule with a branch suffix continues 124.1 as 125.1.
  // The 999 belongs to branch 002 and must not leak in.
  const std::vector<std::pair<std::string, std::string>> branch_001 = {
      {"001", "0000000124"}, {"001", "124.1"}, {"001", "12A"}, {"002", "0000000999"}};
  const NumberCase cases[] = {
      {"VoqMarn", "001", "", branch_001, "0000000125"},
      {"VoqMarn", "003", "", branch_001, "0000000001"},
      {"VoqMarn", "", "", branch_001, ""},
      // Values compare as numbers: "99" and "0000000100" count alike, letters not at all.
      {"VoqMarn", "001", "", {{"001", "99"}, {"001", "0000000100"}, {"001", "X999"}}, "0000000101"},
      {"QUENDA_CAMBUI", "001", "", branch_001, "125.1"},
      {"QUENDA_CAMBUI_TESTE", "012", "", {{"012", "7.12"}}, "8.12"},
      {"QIX_SOVRENA", "001", "", {{"001", "0000012401"}, {"002", "0000099902"}}, "0000012501"},
      // Per customer and year, over every branch; last year's numbers do not count.
      {"BRASEVO",
       "001",
       "01000123",
       {{"002", "0012325006"}, {"001", "0012324050"}, {"001", "0099925040"}},
       "0012325007"},
      {"BRASEVO", "001", "", branch_001, "0000000125"},
      {"BRASEVO", "", "01000123", branch_001, ""},
  };
  // The counter runs on across the cases, so each stored order has a key of its own.
  int n = 0;
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(std::string(c.database) + " " + c.site + " " + c.expected);
    conn().execute("DELETE FROM OS");
    for (const auto& [site, number] : c.stored) order("K" + std::to_string(++n), number, site);
    Session().Database = c.database;
    EXPECT_EQ(Cls_Ordem_Servico().GetDocu_Number(c.site, c.customer), c.expected);
  }
}

TEST_F(NumberingTest, SovrenaSkipsNumbersOthersReservedAndReservesItsOwn) {
  // The name is in lower case here and in capitals above; both select the same rule.
  Session().Database = "qix_sovrena";
  order("A", "0000012401");
  conn().execute(
      "INSERT INTO VOQ_CodeAllocation (coda_tabl, coda_code, coda_cuse_fkey, coda_comp_name)"
      " VALUES ('OS', '0000012501', '0000000099', 'OUTRA')");
  // The part before the final 01 counts up: 124 is stored, 125 is reserved by someone else, so 126
  // is given.
  EXPECT_EQ(Cls_Ordem_Servico().GetDocu_Number("001", ""), "0000012601");
  // Asking again replaces the user's own reservation instead of skipping past it.
  EXPECT_EQ(Cls_Ordem_Servico().GetDocu_Number("001", ""), "0000012601");
  EXPECT_EQ(scalar("SELECT string_agg(coda_code, ',' ORDER BY coda_code) FROM VOQ_CodeAllocation"
                   " WHERE coda_tabl = 'OS'"),
            "0000012501,0000012601");
}

TEST_F(NumberingTest, WorkstationsSavingAtOnceNeverShareANumber) {
  order("TOP", "0000000012");
  order("QTOP", "40.1", "002");
  for (const char* database : {"VOQMARN", "QUENDA_CAMBUI"}) {
    SCOPED_TRACE(database);
    std::mutex m;
    std::vector<std::string> numbers;
    const std::string site = std::string(database) == "VOQMARN" ? "001" : "002";
    voq::test::run_on_workstations(params(), 8, [&](int station, db::Connection& c) {
      // The number is taken and its order inserted within one transaction, so the next workstation
      // can count the row once it is committed.
      c.begin_transaction();
      const std::string number = service_order_number(c, {database, {}}, site, "");
      c.execute("INSERT INTO OS (oser_pkey, oser_docu_numb, oser_site) VALUES ($1, $2, $3)",
                {db::Value(std::string(database) + std::to_string(station)), db::Value(number),
                 db::Value(site)});
      c.commit();
      // The lock guards only the shared list and is taken after the commit, so it does not put the
      // database work of the workstations in a queue.
      std::lock_guard lock(m);
      numbers.push_back(number);
    });
    // Sorting brings equal numbers side by side for adjacent_find. Within a round all numbers have
    // the same length, so text order is number order: eight orders after 12 end at 20, and eight
    // after 40 end at 48.2.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
    EXPECT_EQ(numbers.size(), 8u);
    EXPECT_EQ(numbers.back(), std::string(database) == "VOQMARN" ? "0000000020" : "48.2");
  }
  // Whatever path writes it, a branch never holds one number twice.
  EXPECT_THROW(conn().execute("INSERT INTO OS (oser_pkey, oser_docu_numb, oser_site) VALUES"
                              " ('DUP', '0000000012', '001')"),
               db::Error);
}

}  // namespace
}  // namespace services::test
