// The series change of a released order, a pending document or a request's order, with the
// refusals of a document past its pending state and of a series that does not fit its items;
// and the redefinition of an order's payment terms from the rows the sale-closing dialog left.
#include <gtest/gtest.h>

#include "core/clock/marn_generic_server_date.h"
#include "invoicing/screens/workbench/dialogs/frmFaturamento_AlterSerie.h"
#include "invoicing/screens/workbench/dialogs/workbench_order_commands.h"
#include "invoicing/tests/workbench_dialogs_fixture.h"
#include "platform/testing/clock_pin.h"

namespace invoicing::test {
namespace {

using namespace invoicing::workbench;

// Covers two commands that change a record through a dialog. Alterar_Serie checks the record,
// shows the series dialog modally and, after a save, calls the one refresh callback that suits the
// page and kind; the fixture logs those callbacks in a text, so a missing, extra or wrong refresh
// fails the comparison. Redefinir_Pagamento takes cash and term rows from a closing callback and
// replaces the order's installments once the change is confirmed; its tests compare the whole plan
// before and after. Host replies and modal handlers must be set before the command runs.
class SeriesChangeTest : public WorkbenchDialogsTest {
 protected:
  // Series '2' names no branch, 'S' belongs to '01001' and '9' is inactive, which gives the
  // dialog's list something to keep and something to leave out. Rows that already exist are kept,
  // so series '1' is named and activated by its own update.
  void SetUp() override {
    WorkbenchDialogsTest::SetUp();
    conn().execute(
        "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_modelo, seri_inativo,"
        " seri_filial, seri_default) VALUES ('2', 'Consumidor', '65', 0, '', 0),"
        " ('S', 'Serviços', 'NFSE', 0, '01001', 0), ('9', 'Inativa', '55', 1, '', 0)"
        " ON CONFLICT (seri_pkey) DO NOTHING");
    conn().execute(
        "UPDATE Fiscal_Series SET seri_name = 'Normal', seri_inativo = 0"
        " WHERE seri_pkey = '1'");
  }
  SeriesContext context(int page, const std::string& key, const std::string& kind) {
    SeriesContext c;
    c.page = page;
    c.key = key;
    c.kind = kind;
    c.refresh_grid = [this](const std::string& doc, const std::string& group) {
      calls += "grid(" + doc + "," + group + ");";
    };
    c.selection_changed = [this] { calls += "selection;"; };
    c.reload_requests = [this] { calls += "requests;"; };
    return c;
  }
  // Matching the key together with its " - " keeps series '2' from also matching a key such as
  // '20'. Without a match the save still runs, on whatever the dialog had selected.
  static void choose(frmFaturamento_AlterSerie& f, const std::string& series) {
    for (int i = 0; i < f.cboSerie.ListCount(); ++i)
      if (f.cboSerie.List(i).rfind(series + " - ", 0) == 0) f.cboSerie.user_select(i);
    f.cmdSave.user_click();
  }
  std::string calls;
};

TEST_F(SeriesChangeTest, ADocumentPastItsPendingStateIsRefusedWithoutTheDialog) {
  document("D1", "4");
  host.answer(kSeriesLocked, ui::vbOK);
  Alterar_Serie(context(0, "D1", "NFE"));
  EXPECT_EQ(calls, "");
  Alterar_Serie(context(0, "", "NFE"));  // no chosen row: nothing at all
}

TEST_F(SeriesChangeTest, TheChangeRefreshesWhatShowsTheRecord) {
  document("D1", "2");
  document("D2", "2");
  // Only D2 belongs to a group, so its refresh must pass the group and an empty document key,
  // while D1 passes its own key and an empty group.
  conn().execute(
      "UPDATE Fiscal_Document_Out_ex SET fiex_grupo_fiou_fkey = 'G' WHERE"
      " fiex_fiou_fkey = 'D2'");
  const std::string order = released_order({{"P1", 1}});
  // The order gets the branch that series 'S' belongs to, and an export date so that its clearing
  // can be seen.
  conn().execute("UPDATE Sell_Order SET vivi_site = '01001', vivi_expo_date = '2024-03-05'");
  struct Case {
    int page;
    std::string key, kind, series, refreshed, stored;
  } cases[] = {
      {0, "D1", "N", "2", "grid(D1,);",
       "SELECT fiou_seri || fiex_nfe_indFinal || fiex_nfe_indPres FROM Fiscal_Document_Out"
       " JOIN Fiscal_Document_Out_ex ON fiex_fiou_fkey = fiou_pkey WHERE fiou_pkey = 'D1'"},
      {0, "D2", "NFE", "1", "grid(,G);",
       "SELECT fiou_seri FROM Fiscal_Document_Out WHERE fiou_pkey = 'D2'"},
      {0, order, "P", "S", "selection;",
       "SELECT vivi_seri || (vivi_expo_date IS NULL) FROM Sell_Order"},
      {1, order, "", "2", "requests;",
       "SELECT vivi_seri || (vivi_expo_date IS NULL) FROM Sell_Order"},
  };
  // "211" is series 2 followed by 1 in both consumer fields. "Strue" is series S with the export
  // date now NULL; the last case runs on the same order, so there the date was already empty.
  const char* expected[] = {"211", "1", "Strue", "2true"};
  for (size_t n = 0; n < std::size(cases); ++n) {
    const Case& c = cases[n];
    SCOPED_TRACE(c.key + " " + c.kind);
    calls.clear();
    // The three are '1', '2' and 'S'; the inactive '9' is left out.
    host.on_modal<frmFaturamento_AlterSerie>([&](frmFaturamento_AlterSerie& f) {
      // The branch's active series, the default selected.
      EXPECT_EQ(f.cboSerie.ListCount(), 3);
      choose(f, c.series);
    });
    Alterar_Serie(context(c.page, c.key, c.kind));
    EXPECT_EQ(calls, c.refreshed);
    EXPECT_EQ(scalar(c.stored), expected[n]);
  }
  // Cancelled: nothing changes and nothing is refreshed.
  calls.clear();
  // D1 still has series 2 from the first case, so that is the value a cancel must leave.
  host.on_modal<frmFaturamento_AlterSerie>(
      [](frmFaturamento_AlterSerie& f) { f.cmdCancelar.user_click(); });
  Alterar_Serie(context(0, "D1", "N"));
  EXPECT_EQ(calls, "");
  EXPECT_EQ(scalar("SELECT fiou_seri FROM Fiscal_Document_Out WHERE fiou_pkey = 'D1'"), "2");
}

TEST_F(SeriesChangeTest, ASeriesThatDoesNotFitTheDocumentsItemsIsRefused) {
  document("D1", "2");
  product("SV");
  conn().execute("UPDATE Product SET prod_service = 1 WHERE prod_pkey = 'SV'");
  // With one product and one service on the document, 'S' is refused because of P1 and '1' because
  // of SV. The second refusal also shows that choosing the series the document already has is
  // checked as well.
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey)"
      " VALUES ('I1', 'D1', 'P1'), ('I2', 'D1', 'SV')");
  frmFaturamento_AlterSerie f;
  f.Show();
  f.VoqLoad("", "D1");
  host.answer(kNfseSeriesWithProducts, ui::vbOK);
  choose(f, "S");
  host.answer(kProductSeriesWithServices, ui::vbOK);
  choose(f, "1");
  EXPECT_TRUE(f.Visible());
  EXPECT_FALSE(f.Confirmado());
  EXPECT_EQ(scalar("SELECT fiou_seri FROM Fiscal_Document_Out WHERE fiou_pkey = 'D1'"), "1");
}

class PaymentTermsTest : public WorkbenchDialogsTest {
 protected:
  // Each installment reads number:days:percent:value:payment key:date. The key needs its '-'
  // because a NULL would drop the whole row from the aggregate, and the number is sorted as an
  // integer so that 10 would follow 9.
  std::string plan(const std::string& order) {
    return scalar(
        "SELECT string_agg(seto_sequ::int || ':' || seto_days || ':' || trim_scale(round(seto_perc,"
        " 4)) || ':' || trim_scale(round(seto_valu, 2)) || ':' || COALESCE(seto_acpa_fkey, '-')"
        " || ':' || to_char(seto_date, 'YYYY-MM-DD'), ' ' ORDER BY seto_sequ::int)"
        " FROM Sell_Order_ToReceive WHERE seto_vivi_fkey = $1",
        {db::Value(order)});
  }
};

TEST_F(PaymentTermsTest, CashRowsComeFirstAndEachRowIsItsShareOfTheOrderTotal) {
  // The cash row below carries no date and is stored with the current one, so the clock is fixed
  // for the session's connection too.
  voq::test::ClockPin pin(vb::DateTime::from_parts(2024, 3, 6, 9, 0, 0), {&Session().Connection()});
  const std::string order = released_order({{"P1", 1}}, {{0, 50}, {30, 50}});
  conn().execute("UPDATE Sell_Order SET vivi_valu = 1000 WHERE vivi_pkey = $1", {db::Value(order)});
  PaymentTermsContext ctx;
  ctx.order_key = order;
  std::string reloaded;
  ctx.reload_installments = [&reloaded](const std::string& key) { reloaded = key; };
  ctx.closing_dialog = [](const ClosingRequest& r, std::vector<PaymentRow>& cash,
                          std::vector<PaymentRow>& term) {
    EXPECT_EQ(r.total, 1000);
    EXPECT_EQ(r.cust_pkey, "C1");
    // The term rows are added before the cash row, yet the cash row must be numbered 1. Only the
    // key before " - " is stored, and an empty text becomes NULL.
    term.push_back({350, "BOL - Boleto", 30, vb::DateTime::from_parts(2024, 4, 5)});
    term.push_back({350, "", 60, vb::DateTime::from_parts(2024, 5, 5)});
    cash.push_back({300, "DIN - Dinheiro"});
    return true;
  };
  // Declining keeps both old installments and skips the reload callback.
  host.answer(kConfirmPaymentChange, ui::vbNo);
  Redefinir_Pagamento(ctx);
  EXPECT_EQ(reloaded, "");
  EXPECT_EQ(plan(order), "1:0:50:500:-:2024-04-01 2:30:50:500:-:2024-04-01");

  host.answer(kConfirmPaymentChange, ui::vbYes);
  Redefinir_Pagamento(ctx);
  EXPECT_EQ(reloaded, order);
  // Shares are taken from the order total of 1000: 300 gives 30 percent and each 350 gives 35. The
  // two earlier rows are gone, not added to.
  EXPECT_EQ(plan(order),
            "1:0:30:300:DIN:2024-03-06 2:30:35:350:BOL:2024-04-05 3:60:35:350:-:2024-05-05");
}

TEST_F(PaymentTermsTest, WithoutAnOrderTotalOrAClosingDialogNothingIsWritten) {
  const std::string order = released_order({{"P1", 1}}, {{0, 100}});
  // A percentage cannot be worked out from a total of zero, so the plan has to stay as it was.
  conn().execute("UPDATE Sell_Order SET vivi_valu = 0 WHERE vivi_pkey = $1", {db::Value(order)});
  const std::string before = plan(order);
  PaymentTermsContext ctx;
  ctx.order_key = order;
  // The context has no closing callback yet, and the command answers with a message instead of
  // calling an empty function.
  host.answer(kClosingNotAvailable, ui::vbOK);
  Redefinir_Pagamento(ctx);
  ctx.closing_dialog = [](const ClosingRequest&, std::vector<PaymentRow>& cash,
                          std::vector<PaymentRow>&) {
    cash.push_back({10, "DIN"});
    return true;
  };
  // The change is confirmed here, so it is the zero total alone that stops the write.
  host.answer(kConfirmPaymentChange, ui::vbYes);
  host.answer(kOrderWithoutTotal, ui::vbOK);
  Redefinir_Pagamento(ctx);
  EXPECT_EQ(plan(order), before);
  ctx.order_key = "";
  Redefinir_Pagamento(ctx);  // no chosen order: nothing is shown
}

}  // namespace
}  // namespace invoicing::test
