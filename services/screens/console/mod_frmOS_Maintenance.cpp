/*
 * Builds the service-order grid and its two command bars, then runs what the user picks from them.
 * Each bar control carries a text parameter, and OS_Executar_Comando upper-cases it to choose the
 * action, so that text, not the control id, links the bar to the dispatch. Orders reach a command
 * either as the first selected row or as the ticked rows, both read back from the cells
 * OS_RefreshGrid filled. Screens of other areas are reached through the functions held in
 * ConsoleOpeners, which must be installed before the command that uses them is run.
 */
#include "services/screens/console/mod_frmOS_Maintenance.h"

#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/services/installed_service.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/connection.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"
#include "services/orders/Cls_Ordem_Servico.h"
#include "services/screens/console/frmOS_Report.h"

namespace mod_frmOS_Maintenance {

namespace store = services::console;
using namespace services::console;

namespace {

// The name the dispatch looks rights up under. The bar looks them up under the sForm_Name it is
// given, so the two agree when the caller passes this same name.
constexpr const char* kFormName = "frmOS_Maintenance";
constexpr const char* kDraft =
    "Ordem de Serviço com cliente 000000-CONSUMIDOR é considerada OS em Rascunho, não podendo ser "
    "utilizada até que um cliente oficial seja inserido.";
// Shown in two cases: the opener a command needs is not installed, or the command's parameter is
// neither a known key nor a template file.
constexpr const char* kUnavailable = "Recurso não liberado ou indisponível.";
constexpr const char* kNoRight = "Você não possui permissão para executar esta função.";

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}
void inform(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
}
bool confirm(const std::string& text) {
  return ui::MsgBox(text, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
}

// The right each command needs, by its upper-cased key; commands not listed need none.
const char* right_of(const std::string& key) {
  struct Right {
    const char* key;
    const char* right;
  };
  // These rights have to match the ones OS_Criar_CommandBars passes for the same commands: the bar
  // greys a button by its own argument, while the dispatch refuses by this table. Changing one
  // side alone makes an enabled button answer with a refusal, or greys out a command that would
  // have run.
  static constexpr Right kRights[] = {
      {"EXCLUIR", "EXCLUIR OS"},           {"DETALHES", "DETALHAR OS"},
      {"ALTERAR_STATUS", "DETALHAR OS"},   {"EMPENHO", "EMPENHAR OS"},
      {"EMPENHO_LIMPAR", "EMPENHAR OS"},   {"REMESSA", "GERAR REMESSA"},
      {"FATURAMENTO", "GERAR FATURAMENTO"}};
  for (const Right& r : kRights)
    if (key == r.key) return r.right;
  return nullptr;
}

// A null right means the command is unrestricted, so the result of right_of can be passed straight
// in; the security object is not consulted in that case.
bool has_right(const char* right) {
  return right == nullptr || Cls_Security().HasFunctionAcess(right, kFormName);
}

// Reads the customer key from the database, not from the grid. An order that no longer exists and
// an order with a null customer both give "".
std::string customer_of(const std::string& order) {
  db::Recordset rs = Session().Connection().open(
      "SELECT oser_cust_fkey FROM OS WHERE oser_pkey = $1", {db::Value(order)});
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

// The number is cast to text and trimmed in the query, so callers get it ready to show; an unknown
// order gives "".
std::string number_of(const std::string& order) {
  db::Recordset rs = Session().Connection().open(
      "SELECT btrim(oser_docu_numb::text) FROM OS WHERE oser_pkey = $1", {db::Value(order)});
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

// Runs the opener an area installed, or tells the user the command is not there yet.
template <class F, class... Args>
void open_with(const F& opener, Args&&... args) {
  // An empty std::function tests false here; calling it would throw std::bad_function_call, so the
  // test has to come before the call.
  if (!opener) return warn(kUnavailable);
  opener(std::forward<Args>(args)...);
}

// Changes only the text shown. The cell keeps its typed value, which later reads through Value()
// depend on. A null shows as blank instead of going through the format.
void set_display(ui::ReportRecord& record, int column, const std::string& pattern) {
  ui::ReportRecordItem& item = record.Item(column);
  const db::Value v = item.Value();
  item.SetCaption(v.is_null() ? std::string() : vb::Format(v, pattern));
}

// Counts 1 January 1900 as no date, besides null and empty; the time of day is ignored, so
// 01/01/1900 10:00 is also taken as empty. The null test must come first, before the value is read
// as a date.
bool is_empty_date(const db::Value& v) {
  if (v.is_null() || v.is_empty()) return true;
  const vb::DateTime d = v.as_date();
  return d.year() == 1900 && d.month() == 1 && d.day() == 1;
}

// Finishes one row after all its cells exist, since it reaches them by column number. The column
// constants must therefore follow the field order of the console query.
void tick_box_and_texts(ui::ReportRecord& record, bool preview, int crm_icon) {
  record.Item(kMark).SetHasCheckbox(true);
  record.Item(kMark).SetChecked(false);
  // In a VB format "nn" stands for minutes; "mm" is the month, as in the date part of the same
  // pattern.
  for (int c : {int(kOpened), int(kClosed)}) set_display(record, c, "dd/mm/yyyy hh:nn");
  for (int c : {int(kTotalReal), int(kTotalPlanned), int(kInvoiced), 23, int(kPrintedReal),
                int(kPrintedPlanned), int(kOutsideValue)})
    set_display(record, c, "Currency");
  for (int c : {int(kHoursPlanned), int(kHoursDone)}) set_display(record, c, "#,##0.00");
  set_display(record, kQuantity, "Standard");
  if (is_empty_date(record.Item(kWithdrawn).Value())) record.Item(kWithdrawn).SetCaption("N/A");
  if (is_empty_date(record.Item(kFirstPurchaseDate).Value()))
    record.Item(kFirstPurchaseDate).SetCaption("N/A");
  else
    set_display(record, kFirstPurchaseDate, "dd/mm/yyyy");
  // The count has to be read before the next two lines blank the cell. The column then shows an
  // icon or nothing, never the number: a count of 3 and a count of 1 look the same.
  const bool events = record.Item(kEvents).Value().to_double() > 0;
  record.Item(kEvents).SetValue(db::Value(""));
  record.Item(kEvents).SetCaption("");
  // A negative index means that there is no image list or that it has no CRM image; the cell then
  // stays blank even when the order has events.
  if (events && crm_icon >= 0) record.Item(kEvents).SetIcon(crm_icon);
  const std::string symptom = record.Item(kSymptom).Value().text_or_empty();
  if (preview && !symptom.empty()) record.SetPreviewText(symptom);
  const db::Value color = record.Item(kStatusColor).Value();
  // Without a stored colour the row keeps the grid's own background. With one, every cell is
  // painted, hidden columns included, so a column shown later matches its row.
  if (!color.is_null() && !color.is_empty()) {
    const long rgb = color.to_long();
    for (int c = 0; c < record.ItemCount(); ++c) record.Item(c).SetBackColor(ui::Color(rgb));
  }
}

// The Brasevo installation's detail views, under the details button.
void add_brasevo_details(ui::CommandBarControls& list) {
  struct View {
    int id;
    const char* caption;
    const char* key;
  };
  // Ids repeat here (34 stands on three entries, 37 on two), so a view is recognised by its key.
  // Apart from "Detalhes", the keys start with "Detalhes_", which the dispatch relies on to send
  // them to the detail-view opener.
  static constexpr View kViews[] = {
      {30, "Detalhar OS", "Detalhes"},
      {32, "Detalhar Ordem de Retirada", "Detalhes_Retirada"},
      {34, "Detalhar Separação por Atividade dos EXTINTORES", "Detalhes_Separacao_Atividade"},
      {34, "Detalhar Separação por Atividade dos CILINDROS - PREVISTO",
       "Detalhes_Separacao_Atividade_Cilindros_Previsto"},
      {34, "Detalhar Separação por Atividade dos CILINDROS - REAL",
       "Detalhes_Separacao_Atividade_Cilindros_Real"},
      {36, "Detalhar Identificação dos EXTINTORES", "Detalhes_Identificacao_Equip"},
      {37, "Detalhar Identificação das MANGUEIRAS", "Detalhes_Identificacao_Mang"},
      {37, "Detalhar Identificação dos CILINDROS", "Detalhes_Identificacao_Cilindro"},
      {38, "Consumo de Componentes", "Detalhes_Consumo"}};
  for (const View& v : kViews) list.Add(ui::xtpControlButton, v.id, v.caption).SetParameter(v.key);
}

// The Norbelt installation's print models: four product lines, then four general models.
void add_norbelt_models(ui::CommandBarControls& list) {
  // The file name becomes the control's parameter. It must contain ".rpt", or the dispatch will
  // answer that the command is unavailable instead of printing.
  struct Model {
    int id;
    const char* caption;
    const char* file;
  };
  struct Line {
    int id;
    const char* caption;
    std::vector<Model> models;
  };
  const Line lines[] = {
      {61,
       "HIDRO SPA",
       {{62, "3. Orientação de Instalação", "OS_Hidro_3_Orientacao.rpt"},
        {63, "4. Instalação", "OS_Hidro_4_Instalacao.rpt"},
        {64, "5. Orientação de Uso", "OS_Hidro_5_Uso.rpt"}}},
      {65,
       "BATH SPA",
       {{66, "2. Orientação e Preparação de Instalação", "OS_Bath_2_Orientacao.rpt"},
        {67, "3. Instalação e Orientação de Uso", "OS_Bath_3_Instalacao.rpt"}}},
      {68,
       "VERT SPA",
       {{69, "2. Orientação e Preparação de Instalação", "OS_Vert_2_Orientacao.rpt"},
        {75, "3. Instalação e Orientação de Uso", "OS_Vert_3_Instalacao.rpt"}}},
      {68,
       "ALVENARIA",
       {{76, "1. Orientação e Preparação de Instalação", "OS_Alvenaria_1_Orientacao.rpt"},
        {77, "2. Instalação", "OS_Alvenaria_2_Instalacao.rpt"},
        {78, "3. Orientação de Uso", "OS_Alvenaria_3_Orientacao.rpt"},
        {79, "Termo de Recebimento dos Componentes", "OS_Alvenaria_Termo.rpt"}}}};
  for (const Line& line : lines) {
    ui::CommandBarControl& popup = list.Add(ui::xtpControlPopup, line.id, line.caption);
    for (const Model& m : line.models)
      popup.Controls().Add(ui::xtpControlButton, m.id, m.caption).SetParameter(m.file);
  }
  const Model general[] = {{71, "Orçamento Técnico", "OS_Orcamento.rpt"},
                           {72, "Requisição de Material", "OS_Requisicao_Material.rpt"},
                           {73, "Assistência Técnica", "OS.rpt"},
                           {74, "Extra", "OS_Extra.rpt"}};
  for (const Model& m : general) {
    ui::CommandBarControl& c = list.Add(ui::xtpControlButton, m.id, m.caption);
    c.SetParameter(m.file);
    // Only the first general model, id 71, opens a group, which sets the four apart from the
    // product-line popups above them.
    c.SetBeginGroup(m.id == 71);
  }
}

// Every other installation: the main model, then the report list's rows of the form.
void add_report_list_models(ui::CommandBarControls& list, const std::string& form,
                            ui::ImageList& small_icons) {
  ui::CommandBarControl& main = list.Add(ui::xtpControlButton, 60, "Modelo Principal");
  main.SetParameter("Print_Padrao");
  // An index of 0 or less means the image was not found; the control then keeps the icon id it was
  // created with.
  if (const int index = small_icons.IndexOf("Print"); index > 0) main.SetIconId(index);
  // Rows without a file name are left out because the file name becomes the command itself. The
  // form name is compared without regard to case.
  db::Recordset models = Session().Connection().open(
      "SELECT btrim(COALESCE(rptl_desc_rpt, '')), rptl_nome_rpt FROM VOQ_Report_List WHERE"
      " upper(rptl_nome_form::text) = upper($1) AND rptl_nome_rpt IS NOT NULL ORDER BY"
      " rptl_tipo_rpt, rptl_order, rptl_nome_rpt",
      {db::Value(form)});
  // Ids continue from the main model's 60: the first row gets 61, the second 62. Only the first
  // row starts a group, and with no rows the popup holds just the main model.
  for (int n = 1; !models.EOF_(); models.MoveNext(), ++n) {
    ui::CommandBarControl& c =
        list.Add(ui::xtpControlButton, 60 + n, models.Fields(0).Value().text_or_empty());
    c.SetParameter(models.Fields(1).Value().text_or_empty());
    c.SetBeginGroup(n == 1);
  }
}

}  // namespace

// One set of openers is held in the session's state and handed out by reference, so what an area
// installs is what the commands of that session later find.
ConsoleOpeners& console_openers() { return Session().State<ConsoleOpeners>(); }

// Unlike open_with, which shows a message and lets the caller carry on, this raises when the CRM
// is not installed, so a caller cannot continue as if the note had been stored.
void record_order_note(const OrderNote& note) {
  core::require_installed(console_openers().crm_order_note, "O registro de eventos de CRM da OS",
                          "o CRM não está instalado",
                          "mod_frmOS_Maintenance.record_order_note()")(note);
}

// Rebuilds the grid from scratch: columns from the query's fields, one record per order, then
// layout, display and totals. Ticks are not carried over, as every new row starts unticked.
long OS_RefreshGrid(ui::ReportControl& rptOS, bool bPreviewMode, ui::ImageList* imgList,
                    ui::Form& frmHost, const FilterClause& sFiltro) {
  ui::BusyPointer busy;
  rptOS.SetPreviewMode(bPreviewMode);
  // The query runs before the grid is cleared, so if it raises an error the rows already shown are
  // still there.
  db::Recordset rs = store::console_rows(sFiltro);
  rptOS.Records().DeleteAll();
  rptOS.Columns().DeleteAll();
  struct Shape {
    int width, alignment;
  };
  for (int i = 0; i < rs.field_count(); ++i) {
    ui::ReportColumn& column = rptOS.Columns().Add(i, rs.Fields(i).Name(), 80, true);
    // The default view shows the columns before kTotalPlanned; the later ones are still filled,
    // because the row dressing and the commands read them.
    column.SetVisible(i < kTotalPlanned);
    // The colour and the key are never shown, nor offered to the user.
    if (i == kStatusColor || i == kOrderKey) {
      // The key column must stay in the grid even at zero width: current_order and
      // OS_Pegar_Marcadas take the order's key from it.
      column.SetWidth(0);
      column.SetResizable(false);
    }
  }
  const Shape shapes[] = {{20, 2},  {20, 2},  {87, 2}, {100, 2}, {225, 0},
                          {204, 0}, {100, 2}, {95, 2}, {94, 2},  {104, 1}};
  // Sizes the first ten columns only, and stops earlier if the query returns fewer fields. The
  // others keep the width of 80 given above, or 0 for the two hidden ones.
  for (int i = 0; i < 10 && i < rs.field_count(); ++i) {
    rptOS.Columns().Column(i).SetWidth(shapes[i].width);
    rptOS.Columns().Column(i).SetAlignment(shapes[i].alignment);
  }
  rptOS.SetIcons(imgList);
  // IndexOf counts from 1 while the grid's icons count from 0, hence the subtraction. An image at
  // position 5 gives icon 4; one not found gives 0 - 1 = -1, the same value as having no list.
  const int crm_icon = imgList == nullptr ? -1 : imgList->IndexOf("CRM") - 1;
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = rptOS.Records().Add();
    for (int i = 0; i < rs.field_count(); ++i) record.AddItem(rs.Fields(i).Value());
    tick_box_and_texts(record, bPreviewMode, crm_icon);
  }
  Cls_CodeJock layout;
  // The layout is loaded after the default widths and visibility are set, and before Populate
  // draws the rows; moved earlier, the defaults above would be applied over it.
  layout.Load_Layout(frmHost, rptOS, "");
  rptOS.Populate();
  Cls_CodeJock totals;
  totals.AddSubtotal(kHoursPlanned, "STANDARD");
  totals.AddSubtotal(kHoursDone, "STANDARD");
  // Hours are always subtotalled; the money columns only when this setting is exactly "1". The
  // list repeats the columns that tick_box_and_texts shows as currency, so a new money column
  // belongs in both.
  if (Marn_Generic::GetSetting("ERP_OS_GRID_TOT_VALORES") == "1")
    for (int c : {int(kTotalReal), int(kTotalPlanned), int(kInvoiced), 23, int(kPrintedReal),
                  int(kPrintedPlanned), int(kOutsideValue)})
      totals.AddSubtotal(static_cast<short>(c), "CURRENCY");
  totals.DoSubtotal(rptOS);
  // Counts records, not displayed rows, so group and subtotal rows do not inflate the number of
  // orders returned.
  return rptOS.Records().Count();
}

void OS_Carregar_Funcionarios(ui::ComboBox& cboResponsavel, const ui::ComboBox& cboFilial) {
  cboResponsavel.Clear();
  cboResponsavel.AddItem("<TODOS>");
  cboResponsavel.SetListIndex(0);
  // Index 0 and no selection (-1) both give an empty branch; only an entry from index 1 on is
  // turned into a branch code.
  const std::string branch =
      cboFilial.ListIndex() > 0 ? mod_Shared::BranchCodeOf(cboFilial) : std::string();
  for (const auto& [name, key] : store::responsible_employees(branch))
    ui::add_keyed(cboResponsavel, name, key);
}

void OS_Criar_CommandBars(ui::ImageList& imgList, ui::ImageList& imgList_16,
                          ui::CommandBars& CommandBars, const std::string& sForm_Name) {
  // Clearing the bars first lets this be called again without doubling the buttons.
  CommandBars.DeleteAll();
  CommandBars.SetIcons(&imgList);
  CommandBars.AddIcons(&imgList_16);
  CommandBars.SetVisualTheme(6);
  ui::CommandBar& bar = CommandBars.Add("OS", ui::xtpBarTop);
  bar.SetIconSize(32, 32);
  bar.SetShowTextBelowIcons(true);
  const std::string database = Session().DatabaseUpper();
  // Compares the first 13 characters, the full length of the name, so a database whose name
  // continues after it also gets the extra commands. The other installations are matched by their
  // whole name.
  const bool quenda = vb::Left(database, 13) == "QUENDA_CAMBUI";
  Cls_Security security;
  const auto add = [&](ui::CommandBarControls& list, int type, int id, const char* caption,
                       const char* key, bool group, const char* right) -> ui::CommandBarControl& {
    ui::CommandBarControl& c = list.Add(type, id, caption);
    c.SetParameter(key);
    c.SetBeginGroup(group);
    c.SetStyle(ui::xtpButtonIconAndCaption);
    // Controls without a right are left enabled. The parameter's case does not matter, as the
    // dispatch upper-cases it: "Alterar_Status" arrives as "ALTERAR_STATUS".
    if (right != nullptr) c.SetEnabled(security.HasFunctionAcess(right, sForm_Name));
    return c;
  };
  ui::CommandBarControls& top = bar.Controls();
  add(top, ui::xtpControlButton, 10, "Nova OS", "Novo", false, nullptr);
  add(top, ui::xtpControlButton, 20, "Excluir OS", "Excluir", false, "EXCLUIR OS");
  if (database == "BRASEVO") {
    ui::CommandBarControl& details = add(top, ui::xtpControlSplitButtonPopup, 30, "Detalhar OS",
                                         "Detalhes", false, "DETALHAR OS");
    add_brasevo_details(details.Controls());
  } else {
    add(top, ui::xtpControlButton, 30, "Detalhar OS", "Detalhes", false, "DETALHAR OS");
    add(top, ui::xtpControlButton, 31, "Detalhar Fotos", "Detalhes_Foto", false, nullptr);
  }
  add(top, ui::xtpControlButton, 50, "Alterar Status", "Alterar_Status", false, "DETALHAR OS");
  ui::CommandBarControl& print =
      add(top, ui::xtpControlSplitButtonPopup, 60, "Imprimir OS", "Print_Padrao", true, nullptr);
  if (database == "NORBELT" || database == "NORBELT_OLVENIA")
    add_norbelt_models(print.Controls());
  else
    add_report_list_models(print.Controls(), sForm_Name, imgList_16);
  add(top, ui::xtpControlButton, 65, "Relatórios", "Relatorios", true, nullptr);
  // The stock, billing and follow-up commands stand on a second line of their own, so the bar
  // fits the screen's width.
  ui::CommandBar& second = CommandBars.Add("OS_Movimentos", ui::xtpBarTop);
  second.SetIconSize(32, 32);
  second.SetShowTextBelowIcons(true);
  ui::CommandBarControls& more = second.Controls();
  add(more, ui::xtpControlButton, 70, "Empenhar Remessas", "Empenho", false, "EMPENHAR OS");
  add(more, ui::xtpControlButton, 75, "Cancelar Empenhos", "Empenho_Limpar", false, "EMPENHAR OS");
  add(more, ui::xtpControlButton, 70, "Gerar Remessas", "Remessa", true, "GERAR REMESSA");
  add(more, ui::xtpControlButton, 90, "Gerar Faturamento", "Faturamento", false,
      "GERAR FATURAMENTO");
  if (quenda) {
    add(more, ui::xtpControlButton, 95, "Gerar Pedido Compra", "GERAR_PC", false, nullptr);
    add(more, ui::xtpControlButton, 98, "Gerar Financeiro à RECEBER", "GERAR_FINANCEIRO", false,
        nullptr);
    add(more, ui::xtpControlButton, 98, "Gerar Financeiro à PAGAR", "GERAR_FINANCEIRO_PAGAR", false,
        nullptr);
  }
  ui::CommandBarControl& crm = add(more, ui::xtpControlSplitButtonPopup, 100,
                                   "Evento CRM e Follow-Up", "CRM", true, nullptr);
  add(crm.Controls(), ui::xtpControlButton, 110, "Novo Evento Livre", "CRM_LIVRE", false, nullptr);
  add(more, ui::xtpControlButton, 120, "Apontamentos", "Apontamentos", true, nullptr);
  add(more, ui::xtpControlButton, 130, "Sair", "Sair", true, nullptr);
  // Icons by key: each image of both lists is found by its key on the control.
  const auto icon = [&](ui::CommandBarControls& list, auto& self) -> void {
    // The control list counts from 1. The lambda receives itself as an argument because a lambda
    // held in an auto variable cannot name itself, and it needs to descend into the split-button
    // popups.
    for (int i = 1; i <= list.Count(); ++i) {
      ui::CommandBarControl& c = list.Item(i);
      static constexpr std::pair<const char*, const char*> kIcons[] = {
          {"NOVO", "Novo"},
          {"EXCLUIR", "Excluir"},
          {"DETALHES", "Detalhes"},
          {"DETALHES_FOTO", "Detalhes"},
          {"ALTERAR_STATUS", "Alterar_Status"},
          {"PRINT_PADRAO", "Print"},
          {"RELATORIOS", "Print"},
          {"EMPENHO", "EMPENHO"},
          {"EMPENHO_LIMPAR", "EMPENHO_LIMPAR"},
          {"REMESSA", "REMESSA"},
          {"FATURAMENTO", "REMESSA"},
          {"GERAR_PC", "GERAR_PC"},
          {"GERAR_FINANCEIRO", "GERAR_FINANCEIRO"},
          {"GERAR_FINANCEIRO_PAGAR", "GERAR_FINANCEIRO"},
          {"CRM", "CRM"},
          {"APONTAMENTOS", "REMESSA"},
          {"SAIR", "Fechar"}};
      for (const auto& [key, image] : kIcons)
        if (vb::UCase(c.Parameter()) == key && c.Parent() == nullptr) {
          const int index = imgList.IndexOf(image);
          // When the image is missing, the control keeps the icon id it had.
          if (index > 0) c.SetIconId(index);
        }
      if (c.Type() == ui::xtpControlSplitButtonPopup) self(c.Controls(), self);
    }
  };
  icon(top, icon);
  icon(more, icon);
}

// Collects keys and checks the two conditions in one pass. Both flags start true and are only ever
// lowered, so they mean something only when the result is true. Ticked rows with customers A, A
// and B return three keys with bMesmo_Cliente false; the customer compared is the text in the
// grid's cell.
bool OS_Pegar_Marcadas(ui::ReportControl& rptOS, std::vector<std::string>& colOS,
                       bool& bMesmo_Cliente, bool& bPossui_Produto) {
  colOS.clear();
  bMesmo_Cliente = true;
  bPossui_Produto = true;
  std::string reference;
  for (int i = 0; i < rptOS.Rows().Count(); ++i) {
    ui::ReportRow& row = rptOS.Rows().Row(i);
    // Group rows carry no order, and the record pointer must be tested before it is dereferenced
    // below.
    if (row.GroupRow() || row.Record() == nullptr) continue;
    ui::ReportRecord& record = *row.Record();
    // A record too short to hold the key column is skipped before any cell is read, which keeps
    // the reads below within range.
    if (record.ItemCount() <= kOrderKey || !record.Item(kMark).Checked()) continue;
    colOS.push_back(record.Item(kOrderKey).Value().text_or_empty());
    const std::string customer = record.Item(kCustomer).Value().text_or_empty();
    if (reference.empty())
      reference = customer;
    else if (customer != reference)
      bMesmo_Cliente = false;
    if (vb::Trim(record.Item(kObjectProduct).Value().text_or_empty()).empty())
      bPossui_Produto = false;
  }
  return !colOS.empty();
}

std::string current_order(ui::ReportControl& rptOS) {
  // Tested first because Row(0) needs at least one selected row. Callers treat the empty key as
  // "no current order".
  if (rptOS.SelectedRows().Count() == 0) return {};
  ui::ReportRow& row = rptOS.SelectedRows().Row(0);
  if (row.GroupRow() || row.Record() == nullptr) return {};
  return row.Record()->Item(kOrderKey).Value().text_or_empty();
}

// Reserves the order's materials after three gates: the order is not a draft, the user confirms,
// and the user is identified. Stopping at any of them leaves the order untouched. The user's right
// is not tested here but by the dispatch beforehand.
void OS_Empenhar(const std::string& sOser_Pkey) {
  if (customer_of(sOser_Pkey) == "01000000") return warn(kDraft);
  if (!confirm("Confirma o registro de empenho para os itens dessa Ordem de Serviço?\n\nPS: "
               "Somente itens marcados como MOVIMENTAR ESTOQUE = SIM terão seu empenho "
               "registrado."))
    return;
  Cls_Security security;
  // The pending item must be registered before VerifyPendencias is called, since it is what that
  // call has to settle.
  security.AddPendencia("O empenho de materiais na OS exige identificação de usuário.", 1);
  std::string event;
  if (!security.VerifyPendencias("Empenho de Materiais na OS", number_of(sOser_Pkey), "", event))
    return;
  // A false result is reported as an order with no item to reserve, so it is a normal outcome and
  // not an error.
  if (services::Cls_Ordem_Servico().Empenhar(sOser_Pkey))
    inform("O registro de empenho foi realizado com sucesso.");
  else
    warn("Não há produtos com possibilidade de empenho nesta Ordem de Serviço.");
}

// Asks for a yes or no only; the identification step that OS_Empenhar requires does not apply to
// cancelling.
void OS_Limpar_Empenhos(const std::string& sOser_Pkey) {
  if (!confirm("Confirma o cancelamento dos empenhos dessa Ordem de Serviço?")) return;
  services::Cls_Ordem_Servico().Limpar_Empenhos(sOser_Pkey);
  inform("O cancelamento dos empenhos foi realizado com sucesso.");
}

namespace {

// Serves both commands, which differ in the opener, the messages and the product rule. Ticked
// orders take precedence over the selected one. The opener receives either one key with an empty
// list, or an empty key with the list of ticked orders, never both.
void remittance_or_invoicing(ui::ReportControl& rptOS, const std::string& current,
                             bool remittance) {
  const ConsoleOpeners& o = console_openers();
  const auto& opener = remittance ? o.remittance : o.invoicing;
  std::vector<std::string> marked;
  bool same_customer = true, with_product = true;
  if (!OS_Pegar_Marcadas(rptOS, marked, same_customer, with_product)) {
    // With nothing ticked the selected order goes alone, so the customer and product checks on a
    // set are skipped; with nothing selected either, the command does nothing.
    if (!current.empty()) open_with(opener, current, std::vector<std::string>{});
    return;
  }
  // The ticked orders are matched by customer key, never by the name the grid shows.
  std::string customer;
  for (const std::string& key : marked) {
    // One query per ticked order. With customer keys 10, 10 and 12, the third differs from the
    // first and the whole set is refused, not just that order.
    const std::string c = customer_of(key);
    if (customer.empty()) customer = c;
    if (c != customer) same_customer = false;
  }
  if (!same_customer)
    return warn(remittance ? "As ordens selecionadas não pertencem ao mesmo cliente, não sendo "
                             "possível gerar a remessa."
                           : "As ordens selecionadas não pertencem ao mesmo cliente, não sendo "
                             "possível gerar faturamento.");
  // Only a remittance needs each order to have a product; invoicing goes ahead without one.
  if (remittance && !with_product)
    return warn("Uma ou mais ordens selecionadas não possuem produto objeto da OS.");
  open_with(opener, std::string(), marked);
}

}  // namespace

// Runs one command and returns; the order of the tests matters. Exact keys come before the
// "DETALHES_" prefix test, and whatever is left at the end is taken as a print template. A new
// command must be handled above that last part, or it will be reported as unavailable.
void OS_Executar_Comando(ui::CommandBarControl& Control, ui::ReportControl& rptOS,
                         ui::Form& /*frmHost*/) {
  const std::string current = current_order(rptOS);
  const std::string key = vb::UCase(Control.Parameter());
  const ConsoleOpeners& o = console_openers();
  // Checked before any branch, so no command that has a right in the table can start without it,
  // however the control came to be clicked.
  if (!has_right(right_of(key))) return warn(kNoRight);
  const auto needs_current = [&] { return !current.empty(); };

  if (key == "NOVO") return open_with(o.document, std::string());
  if (key == "EXCLUIR") {
    if (!needs_current() || !confirm("Confirma a exclusão desta OS?")) return;
    // When the deletion does not succeed the row stays in the grid, which then still matches the
    // database.
    if (!services::Cls_Ordem_Servico().Delete(current)) return;
    ui::ReportRow& row = rptOS.SelectedRows().Row(0);
    // Removes by the record's own index, because a row's position differs from it once the grid is
    // sorted or grouped. The grid is redrawn from its remaining records without running the query
    // again.
    rptOS.Records().RemoveAt(row.Record()->Index());
    rptOS.Populate();
    return;
  }
  if (key == "DETALHES") {
    if (needs_current()) open_with(o.document, current);
    return;
  }
  if (key == "DETALHES_CONSUMO") {
    if (!needs_current()) return;
    // A non-empty closing date means the order is closed, and components can no longer be consumed
    // on it. The date is read from the store at this moment, not from the grid.
    if (!store::closing_date(current).empty())
      return warn("OS Encerrada. Não é possível consumir novos componentes.");
    return open_with(o.detail_view, key, current);
  }
  if (key == "DETALHES_RETIRADA" || key == "DETALHES_FOTO" || key == "APONTAMENTOS") {
    if (needs_current()) open_with(o.detail_view, key, current);
    return;
  }
  // Catches the remaining detail views. It must stay below the tests above, which demand a
  // selected order or an open one; this line passes the key on even when it is empty.
  if (key.rfind("DETALHES_", 0) == 0) return open_with(o.detail_view, key, current);
  if (key == "ALTERAR_STATUS") {
    if (needs_current()) OS_Alterar_Status(current);
    return;
  }
  if (key == "EMPENHO") {
    if (needs_current()) OS_Empenhar(current);
    return;
  }
  if (key == "EMPENHO_LIMPAR") {
    if (needs_current()) OS_Limpar_Empenhos(current);
    return;
  }
  if (key == "REMESSA" || key == "FATURAMENTO")
    return remittance_or_invoicing(rptOS, current, key == "REMESSA");
  if (key == "CRM") return open_with(o.crm_event, 2, current);
  if (key == "CRM_LIVRE") return open_with(o.crm_event, 1, std::string());
  if (key == "SAIR") {
    // Unloads the form that owns the grid, so the branch returns at once and does not touch rptOS
    // again.
    rptOS.form().Unload();
    return;
  }
  if (key == "PRINT_PADRAO") return OS_Imprimir(rptOS, "os.rpt", Control.Caption());
  if (key == "RELATORIOS") {
    Forms().get<services::frmOS_Report>().Show();
    return;
  }
  if (key == "GERAR_PC") {
    if (needs_current()) OS_Gerar_Pedido_Compra(current);
    return;
  }
  if (key == "GERAR_FINANCEIRO" || key == "GERAR_FINANCEIRO_PAGAR") {
    if (!needs_current()) return;
    std::vector<std::string> marked;
    bool same = true, product = true;
    // The ticked orders form the batch; without ticks it is the selected order alone. The two
    // flags are needed for the call but not used, so a batch may mix customers.
    if (!OS_Pegar_Marcadas(rptOS, marked, same, product)) marked = {current};
    // Marks the orders as one batch and returns its tag; the generating routines receive only that
    // tag, so tagging has to come first.
    const std::string batch = store::tag_orders(marked);
    if (key == "GERAR_FINANCEIRO") return OS_Gerar_Financeiro(batch);
    return OS_Gerar_Financeiro_Pagar(batch);
  }
  if (key == "BOQUETA") return open_with(o.withdrawal_counter);
  // Any other key is a print model, named by its template file.
  const std::string file = Control.Parameter();
  // "OS_Extra.rpt" passes, as the search is made on the upper-cased text; a key without ".RPT" in
  // it stops here.
  if (vb::InStr(vb::UCase(file), ".RPT") == 0) return warn(kUnavailable);
  // The cylinder summary and the item taxes are worked out before the preview opens, so the report
  // can show the fresh figures. The file name itself is passed on in its original case.
  if (vb::UCase(file) == "OS_CILINDRO.RPT" || vb::UCase(file) == "OS_CILINDRO_CLIENTE.RPT")
    OS_Resumo_Servicos_Cilindro(current);
  if (Session().DatabaseUpper() == "BRASEVO") OS_Calcular_Impostos_Itens(current);
  OS_Imprimir(rptOS, file, Control.Caption());
}

}  // namespace mod_frmOS_Maintenance
