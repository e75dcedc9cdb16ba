/*
 * Lets a user enter or edit one internal service order and writes it to the store. Form_Load
 * proposes a number and fills the pickers and combos; VoqLoad, run after it, gives that number
 * back and overlays a stored order. Shifts and time entries live in order_, from which the two
 * list views are redrawn, while the other fields stay in the controls until from_controls gathers
 * them. Changes to the periods or the shifts lead to Calcular_Tempos, whose totals go into the
 * saved order. Saving checks the fields, then the user's right, then writes, and hides the form
 * only on success.
 */
#include "services/screens/internal/frmOS_Interna.h"

#include "core/clock/Cls_DateTime.h"
#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"
#include "security/rights/record_rights.h"
#include "services/screens/internal/equipment_search.h"

namespace services::internal {

namespace {

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// The picker's day at the hour and minute of its time picker; none while the day is empty.
std::optional<vb::DateTime> at_time(const ui::DatePicker& day, const ui::DatePicker& time) {
  // The day comes from one picker and the clock time from the other, with seconds dropped:
  // 14:30:45 gives 14 * 3600 + 30 * 60 = 52,200 seconds, then scaled to microseconds. The LL
  // suffixes keep the product in 64 bits, since 52,200,000,000 would overflow a 32-bit int.
  const std::optional<vb::DateTime> d = day.Value();
  if (!d) return std::nullopt;
  const vb::DateTime t = time.Date();
  return vb::DateTime::from_day_number(d->day_number(),
                                       (t.hour() * 3600LL + t.minute() * 60LL) * 1'000'000LL);
}

std::string hh_mm(vb::DateTime t) { return vb::Format(vb::Variant(t), "hh:mm"); }

// Entry 0 is the undefined choice and carries an empty key, so index 0 stands for no choice;
// select_key relies on that position.
void fill_keyed(ui::ComboBox& combo, const std::vector<Choice>& rows) {
  combo.Clear();
  ui::add_keyed(combo, "<NÃO DEFINIDO>", "");
  for (const Choice& c : rows) ui::add_keyed(combo, c.text, c.key);
  combo.SetListIndex(0);
}

void select_key(ui::ComboBox& combo, const std::string& key) {
  // An empty key goes straight to the undefined entry at index 0. A key that is not in the list
  // leaves the current selection as it stands.
  if (key.empty()) return combo.SetListIndex(0);
  if (const int i = ui::find_key(combo, key); i >= 0) combo.SetListIndex(i);
}

}  // namespace

// Sets up formats, layout, columns and handlers only; dates, combo entries and the order number
// wait for Form_Load.
frmOS_Interna::frmOS_Interna() : ui::Form("frmOS_Interna") {
  SetCaption("Ordem de Serviço Interna");
  txtCodigo.SetMaxLength(10);
  dtpEmissao.SetFormat(ui::dtpCustom);
  dtpEmissao.SetCustomFormat("dd/MM/yyyy HH:mm");
  for (ui::DatePicker* t :
       {&dtpAbertura_Time, &dtpFechamento_Time, &dtpParada_Inicio_Time, &dtpParada_Fim_Time}) {
    t->SetFormat(ui::dtpCustom);
    t->SetCustomFormat("HH:mm");
  }
  // The check box lets these three days be empty, which at_time turns into a missing moment: an
  // order still open has no closing, and one without a stoppage has no stop period.
  for (ui::DatePicker* d : {&dtpFechamento, &dtpParada_Inicio, &dtpParada_Fim})
    d->SetCheckBox(true);
  perRecurso.SetCodeWidth(4);
  txtDescricao_Servico.SetMultiLine(true);
  txtAcao_Tomada.SetMultiLine(true);
  // Seven characters is the length of the operator code that starts each entry of cboOperador; the
  // Click handler and the Enter key search both cut the entry text at that length.
  txtCodigo_Operador.SetMaxLength(7);
  tabOS.SetTabCaption(0, "&Dados da OS");
  tabOS.SetTabCaption(1, "&Turnos e Apontamentos");

  ui::Placement(fraNumero).field(txtCodigo);
  ui::Placement(fraNatureza).row().field(optPreventiva).field(optCorretiva).field(optOutras);
  ui::Placement(fraRecurso).field(perRecurso).field(panRecurso_Memo);
  ui::Placement(fraServico)
      .row()
      .field("Abertura", dtpAbertura)
      .field(dtpAbertura_Time)
      .field("Encerramento", dtpFechamento)
      .field(dtpFechamento_Time);
  ui::Placement(fraParada)
      .row()
      .field("Início", dtpParada_Inicio)
      .field(dtpParada_Inicio_Time)
      .field("Fim", dtpParada_Fim)
      .field(dtpParada_Fim_Time);
  ui::Placement(tabOS, 0)
      .row()
      .field("Tipo de OS", cboTipo)
      .field("Setor", cboSetor)
      .done()
      .wide(fraRecurso)
      .wide(fraServico)
      .wide(fraParada)
      .field("Descrição do Serviço", txtDescricao_Servico)
      .field("Ação Tomada", txtAcao_Tomada)
      .row()
      .field("Total de OS", panTempo_Total_OS)
      .field("Tempo Total de Parada", panTempo_Total_Parada);
  ui::Placement(fraTurnos)
      .row()
      .field(cboTurnos)
      .field(cmdTurno_Add)
      .field(cmdTurno_Remove)
      .done()
      .wide(lvwTurnos);
  ui::Placement(tabOS, 1)
      .wide(fraTurnos)
      .row()
      .field("Operador", cboOperador)
      .field("Código", txtCodigo_Operador)
      .done()
      .row()
      .field("Data", dtpData_Apontamento)
      .field("Horas", txtApontamento_Horas)
      .field(cmdAdd)
      .field(cmdRemove)
      .done()
      .wide(lvwApontamentos);
  ui::Placement(*this)
      .row()
      .field(fraNumero)
      .field("Emissão", dtpEmissao)
      .field("Usuário", panUsuario)
      .done()
      .wide(fraNatureza)
      .wide(tabOS)
      .buttons({cmdSalvar, cmdSair});

  // The order of these columns is the subitem numbering used by show_shifts: 0 is the description,
  // 3 to 9 are the days from Sunday to Saturday, 10 and 11 the keys. The key columns have width 0,
  // so they are carried but not seen.
  const std::pair<const char*, int> shift_columns[] = {{"Descrição do Turno", 2400},
                                                       {"Hora Início", 900},
                                                       {"Hora Fim", 900},
                                                       {"Dom", 500},
                                                       {"Seg", 500},
                                                       {"Ter", 500},
                                                       {"Qua", 500},
                                                       {"Qui", 500},
                                                       {"Sex", 500},
                                                       {"Sab", 500},
                                                       {"turn_pkey", 0},
                                                       {"osin_pkey", 0}};
  for (const auto& [caption, width] : shift_columns) lvwTurnos.AddColumn(-1, "", caption, width);
  const std::pair<const char*, int> entry_columns[] = {
      {"Código", 900}, {"Operador", 3000}, {"Data", 1200}, {"Total Horas", 1200}, {"tcpr_pkey", 0}};
  for (const auto& [caption, width] : entry_columns)
    lvwApontamentos.AddColumn(-1, "", caption, width);
  lvwTurnos.SetFullRowSelect(true);
  lvwApontamentos.SetFullRowSelect(true);

  perRecurso.Search = [this](std::string& k, bool& f, int m) { perRecurso_Search(k, f, m); };
  perRecurso.Reset = [this] { panRecurso_Memo.SetCaption(""); };
  cmdTurno_Add.Click = [this] { cmdTurno_Add_Click(); };
  cmdTurno_Remove.Click = [this] { cmdTurno_Remove_Click(); };
  cmdAdd.Click = [this] { cmdAdd_Click(); };
  cmdRemove.Click = [this] { cmdRemove_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdSair.Click = [this] {
    // Leaving clears the flag, so a caller that reads Sucess after the form hides does not take
    // this for a save.
    success_ = false;
    Hide();
  };
  txtCodigo.LostFocus = [this] { txtCodigo_LostFocus(); };
  txtCodigo_Operador.KeyPress = [this](int& k) { txtCodigo_Operador_KeyPress(k); };
  cboOperador.Click = [this] {
    // With nothing selected, index -1, the typed code is left alone instead of being replaced by a
    // cut of the combo's text.
    if (cboOperador.ListIndex() >= 0) txtCodigo_Operador.SetText(vb::Left(cboOperador.Text(), 7));
  };

  // The pickers follow each other: the emission proposes the opening and the entries' date,
  // the opening the stop start, the closing the stop end; every change recomputes the totals.
  dtpEmissao.Change = [this] {
    // Ignored while Form_Load or VoqLoad sets the pickers, since a stored opening must not be
    // replaced by the emission.
    if (syncing_ || !dtpEmissao.Value()) return;
    const vb::DateTime e = *dtpEmissao.Value();
    dtpData_Apontamento.SetValue(e);
    dtpAbertura_Time.SetValue(e);
    dtpAbertura.SetValue(e);
  };
  // Copies a service moment to the matching stop picker, day and time alike. An empty day is
  // copied as empty, so unticking the closing also clears the stop end. The handlers below capture
  // this lambda by value because it is a local that ends with the constructor.
  const auto follow = [this](ui::DatePicker& day, ui::DatePicker& time, ui::DatePicker& next_day,
                             ui::DatePicker& next_time) {
    if (syncing_) return;
    Calcular_Tempos();
    next_time.SetValue(time.Date());
    next_day.SetValue(day.Value());
    Calcular_Tempos();
  };
  dtpAbertura.Change = [this, follow] {
    follow(dtpAbertura, dtpAbertura_Time, dtpParada_Inicio, dtpParada_Inicio_Time);
  };
  // Copies the handler just assigned, so this line must come after it; an edit of the day or of
  // the time then does the same work.
  dtpAbertura_Time.Change = dtpAbertura.Change;
  dtpFechamento.Change = [this, follow] {
    follow(dtpFechamento, dtpFechamento_Time, dtpParada_Fim, dtpParada_Fim_Time);
  };
  dtpFechamento_Time.Change = dtpFechamento.Change;
  for (ui::DatePicker* p :
       {&dtpParada_Inicio, &dtpParada_Inicio_Time, &dtpParada_Fim, &dtpParada_Fim_Time})
    p->Change = [this] {
      if (!syncing_) Calcular_Tempos();
    };
}

// Prepares a new order. VoqLoad depends on this having run, because it selects entries in the
// combos filled here and releases the number reserved here.
void frmOS_Interna::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // Holds back the pickers' handlers while the values go in one by one; a single recalculation at
  // the end covers them all.
  syncing_ = true;
  try {
    // The number is tied to this session's code holder, the same one that later releases it. If
    // the proposal throws, reserved_ keeps its earlier value, empty on a new form, and loading
    // goes on.
    reserved_ = propose_number(Marn_Generic::CodeHolder::of_session());
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, Name() + ".Form_Load()");
  }
  txtCodigo.SetText(reserved_);
  const vb::DateTime now = Marn_Generic::GetServerDate();
  dtpEmissao.SetValue(now);
  dtpData_Apontamento.SetValue(now);
  panUsuario.SetCaption(vb::Trim(Session().UserName));
  dtpAbertura.SetValue(now.date_part());
  for (ui::DatePicker* t :
       {&dtpAbertura_Time, &dtpFechamento_Time, &dtpParada_Inicio_Time, &dtpParada_Fim_Time})
    t->SetValue(now.date_part());
  // These three end up empty, so a new order starts without a closing or a stop period and both
  // totals come out as 0.
  for (ui::DatePicker* d : {&dtpFechamento, &dtpParada_Inicio, &dtpParada_Fim}) {
    d->SetValue(now.date_part());
    d->SetValue(std::nullopt);
  }
  fill_keyed(cboSetor, sectors());
  fill_keyed(cboTipo, order_types());
  cboOperador.Clear();
  // The code must come first in the text: the operator is later matched by the first seven
  // characters of the entry.
  for (const Operator& o : operators()) ui::add_keyed(cboOperador, o.code + " - " + o.name, o.key);
  cboOperador.SetListIndex(-1);
  cboTurnos.Clear();
  for (const Choice& c : shift_choices()) ui::add_keyed(cboTurnos, c.text, c.key);
  if (cboTurnos.ListCount() > 0) cboTurnos.SetListIndex(0);
  syncing_ = false;
  Calcular_Tempos();
}

void frmOS_Interna::Form_Unload(int& /*Cancel*/) {
  try {
    // Releases the number now in the text box, which may differ from the proposed one after
    // txtCodigo_LostFocus has put a typed number there. A failure is swallowed so that the form
    // can still close.
    release_number(vb::Trim(txtCodigo.Text()), Marn_Generic::CodeHolder::of_session());
  } catch (const std::exception&) {
    // The start-up housekeeping drops a reservation left behind.
  }
}

// Reserves a number typed over the proposal and shows the form in which it was reserved. A stored
// order, known by its non-empty key, and a blank box are left alone.
void frmOS_Interna::txtCodigo_LostFocus() {
  if (!order_.key.empty() || vb::Trim(txtCodigo.Text()).empty()) return;
  try {
    txtCodigo.SetText(
        reserve_typed_number(txtCodigo.Text(), Marn_Generic::CodeHolder::of_session()));
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, Name() + ".txtCodigo_LostFocus()");
  }
}

// Overlays a stored order on a form already prepared by Form_Load. A key that yields no order
// returns before anything changes, so the proposed number stays reserved and the form remains a
// new order.
void frmOS_Interna::VoqLoad(const std::string& osin_pkey) {
  const std::optional<InternalOrder> o = load(osin_pkey);
  if (!o) return;
  // The number proposed at load is given back: an existing order keeps its own.
  release_number(reserved_, Marn_Generic::CodeHolder::of_session());
  // With the handlers live, setting the emission would overwrite the opening, and setting the
  // opening would overwrite the stop start, so the stored moments would depend on the order of
  // these lines.
  syncing_ = true;
  order_ = InternalOrder{};
  order_.key = o->key;
  txtCodigo.SetText(o->number);
  select_key(cboTipo, o->type);
  select_key(cboSetor, o->sector);
  // The list must be empty before the lookup below: it reaches Carregar_Turnos_Recurso, which asks
  // the user about replacing shifts whenever some are present.
  order_.shifts.clear();
  // The stored key is the company code followed by the equipment code, and from_controls joins
  // them again. Mid counts from 1, so starting at 3 drops two characters: 010042 becomes 0042.
  perRecurso.SetCode(vb::Mid(o->equipment, 3));
  perRecurso.RaiseLookup(ui::kLookupCode);
  if (o->emission) dtpEmissao.SetValue(*o->emission);
  // A missing moment empties the day and puts the time at midnight, so no time from an earlier
  // value stays on display.
  const auto put = [](ui::DatePicker& day, ui::DatePicker& time,
                      const std::optional<vb::DateTime>& v) {
    time.SetValue(v ? *v : vb::DateTime{}.date_part());
    day.SetValue(v);
  };
  put(dtpAbertura, dtpAbertura_Time, o->opening);
  put(dtpFechamento, dtpFechamento_Time, o->closing);
  put(dtpParada_Inicio, dtpParada_Inicio_Time, o->stop_start);
  put(dtpParada_Fim, dtpParada_Fim_Time, o->stop_end);
  txtDescricao_Servico.SetText(o->description);
  txtAcao_Tomada.SetText(o->action);
  optPreventiva.SetValue(o->nature == "P");
  optCorretiva.SetValue(o->nature == "C");
  optOutras.SetValue(o->nature == "O");
  order_.entries = o->entries;
  show_entries();
  // Comes after the equipment lookup on purpose: the lookup filled the list with the shifts
  // registered for the equipment, and the ones stored with the order must replace them.
  order_.shifts = o->shifts;
  show_shifts();
  syncing_ = false;
  Calcular_Tempos();
}

// Resolves the equipment either through the search dialog or from the typed code, and reports back
// through key and found. A successful lookup also goes on to load the equipment's shifts, so it
// can change the order and its totals.
void frmOS_Interna::perRecurso_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    key = search_equipment();
    if (key.empty()) {
      found = false;
      return;
    }
  } else {
    // The typed code is padded to the field's width before the key is built, so 42 becomes 0042
    // and follows the company code.
    const std::string code =
        Voq_Proc::ZeroFill(vb::Trim(perRecurso.Code()), perRecurso.CodeWidth());
    perRecurso.SetCode(code);
    key = Session().CompanyCode + code;
  }
  const std::optional<Equipment> e = equipment(key);
  if (mode == ui::kLookupSearch && e) perRecurso.SetCode(e->code);
  perRecurso.SetDescription(e ? e->description : std::string());
  panRecurso_Memo.SetCaption(e ? e->memo : std::string());
  // The description decides the result, so an equipment whose description is empty counts as not
  // found. cmdSalvar_Click uses the same test to require an equipment.
  found = !perRecurso.Description().empty();
  if (!found) {
    key.clear();
    return;
  }
  Carregar_Turnos_Recurso(key);
}

void frmOS_Interna::Carregar_Turnos_Recurso(const std::string& ouqu_pkey) {
  // The question appears only when there are shifts to lose. Answering no keeps the list and the
  // totals, while the equipment just chosen stays selected.
  if (!order_.shifts.empty() &&
      ui::MsgBox("Já existem turnos relacionados nesta OS. Deseja substituir pelos turnos "
                 "relacionados no cadastro deste equipamento?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  order_.shifts.clear();
  for (const std::string& t : equipment_shifts(ouqu_pkey)) Adicionar_Turno(t);
  show_shifts();
  Calcular_Tempos();
}

void frmOS_Interna::Adicionar_Turno(const std::string& turn_pkey) {
  // A key for which register_shift returns nothing is skipped without a message. Duplicates are
  // not checked here; cmdTurno_Add_Click does that before calling.
  if (std::optional<Shift> s = register_shift(turn_pkey)) order_.shifts.push_back(std::move(*s));
}

// Rebuilds the whole list in the order of order_.shifts. cmdTurno_Remove_Click turns a row
// position into a vector position, so the rows must keep this order.
void frmOS_Interna::show_shifts() {
  lvwTurnos.ClearItems();
  for (const Shift& s : order_.shifts) {
    ui::ListItem& item = lvwTurnos.AddItem(-1, "", s.description);
    item.SetSubItems(1, hh_mm(s.start));
    item.SetSubItems(2, hh_mm(s.end));
    for (int d = 0; d < 7; ++d) item.SetSubItems(3 + d, s.days[d] ? "S" : "N");
    item.SetSubItems(10, s.turn_key);
    item.SetSubItems(11, s.order_key);
  }
}

void frmOS_Interna::show_entries() {
  lvwApontamentos.ClearItems();
  for (const TimeEntry& e : order_.entries) {
    // The code shown is characters 6 to 12 of the operator key: ABCDE0000123 shows 0000123. The
    // full key goes into the hidden column 4.
    ui::ListItem& item = lvwApontamentos.AddItem(-1, "", vb::Mid(e.operator_key, 6, 7));
    item.SetSubItems(1, operator_name(e.operator_key));
    item.SetSubItems(2, vb::Format(vb::Variant(e.date), "dd/MM/yyyy"));
    item.SetSubItems(3, vb::Format(vb::Variant(e.hours), "Standard"));
    item.SetSubItems(4, e.operator_key);
  }
}

void frmOS_Interna::cmdTurno_Add_Click() {
  const std::string key = ui::selected_key(cboTurnos);
  if (cboTurnos.ListIndex() < 0 || key.empty()) return warn("Nenhum turno foi selecionado.");
  // A shift may appear once per order; the check compares keys, so two shifts with the same
  // description can both be added.
  for (const Shift& s : order_.shifts)
    if (s.turn_key == key) return warn("Turno já adicionado.");
  Adicionar_Turno(key);
  show_shifts();
  Calcular_Tempos();
}

void frmOS_Interna::cmdTurno_Remove_Click() {
  const ui::ListItem* item = lvwTurnos.SelectedItem();
  if (item == nullptr) return;
  // Index counts from 1 and the vector from 0, so row 3 erases offset 2. The item pointer must not
  // be used after show_shifts, which clears the list.
  order_.shifts.erase(order_.shifts.begin() + (item->Index() - 1));
  show_shifts();
  Calcular_Tempos();
}

// Enter, character 13, looks up the typed operator; setting key to 0 consumes the keystroke. The
// code is padded to seven characters, so 123 is compared as 0000123. A match moves the focus to
// the hours, while an unknown code leaves the selection as it was.
void frmOS_Interna::txtCodigo_Operador_KeyPress(int& key) {
  if (key != 13) return;
  key = 0;
  const std::string code = Voq_Proc::ZeroFill(vb::Trim(txtCodigo_Operador.Text()), 7);
  for (int i = 0; i < cboOperador.ListCount(); ++i)
    if (vb::Left(cboOperador.List(i), 7) == code) {
      cboOperador.SetListIndex(i);
      txtCodigo_Operador.SetText(code);
      txtApontamento_Horas.SetFocus();
      return;
    }
}

void frmOS_Interna::cmdAdd_Click() {
  const std::string key = ui::selected_key(cboOperador);
  if (cboOperador.ListIndex() < 0 || key.empty()) return warn("Selecione o operador primeiro.");
  // Rounds to two decimals before the test, so 2.125 is kept as 2.13 and 0.004 becomes 0 and is
  // refused.
  const vb::Currency hours =
      vb::round_half_away(vb::Currency::from_double(txtApontamento_Horas.Value()), 2);
  if (!(hours > vb::Currency{}))
    return warn("O número de horas apontadas precisa ser maior que zero.");
  // The date loses its time of day. Nothing merges entries, so the same operator can have several
  // rows for one date.
  order_.entries.push_back({key, dtpData_Apontamento.Date().date_part(), hours});
  show_entries();
  txtCodigo_Operador.SetText("");
  cboOperador.SetListIndex(-1);
  txtApontamento_Horas.SetValue(0);
}

void frmOS_Interna::cmdRemove_Click() {
  const ui::ListItem* item = lvwApontamentos.SelectedItem();
  if (item == nullptr) return;
  // Same step from a 1-based row to a 0-based offset as for the shifts, relying on show_entries
  // listing the vector in order.
  order_.entries.erase(order_.entries.begin() + (item->Index() - 1));
  show_entries();
}

// Derives both totals from the pickers and order_.shifts, and is the only place that sets total_
// and stop_. Whatever changes a period or a shift must lead here, or the captions fall behind the
// data.
void frmOS_Interna::Calcular_Tempos() {
  std::vector<Cls_DateTime_Turno> shifts;
  for (const Shift& s : order_.shifts) {
    Cls_DateTime_Turno t;
    t.Hora_Inicio = s.start;
    t.Hora_Fim = s.end;
    t.Domingo = s.days[0];
    t.Segunda = s.days[1];
    t.Terca = s.days[2];
    t.Quarta = s.days[3];
    t.Quinta = s.days[4];
    t.Sexta = s.days[5];
    t.Sabado = s.days[6];
    shifts.push_back(t);
  }
  const auto minutes = [&](const std::optional<vb::DateTime>& from,
                           const std::optional<vb::DateTime>& to) {
    // A missing end, or one not later than its start, counts as 0 instead of giving a negative
    // time. Without shifts, 08:00 to 09:30 on one day gives 90 minutes; with shifts, only their
    // working time within the period counts.
    if (!from || !to || !(*to > *from)) return 0.0;
    Cls_DateTime dt;
    return shifts.empty() ? dt.Minutes_Between_Days(*from, *to)
                          : dt.Minutes_Between_Turns(*from, *to, shifts);
  };
  total_ =
      minutes(at_time(dtpAbertura, dtpAbertura_Time), at_time(dtpFechamento, dtpFechamento_Time));
  stop_ = minutes(at_time(dtpParada_Inicio, dtpParada_Inicio_Time),
                  at_time(dtpParada_Fim, dtpParada_Fim_Time));
  panTempo_Total_OS.SetCaption(vb::Format(vb::Variant(total_), "0") + " minutos");
  panTempo_Total_Parada.SetCaption(vb::Format(vb::Variant(stop_), "0") + " minutos");
}

// Starts from a copy of order_ to carry the key, shifts and entries, then overwrites the rest from
// the controls. The totals are taken as last computed, so Calcular_Tempos must have run after the
// latest change.
InternalOrder frmOS_Interna::from_controls() const {
  InternalOrder o = order_;
  o.number = Voq_Proc::ZeroFill(vb::Trim(txtCodigo.Text()), 10);
  o.type = ui::selected_key(cboTipo);
  o.sector = ui::selected_key(cboSetor);
  o.equipment = Session().CompanyCode + vb::Trim(perRecurso.Code());
  o.nature = optPreventiva.Value()  ? "P"
             : optCorretiva.Value() ? "C"
             : optOutras.Value()    ? "O"
                                    : "";
  o.description = vb::Trim(txtDescricao_Servico.Text());
  o.action = vb::Trim(txtAcao_Tomada.Text());
  o.emission = dtpEmissao.Value();
  o.opening = at_time(dtpAbertura, dtpAbertura_Time);
  o.closing = at_time(dtpFechamento, dtpFechamento_Time);
  o.stop_start = at_time(dtpParada_Inicio, dtpParada_Inicio_Time);
  o.stop_end = at_time(dtpParada_Fim, dtpParada_Fim_Time);
  o.total_minutes = total_;
  o.stop_minutes = stop_;
  return o;
}

// Gathers every problem before showing them, so the user sees them together, and writes only when
// VerifyPendencias lets it pass. The flag is cleared first so that a failed second attempt does
// not keep an earlier success.
void frmOS_Interna::cmdSalvar_Click() {
  success_ = false;
  Calcular_Tempos();
  const InternalOrder o = from_controls();
  Cls_Security security;
  // Only a new order is checked, because a stored one would find its own number. The save can
  // still answer NumberTaken, which covers a number used by someone else after this check.
  if (o.key.empty() && number_exists(Session().Connection(), o.number))
    security.AddPendencia("Já existe uma OS com o código " + o.number + ".", 2);
  if (o.nature.empty()) security.AddPendencia("A natureza da OS não foi especificada.", 2);
  // Equal moments are refused too. With either one missing the rule does not apply, so an open
  // order can be saved.
  if (o.closing && o.opening && !(*o.closing > *o.opening))
    security.AddPendencia("O encerramento deve ser superior à abertura.", 2);
  if (o.stop_start && o.stop_end && !(*o.stop_end > *o.stop_start))
    security.AddPendencia("O fim da parada deve ser superior ao início.", 2);
  if (perRecurso.Description().empty())
    security.AddPendencia("É preciso selecionar o Equipamento ou Recurso.", 2);
  if (o.description.empty())
    security.AddPendencia("É necessário descrever o problema ou serviço.", 2);
  std::string event;
  if (!security.VerifyPendencias("", "", "", event)) return;
  if (!Gravar_OS()) return;
  success_ = true;
  Hide();
}

bool frmOS_Interna::Gravar_OS() {
  // Reads the controls again; the copy checked in cmdSalvar_Click is not passed on. The empty key
  // also decides between the insert and the edit right.
  InternalOrder o = from_controls();
  // The right is asked when the order is written, whatever opened the form.
  if (!security::record_right_or_refuse("frmOS_Interna_Maint", o.key.empty()
                                                                   ? security::RecordChange::Insert
                                                                   : security::RecordChange::Edit))
    return false;
  try {
    switch (save(Session().Connection(), o, Session().UserKey)) {
      // Both refusals and an exception return false, which keeps the form open with the user's
      // input.
      case SaveOutcome::NumberTaken:
        warn("Já existe uma OS com o código " + o.number + ".");
        return false;
      case SaveOutcome::Gone:
        warn("Esta OS foi excluída por outro usuário e não pode ser gravada.");
        return false;
      case SaveOutcome::Saved:
        break;
    }
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, Name() + ".Gravar_OS()");
    return false;
  }
  // Taken over only after a successful save. Had it been done earlier, a failed insert could
  // change the state from which the next attempt starts.
  order_ = o;
  txtCodigo.SetText(o.number);
  return true;
}

}  // namespace services::internal
