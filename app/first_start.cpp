#include "app/first_start.h"

#include "finance/first_cash_flow.h"
#include "registers/finance/finance_code_store.h"
#include "registers/finance/payment_type_store.h"
#include "stock/main_warehouse.h"

namespace app {

void seed_first_start(db::Connection& conn) {
  conn.begin_transaction();
  try {
    stock::seed_main_warehouse(conn);
    registers::seed_first_finance_codes(conn);
    registers::seed_first_payment_type(conn);
    finance::seed_first_cash_flow(conn);
    conn.commit();
  } catch (...) {
    conn.rollback();
    throw;
  }
}

std::optional<security::FirstAdministrator> prepare_new_database(db::Connection& conn,
                                                                 std::string_view login) {
  auto admin = security::create_first_administrator(conn, login);
  if (admin) seed_first_start(conn);
  return admin;
}

}  // namespace app
