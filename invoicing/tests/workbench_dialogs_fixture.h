// The fixture of the workbench dialogs' tests: the invoicing fixture's session, orders and
// stock, plus outgoing documents, release requests and customer places written as the rest
// of the system leaves them.
#pragma once

#include <string>

#include "finance/receivables/document_receivables.h"
#include "invoicing/tests/invoicing_fixture.h"
#include "sales/sell_orders/billed_quantities.h"

namespace invoicing::test {

class WorkbenchDialogsTest : public InvoicingTest {
 protected:
  void SetUp() override {
    InvoicingTest::SetUp();
    // What a document's cancellation gives back, as the program installs it.
    finance::install_document_receivables();
    sales::install_billed_quantities();
  }
  // An outgoing document of customer C1 with its extension row.
  void document(const std::string& key, const std::string& stat = "4",
                const std::string& series = "1", const std::string& extra_cols = "",
                const std::string& extra_vals = "") {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_stat, fiou_seri, fiou_site,"
        " fiou_cust_fkey" +
            extra_cols + ") VALUES ($1, $2, $3, '01001', 'C1'" + extra_vals + ")",
        {db::Value(key), db::Value(stat), db::Value(series)});
    conn().execute("INSERT INTO Fiscal_Document_Out_ex (fiex_fiou_fkey) VALUES ($1)",
                   {db::Value(key)});
  }
  // A release request with its note, volume species and numbers.
  void request(int id, int situation, const std::string& note = "", const std::string& species = "",
               const std::string& numbers = "") {
    conn().execute(
        "INSERT INTO Solicitacao_Liberacao (solbp_id, solbp_situacao, solbp_observacoes_nota,"
        " solbp_especie, solbp_numeros) VALUES ($1, $2, $3, $4, $5)",
        {db::Value(id), db::Value(situation), db::Value(note), db::Value(species),
         db::Value(numbers)});
  }
};

}  // namespace invoicing::test
