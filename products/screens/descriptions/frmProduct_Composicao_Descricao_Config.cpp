/*
 * Edits question groups, their two-level question tree and the answers of the selected question.
 * Picking a group loads the tree, selecting a question loads its answers, and each edit goes to
 * the store at once, so there is no save step for the form as a whole. Hidden id cells link grid
 * rows to stored rows, and the classification code links a child question to its parent. The
 * loading_ flag keeps check box changes made by the code from being written as if the user had
 * clicked. After a question is added or removed, the stored order is rewritten from the tree.
 */
#include "products/screens/descriptions/frmProduct_Composicao_Descricao_Config.h"

#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/ui/utf8.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "products/descriptions/question_store.h"

namespace products::descriptions {
namespace {

// Cell positions in the question records; Carregar_Arvore_Perguntas and add_new_question must both
// add their items in this order.
enum { kColName = 0, kColClass, kColMandatory, kColId };
// Cell positions in the answer records, in the order Carregar_Respostas adds them. The question id
// is kept so that the list can be reloaded after a removal.
enum { kAnsFull = 0, kAnsBrief, kAnsId, kAnsQuestion };
constexpr const char* kForm = "frmProduct_Composicao_Descricao_Config";

void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }
bool ask(const std::string& text) {
  return ui::MsgBox(text, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
}
// Puts the id behind 200 spaces, out of sight in the list; chosen_group, select_group and
// cmdCopiar_Click read it back from the last 20 characters.
std::string group_entry(const std::string& name, int id) {
  return name + std::string(200, ' ') + std::to_string(id);
}
// Ids sit in the cells as text. An empty cell gives 0, which cmdRemove_Acao_Click takes as no
// question.
int id_of(const ui::ReportRecord& r, int column) {
  return static_cast<int>(vb::Val(r.Item(column).Value().text_or_empty()));
}

}  // namespace

frmProduct_Composicao_Descricao_Config_Grupo::frmProduct_Composicao_Descricao_Config_Grupo()
    : ui::Form("frmProduct_Composicao_Descricao_Config_Grupo") {
  SetCaption("Grupo de Perguntas");
  txtNome.SetMaxLength(60);
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdCancelar.Click = [this] {
    success_ = false;
    Hide();
  };
  ui::Placement form(*this);
  form.field("Nome:", txtNome)
      .field(chkUso_Cadastro)
      .field(chkUso_OS)
      .buttons({cmdSalvar, cmdCancelar});
}

void frmProduct_Composicao_Descricao_Config_Grupo::Form_Load() { Voq_Proc::CenterForm(*this); }

// Only checks the input and reports success; edit_group does the writing after the dialog hides. A
// refused input keeps the dialog open with what was typed.
void frmProduct_Composicao_Descricao_Config_Grupo::cmdSalvar_Click() {
  if (chkUso_OS.Value() != 1 && chkUso_Cadastro.Value() != 1) {
    warn("Selecione ao menos uma opção de uso.");
    return;
  }
  if (vb::Trim(txtNome.Text()).empty()) {
    warn("Informe o nome do grupo.");
    return;
  }
  success_ = true;
  Hide();
}

frmProduct_Composicao_Descricao_Config::frmProduct_Composicao_Descricao_Config() : ui::Form(kForm) {
  SetCaption("Configuração - Perguntas e Respostas");
  cboGrupo_Pergunta.Click = [this] { cboGrupo_Pergunta_Click(); };
  cmdNovo_Grupo.Click = [this] { cmdNovo_Grupo_Click(); };
  cmdAlterar_Grupo.Click = [this] { cmdAlterar_Grupo_Click(); };
  cmdExcluir_Grupo.Click = [this] { cmdExcluir_Grupo_Click(); };
  cmdAdd_Acao.Click = [this] { cmdAdd_Acao_Click(); };
  cmdAdd_Acao_Filho.Click = [this] { cmdAdd_Acao_Filho_Click(); };
  cmdRemove_Acao.Click = [this] { cmdRemove_Acao_Click(); };
  cmdCopiar.Click = [this] { cmdCopiar_Click(); };
  cmdAdicionar_Resposta.Click = [this] { cmdAdicionar_Resposta_Click(); };
  cmdRemover_Resposta.Click = [this] { cmdRemover_Resposta_Click(); };
  chkResposta_Obrigatoria.Click = [this] { chkResposta_Obrigatoria_Click(); };
  rptPerguntas.SelectionChanged = [this] { rptPerguntas_SelectionChanged(); };
  rptPerguntas.SetAllowEdit(true);
  // Trims the name before the grid takes it, so the ValueChanged handler below stores the trimmed
  // text.
  rptPerguntas.ValueChanging = [](ui::ReportRow&, ui::ReportColumn& column,
                                  ui::ReportRecordItem& item, vb::Variant& value, bool&) {
    if (column.ItemIndex() != kColName) return;
    value = vb::Trim(value.text_or_empty());
    item.SetCaption(value.text_or_empty());
  };
  rptPerguntas.ValueChanged = [](ui::ReportRow& row, ui::ReportColumn& column,
                                 ui::ReportRecordItem& item) {
    if (column.ItemIndex() != kColName || !row.Record()) return;
    set_question_name(id_of(*row.Record(), kColId), item.Value().text_or_empty());
  };
  rptRespostas.SetAllowEdit(true);
  rptRespostas.ValueChanging = [](ui::ReportRow&, ui::ReportColumn& column,
                                  ui::ReportRecordItem& item, vb::Variant& value, bool&) {
    // Full answers keep 60 characters and brief ones 30; 0 marks a column that is left as it is.
    const int limit = column.ItemIndex() == kAnsFull    ? 60
                      : column.ItemIndex() == kAnsBrief ? 30
                                                        : 0;
    if (limit == 0) return;
    // The inner Trim keeps leading spaces from using up the limit; the outer one removes a space
    // left at the end by the cut.
    value = vb::Trim(ui::utf8::substr(vb::Trim(value.text_or_empty()), 0, limit));
    item.SetCaption(value.text_or_empty());
  };
  rptRespostas.ValueChanged = [](ui::ReportRow& row, ui::ReportColumn& column,
                                 ui::ReportRecordItem& item) {
    if (!row.Record()) return;
    const int id = id_of(*row.Record(), kAnsId);
    const std::string text = item.Value().text_or_empty();
    // One cell is edited at a time, so just that name is handed over and the other is passed as
    // nullopt.
    if (column.ItemIndex() == kAnsFull) set_answer_names(id, text, std::nullopt);
    if (column.ItemIndex() == kAnsBrief) set_answer_names(id, std::nullopt, text);
  };
  ui::Placement form(*this);
  form.row().field("Grupo de Pergunta:", cboGrupo_Pergunta);
  form.buttons({cmdNovo_Grupo, cmdAlterar_Grupo, cmdExcluir_Grupo});
  form.wide(GroupBox1).wide(GroupBox2);
  ui::Placement(GroupBox1)
      .wide(rptPerguntas)
      .buttons({cmdCopiar, cmdAdd_Acao, cmdAdd_Acao_Filho, cmdRemove_Acao});
  ui::Placement(GroupBox2)
      .wide(rptRespostas)
      .field(chkResposta_Obrigatoria)
      .buttons({cmdAdicionar_Resposta, cmdRemover_Resposta});
}

void frmProduct_Composicao_Descricao_Config::Form_Load() {
  Voq_Proc::CenterForm(*this);
  Configurar_Colunas_Perguntas();
  rptRespostas.Columns().DeleteAll();
  const char* captions[] = {"Resposta", "Resposta Resumida", "", ""};
  for (int i = 0; i < 4; ++i) {
    ui::ReportColumn& c = rptRespostas.Columns().Add(i, captions[i], i < 2 ? 50 : 0, i < 2);
    c.SetVisible(i < 2);
    c.SetEditable(i < 2);
  }
  Carregar_Grupos();
  // Copying needs a target group and the mandatory box needs a selected question; neither exists
  // yet. The group click and Carregar_Respostas enable them.
  cmdCopiar.SetEnabled(false);
  chkResposta_Obrigatoria.SetEnabled(false);
}

// Gives 0 when no entry is selected, which the callers treat as no group. For id 42 the last 20
// characters are 18 spaces and "42", so the result is 42.
int frmProduct_Composicao_Descricao_Config::chosen_group() const {
  if (cboGrupo_Pergunta.ListIndex() < 0) return 0;
  return static_cast<int>(vb::Val(vb::Trim(vb::Right(cboGrupo_Pergunta.Text(), 20))));
}

// Empties both grids along with the list, since their rows belong to a group that may have been
// deleted or is no longer selected.
void frmProduct_Composicao_Descricao_Config::Carregar_Grupos() {
  rptPerguntas.Records().DeleteAll();
  rptPerguntas.Populate();
  rptRespostas.Records().DeleteAll();
  rptRespostas.Populate();
  cboGrupo_Pergunta.Clear();
  for (const QuestionGroup& g : question_groups(0))
    cboGrupo_Pergunta.AddItem(group_entry(g.name, g.id));
}

void frmProduct_Composicao_Descricao_Config::select_group(int id) {
  for (int i = 0; i < cboGrupo_Pergunta.ListCount(); ++i) {
    // Matches by id and not by name, as two groups may share a name. If no entry has the id, the
    // selection stays as it was.
    if (static_cast<int>(vb::Val(vb::Trim(vb::Right(cboGrupo_Pergunta.List(i), 20)))) == id) {
      cboGrupo_Pergunta.SetListIndex(i);
      return;
    }
  }
}

// Also called by cmdCopiar_Click to show the questions that have just replaced the old ones.
void frmProduct_Composicao_Descricao_Config::cboGrupo_Pergunta_Click() {
  if (cboGrupo_Pergunta.ListIndex() >= 0) Carregar_Arvore_Perguntas(chosen_group());
  cmdCopiar.SetEnabled(true);
}

void frmProduct_Composicao_Descricao_Config::Configurar_Colunas_Perguntas() {
  rptPerguntas.Records().DeleteAll();
  rptPerguntas.Columns().DeleteAll();
  struct ColumnLayout {
    const char* caption;
    int width;
  };
  const ColumnLayout layouts[] = {{"Atributo", 50}, {"Ordem", 25}, {"Obrigatório", 25}, {"", 0}};
  for (int i = 0; i < 4; ++i) {
    ui::ReportColumn& c =
        rptPerguntas.Columns().Add(i, layouts[i].caption, layouts[i].width, i < 3);
    c.SetVisible(i < 3);
    // The name is the one cell edited in the grid; the mandatory cell is changed through the check
    // box, and the classification stays fixed because children are attached by it.
    c.SetEditable(i == kColName);
    if (i == kColName) c.SetTreeColumn(true);
  }
  rptPerguntas.Populate();
}

ui::ReportRecord* frmProduct_Composicao_Descricao_Config::record_of_class(
    const std::string& classification) {
  std::vector<ui::ReportRecords*> lists{&rptPerguntas.Records()};
  // The vector grows inside the loop, so it is walked by index: push_back may move its storage,
  // which would invalidate iterators. Children are appended at the end, which gives a search level
  // by level.
  for (std::size_t k = 0; k < lists.size(); ++k) {
    for (int i = 0; i < lists[k]->Count(); ++i) {
      ui::ReportRecord& r = lists[k]->Record(i);
      if (vb::Trim(r.Item(kColClass).Value().text_or_empty()) == classification) return &r;
      lists.push_back(&r.Childs());
    }
  }
  return nullptr;
}

void frmProduct_Composicao_Descricao_Config::Carregar_Arvore_Perguntas(int group) {
  // While this is set, chkResposta_Obrigatoria_Click returns at once, so changes to the check box
  // during the rebuild do not reach the store.
  loading_ = true;
  rptRespostas.Records().DeleteAll();
  rptRespostas.Populate();
  Configurar_Colunas_Perguntas();
  for (const Question& q : questions_of(group)) {
    const std::string parent = parent_classification(q.classification);
    // A parent has to come before its children in the list of questions; a child whose parent has
    // no row yet is shown at the top level.
    ui::ReportRecord* under = parent.empty() ? nullptr : record_of_class(parent);
    ui::ReportRecord& r = under ? under->Childs().Add() : rptPerguntas.Records().Add();
    r.AddItem(q.name);
    r.AddItem(q.classification);
    r.AddItem(q.mandatory ? "SIM" : "NÃO");
    r.AddItem(std::to_string(q.id));
    r.SetExpanded(true);
  }
  rptPerguntas.Populate();
  // Starts without a selected question, in step with the emptied answer grid and the disabled
  // check box.
  rptPerguntas.SelectedRows().DeleteAll();
  chkResposta_Obrigatoria.SetEnabled(false);
  loading_ = false;
}

// Null when nothing is selected; callers must test for it before reading a cell. Further selected
// rows are ignored.
ui::ReportRecord* frmProduct_Composicao_Descricao_Config::selected_question() {
  if (rptPerguntas.SelectedRows().Count() == 0) return nullptr;
  return rptPerguntas.SelectedRows().Row(0).Record();
}

void frmProduct_Composicao_Descricao_Config::rptPerguntas_SelectionChanged() {
  ui::ReportRecord* r = selected_question();
  if (!r) {
    chkResposta_Obrigatoria.SetEnabled(false);
    // Unticks the box under the flag, so that clearing the display is not taken for a change to a
    // question.
    loading_ = true;
    chkResposta_Obrigatoria.SetValue(0);
    loading_ = false;
    rptRespostas.Records().DeleteAll();
    rptRespostas.Populate();
    return;
  }
  Carregar_Respostas(id_of(*r, kColId));
}

void frmProduct_Composicao_Descricao_Config::Carregar_Respostas(int question_id) {
  rptRespostas.Records().DeleteAll();
  for (const Answer& a : answers_of(question_id)) {
    ui::ReportRecord& r = rptRespostas.Records().Add();
    r.AddItem(a.full);
    r.AddItem(a.brief);
    r.AddItem(std::to_string(a.id));
    r.AddItem(std::to_string(a.question));
  }
  rptRespostas.Populate();
  // Restores the earlier value instead of plain false, so a call made during a tree load does not
  // end that load's protection early.
  const bool was_loading = loading_;
  loading_ = true;
  // The mandatory state comes from the store and not from the SIM/NÃO text in the grid; a question
  // that is not found shows as not mandatory.
  const std::optional<Question> q = question(question_id);
  chkResposta_Obrigatoria.SetValue(q && q->mandatory ? 1 : 0);
  loading_ = was_loading;
  chkResposta_Obrigatoria.SetEnabled(true);
}

void frmProduct_Composicao_Descricao_Config::cmdNovo_Grupo_Click() { edit_group(0); }

void frmProduct_Composicao_Descricao_Config::cmdAlterar_Grupo_Click() {
  const int group = chosen_group();
  if (group == 0) {
    warn("Selecione um Grupo primeiro.");
    return;
  }
  edit_group(group);
}

// The group dialog on a new group (0) or on the group shown; a confirmed dialog is written and
// the group becomes the current entry of the list.
void frmProduct_Composicao_Descricao_Config::edit_group(int group) {
  // A fresh instance, so that no name, tick or success state from an earlier use shows up in this
  // one.
  Forms().unload<frmProduct_Composicao_Descricao_Config_Grupo>();
  auto& dialog = Forms().renew<frmProduct_Composicao_Descricao_Config_Grupo>();
  dialog.Load();
  if (group != 0) {
    dialog.txtNome.SetText(vb::Trim(ui::utf8::substr(cboGrupo_Pergunta.Text(), 0, 50)));
    const std::optional<QuestionGroup> g = question_group(group);
    dialog.chkUso_Cadastro.SetValue(g && g->use_product ? 1 : 0);
    dialog.chkUso_OS.SetValue(g && g->use_service_order ? 1 : 0);
  }
  dialog.ShowModal();
  if (dialog.Success()) {
    const bool product = dialog.chkUso_Cadastro.Value() == 1;
    const bool service_order = dialog.chkUso_OS.Value() == 1;
    if (group == 0) {
      // The new id replaces the 0, so that select_group below can find the group that was just
      // added.
      group = add_group(dialog.txtNome.Text(), product, service_order);
    } else {
      update_group(group, dialog.txtNome.Text(), product, service_order);
    }
    // The list has to be reloaded before the selection, because the new or renamed entry is not in
    // it until then.
    Carregar_Grupos();
    select_group(group);
  }
  Forms().unload<frmProduct_Composicao_Descricao_Config_Grupo>();
}

void frmProduct_Composicao_Descricao_Config::cmdExcluir_Grupo_Click() {
  const int group = chosen_group();
  if (group == 0) {
    warn("Selecione um Grupo primeiro.");
    return;
  }
  if (!ask("Confirma exclusão do Grupo?")) return;
  // Both questions must be answered with yes; the second warns that the group's questions and
  // answers go with it.
  if (!ask("ATENÇÃO! ESSA AÇÃO É IRRERVERSÍVEL! TODAS AS PERGUNTAS E RESPOSTAS DO GRUPO SERÃO "
           "ELIMINADAS. CONFIRMA?"))
    return;
  delete_group(group);
  // Leaves both grids empty and selects no group, so nothing of the deleted one can still be
  // edited.
  Carregar_Grupos();
}

// A new question "(NOVO)" under the parent's code, shown at the end of `list`; then the group's
// order follows the tree again.
void frmProduct_Composicao_Descricao_Config::add_new_question(ui::ReportRecords& list, int group,
                                                              const std::string& parent) {
  // The code must exist before the question is added, since it is what places the question under
  // its parent.
  const std::string code = new_classification(group, parent);
  const int id = add_question(group, code);
  ui::ReportRecord& r = list.Add();
  // The row is filled here and not read back from the store, so these texts have to agree with
  // what add_question writes for a new question.
  r.AddItem("(NOVO)");
  r.AddItem(code);
  r.AddItem("SIM");
  r.AddItem(std::to_string(id));
  r.SetExpanded(true);
  rptPerguntas.Populate();
  // Needed because a new child is not the last question of the group. With top questions 1 and 2
  // and a new child 3 under 1, the order becomes 1, 3, 2. It reads the grid, so the row must
  // already be there.
  Reordenar_Perguntas();
}

void frmProduct_Composicao_Descricao_Config::cmdAdd_Acao_Click() {
  const int group = chosen_group();
  if (group == 0) {
    warn("Selecione um Grupo primeiro.");
    return;
  }
  // An empty parent code asks for a top-level question, which is why the row goes into the root
  // list.
  add_new_question(rptPerguntas.Records(), group, "");
}

void frmProduct_Composicao_Descricao_Config::cmdAdd_Acao_Filho_Click() {
  const int group = chosen_group();
  if (group == 0) {
    warn("Selecione um Grupo primeiro.");
    return;
  }
  ui::ReportRecord* selected = selected_question();
  if (!selected) {
    warn("Clique sobre o registro pai primeiro.");
    return;
  }
  // A row that already has a parent cannot take children, which holds the tree to two levels.
  if (selected->ParentRecord()) {
    warn("Não é permitido criar mais de um nó filho.");
    return;
  }
  const std::string parent = vb::Trim(selected->Item(kColClass).Value().text_or_empty());
  // An empty code would make add_new_question store a top-level question while showing it under
  // the selected row.
  if (parent.empty()) {
    warn("Clique sobre o registro pai primeiro.");
    return;
  }
  if (ui::utf8::length(parent) >= 39) {
    warn("Não é possível criar mais níveis!");
    return;
  }
  add_new_question(selected->Childs(), group, parent);
}

void frmProduct_Composicao_Descricao_Config::cmdRemove_Acao_Click() {
  ui::ReportRecord* selected = selected_question();
  if (!selected) return;
  // Checks the rows in the grid first, so the user is not asked to confirm a removal that cannot
  // be done.
  if (selected->HasChildren()) {
    warn("A ação possui ações filho. Exclua todos os filhos antes de excluir a ação principal.");
    return;
  }
  const int id = id_of(*selected, kColId);
  if (id == 0) return;
  if (!ask("Confirma exclusão dessa pergunta, incluindo todas as suas respostas?")) return;
  // The store can still refuse after the confirmation; that is reported with the same message, and
  // the tree stays as it is.
  if (!delete_question(id)) {
    warn("A ação possui ações filho. Exclua todos os filhos antes de excluir a ação principal.");
    return;
  }
  // Must come before the reordering: the old tree still holds the deleted question, and its id
  // would end up in the new order.
  Carregar_Arvore_Perguntas(chosen_group());
  Reordenar_Perguntas();
}

// The tree order, whatever rows are collapsed: each question followed by its descendants.
void frmProduct_Composicao_Descricao_Config::Reordenar_Perguntas() {
  std::vector<int> ids;
  // A std::function, because the lambda calls itself. Each id is added before those of its
  // children, so the position in ids is the place in the tree.
  std::function<void(ui::ReportRecords&)> walk = [&](ui::ReportRecords& list) {
    for (int i = 0; i < list.Count(); ++i) {
      ids.push_back(id_of(list.Record(i), kColId));
      walk(list.Record(i).Childs());
    }
  };
  walk(rptPerguntas.Records());
  set_question_orders(ids);
}

void frmProduct_Composicao_Descricao_Config::chkResposta_Obrigatoria_Click() {
  // Ignores changes made by the code while a tree or an answer list loads; without this, showing a
  // question would write its mandatory state back.
  if (loading_) return;
  ui::ReportRecord* selected = selected_question();
  if (!selected) {
    warn("Clique sobre uma pergunta primeiro.");
    return;
  }
  const bool on = chkResposta_Obrigatoria.Value() == 1;
  set_question_mandatory(id_of(*selected, kColId), on);
  // Updates the selected row in place; reloading the tree would lose the selection and the answers
  // on display.
  selected->Item(kColMandatory).SetValue(on ? "SIM" : "NÃO");
  selected->Item(kColMandatory).SetCaption(on ? "SIM" : "NÃO");
  rptPerguntas.Populate();
}

void frmProduct_Composicao_Descricao_Config::cmdAdicionar_Resposta_Click() {
  ui::ReportRecord* selected = selected_question();
  if (!selected) {
    warn("Clique sobre uma pergunta primeiro.");
    return;
  }
  const int question_id = id_of(*selected, kColId);
  // Stores a placeholder at once, so the row has an id by the time its two cells are edited; the
  // grid's ValueChanged handler then writes the real names.
  add_answer(question_id, "(NOVO)", "(NOVO)");
  Carregar_Respostas(question_id);
}

void frmProduct_Composicao_Descricao_Config::cmdRemover_Resposta_Click() {
  if (rptRespostas.SelectedRows().Count() == 0 || !rptRespostas.SelectedRows().Row(0).Record()) {
    warn("Clique sobre uma resposta primeiro.");
    return;
  }
  ui::ReportRecord& r = *rptRespostas.SelectedRows().Row(0).Record();
  if (!ask("Confirma exclusão da resposta?")) return;
  // Read before the reload, which deletes the grid records and with them the one r refers to.
  const int question_id = id_of(r, kAnsQuestion);
  delete_answer(id_of(r, kAnsId));
  Carregar_Respostas(question_id);
}

void frmProduct_Composicao_Descricao_Config::cmdCopiar_Click() {
  // The group on screen receives the questions; the dialog below picks the one they come from.
  const int target = chosen_group();
  if (target == 0) {
    warn("Selecione um Grupo primeiro.");
    return;
  }
  Forms().unload<frmGeneric_Combo>();
  frmGeneric_Combo& choice = Forms().renew<frmGeneric_Combo>();
  choice.Load();
  choice.SetCaption("Copiar Pergunta");
  choice.panMessage.SetCaption(
      "Selecione o grupo de perguntas cujas perguntas você deseja copiar.");
  for (const QuestionGroup& g : question_groups(0)) {
    // The target is left out, since its questions are about to be replaced and it cannot serve as
    // its own source.
    if (g.id != target) choice.cboGeneric.AddItem(group_entry(g.name, g.id));
  }
  choice.ShowModal();
  const bool confirmed = choice.Sucess();
  // The text has to be copied here, because the dialog and its combo box are gone after the
  // unload.
  const std::string entry = choice.cboGeneric.Text();
  Forms().unload<frmGeneric_Combo>();
  if (!confirmed) return;
  if (!ask("Confirma cópia das perguntas? ATENÇÃO: As perguntas atuais serão substituidas pelas "
           "copiadas."))
    return;
  // Answering no does not cancel the copy; the questions are then copied without their answers.
  const bool with_answers = ask("Deseja copiar as Respostas também?");
  const int source = static_cast<int>(vb::Val(vb::Trim(vb::Right(entry, 20))));
  // False is reported as a source group without questions, and the grid is not reloaded in that
  // case.
  if (!copy_questions(source, target, with_answers)) {
    warn("O grupo escolhido como fonte não possui nenhuma pergunta cadastrada.");
    return;
  }
  cboGrupo_Pergunta_Click();
  ui::MsgBox("Perguntas copiadas com sucesso.", ui::vbInformation, core::kAppTitle);
}

}  // namespace products::descriptions
