/*
 * Shows the session user's board entries as a list and, below it, the text of the chosen one. Row
 * i of lstMural and entries_[i] are the same message because Carregar_Mural fills both together,
 * and every lookup by ListIndex rests on that. A click and the polling timer both end in
 * tmrClick_Timer, which compares the row with the one kept in the timer's Tag and calls
 * Exibir_Mensagem only when it changed. A deletion reads the whole board again instead of removing
 * one row.
 */
#include "analytics/screens/start_panel/frmResumo_Mensagens.h"

#include "analytics/start_panel/panel_rules.h"
#include "core/clock/marn_generic_server_date.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "crm/alerts/Cls_CRM_Alert.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace analytics::start_panel {

frmResumo_Mensagens::frmResumo_Mensagens() : ui::Form("frmResumo_Mensagens") {
  SetCaption("Mural de Mensagens");
  SetBackColor(ui::RGB(38, 107, 149));
  txtMensagem.SetMultiLine(true);
  txtMensagem.SetLocked(true);
  txtMensagem.SetBackColor(ui::RGB(191, 219, 255));
  cmdDescartar.SetEnabled(false);
  ui::Placement(*this)
      .wide(lblSaudacao)
      .wide(lstMural)
      .wide(txtMensagem)
      .wide(lblInfo)
      .buttons({cmdDescartar, cmdFechar});
  cmdDescartar.Click = [this] { cmdDescartar_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  tmrClick.Tick = [this] { tmrClick_Timer(); };
  // A choice in the list shows its message at once; the poll stays for choices made in code.
  lstMural.Click = [this] { tmrClick_Timer(); };
}

void frmResumo_Mensagens::Form_Load() {
  // "Bom Dia, " and its kin, without the comma here.
  std::string hello = greeting(Marn_Generic::GetServerDate());
  // Only the comma goes; the space that follows it stays to part the name. For a user "Ana", "Bom
  // Dia, " gives "Bom Dia Ana, há mensagens em seu mural."
  hello = vb::Replace(hello, ", ", " ");
  lblSaudacao.SetCaption(hello + Session().UserName + ", há mensagens em seu mural.");
  Carregar_Mural();
}

void frmResumo_Mensagens::Carregar_Mural() {
  entries_ = board_entries(Session().UserKey);
  lstMural.Clear();
  // The list shows plain text: a group's name or a subject can never change how it is drawn.
  for (const BoardEntry& e : entries_) lstMural.AddItem(e.from + " — " + e.subject);
  if (!entries_.empty()) lstMural.SetListIndex(0);
  // After a deletion row 0 may be chosen again, now holding another message. Without clearing the
  // Tag the row would count as already shown and the old text would stay.
  tmrClick.SetTag({});
  tmrClick_Timer();
}

// Text and button are reset first, so an early return on an empty list leaves a blank text and
// nothing to delete. A group's entry carries its text in `data`; for a reminder `data` is what
// reminder_memo looks the text up by, and one without a memo stays blank but can still be deleted.
void frmResumo_Mensagens::Exibir_Mensagem() {
  txtMensagem.SetText({});
  cmdDescartar.SetEnabled(false);
  if (lstMural.ListIndex() < 0 && lstMural.ListCount() > 0) lstMural.SetListIndex(0);
  const int chosen = lstMural.ListIndex();
  if (chosen < 0 || chosen >= static_cast<int>(entries_.size())) return;
  const BoardEntry& e = entries_[chosen];
  if (e.group) {
    txtMensagem.SetText(e.data);
    return;
  }
  cmdDescartar.SetEnabled(true);
  if (const std::optional<std::string> memo = reminder_memo(e.data, Session().UserKey))
    txtMensagem.SetText(*memo);
}

void frmResumo_Mensagens::tmrClick_Timer() {
  const std::string seen = std::to_string(lstMural.ListIndex());
  // Most polls end here, so a row that stands still does not have its memo looked up every 200 ms.
  if (tmrClick.Tag() == seen) return;
  tmrClick.SetTag(seen);
  Exibir_Mensagem();
}

void frmResumo_Mensagens::cmdDescartar_Click() {
  const int chosen = lstMural.ListIndex();
  // The group test is repeated although the button is disabled for groups: after a choice made in
  // code the button keeps its former state until the next poll.
  if (chosen < 0 || chosen >= static_cast<int>(entries_.size()) || entries_[chosen].group) return;
  if (ui::MsgBox(kConfirmDelete, ui::vbQuestion | ui::vbYesNo, core::kAppTitle) != ui::vbYes)
    return;
  // Only a reminder addressed to this user's employee can go; the event stays.
  Cls_CRM_Alert().discard_own(entries_[chosen].data, Session().UserKey);
  // The poll rests while entries_ and the list are replaced, so no tick can pair a row with the
  // wrong entry.
  tmrClick.SetEnabled(false);
  Carregar_Mural();
  tmrClick.SetEnabled(true);
}

void show_message_board() {
  Forms().unload<frmResumo_Mensagens>();
  Forms().get<frmResumo_Mensagens>().ShowModal();
}

}  // namespace analytics::start_panel
