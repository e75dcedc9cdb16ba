// The steps after an invoicing: the card data of the new document's card receivables, asked
// receivable by receivable with the last choice carried over, and the automatic withdrawal of
// its items' stock from the batches that entered first, which reports what the batches could
// not cover and, run again, completes without repeating itself.
#include <gtest/gtest.h>

#include "invoicing/screens/workbench/dialogs/after_invoicing_steps.h"
#include "invoicing/screens/workbench/dialogs/card_identification.h"
#include "invoicing/screens/workbench/dialogs/frmFaturamento_Cartao.h"
#include "invoicing/tests/workbench_dialogs_fixture.h"
#include "stock/lots/lot_movements.h"

namespace invoicing::test {
namespace {

using namespace invoicing::workbench;

// Runs the two steps that follow an invoicing against a single document, D1, whose receivables or
// items are inserted by hand. For the cards, one modal handler is queued for each receivable
// expected to be asked, and the stored operator, brand and number are read back as one line. For
// the batches, entries go through Stock_Lots and exits come from withdraw_lots_oldest_first; the
// checks read Kardex_Lote for what went out and Lote_Almoxarifado for what is left. The last test
// reaches the batches through finish_invoiced_document, which depends on the session's database.
class CardDataTest : public WorkbenchDialogsTest {
 protected:
  void SetUp() override {
    WorkbenchDialogsTest::SetUp();
    document("D1");
    // The blanks around the card type's name are deliberate: the dialog's caption is expected
    // without them.
    conn().execute(
        "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_nome, acpa_cartao) VALUES"
        " ('CRT', ' Cartão Crédito ', true), ('DIN', 'Dinheiro', false)");
    conn().execute(
        "INSERT INTO CreditCard_Admin (crca_pkey, crca_desc) VALUES ('CIELO', 'Cielo'),"
        " ('REDE', 'Rede')");
    conn().execute(
        "INSERT INTO CreditCard_Manager (crdmg_id, crdmg_fantasia) VALUES (7, 'Visa'),"
        " (9, 'Master')");
  }
  // crca and auth are pasted in as SQL and not bound, so the caller brings the quotes: "'REDE'" is
  // a value, "''" an empty text, and the default a real NULL.
  void receivable(const std::string& key, const std::string& type, const std::string& due,
                  const std::string& crca = "NULL", const std::string& auth = "NULL") {
    conn().execute(
        "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_acpa_fkey,"
        " tore_valu, tore_due__date, tore_crca_fkey, tore_numero_autorizacao)"
        " VALUES ($1, 'D1', $2, 150.5, $3::timestamp, " +
            crca + ", " + auth + ")",
        {db::Value(key), db::Value(type), db::Value(due)});
  }
  // A '-' stands for NULL, while an empty operator prints as nothing: T4 reads "T4:/-/-".
  std::string card_data() {
    return scalar(
        "SELECT string_agg(tore_pkey || ':' || COALESCE(tore_crca_fkey, '-') || '/' ||"
        " COALESCE(tore_crdmg_id::text, '-') || '/' || COALESCE(tore_numero_autorizacao, '-'),"
        " ' ' ORDER BY tore_pkey) FROM Account_ToReceive");
  }
  static void pick(frmFaturamento_Cartao& f, const std::string& op, const std::string& brand,
                   const std::string& auth) {
    f.cboAdministradora.user_select(op);
    f.cboManager.user_select(brand);
    f.txtAutorizacao.SetText(auth);
    f.cmdOk.user_click();
  }
  // Builds a list entry as the combos hold it, the name, 200 blanks and the key; a selection has
  // to match this whole text.
  static std::string entry(const char* name, const char* key) {
    return name + std::string(200, ' ') + key;
  }
};

TEST_F(CardDataTest, EachCardReceivableIsAskedWithTheLastChoiceCarriedOver) {
  receivable("T2", "CRT", "2024-05-01");
  receivable("T1", "CRT", "2024-04-01");
  receivable("T3", "CRT", "2024-06-01", "'REDE'");           // an operator but no number: asked
  receivable("T4", "CRT", "2024-07-01", "''");               // an empty operator: not asked
  receivable("T5", "DIN", "2024-04-01");                     // not a card
  receivable("T6", "CRT", "2024-08-01", "'CIELO'", "'77'");  // identified already
  // Three handlers for six receivables: T1, T2 and T3 are asked, in order of due date. Nothing has
  // been chosen before the first, so it opens on the not-specified entry.
  host.on_modal<frmFaturamento_Cartao>([](frmFaturamento_Cartao& f) {
    EXPECT_EQ(f.panTipo_Pagamento.Caption(), "Cartão Crédito");
    EXPECT_EQ(f.cboAdministradora.ListIndex(), 0);
    EXPECT_EQ(f.cboAdministradora.List(0), kNotSpecified);
    pick(f, entry("Rede", "REDE"), entry("Visa", "7"), " 123 ");
  });
  host.on_modal<frmFaturamento_Cartao>([](frmFaturamento_Cartao& f) {
    // The first due date first; the second opens with the first one's choice.
    EXPECT_EQ(f.cboAdministradora.Text(), entry("Rede", "REDE"));
    EXPECT_EQ(f.cboManager.Text(), entry("Visa", "7"));
    pick(f, entry("Cielo", "CIELO"), entry("Master", "9"), "456");
  });
  host.on_modal<frmFaturamento_Cartao>([](frmFaturamento_Cartao& f) {
    // T3 has an operator of its own, which wins over the CIELO carried from T2.
    EXPECT_EQ(f.cboAdministradora.Text(), entry("Rede", "REDE"));  // its own operator
    // The authorisation number belongs to one receivable and is not carried over.
    EXPECT_EQ(f.txtAutorizacao.Text(), "");
    f.cmdCancelar.user_click();  // left as it was
  });
  identify_card_receivables("D1");
  // T1's number is stored without its blanks, and the cancelled T3 keeps REDE without taking a
  // brand from the earlier choice.
  EXPECT_EQ(card_data(), "T1:REDE/7/123 T2:CIELO/9/456 T3:REDE/-/- T4:/-/- T5:-/-/- T6:CIELO/-/77");
}

TEST_F(CardDataTest, TheDialogAsksForWhatIsRegisteredAndAlwaysForTheNumber) {
  frmFaturamento_Cartao f;
  f.Show();
  // op and brand are list positions. Position 0 is the not-specified entry, so it counts as
  // missing, and so does a number made only of blanks.
  struct Case {
    int op, brand;
    const char* auth;
    const char* refusal;
  } cases[] = {
      {0, 1, "1", kCardOperatorMissing},
      {1, 0, "1", kCardBrandMissing},
      {1, 1, "  ", kCardAuthorisationMissing},
      {1, 1, "1", nullptr},
  };
  for (const Case& c : cases) {
    f.Show();
    f.cboAdministradora.SetListIndex(c.op);
    f.cboManager.SetListIndex(c.brand);
    f.txtAutorizacao.SetText(c.auth);
    if (c.refusal) host.answer(c.refusal, ui::vbOK);
    f.cmdOk.user_click();
    EXPECT_EQ(f.Sucess(), c.refusal == nullptr);
  }
  // With nothing registered the operator and brand are not asked, and nothing is written.
  conn().execute("DELETE FROM CreditCard_Admin");
  conn().execute("DELETE FROM CreditCard_Manager");
  receivable("T1", "CRT", "2024-04-01");
  host.on_modal<frmFaturamento_Cartao>([](frmFaturamento_Cartao& d) {
    d.txtAutorizacao.SetText("999");
    d.cmdOk.user_click();
    EXPECT_TRUE(d.Sucess());
  });
  identify_card_receivables("D1");
  // The dialog's success and the write are separate: it accepted 999, yet the row keeps its three
  // NULLs.
  EXPECT_EQ(card_data(), "T1:-/-/-");
}

// Works on one product, P1, in one warehouse. Entries and exits both begin as a Kardex row, and
// the withdrawal then has to spread each exit over the batches.
class LotWithdrawalTest : public WorkbenchDialogsTest {
 protected:
  void SetUp() override {
    WorkbenchDialogsTest::SetUp();
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey, moty_tipo) VALUES ('IN', 'E'), ('OUT', 'S')");
    document("D1");
  }
  // Returns the key the database generated. tipo has to agree with the movement type, E with IN
  // and S with OUT, as registered in SetUp.
  std::string kardex(const std::string& tipo, const std::string& type, double qty) {
    return scalar(
        "INSERT INTO Kardex (kard_data, kard_prod_fkey, kard_tipo, kard_moty_fkey,"
        " kard_almx_fkey, kard_qtde) VALUES ('2024-03-02 10:00', 'P1', $1, $2, $3, $4)"
        " RETURNING kard_pkey",
        {db::Value(tipo), db::Value(type), db::Value(kWarehouse), db::Value(qty)});
  }
  // A batch of P1 entered with this quantity (at that date, or without an entry movement).
  void batch(const std::string& number, double qty, std::optional<vb::DateTime> entered) {
    stock::LotMovement m;
    m.sProd_Pkey = "P1";
    m.sLote = number;
    // For a batch without an entry this date is only a filler; the row that carries it is deleted
    // below.
    m.dData_Registro = entered.value_or(vb::DateTime::from_parts(2024, 1, 1));
    m.dQtde = qty;
    m.sKard_Pkey = kardex("E", "IN", qty);
    ASSERT_TRUE(stock::Stock_Lots().Make_Moviment_Lote(m));
    // Removing the movement leaves a balance with no entry date, the case that has to sort ahead
    // of the dated batches.
    if (!entered)
      conn().execute("DELETE FROM Kardex_Lote WHERE klot_lote_numero_fkey = $1",
                     {db::Value(number)});
    // The balance is written outright, so the test starts from exactly the given quantity,
    // decimals such as 2.009 included.
    conn().execute("UPDATE Lote_Almoxarifado SET loax_saldo = $2 WHERE loax_numero = $1",
                   {db::Value(number), db::Value(qty)});
  }
  // The item row carries no quantity; what has to be covered stands in the Kardex row it points
  // to.
  void item(const std::string& key, double qty) {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
        " fiot_kard_fkey) VALUES ($1, 'D1', 'P1', $2)",
        {db::Value(key), db::Value(kardex("S", "OUT", qty))});
  }
  // There is no filter on zero, so a batch missing from an expected text has no balance row left.
  std::string balances() {
    return scalar(
        "SELECT string_agg(loax_numero || ':' || trim_scale(loax_saldo), ' ' ORDER BY"
        " loax_numero) FROM Lote_Almoxarifado");
  }
  // Ordering by quantity too gives two exits of one batch a fixed order, as in "A:2 A:3". COALESCE
  // makes no exits an empty text and not NULL.
  std::string exits() {
    return scalar(
        "SELECT COALESCE(string_agg(klot_lote_numero_fkey || ':' || trim_scale(klot_qtde), ' '"
        " ORDER BY klot_lote_numero_fkey, klot_qtde), '') FROM Kardex_Lote WHERE klot_tipo <> 'E'");
  }
};

TEST_F(LotWithdrawalTest, TheBatchThatEnteredFirstGoesFirst) {
  // B is created first but entered later, so the order of creation must not decide.
  batch("B", 10, vb::DateTime::from_parts(2024, 2, 1));
  batch("A", 4, vb::DateTime::from_parts(2024, 1, 5));
  item("I1", 10);
  EXPECT_TRUE(withdraw_lots_oldest_first("D1").empty());
  // The 10 take all 4 of A and then 6 of B, which leaves B with 4.
  EXPECT_EQ(exits(), "A:4 B:6");
  EXPECT_EQ(balances(), "B:4");
}

TEST_F(LotWithdrawalTest, ABatchWithoutEntryComesFirstAndDecimalsAreCutBeforeComparing) {
  batch("OLD", 2.009, vb::DateTime::from_parts(2024, 1, 5));
  batch("NOENTRY", 1.005, std::nullopt);
  item("I1", 3.019);  // 3.01 to cover: 1.00 from NOENTRY, 2.00 from OLD, 0.01 short
  const std::vector<LotShortage> short_of = withdraw_lots_oldest_first("D1");
  ASSERT_EQ(short_of.size(), 1u);
  // The comparison allows four units in the last place, while 3.01 - 1 - 2 in doubles misses 0.01
  // by about 2e-16, so the missing quantity has to be rounded.
  EXPECT_DOUBLE_EQ(short_of[0].missing, 0.01);
  EXPECT_EQ(exits(), "NOENTRY:1 OLD:2");
  EXPECT_NE(shortage_text(short_of).find("P1: 0,01"), std::string::npos);
}

TEST_F(LotWithdrawalTest, TwoItemsShareTheBatchesAndARunAgainOnlyCompletesWhatWasShort) {
  batch("A", 5, vb::DateTime::from_parts(2024, 1, 5));
  item("I1", 3);
  item("I2", 4);
  EXPECT_EQ(withdraw_lots_oldest_first("D1").size(), 1u);  // 2 of I2 without a batch
  // I1 takes 3 of the 5 and I2 the remaining 2, recorded as two exits of the same batch.
  EXPECT_EQ(exits(), "A:2 A:3");
  batch("C", 6, vb::DateTime::from_parts(2024, 3, 1));  // stock arrives later
  // This run draws from C only the 2 that I2 still lacked; the next finds nothing to do, which
  // shows that earlier exits are counted.
  EXPECT_TRUE(withdraw_lots_oldest_first("D1").empty());
  EXPECT_TRUE(withdraw_lots_oldest_first("D1").empty());
  EXPECT_EQ(exits(), "A:2 A:3 C:2");
  // 6 - 2 = 4, and A, emptied by the first run, is no longer listed.
  EXPECT_EQ(balances(), "C:4");
}

TEST_F(LotWithdrawalTest, AfterTheInvoicingTheStepsRunAsTheInstallationAsks) {
  batch("A", 5, vb::DateTime::from_parts(2024, 1, 5));
  item("I1", 7);
  EXPECT_EQ(finish_invoiced_document(false, "D1"), "");  // another database: nothing
  EXPECT_EQ(exits(), "");
  // The database name in the session switches the withdrawal on; the same call did nothing before
  // it was set.
  Session().Database = "kvd";
  const std::string told = finish_invoiced_document(false, "D1");
  // 7 wanted and 5 in the batch leave 2, reported with a decimal comma and two places.
  EXPECT_NE(told.find("P1: 2,00"), std::string::npos) << told;
  EXPECT_EQ(exits(), "A:5");
}

}  // namespace
}  // namespace invoicing::test
