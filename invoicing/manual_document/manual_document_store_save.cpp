// The rows the manual document's save writes, inside the caller's transaction.
#include "core/session_context.h"
#include "invoicing/manual_document/manual_document_store.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace invoicing::manual {

namespace {

db::Connection& conn() { return Session().Connection(); }

db::Value text_or_null(const std::string& s) {
  return vb::Trim(s).empty() ? db::Value::null() : db::Value(std::string(vb::Trim(s)));
}
db::Value money(vb::Currency c) { return db::Value(c); }

}  // namespace

void insert_document(const DocumentHeader& h) {
  const std::vector<db::Value> p = {h.key,
                                    h.company,
                                    h.branch,
                                    h.year,
                                    h.sequence,
                                    h.moviment_type,
                                    text_or_null(h.series),
                                    h.status,
                                    text_or_null(h.number),
                                    text_or_null(h.finalidade),
                                    text_or_null(h.cust_fkey),
                                    text_or_null(h.dist_fkey),
                                    h.name,
                                    h.docu_01,
                                    h.docu_02,
                                    h.docu_03,
                                    h.suframa,
                                    text_or_null(h.seller),
                                    text_or_null(h.seller_efet),
                                    h.deli_adrr,
                                    h.deli_numb,
                                    h.deli_comp,
                                    h.deli_neib,
                                    h.deli_city,
                                    h.deli_coun,
                                    h.deli_stat,
                                    h.deli_zip,
                                    h.bill_adrr,
                                    h.bill_numb,
                                    h.bill_comp,
                                    h.bill_neib,
                                    h.bill_city,
                                    h.bill_coun,
                                    h.bill_stat,
                                    h.bill_zip,
                                    text_or_null(h.cfop),
                                    h.emission,
                                    h.exit ? db::Value(*h.exit) : db::Value::null(),
                                    h.environment,
                                    h.memo,
                                    h.memo2,
                                    h.memo_interno,
                                    h.placa,
                                    h.placa_uf,
                                    h.especie,
                                    h.marca,
                                    h.peso_bruto,
                                    h.peso_liquido,
                                    money(h.freight),
                                    money(h.insurance),
                                    money(h.expenses),
                                    money(h.discount),
                                    money(h.total),
                                    money(h.products),
                                    money(h.services),
                                    money(h.icms_base),
                                    money(h.icms),
                                    money(h.icms_st_base),
                                    money(h.icms_st),
                                    money(h.ipi_base),
                                    money(h.ipi),
                                    money(h.iss_base),
                                    money(h.iss),
                                    money(h.pis),
                                    money(h.cofins),
                                    Session().UserKey,
                                    text_or_null(h.operacao)};
  conn().execute(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_ente, fiou_site, fiou_year, fiou_sequ,"
      " fiou_moty_fkey, fiou_seri, fiou_stat, fiou_docu_numb, fiou_nfe_finalidade,"
      " fiou_cust_fkey, fiou_dist_fkey, fiou_cust_desc, fiou_cust_docu_01, fiou_cust_docu_02,"
      " fiou_cust_docu_03, fiou_cust_suframa, fiou_sell_fkey, fiou_sell_fkey_efet,"
      " fiou_deli_adrr, fiou_deli_numb, fiou_deli_comp, fiou_deli_neib, fiou_deli_city,"
      " fiou_deli_coun, fiou_deli_stat, fiou_deli_zip, fiou_bill_adrr, fiou_bill_numb,"
      " fiou_bill_comp, fiou_bill_neib, fiou_bill_city, fiou_bill_coun, fiou_bill_stat,"
      " fiou_bill_zip, fiou_clas_fkey, fiou_date, fiou_out__date, fiou_nfe_ambiente,"
      " fiou_memo, fiou_memo2, fiou_memo_interno, fiou_carr_placa, fiou_carr_placa_uf,"
      " fiou_carr_espe, fiou_carr_marc, fiou_carr_peso_brut, fiou_carr_peso_liqu,"
      " fiou_tran_valu, fiou_insu_valu, fiou_desp_acce, fiou_disc_valu, fiou_valu,"
      " fiou_prod_valu, fiou_serv_valu, fiou_tax1_basi_valo, fiou_tax1_valu,"
      " fiou_base_icms_subst_trib, fiou_valor_icms_subst_trib, fiou_ipi_valor_bc,"
      " fiou_tax2_valu, fiou_tax4_basi, fiou_tax3_valu, fiou_pis_valor, fiou_cofins_valor,"
      " fiou_cuse_fkey, fiou_operacao) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11,"
      " $12, $13, $14, $15, $16, $17, $18, $19, $20, $21, $22, $23, $24, $25, $26, $27, $28,"
      " $29, $30, $31, $32, $33, $34, $35, $36, $37, $38, $39, $40, $41, $42, $43, $44, $45,"
      " $46, $47, $48, $49, $50, $51, $52, $53, $54, $55, $56, $57, $58, $59, $60, $61, $62,"
      " $63, $64, $65, $66, $67)",
      p);
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey, fiex_memo_infAdFisco) VALUES ($1, $2)"
      " ON CONFLICT (fiex_fiou_fkey) DO UPDATE SET fiex_memo_infAdFisco = EXCLUDED"
      ".fiex_memo_infAdFisco",
      {db::Value(h.key), db::Value(h.memo_fisco)});
}

void insert_item(const DocumentItem& i) {
  const std::vector<db::Value> p = {i.key,
                                    i.document,
                                    i.product,
                                    i.code,
                                    i.description,
                                    i.unit,
                                    text_or_null(i.cfop),
                                    i.sequence,
                                    i.quantity,
                                    i.unit_price,
                                    i.discount,
                                    i.icms_rate,
                                    100.0 - i.icms_base_perc,
                                    i.ipi_rate,
                                    i.iss_rate,
                                    i.pis_rate,
                                    i.cofins_rate,
                                    i.mva,
                                    money(i.icms_base),
                                    money(i.icms),
                                    money(i.ipi_base),
                                    money(i.ipi),
                                    money(i.pis_base),
                                    money(i.pis),
                                    money(i.cofins_base),
                                    money(i.cofins),
                                    money(i.st_base),
                                    money(i.st),
                                    money(i.ii),
                                    money(i.ii_customs),
                                    money(i.icms_deson),
                                    i.sit_a,
                                    i.sit_b,
                                    text_or_null(i.csosn),
                                    text_or_null(i.cst_ipi),
                                    text_or_null(i.cenq_ipi),
                                    text_or_null(i.cst_pis),
                                    text_or_null(i.cst_cofins),
                                    i.in_total ? 1 : 0,
                                    text_or_null(i.customer_order),
                                    text_or_null(i.order_item),
                                    text_or_null(i.osit),
                                    text_or_null(i.remessa),
                                    text_or_null(i.oser),
                                    text_or_null(i.kardex),
                                    i.tecn,
                                    i.ncm,
                                    money(i.total),
                                    money(i.ii_base),
                                    money(i.ii_da),
                                    money(i.ii_iof)};
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
      " fiot_prod_bar__code, fiot_prod_desc, fiot_prod_unit, fiot_clas_fkey, fiot_sequ,"
      " fiot_qty, fiot_unit_pric, fiot_disc_perc, fiot_tax1_rate, fiot_tax1_redu,"
      " fiot_tax2_rate, fiot_tax3_rate, fiot_pis_aliq, fiot_cofins_aliq, fiot_perc_iva,"
      " fiot_icms_valor_base, fiot_icms_valor, fiot_ipi_valor_bc, fiot_ipi_valor,"
      " fiot_pis_valor_bc, fiot_pis_valor, fiot_cofins_valor_bc, fiot_cofins_valor,"
      " fiot_icms_valor_base_subst_trib, fiot_icms_valor_subst_trib, fiot_ii_valor,"
      " fiot_ii_valor_aduaneiro, fiot_desoneracao_icms, fiot_prod_trib_situ_a,"
      " fiot_prod_trib_situ, fiot_cson_fkey, fiot_csti_fkey, fiot_spcei_id, fiot_cstp_fkey,"
      " fiot_cstc_fkey, fiot_entra_total_nf, fiot_cust_invo, fiot_num_item_pc, fiot_osit_fkey,"
      " fiot_retorno_remessa_fiot_fkey, fiot_oser_fkey, fiot_kard_fkey, fiot_prod_desc_tecn,"
      " fiot_prod_ncm, fiot_total, fiot_ii_base, fiot_ii_desp_aduaneiras, fiot_ii_iof)"
      " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17,"
      " $18, $19, $20, $21, $22, $23, $24, $25, $26, $27, $28, $29, $30, $31, $32, $33, $34,"
      " $35, $36, $37, $38, $39, $40, $41, $42, $43, $44, $45, $46, $47, $48, $49, $50, $51)",
      p);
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
      " fooi_fiou_fkey, fooi_buyo_fkey, fooi_qty, fooi_prod_fkey) VALUES ($1, $2, $3, $4, $5,"
      " $6)",
      {db::Value(item_key), db::Value(n.Buoi_Pkey), db::Value(document), text_or_null(n.Buyo_Pkey),
       db::Value(n.Qtde_Recebida), db::Value(n.Prod_Pkey)});
  conn().execute(
      "UPDATE Buy_Order_Iten SET buoi_deli_qty = COALESCE(buoi_deli_qty, 0) + trunc($1::numeric,"
      " 2) WHERE buoi_pkey = $2",
      {db::Value(n.Qtde_Recebida), db::Value(n.Buoi_Pkey)});
}

}  // namespace invoicing::manual
