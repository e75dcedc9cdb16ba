// Stored outgoing documents of the kinds an office issues, written with the rows and values the
// invoicing leaves on a saved document: branch 001 (São Paulo) as issuer with its CNPJ, IE and
// address, a contributor in Rio de Janeiro, a consumer in Minas Gerais, a carrier, products
// with their NCM, series 1 (NF-e) and 65 (NFC-e), and each document's items, taxes and totals.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/db/connection.h"

namespace fiscal::nfe::test {

using Cols = std::vector<std::pair<std::string, std::string>>;

class NfeDocumentFixture {
 public:
  // The registers every document below needs.
  void registers() {
    run("UPDATE Site SET site_docu_01 = '11222333000181', site_docu_02 = '110042490114',"
        " site_desc = 'MINHA EMPRESA LTDA', site_addr = 'Rua das Flores', site_numb = '100',"
        " site_neib = 'Centro', site_city = 'São Paulo', site_zip = '01001-000',"
        " site_phon = '(11) 3333-4444' WHERE site_code = '001'");
    run("INSERT INTO Fiscal_Series (seri_pkey, seri_modelo) VALUES ('1', '55'), ('65', '65')"
        " ON CONFLICT DO NOTHING");
    run("INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_venda, moty_cfop_code,"
        " moty_cfop_oust, moty_cfop_ouco, moty_cfop_desc) VALUES ('VENDA', 'Venda', 1, '5102',"
        " '6102', '7102', 'VENDA DE MERCADORIA') ON CONFLICT DO NOTHING");
    run("INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_devo, moty_cfop_code,"
        " moty_cfop_oust, moty_cfop_desc) VALUES ('DEVOL', 'Devolução', 1, '5202', '6202',"
        " 'DEVOLUÇÃO DE VENDA') ON CONFLICT DO NOTHING");
    run("INSERT INTO Product (prod_pkey, prod_code, prod_desc, prod_fisc_clas, prod_unit) VALUES"
        " ('P1', 'P1', 'Camiseta algodão', '61091000', 'UN'),"
        " ('P2', 'P2', 'Calça jeans', '62034200', 'UN') ON CONFLICT DO NOTHING");
    run("INSERT INTO Customer (cust_pkey, cust_desc, cust_is___ente, cust_docu_01, cust_docu_02)"
        " VALUES ('C_RJ', 'LOJA CARIOCA LTDA', 1, '33000167000101', '86395150'),"
        " ('C_MG', 'MARIA DA SILVA', 0, '52998224725', ''),"
        " ('C_SP', 'COMERCIO PAULISTA LTDA', 1, '04252011000110', '110042490114')"
        " ON CONFLICT DO NOTHING");
    run("INSERT INTO Carrier (carr_pkey, carr_desc, carr_is___ente, carr_docu_01, carr_docu_02,"
        " carr_adrr, carr_city, carr_stat) VALUES ('T1', 'TRANSPORTES RAPIDOS LTDA', 1,"
        " '60701190000104', '110042490114', 'Av. Brasil, 500', 'São Paulo', 'SP')"
        " ON CONFLICT DO NOTHING");
  }

  // A numbered document of series `series` to customer `customer` in `state`, dated 10 May 2019.
  void document(const std::string& key, const std::string& customer, const std::string& state,
                const std::string& city, const Cols& columns = {},
                const std::string& series = "1") {
    conn_().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_site, fiou_seri, fiou_date,"
        " fiou_out__date, fiou_stat, fiou_docu_numb, fiou_moty_fkey, fiou_clas_desc,"
        " fiou_cust_fkey, fiou_cust_desc, fiou_cust_docu_01, fiou_cust_docu_02, fiou_deli_adrr,"
        " fiou_deli_numb, fiou_deli_neib, fiou_deli_city, fiou_deli_stat, fiou_deli_zip,"
        " fiou_deli_coun, fiou_nfe_tipo_emissao)"
        " SELECT $1, '001', $5, '2019-05-10 09:00', '2019-05-10 10:00', '2', '0000000123',"
        " 'VENDA', 'VENDA DE MERCADORIA', c.cust_pkey, c.cust_desc, c.cust_docu_01,"
        " c.cust_docu_02, 'Rua do Cliente', '45', 'Bairro Novo', $4, $3, '20000-000', 'BRASIL', 1"
        " FROM Customer c WHERE c.cust_pkey = $2",
        {db::Value(key), db::Value(customer), db::Value(state), db::Value(city),
         db::Value(series)});
    conn_().execute("INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey) VALUES ($1)",
                    {db::Value(key)});
    set("Fiscal_Document_Out", "fiou_pkey", key, columns);
  }

  // An item of `qty` x `price` with CFOP `cfop` and the tax columns given.
  void item(const std::string& doc, const std::string& key, const std::string& prod,
            const std::string& qty, const std::string& price, const std::string& cfop,
            const Cols& columns = {}) {
    conn_().execute(
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
        " fiot_sequ, fiot_prod_desc, fiot_prod_ncm, fiot_prod_unit, fiot_qty, fiot_unit_pric,"
        " fiot_total, fiot_clas_fkey, fiot_prod_trib_situ_a, fiot_prod_trib_situ,"
        " fiot_cstp_fkey, fiot_cstc_fkey) SELECT $1, $2, p.prod_pkey, $1, p.prod_desc,"
        " p.prod_fisc_clas, p.prod_unit, $4::numeric, $5::numeric, $4::numeric * $5::numeric,"
        " $6, '0', '00', '01', '01' FROM Product p WHERE p.prod_pkey = $3",
        {db::Value(key), db::Value(doc), db::Value(prod), db::Value(qty), db::Value(price),
         db::Value(cfop)});
    set("Fiscal_Document_Out_Item", "fiot_pkey", key, columns);
  }

  // A receivable title of the document.
  void title(const std::string& doc, const std::string& key, const std::string& value,
             const std::string& due) {
    conn_().execute(
        "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_valu,"
        " tore_orig_due__date) VALUES ($1, $2, $3::numeric, $4::timestamp)",
        {db::Value(key), db::Value(doc), db::Value(value), db::Value(due)});
  }

  void set(const std::string& table, const std::string& key_column, const std::string& key,
           const Cols& columns) {
    for (const auto& [column, value] : columns)
      conn_().execute("UPDATE " + table + " SET " + column + " = $2 WHERE " + key_column + " = $1",
                      {db::Value(key), value == "NULL" ? db::Value::null() : db::Value(value)});
  }

  // Completes a bare document of one value (fiou_valu) so that its NF-e is valid: the recipient
  // in São Paulo with its address, and one item of that value whose ICMS is not charged.
  void complete(const std::string& key) {
    conn_().execute(
        "UPDATE Fiscal_Document_Out SET fiou_cust_fkey = 'C_SP', fiou_cust_desc ="
        " 'COMERCIO PAULISTA LTDA', fiou_cust_docu_01 = '04252011000110', fiou_cust_docu_02 ="
        " '110042490114', fiou_deli_adrr = 'Rua do Cliente', fiou_deli_numb = '45',"
        " fiou_deli_neib = 'Bairro Novo', fiou_deli_city = 'São Paulo', fiou_deli_stat = 'SP',"
        " fiou_deli_zip = '01002-000', fiou_deli_coun = 'BRASIL', fiou_prod_valu = fiou_valu,"
        " fiou_clas_desc = 'VENDA DE MERCADORIA' WHERE fiou_pkey = $1",
        {db::Value(key)});
    db::Recordset rs = conn_().open(
        "SELECT fiou_valu::text FROM Fiscal_Document_Out WHERE fiou_pkey = $1", {db::Value(key)});
    item(key, key + "-1", "P1", "1", rs.Fields(0).Value().text_or_empty(), "5102",
         {{"fiot_prod_trib_situ", "41"}, {"fiot_cstp_fkey", "07"}, {"fiot_cstc_fkey", "07"}});
  }

  // The five kinds of document, each complete with its totals.
  // An interstate sale with tax substitution to a contributor in Rio de Janeiro.
  void interstate_st_sale(const std::string& key) {
    document(key, "C_RJ", "RJ", "Rio de Janeiro",
             {{"fiou_tax1_basi_valo", "1000"},
              {"fiou_tax1_valu", "120"},
              {"fiou_tax4_basi", "1512"},
              {"fiou_tax4_valu", "182.40"},
              {"fiou_tax2_valu", "50"},
              {"fiou_prod_valu", "1000"},
              {"fiou_pis_valor", "16.50"},
              {"fiou_cofins_valor", "76"},
              {"fiou_valu", "1232.40"}});
    item(key, key + "-1", "P1", "10", "100", "6401",
         {{"fiot_prod_trib_situ", "10"},
          {"fiot_tax1_rate", "12"},
          {"fiot_icms_valor_base", "1000"},
          {"fiot_icms_valor", "120"},
          {"fiot_perc_iva", "44"},
          {"fiot_icms_valor_base_subst_trib", "1512"},
          {"fiot_icms_pICMSST", "20"},
          {"fiot_icms_valor_subst_trib", "182.40"},
          {"fiot_csti_fkey", "50"},
          {"fiot_ipi_valor_bc", "1000"},
          {"fiot_tax2_rate", "5"},
          {"fiot_ipi_valor", "50"},
          {"fiot_pis_valor_bc", "1000"},
          {"fiot_pis_aliq", "1.65"},
          {"fiot_pis_valor", "16.50"},
          {"fiot_cofins_valor_bc", "1000"},
          {"fiot_cofins_aliq", "7.6"},
          {"fiot_cofins_valor", "76"}});
    title(key, key + "-T1", "1232.40", "2019-06-10");
  }

  // A sale to a consumer (non-contributor) in Minas Gerais, with the interstate share.
  void consumer_difal_sale(const std::string& key) {
    document(key, "C_MG", "MG", "Belo Horizonte",
             {{"fiou_tax1_basi_valo", "500"},
              {"fiou_tax1_valu", "60"},
              {"fiou_prod_valu", "500"},
              {"fiou_valu", "500"}});
    set("Fiscal_Document_Out_Ex", "fiex_fiou_fkey", key,
        {{"fiex_nfe_indFinal", "1"},
         {"fiex_icms_vFCPUFDest", "10"},
         {"fiex_icms_vICMSUFDest", "30"},
         {"fiex_icms_vICMSUFRemet", "0"}});
    item(key, key + "-1", "P2", "2", "250", "6108",
         {{"fiot_tax1_rate", "12"},
          {"fiot_icms_valor_base", "500"},
          {"fiot_icms_valor", "60"},
          {"fiot_cstp_fkey", "07"},
          {"fiot_cstc_fkey", "07"},
          {"fiot_icms_vBCUFDest", "500"},
          {"fiot_icms_pFCPUFDest", "2"},
          {"fiot_icms_pICMSUFDest", "18"},
          {"fiot_icms_pICMSInter", "12"},
          {"fiot_icms_pICMSInterPart", "100"},
          {"fiot_icms_vFCPUFDest", "10"},
          {"fiot_icms_vICMSUFDest", "30"},
          {"fiot_icms_vICMSUFRemet", "0"}});
  }

  // An NFC-e to an unnamed consumer at the counter.
  void consumer_nfce(const std::string& key) {
    run("INSERT INTO Customer (cust_pkey, cust_desc) VALUES ('01000000', 'CONSUMIDOR')"
        " ON CONFLICT DO NOTHING");
    document(key, "01000000", "SP", "São Paulo",
             {{"fiou_tax1_basi_valo", "59.90"},
              {"fiou_tax1_valu", "10.78"},
              {"fiou_prod_valu", "59.90"},
              {"fiou_valu", "59.90"},
              {"fiou_cust_docu_01", ""}},
             "65");
    item(key, key + "-1", "P1", "1", "59.9", "5102",
         {{"fiot_tax1_rate", "18"},
          {"fiot_icms_valor_base", "59.90"},
          {"fiot_icms_valor", "10.78"},
          {"fiot_cstp_fkey", "07"},
          {"fiot_cstc_fkey", "07"}});
  }

  // A sale of a Simples Nacional branch (CSOSN 101 with its credit).
  void simples_sale(const std::string& key) {
    run("UPDATE Site SET site_cod_reg_trib = '1', site_icms_simples = 1 WHERE site_code = '001'");
    document(key, "C_SP", "SP", "São Paulo", {{"fiou_prod_valu", "300"}, {"fiou_valu", "300"}});
    item(key, key + "-1", "P1", "3", "100", "5102",
         {{"fiot_prod_trib_situ", ""},
          {"fiot_cson_fkey", "101"},
          {"fiot_cstp_fkey", "99"},
          {"fiot_cstc_fkey", "99"}});
    conn_().execute(
        "UPDATE Fiscal_Document_Out_Item SET fiot_icms_pFCP = 0 WHERE fiot_fiou_fkey = $1",
        {db::Value(key)});
  }

  // A sale with freight and a discount spread over two items, a carrier and volumes.
  void freight_discount_sale(const std::string& key) {
    document(key, "C_SP", "SP", "São Paulo",
             {{"fiou_tax1_basi_valo", "1030"},
              {"fiou_tax1_valu", "185.40"},
              {"fiou_prod_valu", "1100"},
              {"fiou_tran_valu", "30"},
              {"fiou_disc_valu", "100"},
              {"fiou_valu", "1030"},
              {"fiou_carr_fkey", "T1"},
              {"fiou_carr_paid", "E"},
              {"fiou_carr_qty", "3"},
              {"fiou_carr_espe", "CAIXA"},
              {"fiou_carr_peso_brut", "12.5"},
              {"fiou_carr_peso_liqu", "11.75"},
              {"fiou_memo", "Pedido 4455 - entrega pela manhã"}});
    item(key, key + "-1", "P1", "5", "100", "5102",
         {{"fiot_tax1_rate", "18"},
          {"fiot_icms_valor_base", "468.18"},
          {"fiot_icms_valor", "84.27"},
          {"fiot_frete_rateado_valor", "13.64"},
          {"fiot_desconto_rateado_valor", "45.45"},
          {"fiot_cstp_fkey", "07"},
          {"fiot_cstc_fkey", "07"}});
    item(key, key + "-2", "P2", "3", "200", "5102",
         {{"fiot_tax1_rate", "18"},
          {"fiot_icms_valor_base", "561.82"},
          {"fiot_icms_valor", "101.13"},
          {"fiot_frete_rateado_valor", "16.36"},
          {"fiot_desconto_rateado_valor", "54.55"},
          {"fiot_cstp_fkey", "07"},
          {"fiot_cstc_fkey", "07"}});
    title(key, key + "-T1", "515", "2019-06-10");
    title(key, key + "-T2", "515", "2019-07-10");
  }

  // A return of goods of an authorised sale, referring to it by its access key.
  void goods_return(const std::string& key, const std::string& sale) {
    document(key, "C_SP", "SP", "São Paulo",
             {{"fiou_moty_fkey", "DEVOL"},
              {"fiou_clas_desc", "DEVOLUÇÃO DE VENDA"},
              {"fiou_tax1_basi_valo", "200"},
              {"fiou_tax1_valu", "36"},
              {"fiou_prod_valu", "200"},
              {"fiou_valu", "200"},
              {"fiou_devo_fiou_fkey", sale},
              {"fiou_docu_numb", "0000000124"}});
    item(key, key + "-1", "P1", "2", "100", "5202",
         {{"fiot_tax1_rate", "18"},
          {"fiot_icms_valor_base", "200"},
          {"fiot_icms_valor", "36"},
          {"fiot_cstp_fkey", "49"},
          {"fiot_cstc_fkey", "49"},
          {"fiot_pDevol", "100"}});
  }

 private:
  void run(const std::string& sql) { conn_().execute(sql); }
  // The session's connection at the time of the call (the fixture outlives no session).
  static db::Connection& conn_() { return Session().Connection(); }
};

}  // namespace fiscal::nfe::test
