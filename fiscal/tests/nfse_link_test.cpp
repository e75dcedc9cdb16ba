// The municipality's page of an NFS-e: a stored address opened as it is, an address built
// from the series' template (every placeholder, exact case, registration as digits) and stored,
// and nothing before the NFS-e is authorised.
#include "fiscal/nfe_admin/nfse_link.h"

#include <gtest/gtest.h>

#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/tests/nota_fiscal_saved_fixture.h"

namespace fiscal::test {
namespace {

// Runs Abrir_Link_NFSe on one saved document, D1, without opening a real page. SetUp stores the
// branch's registration, the series' template and the document's own data, then replaces the
// shared page opener with one that appends each address to opened. The tests compare that list and
// the stored fiex_nfse_url with the address they expect.
class NfseLinkTest : public NotaFiscalSavedDocumentTest {
 protected:
  void SetUp() override {
    NotaFiscalSavedDocumentTest::SetUp();
    update("Site", "site_code", "001", {{"site_docu_03", " 12.345-6 "}});
    conn().execute(
        "INSERT INTO Fiscal_Series (seri_pkey, seri_url_nfse) VALUES ('S1', $1)",
        {db::Value(std::string("https://nfse.example/?n=@NUMERO_NOTA&c=@CODIGO_VERIFICACAO"
                               "&id=@ID_NOTA&im=@IM&again=@NUMERO_NOTA&low=@numero_nota"))});
    saved_document(
        "D1", {{"fiou_seri", "S1"}, {"fiou_docu_numb", " 57 "}, {"fiou_nfe_protocolo", "AB12CD"}});
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey, fiex_nfse_id) VALUES"
        " ('D1', 'X9')");
    page_opener().open = [this](const std::string& a) { opened.push_back(a); };
  }
  void TearDown() override {
    // The opener outlives the fixture and its lambda holds this, so it is emptied before the
    // object goes away.
    page_opener() = {};
    NotaFiscalSavedDocumentTest::TearDown();
  }
  std::vector<std::string> opened;
};

TEST_F(NfseLinkTest, BuildsTheAddressFromTheTemplateStoresItAndThenOpensTheStoredOne) {
  // The stored " 57 " enters as 57 and " 12.345-6 " as 123456; the repeated @NUMERO_NOTA is filled
  // both times.
  const std::string built =
      "https://nfse.example/?n=57&c=AB12CD&id=X9&im=123456&again=57&low=@numero_nota";
  EXPECT_TRUE(Cls_NotaFiscal::Abrir_Link_NFSe("D1"));
  EXPECT_EQ(value("SELECT fiex_nfse_url FROM Fiscal_Document_Out_Ex"), built);
  // With the template changed, a rebuilt address would differ from the first. The blanks put
  // before the stored one must be gone when it opens.
  conn().execute("UPDATE Fiscal_Series SET seri_url_nfse = 'https://other/'");
  conn().execute("UPDATE Fiscal_Document_Out_Ex SET fiex_nfse_url = '  ' || fiex_nfse_url");
  EXPECT_TRUE(Cls_NotaFiscal::Abrir_Link_NFSe("D1"));
  EXPECT_EQ(opened, (std::vector<std::string>{built, built}));
}

TEST_F(NfseLinkTest, NothingOpensBeforeTheNfseIsAuthorised) {
  // A protocol of blanks counts as no authorisation.
  update("Fiscal_Document_Out", "fiou_pkey", "D1", {{"fiou_nfe_protocolo", " "}});
  EXPECT_FALSE(Cls_NotaFiscal::Abrir_Link_NFSe("D1"));
  EXPECT_FALSE(Cls_NotaFiscal::Abrir_Link_NFSe("NONE"));
  EXPECT_TRUE(opened.empty());
  // The '-' stands for NULL: the refused calls stored no address either.
  EXPECT_EQ(value("SELECT COALESCE(fiex_nfse_url, '-') FROM Fiscal_Document_Out_Ex"), "-");
}

}  // namespace
}  // namespace fiscal::test
