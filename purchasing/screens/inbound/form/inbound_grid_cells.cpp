/*
 * Converts between an item's values and the cells of its grid row. A displayed cell gets both a
 * formatted caption and the raw value, and reading goes back to the raw value, so the rounding of
 * the display does not reach the calculations or the save. write_row fills a whole row and leaves
 * the computed cells to write_calculated, which can also run alone after a recalculation. read_row
 * rebuilds the item from the same columns, so a column added to one side usually needs its
 * counterpart on the other.
 */
#include "purchasing/screens/inbound/form/inbound_grid_cells.h"

#include "core/data/marn_generic_sql.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"

namespace purchasing::inbound {
namespace {

using F = frm_Fiscal_Document_In;

// A null `format` shows the value's plain text. The caption is made first because the value is
// then moved into the cell and can't be used afterwards.
void set(ui::ReportRecord& record, int column, vb::Variant value, const char* format) {
  ui::ReportRecordItem& cell = record.Item(column);
  cell.SetCaption(format ? vb::Format(value, format) : value.text_or_empty());
  cell.SetValue(std::move(value));
}

void set_text(ui::ReportRecord& record, int column, const std::string& text) {
  set(record, column, vb::Variant(text), nullptr);
}

std::string text(const ui::ReportRecord& record, int column) {
  return record.Item(column).Value().text_or_empty();
}

// Amounts are held exactly; other numbers as doubles.
vb::Currency amount_of(const ui::ReportRecord& record, int column) {
  // A Currency cell is returned as it stands; a cell of another kind, such as text, goes through
  // cell_amount and its two decimals.
  const vb::Variant& v = record.Item(column).Value();
  if (v.kind() == vb::Variant::Kind::Currency) return v.as_currency();
  return cell_amount(record, column);
}

double real_of(const ui::ReportRecord& record, int column) {
  // A numeric cell keeps its decimals, so a unit price of 1.234567 comes back whole; only a cell
  // that holds no number takes the two-decimal path of cell_number.
  const vb::Variant& v = record.Item(column).Value();
  return v.is_number() ? v.to_double() : cell_number(record, column);
}

}  // namespace

double cell_number(const ui::ReportRecord& record, int column) {
  // Val reads the number at the start of the text and gives 0 when there is none, so a cell
  // without a number counts as zero instead of failing.
  return vb::Val(Marn_Generic::SqlNumber(record.Item(column).Value(), 2));
}

vb::Currency cell_amount(const ui::ReportRecord& record, int column) {
  // Text that can't be parsed as an amount becomes zero, not an error.
  return vb::Currency::parse(Marn_Generic::SqlNumber(record.Item(column).Value(), 2))
      .value_or(vb::Currency());
}

// Quantity, price, codes and the ICMS and IPI rates are left alone, so what was entered there
// survives a recalculation. The PIS and COFINS rates are rewritten together with their credits.
void write_calculated(ui::ReportRecord& r, const InboundItemValues& it) {
  set(r, F::kBaseICMS, it.base_icms, kStandard);
  set(r, F::kValorICMS, it.valor_icms, kStandard);
  set(r, F::kBaseCredICMS, it.base_cred_icms, kStandard);
  set(r, F::kValorCredICMS, it.valor_cred_icms, kStandard);
  set(r, F::kBaseIPI, it.base_ipi, kStandard);
  set(r, F::kValorIPI, it.valor_ipi, kStandard);
  set(r, F::kBaseCredIPI, it.base_cred_ipi, kStandard);
  set(r, F::kValorCredIPI, it.valor_cred_ipi, kStandard);
  set(r, F::kBaseCredPIS, it.base_cred_pis, kStandard);
  set(r, F::kAliqPIS, it.pis_rate, kStandard);
  set(r, F::kValorCredPIS, it.valor_cred_pis, kStandard);
  set(r, F::kBaseCredCOFINS, it.base_cred_cofins, kStandard);
  set(r, F::kAliqCOFINS, it.cofins_rate, kStandard);
  set(r, F::kValorCredCOFINS, it.valor_cred_cofins, kStandard);
  set(r, F::kFreteRat, it.frete_rat, kStandard);
  set(r, F::kDescontoRat, it.desconto_rat, kStandard);
  set(r, F::kDespAcessRat, it.desp_acess_rat, kStandard);
  set(r, F::kSeguroRat, it.seguro_rat, kStandard);
  set(r, F::kBaseICMSST, it.base_icms_st, kStandard);
  set(r, F::kICMSST, it.icms_st, kStandard);
  set(r, F::kCustoTotal, it.custo_total, kCostFormat);
  set(r, F::kCustoUnit, it.custo_unit, kCostFormat);
}

void write_row(ui::ReportRecord& r, const InboundItemValues& it, const InsertItemOptions& options) {
  set_text(r, F::kCodigo, it.codigo);
  set_text(r, F::kDescricao, it.descricao);
  set(r, F::kQtde, it.qtde, kQtyFormat);
  set(r, F::kRecebido, it.recebido, kQtyFormat);
  set_text(r, F::kPedidoCompra, options.pedido_compra);
  set(r, F::kUnitario, it.unitario, kPriceFormat);
  set(r, F::kTotal, it.total, kStandard);
  set_text(r, F::kCFOP, it.cfop);
  set(r, F::kPesoUnit, it.peso_liquido_unitario, kWeightFormat);
  set(r, F::kPesoTotal, options.peso_liquido_total.value_or(it.peso_liquido_unitario * it.qtde),
      kWeightFormat);
  set_text(r, F::kCstA, it.cst_a);
  set_text(r, F::kCstB, it.cst_b);
  set_text(r, F::kNCM, it.ncm);
  set(r, F::kAliqICMS, it.icms_rate, kStandard);
  set(r, F::kRedICMS, it.icms_reduction, kStandard);
  set(r, F::kAliqIPI, it.ipi_rate, kStandard);
  set_text(r, F::kCstIPI, it.cst_ipi);
  set_text(r, F::kCstPIS, it.cst_pis);
  set_text(r, F::kCstCOFINS, it.cst_cofins);
  write_calculated(r, it);
  set(r, F::kIVA, it.perc_iva, kStandard);
  set(r, F::kAcresc, it.acrescimo, kStandard);
  set(r, F::kCustoAtual, it.custo_atual, kCostFormat);
  // read_row compares this cell with "SIM" exactly, so the two spellings have to change together.
  set_text(r, F::kAtCusto, it.atualiza_custo ? "SIM" : "NÃO");
  set_text(r, F::kTipoMovimento, it.moviment_type);
  set(r, F::kFCI, vb::Variant(it.numero_fci), kStandard);
  // An item without supplier XML values writes default ones, so a reused row does not keep those
  // of an earlier item.
  const Cls_Fiin_Fiit_XML xml = it.xml.value_or(Cls_Fiin_Fiit_XML{});
  // The order here is the order of the columns from kXmlFirst to kXmlLast. The loop below indexes
  // this array by column offset, so the column range must not cover more than these 19 values.
  const vb::Variant xml_values[] = {
      xml.XML_nItem, xml.XML_cProd,   xml.XML_cEan,     xml.XML_xProd,     xml.XML_NCM,
      xml.XML_CFOP,  xml.XML_uCom,    xml.XML_qCom,     xml.XML_vUnCom,    xml.XML_uTrib,
      xml.XML_qTrib, xml.XML_vUnTrib, xml.XML_vProd,    xml.XML_vFrete,    xml.XML_vSeg,
      xml.XML_vDesc, xml.XML_vOutro,  xml.XML_vBCSTRet, xml.XML_vICMSSTRet};
  for (int c = F::kXmlFirst; c <= F::kXmlLast; ++c)
    r.Item(c).SetValue(xml_values[c - F::kXmlFirst]);
  // The two keys are stored as values with no caption. An empty item key marks a row not saved
  // yet, and the save then numbers it as a new item.
  r.Item(F::kProdPkey).SetValue(it.produto);
  r.Item(F::kFiitPkey).SetValue(it.item_key);
}

// Works from the cells alone: `pedidos` and `xml` stay at their defaults, and a caller that needs
// them has to fill them in.
InboundItemValues read_row(const ui::ReportRecord& r) {
  InboundItemValues it;
  it.codigo = text(r, F::kCodigo);
  it.descricao = text(r, F::kDescricao);
  it.qtde = real_of(r, F::kQtde);
  it.recebido = real_of(r, F::kRecebido);
  it.unitario = real_of(r, F::kUnitario);
  // Taken from its own cell, not worked out again from quantity and unit price.
  it.total = amount_of(r, F::kTotal);
  it.cfop = text(r, F::kCFOP);
  it.peso_liquido_unitario = real_of(r, F::kPesoUnit);
  it.cst_a = text(r, F::kCstA);
  it.cst_b = text(r, F::kCstB);
  it.ncm = text(r, F::kNCM);
  it.icms_rate = real_of(r, F::kAliqICMS);
  it.icms_reduction = real_of(r, F::kRedICMS);
  it.base_icms = amount_of(r, F::kBaseICMS);
  it.valor_icms = amount_of(r, F::kValorICMS);
  it.base_cred_icms = amount_of(r, F::kBaseCredICMS);
  it.valor_cred_icms = amount_of(r, F::kValorCredICMS);
  it.ipi_rate = real_of(r, F::kAliqIPI);
  it.cst_ipi = text(r, F::kCstIPI);
  it.base_ipi = amount_of(r, F::kBaseIPI);
  it.valor_ipi = amount_of(r, F::kValorIPI);
  it.base_cred_ipi = amount_of(r, F::kBaseCredIPI);
  it.valor_cred_ipi = amount_of(r, F::kValorCredIPI);
  it.cst_pis = text(r, F::kCstPIS);
  it.base_cred_pis = amount_of(r, F::kBaseCredPIS);
  it.pis_rate = real_of(r, F::kAliqPIS);
  it.valor_cred_pis = amount_of(r, F::kValorCredPIS);
  it.cst_cofins = text(r, F::kCstCOFINS);
  it.base_cred_cofins = amount_of(r, F::kBaseCredCOFINS);
  it.cofins_rate = real_of(r, F::kAliqCOFINS);
  it.valor_cred_cofins = amount_of(r, F::kValorCredCOFINS);
  it.frete_rat = amount_of(r, F::kFreteRat);
  it.desconto_rat = amount_of(r, F::kDescontoRat);
  it.desp_acess_rat = amount_of(r, F::kDespAcessRat);
  it.seguro_rat = amount_of(r, F::kSeguroRat);
  it.base_icms_st = amount_of(r, F::kBaseICMSST);
  it.icms_st = amount_of(r, F::kICMSST);
  it.perc_iva = real_of(r, F::kIVA);
  it.acrescimo = real_of(r, F::kAcresc);
  it.custo_total = amount_of(r, F::kCustoTotal);
  // Read as a double, unlike the total cost, so the decimals of a small unit cost are not cut to
  // those of an amount.
  it.custo_unit = real_of(r, F::kCustoUnit);
  it.atualiza_custo = text(r, F::kAtCusto) == "SIM";
  it.custo_atual = amount_of(r, F::kCustoAtual);
  it.moviment_type = text(r, F::kTipoMovimento);
  it.numero_fci = text(r, F::kFCI);
  it.produto = text(r, F::kProdPkey);
  it.item_key = text(r, F::kFiitPkey);
  return it;
}

}  // namespace purchasing::inbound
