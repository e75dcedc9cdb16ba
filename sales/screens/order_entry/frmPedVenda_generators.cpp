// The customer installations' generators behind cmdCustom: the connector makes or chooses the
// product of a line and answers with its key, which the form puts into the product field for
// the seller to add as usual; one generator also answers a delivery date. The answer only ever
// becomes a look-up value, never part of a statement.
#include <string>

#include "core/interop/Cls_Interop.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace sales {

namespace oe = order_entry;

// The generator button exists only on the installations that have a generator.
void frmPedVenda::show_generator_button() {
  const std::string db_name = Session().DatabaseUpper();
  const std::string id = vb::UCase(vb::Trim(Session().CustomizationId));
  cmdCustom.SetVisible(false);
  std::string caption;
  if (db_name == "SOLDRAN" || id == "SOLDRAN" || id == "GDR" || id == "GDR_QXV" || id == "DENVIK")
    caption = "Confecção";
  else if (db_name == "VASKEL" || id == "LUMBRA")
    caption = "Gerador";
  else if (id == "TRESKMEAT" && lTipoDocumento == 1)
    caption = "Grade";
  if (caption.empty()) return;
  cmdCustom.SetCaption(caption);
  cmdCustom.SetVisible(true);
}

void frmPedVenda::cmdCustom_Click() {
  const std::string id = vb::UCase(vb::Trim(Session().CustomizationId));
  if ((id == "GDR" && Marn_Generic::GetSetting("QXV_NOVO_GERADOR") == "1") || id == "GDR_QXV")
    QXV_GERADOR();
  else if (id == "DENVIK")
    DENVIK_GERADOR();
  else if (id == "VASKEL")
    VASKEL_GERADOR();
  else if (id == "LUMBRA")
    LUMBRA_GERADOR();
  else if (id == "TRESKMEAT")
    TRESKMEAT_GRADE();
}

// The connector's answer to the subject, or empty when it failed (its error shown) or gave none.
std::string frmPedVenda::ask_connector(const std::string& subject, const std::string& value) {
  Cls_Interop interop;
  std::string message_id, error;
  if (interop.Send_Message(Cls_Interop::kModuloConector, subject, message_id, "", value, error, "",
                           true))
    return interop.Get_Simple_Response(message_id);
  if (!vb::Trim(error).empty()) {
    ui::MsgBox("Ocorreu um erro durante a chamada:\r\n\r\n" + error,
               ui::vbOKOnly | ui::vbExclamation, kTitle);
  }
  return {};
}

// The product of the key goes into the product field by its code (an empty code when no
// product has that key).
void frmPedVenda::place_generated_product(const std::string& product_key) {
  const oe::ProductFacts p = oe::product_facts(product_key);
  perProduto.SetCode(p.found ? vb::Trim(p.bar_code) : std::string());
  perProduto.RaiseLookup(ui::kLookupCode);
}

void frmPedVenda::QXV_GERADOR() {
  const std::string answer =
      ask_connector("QXV_GERADOR", perCustomer.Description().empty() ? "" : customer_key());
  if (!answer.empty()) place_generated_product(answer);
}

void frmPedVenda::DENVIK_GERADOR() {
  const std::string answer = ask_connector("DENVIK_GERADOR", "");
  if (!answer.empty()) place_generated_product(answer);
}

void frmPedVenda::LUMBRA_GERADOR() {
  const std::string answer = ask_connector(
      "LUMBRA_GERADOR", oe::product_key_of_code(vb::Trim(perProduto.Code())) + "|" + site_code());
  if (!answer.empty()) place_generated_product(answer);
}

void frmPedVenda::VASKEL_GERADOR() {
  const std::string answer = ask_connector("VASKEL_GERADOR", "");
  if (answer.empty()) return;
  const std::vector<std::string> parts = vb::Split(answer, "|");
  place_generated_product(parts[0]);
  if (parts.size() < 2 || parts[1].empty() || !vb::IsDate(vb::Variant(parts[1]))) return;
  const vb::DateTime delivery = vb::CDate(vb::Variant(parts[1]));
  if (lTipoDocumento == 1) {
    const std::int64_t days = vb::DateDiff("d", vb::Date(), delivery);
    if (days >= 0) txtDeli_Days.SetText(std::to_string(days));
  } else if (lTipoDocumento == 2) {
    dtpDeli_Date.SetValue(delivery);
  }
}

}  // namespace sales
