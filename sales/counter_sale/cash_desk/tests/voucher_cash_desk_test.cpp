// Billing customer vouchers on a workstation that works as a cash desk, on the real database,
// with the cash desk and cheque dialogs the program installs: the billing dialog asks for the
// payment type of every installment, the installment due today is paid at the open cash desk
// and replaced by a settled wallet title, the cheques of a term installment are entered before
// the transaction and linked to its title, a closed cash desk bills nothing, and a billing
// that keeps nothing (another workstation billed the items meanwhile) leaves no cheque behind.
#include <gtest/gtest.h>

#include <memory>

#include "core/screens/forms/form_instances.h"
#include "finance/screens/cheques/forms/cheque_commands.h"
#include "finance/screens/cheques/forms/frmPayment_Cheque_Pre.h"
#include "invoicing/screens/run/voucher_billing.h"
#include "invoicing/tests/invoicing_fixture.h"
#include "invoicing/tests/voucher_fixture.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/form_registry.h"
#include "sales/screens/counter_sale/cash_desk/cash_desk_services.h"
#include "sales/screens/vouchers/Cls_Buyer_Account.h"
#include "sales/screens/vouchers/frmBuyer_Account.h"
#include "sales/screens/vouchers/frmBuyer_Account_Close.h"
#include "sales/vouchers/voucher_billing_store.h"

namespace sales::cash_desk::test {
namespace {

using invoicing::test::Installment;
using invoicing::test::Line;
using vouchers::frmBuyer_Account_Close;

constexpr const char* kClosedDesk =
    "Este recurso requer abertura prévia de caixa para ser utilizado.";
constexpr const char* kBilledMeanwhile =
    "Os produtos do vale foram faturados ou cancelados por outro usuário enquanto o "
    "faturamento era preparado. Nada foi faturado.";

class VoucherCashDeskTest : public invoicing::test::InvoicingTest {
 protected:
  void SetUp() override {
    InvoicingTest::SetUp();
    clock = std::make_unique<voq::test::ClockPin>(
        vb::DateTime::from_parts(2026, 3, 10, 10, 0, 0),
        std::initializer_list<db::Connection*>{&conn(), &Session().Connection()});
    invoicing::install_voucher_billing();
    install_cash_desk_services();
    finance::cheques::install_cheque_dialogs();
    movement_type("VALE", /*moves_stock=*/false,
                  "moty_vale = 1, moty_gera_dupl = 1, moty_cfop_code = '5102', moty_cfop_oust ="
                  " '6102', moty_cfop_ouco = '7102', moty_cfop_desc = 'VENDA'");
    setting("SELLER_CODFIN_EMISSAO", "EMIS");
    setting("SELLER_QUITAR_DUPLICATA_AV", "1");
    setting("SELLER_CLASSIFICAR_RECEBIMENTO", "0");
    conn().execute_script(
        "UPDATE Fiscal_Series SET seri_inativo = 0, seri_name = 'UNICA', seri_cash_mofi_fkey ="
        " 'CAIXA';"
        "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_valo_nomina, mofi_valo_liquid,"
        " mofi_gera_banco, mofi_renegociacao) VALUES ('CAIXA', 0, -1, false, 0),"
        " ('RENEG', 0, -1, false, 1);"
        "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_nome, acpa_dinheiro, acpa_carteira,"
        " acpa_cheque_pre, acpa_tipo_uso) VALUES ('DIN', 'DINHEIRO', 1, 0, 0, 3),"
        " ('CAR', 'CARTEIRA', 0, 1, 0, 3), ('CHQ', 'CHEQUE PRE', 0, 0, 1, 2);"
        "INSERT INTO Customer_Account_Payment_Type (cupt_pkey, cupt_cust_fkey, cupt_acpa_fkey)"
        " VALUES ('K1', 'C1', 'DIN'), ('K2', 'C1', 'CHQ');"
        "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01001', '001', 'BANCO DO"
        " BRASIL'), ('01999', '999', 'CAIXA INTERNO');"
        "INSERT INTO Bank_Account (bacc_pkey, bacc_bank_fkey, bacc_code) VALUES ('CX', '01999',"
        " 'CX-01');"
        "INSERT INTO Employee (empl_pkey, empl_desc, empl_code, empl_ente) VALUES"
        " ('010010000032', 'Carla Souza', '0000032', '01');"
        "INSERT INTO Cashier (cash_pkey, cash_alia, cash_stat, cash_oper_code) VALUES"
        " ('010010000032', 'CARLA', 1, '20250041');"
        "INSERT INTO CashDesk_Account_Specific (csac_comp_name, csac_desc, csac_bacc_fkey)"
        " VALUES ('ESTACAO1', 'Caixa da loja', 'CX');");
    conn().execute("UPDATE VOQ_User SET cuse_empl_fkey = '010010000032' WHERE cuse_pkey = $1",
                   {db::Value(Session().UserKey)});
  }
  void TearDown() override {
    clock.reset();
    InvoicingTest::TearDown();
  }
  void open_shift() {
    conn().execute(
        "INSERT INTO Cash_Desk (cade_pkey, cade_cash_fkey, cade_star_time, cade_comp_name,"
        " cade_bacc_fkey, cade_init_chan) VALUES ('T1', '010010000032', '2026-03-10 08:00',"
        " 'ESTACAO1', 'CX', 0)");
  }
  std::string voucher(std::vector<Line> items, std::vector<Installment> plan) {
    return invoicing::test::save_voucher(items, plan, kWarehouse);
  }
  // Gives installment `row` (from 1) the payment type listed at `index`.
  static void pay_with(frmBuyer_Account_Close& d, int row, int index) {
    d.voqGrid_Tall.SetSelectedItem(&d.voqGrid_Tall.Item(row));
    d.voqGrid_Tall_ItemClick();
    d.cboPagamento.SetListIndex(index);
    d.cmdPagamento_Click();
  }
  // Confirms the billing of 100.00 in two halves: money today, a post-dated cheque in 30 days.
  void confirm_money_and_cheque() {
    host.on_modal<frmBuyer_Account_Close>([this](frmBuyer_Account_Close& d) {
      EXPECT_TRUE(d.Controlar_Caixa);
      EXPECT_EQ(d.cboPagamento.BackColor(), ui::RGB(255, 255, 192));
      d.cboSerie.SetListIndex(0);
      pay_with(d, 1, 0);
      host.answer("Defina todos os tipos de pagamento das parcelas antes de continuar.", ui::vbOK);
      d.cmdFaturar_Click();
      EXPECT_FALSE(d.Sucess());
      pay_with(d, 2, 0);
      d.cmdFaturar_Click();
    });
  }
  // Enters one cheque of 50.00 for the term installment, confirmed, after `meanwhile`.
  void enter_cheque(std::function<void()> meanwhile = {}) {
    host.on_modal<frmPayment_Cheque_Pre>([this, meanwhile](frmPayment_Cheque_Pre& f) {
      f.txtBank_code.SetText("1");
      EXPECT_TRUE(f.confirm_bank());
      f.txtSite.SetText("1234");
      f.txtDocu_Numb.SetText("000777");
      f.txtSacado.SetText("RUI");
      f.txtValor.SetText("50,00");
      host.answer(
          "Confirma os cheques lançados? ATENÇÃO! Caso confirme, só será possível alterar "
          "lançamentos diretamente no módulo financeiro.",
          ui::vbYes);
      f.cmdAdd.user_click();
      if (meanwhile) meanwhile();
    });
  }

  std::unique_ptr<voq::test::ClockPin> clock;
};

TEST_F(VoucherCashDeskTest, TheInstallmentDueTodayIsPaidAtTheDeskAndTheChequeLinkedToItsTerm) {
  open_shift();
  const std::string a = voucher({{"P1", 10, 10}}, {{0, 50}, {30, 50}});
  confirm_money_and_cheque();
  enter_cheque();
  ASSERT_TRUE(Cls_Buyer_Account().Close_Buyer({a}, false))
      << ::testing::PrintToString(host.dialog_texts());
  // The two installment titles and the wallet title of the money paid today.
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(tore_valu)::text || ':' || tore_acpa_fkey || ':'"
                   " || tore_docu_numb || ':' || (tore_fiou_fkey IS NULL)::text, ',' ORDER BY"
                   " tore_docu_numb, tore_acpa_fkey) FROM Account_ToReceive"),
            "50:CAR:0000000000:false,50:CHQ:0000000000:false,50:DIN:000000000R:true");
  // The wallet title replaces the installment title, which is written off by renegotiation;
  // the money is settled at once.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Account_ToReceive_Renegotiation r JOIN"
                   " Account_ToReceive o ON o.tore_pkey = r.rere_old__tore_fkey JOIN"
                   " Account_ToReceive n ON n.tore_pkey = r.rere_new__tore_fkey WHERE"
                   " o.tore_acpa_fkey = 'CAR' AND n.tore_acpa_fkey = 'DIN'"),
            "1");
  EXPECT_EQ(scalar("SELECT string_agg(t.tore_acpa_fkey || ':' || m.remo_mofi_fkey, ',' ORDER BY"
                   " t.tore_acpa_fkey) FROM Account_ToReceive_Moviment m JOIN Account_ToReceive t"
                   " ON t.tore_pkey = m.remo_tore_fkey WHERE m.remo_mofi_fkey IN ('CAIXA',"
                   " 'RENEG')"),
            "CAR:RENEG,DIN:CAIXA");
  EXPECT_EQ(scalar("SELECT t.tore_acpa_fkey FROM Checks_Account JOIN Account_ToReceive t ON"
                   " t.tore_pkey = chac_tore_fkey"),
            "CHQ");
}

// A movement type that makes no receivables: the money taken at the desk is still written with
// the document, as its wallet title settled into the cash desk, and a failure there keeps
// nothing of the billing.
TEST_F(VoucherCashDeskTest, MoneyTakenAtTheDeskIsWrittenWhenTheTypeMakesNoReceivables) {
  conn().execute("UPDATE Moviment_Type SET moty_gera_dupl = 0 WHERE moty_pkey = 'VALE'");
  open_shift();
  const std::string a = voucher({{"P1", 10, 10}}, {{0, 50}, {30, 50}});
  confirm_money_and_cheque();
  enter_cheque();
  ASSERT_TRUE(Cls_Buyer_Account().Close_Buyer({a}, false))
      << ::testing::PrintToString(host.dialog_texts());
  const std::string document = scalar("SELECT fiou_pkey FROM Fiscal_Document_Out");
  // No installment titles: only the wallet title of the money, logged with the document and
  // settled at once.
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(tore_valu)::text || ':' || tore_acpa_fkey, ',')"
                   " FROM Account_ToReceive"),
            "50:DIN");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Invoice_Moviment_Day JOIN Account_ToReceive ON"
                   " tore_pkey = invd_tore_fkey WHERE invd_fiou_fkey = $1",
                   {db::Value(document)}),
            "1");
  EXPECT_EQ(scalar("SELECT string_agg(m.remo_mofi_fkey, ',') FROM Account_ToReceive_Moviment m"
                   " WHERE m.remo_mofi_fkey IN ('CAIXA', 'RENEG')"),
            "CAIXA");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Account_ToReceive_Renegotiation"), "0");

  // The wallet title cannot be written: nothing of the second billing is kept.
  const std::string b = voucher({{"P1", 10, 10}}, {{0, 100}});
  conn().execute_script(
      "CREATE FUNCTION refuse_wallet() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE"
      " EXCEPTION 'recusado'; END $$; CREATE TRIGGER refuse_wallet BEFORE INSERT ON"
      " Account_ToReceive FOR EACH ROW EXECUTE FUNCTION refuse_wallet();");
  host.on_modal<frmBuyer_Account_Close>([](frmBuyer_Account_Close& d) {
    d.cboSerie.SetListIndex(0);
    pay_with(d, 1, 0);
    d.cmdFaturar_Click();
  });
  host.answer(ui::vbOK);
  EXPECT_FALSE(Cls_Buyer_Account().Close_Buyer({b}, false));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Fiscal_Document_Out"), "1");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Account_ToReceive"), "1");
}

TEST_F(VoucherCashDeskTest, AClosedCashDeskBillsNothing) {
  const std::string a = voucher({{"P1", 10, 10}}, {{0, 100}});
  host.on_modal<frmBuyer_Account_Close>([](frmBuyer_Account_Close& d) {
    d.cboSerie.SetListIndex(0);
    pay_with(d, 1, 0);
    d.cmdFaturar_Click();
  });
  host.answer(kClosedDesk, ui::vbOK);
  EXPECT_FALSE(Cls_Buyer_Account().Close_Buyer({a}, false));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Fiscal_Document_Out"), "0");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Account_ToReceive"), "0");
}

// The voucher screen warns on opening while this workstation's cash desk is closed, and offers
// the billing only once it is open.
TEST_F(VoucherCashDeskTest, TheVoucherScreenOffersTheBillingOnlyWhileTheCashDeskIsOpen) {
  voucher({{"P1", 1, 10}}, {{0, 100}});
  for (const bool open : {false, true}) {
    SCOPED_TRACE(open ? "aberto" : "fechado");
    if (open) {
      open_shift();
    } else {
      host.answer(
          "ATENÇÃO: Será possível efetuar a baixa de vales somente quando o caixa estiver aberto.",
          ui::vbOK);
    }
    Forms().unload<vouchers::frmBuyer_Account>();
    vouchers::frmBuyer_Account& screen = Forms().get<vouchers::frmBuyer_Account>();
    screen.Show();
    screen.cmdRefreshGrid_Click();
    ASSERT_EQ(screen.rptVales.ItemCount(), 1);
    screen.rptVales.user_click(screen.rptVales.Item(1));
    screen.rptVales.user_check(screen.rptVales.Item(1), true);
    EXPECT_EQ(screen.cmdFaturar.Enabled(), open);
    Forms().unload<vouchers::frmBuyer_Account>();
  }
}

// Another workstation bills the voucher while this one takes the payment: this billing keeps
// nothing, and the cheque it registered is deleted again.
TEST_F(VoucherCashDeskTest, ABillingOvertakenByAnotherWorkstationLeavesNoCheque) {
  open_shift();
  const std::string a = voucher({{"P1", 10, 10}}, {{0, 50}, {30, 50}});
  const std::string item =
      scalar("SELECT buai_pkey FROM Buyer_Account_Iten WHERE buai_buac_fkey = $1", {db::Value(a)});
  confirm_money_and_cheque();
  db::Connection other(params());
  enter_cheque([&] {
    other.begin_transaction();
    ASSERT_TRUE(vouchers::lock_pending(other, {{item, 10}}));
    vouchers::close_item(other, item, 10);
    other.commit();
    host.answer(kBilledMeanwhile, ui::vbOK);
  });
  EXPECT_FALSE(Cls_Buyer_Account().Close_Buyer({a}, false));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Checks"), "0");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Fiscal_Document_Out"), "0");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Account_ToReceive"), "0");
}

}  // namespace
}  // namespace sales::cash_desk::test
