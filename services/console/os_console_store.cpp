#include "services/console/os_console_store.h"

#include <fmt/format.h>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"

namespace services::console {

namespace {

db::Connection& conn() { return Session().Connection(); }

// The days left of the 30 after the withdrawal; 999 without one. The Quenda installation
// counts its delivery types down to their spare date and gives 0 without a date.
std::string withdrawal_countdown() {
  const auto standard = [](int without) {
    return "CASE WHEN o.oser_data_retirada IS NULL OR o.oser_data_retirada::date = '1900-01-01'"
           " THEN " +
           std::to_string(without) +
           " ELSE 30 - (GETDATE()::date - o.oser_data_retirada::date) END";
  };
  if (vb::Left(Session().DatabaseUpper(), 13) != "QUENDA_CAMBUI") return standard(999);
  return "CASE WHEN o.oser_osti_fkey IN ('004', '007', '008', '009') THEN CASE WHEN"
         " o.oser_joke_data_01 IS NULL OR o.oser_joke_data_01::date = '1900-01-01' THEN 0 ELSE"
         " o.oser_joke_data_01::date - GETDATE()::date END ELSE " +
         standard(0) + " END";
}

std::string console_statement() {
  return "SELECT '' AS \"S\","
         " (SELECT count(*) FROM CRM_Follow_Up f WHERE f.crmf_oser_fkey = o.oser_pkey) AS \"E\","
         " o.oser_docu_numb || CASE WHEN COALESCE(o.oser_revisao_numero, 0) > 0 OR"
         "  o.oser_revisao_proxima_oser_fkey IS NOT NULL THEN '-R' ||"
         "  COALESCE(o.oser_revisao_numero, 0)::text ELSE '' END AS \"Documento\","
         " o.oser_abertura AS \"Abertura\", c.cust_desc AS \"Cliente\","
         " COALESCE(p.prod_desc, o.oser_prod_desc) AS \"Produto Objeto da OS\","
         " o.oser_encerramento AS \"Encerramento\", t.osti_desc AS \"Tipo\","
         " s.osst_desc AS \"Status\", o.oser_valu AS \"Total Real\","
         " o.oser_valu_previsto AS \"Total Previsto\", COALESCE(o.oser_assunto, '') AS \"Assunto\","
         " o.oser_horas_previstas AS \"Horas Previstas\","
         " COALESCE((SELECT SUM(a.osap_horas) FROM OS_Apontamentos a WHERE a.osap_oser_fkey ="
         "  o.oser_pkey), 0) AS \"Horas Realizadas\","
         " COALESCE(v.veic_desc, '') AS \"Veículo\","
         " COALESCE(nf.number, o.oser_memo_nf, '') AS \"Nota Fiscal/Obs NF\","
         " CASE o.oser_criticidade WHEN 0 THEN '0-<Indefinido>' WHEN 1 THEN '1-Crítico' WHEN 2"
         "  THEN '2-Urgente' WHEN 3 THEN '3-Normal' ELSE '!ERRO!' END AS \"Criticidade\","
         " COALESCE(o.oser_data_retirada, '1900-01-01') AS \"Data Retirada\", " +
         withdrawal_countdown() +
         " AS \"Retirada 30d\","
         " COALESCE(n.ncon_desc, '<NÃO DEFINIDO>') AS \"Defeito\","
         " COALESCE(cd.cadef_descricao, '<NÃO DEFINIDO>') AS \"Causa Defeito\","
         " COALESCE(it.invoiced, 0) AS \"Total Faturamento\","
         " COALESCE((SELECT btrim(dd.dist_desc) FROM Product_Quotation q JOIN Distributor dd ON"
         "  dd.dist_pkey = q.proq_dist_fkey WHERE q.proq_prod_fkey = o.oser_prod_fkey AND"
         "  q.proq_preferencial ORDER BY q.proq_pkey LIMIT 1), '')"
         "  AS \"Fornecedor Preferencial\","
         " COALESCE(it.invoiced, 0) - COALESCE(it.not_invoiced, 0) AS \"Total Lucro\","
         " COALESCE(it.printed, 0) AS \"Total Real (IMPR=S)\","
         " COALESCE(it.printed_planned, 0) AS \"Total Prev (IMPR=S)\","
         " COALESCE(tp.tipr_desc, '') AS \"Tipo Produto\","
         " COALESCE(o.oser_prod_seri_numb, '') AS \"N° Série\", c.cust_code AS \"Cod Cliente\","
         " s.osst_color AS \"osst_color\", o.oser_diag_sintoma AS \"Sintoma\","
         " COALESCE(fc.fiin_code, '') AS \"NF 1ª Compra\","
         " COALESCE(r.regi_desc, '') AS \"Cliente Região\","
         " COALESCE(e1.empl_desc, '') AS \"Emitido Por\","
         " COALESCE((SELECT btrim(dd.dist_alia) FROM Account_ToPay ap JOIN Distributor dd ON"
         "  dd.dist_pkey = ap.topa_dist_fkey WHERE ap.topa_oser_fkey = o.oser_pkey ORDER BY"
         "  ap.topa_pkey LIMIT 1), '') AS \"Terceiro Executante\","
         " COALESCE((SELECT SUM(ap.topa_valu) FROM Account_ToPay ap JOIN Distributor dd ON"
         "  dd.dist_pkey = ap.topa_dist_fkey WHERE ap.topa_oser_fkey = o.oser_pkey), 0)"
         "  AS \"Terceiro Valor\","
         " o.oser_pkey AS \"oser_pkey\","
         " COALESCE(fc.fiin_date, '1900-01-01') AS \"NF 1ª Compra Emissão\","
         " COALESCE(Empl_Resp.empl_desc, '') AS \"Responsável\","
         " btrim(p.prod_bar__code) AS \"Código\", o.oser_prod_qtde AS \"Quantidade\","
         " o.oser_atend_contato AS \"Contato na OS\""
         " FROM OS o JOIN Customer c ON c.cust_pkey = o.oser_cust_fkey"
         " LEFT JOIN Region r ON r.regi_pkey = c.cust_regi_fkey"
         " JOIN OS_Status s ON s.osst_pkey = o.oser_osst_fkey"
         " JOIN OS_Tipo t ON t.osti_pkey = o.oser_osti_fkey"
         " LEFT JOIN Product p ON p.prod_pkey = o.oser_prod_fkey"
         " LEFT JOIN Product_Type tp ON tp.tipr_code = p.prod_tipr_fkey"
         " LEFT JOIN Veiculos v ON v.veic_pkey = o.oser_veic_fkey"
         " LEFT JOIN Nao_Conformidades n ON n.ncon_pkey = o.oser_ncon_fkey"
         " LEFT JOIN QIX_Causas_Defeito cd ON cd.cadef_id = o.oser_cadef_id"
         " LEFT JOIN Employee e1 ON e1.empl_pkey = o.oser_empl_fkey"
         " LEFT JOIN Employee Empl_Resp ON Empl_Resp.empl_pkey = o.oser_responsavel_empl_fkey"
         // The items' totals and the invoices' numbers, each grouped once for every order: a
         // hash join instead of one look-up per order.
         " LEFT JOIN (SELECT i.osit_oser_fkey,"
         "  SUM(CASE WHEN i.osit_sai_nota = 1 AND COALESCE(ip.prod_service, 0) = 0 THEN"
         "   i.osit_qtde * i.osit_unit_price END) AS invoiced,"
         "  SUM(CASE WHEN COALESCE(i.osit_sai_nota, 0) = 0 THEN i.osit_qtde * i.osit_unit_price"
         "   END) AS not_invoiced,"
         "  SUM(CASE WHEN i.osit_sai_impresso = 1 THEN i.osit_qtde * i.osit_unit_price END)"
         "   AS printed,"
         "  SUM(CASE WHEN i.osit_sai_impresso = 1 THEN i.osit_qtde_prev * i.osit_unit_price_prev"
         "   END) AS printed_planned"
         "  FROM OS_Itens i JOIN Product ip ON ip.prod_pkey = i.osit_prod_fkey"
         "  GROUP BY i.osit_oser_fkey) it ON it.osit_oser_fkey = o.oser_pkey"
         " LEFT JOIN (SELECT i.osit_oser_fkey, MAX(d.fiou_docu_numb) AS number FROM OS_Itens i"
         "  JOIN Fiscal_Document_Out_Item fi ON fi.fiot_osit_fkey = i.osit_pkey"
         "  JOIN Fiscal_Document_Out d ON d.fiou_pkey = fi.fiot_fiou_fkey"
         "  GROUP BY i.osit_oser_fkey) nf ON nf.osit_oser_fkey = o.oser_pkey"
         " LEFT JOIN LATERAL (SELECT fin.fiin_code, fin.fiin_date FROM Fiscal_Document_In fin"
         "  JOIN Fiscal_Document_In_Item fit ON fit.fiit_fiin_fkey = fin.fiin_pkey"
         "  JOIN Moviment_Type mt ON mt.moty_pkey = fit.fiit_moty_fkey"
         "  WHERE fit.fiit_prod_fkey = o.oser_prod_fkey AND mt.moty_compra = 1"
         "  ORDER BY fin.fiin_date, fin.fiin_pkey LIMIT 1) fc ON true";
}

Entries entries(db::Recordset rs) {
  Entries out;
  for (; !rs.EOF_(); rs.MoveNext()) out.emplace_back(core::trimmed(rs, 0), core::trimmed(rs, 1));
  return out;
}

}  // namespace

void FilterClause::add(const std::string& condition, std::vector<db::Value> values) {
  std::string out;
  size_t next = 0;
  for (char ch : condition) {
    if (ch == '?' && next < values.size()) {
      params_.push_back(std::move(values[next++]));
      out += "$" + std::to_string(params_.size());
    } else {
      out += ch;
    }
  }
  conditions_.push_back(std::move(out));
}

std::string FilterClause::text() const {
  std::string out;
  for (const std::string& c : conditions_) out += (out.empty() ? "" : " AND ") + c;
  return out;
}

std::string console_statement_text(const FilterClause& filter) {
  std::string sql = console_statement();
  if (!filter.empty()) sql += " WHERE " + filter.text();
  return sql + " ORDER BY o.oser_docu_numb, o.oser_pkey";
}

db::Recordset console_rows(const FilterClause& filter) {
  // The statement is costed high enough for the server to compile it to machine code first,
  // which takes longer than running it: that is switched off for this statement alone.
  Marn_Generic::TransactionScope tx("mod_frmOS_Maintenance.OS_RefreshGrid()");
  conn().execute("SET LOCAL jit = off");
  db::Recordset rs =
      conn().open(console_statement_text(filter), std::span<const db::Value>(filter.params()));
  tx.commit();
  return rs;
}

Entries order_types() {
  return entries(
      conn().open("SELECT osti_desc, osti_pkey FROM OS_Tipo ORDER BY osti_desc, osti_pkey"));
}

Entries statuses_of_type(const std::string& type) {
  return entries(conn().open(
      "SELECT osst_desc, osst_pkey FROM OS_Status s WHERE NOT EXISTS (SELECT 1 FROM"
      " OS_Status_Tipo x WHERE x.osxx_osst_fkey = s.osst_pkey) OR EXISTS (SELECT 1 FROM"
      " OS_Status_Tipo x WHERE x.osxx_osst_fkey = s.osst_pkey AND x.osxx_osti_fkey = $1)"
      " ORDER BY osst_desc, osst_pkey",
      {db::Value(type)}));
}

Entries responsible_employees(const std::string& branch) {
  const char* all =
      "SELECT upper(e.empl_desc) AS empl_desc, e.empl_pkey FROM Employee e JOIN VOQ_User u ON"
      " u.cuse_empl_fkey = e.empl_pkey ORDER BY upper(e.empl_desc), e.empl_pkey";
  if (branch.empty()) return entries(conn().open(all));
  return entries(conn().open(
      "SELECT upper(e.empl_desc) AS empl_desc, e.empl_pkey FROM Employee e JOIN VOQ_User u ON"
      " u.cuse_empl_fkey = e.empl_pkey WHERE u.cuse_filial_default = $1 OR"
      " u.cuse_alternar_filial = 1 ORDER BY upper(e.empl_desc), e.empl_pkey",
      {db::Value(branch)}));
}

std::string tag_orders(const std::vector<std::string>& orders) {
  db::Connection& c = conn();
  const std::string tag = c.open("SELECT NEWID()").Fields(0).Value().text_or_empty();
  Marn_Generic::TransactionScope tx("mod_frmOS_Maintenance.tag_orders()");
  for (const std::string& order : orders)
    c.execute("UPDATE OS SET oser_tag = $2 WHERE oser_pkey = $1",
              {db::Value(order), db::Value(tag)});
  tx.commit();
  return tag;
}

std::string closing_date(const std::string& order) {
  db::Recordset rs =
      conn().open("SELECT oser_encerramento FROM OS WHERE oser_pkey = $1", {db::Value(order)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

}  // namespace services::console
