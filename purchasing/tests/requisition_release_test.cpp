// Releasing requisitions when goods arrive: the dialog's distribution of the balance, what a
// confirmation records, a closed dialog, an inbound item offered a second time, the summary.
#include <gtest/gtest.h>

#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/session/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "purchasing/requisitions/Cls_Buy_Requisition.h"
#include "purchasing/screens/requisitions/Cls_Buy_Requisition_screen.h"
#include "purchasing/screens/requisitions/frm_Fiscal_Document_In_Requisition.h"
#include "purchasing/tests/requisition_fixture.h"

namespace purchasing {
namespace {

using test::qty;
using Dialog = frm_Fiscal_Document_In_Requisition;

// Puts two requisitions of P1 in place before each test: a_ for 4 units, tied to sales order V1,
// and b_ for 8 units with no order. The tests script the release dialog through host, start a
// release through Cls_Buy_Requisition and then read what was written to Requisition_Liberation.
class RequisitionReleaseTest : public test::RequisitionTest {
 protected:
  void SetUp() override {
    RequisitionTest::SetUp();
    install_requisition_dialogs();
    product("P1", "ARRUELA");
    sell_order("V1", "0000000001", "S1", "P1");
    a_ = requisition("P1", "4", "V1", "S1");
    // Moving the clock on before b_ is created makes a_ the older of the two; the dialog's row
    // order, which the tests address by index, rests on that.
    clock_->set(vb::DateTime::from_parts(2026, 3, 5, 11, 0, 0));
    b_ = requisition("P1", "8");
  }
  // An inbound document of supplier "ACME" with one item of P1 waiting `pending` units.
  void inbound(const std::string& item, const char* pending) {
    // Supplier and document have fixed keys, so a second call leaves them as they are and just
    // adds another item. The blanks around ACME have to be trimmed, as the expected notes read
    // "555 - ACME".
    conn().execute(
        "INSERT INTO Distributor (dist_pkey, dist_desc) VALUES ('D1', ' ACME ') ON CONFLICT DO"
        " NOTHING");
    conn().execute(
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_dist_fkey) VALUES ('F1',"
        " '555', 'D1') ON CONFLICT DO NOTHING");
    conn().execute(
        "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey,"
        " fiit_qtde_pend, fiit_qty) VALUES ($1, 'F1', 'P1', $2::numeric, $2::numeric)",
        {db::Value(item), db::Value(pending)});
  }
  // Joins a requisition's releases into one text such as "4.00 Atendido Manualmente", smallest
  // quantity first. The cast fixes two decimals, and a requisition with no release gives an empty
  // string, because string_agg over no rows is NULL.
  std::string released(const std::string& key) {
    return conn()
        .open(
            "SELECT string_agg(relh_qtde_liberada::numeric(19,2)::text || ' ' || relh_memo, ';'"
            " ORDER BY relh_qtde_liberada) FROM Requisition_Liberation WHERE relh_requ_fkey = $1",
            {db::Value(key)})
        .Fields(0)
        .Value()
        .text_or_empty();
  }

  ui_test::TestHost host;
  std::string a_, b_;
};

TEST_F(RequisitionReleaseTest, TheBalanceFollowsTheRowsCheckedAndTheConfirmationRecordsThem) {
  // The dialog is modal, so its script has to be registered before Free_Requisition_Manual opens
  // it.
  host.on_modal<Dialog>([this](Dialog& d) {
    EXPECT_EQ(d.Caption(), "Liberação de Requisições");
    EXPECT_EQ(d.panProduto.Caption(), "ARRUELA");
    ASSERT_EQ(d.lvwRequisicoes.ItemCount(), 2);
    ui::ListItem& first = d.lvwRequisicoes.Item(1);
    ui::ListItem& second = d.lvwRequisicoes.Item(2);
    EXPECT_EQ(first.Text(), "0503261");  // oldest first
    EXPECT_EQ(first.SubItems(2), "CLIENTE C1");
    EXPECT_EQ(second.SubItems(2), "");
    d.lvwRequisicoes.user_check(first, true);
    EXPECT_EQ(first.SubItems(4), "4,00");
    EXPECT_EQ(d.panDisponivel.Caption(), "6,00");
    // b_ asks for 8 but 10 - 4 = 6 remain, so it is given 6 and the balance reaches 0.
    d.lvwRequisicoes.user_check(second, true);
    EXPECT_EQ(second.SubItems(4), "6,00");
    EXPECT_EQ(d.panDisponivel.Caption(), "0,00");
    // Unchecking returns the 4 units to the balance. The second row is not topped up from 6 to its
    // full 8; the 4 wait until a row is checked again.
    d.lvwRequisicoes.user_check(first, false);
    EXPECT_EQ(first.SubItems(4), "0,00");
    EXPECT_EQ(d.panDisponivel.Caption(), "4,00");
    d.lvwRequisicoes.user_check(first, true);
    EXPECT_EQ(first.SubItems(4), "4,00");
    EXPECT_EQ(second.SubItems(4), "6,00");
    EXPECT_EQ(d.panDisponivel.Caption(), "0,00");
    // The answer is queued before the click, because the question is asked while the click is
    // being handled.
    host.answer("ATENÇÃO: Confirma esta posição nas requsições deste produto?", ui::vbNo);
    d.cmdLiberar.user_click();
    EXPECT_TRUE(d.Visible());  // No keeps it open
    host.answer("ATENÇÃO: Confirma esta posição nas requsições deste produto?", ui::vbYes);
    d.cmdLiberar.user_click();
  });
  Cls_Buy_Requisition().Free_Requisition_Manual("P1", qty("10"));
  EXPECT_EQ(released(a_), "4.00 Atendido Manualmente");
  EXPECT_EQ(released(b_), "6.00 Atendido Manualmente");
  // a_ received 4 of 4 and moves to status 2; b_ received 6 of 8 and stays at 1.
  EXPECT_EQ(status(a_), 2);
  EXPECT_EQ(status(b_), 1);
}

TEST_F(RequisitionReleaseTest, ANoBalanceCheckIsRefusedAndLeavesTheRowUnchecked) {
  host.on_modal<Dialog>([this](Dialog& d) {
    ui::ListItem& first = d.lvwRequisicoes.Item(1);
    ui::ListItem& second = d.lvwRequisicoes.Item(2);
    d.lvwRequisicoes.user_check(first, true);
    EXPECT_EQ(d.panDisponivel.Caption(), "0,00");  // 3 of the 4 pending
    EXPECT_EQ(first.SubItems(4), "3,00");
    host.answer("Não há saldo disponível para liberar esta requisição.", ui::vbOK);
    d.lvwRequisicoes.user_check(second, true);
    EXPECT_FALSE(second.Checked());
    EXPECT_EQ(second.SubItems(4), "0,00");
    d.user_close();  // the close box releases nothing
  });
  Cls_Buy_Requisition().Free_Requisition_Manual("P1", qty("3"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM Requisition_Liberation"), 0);
}

TEST_F(RequisitionReleaseTest, AnInboundItemOffersOnlyWhatItsEarlierReleasesLeft) {
  inbound("I1", "5");
  // Scripts one release dialog: checks the first row, confirms, and declines the summary. Call it
  // before each release that should open the dialog. The last answer is queued after the click
  // because the summary question comes once the confirmation is dealt with.
  auto release_first = [this](const char* expected_balance) {
    host.on_modal<Dialog>([this, expected_balance](Dialog& d) {
      EXPECT_EQ(d.panSaldo.Caption(), expected_balance);
      d.lvwRequisicoes.user_check(d.lvwRequisicoes.Item(1), true);
      host.answer(ui::vbYes);
      d.cmdLiberar.user_click();
      host.answer("Deseja imprimir resumo da liberação de requisições?", ui::vbNo);
    });
  };
  release_first("5,00");
  Cls_Buy_Requisition().Free_Requisition("F1");
  EXPECT_EQ(released(a_), "4.00 Nota de Entrada: 555 - ACME");
  EXPECT_EQ(count("SELECT COUNT(*) FROM Requisition_Liberation WHERE relh_fiit_fkey = 'I1'"), 1);

  // Saved again before its goods were received: 1 left of 5, to the next requisition.
  release_first("1,00");
  // a_ is complete and no longer listed, so the first row is now b_, which gets 1 of its 8.
  Cls_Buy_Requisition().Free_Requisition("F1");
  EXPECT_EQ(released(b_), "1.00 Nota de Entrada: 555 - ACME");
  EXPECT_EQ(status(b_), 1);

  // All of it given: the document asks nothing more.
  Cls_Buy_Requisition().Free_Requisition("F1");
  EXPECT_EQ(host.dialogs().size(), 4u);  // two confirmations, two questions
}

TEST_F(RequisitionReleaseTest, NothingPendingShowsNoDialog) {
  // With both requisitions released in full there is nobody to give goods to, although 3 units are
  // offered by hand and 5 by the inbound item.
  release(a_, "4");
  release(b_, "8");
  Cls_Buy_Requisition().Free_Requisition_Manual("P1", qty("3"));
  inbound("I1", "5");
  Cls_Buy_Requisition().Free_Requisition("F1");
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(RequisitionReleaseTest, TheSummaryListsSalesOrderReleasesAndMarksIncompleteOrders) {
  conn().execute("INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('SE1', 'JOAO')");
  conn().execute("UPDATE Sell_Order SET vivi_sell_fkey = 'SE1'");
  product("P2", "BUCHA");
  conn().execute(
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey) VALUES ('S2', 'V1',"
      " 'P2')");
  // This requisition carries no sales link. It bears on V1 through product P2, which item S2 of
  // that order also asks for, and that is enough to keep the order marked incomplete.
  const std::string waiting = requisition("P2", "1");
  report_directory();
  // 12 = 4 + 8, so both requisitions are filled and the missing sales link is what keeps b_ out of
  // the summary.
  inbound("I1", "12");
  host.on_modal<Dialog>([this](Dialog& d) {
    d.lvwRequisicoes.user_check(d.lvwRequisicoes.Item(1), true);
    d.lvwRequisicoes.user_check(d.lvwRequisicoes.Item(2), true);
    host.answer(ui::vbYes);
    d.cmdLiberar.user_click();
    host.answer("Deseja imprimir resumo da liberação de requisições?", ui::vbYes);
  });
  // The apostrophe would end a quoted SQL text early if the name were simply joined into it; it
  // has to come back unchanged from the report table.
  Session().Computer = "EST'01";
  Cls_Buy_Requisition().Free_Requisition("F1");
  frmPreview_Crystal* preview = nullptr;
  for (ui::Form* form : host.forms())
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(form)) preview = p;
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Caption(), "Liberação de Requisições por Item de Entrada - PREVIEW");
  EXPECT_NE(preview->crxViewer.Text().find("CLIENTE C1"), std::string::npos);
  preview->Unload();
  // Only the release of the sales-order requisition; P2 of the same order still waits.
  db::Recordset rs = conn().open("SELECT * FROM Report_Requisition_Free ORDER BY rprq_pkey");
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs.Fields("rprq_comp_name").Value().text_or_empty(), "EST'01");
  EXPECT_EQ(rs.Fields("rprq_complete").Value().to_long(), 0);
  EXPECT_EQ(rs.Fields("rprq_qtde_liberada").Value().to_currency(), qty("4"));
  EXPECT_EQ(rs.Fields("rprq_sell_alia").Value().text_or_empty(), "JOAO");

  // With 1 of 1 released for P2, nothing of V1 is waiting any more, so running the summary again
  // from the document's key marks the order complete.
  release(waiting, "1");
  Cls_Buy_Requisition cls;
  cls.Report_Free_Requisition("F1");
  EXPECT_EQ(count("SELECT COUNT(*) FROM Report_Requisition_Free WHERE rprq_complete = 1"), 1);
}

}  // namespace
}  // namespace purchasing
