// The cancellation and correction-letter dialogs driven through the headless host with the
// companion simulator as the NF-e module: the justification rule, the answers the transmitter
// leaves (registered, refused, error file, none) and what becomes of the event row, the
// document and the dialog's buttons. The waits between looks run on an injected clock.
#include <gtest/gtest.h>

#include <cstdlib>

#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/nfe/tests/nfe_fixture.h"
#include "fiscal/nfe_events/event_store.h"
#include "fiscal/screens/nfe_events/frmCCe.h"
#include "fiscal/screens/nfe_events/frmNFE_Cancelamento.h"
#include "platform/ui/constants.h"

namespace fiscal::nfe::test {
namespace {

const std::string kJustification = "Cliente desistiu da compra";

class EventDialogsTest : public NfeTest {
 protected:
  void SetUp() override {
    NfeTest::SetUp();
    folder = branch_folder("001");
    key = key_of(57);
    document("D1", "001", "1", "55", "0000000057", key);
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo) VALUES ('OUT', 'Venda', 'S')"
        " ON CONFLICT DO NOTHING");
    conn().execute(
        "UPDATE Fiscal_Document_Out SET fiou_nfe_protocolo = '135190000000001', fiou_moty_fkey ="
        " 'OUT' WHERE fiou_pkey = 'D1'");
    nfe_events::event_wait().wait = [this](long ms) { waited += ms; };
  }
  void TearDown() override {
    ::unsetenv("COMPANION_SIM_EVENTO");
    nfe_events::event_wait().wait = nullptr;
    NfeTest::TearDown();
  }
  std::string events() {
    db::Recordset rs = conn().open(
        "SELECT string_agg(fdov_tpEvento || ':' || fdov_nSeqEvento || ':' ||"
        " COALESCE(fdov_cStat, '-'), ',' ORDER BY fdov_id) FROM Fiscal_Document_Out_Events");
    return rs.Fields(0).Value().text_or_empty();
  }
  void confirm(const std::string& question) { host.answer(question, ui::vbYes); }

  fiscal::nfe::TransmitterFolder folder;
  std::string key;
  long waited = 0;
};

constexpr const char* kCancelQuestion =
    "Confirma a transmissão de Evento de Cancelamento de NF-e para SEFAZ?";
constexpr const char* kLetterQuestion = "Confirma a transmissão de Evento de CC-e para SEFAZ?";

TEST_F(EventDialogsTest, ARegisteredCancellationCancelsTheDocument) {
  frmNFE_Cancelamento f;
  f.Fiou_Pkey("D1");
  f.Show();
  confirm(kCancelQuestion);
  f.txtCorrecao.user_replace("  " + kJustification + "  ");
  f.cmdGerar.user_click();
  EXPECT_EQ(waited, 0);  // the answer was there at the first look
  EXPECT_EQ(f.txtRetorno.Text().substr(0, 4), "135-");
  EXPECT_EQ(events(), "110111:1:135");
  EXPECT_EQ(column("D1", "fiou_stat"), "6");
  EXPECT_FALSE(f.cmdGerar.Enabled());
  EXPECT_TRUE(f.cmdFechar.Enabled());
  EXPECT_FALSE(fs::exists(folder.retorno() / (key + "-ret-env-canc.xml")));
}

TEST_F(EventDialogsTest, AJustificationUnderFifteenCharactersIsRefused) {
  frmNFE_Cancelamento f;
  f.Fiou_Pkey("D1");
  f.Show();
  host.answer("A descrição da correção aplicada precisa ter no mínimo 15 caracteres.", ui::vbOK);
  f.txtCorrecao.user_replace("   Quatorze letr   ");  // 14 after trimming
  f.cmdGerar.user_click();
  EXPECT_EQ(events(), "");
  // Fourteen letters and a line break: the break becomes a blank that counts.
  host.answer(kCancelQuestion, ui::vbNo);
  f.txtCorrecao.user_replace("Quatorze letra\r\n");
  f.cmdGerar.user_click();
  EXPECT_EQ(events(), "");
  EXPECT_EQ(column("D1", "fiou_stat"), "4");
}

TEST_F(EventDialogsTest, UnansweredOrRefusedEventsLeaveNoRowAndLetTheUserTryAgain) {
  const struct {
    const char* outcome;
    const char* shown;  // the start of the return box
    long waited;
    bool send_enabled;
  } cases[] = {
      {"silencio", "Tempo Esgotado!", 41000, true},
      {"erro", "Falha simulada na assinatura do evento\r\nCertificado vencido", 0, true},
      {"573", "573-", 0, false},
  };
  for (const auto& c : cases) {
    ::setenv("COMPANION_SIM_EVENTO", c.outcome, 1);
    waited = 0;
    frmNFE_Cancelamento f;
    f.Fiou_Pkey("D1");
    f.Show();
    confirm(kCancelQuestion);
    f.txtCorrecao.user_replace(kJustification);
    f.cmdGerar.user_click();
    EXPECT_EQ(f.txtRetorno.Text().rfind(c.shown, 0), 0u)
        << c.outcome << ": " << f.txtRetorno.Text();
    EXPECT_EQ(waited, c.waited) << c.outcome;
    EXPECT_EQ(f.cmdGerar.Enabled(), c.send_enabled) << c.outcome;
    EXPECT_EQ(events(), "") << c.outcome;
    EXPECT_EQ(column("D1", "fiou_stat"), "4");
    f.Unload();
  }
}

TEST_F(EventDialogsTest, TheModuleFailingDeletesTheRowAndSaysSo) {
  ::setenv("COMPANION_SIM_EVENTO", "falha", 1);
  frmCCe f;
  f.Fiou_Pkey("D1");
  f.Show();
  confirm(kLetterQuestion);
  host.answer(
      "O Módulo VoqMarn 5.0 NF-e respondeu à mensagem enviada, mas retornou o erro abaixo:\r\n\r\n"
      "Certificado digital não encontrado (simulado).",
      ui::vbOK);
  f.txtCorrecao.user_replace("Peso bruto correto: 12 kg");
  f.cmdGerar.user_click();
  EXPECT_EQ(host.dialogs().back().title, "Problemas na Geração");
  EXPECT_EQ(f.txtRetorno.Text(),
            "Erro ao se comunicar com o Módulo VoqMarn 5.0 NF-e!\r\n\r\nCertificado digital não "
            "encontrado (simulado).");
  EXPECT_EQ(events(), "");
  EXPECT_TRUE(f.cmdGerar.Enabled());
  EXPECT_TRUE(f.cmdFechar.Enabled());
}

TEST_F(EventDialogsTest, CorrectionLettersWaitForTheFileOfTheirSequenceAndEnablePrinting) {
  // A first letter already registered: the next one is sequence 2 and its return "...02".
  std::string first;
  fiscal::Cls_NotaFiscal::Gera_Evento("D1", "110110", "Primeira correção do peso", first);
  conn().execute("UPDATE Fiscal_Document_Out_Events SET fdov_cStat = '135', fdov_nProt = '1'");
  frmCCe f;
  f.Fiou_Pkey("D1");
  f.Show();
  f.cmdPrint.SetEnabled(false);
  confirm(kLetterQuestion);
  f.txtCorrecao.user_replace("Peso bruto correto: 12 kg");
  f.cmdGerar.user_click();
  EXPECT_EQ(f.txtRetorno.Text().substr(0, 4), "135-");
  EXPECT_TRUE(f.cmdPrint.Enabled());
  EXPECT_EQ(events(), "110110:1:135,110110:2:135");
  EXPECT_EQ(column("D1", "fiou_stat"), "4");  // a letter cancels nothing

  // A refused letter disables printing and frees its sequence.
  ::setenv("COMPANION_SIM_EVENTO", "573", 1);
  confirm(kLetterQuestion);
  f.cmdGerar.SetEnabled(true);
  f.cmdGerar.user_click();
  EXPECT_FALSE(f.cmdPrint.Enabled());
  EXPECT_EQ(events(), "110110:1:135,110110:2:135");
}

}  // namespace
}  // namespace fiscal::nfe::test
