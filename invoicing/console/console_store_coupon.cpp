// The note released for a fiscal-coupon sale: the coupon's document and items copied on the
// server, column for column (values exact, whatever their type), with the note's own values
// bound in place of a few columns.
#include <fmt/format.h>

#include <map>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/marn_generic_codes.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "invoicing/console/console_store.h"
#include "platform/db/literal.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace invoicing::console {

namespace {

db::Connection& conn() { return Session().Connection(); }

struct Column {
  std::string name, type;
};
// The table's columns in order, each with the name of its type; columns the server numbers
// itself are left to it.
std::vector<Column> table_columns(const char* table) {
  db::Recordset rs = conn().open(
      "SELECT column_name, udt_name FROM information_schema.columns WHERE table_schema ="
      " current_schema() AND table_name = $1 AND is_identity = 'NO' AND is_generated = 'NEVER'"
      " AND COALESCE(column_default, '') NOT LIKE 'nextval(%' ORDER BY ordinal_position",
      {db::Value(std::string(table))});
  std::vector<Column> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    Column c{core::text_of(rs, 0), core::text_of(rs, 1)};
    if (!db::is_plain_identifier(c.name) || !db::is_plain_identifier(c.type))
      throw std::logic_error("coluna inesperada: " + c.name);
    out.push_back(std::move(c));
  }
  return out;
}

// "INSERT INTO t (every column) SELECT <column or its replacement> FROM t WHERE <where>": the
// replacements' values are bound as $1, $2 ... in column order, then `where_params`.
std::int64_t copy_rows(const char* table, const std::map<std::string, db::Value>& replaced,
                       const std::string& where, std::vector<db::Value> where_params) {
  std::string names, values;
  std::vector<db::Value> params;
  for (const Column& column : table_columns(table)) {
    if (!names.empty()) {
      names += ", ";
      values += ", ";
    }
    names += column.name;
    const auto it = replaced.find(column.name);
    if (it == replaced.end()) {
      values += column.name;
    } else if (it->second.is_null()) {
      values += "NULL";
    } else {
      params.push_back(it->second);
      values += fmt::format("${}::{}", params.size(), column.type);
    }
  }
  std::string sql = fmt::format("INSERT INTO {} ({}) SELECT {} FROM {} WHERE {}", table, names,
                                values, table, where);
  for (db::Value& v : where_params) {
    params.push_back(std::move(v));
    sql = vb::Replace(sql, "$W", "$" + std::to_string(params.size()), 1, 1);
  }
  return conn().execute(sql, params);
}

}  // namespace

std::optional<CouponMovementType> coupon_movement_type() {
  db::Recordset rs = conn().open(
      "SELECT moty_pkey, moty_cfop_desc, moty_cfop_code, moty_cfop_oust FROM Moviment_Type"
      " WHERE moty_ecf_nf = 1 ORDER BY moty_pkey LIMIT 1");
  if (rs.EOF_()) return std::nullopt;
  return CouponMovementType{core::trimmed(rs, 0), core::text_of(rs, 1), core::trimmed(rs, 2),
                            core::trimmed(rs, 3)};
}

std::vector<Entry> coupon_note_series() {
  db::Recordset rs = conn().open(
      "SELECT seri_name, seri_pkey FROM Fiscal_Series WHERE seri_inativo = 0 AND seri_ecf = 0"
      " ORDER BY seri_name, seri_pkey");
  std::vector<Entry> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({core::text_of(rs, 0), core::trimmed(rs, 1)});
  return out;
}

CouponNoteResult release_coupon_note(const std::string& coupon_key, const std::string& series,
                                     const CouponMovementType& type) {
  Marn_Generic::TransactionScope tx("frmManutNF.Cmd_ECF_NF()");
  // The coupon is held until the end, so two workstations cannot release it at once.
  db::Recordset coupon = conn().open(
      "SELECT fiou_site, fiou_deli_stat, fiou_docu_numb, fiou_date, fiou_memo, seri_ecf FROM"
      " Fiscal_Document_Out LEFT JOIN Fiscal_Series ON fiou_seri = seri_pkey WHERE fiou_pkey ="
      " $1 FOR UPDATE OF Fiscal_Document_Out",
      {db::Value(coupon_key)});
  if (coupon.EOF_() || coupon.Fields(5).Value().text_or_empty() != "1")
    return {{}, "O documento selecionado não é um cupom fiscal."};
  db::Recordset earlier = conn().open(
      "SELECT fiou_pkey FROM Fiscal_Document_Out WHERE fiou_ecf_fiou_fkey = $1 AND fiou_stat <>"
      " '6'",
      {db::Value(coupon_key)});
  if (!earlier.EOF_()) return {{}, "Já existe uma nota fiscal liberada para este cupom fiscal."};

  const std::string site = core::trimmed(coupon, 0);
  const bool own_state = vb::UCase(core::trimmed(coupon, 1)) == vb::UCase(Session().BranchState);
  const std::string cfop = own_state ? type.cfop_code : type.cfop_oust;
  const db::Value issued = coupon.Fields(3).Value();
  const std::string memo = "Venda sob Cupom Fiscal numero " + core::text_of(coupon, 2) +
                           " emitido em " +
                           (issued.is_null() ? std::string() : vb::Format(issued, "dd/MM/yyyy")) +
                           ". " + core::text_of(coupon, 4);

  const std::string prefix = Session().CompanyCode + site +
                             fmt::format("{:04d}", Marn_Generic::GetServerDate().year()) + series;
  const std::string note =
      prefix +
      Voq_Proc::ZeroFill(vb::Trim(Marn_Generic::NextCode("fiscal_document_out", prefix)), 8);

  const std::string model =
      Marn_Generic::LookupValue("seri_modelo", "fiscal_series", "seri_pkey", db::Value(series))
          .text_or_empty();
  db::Value emission = db::Value::null(), environment = db::Value::null();
  if (vb::Trim(model) == "55") {
    emission = db::Value("1");
    const std::string mode = Marn_Generic::GetSetting("NFE_MODO_OPERACAO", nullptr, site);
    environment = db::Value(mode == "1" || mode == "2" ? mode : std::string("2"));
  }
  copy_rows("fiscal_document_out",
            {{"fiou_pkey", db::Value(note)},
             {"fiou_docu_numb", db::Value::null()},
             {"fiou_memo", db::Value(memo)},
             {"fiou_clas_fkey", db::Value(cfop)},
             {"fiou_moty_fkey", db::Value(type.key)},
             {"fiou_clas_desc", db::Value(type.cfop_desc)},
             {"fiou_stat", db::Value("2")},
             {"fiou_seri", db::Value(series)},
             {"fiou_nfe_tipo_emissao", emission},
             {"fiou_nfe_ambiente", environment},
             {"fiou_ecf_fiou_fkey", db::Value(coupon_key)}},
            "fiou_pkey = $W", {db::Value(coupon_key)});

  // One item row per coupon item; a product sold twice on the coupon keeps both rows, the
  // second and later under the key followed by their sequence.
  db::Recordset items = conn().open(
      "SELECT fiot_pkey, fiot_prod_fkey FROM Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = $1"
      " ORDER BY fiot_sequ, fiot_pkey",
      {db::Value(coupon_key)});
  std::map<std::string, int> seen;
  for (; !items.EOF_(); items.MoveNext()) {
    const std::string product = core::trimmed(items, 1);
    const int n = ++seen[vb::UCase(product)];
    const std::string item_key = note + product + (n > 1 ? "-" + std::to_string(n) : "");
    copy_rows("fiscal_document_out_item",
              {{"fiot_pkey", db::Value(item_key)},
               {"fiot_fiou_fkey", db::Value(note)},
               {"fiot_clas_fkey", db::Value(cfop)},
               {"fiot_kard_fkey", db::Value::null()},
               {"fiot_remessa_almx_fkey", db::Value::null()},
               {"fiot_remessa_kard_fkey", db::Value::null()}},
              "fiot_pkey = $W", {items.Fields(0).Value()});
  }
  conn().execute("UPDATE Account_ToReceive SET tore_fiou_fkey = $1 WHERE tore_fiou_fkey = $2",
                 {db::Value(note), db::Value(coupon_key)});
  tx.commit();
  return {note, {}};
}

}  // namespace invoicing::console
