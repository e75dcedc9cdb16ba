// The quality report form: a new report raised on an inbound document from its browse, saved
// under the next number with the document's item as origin, and a saved report shown read
// only from the production order form.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "production/orders/order_form_dialogs.h"
#include "production/quality_reports/quality_report_store.h"
#include "production/screens/quality_reports/frmRQD.h"
#include "production/tests/production_fixture.h"
#include "purchasing/inbound/browse/inbound_browse_services.h"

namespace production::test {
namespace {

// Inbound document 123, series 1, of supplier 000007 with one item of 8 P.
class QualityReportTest : public ProductionTest {
 protected:
  void SetUp() override {
    ProductionTest::SetUp();
    inbound_document_with_item();
  }
  // Gives user 0000000007 the rights on the inbound document form and makes that user current. It
  // is not part of SetUp, so a test can first meet the refusal for lack of permission.
  void grant() {
    add_user({.key = "0000000007", .alias = "ANA", .name = "Ana"});
    Session().UserKey = "0000000007";
    grant_form_rights({.menu = "MNU_ESTOQUE_MANUTENCAO_FIIN",
                       .form = "frm_Fiscal_Document_In_Maint",
                       .user = "0000000007"});
  }
  ui_test::TestHost host;
};

TEST_F(QualityReportTest, ANewReportOnAnInboundDocumentIsSavedUnderTheNextNumber) {
  // 0000000041 is the highest number stored, so the next report must take 0000000042.
  conn().execute("INSERT INTO RQD (rrqd_pkey, rrqd_docu_numb) VALUES ('OLD', '0000000041')");
  // The whole dialogue with the form happens in this handler, which runs while the quality_report
  // call further down is still waiting for the modal form to close.
  host.on_modal<frmRQD>([&](frmRQD& f) {
    EXPECT_EQ(f.panNumero.Caption(), "0000000042");
    EXPECT_EQ(f.txtOrigem.Text(), "NF 000007 - 1 - 123");
    EXPECT_EQ(f.txtProduto.Text(), "C-P - Produto P");
    // The quantity starts at the full 8 of the document's item and can then be lowered.
    EXPECT_EQ(f.txtQtde.Value(), 8);
    // Zero is refused for the quantity even though the user also lacks permission, so the quantity
    // is checked first. With 2.5 the save gets past that check and meets the permission one.
    f.txtQtde.SetValue(0);
    host.answer("Informe uma quantidade maior que zero.", ui::vbOK);
    f.cmdSalvar.user_click();
    f.txtQtde.SetValue(2.5);
    host.answer("Seu usuário não possui permissão para registrar RQD.", ui::vbOK);
    f.cmdSalvar.user_click();
    // Rights granted while the form is open count at the next save, so permission is read at that
    // moment and not kept from loading.
    grant();
    f.cboNaoConformidade.SetListIndex(0);
    f.txtProblema.SetText("Trinca na flange");
    host.answer("RQD registrado com o número 0000000042.", ui::vbOK);
    f.cmdSalvar.user_click();
    // A successful save closes the form by itself. The two refused ones left it open for another
    // try.
    EXPECT_FALSE(f.loaded());
  });
  purchasing::inbound::browse::inbound_browse_services().quality_report("F1");
  // The row must hold the item key I1 and not the text shown as origin. trim_scale drops trailing
  // zeros, so the quantity reads 2.5 whatever scale the column has.
  EXPECT_EQ(scalar("SELECT rrqd_docu_numb || '|' || rrqd_origem_fiit_fkey || '|' || rrqd_prod_fkey"
                   " || '|' || trim_scale(rrqd_qtde)::text || '|' || rrqd_ncon_fkey || '|' ||"
                   " rrqd_problema_detectado FROM RQD WHERE rrqd_pkey <> 'OLD'"),
            "0000000042|I1|P|2.5|N1|Trinca na flange");
}

TEST_F(QualityReportTest, TwoWorkstationsSavingAtOnceTakeTwoNumbers) {
  // Each process switches to its own workstation before the meeting point, so the two saves start
  // together on separate sessions.
  voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    together();
    quality_reports::Report r;
    r.inbound_item = "I1";
    r.product = "P";
    r.quantity = 1;
    quality_reports::save_new(conn(), r);
    return 0;
  });
  // With no earlier report the numbering starts at 1. Two rows numbered 1 and 2 show that neither
  // save was lost and that no number was used twice.
  EXPECT_EQ(scalar("SELECT string_agg(rrqd_docu_numb, ',' ORDER BY rrqd_docu_numb) FROM RQD"),
            "0000000001,0000000002");
}

TEST_F(QualityReportTest, TheReportAnOrderCameFromIsShownReadOnly) {
  // The report is written straight to the table with its origin, product and non-conformity keys,
  // which the form has to turn into readable texts.
  conn().execute(
      "INSERT INTO RQD (rrqd_pkey, rrqd_docu_numb, rrqd_origem_fiit_fkey, rrqd_prod_fkey,"
      " rrqd_qtde, rrqd_ncon_fkey) VALUES ('R1', '0000000007', 'I1', 'P', 3, 'N1')");
  host.on_modal<frmRQD>([](frmRQD& f) {
    EXPECT_EQ(f.panNumero.Caption(), "0000000007");
    EXPECT_EQ(f.txtOrigem.Text(), "NF 000007 - 1 - 123");
    EXPECT_EQ(f.cboNaoConformidade.Text(), "Trinca");
    // Read only means that both the save button and the quantity are disabled, so closing is the
    // way out used here.
    EXPECT_FALSE(f.cmdSalvar.Enabled());
    EXPECT_FALSE(f.txtQtde.Enabled());
    f.cmdFechar.user_click();
  });
  order_form_dialogs().quality_report("R1");
}

}  // namespace
}  // namespace production::test
