// Billing customer vouchers through the voucher screen's run, on the real database: the items
// chosen in the billing dialog (joined per product or not) become one outgoing document with
// its voucher links, the installments its receivable titles, and the billed quantities are
// closed; a movement type without a registered CFOP, or items another workstation billed
// meanwhile, keep nothing.
#include "invoicing/screens/run/voucher_billing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/screens/forms/form_instances.h"
#include "invoicing/screens/console/frmManutNF.h"
#include "invoicing/tests/invoicing_fixture.h"
#include "invoicing/tests/voucher_fixture.h"
#include "platform/ui/form_registry.h"
#include "sales/screens/vouchers/Cls_Buyer_Account.h"
#include "sales/screens/vouchers/frmBuyer_Account_Close.h"
#include "sales/vouchers/voucher_billing_store.h"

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
    return invoicing::test::save_voucher(items, plan, kWarehouse);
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

// Two workstations bill the same voucher: the second waits for the first one's lock on the
// items, finds them billed once it gets it, and keeps nothing; the items are billed once.
TEST_F(VoucherBillingTest, TwoWorkstationsBillingTheSameVoucherBillItOnce) {
  const std::string a = voucher({{"P1", 2, 10}}, {{30, 100}});
  const std::string item =
      scalar("SELECT buai_pkey FROM Buyer_Account_Iten WHERE buai_buac_fkey = $1", {db::Value(a)});
  db::Connection other(params());
  std::thread commit;
  confirm([&](frmBuyer_Account_Close&) {
    other.begin_transaction();
    ASSERT_TRUE(sales::vouchers::lock_pending(other, {{item, 2}}));
    sales::vouchers::close_item(other, item, 2);
    commit = std::thread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      other.commit();
    });
  });
  host.answer(
      "Os produtos do vale foram faturados ou cancelados por outro usuário enquanto o "
      "faturamento era preparado. Nada foi faturado.",
      ui::vbOK);
  EXPECT_FALSE(sales::Cls_Buyer_Account().Close_Buyer({a}, false));
  commit.join();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Fiscal_Document_Out"), "0");
  EXPECT_EQ(scalar("SELECT trim_scale(buai_qty_fechado)::text FROM Buyer_Account_Iten"), "2");
}

// Custom installments are typed one by one, each the same share of the total (three of 100,00
// are 33,33 each and their percentages add up to 99,99); each takes a payment type of its term
// among those allowed to the customer; the titles still add up to the document.
TEST_F(VoucherBillingTest, CustomInstallmentsAreEqualSharesWithThePaymentTypeOfTheirTerm) {
  conn().execute_script(
      "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_nome, acpa_tipo_uso) VALUES ('001',"
      " 'DINHEIRO', 3), ('002', 'BOLETO', 2), ('003', 'CARTAO', 1), ('004', 'CHEQUE', 2);"
      "INSERT INTO Customer_Account_Payment_Type (cupt_pkey, cupt_cust_fkey, cupt_acpa_fkey) VALUES"
      " ('K1', 'C1', '001'), ('K2', 'C1', '002'), ('K3', 'C1', '003');");
  const std::string a = voucher({{"P1", 10, 10}}, {{30, 100}});
  confirm([](frmBuyer_Account_Close& d) {
    d.optInstCustomizada.SetValue(true);
    d.optInstCustomizada_Click();
    EXPECT_EQ(d.voqGrid_Tall.ItemCount(), 0);
    d.txtSequ.SetValue(3);
    d.txtSequ_Enter();
    EXPECT_FALSE(d.txtSequ.Enabled());
    for (int days : {0, 30, 60}) {
      d.txtDay.SetValue(days);
      d.txtDay_Enter();
      d.dtpDueDate_Enter();
    }
    EXPECT_FALSE(d.txtDay.Enabled());
    ASSERT_EQ(d.voqGrid_Tall.ItemCount(), 3);
    EXPECT_EQ(d.voqGrid_Tall.Item(3).SubItems(1), "60");
    EXPECT_EQ(d.voqGrid_Tall.Item(3).SubItems(3), "33,33");
    d.voqGrid_Tall.SetSelectedItem(&d.voqGrid_Tall.Item(1));
    d.voqGrid_Tall_ItemClick();
    ASSERT_EQ(d.cboPagamento.ListCount(), 2);  // at sight: DINHEIRO, CARTAO
    EXPECT_EQ(d.cboPagamento.List(0), "DINHEIRO");
    d.voqGrid_Tall.SetSelectedItem(&d.voqGrid_Tall.Item(2));
    d.voqGrid_Tall_ItemClick();
    ASSERT_EQ(d.cboPagamento.ListCount(), 2);  // term: BOLETO, CARTAO (CHEQUE not allowed)
    EXPECT_EQ(d.cboPagamento.List(0), "BOLETO");
    d.cboPagamento.SetListIndex(0);
    d.cmdPagamento_Click();
    EXPECT_EQ(d.voqGrid_Tall.Item(2).SubItems(5), "BOLETO");
    const std::vector<sales::vouchers::BillingInstallment>& plan = d.Installments();
    EXPECT_NEAR(plan[0].percent + plan[1].percent + plan[2].percent, 99.99, 1e-9);
    EXPECT_EQ(plan[1].payment_type, "002");
  });
  ASSERT_TRUE(sales::Cls_Buyer_Account().Close_Buyer({a}, false))
      << ::testing::PrintToString(host.dialog_texts());
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(tore_valu)::text || ':' || COALESCE("
                   "tore_acpa_fkey, '-'), ',' ORDER BY tore_sequ) FROM Account_ToReceive"),
            "33.33:-,33.33:002,33.34:-");
}

// "Notas Emitidas" of the voucher screen opens the invoice console on the voucher's code,
// whatever the dates.
TEST_F(VoucherBillingTest, TheIssuedDocumentsOfAVoucherOpenInTheInvoiceConsole) {
  ASSERT_TRUE(sales::voucher_services().issued_documents);
  sales::voucher_services().issued_documents("0000000042");
  frmManutNF* console = Forms().find<frmManutNF>();
  ASSERT_NE(console, nullptr);
  EXPECT_EQ(console->txtVale.Text(), "0000000042");
  EXPECT_FALSE(console->dtrPeriodo.StartDate().has_value());
  Forms().unload<frmManutNF>();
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
