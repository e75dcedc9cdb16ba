// Cls_Product: which price list or contract price applies to a customer, and the change of a
// contract price with its history.
#include "core/marn_generic_transaction.h"
#include "core/session_context.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "registers/customer/customer_lookup_store.h"

namespace products {

namespace {

constexpr const char* kContractSource = "Cls_Product.Atualiza_Preco_Contrato()";

int int_of(const db::Value& v) {
  if (v.is_null() || v.is_empty()) return 0;
  return static_cast<int>(v.to_double());
}

}  // namespace

bool Cls_Product::Possui_Lista_Preco_Especifica(const std::string& sCust_Pkey,
                                                const std::string& sProd_Pkey,
                                                const std::string& sFilial, short& iRET_Lista_Preco,
                                                bool& bRET_Lista_Obrigatoria,
                                                std::string& sRET_Mensagem_Erro) {
  sRET_Mensagem_Erro.clear();
  iRET_Lista_Preco = -1;
  db::Connection& conn = Session().Connection();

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

  // Several matching criteria: the one of highest key, so the answer never depends on the
  // order the server happens to read them in.
  db::Recordset rs = conn.open(
      "SELECT COALESCE(crtpv_lista_preco, 0), COALESCE(crtpv_lista_obrigatoria, 0)"
      " FROM Criterios_Lista_Preco"
      " WHERE crtpv_uf IN ('I', $1, $2) AND crtpv_contribuinte_icms IN ('I', $3)"
      " AND (COALESCE(crtpv_filial, '') = '' OR crtpv_filial = $4)"
      " ORDER BY crtpv_pkey DESC LIMIT 1",
      {db::Value(state == branch_state ? "D" : "F"), db::Value(state),
       db::Value(final_consumer ? "N" : "S"), db::Value(sFilial)});
  if (!rs.EOF_()) {
    iRET_Lista_Preco = static_cast<short>(int_of(rs.Fields(0).Value()));
    bRET_Lista_Obrigatoria = int_of(rs.Fields(1).Value()) != 0;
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
  db::Recordset rs =
      conn.open("SELECT COALESCE(cupr_pric, 0) FROM Customer_Price WHERE cupr_pkey = $1",
                {db::Value(sCupr_Pkey)});
  if (rs.EOF_()) return;
  const db::Value old_price = rs.Fields(0).Value();
  // Written as the statement builder writes numbers: three decimals, further ones cut.
  const db::Value new_price(cut_to_mils(vb::Currency::from_double(dNovo_Preco)));
  Marn_Generic::TransactionScope tx(kContractSource);
  conn.execute("UPDATE Customer_Price SET cupr_pric = $2 WHERE cupr_pkey = $1",
               {db::Value(sCupr_Pkey), new_price});
  conn.execute(
      "INSERT INTO Customer_Price_History (cprh_pkey, cprh_cupr_fkey, cprh_preco_antigo,"
      " cprh_novo_preco, cprh_cuse_fkey, cprh_regi_date) VALUES (NEWID(), $1, $2, $3, $4,"
      " GETDATE())",
      {db::Value(sCupr_Pkey), old_price, new_price, db::Value(Session().UserKey)});
  tx.commit();
}

}  // namespace products
