// Cancellation of an outgoing document: stock back through reversal rows, lots gone, billed
// quantities and reservations given back, receivables undone, status "6"; the refusals, the
// CF-e SAT failure and a failure half-way leave everything as it was.
#include "stock/cancellation/cancellation_outgoing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "finance/receivables/document_receivables.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "sales/sell_orders/billed_quantities.h"
#include "stock/lots/lot_movements.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/tests/stock_test_fixture.h"

namespace stock::test {
namespace {

class OutgoingCancellationTest : public StockAreaTest {
 protected:
  void SetUp() override {
    StockAreaTest::SetUp();
    install_lot_posting();
    finance::install_document_receivables();
    sales::install_billed_quantities();
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto, moty_vale)"
        " VALUES ('IN', 'Compra', 'E', 1, 0), ('OUT', 'Venda', 'S', 1, 0),"
        " ('VALE', 'Vale', 'S', 1, 1);"
        "INSERT INTO Fiscal_Series (seri_pkey, seri_modelo) VALUES ('S55', '55'), ('S59', '59');"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_moty_fkey, fiou_seri,"
        " fiou_stat, fiou_expo_date) VALUES ('NF1', '777', 'OUT', 'S55', '1', now())");
    product("P1");
    post("IN", 10, "", "L1");
    item("IT1", post("OUT", 4, "NF1", "L1"), "4");
  }
  std::string post(const std::string& type, double qty, const std::string& doc,
                   const std::string& lot, const std::string& product = "P1") {
    StockMovement m;
    m.dData_Movimento = conn().server_now();
    m.sMovimentType = type;
    m.sProd_Pkey = product;
    m.dQtdeRef = qty;
    m.dCusto = *vb::Currency::parse("3");
    m.sAlmx_Pkey = kMain;
    m.sFiou_Pkey = doc;
    m.sLote = lot;
    EXPECT_TRUE(Cls_Stock().Make_Moviment_New(m));
    return m.sKardPkey;
  }
  void item(const std::string& key, const std::string& kardex, const std::string& qty) {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
        " fiot_qty, fiot_kard_fkey) VALUES ($1, 'NF1', 'P1', $2::numeric, $3)",
        {db::Value(key), db::Value(qty), db::Value(kardex)});
  }
  bool cancel(bool use_transaction = true, bool return_orders = true) {
    std::string doc = "NF1";
    return Document_Out_Cancel(doc, use_transaction, return_orders, vivi);
  }
  // stock, status, reversal rows, lot movements of the exit, receivables.
  std::string state() {
    return balance("P1", kMain) + " " +
           scalar(
               "SELECT COALESCE((SELECT fiou_stat FROM Fiscal_Document_Out), '-') || '/' ||"
               " (SELECT count(*) FROM Kardex WHERE kard_tipo = 'C') || '/' || (SELECT count(*)"
               " FROM Kardex_Lote) || '/' || (SELECT count(*) FROM Account_ToReceive)");
  }
  std::string vivi = "untouched";
  ui_test::TestHost host;
};

TEST_F(OutgoingCancellationTest, GivesStockBackAndMarksTheDocumentCancelled) {
  ASSERT_EQ(state(), "6/0 1/0/2/0");
  EXPECT_TRUE(cancel());
  EXPECT_EQ(state(), "10/0 6/1/1/0");
  EXPECT_EQ(scalar("SELECT trim_scale(kard_qtde)::text || ' ' || kard_fiou_fkey || ' ' ||"
                   " trim_scale(kard_custo)::text || ' ' || kard_custo_ignorar_recalculo::text"
                   " FROM Kardex WHERE kard_tipo = 'C'"),
            "4 NF1 3 true");
  EXPECT_EQ(scalar("SELECT COALESCE(fiou_expo_date::text, '<null>') FROM Fiscal_Document_Out"),
            "<null>");
  EXPECT_EQ(vivi, "untouched");
  EXPECT_TRUE(host.dialogs().empty());
}

// Eight workstations process the cancellation of one document at the same moment, in their
// own transaction or in a caller's: the stock comes back once, and every other workstation is
// told the document is cancelled already, naming it, with nothing written.
TEST_F(OutgoingCancellationTest, WorkstationsCancellingOneDocumentAtOnceGiveItsStockBackOnce) {
  const std::string refusal =
      "A nota fiscal [777] já está cancelada: outra estação de trabalho concluiu o "
      "cancelamento. Nada foi alterado.";
  for (const bool own_transaction : {true, false}) {
    SCOPED_TRACE(own_transaction ? "own transaction" : "caller's transaction");
    conn().execute("DELETE FROM Kardex WHERE kard_tipo = 'C'");
    conn().execute("UPDATE Fiscal_Document_Out SET fiou_stat = '1'");
    conn().execute("UPDATE Stock SET stoc_actu_qty = 6 WHERE stoc_prod_fkey = 'P1'");
    std::vector<int> outcomes = voq::test::run_as_processes(8, [&](int, const auto& together) {
      become_workstation();
      together();
      // The workstation's desktop, never destroyed: the child ends without checking the answer
      // that only a losing workstation uses.
      ui_test::TestHost& station = *new ui_test::TestHost;
      station.answer(refusal, ui::vbOK);  // used only by the workstations that lose
      bool cancelled = false;
      if (own_transaction) {
        cancelled = cancel(true);
      } else {
        Marn_Generic::TransactionScope tx("Teste");
        cancelled = cancel(false);
        tx.commit();
      }
      if (cancelled) return 0;
      const bool told = own_transaction
                            ? station.dialog_texts() == std::vector<std::string>{refusal}
                            : Document_Out_Cancel_Aviso() == refusal;
      return told ? 1 : 2;
    });
    std::sort(outcomes.begin(), outcomes.end());
    EXPECT_EQ(outcomes, (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(balance("P1", kMain), "10/0");
    EXPECT_EQ(scalar("SELECT count(*) FROM Kardex WHERE kard_tipo = 'C'"), "1");
  }
  // A document without a number is named by its access key, or else by its record.
  const struct {
    const char* number;
    const char* access;
    const char* name;
  } unnumbered[] = {{"", "35260312345678000190550010000007771000007770",
                     "chave de acesso "
                     "352603123456780001905500"
                     "10000007771000007770"},
                    {"", "", "sem número, registro NF1"}};
  for (const auto& c : unnumbered) {
    SCOPED_TRACE(c.name);
    conn().execute("UPDATE Fiscal_Document_Out SET fiou_docu_numb = $1, fiou_nfe_chave_acesso = $2",
                   {db::Value(c.number), db::Value(c.access)});
    host.answer(std::string("A nota fiscal [") + c.name +
                    "] já está cancelada: outra estação de trabalho concluiu o cancelamento. Nada "
                    "foi alterado.",
                ui::vbOK);
    EXPECT_FALSE(cancel());
  }
}

TEST_F(OutgoingCancellationTest, VoucherTypeMovesNoStockButUndoesTheRest) {
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_moty_fkey = 'VALE';"
      "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey) VALUES ('T1', 'NF1')");
  EXPECT_TRUE(cancel());
  EXPECT_EQ(state(), "6/0 6/0/2/0");
}

TEST_F(OutgoingCancellationTest, ReceivablesGoWithTheirReplacementsButNotTheirOwnFees) {
  conn().execute(
      "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey) VALUES ('T1', 'NF1'),"
      " ('T2', NULL);"
      "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey) VALUES ('R1', 'T1'),"
      " ('R2', 'T2');"
      "INSERT INTO Account_ToReceive_Renegotiation (rere_pkey, rere_old__tore_fkey,"
      " rere_new__tore_fkey) VALUES ('RN1', 'T1', 'T2');"
      "INSERT INTO Account_ToPay (topa_pkey, topa_taxa_tore_fkey) VALUES ('FEE1', 'T1'),"
      " ('FEE2', 'T2');"
      "INSERT INTO Account_ToPay_Moviment (pamo_pkey, pamo_topa_fkey) VALUES ('PM2', 'FEE2');"
      "INSERT INTO Checks_Account (chac_tore_fkey) VALUES ('T1'), ('T2');"
      "INSERT INTO Invoice_Moviment_Day (invd_tore_fkey) VALUES ('T1'), ('T2')");
  EXPECT_TRUE(cancel());
  EXPECT_EQ(scalar("SELECT (SELECT count(*) FROM Account_ToReceive) || '/' || (SELECT count(*)"
                   " FROM Account_ToReceive_Moviment) || '/' || (SELECT count(*) FROM"
                   " Account_ToReceive_Renegotiation) || '/' || (SELECT string_agg(topa_pkey,"
                   " ',') FROM Account_ToPay) || '/' || (SELECT count(*) FROM"
                   " Account_ToPay_Moviment) || '/' || (SELECT count(*) FROM Checks_Account) ||"
                   " '/' || (SELECT count(*) FROM Invoice_Moviment_Day)"),
            "0/0/0/FEE1/0/0/0");
}

TEST_F(OutgoingCancellationTest, SalesOrderItemsGetTheirQuantityAndReservationBack) {
  conn().execute(
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_prod_fkey, seli_almx_fkey, seli_qty,"
      " seli_qty_total, seli_qty_faturado, seli_comprimento, seli_largura) VALUES"
      " ('SI1', 'P1', 'AAAAAAAA-0000-0000-0000-000000000001', 4, 4, 4, 2, 3),"
      " ('SI2', 'P1', 'AAAAAAAA-0000-0000-0000-000000000001', -5, 0, -5, 0, 0);"
      "INSERT INTO Fiscal_Document_Out_Sell_Order (fise_fiou_fkey, fise_vivi_fkey,"
      " fise_seli_fkey, fise_qty) VALUES ('NF1', 'PED1', 'SI1', 12), ('NF1', 'PED1', 'SI2', 5)");
  // Inside a caller's transaction, which the routine neither commits nor ends.
  {
    Marn_Generic::TransactionScope caller("test");
    EXPECT_TRUE(cancel(/*use_transaction=*/false));
    EXPECT_TRUE(caller.active());
    EXPECT_EQ(state(), "6/0 1/0/2/0");  // not committed yet
    caller.commit();
  }
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(seli_qty_faturado)::text, ',' ORDER BY"
                   " seli_pkey) FROM Sell_Order_Iten"),
            "2,0");
  // SI1 is open for 2 again and holds them reserved.
  EXPECT_EQ(balance("P1", kMain), "8/2");
  EXPECT_EQ(vivi, "PED1");
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out_Sell_Order"), "0");
}

TEST_F(OutgoingCancellationTest, WithoutGivingBackOrdersKeepTheirQuantities) {
  conn().execute(
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_prod_fkey, seli_almx_fkey, seli_qty,"
      " seli_qty_total, seli_qty_faturado) VALUES"
      " ('SI1', 'P1', 'AAAAAAAA-0000-0000-0000-000000000001', 4, 4, 4);"
      "INSERT INTO Fiscal_Document_Out_Sell_Order (fise_fiou_fkey, fise_vivi_fkey,"
      " fise_seli_fkey, fise_qty) VALUES ('NF1', 'PED1', 'SI1', 4)");
  EXPECT_TRUE(cancel(true, /*return_orders=*/false));
  EXPECT_EQ(scalar("SELECT trim_scale(seli_qty_faturado)::text FROM Sell_Order_Iten"), "4");
  EXPECT_EQ(balance("P1", kMain), "10/0");
  EXPECT_EQ(vivi, "");
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out_Sell_Order"), "0");
}

TEST_F(OutgoingCancellationTest, RemittanceItemLeavesTheWarehouseHoldingIt) {
  // The warehouse that holds the customer's goods, where a reversal counts the other way.
  warehouse(kOther, "Terceiros");
  conn().execute("UPDATE Almoxarifados SET almx_terceiros = true WHERE almx_pkey = $1",
                 {db::Value(kOther)});
  StockMovement m;
  m.dData_Movimento = conn().server_now();
  m.sMovimentType = "IN";
  m.sProd_Pkey = "P1";
  m.dQtdeRef = 4;
  m.dCusto = *vb::Currency::parse("5");
  m.sAlmx_Pkey = kOther;
  ASSERT_TRUE(Cls_Stock().Make_Moviment_New(m));
  conn().execute("UPDATE Kardex SET kard_terceiros_cust_fkey = 'CLI1' WHERE kard_pkey = $1::bigint",
                 {db::Value(m.sKardPkey)});
  conn().execute(
      "UPDATE Fiscal_Document_Out_Item SET fiot_remessa_kard_fkey = $1,"
      " fiot_remessa_almx_fkey = 'AAAAAAAA-0000-0000-0000-000000000002'",
      {db::Value(m.sKardPkey)});
  EXPECT_TRUE(cancel());
  EXPECT_EQ(balance("P1", kMain), "10/0");
  EXPECT_EQ(balance("P1", kOther), "0/0");
  EXPECT_EQ(scalar("SELECT trim_scale(kard_custo)::text || ' ' || kard_terceiros_cust_fkey FROM"
                   " Kardex WHERE kard_tipo = 'C' AND kard_almx_fkey = $1",
                   {db::Value(kOther)}),
            "5 CLI1");
}

TEST_F(OutgoingCancellationTest, CustomerDatabasesKeepWhatTheyKeep) {
  conn().execute(
      "INSERT INTO OS_Itens (osit_pkey, osit_oser_fkey) VALUES ('OSI1', 'OS1');"
      "UPDATE Fiscal_Document_Out_Item SET fiot_osit_fkey = 'OSI1';"
      "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_desc) VALUES"
      " ('T1', 'NF1', 'SINAL PEDIDO 12'), ('T2', 'NF1', 'PARCELA 1')");
  struct Case {
    const char* database;
    const char* receivables;  // what is left, and whether it still names the document
    const char* item_link;
    const char* rebuilt;
  };
  const Case cases[] = {{"QIX_SOVRENA", "T1-", "<null>", "OS1"},
                        {"BRASEVO", "", "OSI1", ""},
                        {"OUTRA", "", "<null>", "OS1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.database);
    Session().Database = c.database;
    std::string rebuilt;
    outgoing_cancellation_services().empenhar = [&](const std::string& order) {
      rebuilt += order;
      return true;
    };
    Marn_Generic::TransactionScope caller("test");
    EXPECT_TRUE(cancel(false));
    EXPECT_EQ(rebuilt, c.rebuilt);
    db::Connection& session = Session().Connection();
    EXPECT_EQ(core::text_of(session.open("SELECT COALESCE(string_agg(tore_pkey || COALESCE("
                                         "tore_fiou_fkey, '-'), ','), '') FROM"
                                         " Account_ToReceive"),
                            0),
              c.receivables);
    EXPECT_EQ(core::text_of(session.open("SELECT COALESCE(fiot_osit_fkey, '<null>') FROM"
                                         " Fiscal_Document_Out_Item"),
                            0),
              c.item_link);
    caller.rollback();
  }
}

TEST_F(OutgoingCancellationTest, CnabRefusalShowsTheNumberAndWritesNothing) {
  conn().execute(
      "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey) VALUES ('T1', 'NF1');"
      "INSERT INTO CNAB_File_Tore (cnft_tore_fkey) VALUES ('T1')");
  const std::string before = state();
  host.answer(
      "ATENÇÃO! A nota fiscal [777] possui uma ou mais duplicatas que já foram processadas pelo "
      "CNAB no financeiro. Isto impede que a nota seja cancelada.\n\nPara liberar o "
      "cancelamento, as duplicatas submetidas ao CNAB precisam ser manualmente excluídas no "
      "financeiro.",
      ui::vbOK);
  EXPECT_FALSE(cancel());
  EXPECT_EQ(state(), before);
  EXPECT_EQ(host.dialogs().back().icon, ui::vbExclamation);
  EXPECT_EQ(Document_Out_Cancel_Aviso(), "");

  // Inside a caller's transaction nothing is shown: the refusal waits for the caller.
  const std::size_t shown = host.dialogs().size();
  {
    Marn_Generic::TransactionScope caller("test");
    EXPECT_FALSE(cancel());
    caller.rollback();
  }
  EXPECT_EQ(host.dialogs().size(), shown);
  EXPECT_NE(Document_Out_Cancel_Aviso().find("A nota fiscal [777]"), std::string::npos);
  EXPECT_EQ(state(), before);
}

TEST_F(OutgoingCancellationTest, CfeSatCancellationFailingOrMissingWritesNothing) {
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_seri = 'S59'");
  const std::string before = state();
  EXPECT_THROW(cancel(), std::exception);
  EXPECT_EQ(state(), before);

  std::string asked;
  outgoing_cancellation_services().cancel_cfe_sat = [&](const std::string& doc, bool) {
    asked = doc;
    return false;
  };
  EXPECT_FALSE(cancel());
  EXPECT_EQ(asked, "NF1");
  EXPECT_EQ(state(), before);
}

// The receivables and the order items belong to finance and sales: without their services a
// document that has any is refused before anything is written.
TEST_F(OutgoingCancellationTest, WithoutTheOwningAreasServicesNothingIsWritten) {
  conn().execute(
      "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey) VALUES ('T1', 'NF1');"
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_prod_fkey, seli_qty, seli_qty_faturado)"
      " VALUES ('SI1', 'P1', 4, 4);"
      "INSERT INTO Fiscal_Document_Out_Sell_Order (fise_fiou_fkey, fise_vivi_fkey,"
      " fise_seli_fkey, fise_qty) VALUES ('NF1', 'PED1', 'SI1', 4)");
  const std::string before = state();
  outgoing_cancellation_services().undo_receivables = nullptr;
  EXPECT_EQ(voq::test::error_of([&] { cancel(); }).description(),
            "O estorno das duplicatas da nota fiscal não está disponível.");
  EXPECT_EQ(state(), before);
  finance::install_document_receivables();
  outgoing_cancellation_services().give_back_sell_orders = nullptr;
  EXPECT_EQ(voq::test::error_of([&] { cancel(); }).description(),
            "A devolução das quantidades faturadas dos pedidos não está disponível.");
  EXPECT_EQ(state(), before);
  // Orders kept as they are need no give-back.
  EXPECT_TRUE(cancel(true, /*return_orders=*/false));
  EXPECT_EQ(scalar("SELECT trim_scale(seli_qty_faturado)::text FROM Sell_Order_Iten"), "4");
}

TEST_F(OutgoingCancellationTest, AFailureHalfWayUndoesEverything) {
  conn().execute("INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey) VALUES ('T1', 'NF1')");
  const std::string before = state();
  conn().execute("DROP TABLE Fiscal_Document_Out_Comission");
  host.answer(ui::vbOK);
  EXPECT_FALSE(cancel());
  EXPECT_EQ(state(), before);
  ASSERT_FALSE(host.dialogs().empty()) << "the user is told that nothing was saved";
  EXPECT_NE(host.dialogs().back().text.find("Nada foi gravado."), std::string::npos);
  EXPECT_EQ(conn().transaction_depth(), 0);
}

// A workstation posts P0 and then P1 in one unit, in the one lock order, while the document
// with items of P1 and then P0 is cancelled. The cancellation takes both posting locks before
// any balance row, so it waits for the workstation instead of holding P1's row against it.
TEST_F(OutgoingCancellationTest, ACancellationWaitsForAPostingInsteadOfDeadlocking) {
  product("P0");
  post("IN", 5, "", "", "P0");
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
      " fiot_qty, fiot_kard_fkey) VALUES ('IT2', 'NF1', 'P0', 2, $1)",
      {db::Value(post("OUT", 2, "NF1", "", "P0"))});

  const auto post_on = [&](db::Connection& c, const char* product) {
    c.execute(
        "SELECT outcome FROM voq_stock_post(now()::timestamp, $1, 'IN', 1, $2, '', '', '', '',"
        " '', '', '', '', '', '', '', 'X', 2, '', false, '01', '001')",
        {db::Value(product), db::Value(kMain)});
  };
  db::Connection other(params());
  other.begin_transaction();
  post_on(other, "P0");
  std::atomic<bool> cancelled{false};
  // In the caller's transaction, so that no retry hides a deadlock.
  std::thread cancellation([&] {
    try {
      Marn_Generic::TransactionScope caller("test");
      cancelled = cancel(false);
      caller.commit();
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_NO_THROW(post_on(other, "P1"));
  other.commit();
  cancellation.join();

  EXPECT_TRUE(cancelled);
  EXPECT_TRUE(host.dialogs().empty());
  EXPECT_EQ(balance("P1", kMain), "11/0");
  EXPECT_EQ(balance("P0", kMain), "6/0");
  EXPECT_EQ(scalar("SELECT fiou_stat FROM Fiscal_Document_Out"), "6");
}

}  // namespace
}  // namespace stock::test
