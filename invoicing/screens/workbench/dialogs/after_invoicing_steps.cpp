/*
 * Runs the two optional finishing steps in order, card data first, and gathers their problems into
 * one text. Each step catches its own exceptions, so a failed card step does not keep the lots
 * from being withdrawn.
 */
#include "invoicing/screens/workbench/dialogs/after_invoicing_steps.h"

#include <exception>

#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "invoicing/screens/workbench/dialogs/card_identification.h"
#include "platform/vb/strings.h"

namespace invoicing::workbench {

std::string finish_invoiced_document(bool cash_desk_control, const std::string& fiou_pkey) {
  std::string failed;
  if (cash_desk_control &&
      vb::Trim(Marn_Generic::GetSetting("ERP_FAT_CAIXA_IDENTIF_CARTAO")) == "1") {
    try {
      identify_card_receivables(fiou_pkey);
    } catch (const std::exception& e) {
      failed = std::string("Identificação dos recebimentos em cartão: ") + e.what();
    }
  }
  if (Session().DatabaseUpper() == "KVD") {
    try {
      const std::string shortages = shortage_text(withdraw_lots_oldest_first(fiou_pkey));
      // A shortage is reported like a failure but raises no exception. The line break goes in only
      // when the card step already left text.
      if (!shortages.empty()) failed += (failed.empty() ? "" : "\r\n") + shortages;
    } catch (const std::exception& e) {
      failed +=
          (failed.empty() ? "" : "\r\n") + std::string("Baixa automática de lotes: ") + e.what();
    }
  }
  return failed;
}

}  // namespace invoicing::workbench
