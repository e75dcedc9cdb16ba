// Every reader of a file from a user or a bank refuses one far above the limit of imported
// files, and does so within a bounded amount of memory: each is run on a 200 MB file in a child
// process whose peak resident memory is measured (the files are sparse, so they cost no disk;
// a reader that read them whole would still fill 200 MB of memory). And every reader of a
// number field refuses a hostile one naming its line and column, taking nothing of the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/settings/marn_generic_settings.h"
#include "core/tests/session_test.h"
#include "core/text/strict_reader.h"
#include "custom/import_cost/import_cost_store.h"
#include "finance/banking/cls_Bank_Services.h"
#include "finance/banking/connector_return.h"
#include "finance/screens/bureau/frmRelato_Serasa.h"
#include "fiscal/transparency/ibpt_import.h"
#include "invoicing/manual_window/declaration_text.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "products/technical_sheet/component_list.h"
#include "purchasing/inbound/xml_import/staging/nfe_staging.h"
#include "purchasing/screens/inbound/inbound_xml.h"
#include "registers/cost_centre/apportionment_csv.h"
#include "sales/price_lists/price_list_import.h"
#include "shell/transfer/table_package.h"
#include "stock/inventory/count_import.h"

namespace {

namespace fs = std::filesystem;

// The budget is 65,536 KB, or 64 MB. It lies above the 32 MB import limit, so a reader may hold a
// file of the largest accepted size, and well below the 200 MB of the test file, so one that holds
// that file whole goes over it.
constexpr long kMemoryBudgetKb = 64 * 1024;

class ImportLimitsTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in();
    Marn_Generic::SaveSetting(conn(), "CNAB_MOFI_BAIXA", "S", "010002", "", "FINANCE");
    Marn_Generic::SaveSetting(conn(), "CNAB_MOFI_JUROS", "S", "010004", "", "FINANCE");
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files. Tests within one process share the name, so TearDown has to empty it between
    // them.
    dir_ = fs::temp_directory_path() / ("import_limits_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    SessionTest::TearDown();
  }
  // Binary mode keeps each "\r\n" of the text as given on every platform. The unnamed stream is
  // closed at the end of its statement, so the file is complete when the path is returned. Writing
  // a name again replaces its contents, which lets one file name serve for each hostile field in
  // turn.
  fs::path write(const std::string& name, const std::string& text) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  // One byte is written first because resize_file needs a file that exists. The rest, up to
  // 209,715,200 bytes, reads as zeros and holds no line break, so even a reader that goes line by
  // line would meet a single line of 200 MB.
  fs::path huge(const std::string& name) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << "0";
    fs::resize_file(p, 200u * 1024u * 1024u);
    return p;
  }
  fs::path dir_;
  ui_test::TestHost host;
};

// What a reader says of the file; empty when it took it.
using Reader = std::function<std::string(const fs::path&)>;

// An empty result means that nothing was thrown. The first test fails on it, since no refusal text
// can be found in it, while the second reads it as the field having been accepted. Something
// thrown that is not a std::exception passes through and fails the test.
std::string caught(const std::function<void()>& read) {
  try {
    read();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

// The readers report a refusal in different ways: by an exception, an error field, a returned
// content or a stored outcome. Each table entry turns its own way into plain text, so that one
// loop can check them all.
TEST_F(ImportLimitsTest, A200MbFileOfEachKindIsRefusedWithinABoundedMemory) {
  const struct {
    const char* kind;
    const char* name;
    Reader read;
    const char* refusal;
  } kinds[] = {
      {"bank return", "retorno.ret",
       [&](const fs::path& p) {
         // The answer is given inside the reader because the loop runs it more than once, and each
         // run needs its own.
         host.answer(ui::vbOK);
         finance::banking::cls_Bank_Services services(conn());
         std::string account;
         services.ReceiveFile(p.string(), account);
         return services.last_outcome().message;
       },
       "acima do limite de 32 MB dos arquivos importados"},
      {"count, adjustment or transfer list", "contagem.csv",
       [](const fs::path& p) {
         return caught([&] {
           stock::inventory::read_file_lines(p.string(), [](const std::string&, int) {});
         });
       },
       "acima do limite de 32 MB dos arquivos importados"},
      {"supplier XML import", "nota.xml",
       [&](const fs::path& p) { return purchasing::xml_import::stage_nfe_file(conn(), p).error; },
       "acima do limite de 32 MB dos arquivos importados"},
      {"XML attached to an inbound document", "anexo.xml",
       [](const fs::path& p) {
         return purchasing::inbound::read_inbound_xml(p, false, "1", {}).content;
       },
       "acima do limite de 32 MB dos arquivos importados"},
      {"table package", "pacote.VOQ",
       [](const fs::path& p) {
         return caught([&] { shell::transfer::read_package(p.string(), "chave"); });
       },
       "acima do limite de 32 MB dos arquivos importados"},
      {"transparency table (CSV)", "ibpt.csv",
       [](const fs::path& p) { return caught([&] { fiscal::import_ibpt_file(p); }); },
       "acima do limite de 32 MB dos arquivos importados"},
      {"import cost (CSV)", "custo.csv",
       [](const fs::path& p) { return caught([&] { custom::import_cost::read_file(p); }); },
       "acima do limite de 32 MB dos arquivos importados"},
      {"import declaration (text)", "di.txt",
       [](const fs::path& p) {
         return caught([&] { invoicing::manual::read_declaration_file(p); });
       },
       "acima do limite de 32 MB dos arquivos importados"},
      {"technical sheet components (CSV)", "ficha.csv",
       [](const fs::path& p) {
         return caught([&] { products::technical_sheet::read_csv_file(p); });
       },
       "acima do limite de 32 MB dos arquivos importados"},
      {"credit bureau file", "serasa.txt",
       [&](const fs::path& p) {
         return caught([&] { finance::bureau::Conciliar(p.string(), dir_.string()); });
       },
       "acima do limite de 32 MB dos arquivos importados"},
      {"cost-centre percentages (CSV)", "perfil.csv",
       [](const fs::path& p) {
         return caught([&] { registers::apportionment::read_csv_file(p); });
       },
       "acima do limite de 32 MB dos arquivos importados"},
      {"price list, manual document or purchase request lines", "linhas.csv",
       [](const fs::path& p) { return caught([&] { core::read_import_lines(p, "UTF-8"); }); },
       "acima do limite de 32 MB dos arquivos importados"},
  };
  // The measure sees a reader that holds a file whole.
  EXPECT_GT(voq::test::peak_memory_growth_kb([] {
              // This checks the measuring itself: 100 MB is 102,400 KB, above the budget. Filling
              // the string with 'x' writes to every page, so that the memory counts as resident
              // and not merely reserved.
              std::string whole(100u * 1024u * 1024u, 'x');
              // Reading the string back gives the optimiser a reason to keep the allocation.
              EXPECT_EQ(whole.back(), 'x');
            }),
            kMemoryBudgetKb);
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    const fs::path file = huge(k.name);
    // The message is checked in this process and the memory in a separate run below. The streamed
    // read runs only when the check fails, to show what the reader said instead.
    EXPECT_NE(k.read(file).find(k.refusal), std::string::npos) << k.read(file);
    const long growth = voq::test::peak_memory_growth_kb([&] {
      // Called inside the measured function, so that what it changes stays in the child process.
      become_workstation();
      k.read(file);
    });
    // A negative figure would pass the upper bound below, so it is ruled out first.
    EXPECT_GE(growth, 0);
    EXPECT_LT(growth, kMemoryBudgetKb);
    fs::remove(file);
  }
}

// One table of hostile fields, fed to the number column of every reader: each is refused with
// the line and column named and the reason, and nothing of the file is taken.
TEST_F(ImportLimitsTest, HostileNumberFieldsAreRefusedByEveryReaderNamingTheLineAndColumn) {
  // What each field gives where the column takes no sign, and where it takes one (null: taken).
  const struct {
    // The reason depends on the form as well as the size: "1e20" is refused as no number because
    // of its exponent, while twenty nines are read as a number that is too large. In an unsigned
    // column the minus is judged first, so "-inf" is negative there but no number where a sign is
    // allowed.
    const char* field;
    const char* problem;
    const char* signed_problem;
  } hostile[] = {
      {"NaN", "não é um número", "não é um número"},
      {"inf", "não é um número", "não é um número"},
      {"-inf", "é negativo", "não é um número"},
      {"Infinity", "não é um número", "não é um número"},
      {"0x10", "não é um número", "não é um número"},
      {"1e20", "não é um número", "não é um número"},
      {"1E308", "não é um número", "não é um número"},
      {"abc", "não é um número", "não é um número"},
      {"", "o campo está vazio", "o campo está vazio"},
      {" ", "o campo está vazio", "o campo está vazio"},
      {"-7", "é negativo", nullptr},
      {"99999999999999999999", "passa do maior valor aceito", "passa do maior valor aceito"},
  };
  using Field = std::function<std::string(const std::string& field)>;
  const auto thrown = [](const std::function<void()>& read) { return caught(read); };
  const struct {
    const char* reader;
    const char* where;  // the line and column of the field
    Field read;
    // Only the adjustment file sets this, so "-7" must be accepted there and refused by the other
    // readers.
    bool takes_sign = false;
  } readers[] = {
      {"count file", "Linha 4, coluna 3",
       [&](const std::string& f) {
         return thrown([&] {
           stock::inventory::read_count_line(stock::inventory::CountFile::Csv, "P1;1,5;" + f, 4);
         });
       }},
      {"collector, second layout", "Linha 2, coluna 55",
       [&](const std::string& f) {
         return thrown([&] {
           // The layout is by position: 54 spaces put the field at character 55, counted from one.
           stock::inventory::read_count_line(stock::inventory::CountFile::CollectorV2,
                                             std::string(54, ' ') + f, 2);
         });
       }},
      {"adjustment file", "Linha 1, coluna 2",
       [&](const std::string& f) {
         return thrown([&] { stock::inventory::read_adjustment_line("P1;" + f + ";D;obs", 1); });
       },
       true},
      {"transparency table", "Linha 2, coluna 5",
       [&](const std::string& f) {
         return thrown([&] {
           fiscal::import_ibpt_file(
               write("ibpt.csv",
                     "codigo;ex;tipo;descricao;nacional;importados;estadual;municipal;"
                     "inicio;fim;chave;versao;fonte\r\n01012100;;0;Cavalos;" +
                         f + ";16,875;18,00;0,00;01/01/2024;30/06/2024;A1;24.1.A;IBPT\r\n"));
         });
       }},
      {"import cost", "Linha 2, coluna 3",
       [&](const std::string& f) {
         return thrown([&] {
           custom::import_cost::read_file(
               write("custo.csv",
                     "Fabricante;Fatura;Qtde;PN;Desc;FOB;Ag;Arm;GRH;Sisc;Des;Total\r\n"
                     "ACME;F1;" +
                         f + ";PN-P;Válvula;100;2;1;0;0;0,5;1000\r\n"));
         });
       }},
      {"import declaration", "Linha 3, coluna 2",
       [&](const std::string& f) {
         return thrown([&] {
           invoicing::manual::read_declaration_file(
               write("di.txt", "Descricao;Qtde\r\nA1;1\r\nA2;" + f + "\r\n"));
         });
       }},
      {"technical sheet components", "Linha 2, coluna 2",
       [&](const std::string& f) {
         return thrown([&] {
           // There is no heading and no final line break, so the empty field leaves the file
           // ending right after "TAMPO;".
           products::technical_sheet::read_csv_file(write("ficha.csv", "PE;2,5\r\nTAMPO;" + f));
         });
       }},
      {"price list", "Linha 3, coluna 7",
       [&](const std::string& f) {
         return thrown([&] { sales::price_lists::price_cell(f, 2, 7); });
       }},
      {"connector's bank return answer", "do título 1",
       [&](const std::string& f) {
         return thrown([&] {
           finance::banking::parse_connector_answer("15/03/2026|x|T1|x|06|LIQUIDACAO|" + f +
                                                    "|0,00||||00000123#");
         });
       }},
  };
  for (const auto& r : readers) {
    SCOPED_TRACE(r.reader);
    for (const auto& h : hostile) {
      // The quotes make the empty field and the single space distinguishable in a failure's trace.
      SCOPED_TRACE(std::string("\"") + h.field + "\"");
      const std::string problem = r.read(h.field);
      const char* expected = r.takes_sign ? h.signed_problem : h.problem;
      // A null expectation means acceptance, so the problem must be empty and there is no position
      // to look for.
      if (!expected) {
        EXPECT_EQ(problem, "");
        continue;
      }
      EXPECT_NE(problem.find(r.where), std::string::npos) << problem;
      // The connector's answer names the record, not the reason.
      if (std::string(r.where).rfind("Linha", 0) == 0)
        EXPECT_NE(problem.find(expected), std::string::npos) << problem;
    }
  }
  // The other columns of the transparency rows stay the same throughout, so a row stored in spite
  // of its refused field would be counted here, after all the fields have been tried.
  EXPECT_EQ(
      conn().open("SELECT count(*) FROM Tabela_Lei_Transparencia").Fields(0).Value().to_long(), 0);
}

}  // namespace
