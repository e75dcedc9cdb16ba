// Invoices, titles and orders keep their customer through foreign keys: the database refuses a
// document of an unknown customer and the deletion of a customer still named on one, and
// Cls_Customer::Delete turns that refusal into its message with nothing deleted.
#include <gtest/gtest.h>

#include <string>

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/testing/support.h"
#include "products/store/party_product_store.h"
#include "registers/customer/Cls_Customer.h"
#include "registers/tests/card_rights.h"

namespace {

using voq::test::error_of;
using voq::test::HasSqlState;

struct DocumentCase {
  const char* name;
  const char* insert;  // $1 the customer key
};

const DocumentCase kDocuments[] = {
    {"invoice", "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_cust_fkey) VALUES ('NF1', $1)"},
    {"title", "INSERT INTO Account_ToReceive (tore_pkey, tore_cust_fkey) VALUES ('TI1', $1)"},
    {"order", "INSERT INTO Sell_Order (vivi_pkey, vivi_cust_fkey) VALUES ('PV1', $1)"},
};

class CustomerForeignKeyTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Session().UserKey = "0000000007";
    Session().CompanyCode = "01";
    products::install_party_product_links();
    registers_test::set_card_rights(conn(), "0000000007", registers_test::kCustomerCard, "HIEDP");
  }

  long count(const std::string& sql, const std::string& key) {
    return conn().open(sql, {db::Value(key)}).Fields(0).Value().to_long();
  }

  // A customer with contacts and CRM events, the rows its deletion clears with it.
  void customer_with_contacts(const std::string& key) {
    const db::Value k(key);
    conn().execute("INSERT INTO Customer (cust_pkey, cust_code) VALUES ($1::text, '000001')", {k});
    conn().execute("INSERT INTO Contact VALUES ('CO1', 'Customer', $1::text, 'Ana')", {k});
    conn().execute("INSERT INTO CRM_Follow_Up VALUES ('EV1', 'ID1', $1::text, 'Visita')", {k});
    conn().execute("INSERT INTO CRM_Follow_Up_Alert VALUES ('AL1', 'EV1')");
  }

  // Rows of the customer, its contact, its event and the event's alert, in one text.
  std::string rows_of(const std::string& key) {
    return std::to_string(count("SELECT count(*) FROM Customer WHERE cust_pkey = $1", key)) +
           std::to_string(count("SELECT count(*) FROM Contact WHERE cont_fkey = $1", key)) +
           std::to_string(
               count("SELECT count(*) FROM CRM_Follow_Up WHERE crmf_cust_fkey = $1", key)) +
           std::to_string(
               count("SELECT count(*) FROM CRM_Follow_Up_Alert WHERE crma_crmf_fkey = $1", "EV1"));
  }

  Cls_Customer customer;
};

TEST_F(CustomerForeignKeyTest, DocumentsOfAnUnknownCustomerAreRefused) {
  for (const auto& doc : kDocuments) {
    SCOPED_TRACE(doc.name);
    EXPECT_THAT(error_of([&] { conn().execute(doc.insert, {db::Value("01999999")}); }),
                HasSqlState("23503"));
  }
  // A document without customer stays possible.
  EXPECT_TRUE(error_of([&] {
                conn().execute("INSERT INTO Sell_Order (vivi_pkey) VALUES ('PV0')");
              }).nothing());
}

TEST_F(CustomerForeignKeyTest, ACustomerNamedOnADocumentIsRefusedWithNothingDeleted) {
  for (const auto& doc : kDocuments) {
    SCOPED_TRACE(doc.name);
    customer_with_contacts("01000001");
    conn().execute(doc.insert, {db::Value("01000001")});

    std::string error;
    EXPECT_FALSE(customer.Delete("01000001", error));
    EXPECT_EQ(error, kCustomerInUseText);
    EXPECT_EQ(rows_of("01000001"), "1111");
    EXPECT_FALSE(Marn_Generic::InCriticalPoint());

    conn().execute_script(
        "DELETE FROM Fiscal_Document_Out; DELETE FROM Account_ToReceive; DELETE FROM Sell_Order");
    std::string ignored;
    ASSERT_TRUE(customer.Delete("01000001", ignored)) << ignored;
  }
}

TEST_F(CustomerForeignKeyTest, ACustomerWithOnlyContactsAndEventsIsDeleted) {
  customer_with_contacts("01000001");
  std::string error;
  EXPECT_TRUE(customer.Delete("01000001", error)) << error;
  EXPECT_EQ(rows_of("01000001"), "0000");
}

TEST_F(CustomerForeignKeyTest, ARefusalInsideACallersTransactionLeavesItsWorkAlone) {
  customer_with_contacts("01000001");
  conn().execute(kDocuments[0].insert, {db::Value("01000001")});
  {
    Marn_Generic::TransactionScope outer("Caller");
    Session().Connection().execute("INSERT INTO Sell_Order (vivi_pkey) VALUES ('PV9')");
    std::string error;
    EXPECT_FALSE(customer.Delete("01000001", error));
    EXPECT_EQ(error, kCustomerInUseText);
    EXPECT_NO_THROW(outer.commit());
  }
  EXPECT_EQ(count("SELECT count(*) FROM Sell_Order WHERE vivi_pkey = $1", "PV9"), 1);
  EXPECT_EQ(rows_of("01000001"), "1111");
}

}  // namespace
