#include "purchasing/inbound/form_store/inbound_form_store.h"

#include "core/data/marn_generic_sql.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace purchasing::inbound::form_store {
namespace {

db::Connection& conn() { return Session().Connection(); }

std::vector<KeyedEntry> entries(db::Recordset rs) {
  std::vector<KeyedEntry> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({core::trimmed(rs, 0), core::text_of(rs, 1)});
  return out;
}

std::string first_text(db::Recordset rs) { return rs.EOF_() ? "" : core::trimmed(rs, 0); }

}  // namespace

std::vector<KeyedEntry> warehouses() {
  return entries(
      conn().open("SELECT almx_pkey, almx_desc FROM Almoxarifados WHERE almx_terceiros IS NOT TRUE"
                  " ORDER BY almx_desc, almx_pkey"));
}

std::vector<KeyedEntry> fiscal_models() {
  return entries(
      conn().open("SELECT fimo_pkey, fimo_pkey || ' - ' || COALESCE(fimo_desc, '') || ' [' ||"
                  " COALESCE(fimo_sigla, '') || ']' FROM Fiscal_Models"
                  " ORDER BY (fimo_pkey = '0') DESC, fimo_desc, fimo_pkey"));
}

std::vector<KeyedEntry> reference_list(ReferenceList list) {
  struct Source {
    const char* table;
    const char* id;
    const char* description;
  };
  static constexpr Source kSources[] = {
      {"ISSQN_Forma_Tributacao", "issft_id", "issft_descricao"},
      {"ISSQN_Local", "isslc_id", "isslc_descricao"},
      {"SPED_Classe_Consumo_Energia_Eletrica", "sccee_id", "sccee_nome"},
      {"SPED_Classe_Consumo_Gas", "sccgs_id", "sccgs_nome"},
      {"SPED_Classe_Consumo_Agua", "sccag_id", "sccag_nome"},
      {"SPED_Codigo_Tipo_Ligacao_Eletrica", "sctpl_id", "sctpl_nome"},
      {"SPED_Codigo_Grupo_Tensao", "scgrt_id", "scgrt_nome"},
  };
  const Source& s = kSources[static_cast<int>(list)];
  // The names come from the table above, never from outside.
  return entries(conn().open(std::string("SELECT ") + s.id + ", " + s.id +
                             " || ' - ' || COALESCE(" + s.description + ", '') FROM " + s.table +
                             " ORDER BY " + s.id));
}

bool code_exists(CodeTable table, const std::string& code) {
  static constexpr const char* kStatements[] = {
      "SELECT 1 FROM Fiscal_Classification WHERE clas_pkey = $1",
      "SELECT 1 FROM Situacao_Tributaria_A WHERE stra_pkey = $1",
      "SELECT 1 FROM Situacao_Tributaria WHERE sitr_code = $1",
      "SELECT 1 FROM Situacao_Tributaria_IPI WHERE csti_pkey = $1",
      "SELECT 1 FROM Situacao_Tributaria_PIS WHERE cstp_pkey = $1",
      "SELECT 1 FROM Situacao_Tributaria_COFINS WHERE cstc_pkey = $1",
  };
  return !conn().open(kStatements[static_cast<int>(table)], {db::Value(vb::Trim(code))}).EOF_();
}

std::string branch_default_warehouse(const std::string& site_code) {
  return first_text(conn().open(
      "SELECT site_almx_padrao FROM Site WHERE site_code = $1 ORDER BY site_pkey LIMIT 1",
      {db::Value(site_code)}));
}

std::string movement_type_caption(const std::string& moty_pkey) {
  db::Recordset rs =
      conn().open("SELECT moty_code || '-' || moty_desc FROM Moviment_Type WHERE moty_pkey = $1",
                  {db::Value(moty_pkey)});
  return rs.EOF_() ? "" : core::text_of(rs, 0);
}

std::optional<bool> movement_type_is_return(const std::string& moty_pkey) {
  db::Recordset rs = conn().open("SELECT moty_devo FROM Moviment_Type WHERE moty_pkey = $1",
                                 {db::Value(moty_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return core::flag(rs, "moty_devo");
}

std::optional<SituationCodes> movement_type_codes(const std::string& moty_pkey) {
  db::Recordset rs = conn().open(
      "SELECT moty_cstp_fkey, moty_cstc_fkey, moty_sitr_fkey, moty_csti_fkey FROM Moviment_Type"
      " WHERE moty_pkey = $1",
      {db::Value(moty_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return SituationCodes{core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2),
                        core::trimmed(rs, 3)};
}

SituationCodes product_codes(const std::string& prod_pkey) {
  db::Recordset rs = conn().open(
      "SELECT prod_cstp_fkey, prod_cstc_fkey, prod_trib_situ, prod_csti_fkey FROM Product"
      " WHERE prod_pkey = $1",
      {db::Value(prod_pkey)});
  if (rs.EOF_()) return {};
  return SituationCodes{core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2),
                        core::trimmed(rs, 3)};
}

std::optional<DraftProduct> product_for_item(const std::string& prod_pkey) {
  db::Recordset rs = conn().open(
      "SELECT prod_bar__code, prod_desc, prod_peso_liquido, prod_trib_situ_a, prod_trib_situ,"
      " prod_fisc_clas, prod_defa_tax1_base, prod_buy__pric FROM Product WHERE prod_pkey = $1",
      {db::Value(prod_pkey)});
  if (rs.EOF_()) return std::nullopt;
  DraftProduct p;
  p.codigo = core::trimmed(rs, "prod_bar__code");
  p.descricao = core::trimmed(rs, "prod_desc");
  p.peso_liquido = rs.Fields("prod_peso_liquido").Value().is_null()
                       ? 0
                       : rs.Fields("prod_peso_liquido").Value().to_double();
  p.cst_a = core::trimmed(rs, "prod_trib_situ_a");
  p.cst_b = core::trimmed(rs, "prod_trib_situ");
  p.ncm = core::trimmed(rs, "prod_fisc_clas");
  p.base_icms = rs.Fields("prod_defa_tax1_base").Value().is_null()
                    ? 100
                    : rs.Fields("prod_defa_tax1_base").Value().to_double();
  p.custo = rs.Fields("prod_buy__pric").Value().is_null()
                ? vb::Currency()
                : rs.Fields("prod_buy__pric").Value().to_currency();
  return p;
}

std::string movement_type_cfop(const std::string& moty_pkey, const std::string& issuer_state,
                               const std::string& branch_state) {
  db::Recordset rs = conn().open(
      "SELECT moty_cfop_code, moty_cfop_oust, moty_cfop_ouco FROM Moviment_Type"
      " WHERE moty_pkey = $1",
      {db::Value(moty_pkey)});
  if (rs.EOF_()) return "";
  if (issuer_state == "EX") return core::trimmed(rs, 2);
  if (issuer_state.empty() || issuer_state == branch_state) return core::trimmed(rs, 0);
  return core::trimmed(rs, 1);
}

std::string cfop_description(const std::string& cfop) {
  return first_text(conn().open("SELECT clas_desc FROM Fiscal_Classification WHERE clas_pkey = $1",
                                {db::Value(vb::Trim(cfop))}));
}

std::vector<KeyedEntry> situation_list(CodeTable table) {
  static constexpr const char* kStatements[] = {
      "",
      "SELECT stra_pkey, stra_pkey || ' - ' || left(COALESCE(stra_desc, ''), 40) FROM"
      " Situacao_Tributaria_A ORDER BY stra_pkey",
      "SELECT sitr_code, sitr_code || ' - ' || left(COALESCE(sitr_desc, ''), 40) FROM "
      "Situacao_Tributaria"
      " ORDER BY sitr_code",
      "SELECT csti_pkey, csti_pkey || ' - ' || left(COALESCE(csti_descricao, ''), 40) FROM"
      " Situacao_Tributaria_IPI ORDER BY csti_pkey",
      "SELECT cstp_pkey, cstp_pkey || ' - ' || left(COALESCE(cstp_descricao, ''), 40) FROM"
      " Situacao_Tributaria_PIS ORDER BY cstp_pkey",
      "SELECT cstc_pkey, cstc_pkey || ' - ' || left(COALESCE(cstc_descricao, ''), 40) FROM"
      " Situacao_Tributaria_COFINS ORDER BY cstc_pkey",
  };
  if (table == CodeTable::Cfop) return {};
  return entries(conn().open(kStatements[static_cast<int>(table)]));
}

std::string issuer_description(bool supplier, const std::string& key) {
  return first_text(
      supplier
          ? conn().open("SELECT dist_alia FROM Distributor WHERE dist_pkey = $1", {db::Value(key)})
          : conn().open("SELECT cust_desc FROM Customer WHERE cust_pkey = $1", {db::Value(key)}));
}

std::string issuer_code(bool supplier, const std::string& key) {
  return first_text(
      supplier
          ? conn().open("SELECT dist_code FROM Distributor WHERE dist_pkey = $1", {db::Value(key)})
          : conn().open("SELECT cust_code FROM Customer WHERE cust_pkey = $1", {db::Value(key)}));
}

std::string issuer_reference(const std::string& prod_pkey, const std::string& dist_pkey,
                             const std::string& cust_pkey) {
  if (!dist_pkey.empty())
    return first_text(
        conn().open("SELECT disp_refe FROM Distributor_Product WHERE disp_prod_fkey = $1 AND"
                    " disp_dist_fkey = $2 ORDER BY disp_refe LIMIT 1",
                    {db::Value(prod_pkey), db::Value(dist_pkey)}));
  if (!cust_pkey.empty())
    return first_text(
        conn().open("SELECT cusp_refe FROM Customer_Product WHERE cusp_prod_fkey = $1 AND"
                    " cusp_cust_fkey = $2 ORDER BY cusp_refe LIMIT 1",
                    {db::Value(prod_pkey), db::Value(cust_pkey)}));
  return "";
}

SupplierRecord supplier_record(const std::string& dist_pkey) {
  db::Recordset rs =
      conn().open("SELECT dist_code, dist_desc, dist_docu_01 FROM Distributor WHERE dist_pkey = $1",
                  {db::Value(dist_pkey)});
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, 0), core::trimmed(rs, 1),
          Marn_Generic::OnlyDigits(rs.Fields(2).Value())};
}

std::pair<std::string, std::string> debit_cash_flow(const std::string& cafl_pkey) {
  db::Recordset rs = conn().open(
      "SELECT cafl_code, cafl_desc FROM Cash_Flow WHERE cafl_pkey = $1 AND cafl_natu = 'D'",
      {db::Value(cafl_pkey)});
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, 0), core::trimmed(rs, 1)};
}

std::string service_list_description(const std::string& lisv_pkey) {
  return first_text(conn().open("SELECT lisv_descricao FROM Lista_Servicos WHERE lisv_pkey = $1",
                                {db::Value(lisv_pkey)}));
}

std::string customer_document_digits(const std::string& cust_pkey) {
  db::Recordset rs =
      conn().open("SELECT cust_docu_01 FROM Customer WHERE cust_pkey = $1", {db::Value(cust_pkey)});
  return rs.EOF_() ? "" : Marn_Generic::OnlyDigits(rs.Fields(0).Value());
}

std::string supplier_code_by_document(const std::string& digits) {
  if (digits.empty()) return "";
  return first_text(conn().open(
      "SELECT dist_code FROM Distributor WHERE regexp_replace(dist_docu_01::text, '[^0-9]', '',"
      " 'g') = $1 ORDER BY dist_pkey LIMIT 1",
      {db::Value(digits)}));
}

std::optional<ReferencedDocument> referenced_document(const std::string& fiin_pkey,
                                                      const std::string& fiou_pkey) {
  db::Recordset rs =
      !fiin_pkey.empty()
          ? conn().open(
                "SELECT 'NF Terceiros', fiin_code, dist_alia, fiin_valu, fiin_pkey, ''"
                " FROM Fiscal_Document_In INNER JOIN Distributor ON fiin_dist_fkey = dist_pkey"
                " WHERE fiin_pkey = $1",
                {db::Value(fiin_pkey)})
          : conn().open(
                "SELECT 'NF Própria', fiou_docu_numb, fiou_cust_desc, fiou_valu, '', fiou_pkey"
                " FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
                {db::Value(fiou_pkey)});
  if (rs.EOF_()) return std::nullopt;
  ReferencedDocument doc;
  doc.tipo = core::text_of(rs, 0);
  doc.numero = core::trimmed(rs, 1);
  doc.emitente = core::trimmed(rs, 2);
  // Totals count to the cent, as the references grid shows and sums them.
  doc.total = vb::Currency::parse(Marn_Generic::SqlNumber(rs.Fields(3).Value(), 2))
                  .value_or(vb::Currency());
  doc.fiin_pkey = core::trimmed(rs, 4);
  doc.fiou_pkey = core::trimmed(rs, 5);
  return doc;
}

std::optional<LinkedSalesOrder> sales_order_by_number(const std::string& numero) {
  db::Recordset rs = conn().open(
      "SELECT vivi_pkey, vivi_docu_numb, cust_alia FROM Sell_Order LEFT JOIN Customer ON"
      " vivi_cust_fkey = cust_pkey WHERE vivi_docu_numb = $1 ORDER BY vivi_pkey LIMIT 1",
      {db::Value(numero)});
  if (rs.EOF_()) return std::nullopt;
  return LinkedSalesOrder{core::text_of(rs, 0), core::text_of(rs, 1), core::trimmed(rs, 2)};
}

std::string next_file_id() {
  return first_text(
      conn().open("SELECT (COALESCE(max(btrim(fiin_doc_arquivo)::numeric), 0) + 1)::bigint::text"
                  " FROM Fiscal_Document_In WHERE btrim(fiin_doc_arquivo) ~ '^[0-9]{1,18}$'"));
}

}  // namespace purchasing::inbound::form_store
