// The advance release of commission through the headless Host, opened from its menu command:
// the refusals, the official listing and its amounts to release (added, subtracted, already
// released, never below zero), the removal commands, the posting in one transaction and a
// second workstation's release in between, and the forecast that replaces earlier forecasts.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "finance/commissions/tests/commission_test_fixture.h"
#include "finance/screens/commissions/frmAccount_Comission_Lib_Compl.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "shell/commands/command_providers.h"
#include "shell/commands/command_registry.h"

namespace finance::test {
namespace {

using commissions::frmAccount_Comission_Lib_Compl;
using F = frmAccount_Comission_Lib_Compl;

class AdvanceReleaseTest : public CommissionTest {
 public:
  void SetUp() override {
    CommissionTest::SetUp();
    release_type();
    conn().execute_script("UPDATE Customer SET cust_desc = 'CLIENTE UM'");
    // T1 paid 600 with 50 of interest to add, 100 reversed to subtract, 100 released and a
    // forecast of 300 that does not count; T2 paid 100 and released 150 before; T3 paid a day
    // after the period; T4 open.
    receivable("T1", "1000", nullptr, "2026-03-20");
    movement("M1", "T1", kPaid, "600");
    movement("M2", "T1", kInterest, "50");
    movement("M3", "T1", kReverse, "100");
    movement("M4", "T1", "010009", "100");
    movement("S1", "T1", "010009", "300", "2026-03-10 00:00:00", true);
    receivable("T2", "500", nullptr, "2026-03-15");
    movement("M5", "T2", kPaid, "100", "2026-03-31 23:59:59");
    movement("M6", "T2", "010009", "150");
    receivable("T3", "700", nullptr);
    movement("M7", "T3", kPaid, "700", "2026-04-01 00:00:00");
    receivable("T4", "250", nullptr);
    conn().execute_script(
        "UPDATE Account_ToReceive SET tore_paid_valu = 600, tore_valu_liqu = 400 WHERE"
        " tore_pkey = 'T1';"
        "UPDATE Account_ToReceive SET tore_paid_valu = 100, tore_valu_liqu = 400 WHERE"
        " tore_pkey = 'T2';"
        "UPDATE Account_ToReceive SET tore_paid_valu = 700, tore_valu_liqu = 0 WHERE"
        " tore_pkey = 'T3';"
        "UPDATE Account_ToReceive SET tore_paid_valu = 0, tore_valu_liqu = 250 WHERE"
        " tore_pkey = 'T4'");
  }
  F& open() {
    shell::CommandRegistry registry;
    shell::run_command_providers(registry);
    (*registry.find("CALL_Financ_Liberacao_Comissao"))();
    F& f = Forms().get<F>();
    EXPECT_TRUE(f.Visible());
    f.dtpVencimentoInicio.SetValue(vb::DateTime::from_parts(2026, 3, 1));
    f.dtpVencimentoFinal.SetValue(vb::DateTime::from_parts(2026, 3, 31));
    return f;
  }
  static void choose(ui::LookupField& field, const char* code) {
    field.SetCode(code);
    field.RaiseLookup(ui::kLookupCode);
  }
  static std::string row(F& f, int i) {
    std::string out;
    for (int c = 0; c < F::kKey; ++c) out += (c ? "|" : "") + f.cell(i, c);
    return out;
  }
  std::string releases() {
    return text(
        "SELECT string_agg(remo_tore_fkey || ':' || remo_valu || ':' || remo_simulacao_comissao,"
        " ',' ORDER BY remo_tore_fkey, remo_pkey) FROM Account_ToReceive_Moviment WHERE"
        " remo_memo = 'MARN: LIBERAÇÃO AUTOMÁTICA PELO SISTEMA'");
  }
  ui_test::TestHost host;
};

TEST_F(AdvanceReleaseTest, AnOfficialReleasePaysWhatWasPaidAndNotYetReleased) {
  F& f = open();
  host.answer("Selecione pelo menos 1 movimento de baixa primeiro.", ui::vbOK);
  f.tbrAccount.user_click("Processar");
  choose(f.perMofi_Baixa, "2");
  host.answer("Selecione o movimento de liberação primeiro.", ui::vbOK);
  f.tbrAccount.user_click("Processar");
  choose(f.perMofi_Lib, "2");  // a settlement type is no release type
  EXPECT_EQ(f.perMofi_Lib.Description(), "");
  choose(f.perMofi_Lib, "9");
  EXPECT_EQ(f.perMofi_Lib.Code(), "0009");
  choose(f.perMofi_Somados, "4");
  choose(f.perMofi_Subtraidos, "3");
  f.tbrAccount.user_click("Processar");
  ASSERT_EQ(f.lvwTitulos.ItemCount(), 2);
  EXPECT_EQ(f.lblQtde.Caption(), "2 Títulos encontrados...");
  EXPECT_EQ(row(f, 1), "20/03/2026|T1|CLIENTE UM|600,00|?|?|?|?");
  EXPECT_FALSE(f.tbrAccount.Button("Aplicar")->Enabled());
  host.answer("Confirma aplicação de cálculo de liberação nos títulos abaixo?", ui::vbYes);
  f.tbrAccount.user_click("Calcular");
  EXPECT_EQ(row(f, 1), "20/03/2026|T1|CLIENTE UM|600,00|50,00|100,00|100,00|450,00");
  EXPECT_EQ(row(f, 2), "15/03/2026|T2|CLIENTE UM|100,00|0,00|0,00|150,00|0,00");

  // The removal commands change the list only.
  host.answer("Confirma exclusão da relação dos títulos marcados?", ui::vbYes);
  f.tbrAccount.user_click("Excluir");
  EXPECT_EQ(f.lvwTitulos.ItemCount(), 2);
  host.answer("Confirma exclusão da relação dos títulos cujo campo [(=) Liberar] é igual a zero?",
              ui::vbYes);
  f.tbrAccount.user_click("Del_Liberar_Zero");
  ASSERT_EQ(f.lvwTitulos.ItemCount(), 1);

  host.answer("Confirma aplicação da liberação nos títulos selecionados?", ui::vbYes);
  host.answer("Liberações aplicadas com sucesso!", ui::vbOK);
  f.tbrAccount.user_click("Aplicar");
  EXPECT_EQ(releases(), "T1:450.0000:0");
  EXPECT_EQ(f.lvwTitulos.ItemCount(), 0);
  EXPECT_FALSE(f.tbrAccount.Button("Aplicar")->Enabled());

  // Listed and calculated again, there is nothing more to release.
  f.tbrAccount.user_click("Processar");
  host.answer(ui::vbYes);
  f.tbrAccount.user_click("Calcular");
  EXPECT_EQ(f.cell(1, F::kLiberar), "0,00");
}

// Another workstation releases part of a title after this one calculated: nothing is posted
// twice, and the list stays for a new calculation.
TEST_F(AdvanceReleaseTest, AReleaseFromAnotherWorkstationMeanwhileIsNotPaidAgain) {
  F& f = open();
  choose(f.perMofi_Baixa, "2");
  choose(f.perMofi_Lib, "9");
  f.tbrAccount.user_click("Processar");
  host.answer(ui::vbYes);
  f.tbrAccount.user_click("Calcular");
  db::Connection other(params());
  other.execute(
      "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_mofi_fkey,"
      " remo_valu, remo_simulacao_comissao) VALUES ('X1', 'T1', '010009', 100, 0)");
  host.answer("Confirma aplicação da liberação nos títulos selecionados?", ui::vbYes);
  host.answer(
      "A comissão de um dos títulos foi liberada por outra estação e o valor a liberar supera o "
      "valor pendente. Calcule os valores novamente.",
      ui::vbOK);
  f.tbrAccount.user_click("Aplicar");
  EXPECT_EQ(releases(), "");
  EXPECT_EQ(f.lvwTitulos.ItemCount(), 2);
}

TEST_F(AdvanceReleaseTest, AForecastReplacesTheEarlierForecastOverTheOpenTitles) {
  F& f = open();
  choose(f.perMofi_Baixa, "2");
  f.optSimulacao.user_click();
  EXPECT_EQ(f.perMofi_Baixa.ListCount(), 0);
  EXPECT_FALSE(f.dtpVencimentoInicio.Enabled());
  host.answer("Selecione o movimento de liberação primeiro.", ui::vbOK);
  f.tbrAccount.user_click("Processar");
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive_Moviment WHERE"
                  " remo_simulacao_comissao = 1"),
            1);
  choose(f.perMofi_Lib, "9");
  f.tbrAccount.user_click("Processar");
  ASSERT_EQ(f.lvwTitulos.ItemCount(), 3);
  EXPECT_EQ(row(f, 1), "20/03/2026|T1|CLIENTE UM|400,00|N/A|N/A|N/A|400,00");
  EXPECT_EQ(f.panTotal_Liberar.Caption(), "R$ 1.050,00");
  EXPECT_TRUE(f.tbrAccount.Button("Aplicar")->Enabled());
  // Switching to the official mode leaves nothing to apply.
  f.optOficial.user_click();
  EXPECT_FALSE(f.tbrAccount.Button("Aplicar")->Enabled());
  f.optSimulacao.user_click();
  f.tbrAccount.user_click("Processar");
  host.answer("Confirma aplicação da liberação nos títulos selecionados?", ui::vbYes);
  host.answer("Liberações aplicadas com sucesso!", ui::vbOK);
  f.tbrAccount.user_click("Aplicar");
  EXPECT_EQ(releases(), "T1:400.0000:1,T2:400.0000:1,T4:250.0000:1");
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive_Moviment WHERE remo_pkey = 'S1'"), 0);
  EXPECT_EQ(amount("SELECT tore_valu_liqu FROM Account_ToReceive WHERE tore_pkey = 'T4'"),
            money("250"));
}

}  // namespace
}  // namespace finance::test
