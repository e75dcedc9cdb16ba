// The transmitter's folder of a branch and the return files it leaves there, in the structure
// of the official NF-e layouts for the tags the system reads. The NF-e module writes the files
// it shares with the return pass through these routines; the companion simulator writes them
// as the outside transmitter would and the tests build their fixtures with them, so all speak
// one layout.
//
// Folder layout (relative to the branch's transmitter folder):
//   Retorno/                      return files: <key>-num-lot.xml, <batch>-rec.xml|.err,
//                                 <receipt>-pro-rec.xml|.err, <key>-nfe.err, <key>-sit.xml|.err,
//                                 <key>-can.xml|.err, <key>-ret-env-canc|-cce.xml|.err
//   Enviado/Autorizados/yyyyMM/   <key>-procNFe.xml, <key>-procCancNFe.xml, events
//   Enviado/EmProcessamento/      <key>-nfe.xml while the authority processes it
//   nfse/Retorno/                 NFS-e returns
//   VoqMarn_Log/                  copies of processed return files (made by the installer,
//                                 never by the system)
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fiscal::nfe {

struct TransmitterFolder {
  std::filesystem::path root;

  std::filesystem::path retorno() const { return root / "Retorno"; }
  std::filesystem::path autorizados(std::string_view month) const {
    return root / "Enviado" / "Autorizados" / std::string(month);
  }
  std::filesystem::path em_processamento() const { return root / "Enviado" / "EmProcessamento"; }
  std::filesystem::path nfse_retorno() const { return root / "nfse" / "Retorno"; }
  std::filesystem::path log() const { return root / "VoqMarn_Log"; }
  // Creates the folders the transmitter keeps (the log folder only when asked).
  void create(bool with_log) const;
};

}  // namespace fiscal::nfe

namespace fiscal::nfe::transmitter {

// Writes a file whole: to a hidden temporary name first, then renamed, so that a reader never
// takes a file half-written.
void write_file(const std::filesystem::path& path, std::string_view text);

// The 44-digit access key: state code (2), yyMM (4), CNPJ (14), model (2), series (3), number
// (9), emission type (1), numeric code (8) and the modulo-11 check digit.
std::string access_key(int state_code, std::string_view yymm, std::string_view cnpj,
                       std::string_view model, int series, long long number, int emission_type,
                       long long numeric_code);
// The modulo-11 check digit of the first 43 digits.
int access_key_check_digit(std::string_view digits43);

// The authority's answer for one document (protNFe/infProt).
struct Protocol {
  std::string key;
  std::string cStat;
  std::string xMotivo;
  std::string dhRecbto;  // as written, "2019-05-10T10:20:30-03:00"
  std::string nProt;     // empty: no protocol element
  std::string digVal;
};

// What the authorised document shows of itself.
struct Document {
  std::string key;
  std::string model = "55";
  int series = 1;
  long long number = 1;
  std::string issued;  // dhEmi
  std::string total = "0.00";
  std::string recipient;
  std::string qr_code;  // model 65: the QR-code address, written in a CDATA section
};

// A registered event (procEventoNFe / retEvento).
struct Event {
  std::string key;
  std::string tpEvento = "110111";
  int nSeqEvento = 1;
  std::string cStat = "135";
  std::string xMotivo = "Evento registrado e vinculado a NF-e";
  std::string dhRegEvento;
  std::string nProt;
  std::string xJust;  // cancellation justification or correction text
};

// <key>-num-lot.xml: the batch the transmitter put the document in.
std::string num_lot_xml(std::string_view batch);
// <batch>-rec.xml: retEnviNFe, the batch received (103) or refused.
std::string batch_receipt_xml(std::string_view cStat, std::string_view xMotivo,
                              std::string_view dhRecbto, std::string_view nRec);
// <receipt>-pro-rec.xml: retConsReciNFe with one protNFe per document.
std::string receipt_result_xml(std::string_view nRec, const std::vector<Protocol>& protocols);
// <key>-procNFe.xml: nfeProc, the signed document with its protocol.
std::string proc_nfe_xml(const Document& doc, const Protocol& protocol);
// <key>-sit.xml: retConsSitNFe, the authority's view: the protocol, an optional cancellation
// block of the older layout (retCancNFe/infCanc) and the registered events.
std::string situation_xml(const Protocol& status, const std::optional<Protocol>& authorisation,
                          const std::optional<Protocol>& cancellation,
                          const std::vector<Event>& events);
// <key>-can.xml: retCancNFe, the answer to a cancellation by request.
std::string cancellation_xml(const Protocol& answer);
// <key>-procCancNFe.xml: procCancNFe, the cancellation with its answer.
std::string proc_canc_nfe_xml(const Protocol& answer, std::string_view justification);
// <key>-ret-env-canc.xml / -ret-env-cce.xml: retEnvEvento with the event's answer.
std::string event_return_xml(const Event& event);
// <key>_<tpEvento>_<seq>-procEventoNFe.xml: the event with its answer.
std::string proc_event_xml(const Event& event);

}  // namespace fiscal::nfe::transmitter
