// The reading of return-file XML (first occurrence, case-blind names, bare tags only, a start
// position, broken files), the receipt-time rules and the single-byte text of raw printing.
#include <gtest/gtest.h>

#include <string>

#include "fiscal/nfe/mod_NotaFiscal_Generic.h"
#include "fiscal/nfe/nfe_xml.h"

namespace fiscal::nfe {
namespace {

TEST(NfeXml, ValuesAreTheFirstBareElementWhateverTheCase) {
  const XmlDocument doc = XmlDocument::parse(
      "<?xml version=\"1.0\"?><retConsReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
      "<CSTAT>104</CSTAT><xMotivo>Lote processado</xMotivo>"
      "<protNFe versao=\"4.00\"><infProt Id=\"x\"><chNFe>K1</chNFe><cStat>100</cStat>"
      "<nProt>P1</nProt></infProt></protNFe>"
      "<protNFe><infProt><chNFe>K2</chNFe><cStat>302</cStat></infProt></protNFe>"
      "<qrCode><![CDATA[https://q?p=1|2]]></qrCode><cstat attr=\"1\">9</cstat>"
      "<empty/></retConsReciNFe>");
  ASSERT_TRUE(doc.loaded());
  EXPECT_EQ(doc.value("cStat"), "104");
  EXPECT_EQ(doc.value("chnfe"), "K1");
  // From the first <chNFe> on, the batch-level status is skipped.
  const auto at = doc.find("chNFe");
  ASSERT_TRUE(at);
  EXPECT_EQ(doc.value("cStat", *at), "100");
  EXPECT_EQ(doc.value("nProt", *at), "P1");
  // Elements written with attributes do not count; CDATA reads as its text.
  EXPECT_EQ(doc.value("protNFe"), "<infProt><chNFe>K2</chNFe><cStat>302</cStat></infProt>");
  EXPECT_TRUE(doc.find_any("infProt"));
  EXPECT_EQ(doc.attribute(*doc.find_any("infProt"), "id"), "x");
  EXPECT_EQ(doc.value("qrCode"), "https://q?p=1|2");
  EXPECT_EQ(doc.value("empty"), "");
  EXPECT_FALSE(doc.value("digVal"));
  EXPECT_EQ(doc.value_or_empty("digVal"), "");
  EXPECT_NE(doc.text().find("<chNFe>K2</chNFe>"), std::string::npos);
}

TEST(NfeXml, BrokenOrHalfWrittenTextHasNoTags) {
  for (const char* text :
       {"", "<retEnviNFe><cStat>103</cStat><xMot", "not xml at all", "<a><cStat>1</cStat></b>"}) {
    const XmlDocument doc = XmlDocument::parse(text);
    EXPECT_FALSE(doc.loaded()) << text;
    EXPECT_FALSE(doc.value("cStat")) << text;
    EXPECT_EQ(doc.text(), "") << text;
  }
}

TEST(NfeXml, ExternalEntitiesAreNotRead) {
  const XmlDocument doc = XmlDocument::parse(
      "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
      "<a><nProt>&e;</nProt></a>");
  EXPECT_EQ(doc.value_or_empty("nProt").find("root"), std::string::npos);
}

TEST(NfeXml, ReceiptTimes) {
  struct Case {
    const char* in;
    std::optional<std::string> out;
  };
  const Case cases[] = {
      {"2019-05-10T10:20:30-03:00", "2019-05-10 10:20:30"},  // offset dropped, not converted
      {"2019-05-10T10:20:30", "2019-05-10 10:20:30"},
      {"2019-05-10T10:20:30+01:00", std::nullopt},  // "+" offsets are no date
      {"2019-02-30T10:20:30-03:00", std::nullopt},
      {"", std::nullopt},
      {"10:20:30", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(receipt_time(c.in), c.out) << c.in;
}

TEST(RemoverAcentos, PlainLettersAndCodePage437) {
  using mod_NotaFiscal_Generic::Remover_Acentos;
  EXPECT_EQ(Remover_Acentos("Ação nº 5, 30°", false, true), "Acao no 5, 30o");
  EXPECT_EQ(Remover_Acentos("ção", false, false), "\x87\x86o");
  EXPECT_EQ(Remover_Acentos("É", false, true), "E");
  EXPECT_EQ(Remover_Acentos("ÉÊÃÕª", false, false), "\x90\x88\x8e\x99\xa6");
  EXPECT_EQ(Remover_Acentos("a\r\nb\nc", true, true), "a b\nc");
  EXPECT_EQ(Remover_Acentos("a\r\nb", false, true), "a\r\nb");
  EXPECT_EQ(Remover_Acentos("", true, false), "");
  EXPECT_EQ(Remover_Acentos("ñ å ß plain", true, false), "ñ å ß plain");
}

}  // namespace
}  // namespace fiscal::nfe
