// The movement type's rules that need no database: the CFOP prefix and derivation, the NCM of
// an exception, and the ranking that picks the exception a document item takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "registers/movement_type/cfop_entry.h"
#include "registers/movement_type/fiscal_exceptions.h"

namespace registers {
namespace {

// Runs functions that need no form and no database over tables of inputs, one call and one
// expectation per row, with the row's text added to the failure message. The CFOP half covers the
// prefix check, the dot put into four bare digits and the two codes derived from the in-state one.
// The exception half builds its data with ex() and item_to(), whose neutral values let a case
// change just the condition it is about. The two messages below are compared whole, so a change of
// wording in the check has to be made here too.
constexpr const char* kEntryMsg = "CFOP de entrada dentro do estado deve iniciar com \"1.\"";
constexpr const char* kExitMsg = "CFOP de saída dentro do estado deve iniciar com \"5.\"";

// The text is judged as typed: " 5.102" fails for an exit because it begins with a blank, while
// blanks alone pass as no code. "5102" fails because the dot belongs to the prefix, so a code
// typed without it must go through dotted_cfop first.
TEST(CfopEntry, PrefixFollowsTheDirectionOnTheUntrimmedText) {
  struct Case {
    const char* typed;
    Direction direction;
    const char* error;
  } cases[] = {
      {"5.102", Direction::Exit, ""},         {"1.102", Direction::Entry, ""},
      {"5.102", Direction::Entry, kEntryMsg}, {"1.102", Direction::Exit, kExitMsg},
      {" 5.102", Direction::Exit, kExitMsg},  {"5.", Direction::Exit, ""},
      {"   ", Direction::Exit, ""},           {"9.999", Direction::None, ""},
      {"5102", Direction::Exit, kExitMsg},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cfop_prefix_error(c.typed, c.direction), c.error) << "'" << c.typed << "'";
}

TEST(CfopEntry, FourDigitsTakeTheDot) {
  for (auto [typed, kept] : {std::pair{"5102", "5.102"},
                             {"1403", "1.403"},
                             {"5.102", "5.102"},
                             {"510", "510"},
                             {"51023", "51023"},
                             {"5a02", "5a02"},
                             {"", ""}})
    EXPECT_EQ(dotted_cfop(typed), kept) << typed;
}

// The first digit goes up by one for another state and by two for abroad: 5 gives 6 and 7, 1 gives
// 2 and 3. The rest is copied unchecked, as "5." shows. Without a code or a direction there is no
// pair at all, not a pair of empty texts.
TEST(CfopEntry, OtherStateAndForeignCfopsComeFromTheInStateOne) {
  using Pair = std::pair<std::string, std::string>;
  EXPECT_EQ(derived_cfops("5.102", Direction::Exit), (Pair{"6.102", "7.102"}));
  EXPECT_EQ(derived_cfops("1.102", Direction::Entry), (Pair{"2.102", "3.102"}));
  EXPECT_EQ(derived_cfops("5.", Direction::Exit), (Pair{"6.", "7."}));
  EXPECT_FALSE(derived_cfops("", Direction::Exit));
  EXPECT_FALSE(derived_cfops("5.102", Direction::None));
}

// Both length and content count: "8471.301" has eight characters and still fails because of its
// dot.
TEST(FiscalExceptions, NcmIsEmptyOrEightDigits) {
  for (const char* ok : {"", "84713012", "00000000"}) EXPECT_TRUE(valid_exception_ncm(ok)) << ok;
  for (const char* bad : {"8471301", "847130123", "8471.30", "8471301A", "8471.301"})
    EXPECT_FALSE(valid_exception_ncm(bad)) << bad;
}

FiscalException ex(int id, std::string uf, std::string ncm = {}, std::string origem = {}) {
  FiscalException e;
  e.hifs_id = id;
  e.uf = std::move(uf);
  // "I" accepts either value of the item's matching flag, so an exception built here is limited by
  // its state, NCM and origin alone until a case sets more.
  e.sn = e.cf = e.pf = "I";
  e.ncm = std::move(ncm);
  e.origem = std::move(origem);
  return e;
}

ExceptionItem item_to(std::string state) {
  ExceptionItem i;
  // The origin is fixed, so "SP" as destination makes an in-state item and "RJ" or "MG" an
  // out-of-state one.
  i.origin_state = "SP";
  i.destination_state = std::move(state);
  i.ncm = "84713012";
  i.origem = "0";
  i.branch = "001";
  return i;
}

// The state is weighed before the number of filled conditions: in the first case exception 2, for
// SP with no NCM, beats exception 1, which has the right NCM but the general "S". Conditions
// decide between exceptions of equal state, and the order of the candidates decides what is still
// tied.
TEST(FiscalExceptions, RankingPrefersTheStateThenTheFilledConditions) {
  FiscalException sn_only = ex(20, "S");
  sn_only.sn = "S";
  FiscalException manufactured = ex(21, "S");
  manufactured.pf = "S";
  FiscalException other_branch = ex(22, "SP");
  other_branch.filial = "002";
  struct Case {
    const char* name;
    std::vector<FiscalException> candidates;
    ExceptionItem item;
    int expected;  // 0: none applies
  } cases[] = {
      {"a state beats S with an NCM", {ex(1, "S", "84713012"), ex(2, "SP")}, item_to("SP"), 2},
      {"an NCM beats a bare S", {ex(1, "S"), ex(2, "S", "84713012")}, item_to("RJ"), 2},
      {"another NCM does not apply", {ex(1, "S", "11111111")}, item_to("SP"), 0},
      {"origin beats nothing", {ex(1, "S"), ex(2, "S", "", "0")}, item_to("SP"), 2},
      {"origin 9 never matches", {ex(1, "S", "", "9")}, item_to("SP"), 0},
      {"D within the state", {ex(1, "F"), ex(2, "D")}, item_to("SP"), 2},
      {"F outside the state", {ex(1, "F"), ex(2, "D")}, item_to("MG"), 1},
      {"another state", {ex(1, "RJ")}, item_to("SP"), 0},
      {"abroad", {ex(1, "EX"), ex(2, "F")}, item_to("EX"), 1},
      {"ties go to the first", {ex(1, "S"), ex(2, "S")}, item_to("SP"), 1},
      {"Simples Nacional only", {sn_only}, item_to("SP"), 0},
      {"manufactured only", {manufactured}, item_to("SP"), 0},
      {"another branch", {other_branch, ex(3, "S")}, item_to("SP"), 3},
      {"no exceptions", {}, item_to("SP"), 0},
  };
  for (const Case& c : cases) {
    const auto best = best_exception(c.candidates, c.item);
    // An empty result is turned into 0, so the ids given to the candidates must start at 1.
    EXPECT_EQ(best ? best->hifs_id : 0, c.expected) << c.name;
  }
}

TEST(FiscalExceptions, RecipientAndProductConditions) {
  FiscalException e = ex(1, "S");
  ExceptionItem item = item_to("SP");
  struct Case {
    const char* sn;
    const char* cf;
    const char* pf;
    bool simples, non_contributor, manufactured, applies;
  } cases[] = {
      {"S", "I", "I", true, false, false, true},  {"S", "I", "I", false, false, false, false},
      {"N", "I", "I", true, false, false, false}, {"I", "S", "I", false, true, false, true},
      {"I", "N", "I", false, true, false, false}, {"I", "I", "S", false, false, true, true},
      {"I", "I", "N", false, false, true, false}, {"I", "I", "I", true, true, true, true},
  };
  // The exception and the item are reused by each row, so a row has to set the three conditions
  // and the three flags, or values of the row before would leak in. "S" demands the flag, "N"
  // demands its absence.
  for (const Case& c : cases) {
    e.sn = c.sn;
    e.cf = c.cf;
    e.pf = c.pf;
    item.recipient_simples = c.simples;
    item.non_contributor = c.non_contributor;
    item.manufactured = c.manufactured;
    EXPECT_EQ(exception_applies(e, item), c.applies) << c.sn << c.cf << c.pf;
  }
}

}  // namespace
}  // namespace registers
