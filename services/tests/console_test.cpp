/*
 * Drives the service-order console form against the test database and a scripted host that answers
 * its message boxes. A test seeds orders, opens a fresh form, sets filter controls or runs a
 * command, then reads the grid, the filter clause or the tables back. The refresh turns the
 * controls into a clause and the clause into grid records, so most checks work at one of those two
 * ends. Answers must be queued before the command that asks for them, and rights are rows in the
 * database, granted in the course of a test. The form lives in the shared registry, so it is
 * unloaded between tests.
 */
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "services/screens/console/frmOS_Maintenance.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"
#include "services/tests/service_order_fixture.h"

namespace services::test {
namespace {

using namespace services::console;

// Customers ACME (twice, under two keys) and BETA; orders typed 001 with status AB (green).
class ConsoleTest : public ServiceOrderTest {
 protected:
  void SetUp() override {
    ServiceOrderTest::SetUp();
    // Only IN is linked to a type, so AB and FE count as statuses of no type and are offered with
    // either one. The two ACME rows differ by key alone, which separates a comparison by key from
    // one by name.
    conn().execute_script(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia) VALUES"
        " ('01000001', '000001', 'ACME', 'Acme'), ('01000002', '000002', 'ACME', 'Acme 2'),"
        " ('01000003', '000003', 'BETA D''Ávila', 'Beta'), ('01000000', '000000', 'CONSUMIDOR', "
        "'');"
        "INSERT INTO OS_Tipo (osti_pkey, osti_desc) VALUES ('001', 'Assistência'), ('002', "
        "'Instalação');"
        "INSERT INTO OS_Status (osst_pkey, osst_desc, osst_color) VALUES ('AB', 'Aberta', 65280),"
        " ('FE', 'Fechada', 255), ('IN', 'Instalando', 0);"
        "INSERT INTO OS_Status_Tipo (osxx_osst_fkey, osxx_osti_fkey) VALUES ('IN', '002')");
  }
  void client_order(const std::string& key, const std::string& number,
                    const std::string& customer) {
    order(key, number, "001", customer);
  }
  // Copies the key of the named right into the user's grants. A misspelt name selects no row and
  // inserts nothing without an error, so the failure appears later as a refused command.
  void grant(const std::string& right) {
    conn().execute(
        "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT"
        " '0000000001', fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name = $1"
        " AND fuse_form_name = 'frmOS_Maintenance'",
        {db::Value(right)});
  }
  // Unloading first gives each call a form in its starting state. A reference kept from an earlier
  // call must not be used afterwards.
  frmOS_Maintenance& open() {
    Forms().unload<frmOS_Maintenance>();
    frmOS_Maintenance& form = Forms().get<frmOS_Maintenance>();
    form.Show();
    return form;
  }
  // Looks a command up by its Parameter, on the bars themselves and one level below split buttons;
  // other kinds of popup are not entered. Bars and controls count from 1.
  ui::CommandBarControl& command(frmOS_Maintenance& form, const std::string& key) {
    for (int b = 1; b <= form.CommandBars.Count(); ++b) {
      ui::CommandBarControls& top = form.CommandBars.Item(b).Controls();
      for (int i = 1; i <= top.Count(); ++i) {
        if (top.Item(i).Parameter() == key) return top.Item(i);
        if (top.Item(i).Type() == ui::xtpControlSplitButtonPopup)
          for (int j = 1; j <= top.Item(i).Controls().Count(); ++j)
            if (top.Item(i).Controls().Item(j).Parameter() == key)
              return top.Item(i).Controls().Item(j);
      }
    }
    // A function that returns a reference cannot use a fatal assertion, so the failure is recorded
    // and the first control is returned. The test goes on with that wrong control, and later
    // failures may only follow from this one.
    ADD_FAILURE() << "no command " << key;
    return form.CommandBars.Item(1).Controls().Item(1);
  }
  // Cell text of the grid's row for the order, by column.
  std::string cell(frmOS_Maintenance& form, int row, int column) {
    // Rows are record indexes counted from 0, unlike the command bars, which count from 1.
    return form.rptOS.Records().Record(row).Item(column).display_text();
  }
  void tick(frmOS_Maintenance& form, int row) {
    form.rptOS.Records().Record(row).Item(kMark).SetChecked(true);
  }
  // A selection is made on a grid row, not on a record, so the record is mapped to its row first.
  // It must have one, as the result is dereferenced.
  void select(frmOS_Maintenance& form, int row) {
    form.rptOS.user_select(*form.rptOS.row_of(form.rptOS.Records().Record(row)));
  }
  void TearDown() override {
    Forms().unload<frmOS_Maintenance>();
    ServiceOrderTest::TearDown();
  }
};

TEST_F(ConsoleTest, RefreshListsTheFilteredOrdersWithTheirFigures) {
  // The day figures depend on today. Order A was withdrawn on 6 May, 40 days before the pinned 15
  // June, and column 18 is expected to show -10; on another day it would differ.
  voq::test::ClockPin pin(vb::DateTime::from_parts(2026, 6, 15, 10),
                          {&Session().Connection(), &conn()});
  client_order("A", "0000000001", "01000001");
  client_order("B", "0000000002", "01000003");
  client_order("C", "0000000003", "01000003");
  // Two follow-ups and two hour entries on A would show up a join that multiplies rows: the grid
  // must still hold 3 records, and the hours must add up to 1.5 + 2 = 3.50.
  conn().execute_script(
      "UPDATE OS SET oser_revisao_numero = 2, oser_criticidade = 5, oser_data_retirada ="
      " '2026-05-06 09:00', oser_diag_sintoma = 'Não liga' WHERE oser_pkey = 'A';"
      "UPDATE OS SET oser_encerramento = '2026-06-01', oser_osst_fkey = 'FE', oser_atend_contato ="
      " 'Sr. D''Ávila' WHERE oser_pkey = 'B';"
      "INSERT INTO CRM_Follow_Up (crmf_pkey, crmf_oser_fkey) VALUES ('F1', 'A'), ('F2', 'A');"
      "INSERT INTO OS_Apontamentos (osap_oser_fkey, osap_horas) VALUES ('A', 1.5), ('A', 2)");
  frmOS_Maintenance& form = open();
  form.cmdRefreshGrid_Click();
  // Fatal, because the lines below read records 0 and 1.
  ASSERT_EQ(form.rptOS.Records().Count(), 3);
  EXPECT_EQ(form.stdStatus.Panel(2).Text(), "3 ordens de serviço localizadas...");
  EXPECT_EQ(cell(form, 0, kDocument), "0000000001-R2");
  EXPECT_EQ(cell(form, 0, 16), "!ERRO!");
  EXPECT_EQ(cell(form, 0, 18), "-10");
  EXPECT_EQ(cell(form, 0, kHoursDone), "3.50");
  EXPECT_EQ(cell(form, 1, kWithdrawn), "N/A");
  EXPECT_EQ(cell(form, 1, 18), "999");
  EXPECT_EQ(form.rptOS.Records().Record(0).PreviewText(), "Não liga");
  EXPECT_EQ(form.rptOS.Records().Record(0).Item(kEvents).Icon(), 1);
  EXPECT_EQ(form.rptOS.Records().Record(1).Item(kEvents).Icon(), -1);
  EXPECT_EQ(cell(form, 1, kOrderKey), "B");

  // Open orders only; a typed apostrophe is searched for as typed.
  form.chkNaoExibirEncerrados.SetValue(ui::vbChecked);
  // B has a closing date, so A and C remain.
  form.cmdRefreshGrid_Click();
  EXPECT_EQ(form.rptOS.Records().Count(), 2);
  // The box must be unticked again, since the only order with a matching contact is B, which is
  // closed.
  form.chkNaoExibirEncerrados.SetValue(ui::vbUnchecked);
  form.txtContato.SetText("D'Á");
  form.cmdRefreshGrid_Click();
  ASSERT_EQ(form.rptOS.Records().Count(), 1);
  EXPECT_EQ(cell(form, 0, kOrderKey), "B");
  // Emptied so that the contact does not narrow the customer searches that follow.
  form.txtContato.SetText("");
  form.optCliente_Parcial.SetValue(true);
  form.optCliente_Parcial_Click();
  // Lower case still finds BETA D'Ávila, the customer of both B and C.
  form.txtCliente_Parcial.SetText("beta d'");
  form.cmdRefreshGrid_Click();
  EXPECT_EQ(form.rptOS.Records().Count(), 2);
  // Here the percent sign acts as a wildcard and matches all three orders, whereas the counter's
  // position takes the same text literally and finds none.
  form.txtCliente_Parcial.SetText("%");
  form.cmdRefreshGrid_Click();
  EXPECT_EQ(form.rptOS.Records().Count(), 3);
}

TEST_F(ConsoleTest, TypeChoiceOffersItsStatusesAndTheClauseFollowsTheCombos) {
  client_order("A", "0000000001", "01000001");
  frmOS_Maintenance& form = open();
  // Until a type is chosen the list holds a single entry.
  EXPECT_EQ(form.cboOS_Status.ListCount(), 1);
  // With two branches the user's own is a condition; "<TODOS>" is none.
  EXPECT_EQ(form.Montar_Filtro().text(), "oser_site = $1");
  form.cboFilial.SetListIndex(0);
  EXPECT_EQ(form.Montar_Filtro().text(), "");
  form.cboOS_Tipo.SetListIndex(1);  // Assistência
  form.cboOS_Tipo_Click();
  EXPECT_EQ(form.cboOS_Status.ListCount(), 3);  // <TODOS>, Aberta, Fechada
  form.cboOS_Tipo.SetListIndex(2);              // Instalação
  form.cboOS_Tipo_Click();
  ASSERT_EQ(form.cboOS_Status.ListCount(), 4);
  form.cboOS_Status.SetListIndex(3);  // Instalando
  form.txtDocu_Numb.SetText("42");
  // Leaving the field pads a whole number with zeros to ten digits, the form in which order
  // numbers are stored. The text "4,2" further down is left as typed.
  form.txtDocu_Numb_LostFocus();
  EXPECT_EQ(form.txtDocu_Numb.Text(), "0000000042");
  const FilterClause f = form.Montar_Filtro();
  EXPECT_EQ(f.text(), "oser_osti_fkey = $1 AND oser_osst_fkey = $2 AND oser_docu_numb = $3");
  EXPECT_EQ(f.params().size(), 3u);
  form.txtDocu_Numb.SetText("4,2");
  form.txtDocu_Numb_LostFocus();
  EXPECT_EQ(form.txtDocu_Numb.Text(), "4,2");
  // Clearing leaves the open-only box ticked: the next clause lists open orders only.
  form.cmdLimpar_Click();
  // The branch condition does not come back either: after clearing, the open-only condition stands
  // alone.
  EXPECT_EQ(form.Montar_Filtro().text(), "oser_encerramento IS NULL");
  EXPECT_FALSE(form.dtpEncerramento_Fim.Enabled());
}

TEST_F(ConsoleTest, ClosingPresets) {
  struct Case {
    vb::DateTime today;
    const char* preset;
    vb::DateTime from, to;
  };
  using D = vb::DateTime;
  // The edges are chosen on purpose. The week runs from Sunday to Saturday, so 13 and 19 December
  // 2026 give the same range; February ends on the 29th in 2028 and on the 28th in 2027; 60 days
  // either side of 10 January 2027 reach 11 November and 11 March.
  const Case cases[] = {
      {D::from_parts(2026, 12, 13), "<===== Essa Semana ====>", D::from_parts(2026, 12, 13),
       D::from_parts(2026, 12, 19)},
      {D::from_parts(2026, 12, 19), "<===== Essa Semana ====>", D::from_parts(2026, 12, 13),
       D::from_parts(2026, 12, 19)},
      {D::from_parts(2028, 2, 10), "<====== Esse Mês ======>", D::from_parts(2028, 2, 1),
       D::from_parts(2028, 2, 29)},
      {D::from_parts(2027, 2, 10), "<====== Esse Mês ======>", D::from_parts(2027, 2, 1),
       D::from_parts(2027, 2, 28)},
      {D::from_parts(2027, 1, 10), "-60 Dias  <==>  +60 Dias", D::from_parts(2026, 11, 11),
       D::from_parts(2027, 3, 11)},
      {D::from_parts(2026, 12, 13), "-7  Dias  <==>   +7 Dias", D::from_parts(2026, 12, 6),
       D::from_parts(2026, 12, 20)},
      {D::from_parts(2026, 12, 31), "Hoje      <==>    Amanhã", D::from_parts(2026, 12, 31),
       D::from_parts(2027, 1, 1)},
  };
  frmOS_Maintenance& form = open();
  ui::ComboBox presets(&form, "presets");
  // A combo of the test's own is filled, as the presets are loaded by a static method that takes
  // the list to fill. The preset texts are also the keys passed to Aplicar_Periodo, so their
  // spacing must match exactly.
  frmOS_Maintenance::Carregar_Periodos(presets);
  EXPECT_EQ(presets.ListCount(), 18);
  EXPECT_EQ(presets.Text(), "<======== Hoje ========>");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preset);
    // Pinned to 15:00 for one pass of the loop, so the pickers may carry a time of day; the checks
    // compare the date part alone.
    voq::test::ClockPin pin(
        vb::DateTime::from_parts(c.today.year(), c.today.month(), c.today.day(), 15),
        {&Session().Connection()});
    frmOS_Maintenance::Aplicar_Periodo(c.preset, form.dtpEncerramento_Inicio,
                                       form.dtpEncerramento_Fim);
    EXPECT_EQ(form.dtpEncerramento_Inicio.Value()->date_part(), c.from);
    EXPECT_EQ(form.dtpEncerramento_Fim.Value()->date_part(), c.to);
  }
}

TEST_F(ConsoleTest, EachCommandChecksItsRightAndTickedOrdersGoByCustomerKey) {
  client_order("A", "0000000001", "01000001");
  client_order("B", "0000000002", "01000002");
  client_order("D", "0000000003", "01000000");
  frmOS_Maintenance& form = open();
  form.cmdRefreshGrid_Click();
  EXPECT_FALSE(command(form, "Excluir").Enabled());
  select(form, 0);
  // Reached without the bar (a second host, a stale bar), the command is still refused.
  host.answer("Você não possui permissão para executar esta função.", ui::vbOK);
  mod_frmOS_Maintenance::OS_Executar_Comando(command(form, "Excluir"), form.rptOS, form);
  EXPECT_EQ(count("OS"), 3);

  // Granted while the form is already open. The commands below are then expected to run, so the
  // right has to be looked up when a command is executed, not once at opening.
  grant("EXCLUIR OS");
  grant("GERAR REMESSA");
  grant("EMPENHAR OS");
  host.answer("Confirma a exclusão desta OS?", ui::vbNo);
  mod_frmOS_Maintenance::OS_Executar_Comando(command(form, "Excluir"), form.rptOS, form);
  EXPECT_EQ(count("OS"), 3);
  host.answer("Confirma a exclusão desta OS?", ui::vbYes);
  mod_frmOS_Maintenance::OS_Executar_Comando(command(form, "Excluir"), form.rptOS, form);
  EXPECT_EQ(count("OS WHERE oser_pkey = 'A'"), 0);
  // No refresh has run since the deletion: the command itself must take the record out of the
  // grid.
  ASSERT_EQ(form.rptOS.Records().Count(), 2);

  // Two customers of one name are still two customers.
  form.cmdRefreshGrid_Click();
  // Key A is free again after the deletion, so the same order can be inserted a second time.
  client_order("A", "0000000001", "01000001");
  form.cmdRefreshGrid_Click();
  // Rows 0 and 1 are orders A and B, whose customers 01000001 and 01000002 are both called ACME.
  tick(form, 0);
  tick(form, 1);
  host.answer(
      "As ordens selecionadas não pertencem ao mesmo cliente, não sendo possível gerar a remessa.",
      ui::vbOK);
  mod_frmOS_Maintenance::OS_Executar_Comando(command(form, "Remessa"), form.rptOS, form);

  // The draft customer cannot reserve; a model without a report file is not there.
  select(form, 2);
  host.answer(
      "Ordem de Serviço com cliente 000000-CONSUMIDOR é considerada OS em Rascunho, não podendo "
      "ser utilizada até que um cliente oficial seja inserido.",
      ui::vbOK);
  mod_frmOS_Maintenance::OS_Executar_Comando(command(form, "Empenho"), form.rptOS, form);
  ui::CommandBarControl& odd =
      form.CommandBars.Item(1).Controls().Add(ui::xtpControlButton, 99, "X");
  odd.SetParameter("Modelo_Sem_Arquivo");
  host.answer("Recurso não liberado ou indisponível.", ui::vbOK);
  mod_frmOS_Maintenance::OS_Executar_Comando(odd, form.rptOS, form);
}

}  // namespace
}  // namespace services::test

namespace services::test {
namespace {

// The grid's buttons: the print preview under the console's title, the column chooser that
// lives only while the console is active, and the export's closing dialog.
TEST_F(ConsoleTest, TheGridButtonsPreviewChooseColumnsAndExport) {
  client_order("A", "0000000001", "01000001");
  frmOS_Maintenance& form = open();
  form.cmdRefreshGrid_Click();
  form.cmdCollapse_Click();
  form.cmdExpand_Click();
  // The preview is searched for among the host's forms and recognised by its type and visibility,
  // then by the caption built from the console's title.
  form.cmdRptPreview_Click();
  bool previewed = false;
  for (ui::Form* f : host.forms())
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(f); p && p->Visible())
      previewed = p->Caption() == "Manutenção de Ordens de Serviço - PREVIEW";
  EXPECT_TRUE(previewed);
  // Closes the previews so that none stays open for the steps below or for the next test.
  frmPreview_Crystal::close_all();

  form.cmdField_Click();
  // Fatal, because the next line dereferences the chooser.
  ASSERT_NE(Forms().find<frmFieldChooser>(), nullptr);
  EXPECT_TRUE(Forms().find<frmFieldChooser>()->Visible());
  // Another window taking the focus from the console closes the chooser.
  form.Show();
  ui::Form other("frmOther");
  other.Show();
  EXPECT_EQ(Forms().find<frmFieldChooser>(), nullptr);
  other.Unload();

  // Has no condition, so it gives the export permission to every user, the session's included.
  conn().execute("UPDATE VOQ_User SET cuse_exportacao_grid = 1");
  const std::string path = ::testing::TempDir() + "os_console_export.csv";
  host.answer_file(path);
  host.answer("Exportação Concluída!", ui::vbOK);
  form.cmdExportCSV_Click();
  host.answer_file(std::nullopt);  // cancelled: nothing follows
  form.cmdExportCSV_Click();
  // The content of the file is not examined; it is removed so that no export is left in the
  // temporary folder.
  std::remove(path.c_str());
}

}  // namespace
}  // namespace services::test
