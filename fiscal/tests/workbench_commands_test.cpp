// The workbench's commands on electronic documents, with the companion simulator as the NF-e
// module and the connector: nothing at all without a usable selection, the recovery's refusal,
// the outcome of a request, the manual mail mark and the DANFE batch of several rows.
#include "fiscal/screens/nfe_admin/workbench_commands.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "fiscal/nfe/tests/nfe_fixture.h"
#include "fiscal/tests/interop_requests.h"
#include "platform/ui/constants.h"

namespace fiscal::nfe::test {
namespace {

class WorkbenchCommandsTest : public NfeTest {
 protected:
  void SetUp() override {
    NfeTest::SetUp();
    branch_folder("001");
    document("D1", "001", "1", "55", "0000000057", key_of(57));
    document("D2", "001", "1", "55", "0000000058", key_of(58));
    conn().execute(
        "UPDATE Fiscal_Document_Out SET fiou_nfe_protocolo = '135190000000001' WHERE fiou_pkey ="
        " 'D1'");
  }
  void TearDown() override {
    ::unsetenv("COMPANION_SIM_MODE");
    NfeTest::TearDown();
  }
  NfeWorkbenchCommands commands(WorkbenchSelection rows) {
    WorkbenchServices s;
    s.refresh_nf = [this] { refreshes.push_back("nf"); };
    s.refresh_orders = [this] { refreshes.push_back("orders"); };
    s.print_danfe = [this](const std::string& key, bool slips, bool export_only,
                           const std::string& folder) {
      prints.push_back(key + (slips ? " boletos" : "") + (export_only ? " pdf" : "") +
                       (folder.empty() ? "" : " pasta"));
    };
    return NfeWorkbenchCommands(std::move(rows), std::move(s));
  }
  std::vector<std::string> requests() { return fiscal::test::request_subjects(conn()); }
  std::vector<std::string> refreshes, prints;
};

TEST_F(WorkbenchCommandsTest, WithoutAUsableSelectionNoCommandDoesAnything) {
  using Command = void (NfeWorkbenchCommands::*)();
  const Command all[] = {&NfeWorkbenchCommands::Imprimir_DANFE_Lote_PDF,
                         &NfeWorkbenchCommands::Recuperar_XML_Autorizado,
                         &NfeWorkbenchCommands::Consultar_Situacao_Lote,
                         &NfeWorkbenchCommands::Consultar_Situacao_NFe,
                         &NfeWorkbenchCommands::Enviar_Email_NFe,
                         &NfeWorkbenchCommands::Marcar_Email_Manual,
                         &NfeWorkbenchCommands::Consultar_RPS,
                         &NfeWorkbenchCommands::Imprimir_Nota_Selecionada};
  const WorkbenchSelection selections[] = {
      {}, {std::nullopt, WorkbenchRow{"D1", "NFE"}}, {WorkbenchRow{"", "NFE"}}};
  for (const WorkbenchSelection& selection : selections)
    for (Command c : all) {
      NfeWorkbenchCommands w = commands(selection);
      (w.*c)();
    }
  EXPECT_TRUE(host.dialogs().empty());
  EXPECT_TRUE(refreshes.empty());
  EXPECT_TRUE(prints.empty());
  EXPECT_TRUE(requests().empty());
}

TEST_F(WorkbenchCommandsTest, TheRecoveryIsOnlyForAuthorisedDocumentsWithoutTheirXml) {
  // D2 has no protocol; D1 with its XML stored is refused too.
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_xml = '<nfeProc/>' WHERE fiou_pkey = 'D1'");
  for (const char* doc : {"D2", "D1"}) {
    host.answer(
        "Somente notas eletrônicas que possuam protoclo de autorização e não possuam o XML "
        "autorizado atrelado ao sistema é que devem utilizar essa função para "
        "recuperá-lo. A nota que não se encaixa nesse perfil não pode utilizar esta "
        "função.",
        ui::vbOK);
    commands({WorkbenchRow{doc, "NFE"}}).Recuperar_XML_Autorizado();
  }
  EXPECT_TRUE(requests().empty());
  EXPECT_TRUE(refreshes.empty());

  conn().execute("UPDATE Fiscal_Document_Out SET fiou_nfe_xml = NULL WHERE fiou_pkey = 'D1'");
  host.answer("O pedido de recuperação de XML Autorizado e Perdido foi realizado.", ui::vbOK);
  commands({WorkbenchRow{"D1", "NFE"}}).Recuperar_XML_Autorizado();
  EXPECT_EQ(requests(), (std::vector<std::string>{"RECUPERA_XML_PROC"}));
  EXPECT_EQ(refreshes, (std::vector<std::string>{"nf"}));
}

TEST_F(WorkbenchCommandsTest, AQueryAnsweredWithAnErrorShowsItAndStillRefreshes) {
  ::setenv("COMPANION_SIM_MODE", "fail", 1);
  host.answer(
      "O Módulo VoqMarn 5.0 NF-e respondeu à mensagem enviada, mas retornou o erro abaixo:\r\n\r\n"
      "Falha simulada no módulo.",
      ui::vbOK);
  commands({WorkbenchRow{"D1", "NFE"}}).Consultar_Situacao_Lote();
  EXPECT_EQ(host.dialogs().back().instruction, "Problemas na Geração");
  ::unsetenv("COMPANION_SIM_MODE");
  host.answer("O pedido de consulta na SEFAZ foi realizado com sucesso!", ui::vbOK);
  commands({WorkbenchRow{"D1", "NFE"}}).Consultar_Situacao_NFe();
  EXPECT_EQ(requests(),
            (std::vector<std::string>{"CONSULTAR_SITUACAO_LOTE", "CONSULTAR_SITUACAO_NFE"}));
  EXPECT_EQ(refreshes, (std::vector<std::string>{"nf", "nf"}));
}

TEST_F(WorkbenchCommandsTest, TheManualMailMarkAsksFirst) {
  const std::string question =
      "Você confirma que o e-mail contendo a nf-e foi enviado manualmente ao cliente? Você pode "
      "re-enviar, se necessário, através da tela de manutenção de notas fiscais";
  host.answer(question, ui::vbNo);
  commands({WorkbenchRow{"D1", "NFE"}}).Marcar_Email_Manual();
  EXPECT_EQ(column("D1", "fiou_nfe_email"), "0");
  EXPECT_TRUE(refreshes.empty());
  host.answer(question, ui::vbYes);
  commands({WorkbenchRow{"D1", "NFE"}}).Marcar_Email_Manual();
  EXPECT_EQ(column("D1", "fiou_nfe_email"), "1");
  EXPECT_EQ(refreshes, (std::vector<std::string>{"nf"}));
}

TEST_F(WorkbenchCommandsTest, SeveralRowsExportTheirNfeIntoOneFolderAndAskForTheMerge) {
  NfeWorkbenchCommands one = commands({WorkbenchRow{"V1", "PV"}});
  one.Imprimir_DANFE_Lote_PDF();  // one row prints whatever its kind
  EXPECT_EQ(prints, (std::vector<std::string>{"V1 boletos"}));

  prints.clear();
  NfeWorkbenchCommands none = commands({WorkbenchRow{"V1", "PV"}, WorkbenchRow{"S1", "NFSE"}});
  none.Imprimir_DANFE_Lote_PDF();
  EXPECT_TRUE(prints.empty());
  EXPECT_EQ(none.last_batch_folder(), "");

  NfeWorkbenchCommands batch =
      commands({WorkbenchRow{"D2", "NFE"}, WorkbenchRow{"V1", "PV"}, WorkbenchRow{"D1", "NFE"}});
  batch.Imprimir_DANFE_Lote_PDF();
  EXPECT_EQ(prints, (std::vector<std::string>{"D2 pdf pasta", "D1 pdf pasta"}));
  EXPECT_TRUE(fs::is_directory(batch.last_batch_folder()));
  EXPECT_EQ(requests(), (std::vector<std::string>{"MERGE_PDF_FOLDER"}));
  EXPECT_EQ(refreshes, (std::vector<std::string>{"orders", "orders", "orders"}));
  fs::remove_all(batch.last_batch_folder());
}

}  // namespace
}  // namespace fiscal::nfe::test
