// The sales-order report form: the catalogue each installation gets, the filters each report
// accepts, the selection formula and the bound SQL condition its filters make, the order
// number boxes, the refusals before a print, and a print of a standard report whose text is
// read back from the prepared template.
#include <gtest/gtest.h>

#include <filesystem>

#include "analytics/report_selection/sell_order_report_store.h"
#include "analytics/screens/analytics_commands.h"
#include "analytics/screens/report_selection/frmSell_Order_Report_New.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/reports/page.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/strings.h"
#include "shell/commands/command_catalog.h"
#include "shell/commands/command_registry.h"

namespace analytics::report_selection {
namespace {

// Opens the sales-order report form as different installations and checks what it offers, filters
// and prints. The session's database name decides the catalogue, so open() sets it before the form
// is built, and choose() then picks a report by caption. From there a test sets filters and reads
// the two results of Montar_Filtro, a formula text and an SQL condition with bound values, or
// clicks print and looks at the dialogs and the preview. The constant is both a report's file name
// and the key of the setting that lists its users.
constexpr const char* kCostModel2Name = "Seller_Sell_Order_Emitidos_Seller_anal_custo_m2.rpt";

class SellOrderReportTest : public voq::test::SessionTest {
 protected:
  // The session is cleared first because open() changes its Database and a test must not inherit
  // the previous one's. Clearing it after sign_in() would lose the signed-in user, and the branch
  // is set last for the same reason.
  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in();
    Session().BranchCode = "001";
    // Only types 000001 and 000002 are outgoing (S) and make an invoice, so they are the ones
    // listed by name. 000004 makes no invoice but is marked as a sale, which matters to the second
    // fixed entry of that list. The blanks around Loja are there to be trimmed.
    conn().execute_script(
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_gera_nota,"
        " moty_venda) VALUES ('000001', '1', 'Venda', 'S', 1, 1), ('000002', '2', 'Remessa', 'S',"
        " 1, 0), ('000003', '3', 'Compra', 'E', 1, 0), ('000004', '4', 'Interna', 'S', 0, 1);"
        "INSERT INTO Canais (cana_pkey, cana_desc) VALUES ('C01', ' Loja ');"
        "INSERT INTO Ramos (ramo_pkey, ramo_code, ramo_desc) VALUES ('01R1', 'R1', 'Varejo');"
        "INSERT INTO Sell_Order_Position (sopo_pkey, sopo_code, sopo_desc) VALUES"
        " ('POS1', '1', 'Aberto')");
  }
  void TearDown() override {
    Forms().unload<frmSell_Order_Report_New>();
    frmPreview_Crystal::close_all();
    SessionTest::TearDown();
  }
  // Unloading before get() makes the form load again, so a second call in one test sees the new
  // database name and any changed setting. A reference from an earlier call is no longer valid
  // after that.
  frmSell_Order_Report_New& open(const std::string& database = "VoqMarn") {
    Session().Database = database;
    Forms().unload<frmSell_Order_Report_New>();
    frmSell_Order_Report_New& f = Forms().get<frmSell_Order_Report_New>();
    f.Show();
    f.cboFilial.SetListIndex(0);
    return f;
  }
  // Gives the report file names in list order. Each entry carries its caption in front and the
  // file name as its tail.
  static std::vector<std::string> files(const frmSell_Order_Report_New& f) {
    std::vector<std::string> out;
    for (int i = 0; i < f.cboType.ListCount(); ++i)
      out.push_back(entry_tail(f.cboType.List(i), 100));
    return out;
  }
  // Takes what stands before the file name, trims it and compares it whole, so a caption that
  // merely begins like another is not chosen. FAIL ends this helper only; the calling test goes on
  // with the earlier selection.
  static void choose(frmSell_Order_Report_New& f, const std::string& caption) {
    for (int i = 0; i < f.cboType.ListCount(); ++i)
      if (const std::string& e = f.cboType.List(i);
          vb::Trim(e.substr(0, e.size() - entry_tail(e, 100).size())) == caption)
        return f.cboType.SetListIndex(i);
    FAIL() << "no entry " << caption;
  }
  // Writes a setting without a site, replacing the value if the key is there already. The conflict
  // target ignores the key's case and treats a missing site as an empty one, so repeated calls in
  // a loop keep a single row.
  void setting(const std::string& key, const std::string& value) {
    conn().execute(
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ($1, $2)"
        " ON CONFLICT (upper(sett_pkey::text), btrim(coalesce(sett_site::text, '')))"
        " DO UPDATE SET sett_valu = excluded.sett_valu",
        {db::Value(key), db::Value(value)});
  }
  // As a member it exists before SetUp runs and until after TearDown, so it covers the whole life
  // of the forms.
  ui_test::TestHost host;
};

bool has(const std::vector<std::string>& list, const std::string& file) {
  return std::find(list.begin(), list.end(), file) != list.end();
}

TEST_F(SellOrderReportTest, EachInstallationGetsItsCatalogue) {
  // QUENDA and Quenda_Cambui_Loja2 stand together on purpose: the longer name has its own two
  // reports while the shorter gets 22, so matching on the beginning of the name would fail. RUVO,
  // TIRNALDO and FENWA have longer lists than the 22 of VoqMarn, with reports of their own.
  const struct {
    const char* database;
    std::size_t entries;
    const char* first;
    std::vector<const char*> present, absent;
  } cases[] = {
      {"VoqMarn",
       22,
       "PEDIDO MODELO 1",
       {"Seller_Sell_Order_Resume.rpt"},
       {"Mapa_Vendas.rpt", "Seller_Sell_Order_Seller_Comis.rpt", kCostModel2Name}},
      {"quilm", 3, "Order_Sheet.rpt", {}, {"PEDIDO MODELO 1"}},
      {"QIX_SOVRENA", 3, "Vendas_Rebate_Sint_01.rpt", {}, {}},
      {"Quenda_Cambui_Loja2", 2, "Quenda_Seller_Rentabilidade_M2R1.rpt", {}, {}},
      {"QUENDA", 22, "PEDIDO MODELO 1", {}, {}},
      {"RUVO",
       26,
       "PEDIDO MODELO 1",
       {"Seller_Sell_Order_Pendentes_Entrega_Mod3.rpt",
        "Seller_Sell_Order_Seller_Proporcional.rpt"},
       {}},
      {"TIRNALDO", 23, "Tirnaldo_Sell_Order_Finance.rpt", {}, {"Vonquist_Sell_Order_Finance.rpt"}},
      {"FENWA", 24, "PEDIDO MODELO 1", {"Mapa_Vendas.rpt", "Mapa_Diario.rpt"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.database);
    frmSell_Order_Report_New& f = open(c.database);
    const std::vector<std::string> list = files(f);
    EXPECT_EQ(list.size(), c.entries);
    EXPECT_EQ(list.front(), c.first);
    for (const char* p : c.present) EXPECT_TRUE(has(list, p)) << p;
    for (const char* a : c.absent) EXPECT_FALSE(has(list, a)) << a;
    // No report is preselected; the refusal to print without a type depends on this.
    EXPECT_EQ(f.cboType.ListIndex(), -1);
    // Reading the tail with 90 must give the same file name as with 100, the value the helpers
    // above use.
    for (int i = 0; i < f.cboType.ListCount(); ++i)
      EXPECT_EQ(entry_tail(f.cboType.List(i), 90), list[i]);
  }
}

// The cost report's setting lists user keys: a user is admitted by her whole key, never
// because her key is part of a longer one that is listed.
TEST_F(SellOrderReportTest, TheCostReportIsOfferedToTheListedUsersOnly) {
  // The signed-in user's key is 0000000001 and keys are separated by semicolons. The last two
  // listings contain that key as a beginning and as an end, which a plain substring search would
  // accept. An empty listing admits nobody.
  const struct {
    const char* listing;
    bool offered;
  } cases[] = {{"", false},
               {"0000000001", true},
               {"0000000009;0000000001", true},
               {"00000000012", false},
               {"X0000000001", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.listing);
    // Stored before open(), since the list of reports is filled when the form loads.
    setting(kCostModel2Name, c.listing);
    EXPECT_EQ(has(files(open()), kCostModel2Name), c.offered);
  }
}

TEST_F(SellOrderReportTest, ChoosingAReportSwitchesItsFiltersAndSort) {
  frmSell_Order_Report_New& f = open();
  ASSERT_GE(f.cboMovimentType.ListCount(), 4);  // two fixed, the two invoicing outgoing types
  EXPECT_EQ(f.cboMovimentType.ListCount(), 4);
  EXPECT_EQ(f.cboCanal.List(1), "<SEM CANAL DEFINIDO>");
  // Entry 0 sets no condition and entry 1 stands for orders without a channel, so stored channels
  // begin at 2.
  EXPECT_EQ(f.cboCanal.List(2), "C01 - Loja");
  EXPECT_EQ(f.cboRamo.List(1), "<SEM RAMO DEFINIDO>");

  // This report accepts customer, product and order number filters. They are filled here so that
  // the switch to the next report has something to clear.
  choose(f, "Pedidos EMITIDOS Sintético");
  f.perCliente.AddEntry("01000001", "A");
  f.perProduto.AddEntry("P1", "Produto");
  f.txtPedido_Inicial.SetText("1");
  f.cboRamo.SetListIndex(2);
  choose(f, "Pedidos EMITIDOS por Canal");
  EXPECT_EQ(f.perCliente.ListCount(), 0);
  EXPECT_EQ(f.perProduto.ListCount(), 0);
  EXPECT_EQ(f.txtPedido_Inicial.Text(), "");
  // Clearing goes together with disabling: a value left in a disabled box would still narrow the
  // report without the user being able to remove it.
  EXPECT_FALSE(f.perCliente.Enabled());
  EXPECT_FALSE(f.txtPedido_Final.Enabled());
  EXPECT_TRUE(f.optEmissao.Value());
  EXPECT_EQ(f.cboRamo.ListIndex(), 2);  // not switched per report

  choose(f, "Resumo da Posição de Pedidos");
  EXPECT_TRUE(f.perVendedor.Enabled());
  EXPECT_FALSE(f.perProduto.Enabled());
  EXPECT_FALSE(f.optEntrega.Enabled());

  // One entry means the report's own order and nothing to choose from.
  EXPECT_EQ(f.cboOrdem.ListCount(), 1);
  choose(f, "Pedidos PENDENTES por Entrega (Modelo 2)");
  ASSERT_EQ(f.cboOrdem.ListCount(), 2);
  // Entry 0 is the report's own order, for which a direction has no meaning, so the direction
  // buttons wake up only with entry 1.
  EXPECT_FALSE(f.optOrder_DESC.Enabled());
  f.cboOrdem.SetListIndex(1);
  EXPECT_TRUE(f.optOrder_DESC.Enabled());
  f.optOrder_DESC.SetValue(true);
  const auto sort = chosen_sort(f.cboOrdem, f.optOrder_ASC, f.optOrder_DESC);
  ASSERT_TRUE(sort);
  EXPECT_EQ(sort->expression, "{sell_order_iten.seli_deli_date}");
  // Descending gives 1 here.
  EXPECT_EQ(sort->order, 1);
  EXPECT_EQ(sort->times, 5);
  // Going back to entry 0 must also undo the descending choice, and chosen_sort then returns no
  // value at all.
  f.cboOrdem.SetListIndex(0);
  EXPECT_TRUE(f.optOrder_ASC.Value());
  EXPECT_FALSE(chosen_sort(f.cboOrdem, f.optOrder_ASC, f.optOrder_DESC));
}

TEST_F(SellOrderReportTest, TheFiltersBecomeAFormulaAndABoundCondition) {
  frmSell_Order_Report_New& f = open();
  choose(f, "Resumo da Posição de Pedidos");
  f.dtpEmissaoInicio.SetValue(vb::DateTime::from_parts(2025, 3, 1));
  // The last day is included by asking for less than the following day: 31 March becomes a limit
  // of 1 April, so an order entered during the afternoon of the 31st still counts.
  f.dtpEmissaoFinal.SetValue(vb::DateTime::from_parts(2025, 3, 31));
  f.perVendedor.AddEntry("010010000001", "Ana");
  // The quote in this key shows the two ways of passing values. The formula is text, so the quote
  // is doubled there; the SQL condition binds the key, so its parameter keeps the single quote.
  f.perVendedor.AddEntry("01001000'0002", "Bia");
  SqlCondition sql;
  EXPECT_EQ(f.Montar_Filtro(sql, true, ""),
            "({sell_order.vivi_sell_fkey} = '010010000001' OR {sell_order.vivi_sell_fkey} ="
            " '01001000''0002') AND {sell_order.vivi_regi_date} >= date(2025,03,01) AND"
            " {sell_order.vivi_regi_date} < date(2025,04,01) ");
  // Placeholders are numbered in the order the conditions are added, two sellers and then two
  // dates, and params must follow the same order. params[3] is therefore the end limit.
  EXPECT_EQ(sql.text, "vivi_sell_fkey IN ($1,$2) AND vivi_regi_date >= $3 AND vivi_regi_date < $4");
  ASSERT_EQ(sql.params.size(), 4u);
  EXPECT_EQ(sql.params[1].text_or_empty(), "01001000'0002");
  EXPECT_EQ(sql.params[3].as_date(), vb::DateTime::from_parts(2025, 4, 1));

  // Positions, channels and lines of business: the entry for none, then a chosen one.
  f.perVendedor.RemoveAll();
  // Without a start date the whole period is dropped, although the final date still holds 31
  // March.
  f.dtpEmissaoInicio.SetValue(std::nullopt);
  f.cboTipoPedido.SetListIndex(1);
  f.cboCanal.SetListIndex(2);
  f.cboRamo.SetListIndex(1);
  // Entry 1 takes the types marked as sales, 000001 and 000004, and so includes one that the list
  // does not show by name.
  f.cboMovimentType.SetListIndex(1);
  // Order numbers are compared as text, which gives the numeric order only because they are filled
  // to ten digits. The final number is empty, so there is a lower limit alone.
  f.txtPedido_Inicial.SetText("0000000010");
  EXPECT_EQ(f.Montar_Filtro(sql, true, ""),
            "({sell_order.vivi_moty_fkey} = '000001' OR {sell_order.vivi_moty_fkey} = '000004')"
            " AND ISNULL({sell_order.vivi_sopo_fkey}) AND {sell_order.vivi_cana_fkey} = 'C01' AND"
            " ISNULL({customer.cust_ramo_fkey}) AND {sell_order.vivi_docu_numb} >= '0000000010' ");
  // The numbering starts again at $1 although sql was used before, so each call replaces text and
  // parameters. The line of business is a customer field and appears only in the formula.
  EXPECT_EQ(sql.text,
            "vivi_moty_fkey IN ($1,$2) AND vivi_sopo_fkey IS NULL AND vivi_cana_fkey = $3 AND"
            " vivi_docu_numb >= $4");

  // A pending report ends with the pending quantity; the commission reports filter their
  // commission lines by seller, and the SQL condition gets nothing for sellers.
  choose(f, "Pedidos PENDENTES - Lista Simplificada");
  // The combo boxes go back to entry 0, which adds no condition. What remains is the report's own
  // test for a pending quantity, and that has no counterpart in the SQL condition.
  f.cboCanal.SetListIndex(0);
  f.cboRamo.SetListIndex(0);
  f.cboMovimentType.SetListIndex(0);
  f.cboTipoPedido.SetListIndex(0);
  f.txtPedido_Inicial.SetText("");
  EXPECT_EQ(f.Montar_Filtro(sql, true, ""), "{@f_QtdePendente}>0 ");
  EXPECT_EQ(sql.text, "");
}

TEST_F(SellOrderReportTest, CommissionAndRebateReportsFilterTheirOwnTables) {
  frmSell_Order_Report_New& f = open("RUVO");
  choose(f, "Pedidos de Venda por Vendedor - Comissão");
  f.dtpEmissaoInicio.SetValue(std::nullopt);
  f.perVendedor.AddEntry("010010000001", "Ana");
  SqlCondition sql;
  // The seller is looked for in the commission table instead of the order, so the SQL condition on
  // orders stays empty. With false as second argument the formula leaves the seller out as well.
  EXPECT_EQ(f.Montar_Filtro(sql, true, ""),
            "({RUVO_Report_Sell_Order_Comission_Seller.ruvorp_sell_fkey} = '010010000001') ");
  EXPECT_EQ(sql.text, "");
  EXPECT_EQ(f.Montar_Filtro(sql, false, ""), "");

  // This unloads the form behind f, so only g may be used from here on.
  frmSell_Order_Report_New& g = open("QIX_SOVRENA");
  choose(g, "Relatório de Vendas Analítico");
  g.dtpEmissaoInicio.SetValue(vb::DateTime::from_parts(2025, 3, 1));
  g.dtpEmissaoFinal.SetValue(vb::DateTime::from_parts(2025, 3, 2));
  // The period applies to the invoice date here, and the tag given as third argument loses its
  // braces before it is compared.
  EXPECT_EQ(g.Montar_Filtro(sql, true, "{ab-12}"),
            "{Fiscal_Document_Out.fiou_date} >= date(2025,03,01) AND"
            " {Fiscal_Document_Out.fiou_date} < date(2025,03,03) AND"
            " {Report_Vendas_Rebate.rptvr_tag} = 'ab-12' ");
}

TEST_F(SellOrderReportTest, OrderNumbersAreZeroFilledWhenAllDigits) {
  frmSell_Order_Report_New& f = open();
  // Numbers are filled to ten digits after trimming: " 45 " becomes 0000000045. Text with a letter
  // or a point is left as typed, and an empty box stays empty, since ten zeros would act as a
  // filter.
  const struct {
    const char* typed;
    const char* after;
  } cases[] = {
      {"123", "0000000123"}, {" 45 ", "0000000045"}, {"12A", "12A"}, {"1.5", "1.5"}, {"", ""}};
  for (const auto& c : cases) {
    f.txtPedido_Inicial.SetText(c.typed);
    f.txtPedido_LostFocus(f.txtPedido_Inicial);
    EXPECT_EQ(f.txtPedido_Inicial.Text(), c.after) << c.typed;
  }
}

TEST_F(SellOrderReportTest, PrintingRefusesWithoutAReportOrAnOrder) {
  conn().execute(
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_site) VALUES ('O1', '0000000123',"
      " '001')");
  frmSell_Order_Report_New& f = open();
  // The print is refused in three steps: no report chosen, a report that needs an order number but
  // has none, and a number that no order has. Each answer is prepared before the click that shows
  // its message.
  host.answer("Especifique o Tipo de Relatório!", ui::vbOK);
  f.cmdPrinter_Click();
  EXPECT_EQ(host.dialogs().back().icon, ui::vbInformation);

  choose(f, "Pedido Impresso");
  EXPECT_TRUE(f.txtPedido_Inicial.Enabled());
  EXPECT_FALSE(f.perCliente.Enabled());
  host.answer("É necessário informar o número do pedido a ser impresso no campo de Pedido Inicial!",
              ui::vbOK);
  f.cmdPrinter_Click();
  // 124 is filled to 0000000124, the stored form, and only 0000000123 exists. The box is filled by
  // its lost-focus handler, so that handler has to run before the print.
  f.txtPedido_Inicial.SetText("124");
  f.txtPedido_LostFocus(f.txtPedido_Inicial);
  host.answer("Pedido não encontrado!", ui::vbOK);
  f.cmdPrinter_Click();
  EXPECT_EQ(host.dialogs().back().icon, ui::vbExclamation);
  EXPECT_EQ(order_key_by_number("0000000123"), "O1");
}

// A standard report prints through the runner with the form's formula joined after the
// report list's own, the period formula and the chosen template; the page text shows the one
// order selected.
TEST_F(SellOrderReportTest, AStandardReportPreviewsTheSelectedOrders) {
  // Each order tests one filter. O1 passes all of them, O2 falls in the period but has another
  // customer, and O3 has the right customer and date but branch 002. Only the report list's
  // formula can remove O3, so its absence proves that this formula was joined with the form's.
  conn().execute_script(
      "INSERT INTO Customer (cust_pkey, cust_code, cust_desc) VALUES ('01000001', '000001',"
      " 'Cliente Alfa'), ('01000002', '000002', 'Cliente Beta');"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_site, vivi_cust_fkey,"
      " vivi_regi_date) VALUES ('O1', '0000000001', '001', '01000001', '2025-03-10 15:30'),"
      " ('O2', '0000000002', '001', '01000002', '2025-03-10 09:00'),"
      " ('O3', '0000000003', '002', '01000001', '2025-03-11 09:00');"
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_bar__code, seli_prod_desc,"
      " seli_qty, seli_unit_pric) VALUES ('I1', 'O1', 'PV1', 'Parafuso', 2, 1.5),"
      " ('I2', 'O2', 'PV2', 'Porca', 1, 3), ('I3', 'O3', 'PV3', 'Arruela', 1, 3);"
      "INSERT INTO VOQ_Report_List (rptl_nome_form, rptl_nome_rpt, rptl_custom_crystal_formula)"
      " VALUES ('frmSell_Order_Report_New', 'Seller_Sell_Order_Emitidos_Synt.rpt',"
      " '{sell_order.vivi_site} = ''001''')");
  setting("Report_Directory", voq::test::source_path("analytics/reports"));
  frmSell_Order_Report_New& f = open();
  choose(f, "Pedidos EMITIDOS Sintético");
  f.dtpEmissaoInicio.SetValue(vb::DateTime::from_parts(2025, 3, 10));
  f.dtpEmissaoFinal.SetValue(vb::DateTime::from_parts(2025, 3, 11));
  f.perCliente.AddEntry("01000001", "Cliente Alfa");
  f.cmdPrinter_Click();
  // The shared pointer keeps the report for the checks below, and stays null if no preview is
  // visible.
  std::shared_ptr<reports::Report> shown;
  for (ui::Form* form : host.forms())
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) shown = p->report();
  ASSERT_TRUE(shown);
  // The inner quotes belong to the value: the formula is a text literal in the report's own
  // syntax.
  EXPECT_EQ(shown->FormulaText("f_Periodo"), "'Período de 10/03/2025 a 11/03/2025'");
  std::string text;
  for (const std::string& l : reports::page_lines(shown->Render(), 0)) text += l + "\n";
  EXPECT_NE(text.find("0000000001"), std::string::npos) << text;
  EXPECT_NE(text.find("Parafuso"), std::string::npos) << text;
  EXPECT_EQ(text.find("0000000002"), std::string::npos) << text;  // another customer
  EXPECT_EQ(text.find("0000000003"), std::string::npos) << text;  // another branch
  EXPECT_NE(text.find("Período de 10/03/2025 a 11/03/2025"), std::string::npos) << text;
}

TEST_F(SellOrderReportTest, TheMenuCommandOpensTheForm) {
  shell::CommandRegistry registry;
  add_analytics_commands(registry);
  // The command must be present twice, in the catalogue as one that opens a form and in the
  // registry with a handler. Either one alone would fail the test.
  bool listed = false;
  for (const shell::CatalogCommand& c : shell::command_catalog())
    if (std::string_view(c.name) == "CALL_Rpt_Pedidos_Venda") {
      listed = true;
      EXPECT_EQ(c.kind, shell::CommandKind::Form);
    }
  EXPECT_TRUE(listed);
  Session().Database = "VoqMarn";
  const shell::CommandRegistry::Handler* handler = registry.find("CALL_Rpt_Pedidos_Venda");
  ASSERT_NE(handler, nullptr);
  (*handler)();
  // Visible() is the real check, because get() by itself does not show the form.
  EXPECT_TRUE(Forms().get<frmSell_Order_Report_New>().Visible());
}

}  // namespace
}  // namespace analytics::report_selection
