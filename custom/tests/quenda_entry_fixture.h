// The firm's entry form under test: the firm's database, its form installed as the entry form,
// and the test customer with the CRM profile the firm's checks ask for.
#pragma once

#include "core/session/session_context.h"
#include "custom/quenda/frmPedVenda_Quenda.h"
#include "sales/tests/order_entry_fixture.h"

namespace custom::test {

class QuendaEntryTest : public sales::test::OrderEntryTest {
 protected:
  void SetUp() override {
    OrderEntryTest::SetUp();
    Session().Database = "QUENDA_CAMBUI";
    install_quenda_order_entry();
    conn().execute(
        "INSERT INTO Customer_CRM_Dicionario (ccrmd_id, ccrmd_cust_fkey, ccrmd_crmdc_id,"
        " ccrmd_valor) VALUES (1, '01000001', 1, 'S')");
  }
};

}  // namespace custom::test
