// Aplicar_Excecoes_Moty: the movement type's exceptions read once per calculation, each item
// ranked against them through the register's one ranking rule, and the winner's history copied
// into the item.
#include "fiscal/invoice_model/nota_fiscal_exceptions.h"

#include <map>
#include <vector>

#include "core/data/recordset_fields.h"
#include "fiscal/invoice_model/nota_fiscal_frame.h"
#include "platform/db/connection.h"
#include "registers/movement_type/fiscal_exceptions.h"

namespace fiscal {
namespace nf {

std::string exception_number_text(const db::Value& value) {
  if (value.is_null() || value.is_empty()) return {};
  return vb::Currency::from_double(CalculationFrame::register_number(value)).to_string();
}

ExceptionHistory exception_history(const db::Recordset& h) {
  ExceptionHistory r;
  Cls_NotaFiscal_Item_Ex& ex = r.ex;
  ex.sHifs_Pkey = core::trimmed(h, "hifs_id");
  ex.sCFOP_NoEstado = core::trimmed(h, "hifs_cfop_alternativo");
  if (!ex.sCFOP_NoEstado.empty()) ex.sCFOP_Descricao_NoEstado = core::trimmed(h, "hifs_cfop_desc");
  ex.sCFOP_ForaEstado = core::trimmed(h, "hifs_cfop_outs");
  if (!ex.sCFOP_ForaEstado.empty())
    ex.sCFOP_Descricao_ForaEstado = core::trimmed(h, "hifs_cfop_outs_desc");
  ex.sCSOSN = core::trimmed(h, "hifs_cson_fkey");
  ex.sCST_A = core::trimmed(h, "hifs_trib_situ_a");
  ex.sCST_B = core::trimmed(h, "hifs_trib_situ_b");
  ex.sICMS_Base = exception_number_text(h.Fields("hifs_base_icms").Value());
  ex.sICMS_Aliquota = exception_number_text(h.Fields("hifs_icms").Value());
  ex.sHistorico = core::trimmed(h, "hifs_desc");
  ex.sCST_PIS = core::trimmed(h, "hifs_cstp_fkey");
  ex.sCST_COFINS = core::trimmed(h, "hifs_cstc_fkey");
  ex.sPIS_Aliquota = exception_number_text(h.Fields("hifs_aliquota_pis").Value());
  ex.sCOFINS_Aliquota = exception_number_text(h.Fields("hifs_aliquota_cofins").Value());
  ex.sCST_IPI = core::trimmed(h, "hifs_csti_fkey");
  ex.sIPI_Aliquota = exception_number_text(h.Fields("hifs_aliquota_ipi").Value());

  // A NULL switch is off.
  r.st_padrao = core::flag(h, "hifs_icms_st_padrao");
  r.st_ignorar_iva_ajustado = core::flag(h, "hifs_icms_st_ignorar_iva_ajustado");
  r.st_diferencial = core::flag(h, "hifs_icms_st_diferencial");
  r.st_especial[0] = core::flag(h, "hifs_icms_st_diferencial_com_base_ajustada");
  r.st_especial[1] = core::flag(h, "hifs_icms_st_diferencial_com_base_ajustada_2");
  r.st_especial[2] = core::flag(h, "hifs_icms_st_diferencial_com_base_ajustada_3");
  r.st_especial[3] = core::flag(h, "hifs_icms_st_diferencial_com_base_ajustada_4");
  r.st_ignorar_reducao = core::flag(h, "hifs_icms_st_ignorar_reducao_icms");
  r.st_base_icms = CalculationFrame::register_number(h.Fields("hifs_icms_st_base_icms").Value());
  r.difal_aliquota =
      CalculationFrame::register_number(h.Fields("hifs_difal_aliq_especifica").Value());
  r.formula_diferencial = core::trimmed(h, "hifs_mpfor_id");
  r.formula_st = core::trimmed(h, "hifs_st_mpfor_id");
  r.formula_ipi = core::trimmed(h, "hifs_ipi_mpfor_id");
  r.formula_pis = core::trimmed(h, "hifs_pis_mpfor_id");
  r.formula_cofins = core::trimmed(h, "hifs_cofins_mpfor_id");
  const db::Value iva = h.Fields("hifs_iva").Value();
  if (!iva.is_null() && !iva.is_empty())
    r.iva = vb::Currency::from_double(CalculationFrame::register_number(iva));
  return r;
}

void apply_exception(Cls_NotaFiscal_Item& item, const ExceptionHistory& h,
                     vb::Currency product_iva) {
  item.MOTY_Excecoes = h.ex;
  item.Calcular_ICMS_ST_Padrao(h.st_padrao);
  item.Calcular_ICMS_ST_Padrao_Ignorar_IVA_Ajustado(h.st_ignorar_iva_ajustado);
  item.Calcular_ICMS_ST_Diferencial(h.st_diferencial);
  item.Calcular_ICMS_ST_Diferencial_Especial_1(h.st_especial[0]);
  item.Calcular_ICMS_ST_Diferencial_Especial_2(h.st_especial[1]);
  item.Calcular_ICMS_ST_Diferencial_Especial_3(h.st_especial[2]);
  item.Calcular_ICMS_ST_Diferencial_Especial_4(h.st_especial[3]);
  item.Calcular_ICMS_ST_Padrao_Ignorar_Reducao_Base_ICMS(h.st_ignorar_reducao);
  item.ICMS_ST_BaseCalculo_Aliquota(h.st_base_icms);
  item.DIFAL_Aliquota_Especifica(h.difal_aliquota);
  item.Calcular_ICMS_ST_Diferencial_Formula(h.formula_diferencial);
  item.Calcular_ICMS_ST_Normal_Formula(h.formula_st);
  item.Calcular_IPI_Formula(h.formula_ipi);
  item.Calcular_PIS_Formula(h.formula_pis);
  item.Calcular_COFINS_Formula(h.formula_cofins);
  item.IVA_Aliquota(h.iva ? *h.iva : product_iva);
  item.Foi_Aplicada_Excecao_Em_Moty(true);
}

}  // namespace nf

void Cls_NotaFiscal::Aplicar_Excecoes_Moty(bool bSimples, bool bConsumidor_Final,
                                           const std::string& sFilial, CalculationFrame& frame) {
  if (items_.Count() == 0) return;
  ++frame.queries;
  std::vector<registers::FiscalException> candidates;
  std::string ids;
  for (registers::FiscalException& e : registers::load_exceptions(*frame.connection, moty_pkey_)) {
    // A row that leaves one of its four conditions empty is never admitted.
    if (e.uf.empty() || e.sn.empty() || e.cf.empty() || e.pf.empty()) continue;
    ids += (ids.empty() ? "" : ",") + std::to_string(e.hifs_id);
    candidates.push_back(std::move(e));
  }
  if (candidates.empty()) return;

  // The candidates' histories in one read; an exception whose history is gone never applies.
  ++frame.queries;
  db::Recordset rs =
      frame.connection->open("SELECT * FROM Historicos_Fiscais WHERE hifs_id = ANY($1::integer[])",
                             {db::Value("{" + ids + "}")});
  std::map<int, nf::ExceptionHistory> histories;
  for (; !rs.EOF_(); rs.MoveNext())
    histories.emplace(static_cast<int>(rs.Fields("hifs_id").Value().to_long()),
                      nf::exception_history(rs));
  std::erase_if(candidates, [&](const registers::FiscalException& e) {
    return histories.count(e.hifs_id) == 0;
  });

  for (const ItemPtr& item : items_) {
    registers::ExceptionItem fit;
    fit.origin_state = uf_origem_;
    fit.destination_state = estado_destino_;
    fit.recipient_simples = bSimples;
    fit.non_contributor = bConsumidor_Final;
    fit.manufactured = item->Fabricado();
    fit.ncm = item->NCM();
    fit.origem = item->Situacao_Tributaria_A();
    fit.diferenciador = item->Diferenciador_Fiscal();
    fit.branch = sFilial;
    const auto best = registers::best_exception(candidates, fit);
    if (!best) continue;
    nf::apply_exception(*item, histories.at(best->hifs_id),
                        frame.product(item->Prod_Pkey()).perc_iva);
  }
}

}  // namespace fiscal
