// Budget positions: the register's row as saved and shown, the two closing flags that exclude
// each other, a new position that starts from nothing; and the dialog that moves a budget:
// the list it offers, the group, the next action's dates, the requirements, the supervisor and
// the competitors it adds only when the move is confirmed.
#include <gtest/gtest.h>

#include "core/clock/marn_generic_server_date.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/dates.h"
#include "registers/screens/sales_position/frmCad_Budget_Position.h"
#include "registers/screens/sales_position/frm_Budget_Position.h"
#include "registers/tests/simple_registers_fixture.h"
#include "security/screens/login/frmValidateUser.h"

namespace simple_registers_test {
namespace {

using registers::frm_Budget_Position;
using registers::frmCad_Budget_Position;

// Covers budget positions from two ends: the register that defines them and the dialog that moves
// a budget into one. The register tests type a code, press toolbar buttons and compare the stored
// row. The dialog tests write positions straight to the table with add_position, open the dialog
// on budget B1 and confirm, reading the outcome from Sucess. The flags on a position row decide
// what the dialog offers, enables and demands, so most dialog tests begin by choosing flags.
class BudgetPositionTest : public SimpleRegistersTest {
 protected:
  // The names are chosen so that order by key and order by name differ: G1 is VENDAS, yet
  // DIRETORIA comes first in the list.
  void SetUp() override {
    SimpleRegistersTest::SetUp();
    conn().execute(
        "INSERT INTO VOQ_Groups (cgrp_pkey, cgrp_name) VALUES ('G1', 'VENDAS'),"
        " ('G2', 'DIRETORIA')");
  }
  // A position with the flags given as "column = value, ...".
  void add_position(const std::string& code, const std::string& desc,
                    const std::string& flags = {}) {
    // The key is the company 01 followed by the code, so code 001 is addressed as 01001 in the
    // tests.
    conn().execute(
        "INSERT INTO Budget_Position (bupo_pkey, bupo_ente, bupo_code, bupo_desc) VALUES"
        " ('01' || $1, '01', $1, $2)",
        {db::Value(code), db::Value(desc)});
    if (!flags.empty()) {
      // The flags go into the statement as text, since column names cannot be bound as parameters.
      // Text values must therefore bring their own quotes, as in bupo_cgrp_fkey = 'G2'.
      conn().execute("UPDATE Budget_Position SET " + flags + " WHERE bupo_code = $1",
                     {db::Value(code)});
    }
  }
};

TEST_F(BudgetPositionTest, APositionIsSavedWithItsColourFlagsAndGroupAndShownAgain) {
  auto f = open<frmCad_Budget_Position>();
  EXPECT_EQ(f->cboGrupo.List(0), "<TODOS OS USUÁRIOS>");
  EXPECT_EQ(f->cboGrupo.List(1), "DIRETORIA");
  // A code with a letter is refused, and it is the sole error reported: a missing colour, flag or
  // group is no obstacle to saving.
  f->txtCode.SetText("A6");
  f->txtDesc.SetText("PERDIDO");
  EXPECT_EQ(f->ValuesValidation(), "Informação inválida no campo\rCódigo\r1 erro  foi detectado!");

  // Queued before the code is entered, because the question comes up during enter_code. Answering
  // Yes puts the form straight into editing.
  host.answer("O código digitado não existe. Deseja criar um novo registro com este código?",
              ui::vbYes);
  enter_code(*f, "6");
  ASSERT_TRUE(f->bIsEditing);
  // The blanks around the description are trimmed before it is stored.
  f->txtDesc.SetText(" EM NEGOCIAÇÃO ");
  f->panColor.SetBackColor(255);
  f->chkAberto.SetValue(1);
  f->chkTotalFechado.SetValue(1);
  // Looked up by key, as the index depends on how the group names sort.
  f->cboGrupo.SetListIndex(ui::find_key(f->cboGrupo, "G1"));
  host.answer(kConfirm, ui::vbYes);
  press(*f, "BSave");
  // The three flags are joined in the order open, partly, totally closed, so 101 means open and
  // totally closed.
  const char* row =
      "SELECT bupo_pkey || '|' || bupo_code || '|' || bupo_desc || '|' || bupo_color || '|' ||"
      " bupo_sebu_aberto || bupo_sebu_parcial || bupo_sebu_fechado || '|' ||"
      " coalesce(bupo_cgrp_fkey, 'null') FROM Budget_Position";
  EXPECT_EQ(scalar(row), "01006|006|EM NEGOCIAÇÃO|255|101|G1");

  // Edited at once: key and code stay; every user again stores no group.
  press(*f, "BEdit");
  f->cboGrupo.SetListIndex(0);
  // Ticking partly closed clears totally closed, which turns the stored 101 into 110 while the
  // open flag stays.
  f->chkParcialFechado.SetValue(1);
  host.answer(kConfirm, ui::vbYes);
  press(*f, "BSave");
  EXPECT_EQ(scalar(row), "01006|006|EM NEGOCIAÇÃO|255|110|null");

  // A group that no longer exists shows every user.
  conn().execute("UPDATE Budget_Position SET bupo_cgrp_fkey = 'G9'");
  // With G9 unknown, the combo falls back to its first entry, while colour and flags still load
  // from the row.
  enter_code(*f, "6");
  EXPECT_EQ(f->cboGrupo.ListIndex(), 0);
  EXPECT_EQ(f->panColor.BackColor(), 255);
  EXPECT_EQ(f->chkParcialFechado.Value(), 1);
}

TEST_F(BudgetPositionTest, PartlyAndTotallyClosedExcludeEachOther) {
  auto f = open<frmCad_Budget_Position>();
  f->chkAberto.SetValue(1);
  f->chkParcialFechado.SetValue(1);
  f->chkTotalFechado.SetValue(1);
  EXPECT_EQ(f->chkParcialFechado.Value(), 0);
  f->chkParcialFechado.SetValue(1);
  EXPECT_EQ(f->chkTotalFechado.Value(), 0);
  // Clearing one closing flag must not bring the other back: both may be off together, and the
  // open flag is independent of them.
  f->chkParcialFechado.SetValue(0);
  EXPECT_EQ(f->chkTotalFechado.Value(), 0);
  EXPECT_EQ(f->chkAberto.Value(), 1);
}

TEST_F(BudgetPositionTest, ANewPositionStartsWithoutThePreviousOnesColourFlagsAndGroup) {
  add_position("001", "ABERTO", "bupo_color = 255, bupo_sebu_aberto = 1, bupo_cgrp_fkey = 'G2'");
  auto f = open<frmCad_Budget_Position>();
  enter_code(*f, "1");
  ASSERT_EQ(f->chkAberto.Value(), 1);
  ASSERT_EQ(f->cboGrupo.List(f->cboGrupo.ListIndex()), "DIRETORIA");
  // The old code is emptied before BNew, which then proposes the number after the highest in use,
  // 002.
  f->txtCode.SetText("");
  press(*f, "BNew");
  EXPECT_EQ(f->txtCode.Text(), "002");
  EXPECT_EQ(f->chkAberto.Value(), 0);
  // White is the colour of a position that has none chosen yet; the 255 of the position shown
  // before must not carry over.
  EXPECT_EQ(f->panColor.BackColor(), 0xFFFFFF);
  EXPECT_EQ(f->cboGrupo.ListIndex(), 0);
}

// Adds the budget B1 and the steps of opening, choosing and confirming. The dialog stays alive
// after a refusal, so one test can correct a field and confirm again.
class BudgetPositionDialogTest : public BudgetPositionTest {
 protected:
  void SetUp() override {
    BudgetPositionTest::SetUp();
    // The approval column is added if the table does not have it. The value 1 is what makes the
    // dialog's panel read APROVADO.
    conn().execute(
        "ALTER TABLE Sell_Order_Budget ADD COLUMN IF NOT EXISTS sebu_aprovado smallint;"
        "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_ente, sebu_site, sebu_aprovado)"
        " VALUES ('B1', '01', '001', 1)");
  }
  // The dialog as its caller opens it for the budget in the current position.
  std::unique_ptr<frm_Budget_Position> open_dialog(const std::string& current) {
    auto d = std::make_unique<frm_Budget_Position>();
    d->Load();
    // The current position is handed over before ShowPosition, which selects it in the list. A
    // position the user may not use is refused during these steps, so that message has to be
    // queued before open_dialog.
    d->Bupo_Atual = current;
    d->VoqLoad("B1");
    d->ShowPosition();
    d->Show();
    return d;
  }
  static void choose(frm_Budget_Position& d, const std::string& key) {
    // Selects as a user does, so that the dialog reacts to the change and sets up the date,
    // competitor and reason fields for the position.
    d.cboPosition.user_select(ui::find_key(d.cboPosition, key));
  }
  // Confirms and returns whether the dialog accepted; `refusal` is the message expected.
  bool confirm(frm_Budget_Position& d, const std::string& refusal = {}) {
    // An empty refusal queues nothing, so a test that expects acceptance, or a supervisor dialog,
    // passes no text.
    if (!refusal.empty()) host.answer(refusal, ui::vbOK);
    d.cmdOk.user_click();
    return d.Sucess();
  }
  // Taken from the server and stripped of its time, so that it can be compared with the whole days
  // of the date field.
  static vb::DateTime today() { return Marn_Generic::GetServerDate().date_part(); }
};

TEST_F(BudgetPositionDialogTest, TheListOffersActivePositionsAndAFinalOneLocksIt) {
  add_position("001", "ABERTO", "bupo_sebu_aberto = 1");
  add_position("002", "GANHO", "bupo_posicao_final_bloqueada = 1");
  add_position("003", "INATIVO", "bupo_inativo = 1");
  add_position("004", "AUTOMATICO", "bupo_bloquear_uso_manual = 1");
  auto d = open_dialog("01002");
  // Three entries remain: unclassified, 001 and 002. The inactive position and the one blocked
  // from manual use are left out.
  ASSERT_EQ(d->cboPosition.ListCount(), 3);
  EXPECT_EQ(d->cboPosition.List(0), "<<NÃO CLASSIFICADO>>");
  EXPECT_EQ(d->cboPosition.List(d->cboPosition.ListIndex()), "002 - GANHO");
  EXPECT_FALSE(d->cboPosition.Enabled());
  EXPECT_EQ(d->panAprovacao.Caption(), "Orçamento APROVADO");
  // A locked list does not block the confirmation; the budget simply keeps its final position.
  EXPECT_TRUE(confirm(*d));
  EXPECT_EQ(d->Bupo_Selected(), "01002");

  // Inactive or blocked from manual use: unclassified, refused while an open position exists.
  for (const char* current : {"01003", "01004"}) {
    auto again = open_dialog(current);
    EXPECT_EQ(again->cboPosition.ListIndex(), 0);
    EXPECT_FALSE(confirm(*again, "Não é possível manter o orçamento sem posição."));
  }
  // Once no position is flagged open, a budget may stay unclassified, and the key returned is
  // empty.
  conn().execute("UPDATE Budget_Position SET bupo_sebu_aberto = 0");
  auto none = open_dialog("");
  EXPECT_TRUE(confirm(*none));
  EXPECT_EQ(none->Bupo_Selected(), "");
}

TEST_F(BudgetPositionDialogTest, APositionOfAnotherGroupIsRefusedAtOnce) {
  add_position("001", "DIRETORIA", "bupo_cgrp_fkey = 'G2'");
  host.answer(
      "Você não possui permissão para utilizar esta posição. Modifique as configurações de "
      "acesso no cadastro da posição para ter acesso a ela.",
      ui::vbOK);
  auto d = open_dialog("01001");
  // Nothing at all is selected, not even the unclassified entry, which distinguishes a refused
  // position from one missing from the list.
  EXPECT_EQ(d->cboPosition.ListIndex(), -1);

  // 0000000001 is the user of the session; joining G2 is enough for the next dialog to accept the
  // same position.
  conn().execute("INSERT INTO VOQ_Users_Groups VALUES ('G2', '0000000001')");
  auto member = open_dialog("01001");
  EXPECT_EQ(member->cboPosition.List(member->cboPosition.ListIndex()), "001 - DIRETORIA");
}

TEST_F(BudgetPositionDialogTest, TheNextActionLiesWithinThePositionsDaysAndTheSettingsLimit) {
  add_position("001", "CINCO DIAS", "bupo_exige_proxima_acao = 1, bupo_proxima_acao_dias = 5");
  add_position("002", "SEM LIMITE", "bupo_exige_proxima_acao = 1");
  add_position("003", "SEM ACAO");
  const vb::DateTime t = today();
  auto d = open_dialog("");
  choose(*d, "01001");
  EXPECT_TRUE(d->dtpProxima_Acao.Enabled());
  // The range runs from tomorrow to five days ahead, and the last of these days is proposed as the
  // date.
  EXPECT_EQ(d->dtpProxima_Acao.MinDate(), vb::DateAdd("d", 1, t));
  EXPECT_EQ(d->dtpProxima_Acao.MaxDate(), vb::DateAdd("d", 5, t));
  EXPECT_EQ(d->dtpProxima_Acao.Value()->date_part(), vb::DateAdd("d", 5, t));
  // The limit changes while the dialog is open and still takes effect, so it is read when
  // confirming. The proposed date is 5 days ahead and exceeds 3.
  conn().execute(
      "UPDATE VOQ_Setting SET sett_valu = '3' WHERE sett_pkey = 'SEBU_MAX_DAY_NEXT_ACTION'");
  EXPECT_FALSE(confirm(*d, "A data da próxima ação não pode superar o limite máximo de 3 dias."));

  choose(*d, "01002");
  // Without a number of days nothing is proposed. The date stays empty, and the user has to pick
  // one.
  EXPECT_FALSE(d->dtpProxima_Acao.Value().has_value());
  EXPECT_FALSE(confirm(*d, "Essa posição exige preenchimento de data para próxima ação."));
  d->dtpProxima_Acao.user_pick(vb::DateAdd("d", -1, t));
  EXPECT_FALSE(confirm(*d, "A data da próxima ação não pode ocorrer no passado."));
  // Today is accepted here, so "in the past" starts with yesterday.
  d->dtpProxima_Acao.user_pick(t);
  EXPECT_TRUE(confirm(*d));

  auto plain = open_dialog("");
  choose(*plain, "01003");
  EXPECT_FALSE(plain->dtpProxima_Acao.Enabled());
  EXPECT_TRUE(confirm(*plain));
}

TEST_F(BudgetPositionDialogTest, EachRequirementOfThePositionIsChecked) {
  add_position("001", "PERDIDO",
               "bupo_exige_observacao = 1, bupo_exige_email = 1, bupo_exige_telefone = 1,"
               " bupo_exige_perda_concorrente = 1, bupo_exige_perda_motivo = 1");
  // The ids 7 and 3 differ from the codes 004 and 001. The combos are keyed by id, which is what
  // find_key receives below.
  conn().execute(
      "CREATE TABLE IF NOT EXISTS CRM_Vendas_Motivos_Perda (cvmpr_id integer, cvmpr_codigo"
      " citext, cvmpr_descricao citext);"
      "INSERT INTO CRM_Vendas_Motivos_Perda VALUES (7, '004', 'PRECO');"
      "INSERT INTO CRM_Concorrentes VALUES (3, '001', 'CONCORRENTE A')");
  auto d = open_dialog("");
  choose(*d, "01001");
  EXPECT_TRUE(d->cboConcorrente.Enabled());
  EXPECT_TRUE(d->cboMotivo_Perda.Enabled());
  // The steps follow the order in which the dialog checks. Each is first refused with its own
  // message and then filled in, so the next confirmation gets exactly one requirement further.
  struct Step {
    const char* refusal;
    std::function<void()> fill;
  } steps[] = {
      {"Essa posição exige preenchimento das observações.", [&] { d->txtMemo.SetText("X"); }},
      {"Essa posição exige preenchimento do E-Mail de Contato.",
       [&] { d->txtEmail.SetText("a@b.com"); }},
      {"Essa posição exige preenchimento do Telefone de Contato.",
       [&] { d->txtTelefone.SetText("1"); }},
      {"Essa posição exige preenchimento do Concorrente.",
       [&] { d->cboConcorrente.SetListIndex(ui::find_key(d->cboConcorrente, "3")); }},
      {"Essa posição exige preenchimento do Motivo da Perda.",
       [&] { d->cboMotivo_Perda.SetListIndex(ui::find_key(d->cboMotivo_Perda, "7")); }},
  };
  for (const Step& s : steps) {
    EXPECT_FALSE(confirm(*d, s.refusal));
    s.fill();
  }
  EXPECT_TRUE(confirm(*d));
  EXPECT_EQ(d->cboMotivo_Perda.List(d->cboMotivo_Perda.ListIndex()), "004 - PRECO");
}

TEST_F(BudgetPositionDialogTest, ASupervisorIsAskedOnceWhenEitherPositionRequiresIt) {
  add_position("001", "LIVRE");
  add_position("002", "PROTEGIDO", "bupo_exige_senha = 1");
  int asked = 0;
  auto cancel = [&](frmValidateUser& v) {
    ++asked;
    v.cmdCancel.user_click();
  };
  host.on_modal<frmValidateUser>(cancel);
  // The protected position is the one being left and the target is free, which shows that the
  // password flag counts on the way out as well.
  auto d = open_dialog("01002");
  choose(*d, "01001");
  EXPECT_FALSE(confirm(*d));
  EXPECT_EQ(asked, 1);
  // Not asked for an unclassified budget.
  conn().execute("UPDATE Budget_Position SET bupo_sebu_aberto = 0");
  // The budget's current position still requires a password, yet moving it to unclassified raises
  // no question and the counter stays at 1.
  d->cboPosition.SetListIndex(0);
  EXPECT_TRUE(confirm(*d));
  EXPECT_EQ(asked, 1);
}

TEST_F(BudgetPositionDialogTest, ACompetitorAddedIsStoredOnlyWhenTheMoveIsConfirmed) {
  add_position("001", "PERDIDO", "bupo_exige_perda_concorrente = 1");
  // The codes 999 and 1000 tell numeric order from text order: as text 999 is the greater, and the
  // next code would be 1000 again instead of 1001.
  conn().execute("INSERT INTO CRM_Concorrentes VALUES (1, '999', 'ALFA'), (2, '1000', 'BETA')");
  auto d = open_dialog("");
  choose(*d, "01001");
  // The blanks are trimmed and case is ignored, so this is recognised as the BETA already there
  // and nothing is added.
  host.answer_input("  beta ");
  host.answer("Concorrente já cadastrado", ui::vbOK);
  d->cmdNovo_Concorrente.user_click();
  host.answer_input("GAMA D'OESTE");
  d->cmdNovo_Concorrente.user_click();
  // Until the move is confirmed the new competitor is just an entry in the list, marked NOVO where
  // a code would stand.
  EXPECT_EQ(d->cboConcorrente.List(d->cboConcorrente.ListIndex()), "NOVO - GAMA D'OESTE");
  d->cmdCancelar.user_click();
  EXPECT_FALSE(d->Sucess());
  EXPECT_EQ(scalar("SELECT count(*) FROM CRM_Concorrentes"), "2");

  auto again = open_dialog("");
  choose(*again, "01001");
  host.answer_input("GAMA D'OESTE");
  again->cmdNovo_Concorrente.user_click();
  EXPECT_TRUE(confirm(*again));
  // Id and code are counted separately: the highest id 2 gives 3, and the highest code 1000 gives
  // 1001. The apostrophe in the name must survive the insert.
  EXPECT_EQ(scalar("SELECT cconc_id || '|' || cconc_codigo FROM CRM_Concorrentes"
                   " WHERE cconc_nome = 'GAMA D''OESTE'"),
            "3|1001");
  // After the insert the entry carries its real id, so the caller reads a key that exists in the
  // table.
  EXPECT_EQ(ui::selected_key(again->cboConcorrente), "3");
}

TEST_F(BudgetPositionDialogTest, TheFirstCompetitorOfAnEmptyTableIsOne) {
  add_position("001", "PERDIDO", "bupo_exige_perda_concorrente = 1");
  auto d = open_dialog("");
  choose(*d, "01001");
  // With no rows there is no highest id or code to count from; both start at 1, the code padded to
  // 001.
  host.answer_input("ALFA");
  d->cmdNovo_Concorrente.user_click();
  EXPECT_TRUE(confirm(*d));
  EXPECT_EQ(scalar("SELECT cconc_id || '|' || cconc_codigo FROM CRM_Concorrentes"), "1|001");
}

}  // namespace
}  // namespace simple_registers_test
