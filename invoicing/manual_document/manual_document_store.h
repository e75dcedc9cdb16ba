// The store of the manual fiscal document: the registers its screen reads (movement types,
// warehouses, histories, recipients, payment terms, CFOPs, products, vehicles) and the rows its
// save writes (document, extension, items, import declarations, dependencies, referenced notes,
// purchase-order links). Every value enters the statements as a parameter; the writes run in
// the caller's transaction on the session's connection.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "invoicing/manual_document/item_columns.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace invoicing::manual {

struct Entry {
  std::string text, key;
};

// The flags of a movement type the screen uses; a flag is set only when it holds true.
struct MovementType {
  std::string tipo;  // "E" or "S", as stored and trimmed
  bool movi_esto = false, controle_remessas = false, devo = false, devo_compra = false,
       gera_dupl = false;
  std::string sugerir_entrada, sugerir_saida;
};
std::optional<MovementType> movement_type(const std::string& key);
// The types offered: active, issuing a document and open to manual entry, under the section
// lines of sales, sales returns, purchase returns and other movements.
std::vector<std::string> movement_type_entries();

std::vector<Entry> warehouses();
// The warehouses of the stock movements (not held by others), or those of materials held by
// others that are no sale, receiving, WIP or quarantine warehouse.
std::vector<Entry> warehouses_held_by_others(bool others);
std::string branch_default_warehouse(const std::string& site_code);
std::string series_model(const std::string& series_key);
std::string series_report(const std::string& series_key);
std::vector<Entry> histories();
std::string history_text(const std::string& hifs_id);
std::vector<std::string> state_aliases();
// The PIS and COFINS tax situations as "key - description", by key, each with its key as a
// whole number (keys that are no number are left out).
std::vector<std::pair<int, std::string>> pis_situations();
std::vector<std::pair<int, std::string>> cofins_situations();
// Whether the code is in its register: CFOP (`Fiscal_Classification`), IPI CST
// (`Situacao_Tributaria_IPI`) and Simples Nacional operation code (`Simples_Nacional_CSON`).
bool cfop_exists(const std::string& cfop);
bool cst_ipi_exists(const std::string& cst);
bool csosn_exists(const std::string& csosn);
// The freight modes (`SPED_Tipo_Frete`) as "id - name", by id.
std::vector<std::string> freight_modes();

// A recipient's header fields.
struct Party {
  std::string code, name;
  std::string adrr, numb, comp, neib, city, coun, stat, zip;
  std::string bill_adrr, bill_numb, bill_comp, bill_neib, bill_city, bill_coun, bill_stat, bill_zip;
  std::string docu_01, docu_02, docu_03, suframa;
  bool legal_entity = false, final_consumer = false;
  std::string status;  // `cust_status` of a customer
};
std::optional<Party> customer(const std::string& key);
std::optional<Party> distributor(const std::string& key);
// The code of the first supplier (customer) whose first document is exactly `digits`.
std::string distributor_code_by_document(const std::string& digits);
std::string customer_code_by_document(const std::string& digits);
std::string seller_name(const std::string& key);
std::string cash_flow_name(const std::string& key);

struct TermsDay {
  long days = 0;
  double perc = 0;
};
struct Terms {
  int util_day = 1;
  std::string desvio;
  std::vector<TermsDay> days;
};
// Active payment terms with their instalments in order; nullopt when the key finds no row.
std::optional<Terms> installmenting(const std::string& key);
std::string installmenting_name(const std::string& key);
std::vector<Entry> payment_types(bool days_ahead, const std::string& customer_key);

// The CFOPs of the list whose fiscal classification bills, in one query.
std::set<std::string> billable_cfops(const std::set<std::string>& cfops);

struct Product {
  std::string key, code, description, unit, ncm;
  double gross_weight = 0, net_weight = 0;
};
// The products of the keys, in one query.
std::map<std::string, Product> products(const std::set<std::string>& keys);
std::string product_code(const std::string& key);

// A product as the text import values and taxes it; missing rates and prices read as 0.
struct ImportProduct {
  std::string key, code, description, unit, ncm, tecn, prmo, sit_a, sit_b;
  double buy_price = 0, sell_price = 0, icms = 0, icms_base = 0, ipi = 0, iss = 0;
};
// The products of the bar codes, by bar code (the lowest key when several share one), in one
// query with the codes bound.
std::map<std::string, ImportProduct> products_by_code(const std::vector<std::string>& codes);

// What the values validation reads, in one round of queries.
struct ValidationFacts {
  long type_user_rows = 0;      // rows of the type for documents
  long type_user_for_user = 0;  // of them, the session user's
  bool controle_remessas = false;
  bool legal_entity = false;
  std::string series_model;
  std::string deli_ibge, bill_ibge, bacen;
  bool deli_state = false, bill_state = false;
};
ValidationFacts validation_facts(const std::string& moty_key, const std::string& user_key,
                                 bool customer_recipient, const std::string& recipient_key,
                                 const std::string& series, const std::string& deli_city,
                                 const std::string& bill_city, const std::string& country,
                                 const std::string& deli_state, const std::string& bill_state);

// A carrier's key fields and address, as the transport page shows them.
struct Carrier {
  std::string code, name, docu_01, docu_02, adrr, numb, comp, neib, zip, city, stat;
};
std::optional<Carrier> carrier(const std::string& key);
std::string carrier_name(const std::string& key);

struct Vehicle {
  std::string plate, state;
};
std::optional<Vehicle> vehicle(const std::string& key);
std::vector<std::string> used_species();
std::vector<std::string> used_brands();

// --- the save ---
struct DocumentHeader {
  std::string key, company, branch, year, sequence;
  std::string moviment_type, series, status, number, finalidade, operacao;
  std::string cust_fkey, dist_fkey, name, docu_01, docu_02, docu_03, suframa;
  std::string seller, seller_efet;
  std::string deli_adrr, deli_numb, deli_comp, deli_neib, deli_city, deli_coun, deli_stat, deli_zip;
  std::string bill_adrr, bill_numb, bill_comp, bill_neib, bill_city, bill_coun, bill_stat, bill_zip;
  std::string warehouse, remittance_warehouse, cfop;
  vb::DateTime emission;
  std::optional<vb::DateTime> exit;
  int environment = 2;
  std::string memo, memo2, memo_interno, memo_fisco;
  std::string placa, placa_uf, especie, marca;
  double peso_bruto = 0, peso_liquido = 0;
  vb::Currency freight, insurance, expenses, discount, total, products, services;
  vb::Currency icms_base, icms, icms_st_base, icms_st, ipi_base, ipi, iss_base, iss, pis, cofins;
  // Given by the stand-alone window only (empty or zero from the form): the carrier and its
  // address, the freight mode, collection by the customer, the volumes, the NF-e emission type,
  // the order numbers and the invoice memo.
  std::string carrier, carr_docu_01, carr_docu_02, carr_adrr, carr_numb, carr_comp, carr_neib,
      carr_zip, carr_city, carr_stat;
  std::string freight_mode, emission_type, order_ours, order_customer, invoice_memo, volume_numbers;
  bool customer_collects = false;
  double volume_quantity = 0;
};

struct DocumentItem {
  std::string key, document, product, code, description, unit, cfop, ncm, tecn;
  int sequence = 0;
  double quantity = 0, unit_price = 0, discount = 0;
  vb::Currency total;
  double icms_rate = 0, icms_base_perc = 0, ipi_rate = 0, iss_rate = 0, pis_rate = 0,
         cofins_rate = 0, mva = 0;
  vb::Currency icms_base, icms, ipi_base, ipi, pis_base, pis, cofins_base, cofins, st_base, st,
      ii_base, ii_da, ii_iof, ii, ii_customs, icms_deson;
  std::string sit_a, sit_b, csosn, cst_ipi, cenq_ipi, cst_pis, cst_cofins;
  bool in_total = true, moves_stock = false;
  std::string customer_order, order_item;
  std::string osit, remessa, rqd, oser, kardex;
  std::string remessa_fiit;  // the incoming-note item this row was taken over from
  // The further columns of the item row (see ItemColumns).
};
void insert_item_di(const std::string& item_key, const Cls_DI& di);
void insert_dependency(const std::string& item_key, const Cls_Referencia& ref);
// One referenced note: an own outgoing note, another issuer's inbound note or a typed key.
void insert_reference(const std::string& document, const std::string& access_key,
                      const std::string& fiou_key, const std::string& fiin_key);
void insert_buy_order_link(const std::string& document, const std::string& item_key,
                           const Cls_Nacionalization& n);

// --- the save's header, item, stock and title rows ---
// Header columns beyond the screen's own fields, all looked up before the transaction.
struct HeaderColumns {
  std::optional<vb::DateTime> printed;  // status 4: when it was saved
  double icms_base_share = 0, iss_base_share = 0;
  std::string cust_phon, clas_desc, city_ibge, bill_ibge, bacen;
  std::optional<std::string> installmenting;  // nullopt: not written; "" writes NULL
  std::string installment_memo;
  std::optional<std::string> nfe_emission, nfe_environment;  // nullopt: NULL
  vb::Currency pis_base, cofins_base, iss_ret, pis_ret, cofins_ret, csll_ret;
  std::string freight_code;  // empty: not written
  bool carrier = false;
  std::string carr_fkey, carr_adrr, carr_numb, carr_comp, carr_zip, carr_neib, carr_city, carr_stat,
      carr_docu_01, carr_docu_02, carr_nume;
  double carr_qty = 0;
  std::string customer_order, our_order;
  bool nsu = false;  // the branch numbers its documents' NSU
  // The companion row.
  bool customer_collects = false;
  int final_consumer = 0;
  std::string ie_st;
};
// The header, its NSU when asked (taken here, inside the caller's transaction), its companion
// row and the XML access list of the branch's authorised parties.
void insert_document(const DocumentHeader& h, const HeaderColumns& x);

// Item columns read from the product and the registers before the transaction.
struct ItemColumns {
  std::string seller, seller_efet, mascara, alia, fact, cest, mot_des_icms;
  double buy_price = 0, average_cost = 0;
  vb::Currency iss;
  double pis_ret_rate = 0, cofins_ret_rate = 0, csll_ret_rate = 0;
  vb::Currency iss_ret, pis_ret, cofins_ret, csll_ret;
};
void insert_item(const DocumentItem& item, const ItemColumns& x);

// What the save reads of its products and registers, in one query each.
struct SaveProduct {
  std::string alia, fact, desc, mascara;
  double buy_price = 0;
  bool service = false, direct_sale = false;
};
std::map<std::string, SaveProduct> save_products(const std::set<std::string>& keys,
                                                 const std::string& customer_key);
struct PartyPlace {
  std::string state, country, phone;
};
PartyPlace party_place(bool customer, const std::string& key);
struct SaveLookups {
  std::string city_ibge, bill_ibge, bacen, ie_st, series_model;
};
SaveLookups save_lookups(const std::string& deli_city, const std::string& deli_state,
                         const std::string& bill_city, const std::string& bill_state,
                         const std::string& country, const std::string& branch,
                         const std::string& series);
// The movement type's row the save works with; nullopt when the key finds none.
struct SaveMovementType {
  std::string tipo, cfop_code, cfop_oust, cfop_ouco, cfop_desc, mot_des_icms;
  bool stock_negative = false, block_physical = false, controle_remessas = false, gera_dupl = false,
       lei_transparencia = false;
};
std::optional<SaveMovementType> save_movement_type(const std::string& key);
// The lot number of each non-conformity report.
std::map<std::string, std::string> report_lots(const std::set<std::string>& reports);
// True when another document of the branch and series already has the number.
bool document_number_taken(const std::string& branch, const std::string& series,
                           const std::string& number);
// The kardex cost of the first item of a referenced document with the product (outgoing or
// inbound); nullopt without one.
std::optional<double> referenced_cost(bool outgoing, const std::string& document,
                                      const std::string& product);
// Ties the lot movement a non-conformity row posted to its item and the report's origin, and
// writes the report's disposition row; false when no lot movement was found.
bool link_report_lot(const std::string& item_key, const std::string& product,
                     const std::string& lot, const std::string& report);
// After the commit: the receivables take their position from the series' fiscal model.
void apply_title_position(const std::string& document);
// The distinct service orders the document's items came from, in key order.
std::vector<std::string> item_service_orders(const std::string& document);
// Whether the delivery place is to be chosen: the customer has further delivery addresses or
// the document's delivery address is not the customer's own.
bool delivery_place_wanted(const std::string& document, const std::string& customer);
// The settlement finance code settles at once (`mofi_quit`).
bool finance_code_settles(const std::string& mofi_key);
// The position of a freight mode in its list (the modes in id order); -1 when it is none.
int freight_position(const std::string& id);
// Gross and net unit weights of the products, by upper-cased key, in one query.
std::map<std::string, std::pair<double, double>> product_weights(const std::set<std::string>& keys);

}  // namespace invoicing::manual
