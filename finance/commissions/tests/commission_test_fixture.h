// The commission tests' fixture: two sellers, a customer of seller 1, the settlement types that
// earn commission (credit and debit) and builders for sale invoices, their items, receivables
// and the receivables' movements, written straight into the tables the runs read.
#pragma once

#include <string>

#include "app/program_services.h"
#include "finance/tests/finance_test_fixture.h"
#include "platform/db/connection.h"

namespace finance::test {

class CommissionTest : public FinanceTest {
 public:
  static constexpr const char* kSeller1 = "010010000001";
  static constexpr const char* kSeller2 = "010010000002";
  static constexpr const char* kCustomer = "01000001";
  static constexpr const char* kPaid = "010002";        // settlement, credit of commission
  static constexpr const char* kChargeback = "010003";  // reversal, debit of commission
  static constexpr const char* kOther = "010004";       // commissionable of neither kind

  void SetUp() override {
    FinanceTest::SetUp();
    app::install_program_services();
    Session().Computer = "ESTACAO1";
    conn().execute_script(
        "INSERT INTO Seller (sell_pkey, sell_alia, sell_rate) VALUES ('010010000001', 'ANA', 5),"
        " ('010010000002', 'BETO', 10);"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_sell_fkey,"
        " cust_sell_1_comissao_perc, cust_sell_2_comissao_perc) VALUES ('01000001', '000001',"
        " ' CLIENTE UM ', '010010000001', 3, 4);"
        "UPDATE Moviment_Finance_Type SET mofi_comissionado = 1, mofi_comissionado_tipo = 'C'"
        " WHERE mofi_pkey = '010002';"
        "UPDATE Moviment_Finance_Type SET mofi_comissionado = 1, mofi_comissionado_tipo = 'd'"
        " WHERE mofi_pkey = '010003';"
        "UPDATE Moviment_Finance_Type SET mofi_comissionado = 1, mofi_comissionado_tipo = 'X'"
        " WHERE mofi_pkey = '010004';"
        "INSERT INTO Moviment_Type (moty_pkey, moty_venda, moty_ipi_base_icms) VALUES"
        " ('01V001', 1, 1), ('01D001', 0, 0);"
        "INSERT INTO Product (prod_pkey, prod_sel1_comis, prod_sel2_comis) VALUES"
        " ('01P1', 7, 8)");
  }

  // The commission-release type 010009, which changes no value of its titles.
  static constexpr const char* kRelease = "010009";
  void release_type() {
    conn().execute(
        "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_code, mofi_desc, mofi_valo_nomina,"
        " mofi_valo_liquid, mofi_valo_acresc, mofi_valo_descon, mofi_quit, mofi_estorno,"
        " mofi_liberacao_comissao) VALUES ('010009', '0009', 'LIBERAÇÃO DE COMISSÃO', 0, 0, 0,"
        " 0, false, 0, 1)");
  }
  // A sale invoice (or of another movement type) of the sellers, products value `total`.
  void invoice(const std::string& key, const char* total, const char* seller2 = nullptr,
               const char* moty = "01V001", const char* series = "1") {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_date, fiou_prod_valu, fiou_serv_valu,"
        " fiou_sell_fkey, fiou_sell2_fkey, fiou_moty_fkey, fiou_seri, fiou_cust_fkey) VALUES"
        " ($1, '2026-03-01', $2, 0, $3, $4, $5, $6, $7)",
        {db::Value(key), db::Value(money(total)), db::Value(kSeller1),
         seller2 ? db::Value(seller2) : db::Value::null(), db::Value(moty), db::Value(series),
         db::Value(kCustomer)});
  }
  // An item: quantity × price, seller rates, IPI, ICMS and the commission base percentage.
  void item(const std::string& invoice, const std::string& key, const char* qty, const char* price,
            const char* rate1 = "5", const char* rate2 = "2", const char* product = "01P1",
            const char* ipi = "0", const char* icms = "0") {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_qty,"
        " fiot_unit_pric, fiot_sell1_comi, fiot_sell2_comi, fiot_prod_fkey, fiot_comi_base_perc,"
        " fiot_tax1_rate, fiot_tax1_redu, fiot_tax2_rate) VALUES ($1, $2, $3, $4, $5, $6, $7,"
        " 100, $8, 0, $9)",
        {db::Value(key), db::Value(invoice), db::Value(money(qty)), db::Value(money(price)),
         db::Value(money(rate1)), db::Value(money(rate2)), db::Value(product),
         db::Value(money(icms)), db::Value(money(ipi))});
  }
  // A receivable of the customer, of the invoice when one is given, due on `due`.
  void receivable(const std::string& key, const char* value, const char* invoice,
                  const char* due = "2026-03-10") {
    conn().execute(
        "INSERT INTO Account_ToReceive (tore_pkey, tore_docu_numb, tore_cust_fkey,"
        " tore_fiou_fkey, tore_due__date, tore_valu) VALUES ($1, $1, $2, $3, $4, $5)",
        {db::Value(key), db::Value(kCustomer), invoice ? db::Value(invoice) : db::Value::null(),
         db::Value(due), db::Value(money(value))});
  }
  // A movement of the receivable, of `type`, on `when`.
  void movement(const std::string& key, const std::string& tore, const char* type,
                const char* value, const char* when = "2026-03-10 12:00:00",
                bool simulation = false) {
    conn().execute(
        "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_mofi_fkey,"
        " remo_mofi_desc, remo_valu, remo_movi_date, remo_regi_date, remo_simulacao_comissao)"
        " SELECT $1, $2, $3, mofi_desc, $4, $5, $5, $6 FROM Moviment_Finance_Type WHERE"
        " mofi_pkey = $3",
        {db::Value(key), db::Value(tore), db::Value(type), db::Value(money(value)), db::Value(when),
         db::Value(simulation ? 1 : 0)});
  }
};

}  // namespace finance::test
