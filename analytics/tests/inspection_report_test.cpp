// The customer-visit report form: its formula (the list of customers not visited reads the
// view and the customers' own sellers, with no period), the refusal without a report, and a
// print whose page text shows only the visits selected.
#include <gtest/gtest.h>

#include "analytics/screens/report_selection/frmInspectionReport.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/reports/page.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"

namespace analytics::report_selection {
namespace {

// Checks the visit report form in two ways: by the selection formula that its filters produce, and
// by the text of a page it really prints. Each test works on a newly loaded form from open(), sets
// pickers, dates and report type, then calls Montar_Filtro() or the print handler. A printed
// report is found by searching the host's forms for the visible preview. Previews are forms of
// their own, so TearDown closes them besides unloading the report form.
class InspectionReportTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in();
    // Only the description registered for 'sein' may reach the visit type list; the 'cust' one is
    // there to be left out.
    conn().execute(
        "INSERT INTO voq_typedescription (tyde_pkey, tyde_tabl, tyde_desc) VALUES"
        " ('T1', 'sein', 'Prospecção'), ('T2', 'cust', 'Outra')");
  }
  void TearDown() override {
    Forms().unload<frmInspectionReport>();
    frmPreview_Crystal::close_all();
    SessionTest::TearDown();
  }
  // Unloading first gives a form in its opening state, even if the test had one open already.
  frmInspectionReport& open() {
    Forms().unload<frmInspectionReport>();
    frmInspectionReport& f = Forms().get<frmInspectionReport>();
    f.Show();
    return f;
  }
  ui_test::TestHost host;
};

TEST_F(InspectionReportTest, TheNotVisitedListReadsTheViewWithoutPeriod) {
  frmInspectionReport& f = open();
  EXPECT_EQ(f.cboTipo.ListCount(), 2);  // "<TODOS>" and the one visit type
  f.dtpEmissaoInicio.SetValue(vb::DateTime::from_parts(2025, 5, 1));
  f.dtpEmissaoFinal.SetValue(vb::DateTime::from_parts(2025, 5, 31));
  f.perVendedor.AddEntry("010010000007", "Ana");
  f.cboType.SetListIndex(0);
  EXPECT_TRUE(f.dtpEmissaoInicio.Enabled());
  // The last day is included by comparing with the day after: 31 May becomes "before 1 June", so
  // visits at any hour of the 31st are selected.
  EXPECT_EQ(f.Montar_Filtro(),
            "({seller_inspection.sein_sell_fkey} = '010010000007') AND"
            " {seller_inspection.sein_date} >= date(2025,05,01) AND"
            " {seller_inspection.sein_date} < date(2025,06,01) ");
  // The dates and the seller stay as entered. For this report the period drops out of the formula,
  // and the seller is matched on the customer record instead of on the visit.
  f.cboType.SetListIndex(3);
  EXPECT_FALSE(f.dtpEmissaoInicio.Enabled());
  f.perCliente.AddEntry("01000001", "C");
  f.cboTipo.SetListIndex(1);
  EXPECT_EQ(f.Montar_Filtro(),
            "({vw_inspection_not_top.sein_cust_fkey} = '01000001') AND"
            " ({customer.cust_sell_fkey} = '010010000007') AND"
            " {vw_inspection_not_top.sein_tyde_fkey} = 'T1' ");
  // Clearing keeps the chosen report and with it the disabled dates; the customer, seller and
  // visit type are emptied, so no clause is left.
  f.cmdClear_Click();
  EXPECT_EQ(f.cboType.ListIndex(), 3);
  EXPECT_FALSE(f.dtpEmissaoInicio.Enabled());
  EXPECT_EQ(f.Montar_Filtro(), "");
}

TEST_F(InspectionReportTest, AVisitSummaryPreviewsTheSelectedVisits) {
  // Both visits of Cliente Beta must stay out for different reasons: V2 is on 1 June, V3 is inside
  // the period but has no visit type. If either slipped in, the name would appear on the page.
  conn().execute_script(
      "INSERT INTO Customer (cust_pkey, cust_code, cust_desc) VALUES ('01000001', '000001',"
      " 'Cliente Alfa'), ('01000002', '000002', 'Cliente Beta');"
      "INSERT INTO Seller_Inspection (sein_pkey, sein_cust_fkey, sein_sell_fkey, sein_date,"
      " sein_tyde_fkey) VALUES ('V1', '01000001', 'S1', '2025-05-31 17:45', 'T1'),"
      " ('V2', '01000002', 'S1', '2025-06-01 08:00', 'T1'),"
      " ('V3', '01000002', 'S1', '2025-05-10 08:00', NULL)");
  // Updates the setting if it is already there, so the report definitions are read from the source
  // tree in either case.
  conn().execute(
      "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('Report_Directory', $1)"
      " ON CONFLICT (upper(sett_pkey::text), btrim(coalesce(sett_site::text, '')))"
      " DO UPDATE SET sett_valu = excluded.sett_valu",
      {db::Value(voq::test::source_path("analytics/reports"))});
  frmInspectionReport& f = open();
  // No report type is chosen yet, so the first print only raises this message; the second one,
  // further down, prints.
  host.answer("Especifique o Tipo de Relatório!", ui::vbOK);
  f.cmdPrinter_Click();
  f.cboType.SetListIndex(0);
  f.dtpEmissaoInicio.SetValue(vb::DateTime::from_parts(2025, 5, 1));
  f.dtpEmissaoFinal.SetValue(vb::DateTime::from_parts(2025, 5, 31));
  f.cboTipo.SetListIndex(1);
  f.cmdPrinter_Click();
  std::shared_ptr<reports::Report> shown;
  for (ui::Form* form : host.forms())
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) shown = p->report();
  // Stops the test here when no preview opened, since the lines below dereference the report.
  ASSERT_TRUE(shown);
  std::string text;
  for (const std::string& l : reports::page_lines(shown->Render(), 0)) text += l + "\n";
  EXPECT_NE(text.find("Cliente Alfa"), std::string::npos) << text;  // the last day's evening
  EXPECT_EQ(text.find("Cliente Beta"), std::string::npos) << text;  // June; no visit type
  // The heading shows the last day as typed, although the formula compares with 1 June.
  EXPECT_NE(text.find("Período de 01/05/2025 a 31/05/2025"), std::string::npos) << text;
}

}  // namespace
}  // namespace analytics::report_selection
