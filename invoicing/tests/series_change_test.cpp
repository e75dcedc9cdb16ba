// The series change of a pending document: the key of the chosen series is read whole from its
// entry (series keys of three digits and more), an NFS-e series refused for a document with
// products, and the NFC-e flags set with the series.
#include <gtest/gtest.h>

#include "invoicing/screens/workbench/dialogs/frmFaturamento_AlterSerie.h"
#include "invoicing/tests/dispatch_fixture.h"

namespace invoicing::test {
namespace {

TEST_F(ShippingTest, TheChosenSeriesIsWrittenWhateverTheLengthOfItsKey) {
  conn().execute(
      "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_modelo, seri_inativo) VALUES"
      " ('123', 'Consumidor', '65', 0), ('124', 'Serviços', 'NFSE', 0)");
  document("D", "2");
  item("I", "D", "P1", 1);
  frmFaturamento_AlterSerie f;
  f.Load();
  f.VoqLoad("", "D");
  f.Show();
  f.cboSerie.user_select("124 - SERVIÇOS" + std::string(200, ' ') + "124");
  host.answer(kNfseSeriesWithProducts, ui::vbOK);
  f.cmdSave.user_click();
  EXPECT_FALSE(f.Confirmado());
  f.cboSerie.user_select("123 - CONSUMIDOR" + std::string(200, ' ') + "123");
  f.cmdSave.user_click();
  EXPECT_TRUE(f.Confirmado());
  EXPECT_EQ(scalar("SELECT d.fiou_seri || '|' || x.fiex_nfe_indfinal || '|' || x.fiex_nfe_indpres"
                   " FROM Fiscal_Document_Out d JOIN Fiscal_Document_Out_Ex x ON x.fiex_fiou_fkey ="
                   " d.fiou_pkey WHERE d.fiou_pkey = 'D'"),
            "123|1|1");
}

}  // namespace
}  // namespace invoicing::test
