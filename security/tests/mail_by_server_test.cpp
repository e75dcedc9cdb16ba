// The mail the program sends itself when no desktop mail program takes it: through the
// branch's SMTP server, logging in with the password kept encrypted (deciphered by the hook
// the program's start installs), the attachment in base 64, the generated file removed after;
// a missing server or a refusal is said, never silent.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "core/mail/smtp_mail.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/services/hook_registry.h"
#include "core/settings/marn_generic_settings.h"
#include "core/tests/smtp_stand_in.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "security/screens/security_services.h"
#include "security/secrets/secret_setting.h"
#include "security/tests/security_test_support.h"

namespace {

namespace fs = std::filesystem;
using voq::test::SmtpStandIn;

constexpr const char* kNoXdg =
    "Não foi possível abrir o cliente de e-mail: o programa xdg-email (pacote xdg-utils) não "
    "está instalado neste computador.\r\n\r\n";
constexpr const char* kXdgFailed =
    "Não foi possível abrir o cliente de e-mail: o programa xdg-email não encontrou um programa "
    "de e-mail configurado neste computador.\r\n\r\n";

class MailByServerTest : public security_test::SecurityTest {
 protected:
  void SetUp() override {
    SecurityTest::SetUp();
    security::register_security_services();
    // The program's start gives the mail the stored password through the secret settings.
    core::services::install(
        core::mail_services().secret_setting,
        [](db::Connection& conn, const std::string& key, const std::string& branch) {
          return security::GetSecretSetting(conn, key, branch);
        });
    Session().BranchCode = "001";
    root_ = fs::temp_directory_path() / ("voq_mail_" + database_name());
    fs::create_directories(root_ / "bin");
    saved_path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (root_ / "bin").c_str(), 1);
    frmPreview_Crystal::set_launcher({});  // the real one: it starts the program and waits
    file_ = (root_ / "Pedido.pdf").string();
    std::ofstream(file_) << "%PDF-1.4 conteúdo do pedido\n";
    extra_ = (root_ / "tabela.txt").string();
    std::ofstream(extra_) << "tabela de preços";
  }
  void TearDown() override {
    setenv("PATH", saved_path_.c_str(), 1);
    core::register_security(nullptr);
    fs::remove_all(root_);
    SecurityTest::TearDown();
  }
  // The branch's mail settings, as the NF-e settings window saves them.
  void configure(int port) {
    auto save = [](const char* key, const std::string& value) {
      Marn_Generic::SaveSetting(key, "S", value, "", "VoqMarn", {}, "001");
    };
    save("NFE_MAIL_SMTP", "127.0.0.1");
    save("NFE_SEND_MAIL_SMTP_PORT", std::to_string(port));
    save("NFE_MAIL_User", "vendas");
    save("NFE_MAIL_From", "vendas@empresa.com.br");
    security::SaveSecretSetting(global(), "NFE_MAIL_Pass", "s3gredo", "", "VoqMarn", "001");
  }
  // An xdg-email that finds no mail program, as on a machine without a desktop.
  void failing_xdg_email() {
    const fs::path tool = root_ / "bin" / "xdg-email";
    std::ofstream(tool) << "#!/bin/sh\nexit 3\n";
    chmod(tool.c_str(), 0755);
  }
  bool send(const std::string& to) {
    return frmPreview_Crystal::compose_mail(to, "Pedido Nº 1", {file_}, {extra_});
  }

  ui_test::TestHost host;
  fs::path root_;
  std::string saved_path_, file_, extra_;
};

// The part of the message that follows the headers of the named attachment.
std::string attachment_body(const std::string& data, const std::string& name) {
  const std::size_t part = data.find("filename=\"" + name + "\"");
  if (part == std::string::npos) return {};
  const std::size_t start = data.find("\r\n\r\n", part) + 4;
  return data.substr(start, data.find("\r\n--", start) - start);
}

TEST_F(MailByServerTest, AFailingMailToolFallsBackToTheServerAndTheFileGoes) {
  SmtpStandIn server;
  configure(server.port());
  failing_xdg_email();
  host.answer(
      "A mensagem foi enviada para ana@cliente.com.br, bia@cliente.com.br pelo servidor de "
      "e-mail 127.0.0.1.",
      ui::vbOK);
  EXPECT_TRUE(send("ana@cliente.com.br; -x@y.com; bia@cliente.com.br"));

  const std::vector<SmtpStandIn::Mail> mails = server.mails();
  ASSERT_EQ(mails.size(), 1u);
  const SmtpStandIn::Mail& mail = mails[0];
  // The stored password is encrypted; the server gets it in clear, deciphered.
  EXPECT_NE(Marn_Generic::GetSetting("NFE_MAIL_Pass", &global(), "001").rfind("ENC1:", 0),
            std::string::npos);
  EXPECT_EQ(mail.login, "vendas:s3gredo");
  EXPECT_EQ(mail.from, "vendas@empresa.com.br");
  EXPECT_EQ(mail.to, (std::vector<std::string>{"ana@cliente.com.br", "bia@cliente.com.br"}));
  EXPECT_NE(mail.data.find("Subject: =?UTF-8?B?"), std::string::npos);
  EXPECT_NE(mail.data.find("Content-Transfer-Encoding: base64"), std::string::npos);
  EXPECT_EQ(SmtpStandIn::decode64(attachment_body(mail.data, "Pedido.pdf")),
            "%PDF-1.4 conteúdo do pedido\n");
  EXPECT_EQ(SmtpStandIn::decode64(attachment_body(mail.data, "tabela.txt")), "tabela de preços");
  // The generated file goes right after the send; the user's own extra attachment stays.
  EXPECT_FALSE(fs::exists(file_));
  EXPECT_TRUE(fs::exists(extra_));
}

TEST_F(MailByServerTest, WhatKeepsTheMailFromGoingIsSaid) {
  // No server set: the message names the field and the window, and nothing is sent.
  host.answer(std::string(kNoXdg) +
                  "O envio pelo servidor de e-mail não está configurado: informe o \"Servidor "
                  "SMTP\" em Sistema › Painel de Controle › Nota Fiscal Eletrônica, aba "
                  "\"Configuração de E-Mail\", filial 001.",
              ui::vbOK);
  EXPECT_FALSE(send("ana@cliente.com.br"));

  // The server refuses the recipient: its own reply is shown, and the file is gone all the same.
  SmtpStandIn server({"ana@cliente.com.br"});
  configure(server.port());
  failing_xdg_email();
  host.answer(std::string(kXdgFailed) +
                  "O servidor de e-mail 127.0.0.1 recusou a mensagem: 550 5.1.1 Caixa postal "
                  "inexistente: ana@cliente.com.br",
              ui::vbOK);
  EXPECT_FALSE(send("ana@cliente.com.br"));
  EXPECT_TRUE(server.mails().empty());
  EXPECT_FALSE(fs::exists(file_));
}

}  // namespace
