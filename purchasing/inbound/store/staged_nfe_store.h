// The staged supplier NF-e (`NFE_IDE`, `NFE_Prod` and the item's tax groups, `NFE_Total`, the
// billed instalments of `NFE_Dup`) as filling an inbound document reads it: the identification,
// the totals, the instalments and every staged item, each item read in one query with its
// product, its movement type's CFOP for the issuer's state and its Simples Nacional mapping. An
// item the import did not link to a product of the register is returned too, marked unlinked,
// so that the caller can list it instead of losing it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "purchasing/inbound/inbound_values.h"

namespace purchasing::inbound::store {

struct StagedNfeItem {
  bool linked = false;       // the import linked it to a product of the register
  bool grade = false;        // that product has a grade (sizes, colours)
  int nItem = 0;             // the item's number in the NF-e
  std::string cProd, xProd;  // the supplier's code and description, for the list of unlinked
  InboundItemValues item;    // the row it gives, when linked
};

struct StagedNfeTotals {
  vb::Currency frete, seguro, outras, desconto, total;
};

// One instalment the NF-e bills (cobr/dup).
struct StagedNfeInstallment {
  std::string numero;  // nDup
  vb::DateTime vencimento;
  vb::Currency valor;
};

struct StagedNfe {
  std::string serie;
  std::string numero;
  std::string chave_acesso;
  vb::DateTime emissao;
  std::vector<StagedNfeItem> items;  // in item-number order
  std::optional<StagedNfeTotals> totals;
  std::vector<StagedNfeInstallment> duplicatas;  // in the XML's order
};

// The items of a staged NF-e with their products ($1 the `ide_id`, $2 the issuer's state, $3
// the company code), as load_staged_nfe reads them.
extern const char* const kStagedItemsQuery;

// The staged NF-e `ide_id` for an issuer in `issuer_state` (upper case, "EX" abroad; empty
// when unknown); nullopt when no NF-e is staged under that id. `company` is the session's
// company code, whose site "001" gives the company's state.
std::optional<StagedNfe> load_staged_nfe(db::Connection& conn, std::int64_t ide_id,
                                         const std::string& issuer_state,
                                         const std::string& company);

// The state of the supplier or customer (its register's state, trimmed and upper-cased).
std::string issuer_state(db::Connection& conn, const std::string& dist_pkey,
                         const std::string& cust_pkey);

}  // namespace purchasing::inbound::store
