// The redefinition of an outgoing document's duplicates through the headless Host: the checks
// of typed cells and of the pending amount, the card split of a payment type, and a save that
// replaces every receivable (those without movements too) by the cash title, its settled parts
// and the settled instalments, or changes nothing when a step fails.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Redefinir_Duplicatas.h"
#include "invoicing/subforms/redefinition_store.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui_test/test_host.h"

namespace invoicing::test {
namespace {

using subforms::CardSplit;

// The fixture seeds one document of 150, its two old receivables, and the payment and movement
// types the save looks up. open() shows the dialog on that document, cash_part() and later_part()
// type its rows, and titles() reads the receivables back as one string.
class RedefinitionTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in();
    // Fixes the time at 12 March, for the database connection too. The document is dated 10 March,
    // and the two days between them show which date an instalment is counted from.
    clock_.emplace(vb::DateTime::from_parts(2024, 3, 12, 10, 0),
                   std::initializer_list<db::Connection*>{&Session().Connection()});
    // The signs and flags steer the save: 010001 adds to the net value and the others subtract
    // from it. mofi_quit marks the types that settle a title, mofi_gera_banco makes 010007 post to
    // the bank account, and 010008 deducts a fee without settling.
    conn().execute(
        "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_code, mofi_desc, mofi_valo_nomina,"
        " mofi_valo_liquid, mofi_valo_acresc, mofi_valo_descon, mofi_quit, mofi_estorno,"
        " mofi_emissao, mofi_credito, mofi_juros, mofi_multa, mofi_stat, mofi_gera_banco,"
        " mofi_renegociacao) VALUES"
        " ('010001', '0001', 'EMISSÃO', 1, 1, 0, 0, false, 0, 1, 0, 0, 0, 0, false, 0),"
        " ('010002', '0002', 'QUITAÇÃO', 0, -1, 0, 0, true, 0, 0, 0, 0, 0, 0, false, 0),"
        " ('010007', '0007', 'BAIXA BANCO', 0, -1, 0, 0, true, 0, 0, 0, 0, 0, 0, true, 0),"
        " ('010008', '0008', 'TAXA CARTÃO', 0, -1, 0, 1, false, 0, 0, 0, 0, 0, 0, false, 0),"
        " ('010009', '0009', 'RENEGOCIAÇÃO', 0, -1, 0, 0, true, 0, 0, 0, 0, 0, 0, false, 1)");
    conn().execute("INSERT INTO Bank_Account (bacc_pkey, bacc_code) VALUES ('CAIXA1', '1')");
    for (const auto& [key, value] : {std::pair{"SELLER_CODFIN_EMISSAO", "010001"},
                                     {"SELLER_DESC_DEFAULT_TOPA", "DUPLICATA"},
                                     {"CASH_FLOW_DEFAULT", "FLX"}}) {
      conn().execute("DELETE FROM VOQ_Setting WHERE sett_pkey = $1", {db::Value(key)});
      conn().execute("INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ($1, $2)",
                     {db::Value(key), db::Value(value)});
    }
    // The three types take different paths: DIN settles directly, CAR is a card split into
    // instalments under operator OP1, and BOL settles through the bank with a fee of 2.5%.
    conn().execute(
        "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_nome, acpa_tipo_uso, acpa_cartao,"
        " acpa_baixa_mofi_fkey, acpa_crca_fkey, acpa_taxa_mofi_fkey, acpa_taxa_percentual) VALUES"
        " ('DIN', 'DINHEIRO', 1, false, '010002', NULL, NULL, 0),"
        " ('CAR', 'CARTÃO CRÉDITO', 3, true, '010002', 'OP1', NULL, 0),"
        " ('BOL', 'BOLETO', 2, false, '010007', NULL, '010008', 2.5)");
    // The shares add up to 99.9999 and not 100, so the split cannot rely on the percentages alone
    // to reach the full value.
    conn().execute(
        "INSERT INTO Account_Payment_Type_Detail (aptd_acpa_fkey, aptd_sequ, aptd_perc,"
        " aptd_dias_compensacao) VALUES ('CAR', 1, 33.3333, 30), ('CAR', 2, 33.3333, 60),"
        " ('CAR', 3, 33.3333, 90)");
    conn().execute("INSERT INTO Customer (cust_pkey, cust_desc) VALUES ('01000007', 'ACME')");
    conn().execute(
        "INSERT INTO Fiscal_Series (seri_pkey, seri_cash_mofi_fkey) VALUES ('1', '010002')");
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_date, fiou_cust_fkey,"
        " fiou_site, fiou_seri, fiou_valu) VALUES"
        " ('D1', '000123', '2024-03-10 14:00', '01000007', '001', '1', 150)");
    // The old receivables: one with its issue movement, one without any movement.
    finance::Cls_FinanceMoviment fm(conn());
    fm.Account_ToReceive.Mofi_Fkey = "010001";
    fm.Account_ToReceive.ValorEmissao = vb::Currency::from_units(150);
    fm.Account_ToReceive.Nota_Fkey = "D1";
    fm.Account_ToReceive.Documento = "OLD/1";
    std::string key;
    ASSERT_TRUE(fm.Account_ToReceive.Add(true, key));
    conn().execute(
        "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_docu_numb)"
        " VALUES ('BARE', 'D1', 'OLD/2')");
  }
  void TearDown() override {
    // The pin was given a pointer to the session's connection, so it is released before the base
    // class takes the session down.
    clock_.reset();
    SessionTest::TearDown();
  }
  // No row and a NULL both come back as an empty string.
  std::string scalar(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_() ? "" : rs.Fields(0).Value().text_or_empty();
  }
  // One entry per title, as number:status:due date:value:net value, sorted by number so that
  // insertion order does not matter. A NULL in one of these columns makes the whole entry NULL,
  // and string_agg leaves it out.
  std::string titles() {
    return scalar(
        "SELECT string_agg(tore_docu_numb || ':' || btrim(tore_stat) || ':' ||"
        " to_char(tore_due__date, 'YYYY-MM-DD') || ':' || tore_valu::numeric(10,2) || ':' ||"
        " tore_valu_liqu::numeric(10,2), ' ' ORDER BY tore_docu_numb)"
        " FROM Account_ToReceive WHERE tore_fiou_fkey = 'D1'");
  }
  frm_ConsultaNotaFiscal_Redefinir_Duplicatas& open() {
    f_.Fiou_Pkey("D1");
    f_.Baixa_Bacc_Pkey("CAIXA1");
    f_.Show();
    return f_;
  }
  void cash_part(const char* value, const char* type) {
    f_.cmdAV_Adicionar.user_click();
    // The new row is added at the end, so the last one is edited. Column 0 holds the value and
    // column 2 the payment type; column 1 is the computed share.
    ui::ReportRow& row = f_.rptAV.Rows().Row(f_.rptAV.Rows().Count() - 1);
    ASSERT_TRUE(f_.rptAV.user_edit(row, f_.rptAV.Columns().Column(0), value));
    ASSERT_TRUE(f_.rptAV.user_edit(row, f_.rptAV.Columns().Column(2), type));
  }
  void later_part(const char* days, const char* value, const char* type) {
    f_.cmdPrazo_Adicionar.user_click();
    ui::ReportRow& row = f_.rptPrazo.Rows().Row(f_.rptPrazo.Rows().Count() - 1);
    // Column 0 holds the days, column 2 the value and column 4 the payment type; the due date in
    // column 1 follows from the days.
    ASSERT_TRUE(f_.rptPrazo.user_edit(row, f_.rptPrazo.Columns().Column(0), days));
    ASSERT_TRUE(f_.rptPrazo.user_edit(row, f_.rptPrazo.Columns().Column(2), value));
    ASSERT_TRUE(f_.rptPrazo.user_edit(row, f_.rptPrazo.Columns().Column(4), type));
  }

  ui_test::TestHost host;
  std::optional<voq::test::ClockPin> clock_;
  frm_ConsultaNotaFiscal_Redefinir_Duplicatas f_;
};

TEST_F(RedefinitionTest, TypedCellsAreCheckedAndSharesFollow) {
  open();
  EXPECT_EQ(f_.panTotal_Geral.Caption(), "R$ 150,00");
  f_.cmdAV_Adicionar.user_click();
  ui::ReportRow& cash = f_.rptAV.Rows().Row(0);
  for (const char* bad : {"abc", "0", "-5"}) {
    // Each refused edit shows a message, so an answer is queued for each attempt.
    host.answer(kInvalidValue, ui::vbOK);
    EXPECT_FALSE(f_.rptAV.user_edit(cash, f_.rptAV.Columns().Column(0), bad));
  }
  ASSERT_TRUE(f_.rptAV.user_edit(cash, f_.rptAV.Columns().Column(0), "37,5"));
  // 37.50 of the document's 150 is 25%.
  EXPECT_EQ(f_.rptAV.Records().Record(0).Item(1).Caption(), "25,0000%");

  f_.cmdPrazo_Adicionar.user_click();
  ui::ReportRow& later = f_.rptPrazo.Rows().Row(0);
  // A new instalment falls one day after the document's date, not after the pinned today.
  EXPECT_EQ(f_.rptPrazo.Records().Record(0).Item(1).Caption(), "11/03/2024");
  host.answer(kInvalidValue, ui::vbOK);
  EXPECT_FALSE(f_.rptPrazo.user_edit(later, f_.rptPrazo.Columns().Column(0), "0"));
  host.answer(kInvalidDate, ui::vbOK);
  EXPECT_FALSE(f_.rptPrazo.user_edit(later, f_.rptPrazo.Columns().Column(1), "32/13/2024"));
  // A date before the document's is accepted here although 0 days was refused: 8 March gives -2,
  // counted from 10 March.
  ASSERT_TRUE(f_.rptPrazo.user_edit(later, f_.rptPrazo.Columns().Column(1), "08/03/2024"));
  EXPECT_EQ(f_.rptPrazo.Records().Record(0).Item(0).Caption(), "-2");
  // The fraction is dropped, not rounded: 30 days from 10 March give 9 April, where 31 would give
  // 10 April.
  ASSERT_TRUE(f_.rptPrazo.user_edit(later, f_.rptPrazo.Columns().Column(0), "30,7"));
  EXPECT_EQ(f_.rptPrazo.Records().Record(0).Item(1).Caption(), "09/04/2024");
  EXPECT_EQ(f_.panTotal_Pendente.Caption(), "112,50");

  // Nothing is written while anything is pending, a fraction of a cent included.
  host.answer(kRedefinitionPending, ui::vbOK);
  f_.cmdSalvar.user_click();
  // 149.999 leaves 0.001 pending. The caption rounds it to 0,00, but the check uses the exact
  // amount and still refuses.
  ASSERT_TRUE(f_.rptAV.user_edit(cash, f_.rptAV.Columns().Column(0), "149,999"));
  EXPECT_EQ(f_.panTotal_Pendente.Caption(), "0,00");
  host.answer(kRedefinitionPending, ui::vbOK);
  f_.cmdSalvar.user_click();
  // A card row without a payment type has no card details.
  f_.rptAV.user_select(cash);
  host.answer("A parcela selecionada não possui tipo de pagamento definido.", ui::vbOK);
  f_.cmdCartao_Detalhes.user_click();
  EXPECT_EQ(scalar("SELECT count(*) FROM Account_ToReceive WHERE tore_fiou_fkey = 'D1'"), "2");
}

TEST_F(RedefinitionTest, CardSplitRoundsEachInstalmentAndTheLastTakesTheRest) {
  // A share of 33.3333% of 100 is rounded to 33.33, and the last instalment takes 100 - 66.66 =
  // 33.34, so the parts add up to the value. They fall due 30, 60 and 90 days after 12 March.
  const std::optional<CardSplit> split = subforms::card_split(
      "CAR", vb::Currency::from_units(100), vb::DateTime::from_parts(2024, 3, 12, 10, 0));
  ASSERT_TRUE(split);
  EXPECT_EQ(split->card_operator, "OP1");
  ASSERT_EQ(split->instalments.size(), 3u);
  std::string got;
  for (const subforms::CardInstalment& i : split->instalments)
    got += i.value.to_string() + "@" + i.due.to_iso().substr(0, 10) + " ";
  EXPECT_EQ(got, "33.33@2024-04-11 33.33@2024-05-11 33.34@2024-06-10 ");
  // DIN is not marked as a card, so there is nothing to split.
  EXPECT_FALSE(subforms::card_split("DIN", vb::Currency::from_units(100), {}));
}

TEST_F(RedefinitionTest, ReplacesEveryReceivableByTheCashTitleItsPartsAndTheInstalments) {
  open();
  cash_part("60", "DIN - DINHEIRO");
  // The 40 becomes parts of 13.33, 13.33 and 13.34, the titles R2 to R4, due 30, 60 and 90 days
  // after the document's date. With the 60 above they make up the cash title of 100.
  cash_part("40", "CAR - CARTÃO CRÉDITO");
  later_part("30", "50", "BOL - BOLETO");
  EXPECT_EQ(f_.panTotal_Pendente.Caption(), "0,00");
  host.answer(kRedefinitionConfirm, ui::vbYes);
  host.answer(kRedefinitionDone, ui::vbOK);
  f_.cmdSalvar.user_click();
  EXPECT_FALSE(f_.loaded());

  // Both old titles are gone; the cash title is closed by the renegotiation; each part is
  // settled; the instalment is settled for its value after the 2.5% fee.
  EXPECT_EQ(titles(),
            "1/000123:42:2024-03-10:100.00:0.00"
            " 1/000123-R1:2:2024-03-10:60.00:0.00"
            " 1/000123-R2:2:2024-04-09:13.33:0.00"
            " 1/000123-R3:2:2024-05-09:13.33:0.00"
            " 1/000123-R4:2:2024-06-08:13.34:0.00"
            " 2/000123:2:2024-04-09:50.00:0.00");
  // One link for each part, R1 to R4, back to the cash title they replace.
  EXPECT_EQ(scalar("SELECT count(*) FROM Account_ToReceive_Renegotiation r JOIN"
                   " Account_ToReceive t ON t.tore_pkey = r.rere_old__tore_fkey"
                   " WHERE t.tore_docu_numb = '1/000123'"),
            "4");
  EXPECT_EQ(scalar("SELECT tore_desc || '|' || tore_crca_fkey || '|' || tore_acpa_fkey"
                   " FROM Account_ToReceive WHERE tore_docu_numb = '1/000123-R3'"),
            "PARCELA RECEBIDA NO CAIXA|OP1|CAR");
  EXPECT_EQ(scalar("SELECT string_agg(m.remo_memo, '|' ORDER BY m.remo_sequ) FROM"
                   " Account_ToReceive_Moviment m JOIN Account_ToReceive t"
                   " ON t.tore_pkey = m.remo_tore_fkey WHERE t.tore_docu_numb = '2/000123'"
                   " AND m.remo_mofi_fkey = '010008'"),
            "MARN: MOVIMENTADO 2,5% SOBRE VALOR DA EMISSÃO");
  // The fee of 2.5% on 50 is 1.25, so 48.75 reaches the account. The cash parts settle with
  // 010002, which lacks the bank flag.
  EXPECT_EQ(scalar("SELECT bamo_bacc_fkey || '|' || bamo_valu::numeric(10,2) || '|' ||"
                   " bamo_hist FROM Bank_Account_Moviment"),
            "CAIXA1|48.75|RECEBIMENTO DE PARCELA A PRAZO EM BOLETO");
}

TEST_F(RedefinitionTest, AFailedStepChangesNothing) {
  // With no movement type flagged for renegotiation the cash title cannot be closed, so the save
  // fails after the user has confirmed it.
  conn().execute("UPDATE Moviment_Finance_Type SET mofi_renegociacao = 0");
  const std::string before = titles();
  open();
  cash_part("150", "DIN - DINHEIRO");
  host.answer(kRedefinitionConfirm, ui::vbYes);
  host.answer(kRedefinitionFailed, ui::vbOK);
  f_.cmdSalvar.user_click();
  // A failure keeps the dialog loaded, whereas a completed save unloads it.
  EXPECT_TRUE(f_.loaded());
  EXPECT_EQ(titles(), before);
  EXPECT_EQ(scalar("SELECT count(*) FROM Account_ToReceive_Renegotiation"), "0");
}

}  // namespace
}  // namespace invoicing::test
