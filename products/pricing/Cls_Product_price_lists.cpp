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

}  // namespace

bool Cls_Product::Possui_Lista_Preco_Especifica(const std::string& sCust_Pkey,
                                                const std::string& sProd_Pkey,
                                                const std::string& sFilial, short& iRET_Lista_Preco,
                                                bool& bRET_Lista_Obrigatoria,
                                                std::string& sRET_Mensagem_Erro) {
  sRET_Mensagem_Erro.clear();
  iRET_Lista_Preco = -1;
  // A contract price above zero (read with two decimals, cut) is the customer's price.
  if (registers::customer_lookups::has_contract_price(sCust_Pkey, sProd_Pkey)) {
    iRET_Lista_Preco = 0;
    bRET_Lista_Obrigatoria = false;
    return true;
  }

  const auto terms = registers::customer_lookups::price_list_terms(sCust_Pkey);
  if (!terms) return false;
  const bool final_consumer = terms->final_consumer;
  std::string state = terms->state;
  const int type_list = terms->type_list;
  const int own_list = terms->own_list;

  if (type_list > 0) {
    iRET_Lista_Preco = static_cast<short>(type_list);
    bRET_Lista_Obrigatoria = true;
    return true;
  }
  const std::string branch_state = vb::Trim(Session().BranchState);
  if (state.empty() && Session().DatabaseUpper() == "QUENDA_CAMBUI") state = branch_state;
  if (state.empty()) {
    sRET_Mensagem_Erro =
        "O cliente está sem UF definida, não sendo permitido conforme as configurações atuais.";
    return false;
  }

  if (const std::optional<PriceListCriterion> criterion = price_list_criterion(
          Session().Connection(), state, state == branch_state, final_consumer, sFilial)) {
    iRET_Lista_Preco = static_cast<short>(criterion->list);
    bRET_Lista_Obrigatoria = criterion->mandatory;
    return true;
  }
  if (own_list >= 1) {
    iRET_Lista_Preco = static_cast<short>(own_list);
    bRET_Lista_Obrigatoria = false;
    return true;
  }
  return false;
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
