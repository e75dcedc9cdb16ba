// Billing customer vouchers through the voucher screen's run, on the real database: the items
// chosen in the billing dialog (joined per product or not) become one outgoing document with
// its voucher links, the installments its receivable titles, and the billed quantities are
// closed; a movement type without a registered CFOP, or items another workstation billed
// meanwhile, keep nothing.
#include "invoicing/run/voucher_billing.h"

#include <gtest/gtest.h>

#include "invoicing/tests/invoicing_fixture.h"
#include "sales/vouchers/Cls_Buyer_Account.h"
#include "sales/vouchers/frmBuyer_Account_Close.h"

namespace invoicing::test {
namespace {

using sales::vouchers::frmBuyer_Account_Close;

class VoucherBillingTest : public InvoicingTest {
 protected:
  void SetUp() override {
    InvoicingTest::SetUp();
    install_voucher_billing();
    movement_type("VALE", /*moves_stock=*/false,
                  "moty_vale = 1, moty_gera_dupl = 1, moty_cfop_code = '5102', moty_cfop_oust ="
                  " '6102', moty_cfop_ouco = '7102', moty_cfop_desc = 'VENDA'");
    setting("SELLER_CODFIN_EMISSAO", "EMIS");
    conn().execute("UPDATE Fiscal_Series SET seri_inativo = 0, seri_name = 'UNICA'");
  }
  std::string voucher(std::vector<Line> items, std::vector<Installment> plan) {
    sales::Cls_Buyer_Account v;
    v.buac_cust_fkey = "C1";
    v.Buac_Moty_Fkey = "VALE";
    v.Buac_Buye_Name = "Rui";
    for (const Line& l : items) {
      sales::Cls_Buyer_Account_Iten i;
      i.Buai_Prod_Fkey = l.product;
      i.Buai_Qty = l.qty;
      i.Buai_Unit_Pric = l.price;
      i.Buai_Almx_Fkey = kWarehouse;
      v.Add_Item(i);
    }
    for (const Installment& p : plan) {
      sales::Cls_Buyer_Account_ToReceive t;
      t.Buto_Days = p.days;
      t.Buto_Perc = p.perc;
      v.Add_ToReceive(t);
    }
    std::string key;
    EXPECT_TRUE(v.Save(key));
    return key;
  }
  // Confirms the billing dialog as it was filled, after `touch`.
  void confirm(std::function<void(frmBuyer_Account_Close&)> touch = {}) {
    host.on_modal<frmBuyer_Account_Close>([touch](frmBuyer_Account_Close& d) {
      d.cboSerie.SetListIndex(0);
      if (touch) touch(d);
      d.cmdFaturar_Click();
    });
  }
};

TEST_F(VoucherBillingTest, JoinedVouchersBecomeOneDocumentWithLinksTitlesAndClosedItems) {
  // 33.33 % of 99.99 is 33.3267: titles are kept to the cent and the last takes the rest.
  const std::vector<Installment> plan{{30, 33.33}, {60, 33.33}, {90, 33.34}};
  const std::string a = voucher({{"P1", 2, 10}, {"P2", 1, 49.99}}, plan);
  const std::string b = voucher({{"P1", 3, 10}}, plan);
  confirm();
  ASSERT_TRUE(sales::Cls_Buyer_Account().Close_Buyer({a, b}, true))
      << ::testing::PrintToString(host.dialog_texts());
  EXPECT_EQ(scalar("SELECT string_agg(fiot_prod_fkey || ':' || trim_scale(fiot_qty) || ':' ||"
                   " fiot_sequ, ',' ORDER BY fiot_sequ) FROM Fiscal_Document_Out_Item"),
            "P1:5:0001,P2:1:0002");
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(fiba_qty)::text, ',' ORDER BY fiba_qty) FROM"
                   " Fiscal_Document_Out_Buyer_Account l JOIN Fiscal_Document_Out_Item i ON"
                   " i.fiot_pkey = l.fiba_fiot_fkey WHERE i.fiot_prod_fkey = 'P1'"),
            "2,3");
  EXPECT_EQ(scalar("SELECT fiou_stat || '|' || fiou_clas_fkey || '|' || trim_scale(fiou_valu) FROM"
                   " Fiscal_Document_Out"),
            "2|5102|99.99");
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(tore_valu)::text, ',' ORDER BY tore_sequ) FROM"
                   " Account_ToReceive"),
            "33.33,33.33,33.33");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Buyer_Account_Iten WHERE buai_qty_fechado <> buai_qty"),
            "0");
}

TEST_F(VoucherBillingTest, WithoutJoiningEachVoucherItemIsALineAndAPartialQuantityStaysPending) {
  const std::string a = voucher({{"P1", 2, 10}}, {{30, 100}});
  const std::string b = voucher({{"P1", 3, 10}}, {{30, 100}});
  confirm([](frmBuyer_Account_Close& d) {
    d.voqGrid.SetSelectedItem(&d.voqGrid.Item(2));
    d.txtFaturar.SetValue(1.256);  // cut to 1.25
    d.cmdDefinir_Click();
  });
  ASSERT_TRUE(sales::Cls_Buyer_Account().Close_Buyer({a, b}, false));
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(fiot_qty)::text, ',' ORDER BY fiot_sequ) FROM"
                   " Fiscal_Document_Out_Item"),
            "2,1.25");
  EXPECT_EQ(scalar("SELECT trim_scale(buai_qty_fechado)::text FROM Buyer_Account_Iten WHERE"
                   " buai_buac_fkey = $1",
                   {db::Value(b)}),
            "1.25");
}

TEST_F(VoucherBillingTest, NothingIsKeptWhenTheCfopIsMissingOrTheItemsWereBilledMeanwhile) {
  const std::string a = voucher({{"P1", 2, 10}}, {{30, 100}});
  conn().execute("UPDATE Moviment_Type SET moty_cfop_code = '5999' WHERE moty_pkey = 'VALE'");
  confirm();
  host.answer(
      "O código de Classificação Fiscal (CFOP) utilizado no movimento não está cadastrado "
      "(CFOP: 5999). Cadastre e tente novamente.",
      ui::vbOK);
  EXPECT_FALSE(sales::Cls_Buyer_Account().Close_Buyer({a}, false));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Fiscal_Document_Out"), "0");

  conn().execute("UPDATE Moviment_Type SET moty_cfop_code = '5102' WHERE moty_pkey = 'VALE'");
  // Another workstation bills the item while this one has the dialog open.
  confirm([this](frmBuyer_Account_Close&) {
    conn().execute("UPDATE Buyer_Account_Iten SET buai_qty_fechado = buai_qty");
  });
  host.answer(
      "Os produtos do vale foram faturados ou cancelados por outro usuário enquanto o "
      "faturamento era preparado. Nada foi faturado.",
      ui::vbOK);
  EXPECT_FALSE(sales::Cls_Buyer_Account().Close_Buyer({a}, false));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Fiscal_Document_Out"), "0");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Account_ToReceive"), "0");
}

TEST_F(VoucherBillingTest, TheDialogRefusesAQuantityAbovePendingAndAnEmptyBilling) {
  const std::string a = voucher({{"P1", 2, 10}}, {});
  host.on_modal<frmBuyer_Account_Close>([this](frmBuyer_Account_Close& d) {
    d.voqGrid.SetSelectedItem(&d.voqGrid.Item(1));
    d.txtFaturar.SetValue(2.01);
    host.answer("Quantidade inválida.", ui::vbOK);
    d.cmdDefinir_Click();
    host.answer("Selecione a série da nota fiscal antes de prosseguir.", ui::vbOK);
    d.cmdFaturar_Click();
    d.cboSerie.SetListIndex(0);
    host.answer("Defina corretamente as duplicatas a serem geradas.", ui::vbOK);
    d.cmdFaturar_Click();
    d.voqGrid.user_check(d.voqGrid.Item(1), false);
    host.answer(
        "Selecione pelo menos um produto com alguma quantidade, ou então cancele o faturamento.",
        ui::vbOK);
    d.cmdFaturar_Click();
    d.cmdCancelar.user_click();
  });
  EXPECT_FALSE(sales::Cls_Buyer_Account().Close_Buyer({a}, false));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Fiscal_Document_Out"), "0");
}

}  // namespace
}  // namespace invoicing::test
