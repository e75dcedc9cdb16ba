// What the NF-e sender reads and writes in the database: the branch's transmission settings
// (the certificate's password and the CSC token through the secret-setting routine, never in
// clear), the document's NF-e facts, the access key it is sent with, the batch numbers and the
// event rows it sends. Every answer of the authority reaches the document rows through the
// transmitter's return files and the return pass, not here.
#pragma once

#include <cstdint>
#include <string>

#include "platform/db/connection.h"

namespace fiscal::nfe_transmission {

struct TransmissionSettings {
  std::string site;
  std::string folder;         // NFE_UNINFE_PATH: where the return files go
  std::string certificate;    // NFE_CERT_A1_ARQUIVO
  std::string password;       // NFE_CERT_A1_SENHA (deciphered)
  std::string csc_id;         // NFE_CSC_ID
  std::string csc;            // NFE_CSC_TOKEN (deciphered)
  std::string ca_file;        // NFE_WS_CA_ARQUIVO
  std::string time_zone;      // NFE_TIME_ZONE as an offset ("-03:00")
  bool synchronous = true;    // NFE_ENVIO_SINCRONO
  long timeout_seconds = 60;  // NFE_WS_TIMEOUT
  int receipt_tries = 3;      // NFE_WS_CONSULTAS_RECIBO
  int environment = 2;        // NFE_MODO_OPERACAO
};
TransmissionSettings transmission_settings(db::Connection& conn, const std::string& site);

// The offset of the time zone setting as the layouts write it: "-03:00" as it stands, a number
// of hours as the settings window keeps it ("-3", "-3,5") turned into "-03:00", "-03:30";
// "-03:00" (Brasília) when blank or unreadable.
std::string utc_offset(const std::string& setting);

// The secret settings' keys, for the settings page.
inline constexpr const char* kCertificateFile = "NFE_CERT_A1_ARQUIVO";
inline constexpr const char* kCertificatePassword = "NFE_CERT_A1_SENHA";
inline constexpr const char* kCscId = "NFE_CSC_ID";
inline constexpr const char* kCscToken = "NFE_CSC_TOKEN";

struct DocumentFacts {
  bool found = false;
  std::string site, month, access_key, receipt, protocol;
};
DocumentFacts document_facts(db::Connection& conn, const std::string& fiou_pkey);

void set_access_key(db::Connection& conn, const std::string& fiou_pkey, const std::string& key);

// What the mail of a document needs: its branch, month (yyyyMM), key, number, series model,
// stored authorised XML, the recipient's NF-e address and name (the distributor's for the
// default consumer's invoice of a distributor) and the issuer's name.
struct MailFacts {
  bool found = false;
  std::string site, month, access_key, number, model, xml, address, recipient, issuer;
  bool distributor = false;
};
MailFacts mail_facts(db::Connection& conn, const std::string& fiou_pkey);
// The document counts as e-mailed (`fiou_nfe_email` 1), so the workbench no longer lists it
// as pending.
void mark_emailed(db::Connection& conn, const std::string& fiou_pkey);

// A new batch number for the document, from the concurrency-safe numbering, in a transaction
// of its own.
std::int64_t new_batch(db::Connection& conn, const std::string& fiou_pkey);

struct EventFacts {
  bool found = false;
  std::string access_key, site, month, event_type, text, when, protocol;
  int sequence = 1;
};
EventFacts event_facts(db::Connection& conn, const std::string& fdov_pkey);

// The state's letters of an IBGE state code ("35" -> "SP") and back; empty when unknown.
std::string state_of_code(const std::string& code);
std::string code_of_state(const std::string& state);

// The state of a branch (`Site.site_stat` of its code), trimmed.
std::string branch_state(db::Connection& conn, const std::string& site);

}  // namespace fiscal::nfe_transmission
