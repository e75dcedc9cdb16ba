// The statements of the prints of issued documents: the DANFE's document, instalments and body
// texts, the service document's series and extension values, the rental invoice's titles, and
// the marks a successful print leaves on the document. Every key enters as a parameter;
// instalments come in due-date order (then by key), so their numbering never depends on how the
// server happens to return them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/dates.h"

namespace invoicing::printing {

// What the DANFE reads of one document.
struct DanfeDocument {
  std::string site;             // trimmed
  std::string model;            // `seri_modelo`, trimmed
  std::string access_key;       // trimmed
  std::string memo;             // `fiou_tall_memo`, trimmed
  std::string protocol;         // trimmed
  std::string customer;         // trimmed
  std::string seller_alias;     // trimmed; "" without a seller
  std::string billing_address;  // the billing address text; "" when none was stored
  std::optional<vb::DateTime> date;
  // The CNPJ or CPF of the issuing branch, the recipient and the carrier, formatted.
  std::string issuer_document, recipient_document, carrier_document;
  // The Simples Nacional credit the items transfer (rate of the first item with one, sum).
  double simples_credit_rate = 0, simples_credit = 0;
};
// A CNPJ (14 digits) or CPF (11) formatted; other texts as they are, trimmed.
std::string party_document_text(const std::string& text);
std::optional<DanfeDocument> danfe_document(db::Connection& conn, const std::string& key);

// The billing address text: street ", " number, then " - " complement, " - " district,
// " - CEP: " postal code when not blank, then " - " city "/" state; every part trimmed.
std::string billing_address_text(const std::string& street, const std::string& number,
                                 const std::string& complement, const std::string& district,
                                 const std::string& zip, const std::string& city,
                                 const std::string& state);

struct Instalment {
  std::string key;
  std::optional<vb::DateTime> due;  // the first due date the title was given
  db::Value value;
  bool has_payment_type = false;
  bool bank_collection = false;
};
// The document's receivable titles that no renegotiation created, by first due date and key.
std::vector<Instalment> danfe_instalments(db::Connection& conn, const std::string& key);

// The trimmed description of the customer's first contact (by key); "" without one.
std::string first_contact(db::Connection& conn, const std::string& customer);

// The DANFE printed: `fiou_nfe_danfe` 1. The NFC-e printed by the connector: both flags 1.
void mark_danfe_printed(db::Connection& conn, const std::string& key);
void mark_nfce_printed(db::Connection& conn, const std::string& key);

// What the RPS and NFS-e prints read of a service document.
struct ServiceDocument {
  std::string number;       // `fiou_docu_numb` as stored
  std::string rps_report;   // `seri_nfse_rps_rpt`, trimmed
  std::string nfse_report;  // `seri_nfse_rpt`, trimmed
  std::string standard;     // `seri_padrao_nfse`, trimmed, letter case kept
  std::string rps_number;   // `fiex_nfse_numero_rps`, trimmed
  std::string group;        // `fiex_grupo_fiou_fkey`, trimmed
};
std::optional<ServiceDocument> service_document(db::Connection& conn, const std::string& key);

// The NFS-e printed: status '4' and `fiou_nfe_danfe` 1; a cancelled document ('6') keeps its
// status and only gets the print mark.
void mark_nfse_printed(db::Connection& conn, const std::string& key);

struct RentalTitle {
  std::optional<vb::DateTime> due;
  db::Value value;
};
// Every receivable title of the document, by first due date and key.
std::vector<RentalTitle> rental_titles(db::Connection& conn, const std::string& key);

}  // namespace invoicing::printing
