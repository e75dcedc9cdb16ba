// Buying and stock on the first day: screws found on the shelf added by a manual adjustment, a
// purchase order of three items approved as it is saved, and the supplier's signed NF-e XML
// imported into an inbound document that makes the stock, the average cost and the payables.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>

#include "app/tests/newcomer_fixture.h"
#include "core/interop/Cls_Interop.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/nfe/inbound_trust.h"
#include "platform/ui/keyed_entries.h"
#include "purchasing/screens/buy_orders/browse/frmProduct_Request_Maintenance.h"
#include "purchasing/screens/buy_orders/frmProduct_Request.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In.h"
#include "purchasing/screens/inbound/xml_import/frm_Fiscal_Document_In_XML.h"
#include "purchasing/tests/xml_import_fixture.h"
#include "registers/screens/movement_type/frmTipoMovimento.h"
#include "stock/main_warehouse.h"
#include "stock/screens/adjustment/frmAjuste_Estoque.h"

namespace app_test {

void NewcomerScenario::add_to_stock(
    std::initializer_list<std::pair<const char*, const char*>> found) {
  on_menu<stock::frmAjuste_Estoque>(
      {"Estoque", "Acerto Manual de Estoque"}, Opens::Window, [&](stock::frmAjuste_Estoque& f) {
        EXPECT_EQ(ui::selected_key(f.cboEntrada), "010002");
        EXPECT_EQ(ui::selected_key(f.cboSaida), "010003");
        f.cboAlmoxarifado.user_select(std::string_view("ALMOXARIFADO PRINCIPAL"));
        for (auto [code, qty] : found) {
          f.perProduct.SetFocus();
          f.perProduct.user_replace(code);
          f.user_key(ui::vbKeyReturn);
          ASSERT_TRUE(f.perProduct.Found()) << code;
          f.optMov_Somar.user_click();
          f.txtQtde.user_replace(qty);
          f.cmdAdicionar.user_click();
        }
        ASSERT_EQ(f.rptEstoque.Records().Count(), static_cast<int>(found.size()));
        host_->answer("Confirma ajuste de estoque dos itens acima?", ui::vbYes);
        host_->answer(ui::vbOK);
        f.cmdAtualizar.user_click();
      });
}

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
  ASSERT_NO_FATAL_FAILURE(add_to_stock({{"PAR-001", "5"}}));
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

namespace {

// The supplier's NF-e: 200 screws at 1,50 and 100 nuts at 0,50, billed in two instalments.
purchasing::test::NfeXml suppliers_nfe() {
  purchasing::test::NfeXml x;
  x.number = "4712";
  x.issuer = "11444777000161";     // Distribuidora Alfa, as registered
  x.recipient = "60701190000104";  // the company
  x.items = {{"PAR-001", "PARAFUSO SEXTAVADO 1/4 X 2", "PC", "200.0000", "1.5000", "73181500"},
             {"POR-001", "PORCA SEXTAVADA 1/4", "PC", "100.0000", "0.5000", "73181600"}};
  x.dups = {{"001", "2026-04-04", "175.00"}, {"002", "2026-05-04", "175.00"}};
  return x;
}

// The file as the supplier sends it: the signed NF-e with the authority's authorisation.
std::string authorised_file(const purchasing::test::NfeXml& x) {
  std::string xml = x.text();
  xml.insert(xml.rfind("</nfeProc>"),
             "<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><chNFe>" + x.key() +
                 "</chNFe><dhRecbto>2026-03-05T10:05:00-03:00</dhRecbto><nProt>135260000004712"
                 "</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
                 "</infProt></protNFe>");
  return xml;
}

}  // namespace

void NewcomerScenario::import_the_suppliers_xml() {
  // A purchase whose inbound documents make payables.
  using TM = registers::frmTipoMovimento;
  register_movement_type(
      {"13",
       "COMPRA A PRAZO",
       true,
       "1102",
       "COMPRA PARA COMERCIALIZAÇÃO",
       {&TM::chkCompra, &TM::chkEntradaNotas, &TM::chkMovEstoque, &TM::chkGeraDuplicata}});
  const std::string on_credit =
      scalar("SELECT moty_pkey FROM Moviment_Type WHERE moty_desc = 'COMPRA A PRAZO'");
  ASSERT_NE(on_credit, "<none>");

  // The installation names the folder of the ICP-Brasil roots that prove a supplier's
  // signature; here the tests' own root signed the supplier's certificate.
  Marn_Generic::SaveSetting(conn(), fiscal::nfe::kTrustedRootsSetting, "S",
                            fiscal::nfe::test::trusted_roots_folder().string(), "", "NFe");
  const purchasing::test::NfeXml nfe = suppliers_nfe();
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("nfe-alfa-" + std::to_string(::getpid()) + ".xml");
  std::ofstream(file, std::ios::binary) << authorised_file(nfe);

  using Import = purchasing::xml_import::frm_Fiscal_Document_In_XML;
  on_menu<purchasing::inbound::frm_Fiscal_Document_In>(
      {"Estoque", "Entrada de Notas Fiscais"}, Opens::Window,
      [&](purchasing::inbound::frm_Fiscal_Document_In& f) {
        ASSERT_TRUE(f.cmdImportar_XML.Visible()) << "sem o conector do programa";
        host_->on_modal<Import>([&](Import& x) {
          host_->answer_file(file.string());
          x.cmdAbrir.user_click();
          EXPECT_EQ(x.txtRazao_Social.Text(), "FORNECEDOR D'OURO LTDA");
          ASSERT_FALSE(x.Dist_Pkey().empty()) << "o fornecedor não foi encontrado pelo CNPJ";
          host_->answer(ui::vbYes);  // link the items whose code is ours
          host_->answer(ui::vbOK);
          x.cmdVincular_Codigo.user_click();
          host_->answer(ui::vbYes);  // check every linked item
          host_->answer(ui::vbOK);
          x.cmdConferir_Todos.user_click();
          x.cmdMarcar.user_click();
          host_->on_modal<frmGeneric_Combo>([&](frmGeneric_Combo& d) {
            for (int i = 0; i < d.cboGeneric.ListCount(); ++i)
              if (d.cboGeneric.List(i).find("COMPRA A PRAZO") != std::string::npos)
                d.cboGeneric.user_select(i);
            d.cmdOk.user_click();
          });
          x.cmdAplicar_Tipo.user_click();
          host_->answer("Confirma importação do XML?", ui::vbYes);
          x.cmdImportar.user_click();
        });
        f.cmdImportar_XML.user_click();
        ASSERT_EQ(f.item_count(), 2);
        EXPECT_EQ(f.lvwDuplicatas.ItemCount(), 2);
        EXPECT_EQ(f.chkDesabilitar_Rateio.Value(), 1) << "o rateio do fornecedor não ficou";
        f.cboAlmoxarifado.user_select(std::string_view("ALMOXARIFADO PRINCIPAL"));
        host_->answer("Salvar Nota Fiscal\n\nConfirma a inclusão dos dados ?", ui::vbYes);
        f.cmdSalvar.user_click();
      });
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
}

TEST_F(NewcomerScenario, TheSuppliersSignedXmlMakesStockCostAndPayables) {
  ASSERT_NO_FATAL_FAILURE(open_the_office());
  ASSERT_NO_FATAL_FAILURE(import_the_suppliers_xml());
  const std::string alfa = scalar("SELECT dist_pkey FROM Distributor WHERE dist_alia = 'Alfa'");
  // The whole header of the NF-e.
  EXPECT_EQ(scalar("SELECT fiin_dist_fkey || '|' || btrim(fiin_code) || '|' || btrim(fiin_type)"
                   " || '|' || btrim(fiin_fimo_fkey) || '|' || to_char(fiin_date, 'YYYY-MM-DD')"
                   " || '|' || (fiin_in___date IS NOT NULL)::text || '|' ||"
                   " fiin_nfe_chave_acesso FROM Fiscal_Document_In WHERE fiin_code LIKE '%4712'"),
            alfa + "|0000004712|1|55|2026-03-05|true|" + suppliers_nfe().key());
  // The goods entered the main warehouse, the screws on top of the hundred received by hand at
  // 1,20, the nuts the first of their kind; each at its cost, the screws' average moved.
  EXPECT_EQ(scalar("SELECT string_agg(prod_bar__code || '=' || trim_scale(stoc_actu_qty), ' '"
                   " ORDER BY prod_bar__code) FROM Stock JOIN Product ON prod_pkey ="
                   " stoc_prod_fkey WHERE stoc_almx_fkey = $1 AND stoc_actu_qty <> 0",
                   {db::Value(stock::kMainWarehouseKey)}),
            "PAR-001=300 POR-001=100");
  EXPECT_EQ(scalar("SELECT string_agg(prod_bar__code || '=' || trim_scale(kard_custo) || '/' ||"
                   " trim_scale(round(kard_custo_medio, 4)), ' ' ORDER BY prod_bar__code) FROM"
                   " (SELECT DISTINCT ON (kard_prod_fkey) * FROM Kardex WHERE kard_almx_fkey = $1"
                   " ORDER BY kard_prod_fkey, kard_orde DESC) k JOIN Product ON prod_pkey ="
                   " kard_prod_fkey",
                   {db::Value(stock::kMainWarehouseKey)}),
            "PAR-001=1.5/1.4 POR-001=0.5/0.5");  // (100 × 1,20 + 200 × 1,50) / 300
  // The payables are the instalments the supplier billed.
  EXPECT_EQ(scalar("SELECT string_agg(to_char(topa_due__date, 'YYYY-MM-DD') || '=' ||"
                   " trim_scale(topa_valu), ' ' ORDER BY topa_due__date) FROM Account_ToPay WHERE"
                   " topa_dist_fkey = $1",
                   {db::Value(alfa)}),
            "2026-04-04=175 2026-05-04=175");
}

}  // namespace app_test
