// The entry form of budgets and orders through the headless Host on the test database: layout
// per type and read-only mode, the item line's computation, the installment plan, saving and
// loading, and the faults the save mends.
#include <gtest/gtest.h>

#include "platform/ui/constants.h"
#include "platform/vb/format.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

using namespace order_entry::cells;

// Reads the text a cell stores, through the cells helper text(). The row is an index into
// Records(), counted from 0, so it does not depend on what the grid displays.
std::string cell_text(ui::ReportControl& grid, int row, int col) {
  return text(grid.Records().Record(row), col);
}
// Reads what the user sees in the cell, currency sign and unit included, such as "R$ 333,33" or
// "30 Dias". Use it where the formatting itself is under test, and cell_text for plain values such
// as keys.
std::string cell_caption(ui::ReportControl& grid, int row, int col) {
  return grid.Records().Record(row).Item(col).Caption();
}

TEST_F(OrderEntryTest, EachTypeHasItsLayout) {
  // The two types get different texts, so the delivery field shows which type's setting was used.
  setting("SEBU_MEMO_ENTREGA", "Entrega em 10 dias");
  setting("VIVI_MEMO_ENTREGA", "Entrega imediata");
  auto f = open_form(1);
  EXPECT_EQ(f->Caption(), " Orçamento");
  EXPECT_EQ(f->tabPedido_Orcamento.TabCaption(0), "&Dados do Orçamento");
  EXPECT_FALSE(f->tabPedido_Orcamento.TabVisible(5));
  EXPECT_TRUE(f->tabPedido_Orcamento.TabVisible(7));
  EXPECT_EQ(f->txtPrazoEntrega.Text(), "Entrega em 10 dias");
  EXPECT_EQ(f->rptItens.Columns().Find(item_col::Convertido)->Caption(), "Pedido");
  EXPECT_FALSE(f->rptItens.Columns().Find(item_col::Cancelado)->Visible());
  EXPECT_TRUE(f->txtDeli_Days.Visible());
  // The same instance turned into an order.
  f->SetTipoDocumento(2);
  EXPECT_EQ(f->Caption(), " Pedido de Venda");
  EXPECT_TRUE(f->tabPedido_Orcamento.TabVisible(5));
  EXPECT_FALSE(f->tabPedido_Orcamento.TabVisible(7));
  EXPECT_EQ(f->cboConsulta_Item.List(0), "Último Preço de Pedido");
  // The field already held the budget's text, so changing the type must replace a default set
  // earlier, not just fill an empty field.
  EXPECT_EQ(f->txtPrazoEntrega.Text(), "Entrega imediata");
  EXPECT_EQ(f->rptItens.Columns().Find(item_col::Entrega)->Caption(), "Data Entrega");
  EXPECT_TRUE(f->txtOrcamento_Origem.Visible());
  // The item grid has been laid out for both types by now. Columns appended by the second layout,
  // instead of reused or rebuilt, would push the count above item_col::Count.
  EXPECT_EQ(f->rptItens.Columns().Count(), item_col::Count);
}

// Loads the form without open_form, so no type is given before Load and the form must settle on 2
// by itself.
TEST_F(OrderEntryTest, UntypedFormBecomesAnOrderWithoutSaveButton) {
  frmPedVenda f;
  f.Load();
  EXPECT_EQ(f.TipoDocumento(), 2);
  EXPECT_FALSE(f.cmdSave.Visible());
  // The key is given with blanks around it to tell the two readers apart: CurrentKey trims them,
  // RawCurrentKey returns the text as it was set.
  f.SetCurrentKey("  K1 ");
  EXPECT_EQ(f.CurrentKey(), "K1");
  EXPECT_EQ(f.RawCurrentKey(), "  K1 ");
}

// Read-only disables every control that edits the document, the grids' editing too, and a
// later Updatable True does not undo it.
TEST_F(OrderEntryTest, ReadOnlyDisablesEveryEditingControl) {
  auto f = open_form(2);
  f->SetUpdatable(false);
  f->SetUpdatable(true);
  EXPECT_FALSE(f->cmdSave.Visible());
  EXPECT_FALSE(f->cmdSave_Manter.Visible());
  // Walks the form's own control list, so a control added later is checked too without changing
  // this test.
  for (ui::Control* c : f->Controls()) {
    // These three stay usable in read-only mode, since they do not edit the document. They must
    // leave the loop here, because the switch below expects every command button to be disabled.
    if (c == &f->cmdCancelar || c->Name() == "cmdCliente" || c == &f->cmdCRM) {
      EXPECT_TRUE(c->Enabled()) << c->Name();
      continue;
    }
    switch (c->kind()) {
      case ui::ControlKind::TextBox:
      case ui::ControlKind::ComboBox:
      case ui::ControlKind::CheckBox:
      case ui::ControlKind::CommandButton:
      case ui::ControlKind::OptionButton:
      case ui::ControlKind::CodeDescription:
      case ui::ControlKind::DatePicker:
        EXPECT_FALSE(c->Enabled()) << c->Name();
        break;
      default:
        break;
    }
  }
  // The switch does not cover grids, so the item grid's editing is checked apart.
  EXPECT_FALSE(f->rptItens.AllowEdit());
  EXPECT_FALSE(f->KeyPreview());
}

// One computation: the second row of fields is the input, with `typed` as the unit price entered,
// and the last row is the expected result. Mode 2 derives the price from the discount, mode 1 the
// discount from the price.
struct LineCase {
  const char* name;
  int mode;
  double qty, typed, discount, list, ipi;
  double unit, discount_out, total, ipi_value;
};

TEST_F(OrderEntryTest, ItemLineByMode) {
  // In the first case 10 % off a list of 100 gives 90, three units make 270, and 5 % IPI on that
  // is 13.5. A typed 85 gives a discount of 15, and 120 gives -20, so prices above the list are
  // not clamped. A zero price also clears the discount of 7. With a zero list nothing can be
  // derived, so both typed values stay and only the total is computed: 2 × 40 = 80.
  const LineCase cases[] = {
      {"desconto dá o preço", 2, 3, 0, 10, 100, 5, 90, 10, 270, 13.5},
      {"preço dá o desconto", 1, 1, 85, 0, 100, 0, 85, 15, 85, 0},
      {"preço zero, desconto zero", 1, 1, 0, 7, 100, 0, 0, 0, 0, 0},
      {"preço acima da lista", 1, 1, 120, 0, 100, 0, 120, -20, 120, 0},
      {"sem lista o preço fica", 2, 2, 40, 10, 0, 0, 40, 10, 80, 0},
      {"sem lista o desconto fica", 1, 1, 40, 7, 0, 0, 40, 7, 40, 0},
  };
  auto f = open_form(2);
  fill_header(*f);
  for (const LineCase& c : cases) {
    const ItemTaxes t =
        f->Calculate_Item_Taxes(c.mode, c.qty, c.typed, c.discount, c.list, c.ipi, 18, 100, "P1");
    EXPECT_DOUBLE_EQ(t.unit_price, c.unit) << c.name;
    // The derived discount goes through a division by the list price, so it is compared with a
    // tolerance.
    EXPECT_NEAR(t.discount, c.discount_out, 1e-9) << c.name;
    EXPECT_DOUBLE_EQ(t.total, c.total) << c.name;
    EXPECT_DOUBLE_EQ(t.ipi_value, c.ipi_value) << c.name;
    // The ST value is taken from the result itself: this checks that it is added to the total, not
    // how it is computed.
    EXPECT_DOUBLE_EQ(t.total_taxes, c.total + c.ipi_value + t.st_value) << c.name;
  }
}

TEST_F(OrderEntryTest, ConditionSplitsTheTotalAndTheLastRowTakesTheBalance) {
  auto f = open_form(2);
  fill_header(*f, "");
  // The line comes before the condition, so there is a total to split when the lookup runs.
  add_line(*f, "P1", 10, 100);  // 1000.00
  f->optDET_Cond_Predefinida.SetValue(true);
  f->perInstallmenting.SetCode("030");
  f->perInstallmenting.RaiseLookup(ui::kLookupCode);
  // Stops the test here if the rows are missing, since the reads below index them directly.
  ASSERT_EQ(f->rptDuplicatas.Records().Count(), 3);
  EXPECT_EQ(cell_caption(f->rptDuplicatas, 0, dup_col::Valor), "R$ 333,33");
  EXPECT_EQ(cell_caption(f->rptDuplicatas, 1, dup_col::Valor), "R$ 333,33");
  // 1000.00 / 3 rounds to 333.33; two such rows make 666.66, and the last takes the remaining
  // 333.34. Three equal rows would leave a cent in the balance checked below.
  EXPECT_EQ(cell_caption(f->rptDuplicatas, 2, dup_col::Valor), "R$ 333,34");
  EXPECT_EQ(cell_caption(f->rptDuplicatas, 0, dup_col::Dias), "30 Dias");
  EXPECT_EQ(f->panDuplicatas_Saldo.Caption(), "0,00");
}

// Save and keep twice: the lines saved the first time come back with their keys, so the second
// save updates them in place.
TEST_F(OrderEntryTest, LinesKeepTheirKeysAcrossSaves) {
  auto f = open_form(2);
  fill_header(*f);
  add_line(*f, "P1", 2, 100);
  add_line(*f, "P2", 1, 50);
  // The answer is queued before the click, because the save shows its message within that call.
  host.answer("Documento salvo com sucesso.", ui::vbOK);
  f->cmdSave_Manter_Click();
  ASSERT_TRUE(f->Sucess());
  const std::string key = f->CurrentKey();
  ASSERT_FALSE(key.empty());
  // The keys as the table holds them, joined in line order, so one comparison covers both their
  // values and their sequence.
  const std::string first = scalar(
      "SELECT string_agg(seli_pkey, ',' ORDER BY seli_orde) FROM Sell_Order_Iten"
      " WHERE seli_vivi_fkey = $1",
      {db::Value(key)});
  // After the save the grid must carry the stored keys in the same order; without them the next
  // save could not tell which rows its lines belong to.
  EXPECT_EQ(cell_text(f->rptItens, 0, item_col::ItemKey) + "," +
                cell_text(f->rptItens, 1, item_col::ItemKey),
            first);
  // Typed in the item entry but never added, so the grid still holds the same two lines at the
  // second save.
  f->txtQty.SetText("3");
  host.answer("Documento salvo com sucesso.", ui::vbOK);
  f->cmdSave_Manter_Click();
  // Deleting the lines and inserting them again would give the same count but other keys, which
  // this comparison catches.
  EXPECT_EQ(scalar("SELECT string_agg(seli_pkey, ',' ORDER BY seli_orde) FROM Sell_Order_Iten"
                   " WHERE seli_vivi_fkey = $1",
                   {db::Value(key)}),
            first);
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order WHERE vivi_pkey = $1", {db::Value(key)}), "1");
}

// The rates and delivery terms by item, as the memo fields show them.
TEST_F(OrderEntryTest, MemoTextsGroupTheItemsByValue) {
  // With this setting the delivery field follows the lines, which the check of txtPrazoEntrega
  // below relies on.
  setting("SEBU_MEMO_ENTREGA_AUTO", "1");
  struct Line {
    double icms, base, ipi;
    int days;
  };
  // The first two lines share the ICMS rate but not the base, and the first and third share the
  // delivery but not the rates, so each text must group the items differently.
  const Line lines[] = {{18, 100, 5, 0}, {18, 70, 5, 10}, {12, 100, 10, 0}};
  auto f = open_form(1);
  for (const Line& l : lines) {
    ItemLine item;
    // All lines are the same product, so only their values can separate the groups.
    item.product_key = item.code = "P1";
    item.icms = l.icms;
    item.icms_base = l.base;
    item.ipi = l.ipi;
    item.delivery_days = l.days;
    f->Add_Item_Row(item);
  }
  // A base of 70 is a reduction of 100 - 70 = 30 %. It does not split the group: items 1 and 2
  // stay together under 18 %, with the reduction noted behind them.
  EXPECT_EQ(f->Get_Tax_Description(item_col::ICMS), "18% Itens 1,2[Red 30%] - 12% Item 3");
  EXPECT_EQ(f->Get_Tax_Description(item_col::IPI), "5% Itens 1,2 - 10% Item 3");
  EXPECT_EQ(f->Get_Day_Description(), "Imediata itens [1,3] - 10 dias itens [2]");
  EXPECT_EQ(f->txtPrazoEntrega.Text(), "Imediata itens [1,3] - 10 dias itens [2]");
  // RemoveAt counts from 0, so this drops item 3, the only one at 12 % ICMS and 10 % IPI.
  f->rptItens.Records().RemoveAt(2);
  f->rptItens.Populate();
  EXPECT_EQ(f->Get_Tax_Description(item_col::ICMS), "18% Itens 1,2[Red 30%]");
  // With a single rate left the item numbers are dropped. The ICMS text above keeps them, as its
  // reduction does not apply to both items.
  EXPECT_EQ(f->Get_Tax_Description(item_col::IPI), "5%");
  f->rptItens.Records().RemoveAt(0);
  f->rptItens.Populate();
  EXPECT_EQ(f->Get_Tax_Description(item_col::ICMS), "18% [Red 30%]");
  // Ticking the IPI box ticks the ICMS box as well, and both memos are rewritten with their
  // "Incluso" prefix.
  f->chkIPI_Incluso.SetValue(1);
  EXPECT_EQ(f->chkICMS_Incluso.Value(), 1);
  EXPECT_EQ(f->txtMemo_ICMS.Text(), "ICMS Incluso 18% [Red 30%]");
  EXPECT_EQ(f->txtMemo_IPI.Text(), "IPI Incluso 5%");
}

// An export sale prices the product from its technical sheet in the chosen currency: dollars
// as quantity times price, euros as the prices summed; other or unknown currencies give 0.
TEST_F(OrderEntryTest, ExportSalePricesTheProductFromItsSheet) {
  // Sheet FT1 gives 2 × 10 + 1 × 5 = 25 in dollars and 9 + 4 = 13 in euros, where the quantity
  // does not count. FT2 has no items, so its price is 0.
  conn().execute_script(
      "INSERT INTO Monetary (mone_pkey, mone_desc, mone_dolar_americano, mone_euro) VALUES"
      " ('USD', 'DOLAR', 1, 0), ('EUR', 'EURO', 0, 1), ('BTH', 'AMBOS', 1, 1),"
      " ('GBP', 'LIBRA', 0, 0);"
      "INSERT INTO Product_Mount (prmo_pkey) VALUES ('FT1'), ('FT2');"
      "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_qty, prmi_preco_dolar,"
      " prmi_preco_euro) VALUES ('I1', 'FT1', 2, 10, 9), ('I2', 'FT1', 1, 5, 4);"
      "UPDATE Product SET prod_prmo_fkey = 'FT1' WHERE prod_pkey = 'P1';"
      "UPDATE Product SET prod_prmo_fkey = 'FT2' WHERE prod_pkey = 'P2';");
  auto f = open_form(2);
  const struct {
    const char* currency;
    const char* product;
    // BTH is flagged as both dollar and euro and gets 25, so the dollar flag wins. GBP exists with
    // neither flag, and XXX is not in the table at all.
    double price;
  } cases[] = {{"USD", "P1", 25}, {"EUR", "P1", 13}, {"BTH", "P1", 25},
               {"GBP", "P1", 0},  {"XXX", "P1", 0},  {"USD", "P2", 0}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(f->Get_Foreign_Currency_Price(c.currency, c.product), c.price)
        << c.currency << " " << c.product;

  // The product search of an export sale shows that price and leaves the taxes at zero.
  fill_header(*f);
  f->cboMonetary.AddItem("USD - DOLAR");
  f->cboMonetary.SetListIndex(0);
  // The currency and the export mark are set before the product lookup, because that lookup fills
  // in the price and the taxes.
  f->chkExportacao.SetValue(1);
  f->perProduto.SetCode("P1");
  f->perProduto.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f->txtProd_Sell_Price_Extrangeiro.Text(), vb::Format(25.0, kForeignPriceFormat));
  EXPECT_EQ(f->txtICMS.Text(), "0");
  EXPECT_EQ(f->txtBaseICMS_Perc.Text(), "0");
}

// The freight of the customer's city rule, else of its state's, a percentage of the products
// with a minimum.
TEST_F(OrderEntryTest, FreightByRegion) {
  conn().execute_script(
      "INSERT INTO Frete_Regiao (frtrg_nome, frtrg_uf, frtrg_cidade, frtrg_percentual,"
      " frtrg_valor_minimo) VALUES ('CAMPINAS', 'SP', 'Campinas', 3, 0),"
      " ('SP', 'SP', NULL, 5, 50), ('ZERO', 'RJ', 'Niterói', 0, 0), ('RJ', 'RJ', NULL, 0, 35);");
  struct Case {
    const char* state;
    const char* city;
    double qty;
    const char* freight;  // "" when no rule applies
  };
  // Products of 1000 at 3 % give 30,00 in Campinas. Santos has no rule of its own and uses the
  // state's: 5 % of 100 is 5, raised to the minimum of 50, while 5 % of 3000 is 150. Rio gets the
  // bare minimum of 35. Niterói's own rule yields zero and counts as no freight, without falling
  // back to the 35 of its state.
  const Case cases[] = {
      {"SP", "Campinas", 100, "30,00"}, {"SP", "Santos", 10, "50,00"},
      {"SP", "Santos", 300, "150,00"},  {"RJ", "Rio", 1, "35,00"},
      {"RJ", "Niterói", 1, ""},         {"MG", "", 1, ""},
  };
  for (const Case& c : cases) {
    auto f = open_form(2);
    fill_header(*f, "");
    add_line(*f, "P1", c.qty, 10);  // products of 10 × qty
    // A known starting value, so the cases without a rule can show that the field is left alone.
    f->txtFrete.SetText("0");
    if (*c.freight) {
      // The message names the rule applied, so the expected text also proves whether the city's or
      // the state's was chosen.
      host.answer(std::string("Frete calculado com base na tabela [") +
                      (std::string(c.city) == "Campinas" ? "CAMPINAS" : c.state) + "] - R$ " +
                      c.freight,
                  ui::vbOK);
    } else {
      host.answer("Nenhuma configuração de frete para esta UF e/ou UF e Cidade foi encontrada.",
                  ui::vbOK);
    }
    f->Calculate_Frete_Regiao(c.state, c.city);
    EXPECT_EQ(f->txtFrete.Text(), *c.freight ? c.freight : "0") << c.state << " " << c.city;
  }
}

// A customer picked on a new order brings its condition, seller (locked) and freight mode; a
// customer picked while a document loads brings nothing.
TEST_F(OrderEntryTest, CustomerBringsItsDefaultsToANewDocument) {
  setting("VIVI_AUTO_PAGAMENTO", "1");
  setting("VIVI_AUTO_VENDEDOR_1", "1");
  setting("VIVI_AUTO_VENDEDOR_1_LOCK", "1");
  setting("ERP_VENDAS_PV_TIPO_FRETE", "1");
  conn().execute(
      "UPDATE Customer SET cust_tall_fkey = '01030', cust_sell_fkey = '01001001',"
      " cust_frete_padrao = '9'");
  auto f = open_form(2);
  f->VoqNew();
  // Before a customer is picked the freight mode comes from the setting; the customer's own '9'
  // replaces it further down.
  EXPECT_EQ(f->cboModalidade_Frete.ListIndex(), 1);
  f->perCustomer.SetCode("000001");
  f->perCustomer.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f->perInstallmenting.Description(), "30/60/90");
  EXPECT_TRUE(f->optDET_Cond_Predefinida.Value());
  EXPECT_EQ(f->perSeller_1.Description(), "VENDEDOR UM");
  EXPECT_FALSE(f->perSeller_1.Enabled());
  EXPECT_EQ(f->cboModalidade_Frete.Text(), "9 - Sem Ocorrência de Transporte");
  EXPECT_EQ(f->txtDeli_Adrr.Text(), "Rua A");
  // Picked again with a line: the plan of the customer's condition, for the new total.
  f->cboTipoMovimento.SetListIndex(0);
  add_line(*f, "P1", 1, 90);
  // The code has not changed, so raising the lookup again must be enough to rebuild the plan: one
  // row for each term of 30/60/90.
  f->perCustomer.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f->rptDuplicatas.Records().Count(), 3);
  // A customer's condition that is not found: the plan follows the field, as for any total.
  conn().execute("UPDATE Customer SET cust_tall_fkey = '01999'");
  f->perCustomer.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f->perInstallmenting.Description(), "");
  // The three rows built before must go too, or the plan would belong to a condition the field no
  // longer shows.
  EXPECT_EQ(f->rptDuplicatas.Records().Count(), 0);
  // Nor is one no longer for sales, though the customer still names it.
  conn().execute("UPDATE Customer SET cust_tall_fkey = '01030'");
  conn().execute("UPDATE Installmenting SET tall_disponivel_vendas = 0 WHERE tall_pkey = '01030'");
  f->perCustomer.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f->perInstallmenting.Description(), "");
  EXPECT_EQ(f->rptDuplicatas.Records().Count(), 0);
}

// A loaded budget lists its follow-up oldest first; an approval stands out in red bold.
TEST_F(OrderEntryTest, BudgetLoadListsItsFollowUp) {
  // The entries are inserted as H3, H1, H2, so only sorting by their date can give the expected
  // order. H2 has no position and names an unknown user, to show what the list puts in their
  // place.
  conn().execute_script(
      "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_site, sebu_docu_numb, sebu_cust_fkey,"
      " sebu_moty_fkey, sebu_seri, sebu_sell_fkey) VALUES ('B1', '001', '0000000007',"
      " '01000001', '01VEND', '1', '01001001');"
      "INSERT INTO Budget_Position (bupo_pkey, bupo_desc) VALUES ('01NEG', 'NEGOCIAÇÃO');"
      "INSERT INTO Sell_Order_Budget_History (sbpo_pkey, sbpo_sebu_fkey, sbpo_regi_date,"
      " sbpo_bupo_dest_fkey, sbpo_aprovacao, sbpo_data_proxima_acao, sbpo_cuse_fkey, sbpo_memo)"
      " VALUES ('H3', 'B1', '2025-03-05 11:00', NULL, 1, NULL, '0000000001', ' aprovado '),"
      " ('H1', 'B1', '2025-03-05 09:00', '01NEG', 0, '2025-03-05', '0000000001', NULL),"
      " ('H2', 'B1', '2025-03-05 10:00', NULL, 0, NULL, 'NINGUEM', NULL);");
  auto f = open_form(1);
  f->VoqLoad("B1");
  ASSERT_EQ(f->lvwHistory.ItemCount(), 3);
  struct Row {
    const char* position;
    const char* next;
    const char* user;
    bool marked;
  };
  // The approval takes its own title instead of a position, a missing position gets the
  // unclassified label, a missing next date reads "N/A", and an unknown user leaves the cell
  // empty.
  const Row rows[] = {{"NEGOCIAÇÃO", "05/03/2025", "ANA", false},
                      {"<<NÃO CLASSIFICADO>>", "N/A", "", false},
                      {"APROVAÇÃO DE ORÇAMENTO", "N/A", "ANA", true}};
  for (int i = 0; i < 3; ++i) {
    // List items count from 1, while the expected rows count from 0.
    ui::ListItem& item = f->lvwHistory.Item(i + 1);
    EXPECT_EQ(item.SubItems(1), rows[i].position) << i;
    EXPECT_EQ(item.SubItems(2), rows[i].next) << i;
    EXPECT_EQ(item.SubItems(3), rows[i].user) << i;
    EXPECT_EQ(item.Bold(), rows[i].marked) << i;
  }
  // The memo was stored with blanks around it, and the list shows it trimmed.
  EXPECT_EQ(f->lvwHistory.Item(3).SubItems(4), "aprovado");
  // This column carries the entry's own key, which ties the list item to its stored row.
  EXPECT_EQ(f->lvwHistory.Item(1).SubItems(5), "H1");
  EXPECT_EQ(f->txtCodigo.Text(), "0000000007");
}

}  // namespace
}  // namespace sales::test
