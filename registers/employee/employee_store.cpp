#include "registers/employee/employee_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/connection.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"

namespace registers {

const std::vector<const char*> kEmployeeTextColumns{
    "empl_numero_matricula",
    "empl_desc",
    "empl_alia",
    "empl_exte",
    "empl_ramal_1",
    "empl_ramal_2",
    "empl_email_comercial",
    "empl_natural_de",
    "empl_moth_name",
    "empl_fath_name",
    "empl_phon",
    "empl_fax",
    "empl_mobi",
    "empl_inet_mail",
    "empl_inet_addr",
    "empl_adrr",
    "empl_numb",
    "empl_comp",
    "empl_neib",
    "empl_city",
    "empl_coun",
    "empl_zip",
    "empl_caracteristicas_fisicas",
    "empl_tipo_sanguineo",
    "empl_memo",
    "empl_docu_01",
    "empl_docu_02",
    "empl_docu_03",
    "empl_docu_04",
    "empl_rg_emissor",
    "empl_carteira_reservista",
    "empl_titulo_eleitor",
    "empl_titulo_eleitor_zona",
    "empl_titulo_eleitor_secao",
    "empl_cnh_numero",
    "empl_cnh_categorias",
    "empl_pis_numero",
    "empl_agen",
    "empl_acco",
    "empl_projeto",
    "empl_jornada_extenso",
    "empl_periculosidade",
    "empl_sex",
    "empl_type_sala",
};
const std::vector<const char*> kEmployeeKeyColumns{
    "empl_posi_fkey", "empl_dept_fkey", "empl_nati_fkey", "empl_ilev_fkey",
    "empl_mars_fkey", "empl_bank_fkey", "empl_acco_fkey", "empl_stat",
};
const std::vector<const char*> kEmployeeDateColumns{
    "empl_admi_date",         "empl_data_desligamento", "empl_birt_date",
    "empl_pis_data_cadastro", "empl_fgts_opcao",        "empl_fgts_retratacao",
};
const std::vector<const char*> kEmployeeTimeColumns{
    "empl_in___time",
    "empl_lunc_out__time",
    "empl_lunc_in___time",
    "empl_out__time",
};

namespace {

// Columns every save clears.
const char* const kAlwaysNull[] = {"empl_pict", "empl_jo11", "empl_jo12",
                                   "empl_jo21", "empl_jo22", "empl_jo31",
                                   "empl_jo32", "empl_jo41", "empl_expo_date"};

constexpr const char* kSaveSource = "frmEmployee.VoqSave()";
constexpr const char* kDeleteSource = "frmEmployee.VoqDelete()";

// The assignments of a statement in the order they are added, each value bound.
struct Columns {
  std::vector<std::string> names;
  std::vector<std::string> values;  // "$n" or an SQL expression
  std::vector<db::Value> params;

  void bind(const std::string& name, db::Value v) {
    params.push_back(std::move(v));
    names.push_back(name);
    values.push_back("$" + std::to_string(params.size()));
  }
  void sql(const std::string& name, const std::string& expression) {
    names.push_back(name);
    values.push_back(expression);
  }
};

db::Value key_or_null(const std::string& key) {
  return key.empty() ? db::Value::null() : db::Value(key);
}

void add_card_columns(Columns& c, const EmployeeRecord& r) {
  c.bind("empl_inativo", db::Value(r.inativo ? 1 : 0));
  c.sql("empl_upda_date", "GETDATE()");
  c.bind("empl_cuse_fkey", db::Value(Session().UserKey));
  for (const char* col : kEmployeeTextColumns) c.bind(col, db::Value(r.text(col)));
  for (const char* col : kEmployeeKeyColumns) c.bind(col, key_or_null(r.key(col)));
  for (const char* col : kEmployeeDateColumns) {
    const std::optional<vb::DateTime> d = r.date(col);
    c.bind(col, d ? db::Value(*d) : db::Value::null());
  }
  for (const char* col : kEmployeeTimeColumns) c.bind(col, db::Value(r.time(col)));
  c.bind("empl_base_sala", db::Value(r.base_sala));
  c.bind("empl_depe_qty", db::Value(r.depe_qty));
  for (const char* col : kAlwaysNull) c.sql(col, "NULL");
  if (r.photo_change == PhotoChange::Remove) c.sql("empl_foto", "NULL");
  if (r.photo_change == PhotoChange::Store) {
    c.bind("empl_foto", r.photo ? db::Value(*r.photo) : db::Value::null());
  }
}

std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? separator : "") + parts[i];
  return out;
}

std::int64_t insert_row(const std::string& key, const EmployeeRecord& r) {
  Columns c;
  c.bind("empl_pkey", db::Value(key));
  c.bind("empl_ente", db::Value(Session().CompanyCode));
  c.bind("empl_site", db::Value(Session().SiteCode));
  c.bind("empl_code", db::Value(Voq_Proc::ZeroFill(r.code, 7)));
  c.sql("empl_regi_date", "GETDATE()");
  add_card_columns(c, r);
  return Session().Connection().execute("INSERT INTO Employee (" + joined(c.names, ", ") +
                                            ") VALUES (" + joined(c.values, ", ") + ")",
                                        c.params);
}

std::int64_t update_row(const std::string& key, const EmployeeRecord& r) {
  Columns c;
  add_card_columns(c, r);
  std::vector<std::string> sets;
  for (std::size_t i = 0; i < c.names.size(); ++i) sets.push_back(c.names[i] + " = " + c.values[i]);
  c.params.push_back(db::Value(key));
  return Session().Connection().execute("UPDATE Employee SET " + joined(sets, ", ") +
                                            " WHERE empl_pkey = $" +
                                            std::to_string(c.params.size()),
                                        c.params);
}

std::optional<vb::DateTime> date_field(const db::Recordset& rs, const char* column) {
  const db::Value v = rs.Fields(column).Value();
  if (v.is_null() || v.is_empty()) return std::nullopt;
  return v.to_date();
}

// What still stands for the employee and keeps it from being deleted: the caption to tell.
std::string dependants(const std::string& key) {
  struct Ref {
    const char* sql;
    const char* caption;
  };
  const Ref refs[] = {
      {"SELECT 1 FROM seller WHERE sell_pkey = $1 LIMIT 1", "Vendedores"},
      {"SELECT 1 FROM VOQ_User WHERE cuse_empl_fkey = $1 LIMIT 1", "Usuários"},
  };
  for (const Ref& ref : refs) {
    if (!Session().Connection().open(ref.sql, {db::Value(key)}).EOF_()) return ref.caption;
  }
  return {};
}

}  // namespace

std::string employee_key(const std::string& code) {
  return Session().CompanyCode + Session().SiteCode + Voq_Proc::ZeroFill(vb::Trim(code), 7);
}

std::string EmployeeRecord::text(const std::string& column) const {
  auto it = texts.find(column);
  return it == texts.end() ? std::string() : it->second;
}
std::string EmployeeRecord::key(const std::string& column) const {
  auto it = keys.find(column);
  return it == keys.end() ? std::string() : it->second;
}
std::optional<vb::DateTime> EmployeeRecord::date(const std::string& column) const {
  auto it = dates.find(column);
  return it == dates.end() ? std::nullopt : it->second;
}
double EmployeeRecord::time(const std::string& column) const {
  auto it = times.find(column);
  return it == times.end() ? 0.0 : it->second;
}

std::optional<EmployeeRecord> EmployeeStore::load(const std::string& key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT e.*, a.acco_code, a.acco_classificacao, a.acco_desc FROM Employee e"
      " LEFT JOIN Account a ON a.acco_pkey = e.empl_acco_fkey WHERE e.empl_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  EmployeeRecord r;
  r.pkey = rs.Fields("empl_pkey").Value().text_or_empty();
  r.code = rs.Fields("empl_code").Value().text_or_empty();
  const db::Value inativo = rs.Fields("empl_inativo").Value();
  r.inativo = !inativo.is_null() && !inativo.is_empty() && inativo.to_long() != 0;
  for (const char* col : kEmployeeTextColumns)
    r.texts[col] = rs.Fields(col).Value().text_or_empty();
  for (const char* col : kEmployeeKeyColumns)
    r.keys[col] = vb::Trim(rs.Fields(col).Value().text_or_empty());
  for (const char* col : kEmployeeDateColumns) r.dates[col] = date_field(rs, col);
  for (const char* col : kEmployeeTimeColumns) {
    const db::Value v = rs.Fields(col).Value();
    r.times[col] = v.is_null() || v.is_empty() ? 0.0 : v.to_double();
  }
  const db::Value sala = rs.Fields("empl_base_sala").Value();
  r.base_sala = sala.is_null() || sala.is_empty() ? vb::Currency() : sala.to_currency();
  const db::Value qty = rs.Fields("empl_depe_qty").Value();
  r.depe_qty = qty.is_null() || qty.is_empty() ? 0 : static_cast<long>(qty.to_long());
  r.acco_code = rs.Fields("acco_code").Value().text_or_empty();
  r.acco_classificacao = rs.Fields("acco_classificacao").Value().text_or_empty();
  r.acco_desc = rs.Fields("acco_desc").Value().text_or_empty();
  const db::Value foto = rs.Fields("empl_foto").Value();
  if (foto.kind() == db::Value::Kind::Bytes) r.photo = foto.as_bytes();
  r.histories = employee_history::load(key);
  return r;
}

std::string EmployeeStore::save(const std::string& key, const EmployeeRecord& record) {
  const std::string written = key.empty() ? employee_key(record.code) : key;
  Marn_Generic::TransactionScope tx(kSaveSource);
  const std::int64_t rows = key.empty() ? insert_row(written, record) : update_row(written, record);
  if (rows == 0) return {};  // the scope undoes the level
  employee_history::save(written, record.histories);
  tx.commit();
  return written;
}

bool EmployeeStore::remove(const std::string& key) {
  std::string refused;
  bool deleted = false;
  {
    Marn_Generic::TransactionScope tx(kDeleteSource);
    refused = dependants(key);
    if (refused.empty()) {
      employee_history::remove(key);
      deleted = Session().Connection().execute("DELETE FROM Employee WHERE empl_pkey = $1",
                                               {db::Value(key)}) > 0;
      if (deleted) tx.commit();
    }
  }
  if (!refused.empty()) {
    vb::MsgBox("Este registro não pode ser excluído: " + refused + " dependem desta informação!",
               vb::vbExclamation, core::kAppTitle);
  }
  return deleted;
}

bool EmployeeStore::exists(const std::string& key) {
  return !Session()
              .Connection()
              .open("SELECT 1 FROM Employee WHERE empl_pkey = $1", {db::Value(key)})
              .EOF_();
}

}  // namespace registers
