// Every reader of a file from a user or a bank refuses one far above the limit of imported
// files, and does so within a bounded amount of memory: each is run on a 200 MB file in a child
// process whose peak resident memory is measured (the files are sparse, so they cost no disk;
// a reader that read them whole would still fill 200 MB of memory).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/settings/marn_generic_settings.h"
#include "core/tests/session_test.h"
#include "finance/banking/cls_Bank_Services.h"
#include "fiscal/transparency/ibpt_import.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "purchasing/inbound/inbound_xml.h"
#include "purchasing/inbound/xml_import/staging/nfe_staging.h"
#include "shell/transfer/table_package.h"
#include "stock/inventory/count_import.h"

namespace {

namespace fs = std::filesystem;

constexpr long kMemoryBudgetKb = 64 * 1024;

class ImportLimitsTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in();
    Marn_Generic::SaveSetting(conn(), "CNAB_MOFI_BAIXA", "S", "010002", "", "FINANCE");
    Marn_Generic::SaveSetting(conn(), "CNAB_MOFI_JUROS", "S", "010004", "", "FINANCE");
    dir_ = fs::temp_directory_path() / ("import_limits_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    SessionTest::TearDown();
  }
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

std::string caught(const std::function<void()>& read) {
  try {
    read();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

TEST_F(ImportLimitsTest, A200MbFileOfEachKindIsRefusedWithinABoundedMemory) {
  const struct {
    const char* kind;
    const char* name;
    Reader read;
    const char* refusal;
  } kinds[] = {
      {"bank return", "retorno.ret",
       [&](const fs::path& p) {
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
       "acima do limite de 20 MB de um documento XML"},
      {"XML attached to an inbound document", "anexo.xml",
       [](const fs::path& p) {
         return purchasing::inbound::read_inbound_xml(p, false, "1", {}).content;
       },
       "acima do limite de 20 MB de um documento XML"},
      {"table package", "pacote.VOQ",
       [](const fs::path& p) {
         return caught([&] { shell::transfer::read_package(p.string(), "chave"); });
       },
       "acima do limite de 32 MB dos arquivos importados"},
      {"transparency table (CSV)", "ibpt.csv",
       [](const fs::path& p) { return caught([&] { fiscal::import_ibpt_file(p); }); },
       "acima do limite de 32 MB dos arquivos importados"},
  };
  // The measure sees a reader that holds a file whole.
  EXPECT_GT(voq::test::peak_memory_growth_kb([] {
              std::string whole(100u * 1024u * 1024u, 'x');
              EXPECT_EQ(whole.back(), 'x');
            }),
            kMemoryBudgetKb);
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    const fs::path file = huge(k.name);
    EXPECT_NE(k.read(file).find(k.refusal), std::string::npos) << k.read(file);
    const long growth = voq::test::peak_memory_growth_kb([&] {
      become_workstation();
      k.read(file);
    });
    EXPECT_GE(growth, 0);
    EXPECT_LT(growth, kMemoryBudgetKb);
    fs::remove(file);
  }
}

}  // namespace
