// A released order invoiced from the workbench and its NF-e generated from the same bar,
// answered by the companion simulator and read back by the workbench's refresh: the grid
// then shows the document authorised, waiting only for its DANFE.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/screens/dialogs/frmWork.h"
#include "invoicing/tests/workbench_fixture.h"
#include "platform/ui/constants.h"

namespace invoicing::test {
namespace {

TEST_F(WorkbenchNfeTest, AReleasedOrderIsInvoicedAndItsNfeAuthorised) {
  const std::string order = sold({{"P1", 2}, {"P2", 1}});
  frmFaturamento& form = open();
  EXPECT_TRUE(form.bTransmissor_UniNFE);
  form.tabPedidos.user_select_tab(1);
  form.cmdRefreshGrid_NF.user_click();
  select(form, order);
  host.answer("Confirma o faturamento deste(s) pedido(s) e geração do documento fiscal?",
              ui::vbYes);
  form.CommandBars_NF.user_execute(30);
  ASSERT_EQ(form.rptFaturamento.Records().Count(), 1);
  const std::string doc = text(form.rptFaturamento.Records().Record(0), kColPkey);
  EXPECT_EQ(text(form.rptFaturamento.Records().Record(0), kColStatus), "NF-e GERAÇÃO Pendente");

  host.answer("Confirma geração e transmissão da Nota Fiscal Eletrônica?", ui::vbYes);
  host.answer(ui::vbOK);  // "NF-e Autorizada"
  host.on_modal<frmWork>([](frmWork& w) {
    while (w.loaded()) w.tmrContagem.Tick();
  });
  form.CommandBars_NF.user_execute(60);

  EXPECT_EQ(scalar("SELECT fiou_nfe_situacao FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
                   {db::Value(doc)}),
            "100-Autorizado o uso da NF-e");
  EXPECT_EQ(scalar("SELECT fiou_docu_numb FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
                   {db::Value(doc)}),
            "0000000001");
  // The refresh after the command read the authority's answer into the grid.
  ui::ReportRecord& r = row(form, doc);
  EXPECT_EQ(text(r, kColStatus), "NF-e com DANFE Pendente");
  EXPECT_FALSE(text(r, kColProtocolo).empty());
  select(form, doc);
  EXPECT_TRUE(enabled(form.CommandBars_NF, 75)) << "the DANFE can be printed";
  EXPECT_FALSE(enabled(form.CommandBars_NF, 60)) << "nothing left to generate";
}

}  // namespace
}  // namespace invoicing::test
