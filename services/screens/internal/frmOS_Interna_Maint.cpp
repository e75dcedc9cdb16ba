/*
 * Lists internal service orders by filter and opens, creates or deletes them. The controls become
 * a ConsoleFilter in Montar_Filtro, Carregar_Grid runs the query with it and fills the list, and a
 * hidden last column keeps each order's key for the toolbar actions. New and existing orders are
 * edited in a modal frmOS_Interna, which is unloaded before and after use so that each opening
 * starts from a fresh form. The five date ranges are driven by one table shared by setup, reset
 * and filter.
 */
#include "services/screens/internal/frmOS_Interna_Maint.h"

#include <fmt/format.h>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/records_found.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "services/screens/internal/equipment_search.h"
#include "services/screens/internal/frmOS_Interna.h"

namespace services::internal {

namespace {

// Pointers to members rather than to controls, so one constant table serves whichever form
// instance it is applied to.
struct Range {
  ui::DatePicker frmOS_Interna_Maint::*from;
  ui::DatePicker frmOS_Interna_Maint::*to;
};
// The order matters: Montar_Filtro pairs these rows by position with emission, opening, closing,
// stop start and stop end, and reset_ranges treats the first row as the one active by default.
constexpr Range kRanges[] = {
    {&frmOS_Interna_Maint::dtpData_Emissao_Inicio, &frmOS_Interna_Maint::dtpData_Emissao_Fim},
    {&frmOS_Interna_Maint::dtpData_OS_Abertura_Inicio,
     &frmOS_Interna_Maint::dtpData_OS_Abertura_Fim},
    {&frmOS_Interna_Maint::dtpData_OS_Fechamento_Inicio,
     &frmOS_Interna_Maint::dtpData_OS_Fechamento_Fim},
    {&frmOS_Interna_Maint::dtpData_Inicio_Parada_Inicio,
     &frmOS_Interna_Maint::dtpData_Inicio_Parada_Fim},
    {&frmOS_Interna_Maint::dtpData_Fim_Parada_Inicio,
     &frmOS_Interna_Maint::dtpData_Fim_Parada_Fim}};

void fill_keyed(ui::ComboBox& combo, const std::vector<Choice>& rows) {
  combo.Clear();
  ui::add_keyed(combo, "<NÃO DEFINIDO>", "");
  for (const Choice& c : rows) ui::add_keyed(combo, c.text, c.key);
  combo.SetListIndex(0);
}

// "dd/MM/yyyy"; thousands of rows are listed, so the date is written directly.
std::string day(const std::optional<vb::DateTime>& d) {
  // Day and month are padded to two digits, so 7 March 2024 reads 07/03/2024; a missing date gives
  // an empty cell.
  return d ? fmt::format("{:02}/{:02}/{:04}", d->day(), d->month(), d->year()) : std::string();
}

}  // namespace

frmOS_Interna_Maint::frmOS_Interna_Maint() : ui::Form("frmOS_Interna_Maint") {
  SetCaption("Manutenção de Ordens de Serviço Internas");
  tlbAcao.AddButton(-1, "Novo", "Novo");
  tlbAcao.AddButton(-1, "Detalhes", "Detalhes");
  tlbAcao.AddButton(-1, "Excluir", "Excluir");
  tlbAcao.ButtonClick = [this](ui::ToolbarButton& b) { tlbAcao_ButtonClick(b.Key()); };
  perRecurso.SetCodeWidth(4);
  perRecurso.Search = [this](std::string& k, bool& f, int m) { perRecurso_Search(k, f, m); };
  for (const Range& r : kRanges) {
    ui::DatePicker& from = this->*r.from;
    ui::DatePicker& to = this->*r.to;
    from.SetCheckBox(true);
    // The start's check box switches the whole range, so the end is enabled only while the start
    // has a value. The captured references point to members of this form, not to the loop's
    // locals, and stay valid after the loop.
    from.Change = [&from, &to] { to.SetEnabled(from.Value().has_value()); };
  }
  ui::Placement(fraDatas)
      .row()
      .field("Emissão", dtpData_Emissao_Inicio)
      .field("a", dtpData_Emissao_Fim)
      .field("Abertura OS", dtpData_OS_Abertura_Inicio)
      .field("a", dtpData_OS_Abertura_Fim)
      .field("Fechamento OS", dtpData_OS_Fechamento_Inicio)
      .field("a", dtpData_OS_Fechamento_Fim)
      .done()
      .row()
      .field("Início de Parada", dtpData_Inicio_Parada_Inicio)
      .field("a", dtpData_Inicio_Parada_Fim)
      .field("Fim de Parada", dtpData_Fim_Parada_Inicio)
      .field("a", dtpData_Fim_Parada_Fim);
  ui::Placement(fraStatus)
      .row()
      .field(optStatus_Todas)
      .field(optStatus_Abertas)
      .field(optStatus_Encerradas);
  ui::Placement(fraNatureza)
      .row()
      .field(optNatureza_Corretiva)
      .field(optNatureza_Preventiva)
      .field(optNatureza_Todas);
  ui::Placement(*this)
      .wide(tlbAcao)
      .wide(fraDatas)
      .row()
      .field(fraStatus)
      .field("Tipo de OS", cboTipo)
      .field("Setor", cboSetor)
      .done()
      .field("Equipamento ou Recurso Objeto da OS", perRecurso)
      .wide(fraNatureza)
      .buttons({cmdMaisFiltros, cmdLimpar, cmdRefreshGrid})
      .wide(lvwOSI)
      .field(lblQtde);
  optStatus_Todas.SetValue(true);
  optNatureza_Todas.SetValue(true);
  // The nature options start hidden behind the button for more filters, with all natures selected.
  fraNatureza.SetVisible(false);
  lvwOSI.SetFullRowSelect(true);
  // A non-empty second value is both the column's key and the field name used to sort the query;
  // lvwOSI_ColumnClick tells the two kinds of column apart by it. The last column has width 0 and
  // holds the order key.
  const std::tuple<const char*, const char*, int, int> columns[] = {
      {"OS", "", 1200, ui::lvwColumnLeft},
      {"Equipamento ou Recurso", "", 3600, ui::lvwColumnLeft},
      {"Emissão", "osin_regi_date", 1200, ui::lvwColumnCenter},
      {"Abertura", "osin_data_hora_abertura", 1200, ui::lvwColumnCenter},
      {"Fechamento", "osin_data_hora_fechamento", 1200, ui::lvwColumnCenter},
      {"Setor", "", 2000, ui::lvwColumnLeft},
      {"Tipo", "", 2000, ui::lvwColumnLeft},
      {"osin_pkey", "", 0, ui::lvwColumnLeft}};
  for (const auto& [caption, key, width, alignment] : columns)
    lvwOSI.AddColumn(-1, key, caption, width, alignment);
  lvwOSI.ColumnClick = [this](ui::ColumnHeader& c) { lvwOSI_ColumnClick(c); };
  lvwOSI.DblClick = [this] { tlbAcao_ButtonClick("Detalhes"); };
  cmdRefreshGrid.Click = [this] { Carregar_Grid("osin_regi_date"); };
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  cmdMaisFiltros.Click = [this] { cmdMaisFiltros_Click(); };
}

void frmOS_Interna_Maint::Form_Load() {
  Voq_Proc::CenterForm(*this);
  reset_ranges();
  fill_keyed(cboSetor, sectors());
  fill_keyed(cboTipo, order_types());
}

// Leaves only the emission range active, from today to today. The other starts are emptied, which
// keeps their ranges out of the filter, while their ends still hold today for when they are
// ticked.
void frmOS_Interna_Maint::reset_ranges() {
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  bool first = true;
  for (const Range& r : kRanges) {
    ui::DatePicker& from = this->*r.from;
    ui::DatePicker& to = this->*r.to;
    to.SetValue(today);
    from.SetValue(today);
    if (!first) from.SetValue(std::nullopt);
    first = false;
  }
}

ConsoleFilter frmOS_Interna_Maint::Montar_Filtro() const {
  ConsoleFilter f;
  std::optional<DateRange>* targets[] = {&f.emission, &f.opening, &f.closing, &f.stop_start,
                                         &f.stop_end};
  // The fixed count of 5 must match both targets and kRanges; a new date range needs a row in
  // each, at the same position. A range whose start is empty is left unset, whatever its end
  // shows.
  for (int i = 0; i < 5; ++i) {
    const ui::DatePicker& from = this->*kRanges[i].from;
    const ui::DatePicker& to = this->*kRanges[i].to;
    if (from.Value()) *targets[i] = DateRange{*from.Value(), to.Date()};
  }
  // 1 selects open orders, 2 closed ones and 0 both.
  f.situation = optStatus_Abertas.Value() ? 1 : optStatus_Encerradas.Value() ? 2 : 0;
  // Index 0 is the undefined entry and -1 no selection, so only a real choice narrows the query.
  if (cboTipo.ListIndex() > 0) f.type = ui::selected_key(cboTipo);
  if (cboSetor.ListIndex() > 0) f.sector = ui::selected_key(cboSetor);
  // The description shows that the code was resolved; a code without one is left out of the
  // filter.
  if (!perRecurso.Description().empty())
    f.equipment = Session().CompanyCode + vb::Trim(perRecurso.Code());
  // Read even while the frame is hidden, so a nature chosen earlier keeps filtering after the
  // extra filters are folded away.
  f.nature = optNatureza_Preventiva.Value() ? "P" : optNatureza_Corretiva.Value() ? "C" : "";
  return f;
}

// Clears the list before the query, so a failure does not leave rows of an earlier filter on
// display. The count is taken from the list itself and is refreshed after an error too.
void frmOS_Interna_Maint::Carregar_Grid(const std::string& order_by) {
  lvwOSI.ClearItems();
  try {
    for (const ConsoleRow& r : list(Montar_Filtro(), order_by)) {
      ui::ListItem& item = lvwOSI.AddItem(-1, "", r.number);
      item.SetSubItems(1, r.equipment);
      item.SetSubItems(2, day(r.emission));
      item.SetSubItems(3, day(r.opening));
      item.SetSubItems(4, day(r.closing));
      item.SetSubItems(5, r.sector);
      item.SetSubItems(6, r.type);
      item.SetSubItems(7, r.key);
    }
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, Name() + ".Carregar_Grid()");
  }
  lblQtde.SetCaption(
      Voq_Proc::FoundText(lvwOSI.ItemCount(), {"Ordem de Serviço", "Ordens de Serviço", true}));
}

void frmOS_Interna_Maint::lvwOSI_ColumnClick(ui::ColumnHeader& column) {
  // Columns without a key are sorted in the list. The dates go back to the query because their
  // text sorts by day first: 02/01/2025 would come before 15/12/2024.
  if (column.Key().empty()) return Marn_Generic::SortListView(lvwOSI, column);
  // Turns the list's own sorting off, which a click on a text column may have left on and which
  // would override the order of the query.
  lvwOSI.SetSorted(false);
  // One flag serves all the date columns, so each such click reverses the direction, even when it
  // is on a different column.
  descending_ = !descending_;
  Carregar_Grid(column.Key() + (descending_ ? " DESC" : " ASC"));
}

// Handles the toolbar and the list's double click, comparing the key in upper case. A new order
// needs no selection; the other actions stop when no row is selected.
void frmOS_Interna_Maint::tlbAcao_ButtonClick(const std::string& key) {
  const std::string k = vb::UCase(key);
  ui::ListItem* selected = lvwOSI.SelectedItem();
  if (k == "NOVO") {
    Forms().unload<frmOS_Interna>();
    frmOS_Interna& f = Forms().get<frmOS_Interna>();
    f.Show(ui::vbModal);
    // Show returns when the modal form hides or closes. If closing unloaded it, f no longer refers
    // to a live form, so the registry is asked first and Sucess is read only if the form is still
    // there.
    const bool saved = Forms().find<frmOS_Interna>() != nullptr && f.Sucess();
    Forms().unload<frmOS_Interna>();
    // Reloading clears the list and with it the row that selected points to, so this branch must
    // return without touching it.
    if (saved) Carregar_Grid("osin_regi_date");
    return;
  }
  if (selected == nullptr) return;
  // The key is copied out of the hidden column, so the steps below do not depend on the row to
  // identify the order.
  const std::string order = selected->SubItems(7);
  if (k == "DETALHES") {
    Forms().unload<frmOS_Interna>();
    frmOS_Interna& f = Forms().get<frmOS_Interna>();
    // Load must come before VoqLoad, as it fills the combos and reserves the number that VoqLoad
    // works on; Show comes last, since it blocks until the user is done.
    f.Load();
    f.VoqLoad(order);
    f.Show(ui::vbModal);
    Forms().unload<frmOS_Interna>();
    return;
  }
  if (k != "EXCLUIR") return;
  if (ui::MsgBox("Confirma a exclusão da OS Interna?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  try {
    remove(Session().Connection(), order);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, Name() + ".tlbAcao_ButtonClick()");
    // After a failed deletion the row stays in the list.
    return;
  }
  // Takes out just this row instead of running the query again, then recounts from the list.
  lvwOSI.RemoveItem(selected->Index());
  lblQtde.SetCaption(
      Voq_Proc::FoundText(lvwOSI.ItemCount(), {"Ordem de Serviço", "Ordens de Serviço", true}));
}

void frmOS_Interna_Maint::cmdLimpar_Click() {
  reset_ranges();
  optNatureza_Todas.SetValue(true);
}

void frmOS_Interna_Maint::cmdMaisFiltros_Click() {
  // The frame's own visibility is the state, so the caption is worked out from the same value and
  // cannot disagree with it.
  const bool show = !fraNatureza.Visible();
  fraNatureza.SetVisible(show);
  cmdMaisFiltros.SetCaption(show ? "<< &Mais Filtros" : "&Mais Filtros >>");
}

// Resolves the equipment for the filter from the search dialog or from the typed code. Leaving the
// search without a choice changes nothing in the field.
void frmOS_Interna_Maint::perRecurso_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    key = search_equipment();
    if (key.empty()) {
      found = false;
      return;
    }
    const std::optional<Equipment> e = equipment(key);
    perRecurso.SetCode(e ? e->code : std::string());
    // A searched equipment shows its memo in brackets after the description. The text is for
    // display and for the found test only; the filter uses the code.
    perRecurso.SetDescription(e ? e->description + "[" + e->memo + "]" : std::string());
  } else {
    // The typed code is padded to the field's width, so 42 becomes 0042 before the company code is
    // put in front to form the key.
    const std::string code =
        Voq_Proc::ZeroFill(vb::Trim(perRecurso.Code()), perRecurso.CodeWidth());
    perRecurso.SetCode(code);
    key = Session().CompanyCode + code;
    const std::optional<Equipment> e = equipment(key);
    perRecurso.SetDescription(e ? e->description : std::string());
  }
  found = !perRecurso.Description().empty();
}

}  // namespace services::internal
