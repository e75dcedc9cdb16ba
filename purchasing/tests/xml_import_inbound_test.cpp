// The supplier NF-e XML import as the inbound document form reaches it: "Importar XML" opens
// the import form, the supplier's file is staged, its items linked, checked and given their
// movement type, and the imported items fill the inbound document.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/tests/connector_standin.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In.h"
#include "purchasing/screens/inbound/xml_import/frm_Fiscal_Document_In_XML.h"
#include "purchasing/tests/inbound_save_fixture.h"
#include "purchasing/tests/xml_import_fixture.h"

namespace purchasing::test {
namespace {

using Import = xml_import::frm_Fiscal_Document_In_XML;

class XmlImportInboundTest : public InboundSaveTest {
  // The stand-in answers this fixture's connector requests.
  voq::test::ConnectorStandin connector_standin_;

 protected:
  void SetUp() override {
    InboundSaveTest::SetUp();
    grant_form_rights({"MNU_ESTOQUE_FIIN", "frm_Fiscal_Document_In", "HIEDP"});
    conn().execute_script(R"(
UPDATE Distributor SET dist_docu_01 = '11.222.333/0001-81' WHERE dist_pkey = '01000001';
UPDATE Moviment_Type SET moty_code = '1102', moty_entrada_notas = true, moty_stat = 0
  WHERE moty_pkey = 'COMPRA';
INSERT INTO Distributor_Product (disp_dist_fkey, disp_prod_fkey, disp_refe)
  VALUES ('01000001', 'P1', 'F-P1');
)");
    path_ = (std::filesystem::temp_directory_path() /
             ("xml_import_inbound_" + std::to_string(::getpid()) + ".xml"))
                .string();
    NfeXml x;
    x.items = {{"F-P1", "PARAFUSO DO FORNECEDOR", "UN", "10.0000", "12.5000"},
               {"7890002", "PORCA DO FORNECEDOR", "UN", "4.0000", "5.0000"}};
    x.total = "145.00";
    std::ofstream(path_) << x.text();
    Marn_Generic::SaveSetting(conn(), fiscal::nfe::kTrustedRootsSetting, "S",
                              fiscal::nfe::test::trusted_roots_folder().string(), "", "NFe");
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
    InboundSaveTest::TearDown();
  }
  std::string path_;
  ui_test::TestHost host;
};

TEST_F(XmlImportInboundTest, TheInboundDocumentIsFilledFromTheImportedXml) {
  inbound::frm_Fiscal_Document_In f;
  f.Show();
  ASSERT_TRUE(f.cmdImportar_XML.Visible());
  host.on_modal<Import>([this](Import& x) {
    host.answer_file(path_);
    x.cmdAbrir.user_click();
    ASSERT_EQ(x.Dist_Pkey(), "01000001");
    host.answer(ui::vbYes);  // link by equal codes
    host.answer(ui::vbOK);
    x.cmdVincular_Codigo.user_click();
    host.answer(ui::vbYes);  // check every linked item
    host.answer(ui::vbOK);
    x.cmdConferir_Todos.user_click();
    x.cmdMarcar.user_click();
    host.on_modal<frmGeneric_Combo>([](frmGeneric_Combo& d) {
      d.cboGeneric.SetListIndex(0);
      d.cmdOk.user_click();
    });
    x.cmdAplicar_Tipo.user_click();
    host.answer("Confirma importação do XML?", ui::vbYes);
    x.cmdImportar.user_click();
  });
  f.cmdImportar_XML.user_click();
  ASSERT_EQ(f.rptItens.Records().Count(), 2);
  // The header comes with the items: the supplier, number, series, model, emission date, key
  // and the file itself, which the save stores after checking it again.
  NfeXml x;
  const inbound::InboundDocument doc = f.document();
  EXPECT_EQ(doc.dist_fkey, "01000001");
  EXPECT_EQ(doc.numero, "0000001234");
  EXPECT_EQ(vb::Trim(doc.serie), "1");
  EXPECT_EQ(vb::Left(vb::Trim(doc.modelo), 2), "55");
  EXPECT_EQ(vb::Format(doc.data_emissao, "yyyy-mm-dd"), "2026-03-05");
  EXPECT_EQ(doc.nfe_chave_acesso, x.key());
  EXPECT_EQ(doc.xml_path, path_);
  EXPECT_TRUE(f.txtNFE_Chave_Acesso.Locked());
  EXPECT_EQ(scalar("SELECT string_agg(prod_pkey || ':' || moty_pkey, ',' ORDER BY prod_nItem)"
                   " FROM NFE_Prod"),
            "P1:COMPRA,P2:COMPRA");
}

}  // namespace
}  // namespace purchasing::test
