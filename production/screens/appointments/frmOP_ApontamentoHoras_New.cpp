/*
 * Records operators' production and setup time against operations of the programming in
 * prom_pkey_, which must be set before Form_Load or VoqLoad runs. Form_Load fills the pick lists,
 * while VoqLoad separately fills the list of recorded appointments. An entry either takes its
 * operation from a routing sheet line or is put together by hand from component, activity,
 * equipment and operation number. cmdAdd_Apt_Click checks the entry, builds one line from the
 * active mode and stores it, then refreshes the list and clears the fields.
 */
#include "production/screens/appointments/frmOP_ApontamentoHoras_New.h"

#include <limits>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/appointments/appointment_store.h"
#include "production/screens/routings/frmOperations_and_Activities.h"
#include "security/rights/Cls_Security.h"

namespace production {

namespace {

db::Connection& conn() { return Session().Connection(); }
constexpr const char* kAll = "<<<< [TODOS] >>>>>>>>>>>>>>>>>>>>>>>";
constexpr const char* kQualified = "<<<< [QUALIFICADOS] >>>>>>>>>>>>>>>>>>>>>>>";
// Tells a heading line from a real entry by its leading "<", so any new heading text must begin
// with that character. With nothing selected it returns false; callers test ListIndex separately.
bool heading(const ui::ComboBox& combo) {
  return combo.ListIndex() >= 0 && vb::Left(combo.List(combo.ListIndex()), 1) == "<";
}
int warn(const char* text) { return ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }
// An operation code as the appointment holds it (a 16-bit number); none when it is not one.
std::optional<int> operation_code(const std::string& text) {
  // Tested before Val, which would accept leading digits alone and read "12A" as 12.
  if (!vb::IsNumeric(vb::Variant(text))) return std::nullopt;
  const double v = vb::Val(text);
  // The range is checked before the conversion: "32767" passes, "40000" gives none. A fraction is
  // cut off, so "12.7" becomes 12.
  if (v < std::numeric_limits<short>::min() || v > std::numeric_limits<short>::max())
    return std::nullopt;
  return static_cast<int>(v);
}

}  // namespace

frmOP_ApontamentoHoras_New::frmOP_ApontamentoHoras_New() : ui::Form("frmOP_ApontamentoHoras_New") {
  SetCaption("Apontamento de Horas");
  cboFichaCirculante.Click = [this] { cboFichaCirculante_Click(); };
  optFluxo_Ficha.Click = [this] { optFluxo_Ficha_Click(); };
  optFluxo_Manual.Click = [this] { optFluxo_Manual_Click(); };
  cmdBrowse.Click = [this] { cmdBrowse_Click(); };
  cboOperador.Click = [this] { cboOperador_Click(); };
  // Typing a code drops the operator chosen in the combo, so that the two cannot disagree. The
  // focus test keeps text set by cboOperador_Click from undoing the selection that caused it.
  txtOperador.Change = [this] {
    if (txtOperador.has_focus()) cboOperador.SetListIndex(-1);
  };
  txtOperador.KeyPress = [this](int& k) { txtOperador_KeyPress(k); };
  cmdAdd_Apt.Click = [this] { cmdAdd_Apt_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  // Matches the seven characters to which txtOperador_KeyPress pads the code.
  txtOperador.SetMaxLength(7);
  cboFichaCirculante.SetFontName("Courier New");
  dtpApt_Date.SetCustomFormat("dddd, d' de 'MMMM' de 'yyyy");
  for (ui::NumericEdit* e : {&txtTempo_Padrao, &txtTempo_Producao, &txtTempo_Setup})
    e->SetFormat("#,##0.00");
  ui::Placement(fraFluxo)
      .row()
      .field(optFluxo_Ficha)
      .field(optFluxo_Manual)
      .done()
      .wide(cboFichaCirculante)
      .row()
      .field("Componente", cboComponente)
      .field("OP", txtOP)
      .done()
      .row()
      .field("Atividade", panOperacao)
      .field(cmdBrowse)
      .done()
      .row()
      .field("Equipamento", cboEquipamento)
      .field("Tempo Padrão", txtTempo_Padrao);
  ui::Placement(fraOperador)
      .row()
      .field("Operador", txtOperador)
      .field(cboOperador)
      .done()
      .row()
      .field("Produção (min)", txtTempo_Producao)
      .field("Setup (min)", txtTempo_Setup)
      .done()
      .field("Data de Ocorrência", dtpApt_Date);
  ui::Placement(*this)
      .wide(fraFluxo)
      .wide(fraOperador)
      .buttons({cmdAdd_Apt, cmdRemover})
      .wide(lvwApt_Ficha)
      .buttons({cmdFechar});
  lvwApt_Ficha.SetView(ui::lvwReport);
  lvwApt_Ficha.SetFullRowSelect(true);
  struct Col {
    const char* caption;
    int width, alignment;
  };
  // The last five columns have width 0 and carry keys. Their order must match the cells in
  // VoqLoad, since cmdRemover_Click reads the appointment key as subitem 10.
  const Col cols[] = {
      {"Data", 1983, ui::lvwColumnLeft},      {"Operador", 3307, ui::lvwColumnLeft},
      {"Atividade", 4948, ui::lvwColumnLeft}, {"Equipamento", 5133, ui::lvwColumnLeft},
      {"Produção", 1746, ui::lvwColumnRight}, {"Setup", 1746, ui::lvwColumnRight},
      {"prod_pkey", 0, ui::lvwColumnLeft},    {"tcpr_pkey", 0, ui::lvwColumnLeft},
      {"ouqu_pkey", 0, ui::lvwColumnLeft},    {"oper_pkey", 0, ui::lvwColumnLeft},
      {"prmd_pkey", 0, ui::lvwColumnLeft}};
  for (const Col& c : cols) lvwApt_Ficha.AddColumn(-1, {}, c.caption, c.width, c.alignment);
}

void frmOP_ApontamentoHoras_New::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // Takes the day from the server, so a wrong workstation clock does not set the default date.
  dtpApt_Date.SetValue(Marn_Generic::GetServerDate().date_part());
  Carregar_Ficha_Circulante();
  cboComponente.Clear();
  for (const appointments::Entry& e : appointments::components(conn(), prom_pkey_, false))
    ui::add_keyed(cboComponente, e.text, e.key);
  Carregar_Equipamentos();
  Carregar_Operadores(true, "", "");
  optFluxo_Ficha.SetValue(true);
}

void frmOP_ApontamentoHoras_New::Carregar_Ficha_Circulante() {
  cboFichaCirculante.Clear();
  for (const appointments::Entry& e : appointments::sheet_operation_lines(conn(), prom_pkey_))
    ui::add_keyed(cboFichaCirculante, e.text, e.key);
}

// The heading takes index 0 with an empty key, so real equipment starts at index 1;
// optFluxo_Manual_Click relies on this.
void frmOP_ApontamentoHoras_New::Carregar_Equipamentos() {
  cboEquipamento.Clear();
  ui::add_keyed(cboEquipamento, kAll, "");
  for (const appointments::Entry& e : appointments::equipment(conn()))
    ui::add_keyed(cboEquipamento, e.text, e.key);
}

// Adds one section of operators to the combo. With an equipment or operation it always empties the
// combo and the typed code first, whatever clear says, and uses the qualified heading. Without
// either it lists everyone under the general heading, appended to what is there unless clear is
// set.
void frmOP_ApontamentoHoras_New::Carregar_Operadores(bool clear, const std::string& equipment,
                                                     const std::string& operation) {
  if (clear) cboOperador.Clear();
  if (!equipment.empty() || !operation.empty()) {
    txtOperador.SetText("");
    cboOperador.Clear();
    ui::add_keyed(cboOperador, kQualified, "");
  } else {
    ui::add_keyed(cboOperador, kAll, "");
  }
  for (const appointments::Entry& e : appointments::operators(conn(), equipment, operation))
    ui::add_keyed(cboOperador, e.text, e.key);
}

void frmOP_ApontamentoHoras_New::VoqLoad() {
  lvwApt_Ficha.ClearItems();
  for (const appointments::Recorded& r : appointments::recorded(conn(), prom_pkey_)) {
    ui::ListItem& item = lvwApt_Ficha.AddItem(-1, {}, r.date);
    const std::string cells[] = {r.operator_alias,
                                 r.activity,
                                 r.equipment,
                                 vb::CStr(vb::Variant(r.production_time)),
                                 vb::CStr(vb::Variant(r.setup_time)),
                                 r.product,
                                 r.tcpr,
                                 r.ouqu,
                                 r.oper,
                                 r.key};
    // Subitems start at 1 because the date is the item's own text; the ten cells therefore fill 1
    // to 10, with the appointment key last.
    int c = 1;
    for (const std::string& text : cells) item.SetSubItems(c++, text);
  }
}

// Offers the operators qualified for the chosen sheet operation first, then all of them, so
// another operator can still be picked. An empty key, as after reset_entry, leaves the operator
// list alone.
void frmOP_ApontamentoHoras_New::cboFichaCirculante_Click() {
  const std::string key = ui::selected_key(cboFichaCirculante);
  if (key.empty()) return;
  ui::BusyPointer busy;
  if (const auto op = appointments::sheet_operation(conn(), key)) {
    // The filtered call has to come first because it empties the combo; the second call then
    // appends the full list. In reverse order the full list would be lost. An operator can thus
    // appear in both sections under the same key.
    Carregar_Operadores(true, op->equipment, op->operation);
    Carregar_Operadores(false, "", "");
  } else {
    Carregar_Operadores(true, "", "");
  }
}

void frmOP_ApontamentoHoras_New::optFluxo_Ficha_Click() { cboFichaCirculante.SetVisible(true); }

// Carries the selected sheet line over as starting values for the manual fields. Hiding the combo
// does not drop its selection, so the key can still be read; with no line selected the manual
// fields stay as they are.
void frmOP_ApontamentoHoras_New::optFluxo_Manual_Click() {
  cboFichaCirculante.SetVisible(false);
  const std::string key = ui::selected_key(cboFichaCirculante);
  if (key.empty()) return;
  const auto op = appointments::sheet_operation(conn(), key);
  if (!op) return;
  if (const int i = ui::find_key(cboComponente, op->product); i >= 0) cboComponente.SetListIndex(i);
  set_operation(op->operation_desc, op->operation);
  // Index 0 is the heading, whose key is empty, so an operation without equipment could match it;
  // requiring i > 0 keeps the heading from being selected.
  if (const int i = ui::find_key(cboEquipamento, op->equipment); i > 0)
    cboEquipamento.SetListIndex(i);
  txtTempo_Padrao.SetValue(op->standard_time);
  // The sheet holds the code as text: "020" becomes 20 in the numeric field.
  txtOP.SetValue(vb::Val(op->code));
}

// The tag holds the key that is stored and the caption is only for display. An empty key clears
// both, so no activity text is shown without a key behind it.
void frmOP_ApontamentoHoras_New::set_operation(const std::string& text, const std::string& key) {
  panOperacao.SetCaption(key.empty() ? std::string() : text);
  panOperacao.SetTag(key);
}

void frmOP_ApontamentoHoras_New::cmdBrowse_Click() {
  const frmOperations_and_Activities::Picked picked = pick_operation();
  set_operation(picked.text, picked.key);
}

// Reacts only while the combo has the focus, so selections made by code leave the typed operator
// code alone.
void frmOP_ApontamentoHoras_New::cboOperador_Click() {
  if (!cboOperador.has_focus()) return;
  // An operator key is company and branch, five characters together, followed by the code. With
  // the prefix 00101, the key 001010000123 gives 0000123; a heading gives an empty code.
  txtOperador.SetText(heading(cboOperador) ? std::string()
                                           : vb::Mid(ui::selected_key(cboOperador), 6));
}

// On Enter (13) the code is padded to seven digits, 123 becoming 0000123, and looked up with the
// session's company and branch in front.
void frmOP_ApontamentoHoras_New::txtOperador_KeyPress(int& KeyAscii) {
  if (KeyAscii != 13) return;
  const std::string code = Voq_Proc::ZeroFill(txtOperador.Text(), 7);
  // The text is set before the selection, because a change made while this box has the focus
  // deselects the operator.
  txtOperador.SetText(code);
  const int i = ui::find_key(cboOperador, Session().CompanyCode + Session().BranchCode + code);
  if (i >= 0) cboOperador.SetListIndex(i);
}

// Validates in the order mode fields, operator, right, and stops at the first failure with the
// entry untouched. The ListIndex tests catch an empty choice, and the heading tests catch a line
// that is selected but has no key.
void frmOP_ApontamentoHoras_New::cmdAdd_Apt_Click() {
  const bool sheet = optFluxo_Ficha.Value();
  if (sheet && cboFichaCirculante.ListIndex() < 0)
    return (void)warn("Selecione uma operação da ficha circulante primeiro.");
  if (!sheet) {
    if (cboComponente.ListIndex() < 0)
      return (void)warn("Selecione corretamente o componente primeiro.");
    if (panOperacao.Tag().empty())
      return (void)warn("Selecione corretamente uma atividade primeiro.");
    if (cboEquipamento.ListIndex() < 0)
      return (void)warn("Selecione corretamente o aquipamento primeiro.");
    if (heading(cboEquipamento)) return (void)warn("Equipamento inválido.");
  }
  if (cboOperador.ListIndex() < 0) return (void)warn("Selecione corretamente o operador primeiro.");
  if (heading(cboOperador)) return (void)warn("Operador inválido.");
  if (!Cls_Security().rights_on_form("frmApontamentos_Lote", Session().UserKey).Inclusao)
    return (void)warn("Seu usuário não possui permissão para registrar apontamentos de produção.");
  appointments::Line l;
  if (sheet) {
    // The operation is read again when saving, so the appointment takes the sheet's present
    // values, not those from when the list was filled, and a line deleted meanwhile is noticed.
    const auto op = appointments::sheet_operation(conn(), ui::selected_key(cboFichaCirculante));
    if (!op)
      return (void)warn(
          "A operação escolhida não existe mais na ficha circulante. Feche e abra "
          "novamente o apontamento.");
    const auto code = operation_code(op->code);
    if (!code) return (void)warn("O número da operação na ficha circulante é inválido.");
    l.product = op->product;
    l.operation = op->operation;
    l.equipment = op->equipment;
    l.standard_time = op->standard_time;
    l.code = *code;
  } else {
    // The number goes through text so that both modes share the same 16-bit check.
    const auto code = operation_code(vb::CStr(vb::Variant(txtOP.Value())));
    if (!code) return (void)warn("O número da operação (OP) é inválido.");
    l.product = ui::selected_key(cboComponente);
    l.operation = panOperacao.Tag();
    l.equipment = ui::selected_key(cboEquipamento);
    l.standard_time = txtTempo_Padrao.Value();
    l.code = *code;
  }
  // Zero or negative production time is not refused, just confirmed, so an entry with setup time
  // alone is possible. Setup time itself is not questioned.
  if (Marn_Generic::SqlNumberValue(db::Value(txtTempo_Producao.Value()), 2) <= 0 &&
      ui::MsgBox("ATENÇÃO! O tempo de produção está zerado, confirma posição?",
                 ui::vbQuestion | ui::vbYesNo, core::kAppTitle) != ui::vbYes)
    return;
  l.prom = prom_pkey_;
  l.day = dtpApt_Date.Date();
  // The screen asks for a day without an hour, so the line is marked as having no time of day.
  l.time_of_day = false;
  l.tcpr = ui::selected_key(cboOperador);
  l.production_time = txtTempo_Producao.Value();
  l.setup_time = txtTempo_Setup.Value();
  l.concluded = true;
  // record reports a refusal as text and success as an empty string. Exceptions are turned into
  // the same kind of text, so one test covers both, and after a failure the entry stays on screen
  // to be corrected.
  std::string failure;
  try {
    failure = appointments::record({l});
  } catch (const std::exception& e) {
    failure = std::string("O apontamento não foi registrado: ") + e.what();
  }
  if (!failure.empty()) return (void)warn(failure.c_str());
  VoqLoad();
  reset_entry();
}

// Leaves the choice between sheet and manual mode as it was, so entries of the same kind can
// follow one another. The date goes back to the server's current day, even if another was chosen
// for the last entry.
void frmOP_ApontamentoHoras_New::reset_entry() {
  cboFichaCirculante.SetListIndex(-1);
  cboComponente.SetListIndex(-1);
  txtOP.SetValue(0);
  set_operation("", "");
  cboEquipamento.SetListIndex(-1);
  txtTempo_Padrao.SetValue(0);
  dtpApt_Date.SetValue(Marn_Generic::GetServerDate().date_part());
  cboOperador.SetListIndex(-1);
  txtTempo_Producao.SetValue(0);
  txtTempo_Setup.SetValue(0);
}

// Does nothing without a selected row. The confirmation comes before the test of the delete right,
// so a user without it sees both messages.
void frmOP_ApontamentoHoras_New::cmdRemover_Click() {
  ui::ListItem* item = lvwApt_Ficha.SelectedItem();
  if (!item) return;
  if (ui::MsgBox("Confirma exclusão do apontamento selecionado?", ui::vbQuestion | ui::vbYesNo,
                 core::kAppTitle) != ui::vbYes)
    return;
  if (!Cls_Security().rights_on_form("frmApontamentos_Lote", Session().UserKey).Exclusao)
    return (void)warn("Seu usuário não possui permissão para excluir apontamentos de produção.");
  // Subitem 10 is the hidden prmd_pkey column, filled from the key in VoqLoad; the list is then
  // read again from the database.
  appointments::remove(item->SubItems(10));
  VoqLoad();
}

}  // namespace production
