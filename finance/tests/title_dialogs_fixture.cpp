#include "finance/tests/title_dialogs_fixture.h"

#include "finance/screens/titles/dialogs/title_dialogs_install.h"
#include "platform/db/connection.h"

namespace finance::test {

void TitleDialogsTest::SetUp() {
  FinanceTest::SetUp();
  conn().execute_script(
      "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES"
      " ('01000009', '000009', 'FORNECEDOR LTDA'), ('01000010', '000010', 'OUTRO FORNECEDOR');"
      "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia) VALUES"
      " ('01000001', '000001', 'ACME LTDA', 'ACME');"
      "INSERT INTO Cash_Flow (cafl_pkey, cafl_code, cafl_desc, cafl_natu) VALUES"
      " ('010010001', '0001', 'DESPESAS', 'D'), ('010010002', '0002', 'VENDAS', 'I');"
      "INSERT INTO Account (acco_pkey, acco_code, acco_desc, acco_default) VALUES"
      " ('0100A', 'A', 'ADMINISTRAÇÃO', 1), ('0100B', 'B', 'VENDAS', 0),"
      " ('0100C', 'C', 'FÁBRICA', 0);");
  titles::install_title_dialogs(registry);
}

}  // namespace finance::test
