// The inbound document reports: the selection formula of the filters, the accountant's list
// filled for the workstation from the purchases and the returns of purchase of the period, and
// every report type previewed from the menu.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/tests/session_test.h"
#include "platform/reports/page.h"
#include "platform/testing/clock_pin.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "purchasing/inbound/browse/inbound_report_store.h"
#include "purchasing/screens/inbound/browse/frm_Fiscal_Document_In_Report.h"
#include "purchasing/screens/inbound/browse/inbound_browse_commands.h"
#include "shell/commands/command_registry.h"

namespace purchasing::inbound {
namespace {

namespace rp = reports;

// The year is fixed at 2025 and the month defaults to March, the month of the seeded documents and
// of the pinned clock, so day(31) is the last day of the tested period.
vb::DateTime day(int d, int m = 3) { return vb::DateTime::from_parts(2025, m, d); }

// The end day is turned into an exclusive bound on the following day: day(31) gives "<
// DATE(2025,04,01)", so a document stamped late on the 31st still matches. The period kind is left
// at its default here, and the dates then apply to fiin_date.
TEST(InboundReportFormula, TheFiltersBecomeBracketedAlternativesAndThePeriodByDays) {
  rp::InboundReportFilter f;
  f.suppliers = {"K1"};
  f.families = {"F1", "F2"};
  f.from = day(1);
  f.to = day(31);
  EXPECT_EQ(rp::selection_formula(f),
            " ({fiscal_document_in.fiin_dist_fkey} = 'K1' ) AND  ({product.prod_fal3_fkey} = 'F1'"
            " OR {product.prod_fal3_fkey} = 'F2' ) AND {fiscal_document_in.fiin_date} >="
            " DATE(2025,03,01) AND {fiscal_document_in.fiin_date} < DATE(2025,04,01) ");
  rp::InboundReportFilter g;
  // A quote inside a key has to be doubled, or it would end the literal early: 01O'1 becomes
  // '01O''1'. The product key gets the same treatment.
  g.movement_types = {"01O'1"};
  g.product = "P'1";
  g.period = rp::Period::Entry;
  g.from = day(2);
  g.to = day(3);
  EXPECT_EQ(rp::selection_formula(g),
            " ({fiscal_document_in.fiin_moty_fkey} = '01O''1' ) AND"
            " {fiscal_document_in_item.fiit_prod_fkey} = 'P''1' AND"
            " {fiscal_document_in.fiin_in___date} >= DATE(2025,03,02) AND"
            " {fiscal_document_in.fiin_in___date} < DATE(2025,03,04) ");
  // The two dates are still set on g. Period::None alone must keep them out of the formula, and
  // with no other filter left the result is an empty text, without a dangling AND.
  g.period = rp::Period::None;
  g.movement_types.clear();
  g.product.clear();
  EXPECT_EQ(rp::selection_formula(g), "");
}

class InboundReportsTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    clock_.emplace(vb::DateTime::from_parts(2025, 3, 15, 10, 0, 0),
                   std::initializer_list<db::Connection*>{&conn(), &Session().Connection()});
    sign_in();
    // The branch code ties the session to the seeded SP site and to fiou_site of the returns. The
    // delivery state is measured against that site: R3 goes to SP and takes 5202 from
    // moty_cfop_code, R1 goes to RJ and takes 6202 from moty_cfop_oust.
    Session().BranchCode = "001";
    // Purchases E1 (two items of P1), E2 (another supplier), E3 without items, E4 not a
    // purchase, E5 entered at the last minute of the 31st; returns R1 (printed, delivered out of
    // the branch's state), R2 (not printed), R3 of another product.
    conn().execute_script(R"(
INSERT INTO Site (site_pkey, site_ente, site_site, site_desc, site_stat, site_coun)
  VALUES ('01001', '01', '001', 'MATRIZ', 'SP', 'BRASIL') ON CONFLICT DO NOTHING;
INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES
  ('01000001', '000001', 'AÇOS'), ('01000002', '000002', 'TINTAS');
INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit) VALUES
  ('P1', '1001', 'PARAFUSO', 'UN'), ('P2', '1002', 'PORCA', 'UN');
INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_compra, moty_devo_compra,
  moty_cfop_code, moty_cfop_oust, moty_cfop_ouco) VALUES
  ('01C', 'C', 'Compra', 1, 0, NULL, NULL, NULL),
  ('01D', 'D', 'Devolução de Compra', 0, 1, '5202', '6202', '7202'),
  ('01X', 'X', 'Outra Entrada', 0, 0, NULL, NULL, NULL);
INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_moty_fkey, fiin_clas_fkey,
  fiin_tax1_valu, fiin_tax2_valu, fiin_prod_valu, fiin_valu, fiin_date, fiin_in___date,
  fiin_dist_fkey) VALUES
  ('E1', '0000000001', '01C', '1102', 18, 5, 100, 123.45, '2025-02-27', '2025-03-02', '01000001'),
  ('E2', '0000000002', '01C', '1102', 0, 0, 50, 50, '2025-03-05', '2025-03-05', '01000002'),
  ('E3', '0000000003', '01C', '1102', 0, 0, 10, 10, '2025-03-05', '2025-03-05', '01000001'),
  ('E4', '0000000004', '01X', '1949', 0, 0, 10, 10, '2025-03-05', '2025-03-05', '01000001'),
  ('E5', '0000000005', '01C', '1102', 0, 0, 10, 10, '2025-03-31 23:59:30',
   '2025-03-31 23:59:30', '01000001');
INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey, fiit_qty,
  fiit_unit_pric) VALUES
  ('I1', 'E1', 'P1', 1, 50), ('I2', 'E1', 'P1', 1, 50), ('I3', 'E2', 'P1', 1, 50),
  ('I4', 'E4', 'P1', 1, 10), ('I5', 'E5', 'P1', 1, 10);
INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_moty_fkey, fiou_deli_stat,
  fiou_deli_coun, fiou_tax1_valu, fiou_tax2_valu, fiou_prod_valu, fiou_valu, fiou_date, fiou_site,
  fiou_stat) VALUES
  ('R1', '000501', '01D', 'RJ', 'BRASIL', 1.8, 0.5, 10, 12.3, '2025-03-10', '001', '4'),
  ('R2', '000502', '01D', 'SP', 'BRASIL', 0, 0, 10, 10, '2025-03-10', '001', '1'),
  ('R3', '000503', '01D', 'SP', 'BRASIL', 0, 0, 10, 10, '2025-03-10', '001', '4');
INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey, fiot_qty) VALUES
  ('RI1', 'R1', 'P1', 1), ('RI2', 'R2', 'P1', 1), ('RI3', 'R3', 'P2', 1);
INSERT INTO report_fiscal_document_in (rfdi_pkey, rfdi_comp_name, rfdi_valu_total)
  VALUES ('OLD', 'ESTACAO2', 0);
)");
  }
  // Previews and the filter form go first, then the clock pin, because the pin was given the
  // connections that belong to the session torn down last.
  void TearDown() override {
    frmPreview_Crystal::close_all();
    Forms().unload<frm_Fiscal_Document_In_Report>();
    clock_.reset();
    SessionTest::TearDown();
  }
  // Flattens one workstation's rows into "key:cfop:total:supplier", ordered by key so the
  // comparison is stable. COALESCE is needed because one NULL would make the whole concatenation
  // NULL and string_agg would silently drop that row. The float8 cast removes trailing zeros, and
  // a workstation without rows gives an empty text.
  std::string rows(const std::string& workstation) {
    db::Recordset rs = conn().open(
        "SELECT string_agg(rfdi_pkey || ':' || COALESCE(rfdi_cfop, '-') || ':' ||"
        " rfdi_valu_total::float8 || ':' || COALESCE(rfdi_dist_fkey, '-'), ',' ORDER BY rfdi_pkey)"
        " FROM report_fiscal_document_in WHERE rfdi_comp_name = $1",
        {db::Value(workstation)});
    return rs.Fields(0).Value().text_or_empty();
  }
  ui_test::TestHost host;
  std::optional<voq::test::ClockPin> clock_;
};

// By entry date E1 counts, since it entered on 2 March although issued on 27 February. E3 has no
// items, E4 is not a purchase and R2 is not printed, so none of them appears.
TEST_F(InboundReportsTest, TheAccountantsListHoldsThePurchasesAndPrintedReturnsOfThePeriod) {
  rp::InboundReportFilter f;
  f.period = rp::Period::Entry;
  f.from = day(1);
  f.to = day(31);
  // The workstation name carries accents and quotes on purpose: it must be stored and matched as
  // plain data, both by the fill and by the query in rows().
  rp::fill_accountant_list(conn(), f, "ESTAÇÃO 'A'");
  // One row a document however many items; the return's CFOP from its delivery state; the last
  // minute of the end day belongs to the period.
  EXPECT_EQ(rows("ESTAÇÃO 'A'"),
            "E1:1102:123.45:01000001,E2:1102:50:01000002,E5:1102:10:01000001,R1:6202:12.3:-,"
            "R3:5202:10:-");
  // By issue date E1 (issued in February) leaves; a supplier restricts the purchases only; a
  // product both halves. The fill replaces the workstation's rows and no other's.
  f.period = rp::Period::Issue;
  // Only E2 comes from supplier 01000002. R1 stays because returns ignore the supplier filter,
  // while R3 drops out through its product P2.
  f.suppliers = {"01000002"};
  f.product = "P1";
  rp::fill_accountant_list(conn(), f, "ESTAÇÃO 'A'");
  EXPECT_EQ(rows("ESTAÇÃO 'A'"), "E2:1102:50:01000002,R1:6202:12.3:-");
  // The other workstation's row was seeded without a CFOP or supplier, hence the two dashes.
  EXPECT_EQ(rows("ESTACAO2"), "OLD:-:0:-");
}

TEST_F(InboundReportsTest, EveryReportTypePreviewsFromTheMenu) {
  // The report files are read from the source tree. The setting is given with its trailing slash.
  conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'Report_Directory'",
                 {db::Value(voq::test::source_path("purchasing/reports") + "/")});
  shell::CommandRegistry registry;
  add_inbound_browse_commands(registry);
  const auto* command = registry.find("CALL_Rpt_Fiin");
  ASSERT_NE(command, nullptr);
  (*command)();
  auto& f = Forms().get<frm_Fiscal_Document_In_Report>();
  ASSERT_TRUE(f.Visible());
  // The answer is registered before the click because the message is raised while the click runs.
  // With no type chosen, the click must stop before filling the accountant's list, which the empty
  // rows() below confirms.
  host.answer("Especifique o Tipo de Relatório!", ui::vbOK);
  f.cmdPrinter_Click();
  EXPECT_EQ(rows("ESTACAO1"), "");
  // Eleven types outside the customer's own database.
  ASSERT_EQ(f.cboType.ListCount(), 11);
  f.dtpEmissaoInicio.SetValue(day(1));
  f.dtpEmissaoFinal.SetValue(day(31));
  // Each type is printed through the same form with the same dates, so only the list index changes
  // between passes. SCOPED_TRACE names the type in a failure.
  for (int i = 0; i < f.cboType.ListCount(); ++i) {
    f.cboType.SetListIndex(i);
    SCOPED_TRACE(f.cboType.Text());
    f.cmdPrinter_Click();
    // Looks for the visible preview among the host's open forms. The pointer is reset on each
    // pass, and the previews are closed at the end of the pass, so a type that opens nothing
    // cannot be credited with the previous type's preview.
    const frmPreview_Crystal* preview = nullptr;
    for (ui::Form* form : host.forms())
      if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) preview = p;
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(preview->pages(), nullptr);
    EXPECT_EQ(preview->Caption(), "Notas de Entrada - PREVIEW");
    const std::vector<std::string> lines = ::reports::page_lines(*preview->pages(), 0);
    const auto has = [&](const std::string& text) {
      return std::any_of(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("Período de 01/03/2025 a 31/03/2025"));
    // The last minute of the end day is in the period.
    if (i == 0) EXPECT_TRUE(has("0000000005"));
    if (f.cboType.Text().find("Contador") != std::string::npos) {
      EXPECT_TRUE(has("000501"));
      // No filter but the dates is set, and E1 is absent, so the form works by issue date here: E1
      // was issued in February. The rows are stored under ESTACAO1, the name of the session's
      // workstation.
      EXPECT_EQ(rows("ESTACAO1"),
                "E2:1102:50:01000002,E5:1102:10:01000001,R1:6202:12.3:-,"
                "R3:5202:10:-");
    }
    frmPreview_Crystal::close_all();
  }
}

}  // namespace
}  // namespace purchasing::inbound
