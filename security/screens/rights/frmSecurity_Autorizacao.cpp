/*
 * Lets a user release waiting security events on one tab and search past releases on the other.
 * Rows carry their event key in a zero-width column, and a click uses that key to fetch the item
 * lines, so the lists themselves hold the working state. A release runs from the selected row
 * through the login, the directive check and the database update, and then reloads the waiting
 * list. The history tab turns its combos, dates and document text into a filter each time the
 * refresh button is pressed.
 */
#include "security/screens/rights/frmSecurity_Autorizacao.h"

#include <vector>

#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"
#include "security/rights/security_events.h"
#include "security/users/user_store.h"

namespace {

constexpr const char* kHelpText =
    "A listagem abaixo exibe os eventos de segurança que necessitam de liberação por parte do "
    "gerente autorizado. Efetue Duplo-Clique sobre o evento a ser liberado e entre com suas "
    "credenciais.";
// In this VB-style mask "nn" stands for minutes, since "mm" is the month: seven minutes past two
// in the afternoon on 5 March 2024 reads 05/03/2024 14:07:00.
constexpr const char* kDateMask = "dd/mm/yyyy hh:nn:ss";

// Sub-items of a pending event beyond the document: its key and memo, in hidden columns.
constexpr int kEventKey = 2;
// Sub-items count from 1 after the row's own text, so 3 is the fourth column added to lvwEventos.
// Adding or moving a column there means changing these numbers too.
constexpr int kEventMemo = 3;
// Sub-item of a history row holding the event key.
constexpr int kHistKey = 8;

// A null or empty date becomes a blank cell and never reaches Format.
std::string date_of(const db::Value& v) {
  return v.is_null() || v.is_empty() ? std::string() : vb::Format(v, kDateMask);
}

// The item lines of an event, trimmed, into a one-column list.
void fill_item_lines(ui::ListView& list, const std::string& seev_pkey) {
  // The list is emptied first, so lines of the event shown before don't mix with the new ones.
  list.ClearItems();
  for (const std::string& line : security::event_item_lines(Session().Connection(), seev_pkey))
    list.AddItem(-1, {}, line);
}

void message(const std::string& text, int icon) { ui::MsgBox(text, icon, security::kMessageTitle); }

}  // namespace

frmSecurity_Autorizacao::frmSecurity_Autorizacao() : ui::Form("frmSecurity_Autorizacao") {
  SetCaption("Eventos de Segurança - Liberação de Acesso");
  SSTab1.SetTabCaption(0, "&Eventos Aguardando Liberação");
  SSTab1.SetTabCaption(1, "&Histórico de Liberações");
  ui::Placement(*this).wide(SSTab1).buttons({cmdSair});
  lblAjuda.SetCaption(kHelpText);

  tbrSecurity.AddButton(-1, "Atualizar", "Atualizar", ui::tbrDefault, "Atualizar");
  tbrSecurity.AddButton(-1, "Liberar", "Liberar", ui::tbrDefault, "Liberar");
  lvwEventos.SetFullRowSelect(true);
  lvwEventos.AddColumn(-1, {}, "Usuário", 3000);
  lvwEventos.AddColumn(-1, {}, "Documento", 2000, ui::lvwColumnCenter);
  lvwEventos.AddColumn(-1, {}, "", 0);
  lvwEventos.AddColumn(-1, {}, "", 0);
  lvwDetalhes.SetFullRowSelect(true);
  lvwDetalhes.AddColumn(-1, {}, "Descrição do Evento", 6000);
  panMemo.SetAlignment(ui::vbLeftJustify);
  panDetalhes.SetAlignment(ui::vbLeftJustify);
  ui::Placement(SSTab1, 0)
      .wide(lblTitulo)
      .wide(lblAjuda)
      .wide(tbrSecurity)
      .wide(lvwEventos)
      .wide(panMemo)
      .wide(lvwDetalhes)
      .wide(panDetalhes);

  dtpInicio.SetCheckBox(true);
  lvwHist_Eventos.SetFullRowSelect(true);
  // The order of the captions fixes the sub-item numbers that cmdRefreshGrid_Click writes. The
  // eight captions take the row text and sub-items 1 to 7, which makes the hidden column added
  // after the loop number 8, the value of kHistKey.
  for (const char* caption :
       {"Documento", "Solicitante", "Liberado Em", "Liberado Por", "Assunto / Observações",
        "Computador Solicitante", "Computador que Liberou", "Emissão"}) {
    const std::string c = caption;
    // Centring goes by the caption text, so a renamed date column must be renamed here as well or
    // it falls back to left alignment.
    const bool centred = c == "Liberado Em" || c == "Emissão";
    lvwHist_Eventos.AddColumn(-1, {}, c, 1800, centred ? ui::lvwColumnCenter : ui::lvwColumnLeft);
  }
  lvwHist_Eventos.AddColumn(-1, {}, "", 0);
  lvwHist_Eventos_Detail.SetFullRowSelect(true);
  lvwHist_Eventos_Detail.AddColumn(-1, {}, "Detalhes do Evento", 6000);
  panMemo_Hist.SetAlignment(ui::vbLeftJustify);
  ui::Placement history(SSTab1, 1);
  history.row().field(lblRequisitante, cboRequisitante).field(lblLiberou, cboLiberou);
  history.row().field(lblDocumento, txtDocumento).field(lblPeriodo, dtpInicio).field(lblA, dtpFim);
  history.buttons({cmdLimpar, cmdRefreshGrid})
      .wide(lvwHist_Eventos)
      .wide(panMemo_Hist)
      .wide(lvwHist_Eventos_Detail);

  tbrSecurity.ButtonClick = [this](ui::ToolbarButton& b) { tbrSecurity_ButtonClick(b); };
  lvwEventos.Click = [this] { lvwEventos_Click(); };
  lvwEventos.DblClick = [this] { lvwEventos_DblClick(); };
  lvwDetalhes.Click = [this] { lvwDetalhes_Click(); };
  lvwHist_Eventos.ItemClick = [this](ui::ListItem&) { lvwHist_Eventos_ItemClick(); };
  lvwHist_Eventos.KeyUp = [this](int&, int) { lvwHist_Eventos_KeyUp(); };
  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  dtpInicio.Change = [this] { dtpInicio_Change(); };
  cmdSair.Click = [this] { cmdSair_Click(); };
}

// Loads the waiting events at once but leaves the history empty until the refresh button is
// pressed. Both dates start at today, so the first search covers a single day unless the user
// changes them.
void frmSecurity_Autorizacao::Form_Load() {
  RefreshPendencias();
  fill_user_combo(cboRequisitante, security::EventUser::Requester);
  fill_user_combo(cboLiberou, security::EventUser::Releaser);
  dtpInicio.SetValue(vb::Date());
  dtpFim.SetValue(vb::Date());
  dtpInicio_Change();
}

// The kAnyone entry goes in first and without a key; combo_key and cmdLimpar_Click both rely on it
// being at index 0.
void frmSecurity_Autorizacao::fill_user_combo(ui::ComboBox& combo, security::EventUser who) {
  combo.Clear();
  combo.AddItem(kAnyone);
  for (const security::EventUserEntry& u : security::event_users(Session().Connection(), who))
    ui::add_keyed(combo, u.name, u.key);
  combo.SetListIndex(0);
}

std::string frmSecurity_Autorizacao::combo_key(const ui::ComboBox& combo) {
  // Covers -1, where nothing is selected, and 0, the kAnyone entry; both give an empty key. From
  // index 1 on, the entry's own key is returned.
  if (combo.ListIndex() <= 0) return {};
  return ui::selected_key(combo);
}

// Clears both lists and both panels before reading, so that no detail of an event that has left
// the list stays on screen when nothing is waiting.
void frmSecurity_Autorizacao::RefreshPendencias() {
  panDetalhes.SetCaption({});
  lvwDetalhes.ClearItems();
  lvwEventos.ClearItems();
  panMemo.SetCaption({});
  for (const security::WaitingEvent& e : security::waiting_events(Session().Connection())) {
    ui::ListItem& item = lvwEventos.AddItem(-1, {}, e.requester);
    item.SetSubItems(1, e.docu_numb);
    item.SetSubItems(kEventKey, e.seev_pkey);
    item.SetSubItems(kEventMemo, e.memo);
  }
  if (lvwEventos.ItemCount() > 0) {
    lvwEventos.SetSelectedItem(&lvwEventos.Item(1));
    // Called directly so that the memo and the item lines of the first event show without a click
    // from the user.
    lvwEventos_Click();
  }
}

// Shows the memo kept in the row, then reads the item lines from the database by the hidden key.
// It ends in lvwDetalhes_Click even when there are no lines, so the detail panel always follows
// the new list.
void frmSecurity_Autorizacao::lvwEventos_Click() {
  ui::ListItem* selected = lvwEventos.SelectedItem();
  if (!selected) return;
  panMemo.SetCaption(selected->SubItems(kEventMemo));
  fill_item_lines(lvwDetalhes, selected->SubItems(kEventKey));
  panDetalhes.SetCaption({});
  if (lvwDetalhes.ItemCount() > 0) lvwDetalhes.SetSelectedItem(&lvwDetalhes.Item(1));
  lvwDetalhes_Click();
}

void frmSecurity_Autorizacao::lvwDetalhes_Click() {
  ui::ListItem* selected = lvwDetalhes.SelectedItem();
  // With no line selected the panel is blanked instead of keeping an old text.
  panDetalhes.SetCaption(selected ? selected->Text() : std::string());
}

void frmSecurity_Autorizacao::lvwEventos_DblClick() {
  if (lvwEventos.SelectedItem()) Liberar();
}

void frmSecurity_Autorizacao::tbrSecurity_ButtonClick(ui::ToolbarButton& Button) {
  // Buttons are told apart by the key given in the constructor, not by their caption; an unknown
  // key does nothing.
  if (Button.Key() == "Atualizar") {
    RefreshPendencias();
  } else if (Button.Key() == "Liberar") {
    Liberar();
  }
}

// Releases the selected event in three gates: an accepted login, no missing directive, and an
// event that is still waiting. Failing either of the first two returns before anything is released
// and leaves the list as it was.
void frmSecurity_Autorizacao::Liberar() {
  ui::ListItem* selected = lvwEventos.SelectedItem();
  if (!selected) return;
  // Copied out of the row, so the steps below work from the key and don't depend on a pointer into
  // a list that RefreshPendencias empties.
  const std::string seev_pkey = selected->SubItems(kEventKey);

  Cls_Security security;
  // False keeps the skill check on, which the pending dialog can waive through its own flag.
  if (!security.ValidateUser(false, {})) {
    message(
        "Evento não liberado! Usuário não possui os requisitos necessário para efetuar a "
        "liberação.",
        ui::vbExclamation);
    return;
  }
  db::Connection& conn = Session().Connection();
  // The releaser is the user who has just logged in here, who need not be the user of the session.
  // The directive check and the recorded release both use this key.
  const std::string releaser = security.ValidateUserPkey();
  std::string missing;
  for (const std::string& name :
       security::missing_directives(conn, releaser, security::event_directives(conn, seev_pkey)))
    missing += name + "\r\n";
  // Each missing name adds one line, so any text left after trimming means that at least one
  // directive is lacking.
  if (!vb::Trim(missing).empty()) {
    const std::string name = security::user_name_of(releaser);
    message("ATENÇÃO! Embora o usuário " + name +
                " possua atributos de GERENTE, ele não está autorizado a realizar as liberações "
                "citadas abaixo:\r\n\r\n" +
                missing + "\r\nA liberação não foi autorizada pelo sistema.",
            ui::vbExclamation);
    return;
  }
  // Only a request still waiting is released: one another manager released meanwhile keeps
  // its releaser, and one its workstation gave up is not reported as released.
  const bool released =
      security::release_waiting_event(conn, seev_pkey, releaser, Session().Computer);
  // Reloads in both outcomes and before the message, so the list behind it already shows the
  // current state: an event that stopped waiting elsewhere disappears too.
  RefreshPendencias();
  if (released) {
    message("Evento autorizado com sucesso!", ui::vbInformation);
  } else {
    message(
        "Evento não liberado! Este evento não aguarda mais liberação: já foi liberado em "
        "outra estação ou foi cancelado por quem o solicitou.",
        ui::vbExclamation);
  }
}

void frmSecurity_Autorizacao::cmdRefreshGrid_Click() {
  ui::Screen::SetMousePointer(ui::vbHourglass);
  // Lets pending window messages run, so the hourglass can show before the query keeps the thread
  // busy.
  ui::DoEvents();
  lvwHist_Eventos.ClearItems();
  lvwHist_Eventos_Detail.ClearItems();
  panMemo_Hist.SetCaption({});

  security::ReleasedFilter filter;
  filter.requester = combo_key(cboRequisitante);
  filter.releaser = combo_key(cboLiberou);
  // An unticked start date has no value, and then neither day is set: the end date is ignored as
  // well. With the start ticked at 1 March and the end at 10 March, both go into the filter.
  if (const std::optional<vb::DateTime> start = dtpInicio.Value()) {
    filter.first_day = *start;
    filter.last_day = dtpFim.Date();
  }
  filter.document = vb::Trim(txtDocumento.Text());
  // Turns a null column into empty text and strips padding, so a missing releaser or memo gives a
  // blank cell.
  const auto trimmed = [](const db::Value& v) { return vb::Trim(v.text_or_empty()); };
  for (const security::ReleasedEvent& e :
       security::released_events(Session().Connection(), filter)) {
    ui::ListItem& item = lvwHist_Eventos.AddItem(-1, {}, trimmed(e.docu_numb));
    item.SetSubItems(1, trimmed(e.requester));
    item.SetSubItems(2, date_of(e.access_date));
    item.SetSubItems(3, trimmed(e.releaser));
    item.SetSubItems(4, trimmed(e.memo));
    item.SetSubItems(5, trimmed(e.comp_name));
    item.SetSubItems(6, trimmed(e.comp_name_access));
    item.SetSubItems(7, date_of(e.regi_date));
    // The key goes in untrimmed, as it is used for a lookup and not for display.
    item.SetSubItems(kHistKey, e.seev_pkey.text_or_empty());
  }
  if (lvwHist_Eventos.ItemCount() > 0) {
    lvwHist_Eventos.SetSelectedItem(&lvwHist_Eventos.Item(1));
    // The focus moves only if the list can take it at that moment; the selection and the details
    // below don't depend on it.
    if (lvwHist_Eventos.can_take_focus()) lvwHist_Eventos.SetFocus();
    lvwHist_Eventos_ItemClick();
  }
  ui::Screen::SetMousePointer(ui::vbDefault);
}

// Sub-item 4 is the memo column filled by cmdRefreshGrid_Click; the item lines come from the
// database by the hidden key. With no selection both panels stay as they are.
void frmSecurity_Autorizacao::lvwHist_Eventos_ItemClick() {
  ui::ListItem* selected = lvwHist_Eventos.SelectedItem();
  if (!selected) return;
  panMemo_Hist.SetCaption(selected->SubItems(4));
  fill_item_lines(lvwHist_Eventos_Detail, selected->SubItems(kHistKey));
}

// Arrow keys move the selection without a click, so releasing a key refreshes the details in the
// same way.
void frmSecurity_Autorizacao::lvwHist_Eventos_KeyUp() { lvwHist_Eventos_ItemClick(); }

// Resets the filter fields to their state at loading but leaves the listed rows alone; they change
// at the next refresh.
void frmSecurity_Autorizacao::cmdLimpar_Click() {
  cboRequisitante.SetListIndex(0);
  cboLiberou.SetListIndex(0);
  dtpInicio.SetValue(vb::Date());
  dtpFim.SetValue(vb::Date());
  // Run after the start date is set again, so that an end date disabled by an unticked start
  // becomes usable.
  dtpInicio_Change();
  txtDocumento.SetText({});
}

// The end date can be edited only while the start date is ticked, matching the filter, which reads
// the end only when there is a start.
void frmSecurity_Autorizacao::dtpInicio_Change() {
  dtpFim.SetEnabled(dtpInicio.Value().has_value());
}

void frmSecurity_Autorizacao::cmdSair_Click() { Unload(); }
