// The payable form's SISPAG tab: the forms a payment type allows, the page of a payment form,
// the payee's bank look-up, the stored row loaded back with its history, and the payee's bank
// data shown only to users holding the directive.
#include <gtest/gtest.h>

#include "core/session/session_context.h"
#include "finance/screens/titles/frmAccount_ToPay.h"
#include "finance/tests/title_form_fixture_test.h"
#include "finance/titles/dialogs/sispag_store.h"
#include "platform/db/connection.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/report_record.h"
#include "platform/vb/strings.h"

namespace finance::test {
namespace {

// Drives the payable form through its controls as a user would and checks what the SISPAG tab then
// shows. Choosing a payment type fills the list of payment forms, and choosing a form decides
// whether tabSispag shows its transfer page (0), its boleto page (1) or nothing. The second test
// takes the data one step further: it saves the title, adds remittance rows straight in the
// database and reopens the title by its key. The last test opens the form before and after a right
// is granted to the session's user. Answers to message boxes are queued on host before the action
// that raises them.
constexpr int kSispagTab = 3;

class SispagTabTest : public TitleFormTest {
 public:
  // The base set-up has to run first, since it inserts payment type 1, which the link row here
  // refers to, together with forms 41 and 31. Form 99 joins them as a form for which the screen
  // has no page.
  void SetUp() override {
    TitleFormTest::SetUp();
    conn().execute_script(
        "INSERT INTO CNAB_Sispag_Forma_Pagamento (cnsfp_id, cnsfp_codigo, cnsfp_descricao)"
        " VALUES (9, '99', 'OUTRA');"
        "INSERT INTO CNAB_Sispag_Tipo_Pagamento_x_Forma_Pagamento VALUES (1, 9)");
  }
  // Looks the function's key up by its name and links it to the user of the session. Because it is
  // an INSERT from a SELECT, a name missing from VOQ_Function_Security inserts no row and raises
  // no error.
  void grant_bank_data() {
    conn().execute(
        "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT $1,"
        " fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name = $2",
        {db::Value(Session().UserKey), db::Value(titles::kSispagBankDataRight)});
  }
  // Reads the combo's entries in list order, keeping the first 20 characters without outer blanks,
  // so that whatever an entry holds further right does not enter the comparison.
  static std::vector<std::string> forms(frmAccount_ToPay& f) {
    std::vector<std::string> out;
    for (int i = 0; i < f.cboSispag_Forma_Pagamento.ListCount(); ++i)
      out.push_back(vb::Trim(vb::Left(f.cboSispag_Forma_Pagamento.List(i), 20)));
    return out;
  }
};

TEST_F(SispagTabTest, ThePaymentFormDecidesThePageAndAnotherTypeEmptiesThePayeesData) {
  frmAccount_ToPay& f = new_payable();
  f.tabTopa.SetTab(kSispagTab);
  f.cboSispag_Tipo_Pagamento.user_select(1);
  // The list follows the codes and not the ids (8, 7, 9), so index 0 is the boleto, 1 the TED and
  // 2 the form without a page. The indexes used below depend on this order.
  EXPECT_EQ(forms(f), (std::vector<std::string>{"31 - BOLETO", "41 - TED", "99 - OUTRA"}));
  EXPECT_FALSE(f.tabSispag.Visible());
  struct Case {
    int form;
    bool transfer, boleto;
  };
  // The TED comes first and the boleto second, so the second round also shows that the page of the
  // earlier form is hidden again.
  for (const Case& c : {Case{1, true, false}, Case{0, false, true}}) {
    f.cboSispag_Forma_Pagamento.user_select(c.form);
    EXPECT_TRUE(f.tabSispag.Visible());
    EXPECT_EQ(f.tabSispag.TabVisible(0), c.transfer);
    EXPECT_EQ(f.tabSispag.TabVisible(1), c.boleto);
    EXPECT_EQ(f.tabSispag.Tab(), c.transfer ? 0 : 1);
  }
  host.answer("Forma de pagamento não implementada.", ui::vbOK);
  f.cboSispag_Forma_Pagamento.user_select(2);
  EXPECT_FALSE(f.tabSispag.Visible());
  EXPECT_EQ(f.cboSispag_Forma_Pagamento.ListIndex(), 2);  // still chosen, and saved so

  f.perSispag_Favorecido_Banco.SetCode("1");
  // Setting the code does not search by itself; the look-up pads "1" to "001" and then fetches the
  // bank's name.
  f.perSispag_Favorecido_Banco.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.perSispag_Favorecido_Banco.Code(), "001");
  EXPECT_EQ(f.perSispag_Favorecido_Banco.Description(), "BANCO UM");
  f.txtSispag_Favorecido_Agencia.SetText("1234");
  f.txtSispag_Codigo_Barras.SetText("2379");
  f.dtpSispag_Pagamento.SetValue(vb::DateTime::from_parts(2026, 3, 25));
  f.txtSispag_Descontos.SetValue(5);
  // Entry 0 offers no payment forms. Leaving type 1 empties the bank, branch and bar code, while
  // the payment date and the discount belong to the payment and not to the payee, so they stay.
  f.cboSispag_Tipo_Pagamento.user_select(0);
  EXPECT_EQ(f.cboSispag_Forma_Pagamento.ListCount(), 0);
  EXPECT_TRUE(f.perSispag_Favorecido_Banco.Code().empty());
  EXPECT_TRUE(f.txtSispag_Favorecido_Agencia.Text().empty());
  EXPECT_TRUE(f.txtSispag_Codigo_Barras.Text().empty());
  EXPECT_TRUE(f.dtpSispag_Pagamento.Value().has_value());
  EXPECT_DOUBLE_EQ(f.txtSispag_Descontos.Value(), 5);
}

// Fills both pages before saving, so the reopened form must bring back the transfer data although
// the stored form is the boleto. The payment value is the title plus the additions: 1000.00 +
// 12.50 = 1012.50.
TEST_F(SispagTabTest, TheStoredRowAndItsHistoryComeBackWhenTheTitleIsShown) {
  frmAccount_ToPay& f = new_payable();
  fill(f, "12", "1000,00");
  f.tabTopa.SetTab(kSispagTab);
  f.cboSispag_Tipo_Pagamento.user_select(1);
  f.cboSispag_Forma_Pagamento.user_select(1);  // 41 - TED
  f.dtpSispag_Pagamento.SetValue(vb::DateTime::from_parts(2026, 3, 25));
  f.perSispag_Favorecido_Banco.SetCode("237");
  f.perSispag_Favorecido_Banco.RaiseLookup(ui::kLookupCode);
  f.txtSispag_Favorecido_Conta_Sem_Dac.SetText("98765");
  f.txtSispag_Favorecido_Conta_DAC.SetText("4");
  f.cboSispag_Finalidade_TED.SetListIndex(1);
  f.cboSispag_Forma_Pagamento.user_select(0);  // the transfer page's data survive a boleto form
  f.txtSispag_Codigo_Barras.SetText("23790000000000");
  f.txtSispag_Acrescimos.SetValue(12.5);
  host.answer(ui::vbOK);
  f.cmdSalvar.user_click();
  const std::string key = text("SELECT topa_pkey FROM Account_ToPay");
  // Stops here if nothing was saved, because the rows inserted next and the reopening both need
  // the title's key.
  ASSERT_FALSE(key.empty());
  // The row of 27 March goes in before that of 26 March, yet "Envio" is expected first below, so
  // the history cannot simply follow the order of insertion.
  conn().execute(
      "INSERT INTO Account_ToPay_Sispag_Remessa (tpspr_topa_fkey, tpspr_tipo, tpspr_data_emissao)"
      " VALUES ($1, 'R', '2026-03-27 08:00'), ($1, 'E', '2026-03-26 17:30')",
      {db::Value(key)});
  // open unloads the current payable form before it builds another, so f must not be used from
  // here on.
  frmAccount_ToPay& shown = open<frmAccount_ToPay>(key, true);
  EXPECT_EQ(shown.cboSispag_Tipo_Pagamento.ListIndex(), 1);
  EXPECT_EQ(vb::Left(shown.cboSispag_Forma_Pagamento.Text(), 2), "31");
  EXPECT_EQ(shown.tabSispag.Tab(), 1);
  EXPECT_EQ(shown.perSispag_Favorecido_Banco.Description(), "BANCO DOIS");
  EXPECT_EQ(shown.txtSispag_Favorecido_Conta_Sem_Dac.Text(), "98765");
  EXPECT_EQ(shown.cboSispag_Finalidade_TED.ListIndex(), 1);
  EXPECT_EQ(shown.txtSispag_Codigo_Barras.Text(), "23790000000000");
  EXPECT_EQ(shown.dtpSispag_Pagamento.Value(), vb::DateTime::from_parts(2026, 3, 25));
  EXPECT_EQ(shown.panSispag_Valor_Pagamento.Caption(), "1.012,50");
  ui::ReportRecords& history = shown.rptSispag_Movimento.Records();
  ASSERT_EQ(history.Count(), 2);
  EXPECT_EQ(history.Record(0).Item(1).Value().text_or_empty(), "Envio");
  EXPECT_EQ(history.Record(1).Item(1).Value().text_or_empty(), "Retorno");
}

// The form is opened anew after the grant, so the test says nothing of a form already open. The
// discount field serves as the control: it is visible without the right as well.
TEST_F(SispagTabTest, ThePayeesBankDataShowOnlyToAUserHoldingTheDirective) {
  frmAccount_ToPay& hidden = new_payable();
  EXPECT_FALSE(hidden.SispagBankDataShown());
  EXPECT_FALSE(hidden.txtSispag_Favorecido_Conta_Sem_Dac.Visible());
  EXPECT_FALSE(hidden.txtSispag_Codigo_Barras.Visible());
  EXPECT_TRUE(hidden.txtSispag_Descontos.Visible());
  grant_bank_data();
  frmAccount_ToPay& shown = new_payable();
  EXPECT_TRUE(shown.SispagBankDataShown());
  EXPECT_TRUE(shown.txtSispag_Favorecido_Conta_Sem_Dac.Visible());
  EXPECT_TRUE(shown.txtSispag_Codigo_Barras.Visible());
}

}  // namespace
}  // namespace finance::test
