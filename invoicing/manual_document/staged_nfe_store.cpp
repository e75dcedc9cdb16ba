#include "invoicing/manual_document/staged_nfe_store.h"

#include <map>

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace invoicing::manual {

namespace {

using core::trimmed;

db::Connection& conn() { return Session().Connection(); }

double num(const db::Recordset& rs, const char* f) {
  const db::Value v = rs.Fields(f).Value();
  return v.is_null() ? 0.0 : v.to_double();
}

}  // namespace

std::optional<StagedNfe> read_staged_nfe(const std::string& ide_id) {
  const std::string id = vb::Trim(ide_id);
  if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const db::Value key(id);
  if (conn().open("SELECT 1 FROM NFE_IDE WHERE ide_id = $1::bigint", {key}).EOF_())
    return std::nullopt;
  StagedNfe nfe;
  std::map<std::string, std::size_t> by_prod_id;
  db::Recordset rs = conn().open(
      "SELECT n.prod_id::text AS prod_id, n.prod_pkey AS staged_product, n.prod_CFOP,"
      " n.prod_qCom, n.prod_vUnCom, n.prod_xProd, p.prod_pkey, p.prod_bar__code, p.prod_desc,"
      " p.prod_unit, p.prod_fisc_clas, p.prod_spcei_id, p.prod_sell_price,"
      " c.icms_orig, c.icms_cst, c.ICMS_CSOSN, c.icms_vBc, c.icms_pIcms, c.icms_vIcms,"
      " c.icms_vRedBc, c.icms_pMvast, c.icms_vBCST, c.icms_vIcmsSt, c.icms_vICMSDeson,"
      " i.IPI_CST, i.ipi_vBc, i.ipi_pIpi, i.ipi_vIpi, s.PIS_CST, s.pis_vBc, s.pis_pPis,"
      " s.pis_vPis, f.COFINS_CST, f.cofins_vBc, f.cofins_pCofins, f.cofins_vCofins, ii.ii_vBc,"
      " ii.ii_vDespAdu, ii.ii_vIOF, ii.ii_vII, b.IBSCBS_CST, b.IBSCBS_cClassTrib,"
      " b.ibscbs_gIBSCBS_vBC, b.ibscbs_gIBSCBS_gIBSUF_pIBSUF, b.ibscbs_gIBSCBS_gIBSUF_vIBSUF,"
      " b.ibscbs_gIBSCBS_gIBSMun_pIBSMun, b.ibscbs_gIBSCBS_gIBSMun_vIBSMun,"
      " b.ibscbs_gIBSCBS_gCBS_pCBS, b.ibscbs_gIBSCBS_gCBS_vCBS"
      " FROM NFE_Prod n LEFT JOIN Product p ON p.prod_pkey = n.prod_pkey"
      " LEFT JOIN NFE_ICMS c ON c.icms_prod_id = n.prod_id"
      " LEFT JOIN NFE_IPI i ON i.ipi_prod_id = n.prod_id"
      " LEFT JOIN NFE_PIS s ON s.pis_prod_id = n.prod_id"
      " LEFT JOIN NFE_COFINS f ON f.cofins_prod_id = n.prod_id"
      " LEFT JOIN NFE_II ii ON ii.ii_prod_id = n.prod_id"
      " LEFT JOIN NFE_IBSCBS b ON b.ibscbs_prod_id = n.prod_id"
      " WHERE n.prod_ide_id = $1::bigint ORDER BY n.prod_nItem, n.prod_id",
      {key});
  for (; !rs.EOF_(); rs.MoveNext()) {
    StagedItem s;
    s.prod_id = trimmed(rs, "prod_id");
    s.linked = !rs.Fields("prod_pkey").Value().is_null();
    s.product = trimmed(rs, s.linked ? "prod_pkey" : "staged_product");
    s.code = trimmed(rs, "prod_bar__code");
    s.description = s.linked ? trimmed(rs, "prod_desc") : trimmed(rs, "prod_xProd");
    s.unit = trimmed(rs, "prod_unit");
    s.ncm = trimmed(rs, "prod_fisc_clas");
    s.spcei = trimmed(rs, "prod_spcei_id");
    s.xprod = trimmed(rs, "prod_xProd");
    s.cfop = trimmed(rs, "prod_CFOP");
    s.qty = num(rs, "prod_qCom");
    s.unit_price = num(rs, "prod_vUnCom");
    s.sell_price = num(rs, "prod_sell_price");
    s.orig = trimmed(rs, "icms_orig");
    s.cst = trimmed(rs, "icms_cst");
    s.csosn = trimmed(rs, "ICMS_CSOSN");
    s.cst_ipi = trimmed(rs, "IPI_CST");
    s.cst_pis = trimmed(rs, "PIS_CST");
    s.cst_cofins = trimmed(rs, "COFINS_CST");
    s.icms_vbc = num(rs, "icms_vBc");
    s.icms_p = num(rs, "icms_pIcms");
    s.icms_v = num(rs, "icms_vIcms");
    s.icms_red = num(rs, "icms_vRedBc");
    s.mva = num(rs, "icms_pMvast");
    s.st_base = num(rs, "icms_vBCST");
    s.st = num(rs, "icms_vIcmsSt");
    s.deson = num(rs, "icms_vICMSDeson");
    s.ipi_vbc = num(rs, "ipi_vBc");
    s.ipi_p = num(rs, "ipi_pIpi");
    s.ipi_v = num(rs, "ipi_vIpi");
    s.pis_vbc = num(rs, "pis_vBc");
    s.pis_p = num(rs, "pis_pPis");
    s.pis_v = num(rs, "pis_vPis");
    s.cofins_vbc = num(rs, "cofins_vBc");
    s.cofins_p = num(rs, "cofins_pCofins");
    s.cofins_v = num(rs, "cofins_vCofins");
    s.ii_vbc = num(rs, "ii_vBc");
    s.ii_da = num(rs, "ii_vDespAdu");
    s.ii_iof = num(rs, "ii_vIOF");
    s.ii_v = num(rs, "ii_vII");
    s.ibscbs_cst = trimmed(rs, "IBSCBS_CST");
    s.ibscbs_class = trimmed(rs, "IBSCBS_cClassTrib");
    s.ibs_vbc = num(rs, "ibscbs_gIBSCBS_vBC");
    s.ibs_puf = num(rs, "ibscbs_gIBSCBS_gIBSUF_pIBSUF");
    s.ibs_vuf = num(rs, "ibscbs_gIBSCBS_gIBSUF_vIBSUF");
    s.ibs_pmun = num(rs, "ibscbs_gIBSCBS_gIBSMun_pIBSMun");
    s.ibs_vmun = num(rs, "ibscbs_gIBSCBS_gIBSMun_vIBSMun");
    s.cbs_p = num(rs, "ibscbs_gIBSCBS_gCBS_pCBS");
    s.cbs_v = num(rs, "ibscbs_gIBSCBS_gCBS_vCBS");
    by_prod_id[s.prod_id] = nfe.items.size();
    nfe.items.push_back(std::move(s));
  }
  // The declarations and their additions of every item, one statement each.
  std::map<std::string, std::pair<std::size_t, std::size_t>> di_at;  // di_id -> item, detail
  db::Recordset di = conn().open(
      "SELECT d.di_id::text AS di_id, d.di_prod_id::text AS item, d.di_CNPJ, d.di_cExportador,"
      " d.di_tpIntermedio, d.di_xLocDesemb, d.di_nDI, d.di_UFTerceiro, d.di_UFDesemb,"
      " d.di_tpViaTransp, d.di_dDesemb, d.di_dDI, d.di_vAFRMM FROM NFE_DI d JOIN"
      " NFE_Prod n ON n.prod_id = d.di_prod_id WHERE n.prod_ide_id = $1::bigint ORDER BY d.di_id",
      {key});
  for (; !di.EOF_(); di.MoveNext()) {
    const auto it = by_prod_id.find(trimmed(di, "item"));
    if (it == by_prod_id.end()) continue;
    StagedItem& item = nfe.items[it->second];
    if (!item.di) item.di = std::make_shared<Cls_DI>();
    Cls_DI_Detail d;
    d.CNPJ_Adquirente = trimmed(di, "di_CNPJ");
    d.Codigo_Exportador = trimmed(di, "di_cExportador");
    d.Forma_Importacao = trimmed(di, "di_tpIntermedio");
    d.Local_Desembaraco = trimmed(di, "di_xLocDesemb");
    d.Numero = trimmed(di, "di_nDI");
    d.UF_Adquirente = trimmed(di, "di_UFTerceiro");
    d.UF_Desembaraco = trimmed(di, "di_UFDesemb");
    d.Via_Transporte = trimmed(di, "di_tpViaTransp");
    const db::Value cleared = di.Fields("di_dDesemb").Value();
    const db::Value registered = di.Fields("di_dDI").Value();
    if (!cleared.is_null()) d.Data_Desembaraco = cleared.to_date().date_part();
    if (!registered.is_null()) d.Data_Registro = registered.to_date().date_part();
    d.Valor_AFRMM = num(di, "di_vAFRMM");
    item.di->Adicionar_DI(std::move(d));
    di_at[trimmed(di, "di_id")] = {it->second, item.di->details.size() - 1};
  }
  if (!di_at.empty()) {
    db::Recordset adi = conn().open(
        "SELECT a.adi_di_id::text AS di_id, a.adi_nAdicao, a.adi_cFabricante, a.adi_vDescDI"
        " FROM NFE_ADI a JOIN NFE_DI d ON d.di_id = a.adi_di_id JOIN NFE_Prod n ON"
        " n.prod_id = d.di_prod_id WHERE n.prod_ide_id = $1::bigint ORDER BY a.adi_di_id",
        {key});
    for (; !adi.EOF_(); adi.MoveNext()) {
      const auto at = di_at.find(trimmed(adi, "di_id"));
      if (at == di_at.end()) continue;
      Cls_DI_Detail_Adicoes a;
      a.Codigo_Fabricante = trimmed(adi, "adi_cFabricante");
      a.Desconto = num(adi, "adi_vDescDI");
      a.Numero_Adicao = static_cast<short>(std::atoi(trimmed(adi, "adi_nAdicao").c_str()));
      nfe.items[at->second.first].di->details[at->second.second].Add_Adicoes(a);
    }
  }
  db::Recordset t = conn().open(
      "SELECT total_vFrete, total_vSeg, total_vOutro, total_vDesc, total_vNF FROM NFE_Total"
      " WHERE total_ide_id = $1::bigint LIMIT 1",
      {key});
  if (!t.EOF_()) {
    nfe.totals = StagedTotals{num(t, "total_vFrete"), num(t, "total_vSeg"), num(t, "total_vOutro"),
                              num(t, "total_vDesc"), num(t, "total_vNF")};
  }
  return nfe;
}

MovementTaxCodes movement_tax_codes(const std::string& moty_key) {
  db::Recordset rs = conn().open(
      "SELECT moty_sitr_fkey, moty_cson_fkey, moty_csti_fkey, moty_cstp_fkey, moty_cstc_fkey"
      " FROM Moviment_Type WHERE moty_pkey = $1",
      {db::Value(moty_key)});
  if (rs.EOF_()) return {};
  return {trimmed(rs, "moty_sitr_fkey"), trimmed(rs, "moty_cson_fkey"),
          trimmed(rs, "moty_csti_fkey"), trimmed(rs, "moty_cstp_fkey"),
          trimmed(rs, "moty_cstc_fkey")};
}

}  // namespace invoicing::manual
