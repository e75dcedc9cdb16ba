// The workbench's cancellations run from its invoicing bar through the headless Host, with the
// program's entries installed: one command key withdraws an order's release on the first tab
// and returns a request to pending on the second, and an invoice cancelled from the grid leaves
// it with its order back among those awaiting release.
#include <gtest/gtest.h>

#include "core/screens/dialogs/frmMemo.h"
#include "finance/receivables/document_receivables.h"
#include "invoicing/screens/workbench/dialogs/workbench_cancel_commands.h"
#include "invoicing/screens/workbench/dialogs/workbench_dialog_access.h"
#include "invoicing/tests/workbench_fixture.h"
#include "sales/sell_orders/billed_quantities.h"

namespace invoicing::test {
namespace {

using namespace invoicing::workbench;

constexpr int kCancelRelease = 20;
constexpr int kCancelInvoice = 110;

class WorkbenchDialogsFormTest : public WorkbenchTest {
 protected:
  void SetUp() override {
    WorkbenchTest::SetUp();
    install_workbench_dialogs();
    finance::install_document_receivables();  // as the program installs them
    sales::install_billed_quantities();
  }
  frmFaturamento& invoicing_page() {
    frmFaturamento& form = open();
    form.tabPedidos.user_select_tab(1);
    form.cmdRefreshGrid_NF.user_click();
    return form;
  }
  bool listed(frmFaturamento& form, const std::string& key) {
    ui::ReportRecords& records = form.rptFaturamento.Records();
    for (int i = 0; i < records.Count(); ++i)
      if (records.Record(i).Item(kColPkey).Value().text_or_empty() == key) return true;
    return false;
  }
};

TEST_F(WorkbenchDialogsFormTest, OneKeyWithdrawsAReleaseOrReturnsARequestByTheActiveTab) {
  const std::string order = sold({{"P1", 3}});
  conn().execute(
      "INSERT INTO Solicitacao_Liberacao (solbp_pkey, solbp_id, solbp_situacao, solbp_vivi_fkey)"
      " VALUES ('RA', 11, 2, $1)",
      {db::Value(order)});
  frmFaturamento& form = invoicing_page();
  form.tabFaturamento_Solicitacao.user_select_tab(1);
  ASSERT_EQ(form.rptSolicitacoes.Records().Count(), 1);
  form.rptSolicitacoes.user_select(
      *form.rptSolicitacoes.row_of(form.rptSolicitacoes.Records().Record(0)));
  host.answer(kConfirmRequestPending, ui::vbYes);
  host.on_modal<frmMemo>([](frmMemo& m) {
    m.txtMemo.SetText("pedido refeito");
    m.cmdSave.user_click();
  });
  form.CommandBars_NF.user_execute(kCancelRelease);
  EXPECT_EQ(scalar("SELECT solbp_situacao FROM Solicitacao_Liberacao"), "0");
  EXPECT_EQ(form.rptSolicitacoes.Records().Count(), 0);
  EXPECT_TRUE(listed(form, order));  // the order itself keeps its release

  form.tabFaturamento_Solicitacao.user_select_tab(0);
  select(form, order);
  host.answer(kConfirmReleaseCancel, ui::vbYes);
  form.CommandBars_NF.user_execute(kCancelRelease);
  EXPECT_FALSE(listed(form, order));
  EXPECT_EQ(form.tabPedidos.Tab(), 0);
  EXPECT_EQ(number("SELECT SUM(seli_qty_faturar) FROM Sell_Order_Iten"), "0");
}

TEST_F(WorkbenchDialogsFormTest, AnInvoiceCancelledFromTheGridLeavesIt) {
  std::string document;
  ASSERT_TRUE(invoice({sold({{"P1", 2}})}, document));
  frmFaturamento& form = invoicing_page();
  ASSERT_TRUE(listed(form, document));
  select(form, document);
  host.answer(kConfirmInvoiceCancel, ui::vbYes);
  host.answer(kInvoiceCancelled, ui::vbOK);
  form.CommandBars_NF.user_execute(kCancelInvoice);
  EXPECT_EQ(scalar("SELECT fiou_stat FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
                   {db::Value(document)}),
            "6");
  EXPECT_FALSE(listed(form, document));
}

}  // namespace
}  // namespace invoicing::test
