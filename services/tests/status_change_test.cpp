#include <gtest/gtest.h>

#include "crm/screens/crm_install.h"
#include "crm/screens/crm_screens_install.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "services/screens/console/frmOS_Status.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"
#include "services/tests/service_order_fixture.h"

namespace services::test {
namespace {

// Statuses 001 Aberta -> 002 Em Execução (group TEC), 003 Encerrada (needs receipt),
// 004 Avisado (SMS); order A of ANA's branch with mobile (11) 98765-4321.
class StatusChangeTest : public ServiceOrderTest {
 protected:
  void SetUp() override {
    ServiceOrderTest::SetUp();
    crm::install_crm_services();  // the change and the SMS are recorded as CRM events
    crm::install_crm_screens();
    conn().execute_script(
        "INSERT INTO OS_Status (osst_pkey, osst_code, osst_desc, osst_cgrp_fkey,"
        " osst_exige_recebimento, osst_mensagem_sms) VALUES"
        " ('001', '001', 'Aberta', NULL, 0, NULL), ('002', '002', 'Em Execução', 'TEC', 0, NULL),"
        " ('003', '003', 'Encerrada', ' ', 1, NULL),"
        " ('004', '004', 'Avisado', NULL, 0, 'OS @OS_NUMERO pronta, @OS_CLIENTE_APL. @os_numero"
        " @FILIAL_APELIDO @FILIAL_FONE');"
        "INSERT INTO OS_Status_Destino (ostd_origem_osst_pkey, ostd_destino_osst_pkey) VALUES"
        " ('001', '002'), ('001', '003'), ('001', '004');"
        "UPDATE Site SET site_apelido = 'MATRIZ', site_phon = '(11) 3333-4444' WHERE site_site ="
        " '001';"
        "INSERT INTO VOQ_Groups (cgrp_pkey, cgrp_desc) VALUES ('TEC', 'Técnicos')");
    order("A", "0000000007");
    conn().execute(
        "UPDATE OS SET oser_osst_fkey = '001', oser_celular = '(011) 98765-4321', oser_cust_alia ="
        " 'Joana Silva', oser_valu = 0.004 WHERE oser_pkey = 'A'");
  }
  // The user confirms each destination of the dialog's list at these positions in turn.
  void choose(std::vector<int> tries) {
    host.on_modal<frmOS_Status>([tries](frmOS_Status& dialog) {
      EXPECT_EQ(dialog.panMessage.Caption(),
                "Indique abaixo o Status de Destino para a OS - 0000000007");
      for (int index : tries) {
        dialog.cboGeneric.SetListIndex(index);
        dialog.cmdOk_Click();
      }
    });
  }
  std::string state() {
    return scalar(
        "SELECT oser_osst_fkey || ' ' || (SELECT count(*) FROM CRM_Follow_Up) FROM OS"
        " WHERE oser_pkey = 'A'");
  }
};

TEST_F(StatusChangeTest, TheRulesRefuseBeforeAnythingIsWritten) {
  // Destinations by description: Avisado, Em Execução, Encerrada.
  // A group the user is not in: refused, and another destination taken.
  choose({-1, 1, 0});
  host.answer("Esolha um Status de destino primeiro.", ui::vbOK);
  host.answer("Você não possui permissão para utilizar o status selecionado.", ui::vbOK);
  host.answer(ui::vbNo);  // the SMS of Avisado: not sent
  mod_frmOS_Maintenance::OS_Alterar_Status("A");
  EXPECT_EQ(state(), "004 1");
  EXPECT_EQ(count("Email"), 0);

  // A total above zero cannot reach a status that asks for receipt.
  conn().execute("UPDATE OS SET oser_osst_fkey = '001', oser_valu = 10 WHERE oser_pkey = 'A'");
  choose({2});
  host.answer("OS com total superior zero só podem mudar para [Encerrada] mediante recebimento.",
              ui::vbOK);
  mod_frmOS_Maintenance::OS_Alterar_Status("A");
  EXPECT_EQ(state(), "001 1");

  // The draft customer never sees the dialog.
  conn().execute("UPDATE OS SET oser_cust_fkey = '01000000' WHERE oser_pkey = 'A'");
  host.answer(
      "Ordem de Serviço com cliente 000000-CONSUMIDOR é considerada OS em Rascunho, não podendo "
      "ser utilizada até que um cliente oficial seja inserido.",
      ui::vbOK);
  mod_frmOS_Maintenance::OS_Alterar_Status("A");
  EXPECT_EQ(state(), "001 1");
}

TEST_F(StatusChangeTest, TheChangeIsRecordedAndTheSmsQueuedWithItsValues) {
  voq::test::ClockPin pin(vb::DateTime::from_parts(2026, 7, 1, 9), {&Session().Connection()});
  choose({0});
  host.answer(
      "ATENÇÃO: Será enviado SMS ao número (011) 98765-4321 contendo:\n\nOS 0000000007 pronta, "
      "Joana. @os_numero MATRIZ (11) 3333-4444\n\nConfirma envio com essas informações?",
      ui::vbYes);
  mod_frmOS_Maintenance::OS_Alterar_Status("A");
  EXPECT_EQ(state(), "004 2");
  EXPECT_EQ(scalar("SELECT email_destino || '|' || email_assunto FROM Email"),
            "+5511987654321|SMS OS");
  EXPECT_EQ(scalar("SELECT string_agg(crmf_assunto || '|' || crmf_owner_cuse_fkey || '|' ||"
                   " crmf_data_inicio, ' / ' ORDER BY crmf_assunto) FROM CRM_Follow_Up"),
            "Alteração de Status (001 - Aberta)->(004 - Avisado)|0000000000|2026-07-01 09:00:00 / "
            "Envio de SMS - Fone: +5511987654321|0000000000|2026-07-01 09:00:00");
}

TEST_F(StatusChangeTest, AFailedEventLeavesTheOldStatus) {
  conn().execute_script(
      "CREATE FUNCTION refuse_event() RETURNS trigger LANGUAGE plpgsql AS"
      " $$ BEGIN RAISE EXCEPTION 'recusado'; END $$;"
      "CREATE TRIGGER refuse_event BEFORE INSERT ON CRM_Follow_Up FOR EACH ROW"
      " EXECUTE FUNCTION refuse_event()");
  choose({0});
  EXPECT_THROW(mod_frmOS_Maintenance::OS_Alterar_Status("A"), db::Error);
  EXPECT_EQ(scalar("SELECT oser_osst_fkey FROM OS WHERE oser_pkey = 'A'"), "001");
}

}  // namespace
}  // namespace services::test
