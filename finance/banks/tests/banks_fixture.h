// The bank tests' fixture: the finance fixture's session, codes and clock (15/03/2026 10:00),
// the headless Host, two banks with open accounts, history templates and a company name.
#pragma once

#include "finance/tests/finance_test_fixture.h"
#include "platform/ui_test/test_host.h"

namespace finance::test {

class BanksTest : public FinanceTest {
 public:
  void SetUp() override {
    FinanceTest::SetUp();
    conn().execute_script(
        "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01001', '001', 'BANCO DO"
        " BRASIL'), ('01237', '237', 'BRADESCO');"
        "UPDATE enterprise SET ente_desc = ' EMPRESA MODELO ' WHERE ente_pkey = '01';"
        "UPDATE Bank_Account SET bacc_bank_fkey = '01001', bacc_bank_code = '001',"
        " bacc_site = '1234';"
        "INSERT INTO Historicos_Financeiros (hifn_pkey, hifn_code, hifn_desc) VALUES"
        " ('01001', '001', 'DEPÓSITO'), ('01002', '002', 'TARIFA @MESANO')");
  }

  ui_test::TestHost host;
};

}  // namespace finance::test
