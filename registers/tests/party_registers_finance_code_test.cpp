// The financial codes register: four-digit codes per company, the operations and switches stored
// and shown again as they are, the default amount kept exact, the switch rules as the user ticks
// the boxes, and a code in use that the database keeps.
#include <gtest/gtest.h>

#include "forms/screens/masterdata/mod_Cadastro.h"
#include "platform/ui/constants.h"
#include "registers/screens/finance/frmTipoMovimentoFinanc.h"
#include "registers/tests/finance_register_fixture.h"

namespace {

using registers::frmTipoMovimentoFinanc;

// Takes only an OK: the reversal is unticked again, whatever the user would prefer.
constexpr const char* kReversalWarning =
    "ATENÇÃO! Você indicou que o movimento é de estorno de quitação, mas a operação no Valor "
    "Líquido é diferente de SOMA.";
// Unlike the reversal warning this one leaves a choice, and answering No takes the settlement tick
// back.
constexpr const char* kSettlementQuestion =
    "ATENÇÃO! Você indicou que o movimento é de quitação, mas a operação no Valor Líquido é "
    "diferente de SUBTRAI. Confirma essa posição?";

// Each test works on one form opened for a user with rights to it. Tests either press toolbar
// buttons, as a user would, or set the controls and call the form directly.
class FinanceCodeTest : public finance_register_test::FinanceRegisterTest {
 protected:
  void SetUp() override {
    FinanceRegisterTest::SetUp();
    add_user();
    grant_form_rights({.menu = "MNU_CADASTRO_CODFIN", .form = "frmTipoMovimentoFinanc"});
    f = open<frmTipoMovimentoFinanc>();
  }
  // A test may end, or stop at a failed ASSERT, while still editing; the edit is undone before the
  // form is unloaded.
  void TearDown() override {
    if (f->bIsEditing) press("BUndo");
    f->Unload();
    FinanceRegisterTest::TearDown();
  }
  void press(const char* key) {
    f->tlbToolBar.user_click(*mod_Cadastro::GetToolbarButton(*f, key));
  }
  void save() {
    host.answer("Confirma a gravação dos dados?", ui::vbYes);
    press("BSave");
  }
  // The focus is put on the code box first, as it would be when a user types a code there and
  // searches.
  bool search(const std::string& code) {
    f->txtCode.SetFocus();
    return f->Search(code);
  }
  static std::string shown(const ui::ComboBox& list) { return list.Text(); }

  std::unique_ptr<frmTipoMovimentoFinanc> f;
};

TEST_F(FinanceCodeTest, ACodeIsStoredAsTypedAndShownAgainTheSame) {
  press("BNew");
  ASSERT_TRUE(f->bIsEditing);
  // The company starts with two codes, 0001 and 0002, so New proposes the third. The user may
  // replace it, as the next line does.
  EXPECT_EQ(f->txtCode.Text(), "0003");
  f->txtCode.SetText("7");
  f->txtDesc.SetText(" BAIXA D'ÁGUA ");
  // Index 0 is stored as -1 and index 2 as 1; the lists left alone are stored as 0.
  f->cboValorLiquido.SetListIndex(0);  // Subtrai
  f->cboDesconto.SetListIndex(2);      // Soma
  f->chkGerarBanco.SetValue(1);
  f->chkGeraComissao.SetValue(1);
  f->cboComissao.SetListIndex(1);  // DÉBITO
  // Typed with a dot for thousands and a comma for decimals, and kept as 1234.5600 without
  // rounding.
  f->txtValorDefault.SetText("1.234,56");
  f->txtMemo.SetText("uso interno");
  f->chkCodQuitacao.SetValue(1);  // Líquido is Subtrai: nothing asked
  save();
  ASSERT_FALSE(f->bIsEditing) << ::testing::PrintToString(host.dialog_texts());
  host.clear_dialogs();
  // The columns run together in the result. In 0-101 the nominal is 0, the net -1, the surcharge 0
  // and the discount 1; in truetrue1D the bank and settlement switches are booleans, the
  // commission switch is the number 1 and its kind is D for DÉBITO.
  const char* row =
      "SELECT mofi_pkey || '|' || mofi_ente || '|' || mofi_code || '|' || mofi_desc || '|' ||"
      " mofi_valo_nomina || mofi_valo_liquid || mofi_valo_acresc || mofi_valo_descon || '|' ||"
      " mofi_gera_banco || mofi_quit || mofi_comissionado || mofi_comissionado_tipo || '|' ||"
      " mofi_valo_default || '|' || mofi_memo FROM Moviment_Finance_Type"
      " WHERE mofi_pkey = '010007'";
  EXPECT_EQ(scalar(row), "010007|01|0007|BAIXA D'ÁGUA|0-101|truetrue1D|1234.5600|uso interno");
  EXPECT_EQ(f->sCurrentKey, "010007");

  // Another code shown in between, then this one again: the same screen.
  ASSERT_TRUE(search("1"));
  ASSERT_TRUE(search("7"));
  EXPECT_EQ(f->txtCode.Text(), "0007");
  EXPECT_EQ(shown(f->cboValorLiquido), "Subtrai");
  EXPECT_EQ(shown(f->cboDesconto), "Soma");
  EXPECT_EQ(shown(f->cboComissao), "DÉBITO");
  EXPECT_EQ(f->txtValorDefault.Text(), "1.234,56");
  EXPECT_EQ(f->chkCodQuitacao.Value(), 1);

  // Saved again unchanged, the row is the same; deleted at once, it is gone.
  press("BEdit");
  save();
  // The amount has gone from number to screen text and back; a slip with the dot or comma would
  // show here as a different value.
  EXPECT_EQ(scalar(row), "010007|01|0007|BAIXA D'ÁGUA|0-101|truetrue1D|1234.5600|uso interno");
  host.answer(ui::vbYes);
  press("BExclude");
  EXPECT_EQ(scalar("SELECT count(*) FROM Moviment_Finance_Type WHERE mofi_pkey = '010007'"), "0");
}

TEST_F(FinanceCodeTest, StoredValuesShowAsTheirOperationsAndKinds) {
  // The first row holds the awkward values: a NULL nominal, which shows as Neutro, and a
  // lower-case c, which still shows as CRÉDITO. The second has no commission, so its kind must
  // come up empty.
  conn().execute(
      "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_ente, mofi_code, mofi_desc,"
      " mofi_valo_nomina, mofi_valo_liquid, mofi_comissionado, mofi_comissionado_tipo) VALUES"
      " ('010020', '01', '0020', 'A', NULL, -1, 1, 'c'), ('010021', '01', '0021', 'B', 1, 0, 0,"
      " NULL)");
  ASSERT_TRUE(search("20"));
  EXPECT_EQ(shown(f->cboValorNominal), "Neutro");
  EXPECT_EQ(shown(f->cboValorLiquido), "Subtrai");
  EXPECT_EQ(shown(f->cboComissao), "CRÉDITO");
  EXPECT_TRUE(f->cboComissao.Enabled());
  ASSERT_TRUE(search("21"));
  EXPECT_EQ(shown(f->cboValorNominal), "Soma");
  EXPECT_EQ(f->cboComissao.ListIndex(), -1);  // not the kind of the code shown before
  EXPECT_FALSE(f->cboComissao.Enabled());
  // A code that does not exist makes the search return false.
  EXPECT_FALSE(search("99"));
}

TEST_F(FinanceCodeTest, ValidationNamesEachFieldThatKeepsTheCodeFromBeingSaved) {
  // Zero is a valid default amount, but an empty, negative or partly numeric one is not. An empty
  // message means the code may be saved.
  struct Case {
    const char* code;
    const char* desc;
    const char* amount;
    bool commission;
    const char* message;
  } cases[] = {
      {"7", "JUROS", "0", false, ""},
      {"7", "JUROS", "1.234,56", false, ""},
      {"7", "JUROS", "", false,
       "Informação inválida no campo\rValor Default\r1 erro  foi detectado!"},
      {"7", "JUROS", "-1", false,
       "Informação inválida no campo\rValor Default\r1 erro  foi detectado!"},
      {"7", "JUROS", "1a", false,
       "Informação inválida no campo\rValor Default\r1 erro  foi detectado!"},
      {"7", "JUROS", "0", true,
       "Informação inválida no campo\rTipo de operação de comissão\r1 erro  foi detectado!"},
      {"A1", " ", "0", false,
       "Informações inválidas nos campos\rCódigo, Nome\r2 erros  foram detectados!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    f->txtCode.SetText(c.code);
    f->txtDesc.SetText(c.desc);
    f->txtValorDefault.SetText(c.amount);
    // No commission kind is picked in this loop, so ticking the commission alone is enough to make
    // validation fail.
    f->chkGeraComissao.SetValue(c.commission ? 1 : 0);
    EXPECT_EQ(f->ValuesValidation(), c.message);
  }
}

TEST_F(FinanceCodeTest, APreConfiguredSwitchSetsItsOperationsAndLocksTheOthers) {
  // The surcharge starts at Subtrai, so the Neutro expected below shows that the switch resets it.
  f->cboAcrescimo.SetListIndex(0);
  f->chkEmissao.user_click();
  EXPECT_EQ(shown(f->cboValorNominal), "Soma");
  EXPECT_EQ(shown(f->cboValorLiquido), "Soma");
  EXPECT_EQ(shown(f->cboAcrescimo), "Neutro");
  EXPECT_EQ(shown(f->cboDesconto), "Neutro");
  for (ui::ComboBox* list : f->operation_lists()) EXPECT_FALSE(list->Enabled());
  for (ui::CheckBox* box : f->special_switches()) {
    // The ticked switch stays enabled, as it is the way back out of the locked state; the other
    // special ones are locked.
    EXPECT_EQ(box->Enabled(), box == &f->chkEmissao) << box->Name();
  }
  for (ui::Control* c : std::initializer_list<ui::Control*>{&f->chkCodQuitacao, &f->chkGerarBanco,
                                                            &f->chkGeraComissao, &f->chkEstorno,
                                                            &f->chkPrintDupl, &f->chkJuros}) {
    EXPECT_FALSE(c->Enabled()) << c->Name();
  }
  // Unticked, everything opens again and the operations stay.
  f->chkEmissao.user_click();
  for (ui::CheckBox* box : f->special_switches()) EXPECT_TRUE(box->Enabled()) << box->Name();
  for (ui::ComboBox* list : f->operation_lists()) EXPECT_TRUE(list->Enabled());
  EXPECT_TRUE(f->chkEstorno.Enabled());
  // Unticking lifts the locks but does not bring back the operations that were there before the
  // switch.
  EXPECT_EQ(shown(f->cboValorNominal), "Soma");

  // The cash-flow reversal writes its description and ends reversal and settlement ticked.
  f->chkEstornoFluxoCaixa.user_click();
  EXPECT_EQ(f->txtDesc.Text(),
            "ESTORNO DE AJUSTE NO FLUXO DE CAIXA - JUROS/MULTA EM TÍTULO AVULSO");
  EXPECT_EQ(f->chkEstorno.Value(), 1);
  EXPECT_EQ(f->chkCodQuitacao.Value(), 1);
  EXPECT_FALSE(f->chkCodQuitacao.Enabled());
  for (ui::ComboBox* list : f->operation_lists()) EXPECT_EQ(shown(*list), "Neutro");
  f->chkEstornoFluxoCaixa.user_click();
  // The description written by the switch goes away with it.
  EXPECT_EQ(f->txtDesc.Text(), "");

  // Commission release ticks the commission with CRÉDITO; unticked, the kind is cleared.
  f->chkLiberacaoComissao.user_click();
  EXPECT_EQ(f->chkGeraComissao.Value(), 1);
  EXPECT_FALSE(f->chkGeraComissao.Enabled());
  EXPECT_EQ(shown(f->cboComissao), "CRÉDITO");
  // The switch fills in the kind but leaves the list open, so the user can still change it.
  EXPECT_TRUE(f->cboComissao.Enabled());
  f->chkLiberacaoComissao.user_click();
  EXPECT_EQ(f->cboComissao.ListIndex(), -1);
  EXPECT_FALSE(f->cboComissao.Enabled());
  // The cash-flow reversal left the reversal ticked with a net of Neutro, a pair that draws a
  // warning when the user ticks it by hand. Ticks made by a switch must not raise that dialog.
  EXPECT_TRUE(host.dialogs().empty()) << ::testing::PrintToString(host.dialog_texts());
}

TEST_F(FinanceCodeTest, ACreditLeavesTheReversalOpenAndTheNetNeutralWhenReversed) {
  f->cboValorLiquido.SetListIndex(2);
  f->chkEstorno.user_click();  // net Soma: no warning, settlement ticked and locked
  ASSERT_EQ(f->chkCodQuitacao.Value(), 1);
  // With a reversal already ticked, the credit unticks it and turns the net from Soma to Neutro.
  // On a screen without a reversal the same switch gives Soma.
  f->chkCredito.user_click();
  EXPECT_EQ(shown(f->cboValorLiquido), "Neutro");
  EXPECT_EQ(f->chkEstorno.Value(), 0);
  EXPECT_TRUE(f->chkEstorno.Enabled());
  // The net is put back to Soma so that the Neutro after the next click can only come from ticking
  // the reversal while the credit is on.
  f->cboValorLiquido.SetListIndex(2);
  f->chkEstorno.user_click();
  EXPECT_EQ(shown(f->cboValorLiquido), "Neutro");
  EXPECT_TRUE(host.dialogs().empty()) << ::testing::PrintToString(host.dialog_texts());
}

TEST_F(FinanceCodeTest, SettlementReversalAndInterestFollowTheNetOperation) {
  // A reversal of a net that is not added is refused with a warning.
  host.answer(kReversalWarning, ui::vbOK);
  // No net operation has been chosen yet, so the reversal is refused and its knock-on effect,
  // ticking and locking the settlement, must not remain either.
  f->chkEstorno.user_click();
  EXPECT_EQ(f->chkEstorno.Value(), 0);
  EXPECT_EQ(f->chkCodQuitacao.Value(), 0);
  EXPECT_TRUE(f->chkCodQuitacao.Enabled());

  // With the net added it ticks and locks the settlement; unticked, it frees it.
  f->cboValorLiquido.SetListIndex(2);
  f->chkEstorno.user_click();
  EXPECT_EQ(f->chkCodQuitacao.Value(), 1);
  EXPECT_FALSE(f->chkCodQuitacao.Enabled());
  f->chkEstorno.user_click();
  EXPECT_EQ(f->chkCodQuitacao.Value(), 0);
  EXPECT_TRUE(f->chkCodQuitacao.Enabled());

  // A settlement of a net that is not subtracted is asked about; No unticks it.
  host.answer(kSettlementQuestion, ui::vbNo);
  // The net is still Soma from the step above, which is why the question comes up. Once the net is
  // Subtrai, the same click is accepted with no question.
  f->chkCodQuitacao.user_click();
  EXPECT_EQ(f->chkCodQuitacao.Value(), 0);
  f->cboValorLiquido.SetListIndex(0);
  f->chkCodQuitacao.user_click();
  EXPECT_EQ(f->chkCodQuitacao.Value(), 1);

  // Interest on a net that is not added is refused.
  host.answer(
      "ATENÇÃO! Você indicou que o movimento é de juros, mas a operação no Valor Líquido é "
      "diferente de Soma.",
      ui::vbOK);
  // The net is Subtrai at this point. The message offers only OK, so the tick is taken back, and
  // it holds once the net is Soma.
  f->chkJuros.user_click();
  EXPECT_EQ(f->chkJuros.Value(), 0);
  f->cboValorLiquido.SetListIndex(2);
  f->chkJuros.user_click();
  EXPECT_EQ(f->chkJuros.Value(), 1);
}

TEST_F(FinanceCodeTest, LoadingShowsWhatIsStoredWithoutAskingOrChangingIt) {
  // Code 0030 has a reversal and interest with a net of 0, a mix the boxes refuse when clicked.
  // Stored rows like this must still open as they are.
  conn().execute(
      "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_ente, mofi_code, mofi_desc,"
      " mofi_valo_liquid, mofi_estorno, mofi_quit, mofi_juros) VALUES"
      " ('010030', '01', '0030', 'ESTORNO', 0, 1, true, 1),"
      " ('010031', '01', '0031', 'EMISSAO', 1, 0, false, 0)");
  conn().execute(
      "UPDATE Moviment_Finance_Type SET mofi_emissao = 1, mofi_valo_nomina = 1 WHERE mofi_pkey"
      " = '010031'");
  ASSERT_TRUE(search("30"));
  EXPECT_TRUE(host.dialogs().empty()) << ::testing::PrintToString(host.dialog_texts());
  EXPECT_EQ(f->chkEstorno.Value(), 1);
  EXPECT_EQ(f->chkCodQuitacao.Value(), 1);
  EXPECT_EQ(f->chkJuros.Value(), 1);
  EXPECT_FALSE(f->chkCodQuitacao.Enabled());
  press("BEdit");
  save();
  // If loading ran the click rules, the reversal and interest would have been unticked and this
  // save would have written zeros over them.
  EXPECT_EQ(scalar("SELECT mofi_estorno || ' ' || mofi_quit || ' ' || mofi_juros FROM"
                   " Moviment_Finance_Type WHERE mofi_pkey = '010030'"),
            "1 true 1");

  // An issue code comes with the locks its switch gives.
  ASSERT_TRUE(search("31"));
  // Unlike the warnings, the locks do apply on loading, and the ticked switch itself stays open.
  EXPECT_EQ(f->chkEmissao.Value(), 1);
  EXPECT_FALSE(f->chkRenegociacao.Enabled());
  EXPECT_FALSE(f->cboValorLiquido.Enabled());
  EXPECT_TRUE(f->chkEmissao.Enabled());
}

TEST_F(FinanceCodeTest, NewStartsFromACleanScreen) {
  // The row has switches, operations and a memo set, so each check after New would catch a value
  // carried over from it.
  conn().execute(
      "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_ente, mofi_code, mofi_desc,"
      " mofi_valo_liquid, mofi_valo_nomina, mofi_emissao, mofi_prin_emissa, mofi_memo) VALUES"
      " ('010031', '01', '0031', 'EMISSAO', 1, 1, 1, 1, 'nota')");
  ASSERT_TRUE(search("31"));
  f->txtCode.SetText("");
  press("BNew");
  ASSERT_TRUE(f->bIsEditing);
  EXPECT_EQ(f->chkEmissao.Value(), 0);
  EXPECT_EQ(f->chkPrintDupl.Value(), 0);
  EXPECT_EQ(f->txtMemo.Text(), "");
  for (ui::ComboBox* list : f->operation_lists()) {
    EXPECT_EQ(shown(*list), "Neutro");
    EXPECT_TRUE(list->Enabled());
  }
  for (ui::CheckBox* box : f->special_switches()) EXPECT_TRUE(box->Enabled()) << box->Name();
}

TEST_F(FinanceCodeTest, ACodeThatMovementsCarryIsNotDeleted) {
  conn().execute(
      "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_ente, mofi_code, mofi_desc) VALUES"
      " ('010040', '01', '0040', 'BAIXA')");
  // This movement points at the code, and that reference is what makes the database refuse the
  // delete.
  conn().execute(
      "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_mofi_fkey) VALUES ('R1', '010040')");
  ASSERT_TRUE(search("40"));
  // The three dialogs come in this order: the question, the database's refusal, then the form's
  // own notice. The answers are queued in the same order.
  host.answer(ui::vbYes);  // "Você tem Certeza?"
  host.answer(ui::vbOK);   // the database's refusal
  host.answer("Registro não atualizado!", ui::vbOK);
  press("BExclude");
  EXPECT_EQ(scalar("SELECT count(*) FROM Moviment_Finance_Type WHERE mofi_pkey = '010040'"), "1");
  const auto texts = host.dialog_texts();
  // Stops the test before the second text is read if fewer dialogs came up; the first is the
  // delete question.
  ASSERT_GE(texts.size(), 2u);
  EXPECT_NE(texts[1].find("DEPENDEM destas informações"), std::string::npos) << texts[1];
}

}  // namespace

namespace {

TEST_F(FinanceCodeTest, TheSearchListsTheCompanysOwnCodes) {
  conn().execute(
      "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_ente, mofi_code, mofi_desc) VALUES"
      " ('020001', '02', '0001', 'OUTRA EMPRESA')");
  // The query is built from the table and filter the form gives for its code box, so the test
  // follows what the search really lists. The code of company 02 must be missing.
  EXPECT_EQ(scalar("SELECT string_agg(mofi_desc, ',' ORDER BY mofi_pkey) FROM " +
                   f->FindTableName(&f->txtCode) + " WHERE " + f->FindWhereClause(&f->txtCode)),
            "TAXA CARTAO,TAXA BOLETO");
}

}  // namespace

namespace {

// Each pre-configured switch ticked on a clean screen gives the operations and switches of its
// row; every other pre-configured switch ends unticked and locked.
TEST_F(FinanceCodeTest, EachPreConfiguredSwitchGivesItsOperationsAndSwitches) {
  // The switch is held as a pointer to member, so the table can be written without a form and each
  // entry is applied to the open one inside the loop.
  struct Case {
    ui::CheckBox frmTipoMovimentoFinanc::*box;
    const char* nominal;
    const char* net;
    int reversal;
    int settlement;
    int commission;
    bool reversal_enabled;
  } cases[] = {
      {&frmTipoMovimentoFinanc::chkEmissao, "Soma", "Soma", 0, 0, 0, false},
      {&frmTipoMovimentoFinanc::chkRenegociacao, "Neutro", "Subtrai", 0, 0, 0, false},
      {&frmTipoMovimentoFinanc::chkDevolucaoCheque, "Neutro", "Soma", 0, 0, 0, false},
      {&frmTipoMovimentoFinanc::chkLiberacaoComissao, "Neutro", "Neutro", 0, 0, 1, false},
      {&frmTipoMovimentoFinanc::chkCredito, "Neutro", "Soma", 0, 0, 0, true},
      {&frmTipoMovimentoFinanc::chkEstornoFluxoCaixa, "Neutro", "Neutro", 1, 1, 0, false},
  };
  for (const Case& c : cases) {
    ui::CheckBox& box = (*f).*c.box;
    SCOPED_TRACE(box.Name());
    // Both are ticked before each click, so the zeros expected below show that the switch clears
    // them.
    f->chkGerarBanco.SetValue(1);
    f->chkPrintDupl.SetValue(1);
    box.user_click();
    EXPECT_EQ(shown(f->cboValorNominal), c.nominal);
    EXPECT_EQ(shown(f->cboValorLiquido), c.net);
    EXPECT_EQ(f->chkEstorno.Value(), c.reversal);
    EXPECT_EQ(f->chkCodQuitacao.Value(), c.settlement);
    EXPECT_EQ(f->chkGeraComissao.Value(), c.commission);
    // Only the credit leaves the reversal open to the user.
    EXPECT_EQ(f->chkEstorno.Enabled(), c.reversal_enabled);
    EXPECT_EQ(f->chkGerarBanco.Value(), 0);
    EXPECT_EQ(f->chkPrintDupl.Value(), 0);
    for (ui::CheckBox* other : f->special_switches()) {
      if (other == &box) continue;
      EXPECT_EQ(other->Value(), 0) << other->Name();
      EXPECT_FALSE(other->Enabled()) << other->Name();
    }
    // Unticked again to lift the locks, otherwise the next switch in the table would still be
    // disabled.
    box.user_click();
  }
  EXPECT_TRUE(host.dialogs().empty()) << ::testing::PrintToString(host.dialog_texts());
}

}  // namespace
