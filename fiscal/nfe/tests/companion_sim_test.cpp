// The companion simulator's NF-e answers, as the return pass will read them, and the start of
// the NF-e module only from an absolute path to an executable file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/interop/Cls_Interop.h"
#include "fiscal/nfe/nfe_xml.h"
#include "fiscal/nfe/tests/nfe_fixture.h"

namespace fiscal::nfe::test {
namespace {

class CompanionSimTest : public NfeTest {
 protected:
  bool send(int module, const std::string& subject, const std::string& pkey) {
    Cls_Interop interop;
    std::string id, error;
    const bool ok = interop.Send_Message(module, subject, id, "", pkey, error, "001", true);
    last_error = error;
    return ok;
  }
  std::string last_error;
};

TEST_F(CompanionSimTest, AGenerationLeavesTheTransmitterFilesOfAnAuthorisedDocument) {
  const fiscal::nfe::TransmitterFolder f = branch_folder("001");
  document("D55", "001", "1", "55", "0000000007");
  document("D65", "001", "65", "65", "0000000008");
  ASSERT_TRUE(send(Cls_Interop::kModuloConector, "GENERATE_NFE_400", "D55")) << last_error;
  ASSERT_TRUE(send(Cls_Interop::kModuloNFe, "GENERATE_NFE", "D65")) << last_error;

  for (const char* pkey : {"D55", "D65"}) {
    const std::string key = column(pkey, "fiou_nfe_chave_acesso");
    ASSERT_EQ(key.size(), 44u);
    EXPECT_EQ(fiscal::nfe::transmitter::access_key_check_digit(key.substr(0, 43)), key[43] - '0');
    const XmlDocument lot = XmlDocument::load_file(f.retorno() / (key + "-num-lot.xml"));
    const std::string batch = lot.value_or_empty("NumeroLoteGerado");
    ASSERT_FALSE(batch.empty());
    const XmlDocument rec = XmlDocument::load_file(
        f.retorno() / (std::string(15 - batch.size(), '0') + batch + "-rec.xml"));
    EXPECT_EQ(rec.value("cStat"), "103");
    const std::string receipt = rec.value_or_empty("nRec");
    const XmlDocument pro = XmlDocument::load_file(f.retorno() / (receipt + "-pro-rec.xml"));
    const auto at = pro.find("chNFe");
    ASSERT_TRUE(at) << pro.text();
    EXPECT_EQ(pro.value("chNFe"), key);
    EXPECT_EQ(pro.value("cStat", *at), "100");
    EXPECT_FALSE(pro.value_or_empty("nProt", *at).empty());
    EXPECT_TRUE(receipt_time(pro.value_or_empty("dhRecbto", *at)));
    const XmlDocument proc =
        XmlDocument::load_file(f.autorizados("201905") / (key + "-procNFe.xml"));
    ASSERT_TRUE(proc.loaded());
    EXPECT_EQ(proc.attribute(*proc.find_any("infNFe"), "Id"), "NFe" + key);
    EXPECT_EQ(proc.value("digVal"), pro.value("digVal", *at));
    EXPECT_EQ(proc.value("qrCode").has_value(), std::string(pkey) == "D65");
  }
}

TEST_F(CompanionSimTest, AnswersOnRequestDenialRejectionAndErrorFiles) {
  const fiscal::nfe::TransmitterFolder f = branch_folder("001");
  document("A", "001", "1", "55", "1");
  document("B", "001", "1", "55", "2");
  document("C", "001", "1", "55", "3");
  ::setenv("COMPANION_SIM_NFE", "302", 1);
  ASSERT_TRUE(send(2, "GENERATE_NFE_400", "A"));
  ::setenv("COMPANION_SIM_NFE", "204", 1);
  ASSERT_TRUE(send(2, "GENERATE_NFE_400", "B"));
  ::setenv("COMPANION_SIM_NFE", "erro_nfe", 1);
  ASSERT_TRUE(send(2, "GENERATE_NFE_400", "C"));

  int denied = 0, rejected = 0;
  for (const auto& e : fs::directory_iterator(f.retorno())) {
    const std::string name = e.path().filename().string();
    if (name.size() < 12 || name.substr(name.size() - 12) != "-pro-rec.xml") continue;
    const XmlDocument pro = XmlDocument::load_file(e.path());
    const auto at = pro.find("chNFe");
    const std::string stat = pro.value_or_empty("cStat", *at);
    if (stat == "302") {
      ++denied;
      EXPECT_FALSE(pro.value_or_empty("nProt", *at).empty());
    }
    if (stat == "204") {
      ++rejected;
      EXPECT_FALSE(pro.value("nProt", *at));
    }
  }
  EXPECT_EQ(denied, 1);
  EXPECT_EQ(rejected, 1);
  EXPECT_TRUE(fs::exists(f.retorno() / (column("C", "fiou_nfe_chave_acesso") + "-nfe.err")));
  EXPECT_FALSE(fs::exists(f.autorizados("201905")));

  ::unsetenv("COMPANION_SIM_NFE");
  ::setenv("COMPANION_SIM_MODE", "fail", 1);
  EXPECT_FALSE(send(2, "GENERATE_NFE_400", "A"));
  EXPECT_EQ(last_error, "Falha simulada no módulo.");
}

TEST_F(CompanionSimTest, TheNfeModuleStartsOnlyFromAnAbsolutePathToAnExecutable) {
  document("D", "001", "1", "55", "1");
  const fs::path plain = root / "voqmarn_nfe";
  put(plain, "#!/bin/sh\n");
  ::chmod(plain.c_str(), 0644);
  const fs::path relative = fs::relative(simulator, fs::current_path());
  for (const std::string& path : {plain.string(), relative.string(), std::string("sh")}) {
    Marn_Generic::SaveSetting("NFE_MODULE", "S", path, "", "VoqMarn");
    host.answer("O Módulo VoqMarn 5.0 - NF-e não foi encontrado no caminho especificado!",
                ui::vbOK);
    EXPECT_FALSE(send(Cls_Interop::kModuloNFe, "GET_CERTIFICATE_NAME", "")) << path;
  }
  EXPECT_EQ(conn().open("SELECT count(*) FROM VOQ_Interop_Messages").Fields(0).Value().to_long(),
            0);
}

}  // namespace
}  // namespace fiscal::nfe::test
