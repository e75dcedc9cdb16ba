// The reads of the outgoing document viewer: the header row with its extension and delivery
// rows and the sums over the items, the item rows with their lots, warehouse, IBS/CBS row and
// product marks, the document's lists, and the single values the header shows. Every key
// reaches the statements as a parameter; nothing here writes.
#pragma once

#include <string>
#include <vector>

#include "platform/db/recordset.h"

namespace invoicing::viewer::store {

// The header row of the document (customer and supplier legal-entity flags, every column of
// the document, the seller's alias, the customer's ISS retention, every column of the
// extension and delivery rows, then the sums over the items named Total_*); no row when the key
// names no document.
db::Recordset header(const std::string& fiou_pkey);
// Every column of the document's extension row; none when it has no such row.
db::Recordset extension(const std::string& fiou_pkey);
// The items in `fiot_sequ` order: Lotes, the item's and its IBS/CBS row's columns,
// prod_fisc_clas, almx_desc ("<NÃO MOVIMENTADO>" without a movement or warehouse) and the
// product marks prod_type, prod_prmo_fkey, prod_prco_fkey and has_receita. An item whose
// product row is missing is not listed.
db::Recordset items(const std::string& fiou_pkey);

// The lists of the viewer, each with its key columns last.
db::Recordset receivables(const std::string& fiou_pkey);
db::Recordset events(const std::string& fiou_pkey);
db::Recordset referenced(const std::string& fiou_pkey);
db::Recordset collection_documents(const std::string& fiou_pkey);
db::Recordset entry_packing_lists(const std::string& fiou_pkey);
db::Recordset production_packing_lists(const std::string& fiou_pkey);
std::vector<std::string> xml_readers(const std::string& fiou_pkey);

// The latest event whose status is known may be printed: neither rejected nor denied.
bool last_event_printable(const std::string& fiou_pkey);

// One originating document: its number or code, kind ("PEDIDO DE VENDA", "VALE") and key.
struct OriginDocument {
  std::string number;
  std::string kind;
  std::string key;
};
std::vector<OriginDocument> origin_documents(const std::string& fiou_pkey);

// The single values the header shows; empty when the row is missing.
std::string branch_of(const std::string& fiou_pkey);
std::string branch_country(const std::string& site_code);
struct Branch {
  std::string alias;
  std::string cnpj;  // as stored
};
Branch branch(const std::string& site_pkey);
struct Series {
  std::string model;
  std::string name;
  bool nfse_single_item = false;  // an NFS-e series with one service item
};
Series series(const std::string& seri_pkey);
std::string seller_alias(const std::string& sell_pkey);
std::string user_name(const std::string& cuse_pkey);
std::string movement_description(const std::string& moty_pkey);
std::string movement_kind(const std::string& moty_pkey);
// The recipient's name: customer by cust_pkey, or supplier by dist_pkey.
std::string customer_name(const std::string& cust_pkey);
std::string supplier_name(const std::string& dist_pkey);
// The register code (cust_code or dist_code) of the recipient's key; empty when missing.
std::string customer_code(const std::string& cust_pkey);
std::string supplier_code(const std::string& dist_pkey);

// The carrier register's row: name, documents and address; found false when it is missing.
struct Carrier {
  bool found = false;
  std::string name, code, docu_01, docu_02, adrr, numb, comp, neib, zip, city, stat;
};
Carrier carrier(const std::string& carr_pkey);

// The choice lists of the form: "id - name" freight modes, note types (description, key) and
// NF-e purposes ("id - description").
std::vector<std::string> freight_modes();
std::vector<std::pair<std::string, std::string>> note_types();
std::vector<std::string> purposes();
// The state codes of every country but Brazil ('01001'), in key order, for a branch abroad.
std::vector<std::string> foreign_states();
// The fiscal histories with a code, by code: id, code and the name (the description when the
// name is empty), trimmed.
struct FiscalHistory {
  std::string id, code, name;
};
std::vector<FiscalHistory> fiscal_histories();

}  // namespace invoicing::viewer::store
