// The statements of the label printing form: the products and document lines that fill its
// list, the label templates (`VOQ_Report_Etiquetas`, read only), the lot rebuilds of the
// template choice, and the print: the label work table `Report_Product_Etiquetas` and the
// print logs. Every value is a parameter; lists of document keys are handed over as keys, never
// as SQL text. The work rows of a print belong to the printing session, so two workstations
// printing at once keep their labels apart.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace products::labels {

// One line of the label list, as the form's grid holds it.
struct LabelLine {
  std::string product;  // prod_pkey
  std::string lot;
  double quantity = 0;
  std::string vivi, seli, fiou, fiot, fiin, fiit;
};

struct ProductHead {
  std::string key;
  std::string bar_code;  // trimmed
  std::string desc;      // trimmed
};

std::optional<ProductHead> product_head(const std::string& key);
// A key or code as the maps below hold it: its ASCII letters in lower case, the other
// characters as they are (keys and codes compare without case).
std::string label_key(std::string_view text);
// The heads of the products that exist among the keys, in one statement, by the key in lower
// case (keys compare without case).
std::map<std::string, ProductHead> product_heads(const std::vector<std::string>& keys);
// The product whose code is exactly `code`.
std::optional<ProductHead> product_by_code(const std::string& code);
// The keys of the products of the codes, in one statement, by the code in lower case (the first
// product by key when two share a code).
std::map<std::string, std::string> products_by_codes(const std::vector<std::string>& codes);

// --- Templates ---------------------------------------------------------------------------

struct LabelTemplate {
  std::string key;
  std::string desc;
};
enum class TemplateOffer { Free, SellOrder, OutboundDocument, Production, InboundDocument };
// The templates offered for a kind of source, by description.
std::vector<LabelTemplate> templates_for(TemplateOffer offer);

// The use flags of a template, each true when set.
struct TemplateUses {
  bool found = false;
  bool livre = false, texto_livre = false, livre_lote = false;
  bool pv = false, pv_sint = false, pv_sint_lote = false;
  bool nf = false, nf_item_sintetico = false, nf_item_sintetico_lote = false, nf_volume = false;
  bool fiin = false, fiin_sintetico = false, fiin_sintetico_lote = false;
  bool op_fabr_sintetico_lote = false, op_fabr_sintetico = false, op_fabr_analitico = false;
  std::string file;  // retq_nome_rpt, trimmed
  std::string memo;  // retq_memo, trimmed
};
TemplateUses template_uses(const std::string& key);

// The description of the site, trimmed; empty when there is none.
std::string site_description(const std::string& site_pkey);
// The default warehouse of the branch (`site_code`, or `site_site` when `by_site_number`).
std::string branch_warehouse(const std::string& branch, bool by_site_number = false);

// --- Sources -----------------------------------------------------------------------------

// The keys that exist, once each, in the order given.
std::vector<std::string> outbound_documents(const std::vector<std::string>& keys);
std::vector<std::string> inbound_documents(const std::vector<std::string>& keys);
std::vector<LabelLine> sell_order_lines(const std::string& vivi);
std::vector<LabelLine> buy_order_lines(const std::string& buyo);
std::vector<LabelLine> outbound_lines(const std::vector<std::string>& fiou_keys);
std::vector<LabelLine> inbound_lines(const std::vector<std::string>& fiin_keys);

struct InboundMatch {
  std::string key;
  std::string entry_date;  // dd/MM/yyyy
  std::string supplier;    // dist_alia, trimmed
};
// The inbound documents of the branch with that number (filled with "0" to 10), by entry date.
std::vector<InboundMatch> inbound_by_number(const std::string& number, const std::string& branch);

// The lot or serial number in the warehouse: the first row, with its balance.
struct LotHit {
  std::string product;
  std::string lot;
  double balance = 0;
};
std::optional<LotHit> lot_in_warehouse(const std::string& lot, const std::string& warehouse);
// Every lot in the warehouse of the products whose sale price changed between the two days
// (whole days), by product and lot.
std::vector<LabelLine> lots_with_price_change(const std::string& warehouse,
                                              const std::string& first_day,
                                              const std::string& last_day);

// --- Rebuilds of the template choice -------------------------------------------------------

// Outbound (inbound) items net of their lots, and their lots, one row each.
std::vector<LabelLine> outbound_lot_lines(const std::vector<std::string>& fiou_keys);
std::vector<LabelLine> inbound_lot_lines(const std::vector<std::string>& fiin_keys);
// The lots the posting entered of the order's product.
std::vector<LabelLine> production_lot_lines(const std::string& prom);
// The order's product with the production order's quantity (synthetic).
std::vector<LabelLine> production_order_line(const std::string& prom);
// The quantity posted and the order's product: nullopt when the posting does not exist.
std::optional<LabelLine> production_posting(const std::string& prom);
// The order's items with their ordered quantity, and their invoiced lots.
std::vector<LabelLine> sell_order_lot_lines(const std::string& vivi);
// The lot balances of the products (in the warehouse, every warehouse when empty).
std::vector<LabelLine> product_lot_lines(const std::vector<std::string>& products,
                                         const std::string& warehouse);

// --- The print -----------------------------------------------------------------------------

// One label row of the work table; empty texts are written as NULL except where the builder
// sets `keep_empty` texts (references shown as empty text).
struct LabelRow {
  std::optional<std::string> prod, vivi, seli, fiou, fiot, fiin, fiit, prom;
  int sequencia = 0;
  int ordem = 0;
  std::optional<std::string> memo, code128, gtin128;
  std::optional<std::string> v1, v2, v3, v4, v5;
  std::optional<double> numeric1;
  std::optional<int> bit1;
};

// Facts the row builders read.
std::string customer_of_outbound(const std::string& fiou);
std::string customer_of_sell_order(const std::string& vivi);
std::string supplier_of_inbound(const std::string& fiin);
std::string customer_reference(const std::string& product, const std::string& customer);
// The supplier's reference; any supplier's (the first) when `supplier` is empty.
std::string supplier_reference(const std::string& product, const std::string& supplier);
std::string gtin_digits(const std::string& product);
std::string product_description(const std::string& product);
int outbound_volumes(const std::string& fiou);
std::string production_customer(const std::string& prom);
struct TechnicianShare {
  std::string alias;
  int quantity = 0;
};
std::vector<TechnicianShare> technician_shares(const std::string& prom,
                                               const std::string& operation);

// Inside the print's transaction: the session's rows are replaced by `rows` (after `blank`
// blank start rows), in order; returns the keys written.
std::vector<long long> write_label_rows(const std::string& session, int blank,
                                        const std::vector<LabelRow>& rows);
// The session's rows that have a product, by label order: key, product, trimmed code, GTIN,
// description.
struct WorkRow {
  long long key = 0;
  std::string product, bar_code, gtin, desc;
};
std::vector<WorkRow> work_rows(const std::string& session);
void update_work_row(long long key, const LabelRow& changes);
// The product's latest open sales order, first quoting supplier (alias, code), a supplier's
// reference and the earliest purchase order's spare field.
struct SpareFacts {
  std::optional<std::string> open_order;
  std::optional<std::pair<std::string, std::string>> quoting_supplier;
  std::optional<std::string> supplier_reference;
  std::optional<std::string> purchase_field;
};
SpareFacts spare_facts(const std::string& product);
// The price log (and, with `history` text, the product history line) of the session's rows.
void write_print_logs(const std::string& session, const std::string& user,
                      const std::optional<std::string>& history_description);

// Parses a caller's list of quoted keys ("'A','B'") into the keys.
std::vector<std::string> quoted_keys(const std::string& list);

}  // namespace products::labels
