// The payment-type register: codes stored zero-filled as the search finds them, the fields that
// keep a type from being saved, the exclusive kinds and the usage rule, and deleting a type that
// a payment term still uses.
#include <gtest/gtest.h>

#include "platform/ui/constants.h"
#include "registers/screens/finance/frmAccount_PaymType.h"
#include "registers/tests/finance_register_fixture.h"

namespace {

using finance_register_test::FinanceRegisterTest;
using registers::frmAccount_PaymType;

// Drives the payment type form against a real database and checks both sides: what the controls
// show and what the saved row holds, read back with scalar. new_type prepares a form that passes
// validation, and the tests then change a field or two and call VoqSave. Others start from a
// stored row through Search, because VoqDelete and a second save work on the type the form
// currently holds. Messages the form will raise are queued on host before the call that raises
// them.
class PaymentTypeRegisterTest : public FinanceRegisterTest {
 protected:
  // A form holding a valid new type of the code.
  std::unique_ptr<frmAccount_PaymType> new_type(const std::string& code) {
    auto f = open<frmAccount_PaymType>();
    f->VoqBeforeAction("BNew");
    // With the key emptied after BNew, the save files the type under the code typed: "7" ends up
    // under acpa_pkey 007.
    f->sCurrentKey.clear();
    f->txtCode.SetText(code);
    f->txtDesc.SetText("CARTÃO D'OURO");
    f->txtSigla.SetText("CO");
    f->txtCompensacao.SetText("30");
    // The list index is one below the stored usage, so index 2 is saved as acpa_tipo_uso 3.
    f->cboTipoUso.SetListIndex(2);
    return f;
  }
};

TEST_F(PaymentTypeRegisterTest, ACodeIsStoredZeroFilledAndFoundAsTyped) {
  struct Case {
    const char* typed;
    // Codes are trimmed and then padded to three digits: " 45" loses its space and becomes 045,
    // while 1234 is already longer and stays whole.
    const char* stored;
  } cases[] = {{"7", "007"}, {" 45", "045"}, {"1234", "1234"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto f = new_type(c.typed);
    ASSERT_EQ(f->ValuesValidation(), "");
    ASSERT_TRUE(f->VoqSave());
    EXPECT_EQ(scalar("SELECT acpa_code FROM Account_Payment_Type WHERE acpa_pkey = $1",
                     {db::Value(c.stored)}),
              c.stored);
    // A second form is opened so that the values shown come from the row and not from controls
    // filled in above.
    auto again = open<frmAccount_PaymType>();
    ASSERT_TRUE(again->Search(c.typed));
    EXPECT_EQ(again->sCurrentKey, c.stored);
    EXPECT_EQ(again->txtDesc.Text(), "CARTÃO D'OURO");
  }
}

TEST_F(PaymentTypeRegisterTest, SavedValuesAreCutAndNullWhereNoneIsChosen) {
  auto f = new_type("5");
  // The fee is cut, not rounded: 1.239 must come back as 1.23, where rounding would give 1.24.
  f->txtPercentual.SetValue(1.239);
  f->chkDinheiro.SetValue(1);
  // Index 0 is the entry for no fee movement and has to reach the column as null, not as an empty
  // key.
  f->cboMovimentType.SetListIndex(0);
  ASSERT_TRUE(f->VoqSave());
  EXPECT_EQ(scalar("SELECT acpa_taxa_percentual::numeric(9,2) || ' ' ||"
                   " coalesce(acpa_taxa_mofi_fkey, 'null') || ' ' ||"
                   " coalesce(acpa_cafl_fkey, 'null') || ' ' || acpa_tipo_uso || ' ' ||"
                   " acpa_dias_compensacao FROM Account_Payment_Type WHERE acpa_pkey = '005'"),
            "1.23 null null 3 30");

  // Chosen again, the fee movement is stored by its key and an empty fee as 0.
  f->sCurrentKey = "005";
  f->txtPercentual.SetValue(0);
  f->cboMovimentType.SetListIndex(2);
  ASSERT_TRUE(f->VoqSave());
  EXPECT_EQ(scalar("SELECT acpa_taxa_percentual::numeric(9,2) || ' ' || acpa_taxa_mofi_fkey"
                   " FROM Account_Payment_Type WHERE acpa_pkey = '005'"),
            "0.00 010002");
}

TEST_F(PaymentTypeRegisterTest, ValidationNamesEveryFieldThatKeepsTheTypeFromBeingSaved) {
  struct Case {
    const char* code;
    const char* desc;
    const char* sigla;
    const char* days;
    // Index 0 is a valid usage; -1, nothing selected, is the value that counts as missing.
    int usage;
    const char* message;
  } cases[] = {
      {"12A", "X", "X", "0", 0, "Informação inválida no campo\rCódigo\r1 erro  foi detectado!"},
      {"1", "X", "X", "abc", 0,
       "Informação inválida no campo\rDias de Compensação\r1 erro  foi detectado!"},
      {"1", "X", "X", "0", 0, ""},
      {"", " ", "", "", -1,
       "Informações inválidas nos campos\rCódigo, Nome, Sigla, Dias de Compensação, Tipo de "
       "Uso\r5 erros  foram detectados!"},
  };
  // One form serves the whole table, so a case must set all five fields or it would inherit the
  // values of the case before.
  auto f = open<frmAccount_PaymType>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    f->txtCode.SetText(c.code);
    f->txtDesc.SetText(c.desc);
    f->txtSigla.SetText(c.sigla);
    f->txtCompensacao.SetText(c.days);
    f->cboTipoUso.SetListIndex(c.usage);
    EXPECT_EQ(f->ValuesValidation(), c.message);
  }
}

TEST_F(PaymentTypeRegisterTest, KindsExcludeEachOtherAndTheUsageDecidesCardOrPreDatedCheque) {
  auto f = open<frmAccount_PaymType>();
  // This usage allows the card and locks the pre-dated cheque; the switch to index 1 below turns
  // both around.
  f->cboTipoUso.SetListIndex(2);  // "3 - Parcelas à Vista"
  EXPECT_TRUE(f->chkCartao.Enabled());
  EXPECT_FALSE(f->chkChequePre.Enabled());
  // Each tick must clear the kind ticked before it, and card and cash are tried in both orders
  // because either box can be the one that gives way.
  f->chkCarteira.SetValue(1);
  f->chkDinheiro.SetValue(1);
  EXPECT_EQ(f->chkCarteira.Value(), 0);
  f->chkCartao.SetValue(1);
  EXPECT_EQ(f->chkDinheiro.Value(), 0);
  f->chkDinheiro.SetValue(1);
  EXPECT_EQ(f->chkCartao.Value(), 0);
  f->chkDinheiro.SetValue(0);  // unticked, no kind is left
  // The card is ticked again so that the change of usage has something to clear; disabling the box
  // alone would leave a hidden 1 to be saved.
  f->chkCartao.SetValue(1);

  f->cboTipoUso.SetListIndex(1);  // "2 - Parcelas à Prazo"
  EXPECT_EQ(f->chkCartao.Value(), 0);
  EXPECT_FALSE(f->chkCartao.Enabled());
  EXPECT_TRUE(f->chkChequePre.Enabled());
}

TEST_F(PaymentTypeRegisterTest, ARowWithTwoKindsIsShownAndSavedWithTheLastOne) {
  // The row breaks the form's rules on purpose: two kinds at once and a side of 7. Loading keeps
  // the card and shows "both", which the save then writes as 0.
  conn().execute(
      "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_code, acpa_nome, acpa_sigla,"
      " acpa_dias_compensacao, acpa_tipo_uso, acpa_cheque_pre, acpa_cartao,"
      " acpa_tipo_uso_pagar_receber, acpa_nf_vista, acpa_cafl_fkey)"
      " VALUES ('020', '020', 'MISTO', 'MI', 2, 3, 1, true, 7, 1, '0100101001')");
  auto f = open<frmAccount_PaymType>();
  ASSERT_TRUE(f->Search("20"));
  EXPECT_EQ(f->chkCartao.Value(), 1);
  EXPECT_EQ(f->chkChequePre.Value(), 0);
  EXPECT_TRUE(f->optParcela_Ambos.Value());
  ASSERT_TRUE(f->VoqSave());
  // Only the card kind stays, the side is "both", and what the form does not show is kept.
  EXPECT_EQ(scalar("SELECT acpa_cheque_pre || ' ' || acpa_cartao || ' ' ||"
                   " acpa_tipo_uso_pagar_receber || ' ' || acpa_nf_vista || ' ' || acpa_cafl_fkey"
                   " FROM Account_Payment_Type WHERE acpa_pkey = '020'"),
            "0 true 0 1 0100101001");
}

TEST_F(PaymentTypeRegisterTest, ATypeThatATermUsesIsNotDeleted) {
  // The term points at type 002, which makes that type undeletable while 001 stays free.
  conn().execute(
      "INSERT INTO Installmenting (tall_pkey, tall_code, tall_desc, tall_acpa_fkey)"
      " VALUES ('010001', '0001', '30 DIAS', '002')");
  auto f = open<frmAccount_PaymType>();
  ASSERT_TRUE(f->Search("2"));
  host.answer(
      "Este registro não pode ser excluído: Condições de Pagamento dependem desta "
      "informação!",
      ui::vbOK);
  EXPECT_FALSE(f->VoqDelete());
  EXPECT_EQ(scalar("SELECT acpa_nome FROM Account_Payment_Type WHERE acpa_pkey = '002'"), "BOLETO");

  // The same form goes on to an unused type, showing that the refusal belongs to the row and does
  // not stick to the form.
  ASSERT_TRUE(f->Search("1"));
  EXPECT_TRUE(f->VoqDelete());
  EXPECT_EQ(scalar("SELECT count(*) FROM Account_Payment_Type WHERE acpa_pkey = '001'"), "0");
}

}  // namespace
