// Cls_Product: which price list or contract price applies to a customer, and the change of a
// contract price with its history.
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "products/store/product_rule_store.h"
#include "registers/customer/customer_lookup_store.h"
#include "registers/customer/customer_price_store.h"

namespace products {

namespace {

constexpr const char* kContractSource = "Cls_Product.Atualiza_Preco_Contrato()";

namespace cl = registers::customer_lookups;

// The list the customer's terms give when no contract price decides; the criterion of the
// branch is read once and kept in `criterion` for the other products of the same customer.
Lista_Preco_Especifica list_of_terms(const std::optional<cl::PriceListTerms>& terms,
                                     const std::string& sFilial,
                                     std::optional<std::optional<PriceListCriterion>>& criterion) {
  Lista_Preco_Especifica r;
  if (!terms) return r;
  std::string state = terms->state;
  if (terms->type_list > 0) return {true, static_cast<short>(terms->type_list), true, {}};
  const std::string branch_state = vb::Trim(Session().BranchState);
  if (state.empty() && Session().DatabaseUpper() == "QUENDA_CAMBUI") state = branch_state;
  if (state.empty()) {
    r.message =
        "O cliente está sem UF definida, não sendo permitido conforme as configurações atuais.";
    return r;
  }
  if (!criterion) {
    criterion = price_list_criterion(Session().Connection(), state, state == branch_state,
                                     terms->final_consumer, sFilial);
  }
  if (*criterion)
    return {true, static_cast<short>((*criterion)->list), (*criterion)->mandatory, {}};
  if (terms->own_list >= 1) return {true, static_cast<short>(terms->own_list), false, {}};
  return r;
}

}  // namespace

bool Cls_Product::Possui_Lista_Preco_Especifica(const std::string& sCust_Pkey,
                                                const std::string& sProd_Pkey,
                                                const std::string& sFilial, short& iRET_Lista_Preco,
                                                bool& bRET_Lista_Obrigatoria,
                                                std::string& sRET_Mensagem_Erro) {
  const Lista_Preco_Especifica r =
      Lista_Preco_Especifica_Dos_Dados(cl::price_list_facts(sCust_Pkey, sProd_Pkey), sFilial);
  iRET_Lista_Preco = r.list;
  if (r.found) bRET_Lista_Obrigatoria = r.mandatory;
  sRET_Mensagem_Erro = r.message;
  return r.found;
}

Lista_Preco_Especifica Cls_Product::Lista_Preco_Especifica_Dos_Dados(
    const cl::PriceListFacts& facts, const std::string& sFilial) {
  // A contract price above zero (read with two decimals, cut) is the customer's price.
  if (facts.contract_price) return {true, 0, false, {}};
  std::optional<std::optional<PriceListCriterion>> criterion;
  return list_of_terms(facts.terms, sFilial, criterion);
}

std::vector<Lista_Preco_Especifica> Cls_Product::Listas_Preco_Especificas(
    const std::string& sCust_Pkey, const std::vector<std::string>& products,
    const std::string& sFilial) {
  std::vector<bool> contract;
  const cl::PriceListFacts facts = cl::price_list_facts(sCust_Pkey, products, contract);
  std::optional<std::optional<PriceListCriterion>> criterion;
  std::vector<Lista_Preco_Especifica> out;
  out.reserve(products.size());
  for (std::size_t i = 0; i < products.size(); ++i) {
    out.push_back(contract[i] ? Lista_Preco_Especifica{true, 0, false, {}}
                              : list_of_terms(facts.terms, sFilial, criterion));
  }
  return out;
}

void Cls_Product::Atualiza_Preco_Contrato(const std::string& sCupr_Pkey, double dNovo_Preco) {
  db::Connection& conn = Session().Connection();
  const std::optional<db::Value> old_price = registers::customer_price(conn, sCupr_Pkey);
  if (!old_price) return;
  // Written as the statement builder writes numbers: three decimals, further ones cut.
  const db::Value new_price(cut_to_mils(vb::Currency::from_double(dNovo_Preco)));
  Marn_Generic::TransactionScope tx(kContractSource);
  registers::change_customer_price(conn, sCupr_Pkey, *old_price, new_price, Session().UserKey);
  tx.commit();
}

}  // namespace products
