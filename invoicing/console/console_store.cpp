#include "invoicing/console/console_store.h"

#include <algorithm>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "security/rights/Cls_Security.h"

namespace invoicing::console {

namespace {

db::Connection& conn() { return Session().Connection(); }

// The status texts of a document's one-character code; other codes give NULL.
constexpr const char* kStatusText =
    "CASE Fiou.fiou_stat WHEN '2' THEN 'Impressão Pendente' WHEN '4' THEN 'Impressa ou"
    " Autorizada' WHEN '5' THEN 'Lançada' WHEN '6' THEN 'Cancelada' WHEN '8' THEN 'Devolvida'"
    " END";

// One row per document: 69 fields whose aliases are the grid's headers. Missing dates are the
// marker 1900-01-01; the per-document counts, sums and links come from correlated subqueries so
// one request fetches everything.
const std::string kSyntheticSelect =
    std::string(
        "SELECT '' AS \"S\","
        " (SELECT COUNT(*) FROM CRM_Follow_UP WHERE crmf_fiou_fkey = Fiou.fiou_pkey) AS \"E\","
        " Fiou.fiou_docu_numb AS \"Nota\", Fiou.fiou_date AS \"Emissão\","
        " moty_desc AS \"Movimento\", Fiou.fiou_cust_desc AS \"Destinatário\","
        " Fiou.fiou_deli_stat AS \"UF\", ") +
    kStatusText +
    " AS \"Status\","
    " CASE WHEN moty_devo = 1 THEN Fiou.fiou_valu * -1 ELSE Fiou.fiou_valu END AS \"Total Nota\","
    " Fiou.fiou_pkey,"
    " btrim(seller_1.sell_alia) AS \"Vendedor 1\","
    " COALESCE(seller_2.sell_alia, '<NÃO DEFINIDO>') AS \"Vendedor 2\","
    " fiou_prod_valu AS \"Total Produtos\", fiou_serv_valu AS \"Total Serviços\","
    " fiou_tax1_basi_valo AS \"Base ICMS\", fiou_tax1_valu AS \"Valor ICMS\","
    " fiou_tax2_valu AS \"Valor IPI\", fiou_tax3_valu AS \"Valor ISS\","
    " fiou_base_icms_subst_trib AS \"Base ICMS-ST\","
    " fiou_valor_icms_subst_trib AS \"Valor ICMS-ST\", fiou_disc_valu AS \"Desconto\","
    " fiou_insu_valu AS \"Valor Seguro\", fiou_tran_valu AS \"Valor Frete\","
    " fiou_desp_acce AS \"Desp. Access.\","
    " COALESCE(carr_desc, '<NÃO DEFINIDO>') AS \"Transportadora\","
    " fiou_carr_peso_brut AS \"Peso Bruto\", fiou_carr_peso_liqu AS \"Peso Líquido\","
    " fiou_arquivamento AS \"Arquivado Em\", COALESCE(fiou_memo, '') AS \"Observacoes 1\","
    " COALESCE(fiou_memo2, '') AS \"Observacoes 2\", seri_name AS \"Série Nome\","
    " CASE WHEN seri_ecf = 1 THEN 'SIM' ELSE 'NÃO' END AS \"ECF\","
    " COALESCE(fiou_ecf_coo, '') AS \"ECF COO\","
    " COALESCE(fiou_nfe_chave_acesso, '') AS \"NF-e Chave de Acesso\","
    " COALESCE(fiou_nfe_protocolo, '') AS \"NF-e Protocolo\","
    " COALESCE(fiou_nfe_xml_filename, '') AS \"NF-e Arquivo XML\","
    " COALESCE(cuty_desc, '') AS \"Tipo de Cliente\", fiou_carr_qty AS \"Qtde Volumes\","
    " btrim(COALESCE(fiou_carr_motorista_nome, '')) AS \"Motorista\","
    " btrim(COALESCE(fiou_carr_motorista_rg, '')) AS \"RG Motorista\","
    " btrim(COALESCE(fiou_num_cert_qualidade, '')) AS \"Nº Cert. Qualidade\","
    // The plate column comes with the vehicle register's own area; read it when it is there.
    " CASE WHEN fiou_veic_fkey IS NULL THEN '' ELSE btrim(veic_desc) || ' [CHAPA: ' ||"
    " btrim(COALESCE(to_jsonb(Veiculos) ->> 'veic_chapa', '')) || ']' END AS \"Veículo\","
    " COALESCE(fiou_out__date, '1900-01-01'::timestamp) AS \"Data Saída\","
    " COALESCE(fiou_out__date::date - fiou_date::date, 0) AS \"Emissão x Saída\","
    " COALESCE(fiex_data_saida_real, '1900-01-01'::timestamp) AS \"Data Saída Real\","
    " fiou_pis_valor_bc AS \"Base PIS\", fiou_pis_valor AS \"Valor PIS\","
    " fiou_cofins_valor_bc AS \"Base COFINS\", fiou_cofins_valor AS \"Valor COFINS\","
    " fiou_ipi_valor_bc AS \"Base IPI\","
    " COALESCE(fiex_data_saida_real::date - fiou_date::date, 0) AS \"Emissão x Saída Real\","
    " COALESCE(carr_city, '') AS \"Transportadora Cidade\","
    " left(fiex_nfe_indFinal::text, 1) AS \"ICMS NC\","
    " fiex_icms_vICMSUFDest AS \"DIFAL UF Destino\", fiex_icms_vICMSUFRemet AS \"DIFAL UF Origem\","
    " fiex_icms_vFCPUFDest AS \"FCP UF Destino\","
    " COALESCE(pv.vivi_docu_numb, 'N/A') AS \"PV Número\","
    " COALESCE(pv.vivi_regi_date, '1900-01-01'::timestamp) AS \"PV Emissão\","
    " COALESCE((SELECT vivi_docu_numb FROM Sell_Order WHERE vivi_pkey = fiex_troca_vivi_fkey),"
    " '') AS \"PV Troca\","
    " btrim(site_alia) AS \"Filial\","
    " CASE WHEN cte.total > 0 THEN Fiou.fiou_valu * cte.freight / cte.total ELSE 0 END"
    " AS \"Valor Frete CT-e\","
    " CASE WHEN it.gross > 0 THEN (1 - fiou_prod_valu / it.gross) * 100 ELSE 0 END"
    " AS \"%Desconto Médio\","
    " right(COALESCE(NULLIF(fiou_dist_fkey, ''), fiou_cust_fkey), 6) AS \"Destinatário Código\","
    " CASE WHEN COALESCE(fiou_dist_fkey, '') <> '' THEN 'Fornecedor' ELSE 'Cliente' END"
    " AS \"Destinatário Tipo\","
    " fiou_deli_city AS \"Destinatário Cidade\", COALESCE(sopo_desc, '') AS \"Tipo de Nota\","
    " COALESCE(it.cfops, '') AS \"CFOP\","
    " COALESCE(seri_modelo, '??') || '-' || fimo_sigla AS \"Série Modelo\","
    " COALESCE(it.qty, 0) AS \"Qtde Itens\""
    " FROM Fiscal_Document_Out AS Fiou"
    " LEFT JOIN Fiscal_Document_Out_Ex ON fiex_fiou_fkey = Fiou.fiou_pkey"
    " INNER JOIN Customer ON cust_pkey = Fiou.fiou_cust_fkey"
    " LEFT JOIN Customer_Type ON cust_cuty_fkey = cuty_pkey"
    " INNER JOIN Moviment_Type ON moty_pkey = Fiou.fiou_moty_fkey"
    " LEFT JOIN Seller AS seller_1 ON Fiou.fiou_sell_fkey = seller_1.sell_pkey"
    " LEFT JOIN Seller AS seller_2 ON Fiou.fiou_sell2_fkey = seller_2.sell_pkey"
    " LEFT JOIN Carrier ON Fiou.fiou_carr_fkey = carr_pkey"
    " LEFT JOIN Fiscal_Series ON Fiou.fiou_seri = seri_pkey"
    " LEFT JOIN Fiscal_Models ON seri_modelo = fimo_pkey"
    " LEFT JOIN Veiculos ON fiou_veic_fkey = veic_pkey"
    " INNER JOIN Site ON Fiou.fiou_site = site_code"
    " LEFT JOIN Sell_Order_Position ON fiou_sopo_fkey = sopo_pkey"
    // The earliest registered sales order of the document.
    " LEFT JOIN LATERAL (SELECT vivi_docu_numb, vivi_regi_date FROM Fiscal_Document_Out_Sell_Order"
    " INNER JOIN Sell_Order ON fise_vivi_fkey = vivi_pkey WHERE fise_fiou_fkey = Fiou.fiou_pkey"
    " ORDER BY vivi_regi_date, vivi_pkey LIMIT 1) pv ON true"
    // The items: their CFOPs, quantity and gross value before discounts.
    " LEFT JOIN LATERAL (SELECT string_agg(DISTINCT fiot_clas_fkey::text, '/' ORDER BY"
    " fiot_clas_fkey::text) AS cfops, SUM(fiot_qty) AS qty, SUM(fiot_qty * (fiot_unit_pric /"
    " CASE WHEN 1 - COALESCE(fiot_disc_perc, 0) / 100 > 0 THEN 1 - COALESCE(fiot_disc_perc, 0) /"
    " 100 ELSE 1 END)) AS gross FROM Fiscal_Document_Out_Item WHERE fiot_fiou_fkey ="
    " Fiou.fiou_pkey) it ON true"
    // The CT-e freight that carried the document, and the totals of all documents those CT-es
    // carried, over which the freight is spread.
    " LEFT JOIN LATERAL (SELECT (SELECT COALESCE(SUM(fiin_valu), 0) FROM"
    " Fiscal_Document_In_CTe_Dependency INNER JOIN Fiscal_Document_In ON fdicd_fiin_fkey ="
    " fiin_pkey WHERE fdicd_referenciada_fiou_fkey = Fiou.fiou_pkey) AS freight,"
    " (SELECT COALESCE(SUM(carried.fiou_valu), 0) FROM Fiscal_Document_Out AS carried WHERE"
    " carried.fiou_pkey IN (SELECT other.fdicd_referenciada_fiou_fkey FROM"
    " Fiscal_Document_In_CTe_Dependency AS other WHERE other.fdicd_fiin_fkey IN (SELECT"
    " mine.fdicd_fiin_fkey FROM Fiscal_Document_In_CTe_Dependency AS mine WHERE"
    " mine.fdicd_referenciada_fiou_fkey = Fiou.fiou_pkey))) AS total) cte ON true";

// Position, expression and alias of the item list's fields. A cost field's expression is
// replaced by NULL for a user who may not see costs.
struct AnalyticColumn {
  const char* expression;
  const char* alias;  // nullptr: the expression's own name
};
const AnalyticColumn kAnalyticColumns[] = {
    {"''", "S"},
    {"Fiou.fiou_pkey", nullptr},
    {"Fiou.fiou_docu_numb", "Nota"},
    {"Fiou.fiou_date", "Emissão"},
    {"moty_desc", "Movimento"},
    {"Fiou.fiou_cust_desc", "Destinatário"},
    {"Fiou.fiou_deli_stat", "UF"},
    {kStatusText, "Status"},
    {"fiot_clas_fkey", "CFOP"},
    {"btrim(prod_bar__code)", "Código"},
    {"prod_desc", "Produto"},
    {"prod_unit", "UN"},
    {"fiot_prod_trib_situ_a", "CST Origem"},
    {"fiot_prod_trib_situ", "CST ICMS"},
    {"prod_fisc_clas", "NCM"},
    {"fact_alia", "Fabricante"},
    {"COALESCE(tipr_desc, '')", "Tipo de Produto"},
    {"COALESCE(fal3_desc, '')", "Família N3"},
    {"COALESCE(fal2_desc, '')", "Família N2"},
    {"COALESCE(fal1_desc, '')", "Família N1"},
    {"fiot_qty", "Qtde"},
    {"fiot_unit_pric", "Unitário"},
    {"CAST(fiot_qty * fiot_unit_pric AS NUMERIC(20,2)) * CASE WHEN moty_devo = 1 THEN -1 ELSE 1"
     " END",
     "Total Produto"},
    {"fiot_tax1_rate", "%ICMS"},
    {"fiot_icms_valor", "Valor ICMS"},
    {"(100 - fiot_tax1_redu)", "%Base ICMS"},
    {"fiot_icms_valor_base", "Valor Base ICMS"},
    {"fiot_icms_valor_base_subst_trib", "Valor Base ICMS-ST"},
    {"fiot_icms_valor_subst_trib", "Valor ICMS-ST"},
    {"fiot_tax2_rate", "%IPI"},
    {"fiot_ipi_valor", "Valor IPI"},
    {"fiot_tax3_rate", "%ISS"},
    {"fiot_iss_valor", "Valor ISS"},
    {"fiot_frete_rateado_valor", "Frete Rateado"},
    {"fiot_desconto_rateado_valor", "Desconto Rateado"},
    {"fiot_desp_acc_rateado_valor", "Despesas Acc Rateadas"},
    {"prod_buy__pric", "Custo Reposicao Atual"},
    {"fiot_qty * prod_buy__pric", "Total Custo Reposicao Atual"},
    {"kard_data", "Data Kardex"},
    {"seller_1.sell_alia", "Vendedor 1"},
    {"COALESCE(seller_2.sell_alia, '<NÃO DEFINIDO>')", "Vendedor 2"},
    {"fiot_prod_fkey", nullptr},
    {"'??'", "#Custo Médio"},
    {"'??'", "#Total Custo Médio"},
    {"'??'", "#%Margem Custo Médio"},
    {"COALESCE(CASE WHEN COALESCE(fiou_dist_fkey, '') <> '' THEN dity_desc ELSE cuty_desc END,"
     " '')",
     "Destinatário Tipo"},
    {"CASE WHEN COALESCE(fiou_dist_fkey, '') <> '' THEN CASE WHEN dist_is___ente = 0 THEN"
     " 'Física' ELSE 'Jurídica' END WHEN cust_is___ente = 0 THEN 'Física' ELSE 'Jurídica'"
     " END",
     "Destinatário Pessoa"},
    {"fiou_deli_adrr", "Destinatário Endereço"},
    {"fiou_deli_numb", "Destinatário Número"},
    {"fiou_deli_comp", "Destinatário Complemento"},
    {"fiou_deli_zip", "Destinatário CEP"},
    {"fiou_deli_neib", "Destinatário Bairro"},
    {"fiou_deli_city", "Destinatário Cidade"},
    {"Fiou.fiou_deli_stat", "Destinatário UF"},
    {"carr_desc", "Transportadora"},
    {"fiou_carr_adrr", "Transportadora Endereço"},
    {"fiou_carr_numb", "Transportadora Número"},
    {"fiou_carr_comp", "Transportadora Complemento"},
    {"fiou_carr_neib", "Transportadora Bairro"},
    {"fiou_carr_zip", "Transportadora CEP"},
    {"fiou_carr_city", "Transportadora Cidade"},
    {"CASE WHEN fiou_carr_paid = 'E' THEN 'Emitente' ELSE 'Destinatário' END", "Tipo Frete"},
    {"fiot_prod_buy__pric", "Custo Reposição Retroativo"},
    {"fiot_qty * fiot_prod_buy__pric", "Total Custo Reposição Retroativo"},
    {"CASE WHEN fiot_qty * prod_buy__pric > 0 THEN ((fiot_qty * fiot_unit_pric) / (fiot_qty *"
     " prod_buy__pric) - 1) * 100 ELSE 0 END",
     "%Margem Custo Rep. Atual"},
    {"CASE WHEN fiot_qty * fiot_prod_buy__pric > 0 THEN ((fiot_qty * fiot_unit_pric) /"
     " (fiot_qty * fiot_prod_buy__pric) - 1) * 100 ELSE 0 END",
     "%Margem Custo Rep. Retroativo"},
    {"pv.deli", "PV Data Entrega"},
    {"(SELECT vivi_docu_numb FROM Fiscal_Document_Out_Sell_Order INNER JOIN Sell_Order ON"
     " vivi_pkey = fise_vivi_fkey WHERE fise_fiot_fkey = fiot_pkey ORDER BY fise_vivi_fkey LIMIT"
     " 1)",
     "Nº Pedido Venda"},
    {"seller_1.sell_rate", "%Comissão Vendedor 1"},
    {"(fiot_qty * fiot_unit_pric) * seller_1.sell_rate / 100", "Valor Comissão Vendedor 1"},
    {"fiot_pkey", nullptr},
    {"fiot_kard_fkey", nullptr},
    {"'??'", "Custo Ult. Entrada"},
    {"'??'", "Total Custo Ult. Entrada"},
    {"'??'", "%Margem Ult. Entrada"},
    {"COALESCE(pv.price, 0)", "PV Preço Lista"},
    {"COALESCE(pv.price, 0) * fiot_qty", "Total PV Preço Lista"},
    {"fiot_disc_perc", "%Desconto"},
    {"fiou_cust_docu_01", "Destinatário CNPJ/CPF"},
    {"'??'", "#Pré-Desp Proporcional"},
};
static_assert(std::size(kAnalyticColumns) == kAnalyticFields);

constexpr const char* kAnalyticFrom =
    " FROM Fiscal_Document_Out_Item"
    " INNER JOIN Fiscal_Document_Out AS Fiou ON fiot_fiou_fkey = Fiou.fiou_pkey"
    " INNER JOIN Customer ON Fiou.fiou_cust_fkey = cust_pkey"
    " LEFT JOIN Customer_Type ON cust_cuty_fkey = cuty_pkey"
    " LEFT JOIN Distributor ON fiou_dist_fkey = dist_pkey"
    " LEFT JOIN Distributor_Type ON dist_dity_fkey = dity_pkey"
    " INNER JOIN Moviment_Type ON Fiou.fiou_moty_fkey = moty_pkey"
    " INNER JOIN Seller AS Seller_1 ON Fiou.fiou_sell_fkey = Seller_1.sell_pkey"
    " LEFT JOIN Seller AS Seller_2 ON Fiou.fiou_sell2_fkey = Seller_2.sell_pkey"
    " INNER JOIN Product ON fiot_prod_fkey = prod_pkey"
    " INNER JOIN Factory ON prod_fact_fkey = fact_pkey"
    " LEFT JOIN Product_Type ON prod_tipr_fkey = tipr_code"
    " INNER JOIN FamilyL3 ON prod_fal3_fkey = fal3_pkey"
    " INNER JOIN FamilyL2 ON fal3_fal2_fkey = fal2_pkey"
    " INNER JOIN FamilyL1 ON fal2_fal1_fkey = fal1_pkey"
    " LEFT JOIN Kardex ON fiot_kard_fkey::text = kard_pkey::text"
    " LEFT JOIN Fiscal_Classification ON fiot_clas_fkey = clas_pkey"
    " LEFT JOIN Carrier ON Fiou.fiou_carr_fkey = carr_pkey"
    " LEFT JOIN Fiscal_Document_Out_Ex ON fiex_fiou_fkey = Fiou.fiou_pkey"
    // The item's first sales-order item: its delivery date and list price.
    " LEFT JOIN LATERAL (SELECT seli_deli_date AS deli, seli_prod_sell_price AS price FROM"
    " Sell_Order_Iten INNER JOIN"
    " Fiscal_Document_Out_Sell_Order ON seli_pkey = fise_seli_fkey WHERE fise_fiot_fkey ="
    " fiot_pkey ORDER BY fise_seli_fkey LIMIT 1) pv ON true";

// Each list is one large statement for which the server's expression compiler costs more than
// it saves (seconds under load, the rows themselves a fraction of that): it is switched off for
// that statement alone.
db::Recordset open_list(const Statement& s) {
  Marn_Generic::TransactionScope tx("frmManutNF.Consultar()");
  conn().execute("SET LOCAL jit = off");
  db::Recordset rs = conn().open(s.sql, s.params);
  tx.commit();
  return rs;
}

Statement with_filter(std::string sql, const Conditions& filter, const char* order_by) {
  if (!filter.empty()) sql += " WHERE " + filter.text();
  sql += order_by;
  return {numbered_statement(sql), filter.params};
}

}  // namespace

bool is_cost_column(int position) {
  return std::find(std::begin(kCostColumns), std::end(kCostColumns), position) !=
         std::end(kCostColumns);
}

Statement synthetic_statement(const Conditions& filter) {
  return with_filter(kSyntheticSelect, filter, " ORDER BY Fiou.fiou_date, Fiou.fiou_pkey");
}

db::Recordset open_synthetic(const Conditions& filter) {
  return open_list(synthetic_statement(filter));
}

Statement analytic_statement(const Conditions& filter, bool with_costs) {
  std::string sql = "SELECT ";
  const auto& columns = kAnalyticColumns;
  for (std::size_t i = 0; i < std::size(columns); ++i) {
    if (i) sql += ", ";
    const bool hidden = !with_costs && is_cost_column(static_cast<int>(i));
    // A hidden cost keeps its column (positions are fixed) but carries no value.
    if (hidden)
      sql += "NULL";
    else
      sql += columns[i].expression;
    if (columns[i].alias) sql += std::string(" AS \"") + columns[i].alias + "\"";
  }
  return with_filter(sql + kAnalyticFrom, filter,
                     " ORDER BY Fiou.fiou_date, Fiou.fiou_pkey, fiot_sequ, fiot_pkey");
}

db::Recordset open_analytic(const Conditions& filter, bool with_costs) {
  return open_list(analytic_statement(filter, with_costs));
}

bool may_see_costs() {
  return !Cls_Security().HasFunctionAcess("OCULTAR COLUNAS DE CUSTO", "frmManutNF",
                                          "mnuFaturamentoManutnf");
}

}  // namespace invoicing::console
