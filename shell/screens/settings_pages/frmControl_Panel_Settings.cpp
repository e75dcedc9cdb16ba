/*
 * Runs the system parameters form: it builds the section tree, fills the fields, tracks changes
 * and saves. The form handles the "Ambiente" section itself, while the objects in pages_ lay out,
 * load, check and collect the other fields. Loading passes through load_general and then each page
 * with loading_ set, so that filling a field does not count as a change. Saving goes the other
 * way: each page must agree first, then the form and the pages add their values to one
 * SettingsSave, which is written in a single call.
 */
#include "shell/screens/settings_pages/frmControl_Panel_Settings.h"

#include <array>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "core/screens/dialogs/Cls_Dialog.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/settings/marn_generic_settings.h"
#include "core/settings/settings_catalog.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "shell/screens/settings_pages/settings_fields.h"

namespace {

constexpr ui::Color kDarkRed = 0x000080;  // BGR, as the form colours are given
constexpr int kReportColumn = 0;
constexpr int kValueColumn = 1;
constexpr int kFolderLength = 70;  // the width a folder field shows

// The section tree: caption, parent's number (0 the root, -1 none), the node's number.
struct TreeNode {
  const char* caption;
  int parent;
  int number;
};
// A parent must stand before its children, because BuildSectionTree adds each child under the key
// of a node already in the tree.
constexpr std::array kTree = {
    TreeNode{"VoqMarn 5.0", -1, 0},
    TreeNode{"Ambiente", 0, 10},
    TreeNode{"Geral", 10, 11},
    TreeNode{"Relatórios", 10, 12},
    TreeNode{"Cadastros", 0, 20},
    TreeNode{"Produtos e Serviços", 20, 21},
    TreeNode{"Clientes", 20, 22},
    TreeNode{"Produtos Descartáveis (F6)", 20, 23},
    TreeNode{"Fornecedores", 20, 24},
    TreeNode{"Estoque e Compras", 0, 40},
    TreeNode{"Compras", 40, 41},
    TreeNode{"Entrada de Materiais", 40, 42},
    TreeNode{"Estoque", 40, 43},
    TreeNode{"Produção", 0, 50},
    TreeNode{"Vendas e Faturamento", 0, 30},
    TreeNode{"Orçamentos", 30, 31},
    TreeNode{"Pedidos de Venda", 30, 32},
    TreeNode{"Faturamento", 30, 33},
    TreeNode{"Serviços", 30, 34},
    TreeNode{"Financeiro", 0, 80},
    TreeNode{"Frente de Loja", 0, 60},
};

// What a node's number shows: (section index, page), page -1 every page of the section.
struct Shown {
  int section;
  int page;
};
// Turns a node number into a panel and page. 22 gives 22 - 20 - 1 = page 1 of section 1,
// "Clientes"; 30 gives the whole of section 4; 0 gives section -1, which hides every panel. A
// number that fits no section, such as 25, gives nothing.
std::optional<Shown> shown_by(int number) {
  if (number == 0) return Shown{-1, 0};
  // The second numbers are positions in the array of panel(), so the two must change together.
  constexpr std::array<std::pair<int, int>, 7> kSections = {
      {{10, 0}, {20, 1}, {40, 2}, {50, 3}, {30, 4}, {60, 5}, {80, 6}}};
  for (auto [base, section] : kSections) {
    if (number == base) return Shown{section, -1};
    const int page = number - base - 1;
    if (page >= 0 && page < 4 && number < base + 10) return Shown{section, page};
  }
  return std::nullopt;
}

// The position in this list is what gets saved, not the count beside it. Moving or inserting an
// entry would change the meaning of settings already stored.
constexpr std::array kTopProduct = {
    std::pair{"Limitar Busca: Trazer TODOS", "-1"},
    std::pair{"Limitar Busca: 100 Registros", "100"},
    std::pair{"Limitar Busca: 500 Registros", "500"},
    std::pair{"Limitar Busca: 1000 Registros", "1000"},
    std::pair{"Limitar Busca: 2000 Registros", "2000"},
};

using shell::check_value;
using shell::load_check;
using shell::setting;
using shell::stored_number;
std::string read(std::string_view key) { return shell::read_setting(key); }

}  // namespace

frmControl_Panel_Settings::frmControl_Panel_Settings() : ui::Form("frmControl_Panel_Settings") {
  SetCaption(shell::kSettingsFormTitle);
  tabSett_Ambiente.SetTabCaption(0, "Geral");
  tabSett_Ambiente.SetTabCaption(1, "Relatórios");
  tabSett_Cadastros.SetTabCaption(0, "Produtos e Serviços");
  tabSett_Cadastros.SetTabCaption(1, "Clientes");
  tabSett_Cadastros.SetTabCaption(2, "Produtos Descartáveis (F6)");
  tabSett_Cadastros.SetTabCaption(3, "Fornecedores");
  tabSett_Compras.SetTabCaption(0, "Compras");
  tabSett_Compras.SetTabCaption(1, "Entrada de Materiais");
  tabSett_Compras.SetTabCaption(2, "Estoque");
  tabSett_Producao.SetTabCaption(0, "Produção");
  tabSett_Vendas.SetTabCaption(0, "Orçamentos");
  tabSett_Vendas.SetTabCaption(1, "Pedidos de Venda");
  tabSett_Vendas.SetTabCaption(2, "Faturamento");
  tabSett_Vendas.SetTabCaption(3, "Ordens de Serviço");
  tabSett_Sellpoint.SetTabCaption(0, "Frente de Loja");
  tabSett_Financeiro.SetTabCaption(0, "Financeiro");
  lblPendingChanges.SetForeColor(kDarkRed);
  lblPendingChanges.SetFontBold(true);
  // The column numbers match the order in which fill_list and add_row add items to a record:
  // report first, value second.
  for (ui::ReportControl* grid : {&rptAnexo, &rptPrinter}) {
    grid->Columns().Add(kReportColumn, "Relatório", 150, true);
    grid->Columns().Add(kValueColumn, grid == &rptAnexo ? "Anexo" : "Impressora", 200, true);
  }
  // The folders are chosen with the browse buttons, never typed.
  for (ui::TextBox* folder : {&pan_REPORT_DIRECTORY, &pan_MOZILLA_THUNDERBIRD}) {
    folder->SetLocked(true);
    folder->SetMaxLength(kFolderLength);
  }
  // The pages must exist before lay_out, which places their fields too.
  shell::add_registers_sales_pages(*this, pages_);
  shell::add_stock_finance_pages(*this, pages_);
  lay_out();
  wire_events();
  SetPendingChanges(false);
}

void frmControl_Panel_Settings::lay_out() {
  ui::Placement(*this)
      .row()
      .field(trvSettings)
      .field(fraSections)
      .row()
      .field(imgAlert)
      .field(lblPendingChanges)
      .done()
      .buttons({cmdSalvar, cmdFechar});
  ui::Placement sections(fraSections);
  // All seven panels share the frame; ShowSection makes at most one of them visible.
  for (int s = 0; s < 7; ++s) sections.wide(panel(s));

  ui::Placement(tabSett_Ambiente, 0)
      .wide(lblTopProduct)
      .field(cboTopProduct)
      .field(chk_SERIE_NOT_SHOW_ALL);
  ui::Placement(tabSett_Ambiente, 1)
      .wide(lblReportDirectory)
      .row()
      .field(cmd_REPORT_DIRECTORY_Browse)
      .field(pan_REPORT_DIRECTORY)
      .done()
      .wide(lblThunderbird)
      .row()
      .field(cmd_MOZILLA_THUNDERBIRD_BROWSE)
      .field(pan_MOZILLA_THUNDERBIRD)
      .done()
      .wide(fraAnexo)
      .wide(fraPrinter);
  ui::Placement(fraAnexo)
      .field(lblAnexo_RPT, txtAnexo_RPT)
      .field(lblAnexo, txtAnexo)
      .buttons({cmdAnexo_Add, cmdAnexo_Remove})
      .wide(rptAnexo);
  ui::Placement(fraPrinter)
      .field(lblPrinter_RPT, txtPrinter_RPT)
      .field(lblPrinter, txtPrinter)
      .buttons({cmdPrinter_Add, cmdPrinter_Remove})
      .wide(rptPrinter);
  for (const auto& page : pages_) page->lay_out();
}

void frmControl_Panel_Settings::wire_events() {
  trvSettings.NodeClick = [this](ui::Node& node) { trvSettings_NodeClick(node); };
  cboTopProduct.Click = [this] { NoteChange(); };
  chk_SERIE_NOT_SHOW_ALL.Click = [this] { NoteChange(); };
  cmd_REPORT_DIRECTORY_Browse.Click = [this] { cmd_REPORT_DIRECTORY_Browse_Click(); };
  cmd_MOZILLA_THUNDERBIRD_BROWSE.Click = [this] { cmd_MOZILLA_THUNDERBIRD_BROWSE_Click(); };
  cmdAnexo_Add.Click = [this] { add_row(rptAnexo, txtAnexo_RPT.Text(), txtAnexo.Text()); };
  cmdPrinter_Add.Click = [this] { add_row(rptPrinter, txtPrinter_RPT.Text(), txtPrinter.Text()); };
  cmdAnexo_Remove.Click = [this] { remove_row(rptAnexo); };
  cmdPrinter_Remove.Click = [this] { remove_row(rptPrinter); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { Unload(); };
}

ui::TabControl& frmControl_Panel_Settings::panel(int section) {
  // The order is that of the section numbers in shown_by. An index outside 0 to 6, a negative one
  // included, makes at() throw.
  std::array<ui::TabControl*, 7> panels = {
      &tabSett_Ambiente, &tabSett_Cadastros, &tabSett_Compras,   &tabSett_Producao,
      &tabSett_Vendas,   &tabSett_Sellpoint, &tabSett_Financeiro};
  return *panels.at(static_cast<std::size_t>(section));
}

void frmControl_Panel_Settings::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // The list is filled before LoadSettings, because load_general selects an entry by position and
  // checks the stored number against the list's length.
  cboTopProduct.Clear();
  for (const auto& [text, count] : kTopProduct) ui::add_keyed(cboTopProduct, text, count);
  cboTopProduct.SetListIndex(-1);
  BuildSectionTree();
  ShowSection(-1, 0);
  LoadSettings();
  // The watermark is optional: without a main window or a logo the two grids simply go without.
  if (core::MainWindowServices* main = core::main_window()) {
    if (ui::PictureBox* logo = main->picLogo_Watermark()) {
      rptAnexo.SetWatermark(logo->Picture());
      rptPrinter.SetWatermark(logo->Picture());
    }
  }
}

// The state of the save button is also the pending flag, as pending() reads it. Enabling or
// disabling the button elsewhere therefore changes what the form reports as pending.
void frmControl_Panel_Settings::SetPendingChanges(bool flag) {
  lblPendingChanges.SetVisible(flag);
  imgAlert.SetVisible(flag);
  cmdSalvar.SetEnabled(flag);
}

void frmControl_Panel_Settings::NoteChange() {
  if (!loading_) SetPendingChanges(true);
}

void frmControl_Panel_Settings::BuildSectionTree() {
  trvSettings.Clear();
  for (const TreeNode& n : kTree) {
    // Keys are "N" plus the number, so node 21 is "N21" under "N20". The number also goes into the
    // tag, from which the click handler reads it.
    const std::string key = "N" + std::to_string(n.number);
    ui::Node& node = n.parent < 0 ? trvSettings.Add(nullptr, ui::tvwLast, key, n.caption)
                                  : trvSettings.Add("N" + std::to_string(n.parent), ui::tvwChild,
                                                    key, n.caption);
    node.SetTag(vb::Variant(static_cast<long>(n.number)));
  }
  // Nodes are counted from 1, and are expanded once all the children are in place.
  for (int i = 1; i <= trvSettings.Count(); ++i) trvSettings.Item(i).SetExpanded(true);
}

void frmControl_Panel_Settings::ShowSection(int section, int page) {
  // Every panel is hidden first, so a negative section leaves the frame empty.
  for (int s = 0; s < 7; ++s) panel(s).SetVisible(false);
  if (section < 0) return;
  ui::TabControl& shown = panel(section);
  shown.SetVisible(true);
  // Page -1 shows all the tabs and keeps the current one selected. Section 1 with page 2 leaves
  // just "Produtos Descartáveis (F6)" visible and selects it.
  for (int p = 0; p < shown.Tabs(); ++p) shown.SetTabVisible(p, page == -1 || p == page);
  if (page >= 0 && page < shown.Tabs()) shown.SetTab(page);
}

void frmControl_Panel_Settings::trvSettings_NodeClick(ui::Node& node) {
  // A number that shown_by does not know leaves the display as it is.
  if (std::optional<Shown> s = shown_by(static_cast<int>(node.Tag().to_long()))) {
    ShowSection(s->section, s->page);
  }
}

// --- Loading ---------------------------------------------------------------------------------

void frmControl_Panel_Settings::LoadSettings() {
  ui::BusyPointer busy;
  ui::DoEvents();
  loading_ = true;
  try {
    load_general();
    for (const auto& page : pages_) page->load();
  } catch (...) {
    // The flag must be cleared on failure too; otherwise NoteChange would go on ignoring the
    // user's edits and saving would stay disabled.
    loading_ = false;
    throw;
  }
  loading_ = false;
}

void frmControl_Panel_Settings::load_general() {
  pan_REPORT_DIRECTORY.SetText(read("REPORT_DIRECTORY"));
  pan_MOZILLA_THUNDERBIRD.SetText(read("MOZILLA_THUNDERBIRD"));
  LoadAttachmentList();
  LoadPrinterList();
  // Position 1, 100 records, is the default. A stored 3 then selects 1000 records, while a missing
  // value, a negative one or one of 5 and above keeps the default.
  cboTopProduct.SetListIndex(1);
  if (std::optional<double> n = stored_number(read("SEARCH_PRODUCT_TOP"))) {
    if (*n >= 0 && *n < cboTopProduct.ListCount()) cboTopProduct.SetListIndex(static_cast<int>(*n));
  }
  load_check(chk_SERIE_NOT_SHOW_ALL, "SERIE_NOT_SHOW_ALL");
}

void frmControl_Panel_Settings::LoadAttachmentList() {
  fill_list(rptAnexo, shell::kAttachmentList);
}
void frmControl_Panel_Settings::LoadPrinterList() { fill_list(rptPrinter, shell::kPrinterList); }

void frmControl_Panel_Settings::fill_list(ui::ReportControl& grid, const shell::ReportList& list) {
  // Emptied first, so that loading again replaces the rows instead of doubling them.
  grid.Records().DeleteAll();
  for (const shell::ReportListRow& row : shell::load_report_list(list)) {
    ui::ReportRecord& record = grid.Records().Add();
    record.AddItem(row.report);
    record.AddItem(row.value);
  }
  grid.Populate();
}

// --- The report lists ------------------------------------------------------------------------

void frmControl_Panel_Settings::add_row(ui::ReportControl& grid, const std::string& report,
                                        const std::string& value) {
  ui::ReportRecord& record = grid.Records().Add();
  // Both texts are trimmed and put in capitals before they enter the grid, so " sales.rpt " is
  // kept, and later saved, as "SALES.RPT".
  record.AddItem(vb::UCase(vb::Trim(report)));
  record.AddItem(vb::UCase(vb::Trim(value)));
  grid.Populate();
  NoteChange();
}

void frmControl_Panel_Settings::remove_row(ui::ReportControl& grid) {
  if (grid.SelectedRows().Count() > 0) {
    // Just the first selected row is removed. Its record's own index is used, as the row's
    // position in the view need not be the same.
    if (ui::ReportRecord* record = grid.SelectedRows().Row(0).Record()) {
      grid.Records().RemoveAt(record->Index());
      grid.Populate();
    }
  }
  NoteChange();
}

std::vector<shell::ReportListRow> frmControl_Panel_Settings::list_rows(
    const ui::ReportControl& grid) const {
  std::vector<shell::ReportListRow> rows;
  // The cast is there to call Records() on a grid passed as const; the loop only reads. Records
  // are counted from 0, unlike tree nodes and command bars.
  auto& records = const_cast<ui::ReportControl&>(grid).Records();
  for (int i = 0; i < records.Count(); ++i) {
    const ui::ReportRecord& r = records.Record(i);
    rows.push_back({r.Item(kReportColumn).Value().text_or_empty(),
                    r.Item(kValueColumn).Value().text_or_empty()});
  }
  return rows;
}

// --- Browsing for folders --------------------------------------------------------------------

void frmControl_Panel_Settings::cmd_REPORT_DIRECTORY_Browse_Click() {
  Cls_Dialog dialog;
  // When no folder is chosen, the field and the pending state stay as they were.
  if (!dialog.ShowPath()) return;
  pan_REPORT_DIRECTORY.SetText(dialog.Path());  // the path ends with its separator
  NoteChange();
}

void frmControl_Panel_Settings::cmd_MOZILLA_THUNDERBIRD_BROWSE_Click() {
  Cls_Dialog dialog;
  if (!dialog.ShowPath()) return;
  std::error_code error;
  // The program name is joined directly because the path already ends with its separator. With the
  // error argument, a folder that cannot be examined counts as one without the program instead of
  // throwing.
  if (std::filesystem::exists(dialog.Path() + shell::kThunderbirdProgram, error)) {
    pan_MOZILLA_THUNDERBIRD.SetText(dialog.Path());
    NoteChange();
    return;
  }
  ui::MsgBox(shell::kThunderbirdMissingText, ui::vbExclamation | ui::vbOKOnly,
             Voq_Proc::kMessageTitle);
  pan_MOZILLA_THUNDERBIRD.SetText("");
}

// --- Saving ----------------------------------------------------------------------------------

void frmControl_Panel_Settings::collect_general(shell::SettingsSave& save) const {
  save.settings.push_back(setting("REPORT_DIRECTORY", vb::Trim(pan_REPORT_DIRECTORY.Text())));
  save.settings.push_back(setting("MOZILLA_THUNDERBIRD", vb::Trim(pan_MOZILLA_THUNDERBIRD.Text())));
  // The lists are taken whole from the grids, so rows added or removed since loading are saved in
  // their current state.
  save.attachments = list_rows(rptAnexo);
  save.printers = list_rows(rptPrinter);
  // Saves the position in the list, so the 500 records entry is stored as "2", which load_general
  // expects.
  save.settings.push_back(setting("SEARCH_PRODUCT_TOP", std::to_string(cboTopProduct.ListIndex())));
  save.settings.push_back(setting("SERIE_NOT_SHOW_ALL", check_value(chk_SERIE_NOT_SHOW_ALL)));
}

void frmControl_Panel_Settings::cmdSalvar_Click() {
  // Every page is asked before anything is collected. One refusal ends the save with nothing
  // written and the changes still pending.
  for (const auto& page : pages_) {
    if (!page->ready_to_save()) return;
  }
  shell::SettingsSave save;
  collect_general(save);
  for (const auto& page : pages_) page->collect(save);
  // Disabled before DoEvents lets waiting events run, so a second click cannot start another save
  // inside this one.
  cmdSalvar.SetEnabled(false);
  std::string failure;
  {
    // The inner block ends the busy pointer before a message box can open; the failure text is
    // carried out of it for that reason.
    ui::BusyPointer busy;
    ui::DoEvents();
    try {
      shell::save_settings(save);
    } catch (const std::exception& e) {
      failure = e.what();
    }
  }
  if (!failure.empty()) {
    // Nothing was written: the changes stay pending for another try.
    ui::MsgBox("Os parâmetros não foram salvos.\r\n\r\n" + failure,
               ui::vbExclamation | ui::vbOKOnly, Voq_Proc::kMessageTitle);
    // Needed because the button was disabled above; this enables it again, and with it the pending
    // state.
    SetPendingChanges(true);
    return;
  }
  SetPendingChanges(false);
}
