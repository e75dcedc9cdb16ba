// The NF-e module program (voqmarn-nfe) against the local stand-in of the authority: the
// documents an office issues are built, validated, signed and authorised, their nfeProc stored
// by the return pass; a refusal shows the authority's reason and changes nothing else; a
// duplicate and an unanswered sending are settled by the situation query; the cancellation and
// the correction letter go as signed events; the certificate's password is in no table, file
// or log in clear; an authorised note and the settings window's test message are mailed through
// the branch's mail server.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/interop/Cls_Interop.h"
#include "core/settings/marn_generic_settings.h"
#include "core/tests/connector_standin.h"
#include "core/tests/smtp_stand_in.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/nfe/return_pass.h"
#include "fiscal/nfe/tests/nfe_document_fixture.h"
#include "fiscal/nfe/xml/nfe_schema_validator.h"
#include "fiscal/nfe_events/event_store.h"
#include "fiscal/nfe_transmission/tests/authority_standin.h"
#include "fiscal/screens/nfe_admin/mail_attachments.h"
#include "fiscal/screens/nfe_config/frmNFE_Config.h"
#include "fiscal/screens/nfe_events/frmCCe.h"
#include "fiscal/screens/nfe_events/frmNFE_Cancelamento.h"
#include "platform/ui_test/test_host.h"
#include "security/secrets/secret_setting.h"

namespace fiscal::nfe_transmission::test {
namespace {

constexpr const char* kPassword = "Senh@-A1-secreta";
constexpr const char* kCsc = "CSC-TOKEN-SECRETO-123";
const char* const kSite = "001";

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class TransmissionTest : public voq::test::SessionTest {
  // The stand-in answers this fixture's connector requests.
  voq::test::ConnectorStandin connector_standin_;

 protected:
  static void SetUpTestSuite() {
    base = fs::temp_directory_path() / ("nfe_tx_" + std::to_string(::getpid()));
    pki = new TestPki(TestPki::make(base / "pki", kPassword));
  }
  static void TearDownTestSuite() {
    delete pki;
    fs::remove_all(base);
  }
  void SetUp() override {
    SessionTest::SetUp();
    sign_in();
    docs.registers();
    root = base / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    standin = std::make_unique<AuthorityStandin>(*pki, root / "sefaz");
    standin->serve(conn());
    const auto save = [&](const char* key, const std::string& value) {
      Marn_Generic::SaveSetting(key, "S", value, "", "NFe", "", kSite);
    };
    save("NFE_UNINFE_PATH", (root / "uninfe").string());
    save("NFE_CERT_A1_ARQUIVO", pki->a1.string());
    save("NFE_WS_CA_ARQUIVO", pki->ca_cert.string());
    save("NFE_WS_TIMEOUT", "30");
    save("NFE_CSC_ID", "000001");
    security::SaveSecretSetting(conn(), "NFE_CERT_A1_SENHA", kPassword, "", "NFe", kSite);
    security::SaveSecretSetting(conn(), "NFE_CSC_TOKEN", kCsc, "", "NFe", kSite);
    Marn_Generic::SaveSetting("NFE_MODULE", "S", (fs::path(VOQ_APP_DIR) / "voqmarn-nfe").string(),
                              "", "VoqMarn");
    nfe_events::event_wait().wait = [](long) {};
  }
  void TearDown() override {
    nfe_events::event_wait().wait = nullptr;
    standin.reset();
    SessionTest::TearDown();
  }

  // One request to the NF-e module program, as the program sends it; the module's answer.
  bool request(const std::string& subject, const std::string& value, std::string& error) {
    Cls_Interop interop;
    interop.set_program_folder(VOQ_APP_DIR);
    std::string id;
    return interop.Send_Message(Cls_Interop::kModuloConector, subject, id, "", value, error, kSite,
                                true);
  }
  // Sent for authorisation and the returns read, as the workbench does after the request.
  void send(const std::string& doc) {
    std::string error;
    ASSERT_TRUE(request("GENERATE_NFE_400", doc, error)) << error;
    nfe::Processar_Retornos_UniNFE({kSite});
  }
  std::string column(const std::string& doc, const std::string& col) {
    db::Recordset rs = conn().open(
        "SELECT COALESCE(" + col + "::text, '') FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
        {db::Value(doc)});
    return rs.Fields(0).Value().text_or_empty();
  }
  // What xmlsec1 says of the stored document's signature, with the test authority.
  int verify_stored(const std::string& doc) {
    const fs::path file = root / (doc + "-proc.xml");
    std::ofstream(file) << column(doc, "fiou_nfe_xml");
    return run({"/usr/bin/xmlsec1", "--verify", "--trusted-pem", pki->ca_cert.string(),
                "--id-attr:Id", "http://www.portalfiscal.inf.br/nfe:infNFe", file.string()});
  }
  void expect_authorised(const std::string& doc) {
    EXPECT_EQ(column(doc, "fiou_nfe_situacao"), "100-Autorizado o uso da NF-e");
    EXPECT_EQ(column(doc, "fiou_nfe_protocolo").size(), 15u);
    const std::string stored = column(doc, "fiou_nfe_xml");
    EXPECT_EQ(stored.rfind("<nfeProc", 0), 0u) << stored.substr(0, 200);
    EXPECT_NE(stored.find("<protNFe"), std::string::npos);
    const nfe::xml::ValidationResult v = nfe::xml::validate(stored, nfe::xml::NfeSchema::NfeProc);
    EXPECT_TRUE(v.valid()) << v.text();
    EXPECT_EQ(verify_stored(doc), 0);
  }
  std::string last_call() const {
    const std::vector<std::string> calls = standin->calls();
    return calls.empty() ? std::string() : calls.back();
  }

  static inline fs::path base;
  static inline TestPki* pki = nullptr;
  fs::path root;
  std::unique_ptr<AuthorityStandin> standin;
  nfe::test::NfeDocumentFixture docs;
  ui_test::TestHost host;
};

TEST_F(TransmissionTest, TheDocumentsOfAnOfficeAreAuthorisedAndTheirNfeProcStored) {
  const struct {
    const char* doc;
    void (nfe::test::NfeDocumentFixture::*make)(const std::string&);
    const char* number;
  } kinds[] = {
      {"ST", &nfe::test::NfeDocumentFixture::interstate_st_sale, "0000000201"},
      {"DIFAL", &nfe::test::NfeDocumentFixture::consumer_difal_sale, "0000000202"},
      {"SIMPLES", &nfe::test::NfeDocumentFixture::simples_sale, "0000000203"},
      {"FRETE", &nfe::test::NfeDocumentFixture::freight_discount_sale, "0000000204"},
      {"NFCE", &nfe::test::NfeDocumentFixture::consumer_nfce, "0000000205"},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.doc);
    (docs.*k.make)(k.doc);
    conn().execute("UPDATE Fiscal_Document_Out SET fiou_docu_numb = $2 WHERE fiou_pkey = $1",
                   {db::Value(k.doc), db::Value(k.number)});
    send(k.doc);
    expect_authorised(k.doc);
    EXPECT_EQ(last_call(), "NFeAutorizacao4|enviNFe|schema=ok|signature=ok|100");
  }
  // The goods return refers to the authorised sale by its key, and is authorised in turn.
  docs.goods_return("DEVOL", "FRETE");
  send("DEVOL");
  expect_authorised("DEVOL");
  const std::string devol = column("DEVOL", "fiou_nfe_xml");
  EXPECT_NE(devol.find("<finNFe>4</finNFe>"), std::string::npos);
  EXPECT_NE(devol.find("<refNFe>" + column("FRETE", "fiou_nfe_chave_acesso") + "</refNFe>"),
            std::string::npos);

  // The NFC-e carries its QR code, outside the signature, with the CSC's hash.
  EXPECT_NE(column("NFCE", "fiou_nfe_xml").find("</infNFe><infNFeSupl><qrCode>"),
            std::string::npos);
  db::Recordset qr = conn().open(
      "SELECT fiex_nfe_qrCode FROM Fiscal_Document_Out_Ex WHERE fiex_fiou_fkey = 'NFCE'");
  EXPECT_NE(qr.Fields(0).Value().text_or_empty().find(
                "?p=" + column("NFCE", "fiou_nfe_chave_acesso") + "|2|2|1|"),
            std::string::npos);

  // The password and the CSC are in no table, return file, message or log in clear.
  const db::ConnectionParams& p = conn().params();
  const fs::path dump = root / "dump.sql";
  ASSERT_EQ(run({"/bin/sh", "-c",
                 "PGPASSWORD=\"$0\" /usr/lib/postgresql/15/bin/pg_dump -h \"$1\" -U \"$2\" \"$3\" "
                 "> \"$4\"",
                 p.password, p.server, p.user, p.database, dump.string()}),
            0);
  std::string everything = read(dump) + read(root / "sefaz" / "log");
  for (const auto& f : fs::recursive_directory_iterator(root / "uninfe"))
    if (f.is_regular_file()) everything += read(f.path());
  EXPECT_GT(everything.size(), 10000u);
  EXPECT_EQ(everything.find(kPassword), std::string::npos);
  EXPECT_EQ(everything.find(kCsc), std::string::npos);
}

TEST_F(TransmissionTest, TheSettingsWindowGetsTheCertificatesNameFromTheModule) {
  Cls_Interop interop;
  interop.set_program_folder(VOQ_APP_DIR);
  std::string id, error;
  ASSERT_TRUE(interop.Send_Message(Cls_Interop::kModuloNFe, "GET_CERTIFICATE_NAME", id, "", "",
                                   error, kSite, true))
      << error;
  EXPECT_EQ(interop.Get_Simple_Response(id), "EMPRESA TESTE LTDA:11222333000181");
  // A wrong password is told, never shown.
  security::SaveSecretSetting(conn(), "NFE_CERT_A1_SENHA", "outra", "", "NFe", kSite);
  EXPECT_FALSE(interop.Send_Message(Cls_Interop::kModuloNFe, "GET_CERTIFICATE_NAME", id, "", "",
                                    error, kSite, true));
  EXPECT_EQ(error, "A senha do certificado digital A1 não confere.");
}

TEST_F(TransmissionTest, TheSettingsWindowKeepsTheSecretsEncryptedAndAsksTheServiceStatus) {
  for (const char* key : {"NFE_CERT_A1_ARQUIVO", "NFE_CERT_A1_SENHA", "NFE_CSC_TOKEN"})
    conn().execute("DELETE FROM VOQ_Setting WHERE sett_pkey = $1", {db::Value(key)});
  frmNFE_Config f;
  f.Load();
  f.Show();
  f.tabConfig.user_select_tab(3);
  EXPECT_EQ(f.txtA1_Senha.Text(), "");
  f.txtA1_Arquivo.user_replace(pki->a1.string());
  f.txtA1_Senha.user_replace(kPassword);
  f.txtCSC_Token.user_replace(kCsc);
  host.answer("A SEFAZ respondeu: 107-Serviço em Operação", 1);
  f.cmdStatus.user_click();
  EXPECT_EQ(last_call(), "NFeStatusServico4|consStatServ|schema=ok|signature=ok|107");
  for (const auto& [key, clear] :
       {std::pair{"NFE_CERT_A1_SENHA", kPassword}, std::pair{"NFE_CSC_TOKEN", kCsc}}) {
    db::Recordset rs =
        conn().open("SELECT sett_valu FROM VOQ_Setting WHERE sett_pkey = $1 AND sett_site = $2",
                    {db::Value(key), db::Value(kSite)});
    const std::string stored = rs.Fields(0).Value().text_or_empty();
    EXPECT_EQ(stored.rfind("ENC1:", 0), 0u) << key;
    EXPECT_EQ(stored.find(clear), std::string::npos) << key;
    EXPECT_EQ(security::GetSecretSetting(conn(), key, kSite), clear);
  }
  f.Unload();
}

TEST_F(TransmissionTest, ARefusalShowsTheAuthoritysReasonAndChangesNothingElse) {
  docs.interstate_st_sale("D");
  const std::string before = column("D", "fiou_stat") + "|" + column("D", "fiou_valu");
  standin->scenario("rejeitar");
  send("D");
  EXPECT_EQ(column("D", "fiou_nfe_situacao"), "778-Rejeição: Informado NCM inexistente [nItem:1]");
  EXPECT_EQ(column("D", "fiou_nfe_protocolo"), "");
  EXPECT_EQ(column("D", "fiou_nfe_xml"), "");
  EXPECT_EQ(column("D", "fiou_stat") + "|" + column("D", "fiou_valu"), before);
  // Sent again once corrected, it is authorised; once authorised it is not sent again.
  standin->scenario("autorizar");
  send("D");
  expect_authorised("D");
  const std::size_t calls = standin->calls().size();
  std::string error;
  EXPECT_FALSE(request("GENERATE_NFE_400", "D", error));
  EXPECT_EQ(error.rfind("A NF-e já está autorizada pela SEFAZ (protocolo ", 0), 0u) << error;
  EXPECT_EQ(standin->calls().size(), calls);
}

TEST_F(TransmissionTest, ADocumentThatFailsTheSchemaIsNotSentAndTheFieldIsNamed) {
  docs.interstate_st_sale("D");
  conn().execute(
      "UPDATE Fiscal_Document_Out_Item SET fiot_prod_ncm = '6109A' WHERE fiot_fiou_fkey = 'D'");
  std::string error;
  EXPECT_FALSE(request("GENERATE_NFE_400", "D", error));
  EXPECT_NE(error.find("NCM"), std::string::npos) << error;
  EXPECT_NE(error.find("não foi enviada"), std::string::npos) << error;
  EXPECT_TRUE(standin->calls().empty());
}

TEST_F(TransmissionTest, ADuplicateAndAnUnansweredSendingAreSettledByTheSituation) {
  docs.interstate_st_sale("DUP");
  standin->scenario("duplicar");
  send("DUP");
  expect_authorised("DUP");
  EXPECT_EQ(last_call(), "NFeConsultaProtocolo4|consSitNFe|schema=ok|signature=ok|100");

  // The answer comes after the time-out: the document is pending, then the situation query
  // finds it authorised.
  docs.simples_sale("LATE");
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_docu_numb = '0000000301' WHERE fiou_pkey = 'LATE'");
  Marn_Generic::SaveSetting("NFE_WS_TIMEOUT", "S", "1", "", "NFe", "", kSite);
  standin->scenario("atrasar:3");
  send("LATE");
  // The authority answered after the time-out; the query goes once it has the document.
  for (int i = 0; i < 400 && last_call().rfind("NFeAutorizacao4|", 0) != 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  Marn_Generic::SaveSetting("NFE_WS_TIMEOUT", "S", "30", "", "NFe", "", kSite);
  EXPECT_EQ(column("LATE", "fiou_nfe_protocolo"), "");
  EXPECT_NE(column("LATE", "fiou_nfe_situacao").find("não respondeu"), std::string::npos)
      << column("LATE", "fiou_nfe_situacao");
  standin->scenario("autorizar");
  std::string error;
  ASSERT_TRUE(request("CONSULTAR_SITUACAO_NFE", "LATE", error)) << error;
  nfe::Processar_Retornos_UniNFE({kSite});
  expect_authorised("LATE");

  // Asynchronous: a receipt, then its query.
  docs.freight_discount_sale("ASYNC");
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_docu_numb = '0000000302' WHERE fiou_pkey = 'ASYNC'");
  Marn_Generic::SaveSetting("NFE_ENVIO_SINCRONO", "S", "0", "", "NFe", "", kSite);
  send("ASYNC");
  expect_authorised("ASYNC");
  EXPECT_EQ(last_call(), "NFeRetAutorizacao4|consReciNFe|schema=ok|signature=ok|100");
  EXPECT_NE(column("ASYNC", "fiou_nfe_lote_recibo"), "");
}

TEST_F(TransmissionTest, CancellationAndCorrectionLetterGoAsSignedEvents) {
  docs.interstate_st_sale("D");
  send("D");
  expect_authorised("D");
  // Without titles: what is tried here is the event, not the receivables' reversal (finance's).
  conn().execute("DELETE FROM Account_ToReceive WHERE tore_fiou_fkey = 'D'");
  conn().execute(
      "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo) VALUES ('OUT', 'Venda', 'S')"
      " ON CONFLICT DO NOTHING");
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_stat = '4', fiou_moty_fkey = 'OUT' WHERE fiou_pkey = "
      "'D'");

  host.answer("Confirma a transmissão de Evento de CC-e para SEFAZ?", ui::vbYes);
  {
    frmCCe letter;
    letter.Fiou_Pkey("D");
    letter.Show();
    letter.txtCorrecao.user_replace("Peso bruto correto: 12,5 kg");
    letter.cmdGerar.user_click();
    EXPECT_EQ(letter.txtRetorno.Text().substr(0, 4), "135-") << letter.txtRetorno.Text();
    letter.Unload();
  }
  EXPECT_EQ(last_call(), "NFeRecepcaoEvento4|envEvento|schema=ok|signature=ok|135");

  // A refused cancellation changes nothing; a registered one cancels the document.
  const char* question = "Confirma a transmissão de Evento de Cancelamento de NF-e para SEFAZ?";
  for (const char* scenario : {"rejeitar", "autorizar"}) {
    SCOPED_TRACE(scenario);
    standin->scenario(scenario);
    host.answer(question, ui::vbYes);
    frmNFE_Cancelamento cancel;
    cancel.Fiou_Pkey("D");
    cancel.Show();
    cancel.txtCorrecao.user_replace("Pedido cancelado pelo cliente antes da entrega");
    cancel.cmdGerar.user_click();
    const bool registered = std::string(scenario) == "autorizar";
    EXPECT_EQ(cancel.txtRetorno.Text().substr(0, 4), registered ? "135-" : "501-")
        << cancel.txtRetorno.Text();
    // A status the status table lacks still shows the authority's reason.
    if (!registered)
      EXPECT_NE(cancel.txtRetorno.Text().find("Motivo informado pela SEFAZ: Rejeição: Prazo de "
                                              "cancelamento superior ao previsto na Legislação"),
                std::string::npos)
          << cancel.txtRetorno.Text();
    EXPECT_EQ(column("D", "fiou_stat"), registered ? "6" : "4");
    EXPECT_EQ(column("D", "fiou_nfe_canc_protocolo").empty(), !registered);
    cancel.Unload();
  }
  EXPECT_EQ(last_call(), "NFeRecepcaoEvento4|envEvento|schema=ok|signature=ok|135");

  // The registered events are kept as their procEventoNFe, valid and signed.
  int events = 0;
  for (const auto& f : fs::recursive_directory_iterator(root / "uninfe")) {
    const std::string name = f.path().filename().string();
    if (name.find("-procEventoNFe.xml") == std::string::npos) continue;
    SCOPED_TRACE(name);
    ++events;
    const nfe::xml::ValidationResult v =
        nfe::xml::validate(read(f.path()), nfe::xml::NfeSchema::ProcEventoNfe);
    EXPECT_TRUE(v.valid()) << v.text();
    EXPECT_EQ(
        run({"/usr/bin/xmlsec1", "--verify", "--trusted-pem", pki->ca_cert.string(), "--id-attr:Id",
             "http://www.portalfiscal.inf.br/nfe:infEvento", f.path().string()}),
        0);
  }
  EXPECT_EQ(events, 2);  // the correction letter and the cancellation
}

TEST_F(TransmissionTest, AnAuthorisedNoteAndTheTestMessageGoByTheBranchsMailServer) {
  voq::test::SmtpStandIn server;
  const auto save = [&](const char* key, const std::string& value) {
    Marn_Generic::SaveSetting(key, "S", value, "", "NFe", "", kSite);
  };
  save("NFE_MAIL_SMTP", "127.0.0.1");
  save("NFE_SEND_MAIL_SMTP_PORT", std::to_string(server.port()));
  save("NFE_MAIL_User", "nfe");
  save("NFE_MAIL_From", "nfe@empresa.com.br");
  save("NFE_MAIL_Cco", "copia@empresa.com.br");
  security::SaveSecretSetting(conn(), "NFE_MAIL_Pass", "m@il-secreto", "", "NFe", kSite);
  fiscal::install_mail_attachments();
  const char* question = "Confirma o envio da NF-e ao destinatário através de e-mail?.";
  const std::string failed =
      "O Módulo VoqMarn 5.0 NF-e não conseguiu enviar o e-mail devido ao erro abaixo:\r\n\r\n";

  // A note not yet authorised has no XML to mail: the module says so and nothing goes.
  docs.interstate_st_sale("ST");
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_docu_numb = '0000000301' WHERE fiou_pkey ="
      " 'ST'");
  conn().execute(
      "UPDATE Customer SET cust_email_nfe = 'compras@cliente.com.br' WHERE cust_pkey ="
      " (SELECT fiou_cust_fkey FROM Fiscal_Document_Out WHERE fiou_pkey = 'ST')");
  host.answer(question, ui::vbYes);
  host.answer(failed +
                  "A NF-e nº 0000000301 ainda não foi autorizada pela SEFAZ: não há XML "
                  "autorizado para enviar.",
              ui::vbOK);
  EXPECT_FALSE(Cls_NotaFiscal::Send_NFE_Mail("ST"));
  EXPECT_TRUE(server.mails().empty());
  EXPECT_EQ(column("ST", "fiou_nfe_email"), "0");

  // Authorised, it goes to the customer with its nfeProc and the DANFE of the month folder; the
  // blind copy is in the envelope only.
  send("ST");
  const std::string key = column("ST", "fiou_nfe_chave_acesso");
  const fs::path month =
      root / "uninfe" / "Enviado" / "Autorizados" / column("ST", "to_char(fiou_date, 'YYYYMM')");
  fs::create_directories(month);
  std::ofstream(month / (key + "-procNFe.pdf")) << "%PDF-1.4 DANFE";
  host.answer(question, ui::vbYes);
  host.answer(
      "A NF-e foi enviada por e-mail com sucesso. Confirme seu recebimento junto ao "
      "cliente.",
      ui::vbOK);
  EXPECT_TRUE(Cls_NotaFiscal::Send_NFE_Mail("ST"));
  EXPECT_EQ(column("ST", "fiou_nfe_email"), "1");  // no longer pending in the workbench
  std::vector<voq::test::SmtpStandIn::Mail> mails = server.mails();
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].login, "nfe:m@il-secreto");
  EXPECT_EQ(mails[0].from, "nfe@empresa.com.br");
  EXPECT_EQ(mails[0].to,
            (std::vector<std::string>{"compras@cliente.com.br", "copia@empresa.com.br"}));
  EXPECT_EQ(mails[0].data.find("copia@"), std::string::npos);
  const auto attached = [&](const std::string& name) {
    const std::string& data = mails[0].data;
    const std::size_t part = data.find("filename=\"" + name + "\"");
    if (part == std::string::npos) return std::string();
    const std::size_t start = data.find("\r\n\r\n", part) + 4;
    return voq::test::SmtpStandIn::decode64(data.substr(start, data.find("\r\n--", start) - start));
  };
  EXPECT_NE(attached(key + "-procNFe.xml").find(column("ST", "fiou_nfe_xml")), std::string::npos);
  EXPECT_EQ(attached(key + "-procNFe.pdf"), "%PDF-1.4 DANFE");

  // The settings window's test goes to the "De:" address; a setting missing is named, not
  // reported as a module that kept silent.
  frmNFE_Config f;
  f.Load();
  f.Show();
  f.tabConfig.user_select_tab(2);
  host.answer("Confirma envio de mensagem de teste para nfe@empresa.com.br?", ui::vbYes);
  host.answer(
      "Uma mensagem de teste foi enviada para nfe@empresa.com.br. Verifique se a mensagem "
      "chegou para confirmar que o envio de e-mail automático irá funcionar.",
      ui::vbOK);
  f.cmdMail_Test.user_click();
  mails = server.mails();
  ASSERT_EQ(mails.size(), 2u);
  EXPECT_EQ(mails[1].to, (std::vector<std::string>{"nfe@empresa.com.br"}));
  // A server that takes no connection is said in Portuguese, with the port tried.
  save("NFE_SEND_MAIL_SMTP_PORT", "1");
  host.answer("Confirma envio de mensagem de teste para nfe@empresa.com.br?", ui::vbYes);
  host.answer(
      "O Módulo VoqMarn 5.0 NF-e não conseguiu executar a mensagem devido ao erro "
      "abaixo:\r\n\r\nNão foi possível enviar o e-mail pelo servidor 127.0.0.1: não foi "
      "possível conectar a 127.0.0.1 na porta 1 (o servidor não aceitou a conexão): confira o "
      "servidor, a porta e as opções \"SSL\" e \"StartTLS\" em Sistema › Painel de Controle › "
      "Nota Fiscal Eletrônica, aba \"Configuração de E-Mail\".",
      ui::vbOK);
  f.cmdMail_Test.user_click();
  f.txtMail_SMTP.user_replace("");
  host.answer("Confirma envio de mensagem de teste para nfe@empresa.com.br?", ui::vbYes);
  host.answer(
      "O Módulo VoqMarn 5.0 NF-e não conseguiu executar a mensagem devido ao erro "
      "abaixo:\r\n\r\nO envio pelo servidor de e-mail não está configurado: informe o "
      "\"Servidor SMTP\" em Sistema › Painel de Controle › Nota Fiscal Eletrônica, aba "
      "\"Configuração de E-Mail\", filial 001.",
      ui::vbOK);
  f.cmdMail_Test.user_click();
  EXPECT_EQ(server.mails().size(), 2u);
  f.Unload();
}

}  // namespace
}  // namespace fiscal::nfe_transmission::test
