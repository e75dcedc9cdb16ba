// The attachments placed before an authorised document is mailed: the month folder created
// level by level, the XML always and the DANFE only when the branch asks for it, the NFS-e's
// PDF, files already there in any letter case kept, and nothing for a branch without a
// transmitter folder.
#include "fiscal/screens/nfe_admin/mail_attachments.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/settings/marn_generic_settings.h"
#include "fiscal/tests/nota_fiscal_saved_fixture.h"

namespace fiscal::test {
namespace {

namespace fs = std::filesystem;

// Serves both as the document's stored access key and as the stem of the expected file names, so
// the checks only match files named after the document's own key.
const std::string kKey = "35240112345678000195550010000000571000000571";

class MailAttachmentsTest : public NotaFiscalSavedDocumentTest {
 protected:
  void SetUp() override {
    NotaFiscalSavedDocumentTest::SetUp();
    // The database name keeps runs on different databases in separate folders, and clearing the
    // folder first stops files left by an aborted run from counting as already there.
    root = fs::temp_directory_path() / ("mail_attachments_" + database_name());
    fs::remove_all(root);
    fs::create_directories(root);
    Marn_Generic::SaveSetting("NFE_UNINFE_PATH", "S", root.string(), "", "VoqMarn", "", "001");
    saved_document("D1", {{"fiou_date", "2024-01-05"},
                          {"fiou_nfe_chave_acesso", kKey},
                          {"fiou_docu_numb", "0000000057"},
                          {"fiou_nfe_xml", "<nfeProc>autorizada</nfeProc>"}});
    // Replaces the PDF export with a recorder of the document and the last folder component, so
    // one export reads "D1@202401" and no PDF has to be produced.
    mail_attachment_makers().export_pdf = [this](const std::string& doc,
                                                 const std::string& folder) {
      exported.push_back(doc + "@" + fs::path(folder).filename().string());
    };
  }
  void TearDown() override {
    // The makers outlive the fixture and the lambda holds its this pointer, so they are reset
    // before the object goes away; a later export would otherwise write into a destroyed vector.
    mail_attachment_makers() = {};
    fs::remove_all(root);
    NotaFiscalSavedDocumentTest::TearDown();
  }
  // The fiou_date 2024-01-05 gives 202401. SetUp creates only root, so the three levels below it
  // must come from the call being tested.
  fs::path month() const { return root / "Enviado" / "Autorizados" / "202401"; }
  fs::path root;
  std::vector<std::string> exported;
};

TEST_F(MailAttachmentsTest, TheMonthFolderIsCreatedAndTheXmlWrittenTheDanfeOnlyWhenAsked) {
  Build_DANFE_Attachments("D1", "001");
  ASSERT_TRUE(fs::is_directory(month()));
  std::ifstream xml(month() / (kKey + "-procNFe.xml"));
  std::string text((std::istreambuf_iterator<char>(xml)), {});
  EXPECT_EQ(text, "<nfeProc>autorizada</nfeProc>");
  EXPECT_TRUE(exported.empty());

  Marn_Generic::SaveSetting("NFE_SEND_MAIL_DANFE", "N", "1", "", "VoqMarn", "", "001");
  // The XML is already in place from the first call; only the setting has changed, so the single
  // export is due to it.
  Build_DANFE_Attachments("D1", "001");
  EXPECT_EQ(exported, (std::vector<std::string>{"D1@202401"}));
}

TEST_F(MailAttachmentsTest, FilesAlreadyThereInAnyLetterCaseAreKept) {
  Marn_Generic::SaveSetting("NFE_SEND_MAIL_DANFE", "N", "1", "", "VoqMarn", "", "001");
  fs::create_directories(month());
  std::ofstream(month() / (kKey + "-PROCNFE.XML")) << "antigo";
  std::ofstream(month() / (kKey + "-procNFe.pdf")) << "antigo";
  Build_DANFE_Attachments("D1", "001");
  EXPECT_TRUE(exported.empty());
  // Where file names are case-sensitive, a second XML written beside the upper-case one would show
  // up here.
  EXPECT_FALSE(fs::exists(month() / (kKey + "-procNFe.xml")));
}

TEST_F(MailAttachmentsTest, AServiceDocumentGetsItsPdfOnlyAndNoFolderMeansNothing) {
  Build_NFSe_PDF("D1", "001");
  EXPECT_EQ(exported, (std::vector<std::string>{"D1@202401"}));
  EXPECT_FALSE(fs::exists(month() / (kKey + "-procNFe.xml")));

  exported.clear();
  // With root gone and the recorder emptied, any folder or export found below can only come from
  // the two calls that follow.
  fs::remove_all(root);
  Marn_Generic::SaveSetting("NFE_UNINFE_PATH", "S", "", "", "VoqMarn", "", "001");
  Build_DANFE_Attachments("D1", "001");
  Build_NFSe_PDF("D1", "001");
  EXPECT_TRUE(exported.empty());
  EXPECT_FALSE(fs::exists(root));
}

}  // namespace
}  // namespace fiscal::test
