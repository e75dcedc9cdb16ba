/*
 * Leads the user through the questions of one group and composes three texts from the answers.
 * Choosing a group fills questions_ and sizes full_ and brief_ to match; one index, the list
 * position of cboPergunta, ties the three vectors together. Going forward stores the selected
 * answer at that index, recomposes the texts and moves on, while going back moves without storing.
 * Finishing and giving up both set success_ and hide the form, so the caller can still read the
 * result from it.
 */
#include "products/screens/descriptions/frmProduct_Composicao_Descricao_Novo.h"

#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/ui/utf8.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace products::descriptions {
namespace {

// Column numbers of the answer grid. They double as item positions in a record, so they must match
// the order of the AddItem calls in Carregar_Respostas.
enum { kFull = 0, kBrief, kKey };
// Display text of the skip row. The code recognises that row by its empty key and not by this
// wording.
constexpr const char* kNoAnswer = "<NÃO RESPONDER>";

bool ask(const std::string& text) {
  return ui::MsgBox(text, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
}

}  // namespace

frmProduct_Composicao_Descricao_Novo::frmProduct_Composicao_Descricao_Novo()
    : ui::Form("frmProduct_Composicao_Descricao_Novo") {
  SetCaption("Composição de Descrição");
  // Lets the form see keys before the focused control does, which F2 and F10 in Form_KeyDown
  // depend on.
  SetKeyPreview(true);
  // Both stay off until there is something to act on: Carregar_Perguntas enables the next button,
  // Carregar_Respostas the new-answer button.
  cmdNova_Resposta.SetEnabled(false);
  cmdProxima_Pergunta.SetEnabled(false);
  for (ui::TextBox* t : {&txtDescricao, &txtDescricao_Tecnica, &txtApelido}) t->SetMaxLength(250);
  cboGrupo_Pergunta.Click = [this] {
    if (cboGrupo_Pergunta.ListIndex() >= 0) Carregar_Perguntas();
  };
  cmdProxima_Pergunta.Click = [this] { cmdProxima_Pergunta_Click(); };
  cmdAnterior.Click = [this] { cmdAnterior_Click(); };
  cmdNova_Resposta.Click = [this] { cmdNova_Resposta_Click(); };
  // A double click answers and moves on in one step. The handler does not test the button's state
  // itself, so that is done here, as for F10.
  rptRespostas.RowDblClick = [this](ui::ReportRow&, ui::ReportRecordItem*) {
    if (cmdProxima_Pergunta.Enabled()) cmdProxima_Pergunta_Click();
  };
  txtLocalizar.Change = [this] { Localizar_Resposta(vb::Trim(txtLocalizar.Text())); };
  ui::Placement form(*this);
  form.field("Grupo de Pergunta:", cboGrupo_Pergunta);
  form.row().field("Pergunta:", cboPergunta).field(panObrigatoriedade);
  form.field("Localizar Resposta:", txtLocalizar).wide(rptRespostas);
  form.buttons({cmdNova_Resposta, cmdAnterior, cmdProxima_Pergunta});
  form.wide(grpLabel);
  ui::Placement(grpLabel)
      .field("Descrição:", txtDescricao)
      .field("Descrição Técnica:", txtDescricao_Tecnica)
      .field("Apelido:", txtApelido);
}

void frmProduct_Composicao_Descricao_Novo::Form_Load() {
  Voq_Proc::CenterForm(*this);
  cboGrupo_Pergunta.Clear();
  cboPergunta.Clear();
  for (ui::TextBox* t : {&txtDescricao, &txtDescricao_Tecnica, &txtApelido}) t->SetText("");
  // The 200 spaces push the id out of sight behind the name, where Carregar_Perguntas reads it
  // back from the end of the text.
  for (const QuestionGroup& g : question_groups(origin_))
    cboGrupo_Pergunta.AddItem(g.name + std::string(200, ' ') + std::to_string(g.id));
  rptRespostas.SetFontBold(true);
}

void frmProduct_Composicao_Descricao_Novo::Form_KeyDown(int& KeyCode, int) {
  // 113 is F2 and 121 is F10. Setting KeyCode to 0 swallows the key in the VB manner; F10 is
  // swallowed even while the next button is disabled.
  if (KeyCode == 113) {
    cmdAnterior_Click();
    KeyCode = 0;
  } else if (KeyCode == 121) {
    if (cmdProxima_Pergunta.Enabled()) cmdProxima_Pergunta_Click();
    KeyCode = 0;
  }
}

void frmProduct_Composicao_Descricao_Novo::Carregar_Perguntas() {
  Marn_Generic::BeginWork("Carregando...");
  cboPergunta.Clear();
  // The list only shows where the user is. Left enabled, it would let the user jump past a
  // mandatory question.
  cboPergunta.SetEnabled(false);
  cmdProxima_Pergunta.SetEnabled(true);
  // Ten characters hold the largest int, 2147483647. For id 42 they are eight spaces and "42",
  // which Trim and Val turn into 42.
  const int group = static_cast<int>(vb::Val(vb::Trim(vb::Right(cboGrupo_Pergunta.Text(), 10))));
  questions_ = questions_of(group);
  // One slot for each question, empty meaning unanswered. Choosing a group again therefore drops
  // the answers given so far.
  full_.assign(questions_.size(), "");
  brief_.assign(questions_.size(), "");
  const std::string count = std::to_string(questions_.size());
  // The stored order counts from 0: the question with order 0 in a group of five reads "Pergunta 1
  // de 5".
  for (const Question& q : questions_)
    cboPergunta.AddItem("Pergunta " + std::to_string(q.order + 1) + " de " + count + ": " + q.name +
                        std::string(200, ' ') + std::to_string(q.id));
  if (!questions_.empty()) move_to(0);
  Atualizar_Botoes();
  Marn_Generic::EndWork();
}

// Rebuilds the grid from nothing, columns included, since it runs for each question shown and
// again after an answer is added.
void frmProduct_Composicao_Descricao_Novo::Carregar_Respostas(int question_id) {
  txtLocalizar.SetText("");
  rptRespostas.Records().DeleteAll();
  rptRespostas.Columns().DeleteAll();
  rptRespostas.Columns().Add(kFull, "Resposta", 55, true);
  rptRespostas.Columns().Add(kBrief, "Resposta Resumida", 45, true).SetVisible(false);
  rptRespostas.Columns().Add(kKey, "", 0, false).SetVisible(false);
  cmdNova_Resposta.SetEnabled(true);
  const std::optional<Question> q = question(question_id);
  // A question that is not found counts as optional.
  const bool mandatory = q && q->mandatory;
  panObrigatoriedade.SetCaption(mandatory ? "OBRIGATÓRIA" : "OPCIONAL");
  // The tag is what cmdProxima_Pergunta_Click tests; the caption is for display.
  panObrigatoriedade.SetTag(mandatory ? "1" : "0");
  auto add = [this](const std::string& full, const std::string& brief, const std::string& key) {
    ui::ReportRecord& r = rptRespostas.Records().Add();
    r.AddItem(full);
    r.AddItem(brief);
    r.AddItem(key);
  };
  add(kNoAnswer, kNoAnswer, "");
  for (const Answer& a : answers_of(question_id)) add(a.full, a.brief, std::to_string(a.id));
  rptRespostas.Populate();
  // Start with no row selected, so that going on without a choice counts as no answer. This has to
  // follow Populate, which builds the rows.
  rptRespostas.SelectedRows().DeleteAll();
}

// The position must be a valid index of questions_; it is not checked here. An answer stored on an
// earlier visit is searched for again once the rows are loaded.
void frmProduct_Composicao_Descricao_Novo::move_to(int pos) {
  cboPergunta.SetListIndex(pos);
  Carregar_Respostas(questions_[static_cast<std::size_t>(pos)].id);
  if (!full_[static_cast<std::size_t>(pos)].empty())
    Localizar_Resposta(full_[static_cast<std::size_t>(pos)]);
}

// Moves the focus to the first row with a cell containing the text, ignoring case: "azul" finds
// "Azul Claro". Without a match the focus stays where it was.
void frmProduct_Composicao_Descricao_Novo::Localizar_Resposta(const std::string& text) {
  if (text.empty()) return;
  for (ui::ReportRow* row : rptRespostas.Rows()) {
    if (!row->Record()) continue;
    for (int c = 0; c < row->Record()->ItemCount(); ++c) {
      const std::string cell = row->Record()->Item(c).display_text();
      // InStr counts from 1 and gives 0 for no match, so a hit at the very start passes too.
      if (vb::InStr(vb::UCase(cell), vb::UCase(text)) > 0) {
        rptRespostas.SetFocusedRow(row);
        return;
      }
    }
  }
}

void frmProduct_Composicao_Descricao_Novo::cmdProxima_Pergunta_Click() {
  const int pos = position();
  if (pos < 0 || questions_.empty()) return;  // no question to answer
  ui::ReportRecord* r = rptRespostas.SelectedRows().Count() > 0
                            ? rptRespostas.SelectedRows().Row(0).Record()
                            : nullptr;
  // The key is empty both when no row is selected and for the skip row. A key with text implies
  // that r is not null, which the reads of r below rely on.
  const std::string key = r ? r->Item(kKey).Value().text_or_empty() : std::string();
  if (key.empty() && panObrigatoriedade.Tag() == "1") {
    ui::MsgBox("Esta pergunta é de resposta obrigatória.", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  // Going on without an answer also erases one stored on an earlier pass.
  full_[static_cast<std::size_t>(pos)] = key.empty() ? "" : r->Item(kFull).Value().text_or_empty();
  brief_[static_cast<std::size_t>(pos)] =
      key.empty() ? "" : r->Item(kBrief).Value().text_or_empty();
  Compor_Descricao();
  if (pos + 1 < static_cast<int>(questions_.size())) {
    move_to(pos + 1);
  } else if (ask("Confirma as respostas informadas?")) {
    // Set before Hide, so a caller that resumes once the form is hidden reads the final value.
    success_ = true;
    Hide();
    return;
  }
  Atualizar_Botoes();
  Voq_Proc::SafeSetFocus(&txtLocalizar);
}

// On the first question, or with no question at all, going back means giving up, after a
// confirmation.
void frmProduct_Composicao_Descricao_Novo::cmdAnterior_Click() {
  const int pos = position();
  if (pos <= 0) {
    if (ask("Confirma desistência e perda das respostas informadas?")) {
      success_ = false;
      Hide();
    }
    return;
  }
  move_to(pos - 1);
  Atualizar_Botoes();
  Voq_Proc::SafeSetFocus(&txtLocalizar);
}

void frmProduct_Composicao_Descricao_Novo::cmdNova_Resposta_Click() {
  const int pos = position();
  if (pos < 0 || questions_.empty()) return;
  if (!Cls_Security().HasFunctionAcess("PERMITE INSERIR PERGUNTAS")) {
    ui::MsgBox("Acesso negado para adição de repostas sob demanda.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  // Cut to 60 first and trimmed afterwards, so spaces alone end up empty and cancel the addition.
  const std::string full = vb::Trim(ui::utf8::substr(
      ui::InputBox("Entre com a nova Resposta (Máx 60 caracteres):", "Inserir Resposta"), 0, 60));
  if (full.empty()) return;
  // The full answer is offered as the default, so accepting it stores the same text twice.
  const std::string brief = vb::Trim(ui::utf8::substr(
      ui::InputBox("Entre com a nova Resposta Resumida (Máx 60 caracteres):", "Inserir Resposta",
                   full),
      0, 60));
  if (brief.empty()) return;
  const int question_id = questions_[static_cast<std::size_t>(pos)].id;
  add_answer(question_id, full, brief);
  // Reload to show the new row. It is not selected, so the user still has to choose it.
  Carregar_Respostas(question_id);
}

// With "Cor" answered "Azul" (brief "AZ") and "Tamanho" answered "Grande" (brief "GD"), the
// technical text is the head plus "Cor : Azul; Tamanho : Grande;", the description the head plus
// "Azul Grande", and the nickname "AZ GD" without a head.
void frmProduct_Composicao_Descricao_Novo::Compor_Descricao() {
  std::string technical, description, alias;
  for (std::size_t i = 0; i < questions_.size(); ++i) {
    if (full_[i].empty()) continue;
    technical += questions_[i].name + " : " + full_[i] + "; ";
    description += full_[i] + " ";
    alias += brief_[i] + " ";
  }
  const std::string head = composition_head(cboGrupo_Pergunta.Text(), Session().Database);
  txtDescricao_Tecnica.SetText(head + " " + vb::Trim(technical));
  txtDescricao.SetText(head + " " + vb::Trim(description));
  txtApelido.SetText(vb::Trim(alias));
}

// Must run after each change of position. With three questions, position 0 shows Próxima and
// Cancelar, position 1 Próxima and Anterior, position 2 Concluir and Anterior.
void frmProduct_Composicao_Descricao_Novo::Atualizar_Botoes() {
  const int pos = position();
  const int count = static_cast<int>(questions_.size());
  if (count > 0 && pos + 1 == count) {
    cmdProxima_Pergunta.SetCaption("[F10] Concluir");
    cmdAnterior.SetCaption("[F2] << Anterior");
  } else if (pos > 0) {
    cmdProxima_Pergunta.SetCaption("[F10] Próxima >>");
    cmdAnterior.SetCaption("[F2] << Anterior");
  } else {
    cmdProxima_Pergunta.SetCaption("[F10] Próxima >>");
    cmdAnterior.SetCaption("[F2] Cancelar");
  }
}

}  // namespace products::descriptions
