/*
 * Turns the supplier browser's filters into a condition with bound values and runs the grid's
 * query with it. make_where collects the condition and its parameters, grid_statement puts the
 * text into the SELECT, and open_grid sends both together. The captions in grid_columns and the
 * expressions in grid_statement are matched by position alone, so a column must be added, moved or
 * removed in both, and the column index constants the form uses must follow. The criticality names
 * come from settings, and text_array packs a list of keys into one parameter.
 */
#include "registers/suppliers/supplier_browser_query.h"

#include <fmt/format.h>

#include "core/marn_generic_settings.h"
#include "core/session_context.h"
#include "platform/ui/constants.h"
#include "platform/vb/strings.h"

namespace registers::supplier_browser {

namespace {

constexpr int kLeft = ui::vbLeftJustify;
constexpr int kCentre = ui::vbCenter;

// The shared conditions, and this browser's own.
class Builder : public browser_filters::ConditionBuilder {
 public:
  using ConditionBuilder::ConditionBuilder;
  // A document box: the digits of the stored document against the box's value, so a document
  // stored with or without punctuation is found; a partly typed box keeps its "_" places and
  // matches nothing.
  void document(const std::string& unmasked) {
    const std::string value = vb::Trim(unmasked);
    // An untouched box holds nothing but "_" places, or is empty, and sets no condition.
    if (value.find_first_not_of('_') == std::string::npos) return;
    add("dbo.Fc_QIX_Pegar_Numeros(dist_docu_01) = {}", value);
  }
  // From the start day at 00:00:00 to the end of the end day, half-open.
  void period(std::string_view column, const DateFilter& range) {
    // Without a start day the period is ignored, even when an end day is given.
    if (!range.start) return;
    const vb::DateTime from = range.start->date_part();
    db::Value to;  // an empty end date is passed on as it is: no row matches
    // The end moves on by one day, 86,400,000,000 microseconds: for 1 to 31 March the condition is
    // >= 1 March 00:00 and < 1 April 00:00, so a stamp of 31 March 23:59 is still found.
    if (range.end)
      to = vb::DateTime::from_micros(range.end->date_part().micros() + 86'400'000'000LL);
    add(std::string(column) + " >= {} AND " + std::string(column) + " < {}", from, to);
  }
};

}  // namespace

Where make_where(const Filters& f) {
  Where where;
  Builder b(where);
  // The whole list travels as one array parameter, so the statement's text does not grow with the
  // number of suppliers. An empty list means no restriction, not an empty result.
  if (!f.suppliers.empty()) b.add("dist_pkey = ANY(CAST({} AS citext[]))", text_array(f.suppliers));
  // A value other than 0 or 1 leaves both kinds of person in.
  if (f.person == 0) b.add("dist_is___ente = 0");
  if (f.person == 1) b.add("dist_is___ente = 1");
  b.equals("dist_dity_fkey", f.supplier_type);
  if (!f.status.empty()) b.add("btrim(dist_status) = {}", f.status);
  b.like("dist_desc", f.name);
  b.like("dist_desc", f.company_name);
  b.like("dist_alia", f.trade_name);
  b.equals("dist_ramo_fkey", f.line_of_business);
  b.like("dist_phon", f.phone);
  b.like("dist_fax", f.fax);
  // Both document boxes search the same column, as do the IE and RG boxes below; which kind of
  // person a row is gets tested by f.person alone.
  b.document(f.cpf);
  b.document(f.cnpj);
  b.equals("dist_docu_02", vb::Trim(f.ie));
  b.equals("dist_docu_02", vb::Trim(f.rg));
  b.equals("dist_docu_03", vb::Trim(f.im));
  b.period("dist_regi_date", f.registered);
  b.period(f.changed_kind == ChangedKind::Changed ? "dist_upda_date" : "dist_validade_certificado",
           f.changed);
  // Level 0 also finds suppliers whose criticality is NULL, in line with the grid, which reads
  // NULL as 0. A negative value sets no condition.
  if (f.criticality == 0) b.add("COALESCE(dist_criticidade, 0) = 0");
  if (f.criticality > 0) b.add("dist_criticidade = {}", f.criticality);
  return where;
}

// Built once and shared by reference. An entry holds the caption, whether the column is shown at
// first, its alignment (-1 for none set) and its width.
const std::vector<GridColumn>& grid_columns() {
  static const std::vector<GridColumn> columns = {
      {"S", true, kCentre, 2},
      {"dist_pkey", false, -1, 0},
      {"Código", true, kCentre, 5},
      {"Razão Social", true, kLeft, 20},
      {"Fantasia", true, kLeft, 20},
      {"Pessoa", true, kCentre, 5},
      {"CNPJ / CPF", true, kCentre, 10},
      {"Cidade", true, kLeft, 13},
      {"UF", true, kCentre, 3},
      {"Tipo de Fornecedor", true, kLeft, 12},
      {"Ramo de Atividade", true, kLeft, 10},
      {"IE / RG", false, kCentre, 10},
      {"IM", false, kCentre, 10},
      {"Telefone", false, -1, 10},
      {"FAX", false, -1, 10},
      {"Celular", false, -1, 10},
      {"Endereço", false, -1, 10},
      {"Número", false, -1, 10},
      {"Complemento", false, -1, 10},
      {"CEP", false, kCentre, 10},
      {"Bairro", false, -1, 10},
      {"País", false, -1, 10},
      {"Site", false, -1, 10},
      {"E-Mail Principal", false, -1, 10},
      {"Observações", false, -1, 10},
      {"Cadastrado Em", false, kCentre, 10},
      {"Atualizado Em", false, kCentre, 10},
      {"Criticidade", false, kLeft, 10},
      {"Fundação / Aniversário", false, kCentre, 10},
      {"Conta Contábil", false, -1, 10},
      {"Data Certificado", false, kCentre, 10},
      {"Vendedor Responsável", false, -1, 10},
      {"Situação", false, -1, 10},
  };
  return columns;
}

// `condition` goes into the text as it is, so values belong in it as placeholders, with their
// parameters handed to open_grid. Documents are formatted by their digit count: 12345678000100
// becomes 12.345.678/0001-00 and 12345678901 becomes 123.456.789-01, while another length shows
// the stored text. A limit of 0 or less returns all rows.
std::string grid_statement(const std::string& condition, int limit) {
  // The values of the 33 columns in result order; the captions are the grid's (grid_columns),
  // so the statement names its columns c0 .. c32.
  static const char* const kValues[] = {
      "''",
      "dist_pkey",
      "dist_code",
      "btrim(dist_desc)",
      "btrim(dist_alia)",
      "CASE dist_is___ente WHEN 1 THEN 'Jurídica' WHEN 0 THEN 'Física' ELSE '!!ERRO!!' END",
      "CASE length(dg.d)"
      " WHEN 14 THEN substr(dg.d, 1, 2) || '.' || substr(dg.d, 3, 3) || '.' || substr(dg.d, 6, 3)"
      " || '/' || substr(dg.d, 9, 4) || '-' || substr(dg.d, 13, 2)"
      " WHEN 11 THEN substr(dg.d, 1, 3) || '.' || substr(dg.d, 4, 3) || '.' || substr(dg.d, 7, 3)"
      " || '-' || substr(dg.d, 10, 2)"
      " ELSE dist_docu_01::text END",
      "btrim(dist_city)",
      "dist_stat",
      "COALESCE(dity_desc, '')",
      "COALESCE(ramo_desc, '')",
      "dist_docu_02",
      "dist_docu_03",
      "dist_phon",
      "dist_fax",
      "dist_celular",
      "dist_adrr",
      "dist_numb",
      "dist_comp",
      "dist_zip",
      "dist_neib",
      "dist_coun",
      "COALESCE(dist_inet_addr, '')",
      "COALESCE(dist_inet_mail, '')",
      "COALESCE(dist_memo, '')",
      "dist_regi_date",
      "dist_upda_date",
      "COALESCE(dist_criticidade, 0)",
      "COALESCE(dist_birt_date, '1900-01-01')",
      "COALESCE(dist_conta_contabil, '')",
      "COALESCE(dist_validade_certificado, '1900-01-01')",
      "COALESCE(sell_alia, '<NÃO EXISTE>')",
      "CASE WHEN btrim(dist_status) = '2' THEN 'Ativo' ELSE 'Inativo' END",
  };
  std::string sql = "SELECT ";
  for (std::size_t i = 0; i < std::size(kValues); ++i)
    sql += fmt::format("{}{} AS c{}", i ? ", " : "", kValues[i], i);
  // The lateral join works out the document's digits under one name, which the CASE above uses
  // many times. The left joins keep suppliers that have no line of business, type or seller.
  sql +=
      " FROM Distributor"
      " CROSS JOIN LATERAL (SELECT dbo.Fc_QIX_Pegar_Numeros(dist_docu_01) AS d) AS dg"
      " LEFT JOIN Ramos ON dist_ramo_fkey = ramo_pkey"
      " LEFT JOIN Distributor_Type ON dist_dity_fkey = dity_pkey"
      " LEFT JOIN Seller ON dist_sell_fkey = sell_pkey";
  if (!vb::Trim(condition).empty()) sql += " WHERE " + condition;
  // Suppliers without a name come first; the key after the name keeps the order of suppliers
  // of one name fixed.
  sql += " ORDER BY dist_desc NULLS FIRST, dist_pkey";
  if (limit > 0) sql += " LIMIT " + std::to_string(limit);
  return sql;
}

db::Recordset open_grid(const Where& where, int limit) {
  return Session().Connection().open(grid_statement(where.text, limit), where.params);
}

db::Recordset open_supplier_types() {
  return Session().Connection().open(
      "SELECT * FROM Distributor_Type ORDER BY dity_desc, dity_pkey");
}

db::Recordset open_lines_of_business() {
  return Session().Connection().open("SELECT * FROM Ramos ORDER BY ramo_desc, ramo_pkey");
}

// Position 0 holds the name of level 1, so callers subtract one from the level. The defaults apply
// where a setting has no value.
std::vector<std::string> criticality_names() {
  const char* keys[] = {"DIST_CRITICIDADE_1", "DIST_CRITICIDADE_2", "DIST_CRITICIDADE_3"};
  const char* defaults[] = {"ALTA", "MÉDIA", "BAIXA"};
  std::vector<std::string> out;
  for (int i = 0; i < 3; ++i)
    out.push_back(Marn_Generic::GetSetting(keys[i], nullptr, {}, defaults[i]));
  return out;
}

// Reads all three settings on every call with a valid level; a loop over many rows does better to
// fetch criticality_names once, as the grid's refresh does.
std::string criticality_caption(int value) {
  if (value < 1 || value > 3) return "<INDEFINIDO>";
  return std::to_string(value) + " - " + criticality_names()[value - 1];
}

// Writes a PostgreSQL array literal: the keys 01 and a"b give {"01","a\"b"}, and an empty list
// gives {}, which matches no row under = ANY.
std::string text_array(const std::vector<std::string>& keys) {
  std::string out = "{";
  for (std::size_t i = 0; i < keys.size(); ++i) {
    out += i ? ",\"" : "\"";
    for (char c : keys[i]) {
      // Inside the quotes, commas and braces are plain text; a quote or backslash would end or
      // alter the element unless escaped.
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    out += '"';
  }
  return out + "}";
}

}  // namespace registers::supplier_browser
