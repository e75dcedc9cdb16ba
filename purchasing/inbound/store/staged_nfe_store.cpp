#include "purchasing/inbound/store/staged_nfe_store.h"

#include "core/data/recordset_fields.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/store/store_reads.h"

namespace purchasing::inbound::store {

namespace {

std::string text_or(const std::string& value, const char* fallback) {
  return value.empty() ? std::string(fallback) : value;
}

// The ICMS situation, rate, reduction, base and value of one staged item, by the issuer's
// regime: a Simples Nacional item (CSOSN given) takes its mapped situation and its credit.
void icms_of(const FieldReader& rs, InboundItemValues& i) {
  const std::string csosn = trimmed(rs, "ICMS_CSOSN");
  if (!csosn.empty()) {
    i.cst_b = text_or(trimmed(rs, "cson_cst_correspondente"), "90");
    const double credit = read_number(rs, "icms_pCredSN", 2);
    i.icms_rate = i.cst_b == "00" || i.cst_b == "90" ? credit : 0;
    i.icms_reduction = 0;
    i.valor_icms = read_money(rs, "icms_vCredIcmsSN", 2);
    if (i.valor_icms == vb::Currency() && i.icms_rate > 0)
      i.valor_icms = vb::Currency::from_double(i.total.to_double() * i.icms_rate / 100.0);
    i.base_icms = i.valor_icms > vb::Currency() ? i.total : vb::Currency();
    return;
  }
  i.cst_b = trimmed(rs, "icms_cst");
  if (i.cst_b.empty() && read_number(rs, "icms_vIcmsSt", 2) <= 0 &&
      read_number(rs, "icms_vRedBc", 2) <= 0)
    i.cst_b = "00";
  i.icms_rate = read_number(rs, "icms_pIcms", 2);
  i.icms_reduction = read_number(rs, "icms_vRedBc", 2);
  i.valor_icms = read_money(rs, "icms_vIcms", 2);
  i.base_icms = read_money(rs, "icms_vBc", 2);
}

// Quantity times unit price, halves away from zero to the cent; exact for exact numbers.
vb::Currency staged_total(const db::Value& q, const db::Value& u) {
  const auto exact_q = exact_number(q, 4), exact_u = exact_number(u, 4);
  if (exact_q && exact_u) {
    // Ten-thousandths times ten-thousandths: the product in 10^-8, rounded to 10^-2.
    const __int128 p = static_cast<__int128>(*exact_q) * *exact_u;
    const __int128 unit = 1000000;
    const __int128 cents = (p < 0 ? -p + unit / 2 : p + unit / 2) / unit;
    return vb::Currency::from_raw(static_cast<std::int64_t>((p < 0 ? -cents : cents) * 100));
  }
  return vb::Currency::from_double(vb::round_half_away(
      (q.is_null() ? 0.0 : q.to_double()) * (u.is_null() ? 0.0 : u.to_double()), 2));
}

// An item number: whole as stored, else rounded as the screen reads it.
int item_number(const FieldReader& rs) {
  const db::Value v = rs.value("prod_nItem");
  if (const auto raw = exact_number(v, 4); raw && *raw % vb::Currency::kScale == 0)
    return static_cast<int>(*raw / vb::Currency::kScale);
  return static_cast<int>(vb::Round(read_number(v, 2)));
}

Cls_Fiin_Fiit_XML xml_of(const FieldReader& rs) {
  Cls_Fiin_Fiit_XML x;
  x.XML_nItem = item_number(rs);
  x.XML_cProd = trimmed(rs, "prod_cProd");
  x.XML_cEan = trimmed(rs, "prod_cEAN");
  x.XML_xProd = trimmed(rs, "prod_xProd");
  x.XML_NCM = trimmed(rs, "prod_NCM");
  x.XML_CFOP = trimmed(rs, "prod_CFOP");
  x.XML_uCom = trimmed(rs, "prod_uCom");
  x.XML_uTrib = trimmed(rs, "prod_uTrib");
  x.XML_qCom = read_number(rs, "prod_qCom", 2);
  x.XML_vUnCom = read_number(rs, "prod_vUnCom", 2);
  x.XML_qTrib = read_number(rs, "prod_qTrib", 2);
  x.XML_vUnTrib = read_number(rs, "prod_vUnTrib", 2);
  x.XML_vProd = read_number(rs, "prod_vProd", 2);
  x.XML_vFrete = read_number(rs, "prod_vFrete", 2);
  x.XML_vSeg = read_number(rs, "prod_vSeg", 2);
  x.XML_vDesc = read_number(rs, "prod_vDesc", 2);
  x.XML_vOutro = read_number(rs, "prod_vOutro", 2);
  x.XML_vBCSTRet = read_number(rs, "icms_vBCSTRet", 2);
  x.XML_vICMSSTRet = read_number(rs, "icms_vICMSSTRet", 2);
  return x;
}

InboundItemValues item_of(const FieldReader& rs) {
  InboundItemValues i;
  i.codigo = trimmed(rs, "prod_bar__code");
  i.descricao = trimmed(rs, "prod_desc");
  i.qtde = read_number(rs, "prod_qCom", 2);
  i.unitario = read_number(rs, "prod_vUnCom", 2);
  // The total from the staged values themselves, rounded to cents as the screen shows it.
  i.total = staged_total(rs.value("prod_qCom"), rs.value("prod_vUnCom"));
  i.cfop = trimmed(rs, "cfop");
  i.peso_liquido_unitario = read_number(rs, "prod_peso_liquido", 2);
  i.cst_a = trimmed(rs, "icms_orig");
  i.ncm = trimmed(rs, "prod_fisc_clas");
  i.ipi_rate = read_number(rs, "ipi_pIpi", 2);
  i.valor_ipi = read_money(rs, "ipi_vIpi", 2);
  i.base_ipi = read_money(rs, "ipi_vBc", 2);
  i.frete_rat = read_money(rs, "prod_vFrete", 2);
  i.desconto_rat = read_money(rs, "prod_vDesc", 2);
  i.desp_acess_rat = read_money(rs, "prod_vOutro", 2);
  i.seguro_rat = read_money(rs, "prod_vSeg", 2);
  i.base_icms_st = read_money(rs, "icms_vBCST", 2);
  i.icms_st = read_money(rs, "icms_vIcmsSt", 2);
  i.perc_iva = read_number(rs, "icms_pMvast", 2);
  i.atualiza_custo = true;
  i.custo_atual = read_money(rs, "prod_buy__pric", 2);
  i.produto = trimmed(rs, "product_key");
  i.cst_ipi = text_or(trimmed(rs, "IPI_CST"), "49");
  i.cst_pis = text_or(trimmed(rs, "PIS_CST"), "01");
  i.cst_cofins = text_or(trimmed(rs, "COFINS_CST"), "01");
  i.moviment_type = trimmed(rs, "Moty_Pkey");
  i.numero_fci = trimmed(rs, "prod_nFCI");
  icms_of(rs, i);
  const std::string order_item = trimmed(rs, "prod_buoi_pkey");
  if (!order_item.empty())
    i.pedidos = {{trimmed(rs, "prod_buyo_pkey"), order_item, vb::Currency::from_double(i.qtde)}};
  i.xml = xml_of(rs);
  return i;
}

}  // namespace

const char* const kStagedItemsQuery =
    "SELECT NFE_Prod.*, NFE_ICMS.*, NFE_IPI.*, NFE_PIS.*, NFE_COFINS.*,"
    "       p.prod_pkey AS product_key, p.prod_bar__code, p.prod_desc,"
    "       p.prod_peso_liquido, p.prod_fisc_clas, p.prod_buy__pric, p.prod_progr_id,"
    "       c.cson_cst_correspondente,"
    "       btrim(CASE WHEN $2 <> '' AND $2 = (SELECT upper(btrim(site_stat)) FROM Site"
    "                                         WHERE site_pkey = $3 || '001')"
    "                  THEN m.moty_cfop_code"
    "                  WHEN $2 = 'EX' THEN m.moty_cfop_ouco"
    "                  ELSE m.moty_cfop_oust END) AS cfop"
    " FROM NFE_Prod"
    " LEFT JOIN NFE_ICMS ON prod_id = icms_prod_id"
    " LEFT JOIN NFE_IPI ON prod_id = ipi_prod_id"
    " LEFT JOIN NFE_PIS ON prod_id = pis_prod_id"
    " LEFT JOIN NFE_COFINS ON prod_id = cofins_prod_id"
    " LEFT JOIN Product p ON p.prod_pkey = NFE_Prod.prod_pkey"
    " LEFT JOIN Moviment_Type m ON m.moty_pkey = btrim(NFE_Prod.Moty_Pkey)"
    " LEFT JOIN Simples_Nacional_CSON c ON c.cson_pkey = btrim(NFE_ICMS.ICMS_CSOSN)"
    " WHERE prod_ide_id = $1 ORDER BY prod_nItem, prod_id";

std::optional<StagedNfe> load_staged_nfe(db::Connection& conn, std::int64_t ide_id,
                                         const std::string& issuer_state,
                                         const std::string& company) {
  db::Recordset ide = conn.open(
      "SELECT ide_serie, ide_nNf, ide_dEmi, ide_chave_acesso FROM NFE_IDE WHERE ide_id = $1",
      {ide_id});
  if (ide.EOF_()) return std::nullopt;
  StagedNfe nfe;
  nfe.serie = core::trimmed(ide, "ide_serie");
  nfe.numero = core::trimmed(ide, "ide_nNf");
  if (auto d = date_or_none(ide, "ide_dEmi")) nfe.emissao = d->date_part();
  nfe.chave_acesso = core::trimmed(ide, "ide_chave_acesso");

  db::Recordset rows = conn.open(kStagedItemsQuery, {ide_id, issuer_state, company});
  const FieldReader rs(rows);
  for (; !rows.EOF_(); rows.MoveNext()) {
    StagedNfeItem s;
    s.nItem = item_number(rs);
    s.cProd = trimmed(rs, "prod_cProd");
    s.xProd = trimmed(rs, "prod_xProd");
    s.linked = !trimmed(rs, "product_key").empty();
    if (s.linked) {
      s.grade = !trimmed(rs, "prod_progr_id").empty();
      s.item = item_of(rs);
    }
    nfe.items.push_back(std::move(s));
  }

  db::Recordset total = conn.open(
      "SELECT total_vFrete, total_vSeg, total_vOutro, total_vDesc, total_vNF FROM NFE_Total"
      " WHERE total_ide_id = $1 LIMIT 1",
      {ide_id});
  if (!total.EOF_())
    nfe.totals =
        StagedNfeTotals{read_money(total, "total_vFrete", 2), read_money(total, "total_vSeg", 2),
                        read_money(total, "total_vOutro", 2), read_money(total, "total_vDesc", 2),
                        read_money(total, "total_vNF", 2)};

  db::Recordset dups = conn.open(
      "SELECT dup_nDup, dup_dVenc, dup_vDup FROM NFE_Dup WHERE dup_ide_id = $1 ORDER BY dup_sequ",
      {ide_id});
  for (; !dups.EOF_(); dups.MoveNext()) {
    StagedNfeInstallment d;
    d.numero = core::trimmed(dups, "dup_nDup");
    if (auto due = date_or_none(dups, "dup_dVenc")) d.vencimento = due->date_part();
    d.valor = read_money(dups, "dup_vDup", 2);
    nfe.duplicatas.push_back(std::move(d));
  }
  return nfe;
}

std::string issuer_state(db::Connection& conn, const std::string& dist_pkey,
                         const std::string& cust_pkey) {
  db::Recordset rs =
      !dist_pkey.empty()
          ? conn.open("SELECT upper(btrim(dist_stat)) FROM Distributor WHERE dist_pkey = $1",
                      {dist_pkey})
          : conn.open("SELECT upper(btrim(cust_stat)) FROM Customer WHERE cust_pkey = $1",
                      {cust_pkey});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

}  // namespace purchasing::inbound::store
