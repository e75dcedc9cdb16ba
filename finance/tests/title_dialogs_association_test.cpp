// The fiscal document association dialog: the search by the series' first character and the
// number filled with zeros, what a failed search keeps, and the two ways out.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "finance/screens/titles/dialogs/frmAccount_ToReceive_Fiscal.h"
#include "finance/screens/titles/frmAccount_ToPay.h"
#include "finance/tests/title_dialogs_fixture.h"
#include "platform/db/connection.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"

namespace finance::test {
namespace {

constexpr const char* kNotFound =
    "A nota fiscal não foi encontrada. Confirme se os dados foram digitados corretamente.";

class AssociationTest : public TitleDialogsTest {
 public:
  void SetUp() override {
    TitleDialogsTest::SetUp();
    conn().execute_script(
        "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_inativo, seri_filial,"
        " seri_default) VALUES ('1', 'serie 1', 0, '', 1), ('10', 'serie dez', 0, NULL, 0),"
        " ('2', 'outra filial', 0, '002', 0), ('3', 'inativa', 1, '', 0);"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_seri, fiou_docu_numb, fiou_cust_desc,"
        " fiou_date, fiou_valu, fiou_nfe_chave_acesso, fiou_nfe_protocolo,"
        " fiou_nfe_protocolo_datetime, fiou_site) VALUES"
        " ('NF-B', '1', '0000000123', ' ACME LTDA ', '2026-03-02', 1234.5, '3526 0312', '135',"
        " '2026-03-02 10:11:12', '002'),"
        " ('NF-A', '1', '0000000123', 'OUTRA', '2026-03-01', 10, '', '', NULL, '001'),"
        " ('NF-C', '1', '00000ABC12', 'LETRAS', '2026-03-01', 10, '', '', NULL, '001')");
  }
  frmAccount_ToReceive_Fiscal& open() {
    frmAccount_ToReceive_Fiscal& d = Forms().renew<frmAccount_ToReceive_Fiscal>();
    d.Show();
    return d;
  }
};

TEST_F(AssociationTest, TheSeriesListHoldsTheActiveSeriesOfTheBranchOrOfNone) {
  frmAccount_ToReceive_Fiscal& d = open();
  std::vector<std::string> keys;
  for (int i = 0; i < d.cboSerie.ListCount(); ++i)
    keys.push_back(vb::Trim(vb::Left(d.cboSerie.List(i), 20)));
  EXPECT_EQ(keys, (std::vector<std::string>{"1 - SERIE 1", "10 - SERIE DEZ"}));
  EXPECT_EQ(d.cboSerie.ListIndex(), 0);
  EXPECT_FALSE(d.Sucess());
  EXPECT_TRUE(d.Fiou_Pkey().empty());
}

TEST_F(AssociationTest, FindsByTheFirstCharacterOfTheSeriesAndTheNumberFilledWithZeros) {
  struct Case {
    int series;
    const char* typed;
    const char* found;  // null: not found
  };
  const Case cases[] = {
      {0, "123", "NF-A"},   {0, "  123 ", "NF-A"}, {1, "123", "NF-A"},  // "10" searches "1"
      {0, "ABC12", "NF-C"}, {0, "124", nullptr},   {0, "0000000123", "NF-A"},
  };
  for (const Case& c : cases) {
    frmAccount_ToReceive_Fiscal& d = open();
    d.cboSerie.user_select(c.series);
    d.txtSaida_Docu_Numb.user_replace(c.typed);
    if (!c.found) host.answer(kNotFound, ui::vbOK);
    d.cmdBuscar.user_click();
    EXPECT_EQ(d.Fiou_Pkey(), c.found ? c.found : "") << c.typed;
    EXPECT_EQ(d.Sucess(), c.found != nullptr) << c.typed;
  }
}

TEST_F(AssociationTest, AFoundDocumentShowsItsDataAndConfirmsUntilAFailedSearchOrCancel) {
  conn().execute("DELETE FROM Fiscal_Document_Out WHERE fiou_pkey = 'NF-A'");
  frmAccount_ToReceive_Fiscal& d = open();
  host.answer("Nenhuma nota foi selecionada.", ui::vbOK);
  d.cmdSelect.user_click();
  EXPECT_TRUE(d.Visible());
  d.txtSaida_Docu_Numb.user_replace("123");
  d.cmdBuscar.user_click();
  EXPECT_EQ(d.panCust_Desc.Caption(), "ACME LTDA");
  EXPECT_EQ(d.panEmissao.Caption(), "02/03/2026");
  EXPECT_EQ(d.panTotal.Caption(), "R$ 1.234,50");
  EXPECT_EQ(d.panChave.Caption(), "3526 0312");
  EXPECT_EQ(d.panProtocolo.Caption(), "135");
  EXPECT_EQ(d.panProtocolo_Data.Caption(), "02/03/2026 10:11:12");
  // A later search that finds nothing keeps the document found.
  d.txtSaida_Docu_Numb.user_replace("999");
  host.answer(kNotFound, ui::vbOK);
  d.cmdBuscar.user_click();
  EXPECT_EQ(d.Fiou_Pkey(), "NF-B");
  d.cmdSelect.user_click();
  EXPECT_TRUE(d.Sucess());
  EXPECT_FALSE(d.Visible());
  d.Show();
  d.cmdCancelar.user_click();
  EXPECT_FALSE(d.Sucess());
}

TEST_F(AssociationTest, ThePayablesInvoiceButtonTakesTheDocumentAssociated) {
  Forms().unload<frmAccount_ToPay>();
  frmAccount_ToPay& f = Forms().get<frmAccount_ToPay>();
  f.VoqNew(false);
  f.Show();
  host.on_modal<frmAccount_ToReceive_Fiscal>([](frmAccount_ToReceive_Fiscal& d) {
    d.txtSaida_Docu_Numb.user_replace("123");
    d.cmdBuscar.user_click();
    d.cmdSelect.user_click();
  });
  f.cmdAtrelarNF_Click();
  EXPECT_EQ(f.InvoiceKey, "NF-A");
  EXPECT_EQ(f.panNFNumero.Caption(), "123");
  EXPECT_EQ(f.panNFTotal.Caption(), "R$ 10,00");
  host.on_modal<frmAccount_ToReceive_Fiscal>(
      [](frmAccount_ToReceive_Fiscal& d) { d.cmdCancelar.user_click(); });
  f.cmdAtrelarNF_Click();  // cancelled: the link stays
  EXPECT_EQ(f.InvoiceKey, "NF-A");
  Forms().unload<frmAccount_ToPay>();
}

}  // namespace
}  // namespace finance::test
