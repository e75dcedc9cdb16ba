// The entry of a title settled at once: the look-ups by Enter, the nine checks in their order,
// and a posting that writes the title, its bank movement and its settlement together or not at
// all.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/session/session_context.h"
#include "finance/engine/bank_movement_parameters.h"
#include "finance/screens/titles/dialogs/frmAccount_Auto_Moviment.h"
#include "finance/tests/title_dialogs_fixture.h"
#include "platform/db/connection.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"

namespace finance::test {
namespace {

constexpr const char* kConfirm = "Confirma geração do título e baixa subseqüente ?";

class AutoSettlementTest : public TitleDialogsTest {
 public:
  void TearDown() override {
    bank_parameters_source() = nullptr;
    TitleDialogsTest::TearDown();
  }
  frmAccount_Auto_Moviment& open(int nature) {
    frmAccount_Auto_Moviment& d = Forms().renew<frmAccount_Auto_Moviment>();
    d.Load();
    d.SetNatureza(nature);
    d.Show();
    return d;
  }
  // Types the code into the field and presses Enter there.
  static void enter(frmAccount_Auto_Moviment& d, ui::TextBox& field, const char* code) {
    field.user_focus();
    field.user_replace(code);
    d.user_key(ui::vbKeyReturn);
  }
  static void fill(frmAccount_Auto_Moviment& d, const char* party, const char* cash_flow) {
    enter(d, d.txtSace_Code, party);
    d.txtDesc.user_replace("ALUGUEL");
    d.txtDocu_Numb.user_replace("DOC-1");
    enter(d, d.txtCafl_Code, cash_flow);
    enter(d, d.txtCodBaix_Code, "2");
    d.txtValor.user_replace("150,25");
  }
  long long titles() {
    return count(
        "SELECT (SELECT count(*) FROM Account_ToPay) + (SELECT count(*) FROM"
        " Account_ToReceive)");
  }
};

TEST_F(AutoSettlementTest, EnterLooksUpTheCodeOfItsNatureAndATypedCodeEmptiesItsDescription) {
  frmAccount_Auto_Moviment& d = open(1);
  EXPECT_EQ(d.panNatureza.Caption(), "A Pagar");
  EXPECT_EQ(d.txtCodFin_Cod.Text(), "0001");  // the first issue code
  EXPECT_EQ(d.panCodFin_Desc.Caption(), "EMISSÃO");
  EXPECT_EQ(d.cboAccount.ListCount(), 1);  // the default cost centre at 100 %
  enter(d, d.txtSace_Code, "9");
  EXPECT_EQ(d.txtSace_Code.Text(), "000009");
  EXPECT_EQ(d.panSace_Desc.Caption(), "FORNECEDOR LTDA");
  EXPECT_EQ(d.ActiveControl(), &d.txtDesc);
  enter(d, d.txtCafl_Code, "2");  // a receivable class is not found on a payable
  EXPECT_EQ(d.panCafl_Desc.Caption(), "");
  EXPECT_EQ(d.ActiveControl(), &d.txtCafl_Code);
  enter(d, d.txtCodBaix_Code, "1");  // an issue code does not settle
  EXPECT_EQ(d.panCodBaix_Desc.Caption(), "");
  d.txtSace_Code.user_replace("000010");
  EXPECT_EQ(d.panSace_Desc.Caption(), "");

  frmAccount_Auto_Moviment& r = open(2);
  EXPECT_EQ(r.panSacado_Cedente.Caption(), "Sacado");
  EXPECT_FALSE(r.cboAccount.Visible());
  enter(r, r.txtSace_Code, "1");
  EXPECT_EQ(r.panSace_Desc.Caption(), "ACME LTDA");
  enter(r, r.txtCafl_Code, "2");
  EXPECT_EQ(r.panCafl_Desc.Caption(), "VENDAS");
}

TEST_F(AutoSettlementTest, TheChecksStopInTheirOrderWithNothingWritten) {
  frmAccount_Auto_Moviment& d = open(1);
  struct Step {
    std::function<void()> fix;
    const char* message;
  };
  const Step steps[] = {
      {[] {}, "É necessário especificar um Cedente antes de prosseguir."},
      {[&] { enter(d, d.txtSace_Code, "9"); },
       "É necssário especificar uma descrição para o título."},
      {[&] { d.txtDesc.user_replace("ALUGUEL"); },
       "É necssário especificar um número de documento para o título."},
      {[&] {
         d.txtDocu_Numb.user_replace("DOC-1");
         d.txtCodFin_Cod.user_replace("0001");  // typed, not looked up
       },
       "É necssário especificar um movimento financeiro de emissão para o título."},
      {[&] {
         enter(d, d.txtCodFin_Cod, "1");
         d.cboAccount.Clear();
       },
       "Nenhum Centro de Custo foi definido."},
      {[&] {
         d.cboAccount.AddItem(mod_Shared::account_share_line({"ADMINISTRAÇÃO", 100, "0100A"}));
       },
       "É necssário especificar uma conta fluxo de caixa para o título."},
      {[&] { enter(d, d.txtCafl_Code, "1"); },
       "É necssário especificar um movimento financeiro de baixa para o título."},
      {[&] {
         enter(d, d.txtCodBaix_Code, "2");
         d.txtValor.user_replace("abc");
       },
       "O valor digitado é inválido."},
      {[&] { d.txtValor.user_replace("0,00"); }, "O valor precisa ser superior a zero."},
      {[&] { d.txtValor.user_replace("-5"); }, "O valor precisa ser superior a zero."},
  };
  for (const Step& s : steps) {
    s.fix();
    host.answer(s.message, ui::vbOK);
    d.cmdOk.user_click();
  }
  d.txtValor.user_replace("10");
  host.answer(kConfirm, ui::vbNo);
  d.cmdOk.user_click();
  EXPECT_EQ(titles(), 0);
  EXPECT_FALSE(d.Sucess());
}

TEST_F(AutoSettlementTest, APayableIsIssuedWithItsSharesAndSettledInOnePosting) {
  frmAccount_Auto_Moviment& d = open(1);
  fill(d, "9", "1");
  d.txtMemo.user_replace("PAGO NO CAIXA");
  host.answer(kConfirm, ui::vbYes);
  d.cmdOk.user_click();
  ASSERT_TRUE(d.Sucess());
  const std::string key = d.Titulo_Pkey();
  EXPECT_EQ(text("SELECT topa_dist_fkey || '|' || topa_docu_numb || '|' || topa_sequ || '|' ||"
                 " topa_cafl_fkey || '|' || topa_valu::numeric(9,2) || '|' ||"
                 " topa_valu_liqu::numeric(9,2) FROM Account_ToPay WHERE topa_pkey = $1",
                 key),
            "01000009|DOC-1|0001|010010001|150.25|0.00");
  EXPECT_EQ(text("SELECT string_agg(toac_acco_fkey || '=' || toac_percent::numeric(9,2), ',')"
                 " FROM Account_ToPay_Account WHERE toac_topa_fkey = $1",
                 key),
            "0100A=100.00");
  EXPECT_EQ(text("SELECT string_agg(pamo_mofi_fkey || ':' || COALESCE(pamo_memo, ''), ','"
                 " ORDER BY pamo_sequ) FROM Account_ToPay_Moviment WHERE pamo_topa_fkey = $1",
                 key),
            "010001:,010002:PAGO NO CAIXA");
}

// The bank movement dialog belongs to the bank accounts, which this version does not have
// (the program installs no bank movement source): a code that moves a bank account says the
// bank movement is not available and writes nothing, neither the title nor its settlement.
TEST_F(AutoSettlementTest, ABankCodeWithoutTheBankMovementDialogWritesNothing) {
  conn().execute("UPDATE Moviment_Finance_Type SET mofi_gera_banco = true WHERE mofi_pkey = $1",
                 {db::Value(kSettle)});
  frmAccount_Auto_Moviment& d = open(2);
  fill(d, "1", "2");
  host.answer(kConfirm, ui::vbYes);
  host.answer(
      "A movimentação bancária não está disponível nesta instalação: a baixa não foi lançada.",
      ui::vbOK);
  d.cmdOk.user_click();
  EXPECT_FALSE(d.Sucess());
  EXPECT_EQ(titles(), 0);
  EXPECT_EQ(text("SELECT count(*)::text FROM Bank_Account_Moviment"), "0");
}

TEST_F(AutoSettlementTest, ASettlementThatFailsTakesItsTitleWithIt) {
  frmAccount_Auto_Moviment& d = open(1);
  fill(d, "9", "1");
  // The settlement code goes away after it was looked up: the posting fails at the settlement.
  conn().execute("DELETE FROM Moviment_Finance_Type WHERE mofi_pkey = $1", {db::Value(kSettle)});
  host.answer(kConfirm, ui::vbYes);
  host.answer(ui::vbOK);
  d.cmdOk.user_click();
  EXPECT_EQ(host.dialogs().back().text.rfind("Falha durante tentativa de baixar o título!", 0), 0u);
  EXPECT_EQ(Session().Connection().transaction_depth(), 0);
  EXPECT_EQ(titles(), 0);
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToPay_Account"), 0);
  EXPECT_FALSE(d.Sucess());
}

}  // namespace
}  // namespace finance::test
