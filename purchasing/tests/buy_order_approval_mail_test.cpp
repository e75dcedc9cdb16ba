// The approval sheet's work tables and the approval e-mail of a purchase order: what the sheet
// gathers per item, a rebuild replacing the order's rows, the e-mails queued per approver with
// the sheet in the repository (through the connector's stand-in), and what is left when the
// mail service, the approvers or the connector fail.
#include "purchasing/buy_orders/browse/buy_order_approval_mail.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "core/interop/mod_api.h"
#include "core/screens/dialogs/frmMemo.h"
#include "core/screens/forms/form_instances.h"
#include "core/tests/connector_standin.h"
#include "platform/reports/page_output.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "purchasing/buy_orders/browse/buy_order_approval_sheet.h"
#include "purchasing/screens/buy_orders/browse/frmProduct_Request_Maintenance.h"
#include "purchasing/tests/buy_order_fixture.h"

namespace purchasing {
namespace {

namespace am = buy_orders::approval_mail;

// The PDF renderer of the desktop, which the tests do not load: a small file per export.
class PdfFile : public reports::PageOutput {
 public:
  void write_pdf(const reports::RenderedReport& report,
                 const std::filesystem::path& path) override {
    std::ofstream(path, std::ios::binary) << "%PDF-test " << report.pages.size();
  }
  std::vector<std::shared_ptr<reports::Printer>> printers() override { return {}; }
  std::shared_ptr<reports::Printer> choose_printer(const reports::RenderedReport&,
                                                   const std::shared_ptr<reports::Printer>&,
                                                   reports::PrinterChoice) override {
    return nullptr;
  }
};

class BuyOrderApprovalMailTest : public test::BuyOrderTest {
  // The stand-in answers this fixture's connector requests.
  voq::test::ConnectorStandin connector_standin_;

 protected:
  void SetUp() override {
    BuyOrderTest::SetUp();
    ::unsetenv("COMPANION_SIM_MODE");
    reports::register_page_output(std::make_shared<PdfFile>());
    conn().execute_script(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('P1', '1001',"
        " 'ARRUELA'), ('P2', '1002', 'BUCHA');"
        "INSERT INTO Distributor (dist_pkey, dist_desc) VALUES ('01000002', 'OUTRO');"
        "INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_dist_fkey, buyo_tota_valu) VALUES"
        " ('{A}', '100', '01000001', 50);"
        "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_qty,"
        " buoi_deli_qty, buoi_canc_qty, buoi_sell_code, buoi_sequ) VALUES ('A1', '{A}', 'P1', 5,"
        " 0, 0, '123', 1), ('A2', '{A}', 'P2', 2, 0, 0, NULL, 2);"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty) VALUES"
        " ('P1', '01', 7, 2), ('P1', '02', 3, 0);"
        "INSERT INTO Customer (cust_pkey, cust_alia) VALUES ('C1', ' LOJA ');"
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey, vivi_valu) VALUES"
        " ('V1', '0000000123', 'C1', 99.999);"
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_qty,"
        " seli_unit_pric) VALUES ('S1', 'V1', 'P1', 5, 12.345);"
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_dist_fkey, fiin_in___date)"
        " SELECT 'F' || n, n::text, CASE WHEN n <= 4 THEN '01000001' ELSE '01000002' END,"
        " TIMESTAMP '2024-01-01' + n * INTERVAL '1 day' FROM generate_series(1, 5) n;"
        "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey) SELECT"
        " 'I' || n, 'F' || n, 'P1' FROM generate_series(1, 5) n;");
  }
  void TearDown() override {
    reports::register_page_output(nullptr);
    ::unsetenv("COMPANION_SIM_MODE");
    Forms().unload<frmProduct_Request_Maintenance>();
    BuyOrderTest::TearDown();
  }
  std::string text(const std::string& sql) { return value(sql).to_text(); }
  // The mail service: account 2 with its deleted-items box 10 and outbox 11, the template, the
  // repository pool and two approvers by e-mail (one of them with two logins).
  void mail_service() {
    conn().execute_script(
        "INSERT INTO Email_Caixa (emcai_id, emcai_emcon_id, emcai_excluidos) VALUES (10, 2, 1);"
        "INSERT INTO Email_Caixa (emcai_id, emcai_emcon_id, emcai_saida) VALUES (11, 2, 1);"
        "INSERT INTO Email_Template (emtpl_id, emtpl_email_subject, emtpl_email_body) VALUES (7,"
        " 'Aprovar PC @NUMERO_PEDIDO de @FORNECEDOR', 'Pedido @NUMERO_PEDIDO: "
        "http://link.aprovacao.pedido @MEMO');"
        "INSERT INTO repositorio_pool (rpool_id, rpool_index_unidade) VALUES (5, ' 3 ');"
        "UPDATE VOQ_Setting SET sett_valu = '5' WHERE sett_pkey = 'ERP_REPSTR_ANEXOS_EMAIL';"
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('ERP_REPSTR_ANEXOS_EMAIL', '5'),"
        " ('ERP_PC_APROVACAO_EMAIL_TEMPLATE', '7'), ('ERP_PC_APROVACAO_EMAIL_CONTA', '2'),"
        " ('ERP_PC_APROVACAO_EMAIL_URL', 'https://aprovar/?pc={0}&u={1}&db={2}&a={3}') ON"
        " CONFLICT (upper(sett_pkey::text), btrim(coalesce(sett_site::text, ''))) DO UPDATE SET"
        " sett_valu = excluded.sett_valu;");
    conn().execute(
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('Report_Directory', $1) ON"
        " CONFLICT (upper(sett_pkey::text), btrim(coalesce(sett_site::text, ''))) DO UPDATE SET"
        " sett_valu = excluded.sett_valu",
        {db::Value(voq::test::source_path("purchasing/reports") + "/")});
    approver("E7", "Ana Aprovadora", 1, "0", "1000", "aprova1", "x");
    approver("E8", "Caio Aprovador", 2, "0", "1000", "aprova2", "x");
    conn().execute(
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_empl_fkey, cuse_stat) VALUES"
        " ('#U2', 'aprova3', 'E8', 0)");
    conn().execute(
        "UPDATE Buy_Order_Approvers SET boap_email_aprovacao = 1; UPDATE Employee SET"
        " empl_email_comercial = ' ana@empresa ' WHERE empl_pkey = 'E7'");
  }
  void run_mail(const std::string& memo) {
    Console& f = Forms().get<Console>();
    host.on_modal("frmMemo", [memo](ui::Form& form) {
      auto& m = static_cast<frmMemo&>(form);
      m.txtMemo.SetText(memo);
      m.cmdSave.user_click();
    });
    f.Gerar_Email_Aprovacao("{A}");
  }
  using Console = frmProduct_Request_Maintenance;
};

TEST_F(BuyOrderApprovalMailTest, TheSheetGathersEachItemAndARebuildReplacesTheOrdersRows) {
  for (int i = 0; i < 2; ++i) buy_orders::approval_sheet::rebuild(conn(), "{A}", "");
  EXPECT_EQ(text("SELECT string_agg(rpbb_buoi_fkey || ':' || rpbb_saldo_disponivel::numeric(9,1)"
                 " || ':' || rpbb_saldo_empenhado::numeric(9,1) || ':' ||"
                 " rpbb_saldo_encomendado::numeric(9,1) || ':' || rpbb_vivi_docu_numb || ':' ||"
                 " rpbb_vivi_cust_alia || ':' || rpbb_seli_unit_pric || ':' || rpbb_vivi_valu,"
                 " ',' ORDER BY rpbb_buoi_fkey) FROM Report_Buy_Order_Approver_B"),
            "A1:10.0:2.0:5.0:0000000123:LOJA:12.3400:99.9900,A2:0.0:0.0:2.0:::0.0000:0.0000");
  // Three latest purchases from the order's supplier, one from the other.
  EXPECT_EQ(text("SELECT string_agg(rpba_fiit_fkey, ',' ORDER BY rpba_fiit_fkey) FROM"
                 " Report_Buy_Order_Approver_A"),
            "I2,I3,I4,I5");
}

TEST_F(BuyOrderApprovalMailTest, EachApproverGetsAnEmailWithTheSheetAndTheApprovalIsAwaited) {
  mail_service();
  Session().UserKey = "#U1";
  host.answer("O e-mail de aprovação foi gerado com sucesso.", ui::vbOK);
  run_mail("urgente");
  EXPECT_EQ(text("SELECT string_agg(email_destino || '|' || email_emcai_id || '|' ||"
                 " email_assunto, ',' ORDER BY email_id) FROM Email"),
            "ana@empresa|11|Aprovar PC 100 de ,|11|Aprovar PC 100 de ,|11|Aprovar PC 100 de ");
  EXPECT_NE(text("SELECT min(email_corpo) FROM Email").find("u=%23U1"), std::string::npos);
  EXPECT_NE(text("SELECT max(email_corpo) FROM Email").find("urgente"), std::string::npos);
  EXPECT_EQ(text("SELECT count(*) FROM Email WHERE email_corpo LIKE '%a=%23U2%'"), "1");
  EXPECT_EQ(
      text("SELECT min(emanx_caminho) FROM Email_Anexo"),
      "#3:\\ANEXOS DE EMAIL\\ID-CONTA-2\\ID-MSG-" + text("SELECT min(email_id) FROM Email") + "\\");
  EXPECT_EQ(text("SELECT count(*) || ':' || min(pcapr_status_aprovacao) || ':' ||"
                 " min(pcapr_observacoes) || ':' || min(pcapr_cuse_fkey) FROM"
                 " QIX_Pedidos_Compra_Aprovacoes WHERE pcapr_buyo_fkey = '{A}'"),
            "3:2:urgente:#U1");
  EXPECT_TRUE(
      std::filesystem::exists(mod_API::program_folder() / "FICHA_100_00000.PDF") ||
      std::filesystem::exists(mod_API::program_folder() /
                              ("FICHA_100_" + am::file_code(Session().DatabaseUpper()) + ".PDF")));
}

TEST_F(BuyOrderApprovalMailTest, AFailedCopyLeavesNoEmailOfItsApproverAndNoSuccessIsTold) {
  mail_service();
  ::setenv("COMPANION_SIM_MODE", "fail", 1);
  host.answer(ui::vbOK);
  run_mail("");
  EXPECT_NE(host.dialog_texts().back().find("Não foi possível realizar a chamada"),
            std::string::npos);
  EXPECT_EQ(text("SELECT count(*) FROM Email"), "0");
  EXPECT_EQ(text("SELECT count(*) FROM Email_Anexo"), "0");
  EXPECT_EQ(text("SELECT count(*) FROM QIX_Pedidos_Compra_Aprovacoes"), "0");
}

TEST_F(BuyOrderApprovalMailTest, WithoutTheMailServiceOrApproversNothingIsQueued) {
  host.answer("O serviço de email não está disponível para utilizar esta função.", ui::vbOK);
  run_mail("x");
  mail_service();
  conn().execute("UPDATE Buy_Order_Approvers SET boap_email_aprovacao = 0");
  host.answer("Nenhum aprovador está marcado para aprovação por e-mail: nenhum e-mail foi gerado.",
              ui::vbOK);
  run_mail("x");
  EXPECT_EQ(text("SELECT count(*) FROM Email"), "0");
}

TEST(BuyOrderApprovalMailTexts, FileCodeLinksAndProjectLinks) {
  EXPECT_EQ(am::file_code("ABCDEFG"), "AGBFC");
  EXPECT_EQ(am::file_code("AB"), "000AB");
  EXPECT_EQ(am::approval_link("{0}|{1}|{2}|{3}", "{K}", "#1", "Base", " #2 "),
            "{K}|%231|Base|%232");
  am::OrderMail mail;
  mail.body_template = std::string("LINK DE PROJETO:") + am::kProjectLink;
  mail.project = 12;
  EXPECT_EQ(am::body(mail, "", "", "ZAZURIZ", "https://p", "9"),
            "LINK DE PROJETO:https://p?idprojeto=12&id_sessao=0&filial=SOLDRAN");
  EXPECT_EQ(am::body(mail, "", "", "SOLDRAN", "https://p", "9"),
            "LINK DE PROJETO:https://p?idprojeto=12&id_sessao=9&filial=SOLDRAN");
  mail.project = 0;
  EXPECT_EQ(am::body(mail, "", "", "VIDUDA", "https://p", "9"), "");
  EXPECT_EQ(am::body(mail, "", "", "OUTRA", "https://p", "9"), mail.body_template);
  EXPECT_EQ(am::repository_folder("3", " 2 ", 57), "#3:\\ANEXOS DE EMAIL\\ID-CONTA-2\\ID-MSG-57\\");
}

}  // namespace
}  // namespace purchasing
