// The freight compositions of invoices that one carrier takes together: the invoices, the
// carrier's regions, bands and extra charges, and the saved compositions (a summary, its lines
// and its invoices). An invoice belongs to at most one composition: saving and discarding first
// delete every composition holding any of the listed invoices, in one transaction.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "invoicing/freight/freight_calculation.h"

namespace invoicing::freight {

struct Invoice {
  std::string pkey, number, customer_alias, carrier;
  vb::Currency weight, value;
};
// The invoices of those keys whose customer row exists, by key.
std::vector<Invoice> invoices(const std::vector<std::string>& keys);

struct RegionEntry {
  std::string name, key;
};
struct CarrierRegions {
  std::string carrier_caption;  // "code - NAME"; empty without regions
  std::vector<RegionEntry> regions;
};
CarrierRegions carrier_regions(const std::string& carr_pkey);
std::vector<Tax> carrier_taxes(const std::string& carr_pkey);

struct RegionTariff {
  Region region;
  std::vector<Band> bands;
};
std::optional<RegionTariff> region_tariff(const std::string& care_pkey);

struct SavedComposition {
  std::string region_key;
  std::vector<Line> lines;
};
std::optional<SavedComposition> saved_composition(const std::string& fiou_pkey);

// Replaces the compositions of the invoices by one of the region with these lines, and writes
// `invoice_freight` into every invoice.
void save_composition(const std::vector<std::string>& invoices, const std::string& region,
                      const std::vector<Line>& lines, vb::Currency invoice_freight);
void delete_compositions(const std::vector<std::string>& invoices);

}  // namespace invoicing::freight
