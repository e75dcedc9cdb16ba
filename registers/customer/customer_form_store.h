// The customer card's own reads and writes outside the customer row: the required-data rules of
// a customer type, the service contracts and vehicles of a customer, a contract's deletion, the
// ten goal names, the supplier and contact rows the card copies from, the branch countries, and
// the hooks through which later areas open the card's companion windows. Everything runs on the
// session's connection; the card keeps flow and controls.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/datetime.h"

namespace registers {

// ---- Required data by customer type ----

// The fifteen `cuty_obrg_*` flags of a `Customer_Type` row; NULL reads as false.
struct CustomerTypeFlags {
  bool cnpj_cpf = false;
  bool cnpj_endereco = false;
  bool ie_rg = false;
  bool adrr = false;
  bool city = false;
  bool stat = false;
  bool phon = false;
  bool ramo = false;
  bool sell1 = false;
  bool sell2 = false;
  bool data_nasc = false;
  bool email_comerc = false;
  bool email_nfe = false;
  bool email_cobranca = false;
  bool canal = false;
};

// The card's state the rules depend on, read at the moment of the marking.
struct RequiredFieldsContext {
  bool inactive = false;            // the situation is "Inativo" (code "10")
  bool commercial_foreign = false;  // the commercial state list shows an "EX" entry
  bool delivery_foreign = false;    // likewise the delivery state list
  bool legal_entity = false;        // the legal-entity option is selected
  bool branch_in_brazil = true;     // the login branch's country is "BRASIL"
  std::string document_1_caption;   // current captions of lblDocu_01, lblDocu_02 and
  std::string document_2_caption;   // lblLabel_CNPJ_Entrega
  std::string delivery_document_caption;
};

// One field of the rule table: the control's name, the name the validation's message uses,
// whether it is marked now, and whether only its Tag changes (the date picker keeps its colour).
struct RequiredField {
  std::string control;
  std::string display_name;
  bool marked = false;
  bool tag_only = false;
};

// Colours of a marked field and of an unmarked one (the system window background).
inline constexpr long kRequiredFieldColor = 0xC0FFFF;
inline constexpr long kWindowBackgroundColor = 0x80000005;

// The thirty fields of the rules, in the order of the rules, each marked or not.
std::vector<RequiredField> required_fields(const CustomerTypeFlags& flags,
                                           const RequiredFieldsContext& context);

// The flags of the customer type of that key; none when no row has the key.
std::optional<CustomerTypeFlags> read_customer_type_flags(const std::string& key);

// ---- Branch countries ----

// The trimmed `site_coun` of the branch the user logged in to ("" when none).
std::string branch_country();
// The trimmed `site_coun` of the main branch "001": a new customer's default country.
std::string main_branch_country();

// ---- Contracts and vehicles ----

struct CustomerContractRow {
  std::optional<vb::DateTime> start;  // `cuct_vigencia_inicio`
  std::string description;            // `cuct_descricao`
  std::string key;                    // `cuct_pkey`
};
// The customer's service contracts by description.
std::vector<CustomerContractRow> customer_contracts(const std::string& customer_key);

// Deletes the contract and its products in one transaction (joining the caller's). Raises what
// the server raises, with nothing of the contract deleted.
void delete_customer_contract(const std::string& contract_key);

struct CustomerVehicleRow {
  std::string plate, make, model, renavam, tachograph;
  long vehicle_id = 0;
};
// The customer's vehicles whose make is known, by plate.
std::vector<CustomerVehicleRow> customer_vehicles(const std::string& customer_key);

// Removes the vehicle's link to the customer; the vehicle itself stays registered.
void unlink_customer_vehicle(long vehicle_id, const std::string& customer_key);

// ---- Goal names ----

inline constexpr int kGoalCount = 10;
// "CUSTOMER_META_" + n + "_NOME"
std::string goal_setting_key(int goal);
// The ten goal names: each setting trimmed; a missing or blank one becomes "META " + n and is
// stored at once.
std::array<std::string, kGoalCount> load_goal_names();
// Stores a goal's name as typed (an empty one included), with its description.
void save_goal_name(int goal, const std::string& name);

// ---- Rows the card copies from ----

// A supplier's columns the card takes for a new customer, each NULL as "" and trimmed;
// `person_kind` is the text of `dist_is___ente` ("" when NULL).
struct DistributorData {
  std::string desc, alia, adrr, numb, comp, zip, neib, city, stat, coun, person_kind, docu_01,
      docu_02, docu_03, suframa, phon, fax, inet_addr, inet_mail, nfe_mail;
};
std::optional<DistributorData> read_distributor(const std::string& key);

// A contact of the customer, for the delivery-address copy; each NULL as "" and trimmed.
struct ContactAddress {
  std::string id, name, street, number, district, complement, city, zip, state, country;
};
// The customer's contacts with a street, by name.
std::vector<ContactAddress> contacts_with_address(const std::string& customer_key);
std::optional<ContactAddress> read_contact(const std::string& contact_id);

// ---- Companion windows ----

// The windows the card opens for the customer shown, built by later areas.
enum class CustomerCompanion {
  Addresses,        // further delivery addresses
  ServiceContract,  // a new contract (empty item key) or an existing one
  Contacts,
  CrmEvents,
  CrmProfile,
  CreditLimit,
  Supplier,  // a new supplier filled from the customer
  Vehicle,   // a new vehicle (item key 0) or an existing one
};

struct CompanionRequest {
  CustomerCompanion which = CustomerCompanion::Contacts;
  std::string customer_key;
  std::string item_key;    // the contract or vehicle opened; empty for a new one
  bool updatable = false;  // credit limit: the window may change the credit data
};

// Shows the window modally and returns whether it saved something (the contract window's
// `Sucess`; the others' answer is not read). Raises when the window cannot be opened.
using CompanionHook = std::function<bool(const CompanionRequest&)>;

// The window's name, as the message for a window no area has installed yet names it.
std::string customer_companion_title(CustomerCompanion which);

// Installs (or, with an empty hook, removes) the window of one companion for this session.
void install_customer_companion(CustomerCompanion which, CompanionHook hook);
// The installed hook, or null while no area has installed one.
const CompanionHook* customer_companion(CustomerCompanion which);

}  // namespace registers
