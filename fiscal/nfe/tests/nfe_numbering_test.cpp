// The numbering before transmission: the series' next number carried to the kardex, the
// titles, their replacements, fee payables and bank movements; one transaction with the
// series' counter, so that two workstations never take one number and a failure renumbers
// nothing; and the RPS number of a service document.
#include "fiscal/nfe/nfe_numbering.h"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>

#include "fiscal/nfe/tests/nfe_fixture.h"

namespace fiscal::nfe::test {
namespace {

class NfeNumberingTest : public NfeTest {
 protected:
  void title(const std::string& pkey, const std::string& doc, const std::string& due) {
    conn().execute(
        "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_due__date,"
        " tore_valu) VALUES ($1, $2, $3::timestamp, 10)",
        {db::Value(pkey), db::Value(doc), db::Value(due)});
  }
};

TEST_F(NfeNumberingTest, TheNumberReachesKardexTitlesReplacementsPayablesAndBankMovements) {
  conn().execute_script(
      "INSERT INTO Fiscal_Series (seri_pkey, seri_modelo) VALUES ('1', '55');"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_seri, fiou_docu_numb) VALUES"
      " ('OLD', '1', '0000001233'), ('TXT', '1', 'ABC99999');");
  document("D", "001", "1", "55", "   ");
  conn().execute("INSERT INTO Kardex (kard_fiou_fkey) VALUES ('D'), ('D')");
  title("T2", "D", "2019-07-10");
  title("T1", "D", "2019-06-10");
  title("T3", "D", "2019-08-10");
  title("R1", "X", "2019-09-10");
  title("R2", "X", "2019-09-11");
  conn().execute_script(
      "INSERT INTO Account_ToReceive_Renegotiation (rere_old__tore_fkey, rere_new__tore_fkey)"
      " VALUES ('T1', 'R2'), ('T1', 'R1');"
      "INSERT INTO Account_ToPay (topa_pkey, topa_taxa_tore_fkey, topa_docu_numb, topa_desc,"
      " topa_memo) VALUES ('P1', 'R1', 'TX ADM: @DOCUMENTO', 'Taxa @DOCUMENTO', 'memo @DOCUMENTO');"
      "INSERT INTO Bank_Account_Moviment (bamo_pkey) VALUES ('B1');"
      "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_bamo_fkey) VALUES"
      " ('M1', 'R2', 'B1'), ('M2', 'R2', NULL);");
  Marn_Generic::SaveSetting("TORE_DOC_TOTAL_PARCELAS", "S", "1", "", "Financeiro");

  EXPECT_TRUE(number_nfe("D"));
  EXPECT_EQ(column("D", "fiou_docu_numb"), "0000001234");
  EXPECT_FALSE(is_null("D", "fiou_prin_date"));
  EXPECT_EQ(column("D", "fiou_date"), "2019-05-10 09:00:00");  // model 55 keeps its date
  EXPECT_EQ(conn()
                .open("SELECT count(*) FROM Kardex WHERE kard_docu_numb = '0000001234'")
                .Fields(0)
                .Value()
                .to_long(),
            2);
  const auto numb = [&](const std::string& t) {
    return column(t, "tore_docu_numb", "Account_ToReceive", "tore_pkey");
  };
  EXPECT_EQ(numb("T1"), "0000001234/1-3");
  EXPECT_EQ(numb("T2"), "0000001234/2-3");
  EXPECT_EQ(numb("T3"), "0000001234/3-3");
  EXPECT_EQ(numb("R1"), "0000001234/1-3-R1");
  EXPECT_EQ(numb("R2"), "0000001234/1-3-R2");
  EXPECT_EQ(column("P1", "topa_docu_numb", "Account_ToPay", "topa_pkey"), "TX ADM: 0000001234/1");
  EXPECT_EQ(column("P1", "topa_desc", "Account_ToPay", "topa_pkey"), "Taxa 0000001234/1-3-R1");
  EXPECT_EQ(column("P1", "topa_memo", "Account_ToPay", "topa_pkey"), "memo 0000001234/1-3-R1");
  EXPECT_EQ(column("B1", "bamo_docu_numb", "Bank_Account_Moviment", "bamo_pkey"),
            "0000001234/1-3-R2");

  // A numbered document keeps its number and titles.
  conn().execute("UPDATE Account_ToReceive SET tore_docu_numb = 'kept'");
  EXPECT_FALSE(number_nfe("D"));
  EXPECT_EQ(numb("T1"), "kept");
}

TEST_F(NfeNumberingTest, ConsumerDocumentsAreDatedWhenNumberedAndZerosCountAsANumber) {
  document("C", "001", "65", "65");
  document("Z", "001", "65", "65", "0000000000");
  Marn_Generic::SaveSetting("TORE_DOC_TOTAL_PARCELAS", "S", "0", "", "Financeiro");
  title("T", "C", "2019-06-10");
  EXPECT_TRUE(number_nfe("C"));
  EXPECT_FALSE(number_nfe("Z"));
  EXPECT_EQ(column("C", "fiou_docu_numb"), "0000000001");
  EXPECT_NE(column("C", "fiou_date"), "2019-05-10 09:00:00");
  EXPECT_EQ(column("T", "tore_docu_numb", "Account_ToReceive", "tore_pkey"), "0000000001/1");
}

TEST_F(NfeNumberingTest, AFailureRenumbersNothingAndGivesTheNumberBack) {
  document("A", "001", "1", "55");
  document("B", "001", "1", "55");
  title("T", "A", "2019-06-10");
  install_fci_adjuster([](const std::string&) { throw std::runtime_error("FCI indisponível"); });
  EXPECT_THROW(number_nfe("A"), std::runtime_error);
  EXPECT_EQ(column("A", "fiou_docu_numb"), "");
  EXPECT_TRUE(is_null("A", "fiou_prin_date"));
  EXPECT_EQ(column("T", "tore_docu_numb", "Account_ToReceive", "tore_pkey"), "");
  install_fci_adjuster(nullptr);
  EXPECT_TRUE(number_nfe("B"));
  EXPECT_EQ(column("B", "fiou_docu_numb"), "0000000001");
}

TEST_F(NfeNumberingTest, TwoWorkstationsNeverTakeOneNumber) {
  for (int i = 0; i < 8; ++i) document("D" + std::to_string(i), "001", "1", "55");
  // The other workstation numbers the odd documents on its own session at the same time.
  auto other = std::async(std::launch::async, [this] {
    db::Connection mine(params());
    for (int i = 1; i < 8; i += 2) number_nfe(mine, "D" + std::to_string(i));
  });
  for (int i = 0; i < 8; i += 2) number_nfe("D" + std::to_string(i));
  other.get();
  db::Recordset rs = conn().open(
      "SELECT count(DISTINCT fiou_docu_numb), max(fiou_docu_numb) FROM Fiscal_Document_Out");
  EXPECT_EQ(rs.Fields(0).Value().to_long(), 8);
  EXPECT_EQ(rs.Fields(1).Value().text_or_empty(), "0000000008");
}

TEST_F(NfeNumberingTest, RpsNumbers) {
  conn().execute("INSERT INTO Fiscal_Series (seri_pkey, seri_modelo) VALUES ('S', 'NFSE')");
  document("OLD", "001", "S", "NFSE");
  document("NEW", "001", "S", "NFSE");
  document("SET", "001", "S", "NFSE");
  document("NUL", "001", "S", "NFSE");
  conn().execute_script(
      "UPDATE Fiscal_Document_Out_Ex SET fiex_nfse_numero_rps = 41 WHERE fiex_fiou_fkey = 'OLD';"
      "UPDATE Fiscal_Document_Out_Ex SET fiex_nfse_numero_rps = 0 WHERE fiex_fiou_fkey = 'NEW';"
      "UPDATE Fiscal_Document_Out_Ex SET fiex_nfse_numero_rps = 7 WHERE fiex_fiou_fkey = 'SET';"
      "UPDATE Fiscal_Document_Out_Ex SET fiex_nfse_numero_rps = NULL WHERE fiex_fiou_fkey = "
      "'NUL';");
  for (const char* d : {"NEW", "SET", "NUL"}) number_rps(d);
  const auto rps = [&](const char* d) {
    return column(d, "fiex_nfse_numero_rps", "Fiscal_Document_Out_Ex", "fiex_fiou_fkey");
  };
  EXPECT_EQ(rps("NEW"), "42");
  EXPECT_EQ(rps("SET"), "7");
  EXPECT_EQ(rps("NUL"), "");
  for (const char* d : {"NEW", "SET", "NUL"}) EXPECT_FALSE(is_null(d, "fiou_prin_date")) << d;
  EXPECT_EQ(column("NEW", "fiou_docu_numb"), "");
}

}  // namespace
}  // namespace fiscal::nfe::test
