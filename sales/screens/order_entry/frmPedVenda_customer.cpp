// What a customer brings to a new document: payment condition, carrier and sellers (locked
// where the company asks), movement type and freight mode; and the freight mode a document
// starts with.
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace sales {

namespace {

// Fills the form's fields from the customer's record by setting a code and raising the field's
// lookup, as if the code had been typed. Stored keys carry a prefix that the fields do not show,
// so it is cut off first; a key no longer than its prefix gives an empty code. Payment, carrier
// and sellers depend on settings under the form's own prefix, while movement type and freight mode
// are applied whenever the customer has them.
std::string code_after(const std::string& key, size_t prefix) {
  return key.size() > prefix ? key.substr(prefix) : std::string();
}

void select_freight_mode(ui::ComboBox& modes, const std::string& id) {
  for (int i = 0; i < modes.ListCount(); ++i) {
    // The first two characters are trimmed, so "1 - X" matches the id "1". An empty or unknown id
    // leaves the selection as it was.
    if (!id.empty() && vb::Trim(vb::Left(modes.List(i), 2)) == id) {
      modes.SetListIndex(i);
      return;
    }
  }
}

}  // namespace

void frmPedVenda::Apply_Customer_Defaults(const std::string& key) {
  Apply_Customer_Defaults(key, order_entry::customer_facts(key));
}

void frmPedVenda::Apply_Customer_Defaults(const std::string& key,
                                          const order_entry::CustomerFacts& c) {
  const std::string p = settings_prefix();
  const auto on = [&](const char* name) { return Marn_Generic::GetSetting(p + name) == "1"; };
  if (on("AUTO_PAGAMENTO") && !c.tall_fkey.empty()) {
    // The predefined condition is switched on before its code is looked up.
    optDET_Cond_Predefinida.SetValue(true);
    optDET_Cond_Predefinida_Click();
    perInstallmenting.SetCode(code_after(c.tall_fkey, 2));
    perInstallmenting.RaiseLookup(ui::kLookupCode);
  }
  if (on("AUTO_TRANSPORTADORA") && !c.carr_fkey.empty()) {
    perCarrier.SetCode(code_after(c.carr_fkey, 2));
    // This lookup runs perCarrier_Search, which also fills the transport fields.
    perCarrier.RaiseLookup(ui::kLookupCode);
  }
  // Under this customer code the seller fields stay open even where the lock is set.
  const bool consumer = key == Session().CompanyCode + "000000";
  const auto seller = [&](ui::CodeDescription& field, const std::string& seller_key,
                          const char* automatic, const char* lock) {
    if (!on(automatic)) return;
    if (!seller_key.empty()) {
      field.SetCode(code_after(seller_key, 5));
      field.RaiseLookup(ui::kLookupCode);
    }
    // Applies also when the customer has no seller: with the lock on, the field is then disabled
    // with its content unchanged.
    field.SetEnabled(consumer || !on(lock));
  };
  seller(perSeller_1, c.sell_fkey, "AUTO_VENDEDOR_1", "AUTO_VENDEDOR_1_LOCK");
  seller(perSeller_2, c.sell2_fkey, "AUTO_VENDEDOR_2", "AUTO_VENDEDOR_2_LOCK");
  if (!c.moty_fkey.empty()) {
    for (int i = 0; i < cboTipoMovimento.ListCount(); ++i) {
      if (cboTipoMovimento.ItemKey(i) == c.moty_fkey) {
        cboTipoMovimento.SetListIndex(i);
        break;
      }
    }
  }
  select_freight_mode(cboModalidade_Frete, c.frete_padrao);
}

void frmPedVenda::Set_Default_Tipo_Frete() {
  const std::string id = Marn_Generic::GetSetting(lTipoDocumento == 1 ? "ERP_VENDAS_ORC_TIPO_FRETE"
                                                                      : "ERP_VENDAS_PV_TIPO_FRETE");
  // Cleared first, so a setting that matches no entry leaves no mode selected.
  cboModalidade_Frete.SetListIndex(-1);
  select_freight_mode(cboModalidade_Frete, id);
}

}  // namespace sales
