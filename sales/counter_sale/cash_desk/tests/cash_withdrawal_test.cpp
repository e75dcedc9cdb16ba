// The cash withdrawal on the real database: the nine checks in their order, a withdrawal of the
// whole balance written as one settled payable title with its exit on the cash account, the
// choices offered again, a stale balance refused under the account's lock, and a refused
// withdrawal that leaves neither a title nor the remembered choices.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "sales/counter_sale/cash_desk/tests/cash_desk_fixture.h"
#include "sales/screens/counter_sale/cash_desk/frmCash_MoneyOut.h"

namespace sales::cash_desk::test {
namespace {

// The tests drive the withdrawal form against an account CAIXA that holds 100, with one seeded row
// for the choices the form asks for. open() gives a freshly loaded form, fill() enters a complete
// withdrawal, and the expected dialog is queued with host.answer before the click that raises it.
// Outcomes are then read from the tables as well as the form, so a refusal is also checked for
// rows left behind.
class CashWithdrawalTest : public CashDeskFixture {
 protected:
  void SetUp() override {
    CashDeskFixture::SetUp();
    Session().Database = "EMPRESA";
    conn().execute_script(
        "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_code, mofi_desc, mofi_valo_nomina,"
        " mofi_valo_liquid, mofi_quit, mofi_emissao, mofi_gera_banco) VALUES ('010001', '0001',"
        " 'EMISSAO', 1, 1, false, 1, false), ('010012', '0012', 'QUITACAO', 0, -1, true, 0, true);"
        "INSERT INTO Distributor (dist_pkey, dist_desc) VALUES ('01000123', 'Fornecedor D''Ávila');"
        "INSERT INTO Account (acco_pkey, acco_desc) VALUES ('01001005', 'LOJA');"
        "INSERT INTO Cash_Flow (cafl_pkey, cafl_desc, cafl_natu) VALUES ('010010007', 'DESPESAS',"
        " 'D')");
    // This sale sets the ceiling the tests measure against: with 100 available, 100.01 is refused
    // and 100 is accepted.
    post("CAIXA", 100, 1, "VENDA");
  }
  frmCash_MoneyOut& open() {
    // Unloading first makes get() build a new form, so what a reopened form shows has to come from
    // the database and not from the earlier object.
    Forms().unload<frmCash_MoneyOut>();
    frmCash_MoneyOut& f = Forms().get<frmCash_MoneyOut>();
    f.Load();
    f.Show();
    return f;
  }
  // Setting the code alone does not resolve it; the raised lookup turns a short code such as "123"
  // into the stored choice with its description.
  static void type(ui::CodeDescription& field, const std::string& code) {
    field.SetCode(code);
    field.RaiseLookup(1);
  }
  // The short codes match the rows seeded in SetUp. The blanks around RET-1 test trimming, and the
  // apostrophe in the description tests that the text survives being written to SQL.
  void fill(frmCash_MoneyOut& f, double value) {
    type(f.perCedente, "123");
    type(f.perMoviment, "1");
    type(f.perMofi_Down, "12");
    type(f.perAccount, "5");
    type(f.perCash, "7");
    f.txtDocumento.SetText(" RET-1 ");
    f.txtDescricao.SetText("Lanche d'equipe");
    f.txtValor.SetValue(value);
  }
};

TEST_F(CashWithdrawalTest, TheFirstMissingChoiceOrBadFigureIsTheOneReported) {
  frmCash_MoneyOut& f = open();
  host.answer("Especifique um cedente para o título de retirada a ser gerado.", ui::vbOK);
  f.cmdLancar_Click();
  fill(f, 0);
  host.answer("Valor de retirada inválido.", ui::vbOK);
  f.cmdLancar_Click();
  f.txtValor.SetValue(100.01);
  host.answer(
      "O valor de retirada não pode ser superior ao disponível no caixa. (Disponível: "
      "R$ 100,00)",
      ui::vbOK);
  f.cmdLancar_Click();
  // The amount is still 100.01 here, so being told of the description shows that it is checked
  // before the balance.
  f.txtDescricao.SetText("   ");
  host.answer("É necessário especificar uma descrição para a retirada.", ui::vbOK);
  f.cmdLancar_Click();
  // A settling type that does not post on a bank is not offered.
  conn().execute(
      "UPDATE Moviment_Finance_Type SET mofi_gera_banco = false WHERE mofi_pkey ="
      " '010012'");
  // The lookup is raised again because the type chosen earlier would otherwise stay in the field.
  // The description is still blank, so the message that follows also shows that the settling type
  // is checked before it.
  type(f.perMofi_Down, "12");
  host.answer("Especifique um movimento de quitação para o título de retirada a ser gerado.",
              ui::vbOK);
  f.cmdLancar_Click();
  EXPECT_EQ(scalar("SELECT count(*) FROM Account_ToPay"), "0");
  EXPECT_EQ(scalar("SELECT count(*) FROM VOQ_Setting WHERE sett_pkey LIKE '%MONEY_OUT'"), "0");
}

TEST_F(CashWithdrawalTest, TheWholeBalanceLeavesAsOneSettledTitleAndTheChoicesStay) {
  frmCash_MoneyOut& f = open();
  EXPECT_EQ(f.panDisponivel.Caption(), "R$ 100,00");
  fill(f, 100);
  host.answer(
      "Retirada registrada! Para mais informações, consulte o extrato no fechamento de caixa.",
      ui::vbOK);
  f.cmdLancar_Click();
  EXPECT_EQ(balance("CAIXA"), "0.00");
  // trim_scale drops trailing zeros, so the amounts compare as plain text. The title keeps its
  // value of 100 while its net value is 0, which is what makes it settled.
  EXPECT_EQ(
      scalar("SELECT topa_docu_numb || '|' || topa_desc || '|' || topa_dist_fkey || '|' ||"
             " trim_scale(topa_valu) || '|' || trim_scale(topa_valu_liqu) FROM Account_ToPay"),
      "RET-1|Lanche d'equipe|01000123|100|0");
  EXPECT_EQ(scalar("SELECT bamo_hist || '|' || trim_scale(bamo_valu) FROM Bank_Account_Moviment"
                   " WHERE bamo_valu < 0"),
            "RETIRADA CAIXA: Lanche d'equipe|-100");
  EXPECT_EQ(scalar("SELECT count(*) FROM Invoice_Moviment_Day"), "1");
  frmCash_MoneyOut& again = open();
  // The codes come back at full width, although "123" and "12" were typed.
  EXPECT_EQ(again.perCedente.Code(), "000123");
  EXPECT_EQ(again.perCedente.Description(), "Fornecedor D'Ávila");
  EXPECT_EQ(again.perMofi_Down.Code(), "0012");
  EXPECT_EQ(again.perCash.Description(), "DESPESAS");
}

TEST_F(CashWithdrawalTest, ABalanceTakenMeanwhileIsReadAgainAndNothingIsKept) {
  frmCash_MoneyOut& f = open();
  fill(f, 80);
  // The form was opened at 100, so its 80 looked covered. This exit leaves 50, and the save has to
  // notice that by reading the balance again.
  post("CAIXA", 50, 2, "SANGRIA: outra estação");
  host.answer(
      "O valor de retirada não pode ser superior ao disponível no caixa. (Disponível: "
      "R$ 50,00)",
      ui::vbOK);
  f.cmdLancar_Click();
  // The refusal also refreshes the figure on the form, so the operator sees the balance that the
  // amount was measured against.
  EXPECT_EQ(f.panDisponivel.Caption(), "R$ 50,00");
  EXPECT_EQ(scalar("SELECT count(*) FROM Account_ToPay"), "0");
  EXPECT_EQ(scalar("SELECT count(*) FROM VOQ_Setting WHERE sett_pkey LIKE '%MONEY_OUT'"), "0");
  EXPECT_EQ(balance("CAIXA"), "50.00");
}

}  // namespace
}  // namespace sales::cash_desk::test
