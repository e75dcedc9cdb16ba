/*
 * Shows, checks, posts and reports a stock entry for a made product, worded for either kind of
 * making through EntryWords. The movement types pass from step to step in the label captions:
 * show_entry_types fills them from two settings, entry_confirmed refuses when a description is
 * missing, and entry_request builds the type keys from the codes. The captions must therefore be
 * filled before the other two run. The request then goes to post_entry_busy, and the outcome it
 * yields is put into words by report_entry.
 */
#include "production/screens/confection/entry_form_parts.h"

#include "core/data/marn_generic_work.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"
#include "production/screens/confection/compose_controls.h"
#include "security/rights/Cls_Security.h"

namespace production::confection {

// Each setting holds a full movement type key, looked up with its direction, "E" for the entry and
// "S" for the exit. A blank description counts as a type not found, and one missing type is enough
// to fail both.
bool show_entry_types(const EntryTypeCaptions& c, const char* entry_setting,
                      const char* exit_setting, const EntryWords& w) {
  db::Connection& conn = Session().Connection();
  const std::string entry = Marn_Generic::GetSetting(entry_setting);
  const std::string exit = Marn_Generic::GetSetting(exit_setting);
  // The first two characters are cut off for display: "01105" shows as "105", and a setting of two
  // characters or fewer shows nothing.
  c.entry_code.SetCaption(entry.size() > 2 ? entry.substr(2) : "");
  c.exit_code.SetCaption(exit.size() > 2 ? exit.substr(2) : "");
  c.entry_desc.SetCaption(movement_type_description(conn, entry, "E"));
  c.exit_desc.SetCaption(movement_type_description(conn, exit, "S"));
  if (!vb::Trim(c.entry_desc.Caption()).empty() && !vb::Trim(c.exit_desc.Caption()).empty())
    return true;
  // Emptying all four captions, even those of a type that was found, makes entry_confirmed refuse
  // the entry later.
  for (ui::Label* l : {&c.entry_code, &c.entry_desc, &c.exit_code, &c.exit_desc}) l->SetCaption("");
  warn(std::string("Os parâmetros de Movimento de Entrada e Saída para a ") + w.noun +
       " não estão corretos. Não será possível utilizar este recurso.");
  return false;
}

// The question comes last, so the user is asked only when both types are there and the right to
// include on `form` is held.
bool entry_confirmed(const EntryTypeCaptions& c, const char* form, const EntryWords& w) {
  if (vb::Trim(c.entry_desc.Caption()).empty()) {
    warn(std::string("É obrigatório a especificação de um Tipo de Movimento de Entrada para o "
                     "Produto ") +
         w.made + "!");
    return false;
  }
  if (vb::Trim(c.exit_desc.Caption()).empty()) {
    warn("É obrigatório a especificação de um Tipo de Movimento de Saída para os Insumos!");
    return false;
  }
  if (!Cls_Security().rights_on_form(form, Session().UserKey).Inclusao) {
    warn(std::string("Você não tem permissão para movimentar a entrada por ") + w.noun + ".");
    return false;
  }
  return ui::MsgBox(std::string("Confirma ") + w.noun + " do produto ?",
                    ui::vbQuestion | ui::vbYesNo, core::kAppTitle) == ui::vbYes;
}

EntryRequest entry_request(const EntryTypeCaptions& c, const std::string& product, double quantity,
                           const std::string& document, const char* form) {
  EntryRequest request;
  request.product = product;
  request.quantity = quantity;
  request.document = document;
  // The session's company code replaces the two characters show_entry_types cut off. With company
  // "01" the caption "105" becomes "01105" again; under another company the key would differ from
  // the setting's.
  request.entry_type = Session().CompanyCode + c.entry_code.Caption();
  request.exit_type = Session().CompanyCode + c.exit_code.Caption();
  request.source = std::string(form) + ".cmdForw_Click()";
  return request;
}

EntryResult post_entry_busy(const EntryComposition& composition, const EntryRequest& request) {
  // A named local, so that it lives until post_entry has returned; an unnamed temporary would be
  // gone before the posting began.
  Marn_Generic::BusyWork work("Movimentando...");
  return post_entry(Session().Connection(), composition, request);
}

bool report_entry(EntryOutcome outcome, const EntryWords& w) {
  const auto failure = [](const std::string& what) {
    ui::MsgBox("Ocorream falhas internas durante tentativa de " + what + "!", ui::vbCritical,
               core::kAppTitle);
  };
  switch (outcome) {
    case EntryOutcome::Posted:
      warn(w.done);
      return true;
    // Without a base product of its own, the maker has no separate message for it, so the case
    // falls through to the inputs' message.
    case EntryOutcome::BaseShort:
      if (w.base_product) {
        warn(std::string("Não existe saldo suficiente do produto base para prosseguir com a ") +
             w.noun + "!");
        return false;
      }
      [[fallthrough]];
    case EntryOutcome::InputsShort:
      warn(
          "Não foi possível baixar todos os insumos devido à falta de saldo de um ou mais "
          "produtos! Os produtos que foram destacados na lista acima são aqueles que não "
          "possuem saldo.");
      return false;
    // The same rule as for the shortage: only a maker with a base product names it, otherwise the
    // failure is told as one of the inputs.
    case EntryOutcome::BaseFailed:
      if (w.base_product) {
        failure("baixar o produto base");
        return false;
      }
      [[fallthrough]];
    case EntryOutcome::InputFailed:
      failure(std::string("baixar os insumos da ") + w.noun);
      return false;
    case EntryOutcome::EntryFailed:
      failure(std::string("efetuar entrada do produto ") + vb::LCase(w.made));
      return false;
  }
  // Reached only by a value that none of the cases name; it counts as not posted and shows no
  // message.
  return false;
}

}  // namespace production::confection
