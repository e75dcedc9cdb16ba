// The stages after ICMS in the outgoing document's calculation: the ICMS codes when the
// movement type does not calculate ICMS, the IPI rate and codes, the ISS rate when ISS is not
// calculated, and the PIS and COFINS rates and codes.
#include <string>

#include "fiscal/invoice_model/nota_fiscal_codes.h"
#include "fiscal/invoice_model/nota_fiscal_frame.h"
#include "fiscal/invoice_model/nota_fiscal_stages.h"
#include "platform/vb/strings.h"

namespace fiscal::nf {
namespace {

using Money = vb::Currency;

std::string moty_code(const CalculationFrame& frame, const char* column) {
  return vb::Trim(frame.moty.Fields(column).Value().text_or_empty());
}

// One of PIS or COFINS for one item: its rate and, through the code resolution, its code. A
// movement type that does not calculate the tax zeroes the rate and presets its own code, which
// the registers may still replace.
void pis_or_cofins(Cls_NotaFiscal& doc, CalculationFrame& frame, Cls_NotaFiscal_Item& item,
                   bool calculated, TaxRate rate, TaxCode code, const char* moty_code_column) {
  const bool is_pis = rate == TaxRate::Pis;
  const Cls_NotaFiscal_Item_Ex& ex = item.MOTY_Excecoes;
  if (calculated) {
    const Money r =
        resolve_rate(rate, item_sources(doc, frame, item, interstate_for_rate(doc)), ex);
    is_pis ? item.PIS_Aliquota(r) : item.COFINS_Aliquota(r);
  } else {
    is_pis ? item.PIS_Aliquota(Money()) : item.COFINS_Aliquota(Money());
    const std::string preset = moty_code(frame, moty_code_column);
    is_pis ? item.CST_PIS(preset) : item.CST_COFINS(preset);
  }
  const ItemSources codes = item_sources(doc, frame, item, interstate_for_code(doc));
  const std::string current = is_pis ? item.CST_PIS() : item.CST_COFINS();
  const std::string resolved = resolve_code(code, codes, ex, current, false);
  is_pis ? item.CST_PIS(resolved) : item.CST_COFINS(resolved);
}

}  // namespace

void icms_codes_without_icms(Cls_NotaFiscal& doc, CalculationFrame& frame) {
  if (frame.moty_calc_icms) return;
  const bool interstate = interstate_for_code(doc);
  for (long i = 1; i <= doc.Count(); ++i) {
    Cls_NotaFiscal_Item& item = *doc.Item(i);
    item.ICMS_BaseCalculo_Aliquota(Money());
    item.ICMS_Aliquota(Money());
    item.IVA_Aliquota(Money());
    const ItemSources s = item_sources(doc, frame, item, interstate);
    const Cls_NotaFiscal_Item_Ex& ex = item.MOTY_Excecoes;
    item.Situacao_Tributaria_A(
        resolve_code(TaxCode::CstA, s, ex, item.Situacao_Tributaria_A(), false));
    item.Situacao_Tributaria_B(
        resolve_code(TaxCode::CstB, s, ex, item.Situacao_Tributaria_B(), true));
    item.CSOSN(resolve_code(TaxCode::Csosn, s, ex, item.CSOSN(), true));
  }
}

void ipi_stage(Cls_NotaFiscal& doc, CalculationFrame& frame) {
  const bool calculated = moty_switch_null_on(frame, "moty_calc_ipi");
  for (long i = 1; i <= doc.Count(); ++i) {
    Cls_NotaFiscal_Item& item = *doc.Item(i);
    const ProductFiscal& product = frame.product_fiscal(doc).product(item.Prod_Pkey());
    if (!calculated) {
      item.IPI_Aliquota(Money());
      item.CST_IPI(moty_code(frame, "moty_csti_fkey"));
      const std::string framework = moty_code(frame, "moty_spcei_id");
      item.CENQ_IPI(framework.empty() ? product.text("prod_spcei_id") : framework);
      continue;
    }
    item.MOTY_IPI_na_Base_ICMS(doc.IPI_Na_Base_ICMS());
    item.CENQ_IPI(product.text("prod_spcei_id"));
    item.IPI_Aliquota(resolve_rate(TaxRate::Ipi,
                                   item_sources(doc, frame, item, interstate_for_rate(doc)),
                                   item.MOTY_Excecoes));
    item.CST_IPI(resolve_code(TaxCode::CstIpi,
                              item_sources(doc, frame, item, interstate_for_code(doc)),
                              item.MOTY_Excecoes, item.CST_IPI(), false));
  }
  // ISS comes between IPI and PIS: only a movement type that says false zeroes it.
  if (!moty_switch_null_on(frame, "moty_calc_iss")) {
    for (long i = 1; i <= doc.Count(); ++i) doc.Item(i)->ISS_Aliquota(Money());
  }
}

void pis_cofins_stage(Cls_NotaFiscal& doc, CalculationFrame& frame) {
  if (!frame.bReajustar_PIS_COFINS) return;
  const bool pis = moty_switch_null_on(frame, "moty_calc_pis");
  const bool cofins = moty_switch_null_on(frame, "moty_calc_cofins");
  for (long i = 1; i <= doc.Count(); ++i) {
    Cls_NotaFiscal_Item& item = *doc.Item(i);
    pis_or_cofins(doc, frame, item, pis, TaxRate::Pis, TaxCode::CstPis, "moty_cstp_fkey");
    pis_or_cofins(doc, frame, item, cofins, TaxRate::Cofins, TaxCode::CstCofins, "moty_cstc_fkey");
  }
}

}  // namespace fiscal::nf
