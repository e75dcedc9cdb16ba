// The fixture of the fiscal series, dispatch, certificate, freight and return-item tests: the
// invoicing fixture's session, products with stock and movement types, a pending-items dialog
// that lists what it is given, the function rights of a user, and outgoing documents with
// their extension row and items written as the invoicing run leaves them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "invoicing/tests/invoicing_fixture.h"
#include "security/pending/PendingDialog.h"
#include "security/tests/listed_pending_items.h"

namespace invoicing::test {

class ShippingTest : public InvoicingTest {
 protected:
  void SetUp() override {
    InvoicingTest::SetUp();
    saved_ = security::set_pending_dialog_factory(
        [this] { return std::make_unique<security_test::ListedItems>(pending); });
  }
  void TearDown() override {
    security::set_pending_dialog_factory(std::move(saved_));
    InvoicingTest::TearDown();
  }
  void grant_function(const std::string& function, const std::string& user = "0000000001") {
    conn().execute(
        "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT $2,"
        " fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name = $1",
        {db::Value(function), db::Value(user)});
  }
  // An outgoing document of customer C1 issued on 2024-03-10 with its extension row.
  void document(const std::string& key, const std::string& stat = "4",
                const std::string& extra = "") {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_stat, fiou_seri, fiou_site,"
        " fiou_cust_fkey, fiou_docu_numb, fiou_date, fiou_moty_fkey, fiou_valu) VALUES ($1, $2,"
        " '1', '001', 'C1', '000123', '2024-03-10 08:00', 'VENDA', 100)",
        {db::Value(key), db::Value(stat)});
    if (!extra.empty())
      conn().execute("UPDATE Fiscal_Document_Out SET " + extra + " WHERE fiou_pkey = $1",
                     {db::Value(key)});
    conn().execute("INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey) VALUES ($1)",
                   {db::Value(key)});
  }
  void item(const std::string& key, const std::string& document, const std::string& product,
            double qty, const std::string& returns = "") {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
        " fiot_prod_bar__code, fiot_prod_desc, fiot_qty, fiot_unit_pric,"
        " fiot_retorno_remessa_fiot_fkey) VALUES ($1, $2, $3::text, $3::text, 'Produto ' || "
        "$3::text, $4,"
        " 10, $5)",
        {db::Value(key), db::Value(document), db::Value(product), db::Value(qty),
         returns.empty() ? db::Value::null() : db::Value(returns)});
  }

  std::vector<std::string> pending;

 private:
  PendingDialogFactory saved_;
};

}  // namespace invoicing::test
