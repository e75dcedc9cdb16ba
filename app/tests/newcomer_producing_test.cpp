// Producing on the first day: a kit of a screw, a nut and a washer is registered with its
// technical sheet through the sheet's window; a production order of ten kits is made and posted
// from the production screens, and five kits are assembled at the assembly entry: each time the
// components leave the stock and the kits enter it.
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include "app/tests/newcomer_fixture.h"
#include "core/session/session_context.h"
#include "forms/screens/search/frmSearch_Product.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/datetime.h"
#include "production/console/console_store.h"
#include "production/screens/confection/frmProduct_Compose_In.h"
#include "production/screens/confection/frmProduct_Mount_In.h"
#include "production/screens/console/frmOP_Maintenance.h"
#include "production/screens/orders/frmOP.h"
#include "production/screens/programming/frmOP_Moviment.h"
#include "production/screens/programming/frmOP_Moviment_Down_New.h"
#include "products/screens/technical_sheet/frmProduct_FichaTecnica.h"
#include "products/screens/technical_sheet/frmProduct_FichaTecnica_Modo.h"
#include "registers/screens/movement_type/frmTipoMovimento.h"
#include "security/screens/login/frmValidateUser.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"
#include "stock/main_warehouse.h"
#include "stock/screens/adjustment/frmTransferencia_Almox.h"

namespace app_test {
namespace {

// The control of a command bar, or of one of its pop-ups, whose key is `key`.
ui::CommandBarControl& command_of(ui::CommandBars& bars, const std::string& key) {
  ui::CommandBarControls& top = bars.Item(1).Controls();
  for (int i = 1; i <= top.Count(); ++i) {
    if (top.Item(i).Parameter() == key) return top.Item(i);
    for (int j = 1; j <= top.Item(i).Controls().Count(); ++j)
      if (top.Item(i).Controls().Item(j).Parameter() == key) return top.Item(i).Controls().Item(j);
  }
  throw std::invalid_argument("no command " + key);
}

}  // namespace

void NewcomerScenario::register_the_kit() {
  register_product({"KIT-001", "Kit de fixação 1/4", "73181500", "1,70", "4,00", "3,80"});
  namespace ts = products::technical_sheet;
  on_menu<ts::frmProduct_FichaTecnica>(
      {"Estoque", "Ficha Técnica"}, Opens::Window, [&](ts::frmProduct_FichaTecnica& f) {
        f.perProduto.SetFocus();
        f.perProduto.user_replace("KIT-001");
        f.user_key(ui::vbKeyReturn);
        ASSERT_FALSE(f.sProd_Pkey.empty()) << "o kit não foi encontrado";
        bool released = false;
        for (const char* component : {"PAR-001", "POR-001", "ARR-001"}) {
          SCOPED_TRACE(component);
          f.trvFicha.user_click(f.trvFicha.Item(1));
          if (!released) {
            // The first change of a run is released by the manager, the administrator.
            host_->on_modal<frmSecurity_Pendencias>([&](frmSecurity_Pendencias& d) {
              host_->on_modal<frmValidateUser>([&](frmValidateUser& v) {
                v.txtUser.user_replace("admin");
                v.txtPass.user_replace(kAdminPassword);
                v.cmdOk.user_click();
              });
              d.cmdAutorizar.user_click();
            });
            // The new sheet is kept on line: the kit's costs follow the components'.
            host_->on_modal<ts::frmProduct_FichaTecnica_Modo>(
                [](ts::frmProduct_FichaTecnica_Modo& m) {
                  m.optOnline.user_click();
                  m.cmdConfirmar.user_click();
                });
            released = true;
          }
          host_->on_modal<frmSearch_Product>([&](frmSearch_Product& s) {
            s.cboBusca.user_select(std::string_view("BUSCA POR: Código"));
            s.txtBusca.user_replace(component);
            s.cmdLP_RefreshGrid.user_click();
            ASSERT_GT(s.rptProdutos.Rows().Count(), 0);
            s.rptProdutos.user_select(s.rptProdutos.Rows().Row(0));
            s.cmdOk.user_click();
          });
          f.cmdAdicionar.user_click();
        }
        EXPECT_EQ(f.trvFicha.Count(), 4);
      });
}

TEST_F(NewcomerScenario, AProductionOrderOfTheKitIsPostedComponentsOutKitsIn) {
  ASSERT_NO_FATAL_FAILURE(open_the_office());
  ASSERT_NO_FATAL_FAILURE(register_the_kit());
  // The day the kits are made, on both clocks: the posting is dated by it.
  const vb::DateTime today = vb::DateTime::from_parts(2027, 3, 10, 10, 0, 0);
  voq::test::ClockPin pin(today, {&conn(), &Session().Connection()});
  const auto stock_of = [&] {
    return scalar(
        "SELECT string_agg(prod_bar__code || '=' || trim_scale(stoc_actu_qty), ' ' ORDER BY"
        " prod_bar__code) FROM Stock JOIN Product ON prod_pkey = stoc_prod_fkey WHERE"
        " stoc_almx_fkey = $1",
        {db::Value(stock::kMainWarehouseKey)});
  };
  // The nuts and washers the kits need are found on the shelf.
  ASSERT_NO_FATAL_FAILURE(add_to_stock({{"POR-001", "50"}, {"ARR-001", "50"}}));
  EXPECT_EQ(stock_of(), "ARR-001=50 KIT-001=0 PAR-001=100 POR-001=50");
  // The components go from their warehouse to the one of the work in process under a pair of
  // transfer types.
  using TM = registers::frmTipoMovimento;
  for (auto [code, name, entry] : {std::tuple{"20", "TRANSFERÊNCIA - ENTRADA", true},
                                   std::tuple{"21", "TRANSFERÊNCIA - SAÍDA", false}})
    register_movement_type(
        {code, name, entry, nullptr, nullptr, {&TM::chkMovEstoque, &TM::chkMoty_Almx}});

  // What ten kits take goes from the shelf to the warehouse of the work in process.
  const std::string wip =
      scalar("SELECT almx_pkey FROM Almoxarifados WHERE almx_wip ORDER BY almx_pkey LIMIT 1");
  on_menu<stock::frmTransferencia_Almox>(
      {"Estoque", "Transferência entre Almoxarifados"}, Opens::Window,
      [&](stock::frmTransferencia_Almox& f) {
        for (const char* component : {"PAR-001", "POR-001", "ARR-001"}) {
          f.perProduct.SetFocus();
          f.perProduct.user_replace(component);
          f.user_key(ui::vbKeyReturn);
          ASSERT_TRUE(f.perProduct.Found()) << component;
          f.cboAlmoxarifados[0].user_select(
              ui::find_key(f.cboAlmoxarifados[0], stock::kMainWarehouseKey));
          f.cboAlmoxarifados[1].user_select(ui::find_key(f.cboAlmoxarifados[1], wip));
          f.txtQtde.user_replace("10");
          f.cmdAdicionar.user_click();
        }
        ASSERT_EQ(f.rptEstoque.Records().Count(), 3);
        host_->answer("Confirma a transferência entre almoxarifados?", ui::vbYes);
        host_->answer(
            "Transferência realizada com sucesso! ATENÇÃO: Produtos cuja saída geraria saldo "
            "físico negativo no almoxarifado de origem NÃO foram movimentados.",
            ui::vbOK);
        f.cmdAtualizar.user_click();
      });
  EXPECT_EQ(scalar("SELECT string_agg(prod_bar__code || '=' || trim_scale(stoc_actu_qty), ' ' ORDER"
                   " BY prod_bar__code) FROM Stock JOIN Product ON prod_pkey = stoc_prod_fkey"
                   " WHERE stoc_almx_fkey = $1 AND stoc_actu_qty <> 0",
                   {db::Value(wip)}),
            "ARR-001=10 PAR-001=10 POR-001=10");

  // The order of ten kits, from its menu command: the components are taken where the work is
  // done, the kits enter the main warehouse.
  on_menu<production::frmOP>(
      {"Produção", "Nova Ordem de Produção"}, Opens::Modal, [&](production::frmOP& f) {
        f.perProduto.SetFocus();
        f.perProduto.user_replace("KIT-001");
        f.user_key(ui::vbKeyReturn);
        ASSERT_TRUE(f.perProduto.Found());
        f.txtQtde.user_enter(10);
        bring_up(f.cboCusto);
        f.cboCusto.user_select(0);
        bring_up(f.cboMoty_Entrada);
        f.cboMoty_Entrada.user_select(ui::find_key(f.cboMoty_Entrada, "010004"));
        f.cboMoty_Saida.user_select(ui::find_key(f.cboMoty_Saida, "010005"));
        for (auto [box, warehouse] :
             {std::pair{&f.cboAlmo_Materia_Prima, wip}, std::pair{&f.cboAlmo_WIP, wip},
              std::pair{&f.cboAlmo_Produto_Acabado, std::string(stock::kMainWarehouseKey)}}) {
          bring_up(*box);
          box->user_select(ui::find_key(*box, warehouse));
        }
        host_->answer("Ordem de Produção gerada: 0000000001.", ui::vbOK);
        f.cmdSalvar.user_click();
      });
  const std::string order = scalar("SELECT pror_pkey FROM Production_Order");
  ASSERT_NE(order, "<none>");

  // Programmed and posted from the orders' console.
  on_menu<production::frmOP_Maintenance>(
      {"Produção", "Ordens de Produção"}, Opens::Window, [&](production::frmOP_Maintenance& c) {
        c.cmdRefreshGrid.user_click();
        ui::ReportRow* row = nullptr;
        for (int i = 0; i < c.rptOP.Rows().Count(); ++i) {
          ui::ReportRow& r = c.rptOP.Rows().Row(i);
          if (r.Record() != nullptr &&
              r.Record()->Item(production::console::synthetic::kOrderKey).Value().text_or_empty() ==
                  order)
            row = &r;
        }
        ASSERT_NE(row, nullptr) << "a ordem não está na manutenção";
        ASSERT_TRUE(c.rptOP.user_select(*row));
        // The order opened again from the console lists the sheet's three components.
        host_->on_modal<production::frmOP>([&](production::frmOP& f) {
          EXPECT_EQ(f.grdItens.Rows(), 4);  // the header and a line for each component
          f.cmdFechar.user_click();
        });
        c.CommandBars.user_execute(command_of(c.CommandBars, "Detalhes"));
        // The whole order programmed, then posted at the average cost.
        host_->on_modal<production::frmOP_Moviment>([&](production::frmOP_Moviment& m) {
          EXPECT_EQ(m.txtQtde.Value(), 10);
          host_->answer("Confirma lançamento?", ui::vbYes);
          m.cmdSalvar.user_click();
        });
        host_->on_modal<production::frmOP_Moviment_Down_New>(
            [&](production::frmOP_Moviment_Down_New& d) {
              EXPECT_EQ(d.txtQtde.Value(), 10);
              d.optCusto_Medio.user_click();
              d.dtpEnd_Date.user_pick(today);
              host_->answer("Confirma a baixa da programação selecionada?", ui::vbYes);
              host_->answer(
                  "Processo fabril concluído com sucesso. Para confirmar saldos e custos do "
                  "produto acabado e componentes utilizados, verifique a posição dos mesmos "
                  "através da Ficha Kardex.",
                  ui::vbOK);
              d.cmdSalvar.user_click();
            });
        c.CommandBars.user_execute(command_of(c.CommandBars, "Programar_e_Baixar"));
      });
  // The components left the work in process, their reservations with them; the kits entered.
  EXPECT_EQ(stock_of(), "ARR-001=40 KIT-001=10 PAR-001=90 POR-001=40");
  EXPECT_EQ(scalar("SELECT string_agg(prod_bar__code || '=' || trim_scale(stoc_actu_qty) || '/' ||"
                   " trim_scale(stoc_lock_qty), ' ' ORDER BY prod_bar__code) FROM Stock JOIN"
                   " Product ON prod_pkey = stoc_prod_fkey WHERE stoc_almx_fkey = $1",
                   {db::Value(wip)}),
            "ARR-001=0/0 KIT-001=0/0 PAR-001=0/0 POR-001=0/0");
  EXPECT_EQ(scalar("SELECT trim_scale(sum(prom_qty_produzido)) FROM Production_Order_Moviment"
                   " WHERE prom_pror_fkey = $1",
                   {db::Value(order)}),
            "10");
}

// The confection entry opens from the menu under the types the first start set up, ready for
// the confections the wizard makes.
TEST_F(NewcomerScenario, TheConfectionEntryOpensUnderTheFirstStartTypes) {
  ASSERT_NO_FATAL_FAILURE(open_the_office());
  on_menu<production::confection::frmProduct_Compose_In>(
      {"Estoque", "Entrada de Confecção"}, Opens::Modal,
      [&](production::confection::frmProduct_Compose_In& f) {
        EXPECT_EQ(f.panEntrada_Desc.Caption(), "ENTRADA DE CONFECÇÃO");
        EXPECT_EQ(f.panSaida_Desc.Caption(), "CONSUMO NA CONFECÇÃO");
        EXPECT_TRUE(f.cmdForw.Enabled());
      });
}

TEST_F(NewcomerScenario, FiveKitsAreAssembledAtTheAssemblyEntry) {
  ASSERT_NO_FATAL_FAILURE(open_the_office());
  ASSERT_NO_FATAL_FAILURE(register_the_kit());
  ASSERT_NO_FATAL_FAILURE(add_to_stock({{"POR-001", "50"}, {"ARR-001", "50"}}));
  on_menu<production::confection::frmProduct_Mount_In>(
      {"Estoque", "Entrada de Montagem"}, Opens::Modal,
      [&](production::confection::frmProduct_Mount_In& f) {
        // The types the first start set up for assemblies.
        EXPECT_EQ(f.panEntrada_Desc.Caption(), "ENTRADA DE MONTAGEM");
        EXPECT_EQ(f.panSaida_Desc.Caption(), "CONSUMO NA MONTAGEM");
        f.txtProd_Code.SetFocus();
        f.txtProd_Code.user_replace("KIT-001");
        f.user_key(ui::vbKeyReturn);
        EXPECT_EQ(f.panProd_Desc.Caption(), "Kit de fixação 1/4");
        f.txtQtde.SetFocus();
        f.txtQtde.user_replace("5");
        f.cmdForw.SetFocus();  // leaving the quantity lists what five kits take
        ASSERT_EQ(f.Grid.Rows(), 4);
        host_->answer(ui::vbYes);
        host_->answer("Entrada por montagem efetuada com sucesso!", ui::vbOK);
        f.cmdForw.user_click();
      });
  EXPECT_EQ(scalar("SELECT string_agg(prod_bar__code || '=' || trim_scale(stoc_actu_qty), ' '"
                   " ORDER BY prod_bar__code) FROM Stock JOIN Product ON prod_pkey ="
                   " stoc_prod_fkey WHERE stoc_almx_fkey = $1",
                   {db::Value(stock::kMainWarehouseKey)}),
            "ARR-001=45 KIT-001=5 PAR-001=95 POR-001=45");
}

}  // namespace app_test
