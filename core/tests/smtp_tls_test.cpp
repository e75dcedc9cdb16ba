// The mail the program sends itself over TLS: with "SSL" from the first byte, with "STARTTLS"
// after the server offers it; the login and the message travel only once the connection is
// secured, and a certificate the workstation does not trust, a server without STARTTLS or the
// wrong TLS choice for the port stop the mail with a Portuguese reason, never silently in clear.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/mail/smtp_mail.h"
#include "core/tests/smtp_stand_in.h"
#include "core/tests/smtp_tls_stand_in.h"

namespace {

using voq::test::SmtpTlsStandIn;

core::SmtpSettings settings(int port, bool ssl, bool starttls, std::string trusted) {
  core::SmtpSettings s;
  s.server = "127.0.0.1";
  s.port = port;
  s.user = "vendas";
  s.password = "s3gredo";
  s.from = "vendas@empresa.com.br";
  s.ssl = ssl;
  s.starttls = starttls;
  s.trusted_certificates = std::move(trusted);
  return s;
}

core::SmtpMessage message(const std::string& attachment) {
  return {{"cliente@padaria.com.br"}, "Orçamento Nº 1", "Segue o orçamento.", {attachment}};
}

class SmtpTlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = std::filesystem::temp_directory_path() /
            ("voq_smtp_tls_" + std::to_string(getpid()) + ".pdf");
    std::ofstream(file_) << "%PDF-1.4 orçamento\n";
  }
  void TearDown() override { std::filesystem::remove(file_); }
  std::string file() const { return file_.string(); }

 private:
  std::filesystem::path file_;
};

TEST_F(SmtpTlsTest, SslAndStartTlsDeliverTheMailOverTheSecuredConnection) {
  for (const auto mode : {SmtpTlsStandIn::Mode::Ssl, SmtpTlsStandIn::Mode::StartTls}) {
    const bool ssl = mode == SmtpTlsStandIn::Mode::Ssl;
    SmtpTlsStandIn server(mode);
    const auto failure =
        core::send_smtp(settings(server.port(), ssl, !ssl, server.certificate()), message(file()));
    EXPECT_EQ(failure, std::nullopt) << (ssl ? "SSL" : "STARTTLS");
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u) << (ssl ? "SSL" : "STARTTLS");
    EXPECT_TRUE(mails[0].tls);
    EXPECT_EQ(mails[0].login, "vendas:s3gredo");
    EXPECT_EQ(mails[0].from, "vendas@empresa.com.br");
    EXPECT_EQ(mails[0].to, "cliente@padaria.com.br");
    EXPECT_NE(mails[0].data.find("Subject: =?UTF-8?B?"), std::string::npos);
    EXPECT_NE(mails[0].data.find("Content-Transfer-Encoding: base64"), std::string::npos);
  }
}

// What keeps a mail from going, each said in Portuguese with what to check; nothing is sent.
TEST_F(SmtpTlsTest, AnUntrustedOrMissingTlsStopsTheMailWithItsReason) {
  struct Case {
    const char* name;
    SmtpTlsStandIn::Mode mode;
    bool ssl, starttls, trusted;
    const char* reason;
  };
  const Case cases[] = {
      {"untrusted certificate, SSL", SmtpTlsStandIn::Mode::Ssl, true, false, false,
       "O certificado do servidor de e-mail 127.0.0.1 não é reconhecido como confiável"},
      {"untrusted certificate, STARTTLS", SmtpTlsStandIn::Mode::StartTls, false, true, false,
       "O certificado do servidor de e-mail 127.0.0.1 não é reconhecido como confiável"},
      {"SSL ticked for a STARTTLS port", SmtpTlsStandIn::Mode::StartTls, true, false, true,
       "Não foi possível estabelecer a conexão segura (SSL/TLS) com o servidor de e-mail"},
  };
  for (const Case& c : cases) {
    SmtpTlsStandIn server(c.mode);
    const auto failure = core::send_smtp(
        settings(server.port(), c.ssl, c.starttls, c.trusted ? server.certificate() : ""),
        message(file()));
    ASSERT_TRUE(failure.has_value()) << c.name;
    EXPECT_EQ(failure->rfind(c.reason, 0), 0u) << c.name << ": " << *failure;
    EXPECT_TRUE(server.mails().empty()) << c.name;
  }
  // STARTTLS asked of a server that does not offer it: the login never goes in clear.
  voq::test::SmtpStandIn plain;
  const auto failure = core::send_smtp(settings(plain.port(), false, true, ""), message(file()));
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->rfind("O servidor de e-mail 127.0.0.1 não oferece STARTTLS", 0), 0u)
      << *failure;
  EXPECT_TRUE(plain.mails().empty());
}

}  // namespace
