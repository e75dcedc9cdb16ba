// The customer and product look-ups of the entry form: a typed customer code filled to the
// field's width, the buttons it enables, the warnings of its register and finance in their
// order (the finance installed as the program installs it), what its reset undoes; a product
// pick filling the item entry with at most two runs of the tax model, the minimum-stock alert,
// the entry's reset, and the discount typed key by key.
#include <gtest/gtest.h>

#include "core/session/session_context.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/receivables/sell_order_finance.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/constants.h"
#include "platform/vb/format.h"
#include "sales/order_entry/order_entry_services.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

class OrderEntryLookupsTest : public OrderEntryTest {
 protected:
  // A form of the type, shown, with the selling movement type chosen and no customer yet.
  std::unique_ptr<frmPedVenda> shown_form(long type) {
    auto f = open_form(type);
    f->VoqNew();
    f->cboTipoMovimento.SetListIndex(0);
    f->cboAlmoxarifado.SetListIndex(0);
    f->Show();
    return f;
  }
  void pick_customer(frmPedVenda& f, const std::string& code) {
    f.perCustomer.SetCode(code);
    f.perCustomer.RaiseLookup(ui::kLookupCode);
  }
  void pick_product(frmPedVenda& f, const std::string& code) {
    f.perProduto.SetCode(code);
    f.perProduto.RaiseLookup(ui::kLookupCode);
  }
};

TEST_F(OrderEntryLookupsTest, TypedCustomerCodeIsFilledToTheFieldsWidth) {
  auto f = shown_form(2);
  pick_customer(*f, "1");
  EXPECT_EQ(f->perCustomer.Code(), "000001");
  EXPECT_EQ(f->perCustomer.Description(), "Cliente Um");
  for (const ui::CommandButton& b : f->cmdCliente) EXPECT_TRUE(b.Enabled());
  EXPECT_TRUE(f->cmdAdd_Contact.Enabled());
  EXPECT_EQ(f->txtDeli_Adrr.Text(), "Rua A");

  pick_customer(*f, "999");
  EXPECT_EQ(f->perCustomer.Description(), "");
  for (const ui::CommandButton& b : f->cmdCliente) EXPECT_FALSE(b.Enabled());
  EXPECT_FALSE(f->cmdAdd_Contact.Enabled());
  EXPECT_TRUE(host.dialogs().empty());
}

// Status, returned cheques, overdue titles, credit, post-dated cheques, the position's
// question and the DIFAL notice, in that order, from the register and the finance area; once
// the document is saved the question and the notice's message no longer come.
TEST_F(OrderEntryLookupsTest, CustomerWarningsComeInOrderAndRefuseNothing) {
  voq::test::ClockPin clock(vb::DateTime::from_parts(2026, 6, 15, 10, 0, 0),
                            {&Session().Connection()});
  finance::install_sell_order_finance();
  setting("FINA_DEVO_CHEQUE_POSI", "DEV");
  conn().execute_script(
      "INSERT INTO VOQ_StatusDescription (stde_tabl, stde_stat, stde_desc) VALUES"
      " ('cust', '5', 'EM ANÁLISE');"
      "INSERT INTO Customer_Type (cuty_pkey, cuty_desc, cuty_orcamento, cuty_pedido) VALUES"
      " ('T1', 'Prospecção', 0, 1);"
      "INSERT INTO Customer (cust_pkey, cust_alia, cust_status, cust_stat, cust_coun,"
      " cust_cuty_fkey, cust_consumidor_final) VALUES ('01000002', 'Cliente Dois', '5', 'RJ',"
      " 'BRASIL', 'T1', 1);"
      "INSERT INTO Customer_Credit_Control (ccrc_pkey, ccrc_cust_fkey, ccrc_bloquear_atrasados,"
      " ccrc_dias_atraso) VALUES ('K2', '01000002', 1, 2);"
      "INSERT INTO Account_ToReceive (tore_pkey, tore_cust_fkey, tore_valu, tore_valu_liqu,"
      " tore_due__date, tore_acpo_fkey) VALUES ('R1', '01000002', 10, 10, '2026-05-16',"
      " 'DEV');"
      "INSERT INTO Checks (chec_pkey, chec_valo, chec_cred_date) VALUES ('C1', 30,"
      " '2026-06-16');"
      "INSERT INTO Checks_Account (chac_chec_fkey, chac_tore_fkey) VALUES ('C1', 'R1');");
  finance::Cls_FinanceMoviment fm;
  finance::BankMovement credit;
  credit.bConciliado = true;
  credit.sDataBase = vb::DateTime::from_parts(2026, 3, 1);
  credit.sBacc_Fkey = fm.Abrir_Conta_Credito("01000002", "");
  credit.cValor = vb::Currency::from_double(75.5);
  std::string movement;
  ASSERT_TRUE(fm.Add_Bank_Moviment(credit, movement));

  const std::string difal =
      "ATENÇÃO! O Cliente é NÃO CONTRIBUINTE Fora do Estado, podendo haver destaque de DIFAL "
      "conforme legislação vigente.";
  const std::string warnings[] = {
      "ATENÇÃO!! O Cliente encontra-se com o status abaixo sinalizado em seu cadastro:\r\n\r\n5 "
      "- EM ANÁLISE",
      "ATENÇÃO!! O Cliente possui um ou mais títulos pendentes na carteira de cheques "
      "devolvidos.",
      "ATENÇÃO! O Cliente em questão possui Títulos à Receber pendentes em atraso.\r\n\r\nClique "
      "no botão \"Limite de Crédito\" para mais informações.",
      "ATENÇÃO! O cliente possui crédito disponível.",
      "ATENÇÃO! O Cliente possui Cheques Pré_Datados:\r\n\r\nTOTAL: " +
          vb::Format(30.0, "Currency") + "\r\nQUANTIDADE: 1 cheques.",
  };
  auto f = shown_form(1);
  for (const std::string& w : warnings) host.answer(w, ui::vbOK);
  host.answer(
      "Atenção, o cliente encontra-se na posição: \r\n\r\nPROSPECÇÃO\r\n\r\nEssa posição não "
      "permite que o cliente seja utilizado em um orçamento. Deseja atualizar os dados "
      "cadastrais do cliente?",
      ui::vbNo);
  host.answer(difal, ui::vbOK);
  pick_customer(*f, "000002");
  EXPECT_EQ(f->perCustomer.Description(), "Cliente Dois");
  EXPECT_EQ(host.dialogs()[0].instruction, "Status do Cliente");
  EXPECT_EQ(host.dialogs()[1].instruction, "Cheques Devolvidos");
  EXPECT_TRUE(f->lblDIFAL.Visible());

  f->SetCurrentKey("SAVED");
  host.clear_dialogs();
  for (const std::string& w : warnings) host.answer(w, ui::vbOK);
  pick_customer(*f, "000002");
  EXPECT_EQ(host.dialogs().size(), std::size(warnings));
  EXPECT_TRUE(f->lblDIFAL.Visible());
}

TEST_F(OrderEntryLookupsTest, CustomerResetUndoesItsState) {
  auto f = shown_form(2);
  pick_customer(*f, "000001");
  f->perSeller_1.SetCode("001");
  f->perSeller_1.RaiseLookup(ui::kLookupCode);
  f->perSeller_1.SetEnabled(false);
  f->perCustomer.ClearField();
  for (const ui::CommandButton& b : f->cmdCliente) EXPECT_FALSE(b.Enabled());
  EXPECT_TRUE(f->perSeller_1.Enabled());
  EXPECT_EQ(f->perSeller_1.Code(), "");
  EXPECT_EQ(f->panMemo.Caption(), "");
  EXPECT_EQ(f->txtDeli_Adrr.Text(), "Rua A");  // the delivery address stays
}

// A pick fills unit, list price, price, discount and quantity, prices the line from the list
// and fills the delivery days, running the item model once; an unknown code fills
// nothing; the reset empties the entry.
TEST_F(OrderEntryLookupsTest, ProductPickFillsTheEntryWithOneModelRun) {
  setting("SEBU_DIAS_ENTREGA_PADRAO", "7");
  auto f = shown_form(2);
  pick_customer(*f, "000001");
  const long runs = f->Item_Model_Runs();
  pick_product(*f, "P2");
  EXPECT_EQ(f->Item_Model_Runs() - runs, 1);  // the line is priced from the taxes' own run
  // ... and comes out as a run of its own gives it.
  const std::string subtotal = f->panSubTotal_Item.Caption();
  f->txtDiscount_KeyUp();
  EXPECT_EQ(f->Item_Model_Runs() - runs, 2);
  EXPECT_EQ(f->panSubTotal_Item.Caption(), subtotal);
  EXPECT_EQ(f->panProd_Unit.Caption(), "UN");
  EXPECT_EQ(frmPedVenda::read_number(f->panProd_Price.Caption()), 50);
  EXPECT_EQ(frmPedVenda::read_number(f->txtProd_SellPrice.Text()), 50);
  EXPECT_EQ(f->txtDiscount.Text(), "0,00");
  EXPECT_EQ(f->txtQty.Text(), "1");
  EXPECT_EQ(f->txtTotal.Text(), "50,00");
  EXPECT_EQ(f->panSubTotal_Item.Caption(), "50,00");
  EXPECT_EQ(f->txtDeli_Days.Text(), "7");
  EXPECT_TRUE(f->cmdProd_Detail.Enabled());

  f->perProduto.ClearField();
  EXPECT_EQ(f->panProd_Unit.Caption(), "");
  EXPECT_EQ(f->txtIPI.Text(), "0");
  EXPECT_EQ(f->txtTotal.Text(), "0,00");
  EXPECT_FALSE(f->cmdProd_Detail.Enabled());

  pick_product(*f, "NADA");
  EXPECT_EQ(f->perProduto.Description(), "");
  EXPECT_EQ(f->panProd_Unit.Caption(), "");
  EXPECT_EQ(f->txtTotal.Text(), "0,00");
}

TEST_F(OrderEntryLookupsTest, MinimumStockAlertAtOrBelowTheMinimum) {
  setting("ERP_PV_PROD_ESTO_MIN_ALERT", "1");
  conn().execute("UPDATE Product SET prod_min__qty = 5 WHERE prod_pkey = 'P1'");
  struct Case {
    double stock;
    bool warned;
  };
  for (const Case c : {Case{5, true}, Case{5.01, false}}) {
    conn().execute("DELETE FROM Stock");
    conn().execute(
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty) VALUES ('P1', $1, $2)",
        {db::Value(kWarehouse), db::Value(c.stock)});
    auto f = shown_form(2);
    pick_customer(*f, "000001");
    if (c.warned)
      host.answer(
          "ATENÇÃO! O saldo disponível atual (5,00 UN) é menor ou igual ao estoque mínimo "
          "definido para este item (5,00 UN).",
          ui::vbOK);
    host.clear_dialogs();
    pick_product(*f, "P1");
    EXPECT_EQ(host.dialogs().size(), c.warned ? 1u : 0u) << c.stock;
    EXPECT_EQ(f->perProduto.Description(), "Produto P1") << c.stock;
  }
}

// Each key released prices the line from the discount; a discount outside 0 to 100 % prices
// nothing and is refused when the field is left, the discount of the price shown coming back.
TEST_F(OrderEntryLookupsTest, DiscountTypedKeyByKey) {
  auto f = shown_form(2);
  pick_customer(*f, "000001");
  pick_product(*f, "P1");
  f->txtQty.SetText("2");
  f->txtDiscount.SetText("10");
  f->txtDiscount_KeyUp();
  EXPECT_EQ(frmPedVenda::read_number(f->txtProd_SellPrice.Text()), 90);
  EXPECT_EQ(f->txtTotal.Text(), "180,00");
  for (const char* bad : {"150", "-5"}) {
    f->txtDiscount.SetText(bad);
    f->txtDiscount_KeyUp();
    EXPECT_EQ(frmPedVenda::read_number(f->txtProd_SellPrice.Text()), 90) << bad;
    host.answer("Desconto inválido. Informe um percentual de 0 a 100.", ui::vbOK);
    f->txtDiscount_LostFocus();
    EXPECT_EQ(f->txtDiscount.Text(), "10,00") << bad;
  }
}

}  // namespace
}  // namespace sales::test
