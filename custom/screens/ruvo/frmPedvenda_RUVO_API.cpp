/*
 * Builds a two-tab questionnaire for a budget and its items from tables of fixed ids. The
 * constructor creates the controls and indexes them by id, Form_Load replaces their captions with
 * the campaigns' names, and VoqLoad shows a budget's answers and items. Answers hang on events:
 * budget_event_ collects the check boxes and options, item_event_ the texts of the selected item.
 * The change handlers write to these events through the store, except while loading_ is set.
 */
#include "custom/screens/ruvo/frmPedvenda_RUVO_API.h"

#include <exception>
#include <vector>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "custom/ruvo/budget_scope_store.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/budgets/budget_scope_form.h"

namespace custom {
namespace {

namespace store = budget_scope_store;

constexpr int kBudgetCampaign = 3;
constexpr int kItemCampaign = 2;
// The text answers' ids, which must match the answer column of kItemQuestions:
// Limpar_Respostas_Texto looks each one up with at(), which throws on a missing id.
constexpr int kFirstText = 22, kLastText = 27;
// The option groups whose answers exclude each other.
const std::vector<int> kInspection = {33, 34, 35, 36};
// optResposta_Click tells the two groups apart by the literal range 33 to 36, so a new id needs a
// change there too.
const std::vector<int> kHiring = {37, 38};

// The order follows both kColumns in the constructor and the AddItem calls in VoqLoad;
// selected_item reads cells by these positions.
enum Column { kColIt, kColCodigo, kColProduto, kColUn, kColQtde, kColKey };

db::Connection& conn() { return Session().Connection(); }

struct Texts {
  int question, answer;
  const char* caption;
};
// The captions are placeholders until Montar_Perguntas finds the same id in the campaign; an id
// not found there keeps its ## caption.
constexpr Texts kItemQuestions[] = {
    {7, 22, "## Fluído"},        {8, 23, "## Concentração"},        {9, 24, "## Estado"},
    {10, 25, "## Vazão (Máx.)"}, {11, 26, "## Temperatura (Máx.)"}, {12, 27, "## Pressão (Máx.)"}};
struct Choices {
  int question;
  const char* caption;
  // True builds option buttons, kept in optResposta; false builds check boxes, kept in
  // chkResposta.
  bool options;
  std::vector<std::pair<int, const char*>> answers;
};
const std::vector<Choices> kBudgetQuestions = {
    {13,
     "## Requisitos Técnicos",
     false,
     {{28, "##Requisito especifico de material (Nace MR0175, Nace MR0103, ISO15156)"},
      {29, "##Ensaio de LP"},
      {30, "##Ensaio Radiográfico"},
      {31, "##Ensaio de Partículas Magnéticas"},
      {32, "##Ensaio de Ultra Som"}}},
    {14,
     "## Inspeção Sim ou Não ?",
     true,
     {{36, "## Não"}, {33, "## Tipo A"}, {34, "## Tipo B"}, {35, "## Tipo C"}}},
    {15,
     "## Responsável pela contratação da Inspeção",
     true,
     {{37, "## Cliente"}, {38, "## RUVO"}}},
    {16,
     "## Documentos exigidos com a proposta",
     false,
     {{39, "## Desenhos"},
      {40, "## Folha de Dados"},
      {41, "## Memorial de Cálculo (Válvula)"},
      {42, "## Memorial de Cálculo (Atuador)"},
      {43, "## PIT"}}},
};

// Runs one save; a failure is told and nothing of it stays.
template <class F>
void guarded(const std::string& source, F&& work) {
  try {
    work();
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, source);
  }
}

}  // namespace

frmPedvenda_RUVO_API::frmPedvenda_RUVO_API() : ui::Form("frmPedvenda_RUVO_API") {
  SetCaption("Dados - API");
  tabDados.SetTabCaption(0, "Escopo da Proposta");
  tabDados.SetTabCaption(1, "Escopo dos Itens");
  ui::Placement(*this).wide(tabDados).buttons({cmdFechar});

  ui::Placement budget_page(tabDados, 0);
  for (const Choices& q : kBudgetQuestions) {
    auto frame = std::make_unique<ui::Frame>(this, "grpPergunta", q.caption);
    frame->SetIndex(q.question);
    budget_page.wide(*frame);
    ui::Placement inside(*frame);
    for (const auto& [id, caption] : q.answers) {
      if (q.options) {
        auto o = std::make_unique<ui::OptionButton>(this, "optResposta", caption);
        o->SetIndex(id);
        // The init-capture gives the handler its own copy of the id; a structured binding cannot
        // be captured by plain name before C++20.
        o->Click = [this, id = id] { optResposta_Click(id); };
        inside.field(*o);
        optResposta[id] = std::move(o);
      } else {
        auto c = std::make_unique<ui::CheckBox>(this, "chkResposta", caption);
        c->SetIndex(id);
        c->Click = [this, id = id] { chkResposta_Click(id); };
        inside.field(*c);
        chkResposta[id] = std::move(c);
      }
    }
    grpPergunta[q.question] = std::move(frame);
  }

  ui::Placement items_page(tabDados, 1);
  items_page.wide(rptItens);
  for (const Texts& t : kItemQuestions) {
    auto frame = std::make_unique<ui::Frame>(this, "grpPergunta", t.caption);
    frame->SetIndex(t.question);
    auto label = std::make_unique<ui::Label>(this, "lblResposta", "## ");
    label->SetIndex(t.answer);
    auto text = std::make_unique<ui::TextBox>(this, "txtResposta");
    text->SetIndex(t.answer);
    text->SetMaxLength(200);
    text->Validate = [this, id = t.answer](bool&) { txtResposta_Validate(id); };
    items_page.wide(*frame);
    ui::Placement(*frame).field(*label, *text);
    grpPergunta[t.question] = std::move(frame);
    lblResposta[t.answer] = std::move(label);
    txtResposta[t.answer] = std::move(text);
  }
  items_page.buttons({cmdCopiar, cmdColar});

  struct Col {
    const char* title;
    int width;
    int align;
  };
  constexpr Col kColumns[] = {
      {"IT", 10, ui::vbCenter},           {"Código", 25, ui::vbLeftJustify},
      {"Produto", 40, ui::vbLeftJustify}, {"UN", 10, ui::vbCenter},
      {"Qtde", 15, ui::vbRightJustify},   {"sebi_pkey", 0, ui::vbLeftJustify}};
  for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i) {
    ui::ReportColumn& col = rptItens.Columns().Add(i, kColumns[i].title, kColumns[i].width);
    col.SetAlignment(kColumns[i].align);
    col.SetHeaderAlignment(kColumns[i].align);
    col.SetVisible(i != kColKey);
  }
  cmdColar.SetEnabled(false);
  rptItens.SelectionChanged = [this] { rptItens_SelectionChanged(); };
  cmdCopiar.Click = [this] { cmdCopiar_Click(); };
  cmdColar.Click = [this] { cmdColar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

void frmPedvenda_RUVO_API::Form_Load() {
  Voq_Proc::CenterForm(*this);
  tabDados.SetTab(0);
  Montar_Perguntas(kBudgetCampaign);
  Montar_Perguntas(kItemCampaign);
}

// The answer type selects the map to search: 1 for options, 2 for check boxes, 3 for the labels
// beside the text boxes. An id with no control here is skipped, so the campaign may hold more than
// the form shows.
void frmPedvenda_RUVO_API::Montar_Perguntas(int campaign) {
  for (const store::Question& q : store::questions(conn(), campaign)) {
    if (auto f = grpPergunta.find(q.id); f != grpPergunta.end()) f->second->SetCaption(q.name);
    for (const store::Answer& a : q.answers) {
      if (a.type == 2) {
        if (auto c = chkResposta.find(a.id); c != chkResposta.end()) c->second->SetCaption(a.name);
      } else if (a.type == 1) {
        if (auto o = optResposta.find(a.id); o != optResposta.end()) o->second->SetCaption(a.name);
      } else if (a.type == 3) {
        if (auto l = lblResposta.find(a.id); l != lblResposta.end()) l->second->SetCaption(a.name);
      }
    }
  }
}

void frmPedvenda_RUVO_API::VoqLoad(const std::string& budget_key) {
  if (!loaded()) Load();
  budget_ = budget_key;
  // Only looked up: a budget without an event gets one at its first answer, through
  // Gerar_Evento_Orcamento.
  budget_event_ = store::budget_event(conn(), budget_);
  if (!budget_event_.empty()) Carregar_Respostas(budget_event_);
  rptItens.Records().DeleteAll();
  for (const store::Item& i : store::items(conn(), budget_)) {
    ui::ReportRecord& r = rptItens.Records().Add();
    r.AddItem(db::Value(i.order));
    r.AddItem(db::Value(i.bar_code));
    r.AddItem(db::Value(i.description));
    r.AddItem(db::Value(i.unit));
    ui::ReportRecordItem& qty = r.AddItem(db::Value(i.qty));
    // The caption shows two to four decimals, such as 12.50 for 12.5, while the cell keeps the
    // full value.
    qty.SetCaption(vb::Format(db::Value(i.qty), "#,###,##0.00##"));
    r.AddItem(db::Value(i.key));
  }
  rptItens.Populate();
}

// Shows only the answers stored for the event; controls it has no answer for keep what they held,
// so a caller that changes item must clear them first.
void frmPedvenda_RUVO_API::Carregar_Respostas(const std::string& event) {
  // Setting a control may fire its handler; with this flag up the handlers return at once and do
  // not write the loaded answers back.
  loading_ = true;
  for (const store::Given& g : store::given(conn(), event)) {
    if (g.type == 2) {
      if (auto c = chkResposta.find(g.answer); c != chkResposta.end())
        c->second->SetValue(g.bit ? 1 : 0);
    } else if (g.type == 1) {
      if (auto o = optResposta.find(g.answer); o != optResposta.end()) o->second->SetValue(g.bit);
    } else if (g.type == 3) {
      if (auto t = txtResposta.find(g.answer); t != txtResposta.end()) t->second->SetText(g.text);
    }
  }
  loading_ = false;
}

void frmPedvenda_RUVO_API::Limpar_Respostas_Texto() {
  for (int id = kFirstText; id <= kLastText; ++id) txtResposta.at(id)->SetText("");
}

void frmPedvenda_RUVO_API::Gerar_Evento_Orcamento() {
  if (budget_event_.empty())
    budget_event_ = store::ensure_budget_event(conn(), budget_, kBudgetCampaign);
}

void frmPedvenda_RUVO_API::chkResposta_Click(int id) {
  if (loading_ || budget_.empty()) return;
  guarded(Name() + ".chkResposta_Click()", [&] {
    Gerar_Evento_Orcamento();
    if (budget_event_.empty()) return;
    store::save_answer(conn(), budget_event_, id, chkResposta.at(id)->Value() == 1, "", {id});
  });
}

void frmPedvenda_RUVO_API::optResposta_Click(int id) {
  if (loading_ || budget_.empty()) return;
  // For id 34 this picks kInspection, for 37 kHiring; an id outside 33 to 38 also lands on kHiring
  // but leaves on the next line before the group is used.
  const std::vector<int>& group = id >= 33 && id <= 36 ? kInspection : kHiring;
  if (id < 33 || id > 38) return;
  guarded(Name() + ".optResposta_Click()", [&] {
    Gerar_Evento_Orcamento();
    if (budget_event_.empty()) return;
    store::save_answer(conn(), budget_event_, id, optResposta.at(id)->Value(), "", group);
  });
}

void frmPedvenda_RUVO_API::txtResposta_Validate(int id) {
  if (loading_) return;
  // Without a selected item there is no event to hold the text, so what was typed is dropped.
  if (item_event_.empty()) {
    Limpar_Respostas_Texto();
    return;
  }
  guarded(Name() + ".txtResposta_Validate()", [&] {
    store::save_answer(conn(), item_event_, id, false, vb::Trim(txtResposta.at(id)->Text()), {id});
  });
}

// Takes the first selected row; a row without a record counts as no selection. The order is
// written only when a row is found and a pointer was given.
std::string frmPedvenda_RUVO_API::selected_item(std::string* order) {
  ui::ReportSelectedRows& selected = rptItens.SelectedRows();
  if (selected.Count() == 0 || selected.Row(0).Record() == nullptr) return {};
  ui::ReportRecord& r = *selected.Row(0).Record();
  if (order) *order = r.Item(kColIt).Value().text_or_empty();
  return r.Item(kColKey).Value().text_or_empty();
}

void frmPedvenda_RUVO_API::rptItens_SelectionChanged() {
  const std::string item = selected_item();
  if (item.empty()) {
    item_event_.clear();
    Limpar_Respostas_Texto();
    return;
  }
  guarded(Name() + ".rptItens_SelectionChanged()", [&] {
    item_event_ = store::item_event(conn(), item);
    // Selecting an item is enough to create its event, so the text handler has somewhere to write.
    if (item_event_.empty()) item_event_ = store::ensure_item_event(conn(), item, kItemCampaign);
    // Clearing before loading keeps the previous item's texts from showing under an item with
    // fewer answers.
    Limpar_Respostas_Texto();
    Carregar_Respostas(item_event_);
  });
}

void frmPedvenda_RUVO_API::cmdCopiar_Click() {
  std::string order;
  const std::string item = selected_item(&order);
  if (item.empty()) return;
  const std::string event = store::item_event(conn(), item);
  // The tag holds the source's event key, not its texts, so a paste reads the answers as stored at
  // that moment. An item without an event leaves the tag empty, and the next paste click then
  // disables the button.
  cmdColar.SetTag(event);
  if (event.empty()) return;
  cmdColar.SetCaption("Colar do Item: " + order);
  cmdColar.SetEnabled(true);
}

void frmPedvenda_RUVO_API::cmdColar_Click() {
  if (cmdColar.Tag().empty()) {
    cmdColar.SetCaption("Colar do Item:");
    cmdColar.SetEnabled(false);
    return;
  }
  Carregar_Respostas(cmdColar.Tag());
  // Loading suppressed the handlers, so each text is saved here by calling its handler directly;
  // with no item selected these calls clear the boxes instead.
  for (int id = kFirstText; id <= kLastText; ++id) txtResposta_Validate(id);
}

void frmPedvenda_RUVO_API::cmdFechar_Click() { Unload(); }

void open_budget_scope(const std::string& budget_key) {
  // Drops an instance left from an earlier use, so the form starts without its events, answers and
  // copied tag.
  Forms().unload<frmPedvenda_RUVO_API>();
  frmPedvenda_RUVO_API& f = Forms().get<frmPedvenda_RUVO_API>();
  f.Load();
  f.VoqLoad(budget_key);
  f.ShowModal();
  Forms().unload<frmPedvenda_RUVO_API>();
}

void install_budget_scope_form() { sales::budget_scope_form() = open_budget_scope; }

}  // namespace custom
