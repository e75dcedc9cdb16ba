// The item entry fields: the check that refuses a line names every invalid field (negative
// quantities among them) in one message; a typed total gives the unit price as the price format
// rounds it; a foreign price gives the local one; the ICMS-ST calculator's result is taken only
// when confirmed.
#include <gtest/gtest.h>

#include "fiscal/screens/icms_st/frmICMS_ST.h"
#include "platform/ui/constants.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

// The tests leave the product in the entry fields and add no line, so each one drives a single
// handler or check directly and reads the fields back.
class OrderEntryItemFieldsTest : public OrderEntryTest {
 protected:
  // A form of the type with P1 chosen in the entry.
  std::unique_ptr<frmPedVenda> entry(long type) {
    auto f = open_form(type);
    // The header is filled before the product lookup, so the product is resolved with the
    // document's header already in place.
    fill_header(*f);
    f->perProduto.SetCode("P1");
    f->perProduto.RaiseLookup(ui::kLookupCode);
    return f;
  }
};

// Quantities, discounts and prices are texts, as a user would type them; `expected` is the whole
// message, empty when the check passes.
struct FieldCase {
  const char* name;
  long type;
  const char* product;  // "" for none chosen
  const char* qty;
  const char* discount;
  const char* price;
  bool delivery;
  const char* expected;
};

TEST_F(OrderEntryItemFieldsTest, ItemCheckNamesEveryInvalidField) {
  // P3 and P4 differ in prod_sc_produto, which lets the inactive P4 pass. P5 is refused only
  // through its sheet M5, whose single component is the inactive P3.
  conn().execute_script(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_type, prod_sc_produto)"
      " VALUES ('P3', 'P3', 'Inativo', '4', 0), ('P4', 'P4', 'Catálogo', '4', 1),"
      " ('P5', 'P5', 'Com ficha', '1', 0);"
      "UPDATE Product SET prod_prmo_fkey = 'M5' WHERE prod_pkey = 'P5';"
      "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey) VALUES"
      " ('I1', 'M5', 'P3');");
  // The message joins the field names in a fixed order and ends with their count, singular for
  // one. A discount of 150 counts as an error beside a price of 10 but not beside a price of 0,
  // and exactly 100 passes. A missing delivery date stops an order (type 2), not a budget (type
  // 1).
  const FieldCase cases[] = {
      {"três erros", 1, "", "0", "150", "10", true,
       "Informações inválidas nos campos:\r\n\r\nProduto - Item do Pedido, Quantidade, "
       "Desconto\r\n\r\n3 erros  foram detectados!"},
      {"desconto sem preço passa", 1, "", "0", "150", "0", true,
       "Informações inválidas nos campos:\r\n\r\nProduto - Item do Pedido, Quantidade\r\n\r\n2 "
       "erros  foram detectados!"},
      {"quantidade negativa", 1, "P1", "-1", "0", "10", true,
       "Informação inválida no campo:\r\n\r\nQuantidade\r\n\r\n1 erro  foi detectado!"},
      {"pedido sem entrega", 2, "P1", "1", "0", "10", false,
       "Informação inválida no campo:\r\n\r\nData de Entrega do Produto\r\n\r\n1 erro  foi "
       "detectado!"},
      {"orçamento sem entrega", 1, "P1", "1", "100", "10", false, ""},
      {"inativo", 1, "P3", "1", "0", "10", true,
       "Informação inválida no campo:\r\n\r\nO produto encontra-se INATIVO em seu "
       "cadastro\r\n\r\n1 erro  foi detectado!"},
      {"inativo de catálogo", 1, "P4", "1", "0", "10", true, ""},
      {"componente inativo", 1, "P5", "1", "0", "10", true,
       "Informação inválida no campo:\r\n\r\nO produto possui Ficha Técnica e um ou mais dos "
       "seus componentes encontra-se INATIVO em seu cadastro\r\n\r\n1 erro  foi detectado!"},
  };
  for (const FieldCase& c : cases) {
    // A new form for each case keeps values of the previous one out of the check.
    auto f = open_form(c.type);
    f->perProduto.SetCode(c.product);
    f->perProduto.SetDescription(*c.product ? "Produto" : "");
    f->txtQty.SetText(c.qty);
    f->txtDiscount.SetText(c.discount);
    f->txtProd_SellPrice.SetText(c.price);
    if (c.delivery)
      f->dtpDeli_Date.SetValue(vb::DateTime::from_parts(2026, 5, 4));
    else {
      // The check box is turned on first because a date picker can be empty only when it has one.
      f->dtpDeli_Date.SetCheckBox(true);
      f->dtpDeli_Date.SetValue(std::nullopt);
    }
    EXPECT_EQ(f->Validate_Item_Fields(), c.expected) << c.name;
  }
}

// 100 for 3 units under the two-decimal price format: 33,33 each, and the total written back.
TEST_F(OrderEntryItemFieldsTest, TypedTotalGivesTheUnitPrice) {
  setting("SELLER_PRICE_STANDARD", "1");
  auto f = entry(2);
  f->txtQty.SetText("3");
  f->txtTotal.SetText("100");
  f->txtTotal_LostFocus();
  EXPECT_EQ(f->txtProd_SellPrice.Text(), "33,33");
  // 100 / 3 is rounded to 33,33 and 3 x 33,33 = 99,99, so the typed 100 is not kept.
  EXPECT_EQ(f->txtTotal.Text(), "99,99");
  EXPECT_EQ(f->txtDiscount.Text(), "66,67");  // against the list price of 100

  // With no quantity there is nothing to divide by: the unit price reads as 0.
  f->txtQty.SetText("0");
  f->txtTotal.SetText("50");
  f->txtTotal_LostFocus();
  EXPECT_EQ(frmPedVenda::read_number(f->txtProd_SellPrice.Text()), 0);
}

// The discount is (list - price) / list: 75 against 100 gives 25 %. A list price of 0 gives 0
// instead of a division by zero.
TEST_F(OrderEntryItemFieldsTest, UnitPriceGivesTheDiscountAgainstTheList) {
  auto f = entry(2);
  struct Case {
    const char* list;
    const char* price;
    const char* discount;
  };
  for (const Case& c :
       {Case{"100", "100", "0,00"}, Case{"100", "75", "25,00"}, Case{"0", "75", "0,00"}}) {
    f->panProd_Price.SetCaption(c.list);
    f->txtProd_SellPrice.SetText(c.price);
    f->txtProd_SellPrice_LostFocus();
    EXPECT_EQ(f->txtDiscount.Text(), c.discount) << c.list << " " << c.price;
  }
}

TEST_F(OrderEntryItemFieldsTest, ForeignPriceGivesTheLocalPrices) {
  auto f = entry(2);
  f->txtCotacao_Moeda.SetText("5,25");
  f->txtProd_Sell_Price_Extrangeiro.SetText("2,125");
  // 2,125 x 5,25 = 11,15625, with no rounding here; setting the text is enough, without a lost
  // focus, and list and unit price both take it.
  EXPECT_EQ(f->panProd_Price.Caption(), "11,15625");
  EXPECT_EQ(f->txtProd_SellPrice.Text(), "11,15625");
}

TEST_F(OrderEntryItemFieldsTest, CalculatorResultTakenOnlyWhenConfirmed) {
  auto f = entry(2);
  f->txtTotal.SetText("1000");
  f->txtIPI.SetText("10");
  f->txtICMS.SetText("12");
  f->txtST_MVA.SetText("40");
  // 1 and 2 are markers no calculation here would give, so an unwanted write shows.
  f->txtST_Base.SetText("1");
  f->txtST_Valor.SetText("2");
  // The handler is registered before the click, since it acts while the dialog is open. It changes
  // a rate and then closes without confirming.
  host.on_modal<fiscal::frmICMS_ST>([](fiscal::frmICMS_ST& d) {
    d.txtICMS_Destino0.SetValue(18);
    d.cmdFechar.user_click();
  });
  f->cmdICMS_ST_Click();
  EXPECT_EQ(f->txtST_Base.Text(), "1");
  EXPECT_EQ(f->txtST_Valor.Text(), "2");

  host.on_modal<fiscal::frmICMS_ST>([](fiscal::frmICMS_ST& d) {
    d.SetAliquota_ICMS_Destino(18);
    d.Calcula_ICMS_ST();
    d.cmdOk.user_click();
  });
  f->cmdICMS_ST_Click();
  // Base: 1000 plus 10 % IPI is 1100, raised by the 40 % margin to 1540. Tax: 18 % of 1540 is
  // 277,20, less the 12 % ICMS on 1000 (120), leaving 157,20.
  EXPECT_EQ(f->txtST_Base.Text(), "1.540,00");
  EXPECT_EQ(f->txtST_Valor.Text(), "157,20");
  EXPECT_EQ(f->panST_Valor.Caption(), "157,20");
  // Confirming writes the margin back too: the typed 40 returns with two decimals.
  EXPECT_EQ(f->txtST_MVA.Text(), "40,00");
}

}  // namespace
}  // namespace sales::test
