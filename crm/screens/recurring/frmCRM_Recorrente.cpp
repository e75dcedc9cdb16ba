/*
 * Collects models, customers and date rules from the form and passes them to the store, which
 * writes the events. open_recurring_events drives the form: it loads it, adds the customers, fills
 * the grid through VoqLoad and shows it modally. The grid offers two separate choices: ticked
 * boxes feed cmdOk_Click through checked_models, while the selected row is the one
 * cmdExcluir_Click deletes. Creating or deleting a model rebuilds the grid through VoqLoad.
 */
#include "crm/screens/recurring/frmCRM_Recorrente.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "crm/events/Cls_CRM.h"
#include "crm/screens/event_form/event_form_openers.h"
#include "forms/screens/search/picker_grid.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace {

// The values index both the columns and the items of a record; kKey comes last, which lets
// cmdExcluir_Click use it to test that a record is complete.
enum Column { kMark, kSubject, kCategory, kResponsible, kKey };

// Returns void so that a void handler can warn and leave in one return statement.
void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

}  // namespace

frmCRM_Recorrente::frmCRM_Recorrente() : ui::Form("frmCRM_Recorrente") {
  SetCaption("Geração de Evento Recorrente");
  txtDias.SetValue(1);
  cmdNovo.Click = [this] { cmdNovo_Click(); };
  cmdExcluir.Click = [this] { cmdExcluir_Click(); };
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  ui::Placement(grpLabel)
      .field("Data do Primeiro Evento gerado:", dtpDateStart)
      .field("Data Limite para Último Evento:", dtpDateEnd)
      .row()
      .field(lblPeriodicidade)
      .field(optPeriodo_Semanal)
      .field(optPeriodo_Quinzenal)
      .field(optPeriodo_Mensal)
      .field(optPeriodo_NaoPossui)
      .field(txtDias)
      .field(lblDias)
      .done()
      .wide(chkDesviar_Sabado)
      .wide(chkDesviar_Domingo);
  ui::Placement(*this)
      .wide(Label1)
      .wide(rptEventos)
      .row()
      .field(cmdNovo)
      .field(cmdExcluir)
      .done()
      .wide(grpLabel)
      .buttons({cmdOk, cmdFechar});
}

void frmCRM_Recorrente::Form_Load() {
  Voq_Proc::CenterForm(*this);
  const vb::DateTime now = Marn_Generic::GetServerDate();
  // Both dates start on the same day, which cmdOk_Click refuses, so the user has to change the
  // range before generating.
  dtpDateStart.SetValue(now);
  dtpDateEnd.SetValue(now);
  forms::search::shared_grid_look(rptEventos);
}

// Rebuilds every record with a fresh box, so ticks made before a model was created or deleted are
// lost on the reload.
void frmCRM_Recorrente::VoqLoad() {
  rptEventos.Records().DeleteAll();
  rptEventos.Columns().DeleteAll();
  rptEventos.Columns().Add(kMark, "S", 50);
  rptEventos.Columns().Add(kSubject, "Assunto", 350);
  rptEventos.Columns().Add(kCategory, "Categoria", 300);
  rptEventos.Columns().Add(kResponsible, "Responsável", 300);
  rptEventos.Columns().Add(kKey, "crmf_pkey", 0).SetVisible(false);
  for (const crm::RecurringModel& m : store_.models()) {
    ui::ReportRecord& r = rptEventos.Records().Add();
    r.AddItem(db::Value(std::string())).SetHasCheckbox(true);
    r.AddItem(db::Value(m.subject));
    r.AddItem(db::Value(m.category));
    r.AddItem(db::Value(m.responsible));
    r.AddItem(db::Value(m.key));
  }
  rptEventos.Populate();
}

std::vector<std::string> frmCRM_Recorrente::checked_models() const {
  std::vector<std::string> keys;
  auto& grid = const_cast<ui::ReportControl&>(rptEventos);
  for (int i = 0; i < grid.Records().Count(); ++i) {
    const ui::ReportRecord& r = grid.Records().Record(i);
    if (r.Item(kMark).Checked()) keys.push_back(r.Item(kKey).Value().text_or_empty());
  }
  return keys;
}

void frmCRM_Recorrente::cmdNovo_Click() {
  const vb::DateTime now = Marn_Generic::GetServerDate();
  // The proposed event lasts one hour, 14:30 to 15:30 for example, and the list is reloaded only
  // when the opener reports true.
  if (crm::open_new_event({.start = now, .end = vb::DateAdd("h", 1, now), .recurring = true}))
    VoqLoad();
}

void frmCRM_Recorrente::cmdExcluir_Click() {
  const ui::ReportRecord* r = forms::search::first_selected_record(rptEventos);
  if (!r || r->ItemCount() <= kKey) return;
  const std::string key = r->Item(kKey).Value().text_or_empty();
  if (key.empty()) return;
  // A model is its owner's to delete.
  if (vb::UCase(store_.owner_of(key)) != vb::UCase(Session().UserKey)) {
    warn("Somente o dono do evento pode excluí-lo.");
    return;
  }
  if (Cls_CRM().Delete_Event(key)) VoqLoad();
}

// Each check warns and returns with the form still open, so nothing is written until all of them
// and the confirmation have passed.
void frmCRM_Recorrente::cmdOk_Click() {
  const std::vector<std::string> models = checked_models();
  if (models.empty())
    return warn(
        "Selecione um evento de modelo primeiro. Se desejar, clique em Novo para gerar um novo "
        "modelo.");
  crm::SeriesRequest request;
  request.periodicity = optPeriodo_Semanal.Value()     ? crm::Periodicity::Weekly
                        : optPeriodo_Quinzenal.Value() ? crm::Periodicity::Fortnightly
                        : optPeriodo_Mensal.Value()    ? crm::Periodicity::Monthly
                        : optPeriodo_NaoPossui.Value() ? crm::Periodicity::EveryNDays
                                                       : crm::Periodicity::None;
  if (request.periodicity == crm::Periodicity::None)
    return warn("Informe a periodicidade primeiro.");
  request.first = dtpDateStart.Date();
  request.limit = dtpDateEnd.Date();
  // DateDiff counts days here: the same day gives 0 and is refused, the next day gives 1 and
  // passes.
  if (vb::DateDiff("d", request.first, request.limit) <= 0)
    return warn(
        "A data limite para geração dos eventos deve ser maior qua a data do primeiro "
        "evento.");
  request.days = static_cast<int>(txtDias.Value());
  // The day count is tested only for the custom period, so a 0 left in the box does not block a
  // weekly series.
  if (request.periodicity == crm::Periodicity::EveryNDays && request.days <= 0)
    return warn("Informe um número de dias maior que zero para a periodicidade personalizada.");
  if (customers_.empty())
    return warn("Nenhum cliente foi informado para receber os eventos recorrentes.");
  request.saturday_to_monday = chkDesviar_Sabado.Value() == 1;
  request.sunday_to_monday = chkDesviar_Domingo.Value() == 1;
  if (ui::MsgBox("Confirma geração dos eventos?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  long written = 0;
  try {
    // Scoped to the try block, so the pointer object is destroyed before the catch handler shows
    // its message.
    ui::BusyPointer busy;
    written = store_.generate(models, crm::series_dates(request), customers_);
  } catch (const std::exception& e) {
    warn(std::string("Os eventos recorrentes não foram gerados: nenhum evento foi gravado.\n") +
         e.what());
    return;
  }
  // A run that writes nothing without throwing is reported apart from a failure and leaves the
  // form open.
  if (written == 0) return warn("Nenhum evento foi gerado: os modelos marcados não existem mais.");
  ui::MsgBox("Eventos recorrentes gerados com sucesso!", ui::vbInformation, core::kAppTitle);
  Unload();
}

namespace crm {

void open_recurring_events(const std::vector<std::string>& customer_keys) {
  frmCRM_Recorrente form;
  form.Load();
  for (const std::string& k : customer_keys) form.Add_Customer(k);
  if (form.CountCustomer() == 0) return;
  form.VoqLoad();
  form.ShowModal();
  // The form may already have unloaded itself through cmdFechar or a successful cmdOk_Click, so it
  // is unloaded here only if still loaded.
  if (form.loaded()) form.Unload();
}

}  // namespace crm
