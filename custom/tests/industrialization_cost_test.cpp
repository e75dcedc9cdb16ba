// The cost an industrialization item starts with in the installations that keep the last
// kardex cost by their own movement types, as the program's start installs their routine, and
// the purchase cost everywhere else.
#include <gtest/gtest.h>

#include <string>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "custom/screens/specific/specific_install.h"
#include "production/industrialization/industrialization_store.h"

namespace custom::test {
namespace {

// Product P entered by T1 and T2, the types the setting lists, and later by the purchase T3.
class IndustrializationCostTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in({"0000000001", "ADMIN", "Administrador"});
    install_specific_services();
    conn().execute_script(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('P', 'P', 'Peça');"
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('A1', 'Um'), ('A2', 'Dois');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_compra) VALUES"
        " ('T1', 'Um', 'E', 0), ('T2', 'Dois', 'E', 0), ('T3', 'Compra', 'E', 1);"
        "INSERT INTO Kardex (kard_prod_fkey, kard_almx_fkey, kard_moty_fkey, kard_tipo,"
        " kard_custo, kard_data) VALUES ('P', 'A1', 'T1', 'E', 3.3333, '2026-08-01'),"
        " ('P', 'A2', 'T2', 'E', 5.5, '2026-08-03'), ('P', 'A1', 'T2', 'S', 7, '2026-08-04'),"
        " ('P', 'A1', 'T3', 'E', 9.9, '2026-08-05');"
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES"
        " ('TROSKANE_MOTY_ULT_CUSTO_KARDEX', 'T1|T2')"
        " ON CONFLICT (upper(sett_pkey::text), btrim(coalesce(sett_site::text, '')))"
        " DO UPDATE SET sett_valu = excluded.sett_valu;");
  }
  void TearDown() override {
    SessionTest::TearDown();
    Session() = SessionContext{};
  }
};

TEST_F(IndustrializationCostTest, TwoInstallationsTakeTheirKardexTypesInAnyWarehouse) {
  const struct {
    const char* database;
    const char* cost;
  } cases[] = {{"troskane", "5.5"}, {"VELMORUSK", "5.5"}, {"OUTRA", "9.9"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.database);
    Session().Database = c.database;
    EXPECT_EQ(production::industrialization::starting_unit_cost(conn(), "P").to_string(), c.cost);
  }
}

}  // namespace
}  // namespace custom::test
