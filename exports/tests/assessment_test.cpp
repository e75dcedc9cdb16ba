// The tax assessment screen on the real database: the run from the screen's choices, its rows
// per workstation, the ICMS, IPI and federal-tax tabs, the reports, a failed run that keeps the
// previous rows, and two workstations assessing at once.
#include <gtest/gtest.h>

#include <thread>

#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/tests/session_test.h"
#include "exports/assessment/assessment_run.h"
#include "exports/screens/assessment/frmApuracao.h"
#include "platform/reports/page.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"

namespace exports::assessment {
namespace {

// Fixture for a signed-in station with a small set of documents around January 2024. The tests
// either call run_assessment directly with a filter and a station name, or drive frmApuracao
// through its controls. The screen's own runs write under "ESTACAO1", so direct runs with that
// name can be checked in the same way. Expected amounts follow from the rows inserted in SetUp; a
// change there shifts counts and totals in several tests.
class AssessmentTest : public voq::test::SessionTest {
 protected:
  // The session is reset before the base class sets it up, so nothing from an earlier test remains
  // in it. Signing in comes before the inserts.
  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in();
    // January should give five rows: two items of 01F1, one of 01F2, and one each of 01E1 and
    // 01E2. The others probe the limits: 01F2 is dated 23:30 on the last day, 01F3 has status 2,
    // 01F4 falls on 1 February, and 01E1 was issued in December but entered in January.
    conn().execute_script(R"SQL(
INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_gera_nota, moty_venda,
  moty_devo, moty_compra, moty_devo_compra, moty_ipi_base_icms, moty_icms_aproveita_credito)
VALUES ('010001', 'VENDA', 'S', 1, 1, 0, 0, 0, 1, 0),
       ('010002', 'COMPRA', 'E', 1, 0, 0, 1, 0, 0, 1),
       ('010003', 'DEVOLUCAO DE VENDA', 'E', 1, 0, 1, 0, 0, 0, 1),
       ('010007', 'REMESSA', 'S', 0, 0, 0, 0, 0, 0, 0);
INSERT INTO Customer (cust_pkey, cust_desc) VALUES ('01000001', 'Alfa'), ('01000002', 'Beta');
INSERT INTO Distributor (dist_pkey, dist_desc) VALUES ('01D1', 'Fornecedor'), ('01D2', 'Alfa');
INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_inativo, seri_default)
VALUES ('1', 'SERIE 1', 0, 1), ('2', 'SERIE 2', 0, 0);
INSERT INTO Product (prod_pkey, prod_desc, prod_fisc_clas)
VALUES ('01P1', 'Parafuso', '8471.30.12'), ('01P2', 'Arroz', '1006.30.21');
INSERT INTO Tax (taxd_pkey, taxd_name, taxd_fonte_perc, taxd_mes_perc)
VALUES ('T1', 'PIS', 0.65, 0), ('T2', 'COFINS', 1, 2), ('T3', 'CSLL', 1, 0.08), ('T4', 'IR', 1.2, 0);
INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_stat, fiou_seri, fiou_date,
  fiou_disc_valu, fiou_valu, fiou_moty_fkey, fiou_cust_fkey, fiou_prod_valu, fiou_serv_valu,
  fiou_tran_valu)
VALUES ('01F1', '000101', '4', '1', '2024-01-10 15:00', 20, 190, '010001', '01000001', 200, 0, 20),
       ('01F2', '000102', '4', '2', '2024-01-31 23:30', 0, 50, '010001', '01000002', 50, 0, 0),
       ('01F3', '000103', '2', '1', '2024-01-11', 0, 70, '010001', '01000001', 70, 0, 0),
       ('01F4', '000104', '4', '1', '2024-02-01', 0, 80, '010001', '01000001', 80, 0, 0);
INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey, fiot_qty,
  fiot_unit_pric, fiot_tax1_rate, fiot_tax1_redu, fiot_tax2_rate, fiot_tax3_rate)
VALUES ('01I1', '01F1', '01P1', 2, 50, 18, 10, 10, 0),
       ('01I2', '01F1', '01P2', 1, 100, 12, 0, 0, 0),
       ('01I3', '01F2', '01P1', 1, 50, 18, 0, 0, 0),
       ('01I4', '01F3', '01P1', 1, 70, 18, 0, 0, 0),
       ('01I5', '01F4', '01P1', 1, 80, 18, 0, 0, 0);
INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_date, fiin_in___date, fiin_valu,
  fiin_disc_valu, fiin_moty_fkey, fiin_dist_fkey)
VALUES ('01E1', '5001', '2023-12-28', '2024-01-05', 300, 0, '010002', '01D1'),
       ('01E2', '5002', '2024-01-20', '2024-01-21', 40, 0, '010003', '01D2');
INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey, fiit_qty,
  fiit_unit_pric, fiit_tax1_rate, fiit_tax1_redu, fiit_tax2_rate, fiit_tax3_rate)
VALUES ('01J1', '01E1', '01P1', 3, 100, 12, 0, 10, 0),
       ('01J2', '01E2', '01P1', 1, 40, 18, 0, 0, 0);
)SQL");
  }
  // Previews and the screen are closed before the base class tears the session down.
  void TearDown() override {
    frmPreview_Crystal::close_all();
    Forms().unload<frmApuracao>();
    SessionTest::TearDown();
  }
  // Unloading first gives the test a new screen rather than one with earlier choices. The dates
  // are set after Show, so nothing done while loading can replace them.
  frmApuracao& open() {
    Forms().unload<frmApuracao>();
    frmApuracao& f = Forms().get<frmApuracao>();
    f.Show();
    f.dtpInicio.SetValue(vb::DateTime::from_parts(2024, 1, 1));
    f.dtpFinal.SetValue(vb::DateTime::from_parts(2024, 1, 31));
    return f;
  }
  // The period alone, with no series or movement types named; tests that need a narrower run add
  // them.
  AssessmentFilter january() {
    AssessmentFilter f;
    f.first = vb::DateTime::from_parts(2024, 1, 1);
    f.last = vb::DateTime::from_parts(2024, 1, 31);
    return f;
  }
  // Counts the rows stored under one station name, whatever run wrote them.
  long rows_of(const std::string& station) { return station_row_count(conn(), station); }
  std::string cell(const ui::FlexGrid& g, int row, int col) { return g.TextMatrix(row, col); }
  // Supplies the answers to message boxes and lists the open forms. An answer is given before the
  // click that raises its question, because the click does not return until the box is answered.
  ui_test::TestHost host;
};

TEST_F(AssessmentTest, TheRunFillsTheStationsRowsAndTheTabsSummariseThem) {
  // A row of another station, with an ICMS value large enough to show in the totals below if the
  // tabs did not keep to their own station.
  conn().execute(
      "INSERT INTO Tax_Apuration (taap_comp_name, taap_natureza, taap_valor_icms)"
      " VALUES ('OUTRA', 'D', 999)");
  frmApuracao& f = open();
  // Every movement type that generates notes starts in its list.
  EXPECT_EQ(f.cboMotyDeb.ListCount(), 1);
  // The entry types are the purchase and the sales return. On the debit side 010007 is missing
  // because its moty_gera_nota is 0, which leaves only 010001.
  EXPECT_EQ(f.cboMotyCred.ListCount(), 2);
  // With no series checked the run takes them all: 01F2 of series 2 is among the five rows counted
  // below.
  for (int i = 1; i <= f.lvwFiscalSeries.ItemCount(); ++i)
    f.lvwFiscalSeries.Item(i).SetChecked(false);
  host.answer("Confirma apuração ?", ui::vbYes);
  f.cmdProcessar_Click();
  // An assertion that stops the test, since the grids read below are filled only if the run went
  // through.
  ASSERT_EQ(f.tabApuracao.Tab(), 1);
  EXPECT_TRUE(f.tabApuracao.TabVisible(4));

  // F1's two items and F2 (every series), the purchase and the sales return; not the
  // cancelled F3, not F4 of February. The other station's row stays.
  EXPECT_EQ(rows_of("ESTACAO1"), 5);
  EXPECT_EQ(rows_of("OUTRA"), 1);

  // ICMS debits: 12% (F1's rice) and 18% (F1's screws 18.00 + F2 9.00), then TOTAL.
  ASSERT_EQ(f.flgICMS_Deb.Rows(), 4);
  // Row 0 holds the headings, then comes one row per rate in rising order, then TOTAL. The rice:
  // 100.00 less its half of the 20.00 discount is 90.00, plus half of the 20.00 freight is 100.00,
  // and 12% of that is 12.00.
  EXPECT_EQ(cell(f.flgICMS_Deb, 1, 0), "12%");
  EXPECT_EQ(cell(f.flgICMS_Deb, 1, 1), "12,00");
  // The screws of 01F1: 90.00 net reduced by 10% is 81.00, plus freight 10.00 and IPI 9.00 gives a
  // base of 100.00 and 18.00 of tax. 01F2 adds 18% of 50.00, which is 9.00.
  EXPECT_EQ(cell(f.flgICMS_Deb, 2, 1), "27,00");
  EXPECT_EQ(cell(f.flgICMS_Deb, 3, 0), "TOTAL");
  EXPECT_EQ(cell(f.flgICMS_Deb, 3, 4), "39,00");
  EXPECT_TRUE(f.flgICMS_Deb.cell(3, 4).bold);
  // ICMS credits: the purchase 36.00 at 12% and the return 7.20 at 18%.
  ASSERT_EQ(f.flgICMS_Cred.Rows(), 4);
  // 3 × 100.00 at 12%. The purchase type has moty_ipi_base_icms 0, so its IPI stays out of the
  // base.
  EXPECT_EQ(cell(f.flgICMS_Cred, 1, 1), "36,00");
  EXPECT_EQ(cell(f.flgICMS_Cred, 2, 2), "7,20");
  EXPECT_EQ(cell(f.flgICMS_Cred, 3, 4), "43,20");
  // Credits of 43.20 less debits of 39.00.
  EXPECT_EQ(f.panDiferenca.Caption(), "4,20");

  // IPI: the purchase's 30.00 against F1's 9.00.
  f.tabApuracao.SetTab(2);
  // 10% of the purchase's 300.00; on the debit side, 10% of the 90.00 net of the screws.
  EXPECT_EQ(f.panIPI_Total_Cred.Caption(), "30,00");
  EXPECT_EQ(f.panIPI_Total_Deb.Caption(), "9,00");
  EXPECT_EQ(f.panIPI_Diferenca.Caption(), "21,00");
  f.tabApuracao.SetTab(2);  // drawn again: no line is doubled
  EXPECT_EQ(f.flgIPI_Deb.Rows(), 3);

  // Federal taxes: the sales F1 and F2 (invoiced 240.00), the return E2 (40.00).
  f.tabApuracao.SetTab(3);
  EXPECT_EQ(cell(f.flgTAXES_Deb, 1, 0), "PIS");
  // Document totals, not item sums: 190.00 of 01F1 plus 50.00 of 01F2.
  EXPECT_NE(cell(f.flgTAXES_Deb, 1, 1).find("240,00"), std::string::npos);
  EXPECT_NE(cell(f.flgTAXES_Cred, 1, 1).find("40,00"), std::string::npos);
  EXPECT_EQ(cell(f.flgTAXES_Deb, 3, 2), "-");
  // The COFINS rate is the sum of its two percentages in the Tax table, 1 and 2.
  EXPECT_EQ(cell(f.flgTAXES_Deb, 2, 4), "3,00%");

  // The filter tab hides the results again.
  f.tabApuracao.SetTab(0);
  EXPECT_FALSE(f.tabApuracao.TabVisible(1));
}

TEST_F(AssessmentTest, SeriesAndIssueDateNarrowTheRun) {
  AssessmentFilter f = january();
  f.series = {"1"};
  run_assessment(conn(), f, "ESTACAO1");
  EXPECT_EQ(rows_of("ESTACAO1"), 4);  // F2 of series 2 left out
  // The series filter is still set, so only the two items of 01F1 match. Were the rows of the run
  // before not removed, the count would be 6.
  f.movement_types = {"010001"};
  run_assessment(conn(), f, "ESTACAO1");
  EXPECT_EQ(rows_of("ESTACAO1"), 2);  // a rerun replaces the station's rows
  // By issue date the purchase of 28 December is not January's.
  f = january();
  // The filter was started afresh, so series and types are open again. 01E1 counts by its entry
  // date, 5 January, unless this flag is set; 01E2 was issued on 20 January and stays, which
  // leaves four rows.
  f.incoming_by_issue_date = true;
  run_assessment(conn(), f, "ESTACAO1");
  EXPECT_EQ(conn()
                .open("SELECT COUNT(*) AS N FROM Tax_Apuration WHERE taap_fiin_fkey = '01E1'")
                .Fields("N")
                .Value()
                .to_long(),
            0);
  EXPECT_EQ(rows_of("ESTACAO1"), 4);
}

TEST_F(AssessmentTest, AFailedRunKeepsThePreviousRowsWhole) {
  run_assessment(conn(), january(), "ESTACAO1");
  ASSERT_EQ(rows_of("ESTACAO1"), 5);
  // The trigger refuses the row of the added document 000105, so the run fails while it is
  // writing, after the first run's rows are already in place.
  conn().execute_script(R"SQL(
CREATE FUNCTION refuse_bad_row() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.taap_nota = '000105' THEN RAISE EXCEPTION 'refused'; END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER refuse_bad_row BEFORE INSERT ON Tax_Apuration
  FOR EACH ROW EXECUTE FUNCTION refuse_bad_row();
INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_stat, fiou_seri, fiou_date,
  fiou_valu, fiou_moty_fkey) VALUES ('01F5', '000105', '4', '1', '2024-01-15', 10, '010001');
INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey, fiot_qty,
  fiot_unit_pric) VALUES ('01I6', '01F5', '01P1', 1, 10);
)SQL");
  EXPECT_ANY_THROW(run_assessment(conn(), january(), "ESTACAO1"));
  // The five earlier rows are still there and, as the next check shows, no row of the refused
  // document is. Removing old rows and writing new ones must therefore take effect together or not
  // at all.
  EXPECT_EQ(rows_of("ESTACAO1"), 5);
  EXPECT_EQ(conn()
                .open("SELECT COUNT(*) AS N FROM Tax_Apuration WHERE taap_nota = '000105'")
                .Fields("N")
                .Value()
                .to_long(),
            0);
}

TEST_F(AssessmentTest, ALargeRunIsWrittenWhole) {
  // Adds 400 items to 01F2, each of which gives a row of its own.
  conn().execute_script(
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey, fiot_qty,"
      " fiot_unit_pric, fiot_tax1_rate) SELECT 'X' || n, '01F2', '01P1', 1, 1, 18"
      " FROM generate_series(1, 400) n");
  // The return value is the number of rows the run produced: the usual five plus 400. The count in
  // the table must agree with it.
  EXPECT_EQ(run_assessment(conn(), january(), "ESTACAO1"), 405);
  EXPECT_EQ(rows_of("ESTACAO1"), 405);
}

// Ten workstations at once, two of them under one name: each name ends with exactly one
// run's rows.
TEST_F(AssessmentTest, StationsAssessingAtOnceKeepTheirOwnRows) {
  std::vector<std::thread> runs;
  for (int i = 0; i < 10; ++i) {
    runs.emplace_back([this, i] {
      // Each thread opens its own connection to the test database, as separate workstations would,
      // and january() builds a separate filter for each call.
      db::Connection other(params());
      run_assessment(other, january(), i < 2 ? "PC0" : "PC" + std::to_string(i));
    });
  }
  // All runs must have ended before the rows are counted.
  for (std::thread& t : runs) t.join();
  for (int i = 0; i < 10; ++i) {
    // Runs 0 and 1 both used "PC0", so there is no station "PC1" to count. For "PC0" the expected
    // 5, rather than 10, shows that one run replaced the other's rows.
    if (i == 1) continue;
    EXPECT_EQ(rows_of("PC" + std::to_string(i)), 5) << i;
  }
}

TEST_F(AssessmentTest, TheScreenRefusesWhatItCannotAssessAndEntersTypesByCode) {
  frmApuracao& f = open();
  // Typing 7 finds no entry type of that code: the box keeps the focus.
  f.txtMotyCred_Cod.SetFocus();
  f.txtMotyCred_Cod.SetText("7");
  f.user_key(13);
  // The code is padded to four digits. Type 010007 does exist, but as an outgoing type, so the
  // credit side does not find it.
  EXPECT_EQ(f.txtMotyCred_Cod.Text(), "0007");
  EXPECT_EQ(f.txtMotyCred_Desc.Text(), "");
  EXPECT_EQ(f.ActiveControl(), &f.txtMotyCred_Cod);
  // Code 3 is the sales return, already listed: nothing is added and the boxes empty.
  f.txtMotyCred_Cod.SetText("3");
  // The first Enter looks up the description and moves on to it; the second, below, enters the
  // type in the list.
  f.user_key(13);
  EXPECT_EQ(f.txtMotyCred_Desc.Text(), "DEVOLUCAO DE VENDA");
  EXPECT_EQ(f.ActiveControl(), &f.txtMotyCred_Desc);
  f.user_key(13);
  EXPECT_EQ(f.cboMotyCred.ListCount(), 2);
  // The entry already in the list becomes the selected one instead of being added twice.
  EXPECT_EQ(ui::selected_key(f.cboMotyCred), "010003");
  EXPECT_EQ(f.txtMotyCred_Cod.Text(), "");

  // Removes the only debit type. An empty debit side alone is allowed, but has to be confirmed;
  // answering no stops the run.
  f.cmdRemoveDeb_Click();
  host.answer("Você não especificou nenhum movimento para Débito. Confirma esta opção ?", ui::vbNo);
  f.cmdProcessar_Click();
  f.cmdRemoveCred_Click();
  f.cmdRemoveCred_Click();
  f.cmdRemoveCred_Click();  // nothing left to remove: no message
  // Both lists are now empty, and this is refused outright with a message that offers no choice.
  host.answer(
      "Pelo menos uma espécie de movimento para Crédito ou Débito precisa ser especificada.",
      ui::vbOK);
  f.cmdProcessar_Click();
  // Neither attempt wrote rows, and the result tabs stay hidden.
  EXPECT_EQ(rows_of("ESTACAO1"), 0);
  EXPECT_FALSE(f.tabApuracao.TabVisible(1));
}

TEST_F(AssessmentTest, TheReportsPrintTheStationsRowsForThePeriod) {
  // Points the report directory at the report definitions in the source tree. The setting may
  // already exist, so the insert turns into an update on conflict.
  conn().execute(
      "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('Report_Directory', $1)"
      " ON CONFLICT (upper(sett_pkey::text), btrim(coalesce(sett_site::text, '')))"
      " DO UPDATE SET sett_valu = excluded.sett_valu",
      {db::Value(voq::test::source_path("exports/reports"))});
  // Another station's row with a number found nowhere else in the data, so its absence from the
  // printed text can be checked.
  conn().execute(
      "INSERT INTO Tax_Apuration (taap_comp_name, taap_natureza, taap_nota, taap_valor_pis)"
      " VALUES ('OUTRA', 'D', '999999', 1)");
  frmApuracao& f = open();
  host.answer("Confirma apuração ?", ui::vbYes);
  f.cmdProcessar_Click();
  // No report type is chosen yet, so the first click on print gives only this message.
  host.answer("Selecione um tipo de relatório!", ui::vbOK);
  f.cmdPrint_Click();
  f.cboType.SetListIndex(2);
  f.cmdPrint_Click();
  std::string text;
  // Gathers the printed lines of page index 0 of each visible preview. If no preview opened, the
  // text stays empty and the two searches for expected text fail.
  for (ui::Form* form : host.forms())
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) {
      EXPECT_EQ(p->Caption(), "Apuração de Impostos - PREVIEW");
      for (const std::string& l : reports::page_lines(p->report()->Render(), 0)) text += l + "\n";
    }
  // The period printed is the one set in the date pickers by open().
  EXPECT_NE(text.find("01/01/2024 - 31/01/2024"), std::string::npos) << text;
  EXPECT_NE(text.find("000101"), std::string::npos) << text;
  EXPECT_EQ(text.find("999999"), std::string::npos) << text;
}

}  // namespace
}  // namespace exports::assessment
