/*
 * Shows due reminders in a grid grouped by category and lets the user snooze, discard or open
 * them. fill rebuilds the grid from the rows it is given; selected then reads the first selected
 * record back into its keys, subject and start date, and the single-reminder commands work from
 * that result. Snoozing and discarding go through Cls_CRM_Alert and finish in cmdAtualizar_Click,
 * which calls ShowAlerts and refreshes the detail labels. The active_ flag follows activation,
 * deactivation and unloading.
 */
#include "crm/screens/reminders/frmCRM_Lembretes.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/grid_print.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "crm/events/event_store.h"
#include "crm/screens/event_form/event_form_openers.h"
#include "crm/screens/grid_commands.h"
#include "forms/screens/search/picker_grid.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/screens/common/browser_tools.h"

namespace {

struct Snooze {
  const char* text;
  int minutes;
};
// Half a day is 720 minutes, a week 7 x 1440 = 10080 and a month a flat 30 x 1440 = 43200.
// Form_Load preselects the first entry, so reordering the table can change the default.
const Snooze kSnoozes[] = {
    {"Por 5 Minutos", 5}, {"Por 10 Minutos", 10}, {"Por 15 Minutos", 15},  {"Por 30 Minutos", 30},
    {"Por 1 Hora", 60},   {"Por 1,5 Horas", 90},  {"Por 2 Horas", 120},    {"Por 3 Horas", 180},
    {"Por 4 Horas", 240}, {"Por 5 Horas", 300},   {"Por 6 Horas", 360},    {"Por 7 Horas", 420},
    {"Por 8 Horas", 480}, {"Por 9 Horas", 540},   {"Por 10 Horas", 600},   {"Por 11 Horas", 660},
    {"Por 0,5 Dia", 720}, {"Por 18 Horas", 1080}, {"Por 1 Dia", 1440},     {"Por 2 Dias", 2880},
    {"Por 3 Dias", 4320}, {"Por 4 Dias", 5760},   {"Por 1 Semana", 10080}, {"Por 2 Semanas", 20160},
    {"Por 1 Mês", 43200},
};

// The values double as column numbers, record item positions and indexes into the titles and
// widths in fill; the count of eight is repeated there and in selected.
enum Column { kId, kStart, kCategory, kSubject, kDocument, kRelation, kEventKey, kAlertKey };

// Starts on Sunday because VB's Weekday returns 1 for Sunday by default.
constexpr const char* kDays[] = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                                 "quinta-feira", "sexta-feira",   "sábado"};
constexpr const char* kMonths[] = {"janeiro",  "fevereiro", "março",    "abril",
                                   "maio",     "junho",     "julho",    "agosto",
                                   "setembro", "outubro",   "novembro", "dezembro"};

constexpr const char* kDiscardDetails =
    "Ao descartar um lembrete o sistema não emitirá mais nenhum alerta sobre o evento em "
    "questão, a menos que um novo lembrete seja programado para este mesmo evento.";

}  // namespace

namespace crm {

// Hours 0 to 11 count as morning, 12 to 17 as afternoon and the rest as evening, so 17:59 still
// gives "Boa Tarde" and 18:00 gives "Boa Noite".
std::string greeting(vb::DateTime now, const std::string& login) {
  const int hour = vb::Hour(now);
  const char* part = hour < 12 ? "Bom Dia, " : hour < 18 ? "Boa Tarde, " : "Boa Noite, ";
  return part + vb::UCase(vb::Trim(login));
}

std::string long_start_text(vb::DateTime start) {
  // Weekday and Month count from 1, hence the subtraction: a Monday is 2 and picks index 1, March
  // is 3 and picks index 2. In VB formats nn stands for minutes, since mm is the month.
  return std::string(kDays[vb::Weekday(start) - 1]) + ", " + vb::Format(db::Value(start), "dd") +
         " de " + kMonths[vb::Month(start) - 1] + " de " + std::to_string(vb::Year(start)) +
         " às " + vb::Format(db::Value(start), "hh:nn");
}

}  // namespace crm

frmCRM_Lembretes::frmCRM_Lembretes() : ui::Form("frmCRM_Lembretes") {
  SetCaption("VoqMarn 5.0 - Lembretes de Eventos CRM e Follow-Up");
  cmdExpand.SetToolTipText("Expandir grupos");
  cmdCollapse.SetToolTipText("Recolher grupos");
  cmdExportCSV.SetToolTipText("Exportar para arquivo tipo CSV");
  cmdRptPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  rptAlertas.SelectionChanged = [this] { show_details(); };
  // The clicked row is ignored; the details command reads the grid's selection instead.
  rptAlertas.RowDblClick = [this](ui::ReportRow&, ui::ReportRecordItem*) { cmdDetalhes_Click(); };
  cmdAtualizar.Click = [this] { cmdAtualizar_Click(); };
  cmdAdiar.Click = [this] { cmdAdiar_Click(); };
  cmdDescartar.Click = [this] { cmdDescartar_Click(); };
  cmdDescartar_Tudo.Click = [this] { cmdDescartar_Tudo_Click(); };
  cmdDetalhes.Click = [this] { cmdDetalhes_Click(); };
  cmdExpand.Click = [this] { crm::expand_groups(rptAlertas); };
  cmdCollapse.Click = [this] { crm::collapse_groups(rptAlertas); };
  cmdExportCSV.Click = [this] { cmdExportCSV_Click(); };
  cmdRptPreview.Click = [this] { cmdRptPreview_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  ui::Placement(*this)
      .wide(lblSaudacao)
      .wide(Label2)
      .row()
      .field(cmdExpand)
      .field(cmdCollapse)
      .field(cmdExportCSV)
      .field(cmdRptPreview)
      .field(cmdAtualizar)
      .done()
      .wide(rptAlertas)
      .wide(lblAssunto)
      .wide(lblInicio)
      .row()
      .field("Adiar:", cboAdiar)
      .field(cmdAdiar)
      .field(cmdDescartar)
      .field(cmdDescartar_Tudo)
      .field(cmdDetalhes)
      .done()
      .buttons({cmdFechar});
}

void frmCRM_Lembretes::Form_Load() {
  Voq_Proc::CenterForm(*this);
  lblSaudacao.SetCaption(crm::greeting(Marn_Generic::GetServerDate(), Session().UserLogin));
  cboAdiar.Clear();
  for (const Snooze& s : kSnoozes) {
    cboAdiar.AddItem(s.text);
    // The minutes travel as the entry's key, "90" for "Por 1,5 Horas", and cmdAdiar_Click turns
    // them back into a number.
    cboAdiar.SetItemKey(cboAdiar.NewIndex(), std::to_string(s.minutes));
  }
  cboAdiar.SetListIndex(0);
  forms::search::shared_grid_look(rptAlertas);
}

void frmCRM_Lembretes::Form_Activate() {
  active_ = true;
  show_details();
}

void frmCRM_Lembretes::Form_Deactivate() { active_ = false; }

// Clears the flag as well, so closing the form does not depend on a deactivation arriving first.
void frmCRM_Lembretes::Form_Unload(int&) { active_ = false; }

void frmCRM_Lembretes::fill(const std::vector<crm::DueReminder>& rows) {
  rptAlertas.Records().DeleteAll();
  rptAlertas.Columns().DeleteAll();
  // The category is added to the group order again on each fill, so the earlier grouping has to go
  // first.
  rptAlertas.GroupsOrder().DeleteAll();
  const char* titles[] = {"ID",        "Início",      "Categoria", "Assunto",
                          "Documento", "Relação Com", "",          ""};
  const int widths[] = {5, 18, 10, 48, 11, 18, 0, 0};
  for (int i = 0; i < 8; ++i) {
    ui::ReportColumn& c = rptAlertas.Columns().Add(i, titles[i], widths[i] * 10);
    // The category is hidden as a column because it becomes the group heading below; the two keys
    // are there for the commands, not for the user.
    if (i == kEventKey || i == kAlertKey || i == kCategory) c.SetVisible(false);
    if (i == kStart || i == kDocument) {
      c.SetAlignment(2);
      c.SetHeaderAlignment(2);
    }
  }
  rptAlertas.GroupsOrder().Add(rptAlertas.Columns().Column(kCategory));
  for (const crm::DueReminder& r : rows) {
    ui::ReportRecord& record = rptAlertas.Records().Add();
    record.AddItem(db::Value(r.id));
    // The value stays a date, which selected reads back with to_date; only the caption is
    // formatted text.
    record.AddItem(db::Value(r.start))
        .SetCaption(vb::Format(db::Value(r.start), "dd/mm/yyyy hh:nn"));
    record.AddItem(db::Value(r.category));
    record.AddItem(db::Value(r.subject));
    record.AddItem(db::Value(r.document));
    record.AddItem(db::Value(r.relation));
    record.AddItem(db::Value(r.event_key));
    record.AddItem(db::Value(r.alert_key));
  }
  rptAlertas.Populate();
  rptAlertas.Redraw();
}

int frmCRM_Lembretes::reminder_count() const {
  return const_cast<ui::ReportControl&>(rptAlertas).Records().Count();
}

std::optional<frmCRM_Lembretes::Selected> frmCRM_Lembretes::selected() const {
  const ui::ReportRecord* r =
      forms::search::first_selected_record(const_cast<ui::ReportControl&>(rptAlertas));
  // No selection, or a record shorter than the eight items fill adds, yields nullopt, on which the
  // single-reminder commands do nothing.
  if (!r || r->ItemCount() < 8) return std::nullopt;
  return Selected{r->Item(kSubject).Value().text_or_empty(),
                  r->Item(kEventKey).Value().text_or_empty(),
                  r->Item(kAlertKey).Value().text_or_empty(), r->Item(kStart).Value().to_date()};
}

// Blanks both labels when nothing is selected, so the details of a removed reminder do not linger.
void frmCRM_Lembretes::show_details() {
  const std::optional<Selected> s = selected();
  lblAssunto.SetCaption(s ? s->subject : std::string());
  lblInicio.SetCaption(s ? "Início: " + crm::long_start_text(s->start) : std::string());
}

void frmCRM_Lembretes::cmdAtualizar_Click() {
  crm::ShowAlerts(false);
  show_details();
}

void frmCRM_Lembretes::cmdAdiar_Click() {
  const std::optional<Selected> s = selected();
  // ItemKey and stoi below need a chosen entry.
  if (!s || cboAdiar.ListIndex() < 0) return;
  Cls_CRM_Alert().snooze(s->alert_key, std::stoi(cboAdiar.ItemKey(cboAdiar.ListIndex())));
  cmdAtualizar_Click();
}

// An answer other than yes counts as a refusal.
bool frmCRM_Lembretes::ask_discard(const std::string& instruction, const std::string& content) {
  return Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, kDiscardDetails,
                                  core::kAppTitle, Voq_Proc::kTaskDialogFooter,
                                  Voq_Proc::kTaskYesNo, Voq_Proc::kTaskIconWarning,
                                  Voq_Proc::kTaskIconInformation) == Voq_Proc::kTaskYes;
}

void frmCRM_Lembretes::cmdDescartar_Click() {
  const std::optional<Selected> s = selected();
  if (!s) return;
  if (!ask_discard("Descartar Lembrete", "Deseja descartar este lembrete?")) return;
  Cls_CRM_Alert().discard({s->alert_key});
  cmdAtualizar_Click();
}

void frmCRM_Lembretes::cmdDescartar_Tudo_Click() {
  if (rptAlertas.Records().Count() == 0) return;
  if (!ask_discard("Descartar Todos", "Deseja descartar todos os lembretes?")) return;
  std::vector<std::string> keys;
  // Keys are gathered after the answer and from every record in the grid, whatever is selected,
  // then go to discard in one call.
  for (int i = 0; i < rptAlertas.Records().Count(); ++i)
    keys.push_back(rptAlertas.Records().Record(i).Item(kAlertKey).Value().text_or_empty());
  Cls_CRM_Alert().discard(keys);
  cmdAtualizar_Click();
}

void frmCRM_Lembretes::cmdDetalhes_Click() {
  const std::optional<Selected> s = selected();
  // The event may have been deleted since the grid was filled, so its existence is checked before
  // the form opens.
  if (!s || !crm::EventStore().exists(s->event_key)) return;
  crm::open_saved_event(1, s->event_key);
}

void frmCRM_Lembretes::cmdExportCSV_Click() { crm::export_grid(rptAlertas, tskDialog); }

void frmCRM_Lembretes::cmdRptPreview_Click() {
  // The title carries the server time of the printing, not that of the last fill.
  grid_print::print_grid(
      rptAlertas, "Lembretes de Eventos CRM e Follow-Up às " +
                      vb::Format(db::Value(Marn_Generic::GetServerDate()), "dd/mm/yyyy hh:nn:ss"));
}
