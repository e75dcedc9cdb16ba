// The FTP component's box requests against a real server on loopback, secured with TLS: the
// long listing, a download byte for byte, a deletion, and names that could carry a second
// command or reach another folder refused before anything is sent.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "shell/ftp/ftp_control.h"
#include "shell/tests/ftp_test_server.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using voq::test::FtpTestServer;

TEST(FtpBoxTest, ListsDownloadsAndDeletesInTheCurrentFolderOverTls) {
  FtpTestServer server({.tls = true});
  const std::string bytes("PK\x03\x04\0\xff pacote\r\n", 17);
  FtpTestServer::write(server.root() / "caixa" / "CAM_19122026_100000.VOQ", bytes);
  FtpControl control({.trusted_certificates = server.certificate()});
  std::vector<std::string> replies;
  control.on_reply = [&](const std::string& r) { replies.push_back(r); };
  control.connect(server.address(), FtpTestServer::kUser, FtpTestServer::kPassword);
  control.change_directory("caixa");

  const std::vector<std::string> lines = control.list();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], HasSubstr(" 17 "));
  EXPECT_THAT(lines[0], ::testing::EndsWith(" CAM_19122026_100000.VOQ"));

  const std::string local = (server.local() / "baixado.VOQ").string();
  control.download("CAM_19122026_100000.VOQ", local);
  EXPECT_EQ(FtpTestServer::read(local), bytes);
  EXPECT_THROW(control.download("NADA.VOQ", (server.local() / "nada").string()), FtpError);
  EXPECT_FALSE(std::filesystem::exists(server.local() / "nada"));

  for (const char* bad : {"a.VOQ\r\nDELE b.VOQ", "../x.VOQ", ""})
    EXPECT_THROW(control.remove(bad), FtpError) << bad;
  control.remove("CAM_19122026_100000.VOQ");
  EXPECT_THAT(server.files(), IsEmpty());

  EXPECT_THAT(replies, ::testing::Contains(HasSubstr("PROT P")));
  EXPECT_THAT(replies, ::testing::Contains("PASS *****"));
  for (const std::string& r : replies)
    EXPECT_THAT(r, ::testing::Not(HasSubstr(FtpTestServer::kPassword)));
}

}  // namespace
