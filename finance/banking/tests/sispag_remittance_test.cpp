// The SISPAG payment file: the field rule, the records to the position, the order of batches
// and the counts; the remittance sent from the title console through its screen, recorded,
// written without replacing an earlier file, read back by the return reader; two workstations.
#include "finance/banking/sispag_remittance.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/program_services.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/banking/Cls_CNAB400.h"
#include "finance/banking/Cls_CNAB_Sispag_Itau.h"
#include "finance/banking/remittance_text.h"
#include "finance/banking/tests/return_fixture.h"
#include "finance/screens/banking/frmCNAB_Sispag_Envio.h"
#include "finance/title_console/title_console_services.h"
#include "platform/testing/clock_pin.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"

namespace finance::banking::test {
namespace {

namespace fs = std::filesystem;

// The result of parse is dereferenced unchecked, so the text must be a valid amount.
vb::Currency money(const char* v) { return *vb::Currency::parse(v); }
// Positions `from` to `to` (1-based, inclusive) of a record.
std::string at(const std::string& r, std::size_t from, std::size_t to) {
  // Positions 24 to 43 become substr(23, 20). substr throws if the start lies past the end and
  // silently shortens a record that ends early, so the tests check the 240 characters before they
  // trust a position.
  return r.substr(from - 1, to - from + 1);
}
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // Each round resumes two characters after the CRLF it found, so a lone CR or LF stays inside its
  // line.
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    out.push_back(text.substr(start, end - start));
  // Text after the last CRLF counts as a line only if there is some: "a\r\nb" gives two lines,
  // "a\r\n" gives one.
  if (start < text.size()) out.push_back(text.substr(start));
  return out;
}

TEST(SispagFields, AmountsAreTheirCentsWithoutSign) {
  const struct {
    const char* amount;
    const char* field;
  } amounts[] = {{"0", "000000000000000"},
                 {"1000", "000000000100000"},
                 {"0.05", "000000000000005"},
                 {"-12.30", "000000000001230"},
                 {"1234.5", "000000000123450"}};
  for (const auto& a : amounts)
    EXPECT_EQ(Cls_CNAB400::Formatar_Campo(sispag_cents(money(a.amount)), 15, 1), a.field)
        << a.amount;
}

// The field is 20 characters: the agency in 5 digits, a space, the account in 12 digits, then two
// characters for the check digit. Bank 341 with form 10 and bank 409 with form 02 get zeros for
// both account and digit. For bank 341 only the last six digits of the account are kept, so
// 1234567 becomes 234567. A one-character digit is preceded by a space, "1P" fills both places and
// an empty one leaves two spaces.
TEST(SispagFields, ThePayeeAccountFollowsThePayeesBankAndThePaymentForm) {
  const struct {
    const char* bank;
    const char* form;
    const char* account;
    const char* dac;
    const char* field;  // positions 24-43
  } cases[] = {
      {"001", "01", "56789", "X", "01234 000000056789 X"},
      {"341", "01", "56789", "0", "01234 000000056789 0"},
      {"341", "10", "56789", "0", "01234 000000000000 0"},
      {"409", "02", "56789", "3", "01234 000000000000 0"},
      {"341", "01", "1234567", "1", "01234 000000234567 1"},
      {"237", "01", "56789", "1P", "01234 0000000567891P"},
      {"237", "01", "56789", "", "01234 000000056789  "},
  };
  for (const auto& c : cases) {
    // A new segment for each case, so that no value set by an earlier case can reach the next
    // record.
    Cls_CNAB_Sispag_ITAU_Segmento_A a;
    a.Codigo_Banco_Favorecido = c.bank;
    a.Forma_Pagamento = c.form;
    a.Agencia_Favorecido = "1234";
    a.Conta_SEM_DAC_Favorecido = c.account;
    a.Conta_DAC_Favorecido = c.dac;
    const std::string r = a.Gerar_Registro();
    ASSERT_EQ(r.size(), 240u);
    EXPECT_EQ(at(r, 24, 43), c.field) << c.bank << " " << c.form;
  }
}

// Both purposes stay set while only the form changes, so a blank field proves that the form chose
// what to write: 41 and 43 write the five-digit purpose, 03 the two-digit one, 01 neither.
TEST(SispagFields, PurposesKeysAndBarCodesGoWhereTheirFormSays) {
  Cls_CNAB_Sispag_ITAU_Segmento_A a;
  a.Topa_Pkey = "P123";
  a.Finalidade_Ted = "00010";
  a.Finalidade_Doc = "01";
  const struct {
    const char* form;
    const char* doc;
    const char* ted;
  } cases[] = {
      {"41", "  ", "00010"}, {"43", "  ", "00010"}, {"03", "01", "     "}, {"01", "  ", "     "}};
  for (const auto& c : cases) {
    a.Forma_Pagamento = c.form;
    const std::string r = a.Gerar_Registro();
    EXPECT_EQ(at(r, 218, 219), c.doc) << c.form;
    EXPECT_EQ(at(r, 220, 224), c.ted) << c.form;
  }
  // In segment A the key is left-aligned and filled with spaces to 20 characters. Segment J below
  // right-aligns it and fills with zeros, so a reader of these files has to strip each kind
  // differently.
  EXPECT_EQ(at(a.Gerar_Registro(), 74, 93), "P123                ");
  Cls_CNAB_Sispag_ITAU_Segmento_J j;
  j.Topa_Pkey = "P123";
  j.Codigo_Barras = "34191.09008 61713";
  const std::string r = j.Gerar_Registro();
  ASSERT_EQ(r.size(), 240u);
  EXPECT_EQ(at(r, 183, 202), "0000000000000000P123");
  // The dot is removed but the space is kept, which leaves 16 characters; 28 zeros on the left
  // bring the bar code to its 44 positions.
  EXPECT_EQ(at(r, 18, 61), std::string(28, '0') + "3419109008 61713");
  EXPECT_EQ(at(r, 18, 61).size(), 44u);
}

// Gives each test a pinned clock, a folder of its own set as the output path, and the payment
// types and forms that the payables refer to.
class SispagSendTest : public ReturnTest {
 protected:
  void SetUp() override {
    ReturnTest::SetUp();
    app::install_program_services();
    // Pinned at 9 March 2026, 09:30:00, for both connections, the test's and the session's. The
    // file name SP093000, the header's date and time and the check on the payment date all depend
    // on this moment.
    clock_.emplace(vb::DateTime::from_parts(2026, 3, 9, 9, 30, 0),
                   std::initializer_list<db::Connection*>{&conn(), &Session().Connection()});
    // The process id keeps test processes running at the same time out of each other's folder.
    folder_ = fs::temp_directory_path() / ("sispag_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    Marn_Generic::SaveSetting("SISPAG_FILE_PATH", "S", folder_.string(), "", "VoqMarn");
    // Form 1 belongs to segment A and form 2 to segment J. Form 3 has segment Z, which the run
    // cannot write, so it stands for the payables that are left out and counted in the message.
    conn().execute_script(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_alia, dist_docu_01)"
        " VALUES ('D1', '1', 'ACME PEÇAS LTDA', 'ACME', '12.345.678/0001-90');"
        "INSERT INTO CNAB_Sispag_Tipo_Pagamento (cnstp_id, cnstp_codigo) VALUES (1, '20');"
        "INSERT INTO CNAB_Sispag_Forma_Pagamento (cnsfp_id, cnsfp_codigo, cnsfp_segmento) VALUES"
        " (1, '41', 'A'), (2, '31', 'J'), (3, '99', 'Z');");
  }
  void TearDown() override {
    // The pin was given the connections, so it is released before the base class tears down.
    clock_.reset();
    std::error_code ec;
    // The overload with an error code does not throw, so a failed removal cannot keep the base
    // TearDown from running.
    fs::remove_all(folder_, ec);
    ReturnTest::TearDown();
  }

  // A payable of 100.00 (discounts 10.00, additions 2.50) of payment form `form`, scheduled
  // for `scheduled`; its key.
  std::string payable(int form, const char* scheduled = "2026-03-10") {
    const std::string p = title(1, "100.00");
    conn().execute(
        "UPDATE Account_ToPay SET topa_dist_fkey = 'D1', topa_docu_numb = 'NF' || topa_pkey,"
        " topa_due__date = '2026-03-12' WHERE topa_pkey = $1",
        {db::Value(p)});
    // The amount to pay is 100.00 - 10.00 + 2.50 = 92.50. The bar code is filled for form 2 only
    // and is null otherwise. The scheduled date differs from the due date of 12 March, so a record
    // shows which of the two it took.
    conn().execute(
        "INSERT INTO Account_ToPay_Sispag (topsp_topa_fkey, topsp_cnstp_id, topsp_cnsfp_id,"
        " topsp_cnted_id, topsp_data_pagamento_agendado, topsp_favorecido_bank_fkey,"
        " topsp_favorecido_agencia, topsp_favorecido_conta_sem_dac, topsp_favorecido_conta_dac,"
        " topsp_codigo_barras, topsp_valor_descontos, topsp_valor_acrescimos) VALUES ($1, 1, $2,"
        " NULL, $3::timestamp, '01237', '1234', '56789', '1', CASE WHEN $2 = 2 THEN"
        " '34191090086171300000000000000000000000000000' END, 10, 2.5)",
        {db::Value(p), db::Value(static_cast<long long>(form)), db::Value(std::string(scheduled))});
    return p;
  }

  // Opens the screen from the console's command with `keys` and runs `steps` while it is shown.
  void open(const std::vector<std::string>& keys,
            std::function<void(frmCNAB_Sispag_Envio&)> steps) {
    // The handler must be registered before the command runs, because the command is what shows
    // the screen. It holds steps by reference, which is enough since the screen is shown within
    // this call.
    host.on_modal<frmCNAB_Sispag_Envio>([&](frmCNAB_Sispag_Envio& f) {
      steps(f);
      // A successful run unloads the screen by itself, so it is closed here only if it is still
      // loaded.
      if (f.loaded()) f.Unload();
    });
    title_console::title_console_services().sispag_remittance(keys);
  }
  static void choose_account(frmCNAB_Sispag_Envio& f) {
    // The bank has to come first, since a change of bank clears the account already chosen.
    f.perBank.SetCode("341");
    f.perBank.RaiseLookup(ui::kLookupCode);
    f.perBankAccount.SetCode("56789-7");
    f.perBankAccount.RaiseLookup(ui::kLookupCode);
  }
  // One "key:batch:title value:amount paid" per sending of type 'E', in batch order and parted by
  // spaces, so a single comparison covers the rows, their number and their values.
  std::string text_of_rows() {
    return text(
        "SELECT string_agg(tpspr_topa_fkey || ':' || tpspr_codigo_lote || ':' ||"
        " tpspr_valor_titulo || ':' || tpspr_valor_pagamento, ' ' ORDER BY tpspr_codigo_lote)"
        " FROM Account_ToPay_Sispag_Remessa WHERE tpspr_tipo = 'E'");
  }
  std::vector<std::string> files_written() {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder_)) out.push_back(e.path().filename());
    // A directory iterator gives no fixed order, so the names are sorted to be comparable.
    std::sort(out.begin(), out.end());
    return out;
  }
  std::string content(const std::string& name) {
    // Binary mode keeps the CRLF line ends as they were written.
    std::ifstream in(folder_ / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  ui_test::TestHost host;
  std::optional<voq::test::ClockPin> clock_;
  fs::path folder_;
};

TEST_F(SispagSendTest, TheScreenListsEachPayableWithItsStateAndTicksOnlyTheSendableOnes) {
  const std::string ok = payable(1);
  // Scheduled for the pinned day itself, which the screen refuses as a payment date.
  const std::string today = payable(1, "2026-03-09");
  const std::string sent = payable(2);
  conn().execute(
      "INSERT INTO Account_ToPay_Sispag_Remessa (tpspr_topa_fkey, tpspr_tipo) VALUES ($1, 'R')",
      {db::Value(sent)});
  const std::string settled = payable(1);
  conn().execute("UPDATE Account_ToPay SET topa_valu_liqu = 0 WHERE topa_pkey = $1",
                 {db::Value(settled)});
  const std::string bare = title(1, "40.00");
  // Six keys go in and five rows come out: the unknown key is dropped without a row, and the
  // others keep the order they were given in.
  open({ok, today, "NO-SUCH-KEY", sent, settled, bare}, [&](frmCNAB_Sispag_Envio& f) {
    EXPECT_EQ(f.Caption(), "SISPAG - Envio de Títulos para Pagamento");
    ASSERT_EQ(f.rptEnvio.Records().Count(), 5);
    const struct {
      const char* state;
      bool ticked, tickable;
    } rows[] = {{"OK", true, true},
                {"[NÃO ACEITO] - Data de Pagamento Inválida.", false, false},
                {"[ANALISAR] - O título já foi enviado.", false, true},
                {"[NÃO ACEITO] - O título encontra-se já liquidado.", false, false},
                {"[NÃO ACEITO] - Falta informação de SISPAG.", false, false}};
    for (int i = 0; i < 5; ++i) {
      const ui::ReportRecord& rec = f.rptEnvio.Records().Record(i);
      EXPECT_EQ(rec.Item(frmCNAB_Sispag_Envio::kSituacao).Value().text_or_empty(), rows[i].state);
      EXPECT_EQ(rec.Item(frmCNAB_Sispag_Envio::kSel).Checked(), rows[i].ticked) << i;
      // A payable already sent starts unticked but can be ticked by hand, so sending it again is a
      // deliberate choice. The refused rows cannot be ticked at all.
      EXPECT_EQ(rec.Item(frmCNAB_Sispag_Envio::kSel).Editable(), rows[i].tickable) << i;
    }
    EXPECT_EQ(f.panQtdTitulos.Caption(), "5");
    // The total covers the listed rows whether ticked or not: 100 + 100 + 100 + 0 for the settled
    // one + 40 = 340.
    EXPECT_NE(f.panTotal.Caption().find("340,00"), std::string::npos) << f.panTotal.Caption();
    EXPECT_EQ(f.panPath.Caption(), folder_.string() + "/");
    // The debited account: the account's agency, its code around the first "-".
    choose_account(f);
    EXPECT_EQ(f.perBank.Code(), "341");
    EXPECT_EQ(f.debit_agency(), "1234");
    EXPECT_EQ(f.debit_account(), "56789");
    EXPECT_EQ(f.debit_dac(), "7");
    // Choosing another bank empties the account and the debited account derived from it.
    f.perBank.SetCode("237");
    f.perBank.RaiseLookup(ui::kLookupCode);
    EXPECT_EQ(f.perBankAccount.Code(), "");
    EXPECT_EQ(f.debit_account(), "");
  });
}

TEST_F(SispagSendTest, TheRunWritesTransfersBeforeBoletosRecordsEachAndNeverReplacesAFile) {
  const std::string j1 = payable(2), a2 = payable(1), gone = payable(1), z = payable(3),
                    j3 = payable(2);
  open({j1, a2, gone, z, j3}, [&](frmCNAB_Sispag_Envio& f) {
    for (int i = 0; i < f.rptEnvio.Records().Count(); ++i)
      f.rptEnvio.Records().Record(i).Item(frmCNAB_Sispag_Envio::kSel).SetChecked(true);
    // The first click comes before any account is chosen, so it only brings up this message and
    // the screen stays open.
    host.answer("Selecione o banco e a conta corrente de onde partirão os débitos.", ui::vbOK);
    f.cmdGerarArquivo_Click();
    choose_account(f);
    // Removed after the screen has listed it, so the run meets a ticked payable whose SISPAG data
    // no longer exists. It is skipped, takes no batch number and is not counted in the closing
    // message.
    conn().execute("DELETE FROM Account_ToPay_Sispag WHERE topsp_topa_fkey = $1",
                   {db::Value(gone)});
    // Takes the name that the pinned time would give. The temporary stream is closed at the end of
    // the statement, so the file is complete before the run starts, and the new one must become
    // SP093000-2.txt.
    std::ofstream(folder_ / "SP093000.txt") << "remessa anterior";
    host.answer("Confirma geração da remessa?", ui::vbYes);
    host.answer(ui::vbOK);
    f.cmdGerarArquivo_Click();
    EXPECT_FALSE(f.loaded());
  });
  const std::string path = (folder_ / "SP093000-2.txt").string();
  EXPECT_EQ(host.dialogs().back().text,
            "Arquivo " + path +
                " gerado com sucesso.\n\n1 título(s) com forma de pagamento sem segmento A ou J "
                "não foram enviados.");
  EXPECT_EQ(files_written(), (std::vector<std::string>{"SP093000-2.txt", "SP093000.txt"}));
  EXPECT_EQ(content("SP093000.txt"), "remessa anterior");
  const std::string text = content("SP093000-2.txt");
  ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
  const std::vector<std::string> lines = lines_of(text.substr(0, text.size() - 2));
  // The file header and trailer make 2, and three batches of header, one detail and trailer make
  // 9.
  ASSERT_EQ(lines.size(), 11u);
  for (const std::string& l : lines) EXPECT_EQ(l.size(), 240u);
  // Header: the debited account; the batches: A (number 2) first, then J 1 and J 3.
  EXPECT_EQ(at(lines[0], 1, 17), "34100000      081");
  EXPECT_EQ(at(lines[0], 53, 72), "01234 000000056789 7");
  EXPECT_EQ(at(lines[0], 144, 157), "09032026093000");
  // Batches are numbered in the order of the list but written with transfers first, so the file
  // runs 2, 1, 3. The 20 and 41 after the C are the codes of the payment type and form.
  EXPECT_EQ(at(lines[1], 1, 17), "34100021C2041040 ");
  EXPECT_EQ(at(lines[2], 1, 14), "3410002300001A");
  EXPECT_EQ(at(lines[2], 120, 134), "000000000010000");  // the net value, 100.00
  EXPECT_EQ(at(lines[2], 204, 217), "12345678000190");
  // The batch trailer counts its own three records, header and trailer included, followed by the
  // total of 100.00 in 18 digits.
  EXPECT_EQ(at(lines[3], 1, 41),
            "3410002"
            "5"
            "         "
            "000003"
            "000000000000010000");
  EXPECT_EQ(at(lines[4], 1, 16), "34100011C2031030");
  EXPECT_EQ(at(lines[5], 1, 14), "3410001300001J");
  // In order: title value 100.00, discounts 10.00, additions 2.50, the scheduled date 10 March
  // 2026 and the amount to pay, 92.50.
  EXPECT_EQ(at(lines[5], 100, 167),
            "000000000010000000000000001000000000000000250"
            "10032026"
            "000000000009250");
  EXPECT_EQ(at(lines[7], 1, 7), "3410003");
  // Three batches and eleven records, the header and this trailer included.
  EXPECT_EQ(at(lines[10], 1, 29), "34199999         000003000011");
  // Each payable sent is recorded with its batch number; the one left out and the gone one not.
  EXPECT_EQ(text_of_rows(),
            j1 + ":1:100.0000:92.5000 " + a2 + ":2:100.0000:92.5000 " + j3 + ":3:100.0000:92.5000");
  // The return reader finds the payables of the file it would answer.
  Cls_CNAB_Sispag_Itau reader(conn());
  const std::vector<SispagLine> listed = reader.list_content(text);
  ASSERT_EQ(listed.size(), 3u);
  // The reader follows the order of the file, not of the batch numbers, so the transfer of batch 2
  // comes first.
  EXPECT_EQ(listed[0].title_key, a2);
  EXPECT_EQ(listed[1].title_key, j1);
}

TEST_F(SispagSendTest, NothingSendableWritesNoFileAndAFailedWriteKeepsNoRow) {
  const std::string z = payable(3), a = payable(1);
  open({z}, [&](frmCNAB_Sispag_Envio& f) {
    f.rptEnvio.Records().Record(0).Item(frmCNAB_Sispag_Envio::kSel).SetChecked(true);
    choose_account(f);
    host.answer("Confirma geração da remessa?", ui::vbYes);
    host.answer(ui::vbOK);
    f.cmdGerarArquivo_Click();
    // With nothing sent the screen stays open, unlike after a successful run.
    EXPECT_TRUE(f.loaded());
  });
  EXPECT_EQ(host.dialogs().back().text,
            "Nenhum arquivo foi gerado.\n\n1 título(s) com forma de pagamento sem segmento A ou J "
            "não foram enviados.");
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToPay_Sispag_Remessa"), 0);
  // A folder that cannot be written: the run is undone whole.
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  // No row is ticked here: the payable is in order, so the screen ticks it on opening.
  open({a}, [&](frmCNAB_Sispag_Envio& f) {
    choose_account(f);
    host.answer("Confirma geração da remessa?", ui::vbYes);
    host.answer(ui::vbOK);
    f.cmdGerarArquivo_Click();
  });
  // Restored at once, since TearDown could not empty the folder otherwise.
  fs::permissions(folder_, fs::perms::owner_all);
  if (::geteuid() != 0) {  // root writes anyway
    EXPECT_NE(host.dialogs().back().text.find("nada foi gravado"), std::string::npos);
    EXPECT_EQ(count("SELECT count(*) FROM Account_ToPay_Sispag_Remessa"), 0);
  }
  const auto missing = folder_ / "nao-existe";
  conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'SISPAG_FILE_PATH'",
                 {db::Value(missing.string())});
  open({a}, [&](frmCNAB_Sispag_Envio& f) {
    choose_account(f);
    host.answer("Caminho inválido para geração do arquivo.", ui::vbOK);
    f.cmdGerarArquivo_Click();
  });
}

// Two workstations send the same payable at the same moment: the second waits for the first's
// lock, then both files carry it and each sending is recorded.
TEST_F(SispagSendTest, TwoWorkstationsSendingOneTitleEachRecordTheirOwnSending) {
  const std::string a = payable(1);
  std::vector<int> outcomes = voq::test::run_as_processes(2, [&](int w, const auto& together) {
    become_workstation();
    // Each process writes to its own folder, so both can use the same file name and neither run
    // depends on the other's file.
    const fs::path dir = folder_ / ("ws" + std::to_string(w));
    fs::create_directories(dir);
    // Both processes wait here until the other is ready, so that the two runs start together.
    together();
    // Calls the run directly, without the screen and its check for payables already sent. The
    // debited account is given as agency, account and check digit.
    const SispagRunResult r =
        run_sispag_remittance(Session().Connection(), {"1234", "56789", "7"}, {a}, dir.string());
    // The outcome is 0 only if one payable was sent and its file exists.
    return r.sent == 1 && fs::exists(r.path) ? 0 : 1;
  });
  EXPECT_EQ(outcomes, (std::vector<int>{0, 0}));
  // Two rows with batch number 1: each run numbers its batches from 1, and the second sending adds
  // a row beside the first.
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToPay_Sispag_Remessa WHERE tpspr_tipo = 'E'"
                  " AND tpspr_codigo_lote = 1 AND tpspr_topa_fkey = $1",
                  a),
            2);
}

}  // namespace
}  // namespace finance::banking::test
