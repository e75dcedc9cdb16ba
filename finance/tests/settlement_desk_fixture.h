// The settlement desk tests' fixture: the movement types and settings the desk is driven with,
// a customer, a bank and a history, and the desk opened on titles with its history chosen.
#pragma once

#include <string>
#include <vector>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/screens/settlement_desk/frmFinance_Baixa.h"
#include "finance/screens/settlement_desk/settlement_entries.h"
#include "finance/tests/finance_test_fixture.h"
#include "platform/db/connection.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"

namespace finance::test {

inline constexpr const char* kRenegotiation = "010007";
inline constexpr const char* kDiscount = "010008";
inline constexpr const char* kCustomer = "01000001";
inline constexpr const char* kNothingPaid = "Nenhum valor foi lançado para baixa.";

class SettlementDeskTest : public FinanceTest {
 public:
  void SetUp() override {
    FinanceTest::SetUp();
    conn().execute(
        "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_code, mofi_desc, mofi_valo_nomina,"
        " mofi_valo_liquid, mofi_valo_acresc, mofi_valo_descon, mofi_quit, mofi_estorno,"
        " mofi_emissao, mofi_credito, mofi_renegociacao, mofi_stat) VALUES"
        " ('010007', '0007', 'RENEGOCIAÇÃO', 0, -1, 0, 0, true, 0, 0, 0, 1, 0),"
        " ('010008', '0008', 'DESCONTO', 0, -1, 0, 1, false, 0, 0, 0, 0, 0)");
    setting("FINA_MOFI_BAIXA_BANCO", kSettle);
    setting("FINA_MOFI_BAIXA_SEM_BANCO", kSettle);
    setting("FINA_MOFI_JUROS", kInterest);
    setting("FINA_MOFI_MULTA", kFine);
    setting("FINA_MOFI_DESCONTO", kDiscount);
    setting("FINA_BAIXA_CARTAO", "01C");
    conn().execute(
        "UPDATE Bank_Account SET bacc_bank_fkey = '01' || lpad(bacc_code::text, 3, '0'),"
        " bacc_memo = 'CONTA ' || bacc_code");
    conn().execute(
        "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01237', '237',"
        " 'BRADESCO')");
    conn().execute(
        "INSERT INTO Historicos_Financeiros (hifn_pkey, hifn_ente, hifn_code, hifn_desc) VALUES"
        " ('01001', '01', '001', 'RECEBIMENTO DE TÍTULO')");
    conn().execute("INSERT INTO Customer (cust_pkey, cust_alia) VALUES ($1, 'ACME')", {kCustomer});
  }
  void TearDown() override {
    settlement::card_split_entry() = nullptr;
    FinanceTest::TearDown();
  }

  void setting(const char* key, const char* value) {
    if (conn().execute("UPDATE VOQ_Setting SET sett_valu = $2 WHERE sett_pkey = $1 AND"
                       " coalesce(btrim(sett_site), '') = ''",
                       {key, value}) == 0)
      conn().execute("INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ($1, $2)",
                     {key, value});
  }
  std::string receivable(const char* value, const char* document) {
    const std::string key = title(2, value);
    conn().execute(
        "UPDATE Account_ToReceive SET tore_cust_fkey = $2, tore_docu_numb = $3 WHERE"
        " tore_pkey = $1",
        {key, kCustomer, document});
    return key;
  }
  frmFinance_Baixa& open(int nature, const std::vector<std::string>& keys) {
    frmFinance_Baixa& d = Forms().renew<frmFinance_Baixa>();
    d.SetNatureza(nature);
    for (std::size_t i = 0; i < keys.size(); ++i) d.AddAccount(keys[i], i == 0);
    d.Show();
    d.cboHistorico.SetListIndex(0);
    d.txtHistorico.SetText("RECEBIMENTO");
    return d;
  }
  vb::Currency net(const std::string& key) {
    return amount("SELECT tore_valu_liqu FROM Account_ToReceive WHERE tore_pkey = $1", key);
  }
  long long bank_movements() { return count("SELECT count(*) FROM Bank_Account_Moviment"); }
  long long title_movements() { return count("SELECT count(*) FROM Account_ToReceive_Moviment"); }

  ui_test::TestHost host;
};

}  // namespace finance::test
