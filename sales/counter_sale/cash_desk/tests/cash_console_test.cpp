// The cash maintenance console on the real database, opened as the workbench opens it: the
// branch's openings of the period, an open shift's period ending with its day, the extract
// tinted by sign and its summary, and the sale invoices with their rebated total (renegotiated
// titles left out), items, the group's receivables and the exchange items still unnumbered;
// its commands: the prints' formulas, the invoice, receivable and redefinition forms.
#include <gtest/gtest.h>

#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/screens/titles/dialogs/title_dialogs_install.h"
#include "finance/screens/titles/frmAccount_ToReceive_New.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Redefinir_Duplicatas.h"
#include "invoicing/screens/subforms/subform_entries.h"
#include "invoicing/screens/viewer/document_viewer.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "sales/counter_sale/cash_desk/tests/cash_desk_fixture.h"
#include "sales/screens/counter_sale/cash_desk/cash_desk_services.h"
#include "sales/screens/counter_sale/cash_desk/console_prints.h"
#include "sales/screens/counter_sale/cash_desk/frmManutencao_Caixa.h"
#include "shell/commands/command_registry.h"

namespace sales::cash_desk::test {
namespace {

using Console = frmManutencao_Caixa;

// Drives the console as a user would: SetUp seeds one day of movements, invoices and titles plus
// the open shift S1, open() builds the form, a test picks an opening and a tab, and cells() turns
// the grids into text to compare. Dialogs are met by handlers and answers given to the host before
// the click that raises them.
class CashConsoleTest : public CashDeskFixture {
 protected:
  // A member rather than a local of SetUp, so a reference taken by install_title_dialogs stays
  // valid through the test body.
  shell::CommandRegistry registry_;
  void SetUp() override {
    // Must run first: it inserts the CAIXA account, and the UPDATE below would otherwise match no
    // row without any error.
    CashDeskFixture::SetUp();
    // The document viewer, the receivable's form and the redefinition the console opens.
    invoicing::viewer::install_document_viewer();
    invoicing::subforms::install_subform_entries();
    finance::titles::install_title_dialogs(registry_);
    // The rows come in contrasts. M3 lies on the day before the shift; F2 and FX have a movement
    // type with moty_venda 0, unlike F1; FX has no number and shares order V1 with F1; T2 is
    // renegotiated while T1 is not; I1 carries its bar code with blanks around it. Changing a
    // value here shifts the totals the tests expect.
    conn().execute_script(
        "UPDATE Bank_Account SET bacc_site_fkey = '01001' WHERE bacc_pkey = 'CAIXA';"
        "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_code, acpa_nome) VALUES"
        " ('002', '002', 'CARTÃO');"
        "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_bacc_fkey, bamo_data_refe, bamo_valu,"
        " bamo_conc, bamo_sequ_refe, bamo_sald_conc, bamo_hist) VALUES"
        " ('M1', 'CAIXA', '2026-03-10 08:15:20', 100, 1, 1, 100, 'ABERTURA'),"
        " ('M2', 'CAIXA', '2026-03-10 09:00', -30, 1, 2, 70, 'SANGRIA: cofre'),"
        " ('M3', 'CAIXA', '2026-03-09 09:00', 999, 1, 1, 999, 'ONTEM');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_venda) VALUES ('01VEND', 1), ('01DEV', 0);"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_date, fiou_cust_desc,"
        " fiou_valu, fiou_site, fiou_stat, fiou_moty_fkey) VALUES"
        " ('F1', '000123', '2026-03-10 09:30', 'Mercado', 200, '001', '4', '01VEND'),"
        " ('F2', '000124', '2026-03-10 09:40', 'Outro', 50, '001', '4', '01DEV'),"
        " ('FX', NULL, '2026-03-10 09:50', 'Mercado', 20, '001', '1', '01DEV');"
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_sell_fkey) VALUES ('V1',"
        " 'PVB0000001', '01001001');"
        "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('01001001', 'ANA');"
        "INSERT INTO Fiscal_Document_Out_Sell_Order (fise_fiou_fkey, fise_vivi_fkey) VALUES"
        " ('F1', 'V1');"
        "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey, fiex_troca_vivi_fkey) VALUES"
        " ('FX', 'V1');"
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
        " fiot_prod_bar__code, fiot_prod_desc, fiot_qty, fiot_unit_pric, fiot_sequ) VALUES"
        " ('I1', 'F1', 'P1', ' 789 ', 'Camisa', 2, 100, '1'),"
        " ('I2', 'FX', 'P1', '789', 'Camisa', 1, 20, '1');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('P1', '789',"
        " 'Camisa');"
        "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_docu_numb, tore_valu,"
        " tore_valu_liqu, tore_rebate_percentual, tore_acpa_fkey, tore_sequ) VALUES"
        " ('T1', 'F1', '000123-1', 150, 150, 2, '002', 1),"
        " ('T2', 'F1', '000123-2', 50, 0, 0, NULL, 2);"
        "INSERT INTO Account_ToReceive_Renegotiation (rere_old__tore_fkey) VALUES ('T2')");
    // Starts at 08:15:37, seventeen seconds after movement M1, so M1 is in the extract only if the
    // start is cut back to 08:15. With no end given, the shift is open.
    open_shift_row("S1", "2026-03-10 08:15:37");
  }
  // Unloads the earlier console first, so rights or a session database changed by a test are met
  // by a newly opened form. Take the reference again after each call, since the former one belongs
  // to the unloaded form.
  Console& open() {
    Forms().unload<Console>();
    show_cash_screen("Manutencao_Caixa");
    Console* c = Forms().find<Console>();
    EXPECT_NE(c, nullptr);
    return *c;
  }
  // Gives one string per record, the captions of the chosen columns joined by a bar in the order
  // asked. An empty later cell still shows, as in "000123-2||R$ 0,00", but an empty first cell
  // leaves no leading bar, because the bar is added only once the line has text.
  static std::vector<std::string> cells(ui::ReportControl& grid, std::initializer_list<int> cols) {
    std::vector<std::string> out;
    for (int i = 0; i < grid.Records().Count(); ++i) {
      std::string line;
      for (int c : cols)
        line += (line.empty() ? "" : "|") + grid.Records().Record(i).Item(c).Caption();
      out.push_back(line);
    }
    return out;
  }
};

TEST_F(CashConsoleTest, AnOpenShiftShowsItsDayExtractAndSummary) {
  Console& c = open();
  // Asserted rather than expected, since index 1 is selected next and must exist.
  ASSERT_EQ(c.cboCaixa.ListCount(), 2);  // the whole period and the one opening
  EXPECT_EQ(c.cboCaixa.List(0), Console::kWholePeriod);
  // Selecting is enough to load: the panels and both grids are read below with no further command.
  c.cboCaixa.SetListIndex(1);
  // The operator's name is the employee's empl_desc, not the cashier's alias CARLA.
  EXPECT_EQ(c.panOperador.Caption(), "Carla Souza");
  // S1 has no end time, so the closing shown is the last second of its start day.
  EXPECT_EQ(c.panData_Fechamento.Caption(), "10/03/2026 23:59:59");
  EXPECT_TRUE(c.cmdEspelho.Enabled());
  // The period is widened to whole minutes: 08:15:20 counts.
  EXPECT_EQ(
      cells(c.rptExtrato, {2, 3, 4}),
      (std::vector<std::string>{"ABERTURA|R$ 100,00|R$ 0,00", "SANGRIA: cofre|R$ 0,00|-R$ 30,00"}));
  // Record 1 is the withdrawal of -30, which takes the tint for a negative amount.
  EXPECT_EQ(c.rptExtrato.Records().Record(1).Item(0).BackColor(), ui::RGB(255, 221, 217));
  // Each movement falls under one heading: the -30 of "SANGRIA: cofre" under SANGRIA, the 100 of
  // "ABERTURA" under SUPRIMENTO. The 999 of the day before is in neither.
  EXPECT_EQ(cells(c.rptResumo, {0, 1}),
            (std::vector<std::string>{"**SANGRIA|-R$ 30,00", "**SUPRIMENTO|R$ 100,00"}));
}

TEST_F(CashConsoleTest, TheInvoicesOfThePeriodShowTheirRebateItemsAndExchanges) {
  Console& c = open();
  c.cboCaixa.SetListIndex(0);
  c.tabManutencao_Caixa.SetTab(Console::kFaturamento);
  // F1 alone is listed, since the other two have the type that is not a sale. The last figure is
  // the rebated total: T1's 150 less 2% is 147, and T2's 50 is left out as renegotiated. ANA is
  // reached through order V1 and its seller.
  EXPECT_EQ(cells(c.rptFaturamento, {0, 1, 2, 5, 6}),
            std::vector<std::string>{"ANA|000123|PVB0000001|R$ 200,00|R$ 147,00"});
  // No invoice was clicked, so the items are those of the first one. The stored ' 789 ' is shown
  // trimmed, and 2 x 100 gives 200.
  EXPECT_EQ(cells(c.rptItens, {0, 4, 6}), std::vector<std::string>{"789|2,00|R$ 200,00"});
  // Unlike the rebated total, this list keeps the renegotiated T2. T1's rebate is 2% of 150, that
  // is 3; T2 has no payment type, hence the empty middle cell.
  EXPECT_EQ(cells(c.rptDuplicatas, {0, 2, 4}),
            (std::vector<std::string>{"000123-1|CARTÃO|R$ 3,00", "000123-2||R$ 0,00"}));
  // FX is found through order V1, which it shares with F1, and reads PENDENTE because its number
  // is NULL.
  EXPECT_EQ(cells(c.rptTroca, {0, 1, 4}), std::vector<std::string>{"PENDENTE|789|R$ 20,00"});
}

TEST_F(CashConsoleTest, TheRedefinitionNeedsAnInvoiceAndAnOpeningAndReloadsTheInvoice) {
  Console& c = open();
  c.cboCaixa.SetListIndex(0);
  c.tabManutencao_Caixa.SetTab(Console::kFaturamento);
  // The whole period is selected, so the command must stop at this message; no handler for the
  // redefinition dialog is registered yet.
  host.answer(
      "Para utilizar essa opção é necessário selecionar um movimento de caixa específico, não "
      "sendo válida a opção \"<TODO O PERÍODO>\"",
      ui::vbOK);
  c.cmdRedefinir_Venda_Click();
  // The mirror needs one opening, too: the button that is enabled for S1 is disabled for the whole
  // period.
  EXPECT_FALSE(c.cmdEspelho.Enabled());

  c.cboCaixa.SetListIndex(1);
  c.tabManutencao_Caixa.SetTab(Console::kFaturamento);
  // The redefinition works on a listed invoice, so an empty grid ends the test here instead of
  // failing less clearly further down.
  ASSERT_GT(c.rptFaturamento.Records().Count(), 0);
  // The expectation inside the handler runs only if the dialog appears; this flag proves that it
  // did.
  bool shown = false;
  host.on_modal<invoicing::frm_ConsultaNotaFiscal_Redefinir_Duplicatas>(
      [&](invoicing::frm_ConsultaNotaFiscal_Redefinir_Duplicatas& d) {
        shown = true;
        // The dialog starts from the full 200 of the invoice, not from the rebated 147.
        EXPECT_EQ(d.panTotal_Geral.Caption(), "R$ 200,00");
        // Hiding ends the modal call without redefining anything, so the titles must come back
        // unchanged.
        d.Hide();
      });
  c.cmdRedefinir_Venda_Click();
  EXPECT_TRUE(shown);
  // Both titles are there once: the reload after the dialog replaces the rows instead of adding to
  // them.
  EXPECT_EQ(cells(c.rptDuplicatas, {0}), (std::vector<std::string>{"000123-1", "000123-2"}));
}

TEST_F(CashConsoleTest, TheInvoiceAndReceivableOpenForEditingOnlyForAUserWhoMayEdit) {
  // The pass without rights must come first, because the rights granted in the second stay for the
  // rest of the test.
  for (const bool may : {false, true}) {
    if (may) {
      grant_form_rights({.menu = "MNU_FAT_NF", .form = "frmManutNF"});
      grant_form_rights(
          {.menu = "MNU_FINANC_CARTEIRA", .form = "frmAccount_ToReceive_Maintenance"});
    }
    Console& c = open();
    c.cboCaixa.SetListIndex(0);
    c.tabManutencao_Caixa.SetTab(Console::kFaturamento);
    host.clear_dialogs();
    std::string title;
    // Starts as the opposite of what is expected, so a handler that never ran fails the check.
    bool title_updatable = !may;
    // Registered again in each pass, since the handler captures that pass's own variables by
    // reference.
    host.on_modal<frmAccount_ToReceive_New>([&](frmAccount_ToReceive_New& f) {
      title = f.CurrentKey();
      title_updatable = f.Updatable();
      f.Hide();
    });
    // The detail command works on the focused row, and row 0 is T1, the first title of the
    // invoice.
    c.rptDuplicatas.SetFocusedRow(&c.rptDuplicatas.Rows().Row(0));
    c.cmdTitulo_Detalhe_Click();
    EXPECT_EQ(title, "T1");
    EXPECT_EQ(title_updatable, may);
    // A value no key has, so a viewer that never opened is told from one opened on the wrong
    // invoice.
    std::string document = "none";
    host.on_modal<invoicing::viewer::frm_ConsultaNotaFiscal>(
        [&](invoicing::viewer::frm_ConsultaNotaFiscal& v) {
          document = v.current_key();
          // The invoice is printed and has no protocol: its state lets it be edited.
          EXPECT_EQ(v.DocumentChange(), may);
          v.Hide();
        });
    c.cmdNota_Detalhe_Click();
    EXPECT_EQ(document, "F1");
    // The handler only hid the viewer. Unloading it makes the next pass open a new one, which
    // reads the rights granted by then.
    Forms().unload<invoicing::viewer::frm_ConsultaNotaFiscal>();
  }
}

TEST_F(CashConsoleTest, TheRebateModelsAreOfferedInTheOneInstallationOnly) {
  for (const char* database : {"VoqMarn", "qix_sovrena"}) {
    // Set before open(), so both the console and the command see this database. The fixture resets
    // the session for the next test.
    Session().Database = database;
    Console& c = open();
    // Zero is a valid result in the first pass, so -1 stands for a dialog that never appeared.
    int offered = -1;
    host.on_modal<frmGeneric_Combo>([&](frmGeneric_Combo& d) {
      offered = d.cboGeneric.ListCount();
      EXPECT_EQ(d.Caption(), "Relatório de Vendas");
      EXPECT_EQ(d.panMessage.Caption(), "Selecione o modelo previamente configurado.");
      // Closes without a model chosen, so the command goes no further.
      d.cmdFechar_Click();
    });
    c.cmdResumo_Click();
    // The name is wrapped in std::string because comparing two char pointers would compare
    // addresses, not text.
    EXPECT_EQ(offered, std::string(database) == "VoqMarn" ? 0 : 3) << database;
  }
}

// A plain TEST: these functions build text from their arguments and need neither the database nor
// a form.
TEST(CashConsolePrints, TheFormulasQuoteTheirValuesAndTakeTheWholeLastDay) {
  EXPECT_EQ(mirror_template("008"), "Etiqueta_Caixa_MB.rpt");
  EXPECT_EQ(mirror_template("001"), "Etiqueta_Caixa.rpt");
  const vb::DateTime from = vb::DateTime::from_parts(2026, 3, 1, 0, 0, 0);
  const vb::DateTime to = vb::DateTime::from_parts(2026, 3, 31, 0, 0, 0);
  // An empty branch or tag drops its condition altogether. The end is a strict "less than" the
  // following day, so 31/03 becomes date(2026,04,01) and a sale late on the 31st still counts. The
  // braces around AB-12 are taken off before the tag is quoted, as braces mark field names in the
  // formula.
  struct Case {
    const char* branch;
    const char* tag;
    const char* formula;
  } cases[] = {
      {"", "",
       "{Fiscal_Document_Out.fiou_date} >= date(2026,03,01) AND"
       " {Fiscal_Document_Out.fiou_date} < date(2026,04,01)"},
      {"001", "{AB-12}",
       "{sell_order.vivi_site} = '001' AND {Fiscal_Document_Out.fiou_date} >= date(2026,03,01)"
       " AND {Fiscal_Document_Out.fiou_date} < date(2026,04,01) AND"
       " {Report_Vendas_Rebate.rptvr_tag} = 'AB-12'"},
  };
  for (const Case& c : cases) EXPECT_EQ(rebate_selection(c.branch, from, to, c.tag), c.formula);
  // The printed period names the real last day, 31/03, and not the exclusive bound of the
  // selection. The single quotes belong to the result, which is itself a formula.
  EXPECT_EQ(rebate_period(from, to), "'Período de 01/03/2026 a 31/03/2026'");
}

}  // namespace
}  // namespace sales::cash_desk::test
