// The pieces the steps of the return pass share (return_pass.cpp, return_pass_situation.cpp).
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "fiscal/nfe/nfe_xml.h"
#include "fiscal/nfe/return_pass.h"
#include "fiscal/nfe/transmitter_folder.h"
#include "platform/db/value.h"

namespace fiscal::nfe::detail {

// What became of a file a step took.
enum class Disposition {
  Move,        // applied: its writes are kept once it is in the log
  Leave,       // left in place for the next pass, nothing written
  Unreadable,  // did not parse: left in place and reported
  Delete,      // removed without a log copy (a failed removal ends the pass)
};

struct PassContext {
  TransmitterFolder folder;
  std::string branch;
  ReturnPassResult& result;
  std::string last_file;  // for the failure message
  int step = 0;
  std::optional<std::set<std::string>> denials;  // NFe_Stat's denial codes, read once a pass
};

// Takes each file of "Retorno" ending with `ending` (case-blind) that `skip` does not refuse,
// runs `apply` inside a transaction and disposes of the file as it answers.
void for_each_file(PassContext& pass, int step, std::string_view ending,
                   const std::function<bool(const std::string& name)>& skip,
                   const std::function<Disposition(const std::filesystem::path&)>& apply);

// The file name without `ending`, when it ends exactly so (letter case included); the whole
// name otherwise.
std::string stem(const std::filesystem::path& file, std::string_view ending);

// cStat, or cStat "-" xMotivo when both are there; empty without cStat.
std::string status_of(const XmlDocument& doc, std::size_t from = 0);
// A receipt time as a statement parameter: NULL when missing or not a valid date and time.
db::Value time_param(const XmlDocument& doc, std::size_t from = 0);
// Whether NFe_Stat marks the status's first three characters as a denial of use.
bool is_denial(PassContext& pass, const std::string& status);

struct KeyedDocument {
  std::string pkey;
  std::string month;  // fiou_date as yyyyMM
};
std::optional<KeyedDocument> document_by_key(const std::string& key);

// Stores "Enviado/Autorizados/<month>/<file_name>" into the document's XML columns (the
// authorised document, or with `cancellation` the cancellation) when the file is there; with
// `qr_code` the NFC-e QR code as well. False when the file is not there.
bool store_filed_xml(const PassContext& pass, const std::string& key, const KeyedDocument& doc,
                     const std::string& file_name, bool cancellation, bool qr_code);

// Steps 7 to 10 (situation and cancellation answers), step 11 (NFS-e returns) and the
// cancellation-event sweep.
void situation_steps(PassContext& pass);
void nfse_step(PassContext& pass);
void cancellation_sweep();

// The readers installed for this session.
struct PassReaders {
  EventTagReader events;
  std::vector<std::pair<std::string, NfseReturnReader>> nfse;
};
PassReaders& readers();

}  // namespace fiscal::nfe::detail
