// The label printing form through the headless Host on the real database: the list as callers
// and the user fill it, the inbound-document search, the template choice's lot rebuilds, the
// CSV import, and the print run with its blank start rows, its logs, the labels of two
// workstations kept apart and the inbound document's labels printed to PDF with bar codes.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <filesystem>
#include <fstream>

#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/dialogs/frmMemo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/reports/port_device.h"
#include "platform/reports/report.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_qt/page_renderer.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/screens/labels/frmEtiquetas_New.h"

namespace {

using products::labels::frmEtiquetas_New;
using Strings = std::vector<std::string>;

// Fixes the quantity at one decimal so the tests can compare whole rows as text: 3 becomes "3.0"
// and 7.5 stays "7.5". A difference smaller than a tenth does not show in these comparisons.
std::string quantity_text(double q) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", q);
  return text;
}

constexpr const char* kInvalidQuantity = "A quantidade informada não é válida.";

// Fixture with one branch, two products and four templates. The tests queue answers on `host`,
// drive the form as a user would, then compare two text views: `list` for what the form holds and
// `work_rows` for what a print wrote to the table.
class LabelFormTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in();
    // The print files its rows under this session, and `work_rows` reads "S1" unless told
    // otherwise. Changing it here without changing that default makes the print tests find no
    // rows.
    Session().SessionId = "S1";
    Session().BranchCode = "001";
    grant_form_rights({.menu = "MNU_ESTOQUE_ETIQUETAS", .form = "frmEtiquetas_New"});
    // The seed sets up contrasts the tests depend on. T1 serves both free use and inbound
    // documents, while T2, T3 and T4 carry one lot flag each. N1 and N2 share number 0000000123 in
    // the same branch but differ in date and supplier, so a search by number must offer a choice.
    // P2 has no GTIN.
    conn().execute_script(
        "INSERT INTO site (site_pkey, site_site, site_code, site_desc, site_almx_padrao) VALUES"
        " ('001', '001', '001', 'MATRIZ', 'A1');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_sell_price,"
        " prod_codigo_gtin) VALUES ('P1', '100', 'PARAFUSO SEXTAVADO M8', 2.5, '789-100'),"
        " ('P2', '200', 'PORCA', 1, NULL);"
        "INSERT INTO VOQ_Report_Etiquetas (retq_pkey, retq_nome_rpt, retq_desc_rpt, retq_memo,"
        " retq_uso_livre, retq_uso_fiin, retq_uso_fiin_sintetico_lote,"
        " retq_uso_nf_item_sintetico_lote, retq_uso_livre_lote) VALUES"
        " ('T1', 'Etiqueta_Produto.rpt', 'PADRAO', 'Uma por unidade', true, true, false, false,"
        "  false),"
        " ('T2', 'Etiqueta_Produto.rpt', 'ENTRADA LOTE', NULL, false, false, true, false, false),"
        " ('T3', 'Etiqueta_Produto.rpt', 'SAIDA LOTE', NULL, false, false, false, true, false),"
        " ('T4', 'Etiqueta_Produto.rpt', 'LOTES', NULL, false, false, false, false, true);"
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_alia) VALUES ('D1', '1', 'ACME'),"
        " ('D2', '2', 'BETA');"
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_site, fiin_in___date,"
        " fiin_dist_fkey) VALUES ('N1', '0000000123', '001', '2026-03-02', 'D1'),"
        " ('N2', '0000000123', '001', '2026-03-05', 'D2');"
        "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey, fiit_qty)"
        " VALUES ('I1', 'N1', 'P1', 2), ('I2', 'N1', 'P2', 1), ('I3', 'N2', 'P2', 5);");
    // The print looks for the .rpt files of the templates in this directory, so the setting points
    // at the source tree. The trailing slash is part of the value.
    conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'Report_Directory'",
                   {db::Value(voq::test::source_path("products/reports") + "/")});
  }
  void TearDown() override {
    frmPreview_Crystal::close_all();
    SessionTest::TearDown();
  }
  // Unloading before renewing gives a form with an empty list and no template chosen, even when
  // the test has already opened one. Tests that open twice take a new reference from the second
  // call.
  frmEtiquetas_New& open() {
    Forms().unload<frmEtiquetas_New>();
    frmEtiquetas_New& f = Forms().renew<frmEtiquetas_New>();
    f.Load();
    f.Show();
    return f;
  }
  // Shows a row as product:lot:quantity. A row without a lot keeps both colons, as in "P1::3.0".
  static Strings list(frmEtiquetas_New& f) {
    Strings out;
    for (const products::labels::LabelLine& l : f.list_lines())
      out.push_back(l.product + ":" + l.lot + ":" + quantity_text(l.quantity));
    return out;
  }
  // Selects a template the way a user does, by its description. The entry's text is cut to its
  // first 40 characters and trimmed before the comparison, because the description is held in that
  // part. FAIL leaves this helper but not the calling test, which goes on with the old choice.
  void choose(frmEtiquetas_New& f, const std::string& desc) {
    for (int i = 0; i < f.cboModelo.ListCount(); ++i) {
      if (vb::Trim(vb::Left(f.cboModelo.List(i), 40)) == desc) {
        f.cboModelo.user_select(i);
        return;
      }
    }
    FAIL() << "no template " << desc;
  }
  // Reads a session's rows in the order they were written, as product:order:first spare text. A
  // blank start row has no product and shows "-". The order number has no COALESCE, so a NULL
  // there would turn the whole text into an empty string.
  Strings work_rows(const std::string& session = "S1") {
    Strings out;
    for (db::Recordset rs =
             conn().open("SELECT COALESCE(prod_pkey::text, '-') || ':' || ordem_etiquetas || ':' ||"
                         " COALESCE(etiq_joke_varchar_01, '') FROM Report_Product_Etiquetas"
                         " WHERE etiq_session = $1 ORDER BY etiq_pkey",
                         {db::Value(session)});
         !rs.EOF_(); rs.MoveNext())
      out.push_back(rs.Fields(0).Value().text_or_empty());
    return out;
  }
  // As a member it exists before SetUp runs and outlives TearDown, so a message shown at any point
  // of a test finds a host.
  ui_test::TestHost host;
};

TEST_F(LabelFormTest, TheUserAddsProductsRefusesBadQuantitiesAndRemovesRows) {
  frmEtiquetas_New& f = open();
  // Entry 1 is the custom model, named after the description of the session's branch. The 20
  // characters compared are exactly "PERSONALIZADO MATRIZ".
  EXPECT_EQ(f.cboModelo.List(1).substr(0, 20), "PERSONALIZADO MATRIZ");
  EXPECT_FALSE(f.perProduto.Enabled());  // nothing is added before a template is chosen
  choose(f, "PADRAO");
  // Answers are queued before the action that shows the message, since the click does not return
  // until the message has been answered.
  host.answer("Selecione um produto primeiro.", ui::vbOK);
  f.cmdAdicionar_Click();
  f.perProduto.user_type("100");
  f.perProduto.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.perProduto.Description(), "PARAFUSO SEXTAVADO M8");
  // Zero and negative quantities are refused by the button. `Add_Product` called directly does
  // take a zero, as the print test further down shows.
  for (double bad : {0.0, -1.0}) {
    f.txtQtde.SetValue(bad);
    host.answer(kInvalidQuantity, ui::vbOK);
    f.cmdAdicionar_Click();
  }
  f.txtQtde.SetValue(3);
  f.cmdAdicionar_Click();
  // The same product added again becomes a second row; its quantity is not merged into the first.
  f.Add_Product("P1", "", 1);
  f.Add_Product("NOPE", "", 1);  // not a product: no row, the count still right
  EXPECT_EQ(f.lblQtde_Registros.Caption(), "2 Registros encontrados...");
  EXPECT_EQ(list(f), (Strings{"P1::3.0", "P1::1.0"}));
  // Typing letters in a quantity cell is refused; 7,5 is stored as 7.5.
  ui::ReportRow& first = f.rptEtiq.Rows().Row(0);
  ui::ReportColumn& qty = *f.rptEtiq.Columns().Find(products::labels::kColQtde);
  host.answer("O valor preenchido é inválido para este campo.", ui::vbOK);
  EXPECT_FALSE(f.rptEtiq.user_edit(first, qty, vb::Variant("abc")));
  EXPECT_TRUE(f.rptEtiq.user_edit(first, qty, vb::Variant("7,5")));
  EXPECT_EQ(list(f).front(), "P1::7.5");
  // A removed row leaves the product list too.
  f.rptEtiq.user_select(f.rptEtiq.Rows().Row(1));
  // Both rows hold P1, so removing one must leave the other's P1 in the product list.
  f.cmdRemover_Click();
  EXPECT_EQ(f.products(), (Strings{"P1"}));
}

TEST_F(LabelFormTest, TheInboundSearchOffersEveryDocumentOfTheNumberAndLoadsTheChosenOne) {
  frmEtiquetas_New& f = open();
  f.txtNumero_Fiin.SetText("999");
  host.answer("Nota fiscal não encontrada.", ui::vbOK);
  f.cmdBuscar_Danfe_Click();
  // The typed number is filled with zeros to ten digits, so "123" finds 0000000123.
  f.txtNumero_Fiin.SetText("123");
  // Runs while the form waits on the choice dialog. The entries come by entry date, so N1 of 2
  // March stands before N2 of 5 March. The 18 characters compared end in the blank after ACME,
  // which shows that the alias stops there.
  host.on_modal<frmGeneric_Combo>([](frmGeneric_Combo& d) {
    ASSERT_EQ(d.cboGeneric.ListCount(), 2);
    EXPECT_EQ(vb::Left(d.cboGeneric.List(0), 18), "02/03/2026 - ACME ");
    d.cboGeneric.user_select(0);
    d.cmdOk_Click();
  });
  host.answer("Itens carregados com sucesso. Escolha o modelo de etiqueta na lista de opções.",
              ui::vbOK);
  f.cmdBuscar_Danfe_Click();
  // These are N1's two items. Had N2 been loaded, the list would be the single row P2::5.0.
  EXPECT_EQ(list(f), (Strings{"P1::2.0", "P2::1.0"}));
  // The combo holds the fixed entries and the inbound templates; the last one is chosen.
  ASSERT_EQ(f.cboModelo.ListCount(), 4);
  // Templates are listed by description, so ENTRADA LOTE (T2) comes before PADRAO (T1) and T1
  // takes the last index, 3, after the fixed entries 0 and 1.
  EXPECT_EQ(f.cboModelo.ListIndex(), 3);
  EXPECT_EQ(f.chosen_template_key(), "T1");
}

TEST_F(LabelFormTest, LotTemplatesRebuildTheListFromTheDocumentsAndTheProducts) {
  // Item OI1 has 10 units and lots of 4 and 6, leaving 10 - 4 - 6 = 0 and so no row without a lot.
  // OI2 has 9 units and two rows of 4 in the same lot, leaving 9 - 8 = 1. The balances put L2 at
  // zero in a second warehouse, to test both the warehouse filter and the treatment of zero.
  conn().execute_script(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey) VALUES ('O1');"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey, fiot_qty,"
      " fiot_sequ) VALUES ('OI1', 'O1', 'P1', 10, 1), ('OI2', 'O1', 'P2', 9, 2);"
      "INSERT INTO Kardex_Lote (klot_pkey, klot_fiot_fkey, klot_qtde, klot_lote_numero_fkey) VALUES"
      " ('K1', 'OI1', 4, 'L1'), ('K2', 'OI1', 6, 'L2'), ('K3', 'OI2', 4, 'L9'),"
      " ('K4', 'OI2', 4, 'L9');"
      "INSERT INTO Lote_Almoxarifado (loax_prod_fkey, loax_numero, loax_saldo, loax_almx_fkey)"
      " VALUES ('P1', 'L1', 3, 'A1'), ('P1', 'L2', 0, 'A2');");
  frmEtiquetas_New& f = open();
  // The document keys arrive as one text of quoted keys. NOPE matches no document and is dropped
  // without a message.
  f.Load_By_Fiou("'O1', 'NOPE'");
  choose(f, "SAIDA LOTE");
  // Item 1 is wholly in its lots; item 2 keeps 1 without a lot, and its two equal lot rows stay
  // two labels.
  EXPECT_EQ(list(f), (Strings{"P1:L1:4.0", "P1:L2:6.0", "P2::1.0", "P2:L9:4.0", "P2:L9:4.0"}));
  EXPECT_TRUE(f.rptEtiq.Columns().Find(products::labels::kColLote)->Visible());
  // Once the list is rebuilt from the documents' lots, the user can no longer add products by
  // hand.
  EXPECT_FALSE(f.cmdAdicionar.Enabled());

  frmEtiquetas_New& g = open();
  g.Add_Product("P1", "", 1);
  // Clears the warehouse filter. With the branch's default A1 in force, lot L2, which lies in A2,
  // would be missing from the result.
  g.Almx_Pkey("");
  choose(g, "LOTES");
  EXPECT_EQ(list(g), (Strings{"P1:L1:3.0", "P1:L2:0.0"}));  // every warehouse, zero included
}

TEST_F(LabelFormTest, ThePrintWritesBlankStartRowsOneLabelPerUnitAndThePriceLog) {
  frmEtiquetas_New& f = open();
  host.answer("Selecione um modelo de etiqueta primeiro.", ui::vbOK);
  f.cmdImprimir_Click();
  f.Add_Product("P1", "", 2);
  // A row of quantity zero yields no label but keeps its place in the list. That is why the next
  // row's labels carry order number 2 and no row carries 1.
  f.Add_Product("P2", "", 0);
  f.Add_Product("P2", "", 3);
  choose(f, "PADRAO");
  // The start position counts from one: starting at label 4 puts three blank rows in front,
  // written with order -9999.
  f.txtInicio.SetValue(4);
  // Answering No must leave the work table untouched, which is checked before the same print is
  // confirmed.
  host.answer("Confirma a emissão das etiquetas?", ui::vbNo);
  f.cmdImprimir_Click();
  EXPECT_TRUE(work_rows().empty());
  host.answer("Confirma a emissão das etiquetas?", ui::vbYes);
  f.cmdImprimir_Click();
  EXPECT_EQ(
      work_rows(),
      (Strings{"-:-9999:", "-:-9999:", "-:-9999:", "P1:0:", "P1:0:", "P2:2:", "P2:2:", "P2:2:"}));
  // The log holds one row per product with its sale price, not one per label: P1 has two labels
  // and P2 three, yet each appears once. The cast to two decimals makes the text predictable.
  db::Recordset log = conn().open(
      "SELECT string_agg(pretl_prod_fkey || '=' || pretl_preco::numeric(9,2), ',' ORDER BY"
      " pretl_prod_fkey) FROM Produto_Etiqueta_Log");
  EXPECT_EQ(log.Fields(0).Value().text_or_empty(), "P1=2.50,P2=1.00");
  EXPECT_TRUE(f.cmdImprimir.Enabled());
}

TEST_F(LabelFormTest, ThePrintIsRefusedWithoutTheRight) {
  // Removes the rights SetUp granted, so that the grant on the next line is the one in force.
  conn().execute("DELETE FROM VOQ_Rights");
  grant_form_rights({.menu = "MNU_ESTOQUE_ETIQUETAS", .form = "frmEtiquetas_New", .tag = "H"});
  frmEtiquetas_New& f = open();
  f.Add_Product("P1", "", 1);
  choose(f, "PADRAO");
  host.answer("Confirma a emissão das etiquetas?", ui::vbYes);
  // The right is checked after the confirmation, so two messages are answered in this order.
  // Neither the work table nor the price log may then have a row.
  host.answer(ui::vbOK);  // the refusal
  f.cmdImprimir_Click();
  EXPECT_TRUE(work_rows().empty());
  EXPECT_EQ(conn().open("SELECT COUNT(*) FROM Produto_Etiqueta_Log").Fields(0).Value().to_long(),
            0);
}

TEST_F(LabelFormTest, TwoWorkstationsPrintingAtOnceKeepTheirOwnLabels) {
  // Runs the body in two processes, each with its own session and host. They print different
  // products and different counts, 5 and 6, so rows lost to or mixed with the other session would
  // change the sizes or the first row checked below.
  const std::vector<int> results =
      voq::test::run_as_processes(2, [this](int i, const auto& together) {
        become_workstation();
        Session().SessionId = i == 0 ? "S1" : "S2";
        ui_test::TestHost station;
        frmEtiquetas_New& f = open();
        f.Add_Product(i == 0 ? "P1" : "P2", "", 5 + i);
        choose(f, "PADRAO");
        // All preparation is done before this call, so what follows it is the print itself.
        together();
        station.answer("Confirma a emissão das etiquetas?", ui::vbYes);
        f.cmdImprimir_Click();
        frmPreview_Crystal::close_all();
        return 0;
      });
  EXPECT_EQ(results, (std::vector<int>{0, 0}));
  EXPECT_EQ(work_rows("S1").size(), 5u);
  EXPECT_EQ(work_rows("S2").size(), 6u);
  EXPECT_EQ(work_rows("S2").front(), "P2:0:");
}

TEST_F(LabelFormTest, TheInboundDocumentsLabelsPrintToPdfWithTheirBarCodes) {
  frmEtiquetas_New& f = open();
  // No template is chosen in this test: loading an inbound document selects one by itself, as the
  // search test shows.
  f.Load_By_Fiin("'N1'");
  host.answer("Confirma a emissão das etiquetas?", ui::vbYes);
  f.cmdImprimir_Click();
  EXPECT_EQ(work_rows(), (Strings{"P1:0:", "P1:0:", "P2:1:"}));
  // Renders the report again from the rows the print left behind, over the test's own connection
  // and limited to the session, so the bar codes can be read as page items instead of out of a
  // PDF.
  std::shared_ptr<reports::Report> report =
      reports::Report::open(voq::test::source_path("products/reports") + "/Etiqueta_Produto.rpt");
  report->LogOn(&conn());
  report->SetRecordSelectionFormula("{Report_Product_Etiquetas.etiq_session} = 'S1'");
  const reports::RenderedReport pages = report->Render();
  std::vector<std::string> codes;
  for (const reports::Page& p : pages.pages)
    for (const reports::PageItem& item : p.items)
      if (const auto* b = std::get_if<reports::Barcode>(&item)) codes.push_back(b->data);
  // The page items carry the plain product codes, one per label and in label order.
  EXPECT_EQ(codes, (Strings{"100", "100", "200"}));
  // The PDF writer lays text out with the fonts of a Qt application.
  static int argc = 1;
  // Qt keeps referring to argc and argv for as long as the application object lives, so both are
  // static.
  static char name[] = "product_codes_tests";
  static char* argv[] = {name, nullptr};
  // A process may hold just one application object. An existing one is reused, and one created
  // here is never deleted, so later tests in the process can still use it.
  static QGuiApplication* application =
      QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
  (void)application;
  const std::filesystem::path pdf = std::filesystem::temp_directory_path() / "voq_labels_test.pdf";
  ui_qt::QtPageOutput().write_pdf(pages, pdf);
  // The size rules out an empty file and says nothing about the content, which the bar codes above
  // have covered.
  EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
  std::filesystem::remove(pdf);
}

TEST_F(LabelFormTest, TheCsvImportSkipsUnknownCodesAndStopsWholeAtABadLine) {
  const std::filesystem::path csv = std::filesystem::temp_directory_path() / "voq_labels.csv";
  {
    // Binary mode writes the line ends exactly as given, and the inner block closes the stream so
    // that the file is complete before the import reads it.
    std::ofstream out(csv, std::ios::binary);
    // Of these four lines two are ignored: the heading, whose first field is no product code, and
    // "200 ", whose trailing blank keeps it from matching code 200. The quantity 2,5 shows that a
    // decimal comma is accepted.
    out << "codigo;quantidade\r\n100;2,5\r\n200 ;3\r\n200;4\r\n";
  }
  frmEtiquetas_New& f = open();
  host.answer(
      "Importação concluída.\r\n\r\n2 linhas não correspondem a nenhum produto e foram "
      "ignoradas.",
      ui::vbOK);
  f.Importar_Arquivo_CSV(csv.string());
  EXPECT_EQ(list(f), (Strings{"P1::2.5", "P2::4.0"}));
  {
    std::ofstream out(csv, std::ios::binary);
    out << "100;1\r\n\r\n200;2\r\n";
  }
  frmEtiquetas_New& g = open();
  host.answer(
      "Ocorreram erros durante tentativa de importação!\r\n\r\nLinha 2: a linha está vazia.",
      ui::vbOK);
  g.Importar_Arquivo_CSV(csv.string());
  EXPECT_TRUE(list(g).empty());
  {
    std::ofstream out(csv, std::ios::binary);
    // Common number parsers, such as strtod, accept "inf" as infinity, so the import has to refuse
    // it explicitly.
    out << "100;1\r\n200;inf\r\n";
  }
  host.answer(
      "Ocorreram erros durante tentativa de importação!\r\n\r\nLinha 2, coluna 2 (Quantidade): "
      "\"inf\" não é um número: a coluna aceita dígitos e uma só vírgula ou ponto decimal.",
      ui::vbOK);
  g.Importar_Arquivo_CSV(csv.string());
  EXPECT_TRUE(list(g).empty());
  std::filesystem::remove(csv);
}

TEST_F(LabelFormTest, FreeTextCountsFallBackToOneLabel) {
  conn().execute(
      "UPDATE VOQ_Report_Etiquetas SET retq_uso_texto_livre = true WHERE retq_pkey = 'T1'");
  // The number of labels is typed as text. 12 is taken as it is, while 150, zero, a word and a
  // cancelled input (nullopt) give one label. The cases do not show where between 12 and 150 the
  // limit lies.
  const std::pair<std::optional<std::string>, int> cases[] = {
      {"12", 12}, {"150", 1}, {"0", 1}, {"abc", 1}, {std::nullopt, 1}};
  // The passes share one session and the count must match exactly, so this also checks that a
  // print replaces the earlier rows: the 12 of the first pass may not remain in the second.
  for (const auto& [answer, count] : cases) {
    frmEtiquetas_New& f = open();
    choose(f, "PADRAO");
    host.on_modal<frmMemo>([](frmMemo& m) {
      m.txtMemo.SetText("FRÁGIL");
      m.cmdSave_Click();
    });
    host.answer_input(answer);
    host.answer("Confirma a emissão das etiquetas?", ui::vbYes);
    f.cmdImprimir_Click();
    EXPECT_EQ(work_rows().size(), static_cast<std::size_t>(count)) << answer.value_or("Cancel");
  }
}

}  // namespace

namespace {

TEST_F(LabelFormTest, PerUnitProductionLabelsDealTheTechniciansAliasesAfterEachLine) {
  Session().Database = "QUIBRA_VOQ";
  // The two details name the same operation in upper and lower case, and both must count. ANA has
  // a share of 2 and BIA of 3, which is more than the three P1 labels can use up.
  conn().execute_script(
      "INSERT INTO VOQ_Report_Etiquetas (retq_pkey, retq_nome_rpt, retq_desc_rpt,"
      " retq_uso_op_fabr_sintetico) VALUES ('T5', 'Etiqueta_Produto.rpt', 'OP UNIDADE', true);"
      "INSERT INTO Production_Order (pror_pkey, pror_prod_fkey, pror_qty) VALUES ('OP1', 'P1', 3);"
      "INSERT INTO Production_Order_Moviment (prom_pkey, prom_pror_fkey, prom_qty) VALUES"
      " ('M1', 'OP1', 3);"
      "INSERT INTO Techinical_Production (tcpr_pkey, tcpr_alia) VALUES ('TA', 'ANA'), ('TB', "
      "'BIA');"
      "INSERT INTO Production_Order_Moviment_Detail (prmd_pkey, prmd_prom_fkey, prmd_tcpr_fkey,"
      " prmd_oper_fkey, prmd_qtde) VALUES ('D1', 'M1', 'TA',"
      " 'A88EB097-D8EC-49D1-992E-E85EA3F0E1EC', 2), ('D2', 'M1', 'TB',"
      " 'a88eb097-d8ec-49d1-992e-e85ea3f0e1ec', 3);");
  frmEtiquetas_New& f = open();
  f.Load_By_Prom("M1");
  choose(f, "OP UNIDADE");
  EXPECT_EQ(list(f), (Strings{"P1::3.0"}));  // the production order's quantity
  f.Add_Product("P2", "", 2.5);              // halves to even: two labels
  // Starting at label 2 gives one blank row, which must not use up a technician's share.
  f.txtInicio.SetValue(2);
  host.answer("Confirma a emissão das etiquetas?", ui::vbYes);
  f.cmdImprimir_Click();
  // The dealing starts afresh for each list line. P1's three labels take ANA, ANA, BIA, and P2's
  // two begin again with ANA. Running on across the lines would have given BIA to both. PORCA is a
  // single word, so its last-word field stays empty.
  Strings aliases;
  for (db::Recordset rs = conn().open(
           "SELECT COALESCE(prod_pkey::text, '-') || ':' || COALESCE(etiq_joke_varchar_02, '') ||"
           " ':' || COALESCE(etiq_joke_varchar_03, '') FROM Report_Product_Etiquetas"
           " ORDER BY etiq_pkey");
       !rs.EOF_(); rs.MoveNext())
    aliases.push_back(rs.Fields(0).Value().text_or_empty());
  // The blank start row gets no alias; each row takes its own product's last word.
  EXPECT_EQ(aliases, (Strings{"-::", "P1:M8:ANA", "P1:M8:ANA", "P1:M8:BIA", "P2::ANA", "P2::ANA"}));
}

}  // namespace

namespace {

TEST_F(LabelFormTest, QuendaLabelsCarryTheSpareFieldsAndWriteTheProductsHistory) {
  Session().Database = "QUENDA_CAMBUI";
  // The open quantity is what was ordered less what was invoiced and cancelled: V1 has 5, V2 has 5
  // - 1 = 4 and V3 has 5 - 3 - 2 = 0. V1 and V2 both qualify, and V2 wins by its later date. P2
  // has neither an order nor a quotation, so its fields must come out empty.
  conn().execute_script(
      "INSERT INTO Sell_Order (vivi_pkey, vivi_regi_date) VALUES ('V1', '2026-01-01'),"
      " ('V2', '2026-02-01'), ('V3', '2026-03-01');"
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_qty,"
      " seli_qty_faturado, seli_qty_cancelado) VALUES ('S1', 'V1', 'P1', 5, 0, 0),"
      " ('S2', 'V2', 'P1', 5, 1, 0), ('S3', 'V3', 'P1', 5, 3, 2);"
      "INSERT INTO Product_Quotation (proq_pkey, proq_prod_fkey, proq_dist_fkey) VALUES"
      " ('Q1', 'P1', 'D2');");
  frmEtiquetas_New& f = open();
  f.Add_Product("P1", "", 2);
  f.Add_Product("P2", "", 1);
  choose(f, "PADRAO");
  host.answer("Confirma a emissão das etiquetas?", ui::vbYes);
  f.cmdImprimir_Click();
  Strings rows;
  for (db::Recordset rs = conn().open(
           "SELECT prod_pkey || ':' || COALESCE(vivi_pkey::text, '-') || ':' || etiq_joke_bit_01 ||"
           " ':' || COALESCE(etiq_joke_varchar_01, '-') FROM Report_Product_Etiquetas"
           " ORDER BY etiq_pkey");
       !rs.EOF_(); rs.MoveNext())
    rows.push_back(rs.Fields(0).Value().text_or_empty());
  // The latest order with the product still open (V3 is wholly invoiced or cancelled).
  EXPECT_EQ(rows, (Strings{"P1:V2:1:BETA", "P1:V2:1:BETA", "P2:-:0:-"}));
  // The history line holds the template's description and the number of P1's labels.
  db::Recordset history = conn().open(
      "SELECT prlgd_descricao FROM Product_Log_Descritivo WHERE prlgd_prod_fkey = 'P1'");
  ASSERT_FALSE(history.EOF_());
  EXPECT_EQ(history.Fields(0).Value().text_or_empty(), "IMPRESSÃO DE ETIQUETA [PADRAO] - QTDE: 2");
}

}  // namespace

namespace {

// The custom model prints five labels across on the dot-matrix port in condensed print: the
// code and the description in pieces of 15 characters, a third piece only under a second,
// bands of four lines of 100 columns, in description order; no label prints nothing.
TEST_F(LabelFormTest, TheCustomModelPrintsFiveAcrossOnTheLabelPort) {
  auto port = std::make_shared<reports::RecordingPortDevice>();
  // The recorder takes the place of the real port device, which is kept so that it can be put
  // back.
  std::shared_ptr<reports::PortDevice> previous = reports::set_port_device(port);
  // The texts test the cutting into pieces of 15. P3 with its code has 46 characters, so its last
  // S falls outside three pieces. P4 has no code and prints without a leading blank. P5's 30
  // blanks fill its whole second piece, which also suppresses the third although that one contains
  // CD.
  conn().execute_script(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES"
      " ('P3', '123', 'CHAVE DE FENDA PHILLIPS 3/16 X 6 POLEGADAS'), ('P4', '', 'ARRUELA'),"
      " ('P5', '9', 'AB' || repeat(' ', 30) || 'CD');");
  frmEtiquetas_New& f = open();
  f.Add_Product("P1", "", 1);
  f.Add_Product("P3", "", 1);
  // Brings the total to seven labels once P5 is added, enough for one full band of five and a
  // second with two.
  f.Add_Product("P4", "", 4);
  f.Add_Product("P5", "", 1);
  choose(f, vb::Trim(vb::Left(f.cboModelo.List(1), 40)));
  host.answer("Confirma a emissão das etiquetas?", ui::vbYes);
  f.cmdImprimir_Click();
  // Restored before the checks, because a failing ASSERT leaves the test at once and the recorder
  // would stay installed for later tests.
  reports::set_port_device(previous);
  ASSERT_EQ(port->jobs.size(), 1u);
  EXPECT_EQ(port->jobs[0].port, "LPT1");
  // Fills a printed line with blanks to 100 columns and ends it with CR LF. The labels of a band
  // start at columns 1, 20, 40, 60 and 80, so the first gap is one column shorter than the others.
  const auto pad = [](std::string row) {
    row.resize(100, ' ');
    return row + "\r\n";
  };
  // In description order: AB (9; its second piece all blanks, so neither second nor third
  // is printed), four ARRUELA, CHAVE (123), PARAFUSO (100).
  const std::string expected =
      "\x0F" +
      pad("9 AB" + std::string(15, ' ') + "ARRUELA" + std::string(13, ' ') + "ARRUELA" +
          std::string(13, ' ') + "ARRUELA" + std::string(13, ' ') + "ARRUELA") +
      pad("") + pad("") + pad("") +
      pad("123 CHAVE DE FE" + std::string(4, ' ') + "100 PARAFUSO SE") +
      pad("NDA PHILLIPS 3/" + std::string(4, ' ') + "XTAVADO M8") + pad("16 X 6 POLEGADA") +
      pad("");
  // The comparison is byte for byte, so it also covers the leading 0x0F, the trailing blanks and
  // the empty lines that complete each band of four.
  EXPECT_EQ(port->jobs[0].bytes, expected);

  port->jobs.clear();
  reports::set_port_device(port);
  frmEtiquetas_New& empty = open();
  choose(empty, vb::Trim(vb::Left(empty.cboModelo.List(1), 40)));
  // The confirmation is asked even with an empty list; after it, no job at all may be sent, not
  // even one holding just the control code.
  host.answer("Confirma a emissão das etiquetas?", ui::vbYes);  // with nothing listed
  empty.cmdImprimir_Click();
  reports::set_port_device(previous);
  EXPECT_TRUE(port->jobs.empty());
}

}  // namespace
