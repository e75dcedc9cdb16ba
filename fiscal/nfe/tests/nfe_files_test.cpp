// Authorised files imported from a receive folder by access key, the guarded folder test, and
// the XML files of fiscal documents: written from the database, attached to inbound documents.
#include <gtest/gtest.h>

#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/nfe/tests/nfe_fixture.h"
#include "fiscal/nfe/tests/signed_xml.h"
#include "fiscal/screens/nfe/nfe_import.h"
#include "fiscal/screens/nfe/nfe_request.h"

namespace fiscal::nfe::test {
namespace {

// Runs the return import, the folder lookup and the two XML writers against real files under the
// fixture's temporary folder and rows of the session's database. The import tests save the
// branch's folder settings, store a document under an access key and put files built by
// `authorised` in the receive folder. They then check the document's columns and which files are
// left on disk. The writer tests go the other way: XML stored in a row is written to a folder and
// compared byte for byte.
class NfeFilesTest : public NfeTest {
 protected:
  // The transmitter's authorised file of the key, signed by the issuer, or with no signature.
  std::string authorised(const std::string& key, const std::string& nprot = "135190000000009",
                         bool sign = true) {
    // The same key goes into the document and its protocol, so a file differs from a good one only
    // in what the caller varies; an empty `nprot` gives a file without a protocol number.
    const std::string xml = fiscal::nfe::transmitter::proc_nfe_xml(
        {key, "55", 1, 123, "2019-05-10T09:00:00-03:00", "100.00", "Cliente"},
        {key, "100", "Autorizado o uso da NF-e", "2019-05-10T10:20:30-03:00", nprot, "DV"});
    // The signature refers to the signed element by its Id, which is "NFe" followed by the access
    // key.
    if (sign) return signed_xml(xml, "NFe" + key);
    std::string bare = xml;  // the placeholder signature of the stand-in taken out
    const std::size_t at = bare.find("<Signature");
    // 12 is the length of "</Signature>", so the cut runs from the opening tag through the closing
    // one. The XML must contain a signature: with none found, erase throws.
    return bare.erase(at, bare.find("</Signature>") + 12 - at);
  }
};

TEST_F(NfeFilesTest, TheReceiveFolderIsImportedByAccessKey) {
  const fs::path receive = root / "receber", send = root / "enviar";
  fs::create_directories(receive);
  fs::create_directories(send);
  Marn_Generic::SaveSetting("NFE_RECEIVE_PATH", "S", receive.string() + "/", "", "NFe", "", "001");
  Marn_Generic::SaveSetting("NFE_SEND_PATH", "S", send.string() + "/", "", "NFe", "", "001");
  const std::string k1 = key_of(1), k2 = key_of(2);
  document("D", "001", "1", "55", "1", k1);
  put(receive / "a.xml", authorised(k1));
  // The sent copy is found by its name, the key plus "-nfe.xml", and goes away once the return of
  // that key is imported.
  put(send / (k1 + "-nfe.xml"), "<NFe/>");
  put(receive / "b.xml", authorised(k2));      // no document of that key
  put(receive / "c.xml", authorised(k1, ""));  // signed, no protocol yet
  int refreshed = 0;
  // The hook captures a local by reference, so the hooks are reset right after the call, before
  // `refreshed` goes out of scope.
  install_nfe_request_hooks({nullptr, [&] { ++refreshed; }});
  host.answer("Retorno Processado", ui::vbOK);
  Processar_Retorno_NFe(false, "001");
  install_nfe_request_hooks({});

  // One refresh for the whole run, although three files were in the folder.
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(column("D", "fiou_nfe_protocolo"), "135190000000009");
  EXPECT_EQ(column("D", "fiou_nfe_xml_filename"), "a.xml");
  EXPECT_NE(column("D", "fiou_nfe_xml").find(k1), std::string::npos);
  EXPECT_FALSE(is_null("D", "fiou_nfe_xml_file"));
  EXPECT_FALSE(fs::exists(receive / "a.xml"));
  EXPECT_FALSE(fs::exists(send / (k1 + "-nfe.xml")));
  EXPECT_TRUE(fs::exists(receive / "b.xml"));
  EXPECT_TRUE(fs::exists(receive / "c.xml"));

  // With the transmitter in use, or without a receive folder, no folder is read.
  put(receive / "a.xml", authorised(k1, "OUTRO"));
  // The file carries another protocol, OUTRO, so an import by either call would show in the
  // document's column.
  Processar_Retorno_NFe(true, "001");
  host.answer(ui::vbOK);
  // The folder settings were saved for branch 001 only, so branch 002 has no receive folder.
  Processar_Retorno_NFe(false, "002");
  EXPECT_TRUE(fs::exists(receive / "a.xml"));
  EXPECT_EQ(column("D", "fiou_nfe_protocolo"), "135190000000009");
}

// Files that cannot be trusted are never imported nor reported as processed: a document with
// no signature or edited after signing, a wrong access key, a file too large to read or not
// readable as XML stay in the folder and are listed with their reason.
TEST_F(NfeFilesTest, UntrustedReturnFilesAreRefusedAndListed) {
  const fs::path receive = root / "receber";
  fs::create_directories(receive);
  Marn_Generic::SaveSetting("NFE_RECEIVE_PATH", "S", receive.string() + "/", "", "NFe", "", "001");
  const std::string k1 = key_of(1);
  std::string wrong = key_of(2);
  // Changes only the last digit, the check digit (9 becomes 0, any other goes up by one), so the
  // key keeps its 44 digits but no longer agrees with them.
  wrong.back() = wrong.back() == '9' ? '0' : static_cast<char>(wrong.back() + 1);
  document("D", "001", "1", "55", "1", k1);
  // A document holds the wrong key, so the refusal cannot come from finding no document for it.
  document("E", "001", "1", "55", "2", wrong);
  std::string edited = authorised(k1);
  // Both texts have 7 characters, and the change comes after signing, so the content no longer
  // matches the signed digest.
  edited.replace(edited.find("Cliente"), 7, "Outro!!");
  put(receive / "a_sem_assinatura.xml", authorised(k1, "135190000000009", false));
  put(receive / "b_alterada.xml", edited);
  // This file is unsigned too, yet the list gives the key as its reason: one reason per file, the
  // key ahead of the signature.
  put(receive / "c_chave.xml", authorised(wrong, "135190000000009", false));
  put(receive / "d_grande.xml", authorised(k1));
  // Growing the file keeps its valid beginning and adds zeros up to 209,715,200 bytes, the 200 MB
  // of the message.
  fs::resize_file(receive / "d_grande.xml", 200u * 1024u * 1024u);  // sparse
  put(receive / "e_quebrado.xml", "<nfeProc><NFe>");
  // The prefixes a to e fix the order of the lines, one for each refused file, in a single
  // message.
  host.answer(
      "Os arquivos abaixo não foram importados e permanecem no diretório de retorno:\r\n"
      "- Arquivo a_sem_assinatura.xml: O XML não possui a assinatura digital do documento.\r\n"
      "- Arquivo b_alterada.xml: A assinatura digital do XML não confere: o documento foi "
      "alterado depois de assinado ou a assinatura é inválida.\r\n"
      "- A chave de acesso do arquivo c_chave.xml (" +
          wrong +
          ") é inválida.\r\n"
          "- O arquivo d_grande.xml tem 200 MB, acima do limite de 20 MB de um documento XML.\r\n"
          "- O arquivo e_quebrado.xml não é um XML que possa ser lido.",
      ui::vbOK);
  Processar_Retorno_NFe(false, "001");
  // `column` gives "" for NULL, so this holds only if none of the three files bearing k1 was
  // imported.
  EXPECT_EQ(column("D", "fiou_nfe_protocolo"), "");
  EXPECT_TRUE(is_null("D", "fiou_nfe_xml_file"));
  for (const char* name :
       {"a_sem_assinatura.xml", "b_alterada.xml", "c_chave.xml", "d_grande.xml", "e_quebrado.xml"})
    EXPECT_TRUE(fs::exists(receive / name)) << name;
}

TEST_F(NfeFilesTest, SafeDirFindsTheFirstMatchOrNothing) {
  put(root / "EmProcessamento" / "ABC-nfe.xml", "x");
  // The match ignores case, and the name comes back as it is on disk, without its folder.
  EXPECT_EQ(Safe_Dir(root / "EmProcessamento" / "abc-NFE.xml"), "ABC-nfe.xml");
  EXPECT_EQ(Safe_Dir(root / "EmProcessamento" / "*.xml"), "ABC-nfe.xml");
  EXPECT_EQ(Safe_Dir(root / "EmProcessamento" / "XYZ-nfe.xml"), "");
  // A folder that does not exist gives "" like a missing file, not an exception.
  EXPECT_EQ(Safe_Dir(root / "nao_existe" / "*.xml"), "");
}

TEST_F(NfeFilesTest, StoredXmlIsWrittenToAFile) {
  document("D", "001", "1", "55", "1");
  // The blanks around the file name are trimmed when the file is written.
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_xml_filename = ' k-procNFe.xml ',"
      " fiou_nfe_xml = '<nfeProc><xNome>Ação nº 1</xNome></nfeProc>'");
  document("E", "001", "1", "55", "2");
  const std::string folder = root.string() + "/";
  // The old content is longer than the new, so a write that did not truncate would leave its tail
  // behind.
  put(root / "k-procNFe.xml", "antigo e mais longo que o novo conteúdo do arquivo........");
  EXPECT_TRUE(Cls_NotaFiscal::Get_XML_File(0, "D", folder));
  EXPECT_EQ(read(root / "k-procNFe.xml"),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><nfeProc><xNome>Ação nº 1</xNome>"
            "</nfeProc>\r\n");
  EXPECT_FALSE(Cls_NotaFiscal::Get_XML_File(0, "E", folder));  // no XML stored
  // D has its XML stored, so it is the first argument, 2, that makes this call return false.
  EXPECT_FALSE(Cls_NotaFiscal::Get_XML_File(2, "D", folder));
}

// The supplier's code abc12 finds reference ABC12 whatever its case, and so product P1, whose
// trimmed code 7891 replaces it. ZZ9 has no reference and its item stays as it was, down to the
// 1.0000 and 5.0.
TEST_F(NfeFilesTest, TheInvertedXmlCarriesTheOwnCodesUnitsQuantitiesAndPrices) {
  conn().execute_script(
      "INSERT INTO Distributor (dist_pkey) VALUES ('F');"
      "INSERT INTO Product (prod_pkey, prod_bar__code) VALUES ('P1', ' 7891 ');"
      "INSERT INTO Distributor_Product (disp_dist_fkey, disp_prod_fkey, disp_refe) VALUES"
      " ('F', 'P1', 'ABC12');"
      "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_dist_fkey, fiin_nfe_xml_filename,"
      " fiin_nfe_xml) VALUES ('I', 'F', 'x.xml', '<NFe><det><prod><cProd>ZZ9</cProd>"
      "<uCom>CX</uCom><qCom>1.0000</qCom><vUnCom>5.0</vUnCom></prod></det><det><prod>"
      "<cProd>abc12</cProd><uCom>CX</uCom><uTrib>CX</uTrib><qCom>1.5</qCom><qTrib>1.5</qTrib>"
      "<vUnCom>20</vUnCom><vUnTrib>20</vUnTrib></prod></det></NFe>');"
      "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey,"
      " fiit_prod_unit, fiit_qty, fiit_unit_pric) VALUES ('I1', 'I', 'P1', ' UN ', 2.345, 10.5);");
  EXPECT_TRUE(Cls_NotaFiscal::Get_XML_File_Invertido("I", root.string() + "/"));
  // Unit, quantity and price come from the inbound item and fill both the commercial and the
  // taxable tags: 2.345 is written as 2.34 and 10.5 as 10.50.
  EXPECT_EQ(read(root / "x.xml"),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?><NFe><det><prod><cProd>ZZ9</cProd>"
            "<uCom>CX</uCom><qCom>1.0000</qCom><vUnCom>5.0</vUnCom></prod></det><det><prod>"
            "<cProd>7891</cProd><uCom>UN</uCom><uTrib>UN</uTrib><qCom>2.34</qCom>"
            "<qTrib>2.34</qTrib><vUnCom>10.50</vUnCom><vUnTrib>10.50</vUnTrib></prod></det>"
            "</NFe>\r\n");
}

}  // namespace
}  // namespace fiscal::nfe::test
