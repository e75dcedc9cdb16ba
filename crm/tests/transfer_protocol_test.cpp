// A direct warehouse transfer in the installation that records its transfers as CRM events:
// after the posting the event form opens on the protocol of the lines moved, through the hook
// the program's start installs; elsewhere, or with nothing moved, no form opens.
#include <gtest/gtest.h>

#include "crm/screens/crm_install.h"
#include "crm/screens/crm_screens_install.h"
#include "crm/screens/event_form/frmCRM_Follow_UP.h"
#include "crm/tests/crm_fixture.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/screens/adjustment/frmTransferencia_Almox.h"

namespace crm::test {
namespace {

constexpr const char* kDone =
    "Transferência realizada com sucesso! ATENÇÃO: Produtos cuja saída geraria saldo físico "
    "negativo no almoxarifado de origem NÃO foram movimentados.";

class TransferProtocolTest : public CrmTest {
 protected:
  void SetUp() override {
    CrmTest::SetUp();
    install_crm_services();
    install_crm_screens();
    conn().execute_script(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('TW1', 'Principal'),"
        " ('TW2', 'Filial');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_stock_negative, moty_transf_almx) VALUES"
        " ('01TRE', 'TRE', 'Entrada por transferência', 'E', 1, 0, 1),"
        " ('01TRS', 'TRS', 'Saída por transferência', 'S', 1, 0, 1);"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('P1', 'P1',"
        " 'Parafuso');");
    stock::StockMovement m;
    m.dData_Movimento = vb::DateTime::from_parts(2026, 3, 1, 10);
    m.sMovimentType = "01TRE";
    m.sProd_Pkey = "P1";
    m.dQtdeRef = 8;
    m.dCusto = vb::Currency::from_double(3);
    m.sAlmx_Pkey = "TW1";
    ASSERT_TRUE(stock::Cls_Stock().Make_Moviment_New(m));
    grant_form_rights(
        {.menu = "MNU_ESTOQUE_TRANSF_ALMX", .form = "frmTransferencia_Almox", .user = kAna});
  }
  // Lists `qty` of P1 from the main warehouse to the other one and posts the list.
  void transfer(const std::string& qty) {
    stock::frmTransferencia_Almox form;
    form.Show();
    form.perProduct.SetCode("P1");
    form.perProduct.RaiseLookup(ui::kLookupCode);
    form.cboAlmoxarifados[0].SetListIndex(ui::find_key(form.cboAlmoxarifados[0], "TW1"));
    form.cboAlmoxarifados[1].SetListIndex(ui::find_key(form.cboAlmoxarifados[1], "TW2"));
    form.txtQtde.SetText(qty);
    ASSERT_TRUE(form.Adicionar_Produto());
    host.answer("Confirma a transferência entre almoxarifados?", ui::vbYes);
    host.answer(kDone, ui::vbOK);
    form.cmdAtualizar.user_click();
    form.Unload();
  }
};

TEST_F(TransferProtocolTest, TheInstallationRecordsTheLinesMovedAsAnEvent) {
  Session().Database = "quenda_cambui_matriz";
  std::string memo;
  host.on_modal<frmCRM_Follow_UP>([&](frmCRM_Follow_UP& f) {
    memo = f.txtMemo.Text();
    EXPECT_EQ(f.txtAssunto.Text(), "PROTOCOLO DE TRANSFERÊNCIA ENTRE ALMOXARIFADOS");
    f.Unload();  // closed without recording: the transfer stands all the same
  });
  transfer("2,5");
  EXPECT_EQ(memo,
            "PRODUTO: [P1] - [Parafuso]\r\nORIGEM: Principal\r\nDESTINO: Filial\r\n"
            "QUANTIDADE: 2,5\r\n\r\n");
  EXPECT_EQ(scalar("SELECT stoc_actu_qty::numeric(9,2) || '' FROM Stock WHERE stoc_almx_fkey ="
                   " 'TW2'"),
            "2.50");
  // More than the origin holds moves nothing: no protocol to record.
  transfer("20");
}

TEST_F(TransferProtocolTest, OtherInstallationsOpenNoEvent) {
  Session().Database = "VoqMarn";
  transfer("1");
  EXPECT_EQ(scalar("SELECT count(*) FROM CRM_Follow_Up"), "0");
}

}  // namespace
}  // namespace crm::test
