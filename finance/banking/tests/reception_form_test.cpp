// The return file reception screen, reached from the title console's hook as the program's
// start installs it: a collection file listed and processed, the checks before processing, a
// refused file, and a SISPAG return paying its payable once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/program_services.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/banking/cls_Bank_Services.h"
#include "finance/banking/tests/return_fixture.h"
#include "finance/screens/banking/frmCNABFileDetail.h"
#include "finance/screens/banking/frm_BankServices_ReceiveFile.h"
#include "finance/screens/titles/title_openers.h"
#include "finance/title_console/title_console_services.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"

namespace finance::banking::test {
namespace {

namespace fs = std::filesystem;
using Form = frm_BankServices_ReceiveFile;

// Runs the reception screen from listing a file to processing it, with real files on disk and the
// test database behind it. A test writes its file, then open() registers the steps and calls the
// console's command, which shows the screen and runs them. Answers to dialogs and file choosers
// are queued on the host before the click that asks for them. What the run recorded is checked in
// the database after the screen has closed, and the closing message in the host's list of dialogs.
class ReceptionFormTest : public ReturnTest {
 protected:
  void SetUp() override {
    ReturnTest::SetUp();
    app::install_program_services();
    // The process id in the name keeps test processes running side by side from sharing a file.
    path_ = fs::temp_directory_path() / ("retorno_" + std::to_string(::getpid()) + ".ret");
  }
  void TearDown() override {
    // With an error code, remove does not throw when a test has written no file.
    std::error_code ec;
    fs::remove(path_, ec);
    ReturnTest::TearDown();
  }
  std::string write(const std::string& content) {
    // Binary mode keeps each "\r\n" as given, so record lengths stay exact. The temporary stream
    // closes at the end of the statement, so the content is on disk before the path is returned. A
    // second call replaces the file under the same path.
    std::ofstream(path_, std::ios::binary) << content;
    return path_.string();
  }
  // Opens the screen from the console's command and runs `steps` on it while it is shown.
  void open(bool sispag, std::function<void(Form&)> steps) {
    host.on_modal<Form>([&](Form& f) {
      steps(f);
      // A successful run closes the screen by itself, so it is unloaded only if the steps left it
      // open.
      if (f.loaded()) f.Unload();
    });
    title_console::title_console_services().bank_return_file(sispag);
  }

  ui_test::TestHost host;
  fs::path path_;
};

TEST_F(ReceptionFormTest, ACollectionFileIsListedAndProcessedFromTheConsolesCommand) {
  const std::string t = receivable();
  const std::string file_path =
      write(file({header(), detail(t, "02", "0.00"), detail(t, "06", "100.00"), trailer()}));
  open(false, [&](Form& f) {
    EXPECT_EQ(f.Caption(), "Receber Arquivo Bancário de Retorno - CNAB Recebimentos");
    EXPECT_EQ(f.perCNAB_Baixa.Code(), "0002");
    EXPECT_EQ(f.perCNAB_Baixa.Description(), "QUITAÇÃO");
    host.answer_file(file_path);
    f.cmdAbrirArquivo_Click();
    // The header and trailer are not listed, and the two records of the same title keep a row
    // each.
    ASSERT_EQ(f.lvwDadosArquivo.ItemCount(), 2);
    // Items count from 1, so this is the second record, the one with occurrence 06.
    const ui::ListItem& paid = f.lvwDadosArquivo.Item(2);
    EXPECT_EQ(paid.Text(), "000123/1");
    EXPECT_EQ(paid.SubItems(1), "EXEMPLO");
    EXPECT_EQ(paid.SubItems(2), "LIQUIDAÇÃO NORMAL");
    EXPECT_EQ(paid.Tag().text_or_empty(), t);
    EXPECT_EQ(f.panBanco.Caption(), "ITAÚ");
    EXPECT_EQ(f.panQtdTitulos.Caption(), "2");
    EXPECT_EQ(f.perBankAccount.Key(), kAccount);
    EXPECT_EQ(f.perBankAccount.Description(), "COBRANÇA ITAÚ");

    host.answer("Confirma recebimento do arquivo?", ui::vbYes);
    // This answer names no text and takes whichever message comes next; its wording is checked
    // after the screen closes.
    host.answer(ui::vbOK);
    f.cmdProcessarArquivo_Click();
    EXPECT_FALSE(f.loaded());
  });
  // Both records are registered, but only the 06 with 100.00 settles the title; the 02 with 0.00
  // moves no money, hence the single bank movement below.
  EXPECT_EQ(host.dialogs().back().text,
            "Dados processados com sucesso.\n\nTítulos registrados: 2\nTítulos baixados: 1");
  EXPECT_EQ(bank_movements(), 1);
  EXPECT_EQ(files(), 1);
}

TEST_F(ReceptionFormTest, TheReceivablesFileButtonShowsTheRecordedReturnWithItsAmounts) {
  const std::string t = receivable();
  cls_Bank_Services services(conn());
  std::string account = kAccount;
  ASSERT_TRUE(services
                  .receive_content(file({header(), detail(t, "02", "0.00"),
                                         detail(t, "06", "100.00", "1.50"), trailer()}),
                                   account)
                  .ok);
  // Only one file has been received, so the query needs no condition to find its key.
  const std::string key = text("SELECT cnfi_pkey FROM CNAB_File");
  host.on_modal<frmCNABFileDetail>([&](frmCNABFileDetail& f) {
    EXPECT_EQ(f.panArquivo.Caption(), "Retorno");
    ASSERT_EQ(f.lvwCNAB.ItemCount(), 2);
    const ui::ListItem& paid = f.lvwCNAB.Item(2);
    EXPECT_EQ(paid.Text(), "000123/1");
    EXPECT_EQ(paid.SubItems(1), "06 - LIQUIDAÇÃO NORMAL");
    EXPECT_EQ(paid.SubItems(3), "100,00");
    EXPECT_EQ(paid.SubItems(4), "1,50");
    // Here the answered path is where the recovered copy is to be saved, not a file to open.
    host.answer_file(path_.string());
    host.answer("Arquivo salvo em " + path_.string(), ui::vbOK);
    f.cmdRecoverFile_Click();
    f.Unload();
  });
  titles::cnab_file_viewer().show(key);
  std::ifstream in(path_, std::ios::binary);
  std::ostringstream copy;
  copy << in.rdbuf();
  // Four records of 400 characters, each with its two line-end characters, make 1608 bytes, so the
  // copy keeps the full length of the file received.
  EXPECT_EQ(copy.str().size(), 4u * 402u);
}

TEST_F(ReceptionFormTest, ProcessingChecksTheAccountTheMovementsAndTheFileAndKeepsTheSettings) {
  const std::string t = receivable();
  const std::string file_path = write(file({header(), detail(t, "06", "100.00"), trailer()}));
  open(false, [&](Form& f) {
    // The account is checked first: with none chosen, the run stops here before it asks for
    // confirmation.
    host.answer("Informe a conta corrente de movimentação.", ui::vbOK);
    f.cmdProcessarArquivo_Click();

    // No account can be chosen before a file is listed; then only the file's bank's.
    host.answer("Não existe nenhum arquivo aberto.", ui::vbOK);
    f.perBankAccount.SetCode("56789-7");
    f.perBankAccount.RaiseLookup(ui::kLookupCode);
    EXPECT_TRUE(f.perBankAccount.Key().empty());
    host.answer_file(file_path);
    f.cmdAbrirArquivo_Click();
    f.perBankAccount.SetCode("1234-5");  // the Bradesco account
    f.perBankAccount.RaiseLookup(ui::kLookupCode);
    EXPECT_TRUE(f.perBankAccount.Description().empty());
    f.perBankAccount.SetCode("56789-7");
    f.perBankAccount.RaiseLookup(ui::kLookupCode);
    EXPECT_EQ(f.perBankAccount.Key(), kAccount);

    f.perCNAB_Multa.SetCode("77");  // zero-filled, names no movement type
    f.perCNAB_Multa.RaiseLookup(ui::kLookupCode);
    EXPECT_EQ(f.perCNAB_Multa.Code(), "0077");
    host.answer("Configure corretamente os movimentos de Baixa, Multa e Juros.", ui::vbOK);
    f.cmdProcessarArquivo_Click();

    // The code 4 is zero-filled to 0004 and names an existing movement type, so the run now gets
    // as far as the confirmation.
    f.perCNAB_Multa.SetCode("4");
    f.perCNAB_Multa.RaiseLookup(ui::kLookupCode);
    host.answer("Confirma recebimento do arquivo?", ui::vbNo);
    f.cmdProcessarArquivo_Click();
    EXPECT_TRUE(f.loaded());
  });
  // The fine's movement type is kept although the processing was declined, while no money has
  // moved.
  EXPECT_EQ(Marn_Generic::GetSetting("CNAB_MOFI_MULTA"), "010004");
  EXPECT_EQ(bank_movements(), 0);
}

TEST_F(ReceptionFormTest, ARefusedFileBlanksTheScreenAndAFailedRunKeepsItOpen) {
  const std::string t = receivable();
  open(false, [&](Form& f) {
    // Cutting the detail to 250 characters spoils the second line, the header being the first, and
    // the message names that line and length.
    host.answer_file(write(file({header(), detail(t, "06", "100.00").substr(0, 250)})));
    host.answer("Arquivo inválido.\n\nLinha 2: o registro tem 250 posições em vez de 400.",
                ui::vbOK);
    f.cmdAbrirArquivo_Click();
    EXPECT_EQ(f.lvwDadosArquivo.ItemCount(), 0);
    // The file name and the bank are blanked too, so nothing of the refused file stays on the
    // screen.
    EXPECT_TRUE(f.panFilename.Caption().empty());
    EXPECT_TRUE(f.panBanco.Tag().empty());

    // A sound file whose records name no title of the system lists nothing.
    host.answer_file(write(file(
        {header(), detail("NENHUM", "06", "100.00", "0.00", "150326", "99999999"), trailer()})));
    host.answer("O arquivo é inválido ou não possui nenhum título reconhecível pelo sistema.",
                ui::vbOK);
    f.cmdAbrirArquivo_Click();
    EXPECT_EQ(f.lvwDadosArquivo.ItemCount(), 0);

    // A file listed, then replaced on disk by one the run refuses: nothing is kept.
    host.answer_file(write(file({header(), detail(t, "06", "100.00"), trailer()})));
    f.cmdAbrirArquivo_Click();
    // The same path now holds a file without its trailer. The screen still lists the earlier
    // content, so the refusal shows that the run reads the file again.
    write(file({header(), detail(t, "06", "100.00")}));
    host.answer("Confirma recebimento do arquivo?", ui::vbYes);
    host.answer(ui::vbOK);  // the run's own message
    host.answer("Erro ao processar arquivo.", ui::vbOK);
    f.cmdProcessarArquivo_Click();
    EXPECT_TRUE(f.loaded());
  });
  EXPECT_EQ(files(), 0);
  EXPECT_EQ(bank_movements(), 0);
}

TEST_F(ReceptionFormTest, ASispagReturnPaysItsPayableOnceEvenWhenListedTwice) {
  conn().execute_script(
      "INSERT INTO Distributor (dist_pkey, dist_code, dist_alia) VALUES ('D123', '123', 'ACME');"
      "INSERT INTO SISPAG_Codigo_Retorno (sisrt_codigo, sisrt_descricao) VALUES"
      " ('00', 'PAGAMENTO EFETUADO');");
  // The payable is worth 1000.00; with the discount of 50 and the addition of 10 stored below, the
  // payment due is 1000 - 50 + 10 = 960.
  const std::string p = title(1, "1000.00");
  conn().execute(
      "UPDATE Account_ToPay SET topa_dist_fkey = 'D123', topa_docu_numb = '4711'"
      " WHERE topa_pkey = $1",
      {db::Value(p)});
  conn().execute(
      "INSERT INTO Account_ToPay_Sispag (topsp_topa_fkey, topsp_valor_descontos,"
      " topsp_valor_acrescimos) VALUES ($1, 50, 10)",
      {db::Value(p)});
  // The key is filled with zeros on the left to 20 characters, the width of its field in the
  // record. It must not be longer than 20, or the unsigned subtraction would wrap to a huge count.
  std::string key = std::string(20 - p.size(), '0') + p;
  // The record starts as 240 blanks and only the fields this test needs are filled. Offsets count
  // from 0, so offset 144 is column 145.
  std::string j(240, ' ');
  j.replace(0, 8, "34100013");
  j[13] = 'J';
  // The day is written as day, month and year, and the list shows it as 2026-03-10.
  j.replace(144, 8, "10032026");
  j.replace(182, 20, key);
  j.replace(230, 2, "00");
  // The same record is written twice, so both lines point to one payable.
  const std::string file_path = write(j + "\r\n" + j + "\r\n");
  open(true, [&](Form& f) {
    EXPECT_EQ(f.Caption(), "Receber Arquivo Bancário de Retorno - SISPAG Pagamentos");
    host.answer_file(file_path);
    f.cmdAbrirArquivo_Click();
    ASSERT_EQ(f.lvwDadosArquivo.ItemCount(), 2);
    EXPECT_EQ(f.lvwDadosArquivo.Item(1).SubItems(2), "2026-03-10");
    EXPECT_EQ(f.lvwDadosArquivo.Item(1).SubItems(3), "00-PAGAMENTO EFETUADO");
    f.perBankAccount.SetCode("1");
    // The account must belong to the file's bank to be accepted, so it is moved to bank 341 before
    // the lookup is raised.
    conn().execute(
        "UPDATE Bank_Account SET bacc_bank_fkey = '01341', bacc_owne_name = 'PAGAMENTOS'"
        " WHERE bacc_pkey = $1",
        {db::Value(std::string(kBank))});
    f.perBankAccount.RaiseLookup(ui::kLookupCode);
    ASSERT_EQ(f.perBankAccount.Key(), kBank);
    host.answer("Confirma recebimento do arquivo?", ui::vbYes);
    host.answer(ui::vbOK);
    f.cmdProcessarArquivo_Click();
  });
  // The first line pays the payable; the second finds it paid and is only counted.
  EXPECT_EQ(host.dialogs().back().text,
            "Dados processados com sucesso.\n\nPagamentos baixados: 1\nRetornos registrados sem "
            "baixa: 0\nPagamentos já baixados (não baixados de novo): 1");
  // The payment leaves the account, so the movement is negative: -960, once, with the document and
  // the supplier in its history.
  EXPECT_EQ(text("SELECT bamo_valu::text || ' ' || bamo_hist FROM Bank_Account_Moviment"
                 " WHERE bamo_bacc_fkey = $1",
                 kBank),
            "-960.0000 BAIXA SISPAG REF. DOCTO [4711] DE [123-ACME]");
  // One return row is expected, not two: the repeated line adds no second one.
  EXPECT_EQ(text("SELECT string_agg(tpspr_tipo || tpspr_ocorrencia || tpspr_valor_pagamento, ' ')"
                 " FROM Account_ToPay_Sispag_Remessa WHERE tpspr_topa_fkey = $1",
                 p),
            "R00960.0000");
}

}  // namespace
}  // namespace finance::banking::test
