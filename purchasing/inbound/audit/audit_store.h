// The store of the fiscal audit of one inbound document: the header, the emitter's address,
// the fiscal models and the items with their credited taxes as the audit screen shows them,
// and the one transaction that saves the audit. The save locks the document, refuses when
// another workstation changed what the screen shows since it was read (its fingerprint), and
// checks the user's rights before it writes.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"

namespace db {
class Connection;
}

namespace purchasing::audit {

inline constexpr const char* kInboundForm = "frm_Fiscal_Document_In_Maint";
inline constexpr const char* kProductForm = "frmProduct_New";
inline constexpr const char* kNoAuditRightText =
    "Você não possui permissão para alterar notas fiscais de entrada.";
inline constexpr const char* kNoNcmRightText =
    "Você não possui permissão para alterar o NCM de produtos.";
inline constexpr const char* kChangedText =
    "Esta nota fiscal foi alterada em outra estação depois de aberta nesta tela. Nada foi "
    "gravado: feche a auditoria e abra-a novamente.";
inline constexpr const char* kMissingText = "A nota fiscal não existe mais. Nada foi gravado.";

struct AuditHeader {
  std::string cust_pkey, dist_pkey;  // trimmed; one of them filled
  std::string cust_desc, dist_desc;  // trimmed
  std::string fimo_fkey;
  bool simples_nacional = false;
  vb::Currency valu;
  std::string serie, numero, memo, chave_acesso, protocolo, xml_filename;  // trimmed
  bool validado = false;
  std::string fingerprint;  // what the save compares to find a change made meanwhile
};
std::optional<AuditHeader> read_header(const std::string& fiin_pkey);

// The emitter's address and documents, from the supplier when its key is given, else from the
// customer. `ente` is the person kind (0 natural, 1 legal), none when the register has none.
struct EmitterAddress {
  std::string endereco, numero, complemento, cep, bairro, cidade, uf, pais;
  std::string cnpj_cpf, ie_rg, im, suframa;
  std::optional<long> ente;
};
std::optional<EmitterAddress> read_emitter(const std::string& cust_pkey,
                                           const std::string& dist_pkey);

struct ModelEntry {
  std::string key, desc, sigla;
};
// The fiscal models, the model "0" (no model) first, then by description.
std::vector<ModelEntry> read_models();

// The ICMS rate of the document's first item (by key); 0 without items.
double first_item_icms_rate(const std::string& fiin_pkey);

// One credited tax of an item: its situation code, base, rate and credit.
struct TaxCredit {
  std::string cst;
  double base = 0, rate = 0, credit = 0;
};

// One item of the document as the audit grid shows it.
struct AuditItem {
  std::string fiit_pkey;
  std::string movement;  // movement code, " - ", description
  std::string cfop, code, desc, ncm, unit;
  double qty = 0, unit_price = 0;
  std::string origin;
  TaxCredit icms, ipi, pis, cofins;
};

// What the validation reads of an item's product register (trimmed).
struct ItemProduct {
  bool service = false;
  std::string sped_type, account, origin;
};

// The emitter's country and city as the header's validation looks them up: the country's BACEN
// code (empty when not registered) and how many cities of that name the state has.
struct PlaceFacts {
  std::string country, city, uf;  // what was looked up: trimmed, the state in capitals
  std::string bacen;
  double cities = 0;
};

// The document as the audit screen opens it, in two reads: the header with the fingerprint,
// its emitter (as read_emitter and emitter_document give it), the emitter's place and, for a
// Simples document, the first item's ICMS rate (0 for another); then the items (those whose
// product or movement type is missing are left out) with their products, in key order, and
// the CFOPs the items bear.
struct AuditDocument {
  AuditHeader header;  // its fingerprint whole once the items are read
  std::optional<EmitterAddress> emitter;
  std::string emitter_doc;  // as stored, untrimmed
  PlaceFacts place;
  double first_icms_rate = 0;
  std::vector<AuditItem> items;
  std::unordered_map<std::string, ItemProduct> products;  // by item key
  std::set<std::string> cfops;                            // of every item, as stored; none empty
  // With items handed to a caller (read_items): its k-th entry is the position, among the
  // items handed, of the k-th item by key.
  std::vector<std::size_t> order;
};
std::optional<AuditDocument> read_document(const std::string& fiin_pkey);
// The same in two steps: the header read, then the items, each shown one handed to `item` as
// it arrives (in the order the server sends them) rather than kept in `items`, while the
// server reads the next ones.
std::optional<AuditDocument> read_head(const std::string& fiin_pkey);
void read_items(AuditDocument& document, const std::string& fiin_pkey,
                const std::function<void(const AuditItem&)>& item);
// The same in one round trip with `more`, statements of the screen's other parts, whose rows
// are handed after the items' (see db::Connection::each_row_together).
// `meanwhile` runs while the server starts answering, before the first item is handed.
std::optional<AuditDocument> read_head_and_items(const std::string& fiin_pkey,
                                                 const std::function<void(const AuditItem&)>& item,
                                                 std::span<const db::Connection::Rows> more,
                                                 const std::function<void()>& meanwhile = {});

// A complementary information code (register 0450) and one linked to the document (C110).
struct InfoCode {
  long id = 0;
  std::string codigo, descricao;
};
struct LinkedInfo {
  InfoCode code;
  std::string complemento;
};
// The document's stored links as a statement for read_head_and_items, its rows added to `out`;
// `fiin_pkey` is held until the statement ran.
db::Connection::Rows linked_info_rows(const db::Value& fiin_pkey, std::vector<LinkedInfo>& out);
std::optional<InfoCode> find_info_code(const std::string& codigo);
std::optional<InfoCode> find_info_code(long id);

// What the audit saves.
struct AuditSave {
  std::string fiin_pkey;
  std::string fingerprint;  // as read with the header
  std::string serie, fimo_fkey, memo, chave_acesso;
  std::optional<bool> simples_nacional;  // none: left as stored
  bool validado = false;
  struct Item {
    std::string fiit_pkey, cfop, origin;
    TaxCredit icms, ipi, pis, cofins;
  };
  std::vector<Item> items;
  // NCMs typed on the grid: item key and NCM, written to the item's product.
  std::vector<std::pair<std::string, std::string>> ncm_changes;
  // The document's complementary information codes, replacing the stored ones.
  std::vector<LinkedInfo> info;
};

enum class SaveResult { Saved, NoRight, NoNcmRight, Changed, Missing };

// Saves in one transaction on the session's connection; nothing is written unless Saved.
// Database errors reach the caller with the transaction rolled back.
SaveResult save_audit(const AuditSave& audit);

}  // namespace purchasing::audit
