// CalculateBuffer: the set-up of one calculation (site, movement type, regimes, withholding
// thresholds), the per-item context, the exception map's call and the stages in their order.
#include "fiscal/invoice_model/nota_fiscal_frame.h"

#include <cstdlib>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/recordset_fields.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/invoice_model/nota_fiscal_stages.h"
#include "platform/db/connection.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "registers/customer/customer_lookup_store.h"
#include "registers/movement_type/moviment_type_lookups.h"

namespace fiscal {
namespace {

using Money = vb::Currency;

Money amount_of(const db::Value& v) {
  return v.is_null() || v.is_empty() ? Money() : v.to_currency();
}

}  // namespace

// --- CalculationFrame ---

double CalculationFrame::register_number(const db::Value& value) {
  const auto text = Marn_Generic::sql_number_text(value, 2, Marn_Generic::DecimalsRule::KeepAll);
  if (!text) return 0;
  std::string cut = *text;
  const auto mark = cut.find('.');
  if (mark != std::string::npos && cut.size() > mark + 3) cut.resize(mark + 3);
  return std::strtod(cut.c_str(), nullptr);
}

std::string CalculationFrame::moty_text(std::string_view column) const {
  return core::trimmed(moty, column);
}
bool CalculationFrame::moty_flag(std::string_view column) const { return core::flag(moty, column); }
double CalculationFrame::moty_number(std::string_view column) const {
  return register_number(moty.Fields(column).Value());
}
std::string CalculationFrame::hifs_text(std::string_view column) const {
  return has_hifs ? core::trimmed(hifs, column) : std::string();
}
bool CalculationFrame::hifs_flag(std::string_view column) const {
  return has_hifs && core::flag(hifs, column);
}
double CalculationFrame::hifs_number(std::string_view column) const {
  return has_hifs ? register_number(hifs.Fields(column).Value()) : 0;
}

void CalculationFrame::load_products(const std::vector<std::string>& prod_pkeys) {
  if (item_document) {
    item_document->load_products(prod_pkeys);
    for (const std::string& key : prod_pkeys) {
      if (products.count(key)) continue;
      Product p;
      if (const DocumentProductRow* row = item_document->product_row(key)) {
        p.found = true;
        p.ncm = row->fisc_clas;
        p.fabricado = row->fabricado;
        p.diferenciador = row->diferenciador;
        p.perc_iva = amount_of(row->perc_iva);
      }
      products.emplace(key, p);
    }
    return;
  }
  // Keys compare as the column does, without regard to case.
  std::map<std::string, std::vector<std::string>> wanted;
  std::string list;
  for (const std::string& key : prod_pkeys) {
    if (products.count(key)) continue;
    auto& same = wanted[vb::LCase(key)];
    if (same.empty()) list += (list.empty() ? "" : "\x1f") + key;
    same.push_back(key);
  }
  if (wanted.empty()) return;
  ++queries;
  db::Recordset rs = connection->open(
      "SELECT prod_pkey, prod_fisc_clas, prod_fabricado, prod_diferenciador_fiscal, prod_perc_iva"
      " FROM Product WHERE prod_pkey = ANY(string_to_array($1::text, chr(31))::citext[])",
      {db::Value(list)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    auto it = wanted.find(vb::LCase(core::text_of(rs, 0)));
    if (it == wanted.end()) continue;
    Product p;
    p.found = true;
    p.ncm = core::trimmed(rs, 1);
    p.fabricado = core::flag(rs, 2);
    p.diferenciador = core::trimmed(rs, 3);
    p.perc_iva = amount_of(rs.Fields(4).Value());
    for (const std::string& key : it->second) products.emplace(key, p);
  }
  // Keys without a product read as empty, not found.
  for (const auto& [folded, keys] : wanted)
    for (const std::string& key : keys) products.emplace(key, Product());
}

const CalculationFrame::Product& CalculationFrame::product(const std::string& prod_pkey) {
  auto it = products.find(prod_pkey);
  if (it != products.end()) return it->second;
  load_products({prod_pkey});
  return products.at(prod_pkey);
}

// --- Cls_NotaFiscal ---

void Cls_NotaFiscal::CalculateBuffer(bool bReajustar_ICMS, bool bNao_Contribuinte_ICMS,
                                     const std::string& sCust_Pkey, Money cTotal_Mes_Duplicata,
                                     bool bReajustar_PIS_COFINS, const std::string& sFilial) {
  if (calculado_)
    throw vb::RuntimeError(kErroJaCalculado,
                           "Este documento fiscal já foi calculado. Crie um novo documento para "
                           "calcular os impostos outra vez.");
  CalculationFrame frame;
  frame.connection = &Item_Document()->connection();
  frame.item_document = Item_Document().get();
  frame.bReajustar_ICMS = bReajustar_ICMS;
  frame.bNao_Contribuinte_ICMS = bNao_Contribuinte_ICMS;
  frame.bNao_Contribuinte_ICMS_Informado = bNao_Contribuinte_ICMS;
  frame.sCust_Pkey = sCust_Pkey;
  frame.cTotal_Mes_Duplicata = cTotal_Mes_Duplicata;
  frame.bReajustar_PIS_COFINS = bReajustar_PIS_COFINS;
  frame.sFilial = sFilial;

  vb::BusyPointer busy;  // for the whole run; the previous pointer comes back however it ends
  calculation_setup(frame);

  if (frame.moty_calc_icms)
    nf::icms_stage(*this, frame);
  else
    nf::icms_codes_without_icms(*this, frame);
  nf::ipi_stage(*this, frame);  // also zeroes the ISS rates when the type does not calculate ISS
  if (frame.bReajustar_PIS_COFINS) nf::pis_cofins_stage(*this, frame);
  nf::apportionment_stage(*this, frame);
  nf::withholding_stage(*this, frame);
  nf::cfop_stage(*this, frame);
  nf::site_history_and_ibscbs_stage(*this, frame);
  // Callers read the totals next, often many times: their look-ups are made now, once.
  cache_totals_lookups(sFilial);
  calculation_queries_ = frame.queries;
}

void Cls_NotaFiscal::calculation_setup(CalculationFrame& frame) {
  db::Connection& cn = *frame.connection;

  // The site's, the movement type's and, unless the caller knows it, the customer's rows are
  // read together: one round trip for the three.
  const bool regime_known = known_regime_ && known_regime_->cust_pkey == frame.sCust_Pkey;
  const bool reads_regime = !regime_known && !frame.sCust_Pkey.empty();
  std::vector<db::Connection::Read> reads = {
      {"SELECT site_stat, site_city, site_icms_simples, site_hifs_id FROM Site"
       " WHERE site_code = $1::citext ORDER BY site_pkey LIMIT 1",
       {db::Value(frame.sFilial)}},
      registers::moviment_type_row_read(moty_pkey_)};
  if (reads_regime) reads.push_back(registers::customer_lookups::tax_regime_read(frame.sCust_Pkey));
  std::vector<db::Recordset> rows = cn.open_together(reads);

  // 1. The issuing site: its state and city, its Simples regime and its fiscal history (same
  // row). The items' Simples look-up and the closing stage take them from here.
  ++frame.queries;
  db::Recordset site = std::move(rows[0]);
  if (site.EOF_())
    throw vb::RuntimeError(kErroFilial, "A filial \"" + frame.sFilial + "\" não foi encontrada.");
  uf_origem_ = core::trimmed(site, 0);
  municipio_origem_ = core::trimmed(site, 1);
  frame.site_hifs = core::trimmed(site, 3);
  {
    const db::Value simples = site.Fields(2).Value();
    Item_Document()->put_site_icms_simples(frame.sFilial,
                                           !simples.is_null() && simples.to_long() != 0);
  }

  // 2, 3. A blank destination is a sale within the issuer's state.
  if (vb::Trim(estado_destino_).empty()) estado_destino_ = uf_origem_;
  frame.Partilha_Nao_Contribuinte = frame.bNao_Contribuinte_ICMS && uf_origem_ != estado_destino_;

  // 5. The movement type row; without one nothing is computed and the items stay as given.
  ++frame.queries;
  db::Recordset moty = std::move(rows[1]);
  if (moty.EOF_())
    throw vb::RuntimeError(kErroTipoMovimento,
                           "O tipo de movimento \"" + moty_pkey_ +
                               "\" não foi encontrado. Nenhum imposto foi calculado.");
  calculado_ = true;
  frame.moty = std::move(moty);
  frame.moty_venda = frame.moty_flag("moty_venda");
  frame.moty_calc_icms = frame.moty_flag("moty_calc_icms");
  frame.moty_calc_subst_trib = frame.moty_flag("moty_calc_subst_trib");
  frame.moty_force_icms_local = frame.moty_flag("moty_force_icms_local");
  frame.moty_ipi_base_icms = frame.moty_flag("moty_ipi_base_icms");
  frame.moty_iss_total = frame.moty_flag("moty_iss_total");
  frame.moty_calc_ibs = frame.moty_flag("moty_calc_ibs");
  frame.moty_calc_cbs = frame.moty_flag("moty_calc_cbs");
  frame.moty_frete_icms = frame.moty_flag("moty_frete_icms");
  frame.moty_frete_ipi = frame.moty_flag("moty_frete_ipi");
  frame.moty_desconto_icms = frame.moty_flag("moty_desconto_icms");
  frame.moty_desconto_zfm_icms = frame.moty_flag("moty_desconto_zfm_icms");
  frame.moty_desconto_zfm_pis = frame.moty_flag("moty_desconto_zfm_pis");
  frame.moty_desconto_zfm_cofins = frame.moty_flag("moty_desconto_zfm_cofins");

  // 6. Regimes of customer and site.
  if (regime_known) {
    if (known_regime_->found) {
      frame.Retem_ISSQN = known_regime_->withholds_issqn;
      frame.Destinatario_Simples = known_regime_->simples_nacional;
    }
  } else if (reads_regime) {
    ++frame.queries;
    if (const auto regime = registers::customer_lookups::tax_regime_of(rows[2])) {
      frame.Retem_ISSQN = regime->withholds_issqn;
      frame.Destinatario_Simples = regime->simples_nacional;
    }
  }
  frame.Emitente_Simples = core::flag(site, 2);
  // The credit rate a Simples issuer passes on, read once for the document.
  if (frame.Emitente_Simples) {
    ++frame.queries;
    frame.Simples_pCredSN = CalculationFrame::register_number(db::Value(Marn_Generic::GetSetting(
        "@@SIMPLES_TRANSF_CRED_ICMS_ALIQ", frame.connection, frame.sFilial)));
  }

  // 7. The DIFAL sharing of a non-contributor applies to sales only.
  if (!frame.moty_venda) frame.Partilha_Nao_Contribuinte = false;

  // 8. Withholding of PIS, COFINS and CSLL on services, by the customer's month total.
  const bool pis = frame.moty_flag("moty_fonte_pis_servico");
  const bool cofins = frame.moty_flag("moty_fonte_cofins_servico");
  const bool csll = frame.moty_flag("moty_fonte_csll_servico");
  if (vb::Len(frame.sCust_Pkey) == 8 && (pis || cofins || csll)) {
    const Money month = Pegar_Total_Duplicatas_Mes(frame.sCust_Pkey) + frame.cTotal_Mes_Duplicata;
    ++frame.queries;
    auto reached = [&](bool on, std::string_view limit_column) {
      const db::Value limit = frame.moty.Fields(limit_column).Value();
      return on && !limit.is_null() && !limit.is_empty() && month >= limit.to_currency();
    };
    frame.Retem_PIS_Servico = reached(pis, "moty_fonte_pis_limite");
    frame.Retem_COFINS_Servico = reached(cofins, "moty_fonte_cofins_limite");
    frame.Retem_CSLL_Servico = reached(csll, "moty_fonte_csll_limite");
  }

  // 9. Per-item context.
  item_context(frame);

  // 10. The movement type's fiscal history, unless it is kept for final consumers and the
  // buyer is a contributor.
  const std::string hifs_id = frame.moty_text("moty_hifs_id");
  const bool consumer_only = frame.moty_flag("moty_hifs_fkey_only_consumidor_final");
  if (!hifs_id.empty() && !(consumer_only && !frame.bNao_Contribuinte_ICMS_Informado)) {
    ++frame.queries;
    db::Recordset hifs = cn.open("SELECT * FROM Historicos_Fiscais WHERE hifs_id = $1",
                                 {frame.moty.Fields("moty_hifs_id").Value()});
    if (!hifs.EOF_()) {
      frame.hifs = std::move(hifs);
      frame.has_hifs = true;
    }
  }

  // 11.
  ipi_na_base_icms_ = frame.moty_ipi_base_icms;
  iss_no_total_ = frame.moty_iss_total;

  // 12. The exception map, with the final-consumer criterion as the caller gave it.
  Aplicar_Excecoes_Moty(frame.Destinatario_Simples,
                        frame.moty_force_icms_local || frame.bNao_Contribuinte_ICMS_Informado,
                        frame.sFilial, frame);

  // 13. The buyer of a shared-DIFAL sale is handled as a contributor from here on.
  if (frame.Partilha_Nao_Contribuinte) frame.bNao_Contribuinte_ICMS = false;
}

void Cls_NotaFiscal::item_context(CalculationFrame& frame) {
  auto source_rate = [&](bool on, std::string_view column) {
    return on ? amount_of(frame.moty.Fields(column).Value()) : Money();
  };
  const Money pis = source_rate(frame.Retem_PIS_Servico, "moty_fonte_pis_aliq");
  const Money cofins = source_rate(frame.Retem_COFINS_Servico, "moty_fonte_cofins_aliq");
  const Money csll = source_rate(frame.Retem_CSLL_Servico, "moty_fonte_csll_aliq");
  std::vector<std::string> keys;
  for (const ItemPtr& item : items_) keys.push_back(item->Prod_Pkey());
  // Every product the stages read, for all the items at once rather than one query per item.
  frame.load_products(keys);
  frame.product_fiscal(*this).load(keys);
  Item_Document()->load_products(keys);
  const bool csosn_900_credit = frame.moty_flag("moty_csosn_900_credito");
  for (const ItemPtr& item : items_) {
    item->Filial(frame.sFilial);
    item->Municipio_Origem(municipio_origem_);
    item->Retem_ISSQN_Fonte(frame.Retem_ISSQN);
    item->Destinatario_OptanteSimples(frame.Destinatario_Simples);
    item->Emitente_OptanteSimples(frame.Emitente_Simples);
    item->Simples_pCredSN(frame.Simples_pCredSN);
    item->MOTY_CSOSN_900_Credito(csosn_900_credit);
    item->Retem_PIS_Fonte_Servico(frame.Retem_PIS_Servico);
    item->PIS_Aliquota_Fonte(pis);
    item->Retem_COFINS_Fonte_Servico(frame.Retem_COFINS_Servico);
    item->COFINS_Aliquota_Fonte(cofins);
    item->Retem_CSLL_Fonte_Servico(frame.Retem_CSLL_Servico);
    item->CSLL_Aliquota_Fonte(csll);
    const CalculationFrame::Product& product = frame.product(item->Prod_Pkey());
    item->NCM(product.ncm);
    item->Fabricado(product.fabricado);
    item->Diferenciador_Fiscal(product.diferenciador);
    item->Calcular_Partilha_Nao_Contribuinte(frame.Partilha_Nao_Contribuinte);
    item->UF_Destino(estado_destino_);
    item->UF_Origem(uf_origem_);
  }
}

Money Cls_NotaFiscal::Pegar_Total_Duplicatas_Mes(const std::string& sCust_Pkey) {
  // The month is the server's, whatever the workstation's clock says.
  const vb::DateTime now = Marn_Generic::GetServerDate();
  const vb::DateTime first = vb::DateTime::from_parts(now.year(), now.month(), 1);
  const vb::DateTime next = now.month() == 12
                                ? vb::DateTime::from_parts(now.year() + 1, 1, 1)
                                : vb::DateTime::from_parts(now.year(), now.month() + 1, 1);
  db::Recordset rs = Item_Document()->connection().open(
      "SELECT COALESCE(SUM(tore_valu), 0) FROM Account_ToReceive"
      " JOIN Fiscal_Document_Out ON tore_fiou_fkey = fiou_pkey"
      " WHERE fiou_tax3_valu > 0 AND tore_orig_due__date >= $1 AND tore_orig_due__date < $2"
      " AND tore_cust_fkey = $3::citext",
      {db::Value(first), db::Value(next), db::Value(sCust_Pkey)});
  return amount_of(rs.Fields(0).Value());
}

}  // namespace fiscal
