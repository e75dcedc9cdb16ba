// The RPS sending screen through the headless Host, the companion simulator as the connector:
// the standard's send options, the branch's pending RPS, one or all sent in a batch numbered
// by the system, the batch query, and the wait for the answer with its buttons off, ended by
// a DSF return or by the time-out.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "invoicing/screens/nfse/frmFaturamento_Envio_RPS.h"
#include "invoicing/screens/nfse/nfse_document_list.h"
#include "invoicing/tests/nfse_samples.h"
#include "invoicing/tests/nfse_test_fixture.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/clock.h"

namespace invoicing::nfse::test {
namespace {

using Form = frmFaturamento_Envio_RPS;

// The clock of the wait: each second passes at once, and a test may act at a given pass.
class WaitClock : public vb::ManualClock {
 public:
  WaitClock() : vb::ManualClock(vb::DateTime::from_parts(2024, 3, 5, 10, 0, 0)) {}
  void sleep_for(std::chrono::milliseconds ms) override {
    ++sleeps;
    if (on_sleep) on_sleep(sleeps);
    vb::ManualClock::sleep_for(ms);
  }
  int sleeps = 0;
  std::function<void(int)> on_sleep;
};

class NfseRpsFormTest : public NfseScreenTest {
 protected:
  void TearDown() override {
    Forms().unload<Form>();
    NfseScreenTest::TearDown();
  }
  Form& open() {
    Form& form = Forms().get<Form>();
    form.Show();
    return form;
  }
  void select(Form& form, const std::string& key) {
    NfseScreenTest::select(form.rptNotas, Form::kColPkey, key);
  }
  std::vector<std::string> listed(Form& form, int col = Form::kColPkey) {
    return NfseScreenTest::listed(form.rptNotas, col);
  }
  static constexpr const char* kTimeOut =
      "Tempo Esgotado!\r\n\r\nO tempo máximo de espera foi atingido. Aguarde alguns instantes e "
      "repita a operação. Caso o problema persista, contacte o administrador do sistema para "
      "verificação das configurações.";

  WaitClock clock;
  vb::ClockScope clock_scope{clock};
};

TEST_F(NfseRpsFormTest, TheStandardOfTheFirstNfseSeriesSetsTheSendOptions) {
  struct Case {
    const char* standard;
    const char* panel;
    bool individual, batch_enabled, sending;
  } cases[] = {{"GINFES", "GINFES", true, false, true},
               {"CHAPECO", "CHAPECO", true, false, true},
               {"DSF", "DSF", false, true, true},
               {"NACIONAL", "N/A", true, true, false}};
  for (const Case& c : cases) {
    conn().execute("DELETE FROM Fiscal_Series");
    series("S1", c.standard);
    series("S2", "TIPLAN", "002");  // not the first series
    Form& form = open();
    EXPECT_EQ(form.panPadrao.Caption(), c.panel) << c.standard;
    if (c.sending) EXPECT_EQ(form.optEnvio_Individual.Value(), c.individual) << c.standard;
    EXPECT_EQ(form.optEnvio_Lote.Enabled(), c.batch_enabled) << c.standard;
    for (ui::Control* b : {static_cast<ui::Control*>(&form.cmdEnviar_Lote),
                           static_cast<ui::Control*>(&form.cmdConsultar_Lote),
                           static_cast<ui::Control*>(&form.cmdRefreshGrid_NF)})
      EXPECT_EQ(b->Enabled(), c.sending) << c.standard;
    EXPECT_TRUE(form.cmdFechar.Enabled());
    Forms().unload<Form>();
  }
}

TEST_F(NfseRpsFormTest, TheListHoldsTheBranchsPendingRpsByNumber) {
  series("S1", "GINFES");
  series("N1", "", "001", "55");
  document({.key = "D2", .rps = 12, .batch = 3});
  document({.key = "D1", .rps = 11});
  document({.key = "DX", .rps = 10});  // issued: has its code
  document({.key = "DB", .rps = 9, .site = "002"});
  document({.key = "DN", .series = "N1", .rps = 8});
  document({.key = "D0", .rps = 0});
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_nfe_protocolo = 'C' WHERE fiou_pkey = 'DX'");
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_lote_recibo = 'R1', fiou_nfe_lote_numero = '55',"
      " fiou_nfe_situacao = 'E001 - erro' WHERE fiou_pkey = 'D2'");
  Form& form = open();
  EXPECT_EQ(listed(form), (std::vector<std::string>{"D1", "D2"}));
  EXPECT_EQ(listed(form, Form::kColLoteEnvio), (std::vector<std::string>{"PENDENTE", "3"}));
  EXPECT_EQ(listed(form, 4),
            (std::vector<std::string>{"Envio de RPS Pendente", "Consulta de Lote Pendente"}));
  EXPECT_EQ(listed(form, Form::kColLotePrefeitura), (std::vector<std::string>{"", "55"}));
  EXPECT_EQ(form.rptNotas.Records().Record(1).PreviewText(), "E001 - erro");
  EXPECT_EQ(form.rptNotas.Records().Record(0).Item(0).ButtonCaption(), "Detalhar");
  EXPECT_EQ(form.rptNotas.Columns().Column(2).Caption(), "RPS Nº");
  EXPECT_FALSE(form.rptNotas.Columns().Column(Form::kColPkey).Visible());
  EXPECT_EQ(form.lblQtde.Caption(), "2 documentos encontrados...");
  ASSERT_EQ(form.rptNotas.FooterRecords().Count(), 1);
  EXPECT_NE(
      form.rptNotas.FooterRecords().Record(0).Item(Form::kColTotal).display_text().find("300,50"),
      std::string::npos);
  // "Detalhar" opens the document's viewer once its area installed one.
  ui::ReportRow& row = *form.rptNotas.row_of(form.rptNotas.Records().Record(0));
  host.answer("Este recurso ainda não está disponível nesta versão.", ui::vbOK);
  form.rptNotas.user_click_button(row, form.rptNotas.Columns().Column(0));
  std::vector<std::string> viewed;
  document_viewer() = [&](const std::string& key) { viewed.push_back(key); };
  form.rptNotas.user_click_button(row, form.rptNotas.Columns().Column(0));
  document_viewer() = nullptr;
  EXPECT_EQ(viewed, (std::vector<std::string>{"D1"}));
}

TEST_F(NfseRpsFormTest, AnRpsAlreadyInAMunicipalBatchIsSentAgainInANewBatchAfterTheQuestion) {
  series("S1", "TIPLAN");
  document({.key = "D1", .rps = 11, .batch = 7});
  document({.key = "D2", .rps = 12, .batch = 4});
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_lote_numero = '900', fiou_nfe_situacao = 'x'"
      " WHERE fiou_pkey = 'D1'");
  Form& form = open();
  select(form, "D1");
  bool buttons_off = true;
  clock.on_sleep = [&](int) {
    buttons_off = buttons_off && !form.cmdEnviar_Lote.Enabled() &&
                  !form.cmdConsultar_Lote.Enabled() && !form.cmdFechar.Enabled();
  };
  host.answer("Confirma envio do documento selecionado?", ui::vbYes);
  host.answer(
      "ATENÇÃO! O RPS já consta no lote da prefeitura número 900, confirma novo envio através de "
      "novo lote?",
      ui::vbYes);
  form.cmdEnviar_Lote.user_click();
  EXPECT_EQ(ex("D1", "fiex_nfse_lote_interno"), "8");
  EXPECT_EQ(column("D1", "fiou_nfe_situacao"), "");
  EXPECT_EQ(ex("D2", "fiex_nfse_lote_interno"), "4");
  EXPECT_EQ(requests(), (std::vector<std::string>{"GENERATE_NFSE_TIPLAN|8|001"}));
  // No return is read for TIPLAN: the wait runs its 41 seconds and times out.
  EXPECT_EQ(clock.sleeps, 41);
  EXPECT_TRUE(buttons_off);
  EXPECT_EQ(form.txtRetorno.Text(), kTimeOut);
  EXPECT_TRUE(form.cmdEnviar_Lote.Enabled());
  EXPECT_TRUE(form.cmdFechar.Enabled());
}

TEST_F(NfseRpsFormTest, RefusedSendsWriteAndSendNothing) {
  series("S1", "DSF");
  document({.key = "D1", .rps = 11, .site = "002"});
  Form& form = open();
  host.answer("Não existem notas pendentes de envio.", ui::vbOK);
  form.cmdEnviar_Lote.user_click();
  form.optEnvio_Individual.user_click();
  host.answer("Nenhum RPS selecionado para envio.", ui::vbOK);
  form.cmdEnviar_Lote.user_click();
  host.answer("Nenhum lote selecionado para envio.", ui::vbOK);
  form.cmdConsultar_Lote.user_click();
  EXPECT_TRUE(requests().empty());
  EXPECT_EQ(ex("D1", "fiex_nfse_lote_interno"), "0");
}

TEST_F(NfseRpsFormTest, ABatchSendMarksEveryPendingRpsAndADsfReceiptEndsTheWait) {
  series("S1", "DSF");
  document({.key = "D1", .rps = 11});
  document({.key = "D2", .rps = 12});
  document({.key = "D3", .rps = 13, .site = "002"});
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_lote_numero = '900', fiou_nfe_situacao = 'antes'");
  Form& form = open();
  // The municipality's receipt arrives during the third second.
  clock.on_sleep = [&](int n) {
    if (n == 3) write_return("001", "00000001-ret-loterps.xml", samples::dsf_receipt("987", ""));
  };
  form.cmdEnviar_Lote.user_click();
  EXPECT_EQ(requests(), (std::vector<std::string>{"GENERATE_NFSE_DSF|1|001"}));
  for (const char* d : {"D1", "D2"}) EXPECT_EQ(ex(d, "fiex_nfse_lote_interno"), "1");
  EXPECT_EQ(ex("D3", "fiex_nfse_lote_interno"), "0");
  EXPECT_EQ(column("D3", "fiou_nfe_situacao"), "antes");
  EXPECT_EQ(clock.sleeps, 3);
  EXPECT_EQ(form.txtRetorno.Text(), "");
  EXPECT_EQ(column("D1", "fiou_nfe_lote_recibo"), "987");
  EXPECT_EQ(listed(form, 4),
            (std::vector<std::string>{"Consulta de Lote Pendente", "Consulta de Lote Pendente"}));
}

TEST_F(NfseRpsFormTest, AFailedSendShowsTheConnectorsErrorAndLeavesTheDocumentsAsTheyWere) {
  series("S1", "DSF");
  document({.key = "D1", .rps = 11, .batch = 4});
  document({.key = "D2", .rps = 12});
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_situacao = 'E160 - recusado'"
      " WHERE fiou_pkey = 'D1'");
  Form& form = open();
  ::setenv("COMPANION_SIM_MODE", "fail", 1);
  form.cmdEnviar_Lote.user_click();
  EXPECT_EQ(form.txtRetorno.Text(),
            "Problemas na Geração. O Módulo VoqConector respondeu à mensagem enviada, mas "
            "retornou o erro abaixo:\r\n\r\nFalha simulada no módulo.");
  EXPECT_EQ(requests(), (std::vector<std::string>{"GENERATE_NFSE_DSF|5|001"}));
  EXPECT_EQ(clock.sleeps, 0);
  EXPECT_EQ(ex("D1", "fiex_nfse_lote_interno"), "4");
  EXPECT_EQ(column("D1", "fiou_nfe_situacao"), "E160 - recusado");
  EXPECT_EQ(ex("D2", "fiex_nfse_lote_interno"), "0");
  EXPECT_EQ(listed(form, Form::kColLoteEnvio), (std::vector<std::string>{"4", "PENDENTE"}));
}

TEST_F(NfseRpsFormTest, ABatchQueryAsksAboutTheSelectedDocumentsMunicipalBatch) {
  series("S1", "GINFES");
  document({.key = "D1", .rps = 11, .site = "001"});
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_nfe_lote_numero = '900'");
  Form& form = open();
  select(form, "D1");
  host.answer("Confirma consulta do lote selecionado?", ui::vbYes);
  form.cmdConsultar_Lote.user_click();
  EXPECT_EQ(requests(), (std::vector<std::string>{"CONSULTAR_NFSE_POR_LOTE|D1|001"}));
  EXPECT_EQ(form.txtRetorno.Text(), kTimeOut);
}

}  // namespace
}  // namespace invoicing::nfse::test
