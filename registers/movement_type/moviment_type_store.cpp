#include "registers/movement_type/moviment_type_store.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/Cls_Voq_Evento.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/literal.h"
#include "platform/vb/strings.h"
#include "security/rights/record_rights.h"

namespace registers {
namespace {

constexpr const char* kSource = "frmTipoMovimento.VoqSave()";
constexpr const char* kTable = "Moviment_Type";
constexpr const char* kForm = "frmTipoMovimento";

db::Connection& conn() { return Session().Connection(); }

// The row as the audit snapshots keep it.
std::string snapshot_query(const std::string& key) {
  return "SELECT * FROM Moviment_Type WHERE moty_pkey = " + db::quote_text(key);
}

// "$n" for the next parameter, adding the value.
std::string param(std::vector<db::Value>& params, db::Value value) {
  params.push_back(std::move(value));
  return "$" + std::to_string(params.size());
}

// A column name the register itself wrote; anything else is refused before it reaches SQL.
const std::string& checked(const std::string& column) {
  if (!db::is_plain_identifier(column)) throw std::invalid_argument("column name: " + column);
  return column;
}

// Whether the type is the default of the setting; the rows without branch count.
std::string setting_value(const char* setting) { return Marn_Generic::GetSetting(setting); }

// The default-type setting after a save: the key when the box is ticked; emptied when the box
// is not ticked and the setting names this type; otherwise left alone.
void write_default(const char* setting, bool ticked, const std::string& stored_key,
                   const std::string& key) {
  if (ticked) {
    Marn_Generic::SaveSetting(setting, "S", key, "", "VoqMarn");
  } else if (!stored_key.empty() && setting_value(setting) == stored_key) {
    Marn_Generic::SaveSetting(setting, "S", "", "", "VoqMarn");
  }
}

// The grid's exceptions in place of the stored ones, in one statement each; the rows of
// histories without a code, which the register never shows, are kept.
void rewrite_exceptions(const std::string& key, const std::vector<FiscalException>& rows) {
  conn().execute(
      "DELETE FROM Moviment_Type_Exception e WHERE e.mtex_moty_fkey = $1 AND NOT EXISTS"
      " (SELECT 1 FROM Historicos_Fiscais h WHERE h.hifs_id = e.mtex_hifs_id"
      " AND TRIM(COALESCE(h.hifs_code, '')) = '')",
      {db::Value(key)});
  if (rows.empty()) return;
  std::vector<db::Value> params;
  std::string sql =
      "INSERT INTO Moviment_Type_Exception (mtex_pkey, mtex_moty_fkey, mtex_hifs_id, mtex_uf,"
      " mtex_sn, mtex_cf, mtex_pf, mtex_ncm, mtex_filial, mtex_origem,"
      " mtex_diferenciador_fiscal) VALUES ";
  const std::string k = param(params, key);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const FiscalException& e = rows[i];
    if (i > 0) sql += ", ";
    sql += "(NEWID(), " + k + ", " + param(params, e.hifs_id) + ", " + param(params, e.uf) + ", " +
           param(params, e.sn) + ", " + param(params, e.cf) + ", " + param(params, e.pf) + ", " +
           param(params, e.ncm) + ", " +
           param(params, e.filial.empty() ? db::Value::null() : db::Value(e.filial)) + ", " +
           param(params, e.origem) + ", " +
           param(params, e.diferenciador.empty() ? db::Value::null() : db::Value(e.diferenciador)) +
           ")";
  }
  conn().execute(sql, params);
}

// The type's CFOPs the CFOP table lacks; a CFOP already there keeps its description.
void register_cfops(const std::vector<std::string>& cfops, const std::string& desc) {
  std::vector<db::Value> params;
  std::string values;
  const std::string d = param(params, vb::Left(vb::Trim(desc), 60));
  for (const std::string& raw : cfops) {
    const std::string cfop = vb::Trim(raw);
    if (cfop.empty()) continue;
    const std::string c = param(params, cfop);
    if (!values.empty()) values += ", ";
    values += "(" + c + ", " + c + ", " + d + ")";
  }
  if (values.empty()) return;
  conn().execute("INSERT INTO Fiscal_Classification (clas_pkey, clas_code, clas_desc) VALUES " +
                     values + " ON CONFLICT (clas_pkey) DO NOTHING",
                 params);
}

// The value of a setting for every branch, as GetSetting reads it, for the load's one statement.
std::string setting_subselect(const char* param) {
  return fmt::format(
      "(SELECT TRIM(COALESCE(sett_valu, '')) FROM VOQ_Setting"
      " WHERE (UPPER(sett_pkey::text) = {0} OR UPPER(sett_parametro::text) = {0})"
      " AND TRIM(COALESCE(sett_site, '')) = '' ORDER BY sett_id LIMIT 1)",
      param);
}

}  // namespace

bool seed_first_movement_types(db::Connection& c) {
  if (!c.open("SELECT 1 FROM Moviment_Type LIMIT 1").EOF_()) return false;
  c.execute(
      "INSERT INTO Moviment_Type (moty_pkey, moty_ente, moty_code, moty_desc, moty_tipo,"
      " moty_stat, moty_gera_nota, moty_compra, moty_entrada_notas, moty_pedido_compra,"
      " moty_gera_dupl, moty_movi_esto, moty_producao, moty_calc_icms, moty_calc_ipi,"
      " moty_calc_pis, moty_calc_cofins, moty_cfop_code, moty_cfop_desc) VALUES"
      " ('010001', '01', '0001', 'COMPRA PARA COMERCIALIZAÇÃO', 'E', 0, 1, 1, true, 1, 1, 1, 0,"
      " 1, 1, 1, 1, '1.102', 'COMPRA PARA COMERCIALIZAÇÃO'),"
      " ('010002', '01', '0002', 'ENTRADA ACERTO DE ESTOQUE', 'E', 0, 0, 0, false, 0, 0, 1, 0,"
      " 0, 0, 0, 0, NULL, NULL),"
      " ('010003', '01', '0003', 'SAÍDA ACERTO DE ESTOQUE', 'S', 0, 0, 0, false, 0, 0, 1, 0,"
      " 0, 0, 0, 0, NULL, NULL),"
      " ('010004', '01', '0004', 'ENTRADA DE PRODUÇÃO', 'E', 0, 0, 0, false, 0, 0, 1, 1, 0, 0,"
      " 0, 0, NULL, NULL),"
      " ('010005', '01', '0005', 'CONSUMO NA PRODUÇÃO', 'S', 0, 0, 0, false, 0, 0, 1, 1, 0, 0,"
      " 0, 0, NULL, NULL),"
      " ('010006', '01', '0006', 'ENTRADA DE CONFECÇÃO', 'E', 0, 0, 0, false, 0, 0, 1, 0, 0, 0,"
      " 0, 0, NULL, NULL),"
      " ('010007', '01', '0007', 'CONSUMO NA CONFECÇÃO', 'S', 0, 0, 0, false, 0, 0, 1, 0, 0, 0,"
      " 0, 0, NULL, NULL),"
      " ('010008', '01', '0008', 'ENTRADA DE MONTAGEM', 'E', 0, 0, 0, false, 0, 0, 1, 0, 0, 0, 0,"
      " 0, NULL, NULL),"
      " ('010009', '01', '0009', 'CONSUMO NA MONTAGEM', 'S', 0, 0, 0, false, 0, 0, 1, 0, 0, 0, 0,"
      " 0, NULL, NULL)");
  for (const auto& [setting, key] : {std::pair{"BUYO_MOTY_DEFAULT", "010001"},
                                     std::pair{"STOCK_CONFEC_ENTR_MOVI_TYPE", "010006"},
                                     std::pair{"STOCK_CONFEC_SAIDA_MOVI_TYPE", "010007"},
                                     std::pair{"STOCK_MOUNT_ENTR_MOVI_TYPE", "010008"},
                                     std::pair{"STOCK_MOUNT_SAIDA_MOVI_TYPE", "010009"}})
    Marn_Generic::FillEmptySetting(c, setting, key);
  return true;
}

std::string MovimentTypeStore::key_for_code(std::string_view code) {
  return Session().CompanyCode + Voq_Proc::ZeroFill(code, 4);
}

std::optional<LoadedMovimentType> MovimentTypeStore::load(const std::string& key) {
  LoadedMovimentType out;
  out.row = conn().open(
      "SELECT m.*,"
      " (SELECT cuse_desc FROM voq_user WHERE cuse_pkey = m.moty_owne_cuse_fkey) AS owner_name,"
      " (SELECT cuse_desc FROM voq_user WHERE cuse_pkey = m.moty_upda_cuse_fkey) AS updater_name,"
      " (SELECT taxd_name FROM Tax WHERE taxd_pkey = m.moty_fonte_1_taxd_fkey) AS tax1_name,"
      " (SELECT taxd_name FROM Tax WHERE taxd_pkey = m.moty_fonte_2_taxd_fkey) AS tax2_name,"
      " (SELECT taxd_name FROM Tax WHERE taxd_pkey = m.moty_fonte_3_taxd_fkey) AS tax3_name,"
      " (SELECT taxd_name FROM Tax WHERE taxd_pkey = m.moty_fonte_4_taxd_fkey) AS tax4_name,"
      " " +
          setting_subselect("$2") +
          " AS order_default,"
          " " +
          setting_subselect("$3") +
          " AS budget_default"
          " FROM Moviment_Type m WHERE m.moty_pkey = $1",
      {db::Value(key), db::Value(kOrderDefaultSetting), db::Value(kBudgetDefaultSetting)});
  if (out.row.EOF_()) return std::nullopt;

  db::Recordset rs = conn().open(
      "SELECT e.mtex_hifs_id, e.mtex_uf, e.mtex_sn, e.mtex_cf, e.mtex_pf, e.mtex_ncm,"
      " e.mtex_filial, e.mtex_origem, e.mtex_diferenciador_fiscal, h.hifs_code, h.hifs_nome,"
      " h.hifs_desc, s.site_desc"
      " FROM Moviment_Type_Exception e"
      " JOIN Historicos_Fiscais h ON h.hifs_id = e.mtex_hifs_id"
      " LEFT JOIN (SELECT DISTINCT ON (site_code) site_code, site_desc FROM Site"
      "   ORDER BY site_code, site_pkey) s ON s.site_code = e.mtex_filial"
      " WHERE e.mtex_moty_fkey = $1 AND TRIM(COALESCE(h.hifs_code, '')) <> ''"
      " ORDER BY h.hifs_code, e.mtex_pkey",
      {db::Value(key)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    ExceptionView v;
    FiscalException& e = v.exception;
    e.hifs_id = static_cast<int>(rs.Fields(0).Value().to_long());
    e.uf = core::trimmed(rs, 1);
    e.sn = core::trimmed(rs, 2);
    e.cf = core::trimmed(rs, 3);
    e.pf = core::trimmed(rs, 4);
    e.ncm = core::trimmed(rs, 5);
    e.filial = core::trimmed(rs, 6);
    e.origem = core::trimmed(rs, 7);
    e.diferenciador = core::trimmed(rs, 8);
    const std::string name = core::trimmed(rs, 10);
    v.history = core::text_of(rs, 9) + " - " + (name.empty() ? core::trimmed(rs, 11) : name);
    v.branch = e.filial.empty() ? std::string() : core::trimmed(rs, 12);
    if (!e.filial.empty() && v.branch.empty()) v.branch = e.filial;
    out.exceptions.push_back(std::move(v));
  }

  out.order_default = core::text_of(out.row, "order_default");
  out.budget_default = core::text_of(out.row, "budget_default");
  return out;
}

std::optional<std::string> MovimentTypeStore::save(const MovimentTypeSave& type) {
  const bool is_new = vb::Trim(type.key).empty();
  if (!security::record_right_or_refuse(
          kForm, is_new ? security::RecordChange::Insert : security::RecordChange::Edit))
    return std::nullopt;
  const std::string key = is_new ? key_for_code(type.code) : type.key;
  bool written = false;
  const bool committed = Marn_Generic::DoTransaction(
      [&] {
        written = false;
        if (!is_new) {
          // The row is held until the commit, so the snapshots and the write see one version.
          db::Recordset found =
              conn().open("SELECT moty_pkey FROM Moviment_Type WHERE moty_pkey = $1 FOR UPDATE",
                          {db::Value(key)});
          if (found.EOF_()) return;
        }
        write_default(kBudgetDefaultSetting, type.budget_default, type.key, key);
        write_default(kOrderDefaultSetting, type.order_default, type.key, key);

        Cls_Voq_Evento events;
        const std::string event = is_new ? events.Criar_Evento(6, 0, "Tipo de Movimento Criado",
                                                               kSource, kTable, key, type.code, "")
                                         : events.Criar_Evento(7, 1, "Tipo de Movimento Alterado",
                                                               kSource, kTable, key, type.code, "");
        if (!is_new) events.Registrar_XML(Cls_Voq_Evento::kBefore, event, snapshot_query(key));

        std::vector<db::Value> params;
        std::string sql;
        if (is_new) {
          std::string names =
              "moty_pkey, moty_ente, moty_code, moty_owne_date, moty_owne_cuse_fkey,"
              " moty_upda_date, moty_upda_cuse_fkey";
          std::string values = param(params, key) + ", " + param(params, Session().CompanyCode) +
                               ", " + param(params, Voq_Proc::ZeroFill(type.code, 4)) +
                               ", GETDATE(), " + param(params, Session().UserKey) +
                               ", GETDATE(), " + param(params, Session().UserKey);
          for (const auto& [column, value] : type.columns) {
            names += ", " + checked(column);
            values += ", " + param(params, value);
          }
          sql = "INSERT INTO Moviment_Type (" + names + ") VALUES (" + values + ")";
        } else {
          sql = "UPDATE Moviment_Type SET moty_upda_date = GETDATE(), moty_upda_cuse_fkey = " +
                param(params, Session().UserKey);
          for (const auto& [column, value] : type.columns)
            sql += ", " + checked(column) + " = " + param(params, value);
          sql += " WHERE moty_pkey = " + param(params, key);
        }
        if (conn().execute(sql, params) == 0) return;

        events.Registrar_XML(Cls_Voq_Evento::kAfter, event, snapshot_query(key));
        rewrite_exceptions(key, type.exceptions);
        register_cfops(type.cfops, type.cfop_desc);
        written = true;
      },
      kSource);
  if (!committed || !written) return std::nullopt;
  return key;
}

std::vector<std::string> MovimentTypeStore::references(const std::string& key) {
  std::vector<std::string> out;
  db::Recordset settings = conn().open(
      "SELECT DISTINCT UPPER(sett_pkey) FROM VOQ_Setting WHERE sett_pkey IN ($2, $3)"
      " AND TRIM(COALESCE(sett_valu, '')) = $1 ORDER BY 1",
      {db::Value(key), db::Value(kOrderDefaultSetting), db::Value(kBudgetDefaultSetting)});
  for (; !settings.EOF_(); settings.MoveNext()) {
    out.push_back(core::text_of(settings, 0) == kOrderDefaultSetting
                      ? "Movimento Padrão em Pedido de Venda"
                      : "Movimento Padrão em Orçamento");
  }
  // Any other table's column that names a movement type (..._moty_fkey), found in the catalog;
  // the type's own exceptions go with it.
  db::Recordset columns = conn().open(
      "SELECT c.table_name, c.column_name,"
      " (SELECT tabi_user_name FROM voq_tableinfo WHERE LOWER(tabi_pkey) = c.table_name)"
      " FROM information_schema.columns c JOIN information_schema.tables t"
      "   ON t.table_schema = c.table_schema AND t.table_name = c.table_name"
      " WHERE c.table_schema = current_schema() AND t.table_type = 'BASE TABLE'"
      " AND c.column_name LIKE '%moty\\_fkey' AND c.table_name <> 'moviment_type_exception'"
      " ORDER BY c.table_name, c.column_name");
  std::vector<std::string> counted;
  for (; !columns.EOF_(); columns.MoveNext()) {
    const std::string table = core::text_of(columns, 0);
    const std::string column = core::text_of(columns, 1);
    db::Recordset used = conn().open("SELECT EXISTS (SELECT 1 FROM " + db::quote_identifier(table) +
                                         " WHERE " + db::quote_identifier(column) + "::text = $1)",
                                     {db::Value(key)});
    if (!core::flag(used, 0)) continue;
    const std::string name = core::trimmed(columns, 2);
    const std::string label = name.empty() ? table : name;
    if (std::find(counted.begin(), counted.end(), label) != counted.end()) continue;
    counted.push_back(label);
    out.push_back(label);
  }
  return out;
}

bool MovimentTypeStore::remove(const std::string& key) {
  if (!security::record_right_or_refuse(kForm, security::RecordChange::Delete)) return false;
  std::int64_t deleted = 0;
  const bool committed = Marn_Generic::DoTransaction(
      [&] {
        conn().execute("DELETE FROM Moviment_Type_Exception WHERE mtex_moty_fkey = $1",
                       {db::Value(key)});
        deleted =
            conn().execute("DELETE FROM Moviment_Type WHERE moty_pkey = $1", {db::Value(key)});
      },
      "frmTipoMovimento.VoqDelete()");
  return committed && deleted > 0;
}

}  // namespace registers
