// The questionnaires and the description composers through the headless Host on the real
// database: the question tree's codes and order as the configuration builds them, the copy of a
// group, the composer's texts from the answers, answers created on demand by entitled users
// (with distinct keys when two workstations add at once) and the wizard's mandatory answers.
#include <gtest/gtest.h>

#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/strings.h"
#include "products/descriptions/question_store.h"
#include "products/screens/descriptions/frmProduct_Composicao_Descricao.h"
#include "products/screens/descriptions/frmProduct_Composicao_Descricao_Config.h"
#include "products/screens/descriptions/frmProduct_Composicao_Descricao_Novo.h"

namespace {

using namespace products::descriptions;
using Strings = std::vector<std::string>;

// Every test starts signed in on the session's database. Replies to message boxes are queued on
// host before the click that raises them, because the click only returns once the box has been
// answered.
class DescriptionComposerTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in();
  }
  // Parafuso: Diâmetro (10 mm / 10, 8 mm / 8MM), Material (Aço inox / INOX) and, under
  // Material, Acabamento (Zincado / ZINC), optional.
  int screw_group() {
    // The rest of the file counts on this group's shape: three questions, and four answers in all
    // (two, one and one). Changing it changes the expected texts and totals below.
    const int g = add_group("Parafuso", true, false);
    const int diameter = add_question(g, "1");
    set_question_name(diameter, "Diâmetro");
    const int material = add_question(g, "2");
    set_question_name(material, "Material");
    set_question_mandatory(material, false);
    // The code alone makes this a child: "2.1" hangs under "2", the code given to Material.
    const int finish = add_question(g, "2.1");
    set_question_name(finish, "Acabamento");
    set_question_mandatory(finish, false);
    // The position in this list is the order of the rows in the forms: row 0 is the diameter, row
    // 1 the material and row 2 the finish.
    set_question_orders({diameter, material, finish});
    // The first text is the full one, used in the descriptions. The second is the short one, used
    // in the nickname, so "10 mm" is shortened to "10".
    add_answer(diameter, "10 mm", "10");
    add_answer(diameter, "8 mm", "8MM");
    add_answer(material, "Aço inox", "INOX");
    add_answer(finish, "Zincado", "ZINC");
    return g;
  }
  // Gives the signed-in user the right to add answers. The function is inserted only when it is
  // absent, and the user's row then reads its key back by name, so a function that already exists
  // under another key works too.
  void grant_answers() {
    conn().execute_script(
        "INSERT INTO VOQ_Function_Security (fuse_pkey, fuse_function_name) SELECT 'F1',"
        " 'PERMITE INSERIR PERGUNTAS' WHERE NOT EXISTS (SELECT 1 FROM VOQ_Function_Security"
        " WHERE fuse_function_name = 'PERMITE INSERIR PERGUNTAS');"
        "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT"
        " '0000000001', fuse_pkey FROM VOQ_Function_Security"
        " WHERE fuse_function_name = 'PERMITE INSERIR PERGUNTAS';");
  }
  // Writes each question as code@order, for example "1.1@1", so one comparison checks the
  // numbering and the sequence together.
  Strings tree(int group) {
    Strings out;
    for (const Question& q : questions_of(group))
      out.push_back(q.classification + "@" + std::to_string(q.order));
    return out;
  }
  ui_test::TestHost host;
};

TEST_F(DescriptionComposerTest, TheConfigurationNumbersTheTreeAndKeepsItsOrder) {
  const int g = add_group("Bomba", false, true);
  frmProduct_Composicao_Descricao_Config& f =
      Forms().renew<frmProduct_Composicao_Descricao_Config>();
  f.Load();
  f.Show();
  f.cboGrupo_Pergunta.user_select(0);
  f.cmdAdd_Acao_Click();
  EXPECT_EQ(tree(g), (Strings{"1@0"}));
  // With question 1 selected the child becomes 1.1, directly after its parent. The plain add that
  // follows makes 2, at the end.
  f.rptPerguntas.user_select(f.rptPerguntas.Rows().Row(0));
  f.cmdAdd_Acao_Filho_Click();
  f.cmdAdd_Acao_Click();
  EXPECT_EQ(tree(g), (Strings{"1@0", "1.1@1", "2@2"}));
  // The second child goes in after 1.1 and before 2, so 2 moves from order 2 to order 3.
  f.rptPerguntas.user_select(f.rptPerguntas.Rows().Row(0));
  f.cmdAdd_Acao_Filho_Click();
  EXPECT_EQ(tree(g), (Strings{"1@0", "1.1@1", "1.2@2", "2@3"}));
  // Row 1 is 1.1, which is itself a child, and the form refuses a level below it.
  f.rptPerguntas.user_select(f.rptPerguntas.Rows().Row(1));
  host.answer("Não é permitido criar mais de um nó filho.", ui::vbOK);
  f.cmdAdd_Acao_Filho_Click();
  // Row 0 has the children 1.1 and 1.2, so its removal is refused and all four questions stay.
  f.rptPerguntas.user_select(f.rptPerguntas.Rows().Row(0));
  host.answer(
      "A ação possui ações filho. Exclua todos os filhos antes de excluir a ação principal.",
      ui::vbOK);
  f.cmdRemove_Acao_Click();
  EXPECT_EQ(questions_of(g).size(), 4u);
  // After 1.9 comes 1.10.
  const int h = add_group("Prego", true, false);
  // An empty parent code asks for the next top-level code, which is "1" in a group with no
  // questions.
  std::vector<int> ids{add_question(h, new_classification(h, ""))};
  // Each round adds the next child of 1, from 1.1 up to 1.9. Setting the orders again keeps the
  // newest question last, which the check on back() relies on.
  for (int i = 1; i <= 9; ++i) {
    ids.push_back(add_question(h, new_classification(h, "1")));
    set_question_orders(ids);
  }
  EXPECT_EQ(questions_of(h).back().classification, "1.9");
  // As text "1.10" sorts before "1.9", so this holds only if the last part of the code is compared
  // as a number.
  EXPECT_EQ(new_classification(h, "1"), "1.10");
  EXPECT_EQ(new_classification(h, ""), "2");
}

TEST_F(DescriptionComposerTest, AGroupIsNamedAndUsedBeforeItIsSaved) {
  frmProduct_Composicao_Descricao_Config& f =
      Forms().renew<frmProduct_Composicao_Descricao_Config>();
  f.Load();
  // The handler is registered before the click because the click opens the dialog and returns only
  // when it is closed.
  host.on_modal<frmProduct_Composicao_Descricao_Config_Grupo>(
      [this](frmProduct_Composicao_Descricao_Config_Grupo& d) {
        d.txtNome.SetText("Bomba");
        // The first save has no use ticked and is refused. The dialog stays open, so the second
        // save can succeed once the box is ticked.
        host.answer("Selecione ao menos uma opção de uso.", ui::vbOK);
        d.cmdSalvar_Click();
        d.chkUso_OS.SetValue(1);
        d.cmdSalvar_Click();
      });
  f.cmdNovo_Grupo_Click();
  // The argument filters groups by use: this one is listed under 2, the use ticked in the dialog,
  // and not under 1.
  const std::vector<QuestionGroup> groups = question_groups(2);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].name, "Bomba");
  EXPECT_FALSE(groups[0].use_product);
  EXPECT_TRUE(question_groups(1).empty());
}

TEST_F(DescriptionComposerTest, CopyingAGroupGivesNewKeysAndKeepsTheTree) {
  const int source = screw_group();
  const int target = add_group("Prego", true, false);
  // The target already has a question of its own. The trees can only be equal afterwards if the
  // copy replaces it instead of adding to it.
  add_question(target, "1");
  EXPECT_TRUE(copy_questions(source, target, true));
  EXPECT_EQ(tree(target), tree(source));
  EXPECT_EQ(conn()
                .open("SELECT COUNT(*) FROM Pergunta_Resposta INNER JOIN Pergunta ON"
                      " prgrs_prgnt_id = prgnt_id WHERE prgnt_grpper_id = $1",
                      {db::Value(target)})
                .Fields(0)
                .Value()
                .to_long(),
            4);
  EXPECT_NE(questions_of(target)[0].id, questions_of(source)[0].id);
  // A source without questions makes the copy return false before anything is removed, so the
  // target keeps its three questions.
  const int empty = add_group("Vazio", true, false);
  EXPECT_FALSE(copy_questions(empty, target, true));
  EXPECT_EQ(questions_of(target).size(), 3u);
}

TEST_F(DescriptionComposerTest, TheComposerWritesTheThreeTextsFromTheAnswers) {
  screw_group();
  frmProduct_Composicao_Descricao& f = Forms().renew<frmProduct_Composicao_Descricao>();
  f.Origem(1);
  f.Load();
  f.Show();
  // No group is chosen yet, so the texts are empty and the save is refused.
  host.answer("Preencha todas as descrições antes de salvar.", ui::vbOK);
  f.cmdSalvar_Click();
  f.cboGrupo_Pergunta.user_select(0);
  ASSERT_EQ(f.rptPerguntas.Rows().Count(), 3);
  ui::ReportColumn& value = *f.rptPerguntas.Columns().Find(1);
  // Answers a row as a user would: the choices are offered for that row first, then one of them is
  // entered in the answer column.
  const auto answer_row = [&](int row, int answer_id) {
    ui::ReportRow& r = f.rptPerguntas.Rows().Row(row);
    f.offer_choices(r);
    return f.rptPerguntas.user_edit(r, value, vb::Variant(answer_id));
  };
  // Looks an answer up by its full text and returns the first match, or 0 when there is none. The
  // texts in the group must therefore stay distinct.
  const auto id_of = [](const std::string& full) {
    for (const QuestionGroup& g : question_groups(0))
      for (const Question& q : questions_of(g.id))
        for (const Answer& a : answers_of(q.id))
          if (a.full == full) return a.id;
    return 0;
  };
  EXPECT_TRUE(answer_row(0, id_of("10 mm")));
  EXPECT_TRUE(answer_row(1, id_of("Aço inox")));
  // The description joins the group's name and the full texts, the nickname joins only the short
  // texts, and the technical text pairs each question with its answer. The unanswered finish adds
  // nothing to any of them.
  EXPECT_EQ(f.txtDescricao.Text(), "Parafuso 10 mm Aço inox");
  EXPECT_EQ(f.txtApelido.Text(), "10 INOX");
  EXPECT_EQ(f.txtDescricao_Tecnica.Text(), "Parafuso Diâmetro : 10 mm; Material : Aço inox;");
  // "N/A" on Material sets its child to "N/A" too: only the diameter is left.
  EXPECT_TRUE(answer_row(2, id_of("Zincado")));
  EXPECT_EQ(f.txtApelido.Text(), "10 INOX ZINC");
  EXPECT_TRUE(answer_row(1, kNotApplicable));
  EXPECT_EQ(f.txtApelido.Text(), "10");
  f.cmdSalvar_Click();
  EXPECT_TRUE(f.Success());
}

TEST_F(DescriptionComposerTest, AnswersOnDemandNeedTheRightAndTakeDistinctKeys) {
  const int g = screw_group();
  frmProduct_Composicao_Descricao& f = Forms().renew<frmProduct_Composicao_Descricao>();
  f.Load();
  f.Show();
  f.cboGrupo_Pergunta.user_select(0);
  ui::ReportRow& first = f.rptPerguntas.Rows().Row(0);
  ui::ReportColumn& value = *f.rptPerguntas.Columns().Find(1);
  f.offer_choices(first);
  // Entering kNotAnswered in the cell asks for a new answer. Without the right the edit is refused
  // and returns false.
  host.answer("Acesso negado para adição de repostas sob demanda.", ui::vbOK);
  EXPECT_FALSE(f.rptPerguntas.user_edit(first, value, vb::Variant(kNotAnswered)));
  grant_answers();
  // Two inputs are queued because the form asks twice. The first becomes the answer's full text
  // and comes back cut from 70 letters to 60.
  host.answer_input(std::string(70, 'X'));
  host.answer_input(std::string("12 mm"));
  EXPECT_TRUE(f.rptPerguntas.user_edit(first, value, vb::Variant(kNotAnswered)));
  EXPECT_EQ(first.Record()->Item(1).Caption(), std::string(60, 'X'));
  // Each process turns into its own workstation before together(), so that setup is finished when
  // the adds start to compete.
  const std::vector<int> results = voq::test::run_as_processes(3, [&](int i, const auto& together) {
    become_workstation();
    together();
    // The texts differ between processes, for example R10 to R14 for i = 1, so only the keys could
    // collide.
    for (int n = 0; n < 5; ++n)
      add_answer(questions_of(g)[0].id, "R" + std::to_string(i * 10 + n), "R");
    return 0;
  });
  EXPECT_EQ(results, (std::vector<int>(3, 0)));
  // Four answers come from the group and one was added on demand, which makes 5, and three
  // processes add 5 each. A shared key would bring the distinct count below 20.
  EXPECT_EQ(conn()
                .open("SELECT COUNT(DISTINCT prgrs_id) FROM Pergunta_Resposta")
                .Fields(0)
                .Value()
                .to_long(),
            5 + 15);
}

TEST_F(DescriptionComposerTest, AMarkerIsDroppedOnlyAtTheStartOfTheGroupName) {
  // "Parafusos-M8" contains "os-" in the middle, which shows that the marker is matched only at
  // the start. The second case covers lower case and blanks around the hyphen.
  const std::pair<const char*, const char*> cases[] = {
      {"OS-Bomba", "Bomba"}, {"os - Bomba", "Bomba"}, {"Parafusos-M8", "Parafusos-M8"}};
  for (const auto& [name, head] : cases) {
    // The long run of blanks and the "1" imitate a combo text with a key pushed out of sight. That
    // tail has to go as well as the marker.
    EXPECT_EQ(composition_head(std::string(name) + std::string(200, ' ') + "1", "QIX_SOVRENA"),
              head);
    // With another second argument the name comes back whole, marker included.
    EXPECT_EQ(composition_head(name, "OUTRA"), name);
  }
}

TEST_F(DescriptionComposerTest, TheWizardAsksEveryQuestionAndRefusesAMandatoryOneUnanswered) {
  screw_group();
  frmProduct_Composicao_Descricao_Novo& f = Forms().renew<frmProduct_Composicao_Descricao_Novo>();
  f.Origem(0);
  f.Load();
  f.Show();
  EXPECT_FALSE(f.cmdProxima_Pergunta.Enabled());
  f.cboGrupo_Pergunta.user_select(0);
  // The combo's text may carry more after the visible part, so only the first 40 characters are
  // compared, without their blanks.
  EXPECT_EQ(vb::Trim(vb::Left(f.cboPergunta.Text(), 40)), "Pergunta 1 de 3: Diâmetro");
  EXPECT_EQ(f.cmdAnterior.Caption(), "[F2] Cancelar");
  // The diameter was left mandatory, so moving on without an answer is refused and the wizard
  // stays on question 1.
  host.answer("Esta pergunta é de resposta obrigatória.", ui::vbOK);
  f.cmdProxima_Pergunta_Click();
  // Selects the answer row whose first column has exactly this text. Without a match the selection
  // stays as it was.
  const auto pick = [&](const std::string& full) {
    for (ui::ReportRow* row : f.rptRespostas.Rows())
      if (row->Record()->Item(0).Value().text_or_empty() == full) f.rptRespostas.user_select(*row);
  };
  pick("8 mm");
  f.cmdProxima_Pergunta_Click();
  pick("Aço inox");
  f.cmdProxima_Pergunta_Click();
  EXPECT_EQ(f.cmdProxima_Pergunta.Caption(), "[F10] Concluir");
  EXPECT_EQ(f.panObrigatoriedade.Caption(), "OPCIONAL");
  // The finish is optional, so it may be declined. It then leaves no trace in the three texts
  // checked below.
  pick("<NÃO RESPONDER>");
  host.answer("Confirma as respostas informadas?", ui::vbYes);
  f.cmdProxima_Pergunta_Click();
  EXPECT_TRUE(f.Success());
  EXPECT_EQ(f.txtDescricao.Text(), "Parafuso 8 mm Aço inox");
  EXPECT_EQ(f.txtDescricao_Tecnica.Text(), "Parafuso Diâmetro : 8 mm; Material : Aço inox;");
  EXPECT_EQ(f.txtApelido.Text(), "8MM INOX");
}

}  // namespace
