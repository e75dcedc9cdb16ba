// CarrierStore: the rows of a carrier (`Carrier`) and of what belongs to it: its contacts
// (`Contact` rows of table "Carrier"), destination regions with their weight bands and
// additional charges. Every value is bound. A carrier is deleted together with everything that
// belongs to it, in one transaction, so a later carrier of the same code starts with nothing.
// The alias and the first document are unique (unique keys), so two workstations saving at once
// get the same answers as the checks before the write.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/currency.h"

namespace db {
class Connection;
}

namespace registers {

struct CarrierRecord {
  std::string code;  // as typed; stored zero-filled to 4
  std::string desc;
  std::string alia;
  bool company = true;  // carr_is___ente: 1 company, 0 person
  std::string docu_01;  // unmasked contents
  std::string docu_02;
  std::string docu_03;
  std::string docu_04;
  std::string adrr, numb, comp, zip, neib, city, stat, coun, phon, fax;
  std::string inet_addr, inet_mail, nfe_mail, memo, placa;
  vb::Currency frete_perc;  // stored with 2 decimals, further decimals cut
};

// What a save came to.
struct CarrierSaveResult {
  enum class Status { Saved, NotFound, DuplicateDocument, DuplicateAlias };
  Status status = Status::NotFound;
  std::string key;         // the key written (also of a new carrier)
  std::string owner_name;  // DuplicateDocument: the name of the carrier holding the document
  bool saved() const { return status == Status::Saved; }
};

struct CarrierContact {
  std::string id, desc, fone, emai;
};

struct CarrierBand {
  vb::Currency peso_inicial, peso_final, valor;
};

struct CarrierRegion {
  std::string key;
  std::string name;
  vb::Currency valor_peso_excedente, valor_minimo, percentual_adv, valor_fixo;
  std::vector<CarrierBand> bands;  // only from load_region
};

struct CarrierTax {
  std::string key;
  std::string name;
  vb::Currency valor_base_peso, peso_base, percentual_total_nota, valor_minimo;
};

// A carrier's code and description by key, trimmed; nothing when there is no such carrier.
struct CarrierName {
  std::string code;
  std::string description;
};
std::optional<CarrierName> carrier_by_key(db::Connection& conn, std::string_view key);

// The key of a typed code: company code + the code trimmed and zero-filled to 4.
std::string carrier_key(const std::string& code);

class CarrierStore {
 public:
  std::optional<CarrierRecord> load(const std::string& key);
  // Whether another carrier (of any company) than `own_key` has the alias.
  bool alias_taken(const std::string& alias, const std::string& own_key);
  // The name of another carrier than `own_key` whose first document is `digits`.
  std::optional<std::string> document_owner(const std::string& digits, const std::string& own_key);
  // Inserts when `key` is empty, else updates the carrier of `key`. The document check (on the
  // digits of `document_shown`, empty: none) and the write are answered alike under a race.
  CarrierSaveResult save(const std::string& key, const CarrierRecord& record,
                         const std::string& document_shown);
  // Deletes the carrier with its contacts, regions, bands and charges; true when it existed.
  bool remove(const std::string& key);

  std::vector<CarrierContact> contacts(const std::string& key);
  std::optional<CarrierContact> load_contact(const std::string& contact_id);
  // Inserts a contact of the carrier when its id is empty, else updates it.
  void save_contact(const std::string& carrier_key, const CarrierContact& contact);
  void delete_contact(const std::string& contact_id);

  std::vector<CarrierRegion> regions(const std::string& carrier_key);
  std::optional<CarrierRegion> load_region(const std::string& region_key);
  // Writes the region and replaces its bands in one transaction; returns the region's key.
  // An existing region deleted meanwhile raises: no band is left without its region.
  std::string save_region(const std::string& carrier_key, const std::string& region_key,
                          const CarrierRegion& region);
  void delete_region(const std::string& region_key);

  std::vector<CarrierTax> taxes(const std::string& carrier_key);
  std::optional<CarrierTax> load_tax(const std::string& tax_key);
  void save_tax(const std::string& carrier_key, const std::string& tax_key, const CarrierTax& tax);
  void delete_tax(const std::string& tax_key);

  // The branch's country (`site_coun` of the working branch), empty when none.
  std::string branch_country();
  // The abbreviations of the states outside Brazil, once each.
  std::vector<std::string> foreign_states();
};

}  // namespace registers
