/*
 * Drives the sales return screen from loading an invoice to what a confirmed return leaves in the
 * database. Most cases follow one path: screen() loads the fixture's sale, the rows and quantities
 * are set, generate() queues the dialog answers and presses the button, and SQL reads the result
 * back. Answers must be queued before the click that raises the dialog. Where a refusal is
 * expected, written() is taken before and after, so that a change in its row counts or stock shows
 * up. Cases that return goods several times from the same sale share its remaining balance, so
 * they take little or delete the returned items between passes. The credit memo's text is checked
 * on its own, without database or form.
 */
#include <gtest/gtest.h>

#include "core/screens/reports/frmPreview_Crystal.h"
#include "invoicing/returns/credit_memo.h"
#include "invoicing/tests/returns_fixture.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/sell_order_services.h"

namespace invoicing::test {
namespace {

using Col = frmDocument_Out_Return;

// The grid's row 0 is the heading, so two items make three rows. The item total counts rows, not
// units (2,00), while the difference is the value of the goods: 10 × 10,00 + 5 × 20,00 = 200,00.
TEST_F(ReturnsTest, LoadsTheSaleByItsPaddedNumberWithEveryItemMarked) {
  frmDocument_Out_Return& f = screen();
  EXPECT_EQ(f.txtDocu_Numb.Text(), "0000000123");
  EXPECT_EQ(f.sale_key(), sale_);
  EXPECT_EQ(f.panCust_Code.Caption(), "000001");
  EXPECT_EQ(f.panCust_Desc.Caption(), "CLIENTE DEV");
  ASSERT_EQ(f.Grid.Rows(), 3);
  EXPECT_EQ(f.Grid.TextMatrix(1, Col::kSel), "x");
  EXPECT_EQ(f.Grid.TextMatrix(row_of(f, "P2"), Col::kTotal), "100,00");
  EXPECT_EQ(f.panTotalItens.Caption(), "2,00");
  EXPECT_EQ(f.panDiferenca.Caption(), "DEVOLVER R$ 200,00");
  // Any edit of the number drops the loaded sale.
  f.txtDocu_Numb.user_type("9");
  EXPECT_TRUE(f.sale_key().empty());
  // Only the heading row is left.
  EXPECT_EQ(f.Grid.Rows(), 1);
  EXPECT_FALSE(f.cmdDetail.Enabled());
}

// The return rests on the customer's own document, so its number and date come from what is typed,
// and both items go back in full.
TEST_F(ReturnsTest, AWholeReturnEntersTheStockAndMarksTheSaleReturned) {
  frmDocument_Out_Return& f = screen();
  f.optCliente.user_click();
  f.txtCust_Docu_Numb.user_replace("555");
  f.dtpCust_Date.user_pick(vb::DateTime::from_parts(2024, 5, 2));
  f.tabDevo.user_select_tab(2);
  f.txtMemo.user_replace("  devolvido  ");
  const std::string before = balance("P1");
  // The clock stands one day after the picked date. The 02/05/2024 expected below can therefore
  // only come from the date field, not from the current day.
  voq::test::ClockPin pin(vb::DateTime::from_parts(2024, 5, 3, 15, 0, 0), {&conn()});
  generate(f);
  // Status and series together: a return on the customer's document is stored as 5:5, while one
  // made with the print option gives 2:1 in the next test.
  EXPECT_EQ(returns(), "5:5");
  const std::string key =
      scalar("SELECT fiou_pkey FROM Fiscal_Document_Out WHERE fiou_devo_fiou_fkey = $1", {sale_});
  EXPECT_EQ(key.substr(0, 10), "0100120245") << key;  // company, branch, year, series "5"
  EXPECT_EQ(scalar("SELECT concat_ws('|', fiou_docu_numb, fiou_clas_fkey, fiou_moty_fkey,"
                   " fiou_memo, to_char(fiou_date, 'DD/MM/YYYY'), COALESCE(fiou_nsu::text, 'none'),"
                   " fiou_cust_fkey) FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
                   {key}),
            "555|1202|01DEVO|devolvido|02/05/2024|none|01000001");
  // A kardex key other than '0' shows that the item is tied to its stock movement, not merely
  // recorded on the document.
  EXPECT_EQ(scalar("SELECT string_agg(fiot_prod_fkey || ':' || trim_scale(fiot_qty) || ':' ||"
                   " (fiot_kard_fkey <> '0')::text, ',' ORDER BY fiot_prod_fkey) FROM"
                   " Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = $1",
                   {key}),
            "P1:10:true,P2:5:true");
  EXPECT_NE(balance("P1"), before);
  // The sale took 10 of the 100 in stock, and the return brings them back with nothing left
  // reserved.
  EXPECT_EQ(balance("P1"), "100/0");
  EXPECT_EQ(scalar("SELECT fiou_stat FROM Fiscal_Document_Out WHERE fiou_pkey = $1", {sale_}), "8");
  // The screen is reset, the number kept.
  EXPECT_TRUE(f.sale_key().empty());
  EXPECT_EQ(f.txtDocu_Numb.Text(), "0000000123");
}

// The limit is checked twice: by the cell editor against what was open when the screen loaded, and
// by the save against what is open at that moment. For P1 the balance runs 10 sold, less 4
// returned here, less 3 returned elsewhere, which leaves 3.
TEST_F(ReturnsTest, ReturnsNeverPassWhatWasSoldAndNotYetReturned) {
  frmDocument_Out_Return& f = screen();
  f.optImprimir.user_click();
  toggle(f, "P2");  // P2 stays
  type_quantity(f, row_of(f, "P1"), "4");
  generate(f);
  EXPECT_EQ(returns(), "2:1");
  EXPECT_EQ(scalar("SELECT fiou_stat FROM Fiscal_Document_Out WHERE fiou_pkey = $1", {sale_}),
            "4");  // partly returned: still a sale

  // A second return offers only what is left, and its editor refuses more.
  frmDocument_Out_Return& g = screen();
  const int p1 = row_of(g, "P1");
  EXPECT_EQ(g.Grid.TextMatrix(p1, Col::kQtde), "6,00");
  host.answer("A quantidade não pode ser superior a existente na Nota Fiscal de Venda [Qtde: 6] !",
              ui::vbOK);
  type_quantity(g, p1, "7");
  // The refused 7 is dropped along with the editor, and the cell keeps the 6 that the save tries
  // further down.
  g.TxtCell.SetVisible(false);

  // Another workstation returns 3 of P1 after this screen loaded: the save, which counts under
  // the sale's lock, refuses the 6 and writes nothing.
  const std::string other = "OTHER-RETURN";
  conn().execute(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_stat, fiou_devo_fiou_fkey) VALUES ($1,"
      " '2', $2)",
      {other, sale_});
  // The link to the sale's own item is what makes these 3 count against P1's balance; the document
  // alone would not reduce it.
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey, fiot_qty,"
      " fiot_devo_fiot_fkey) SELECT 'OTHER-ITEM', $1, 'P1', 3, fiot_pkey FROM"
      " Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = $2 AND fiot_prod_fkey = 'P1'",
      {other, sale_});
  g.tabDevo.user_select_tab(0);
  g.optImprimir.user_click();
  toggle(g, "P2");
  // Taken after the other return's rows went in, so the comparison shows only what this screen
  // writes.
  const std::string before = written();
  generate(g,
           "A quantidade devolvida do item \"Produto P1\" excede o saldo ainda não devolvido da "
           "venda [Saldo: 3]. Nada foi gravado.");
  EXPECT_EQ(written(), before);
}

// The state is compared first and the country only after it. SP gives 1202 even with ARGENTINA as
// the country. RJ with "  brasil " gives 2202, so blanks and case do not matter. RJ with an empty
// country counts as abroad and gives 3202.
TEST_F(ReturnsTest, TheCfopFollowsWhereTheSaleWasDelivered) {
  struct Case {
    const char *state, *country, *cfop;
  };
  const Case cases[] = {{"SP", "ARGENTINA", "1202"},  // the branch's own state
                        {"RJ", "  brasil ", "2202"},
                        {"RJ", "", "3202"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cfop);
    conn().execute(
        "UPDATE Fiscal_Document_Out SET fiou_deli_stat = $2, fiou_deli_coun = $3 WHERE fiou_pkey"
        " = $1",
        {sale_, c.state, c.country});
    frmDocument_Out_Return& f = screen();
    f.optImprimir.user_click();
    toggle(f, "P2");
    // One unit per case keeps the sale open: the three cases use 3 of the 10 sold.
    type_quantity(f, row_of(f, "P1"), "1");
    generate(f);
    // Returns of the earlier cases are still there, so the highest key picks the one just made.
    EXPECT_EQ(scalar("SELECT fiou_clas_fkey FROM Fiscal_Document_Out WHERE fiou_devo_fiou_fkey ="
                     " $1 ORDER BY fiou_pkey DESC LIMIT 1",
                     {sale_}),
              c.cfop);
  }
}

// GetReturnQuantity answers whether the item's row is marked and hands the quantity back through
// its second argument. Comma and point both work as the decimal sign, and an empty cell reads as 0
// without unmarking the row.
TEST_F(ReturnsTest, OnlyMarkedRowsReturnWithTheQuantityReadAsTyped) {
  frmDocument_Out_Return& f = screen();
  const int p1 = row_of(f, "P1");
  struct Case {
    const char* typed;
    double quantity;
  };
  for (const Case& c : {Case{"1,5", 1.5}, {"1.5", 1.5}, {"", 0}}) {
    // Written straight into the cell, so the text reaches the reading without passing through the
    // cell editor.
    f.Grid.SetTextMatrix(p1, Col::kQtde, c.typed);
    double q = -1;
    EXPECT_TRUE(f.GetReturnQuantity(f.Grid.TextMatrix(p1, Col::kItem), q)) << c.typed;
    EXPECT_DOUBLE_EQ(q, c.quantity) << c.typed;
  }
  toggle(f, "P1");
  // Starting from -1 shows that the call sets the quantity even when it answers false.
  double q = -1;
  EXPECT_FALSE(f.GetReturnQuantity(f.Grid.TextMatrix(p1, Col::kItem), q));
  EXPECT_EQ(q, 0);
}

// Documents, items and kardex rows are counted together with the stock, so an equal result means
// that no part of the return stayed behind when the stock entry failed.
TEST_F(ReturnsTest, AStockEntryThatIsRefusedLeavesNothingAndSaysSo) {
  // A return type that neither enters nor leaves: the stock engine refuses the entry.
  conn().execute("UPDATE Moviment_Type SET moty_tipo = 'X' WHERE moty_pkey = '01DEVO'");
  frmDocument_Out_Return& f = screen();
  f.optImprimir.user_click();
  const std::string before = written();
  generate(f, "A entrada em estoque dos itens devolvidos foi recusada. Nada foi gravado.");
  EXPECT_EQ(written(), before);
  EXPECT_EQ(returns(), "");
}

// Each step cures only the complaint just seen, so the next click must reach the following check:
// kind of return, the customer's document, marked items, then the exchange order's data. The
// confirmation comes after them, and answering No writes nothing.
TEST_F(ReturnsTest, TheChecksOfGerarComeFirstInOrder) {
  frmDocument_Out_Return& f = screen();
  auto refused = [&](const char* text) {
    host.answer(text, ui::vbOK);
    f.cmdGerar.user_click();
  };
  refused("É necessário informar o Tipo de Devolução a ser efetuado.");
  f.optCliente.user_click();
  refused(
      "Você indicou devolução com Nota Fiscal do Cliente. Será necessário informar o número "
      "e a emissão deste documento.");
  // Switching to the print option lifts the need for the customer's number and date, which lets
  // the item check be reached.
  f.optImprimir.user_click();
  toggle(f, "P1");
  toggle(f, "P2");
  refused("Pelo menos 1 item precisa ser selecionado!");
  toggle(f, "P1");
  f.tabDevo.user_select_tab(0);
  f.chkTroca.user_click();
  EXPECT_TRUE(f.tabDevo.TabVisible(3));
  refused("Selecione o Tipo de Movimento do pedido a ser gerado primeiro.");
  // Queued ahead of the selections below; it is used only when the button is clicked at the end.
  host.answer("Confirma devolução ?", ui::vbNo);
  f.tabDevo.user_select_tab(3);
  f.cboTipoMovimento.user_select(0);
  f.cboVendedor.user_select(0);
  f.cboVenda_Serie.user_select(0);
  f.cmdGerar.user_click();
  EXPECT_EQ(returns(), "");
}

// The exchange: the taken goods become an order released in full; the difference is an
// installment of the order or a customer credit with its voucher.
TEST_F(ReturnsTest, TheExchangeMakesAnOrderOrACredit) {
  struct Case {
    const char* name;
    double taken_qty;         // of P2 at 10,00 against 10 of P1 returned (100,00); 0: none
    const char* installment;  // the order's, or "none"
    const char* credit;       // value, or "none"
  };
  // The installment's percentage is the difference over the order's total: 15 × 10,00 = 150,00
  // taken against 100,00 returned leaves 50,00, which is 33.333333 % of 150,00. With 8 taken,
  // 100,00 - 80,00 gives a credit of 20, and with nothing taken the whole 100,00 becomes credit.
  const Case cases[] = {
      {"taken above returned", 15, "01:33.333333", "none"},
      {"equal", 10, "none", "none"},
      {"returned above taken", 8, "none", "20"},
      {"nothing taken", 0, "none", "100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's credit and exchange order, items before their order. The original
    // sale's order has another movement type and stays. The order lookup below relies on finding a
    // single exchange order.
    conn().execute_script(
        "DELETE FROM Customer_Credit; DELETE FROM Sell_Order_ToReceive; DELETE FROM"
        " Sell_Order_Iten WHERE seli_vivi_fkey IN (SELECT vivi_pkey FROM Sell_Order WHERE"
        " vivi_moty_fkey = '01VEND'); DELETE FROM Sell_Order WHERE vivi_moty_fkey = '01VEND'");
    frmDocument_Out_Return& f = screen();
    f.optImprimir.user_click();
    // Leaves only P1 marked, which fixes the returned value at 10 × 10,00.
    toggle(f, "P2");
    f.tabDevo.user_select_tab(0);
    f.chkTroca.user_click();
    f.tabDevo.user_select_tab(3);
    f.cboTipoMovimento.user_select(0);
    f.cboVendedor.user_select(0);
    f.cboVenda_Serie.user_select(0);
    if (c.taken_qty > 0) {
      f.perProdutos_Saida.user_focus();
      f.perProdutos_Saida.user_replace("P2");
      f.user_key(ui::vbKeyReturn);
      f.txtQtde_Saida.user_enter(c.taken_qty);
      f.txtPreco_Saida.user_enter(10);
      f.cmdAdd_Saida.user_click();
    }
    // The count includes the order behind the original sale, so only the difference tells whether
    // the exchange made one.
    const std::string orders_before = scalar("SELECT count(*) FROM Sell_Order");
    generate(f);
    const bool ordered = c.taken_qty > 0;
    EXPECT_EQ(std::stoi(scalar("SELECT count(*) FROM Sell_Order")) - std::stoi(orders_before),
              ordered ? 1 : 0);
    if (ordered) {
      const std::string order = scalar(
          "SELECT vivi_pkey FROM Sell_Order WHERE vivi_cust_fkey = '01000001' AND"
          " vivi_moty_fkey = '01VEND'");
      EXPECT_EQ(scalar("SELECT COALESCE(string_agg(seto_sequ || ':' || trim_scale(seto_perc), ','),"
                       " 'none') FROM Sell_Order_ToReceive WHERE seto_vivi_fkey = $1",
                       {order}),
                c.installment);
      // Both the quantity to invoice and the checked quantity must equal the ordered one on each
      // line, so the order can be invoiced without passing through the release form.
      EXPECT_EQ(scalar("SELECT bool_and(seli_qty_faturar = seli_qty AND seli_qty_conferido ="
                       " seli_qty)::text FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1",
                       {order}),
                "true");
    }
    EXPECT_EQ(scalar("SELECT COALESCE(trim_scale(sum(cred_value))::text, 'none') FROM"
                     " Customer_Credit"),
              c.credit);
    bool voucher = false;
    for (ui::Form* form : host.forms())
      if (auto* p = dynamic_cast<frmPreview_Crystal*>(form))
        voucher = voucher || p->Caption() == "Contra Vale - PREVIEW";
    // The voucher preview must appear exactly when a credit was made, and must be absent when the
    // values are equal or the customer owes the difference.
    EXPECT_EQ(voucher, std::string(c.credit) != "none");
    // A preview left open would be taken for the next case's voucher.
    for (ui::Form* form : host.forms())
      if (dynamic_cast<frmPreview_Crystal*>(form)) form->Unload();
    // Let the next case return the same goods again.
    conn().execute("DELETE FROM Fiscal_Document_Out_Item WHERE fiot_devo_fiot_fkey IS NOT NULL");
  }
}

// An exchange order that reserves stock asks its shortage question before the return's
// transaction; giving up there writes nothing of the return either.
TEST_F(ReturnsTest, TheExchangeOrdersStockQuestionComesBeforeTheReturnIsWritten) {
  // The fixture's exchange type reserves nothing; with this flag the order has to reserve stock
  // and can run short.
  conn().execute("UPDATE Moviment_Type SET moty_movi_esto = 1 WHERE moty_pkey = '01VEND'");
  for (const bool go_on : {true, false}) {
    SCOPED_TRACE(go_on ? "negative stock" : "given up");
    // -1 is no possible depth, so the 0 expected at the end also proves that the question was
    // asked.
    int depth_when_asked = -1;
    sales::sell_order_services().shortage_dialog = [&](std::vector<sales::ShortageItem>& items,
                                                       const sales::ShortageRules&) {
      depth_when_asked = conn().transaction_depth();
      // The dialog answers twice: with an action on each short item and with its return value,
      // which says whether to go on.
      for (sales::ShortageItem& i : items)
        i.Action = go_on ? sales::ShortageAction::NegativeStock : sales::ShortageAction::None;
      return go_on;
    };
    frmDocument_Out_Return& f = screen();
    f.optImprimir.user_click();
    f.tabDevo.user_select_tab(0);
    f.chkTroca.user_click();
    f.tabDevo.user_select_tab(3);
    f.cboTipoMovimento.user_select(0);
    f.cboVendedor.user_select(0);
    f.cboVenda_Serie.user_select(0);
    f.perProdutos_Saida.user_focus();
    f.perProdutos_Saida.user_replace("P2");
    f.user_key(ui::vbKeyReturn);
    // Far more than the stock of P2, so the shortage question is certain to come up.
    f.txtQtde_Saida.user_enter(1000);
    f.txtPreco_Saida.user_enter(10);
    f.cmdAdd_Saida.user_click();
    const std::string before = written();
    const auto orders = [&] {
      return scalar("SELECT count(*) FROM Sell_Order WHERE vivi_moty_fkey = '01VEND'");
    };
    const std::string orders_before = orders();
    if (go_on) {
      generate(f);
      EXPECT_NE(written(), before);
      EXPECT_NE(orders(), orders_before);
    } else {
      // Here the refusal comes from the reservation, before the return's transaction, yet the same
      // failure message closes the attempt.
      generate(f,
               "Alguns produtos não possuem saldo suficiente para o empenho e nenhuma ação "
               "alternativa foi especificada. Por este motivo, o processo de empenho dos "
               "materiais será cancelado.");
      EXPECT_EQ(written(), before);
      EXPECT_EQ(orders(), orders_before);
    }
    EXPECT_EQ(depth_when_asked, 0);
    // Frees the returned quantities so that the second pass can return the same goods.
    conn().execute("DELETE FROM Fiscal_Document_Out_Item WHERE fiot_devo_fiot_fkey IS NOT NULL");
  }
}

// The memo gets the returned goods with their total, then the taken goods with theirs. Its lines
// are padded to 70 characters, which is why the comparisons trim the right side.
TEST(CreditMemoTest, ListsBothBlocksInFixedColumns) {
  const std::string memo = returns::credit_memo(
      "0000000123", {{"UM PRODUTO COM UMA DESCRICAO BEM MAIS LONGA QUE O CAMPO", 2, 60, 120}}, 120,
      {{"P2", 1, 100, 100}}, 100);
  std::vector<std::string> lines;
  // The split counts on each line, the last one included, ending in CR LF.
  for (std::size_t at = 0; at < memo.size();) {
    const std::size_t end = memo.find("\r\n", at);
    lines.push_back(memo.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_GE(lines.size(), 19u);
  EXPECT_EQ(vb::RTrim(lines[0]),
            "REFERENTE À: DIFERENÇA DE DEVOLUÇÃO DE MERCADORIA - NF 0000000123");
  EXPECT_EQ(vb::RTrim(lines[2]), std::string(24, ' ') + "PRODUTOS DEVOLVIDOS");
  // The long description is cut before "LONGA" so that the figures keep their columns: the value
  // ends at position 68, the same place where the total ends two lines below.
  EXPECT_EQ(vb::RTrim(lines[7]),
            "UM PRODUTO COM UMA DESCRICAO BEM MAIS     2,00      60,00     120,00");
  EXPECT_EQ(vb::RTrim(lines[9]), std::string(51, ' ') + "TOTAL:     120,00");
  EXPECT_EQ(vb::RTrim(lines[11]), std::string(25, ' ') + "PRODUTOS RETIRADOS");
  for (const std::string& l : lines) EXPECT_EQ(vb::Len(l), 70) << l;
}

}  // namespace
}  // namespace invoicing::test
