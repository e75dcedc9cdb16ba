// The DANFE NFC-e as a consumer gets it: written by the real page output as a PDF (copied to
// form-screenshots/ to look at).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/tests/session_test.h"
#include "fiscal/nfe/danfe/danfe_nfce.h"
#include "fiscal/nfe/tests/nfe_document_fixture.h"
#include "platform/testing/support.h"
#include "platform/ui_qt/page_renderer.h"
#include "platform/ui_qt/testing/screenshot_support.h"

namespace fiscal::nfe::test {
namespace {

namespace fs = std::filesystem;

class DanfeNfceScreenshot : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    ui_qt::testing::test_application();
    SessionTest::SetUp();
    ui_qt::register_page_output();
  }
};

TEST_F(DanfeNfceScreenshot, ThePdfOfAnAuthorisedNfce) {
  NfeDocumentFixture docs;
  docs.registers();
  docs.consumer_nfce("N1");
  Session().Connection().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_chave_acesso ="
      " '35190511222333000181650650000001231440056699', fiou_nfe_protocolo = '135190000000001',"
      " fiou_nfe_protocolo_datetime = '2019-05-10 09:01:00', fiou_nfe_xml = '<nfeProc><NFe>"
      "<infNFeSupl><qrCode><![CDATA[https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p="
      "35190511222333000181650650000001231440056699|2|2|1|3A5F]]></qrCode><urlChave>"
      "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta</urlChave></infNFeSupl></NFe>"
      "</nfeProc>'");
  const fs::path pdf =
      fs::temp_directory_path() / ("danfe_nfce_" + std::to_string(::getpid()) + ".pdf");
  EXPECT_EQ(danfe::print_danfe_nfce(Session().Connection(), "N1",
                                    {pdf, voq::test::source_path("fiscal/reports")}),
            "");
  ASSERT_TRUE(fs::exists(pdf));
  std::ifstream in(pdf, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str().rfind("%PDF", 0), 0u);
  fs::create_directories(VOQ_FORM_SCREENSHOTS);
  fs::copy_file(pdf, fs::path(VOQ_FORM_SCREENSHOTS) / "DANFE_NFCe.pdf",
                fs::copy_options::overwrite_existing);
  fs::remove(pdf);
}

}  // namespace
}  // namespace fiscal::nfe::test
