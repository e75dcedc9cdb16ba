// The import cost worked out from a CSV of imported parts: the file's lines linked to the
// document's items through the supplier's references or by hand, and the recalculation that
// writes each item's unit cost on its kardex movement, in one transaction with its events.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/frmGeneric_Report.h"
#include "custom/screens/import_cost/frm_ConsultaNotaFiscal_SOLDRAN_Custo_Importacao.h"
#include "custom/screens/specific/specific_install.h"
#include "invoicing/viewer/frm_ConsultaNotaFiscal_dialogs.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/textfile.h"
#include "stock/tests/stock_fixture.h"

namespace custom::test {
namespace {

using Form = frm_ConsultaNotaFiscal_SOLDRAN_Custo_Importacao;
constexpr const char* kHeader =
    "Fabricante;Fatura;Qtde;PN;Descrição;FOB;Agente;Armaz;GRH;Sisc;Desemb;Total";

// Document F1 of supplier D1 has items I1 (P, 5 at 10, ICMS 9, duty 6, its entry posted), I2
// and I3 (Q, both listed under the part number PN-Q).
class ImportCostTest : public stock::test::StockTest {
 protected:
  void SetUp() override {
    StockTest::SetUp();
    Session().Database = "soldran";
    install_specific_services();
    product("Q");
    entry_ = post("IN", 5, "0", at(5));
    conn().execute_script(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES ('D1', '000001',"
        " 'Fornecedor');"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_dist_fkey, fiou_docu_numb) VALUES"
        " ('F1', 'D1', '000123');"
        "INSERT INTO Distributor_Product (disp_prod_fkey, disp_dist_fkey, disp_refe) VALUES"
        " ('P', 'D1', 'PN-P'), ('Q', 'D1', 'PN-Q');");
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_sequ,"
        " fiot_prod_fkey, fiot_prod_bar__code, fiot_qty, fiot_unit_pric, fiot_icms_valor,"
        " fiot_ii_valor, fiot_kard_fkey) VALUES ('I1', 'F1', 1, 'P', 'P', 5, 10, 9, 6, $1),"
        " ('I2', 'F1', 2, 'Q', 'Q', 2, 7, 0, 0, NULL), ('I3', 'F1', 3, 'Q', 'Q', 1, 7, 0, 0,"
        " NULL)",
        {db::Value(entry_)});
    form_.Fiou_Pkey = "F1";
    form_.Show();
    form_.VoqLoad();
  }
  void TearDown() override {
    Forms().unload<Form>();
    StockTest::TearDown();
  }
  void import(const std::string& body) {
    const auto path = std::filesystem::temp_directory_path() /
                      (std::string("custo_") + std::to_string(::getpid()) + ".csv");
    {
      vb::TextFileWriter out(path, "CP1252");
      out.write(std::string(kHeader) + "\r\n" + body);
      out.close();
    }
    host.answer_file(path.string());
    form_.cmdAbrir.user_click();
    std::filesystem::remove(path);
  }
  std::string links() {
    return scalar(
        "SELECT string_agg(sold_imp_partnumber || '>' || COALESCE(sold_imp_fiot_pkey, '-'), ' '"
        " ORDER BY sold_imp_id) FROM SOLDRAN_Fiscal_Document_Out_Item_Imp_Custo");
  }
  ui_test::TestHost host;
  Form form_;
  std::string entry_;
};

TEST_F(ImportCostTest, LinesAreLinkedByTheSuppliersReferenceOrByHand) {
  import(
      "ACME;FAT-1;5;PN-P;Válvula;1.234,56;2;1;0;0;0,5;1000\r\n"
      "ACME;FAT-1;1;PN-Q;Anel;10;0;0;0;0;0;10\r\n");
  // PN-Q names two items of the document: left to the user.
  EXPECT_EQ(links(), "PN-P>I1 PN-Q>-");
  EXPECT_EQ(
      scalar("SELECT trim_scale(sold_imp_fob)::text FROM SOLDRAN_Fiscal_Document_Out_Item_Imp_Custo"
             " WHERE sold_imp_partnumber = 'PN-P'"),
      "1234.56");
  ASSERT_EQ(form_.rptCSV.Records().Count(), 2);
  EXPECT_EQ(form_.rptCSV.Records().Record(0).Item(2).Value().text_or_empty(), "P");
  host.answer(
      "Todos os itens do arquivo CSV precisam estar referenciados aos itens da nota fiscal.",
      ui::vbOK);
  form_.cmdSalvar.user_click();
  // The hand link offers the items no line holds.
  host.on_modal<frmGeneric_Report>([](frmGeneric_Report& list) {
    ASSERT_EQ(list.rptGeneric.Records().Count(), 2);
    list.rptGeneric.user_select(list.rptGeneric.Rows().Row(1));  // I3
    list.cmdFechar.user_click();
  });
  form_.rptCSV.user_double_click(form_.rptCSV.Rows().Row(1));
  EXPECT_EQ(links(), "PN-P>I1 PN-Q>I3");
  // A bad file leaves the lines and their links as they were.
  host.answer(ui::vbOK);  // "Não foi possível carregar o arquivo:"
  import("ACME;FAT-2;1;PN-P\r\n");
  EXPECT_EQ(links(), "PN-P>I1 PN-Q>I3");
  host.answer("Deseja eliminar todas as vinculações existentes?", ui::vbYes);
  form_.cmdLimpar.user_click();
  EXPECT_EQ(links(), "PN-P>- PN-Q>-");
}

TEST_F(ImportCostTest, TheRecalculationWritesEachItemsCostOnItsMovementWithItsEvent) {
  import("ACME;FAT-1;5;PN-P;Válvula;100;2;1;0;0;0,5;1000\r\n");
  host.answer("Confirma recálculo do custo baseado nos valores importados?", ui::vbYes);
  host.answer("Processo concluído com sucesso.", ui::vbOK);
  form_.cmdSalvar.user_click();
  // ((5 × 10) − 9 + 6 + 2 + 1 + 0 + 0 + 0.5) ÷ 5; the FOB and the line's quantity do not count.
  EXPECT_EQ(scalar("SELECT trim_scale(kard_custo)::text FROM Kardex WHERE kard_pkey = $1::bigint",
                   {db::Value(entry_)}),
            "10.1");
  EXPECT_EQ(scalar("SELECT string_agg(even_desc, '|' ORDER BY even_id) FROM VOQ_Evento WHERE"
                   " even_desc LIKE '%Custo de Importação%'"),
            "Recálculo de Custo de Importação - Início|Custo de Importação de Item Recalculado|"
            "Recálculo de Custo de Importação - Fim");
  // The installations that take the grand total divide it by the item's quantity.
  Session().Database = "DERVA";
  form_.Show();
  form_.VoqLoad();
  host.answer(ui::vbYes);
  host.answer(ui::vbOK);
  form_.cmdSalvar.user_click();
  EXPECT_EQ(scalar("SELECT trim_scale(kard_custo)::text FROM Kardex WHERE kard_pkey = $1::bigint",
                   {db::Value(entry_)}),
            "200");
  // A failure changes nothing and says why.
  conn().execute("UPDATE Fiscal_Document_Out_Item SET fiot_qty = 0 WHERE fiot_pkey = 'I1'");
  form_.Show();
  form_.VoqLoad();
  host.answer(ui::vbYes);
  host.answer(ui::vbOK);  // "Não foi possível concluir devido ao erro abaixo:"
  form_.cmdSalvar.user_click();
  EXPECT_EQ(scalar("SELECT trim_scale(kard_custo)::text FROM Kardex WHERE kard_pkey = $1::bigint",
                   {db::Value(entry_)}),
            "200");
}

// The outgoing document viewer's import-cost command in these installations opens the form.
TEST_F(ImportCostTest, TheViewersCommandOpensTheForm) {
  host.on_modal<Form>([](Form& f) {
    EXPECT_EQ(f.Fiou_Pkey, "F1");
    f.cmdFechar.user_click();
  });
  invoicing::viewer::viewer_dialogs().import_cost("F1");
}

}  // namespace
}  // namespace custom::test
