// The DANFE NFC-e of an authorised NFC-e: laid out from the stored document with its QR code
// and consultation address from the authorised XML, the key in groups of four, the payment
// lines and the consumer; the homologation warning while the branch is in homologation.
#include "fiscal/nfe/danfe/danfe_nfce.h"

#include <gtest/gtest.h>

#include "fiscal/nfe/tests/nfe_document_fixture.h"
#include "platform/reports/page.h"
#include "platform/reports/report.h"
#include "platform/testing/support.h"

namespace fiscal::nfe::test {
namespace {

class DanfeNfceTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    docs.registers();
    docs.consumer_nfce("N1");
    conn().execute(
        "UPDATE Fiscal_Document_Out SET fiou_nfe_chave_acesso = $1::text, fiou_nfe_protocolo ="
        " '135190000000001', fiou_nfe_protocolo_datetime = '2019-05-10 09:01:00', fiou_nfe_xml ="
        " '<nfeProc><NFe><infNFeSupl><qrCode><![CDATA[https://qr.example/p=' || $1::text ||"
        " '|2|2|1|ABC]]></qrCode><urlChave>www.fazenda.sp.gov.br/nfce/consulta</urlChave>"
        "</infNFeSupl></NFe></nfeProc>'",
        {db::Value(kKey)});
  }
  std::string text() {
    const danfe::PreparedDanfe p =
        danfe::prepare_danfe_nfce(conn(), "N1", voq::test::source_path("fiscal/reports"));
    EXPECT_TRUE(p.report) << p.error;
    if (!p.report) return {};
    const reports::RenderedReport pages = p.report->Render();
    std::string all;
    for (std::size_t i = 0; i < pages.pages.size(); ++i)
      for (const std::string& line : reports::page_lines(pages, static_cast<int>(i)))
        all += line + "\n";
    return all;
  }
  static constexpr const char* kKey = "35190511222333000181650650000001231440056699";
  NfeDocumentFixture docs;
};

TEST_F(DanfeNfceTest, TheReceiptCarriesItsKeyPaymentAndConsumer) {
  const std::string t = text();
  for (const char* expected :
       {"MINHA EMPRESA LTDA", "DANFE NFC-e - Documento Auxiliar da Nota",
        "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO", "Camiseta algodão", "Valor a Pagar R$", "59,90",
        "Dinheiro", "www.fazenda.sp.gov.br/nfce/consulta",
        "3519 0511 2223 3300 0181 6506 5000 0001 2314 4005 6699", "CONSUMIDOR NÃO IDENTIFICADO",
        "NFC-e nº 0000000123  Série 65", "Emissão: 10/05/2019 09:00:00",
        "Protocolo de autorização: 135190000000001"})
    EXPECT_NE(t.find(expected), std::string::npos) << expected << "\n" << t;

  // A named consumer and production: no warning, the consumer's document.
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_cust_fkey = 'C_MG', fiou_cust_docu_01 = '52998224725',"
      " fiou_cust_desc = 'MARIA DA SILVA'");
  conn().execute(
      "INSERT INTO VOQ_Setting (sett_pkey, sett_valu, sett_site) VALUES ('NFE_MODO_OPERACAO',"
      " '1', '001')");
  const std::string named = text();
  EXPECT_NE(named.find("CONSUMIDOR CPF: 52998224725\n"), std::string::npos) << named;
  EXPECT_NE(named.find("MARIA DA SILVA\n"), std::string::npos) << named;
  EXPECT_EQ(named.find("HOMOLOGAÇÃO"), std::string::npos);
}

TEST_F(DanfeNfceTest, AMissingTemplateOrDocumentIsSaid) {
  EXPECT_EQ(danfe::print_danfe_nfce(conn(), "N1", {"/tmp/x.pdf", "/nonexistent"}),
            "O modelo do DANFE NFC-e não foi encontrado: /nonexistent/DANFE_NFCe.rpt");
  EXPECT_EQ(danfe::prepare_danfe_nfce(conn(), "NONE").error, "A NFC-e NONE não foi encontrada.");
}

}  // namespace
}  // namespace fiscal::nfe::test
