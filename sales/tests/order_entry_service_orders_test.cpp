// Service orders into a new document: the conference test, the billable items with the first
// order's customer and seller, and the stock reservations released only by the save, so that
// leaving the form without saving keeps them.
#include <gtest/gtest.h>

#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "sales/order_entry/order_entry_services.h"
#include "sales/screens/order_entry/dialogs/frmPedVenda_Balcao_Add_OS.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

using namespace order_entry::cells;

class ServiceOrdersTest : public OrderEntryTest {
 protected:
  void SetUp() override {
    OrderEntryTest::SetUp();
    saved_ = order_entry_services();
    conn().execute_script(
        "INSERT INTO Factory (fact_pkey, fact_desc) VALUES ('F1', 'FABRICA');"
        "UPDATE Product SET prod_fact_fkey = 'F1', prod_defa_tax1 = 18, prod_defa_tax1_base ="
        " 100;"
        "INSERT INTO Customer (cust_pkey, cust_desc, cust_status, cust_stat, cust_coun) VALUES"
        " ('01000002', 'Cliente Dois', '2', 'SP', 'BRASIL');"
        "INSERT INTO OS (oser_pkey, oser_docu_numb, oser_site, oser_cust_fkey, oser_empl_fkey)"
        " VALUES ('OS1', '0000000010', '001', '01000001', '01001001'),"
        " ('OS2', '0000000011', '001', '01000002', 'NAOVENDEDOR');"
        "INSERT INTO OS_Itens (osit_pkey, osit_oser_fkey, osit_prod_fkey, osit_qtde_prev,"
        " osit_qtde, osit_unit_price, osit_sai_nota, osit_memo) VALUES"
        " ('I1', 'OS1', 'P1', 2, 1.5, 10.5, 0, ' troca '),"
        " ('I2', 'OS1', 'P2', 1, 1, 0, 0, NULL),"
        " ('I3', 'OS2', 'P2', 3, 3, 5, 1, NULL),"
        " ('I4', 'OS2', 'P2', 4, 4, 7, 0, NULL);");
    order_entry_services().service_order_conference = [this](const std::string& key) {
      return conferred.count(key) > 0;
    };
    order_entry_services().clear_service_order_reservations = [this](const std::string& key) {
      released.push_back(key);
    };
  }
  void TearDown() override {
    order_entry_services() = saved_;
    OrderEntryTest::TearDown();
  }
  ui::ReportRecord& line(frmPedVenda& f, int i) { return f.rptItens.Records().Record(i); }

  // The numbers typed into the picker, each with Enter, then OK; nothing: the picker is
  // cancelled.
  void pick(std::optional<std::vector<std::string>> numbers) {
    host.on_modal<frmPedVenda_Balcao_Add_OS>([numbers](frmPedVenda_Balcao_Add_OS& d) {
      EXPECT_EQ(d.Filial, "001");
      if (!numbers) {
        d.cmdCancelar_Click();
        return;
      }
      for (const std::string& n : *numbers) {
        d.txtOS.SetText(n);
        int key = 13;
        d.txtOS_KeyPress(key);
      }
      d.cmdOK_Click();
    });
  }
  std::set<std::string> conferred;
  std::vector<std::string> released;

 private:
  OrderEntryServices saved_;
};

// An order takes the done quantities (a budget the planned ones), the first order's customer and
// seller, the notes and list 1; the other order's invoiced item is left out.
TEST_F(ServiceOrdersTest, BillableItemsFillTheDocument) {
  struct Case {
    long type;
    double qty0;
    const char* caption;
  } cases[] = {{2, 1.5, "Pedido vinculado à OS N° 0000000010 | 0000000011"},
               {1, 2, "Orçamento vinculado à OS N° 0000000010 | 0000000011"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto f = open_form(c.type);
    f->VoqNew();
    f->cboTipoMovimento.SetListIndex(0);
    pick(std::vector<std::string>{"10", "11"});
    f->cmdFechar_OS_Novo_Click();
    ASSERT_EQ(f->rptItens.Records().Count(), 2);
    EXPECT_EQ(f->panObservacoes.Caption(), c.caption);
    EXPECT_EQ(f->perCustomer.Code(), "000001");
    EXPECT_EQ(f->perSeller_1.Code(), "001");
    EXPECT_DOUBLE_EQ(number(line(*f, 0), item_col::Qtde), c.qty0);
    EXPECT_DOUBLE_EQ(number(line(*f, 0), item_col::Unitario), 10.5);
    EXPECT_DOUBLE_EQ(number(line(*f, 0), item_col::SubTotal), c.qty0 * 10.5);
    EXPECT_DOUBLE_EQ(number(line(*f, 0), item_col::PrecoLista), 100);
    EXPECT_EQ(text(line(*f, 0), item_col::Memo), "troca");
    EXPECT_EQ(text(line(*f, 0), item_col::ListaPreco), "1");
    EXPECT_EQ(text(line(*f, 1), item_col::ProdKey), "P2");
    EXPECT_DOUBLE_EQ(number(line(*f, 1), item_col::Unitario), 7);
    EXPECT_EQ(f->OS_Vinculadas(), (std::vector<std::string>{"OS1", "OS2"}));
    EXPECT_TRUE(released.empty());
  }
}

// The reservations stay while the document is open and after a cancel; the save releases them.
TEST_F(ServiceOrdersTest, ReservationsAreReleasedOnlyBySaving) {
  {
    auto f = open_form(2);
    fill_header(*f);
    pick(std::vector<std::string>{"10"});
    f->cmdFechar_OS_Novo_Click();
    ASSERT_EQ(f->rptItens.Records().Count(), 1);
    host.answer("O pedido tem alterações que não foram salvas. Deseja fechá-lo e descartá-las?",
                ui::vbYes);
    f->cmdCancelar_Click();
  }
  EXPECT_TRUE(released.empty());

  auto f = open_form(2);
  fill_header(*f);
  pick(std::vector<std::string>{"10"});
  f->cmdFechar_OS_Novo_Click();
  f->perFluxoCaixa.SetCode("100");
  f->perFluxoCaixa.RaiseLookup(ui::kLookupCode);
  EXPECT_TRUE(released.empty());
  f->cmdSave_Click();
  ASSERT_TRUE(f->Sucess());
  EXPECT_EQ(released, std::vector<std::string>{"OS1"});
}

// Under the conference setting one order without a finished conference blocks the whole set;
// orders without billable items empty the grid and the links; a cancelled picker does nothing.
TEST_F(ServiceOrdersTest, OrdersThatCannotBeBilledLoadNothing) {
  conn().execute(
      "INSERT INTO VOQ_Setting (sett_pkey, sett_valu, sett_site) VALUES"
      " ('ERP_FL_PV_CLOSE_OS_CONF', '1', '001')");
  auto f = open_form(2);
  fill_header(*f);
  add_line(*f, "P1", 1, 100);
  conferred = {"OS1"};
  pick(std::vector<std::string>{"10", "11"});
  host.answer(
      "Uma ou mais Ordens de Serviço não possuem apontamento de conferência, impedindo "
      "fechamento.",
      ui::vbOK);
  f->cmdFechar_OS_Novo_Click();
  EXPECT_EQ(f->rptItens.Records().Count(), 1);

  pick(std::nullopt);
  f->cmdFechar_OS_Novo_Click();
  EXPECT_EQ(f->rptItens.Records().Count(), 1);

  conn().execute("UPDATE OS_Itens SET osit_sai_nota = 1");
  conferred = {"OS1", "OS2"};
  pick(std::vector<std::string>{"10"});
  host.answer("Esta OS não possui itens a serem finalizados em pedido.", ui::vbOK);
  f->cmdFechar_OS_Novo_Click();
  EXPECT_EQ(f->rptItens.Records().Count(), 0);
  EXPECT_TRUE(f->OS_Vinculadas().empty());
  EXPECT_EQ(f->panObservacoes.Caption(), "");
}

// The picker takes the branch's orders not yet billed, once each, in the order typed.
TEST_F(ServiceOrdersTest, ThePickerTakesUnbilledOrdersOfTheBranch) {
  conn().execute_script(
      "INSERT INTO OS (oser_pkey, oser_docu_numb, oser_site, oser_vivi_fkey) VALUES"
      " ('OS3', '0000000012', '001', 'V1'), ('OS4', '0000000013', '002', NULL);");
  frmPedVenda_Balcao_Add_OS d;
  d.Filial = "001";
  d.Show();
  host.answer("Selecione ao menos uma OS para fechamento.", ui::vbOK);
  d.cmdOK_Click();
  for (const char* n : {"11", "12", "13", "10", "11"}) {
    if (std::string(n) == "12" || std::string(n) == "13")
      host.answer("Ordem de serviço não encontrada ou já finalizada em outro pedido.", ui::vbOK);
    d.txtOS.SetText(n);
    int key = 13;
    d.txtOS_KeyPress(key);
  }
  d.cmdOK_Click();
  EXPECT_TRUE(d.Success());
  EXPECT_EQ(d.Oser_Pkey(), (std::vector<std::string>{"OS2", "OS1"}));
  EXPECT_EQ(d.lstOS.List(0), "0000000011");
}

// An order invoiced in part or referred to by a settlement may no longer be rebuilt.
TEST_F(ServiceOrdersTest, AnInvoicedOrSettledOrderCannotBeRebuilt) {
  conn().execute_script(
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_qty_faturado) VALUES"
      " ('L1', 'V1', 0), ('L2', 'V2', 1);"
      "INSERT INTO Acerto_Financeiro_Itens (acit_vivi_fkey) VALUES ('V3');");
  auto f = open_form(2);
  EXPECT_TRUE(f->Pode_Alterar_Pedido("V1"));
  EXPECT_TRUE(f->Pode_Alterar_Pedido("V0"));
  EXPECT_FALSE(f->Pode_Alterar_Pedido("V2"));
  EXPECT_FALSE(f->Pode_Alterar_Pedido("V3"));
}

}  // namespace
}  // namespace sales::test
