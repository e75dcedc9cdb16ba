// Bank collection from a new installation, through the program's menu alone, for each of the
// five banks whose boletos and files the connector makes: the bank found in its register, the
// company's account at it typed in, the account's CNAB parameters filled in on their screen, three
// receivables typed in, a boleto issued from the titles console, the remittance of the three
// titles written in the bank's layout, and the bank's return file paying one of them read and
// processed. The connector is the program's own (build/ZIROK/VOQCONECTOR.EXE).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/first_start.h"
#include "app/tests/program_walk.h"
#include "connector/bank_files.h"
#include "connector/tests/boleto_check.h"
#include "connector/tests/file_lines.h"
#include "connector/tests/return_lines.h"
#include "core/interop/Cls_Interop.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "finance/screens/banking/frmBank_Services.h"
#include "finance/screens/banking/frm_BankServices_ReceiveFile.h"
#include "finance/screens/banking/frm_BankServices_SendFile.h"
#include "finance/screens/banks/frmBank_Account.h"
#include "finance/screens/title_console/frmAccount_Maintenance_New.h"
#include "finance/screens/titles/frmAccount_ToReceive_New.h"
#include "finance/title_console/title_console_store.h"
#include "platform/testing/clock_pin.h"
#include "platform/testing/support.h"
#include "registers/screens/customer/frmCad_Tipo_Cliente.h"
#include "registers/screens/finance/frmAccount_PaymType.h"
#include "registers/screens/finance/frmBank.h"

namespace connector::test {
namespace {

namespace fs = std::filesystem;
using program_walk::bring_up;
using program_walk::enter_code;
using program_walk::kConfirmSave;
using program_walk::kCreateCode;
using program_walk::press;

// A bank as the company's office registers it: its account and the account's CNAB parameters
// by the captions the parameter screen shows.
struct CollectingBank {
  const char* code;
  const char* account;  // number and digit
  const char* agency;
  // Picks the entry in the parameter screen's CNAB type list and is independent of cnab400. Bank
  // 756 keeps its parameters under "400" while its remittance and return files have 240 columns.
  const char* layout;  // of its CNAB parameters
  // Each caption must match column 0 of the parameter grid letter for letter, accents included.
  // The test also compares the number of pairs with the number of rows stored, so an entry that
  // the screen does not store breaks that count.
  std::vector<std::pair<const char*, const char*>> parameters;
  // True means lines of 400 characters, false lines of 240. It also sets the CNAB type on the
  // account's own screen.
  bool cnab400;  // its remittance and return files
};

const char* const kLocal = "Boleto Emitido pelo Sistema (S = sim)";

// The banks are worked through in this order in one database. The first entry is special: while
// its boletos are issued no other account has parameters, so the program does not ask which
// account collects.
const CollectingBank kBanks[] = {
    {"104", "9876-5", "1234", "240", {{"Código Beneficiário", "123456"}, {kLocal, "S"}}, false},
    {"756",
     "12345-6",
     "3069",
     "400",
     {{"Carteira", "1"},
      {"Modalidade", "01"},
      {"Código Beneficiário", "82819"},
      {"Código Beneficiário DV", "0"},
      {kLocal, "S"}},
     false},
    {"748",
     "12345-0",
     "0710",
     "240",
     {{"Código Beneficiário", "123450"}, {"UA Posto", "05"}, {kLocal, "S"}},
     false},
    {"637",
     "55555-1",
     "0001",
     "240",
     {{"Código Carteira", "121"},
      {"Código Beneficiário", "1234567"},
      {"Código Convênio", "0000000000001234567"},
      {kLocal, "S"}},
     false},
    {"707",
     "555-1",
     "0001",
     "400",
     {{"Número Carteira", "121"},
      {"Operação", "7654321"},
      {"Código Cedente", "7654321"},
      {kLocal, "S"}},
     true},
};

class CollectionWalk : public program_walk::ProgramWalk {
 protected:
  void SetUp() override {
    ProgramWalk::SetUp();
    // The connector is expected in the ZIROK folder beside app. Checking for it here stops the
    // test with a clear message instead of letting it fail much later at the first boleto.
    Cls_Interop::set_default_program_folder(fs::path(VOQ_BUILD_ROOT) / "app");
    ASSERT_TRUE(fs::exists(fs::path(VOQ_BUILD_ROOT) / "ZIROK" / "VOQCONECTOR.EXE"))
        << "build voqmarn-conector first";
    // The process id in the name keeps two runs on the same machine from sharing files.
    folder_ = fs::temp_directory_path() / ("cobranca_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  // The clock pin was built with pointers to the test's connections, so it goes before the base
  // class tears down. The program folder is set through a static call and would outlast this test,
  // hence the reset to an empty path.
  void TearDown() override {
    clock_.reset();
    Cls_Interop::set_default_program_folder({});
    // With an error code remove_all reports a failure instead of throwing, so the base class
    // teardown still runs.
    std::error_code ec;
    fs::remove_all(folder_, ec);
    ProgramWalk::TearDown();
  }

  // The titles console, from the menu, with its receivables listed.
  void on_console(const std::function<void(frmAccount_Maintenance_New&)>& work) {
    // Each call opens the console anew and refreshes its list before the work runs, so titles
    // stored by an earlier step are there to be found. Rows and controls belong to that visit and
    // must not be kept after it.
    on_menu<frmAccount_Maintenance_New>({"Financeiro", "Manutenção de Títulos"}, Opens::Window,
                                        [&](frmAccount_Maintenance_New& f) {
                                          f.optReceber.user_click();
                                          // Both ends of the period are emptied so that titles due
                                          // in April are not left out by date while the clock
                                          // stands in March.
                                          f.dtrPeriodo.user_pick(std::nullopt, std::nullopt);
                                          f.cmdRefreshGrid.user_click();
                                          work(f);
                                        });
  }
  // Commands are found by key, not by caption. A command that opens a dialog runs that dialog
  // before it returns, so callers register the dialog's handler and queue its answers first.
  static void run(frmAccount_Maintenance_New& f, const char* command) {
    ui::CommandBarControl* c = f.command_of_key(command);
    ASSERT_NE(c, nullptr) << command;
    f.CommandBars.user_execute(*c);
  }
  // The console's row of the title.
  static ui::ReportRow* row_of(frmAccount_Maintenance_New& f, const std::string& title) {
    // A row can come without a record, so that is checked before its key is read. Null means that
    // the title is not listed, and callers assert on it before using the row.
    for (int i = 0; i < f.rptTitulo.Rows().Count(); ++i) {
      ui::ReportRow& r = f.rptTitulo.Rows().Row(i);
      if (r.Record() != nullptr &&
          r.Record()->Item(finance::title_console::col::kKey).Value().text_or_empty() == title)
        return &r;
    }
    return nullptr;
  }

  // The name is pasted into the SQL text, which lets callers pass an expression such as
  // trim_scale(tore_valu_liqu) as well as a plain column. It must therefore stay a literal of the
  // test. Null and empty text both come back as "".
  std::string column(const std::string& title, const char* name) {
    return scalar("SELECT coalesce(" + std::string(name) +
                      "::text, '') FROM Account_ToReceive WHERE tore_pkey = $1",
                  {db::Value(title)});
  }

  // Optional because the pin needs the session's connection, which is there only after the program
  // has started; the test body fills it in.
  std::optional<voq::test::ClockPin> clock_;
  // Holds one subfolder per bank for the remittance, with the return files directly beside those
  // subfolders.
  fs::path folder_;
};

TEST_F(CollectionWalk, EachBanksCollectionIsDoneFromTheScreensOfANewInstallation) {
  auto admin = app::prepare_new_database(conn(), "ADMIN");
  ASSERT_TRUE(admin.has_value());
  first_password_ = admin->generated_password;
  // A fatal assertion inside start_program leaves only that function, so the wrapper is what ends
  // the test here.
  ASSERT_NO_FATAL_FAILURE(start_program("admin", admin->generated_password));
  // The office's day: the titles fall due a month and more later.
  clock_.emplace(vb::DateTime::from_parts(2026, 3, 2, 10, 0, 0),
                 std::initializer_list<db::Connection*>{&conn(), &Session().Connection()});

  // The customer the titles are charged to, and the payment type of bank collection.
  on_menu<registers::frmCad_Tipo_Cliente>(
      {"Cadastros", "Clientes e Fornecedores", "Tipos de Cliente"}, Opens::Window,
      [&](registers::frmCad_Tipo_Cliente& f) {
        press(f, "BNew");
        f.txtDesc.user_replace("Atacado");
        // Answers are queued before the press, because the question comes up while the save is
        // still running.
        host_->answer(kConfirmSave, ui::vbYes);
        press(f, "BSave");
      });
  register_customer({true, "Padaria Pão Quente Ltda", "11222333000181", "ISENTO",
                     "padaria@example.com.br", "Atacado"});
  // There is no filter, so this relies on the customer just registered being the only one in the
  // new database.
  const std::string customer_code = scalar("SELECT cust_code FROM Customer");
  on_menu<registers::frmAccount_PaymType>(
      {"Cadastros", "Financeiros", "Tipos de Pagamento"}, Opens::Window,
      [&](registers::frmAccount_PaymType& f) {
        host_->answer(kCreateCode, ui::vbYes);
        // The typed "2" is stored as "002", the form that the query below and the payment list of
        // the receivable screen use.
        enter_code(f, "2");
        ASSERT_TRUE(f.bIsEditing);
        f.txtDesc.user_replace("BOLETO BANCÁRIO");
        f.txtSigla.user_replace("BOL");
        f.txtCompensacao.user_replace("0");
        EXPECT_EQ(f.cboTipoUso.Text(), "1 - Qualquer Parcela");  // a new type's usage
        // Marks the type as bank collection; the stored flag is checked right after the screen
        // closes.
        f.chkCobr_Bancaria.user_click();
        f.optParcela_Receber.user_click();
        host_->answer(kConfirmSave, ui::vbYes);
        press(f, "BSave");
      });
  EXPECT_EQ(scalar("SELECT acpa_cobr_bancaria::text FROM Account_Payment_Type WHERE"
                   " acpa_code = '002'"),
            "1");

  for (const CollectingBank& b : kBanks) {
    SCOPED_TRACE(b.code);
    const std::string code = b.code;
    // The bank, in its register from the first start.
    on_menu<registers::frmBank>({"Cadastros", "Financeiros", "Cadastro de Bancos"}, Opens::Window,
                                [&](registers::frmBank& f) {
                                  enter_code(f, code);
                                  EXPECT_FALSE(f.txtDesc.Text().empty());
                                });
    // The company's account at it.
    on_menu<finance::banks::frmBank_Account>(
        {"Cadastros", "Financeiros", "Contas Bancárias"}, Opens::Window,
        [&](finance::banks::frmBank_Account& f) {
          // Return on the bank code loads the bank's name and moves the focus to the account
          // number. The next Return is sent to the form rather than to a field, so the focus is
          // asserted before it: elsewhere it would not raise the question about creating the
          // account.
          f.txtBank_code.user_replace(code);
          f.user_key(ui::vbKeyReturn);
          EXPECT_FALSE(f.panBank_Desc.Caption().empty());
          ASSERT_EQ(f.ActiveControl(), &f.txtCode) << "a conta não recebe o foco";
          f.txtCode.user_replace(b.account);
          host_->answer(kCreateCode, ui::vbYes);
          f.user_key(ui::vbKeyReturn);
          ASSERT_TRUE(f.bIsEditing);
          // Each field is brought into view before it is typed into. The literals are wrapped in
          // std::string so that all pairs have one type, which the braced list needs. The owner
          // name typed here is what the parameter screen later shows as the account's description.
          for (auto [field, text] : {std::pair{&f.txtOwne_Name, "COBRANÇA " + code},
                                     std::pair{&f.txtSite, std::string(b.agency)},
                                     std::pair{&f.txtMone_limi, std::string("0")},
                                     std::pair{&f.txtBase_Mont_Cost, std::string("0")},
                                     std::pair{&f.txtMana_Name, std::string("GERENTE DA AGÊNCIA")},
                                     std::pair{&f.txtMana_Phon, std::string("(11) 3003-4828")}}) {
            bring_up(*field);
            field->user_replace(text);
          }
          bring_up(f.cboCNABType);
          // This follows cnab400, not layout: for bank 756 the account is set to 240 although its
          // parameters are filled in under 400.
          f.cboCNABType.user_select(std::string_view(b.cnab400 ? "400" : "240"));
          host_->answer(kConfirmSave, ui::vbYes);
          press(f, "BSave");
          EXPECT_FALSE(f.bIsEditing);
        });
    // Earlier banks' accounts are still in the table, so the row is looked up by both number and
    // bank. Its key is what the boletos and the return file are checked against.
    const std::string account =
        scalar("SELECT bacc_pkey FROM Bank_Account WHERE bacc_code = $1 AND bacc_bank_code = $2",
               {db::Value(std::string(b.account)), db::Value(code)});
    ASSERT_NE(account, "<none>");

    // Its CNAB parameters, from the console's CNAB menu.
    on_console([&](frmAccount_Maintenance_New& console) {
      // The handler is registered now but runs only when the command at the end of this block
      // opens the dialog.
      host_->on_modal<finance::banking::frmBank_Services>(
          [&](finance::banking::frmBank_Services& f) {
            f.perBanco.SetFocus();
            f.perBanco.user_replace(code);
            f.user_key(ui::vbKeyReturn);
            EXPECT_FALSE(f.perBanco.Description().empty());
            ASSERT_EQ(f.ActiveControl(), &f.perContaCorrente) << "a conta não recebe o foco";
            f.perContaCorrente.user_replace(b.account);
            f.user_key(ui::vbKeyReturn);
            EXPECT_EQ(f.perContaCorrente.Description(), "COBRANÇA " + code);
            EXPECT_EQ(f.ActiveControl(), &f.cboTipoCNAB);
            f.cboTipoCNAB.user_select(std::string_view(b.layout));
            // Row 0 is the heading, so a grid with one row has no parameters to fill in. The
            // search below starts at row 1 for the same reason.
            ASSERT_GT(f.cefParameters.Rows(), 1);
            for (const auto& [caption, value] : b.parameters) {
              // Stays -1 when no row has the caption, and the assertion after the loop then names
              // the missing caption.
              int row = -1;
              for (int r = 1; r < f.cefParameters.Rows(); ++r)
                if (f.cefParameters.TextMatrix(r, 0) == caption) row = r;
              ASSERT_GT(row, 0) << caption;
              EXPECT_TRUE(f.cefParameters.user_edit(row, 1, value)) << caption;
            }
            host_->answer("Confirma alteração dos parâmetros?", ui::vbYes);
            host_->answer("Os dados foram salvos com êxito", ui::vbOK);
            f.cmdSalvar.user_click();
            f.cmdCancelar.user_click();
          });
      run(console, "CNAB_Configuracao");
    });
    // Just the parameters typed in may be stored for the account: 2 rows for bank 104, 5 for bank
    // 756.
    EXPECT_EQ(scalar("SELECT count(*) FROM Bank_Account_CNABParameters WHERE bacp_bacc_fkey = $1",
                     {db::Value(account)}),
              std::to_string(b.parameters.size()));

    // Three receivables of the customer, collected by boleto.
    std::vector<std::string> titles;
    // The values add up to 60,05, which the send screen's total and the remittance's trailer must
    // both show.
    for (const char* value : {"10,00", "20,00", "30,05"}) {
      on_console([&](frmAccount_Maintenance_New& console) {
        host_->on_modal<frmAccount_ToReceive_New>([&](frmAccount_ToReceive_New& f) {
          f.perSacado.SetFocus();
          f.perSacado.user_replace(customer_code);
          f.user_key(ui::vbKeyReturn);
          EXPECT_FALSE(f.perSacado.Description().empty());
          f.txtDesc.user_replace("VENDA A PRAZO");
          // The document number carries the bank code and a counter, as in NF104/1 to NF104/3, so
          // it is unique across banks and can find the title again afterwards.
          f.txtDocu_Numb.user_replace("NF" + code + "/" + std::to_string(titles.size() + 1));
          f.perFluxoCaixa.SetFocus();
          f.perFluxoCaixa.user_replace("0001");
          f.user_key(ui::vbKeyReturn);
          f.dtpDue__Date.user_pick(vb::DateTime::from_parts(2026, 4, 10));
          f.txtValu.user_replace(value);
          f.cboPayment.user_select(std::string_view("002 - BOLETO BANCÁRIO"));
          host_->answer("Título salvo com sucesso.", ui::vbOK);
          f.cmdSalvar.user_click();
          f.cmdSair.user_click();
        });
        run(console, "Novo");
      });
      // The argument is evaluated before the vector grows, so size() + 1 still gives the same
      // number that was typed on the screen.
      titles.push_back(scalar("SELECT tore_pkey FROM Account_ToReceive WHERE tore_docu_numb = $1",
                              {db::Value("NF" + code + "/" + std::to_string(titles.size() + 1))}));
      ASSERT_NE(titles.back(), "<none>");
    }

    // The boletos, from the console: each title asks which configured account collects it.
    for (const std::string& t : titles) {
      on_console([&](frmAccount_Maintenance_New& console) {
        ui::ReportRow* row = row_of(console, t);
        ASSERT_NE(row, nullptr);
        // A boleto is issued for the selected row, whereas the remittance further down takes the
        // rows that are checked.
        ASSERT_TRUE(console.rptTitulo.user_select(*row));
        host_->answer(ui::vbYes);  // "Confirma geração do boleto?"
        // From the second bank on, several accounts have parameters and the program asks which one
        // to use. For the first bank no handler is registered, since no such dialog is expected.
        if (&b != &kBanks[0]) {
          host_->on_modal<frmGeneric_Combo>([&](frmGeneric_Combo& d) {
            // The entry is matched by its ending, separator included. Without the " - " the
            // account 555-1 of bank 707 would also match 55555-1 of bank 637.
            int entry = -1;
            for (int i = 0; i < d.cboGeneric.ListCount(); ++i)
              if (d.cboGeneric.List(i).ends_with(" - " + std::string(b.account))) entry = i;
            ASSERT_GE(entry, 0);
            d.cboGeneric.user_select(entry);
            d.cmdOk.user_click();
          });
        }
        run(console, "Boletos");
        // The boleto's preview, looked at and closed.
        for (ui::Form* form : host_->forms())
          if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) p->Unload();
      });
      EXPECT_EQ(column(t, "tore_boleto_bacc_fkey"), account);
      // The check returns a description of the fault, so empty text means that the barcode and the
      // typed line passed.
      EXPECT_EQ(febraban_fault(column(t, "tore_boleto_barras"), column(t, "tore_boleto_ipte")), "");
    }
    const std::string bar = column(titles[0], "tore_boleto_barras");
    EXPECT_EQ(bar.substr(0, 3), code);
    // Skips the currency and check digits at positions 3 and 4. Then come four digits of due date
    // factor and ten of value in cents: the factor counts from 1000 on 2025-02-22, and 2026-04-10
    // is 412 days later, giving 1412, followed by 0000001000.
    EXPECT_EQ(bar.substr(5, 14), "14120000001000");  // due 2026-04-10, R$ 10,00

    // The remittance of the three titles, written where the account keeps its files.
    const fs::path files = folder_ / code;
    // A folder for each bank means that the one file found in it later must be this bank's
    // remittance.
    fs::create_directories(files);
    on_console([&](frmAccount_Maintenance_New& console) {
      for (const std::string& t : titles) {
        ui::ReportRow* row = row_of(console, t);
        ASSERT_NE(row, nullptr);
        console.rptTitulo.user_check(
            *row, console.rptTitulo.Columns().Column(finance::title_console::col::kMark), true);
      }
      host_->on_modal<finance::banking::frm_BankServices_SendFile>(
          [&](finance::banking::frm_BankServices_SendFile& f) {
            // Matching by the bank code at the start is enough here, because each bank has a
            // single account.
            int entry = -1;
            for (int i = 0; i < f.cboBank_Account.ListCount(); ++i)
              if (f.cboBank_Account.List(i).starts_with(code)) entry = i;
            ASSERT_GE(entry, 0);
            f.cboBank_Account.user_select(entry);
            EXPECT_EQ(f.panQtdTitulos.Caption(), "3");
            EXPECT_EQ(f.panTotal.Caption(), "60,05");
            // The first answer is the folder handed to the browse button, the second replies to
            // its question about keeping that folder as the account's default.
            host_->answer_file(files.string());
            host_->answer(
                "Deseja manter este caminho como o padrão nas próximas remessas desta conta? (as "
                "demais contas não serão afetadas)",
                ui::vbYes);
            f.cmdBrowse.user_click();
            f.cmdGerarArquivo.user_click();
            host_->answer(ui::vbOK);  // "Arquivo gerado com sucesso em ..."
          });
      run(console, "CNAB_Envio");
    });
    ASSERT_FALSE(host_->dialogs().empty());
    EXPECT_TRUE(
        host_->dialogs().back().text.starts_with("Arquivo gerado com sucesso em " + files.string()))
        << host_->dialogs().back().text;
    // Exactly one entry is required because the next line takes the first one without looking at
    // its name.
    ASSERT_EQ(std::distance(fs::directory_iterator(files), fs::directory_iterator()), 1);
    const fs::path remittance = fs::directory_iterator(files)->path();
    std::ostringstream text;
    text << std::ifstream(remittance, std::ios::binary).rdbuf();
    const std::vector<std::string> lines = lines_of(text.str());
    // A 400 file has a header, one line per title and a trailer: 1 + 3 + 1 = 5. A 240 file has
    // file and batch headers, three segments per title and two trailers: 2 + 9 + 2 = 13.
    ASSERT_EQ(lines.size(), b.cnab400 ? 5u : 13u);
    // size() counts bytes, so an accented letter written as two bytes would make its line too long
    // and fail here.
    for (const std::string& l : lines) EXPECT_EQ(l.size(), b.cnab400 ? 400u : 240u);
    if (b.cnab400) {
      // The empty string in front makes this a text concatenation; adding the characters alone
      // would sum their codes.
      EXPECT_EQ(std::string() + lines[0][0] + lines[1][0] + lines[4][0], "019");
      EXPECT_EQ(lines[1].substr(62, 11), column(titles[0], "tore_boleto_nosso_numero"));
      EXPECT_EQ(lines[1].substr(150, 6), "020326");  // the title's issue date
      EXPECT_EQ(lines[4].substr(394, 6), "000005");
    } else {
      std::string order;
      // Position 7 holds the record type. A detail record, type 3, is shown by its segment letter
      // from position 13 instead, so three titles read as PQR three times between headers 0 and 1
      // and trailers 5 and 9.
      for (const std::string& l : lines) order += l[7] == '3' ? l[13] : l[7];
      EXPECT_EQ(order, "01PQRPQRPQR59");
      EXPECT_EQ(lines[2].substr(109, 8), "02032026");  // the title's issue date
      EXPECT_EQ(lines[11].substr(23, 6), "000003");
      // The batch total in cents over 17 digits: 10,00 + 20,00 + 30,05 gives 6005.
      EXPECT_EQ(lines[11].substr(29, 17), "00000000000006005");
      // The file trailer counts all lines, headers and trailers included.
      EXPECT_EQ(lines[12].substr(23, 6), "000013");
    }

    // The bank's return: the first title paid, the second's entry confirmed, the third absent.
    const std::string paid_number = column(titles[0], "tore_boleto_nosso_numero");
    const std::string open_number = column(titles[1], "tore_boleto_nosso_numero");
    // The bank names the account as the remittance did.
    const std::vector<std::string> back =
        return_lines(code, b.cnab400, lines[0], paid_number, open_number, 1000);
    const fs::path returned = folder_ / (code + ".ret");
    {
      // The stream lives in its own block so that it is flushed and closed before the program
      // opens the file.
      std::ofstream out(returned, std::ios::binary);
      for (const std::string& l : back) out << l << "\r\n";
    }
    on_console([&](frmAccount_Maintenance_New& console) {
      host_->on_modal<finance::banking::frm_BankServices_ReceiveFile>(
          [&](finance::banking::frm_BankServices_ReceiveFile& f) {
            host_->answer_file(returned.string());
            f.cmdAbrirArquivo.user_click();
            // Two items, since the file names the paid and the confirmed title and leaves out the
            // third.
            ASSERT_EQ(f.lvwDadosArquivo.ItemCount(), 2);
            // Nobody types the account on this screen; the program must recognise it from the
            // file.
            EXPECT_EQ(f.perBankAccount.Key(), account);
            host_->answer("Confirma recebimento do arquivo?", ui::vbYes);
            host_->answer(ui::vbOK);  // the run's summary
            f.cmdProcessarArquivo.user_click();
          });
      run(console, "CNAB_Retorno");
    });
    // trim_scale drops trailing zeros, so the open 20.00 reads "20". The payment of 1000 cents
    // equals the first title's value and leaves 0, while the entry confirmation must not change
    // the second.
    EXPECT_EQ(column(titles[0], "trim_scale(tore_valu_liqu)"), "0");
    EXPECT_EQ(column(titles[1], "trim_scale(tore_valu_liqu)"), "20");
    EXPECT_EQ(column(titles[2], "trim_scale(tore_valu_liqu)"), "30.05");
  }
}

}  // namespace
}  // namespace connector::test
