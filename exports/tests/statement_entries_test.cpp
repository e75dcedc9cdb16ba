// The bank statement screen's "Exportar Lançamentos" writes the accounting-entry file through
// the writers the exports install: the folder and model chosen, the alias asked and remembered
// per branch, a transfer leg booked against the other leg's bank, the success message naming
// the file; a period without entries writes no file and says so.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/settings/marn_generic_settings.h"
#include "core/tests/session_test.h"
#include "exports/screens/exports_commands.h"
#include "exports/tests/export_test_support.h"
#include "finance/screens/reconciliation/frmBank_Conciliation.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"

namespace exports::entries {
namespace {

namespace fs = std::filesystem;
using Screen = finance::reconciliation::frmBank_Conciliation;

// Fixture for the statement export: two bank accounts joined by one transfer, a pinned clock and a
// scratch folder that receives the file.
class StatementEntriesTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in();
    // Installs the export writers that the finance screen calls, so this has to run before a test
    // executes the export command.
    install_exports_services();
    // Pins the time for the program and for both connections, so anything taken from the current
    // date is the same on each run.
    clock_ = std::make_unique<voq::test::ClockPin>(
        vb::DateTime::from_parts(2026, 3, 15, 10, 0, 0),
        std::initializer_list<db::Connection*>{&conn(), &Session().Connection()});
    folder = fs::temp_directory_path() / ("statement-entries-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // M1 and M2 are the two legs of one transfer, tied by the key K1: 70 leaves BANCO1 and enters
    // BANCO2. The accounting codes 1010 and 1020 are what the written entry must show. The alias
    // starts as ANTIGO so that a test can see it replaced.
    conn().execute_script(
        "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01001', '001', 'BANCO');"
        "INSERT INTO Bank_Account (bacc_pkey, bacc_code, bacc_bank_fkey, bacc_conta_contabil)"
        " VALUES ('BANCO1', '1', '01001', '1010'), ('BANCO2', '2', '01001', '1020');"
        "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_bacc_fkey, bamo_data_refe,"
        " bamo_sequ_refe, bamo_valu, bamo_sald, bamo_sald_notc, bamo_conc, bamo_hist,"
        " bamo_chave_transf) VALUES"
        " ('M1', 'BANCO1', '2026-03-10 09:00', 1, -70, -70, -70, 0, 'TRANSF', 'K1'),"
        " ('M2', 'BANCO2', '2026-03-10 09:00', 1, 70, 70, 70, 0, 'TRANSF', 'K1');"
        "INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_site) VALUES"
        " ('CONTMATIC_APELIDO', 'S', 'ANTIGO', '001')"
        " ON CONFLICT DO NOTHING;"
        "UPDATE VOQ_Setting SET sett_valu = 'H9' WHERE sett_pkey = 'FINA_HIST_TRANSF'");
    // The rights are granted before any test opens the screen.
    grant_form_rights({.menu = "MNU_FINANC_EXTRATO", .form = "frmBank_Conciliation"});
  }
  // The clock pin was given pointers to the connections, so it is released before the base
  // TearDown.
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(folder, ec);
    clock_.reset();
    SessionTest::TearDown();
  }
  // Sets a period that contains the seeded movements and chooses the account at list index 1,
  // which the first test expects to be BANCO1.
  Screen& open() {
    Screen& f = Forms().get<Screen>();
    f.Show();
    f.dtpInicio.SetValue(vb::DateTime::from_parts(2026, 3, 1));
    f.dtpFinal.SetValue(vb::DateTime::from_parts(2026, 3, 31));
    f.optAmbos.SetValue(true);
    f.cboBank_Account.SetListIndex(1);
    return f;
  }
  // Registers what to do when the model dialog appears, so it must be called before the export
  // command. The index is captured by value because the handler runs after this method has
  // returned. Index 0 is the Contmatic model, and 1 is the one whose alias is kept in
  // DOMINIO_APELIDO.
  void choose_model(int index) {
    host.on_modal<frmGeneric_Combo>([index](frmGeneric_Combo& c) {
      EXPECT_EQ(c.Caption(), "Exportação de Lançamentos");
      c.cboGeneric.SetListIndex(index);
      c.cmdOk.user_click();
    });
  }
  ui_test::TestHost host;
  fs::path folder;
  std::unique_ptr<voq::test::ClockPin> clock_;
};

TEST_F(StatementEntriesTest, ContmaticEntriesAreWrittenThroughTheExportsWriter) {
  Screen& f = open();
  host.answer_file(folder.string());
  choose_model(0);
  // Typed in lower case on purpose: both the file name and the stored alias must come back in
  // upper case.
  host.answer_input("empresa");
  const std::string path = (folder / "EMPRESA.M26").string();
  host.answer("Arquivo " + path + " gerado com sucesso.", ui::vbOK);
  // The command runs through the folder, model, alias and message prompts within this call, so the
  // answers have to be queued beforehand.
  f.CommandBars.user_execute(8);
  ASSERT_TRUE(fs::exists(path));
  const std::vector<std::string> lines = test::records_of(test::bytes_of(path));
  ASSERT_FALSE(lines.empty());
  // Money out of BANCO1: the other leg's bank is debited, this one credited.
  EXPECT_NE(lines.front().find("1020"), std::string::npos);
  EXPECT_NE(lines.front().find("1010"), std::string::npos);
  // The alias typed in this run replaces the seeded ANTIGO for branch 001.
  EXPECT_EQ(Marn_Generic::GetSetting("CONTMATIC_APELIDO", nullptr, "001"), "EMPRESA");
}

TEST_F(StatementEntriesTest, APeriodWithoutEntriesWritesNoFile) {
  // Removes the seeded movements before the screen opens, leaving the period empty.
  conn().execute("DELETE FROM Bank_Account_Moviment");
  Screen& f = open();
  host.answer_file(folder.string());
  choose_model(1);
  // The leading zero shows that the alias is kept as text and not as a number.
  host.answer_input("0123");
  host.answer("Nenhum lançamento foi encontrado no período; nenhum arquivo foi gerado.", ui::vbOK);
  f.CommandBars.user_execute(8);
  EXPECT_TRUE(fs::is_empty(folder));
  // The alias is remembered even though no file was written.
  EXPECT_EQ(Marn_Generic::GetSetting("DOMINIO_APELIDO", nullptr, "001"), "0123");
}

}  // namespace
}  // namespace exports::entries
