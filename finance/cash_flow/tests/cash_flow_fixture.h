// The cash-flow tests' fixture: the finance fixture's session and codes with the headless Host,
// a supplier, a customer, two outgoing series, cash-flow accounts in groups, and builders for
// titles, their movements on given days and reconciled bank balances.
#pragma once

#include <string>

#include "finance/tests/finance_test_fixture.h"
#include "platform/ui_test/test_host.h"

namespace finance::test {

class CashFlowTest : public FinanceTest {
 public:
  // Cash-flow accounts: two expenses of group "DESPESAS FIXAS", one without group, and an
  // income account without group.
  static constexpr const char* kRent = "010010101";
  static constexpr const char* kPower = "010010102";
  static constexpr const char* kLoose = "010010103";
  static constexpr const char* kSales = "010010201";

  void SetUp() override {
    FinanceTest::SetUp();
    // The reversal of a settlement is listed among the settlement types, as a reversal.
    conn().execute_script(
        "UPDATE Moviment_Finance_Type SET mofi_quit = true WHERE mofi_pkey = '010003';"
        "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01001', '001', 'BANCO DO"
        " BRASIL');"
        "UPDATE Bank_Account SET bacc_bank_fkey = '01001', bacc_site = '1234';"
        "INSERT INTO Distributor (dist_pkey, dist_desc, dist_alia) VALUES ('D1', 'FORNECEDOR UM',"
        " ' FORNECEDOR ');"
        "INSERT INTO Customer (cust_pkey, cust_desc) VALUES ('C1', 'CLIENTE UM');"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_seri) VALUES ('NF1', 'S1'),"
        " ('NF2', 'S2');"
        "INSERT INTO Cash_Flow_Group (cfgr_pkey, cfgr_desc) VALUES ('G1', 'DESPESAS FIXAS');"
        "INSERT INTO Cash_Flow (cafl_pkey, cafl_code, cafl_desc, cafl_natu, cafl_cfgr_fkey) VALUES"
        " ('010010101', '0101', 'ALUGUEL', 'D', 'G1'), ('010010102', '0102', 'ENERGIA', 'D', 'G1'),"
        " ('010010103', '0103', 'DIVERSAS', 'D', NULL), ('010010201', '0201', 'VENDAS', 'I', "
        "NULL)");
  }

  // A payable (nature 1) or receivable (2) of the account, branch and document.
  void title(int nature, const std::string& key, const std::string& account,
             const std::string& site = "001", const std::string& document = {}) {
    if (nature == 1)
      conn().execute(
          "INSERT INTO Account_ToPay (topa_pkey, topa_dist_fkey, topa_cafl_fkey, topa_site,"
          " topa_docu_numb, topa_desc) VALUES ($1::text, 'D1', NULLIF($2::text, ''), $3::text, "
          "$1::text,"
          " 'TÍTULO ' || $1::text)",
          {db::Value(key), db::Value(account), db::Value(site)});
    else
      conn().execute(
          "INSERT INTO Account_ToReceive (tore_pkey, tore_cust_fkey, tore_cafl_fkey, tore_site,"
          " tore_fiou_fkey, tore_docu_numb, tore_desc) VALUES ($1::text, 'C1', NULLIF($2::text, "
          "''),"
          " $3::text, NULLIF($4::text, ''), $1::text, 'TÍTULO ' || $1::text)",
          {db::Value(key), db::Value(account), db::Value(site), db::Value(document)});
  }

  // An open title with its net value due on the day, of the position when given.
  void open_title(int nature, const std::string& key, const std::string& account, const char* value,
                  const vb::DateTime& due, const std::string& position = {}) {
    title(nature, key, account);
    const char* sql = nature == 1
                          ? "UPDATE Account_ToPay SET topa_valu_liqu = $2, topa_due__date = $3,"
                            " topa_acpo_fkey = NULLIF($4::text, '') WHERE topa_pkey = $1"
                          : "UPDATE Account_ToReceive SET tore_valu_liqu = $2, tore_due__date = $3,"
                            " tore_acpo_fkey = NULLIF($4::text, '') WHERE tore_pkey = $1";
    conn().execute(sql,
                   {db::Value(key), db::Value(money(value)), db::Value(due), db::Value(position)});
  }

  // A movement of the title on the day, with a bank movement of `bank` when given.
  void move(int nature, const std::string& key, const std::string& title, const char* code,
            const char* value, const vb::DateTime& when, const std::string& bank = {}) {
    if (!bank.empty())
      conn().execute(
          "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_bacc_fkey) VALUES ($1, $2)",
          {db::Value("B" + key), db::Value(bank)});
    const std::string sql =
        nature == 1 ? "INSERT INTO Account_ToPay_Moviment (pamo_pkey, pamo_topa_fkey,"
                      " pamo_mofi_fkey, pamo_valu, pamo_movi_date, pamo_bamo_fkey) VALUES"
                      " ($1, $2, $3, $4, $5, NULLIF($6::text, ''))"
                    : "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey,"
                      " remo_mofi_fkey, remo_valu, remo_movi_date, remo_bamo_fkey) VALUES"
                      " ($1, $2, $3, $4, $5, NULLIF($6::text, ''))";
    conn().execute(sql, {db::Value(key), db::Value(title), db::Value(code), db::Value(money(value)),
                         db::Value(when), db::Value(bank.empty() ? std::string() : "B" + key)});
  }

  // A reconciled balance of the bank account from the day on.
  void balance(const std::string& key, const std::string& bank, const vb::DateTime& day,
               const char* value) {
    conn().execute(
        "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_bacc_fkey, bamo_data_refe,"
        " bamo_sequ_refe, bamo_conc, bamo_sald_conc, bamo_sald) VALUES ($1, $2, $3, 1, '1', $4,"
        " $4)",
        {db::Value(key), db::Value(bank), db::Value(day), db::Value(money(value))});
  }

  static vb::DateTime day(int y, int m, int d, int h = 10) {
    return vb::DateTime::from_parts(y, m, d, h, 0, 0);
  }

  ui_test::TestHost host;
};

}  // namespace finance::test
