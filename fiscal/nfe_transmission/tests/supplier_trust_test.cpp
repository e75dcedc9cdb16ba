// A supplier's NF-e asked of the authority where the branch's NF-e module is set up: taken only
// when the authority holds its key as authorised with the digest of this very document; where
// the module is not set up nothing is asked.
#include "fiscal/nfe_transmission/supplier_trust.h"

#include <gtest/gtest.h>

#include "core/settings/marn_generic_settings.h"
#include "core/tests/session_test.h"
#include "fiscal/nfe/inbound_trust.h"
#include "fiscal/nfe/tests/signed_xml.h"
#include "fiscal/nfe_transmission/tests/authority_standin.h"
#include "security/secrets/secret_setting.h"

namespace fiscal::nfe_transmission::test {
namespace {

constexpr const char* kPassword = "Senh@-A1-secreta";
constexpr const char* kSite = "001";
constexpr const char* kSupplier = "11222333000181";

// A supplier's NF-e of SP, March 2026, series 1, signed under the tests' root.
std::string supplier_nfe(std::string& key) {
  const std::string body = std::string("352603") + kSupplier + "55001000004321112345678";
  for (char d = '0'; d <= '9'; ++d)
    if (fiscal::nfe::access_key_valid(body + d)) key = body + d;
  const std::string xml =
      "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe><infNFe "
      "Id=\"NFe" +
      key +
      "\" versao=\"4.00\"><ide><cUF>35</cUF><mod>55</mod><serie>1</serie><nNF>4321</nNF>"
      "<dhEmi>2026-03-05T10:00:00-03:00</dhEmi></ide><emit><CNPJ>" +
      kSupplier +
      "</CNPJ></emit><total><ICMSTot><vNF>10.00</vNF></ICMSTot></total></infNFe>"
      "</NFe></nfeProc>";
  return fiscal::nfe::test::signed_xml(xml, "NFe" + key);
}

std::string digest_of(const std::string& xml) {
  const std::size_t at = xml.find("<DigestValue>") + 13;
  return xml.substr(at, xml.find("</DigestValue>") - at);
}

class SupplierTrustTest : public voq::test::SessionTest {
 protected:
  static void SetUpTestSuite() {
    base = fs::temp_directory_path() / ("supplier_trust_" + std::to_string(::getpid()));
    pki = new TestPki(TestPki::make(base / "pki", kPassword));
  }
  static void TearDownTestSuite() {
    delete pki;
    fs::remove_all(base);
  }
  void SetUp() override {
    SessionTest::SetUp();
    Marn_Generic::SaveSetting(conn(), fiscal::nfe::kTrustedRootsSetting, "S",
                              fiscal::nfe::test::trusted_roots_folder().string(), "", "NFe");
  }
  void set_up_module() {
    standin = std::make_unique<AuthorityStandin>(
        *pki, base / ::testing::UnitTest::GetInstance()->current_test_info()->name());
    standin->serve(conn());
    const auto save = [&](const char* key, const std::string& value) {
      Marn_Generic::SaveSetting(conn(), key, "S", value, "", "NFe", "", kSite);
    };
    save("NFE_CERT_A1_ARQUIVO", pki->a1.string());
    save("NFE_WS_CA_ARQUIVO", pki->ca_cert.string());
    save("NFE_WS_TIMEOUT", "30");
    security::SaveSecretSetting(conn(), "NFE_CERT_A1_SENHA", kPassword, "", "NFe", kSite);
  }
  void TearDown() override {
    standin.reset();
    SessionTest::TearDown();
  }

  static inline fs::path base;
  static inline TestPki* pki = nullptr;
  std::unique_ptr<AuthorityStandin> standin;
};

TEST_F(SupplierTrustTest, WithoutTheBranchsModuleNothingIsAsked) {
  std::string key;
  const std::string xml = supplier_nfe(key);
  const SupplierCheck r = check_supplier_document(conn(), xml, {.site = kSite});
  EXPECT_EQ(r.problem, "");
  EXPECT_EQ(r.key, key);
}

TEST_F(SupplierTrustTest, TheAuthoritysSituationAndDigestDecide) {
  set_up_module();
  std::string key;
  const std::string xml = supplier_nfe(key);
  struct Case {
    const char* what;
    const char* cstat;
    std::string digest;
    const char* problem;  // empty: taken
  };
  const Case cases[] = {
      {"authorised, same digest", "100", digest_of(xml), ""},
      {"authorised, another digest", "100", "b3V0cm8gZG9jdW1lbnRv", "o resumo (digest)"},
      {"denied", "110", "", "não está autorizada: 110 - Uso Denegado"},
      {"cancelled", "101", "", "não está autorizada: 101"},
      {"unknown to the authority", nullptr, "", "não está autorizada: 217"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    fs::remove(base / ::testing::UnitTest::GetInstance()->current_test_info()->name() / "situacoes",
               ec);
    if (c.cstat) standin->situation(key, c.cstat, c.digest);
    const SupplierCheck r = check_supplier_document(conn(), xml, {.site = kSite});
    if (*c.problem)
      EXPECT_NE(r.problem.find(c.problem), std::string::npos) << r.problem;
    else
      EXPECT_EQ(r.problem, "");
  }
}

}  // namespace
}  // namespace fiscal::nfe_transmission::test
