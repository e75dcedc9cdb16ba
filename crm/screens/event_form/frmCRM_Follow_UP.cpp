// The event form's opening: its controls and layouts, the load with its lists, the modes, the
// binding of a document or party by key or by typed number, and the responsible's search.
#include "crm/screens/event_form/frmCRM_Follow_UP.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "forms/screens/search/picker_grid.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

using crm::EntityKind;

namespace {

constexpr const char* kCaption = "Evento - CRM e Follow-UP";

struct Reminder {
  const char* text;
  const char* figure;
};
// The reminders offered: minutes relative to the start ("X" none, -1 the wall).
const Reminder kReminders[] = {
    {"Nenhum", "X"},
    {"Exibir no Mural", "-1"},
    {"Na Hora", "0"},
    {"5 Minutos Antes", "-5"},
    {"10 Minutos Antes", "-10"},
    {"15 Minutos Antes", "-15"},
    {"30 Minutos Antes", "-30"},
    {"1 Hora Antes", "-60"},
    {"1,5 Horas Antes", "-90"},
    {"2 Horas Antes", "-120"},
    {"3 Horas Antes", "-180"},
    {"4 Horas Antes", "-240"},
    {"5 Horas Antes", "-300"},
    {"6 Horas Antes", "-360"},
    {"7 Horas Antes", "-420"},
    {"8 Horas Antes", "-480"},
    {"9 Horas Antes", "-540"},
    {"10 Horas Antes", "-600"},
    {"11 Horas Antes", "-660"},
    {"0,5 Dia Antes", "-720"},
    {"18 Horas Antes", "-1080"},
    {"1 Dia Antes", "-1440"},
    {"2 Dias Antes", "-2880"},
    {"3 Dias Antes", "-4320"},
    {"4 Dias Antes", "-5760"},
    {"1 Semana Antes", "-10080"},
    {"2 Semanas Antes", "-20160"},
    {"1 Mês Antes", "-43200"},
};

// The sequence must follow the numeric values of EntityKind: Preenche_Entidades adds the entries
// in this order and set_kind uses the enum's value as the list index. A kind inserted in only one
// of the two would select the wrong entry.
const EntityKind kKindOrder[] = {
    EntityKind::Free,      EntityKind::Customer,   EntityKind::Supplier,
    EntityKind::Invoice,   EntityKind::Budget,     EntityKind::ServiceOrder,
    EntityKind::SellOrder, EntityKind::BuyOrder,   EntityKind::ProductionOrder,
    EntityKind::Payable,   EntityKind::Receivable,
};

// The kinds a typed number binds; choosing another kind drops their keys.
const EntityKind kLookedUp[] = {EntityKind::ServiceOrder, EntityKind::SellOrder,
                                EntityKind::Budget,       EntityKind::Invoice,
                                EntityKind::BuyOrder,     EntityKind::Customer,
                                EntityKind::Supplier,     EntityKind::ProductionOrder};

}  // namespace

frmCRM_Follow_UP::frmCRM_Follow_UP() : ui::Form("frmCRM_Follow_UP") {
  SetCaption(kCaption);
  SetKeyPreview(true);
  txtAssunto.SetMaxLength(120);
  txtLocal.SetMaxLength(120);
  txtDocumento.SetMaxLength(20);
  txtMemo.SetMultiLine(true);
  txtValor.SetAllowNegative(false);
  for (ui::DatePicker* d : {&dtpInicio_Data, &dtpTermino_Data}) {
    d->SetFormat(ui::dtpCustom);
    d->SetCustomFormat("ddd dd/MM/yyyy");
  }
  for (ui::DatePicker* t : {&dtpInicio_Hora, &dtpTermino_Hora}) t->SetFormat(ui::dtpTime);
  perEmpl_Responsavel.SetCodeWidth(6);
  perEmpl_Responsavel.SetZeroFill(true);
  tbrAnotacoes.SetTabCaption(0, "&Anotações");
  tbrAnotacoes.SetTabCaption(1, "Demais Participantes");
  panLabel_Bloqueio.SetForeColor(ui::vbRed);
  panLabel_Bloqueio.SetVisible(false);
  cmdResponder.SetVisible(false);
  cmdCopiar.SetVisible(false);
  rptEventos.SetVisible(false);
  cmdNovo.SetVisible(false);
  cmdExcluir.SetVisible(false);
  cmdDocumento_Detalhes.SetEnabled(false);

  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  cmdNovo.Click = [this] { cmdNovo_Click(); };
  cmdExcluir.Click = [this] { cmdExcluir_Click(); };
  cmdAdd_Employee.Click = [this] { cmdAdd_Employee_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdCopiar.Click = [this] { cmdCopiar_Click(); };
  cmdResponder.Click = [this] { cmdResponder_Click(); };
  cmdDocumento_Detalhes.Click = [this] { cmdDocumento_Detalhes_Click(); };
  cmdImprimir.Click = [this] { cmdImprimir_Click(); };
  cmdImprimir_Sint.Click = [this] { cmdImprimir_Sint_Click(); };
  cboEntidade.Click = [this] { cboEntidade_Click(); };
  cboCategoria.Click = [this] { cboCategoria_Click(); };
  chkSemPeriodo.Click = [this] { chkSemPeriodo_Click(); };
  // A whole-day event's end follows its start, so a new start date runs the whole-day handler
  // again: moving the start to 10 March puts the end at 11 March, 00:00.
  dtpInicio_Data.Change = [this] {
    if (chkSemPeriodo.Value() == 1) chkSemPeriodo_Click();
  };
  // A concluded event's box is struck through.
  chkConcluido.Click = [this] { chkConcluido.SetFontStrikethru(chkConcluido.Value() == 1); };
  chkPrioridade_Alta.Click = [this] {
    if (chkPrioridade_Alta.Value() == 1) chkPrioridade_Baixa.SetValue(0);
  };
  chkPrioridade_Baixa.Click = [this] {
    if (chkPrioridade_Baixa.Value() == 1) chkPrioridade_Alta.SetValue(0);
  };
  // Only the user's own typing over a bound number unbinds it: filling_ covers texts written by
  // the code, and the enabled details button is the sign of a binding. Clear_Entity disables that
  // button, so the following keystrokes pass without effect until Enter finds a document again.
  txtDocumento.Change = [this] {
    if (!filling_ && ActiveControl() == &txtDocumento && cmdDocumento_Detalhes.Enabled())
      Clear_Entity();
  };
  txtDocumento.KeyPress = [this](int& key) {
    if (key == 13) {
      key = 0;
      Load_Entity();
    }
  };
  perEmpl_Responsavel.Search = [this](std::string& key, bool& found, int mode) {
    perEmpl_Responsavel_Search(key, found, mode);
  };
  rptEventos.SelectionChanged = [this] { rptEventos_SelectionChanged(); };
  lay_out();
}

void frmCRM_Follow_UP::lay_out() {
  ui::Placement(grpLabel1)
      .row()
      .field(lblEntidade, cboEntidade)
      .field(txtDocumento)
      .field(cmdDocumento_Detalhes)
      .done()
      .field("Assunto:", txtAssunto)
      .field("Local:", txtLocal)
      .field("Valor:", txtValor);
  ui::Placement(grpLabel2)
      .row()
      .field("Hora de Início:", dtpInicio_Data)
      .field(dtpInicio_Hora)
      .done()
      .row()
      .field("Hora de Término:", dtpTermino_Data)
      .field(dtpTermino_Hora)
      .done()
      .wide(chkSemPeriodo);
  panCategoria_Color.SetCaption(std::string(12, ' '));  // a swatch of the colour, with no text
  ui::Placement(grpLabel3)
      .field("Categoria:", cboCategoria)
      .row()
      .field("Lembrete:", cboLembrete)
      .field("Cor:", panCategoria_Color)
      .done()
      .row()
      .field(chkPrioridade_Alta)
      .field(chkPrioridade_Baixa)
      .field(chkConcluido)
      .done()
      .row()
      .field(chkParticular)
      .field(chkPessoal)
      .done();
  ui::Placement(grpLabel4)
      .row()
      .field("Responsável:", perEmpl_Responsavel)
      .field(chkGera_Ocupacao)
      .done()
      .field("Proprietário:", panOwner)
      .row()
      .field("Alterado por:", panUpda_User)
      .field("em:", panUpda_Date)
      .done();
  ui::Placement(tbrAnotacoes, 0).wide(txtMemo);
  ui::Placement(tbrAnotacoes, 1).wide(rptParticipantes).buttons({cmdAdd_Employee, cmdRemover});
  ui::Placement(*this)
      .wide(rptEventos)
      .wide(grpLabel1)
      .wide(grpLabel2)
      .row()
      .field(grpLabel3)
      .field(grpLabel4)
      .done()
      .wide(panLabel_Bloqueio)
      .wide(tbrAnotacoes)
      .row()
      .field(cmdNovo)
      .field(cmdExcluir)
      .field(cmdCopiar)
      .field(cmdResponder)
      .field(cmdImprimir)
      .field(cmdImprimir_Sint)
      .done()
      .buttons({cmdSalvar, cmdFechar});
}

// Stores the mode before loading, because Form_Load refuses one below 1. On a form already loaded
// only Adjust_Like_Mode runs, and the lists and defaults stay as they are.
void frmCRM_Follow_UP::Event_Mode(int mode) {
  mode_ = mode;
  if (!loaded()) Load();
  Adjust_Like_Mode();
}

// Fills the lists and sets the defaults: no category, today as a whole day, no reminder, the
// session's user as owner. Keys, a list of purchase orders or a layout of 10 or 20 given before
// the load are kept.
void frmCRM_Follow_UP::Form_Load() {
  Voq_Proc::CenterForm(*this);
  if (mode_ < 1)
    throw vb::RuntimeError(-1, "O Modo de Operação do Evento não foi definido.",
                           "frmCRM_Follow_UP.Form_Load()");
  cboCategoria.Clear();
  cboCategoria.AddItem("<NÃO CATEGORIZADO>");
  for (const crm::Category& c : store_.offered_categories()) {
    cboCategoria.AddItem(c.name);
    cboCategoria.SetItemKey(cboCategoria.NewIndex(), c.key);
  }
  cboCategoria.SetListIndex(0);
  filling_ = true;
  dtpInicio_Data.SetValue(vb::Date());
  dtpTermino_Data.SetValue(vb::Date());
  dtpInicio_Hora.SetValue(vb::TimeSerial(0, 0, 0));
  dtpTermino_Hora.SetValue(vb::TimeSerial(0, 0, 0));
  chkSemPeriodo.SetValue(1);
  chkSemPeriodo_Click();
  Preenche_Entidades();
  if (!keys_.any() && !buy_orders_) {
    txtDocumento.SetText("");
    set_kind(EntityKind::Free);
  }
  panOwner.SetCaption(Session().UserLogin);
  cboLembrete.Clear();
  for (const Reminder& r : kReminders) {
    cboLembrete.AddItem(r.text);
    cboLembrete.SetItemKey(cboLembrete.NewIndex(), r.figure);
  }
  cboLembrete.SetListIndex(0);
  filling_ = false;
  forms::search::shared_grid_look(rptParticipantes);
  forms::search::shared_grid_look(rptEventos);
  Setup_Participants_Grid();
  if (layout_ != 10 && layout_ != 20) CRM_Layout(10);
}

void frmCRM_Follow_UP::Form_Activate() {
  if (txtMemo.Enabled() && txtMemo.Visible()) Voq_Proc::SafeSetFocus(&txtMemo);
}

void frmCRM_Follow_UP::Form_KeyPress(int& KeyAscii) {
  if (KeyAscii == 27 && ActiveControl() == &txtAssunto) {
    KeyAscii = 0;
    cmdFechar_Click();
  }
}

// Layout 10 shows the event alone and 20 adds the history grid with its buttons, locking the
// event's fields before the history is loaded. Another value is stored and the form recentred,
// nothing more.
void frmCRM_Follow_UP::CRM_Layout(int layout) {
  layout_ = layout;
  if (layout == 10 || layout == 20) {
    const bool history = layout == 20;
    rptEventos.SetVisible(history);
    cmdNovo.SetVisible(history);
    cmdExcluir.SetVisible(history);
    if (history) {
      Lock_Event_Fields(true);
      Load_History();
    }
  }
  Voq_Proc::CenterForm(*this);
}

// A recurring event takes no dates, document, reminder or further participants here, so their
// controls are disabled and the whole-day box is ticked. Passing false only clears the flag and
// enables nothing.
void frmCRM_Follow_UP::Recorrente(bool recurring) {
  recurring_ = recurring;
  if (!recurring) return;
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &dtpInicio_Data, &dtpInicio_Hora, &dtpTermino_Data, &dtpTermino_Hora, &chkSemPeriodo,
           &txtDocumento, &cboEntidade, &cboLembrete})
    c->SetEnabled(false);
  chkSemPeriodo.SetValue(1);
  tbrAnotacoes.SetTabEnabled(1, false);
}

// Fills the list once and returns early when it has entries, so the openers and the binding
// methods may call it freely without losing the chosen kind.
void frmCRM_Follow_UP::Preenche_Entidades() {
  if (cboEntidade.ListCount() > 0) return;
  for (EntityKind k : kKindOrder) cboEntidade.AddItem(crm::entity_text(k));
  cboEntidade.SetListIndex(0);
}

EntityKind frmCRM_Follow_UP::shown_kind() const {
  const std::string text = vb::UCase(cboEntidade.Text());
  for (EntityKind k : kKindOrder)
    if (text == vb::UCase(crm::entity_text(k))) return k;
  return EntityKind::Free;
}

void frmCRM_Follow_UP::set_kind(EntityKind kind) {
  const int index = static_cast<int>(kind);
  // Selecting the same entry again is avoided because cboEntidade_Click clears the document number
  // and its keys, which a repeated choice would lose.
  if (cboEntidade.ListIndex() != index) cboEntidade.SetListIndex(index);
}

// Choosing a kind drops the previous binding: the number, the looked-up keys and the list of
// purchase orders. The document box stays disabled for a free event and for a recurring one.
void frmCRM_Follow_UP::cboEntidade_Click() {
  filling_ = true;
  txtDocumento.SetText("");
  filling_ = false;
  cmdDocumento_Detalhes.SetEnabled(false);
  const bool free = shown_kind() == EntityKind::Free;
  txtDocumento.SetEnabled(!free && !recurring_);
  if (!free && Visible()) Voq_Proc::SafeSetFocus(&txtDocumento);
  for (EntityKind k : kLookedUp) keys_.of(k)->clear();
  buy_orders_.reset();
}

// Shows the number of the given key, then stores the key. It goes in last because a change of kind
// can run cboEntidade_Click, which empties the looked-up keys. A blank key clears the slot and
// leaves the kind as it is. The kind must be one that has a slot in keys_, since the pointer is
// used untested.
void frmCRM_Follow_UP::bind_key(EntityKind kind, const std::string& key) {
  Preenche_Entidades();
  const std::string k = vb::Trim(key);
  if (!k.empty()) {
    set_kind(kind);
    filling_ = true;
    txtDocumento.SetText(store_.number_of(kind, k));
    filling_ = false;
    cmdDocumento_Detalhes.SetEnabled(!txtDocumento.Text().empty());
  }
  *keys_.of(kind) = k;
}

// Binds several purchase orders under one fixed text, with no details to open. The list is stored
// last, since cboEntidade_Click resets it; without a value the list is dropped and the kind stays.
void frmCRM_Follow_UP::Col_Buyo_Pkey(std::optional<std::vector<std::string>> keys) {
  Preenche_Entidades();
  if (keys) {
    set_kind(EntityKind::BuyOrder);
    filling_ = true;
    txtDocumento.SetText("VÁRIOS PEDIDOS");
    filling_ = false;
    cmdDocumento_Detalhes.SetEnabled(false);
  }
  buy_orders_ = std::move(keys);
}

// Brings kind, occupancy, subject and place in line with the mode. It acts in modes 2 to 9 only,
// and 3 and 8 stop after the kind, leaving subject and place alone. The others overwrite both
// texts, so a caller's own texts must be written afterwards.
void frmCRM_Follow_UP::Adjust_Like_Mode() {
  Preenche_Entidades();
  const EntityKind kind = crm::kind_of_mode(mode_);
  if (mode_ < 2 || mode_ > 9) return;
  if (shown_kind() != kind) {
    set_kind(kind);
    cboEntidade.SetEnabled(false);
  }
  if (mode_ == 3 || mode_ == 8) return;
  chkGera_Ocupacao.SetValue(mode_ == 2 ? 1 : 0);
  std::string subject, place;
  // For a bound service order numbered 1234 the subject becomes AGENDAMENTO DE OS - 1234 and the
  // place its alias; otherwise both are blanked.
  if (mode_ == 2 && !keys_.oser.empty()) {
    const auto [number, alias] = store_.service_order_schedule(keys_.oser);
    subject = "AGENDAMENTO DE OS - " + number;
    place = alias;
  }
  txtAssunto.SetText(subject);
  txtLocal.SetText(place);
}

// Looks up the typed number for the shown kind. A hit shows the number as the store gives it and
// enables the details; a miss or a blank text returns to the box with its text selected. The key
// is replaced or cleared accordingly, except for payables and receivables, whose keys are left as
// they were.
void frmCRM_Follow_UP::Load_Entity() {
  const std::string number = vb::Trim(txtDocumento.Text());
  Voq_Proc::SafeSetFocus(&cmdSalvar);
  const EntityKind kind = shown_kind();
  std::optional<crm::EventStore::Found> found;
  if (!number.empty()) found = store_.find_by_number(kind, number);
  if (std::string* key = keys_.of(kind);
      key && kind != EntityKind::Payable && kind != EntityKind::Receivable)
    *key = found ? found->key : std::string();
  if (found) {
    filling_ = true;
    txtDocumento.SetText(found->number);
    filling_ = false;
    cmdDocumento_Detalhes.SetEnabled(true);
    Adjust_Like_Mode();
  } else {
    Voq_Proc::SafeSetFocus(&txtDocumento);
    txtDocumento.SetSelStart(0);
    txtDocumento.SetSelLength(static_cast<int>(txtDocumento.Text().size()));
    cmdDocumento_Detalhes.SetEnabled(false);
  }
}

void frmCRM_Follow_UP::Clear_Entity() {
  for (EntityKind k : kLookedUp) keys_.of(k)->clear();
  cmdDocumento_Detalhes.SetEnabled(false);
  // Without its key a service order event in mode 2 loses subject and place here; the typed number
  // itself stays.
  Adjust_Like_Mode();
}

// Typed codes and the search window share this handler. A code is zero-filled to six digits and
// prefixed with the session's company and site, so 42 becomes 000042 at the end of the key. An
// unknown employee leaves the description empty, and that emptiness is what found reports.
void frmCRM_Follow_UP::perEmpl_Responsavel_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupCode) {
    const std::string code = Voq_Proc::ZeroFill(vb::Trim(perEmpl_Responsavel.Code()), 6);
    perEmpl_Responsavel.SetCode(code);
    key = Session().CompanyCode + Session().SiteCode + code;
    const std::optional<crm::Employee> e = store_.employee(key);
    perEmpl_Responsavel.SetDescription(e ? e->name : std::string());
  } else {
    Cls_Search_Generic search;
    search.Table = "employee";
    search.SearchField = "empl_desc";
    search.ReturnField = "empl_pkey";
    search.WHEREClause = "empl_inativo = 0";
    // A cancelled search changes nothing: key stays as passed in and found tells whether the field
    // already held an employee.
    if (!search.ShowSearch("", false) || search.GenericPkey().empty()) {
      found = !perEmpl_Responsavel.Description().empty();
      return;
    }
    const std::optional<crm::Employee> e = store_.employee(search.GenericPkey());
    perEmpl_Responsavel.SetCode(e ? e->code : std::string());
    perEmpl_Responsavel.SetDescription(e ? e->name : std::string());
    key = search.GenericPkey();
  }
  found = !perEmpl_Responsavel.Description().empty();
}

// The description decides whether there is a responsible: a code that matched no employee has
// none, so the answer is empty.
std::string frmCRM_Follow_UP::responsible_key() const {
  if (perEmpl_Responsavel.Description().empty()) return {};
  return Session().CompanyCode + Session().SiteCode + vb::Trim(perEmpl_Responsavel.Code());
}

void frmCRM_Follow_UP::set_responsible(const std::string& employee_key) {
  if (employee_key.empty()) {
    perEmpl_Responsavel.ClearField();
    return;
  }
  const std::optional<crm::Employee> e = store_.employee(employee_key);
  // The first five characters, company and site, are cut off; an eleven-character key leaves the
  // six of the code. A key of five or fewer is shown whole.
  perEmpl_Responsavel.SetCode(employee_key.size() > 5 ? employee_key.substr(5) : employee_key);
  perEmpl_Responsavel.SetDescription(e ? e->name : std::string());
  perEmpl_Responsavel.SetKey(employee_key);
}

// A whole-day event runs from 00:00 of the start date to 00:00 of the next day, so 31 January ends
// on 1 February. Unticking the box keeps these values and only enables the hours, unless the form
// is read-only.
void frmCRM_Follow_UP::chkSemPeriodo_Click() {
  const bool whole = chkSemPeriodo.Value() == 1;
  if (whole) {
    dtpInicio_Hora.SetValue(vb::TimeSerial(0, 0, 0));
    dtpTermino_Hora.SetValue(vb::TimeSerial(0, 0, 0));
    dtpTermino_Data.SetValue(vb::DateAdd("d", 1, dtpInicio_Data.Date()));
  }
  dtpInicio_Hora.SetEnabled(!whole && !read_only_);
  dtpTermino_Hora.SetEnabled(!whole && !read_only_);
}

void frmCRM_Follow_UP::cboCategoria_Click() {
  const int i = cboCategoria.ListIndex();
  if (i <= 0) {
    panCategoria_Color.SetBackColor(ui::kDefaultColor);
    return;
  }
  const long color = store_.category_color(cboCategoria.ItemKey(i));
  panCategoria_Color.SetBackColor(color < 0 ? ui::kDefaultColor : color);
}

// Matches the figure exactly as text: -60 answers 7, the entry for one hour before. A figure not
// offered answers -1.
int frmCRM_Follow_UP::reminder_index(const std::string& figure) const {
  for (int i = 0; i < cboLembrete.ListCount(); ++i)
    if (cboLembrete.ItemKey(i) == figure) return i;
  return -1;
}

// Joins the day of one picker with the time of the other. Both hold full moments after set_dates,
// so each picker's unused half is ignored: 10 March and an hour picker at 2 May 14:30 give 10
// March 14:30.
vb::DateTime frmCRM_Follow_UP::start_time() const {
  const vb::DateTime d = dtpInicio_Data.Date(), t = dtpInicio_Hora.Date();
  return vb::DateTime::from_parts(vb::Year(d), vb::Month(d), vb::Day(d), vb::Hour(t), vb::Minute(t),
                                  vb::Second(t));
}

vb::DateTime frmCRM_Follow_UP::end_time() const {
  const vb::DateTime d = dtpTermino_Data.Date(), t = dtpTermino_Hora.Date();
  return vb::DateTime::from_parts(vb::Year(d), vb::Month(d), vb::Day(d), vb::Hour(t), vb::Minute(t),
                                  vb::Second(t));
}

// The start date goes first: with the whole-day box ticked, its change resets both hours and the
// end date, which the writes after it then set.
void frmCRM_Follow_UP::set_dates(vb::DateTime start, vb::DateTime end) {
  dtpInicio_Data.SetValue(start);
  dtpInicio_Hora.SetValue(start);
  dtpTermino_Data.SetValue(end);
  dtpTermino_Hora.SetValue(end);
}
