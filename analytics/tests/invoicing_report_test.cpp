// The invoicing report form: its catalogue and the filters each report uses, its selection
// formulas, a print of every report, and the work tables its prints fill (cash and term sales,
// customers without purchases, a seller's closing, the last purchase cost of items sold).
#include <gtest/gtest.h>

#include "analytics/invoicing/invoicing_work_tables.h"
#include "analytics/screens/invoicing/frm_Faturamento_Report.h"
#include "analytics/tests/report_test_support.h"
#include "core/screens/dialogs/frmGeneric_Periodo.h"
#include "core/screens/forms/form_instances.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/constants.h"

namespace analytics::invoicing_reports {
namespace {

using report_selection::contains;
using report_selection::entry_of;
using Form = frm_Faturamento_Report;

// The time parts default to midnight, so day(2024, 3, 10) is the first instant of that day. Tests
// that check whether a period's last day counts whole pass an hour explicitly.
vb::DateTime day(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
  return vb::DateTime::from_parts(y, m, d, h, mi, s);
}

// The fixture's rows are chosen so that each differs in one respect. C1, C2 and C3 belong to
// seller 01001S1 and C4 to 01001S2; the closing test relies on that split, and on C2's NULL status
// and C3's '10', to tell which customers a closing lists. The movement types cover a pure sale, a
// pure return and one flagged as both. Changing a row here changes expected figures in several
// tests.
class InvoicingReportTest : public report_selection::ReportFormTest {
 protected:
  void SetUp() override {
    ReportFormTest::SetUp();
    // On a key that already exists, the upsert overwrites just the sale and return flags, which
    // the classifications depend on; the description and group of that row stay as they were. The
    // second beneficiary has a NULL type so that the form's type list can be shown to skip it.
    conn().execute_script(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_sell_fkey, cust_status)"
        " VALUES ('01C1', 'C1', 'Cliente Alfa', '01001S1', '2'), ('01C2', 'C2', 'Cliente Beta',"
        " '01001S1', NULL), ('01C3', 'C3', 'Cliente Gama', '01001S1', '10'), ('01C4', 'C4',"
        " 'Cliente Delta', '01001S2', '2');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_venda, moty_devo,"
        " moty_grupo) VALUES ('01V', 'V', 'Venda', 1, 0, 'G1'), ('01D', 'D', 'Devolução', 0, 1,"
        " ''), ('01X', 'X', 'Venda e devolução', 1, 1, NULL) ON CONFLICT (moty_pkey) DO UPDATE"
        " SET moty_venda = excluded.moty_venda, moty_devo = excluded.moty_devo;"
        "INSERT INTO Sell_Order_Position (sopo_pkey, sopo_desc) VALUES ('P1', 'Bonificação');"
        "INSERT INTO Pontuacao_Beneficiarios (pobe_pkey, pobe_nome, pobe_tipo) VALUES ('B1',"
        " 'Clara', 'ARQUITETO'), ('B2', 'Dora', NULL)");
  }
  // The form is unloaded first, while the session and connection set up by the base fixture are
  // still in place.
  void TearDown() override {
    Forms().unload<Form>();
    ReportFormTest::TearDown();
  }
  // The key doubles as the document number, and the value goes to both the total and the products
  // column, with services at 0. The seller is 01001S1 whoever the customer is, so a test can tell
  // the document's seller from the customer's. Each document carries 1.25 of PIS, which makes the
  // PIS sum of a report a count of the documents it took in.
  void document(const std::string& key, const std::string& cust, const std::string& moty,
                const std::string& stat, const vb::DateTime& date, double value,
                const std::string& serie = "1") {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_cust_fkey,"
        " fiou_moty_fkey, fiou_stat, fiou_date, fiou_valu, fiou_prod_valu, fiou_serv_valu,"
        " fiou_seri, fiou_sell_fkey, fiou_site, fiou_pis_valor) VALUES ($1, $1, $2, $3, $4, $5,"
        " $6::numeric, $6::numeric, 0, $7, '01001S1', '001', 1.25)",
        {db::Value(key), db::Value(cust), db::Value(moty), db::Value(stat), db::Value(date),
         db::Value(value), db::Value(serie)});
  }
  // The due date is the full value given, so callers choose how it relates to the issue date of
  // the document it points at.
  void receivable(const std::string& key, const std::string& doc, const vb::DateTime& due) {
    conn().execute(
        "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_due__date) VALUES ($1,"
        " $2, $3)",
        {db::Value(key), db::Value(doc), db::Value(due)});
  }
  // Reads the first column of the first row and nothing else, so callers fold a result into one
  // text with string_agg or COUNT(*)::text. The aggregates carry an ORDER BY, since without it
  // PostgreSQL promises no order and the comparison could vary between runs. Over no rows
  // string_agg gives NULL, hence text_or_empty.
  std::string rows(const std::string& sql) {
    return conn().open(sql).Fields(0).Value().text_or_empty();
  }
};

TEST_F(InvoicingReportTest, EachReportEnablesItsFiltersAndResetsTheOthers) {
  // The clock is pinned on both the fixture's and the session's connection, so a date read through
  // either is the same day. Half past eleven on the last day of the year makes the default period
  // end at a year boundary: the exclusive upper bound checked below has to roll over to
  // 2025-01-01.
  voq::test::ClockPin clock(day(2024, 12, 31, 23, 30), {&conn(), &Session().Connection()});
  Form& f = open<Form>();
  EXPECT_EQ(f.cboType.ListCount(), 48);
  EXPECT_EQ(f.cboType.ListIndex(), -1);
  EXPECT_TRUE(f.optFam3.Value());
  EXPECT_TRUE(f.optVendedor_Igual.Value());
  EXPECT_FALSE(f.chkGraficos.Enabled());
  EXPECT_EQ(f.cboTipo_Nota.ListCount(), 3);
  EXPECT_EQ(f.cboTipoBeneficiario.ListCount(), 3);  // the empty type is not listed
  // The fixture's movement types have the groups 'G1', '' and NULL. The last two share one blank
  // entry, at index 1, as the formula test shows.
  EXPECT_EQ(f.cboGrupo_Movimento.ListCount(), 3);

  struct Case {
    const char* caption;
    // Position i of the mask goes with on[i] below: customer, seller, period, series, family, note
    // type, beneficiary, administrator. A '-' means the control must be disabled. In "CSDR-NB-"
    // the family and administrator filters are off and the other six are on.
    const char* enabled;  // C S D R F N B A, in this order
    bool chart;
  };
  for (const Case& c : {Case{"GRÁFICO: Pontualidade de Entregas", "CSDR-N-A", true},
                        Case{"Clientes Inativos (Sem Faturamento)", "--------", false},
                        Case{"Faturamento Analítico por Família Nível 2", "CSDRF---", false},
                        Case{"Faturamento por Beneficiário Sintético", "CSDR-NB-", false},
                        Case{"Fechamento por Vendedor - Modelo 1", "-SDR----", false}}) {
    SCOPED_TRACE(c.caption);
    // The filters are filled before the report is chosen, because the choice itself is what must
    // clear those the report does not use. Filling them afterwards would prove nothing about the
    // reset.
    f.perCliente.AddEntry("01C1", "Alfa");
    f.perBeneficiario.AddEntry("B1", "Clara");
    f.perAdministrador.AddEntry("010010000012", "Bruno");
    // Level 1 is set here, yet the one case with a family filter expects level 3 below: choosing a
    // report puts the level back to the one the form opens with.
    f.optFam1.SetValue(true);
    // Index 2 is neither the reset value 0 nor a likely default, so the check below can tell a
    // kept choice from a cleared one.
    f.cboTipo_Nota.SetListIndex(2);
    f.cboType.SetListIndex(entry_of(f.cboType, c.caption));
    const bool on[] = {f.perCliente.Enabled(),      f.perVendedor.Enabled(),
                       f.chkDate.Enabled(),         f.lvwSeries.Enabled(),
                       f.perFamily.Enabled(),       f.cboTipo_Nota.Enabled(),
                       f.perBeneficiario.Enabled(), f.perAdministrador.Enabled()};
    // The stream of i names the failing position of the mask, as the trace above gives just the
    // caption.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(on[i], c.enabled[i] != '-') << i;
    // What a report does not use no longer narrows it.
    EXPECT_EQ(f.perCliente.ListCount(), on[0] ? 1 : 0);
    EXPECT_EQ(f.perBeneficiario.ListCount(), on[6] ? 1 : 0);
    EXPECT_EQ(f.perAdministrador.ListCount(), on[7] ? 1 : 0);
    EXPECT_EQ(f.cboTipo_Nota.ListIndex(), on[5] ? 2 : 0);
    EXPECT_EQ(f.family_level(), on[4] ? 3 : 0);
    EXPECT_EQ(f.chkGraficos.Enabled(), c.chart);
    // The lists are emptied so that the count of 1 expected in the next pass comes from that
    // pass's own entry. Without this, a customer kept by the first report would still be there for
    // the second.
    f.perCliente.RemoveAll();
    f.perBeneficiario.RemoveAll();
    f.perAdministrador.RemoveAll();
  }
  // A period switched off stays off when the next report uses it again.
  EXPECT_EQ(f.chkDate.Value(), ui::vbUnchecked);
  // The period was disabled by the second case, whose mask is all dashes. The three cases after it
  // enable the control again, and it is still unchecked here.
  f.cboType.SetListIndex(entry_of(f.cboType, "Faturamento por Cliente Sintético"));
  EXPECT_EQ(f.chkDate.Value(), ui::vbUnchecked);
  // With the period back on, its dates are still the pinned day at both ends. The formula turns
  // that into a half-open range, from 31 December up to but excluding 1 January, so a document
  // issued at 23:30 is inside it.
  f.chkDate.SetValue(ui::vbChecked);
  EXPECT_EQ(f.Montar_Formula_Faturamento(),
            "{Fiscal_Document_Out.fiou_date} >= date(2024,12,31) AND"
            " {Fiscal_Document_Out.fiou_date} < date(2025,01,01) AND"
            " {Fiscal_Document_Out.fiou_stat} <> '6' AND ({Moviment_Type.moty_venda} = 1 OR"
            " {Moviment_Type.moty_devo} = 1) ");

  // The database name is set before the form is opened again, since it decides the catalogue: 50
  // entries here against 48 before. This formula has no fixed conditions, so without a period it
  // is empty, whereas the general one still names the status and the sale or return flags.
  Session().Database = "ruvo";
  Form& ruvo = open<Form>();
  EXPECT_EQ(ruvo.cboType.ListCount(), 50);
  ruvo.cboType.SetListIndex(0);
  ruvo.chkDate.SetValue(ui::vbUnchecked);
  EXPECT_EQ(ruvo.Montar_Formula_Faturamento_Ruvo(), "");
}

TEST_F(InvoicingReportTest, TheFormulasNameEveryFilterAndLeaveOutEachExcludedSeller) {
  Form& f = open<Form>();
  f.cboType.SetListIndex(entry_of(f.cboType, "Resumo de Faturamento por Produto"));
  f.chkDate.SetValue(ui::vbUnchecked);
  // Excluded sellers must be joined with AND. With OR, seller 01001S1 would pass because he
  // differs from 01001S2, and the reverse, so nobody would be excluded.
  f.optVendedor_Diferente.SetValue(true);
  f.perVendedor.AddEntry("01001S1", "Ana");
  f.perVendedor.AddEntry("01001S2", "Bia");
  f.perFamily.AddEntry("011020", "Malhas");
  // Entry 1 of the note type selects documents without a sell order position, which becomes the
  // ISNULL condition on fiou_sopo_fkey.
  f.cboTipo_Nota.SetListIndex(1);
  // Entry 1 of the movement group is the blank one. The formula has to test both NULL and '',
  // because a comparison with '' alone would miss types such as 01X, whose group is NULL.
  f.cboGrupo_Movimento.SetListIndex(1);
  EXPECT_EQ(f.Montar_Formula_Faturamento(),
            "({Fiscal_Document_Out.fiou_sell_fkey} <> '01001S1' AND"
            " {Fiscal_Document_Out.fiou_sell_fkey} <> '01001S2') AND"
            " ({familyl3.fal3_pkey} = '011020') AND {Fiscal_Document_Out.fiou_stat} <> '6' AND"
            " ({Moviment_Type.moty_venda} = 1 OR {Moviment_Type.moty_devo} = 1) AND"
            " ISNULL({Fiscal_Document_Out.fiou_sopo_fkey}) AND"
            " (ISNULL({Moviment_Type.moty_grupo}) OR {Moviment_Type.moty_grupo} = '') ");
  // The sellers chosen for the previous report carry over, but their field now belongs to the work
  // table. Rows of other workstations share that table, so the formula also pins comp_name to this
  // one, PC1.
  f.cboType.SetListIndex(entry_of(f.cboType, "Faturamento À Vista x Prazo"));
  EXPECT_EQ(f.Montar_Formula_Vista_Prazo(),
            "({Rel_Vendas_Vista_Prazo.fiou_sell_fkey} <> '01001S1' AND"
            " {Rel_Vendas_Vista_Prazo.fiou_sell_fkey} <> '01001S2') AND"
            " {Rel_Vendas_Vista_Prazo.comp_name} = 'PC1' ");
}

// Every report of the catalogue prints: its template carries the tables its selection names.
TEST_F(InvoicingReportTest, EveryReportOfTheCataloguePrints) {
  // One printed sale inside March, with a receivable and an item, gives the joins of the reports a
  // row to work on.
  document("N1", "01C1", "01V", "4", day(2024, 3, 10, 9), 100);
  receivable("T1", "N1", day(2024, 4, 10));
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
      " fiot_prod_desc, fiot_qty, fiot_unit_pric) VALUES ('I1', 'N1', 'P1', 'Tecido', 2, 50)");
  Form& f = open<Form>();
  // Walking the combo by index covers reports added to the catalogue later without a change here;
  // a new one that opens a prompt needs its answer queued below.
  for (int i = 0; i < f.cboType.ListCount(); ++i) {
    f.cboType.SetListIndex(i);
    SCOPED_TRACE(f.chosen_report());
    // The dates are set after the report is chosen, so whatever the choice does to the filters
    // cannot undo them.
    f.dtpBegin.SetValue(day(2024, 3, 1));
    f.dtpEnd.SetValue(day(2024, 3, 31));
    if (f.chkDate.Enabled()) f.chkDate.SetValue(ui::vbChecked);
    // Exactly one seller is given, because a closing refuses to print with two. It is removed at
    // the end of the pass to keep the count at one in the next.
    if (f.perVendedor.Enabled()) f.perVendedor.AddEntry("01001S1", "Ana");
    // Answers are queued before the print is started, since the prompt opens while
    // cmdPrinter_Click is still running. This report asks for one date.
    if (f.chosen_report() == "Seller_Faturamento_Cust_Not_Buy") host.answer_input("2024-06-30");
    // This report asks for two periods, one after the other, so two handlers are queued. Each
    // accepts the dates the dialog opens with.
    if (f.chosen_report() == "Seller_Faturamento_Cust_Not_Buy_Mod2")
      for (int n = 0; n < 2; ++n)
        host.on_modal("frmGeneric_Periodo",
                      [](ui::Form& d) { static_cast<frmGeneric_Periodo&>(d).cmdOk_Click(); });
    f.cmdPrinter_Click();
    EXPECT_NE(shown(), nullptr);
    // Closing the preview keeps the next pass honest: otherwise shown() could find this report's
    // window and hide one that failed to print.
    frmPreview_Crystal::close_all();
    f.perVendedor.RemoveAll();
  }
}

// Both halves end without a preview, for different reasons: the closing is refused because of its
// filters, the inactive customers report is given up at its prompt.
TEST_F(InvoicingReportTest, AClosingNeedsOneSellerAndTheInactivePromptCanBeLeft) {
  Form& f = open<Form>();
  f.cboType.SetListIndex(entry_of(f.cboType, "Fechamento por Vendedor - Modelo 2"));
  f.perVendedor.AddEntry("01001S1", "Ana");
  f.perVendedor.AddEntry("01001S2", "Bia");
  host.answer(
      "Selecione apenas 1 vendedor no filtro de vendedores antes de utilizar este"
      " relatório.",
      ui::vbOK);
  f.cmdPrinter_Click();
  EXPECT_EQ(shown(), nullptr);
  // The refusal must come before the work table is touched, so no closing row may be left behind.
  EXPECT_EQ(rows("SELECT COUNT(*)::text FROM Report_Fechamento"), "0");

  f.cboType.SetListIndex(entry_of(f.cboType, "Clientes Inativos (Sem Faturamento)"));
  host.answer_input("ontem");  // not a date: asked again
  // A nullopt answer stands for leaving the prompt without a value, which ends the print instead
  // of asking a third time.
  host.answer_input(std::nullopt);
  f.cmdPrinter_Click();
  EXPECT_EQ(shown(), nullptr);
}

// Only the customers whose latest invoice is not later than the date asked.
TEST_F(InvoicingReportTest, TheInactiveCustomersAreThoseWithoutInvoicesSinceTheDateAsked) {
  document("N1", "01C1", "01V", "4", day(2024, 3, 10, 9), 100);
  // Beta has an invoice on each side of 30 June. N2 alone would make it inactive, so the test
  // fails if the report looks for some old invoice instead of the latest one.
  document("N2", "01C2", "01V", "4", day(2024, 3, 11, 9), 100);
  document("N3", "01C2", "01V", "4", day(2024, 8, 1, 9), 100);
  Form& f = open<Form>();
  f.cboType.SetListIndex(entry_of(f.cboType, "Clientes Inativos (Sem Faturamento)"));
  // The date is typed in ISO form, and the report's heading must show it as 30/06/2024.
  host.answer_input("2024-06-30");
  f.cmdPrinter_Click();
  const std::string text = shown_text();
  EXPECT_TRUE(contains(text, "Cliente Alfa")) << text;
  EXPECT_TRUE(contains(text, "Clientes que não compram desde: 30/06/2024")) << text;
  EXPECT_FALSE(contains(text, "Cliente Beta")) << text;
}

TEST_F(InvoicingReportTest, CashAndTermSalesAreClassifiedByTheirReceivables) {
  // Each entry isolates one rule of the classification; the comment beside it gives the rows
  // expected from it.
  struct Doc {
    const char* key;
    const char* moty;
    const char* stat;
    std::vector<int> due_days;  // days after the issue of each receivable
  };
  const Doc docs[] = {
      {"A", "01V", "4", {0, 30}},  // FAT and AV
      {"B", "01V", "4", {0, 0}},   // two due on the day: nothing
      {"C", "01V", "4", {0}},      // AV
      {"D", "01V", "4", {30}},     // FAT
      {"E", "01V", "4", {}},       // no receivable: AV
      {"F", "01V", "2", {30}},     // not printed: nothing
      {"G", "01D", "2", {}},       // a return
      {"H", "01D", "6", {}},       // a cancelled return: nothing
      {"I", "01V", "4", {30}},     // its receivable came from a renegotiation: nothing
      {"J", "01X", "4", {30}},     // sale and return: both
  };
  for (const Doc& d : docs) {
    // Documents are issued at 15:00 while due dates are built from midnight of the same day. A
    // receivable of 0 days must therefore be matched by calendar day, not by instant, or C would
    // never count as cash.
    document(d.key, "01C1", d.moty, d.stat, day(2024, 3, 10, 15), 10);
    int n = 0;
    for (int due : d.due_days)
      receivable(std::string(d.key) + std::to_string(++n), d.key,
                 vb::DateTime::from_day_number(day(2024, 3, 10).day_number() + due));
  }
  // I1 is the only receivable of I. The document must then disappear altogether; it must not fall
  // back to cash as E does, which never had a receivable.
  conn().execute("INSERT INTO Account_ToReceive_Renegotiation (rere_new__tore_fkey) VALUES ('I1')");
  // One old row is planted for each workstation: a run for PC1 must remove 'x' and leave 'y'
  // alone.
  conn().execute(
      "INSERT INTO Rel_Vendas_Vista_Prazo (rvvp_pkey, comp_name) VALUES ('x', 'PC1'), ('y',"
      " 'PC2')");
  // The result is the number of rows written: two each for A and J, one each for C, D, E and G, so
  // 8. The period begins and ends on 10 March, so documents of 15:00 count only if the last day is
  // taken whole.
  EXPECT_EQ(Gerar_Rel_Vendas_Vista_Prazo(conn(), Period{day(2024, 3, 10), day(2024, 3, 10)}, "PC1"),
            8);
  // Returns have an empty Tipo, hence the bare colon at the end of G:DEVOLUCAO:. J appears once as
  // a return and once as a sale, and only the sale is split into cash or term.
  EXPECT_EQ(rows("SELECT string_agg(fiou_pkey || ':' || Tipo_Mov || ':' || Tipo, ' ' ORDER BY"
                 " fiou_pkey, Tipo_Mov, Tipo) FROM Rel_Vendas_Vista_Prazo WHERE comp_name = 'PC1'"),
            "A:VENDA:AV A:VENDA:FAT C:VENDA:AV D:VENDA:FAT E:VENDA:AV G:DEVOLUCAO: J:DEVOLUCAO:"
            " J:VENDA:FAT");
  EXPECT_EQ(rows("SELECT COUNT(*)::text FROM Rel_Vendas_Vista_Prazo WHERE comp_name = 'PC2'"), "1");
  // Another period replaces the workstation's rows.
  EXPECT_EQ(Gerar_Rel_Vendas_Vista_Prazo(conn(), Period{day(2024, 3, 11), day(2024, 3, 31)}, "PC1"),
            0);
}

// Period A is January and period B is March. A customer is listed when it bought in A and not in
// B, so each customer below has documents that tip one side of that rule.
TEST_F(InvoicingReportTest, CustomersWithoutPurchasesLeaveOutCancelledSales) {
  // The rows produced are kept by session. Session 7 is the one passed to the call and the one
  // filtered on when the result is read.
  conn().execute(
      "INSERT INTO VOQ_Sessao (sessa_id, sessa_logon_inicio) VALUES (7,"
      " '2024-06-01 08:00')");
  document("A1", "01C1", "01V", "4", day(2024, 1, 10), 30);  // bought in A only
  document("A2", "01C1", "01V", "4", day(2024, 5, 1), 12);   // latest sale, outside both
  document("B1", "01C2", "01V", "4", day(2024, 1, 15), 40);  // bought in A and B
  document("B2", "01C2", "01V", "4", day(2024, 3, 15), 40);
  document("C1", "01C4", "01V", "6", day(2024, 1, 15), 50);     // a cancelled sale: no purchase
  document("D1", "01C3", "01V", "4", day(2024, 1, 31, 18), 5);  // the last day counts whole
  document("D2", "01C3", "01V", "6", day(2024, 3, 1), 5);       // a cancelled sale excludes nothing
  EXPECT_EQ(Gerar_Report_Cliente_Sem_Compra(conn(), "7", {day(2024, 1, 1), day(2024, 1, 31)},
                                            {day(2024, 3, 1), day(2024, 3, 31)}),
            2);
  // The columns are the amount sold in A, then the value and date of the latest sale. For 01C1
  // they differ: 30 comes from January, while 12 and 2024-05-01 come from A2. For 01C3 both come
  // from D1, because the later D2 is cancelled.
  EXPECT_EQ(rows("SELECT string_agg(rpcsc_cust_fkey || ':' || trim_scale(rpcsc_vendido_periodo)"
                 " || ':' || trim_scale(rpcsc_ultima_venda_valor) || ':' ||"
                 " to_char(rpcsc_ultima_venda_data, 'YYYY-MM-DD'), ' ' ORDER BY rpcsc_cust_fkey)"
                 " FROM Report_Cliente_Sem_Compra WHERE rpcsc_sessa_id = 7"),
            "01C1:30:12:2024-05-01 01C3:5:5:2024-01-31");
}

TEST_F(InvoicingReportTest, ASellerClosingKeepsItsFiguresAndEachWorkstationItsOwn) {
  // The PIS expected for this customer is 1.25, one document's worth, so this sale alone adds to
  // it; the return, the document flagged as both and the unprinted one do not.
  document("S1", "01C1", "01V", "4", day(2024, 3, 5), 100);
  document("S2", "01C1", "01D", "4", day(2024, 3, 6), 30);
  // The document itself names seller 01001S1, but its customer belongs to 01001S2. It counts in
  // the total billed and not in the seller's own figure, so the customer's seller is what decides.
  document("S3", "01C4", "01V", "4", day(2024, 3, 7), 70);   // another seller's customer
  document("S4", "01C1", "01X", "4", day(2024, 3, 8), 999);  // sale and return: no sum
  document("S5", "01C1", "01V", "2", day(2024, 3, 8), 999);  // not printed
  document("S6", "01C1", "01V", "4", day(2023, 9, 8), 11);   // in the twelve months only
  // Both visits fall in March, one for each seller. V1 is at 18:00 on the 31st, so it is counted
  // only if the last day is taken whole.
  conn().execute_script(
      "INSERT INTO Pre_Account_ToPay (prap_pkey, prap_valor, prap_empl_fkey, prap_regi_date)"
      " VALUES ('E1', 12.349, '01001S1', '2024-03-02');"
      "INSERT INTO Seller_Inspection (sein_pkey, sein_date, sein_sell_fkey, sein_cust_fkey)"
      " VALUES ('V1', '2024-03-31 18:00', '01001S1', '01C2'), ('V2', '2024-03-03', '01001S2',"
      " '01C4')");
  const ClosingFilter filter{Period{day(2024, 3, 1), day(2024, 3, 31)}, {"1"}};
  // Two processes make the closing at the same time, as PC1 and PC2, each over its own session
  // connection. Each answers through its return value: 0 when a key came back, 1 when it was
  // empty.
  const std::vector<int> status = voq::test::run_as_processes(2, [&](int i, auto together) {
    become_workstation();
    together();
    const std::string key =
        Gerar_Report_Fechamento(Session().Connection(), "01001S1", filter,
                                {day(2024, 3, 1), day(2024, 3, 31)}, i == 0 ? "PC1" : "PC2");
    return key.empty() ? 1 : 0;
  });
  EXPECT_EQ(status, (std::vector<int>{0, 0}));
  // This third run repeats PC1's closing. It must replace the earlier PC1 row, since the list
  // below still shows each workstation once, and its key selects the rows read afterwards.
  const std::string pc1 = Gerar_Report_Fechamento(conn(), "01001S1", filter,
                                                  {day(2024, 3, 1), day(2024, 3, 31)}, "PC1");
  EXPECT_EQ(rows("SELECT string_agg(rptf_comp_name, ' ' ORDER BY rptf_comp_name) FROM"
                 " Report_Fechamento"),
            "PC1 PC2");
  // Total billed is 100 + 70 = 170 (S1 and S3), returns are 30 (S2), and the seller's own sales
  // are 100 (S1). The visits are 1 for this seller out of 2 for both. The cost keeps its third
  // decimal, 12.349.
  EXPECT_EQ(rows("SELECT trim_scale(rptf_faturamento_total) || ':' || trim_scale(rptf_devolucoes)"
                 " || ':' || trim_scale(rptf_faturamento_vendedor) || ':' ||"
                 " trim_scale(rptf_visitas_periodo) || ':' || trim_scale(rptf_visitas_total) || ':'"
                 " || trim_scale(rptf_custo_visitas) FROM Report_Fechamento WHERE rptf_pkey = '" +
                 pc1 + "'"),
            "170:30:100:1:2:12.349");
  // Customers with documents, then the others of the seller not inactive.
  EXPECT_EQ(rows("SELECT string_agg(rtfi_cust_fkey || ':' || trim_scale(rtfi_faturamento) || ':'"
                 " || trim_scale(rtfi_devolucoes) || ':' || trim_scale(rtfi_valor_pis) || ':' ||"
                 " trim_scale(rtfi_faturamento_12_meses) || ':' || COALESCE(rtfi_last_sein_fkey,"
                 " '-'), ' ' ORDER BY rtfi_cust_fkey) FROM Report_Fechamento_Detail WHERE"
                 " rtfi_rptf_fkey = '" +
                 pc1 + "'"),
            "01C1:100:30:1.25:11:- 01C2:0:0:0:0:V1");  // March is after the window
}

TEST_F(InvoicingReportTest, TheLastEntryCostIsFilledOnceForTheSalesOfThePeriod) {
  // The purchase entry is dated 1 February, between the sale of January and those of March. Its
  // unit cost of 7.259 has a third decimal to show how the figure is brought to cents.
  conn().execute_script(
      "INSERT INTO Moviment_Type (moty_pkey, moty_compra) VALUES ('01C', 1);"
      "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_moty_fkey, fiin_date,"
      " fiin_in___date) VALUES ('E1', '100', '01C', '2024-02-01', '2024-02-01');"
      "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey,"
      " fiit_unit_cust, fiit_qty) VALUES ('EI1', 'E1', 'P1', 7.259, 1)");
  document("N1", "01C1", "01V", "4", day(2024, 3, 31, 23, 59, 30), 10);  // the last minute
  document("N2", "01C1", "01V", "6", day(2024, 3, 10), 10);              // cancelled
  document("N3", "01C1", "01V", "4", day(2024, 1, 10), 10);              // before the entry
  // The three items sell the same product in the same quantity, so differences in the result can
  // come only from the documents' status and date.
  for (const char* doc : {"N1", "N2", "N3"})
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
        " fiot_qty) VALUES ($1 || '-I', $1, 'P1', 1)",
        {db::Value(doc)});
  // The count returned covers the items filled: N1-I alone. The cost is cut, not rounded, so 7.259
  // gives 7.25 and not 7.26. The other two items stay at 0.
  EXPECT_EQ(Calcular_Custo_Ultima_Entrada(conn(), {day(2024, 1, 1), day(2024, 3, 31)}), 1);
  EXPECT_EQ(rows("SELECT string_agg(fiot_pkey || ':' || trim_scale(fiot_custo_ultima_entrada), ' '"
                 " ORDER BY fiot_pkey) FROM Fiscal_Document_Out_Item"),
            "N1-I:7.25 N2-I:0 N3-I:0");
}

}  // namespace
}  // namespace analytics::invoicing_reports
