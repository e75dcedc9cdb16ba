// The SQL of the operations and activities (`Operations_And_Activities`): the tree in one ordered
// query, the classification a new operation gets, adding, changing and removing operations, the
// products whose lot consumption is collected at an operation, and the operation's dictionary of
// custom fields with the default values of its text fields. Every value is a parameter.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"

namespace production::routings {

// One operation as the tree shows it, in classification order.
struct OperationNode {
  std::string key;
  std::string classification;  // trimmed
  std::string desc;            // trimmed
  bool blocking = false;       // oper_bloqueio: shown bold and red
};

// Every operation whose name holds `filter` (all for an empty one), ordered by classification.
std::vector<OperationNode> load_operation_tree(const std::string& filter);

// What the operation editor edits of one row.
struct Operation {
  std::string desc;
  std::string memo;
  bool coletor = false;
  bool nao_produtiva = false;
  bool bloqueio = false;
  bool retrabalho = false;
  bool ignorar_copia = false;
  bool apontamento_livre = false;
  bool info_lotes = false;
  bool inativo = false;
  vb::Currency tempo_minimo_anterior;  // minutes, two decimals
  std::string url;                     // as typed
  std::string service_product_key;     // "" for none
};

struct StoredOperation {
  std::string classification;
  Operation fields;
};
std::optional<StoredOperation> load_operation(const std::string& key);

// The code the next child of `parent` gets ("" for the top level): the highest sibling's last
// segment plus one, three digits.
std::string next_classification(const std::string& parent);

struct AddedOperation {
  std::string key;
  std::string classification;
};
// Inserts the operation under `parent` in one transaction under the operations' numbering
// lock: its classification and its `oper_id` are computed there, so two workstations never
// share one. Raises a Portuguese refusal when the level already holds 999 operations.
AddedOperation add_operation(const std::string& parent, const Operation& op);
// Rewrites the editable columns; rows changed.
std::int64_t update_operation(const std::string& key, const Operation& op);

// Where operations of a subtree are still in use, in the user's words; empty when nowhere.
std::vector<std::string> subtree_uses(const std::string& classification);
// Deletes the operation of the classification and everything below it, in one transaction,
// with the defaults, collected values and fields of their dictionaries and their product links.
// Rows of the operations deleted.
std::int64_t remove_operation_subtree(const std::string& classification);

// --- Linked products ----------------------------------------------------------------------

struct LinkedProduct {
  std::string code;  // trimmed bar code
  std::string desc;
  std::string key;
};
std::vector<LinkedProduct> linked_products(const std::string& oper_key);
// Links the product to the operation, dropping its link to any other, in one transaction.
void link_product(const std::string& oper_key, const std::string& prod_key);
void unlink_product(const std::string& oper_key, const std::string& prod_key);

// The service product of a bar code ("" when no service product has it).
struct ServiceProduct {
  std::string key;
  std::string code;
  std::string desc;
};
std::optional<ServiceProduct> service_product_by_code(const std::string& code);
std::optional<ServiceProduct> service_product_by_key(const std::string& key);

// --- Dictionary of custom fields ---------------------------------------------------------

struct DictionaryField {
  std::string name;
  std::string type;     // "Texto", "Numérico", "Data e Hora", "Verdadeiro ou Falso", "?? ERRO ??"
  std::string trigger;  // "Início" or "Fim"
  std::string key;
};
std::vector<DictionaryField> dictionary(const std::string& oper_key);
void rename_field(const std::string& field_key, const std::string& name);
// Deletes the field with the values collected for it and its default values, in one
// transaction.
void remove_field(const std::string& field_key);

struct DefaultValue {
  std::string value;
  std::string key;
};
std::vector<DefaultValue> default_values(const std::string& field_key);
void add_default_value(const std::string& field_key, const std::string& value);
void remove_default_value(const std::string& default_key);

}  // namespace production::routings
