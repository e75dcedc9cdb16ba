/*
 * Keeps one row per production order in Process_Flow_Report_RUVO_Attributes and finds a welding
 * procedure through it. order_attributes makes or locks the row, fills the customer part on a new
 * row only, writes the component attributes on each call, reads back three texts and then puts
 * dashes in the empty columns. Its helpers use the session's connection and open no transaction of
 * their own, so they rely on the one order_attributes holds. welding_spec joins on the two
 * material keys that take_attributes stores, so it finds nothing until the order's row has been
 * built.
 */
#include "custom/specific/ruvo_order_attributes.h"

#include <map>
#include <string_view>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"

namespace custom::ruvo {

namespace {

using core::text_of;
using core::trimmed;

db::Connection& conn() { return Session().Connection(); }
// The whole name has to match: a database called RUVO2 would not count, and both public functions
// would return without touching any table.
bool in_installation() { return Session().DatabaseUpper() == "RUVO"; }

// The attribute definitions the row keeps, by key (as stored: upper case, no braces), and the
// column of each.
struct Attribute {
  const char* definition;
  // Goes into SQL text by concatenation, so it must stay a fixed column name from this table and
  // never come from input.
  const char* column;
  // Null where only the value's text is kept; welding_spec joins on the two columns named here.
  const char* value_key_column;  // the value's own key, kept for the two materials
};
// fill_dashes names each of these columns in a single UPDATE, so an entry whose column is not in
// the table makes the whole statement fail, and the transaction with it.
constexpr Attribute kAttributes[] = {
    {"87BDDBA1-885A-4220-99AD-4B61D019C218", "flru_acessorios", nullptr},
    {"DADB2C0B-A776-4274-81FA-224FD5FE025C", "flru_corpo_atuador", nullptr},
    {"C08952A6-5B25-4C16-8C5B-FB5C703876FE", "flru_caracteristicas_macho", nullptr},
    {"CE8402B5-186D-4BCB-B3E4-35FDA92EA3C7", "flru_conjunto_conexoes", nullptr},
    {"BD743F3F-C8C1-4E79-B567-AEB635610CFB", "flru_cjt_porcas_parafusos", nullptr},
    {"9FDC6D84-EC9E-4AC5-9FCC-88611F224FCB", "flru_corpo_classe_pressao", nullptr},
    {"1BE2FD06-B5DA-4078-B7EF-DA08DE74EBAA", "flru_camisa_classe_pressao", nullptr},
    {"FDCA8E6A-35E2-485F-B15C-978D2337E611", "flru_corpo_comprimento", nullptr},
    {"87D7E8D1-4EAD-4642-807E-09981B80EA4A", "flru_corpo_conexao", nullptr},
    {"E42408D5-4AFA-449F-9695-C51B200009D3", "flru_coneccao_camisa", nullptr},
    {"D2BC1613-69A6-4838-8DE2-0E16BACCB2FF", "flru_corpo_diametro", nullptr},
    {"E90AD2B3-A2A2-48C2-8045-C3BD965183AB", "flru_coneccao_camisa_diametro", nullptr},
    {"1979ABF6-11CB-45DA-935F-052AC16D5D9B", "flru_fim_curso_acessorios", nullptr},
    {"ACBDBD3E-0328-45B5-A377-76AF77BC22B5", "flru_camisa_material",
     "flru_camisa_material_padv_fkey"},
    {"B0E0922D-261D-46FC-B5C7-E08A87BED39A", "flru_bucha_material", nullptr},
    {"C0328A7E-1282-4F5D-AB17-D09A4AEA7D69", "flru_corpo_material",
     "flru_corpo_material_padv_fkey"},
    {"EF694A7B-3BF9-4D3C-A8C9-3DD9F92F4B1B", "flru_macho_material", nullptr},
    {"B9AFE180-54AD-4E54-98B4-1129F5E916FF", "flru_operacao", nullptr},
    {"D5205BCC-EB00-4B68-BF53-FAAD14D955DC", "flru_posicao_montagem_macho", nullptr},
    {"8B7D1039-9C9A-4D48-B2D4-BF3FC52E9E86", "flru_ranhura", nullptr},
    {"A468D5C4-2F84-4833-BA5D-DC334D969500", "flru_solenoide", nullptr},
    {"467008E6-1CD7-4B10-A02F-89A3C4E49FA0", "flru_corpo_tipo_fabricacao", nullptr},
    {"D3BBBE90-CD48-4612-B475-D938506B38D7", "flru_corpo_tipo_valvula", nullptr},
    {"6565E086-B63C-4F4B-B38B-6D018D97E6C8", "flru_macho_tipo", nullptr},
    {"A56AD0A2-2B85-40E5-9AC8-9413C2DD0302", "flru_tampa_tipo_montagem", nullptr},
};

// The text columns that read "-" when empty: every column but the key, the dates, the
// quantity and the two value keys.
constexpr const char* kTextColumns[] = {"flru_cust_alia", "flru_cust_stat", "flru_numero_pedido"};

// Brings a key to the form used in kAttributes, so that " {ab-1} " becomes "AB-1". The size check
// keeps front() and back() off an empty string, and a key with a brace on one side only is left as
// it is.
std::string bare_key(const std::string& key) {
  std::string k = vb::UCase(vb::Trim(key));
  if (k.size() >= 2 && k.front() == '{' && k.back() == '}') k = k.substr(1, k.size() - 2);
  return k;
}

// Returns a pointer into the constant table, valid for the whole run, or null for a definition the
// row does not keep, which the caller skips.
const Attribute* attribute_of(const std::string& definition) {
  const std::string key = bare_key(definition);
  for (const Attribute& a : kAttributes)
    if (key == a.definition) return &a;
  return nullptr;
}

// The joins are LEFT joins, so an order without a linked sale still yields one row, with nulls in
// place of the customer and dates. Where an order has several dependencies, the one with the
// lowest podp_pkey supplies the customer and sales order.
void take_customer(const std::string& pror) {
  db::Recordset rs = conn().open(
      "SELECT c.cust_alia, c.cust_stat, v.vivi_docu_numb, v.vivi_regi_date, s.seli_deli_date"
      " FROM Production_Order o LEFT JOIN Production_Order_Dependency d ON d.podp_pror_fkey ="
      " o.pror_pkey LEFT JOIN Sell_Order_Iten s ON s.seli_pkey = d.podp_seli_fkey LEFT JOIN"
      " Sell_Order v ON v.vivi_pkey = s.seli_vivi_fkey LEFT JOIN Customer c ON c.cust_pkey ="
      " v.vivi_cust_fkey WHERE o.pror_pkey = $1 ORDER BY d.podp_pkey LIMIT 1",
      {db::Value(pror)});
  // Reached only when the production order itself does not exist; a missing sale does not end
  // here.
  if (rs.EOF_()) return;
  // A sales order without its date has none here (the row's date stays empty).
  conn().execute(
      "UPDATE Process_Flow_Report_RUVO_Attributes SET flru_cust_alia = $2, flru_cust_stat = $3,"
      " flru_numero_pedido = $4, flru_emissao_pedido = $5, flru_data_entrega = $6 WHERE"
      " flru_pror_fkey = $1",
      {db::Value(pror), db::Value(trimmed(rs, 0)), db::Value(trimmed(rs, 1)),
       db::Value(trimmed(rs, 2)), rs.Fields(3).Value(), rs.Fields(4).Value()});
}

// Inner joins drop components without a defined value, so each row read here carries a real
// attribute value. Results are gathered by column first and written in one UPDATE that names only
// the columns found.
void take_attributes(const std::string& pror) {
  db::Recordset rs = conn().open(
      "SELECT a.prat_patd_fkey, v.padv_value_name, v.padv_pkey FROM Production_Order o JOIN"
      " Product p ON p.prod_pkey = o.pror_prod_fkey JOIN Product_Mount m ON m.prmo_pkey ="
      " p.prod_prmo_fkey JOIN Product_Mount_Iten i ON i.prmi_prmo_fkey = m.prmo_pkey JOIN"
      " Product_Attributes a ON a.prat_prod_fkey = i.prmi_prod_fkey JOIN"
      " Product_Attribute_Definition d ON d.patd_pkey = a.prat_patd_fkey JOIN"
      " Product_Attribute_Definition_Values v ON v.padv_pkey = a.prat_padv_fkey WHERE"
      " o.pror_pkey = $1 ORDER BY i.prmi_order, i.prmi_pkey, a.prat_seq",
      {db::Value(pror)});
  // The first value of each attribute, in the order of the components.
  std::map<std::string, db::Value> columns;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const Attribute* a = attribute_of(text_of(rs, 0));
    // Rows come in component order and the first to claim a column keeps it, even with an empty
    // text: if components 1 and 2 both give a body material, that of component 1 is stored.
    if (!a || columns.count(a->column)) continue;
    columns[a->column] = db::Value(text_of(rs, 1));
    // Taken from the same row as the text, so the stored name and key always describe the same
    // value.
    if (a->value_key_column) columns[a->value_key_column] = db::Value(text_of(rs, 2));
  }
  // Without this, the UPDATE would have an empty SET list and be rejected by the database.
  if (columns.empty()) return;
  std::string sql = "UPDATE Process_Flow_Report_RUVO_Attributes SET ";
  std::vector<db::Value> values{db::Value(pror)};
  // The order's key is already $1, so columns start at $2. Two entries give "flru_acessorios = $2,
  // flru_ranhura = $3"; more than one value before the push means a column precedes this one and a
  // comma is due.
  for (const auto& [column, value] : columns) {
    if (values.size() > 1) sql += ", ";
    values.push_back(value);
    sql += column + std::string(" = $") + std::to_string(values.size());
  }
  conn().execute(sql + " WHERE flru_pror_fkey = $1", values);
}

// Every empty text column of the row reads "-".
void fill_dashes(const std::string& pror) {
  std::string sql = "UPDATE Process_Flow_Report_RUVO_Attributes SET ";
  bool first = true;
  // NULLIF turns an empty text into null and COALESCE then turns either into "-"; a text of blanks
  // alone is kept. The cast to text lets the comparison with '' work whatever the column's type.
  const auto dash = [&](std::string_view column) {
    if (!first) sql += ", ";
    first = false;
    sql += std::string(column) + " = COALESCE(NULLIF(" + std::string(column) + "::text, ''), '-')";
  };
  for (const char* column : kTextColumns) dash(column);
  // The value key columns are left out on purpose: they stay null when unknown, and welding_spec's
  // join needs real keys in them.
  for (const Attribute& a : kAttributes) dash(a.column);
  conn().execute(sql + " WHERE flru_pror_fkey = $1", {db::Value(pror)});
}

}  // namespace

std::optional<production::OrderCustomer> order_attributes(const std::string& pror) {
  if (!in_installation()) return std::nullopt;
  // One transaction: two workstations opening the order's sheet at once make one row, and a
  // failure leaves the row as it was.
  Marn_Generic::TransactionScope tx(conn(), "mod_Personalizacoes.Gerar_Atributos_Ruvo()");
  // RETURNING gives a row only when the insert took place, so an empty result means that the order
  // already had its row.
  const bool made =
      !conn()
           .open(
               "INSERT INTO Process_Flow_Report_RUVO_Attributes (flru_pror_fkey) VALUES ($1) ON"
               " CONFLICT (flru_pror_fkey) DO NOTHING RETURNING 1",
               {db::Value(pror)})
           .EOF_();
  // An insert that met a conflict holds no lock on the existing row. This one makes a second
  // workstation wait until the first has committed before it rewrites the attributes.
  conn().execute(
      "SELECT 1 FROM Process_Flow_Report_RUVO_Attributes WHERE flru_pror_fkey = $1 FOR UPDATE",
      {db::Value(pror)});
  if (made) take_customer(pror);
  take_attributes(pror);
  db::Recordset rs = conn().open(
      "SELECT flru_cust_alia, flru_cust_stat, flru_numero_pedido FROM"
      " Process_Flow_Report_RUVO_Attributes WHERE flru_pror_fkey = $1",
      {db::Value(pror)});
  // Must come before fill_dashes, so that a newly made row without a customer returns empty texts
  // and not "-".
  production::OrderCustomer shown{trimmed(rs, 0), trimmed(rs, 1), trimmed(rs, 2)};
  fill_dashes(pror);
  tx.commit();
  return shown;
}

db::Value welding_spec(const std::string& operation_desc, const std::string& pror) {
  if (!in_installation()) return db::Value::null();
  // Only the first five characters count, in either case: "Solda MIG" and "SOLDAGEM" pass, while a
  // description with a leading blank does not.
  if (vb::UCase(vb::Left(operation_desc, 5)) != "SOLDA") return db::Value::null();
  db::Recordset rs = conn().open(
      "SELECT trim(e.ruvo_eps::text) FROM Process_Flow_Report_RUVO_Attributes r JOIN"
      " RUVO_Relacao_EPS e ON e.ruvo_material_corpo_padv_fkey = r.flru_corpo_material_padv_fkey"
      " AND e.ruvo_material_camisa_padv_fkey = r.flru_camisa_material_padv_fkey WHERE"
      " r.flru_pror_fkey = $1 LIMIT 1",
      {db::Value(pror)});
  // No row for the order, a null material key and a pair without a procedure all end here as an
  // empty text, returned as Null.
  const std::string procedure = rs.EOF_() ? std::string() : text_of(rs, 0);
  return procedure.empty() ? db::Value::null() : db::Value(procedure);
}

}  // namespace custom::ruvo
