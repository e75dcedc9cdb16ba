// The installation's price hooks of the item entry: a procedure named by a setting may choose
// the price lists offered in cboPreco, and another may form the price of a product on a list.
// Each call stages the document's header (and the product in question) under a new run tag,
// runs the procedure with the tag and reads its answer by the tag; a failure is shown and the
// form goes on as if the hook were off.
#include <string>

#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/interception_store.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/order_entry/store/price_formation_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace sales {

namespace oe = order_entry;

namespace {

constexpr const char* kContract = "DE CONTRATO";

std::string price_list_setting(long type) {
  return Marn_Generic::GetSetting(type == 1 ? "ERP_SP_INTERCEPTACAO_FLUXO_PRECO_SELL_ORDER_BUDGET"
                                            : "ERP_SP_INTERCEPTACAO_FLUXO_PRECO_SELL_ORDER");
}

std::string price_formation_setting(long type) {
  return Marn_Generic::GetSetting(
      type == 1 ? "ERP_SP_INTERCEPTACAO_FLUXO_FORMACAO_PRECO_SELL_ORDER_BUDGET"
                : "ERP_SP_INTERCEPTACAO_FLUXO_FORMACAO_PRECO_SELL_ORDER");
}

void hook_failed(const std::string& what, const std::string& procedure, const std::exception& e) {
  vb::MsgBox("Não foi possível executar o procedimento de interceptação de fluxo para " + what +
                 ": " + procedure + "\r\n\r\n" + e.what(),
             vb::vbOKOnly | vb::vbCritical, frmPedVenda::kTitle);
}

}  // namespace

// The header as the price hooks hand it over: no carrier, and a budget without its condition.
std::vector<oe::StagedColumn> frmPedVenda::staged_price_header(const std::string& tag) {
  const std::string h = lTipoDocumento == 1 ? "iflx_sebu" : "iflx_vivi";
  std::vector<oe::StagedColumn> header;
  for (oe::StagedColumn& c : staged_header(tag, false)) {
    if (c.name == h + "_carr_fkey" || c.name == h + "_carr_paid") continue;
    if (lTipoDocumento == 1 && c.name == h + "_tall_fkey") continue;
    header.push_back(std::move(c));
  }
  return header;
}

// Clears the session's earlier staging of the document type and stages the header.
void frmPedVenda::stage_price_call(const std::string& tag) {
  oe::clear_staging(lTipoDocumento, Session().SessionId);
  oe::stage_header(lTipoDocumento, staged_price_header(tag));
}

void frmPedVenda::add_intercepted_list(const oe::PriceListAnswer& answer) {
  const int n = answer.number;
  const std::string number = std::to_string(n);
  std::string name = answer.name;
  if (n >= 1 && n <= 10) {
    if (name.empty()) name = Marn_Generic::GetSetting("PRICE_" + number + "_NAME");
    if (name.empty()) name = "Lista Fixa " + vb::Format(n, "00");
  } else {
    const std::optional<std::string> stored = oe::named_list_name(n);
    if (!stored) return;  // a list the database does not have is not offered
    if (name.empty()) name = *stored;
  }
  cboPreco.AddItem(vb::Trim(number + " - #" + name) + std::string(200, ' ') + number);
}

bool frmPedVenda::Interceptar_Fluxo_Lista_Preco() {
  const std::string procedure = price_list_setting(lTipoDocumento);
  if (procedure.empty()) return false;
  try {
    const std::string tag = oe::new_run_tag();
    stage_price_call(tag);
    if (!perProduto.Description().empty()) {
      std::vector<oe::StagedColumn> item = oe::run_columns(tag, Session().SessionId);
      const std::string i = lTipoDocumento == 1 ? "iflx_sebi" : "iflx_seli";
      if (!CurrentKey().empty()) item.push_back({i + "_vivi_fkey", db::Value(CurrentKey())});
      item.push_back({i + "_prod_fkey", db::Value(entry_product_key(vb::Trim(perProduto.Code())))});
      oe::stage_item(lTipoDocumento, item);
    }
    oe::call_interception(procedure, tag);
    forget_picked_product();  // the procedure may have changed the product's register
    const std::vector<oe::PriceListAnswer> answers = oe::price_list_answers(tag);
    if (answers.empty()) return false;
    cboPreco.Clear();
    bool contract = false;
    for (const oe::PriceListAnswer& a : answers) {
      if (a.number == 0)
        contract = true;
      else
        add_intercepted_list(a);
    }
    if (contract) cboPreco.AddItem(kContract);
    if (cboPreco.ListCount() > 0) cboPreco.SetListIndex(0);
  } catch (const std::exception& e) {
    hook_failed("carregar as listas de preço", procedure, e);
    return false;
  }
  return true;
}

double frmPedVenda::Interceptar_Fluxo_Formacao_Preco(int list, double& price,
                                                     const std::string& product_key) {
  const double handed_in = price;
  const std::string procedure = price_formation_setting(lTipoDocumento);
  if (procedure.empty()) return handed_in;
  try {
    const std::string tag = oe::new_run_tag();
    stage_price_call(tag);
    if (vb::UCase(vb::Trim(Session().CustomizationId)) == "ZUN") {
      dJoke_Numeric[0] = iFator_Incremento;
      dJoke_Numeric[1] = oe::increment_factor(iFator_Incremento);
    }
    if (!product_key.empty()) {
      const std::string i = lTipoDocumento == 1 ? "iflx_sebi" : "iflx_seli";
      std::vector<oe::StagedColumn> item = oe::run_columns(tag, Session().SessionId);
      if (!CurrentKey().empty()) item.push_back({i + "_vivi_fkey", db::Value(CurrentKey())});
      item.push_back({i + "_prod_fkey", db::Value(product_key)});
      item.push_back({i + "_pric_list", db::Value(std::to_string(list))});
      item.push_back({i + "_prod_sell_price", db::Value(handed_in)});
      for (int n = 0; n < 20; ++n)
        item.push_back({oe::spare_column(i, n), db::Value(dJoke_Numeric[n])});
      oe::stage_item(lTipoDocumento, item);
    }
    oe::call_interception(procedure, tag);
    forget_picked_product();  // the procedure may have changed the product's register
    price = oe::staged_formed_price(lTipoDocumento, tag);
    return price;
  } catch (const std::exception& e) {
    hook_failed("formar preço de venda", procedure, e);
    return handed_in;
  }
}

}  // namespace sales
