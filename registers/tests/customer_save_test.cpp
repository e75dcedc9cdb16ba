// Saving a customer's row on the real database: automatic and typed codes, the whole row with
// its fixed columns, the default rows, and one transaction for all of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/testing/support.h"
#include "registers/customer/customer_store.h"
#include "registers/tests/card_rights.h"

namespace {

using registers::CustomerSaveOutcome;
using registers::CustomerSaveRequest;

class CustomerSaveTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Session().UserKey = "0000000007";
    Session().CompanyCode = "01";
    Session().SiteCode = "001";
    registers_test::set_card_rights(conn(), "0000000007", registers_test::kCustomerCard, "HIEDP");
    conn().execute("DELETE FROM Customer");
    conn().execute("INSERT INTO Customer_Account_Payment_Type VALUES ('A1', NULL, '001')");
  }

  std::string scalar(const std::string& sql, std::initializer_list<db::Value> params = {}) {
    db::Recordset rs = conn().open(sql, params);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }

  void stored_codes(const std::vector<std::string>& codes) {
    for (const auto& code : codes)
      conn().execute("INSERT INTO Customer (cust_pkey, cust_code) VALUES ('01' || $1::text, $1)",
                     {db::Value(code)});
  }

  static CustomerSaveRequest request(bool automatic, const std::string& typed = {}) {
    CustomerSaveRequest r;
    r.automatic_code = automatic;
    r.typed_code = typed;
    r.values["cust_desc"] = db::Value("Cliente Novo");
    r.values["cust_cuty_fkey"] = db::Value("0000000001");
    return r;
  }
};

TEST_F(CustomerSaveTest, AutomaticCodeIsTheHighestAllDigitCodePlusOne) {
  struct Case {
    std::vector<std::string> stored;
    const char* key;
  };
  const Case cases[] = {
      {{}, "01000001"},
      {{"ABC", "X1"}, "01000001"},
      {{"000123", "ABC", "000099"}, "01000124"},
      {{"999999"}, "011000000"},
      // A code with other characters is passed over rather than blocking the numbering.
      {{"1.5", "000007", "1e9"}, "01000008"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    conn().execute("DELETE FROM Customer");
    stored_codes(c.stored);
    const auto result = registers::save_customer(request(true));
    ASSERT_EQ(result.outcome, CustomerSaveOutcome::Saved) << result.error;
    EXPECT_EQ(result.key, c.key);
    EXPECT_EQ(scalar("SELECT cust_ente || '|' || cust_code FROM Customer WHERE cust_pkey = $1",
                     {db::Value(result.key)}),
              std::string("01|") + std::string(c.key).substr(2));
  }
}

TEST_F(CustomerSaveTest, TypedCodeIsFilledAndRefusedWhenTaken) {
  struct Case {
    std::vector<std::string> stored;
    const char* typed;
    CustomerSaveOutcome outcome;
    const char* key;
  };
  const Case cases[] = {
      {{}, " 123 ", CustomerSaveOutcome::Saved, "01000123"},
      {{}, "ABC", CustomerSaveOutcome::Saved, "01000ABC"},
      {{}, "ABCDEFGH", CustomerSaveOutcome::Saved, "01ABCDEFGH"},
      {{"000123"}, "123", CustomerSaveOutcome::CodeTaken, ""},
      {{"123"}, "123", CustomerSaveOutcome::CodeTaken, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    conn().execute(
        "DELETE FROM Customer; DELETE FROM Customer_Account_Payment_Type"
        " WHERE cupt_cust_fkey IS NOT NULL");
    stored_codes(c.stored);
    const auto result = registers::save_customer(request(false, c.typed));
    EXPECT_EQ(result.outcome, c.outcome) << result.error;
    EXPECT_EQ(result.key, c.key);
    if (c.outcome == CustomerSaveOutcome::CodeTaken) {
      EXPECT_EQ(result.error, registers::kCustomerCodeTakenText);
      EXPECT_EQ(scalar("SELECT count(*) FROM Customer"), std::to_string(c.stored.size()));
      EXPECT_EQ(scalar("SELECT count(*) FROM Customer_Account_Payment_Type"), "1");
    }
  }
  EXPECT_FALSE(Marn_Generic::InCriticalPoint());
}

TEST_F(CustomerSaveTest, NewCustomerGetsTheWholeRowAndItsDefaultRows) {
  auto r = request(true);
  r.values["cust_is___ente"] = db::Value(1);
  r.values["cust_alia"] = db::Value("");
  r.values["cust_regi_fkey"] = db::Value::null();
  r.values["cust_cred_valo"] = db::Value("1234,56");
  r.values["cust_exige_certificado"] = db::Value(5);
  r.values["cust_type"] = db::Value("99");  // fixed by the save
  r.values["cust_memo"] = db::Value("O'Brien; DROP TABLE Customer");
  const auto result = registers::save_customer(r);
  ASSERT_EQ(result.outcome, CustomerSaveOutcome::Saved) << result.error;
  EXPECT_EQ(scalar("SELECT concat_ws('|', cust_desc, cust_alia, coalesce(cust_regi_fkey, '<null>'),"
                   " cust_cred_valo, cust_exige_certificado, cust_type, cust_comp_type,"
                   " cust_bar__code, cust_bill_same_addr, cust_deli_same_addr, cust_is___ente,"
                   " cust_cuse_fkey, cust_acum_buy, cust_meta_10_sell_2, cust_memo,"
                   " coalesce(cust_expo_date::text, '<null>'), cust_regi_date IS NOT NULL,"
                   " cust_upda_date IS NOT NULL) FROM Customer"),
            "Cliente Novo||<null>|1234.5600|1|20|0.0000||0|0|1|0000000007|0.0000|0.0000|"
            "O'Brien; DROP TABLE Customer|<null>|t|t");
  EXPECT_EQ(scalar("SELECT cupt_acpa_fkey FROM Customer_Account_Payment_Type"
                   " WHERE cupt_cust_fkey = '01000001'"),
            "001");

  // A name that is not one of the row's columns never reaches the statement.
  auto bad = request(true);
  bad.values["cust_desc = 'x', cust_code"] = db::Value("1");
  EXPECT_EQ(registers::save_customer(bad).outcome, CustomerSaveOutcome::Failed);
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer"), "1");
}

TEST_F(CustomerSaveTest, EditingKeepsTheCreationColumnsAndRewritesTheRest) {
  conn().execute(
      "INSERT INTO Customer (cust_pkey, cust_ente, cust_code, cust_regi_date, cust_acum_buy,"
      " cust_dist_fkey, cust_jo11, cust_relacionamento_serasa, cust_type, cust_bar__code,"
      " cust_expo_date, cust_is___ente, cust_desc)"
      " VALUES ('01000050', '01', '000050', '2020-01-01', 77, 'D1', 'J', '2021-02-02', '30', 'BAR',"
      " '2022-03-03', 1, 'Antigo')");
  auto r = request(true);
  r.current_key = "01000050";
  r.values["cust_desc"] = db::Value("Renomeado");
  const auto result = registers::save_customer(r);
  ASSERT_EQ(result.outcome, CustomerSaveOutcome::Saved) << result.error;
  EXPECT_EQ(result.key, "01000050");
  EXPECT_EQ(scalar("SELECT concat_ws('|', cust_pkey, cust_ente, cust_code, cust_regi_date,"
                   " cust_acum_buy, cust_dist_fkey, cust_jo11, cust_relacionamento_serasa,"
                   " cust_type, cust_bar__code, coalesce(cust_expo_date::text, '<null>'),"
                   " cust_is___ente, cust_desc) FROM Customer"),
            "01000050|01|000050|2020-01-01 00:00:00|77.0000|D1|J|2021-02-02 00:00:00|20||<null>|1|"
            "Renomeado");
  // Editing gives no default rows.
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer_Account_Payment_Type"), "1");
}

// The Quenda installation stores the phones formatted by the database's phone rule; any other
// stores them as typed.
TEST_F(CustomerSaveTest, TheQuendaInstallationStoresItsPhonesFormatted) {
  for (auto [customization, expected] :
       {std::pair{"QUENDA_CAMBUI", "(11) 98765-4321|(11) 3456-7890|98765-4321"},
        std::pair{"", "11987654321|(11) 3456.7890|987654321"}}) {
    SCOPED_TRACE(customization);
    Session().CustomizationId = customization;
    CustomerSaveRequest r = request(true);
    r.values["cust_phon"] = db::Value("11987654321");
    r.values["cust_phon_2"] = db::Value("(11) 3456.7890");
    r.values["cust_celu"] = db::Value("987654321");
    const auto result = registers::save_customer(r);
    ASSERT_EQ(result.outcome, CustomerSaveOutcome::Saved) << result.error;
    EXPECT_EQ(scalar("SELECT cust_phon || '|' || cust_phon_2 || '|' || cust_celu FROM Customer"
                     " WHERE cust_pkey = $1",
                     {db::Value(result.key)}),
              expected);
  }
  Session().CustomizationId.clear();
}

TEST_F(CustomerSaveTest, AFailureAfterTheInsertLeavesNothing) {
  conn().execute("INSERT INTO Customer_Credit_Control VALUES ('K1', NULL, 1, 10, 0)");
  conn().execute_script(
      "CREATE FUNCTION refuse_credit_control() RETURNS trigger LANGUAGE plpgsql AS"
      " $$ BEGIN RAISE EXCEPTION 'controle recusado'; END $$;"
      "CREATE TRIGGER refuse_credit_control BEFORE INSERT ON Customer_Credit_Control"
      " FOR EACH ROW EXECUTE FUNCTION refuse_credit_control();");
  const auto result = registers::save_customer(request(true));
  EXPECT_EQ(result.outcome, CustomerSaveOutcome::Failed);
  EXPECT_NE(result.error.find("controle recusado"), std::string::npos) << result.error;
  EXPECT_EQ(result.key, "");
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer"), "0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer_Account_Payment_Type"), "1");
  EXPECT_FALSE(Marn_Generic::InCriticalPoint());
}

TEST_F(CustomerSaveTest, WorkstationsSavingAtOnceNeverShareACode) {
  constexpr int kWorkstations = 4;
  constexpr int kSaves = 6;
  voq::test::run_on_workstations(params(), kWorkstations, [&](int, db::Connection& c) {
    for (int i = 0; i < kSaves; ++i) {
      c.begin_transaction();
      const std::string key = registers::write_customer(c, request(true), "01", "0000000007");
      c.commit();
      EXPECT_FALSE(key.empty());
    }
  });
  EXPECT_EQ(scalar("SELECT count(DISTINCT cust_code) || '|' || max(cust_code) FROM Customer"),
            "24|000024");
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer_Account_Payment_Type"
                   " WHERE cupt_cust_fkey IS NOT NULL"),
            "24");
}

}  // namespace
