#include "sales/sales_flow/sales_flow_actions_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace sales::flow::actions {

namespace {

db::Connection& conn() { return Session().Connection(); }

long count_of(db::Recordset rs) { return rs.EOF_() ? 0 : rs.Fields(0).Value().to_long(); }

}  // namespace

long production_linked_lines(const std::string& vivi_pkey) {
  return count_of(
      conn().open("SELECT COUNT(DISTINCT podp_seli_fkey) AS Total FROM Production_Order_Dependency"
                  " JOIN Sell_Order_Iten ON podp_seli_fkey = seli_pkey"
                  " JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey WHERE vivi_pkey = $1",
                  {db::Value(vivi_pkey)}));
}

std::string order_type(const std::string& vivi_pkey) {
  db::Recordset rs = conn().open("SELECT vivi_sopo_fkey FROM Sell_Order WHERE vivi_pkey = $1",
                                 {db::Value(vivi_pkey)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

void set_order_type(const std::string& vivi_pkey, const std::string& sopo_pkey) {
  conn().execute("UPDATE Sell_Order SET vivi_sopo_fkey = NULLIF($1, '') WHERE vivi_pkey = $2",
                 {db::Value(sopo_pkey), db::Value(vivi_pkey)});
}

long type_colour(const std::string& sopo_pkey) {
  return count_of(
      conn().open("SELECT COALESCE(sopo_color, 0) FROM Sell_Order_Position WHERE sopo_pkey = $1",
                  {db::Value(sopo_pkey)}));
}

long position_changes(const std::string& vivi_pkey) {
  return count_of(
      conn().open("SELECT COUNT(0) FROM QIX_Pedido_Historico_Posicao WHERE pedhp_vivi_fkey = $1",
                  {db::Value(vivi_pkey)}));
}

std::string budget_seller(const std::string& sebu_pkey) {
  db::Recordset rs = conn().open(
      "SELECT sebu_sell_fkey FROM Sell_Order_Budget WHERE sebu_pkey = $1", {db::Value(sebu_pkey)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

std::string product_code(const std::string& prod_pkey) {
  db::Recordset rs = conn().open("SELECT prod_bar__code FROM Product WHERE prod_pkey = $1",
                                 {db::Value(prod_pkey)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

long documents_of_order_number(const std::string& order_number) {
  return count_of(conn().open(
      "SELECT COUNT(DISTINCT fise_fiou_fkey) AS Total FROM Fiscal_Document_Out_Sell_Order"
      " JOIN Sell_Order ON fise_vivi_fkey = vivi_pkey WHERE vivi_docu_numb = $1",
      {db::Value(order_number)}));
}

bool order_accepted(const std::string& vivi_pkey) {
  return !conn()
              .open(
                  "SELECT 1 FROM Sell_Order WHERE vivi_pkey = $1 AND vivi_confirmacao_data IS"
                  " NOT NULL",
                  {db::Value(vivi_pkey)})
              .EOF_();
}

std::string document_series(const std::string& fiou_pkey) {
  db::Recordset rs = conn().open(
      "SELECT seri_serie FROM Fiscal_Document_Out JOIN Fiscal_Series ON fiou_seri = seri_pkey"
      " WHERE fiou_pkey = $1",
      {db::Value(fiou_pkey)});
  return rs.EOF_() ? std::string() : vb::UCase(core::trimmed(rs, 0));
}

std::string direct_document_number(const std::string& order_number) {
  return "PV" + vb::Right(vb::Trim(order_number), 8);
}

bool renumber_direct_document(db::Connection& c, const std::string& fiou_pkey,
                              const std::string& number, bool set_exit_date) {
  const db::Value doc(fiou_pkey), num(number);
  // Two orders ending in the same eight characters would give two documents one number.
  c.execute("SELECT 1 FROM Fiscal_Document_Out WHERE fiou_pkey = $1 FOR UPDATE", {doc});
  if (!c.open("SELECT 1 FROM Fiscal_Document_Out o JOIN Fiscal_Document_Out d ON d.fiou_seri ="
              " o.fiou_seri AND d.fiou_pkey <> o.fiou_pkey WHERE o.fiou_pkey = $1 AND"
              " btrim(d.fiou_docu_numb) = $2 LIMIT 1",
              {doc, num})
           .EOF_()) {
    return false;
  }
  c.execute(std::string("UPDATE Fiscal_Document_Out SET fiou_docu_numb = $2, fiou_stat = '4',"
                        " fiou_prin_date = GETDATE(), fiou_out__date = ") +
                (set_exit_date ? "GETDATE()" : "NULL") +
                ", fiou_date = GETDATE() WHERE fiou_pkey = $1",
            {doc, num});
  c.execute("UPDATE Kardex SET kard_docu_numb = $2 WHERE kard_fiou_fkey = $1", {doc, num});
  // The document's own receivables by their sequence, each followed by its replacements.
  const std::vector<std::string> titles = core::first_column(c.open(
      "SELECT tore_pkey FROM Account_ToReceive WHERE tore_fiou_fkey = $1 AND tore_pkey NOT IN"
      " (SELECT rere_new__tore_fkey FROM Account_ToReceive_Renegotiation WHERE"
      " rere_new__tore_fkey IS NOT NULL) ORDER BY tore_sequ, tore_due__date, tore_pkey",
      {doc}));
  for (std::size_t i = 0; i < titles.size(); ++i) {
    const std::string own = number + "/" + std::to_string(i + 1);
    c.execute("UPDATE Account_ToReceive SET tore_docu_numb = $2 WHERE tore_pkey = $1",
              {db::Value(titles[i]), db::Value(own)});
    const std::vector<std::string> replacements = core::first_column(c.open(
        "SELECT rere_new__tore_fkey FROM Account_ToReceive_Renegotiation JOIN Account_ToReceive"
        " ON tore_pkey = rere_new__tore_fkey WHERE rere_old__tore_fkey = $1 ORDER BY tore_sequ,"
        " tore_due__date, tore_pkey",
        {db::Value(titles[i])}));
    for (std::size_t p = 0; p < replacements.size(); ++p) {
      const db::Value text(own + "-R" + std::to_string(p + 1)), key(replacements[p]);
      c.execute("UPDATE Account_ToReceive SET tore_docu_numb = $2 WHERE tore_pkey = $1",
                {key, text});
      c.execute(
          "UPDATE Bank_Account_Moviment SET bamo_docu_numb = $2 WHERE bamo_pkey IN (SELECT"
          " remo_bamo_fkey FROM Account_ToReceive_Moviment WHERE remo_tore_fkey = $1)",
          {key, text});
    }
  }
  return true;
}

long rebuild_service_matrix(db::Connection& c, const std::string& vivi_pkey) {
  const db::Value key(vivi_pkey);
  c.execute(
      "DELETE FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1 AND seli_prod_fkey IN (SELECT"
      " azsrvvinc_prod_fkey FROM RUVO_Servico_Vinculado)",
      {key});
  c.execute(
      "DELETE FROM RUVO_Servico_Vinculado_Sell_Order WHERE azsrvselo_total = 0 AND"
      " azsrvselo_seli_fkey IN (SELECT seli_pkey FROM Sell_Order_Iten WHERE seli_vivi_fkey ="
      " $1)",
      {key});
  std::string zeros;
  for (int n = 1; n <= 20; ++n)
    zeros += ", seli_joke_numeric_" + std::string(n < 10 ? "0" : "") + std::to_string(n);
  std::string zero_values;
  for (int n = 1; n <= 20; ++n) zero_values += ", 0";
  return c.execute(
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_orde,"
      " seli_seri_numb, seli_qty, seli_comprimento, seli_largura, seli_qty_total,"
      " seli_qty_faturar, seli_qty_faturado, seli_orig_pric, seli_unit_pric, seli_perc_ipi,"
      " seli_perc_icms, seli_perc_icms_base, seli_prod_desc, seli_prod_desc_tecn,"
      " seli_prod_desc_tecn_en, seli_prod_desc_tecn_es, seli_prod_alia, seli_prod_unit,"
      " seli_prod_bar__code, seli_prod_trib_situ_a, seli_prod_trib_situ, seli_prod_sell_price,"
      " seli_pre_preco_lista, seli_deli_date, seli_deli_date_original, seli_entrega_fabrica,"
      " seli_memo, seli_embalagem, seli_comi_base_perc, seli_comi_base_perc_v2,"
      " seli_comi_base_perc_v3, seli_comi_base_perc_v4, seli_sell1_comi, seli_sell2_comi,"
      " seli_sell3_comi, seli_sell4_comi, seli_fator_liquidez, seli_cust_invo, seli_num_item_pc,"
      " seli_tipo, seli_pric_list, seli_preco_moeda_estrangeira_orig,"
      " seli_preco_moeda_estrangeira, seli_cotacao_moeda, seli_acompanhamento, seli_almx_fkey,"
      " seli_prod_buy__pric, seli_perc_iva, seli_icms_valor_base_st, seli_icms_valor_st,"
      " seli_criticidade, seli_explosao_pai_prod_fkey, seli_explosao_chave,"
      " seli_explosao_pai_qtde, seli_sell2_fkey, seli_sell_2_participacao_perc, seli_sell3_fkey,"
      " seli_sell_3_participacao_perc, seli_sell4_fkey, seli_sell_4_participacao_perc" +
          zeros +
          ", seli_prod_peso_liquido, seli_proj_id) SELECT NEWID(), $1, btrim(m.prod), 999, NULL,"
          " 1, 0, 0, 1, 0, 0, m.total, m.total, 0, 0, 0, btrim(COALESCE(p.prod_desc, '')), '',"
          " '', '', btrim(COALESCE(p.prod_alia, '')), btrim(COALESCE(p.prod_unit, '')),"
          " btrim(COALESCE(p.prod_bar__code, '')), btrim(COALESCE(p.prod_trib_situ_a::text,"
          " '')), btrim(COALESCE(p.prod_trib_situ::text, '')), m.total, m.total, m.today,"
          " m.today, m.today, '', '', 0, 0, 0, 0, 0, 0, 0, 0, 1, NULL, '', NULL, '1', 0, 0, 1,"
          " '', '11111111-1111-1111-1111-111111111111', trunc(COALESCE(p.prod_buy__pric, 0), 2),"
          " 0, 0, 0, 0, NULL, NULL, 0, NULL, 0, NULL, 0, NULL, 0" +
          zero_values +
          ", 0, NULL FROM (SELECT v.azsrvselo_azsrvvinc_prod_fkey AS prod,"
          " trunc(SUM(v.azsrvselo_total), 2) AS total, date_trunc('day', GETDATE()) AS today"
          " FROM RUVO_Servico_Vinculado_Sell_Order v JOIN Sell_Order_Iten i ON"
          " v.azsrvselo_seli_fkey = i.seli_pkey WHERE i.seli_vivi_fkey = $1 GROUP BY"
          " v.azsrvselo_azsrvvinc_prod_fkey) m JOIN Product p ON p.prod_pkey ="
          " m.prod ORDER BY m.prod",
      {key});
}

std::string budget_currency(const std::string& sebu_pkey) {
  db::Recordset rs = conn().open(
      "SELECT btrim(COALESCE(sebu_mone_fkey, '')) FROM Sell_Order_Budget WHERE sebu_pkey = $1",
      {db::Value(sebu_pkey)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

std::string site_country(const std::string& site_code) {
  db::Recordset rs = conn().open(
      "SELECT btrim(COALESCE(site_coun, '')) FROM Site WHERE site_code = $1 ORDER BY site_pkey"
      " LIMIT 1",
      {db::Value(site_code)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

void fill_technical_descriptions(const std::string& sebu_pkey) {
  conn().execute(
      "UPDATE Sell_Order_Budget_Iten SET sebi_prod_desc_tecn = sebi_prod_desc WHERE"
      " sebi_sebu_fkey = $1 AND btrim(left(COALESCE(sebi_prod_desc_tecn, '')::text, 8000)) ="
      " ''",
      {db::Value(sebu_pkey)});
}

std::vector<ReportRow> report_rows(const std::string& form_name) {
  db::Recordset rs = conn().open(
      "SELECT rptl_tipo_rpt, rptl_desc_rpt, rptl_nome_rpt FROM VOQ_Report_List WHERE"
      " upper(rptl_nome_form) = upper($1) ORDER BY rptl_tipo_rpt, rptl_order, rptl_nome_rpt",
      {db::Value(form_name)});
  std::vector<ReportRow> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)});
  return out;
}

db::Recordset overdue_follow_ups(const std::string& sell_pkey) {
  return conn().open(
      "SELECT sebu_regi_date AS \"Emissão\", sebu_docu_numb AS \"Documento\", cust_alia AS"
      " \"Cliente\", sebu_valu AS \"Total\", next_action AS \"Data Prox Ação\" FROM (SELECT"
      " sebu_regi_date, sebu_docu_numb, cust_alia, sebu_valu, sebu_pkey, COALESCE((SELECT"
      " sbpo_data_proxima_acao FROM Sell_Order_Budget_History WHERE sbpo_sebu_fkey = sebu_pkey"
      " ORDER BY sbpo_regi_date DESC, sbpo_pkey DESC LIMIT 1), '2100-01-01') AS next_action"
      " FROM Sell_Order_Budget JOIN Customer ON sebu_cust_fkey = cust_pkey JOIN Budget_Position"
      " ON sebu_bupo_fkey = bupo_pkey WHERE sebu_sell_fkey = $1 AND bupo_inativo = 0) b"
      " WHERE next_action < CAST(GETDATE() AS DATE) ORDER BY next_action, sebu_pkey",
      {db::Value(sell_pkey)});
}

OrderFinance order_finance(const std::string& vivi_pkey) {
  db::Recordset rs = conn().open(
      "SELECT vivi_pkey, vivi_docu_numb, vivi_site, vivi_cust_fkey, vivi_acco_fkey,"
      " vivi_foac_fkey, vivi_cafl_fkey, vivi_mofi_fkey, vivi_moty_fkey, vivi_valu::text,"
      " vivi_regi_date, btrim(COALESCE(vivi_emitente_comissao_cust_fkey, '')),"
      " COALESCE(vivi_emitente_comissao_percentual, 0)::text FROM Sell_Order WHERE vivi_pkey ="
      " $1",
      {db::Value(vivi_pkey)});
  OrderFinance o;
  if (rs.EOF_()) return o;
  o.found = true;
  o.key = core::text_of(rs, 0);
  o.number = core::trimmed(rs, 1);
  o.site = core::text_of(rs, 2);
  o.cust_fkey = core::text_of(rs, 3);
  o.acco_fkey = core::text_of(rs, 4);
  o.foac_fkey = core::text_of(rs, 5);
  o.cafl_fkey = core::text_of(rs, 6);
  o.mofi_fkey = core::text_of(rs, 7);
  o.moty_fkey = core::trimmed(rs, 8);
  o.value = core::text_of(rs, 9);
  if (!rs.Fields(10).Value().is_null()) o.regi_date = rs.Fields(10).Value().to_date();
  o.commission_issuer = core::text_of(rs, 11);
  o.commission_percent = core::text_of(rs, 12);
  return o;
}

bool movement_makes_titles(const std::string& moty_pkey) {
  return !conn()
              .open("SELECT 1 FROM Moviment_Type WHERE moty_pkey = $1 AND moty_gera_dupl = 1",
                    {db::Value(moty_pkey)})
              .EOF_();
}

std::vector<Installment> installments(const std::string& vivi_pkey) {
  db::Recordset rs = conn().open(
      "SELECT seto_pkey, COALESCE(seto_perc, 0)::text, btrim(COALESCE(seto_acpa_fkey, '')),"
      " btrim(COALESCE(seto_cust_fkey, '')), COALESCE(acpa_cheque_pre, 0) <> 0 OR"
      " COALESCE(acpa_cheque_av, 0) <> 0 FROM Sell_Order_ToReceive LEFT JOIN"
      " Account_Payment_Type ON acpa_pkey = btrim(seto_acpa_fkey) WHERE seto_vivi_fkey = $1"
      " ORDER BY seto_days, seto_pkey",
      {db::Value(vivi_pkey)});
  std::vector<Installment> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2),
                   core::text_of(rs, 3), rs.Fields(4).Value().to_bool()});
  }
  return out;
}

void lock_order(db::Connection& c, const std::string& vivi_pkey) {
  c.execute("SELECT 1 FROM Sell_Order WHERE vivi_pkey = $1 FOR UPDATE", {db::Value(vivi_pkey)});
}

long receivables_of_order(db::Connection& c, const std::string& vivi_pkey) {
  return count_of(c.open("SELECT COUNT(0) FROM Account_ToReceive WHERE tore_vivi_fkey = $1",
                         {db::Value(vivi_pkey)}));
}

std::optional<std::string> group_value(const std::string& number) {
  db::Recordset rs = conn().open(
      "SELECT SUM(vivi_valu)::text FROM Sell_Order o WHERE btrim(vivi_docu_numb) = $1 AND NOT"
      " EXISTS (SELECT 1 FROM Sell_Order_Iten WHERE seli_vivi_fkey = o.vivi_pkey AND"
      " seli_qty_cancelado > 0)",
      {db::Value(number)});
  if (rs.EOF_() || rs.Fields(0).Value().is_null()) return std::nullopt;
  return core::text_of(rs, 0);
}

std::string group_item_cost(const std::string& number) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(SUM(seli_qty * COALESCE(prod_buy__pric, 0)), 0)::text FROM Sell_Order"
      " JOIN Sell_Order_Iten ON seli_vivi_fkey = vivi_pkey JOIN Product ON prod_pkey ="
      " seli_prod_fkey WHERE btrim(vivi_docu_numb) = $1",
      {db::Value(number)});
  return core::text_of(rs, 0);
}

long receivables_of_group(db::Connection& c, const std::string& number) {
  return count_of(
      c.open("SELECT COUNT(0) FROM Account_ToReceive WHERE tore_vivi_fkey IN (SELECT vivi_pkey FROM"
             " Sell_Order WHERE btrim(vivi_docu_numb) = $1)",
             {db::Value(number)}));
}

long participant_payables_of_group(db::Connection& c, const std::string& number,
                                   const std::string& cash_flow) {
  return count_of(
      c.open("SELECT COUNT(0) FROM Account_ToPay WHERE topa_cafl_fkey = $2 AND topa_vivi_fkey IN"
             " (SELECT vivi_pkey FROM Sell_Order WHERE btrim(vivi_docu_numb) = $1)",
             {db::Value(number), db::Value(cash_flow)}));
}

void lock_orders_of_number(db::Connection& c, const std::string& number) {
  c.execute(
      "SELECT 1 FROM Sell_Order WHERE btrim(vivi_docu_numb) = $1 ORDER BY vivi_pkey FOR UPDATE",
      {db::Value(number)});
}

std::vector<CommissionInstallment> commission_installments(const std::string& vivi_pkey) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(que3p_perc, 0)::text, btrim(COALESCE(que3p_acpa_fkey, '')),"
      " COALESCE(que3p_dias, 0)::bigint FROM QUENDA_Terceiros_Parcelas WHERE que3p_vivi_fkey ="
      " $1 ORDER BY que3p_id",
      {db::Value(vivi_pkey)});
  std::vector<CommissionInstallment> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1), rs.Fields(2).Value().to_long()});
  return out;
}

long tax_provisions_of_order(db::Connection& c, const std::string& vivi_pkey,
                             const std::string& document) {
  return count_of(c.open(
      "SELECT COUNT(0) FROM Account_ToPay WHERE topa_vivi_fkey = $1 AND btrim(topa_docu_numb) ="
      " $2",
      {db::Value(vivi_pkey), db::Value(document)}));
}

std::string site_cost_centre(const std::string& site_code) {
  db::Recordset rs = conn().open("SELECT site_default_acco_fkey FROM Site WHERE site_code = $1",
                                 {db::Value(site_code)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

}  // namespace sales::flow::actions
