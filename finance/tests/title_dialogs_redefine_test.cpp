// The redefinition of an invoice's receivables: instalments listed and totalled, the old
// receivables replaced by the new ones renumbered by due date in one transaction, and the
// refusals that keep an invoice from holding more or less than its total.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/screens/titles/dialogs/frmAccount_Redefine_New.h"
#include "finance/tests/title_dialogs_fixture.h"
#include "platform/db/connection.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"

namespace finance::test {
namespace {

constexpr const char* kConfirm = "Confirma geração das parcelas?";

class RedefineTest : public TitleDialogsTest {
 public:
  void SetUp() override {
    TitleDialogsTest::SetUp();
    conn().execute_script(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_cust_fkey, fiou_valu, fiou_site)"
        " VALUES ('NF1', '01000001', 300, '001');"
        "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_code, acpa_nome) VALUES"
        " ('01BOL', 'BOL', ' BOLETO '), ('02DIN', 'DIN', 'DINHEIRO');"
        "DELETE FROM VOQ_Setting WHERE sett_pkey IN ('SELLER_CODFIN_EMISSAO', 'ACCOUNT_DEFAULT',"
        " 'CASH_FLOW_DEFAULT', 'SELLER_DESC_DEFAULT_TOPA', 'FLOW_ACCOUNT_DEFAULT');"
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu, sett_site) VALUES"
        " ('SELLER_CODFIN_EMISSAO', '010001', NULL), ('ACCOUNT_DEFAULT', '0100A', NULL),"
        " ('CASH_FLOW_DEFAULT', '010010002', NULL), ('SELLER_DESC_DEFAULT_TOPA', 'VENDA', NULL)");
  }
  // An existing receivable of the invoice due that day.
  std::string old_title(const char* value, int day) {
    const std::string key = title(2, value);
    conn().execute(
        "UPDATE Account_ToReceive SET tore_fiou_fkey = 'NF1', tore_orig_due__date = $2,"
        " tore_due__date = $2 WHERE tore_pkey = $1",
        {db::Value(key), db::Value(vb::DateTime::from_parts(2026, 4, day))});
    return key;
  }
  frmAccount_Redefine_New& open() {
    frmAccount_Redefine_New& d = Forms().renew<frmAccount_Redefine_New>();
    d.Load();
    d.SetFiou_Pkey("NF1");
    d.SetFilial("002");
    d.Show();
    return d;
  }
  static void add(frmAccount_Redefine_New& d, int day, double value, int payment = -1) {
    d.dtpVencimento.SetValue(vb::DateTime::from_parts(2026, 4, day));
    if (payment >= 0) d.cboTipoPagamento.user_select(payment);
    d.txtValor.user_enter(value);
    d.cmdAdicionar.user_click();
  }
  std::string receivables() {
    return text(
        "SELECT string_agg(tore_sequ || '@' || to_char(tore_orig_due__date, 'DD') || '=' ||"
        " tore_valu::numeric(9,2) || ':' || COALESCE(tore_acpa_fkey, '-'), ',' ORDER BY"
        " tore_sequ) FROM Account_ToReceive WHERE tore_fiou_fkey = 'NF1'");
  }
};

TEST_F(RedefineTest, InstalmentsAreListedWithTheirPaymentTypeAndTotalled) {
  frmAccount_Redefine_New& d = open();
  EXPECT_EQ(d.panTotal.Caption(), "0,00");
  ASSERT_EQ(d.cboTipoPagamento.ListCount(), 2);
  host.answer("O valor precisa ser superior a zero.", ui::vbOK);
  add(d, 10, 0);
  add(d, 10, 1234.5, 0);
  add(d, 20, 0.25);
  ASSERT_EQ(d.lvwAccount.ItemCount(), 2);
  ui::ListItem& first = d.lvwAccount.Item(1);
  EXPECT_EQ(first.Text(), "10/04/2026");
  EXPECT_EQ(first.SubItems(1), "1.234,50");
  EXPECT_EQ(first.SubItems(2), "BOLETO");
  EXPECT_EQ(first.SubItems(3), "01BOL");
  EXPECT_EQ(d.lvwAccount.Item(2).SubItems(3), "01BOL");  // the payment type stays chosen
  EXPECT_EQ(d.panTotal.Caption(), "1.234,75");
  EXPECT_DOUBLE_EQ(d.txtValor.Value(), 0);
  d.lvwAccount.user_click(first);
  d.cmdRemover.user_click();
  EXPECT_EQ(d.panTotal.Caption(), "0,25");
  d.cmdRedefinir.user_click();
  EXPECT_EQ(d.lvwAccount.ItemCount(), 0);
}

TEST_F(RedefineTest, TheNewInstalmentsReplaceTheOldReceivablesNumberedByDueDate) {
  old_title("100", 10);
  old_title("200", 30);
  frmAccount_Redefine_New& d = open();
  add(d, 25, 120, 1);
  add(d, 5, 180);
  host.answer(kConfirm, ui::vbNo);
  d.cmdSalvar.user_click();
  EXPECT_EQ(receivables(), "0000@10=100.00:-,0000@30=200.00:-");
  host.answer(kConfirm, ui::vbYes);
  host.answer("Títulos lançados com sucesso.", ui::vbOK);
  d.cmdSalvar.user_click();
  // The payment type chosen stays for the next instalment.
  EXPECT_EQ(receivables(), "0001@05=180.00:02DIN,0002@25=120.00:02DIN");
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive"), 2);
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive_Moviment m JOIN Account_ToReceive t"
                  " ON t.tore_pkey = m.remo_tore_fkey WHERE t.tore_valu IN (100, 200)"),
            0);
  EXPECT_EQ(text("SELECT DISTINCT tore_docu_numb || '|' || tore_site || '|' || tore_cust_fkey ||"
                 " '|' || tore_acco_fkey || '|' || tore_cafl_fkey || '|' || tore_desc || '|' ||"
                 " to_char(tore_prin_date, 'DD/MM/YYYY') FROM Account_ToReceive"),
            "0000000000|002|01000001|0100A|010010002|VENDA|15/03/2026");
}

TEST_F(RedefineTest, ASumOtherThanTheInvoicesOrAMovedReceivableIsRefusedWithNothingChanged) {
  old_title("300", 10);
  const std::string before = receivables();
  struct Case {
    std::vector<double> values;
    bool settle_old;
    std::string message;
  };
  const std::string moved =
      "A nota fiscal possui duplicatas com baixas ou outros movimentos além da emissão, que não "
      "podem ser substituídas. Estorne esses movimentos antes de redefinir as duplicatas.";
  const Case cases[] = {
      {{100, 100},
       false,
       "O total das parcelas (R$ 200,00) não confere com o total da nota fiscal (R$ 300,00). "
       "Nenhuma duplicata foi gerada."},
      {{},
       false,
       "O total das parcelas (R$ 0,00) não confere com o total da nota fiscal (R$ 300,00). "
       "Nenhuma duplicata foi gerada."},
      {{150, 150}, true, moved},
  };
  for (const Case& c : cases) {
    if (c.settle_old)
      post(2, text("SELECT tore_pkey FROM Account_ToReceive WHERE tore_fiou_fkey = 'NF1'"), kSettle,
           "10");
    frmAccount_Redefine_New& d = open();
    for (double v : c.values) add(d, 12, v);
    host.answer(kConfirm, ui::vbYes);
    host.answer(c.message, ui::vbOK);
    d.cmdSalvar.user_click();
    EXPECT_EQ(receivables(), before) << c.message;
    EXPECT_TRUE(d.Visible());
  }
}

TEST_F(RedefineTest, AnInstalmentThatCannotBeIssuedLeavesTheOldReceivables) {
  old_title("300", 10);
  conn().execute(
      "UPDATE VOQ_Setting SET sett_valu = '019999' WHERE sett_pkey ="
      " 'SELLER_CODFIN_EMISSAO'");
  frmAccount_Redefine_New& d = open();
  add(d, 12, 300);
  host.answer(kConfirm, ui::vbYes);
  host.answer(ui::vbOK);
  d.cmdSalvar.user_click();
  EXPECT_EQ(host.dialogs().back().text.rfind(
                "Não foi possível gerar todas as duplicatas! Contacte o suporte técnico.", 0),
            0u);
  EXPECT_EQ(Session().Connection().transaction_depth(), 0);
  EXPECT_EQ(receivables(), "0000@10=300.00:-");
  EXPECT_EQ(d.lvwAccount.ItemCount(), 1);
}

}  // namespace
}  // namespace finance::test
