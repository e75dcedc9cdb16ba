#include "registers/customer/customer_form_store.h"

#include <map>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace registers {

namespace {

db::Connection& conn() { return Session().Connection(); }

std::string country_of(const std::string& site_code) {
  db::Recordset rs =
      conn().open("SELECT site_coun FROM Site WHERE site_code = $1 ORDER BY site_pkey LIMIT 1",
                  {db::Value(site_code)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, "site_coun");
}

}  // namespace

// ---- Required data by customer type ----

std::vector<RequiredField> required_fields(const CustomerTypeFlags& flags,
                                           const RequiredFieldsContext& c) {
  std::vector<RequiredField> out;
  out.reserve(30);
  auto rule = [&](bool flag, bool extra,
                  std::initializer_list<std::pair<const char*, std::string>> fields) {
    const bool in_force = flag && !c.inactive && extra;
    for (const auto& [control, name] : fields) out.push_back({control, name, in_force, false});
  };
  rule(flags.cnpj_cpf, !c.commercial_foreign, {{"txtDocu_01", c.document_1_caption}});
  rule(flags.cnpj_endereco, !c.delivery_foreign,
       {{"txtEntrega_Documento", c.delivery_document_caption}});
  rule(flags.ie_rg, !c.commercial_foreign && c.legal_entity,
       {{"txtDocu_02", c.document_2_caption}});
  rule(flags.adrr, true,
       {{"txtEndereco", "ENDEREÇO COMERCIAL"},
        {"txtEntrega_Endereco", "ENDEREÇO DE ENTREGA"},
        {"txtCobranca_Endereco", "ENDEREÇO DE COBRANÇA"},
        {"txtNumero", "NÚMERO do Endereço Comercial"},
        {"txtEntrega_Numero", "NÚMERO do Endereço de Entrega"},
        {"txtCobranca_Numero", "NÚMERO do Endereço de Cobrança"}});
  // Districts are asked only of Brazilian branches.
  rule(flags.adrr, c.branch_in_brazil,
       {{"txtBairro", "BAIRRO do Endereço Comercial"},
        {"txtEntrega_Bairro", "BAIRRO do Endereço de Entrega"},
        {"txtCobranca_Bairro", "BAIRRO do Endereço de Cobrança"}});
  rule(flags.adrr, true,
       {{"txtCEP", "CEP do Endereço Comercial"},
        {"txtEntrega_CEP", "CEP do Endereço de Entrega"},
        {"txtCobranca_CEP", "CEP do Endereço de Cobrança"}});
  rule(flags.city, true,
       {{"txtCidade", "CIDADE do Endereço Comercial"},
        {"txtEntrega_Cidade", "CIDADE do Endereço de Entrega"},
        {"txtCobranca_Cidade", "CIDADE do Endereço de Cobrança"}});
  rule(flags.stat, true,
       {{"cboUF", "UF do Endereço Comercial"},
        {"cboEntrega_UF", "UF do Endereço de Entrega"},
        {"cboCobranca_UF", "UF do Endereço de Cobrança"}});
  rule(flags.phon, true, {{"txtTelefone_1", "TELEFONE"}});
  rule(flags.ramo, true, {{"cboRamo", "RAMO DE ATIVIDADE"}});
  rule(flags.sell1, true, {{"cboVendedor1", "VENDEDOR 1"}});
  rule(flags.sell2, true, {{"cboVendedor2", "VENDEDOR 2"}});
  rule(flags.data_nasc, true, {{"dtpNascimento", "DATA NASCIMENTO"}});
  out.back().tag_only = true;
  rule(flags.email_comerc, true, {{"txtEmail", "E-MAIL COMERCIAL"}});
  rule(flags.email_nfe, true, {{"txtNFE_Email", "E-MAIL 1 DE NF-E"}});
  rule(flags.email_cobranca, true, {{"txtEmail_Cobranca", "E-MAIL 1 DE COBRANÇA"}});
  rule(flags.canal, true, {{"cboCanal", "CANAL"}});
  return out;
}

std::optional<CustomerTypeFlags> read_customer_type_flags(const std::string& key) {
  db::Recordset rs =
      conn().open("SELECT * FROM Customer_Type WHERE cuty_pkey = $1", {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  CustomerTypeFlags f;
  f.cnpj_cpf = core::flag(rs, "cuty_obrg_cnpj_cpf");
  f.cnpj_endereco = core::flag(rs, "cuty_obrg_cnpj_endereco");
  f.ie_rg = core::flag(rs, "cuty_obrg_ie_rg");
  f.adrr = core::flag(rs, "cuty_obrg_adrr");
  f.city = core::flag(rs, "cuty_obrg_city");
  f.stat = core::flag(rs, "cuty_obrg_stat");
  f.phon = core::flag(rs, "cuty_obrg_phon");
  f.ramo = core::flag(rs, "cuty_obrg_ramo");
  f.sell1 = core::flag(rs, "cuty_obrg_sell1");
  f.sell2 = core::flag(rs, "cuty_obrg_sell2");
  f.data_nasc = core::flag(rs, "cuty_obrg_data_nasc");
  f.email_comerc = core::flag(rs, "cuty_obrg_email_comerc");
  f.email_nfe = core::flag(rs, "cuty_obrg_email_nfe");
  f.email_cobranca = core::flag(rs, "cuty_obrg_email_cobranca");
  f.canal = core::flag(rs, "cuty_obrg_canal");
  return f;
}

// ---- Branch countries ----

std::string branch_country() { return country_of(Session().BranchCode); }

std::string main_branch_country() { return country_of("001"); }

// ---- Contracts and vehicles ----

std::vector<CustomerContractRow> customer_contracts(const std::string& customer_key) {
  db::Recordset rs = conn().open(
      "SELECT cuct_vigencia_inicio, cuct_descricao, cuct_pkey FROM Customer_Contract"
      " WHERE cuct_cust_fkey = $1 ORDER BY cuct_descricao, cuct_pkey",
      {db::Value(customer_key)});
  std::vector<CustomerContractRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    CustomerContractRow row;
    const db::Value start = rs.Fields(0).Value();
    if (!start.is_null()) row.start = start.to_date();
    row.description = core::text_of(rs, 1);
    row.key = core::text_of(rs, 2);
    out.push_back(std::move(row));
  }
  return out;
}

void delete_customer_contract(const std::string& contract_key) {
  Marn_Generic::TransactionScope tx("frmCustomer.cmdContrato_Remover_Click()");
  conn().execute("DELETE FROM Customer_Contract_Product WHERE cctp_cuct_fkey = $1",
                 {db::Value(contract_key)});
  conn().execute("DELETE FROM Customer_Contract WHERE cuct_pkey = $1", {db::Value(contract_key)});
  tx.commit();
}

std::vector<CustomerVehicleRow> customer_vehicles(const std::string& customer_key) {
  db::Recordset rs = conn().open(
      "SELECT veitr_placa, vemrc_nome, veitr_modelo, veitr_renavan, veitr_tacografo,"
      " clivc_veitr_id FROM Cliente_Veiculos"
      " INNER JOIN Veiculos_Terceiros ON clivc_veitr_id = veitr_id"
      " INNER JOIN Veiculos_Marca ON veitr_vemrc_id = vemrc_id"
      " WHERE clivc_cust_fkey = $1 ORDER BY veitr_placa, clivc_veitr_id",
      {db::Value(customer_key)});
  std::vector<CustomerVehicleRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2),
                   core::text_of(rs, 3), core::text_of(rs, 4),
                   static_cast<long>(rs.Fields(5).Value().to_long())});
  }
  return out;
}

void unlink_customer_vehicle(long vehicle_id, const std::string& customer_key) {
  conn().execute("DELETE FROM Cliente_Veiculos WHERE clivc_veitr_id = $1 AND clivc_cust_fkey = $2",
                 {db::Value(vehicle_id), db::Value(customer_key)});
}

// ---- Goal names ----

std::string goal_setting_key(int goal) { return "CUSTOMER_META_" + std::to_string(goal) + "_NOME"; }

std::array<std::string, kGoalCount> load_goal_names() {
  std::array<std::string, kGoalCount> names;
  for (int n = 1; n <= kGoalCount; ++n) {
    std::string name = vb::Trim(Marn_Generic::GetSetting(goal_setting_key(n)));
    if (name.empty()) {
      name = "META " + std::to_string(n);
      Marn_Generic::SaveSetting(goal_setting_key(n), "S", name, "", "VoqMarn");
    }
    names[n - 1] = std::move(name);
  }
  return names;
}

void save_goal_name(int goal, const std::string& name) {
  Marn_Generic::SaveSetting(
      goal_setting_key(goal), "S", name,
      "Nomenclatura para a meta " + std::to_string(goal) + " de faturamento por cliente",
      "VoqMarn");
}

// ---- Rows the card copies from ----

std::optional<DistributorData> read_distributor(const std::string& key) {
  db::Recordset rs =
      conn().open("SELECT * FROM Distributor WHERE dist_pkey = $1", {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  auto t = [&](const char* column) { return core::trimmed(rs, column); };
  DistributorData d;
  d.desc = t("dist_desc");
  d.alia = t("dist_alia");
  d.adrr = t("dist_adrr");
  d.numb = t("dist_numb");
  d.comp = t("dist_comp");
  d.zip = t("dist_zip");
  d.neib = t("dist_neib");
  d.city = t("dist_city");
  d.stat = t("dist_stat");
  d.coun = t("dist_coun");
  d.person_kind = t("dist_is___ente");
  d.docu_01 = t("dist_docu_01");
  d.docu_02 = t("dist_docu_02");
  d.docu_03 = t("dist_docu_03");
  d.suframa = t("dist_suframa");
  d.phon = t("dist_phon");
  d.fax = t("dist_fax");
  d.inet_addr = t("dist_inet_addr");
  d.inet_mail = t("dist_inet_mail");
  d.nfe_mail = t("dist_nfe_mail");
  return d;
}

namespace {

constexpr const char* kContactColumns =
    "cont_id, cont_desc, cont_adrr, cont_numb, cont_neib, cont_comp, cont_city, cont_zip,"
    " cont_stat, cont_coun";

ContactAddress contact_of(const db::Recordset& rs) {
  auto t = [&](int i) { return core::trimmed(rs, i); };
  return {t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8), t(9)};
}

}  // namespace

std::vector<ContactAddress> contacts_with_address(const std::string& customer_key) {
  db::Recordset rs = conn().open(
      std::string("SELECT ") + kContactColumns +
          " FROM Contact WHERE cont_tabl = 'Customer' AND cont_fkey = $1"
          " AND cont_adrr IS NOT NULL AND cont_adrr <> '' ORDER BY cont_desc, cont_pkey",
      {db::Value(customer_key)});
  std::vector<ContactAddress> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back(contact_of(rs));
  return out;
}

std::optional<ContactAddress> read_contact(const std::string& contact_id) {
  db::Recordset rs = conn().open(std::string("SELECT ") + kContactColumns +
                                     " FROM Contact WHERE cont_id = $1 ORDER BY cont_pkey LIMIT 1",
                                 {db::Value(contact_id)});
  if (rs.EOF_()) return std::nullopt;
  return contact_of(rs);
}

// ---- Companion windows ----

namespace {

struct CompanionHooks {
  std::map<CustomerCompanion, CompanionHook> hooks;
};

}  // namespace

std::string customer_companion_title(CustomerCompanion which) {
  switch (which) {
    case CustomerCompanion::Addresses:
      return "Mais Endereços";
    case CustomerCompanion::ServiceContract:
      return "Contratos de Prestação de Serviço";
    case CustomerCompanion::Contacts:
      return "Contatos no Cliente";
    case CustomerCompanion::CrmEvents:
      return "Eventos CRM e Follow-Up";
    case CustomerCompanion::CrmProfile:
      return "CRM - Ficha Perfil";
    case CustomerCompanion::CreditLimit:
      return "Limite de Crédito";
    case CustomerCompanion::Supplier:
      return "Cadastro de Fornecedores";
    case CustomerCompanion::Vehicle:
      return "Veículos do Cliente";
  }
  return {};
}

void install_customer_companion(CustomerCompanion which, CompanionHook hook) {
  auto& hooks = Session().State<CompanionHooks>().hooks;
  if (hook)
    hooks[which] = std::move(hook);
  else
    hooks.erase(which);
}

const CompanionHook* customer_companion(CustomerCompanion which) {
  auto& hooks = Session().State<CompanionHooks>().hooks;
  auto it = hooks.find(which);
  return it == hooks.end() ? nullptr : &it->second;
}

}  // namespace registers
