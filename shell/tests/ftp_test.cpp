// The FTP client against a real server on loopback: uploads into the place's out folder,
// changes of the remote directory, every failure as a False result with its reason in
// Portuguese, secure sessions when the server offers them, and the places' passwords kept
// enciphered in the database.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/testing/database.h"
#include "shell/ftp/Cls_FTP.h"
#include "shell/ftp/ftp_control.h"
#include "shell/ftp/ftp_place_store.h"
#include "shell/tests/ftp_test_server.h"

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using voq::test::FtpTestServer;

class FtpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ftp.FTP_Address(server.address());
    ftp.FTP_User(FtpTestServer::kUser);
    ftp.FTP_Pass(FtpTestServer::kPassword);
    std::filesystem::create_directories(server.root() / "caixa" / "saida");
    FtpTestServer::write(server.local() / "pacote.zip", "PK\x03\x04 tabelas");
  }

  FtpTestServer server;
  FtpControl control;
  Cls_FTP ftp;
};

TEST_F(FtpTest, SendFileUploadsIntoTheOutFolderWithOneSeparatorAddedToTheLocalFolder) {
  struct Case {
    std::string out_folder;
    bool local_folder_has_separator;
    std::string lands_in;
  };
  const Case cases[] = {
      {"caixa", false, "caixa/pacote.zip"},
      {"/caixa/saida", true, "caixa/saida/pacote.zip"},
      {"", false, "pacote.zip"},  // an empty out folder: the login folder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out_folder);
    std::filesystem::remove_all(server.root());
    std::filesystem::create_directories(server.root() / "caixa" / "saida");
    const std::string bare = server.local().string();
    std::string folder = c.local_folder_has_separator ? bare + "/" : bare;

    ftp.FTP_Folder_Out(c.out_folder);
    ASSERT_TRUE(ftp.Connect(control)) << ftp.last_error();
    ASSERT_TRUE(ftp.SendFile(control, folder, "pacote.zip")) << ftp.last_error();
    ftp.Disconnect(control);

    EXPECT_EQ(folder, bare + "/");
    EXPECT_THAT(server.files(), UnorderedElementsAre(c.lands_in));
    EXPECT_EQ(FtpTestServer::read(server.root() / c.lands_in), "PK\x03\x04 tabelas");
    EXPECT_THAT(ftp.last_error(), IsEmpty());
  }
}

TEST_F(FtpTest, DirectoryChangesFollowRelativeAndRootPathsAndAMissingFolderChangesNothing) {
  ASSERT_TRUE(ftp.Connect(control)) << ftp.last_error();
  EXPECT_TRUE(ftp.ChDir_Ftp(control, "caixa"));
  EXPECT_TRUE(ftp.ChDir_Ftp(control, "saida"));
  EXPECT_EQ(control.current_directory(), "caixa/saida");

  EXPECT_FALSE(ftp.ChDir_Ftp(control, "/nada"));
  EXPECT_EQ(ftp.last_error(),
            "A pasta \"/nada\" não existe no servidor FTP ou não pode ser acessada.");
  EXPECT_EQ(control.current_directory(), "caixa/saida");

  EXPECT_TRUE(ftp.ChDir_Ftp(control, "/caixa"));
  EXPECT_EQ(control.current_directory(), "/caixa");
  // With no out folder the upload goes where the last change left the session.
  std::string folder = server.local().string();
  ASSERT_TRUE(ftp.SendFile(control, folder, "pacote.zip")) << ftp.last_error();
  EXPECT_THAT(server.files(), UnorderedElementsAre("caixa/pacote.zip"));
}

TEST_F(FtpTest, EveryFailureIsAFalseResultWithItsReasonInPortuguese) {
  struct Case {
    const char* what;
    std::function<bool(Cls_FTP&, FtpControl&)> run;
    std::string message;
  };
  const std::string local = server.local().string();
  auto send = [local](const std::string& out, const std::string& name) {
    return [=](Cls_FTP& f, FtpControl& c) {
      std::string folder = local;
      f.FTP_Folder_Out(out);
      return f.Connect(c) && f.SendFile(c, folder, name);
    };
  };
  const Case cases[] = {
      {"refused password",
       [](Cls_FTP& f, FtpControl& c) {
         f.FTP_Pass("errada");
         return f.Connect(c);
       },
       "O servidor FTP \"127.0.0.1\" recusou o usuário ou a senha."},
      {"no server on the port",
       [](Cls_FTP& f, FtpControl& c) {
         f.FTP_Address("127.0.0.1:1");
         return f.Connect(c);
       },
       "Não foi possível conectar ao servidor FTP \"127.0.0.1\"."},
      {"address carrying a user and a path",
       [](Cls_FTP& f, FtpControl& c) {
         f.FTP_Address("outro@127.0.0.1/etc");
         return f.Connect(c);
       },
       "O endereço do servidor FTP \"outro@127.0.0.1/etc\" não é válido."},
      {"missing out folder", send("nao_existe", "pacote.zip"),
       "A pasta \"nao_existe\" não existe no servidor FTP ou não pode ser acessada."},
      {"missing local file", send("caixa", "sumiu.zip"),
       "Não foi possível ler o arquivo \"" + local + "/sumiu.zip\" para o envio."},
      {"user who may not write",
       [send](Cls_FTP& f, FtpControl& c) {
         f.FTP_User(FtpTestServer::kReadOnlyUser);
         return send("caixa", "pacote.zip")(f, c);
       },
       "O servidor FTP recusou o envio do arquivo \"pacote.zip\"."},
      {"no connection", [](Cls_FTP& f, FtpControl& c) { return f.ChDir_Ftp(c, "caixa"); },
       "Não há conexão com o servidor FTP."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FtpControl fresh;
    Cls_FTP f;
    f.FTP_Address(server.address());
    f.FTP_User(FtpTestServer::kUser);
    f.FTP_Pass(FtpTestServer::kPassword);
    EXPECT_FALSE(c.run(f, fresh));
    EXPECT_EQ(f.last_error(), c.message);
    EXPECT_THAT(server.files(), IsEmpty()) << "nothing is uploaded";
  }
}

TEST_F(FtpTest, LineBreaksInAFolderOrFileNameSendNoFurtherCommand) {
  FtpTestServer::write(server.root() / "caixa" / "guardado.txt", "fica");
  ASSERT_TRUE(ftp.Connect(control)) << ftp.last_error();

  EXPECT_FALSE(ftp.ChDir_Ftp(control, "caixa\r\nDELE guardado.txt"));
  EXPECT_THAT(ftp.last_error(), HasSubstr("não é aceita pelo servidor FTP"));
  ASSERT_TRUE(ftp.ChDir_Ftp(control, "caixa"));
  FtpTestServer::write(server.local() / "x\r\nDELE guardado.txt", "");
  std::string folder = server.local().string();
  EXPECT_FALSE(ftp.SendFile(control, folder, "x\r\nDELE guardado.txt"));

  EXPECT_EQ(FtpTestServer::read(server.root() / "caixa" / "guardado.txt"), "fica");
}

TEST_F(FtpTest, DisconnectIsQuietWithoutASessionAndEndsAnOpenOne) {
  ftp.Disconnect(control);
  ASSERT_TRUE(ftp.Connect(control)) << ftp.last_error();
  ftp.Disconnect(control);
  ftp.Disconnect(control);
  EXPECT_FALSE(ftp.ChDir_Ftp(control, "caixa"));
  EXPECT_EQ(ftp.last_error(), "Não há conexão com o servidor FTP.");
  EXPECT_TRUE(ftp.Connect(control)) << "a new session after the end of one";
}

// A server that offers TLS (this one refuses anything else) is spoken to over TLS, and only
// when its certificate is trusted: otherwise the password is not sent at all.
TEST(FtpSecureTest, AServerOfferingTlsIsUsedOnlyWithATrustedCertificate) {
  FtpTestServer server({.tls = true});
  std::filesystem::create_directories(server.root() / "caixa");
  FtpTestServer::write(server.local() / "pacote.zip", "tabelas");
  Cls_FTP ftp;
  ftp.FTP_Address(server.address());
  ftp.FTP_User(FtpTestServer::kUser);
  ftp.FTP_Pass(FtpTestServer::kPassword);
  ftp.FTP_Folder_Out("caixa");

  FtpControl untrusting;
  EXPECT_FALSE(ftp.Connect(untrusting));
  EXPECT_EQ(ftp.last_error(),
            "O certificado do servidor FTP \"127.0.0.1\" não é confiável; a conexão segura foi "
            "recusada.");

  FtpControl trusting({.trusted_certificates = server.certificate()});
  ASSERT_TRUE(ftp.Connect(trusting)) << ftp.last_error();
  std::string folder = server.local().string();
  ASSERT_TRUE(ftp.SendFile(trusting, folder, "pacote.zip")) << ftp.last_error();
  EXPECT_EQ(FtpTestServer::read(server.root() / "caixa" / "pacote.zip"), "tabelas");
}

class FtpPlaceStoreTest : public voq::test::DatabaseTest {};

TEST_F(FtpPlaceStoreTest, ThePasswordIsKeptEncipheredAndReadBackForTheConnection) {
  FtpTestServer server;
  shell::save_ftp_place(conn(), {"LOJA1", "x", "y", "antiga", "z"});
  shell::save_ftp_place(
      conn(), {"LOJA1", server.address(), FtpTestServer::kUser, FtpTestServer::kPassword, "caixa"});

  const db::Value kept =
      conn()
          .open("SELECT tftp_pass FROM VOQ_Transfer_Tables_FTP_Place WHERE tftp_pkey = 'LOJA1'")
          .Fields(0)
          .Value();
  const db::Bytes bytes = kept.as_bytes();
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()).find(FtpTestServer::kPassword),
            std::string::npos);

  const auto place = shell::load_ftp_place(conn(), "loja1");
  ASSERT_TRUE(place);
  EXPECT_EQ(place->password, FtpTestServer::kPassword);
  EXPECT_EQ(place->folder, "caixa");
  FtpControl control;
  Cls_FTP ftp;
  ftp.FTP_Address(place->address);
  ftp.FTP_User(place->user);
  ftp.FTP_Pass(place->password);
  EXPECT_TRUE(ftp.Connect(control)) << ftp.last_error();

  EXPECT_FALSE(shell::load_ftp_place(conn(), "NENHUM"));
}

TEST_F(FtpPlaceStoreTest, APasswordEncipheredWithAnotherPhraseIsAnErrorNotAnEmptyPassword) {
  conn().execute(
      "INSERT INTO VOQ_Transfer_Tables_FTP_Place (tftp_pkey, tftp_ftp_address, tftp_pass)"
      " VALUES ('LOJA2', 'ftp.loja', ENCRYPTBYPASSPHRASE('outra frase', 'segredo'))");
  conn().execute(
      "INSERT INTO VOQ_Transfer_Tables_FTP_Place (tftp_pkey, tftp_ftp_address)"
      " VALUES ('LOJA3', 'ftp.loja')");
  try {
    shell::load_ftp_place(conn(), "LOJA2");
    FAIL() << "no error";
  } catch (const FtpError& e) {
    EXPECT_STREQ(e.what(),
                 "A senha do local FTP \"LOJA2\" não pôde ser decifrada com a frase-senha desta "
                 "instalação.");
  }
  EXPECT_EQ(shell::load_ftp_place(conn(), "LOJA3")->password, "") << "no password kept";
}

}  // namespace
