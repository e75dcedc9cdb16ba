// The card payment dialog on the real database: the even split with the rest in the last
// instalment, a type's fixed plan and own brand, debit, the confirmation's checks, a payment
// reopened, and the payment options turning a card row into one payment per instalment.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/format.h"
#include "sales/counter_sale/cash_desk/tests/cash_desk_fixture.h"
#include "sales/screens/counter_sale/cash_desk/frmPayment_Option.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao_Fechamento_Cartao.h"
#include "sales/sell_orders/sell_order_records.h"

namespace sales::cash_desk::test {
namespace {

using Card = counter_sale::frmPedVenda_Balcao_Fechamento_Cartao;

// Opens the dialog against two credit card types: "010", where the number of instalments is free,
// and "011", which has a stored plan of three.
class CardDialogTest : public CashDeskFixture {
 protected:
  // The plan's percentages add up to 99.999, not 100, so the last instalment has a remainder to
  // absorb. A single CreditCard_Manager row lets the dialog preselect it.
  void SetUp() override {
    CashDeskFixture::SetUp();
    conn().execute_script(
        "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_code, acpa_nome, acpa_tipo_uso,"
        " acpa_cartao, acpa_dias_compensacao, acpa_crca_fkey) VALUES"
        " ('010', '010', 'CARTÃO CRÉDITO', 1, true, 30, 'MASTER'),"
        " ('011', '011', 'CARTÃO PLANO', 1, true, 0, 'MASTER');"
        "INSERT INTO Account_Payment_Type_Detail (aptd_acpa_fkey, aptd_sequ, aptd_perc,"
        " aptd_dias_compensacao) VALUES ('011', 1, 33.333, 30), ('011', 2, 33.333, 60),"
        " ('011', 3, 33.333, 90);"
        "INSERT INTO CreditCard_Admin (crca_pkey, crca_desc) VALUES ('VISA', 'Visa'),"
        " ('MASTER', 'Mastercard');"
        "INSERT INTO CreditCard_Manager (crdmg_id, crdmg_fantasia) VALUES (7, 'Rede')");
  }
  // Unloading first gives each call a new form; a reference from an earlier call must not be used
  // afterwards. The total is set before the instalment detail, whose amounts are shares of it.
  Card& open(double total, const std::string& acpa, bool debit = false,
             std::shared_ptr<Cls_CashDesk_Payment> payment = nullptr) {
    Forms().unload<Card>();
    Card& c = Forms().get<Card>();
    c.Permite_Debido = debit;
    c.Load();
    c.SetTotal(total);
    c.Carregar_Detalhe_Parcela(acpa, payment);
    c.Show();
    return c;
  }
  // Turns each instalment into "date|percent|amount" with two decimals, so the tests compare text
  // and not doubles.
  static std::vector<std::string> split(const Cls_CashDesk_Payment& p) {
    std::vector<std::string> out;
    for (const auto& d : p.Desdobramento)
      out.push_back(vb::Format(d.Vencimento, "dd/MM/yyyy") + "|" +
                    vb::Currency::from_double(d.Percentual).to_fixed(2) + "|" +
                    vb::Currency::from_double(d.Valor).to_fixed(2));
    return out;
  }
};

TEST_F(CardDialogTest, AFreeCountSplitsEvenlyAndDebitIsOneInstalmentTomorrow) {
  Card& c = open(100, "010", true);
  EXPECT_EQ(c.panTipo_Pagamento.Caption(), "CARTÃO CRÉDITO");
  EXPECT_EQ(c.cboManager.ListIndex(), 0);  // the only administrator is chosen
  // Thirty-six instalment counts plus the debit entry, which sits last at index 36. Index n below
  // that stands for n + 1 instalments.
  EXPECT_EQ(c.cboParcelas.ListCount(), 37);
  c.cboParcelas.SetListIndex(5);  // 06 parcelas
  const auto six = c.Pegar_Detalhe_Parcela();
  ASSERT_EQ(six->Desdobramento.size(), 6u);
  // 100 / 6 is cut to 16.66, and five of those make 83.30, which leaves 16.70 for the last. The
  // due dates run in steps of 30 days from 10/03/2026, the sixth falling 180 days later.
  EXPECT_EQ(split(*six).front(), "09/04/2026|16.66|16.66");
  EXPECT_EQ(split(*six).back(), "06/09/2026|16.66|16.70");
  c.cboParcelas.SetListIndex(36);
  const auto debit = c.Pegar_Detalhe_Parcela();
  EXPECT_EQ(debit->Cartao_Parcela_Final, Card::kDebit);
  EXPECT_EQ(split(*debit), std::vector<std::string>{"11/03/2026|100.00|100.00"});
}

TEST_F(CardDialogTest, AFixedPlanWithItsOwnBrandCannotBeChanged) {
  Card& c = open(100, "011");
  EXPECT_FALSE(c.cboParcelas.Enabled());
  // Index 2 is three instalments, the number of rows in the stored plan.
  EXPECT_EQ(c.cboParcelas.ListIndex(), 2);
  EXPECT_FALSE(c.cboAdministradora.Enabled());
  EXPECT_EQ(ui::selected_key(c.cboAdministradora), "MASTER");
  // The days come from the plan's rows, 30, 60 and 90. Two shares of 33.33 leave 33.34 for the
  // third, so the sum is exactly 100.
  EXPECT_EQ(split(*c.Pegar_Detalhe_Parcela()),
            (std::vector<std::string>{"09/04/2026|33.33|33.33", "09/05/2026|33.33|33.33",
                                      "08/06/2026|33.33|33.34"}));
}

TEST_F(CardDialogTest, TheConfirmationNeedsABrandAndAnAllowedCount) {
  Card& c = open(100, "010");
  host.answer("Informe a bandeira do cartão.", ui::vbOK);
  c.cmdSalvar_Click();
  EXPECT_FALSE(c.Sucess());
  // The restrictions are stored per brand: the one chosen below may be split into 1 or 2
  // instalments, and the 12 belongs to another brand.
  conn().execute(
      "INSERT INTO Account_Payment_Type_Restr (acptr_acpa_fkey, acptr_crca_pkey,"
      " acptr_restricao_qtde) VALUES ('010', 'VISA', 1), ('010', 'VISA', 2),"
      " ('010', 'MASTER', 12)");
  c.cboAdministradora.SetListIndex(ui::find_key(c.cboAdministradora, "VISA"));
  // Index 2 asks for three instalments, which is refused; index 1 asks for two and goes through.
  c.cboParcelas.SetListIndex(2);
  host.answer("Condição de parcelamento não permitida.", ui::vbOK);
  c.cmdSalvar_Click();
  c.cboParcelas.SetListIndex(1);
  c.txtAutorizacao.SetText(" 123456 ");
  c.cmdSalvar_Click();
  ASSERT_TRUE(c.Sucess());
  const auto p = c.Pegar_Detalhe_Parcela();
  // The number typed with blanks around it comes back trimmed, and 7 is the preselected
  // administrator, which the test didn't pick.
  EXPECT_EQ(p->Crca_Pkey + "|" + p->Crdmg_ID + "|" + p->Cartao_Numero_Autorizacao_ + "|" +
                std::to_string(p->Cartao_Parcela_Final),
            "VISA|7|123456|2");
  // Reopened, the payment brings back its brand, number and count.
  Card& again = open(100, "010", false, p);
  EXPECT_EQ(ui::selected_key(again.cboAdministradora), "VISA");
  EXPECT_EQ(again.txtAutorizacao.Text(), "123456");
  EXPECT_EQ(again.cboParcelas.ListIndex(), 1);
}

TEST_F(CardDialogTest, ACardRowOfThePaymentOptionsGivesOnePaymentPerInstalment) {
  Forms().unload<frmPayment_Option>();
  frmPayment_Option& d = Forms().get<frmPayment_Option>();
  d.Load();
  d.SetTotal(vb::Currency::from_units(100));
  d.Show();
  // Typing the amount into the row of type "011" is enough to apply its plan; the card dialog
  // isn't opened.
  d.rptPaym.user_edit(d.rptPaym.Rows().Row(d.row_of("011")),
                      *d.rptPaym.Columns().Find(frmPayment_Option::kValor), "100");
  std::vector<std::string> out;
  for (const auto& p : d.Pegar_Pagamentos())
    out.push_back(p->Acpa_Pkey + "|" + vb::Currency::from_double(p->Valor).to_fixed(2) + "|" +
                  std::to_string(p->Dias) + "|" + std::to_string(p->Cartao_Parcela_Final) + "|" +
                  p->Crca_Pkey);
  // Each payment carries its own days and amount, but the same instalment count of 3 and the brand
  // of the type.
  EXPECT_EQ(out, (std::vector<std::string>{"011|33.33|30|3|MASTER", "011|33.33|60|3|MASTER",
                                           "011|33.34|90|3|MASTER"}));
}

}  // namespace
}  // namespace sales::cash_desk::test
