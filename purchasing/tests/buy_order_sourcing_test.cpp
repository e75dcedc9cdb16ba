// Where a purchase order's items come from, through the entry form on the real database: last
// year's price and the price consultation, a CSV file, requisitions, the sales order an item is
// bought for, quotations and quotation requests, the replenishment needs, and two workstations
// numbering quotation requests at once.

#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "purchasing/tests/buy_order_entry_fixture.h"

namespace purchasing {
namespace {

namespace es = buy_orders::entry;
using test::BuyOrderEntryTest;
using test::Strings;
namespace c = request_col;

TEST_F(BuyOrderEntryTest, LastYearsPriceDrivesTheIndicatorAndOnlyItOrZeroIsKept) {
  // The orders differ in what should rule them out: OLD lies in the last second of 2023 with a
  // blank suffix, OTHER has the same time but suffix X, and THIS belongs to 2024. Only OLD may
  // give the price, so a wrong date limit or an ignored suffix would show 7 or 5 instead of 10.
  conn().execute(
      "INSERT INTO Buy_Order (buyo_pkey, buyo_regi_date, buyo_sufixo, buyo_dist_fkey) VALUES"
      " ('OLD', '2023-12-31 23:59:59', ' ', '01000001'), ('OTHER', '2023-12-31 23:59:59', 'X',"
      " '01000001'), ('THIS', '2024-01-02', NULL, '01000001')");
  conn().execute(
      "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_unit_pric)"
      " VALUES ('OLD001', 'OLD', 'P1', 10), ('OTHER001', 'OTHER', 'P1', 5), ('THIS001', 'THIS',"
      " 'P1', 7)");
  frmProduct_Request& f = open_new();
  f.tabPedido.SetTab(1);
  f.perProduto.SetCode("10P1");
  f.perProduto.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.txtPreco_Ano_Anterior.Value(), 10);
  // The tag holds the key of the order item the price came from.
  EXPECT_EQ(f.txtPreco_Ano_Anterior.Tag(), "OLD001");
  // The indicator compares the new price with last year's 10: 9.5 is a reduction, 10 is equal and
  // 12 is an increase.
  for (const auto& [price, text] : std::vector<std::pair<double, std::string>>{
           {9.5, "REDUÇÃO DE PREÇO"}, {10, "IGUAL"}, {12, "AUMENTO DE PREÇO"}}) {
    f.txtUnit_Pric.SetValue(price);
    EXPECT_EQ(f.txtIndicador_TAG.Text(), text) << price;
  }
  host.answer(
      "Você deve informar 0,00 (ZERO) caso não queira que o item participe do indicador ou "
      "deve manter o preço localizado pelo sistema (10,00).",
      ui::vbOK);
  // Typing 11 is not refused at once. The check runs when the quantity changes next, which shows
  // the message and puts the 10 back.
  f.txtPreco_Ano_Anterior.SetValue(11);
  f.txtQty.SetValue(1);
  EXPECT_EQ(f.txtPreco_Ano_Anterior.Value(), 10);
  // Zero passes the same check without a message and takes the item out of the indicator.
  f.txtPreco_Ano_Anterior.SetValue(0);
  f.txtQty.SetValue(2);
  EXPECT_EQ(f.txtIndicador_TAG.Text(), "Não Participante");
}

TEST_F(BuyOrderEntryTest, TheConsultationProposesThePriceAndTheSuppliersDefaultsWin) {
  // A supplier default of zero counts as no default. So the 12 here replaces the 18 found on the
  // earlier order, while the zero IPI lets that order's 5 through and the zero discount leaves the
  // typed 3 alone.
  conn().execute(
      "UPDATE Distributor SET dist_icms_padrao = 12, dist_ipi_padrao = 0,"
      " dist_desconto_padrao = 0");
  conn().execute(
      "INSERT INTO Buy_Order (buyo_pkey, buyo_regi_date, buyo_dist_fkey, buyo_docu_numb) VALUES"
      " ('B1', '2024-02-01', '01000001', '000777')");
  conn().execute(
      "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_unit_pric,"
      " buoi_tax1_rate, buoi_tax2_valu) VALUES ('B1001', 'B1', 'P1', 8.5, 18, 5)");
  frmProduct_Request& f = open_new();
  f.perFornecedor.SetCode("1");
  f.perFornecedor.RaiseLookup(ui::kLookupCode);
  f.tabPedido.SetTab(1);
  f.txtDisc_Iten.SetValue(3);
  f.cboConsulta_Item.SetListIndex(4);  // last order of the same supplier
  f.perProduto.SetCode("10P1");
  f.perProduto.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.panHist_Documento.Caption(), "000777");
  // The history panel shows the rate as it stood on the order found, 18, even though the entry
  // field below takes the supplier's 12.
  EXPECT_EQ(f.panHist_ICMS.Caption(), "18,00");
  EXPECT_EQ(f.txtUnit_Pric.Value(), 8.5);
  EXPECT_EQ(f.txtTax1.Value(), 12);  // the supplier's default rate
  EXPECT_EQ(f.txtTax2.Value(), 5);
  EXPECT_EQ(f.txtDisc_Iten.Value(), 3);  // no default discount: the typed one stays
  // When the chosen consultation finds nothing, the panel says so instead of keeping the figures
  // of the previous one.
  f.cboConsulta_Item.SetListIndex(1);    // no invoice of that supplier
  EXPECT_EQ(f.panHist_Preco.Caption(), "N/A");
}

}  // namespace
}  // namespace purchasing

namespace purchasing {
namespace {

// Three files with one fault each are refused without leaving a row in the grid, and then a sound
// one goes through the button. The files also mix line ends, with \r\n in some and a lone \r in
// others, and both must split into lines.
TEST_F(BuyOrderEntryTest, CsvItemsAreImportedWholeOrNotAtAll) {
  // The manufacturer's code is set on P2 alone, so the last import can find its product only
  // through that code.
  conn().execute("UPDATE Product SET prod_codigo_fabricante = 'FAB-2' WHERE prod_pkey = 'P2'");
  const std::string dir = ::testing::TempDir();
  const auto write = [&](const char* name, const std::string& text) {
    const std::string path = dir + name;
    // Binary mode keeps the \r and \r\n line ends as written; text mode could change them on
    // Windows.
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return path;
  };
  frmProduct_Request& f = open_new();
  // The first and last lines are valid and the blank one lies between them. An import that added
  // rows while reading would leave the first one in the grid.
  const std::string bad =
      write("itens_ruins.csv", "10P1;2;R$ 12,50;10;18;01/04/2024\r\n\r\n10P2;1;5;0;0;02/04/2024");
  host.answer(
      "Ocorreram erros durante tentativa de importação!\r\n\r\nLinha 2: a linha está em branco.",
      ui::vbOK);
  EXPECT_FALSE(f.Importa_Itens_CSV(bad, 1));
  EXPECT_EQ(f.rptItens.Records().Count(), 0);
  // This line stops after the third column, so the tax rates and the delivery date are missing.
  const std::string short_line = write("itens_curtos.csv", "10P1;2;12\r");
  host.answer(ui::vbOK);
  EXPECT_FALSE(f.Importa_Itens_CSV(short_line, 1));
  // NaN is a text that some number parsers accept. Here the column takes only digits and one
  // decimal sign, and the message names the line and the column.
  const std::string hostile =
      write("itens_hostis.csv", "10P1;2;12;0;0;01/04/2024\r\n10P2;1;5;NaN;0;02/04/2024\r\n");
  host.answer(
      "Ocorreram erros durante tentativa de importação!\r\n\r\nLinha 2, coluna 4 (%IPI): \"NaN\" "
      "não é um número: a coluna aceita dígitos e uma só vírgula ou ponto decimal.",
      ui::vbOK);
  EXPECT_FALSE(f.Importa_Itens_CSV(hostile, 1));
  EXPECT_EQ(f.rptItens.Records().Count(), 0);

  // Through the button: the file, the confirmation and the layout of the manufacturers' codes.
  const std::string good = write("itens.csv",
                                 "CODIGO;QTDE;PRECO\rFAB-2;1.234,5;R$12;5;12;02/04/2024\r"
                                 "FAB-2;1;12.50;0;0;03/04/2024\r");
  // The answers are queued in the order the command asks for them: the file, the confirmation, the
  // layout and the closing message. They must all be in place before the click, which runs through
  // the whole dialogue.
  host.answer_file(good);
  host.answer("Confirma a importação do arquivo?", ui::vbYes);
  host.on_modal<frmGeneric_Combo>([](frmGeneric_Combo& d) {
    d.cboGeneric.SetListIndex(1);
    d.cmdOk.user_click();
  });
  host.answer("Importação concluída.", ui::vbOK);
  f.tabPedido.SetTab(1);
  f.cmdImportar_TXT.user_click();
  // The file has three lines, and the one with the column titles does not become an item.
  ASSERT_EQ(f.rptItens.Records().Count(), 2);
  EXPECT_EQ(cell(f, 0, c::Codigo), "FAB-2");
  // With both signs present the point groups thousands and the comma is the decimal: "1.234,5" is
  // 1234.5, and times 12 that gives the subtotal 14.814,00.
  EXPECT_EQ(cell(f, 0, c::Qtde), "1.234,500");
  EXPECT_EQ(cell(f, 0, c::SubTotal), "14.814,00");
  // A lone point is read as the decimal sign, so "12.50" is twelve and a half and not 1250.
  EXPECT_EQ(cell(f, 1, c::UnitarioBruto), "12,500000");
  EXPECT_EQ(cell(f, 1, c::Entrega), "03/04/2024");
  EXPECT_EQ(f.lblItens.Caption(), "Itens lançados: 2");
}

}  // namespace
}  // namespace purchasing

namespace purchasing {
namespace {

// Each command is called where it lacks what it needs: a supplier, a saved item, or the focus on
// the product field. The one item typed must still be in the grid at the end.
TEST_F(BuyOrderEntryTest, TheItemCommandsActOnlyWhereTheyHaveSomethingToActOn) {
  frmProduct_Request& f = open_new();
  // The new order has no supplier yet, so the details command answers with this message.
  host.answer("Nenhum cedente selecionado!", ui::vbOK);
  f.cmdDetalhes_Click();
  type_item(f, "10P1", 1, 10);
  f.rptItens.user_select(f.rptItens.Rows().Row(0));
  f.cmdMascarar_Produto.user_click();  // an item never saved has no mask to set
  int key = ui::vbKeyF6;
  f.txtQty.SetFocus();
  f.user_key(key);  // F6 away from the product field does nothing
  EXPECT_EQ(f.rptItens.Records().Count(), 1);
}

}  // namespace
}  // namespace purchasing

namespace purchasing {
namespace {

// The requisitions open the entry form modally, already filled. The checks on the proposal
// therefore run inside the handler, and those on the saved rows after the call returns.
TEST_F(BuyOrderEntryTest, RequisitionsBecomeAnOrderBoundToThemWithTheSharesTheyWeigh) {
  conn().execute(
      "INSERT INTO Account (acco_pkey, acco_desc, acco_classificacao) VALUES ('CCA', 'FABRICA',"
      " '1.1'), ('CCB', 'VENDAS', '')");
  conn().execute(
      "INSERT INTO Requisition (requ_pkey, requ_prod_fkey, requ_qtde, requ_data_esperada,"
      " requ_memo, requ_proj_id) VALUES ('R1', 'P1', 10, '2024-04-10', ' URGENTE ', 7),"
      " ('R2', 'P2', 30, NULL, NULL, NULL)");
  // The shares are weighed by quantity. R1 has 10 of the 40 units and splits them evenly, so CCB
  // gets 12.5%, and CCA gets 12.5% plus the 75% of R2, which makes 87.5%. Weighing by value would
  // give other figures once the prices differ.
  conn().execute(
      "INSERT INTO Requisition_Account (rqacc_requ_fkey, rqacc_acco_fkey, rqacc_percent) VALUES"
      " ('R1', 'CCA', 50), ('R1', 'CCB', 50), ('R2', 'CCA', 100)");
  conn().execute(
      "INSERT INTO Buy_Order (buyo_pkey, buyo_regi_date, buyo_dist_fkey) VALUES ('OLD',"
      " '2024-01-05', '01000001')");
  conn().execute(
      "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_unit_pric,"
      " buoi_tax2_valu) VALUES ('OLD001', 'OLD', 'P1', 7.25, 5)");
  // The handler must be registered before the call below, because that call shows the form and
  // returns only after it closes.
  host.on_modal<frmProduct_Request>([&](frmProduct_Request& f) {
    ASSERT_EQ(f.rptItens.Records().Count(), 2);
    EXPECT_EQ(cell(f, 0, c::UnitarioBruto), "7,25");  // the last purchase of the product
    EXPECT_EQ(cell(f, 0, c::Observacoes), "URGENTE");
    EXPECT_EQ(cell(f, 1, c::UnitarioBruto), "0,00");  // never bought
    ASSERT_EQ(f.cboAccount.ListCount(), 2);
    // Only the first 49 characters are compared, which hold the name and the share. An account
    // without classification is listed by its name alone and comes before the classified one.
    EXPECT_EQ(f.cboAccount.List(0).substr(0, 49),
              "VENDAS                              |      12,50%");
    EXPECT_EQ(f.cboAccount.List(1).substr(0, 49),
              "1.1 - FABRICA                       |      87,50%");
    // The product never bought gets its price typed in the grid.
    f.tabPedido.SetTab(1);
    // R2 asks for 30 units, so a typed price of 4,00 makes the subtotal 120,00.
    f.rptItens.user_edit(f.rptItens.Rows().Row(1), *f.rptItens.Columns().Find(c::UnitarioBruto),
                         vb::Variant(4.0));
    EXPECT_EQ(cell(f, 1, c::SubTotal), "120,00");
    fill_header(f);
    host.answer("O pedido foi salvo com sucesso. Deseja imprimir ?", ui::vbNo);
    f.cmdSave.user_click();
  });
  EXPECT_TRUE(open_order_from_requisitions({"R1", "R2"}));
  // Both keys matter: the filter keeps requisitions bound to the order, and the flag shows that
  // each is also bound to its own item.
  EXPECT_EQ(value("SELECT string_agg(requ_pkey || ':' || (requ_buoi_fkey IS NOT NULL)::text, ','"
                  " ORDER BY requ_pkey) FROM Requisition WHERE requ_buyo_fkey IS NOT NULL")
                .to_text(),
            "R1:true,R2:true");
  EXPECT_EQ(value("SELECT string_agg(borc_acco_fkey || '=' || borc_percent, ',' ORDER BY"
                  " borc_acco_fkey) FROM QIX_Buy_Order_Account")
                .to_text(),
            "CCA=87.5000,CCB=12.5000");
}

}  // namespace
}  // namespace purchasing

namespace purchasing {
namespace {

// The link is made in a dialog that opens when the cell is edited. The dialog searches the sales
// order, offers its matching items and writes the chosen key back into the cell.
TEST_F(BuyOrderEntryTest, AnItemIsLinkedToTheSalesOrderItemItIsBoughtFor) {
  conn().execute("INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb) VALUES ('V1', '0000000123')");
  // The sale has 5 of P1 while the purchase below takes 4, which is what raises the question about
  // differing quantities. P2 is there to be filtered out.
  conn().execute(
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_orde,"
      " seli_prod_desc, seli_qty_total) VALUES ('S1', 'V1', 'P1', 1, 'PARAFUSO P1', 5),"
      " ('S2', 'V1', 'P2', 2, 'PARAFUSO P2', 1)");
  frmProduct_Request& f = open_new();
  type_item(f, "10P1", 4, 10);
  ui::ReportColumn& link = *f.rptItens.Columns().Find(c::PVendaAtendido);
  host.on_modal<frmProduct_Request_PV_Dependency>([&](frmProduct_Request_PV_Dependency& d) {
    // A short number is enough: the search pads it with zeros to the ten digits of the stored
    // document.
    d.txtPedido.user_type("123");
    d.chkSame.user_click();
    d.cmdBuscar.user_click();
    EXPECT_EQ(d.txtPedido.Text(), "0000000123");
    ASSERT_EQ(d.lvwPedidoItens.ItemCount(), 1);  // only the same product
    // The only match comes already checked, so it can be saved without another click.
    EXPECT_TRUE(d.lvwPedidoItens.Item(1).Checked());
    host.answer(
        "A quantidade do pedido está diferente da quantidade lançada no Pedido de Compras. "
        "Confirma mesmo assim?",
        ui::vbYes);
    d.cmdSalvar.user_click();
  });
  // The edit reports false because the typed X is never taken. The dialog fills the cell instead,
  // with the item key S1 as its value and the sales order's number as the text shown.
  EXPECT_FALSE(f.rptItens.user_edit(f.rptItens.Rows().Row(0), link, vb::Variant("X")));
  EXPECT_EQ(f.rptItens.Records().Record(0).Item(c::PVendaAtendido).Value().to_text(), "S1");
  EXPECT_EQ(cell(f, 0, c::PVendaAtendido), "0000000123");
  // A cancelled quantity over what is still pending is refused in the grid.
  host.answer("O saldo cancelado não pode exceder o pendente.", ui::vbOK);
  // Four units are pending, so cancelling five is refused.
  EXPECT_FALSE(f.rptItens.user_edit(f.rptItens.Rows().Row(0),
                                    *f.rptItens.Columns().Find(c::Cancelado), vb::Variant(5.0)));
  // A new net price gives the discount it means.
  EXPECT_TRUE(f.rptItens.user_edit(f.rptItens.Rows().Row(0),
                                   *f.rptItens.Columns().Find(c::Unitario), vb::Variant(9.0)));
  // Going from 10 to 9 net means a discount of 10%, and the four units then total 36,00 both in
  // the row and in the order's panel.
  EXPECT_EQ(cell(f, 0, c::Desconto), "10,00");
  EXPECT_EQ(cell(f, 0, c::SubTotal), "36,00");
  EXPECT_EQ(f.panTotal.Caption(), "36,00");
}

}  // namespace
}  // namespace purchasing

namespace purchasing {
namespace {

// The items of the sale are grouped by preferred supplier and each group opens its own entry form.
// P2 has no preferred supplier and P1 has one, so two forms follow each other within a single
// call.
TEST_F(BuyOrderEntryTest, ASalesOrderIsBoughtInOneOrderPerPreferredSupplier) {
  conn().execute(
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_site) VALUES ('V1', '0000000456',"
      " '001')");
  conn().execute(
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_orde,"
      " seli_qty, seli_deli_date) VALUES ('S1', 'V1', 'P1', 1, 3, '2024-05-02'), ('S2', 'V1',"
      " 'P2', 2, 1, '2024-05-03')");
  conn().execute(
      "UPDATE Product SET prod_buy__pric = 20, prod_defa_tax1 = 0 WHERE prod_pkey = 'P1'");
  conn().execute(
      "INSERT INTO Product_Quotation (proq_prod_fkey, proq_dist_fkey, proq_preferencial) VALUES"
      " ('P1', '01000001', true)");
  // The 5% default takes the purchase price of 20 down to the 19,00 expected below. The lead time
  // is set to zero with it.
  conn().execute("UPDATE Distributor SET dist_desconto_padrao = 5, dist_lead_time = 0");
  host.answer("Confirma geração de Pedido de Compra baseado no Pedido de Venda selecionado?",
              ui::vbYes);
  // The two handlers serve the forms in the order they are registered, so the one for the group
  // without supplier has to come first.
  host.on_modal<frmProduct_Request>([&](frmProduct_Request& f) {
    // The products without a preferred supplier first, on an order without supplier.
    EXPECT_TRUE(f.perFornecedor.Description().empty());
    ASSERT_EQ(f.rptItens.Records().Count(), 1);
    host.answer(core::kDiscardQuestion, ui::vbYes);  // the order made for it is not kept
    f.cmdClose.user_click();
  });
  host.on_modal<frmProduct_Request>([&](frmProduct_Request& f) {
    EXPECT_EQ(f.perFornecedor.Description(), "AÇOS BRASIL LTDA");
    ASSERT_EQ(f.rptItens.Records().Count(), 1);
    EXPECT_EQ(cell(f, 0, c::DocumentoAtendido), "0000000456");
    EXPECT_EQ(cell(f, 0, c::PVendaAtendido), "0000000456");
    EXPECT_EQ(cell(f, 0, c::Unitario), "19,00");  // the supplier's discount
    EXPECT_EQ(cell(f, 0, c::RedICMS), "100,00");  // no ICMS on the product
    fill_header(f);
    host.answer("O pedido foi salvo com sucesso. Deseja imprimir ?", ui::vbNo);
    f.cmdSave.user_click();
  });
  open_orders_from_sell_order("V1");
  // The saved order keeps the link at both levels, the sale on its header and the sale's item on
  // its own item, with the quantity of 3.
  EXPECT_EQ(value("SELECT o.buyo_vivi_fkey || '|' || i.buoi_seli_fkey || '|' || i.buoi_qty FROM"
                  " Buy_Order o JOIN Buy_Order_Iten i ON i.buoi_buyo_fkey = o.buyo_pkey")
                .to_text(),
            "V1|S1|3.0000");
  // S1 is now linked to a purchase order, so a second run stops at this message. No form handler
  // is registered for it, as no entry form should open.
  host.answer(
      "Este pedido de venda já possui itens vinculados a pedidos de compra, não sendo possível "
      "uma nova geração.",
      ui::vbOK);
  open_orders_from_sell_order("V1");
}

}  // namespace
}  // namespace purchasing

namespace purchasing {
namespace {

// The purchase order form also edits quotation requests, by a mode set after loading. The test
// follows one request through numbering, saving, reloading and the removal of an item, and checks
// the stored rows after each write.
TEST_F(BuyOrderEntryTest, AQuotationRequestIsNumberedSavedReloadedAndTrimmed) {
  // The rights are granted for the request's own menu entry and form name, although the form class
  // is the purchase order's.
  grant_form_rights({.menu = "MNU_COMPRAS_SC_COTACOES", .form = "frmSC_Maintenance"});
  frmProduct_Request& f = Forms().get<frmProduct_Request>();
  f.Load();
  // The mode comes before the new document is started, so that the caption, the number and the
  // visible columns are those of a request.
  f.SetDocument_Mode(frmProduct_Request::kQuotationRequest);
  f.VoqNew();
  f.Show();
  EXPECT_EQ(f.Caption(), "Solicitação de Cotação");
  EXPECT_EQ(f.txtDocu_Numb.Text(), "SC1503241");
  EXPECT_FALSE(f.rptItens.Columns().Find(c::Cancelado)->Visible());
  f.perFornecedor.SetCode("1");
  f.perFornecedor.RaiseLookup(ui::kLookupCode);
  // The payment terms are cleared on purpose, so that the save below proves they are not required.
  f.perInstallmenting.ClearField();
  type_item(f, "10P1", 5, 0);  // a request takes a price of 0
  type_item(f, "10P2", 2, 8, 10);
  ASSERT_EQ(f.rptItens.Records().Count(), 2);
  save_and_keep(f);  // neither payment terms nor a price are required
  ASSERT_FALSE(f.CurrentKey().empty());
  const std::string key = f.CurrentKey();
  EXPECT_EQ(value("SELECT qudi_docu_numb || '|' || qudi_code || '|' || qudi_dist_fkey FROM"
                  " Quotation_Distributor WHERE qudi_pkey = $1",
                  {key})
                .to_text(),
            "SC1503241|000001|01000001");
  // The tax of the second item is worked out from its line: 2 units at 8 make 16, and 10% of that
  // is 1.6. The first has a price of 0 and so no tax.
  EXPECT_EQ(value("SELECT string_agg(qdit_prod_fkey || ':' || qdit_qty || ':' || qdit_tota_tax2,"
                  " ',' ORDER BY qdit_sequ) FROM Quotation_Distributor_Iten WHERE"
                  " qdit_qudi_fkey = $1",
                  {key})
                .to_text(),
            "P1:5.0000:0.0000,P2:2.0000:1.6000");
  ASSERT_EQ(f.rptItens.Records().Count(), 2);
  // After the save the rows carry the keys of their stored items, which the removal below depends
  // on.
  EXPECT_FALSE(cell(f, 0, c::QuotItem).empty());
  f.tabPedido.SetTab(1);
  f.rptItens.user_select(f.rptItens.Rows().Row(0));
  // Removing a saved item asks for confirmation and deletes its row at once; the count that
  // follows is taken without another save.
  host.answer(ui::vbYes);
  f.cmdAlter_Remove.user_click();
  EXPECT_EQ(
      value("SELECT count(*) FROM Quotation_Distributor_Iten WHERE qdit_qudi_fkey = $1", {key})
          .to_long(),
      1);
  ASSERT_EQ(f.rptItens.Records().Count(), 1);
  EXPECT_EQ(cell(f, 0, c::Codigo), "10P2");
}

// In a child process: this workstation's own session, and a new request of branch 001 with its
// proposed number.
void request_at_workstation(int i, Cls_Quot_Distributor& q) {
  // Each process gets a computer name of its own, ESTACAO2 for the first and ESTACAO3 for the
  // second.
  Session().Computer = "ESTACAO" + std::to_string(i + 2);
  std::string number, code;
  q.GetCode(number, code, "001");
  q.Docu_numb = number;
  q.Dist_Fkey = "01000001";
  q.Regi_Date = vb::DateTime::from_parts(2024, 3, 15);
}

// Both processes take a proposed number before either saves, so the proposals can be equal. Saving
// must then settle on different numbers without failing for either workstation.
TEST_F(BuyOrderEntryTest, TwoWorkstationsSavingRequestsAtOnceGetTwoNumbers) {
  // A request of the same branch and day already holds the first number, so the new ones have to
  // continue from existing data.
  conn().execute(
      "INSERT INTO Quotation_Distributor (qudi_pkey, qudi_ente, qudi_site, qudi_code,"
      " qudi_docu_numb, qudi_regi_date) VALUES ('Q0', '01', '001', '000001', 'SC1503241',"
      " '2024-03-15 09:00')");
  const std::vector<int> outcomes =
      voq::test::run_as_processes(2, [&](int i, const auto& together) {
        become_workstation();
        Cls_Quot_Distributor q;
        request_at_workstation(i, q);
        // The processes wait for each other here, after taking their numbers and before saving, to
        // make the saves overlap.
        together();
        // A child hands its result back as an exit code, so 0 stands for a saved request.
        return q.Save_Quotation() ? 0 : 1;
      });
  EXPECT_EQ(outcomes, (std::vector<int>{0, 0}));
  // With Q0 there are three rows, and all three must differ both in number and in code.
  EXPECT_EQ(value("SELECT count(DISTINCT qudi_docu_numb) || '/' || count(DISTINCT qudi_code) ||"
                  " '/' || count(*) FROM Quotation_Distributor")
                .to_text(),
            "3/3/3");
}

}  // namespace
}  // namespace purchasing

namespace purchasing {
namespace {

// The same form is used three times: supplier quotations fill a request, the saved request fills a
// purchase order, and the request is loaded again to show what was ordered. Each step reads what
// the previous one stored, so their order cannot change.
TEST_F(BuyOrderEntryTest, QuotationsBecomeARequestAndTheRequestAPurchaseOrder) {
  grant_form_rights({.menu = "MNU_COMPRAS_SC_COTACOES", .form = "frmSC_Maintenance"});
  conn().execute(
      "INSERT INTO Product_Quotation (proq_pkey, proq_id, proq_prod_fkey, proq_dist_fkey,"
      " proq_qty, proq_unit_pric, proq_ipi, proq_icms, proq_entrega) VALUES ('Q1', 71, 'P1',"
      " '01000001', 6, 12.5, 5, 0, 10), ('Q2', 72, 'P2', '01000001', 2, 30, 0, 18, 0)");
  frmProduct_Request& f = Forms().get<frmProduct_Request>();
  f.Load();
  // A key without a quotation is skipped and the others keep their order.
  f.Cotacao_To_SC({"Q1", "MISSING", "Q2"});
  f.Show();
  EXPECT_EQ(f.Caption(), "Solicitação de Cotação");
  EXPECT_EQ(f.perFornecedor.Description(), "AÇOS BRASIL LTDA");
  // The quotations belong to one supplier, so the field is locked once they have filled the
  // request.
  EXPECT_FALSE(f.perFornecedor.Enabled());
  ASSERT_EQ(f.rptItens.Records().Count(), 2);
  EXPECT_EQ(cell(f, 0, c::CotacaoAtendida), "71");
  // Quotation Q1 has an ICMS rate of 0, which is shown as a reduction of 100%.
  EXPECT_EQ(cell(f, 0, c::RedICMS), "100,00");
  // The quotation gives a delivery time of 10 days, counted from 15/03/2024.
  EXPECT_EQ(cell(f, 0, c::Entrega), "25/03/2024");
  f.perInstallmenting.ClearField();
  save_and_keep(f);
  const std::string request = f.CurrentKey();
  ASSERT_FALSE(request.empty());
  // The form is unloaded so that the next get starts from a fresh one. The reference f must not be
  // used after this.
  Forms().unload<frmProduct_Request>();

  frmProduct_Request& order = Forms().get<frmProduct_Request>();
  order.Load();
  order.SC_To_Buy_Order(request);
  order.Show();
  // Taking over a request only fills the form; the order has no key until it is saved.
  EXPECT_TRUE(order.CurrentKey().empty());
  EXPECT_EQ(order.txtDocu_Numb.Text(), "000001");
  ASSERT_EQ(order.rptItens.Records().Count(), 2);
  // Each order item carries the number of the request it came from, and the save must store it, as
  // the query below checks.
  EXPECT_EQ(cell(order, 1, c::SCAtendida), "SC1503241");
  EXPECT_EQ(cell(order, 1, c::EntregaForn), cell(order, 1, c::Entrega));
  fill_header(order);
  save_and_keep(order);
  EXPECT_EQ(value("SELECT string_agg(buoi_prod_fkey || ':' || buoi_sc_atendida, ',' ORDER BY"
                  " buoi_sequ) FROM Buy_Order_Iten")
                .to_text(),
            "P1:SC1503241,P2:SC1503241");
  Forms().unload<frmProduct_Request>();
  // The request now shows what the purchase order bought of it.
  frmProduct_Request& again = Forms().get<frmProduct_Request>();
  again.Load();
  again.SetDocument_Mode(frmProduct_Request::kQuotationRequest);
  again.SetCurrentKey(request);
  ASSERT_TRUE(again.VoqLoad());
  // The 6,000 is the quantity of P1 on the purchase order just saved.
  EXPECT_EQ(cell(again, 0, c::Recebido), "6,000");
}

// A supplier quotation serves one quotation request: typing its id into another request is
// refused with the request's message, and of several workstations saving requests that serve it
// at once only one keeps it.
TEST_F(BuyOrderEntryTest, AQuotationServesOneQuotationRequest) {
  conn().execute(
      "INSERT INTO Product_Quotation (proq_pkey, proq_id, proq_prod_fkey, proq_dist_fkey,"
      " proq_qty, proq_unit_pric) VALUES ('Q1', 71, 'P1', '01000001', 6, 12.5), ('Q2', 72, 'P2',"
      " '01000001', 2, 30)");
  // A purchase order serving 72 does not stop a request from serving it.
  conn().execute_script(
      "INSERT INTO Buy_Order (buyo_pkey) VALUES ('B1');"
      "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_proq_id_atendido) VALUES"
      " ('BI1', 'B1', 72);");
  // Four processes try to save a request serving quotation 71 at the same moment. The one that
  // succeeds returns 0, and the others must be refused with the message and leave no item behind.
  const std::vector<int> outcomes =
      voq::test::run_as_processes(4, [&](int i, const auto& together) {
        become_workstation();
        Cls_Quot_Distributor q;
        request_at_workstation(i, q);
        // Each process needs a host of its own, since the refusal shows its message there and has
        // to be answered. The answer is queued in all of them because nobody knows beforehand
        // which will succeed.
        ui_test::TestHost& station = *new ui_test::TestHost;
        station.answer(purchasing::quotation_requests::kQuotationServedText, ui::vbOK);
        auto item = std::make_shared<Cls_Quot_Distributor_Iten>();
        item->Prod_Fkey = "P1";
        item->Qtde = vb::Currency::from_double(1);
        // The link uses the quotation's number 71, not its key Q1.
        item->ID_atendido = "71";
        q.AddIten(item);
        together();
        return q.Save_Quotation() ? 0 : 1;
      });
  EXPECT_EQ(std::count(outcomes.begin(), outcomes.end(), 0), 1);
  EXPECT_EQ(value("SELECT count(*) FROM Quotation_Distributor_Iten WHERE qdit_proq_id_atendido ="
                  " 71")
                .to_text(),
            "1");
  frmProduct_Request& f = Forms().get<frmProduct_Request>();
  f.Load();
  f.Cotacao_To_SC({"Q2"});
  f.Show();
  f.tabPedido.SetTab(1);
  ASSERT_EQ(f.rptItens.Records().Count(), 1);
  ui::ReportColumn& served = *f.rptItens.Columns().Find(c::CotacaoAtendida);
  served.SetVisible(true);  // shown through the column chooser
  host.answer(purchasing::quotation_requests::kQuotationServedText, ui::vbOK);
  // Quotation 71 is already served by the request one of the processes saved, so the edit is
  // refused. Number 72 is accepted next, although a purchase order item serves it too.
  EXPECT_FALSE(f.rptItens.user_edit(f.rptItens.Rows().Row(0), served, vb::Variant("71")));
  EXPECT_TRUE(f.rptItens.user_edit(f.rptItens.Rows().Row(0), served, vb::Variant("72")));
  Forms().unload<frmProduct_Request>();
}

TEST_F(BuyOrderEntryTest, NeedsBecomeItemsOfTheProductsStillRegistered) {
  conn().execute(
      "UPDATE Product SET prod_buy__pric = 7, prod_defa_tax1 = 12 WHERE prod_pkey = 'P2'");
  frmProduct_Request& f = Forms().get<frmProduct_Request>();
  f.Load();
  // GONE is not a registered product and is passed over without a message. The remaining items
  // keep the order of the list, P2 before P1.
  f.Necessidade_To_Buy_Order({{"P2", 2.5}, {"GONE", 1}, {"P1", 4}}, "001");
  ASSERT_EQ(f.rptItens.Records().Count(), 2);
  EXPECT_EQ(cell(f, 0, c::Codigo), "10P2");
  EXPECT_EQ(cell(f, 0, c::Qtde), "2,500");
  // The product's ICMS rate of 12 means no reduction, unlike a rate of 0, which gives 100,00.
  EXPECT_EQ(cell(f, 0, c::RedICMS), "0,00");
  EXPECT_EQ(cell(f, 1, c::Codigo), "10P1");
  // The needs were calculated for one branch, so the branch can no longer be changed.
  EXPECT_FALSE(f.cboFilial.Enabled());
  // Only P2 adds to the total: 2.5 units at 7 make 17,50, as P1 has no purchase price here.
  EXPECT_EQ(f.panTotal_Produtos.Caption(), "17,50");
}

}  // namespace
}  // namespace purchasing

namespace purchasing {
namespace {

// Some steps after saving run only for a certain database name. They offer the prices of the
// order's products, ask for a text that goes into a bar code, and mark the products and the linked
// sales item.
TEST_F(BuyOrderEntryTest, OneInstallationMarksTheProductsAndSalesItemsOfASavedOrder) {
  // The name is set before the form opens. The later test writes it in capitals, so the comparison
  // must not depend on case.
  Session().Database = "quenda_cambui";
  conn().execute(
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_pedido_compra) VALUES"
      " ('010076', '0076', 'COMPRA LOJA', 1)");
  conn().execute("UPDATE Product SET prod_bar__code = 'AB@T@X' WHERE prod_pkey = 'P1'");
  conn().execute("INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb) VALUES ('V1', '77')");
  conn().execute(
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey) VALUES ('S1',"
      " 'V1', 'P2')");
  // The session id is fixed so that the log row written by the save can be found again at the end.
  Session().SessionId = "42";
  // The supplier is also a customer with a receivable in a credit account.
  conn().execute("UPDATE Distributor SET dist_docu_01 = '12.345.678/0001-90'");
  // The supplier's document has punctuation and the customer's has digits only. The two must still
  // be recognised as the same, or the credit message would not appear.
  conn().execute("INSERT INTO Customer (cust_pkey, cust_docu_01) VALUES ('CU7', '12345678000190')");
  conn().execute(
      "INSERT INTO Account_ToReceive (tore_pkey, tore_cust_fkey, tore_cafl_fkey, tore_docu_numb,"
      " tore_valu_liqu) VALUES ('T1', 'CU7', '010010117', 'NF 55', 150)");
  frmProduct_Request& f = open_new();
  host.answer(ui::vbOK);  // "Atenção, o fornecedor em questão possui ... em créditos."
  fill_header(f);
  ASSERT_EQ(vb::Left(f.cboMoty.Text(), 4), "0076");
  type_item(f, "AB@T@X", 1, 10);
  type_item(f, "10P2", 1, 10);
  // The link to the sales item is put straight into the cell, without the dialog that a user's
  // edit would open.
  f.rptItens.Records().Record(1).Item(c::PVendaAtendido).SetValue(vb::Variant("S1"));
  int priced = -1;
  // The price dialog opens during the save, so the handler only takes the row count and hides it.
  // The count starts at -1 to tell a dialog that never opened from an empty one.
  host.on_modal<frmProduct_Request_Preco>([&](frmProduct_Request_Preco& p) {
    priced = p.rptItens.Records().Count();
    p.Hide();
  });
  // The answer contains a quote and SQL text. It must be stored character for character in P1's
  // bar code, as the query below checks, so it has to reach the database as a value. P2's bar
  // code, which has no @ marks, stays as it was.
  host.answer_input("ZZ'; DROP TABLE Product; --");
  host.answer(ui::vbOK);  // the credits again, as the saved order is shown anew
  save_and_keep(f);
  EXPECT_EQ(priced, 2);  // the costs and prices of the order's two products are offered
  EXPECT_EQ(value("SELECT string_agg(prod_pkey || ':' || prod_bar__code || ':' ||"
                  " prod_fal3_fkey || ':' || prod_loja_virtual_enviar, ',' ORDER BY prod_pkey)"
                  " FROM Product WHERE prod_pkey IN ('P1', 'P2')")
                .to_text(),
            "P1:AB2ZZ'; DROP TABLE Product; --:01460101:1,P2:10P2:01460101:1");
  // The sales item moves to position 10, and exactly one log row is written for session 42.
  EXPECT_EQ(value("SELECT seli_selip_id || '|' || (SELECT count(*) FROM"
                  " Sell_Order_Iten_Position_Log WHERE soipl_sessa_id = 42) FROM Sell_Order_Iten")
                .to_text(),
            "10|1");
}

}  // namespace
}  // namespace purchasing

namespace purchasing {
namespace {

TEST_F(BuyOrderEntryTest, SavingOffersTheOpenRequisitionsOfTheOrdersProducts) {
  // The requisition asks for P1, the product typed into the order below, and is not bound to any
  // order yet.
  conn().execute(
      "INSERT INTO Requisition (requ_pkey, requ_prod_fkey, requ_qtde, requ_stat,"
      " requ_supervisionada, requ_cuse_fkey) VALUES ('R9', 'P1', 2, 1, 1, '0000000001')");
  frmProduct_Request& f = open_new();
  fill_header(f);
  type_item(f, "10P1", 2, 10);
  // The flag stays false both when the dialog never opens and when it opens without rows, so the
  // final check covers the two cases.
  bool offered = false;
  host.on_modal<frmRequisition_PC>([&](frmRequisition_PC& d) {
    offered = d.row_count() > 0;
    // Closing the dialog without taking a requisition must not stop the save.
    d.cmdFechar.user_click();
  });
  save_and_keep(f);
  EXPECT_TRUE(offered);
}

}  // namespace
}  // namespace purchasing

namespace purchasing {
namespace {

// For this installation the sale also fills the header of the purchase order: the reference, the
// movement type, the memo and a number derived from the sale's own.
TEST_F(BuyOrderEntryTest, OneInstallationTakesTheSalesOrderIntoItsPurchaseOrder) {
  Session().Database = "QUENDA_CAMBUI";
  conn().execute(
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_pedido_compra) VALUES"
      " ('010073', '0073', 'COMPRA REVENDA', 1)");
  // The spaces around the alias are there to be trimmed in the reference text.
  conn().execute("INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('SE1', ' JOAO ')");
  conn().execute(
      "INSERT INTO Customer (cust_pkey, cust_code, cust_desc) VALUES ('CU1', '000009', 'LOJA')");
  conn().execute(
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_site, vivi_sell_fkey,"
      " vivi_cust_fkey, vivi_moty_fkey, vivi_memo) VALUES ('V1', '0000000456', '001', 'SE1',"
      " 'CU1', '010057', 'ENTREGAR CEDO')");
  conn().execute(
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_orde,"
      " seli_qty, seli_deli_date) VALUES ('S1', 'V1', 'P1', 1, 3, '2024-05-20')");
  conn().execute("UPDATE Product SET prod_buy__pric = 20 WHERE prod_pkey = 'P1'");
  conn().execute(
      "UPDATE Distributor SET dist_memo_pedido = 'FRETE PAGO', dist_lead_time = 0, dist_docu_01 ="
      " '12345678000190'");
  host.answer(ui::vbYes);
  host.on_modal<frmProduct_Request>([&](frmProduct_Request& f) {
    EXPECT_EQ(f.txtReferente.Text(), "JOAO | CLIENTE 000009 - LOJA");
    EXPECT_EQ(vb::Left(f.cboMoty.Text(), 4), "0073");
    EXPECT_EQ(f.txtMemo.Text(), "ENTREGAR CEDO");
    fill_header(f);
    f.cboMoty.SetListIndex(0);
    // This handler is registered inside the other one, just before the save that opens the price
    // dialog on top of the entry form.
    host.on_modal<frmProduct_Request_Preco>([](frmProduct_Request_Preco& p) { p.Hide(); });
    host.answer("O pedido foi salvo com sucesso. Deseja imprimir ?", ui::vbNo);
    f.cmdSave.user_click();
  });
  open_orders_from_sell_order("V1");
  // The number is that of the sales order followed by "/1".
  EXPECT_EQ(value("SELECT buyo_docu_numb FROM Buy_Order").to_text(), "0000000456/1");
  // Without a delivery date typed, each item is asked ten days before the sale's date.
  frmProduct_Request& f = Forms().get<frmProduct_Request>();
  f.Load();
  // Clearing the date makes the form work it out from the sale: 20/05/2024 less ten days is
  // 10/05/2024. The supplier's lead time was set to zero above.
  f.dtpEntregaItem.SetValue(std::nullopt);
  f.PedidoVenda_To_Buy_Order({"S1"}, "01000001", "001", "V1");
  EXPECT_EQ(cell(f, 0, c::Entrega), "10/05/2024");
}

}  // namespace
}  // namespace purchasing
