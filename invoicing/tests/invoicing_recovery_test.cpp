// Nothing is lost between the document and its receivables: a failure while the titles are made
// and a process killed after the document was written both leave the order released with no
// document, stock exit or title, and the next run invoices it whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/data/marn_generic_transaction.h"
#include "invoicing/tests/invoicing_fixture.h"

namespace invoicing::test {
namespace {

class InvoicingRecoveryTest : public InvoicingTest {
 protected:
  // What the order, its document, the stock and the receivables say once it is invoiced.
  std::string invoiced_state(const std::string& order) {
    return scalar(
        "SELECT (SELECT count(*) FROM Fiscal_Document_Out) || '/' || (SELECT"
        " string_agg(trim_scale(seli_qty_faturar) || ':' || trim_scale(seli_qty_faturado), ',')"
        " FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1) || '/' || (SELECT"
        " trim_scale(sum(kard_qtde)) FROM Kardex WHERE kard_fiou_fkey IS NOT NULL) || '/' ||"
        " (SELECT trim_scale(sum(tore_valu)) FROM Account_ToReceive) || '/' || (SELECT"
        " trim_scale(fiou_valu) FROM Fiscal_Document_Out)",
        {order});
  }
};

TEST_F(InvoicingRecoveryTest, ATitleThatFailsUndoesTheDocumentItsStockAndTheOtherTitles) {
  const std::string order = released_order({{"P1", 4, 25}}, {{30, 50}, {60, 50}});
  // The second title is refused by the server, after the first was written.
  conn().execute(
      "CREATE FUNCTION refuse_second_title() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
      " IF NEW.tore_sequ = '0002' THEN RAISE EXCEPTION 'título recusado'; END IF;"
      " RETURN NEW; END $$;"
      "CREATE TRIGGER refuse_second_title BEFORE INSERT ON Account_ToReceive FOR EACH ROW"
      " EXECUTE FUNCTION refuse_second_title()");
  const std::string before = footprint();
  host.answer(ui::vbOK);  // the error handler's report
  host.answer(ui::vbOK);  // the run's message
  std::string key = "unchanged";
  EXPECT_FALSE(invoice({order}, key));
  EXPECT_EQ(key, "unchanged");
  ASSERT_EQ(host.dialogs().size(), 2u);
  EXPECT_EQ(host.dialogs().back().text.rfind(kRunFailedMessage, 0), 0u);
  EXPECT_EQ(footprint(), before);
  EXPECT_EQ(Session().Connection().transaction_depth(), 0);

  conn().execute("DROP TRIGGER refuse_second_title ON Account_ToReceive");
  ASSERT_TRUE(invoice({order}, key));
  EXPECT_EQ(invoiced_state(order), "1/0:4/4/100/100");
}

TEST_F(InvoicingRecoveryTest, AProcessKilledAfterTheDocumentLeavesTheOrderToTheNextRun) {
  const std::string order = released_order({{"P1", 4, 25}}, {{30, 50}, {60, 50}});
  const std::string before = footprint();

  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A second workstation: the connections inherited from the test are the parent's and are
    // left alone (not even closed); the child works on one of its own and never returns.
    close(ready[0]);
    (void)Session().release_connection().release();
    Session().set_connection(std::make_unique<db::Connection>(params()));
    Marn_Generic::ResetTransactionState();
    InvoicingRun doomed;
    doomed.before_receivables = [&](const std::string&) {
      (void)!write(ready[1], "x", 1);
      for (;;) pause();
    };
    std::string key;
    std::vector<std::string> requests;
    bool more = false;
    doomed.Faturar({order}, key, true, requests, more);
    _exit(3);
  }
  close(ready[1]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1) << "the child did not reach its receivables";
  close(ready[0]);
  ASSERT_EQ(kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));

  EXPECT_EQ(footprint(), before);
  std::string key;
  ASSERT_TRUE(invoice({order}, key)) << ::testing::PrintToString(host.dialog_texts());
  EXPECT_EQ(invoiced_state(order), "1/0:4/4/100/100");
}

}  // namespace
}  // namespace invoicing::test
