// The agronomic prescriptions: the ART numbering of the first save, the editor's checks and
// print, manual creation, binding to an invoice, and the maintenance list with its filters.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "invoicing/prescriptions/Receitas.h"
#include "invoicing/screens/prescriptions/frmReceita.h"
#include "invoicing/screens/prescriptions/frmReceita_Maintenance.h"
#include "invoicing/screens/prescriptions/frmReceita_NotaFiscal.h"
#include "invoicing/screens/prescriptions/frmReceita_Novo.h"
#include "invoicing/screens/prescriptions/frmReceita_Report.h"
#include "platform/testing/clock_pin.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "sales/tests/sell_order_fixture.h"

namespace invoicing::test {
namespace {

namespace ps = prescriptions;

// The tests share one set of products, patterns and ART numbers, arranged so that each refusal has
// a row that causes it. Their helpers drive the screens as a user would and then read the result
// back from the database.
class PrescriptionsTest : public sales::test::SellOrderTest {
 protected:
  void SetUp() override {
    SellOrderTest::SetUp();
    product("P1");
    product("P2");
    product("P3");
    // P1 has both prescription data and a pattern, P2 has data but no pattern, and P3 has a
    // pattern but no data. Agronomist 001 owns ART-A with 2 of 3 uses taken and ART-B with 0 of 5;
    // agronomist 002 owns ART-Z, which is full at 1 of 1. The two updates rely on rows made by the
    // base set-up, since updating a missing row does nothing.
    conn().execute_script(
        "UPDATE Customer SET cust_code = '000001', cust_alia = 'UM', cust_city = 'Campinas'"
        " WHERE cust_pkey = 'C1';"
        "UPDATE Moviment_Type SET moty_code = 'VEND' WHERE moty_pkey = 'VENDA';"
        "INSERT INTO GrupoQuimicos VALUES ('G1', 'Organofosforado');"
        "INSERT INTO Product_Receita (prre_pkey, prre_prod_fkey, prre_grqm_fkey, prre_classe,"
        " prre_luva) VALUES ('R1', 'P1', 'G1', 'I', 1), ('R2', 'P2', 'G1', 'II', 0);"
        "INSERT INTO Culturas VALUES ('C1', 'Soja');"
        "INSERT INTO diagnosticos VALUES ('D1', 'Ferrugem');"
        "INSERT INTO epocas VALUES ('00001', 'Plantio');"
        "INSERT INTO padroes (padr_pkey, padr_prod_fkey, padr_cult_fkey, padr_diag_fkey,"
        " padr_apli, padr_inte, padr_dosa) VALUES ('00012', 'P1', 'C1', 'D1', 'Foliar',"
        " '15 dias', '1 L/ha'), ('00020', 'P3', 'C1', 'D1', 'Solo', '', '');"
        "INSERT INTO Responsaveis (resp_pkey, resp_desc, resp_crea) VALUES ('001', 'Eng. Ana',"
        " 'CREA1'), ('002', 'Eng. Bia', 'CREA2');"
        "INSERT INTO Numeracao_ART (nure_pkey, nure_resp_fkey, nure_art, nure_sequ, nure_qty,"
        " nure__qty_use) VALUES ('A', '001', 'ART-A', 1, 3, 2), ('B', '001', 'ART-B', 2, 5, 0),"
        " ('Z', '002', 'ART-Z', 1, 1, 1);"
        // Five earlier prescriptions of the agronomist, one of them cancelled.
        "INSERT INTO Receitas (rece_pkey, rece_prod_fkey, rece_stat, rece_resp_fkey,"
        " rece_nure_fkey, rece_sequ, rece_resp_sequ, rece_data_regi) SELECT 'OLD' || n, 'P1',"
        " CASE WHEN n = 3 THEN '6' ELSE '4' END, '001', 'A', n, n, '2024-01-01' FROM"
        " generate_series(1, 5) n;"
        "INSERT INTO Receitas (rece_pkey, rece_prod_fkey, rece_stat, rece_padr_fkey,"
        " rece_data_regi) VALUES ('NEW', 'P1', '2', '00012', '2024-03-15 09:00:00');");
    // Points the report folder at the templates in the source tree, which the print tests open.
    setting("Report_Directory", voq::test::source_path("invoicing/reports"));
  }
  // Previews are opened by the code under test, so they are found by type among the host's forms.
  // The two registered screens are unloaded by name, or the next test could get an instance still
  // holding this test's state.
  void TearDown() override {
    for (ui::Form* f : host.forms())
      if (dynamic_cast<frmPreview_Crystal*>(f)) f->Unload();
    Forms().unload<frmReceita>();
    Forms().unload<frmReceita_Maintenance>();
    SellOrderTest::TearDown();
  }

  // Unloading first makes get() build a new screen, and the key has to be set before Show. A
  // reference returned by an earlier call must not be used after this one, because its form is
  // gone.
  frmReceita& editor(const std::string& key) {
    Forms().unload<frmReceita>();
    frmReceita& f = Forms().get<frmReceita>();
    f.psPkeyReceita = key;
    f.Show();
    return f;
  }
  // Return is what makes the screen look the typed code up and complete it, so "1" becomes "001"
  // for an agronomist and "12" becomes "00012" for a pattern.
  static void enter(ui::Form& f, ui::TextBox& box, const std::string& text) {
    box.user_focus();
    box.user_replace(text);
    f.user_key(ui::vbKeyReturn);
  }
  // The editor filled with a complete prescription of agronomist `agronomist`.
  frmReceita& filled(const std::string& key, const std::string& agronomist) {
    // The application field is left empty on purpose: the save accepts that and stores a null, as
    // the first test checks. The area is free text, so it needs no Return.
    frmReceita& f = editor(key);
    enter(f, f.txtResp_Code, agronomist);
    enter(f, f.txtPadr_Code, "12");
    enter(f, f.txtEpoca_Code, "1");
    f.txtArea.user_focus();
    f.txtArea.user_replace("10 ha");
    return f;
  }
  // Gives ART key, sequence within the ART and sequence of the agronomist, such as "A/3/6".
  // concat_ws skips nulls, so a prescription without numbers reads as empty text.
  std::string numbering(const std::string& key) {
    return scalar(
        "SELECT concat_ws('/', rece_nure_fkey, rece_sequ, rece_resp_sequ) FROM Receitas WHERE"
        " rece_pkey = $1",
        {db::Value(key)});
  }
  // Lists the used count of the ARTs in key order, so one comparison shows both the count that
  // moved and those that must not.
  std::string uses() {
    return scalar(
        "SELECT string_agg(nure_pkey || ':' || nure__qty_use, ',' ORDER BY nure_pkey)"
        " FROM Numeracao_ART");
  }
  // Collects the captions of the open previews in the order in which the host lists its forms.
  std::vector<std::string> previews() {
    std::vector<std::string> shown;
    for (ui::Form* f : host.forms())
      if (auto* p = dynamic_cast<frmPreview_Crystal*>(f)) shown.push_back(p->Caption());
    return shown;
  }

  ui_test::TestHost host;
};

// Numbers are shown when the agronomist is chosen but taken by the save. The test follows them
// through a first save, a repeated save, the change to the next ART and a reopened editor.
TEST_F(PrescriptionsTest, TheFirstSaveTakesTheArtAndBothSequencesOnce) {
  frmReceita& f = filled("NEW", "1");
  EXPECT_EQ(f.txtResp_Code.Text(), "001");
  EXPECT_EQ(f.txtPadr_Code.Text(), "00012");
  EXPECT_EQ(f.panCult.Caption(), "Soja");
  // The preview of what the save takes, writing nothing.
  EXPECT_EQ(f.panART.Caption(), "ART-A");
  // ART-A has 2 uses, so this prescription would be its third. The count comes from the used
  // column, not from the five earlier rows that also point to ART-A.
  EXPECT_EQ(f.panReceita.Caption(), "3");
  EXPECT_EQ(f.panSeq.Caption(), "6");  // five earlier, the cancelled one counted
  // Printing stays closed until the save has given the prescription its ART.
  EXPECT_FALSE(f.cmdPrint.Enabled());
  // The answer is queued before the click because the message opens while the click is being
  // handled.
  host.answer("Receita salva com sucesso!", ui::vbOK);
  f.cmdSalvar.user_click();
  EXPECT_EQ(numbering("NEW"), "A/3/6");
  // The count of ART-A goes from 2 to 3 and the others stay, so the save charges the ART that was
  // previewed.
  EXPECT_EQ(uses(), "A:3,B:0,Z:1");
  EXPECT_TRUE(f.cmdPrint.Enabled());
  // The null test is turned into text because concat_ws would drop a null column and shift the
  // remaining parts.
  EXPECT_EQ(scalar("SELECT concat_ws('|', rece_area, rece_epoc_fkey, (rece_aplic IS NULL)::text,"
                   " rece_resp_fkey) FROM Receitas WHERE rece_pkey = 'NEW'"),
            "10 ha|00001|true|001");
  // Saved again: the ART and the sequences stay.
  host.answer("Receita salva com sucesso!", ui::vbOK);
  // The same form can still be saved after the first save; what must not happen is a second charge
  // to the ART.
  f.cmdSalvar.user_click();
  EXPECT_EQ(numbering("NEW"), "A/3/6");
  EXPECT_EQ(uses(), "A:3,B:0,Z:1");

  // ART-A is full now: the next prescription takes ART-B.
  conn().execute(
      "INSERT INTO Receitas (rece_pkey, rece_prod_fkey, rece_stat, rece_padr_fkey) VALUES"
      " ('NEXT', 'P1', '2', '00012')");
  frmReceita& g = filled("NEXT", "001");
  // ART-A stands at 3 of 3, so the choice moves on to ART-B, the agronomist's next by sequence.
  EXPECT_EQ(g.panART.Caption(), "ART-B");
  host.answer("Receita salva com sucesso!", ui::vbOK);
  g.cmdSalvar.user_click();
  // The sequence within the ART starts again at 1, while the agronomist's own sequence runs on
  // across ARTs, from 6 to 7.
  EXPECT_EQ(numbering("NEXT"), "B/1/7");

  // Opened again with its ART, only printing is offered.
  frmReceita& h = editor("NEXT");
  // A new editor on a numbered prescription is closed for changes, unlike the form above that had
  // just saved it.
  EXPECT_FALSE(h.cmdSalvar.Enabled());
  EXPECT_FALSE(h.txtResp_Code.Enabled());
  EXPECT_TRUE(h.cmdPrint.Enabled());
}

// Agronomist 002 exists and is accepted, but the one ART of that agronomist has 1 of 1 uses taken.
TEST_F(PrescriptionsTest, WithoutAnArtWithRoomNothingIsWritten) {
  frmReceita& f = filled("NEW", "002");
  EXPECT_EQ(f.panResp_Desc.Caption(), "Eng. Bia");
  // The empty caption already shows before the save that no ART is available.
  EXPECT_EQ(f.panART.Caption(), "");
  host.answer(ps::kNoArt, ui::vbOK);
  f.cmdSalvar.user_click();
  EXPECT_EQ(numbering("NEW"), "");
  // The area typed by filled() is still null in the table, which shows that the refusal drops the
  // whole save and not just the numbering.
  EXPECT_EQ(scalar("SELECT COALESCE(rece_area, 'none') FROM Receitas WHERE rece_pkey = 'NEW'"),
            "none");
  EXPECT_EQ(uses(), "A:2,B:0,Z:1");
  EXPECT_FALSE(f.cmdPrint.Enabled());
}

// The editor is opened without filled(), so everything but the pattern that NEW already carries is
// missing.
TEST_F(PrescriptionsTest, TheChecksListWhatIsMissingInOrder) {
  frmReceita& f = editor("NEW");
  f.txtAplicacao.user_focus();
  // An application that is filled in but not valid is reported, whereas an empty one passes.
  f.txtAplicacao.user_replace("abc");
  host.answer(
      "Preencha corretamente os campos: \r- Aplicação\r\n- Área de Aplicação\r\n"
      "- Responsável\r\n- Época\r\n",
      ui::vbOK);
  f.cmdSalvar.user_click();
  EXPECT_EQ(numbering("NEW"), "");
  // A pattern of another product is not taken.
  enter(f, f.txtPadr_Code, "20");
  // Pattern 00020 belongs to P3 and the prescription is for P1. The tag and the crop caption both
  // end up empty, so a refused code leaves nothing of a pattern behind.
  EXPECT_EQ(f.txtPadr_Code.Tag(), "");
  EXPECT_EQ(f.panCult.Caption(), "");
}

// A prescription without an invoice has no customer or quantity of its own. The click is refused
// once for the customer and once for the quantity before the third click prints.
TEST_F(PrescriptionsTest, PrintingAsksForTheMissingFieldsThenMarksPrinted) {
  // The earlier prescriptions are seeded without a season; giving them one leaves customer and
  // quantity as the missing data here.
  conn().execute("UPDATE Receitas SET rece_epoc_fkey = '00001' WHERE rece_pkey LIKE 'OLD%'");
  // OLD3 already has ART-A, so it opens for printing although its status is '6'.
  frmReceita& f = editor("OLD3");  // cancelled
  EXPECT_TRUE(f.cmdPrint.Enabled());
  EXPECT_FALSE(f.txtCliente.Locked());  // no invoice: typed for the print
  host.answer(
      "A Receita não possui Nota Fiscal atrelada, portanto é necessário digitar o nome do "
      "Cliente para o qual a receita será emitida.",
      ui::vbOK);
  f.cmdPrint.user_click();
  f.txtCliente.user_focus();
  f.txtCliente.user_replace("Produtor Rural");
  f.txtMunicipio.user_focus();
  f.txtMunicipio.user_replace("Campinas");
  host.answer(
      "A Receita não possui Nota Fiscal atrelada, portanto é necessário digitar uma Quantidade "
      "do Produto para o qual a receita será emitida.",
      ui::vbOK);
  f.cmdPrint.user_click();
  f.txtQuantidade.user_focus();
  // The quantity is typed with a decimal comma, as the screen's users write it.
  f.txtQuantidade.user_replace("2,5");
  f.cmdPrint.user_click();
  EXPECT_EQ(previews(), std::vector<std::string>{"Receituário - PREVIEW"});
  // The status moves from '6' to '4', so printing counts even for a cancelled prescription.
  EXPECT_EQ(scalar("SELECT rece_stat FROM Receitas WHERE rece_pkey = 'OLD3'"), "4");
  // The typed values are not stored.
  EXPECT_EQ(scalar("SELECT COALESCE(rece_fiou_fkey, 'none') FROM Receitas WHERE rece_pkey ="
                   " 'OLD3'"),
            "none");
}

// One form goes through two refusals and then a success, which also shows that a refusal leaves
// the form usable.
TEST_F(PrescriptionsTest, ManualCreationNeedsPrescriptionDataAndAPattern) {
  frmReceita_Novo& f = Forms().renew<frmReceita_Novo>();
  f.Show();
  struct Case {
    const char* code;
    const char* refusal;  // empty: created
  };
  // P3 is refused although it has a pattern, since it has no prescription data. P2 passes that
  // check and fails on the pattern. P1 comes last because it is the one that creates a row.
  const Case cases[] = {{"P3", "Selecione um produto primeiro!"},  // no prescription data
                        {"P2", "O produto selecionado não possui nenhum padrão associado a ele!"},
                        {"P1", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    f.txtProd_Code.user_focus();
    f.txtProd_Code.user_replace(c.code);
    f.user_key(ui::vbKeyReturn);
    // An answer is queued just for the cases that expect a message; the successful save shows
    // none.
    if (*c.refusal) host.answer(c.refusal, ui::vbOK);
    f.cmdSave.user_click();
    EXPECT_EQ(f.Sucess(), !*c.refusal);
  }
  // The new key is not known, so the row is found by leaving out the seeded ones of P1. It starts
  // with status '2', takes P1's pattern 00012 and has no invoice.
  EXPECT_EQ(
      scalar("SELECT concat_ws('|', rece_stat, rece_padr_fkey, (rece_fiou_fkey IS NULL)::text)"
             " FROM Receitas WHERE rece_prod_fkey = 'P1' AND rece_pkey NOT IN ('NEW')"
             " AND rece_pkey NOT LIKE 'OLD%'"),
      "2|00012|true");
  Forms().unload<frmReceita_Novo>();
}

// The screen is taken through an empty number, an invoice without the product, a save with nothing
// found, and finally the right invoice.
TEST_F(PrescriptionsTest, BindingFindsAnInvoiceOfTheSeriesThatHoldsTheProduct) {
  // NF1 holds P1 but has status '6'; NF2 has status '4' but holds P2. The two together show that
  // the product decides and the status does not.
  conn().execute_script(
      "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_modelo, seri_default) VALUES ('1',"
      " 'Serie 1', '1', 1) ON CONFLICT DO NOTHING;"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_seri, fiou_docu_numb, fiou_stat,"
      " fiou_cust_fkey, fiou_moty_fkey, fiou_valu, fiou_date) VALUES ('NF1', '1', '0000000123',"
      " '6', 'C1', 'VENDA', 150, '2024-03-01'), ('NF2', '1', '0000000124', '4', 'C1', 'VENDA',"
      " 10, '2024-03-01');"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey) VALUES"
      " ('I1', 'NF1', 'P1'), ('I2', 'NF2', 'P2');");
  frmReceita_NotaFiscal& f = Forms().renew<frmReceita_NotaFiscal>();
  f.Load();
  f.Rece_Pkey = "NEW";
  f.Prod_Pkey = "P1";
  f.Show();
  host.answer("O número da nota fiscal é inválido!", ui::vbOK);
  f.cmdBuscar.user_click();
  f.txtDocu_Numb.user_focus();
  // The invoice exists, yet the message is the same as for an unknown number, because number and
  // product are looked for together.
  f.txtDocu_Numb.user_replace("124");  // holds another product
  host.answer(
      "A nota fiscal não existe ou o produto do receituário não existe na sua relação de itens!",
      ui::vbOK);
  f.cmdBuscar.user_click();
  // The failed search leaves nothing selected, so the save has nothing to bind.
  host.answer("Nenhuma nota fiscal foi selecionada!", ui::vbOK);
  f.cmdSave.user_click();
  f.txtDocu_Numb.user_replace("123");
  // Moving the focus pads the number with zeros to ten digits, the form in which it is stored:
  // "123" becomes "0000000123".
  f.cmdSave.user_focus();  // leaving the number fills it
  EXPECT_EQ(f.txtDocu_Numb.Text(), "0000000123");
  f.cmdBuscar.user_click();  // cancelled, and still found
  EXPECT_EQ(f.panTotal.Caption(), "R$ 150,00");
  EXPECT_EQ(f.panMoty_Code.Caption(), "VEND");
  f.cmdSave.user_click();
  EXPECT_TRUE(f.Sucess());
  // Binding writes the invoice key and leaves the status at '2', so the prescription still waits
  // to be printed.
  EXPECT_EQ(scalar("SELECT concat_ws('|', rece_fiou_fkey, rece_stat) FROM Receitas WHERE"
                   " rece_pkey = 'NEW'"),
            "NF1|2");
  Forms().unload<frmReceita_NotaFiscal>();
}

// The clock is pinned for the program and for the connection, so both agree on which day is today.
TEST_F(PrescriptionsTest, TheListFiltersByStatusPeriodAndCustomer) {
  voq::test::ClockPin pin(vb::DateTime::from_parts(2024, 3, 15, 10, 0, 0), {&conn()});
  // The dates sit on the edges of the default period, 13 March 00:00:00 to 15 March 23:59:59. D2
  // is on the first second and END on the last, both inside; D3 is one second too early. ODD lies
  // inside the period but has status '9'.
  conn().execute_script(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_cust_fkey,"
      " fiou_cust_desc) VALUES ('NF1', '0000000123', 'C1', 'Cliente Um');"
      "INSERT INTO Receitas (rece_pkey, rece_prod_fkey, rece_stat, rece_data_regi,"
      " rece_fiou_fkey) VALUES ('D2', 'P1', '2', '2024-03-13 00:00:00', 'NF1'),"
      " ('D3', 'P1', '2', '2024-03-12 23:59:59', NULL),"
      " ('END', 'P1', '2', '2024-03-15 23:59:59', 'NF1'),"
      " ('ODD', 'P1', '9', '2024-03-14 10:00:00', NULL);");
  frmReceita_Maintenance& f = Forms().get<frmReceita_Maintenance>();
  f.Show();
  // List items are counted from 1, unlike the records of a report grid.
  auto keys = [&] {
    std::string out;
    for (int i = 1; i <= f.lvwReceitas.ItemCount(); ++i)
      out +=
          (out.empty() ? "" : ",") + f.lvwReceitas.Item(i).SubItems(frmReceita_Maintenance::kKey);
    return out;
  };
  // Awaiting print from the day before yesterday at midnight to today's last second.
  EXPECT_EQ(keys(), "END,NEW,D2");
  EXPECT_EQ(f.panTotal.Caption(), "3");
  // The second row is NEW, which has no invoice and is set in bold for that.
  EXPECT_TRUE(f.lvwReceitas.Item(2).Bold());  // no invoice
  f.optNenhum.user_click();
  // Clearing the start switches the end date off too, so the list has no period at all.
  f.dtpDateInicio.user_clear();
  EXPECT_FALSE(f.dtpDateFim.Enabled());
  f.cmdRefreshGrid.user_click();
  // Five earlier prescriptions, NEW and the four added here make 10, the one with status '9'
  // included.
  EXPECT_EQ(f.lvwReceitas.ItemCount(), 10);
  // A customer filter leaves out the prescriptions without an invoice.
  f.txtClie_Code.user_focus();
  f.txtClie_Code.user_replace("1");
  f.user_key(ui::vbKeyReturn);
  EXPECT_EQ(f.txtClie_Code.Text(), "000001");
  f.cmdRefreshGrid.user_click();
  // The customer is reached through the invoice. END and D2 are bound to NF1 of that customer, and
  // the other eight rows have no invoice.
  EXPECT_EQ(keys(), "END,D2");
}

// Covers a prescription that is already cancelled and one that is not, and what the list shows
// after a cancellation.
TEST_F(PrescriptionsTest, CancellingKeepsTheArtAndShowsEveryPrescription) {
  frmReceita_Maintenance& f = Forms().get<frmReceita_Maintenance>();
  f.Show();
  f.optCancelado.user_click();
  // The earlier prescriptions date from January, so the default period would hide the cancelled
  // one.
  f.dtpDateInicio.user_clear();
  f.cmdRefreshGrid.user_click();
  ASSERT_EQ(f.lvwReceitas.ItemCount(), 1);
  // The toolbar acts on the selected row, so the row is clicked first.
  f.lvwReceitas.user_click(f.lvwReceitas.Item(1));
  host.answer("Receita já Cancelada.", ui::vbOK);
  f.tbrReceita.user_click("Cancelar");
  f.optNenhum.user_click();
  f.cmdRefreshGrid.user_click();
  // The row of NEW is searched after the refresh, since its position depends on the order of the
  // list.
  ui::ListItem* fresh = nullptr;
  for (int i = 1; i <= f.lvwReceitas.ItemCount(); ++i)
    if (f.lvwReceitas.Item(i).SubItems(frmReceita_Maintenance::kKey) == "NEW")
      fresh = &f.lvwReceitas.Item(i);
  ASSERT_NE(fresh, nullptr);
  f.lvwReceitas.user_click(*fresh);
  // NEW has no invoice yet, so it may still be bound to one.
  EXPECT_TRUE(f.tbrReceita.Button("Associar")->Enabled());
  // The filter is set to awaiting print without a refresh. Had the list after the cancellation
  // followed it, it would be empty, because NEW is cancelled by then.
  f.optAguardando.user_click();
  host.answer("Deseja cancelar esta receita ?", ui::vbYes);
  f.tbrReceita.user_click("Cancelar");
  EXPECT_EQ(scalar("SELECT rece_stat FROM Receitas WHERE rece_pkey = 'NEW'"), "6");
  // Five earlier prescriptions and NEW make 6.
  EXPECT_EQ(f.lvwReceitas.ItemCount(), 6);  // every prescription, whatever the filters
  EXPECT_EQ(uses(), "A:2,B:0,Z:1");
}

// The period is turned into a filter text for the report, so the test compares that text before it
// prints.
TEST_F(PrescriptionsTest, TheReportSelectsTheStatusAndTheDaysAroundThePeriod) {
  frmReceita_Report& f = Forms().renew<frmReceita_Report>();
  f.Show();
  f.optImpresso.user_click();
  f.dtpDateInicio.user_pick(vb::DateTime::from_parts(2024, 3, 10));
  f.dtpDateFim.user_pick(vb::DateTime::from_parts(2024, 3, 15));
  // Both comparisons are strict, so the dates are moved one day outwards: 10 to 15 March becomes
  // after the 9th and before the 16th. That keeps the whole of the first and last day.
  EXPECT_EQ(f.selection_formula(),
            "{Receitas.rece_stat} = '4' AND {receitas.rece_data_regi} > date(2024,03,09) AND "
            "{receitas.rece_data_regi} < date(2024,03,16) ");
  // The filter text can be built without a report type, but printing needs one and refuses until
  // it is chosen.
  host.answer("Especifique o Tipo de Relatório!", ui::vbOK);
  f.cmdPrinter.user_click();
  f.cboType.user_select(0);
  f.cmdPrinter.user_click();
  EXPECT_EQ(previews(), std::vector<std::string>{"Relatório de Receitas Agrícolas - PREVIEW"});
  Forms().unload<frmReceita_Report>();
}

}  // namespace
}  // namespace invoicing::test
