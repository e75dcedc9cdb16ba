// The enveloped signature checked by xmlsec1 itself against the test certificate authority, as
// the authority checks it; the certificate's errors; and the NFC-e's QR code.
#include <gtest/gtest.h>

#include <fstream>

#include "fiscal/nfe_transmission/a1_certificate.h"
#include "fiscal/nfe_transmission/qr_code.h"
#include "fiscal/nfe_transmission/tests/authority_standin.h"
#include "fiscal/nfe_transmission/transmission_store.h"
#include "fiscal/nfe_transmission/xml_signer.h"

namespace fiscal::nfe_transmission::test {
namespace {

constexpr const char* kKey = "35190511222333000181550010000000011000000019";

std::string small_nfe() {
  return std::string("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe") + kKey +
         "\" versao=\"4.00\"><ide><cUF>35</cUF><natOp>VENDA &amp; REMESSA</natOp></ide>"
         "<total><vNF>100.00</vNF></total></infNFe></NFe>";
}

class SignatureTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = fs::temp_directory_path() / ("nfe_sign_" + std::to_string(::getpid()));
    pki = new TestPki(TestPki::make(folder, "s3nh@ A1"));
  }
  static void TearDownTestSuite() {
    delete pki;
    fs::remove_all(folder);
  }
  // What xmlsec1 --verify says of a signed text, the signed element named by its Id.
  static int verify(const std::string& xml, const std::string& element) {
    const fs::path file = folder / "assinado.xml";
    std::ofstream(file) << xml;
    return run({"/usr/bin/xmlsec1", "--verify", "--trusted-pem", pki->ca_cert.string(),
                "--id-attr:Id", "http://www.portalfiscal.inf.br/nfe:" + element, file.string()});
  }
  static inline fs::path folder;
  static inline TestPki* pki = nullptr;
};

TEST_F(SignatureTest, TheSignedDocumentIsVerifiedAndAChangedOneIsNot) {
  const A1Certificate cert = A1Certificate::load(pki->a1.string(), pki->password);
  EXPECT_EQ(cert.subject(), "EMPRESA TESTE LTDA:11222333000181");
  const std::string signed_xml = sign_enveloped(small_nfe(), "infNFe", cert);

  EXPECT_EQ(verify(signed_xml, "infNFe"), 0) << signed_xml;
  // The layout's algorithms, the reference to the group and one certificate only.
  for (const char* part :
       {"<Reference URI=\"#NFe35190511222333000181550010000000011000000019\">",
        "Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"",
        "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"",
        "Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"",
        "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"",
        "</infNFe><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"})
    EXPECT_NE(signed_xml.find(part), std::string::npos) << part;
  EXPECT_EQ(signed_xml.find("<X509Certificate>"), signed_xml.rfind("<X509Certificate>"));
  EXPECT_EQ(signed_xml.find('\n'), std::string::npos);
  EXPECT_FALSE(digest_value(signed_xml).empty());

  std::string changed = signed_xml;
  changed.replace(changed.find("100.00"), 6, "900.00");
  EXPECT_NE(verify(changed, "infNFe"), 0);

  // The QR code's group goes outside the signed group and leaves the signature valid.
  const std::string with_supl =
      insert_before_signature(signed_xml, "<infNFeSupl><qrCode>x</qrCode></infNFeSupl>");
  EXPECT_NE(with_supl.find("</infNFe><infNFeSupl>"), std::string::npos);
  EXPECT_EQ(verify(with_supl, "infNFe"), 0);
}

TEST_F(SignatureTest, AnEventIsSignedOnItsOwnGroup) {
  const A1Certificate cert = A1Certificate::load(pki->a1.string(), pki->password);
  const std::string evento =
      "<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><infEvento "
      "Id=\"ID1101113519051122233300018155001000000001100000001901\"><cOrgao>35</cOrgao>"
      "</infEvento></evento>";
  EXPECT_EQ(verify(sign_enveloped(evento, "infEvento", cert), "infEvento"), 0);
}

TEST_F(SignatureTest, CertificateAndDocumentFaultsAreToldInPortuguese) {
  struct Case {
    std::string path, password, message;
  };
  const Case cases[] = {
      {"", "x", "não está configurado"},
      {(folder / "nenhum.pfx").string(), "x", "não foi encontrado"},
      {pki->ca_cert.string(), "x", "não é um PKCS#12 válido"},
      {pki->a1.string(), "errada", "A senha do certificado digital A1 não confere."},
  };
  for (const Case& c : cases) {
    try {
      A1Certificate::load(c.path, c.password);
      ADD_FAILURE() << c.path;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).find("errada"), std::string::npos)
          << "the password must never be in a message";
    }
  }
  const A1Certificate cert = A1Certificate::load(pki->a1.string(), pki->password);
  EXPECT_THROW(sign_enveloped("<NFe><infNFe versao=\"4.00\"/></NFe>", "infNFe", cert),
               std::runtime_error);  // no Id
  EXPECT_THROW(sign_enveloped("<NFe>", "infNFe", cert), std::runtime_error);
  EXPECT_THROW(check_validity(cert, cert.not_after() + std::chrono::hours(24)), std::runtime_error);
  EXPECT_NO_THROW(check_validity(cert, cert.not_after() - std::chrono::hours(24)));
}

TEST(QrCodeTest, OnLineAndOffLineCodes) {
  QrCodeInput in;
  in.access_key = kKey;
  in.environment = 2;
  in.csc_id = "000001";
  in.csc = "CSCTESTE123";
  in.qr_url = "https://qr.exemplo/qrcode";
  in.query_url = "https://qr.exemplo/consulta";
  EXPECT_EQ(qr_code_url(in),
            "https://qr.exemplo/qrcode?p=35190511222333000181550010000000011000000019|2|2|1|"
            "C35129195756F886A503509758C4BA675D10BFFE");
  in.emission_type = 9;
  in.issue_day = "10";
  in.total = "100.00";
  in.digest = "abc+/=";
  EXPECT_EQ(qr_code_url(in),
            "https://qr.exemplo/qrcode?p=35190511222333000181550010000000011000000019|2|2|10|"
            "100.00|6162632b2f3d|1|CC9BD54DB4785A10B8B93FDB5B70BBE973582605");
  EXPECT_NE(inf_nfe_supl(in).find("<urlChave>https://qr.exemplo/consulta</urlChave>"),
            std::string::npos);
  in.csc.clear();
  EXPECT_THROW(qr_code_url(in), std::runtime_error);
}

TEST(UtcOffsetTest, TheSettingsHoursBecomeTheLayoutsOffset) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "-03:00"},     {"-03:00", "-03:00"}, {"-3", "-03:00"}, {"-2", "-02:00"},
      {"-3,5", "-03:30"}, {"-4.0", "-04:00"},   {"x", "-03:00"},  {"-40", "-03:00"},
  };
  for (const auto& [setting, offset] : cases) EXPECT_EQ(utc_offset(setting), offset) << setting;
}

}  // namespace
}  // namespace fiscal::nfe_transmission::test
