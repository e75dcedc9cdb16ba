// The writes and look-ups of the viewer's header commands: the register look-ups the header
// checks and the save need (branch country, series model, state, IBGE city, BACEN country,
// carrier state); the save itself (header, items' unit masks, extension row and delivery place
// in one transaction, refused when another user changed the document since it was read); the
// delivery addresses and recipient data of the registers; transport aids; NF-e event state;
// the attached XML; XML readers and references; the number change; fiscal histories and
// service-order lines. Every value reaches the statements as a parameter.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/value.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace invoicing::viewer::store {

// The country of the document's branch, upper-cased and trimmed; empty when unknown.
std::string document_branch_country(const std::string& fiou_pkey);
std::string series_model(const std::string& seri_pkey);
bool state_exists(const std::string& stap_alia);
// The IBGE code of the city in the state, the BACEN code of the country; empty when none.
std::string city_ibge_code(const std::string& city, const std::string& uf);
std::string country_bacen_code(const std::string& country);
std::string carrier_state(const std::string& carr_pkey);

// The document row's version: changes with every write of the row; empty without a row.
std::string document_version(const std::string& fiou_pkey);

// One column and the value it takes.
using Column = std::pair<const char*, db::Value>;

struct HeaderSave {
  std::string key;
  std::string version;                                     // as read at load
  std::vector<Column> header;                              // Fiscal_Document_Out
  std::vector<std::pair<std::string, std::string>> masks;  // item key, unit-conversion key
  std::vector<Column> extension;                           // Fiscal_Document_Out_Ex
  std::optional<std::vector<Column>> delivery;             // the delivery row; none: no row
};

// Writes everything or nothing; false (nothing written) when the row's version is no longer
// the one read, or the document is gone.
bool save_header(const HeaderSave& save);

// A delivery address: the customer's own delivery columns (clend_id -1) or one of its extra
// addresses; found false when the row is missing.
struct DeliveryAddress {
  bool found = false;
  std::string name, adrr, numb, comp, zip, neib, city, stat, coun, document;
};
DeliveryAddress delivery_address(const std::string& cust_pkey, long clend_id);

// The recipient's register data (customer or supplier); found false when the row is missing.
struct RecipientData {
  bool found = false;
  std::string desc, adrr, docu_01, docu_02, docu_03, numb, comp, zip, neib, city, coun, stat, phon;
};
RecipientData recipient_data(const std::string& pkey, bool supplier);

// The vehicle's plate and plate state; empty when missing.
std::pair<std::string, std::string> vehicle_plate(const std::string& veic_pkey);
// The document's item weights from the products' unit weights: gross and net sums.
struct Weights {
  vb::Currency gross, net;
};
Weights item_weights(const std::string& fiou_pkey);
// The distinct species (or brands) of every outgoing document, trimmed, blanks left out.
std::vector<std::string> used_species();
std::vector<std::string> used_brands();

// What the NF-e event commands look at: the series model ("" without one, untrimmed) and the
// authorisation and cancellation protocols, trimmed; found false without the document.
struct EventState {
  bool found = false;
  std::string model, protocol, cancel_protocol;
};
EventState event_state(const std::string& fiou_pkey);
// Removes the document's event attempts that were never registered (no protocol).
void delete_unregistered_events(const std::string& fiou_pkey);
// Withdraws the user's cancellation request.
void clear_cancellation_request(const std::string& fiou_pkey);

// Stores an attached authorised XML: access key, protocol, file name (key + "-procNFe.xml")
// and text.
void attach_xml(const std::string& fiou_pkey, const std::string& access_key,
                const std::string& protocol, const std::string& xml);

// The persons allowed to download the XML: a number stands once per document.
void add_xml_reader(const std::string& fiou_pkey, const std::string& digits);
void remove_xml_reader(const std::string& fiou_pkey, const std::string& digits);
// One referenced document (exactly one of the three set), or all of them removed.
void add_reference(const std::string& fiou_pkey, const std::string& referenced_fiou,
                   const std::string& referenced_fiin, const std::string& access_key);
void clear_references(const std::string& fiou_pkey);

// Replaces the old number by the new one in the document's number and its receivables'
// numbers, in one transaction; a document without a number takes the new one.
void change_number(const std::string& fiou_pkey, const std::string& old_number,
                   const std::string& new_number);

// The trimmed text of a fiscal history; empty when it no longer exists.
std::string history_text(long hifs_id);
// The printed service items of the service order with that number, by product code:
// description, quantity and unit price.
struct ServiceLine {
  std::string desc;
  vb::Currency qty, price;
};
std::vector<ServiceLine> service_order_lines(const std::string& oser_docu_numb);
// The due date of the document's first receivable (by number and due date); none without one.
std::optional<vb::DateTime> first_due_date(const std::string& fiou_pkey);

}  // namespace invoicing::viewer::store
