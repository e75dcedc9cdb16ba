// Saving the payable-title form through the headless Host: a new title with its shares and
// issue movement, the checks in their order, the duplicate warning, the SISPAG row stored in
// the title's transaction, the status kept on an edit, and the save-and-continue commands with
// a caller waiting for the key.
#include <gtest/gtest.h>

#include <functional>

#include "core/screens/forms/mod_shared_forms.h"
#include "finance/tests/title_form_fixture_test.h"

namespace finance::test {
namespace {

// The tests script each answer by the full text of the dialog, before the click that brings it up,
// so these constants must match the form's wording exactly.
constexpr const char* kSaved = "Título salvo com sucesso.";
constexpr const char* kDuplicate =
    "ATENÇÃO! Já existe um título lançado para o mesmo CEDENTE, com mesmo DOCUMENTO e VALOR "
    "no mesmo VENCIMENTO, sendo uma possível duplicidade. Confirma a inclusão deste título?";
constexpr const char* kValue = "Preencha corretamente a Valor de Emissão do Título.";

// The helpers are public because the lambdas in the table of refused saves call them from outside
// the class.
class PayableSaveTest : public TitleFormTest {
 public:
  // A new payable filled for a save of `value`, with the default share and a second one.
  frmAccount_ToPay& filled(const char* value = "150,00") {
    frmAccount_ToPay& f = new_payable();
    fill(f, "12", value);
    // Together with the default share of 100 this makes 140 percent, and the save still goes
    // through: the shares need not add up to 100.
    f.cboAccount.AddItem(mod_Shared::account_share_line({"COMERCIAL", 40, "01001002"}));
    return f;
  }
  // Moves the permitted period to April 2026, which leaves the March dates used in these tests
  // outside it.
  void close_period() {
    conn().execute(
        "UPDATE Periodos_Permitidos SET perpr_inicio = '2026-04-01', perpr_fim = '2026-04-30'");
  }
  void choose_sispag(frmAccount_ToPay& f) {
    f.cboSispag_Tipo_Pagamento.SetListIndex(1);
    // The list is emptied first so that index 0 is sure to be the item added next.
    f.cboSispag_Forma_Pagamento.Clear();
    // The id, 7, sits at the end of the item's text, pushed out of sight by 200 spaces. It is what
    // the save stores as the payment form, not the 41 in front.
    f.cboSispag_Forma_Pagamento.AddItem("41 - TED" + std::string(200, ' ') + "7");
    f.cboSispag_Forma_Pagamento.SetListIndex(0);
    f.dtpSispag_Pagamento.SetValue(vb::DateTime::from_parts(2026, 3, 25));
    // The spaces are deliberate: the stored branch is expected as "1234", without them.
    f.txtSispag_Favorecido_Agencia.SetText(" 1234 ");
  }
};

TEST_F(PayableSaveTest, NewPayableIsStoredWithItsSharesAndIssueMovementAndReloaded) {
  frmAccount_ToPay& f = filled();
  // A second share of a cost centre already listed is ignored.
  f.cboAccount.AddItem(mod_Shared::account_share_line({"DE NOVO", 10, "01001002"}));
  host.answer(kSaved, ui::vbOK);
  f.cmdSalvar.user_click();

  const std::string key = f.CurrentKey();
  ASSERT_FALSE(key.empty());
  // The typed supplier code 12 is stored as the full key 01000012, the text "150,00" as the number
  // 150.00, and a new title gets status 2.
  EXPECT_EQ(text("SELECT topa_dist_fkey || '|' || topa_docu_numb || '|' || topa_desc || '|' ||"
                 " topa_valu::numeric(10,2) || '|' || topa_stat || '|' || topa_cafl_fkey"
                 " FROM Account_ToPay WHERE topa_pkey = $1",
                 key),
            "01000012|NF 10|ALUGUEL|150.00|2|010010010");
  // The first entry for a cost centre wins: 01001002 keeps its 40 and the later 10 is dropped.
  EXPECT_EQ(text("SELECT string_agg(toac_acco_fkey || '=' || toac_percent::numeric(10,2), ','"
                 " ORDER BY toac_acco_fkey) FROM Account_ToPay_Account WHERE toac_topa_fkey = $1",
                 key),
            "01001001=100.00,01001002=40.00");
  EXPECT_EQ(text("SELECT pamo_sequ || ' ' || pamo_mofi_fkey FROM Account_ToPay_Moviment"
                 " WHERE pamo_topa_fkey = $1",
                 key),
            "001 " + std::string(kIssue));
  // Reloaded as a stored title: the issue code and value are locked, the movement listed.
  EXPECT_FALSE(f.cboMofi_Emissao.Enabled());
  EXPECT_TRUE(f.txtValu.Locked());
  EXPECT_TRUE(f.panVenctoOriginal.Visible());
  EXPECT_EQ(f.panValu_Liquido.Caption(), "150,00");
  ASSERT_EQ(f.rptMofi.Records().Count(), 1);
  // The list held three lines before the save. Two after it shows that the form was filled again
  // from the stored shares.
  EXPECT_EQ(f.cboAccount.ListCount(), 2);
  EXPECT_TRUE(f.cmdCopiar.Enabled());
}

// One way of spoiling a form that would otherwise save, with the message it must bring up. The
// change also receives the fixture, so it can reach helpers such as close_period.
struct CheckCase {
  const char* name;
  std::function<void(PayableSaveTest&, frmAccount_ToPay&)> change;
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CheckCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }

// The fixture already derives from a GoogleTest test class, so only the parameter interface is
// added; TestWithParam would bring in a second Test base.
class PayableCheckTest : public PayableSaveTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(PayableCheckTest, RefusedSaveShowsItsMessageAndWritesNothing) {
  frmAccount_ToPay& f = filled();
  // The change is applied after the form is completely filled, so the refusal can come only from
  // what it spoiled.
  GetParam().change(*this, f);
  host.answer(GetParam().message, ui::vbOK);
  f.cmdSalvar.user_click();
  EXPECT_EQ(titles(1), 0);
  EXPECT_EQ(count("SELECT COUNT(0) FROM Account_ToPay_Sispag"), 0);
  // The key must stay empty, so that the form still counts as a new title once the user corrects
  // it.
  EXPECT_TRUE(f.CurrentKey().empty());
}

// Zero, negative, non-numeric and empty values share one message. The names become part of the
// test names through the last lambda, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Checks, PayableCheckTest,
    ::testing::Values(
        CheckCase{"Zero", [](auto&, auto& f) { f.txtValu.user_replace("0"); }, kValue},
        CheckCase{"ZeroWithCents", [](auto&, auto& f) { f.txtValu.user_replace("0,00"); }, kValue},
        CheckCase{"Negative", [](auto&, auto& f) { f.txtValu.user_replace("-10,00"); }, kValue},
        CheckCase{"Letters", [](auto&, auto& f) { f.txtValu.user_replace("dez"); }, kValue},
        CheckCase{"Empty", [](auto&, auto& f) { f.txtValu.user_replace(""); }, kValue},
        CheckCase{"UnknownSupplier",
                  [](auto&, auto& f) { TitleFormTest::type_code(f.perCedente, "99"); },
                  "Preencha corretamente o Cedente do Título."},
        CheckCase{"NoDescription", [](auto&, auto& f) { f.txtDesc.user_replace("  "); },
                  "Preencha corretamente a Descrição do Título."},
        CheckCase{"NoDocument", [](auto&, auto& f) { f.txtDocu_Numb.user_replace(""); },
                  "Preencha corretamente o Documento do Título."},
        CheckCase{"NoCostCentre", [](auto&, auto& f) { f.cboAccount.Clear(); },
                  "Nenhum Centro de Custo foi definido."},
        CheckCase{"InactiveCashFlow",
                  [](auto&, auto& f) { TitleFormTest::type_code(f.perFluxoCaixa, "30"); },
                  "Preencha corretamente a Conta Fluxo de Caixa do Título."},
        CheckCase{"IssueOutsidePeriod",
                  [](auto& t, auto& f) {
                    t.close_period();
                    // The issue date is set explicitly to 15 March, before the April period that
                    // close_period leaves open.
                    f.dtpPrin_Date.SetValue(vb::DateTime::from_parts(2026, 3, 15));
                  },
                  "A data de emissão do título está fora do Período Financeiro Permitido."},
        CheckCase{"SispagWithoutDate",
                  [](auto& t, auto& f) {
                    t.choose_sispag(f);
                    // Must follow choose_sispag, which sets a date itself; the other way round the
                    // date would be filled again.
                    f.dtpSispag_Pagamento.SetValue(std::nullopt);
                  },
                  "É obrigatório informar a Data de Pagamento para utilizar o Sispag."},
        CheckCase{"SispagWithoutForm",
                  [](auto& t, auto& f) {
                    t.choose_sispag(f);
                    // Index -1 means that nothing is selected, although the list still holds an
                    // item.
                    f.cboSispag_Forma_Pagamento.SetListIndex(-1);
                  },
                  "É obrigatório informar a Forma de Pagamento para utilizar o Sispag."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PayableSaveTest, DuplicateWarningLooksAtSupplierDocumentDueDayAndValueOnly) {
  // A stored title of another branch and status, due later the same day.
  conn().execute(
      "INSERT INTO Account_ToPay (topa_pkey, topa_dist_fkey, topa_docu_numb, topa_due__date,"
      " topa_valu, topa_site, topa_stat) VALUES ('TWIN', '01000012', 'NF 10',"
      " '2026-03-20 17:45', 150, '009', '9')");
  const char* question = kDuplicate;
  // Saving the stored twin itself, the only match, warns of nothing.
  frmAccount_ToPay& twin = open<frmAccount_ToPay>("TWIN", true);
  // The row was inserted directly with few columns, so the description, cash flow account and a
  // share are filled in here to get past the checks on required fields.
  twin.txtDesc.user_replace("EDITADO");
  TitleFormTest::type_code(twin.perCedente, "12");
  TitleFormTest::type_code(twin.perFluxoCaixa, "10");
  // Keeps the due date and time of the stored row, so the title still matches itself and the
  // search has to leave out its own key.
  twin.dtpDue__Date.SetValue(vb::DateTime::from_parts(2026, 3, 20, 17, 45));
  twin.cboAccount.AddItem(mod_Shared::account_share_line({"COMERCIAL", 100, "01001002"}));
  host.answer(kSaved, ui::vbOK);
  twin.cmdSalvar.user_click();
  EXPECT_EQ(text("SELECT topa_desc FROM Account_ToPay WHERE topa_pkey = 'TWIN'"), "EDITADO");

  frmAccount_ToPay& f = filled();
  // Answering No drops the save and leaves the twin as the only title. The form keeps its
  // contents, so the next click tries the same save again.
  host.answer(question, ui::vbNo);
  f.cmdSalvar.user_click();
  EXPECT_EQ(titles(1), 1);

  // Two dialogs follow the click in this order: the duplicate question, then the confirmation of
  // the save.
  host.answer(question, ui::vbYes);
  host.answer(kSaved, ui::vbOK);
  f.cmdSalvar.user_click();
  EXPECT_EQ(titles(1), 2);
}

TEST_F(PayableSaveTest, SispagRowIsStoredWithTheTitleAndRemovedWhenDisabled) {
  frmAccount_ToPay& f = filled();
  choose_sispag(f);
  host.answer(kSaved, ui::vbOK);
  f.cmdSalvar.user_click();
  const std::string key = f.CurrentKey();
  // COALESCE is needed because joining a null with || would turn the whole string into null. The
  // last field was not filled in, so it is expected as null.
  EXPECT_EQ(text("SELECT topsp_cnstp_id || '|' || topsp_cnsfp_id || '|' ||"
                 " topsp_data_pagamento_agendado::date || '|' || topsp_favorecido_agencia"
                 " || '|' || COALESCE(topsp_cnted_id::text, 'null')"
                 " FROM Account_ToPay_Sispag WHERE topsp_topa_fkey = $1",
                 key),
            "1|7|2026-03-25|1234|null");

  // Going back to the first payment type and saving deletes the stored row instead of leaving it
  // behind.
  f.cboSispag_Tipo_Pagamento.SetListIndex(0);
  host.answer(kSaved, ui::vbOK);
  f.cmdSalvar.user_click();
  EXPECT_EQ(count("SELECT COUNT(0) FROM Account_ToPay_Sispag WHERE topsp_topa_fkey = $1", key), 0);
}

TEST_F(PayableSaveTest, FailedSispagRowUndoesTheWholeSaveAndTheNextSaveInsertsAgain) {
  // The trigger makes the database raise an error when the Sispag row is inserted, while the
  // title, shares and issue movement are valid on their own. They can only vanish if all are
  // written in one transaction.
  conn().execute(
      "CREATE FUNCTION refuse_sispag() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'recusado';"
      " END $$ LANGUAGE plpgsql;"
      "CREATE TRIGGER refuse_sispag BEFORE INSERT ON Account_ToPay_Sispag FOR EACH ROW"
      " EXECUTE FUNCTION refuse_sispag()");
  frmAccount_ToPay& f = filled();
  choose_sispag(f);
  host.answer("Ocorreram erros durante tentativa de salvar o título.", ui::vbOK);
  f.cmdSalvar.user_click();
  EXPECT_EQ(titles(1), 0);
  EXPECT_EQ(count("SELECT COUNT(0) FROM Account_ToPay_Account"), 0);
  EXPECT_EQ(count("SELECT COUNT(0) FROM Account_ToPay_Moviment"), 0);
  // If the form kept the key of the undone title, the next save would be treated as an edit of a
  // row that does not exist.
  EXPECT_TRUE(f.CurrentKey().empty());

  // With the trigger gone, the same form is saved again without being refilled, so the failed
  // attempt must not have lost what was typed.
  conn().execute("DROP TRIGGER refuse_sispag ON Account_ToPay_Sispag");
  host.answer(kSaved, ui::vbOK);
  f.cmdSalvar.user_click();
  EXPECT_EQ(titles(1), 1);
  EXPECT_FALSE(f.CurrentKey().empty());
}

TEST_F(PayableSaveTest, EditKeepsStatusValueAndIssueMovement) {
  frmAccount_ToPay& f = filled();
  host.answer(kSaved, ui::vbOK);
  f.cmdSalvar.user_click();
  const std::string key = f.CurrentKey();
  // Changes the status directly in the table. A new title is stored with 2, so finding 5 after the
  // edit proves that saving does not write the status again.
  conn().execute("UPDATE Account_ToPay SET topa_stat = '5' WHERE topa_pkey = $1", {key});

  frmAccount_ToPay& again = open<frmAccount_ToPay>(key, true);
  again.txtDesc.user_replace("ALUGUEL DE MARÇO");
  // Index 1 is the COMERCIAL share. The save must delete its row as well, which leaves one share
  // stored.
  again.cboAccount.RemoveItem(1);
  host.answer(kSaved, ui::vbOK);
  again.cmdSalvar.user_click();
  EXPECT_EQ(again.CurrentKey(), key);
  EXPECT_EQ(text("SELECT topa_desc || '|' || topa_stat || '|' || topa_valu::numeric(10,2)"
                 " FROM Account_ToPay WHERE topa_pkey = $1",
                 key),
            "ALUGUEL DE MARÇO|5|150.00");
  EXPECT_EQ(count("SELECT COUNT(0) FROM Account_ToPay_Account WHERE toac_topa_fkey = $1", key), 1);
  // Still one movement: saving an edit must not issue the title a second time.
  EXPECT_EQ(count("SELECT COUNT(0) FROM Account_ToPay_Moviment WHERE pamo_topa_fkey = $1", key), 1);
}

TEST_F(PayableSaveTest, WaitingCallerGetsTheSavedKeyAfterSaveAndNewThenLeave) {
  frmAccount_ToPay& f = filled();
  f.SetHide_OnSave(true);
  f.InvoiceKey = "NF-1";  // the title saved is tied to an invoice
  // "Salvar + Novo" saves without hiding the form and starts a fresh title.
  host.answer(kSaved, ui::vbOK);
  // The menu choice is scripted before the click, since the click on the options button is what
  // opens the menu.
  host.choose_menu("mnuSalvarNovo");
  f.cmdSalvar_Opcoes.user_click();
  ASSERT_EQ(titles(1), 1);
  EXPECT_TRUE(f.CurrentKey().empty());
  // The next title is tied to no invoice.
  EXPECT_EQ(f.InvoiceKey, "");
  EXPECT_FALSE(f.cmdDetalhesNF.Enabled());
  EXPECT_EQ(f.txtDocu_Numb.Text(), "");
  EXPECT_EQ(f.perCedente.Code(), "");
  EXPECT_EQ(f.txtValu.Text(), "");
  EXPECT_EQ(f.panSequ.Caption(), "0001");
  // Kept for the next title: description, issue code, shares, cash flow.
  EXPECT_EQ(f.txtDesc.Text(), "ALUGUEL");
  EXPECT_EQ(f.cboAccount.ListCount(), 2);
  EXPECT_EQ(f.perFluxoCaixa.Description(), "DESPESAS");
  EXPECT_TRUE(f.Hide_OnSave());

  f.cmdSair.user_click();
  EXPECT_FALSE(f.Visible());
  // The form stood on a fresh title with an empty key, yet on leaving it hands back the key of the
  // title saved before. The table holds one row, so the query needs no filter.
  EXPECT_EQ(f.CurrentKey(), text("SELECT topa_pkey FROM Account_ToPay"));
}

TEST_F(PayableSaveTest, HiddenSaveHandsTheKeyWithoutMessageAndSaveCopyKeepsTheValues) {
  frmAccount_ToPay& f = filled();
  f.SetHide_OnSave(true);
  // The form is shown first, so that being invisible after the save proves that the save hid it.
  f.Show();
  // No answer is scripted: with Hide_OnSave set, the save must finish without a dialog, as the
  // empty dialog list confirms.
  f.cmdSalvar.user_click();
  EXPECT_FALSE(f.Visible());
  EXPECT_EQ(f.CurrentKey(), text("SELECT topa_pkey FROM Account_ToPay"));
  EXPECT_TRUE(host.dialogs().empty());

  // "Salvar + Copiar Conta" stores the title again as a new one, with its values kept.
  f.SetHide_OnSave(false);
  f.Show();
  // The form still holds the stored title, so this changes its document number from NF 10 to NF 11
  // before the copy is made.
  f.txtDocu_Numb.user_replace("NF 11");
  host.answer(kSaved, ui::vbOK);
  host.choose_menu("mnuSalvarCopiar");
  f.cmdSalvar_Opcoes.user_click();
  EXPECT_EQ(titles(1), 1);  // an edit of the stored title
  EXPECT_TRUE(f.CurrentKey().empty());
  EXPECT_EQ(f.txtDocu_Numb.Text(), "NF 11");
  // The value is locked on a stored title; being open to editing here shows that the form now
  // holds a new one.
  EXPECT_FALSE(f.txtValu.Locked());
  // The copy matches the title it was copied from.
  host.answer(kDuplicate, ui::vbYes);
  host.answer(kSaved, ui::vbOK);
  f.cmdSalvar.user_click();
  EXPECT_EQ(titles(1), 2);
}

}  // namespace
}  // namespace finance::test
