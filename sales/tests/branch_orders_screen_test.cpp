// The inter-branch order screen through the headless Host, with the buyer's database reached
// through the screen's own connection (here the test's own database, as the "GDR" installation
// lists it): the purchase orders placed with this branch, their items matched with this
// database's products, the right the decisions need, and a sales order made once per purchase
// order.
#include <gtest/gtest.h>

#include <memory>

#include "sales/branch_orders/branch_order_store.h"
#include "sales/screens/branch_orders/frmGerar_PV_Interfilial.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/tests/sales_flow_fixture.h"

namespace sales::test {
namespace {

using G = frmGerar_PV_Interfilial;
namespace bo = branch_orders;

class BranchOrdersTest : public SalesFlowTest {
 protected:
  void SetUp() override {
    SalesFlowTest::SetUp();
    conn().execute_script(
        "UPDATE Site SET site_docu_01 = '11.111.111/0001-11' WHERE site_site = '001';"
        "INSERT INTO Distributor (dist_pkey, dist_alia, dist_docu_01) VALUES"
        " ('DS', 'Matriz', '11111111000111'), ('DX', 'Outro', '22222222000122');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit) VALUES"
        " ('PX', '999999', 'Sem par', 'UN');"
        "INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_regi_date, buyo_dist_fkey,"
        " buyo_tota_valu, buyo_aprovacao) VALUES"
        " ('B1', '000101', '2024-05-02', 'DS', 50, 2), ('B2', '000102', '2024-05-01', 'DS', 9, 2),"
        " ('B3', '000103', '2024-05-03', 'DX', 9, 2), ('B4', '000104', '2024-05-04', 'DS', 9, 0);"
        "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_sequ, "
        "buoi_qty,"
        " buoi_deli_qty, buoi_canc_qty, buoi_unit_pric) VALUES"
        " ('I1', 'B1', 'P1', 1, 5, 0, 0, 10), ('I2', 'B1', 'PX', 2, 1, 0, 0, 0),"
        " ('I3', 'B2', 'P1', 1, 5, 3, 2, 10), ('I4', 'B3', 'P1', 1, 5, 0, 0, 10),"
        " ('I5', 'B4', 'P1', 1, 5, 0, 0, 10);");
    bo::branch_order_services().decide = [this](db::Connection& c, const std::string& key,
                                                int decision, const std::string& memo,
                                                const std::string&, const std::string& user) {
      decisions.push_back(memo);
      c.execute("UPDATE Buy_Order SET buyo_aprovacao = $2 WHERE buyo_pkey = $1",
                {db::Value(key), db::Value(decision)});
      c.execute(
          "INSERT INTO QIX_Pedidos_Compra_Aprovacoes (pcapr_id, pcapr_buyo_fkey,"
          " pcapr_status_aprovacao, pcapr_cuse_fkey, pcapr_observacoes) SELECT"
          " COALESCE(MAX(pcapr_id), 0) + 1, $1, $2, $3, $4 FROM QIX_Pedidos_Compra_Aprovacoes",
          {db::Value(key), db::Value(decision), db::Value(user), db::Value(memo)});
      return decision;
    };
    screen_ = std::make_unique<G>();
    screen_->Load();
    screen_->cboDatabase.AddItem("Filial Compradora");
    screen_->cboDatabase.SetItemKey(0, database_name());
    screen_->cboDatabase.SetListIndex(0);
    screen_->Show();
  }
  void TearDown() override {
    screen_.reset();
    SalesFlowTest::TearDown();
  }
  void grant() {
    conn().execute(
        "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT $1,"
        " fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name = $2",
        {db::Value(Session().UserKey), db::Value(bo::kBranchOrderRight)});
  }
  void choose(const std::string& buyo) {
    screen_->cmdRefreshGrid_Click();
    for (int i = 0; i < screen_->rptPedido.Rows().Count(); ++i) {
      ui::ReportRow& row = screen_->rptPedido.Rows().Row(i);
      if (row.Record()->Item(4).Value().text_or_empty() == buyo) {
        ASSERT_TRUE(screen_->rptPedido.user_select(row));
        return;
      }
    }
    FAIL() << "no row of " << buyo;
  }
  std::string text(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_() ? "<none>" : rs.Fields(0).Value().text_or_empty();
  }

  std::unique_ptr<G> screen_;
  std::vector<std::string> decisions;
};

TEST_F(BranchOrdersTest, ListsTheOpenOrdersPlacedWithThisBranchByState) {
  ASSERT_NE(screen_->buyer(), nullptr);
  EXPECT_NE(screen_->buyer(), &Session().Connection());
  ASSERT_GT(screen_->cboFilial.ListCount(), 0);
  EXPECT_EQ(screen_->cboFilial.List(0), "1 - MINHA EMPRESA [11.111.111/0001-11]");
  screen_->cmdRefreshGrid_Click();
  ASSERT_EQ(screen_->rptPedido.Rows().Count(), 1);  // B2 has nothing open, B3 is another's
  EXPECT_EQ(screen_->rptPedido.Rows().Row(0).Record()->Item(0).Value().text_or_empty(),
            "Aguardando");
  screen_->optPC_Reprovados.SetValue(true);
  ASSERT_EQ(screen_->rptPedido.Rows().Count(), 1);
  EXPECT_EQ(screen_->rptPedido.Rows().Row(0).Record()->Item(4).Value().text_or_empty(), "B4");

  screen_->optPC_Aguardando.SetValue(true);
  choose("B1");
  ASSERT_EQ(screen_->rptItens.Rows().Count(), 2);
  ui::ReportRecord* matched = screen_->rptItens.Rows().Row(0).Record();
  EXPECT_EQ(matched->Item(1).Value().text_or_empty(), "000001");
  EXPECT_EQ(matched->Item(2).Value().text_or_empty(), "Parafuso");
}

TEST_F(BranchOrdersTest, DecisionsNeedTheRight) {
  choose("B1");
  host.answer(
      "Acesso negado. Seu usuário não possui permissão para gerar ou reprovar pedidos de venda "
      "interfiliais.",
      ui::vbOK);
  screen_->cmdReprovar_Pedido_Click();
  EXPECT_TRUE(decisions.empty());

  grant();
  host.answer("Confirma reprovação do pedido?", ui::vbYes);
  screen_->cmdReprovar_Pedido_Click();
  EXPECT_EQ(text("SELECT buyo_aprovacao FROM Buy_Order WHERE buyo_pkey = 'B1'"), "0");
  EXPECT_EQ(decisions,
            (std::vector<std::string>{"SISTEMA: REPROVADO PELA TELA DE PEDIDO INTER FILIAL"}));
}

TEST_F(BranchOrdersTest, AnOrderLeftUnsavedLeavesThePurchaseOrderAsItWas) {
  grant();
  choose("B1");
  host.on_modal<frmPedVenda>([](frmPedVenda& f) { f.Hide(); });
  screen_->cmdImportar_Click();
  EXPECT_TRUE(decisions.empty());
  EXPECT_EQ(text("SELECT buyo_aprovacao FROM Buy_Order WHERE buyo_pkey = 'B1'"), "2");
}

// A purchase order makes one sales order: once its approval records one, or while another
// workstation is making it, it is refused.
TEST_F(BranchOrdersTest, APurchaseOrderMakesOneSalesOrder) {
  grant();
  choose("B1");
  {
    db::Connection other(params());
    bo::OrderClaim held(other, "B1");
    ASSERT_TRUE(held.held());
    host.answer("Este pedido de compra está sendo convertido em pedido de venda por outro usuário.",
                ui::vbOK);
    screen_->cmdImportar_Click();
  }
  ASSERT_EQ(bo::decide(*screen_->buyer(), "B1", 1, std::string(bo::kGeneratedMemo) + "0000000007"),
            bo::Decided::Recorded);
  EXPECT_EQ(bo::decide(*screen_->buyer(), "B1", 1, std::string(bo::kGeneratedMemo) + "0000000008"),
            bo::Decided::AlreadyGenerated);
  EXPECT_EQ(decisions.size(), 1U);
  conn().execute("UPDATE Buy_Order SET buyo_aprovacao = 2 WHERE buyo_pkey = 'B1'");
  choose("B1");
  host.answer("Já foi gerado um pedido de venda a partir deste pedido de compra.", ui::vbOK);
  screen_->cmdImportar_Click();
  EXPECT_EQ(decisions.size(), 1U);
}

}  // namespace
}  // namespace sales::test
