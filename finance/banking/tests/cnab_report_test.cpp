// The report of CNAB files from the title console: the period's selection and the preview of
// the files received, with the titles each carried.
#include <gtest/gtest.h>

#include "app/program_services.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "finance/banking/cls_Bank_Services.h"
#include "finance/banking/tests/return_fixture.h"
#include "finance/screens/banking/frm_BankServices_Report.h"
#include "finance/title_console/title_console_services.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"

namespace finance::banking::test {
namespace {

// Records a return file through the banking service, then opens the report screen from the title
// console to select and preview it. The host holds the handlers and dialog answers, each set
// before the step that needs it. The selection text is checked by itself, and the preview is
// checked by its caption and page count.
class CnabReportTest : public ReturnTest {
 protected:
  void SetUp() override {
    ReturnTest::SetUp();
    app::install_program_services();
    // The reports are read from the source tree, so the preview uses the definitions kept there.
    conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'Report_Directory'",
                   {db::Value(voq::test::source_path("finance/reports") + "/")});
  }
  ui_test::TestHost host;
};

TEST_F(CnabReportTest, TheFilesReceivedInThePeriodArePreviewed) {
  const std::string t = receivable();
  cls_Bank_Services services(conn());
  // A named string is needed because receive_content can write the account it found back into it.
  std::string account = kAccount;
  ASSERT_TRUE(
      services.receive_content(file({header(), detail(t, "06", "100.00"), trailer()}), account).ok);
  host.on_modal<frm_BankServices_Report>([&](frm_BankServices_Report& f) {
    // With no type chosen, printing stops at this message and opens no preview.
    host.answer("Selecione um tipo de relatório!", ui::vbOK);
    f.cmdPrint_Click();
    f.dtpBegin.SetValue(vb::DateTime::from_parts(2026, 3, 5));
    f.dtpEnd.SetValue(vb::DateTime::from_parts(2026, 3, 15));
    // The end day is included by comparing with the day after it: an end of 15 March becomes "<
    // date(2026,03,16)", so a time later on the 15th still falls inside.
    EXPECT_EQ(f.Formula_Selecao(),
              " {CNAB_File.cnfi_date} >= date(2026,03,05) and {CNAB_File.cnfi_date} <"
              " date(2026,03,16) ");
    f.cboType.SetListIndex(1);
    // Over the modal screen the preview opens modally too.
    host.on_modal<frmPreview_Crystal>([](frmPreview_Crystal& preview) {
      EXPECT_EQ(preview.Caption(), "Relatório de Títulos Enviados e Recebidos via CNAB - PREVIEW");
      EXPECT_EQ(preview.page_count(), 1);
      preview.Unload();
    });
    f.cmdPrint_Click();
    // Without a begin date the whole selection is empty, even though the end date is still set.
    f.dtpBegin.SetValue(std::nullopt);
    EXPECT_EQ(f.Formula_Selecao(), "");
    f.Unload();
  });
  title_console::title_console_services().bank_file_reports();
}

}  // namespace
}  // namespace finance::banking::test
