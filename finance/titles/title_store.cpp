#include "finance/titles/title_store.h"

#include "core/session/session_context.h"
#include "finance/engine/engine_support.h"
#include "finance/titles/title_store_support.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace finance::titles {
namespace {

using namespace store;

// The first column of the first row, trimmed; "" when none or NULL.
std::string first_text(std::string_view sql, std::initializer_list<db::Value> params) {
  db::Recordset rs = conn().open(sql, params);
  return rs.EOF_() ? std::string() : trimmed(rs.Fields(0).Value());
}

std::vector<ListEntry> entries(std::string_view sql, bool keyed,
                               std::initializer_list<db::Value> params = {}) {
  std::vector<ListEntry> out;
  for (db::Recordset rs = conn().open(sql, params); !rs.EOF_(); rs.MoveNext()) {
    std::string text = trimmed(rs.Fields(0).Value());
    if (rs.field_count() > 2) text += " - " + trimmed(rs.Fields(1).Value());
    out.push_back({std::move(text),
                   keyed ? trimmed(rs.Fields(rs.field_count() - 1).Value()) : std::string()});
  }
  return out;
}

std::optional<CodeName> code_name(std::string_view sql, const std::string& key) {
  db::Recordset rs = conn().open(sql, {key});
  if (rs.EOF_()) return std::nullopt;
  return CodeName{trimmed(rs.Fields(0).Value()), trimmed(rs.Fields(1).Value())};
}

}  // namespace

const db::Value& TitleRow::operator[](std::string_view name) const {
  static const db::Value empty;
  const auto it = values.find(name);
  return it == values.end() ? empty : it->second;
}

std::string TitleRow::text(std::string_view name) const { return trimmed((*this)[name]); }

std::optional<TitleRow> load_title(int nature, const std::string& key) {
  const engine::Nature& n = engine::nature_of(nature);
  const std::string sql =
      nature == 1 ? "SELECT * FROM Account_ToPay WHERE topa_pkey = $1"
                  : "SELECT t.*, bank_code, bank_desc, bacc_code FROM Account_ToReceive t"
                    " LEFT JOIN Bank_Account ON t.tore_boleto_bacc_fkey = bacc_pkey"
                    " LEFT JOIN Bank ON bacc_bank_fkey = bank_pkey WHERE t.tore_pkey = $1";
  db::Recordset rs = conn().open(sql, {key});
  if (rs.EOF_()) return std::nullopt;
  TitleRow row;
  const std::string prefix = std::string(n.t) + "_";
  for (int i = 0; i < rs.field_count(); ++i) {
    std::string name = vb::LCase(rs.Fields(i).Name());
    if (name.rfind(prefix, 0) == 0) name = name.substr(prefix.size());
    row.values.emplace(std::move(name), rs.Fields(i).Value());
  }
  return row;
}

std::vector<CostCentreShare> cost_centre_shares(const std::string& payable) {
  std::vector<CostCentreShare> out;
  for (db::Recordset rs = conn().open(
           "SELECT toac_acco_fkey, toac_percent, acco_desc, acco_classificacao"
           " FROM Account_ToPay_Account INNER JOIN Account ON toac_acco_fkey = acco_pkey"
           " WHERE toac_topa_fkey = $1 ORDER BY toac_pkey",
           {payable});
       !rs.EOF_(); rs.MoveNext())
    out.push_back({trimmed(rs.Fields(0).Value()), engine::money(rs.Fields(1).Value()).to_double(),
                   rs.Fields(2).Value().text_or_empty(), rs.Fields(3).Value().text_or_empty()});
  return out;
}

std::optional<InvoicePanel> invoice_panel(const std::string& invoice) {
  db::Recordset rs = conn().open(
      "SELECT fiou_docu_numb, seri_name, fiou_valu FROM Fiscal_Document_Out"
      " INNER JOIN fiscal_series ON fiou_seri = seri_pkey WHERE fiou_pkey = $1",
      {invoice});
  if (rs.EOF_()) return std::nullopt;
  return InvoicePanel{rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value().text_or_empty(),
                      engine::money(rs.Fields(2).Value())};
}

bool is_invoice_group(const std::string& key) {
  return !first_text(
              "SELECT fiex_grupo_fiou_fkey FROM fiscal_document_out_ex"
              " WHERE fiex_grupo_fiou_fkey = $1 LIMIT 1",
              {key})
              .empty();
}

std::string invoice_number(const std::string& invoice) {
  db::Recordset rs =
      conn().open("SELECT fiou_docu_numb FROM fiscal_document_out WHERE fiou_pkey = $1", {invoice});
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

std::optional<SalesOrderPanel> sales_order_panel(const std::string& order) {
  db::Recordset rs = conn().open(
      "SELECT vivi_docu_numb, cust_alia FROM sell_order"
      " LEFT JOIN customer ON vivi_cust_fkey = cust_pkey WHERE vivi_pkey = $1",
      {order});
  if (rs.EOF_()) return std::nullopt;
  return SalesOrderPanel{rs.Fields(0).Value().text_or_empty(), trimmed(rs.Fields(1).Value())};
}

std::string payment_type_name(const std::string& acpa_pkey) {
  return first_text("SELECT acpa_nome FROM account_payment_type WHERE acpa_pkey = $1", {acpa_pkey});
}

std::string project_name(const std::string& proj_pkey) {
  return first_text("SELECT proj_nome FROM Projetos WHERE proj_pkey::text = $1", {proj_pkey});
}

std::string card_brand_description(const std::string& crca_pkey) {
  return first_text("SELECT crca_desc FROM creditcard_admin WHERE crca_pkey = $1", {crca_pkey});
}

std::string card_manager_name(const std::string& crdmg_id) {
  return first_text("SELECT crdmg_fantasia FROM CreditCard_Manager WHERE crdmg_id::text = $1",
                    {crdmg_id});
}

std::vector<ListEntry> positions() {
  return entries("SELECT acpo_code, acpo_desc, '' FROM Account_Position ORDER BY acpo_code", false);
}

std::vector<ListEntry> payment_types(int nature) {
  return entries(
      "SELECT acpa_code, acpa_nome, '' FROM Account_Payment_Type WHERE acpa_inativo = 0"
      " AND acpa_tipo_uso_pagar_receber IN (0, $1) ORDER BY acpa_code",
      false, {nature == 1 ? 2 : 1});
}

std::vector<ListEntry> issue_codes() {
  return entries(
      "SELECT mofi_code, mofi_desc, mofi_pkey FROM Moviment_Finance_Type WHERE mofi_emissao = 1"
      " ORDER BY mofi_pkey",
      true);
}

std::vector<ListEntry> card_brands() {
  return entries("SELECT crca_code, crca_desc, '' FROM Creditcard_Admin ORDER BY crca_code", false);
}

std::vector<ListEntry> card_managers() {
  return entries(
      "SELECT crdmg_fantasia, crdmg_id FROM CreditCard_Manager ORDER BY crdmg_fantasia, crdmg_id",
      true);
}

std::vector<ListEntry> sispag_payment_types() {
  return entries(
      "SELECT cnstp_codigo, cnstp_descricao, cnstp_id FROM CNAB_Sispag_Tipo_Pagamento"
      " ORDER BY cnstp_codigo, cnstp_id",
      true);
}

std::vector<ListEntry> sispag_doc_purposes() {
  return entries(
      "SELECT cnsdc_codigo, cnsdc_descricao, cnsdc_id FROM CNAB_Sispag_Finalidade_DOC"
      " ORDER BY cnsdc_codigo, cnsdc_id",
      true);
}

std::vector<ListEntry> sispag_ted_purposes() {
  return entries(
      "SELECT cnted_codigo, cnted_descricao, cnted_id FROM CNAB_Sispag_Finalidade_TED"
      " ORDER BY cnted_codigo, cnted_id",
      true);
}

std::string supplier_name(const std::string& key) {
  return first_text("SELECT dist_desc FROM distributor WHERE dist_pkey = $1", {key});
}

std::string customer_name(const std::string& key) {
  return first_text("SELECT cust_desc FROM customer WHERE cust_pkey = $1", {key});
}

std::string bank_name(const std::string& key) {
  return first_text("SELECT bank_desc FROM bank WHERE bank_pkey = $1", {key});
}

std::string cash_flow_name(int nature, const std::string& key) {
  return first_text(
      "SELECT cafl_desc FROM cash_flow WHERE cafl_pkey = $1 AND cafl_natu = $2"
      " AND COALESCE(cafl_inativo::int, 0) = 0",
      {key, nature == 1 ? "D" : "I"});
}

std::optional<CodeName> supplier_of(const std::string& key) {
  return code_name("SELECT dist_code, dist_desc FROM distributor WHERE dist_pkey = $1", key);
}

std::optional<CodeName> customer_of(const std::string& key) {
  return code_name("SELECT cust_code, cust_desc FROM customer WHERE cust_pkey = $1", key);
}

std::optional<CodeName> bank_of(const std::string& key) {
  return code_name("SELECT bank_code, bank_desc FROM bank WHERE bank_pkey = $1", key);
}

std::optional<CodeName> cash_flow_of(const std::string& key) {
  return code_name("SELECT cafl_code, cafl_desc FROM cash_flow WHERE cafl_pkey = $1", key);
}

std::string duplicate_payable(const std::string& supplier, const std::string& document,
                              vb::DateTime due, vb::Currency value) {
  return first_text(
      "SELECT topa_pkey FROM account_topay WHERE topa_dist_fkey = $1 AND topa_docu_numb = $2"
      " AND topa_due__date::date = $3::date AND topa_valu = $4 ORDER BY topa_pkey LIMIT 1",
      {supplier, document, due, value});
}

std::string site_name_by_code(const std::string& branch) {
  return first_text("SELECT site_desc FROM site WHERE site_site = $1 ORDER BY site_pkey LIMIT 1",
                    {branch});
}

std::string site_name_by_key(const std::string& site_pkey) {
  return first_text("SELECT site_desc FROM site WHERE site_pkey = $1", {site_pkey});
}

}  // namespace finance::titles
