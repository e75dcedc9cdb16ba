// The customer browser through the headless Host on the real database: the condition the
// filter panel makes (its values always bound), the grid's 61 columns and their formatting,
// the commands on the selected and marked customers, and the last-sale columns.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/screens/forms/form_instances.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/dates.h"
#include "registers/customer/customer_browser_hooks.h"
#include "registers/screens/customer/frmCustomer.h"
#include "registers/screens/customer/frmCustomer_Maintenance.h"
#include "registers/screens/customer/frmCustomer_Mass_Change.h"
#include "registers/tests/customer_card_fixture.h"

namespace {

using customer_card_test::CustomerCardTest;
using registers::frmCustomer_Maintenance;
namespace cb = registers::customer_browser;
using Strings = std::vector<std::string>;

// A null and an empty string look the same in the result, so a case that expects "" does not tell
// them apart.
std::vector<std::string> texts(const std::vector<db::Value>& values) {
  std::vector<std::string> out;
  for (const db::Value& v : values) out.push_back(v.text_or_empty());
  return out;
}

// The three customers differ where the browser has to decide something: the status is stored with
// and without blanks, the person kind is 1, 0 or null, and the document is bare digits, already
// punctuated or of an odd length. The tests rely on their name order: Ana, Padaria, Zé.
class CustomerBrowserTest : public CustomerCardTest {
 protected:
  void SetUp() override {
    CustomerCardTest::SetUp();
    conn().execute_script(
        "INSERT INTO Customer_Type (cuty_pkey, cuty_desc) VALUES ('001', 'Varejo');"
        "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('S1', 'Bia');");
    add_customer("000001", "Padaria Central",
                 {{"cust_status", db::Value("2")},
                  {"cust_alia", db::Value(" Central ")},
                  {"cust_is___ente", db::Value(1)},
                  {"cust_docu_01", db::Value("12345678000190")},
                  {"cust_cuty_fkey", db::Value("001")},
                  {"cust_sell_fkey", db::Value("S1")},
                  {"cust_consumidor_final", db::Value(1)}});
    add_customer("000002", "Ana D'Ávila",
                 {{"cust_status", db::Value(" 2 ")},
                  {"cust_alia", db::Value("Ana")},
                  {"cust_is___ente", db::Value(0)},
                  {"cust_docu_01", db::Value("123.456.789-09")}});
    add_customer("000003", "Zé Inativo",
                 {{"cust_status", db::Value("10")},
                  {"cust_is___ente", db::Value::null()},
                  {"cust_docu_01", db::Value("123456789012")}});
  }
  void TearDown() override {
    // The browser is one shared instance held by Forms(). It is unloaded before the base fixture
    // is torn down, so that the next test gets a new one with the opening filters.
    Forms().unload<frmCustomer_Maintenance>();
    CustomerCardTest::TearDown();
  }
  frmCustomer_Maintenance& open() {
    // get hands back the browser that is already loaded, if there is one. A test that wants
    // untouched filters has to unload it first.
    frmCustomer_Maintenance& f = Forms().get<frmCustomer_Maintenance>();
    f.Load();
    f.Show();
    return f;
  }
  // The customer codes the grid lists, in order.
  static Strings codes(frmCustomer_Maintenance& f) {
    Strings out;
    for (int i = 0; i < f.rptCustomer.Records().Count(); ++i)
      out.push_back(f.rptCustomer.Records().Record(i).Item(2).Value().text_or_empty());
    return out;
  }
  // Gives the text as the user sees it, after formatting, while codes() above reads the stored
  // value. A document stored as 12345678000190 comes out here as 12.345.678/0001-90.
  static std::string cell(frmCustomer_Maintenance& f, int row, int column) {
    return f.rptCustomer.Records().Record(row).Item(column).display_text();
  }
  static void select(frmCustomer_Maintenance& f, int row) {
    f.rptCustomer.user_select(f.rptCustomer.Rows().Row(row));
  }
  // The mark is the checkbox in item 0 and is separate from the selection: commands on one
  // customer use the selected row, mass commands the marked records.
  static void mark(frmCustomer_Maintenance& f, int row) {
    f.rptCustomer.Records().Record(row).Item(0).SetChecked(true);
  }
  // Takes the same path as a click on the command bar. The control is dereferenced at once, so the
  // id must exist on the bar.
  void run(frmCustomer_Maintenance& f, int id) { f.CommandBars_Execute(*f.bar_control(id)); }
};

TEST_F(CustomerBrowserTest, PanelSettingsMakeTheConditionWithEveryValueBound) {
  // set works on a freshly opened panel, condition is the exact text expected, and params are the
  // bound values in the order of $1, $2 and so on.
  struct Case {
    const char* name;
    std::function<void(frmCustomer_Maintenance&)> set;
    std::string condition;
    Strings params;
  } cases[] = {
      {"opening", [](frmCustomer_Maintenance&) {}, "btrim(cust_status) = $1", {"2"}},
      {"cleared", [](frmCustomer_Maintenance& f) { f.cmdLimpar_Click(); }, "", {}},
      {"person kind before status, whatever the order chosen",
       [](frmCustomer_Maintenance& f) {
         // Status is chosen first and the person kind second, yet the condition has them the other
         // way round: its order is fixed by the panel and not by the clicks. Index 2 stands for
         // status 10.
         f.cboSituacao.SetListIndex(2);
         f.person.optPessoa_Fisica.user_click();
       },
       "cust_is___ente = 0 AND btrim(cust_status) = $1",
       {"10"}},
      {"blank name adds nothing; a trimmed name ends the pattern",
       [](frmCustomer_Maintenance& f) {
         // The panel opens with status 2 chosen. Index 0 takes that condition away, so that only
         // the filter under test is left in the text.
         f.cboSituacao.SetListIndex(0);
         f.names.txtNome.SetText("   ");
         f.names.txtFantasia.SetText("  D'Ávila%'; DROP TABLE Customer; -- ");
         // Index 2 puts the wildcard in front only, so the alias must end with the typed text. The
         // blanks at both ends are trimmed, while the quote and the rest travel unchanged inside
         // the one bound value.
         f.names.cboParcial_Fantasia.SetListIndex(2);
       },
       "voq_unaccent(cust_alia::text) LIKE voq_unaccent($1) ESCAPE ''",
       {"%D'Ávila%'; DROP TABLE Customer; --"}},
      {"five CNPJ digits only",
       [](frmCustomer_Maintenance& f) {
         f.cboSituacao.SetListIndex(0);
         f.cmdMaisFiltros_Click();
         // The typed digits are compared with the stored document after its dots, dashes and
         // slashes are removed, so 12345 also matches a document stored as 12.345.
         f.txtCNPJ.user_type("12345");
       },
       "REPLACE(REPLACE(REPLACE(cust_docu_01, '.', ''), '-', ''), '/', '') LIKE $1 ESCAPE ''",
       {"%12345%"}},
      {"closing period none, ABC all",
       [](frmCustomer_Maintenance& f) {
         f.cboSituacao.SetListIndex(0);
         // Index 1 asks for customers without a closing period. COALESCE turns a null into the
         // empty text, so that null and empty are both found by the one bound value.
         f.cboPeriodicidade.SetListIndex(1);
         f.cboABC.SetListIndex(0);
       },
       "COALESCE(cust_fechamento_periodo, '') = $1",
       {""}},
      {"type, seller and chosen customers",
       [](frmCustomer_Maintenance& f) {
         f.cboSituacao.SetListIndex(0);
         // The chosen keys go into a single array parameter in the order they were added, 2 before
         // 1. It takes $1, and type and seller follow as $2 and $3.
         f.perCustomer.AddEntry("01000002", "Ana");
         f.perCustomer.AddEntry("01000001", "Central");
         f.cboTipoCliente.SetListIndex(1);
         f.cboVendedor_Primeiro.SetListIndex(1);
       },
       "cust_pkey = ANY(CAST($1 AS citext[])) AND cust_cuty_fkey = $2 AND cust_sell_fkey = $3",
       {"{\"01000002\",\"01000001\"}", "001", "S1"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Without the unload, open() would return the browser of the previous case with its filters
    // still set.
    Forms().unload<frmCustomer_Maintenance>();
    frmCustomer_Maintenance& f = open();
    k.set(f);
    const cb::Where where = f.MakeWhere();
    EXPECT_EQ(where.text, k.condition);
    EXPECT_EQ(texts(where.params), k.params);
    // The statement runs: every value reaches the server as a parameter.
    EXPECT_NO_THROW(cb::open_grid(where));
  }
}

// A typed name finds its customers whatever its accents and letter case, as the searches do.
TEST_F(CustomerBrowserTest, TextFiltersIgnoreAccentsAndLetterCase) {
  frmCustomer_Maintenance& f = open();
  f.cboSituacao.SetListIndex(0);
  // The typed text differs from the stored " Central " in both accent and case. "Contains" is
  // needed because the alias is stored with a blank on each side.
  f.names.txtFantasia.SetText("CENTRÁL");
  f.names.cboParcial_Fantasia.SetListIndex(1);  // contains
  f.cmdRefreshGrid_Click();
  EXPECT_EQ(codes(f), (Strings{"000001"}));
}

TEST_F(CustomerBrowserTest, GridListsTheFilteredCustomersInItsSixtyOneColumns) {
  frmCustomer_Maintenance& f = open();
  f.cmdRefreshGrid_Click();
  // Customer 000003 has status 10 and is left out by the opening filter. Customer 000002 is listed
  // although its status is stored as " 2 ", because the condition trims the column.
  EXPECT_EQ(codes(f), (Strings{"000002", "000001"}));  // active only, by name
  EXPECT_EQ(f.rptCustomer.Records().Record(0).ItemCount(), 61);
  // Each record has one item more than the grid has columns. The item without a column is number
  // 1, which is why Find(1) gives null below; item numbers and column numbers still agree for the
  // others.
  EXPECT_EQ(f.rptCustomer.Columns().Count(), 60);  // the key is no column
  EXPECT_EQ(f.foot.stdStatus.Panel(1).Text(), "2 clientes localizados...");
  // Fourteen bare digits get the punctuation of a company number. The document of row 0 is stored
  // with its punctuation and comes out unchanged.
  EXPECT_EQ(cell(f, 1, 6), "12.345.678/0001-90");
  EXPECT_EQ(cell(f, 0, 6), "123.456.789-09");
  EXPECT_EQ(cell(f, 1, 4), "Central");
  EXPECT_EQ(cell(f, 1, 5), "Jurídica");
  EXPECT_EQ(cell(f, 1, 9), "Varejo");
  EXPECT_EQ(cell(f, 1, 24), "Bia");
  EXPECT_EQ(cell(f, 1, 60), "NÃO");
  EXPECT_EQ(cell(f, 0, 60), "SIM");
  EXPECT_EQ(cell(f, 0, 9), "");  // no type
  EXPECT_EQ(cell(f, 0, 55), "???");
  EXPECT_TRUE(f.rptCustomer.Records().Record(0).Item(0).HasCheckbox());
  EXPECT_EQ(f.rptCustomer.Columns().Find(1), nullptr);
  EXPECT_FALSE(f.rptCustomer.Columns().Find(11)->Visible());
  EXPECT_TRUE(f.rptCustomer.Columns().Find(10)->Visible());

  // This customer has only a key and a code. PostgreSQL sorts nulls last in ascending order unless
  // told otherwise, so its place at the top of the list has to come from the browser's own
  // ordering.
  conn().execute("INSERT INTO Customer (cust_pkey, cust_code) VALUES ('01000004', '000004')");
  f.cmdLimpar_Click();
  f.cmdMaisFiltros_Click();
  // The further filters take the place of the result grid; the refresh below brings the grid back
  // without another click.
  EXPECT_FALSE(f.grid.fraResultado.Visible());
  f.cmdRefreshGrid_Click();  // back to the grid view
  EXPECT_TRUE(f.grid.fraResultado.Visible());
  // A customer without a name first.
  EXPECT_EQ(codes(f), (Strings{"000004", "000002", "000001", "000003"}));
  // Row 3 is customer 000003, whose person kind is null. That is neither 1 nor 0, and the cell
  // shows the error text instead of a kind.
  EXPECT_EQ(cell(f, 3, 5), "!!ERRO!!");
  EXPECT_EQ(cell(f, 3, 6), "123456789012");  // twelve digits: as stored

  // Name filters ignore case.
  f.names.txtNome.SetText("padaria");
  f.cmdRefreshGrid_Click();
  EXPECT_EQ(codes(f), (Strings{"000001"}));
}

TEST_F(CustomerBrowserTest, CommandsActOnTheSelectedOrMarkedCustomers) {
  frmCustomer_Maintenance& f = open();
  f.cmdLimpar_Click();
  f.cmdRefreshGrid_Click();
  // The document refers to customer 000001, so deleting that customer must fail further down,
  // while 000002 stays free to be deleted.
  conn().execute(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_cust_fkey) VALUES ('NF1', '01000001')");

  // Nothing marked: the mass change says so.
  host.answer(
      "Nenhum grupo de clientes foi marcado para alteração em massa. Marque ao menos 2 "
      "clientes antes de utilizar esta função.",
      ui::vbOK);
  run(f, 22);
  host.clear_dialogs();

  // A double click on a row details that customer, not in edit mode.
  std::string shown;
  host.on_modal<registers::frmCustomer>([&shown](registers::frmCustomer& card) {
    // The key and the mode are noted while the card is open, and Hide ends the modal call. In
    // these tests mode 1 is viewing and mode 2 editing.
    shown = card.CurrentKey() + "/" + std::to_string(card.FormMode());
    card.Hide();
  });
  f.rptCustomer.user_double_click(f.rptCustomer.Rows().Row(1), f.rptCustomer.Columns().Find(3));
  EXPECT_EQ(shown, "01000001/1");

  // A window of a later area that is not installed.
  select(f, 0);
  host.answer(cb::unavailable_text("Notas Emitidas"), ui::vbOK);
  run(f, 50);
  std::string opened;
  // The installed function is kept outside the form and needs no reload: the browser that is
  // already open uses it on the next run.
  cb::install_console(
      cb::Console::Invoices,
      [&opened](const std::string& key, const std::string& name) { opened = key + "/" + name; });
  run(f, 50);
  // The name handed over is the alias "Ana", not the full name "Ana D'Ávila".
  EXPECT_EQ(opened, "01000002/Ana");
  // The function holds a reference to the local variable opened. It has to be taken out before the
  // test ends, or a later call would write to a variable that no longer exists.
  cb::install_console(cb::Console::Invoices, nullptr);

  // A customer a document names stays, with its row.
  select(f, 1);
  // Two answers are queued and used in order: Yes to the question, then OK to the message that the
  // deletion failed.
  host.answer(ui::vbYes);
  host.answer(ui::vbOK);
  run(f, 30);
  EXPECT_EQ(host.dialogs().back().instruction, "Exclusão Falhou!");
  EXPECT_EQ(codes(f).size(), 3u);
  // No to the question deletes nothing; Yes deletes and removes the row.
  select(f, 0);
  host.answer(ui::vbNo);
  run(f, 30);
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer"), "3");
  host.answer(ui::vbYes);
  host.answer("O cliente foi excluído do sistema com sucesso.", ui::vbOK);
  run(f, 30);
  EXPECT_EQ(codes(f), (Strings{"000001", "000003"}));
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer"), "2");

  // Switching windows keeps the count of the customers listed, not "0".
  f.user_activate();
  EXPECT_EQ(f.foot.stdStatus.Panel(1).Text(), "3 clientes localizados...");
}

TEST_F(CustomerBrowserTest, MarkedCustomersGoToTheMassChange) {
  frmCustomer_Maintenance& f = open();
  f.cmdRefreshGrid_Click();
  // Row 1 of the filtered list is customer 000001. Nothing is selected in the grid, so the key
  // that arrives comes from the mark alone.
  mark(f, 1);
  std::vector<std::string> handed;
  host.on_modal<registers::frmCustomer_Mass_Change>(
      [&handed](registers::frmCustomer_Mass_Change& m) {
        // The keys are copied out while the window is open, since the form may be gone once the
        // command returns.
        handed = m.customers();
        m.cmdSair.user_click();
      });
  run(f, 22);
  EXPECT_EQ(handed, (Strings{"01000001"}));

  // The recurring event gets the marked customers too; nothing marked is refused.
  std::vector<std::string> recurring;
  cb::install_recurring_event(
      [&recurring](const std::vector<std::string>& keys) { recurring = keys; });
  ui::CommandBarControl& apply = f.foot.CommandBars.Item(1).Controls().Item(9).Controls().Item(2);
  // The command is reached by its position in the menus, so its parameter is checked before use.
  // If the menu is rearranged, the test stops here and does not run another command.
  ASSERT_EQ(apply.Parameter(), "CRM_RECORRENTE");
  // Row 1 is still marked from the mass change above. The keys come in grid order, 000002 before
  // 000001, although row 0 was marked last.
  mark(f, 0);
  f.CommandBars_Execute(apply);
  EXPECT_EQ(recurring, (Strings{"01000002", "01000001"}));
  // As with the console, the function refers to a local variable and must not stay installed after
  // the test.
  cb::install_recurring_event(nullptr);
  f.cmdDesmarcar_Click();
  EXPECT_TRUE(f.marked_keys().empty());
  host.answer(
      "Nenhum grupo de clientes foi marcado para geração de evento recorrente. Marque ao menos "
      "2 clientes antes de utilizar esta função.",
      ui::vbOK);
  f.CommandBars_Execute(apply);
  // Marks survive the commands; a refresh clears them.
  f.cmdMarcar_Click();
  // The refresh fills the grid with new records, and the marks set a moment ago do not carry over
  // to them.
  f.cmdRefreshGrid_Click();
  EXPECT_TRUE(f.marked_keys().empty());
}

}  // namespace

namespace {

// Both clocks late on a month's last day, so that the day counts cross a month's end.
voq::test::ClockPin month_end_evening(db::Connection& conn) {
  // The test's connection and the session's own connection are pinned together with the program's
  // clock, so that SQL and C++ agree on the day. Callers keep the result in a local variable,
  // which holds the pin for the whole test. From 31 January, 30 days back is 1 January, 29 days
  // back is 2 January and 60 days back is 2 December.
  return voq::test::ClockPin(vb::DateTime::from_parts(2027, 1, 31, 23, 30, 0),
                             {&conn, &Session().Connection()});
}

TEST_F(CustomerBrowserTest, LastSaleColumnsFillEveryRowAndDropRecentBuyers) {
  const voq::test::ClockPin clock = month_end_evening(conn());
  // Customer 000001 has two sales and the later one, A2, must win. Customer 000003 has none that
  // counts: C1 is of a type with moty_venda 0, and C2 has status 1 where the counted sales have 4.
  conn().execute_script(
      "INSERT INTO Moviment_Type (moty_pkey, moty_venda) VALUES ('V', 1), ('D', 0);"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_cust_fkey, fiou_moty_fkey, fiou_stat,"
      " fiou_date, fiou_docu_numb) VALUES"
      " ('A1', '01000001', 'V', '4', date_trunc('day', GETDATE()) - interval '60 days', '100'),"
      " ('A2', '01000001', 'V', '4', date_trunc('day', GETDATE()) - interval '30 days'"
      "  + interval '12 hours', ' 101 '),"
      " ('B1', '01000002', 'V', '4', date_trunc('day', GETDATE()) - interval '29 days'"
      "  + interval '12 hours', '200'),"
      " ('C1', '01000003', 'D', '4', GETDATE(), '300'),"
      " ('C2', '01000003', 'V', '1', GETDATE(), '301');");
  frmCustomer_Maintenance& f = open();
  f.cmdLimpar_Click();
  f.cmdRefreshGrid_Click();
  // The days column asks for a number of days before it calculates. The input and the closing
  // message are both queued first, because CalculateColumns shows them within the one call.
  host.answer_input("30");
  host.answer("Colunas calculadas com sucesso!", ui::vbOK);
  f.CalculateColumns({cb::kLastSaleDaysColumn});
  // Bought 29 days ago: removed; 30 days ago and never: kept.
  EXPECT_EQ(codes(f), (Strings{"000001", "000003"}));
  // A2 is dated at noon and the clock stands at 23:30, half a day further on. The count is still
  // 30 whole days, which is not below the 30 asked for, so the row stays.
  EXPECT_EQ(cell(f, 0, cb::kLastSaleDaysColumn), "30 Dias");
  // The three last-sale columns are filled together even though only the days were chosen; the
  // number is trimmed from " 101 ". The choice decides which column becomes visible, as the checks
  // of Visible show.
  EXPECT_EQ(cell(f, 0, cb::kLastSaleNumberColumn), "101");
  EXPECT_EQ(cell(f, 0, cb::kLastSaleDateColumn).size(), 10u);
  EXPECT_EQ(cell(f, 1, cb::kLastSaleDateColumn), "N/A");
  EXPECT_EQ(cell(f, 1, cb::kLastSaleDaysColumn), "N/A");
  EXPECT_TRUE(f.rptCustomer.Columns().Find(cb::kLastSaleDaysColumn)->Visible());
  EXPECT_FALSE(f.rptCustomer.Columns().Find(cb::kLastSaleDateColumn)->Visible());
  // The count in the status bar follows the removal of customer 000002.
  EXPECT_EQ(f.foot.stdStatus.Panel(1).Text(), "2 clientes localizados...");

  // Only the date chosen: no question, nothing removed; a refresh brings "???" back.
  f.cmdRefreshGrid_Click();
  host.answer("Colunas calculadas com sucesso!", ui::vbOK);
  // No input is queued here, because the question belongs to the days column alone. All three
  // customers are back after the refresh and stay.
  f.CalculateColumns({cb::kLastSaleDateColumn});
  EXPECT_EQ(codes(f).size(), 3u);
  f.cmdRefreshGrid_Click();
  EXPECT_EQ(cell(f, 0, cb::kLastSaleDaysColumn), "???");
}

}  // namespace

#include <unistd.h>

#include <filesystem>

#include "registers/screens/customer/customer_maintenance_commands.h"
#include "shell/commands/command_registry.h"

namespace {

TEST_F(CustomerBrowserTest, MenuCommandShowsTheOneBrowserAsAChildWindow) {
  shell::CommandRegistry registry;
  registers::add_customer_maintenance_commands(registry);
  // This has to be an ASSERT: the command is dereferenced on the next line, which must not be
  // reached if it is absent.
  ASSERT_TRUE(registry.contains("CALL_Rpt_Central_Clientes"));
  (*registry.find("CALL_Rpt_Central_Clientes"))();
  // find only looks and creates nothing, unlike get, so a non-null result shows that the command
  // itself loaded the browser.
  frmCustomer_Maintenance* first = Forms().find<frmCustomer_Maintenance>();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->Visible());
  EXPECT_TRUE(first->MDIChild());
  EXPECT_EQ(first->Caption(), "Manutenção de Clientes");
  (*registry.find("CALL_Rpt_Central_Clientes"))();
  // The second call must reach the same object; a second browser would have another address.
  EXPECT_EQ(Forms().find<frmCustomer_Maintenance>(), first);
}

TEST_F(CustomerBrowserTest, CardCommandsGoThroughTheCardsRights) {
  // The tag is set for every form before the browser and the card are opened, so both commands
  // below meet the reduced rights.
  conn().execute("UPDATE VOQ_Rights SET voqr_tag = 'HEDP'");  // no insert right
  frmCustomer_Maintenance& f = open();
  f.cmdRefreshGrid_Click();
  std::vector<std::string> shown;
  auto record = [&shown](registers::frmCustomer& card) {
    shown.push_back(card.CurrentKey() + "/" + std::to_string(card.FormMode()));
    card.Hide();
  };
  host.answer(ui::vbOK);  // "Acesso Negado."
  host.on_modal<registers::frmCustomer>(record);
  run(f, 10);  // Novo: refused, the card opens without a customer
  select(f, 1);
  // The second card needs its own handler. Row 1 is customer 000001 in the filtered list.
  host.on_modal<registers::frmCustomer>(record);
  host.answer(ui::vbYes);  // the card, closed while editing, confirms the cancel
  run(f, 21);              // Alterar Selecionado: the customer in edit mode
  // The first card came up with an empty key in mode 0, the second with the selected customer in
  // mode 2. The refused insert therefore did not stop the card from opening.
  EXPECT_EQ(shown, (Strings{"/0", "01000001/2"}));
}

// The column chooser stays open beside the browser and closes when another window is chosen.
TEST_F(CustomerBrowserTest, TheColumnChooserLivesWhileTheBrowserIsActive) {
  frmCustomer_Maintenance& f = open();
  f.cmdField_Click();
  ASSERT_NE(Forms().find<frmFieldChooser>(), nullptr);
  EXPECT_TRUE(Forms().find<frmFieldChooser>()->Visible());
  // The chooser was the last window shown. Showing the browser again makes it the active one, so
  // that the next window takes the activity from the browser.
  f.Show();
  ui::Form other("frmOther");
  other.Show();
  // Null means that the chooser was unloaded, not just hidden.
  EXPECT_EQ(Forms().find<frmFieldChooser>(), nullptr);
  other.Unload();
}

TEST_F(CustomerBrowserTest, CsvExportWritesTheChosenFileWithItsExtension) {
  frmCustomer_Maintenance& f = open();
  f.cmdRefreshGrid_Click();
  // Without the export right the refusal comes before any file is asked.
  conn().execute("UPDATE VOQ_User SET cuse_exportacao_grid = 0");
  host.clear_dialogs();
  host.answer(ui::vbOK);
  f.grid.cmdExportCSV.user_click();
  // Exactly one dialog: the refusal. A file dialog opened before the check of the right would make
  // it two.
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_NE(host.dialogs()[0].text.find("Acesso Negado"), std::string::npos);
  conn().execute("UPDATE VOQ_User SET cuse_exportacao_grid = 1");
  host.answer_file(std::nullopt);  // cancelled: nothing written, nothing shown
  f.cmdExportCSV_Click();
  EXPECT_TRUE(host.dialogs().empty() ||
              host.dialogs().back().kind == ui_test::ShownDialog::Kind::FileDialog);
  // The process id keeps test runs at the same time from writing to one file. The name has no
  // extension, so the file found below shows that the export added ".csv".
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("clientes_" + std::to_string(::getpid()));
  host.answer_file(path.string());
  host.answer("O arquivo CSV foi gerado com sucesso!", ui::vbOK);
  f.grid.cmdExportCSV.user_click();
  const std::filesystem::path written = path.string() + ".csv";
  EXPECT_TRUE(std::filesystem::exists(written));
  std::filesystem::remove(written);
}

}  // namespace

namespace {

TEST_F(CustomerBrowserTest, DayQuestionComesAgainForMinusOneAndEmptyAnswersRemoveNothing) {
  // The clock is pinned so that midnight cannot fall between storing the sale and counting its
  // days.
  const voq::test::ClockPin clock = month_end_evening(conn());
  conn().execute_script(
      "INSERT INTO Moviment_Type (moty_pkey, moty_venda) VALUES ('V', 1);"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_cust_fkey, fiou_moty_fkey, fiou_stat,"
      " fiou_date, fiou_docu_numb) VALUES ('A1', '01000001', 'V', '4', GETDATE(), '1');");
  frmCustomer_Maintenance& f = open();
  f.cmdLimpar_Click();
  f.cmdRefreshGrid_Click();
  // Each inner list holds the answers of one round in the order they are asked. -1 brings the
  // question again, and 0 then settles it. The empty text, the cancelled box, "abc" and "0,4" must
  // all leave a limit that removes nothing.
  for (const std::vector<std::optional<std::string>>& answers :
       std::vector<std::vector<std::optional<std::string>>>{
           {"-1", "0"}, {std::string()}, {std::nullopt}, {"abc"}, {"0,4"}}) {
    for (const auto& a : answers) host.answer_input(a);
    host.answer("Colunas calculadas com sucesso!", ui::vbOK);
    f.CalculateColumns({cb::kLastSaleDaysColumn});
    // Customer 000001 bought today, at 0 days, so a limit of 1 would already remove it and leave 2
    // rows. The rounds share one grid without a refresh, so a row lost in one round would be
    // missing in the later ones too.
    EXPECT_EQ(codes(f).size(), 3u);
  }
  EXPECT_EQ(cell(f, 1, cb::kLastSaleDaysColumn), "0 Dias");  // a sale of today
}

}  // namespace
