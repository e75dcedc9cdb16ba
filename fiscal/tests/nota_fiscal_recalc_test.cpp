// The recalculation of a saved document as a whole: what it loads, that everything it rewrites
// is one unit (an error or receivables that may not follow undo all of it), that the user is
// never asked while a transaction holds locks, and that the receivables follow a new total.
#include "fiscal/saved_document/nota_fiscal_recalc.h"

#include <gtest/gtest.h>

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/tests/nota_fiscal_saved_fixture.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"

namespace fiscal::test {
namespace {

using voq::test::error_of;

// The test Host, also noting whether a transaction was holding locks when a message came.
class RecordingHost : public ui_test::TestHost {
 public:
  int message_box(const ui::MessageBoxRequest& request) override {
    const db::Connection& c = Session().Connection();
    inside_transaction.push_back(c.transaction_depth() > 0 && !c.rollback_only());
    return TestHost::message_box(request);
  }
  std::vector<bool> inside_transaction;
};

class NotaFiscalRecalcTest : public NotaFiscalSavedDocumentTest {
 protected:
  void SetUp() override {
    NotaFiscalSavedDocumentTest::SetUp();
    product("P1");
    product("P2");
    conn().execute(
        "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_valo_nomina, mofi_valo_liquid)"
        " VALUES ('BOTH', 1, 1)");
    // A document of 1,000.00 whose second item comes first in sequence, with two titles.
    saved_document("D1", {{"fiou_valu", "1000"},
                          {"fiou_prod_valu", "1000"},
                          {"fiou_serv_valu", "0"},
                          {"fiou_clas_desc", "Antes"}});
    id_b = saved_item("D1", "B", "P2", "5", "100", "0002");
    id_a = saved_item("D1", "A", "P1", "5", "100", "0001");
    receivable("T1", 1);
    receivable("T2", 1);
  }
  void receivable(const std::string& key, int movements) {
    conn().execute(
        "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_mofi_fkey, tore_valu,"
        " tore_valu_liqu) VALUES ($1, 'D1', 'BOTH', 500, 500)",
        {db::Value(key)});
    for (int i = 0; i < movements; ++i)
      conn().execute(
          "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_valu)"
          " VALUES (NEWID(), $1, 500)",
          {db::Value(key)});
  }
  void issues_with_ibscbs() {
    conn().execute(
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu, sett_site) VALUES ('ERP_NFE_XML_RT', '1',"
        " '001')");
  }
  std::vector<std::string> titles() {
    return column(
        "SELECT tore_valu::numeric(19,2) || '/' || tore_valu_liqu::numeric(19,2)"
        " FROM Account_ToReceive ORDER BY tore_pkey");
  }
  // What a rewrite changes, to compare before and after a recalculation that must undo it.
  std::string snapshot() {
    return value(
               "SELECT string_agg(fiot_pkey || ':' || COALESCE(fiot_spcei_id, '-') || ':' ||"
               " fiot_frete_rateado_valor, ',' ORDER BY fiot_pkey) FROM Fiscal_Document_Out_Item") +
           "|" + header_column("D1", "fiou_valu") + "|" + header_column("D1", "fiou_clas_desc") +
           "|" + value("SELECT COUNT(*)::text FROM Fiscal_Document_Out_Ex") + "|" +
           value("SELECT COUNT(*)::text FROM Fiscal_Document_Out_Item_IBSCBS") + "|" +
           value(
               "SELECT string_agg(tore_valu::text, ',' ORDER BY tore_pkey) FROM"
               " Account_ToReceive");
  }
  bool recalc(const std::string& key, std::unique_ptr<Cls_NotaFiscal>* out = nullptr,
              bool accounts = true) {
    return nf.Recalcular(key, accounts, false, out, true, true);
  }

  RecordingHost host;
  Cls_NotaFiscal nf;
  long id_a = 0, id_b = 0;
};

TEST_F(NotaFiscalRecalcTest, UnknownKeyWritesNothingAndKeepsTheCallersDocument) {
  auto mine = std::make_unique<Cls_NotaFiscal>();
  Cls_NotaFiscal* before = mine.get();
  const std::string rows = snapshot();
  EXPECT_FALSE(recalc("NONE", &mine));
  EXPECT_EQ(mine.get(), before);
  EXPECT_EQ(snapshot(), rows);
}

TEST_F(NotaFiscalRecalcTest, EditedFreightRewritesTheDocumentAndItsReceivables) {
  update("Fiscal_Document_Out", "fiou_pkey", "D1", {{"fiou_tran_valu", "100"}});
  std::unique_ptr<Cls_NotaFiscal> model;
  ASSERT_TRUE(recalc("D1", &model));
  ASSERT_TRUE(model);
  // Loaded in sequence order, whatever order the rows were stored in.
  ASSERT_EQ(model->Count(), 2);
  EXPECT_EQ(model->Item(1)->Fiot_Pkey, "A");
  EXPECT_EQ(model->Item(1)->Fiot_ID, id_a);
  EXPECT_EQ(model->Item(2)->Fiot_Pkey, "B");
  for (long i = 1; i <= 2; ++i) {
    Cls_NotaFiscal_Item& item = *model->Item(i);
    SCOPED_TRACE(item.Fiot_Pkey);
    EXPECT_EQ(item_column(item.Fiot_Pkey, "fiot_tax1_rate"), item.ICMS_Aliquota().to_fixed(4));
    EXPECT_EQ(item_column(item.Fiot_Pkey, "fiot_icms_valor"), item.ICMS_Valor().to_fixed(4));
    EXPECT_EQ(item_column(item.Fiot_Pkey, "fiot_pis_valor"), item.PIS_Valor().to_fixed(4));
    EXPECT_EQ(item_column(item.Fiot_Pkey, "fiot_frete_rateado_valor"), "50.0000");
  }
  EXPECT_EQ(model->Total_Nota().to_fixed(2), "1100.00");
  EXPECT_EQ(header_column("D1", "fiou_valu"), "1100.0000");
  EXPECT_EQ(header_column("D1", "fiou_prod_valu"), "1000.0000");
  EXPECT_EQ(titles(), (std::vector<std::string>{"550.00/550.00", "550.00/550.00"}));
  // No transparency law: the extension row is made, its transparency memo empty.
  EXPECT_EQ(value("SELECT fiex_memo_lei_transp FROM Fiscal_Document_Out_Ex"), "");

  // The same total again: the titles are not touched, even once one has moved.
  conn().execute(
      "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_valu)"
      " VALUES (NEWID(), 'T1', 1)");
  EXPECT_TRUE(recalc("D1"));
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(NotaFiscalRecalcTest, SharesWrittenWithTheItemsUseTheirExactValues) {
  // 0.5 x 1.0001 is 0.50005, whose share of 1,000.00 turns on the fourth and fifth decimals.
  saved_document("D2", {{"fiou_tran_valu", "1000"}});
  saved_item("D2", "X", "P1", "0.5", "1.0001", "0001");
  saved_item("D2", "Y", "P2", "0.5", "1", "0002");
  ASSERT_TRUE(recalc("D2", nullptr, false));
  const std::string expected = value(
      "SELECT ROUND(0.50005 * 1000 / (fiou_prod_valu + fiou_serv_valu), 2)::text"
      " FROM Fiscal_Document_Out WHERE fiou_pkey = 'D2'");
  EXPECT_EQ(item_column("X", "fiot_frete_rateado_valor::numeric(19,2)"), expected);
}

TEST_F(NotaFiscalRecalcTest, MovedTitlesUndoTheWholeRewriteAndAreToldAfterIt) {
  conn().execute(
      "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_valu)"
      " VALUES (NEWID(), 'T2', 100)");
  update("Fiscal_Document_Out", "fiou_pkey", "D1", {{"fiou_tran_valu", "100"}});
  issues_with_ibscbs();
  const std::string rows = snapshot();
  host.answer(nf::kMovedTitlesMessage, ui::vbOK);
  EXPECT_FALSE(recalc("D1"));
  EXPECT_EQ(snapshot(), rows);
  EXPECT_EQ(host.inside_transaction, std::vector<bool>{false});
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(host.dialogs()[0].title, "Voq Zuzadevu - VoqMarn® 5.0");
  EXPECT_EQ(nf.Recalcular_Aviso(), "");

  // Inside the caller's transaction the caller cannot commit the rewrite afterwards either, and
  // the message waits for the caller, who shows it once its transaction has ended.
  {
    Marn_Generic::TransactionScope caller("test");
    EXPECT_FALSE(recalc("D1"));
    EXPECT_EQ(host.dialogs().size(), 1u);
    EXPECT_EQ(nf.Recalcular_Aviso(), nf::kMovedTitlesMessage);
    EXPECT_THAT(error_of([&] { caller.commit(); }), voq::test::HasSqlState("25P02"));
  }
  EXPECT_EQ(snapshot(), rows);
}

TEST_F(NotaFiscalRecalcTest, TheMemoQuestionComesBeforeAnyWriteOrTheCallerAnswersIt) {
  const int hifs = history("Documento emitido por ME");
  update("Moviment_Type", "moty_pkey", kMoty, {{"moty_hifs_id", std::to_string(hifs)}});
  const auto stored_memo = [&] {
    update("Fiscal_Document_Out", "fiou_pkey", "D1",
           {{"fiou_memo", "Guardado"}, {"fiou_memo2", "Guardado 2"}, {"fiou_valu", "1"}});
  };
  // Read on the session's connection, which sees what the caller's transaction wrote.
  const auto memo = [&] {
    return Session()
        .Connection()
        .open("SELECT fiou_memo || '|' || fiou_memo2 FROM Fiscal_Document_Out")
        .Fields(0)
        .Value()
        .text_or_empty();
  };
  const auto recalc_memo = [&](std::optional<bool> answer) {
    return nf.Recalcular("D1", false, true, nullptr, true, true, answer);
  };

  // No transaction open: asked before the rewrite; No keeps the stored texts only.
  stored_memo();
  host.answer(nf::kMemoQuestion, ui::vbNo);
  EXPECT_TRUE(recalc_memo(std::nullopt));
  EXPECT_EQ(memo(), "Guardado|Guardado 2");
  EXPECT_EQ(header_column("D1", "fiou_valu"), "1000.0000");
  host.answer(nf::kMemoQuestion, ui::vbYes);
  EXPECT_TRUE(recalc_memo(std::nullopt));
  EXPECT_EQ(memo(), "Documento emitido por ME|");
  EXPECT_EQ(host.inside_transaction, (std::vector<bool>{false, false}));

  // Inside the caller's transaction nothing is asked: the caller's answer is used, and
  // without one the stored texts stay.
  stored_memo();
  Marn_Generic::TransactionScope caller("test");
  EXPECT_TRUE(recalc_memo(std::nullopt));
  EXPECT_EQ(memo(), "Guardado|Guardado 2");
  EXPECT_TRUE(recalc_memo(true));
  caller.commit();
  EXPECT_EQ(memo(), "Documento emitido por ME|");
  EXPECT_EQ(host.dialogs().size(), 2u);

  // Without the question the texts are replaced; without memo update they are never written.
  stored_memo();
  EXPECT_TRUE(nf.Recalcular("D1", false, false, nullptr, true, true));
  EXPECT_EQ(memo(), "Guardado|Guardado 2");
  EXPECT_TRUE(nf.Recalcular("D1", false, true, nullptr, true, false));
  EXPECT_EQ(memo(), "Documento emitido por ME|");
  EXPECT_EQ(host.dialogs().size(), 2u);
}

TEST_F(NotaFiscalRecalcTest, TransparencyAndExtensionFollowTheMovementTypeAndTheCustomer) {
  update("Site", "site_code", "001", {{"site_aliquota_transparencia", "2"}});
  customer("01000001");
  update("Fiscal_Document_Out", "fiou_pkey", "D1", {{"fiou_cust_fkey", "01000001"}});
  struct Case {
    const char* lei;
    const char* final_consumer;
    const char* rate;
    const char* ind_final;
  };
  const Case cases[] = {{"1", "0", "2.0000", "3"}, {"0", "1", "0.0000", "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("law ") + c.lei + ", final consumer " + c.final_consumer);
    update("Moviment_Type", "moty_pkey", kMoty,
           {{"moty_lei_transparencia", c.lei}, {"moty_nfe_indFinal", "3"}});
    update("Customer", "cust_pkey", "01000001", {{"cust_consumidor_final", c.final_consumer}});
    EXPECT_TRUE(recalc("D1", nullptr, false));
    EXPECT_EQ(item_column("A", "fiot_aliquota_transparencia"), c.rate);
    EXPECT_EQ(value("SELECT fiex_nfe_indFinal::text FROM Fiscal_Document_Out_Ex"), c.ind_final);
  }
}

TEST_F(NotaFiscalRecalcTest, AFailingStatementUndoesEverythingWrittenBeforeIt) {
  update("Fiscal_Document_Out", "fiou_pkey", "D1", {{"fiou_tran_valu", "100"}});
  issues_with_ibscbs();
  // The extension row is written after the items, the header, the shares and the transparency
  // values.
  conn().execute(
      "CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS"
      " $$ BEGIN RAISE EXCEPTION 'recusado'; END $$;"
      " CREATE TRIGGER refuse BEFORE UPDATE ON Fiscal_Document_Out_Ex"
      " FOR EACH ROW EXECUTE FUNCTION refuse()");
  const std::string rows = snapshot();
  EXPECT_EQ(error_of([&] { recalc("D1"); }).description().find("recusado") != std::string::npos,
            true);
  EXPECT_EQ(snapshot(), rows);
  EXPECT_EQ(Session().Connection().transaction_depth(), 0);
}

TEST_F(NotaFiscalRecalcTest, AnItemWhoseProductIsGoneIsAnErrorNamingIt) {
  saved_item("D1", "C", "GONE", "1", "10", "0003");
  const std::string rows = snapshot();
  const auto raised = error_of([&] { recalc("D1"); });
  EXPECT_EQ(raised, Cls_NotaFiscal::kErroProdutoExcluido);
  EXPECT_NE(raised.description().find("0003"), std::string::npos) << raised.description();
  EXPECT_NE(raised.description().find("GONE"), std::string::npos) << raised.description();
  EXPECT_EQ(snapshot(), rows);
}

TEST_F(NotaFiscalRecalcTest, TwoRecalculationsLeaveOneIbsCbsRowPerItemAndReadTheSettingOnce) {
  issues_with_ibscbs();
  EXPECT_TRUE(recalc("D1"));
  EXPECT_TRUE(recalc("D1"));
  EXPECT_EQ(column("SELECT fiotic_fiot_id::text FROM Fiscal_Document_Out_Item_IBSCBS"
                   " ORDER BY fiotic_fiot_id"),
            (std::vector<std::string>{std::to_string(id_b), std::to_string(id_a)}));

  // Reads of the settings table within one transaction: ten more items may not add a read
  // each (other look-ups of the calculation may add a few).
  const auto setting_reads = [&]() -> long {
    Marn_Generic::TransactionScope tx("test");
    EXPECT_TRUE(recalc("D1", nullptr, false));
    const long n =
        Session()
            .Connection()
            .open(
                "SELECT (seq_scan + COALESCE(idx_scan, 0))::text FROM pg_stat_xact_user_tables"
                " WHERE relname = 'voq_setting'")
            .Fields(0)
            .Value()
            .to_long();
    tx.commit();
    return n;
  };
  const long with_two = setting_reads();
  ASSERT_GT(with_two, 0);
  for (int i = 0; i < 10; ++i)
    saved_item("D1", "X" + std::to_string(i), "P1", "1", "1", "01" + std::to_string(i));
  EXPECT_LT(setting_reads() - with_two, 10);

  // Switched off, every loaded item loses its row.
  conn().execute(
      "UPDATE VOQ_Setting SET sett_valu = '0' WHERE sett_site = '001'"
      " AND sett_pkey = 'ERP_NFE_XML_RT'");
  EXPECT_TRUE(recalc("D1"));
  EXPECT_EQ(value("SELECT COUNT(*)::text FROM Fiscal_Document_Out_Item_IBSCBS"), "0");
}

}  // namespace
}  // namespace fiscal::test
