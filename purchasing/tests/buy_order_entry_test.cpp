// The purchase order entry form through the headless host on the real database: items typed
// with their checks and totals, the apportionment and freight, a new order saved under the
// number it showed, reopened and trimmed under the delivered quantities, duplicated, the check
// before saving, the rights on every path that writes, and two workstations removing one item.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "purchasing/tests/buy_order_entry_fixture.h"

namespace purchasing {
namespace {

namespace es = buy_orders::entry;
using test::BuyOrderEntryTest;
using test::Strings;
namespace c = request_col;

TEST_F(BuyOrderEntryTest, ANewOrderShowsItsNumberAndTheDefaultsOfBranchBuyerAndSupplier) {
  frmProduct_Request& f = open_new();
  EXPECT_EQ(f.txtDocu_Numb.Text(), "000001");
  EXPECT_EQ(f.perComprador.Description(), "BRUNO COMPRADOR");
  EXPECT_EQ(f.txtDeli_Adrr.Text(), "RUA DAS FLORES");
  EXPECT_EQ(f.cboAlmoxarifado.ListIndex(), 1);  // the only warehouse
  ASSERT_EQ(f.cboAccount.ListCount(), 1);
  EXPECT_EQ(f.rptItens.Columns().Find(c::Recebido)->Caption(), "Recebido (NF)");
  f.perFornecedor.SetCode("1");
  f.perFornecedor.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.perFornecedor.Code(), "000001");
  EXPECT_EQ(f.cboCont_Name.Text(), "MARIA DAS COMPRAS");
  EXPECT_EQ(f.perCarrier.Description(), "RODOVIA CARGAS");
  EXPECT_EQ(f.perInstallmenting.Description(), "30 DIAS");
  EXPECT_TRUE(f.optTran1.Value());  // "fob" in any letter case
  EXPECT_EQ(f.txtTran_Desc.Text(), "FOB");
}

TEST_F(BuyOrderEntryTest, AnInactiveSupplierIsRefusedAndLeavesTheFieldEmpty) {
  conn().execute("UPDATE Distributor SET dist_status = '10'");
  frmProduct_Request& f = open_new();
  host.answer(
      "O fornecedor selecionado possui situação cadastral na posição de INATIVO, não sendo "
      "possível emitir pedidos para o mesmo.",
      ui::vbOK);
  f.perFornecedor.SetCode("1");
  f.perFornecedor.RaiseLookup(ui::kLookupCode);
  EXPECT_TRUE(f.perFornecedor.Description().empty());
  EXPECT_EQ(f.cboCont_Name.ListCount(), 0);
}

TEST_F(BuyOrderEntryTest, ItemTotalsAndRowsFollowQuantityPriceIpiAndDiscount) {
  frmProduct_Request& f = open_new();
  f.tabPedido.SetTab(1);
  f.perProduto.SetCode("10P1");
  f.perProduto.RaiseLookup(ui::kLookupCode);
  f.txtQty.SetValue(3);
  f.txtUnit_Pric.SetValue(10);
  f.txtTax2.SetValue(10);
  f.txtDisc_Iten.SetValue(10);
  EXPECT_EQ(f.panTotalItem.Caption(), "29,70");
  f.dtpEntregaItem.SetValue(vb::DateTime::from_parts(2024, 4, 1));
  f.cmdAdd_Item.user_click();
  ASSERT_EQ(f.rptItens.Records().Count(), 1);
  EXPECT_EQ(cell(f, 0, c::Unitario), "9,000000");
  EXPECT_EQ(cell(f, 0, c::SubTotal), "27,00");
  EXPECT_EQ(cell(f, 0, c::Tipo), "ESTOQUE");
  EXPECT_EQ(cell(f, 0, c::Produto), "PARAFUSO P1");
  // The fields are ready for the next item; the discount stays.
  EXPECT_EQ(f.txtQty.Value(), 0);
  EXPECT_EQ(f.panTotalItem.Caption(), "0,00");
  EXPECT_EQ(f.txtDisc_Iten.Value(), 10);
  EXPECT_EQ(f.lblItens.Caption(), "Itens lançados: 1");
}

TEST_F(BuyOrderEntryTest, TheGridShowsTheNetPriceWithItsDecimalsAndAgreesWithTheTotal) {
  struct Case {
    double qty, price, discount;
    const char *net, *subtotal, *total;
  } cases[] = {
      {12, 12.84, 0, "12,840000", "154,08", "154,08"},
      {3, 1234.56, 10, "1.111,104000", "3.333,31", "3.333,31"},  // grouped thousands
      {2, 0.99, 0, "0,990000", "1,98", "1,98"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.net);
    frmProduct_Request& f = open_new();
    type_item(f, "10P1", k.qty, k.price, 0, k.discount);
    ASSERT_EQ(f.rptItens.Records().Count(), 1);
    EXPECT_EQ(cell(f, 0, c::Unitario), k.net);
    EXPECT_EQ(cell(f, 0, c::SubTotal), k.subtotal);
    EXPECT_EQ(f.panTotal.Caption(), k.total);
    f.Unload();
  }
}

TEST_F(BuyOrderEntryTest, ClosingAsksBeforeTypedItemsAreThrownAway) {
  // Untouched, the order closes at once.
  frmProduct_Request& f = open_new();
  f.cmdClose.user_click();
  EXPECT_FALSE(f.Visible());
  f.Unload();

  frmProduct_Request& g = open_new();
  type_item(g, "10P1", 12, 12.84);
  type_item(g, "10P2", 12, 12.84);
  host.answer(ui::vbNo);  // the repeated product kept as a third item
  type_item(g, "10P1", 12, 12.84);
  host.answer(core::kDiscardQuestion, ui::vbNo);
  g.cmdClose.user_click();
  EXPECT_TRUE(g.Visible());  // kept with its items
  EXPECT_EQ(g.rptItens.Records().Count(), 3);
  host.answer(core::kDiscardQuestion, ui::vbNo);
  g.user_close();
  EXPECT_TRUE(g.Visible());
  host.answer(core::kDiscardQuestion, ui::vbYes);
  g.cmdClose.user_click();
  EXPECT_FALSE(g.Visible());
  EXPECT_FALSE(g.Success);
}

TEST_F(BuyOrderEntryTest, BadItemsListEveryProblemAndAddNothing) {
  struct Case {
    const char* code;
    double qty, price, discount;
    bool date;
    Strings problems;
  } cases[] = {
      {"", 1, 10, 0, true, {"Nenhum produto não foi selecionado para inclusão no pedido."}},
      {"10P1",
       0,
       10,
       -1,
       false,
       {"A data de entrega do item não foi preenchida.", "A quantidade informada é inválida.",
        "O Desconto informado é inválido."}},
      {"10P1", 2, 0, 150, true, {"O Preço Unitário informado é inválido."}},
      {"10P3",
       2.5,
       10,
       0,
       true,
       {"A Unidade de Medida deste produto não aceita quantidades fracionadas, somente "
        "inteiros."}},
  };
  conn().execute("UPDATE Product SET prod_type = '4' WHERE prod_pkey = 'P2'");
  frmProduct_Request& f = open_new();
  f.tabPedido.SetTab(1);
  for (const Case& k : cases) {
    f.perProduto.SetCode(k.code);
    f.perProduto.RaiseLookup(ui::kLookupCode);
    f.txtQty.SetValue(k.qty);
    f.txtUnit_Pric.SetValue(k.price);
    f.txtDisc_Iten.SetValue(k.discount);
    f.dtpEntregaItem.SetValue(k.date ? std::optional(vb::DateTime::from_parts(2024, 4, 1))
                                     : std::nullopt);
    EXPECT_EQ(expect_pending([&] { f.cmdAdd_Item.user_click(); }), k.problems) << k.code;
  }
  f.perProduto.SetCode("10P2");
  f.perProduto.RaiseLookup(ui::kLookupCode);
  f.txtQty.SetValue(1);
  f.txtUnit_Pric.SetValue(1);
  f.txtDisc_Iten.SetValue(0);
  EXPECT_EQ(expect_pending([&] { f.cmdAdd_Item.user_click(); }),
            Strings{"O produto selecionado encontra-se em situação cadastral de INATIVO. Para "
                    "movimentar este produto solicite ao administrador do sistema a sua "
                    "alteração cadastral para ATIVO."});
  EXPECT_EQ(f.rptItens.Records().Count(), 0);
}

TEST_F(BuyOrderEntryTest, TotalsApportionFreightAndKeepAFreightTypedByHand) {
  frmProduct_Request& f = open_new();
  type_item(f, "10P1", 10, 100, 5, 10, 12.34);
  EXPECT_EQ(f.panTotal_Produtos.Caption(), "900,00");
  EXPECT_EQ(f.panTotal_IPI.Caption(), "45,00");
  EXPECT_EQ(f.panTotal_ICMSST.Caption(), "12,34");
  EXPECT_EQ(f.panTotal.Caption(), "957,34");
  EXPECT_EQ(cell(f, 0, c::Total), f.rptItens.Records().Record(0).Item(c::Total).Caption());

  f.rptItens.Records().DeleteAll();
  type_item(f, "10P1", 3, 100);
  type_item(f, "10P2", 7, 100);
  f.txtFrete.SetValue(100);
  f.CalculaTotal();
  EXPECT_EQ(cell(f, 0, c::FreteRat), "30,00");
  EXPECT_EQ(cell(f, 1, c::FreteRat), "70,00");
  EXPECT_EQ(f.panTotal.Caption(), "1.100,00");

  // A carrier's freight percentage fills the freight, but not over one the user typed.
  conn().execute("UPDATE Carrier SET carr_buyo_frete_perc = 2");
  f.perCarrier.SetCode("0007");
  f.perCarrier.RaiseLookup(ui::kLookupCode);
  f.CalculaTotal();
  EXPECT_EQ(f.txtFrete.Value(), 100);
  f.txtFrete.SetValue(0);
  f.CalculaTotal();
  EXPECT_EQ(f.txtFrete.Value(), 20);
}

TEST_F(BuyOrderEntryTest, TheCheckBeforeSavingListsWhatIsMissing) {
  frmProduct_Request& f = open_new();
  f.txtDeli_Neib.SetText("");
  const Strings shown = expect_pending([&] { f.cmdSave.user_click(); });
  EXPECT_EQ(
      shown,
      (Strings{"É necessário adicionar ao pedido ao menos 1 item",
               "Campo de Fornecedor é obrigatório", "A condição de pagamento é obrigatória",
               "O campo de Transportadora é obrigatório", "O campo de Fluxo de Caixa é obrigatório",
               "O campo de Tipo de Movimento é obrigatório", "O campo de Contato é obrigatório",
               "O campo de Bairro de Entrega é obrigatório"}));
  EXPECT_EQ(value("SELECT count(*) FROM Buy_Order").to_long(), 0);
}

// The number shown was taken by another workstation while the order was typed: the save says
// which number the order was stored under.
TEST_F(BuyOrderEntryTest, ASaveUnderAnotherNumberThanTheOneShownSaysWhichItTook) {
  frmProduct_Request& f = open_new();
  fill_header(f);
  type_item(f, "10P1", 10, 10, 10);
  ASSERT_EQ(f.txtDocu_Numb.Text(), "000001");
  // Another workstation stored an order under it.
  ASSERT_EQ(
      conn().execute("INSERT INTO Buy_Order (buyo_pkey, buyo_ente, buyo_site, buyo_year, buyo_code,"
                     " buyo_docu_numb) SELECT coda_code, left(coda_code::text, 2),"
                     " substr(coda_code::text, 3, 3), substr(coda_code::text, 6, 4),"
                     " right(coda_code::text, 6), right(coda_code::text, 6) FROM VOQ_CodeAllocation"
                     " WHERE coda_tabl = 'Buy_Order'"),
      1);
  host.answer(
      "O número 000001 foi utilizado por outra estação de trabalho enquanto este pedido era "
      "digitado: o pedido foi gravado com o número 000002.",
      ui::vbOK);
  save_and_keep(f);
  ASSERT_FALSE(f.CurrentKey().empty());
  EXPECT_EQ(value("SELECT buyo_docu_numb FROM Buy_Order WHERE buyo_pkey = $1", {f.CurrentKey()})
                .to_text(),
            "000002");
  EXPECT_EQ(f.txtDocu_Numb.Text(), "000002");
}

TEST_F(BuyOrderEntryTest, ANewOrderIsStoredUnderItsNumberReopenedAndTrimmed) {
  frmProduct_Request& f = open_new();
  fill_header(f);
  type_item(f, "10P1", 10, 10, 10);
  type_item(f, "10P2", 4, 25);
  type_item(f, "10P3", 2, 5);
  const std::string shown = f.txtDocu_Numb.Text();
  save_and_keep(f);
  ASSERT_FALSE(f.CurrentKey().empty());
  const std::string key = f.CurrentKey();
  EXPECT_EQ(value("SELECT buyo_docu_numb || '|' || buyo_dist_fkey || '|' || buyo_carr_fkey ||"
                  " '|' || buyo_moty_fkey || '|' || buyo_almx_fkey || '|' || buyo_tota_valu"
                  " FROM Buy_Order WHERE buyo_pkey = $1",
                  {key})
                .to_text(),
            shown + "|01000001|010007|010101|A1|220.0000");
  EXPECT_EQ(value("SELECT string_agg(buoi_prod_fkey || ':' || buoi_qty || ':' || buoi_tota_tax2,"
                  " ',' ORDER BY buoi_sequ) FROM Buy_Order_Iten WHERE buoi_buyo_fkey = $1",
                  {key})
                .to_text(),
            "P1:10.0000:10.0000,P2:4.0000:0.0000,P3:2.0000:0.0000");
  EXPECT_EQ(value("SELECT count(*) FROM QIX_Buy_Order_Account WHERE borc_buyo_fkey = $1", {key})
                .to_long(),
            1);
  // Reloaded by the save: the rows carry their stored keys.
  ASSERT_EQ(f.rptItens.Records().Count(), 3);
  EXPECT_FALSE(cell(f, 0, c::ItemKey).empty());

  // Part of the first item and all of the second were delivered meanwhile.
  conn().execute("UPDATE Buy_Order_Iten SET buoi_deli_qty = 4 WHERE buoi_prod_fkey = 'P1'");
  conn().execute("UPDATE Buy_Order_Iten SET buoi_deli_qty = 4 WHERE buoi_prod_fkey = 'P2'");
  f.VoqLoad();
  f.tabPedido.SetTab(1);
  const auto remove_row = [&](int row) {
    f.rptItens.user_select(f.rptItens.Rows().Row(row));
    f.cmdAlter_Remove.user_click();
  };
  host.answer(ui::vbYes);
  host.answer("Todo o item já foi entregue em Nota Fiscal, não sendo possível a sua remoção.",
              ui::vbOK);
  remove_row(1);
  host.answer(ui::vbYes);
  host.answer("Este item teve 4 de sua quantidade já entregue. Somente 6 serão removidos.",
              ui::vbOK);
  remove_row(0);
  host.answer(ui::vbYes);
  remove_row(2);
  EXPECT_EQ(value("SELECT string_agg(buoi_prod_fkey || ':' || buoi_qty, ',' ORDER BY buoi_sequ)"
                  " FROM Buy_Order_Iten WHERE buoi_buyo_fkey = $1",
                  {key})
                .to_text(),
            "P1:4.0000,P2:4.0000");
  ASSERT_EQ(f.rptItens.Records().Count(), 2);
  EXPECT_EQ(cell(f, 0, c::Qtde), "4,000");
}

TEST_F(BuyOrderEntryTest, DuplicatingGivesANewOrderDetachedFromTheOldOnesLinks) {
  frmProduct_Request& f = open_new();
  fill_header(f);
  type_item(f, "10P1", 10, 10);
  save_and_keep(f);
  const std::string first = f.CurrentKey();
  conn().execute("UPDATE Buy_Order_Iten SET buoi_deli_qty = 3, buoi_proq_id_atendido = '77'");
  f.VoqLoad();
  host.answer("Confirma a duplicação do documento?", ui::vbYes);
  f.cmdDuplicar.user_click();
  EXPECT_TRUE(f.CurrentKey().empty());
  EXPECT_EQ(f.txtDocu_Numb.Text(), "000002");
  EXPECT_EQ(cell(f, 0, c::Recebido), "0,000");
  EXPECT_TRUE(cell(f, 0, c::ItemKey).empty());
  EXPECT_FALSE(f.cmdDuplicar.Enabled());
  save_and_keep(f);
  EXPECT_NE(f.CurrentKey(), first);
  EXPECT_EQ(value("SELECT count(*) || '|' || COALESCE(max(buoi_proq_id_atendido)::text, '') FROM"
                  " Buy_Order_Iten WHERE buoi_buyo_fkey = $1",
                  {f.CurrentKey()})
                .to_text(),
            "1|");
}

TEST_F(BuyOrderEntryTest, SavingAndRemovingNeedTheRightsOnOrders) {
  frmProduct_Request& f = open_new();
  fill_header(f);
  type_item(f, "10P1", 1, 10);
  conn().execute("UPDATE VOQ_Rights SET voqr_tag = 'HEDP'");
  host.answer(buy_orders::kNoInsertRightText, ui::vbOK);
  f.cmdSave_Manter.user_click();
  EXPECT_EQ(value("SELECT count(*) FROM Buy_Order").to_long(), 0);
  conn().execute("UPDATE VOQ_Rights SET voqr_tag = 'HIEDP'");
  save_and_keep(f);
  conn().execute("UPDATE VOQ_Rights SET voqr_tag = 'HIDP'");
  f.tabPedido.SetTab(1);
  f.rptItens.user_select(f.rptItens.Rows().Row(0));
  host.answer(buy_orders::kNoEditRightText, ui::vbOK);
  f.cmdAlter_Remove.user_click();
  EXPECT_EQ(value("SELECT count(*) FROM Buy_Order_Iten").to_long(), 1);
}

TEST_F(BuyOrderEntryTest, ClosingAnEmptiedOrderDeletesItOnlyWhenConfirmed) {
  frmProduct_Request& f = open_new();
  fill_header(f);
  type_item(f, "10P1", 1, 10);
  save_and_keep(f);
  const std::string key = f.CurrentKey();
  f.tabPedido.SetTab(1);
  f.rptItens.user_select(f.rptItens.Rows().Row(0));
  host.answer(ui::vbYes);  // remove the item; the order is saved without it
  f.cmdAlter_Remove.user_click();
  host.answer(ui::vbNo);
  f.cmdClose.user_click();
  EXPECT_TRUE(f.Visible());
  host.answer(ui::vbYes);
  f.cmdClose.user_click();
  EXPECT_TRUE(f.Success);
  Forms().unload<frmProduct_Request>();
  EXPECT_EQ(value("SELECT count(*) FROM Buy_Order WHERE buyo_pkey = $1", {key}).to_long(), 0);
}

TEST_F(BuyOrderEntryTest, TheServiceOrderConsoleOpensTheFormWithItsPreparedOrder) {
  Cls_Buy_Order prepared;
  prepared.Filial("001");
  auto item = std::make_shared<Cls_Buy_Order_Iten>();
  item->buoi_prod_fkey = "P2";
  item->buoi_qty = *vb::Currency::parse("2");
  item->buoi_unit_pric = *vb::Currency::parse("50");
  item->buoi_tax2_valu = *vb::Currency::parse("10");
  item->buoi_type = "X";
  prepared.Add_Iten(item);
  host.on_modal<frmProduct_Request>([&](frmProduct_Request& f) {
    ASSERT_EQ(f.rptItens.Records().Count(), 1);
    EXPECT_EQ(cell(f, 0, c::Tipo), "ESTOQUE");
    EXPECT_EQ(cell(f, 0, c::SubTotal), "100,00");
    EXPECT_EQ(f.panTotal.Caption(), "110,00");
    fill_header(f);
    host.answer("O pedido foi salvo com sucesso. Deseja imprimir ?", ui::vbNo);
    f.cmdSave.user_click();
  });
  EXPECT_TRUE(open_prepared_order(prepared));
  EXPECT_EQ(value("SELECT count(*) FROM Buy_Order WHERE buyo_pkey = $1", {prepared.Pkey}).to_long(),
            1);
}

TEST_F(BuyOrderEntryTest, TwoWorkstationsRemovingOneStoredItemRemoveItOnce) {
  frmProduct_Request& f = open_new();
  fill_header(f);
  type_item(f, "10P1", 5, 10);
  save_and_keep(f);
  const std::string item = cell(f, 0, c::ItemKey);
  std::atomic<int> deleted{0}, gone{0};
  voq::test::run_on_workstations(params(), 2, [&](int, db::Connection& other) {
    vb::Currency delivered;
    const es::Removal r = es::remove_item(other, item, *vb::Currency::parse("5"), delivered);
    (r == es::Removal::Deleted ? deleted : gone)++;
  });
  EXPECT_EQ(deleted.load(), 1);
  EXPECT_EQ(gone.load(), 1);
}

}  // namespace
}  // namespace purchasing
