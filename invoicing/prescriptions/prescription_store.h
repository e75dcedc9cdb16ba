// The store of agronomic prescriptions (`Receitas`) and of the reference tables they draw on:
// patterns, crops, diagnoses, seasons, chemical groups, agronomists and their ART numbers. It
// alone holds their SQL. Values from outside are bound; the numbering of a prescription takes
// its ART row under a lock and its agronomist's running number through the core's numbering.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"

namespace invoicing::prescriptions {

struct Prescription {
  std::string key, product, product_desc, status;
  std::optional<vb::DateTime> registered;
  std::string invoice_number, customer_desc, billing_city;
  std::string agronomist, agronomist_name, art;
  std::string sequence, agronomist_sequence;  // as stored, empty when none
  std::string pattern, area, application, season, season_desc, memo;
  std::optional<double> item_quantity;  // of the bound invoice's item of the product
};
std::optional<Prescription> load(const std::string& key);

struct Pattern {
  std::string crop, diagnosis, interval, dosage;
};
// The pattern when it belongs to the product.
std::optional<Pattern> pattern_of(const std::string& pattern, const std::string& product);
// The product's first pattern by key; empty when it has none.
std::string first_pattern(const std::string& product);

struct ProductData {
  std::string concentration, chemical_group, toxic_class, formulation, application_mode, unit;
  bool equipment[7] = {};  // apron, boots, hat, gloves, overall, mask, goggles
};
std::optional<ProductData> product_data(const std::string& product);

std::string season_desc(const std::string& code);
std::string agronomist_name(const std::string& code);

// What the next save with the agronomist would take: its first ART row with room (by key),
// `rece_sequ` and `rece_resp_sequ`. Empty art when the agronomist has none with room.
struct ArtPreview {
  std::string art;
  long sequence = 0, agronomist_sequence = 0;
};
ArtPreview art_preview(const std::string& agronomist);

struct Completion {
  std::string pattern, agronomist, area, application, season, memo;  // blank: NULL
};
enum class SaveResult { Saved, NoArt };
// Inside the caller's transaction: numbers the prescription when it has no ART yet (its
// agronomist's first ART row with room, locked; the use count raised by one) and writes the
// editable columns.
SaveResult complete(const std::string& key, const Completion& c);

void mark_printed(const std::string& key);
void bind_invoice(const std::string& key, const std::string& fiou_pkey);
void cancel(const std::string& key);

// One prescription awaiting print for each item of the invoice whose product has prescription
// data, with the product's first pattern.
void create_for_invoice(db::Connection& conn, const std::string& fiou_pkey);
// A prescription made by hand for a product and pattern, at the workstation's time.
void create_manual(const std::string& product, const std::string& pattern, vb::DateTime now);

struct NamedKey {
  std::string key, code, desc;
};
// A product by code among those with prescription data.
std::optional<NamedKey> prescription_product(const std::string& code);
std::optional<NamedKey> product_by_code(const std::string& code);
std::optional<NamedKey> product_by_key(const std::string& key);
std::optional<NamedKey> customer_by_code(const std::string& code);
std::optional<NamedKey> customer_by_key(const std::string& key);
// The city of a customer.
std::string customer_city(const std::string& key);
// The customer of an outgoing invoice.
std::optional<NamedKey> invoice_customer(const std::string& fiou_pkey);
// The first outgoing invoice of the series and number; empty when none.
std::string invoice_key(const std::string& series, const std::string& number);

struct BindingInvoice {
  std::string key, customer_code, customer_desc, moty_code, moty_desc;
  std::optional<vb::DateTime> date;
  double total = 0;
};
// The first invoice of the series and number that holds the product on an item whose product
// has prescription data.
std::optional<BindingInvoice> binding_invoice(const std::string& series, const std::string& number,
                                              const std::string& product);

struct ListFilter {
  std::optional<std::string> status;  // "2", "4", "6"; none: every status
  std::optional<vb::DateTime> from, to;
  std::string invoice, customer, product;  // keys; empty: no filter
};
struct ListRow {
  std::string key, registered, invoice_number, art, sequence, customer_desc, product_key,
      product_desc, status;  // `registered` as "dd/mm/yyyy"
};
// The list's statement before its condition and order: each column as the list shows it.
inline constexpr const char* kListSelect =
    "SELECT r.rece_pkey, to_char(r.rece_data_regi, 'DD/MM/YYYY'), btrim(f.fiou_docu_numb::text),"
    " btrim(n.nure_art::text), r.rece_sequ::text, btrim(f.fiou_cust_desc::text), p.prod_pkey,"
    " btrim(p.prod_desc::text), btrim(r.rece_stat::text) FROM Receitas r"
    " LEFT JOIN Fiscal_Document_Out f ON f.fiou_pkey = r.rece_fiou_fkey"
    " LEFT JOIN Numeracao_ART n ON n.nure_pkey = r.rece_nure_fkey"
    " INNER JOIN Product p ON p.prod_pkey = r.rece_prod_fkey";
// Newest first; no filter at all with `filter` null.
std::vector<ListRow> list(const ListFilter* filter);

}  // namespace invoicing::prescriptions
