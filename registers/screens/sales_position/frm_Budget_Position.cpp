/*
 * Asks for a budget's new position and the details that position demands. Form_Load must run
 * before ShowPosition, as it sets today_, and Bupo_Atual must be filled by then, as it decides the
 * entry selected. Choosing a position runs cboPosition_Click, which opens or closes the fields for
 * it. OK checks the fields, asks for a supervisor if needed and stores a new competitor, then
 * leaves the result in selected_ and success_. The budget itself is not written here.
 */
#include "registers/screens/sales_position/frm_Budget_Position.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/error.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace registers {

namespace {

constexpr const char* kUnclassified = "<<NÃO CLASSIFICADO>>";
constexpr const char* kDuplicateCompetitor = "Concorrente já cadastrado";
// Competitors added in the dialog are kept under this key prefix until the move is confirmed.
constexpr const char* kNewCompetitor = "+";

void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, Voq_Proc::kMessageTitle); }

// A blank setting gives 0, which failed_check takes as no limit. Val reads the leading number, so
// "30 dias" gives 30.
long whole_setting(const char* key) {
  const std::string text = vb::Trim(Marn_Generic::GetSetting(key));
  return text.empty() ? 0 : static_cast<long>(vb::Val(text));
}

}  // namespace

frm_Budget_Position::frm_Budget_Position() : ui::Form("frm_Budget_Position") {
  SetCaption(" Posição do Orçamento");
  dtpProxima_Acao.SetCheckBox(true);
  txtMemo.SetMultiLine(true);
  cboPosition.Click = [this] { cboPosition_Click(); };
  cmdNovo_Concorrente.Click = [this] { cmdNovo_Concorrente_Click(); };
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  ui::Placement form(*this);
  form.wide(lblHelp)
      .field("Nova Posição:", cboPosition)
      .field("Próxima Ação:", dtpProxima_Acao)
      .wide(fraCRM)
      .wide(fraAprovacao)
      .buttons({cmdOk, cmdCancelar});
  ui::Placement crm(fraCRM);
  crm.field("Observações da Posição ou Descrição do Evento:", txtMemo)
      .field("E-Mail Contatado:", txtEmail)
      .field("Telefone:", txtTelefone)
      .field("Motivo da Perda:", cboMotivo_Perda)
      .row()
      .field("Concorrente:", cboConcorrente)
      .field(cmdNovo_Concorrente);
  ui::Placement approval(fraAprovacao);
  approval.field("Situação:", panAprovacao).field("Observações do Aprovado:", panAprovacao_Obs);
}

void frm_Budget_Position::Form_Load() {
  Voq_Proc::CenterForm(*this);
  success_ = false;
  selected_.clear();
  today_ = Marn_Generic::GetServerDate();
  dtpProxima_Acao.SetValue(vb::DateAdd("d", 1, today_));
  // The time of day is dropped so that the date limits and the day count in failed_check work from
  // midnight.
  today_ = today_.date_part();
  Carregar_Motivos_Perda();
  Carregar_Concorrentes();
}

void frm_Budget_Position::Carregar_Motivos_Perda() {
  cboMotivo_Perda.Clear();
  ui::add_keyed(cboMotivo_Perda, "", "");
  for (const KeyedName& r : store_.loss_reasons()) ui::add_keyed(cboMotivo_Perda, r.text, r.key);
}

// Names added in the dialog follow the stored ones under the prefix and their index, so the first
// has the key "+0". The keys point into new_competitors_, whose order must therefore not change
// while they are listed.
void frm_Budget_Position::Carregar_Concorrentes(const std::string& select_key) {
  cboConcorrente.Clear();
  ui::add_keyed(cboConcorrente, "", "");
  for (const KeyedName& c : store_.competitors()) ui::add_keyed(cboConcorrente, c.text, c.key);
  for (std::size_t i = 0; i < new_competitors_.size(); ++i) {
    ui::add_keyed(cboConcorrente, "NOVO - " + new_competitors_[i],
                  kNewCompetitor + std::to_string(i));
  }
  if (!select_key.empty()) cboConcorrente.SetListIndex(ui::find_key(cboConcorrente, select_key));
}

void frm_Budget_Position::VoqLoad(const std::string& sebu_pkey) {
  loading_ = true;
  budget_key_ = sebu_pkey;
  if (const std::optional<BudgetApproval> a = store_.approval(sebu_pkey)) {
    panAprovacao.SetCaption(a->approved ? "Orçamento APROVADO" : "Orçamento NÃO APROVADO");
    panAprovacao_Obs.SetCaption(a->memo);
  }
  loading_ = false;
}

void frm_Budget_Position::ShowPosition() {
  // The flag holds back cboPosition_Click while the list is filled; it is called once at the end,
  // for the final selection.
  loading_ = true;
  cboPosition.Clear();
  ui::add_keyed(cboPosition, kUnclassified, "");
  positions_ = store_.choices();
  int current = 0;
  for (std::size_t i = 0; i < positions_.size(); ++i) {
    const BudgetPositionChoice& p = positions_[i];
    ui::add_keyed(cboPosition, p.code + " - " + p.desc, p.key);
    if (!Bupo_Atual.empty() && vb::UCase(p.key) == vb::UCase(vb::Trim(Bupo_Atual))) {
      // Entry 0 is the unclassified one, so positions_[0] sits at index 1; selected_position takes
      // the one off again.
      current = static_cast<int>(i) + 1;
      // A budget already in a locked final position cannot be moved to another, so the combo is
      // closed.
      if (p.final_locked) cboPosition.SetEnabled(false);
    }
  }
  cboPosition.SetListIndex(current);
  loading_ = false;
  cboPosition_Click();
}

// Gives null for no selection (-1) and for the unclassified entry (0). The pointer leads into
// positions_ and holds only until ShowPosition loads the list again.
const BudgetPositionChoice* frm_Budget_Position::selected_position() const {
  const int index = cboPosition.ListIndex();
  if (index < 1 || index > static_cast<int>(positions_.size())) return nullptr;
  return &positions_[index - 1];
}

void frm_Budget_Position::cboPosition_Click() {
  if (loading_) return;
  const BudgetPositionChoice* chosen = selected_position();
  if (!chosen) return;
  const BudgetPositionChoice p = *chosen;  // the list entry goes when the selection is cleared
  // A position without a group is open to every user, and the store is not asked.
  if (!p.group.empty() && !store_.user_in_group(Session().UserKey, p.group)) {
    warn(
        "Você não possui permissão para utilizar esta posição. Modifique as configurações de "
        "acesso no cadastro da posição para ter acesso a ela.");
    // The flag keeps this change of selection from running the handler again.
    loading_ = true;
    cboPosition.SetListIndex(-1);
    loading_ = false;
  }
  // The limits of the position chosen before are lifted first, so they cannot clash with the value
  // set for the new one.
  dtpProxima_Acao.SetMinDate(std::nullopt);
  dtpProxima_Acao.SetMaxDate(std::nullopt);
  if (p.requires_next_action) {
    dtpProxima_Acao.SetEnabled(true);
    if (p.next_action_days <= 0) {
      // The user must pick the date.
      dtpProxima_Acao.SetValue(vb::DateAdd("d", 1, today_));
      dtpProxima_Acao.SetValue(std::nullopt);
    } else {
      // With today on 10 March and 5 days, the picker accepts 11 to 15 March and starts at the
      // 15th.
      const vb::DateTime last = vb::DateAdd("d", static_cast<double>(p.next_action_days), today_);
      dtpProxima_Acao.SetMinDate(vb::DateAdd("d", 1, today_));
      dtpProxima_Acao.SetMaxDate(last);
      dtpProxima_Acao.SetValue(last);
    }
  } else {
    dtpProxima_Acao.SetEnabled(false);
    dtpProxima_Acao.SetValue(std::nullopt);
  }
  cboConcorrente.SetEnabled(p.requires_competitor);
  cmdNovo_Concorrente.SetEnabled(p.requires_competitor);
  cboMotivo_Perda.SetEnabled(p.requires_loss_reason);
}

void frm_Budget_Position::cmdNovo_Concorrente_Click() {
  const std::string typed = ui::InputBox("Entre com o nome do concorrente:", "Novo Concorrente");
  const std::string name = vb::Trim(typed);
  if (name.empty()) return;
  // A name counts as known if it is stored or was already added in this dialog; the latter
  // comparison ignores case. Nothing is written until OK.
  bool known = store_.competitor_exists(name);
  for (const std::string& n : new_competitors_) known = known || vb::UCase(n) == vb::UCase(name);
  if (known) {
    warn(kDuplicateCompetitor);
    return;
  }
  new_competitors_.push_back(typed);
  Carregar_Concorrentes(kNewCompetitor + std::to_string(new_competitors_.size() - 1));
}

// Returns the first message that applies, or an empty text when all is well. Without a chosen
// position only the open-position and date checks apply.
std::string frm_Budget_Position::failed_check(const BudgetPositionChoice* chosen) {
  if (!chosen && store_.has_open_position()) {
    return "Não é possível manter o orçamento sem posição.";
  }
  // The picker's enabled state stands for the requirement, as cboPosition_Click opens it only for
  // positions that need a next action.
  if (dtpProxima_Acao.Enabled()) {
    const std::optional<vb::DateTime> date = dtpProxima_Acao.Value();
    if (!date) return "Essa posição exige preenchimento de data para próxima ação.";
    const std::int64_t days = vb::DateDiff("d", today_, date->date_part());
    if (days < 0) return "A data da próxima ação não pode ocorrer no passado.";
    const long limit = whole_setting("SEBU_MAX_DAY_NEXT_ACTION");
    // Today counts as 0 days and passes. With a limit of 30, day 30 passes and day 31 is refused.
    if (limit > 0 && days > limit) {
      return "A data da próxima ação não pode superar o limite máximo de " + std::to_string(limit) +
             " dias.";
    }
  }
  if (!chosen) return {};
  if (chosen->requires_memo && vb::Trim(txtMemo.Text()).empty()) {
    return "Essa posição exige preenchimento das observações.";
  }
  if (chosen->requires_email && vb::Trim(txtEmail.Text()).empty()) {
    return "Essa posição exige preenchimento do E-Mail de Contato.";
  }
  if (chosen->requires_phone && vb::Trim(txtTelefone.Text()).empty()) {
    return "Essa posição exige preenchimento do Telefone de Contato.";
  }
  if (chosen->requires_competitor && ui::selected_key(cboConcorrente).empty()) {
    return "Essa posição exige preenchimento do Concorrente.";
  }
  if (chosen->requires_loss_reason && ui::selected_key(cboMotivo_Perda).empty()) {
    return "Essa posição exige preenchimento do Motivo da Perda.";
  }
  return {};
}

// One validation serves when the new position, the current one or both ask for it.
bool frm_Budget_Position::supervisor_allows(const BudgetPositionChoice* chosen) {
  // Leaving a protected position needs the supervisor just as entering one does. The store is
  // asked about the current position only if the new one does not already require it.
  const bool asked = (chosen && chosen->requires_password) ||
                     (!vb::Trim(Bupo_Atual).empty() && store_.requires_password(Bupo_Atual));
  return !asked || Cls_Security().ValidateUser(false);
}

// True means there was nothing to store or the name was stored; false means it already existed and
// the dialog must stay open.
bool frm_Budget_Position::store_new_competitor() {
  const std::string key = ui::selected_key(cboConcorrente);
  if (key.rfind(kNewCompetitor, 0) != 0) return true;
  // The key "+2" leads to new_competitors_[2]; at() throws if the index is out of range.
  const std::string name = new_competitors_.at(std::stoul(key.substr(1)));
  try {
    const long id = store_.add_competitor(name);
    // The list is emptied before the reload, so the chosen name appears once, under its stored
    // key. Other names added but not chosen are dropped unsaved.
    new_competitors_.clear();
    Carregar_Concorrentes(std::to_string(id));
    return true;
  } catch (const db::Error& e) {
    // 23505 is the SQLSTATE for a unique violation; other database errors go on to the caller.
    if (e.sqlstate() != "23505") throw;
    // Another workstation stored the same name meanwhile.
    warn(kDuplicateCompetitor);
    return false;
  }
}

void frm_Budget_Position::cmdOk_Click() {
  const BudgetPositionChoice* chosen = selected_position();
  if (const std::string message = failed_check(chosen); !message.empty()) {
    warn(message);
    return;
  }
  if (chosen) {
    // The supervisor is asked before the competitor is stored, so a refusal leaves nothing
    // written.
    if (!supervisor_allows(chosen)) return;
    if (!store_new_competitor()) return;
  }
  selected_ = chosen ? chosen->key : "";
  success_ = true;
  Hide();
}

void frm_Budget_Position::cmdCancelar_Click() {
  // selected_ is not cleared here, so it has meaning only while success_ is true.
  success_ = false;
  Hide();
}

}  // namespace registers
