// The service addresses: each state's authoriser, the contingency services, the consumer's
// addresses of the NFC-e by state, and what the editor refuses to write.
#include "fiscal/nfe_config/web_service_store.h"

#include <gtest/gtest.h>

#include "core/tests/session_test.h"

namespace fiscal::nfe_transmission::test {
namespace {

class WebServiceStoreTest : public voq::test::SessionTest {};

TEST_F(WebServiceStoreTest, TheAddressFollowsTheStatesAuthoriserOrTheContingency) {
  const struct {
    const char *state, *model;
    int environment, emission;
    const char *service, *authoriser, *url;
  } cases[] = {
      {"SP", "55", 2, 1, kAutorizacao, "SP",
       "https://homologacao.nfe.fazenda.sp.gov.br/ws/nfeautorizacao4.asmx"},
      {"SP", "65", 1, 1, kRecepcaoEvento, "SP",
       "https://nfce.fazenda.sp.gov.br/ws/NFeRecepcaoEvento4.asmx"},
      {"MA", "55", 1, 1, kStatusServico, "SVAN",
       "https://www.sefazvirtual.fazenda.gov.br/NFeStatusServico4/NFeStatusServico4.asmx"},
      {"SC", "55", 2, 1, kConsultaProtocolo, "SVRS",
       "https://nfe-homologacao.svrs.rs.gov.br/ws/NfeConsulta/NfeConsulta4.asmx"},
      {"SP", "55", 1, 6, kAutorizacao, "SVC-AN",
       "https://www.svc.fazenda.gov.br/NFeAutorizacao4/NFeAutorizacao4.asmx"},
      {"PR", "55", 1, 7, kAutorizacao, "SVC-RS",
       "https://nfe.svrs.rs.gov.br/ws/NfeAutorizacao/NFeAutorizacao4.asmx"},
      {"SP", "65", 2, 1, kQrCode, "SP", "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " " + c.service);
    const ServiceAddress a =
        service_address(conn(), c.state, c.model, c.environment, c.emission, c.service);
    EXPECT_EQ(a.authoriser, c.authoriser);
    EXPECT_EQ(a.url, c.url);
  }
  try {
    service_address(conn(), "XX", "55", 1, 1, kAutorizacao);
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "A UF \"XX\" não tem autorizador do modelo 55 na tabela de serviços da SEFAZ.");
  }
  EXPECT_THROW(service_address(conn(), "AC", "65", 1, 1, kQrCode), std::runtime_error);
}

TEST_F(WebServiceStoreTest, TheEditorWritesAnAddressAndRefusesAnInsecureOne) {
  save_web_service(conn(), {"SP", "55", 2, kAutorizacao, "https://novo.sp.gov.br/ws/aut4.asmx"});
  EXPECT_EQ(service_address(conn(), "SP", "55", 2, 1, kAutorizacao).url,
            "https://novo.sp.gov.br/ws/aut4.asmx");
  save_web_service(conn(), {"AC", "65", 1, kQrCode, "http://www.sefaznet.ac.gov.br/nfce/qrcode"});
  EXPECT_EQ(service_address(conn(), "AC", "65", 1, 1, kQrCode).url,
            "http://www.sefaznet.ac.gov.br/nfce/qrcode");
  const WebServiceRow refused[] = {
      {"SP", "55", 2, kAutorizacao, "http://sem-tls.sp.gov.br/ws"},
      {"SP", "55", 3, kAutorizacao, "https://x.sp.gov.br"},
      {"", "55", 2, kAutorizacao, "https://x.sp.gov.br"},
  };
  for (const WebServiceRow& r : refused)
    EXPECT_THROW(save_web_service(conn(), r), std::invalid_argument) << r.url;
}

}  // namespace
}  // namespace fiscal::nfe_transmission::test
