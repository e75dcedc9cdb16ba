/*
 * Builds a manual document from a hand-over: a new form gets the supplier, movement type and
 * series, one row per line, and the receipts, then is totalled and shown. nationalisation_row
 * writes the cells itself rather than through item_row, and takes most tax and import amounts as
 * the line gives them. hand_over_nationalisation loads the form before it touches the controls,
 * and adds the rows and receipts before it asks for totals.
 */
#include "invoicing/screens/manual_document/nationalisation_fill.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "invoicing/manual_document/manual_document_ui.h"
#include "invoicing/screens/manual_document/item_rows.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"

namespace invoicing::manual {

namespace nat = purchasing::nationalisation;

ItemRow nationalisation_row(const nat::Cls_Nacionalization& l, const std::string& cfop) {
  ItemRow row;
  // Blanks come first, so a column not named below still has a cell.
  for (int c = 0; c < kItemColumns; ++c) set_cell(row, c, std::string(), "");
  const vb::Currency unit = vb::Currency::from_double(l.Unitario_Local);
  // The total is worked from the same money-rounded price the row shows, so that the two agree: 3
  // at 12.50 gives 37.50.
  const vb::Currency total = vb::Currency::from_double(l.Qtde_Recebida_Mascarada) * unit;
  auto money = [&row](int column, double v) {
    const vb::Currency c = vb::Currency::from_double(v);
    set_cell(row, column, c, currency(c));
  };
  auto rate = [&row](int column, double v) { set_cell(row, column, v, rate_text(v)); };
  auto text = [&row](int column, const std::string& v) { set_cell(row, column, v, v); };
  text(kCodigo, l.Prod_Code);
  text(kProduto, l.Prod_Desc);
  text(kUN, l.Unidade);
  set_cell(row, kQtde, l.Qtde_Recebida_Mascarada,
           vb::Format(l.Qtde_Recebida_Mascarada, "###,###,##0.0000"));
  set_cell(row, kUnitario, unit, vb::Format(vb::Variant(unit), "###,###,##0.0000######"));
  set_cell(row, kDesc, 0.0, "0 %");
  set_cell(row, kTotal, total, currency(total));
  text(kCFOP, cfop);
  rate(kICMS, l.ICMS_Aliquota);
  // The base percentage is derived from the rate: 100 when there is an ICMS rate, 0 when there is
  // none.
  rate(kBC, l.ICMS_Aliquota > 0 ? 100.0 : 0.0);
  money(kValorBCICMS, l.ICMS_Base_Valor);
  money(kValorICMS, l.ICMS_Valor);
  rate(kIPI, l.IPI_Aliquota);
  // The IPI base is the row's total, where ICMS, PIS and COFINS take the base given in the line.
  set_cell(row, kValorBCIPI, total, currency(total));
  money(kValorIPI, l.IPI_Valor);
  rate(kISS, 0);
  text(kSTA, l.CST_ICMS_A);
  text(kSTB, l.CST_ICMS_B);
  text(kNCM, l.NCM);
  text(kCSTIPI, l.CST_IPI);
  text(kCSTPIS, l.CST_PIS);
  text(kCSTCOFINS, l.CST_COFINS);
  rate(kPIS, l.PIS_Aliquota);
  money(kValorBCPIS, l.PIS_Base_Valor);
  money(kValorPIS, l.PIS_Valor);
  rate(kCOFINS, l.COFINS_Aliquota);
  money(kValorBCCOFINS, l.COFINS_Base_Valor);
  money(kValorCOFINS, l.COFINS_Valor);
  rate(kMVA, 0);
  money(kBaseST, 0);
  money(kValorST, 0);
  set_cell(row, kSomaNota, 1, "SIM");
  money(kIIBC, l.II_Base_Valor);
  money(kIIDA, l.II_DA);
  money(kIIIOF, l.II_IOF);
  money(kIIValor, l.II_Valor);
  // A missing list and an empty one both count as not declared: the cell then holds an empty value
  // shown as NÃO, and no declarations object is attached.
  const bool declared = l.Declaracoes_DI && l.Declaracoes_DI->Count() >= 1;
  set_cell(row, kDI, declared ? vb::Variant("SIM") : vb::Variant(), declared ? "SIM" : "NÃO");
  if (declared) row.objects.di = l.Declaracoes_DI;
  money(kIIAduaneiro, 0);
  money(kISSQNFonte, 0);
  set_cell(row, kPISFontePerc, 0.0, "0%");
  money(kPISFonte, 0);
  set_cell(row, kCOFINSFontePerc, 0.0, "0%");
  money(kCOFINSFonte, 0);
  set_cell(row, kCSLLFontePerc, 0.0, "0%");
  money(kCSLLFonte, 0);
  set_cell(row, kMovEstoque, 1, "SIM");
  // The list price column holds the unit price: the row is worth it times its quantity, so the
  // handed-over items carry no discount.
  set_cell(row, kListPrice, unit, "");
  text(kProdPkey, l.Prod_Pkey);
  text(kPrmoKey, l.Ficha_Tecnica);
  // The save multiplies the row's quantity by this factor to get the stock quantity: 10 with a
  // factor of 12 gives 120.
  set_cell(row, kStockFactor, l.Multiplicador_Mascara, "");
  set_cell(row, kPendingReturn, 0.0, "");
  set_cell(row, kReferences, vb::Variant(), ".");
  return row;
}

bool hand_over_nationalisation(const nat::HandOver& h) {
  if (auto* open = Forms().find<frmManual_Document>(); open && open->loaded()) {
    if (!open->confirm_close()) return false;
  }
  Forms().unload<frmManual_Document>();
  frmManual_Document& f = Forms().get<frmManual_Document>();
  f.Load();
  f.optFornecedor.SetValue(true);
  f.perCliente.SetCode(h.supplier_code);
  f.perCliente.RaiseLookup(ui::kLookupCode);
  // Set before the loop below disables it, so the user cannot switch recalculation back on.
  f.optRecalcular_Itens_NAO.SetValue(true);
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &f.optRecalcular_Itens_NAO, &f.optRecalcular_Itens_SIM, &f.chkAuto_CalculaTotais,
           &f.cmdAdd_Item, &f.cmdAlter_Item, &f.cmdAlter_Remove, &f.cmdExplodir})
    c->SetEnabled(false);
  const std::string code = vb::Left(h.movement_code, 4);
  for (int i = 0; i < f.cboTipoMovimento.ListCount(); ++i) {
    if (vb::Left(f.cboTipoMovimento.List(i), 4) == code) {
      f.cboTipoMovimento.SetListIndex(i);
      break;
    }
  }
  // An entry carries its series key in its last ten characters; the padding is trimmed before the
  // comparison.
  for (int i = 0; i < f.cboSerie.ListCount(); ++i) {
    if (vb::Trim(vb::Right(f.cboSerie.List(i), 10)) == h.series_key) {
      f.cboSerie.SetListIndex(i);
      break;
    }
  }
  f.TabNota.SetTab(2);
  for (const nat::Cls_Nacionalization& line : h.lines)
    f.add_item_row(nationalisation_row(line, h.cfop));
  // Each receipt is reduced to Prod_Pkey, Buoi_Pkey and Qtde_Recebida, which is not the masked
  // quantity the rows show.
  std::vector<Cls_Nacionalization> receipts;
  for (const nat::Cls_Nacionalization& r : h.receipts)
    receipts.push_back({r.Prod_Pkey, r.Buoi_Pkey, "", r.Qtde_Recebida});
  f.Col_Nacionalizacao(std::move(receipts));
  f.Formata_Itens();
  f.CalculaTotais(true);
  f.Show();
  return true;
}

}  // namespace invoicing::manual
