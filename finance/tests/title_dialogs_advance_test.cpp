// The advance window of a sales order: one advance per row of its payment term as a share of
// the order's value, the advances already generated, and the edits and closing it allows.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "finance/screens/titles/dialogs/frmFluxoVendas_GerarFinanceiro.h"
#include "finance/tests/title_dialogs_fixture.h"
#include "platform/db/connection.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"

namespace finance::test {
namespace {

using W = frmFluxoVendas_GerarFinanceiro;

class AdvanceWindowTest : public TitleDialogsTest {
 public:
  void SetUp() override {
    TitleDialogsTest::SetUp();
    conn().execute_script(
        "INSERT INTO installmenting (tall_pkey, tall_code, tall_desc) VALUES ('01A', 'A', 'ADT');"
        "INSERT INTO Installmenting_Advance (inadv_tall_fkey, inadv_dias, inadv_percentual)"
        " VALUES ('01A', 30, 70), ('01A', 10, 30), ('01X', 5, 50);"
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_pedi_refe, vivi_valu,"
        " vivi_tall_fkey) VALUES ('PV1', ' 000123 ', 'OBRA', 1000, '01A'),"
        " ('PV2', '000124', 'X', 1000, NULL)");
  }
  W& open(const char* order) {
    W& w = Forms().renew<W>();
    w.VoqLoad(order);
    w.Show();
    return w;
  }
  static std::string rows(W& w) {
    std::string out;
    for (int i = 0; i < w.rptTore.Records().Count(); ++i) {
      ui::ReportRecord& r = w.rptTore.Records().Record(i);
      for (int c = 0; c < 4; ++c) out += r.Item(c).Caption() + (c < 3 ? "|" : ";");
    }
    return out;
  }
};

TEST_F(AdvanceWindowTest, EachAdvanceRowIsItsShareOfTheOrderDueFromTheServersDate) {
  W& w = open("PV1");
  EXPECT_EQ(w.Descricao(), "ADIANTAMENTO PV 000123 / OBRA");
  EXPECT_EQ(w.Documento(), "000123");
  EXPECT_EQ(rows(w), "10|25/03/2026|30,00|300,00;30|14/04/2026|70,00|700,00;");
  EXPECT_FALSE(w.Sucesso);
  W& none = open("PV2");  // no payment term: no rows, yet rows can be added
  EXPECT_EQ(rows(none), "");
  none.cmdAdicionar.user_click();
  none.cmdAdicionar.user_click();
  EXPECT_EQ(rows(none), "0|15/03/2026|0,00|0,00;0|15/03/2026|0,00|0,00;");
  W& missing = open("NOPE");
  EXPECT_EQ(missing.Descricao(), "");
  EXPECT_EQ(rows(missing), "");
}

TEST_F(AdvanceWindowTest, AFractionalShareIsShownRoundedAndKeptAsComputed) {
  conn().execute(
      "UPDATE Installmenting_Advance SET inadv_percentual = 33.3333 WHERE inadv_dias = 10");
  W& w = open("PV1");
  ui::ReportRecord& r = w.rptTore.Records().Record(0);
  EXPECT_EQ(r.Item(W::kPercentual).Caption(), "33,3333");
  EXPECT_EQ(r.Item(W::kValor).Caption(), "333,33");
  EXPECT_NEAR(r.Item(W::kValor).Value().to_double(), 333.333, 1e-9);
}

TEST_F(AdvanceWindowTest, GeneratedAdvancesAreTheOrdersReceivablesInTheAdvancePosition) {
  for (const char* position : {"01022", "01001"}) {
    const std::string key = title(2, "250");
    conn().execute(
        "UPDATE Account_ToReceive SET tore_vivi_fkey = 'PV1', tore_acpo_fkey = $2,"
        " tore_docu_numb = 'ADT-1', tore_prin_date = '2026-03-01', tore_due__date = '2026-03-20'"
        " WHERE tore_pkey = $1",
        {db::Value(key), db::Value(position)});
  }
  W& w = open("PV1");
  ASSERT_EQ(w.rptTitulos.Records().Count(), 1);
  ui::ReportRecord& r = w.rptTitulos.Records().Record(0);
  EXPECT_EQ(r.Item(0).Caption(), "ADT-1");
  EXPECT_EQ(r.Item(2).Caption(), "20/03/2026");
  EXPECT_EQ(r.Item(3).Caption(), "R$ 250,00");
}

TEST_F(AdvanceWindowTest, EditsAreCheckedAndRemovalAsksFirst) {
  W& w = open("PV1");
  ui::ReportRow& row = w.rptTore.Rows().Row(0);
  ui::ReportColumn& value = w.rptTore.Columns().Column(W::kValor);
  ui::ReportColumn& due = w.rptTore.Columns().Column(W::kVencimento);
  host.answer("O valor preenchido é inválido para este campo.", ui::vbOK);
  w.rptTore.user_edit(row, value, vb::Variant("doze"));
  EXPECT_TRUE(w.rptTore.user_edit(row, value, vb::Variant("1.234,56")));
  EXPECT_EQ(w.rptTore.Records().Record(0).Item(W::kValor).Caption(), "1.234,56");
  EXPECT_EQ(w.rptTore.Records().Record(0).Item(W::kPercentual).Caption(), "30,00");
  host.answer("Data inválida!", ui::vbOK);
  w.rptTore.user_edit(row, due, vb::Variant("31/02/2025"));
  EXPECT_TRUE(w.rptTore.user_edit(row, due, vb::Variant("01/01/2020")));
  EXPECT_EQ(w.rptTore.Records().Record(0).Item(W::kDias).Caption(), "10");
  host.answer("Confirma remoção?", ui::vbNo);  // the edits selected the row
  w.cmdRemover.user_click();
  EXPECT_EQ(w.rptTore.Records().Count(), 2);
  host.answer("Confirma remoção?", ui::vbYes);
  w.cmdRemover.user_click();
  EXPECT_EQ(w.rptTore.Records().Count(), 1);
  w.cmdSalvar.user_click();
  EXPECT_TRUE(w.Sucesso);
  EXPECT_FALSE(w.Visible());
}

}  // namespace
}  // namespace finance::test
