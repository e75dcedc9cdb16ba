// What the inbound document form reads of its neighbours' tables for its screen: the lists of
// its combos, the branch's default warehouse, the movement types' captions, return flags and
// tax situation codes, the products' codes, the issuers' names, references and documents, and
// the documents a freight document may reference. Every value enters as a parameter; nothing
// is written here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"

namespace purchasing::inbound::form_store {

struct KeyedEntry {
  std::string key;
  std::string text;
};

// The warehouses not held for third parties, by description.
std::vector<KeyedEntry> warehouses();
// The fiscal models: "0" first, then by description; text "code - description [short name]".
std::vector<KeyedEntry> fiscal_models();

// The reference lists of the form's combos, each "id - description" by id.
enum class ReferenceList {
  IssFormaTributacao,
  IssLocal,
  ClasseConsumoEnergia,
  ClasseConsumoGas,
  ClasseConsumoAgua,
  EnergiaTipoLigacao,
  EnergiaGrupoTensao,
};
std::vector<KeyedEntry> reference_list(ReferenceList list);

// The code tables the items grid checks its code cells against.
enum class CodeTable { Cfop, CstA, CstB, CstIpi, CstPis, CstCofins };
// Whether the trimmed code is a key of the table.
bool code_exists(CodeTable table, const std::string& code);

// The branch's default warehouse key, trimmed; "" without one.
std::string branch_default_warehouse(const std::string& site_code);

// "code-description" of the movement type; "" when there is none or either is NULL.
std::string movement_type_caption(const std::string& moty_pkey);
// The movement type's return flag (`moty_devo`); nullopt when there is no such type.
std::optional<bool> movement_type_is_return(const std::string& moty_pkey);

// The tax situation codes a movement type defines (trimmed, "" for none).
struct SituationCodes {
  std::string pis, cofins, icms, ipi;
};
std::optional<SituationCodes> movement_type_codes(const std::string& moty_pkey);
// The product's own codes (trimmed, "" for none or no product).
SituationCodes product_codes(const std::string& prod_pkey);

// The product's data a restored draft row takes again.
struct DraftProduct {
  std::string codigo;        // prod_bar__code, trimmed
  std::string descricao;     // prod_desc
  double peso_liquido = 0;   // prod_peso_liquido
  std::string cst_a, cst_b;  // prod_trib_situ_a, prod_trib_situ, trimmed
  std::string ncm;           // prod_fisc_clas, trimmed
  double base_icms = 0;      // prod_defa_tax1_base, percent of the total
  vb::Currency custo;        // prod_buy__pric
};

// The product's data an item typed by hand takes; nullopt when there is no such product.
std::optional<DraftProduct> product_for_item(const std::string& prod_pkey);

// The CFOP a movement type gives an item from an issuer of that state: its own-state CFOP
// when the states agree, its foreign one for "EX", else its other-state one; "" for none.
std::string movement_type_cfop(const std::string& moty_pkey, const std::string& issuer_state,
                               const std::string& branch_state);
// The CFOP's description; "" when it is not registered.
std::string cfop_description(const std::string& cfop);

// The tax situation lists of the item dialog, "code - description" by code, the description
// cut to 40 characters so that the lists keep a dialog's width.
std::vector<KeyedEntry> situation_list(CodeTable table);

// The issuer's name as the issuer field shows it: a supplier's alias, a customer's name; "".
std::string issuer_description(bool supplier, const std::string& key);
// The issuer's code (`dist_code` or `cust_code`) of a key; "" when there is none.
std::string issuer_code(bool supplier, const std::string& key);
// The issuer's own reference for the product (the first by product), trimmed; "" for none.
std::string issuer_reference(const std::string& prod_pkey, const std::string& dist_pkey,
                             const std::string& cust_pkey);
// A supplier's name (`dist_desc`), code and CNPJ or CPF digits; empty texts when none.
struct SupplierRecord {
  std::string code, name, document_digits;
};
SupplierRecord supplier_record(const std::string& dist_pkey);
// A cash-flow account of nature 'D': its code and description; empty texts when none.
std::pair<std::string, std::string> debit_cash_flow(const std::string& cafl_pkey);
// The service-list item's description, trimmed; "" when none.
std::string service_list_description(const std::string& lisv_pkey);
// The customer's CNPJ or CPF reduced to its digits; "".
std::string customer_document_digits(const std::string& cust_pkey);
// The code of the first supplier (by key) whose CNPJ or CPF has those digits; "".
std::string supplier_code_by_document(const std::string& digits);

// A document a freight document may reference: a received one (inbound key) or one of the
// company's own (outbound key); nullopt when it is not found.
struct ReferencedDocument {
  std::string tipo;  // "NF Terceiros" or "NF Própria"
  std::string numero, emitente;
  vb::Currency total;
  std::string fiin_pkey, fiou_pkey;
};
std::optional<ReferencedDocument> referenced_document(const std::string& fiin_pkey,
                                                      const std::string& fiou_pkey);

// The sales order an expense is linked to: the first order (by key) with that number, of any
// branch, with its customer's alias trimmed.
struct LinkedSalesOrder {
  std::string key, numero, cliente;
};
std::optional<LinkedSalesOrder> sales_order_by_number(const std::string& numero);

// The next archive number: the largest numeric `fiin_doc_arquivo` plus one (1 when none).
std::string next_file_id();

}  // namespace purchasing::inbound::form_store
