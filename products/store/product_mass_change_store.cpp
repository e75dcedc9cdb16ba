#include "products/store/product_mass_change_store.h"

#include <algorithm>
#include <set>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"
#include "products/store/price_logs.h"

namespace products::mass_change {

namespace {

constexpr const char* kSource = "frmProduct_Mass_Change.cmdSalvar_Click()";
// Products written per round of statements: the progress moves between rounds.
constexpr std::size_t kRound = 500;

constexpr const char* kProductColumns[] = {
    "prod_type",           "prod_fal3_fkey",       "prod_fact_fkey",
    "prod_fisc_clas",      "prod_tipr_fkey",       "prod_tpgir_id",
    "prod_unit",           "prod_localizacao",     "prod_min__qty",
    "prod_max__qty",       "prod_peso_liquido",    "prod_peso_bruto",
    "prod_sel1_comis",     "prod_sel2_comis",      "prod_defa_tax1",
    "prod_defa_tax1_base", "prod_trib_situ_a",     "prod_trib_situ",
    "prod_defa_tax2",      "prod_csti_fkey",       "prod_aliquota_pis",
    "prod_cstp_fkey",      "prod_aliquota_cofins", "prod_cstc_fkey",
    "prod_pv_prpf_fkey",   "prod_perc_iva",        "prod_comprado",
    "prod_fabricado",      "prod_spti_fkey",       "prod_cc_bloco_h",
    "prod_memo",           "prod_cson_fkey",       "prod_desc_tecn",
    "prod_memo_alerta",    "prod_memo_producao",   "prod_cest",
    "prod_lead_time",      "prod_ferra_id"};

constexpr const char* kPriceColumns[] = {"prod_sell_price", "prod_sell_pric2", "prod_sell_pric3",
                                         "prod_sell_pric4"};
constexpr const char* kMarkupColumns[] = {"prod_gain_perc", "prod_gain_per2", "prod_gain_per3",
                                          "prod_gain_per4"};

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

std::string param(std::size_t n) { return "$" + std::to_string(n); }

std::vector<Choice> code_entries(db::Connection& conn, const std::string& sql, bool trim_desc) {
  std::vector<Choice> out;
  for (db::Recordset rs = conn.open(sql); !rs.EOF_(); rs.MoveNext()) {
    const std::string code = core::text_of(rs, 0);
    const std::string desc = trim_desc ? core::trimmed(rs, 1) : core::text_of(rs, 1);
    out.push_back({code + " - " + desc, code});
  }
  return out;
}

// A value bound for a column: a number or integer cast on the server, NULL written as such.
std::string bound(const ColumnValue& v, std::vector<db::Value>& params) {
  if (v.kind == ColumnValue::Kind::Null) return "NULL";
  params.push_back(db::Value(v.value));
  switch (v.kind) {
    case ColumnValue::Kind::Number:
      return param(params.size()) + "::numeric";
    case ColumnValue::Kind::Integer:
      return param(params.size()) + "::integer";
    default:
      return param(params.size());
  }
}

Found found_of(db::Recordset& rs) {
  return {core::text_of(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)};
}

std::optional<Found> find_one(db::Connection& conn, const std::string& sql,
                              const std::string& key) {
  db::Recordset rs = conn.open(sql, {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return found_of(rs);
}

// The listed keys once each, in key order: the order the rows are locked in.
std::vector<std::string> lock_products(db::Connection& conn, const std::vector<std::string>& keys) {
  return core::first_column(conn.open(
      "SELECT prod_pkey FROM Product WHERE prod_pkey = ANY($1::citext[]) ORDER BY prod_pkey"
      " FOR UPDATE",
      {db::Value(core::text_array(keys))}));
}

void write_columns(db::Connection& conn, const std::string& keys, const Change& change) {
  std::vector<db::Value> params{db::Value(keys), db::Value(Session().UserKey)};
  std::string sql =
      "UPDATE Product SET prod_expo_date = NULL, prod_upda_date = GETDATE(), prod_cuse_fkey = $2";
  for (const ColumnValue& v : change.columns) {
    if (!is_product_column(v.column)) throw std::logic_error("coluna não permitida: " + v.column);
    sql += ", " + v.column + " = " + bound(v, params);
  }
  for (const PriceList& p : change.prices) {
    params.push_back(db::Value(p.price.to_string()));
    const std::string price = param(params.size()) + "::numeric";
    sql += std::string(", ") + kPriceColumns[p.list - 1] + " = " + price;
    // A product without a pre sale price has no markup over it: 0, as the product card keeps.
    if (p.sync_markup)
      sql += std::string(", ") + kMarkupColumns[p.list - 1] +
             " = CASE WHEN prod_pre_preco_venda > 0 THEN ((" + price +
             " / prod_pre_preco_venda) - 1) * 100.0 ELSE 0 END";
  }
  conn.execute(sql + " WHERE prod_pkey = ANY($1::citext[])", params);
}

void write_price_lists(db::Connection& conn, const std::vector<std::string>& keys,
                       const Change& change) {
  std::vector<PriceLogRow> rows;
  for (const std::string& k : keys)
    for (const PriceList& p : change.prices) rows.push_back({k, p.price, p.list});
  write_price_logs(conn, rows, log_source("Alteração Cadastral em Grupo"), kSource);
}

void write_formula_values(db::Connection& conn, const std::string& keys,
                          const std::vector<FormulaValue>& values) {
  conn.execute(
      "DELETE FROM Product_Price_Parameters WHERE pppr_prod_fkey = ANY($1::citext[])"
      " AND pppr_prpr_fkey IN (SELECT prpr_pkey FROM Price_Parameters JOIN"
      " Price_Parameters_Formula ON prpr_prpf_fkey = prpf_pkey WHERE prpf_tipo_formula = 'PV')",
      {db::Value(keys)});
  if (values.empty()) return;
  std::vector<std::string> params, numbers;
  for (const FormulaValue& v : values) {
    params.push_back(v.parameter);
    numbers.push_back(v.value);
  }
  conn.execute(
      "INSERT INTO Product_Price_Parameters (pppr_prod_fkey, pppr_prpr_fkey, pppr_valor)"
      " SELECT k, p, v::numeric FROM unnest($1::citext[]) AS k CROSS JOIN"
      " unnest($2::text[], $3::text[]) AS g(p, v) ON CONFLICT DO NOTHING",
      {db::Value(keys), db::Value(core::text_array(params)), db::Value(core::text_array(numbers))});
}

void write_histories(db::Connection& conn, const std::string& keys,
                     const std::vector<HistoryLink>& links) {
  conn.execute("DELETE FROM Product_Historicos_Fiscais WHERE prhi_prod_fkey = ANY($1::citext[])",
               {db::Value(keys)});
  if (links.empty()) return;
  std::vector<std::string> ids, uses, moves;
  for (const HistoryLink& l : links) {
    ids.push_back(std::to_string(l.history));
    uses.push_back(l.use);
    moves.push_back(l.move_type);
  }
  // Each product gets the rows in the list's order (the card lists them by prhi_seq).
  conn.execute(
      "INSERT INTO Product_Historicos_Fiscais (prhi_pkey, prhi_prod_fkey, prhi_hifs_id, prhi_uso,"
      " prhi_moty_fkey) SELECT NEWID(), k, h::integer, u, NULLIF(m, '')"
      " FROM unnest($1::citext[]) WITH ORDINALITY AS p(k, o) CROSS JOIN"
      " unnest($2::text[], $3::text[], $4::text[]) WITH ORDINALITY AS l(h, u, m, n)"
      " ORDER BY o, n ON CONFLICT DO NOTHING",
      {db::Value(keys), db::Value(core::text_array(ids)), db::Value(core::text_array(uses)),
       db::Value(core::text_array(moves))});
}

// Every quotation of the products gives way to one preferred quotation of the supplier, with
// no prices yet; the requisition releases that named a removed quotation go with it, as they do
// when one quotation is deleted.
void write_preferred_supplier(db::Connection& conn, const std::string& list,
                              const std::string& supplier) {
  db::Recordset links = conn.open(
      "SELECT 1 FROM information_schema.columns WHERE table_schema = current_schema()"
      " AND table_name = 'requisition_liberation' AND column_name = 'relh_proq_fkey'");
  if (!links.EOF_())
    conn.execute(
        "DELETE FROM Requisition_Liberation WHERE relh_proq_fkey IN (SELECT proq_pkey FROM"
        " Product_Quotation WHERE proq_prod_fkey = ANY($1::citext[]))",
        {db::Value(list)});
  conn.execute("DELETE FROM Product_Quotation WHERE proq_prod_fkey = ANY($1::citext[])",
               {db::Value(list)});
  // One number for the first product; the others follow it (the numbering lock is held until
  // the transaction ends, so no other workstation takes them meanwhile).
  const std::int64_t first =
      core::next_number(conn, {.table = "Product_Quotation", .column = "proq_id"});
  conn.execute(
      "INSERT INTO Product_Quotation (proq_pkey, proq_id, proq_regi_date, proq_data_cotacao,"
      " proq_prod_fkey, proq_dist_fkey, proq_sequ, proq_unit_pric, proq_ipi, proq_entrega,"
      " proq_cuse_fkey, proq_cust_sem_imposto, proq_icms, proq_preferencial, proq_qty,"
      " proq_desconto) SELECT NEWID(), $2::integer + o::integer - 1, GETDATE(), GETDATE(), k, $3,"
      " 1, 0, 0, 0, $4, 0, 0, true, 1, 0 FROM unnest($1::citext[]) WITH ORDINALITY AS p(k, o)"
      " ORDER BY o",
      {db::Value(list), db::Value(first), db::Value(supplier), db::Value(Session().UserKey)});
}

void write_log(db::Connection& conn, const std::string& keys, const std::string& text) {
  conn.execute(
      "INSERT INTO Product_Log_Descritivo (prlgd_prod_fkey, prlgd_cuse_fkey, prlgd_data,"
      " prlgd_descricao) SELECT k, $2, GETDATE(), $3 FROM unnest($1::citext[]) WITH ORDINALITY"
      " AS p(k, o) ORDER BY o",
      {db::Value(keys), db::Value(Session().UserKey), db::Value(text)});
}

void write_extension(db::Connection& conn, const std::string& keys,
                     const std::vector<ColumnValue>& values) {
  std::vector<db::Value> params{db::Value(keys)};
  std::string columns, selected, updates;
  for (const ColumnValue& v : values) {
    if (!is_extension_column(v.column)) throw std::logic_error("coluna não permitida: " + v.column);
    std::string value = bound(v, params);
    if (v.kind == ColumnValue::Kind::Null && v.column.find("datetime") != std::string::npos)
      value = "NULL::timestamp";
    else if (v.column.find("datetime") != std::string::npos)
      value += "::timestamp";
    columns += ", " + v.column;
    selected += ", " + value;
    updates += std::string(updates.empty() ? "" : ", ") + v.column + " = EXCLUDED." + v.column;
  }
  conn.execute("INSERT INTO Product_Extensao (prext_pkey, prext_prod_fkey" + columns +
                   ") SELECT NEWID(), k" + selected +
                   " FROM unnest($1::citext[]) AS k ON CONFLICT (prext_prod_fkey) DO UPDATE SET " +
                   updates,
               params);
}

}  // namespace

ChoiceLists load_choice_lists(db::Connection& conn) {
  ChoiceLists l;
  l.units =
      code_entries(conn, "SELECT unme_pkey, unme_desc FROM Unit_Measure ORDER BY unme_desc", true);
  l.product_types =
      code_entries(conn, "SELECT tipr_code, tipr_desc FROM Product_Type ORDER BY tipr_code", true);
  l.turnover_types = code_entries(
      conn, "SELECT tpgir_id, tpgir_nome FROM Tipo_Giro_Estoque ORDER BY tpgir_id", true);
  l.origins = code_entries(
      conn, "SELECT stra_pkey, stra_desc FROM Situacao_Tributaria_A ORDER BY stra_pkey", true);
  l.icms_situations = code_entries(
      conn, "SELECT sitr_code, sitr_desc FROM Situacao_Tributaria ORDER BY sitr_code", true);
  l.pis_situations = code_entries(
      conn, "SELECT cstp_pkey, cstp_descricao FROM Situacao_Tributaria_PIS ORDER BY cstp_pkey",
      false);
  l.cofins_situations = code_entries(conn,
                                     "SELECT cstc_pkey, cstc_descricao FROM"
                                     " Situacao_Tributaria_COFINS ORDER BY cstc_pkey",
                                     false);
  l.ipi_situations = code_entries(
      conn, "SELECT csti_pkey, csti_descricao FROM Situacao_Tributaria_IPI ORDER BY csti_pkey",
      false);
  l.sped_types = code_entries(
      conn, "SELECT spti_pkey, spti_desc FROM SPED_Tipo_Item ORDER BY spti_pkey", false);
  l.csosn = code_entries(
      conn, "SELECT cson_pkey, cson_desc FROM Simples_Nacional_CSON ORDER BY cson_pkey", true);
  for (db::Recordset rs = conn.open("SELECT COALESCE(ferra_nome, ferra_desc), ferra_id FROM"
                                    " Ferramentas ORDER BY COALESCE(ferra_nome, ferra_desc),"
                                    " ferra_id");
       !rs.EOF_(); rs.MoveNext())
    l.tools.push_back({core::trimmed(rs, 0), core::text_of(rs, 1)});
  for (db::Recordset rs = conn.open("SELECT moty_code, moty_desc FROM Moviment_Type WHERE "
                                    "moty_venda = 1 ORDER BY moty_code");
       !rs.EOF_(); rs.MoveNext())
    l.sale_moves.push_back(
        {core::text_of(rs, 0) + " - " + core::trimmed(rs, 1), vb::Left(core::text_of(rs, 0), 4)});
  for (db::Recordset rs = conn.open("SELECT hifs_code, hifs_nome, hifs_desc, hifs_id FROM "
                                    "Historicos_Fiscais ORDER BY hifs_id");
       !rs.EOF_(); rs.MoveNext()) {
    const std::string name = core::trimmed(rs, 1);
    l.histories.push_back({core::text_of(rs, 0) + (name.empty() ? "" : " - " + name) + " [" +
                               core::trimmed(rs, 2) + "]",
                           core::text_of(rs, 3)});
  }
  for (db::Recordset rs =
           conn.open("SELECT prpf_formula_name, prpf_pkey FROM Price_Parameters_Formula"
                     " WHERE prpf_tipo_formula = 'PV' ORDER BY prpf_formula_name, prpf_pkey");
       !rs.EOF_(); rs.MoveNext())
    l.formulas.push_back({core::trimmed(rs, 0), core::text_of(rs, 1)});
  return l;
}

std::map<std::string, std::string> extension_names(db::Connection& conn) {
  std::map<std::string, std::string> out;
  for (db::Recordset rs = conn.open(
           "SELECT lower(prexd_campo::text), prexd_campo_nome FROM Product_Extensao_Dicionario");
       !rs.EOF_(); rs.MoveNext())
    out[core::text_of(rs, 0)] = core::trimmed(rs, 1);
  return out;
}

std::vector<FormulaParameter> formula_parameters(db::Connection& conn,
                                                 const std::string& formula_key) {
  std::vector<FormulaParameter> out;
  for (db::Recordset rs = conn.open(
           "SELECT prpr_pkey, prpr_name, prpr_format, prpr_formula_name FROM Price_Parameters"
           " WHERE prpr_prpf_fkey = $1 ORDER BY prpr_order, prpr_pkey",
           {db::Value(formula_key)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back(
        {core::text_of(rs, 0), core::trimmed(rs, 1), core::text_of(rs, 2), core::text_of(rs, 3)});
  return out;
}

std::optional<Found> find_factory(db::Connection& conn, const std::string& key) {
  return find_one(conn, "SELECT fact_pkey, fact_code, fact_desc FROM Factory WHERE fact_pkey = $1",
                  key);
}
std::optional<Found> find_family(db::Connection& conn, const std::string& key) {
  return find_one(conn,
                  "SELECT fal3_pkey, substr(fal3_pkey::text, 3), fal3_desc FROM FamilyL3"
                  " WHERE fal3_pkey = $1",
                  key);
}
std::optional<Found> find_supplier(db::Connection& conn, const std::string& key) {
  return find_one(
      conn, "SELECT dist_pkey, dist_code, dist_desc FROM Distributor WHERE dist_pkey = $1", key);
}

std::vector<Found> product_labels(db::Connection& conn, const std::vector<std::string>& keys) {
  std::vector<Found> out;
  for (db::Recordset rs = conn.open(
           "SELECT p.prod_pkey, p.prod_bar__code, p.prod_desc FROM unnest($1::citext[])"
           " WITH ORDINALITY AS k(key, o) JOIN Product p ON p.prod_pkey = k.key ORDER BY k.o",
           {db::Value(core::text_array(keys))});
       !rs.EOF_(); rs.MoveNext())
    out.push_back(found_of(rs));
  return out;
}

bool is_product_column(const std::string& column) {
  const std::string c = lower(column);
  return std::any_of(std::begin(kProductColumns), std::end(kProductColumns),
                     [&](const char* k) { return c == k; });
}

bool is_extension_column(const std::string& column) {
  const std::string c = lower(column);
  for (const char* prefix : {"prext_varchar_", "prext_numeric_", "prext_datetime_"}) {
    const std::string p = prefix;
    if (c.size() != p.size() + 2 || c.compare(0, p.size(), p) != 0) continue;
    const int n = std::atoi(c.c_str() + p.size());
    if (std::isdigit(static_cast<unsigned char>(c[p.size()])) &&
        std::isdigit(static_cast<unsigned char>(c[p.size() + 1])) && n >= 1 && n <= 16)
      return true;
  }
  return false;
}

int apply(db::Connection& conn, const std::vector<std::string>& keys, const Change& change,
          const std::function<void(int)>& progress) {
  for (const PriceList& p : change.prices)
    if (p.list < 1 || p.list > 4) throw std::logic_error("lista de preço fora de 1 a 4");
  Marn_Generic::TransactionScope scope(conn, kSource);
  const std::vector<std::string> locked = lock_products(conn, keys);
  // The list's order for the rows written per product (logs, quotation numbers).
  std::vector<std::string> ordered;
  {
    std::set<std::string> present, seen;
    for (const std::string& k : locked) present.insert(lower(k));
    for (const std::string& k : keys)
      if (present.count(lower(k)) && seen.insert(lower(k)).second) ordered.push_back(k);
  }
  for (std::size_t from = 0; from < ordered.size(); from += kRound) {
    const std::vector<std::string> round(ordered.begin() + from,
                                         ordered.begin() + std::min(ordered.size(), from + kRound));
    const std::string list = core::text_array(round);
    if (change.product_group) {
      write_columns(conn, list, change);
      write_price_lists(conn, round, change);
      if (change.formula_values) write_formula_values(conn, list, *change.formula_values);
      if (change.histories) write_histories(conn, list, *change.histories);
      if (!change.preferred_supplier.empty())
        write_preferred_supplier(conn, list, change.preferred_supplier);
      if (!vb::Trim(change.log_text).empty()) write_log(conn, list, vb::Trim(change.log_text));
    }
    if (!change.extension.empty()) write_extension(conn, list, change.extension);
    if (progress) progress(static_cast<int>(from + round.size()));
  }
  scope.commit();
  return static_cast<int>(ordered.size());
}

}  // namespace products::mass_change
