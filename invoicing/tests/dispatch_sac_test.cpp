// "SAC WEB" of the dispatch form: the chosen running campaign gives the invoice's target (its
// supplier, or else its customer) a link of its own, recorded with the invitation mail in one
// transaction; leaving the choice or the send dialog writes nothing.
#include <gtest/gtest.h>

#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/dialogs/frmMemo.h"
#include "invoicing/dispatch/sac_campaign_store.h"
#include "invoicing/screens/dispatch/frmNF_Despacho.h"
#include "invoicing/tests/dispatch_fixture.h"
#include "platform/vb/strings.h"

namespace invoicing::test {
namespace {

class DispatchSacTest : public ShippingTest {
 protected:
  void SetUp() override {
    ShippingTest::SetUp();
    conn().execute(
        "UPDATE Site SET site_alia = 'Matriz' WHERE site_pkey = '01001';"
        "UPDATE Customer SET cust_inet_mail = 'cliente@exemplo.com.br', cust_alia = 'Cli'"
        " WHERE cust_pkey = 'C1';"
        "INSERT INTO Email_Template (emtpl_id, emtpl_email_subject, emtpl_email_body) VALUES"
        " (1, 'Pesquisa @FILIAL pedido @PEDIDO', 'Olá @CLIENTE, responda em " +
        std::string(sac::kLinkPlaceholder) +
        "');"
        "INSERT INTO SAC_Campanha (saccp_id, saccp_nome, saccp_emtpl_id, saccp_url_customizada,"
        " saccp_data_termino) VALUES (7, 'Satisfação', 1, 'HTTP://Pesquisa.COM/{ID}', NULL),"
        " (12, 'Encerrada', 1, 'x', '2024-01-01'), (23, 'Pós-venda', 1, 'HTTP://PV/{ID}', NULL)");
    document("NF", "4", "fiou_pedido_nosso = ' 555 '");
  }
  void choose(const std::string& campaign, bool send) {
    host.on_modal<frmGeneric_Combo>([campaign](frmGeneric_Combo& c) {
      c.cboGeneric.user_select(campaign);
      c.cmdOk.user_click();
    });
    host.on_modal<frmMemo>([send](frmMemo& m) {
      EXPECT_EQ(m.cmdSave.Caption(), "Enviar");
      if (send)
        m.cmdSave.user_click();
      else
        m.cmdCancel.user_click();
    });
  }
  std::string written() {
    return scalar(
        "SELECT (SELECT count(*) FROM SAC_Campanha_Evento) || '/' || (SELECT count(*) FROM"
        " Email)");
  }
  frmNF_Despacho form;
};

TEST_F(DispatchSacTest, RecordsTheEventAndQueuesItsMailForTheCustomer) {
  form.Load();
  form.VoqLoad("NF", 1);
  form.Show();
  EXPECT_TRUE(form.cmdSAC.Enabled());
  choose("7 - Satisfação", true);
  host.answer("Evento de campanha gerado e enviado com sucesso.", ui::vbOK);
  form.cmdSAC.user_click();
  const std::string id = scalar("SELECT sacce_id FROM SAC_Campanha_Evento");
  EXPECT_EQ(id.find_first_of("{}"), std::string::npos);
  EXPECT_EQ(scalar("SELECT sacce_saccp_id || '|' || sacce_url || '|' || sacce_alvo_email || '|' ||"
                   " COALESCE(sacce_alvo_cust_fkey, '-') || '|' ||"
                   " COALESCE(sacce_alvo_dist_fkey, '-') FROM SAC_Campanha_Evento"),
            "7|http://pesquisa.com/" + vb::LCase(id) + "|cliente@exemplo.com.br|C1|-");
  EXPECT_EQ(scalar("SELECT email_destino || '|' || email_assunto || '|' || email_corpo || '|' ||"
                   " email_emcai_id FROM Email"),
            "cliente@exemplo.com.br|Pesquisa MATRIZ pedido 555|Olá Cli, responda em"
            " http://pesquisa.com/" +
                vb::LCase(id) + "|1");

  conn().execute(
      "INSERT INTO Distributor (dist_pkey, dist_desc, dist_alia, dist_inet_mail) VALUES ('01F1',"
      " 'Fornecedor', 'Forn', 'forn@exemplo.com.br');"
      "UPDATE Fiscal_Document_Out SET fiou_dist_fkey = '01F1'");
  choose("23 - Pós-venda", true);
  host.answer("Evento de campanha gerado e enviado com sucesso.", ui::vbOK);
  form.cmdSAC.user_click();
  EXPECT_EQ(scalar("SELECT sacce_alvo_email || '|' || sacce_alvo_dist_fkey FROM"
                   " SAC_Campanha_Evento WHERE sacce_saccp_id = 23"),
            "forn@exemplo.com.br|01F1");
}

TEST_F(DispatchSacTest, LeavingTheSendDialogWritesNothing) {
  form.Load();
  form.VoqLoad("NF", 1);
  form.Show();
  choose("7 - Satisfação", false);
  host.answer("Nenhum evento de campanha foi gerado.", ui::vbOK);
  form.cmdSAC.user_click();
  EXPECT_EQ(written(), "0/0");
}

}  // namespace
}  // namespace invoicing::test
