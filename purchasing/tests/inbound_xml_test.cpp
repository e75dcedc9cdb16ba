// The supplier's XML of an inbound document on the real database: attaching a file on the form
// checks it against the document's number and total; the save stores a matching file with the
// document; the stored XML is written back, and its inverted copy carries the company's own
// codes, units, quantities and prices.
#include "purchasing/screens/inbound/inbound_xml.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/screens/forms/voq_proc_forms.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/nfe/inbound_trust.h"
#include "fiscal/nfe/tests/signed_xml.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In.h"
#include "purchasing/screens/inbound/save/inbound_save.h"
#include "purchasing/tests/inbound_save_fixture.h"

namespace purchasing::test {
namespace {

namespace fs = std::filesystem;
using inbound::frm_Fiscal_Document_In;

constexpr const char* kKey = "35240312345678000199550010000001231000001233";

// The valid access key of the fixture's supplier for the number: March 2024, series 1.
std::string key_for(const std::string& number) {
  const std::string body =
      "3524031234567800019955001" + std::string(9 - number.size(), '0') + number + "100000123";
  for (char d = '0'; d <= '9'; ++d)
    if (fiscal::nfe::access_key_valid(body + d)) return body + d;
  return body + "0";
}

// How a test document is signed, or not.
struct Signing {
  bool sign = true;
  fiscal::nfe::test::Signer who = fiscal::nfe::test::Signer::TestRoot;
  std::string cnpj;  // the certificate's holder; empty: the issuer
};

// An authorised NF-e numbered `number` for `total`, with two items of the supplier's codes,
// signed by its issuer under the tests' root unless `signing` says otherwise; `protocol` empty
// leaves the protocol out; `id` replaces the Id of the information block.
std::string nfe(const std::string& number, const std::string& total,
                const std::string& protocol = "135240000012345", std::string key = {},
                const Signing& signing = {}, std::string id = {}) {
  if (key.empty()) key = key_for(number);
  if (id.empty()) id = "NFe" + key;
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\">"
      "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"" +
      id + "\" versao=\"4.00\"><ide><cUF>35</cUF><mod>55</mod><serie>1</serie><nNF>" + number +
      "</nNF><dhEmi>2024-03-12T09:30:00-03:00</dhEmi></ide>"
      "<emit><CNPJ>12345678000199</CNPJ></emit>"
      "<det nItem=\"1\"><prod><cProd>AB-10</cProd><uCom>CX</uCom><qCom>1.0000</qCom>"
      "<vUnCom>125.0000000000</vUnCom></prod></det>"
      "<det nItem=\"2\"><prod><cProd>CD-20</cProd><uCom>PC</uCom><qCom>4.0000</qCom>"
      "<vUnCom>5.0000000000</vUnCom></prod></det>"
      "<total><ICMSTot><vNF>" +
      total + "</vNF></ICMSTot></total></infNFe></NFe>";
  if (!protocol.empty())
    xml += "<protNFe><infProt><chNFe>" + key + "</chNFe><cStat>100</cStat><nProt>" + protocol +
           "</nProt></infProt></protNFe>";
  xml += "</nfeProc>";
  return signing.sign
             ? fiscal::nfe::test::signed_xml(xml, id, "</infNFe>", signing.who,
                                             signing.cnpj.empty() ? "12345678000199" : signing.cnpj)
             : xml;
}

// An authorised CT-e numbered `number` for `total` of the same issuer, signed under the tests'
// root unless `sign` is false; `prefix` begins the Id of its information block.
std::string cte(const std::string& number, const std::string& total, bool sign = true,
                const std::string& prefix = "CTe") {
  std::string key = key_for(number);
  key.replace(20, 2, "57");
  for (char d = '0'; d <= '9'; ++d)
    if (fiscal::nfe::access_key_valid(key.substr(0, 43) + d)) key.back() = d;
  const std::string id = prefix + key;
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cteProc versao=\"4.00\">"
      "<CTe xmlns=\"http://www.portalfiscal.inf.br/cte\"><infCte Id=\"" +
      id + "\" versao=\"4.00\"><ide><cUF>35</cUF><mod>57</mod><serie>1</serie><nCT>" + number +
      "</nCT><dhEmi>2024-03-12T09:30:00-03:00</dhEmi></ide><emit><CNPJ>12345678000199</CNPJ>"
      "</emit><vPrest><vTPrest>" +
      total + "</vTPrest></vPrest></infCte></CTe><protCTe><infProt><chCTe>" + key +
      "</chCTe><cStat>100</cStat><nProt>135240000054321</nProt></infProt></protCTe></cteProc>";
  return sign ? fiscal::nfe::test::signed_xml(xml, id, "</infCte>",
                                              fiscal::nfe::test::Signer::TestRoot, "12345678000199")
              : xml;
}

// The signed NF-e with one of its signed values changed afterwards.
std::string edited_after_signing() {
  std::string xml = nfe("123", "145.00");
  const std::size_t at = xml.find("<cProd>AB-10</cProd>");
  return xml.replace(at, 20, "<cProd>AB-11</cProd>");
}

constexpr const char* kWrongDigit = "35240312345678000199550010000001231000001234";
constexpr const char* kLetter = "3524031234567800019955001000000123100000123A";

class InboundXmlTest : public InboundSaveTest {
 protected:
  void SetUp() override {
    InboundSaveTest::SetUp();
    trust_roots(true);
    dir_ = fs::temp_directory_path() / ("inbound_xml_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    InboundSaveTest::TearDown();
  }
  std::string file(const std::string& name, const std::string& text) {
    const fs::path path = dir_ / name;
    std::ofstream(path) << text;
    return path.string();
  }
  static std::string read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The form showing the saved document 123 (145,00) of the fixture.
  void open_saved(frm_Fiscal_Document_In& f, inbound::InboundDocument& saved) {
    saved = document();
    saved.numero = "0000000123";
    ASSERT_EQ(inbound::save::VoqSave(saved, {.receive = false}).status,
              inbound::save::SaveStatus::Saved);
    f.Show();
    f.SetCurrentKey(saved.key);
    ASSERT_TRUE(f.VoqLoad());
  }

  // The setting of trusted roots: the tests' root, or none.
  void trust_roots(bool installed) {
    Marn_Generic::SaveSetting(fiscal::nfe::kTrustedRootsSetting, "S",
                              installed ? fiscal::nfe::test::trusted_roots_folder().string() : "",
                              "", "NFe");
  }

  fs::path dir_;
  ui_test::TestHost host;
};

TEST_F(InboundXmlTest, AnAttachedFileIsCheckedAgainstTheDocumentsNumberAndTotal) {
  struct Case {
    const char* name;
    std::string xml;
    const char* instruction;
    const char* shown;  // the caption of the file panel after the attach
  };
  const Case cases[] = {
      {"nfe123.XML", nfe("123", "145.00"), "Anexar NF-e", "nfe123.XML"},
      {"outra.xml", nfe("124", "145.00"), "NF-e incorreta", ""},
      {"total.xml", nfe("123", "150.00"), "NF-e incorreta", ""},
      {"sem_protocolo.xml", nfe("123", "145.00", ""), "NF-e inválida", ""},
      // Without the extension ".xml" is added, and that file is not there.
      {"nfe123", nfe("123", "145.00"), "NF-e inválida", ""},
      {"sem_assinatura.xml", nfe("123", "145.00", "135240000012345", kKey, {.sign = false}),
       "NF-e inválida", ""},
      {"alterada.xml", edited_after_signing(), "NF-e inválida", ""},
      {"digito.xml", nfe("123", "145.00", "135240000012345", kWrongDigit), "NF-e inválida", ""},
      {"letra.xml", nfe("123", "145.00", "135240000012345", kLetter), "NF-e inválida", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frm_Fiscal_Document_In f;
    inbound::InboundDocument saved;
    open_saved(f, saved);
    f.tabRodape.SetTab(frm_Fiscal_Document_In::kNFe);
    host.answer_file(file(c.name, c.xml));
    host.answer(c.instruction, Voq_Proc::kTaskOk);
    f.cmdNFE_ImportXML.user_click();
    EXPECT_EQ(f.panNFE_XML_File.Caption(), c.shown);
    EXPECT_EQ(f.txtNFE_Chave_Acesso.Text(), *c.shown ? kKey : "");
    f.Unload();
    // The next case enters the same invoice afresh.
    conn().execute("DELETE FROM Fiscal_Document_In_Item; DELETE FROM Fiscal_Document_In");
  }
}

// What the reader refuses and why: every hostile file is refused with its reason, none is
// taken as authorised; a file past the size limit is refused before it is read.
TEST_F(InboundXmlTest, AnUntrustedFileIsRefusedWithItsReason) {
  const std::string huge = file("grande.xml", nfe("123", "145.00"));
  fs::resize_file(huge, 200u * 1024u * 1024u);  // sparse: nothing of it is written to disk
  struct Case {
    std::string path;
    std::string reason;
  };
  const Case cases[] = {
      {file("sem_assinatura.xml", nfe("123", "145.00", "135240000012345", kKey, {.sign = false})),
       "O XML não possui a assinatura digital do documento."},
      {file("forjada.xml", nfe("123", "145.00", "135240000012345", kKey,
                               {.who = fiscal::nfe::test::Signer::SelfMade})),
       "O certificado que assinou o XML não pertence a uma cadeia de certificação confiável "
       "(ICP-Brasil) ou não era válido na data de emissão: o documento não é autêntico."},
      {file("outro_cnpj.xml",
            nfe("123", "145.00", "135240000012345", kKey, {.cnpj = "11444777000161"})),
       "O certificado que assinou o XML é de CNPJ/CPF 11444777000161, e não do emitente da nota "
       "(12345678000199)."},
      {file("sem_prefixo.xml", nfe("123", "145.00", "135240000012345", kKey, {}, kKey)),
       "O arquivo XML informado não possui: chave de acesso."},
      {file("outra_chave.xml", nfe("123", "145.00", "135240000012345", key_for("125"))),
       "A chave de acesso da NF-e (" + key_for("125") +
           ") não corresponde ao documento: o número da nota (000000123) difere do que a chave "
           "informa (000000125)."},
      {file("alterada.xml", edited_after_signing()),
       "A assinatura digital do XML não confere: o documento foi alterado depois de assinado ou "
       "a assinatura é inválida."},
      {file("digito.xml", nfe("123", "145.00", "135240000012345", kWrongDigit)),
       "A chave de acesso do XML (35240312345678000199550010000001231000001234) é inválida: ela "
       "deve ter 44 dígitos e o dígito verificador correto."},
      {file("letra.xml", nfe("123", "145.00", "135240000012345", kLetter)),
       "A chave de acesso do XML (3524031234567800019955001000000123100000123A) é inválida: ela "
       "deve ter 44 dígitos e o dígito verificador correto."},
      {huge,
       "O arquivo grande.xml tem 200 MB, acima do limite de 32 MB dos arquivos importados "
       "(configuração \"ARQUIVO_IMPORTACAO_LIMITE_MB\"). Nada foi lido."},
      {file("quebrado.xml", "<nfeProc><NFe>"),
       "O arquivo quebrado.xml não é um XML que possa ser lido."},
      {(dir_ / "pasta").string(), "O arquivo pasta não existe ou não é um arquivo."},
  };
  fs::create_directories(dir_ / "pasta");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const inbound::InboundXml r =
        inbound::read_inbound_xml(c.path, false, "123", *vb::Currency::parse("145"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.instruction, "NF-e inválida");
    EXPECT_EQ(r.content, c.reason);
  }
  const std::string good_file = file("boa.xml", nfe("123", "145.00"));
  const inbound::InboundXml good =
      inbound::read_inbound_xml(good_file, false, "123", *vb::Currency::parse("145"));
  EXPECT_TRUE(good.ok) << good.content;
  EXPECT_EQ(good.chave_acesso, kKey);

  // With no roots installed the chain cannot be proven: refused saying so, unless accepted.
  trust_roots(false);
  const inbound::InboundXml unchecked =
      inbound::read_inbound_xml(good_file, false, "123", *vb::Currency::parse("145"));
  EXPECT_FALSE(unchecked.ok);
  EXPECT_TRUE(unchecked.chain_unchecked);
  EXPECT_NE(unchecked.content.find("não pôde ser verificada"), std::string::npos);
  EXPECT_TRUE(inbound::read_inbound_xml(good_file, false, "123", *vb::Currency::parse("145"),
                                        {.accept_unchecked_chain = true})
                  .ok);
}

// A file attached to a stored document (from the browser or the audit screen) is proven as at
// import: a forged or mismatching one, or one whose chain the user declined to leave unproven,
// is refused with its reason and nothing is stored; a good one is stored with its key.
TEST_F(InboundXmlTest, AFileAttachedToAStoredDocumentIsProvenFirst) {
  frm_Fiscal_Document_In f;
  inbound::InboundDocument saved;
  open_saved(f, saved);
  f.Unload();
  const auto stored = [&] {
    return scalar(
        "SELECT COALESCE(NULLIF(fiin_nfe_chave_acesso, ''), '-') || '/' ||"
        " COALESCE(fiin_nfe_xml_filename, '-') FROM Fiscal_Document_In");
  };
  const vb::Currency total = *vb::Currency::parse("145");
  struct Case {
    const char* name;
    std::string xml;
    bool roots;
    const char* instruction;
  };
  const Case refused[] = {
      {"forjada.xml",
       nfe("123", "145.00", "135240000012345", kKey, {.who = fiscal::nfe::test::Signer::SelfMade}),
       true, "NF-e inválida"},
      {"total.xml", nfe("123", "150.00"), true, "NF-e incorreta"},
      {"sem_raizes.xml", nfe("123", "145.00"), false, "NF-e inválida"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    trust_roots(c.roots);
    if (!c.roots) host.answer(ui::vbNo);  // go on without the chain proven?
    host.answer(c.instruction, Voq_Proc::kTaskOk);
    EXPECT_FALSE(
        inbound::attach_inbound_xml(file(c.name, c.xml), c.name, false, saved.key, "123", total));
    EXPECT_EQ(stored(), "-/-");
  }
  trust_roots(true);
  const auto good = inbound::attach_inbound_xml(file("boa.xml", nfe("123", "145.00")), "boa.xml",
                                                false, saved.key, "123", total);
  ASSERT_TRUE(good);
  EXPECT_EQ(good->protocolo, "135240000012345");
  EXPECT_EQ(stored(), std::string(kKey) + "/boa.xml");

  // A CT-e passes the same proof: not signed, or not named "CTe" and its key, it is refused.
  for (const auto& [name, xml] :
       {std::pair{"cte_sem_assinatura.xml", cte("123", "145.00", false)},
        std::pair{"cte_prefixo.xml", cte("123", "145.00", true, "NFe")}}) {
    SCOPED_TRACE(name);
    host.answer("CT-e inválida", Voq_Proc::kTaskOk);
    EXPECT_FALSE(inbound::attach_inbound_xml(file(name, xml), name, true, saved.key, "123", total));
  }
  EXPECT_EQ(stored(), std::string(kKey) + "/boa.xml");
  const auto good_cte = inbound::attach_inbound_xml(file("cte.xml", cte("123", "145.00")),
                                                    "cte.xml", true, saved.key, "123", total);
  ASSERT_TRUE(good_cte);
  EXPECT_EQ(good_cte->protocolo, "135240000054321");
  EXPECT_EQ(stored(), good_cte->chave_acesso + "/cte.xml");
}

TEST_F(InboundXmlTest, TheSaveStoresAMatchingFileAndItIsWrittenBackPlainOrInverted) {
  conn().execute_script(R"(
INSERT INTO Distributor_Product (disp_dist_fkey, disp_prod_fkey, disp_refe)
  VALUES ('01000001', 'P1', 'AB-10');
)");
  inbound::InboundDocument doc = document();
  doc.values.items[0].xml.emplace();
  doc.values.items[0].xml->XML_nItem = 1;
  doc.values.items[1].xml.emplace();
  doc.values.items[1].xml->XML_nItem = 2;
  doc.xml_path = file("nfe123.xml", nfe("123", "145.00"));
  doc.nfe_xml_filename = "nfe123.xml";
  ASSERT_EQ(inbound::save::VoqSave(doc, {.receive = false}).status,
            inbound::save::SaveStatus::Saved);
  EXPECT_EQ(scalar("SELECT fiin_nfe_chave_acesso || '/' || fiin_nfe_protocolo || '/' ||"
                   " fiin_nfe_xml_filename FROM Fiscal_Document_In"),
            std::string(kKey) + "/135240000012345/nfe123.xml");
  fs::remove(doc.xml_path);

  // A file that does not match, or is not authentic, stops the save: nothing is written.
  struct Refused {
    const char* name;
    std::string xml;
    const char* instruction;
  };
  const Refused refused[] = {
      {"nfe124.xml", nfe("123", "145.00"), "NF-e incorreta"},
      {"forjada.xml",
       nfe("124", "145.00", "135240000012345", {}, {.who = fiscal::nfe::test::Signer::SelfMade}),
       "NF-e inválida"},
  };
  for (const Refused& c : refused) {
    SCOPED_TRACE(c.name);
    inbound::InboundDocument other = document();
    other.numero = "124";
    other.xml_path = file(c.name, c.xml);
    other.nfe_xml_filename = c.name;
    const auto r = inbound::save::VoqSave(other, {.receive = false});
    EXPECT_EQ(r.status, inbound::save::SaveStatus::Failed);
    EXPECT_EQ(r.message.rfind(c.instruction, 0), 0u) << r.message;
    EXPECT_NE(r.message.find("A nota não foi salva"), std::string::npos);
    EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_In"), "1");
  }

  frm_Fiscal_Document_In f;
  f.Show();
  f.SetCurrentKey(doc.key);
  ASSERT_TRUE(f.VoqLoad());
  f.tabRodape.SetTab(frm_Fiscal_Document_In::kNFe);
  const fs::path out = dir_ / "saida";
  fs::create_directories(out);
  host.answer_file((out / "nfe123.xml").string());
  host.answer("NF-e Salva!", Voq_Proc::kTaskOk);
  f.cmdNFE_SaveXML.user_click();
  EXPECT_NE(read(out / "nfe123.xml").find("<cProd>AB-10</cProd>"), std::string::npos);

  host.answer_file((out / "nfe123.xml").string());
  host.answer("NF-e Salva!", Voq_Proc::kTaskOk);
  f.cmdNFE_SaveXML_Invertido.user_click();
  const std::string inverted = read(out / "nfe123.xml");
  EXPECT_NE(inverted.find("<cProd>7890001</cProd><uCom>UN</uCom><qCom>10.0000</qCom>"
                          "<vUnCom>12.5000000000</vUnCom>"),
            std::string::npos);
  EXPECT_NE(inverted.find("<cProd>7890002</cProd>"), std::string::npos);
  EXPECT_EQ(inverted.find("AB-10"), std::string::npos);
  f.Unload();
}

}  // namespace
}  // namespace purchasing::test
