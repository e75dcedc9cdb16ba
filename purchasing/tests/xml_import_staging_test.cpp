// The staging of a supplier's NF-e XML file: a valid NF-e 4.00 is written whole, in item
// order, with its tax groups and billed instalments; hostile or broken files are refused with a
// Portuguese reason before anything is written; two workstations staging at once never share an id.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <set>

#include "core/settings/marn_generic_settings.h"
#include "platform/testing/support.h"
#include "purchasing/inbound/xml_import/auto_registration_store.h"
#include "purchasing/inbound/xml_import/staging/nfe_staging.h"
#include "purchasing/inbound/xml_import/xml_import_store.h"
#include "purchasing/tests/xml_import_fixture.h"

namespace purchasing::test {
namespace {

using xml_import::stage_nfe_file;
using xml_import::stage_nfe_text;

// Holds the two-item note that most tests here start from; each test alters its own copy, either
// in the fields before text() builds the XML or in the finished text, and the choice decides
// whether the signature covers the alteration.
class StagingTest : public XmlImportTest {
 protected:
  NfeXml two_items() {
    NfeXml x;
    // The code 000123 has to stay text to keep its zeros, and the quotes in the name would end an
    // SQL literal if it were pasted in unescaped. The second item is worth 3.5 x 2.00 = 7.00, the
    // first the other 100.00 of the 107.00 total.
    x.items = {{"000123", "PARAFUSO 'A'"}, {"B-9", "PORCA", "UN", "3.5000", "2.0000"}};
    x.items[1].icms = false;
    return x;
  }
};

TEST_F(StagingTest, AValidNfeIsStagedWholeWithItsItemsInOrder) {
  const NfeXml x = two_items();
  const auto r = stage_nfe_text(conn(), x.text(), "nota.xml");
  // An assertion that stops the test, since the id is dereferenced on the next line; a refusal
  // prints its reason instead.
  ASSERT_TRUE(r.ide_id) << r.error;
  const std::string id = std::to_string(*r.ide_id);
  // Joining with || yields NULL as soon as one column is NULL, so a single comparison also proves
  // that each of these columns was filled.
  EXPECT_EQ(value("SELECT ide_nNf || '|' || ide_serie || '|' || ide_chave_acesso || '|' ||"
                  " ide_tpNf || '|' || ide_natOp || '|' || to_char(ide_dEmi, 'YYYY-MM-DD HH24:MI')"
                  " FROM NFE_IDE WHERE ide_id = " +
                  id),
            "1234|1|" + x.key() + "|1|VENDA DE MERCADORIA|2026-03-05 10:00");
  EXPECT_EQ(value("SELECT emit_CNPJ_CPF || '|' || emit_xNome || '|' || emit_Cep FROM NFE_Emit"
                  " WHERE emit_ide_id = " +
                  id),
            std::string(kIssuerCnpj) + "|FORNECEDOR D'OURO LTDA|01310100");
  EXPECT_EQ(value("SELECT dest_CNPJ_CPF FROM NFE_Dest WHERE dest_ide_id = " + id), kRecipientCnpj);
  EXPECT_EQ(value("SELECT total_vNF::text FROM NFE_Total WHERE total_ide_id = " + id), "107.0000");
  // The cast to int writes the item number without decimals, and the ordering inside string_agg
  // makes the text independent of the order in which the rows are read.
  EXPECT_EQ(value("SELECT string_agg(prod_nItem::int || ':' || prod_cProd || ':' || prod_qCom,"
                  " ',' ORDER BY prod_nItem) FROM NFE_Prod WHERE prod_ide_id = " +
                  id),
            "1:000123:2.000000,2:B-9:3.500000");
  // The item without ICMS has no ICMS row; both have their PIS.
  EXPECT_EQ(count("SELECT COUNT(*) FROM NFE_ICMS JOIN NFE_Prod ON prod_id = icms_prod_id"
                  " WHERE prod_ide_id = " +
                  id),
            1);
  EXPECT_EQ(count("SELECT COUNT(*) FROM NFE_PIS JOIN NFE_Prod ON prod_id = pis_prod_id"
                  " WHERE prod_ide_id = " +
                  id),
            2);
}

// The instalments the supplier bills are staged in their order; a due date that is no date
// refuses the file whole.
TEST_F(StagingTest, TheBilledInstalmentsAreStagedInOrder) {
  NfeXml x = two_items();
  // Two instalments of 53.50 make up the 107.00 of the note.
  x.dups = {{"001", "2026-04-04", "53.50"}, {"002", "2026-05-04", "53.50"}};
  const auto r = stage_nfe_text(conn(), x.text(), "nota.xml");
  ASSERT_TRUE(r.ide_id) << r.error;
  // trim_scale drops the trailing zeros, so 53.50 is compared as 53.5 whatever scale the column
  // has. The rows are ordered by dup_sequ, not by the supplier's own instalment number.
  EXPECT_EQ(value("SELECT string_agg(dup_nDup || '@' || to_char(dup_dVenc, 'YYYY-MM-DD') || '='"
                  " || trim_scale(dup_vDup), ' ' ORDER BY dup_sequ) FROM NFE_Dup WHERE"
                  " dup_ide_id = " +
                  std::to_string(*r.ide_id)),
            "001@2026-04-04=53.5 002@2026-05-04=53.5");

  x.number = "1235";
  // Only the second instalment is spoilt, with day and month first instead of year-month-day, so a
  // valid first one must not leave the note half staged.
  x.dups[1].due = "04/05/2026";
  const auto refused = stage_nfe_text(conn(), x.text(), "nota.xml");
  EXPECT_FALSE(refused.ide_id);
  EXPECT_EQ(refused.error, "A data \"04/05/2026\" da tag <dVenc> não é válida.");
  // The one header left is that of the first call; the refused note added none.
  EXPECT_EQ(count("SELECT COUNT(*) FROM NFE_IDE"), 1);
}

TEST_F(StagingTest, HostileOrBrokenFilesAreRefusedBeforeAnythingIsWritten) {
  // This copy and the next are altered in their finished text, after signing; the others have a
  // field changed before text() is called. The first two therefore no longer match their signature
  // either, yet the reason expected is the one about the key.
  NfeXml bad_digit = two_items();
  NfeXml other_issuer = two_items();
  NfeXml bad_cnpj = two_items();
  NfeXml bad_number = two_items();
  // A decimal comma, where the XML takes a point. The reason has to name the tag and the item, so
  // that the user can find the value in the file.
  bad_number.items[0].quantity = "2,5";
  NfeXml bad_recipient = two_items();
  bad_recipient.recipient = "11444777000100";
  std::string digit_text = bad_digit.text();
  const std::string key = bad_digit.key();
  std::string wrong = key;
  // Moves the last digit on by one, with 9 going round to 0, so the result is still a digit and
  // differs from the right one whatever the key is.
  wrong.back() = wrong.back() == '9' ? '0' : static_cast<char>(wrong.back() + 1);
  digit_text.replace(digit_text.find(key), key.size(), wrong);
  std::string other_text = other_issuer.text();
  // The 20 characters replaced are the tag's 6 and the CNPJ's 14; the closing tag stays. The new
  // CNPJ has valid check digits, so the refusal comes from its disagreement with the key.
  other_text.replace(other_text.find("<CNPJ>11222333000181"), 20, "<CNPJ>11444777000161");
  bad_cnpj.issuer = "11222333000182";
  // Expanded, lol2 would be only four times "lol", 12 characters, so no size limit could stop it:
  // the declaration itself has to be the reason for refusal.
  const std::string laughs =
      "<?xml version=\"1.0\"?><!DOCTYPE lol [<!ENTITY lol \"lol\"><!ENTITY lol2 "
      "\"&lol;&lol;&lol;&lol;\">]><nfeProc>&lol2;</nfeProc>";
  // Resolving this entity would bring the contents of a local file into the document.
  const std::string external =
      "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
      "<nfeProc><NFe><infNFe Id=\"NFe1\">&e;</infNFe></NFe></nfeProc>";
  struct Case {
    const char* what;
    std::string xml;
    std::string error;
  };
  // Each expected error is a fragment, looked for anywhere in the message, so the wording around
  // it may change without breaking the case.
  const Case cases[] = {
      {"entity expansion", laughs, "declarações de tipo de documento ou de entidades"},
      {"external entity", external, "declarações de tipo de documento ou de entidades"},
      {"not XML", "isto não é um XML", "não é um XML que possa ser lido"},
      {"not an NF-e", "<cte/>", "não é o XML de uma NF-e"},
      {"check digit", digit_text, "o dígito verificador não confere"},
      {"issuer not the key's", other_text, "não é o que a chave de acesso da NF-e informa"},
      {"issuer CNPJ", bad_cnpj.text(), "O CNPJ/CPF 11222333000182 do emitente da NF-e é inválido"},
      {"recipient CNPJ", bad_recipient.text(), "do destinatário da NF-e é inválido"},
      {"number", bad_number.text(), "O valor \"2,5\" da tag <qCom> do item 1 não é um número"},
  };
  for (const Case& c : cases) {
    const auto r = stage_nfe_text(conn(), c.xml, "nota.xml");
    EXPECT_FALSE(r.ide_id) << c.what;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM NFE_IDE"), 0);
  // The bad quantity is found in an item, when the header has already been seen to be good; even
  // then neither table may keep a row.
  EXPECT_EQ(count("SELECT COUNT(*) FROM NFE_Prod"), 0);
}

// Only a document its issuer signed under a trusted root is staged: one not signed, edited
// after signing, whose Id lacks its prefix, whose key disagrees with its own fields, signed by
// a self-made certificate or by another company's is refused with its reason.
TEST_F(StagingTest, OnlyADocumentProvenAuthenticIsStaged) {
  using fiscal::nfe::test::signed_xml;
  using fiscal::nfe::test::Signer;
  const NfeXml x = two_items();
  const std::string id = "NFe" + x.key();
  std::string edited = x.text();
  // One letter is exchanged and the length stays the same, so the file remains well formed and
  // only the signature can tell that it was edited.
  edited.replace(edited.find("PARAFUSO"), 8, "PARAFUSA");
  std::string no_prefix = x.unsigned_text();
  // The Id becomes the bare key, and the document is signed below with a reference to that same
  // bare key. The signature therefore fits, and the missing prefix is what remains to be refused.
  no_prefix.replace(no_prefix.find(id), id.size(), x.key());
  NfeXml other_series = two_items();
  std::string series_text = other_series.unsigned_text();
  // The series is changed before signing, so the signature holds while the key still carries
  // series 001. The reason shows both padded to three digits, 002 against 001.
  series_text.replace(series_text.find("<serie>1</serie>"), 16, "<serie>2</serie>");
  struct Case {
    const char* what;
    std::string xml;
    std::string error;
  };
  const Case cases[] = {
      {"not signed", x.unsigned_text(), "O XML não possui a assinatura digital do documento."},
      {"edited after signing", edited, "A assinatura digital do XML não confere"},
      {"Id without its prefix", signed_xml(no_prefix, x.key()),
       "O identificador do documento (Id=\"" + x.key() + "\") não é \"NFe\" seguido da chave"},
      {"key not of its series", signed_xml(series_text, id),
       "não corresponde ao documento: a série da nota (002) difere do que a chave informa (001)"},
      {"self-made certificate", signed_xml(x.unsigned_text(), id, "</infNFe>", Signer::SelfMade),
       "não pertence a uma cadeia de certificação confiável"},
      {"another company's certificate",
       signed_xml(x.unsigned_text(), id, "</infNFe>", Signer::TestRoot, kRecipientCnpj),
       "O certificado que assinou o XML é de CNPJ/CPF " + std::string(kRecipientCnpj) +
           ", e não do emitente da nota (" + kIssuerCnpj + ")."},
  };
  for (const Case& c : cases) {
    const auto r = stage_nfe_text(conn(), c.xml, "nota.xml");
    EXPECT_FALSE(r.ide_id) << c.what;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
  }
  EXPECT_EQ(count("SELECT COUNT(*) FROM NFE_IDE"), 0);
  // The unaltered note passes, which shows that the refusals above came from the alterations and
  // not from the fixture.
  const auto good = stage_nfe_text(conn(), x.text(), "nota.xml");
  EXPECT_TRUE(good.ide_id) << good.error;

  // With no roots installed the chain is not proven: refused saying so, staged once the user
  // chose to go on.
  trust_roots(false);
  const auto unchecked = stage_nfe_text(conn(), x.text(), "nota.xml");
  EXPECT_FALSE(unchecked.ide_id);
  // The flag sets this refusal apart from the others: it tells the caller that the user may be
  // asked whether to go on, which accept_unchecked_chain then answers.
  EXPECT_TRUE(unchecked.chain_unchecked);
  EXPECT_NE(unchecked.error.find("não pôde ser verificada"), std::string::npos) << unchecked.error;
  EXPECT_TRUE(
      stage_nfe_text(conn(), x.text(), "nota.xml", {.accept_unchecked_chain = true}).ide_id);
  // The note staged with the roots installed and the one accepted without them; the refusal in
  // between wrote nothing. Both carry the same key, so staging does not itself turn away a
  // repeated note.
  EXPECT_EQ(count("SELECT COUNT(*) FROM NFE_IDE"), 2);
}

// The funds, the interstate sharing and the IPI returned of the items are kept with every
// total of the header, and a header total that is not what the items add up to is told.
TEST_F(StagingTest, EveryTotalIsKeptAndTheHeaderIsWeighedAgainstTheItems) {
  NfeXml x = two_items();
  x.total = "150.00";
  // Starts from the unsigned text, because the groups inserted below must be covered by the
  // signature made at the end.
  std::string xml = x.unsigned_text();
  // The items come before the totals and share tag names with them, so the first occurrence of a
  // mark belongs to item 1 and the last to the header's totals.
  const auto after = [&xml](const std::string& mark, const std::string& text, bool last = false) {
    const std::size_t at = last ? xml.rfind(mark) : xml.find(mark);
    xml.insert(at + mark.size(), text);
  };
  after("</vICMS>", "<vFCP>2.00</vFCP>");
  after("</imposto>",
        "<impostoDevol><pDevol>10.00</pDevol><IPI><vIPIDevol>4.00</vIPIDevol></IPI>"
        "</impostoDevol>");
  // Inserting in front of the closing tag keeps the interstate group inside the item's taxes,
  // whereas the returned IPI above goes after them.
  const std::size_t end = xml.find("</imposto>");
  xml.insert(end,
             "<ICMSUFDest><vBCUFDest>100.00</vBCUFDest><vFCPUFDest>1.00</vFCPUFDest>"
             "<vICMSUFDest>3.00</vICMSUFDest><vICMSUFRemet>0.00</vICMSUFRemet></ICMSUFDest>");
  after("</vICMS>", "<vFCPUFDest>1.00</vFCPUFDest><vICMSUFDest>3.00</vICMSUFDest>", true);
  after("</vST>", "<vFCP>2.00</vFCP><vFCPST>0.00</vFCPST>", true);
  after("</vIPI>", "<vIPIDevol>4.00</vIPIDevol>", true);
  const auto r =
      stage_nfe_text(conn(), fiscal::nfe::test::signed_xml(xml, "NFe" + x.key()), "nota.xml");
  ASSERT_TRUE(r.ide_id) << r.error;
  const std::string id = std::to_string(*r.ide_id);
  // The inner join leaves only item 1, as the second has no ICMS row. concat_ws skips NULLs, so a
  // value that was not kept would shorten the text and fail the comparison.
  EXPECT_EQ(value("SELECT concat_ws('/', icms_vFCP, icms_vFCPUFDest, icms_vICMSUFDest,"
                  " prod_vIPIDevol) FROM NFE_Prod JOIN NFE_ICMS ON icms_prod_id = prod_id"
                  " WHERE prod_ide_id = " +
                  id),
            "2.0000/1.0000/3.0000/4.0000");
  EXPECT_EQ(value("SELECT concat_ws('/', total_vFCP, total_vFCPUFDest, total_vICMSUFDest,"
                  " total_vIPIDevol, total_vNF) FROM NFE_Total WHERE total_ide_id = " +
                  id),
            "2.0000/1.0000/3.0000/4.0000/150.0000");
  const auto differences = xml_import::store::total_differences(conn(), *r.ide_id);
  // The fund, interstate and returned IPI totals equal the items' sums, so only the note's total
  // differs: 150.00 against 107.00 + 4.00 = 111.00. The 2.00 of vFCP is not part of that sum.
  ASSERT_EQ(differences.size(), 1u);
  EXPECT_EQ(differences[0].caption, "Valor total da nota (vNF)");
  EXPECT_EQ(differences[0].header, *vb::Currency::parse("150"));
  EXPECT_EQ(differences[0].items, *vb::Currency::parse("111"));  // 107 and the IPI returned
  EXPECT_TRUE(xml_import::store::total_differences(
                  conn(), *stage_nfe_text(conn(), two_items().text(), "b.xml").ide_id)
                  .empty());
}

// The limit is the setting of imported files, read on the staging's connection.
TEST_F(StagingTest, AFileAboveTheSizeLimitIsNotRead) {
  Marn_Generic::SaveSetting(conn(), "ARQUIVO_IMPORTACAO_LIMITE_MB", "N", "1", "", "VoqMarn");
  const std::string path = write("grande.xml", "");
  // One byte over 1 MB, 1,048,577 in all, is the smallest size to be refused. The content is no
  // XML, so a refusal that speaks of the size shows that the limit came first.
  std::filesystem::resize_file(path, 1024 * 1024 + 1);
  const auto r = stage_nfe_file(conn(), path);
  EXPECT_FALSE(r.ide_id);
  EXPECT_NE(r.error.find("acima do limite de 1 MB dos arquivos importados"), std::string::npos)
      << r.error;
}

TEST_F(StagingTest, TwoWorkstationsStagingAtOnceGetTheirOwnIds) {
  const std::string xml = two_items().text();
  std::set<std::int64_t> ids;
  std::mutex m;
  // Each workstation stages on a connection of its own, and the lock guards the set they share. A
  // repeated id would be dropped by the set and leave it with fewer than four.
  voq::test::run_on_workstations(params(), 4, [&](int, db::Connection& c) {
    const auto r = stage_nfe_text(c, xml, "nota.xml");
    ASSERT_TRUE(r.ide_id) << r.error;
    std::lock_guard lock(m);
    ids.insert(*r.ide_id);
  });
  EXPECT_EQ(ids.size(), 4u);
  // Four stagings of two items each, so eight item ids with none in common.
  EXPECT_EQ(count("SELECT COUNT(DISTINCT prod_id) FROM NFE_Prod"), 8);
}

// Two workstations registering items of the same NF-e as products at the same moment: each
// product gets a key and a short code of its own, and the same code is registered once.
TEST_F(StagingTest, TwoWorkstationsRegisteringProductsAtOnceNeverShareAKeyOrACode) {
  NfeXml x;
  // The third item repeats the supplier code of the first, so two of the three processes compete
  // for N-1.
  x.items = {{"N-1", "NOVO UM"}, {"N-2", "NOVO DOIS"}, {"N-1", "NOVO UM DE NOVO"}};
  const auto staged = stage_nfe_text(conn(), x.text(), "nota.xml");
  ASSERT_TRUE(staged.ide_id) << staged.error;
  const std::vector<int> outcomes =
      voq::test::run_as_processes(3, [&](int i, const auto& together) {
        become_workstation();
        sign_in();
        // Processes are counted from 0 and the items of a note from 1, hence i + 1.
        db::Recordset item = Session().Connection().open(
            "SELECT prod_id, prod_cProd FROM NFE_Prod WHERE prod_ide_id = $1 AND prod_nItem = $2",
            {db::Value(static_cast<long long>(*staged.ide_id)), db::Value(i + 1)});
        xml_import::auto_registration::ItemRequest r;
        r.prod_id = item.Fields(0).Value().to_long();
        r.code = item.Fields(1).Value().text_or_empty();
        r.issuer_key = "01000007";
        const auto defaults = xml_import::auto_registration::read_defaults(false);
        // Signing in, reading the item and reading the defaults are done beforehand, so that the
        // registrations themselves run as close together as possible.
        together();
        const auto outcome =
            xml_import::auto_registration::register_item(Session().Connection(), r, defaults);
        // The process hands back only a number: 0 for a product registered, 1 for an item passed
        // over.
        return outcome.product.empty() ? 1 : 0;
      });
  // Either of the two processes with N-1 may come first, so the outcomes are compared without
  // regard to which one gave them.
  std::vector<int> sorted = outcomes;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 0, 1}));  // the second N-1 is passed over
  EXPECT_EQ(count("SELECT COUNT(DISTINCT prod_pkey) FROM Product WHERE prod_pkey LIKE '##%'"), 2);
  EXPECT_EQ(count("SELECT COUNT(DISTINCT prod_codigo_resumido) FROM Product"
                  " WHERE prod_pkey LIKE '##%'"),
            2);
  // One supplier link for each code: the item passed over must not add a second link for N-1.
  EXPECT_EQ(count("SELECT COUNT(*) FROM Distributor_Product WHERE disp_refe IN ('N-1', 'N-2')"), 2);
}

}  // namespace
}  // namespace purchasing::test
