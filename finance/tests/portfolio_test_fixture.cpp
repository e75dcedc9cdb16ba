#include "finance/tests/portfolio_test_fixture.h"

#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/connection.h"

namespace finance::test {

void PortfolioTest::SetUp() {
  FinanceTest::SetUp();
  conn().execute_script(
      "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia) VALUES ('01000001',"
      " '000001', 'ACME LTDA', 'ACME'), ('01000002', '000002', 'BETA SA', 'BETA');"
      "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_code, acpa_nome, acpa_carteira,"
      " acpa_print_promissoria, acpa_cobr_bancaria, acpa_cheque_pre, acpa_cartao,"
      " acpa_taxa_mofi_fkey, acpa_taxa_percentual) VALUES"
      " ('P01', 'P01', 'CARTEIRA', 1, 0, 0, 0, false, NULL, 0),"
      " ('P02', 'P02', 'PROMISSÓRIA', 0, 1, 0, 0, false, NULL, 0),"
      " ('P03', 'P03', 'COBRANÇA', 0, 0, 1, 0, false, NULL, 0),"
      " ('P04', 'P04', 'DINHEIRO', 0, 0, 0, 0, false, NULL, 0),"
      " ('P05', 'P05', 'CHEQUE PRÉ', 0, 0, 0, 1, false, NULL, 0),"
      " ('P06', 'P06', 'CARTÃO', 0, 0, 0, 0, true, NULL, 0),"
      " ('P07', 'P07', 'DINHEIRO COM TAXA', 0, 0, 0, 0, false, '010009', 2.5);"
      "UPDATE Moviment_Finance_Type SET mofi_gera_banco = (mofi_pkey = '010002');"
      "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_code, mofi_desc, mofi_valo_liquid,"
      " mofi_quit, mofi_renegociacao, mofi_emissao, mofi_stat) VALUES ('010008', '0008',"
      " 'RENEGOCIAÇÃO', -1, true, 1, 0, 0), ('010009', '0009', 'TAXA', -1, false, 0, 0, 0);"
      "INSERT INTO CashDesk_Account_Specific (csac_comp_name, csac_desc, csac_bacc_fkey) VALUES"
      " ('ESTACAO1', 'CAIXA 1', 'BANCO1');"
      "INSERT INTO Cash_Desk (cade_comp_name) VALUES ('ESTACAO1');");
  Marn_Generic::SaveSetting("SELLER_CODFIN_QUIT_DUP_AV", "S", kSettle, "QUITAÇÃO", "FINANCEIRO");
}

std::string PortfolioTest::receivable(const Title& t) {
  Cls_FinanceMoviment fm = engine();
  Cls_FinanceMoviment_TORE& b = fm.Account_ToReceive;
  b.Mofi_Fkey = kIssue;
  b.ValorEmissao = money(t.value);
  b.Stde_Fkey = "2";
  b.Cust_Fkey = t.customer;
  b.Payment_Type_Fkey = t.payment;
  b.Documento = t.document;
  b.DataVencimento = t.due;
  b.Cash_Flow_Fkey = "010010001";
  b.Filial(t.site);
  std::string key;
  EXPECT_TRUE(b.Add(true, key));
  return key;
}

}  // namespace finance::test
