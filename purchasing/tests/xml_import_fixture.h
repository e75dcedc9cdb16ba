// The fixture of the supplier NF-e XML import tests: a signed-in user with the right to enter
// inbound documents, a supplier, products and references, and NF-e 4.00 XML files written to
// a folder of the test's own, each with an access key whose check digit is right.
#pragma once

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/settings/marn_generic_settings.h"
#include "core/tests/connector_standin.h"
#include "core/tests/session_test.h"
#include "fiscal/nfe/inbound_trust.h"
#include "fiscal/nfe/tests/signed_xml.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace purchasing::test {

// Both are plain digits, as the XML carries them. The fixture stores the supplier's number with
// punctuation, 11.222.333/0001-81, so recognising the issuer means comparing the digits alone.
inline constexpr const char* kIssuerCnpj = "11222333000181";
inline constexpr const char* kRecipientCnpj = "11444777000161";

// Quantity and price stay as text because they go into the XML exactly as given and are parsed
// only for the sums; the defaults give 2 × 50.00 = 100.00. Tests fill items by position, so the
// order of the members matters. With icms false the item has no ICMS group and adds nothing to the
// ICMS base.
struct NfeItem {
  std::string code, description, unit = "CX", quantity = "2.0000", price = "50.0000";
  std::string ncm = "84713012";
  bool icms = true;
};

// Fields are set first and text() is called last: it builds the unsigned document, which embeds
// key(), and signs it under the same key. The key is worked out anew on each call from number,
// serie and issuer, so changing one of these afterwards describes another document.
struct NfeXml {
  std::string number = "1234", serie = "1", operation = "1";
  std::string issuer = kIssuerCnpj, recipient = kRecipientCnpj;
  std::vector<NfeItem> items;
  std::string total;  // the document's total (vNF); empty: what the items add up to
  // The instalments billed (cobr/dup), each number, due date and value as the XML writes them.
  struct Dup {
    std::string number, due, value;
  };
  std::vector<Dup> dups;

  // The access key: state 35, March 2026, the issuer, model 55, series and number, and the
  // check digit that makes it valid.
  std::string key() const {
    // Pads with zeros on the left: series 1 becomes 001, number 1234 becomes 000001234, and an
    // 11-digit CPF gains three zeros. The lengths are subtracted unsigned, so serie may have at
    // most 3 characters, number 9 and issuer 14.
    const std::string serie3 = std::string(3 - serie.size(), '0') + serie;
    const std::string number9 = std::string(9 - number.size(), '0') + number;
    const std::string doc = std::string(14 - issuer.size(), '0') + issuer;
    // 43 digits in all; the check digit is the 44th.
    const std::string body = "352603" + doc + "55" + serie3 + number9 + "1" + "12345678";
    // Tries the ten digits against the program's own validation, so the fixture holds no second
    // copy of the check-digit arithmetic that could disagree with it.
    for (char d = '0'; d <= '9'; ++d)
      if (fiscal::nfe::access_key_valid(body + d)) return body + d;
    return body + "0";
  }

  // The document signed by its issuer under the tests' root.
  std::string text() const { return fiscal::nfe::test::signed_xml(unsigned_text(), "NFe" + key()); }

  // Texts are inserted without escaping, so a code or description may hold an apostrophe but not &
  // or <. The items are built first, because the totals written after them are sums collected in
  // that loop.
  std::string unsigned_text() const {
    // Each item's amounts from its quantity and price (ICMS 18%, PIS 1.65%), in cents, and the
    // totals as their sums, so the header and the items agree to the cent.
    const auto cents = [](const std::string& v) {
      return static_cast<long long>(std::llround(std::stod(v) * 100));
    };
    // Works on whole cents and pads the fraction: 10000 gives 100.00 and 705 gives 7.05. Amounts
    // are expected not to be negative.
    const auto money = [](long long c) {
      return std::to_string(c / 100) + "." + (c % 100 < 10 ? "0" : "") + std::to_string(c % 100);
    };
    std::string det;
    int n = 0;
    long long products = 0, icms_base = 0, icms = 0, pis = 0;
    for (const NfeItem& i : items) {
      // Rounded once, from the full quantity and price: 3.5000 × 2.0000 × 100 = 700 cents.
      const long long value = std::llround(std::stod(i.quantity) * std::stod(i.price) * 100);
      // Both taxes come from the rounded value and are rounded per item: 700 cents give 126 of
      // ICMS and, from 11.55, 12 of PIS.
      const long long tax = std::llround(value * 0.18), pis_value = std::llround(value * 0.0165);
      products += value;
      pis += pis_value;
      // The comma keeps both additions under the condition; an item without ICMS still counts in
      // the products and PIS totals.
      if (i.icms) icms_base += value, icms += tax;
      det += "<det nItem=\"" + std::to_string(++n) + "\"><prod><cProd>" + i.code +
             "</cProd><cEAN>SEM GTIN</cEAN><xProd>" + i.description + "</xProd><NCM>" + i.ncm +
             "</NCM><CFOP>5102</CFOP><uCom>" + i.unit + "</uCom><qCom>" + i.quantity +
             "</qCom><vUnCom>" + i.price + "</vUnCom><vProd>" + money(value) + "</vProd><uTrib>" +
             i.unit + "</uTrib><qTrib>" + i.quantity + "</qTrib><vUnTrib>" + i.price +
             "</vUnTrib><indTot>1</indTot></prod><imposto>" +
             (i.icms ? "<ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>" +
                           money(value) + "</vBC><pICMS>18.00</pICMS><vICMS>" + money(tax) +
                           "</vICMS></ICMS00></ICMS>"
                     : std::string()) +
             "<PIS><PISAliq><CST>01</CST><vBC>" + money(value) + "</vBC><pPIS>1.65</pPIS><vPIS>" +
             money(pis_value) + "</vPIS></PISAliq></PIS></imposto></det>";
    }
    // A given total replaces vNF only. vProd keeps the items' sum, which is how a test gets a
    // header that disagrees with its items. Otherwise the two are equal, since freight, insurance,
    // discount and the other amounts are written as 0.00.
    const std::string document_total = total.empty() ? money(products) : total;
    std::string billing;
    for (const Dup& d : dups)
      billing += "<dup><nDup>" + d.number + "</nDup><dVenc>" + d.due + "</dVenc><vDup>" + d.value +
                 "</vDup></dup>";
    // With no instalments the group is left out altogether, so no empty cobr is written.
    if (!billing.empty()) billing = "<cobr>" + billing + "</cobr>";
    // Eleven digits make the issuer a person, with a CPF tag. The recipient is written under CNPJ
    // whatever its length.
    const std::string issuer_tag = issuer.size() == 11 ? "CPF" : "CNPJ";
    // The Id, "NFe" followed by the key, has to equal the one text() passes to the signing, since
    // the signature refers to the element by it.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
           "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe><infNFe Id=\"NFe" +
           key() +
           "\" versao=\"4.00\"><ide><cUF>35</cUF><natOp>VENDA DE MERCADORIA</natOp><mod>55</mod>"
           "<serie>" +
           serie + "</serie><nNF>" + number +
           "</nNF><dhEmi>2026-03-05T10:00:00-03:00</dhEmi><tpNF>" + operation +
           "</tpNF></ide><emit><" + issuer_tag + ">" + issuer + "</" + issuer_tag +
           "><xNome>FORNECEDOR D'OURO LTDA</xNome><xFant>OURO</xFant>"
           "<enderEmit><xLgr>RUA A</xLgr><nro>10</nro><xBairro>CENTRO</xBairro>"
           "<cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF><CEP>01310100</CEP>"
           "</enderEmit><IE>123456789</IE></emit><dest><CNPJ>" +
           recipient +
           "</CNPJ><xNome>NOSSA EMPRESA</xNome><enderDest><xLgr>RUA B</xLgr><nro>20</nro>"
           "<xBairro>BAIRRO</xBairro><xMun>CAMPINAS</xMun><UF>SP</UF><CEP>13010000</CEP>"
           "</enderDest></dest>" +
           det + "<total><ICMSTot><vBC>" + money(icms_base) + "</vBC><vICMS>" + money(icms) +
           "</vICMS><vBCST>0.00</vBCST><vST>0.00</vST><vProd>" + money(products) +
           "</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc>"
           "<vII>0.00</vII><vIPI>0.00</vIPI><vPIS>" +
           money(pis) +
           "</vPIS><vCOFINS>0.00</vCOFINS>"
           "<vOutro>0.00</vOutro><vNF>" +
           document_total + "</vNF></ICMSTot></total>" + billing + "</infNFe></NFe></nfeProc>";
  }
};

// Gives each import test a signed-in user, a known supplier, one movement type and a folder of its
// own. Products and references are left to the tests, which add them through product() and
// reference() before opening a file.
class XmlImportTest : public voq::test::SessionTest {
  // The stand-in answers this fixture's connector requests.
  voq::test::ConnectorStandin connector_standin_;

 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in();
    grant_form_rights({"MNU_ESTOQUE_FIIN", "frm_Fiscal_Document_In"});
    trust_roots(true);
    // The process id and the test's name keep tests that run at the same time out of each other's
    // files.
    folder_ = std::filesystem::temp_directory_path() /
              ("xml_import_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    conn().execute(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_docu_01) VALUES"
        " ('01000007', '000007', 'FORNECEDOR D''OURO LTDA', '11.222.333/0001-81')");
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_entrada_notas,"
        " moty_stat) VALUES ('011102', '1102', 'COMPRA PARA REVENDA', true, 0)");
  }
  void TearDown() override {
    std::error_code ec;
    // The form taking an error code does not throw, so a folder that cannot be removed does not
    // keep the session's own teardown from running.
    std::filesystem::remove_all(folder_, ec);
    SessionTest::TearDown();
  }
  std::string write(const std::string& name, const std::string& content) {
    const std::filesystem::path p = folder_ / name;
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before its path is returned. Binary mode leaves the signed bytes as they are.
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }
  // The key serves as the bar code too, so an item whose code equals the key can be linked by
  // code. In these tests type "2" is an active product and "4" an inactive one.
  void product(const std::string& key, const std::string& desc, const char* type = "2",
               const char* ncm = "84713012", const char* unit = "UN") {
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_type, prod_fisc_clas,"
        " prod_unit) VALUES ($1, $1, $2, $3, $4, $5)",
        {db::Value(key), db::Value(desc), db::Value(type), db::Value(ncm), db::Value(unit)});
  }
  // Says that this supplier calls the product refe. Without a factor the column is NULL, not 1, so
  // a test can tell a plain reference from one that converts the unit.
  void reference(const std::string& product, const std::string& refe, const char* factor = nullptr,
                 const std::string& supplier = "01000007") {
    conn().execute(
        "INSERT INTO Distributor_Product (disp_prod_fkey, disp_dist_fkey, disp_refe,"
        " disp_fator_conversao) VALUES ($1, $2, $3, $4::numeric)",
        {db::Value(product), db::Value(supplier), db::Value(refe),
         factor ? db::Value(factor) : db::Value::null()});
  }
  long count(const std::string& sql) {
    return static_cast<long>(conn().open(sql).Fields(0).Value().to_long());
  }
  std::string value(const std::string& sql) {
    return conn().open(sql).Fields(0).Value().text_or_empty();
  }

  // The setting of trusted roots: the tests' root, or none.
  void trust_roots(bool installed) {
    Marn_Generic::SaveSetting(conn(), fiscal::nfe::kTrustedRootsSetting, "S",
                              installed ? fiscal::nfe::test::trusted_roots_folder().string() : "",
                              "", "NFe");
  }

  // Set in SetUp, since its name needs the running test.
  std::filesystem::path folder_;
};

}  // namespace purchasing::test
