/*
 * Turns the answers of one question group into three texts. Picking a group rebuilds the question
 * tree and the choices_ map; editing an answer cell first offers the choices of its question, then
 * ValueChanging settles the id and the brief text, and ValueChanged recomposes the texts from all
 * rows. The hidden cells of each record carry the question id, its classification and the brief
 * answer between these steps. Save and cancel merely set success_ and hide the form, so the caller
 * can still read the text boxes before unloading it.
 */
#include "products/screens/descriptions/frmProduct_Composicao_Descricao.h"

#include "core/data/marn_generic_work.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/ui/utf8.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "products/descriptions/question_store.h"
#include "products/screens/descriptions/frmProduct_Composicao_Descricao_Config.h"
#include "security/rights/Cls_Security.h"

namespace products::descriptions {
namespace {

// Cell positions in a question record; they must follow the order of the AddItem calls in
// Carregar_Lista and of the columns in Formatar_Lista.
enum { kColName = 0, kColValue, kColClass, kColId, kColSpare, kColBrief };
constexpr const char* kNotAnsweredText = "<NÃO PREENCHIDO>";

void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

int question_of(const ui::ReportRecord& r) {
  return static_cast<int>(r.Item(kColId).Value().to_long());
}

}  // namespace

frmProduct_Composicao_Descricao::frmProduct_Composicao_Descricao()
    : ui::Form("frmProduct_Composicao_Descricao") {
  SetCaption("Composição de Descrição");
  for (ui::TextBox* t : {&txtDescricao, &txtApelido, &txtDescricao_Tecnica}) t->SetMaxLength(250);
  cboGrupo_Pergunta.Click = [this] {
    if (cboGrupo_Pergunta.ListIndex() >= 0) Carregar_Lista();
  };
  rptPerguntas.RequestEdit = [this](ui::ReportRow& row, ui::ReportColumn&, ui::ReportRecordItem&,
                                    bool&) { offer_choices(row); };
  rptPerguntas.ValueChanging = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                      ui::ReportRecordItem& item, vb::Variant& value,
                                      bool& cancel) {
    rptPerguntas_ValueChanging(row, column, item, value, cancel);
  };
  // Runs after ValueChanging has stored the brief text and the captions, which the composed texts
  // are built from.
  rptPerguntas.ValueChanged = [this](ui::ReportRow&, ui::ReportColumn&, ui::ReportRecordItem&) {
    Compor_Descricao();
  };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  cmdConfig.Click = [this] { cmdConfig_Click(); };
  ui::Placement form(*this);
  form.field("Grupo de Pergunta:", cboGrupo_Pergunta).wide(rptPerguntas);
  form.field("Descrição:", txtDescricao)
      .field("Apelido:", txtApelido)
      .field("Descrição Técnica:", txtDescricao_Tecnica);
  form.buttons({cmdConfig, cmdSalvar, cmdCancelar});
}

void frmProduct_Composicao_Descricao::Form_Load() {
  Voq_Proc::CenterForm(*this);
  Carregar_Grupos();
}

void frmProduct_Composicao_Descricao::Limpar_Campos() {
  rptPerguntas.Records().DeleteAll();
  rptPerguntas.Populate();
  txtDescricao.SetText("");
  txtDescricao_Tecnica.SetText("");
  txtApelido.SetText("");
}

void frmProduct_Composicao_Descricao::Carregar_Grupos() {
  cboGrupo_Pergunta.Clear();
  Limpar_Campos();
  // The id travels behind 200 spaces, out of sight in the list. For id 42 the last 10 characters
  // are eight spaces and "42", which Carregar_Lista trims and converts to 42.
  for (const QuestionGroup& g : question_groups(origin_))
    cboGrupo_Pergunta.AddItem(g.name + std::string(200, ' ') + std::to_string(g.id));
}

void frmProduct_Composicao_Descricao::Formatar_Lista() {
  rptPerguntas.Records().DeleteAll();
  rptPerguntas.Columns().DeleteAll();
  struct ColumnLayout {
    const char* caption;
    int width;
  };
  const ColumnLayout layouts[] = {{"Atributo", 30}, {"Valor", 70}, {"", 0},
                                  {"", 0},          {"", 0},       {"", 0}};
  for (int i = 0; i <= kColBrief; ++i) {
    ui::ReportColumn& c =
        rptPerguntas.Columns().Add(i, layouts[i].caption, layouts[i].width, i < 2);
    // Just the name and the answer are shown; the other four columns exist so that the records can
    // carry data for the code.
    c.SetVisible(i < 2);
    c.SetEditable(i == kColValue);
    if (i == kColName) c.SetTreeColumn(true);
    if (i == kColValue) c.SetConstraintEdit(true);
  }
  rptPerguntas.SetAllowEdit(true);
  rptPerguntas.Populate();
}

ui::ReportRecord* frmProduct_Composicao_Descricao::IsChild_Classificacao(
    const std::string& classification) {
  const std::string parent = parent_classification(classification);
  if (parent.empty()) return nullptr;
  // Searches level by level: the children of each record that does not match are queued behind the
  // lists still waiting, so a parent is found at any depth.
  std::vector<ui::ReportRecords*> lists{&rptPerguntas.Records()};
  while (!lists.empty()) {
    ui::ReportRecords* list = lists.front();
    lists.erase(lists.begin());
    for (int i = 0; i < list->Count(); ++i) {
      ui::ReportRecord& r = list->Record(i);
      if (vb::Trim(r.Item(kColClass).Value().text_or_empty()) == parent) return &r;
      lists.push_back(&r.Childs());
    }
  }
  return nullptr;
}

void frmProduct_Composicao_Descricao::Carregar_Lista() {
  Formatar_Lista();
  choices_.clear();
  // Must read at least as many characters as the longest id has digits, and fewer than the 200
  // spaces put before it, or part of the name would get in.
  const int group = static_cast<int>(vb::Val(vb::Trim(vb::Right(cboGrupo_Pergunta.Text(), 10))));
  for (const Question& q : questions_of(group)) {
    // A parent is found only if its question was added earlier in this loop. A question whose
    // parent is not in the grid yet goes to the top level instead of being lost.
    ui::ReportRecord* parent = IsChild_Classificacao(q.classification);
    ui::ReportRecord& r = parent ? parent->Childs().Add() : rptPerguntas.Records().Add();
    r.AddItem(q.name);
    // The cell holds -1 while showing the caption, so later tests compare numbers and not the
    // displayed text.
    r.AddItem(kNotAnswered).SetCaption(kNotAnsweredText);
    r.AddItem(q.classification);
    r.AddItem(q.id);
    r.AddItem("");
    r.AddItem("");
    r.SetExpanded(true);
    std::vector<Choice>& list = choices_[q.id];
    // A mandatory question gets no N/A choice of its own; it can still become N/A through its
    // parent, see rptPerguntas_ValueChanging.
    if (!q.mandatory) list.push_back({kNotApplicable, "N/A"});
    // Shares the value -1 with the unanswered state: picking it in an edit starts the creation of
    // an answer, while a cell left alone still counts as unanswered.
    list.push_back({kNotAnswered, "<CRIAR NOVO>"});
    for (const Answer& a : answers_of(q.id)) list.push_back({a.id, a.full});
  }
  rptPerguntas.Populate();
  rptPerguntas.SelectedRows().DeleteAll();
}

void frmProduct_Composicao_Descricao::offer_choices(ui::ReportRow& row) {
  ui::ReportColumn* column = rptPerguntas.Columns().Find(kColValue);
  if (!column || !row.Record()) return;
  // The constraints belong to the column, which all rows share, so the choices of the row edited
  // before have to go first.
  column->ClearConstraints();
  for (const Choice& c : choices_[question_of(*row.Record())])
    column->AddConstraint(c.value, c.caption);
}

void frmProduct_Composicao_Descricao::rptPerguntas_ValueChanging(ui::ReportRow& row,
                                                                 ui::ReportColumn& column,
                                                                 ui::ReportRecordItem& item,
                                                                 vb::Variant& value, bool& cancel) {
  if (column.ItemIndex() != kColValue || !row.Record()) return;
  ui::ReportRecord& record = *row.Record();
  const int chosen = static_cast<int>(value.to_long());
  if (chosen == kNotAnswered) {
    if (!Cls_Security().HasFunctionAcess("PERMITE INSERIR PERGUNTAS")) {
      warn("Acesso negado para adição de repostas sob demanda.");
      // Cancelling refuses the new value; the same is done below when either input box comes back
      // blank, and nothing has been written by then.
      cancel = true;
      return;
    }
    const std::string full = vb::Trim(ui::utf8::substr(
        ui::InputBox("Entre com a nova Resposta (Máx 60 caracteres):", "Inserir Resposta"), 0, 60));
    if (full.empty()) {
      cancel = true;
      return;
    }
    // The full text is proposed as the brief one, so accepting the second box unchanged stores the
    // same text twice.
    const std::string brief = vb::Trim(ui::utf8::substr(
        ui::InputBox("Entre com a nova Resposta Resumida (Máx 60 caracteres):", "Inserir Resposta",
                     full),
        0, 60));
    if (brief.empty()) {
      cancel = true;
      return;
    }
    const int id = add_answer(question_of(record), full, brief);
    // Replaces the -1 that was picked with the id of the new answer; otherwise the row would still
    // count as unanswered and be left out of the texts.
    value = id;
    item.SetCaption(full);
    record.Item(kColBrief).SetCaption(brief);
    record.Item(kColBrief).SetValue(brief);
    return;
  }
  if (chosen == kNotApplicable) {
    item.SetCaption("N/A");
    record.Item(kColBrief).SetValue("");
    record.Item(kColBrief).SetCaption("");
    // The direct children follow their parent to N/A. Their brief cells need no clearing, because
    // Compor_Descricao skips rows whose value is 0.
    for (int i = 0; i < record.Childs().Count(); ++i) {
      ui::ReportRecordItem& child = record.Childs().Record(i).Item(kColValue);
      child.SetValue(kNotApplicable);
      child.SetCaption("N/A");
    }
    return;
  }
  // An id that is no longer found leaves caption and brief text empty instead of showing the
  // previous answer.
  const std::optional<Answer> a = answer(chosen);
  item.SetCaption(a ? a->full : "");
  record.Item(kColBrief).SetValue(a ? a->brief : "");
  record.Item(kColBrief).SetCaption(a ? a->brief : "");
}

// Rebuilds the three texts from scratch, overwriting what the boxes held. With COR answered AZUL
// (brief AZ) and TAM answered GRANDE (brief G), the technical text ends in "COR : AZUL; TAM :
// GRANDE;", the description in "AZUL GRANDE", and the alias is "AZ G". The head goes before the
// first two and not before the alias.
void frmProduct_Composicao_Descricao::Compor_Descricao() {
  std::string technical, description, alias;
  for (ui::ReportRow* row : rptPerguntas.Rows()) {
    if (!row->Record()) continue;
    ui::ReportRecord& r = *row->Record();
    // Answer ids are positive; -1 (unanswered) and 0 (N/A) add nothing to the texts.
    if (r.Item(kColValue).Value().to_long() <= 0) continue;
    const std::string answer_text = r.Item(kColValue).display_text();
    technical += r.Item(kColName).display_text() + " : " + answer_text + "; ";
    description += answer_text + " ";
    alias += r.Item(kColBrief).Value().text_or_empty() + " ";
  }
  const std::string head = composition_head(cboGrupo_Pergunta.Text(), Session().Database);
  txtDescricao_Tecnica.SetText(head + " " + vb::Trim(technical));
  txtDescricao.SetText(head + " " + vb::Trim(description));
  txtApelido.SetText(vb::Trim(alias));
}

void frmProduct_Composicao_Descricao::cmdSalvar_Click() {
  for (ui::TextBox* t : {&txtDescricao, &txtApelido, &txtDescricao_Tecnica}) {
    if (vb::Trim(t->Text()).empty()) {
      warn("Preencha todas as descrições antes de salvar.");
      return;
    }
  }
  // With this setting on, one row still at -1 blocks the save, while N/A counts as answered. With
  // it off, unanswered questions are simply absent from the texts.
  if (Marn_Generic::GetSetting("OS_PERG_RESP_TODOS_OBRIG") == "1") {
    for (ui::ReportRow* row : rptPerguntas.Rows()) {
      if (row->Record() && row->Record()->Item(kColValue).Value().to_long() == kNotAnswered) {
        warn("É obrigatório preencher todas as perguntas.");
        return;
      }
    }
  }
  success_ = true;
  Hide();
}

void frmProduct_Composicao_Descricao::cmdCancelar_Click() {
  success_ = false;
  Hide();
}

void frmProduct_Composicao_Descricao::cmdConfig_Click() {
  if (!Cls_Security().ValidateUser(false)) {
    warn("Acesso Negado! Você não possui privilégios suficientes para executar essa operação.");
    return;
  }
  Forms().unload<frmProduct_Composicao_Descricao_Config>();
  frmProduct_Composicao_Descricao_Config& config =
      Forms().renew<frmProduct_Composicao_Descricao_Config>();
  config.Load();
  config.ShowModal();
  Forms().unload<frmProduct_Composicao_Descricao_Config>();
  // Groups may have been added, renamed or deleted in the dialog. Reloading them also clears the
  // grid and the three texts, so a composition in progress has to be started again.
  Carregar_Grupos();
}

}  // namespace products::descriptions
