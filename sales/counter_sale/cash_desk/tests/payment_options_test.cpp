// The cash desk's payment options on the real database, reached as the invoicing run reaches
// them (the cash desk's payment of a sale): change only while cash pays the excess and taken
// off once, the amounts cut and refused, "LANÇAR", the confirmation's balance checks and a
// cheque not registered.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "finance/cash_desk/Cls_CashDesk.h"
#include "finance/screens/cheques/forms/cheque_commands.h"
#include "finance/screens/cheques/forms/frmCad_Cheques.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "sales/counter_sale/cash_desk/tests/cash_desk_fixture.h"
#include "sales/screens/counter_sale/cash_desk/cash_desk_services.h"
#include "sales/screens/counter_sale/cash_desk/frmPayment_Option.h"
#include "sales/sell_orders/sell_order_records.h"

namespace sales::cash_desk::test {
namespace {

using Dialog = frmPayment_Option;

class PaymentOptionsTest : public CashDeskFixture {
 protected:
  void SetUp() override {
    CashDeskFixture::SetUp();
    install_cash_desk_services();
    finance::cheques::install_cheque_dialogs();  // the cheque registration
    conn().execute(
        "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_code, acpa_nome, acpa_tipo_uso,"
        " acpa_dinheiro, acpa_cheque_av, acpa_embute_compensacao, acpa_dias_compensacao) VALUES"
        " ('001', '001', 'DINHEIRO', 1, 1, 0, 0, 5), ('002', '002', 'PIX', 3, 0, 0, 1, 2),"
        " ('003', '003', 'CHEQUE', 1, 0, 1, 0, 0), ('004', '004', 'BOLETO', 2, 0, 0, 0, 0)");
    open_shift_row("S1", "2026-03-10 08:00");
  }
  Dialog& open(double total) {
    Forms().unload<Dialog>();
    Dialog& d = Forms().get<Dialog>();
    d.Load();
    d.SetTotal(vb::Currency::from_double(total));
    d.Show();
    return d;
  }
  static bool edit(Dialog& d, const std::string& acpa, const std::string& value) {
    return d.rptPaym.user_edit(d.rptPaym.Rows().Row(d.row_of(acpa)),
                               *d.rptPaym.Columns().Find(Dialog::kValor), value);
  }
  static std::vector<std::string> paid(const finance::CashDeskPayments& p) {
    std::vector<std::string> out;
    for (const auto& x : p)
      out.push_back(x->Acpa_Pkey + "|" + vb::Currency::from_double(x->Valor).to_fixed(2) + "|" +
                    std::to_string(x->Dias));
    return out;
  }
};

TEST_F(PaymentOptionsTest, TheSaleIsPaidThroughTheCashDeskWithChangeTakenOffOnce) {
  host.on_modal<Dialog>([](Dialog& d) {
    // The listed types: cash and receipt types only, in name order, and ten free rows.
    EXPECT_EQ(d.rptPaym.Rows().Count(), 3 + Dialog::kFreeRows);
    edit(d, "001", "50");
    edit(d, "002", "40");
    edit(d, "001", "70");  // 110 for 90: 20 of change
    EXPECT_EQ(d.panTroco.Caption(), "20,00");
    EXPECT_EQ(d.panSaldo.Caption(), "0,00");
    d.cmdRenegociar_Click();
  });
  host.answer("Confirma recebimento ?", ui::vbYes);
  Cls_CashDesk desk;
  ASSERT_TRUE(desk.OpenCash());
  finance::CashDeskPayments payments;
  ASSERT_TRUE(desk.Payment_SellOrder(vb::Currency::from_units(90), false, payments));
  // The clearing days of a type that embeds them; the change comes off the cash row.
  EXPECT_EQ(paid(payments), (std::vector<std::string>{"001|50.00|0", "002|40.00|2"}));
}

TEST_F(PaymentOptionsTest, AnExcessCashDoesNotCoverIsRefusedAndNothingIsPending) {
  Dialog& d = open(100);
  edit(d, "002", "150");
  edit(d, "001", "50");
  EXPECT_EQ(d.panTroco.Caption(), "0,00");
  EXPECT_EQ(d.panSaldo.Caption(), "-100,00");
  host.answer("Os valores lançados superam o limite da parcela.", ui::vbOK);
  d.cmdRenegociar_Click();
  edit(d, "002", "49,99");
  host.answer("Existe saldo pendente. Lance o valore faltante e tente novamente.", ui::vbOK);
  d.cmdRenegociar_Click();
  EXPECT_FALSE(d.Sucess());
}

TEST_F(PaymentOptionsTest, AmountsAreCutOrRefusedAndLancarPutsThePendingOnItsRow) {
  Dialog& d = open(100);
  EXPECT_TRUE(edit(d, "001", "12,349"));
  EXPECT_EQ(d.panLancado.Caption(), "12,34");
  host.answer(ui::vbOK);
  EXPECT_FALSE(edit(d, "001", "-1"));
  host.answer(ui::vbOK);
  EXPECT_FALSE(edit(d, "001", "abc"));
  // A free row takes no amount before its type.
  host.answer(ui::vbOK);
  EXPECT_FALSE(
      d.rptPaym.user_edit(d.rptPaym.Rows().Row(3), *d.rptPaym.Columns().Find(Dialog::kValor), "5"));
  EXPECT_EQ(host.dialogs().back().instruction, "Seleção Inválida");
  edit(d, "001", "30");
  d.Lancar(d.row_of("002"));
  EXPECT_EQ(d.panSaldo.Caption(), "0,00");
  // Nothing pending: every amount is cleared and the whole total lands on the row.
  d.Lancar(d.row_of("001"));
  EXPECT_EQ(d.panLancado.Caption(), "100,00");
  host.answer(ui::vbYes);
  d.cmdRenegociar_Click();
  EXPECT_EQ(paid(d.Pegar_Pagamentos()), std::vector<std::string>{"001|100.00|0"});
}

TEST_F(PaymentOptionsTest, AChequeNotRegisteredClosesTheDialogUnconfirmed) {
  Dialog& d = open(100);
  edit(d, "003", "100");
  host.on_modal<frmCad_Cheques>([](frmCad_Cheques& c) {
    EXPECT_EQ(c.txtValor.Text(), "100,00");
    EXPECT_FALSE(c.txtValor.Enabled());
    EXPECT_FALSE(c.dtpData.Enabled());
    c.Hide();
  });
  host.answer(ui::vbYes);
  host.answer("Você precisa cadastrar todos os cheques citados para concluir o processo.",
              ui::vbOK);
  d.cmdRenegociar_Click();
  EXPECT_FALSE(d.Sucess());
  EXPECT_FALSE(d.Visible());
}

}  // namespace
}  // namespace sales::cash_desk::test
