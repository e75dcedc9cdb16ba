// The cash reports' selection on the real database: the period as a half-open range of whole
// days, the series keeping rows without one, a station's key without braces and with its
// quotes doubled, the summary ignoring both, and the statement of the chosen station's account.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "sales/counter_sale/cash_desk/tests/cash_desk_fixture.h"
#include "sales/screens/counter_sale/cash_desk/frmCash_Report.h"

namespace sales::cash_desk::test {
namespace {

class CashReportTest : public CashDeskFixture {
 protected:
  frmCash_Report& open() {
    conn().execute_script(
        "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_inativo) VALUES ('2', 'DOIS', 0);"
        "INSERT INTO CashDesk_Account_Specific (csac_pkey, csac_comp_name, csac_desc,"
        " csac_bacc_fkey) VALUES ('{O''K}', 'ESTACAO2', 'Caixa dois', 'DESTINO')");
    Forms().unload<frmCash_Report>();
    frmCash_Report& f = Forms().get<frmCash_Report>();
    f.Load();
    f.dtpBegin.SetValue(vb::DateTime::from_parts(2024, 5, 1));
    f.dtpEnd.SetValue(vb::DateTime::from_parts(2024, 5, 31));
    return f;
  }
};

TEST_F(CashReportTest, TheSelectionFollowsTheModelThePeriodTheSeriesAndTheStation) {
  frmCash_Report& f = open();
  EXPECT_EQ(f.cboType.ListCount(), 5);
  EXPECT_EQ(f.Make_CrystalFormula(),
            "({Invoice_Moviment_Day.invd_data_regi} >= DATE(2024,05,01) AND"
            " {Invoice_Moviment_Day.invd_data_regi} < DATE(2024,06,01))");
  EXPECT_EQ(f.statement_account(), "CAIXA");
  f.cboSerie.SetListIndex(1);
  f.cboEstacao.SetListIndex(ui::find_key(f.cboEstacao, "{O'K}"));
  EXPECT_EQ(f.Make_CrystalFormula(),
            "({Invoice_Moviment_Day.invd_data_regi} >= DATE(2024,05,01) AND"
            " {Invoice_Moviment_Day.invd_data_regi} < DATE(2024,06,01)) AND"
            " (ISNULL({Invoice_Moviment_Day.invd_seri}) or {Invoice_Moviment_Day.invd_seri} ="
            " '2') AND ({Invoice_Moviment_Day.invd_csac_fkey} = 'O''K')");
  EXPECT_EQ(f.statement_account(), "DESTINO");
  f.cboType.SetListIndex(4);
  f.dtpEnd.SetValue(vb::DateTime::from_parts(2024, 5, 1));
  EXPECT_EQ(f.Make_CrystalFormula(),
            "({Fiscal_Document_Out.fiou_date} >= DATE(2024,05,01) AND"
            " {Fiscal_Document_Out.fiou_date} < DATE(2024,05,02)) AND"
            " {Fiscal_Document_Out.fiou_stat} = '4' AND {Moviment_Type.moty_venda} = True");
}

}  // namespace
}  // namespace sales::cash_desk::test
