// The reads of a kit explosion: the lists and look-ups of its dialog (movement types, tax
// situations, product types, the supplier, the CFOP and the inbound note it locates) and what
// the document needs to write the component rows (the movement type's defaults, the component
// products and their prices on the located inbound note). Nothing here writes.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace invoicing::kit {

// The sources of the components' unit price, as the dialog lists them.
inline constexpr const char* kPriceZero = "MANTER ZERADO";
inline constexpr const char* kPriceRegister = "TRAZER DO CADASTRO DO ITEM";
inline constexpr const char* kPriceSheet = "TRAZER DA FICHA TÉCNICA";
inline constexpr const char* kPriceNote = "TRAZER DE NOTA DE ENTRADA OU CADASTRO DO ITEM";

// An entry of one of the dialog's lists: the text shown and the key it stands for.
struct KitEntry {
  std::string text, key;
};

// Movement types that issue a document: "code - description", keyed by the code.
std::vector<KitEntry> note_movement_types();
// The rows of a tax-situation table ("IPI", "PIS" or "COFINS") by key: "key - description".
std::vector<KitEntry> tax_situations(const std::string& tax);
// Product types by description, keyed by `tipr_pkey`.
std::vector<KitEntry> product_types();

// The CFOP a movement type proposes for a party: the same-state column for a Brazilian party of
// the branch's state or a party without country, the other-state column for another state, the
// abroad column for a foreign party. Empty when the movement type has no row.
std::string proposed_cfop(const std::string& moty_pkey, const std::string& cust_pkey,
                          const std::string& dist_pkey);

struct KitParty {
  std::string code, name;
};
// The supplier of that key: its code and `dist_desc`.
std::optional<KitParty> supplier(const std::string& dist_pkey);
// The CFOP of that key, or of that code as the document shows it ("5.102"): its `clas_code`
// and `clas_desc`.
std::optional<KitParty> cfop(const std::string& clas_pkey);

struct InboundNote {
  std::string key;
  vb::DateTime date;
  vb::Currency value;
};
// The supplier's inbound note of that series and number (the lowest key when several match).
std::optional<InboundNote> inbound_note(const std::string& dist_pkey, const std::string& series,
                                        const std::string& number);

// What a movement type sets for the rows of an explosion.
struct KitMovementDefaults {
  bool moves_stock = false;
  std::string cfop;               // `moty_cfop_boom`, trimmed
  std::optional<int> stock_mode;  // `moty_movi_esto_boom`: 0 follow, 1 no, 2 yes
};
std::optional<KitMovementDefaults> movement_defaults(const std::string& moty_pkey);

// The register columns a component row is written from.
struct KitProduct {
  std::string bar_code, description, unit, origin, situation, ncm, technical, sheet, cst_ipi,
      cst_pis, cst_cofins, ipi_framework;
  // The stored rates; nullopt for a NULL rate.
  std::optional<double> icms, icms_base, ipi, iss, pis, cofins;
  vb::Currency sell_price;
};
// The products of those keys, in one read; a key without a row is absent.
std::map<std::string, KitProduct> kit_products(const std::vector<std::string>& keys);
// The unit price of each of those products on the inbound note (its lowest item key first).
std::map<std::string, vb::Currency> inbound_prices(const std::string& fiin_pkey,
                                                   const std::vector<std::string>& keys);

}  // namespace invoicing::kit
