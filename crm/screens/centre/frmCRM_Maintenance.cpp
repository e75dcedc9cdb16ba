/*
 * Runs the event centre: a page of filters and three views, a calendar, an event grid and a grid
 * of recurring models. The filter controls are gathered into one structure that feeds both the
 * calendar and the event grid, and changing tab rereads the view shown. Details and deletion start
 * from the event key that the current view yields for its selection. Calendar edits arrive as
 * control events, where two flags separate the form's own changes from the user's. Deletions check
 * the user's right before asking and again under a row lock.
 */
#include "crm/screens/centre/frmCRM_Maintenance.h"

#include <algorithm>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/forms/window_state.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/grids/grid_print.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/user_settings.h"
#include "core/text/voq_proc_text.h"
#include "crm/events/Cls_CRM.h"
#include "crm/events/event_store.h"
#include "crm/screens/event_form/event_form_openers.h"
#include "crm/screens/grid_commands.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/picker_grid.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/screens/common/browser_tools.h"
#include "security/rights/Cls_Security.h"

using crm::CentreKind;

namespace {

// The order is a contract between three places: kSpecs is indexed by these values, the grid
// columns are added under them, and fill() adds the items of each record in the same sequence. A
// new column has to be inserted at the same position in all three, or values end up under the
// wrong caption and lookups such as kKey read another field.
enum Column {
  kMark,
  kLocked,
  kReminder,
  kArchived,
  kId,
  kDocument,
  kRelation,
  kStart,
  kEnd,
  kSubject,
  kResponsible,
  kCustomer,
  kCategory,
  kOwner,
  kSupplier,
  kMemo,
  kConcluded,
  kKey,
  kColour,
  kOwnerKey,
  kArchivedFlag,
  kFullDate,
  kOrderType,
  kColumns
};

// Shown and offered by the field chooser, in the event grid and in the recurring grid.
struct ColumnSpec {
  const char* caption;
  // In tens of the grid's width unit: fill() multiplies it by ten, so 17 becomes 170.
  int width;
  bool shown;
  bool recurring_shown;
  bool chooser;
  bool recurring_chooser;
};
// The entries named after database columns are hidden in both grids and not offered by the
// chooser. They carry data that the code reads back from a record, such as the event key and the
// archived flag.
const ColumnSpec kSpecs[kColumns] = {
    {"S", 2, true, false, true, false},
    {"C", 2, true, false, true, false},
    {"L", 2, true, true, true, true},
    {"A", 2, true, false, true, false},
    {"ID", 4, true, false, true, false},
    {"Documento", 7, true, false, true, false},
    {"Relação Com", 10, true, false, true, false},
    {"Início", 10, true, false, true, false},
    {"Fim", 10, true, false, true, false},
    {"Assunto", 10, true, true, true, true},
    {"Responsável", 8, true, true, true, true},
    {"Cliente Fantasia", 17, true, false, true, false},
    {"Categoria", 8, true, true, true, true},
    {"Proprietário (Owner)", 8, true, true, true, true},
    {"Fornecedor Fantasia", 10, false, false, true, false},
    {"Observações", 10, false, false, true, true},
    {"crmf_concluido", 0, false, false, false, false},
    {"crmf_pkey", 0, false, false, false, false},
    {"crmc_color", 0, false, false, false, false},
    {"crmf_owner_cuse_fkey", 0, false, false, false, false},
    {"crmf_arquivo_morto", 0, false, false, false, false},
    {"Data Completa", 10, false, false, true, false},
    {"Tipo de Pedido", 10, false, false, true, true},
};

struct KindEntry {
  const char* text;
  CentreKind kind;
};
const KindEntry kKinds[] = {
    {"<TODOS>", CentreKind::All},
    {"Lançados Livremente", CentreKind::Free},
    {"Atrelados a Clientes", CentreKind::Customer},
    {"Atrelados a Fornecedores", CentreKind::Supplier},
    {"Atrelados a Nota Fiscal", CentreKind::Invoice},
    {"Atrelados a Orçamentos", CentreKind::Budget},
    {"Atrelados a Ordens de Serviço", CentreKind::ServiceOrder},
    {"Atrelados a Ordens de Produção", CentreKind::ProductionOrder},
    {"Atrelados a Pedidos de Venda (Todos)", CentreKind::SellOrderAll},
    {"Atrelados a Pedidos de Venda (Pendentes)", CentreKind::SellOrderPending},
    {"Atrelados a Pedidos de Compra", CentreKind::BuyOrder},
};

// In this format "nn" stands for minutes, since "mm" is the month. A missing date gives an empty
// text.
std::string when_text(const std::optional<vb::DateTime>& d) {
  return d ? vb::Format(db::Value(*d), "dd/mm/yyyy hh:nn") : std::string();
}

void fill_list(ui::ComboBox& list, const char* first, const std::vector<crm::ListEntry>& rows) {
  list.Clear();
  list.AddItem(first);
  for (const crm::ListEntry& e : rows) {
    list.AddItem(e.text);
    // The key is attached at NewIndex, the position of the entry just added. The first entry gets
    // none, which is why chosen_key() treats it as no choice.
    list.SetItemKey(list.NewIndex(), e.key);
  }
  list.SetListIndex(0);
}

std::string chosen_key(const ui::ComboBox& list) {
  // Both index 0, the general entry, and -1, nothing selected, give an empty key.
  return list.ListIndex() > 0 ? list.ItemKey(list.ListIndex()) : std::string();
}

}  // namespace

frmCRM_Maintenance::frmCRM_Maintenance() : ui::Form("frmCRM_Maintenance") {
  SetCaption("Central de Eventos de CRM e Follow-Up");
  tabCRM.SetTabCaption(kFiltros, "Filtros");
  tabCRM.SetTabCaption(kAgenda, "Agenda");
  tabCRM.SetTabCaption(kAnalitico, "Analítico");
  tabCRM.SetTabCaption(kRecorrentes, "Eventos Recorrentes");
  chkRiscar_Concluidos.SetValue(1);
  perCustomer.SetCodeWidth(6);
  cmdRptPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  cmdCollapse.SetToolTipText("Recolher grupos");
  cmdExpand.SetToolTipText("Expandir grupos");
  cmdField.SetToolTipText("Personalizar exibição de campos");
  cmdMarcar.SetToolTipText("Marcar Todos os Registros");
  cmdDesmarcar.SetToolTipText("Desmarcar Todos os Registros");
  cmdExportCSV.SetToolTipText("Exportar para arquivo tipo CSV");
  cmdNovo.Click = [this] { cmdNovo_Click(); };
  cmdDetalhes.Click = [this] { cmdDetalhes_Click(); };
  cmdExcluir.Click = [this] { cmdExcluir_Click(); };
  cmdArquivo.Click = [this] { Alternar_Arquivo_Morto(); };
  cmdSair.Click = [this] { Unload(); };
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  cmdMarcar.Click = [this] { cmdMarcar_Click(); };
  cmdField.Click = [this] { frmFieldChooser::ShowFor(*this, rptCRM); };
  cmdDesmarcar.Click = [this] { cmdDesmarcar_Click(); };
  cmdCollapse.Click = [this] { crm::collapse_groups(rptCRM); };
  cmdExpand.Click = [this] { crm::expand_groups(rptCRM); };
  cmdExportCSV.Click = [this] { crm::export_grid(rptCRM, tskDialog); };
  cmdRptPreview.Click = [this] { grid_print::print_grid(rptCRM, "Eventos de CRM e Follow-Up"); };
  // Ticking the box rereads the grid, and the drawing hook further down then applies or omits the
  // strike-out for each row.
  chkRiscar_Concluidos.Click = [this] { RefreshGrid(rptCRM); };
  chkPreviewMode.Click = [this] { rptCRM.SetPreviewMode(chkPreviewMode.Value() == 1); };
  tabCRM.TabClick = [this](int) { tabCRM_Click(); };
  rptCRM.SelectionChanged = [this] { UpdateCommands(); };
  rptRecorrente.SelectionChanged = [this] { UpdateCommands(); };
  rptCRM.RowDblClick = [this](ui::ReportRow&, ui::ReportRecordItem*) { cmdDetalhes_Click(); };
  cmdPrint_Calendar.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  cmdPrint_Calendar_Retrato.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  cmdPrint_Calendar.Click = [this] { PrintCalendar(true); };
  cmdPrint_Calendar_Retrato.Click = [this] { PrintCalendar(false); };
  // The date box and the calendar drive each other: a new date moves the calendar, and a moved
  // calendar updates the date box.
  dtpCalendar.Change = [this] { cldCalendar.ShowDay(dtpCalendar.Date()); };
  cldCalendar.ViewChanged = [this] {
    // The date is set only when it differs from the day shown. Without the test the two handlers
    // could keep calling each other.
    if (dtpCalendar.Date().date_part().micros() != cldCalendar.ShownDay().micros())
      dtpCalendar.SetValue(cldCalendar.ShownDay());
  };
  cldCalendar.DblClick = [this] { cldCalendar_DblClick(); };
  cldCalendar.SelectionChanged = [this] { UpdateCommands(); };
  cldCalendar.IsEditOperationDisabled = [this](int op, bool& disabled) {
    cldCalendar_IsEditOperationDisabled(op, disabled);
  };
  cldCalendar.EventChanged = [this](ui::CalendarEvent& e) { cldCalendar_EventChanged(e); };
  cldCalendar.EventAdded = [this](ui::CalendarEvent& e) { cldCalendar_EventAdded(e); };
  cldCalendar.EventDeleted = [this](ui::CalendarEvent& e) { cldCalendar_EventDeleted(e); };
  rptCRM.BeforeDrawRow = [this](ui::ReportRow& row, ui::ReportRecordItem&,
                                ui::ReportRowMetrics& metrics) {
    // Group rows have no record behind them, so that has to be tested before the concluded flag is
    // read.
    if (!row.Record() || chkRiscar_Concluidos.Value() != 1) return;
    if (row.Record()->Item(kConcluded).Value().to_bool()) {
      metrics.ForeColor = ui::RGB(128, 128, 128);
      metrics.FontStrikeOut = true;
    }
  };
  perCustomer.Search = [this](std::string& key, bool& found, int mode) {
    perCustomer_Search(key, found, mode);
  };
  lay_out();
  // Each group of options is its own once the frames hold them.
  optInicio.SetValue(true);
  optEvento_NaoConcluidos.SetValue(true);
  optQuando_Todos.SetValue(true);
  optPrioridade_Todos.SetValue(true);
}

void frmCRM_Maintenance::lay_out() {
  ui::Placement(fraID).field(txtID);
  ui::Placement(fraEntidade).field(cboEntidade);
  ui::Placement(fraCliente).wide(perCustomer);
  ui::Placement(fraPeriodo).row().field(optInicio).field(optTermino).done().wide(drgAbertura);
  ui::Placement(fraAndamento)
      .row()
      .field(optEvento_Todos)
      .field(optEvento_Concluidos)
      .field(optEvento_NaoConcluidos);
  ui::Placement(fraQuando)
      .row()
      .field(optQuando_Todos)
      .field(optQuando_Futuros)
      .field(optQuando_Vencidos);
  ui::Placement(fraPrioridade)
      .row()
      .field(optPrioridade_Todos)
      .field(optPrioridade_Alta)
      .field(optPrioridade_Baixa);
  ui::Placement(fraTexto).field("Assunto:", txtAssunto).field("Local:", txtLocal);
  ui::Placement(fraPessoas)
      .field("Responsável:", cboEmployee)
      .field("Dono:", cboOwner)
      .field("Categoria:", cboCategoria)
      .field("Anotação contém:", txtAnotacao);
  ui::Placement(tabCRM, kFiltros)
      .row()
      .field(fraID)
      .field(fraEntidade)
      .field(fraCliente)
      .done()
      .row()
      .field(fraPeriodo)
      .field(fraAndamento)
      .done()
      .row()
      .field(fraQuando)
      .field(fraPrioridade)
      .done()
      .row()
      .field(fraTexto)
      .field(fraPessoas)
      .done()
      .buttons({cmdLimpar});
  ui::Placement(panPrint).row().field(cmdPrint_Calendar).field(cmdPrint_Calendar_Retrato);
  ui::Placement(tabCRM, kAgenda)
      .row()
      .field("Dia:", dtpCalendar)
      .field(panPrint)
      .done()
      .wide(cldCalendar);
  ui::Placement(tabCRM, kAnalitico)
      .row()
      .field(chkPreviewMode)
      .field(chkRiscar_Concluidos)
      .field(cmdRptPreview)
      .field(cmdCollapse)
      .field(cmdExpand)
      .field(cmdField)
      .field(cmdMarcar)
      .field(cmdDesmarcar)
      .field(cmdExportCSV)
      .done()
      .wide(rptCRM)
      .wide(lblLegenda);
  ui::Placement(tabCRM, kRecorrentes).wide(rptRecorrente);
  ui::Placement(*this)
      .row()
      .field(cmdNovo)
      .field(cmdDetalhes)
      .field(cmdExcluir)
      .field(cmdArquivo)
      .field(cmdSair)
      .done()
      .wide(tabCRM);
}

void frmCRM_Maintenance::Form_Load() {
  // No events are read on loading; only the filter lists are filled. The views are filled when a
  // tab is clicked or when a command refreshes them.
  core::RestoreWindowState(*this);
  for (ui::ReportControl* g : {&rptCRM, &rptRecorrente}) forms::search::shared_grid_look(*g);
  fill_lists();
  UpdateCommands();
}

void frmCRM_Maintenance::Form_Unload(int&) { core::SaveWindowState(*this); }

void frmCRM_Maintenance::fill_lists() {
  cboEntidade.Clear();
  for (const KindEntry& k : kKinds) cboEntidade.AddItem(k.text);
  cboEntidade.SetListIndex(0);
  fill_list(cboEmployee, "<TODOS>", store_.active_employees());
  fill_list(cboOwner, "<TODOS>", store_.active_users());
  fill_list(cboCategoria, "<NÃO CATEGORIZADO>", store_.categories());
}

// Reads the filter controls afresh at each call, so a change to a filter takes effect at the next
// refresh of a view and not while it is being typed.
crm::CentreFilters frmCRM_Maintenance::filters() const {
  crm::CentreFilters f;
  f.id = static_cast<long>(txtID.Value());
  const int kind = cboEntidade.ListIndex();
  // Index 0 and -1 both leave the kind at its default. The upper bound keeps the lookup inside
  // kKinds.
  if (kind > 0 && kind < static_cast<int>(std::size(kKinds))) f.kind = kKinds[kind].kind;
  for (const ui::PersistEntry& e : perCustomer.entries()) f.customers.push_back(e.key);
  f.by_end = optTermino.Value();
  f.from = drgAbertura.StartDate();
  f.to = drgAbertura.EndDate();
  // In each of these option groups the last branch is the fallback, so when neither of the tested
  // buttons is on the filter is "All".
  f.progress = optEvento_Concluidos.Value()      ? crm::CentreFilters::Progress::Concluded
               : optEvento_NaoConcluidos.Value() ? crm::CentreFilters::Progress::Open
                                                 : crm::CentreFilters::Progress::All;
  f.when = optQuando_Futuros.Value()    ? crm::CentreFilters::When::Future
           : optQuando_Vencidos.Value() ? crm::CentreFilters::When::Overdue
                                        : crm::CentreFilters::When::All;
  f.priority = optPrioridade_Alta.Value()    ? crm::CentreFilters::Priority::High
               : optPrioridade_Baixa.Value() ? crm::CentreFilters::Priority::Low
                                             : crm::CentreFilters::Priority::All;
  f.subject = txtAssunto.Text();
  f.place = txtLocal.Text();
  f.memo = txtAnotacao.Text();
  f.responsible = chosen_key(cboEmployee);
  f.owner = chosen_key(cboOwner);
  f.category = chosen_key(cboCategoria);
  return f;
}

// Rebuilds the grid from nothing, columns and grouping included. Ticks, groups and columns the
// user has rearranged are therefore lost at each refresh. `full` selects the event grid's layout,
// with tick boxes and preview texts; without it the narrower set of the recurring grid is shown.
void frmCRM_Maintenance::fill(ui::ReportControl& grid, const std::vector<crm::CentreRow>& rows,
                              bool full) {
  grid.Records().DeleteAll();
  grid.Columns().DeleteAll();
  grid.GroupsOrder().DeleteAll();
  for (int i = 0; i < kColumns; ++i) {
    const ColumnSpec& s = kSpecs[i];
    const bool shown = full ? s.shown : s.recurring_shown;
    // All columns are added even when hidden, because the column index must match the item index
    // in each record.
    ui::ReportColumn& c = grid.Columns().Add(i, s.caption, s.width * 10, i > kArchived);
    c.SetVisible(shown);
    c.SetShowInFieldChooser(full ? s.chooser : s.recurring_chooser);
    if (i == kId || i == kDocument || i == kStart || i == kEnd || i <= kArchived) {
      c.SetAlignment(2);
      c.SetHeaderAlignment(2);
    }
  }
  const std::string user = Session().UserKey;
  for (const crm::CentreRow& r : rows) {
    ui::ReportRecord& record = grid.Records().Add();
    // From here on each AddItem fills the next position of the Column enum. The concluded flag,
    // for example, is the seventeenth item and so lands on index 16, which is kConcluded.
    record.AddItem().SetHasCheckbox(full);
    // This marks events owned by somebody else, comparing the keys without regard to case. It is
    // only a display: whether a change is allowed is decided by change_refusal, whose rules are
    // different.
    record.AddItem().SetCaption(vb::UCase(r.owner_key) != vb::UCase(user) ? "X" : "");
    record.AddItem().SetCaption(r.reminded ? "X" : "");
    record.AddItem().SetCaption(r.archived ? "X" : "");
    record.AddItem(db::Value(r.id));
    record.AddItem(db::Value(r.document));
    record.AddItem(db::Value(r.relation));
    // The cell keeps the date itself as its value and the formatted text as its caption. A missing
    // date is a null value with an empty caption.
    record.AddItem(r.start ? db::Value(*r.start) : db::Value::null())
        .SetCaption(when_text(r.start));
    record.AddItem(r.end ? db::Value(*r.end) : db::Value::null()).SetCaption(when_text(r.end));
    record.AddItem(db::Value(r.subject));
    record.AddItem(db::Value(r.responsible));
    record.AddItem(db::Value(r.customer_alias));
    record.AddItem(db::Value(r.category));
    record.AddItem(db::Value(r.owner_name));
    record.AddItem(db::Value(r.supplier_alias));
    record.AddItem(db::Value(r.memo));
    record.AddItem(db::Value(r.concluded));
    record.AddItem(db::Value(r.event_key));
    record.AddItem(db::Value(r.category_color));
    record.AddItem(db::Value(r.owner_key));
    record.AddItem(db::Value(r.archived));
    // "dddddd" is the long date format of the regional settings, and the text is worked out here
    // once for each row.
    record.AddItem(db::Value(r.start ? vb::Format(db::Value(*r.start), "dddddd") : std::string()));
    record.AddItem(db::Value(r.order_type));
    if (full) record.SetPreviewText(r.memo);
    // Each row in its category's colour.
    if (r.category_color >= 0)
      for (int i = 0; i < record.ItemCount(); ++i) record.Item(i).SetBackColor(r.category_color);
  }
  // The preview tick box belongs to the event grid only; the recurring grid has its preview mode
  // switched off at each fill.
  grid.SetPreviewMode(&grid == &rptCRM && chkPreviewMode.Value() == 1);
  grid.Populate();
}

void frmCRM_Maintenance::RefreshGrid(ui::ReportControl& grid) {
  ui::BusyPointer busy;
  const std::string user = Session().UserKey;
  // The grid's identity decides the query. The recurring models are read for the user alone,
  // without the filter page.
  if (&grid == &rptRecorrente)
    fill(grid, store_.recurring(user), false);
  else
    fill(grid, store_.events(filters(), user), true);
  // Refilling removes the records and with them the selection, so the commands have to be enabled
  // or disabled again.
  UpdateCommands();
}

void frmCRM_Maintenance::refresh_current() {
  switch (tabCRM.Tab()) {
    case kAgenda:
      return RefreshCalendar();
    case kAnalitico:
      return RefreshGrid(rptCRM);
    case kRecorrentes:
      return RefreshGrid(rptRecorrente);
    // The filter page shows no events and has nothing to reread.
    default:
      return;
  }
}

void frmCRM_Maintenance::tabCRM_Click() {
  refresh_current();
  // Needed for the filter page, where refresh_current() does nothing and the commands would keep
  // their state from the previous tab.
  UpdateCommands();
}

// Gives the key of the event selected in the current view, or an empty text when there is none.
// The command handlers rely on that empty text to do nothing.
std::string frmCRM_Maintenance::selected_event() const {
  const int tab = tabCRM.Tab();
  if (tab == kFiltros) return {};
  if (tab == kAgenda) {
    const ui::CalendarEvent* e = cldCalendar.FindEvent(cldCalendar.SelectedEvent());
    // Calendar items carry the database key as a custom property; the control's own event id is a
    // different number.
    return e ? e->CustomProperty("crmf_pkey") : std::string();
  }
  // The search helper takes a grid that is not const, hence the cast in a method that changes
  // nothing itself.
  auto& grid = const_cast<ui::ReportControl&>(tab == kAnalitico ? rptCRM : rptRecorrente);
  const ui::ReportRecord* r = forms::search::first_selected_record(grid);
  // The count is tested first, so a record with fewer items is not read past its end.
  return r && r->ItemCount() > kKey ? r->Item(kKey).Value().text_or_empty() : std::string();
}

void frmCRM_Maintenance::UpdateCommands() {
  const bool selected = !selected_event().empty();
  cmdDetalhes.SetEnabled(selected);
  cmdExcluir.SetEnabled(selected);
  // Archiving works on ticked rows, and only the event grid has tick boxes, so the button stays
  // off in the other views.
  cmdArquivo.SetEnabled(selected && tabCRM.Tab() == kAnalitico);
}

void frmCRM_Maintenance::cmdNovo_Click() {
  const vb::DateTime now = Marn_Generic::GetServerDate();
  crm::EventPresets presets;
  // A new event starts at the server's time and lasts an hour, so at 14:30 it is offered as 14:30
  // to 15:30. On the recurring tab the form is opened for a model instead.
  presets.start = now;
  presets.end = vb::DateAdd("h", 1, now);
  presets.recurring = tabCRM.Tab() == kRecorrentes;
  if (crm::open_new_event(presets)) refresh_current();
}

void frmCRM_Maintenance::cmdDetalhes_Click() {
  const std::string key = selected_event();
  if (key.empty()) return;
  // The view is reread only when OpenEvent reports true; otherwise the selection and ticks are
  // kept.
  if (crm::OpenEvent(key, tabCRM.Tab() == kRecorrentes)) refresh_current();
}

void frmCRM_Maintenance::cmdExcluir_Click() {
  const std::string key = selected_event();
  if (key.empty()) return;
  const std::optional<crm::StoredEvent> e = crm::EventStore().load(key);
  if (!e) return;
  // An early check, so the user is not asked to confirm a deletion that would be refused. It holds
  // no lock, which is why it is repeated below.
  const std::string refusal = crm::change_refusal(*e, Session().UserKey);
  if (!refusal.empty()) {
    ui::MsgBox(refusal, ui::vbExclamation, core::kAppTitle);
    return;
  }
  if (Voq_Proc::ShowTaskDialog(&tskDialog, "Excluir Evento", "Confirma exclusão deste evento?", "",
                               core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo,
                               Voq_Proc::kTaskIconWarning,
                               Voq_Proc::kTaskIconInformation) != Voq_Proc::kTaskYes)
    return;
  std::string late_refusal;
  bool deleted = false;
  // Another user may archive or change the event while the question is on screen. The row is
  // therefore locked and the right checked again in the same transaction as the deletion, so
  // nothing can come between the two.
  Marn_Generic::DoTransaction(
      [&] {
        late_refusal = crm::EventStore().lock_for_change(key, Session().UserKey);
        if (late_refusal.empty()) deleted = Cls_CRM().Delete_Event(key);
      },
      "frmCRM_Maintenance.Excluir()");
  // The message waits until the transaction has ended, so the row is not kept locked while the
  // user reads it.
  if (!late_refusal.empty()) ui::MsgBox(late_refusal, ui::vbExclamation, core::kAppTitle);
  if (!deleted) return;
  if (tabCRM.Tab() == kAgenda) {
    RefreshCalendar();
    UpdateCommands();
    return;
  }
  // In the grids only the deleted record is taken out, without a new query, so the ticks on the
  // other rows survive.
  ui::ReportControl& grid = tabCRM.Tab() == kAnalitico ? rptCRM : rptRecorrente;
  for (int i = 0; i < grid.Records().Count(); ++i)
    if (grid.Records().Record(i).Item(kKey).Value().text_or_empty() == key) {
      grid.Records().RemoveAt(i);
      // Removing a record shifts the ones after it, so the loop must not go on with the same
      // index.
      break;
    }
  grid.Populate();
  UpdateCommands();
}

void frmCRM_Maintenance::RefreshCalendar() {
  ui::BusyPointer busy;
  // While this flag is set cldCalendar_EventAdded returns at once. Without it each item loaded
  // from the database would be saved again as a new event.
  filling_ = true;
  responsibles_.clear();
  cldCalendar.RemoveAllEvents();
  cldCalendar.Populate();
  for (const crm::CalendarRow& r : store_.calendar(filters(), Session().UserKey)) {
    // Responsibles are listed in the order they first appear, each once, and must be listed before
    // EmployeeIndex is asked for the label.
    if (std::find(responsibles_.begin(), responsibles_.end(), r.responsible_key) ==
        responsibles_.end())
      responsibles_.push_back(r.responsible_key);
    ui::CalendarEvent item;
    item.Subject = r.subject;
    item.Location = r.place;
    item.StartTime = r.start;
    item.EndTime = r.end;
    item.Body = r.notes;
    item.PrivateFlag = r.particular;
    item.ReminderFlag = r.reminded;
    item.SetCustomProperty("crmf_pkey", r.key);
    item.SetCustomProperty("crmf_para_empl_fkey", r.responsible_key);
    // The first responsible found gets label 1, the next 2, and later events of the same person
    // reuse the number. The numbers depend on the rows read, so they can change with the filters.
    item.Label = EmployeeIndex(r.responsible_key);
    cldCalendar.AddEvent(std::move(item));
  }
  // Each refresh returns the calendar to the server's current day, whichever day was open before.
  cldCalendar.ShowDay(Marn_Generic::GetServerDate());
  cldCalendar.Populate();
  filling_ = false;
  UpdateCommands();
}

int frmCRM_Maintenance::EmployeeIndex(const std::string& employee_key) const {
  const auto at = std::find(responsibles_.begin(), responsibles_.end(), employee_key);
  // 0 is kept for a key that is not in the list, which is why positions start at 1.
  return at == responsibles_.end() ? 0 : static_cast<int>(at - responsibles_.begin()) + 1;
}

// An event that is no longer there does not count as locked. The answer is a snapshot without a
// row lock, so a deletion still has to check again inside its transaction.
bool frmCRM_Maintenance::locked_for_user(const std::string& event_key) const {
  const std::optional<crm::StoredEvent> e = crm::EventStore().load(event_key);
  return e && !crm::change_refusal(*e, Session().UserKey).empty();
}

void frmCRM_Maintenance::cldCalendar_DblClick() {
  const ui::CalendarHit& hit = cldCalendar.HitTest();
  // The hit decides the action: an item opens its event, while an empty time slot offers a new
  // event there with start and end at the same moment. A double click elsewhere does nothing.
  if (const ui::CalendarEvent* item = cldCalendar.FindEvent(hit.item)) {
    if (crm::OpenEvent(item->CustomProperty("crmf_pkey"))) RefreshCalendar();
    return;
  }
  if (!hit.on_time) return;
  crm::EventPresets presets;
  presets.start = hit.at;
  presets.end = hit.at;
  if (crm::open_new_event(presets)) RefreshCalendar();
}

// Called by the calendar before an edit begins. Setting `disabled` blocks the edit; operations not
// named here keep the value the control passed in.
void frmCRM_Maintenance::cldCalendar_IsEditOperationDisabled(int operation, bool& disabled) {
  switch (operation) {
    // cldCalendar_EventChanged passes only the start and end to the store, so a subject typed into
    // the calendar would not reach the database.
    case ui::calOpCreateByTyping:
    case ui::calOpEditSubjectByF2:
    case ui::calOpEditSubjectByMouseClick:
    case ui::calOpEditSubjectAfterResize:
    case ui::calOpEditSubjectByTab:
      disabled = true;
      return;
    case ui::calOpDragMove:
    case ui::calOpDragCopy:
    case ui::calOpResizeBegin:
    case ui::calOpResizeEnd: {
      const ui::CalendarEvent* item = cldCalendar.FindEvent(cldCalendar.HitTest().item);
      // A copy leaves the event as it is; moving or resizing changes it.
      if (item && operation != ui::calOpDragCopy)
        disabled = locked_for_user(item->CustomProperty("crmf_pkey"));
      return;
    }
    default:
      return;
  }
}

void frmCRM_Maintenance::cldCalendar_EventChanged(ui::CalendarEvent& event) {
  // An item without a key is not tied to a stored event, so there is nothing to move.
  if (!event.HasCustomProperty("crmf_pkey")) return;
  const std::string refusal = store_.move_event(event.CustomProperty("crmf_pkey"), event.StartTime,
                                                event.EndTime, Session().UserKey);
  // A refused change goes back to what the database holds.
  if (!refusal.empty()) RefreshCalendar();
}

// Saves an item the user has added to the calendar, such as a dragged copy, as a new event. A copy
// arrives with the custom properties of its source, including the source's key, and keeps them
// until the new key replaces it.
void frmCRM_Maintenance::cldCalendar_EventAdded(ui::CalendarEvent& event) {
  if (filling_) return;
  std::string service_order;
  if (event.HasCustomProperty("crmf_pkey"))
    if (const std::optional<crm::StoredEvent> copied =
            crm::EventStore().load(event.CustomProperty("crmf_pkey")))
      service_order = copied->keys.oser;
  Cls_CRM builder;
  builder.Crmf_Oser_Fkey = service_order;
  builder.crmf_data_inicio = event.StartTime;
  builder.crmf_data_termino = event.EndTime;
  builder.Crmf_Assunto = vb::UCase(event.Subject);
  builder.Crmf_Memo = event.Body;
  builder.Crmf_Local = event.Location;
  builder.Crmf_Para_Empl_Fkey = event.CustomProperty("crmf_para_empl_fkey");
  const std::string key = builder.AddEvent("", "");
  // The item stands for the new event from now on.
  removing_ = true;
  // The item still carries the source's key at this point. Without removing_ the deletion handler
  // would take this for a deletion by the user and ask about the source event.
  cldCalendar.DeleteEvent(event.Id);
  removing_ = false;
  // The key has to be replaced before the item is added again, so that later moves and deletions
  // act on the new event and not on its source.
  event.SetCustomProperty("crmf_pkey", key);
  // Adding the item raises the same event as a user's copy; without the flag this handler would
  // run again and save a second event.
  filling_ = true;
  cldCalendar.AddEvent(event);
  filling_ = false;
  cldCalendar.SelectEvent(event.Id);
  UpdateCommands();
}

// Handles a deletion made in the calendar itself. The item is already gone from the display when
// this runs, so each path that does not delete the stored event has to put it back.
void frmCRM_Maintenance::cldCalendar_EventDeleted(ui::CalendarEvent& event) {
  // Ignores the removal that cldCalendar_EventAdded makes while exchanging an item, and items
  // without a stored event behind them.
  if (removing_ || !event.HasCustomProperty("crmf_pkey")) return;
  const std::string key = event.CustomProperty("crmf_pkey");
  const auto put_back = [&] {
    // Putting the item back must not save it as a new event, hence the flag around the call.
    filling_ = true;
    cldCalendar.AddEvent(event);
    filling_ = false;
  };
  if (locked_for_user(key)) return put_back();
  if (Voq_Proc::ShowTaskDialog(
          &tskDialog, "Exclusão de Evento", "Confirma a exclusão permanente deste evento?", "",
          core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo,
          Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation) != Voq_Proc::kTaskYes)
    return put_back();
  std::string refusal;
  // The right is checked again under the row lock, because the event may have been archived or
  // changed while the question was open.
  Marn_Generic::DoTransaction(
      [&] {
        refusal = crm::EventStore().lock_for_change(key, Session().UserKey);
        if (refusal.empty()) Cls_CRM().Delete_Event(key);
      },
      "frmCRM_Maintenance.cldCalendar_EventDeleted()");
  if (!refusal.empty()) put_back();
  UpdateCommands();
}

void frmCRM_Maintenance::PrintCalendar(bool landscape) {
  ui::CalendarPrintOptions options;
  options.landscape = landscape;
  options.header = "Calendário de Eventos de CRM e Follow-Up";
  options.footer_left = Voq_Proc::kTaskDialogFooter;
  // The printed date comes from the server's clock, not from the day shown in the calendar.
  options.footer_center = vb::Format(db::Value(Marn_Generic::GetServerDate()), "dd/mm/yyyy");
  options.footer_right = "VoqMarn® 5.0";
  grid_print::show_pages(cldCalendar.print_pages(options), options.header, options.header, true);
}

void frmCRM_Maintenance::mark_all(bool ticked) {
  for (int i = 0; i < rptCRM.Records().Count(); ++i)
    rptCRM.Records().Record(i).Item(kMark).SetChecked(ticked);
  rptCRM.Redraw();
}

// Works on the ticked rows, not on the selected one, and sends nothing to the store unless the
// user is authorised.
void frmCRM_Maintenance::Alternar_Arquivo_Morto() {
  std::vector<std::pair<std::string, bool>> marked;
  std::string ids;
  for (int i = 0; i < rptCRM.Records().Count(); ++i) {
    const ui::ReportRecord& r = rptCRM.Records().Record(i);
    if (!r.Item(kMark).Checked()) continue;
    // Each key is paired with the archived flag as the grid shows it. That is the state from the
    // last refresh, not one read again now.
    marked.emplace_back(r.Item(kKey).Value().text_or_empty(),
                        r.Item(kArchivedFlag).Value().to_bool());
    // The ids are joined for the authorisation request: ticking events 12 and 15 gives "12, 15".
    ids += (ids.empty() ? "" : ", ") + r.Item(kId).Value().text_or_empty();
  }
  if (marked.empty()) {
    Voq_Proc::ShowTaskDialog(&tskDialog, "Seleção Inválida",
                             "Nenhum evento foi marcado para ser arquivado.", "", core::kAppTitle,
                             Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
    return;
  }
  Cls_Security security;
  security.AddPendencia(
      "A atribuição ou retirada do atributo de Arquivo Morto de um ou mais eventos requer "
      "usuário autorizado.",
      1, "PODE ARQUIVAR EVENTOS");
  std::string event;
  // The requirement added above is settled here; a false result means authorisation was not given,
  // and no flag is touched.
  if (!security.VerifyPendencias("Solicitação para alternar o status atual de Arquivo Morto dos "
                                 "seguintes eventos:\r\nIDs: " +
                                     ids,
                                 "", "", event))
    return;
  store_.toggle_archive(marked);
}

// Puts the filters back to the state set at opening, where only events not yet concluded are
// listed. No view is reread here; the cleared filters count from the next refresh on.
void frmCRM_Maintenance::cmdLimpar_Click() {
  txtID.SetValue(0);
  cboEntidade.SetListIndex(0);
  perCustomer.RemoveAll();
  optInicio.SetValue(true);
  // An empty start and end leave the period without bounds.
  drgAbertura.SetStartDate(std::nullopt);
  drgAbertura.SetEndDate(std::nullopt);
  cboEmployee.SetListIndex(0);
  optEvento_NaoConcluidos.SetValue(true);
  optQuando_Todos.SetValue(true);
  optPrioridade_Todos.SetValue(true);
  txtAssunto.SetText("");
  txtLocal.SetText("");
  txtAnotacao.SetText("");
  cboCategoria.SetListIndex(0);
}

// Resolves a customer for the filter, either through the search window or from the typed code, and
// reports through `found` whether there is one.
void frmCRM_Maintenance::perCustomer_Search(std::string& key, bool& found, int mode) {
  crm::EventStore events;
  if (mode == ui::kLookupSearch) {
    Cls_Search_Customer search;
    search.ShowSearch(false);
    if (search.CustomerKey().empty()) {
      // Closing the search without a choice returns here, before the code and description in the
      // control are touched.
      found = false;
      return;
    }
    key = search.CustomerKey();
  } else {
    // The key is the company code followed by the code filled to six digits, so a typed "123" is
    // looked up as "000123" after the company's prefix.
    const std::string code = Voq_Proc::ZeroFill(vb::Trim(perCustomer.Code()), 6);
    perCustomer.SetCode(code);
    key = Session().CompanyCode + code;
  }
  const std::string name = events.customer_name(key);
  perCustomer.SetCode(events.number_of(crm::EntityKind::Customer, key));
  perCustomer.SetDescription(name);
  // The name serves as the test of existence: a key without a customer name counts as not found.
  found = !name.empty();
}

namespace crm {

// Opens the event form in the mode that fits what the event is bound to. False for an event that
// is no longer there, so callers keep their view as it is.
bool OpenEvent(const std::string& event_key, bool recurring) {
  const std::optional<StoredEvent> e = EventStore().load(event_key);
  if (!e) return false;
  // The order is the precedence when several keys are set. An event with both a service order and
  // a customer opens in mode 2 and not 3, because the service order is tested first.
  const std::pair<const std::string*, int> order[] = {
      {&e->keys.oser, 2}, {&e->keys.vivi, 4}, {&e->keys.sebu, 5}, {&e->keys.fiou, 6},
      {&e->keys.buyo, 7}, {&e->keys.cust, 3}, {&e->keys.dist, 8}, {&e->keys.pror, 9}};
  // Mode 1 doubles as "nothing found yet". That works because no entry of the table uses 1, so the
  // first filled key wins and later ones are ignored.
  int mode = 1;
  for (const auto& [key, m] : order)
    if (mode == 1 && !key->empty()) mode = m;
  return open_saved_event(mode, event_key, recurring);
}

}  // namespace crm
