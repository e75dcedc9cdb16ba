// The NF-e command: its questions (confirmation, titles, release request), the routes of the
// request, the numbering, the companion program's answer and the refresh that reads the
// returns, from an unnumbered document to an authorised one.
#include "fiscal/screens/nfe/nfe_request.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/interop/Cls_Interop.h"
#include "core/screens/dialogs/frmWork.h"
#include "fiscal/nfe/tests/nfe_document_fixture.h"
#include "fiscal/nfe/tests/nfe_fixture.h"
#include "fiscal/screens/nfe/consumer_dialog.h"

namespace fiscal::nfe::test {
namespace {

constexpr int kTaskYes = ui::vbYes, kTaskNo = ui::vbNo, kTaskOk = ui::vbOK;  // buttons pressed

class NfeRequestTest : public NfeTest {
 protected:
  void SetUp() override {
    NfeTest::SetUp();
    docs.registers();
    conn().execute("INSERT INTO Moviment_Type (moty_pkey, moty_gera_dupl) VALUES ('V', 1)");
    conn().execute("UPDATE Site SET site_docu_01 = '11222333000181' WHERE site_code = '001'");
  }
  void TearDown() override {
    install_nfe_request_hooks({});
    NfeTest::TearDown();
  }
  void invoice(const std::string& pkey, const std::string& series = "1",
               const std::string& model = "55") {
    document(pkey, "001", series, model);
    docs.complete(pkey);
    conn().execute("UPDATE Fiscal_Document_Out SET fiou_moty_fkey = 'V' WHERE fiou_pkey = $1",
                   {db::Value(pkey)});
  }
  void title(const std::string& pkey, const std::string& doc, const char* value) {
    conn().execute(
        "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_valu)"
        " VALUES ($1, $2, $3::numeric)",
        {db::Value(pkey), db::Value(doc), db::Value(value)});
  }
  long requests(const std::string& subject = "%") {
    return conn()
        .open(
            "SELECT count(*) FROM VOQ_Interop_Messages WHERE itms_type = 'REQUEST' AND"
            " itms_subject LIKE $1",
            {db::Value(subject)})
        .Fields(0)
        .Value()
        .to_long();
  }
  NfeDocumentFixture docs;
  // The wait after a request: how many seconds it counted.
  void expect_wait(int* seconds) {
    host.on_modal<frmWork>([seconds](frmWork& w) {
      while (w.loaded()) {
        w.tmrContagem.Tick();
        ++*seconds;
      }
    });
  }
};

TEST_F(NfeRequestTest, FromAnUnnumberedDocumentToAnAuthorisedOne) {
  const fiscal::nfe::TransmitterFolder f = branch_folder("001");
  Marn_Generic::SaveSetting("NFE_TRANSMISSOR", "S", "UNINFE", "", "NFe", "", "001");
  Marn_Generic::SaveSetting("ERP_FAT_UNINFE_SEND_TIME", "S", "3", "", "NFe");
  invoice("D");
  title("T1", "D", "60.004");
  title("T2", "D", "40");
  host.answer("Confirma geração e transmissão da Nota Fiscal Eletrônica?", kTaskYes);
  host.answer(kTaskOk);  // "NF-e Autorizada"
  int waited = 0;
  expect_wait(&waited);
  Gerar_Transmitir_NFe("D");

  EXPECT_EQ(waited, 3);  // another transmitter's minimum time
  EXPECT_EQ(host.dialogs().back().instruction, "NF-e Autorizada");
  EXPECT_NE(host.dialogs().back().text.find("foi autorizada pela SEFAZ (protocolo "),
            std::string::npos);
  EXPECT_EQ(requests("GENERATE_NFE_400"), 1);
  EXPECT_EQ(column("D", "fiou_docu_numb"), "0000000001");
  EXPECT_EQ(column("T1", "tore_docu_numb", "Account_ToReceive", "tore_pkey"), "0000000001/1");
  EXPECT_EQ(column("D", "fiou_nfe_situacao"), "100-Autorizado o uso da NF-e");
  EXPECT_FALSE(column("D", "fiou_nfe_protocolo").empty());
  EXPECT_FALSE(column("D", "fiou_nfe_xml").empty());
  EXPECT_TRUE(fs::is_empty(f.retorno()));
}

TEST_F(NfeRequestTest, TheModuleInstalledWithTheProgramIsNotWaitedForAfterItAnswered) {
  const fs::path folder = fs::temp_directory_path() / ("nfe_own_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  fs::create_symlink(simulator, folder / "voqmarn-nfe");
  Cls_Interop::set_default_program_folder(folder);
  Marn_Generic::SaveSetting("NFE_MODULE", "S", "", "", "VoqMarn");
  branch_folder("001");
  Marn_Generic::SaveSetting("NFE_TRANSMISSOR", "S", "UNINFE", "", "NFe", "", "001");
  Marn_Generic::SaveSetting("ERP_FAT_UNINFE_SEND_TIME", "S", "9", "", "NFe");
  invoice("D");
  title("T1", "D", "100");
  host.answer("Confirma geração e transmissão da Nota Fiscal Eletrônica?", kTaskYes);
  host.answer(kTaskOk);
  Gerar_Transmitir_NFe("D");  // no countdown window: the host would refuse one unexpected
  Cls_Interop::set_default_program_folder({});
  fs::remove_all(folder);
  EXPECT_EQ(host.dialogs().back().instruction, "NF-e Autorizada");
  EXPECT_FALSE(column("D", "fiou_nfe_protocolo").empty());
}

TEST_F(NfeRequestTest, TheAuthoritysRefusalIsToldAtOnce) {
  branch_folder("001");
  Marn_Generic::SaveSetting("NFE_TRANSMISSOR", "S", "UNINFE", "", "NFe", "", "001");
  Marn_Generic::SaveSetting("ERP_FAT_UNINFE_SEND_TIME", "S", "1", "", "NFe");
  invoice("D");
  title("T1", "D", "100");
  ::setenv("COMPANION_SIM_NFE", "778", 1);
  host.answer("Confirma geração e transmissão da Nota Fiscal Eletrônica?", kTaskYes);
  host.answer(
      "A SEFAZ não autorizou a NF-e:\n\n778-Rejeição simulada 778\n\nCorrija o que ela aponta "
      "e gere a NF-e novamente.",
      ui::vbOK);
  int waited = 0;
  expect_wait(&waited);
  Gerar_Transmitir_NFe("D");
  ::unsetenv("COMPANION_SIM_NFE");
  EXPECT_EQ(column("D", "fiou_nfe_situacao"), "778-Rejeição simulada 778");
  EXPECT_EQ(column("D", "fiou_nfe_protocolo"), "");
}

TEST_F(NfeRequestTest, RefusalsEndTheCommandWithNothingWritten) {
  invoice("D");
  // No at the confirmation.
  host.answer(kTaskNo);
  Gerar_Transmitir_NFe("D");
  // The branch has no CNPJ yet: the user is told where to fill it in.
  conn().execute("UPDATE Site SET site_docu_01 = NULL WHERE site_code = '001'");
  host.answer(kTaskYes);
  host.answer(
      "A filial 001 não tem um CNPJ válido cadastrado, e a NF-e o leva na chave de acesso. "
      "Informe-o em Sistema › Painel de Controle › Meus Dados e gere a NF-e novamente.",
      ui::vbOK);
  Gerar_Transmitir_NFe("D");
  conn().execute("UPDATE Site SET site_docu_01 = '11222333000181' WHERE site_code = '001'");
  // Titles demanded but missing.
  host.answer(kTaskYes);
  host.answer(ui::vbNo);
  Gerar_Transmitir_NFe("D");
  // Titles off the total by a cent.
  title("T1", "D", "99.99");
  host.answer(kTaskYes);
  host.answer(
      "ATENÇÃO! O valor total das duplicatas não bate com o total da nota.\n\nDeseja continuar?"
      "\n\nDUPLICATAS: R$ 99,99\nNOTA FISCAL: R$ 100,00\nDIFERENÇA: R$ 0,01\n\nPara corrigir "
      "essa situação clique em \"NÃO\", detalhe a nota fiscal, vá na aba \"Cobrança\" e clique "
      "no botão \"Redefinir\".",
      ui::vbNo);
  Gerar_Transmitir_NFe("D");
  // The release request asked for other volumes (a null weight is no difference).
  conn().execute("UPDATE Account_ToReceive SET tore_valu = 100");
  conn().execute_script(
      "INSERT INTO Solicitacao_Liberacao (solbp_id, solbp_quantidade, solbp_especie,"
      " solbp_peso_bruto) VALUES (5, 3, 'CAIXA', NULL);"
      "UPDATE Fiscal_Document_Out_Ex SET fiex_solbp_id = 5;"
      "UPDATE Fiscal_Document_Out SET fiou_carr_qty = 2, fiou_carr_espe = 'CAIXA',"
      " fiou_carr_peso_brut = 7;");
  host.answer(kTaskYes);
  host.answer(ui::vbNo);
  Gerar_Transmitir_NFe("D");
  EXPECT_NE(host.dialogs().back().text.find("Dados da Solicitação:\n\nQuantidade: 3\n"),
            std::string::npos)
      << host.dialogs().back().text;
  // Nothing selected: nothing asked.
  Gerar_Transmitir_NFe("");

  EXPECT_EQ(column("D", "fiou_docu_numb"), "");
  EXPECT_EQ(requests(), 0);
}

TEST_F(NfeRequestTest, ADocumentTheSchemaRefusesIsNotSentAndTheFieldIsNamed) {
  branch_folder("001");
  invoice("D");
  conn().execute("UPDATE Moviment_Type SET moty_gera_dupl = 0");
  conn().execute("UPDATE Fiscal_Document_Out_Item SET fiot_prod_ncm = '6109'");
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_deli_neib = ''");
  host.answer(kTaskYes);
  host.answer(kTaskOk);
  Gerar_Transmitir_NFe("D");
  EXPECT_EQ(requests(), 0);
  const std::string shown = host.dialogs().back().text;
  EXPECT_EQ(shown.rfind("A NF-e não foi enviada", 0), 0u) << shown;
  EXPECT_NE(shown.find("Campo NFe/infNFe/det/prod/NCM: o valor \"6109\""), std::string::npos)
      << shown;
  EXPECT_NE(shown.find("Campo NFe/infNFe/dest/enderDest/xBairro"), std::string::npos) << shown;

  // Corrected, it goes.
  conn().execute("UPDATE Fiscal_Document_Out_Item SET fiot_prod_ncm = '61091000'");
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_deli_neib = 'Centro'");
  host.answer(kTaskYes);
  int waited = 0;
  expect_wait(&waited);
  Gerar_Transmitir_NFe("D");
  EXPECT_EQ(requests("GENERATE_NFE_400"), 1);
}

TEST_F(NfeRequestTest, TheCompanionProgramsAnswerIsReported) {
  invoice("D");
  conn().execute("UPDATE Moviment_Type SET moty_gera_dupl = 0");
  ::setenv("COMPANION_SIM_MODE", "fail", 1);
  host.answer(kTaskYes);
  host.answer(
      "O Módulo VoqMarn 5.0 NF-e respondeu à mensagem enviada, mas retornou o erro "
      "abaixo:\n\nFalha simulada no módulo.",
      kTaskOk);
  Gerar_Transmitir_NFe("D");
  ::setenv("COMPANION_SIM_MODE", "silent", 1);
  host.answer(kTaskYes);
  host.answer(kTaskOk);
  Gerar_Transmitir_NFe("D");
  EXPECT_EQ(host.dialogs().back().text.rfind("O Módulo VoqMarn 5.0 NF-e respondeu", 0), 0u);
  // The number taken by the first run is kept by the second.
  EXPECT_EQ(column("D", "fiou_docu_numb"), "0000000001");
  EXPECT_EQ(requests("GENERATE_NFE_400"), 2);
}

TEST_F(NfeRequestTest, AServiceSeriesWithItsRpsReportPrintsAndSendsNothing) {
  conn().execute(
      "INSERT INTO Fiscal_Series (seri_pkey, seri_modelo, seri_nfse_rps_rpt) VALUES"
      " ('S', 'NFSE', 'RPS.rpt')");
  invoice("D", "S", "NFSE");
  conn().execute("UPDATE Moviment_Type SET moty_gera_dupl = 0");
  conn().execute("UPDATE Fiscal_Document_Out_Ex SET fiex_nfse_numero_rps = 0");
  std::string printed;
  int refreshed = 0;
  install_nfe_request_hooks({[&](const std::string& d) { printed = d; }, [&] { ++refreshed; }});
  host.answer(kTaskYes);
  Gerar_Transmitir_NFe("D");
  EXPECT_EQ(printed, "D");
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(column("D", "fiex_nfse_numero_rps", "Fiscal_Document_Out_Ex", "fiex_fiou_fkey"), "1");
  EXPECT_EQ(requests(), 0);
}

// The consumer dialog of an NFC-e: the operator confirms or corrects the consumer; a document of
// zeros is none, an invalid one or a missing name keeps the dialog open; Cancelar sends nothing;
// the confirmed values are written into the document before it is numbered and sent.
TEST_F(NfeRequestTest, TheConsumerDialogConfirmsTheNfcesRecipient) {
  branch_folder("001");
  Marn_Generic::SaveSetting("ERP_FAT_UNINFE_SEND_TIME", "S", "1", "", "NFe");
  conn().execute("INSERT INTO Customer (cust_pkey, cust_is___ente) VALUES ('C', 0)");
  invoice("D", "65", "65");
  conn().execute("UPDATE Moviment_Type SET moty_gera_dupl = 0");
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_cust_fkey = 'C', fiou_cust_docu_01 ="
      " '529.982.247-25', fiou_cust_desc = ' MARIA '");
  int refreshed = 0;
  install_nfe_request_hooks({nullptr, [&] { ++refreshed; }});
  std::string shown;
  host.on_modal<frm_ECF_Abertura_Cupom>([&](frm_ECF_Abertura_Cupom& f) {
    shown = f.Caption() + "|" + f.lblDocu_01.Caption() + "|" + f.Document() + "|" +
            f.txtNome.Text() + "|" + (f.optFisica.Visible() ? "opções" : "");
    f.cmdCancel.user_click();
  });
  // Cancelled: nothing written, nothing numbered or sent.
  host.answer(kTaskYes);
  Gerar_Transmitir_NFe("D");
  // The stored document is formatted: the dialog shows its digits.
  EXPECT_EQ(shown, "Emissão de NFC-e|CPF:|52998224725|MARIA|");
  EXPECT_EQ(column("D", "fiou_cust_desc"), " MARIA ");
  EXPECT_EQ(column("D", "fiou_docu_numb"), "");
  EXPECT_EQ(requests(), 0);
  // Confirmed after the refusals: the document carries the consumer as confirmed.
  host.on_modal<frm_ECF_Abertura_Cupom>([&](frm_ECF_Abertura_Cupom& f) {
    f.txtDocu_01.SetText("12345678900");  // wrong check digits
    f.cmdOk.user_click();
    EXPECT_TRUE(f.loaded() && !f.Sucess());
    f.txtDocu_01.SetText("00000000000");
    f.txtNome.user_replace("  ");
    f.cmdOk.user_click();
    EXPECT_EQ(f.Document(), "");  // the zeros went
    f.txtNome.user_replace(" Maria da Silva ");
    f.cmdOk.user_click();
  });
  host.answer(kTaskYes);
  host.answer(
      "O CPF informado é inválido. Se não for emitir cupom fiscal com CPF mantenha este campo em "
      "branco.",
      ui::vbOK);
  host.answer("O nome ou razão social informada é inválido. Preencha corretamente.", ui::vbOK);
  int waited = 0;
  expect_wait(&waited);
  Gerar_Transmitir_NFe("D");
  EXPECT_EQ(column("D", "fiou_cust_desc"), "Maria da Silva");
  EXPECT_EQ(column("D", "fiou_cust_docu_01"), "");
  EXPECT_EQ(requests("GENERATE_NFE_400"), 1);

  // Once authorised, the NFC-e keeps the consumer it was authorised with: no dialog (the host
  // fails a modal form it has no answer for), nothing written.
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_protocolo = '135190000000001', fiou_cust_desc ="
      " 'MARIA DA SILVA'");
  host.answer(kTaskYes);
  expect_wait(&waited);
  Gerar_Transmitir_NFe("D");
  EXPECT_EQ(column("D", "fiou_cust_desc"), "MARIA DA SILVA");
}

TEST(NfeRoutes, SubjectsTargetsAndWaits) {
  struct Case {
    const char* version;
    const char* rt;
    const char* subject;
    int target;
  };
  for (const Case& c :
       {Case{"110", "", "GENERATE_NFE", 1}, Case{"200", "1", "GENERATE_NFE_200", 1},
        Case{"310", "", "GENERATE_NFE_310", 2}, Case{"400", "1", "GENERATE_NFE_400_RT", 2},
        Case{"400", "0", "GENERATE_NFE_400", 2}, Case{"410", "1", "GENERATE_NFE_400", 2},
        Case{"", "", "GENERATE_NFE_400", 2}}) {
    const RequestRoute r = nfe_route(c.version, c.rt);
    EXPECT_EQ(r.subject, c.subject) << c.version;
    EXPECT_EQ(r.target, c.target) << c.version;
  }
  EXPECT_EQ(nfse_route(" DSF_v203 ").subject, "GENERATE_NFSE_DSF_v203");
  EXPECT_EQ(nfse_route("NACIONAL").subject, "GENERATE_NFSE_NACIONAL");
  EXPECT_EQ(nfse_route("dsf").subject, "");
  EXPECT_EQ(nfse_route("VINHEDO").subject, "");
  for (const auto& [in, out] : std::vector<std::pair<const char*, int>>{
           {"", 10}, {"abc", 10}, {"0", 10}, {"-5", 10}, {"15", 15}, {"2,6", 3}})
    EXPECT_EQ(send_wait_seconds(in), out) << in;
}

}  // namespace
}  // namespace fiscal::nfe::test
