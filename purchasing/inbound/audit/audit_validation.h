// The fiscal validation of an audited document: the rules every item row and the header are
// checked against (product register, CFOP and tax situation tables, bases, rates and credits,
// the NF-e access key, the emitter's country, city and CNPJ or CPF), each failed rule a message
// in Portuguese filed under the place it concerns. The messages are advice: nothing here
// blocks an edit or the save.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "purchasing/inbound/audit/audit_store.h"

namespace purchasing::audit {

// The messages of one item row, by group.
struct RowMessages {
  std::vector<std::string> item, icms, ipi, pis, cofins;
  bool empty() const {
    return item.empty() && icms.empty() && ipi.empty() && pis.empty() && cofins.empty();
  }
};

// One tax situation code as its table defines it.
struct SituationFlags {
  bool credit = false;
  bool inbound = false;
};

// What one run reads of the registers, read once when the run starts.
struct ValidationFacts {
  using Product = ItemProduct;
  std::unordered_map<std::string, Product> products;  // by item key; none: product missing
  std::set<std::string> cfops, origins;
  std::map<std::string, SituationFlags> icms, ipi, pis, cofins;
};
// The facts of the document's items: their products and CFOPs as `loaded` holds them (the
// screen's load reads them with the items), else read here.
ValidationFacts read_validation_facts(const std::string& fiin_pkey,
                                      const AuditDocument* loaded = nullptr);
// The same in two steps for the screen's load: the code tables and the movement types' CFOPs
// as a statement sent with the document's (read_head_and_items), its rows added to `facts`;
// then the loaded items' products and registered CFOPs.
db::Connection::Rows validation_tables_rows(ValidationFacts& facts);
// `meanwhile` runs while the server answers (see db::Connection::each_row_together).
void add_loaded_facts(ValidationFacts& facts, const AuditDocument& loaded,
                      const std::function<void()>& meanwhile = {});

// One item row as the rules read it.
struct RowInput {
  std::string fiit_pkey, cfop, ncm, origin;
  double total = 0;
  TaxCredit icms, ipi, pis, cofins;
};

// The header as the document rules read it.
struct HeaderInput {
  std::string serie;        // untrimmed
  std::string model;        // the chosen model's code
  std::string access_key;   // trimmed
  std::string number;       // the document number
  std::string emitter_doc;  // the emitter's registered CNPJ or CPF
  std::string country, city, state;
  std::string document;  // CNPJ or CPF typed on the emitter tab
  bool person = false, company = false;
  // The place the load looked up; used when country, city and state are still those.
  const PlaceFacts* place = nullptr;
};

bool all_services(const std::vector<RowInput>& rows, const ValidationFacts& facts);
RowMessages validate_row(const RowInput& row, const HeaderInput& header,
                         const ValidationFacts& facts, bool every_item_a_service);
std::vector<std::string> validate_header(const HeaderInput& header);

// The emitter's registered CNPJ or CPF: the customer's when given, else the supplier's.
std::string emitter_document(const std::string& cust_pkey, const std::string& dist_pkey);

}  // namespace purchasing::audit
