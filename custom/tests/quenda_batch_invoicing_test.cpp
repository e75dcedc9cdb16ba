// The Quenda firm's batch jobs of "/QUENDA": the invoicing of a delivery schedule, answered
// step by step in the requester's response rows (the stock check, the releases of the
// schedule's quantities, the invoicing and the print through the invoicing screen), and the
// job line as the batch mode checks it before it runs either job.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/screens/session/mod_shared_start.h"
#include "custom/screens/specific/quenda_invoicing_job.h"
#include "custom/specific/quenda_invoicing_store.h"
#include "invoicing/tests/workbench_fixture.h"
#include "invoicing/workbench/workbench_store.h"
#include "platform/testing/clock_pin.h"
#include "platform/testing/support.h"
#include "platform/ui/unattended_host.h"

namespace custom {
namespace {

class QuendaBatchInvoicingTest : public invoicing::test::WorkbenchTest {
 protected:
  void SetUp() override {
    WorkbenchTest::SetUp();
    install_quenda_batch_jobs();
    order_ = sold({{"P1", 3}, {"P2", 2}});
    number_ = scalar("SELECT btrim(vivi_docu_numb) FROM Sell_Order WHERE vivi_pkey = $1",
                     {db::Value(order_)});
    item1_ = item(1);
    item2_ = item(2);
    conn().execute("INSERT INTO Quenda_Umov_Agenda (auge_id, auge_vivi_fkey) VALUES (10, $1)",
                   {db::Value(order_)});
  }
  void TearDown() override {
    Session().Silent = false;
    WorkbenchTest::TearDown();
  }
  std::string item(int orde) {
    return scalar(
        "SELECT seli_pkey FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1 AND"
        " seli_orde = $2",
        {db::Value(order_), db::Value(orde)});
  }
  void schedule(const std::string& item, double qty) {
    conn().execute(
        "INSERT INTO Quenda_Umov_Agenda_Item (augi_auge_id, augi_seli_fkey, augi_cf_quantidade)"
        " VALUES (10, $1, $2)",
        {db::Value(item), db::Value(qty)});
  }
  void stock(const std::string& product, double free, double reserved) {
    conn().execute(
        "UPDATE Stock SET stoc_actu_qty = $2, stoc_lock_qty = $3 WHERE stoc_prod_fkey = $1",
        {db::Value(product), db::Value(free), db::Value(reserved)});
  }
  // The response rows of the message: name, flag and text, in the order written.
  std::vector<std::string> answers(const std::string& msg = "MSG-1") {
    std::vector<std::string> out;
    db::Recordset rs = conn().open(
        "SELECT itms_returned_name || ' ' || itms_sucess || ' ' || itms_returned_value FROM"
        " VOQ_Interop_Messages WHERE itms_msg_id = $1 AND itms_subject = 'QUENDA_FATURAMENTO'"
        " AND itms_type = 'RESPONSE' ORDER BY itms_datetime, itms_pkey",
        {db::Value(msg)});
    for (; !rs.EOF_(); rs.MoveNext()) out.push_back(rs.Fields(0).Value().text_or_empty());
    return out;
  }
  // Released/checked/invoiced of each item, in order.
  std::string quantities() {
    return scalar(
        "SELECT string_agg(trim_scale(seli_qty_faturar) || '/' || trim_scale(seli_qty_conferido)"
        " || '/' || trim_scale(seli_qty_faturado), ',' ORDER BY seli_orde) FROM Sell_Order_Iten"
        " WHERE seli_vivi_fkey = $1",
        {db::Value(order_)});
  }
  std::string documents() {
    return scalar(
        "SELECT count(DISTINCT fise_fiou_fkey) FROM Fiscal_Document_Out_Sell_Order WHERE "
        "fise_vivi_fkey = $1",
        {db::Value(order_)});
  }
  core::QuendaJobResult run(const std::string& msg = "MSG-1") {
    return Faturar_Agenda_Umov("10", msg);
  }
  std::string text(const std::string& literal) { return number_ + " (10" + literal; }

  std::string order_, number_, item1_, item2_;
};

TEST_F(QuendaBatchInvoicingTest, TheScheduleIsReleasedInvoicedAndPrintedAndEachStepAnswered) {
  schedule(item1_, 2);
  const core::QuendaJobResult result = run();
  EXPECT_TRUE(result.success) << result.report;
  EXPECT_EQ(answers(),
            (std::vector<std::string>{text(") | 01 - Faturamento OK").insert(0, "OK 1 "),
                                      text(") | 02 - Impressão OK").insert(0, "OK 1 ")}));
  // The rows carry the session's user and branch "001"; the item the schedule does not name
  // is neither released nor invoiced.
  EXPECT_EQ(scalar("SELECT string_agg(DISTINCT itms_cuse_fkey || '/' || itms_site, ',') FROM"
                   " VOQ_Interop_Messages WHERE itms_msg_id = 'MSG-1'"),
            "0000000001/001");
  EXPECT_EQ(quantities(), "0/0/2,0/0/0");
  EXPECT_EQ(documents(), "1");
  EXPECT_TRUE(Session().Silent);
  EXPECT_TRUE(host.dialogs().empty());
}

// Free plus reserved equal to the quantity passes; one less, or no stock row at all, stops the
// run with one warning before anything changes.
TEST_F(QuendaBatchInvoicingTest, TheStockCheckStopsTheRunBeforeAnythingChanges) {
  schedule(item1_, 2);
  schedule(item2_, 1);
  struct Case {
    double free, reserved;
    bool row;
    bool passes;
  };
  for (const Case& c :
       {Case{1, 0, true, false}, Case{0, 0, false, false}, Case{1, 1, true, true}}) {
    SCOPED_TRACE(std::to_string(c.free) + "+" + std::to_string(c.reserved));
    conn().execute("DELETE FROM VOQ_Interop_Messages");
    stock("P1", c.free, c.reserved);
    if (!c.row) conn().execute("DELETE FROM Stock WHERE stoc_prod_fkey = 'P1'");
    const std::string before = quantities();
    const core::QuendaJobResult result = run();
    if (c.passes) {
      EXPECT_TRUE(result.success) << result.report;
      EXPECT_EQ(documents(), "1");
    } else {
      EXPECT_FALSE(result.success);
      EXPECT_EQ(answers(), std::vector<std::string>{
                               "WARNING 0 " +
                               text(") | Um ou mais itens não possuem saldo físico suficiente.")});
      EXPECT_EQ(quantities(), before);
      EXPECT_EQ(documents(), "0");
    }
    if (!c.row)
      conn().execute(
          "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_seri_numb, stoc_actu_qty,"
          " stoc_lock_qty) VALUES ('P1', $1, '0', 0, 0)",
          {db::Value(kWarehouse)});
  }
}

// What is released is at most what is still open; an order with nothing open left is told as
// finished, with every release at 0, and a second run of a schedule invoices nothing twice.
TEST_F(QuendaBatchInvoicingTest, ReleasesAreCappedAndAFinishedOrderIsNotInvoicedAgain) {
  schedule(item1_, 5);
  ASSERT_TRUE(run().success);
  EXPECT_EQ(quantities(), "0/0/3,0/0/0");
  const core::QuendaJobResult again = run("MSG-2");
  EXPECT_FALSE(again.success);
  EXPECT_EQ(answers("MSG-2"),
            std::vector<std::string>{"WARNING 0 " +
                                     text(") | Este pedido já foi finalizado anteriormente")});
  EXPECT_EQ(quantities(), "0/0/3,0/0/0");
  EXPECT_EQ(documents(), "1");

  // The stock check comes first: a shortage is told even when the order is finished.
  stock("P1", 4, 0);
  EXPECT_FALSE(run("MSG-3").success);
  EXPECT_EQ(answers("MSG-3"),
            std::vector<std::string>{
                "WARNING 0 " + text(") | Um ou mais itens não possuem saldo físico suficiente.")});
}

// A schedule or order that does not exist, and an order another workstation is invoicing, are
// told in one warning and change nothing.
TEST_F(QuendaBatchInvoicingTest, AMissingScheduleOrABusyOrderChangesNothing) {
  schedule(item1_, 1);
  const std::string before = quantities();
  EXPECT_FALSE(Faturar_Agenda_Umov("77", "MSG-1").success);
  {
    db::Connection other(params());
    invoicing::workbench::OrderInvoicingLock elsewhere({order_}, &other);
    ASSERT_TRUE(elsewhere.held());
    EXPECT_FALSE(run().success);
  }
  EXPECT_EQ(
      answers(),
      (std::vector<std::string>{
          "WARNING 0 (77) | A agenda não existe ou o seu pedido de venda não foi encontrado.",
          "WARNING 0 " +
              text(") | O pedido está sendo faturado em outra estação. Nada foi alterado.")}));
  EXPECT_EQ(quantities(), before);
  EXPECT_EQ(documents(), "0");
}

// An invoicing the run refuses (the sale's CFOP not registered here) turns the started row into a
// warning with what the run said, and the releases go back to what they were.
TEST_F(QuendaBatchInvoicingTest, ARefusedInvoicingIsAWarningAndTheReleasesGoBack) {
  schedule(item1_, 1);
  const std::string before = quantities();
  conn().execute("DELETE FROM Fiscal_Classification WHERE clas_pkey = '5102'");
  ui::UnattendedHost unattended;
  const core::QuendaJobResult result = run();
  EXPECT_FALSE(result.success);
  const std::vector<std::string> rows = answers();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], "WARNING 0 " + text(") | 01 - O faturamento não foi concluído: ") +
                         unattended.messages().back());
  EXPECT_NE(rows[0].find("CFOP"), std::string::npos) << rows[0];
  EXPECT_EQ(quantities(), before);
  EXPECT_EQ(documents(), "0");
}

// Two workstations running the same schedule at once invoice it once: the other is told the
// order is busy or already finished.
TEST_F(QuendaBatchInvoicingTest, TwoWorkstationsRunningOneScheduleInvoiceItOnce) {
  schedule(item1_, 2);
  const std::vector<int> outcomes =
      voq::test::run_as_processes(2, [&](int i, const std::function<void()>& together) {
        become_workstation();
        ui::UnattendedHost station;
        together();
        return Faturar_Agenda_Umov("10", "R" + std::to_string(i)).success ? 0 : 1;
      });
  EXPECT_EQ(outcomes[0] + outcomes[1], 1);
  EXPECT_EQ(documents(), "1");
  EXPECT_EQ(quantities(), "0/0/2,0/0/0");
  EXPECT_EQ(scalar("SELECT count(*) FROM VOQ_Interop_Messages WHERE itms_returned_name = 'OK'"),
            "2");
  EXPECT_EQ(scalar("SELECT count(*) FROM VOQ_Interop_Messages WHERE itms_returned_name ="
                   " 'WARNING'"),
            "1");
}

// The batch mode checks the job line before the job runs: the user must exist and the
// schedule be a number; the fields arrive upper-cased, the message id as the line gave it.
TEST_F(QuendaBatchInvoicingTest, TheJobLineIsCheckedAndRunsTheInstalledJob) {
  schedule(item1_, 1);
  using mod_Shared::ParseCommandLine;
  using mod_Shared::RunQuendaJobOnSession;
  EXPECT_NE(RunQuendaJobOnSession(ParseCommandLine("/QUENDA FATURAMENTO|srv|9999999999|10|m")), 0);
  EXPECT_NE(RunQuendaJobOnSession(ParseCommandLine("/QUENDA FATURAMENTO|srv|0000000001|1x|m")), 0);
  EXPECT_NE(RunQuendaJobOnSession(ParseCommandLine("/QUENDA FATURAMENTO|srv|0000000001")), 0);
  EXPECT_EQ(scalar("SELECT count(*) FROM VOQ_Interop_Messages"), "0");
  EXPECT_EQ(RunQuendaJobOnSession(ParseCommandLine("/QUENDA faturamento|srv|0000000001|10|msg-9")),
            0);
  EXPECT_EQ(answers("MSG-9").size(), 2u);
  EXPECT_EQ(Session().UserLogin, "ANA");
  EXPECT_EQ(documents(), "1");
}

// The profitability job runs as its own user; a list of users without it rebuilds nothing
// and the job says so with a failure.
TEST_F(QuendaBatchInvoicingTest, TheProfitabilityJobRunsAsItsOwnUser) {
  using mod_Shared::ParseCommandLine;
  using mod_Shared::RunQuendaJobOnSession;
  voq::test::ClockPin clock(vb::DateTime::from_parts(2026, 3, 31, 10, 0, 0),
                            {&Session().Connection()});
  EXPECT_NE(RunQuendaJobOnSession(ParseCommandLine("/QUENDA RENTABILIDADE|srv|x")), 0);
  EXPECT_EQ(RunQuendaJobOnSession(ParseCommandLine("/QUENDA RENTABILIDADE|srv|30")), 0);
  EXPECT_EQ(Session().UserKey, "7264918353");
  setting("QUENDA_RENTAB_USUARIOS", "0000000001");
  EXPECT_NE(RunQuendaJobOnSession(ParseCommandLine("/QUENDA RENTABILIDADE|srv|30")), 0);
}

}  // namespace
}  // namespace custom
