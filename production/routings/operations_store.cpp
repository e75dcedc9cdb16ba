#include "production/routings/operations_store.h"

#include <span>
#include <stdexcept>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"

namespace production::routings {
namespace {

db::Connection& conn() { return Session().Connection(); }

db::Value text_or_null(const std::string& text) {
  return text.empty() ? db::Value::null() : db::Value(text);
}
db::Value bit(bool on) { return db::Value(on ? 1 : 0); }

// The direct children of $1 ("" for the top level), by the shape of their classification.
constexpr const char* kChildren =
    "oper_classification IS NOT NULL AND CASE WHEN $1::text = ''"
    " THEN position('.' in oper_classification::text) = 0"
    " ELSE left(oper_classification::text, length($1::text) + 1) = $1::text || '.'"
    " AND position('.' in substr(oper_classification::text, length($1::text) + 2)) = 0 END";

// $1 itself and everything below it.
constexpr const char* kSubtree =
    "(oper_classification = $1::text OR left(oper_classification::text, length($1::text) + 1)"
    " = $1::text || '.')";

// The number after the highest three-digit last segment of the children of $1.
constexpr const char* kNextSegment =
    "SELECT COALESCE(MAX(CASE WHEN regexp_replace(oper_classification::text, '^.*[.]', '')"
    " ~ '^[0-9]+$' THEN regexp_replace(oper_classification::text, '^.*[.]', '')::integer END),"
    " 0) + 1 FROM Operations_And_Activities WHERE ";

std::string with_parent(const std::string& parent, long number) {
  std::string segment = std::to_string(number);
  while (segment.size() < 3) segment.insert(segment.begin(), '0');
  return parent.empty() ? segment : parent + "." + segment;
}

long next_segment(const std::string& parent) {
  db::Recordset rs = conn().open(std::string(kNextSegment) + kChildren, {db::Value(parent)});
  return rs.Fields(0).Value().to_long();
}

std::vector<db::Value> operation_values(const Operation& op) {
  return {db::Value(vb::Trim(op.desc)),
          text_or_null(vb::Trim(op.memo)),
          bit(op.coletor),
          bit(op.nao_produtiva),
          bit(op.bloqueio),
          bit(op.retrabalho),
          bit(op.ignorar_copia),
          text_or_null(op.service_product_key),
          bit(op.info_lotes),
          bit(op.apontamento_livre),
          db::Value(op.tempo_minimo_anterior),
          text_or_null(op.url),
          bit(op.inativo)};
}

}  // namespace

std::vector<OperationNode> load_operation_tree(const std::string& filter) {
  const std::string f = vb::Trim(filter);
  // The rows come in the order of the tree's index (classification byte by byte, then key); the
  // filter on the name is asked only when there is one, and the texts are trimmed here.
  std::string sql =
      "SELECT oper_pkey, oper_classification, oper_desc, COALESCE(oper_bloqueio, 0) <> 0"
      " FROM Operations_And_Activities WHERE oper_classification IS NOT NULL";
  std::vector<db::Value> params;
  if (!f.empty()) {
    sql += " AND strpos(lower(COALESCE(oper_desc::text, '')), lower($1::text)) > 0";
    params.emplace_back(f);
  }
  sql += " ORDER BY (oper_classification::text) COLLATE \"C\", oper_pkey";
  db::Recordset rs = conn().open(sql, std::span<const db::Value>(params));
  std::vector<OperationNode> out;
  out.reserve(static_cast<std::size_t>(rs.RecordCount()));
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::text_of(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2),
                   rs.Fields(3).Value().to_bool()});
  }
  return out;
}

std::optional<StoredOperation> load_operation(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT btrim(COALESCE(oper_classification::text, '')), btrim(COALESCE(oper_desc::text, '')),"
      " btrim(COALESCE(oper_memo::text, '')), COALESCE(oper_coletor, 0) <> 0,"
      " COALESCE(oper_operacao_nao_produtiva, 0) <> 0, COALESCE(oper_bloqueio, 0) <> 0,"
      " COALESCE(oper_op_retrabalho, 0) <> 0, COALESCE(oper_ignorar_copia, 0) <> 0,"
      " COALESCE(oper_apontamento_livre, 0) <> 0, COALESCE(oper_info_lotes, 0) <> 0,"
      " COALESCE(oper_inativo, 0) <> 0, trunc(COALESCE(oper_tempo_minimo_anterior, 0), 2),"
      " btrim(COALESCE(oper_consulta_externa_url::text, '')),"
      " COALESCE(oper_servico_prod_fkey::text, '')"
      " FROM Operations_And_Activities WHERE oper_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  StoredOperation s;
  s.classification = core::text_of(rs, 0);
  Operation& o = s.fields;
  o.desc = core::text_of(rs, 1);
  o.memo = core::text_of(rs, 2);
  bool* flags[] = {&o.coletor,       &o.nao_produtiva,     &o.bloqueio,   &o.retrabalho,
                   &o.ignorar_copia, &o.apontamento_livre, &o.info_lotes, &o.inativo};
  for (int i = 0; i < 8; ++i) *flags[i] = rs.Fields(3 + i).Value().to_bool();
  o.tempo_minimo_anterior = rs.Fields(11).Value().to_currency();
  o.url = core::text_of(rs, 12);
  o.service_product_key = core::text_of(rs, 13);
  return s;
}

std::string next_classification(const std::string& parent) {
  const std::string p = vb::Trim(parent);
  return with_parent(p, next_segment(p));
}

AddedOperation add_operation(const std::string& parent, const Operation& op) {
  const std::string p = vb::Trim(parent);
  db::Connection& c = conn();
  Marn_Generic::TransactionScope tx("frmOperations_and_Activities.cmdAdicionar_Click()");
  core::lock_numbering(c, "Operations_And_Activities");
  const long number = next_segment(p);
  if (number > 999) {
    throw std::runtime_error(
        "Este nível já possui 999 operações ou atividades; inclua a nova em outro nível.");
  }
  const std::string classification = with_parent(p, number);
  std::vector<db::Value> values = operation_values(op);
  values.insert(values.begin(), db::Value(classification));
  db::Recordset rs = c.open(
      "INSERT INTO Operations_And_Activities (oper_id, oper_pkey, oper_classification, oper_desc,"
      " oper_analitic, oper_memo, oper_coletor, oper_operacao_nao_produtiva, oper_bloqueio,"
      " oper_op_retrabalho, oper_ignorar_copia, oper_servico_prod_fkey, oper_info_lotes,"
      " oper_apontamento_livre, oper_tempo_minimo_anterior, oper_consulta_externa_url,"
      " oper_inativo)"
      " SELECT COALESCE(MAX(oper_id), 0) + 1, NEWID(), $1, $2, 1, $3, $4, $5, $6, $7, $8, $9,"
      " $10, $11, trunc($12::numeric, 2), $13, $14 FROM Operations_And_Activities"
      " RETURNING oper_pkey",
      values);
  AddedOperation added{core::text_of(rs, 0), classification};
  tx.commit();
  return added;
}

std::int64_t update_operation(const std::string& key, const Operation& op) {
  std::vector<db::Value> values = operation_values(op);
  values.insert(values.begin(), db::Value(key));
  return conn().execute(
      "UPDATE Operations_And_Activities SET oper_desc = $2, oper_memo = $3, oper_coletor = $4,"
      " oper_operacao_nao_produtiva = $5, oper_bloqueio = $6, oper_op_retrabalho = $7,"
      " oper_ignorar_copia = $8, oper_servico_prod_fkey = $9, oper_info_lotes = $10,"
      " oper_apontamento_livre = $11, oper_tempo_minimo_anterior = trunc($12::numeric, 2),"
      " oper_consulta_externa_url = $13, oper_inativo = $14 WHERE oper_pkey = $1",
      values);
}

std::vector<std::string> subtree_uses(const std::string& classification) {
  struct Use {
    const char* table;
    const char* column;
    const char* caption;
  };
  static constexpr Use kUses[] = {
      {"Process_Flow", "prfl_oper_fkey", "rotas críticas"},
      {"Process_Flow_Report", "flcr_oper_fkey", "fichas circulantes"},
      {"Our_Equipments_Activities", "ouop_oper_fkey", "equipamentos"},
      {"Techinical_Production_Activities", "tpop_oper_fkey", "operadores"},
      {"Production_Order_Moviment_Detail", "prmd_oper_fkey", "apontamentos de produção"},
  };
  std::vector<std::string> out;
  db::Connection& c = conn();
  for (const Use& use : kUses) {
    db::Recordset present = c.open(
        "SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema()"
        " AND table_name = lower($1) AND column_name = lower($2)",
        {db::Value(use.table), db::Value(use.column)});
    if (present.EOF_()) continue;
    // Table and column names come from the list above, never from input.
    db::Recordset used =
        c.open(std::string("SELECT 1 FROM ") + use.table + " u WHERE u." + use.column +
                   " IN (SELECT oper_pkey FROM Operations_And_Activities"
                   " WHERE " +
                   kSubtree + ") LIMIT 1",
               {db::Value(vb::Trim(classification))});
    if (!used.EOF_()) out.emplace_back(use.caption);
  }
  return out;
}

std::int64_t remove_operation_subtree(const std::string& classification) {
  const std::string code = vb::Trim(classification);
  if (code.empty()) return 0;
  db::Connection& c = conn();
  Marn_Generic::TransactionScope tx("frmOperations_and_Activities.cmdRemover_Click()");
  const std::string operations =
      std::string("SELECT oper_pkey FROM Operations_And_Activities WHERE ") + kSubtree;
  const std::string fields =
      "SELECT cttr_pkey FROM Custom_Attributes WHERE cttr_oper_fkey IN (" + operations + ")";
  c.execute("DELETE FROM Custom_Attributes_Values WHERE catv_cttr_fkey IN (" + fields + ")",
            {db::Value(code)});
  c.execute("DELETE FROM Custom_Attributes_Defaults WHERE cadf_cttr_fkey IN (" + fields + ")",
            {db::Value(code)});
  c.execute("DELETE FROM Custom_Attributes WHERE cttr_oper_fkey IN (" + operations + ")",
            {db::Value(code)});
  c.execute(
      "DELETE FROM Operations_and_Activities_Product WHERE operp_oper_fkey IN (" + operations + ")",
      {db::Value(code)});
  const std::int64_t removed = c.execute(
      std::string("DELETE FROM Operations_And_Activities WHERE ") + kSubtree, {db::Value(code)});
  tx.commit();
  return removed;
}

std::vector<LinkedProduct> linked_products(const std::string& oper_key) {
  db::Recordset rs = conn().open(
      "SELECT btrim(COALESCE(prod_bar__code::text, '')), COALESCE(prod_desc::text, ''),"
      " operp_prod_fkey FROM Operations_and_Activities_Product"
      " INNER JOIN Product ON operp_prod_fkey = prod_pkey WHERE operp_oper_fkey = $1"
      " ORDER BY prod_bar__code, prod_pkey",
      {db::Value(oper_key)});
  std::vector<LinkedProduct> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2)});
  }
  return out;
}

void link_product(const std::string& oper_key, const std::string& prod_key) {
  db::Connection& c = conn();
  Marn_Generic::TransactionScope tx(
      "frmOperations_and_Activities_Add.cmdAdicionar_Produto_Click()");
  // The unique index on the product makes a second workstation wait here and then move the
  // link, never add a second one.
  c.execute("DELETE FROM Operations_and_Activities_Product WHERE operp_prod_fkey = $1",
            {db::Value(prod_key)});
  c.execute(
      "INSERT INTO Operations_and_Activities_Product (operp_oper_fkey, operp_prod_fkey)"
      " VALUES ($1, $2) ON CONFLICT (operp_prod_fkey) DO UPDATE SET operp_oper_fkey = $1",
      {db::Value(oper_key), db::Value(prod_key)});
  tx.commit();
}

void unlink_product(const std::string& oper_key, const std::string& prod_key) {
  conn().execute(
      "DELETE FROM Operations_and_Activities_Product WHERE operp_oper_fkey = $1"
      " AND operp_prod_fkey = $2",
      {db::Value(oper_key), db::Value(prod_key)});
}

namespace {
std::optional<ServiceProduct> service_product(const char* column, const std::string& value) {
  db::Recordset rs =
      conn().open(std::string("SELECT prod_pkey, btrim(COALESCE(prod_bar__code::text, '')),"
                              " btrim(COALESCE(prod_desc::text, '')) FROM Product WHERE ") +
                      column + " = $1 AND prod_service = 1 ORDER BY prod_pkey LIMIT 1",
                  {db::Value(value)});
  if (rs.EOF_()) return std::nullopt;
  return ServiceProduct{core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2)};
}
}  // namespace

std::optional<ServiceProduct> service_product_by_code(const std::string& code) {
  if (vb::Trim(code).empty()) return std::nullopt;
  return service_product("prod_bar__code", vb::Trim(code));
}
std::optional<ServiceProduct> service_product_by_key(const std::string& key) {
  if (key.empty()) return std::nullopt;
  return service_product("prod_pkey", key);
}

std::vector<DictionaryField> dictionary(const std::string& oper_key) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(cttr_name::text, ''), CASE upper(cttr_type::text) WHEN 'S' THEN 'Texto'"
      " WHEN 'N' THEN 'Numérico' WHEN 'D' THEN 'Data e Hora' WHEN 'B' THEN 'Verdadeiro ou Falso'"
      " ELSE '?? ERRO ??' END, CASE cttr_inicio_apontamento WHEN 1 THEN 'Início' ELSE 'Fim' END,"
      " cttr_pkey FROM Custom_Attributes WHERE cttr_oper_fkey = $1 ORDER BY cttr_name, cttr_pkey",
      {db::Value(oper_key)});
  std::vector<DictionaryField> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back(
        {core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2), core::text_of(rs, 3)});
  }
  return out;
}

void rename_field(const std::string& field_key, const std::string& name) {
  conn().execute("UPDATE Custom_Attributes SET cttr_name = $2 WHERE cttr_pkey = $1",
                 {db::Value(field_key), db::Value(vb::Trim(name))});
}

void remove_field(const std::string& field_key) {
  db::Connection& c = conn();
  Marn_Generic::TransactionScope tx("frmOperations_and_Activities_Add.cmdRemover_Click()");
  c.execute("DELETE FROM Custom_Attributes_Values WHERE catv_cttr_fkey = $1",
            {db::Value(field_key)});
  c.execute("DELETE FROM Custom_Attributes_Defaults WHERE cadf_cttr_fkey = $1",
            {db::Value(field_key)});
  c.execute("DELETE FROM Custom_Attributes WHERE cttr_pkey = $1", {db::Value(field_key)});
  tx.commit();
}

std::vector<DefaultValue> default_values(const std::string& field_key) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(cadf_value::text, ''), cadf_pkey FROM Custom_Attributes_Defaults"
      " WHERE cadf_cttr_fkey = $1 ORDER BY cadf_value, cadf_pkey",
      {db::Value(field_key)});
  std::vector<DefaultValue> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({core::text_of(rs, 0), core::text_of(rs, 1)});
  return out;
}

void add_default_value(const std::string& field_key, const std::string& value) {
  conn().execute(
      "INSERT INTO Custom_Attributes_Defaults (cadf_pkey, cadf_cttr_fkey, cadf_value)"
      " VALUES (NEWID(), $1, $2)",
      {db::Value(field_key), db::Value(vb::Trim(value))});
}

void remove_default_value(const std::string& default_key) {
  conn().execute("DELETE FROM Custom_Attributes_Defaults WHERE cadf_pkey = $1",
                 {db::Value(default_key)});
}

}  // namespace production::routings
