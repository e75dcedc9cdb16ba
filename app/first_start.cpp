/*
 * Puts the starting rows into a database that has just received its first administrator: the
 * result of create_first_administrator decides whether the seeds run, and one transaction holds
 * them together.
 */
#include "app/first_start.h"

#include "finance/first_cash_flow.h"
#include "registers/cost_centre/cost_centre_store.h"
#include "registers/finance/finance_code_store.h"
#include "registers/finance/installmenting_store.h"
#include "registers/finance/payment_type_store.h"
#include "registers/movement_type/moviment_type_store.h"
#include "registers/simple/code_register_store.h"
#include "services/setup/service_setup_store.h"
#include "stock/main_warehouse.h"

namespace app {

void seed_first_start(db::Connection& conn) {
  conn.begin_transaction();
  try {
    stock::seed_main_warehouse(conn);
    registers::seed_first_finance_codes(conn);
    registers::seed_first_payment_type(conn);
    registers::seed_first_payment_term(conn);
    registers::cost_centres::seed_first_cost_centre(conn);
    registers::seed_first_banks(conn);
    registers::seed_first_movement_types(conn);
    services::setup::seed_first_service_order_setup(conn);
    finance::seed_first_cash_flow(conn);
    conn.commit();
  } catch (...) {
    // A failure in one seed also takes back the rows of the seeds that ran before it, and the
    // rethrow keeps the caller from going on as if the database were ready.
    conn.rollback();
    throw;
  }
}

std::optional<security::FirstAdministrator> prepare_new_database(db::Connection& conn,
                                                                 std::string_view login) {
  auto admin = security::create_first_administrator(conn, login);
  // An empty optional means that no administrator was created, so the seeds are left out.
  if (admin) seed_first_start(conn);
  return admin;
}

}  // namespace app
