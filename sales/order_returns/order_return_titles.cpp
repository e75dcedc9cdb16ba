#include "sales/order_returns/order_return_titles.h"

#include <cmath>
#include <exception>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/convert.h"
#include "platform/vb/currency.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_returns/order_return_store.h"
#include "sales/sales_flow/frmFluxoVendas_New_orders_services.h"
#include "sales/sell_orders/sell_order_services.h"

namespace sales::order_returns {
namespace {

db::Connection& conn() { return Session().Connection(); }

constexpr const char* kObservacao =
    "GERADO AUTOMATICAMENTE PELA DEVOLUÇÃO DO PEDIDO DE VENDA NUMERO ";

struct ReturnOrder {
  std::string key, site, number, mofi, document;
  vb::Currency value;  // the absolute value, cut to two decimals
};

std::optional<ReturnOrder> read_return(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT cust_docu_01, vivi_pkey, vivi_valu, vivi_site, vivi_docu_numb, vivi_mofi_fkey"
      " FROM Sell_Order INNER JOIN Customer ON vivi_cust_fkey = cust_pkey WHERE vivi_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  ReturnOrder r{core::trimmed(rs, "vivi_pkey"),      core::trimmed(rs, "vivi_site"),
                core::trimmed(rs, "vivi_docu_numb"), core::trimmed(rs, "vivi_mofi_fkey"),
                core::trimmed(rs, "cust_docu_01"),   {}};
  const db::Value v = rs.Fields("vivi_valu").Value();
  const double value = v.is_null() ? 0 : std::fabs(v.to_double());
  r.value = vb::Currency::from_double(std::trunc(value * 100 + 1e-7) / 100);
  return r;
}

std::string default_cost_centre(const std::string& site) {
  db::Recordset rs = conn().open(
      "SELECT site_default_acco_fkey FROM Site WHERE site_code = $1 ORDER BY site_site LIMIT 1",
      {db::Value(site)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

// Runs one title's insert under a savepoint: false when the builder refused or raised.
template <class Fn>
bool title_made(Fn&& add) {
  bool made = false;
  try {
    conn().with_savepoint([&] { made = add(); });
  } catch (const std::exception&) {
    made = false;
  }
  return made;
}

bool make_payable(const ReturnOrder& r) {
  const auto& add = sell_order_services().add_participant_payable;
  if (!add) return false;
  ParticipantPayable t;
  t.site = r.site;
  t.documento = r.number;
  t.descricao = "CREDITO DEVOLUÇÃO DO PV " + r.number;
  t.dist_fkey = supplier_of_document(r.document);
  t.emissao = t.vencimento = Marn_Generic::GetServerDate();
  t.valor = r.value;
  t.numero_parcela = "0001";
  t.observacao = kObservacao + r.number;
  t.mofi_fkey = r.mofi;
  t.cash_flow_fkey = "010010093";
  t.payment_type_fkey = "018";
  t.cost_centre = default_cost_centre(r.site);
  return title_made([&] { return add(conn(), t); });
}

bool make_receivable(const ReturnOrder& r, const Participant& p, const std::string& customer) {
  const auto& add = flow::order_action_services().add_receivable;
  if (!add) return false;
  flow::OrderReceivable t;
  t.site = r.site;
  t.documento = r.number;
  t.descricao = "DEVOLUÇÃO DE PRESTAÇÃO DE SERVIÇO DO PROFISSIONAL SOBRE PV " + r.number + " (" +
                vb::CStr(vb::Variant(p.commission)) + "%)";
  t.cust_fkey = customer;
  t.emissao = t.vencimento = Marn_Generic::GetServerDate();
  t.valor = r.value * vb::Currency::from_double(p.commission) / vb::Currency::from_units(100);
  t.numero_parcela = "0001";
  t.observacao = kObservacao + r.number;
  t.mofi_fkey = r.mofi;
  t.cash_flow_fkey = "010010120";
  t.payment_type_fkey = "024";
  t.vivi_fkey = r.key;
  std::string key;
  return title_made([&] { return add(t, key); });
}

}  // namespace

std::vector<std::string> make_return_titles(const std::string& source_key,
                                            const std::string& return_key) {
  std::vector<std::string> failures;
  const std::optional<ReturnOrder> r = read_return(return_key);
  if (!r) return failures;
  if (!make_payable(*r)) {
    failures.push_back(
        "Não foi possível gerar o título a pagar referente à devolução! Informe ao financeiro "
        "para geração manual.");
    return failures;
  }
  for (const Participant& p : participants(source_key)) {
    const std::string customer = customer_of_participant(p);
    if (customer.empty()) {
      failures.push_back(
          "Não foi possível gerar o título a receber referente à devolução do participante " +
          p.alias + ". Informe ao financeiro para geração manual.");
      continue;
    }
    if (!make_receivable(*r, p, customer)) {
      failures.push_back(
          "Não foi possível gerar o título a receber referente à devolução do participante. "
          "Informe ao financeiro para geração manual.");
      break;
    }
  }
  return failures;
}

}  // namespace sales::order_returns
