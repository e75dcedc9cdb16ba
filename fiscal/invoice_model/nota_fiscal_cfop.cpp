#include "fiscal/invoice_model/nota_fiscal_cfop.h"

#include "core/data/marn_generic_data.h"
#include "core/data/recordset_fields.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/vb/strings.h"

namespace fiscal::nf {
namespace {

void take_within(Cls_NotaFiscal_Item& item, const HistoryCfop& h) {
  const std::string cfop = vb::Trim(h.alternativo);
  if (cfop.empty()) return;
  item.CFOP(cfop);
  item.CFOP_Desc(vb::Trim(h.desc));
}

void take_other_state(Cls_NotaFiscal_Item& item, const HistoryCfop& h) {
  const std::string cfop = vb::Trim(h.outs);
  if (cfop.empty()) return;
  item.CFOP(cfop);
  item.CFOP_Desc(vb::Trim(h.outs_desc));
}

void apply_product_history(Cls_NotaFiscal_Item& item, const HistoryCfop& h, const Destination& to,
                           const std::function<void(const std::string&)>& add_memo) {
  const std::string uso = vb::UCase(vb::Trim(h.uso));
  const bool fits = uso == "S" || (uso == "D" && to.within_state) ||
                    (uso == "F" && !to.within_state) || (!uso.empty() && uso == to.state);
  if (!fits) return;
  add_memo(h.hifs_id);
  if (to.within_state) {
    take_within(item, h);
  } else {
    take_other_state(item, h);
  }
}

}  // namespace

Destination Destination::of(const std::string& estado_destino, const std::string& uf_origem,
                            const std::string& pais_destino) {
  Destination d;
  d.state = vb::UCase(estado_destino);
  d.within_state = d.state == uf_origem;
  d.abroad = pais_destino != "BRASIL";
  return d;
}

MovementCfop MovementCfop::of(const db::Recordset& moty) {
  MovementCfop m;
  m.venda = core::flag(moty, "moty_venda");
  m.cfop_code = core::trimmed(moty, "moty_cfop_code");
  m.cfop_oust = core::trimmed(moty, "moty_cfop_oust");
  m.cfop_ouco = core::trimmed(moty, "moty_cfop_ouco");
  m.cfop2_code = core::trimmed(moty, "moty_cfop2_code");
  return m;
}

void movement_cfop(Cls_NotaFiscal_Item& item, const MovementCfop& moty, const Destination& to,
                   bool services) {
  const std::string& column = to.abroad         ? moty.cfop_ouco
                              : to.within_state ? moty.cfop_code
                                                : moty.cfop_oust;
  const char digit = to.abroad ? '7' : to.within_state ? '5' : '6';
  if (services && !moty.cfop2_code.empty() && item.IsService()) {
    item.CFOP(std::string(1, digit) + moty.cfop2_code.substr(1));
  } else {
    item.CFOP(column);
  }
  item.CFOP_Desc("");
}

void product_history_cfop(Cls_NotaFiscal_Item& item, const MovementCfop& moty,
                          const Destination& to, const std::vector<HistoryCfop>& histories,
                          const std::function<void(const std::string&)>& add_memo) {
  if (!moty.venda || histories.empty()) {
    movement_cfop(item, moty, to, true);
    return;
  }
  for (const auto& h : histories) {
    apply_product_history(item, h, to, add_memo);
    if (vb::Trim(item.CFOP()).empty()) movement_cfop(item, moty, to, false);
  }
}

void movement_history_cfop(Cls_NotaFiscal_Item& item, const HistoryCfop& history,
                           const Destination& to) {
  if (to.within_state && !vb::Trim(history.alternativo).empty()) {
    take_within(item, history);
  } else if (!to.within_state && !vb::Trim(history.outs).empty()) {
    take_other_state(item, history);
  }
}

void exception_cfop(Cls_NotaFiscal_Item& item, const Destination& to) {
  const auto& ex = item.MOTY_Excecoes;
  if (to.within_state && !ex.sCFOP_NoEstado.empty()) {
    item.CFOP(ex.sCFOP_NoEstado);
    item.CFOP_Desc(ex.sCFOP_Descricao_NoEstado);
  } else if (!to.within_state && !ex.sCFOP_ForaEstado.empty()) {
    item.CFOP(ex.sCFOP_ForaEstado);
    item.CFOP_Desc(ex.sCFOP_Descricao_ForaEstado);
  }
}

std::string Get_CFOP_String(const std::string& sFiou_Pkey) {
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT DISTINCT fiot_clas_fkey FROM Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = $1"
      " ORDER BY fiot_clas_fkey",
      {db::Value(sFiou_Pkey)});
  std::string result;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string cfop = core::trimmed(rs, 0);
    if (cfop.empty()) continue;
    if (!result.empty()) result += '/';
    result += cfop;
  }
  if (vb::Trim(result).empty()) {
    result = vb::Trim(Marn_Generic::LookupValue("fiou_clas_fkey", "fiscal_document_out",
                                                "fiou_pkey", db::Value(sFiou_Pkey))
                          .text_or_empty());
  }
  return result;
}

}  // namespace fiscal::nf

namespace fiscal {

std::string Cls_NotaFiscal::Get_CFOP_String(const std::string& sFiou_Pkey) {
  return nf::Get_CFOP_String(sFiou_Pkey);
}

}  // namespace fiscal
