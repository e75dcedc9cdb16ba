#include "finance/tests/finance_test_fixture.h"

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"

namespace finance::test {

void FinanceTest::SetUp() {
  SessionTest::SetUp();
  sign_in();
  clock_ = std::make_unique<voq::test::ClockPin>(
      vb::DateTime::from_parts(2026, 3, 15, 10, 0, 0),
      std::initializer_list<db::Connection*>{&conn(), &Session().Connection()});
  Session().Database = "EMPRESA";
  Session().BranchCode = "001";
  conn().execute(
      "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_code, mofi_desc, mofi_valo_nomina,"
      " mofi_valo_liquid, mofi_valo_acresc, mofi_valo_descon, mofi_quit, mofi_estorno,"
      " mofi_emissao, mofi_credito, mofi_juros, mofi_multa, mofi_stat) VALUES"
      " ('010001', '0001', 'EMISSÃO', 1, 1, 0, 0, false, 0, 1, 0, 0, 0, 0),"
      " ('010002', '0002', 'QUITAÇÃO', 0, -1, 0, 0, true, 0, 0, 0, 0, 0, 0),"
      " ('010003', '0003', 'ESTORNO', 0, 1, 0, 0, false, 1, 0, 0, 0, 0, 0),"
      " ('010004', '0004', 'JUROS', 0, 1, 1, 0, false, 0, 0, 0, 1, 0, 0),"
      " ('010005', '0005', 'MULTA', 0, 0, 1, 0, false, 0, 0, 0, 0, 1, 0),"
      " ('010006', '0006', 'CRÉDITO', 0, -1, 0, 0, true, 0, 0, 1, 0, 0, 0)");
  conn().execute(
      "INSERT INTO Bank_Account (bacc_pkey, bacc_code) VALUES ('BANCO1', '1'), ('BANCO2', '2')");
}

std::string FinanceTest::title(int nature, const char* value) {
  Cls_FinanceMoviment fm = engine();
  std::string key;
  if (nature == 1) {
    fm.Account_ToPay.Mofi_Fkey = kIssue;
    fm.Account_ToPay.ValorEmissao = money(value);
    fm.Account_ToPay.Stde_Fkey = "2";
    EXPECT_TRUE(fm.Account_ToPay.Add(true, key));
  } else {
    fm.Account_ToReceive.Mofi_Fkey = kIssue;
    fm.Account_ToReceive.ValorEmissao = money(value);
    fm.Account_ToReceive.Stde_Fkey = "2";
    EXPECT_TRUE(fm.Account_ToReceive.Add(true, key));
  }
  return key;
}

std::string FinanceTest::post(int nature, const std::string& title, const char* code,
                              const char* value, const std::string& bank, long lote) {
  Cls_FinanceMoviment fm = engine();
  Marn_Generic::TransactionScope tx("post()");
  TitleMovement m;
  m.MovimentType = nature;
  m.FinanceCode = code;
  m.AccountPkey = title;
  m.Value = money(value);
  m.lLote = lote;
  if (!bank.empty()) {
    BankMovement b;
    b.sBacc_Fkey = bank;
    b.sDataBase = vb::DateTime::from_parts(2026, 3, 10);
    b.cValor = money(value);
    b.Natureza = nature == 2 ? 1 : 2;
    b.sHistorico = "BAIXA";
    EXPECT_TRUE(fm.Add_Bank_Moviment(b, m.BankMovimentPkey));
  }
  EXPECT_TRUE(fm.Add_Account_Moviment(m, false));
  tx.commit();
  return text(nature == 1 ? "SELECT max(pamo_pkey) FROM Account_ToPay_Moviment WHERE"
                            " pamo_topa_fkey = $1"
                          : "SELECT max(remo_pkey) FROM Account_ToReceive_Moviment WHERE"
                            " remo_tore_fkey = $1",
              title);
}

void FinanceTest::cheque(const std::string& key, const char* value) {
  conn().execute("INSERT INTO Checks (chec_pkey, chec_valo, chec_stat) VALUES ($1, $2, 'AD')",
                 {db::Value(key), db::Value(money(value))});
}

namespace {
db::Recordset query(db::Connection& c, const std::string& sql, const std::string& param) {
  if (param.empty() && sql.find("$1") == std::string::npos) return c.open(sql);
  return c.open(sql, {db::Value(param)});
}
}  // namespace

std::string FinanceTest::text(const std::string& sql, const std::string& param) {
  db::Recordset rs = query(conn(), sql, param);
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

vb::Currency FinanceTest::amount(const std::string& sql, const std::string& param) {
  db::Recordset rs = query(conn(), sql, param);
  if (rs.EOF_() || rs.Fields(0).Value().is_null()) return {};
  return rs.Fields(0).Value().to_currency();
}

long long FinanceTest::count(const std::string& sql, const std::string& param) {
  return query(conn(), sql, param).Fields(0).Value().as_integer();
}

void FinanceTest::settle_with_cheque(const std::string& title, const std::string& account,
                                     const std::string& cheque, const char* value) {
  Cls_FinanceMoviment fm = engine();
  Marn_Generic::TransactionScope tx("settle_with_cheque()");
  BankMovement b;
  b.sBacc_Fkey = account;
  b.sDataBase = vb::DateTime::from_parts(2026, 3, 10);
  b.cValor = money(value);
  b.Natureza = 1;
  b.sHistorico = "RECEBIMENTO";
  b.cheques = {{cheque, false}};
  TitleMovement m;
  m.MovimentType = 2;
  m.FinanceCode = kSettle;
  m.AccountPkey = title;
  m.Value = money(value);
  ASSERT_TRUE(fm.Add_Bank_Moviment(b, m.BankMovimentPkey));
  ASSERT_TRUE(fm.Add_Account_Moviment(m, false));
  tx.commit();
}

}  // namespace finance::test
