// The counter-sale form through the test Host on the real database: numbering, pricing,
// items, totals, instalments, the checks before saving, the stock check, the save of a budget
// and of an order with its follow-ups, the keyboard flow, and two workstations at once.
#include <algorithm>
#include <set>

#include "core/numbering/marn_generic_codes.h"
#include "core/screens/dialogs/frmGeneric_DateTime.h"
#include "core/screens/dialogs/frmMemo.h"
#include "core/screens/forms/form_instances.h"
#include "forms/screens/search/frmSearch.h"
#include "platform/testing/support.h"
#include "products/screens/records/frmProduct_SelfColor.h"
#include "sales/counter_sale/counter_numbering.h"
#include "sales/counter_sale/counter_sale_store.h"
#include "sales/screens/counter_sale/counter_grid.h"
#include "sales/screens/direct_sale/frm_DirectSell.h"
#include "sales/screens/sales_commands.h"
#include "sales/tests/counter_sale_fixture.h"
#include "shell/commands/command_registry.h"

namespace sales::test {
namespace {

using counter_sale::cell;
namespace col = counter_sale::col;

// The next number is one above the highest stored number with the same prefix, ente and site,
// passing over numbers other users have reserved. The first argument picks the series: 1 gives PVB
// from Sell_Order, 0 gives ORB from Sell_Order_Budget.
TEST_F(CounterSaleTest, NumbersCountPerPrefixKindAndBranchAndSkipReservedOnes) {
  using counter_sale::Gerar_Numero_Documento;
  EXPECT_EQ(Gerar_Numero_Documento(1, "001"), "PVB0000001");
  // Only V1 counts for the order series at 001, so 9 + 1 gives PVB0000010. V2 belongs to site 002,
  // V3 carries no prefix and V4 belongs to ente 02; if any of them leaked in, the result would
  // jump to 51, 78 or 61.
  conn().execute_script(
      "INSERT INTO Sell_Order (vivi_pkey, vivi_ente, vivi_site, vivi_docu_numb) VALUES"
      " ('V1', '01', '001', 'PVB0000009'), ('V2', '01', '002', 'PVB0000050'),"
      " ('V3', '01', '001', '0000000077'), ('V4', '02', '001', 'PVB0000060');"
      "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_ente, sebu_site, sebu_docu_numb) VALUES"
      " ('B1', '01', '001', 'ORB0000004');");
  EXPECT_EQ(Gerar_Numero_Documento(1, "001"), "PVB0000010");
  EXPECT_EQ(Gerar_Numero_Documento(0, "001"), "ORB0000005");
  // Asked again, the user keeps her number; once it is stored and another workstation holds
  // the next one, both are passed over.
  EXPECT_EQ(Gerar_Numero_Documento(1, "001"), "PVB0000010");
  // Starts from the session's own holder and changes user and workstation, so the reservation
  // below belongs to someone else. Under the session's own identity it would count as this user's
  // number and be handed out again.
  Marn_Generic::CodeHolder other = Marn_Generic::CodeHolder::of_session();
  other.user_key = "0000000002";
  other.workstation = "ESTACAO2";
  // The reserved code is the site followed by the number, which keeps the same PVB number at two
  // branches from colliding in the one allocation table.
  ASSERT_TRUE(Marn_Generic::ReserveCode("Sell_Order", "001PVB0000011", other));
  // Stores number 10 directly, as a finished save would. With 10 stored and 11 held by the other
  // workstation, 12 is the first free one.
  conn().execute(
      "INSERT INTO Sell_Order (vivi_pkey, vivi_ente, vivi_site, vivi_docu_numb) VALUES"
      " ('V5', '01', '001', 'PVB0000010')");
  EXPECT_EQ(Gerar_Numero_Documento(1, "001"), "PVB0000012");
  // One reservation per user and table: the last number replaced the first.
  EXPECT_EQ(scalar("SELECT string_agg(coda_code::text, ',' ORDER BY coda_code) FROM"
                   " VOQ_CodeAllocation WHERE coda_tabl = 'Sell_Order'"),
            "001PVB0000011,001PVB0000012");
}

// Opening a document fills in the consumer as customer, the user's own seller and a reserved
// number, and only then shows the tabs that need a document.
TEST_F(CounterSaleTest, ANewOrderStartsWithTheCounterDefaultsAndOneReservation) {
  Form& f = open();
  EXPECT_EQ(f.tabBalcao.Tab(), Form::kLivre);
  EXPECT_FALSE(f.tabBalcao.TabVisible(Form::kDetalhado));
  f.cmdLIVRE_Novo_Pedido_Click();
  EXPECT_EQ(f.panCodigo.Caption(), "PVB0000001");
  EXPECT_EQ(f.perDET_Customer.Code(), "000000");
  EXPECT_EQ(f.perDET_Customer.Description(), "CONSUMIDOR");
  EXPECT_EQ(f.seller_key(), "01001001");
  EXPECT_TRUE(f.tabBalcao.TabVisible(Form::kSalvar));
  // A second new document gives the first number back before it takes one.
  f.cmdLIVRE_Novo_Orcamento_Click();
  EXPECT_EQ(f.panCodigo.Caption(), "ORB0000001");
  // The query has no WHERE on purpose of the check: it reads the whole allocation table, so a
  // leftover Sell_Order reservation would show up beside the budget's.
  EXPECT_EQ(scalar("SELECT string_agg(coda_tabl || ':' || coda_code, ',') FROM"
                   " VOQ_CodeAllocation"),
            "Sell_Order_Budget:001ORB0000001");
}

// Follows one product through the three price sources: list price times the condition's
// percentage, the clerk's discount on that raised price, and a contract price that replaces both.
TEST_F(CounterSaleTest, ThePriceComesFromTheListRaisedByTheConditionOrFromTheContract) {
  // P1 costs 8 on the first list and 10 on the second. With 5 % on top these become the 8,40 and
  // 10,50 expected below.
  product("P1", 8, 10);
  conn().execute(
      "INSERT INTO customer_price (cupr_pkey, cupr_prod_fkey, cupr_cust_fkey, cupr_pric)"
      " VALUES ('CP1', 'P1', '01000001', 12.3456)");
  Form& f = open();
  f.cmdLIVRE_Novo_Pedido_Click();
  f.cboDET_Lista_Preco.SetListIndex(1);         // list 2
  f.cboDET_Condicao_Pagamento.SetListIndex(1);  // 30/60/90, +5 %
  key_item(f, "P1", "1");
  EXPECT_EQ(f.panDET_Preco_Lista.Caption(), "10,50");
  EXPECT_EQ(f.txtDET_Unitario.Text(), "10,50");
  // The Tag carries the condition's percentage, while the caption already shows the price raised
  // by it.
  EXPECT_EQ(f.panDET_Preco_Lista.Tag(), "5");
  struct Case {
    Form::PriceSource source;
    const char* typed;
    const char* unit;
    const char* value;
    const char* perc;
  };
  // Both cases start from the raised list price of 10,50, not from each other's result. 10 % of
  // 10,50 is 1,05, leaving 9,45; a typed unit price of 9 is 1,50 below it, and 1,50 / 10,50 is
  // 14,2857 %.
  for (const Case& c : {Case{Form::PriceSource::DiscountPerc, "10", "9,45", "1,05", "10"},
                        Case{Form::PriceSource::Unit, "9", "9", "1,50", "14,2857"}}) {
    (c.source == Form::PriceSource::Unit ? f.txtDET_Unitario : f.txtDET_Desconto_Perc)
        .SetText(c.typed);
    // The source names the field the clerk typed in. That field is kept and the other two are
    // worked out from it, so passing the wrong source would overwrite what was typed.
    f.Calcular_Preco_Item(f.perDET_Produto.Key(), f.customer_key(), c.source);
    EXPECT_EQ(f.txtDET_Unitario.Text(), c.unit);
    EXPECT_EQ(f.txtDET_Desconto_Valor.Text(), c.value);
    // Only the leading characters are compared, because the percentage derived from a unit price
    // can have more decimals than the case lists.
    EXPECT_EQ(f.txtDET_Desconto_Perc.Text().substr(0, std::string(c.perc).size()), c.perc);
  }
  // Another list sets the discounts back to 0.
  f.cboDET_Lista_Preco.SetListIndex(0);
  EXPECT_EQ(f.panDET_Preco_Lista.Caption(), "8,40");
  EXPECT_EQ(f.txtDET_Desconto_Perc.Text(), "0");
  // A customer with a contract price: the contract wins, whatever the condition.
  f.perDET_Customer.SetCode("1");
  f.perDET_Customer.RaiseLookup(ui::kLookupCode);
  // The product is cleared and keyed again so that its price is looked up for the new customer.
  f.perDET_Produto.ClearField();
  key_item(f, "P1", "1");
  EXPECT_EQ(f.cboDET_Lista_Preco.Text(), "DE CONTRATO");
  EXPECT_FALSE(f.cboDET_Lista_Preco.Enabled());
  // 12.3456 is rounded to two decimals and left without the 5 % of the condition, which would have
  // made it 12,96.
  EXPECT_EQ(f.txtDET_Unitario.Text(), "12,35");
}

// Checks the figures a grid row stores for itself and those the form sums from the rows, first
// without freight and then with it.
TEST_F(CounterSaleTest, AnAddedItemCarriesItsTaxesAndTheTotalsFollowTheGrid) {
  product("P1", 10);
  product("P2", 5);
  Form& f = open();
  f.cmdLIVRE_Novo_Pedido_Click();
  // The last argument is the unit price the clerk types: 2,5 × 9 gives the subtotal 22,50, and the
  // 1,00 below the list price of 10 gives the discount 2,5 × 1,00 = 2,50.
  add_item(f, "P1", "2,5", "9");
  add_item(f, "P2", "1");
  ASSERT_EQ(f.lvwProdutos.ItemCount(), 2);
  ui::ListItem& r = f.lvwProdutos.Item(1);
  EXPECT_EQ(cell(r, col::SubTotal), "22,50");
  EXPECT_EQ(cell(r, col::DesctoConcedido), "2,50");
  EXPECT_EQ(cell(r, col::PrecoExcetoOver), "10,00");
  EXPECT_EQ(cell(r, col::Fabricante), "FABRICANTE");
  EXPECT_EQ(cell(r, col::ICMS), "18,00");
  EXPECT_EQ(cell(r, col::Faturado), "0,00");
  // A row has no key until the order is stored; a reopened order shows one in the same column.
  EXPECT_EQ(cell(r, col::ItemPkey), "");
  // Volumes add up the quantities, 2,5 + 1, whereas the item count below is the number of rows.
  EXPECT_EQ(f.panQtde_Volumes.Caption(), "3,5");
  EXPECT_EQ(f.panQtde_Itens.Caption(), "2");
  EXPECT_EQ(f.Pegar_Total_Pedido(), vb::Currency::from_double(27.5));
  // Freight enters the order total but not the subtotal: 27,50 stays the sum of the rows and 37,50
  // is what the customer pays.
  f.txtDET_Frete.SetText("10");
  f.Calcular_Totais();
  EXPECT_EQ(f.Pegar_Total_Pedido(), vb::Currency::from_double(37.5));
  EXPECT_EQ(f.Pegar_Subtotal(), vb::Currency::from_double(27.5));
  // Modo Encomenda empties the grid.
  f.chkEncomenda.SetValue(1);
  f.chkEncomenda_Click();
  EXPECT_EQ(f.lvwProdutos.ItemCount(), 0);
  EXPECT_EQ(f.panQtde_Itens.Caption(), "0");
}

// The discount limit is the lower of the branch setting and the seller's own maximum. An item
// beyond it goes to the release dialog and stays out of the grid unless it is released.
TEST_F(CounterSaleTest, BadItemsAndExcessDiscountsWaitForARelease) {
  product("P1", 10);
  // Setting 10 against the seller's 5 makes 5 % the limit in force, which is why 6 % is refused
  // with the text (5,00%).
  setting("SELLPOINT_MAX_DESCONTO", "10", "001");
  conn().execute("UPDATE Seller SET sell_max__disc_rate = 5");
  Form& f = open();
  // A new order whose one item is added with the discount, the release refused.
  const auto new_order_with_discount = [&](const char* percent) {
    f.cmdLIVRE_Novo_Pedido_Click();
    pendencies.clear();
    watch_pendencies();
    host.answer(ui::vbOK);  // "Autorização Não Concedida."
    key_item(f, "P1", "1");
    f.txtDET_Desconto_Perc.SetText(percent);
    f.Calcular_Preco_Item(f.perDET_Produto.Key(), f.customer_key(),
                          Form::PriceSource::DiscountPerc);
    f.cmdDET_Adicionar_Click();
  };
  new_order_with_discount("6");
  EXPECT_EQ(pendencies,
            (std::vector<std::string>{"O desconto concedido excede o máximo permitido (5,00%)."}));
  EXPECT_EQ(f.lvwProdutos.ItemCount(), 0);
  pendencies.clear();
  watch_pendencies();  // not permitted: no release is asked for
  // The refused item is still in the entry fields, so only quantity and price are changed. All
  // three problems come back in a single dialog, in this order, with the discount last.
  f.txtDET_Qtde.SetText("0");
  f.txtDET_Unitario.SetText("0");
  f.cmdDET_Adicionar_Click();
  EXPECT_EQ(pendencies,
            (std::vector<std::string>{"Quantidade inválida.", "Preço unitário inválido.",
                                      "O desconto concedido excede o máximo permitido (5,00%)."}));
  EXPECT_EQ(f.lvwProdutos.ItemCount(), 0);
  // The limit is read once per document: one lowered meanwhile holds from the next one on.
  setting("SELLPOINT_MAX_DESCONTO", "3", "001");
  new_order_with_discount("4");
  EXPECT_EQ(pendencies,
            (std::vector<std::string>{"O desconto concedido excede o máximo permitido (3,00%)."}));
}

// The question appears when the product is already in the grid, and each answer is queued before
// the add that raises it. The row count and the quantity in the first row tell the outcomes apart.
TEST_F(CounterSaleTest, ARepeatedProductIsReplacedKeptOrLeftAsTheClerkAnswers) {
  product("P1", 10);
  Form& f = open();
  f.cmdLIVRE_Novo_Pedido_Click();
  add_item(f, "P1", "1");
  host.answer("Adicionar Item", ui::vbNo);  // No: a second row
  add_item(f, "P1", "2");
  ASSERT_EQ(f.lvwProdutos.ItemCount(), 2);
  host.answer("Adicionar Item", ui::vbYes);  // Yes: replaces the first row in its place
  add_item(f, "P1", "3");
  ASSERT_EQ(f.lvwProdutos.ItemCount(), 2);
  EXPECT_EQ(cell(f.lvwProdutos.Item(1), col::Qtde), "3,00");
  host.answer("Adicionar Item", ui::vbCancel);  // Cancel: nothing changes
  add_item(f, "P1", "4");
  EXPECT_EQ(f.lvwProdutos.ItemCount(), 2);
}

// With a condition chosen, the form splits the total by itself. Under the custom condition the
// clerk types each instalment, and the form keeps the balance still to be covered.
TEST_F(CounterSaleTest, InstalmentsFollowTheConditionAndTypedOnesTheBalance) {
  product("P1", 100);
  product("P2", 50);
  Form& f = open();
  f.cmdLIVRE_Novo_Pedido_Click();
  f.cboDET_Condicao_Pagamento.SetListIndex(1);
  // The unit price is typed because the condition would otherwise raise P1 to 105,00. At exactly
  // 100,00 the shares are 33,33, 33,33 and 33,34.
  add_item(f, "P1", "1", "100");
  ASSERT_EQ(f.Parcelas().size(), 3u);
  // The remainder of 3 × 33,3333 % goes to the last instalment.
  EXPECT_EQ(f.Parcelas()[0].amount, vb::Currency::from_double(33.33));
  EXPECT_EQ(f.Parcelas()[2].amount, vb::Currency::from_double(33.34));
  EXPECT_EQ(f.panDuplicatas_Saldo.Caption(), "0,00");
  // The custom condition: typed instalments against the pending balance.
  f.cboDET_Condicao_Pagamento.SetListIndex(0);
  EXPECT_TRUE(f.Parcelas().empty());
  f.txtDuplicatas_Dias.SetText("0");
  // One cent above the pending 100,00 is enough to be refused, and the refused instalment is not
  // added.
  f.txtDuplicatas_Valor.SetText("100,01");
  host.answer("Valor superior ao saldo pendente!", ui::vbOK);
  f.cmdDuplicatas_ADD_Click();
  EXPECT_TRUE(f.Parcelas().empty());
  // After 60 is accepted the form proposes the remaining 40,00 itself, so the next click completes
  // the balance without anything being typed.
  f.txtDuplicatas_Valor.SetText("60");
  f.cmdDuplicatas_ADD_Click();
  EXPECT_EQ(f.txtDuplicatas_Valor.Text(), "40,00");
  f.cmdDuplicatas_ADD_Click();
  EXPECT_EQ(f.Parcelas().size(), 2u);
  EXPECT_EQ(f.panDuplicatas_Saldo.Caption(), "0,00");
  // A change of the total clears typed instalments.
  add_item(f, "P2", "1");
  EXPECT_TRUE(f.Parcelas().empty());
}

// The checks do not stop at the first problem: they gather every message and show them together.
// The comparison is on the whole vector, so the order of the messages is part of what is tested.
TEST_F(CounterSaleTest, TheChecksBeforeSavingListEveryProblemAndSaveNothing) {
  // Marks every movement type as VALE, so the type the new budget starts with is one, whichever it
  // is. Together with the default consumer this triggers the first message.
  conn().execute("UPDATE Moviment_Type SET moty_vale = 1");
  Form& f = open();
  f.cmdLIVRE_Novo_Orcamento_Click();
  // Index -1 leaves the combo without a choice, which undoes the defaults a new document comes
  // with.
  f.cboDET_Vendedor.SetListIndex(-1);
  f.cboDET_Condicao_Pagamento.SetListIndex(-1);
  // The special order adds the last two demands, internal notes and an expected date; both fields
  // are still empty here.
  f.chkEncomenda.SetValue(1);
  watch_pendencies();
  f.Salvar_Documento();
  EXPECT_EQ(pendencies,
            (std::vector<std::string>{
                "Não é permitido utilizar movimento de VALE com cliente 000000-CONSUMIDOR",
                "Campo obrigatório VENDEDOR não preenchido",
                "Campo obrigatório CONDIÇÃO DE PAGAMENTO não preenchido",
                "Nenhum produto foi lançado neste orçamento",
                "O total do orçamento precisa ser superior a zero.",
                "Para salvar Pedido de Encomenda é obrigatório preencher o campo \"Observações "
                "Internas\".",
                "Para salvar Pedido de Encomenda é obrigatório preencher o campo \"Data "
                "Prevista\"."}));
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order_Budget"), "0");
}

// Asks for more than is in stock and expects the save to be refused with a message that names
// product, requested quantity and available quantity.
TEST_F(CounterSaleTest, TheStockCheckCountsWhatTheOrderAlreadyHolds) {
  // The last argument is the stock, 5, against the 8,5 keyed below.
  product("P1", 10, 0, 5);
  Form& f = open();
  f.cmdLIVRE_Novo_Pedido_Click();
  add_item(f, "P1", "8,5");
  host.answer(1);
  f.Salvar_Documento();
  ASSERT_FALSE(host.dialogs().empty());
  // Searches within the last dialog instead of comparing all of it, since the product line is only
  // part of the text. The whole text is printed if the line is missing.
  EXPECT_NE(host.dialogs().back().text.find("P1 - Produto P1 - Solicitado: 8,50 - Disponível: "
                                            "5,00"),
            std::string::npos)
      << host.dialogs().back().text;
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order"), "0");
}

// One save stores the header, items and instalments, marks the quantities as released, gives back
// the number's reservation and moves on to the maintenance list.
TEST_F(CounterSaleTest, ASavedOrderKeepsItsNumberAndIsReleasedInOneGo) {
  product("P1", 10);
  product("P2", 4);
  Form& f = open();
  f.cmdLIVRE_Novo_Pedido_Click();
  f.cboDET_Condicao_Pagamento.SetListIndex(1);
  add_item(f, "P1", "2");
  add_item(f, "P2", "1");
  f.txtDET_Desconto_Pedido.SetText("2");
  f.Calcular_Totais();
  // Arms the closing dialog that comes up during the save. It has to be in place before
  // Salvar_Documento, which runs through all its dialogs before it returns.
  close_with_save();
  host.answer("Deseja salvar este  pedido?", ui::vbYes);
  f.Salvar_Documento();
  const std::string key = scalar("SELECT vivi_pkey FROM Sell_Order");
  ASSERT_NE(key, "<none>") << ::testing::PrintToString(host.dialog_texts());
  EXPECT_EQ(scalar("SELECT vivi_docu_numb FROM Sell_Order"), "PVB0000001");
  // Counts only items whose quantities to invoice and checked both equal the ordered one, so 2
  // means that each row was released in full.
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1 AND"
                   " seli_qty_faturar = seli_qty AND seli_qty_conferido = seli_qty",
                   {db::Value(key)}),
            "2");
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order_ToReceive WHERE seto_vivi_fkey = $1",
                   {db::Value(key)}),
            "3");
  // 2,00 of the 25,20 before the discount.
  EXPECT_EQ(scalar("SELECT trim_scale(vivi_disc_perc::numeric(19,4))::text FROM Sell_Order"),
            "7.9365");
  EXPECT_EQ(f.tabBalcao.Tab(), Form::kManutencao);
  // The maintenance list shows the saved order; the counter has left the document.
  ASSERT_EQ(list_count(f), 1);
  EXPECT_EQ(list_text(f, 0, Form::kManNumero), "PVB0000001");
  EXPECT_FALSE(f.tabBalcao.TabVisible(Form::kDetalhado));
  // The stored order now holds the number itself, so no reservation may remain.
  EXPECT_EQ(scalar("SELECT count(*) FROM VOQ_CodeAllocation"), "0");
}

// A number can be stored by someone else between its reservation and the save. The clerk decides:
// No leaves the document unsaved under its old number, Yes takes the next free one.
TEST_F(CounterSaleTest, ANumberTakenMeanwhileIsAskedAboutAndTheNextOneIsStored) {
  product("P1", 10);
  Form& f = open();
  f.cmdLIVRE_Novo_Orcamento_Click();
  f.cboDET_Condicao_Pagamento.SetListIndex(1);
  add_item(f, "P1", "1");
  // Inserted after the form has taken ORB0000001 and past the reservation table, so the form can
  // find out only when it saves.
  conn().execute(
      "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_ente, sebu_site, sebu_docu_numb) VALUES"
      " ('B1', '01', '001', 'ORB0000001')");
  host.answer("Deseja salvar este  orçamento?", ui::vbYes);
  host.answer(
      "Já existe um orçamento com o código ORB0000001. Deseja alterar para o próximo "
      "disponível?",
      ui::vbNo);
  f.Salvar_Documento();
  // The 1 is the row inserted above; the form's own budget has not been stored.
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order_Budget"), "1");
  EXPECT_EQ(f.panCodigo.Caption(), "ORB0000001");
  host.answer("Deseja salvar este  orçamento?", ui::vbYes);
  // The second answer has no text to match and serves the question about the taken number, which
  // follows the one about saving.
  host.answer(ui::vbYes);
  f.Salvar_Documento();
  EXPECT_EQ(f.panCodigo.Caption(), "ORB0000002");
  // Leaves B1 out, so the row read is the form's own and the number stored can be compared with
  // the one shown.
  EXPECT_EQ(scalar("SELECT sebu_docu_numb FROM Sell_Order_Budget WHERE sebu_pkey <> 'B1'"),
            "ORB0000002");
}

// Drives the form through key presses alone, so it covers the focus order as well as the result.
// An extra or missing stop between two fields sends the next text to the wrong control.
TEST_F(CounterSaleTest, TwentyItemsAreKeyedAndSavedWithEnterEscAndF9Alone) {
  for (int i = 1; i <= 20; ++i) product("P" + std::to_string(i), i);
  Form& f = open();
  f.user_key(ui::vbKeyF2);
  ASSERT_EQ(f.tabBalcao.Tab(), Form::kDetalhado);
  for (int i = 1; i <= 20; ++i) {
    // Each added item must bring the focus back to the product field. Checking it first reports
    // the item at which the keyboard flow went wrong, not a later wrong total.
    ASSERT_EQ(f.ActiveControl(), &f.perDET_Produto) << i;
    f.user_type("P" + std::to_string(i));
    f.user_key(ui::vbKeyReturn);  // to the quantity
    f.user_type("2");
    for (int k = 0; k < 4; ++k) f.user_key(ui::vbKeyReturn);  // %, R$, unit price, add
  }
  ASSERT_EQ(f.lvwProdutos.ItemCount(), 20);
  // Prices run from 1 to 20 and each quantity is 2, so the total is 2 × 210 = 420.
  EXPECT_EQ(f.Pegar_Total_Pedido(), vb::Currency::from_units(420));
  // Esc steps back from the discount to the quantity.
  f.user_type("P1");
  f.user_key(ui::vbKeyReturn);
  f.user_key(ui::vbKeyReturn);
  ASSERT_EQ(f.ActiveControl(), &f.txtDET_Desconto_Perc);
  f.user_key(ui::vbKeyEscape);
  EXPECT_NE(f.ActiveControl(), &f.txtDET_Desconto_Perc);
  close_with_save();
  host.answer(ui::vbYes);
  f.user_key(ui::vbKeyF9);
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order_Iten"), "20");
  EXPECT_EQ(scalar("SELECT trim_scale(vivi_valu)::text FROM Sell_Order"), "420");
}

// Each process opens its own form and keys an order, then all save at once. The outcome travels
// back as an integer: 0 is good, 1 means the order is not in the list, 2 that the number shown
// differs from the stored one.
TEST_F(CounterSaleTest, TenWorkstationsSavingOrdersAtOnceNeverShareANumber) {
  product("P1", 10);
  const std::vector<int> outcomes = voq::test::run_as_processes(10, [&](int, const auto& together) {
    // Must come first: it gives the process its own workstation identity before the form opens and
    // reserves a number. Under a shared identity the reservations of different processes would
    // replace one another.
    become_workstation();
    ui_test::TestHost& station = *new ui_test::TestHost;
    Form& f = Forms().renew<Form>();
    f.Show();
    f.cmdLIVRE_Novo_Pedido_Click();
    add_item(f, "P1", "1");
    station.on_modal<Closing>([](Closing& d) { d.cmdSalvar_Click(); });
    // How often a workstation is asked depends on how the saves interleave, so more answers are
    // queued than a single save needs.
    for (int n = 0; n < 20; ++n) station.answer(ui::vbYes);
    // Waits until all processes have got this far, so that the saves overlap instead of running
    // one after another.
    together();
    f.Salvar_Documento();
    if (list_count(f) != 1) return 1;
    // The number shown is the number stored (read on this workstation's own connection).
    db::Recordset rs =
        Session().Connection().open("SELECT vivi_docu_numb FROM Sell_Order WHERE vivi_pkey = $1",
                                    {db::Value(list_text(f, 0, Form::kManPkey))});
    return !rs.EOF_() && rs.Fields(0).Value().text_or_empty() == f.panCodigo.Caption() ? 0 : 2;
  });
  EXPECT_EQ(outcomes, std::vector<int>(10, 0));
  // Ten distinct numbers with PVB0000010 as the highest also mean that the series has no gap: a
  // number skipped during the race would push the maximum higher.
  EXPECT_EQ(scalar("SELECT count(DISTINCT vivi_docu_numb) FROM Sell_Order"), "10");
  EXPECT_EQ(scalar("SELECT max(vivi_docu_numb) FROM Sell_Order"), "PVB0000010");
}

}  // namespace
}  // namespace sales::test

namespace sales::test {
namespace {

using counter_sale::cell;
namespace col = counter_sale::col;

// The tax withheld is the branch rate on the service items alone, and only for a customer marked
// as withholding it.
TEST_F(CounterSaleTest, TheIssTheCustomerWithholdsIsTheBranchRateOnTheServices) {
  // The last argument makes S1 and S2 services. Their sum of 133,33 at 5 % is 6,6665, rounded to
  // 6,67; with the goods of G1 included it would be 31,67.
  product("S1", 100, 0, 0, true);
  product("S2", 33.33, 0, 0, true);
  product("G1", 500);
  conn().execute("UPDATE Customer SET cust_retem_issqn = 1 WHERE cust_pkey = '01000001'");
  conn().execute("UPDATE Site SET site_aliquota_issqn = 5 WHERE site_code = '001'");
  Form& f = open();
  f.cmdLIVRE_Novo_Pedido_Click();
  for (const char* code : {"S1", "S2", "G1"}) add_item(f, code, "1");
  struct Case {
    const char* customer;
    double expected;
  };
  // The customer is passed as an argument, so both cases run on the same open order. Customer
  // 01000000 has no withholding mark and gives 0 despite the services.
  for (const Case& c : {Case{"01000001", 6.67}, Case{"01000000", 0}})
    EXPECT_DOUBLE_EQ(f.Calcular_ISS_Retido(c.customer, "001"), c.expected) << c.customer;
  // The new rate takes effect while the order stays open, so the rate is read at the call and not
  // kept from when the document was started.
  conn().execute("UPDATE Site SET site_aliquota_issqn = 0");
  EXPECT_DOUBLE_EQ(f.Calcular_ISS_Retido("01000001", "001"), 0);
}

// Saves an order, opens it again from the maintenance list and compares it, then repeats the
// opening after part of it was invoiced and after a quantity was cancelled.
TEST_F(CounterSaleTest, ASavedOrderReopensAsStoredAndLocksOnceInvoiced) {
  product("P1", 10);
  product("P2", 4);
  Form& f = open();
  f.cmdLIVRE_Novo_Pedido_Click();
  f.cboDET_Condicao_Pagamento.SetListIndex(1);
  add_item(f, "P1", "2", "9");
  add_item(f, "P2", "1");
  f.txtMemo.SetText("Entregar à tarde");
  close_with_save();
  host.answer(ui::vbYes);
  f.Salvar_Documento();
  ASSERT_EQ(list_count(f), 1);
  select_row(f, 0);
  run_command(f, Form::kBarDetalhes);
  EXPECT_EQ(f.tabBalcao.Tab(), Form::kDetalhado);
  EXPECT_EQ(f.panCodigo.Caption(), "PVB0000001");
  ASSERT_EQ(f.lvwProdutos.ItemCount(), 2);
  EXPECT_EQ(cell(f.lvwProdutos.Item(1), col::Unitario), "9,00");
  // A filled key marks the row as already stored; in a newly added row this column is empty.
  EXPECT_FALSE(cell(f.lvwProdutos.Item(1), col::ItemPkey).empty());
  EXPECT_EQ(f.txtMemo.Text(), "Entregar à tarde");
  EXPECT_EQ(f.Parcelas().size(), 3u);
  EXPECT_TRUE(f.tabBalcao.TabVisible(Form::kSalvar));
  EXPECT_TRUE(f.cmdDET_Adicionar.Enabled());
  // Invoiced in part: it opens locked, and cannot be saved again.
  conn().execute("UPDATE Sell_Order_Iten SET seli_qty_faturado = 1 WHERE seli_prod_fkey = 'P2'");
  f.tabBalcao.SetTab(Form::kManutencao);  // a saved document is left without a question
  // The list is read again and the row selected anew before opening, so the form works from the
  // changed order.
  f.cmdMAN_Atualizar.Click();
  select_row(f, 0);
  run_command(f, Form::kBarDetalhes);
  EXPECT_FALSE(f.tabBalcao.TabVisible(Form::kSalvar));
  EXPECT_FALSE(f.cmdDET_Adicionar.Enabled());
  // An order with a cancelled quantity is not opened.
  conn().execute("UPDATE Sell_Order_Iten SET seli_qty_cancelado = 1 WHERE seli_prod_fkey = 'P1'");
  host.answer("Este pedido encontra-se cancelado e não pode ser detalhado.", ui::vbOK);
  f.Detalhar_Documento(scalar("SELECT vivi_pkey FROM Sell_Order"));
}

// A changed order and its release for invoicing are one save: a release that fails keeps
// nothing of the change.
TEST_F(CounterSaleTest, AChangedOrderIsSavedWithItsReleaseOrNotAtAll) {
  product("P1", 10);
  Form& f = open();
  f.cmdLIVRE_Novo_Pedido_Click();
  f.cboDET_Condicao_Pagamento.SetListIndex(1);
  add_item(f, "P1", "2");
  f.txtMemo.SetText("Primeira");
  close_with_save();
  host.answer(ui::vbYes);
  f.Salvar_Documento();
  ASSERT_EQ(list_count(f), 1) << ::testing::PrintToString(host.dialog_texts());
  // The first save already released the order, so the quantities go back to 0. The trigger raises
  // only when the checked quantity goes from 0 to more than 0, which lets other item updates pass
  // and hits the release step.
  conn().execute_script(
      "UPDATE Sell_Order_Iten SET seli_qty_faturar = 0, seli_qty_conferido = 0;"
      "CREATE FUNCTION refuse_release() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
      " IF COALESCE(OLD.seli_qty_conferido, 0) = 0 AND NEW.seli_qty_conferido > 0 THEN RAISE"
      " EXCEPTION 'liberação recusada'; END IF; RETURN NEW; END $$;"
      "CREATE TRIGGER refuse_release BEFORE UPDATE ON Sell_Order_Iten FOR EACH ROW EXECUTE"
      " FUNCTION refuse_release();");
  select_row(f, 0);
  run_command(f, Form::kBarDetalhes);
  ASSERT_EQ(f.tabBalcao.Tab(), Form::kDetalhado);
  f.txtMemo.SetText("Alterada");
  close_with_save();
  host.answer(ui::vbYes);
  // Answers the error message that the refused release brings up.
  host.answer(ui::vbOK);
  f.Salvar_Documento();
  // The old memo is the proof: had the order been committed before its release, Alterada would be
  // stored with nothing released.
  EXPECT_EQ(scalar("SELECT vivi_memo FROM Sell_Order"), "Primeira");
  EXPECT_EQ(scalar("SELECT sum(seli_qty_faturar)::int FROM Sell_Order_Iten"), "0");
  // Without the failure the change and the release are saved together.
  conn().execute("DROP TRIGGER refuse_release ON Sell_Order_Iten");
  // Whether the form stays in the document after the failure is left open here. If it does, the
  // changed memo is still in the field; if not, the order is opened and the memo typed again.
  if (f.tabBalcao.Tab() != Form::kDetalhado) {
    select_row(f, 0);
    run_command(f, Form::kBarDetalhes);
    f.txtMemo.SetText("Alterada");
  }
  close_with_save();
  host.answer(ui::vbYes);
  f.Salvar_Documento();
  EXPECT_EQ(scalar("SELECT vivi_memo FROM Sell_Order"), "Alterada");
  // The 2 is the ordered quantity of P1, released by the same save that stored the memo.
  EXPECT_EQ(scalar("SELECT sum(seli_qty_faturar)::int FROM Sell_Order_Iten"), "2");
}

// A delivery can be finished only after it was started, and each step is recorded once. Refused
// steps show a message and leave the stored times alone.
TEST_F(CounterSaleTest, ADeliveryStartsAndFinishesOnceOnTheServerClock) {
  conn().execute(
      "INSERT INTO Sell_Order (vivi_pkey, vivi_ente, vivi_site, vivi_docu_numb, vivi_regi_date)"
      " VALUES ('V1', '01', '001', 'PVB0000001', GETDATE())");
  Form& f = open();
  f.RefreshGrid_Pedidos("V1");
  select_row(f, 0);
  host.answer("A entrega ainda não foi iniciada.", ui::vbOK);
  f.Concluir_Entrega();
  EXPECT_EQ(scalar("SELECT vivi_delivery_end FROM Sell_Order"), "<null>");
  f.Iniciar_Entrega();  // recorded: the grid shows it, no message
  const std::string started = scalar("SELECT vivi_delivery_start::text FROM Sell_Order");
  // The list is loaded again and the row selected before the next step, so that the form sees the
  // recorded start.
  f.RefreshGrid_Pedidos("V1");
  select_row(f, 0);
  host.answer("A entrega já foi iniciada.", ui::vbOK);
  f.Iniciar_Entrega();
  // Comparing the full timestamp shows that the second attempt did not move the start; checking
  // only that it is filled would miss that.
  EXPECT_EQ(scalar("SELECT vivi_delivery_start::text FROM Sell_Order"), started);
  f.Concluir_Entrega();
  f.RefreshGrid_Pedidos("V1");
  select_row(f, 0);
  host.answer("A entrega já foi concluída.", ui::vbOK);
  f.Concluir_Entrega();
  EXPECT_NE(scalar("SELECT vivi_delivery_end FROM Sell_Order"), "<null>");
}

// Calls the store function directly, without a form, so no grid contents can turn a workstation
// away. The decision has to fall in the database, where exactly one of the two starts may count.
TEST_F(CounterSaleTest, TwoWorkstationsStartingOneDeliveryRecordItOnce) {
  conn().execute(
      "INSERT INTO Sell_Order (vivi_pkey, vivi_ente, vivi_site, vivi_docu_numb, vivi_regi_date)"
      " VALUES ('V1', '01', '001', 'PVB0000001', GETDATE())");
  std::vector<int> outcomes = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    together();
    return static_cast<int>(counter_sale::start_delivery("V1"));
  });
  // Which process wins is a matter of chance, so the outcomes are sorted before they are compared.
  std::sort(outcomes.begin(), outcomes.end());
  EXPECT_EQ(outcomes,
            (std::vector<int>{static_cast<int>(counter_sale::DeliveryStep::Recorded),
                              static_cast<int>(counter_sale::DeliveryStep::AlreadyStarted)}));
}

}  // namespace
}  // namespace sales::test

namespace sales::test {
namespace {

// Covers the search text, the switch between products and services, the final price shown, and the
// handover of the selected product to the item entry.
TEST_F(CounterSaleTest, ThePriceListFindsProductsSafelyAndGivesOneToTheItemEntry) {
  product("A1", 10, 20);
  product("A2", 30);
  product("S1", 50, 0, 0, true);
  // The two descriptions differ in accents, in a quote and in a percent sign. The doubled quotes
  // are SQL escapes; the stored text has single ones.
  conn().execute_script(
      "UPDATE Product SET prod_type = '2';"
      "UPDATE Product SET prod_desc = 'AÇÃO D''ÁGUA 50%' WHERE prod_pkey = 'A1';"
      "UPDATE Product SET prod_desc = 'ACAO 50 GRAUS' WHERE prod_pkey = 'A2';"
      "INSERT INTO customer_price (cupr_pkey, cupr_prod_fkey, cupr_cust_fkey, cupr_pric)"
      " VALUES ('CP1', 'A1', '01000000', 7);");
  Form& f = open();
  f.cmdLIVRE_Novo_Pedido_Click();
  f.user_key(ui::vbKeyF4);
  ASSERT_EQ(f.tabBalcao.Tab(), Form::kListaPreco);
  struct Case {
    const char* typed;
    std::vector<std::string> codes;
  };
  // Searching ignores case and accents, so acao finds both, with A2 first. The text 50% must find
  // A1 alone: read as a wildcard, the percent sign would let A2 in as well. An empty text lists
  // all products but not the service S1.
  for (const Case& c : {Case{"acao", {"A2", "A1"}}, Case{"d'ág", {"A1"}}, Case{"50%", {"A1"}},
                        Case{"", {"A2", "A1"}}}) {
    f.txtLP_Busca.SetText(c.typed);
    f.cmdLP_RefreshGrid_Click();
    std::vector<std::string> codes;
    for (int i = 1; i <= f.rptLista_Preco.ItemCount(); ++i)
      codes.push_back(f.rptLista_Preco.Item(i).Text());
    EXPECT_EQ(codes, c.codes) << c.typed;
  }
  f.optBusca_Servicos.SetValue(true);
  f.cmdLP_RefreshGrid_Click();
  ASSERT_EQ(f.rptLista_Preco.ItemCount(), 1);
  EXPECT_EQ(f.rptLista_Preco.Item(1).Text(), "S1");
  // List 2 under a condition that lowers the price: the lowered price is shown.
  f.optBusca_Produtos.SetValue(true);
  f.txtLP_Busca.SetText("d'ág");
  f.cmdLP_RefreshGrid_Click();
  // The final price belongs to the selected row, so a row is selected before the list and
  // condition change.
  f.rptLista_Preco.SetSelectedItem(&f.rptLista_Preco.Item(1));
  // Turns the surcharge into a reduction: 20 on the second list less 5 % is the 19,00 expected.
  conn().execute("UPDATE Installmenting SET tall_acrescimo_preco_perc = -5");
  f.cboLP_Lista_Preco.SetListIndex(1);
  f.cboLP_Condicao_Pagamento.SetListIndex(1);
  EXPECT_EQ(f.panLP_Preco_Final.Caption(), "R$ 19,00");
  // Enter gives the product to the item entry at the customer's contract price.
  f.rptLista_Preco_Enter();
  EXPECT_EQ(f.tabBalcao.Tab(), Form::kDetalhado);
  EXPECT_EQ(f.perDET_Produto.Key(), "A1");
  // The contract price of 7 goes in as it stands; neither the list price nor the 5 % reduction
  // touches it.
  EXPECT_EQ(f.txtDET_Unitario.Text(), "7,00");
}

}  // namespace
}  // namespace sales::test

namespace sales::test {
namespace {

// Walks through the refusals in the order the form checks them, first the professional and then
// the payment condition, and saves the one accepted entry with the order.
TEST_F(CounterSaleTest, ProfessionalsNeedAConditionAndAreSavedAsParticipants) {
  product("P1", 100);
  // Two distributors that differ in status: 2 is accepted by the lookup, 10 is not.
  conn().execute_script(
      "INSERT INTO Distributor (dist_pkey, dist_alia, dist_status) VALUES ('01000007',"
      " 'ARQUITETA ANA', '2'), ('01000008', 'INATIVO', '10');"
      "INSERT INTO Installmenting (tall_pkey, tall_desc) VALUES ('010045', '45 DIAS')");
  Form& f = open();
  f.cmdLIVRE_Novo_Pedido_Click();
  add_item(f, "P1", "1");
  host.answer("Selecione um profissional primeiro.", ui::vbOK);
  f.cmdAdd_Profissional_Click();
  f.perProfissional.SetCode("8");
  f.perProfissional.RaiseLookup(ui::kLookupCode);
  // The failed lookup leaves the description empty, and that is how a code without a valid
  // professional shows.
  EXPECT_EQ(f.perProfissional.Description(), "");  // not an active supplier
  f.perProfissional.SetCode("7");
  f.perProfissional.RaiseLookup(ui::kLookupCode);
  host.answer("Informe a Condição de Pagamento primeiro.", ui::vbOK);
  f.cmdAdd_Profissional_Click();
  f.perPartic_CondPagto.SetCode("45");
  f.perPartic_CondPagto.RaiseLookup(ui::kLookupCode);
  f.txtProfissional_Comissao.SetText("5");
  f.txtProfissional_Valor.SetText("5");
  f.cmdAdd_Profissional_Click();
  ASSERT_EQ(f.Profissionais().size(), 1u);
  EXPECT_EQ(f.perProfissional.Code(), "");
  EXPECT_EQ(f.perPartic_CondPagto.Description(), "45 DIAS");  // kept for the next one
  close_with_save();
  host.answer(ui::vbYes);
  f.Salvar_Documento();
  // Joins the three stored values into one text, so that professional, condition and commission
  // are checked on the same row. The keys are the full ones, not the short codes typed.
  EXPECT_EQ(scalar("SELECT sepa_dist_fkey || '/' || sepa_tall_fkey || '/' ||"
                   " trim_scale(sepa_comissao)::text FROM Sell_Order_Participantes"),
            "01000007/010045/5");
}

}  // namespace
}  // namespace sales::test

namespace sales::test {
namespace {

// The seller chosen in the search dialog, by the start of its alias.
void choose_seller(ui_test::TestHost& host, const std::string& alias) {
  // Registers a handler that runs only when the dialog opens, so this must be called before the
  // action that opens it. The alias is captured by value because the handler runs after this
  // function has returned.
  host.on_modal<frmSearch>([alias](frmSearch& s) {
    s.txtSearch.SetText(alias);
    s.cmdLP_RefreshGrid.user_click();
    // The alias must match exactly one seller. A failed ASSERT leaves only this handler, before
    // the dialog is closed, and not the test that called it.
    ASSERT_EQ(s.rptSearch.Rows().Count(), 1);
    s.rptSearch.user_select(s.rptSearch.Rows().Row(0));
    s.cmdClose.user_click();
  });
}

// Changing the seller needs a release. Once granted, it applies to the ticked orders, resets their
// finished delivery and removes their Pronto_Envio and Pronto_Retorno rows.
TEST_F(CounterSaleTest, TheTickedOrdersChangeSellerTogetherUnderARelease) {
  // The three orders are alike, with seller 01001001 and a finished delivery; V1 and V3 also have
  // an Envio and a Retorno row. V2 serves as the order that must stay untouched.
  conn().execute_script(
      "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('01001002', 'VENDEDORA DOIS');"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_ente, vivi_site, vivi_docu_numb, vivi_regi_date,"
      " vivi_sell_fkey, vivi_cust_fkey, vivi_delivery_start, vivi_delivery_end) SELECT 'V' || n,"
      " '01', '001', 'PVB000000' || n, GETDATE(), '01001001', '01000001', GETDATE(), GETDATE()"
      " FROM generate_series(1, 3) n;"
      "INSERT INTO Pronto_Envio (prsd_pkey, prsd_vivi_fkey) VALUES ('E1', 'V1'), ('E3', 'V3');"
      "INSERT INTO Pronto_Retorno (prrt_prsd_fkey) VALUES ('E1'), ('E3');");
  Form& f = open();
  f.chkExibir_Nao_Faturados.SetValue(0);  // orders without items
  f.RefreshGrid_Pedidos({});
  ASSERT_EQ(list_count(f), 3);
  // The release dialog names the order; it is closed without a release: nothing changes.
  watch_pendencies();
  host.answer(ui::vbOK);  // "Autorização Não Concedida."
  select_row(f, 0);
  run_command(f, Form::kBarVendedor);
  EXPECT_EQ(pendencies, (std::vector<std::string>{"Alteração de Vendedor requer autorização."}));
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order WHERE vivi_sell_fkey = '01001002'"), "0");
  // Released (a manager released it in the dialog): the two ticked orders change, the third
  // (not ticked) does not.
  host.on_modal<frmSecurity_Pendencias>([](frmSecurity_Pendencias& d) {
    d.set_ValidateUserPkey("0000000001");
    d.set_Autorizado(true);
    d.Hide();
  });
  // Ticks rows by key instead of position, so the test does not depend on how the list is sorted.
  // Records count from 0.
  for (int i = 0; i < 3; ++i)
    f.rptPedidos.Records()
        .Record(i)
        .Item(Form::kManCheck)
        .SetChecked(list_text(f, i, Form::kManPkey) != "V2");
  select_row(f, 0);
  choose_seller(host, "VENDEDORA");
  host.answer("Confirma Alteração do Vendedor?", ui::vbYes);
  host.answer("Alteração concluída com sucesso!", ui::vbOK);
  f.Alterar_Vendedor(1, list_text(f, 0, Form::kManPkey));
  // Reads seller and delivery end together: V1 and V3 have the new seller and no end any more, V2
  // keeps both.
  EXPECT_EQ(scalar("SELECT string_agg(vivi_pkey || ':' || vivi_sell_fkey || ':' ||"
                   " (vivi_delivery_end IS NULL)::text, ',' ORDER BY vivi_pkey) FROM Sell_Order"),
            "V1:01001002:true,V2:01001001:false,V3:01001002:true");
  EXPECT_EQ(scalar("SELECT count(*) FROM Pronto_Envio"), "0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Pronto_Retorno"), "0");
}

}  // namespace
}  // namespace sales::test

namespace sales::test {
namespace {

// Both edits work on the selected row of the list and write straight to the order, without opening
// the document.
TEST_F(CounterSaleTest, TheListEditsTheInternalNotesAndAnOrdersDeliveryDate) {
  conn().execute(
      "INSERT INTO Sell_Order (vivi_pkey, vivi_ente, vivi_site, vivi_docu_numb, vivi_regi_date,"
      " vivi_memo_interno) VALUES ('V1', '01', '001', 'PVB0000001', GETDATE(), 'antiga')");
  Form& f = open();
  f.cmdEditar_Obs_Internas_Click();  // no row selected: no dialog
  f.RefreshGrid_Pedidos("V1");
  select_row(f, 0);
  f.rptPedidos_SelectionChanged();
  EXPECT_EQ(f.panMemoInterno.Caption(), "antiga");
  EXPECT_EQ(f.panData_Entrega.Caption(), "N/A");
  host.on_modal<frmMemo>([](frmMemo& d) {
    EXPECT_EQ(d.txtMemo.Text(), "antiga");
    // The blanks around the text are there to be trimmed: the stored note has none.
    d.txtMemo.SetText("  entregar no portão  ");
    d.cmdSave.user_click();
  });
  f.cmdEditar_Obs_Internas_Click();
  EXPECT_EQ(scalar("SELECT vivi_memo_interno FROM Sell_Order"), "entregar no portão");
  host.on_modal<frmGeneric_DateTime>([](frmGeneric_DateTime& d) {
    // The shared date dialog is opened for a date alone, so its time field is hidden.
    EXPECT_FALSE(d.dtpHora.Visible());
    d.dtpData.SetValue(vb::DateTime::from_parts(2030, 5, 20));
    d.cmdOk.user_click();
  });
  f.cmdEditar_Prazo_Click();
  EXPECT_EQ(scalar("SELECT to_char(vivi_data_recebimento, 'DD/MM/YYYY') FROM Sell_Order"),
            "20/05/2030");
  // The panel shows the new date right after the edit, without the list being loaded again by the
  // test.
  EXPECT_EQ(f.panData_Entrega.Caption(), "20/05/2030");
  // Budgets have no delivery date here.
  f.optMAN_Orcamento.SetValue(true);
  f.cmdEditar_Prazo_Click();
}

}  // namespace
}  // namespace sales::test

namespace sales::test {
namespace {

// Runs the command as the menu would, by its name in the registry, and then fetches the form
// instance the command has opened.
TEST_F(CounterSaleTest, TheMenuCommandOpensTheCounterInItsFreePosition) {
  shell::CommandRegistry registry;
  add_sales_commands(registry);
  ASSERT_TRUE(registry.contains("CALL_Vendas_Frente_Loja"));
  (*registry.find("CALL_Vendas_Frente_Loja"))();
  Form& f = Forms().get<Form>();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(f.tabBalcao.Tab(), Form::kLivre);
  EXPECT_EQ(f.Caption(), "VoqMarn 5.0 - Ponto de Venda");
}

}  // namespace
}  // namespace sales::test

namespace sales::test {
namespace {

// Each step loosens or changes one filter and compares the numbers listed, so a difference points
// to that filter.
TEST_F(CounterSaleTest, TheMaintenanceFilterBindsEveryValueAndCountsWholeDays) {
  // V1 lies half a second before midnight and would be lost to a period ending at 23:59:59; V2
  // lies exactly at the start of the day and V3 two days back. V1 has one of two units still to
  // invoice, V2 none, and V3 has no items.
  conn().execute_script(
      "INSERT INTO Sell_Order (vivi_pkey, vivi_ente, vivi_site, vivi_docu_numb, vivi_regi_date,"
      " vivi_sell_fkey, vivi_delivery_start) VALUES"
      " ('V1', '01', '001', 'PVB0000001', date_trunc('day', GETDATE()) + interval '23 hours 59"
      " minutes 59.5 seconds', '01001001', GETDATE()),"
      " ('V2', '01', '001', 'PV%0000002', date_trunc('day', GETDATE()), '01001001', NULL),"
      " ('V3', '01', '001', 'PVB0000003', date_trunc('day', GETDATE()) - interval '2 days',"
      " '01001001', NULL);"
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_qty, seli_qty_faturado)"
      " VALUES ('I1', 'V1', 2, 1), ('I2', 'V2', 1, 1);");
  Form& f = open();
  // Reloads the list with the filters as they stand and collects the document numbers in the order
  // shown.
  const auto listed = [&] {
    f.RefreshGrid_Pedidos({});
    std::vector<std::string> numbers;
    for (int i = 0; i < list_count(f); ++i) numbers.push_back(list_text(f, i, Form::kManNumero));
    return numbers;
  };
  // Today, pending only (the default): V1 (issued in the last second of the day) only.
  EXPECT_EQ(listed(), (std::vector<std::string>{"PVB0000001"}));
  EXPECT_EQ(list_text(f, 0, Form::kManEntregaConcluida), "**PENDENTE");
  f.chkExibir_Nao_Faturados.SetValue(0);
  EXPECT_EQ(listed(), (std::vector<std::string>{"PV%0000002", "PVB0000001"}));
  EXPECT_EQ(list_text(f, 0, Form::kManEntregaIniciada), "**PARADO");
  // A typed "%" is a character, not a wildcard; a quote breaks nothing.
  f.txtMAN_Pedido.SetText("%");
  EXPECT_EQ(listed(), (std::vector<std::string>{"PV%0000002"}));
  f.txtMAN_Pedido.SetText("'");
  EXPECT_TRUE(listed().empty());
  // No start date: no period.
  f.txtMAN_Pedido.SetText({});
  // An empty start date drops the period altogether, so V3 from two days ago joins the other two.
  f.dtpMAN_Inicio.SetValue(std::nullopt);
  EXPECT_EQ(listed().size(), 3u);
}

}  // namespace
}  // namespace sales::test

namespace sales::test {
namespace {

// Choosing a customer fills the history with items from sales only, cut at twenty rows.
TEST_F(CounterSaleTest, TheCustomersLastTwentyItemsShowWhenTheCustomerIsChosen) {
  // V1 is a sale with 25 items, more than the limit. V2 has the last two items but a movement type
  // that is not a sale, so its number must not appear.
  conn().execute_script(
      "UPDATE Moviment_Type SET moty_venda = 1;"
      "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_venda) VALUES"
      " ('01DEVO', 'DEVOLUCAO', 'E', 0);"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey, vivi_moty_fkey,"
      " vivi_regi_date) VALUES ('V1', '0000000001', '01000001', '01VEND', GETDATE()),"
      " ('V2', '0000000002', '01000001', '01DEVO', GETDATE());"
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_desc, seli_qty_total,"
      " seli_unit_pric) SELECT 'I' || n, CASE WHEN n <= 25 THEN 'V1' ELSE 'V2' END, 'Item ' || n,"
      " 1.23456, 10 FROM generate_series(1, 27) n;");
  Form& f = open();
  f.cmdLIVRE_Novo_Pedido_Click();
  EXPECT_EQ(f.rptHistorico.ItemCount(), 0);  // the consumer shows no history
  // Set before the customer is chosen, because that choice is what loads the history.
  f.optHistorico_Vendas.SetValue(true);
  f.perDET_Customer.SetCode("1");
  f.perDET_Customer.RaiseLookup(ui::kLookupCode);
  ASSERT_EQ(f.rptHistorico.ItemCount(), 20);  // twenty items, of the sale only
  EXPECT_EQ(f.rptHistorico.Item(1).SubItems(1), "0000000001");
  // The history shows quantities with four decimals, so 1.23456 is rounded up to 1,2346.
  EXPECT_EQ(f.rptHistorico.Item(1).SubItems(3), "1,2346");
  EXPECT_EQ(f.rptHistorico.Column(2).Text(), "Pedido");
}

}  // namespace
}  // namespace sales::test

namespace sales::test {
namespace {

// Tests the list, the limits of the time bands and the chart on the same orders.
TEST_F(CounterSaleTest, TheDashboardListsOpenDeliveriesByTheirTrafficLight) {
  // The expected waits count up to 10:00 on the 10th: V2 started at 09:45 and waits 15 minutes, V3
  // started at 09:20 and waits 40. V4 is dated the next day and V1 has no start, so both show a
  // dash. E1 has two answers, and the later one, PRONTO, must be shown.
  conn().execute_script(
      "INSERT INTO Sell_Order (vivi_pkey, vivi_ente, vivi_site, vivi_docu_numb, vivi_regi_date,"
      " vivi_sell_fkey, vivi_delivery_start, vivi_delivery_end) VALUES"
      " ('V1', '01', '001', 'PVB0000001', '2026-03-10 09:00', '01001001', NULL, NULL),"
      " ('V2', '01', '001', 'PVB0000002', '2026-03-10 09:00', '01001001',"
      "   '2026-03-10 09:45', NULL),"
      " ('V3', '01', '001', 'PVB0000003', '2026-03-10 09:00', '01001001',"
      "   '2026-03-10 09:20', NULL),"
      " ('V4', '01', '001', 'PVB0000004', '2026-03-11 10:00', '01001001',"
      "   '2026-03-10 10:00', NULL),"
      " ('V5', '01', '001', 'PVB0000005', '2026-03-10 09:00', '01001001',"
      "   '2026-03-10 08:00', '2026-03-10 10:00'),"
      " ('V6', '01', '001', 'PVB0000006', '2026-02-28 10:00', '01001001', NULL, NULL);"
      "INSERT INTO Pronto_Respostas (prrp_pkey, prrp_desc) VALUES (1, 'PRONTO'), (2, 'AGUARDA');"
      "INSERT INTO Pronto_Envio (prsd_pkey, prsd_vivi_fkey) VALUES ('E1', 'V2');"
      "INSERT INTO Pronto_Retorno (prrt_prsd_fkey, prrt_prrp_fkey, prrt_data_retorno) VALUES"
      " ('E1', 2, '2026-03-10 09:58'), ('E1', 1, '2026-03-10 09:59');");
  Form& f = open();
  f.Atualizar_Gerenciamento();
  // Puts number, wait and answer of each row into one text, so that a single comparison covers
  // both the contents and the order.
  std::vector<std::string> rows;
  for (int i = 1; i <= f.rptGerenciamento.ItemCount(); ++i) {
    ui::ListItem& r = f.rptGerenciamento.Item(i);
    rows.push_back(r.SubItems(2) + " " + r.SubItems(7) + " " + r.SubItems(1));
  }
  // Longest first; finished (V5) and older (V6) orders are not listed.
  EXPECT_EQ(rows, (std::vector<std::string>{"PVB0000001 - ", "PVB0000003 40 Min ",
                                            "PVB0000002 15 Min 1 - PRONTO", "PVB0000004 - "}));
  struct Case {
    bool started;
    long long minutes;
    int band;
  };
  // Each limit belongs to the band above it: 15 is already band 3, 20 band 4 and 30 band 5. Not
  // started is band 0 whatever the minutes, and a negative wait, meaning scheduled for later, is
  // band 1.
  for (const Case& c : {Case{false, 0, 0}, Case{true, -1, 1}, Case{true, 0, 2}, Case{true, 15, 3},
                        Case{true, 20, 4}, Case{true, 30, 5}})
    EXPECT_EQ(Form::delivery_band(c.started, c.minutes), c.band) << c.minutes;
  // One bar per band: one not informed, one scheduled, one of 15 to 20, one above 30.
  EXPECT_EQ(f.chartBarras.Series(1).points[0].value, 1);  // "Não Informados"
  EXPECT_EQ(f.chartBarras.Series(0).points[0].value, 1);  // "Agendados"
  EXPECT_EQ(f.chartBarras.Series(5).points[0].value, 1);  // "Acima de 30 Minutos"
}

}  // namespace
}  // namespace sales::test

namespace sales::test {
namespace {

// Switching the branch while a new document is open renews its number and its seller list, but
// keeps the seller already chosen if the new branch offers the same one.
TEST_F(CounterSaleTest, AnotherBranchGivesANewDocumentItsNumberSeriesAndSellers) {
  // Site 002 already has number 41, so its series continues at 42. ZECA's user belongs to 002 and
  // may not change branch, while the session's user may, which makes the latter's seller available
  // at both.
  conn().execute_script(
      "INSERT INTO Site (site_pkey, site_code, site_alia, site_stat) VALUES ('002', '002',"
      " 'LOJA', 'SP');"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_ente, vivi_site, vivi_docu_numb) VALUES"
      " ('V1', '01', '002', 'PVB0000041');"
      "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('01001009', 'ZECA');"
      "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_empl_fkey, cuse_filial_default,"
      " cuse_alternar_filial) VALUES ('0000000009', 'ZECA', '01001009', '002', 0);"
      "UPDATE VOQ_User SET cuse_alternar_filial = 1 WHERE cuse_pkey = '0000000001';");
  Form& f = open();
  ASSERT_GE(f.cboFilial.ListCount(), 2);
  f.cmdLIVRE_Novo_Pedido_Click();
  EXPECT_EQ(f.panCodigo.Caption(), "PVB0000001");
  EXPECT_EQ(f.cboDET_Vendedor.ListCount(), 1);  // ZECA sells at 002 only
  // Finds the branch by its key, as the position in the combo is not fixed; selecting it is what
  // triggers the change.
  for (int i = 0; i < f.cboFilial.ListCount(); ++i)
    if (f.cboFilial.ItemKey(i) == "002") f.cboFilial.SetListIndex(i);
  EXPECT_EQ(f.panCodigo.Caption(), "PVB0000042");
  // The only reservation left is the one for 002, so the number taken at 001 was given back with
  // the change.
  EXPECT_EQ(scalar("SELECT string_agg(coda_code::text, ',') FROM VOQ_CodeAllocation"),
            "002PVB0000042");
  EXPECT_EQ(f.cboDET_Vendedor.ListCount(), 2);
  EXPECT_EQ(f.seller_key(), "01001001");  // the user's own seller stays chosen
}

}  // namespace
}  // namespace sales::test

namespace sales::test {
namespace {

TEST_F(CounterSaleTest, F6OpensTheOneOffProductOnlyWhereTheCompanyOffersIt) {
  Form& f = open();
  f.cmdLIVRE_Novo_Pedido_Click();
  f.user_key(ui::vbKeyF6);  // not offered: nothing opens
  setting("ERP_FL_BTN_PRD_DSCRTV", "1");
  // Starting another document is what makes the form take up the setting just changed; the button
  // is then enabled.
  f.cmdLIVRE_Novo_Pedido_Click();
  ASSERT_TRUE(f.cmdDescartavel.Enabled());
  // The product form opens (it asks for the special products' manufacturer); given up there,
  // the item entry stays empty.
  host.answer(ui::vbOK);
  host.answer("Confirma desistência?", ui::vbYes);
  host.on_modal<direct_sale::frm_DirectSell>(
      [](direct_sale::frm_DirectSell& d) { d.cmdCancelar.user_click(); });
  f.user_key(ui::vbKeyF6);
  EXPECT_TRUE(f.perDET_Produto.Description().empty());
}

}  // namespace
}  // namespace sales::test

namespace sales::test {
namespace {

// Opens the tinting dialog twice: once given up, which must leave the entry empty, and once saved,
// which must put the new product there.
TEST_F(CounterSaleTest, TheTintingButtonPutsTheColourItCreatedIntoTheItemEntry) {
  // TPL is flagged as the template for tinted products, and BASE18 is an ordinary product to serve
  // as the base.
  conn().execute_script(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_type,"
      " prod_sc_produto) VALUES ('TPL', 'SC-TPL', 'MODELO', 'GL', '2', 1),"
      " ('BASE18', 'B18', 'BASE 18L', 'GL', '2', 0);");
  setting("ERP_FL_BTN_SELFCOLOR", "1");
  Form& f = open();
  f.cmdLIVRE_Novo_Pedido_Click();
  ASSERT_TRUE(f.cmdSelfColor.Enabled());
  // Given up, the item entry stays as it was.
  host.on_modal<products::frmProduct_SelfColor>(
      [](products::frmProduct_SelfColor& d) { d.cmdClose.user_click(); });
  f.cmdSelfColor.user_click();
  EXPECT_TRUE(f.perDET_Produto.Code().empty());
  // With this setting on, the dialog can be saved with just a base chosen, as the handler below
  // does.
  setting("PROD_SELF_NO_COLORANTE", "1");
  host.answer("Confirma criação desta cor personalizada?", ui::vbYes);
  host.on_modal<products::frmProduct_SelfColor>([](products::frmProduct_SelfColor& d) {
    // The base is looked up by its bar code, not by its key BASE18.
    d.perBase.SetCode("B18");
    d.perBase.RaiseLookup(ui::kLookupCode);
    d.cmdSave.user_click();
  });
  f.cmdSelfColor.user_click();
  // The code is that of the newly created product, not of the base, while the description is taken
  // over from the base.
  EXPECT_EQ(f.perDET_Produto.Code(), "SCPC0000001");
  EXPECT_EQ(f.perDET_Produto.Description(), "BASE 18L");
}

}  // namespace
}  // namespace sales::test
