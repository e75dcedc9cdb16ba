// The reads of a saved outgoing document that its recalculations share: the header row, the
// item rows with their products, and the few register values the recalculation takes from the
// site, the movement type and the customer. Every value enters the statements as a parameter;
// items always come in `fiot_sequ` order (the server's row order changes after updates).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/currency.h"

namespace fiscal::nf {

// The header columns a recalculation reads; texts as stored, NULL as "".
struct SavedDocument {
  std::string key;
  std::string fiou_site, fiou_moty_fkey, fiou_deli_stat, fiou_deli_coun, fiou_cust_fkey,
      fiou_deli_city, fiou_bill_city, fiou_bill_stat, fiou_seri, fiou_nfe_tipo_emissao,
      fiou_dist_fkey;
  vb::Currency fiou_tran_valu, fiou_insu_valu, fiou_disc_valu, fiou_desp_acce;
};

// One item row and whether its product is still in the register.
struct SavedItem {
  long fiot_id = 0;
  std::string fiot_pkey, fiot_prod_fkey, fiot_sequ, fiot_prod_desc;
  vb::Currency fiot_tax1_rate, fiot_tax1_redu, fiot_tax2_rate, fiot_qty;
  double fiot_unit_pric = 0;
  std::string fiot_prod_trib_situ_a, fiot_prod_trib_situ, fiot_cson_fkey;
  bool prod_fabricado = false;
  bool fiot_entra_total_nf = true;
  bool product_exists = false;
};

// The header row; nullopt when no document has the key.
std::optional<SavedDocument> read_saved_document(const std::string& fiou_pkey);
// Every item row of the document, products missing from the register included.
std::vector<SavedItem> read_saved_items(const std::string& fiou_pkey);

// `site_aliquota_issqn` of the site whose `site_site` is the branch, cut to two decimals; 0
// when the site or the value is missing.
vb::Currency site_iss_rate(const std::string& site);
// `cust_consumidor_final` of the customer; false when missing or empty.
bool customer_final_consumer(const std::string& cust_pkey);

// The movement type's transparency-law switch and NF-e final-consumer indicator (0 when empty).
struct MovementTypeSwitches {
  bool lei_transparencia = false;
  int nfe_indFinal = 0;
};
MovementTypeSwitches movement_type_switches(const std::string& moty_pkey);

// `fiou_valu` of the document, 0 when NULL.
vb::Currency stored_total(const std::string& fiou_pkey);

// The statements of read_saved_items, site_iss_rate and stored_total, to be sent with others
// (db::Connection::open_together), and what each reads from its statement's recordset; so
// for movement_type_switches (registers::moviment_type_invoice_switches_read).
db::Connection::Read saved_items_read(const std::string& fiou_pkey);
std::vector<SavedItem> saved_items_of(db::Recordset rs);
db::Connection::Read site_iss_rate_read(const std::string& site);
vb::Currency site_iss_rate_of(const db::Recordset& rs);
db::Connection::Read stored_total_read(const std::string& fiou_pkey);
vb::Currency stored_total_of(const db::Recordset& rs);
MovementTypeSwitches movement_type_switches_of(const db::Recordset& rs);

// The amount with its decimals beyond the second cut, not rounded, as register rates are read.
vb::Currency cut_to_cents(vb::Currency value);

// Readers of one field: NULL and empty read as 0 / "" / false.
vb::Currency money_of(const db::Recordset& rs, const char* field);
double real_of(const db::Recordset& rs, const char* field);

}  // namespace fiscal::nf
