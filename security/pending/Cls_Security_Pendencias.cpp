// Cls_Security: pending items, their settlement through the pending dialog, and the security
// events that record each request.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/interaction.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "security/pending/PendingDialog.h"
#include "security/rights/Cls_Security.h"
#include "security/rights/security_events.h"

namespace {

constexpr const char* kAutomaticReleaseText =
    "LIBERADO AUTOMATICAMENTE POR JÁ EXISTIR UMA LIBERAÇÃO ANTERIOR DENTRO DO PRAZO DE "
    "VALIDADE DE: ";

// The setting's days as a whole number, halves to even; a decimal comma or point is accepted,
// anything that is no number is 0.
long validity_days(const std::string& setting) {
  const std::string text = vb::Replace(vb::Trim(setting), ",", ".");
  if (text.empty()) return 0;
  char* end = nullptr;
  const double days = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return 0;
  return static_cast<long>(vb::Round(days));
}

void reset_pointer() {
  if (vb::Interaction* desk = vb::current_interaction()) desk->set_pointer(vb::vbDefault);
}

}  // namespace

void Cls_Security::AddPendencia(std::string_view sDescricao, int eEspecie,
                                std::string_view sFuncao_Liberacao) {
  pendencias_.push_back(
      Pendencia{std::string(sDescricao), eEspecie, std::string(sFuncao_Liberacao)});
}

void Cls_Security::Add_Evento(std::string& sSeev_Pkey, std::string_view sSeev_Docu_Numb,
                              bool bSeev_Access, std::string_view sSeev_Cuse_Request,
                              std::string_view sSeev_Cuse_Access, std::string_view sSeev_Vivi_Fkey,
                              std::string_view sSeev_Memo, std::string_view sSeev_Access_Date,
                              std::string_view sSeev_Comp_Name_Access) {
  db::Connection& conn = Session().Connection();
  if (vb::Trim(sSeev_Pkey).empty()) sSeev_Pkey = security::new_guid(conn);
  security::SecurityEventRow row;
  row.seev_pkey = sSeev_Pkey;
  row.docu_numb = std::string(sSeev_Docu_Numb);
  row.access = bSeev_Access;
  row.cuse_request = std::string(sSeev_Cuse_Request);
  row.cuse_access = std::string(sSeev_Cuse_Access);
  row.vivi_fkey = std::string(sSeev_Vivi_Fkey);
  row.comp_name = Session().Computer;
  row.memo = std::string(sSeev_Memo);
  if (!vb::Trim(sSeev_Access_Date).empty())
    row.access_date = vb::CDate(vb::Variant(sSeev_Access_Date));
  row.comp_name_access = std::string(sSeev_Comp_Name_Access);
  security::insert_event(conn, row);
}

void Cls_Security::Associar_Pedido(std::string_view sSeev_Pkey, std::string_view sVivi_PKey) {
  security::bind_event_to_order(Session().Connection(), sSeev_Pkey, sVivi_PKey);
}

bool Cls_Security::Liberacao_Automatica(std::string_view sVivi_PKey, std::string& sMemo,
                                        std::string& sEarlier_Seev_Pkey) {
  const long days = validity_days(Marn_Generic::GetSetting("VIVI_LIBERATION_VALIDADE_DAYS"));
  if (days <= 0) return false;
  const std::optional<security::EarlierRelease> earlier =
      security::latest_release_of_order(Session().Connection(), sVivi_PKey);
  if (!earlier) return false;
  // Midnight of the day N - 1 days before today: N = 1 takes only today's releases.
  const vb::DateTime limit = vb::DateTime::from_day_number(vb::Date().day_number() - (days - 1));
  if (earlier->access_date < limit) return false;
  sEarlier_Seev_Pkey = earlier->seev_pkey;
  sMemo = kAutomaticReleaseText + std::to_string(days) +
          " DIAS.\r\nGUID DA LIBERAÇÃO ORIGINAL: " + earlier->seev_pkey;
  return true;
}

bool Cls_Security::VerifyPendencias(std::string_view sMemo, std::string_view sDocumento,
                                    std::string_view sVivi_PKey, std::string& sReturn_Seev_Pkey,
                                    bool NotCheckSkill,
                                    std::string_view sForcarLiberacaoAutomatica_UserPkey) {
  sReturn_Seev_Pkey.clear();
  if (pendencias_.empty()) return true;

  std::unique_ptr<PendingDialog> dialog = security::make_pending_dialog();
  db::Connection& conn = Session().Connection();
  const SessionContext& session = Session();
  const bool blocked = std::any_of(pendencias_.begin(), pendencias_.end(),
                                   [](const Pendencia& p) { return !p.waits_for_release(); });
  if (blocked) dialog->block_authorisation();

  std::string seev;
  if (!blocked) {
    security::delete_waiting_events_of(conn, session.Computer);
    std::string automatic_memo;
    std::string earlier;
    const bool for_order = !vb::Trim(sVivi_PKey).empty();
    seev = security::new_guid(conn);
    dialog->set_Seev_Pkey(seev);
    sReturn_Seev_Pkey = seev;
    if (for_order && Liberacao_Automatica(sVivi_PKey, automatic_memo, earlier)) {
      Add_Evento(seev, vb::Trim(vb::Left(sDocumento, 60)), true, session.UserKey, {}, sVivi_PKey,
                 automatic_memo + "\r\n" + std::string(sMemo), {}, session.Computer);
      security::copy_release(conn, seev, earlier);
      for (const Pendencia& p : pendencias_)
        security::insert_event_item(conn, seev, p.Descricao, p.Funcao_Liberacao);
      dialog->unload();
      return true;
    }
    Add_Evento(seev, sDocumento, false, session.UserKey, {}, sVivi_PKey, sMemo, {},
               session.Computer);
  }

  for (const Pendencia& p : pendencias_) {
    dialog->add_item(p);
    if (!seev.empty()) security::insert_event_item(conn, seev, p.Descricao, p.Funcao_Liberacao);
  }
  reset_pointer();
  dialog->set_memo(std::string(sMemo));

  // A blocked request shows its reasons whoever is forced: nothing may release it.
  if (blocked || vb::Trim(sForcarLiberacaoAutomatica_UserPkey).empty()) {
    dialog->set_NotCheckSkill(NotCheckSkill);
    dialog->show_modal();
  } else {
    dialog->set_Autorizado(true);
    dialog->set_ValidateUserPkey(std::string(sForcarLiberacaoAutomatica_UserPkey));
  }

  const bool authorised = dialog->Autorizado() && !blocked;
  if (authorised && !seev.empty()) {
    validate_user_pkey_ = dialog->ValidateUserPkey();
    security::complete_release(conn, seev, validate_user_pkey_, session.Computer);
  }
  if (!authorised) {
    if (!seev.empty()) security::delete_event(conn, seev);
    sReturn_Seev_Pkey.clear();
    if (!blocked)
      vb::MsgBox(security::kReleaseRefusedText, vb::vbExclamation, security::kMessageTitle);
  }
  dialog->unload();
  return authorised;
}
