// The commission release dialog reached from the title console's service: what each title has
// to release on either base, the edits it refuses, the posting of the positive amounts in one
// transaction, the refusals before it, and a second workstation's release in between.
#include <gtest/gtest.h>

#include "finance/commissions/tests/commission_test_fixture.h"
#include "finance/screens/commissions/frmFinanceMoviment_Comission.h"
#include "finance/title_console/title_console_services.h"
#include "platform/ui/report_row.h"
#include "platform/ui_test/test_host.h"

namespace finance::test {
namespace {

using commissions::frmFinanceMoviment_Comission;
using F = frmFinanceMoviment_Comission;

class CommissionReleaseTest : public CommissionTest {
 public:
  void SetUp() override {
    CommissionTest::SetUp();
    release_type();
    conn().execute_script(
        "UPDATE Customer SET cust_alia = ' CLIENTE ';"
        "UPDATE Moviment_Finance_Type SET mofi_quit = true, mofi_estorno = 1 WHERE mofi_pkey ="
        " '010004'");
    receivable("T1", "1000", nullptr, "2026-03-20");
    movement("M1", "T1", kPaid, "600");
    movement("M2", "T1", kOther, "50");  // a settlement and a reversal: it lowers the settled
    movement("M3", "T1", kRelease, "100");
    movement("S1", "T1", kRelease, "300", "2026-03-11 00:00:00", true);  // a forecast
    receivable("T2", "500", nullptr, "2026-03-15");
    movement("M4", "T2", kPaid, "200");
    receivable("T3", "900", nullptr);  // no movement: not listed
  }
  // Opens the dialog for the titles as the console does; `user` acts while it is shown.
  void release(std::function<void(F&)> user) {
    host.on_modal<F>(std::move(user));
    title_console::title_console_services().commission_release({"T1", "T2", "T3"});
  }
  static bool edit(F& f, int row, const char* typed) {
    ui::ReportRow& r = f.rptTitulos.Rows().Row(row);
    for (int i = 0; i < f.rptTitulos.Columns().Count(); ++i)
      if (f.rptTitulos.Columns().Column(i).ItemIndex() == F::kComissionar)
        return f.rptTitulos.user_edit(r, f.rptTitulos.Columns().Column(i), vb::Variant(typed));
    return false;
  }
  static std::string row(F& f, int i) {
    const ui::ReportRecord& r = f.rptTitulos.Records().Record(i);
    std::string out;
    for (int c = 0; c < F::kTorePkey; ++c) {
      const ui::ReportRecordItem& item = r.Item(c);
      out +=
          (c ? "|" : "") + (item.Caption().empty() ? item.Value().text_or_empty() : item.Caption());
    }
    return out;
  }
  std::string releases() {
    return text(
        "SELECT string_agg(remo_tore_fkey || ':' || remo_valu || ':' || remo_memo, ',' ORDER BY"
        " remo_tore_fkey) FROM Account_ToReceive_Moviment WHERE remo_mofi_fkey = '010009' AND"
        " remo_simulacao_comissao = 0 AND remo_pkey NOT IN ('M3')");
  }
  ui_test::TestHost host;
};

TEST_F(CommissionReleaseTest, TheDialogReleasesWhatIsPendingOnceAndInOneGo) {
  release([&](F& f) {
    ASSERT_EQ(f.rptTitulos.Records().Count(), 2);
    EXPECT_EQ(f.txtMemo.Text(), "MOVIMENTAÇÃO POR LIBERAÇÃO DE COMISSÃO");
    EXPECT_EQ(row(f, 0), "T2|CLIENTE|15/03/2026|500,00|200,00|0,00|200,00|200,00");
    // Settled 600 less the 50 reversed; the forecast release does not count as released.
    EXPECT_EQ(row(f, 1), "T1|CLIENTE|20/03/2026|1.000,00|550,00|100,00|450,00|450,00");
    f.optEmissao.user_click();
    EXPECT_EQ(row(f, 1), "T1|CLIENTE|20/03/2026|1.000,00|550,00|100,00|900,00|900,00");
    f.optQuitado.user_click();

    const struct {
      const char* typed;
      const char* refusal;
    } refused[] = {{"abc", "O valor preenchido é inválido para este campo."},
                   {"450,01", "O valor liberado não pode superar o valor pendente."}};
    for (const auto& r : refused) {
      host.answer(r.refusal, ui::vbOK);
      EXPECT_FALSE(edit(f, 1, r.typed));
    }
    EXPECT_TRUE(edit(f, 1, "450,00"));
    EXPECT_TRUE(edit(f, 1, "120,559"));  // further decimals are cut
    EXPECT_TRUE(edit(f, 0, "0"));
    EXPECT_EQ(row(f, 1).substr(row(f, 1).rfind('|') + 1), "120,55");

    host.answer("Confirma liberação ?", ui::vbNo);
    f.cmdLancar.user_click();
    EXPECT_TRUE(f.Visible());
    host.answer("Confirma liberação ?", ui::vbYes);
    f.cmdLancar.user_click();
    EXPECT_FALSE(f.Visible());
  });
  EXPECT_EQ(releases(), "T1:120.5500:MOVIMENTAÇÃO POR LIBERAÇÃO DE COMISSÃO");

  // Shown again, the release counts as released; nothing left to release is refused.
  release([&](F& f) {
    EXPECT_EQ(row(f, 1), "T1|CLIENTE|20/03/2026|1.000,00|550,00|220,55|329,45|329,45");
    EXPECT_TRUE(edit(f, 0, "0"));
    EXPECT_TRUE(edit(f, 1, "0"));
    host.answer("Pelo menos 1 título precisa ter o valor a comissionar maior que zero.", ui::vbOK);
    f.cmdLancar.user_click();
    f.cboMovimento.SetListIndex(-1);
    host.answer("Selecione um movimento de liberação primeiro.", ui::vbOK);
    f.cmdLancar.user_click();
    f.cmdCancelar.user_click();
  });
  EXPECT_EQ(releases(), "T1:120.5500:MOVIMENTAÇÃO POR LIBERAÇÃO DE COMISSÃO");
}

// Another workstation releases part of a title while this dialog is open: the amounts are
// checked again under the titles' locks and nothing is posted twice.
TEST_F(CommissionReleaseTest, AReleaseFromAnotherWorkstationMeanwhileIsNotPaidAgain) {
  release([&](F& f) {
    db::Connection other(params());
    other.begin_transaction();
    other.execute(
        "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_mofi_fkey,"
        " remo_valu, remo_memo, remo_simulacao_comissao) VALUES ('X1', 'T1', '010009', 400,"
        " 'OUTRA', 0)");
    other.commit();
    host.answer("Confirma liberação ?", ui::vbYes);
    host.answer(
        "A comissão de um dos títulos foi liberada por outra estação e o valor a comissionar "
        "supera o valor pendente. Revise os valores.",
        ui::vbOK);
    f.cmdLancar.user_click();
    EXPECT_EQ(row(f, 1), "T1|CLIENTE|20/03/2026|1.000,00|550,00|500,00|50,00|50,00");
    f.cmdCancelar.user_click();
  });
  EXPECT_EQ(releases(), "T1:400.0000:OUTRA");
}

}  // namespace
}  // namespace finance::test
