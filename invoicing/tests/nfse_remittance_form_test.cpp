// The remittance screens of Vinhedo and Dizoroda through the headless Host, the companion
// simulator as the connector: the list's states, a batch generated from the ticked documents
// with their numbers, the return import, and printing by the NFS-e's link.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "fiscal/nfe_admin/nfse_link.h"
#include "invoicing/screens/nfse/frmFaturamento_Envio_NFSE_Dizoroda.h"
#include "invoicing/screens/nfse/frmFaturamento_Envio_NFSE_Vinhedo.h"
#include "invoicing/tests/nfse_test_fixture.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"

namespace invoicing::nfse::test {
namespace {

using Form = NfseRemittanceForm;

// Addresses that the screens want opened are collected in opened, so no browser is started and the
// tests can compare them.
class NfseRemittanceFormTest : public NfseScreenTest {
 protected:
  void SetUp() override {
    NfseScreenTest::SetUp();
    // The hook is shared by the whole program and captures this fixture, so it must not outlive
    // it; TearDown clears it.
    fiscal::page_opener().open = [this](const std::string& a) { opened.push_back(a); };
  }
  void TearDown() override {
    fiscal::page_opener().open = nullptr;
    // The forms are unloaded while the fixture's host and database are still there, before the
    // base class takes them down.
    Forms().unload<frmFaturamento_Envio_NFSE_Vinhedo>();
    Forms().unload<frmFaturamento_Envio_NFSE_Dizoroda>();
    NfseScreenTest::TearDown();
  }
  template <class F>
  F& open() {
    F& form = Forms().get<F>();
    form.Show();
    return form;
  }
  void tick(Form& form, const std::string& key) {
    // The row is looked up by key, as its place in the list may change. A failed ASSERT leaves
    // this helper but not the calling test.
    ui::ReportRecord* r = record(form.rptNotas, Form::kColPkey, key);
    ASSERT_NE(r, nullptr) << key;
    form.rptNotas.user_check(*form.rptNotas.row_of(*r), form.rptNotas.Columns().Column(0), true);
  }
  void select(Form& form, const std::string& key) {
    // The qualified name is needed: this overload hides the one of the base class.
    NfseScreenTest::select(form.rptNotas, Form::kColPkey, key);
  }
  std::vector<std::string> listed(Form& form, int col = Form::kColPkey) {
    return NfseScreenTest::listed(form.rptNotas, col);
  }
  // Puts a document in the state after its return was processed: a protocol, a batch date and the
  // link in the companion row. Printed 0 leaves it waiting for printing, 1 takes it off the list.
  void issued(const std::string& key, int printed, const std::string& url = "") {
    conn().execute(
        "UPDATE Fiscal_Document_Out SET fiou_nfe_protocolo = 'C', fiou_nfe_danfe = $2,"
        " fiou_nfe_lote_datetime = '2024-03-06' WHERE fiou_pkey = $1",
        {db::Value(key), db::Value(printed)});
    conn().execute("UPDATE Fiscal_Document_Out_Ex SET fiex_nfse_url = $2 WHERE fiex_fiou_fkey = $1",
                   {db::Value(key), db::Value(url)});
  }

  std::vector<std::string> opened;
};

TEST_F(NfseRemittanceFormTest, TheListShowsEachDocumentsStateUntilItIsPrinted) {
  series("S1", "VINHEDO");
  series("S2", "DIZORODA");
  document({.key = "A", .rps = 1});
  document({.key = "B", .rps = 2, .batch = 5});
  document({.key = "C", .rps = 3, .site = "002"});
  document({.key = "D", .rps = 4});
  document({.key = "Z", .series = "S2", .rps = 5});
  // A batch date without a protocol is what makes B wait for its authorisation; A has neither.
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_lote_datetime = '2024-03-06'"
      " WHERE fiou_pkey = 'B'");
  issued("C", 0);
  issued("D", 1);
  Form& form = open<frmFaturamento_Envio_NFSE_Vinhedo>();
  EXPECT_EQ(form.Caption(), "NFS-e Vinhedo - Integração com TXT");
  // D is missing because it was printed, Z because its series is of DIZORODA. C is listed although
  // it belongs to branch 002.
  EXPECT_EQ(listed(form), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(listed(form, 4), (std::vector<std::string>{"Envio Pendente", "Autorização Pendente",
                                                       "Impressão Pendente"}));
  // B shows its batch 5; A and C have none and show PENDENTE, even though C is already issued.
  EXPECT_EQ(listed(form, Form::kColLoteEnvio),
            (std::vector<std::string>{"PENDENTE", "5", "PENDENTE"}));
  EXPECT_TRUE(record(form.rptNotas, Form::kColPkey, "A")->Item(Form::kColCheck).HasCheckbox());
  EXPECT_EQ(form.lblQtde.Caption(), "3 documentos encontrados...");
}

TEST_F(NfseRemittanceFormTest, VinhedoNumbersTheTickedDocumentsWithoutANumberInOneBatch) {
  series("S1", "VINHEDO");
  // D0 is printed and so off the list, but its number 41 is the highest and the numbering goes on
  // from it: D1 gets 42 and D3 gets 43.
  document({.key = "D0", .number = "0000000041"});
  issued("D0", 1);
  document({.key = "D1", .rps = 1});
  // D2 already has a number, which must be kept and must not use up one of the sequence.
  document({.key = "D2", .rps = 2, .number = "0000000007"});
  document({.key = "D3", .rps = 3, .site = "002"});
  document({.key = "D4", .rps = 4});
  Form& form = open<frmFaturamento_Envio_NFSE_Vinhedo>();
  tick(form, "D1");
  tick(form, "D2");
  // D3 is of another branch, yet it shares the batch and the numbering with the others.
  tick(form, "D3");
  host.answer("Confirma geração de lote de envio via arquivo TXT de remessa?", ui::vbYes);
  host.answer(
      "Remessa gerada com sucesso. Transmita o arquivo gerado no site da prefeitura e depois "
      "processe seu arquivo de retorno.",
      ui::vbOK);
  form.cmdEnviar_Lote.user_click();
  EXPECT_EQ(column("D1", "fiou_docu_numb"), "0000000042");
  EXPECT_EQ(column("D2", "fiou_docu_numb"), "0000000007");
  EXPECT_EQ(column("D3", "fiou_docu_numb"), "0000000043");
  // D4 was not ticked, so it gets neither number nor batch.
  EXPECT_EQ(column("D4", "fiou_docu_numb"), "NULL");
  for (const char* d : {"D1", "D2", "D3"}) {
    EXPECT_EQ(ex(d, "fiex_nfse_lote_interno"), "1");
    EXPECT_EQ(column(d, "fiou_nfe_situacao"),
              "XML de Remessa gerado, aguardando integração e retorno.");
    EXPECT_EQ(column(d, "fiou_nfe_email"), "0");
    EXPECT_NE(column(d, "fiou_nfe_lote_datetime"), "NULL");
  }
  EXPECT_EQ(ex("D4", "fiex_nfse_lote_interno"), "0");
  // The three documents make one request, for batch 1, and it names branch 001.
  EXPECT_EQ(requests(), (std::vector<std::string>{"GENERATE_NFSE_VINHEDO|1|001"}));
  // The list is read again after the generation: the three sent documents moved to the next state
  // and D4 did not.
  EXPECT_EQ(listed(form, 4),
            (std::vector<std::string>{"Autorização Pendente", "Autorização Pendente",
                                      "Autorização Pendente", "Envio Pendente"}));
}

TEST_F(NfseRemittanceFormTest, DizorodaGivesADocumentWithoutRpsTheNextRpsNumber) {
  series("S1", "DIZORODA");
  // The highest RPS in use is 41, so D1 is given 42, and its document number is "RPS" with that
  // value padded to seven digits: RPS0000042.
  document({.key = "D0", .rps = 41});
  issued("D0", 1);
  document({.key = "D1"});
  document({.key = "D2", .rps = 7, .number = "RPS0000007"});
  Form& form = open<frmFaturamento_Envio_NFSE_Dizoroda>();
  tick(form, "D1");
  tick(form, "D2");
  // The texts of the question and the notice are not compared here; the Vinhedo test above does
  // that.
  host.answer(ui::vbYes);
  host.answer(ui::vbOK);
  form.cmdEnviar_Lote.user_click();
  EXPECT_EQ(ex("D1", "fiex_nfse_numero_rps"), "42");
  EXPECT_EQ(column("D1", "fiou_docu_numb"), "RPS0000042");
  // D2 came with RPS 7 and keeps both that and its number.
  EXPECT_EQ(ex("D2", "fiex_nfse_numero_rps"), "7");
  EXPECT_EQ(column("D2", "fiou_docu_numb"), "RPS0000007");
  EXPECT_EQ(requests(), (std::vector<std::string>{"GENERATE_NFSE_DIZORODA|1|001"}));
}

TEST_F(NfseRemittanceFormTest, RefusedOrFailedGenerationsAreTold) {
  series("S1", "VINHEDO");
  document({.key = "D1", .rps = 1});
  Form& form = open<frmFaturamento_Envio_NFSE_Vinhedo>();
  // Nothing is ticked yet, so the click must end at this notice and send no request.
  host.answer("Selecione uma ou mais notas primeiro.", ui::vbOK);
  form.cmdEnviar_Lote.user_click();
  EXPECT_TRUE(requests().empty());
  tick(form, "D1");
  ::setenv("COMPANION_SIM_MODE", "fail", 1);
  // From here on the simulator answers with a failure, so the request is made and refused.
  host.answer(ui::vbYes);
  host.answer(
      "Problemas na Geração. O Módulo VoqConector respondeu à mensagem enviada, mas retornou o "
      "erro abaixo:\r\n\r\nFalha simulada no módulo.",
      ui::vbOK);
  form.cmdEnviar_Lote.user_click();
  EXPECT_EQ(host.dialogs().back().icon, ui::vbCritical);
  // No remittance was made: the document is still to be sent, with the number it was given.
  EXPECT_EQ(column("D1", "fiou_nfe_situacao"), "NULL");
  EXPECT_EQ(column("D1", "fiou_nfe_lote_datetime"), "NULL");
  EXPECT_EQ(column("D1", "fiou_nfe_email"), "1");
  EXPECT_EQ(ex("D1", "fiex_nfse_lote_interno"), "0");
  // No document had a number before, so the sequence starts at 1, padded to ten digits.
  EXPECT_EQ(column("D1", "fiou_docu_numb"), "0000000001");
}

TEST_F(NfseRemittanceFormTest, TheReturnFileChosenIsHandedToTheConnector) {
  series("S1", "VINHEDO");
  Form& form = open<frmFaturamento_Envio_NFSE_Vinhedo>();
  // No file stands for a cancelled file dialog: the click ends without a question, and the single
  // request checked below comes from the second click.
  host.answer_file(std::nullopt);
  form.cmdRetorno.user_click();
  host.answer_file("/tmp/retorno vinhedo.XML");
  host.answer("Confirma integração do arquivo /tmp/retorno vinhedo.XML?", ui::vbYes);
  host.answer("Retorno processado com sucesso.", ui::vbOK);
  form.cmdRetorno.user_click();
  // The path reaches the connector unchanged, with its blank and its capital extension.
  EXPECT_EQ(requests(),
            (std::vector<std::string>{"CONSULTAR_NFSE_VINHEDO|/tmp/retorno vinhedo.XML|001"}));
  // An import that could not run is told, never passed over in silence.
  conn().execute("DROP TABLE VOQ_Interop_Messages");
  // With the message table dropped the import cannot run, which has to show as a critical message.
  host.answer_file("/tmp/outro.xml");
  host.answer(ui::vbYes);
  host.answer(ui::vbOK);
  form.cmdRetorno.user_click();
  // Just the beginning is compared, because the rest of the text depends on the error met.
  EXPECT_EQ(host.dialogs().back().text.rfind("Não foi possível processar o arquivo de retorno:", 0),
            0u);
  EXPECT_EQ(host.dialogs().back().icon, ui::vbCritical);
}

TEST_F(NfseRemittanceFormTest, PrintingOpensOnlyAWebLinkAndIsRecordedOnceConfirmed) {
  series("S1", "VINHEDO");
  document({.key = "D1", .rps = 1});
  document({.key = "D2", .rps = 2});
  document({.key = "D3", .rps = 3});
  // The links differ in their scheme: D2 has a web address, D3 a local file that must not be
  // opened.
  issued("D2", 0, "https://nfse.vinhedo.sp.gov.br/nota?c=X&n=2");
  issued("D3", 0, "file:///etc/passwd");
  Form& form = open<frmFaturamento_Envio_NFSE_Vinhedo>();
  // The clicks go through the checks one after another: nothing selected, no return processed, a
  // link that is no web address, and at last a valid one.
  host.answer("Selecione a nota primeiro.", ui::vbOK);
  form.cmdImprimir.user_click();
  select(form, "D1");
  host.answer("A nota fiscal não foi processada. Processe seu retorno primeiro.", ui::vbOK);
  form.cmdImprimir.user_click();
  select(form, "D3");
  host.answer(
      "O link da NFS-e não é um endereço web (http ou https) e não foi aberto:\r\n\r\n"
      "file:///etc/passwd",
      ui::vbOK);
  form.cmdImprimir.user_click();
  select(form, "D2");
  host.answer("A página contendo a NFS-e foi aberta e impressa corretamente?", ui::vbNo);
  host.answer("O documento permanecerá na tela para impressão até que ela seja confirmada.",
              ui::vbOK);
  form.cmdImprimir.user_click();
  // The page was opened, but without the user's confirmation the document still counts as
  // unprinted.
  EXPECT_EQ(column("D2", "fiou_nfe_danfe"), "0");
  // D2 is still selected, so a second click opens its page again and the yes records the printing.
  host.answer("A página contendo a NFS-e foi aberta e impressa corretamente?", ui::vbYes);
  form.cmdImprimir.user_click();
  // One entry per click on D2; neither D1 nor the file link of D3 was opened.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://nfse.vinhedo.sp.gov.br/nota?c=X&n=2",
                                              "https://nfse.vinhedo.sp.gov.br/nota?c=X&n=2"}));
  EXPECT_EQ(column("D2", "fiou_nfe_danfe"), "1");
  // D2 leaves the list once its printing is confirmed, while D3 stays because it was not printed.
  EXPECT_EQ(listed(form), (std::vector<std::string>{"D1", "D3"}));
}

}  // namespace
}  // namespace invoicing::nfse::test
