// The e-mail of an authorised document: the recipient's address is checked, the user confirms,
// the attachments are built and the NF-e module is asked to send, its answer reported.
#include "fiscal/screens/printing/nota_fiscal_mail.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/interop/mod_api.h"
#include "core/tests/connector_standin.h"
#include "core/tests/session_test.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/ui_test/test_host.h"

namespace fiscal {
namespace {

constexpr int kOk = ui::vbOK, kYes = ui::vbYes, kNo = ui::vbNo;  // the buttons pressed
const char* kCustomerInvalid =
    "O CLIENTE não possui e-mail cadastrado para envio de nf-e ou ele é inválido. Vá até o seu "
    "cadastro e informe um e-mail válido.";
const char* kNfeQuestion = "Confirma o envio da NF-e ao destinatário através de e-mail?.";

class NotaFiscalMailTest : public voq::test::SessionTest {
  // The stand-in answers this fixture's connector requests.
  voq::test::ConnectorStandin connector_standin_;

 protected:
  void SetUp() override {
    SessionTest::SetUp();
    ::unsetenv("COMPANION_SIM_MODE");
    const auto sim = voq::test::connector_standin();
    ASSERT_TRUE(std::filesystem::exists(sim)) << "build companion_sim first: " << sim;
    conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'NFE_MODULE'",
                   {db::Value(sim.string())});
    conn().execute_script(
        "INSERT INTO Fiscal_Series (seri_pkey, seri_modelo) VALUES ('1', '55'), "
        "('S', ' nfse ');"
        "INSERT INTO Distributor (dist_pkey, dist_nfe_mail) VALUES ('D1', 'compras@fornecedor');");
    mail_attachment_builders().danfe = [this](const std::string& d, const std::string& s) {
      built.push_back("DANFE " + d + " " + s);
    };
    mail_attachment_builders().nfse_pdf = [this](const std::string& d, const std::string& s) {
      built.push_back("NFSE " + d + " " + s);
    };
  }
  void TearDown() override {
    mail_attachment_builders() = {};
    ::unsetenv("COMPANION_SIM_MODE");
    SessionTest::TearDown();
  }
  // A document of its own customer with that NF-e address.
  void document(const std::string& key, const db::Value& email, const std::string& series = "1",
                const std::string& customer = "", const db::Value& supplier = db::Value::null()) {
    const std::string cust = customer.empty() ? "C-" + key : customer;
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_email_nfe) VALUES ($1, $2) ON CONFLICT DO NOTHING",
        {db::Value(cust), email});
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_cust_fkey, fiou_dist_fkey, fiou_seri, "
        "fiou_site) VALUES ($1, $2, $3, $4, '01')",
        {db::Value(key), db::Value(cust), supplier, db::Value(series)});
  }
  std::vector<std::string> requests() {
    std::vector<std::string> out;
    db::Recordset rs = conn().open(
        "SELECT itms_subject || '|' || itms_sended_value || '|' || itms_site FROM "
        "VOQ_Interop_Messages WHERE itms_type = 'REQUEST' ORDER BY itms_datetime, itms_pkey");
    for (; !rs.EOF_(); rs.MoveNext()) out.push_back(rs.Fields(0).Value().text_or_empty());
    return out;
  }

  std::vector<std::string> built;
  ui_test::TestHost host;
};

TEST_F(NotaFiscalMailTest, AnAddressNeedsAnAtSignAnywhere) {
  struct Case {
    const char* email;
    bool valid;
  } cases[] = {{"   ", false}, {"cliente.com", false}, {"@cliente", true}, {"cliente@", true}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.email);
    const std::string key = "N" + std::to_string(++n);
    document(key, db::Value(c.email));
    if (c.valid)
      host.answer(kNfeQuestion, kNo);  // declined: nothing built, nothing sent
    else
      host.answer(kCustomerInvalid, kOk);
    EXPECT_FALSE(Cls_NotaFiscal::Send_NFE_Mail(key));
  }
  document("NULL", db::Value::null());
  host.answer(kCustomerInvalid, kOk);
  EXPECT_FALSE(Cls_NotaFiscal::Send_NFE_Mail("NULL"));
  EXPECT_TRUE(built.empty());
  EXPECT_TRUE(requests().empty());
}

TEST_F(NotaFiscalMailTest, AnNfeIsMailedThroughTheModuleWithItsAttachments) {
  document("NF", db::Value("cliente@loja.com"));
  host.answer(kNfeQuestion, kYes);
  host.answer(
      "A NF-e foi enviada por e-mail com sucesso. Confirme seu recebimento junto ao "
      "cliente.",
      kOk);
  EXPECT_TRUE(Cls_NotaFiscal::Send_NFE_Mail("NF"));
  EXPECT_EQ(built, (std::vector<std::string>{"DANFE NF 01"}));
  EXPECT_EQ(requests(), (std::vector<std::string>{"SENDMAIL_NFE|NF|01"}));
}

TEST_F(NotaFiscalMailTest, TheDefaultConsumersSupplierDocumentGoesToTheSupplierAsAnNfse) {
  // The consumer has no address; the supplier has one. A " nfse " series mails an NFS-e.
  document("NS", db::Value(""), "S", kDefaultConsumer, db::Value("D1"));
  host.answer("Confirma o envio da NFS-e ao destinatário através de e-mail?.", kYes);
  ::setenv("COMPANION_SIM_MODE", "fail", 1);
  host.answer(
      "O Módulo VoqMarn 5.0 NFS-e não conseguiu enviar o e-mail devido ao erro "
      "abaixo:\r\n\r\nFalha simulada no módulo.",
      kOk);
  EXPECT_FALSE(Cls_NotaFiscal::Send_NFE_Mail("NS"));
  EXPECT_EQ(built, (std::vector<std::string>{"NFSE NS 01"}));
  EXPECT_EQ(requests(), (std::vector<std::string>{"SENDMAIL_NFSE|NS|01"}));
}

}  // namespace
}  // namespace fiscal
