// The customer business routines on the real database: deleting a customer with its
// dependants, prospects, the credit limit in force, the prescription right and the template
// rows of a new customer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "core/services/product_party_links.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "products/store/party_product_store.h"
#include "registers/customer/Cls_Customer.h"
#include "registers/tests/card_rights.h"

namespace {

class CustomerBusinessTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Session().UserKey = "0000000007";
    Session().CompanyCode = "01";
    Session().SiteCode = "001";
    products::install_party_product_links();
    registers_test::set_card_rights(conn(), "0000000007", registers_test::kCustomerCard, "HIEDP");
  }

  std::string scalar(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }

  // A customer with one row in every table its deletion clears.
  void customer_with_dependants(const std::string& key) {
    const db::Value k(key);
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_code) VALUES ($1::text, substr($1::text, 3))", {k});
    conn().execute(
        "INSERT INTO Customer_Account_Payment_Type VALUES ('PT' || $1::text, $1::text, '001')",
        {k});
    conn().execute("INSERT INTO Contact VALUES ('CO' || $1::text, 'Customer', $1::text, 'Ana')",
                   {k});
    conn().execute(
        "INSERT INTO Customer_Credit_Control VALUES ('CC' || $1::text, $1::text, 1, 30, 0)", {k});
    conn().execute(
        "INSERT INTO Customer_Credit_Limit VALUES ('CL' || $1::text, $1::text, now(), 100, NULL, "
        "NULL)",
        {k});
    conn().execute("INSERT INTO Customer_Equipment VALUES ('EQ' || $1::text, $1::text, 'Trator')",
                   {k});
    conn().execute("INSERT INTO Customer_Moviment_Type VALUES ('MT' || $1::text, $1::text, '001')",
                   {k});
    conn().execute("INSERT INTO Customer_Price VALUES ('PR' || $1::text, $1::text, 'P1', 10)", {k});
    conn().execute(
        "INSERT INTO Customer_Product (cusp_pkey, cusp_cust_fkey) VALUES ('CP' || $1::text, "
        "$1::text)",
        {k});
    conn().execute(
        "INSERT INTO CRM_Follow_Up VALUES ('EV' || $1::text, 'ID' || $1::text, $1::text, 'Visita')",
        {k});
    conn().execute("INSERT INTO CRM_Follow_Up_Alert VALUES ('AL' || $1::text, 'EV' || $1::text)",
                   {k});
    conn().execute(
        "INSERT INTO CRM_Follow_Up_Participantes VALUES ('PA' || $1::text, 'EV' || $1::text)", {k});
    conn().execute("INSERT INTO CRM_follow_Up_Extensao VALUES ('EX' || $1::text, 'ID' || $1::text)",
                   {k});
  }

  // How many rows of the customer each dependant table (and Customer) holds, in one text.
  std::string rows_of(const std::string& key) {
    static const std::vector<std::string> counts = {
        "SELECT count(*) FROM Customer WHERE cust_pkey = $1",
        "SELECT count(*) FROM Customer_Account_Payment_Type WHERE cupt_cust_fkey = $1",
        "SELECT count(*) FROM Contact WHERE cont_tabl = 'Customer' AND cont_fkey = $1",
        "SELECT count(*) FROM Customer_Credit_Control WHERE ccrc_cust_fkey = $1",
        "SELECT count(*) FROM Customer_Credit_Limit WHERE cucl_cust_fkey = $1",
        "SELECT count(*) FROM Customer_Equipment WHERE cueq_cust_fkey = $1",
        "SELECT count(*) FROM Customer_Moviment_Type WHERE cutm_cust_fkey = $1",
        "SELECT count(*) FROM Customer_Price WHERE cupr_cust_fkey = $1",
        "SELECT count(*) FROM Customer_Product WHERE cusp_cust_fkey = $1",
        "SELECT count(*) FROM CRM_Follow_Up WHERE crmf_cust_fkey = $1",
        "SELECT count(*) FROM CRM_Follow_Up_Alert WHERE crma_crmf_fkey = 'EV' || $1",
        "SELECT count(*) FROM CRM_Follow_Up_Participantes WHERE crmp_crmf_fkey = 'EV' || $1",
        "SELECT count(*) FROM CRM_follow_Up_Extensao WHERE crmxt_crmf_id = 'ID' || $1",
    };
    std::string out;
    for (const auto& sql : counts) out += scalar(sql, {db::Value(key)});
    return out;
  }

  Cls_Customer customer;
};

TEST_F(CustomerBusinessTest, DeleteRemovesTheCustomerAndItsDependantsOnly) {
  customer_with_dependants("01000001");
  customer_with_dependants("01000002");
  conn().execute("INSERT INTO Contact VALUES ('SUP', 'Distributor', '01000001', 'Outro')");
  std::string error;
  EXPECT_TRUE(customer.Delete("01000001", error)) << error;
  EXPECT_EQ(rows_of("01000001"), "0000000000000");
  EXPECT_EQ(rows_of("01000002"), "1111111111111");
  // A contact of another kind of record with the same key stays.
  EXPECT_EQ(scalar("SELECT count(*) FROM Contact WHERE cont_pkey = 'SUP'"), "1");
  EXPECT_FALSE(Marn_Generic::InCriticalPoint());
}

TEST_F(CustomerBusinessTest, WithoutTheProductAreasLinksTheDeleteFailsWithNothingDeleted) {
  customer_with_dependants("01000001");
  core::product_party_links() = {};
  std::string error;
  EXPECT_FALSE(customer.Delete("01000001", error));
  EXPECT_NE(error.find("módulo de produtos"), std::string::npos) << error;
  EXPECT_EQ(rows_of("01000001"), "1111111111111");
}

TEST_F(CustomerBusinessTest, DeleteRefusesACustomerNamedOnDocuments) {
  const std::vector<std::string> documents = {
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_cust_fkey) VALUES ('NF1', '01000001')",
      "INSERT INTO Account_ToReceive (tore_pkey, tore_cust_fkey) VALUES ('TI1', '01000001')",
  };
  for (const auto& document : documents) {
    SCOPED_TRACE(document);
    customer_with_dependants("01000001");
    conn().execute(document);
    std::string error;
    EXPECT_FALSE(customer.Delete("01000001", error));
    EXPECT_EQ(error, kCustomerInUseText);
    EXPECT_EQ(rows_of("01000001"), "1111111111111");
    conn().execute("DELETE FROM Fiscal_Document_Out; DELETE FROM Account_ToReceive");
    std::string ignored;
    ASSERT_TRUE(customer.Delete("01000001", ignored)) << ignored;
  }
}

TEST_F(CustomerBusinessTest, AFailingDeleteUndoesTheDeletionsAlreadyMade) {
  customer_with_dependants("01000001");
  conn().execute_script(
      "CREATE FUNCTION refuse_customer_delete() RETURNS trigger LANGUAGE plpgsql AS"
      " $$ BEGIN RAISE EXCEPTION 'cliente protegido'; END $$;"
      "CREATE TRIGGER refuse_customer_delete BEFORE DELETE ON Customer"
      " FOR EACH ROW EXECUTE FUNCTION refuse_customer_delete();");
  std::string error;
  EXPECT_FALSE(customer.Delete("01000001", error));
  EXPECT_NE(error.find("cliente protegido"), std::string::npos) << error;
  EXPECT_EQ(rows_of("01000001"), "1111111111111");
  EXPECT_FALSE(Marn_Generic::InCriticalPoint());
}

TEST_F(CustomerBusinessTest, DeleteJoinsTheCallersTransaction) {
  customer_with_dependants("01000001");
  {
    Marn_Generic::TransactionScope outer("Caller");
    std::string error;
    EXPECT_TRUE(customer.Delete("01000001", error)) << error;
    outer.rollback();
  }
  EXPECT_EQ(rows_of("01000001"), "1111111111111");
}

TEST_F(CustomerBusinessTest, DeletePotentialCustomer) {
  conn().execute("INSERT INTO Customer_Potential VALUES ('P1', 'Prospecto'), ('P2', 'Usado')");
  EXPECT_FALSE(customer.DeletePotential_Customer("   "));
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer_Potential"), "2");
  EXPECT_TRUE(customer.DeletePotential_Customer("P1"));
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer_Potential WHERE cupo_pkey = 'P1'"), "0");

  // A prospect the server refuses to delete stays, and the caller's transaction goes on.
  conn().execute_script(
      "CREATE FUNCTION refuse_prospect_delete() RETURNS trigger LANGUAGE plpgsql AS"
      " $$ BEGIN RAISE EXCEPTION 'prospecto em uso'; END $$;"
      "CREATE TRIGGER refuse_prospect_delete BEFORE DELETE ON Customer_Potential"
      " FOR EACH ROW EXECUTE FUNCTION refuse_prospect_delete();");
  {
    Marn_Generic::TransactionScope tx("Caller");
    EXPECT_TRUE(customer.DeletePotential_Customer("P2"));
    Session().Connection().execute("INSERT INTO Customer_Potential VALUES ('P3', 'Novo')");
    tx.commit();
  }
  EXPECT_EQ(scalar("SELECT string_agg(cupo_pkey, ',' ORDER BY cupo_pkey) FROM Customer_Potential"),
            "P2,P3");
}

TEST_F(CustomerBusinessTest, CreditLimitIsTheLatestCutToTwoDecimals) {
  struct Case {
    const char* rows;  // VALUES of (date, value) for customer 01000001
    const char* expected;
  };
  const Case cases[] = {
      {"", "0"},
      {"('2024-01-10', 500), ('2024-03-01', 1234.567), ('2024-02-01', 900)", "1234.56"},
      {"('2024-01-10', NULL)", "0"},
      {"('2024-01-10', 0.019)", "0.01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    conn().execute("DELETE FROM Customer_Credit_Limit");
    // Another customer's later limit and a template are never taken.
    conn().execute(
        "INSERT INTO Customer_Credit_Limit (cucl_pkey, cucl_cust_fkey, cucl_date, cucl_valu)"
        " VALUES ('X1', '01000002', '2025-01-01', 7), ('X2', NULL, '2025-01-01', 8)");
    if (*c.rows) {
      conn().execute(
          std::string(
              "INSERT INTO Customer_Credit_Limit (cucl_pkey, cucl_cust_fkey, cucl_date,"
              " cucl_valu) SELECT NEWID(), '01000001', d::timestamp, v::numeric FROM (VALUES ") +
          c.rows + ") AS t(d, v)");
    }
    EXPECT_EQ(customer.GetCreditLimit("01000001").to_string(), c.expected);
  }
}

TEST_F(CustomerBusinessTest, PrescriptionRight) {
  struct Case {
    const char* name;
    db::Value legal_entity;
    db::Value docu_01;
    db::Value docu_03;
    bool expected;
  };
  const Case cases[] = {
      {"legal entity, valid CNPJ", db::Value(1), db::Value("11.222.333/0001-81"), db::Value::null(),
       true},
      {"legal entity, invalid CNPJ, producer", db::Value(1), db::Value("11.222.333/0001-82"),
       db::Value("PR-123"), true},
      {"legal entity, invalid CNPJ", db::Value(1), db::Value("11.222.333/0001-82"), db::Value(""),
       false},
      {"person with a valid CNPJ", db::Value(0), db::Value("11222333000181"), db::Value::null(),
       false},
      {"person, producer", db::Value(0), db::Value("123.456.789-09"), db::Value("PR-9"), true},
      {"person, producer of blanks", db::Value(0), db::Value::null(), db::Value("  "), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    conn().execute("DELETE FROM Customer");
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_is___ente, cust_docu_01, cust_docu_03)"
        " VALUES ('01000001', $1, $2, $3)",
        {c.legal_entity, c.docu_01, c.docu_03});
    EXPECT_EQ(customer.Has_Receita_Authorization("01000001"), c.expected);
  }
  EXPECT_FALSE(customer.Has_Receita_Authorization("01999999"));
}

TEST_F(CustomerBusinessTest, NewCustomerReceivesCopiesOfTheTemplates) {
  // Without templates a new customer gets nothing.
  customer.Set_DefaultValues("01000009");
  EXPECT_EQ(rows_of("01000009"), "0000000000000");

  conn().execute_script(
      "INSERT INTO Customer_Credit_Limit VALUES"
      " ('T1', NULL, '2024-01-01', 100, 'antigo', 'U1'),"
      " ('T2', NULL, '2024-06-01', 2500.5, NULL, 'U1'),"
      " ('C1', '01000002', '2025-01-01', 9, 'de outro', 'U1');"
      "INSERT INTO Customer_Account_Payment_Type VALUES"
      " ('A1', NULL, '001'), ('A2', NULL, '002'), ('A3', NULL, '003'), ('A4', '01000002', '004');"
      "INSERT INTO Customer_Moviment_Type VALUES ('M1', NULL, '010'), ('M2', '01000002', '020');"
      "INSERT INTO Customer_Credit_Control VALUES ('K1', NULL, NULL, NULL, 5);");
  customer.Set_DefaultValues("01000001");

  EXPECT_EQ(
      scalar("SELECT cucl_valu::text || '|' || coalesce(cucl_memo, '<null>') || '|' ||"
             " cucl_cuse_fkey || '|' || (abs(extract(epoch FROM cucl_date - now()::timestamp))"
             " < 60)::text FROM Customer_Credit_Limit WHERE cucl_cust_fkey = '01000001'"),
      "2500.5000|<null>|0000000007|true");
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer_Credit_Limit WHERE cucl_cust_fkey = '01000001'"),
            "1");
  EXPECT_EQ(scalar("SELECT string_agg(cupt_acpa_fkey, ',' ORDER BY cupt_acpa_fkey)"
                   " FROM Customer_Account_Payment_Type WHERE cupt_cust_fkey = '01000001'"),
            "001,002,003");
  EXPECT_EQ(scalar("SELECT string_agg(cutm_moty_fkey, ',') FROM Customer_Moviment_Type"
                   " WHERE cutm_cust_fkey = '01000001'"),
            "010");
  EXPECT_EQ(
      scalar("SELECT ccrc_bloquear_atrasados || '|' || ccrc_dias_atraso || '|' ||"
             " ccrc_liberar_av FROM Customer_Credit_Control WHERE ccrc_cust_fkey = '01000001'"),
      "0|0|1");
  // The templates themselves are untouched, and the copies have keys of their own.
  EXPECT_EQ(
      scalar("SELECT count(*) FROM Customer_Account_Payment_Type WHERE cupt_cust_fkey IS NULL"),
      "3");
  EXPECT_EQ(scalar("SELECT count(DISTINCT cupt_pkey) FROM Customer_Account_Payment_Type"), "7");
}

TEST_F(CustomerBusinessTest, CreditRightThroughTheUserOrTheUsersGroups) {
  conn().execute_script(
      "INSERT INTO VOQ_User (cuse_pkey) VALUES ('U1'), ('U2'), ('U3'), ('U4');"
      "INSERT INTO VOQ_Groups (cgrp_pkey) VALUES ('G1'), ('G2');"
      "INSERT INTO VOQ_Users_Groups VALUES ('G1', 'U2'), ('G2', 'U4');"
      "INSERT INTO VOQ_Rights (voqr_cuse_fkey, voqr_cgrp_fkey, voqr_msch_fkey) VALUES"
      " ('U1', NULL, '7a6d555f-ee8a-4eb6-9b7c-9672e702559f'),"
      " (NULL, 'G1', '7A6D555F-EE8A-4EB6-9B7C-9672E702559F'),"
      " ('U3', NULL, 'OUTRO-ITEM'), (NULL, 'G2', 'OUTRO-ITEM');");
  const std::pair<const char*, bool> cases[] = {
      {"U1", true},   // own row
      {"U2", true},   // through a group
      {"U3", false},  // own row on another item
      {"U4", false},  // group row on another item
      {"U9", false},  // no rows at all
  };
  for (const auto& [user, expected] : cases) {
    SCOPED_TRACE(user);
    EXPECT_EQ(Cls_Customer::HasCreditRight(user), expected);
  }
}

}  // namespace
