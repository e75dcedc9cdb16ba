// The customer ABC classification (ranking, classes, writing them under the right, in one
// transaction, from two workstations at once) and the ABC band editor the product browser asks
// through its hook.
#include <gtest/gtest.h>

#include "analytics/screens/abc/frmClassificacao_ABC.h"
#include "analytics/screens/abc/frmCurvaABC_Config.h"
#include "analytics/screens/analytics_commands.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/testing/support.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/dates.h"
#include "products/browser/product_browser_hooks.h"

namespace analytics {
namespace {

// Runs the ranking form and the band editor against a real database through their own buttons,
// with a scripted host answering the dialogs. SetUp starts a fresh session and seeds six customers
// and eight documents; ranked() then opens the form and processes a period of May 2024. What the
// form shows is read back with listed(), what it wrote to the customers with classes(). Answers
// must be queued before the click that raises the dialog. The forms are shared instances, so
// TearDown unloads them and the next test starts on new ones.
class CustomerAbcTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in();
    // Every customer starts in class E, which no ranking here gives, so "EEEEEE" proves that
    // nothing was written.
    conn().execute_script(
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_venda) VALUES"
        " ('VEND', 'VEND', 'VENDA', 1), ('REME', 'REME', 'REMESSA', 0);"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_alia, cust__abc) VALUES"
        " ('C1', '000001', 'UM', 'E'), ('C2', '000002', 'DOIS', 'E'), ('C3', '000003', 'TRES',"
        " 'E'), ('C4', '000004', 'QUATRO', 'E'), ('C5', '000005', 'CINCO', 'E'),"
        " ('C6', '000006', 'SEIS', 'E');");
    // 50, 30, 10, 5 and 5 in May 2024 (one on its last second); what does not count: a
    // cancelled document, a shipment that is no sale, a sale of June.
    document("N1", "C1", "2024-05-02", "4", "VEND", "50");
    document("N2", "C2", "2024-05-10", "4", "VEND", "30");
    document("N3", "C3", "2024-05-31 23:59:59", "4", "VEND", "10");
    document("N4", "C4", "2024-05-15", "4", "VEND", "5");
    document("N5", "C5", "2024-05-15", "4", "VEND", "5");
    document("N6", "C6", "2024-05-15", "6", "VEND", "900");
    document("N7", "C6", "2024-05-15", "4", "REME", "900");
    document("N8", "C6", "2024-06-01", "4", "VEND", "900");
  }
  // The key doubles as the document number. Movement and status are bound in the opposite order to
  // the parameters: movement is $4, status $5.
  void document(const char* key, const char* customer, const char* when, const char* status,
                const char* movement, const char* value) {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_cust_fkey, fiou_date,"
        " fiou_moty_fkey, fiou_stat, fiou_valu) VALUES ($1, $1, $2, $3::timestamp, $4, $5,"
        " $6::numeric)",
        {db::Value(key), db::Value(customer), db::Value(when), db::Value(movement),
         db::Value(status), db::Value(value)});
  }
  void may_change_customers() {
    grant_form_rights({.menu = "MNU_CADASTRO_CLIENTES", .form = "frmCustomer"});
  }
  // Both days belong to the period: with the default 31 as last day, the sale at 23:59:59 on the
  // 31st is ranked.
  frmClassificacao_ABC& ranked(int first_day = 1, int last_day = 31) {
    frmClassificacao_ABC& f = Forms().get<frmClassificacao_ABC>();
    f.Show();
    f.dtpInicio.SetValue(vb::DateSerial(2024, 5, first_day));
    f.dtpFim.SetValue(vb::DateSerial(2024, 5, last_day));
    f.cmdProcessar.user_click();
    return f;
  }
  // Each row as the grid lists it: group captions, then code|alias|billing|share|class.
  static std::string listed(frmClassificacao_ABC& f) {
    std::string out;
    for (const ui::ReportRow* row : f.rptABC.Rows()) {
      // Group rows are dealt with first and skipped, because the code below dereferences the row's
      // record.
      if (row->GroupRow()) {
        out += "[" + row->Caption() + "]\n";
        continue;
      }
      const ui::ReportRecord& r = *row->Record();
      for (int c = 0; c <= frmClassificacao_ABC::kAbc; ++c)
        out += (c ? "|" : "") + r.Item(c).display_text();
      out += "\n";
    }
    return out;
  }
  // One letter per customer in key order, so the first letter is C1's and the last C6's.
  std::string classes() {
    std::string out;
    for (db::Recordset rs = conn().open("SELECT cust__abc FROM Customer ORDER BY cust_pkey");
         !rs.EOF_(); rs.MoveNext())
      out += rs.Fields(0).Value().text_or_empty();
    return out;
  }
  void TearDown() override {
    Forms().unload<frmClassificacao_ABC>();
    Forms().unload<frmCurvaABC_Config>();
    SessionTest::TearDown();
  }
  ui_test::TestHost host;
};

// The share is what remains from this rank downwards, over the total of 100: DOIS has
// (30+10+5+5)/100 = 50%, TRES 20%, QUATRO 10%. A reaches down to 20% inclusive and B to 10%
// inclusive, so TRES is still A and QUATRO still B. The amounts in the captions (80, 20, 10) are
// not the sums of the rows beneath them (90, 5, 5). SEIS, with nothing that counts, is listed last
// in C.
TEST_F(CustomerAbcTest, RanksEveryCustomerIntoTheEightyTenTenBandsGroupedByClass) {
  frmClassificacao_ABC& f = ranked();
  EXPECT_EQ(listed(f),
            "[Classificação: A - R$ 80,00]\n"
            "000001|UM|R$ 50,00|100,00%|A\n"
            "000002|DOIS|R$ 30,00|50,00%|A\n"
            "000003|TRES|R$ 10,00|20,00%|A\n"
            "[Classificação: B - R$ 20,00]\n"
            "000004|QUATRO|R$ 5,00|10,00%|B\n"
            "[Classificação: C - R$ 10,00]\n"
            "000005|CINCO|R$ 5,00|5,00%|C\n"
            "000006|SEIS|R$ 0,00|0,00%|C\n");
  EXPECT_TRUE(f.cmdAplicar.Enabled());
}

TEST_F(CustomerAbcTest, ApplyingWritesEveryClassOnceConfirmedAndOnlyWithTheRight) {
  frmClassificacao_ABC& f = ranked();
  // Without the right to change customers nothing is asked and nothing written.
  host.answer(ui::vbOK);
  f.cmdAplicar.user_click();
  EXPECT_EQ(classes(), "EEEEEE");
  // Granted while the form is already open, and the next click gets as far as the question: the
  // right is looked up at the click, not when the form loads.
  may_change_customers();
  host.answer(kConfirmAbc, ui::vbNo);
  f.cmdAplicar.user_click();
  EXPECT_EQ(classes(), "EEEEEE");
  // Collapsed groups are written too.
  f.cmdCollapse.user_click();
  // Two dialogs follow one click, the question and then the notice that the classes were applied.
  host.answer(kConfirmAbc, ui::vbYes);
  host.answer(kAbcApplied, ui::vbOK);
  f.cmdAplicar.user_click();
  EXPECT_EQ(classes(), "AAABCC");
}

// The right is granted first, so a missing right cannot be what keeps the classes at E.
TEST_F(CustomerAbcTest, APeriodWithoutBillingClassifiesNobodyAndAReversedOneIsRefused) {
  may_change_customers();
  // No sale falls on 20 or 21 May, so the total is zero; the rows are still listed, with 0% and
  // "?" for a class.
  frmClassificacao_ABC& f = ranked(20, 21);
  EXPECT_NE(listed(f).find("000001|UM|R$ 0,00|0,00%|?"), std::string::npos);
  host.answer(kAbcNothingBilled, ui::vbOK);
  f.cmdAplicar.user_click();
  EXPECT_EQ(classes(), "EEEEEE");
  host.answer(kAbcReversedPeriod, ui::vbOK);
  // The end is still 21 May, so a start on the 22nd reverses the period.
  f.dtpInicio.SetValue(vb::DateSerial(2024, 5, 22));
  f.cmdProcessar.user_click();
}

// Two workstations apply their rankings at once: each applies whole, one after the other.
TEST_F(CustomerAbcTest, TwoWorkstationsApplyingAtOnceEachWriteTheirWholeRanking) {
  may_change_customers();
  // Each child takes its own connection and dialog host and ranks before together(), so that only
  // the two clicks compete. It reports through its exit status: 0 when exactly two dialogs came
  // up, the question and the notice.
  const std::vector<int> status = voq::test::run_as_processes(2, [&](int i, auto together) {
    become_workstation();
    ui_test::TestHost child_host;
    frmClassificacao_ABC& f = ranked(i == 0 ? 1 : 10, 31);
    child_host.answer(kConfirmAbc, ui::vbYes);
    child_host.answer(kAbcApplied, ui::vbOK);
    together();
    f.cmdAplicar.user_click();
    return child_host.dialogs().size() == 2 ? 0 : 1;
  });
  EXPECT_EQ(status, (std::vector<int>{0, 0}));
  // From the 1st: AAABCC; from the 10th (C1 billed nothing then): CAAABC. Never a mix.
  const std::string written = classes();
  // From the 10th the total is 50: C2 100%, C3 40%, C4 20%, C5 10%, C1 and C6 nothing. The
  // rankings differ on C1, C4 and C5, so interleaved writes would show, for instance as "AAAABC".
  EXPECT_TRUE(written == "AAABCC" || written == "CAAABC") << written;
}

// Band C is whatever A and B leave of 100: 80 and 15 leave 5, and 70 and 15 leave 15. The captions
// count down from 100, so with A at 70 band B runs from 30% to 15%.
TEST_F(CustomerAbcTest, TheBandEditorRecomputesBandCAndRefusesEmptyBands) {
  frmCurvaABC_Config& f = Forms().get<frmCurvaABC_Config>();
  f.Show();
  EXPECT_EQ(f.txtFaixa_C.Value(), 5);
  EXPECT_EQ(f.panFaixa_A.Caption(), "De 100% a 20");
  EXPECT_EQ(f.panFaixa_B.Caption(), "De 20%  a 5%");
  EXPECT_EQ(f.panFaixa_C.Caption(), "De 5%  a 0%");
  f.txtFaixa_A.user_enter(70);
  f.txtFaixa_B.SetFocus();
  EXPECT_EQ(f.txtFaixa_C.Value(), 15);
  EXPECT_EQ(f.panFaixa_B.Caption(), "De 30%  a 15%");
  f.txtFaixa_A.user_enter(60);
  // 60 and 40 use up the whole 100 and leave band C at 0, which OK refuses.
  f.txtFaixa_B.user_enter(40);
  host.answer(kBandNotPositive, ui::vbOK);
  f.cmdOk.user_click();
  EXPECT_FALSE(f.Sucess());
}

// The editor is modal, so the handler that plays the user has to be registered before ask() is
// called; it runs while ask() waits for the form to close.
TEST_F(CustomerAbcTest, TheProductBrowserAsksAFreshBandEditorThroughItsHook) {
  install_report_selection_services();
  const auto& ask = products::browser::product_browser_services().abc_bands;
  ASSERT_TRUE(ask);
  host.on_modal<frmCurvaABC_Config>([](frmCurvaABC_Config& f) {
    EXPECT_EQ(f.txtFaixa_A.Value(), 80);
    f.txtFaixa_A.user_enter(70);
    // 70 and 20 leave 10 for band C, so OK accepts the bands.
    f.txtFaixa_B.user_enter(20);
    f.cmdOk.user_click();
  });
  const std::optional<products::browser::AbcBands> bands = ask();
  ASSERT_TRUE(bands);
  EXPECT_EQ(bands->a, 70);
  EXPECT_EQ(bands->b, 20);
  // The next one opens on the defaults again; closed without saving it gives nothing.
  host.on_modal<frmCurvaABC_Config>([](frmCurvaABC_Config& f) {
    EXPECT_EQ(f.txtFaixa_A.Value(), 80);
    f.Unload();
  });
  EXPECT_FALSE(ask());
}

}  // namespace
}  // namespace analytics
