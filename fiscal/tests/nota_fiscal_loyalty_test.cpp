// Loyalty points of a document's items and the fee payables of its card receivables.
#include "fiscal/saved_document/nota_fiscal_loyalty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tests/session_test.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/vb/regional.h"

namespace fiscal {
namespace {

// The text must be a valid amount, because the parse result is dereferenced without a check.
vb::Currency money(const char* text) { return *vb::Currency::parse(text); }

// The three movement types differ in moty_tipo (S, E and X), the column that decides sign and
// wording of the points.
class NotaFiscalLoyaltyTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    conn().execute_script(
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo) VALUES ('OUT', 'Venda', "
        "'S'), ('IN', 'Devolução', 'E'), ('OTHER', 'Outro', 'X');"
        "INSERT INTO Pontuacao_Beneficiarios (pobe_pkey, pobe_nome) VALUES ('B1', 'Ana'), "
        "('B2', 'Bia'), ('B3', 'Caio');");
  }
  // Every document gets the same four items. The first two are worth 3 × 10 = 30 points each; the
  // third has NULL points and the fourth 0, so neither should reach the statement. The blanks
  // around 789 and after Caneta check that both texts are trimmed.
  void document(const char* key, const char* type, const db::Value& beneficiary) {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_moty_fkey, fiou_pobe_fkey) "
        "VALUES ($1, $2, $3)",
        {db::Value(key), db::Value(type), beneficiary});
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_bar__code, "
        "fiot_prod_desc, fiot_qty, fiot_prod_pontuacao_unitaria) VALUES "
        "($1 || '-1', $1, ' 789 ', 'Caneta ', 3, 10), ($1 || '-2', $1, '790', 'Lápis', 3, 10), "
        "($1 || '-3', $1, '791', 'Brinde', 5, NULL), ($1 || '-4', $1, '792', 'Clipe', 5, 0)",
        {db::Value(key)});
  }
  // Rows come back ordered by item key, not by the order of the calls, so BACK precedes ODD and
  // SALE. trim_scale drops trailing zeros, so a stored 30.0000 reads as 30.
  std::vector<std::string> statement() {
    std::vector<std::string> out;
    db::Recordset rs = conn().open(
        "SELECT poex_pobe_fkey || '|' || poex_fiot_fkey || '|' || poex_historico || '|' || "
        "trim_scale(poex_pontuacao) FROM Pontuacao_Extrato ORDER BY poex_fiot_fkey");
    for (; !rs.EOF_(); rs.MoveNext()) out.push_back(rs.Fields(0).Value().text_or_empty());
    return out;
  }
};

// Sign and wording are decided separately. Type S gives 30 with the plain text, E gives -30 with
// the return prefix, and X gets the prefix but keeps 30. NOBODY has points on its items but no
// beneficiary, so it writes nothing.
TEST_F(NotaFiscalLoyaltyTest, PointsFollowTheMovementTypeAndItemsWithoutPointsWriteNothing) {
  document("SALE", "OUT", db::Value("B1"));
  document("BACK", "IN", db::Value("B2"));
  document("ODD", "OTHER", db::Value("B3"));
  document("NOBODY", "OUT", db::Value::null());
  for (const char* d : {"SALE", "BACK", "ODD", "NOBODY"}) Cls_NotaFiscal::Gera_Pontuacao(d);
  EXPECT_EQ(statement(), (std::vector<std::string>{
                             "B2|BACK-1|DEVOLUÇÃO: 789 - Caneta|-30",
                             "B2|BACK-2|DEVOLUÇÃO: 790 - Lápis|-30",
                             "B3|ODD-1|DEVOLUÇÃO: 789 - Caneta|30",
                             "B3|ODD-2|DEVOLUÇÃO: 790 - Lápis|30",
                             "B1|SALE-1|789 - Caneta|30",
                             "B1|SALE-2|790 - Lápis|30",
                         }));
}

// At four decimals 0.49995 becomes 0.5000, read back as 0.5; cutting it would leave 0.4999.
TEST_F(NotaFiscalLoyaltyTest, PointsBeyondFourDecimalsAreRoundedAsTheColumnStoresThem) {
  conn().execute_script(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_moty_fkey, fiou_pobe_fkey) VALUES "
      "('FRAC', 'OUT', 'B1');"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_bar__code, "
      "fiot_prod_desc, fiot_qty, fiot_prod_pontuacao_unitaria) VALUES "
      "('FRAC-1', 'FRAC', '789', 'Caneta', 1.5, 0.3333)");
  // 1.5 × 0.3333 = 0.49995 goes whole into the statement, whatever the decimal separator.
  for (char separator : {',', '.'}) {
    vb::Regional regional;
    regional.decimal_separator = separator;
    // The thousands separator takes the other character, so the two never coincide.
    regional.thousands_separator = separator == ',' ? '.' : ',';
    // The scope object lives to the end of the turn, so the points are generated and read back
    // under this separator.
    vb::RegionalScope scope(regional);
    // The row of the previous turn is removed first, since the comparison expects exactly one.
    conn().execute("DELETE FROM Pontuacao_Extrato");
    Cls_NotaFiscal::Gera_Pontuacao("FRAC");
    EXPECT_EQ(statement(), std::vector<std::string>{"B1|FRAC-1|789 - Caneta|0.5"}) << separator;
  }
}

TEST(NotaFiscalCardFee, FeesAreCutInputsRoundedHalfToEvenCents) {
  struct Case {
    const char *value, *percent, *fee;
  } cases[] = {
      {"12.50", "1", "0.12"},       // 0.125: halves to the even cent
      {"13.50", "1", "0.14"},       // 0.135: up to the even cent
      {"100.00", "2.5", "2.50"},    //
      {"100.00", "2.555", "2.55"},  // the percentage is cut to 2.55 first
      {"100.009", "1", "1.00"},     // the value is cut to 100.00 first
  };
  for (const Case& c : cases) {
    EXPECT_EQ(card_fee(money(c.value), money(c.percent)).to_fixed(2), c.fee)
        << c.value << " at " << c.percent << "%";
  }
}

// Of the three receivables only T1 qualifies for a fee: the payment type of T2 has no supplier and
// that of T3 is not a card. All have the same value, and their due dates differ.
class NotaFiscalCardFeeTest : public NotaFiscalLoyaltyTest {
 protected:
  void SetUp() override {
    NotaFiscalLoyaltyTest::SetUp();
    // The setting is changed by an UPDATE, so its row must already exist in the session's
    // database.
    conn().execute_script(
        "UPDATE VOQ_Setting SET sett_valu = 'EMIS' WHERE sett_pkey = 'SELLER_CODFIN_EMISSAO';"
        "INSERT INTO Account (acco_pkey, acco_desc, acco_default) VALUES ('CC1', 'Geral', 1);"
        "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_nome, acpa_cartao, "
        "acpa_taxa_percentual, acpa_taxa_dist_fkey, acpa_taxa_cafl_fkey) VALUES "
        "('VISA', 'Visa Crédito', true, 2.5, 'ADM', 'CF1'), "
        "('NOSUP', 'Sem fornecedor', true, 2.5, NULL, 'CF1'), "
        "('CASH', 'Dinheiro', false, 2.5, 'ADM', 'CF1');"
        "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_acpa_fkey, tore_valu, "
        "tore_site, tore_due__date, tore_prin_date) VALUES "
        "('T1', 'NF', 'VISA', 100.00, '01', '2026-02-10', '2026-01-10'), "
        "('T2', 'NF', 'NOSUP', 100.00, '01', '2026-03-10', '2026-01-10'), "
        "('T3', 'NF', 'CASH', 100.00, '01', '2026-04-10', '2026-01-10');");
  }
  // Each payable becomes one text with its account shares and movements. In SQL a NULL operand
  // makes the whole concatenation NULL and string_agg skips it, so a payable appears only if every
  // column shown is filled and it has both an account and a movement row.
  std::string payables() {
    db::Recordset rs = conn().open(
        "SELECT string_agg(p.topa_taxa_tore_fkey || '|' || p.topa_docu_numb || '|' || "
        "p.topa_desc || '|' || trim_scale(p.topa_valu) || '|' || p.topa_dist_fkey || '|' || "
        "p.topa_cafl_fkey || '|' || p.topa_due__date::date || '|' || "
        "(SELECT string_agg(toac_acco_fkey || ':' || trim_scale(toac_percent), ',') FROM "
        "Account_ToPay_Account WHERE toac_topa_fkey = p.topa_pkey) || '|' || "
        "(SELECT string_agg(pamo_mofi_fkey || ':' || trim_scale(pamo_valu), ',') FROM "
        "Account_ToPay_Moviment WHERE pamo_topa_fkey = p.topa_pkey), ' ; ') FROM Account_ToPay p");
    return rs.Fields(0).Value().text_or_empty();
  }
};

// The fee is 100.00 × 2.5 % = 2.50, and the payable falls due on the receivable's due date, not on
// its tore_prin_date. The whole amount goes to the default account CC1, and the movement carries
// the configured EMIS. @DOCUMENTO is expected to stay in the texts as it is.
TEST_F(NotaFiscalCardFeeTest, EachCardReceivableGetsOneFeePayable) {
  Cls_NotaFiscal::Gera_Taxa_Adm_Pagar("NF");
  const std::string expected =
      "T1|TX ADM: @DOCUMENTO|TX ADM 2,5% REF [Visa Crédito] DOC [@DOCUMENTO]|2.5|ADM|CF1|"
      "2026-02-10|CC1:100|EMIS:2.5";
  EXPECT_EQ(payables(), expected);
  // A second call finds the receivable linked and adds nothing.
  Cls_NotaFiscal::Gera_Taxa_Adm_Pagar("NF");
  EXPECT_EQ(payables(), expected);
}

}  // namespace
}  // namespace fiscal
