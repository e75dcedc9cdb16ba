/*
 * Gives counter-sale documents their numbers by trying successive counters until one can be both
 * reserved and found unused. The search starts just above the highest stored counter, and
 * releasing uses the same table and key as reserving, so the two must be built alike.
 */
#include "sales/counter_sale/counter_numbering.h"

#include <fmt/format.h>

#include "core/numbering/marn_generic_codes.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/error.h"
#include "sales/counter_sale/counter_sale_store.h"

namespace sales::counter_sale {
namespace {

// Numbers tried before giving up: far more than workstations numbering at once.
constexpr int kMaxCandidates = 100000;

}  // namespace

const char* document_table(int mode) { return mode == 0 ? "Sell_Order_Budget" : "Sell_Order"; }

std::string document_prefix(int mode) {
  return Marn_Generic::GetSetting(mode == 0 ? "ERP_FL_PREFIXO_DOC_ORC" : "ERP_FL_PREFIXO_DOC_PV");
}

// With 41 as the highest stored counter, the first candidate is the prefix followed by 0000042. A
// failed reservation or a stored number moves on to 0000043.
std::string Gerar_Numero_Documento(int eModo, const std::string& sFilial) {
  const std::string prefix = document_prefix(eModo);
  const Marn_Generic::CodeHolder holder = Marn_Generic::CodeHolder::of_session();
  long long counter = highest_counter(eModo, Session().CompanyCode, sFilial, prefix) + 1;
  for (int tries = 0; tries < kMaxCandidates; ++tries, ++counter) {
    const std::string number = prefix + fmt::format("{:07}", counter);
    // Reserved first, then checked: a number saved meanwhile is passed over as well.
    if (!Marn_Generic::try_reserve_code(document_table(eModo), sFilial + number, holder)) continue;
    if (number_stored(eModo, sFilial, number)) continue;
    return number;
  }
  throw vb::RuntimeError(vb::kOverflow, "Nenhum número de documento livre foi encontrado.",
                         "frmPedVenda_Balcao.Gerar_Numero_Documento()");
}

void Liberar_Numero_Documento(int eModo, const std::string& sFilial, const std::string& sNumero) {
  // document_table maps any mode but 0 to orders, so without this test an unknown mode would
  // release an order's reservation.
  if (eModo != 0 && eModo != 1) return;
  Marn_Generic::ReleaseCode(document_table(eModo), sFilial + sNumero);
}

}  // namespace sales::counter_sale
