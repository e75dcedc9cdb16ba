// The directive check of a releasing user, and the directives an event needs.
#include "security/rights/security_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "security/tests/security_test_support.h"

namespace {

using security_test::SecurityTest;
using Names = std::vector<std::string>;

class SecurityEventsTest : public SecurityTest {
 protected:
  void SetUp() override {
    SecurityTest::SetUp();
    add_user({.key = "#000000050", .alia = "GERENTE", .level = 99});
    add_user({.key = "#000000051", .alia = "OUTRO", .level = 99});
    grant("#000000050", "LIBERA VENDA CLIENTE BLOQUEADO");
    grant("#000000051", "LIBERA VENDA COM TITULO EM ATRASO");
  }
};

TEST_F(SecurityEventsTest, MissingDirectivesAreThoseNotGrantedPersonallyEachNamedOnce) {
  const std::string group = add_group("GERENCIA");
  add_member(group, "#000000050");
  const Names asked = {" LIBERA VENDA CLIENTE BLOQUEADO ",
                       "",
                       "  ",
                       "LIBERA VENDA COM TITULO EM ATRASO",
                       "libera venda com titulo em atraso",
                       "NAO REGISTRADA",
                       "O'NEIL'; DELETE FROM VOQ_User; --"};
  EXPECT_EQ(security::missing_directives(global(), "#000000050", asked),
            (Names{"LIBERA VENDA COM TITULO EM ATRASO", "NAO REGISTRADA",
                   "O'NEIL'; DELETE FROM VOQ_User; --"}));
  EXPECT_TRUE(security::missing_directives(global(), "#000000050", {}).empty());
  EXPECT_EQ(count("SELECT COUNT(0) FROM VOQ_User"), 3);
}

TEST_F(SecurityEventsTest, AnEventNeedsTheDistinctDirectivesItsItemsName) {
  const std::string key = security::new_guid(conn());
  security::SecurityEventRow row;
  row.seev_pkey = key;
  row.cuse_request = "#000000050";
  row.comp_name = "ESTACAO-01";
  security::insert_event(conn(), row);
  for (const char* f : {"LIBERA VENDA CLIENTE BLOQUEADO", " LIBERA VENDA CLIENTE BLOQUEADO", "",
                        "   ", "LIBERA DESCONTO"})
    security::insert_event_item(conn(), key, "item", f);
  EXPECT_EQ(security::event_directives(global(), key),
            (Names{"LIBERA DESCONTO", "LIBERA VENDA CLIENTE BLOQUEADO"}));
  EXPECT_EQ(count("SELECT COUNT(0) FROM Security_Events_Item WHERE sevi_function_name IS NULL"), 2);

  // Releasing once; a second release, or one of a deleted event, changes nothing.
  EXPECT_TRUE(security::release_waiting_event(global(), key, "#000000050", "ESTACAO-02"));
  EXPECT_FALSE(security::release_waiting_event(global(), key, "#000000051", "ESTACAO-03"));
  EXPECT_EQ(security::released_by(global(), key), "#000000050");
  security::delete_event(global(), key);
  EXPECT_FALSE(security::released_by(global(), key));
  EXPECT_EQ(count("SELECT COUNT(0) FROM Security_Events_Item"), 0);
}

}  // namespace
