// What the customer and supplier browsers share around their report grid: the clicks and tool
// tips of the filter and grid buttons, and the grid's CSV export and group folding.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/text/records_found.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/constants.h"
#include "platform/ui/date_range.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/text_box.h"
#include "platform/vb/dates.h"
#include "registers/common/browser_filters.h"
#include "registers/party/party_store.h"

namespace db {
class Recordset;
}
namespace ui {
class CommandBarControl;
class CommandBarControls;
class TaskDialog;
class PersistCombo;
class CheckBox;
class Control;
class ReportControl;
class ReportRecord;
class ReportRecordItem;
class ReportRow;
}  // namespace ui

namespace registers::browser_tools {

// Wires the buttons every browser has to its handlers of the same names, and Enter in the
// three name boxes to a new search.
template <class Browser>
void wire_common_buttons(Browser& f) {
  f.cmdLimpar.Click = [&f] { f.cmdLimpar_Click(); };
  f.cmdMaisFiltros.Click = [&f] { f.cmdMaisFiltros_Click(); };
  f.cmdRefreshGrid.Click = [&f] { f.cmdRefreshGrid_Click(); };
  for (ui::TextBox* box : {&f.names.txtNome, &f.names.txtRazaoSocial, &f.names.txtFantasia})
    box->KeyDown = [&f](int& key, int) {
      if (key == ui::vbKeyReturn) f.cmdRefreshGrid_Click();
    };
  f.grid.cmdField.Click = [&f] { f.cmdField_Click(); };
  f.grid.cmdRptPreview.Click = [&f] { f.cmdRptPreview_Click(); };
  f.grid.cmdCollapse.Click = [&f] { f.cmdCollapse_Click(); };
  f.grid.cmdExpand.Click = [&f] { f.cmdExpand_Click(); };
  f.grid.cmdExportCSV.Click = [&f] { f.cmdExportCSV_Click(); };
  f.grid.cmdMarcar.Click = [&f] { f.cmdMarcar_Click(); };
  f.grid.cmdDesmarcar.Click = [&f] { f.cmdDesmarcar_Click(); };
  f.grid.cmdRptPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  f.grid.cmdField.SetToolTipText("Personalizar exibição de campos");
  f.grid.cmdCollapse.SetToolTipText("Recolher grupos");
  f.grid.cmdExpand.SetToolTipText("Expandir grupos");
  f.grid.cmdExportCSV.SetToolTipText("Exportar para arquivo tipo CSV");
  f.grid.cmdMarcar.SetToolTipText("Marcar Todos os Registros");
  f.grid.cmdDesmarcar.SetToolTipText("Desmarcar Todos os Registros");
}

// Wires the command bar, a double click on the grid as the bar's "Detalhar" (id 40), the
// grid's multiple selection and the resize timer, and hides the further filters.
template <class Browser, class Grid>
void wire_bar_and_grid(Browser& f, Grid& grid) {
  f.foot.CommandBars.Execute = [&f](ui::CommandBarControl& c) { f.CommandBars_Execute(c); };
  grid.RowDblClick = [&f](ui::ReportRow&, ui::ReportRecordItem* item) {
    if (!item) return;
    if (ui::CommandBarControl* details = f.bar_control(40)) f.CommandBars_Execute(*details);
  };
  grid.SetMultipleSelection(true);
  f.foot.tmrResize.Tick = [&f] { f.foot.tmrResize.SetEnabled(false); };
  f.fraMaisFiltros.SetVisible(false);
}

// Lays out the filter frames every browser has: the person kind, the three names with their
// match kinds, and the search buttons.
template <class Browser>
void place_common_filters(Browser& f) {
  ui::Placement(f.person.fraPessoa)
      .row()
      .field(f.person.optPessoa_Todos)
      .field(f.person.optPessoa_Fisica)
      .field(f.person.optPessoa_Juridica);
  ui::Placement(f.names.fraNomenclatura)
      .row()
      .field("Nome:", f.names.txtNome)
      .field(f.names.cboParcial_Nome)
      .row()
      .field("Razão Social:", f.names.txtRazaoSocial)
      .field(f.names.cboParcial_Razao)
      .row()
      .field("Fantasia:", f.names.txtFantasia)
      .field(f.names.cboParcial_Fantasia);
  ui::Placement(f.fraBotoes).buttons({f.cmdMaisFiltros, f.cmdRefreshGrid, f.cmdLimpar});
}

// Both date ranges off, their calendars on today.
template <class Browser>
void reset_dates(Browser& f) {
  for (ui::DateRange* r : {&f.drgCadastrados, &f.drgAlterados}) {
    r->SetStartDate(vb::Date());
    r->SetEndDate(vb::Date());
    r->SetStartDate(std::nullopt);
  }
}

// The CPF and CNPJ boxes' masks.
inline constexpr const char* kCpfMask = "###.###.###-##";
inline constexpr const char* kCnpjMask = "##.###.###/####-##";

// The browser's loading: its window in the state the user left it (normal, or else
// maximised), its command bar built by `create_bar` and its lists filled by `fill_lists`, a
// failure of which is reported under `source`.
void load_browser(ui::Form& f, const std::function<void()>& create_bar,
                  const std::function<void()>& fill_lists, const char* source);
// Keeps the window's state (normal or maximised) for its next loading.
void save_window_state(const ui::Form& f);
// The status bar's count of the records the grid lists: "N clientes localizados...".
template <class Browser>
void show_count(Browser& f, const party::PartyKind& kind, int count) {
  if (f.foot.stdStatus.PanelCount() == 0) f.foot.stdStatus.AddPanel();
  f.foot.stdStatus.Panel(1).SetText(Voq_Proc::LocatedText(count, {kind.noun, kind.plural}));
}

// The panel as a browser opens: the document boxes masked, both date ranges off and the status
// bar's one panel.
template <class Browser>
void prepare_panel(Browser& f) {
  f.txtCPF.SetPromptChar("_");
  f.txtCNPJ.SetPromptChar("_");
  f.txtCPF.SetMask(kCpfMask);
  f.txtCNPJ.SetMask(kCnpjMask);
  reset_dates(f);
  f.foot.stdStatus.ClearPanels();
  f.foot.stdStatus.AddPanel().SetAutoSize(ui::sbrSpring);
  f.foot.stdStatus.SetBackColor(ui::RGB(191, 219, 255));
}

// A field of a mass change: its tick box and the control of its value, enabled while ticked.
struct MassChangeField {
  ui::CheckBox* box;
  ui::Control* value;
};
// Disables every value and wires each box to enable its own.
void wire_ticks(const std::vector<MassChangeField>& fields);
// Whether some field is ticked.
bool any_ticked(const std::vector<MassChangeField>& fields);

// The mass change's task dialog on `dialog`, without details.
using TaskDialog =
    std::function<int(const char* instruction, const char* content, int buttons, int icon)>;
TaskDialog task_on(ui::TaskDialog& dialog);
// Whether a mass change of the register may go on: some field is ticked (else the user is told
// so) and the user holds the edit right on the register's card (else refused).
bool mass_change_may_start(const TaskDialog& task, bool anything_ticked,
                           const party::PartyKind& kind);

// The Search handler of the browser's record picker. A search (`search` shows the register's
// search and gives the keys chosen, none when cancelled) shows one record with its code and
// name and several as entries of their aliases; a typed code is filled with zeros to the
// picker's width and shown with the name of the company's record of that code. `key` gets the
// record's key, `found` whether the picker holds a record.
void search_picker(const party::PartyKind& kind, ui::PersistCombo& picker, std::string& key,
                   bool& found, int mode, const std::function<std::vector<std::string>()>& search);

// The match kinds of the name and phone boxes' lists ("Começando Por", "Qualquer Parte",
// "Terminando Por"), the first one chosen.
void fill_match_kinds(std::initializer_list<ui::ComboBox*> kinds);
// A box's text with the match kind chosen in its list.
browser_filters::TextFilter text_filter(const ui::TextBox& box, const ui::ComboBox& kind);

// The filters every browser reads alike from its panel: the picked records of `picker`, the
// person kind, the status, the three names, the line of business, the phone, the state
// registration, the RG and the registration dates.
template <class Browser, class Picker>
void read_shared_filters(const Browser& f, const Picker& picker,
                         browser_filters::PartyFilters& out) {
  for (int i = 0; i < picker.ListCount(); ++i) out.keys.push_back(picker.GetPkey(i));
  if (f.person.optPessoa_Fisica.Value()) out.person = 0;
  if (f.person.optPessoa_Juridica.Value()) out.person = 1;
  out.status = ui::selected_key(f.cboSituacao);
  out.name = text_filter(f.names.txtNome, f.names.cboParcial_Nome);
  out.company_name = text_filter(f.names.txtRazaoSocial, f.names.cboParcial_Razao);
  out.trade_name = text_filter(f.names.txtFantasia, f.names.cboParcial_Fantasia);
  out.line_of_business = ui::selected_key(f.cboRamo);
  out.phone = text_filter(f.txtTelefone, f.cboParcial_Telefone);
  out.ie = f.txtIE.Text();
  out.rg = f.txtRG.Text();
  out.registered = {f.drgCadastrados.StartDate(), f.drgCadastrados.EndDate()};
}

// Adds a control of the command bar running `command`, starting a group when `group`.
ui::CommandBarControl& add_bar_control(ui::CommandBarControls& list, int type, int id,
                                       const char* caption, const char* command,
                                       bool group = false);
// The same for a button of a long bar: its caption on two lines below the icon, broken at the
// blank that leaves the shorter longest line, and the whole caption as its tool tip.
ui::CommandBarControl& add_two_line_bar_button(ui::CommandBarControls& list, int type, int id,
                                               const char* caption, const char* command,
                                               bool group = false);
// The control of that id in the list or in its split buttons' lists; nullptr when none.
ui::CommandBarControl* find_bar_control(ui::CommandBarControls& controls, int id);

// Where the grid's marking box and record key stand.
struct GridKeys {
  int mark_column;
  int key_column;
};
// What fill_grid does besides the columns and rows: a column it leaves out (-1 none), a column
// whose header aligns left, and what each record gets once its items are in.
struct GridFill {
  int hidden_column = -1;
  int left_header_column = -1;
  std::function<void(ui::ReportRecord&)> each_record;
};
// Rebuilds the grid from the statement's rows: the columns as described, a marking box on
// every record that the user can neither sort, group nor hide, NULL shown as empty text.
void fill_grid(ui::ReportControl& grid, const std::vector<party::GridColumn>& columns,
               db::Recordset& rs, GridKeys keys, const GridFill& fill = {});
// The data rows of the grid, group rows left out, in grid order.
std::vector<ui::ReportRow*> data_rows(const ui::ReportControl& grid);
// The trimmed key of a record.
std::string key_of(const ui::ReportRecord& record, GridKeys keys);
// The key, or the text of `column`, of the first selected row; empty when none is selected.
std::string selected_key(const ui::ReportControl& grid, GridKeys keys);
std::string selected_text(const ui::ReportControl& grid, int column);
// The keys of the marked data rows, in grid order.
std::vector<std::string> marked_keys(const ui::ReportControl& grid, GridKeys keys);

// The end of a mass change's save: the confirmation, the change under the working message and
// the outcome. `task` shows a task dialog (instruction, content, buttons, icon) and returns the
// button; `apply` raises on a failure, which is reported with nothing changed. True when done.
bool confirm_and_apply(const TaskDialog& task, const party::PartyKind& kind, const char* source,
                       const std::function<void()>& apply);

// Asks to confirm deleting the register's record, deletes it through `remove` (false with the
// reason in its argument) under the busy pointer and tells the outcome; true when deleted.
using DetailedTaskDialog =
    std::function<int(const std::string& instruction, const std::string& content,
                      const std::string& details, int buttons, int icon)>;
bool confirm_and_delete(const party::PartyKind& kind, const DetailedTaskDialog& task,
                        const std::function<bool(std::string& error)>& remove);

// Switches between the further filters and the result grid, and the button's caption with it.
template <class Browser>
void toggle_more_filters(Browser& f) {
  const bool to_filters = f.cmdMaisFiltros.Caption().ends_with(">>");
  f.grid.fraResultado.SetVisible(!to_filters);
  f.grid.panRpt.SetVisible(!to_filters);
  f.fraMaisFiltros.SetVisible(to_filters);
  f.cmdMaisFiltros.SetCaption(to_filters ? "<< &Mais Filtros" : "&Mais Filtros >>");
}

void expand_groups(ui::ReportControl& report);
void collapse_groups(ui::ReportControl& report);
// Asks where to save and writes the grid's rows there as CSV; true when the file was written,
// false when the user gave no file or the export failed.
bool export_csv(ui::ReportControl& report);

}  // namespace registers::browser_tools
