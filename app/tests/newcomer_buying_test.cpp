// Buying and stock on the first day: screws found on the shelf added by a manual adjustment,
// and a purchase order of three items approved as it is saved.
#include <string>
#include <tuple>
#include <utility>

#include "app/tests/newcomer_fixture.h"
#include "platform/ui/keyed_entries.h"
#include "purchasing/buy_orders/browse/frmProduct_Request_Maintenance.h"
#include "purchasing/buy_orders/frmProduct_Request.h"
#include "stock/adjustment/frmAjuste_Estoque.h"
#include "stock/main_warehouse.h"

namespace app_test {

TEST_F(NewcomerScenario, ScrewsFoundOnTheShelfAreAddedByAnAdjustment) {
  ASSERT_NO_FATAL_FAILURE(open_the_office());
  // Five screws found on the shelf are added to the stock by a manual adjustment, under the
  // entry type the screen offers first.
  const auto main_stock = [&] {
    return scalar(
        "SELECT trim_scale(stoc_actu_qty)::text FROM Stock WHERE stoc_almx_fkey = $1 AND"
        " stoc_prod_fkey = (SELECT prod_pkey FROM Product WHERE prod_bar__code = 'PAR-001')",
        {db::Value(stock::kMainWarehouseKey)});
  };
  const std::string before = main_stock();
  on_menu<stock::frmAjuste_Estoque>(
      {"Estoque", "Acerto Manual de Estoque"}, Opens::Window, [&](stock::frmAjuste_Estoque& f) {
        EXPECT_EQ(ui::selected_key(f.cboEntrada), "010002");
        EXPECT_EQ(ui::selected_key(f.cboSaida), "010003");
        f.cboAlmoxarifado.user_select(std::string_view("ALMOXARIFADO PRINCIPAL"));
        f.perProduct.SetFocus();
        f.perProduct.user_replace("PAR-001");
        f.user_key(ui::vbKeyReturn);
        ASSERT_TRUE(f.perProduct.Found());
        f.optMov_Somar.user_click();
        f.txtQtde.user_replace("5");
        f.cmdAdicionar.user_click();
        ASSERT_EQ(f.rptEstoque.Records().Count(), 1);
        host_->answer("Confirma ajuste de estoque dos itens acima?", ui::vbYes);
        host_->answer(ui::vbOK);
        f.cmdAtualizar.user_click();
      });
  EXPECT_EQ(std::stod(main_stock()), std::stod(before) + 5);
}

TEST_F(NewcomerScenario, APurchaseOrderOfThreeItemsIsApproved) {
  ASSERT_NO_FATAL_FAILURE(open_the_office());
  // The buyer orders screws, nuts and washers from the supplier; with no approvers set up the
  // order is approved as it is saved.
  const std::string supplier = scalar("SELECT dist_code FROM Distributor WHERE dist_alia = 'Alfa'");
  on_menu<purchasing::frmProduct_Request_Maintenance>(
      {"Compras", "Pedidos de Compra"}, Opens::Window,
      [&](purchasing::frmProduct_Request_Maintenance& browser) {
        host_->on_modal<purchasing::frmProduct_Request>([&](purchasing::frmProduct_Request& f) {
          for (auto [field, code] : {std::pair{&f.perFornecedor, supplier},
                                     std::pair{&f.perInstallmenting, std::string("0001")},
                                     std::pair{&f.perCarrier, std::string("0001")}}) {
            bring_up(*field);
            field->SetFocus();
            field->user_replace(code);
            f.user_key(ui::vbKeyReturn);
            EXPECT_TRUE(field->Found()) << field->Name() << " " << code;
          }
          EXPECT_NE(f.cboMoty.ListIndex(), -1) << "sem tipo de movimento de compra";
          EXPECT_NE(f.cboAccount.ListIndex(), -1) << "sem centro de custo";
          EXPECT_EQ(ui::selected_key(f.cboAlmoxarifado), stock::kMainWarehouseKey);
          // The purchases' cash-flow account of the first start, the supplier's contact and
          // the company's address for the delivery.
          bring_up(f.perFluxoCaixa);
          f.perFluxoCaixa.SetFocus();
          f.perFluxoCaixa.user_replace("0002");
          f.user_key(ui::vbKeyReturn);
          EXPECT_EQ(f.perFluxoCaixa.Description(), "COMPRA DE MERCADORIAS");
          bring_up(f.cboCont_Name);
          f.cboCont_Name.user_type("João");
          for (auto [field, text] :
               {std::pair{&f.txtDeli_Adrr, "Rua do Comércio"}, std::pair{&f.txtDeli_Numb, "200"},
                std::pair{&f.txtDeli_Neib, "Centro"}, std::pair{&f.txtDeli_City, "São Paulo"}}) {
            bring_up(*field);
            field->user_replace(text);
          }
          bring_up(f.mskDeli_Zip);
          f.mskDeli_Zip.user_type("01002000");
          for (auto [code, qty, price] :
               {std::tuple{"PAR-001", 100.0, 1.20}, std::tuple{"POR-001", 100.0, 0.40},
                std::tuple{"ARR-001", 100.0, 0.10}}) {
            bring_up(f.perProduto);
            f.perProduto.SetFocus();
            f.perProduto.user_replace(code);
            f.user_key(ui::vbKeyReturn);
            ASSERT_TRUE(f.perProduto.Found()) << code;
            f.txtQty.user_enter(qty);
            f.txtUnit_Pric.user_enter(price);
            f.cmdAdd_Item.user_click();
          }
          ASSERT_EQ(f.rptItens.Records().Count(), 3);
          host_->answer("O pedido foi salvo com sucesso. Deseja imprimir ?", ui::vbNo);
          f.cmdSave.user_click();
          if (f.loaded() && f.Visible()) f.cmdClose.user_click();
        });
        browser.CommandBars.user_execute(10);
      });
  EXPECT_EQ(scalar("SELECT count(*) || ' ' || min(buyo_aprovacao) FROM Buy_Order"), "1 1");
  EXPECT_EQ(scalar("SELECT count(*) FROM Buy_Order_Iten"), "3");
}

}  // namespace app_test
