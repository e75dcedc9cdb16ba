#include "invoicing/run/group_split.h"

#include <fmt/format.h>

#include <vector>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/marn_generic_codes.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/vb/strings.h"

namespace invoicing {

namespace {

constexpr const char* kSplitSource = "Cls_NotaFiscal.Processar_Grupo()";

// Columns a group document takes from its source as they are, trimmed where texts.
constexpr const char* kCopiedTexts[] = {
    "fiou_cust_fkey",    "fiou_clas_fkey",      "fiou_clas_desc",    "fiou_cust_desc",
    "fiou_cust_docu_01", "fiou_cust_docu_02",   "fiou_cust_phon",    "fiou_bill_adrr",
    "fiou_bill_numb",    "fiou_bill_comp",      "fiou_bill_zip",     "fiou_bill_neib",
    "fiou_bill_city",    "fiou_bill_stat",      "fiou_bill_coun",    "fiou_deli_adrr",
    "fiou_deli_numb",    "fiou_deli_comp",      "fiou_deli_zip",     "fiou_deli_neib",
    "fiou_deli_city",    "fiou_deli_stat",      "fiou_deli_coun",    "fiou_memo2",
    "fiou_memo_interno", "fiou_pedido_cliente", "fiou_pedido_nosso", "fiou_sell_fkey",
    "fiou_sell2_fkey",   "fiou_sell_fkey_efet",
};

struct Group {
  std::string name, series, movement_type, ordering_product;
};

std::vector<Group> branch_groups(db::Connection& conn, const std::string& branch) {
  db::Recordset rs = conn.open(
      "SELECT prgrf_grupo::text, MAX(COALESCE(prgrf_seri_fkey, '')), MAX(COALESCE(prgrf_moty_fkey,"
      " '')), MAX(prgrf_prod_fkey) FROM Produto_Grupo_Faturamento WHERE prgrf_site = $1 GROUP BY"
      " prgrf_grupo::text ORDER BY MAX(prgrf_prod_fkey) DESC NULLS LAST, prgrf_grupo::text",
      {db::Value(branch)});
  std::vector<Group> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back(
        {core::text_of(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2), core::text_of(rs, 3)});
  }
  return out;
}

// Moves the group's items and their order links to the group document; the condition selects
// the items' products.
void move_items(db::Connection& conn, const std::string& source, const std::string& target,
                const std::string& product_condition, std::vector<db::Value> params) {
  params.insert(params.begin(), {db::Value(source), db::Value(target)});
  conn.execute(
      "UPDATE Fiscal_Document_Out_Sell_Order SET fise_fiou_fkey = $2 WHERE fise_fiou_fkey = $1"
      " AND fise_fiot_fkey IN (SELECT fiot_pkey FROM Fiscal_Document_Out_Item JOIN Product ON"
      " prod_pkey = fiot_prod_fkey WHERE fiot_fiou_fkey = $1 AND " +
          product_condition + ")",
      std::span<const db::Value>(params));
  conn.execute(
      "UPDATE Fiscal_Document_Out_Item i SET fiot_fiou_fkey = $2 FROM Product WHERE"
      " prod_pkey = i.fiot_prod_fkey AND i.fiot_fiou_fkey = $1 AND " +
          product_condition,
      std::span<const db::Value>(params));
}

// The items of one group leave the source document; false for a catch-all group without a
// meaning.
bool take_group_items(db::Connection& conn, const Group& g, const std::string& source,
                      const std::string& target, const std::string& branch) {
  bool zero_freight = false;
  if (!g.ordering_product.empty()) {
    move_items(conn, source, target,
               "prod_pkey IN (SELECT prgrf_prod_fkey FROM Produto_Grupo_Faturamento WHERE"
               " prgrf_site = $3 AND prgrf_grupo::text = $4)",
               {db::Value(branch), db::Value(g.name)});
    zero_freight = !conn.open("SELECT 1 FROM Product WHERE prod_pkey = $1 AND prod_service = 1",
                              {db::Value(g.ordering_product)})
                        .EOF_();
  } else if (g.name == "SERVICOS") {
    move_items(conn, source, target, "COALESCE(prod_service, 0) = 1", {});
    zero_freight = true;
  } else if (g.name == "PRODUTOS") {
    move_items(conn, source, target, "COALESCE(prod_service, 0) = 0", {});
  } else {
    return false;
  }
  if (zero_freight) {
    conn.execute(
        "UPDATE Fiscal_Document_Out SET fiou_tran_valu = 0, fiou_disc_valu = 0 WHERE"
        " fiou_pkey = $1",
        {db::Value(target)});
  }
  return true;
}

// The memo of the order behind the document, else the document's own memo.
std::string order_memo(db::Connection& conn, const std::string& source) {
  db::Recordset rs = conn.open(
      "SELECT vivi_memo FROM Fiscal_Document_Out_Sell_Order JOIN Sell_Order ON vivi_pkey ="
      " fise_vivi_fkey WHERE fise_fiou_fkey = $1 ORDER BY fise_vivi_fkey LIMIT 1",
      {db::Value(source)});
  if (!rs.EOF_()) return core::trimmed(rs, 0);
  db::Recordset own = conn.open("SELECT fiou_memo FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
                                {db::Value(source)});
  return own.EOF_() ? "" : core::trimmed(own, 0);
}

void finish_group_document(db::Connection& conn, const std::string& source,
                           const std::string& target, const std::string& memo) {
  fiscal::Cls_NotaFiscal nf;
  std::unique_ptr<fiscal::Cls_NotaFiscal> computed;
  nf.Recalcular(target, false, true, &computed, true, false, true);
  if (!memo.empty()) {
    conn.execute(
        "UPDATE Fiscal_Document_Out SET fiou_memo = btrim(btrim(COALESCE(fiou_memo, '')) || ' ' ||"
        " $1) WHERE fiou_pkey = $2",
        {db::Value(memo), db::Value(target)});
  }
  conn.execute(
      "UPDATE Fiscal_Document_Out_Ex SET fiex_grupo_fiou_fkey = $1 WHERE fiex_fiou_fkey = $2",
      {db::Value(source), db::Value(target)});
  conn.execute(
      "UPDATE Kardex k SET kard_fiou_fkey = $1 FROM Fiscal_Document_Out_Item i WHERE"
      " i.fiot_fiou_fkey = $1 AND i.fiot_kard_fkey::text = k.kard_pkey::text",
      {db::Value(target)});
}

// The source document becomes the parent of the group documents.
void make_group_parent(db::Connection& conn, const std::string& source,
                       const std::vector<std::string>& groups) {
  const std::string number =
      "GRP" + Voq_Proc::ZeroFill(fiscal::Cls_NotaFiscal::GetNext_Group_Number(), 7);
  conn.execute("UPDATE Fiscal_Document_Out SET fiou_docu_numb = $1 WHERE fiou_pkey = $2",
               {db::Value(number), db::Value(source)});
  // The titles take the parent's number and their position, in due-date order.
  conn.execute(
      "UPDATE Account_ToReceive t SET tore_docu_numb = $1 || '/' || n.pos FROM (SELECT tore_pkey,"
      " row_number() OVER (ORDER BY tore_due__date, tore_sequ, tore_pkey) AS pos FROM"
      " Account_ToReceive WHERE tore_fiou_fkey = $2 AND tore_pkey NOT IN (SELECT"
      " rere_new__tore_fkey FROM Account_ToReceive_Renegotiation WHERE rere_new__tore_fkey IS NOT"
      " NULL)) n WHERE t.tore_pkey = n.tore_pkey",
      {db::Value(number), db::Value(source)});
  db::Recordset titles = conn.open(
      "SELECT to_char(tore_due__date, 'DD/MM/YYYY') || ' ' || to_char(tore_valu, "
      "'FM999G999G990D00')"
      " FROM Account_ToReceive WHERE tore_fiou_fkey = $1 AND tore_pkey NOT IN (SELECT"
      " rere_new__tore_fkey FROM Account_ToReceive_Renegotiation WHERE rere_new__tore_fkey IS NOT"
      " NULL) ORDER BY tore_due__date, tore_pkey",
      {db::Value(source)});
  db::Recordset total = conn.open(
      "SELECT to_char(trunc(COALESCE(fiou_valu, 0), 2), 'FM999G999G990D00') FROM"
      " Fiscal_Document_Out WHERE fiou_pkey = $1",
      {db::Value(source)});
  std::string reference =
      "[REF AO GRUPO DE FATURAMENTO " + number + " - R$ " + core::text_of(total, 0) + "]";
  std::string listed;
  for (; !titles.EOF_(); titles.MoveNext()) {
    listed += (listed.empty() ? "" : " - ") + core::text_of(titles, 0);
  }
  if (!listed.empty()) reference += "[" + listed + "]";
  for (const std::string& g : groups) {
    conn.execute(
        "UPDATE Fiscal_Document_Out SET fiou_memo = btrim(COALESCE(fiou_memo, '')) || ' ' || $1"
        " WHERE fiou_pkey = $2",
        {db::Value(reference), db::Value(g)});
  }
  conn.execute(
      "UPDATE Fiscal_Document_Out SET fiou_seri = '', fiou_tax1_basi_valo = 0, fiou_tax4_basi = 0,"
      " fiou_tax1_valu = 0, fiou_tax2_valu = 0, fiou_tax3_valu = 0, fiou_tax4_valu = 0,"
      " fiou_prod_valu = 0, fiou_insu_valu = 0, fiou_tran_valu = 0, fiou_disc_valu = 0,"
      " fiou_valu = 0, fiou_stat = '0', fiou_memo = '', fiou_pis_valor = 0, fiou_pis_valor_bc = 0,"
      " fiou_cofins_valor = 0, fiou_cofins_valor_bc = 0, fiou_ipi_valor_bc = 0 WHERE fiou_pkey = "
      "$1",
      {db::Value(source)});
}

// The one group document takes the source document's place.
void replace_by_group(db::Connection& conn, std::string& key, const std::string& group) {
  const db::Value from(key), to(group);
  conn.execute(
      "UPDATE Fiscal_Document_Out_Ex SET fiex_grupo_fiou_fkey = NULL WHERE"
      " fiex_fiou_fkey = $1",
      {to});
  conn.execute("UPDATE Account_ToReceive SET tore_fiou_fkey = $2 WHERE tore_fiou_fkey = $1",
               {from, to});
  conn.execute(
      "UPDATE Fiscal_Document_Out_Sell_Order SET fise_fiou_fkey = $2 WHERE fise_fiou_fkey = $1",
      {from, to});
  conn.execute("UPDATE Invoice_Moviment_Day SET invd_fiou_fkey = $2 WHERE invd_fiou_fkey = $1",
               {from, to});
  conn.execute("DELETE FROM Fiscal_Document_Out_Ex WHERE fiex_fiou_fkey = $1", {from});
  conn.execute("DELETE FROM Fiscal_Document_Out WHERE fiou_pkey = $1", {from});
  key = group;
}

}  // namespace

std::string Copiar_Cabecalho(const std::string& source_key, const std::string& series,
                             const std::string& branch, const std::string& movement_type) {
  db::Connection& conn = Session().Connection();
  if (conn.open("SELECT 1 FROM Fiscal_Document_Out WHERE fiou_pkey = $1", {db::Value(source_key)})
          .EOF_()) {
    return {};
  }
  const vb::DateTime now = Marn_Generic::GetServerDate();
  const std::string year = fmt::format("{:04d}", now.year());
  const std::string prefix = Session().CompanyCode + branch + year + series;
  const std::string code =
      Voq_Proc::ZeroFill(vb::Trim(Marn_Generic::NextCode("fiscal_document_out", prefix)), 8);
  const std::string key = prefix + code;

  std::string columns, values;
  for (const char* c : kCopiedTexts) {
    columns += fmt::format(", {}", c);
    values += fmt::format(", btrim(COALESCE({}::text, ''))", c);
  }
  conn.execute(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_ente, fiou_site, fiou_year, fiou_seri,"
      " fiou_sequ, fiou_moty_fkey, fiou_date, fiou_out__date, fiou_prod_valu, fiou_serv_valu,"
      " fiou_insu_valu, fiou_tran_valu, fiou_disc_valu, fiou_valu, fiou_desp_acce, fiou_memo,"
      " fiou_stat, fiou_docu_numb, fiou_carr_fkey, fiou_carr_paid, fiou_carr_qty,"
      " fiou_carr_peso_brut, fiou_carr_peso_liqu, fiou_cuse_fkey, fiou_tall_fkey, fiou_nsu,"
      " fiou_pobe_fkey, fiou_sopo_fkey, fiou_nfe_finalidade, fiou_nfe_tipo_emissao" +
          columns +
          ") SELECT $2, $3, $4, $5, $6, $7, $8, $9, fiou_out__date, 0, 0, 0,"
          " trunc(COALESCE(fiou_tran_valu, 0), 2), trunc(COALESCE(fiou_disc_valu, 0), 2), 0, 0,"
          " '', '2', NULL, fiou_carr_fkey, fiou_carr_paid, 0, 0, 0, $10, NULLIF(fiou_tall_fkey,"
          " ''), NULL, NULLIF(btrim(fiou_pobe_fkey), ''), NULLIF(btrim(fiou_sopo_fkey), ''),"
          " COALESCE(fiou_nfe_finalidade, 0), COALESCE(fiou_nfe_tipo_emissao, 0)" +
          values + " FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
      {db::Value(source_key), db::Value(key), db::Value(Session().CompanyCode), db::Value(branch),
       db::Value(year), db::Value(series), db::Value(code), db::Value(movement_type),
       db::Value(now), db::Value(Session().UserKey)});
  conn.execute(
      "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey, fiex_solbp_id, fiex_nfe_indfinal)"
      " SELECT $2, fiex_solbp_id, fiex_nfe_indfinal FROM Fiscal_Document_Out_Ex WHERE"
      " fiex_fiou_fkey = $1",
      {db::Value(source_key), db::Value(key)});
  return key;
}

void Processar_Grupo(std::string& key) {
  db::Connection& conn = Session().Connection();
  db::Recordset doc = conn.open(
      "SELECT fiou_site, fiou_seri, fiou_moty_fkey FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
      {db::Value(key)});
  if (doc.EOF_()) return;
  const std::string branch = core::text_of(doc, 0);
  const std::vector<Group> groups = branch_groups(conn, branch);
  if (groups.empty()) return;
  const std::string memo = order_memo(conn, key);

  Marn_Generic::TransactionScope tx(kSplitSource);
  std::vector<std::string> made;
  for (const Group& g : groups) {
    const std::string series = g.series.empty() ? core::text_of(doc, 1) : g.series;
    const std::string moty = g.movement_type.empty() ? core::text_of(doc, 2) : g.movement_type;
    const std::string target = Copiar_Cabecalho(key, series, branch, moty);
    const bool took = take_group_items(conn, g, key, target, branch);
    // The code of this group document is no longer needed once its row is written.
    Marn_Generic::ReleaseCode("fiscal_document_out", target);
    if (took &&
        conn.open("SELECT 1 FROM Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = $1 LIMIT 1",
                  {db::Value(target)})
                .EOF_() == false) {
      finish_group_document(conn, key, target, memo);
      made.push_back(target);
    } else {
      conn.execute("DELETE FROM Fiscal_Document_Out_Ex WHERE fiex_fiou_fkey = $1",
                   {db::Value(target)});
      conn.execute("DELETE FROM Fiscal_Document_Out WHERE fiou_pkey = $1", {db::Value(target)});
    }
  }
  if (made.empty()) {
    tx.rollback();
    return;
  }
  if (made.size() == 1) {
    std::string replaced = key;
    replace_by_group(conn, replaced, made.front());
    tx.commit();
    key = replaced;
    return;
  }
  make_group_parent(conn, key, made);
  tx.commit();
}

}  // namespace invoicing
