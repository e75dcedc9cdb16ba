#include "products/browser/product_browser_query.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>

#include "core/session/session_context.h"
#include "platform/vb/strings.h"

namespace products::browser {

namespace {

using registers::browser_filters::ConditionBuilder;

// The columns the numeric filters compare, in the order of NumericField.
constexpr const char* kNumericColumns[kNumericFields] = {
    "prod_defa_tax1",  "prod_defa_tax1_base", "prod_defa_tax2",    "prod_defa_tax3",
    "prod_min__qty",   "prod_max__qty",       "prod_peso_liquido", "prod_peso_bruto",
    "prod_list_pric",  "prod_buy__pric",      "prod_sell_price",   "prod_sell_pric2",
    "prod_sell_pric3", "prod_sell_pric4",     "prod_gain_perc",    "prod_gain_per2",
    "prod_gain_per3",  "prod_gain_per4"};

// The operators the pick-only lists offer; any other text adds no condition.
bool known_operator(const std::string& op) {
  for (const char* o : {"=", ">", ">=", "<", "<=", "<>"})
    if (op == o) return true;
  return false;
}

// A begins-with LIKE pattern of typed text: "%" and "_" keep their meaning, a backslash
// stands for itself.
std::string starts_with_pattern(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') out += '\\';
    out += c;
  }
  return out + "%";
}

// "= ANY($n)" over the keys as one bound array.
std::string key_array(const std::vector<std::string>& keys) {
  std::string out = "{";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i) out += ',';
    out += '"';
    for (char c : keys[i]) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    out += '"';
  }
  return out + "}";
}

void key_list(ConditionBuilder& b, const char* column, const std::vector<std::string>& keys) {
  if (keys.empty()) return;
  b.add(std::string(column) + " = ANY({}::citext[])", key_array(keys));
}

// Products with (1) or without (0) a row in `table` whose `column` names them.
void tri_state(ConditionBuilder& b, TriState state, const char* table, const char* column) {
  if (state == 1) b.add(fmt::format("prod_pkey IN (SELECT {} FROM {})", column, table));
  if (state == 0)
    b.add(fmt::format("NOT EXISTS (SELECT 1 FROM {} x WHERE x.{} = prod_pkey)", table, column));
}

// The balance a balance filter compares. The stock columns come from the grid statement's
// balance join; with every warehouse they are sums, and a product without stock counts as 0.
std::string balance_expression(BalanceKind kind) {
  switch (kind) {
    case BalanceKind::Available:
      return "COALESCE(stoc_actu_qty, 0)";
    case BalanceKind::Reserved:
      return "COALESCE(stoc_lock_qty, 0)";
    case BalanceKind::Physical:
      break;
  }
  return "(COALESCE(stoc_actu_qty, 0) + COALESCE(stoc_lock_qty, 0))";
}

}  // namespace

std::string filter_number(double value) {
  // Two decimals cut toward zero, computed on the decimal text so that 12.345 stays 12.34.
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", value);
  std::string s = text;
  const std::size_t point = s.find('.');
  if (point != std::string::npos && s.size() > point + 3) s.resize(point + 3);
  while (!s.empty() && s.back() == '0' && s.find('.') != std::string::npos) s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (s == "-0" || s.empty()) s = "0";
  return s;
}

Where make_where(const Filters& f) {
  Where where;
  ConditionBuilder b(where);
  switch (f.grade) {
    case Grade::Parent:
      b.add("NOT prod_progr_id IS NULL");
      break;
    case Grade::Child:
      b.add("(prod_progr_id IS NULL AND NOT prod_grade_pai_prod_fkey IS NULL)");
      break;
    case Grade::ParentOrChild:
      b.add("(NOT prod_progr_id IS NULL OR NOT prod_grade_pai_prod_fkey IS NULL)");
      break;
    case Grade::Any:
      break;
  }
  if (f.not_colour) b.add("prod_sc_produto = 0");
  if (f.not_colorant) b.add("prod_sc_colorante = 0");
  if (f.not_base) b.add("prod_sc_base = 0");
  if (f.only_colour) b.add("prod_sc_produto = 1");
  if (f.only_colorant) b.add("prod_sc_colorante = 1");
  if (f.only_base) b.add("prod_sc_base = 1");
  key_list(b, "prod_pkey", f.products);
  key_list(b, "prod_fact_fkey", f.makers);
  key_list(b,
           f.family_level == 1   ? "fal2_fal1_fkey"
           : f.family_level == 2 ? "fal3_fal2_fkey"
                                 : "prod_fal3_fkey",
           f.families);
  if (!f.status.empty()) b.add("prod_type = {}", f.status);
  if (f.nature == 0) b.add("prod_service = 0");
  if (f.nature == 1) b.add("prod_service = 1");
  if (f.composite) b.add("NOT prod_prmo_fkey IS NULL");
  if (f.own_use) b.add("prod_consumo_proprio = 1");
  if (f.disposable) b.add("prod_fal3_fkey = '01999999'");
  if (f.imported) b.add("prod_importado = 1");
  if (f.raw_material) b.add("prod_materia_prima = 1");
  if (f.finished) b.add("prod_acabado = 1");
  if (!vb::Trim(f.description).empty()) {
    const std::string pattern = starts_with_pattern(f.description);
    b.add(
        "(voq_unaccent(prod_desc) LIKE voq_unaccent({}) OR voq_unaccent(prod_alia) LIKE "
        "voq_unaccent({}))",
        pattern, pattern);
  }
  const std::string code = vb::Trim(f.code);
  if (!code.empty()) {
    const std::string pattern = starts_with_pattern(code);
    b.add(
        "(prod_bar__code LIKE {} OR prod_codigo_gtin LIKE {} OR prod_codigo_fabricante LIKE {} "
        "OR prod_pkey IN (SELECT disp_prod_fkey FROM Distributor_Product WHERE disp_refe LIKE "
        "{}))",
        pattern, pattern, pattern, pattern);
  }
  for (int i = 0; i < kNumericFields; ++i) {
    const NumericFilter& n = f.numbers[i];
    if (!known_operator(n.op)) continue;
    b.add(std::string(kNumericColumns[i]) + " " + n.op + " {}::numeric", filter_number(n.value));
  }
  if (!f.origin.empty()) b.add("prod_trib_situ_a = {}", f.origin);
  if (!f.cst.empty()) b.add("prod_trib_situ = {}", f.cst);
  if (f.any_type_chosen) {
    std::string types;
    std::vector<db::Value> values;
    for (const std::string& t : f.types) {
      if (!types.empty()) types += " OR ";
      if (t.empty()) {
        types += "COALESCE(prod_tipr_fkey, '') = ''";
      } else {
        types += "prod_tipr_fkey = {}";
        values.emplace_back(t);
      }
    }
    // The types' codes are bound in their order, numbered after the conditions before them.
    std::string text = "(" + types + ")";
    std::size_t from = 0;
    std::string out;
    for (const db::Value& v : values) {
      const std::size_t mark = text.find("{}", from);
      out.append(text, from, mark - from);
      where.params.push_back(v);
      out += "$" + std::to_string(where.params.size());
      from = mark + 2;
    }
    out.append(text, from);
    b.add(out);
  }
  if (!f.unit.empty()) b.add("prod_unit = {}", f.unit);
  if (f.date_from) {
    // Whole days, half-open: from the start day's midnight to the midnight after the end day.
    const char* column = f.by_creation ? "prod_regi_date" : "prod_upda_date";
    const vb::DateTime from = f.date_from->date_part();
    db::Value to;
    if (f.date_to)
      to = vb::DateTime::from_micros(f.date_to->date_part().micros() + 86'400'000'000LL);
    b.add(std::string(column) + " >= {} AND " + column + " < {}", from, to);
  }
  tri_state(b, f.fiscal_history, "Product_Historicos_Fiscais", "prhi_prod_fkey");
  if (f.balance != Balance::All) {
    const char* op = f.balance == Balance::Positive      ? " > 0"
                     : f.balance == Balance::NotPositive ? " <= 0"
                                                         : " < 0";
    b.add(balance_expression(f.balance_kind) + op);
  }
  if (!f.supplier.empty()) {
    b.add(std::string("prod_pkey IN (SELECT proq_prod_fkey FROM Product_Quotation WHERE "
                      "proq_dist_fkey = {}") +
              (f.preferred_supplier ? " AND proq_preferencial)" : ")"),
          f.supplier);
  }
  if (f.purchase_excluded == 0) b.add("COALESCE(prod_ignorar_reposicao, 0) = 0");
  if (f.purchase_excluded == 1) b.add("prod_ignorar_reposicao = 1");
  tri_state(b, f.scale_data, "Produto_Balanca_Toledo", "prdto_prod_fkey");
  tri_state(b, f.commercial_conditions, "Produto_Condicao_Comercial", "prcdc_prod_fkey");
  return where;
}

const std::vector<std::string>& column_captions() {
  static const std::vector<std::string> captions = {"prod_pkey",
                                                    "",
                                                    "Código",
                                                    "Descrição",
                                                    "Fabricante",
                                                    "UN",
                                                    "%ICMS",
                                                    "%Base ICMS",
                                                    "%IPI",
                                                    "%ISS",
                                                    "NCM",
                                                    "Familia N1",
                                                    "Familia N2",
                                                    "Familia N3",
                                                    "Data Cadastro",
                                                    "Data Ult. Alteração",
                                                    "Usuário Ult. Alteração",
                                                    "Custo Reposição",
                                                    "Preço Lista 01",
                                                    "Preço Lista 02",
                                                    "Preço Lista 03",
                                                    "Preço Lista 04",
                                                    "Mínimo",
                                                    "Máximo",
                                                    "CST Origem",
                                                    "CST ICMS",
                                                    "Observações",
                                                    "Situação",
                                                    "Tipo de Produto",
                                                    "Peso Bruto [KG]",
                                                    "Peso Líquido [KG]",
                                                    "Natureza",
                                                    "Class - Importado?",
                                                    "Class - Consumo Próprio?",
                                                    "Class - Produto Acabado?",
                                                    "Class - Matéria-Prima?",
                                                    "Class - Composto?",
                                                    "Class - Descartável?",
                                                    "Localização",
                                                    "Pontuação",
                                                    "Saldo Físico",
                                                    "Saldo Disponível",
                                                    "Saldo Empenhado",
                                                    "#Custo Última Entrada",
                                                    "#Custo Médio Atual",
                                                    "#Preço Ult. Cotação",
                                                    "Total Custo Reposição",
                                                    "#Total Custo Últ Entrada",
                                                    "#Total Custo Médio",
                                                    "#Total Preço Ult. Cotação",
                                                    "%Mark-Up 1",
                                                    "%Mark-Up 2",
                                                    "%Mark-Up 3",
                                                    "%Mark-Up 4",
                                                    "#NF Ultima Venda",
                                                    "#Data Ultima Venda",
                                                    "#Dias Ultima Venda",
                                                    "#Saldo Encomendado",
                                                    "Preço de Tabela",
                                                    "%IVA",
                                                    "%PIS",
                                                    "%COFINS",
                                                    "CST PIS",
                                                    "CST COFINS",
                                                    "Lote Mínimo",
                                                    "Lead Time (Dias)",
                                                    "Fornecedor Preferencial",
                                                    "#Curva ABC",
                                                    "#%ABC",
                                                    "Fantasia",
                                                    "Tipo (SPED)",
                                                    "Conta Contabil Inventario",
                                                    "Código GTIN",
                                                    "Saldo Quarentena",
                                                    "prod_progr_id",
                                                    "Alíquota ECF",
                                                    "Dimensões",
                                                    "Designer",
                                                    "prext_varchar_01",
                                                    "prext_varchar_02",
                                                    "Acabamento",
                                                    "CST IPI",
                                                    "Código Fabricante",
                                                    "Preço Lista 05",
                                                    "Preço Lista 06",
                                                    "Preço Lista 07",
                                                    "Preço Lista 08",
                                                    "Preço Lista 09",
                                                    "Preço Lista 10",
                                                    "Código CEST",
                                                    "Tipo Giro Estoque",
                                                    "Almoxarifado",
                                                    "Peso do Cacho"};
  return captions;
}

std::string grid_statement(const Where& where, const GridSource& source) {
  const bool one = !source.warehouse.empty();
  const std::size_t first_own = where.params.size() + 1;
  const std::string warehouse_mark = "$" + std::to_string(first_own);
  const std::string desc_mark = "$" + std::to_string(one ? first_own + 1 : first_own);
  const char* computed = "'????'::text";
  const std::vector<std::string> items = {
      "prod_pkey",
      "''::text",
      "rtrim(ltrim(prod_bar__code))",
      "prod_desc",
      "fact_desc",
      "prod_unit",
      "prod_defa_tax1",
      "prod_defa_tax1_base",
      "prod_defa_tax2",
      "prod_defa_tax3",
      "prod_fisc_clas",
      "fal1_desc",
      "fal2_desc",
      "fal3_desc",
      "prod_regi_date",
      "prod_upda_date",
      "cuse_desc",
      "prod_buy__pric",
      "prod_sell_price",
      "prod_sell_pric2",
      "prod_sell_pric3",
      "prod_sell_pric4",
      "prod_min__qty",
      "prod_max__qty",
      "COALESCE(stra_pkey || ' - ' || stra_desc, '')",
      "COALESCE(prod_trib_situ_a || prod_trib_situ, '')",
      "prod_memo",
      "CASE btrim(prod_type) WHEN '2' THEN 'ATIVO' WHEN '4' THEN 'INATIVO' ELSE "
      "'??ERR-DESCONHECIDO??' END",
      "COALESCE(tipr_desc, '')",
      "prod_peso_bruto",
      "prod_peso_liquido",
      "CASE prod_service WHEN 1 THEN 'Serviço' ELSE 'Produto' END",
      "CASE prod_importado WHEN 1 THEN 'SIM' ELSE 'NÃO' END",
      "CASE prod_consumo_proprio WHEN 1 THEN 'SIM' ELSE 'NÃO' END",
      "CASE prod_acabado WHEN 1 THEN 'SIM' ELSE 'NÃO' END",
      "CASE prod_materia_prima WHEN 1 THEN 'SIM' ELSE 'NÃO' END",
      "CASE COALESCE(prod_prmo_fkey::text, '') WHEN '' THEN 'NÃO' ELSE 'SIM' END",
      "CASE COALESCE(prod_fal3_fkey, '') WHEN '01999999' THEN 'SIM' ELSE 'NÃO' END",
      "COALESCE(prod_localizacao, '')",
      "prod_pontuacao",
      "COALESCE(stoc_actu_qty + stoc_lock_qty, 0)",
      "COALESCE(stoc_actu_qty, 0)",
      "COALESCE(stoc_lock_qty, 0)",
      computed,
      computed,
      computed,
      // With one warehouse a product without its stock row has no total; with all, the sum.
      one ? "((stoc_actu_qty + stoc_lock_qty) * prod_buy__pric)"
          : "COALESCE(stoc_actu_qty + stoc_lock_qty, 0) * prod_buy__pric",
      computed,
      computed,
      computed,
      "prod_gain_perc",
      "prod_gain_per2",
      "prod_gain_per3",
      "prod_gain_per4",
      computed,
      computed,
      computed,
      computed,
      "prod_list_pric",
      "prod_perc_iva",
      "prod_aliquota_pis",
      "prod_aliquota_cofins",
      "prod_cstp_fkey",
      "prod_cstc_fkey",
      "prod_lote_minimo",
      "prod_lead_time",
      // The first preferred quotation by supplier key, so the same supplier shows every time.
      "COALESCE((SELECT rtrim(ltrim(dist_alia)) FROM Product_Quotation INNER JOIN Distributor "
      "ON (proq_dist_fkey = dist_pkey AND proq_preferencial) WHERE proq_prod_fkey = "
      "Product.prod_pkey ORDER BY dist_pkey LIMIT 1), '')",
      computed,
      computed,
      "rtrim(ltrim(prod_alia))",
      "prod_spti_fkey || '-' || spti_desc",
      "prod_cc_bloco_h",
      "COALESCE(prod_codigo_gtin, '')",
      "(SELECT COALESCE(SUM(q.stoc_actu_qty + q.stoc_lock_qty), 0) FROM Stock q INNER JOIN "
      "Almoxarifados qa ON q.stoc_almx_fkey = qa.almx_pkey AND qa.almx_quarentena AND "
      "q.stoc_prod_fkey = Product.prod_pkey)",
      "COALESCE(prod_progr_id, -1)",
      "prod_aliquota_ecf_bematech",
      "prod_dimensoes",
      "prod_designer",
      "COALESCE(prext_varchar_01, '')",
      "COALESCE(prext_varchar_02, '')",
      "COALESCE(prod_acabamento, '')",
      "COALESCE(prod_csti_fkey, '')",
      "COALESCE(prod_codigo_fabricante, '')",
      "prod_sell_pric5",
      "prod_sell_pric6",
      "prod_sell_pric7",
      "prod_sell_pric8",
      "prod_sell_pric9",
      "prod_sell_pric10",
      "prod_cest",
      "COALESCE(tpgir_nome, '')",
      one ? desc_mark + "::text" : "'<TODOS>'::text",
      vb::UCase(vb::Trim(source.database)) == "RUVO"
          ? "CASE WHEN COALESCE(prext_numeric_01, 0) > 0 THEN (prext_numeric_02 * "
            "prod_peso_liquido / prext_numeric_01) * 100.0 ELSE 0 END"
          : "0",
  };
  std::string sql = "SELECT ";
  for (std::size_t i = 0; i < items.size(); ++i)
    sql += (i ? ", " : "") + items[i] + " AS c" + std::to_string(i);
  // The balances as one grouped join: of the chosen warehouse (every serial's row summed, so
  // each product is listed once), or summed over the sales warehouses.
  sql +=
      " FROM Product LEFT JOIN (SELECT stoc_prod_fkey, SUM(stoc_actu_qty) AS stoc_actu_qty, "
      "SUM(stoc_lock_qty) AS stoc_lock_qty FROM Stock ";
  sql += one ? "WHERE stoc_almx_fkey = " + warehouse_mark
             : std::string(
                   "INNER JOIN Almoxarifados ON stoc_almx_fkey = almx_pkey WHERE "
                   "almx_venda");
  sql += " GROUP BY stoc_prod_fkey) balance ON balance.stoc_prod_fkey = prod_pkey";
  // Outer joins: a product without a manufacturer, a complete family path or the user of its
  // last change is still listed.
  sql +=
      " LEFT JOIN Factory ON prod_fact_fkey = fact_pkey"
      " LEFT JOIN FamilyL3 ON prod_fal3_fkey = fal3_pkey"
      " LEFT JOIN FamilyL2 ON fal3_fal2_fkey = fal2_pkey"
      " LEFT JOIN FamilyL1 ON fal2_fal1_fkey = fal1_pkey"
      " LEFT JOIN VOQ_User ON prod_cuse_fkey = cuse_pkey"
      " LEFT JOIN Situacao_Tributaria_A ON prod_trib_situ_a = stra_pkey"
      " LEFT JOIN Product_Type ON prod_tipr_fkey = tipr_code"
      " LEFT JOIN SPED_Tipo_Item ON prod_spti_fkey = spti_pkey"
      " LEFT JOIN Product_Extensao ON prext_prod_fkey = prod_pkey"
      " LEFT JOIN Tipo_Giro_Estoque ON prod_tpgir_id = tpgir_id";
  if (!where.text.empty()) sql += " WHERE " + where.text;
  // The description's lower case is what its case-blind comparison compares: the same order,
  // computed once per row instead of at every comparison of the sort.
  sql += " ORDER BY lower(prod_desc::text), prod_pkey";
  return sql;
}

db::Recordset open_grid(const Where& where, const GridSource& source) {
  std::vector<db::Value> params = where.params;
  if (!source.warehouse.empty()) {
    params.emplace_back(source.warehouse);
    params.emplace_back(source.warehouse_desc.substr(0, 50));
  }
  db::Connection& conn = Session().Connection();
  // For this statement only, each setting back afterwards whether it succeeded or not: a long
  // list may take 240 seconds; it is read once, so compiling it to machine code costs more
  // than it saves; and the sort of its wide rows stays in memory.
  struct Setting {
    const char* name;
    const char* value;
    std::string before;
  };
  Setting settings[] = {
      {"statement_timeout", "240s", {}}, {"jit", "off", {}}, {"work_mem", "64MB", {}}};
  for (Setting& s : settings) {
    s.before = conn.open("SELECT current_setting($1)", {db::Value(s.name)})
                   .Fields(0)
                   .Value()
                   .text_or_empty();
    conn.execute("SELECT set_config($1, $2, false)", {db::Value(s.name), db::Value(s.value)});
  }
  const auto restore = [&] {
    for (const Setting& s : settings)
      conn.execute("SELECT set_config($1, $2, false)", {db::Value(s.name), db::Value(s.before)});
  };
  try {
    db::Recordset rs = conn.open(grid_statement(where, source), params);
    restore();
    return rs;
  } catch (...) {
    try {
      restore();
    } catch (...) {
    }
    throw;
  }
}

db::Recordset open_tax_origins() {
  return Session().Connection().open("SELECT * FROM Situacao_Tributaria_A ORDER BY stra_pkey");
}
db::Recordset open_tax_situations() {
  return Session().Connection().open("SELECT * FROM Situacao_Tributaria ORDER BY sitr_code");
}
db::Recordset open_units() {
  return Session().Connection().open("SELECT * FROM Unit_Measure ORDER BY unme_desc, unme_pkey");
}
db::Recordset open_product_types() {
  return Session().Connection().open("SELECT * FROM Product_Type ORDER BY tipr_code");
}

std::string extension_field_name(const std::string& field) {
  db::Recordset rs = Session().Connection().open(
      "SELECT prexd_campo_nome FROM Product_Extensao_Dicionario WHERE prexd_campo = $1",
      {db::Value(field)});
  if (rs.EOF_()) return {};
  return vb::Trim(rs.Fields(0).Value().text_or_empty());
}

CodeDescription product_code(const std::string& key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT rtrim(ltrim(prod_bar__code)), rtrim(prod_desc) FROM Product WHERE prod_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return {};
  return {rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value().text_or_empty()};
}

std::string maker_description(const std::string& key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT rtrim(fact_desc) FROM Factory WHERE fact_pkey = $1", {db::Value(key)});
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

std::string family_description(int level, const std::string& key) {
  static const char* const kStatements[] = {
      "SELECT btrim(fal1_desc) FROM FamilyL1 WHERE fal1_pkey = $1",
      "SELECT btrim(fal2_desc) FROM FamilyL2 WHERE fal2_pkey = $1",
      "SELECT btrim(fal3_desc) FROM FamilyL3 WHERE fal3_pkey = $1"};
  if (level < 1 || level > 3) return {};
  db::Recordset rs = Session().Connection().open(kStatements[level - 1], {db::Value(key)});
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

}  // namespace products::browser
