// The rows the manual document's save writes, inside the caller's transaction.
#include <fmt/format.h>

#include "core/data/sql_arrays.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "invoicing/manual_document/manual_document_store.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "stock/posting/Cls_Stock.h"

namespace invoicing::manual {

namespace {

db::Connection& conn() { return Session().Connection(); }

db::Value text_or_null(const std::string& s) {
  return vb::Trim(s).empty() ? db::Value::null() : db::Value(std::string(vb::Trim(s)));
}
db::Value money(vb::Currency c) { return db::Value(c); }

// A code zero-filled on the left to `width`; empty stays empty.
std::string zero_filled(const std::string& code, std::size_t width) {
  const std::string t(vb::Trim(code));
  return t.empty() || t.size() >= width ? t : std::string(width - t.size(), '0') + t;
}

// The header's columns as the statement binds them: the name and its value.
struct Columns {
  std::vector<std::string> names;
  std::vector<db::Value> values;
  void add(const char* name, db::Value v) {
    names.emplace_back(name);
    values.push_back(std::move(v));
  }
  // INSERT INTO table (a, b) VALUES ($1, $2): every value a parameter.
  std::string insert(const char* table) const {
    std::string cols, params;
    for (std::size_t i = 0; i < names.size(); ++i) {
      cols += (i ? ", " : "") + names[i];
      params += (i ? ", $" : "$") + std::to_string(i + 1);
    }
    return std::string("INSERT INTO ") + table + " (" + cols + ") VALUES (" + params + ")";
  }
};

db::Value optional_text(const std::optional<std::string>& s) {
  return s ? text_or_null(*s) : db::Value::null();
}

}  // namespace

void insert_document(const DocumentHeader& h, const HeaderColumns& x) {
  Columns c;
  c.add("fiou_pkey", h.key);
  c.add("fiou_ente", h.company);
  c.add("fiou_site", h.branch);
  c.add("fiou_year", h.year);
  c.add("fiou_seri", text_or_null(h.series));
  c.add("fiou_sequ", h.sequence);
  c.add("fiou_docu_numb", text_or_null(h.number));
  c.add("fiou_sell_fkey", text_or_null(h.seller));
  c.add("fiou_sell_fkey_efet", text_or_null(h.seller_efet));
  c.add("fiou_cust_fkey", text_or_null(h.cust_fkey));
  c.add("fiou_clas_fkey", text_or_null(h.cfop));
  c.add("fiou_moty_fkey", h.moviment_type);
  c.add("fiou_date", h.emission);
  c.add("fiou_out__date", h.exit ? db::Value(*h.exit) : db::Value::null());
  c.add("fiou_prin_date", x.printed ? db::Value(*x.printed) : db::Value::null());
  c.add("fiou_tax1_basi", x.icms_base_share);
  c.add("fiou_tax3_basi", x.iss_base_share);
  c.add("fiou_tax1_basi_valo", money(h.icms_base));
  c.add("fiou_tax4_basi", money(h.icms_st_base));
  c.add("fiou_base_icms_subst_trib", money(h.icms_st_base));
  c.add("fiou_tax1_valu", money(h.icms));
  c.add("fiou_tax2_valu", money(h.ipi));
  c.add("fiou_ipi_valor_bc", money(h.ipi > vb::Currency() ? h.ipi_base : vb::Currency()));
  c.add("fiou_tax3_valu", money(h.iss));
  c.add("fiou_tax4_valu", money(h.icms_st));
  c.add("fiou_valor_icms_subst_trib", money(h.icms_st));
  c.add("fiou_prod_valu", money(h.products));
  c.add("fiou_serv_valu", money(h.services));
  c.add("fiou_valu", money(h.total));
  c.add("fiou_tax2_basi", 100);
  c.add("fiou_insu_valu", money(h.insurance));
  c.add("fiou_tran_valu", money(h.freight));
  c.add("fiou_disc_valu", money(h.discount));
  c.add("fiou_desp_acce", money(h.expenses));
  c.add("fiou_stat", h.status);
  c.add("fiou_cust_desc", h.name);
  c.add("fiou_cust_docu_01", h.docu_01);
  c.add("fiou_cust_docu_02", h.docu_02);
  c.add("fiou_cust_docu_03", h.docu_03);
  c.add("fiou_cust_suframa", h.suframa);
  c.add("fiou_cust_phon", x.cust_phon);
  c.add("fiou_deli_adrr", h.deli_adrr);
  c.add("fiou_deli_numb", h.deli_numb);
  c.add("fiou_deli_comp", h.deli_comp);
  c.add("fiou_deli_zip", h.deli_zip);
  c.add("fiou_deli_neib", h.deli_neib);
  c.add("fiou_deli_city", h.deli_city);
  c.add("fiou_deli_coun", h.deli_coun);
  c.add("fiou_deli_stat", h.deli_stat);
  c.add("fiou_bill_adrr", h.bill_adrr);
  c.add("fiou_bill_numb", h.bill_numb);
  c.add("fiou_bill_comp", h.bill_comp);
  c.add("fiou_bill_zip", h.bill_zip);
  c.add("fiou_bill_neib", h.bill_neib);
  c.add("fiou_bill_city", h.bill_city);
  c.add("fiou_bill_coun", h.bill_coun);
  c.add("fiou_bill_stat", h.bill_stat);
  c.add("fiou_memo", h.memo);
  c.add("fiou_memo2", h.memo2);
  c.add("fiou_memo_interno", h.memo_interno);
  c.add("fiou_dist_fkey", text_or_null(h.dist_fkey));
  c.add("fiou_clas_desc", x.clas_desc);
  if (x.carrier) {
    c.add("fiou_carr_fkey", text_or_null(x.carr_fkey));
    c.add("fiou_carr_adrr", x.carr_adrr);
    c.add("fiou_carr_numb", x.carr_numb);
    c.add("fiou_carr_comp", x.carr_comp);
    c.add("fiou_carr_zip", x.carr_zip);
    c.add("fiou_carr_neib", x.carr_neib);
    c.add("fiou_carr_city", x.carr_city);
    c.add("fiou_carr_stat", x.carr_stat);
    c.add("fiou_carr_docu_01", x.carr_docu_01);
    c.add("fiou_carr_docu_02", x.carr_docu_02);
  }
  if (!x.freight_code.empty()) c.add("fiou_carr_paid", x.freight_code);
  c.add("fiou_carr_placa", h.placa);
  if (!h.placa_uf.empty()) c.add("fiou_carr_placa_uf", h.placa_uf);
  c.add("fiou_carr_qty", x.carr_qty);
  c.add("fiou_carr_espe", h.especie);
  c.add("fiou_carr_marc", h.marca);
  c.add("fiou_carr_nume", x.carr_nume);
  c.add("fiou_carr_peso_brut", h.peso_bruto);
  c.add("fiou_carr_peso_liqu", h.peso_liquido);
  c.add("fiou_cuse_fkey", Session().UserKey);
  if (!x.customer_order.empty()) c.add("fiou_pedido_cliente", x.customer_order);
  if (!x.our_order.empty()) c.add("fiou_pedido_nosso", x.our_order);
  if (x.installmenting) c.add("fiou_tall_fkey", optional_text(x.installmenting));
  c.add("fiou_tall_memo", x.installment_memo);
  // The NSU is taken here, inside the saving transaction, from the fiscal model's counter.
  c.add("fiou_nsu", x.nsu ? db::Value(fiscal::Cls_NotaFiscal::GetNSU()) : db::Value::null());
  c.add("fiou_nsu_date", x.nsu ? db::Value(conn().server_now()) : db::Value::null());
  c.add("fiou_pis_valor", money(h.pis));
  c.add("fiou_pis_valor_bc", money(x.pis_base));
  c.add("fiou_cofins_valor", money(h.cofins));
  c.add("fiou_cofins_valor_bc", money(x.cofins_base));
  c.add("fiou_city_ibge_code", x.city_ibge);
  c.add("fiou_cobranca_city_ibge_code", x.bill_ibge);
  c.add("fiou_entrega_city_ibge_code", x.city_ibge);
  c.add("fiou_coun_bacen_code", x.bacen);
  c.add("fiou_nfe_tipo_emissao", optional_text(x.nfe_emission));
  c.add("fiou_nfe_ambiente", optional_text(x.nfe_environment));
  c.add("fiou_iss_valor_retido_fonte", money(x.iss_ret));
  c.add("fiou_pis_valor_retido_fonte", money(x.pis_ret));
  c.add("fiou_cofins_valor_retido_fonte", money(x.cofins_ret));
  c.add("fiou_csll_valor_retido_fonte", money(x.csll_ret));
  c.add("fiou_nfe_finalidade", text_or_null(h.finalidade));
  c.add("fiou_operacao", text_or_null(h.operacao));
  conn().execute(c.insert("Fiscal_Document_Out"), c.values);
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey, fiex_regi_date, fiex_upda_cuse_fkey,"
      " fiex_upda_date, fiex_cust_retira, fiex_nfe_indFinal, fiex_ie_st, fiex_memo_infAdFisco)"
      " VALUES ($1, clock_timestamp(), $2, clock_timestamp(), $3, $4, $5, $6) ON CONFLICT"
      " (fiex_fiou_fkey) DO UPDATE SET fiex_memo_infAdFisco = EXCLUDED.fiex_memo_infAdFisco",
      {db::Value(h.key), db::Value(Session().UserKey), db::Value(x.customer_collects ? 1 : 0),
       db::Value(x.final_consumer), db::Value(x.ie_st), db::Value(h.memo_fisco)});
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Acesso_XML (fdoax_pkey, fdoax_fiou_fkey, fdoax_cnpj_cpf,"
      " fdoax_nome) SELECT NEWID(), fiou_pkey, saxml_cnpj_cpf, '' FROM Fiscal_Document_Out JOIN "
      "Site_Aut_XML ON"
      " saxml_site = fiou_site WHERE fiou_pkey = $1 ORDER BY saxml_cnpj_cpf",
      {db::Value(h.key)});
}

void insert_item(const DocumentItem& i, const ItemColumns& x) {
  Columns c;
  c.add("fiot_pkey", i.key);
  c.add("fiot_fiou_fkey", i.document);
  c.add("fiot_prod_fkey", i.product);
  c.add("fiot_qty", i.quantity);
  c.add("fiot_unit_pric", i.unit_price);
  c.add("fiot_disc_perc", i.discount);
  c.add("fiot_sell_fkey", text_or_null(x.seller));
  c.add("fiot_sell_fkey_efet", text_or_null(x.seller_efet));
  c.add("fiot_tax1_rate", i.icms_rate);
  c.add("fiot_tax1_redu", 100.0 - i.icms_base_perc);
  c.add("fiot_tax2_rate", i.ipi_rate);
  c.add("fiot_ipi_valor", money(i.ipi));
  c.add("fiot_ipi_valor_bc", money(i.ipi_base));
  c.add("fiot_tax2_redu", 0);
  c.add("fiot_tax3_rate", i.iss_rate);
  c.add("fiot_iss_valor", money(x.iss));
  c.add("fiot_tax3_redu", 0);
  c.add("fiot_tax4_rate", 0);
  c.add("fiot_tax4_redu", 0);
  c.add("fiot_sequ", fmt::format("{:04d}", i.sequence));
  c.add("fiot_prod_desc", i.description);
  c.add("fiot_prod_desc_mascara", text_or_null(x.mascara));
  c.add("fiot_prod_alia", x.alia);
  c.add("fiot_prod_unit", i.unit);
  c.add("fiot_prod_bar__code", i.code);
  c.add("fiot_prod_fact_fkey", x.fact);
  c.add("fiot_prod_trib_situ_a", vb::Left(i.sit_a, 1));
  c.add("fiot_prod_trib_situ", vb::Left(i.sit_b, 2));
  c.add("fiot_cson_fkey", text_or_null(vb::Left(i.csosn, 3)));
  c.add("fiot_cest", x.cest);
  c.add("fiot_buac_qty", 0);
  c.add("fiot_prod_buy__pric", x.buy_price);
  c.add("fiot_custo_medio", x.average_cost);
  c.add("fiot_prod_desc_tecn", i.tecn);
  c.add("fiot_prod_ncm", i.ncm);
  c.add("fiot_perc_iva", i.mva);
  c.add("fiot_clas_fkey", text_or_null(i.cfop));
  c.add("fiot_icms_valor_base", money(i.icms_base));
  c.add("fiot_icms_valor", money(i.icms));
  c.add("fiot_icms_valor_base_subst_trib", money(i.st_base));
  c.add("fiot_icms_valor_subst_trib", money(i.st));
  c.add("fiot_pis_valor_bc", money(i.pis_base));
  c.add("fiot_pis_aliq", i.pis_rate);
  c.add("fiot_pis_valor", money(i.pis));
  c.add("fiot_cofins_valor_bc", money(i.cofins_base));
  c.add("fiot_cofins_aliq", i.cofins_rate);
  c.add("fiot_cofins_valor", money(i.cofins));
  c.add("fiot_cstp_fkey", text_or_null(zero_filled(i.cst_pis, 2)));
  c.add("fiot_cstc_fkey", text_or_null(zero_filled(i.cst_cofins, 2)));
  c.add("fiot_csti_fkey", text_or_null(zero_filled(i.cst_ipi, 2)));
  c.add("fiot_spcei_id", text_or_null(zero_filled(i.cenq_ipi, 3)));
  c.add("fiot_iss_valor_retido_fonte", money(x.iss_ret));
  c.add("fiot_pis_valor_retido_fonte", money(x.pis_ret));
  c.add("fiot_pis_aliq_retido_fonte", x.pis_ret_rate);
  c.add("fiot_cofins_valor_retido_fonte", money(x.cofins_ret));
  c.add("fiot_cofins_aliq_retido_fonte", x.cofins_ret_rate);
  c.add("fiot_csll_valor_retido_fonte", money(x.csll_ret));
  c.add("fiot_csll_aliq_retido_fonte", x.csll_ret_rate);
  c.add("fiot_ii_valor_base_calculo", money(i.ii_base));
  c.add("fiot_ii_valor_desp_aduaneiras", money(i.ii_da));
  c.add("fiot_ii_valor_iof", money(i.ii_iof));
  c.add("fiot_ii_base", money(i.ii_base));
  c.add("fiot_ii_desp_aduaneiras", money(i.ii_da));
  c.add("fiot_ii_iof", money(i.ii_iof));
  c.add("fiot_ii_valor", money(i.ii));
  c.add("fiot_ii_valor_aduaneiro", money(i.ii_customs));
  c.add("fiot_desoneracao_icms", money(i.icms_deson));
  c.add("fiot_cust_invo", text_or_null(i.customer_order));
  c.add("fiot_num_item_pc", text_or_null(i.order_item));
  c.add("fiot_kard_fkey", text_or_null(i.kardex));
  c.add("fiot_osit_fkey", text_or_null(i.osit));
  c.add("fiot_retorno_remessa_fiot_fkey", text_or_null(i.remessa));
  c.add("fiot_retorno_remessa_fiit_fkey", text_or_null(i.remessa_fiit));
  c.add("fiot_entra_total_nf", i.in_total ? 1 : 0);
  c.add("fiot_oser_fkey", text_or_null(i.oser));
  c.add("fiot_motDesICMS", x.mot_des_icms);
  c.add("fiot_total", money(i.total));
  conn().execute(c.insert("Fiscal_Document_Out_Item"), c.values);
}

void insert_item_di(const std::string& item_key, const Cls_DI& di) {
  for (const Cls_DI_Detail& d : di.details) {
    db::Recordset rs = conn().open(
        "INSERT INTO Fiscal_Document_Out_Item_DI (ftdi_fiot_fkey, ftdi_numero_di,"
        " ftdi_data_registro_di, ftdi_local_desembaraco, ftdi_uf_desembaraco,"
        " ftdi_data_desembaraco, ftdi_vtrdi_id, ftdi_valor_AFRMM, ftdi_tipo_intermedio,"
        " ftdi_adquirente_cnpj, ftdi_adquirente_uf, ftdi_codigo_exportador) VALUES ($1, $2, $3,"
        " $4, $5, $6, $7, $8, CASE WHEN $9::text ~ '^[0-9]{1,4}$' THEN $9::smallint END, $10,"
        " $11, $12) RETURNING ftdi_pkey",
        {db::Value(item_key), db::Value(d.Numero), db::Value(d.Data_Registro),
         db::Value(d.Local_Desembaraco), db::Value(d.UF_Desembaraco), db::Value(d.Data_Desembaraco),
         db::Value(d.Via_Transporte), db::Value(d.Valor_AFRMM), db::Value(d.Forma_Importacao),
         db::Value(d.CNPJ_Adquirente), db::Value(d.UF_Adquirente), db::Value(d.Codigo_Exportador)});
    const std::string di_key = rs.Fields(0).Value().text_or_empty();
    int sequence = 0;
    for (const Cls_DI_Detail_Adicoes& a : d.adicoes) {
      conn().execute(
          "INSERT INTO Fiscal_Document_Out_Item_DI_Adicoes (diad_ftdi_fkey,"
          " diad_sequencial_adicao, diad_numero_adicao, diad_codigo_fabricante,"
          " diad_valor_desconto, diad_numero_drawback) VALUES ($1, $2, $3, $4, $5, $6)",
          {db::Value(di_key), db::Value(++sequence), db::Value(static_cast<int>(a.Numero_Adicao)),
           db::Value(a.Codigo_Fabricante), db::Value(a.Desconto), db::Value(a.Numero_Drawback)});
    }
  }
}

void insert_dependency(const std::string& item_key, const Cls_Referencia& ref) {
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Dependency (fddp_pkey, fddp_fiot_fkey,"
      " fddp_origem_fiit_fkey, fddp_origem_fiot_fkey, fddp_qtde) VALUES (NEWID(), $1, $2, $3,"
      " $4)",
      {db::Value(item_key), text_or_null(ref.Fiit_Pkey), text_or_null(ref.Fiot_Pkey),
       db::Value(ref.Quantidade)});
}

void insert_reference(const std::string& document, const std::string& access_key,
                      const std::string& fiou_key, const std::string& fiin_key) {
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Referenciada (fdorf_pkey, fdorf_fiou_fkey,"
      " fdorf_referenciada_chave_acesso_avulsa, fdorf_referenciada_fiou_fkey,"
      " fdorf_referenciada_fiin_fkey) VALUES (NEWID(), $1, $2, $3, $4)",
      {db::Value(document), text_or_null(access_key), text_or_null(fiou_key),
       text_or_null(fiin_key)});
}

void insert_buy_order_link(const std::string& document, const std::string& item_key,
                           const Cls_Nacionalization& n) {
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Item_Buy_Order_Item (fooi_fiot_fkey, fooi_buoi_fkey,"
      " fooi_fiou_fkey, fooi_buyo_fkey, fooi_qty, fooi_prod_fkey) SELECT $1, $2, $3,"
      " COALESCE((SELECT buoi_buyo_fkey FROM Buy_Order_Iten WHERE buoi_pkey = $2), $4), $5, $6",
      {db::Value(item_key), db::Value(n.Buoi_Pkey), db::Value(document), text_or_null(n.Buyo_Pkey),
       db::Value(n.Qtde_Recebida), db::Value(n.Prod_Pkey)});
  conn().execute(
      "UPDATE Buy_Order_Iten SET buoi_deli_qty = COALESCE(buoi_deli_qty, 0) + trunc($1::numeric,"
      " 2) WHERE buoi_pkey = $2",
      {db::Value(n.Qtde_Recebida), db::Value(n.Buoi_Pkey)});
}

namespace {
std::string text_at(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? std::string() : std::string(vb::Trim(v.text_or_empty()));
}
bool flag_at(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return !v.is_null() && v.to_bool();
}
std::vector<std::string> keys_of(const std::set<std::string>& keys) {
  return std::vector<std::string>(keys.begin(), keys.end());
}
}  // namespace

std::map<std::string, SaveProduct> save_products(const std::set<std::string>& keys,
                                                 const std::string& customer_key) {
  std::map<std::string, SaveProduct> out;
  if (keys.empty()) return out;
  db::Recordset rs = conn().open(
      "SELECT prod_pkey, prod_alia, prod_fact_fkey, prod_desc, prod_buy__pric,"
      " COALESCE(prod_service, 0) <> 0 AS service, btrim(COALESCE(prod_fal3_fkey, '')) = $3 AS"
      " direct_sale, (SELECT cusp_prod_desc FROM Customer_Product"
      " WHERE cusp_prod_fkey = prod_pkey AND cusp_cust_fkey = $2 ORDER BY cusp_prod_desc LIMIT 1)"
      " AS mascara FROM Product WHERE prod_pkey = ANY($1::text[]::citext[])",
      {db::Value(core::text_array(keys_of(keys))), db::Value(customer_key),
       db::Value(stock::kDirectSaleFamily)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    SaveProduct p;
    p.alia = text_at(rs, "prod_alia");
    p.fact = text_at(rs, "prod_fact_fkey");
    p.desc = text_at(rs, "prod_desc");
    p.mascara = text_at(rs, "mascara");
    const db::Value price = rs.Fields("prod_buy__pric").Value();
    p.buy_price = price.is_null() ? 0 : price.to_double();
    p.service = flag_at(rs, "service");
    p.direct_sale = flag_at(rs, "direct_sale");
    out[text_at(rs, "prod_pkey")] = p;
  }
  return out;
}

PartyPlace party_place(bool customer, const std::string& key) {
  db::Recordset rs = conn().open(
      customer ? "SELECT cust_stat AS stat, cust_coun AS coun, cust_phon AS phon FROM Customer"
                 " WHERE cust_pkey = $1"
               : "SELECT dist_stat AS stat, dist_coun AS coun, dist_phon AS phon FROM"
                 " Distributor WHERE dist_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return {};
  return {text_at(rs, "stat"), text_at(rs, "coun"), text_at(rs, "phon")};
}

SaveLookups save_lookups(const std::string& deli_city, const std::string& deli_state,
                         const std::string& bill_city, const std::string& bill_state,
                         const std::string& country, const std::string& branch,
                         const std::string& series) {
  // A city is found by its name in the state the document names, as the validation finds it.
  db::Recordset rs = conn().open(
      "SELECT (SELECT city_ibge_code FROM Cities WHERE city_desc = $1 AND city_uf = $2 ORDER BY"
      "  city_ibge_code LIMIT 1) AS deli, (SELECT city_ibge_code FROM Cities WHERE city_desc ="
      "  $3 AND city_uf = $4 ORDER BY city_ibge_code LIMIT 1) AS bill, (SELECT"
      "  coun_codigo_bacen FROM Country WHERE coun_desc = $5 ORDER BY coun_codigo_bacen LIMIT"
      "  1) AS bacen, (SELECT siest_ie_st FROM Site_IE_ST WHERE siest_site = $6 AND siest_uf ="
      "  $2 ORDER BY siest_ie_st LIMIT 1) AS ie_st, (SELECT seri_modelo FROM Fiscal_Series"
      "  WHERE seri_pkey = $7) AS model",
      {db::Value(deli_city), db::Value(deli_state), db::Value(bill_city), db::Value(bill_state),
       db::Value(country), db::Value(branch), db::Value(series)});
  return {text_at(rs, "deli"), text_at(rs, "bill"), text_at(rs, "bacen"), text_at(rs, "ie_st"),
          text_at(rs, "model")};
}

std::optional<SaveMovementType> save_movement_type(const std::string& key) {
  db::Recordset rs =
      conn().open("SELECT * FROM Moviment_Type WHERE moty_pkey = $1", {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  SaveMovementType m;
  m.tipo = vb::UCase(text_at(rs, "moty_tipo"));
  m.cfop_code = text_at(rs, "moty_cfop_code");
  m.cfop_oust = text_at(rs, "moty_cfop_oust");
  m.cfop_ouco = text_at(rs, "moty_cfop_ouco");
  m.cfop_desc = text_at(rs, "moty_cfop_desc");
  m.mot_des_icms = text_at(rs, "moty_motdesicms");
  // A flag that is NULL meets no condition: negative stock is allowed only when it says so.
  const db::Value negative = rs.Fields("moty_stock_negative").Value();
  m.stock_negative = negative.is_null() || negative.to_bool();
  m.block_physical = flag_at(rs, "moty_bloquear_lib_vivi_sem_saldo_fisico");
  m.controle_remessas = flag_at(rs, "moty_controle_remessas");
  m.gera_dupl = flag_at(rs, "moty_gera_dupl");
  m.lei_transparencia = flag_at(rs, "moty_lei_transparencia");
  return m;
}

std::map<std::string, std::string> report_lots(const std::set<std::string>& reports) {
  std::map<std::string, std::string> out;
  if (reports.empty()) return out;
  db::Recordset rs = conn().open(
      "SELECT rrqd_pkey, rrqd_lote_numero_fkey FROM RQD WHERE rrqd_pkey = ANY($1::text[])",
      {db::Value(core::text_array(keys_of(reports)))});
  for (; !rs.EOF_(); rs.MoveNext())
    out[text_at(rs, "rrqd_pkey")] = text_at(rs, "rrqd_lote_numero_fkey");
  return out;
}

bool document_number_taken(const std::string& branch, const std::string& series,
                           const std::string& number) {
  db::Recordset rs = conn().open(
      "SELECT 1 FROM Fiscal_Document_Out WHERE fiou_site = $1 AND fiou_seri = $2 AND"
      " fiou_docu_numb = $3 LIMIT 1",
      {db::Value(branch), db::Value(series), db::Value(number)});
  return !rs.EOF_();
}

std::optional<double> referenced_cost(bool outgoing, const std::string& document,
                                      const std::string& product) {
  db::Recordset rs = conn().open(
      outgoing ? "SELECT kard_custo FROM Fiscal_Document_Out_Item JOIN Kardex ON fiot_kard_fkey ="
                 " kard_pkey WHERE fiot_fiou_fkey = $1 AND fiot_prod_fkey = $2 ORDER BY fiot_sequ"
                 " LIMIT 1"
               : "SELECT kard_custo FROM Fiscal_Document_In_Item JOIN Kardex ON fiit_kard_fkey ="
                 " kard_pkey WHERE fiit_fiin_fkey = $1 AND fiit_prod_fkey = $2 ORDER BY"
                 " fiit_pkey LIMIT 1",
      {db::Value(document), db::Value(product)});
  if (rs.EOF_() || rs.Fields(0).Value().is_null()) return std::nullopt;
  return rs.Fields(0).Value().to_double();
}

bool link_report_lot(const std::string& item_key, const std::string& product,
                     const std::string& lot, const std::string& report) {
  db::Recordset rs = conn().open(
      "SELECT klot_pkey FROM Kardex_Lote JOIN Kardex ON kard_pkey = klot_kard_fkey WHERE"
      " kard_fiou_fkey = (SELECT fiot_fiou_fkey FROM Fiscal_Document_Out_Item WHERE fiot_pkey ="
      " $1) AND kard_prod_fkey = $2 AND klot_lote_numero_fkey = $3 AND klot_fiot_fkey IS NULL"
      " ORDER BY klot_pkey LIMIT 1",
      {db::Value(item_key), db::Value(product), db::Value(lot)});
  if (rs.EOF_()) return false;
  conn().execute(
      "UPDATE Kardex_Lote SET klot_fiot_fkey = $2, klot_fiit_fkey = CASE WHEN o.doc IS NOT"
      " NULL AND o.item IS NOT NULL THEN o.item ELSE klot_fiit_fkey END, klot_fiin_fkey = CASE"
      " WHEN o.doc IS NOT NULL AND o.item IS NOT NULL THEN o.doc ELSE klot_fiin_fkey END FROM"
      " (SELECT NULLIF(btrim(r.rrqd_origem_fiit_fkey), '') AS item,"
      " NULLIF(btrim(i.fiit_fiin_fkey), '') AS doc FROM (SELECT 1) one LEFT JOIN RQD r ON"
      " r.rrqd_pkey = $3 LEFT JOIN Fiscal_Document_In_Item i ON i.fiit_pkey ="
      " r.rrqd_origem_fiit_fkey) o WHERE klot_pkey = $1",
      {rs.Fields(0).Value(), db::Value(item_key), db::Value(report)});
  conn().execute(
      "INSERT INTO RQD_Disposicao (rqdd_pkey, rqdd_rrqd_fkey, rqdd_fiot_fkey) VALUES (NEWID(),"
      " $1, $2)",
      {db::Value(report), db::Value(item_key)});
  return true;
}

void apply_title_position(const std::string& document) {
  conn().execute(
      "UPDATE Account_ToReceive SET tore_acpo_fkey = m.fimo_acpo_fkey FROM Fiscal_Document_Out"
      " d JOIN Fiscal_Series s ON s.seri_pkey = d.fiou_seri JOIN Fiscal_Models m ON m.fimo_pkey"
      " = s.seri_modelo WHERE tore_fiou_fkey = d.fiou_pkey AND d.fiou_pkey = $1 AND"
      " m.fimo_acpo_fkey IS NOT NULL",
      {db::Value(document)});
}

std::vector<std::string> item_service_orders(const std::string& document) {
  std::vector<std::string> out;
  db::Recordset rs = conn().open(
      "SELECT DISTINCT btrim(o.osit_oser_fkey) FROM Fiscal_Document_Out_Item i JOIN OS_Itens o"
      " ON o.osit_pkey = i.fiot_osit_fkey WHERE i.fiot_fiou_fkey = $1 AND o.osit_oser_fkey IS"
      " NOT NULL ORDER BY 1",
      {db::Value(document)});
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back(rs.Fields(0).Value().text_or_empty());
  return out;
}

bool delivery_place_wanted(const std::string& document, const std::string& customer) {
  db::Recordset rs = conn().open(
      "SELECT EXISTS (SELECT 1 FROM QIX_Cliente_Enderecos WHERE clend_cust_fkey = $2) OR"
      " upper(btrim(COALESCE((SELECT fiou_deli_adrr FROM Fiscal_Document_Out WHERE fiou_pkey ="
      " $1), ''))) <> upper(btrim(COALESCE((SELECT cust_deli_adrr FROM Customer WHERE cust_pkey"
      " = $2), '')))",
      {db::Value(document), db::Value(customer)});
  return rs.Fields(0).Value().to_bool();
}

bool finance_code_settles(const std::string& mofi_key) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(mofi_quit, 0) <> 0 FROM Moviment_Finance_Type WHERE mofi_pkey = $1",
      {db::Value(mofi_key)});
  return !rs.EOF_() && rs.Fields(0).Value().to_bool();
}

int freight_position(const std::string& id) {
  db::Recordset rs = conn().open(
      "SELECT (SELECT count(*) FROM SPED_Tipo_Frete o WHERE o.stfrt_id < t.stfrt_id) FROM"
      " SPED_Tipo_Frete t WHERE t.stfrt_id::text = $1 ORDER BY t.stfrt_id LIMIT 1",
      {db::Value(id)});
  return rs.EOF_() ? -1 : static_cast<int>(rs.Fields(0).Value().to_long());
}

std::map<std::string, std::pair<double, double>> product_weights(
    const std::set<std::string>& keys) {
  std::map<std::string, std::pair<double, double>> out;
  if (keys.empty()) return out;
  db::Recordset rs = conn().open(
      "SELECT prod_pkey, COALESCE(prod_peso_bruto, 0), COALESCE(prod_peso_liquido, 0) FROM"
      " Product WHERE prod_pkey = ANY($1::text[])",
      {db::Value(core::text_array(keys_of(keys)))});
  for (; !rs.EOF_(); rs.MoveNext())
    out.emplace(vb::UCase(vb::Trim(rs.Fields(0).Value().text_or_empty())),
                std::make_pair(rs.Fields(1).Value().to_double(), rs.Fields(2).Value().to_double()));
  return out;
}

}  // namespace invoicing::manual
