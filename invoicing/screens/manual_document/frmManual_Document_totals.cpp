// CalculaTotais: the document recomputed from the header and the item grid through the invoice
// model; the rows are rewritten when they are to be recalculated, else summed as they stand.
// Each row is written back from its own model item, so rows of one product keep their taxes.
#include <cmath>
#include <set>

#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "invoicing/manual_document/manual_document_store.h"
#include "invoicing/manual_document/manual_document_ui.h"
#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "platform/ui/busy_pointer.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace invoicing {

using namespace manual;
using Money = vb::Currency;

namespace {

Money money(double v) { return Money::from_double(v); }
// A number at two decimals, cut as the screen reads it.
Money money2(double v) { return Money::from_double(std::trunc(v * 100 + 1e-7) / 100); }

// The discount the products' sum shows against their list prices. The stand-alone window
// compares the smaller sum with the larger, so the share is never negative.
double discount_share(Money list_sum, Money products_sum, bool standalone) {
  const double g = list_sum.to_double(), t = products_sum.to_double();
  if (!standalone) return g > 0 ? (g - t) * 100 / g : 0.0;
  if (g >= t) return g > 0 ? 100 - t * 100 / g : 0.0;
  return t > 0 ? 100 - g * 100 / t : 0.0;
}

void set_money(ui::ReportRecord& r, int column, Money v) {
  r.Item(column).SetValue(v);
  r.Item(column).SetCaption(currency(v));
}
void set_rate(ui::ReportRecord& r, int column, double v) {
  r.Item(column).SetValue(v);
  r.Item(column).SetCaption(rate_text(v));
}
void set_text(ui::ReportRecord& r, int column, const std::string& v) {
  r.Item(column).SetValue(v);
  r.Item(column).SetCaption(v);
}

// Writes an item's computed taxes back into its row.
void write_back(ui::ReportRecord& r, fiscal::Cls_NotaFiscal_Item& i) {
  if (!i.CFOP().empty()) set_text(r, kCFOP, i.CFOP());
  set_rate(r, kICMS, i.ICMS_Aliquota().to_double());
  set_rate(r, kBC, i.ICMS_BaseCalculo_Aliquota().to_double());
  set_money(r, kValorBCICMS, i.ICMS_Valor_Base());
  set_money(r, kValorICMS, i.ICMS_Valor());
  set_rate(r, kIPI, i.IPI_Aliquota().to_double());
  set_money(r, kValorBCIPI, i.IPI_Valor_Base());
  set_money(r, kValorIPI, i.IPI_Valor());
  set_rate(r, kISS, i.ISS_Aliquota().to_double());
  set_text(r, kSTA, i.Situacao_Tributaria_A());
  set_text(r, kSTB, i.Situacao_Tributaria_B());
  set_text(r, kCSOSN, i.CSOSN());
  set_text(r, kCSTIPI, i.CST_IPI());
  set_text(r, kCENQIPI, i.CENQ_IPI());
  set_text(r, kCSTPIS, i.CST_PIS());
  set_text(r, kCSTCOFINS, i.CST_COFINS());
  set_rate(r, kPIS, i.PIS_Aliquota().to_double());
  set_money(r, kValorBCPIS, i.PIS_Valor_Base());
  set_money(r, kValorPIS, i.PIS_Valor());
  set_rate(r, kCOFINS, i.COFINS_Aliquota().to_double());
  set_money(r, kValorBCCOFINS, i.COFINS_Valor_Base());
  set_money(r, kValorCOFINS, i.COFINS_Valor());
  set_rate(r, kMVA, i.IVA_Aliquota().to_double());
  set_money(r, kBaseST, i.ICMS_Valor_Base_Subst_Tributaria());
  set_money(r, kValorST, i.ICMS_Valor_Subst_Tributaria());
  set_money(r, kISSQNFonte, i.ISS_Valor_Retido_Fonte());
  set_money(r, kPISFonte, i.PIS_Valor_Retido_Fonte());
  set_money(r, kCOFINSFonte, i.COFINS_Valor_Retido_Fonte());
  set_money(r, kCSLLFonte, i.CSLL_Valor_Retido_Fonte());
}

// The row sums the panels show.
struct Sums {
  Money products, services, list, icms_base, icms, st_base, st, ipi_base, ipi, iss_base, iss,
      pis_base, pis, cofins_base, cofins, iss_ret, pis_ret, cofins_ret, csll_ret;
  double quantity = 0;
};

}  // namespace

void frmManual_Document::CalculaTotais(bool bRecarregar_Parcelamentos) {
  const ui::BusyPointer busy;
  Zerar_Totais();
  const auto cell = [](const ui::ReportRecord& r, int c) { return number_of(r.Item(c).Value()); };
  const int count = rptItens.Records().Count();
  const std::string moty = moviment_type_key();
  const bool has_type = cboTipoMovimento.ListIndex() != -1;
  const bool standalone = variant().totals_by_register;
  fiscal::Cls_NotaFiscal doc;
  bool calculated = false;
  if (optRecalcular_Itens_SIM.Value() && has_type && count > 0) {
    doc.Moty_Pkey(moty);
    doc.Estado_Destino(cboDeli_Stat.Text());
    doc.Pais_Destino(txtDeli_Country.Text());
    doc.Frete_Valor(money(txtFrete.Value()));
    doc.Seguro_Valor(money(txtInsu_Valo.Value()));
    doc.Despesas_Acessorias_Valor(money(txtDespesas_Acessorias.Value()));
    doc.Desconto_Nota_Valor(money(txtDisc_Valo.Value()));
    const std::string recipient = recipient_key();
    if (optFornecedor.Value()) {
      doc.Dist_Pkey(recipient);
    } else {
      doc.Cust_Pkey(recipient);
    }
    for (int r = 0; r < count; ++r) {
      const ui::ReportRecord& row = rptItens.Records().Record(r);
      auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
      item->Prod_Pkey(vb::Trim(row.Item(kProdPkey).Value().text_or_empty()));
      item->ICMS_Aliquota(money(cell(row, kICMS)));
      item->ICMS_BaseCalculo_Aliquota(money(cell(row, kBC)));
      item->IPI_Aliquota(money(cell(row, kIPI)));
      item->ISS_Aliquota(money(cell(row, kISS)));
      item->Quantidade(money(cell(row, kQtde)));
      item->Unitario(cell(row, kUnitario));
      item->Situacao_Tributaria_A(vb::Trim(row.Item(kSTA).Value().text_or_empty()));
      item->Situacao_Tributaria_B(vb::Trim(row.Item(kSTB).Value().text_or_empty()));
      item->CSOSN(vb::Trim(row.Item(kCSOSN).Value().text_or_empty()));
      item->Soma_No_Total_NF(cell(row, kSomaNota) != 2);
      if (standalone) {
        // The rates the grid holds stand: the engine does not look PIS and COFINS up again.
        item->IVA_Aliquota(money(cell(row, kMVA)));
        item->PIS_Aliquota(money(cell(row, kPIS)));
        item->COFINS_Aliquota(money(cell(row, kCOFINS)));
        item->Situacao_Tributaria_A(vb::Left(item->Situacao_Tributaria_A(), 1));
        item->Situacao_Tributaria_B(vb::Left(item->Situacao_Tributaria_B(), 2));
      }
      doc.Add_Item(item);
    }
    const bool non_contributor = !standalone && !optFornecedor.Value() &&
                                 customer(recipient).value_or(Party{}).final_consumer;
    try {
      doc.CalculateBuffer(false, non_contributor, recipient, Total_Duplicatas_Mes(), !standalone,
                          branch_code());
      calculated = true;
    } catch (const vb::RuntimeError& e) {
      // An unknown movement type leaves the items as they are: they are summed below.
      if (e.number() != fiscal::Cls_NotaFiscal::kErroTipoMovimento) throw;
    }
    if (calculated) {
      for (int r = 0; r < count; ++r) write_back(rptItens.Records().Record(r), *doc.Item(r + 1));
    }
  }
  // Kept by hand, every row counts and goods and services are told apart by the register.
  const bool by_hand = standalone && !calculated && optRecalcular_Itens_NAO.Value();
  std::map<std::string, SaveProduct> registered;
  if (by_hand) {
    std::set<std::string> keys;
    for (int r = 0; r < count; ++r)
      keys.insert(vb::Trim(rptItens.Records().Record(r).Item(kProdPkey).Value().text_or_empty()));
    registered = save_products(keys, "");
  }
  Sums s;
  for (int r = 0; r < count; ++r) {
    const ui::ReportRecord& row = rptItens.Records().Record(r);
    s.quantity += cell(row, kQtde);
    const Money total = money(cell(row, kTotal));
    // The list price column holds the unit price: the row is worth it times its quantity.
    s.list += Money::from_double(cell(row, kListPrice) * cell(row, kQtde));
    if (by_hand) {
      const auto p = registered.find(vb::Trim(row.Item(kProdPkey).Value().text_or_empty()));
      (p != registered.end() && p->second.service ? s.services : s.products) += total;
    } else if (cell(row, kSomaNota) != 2) {
      s.products += total;
    }
    s.icms_base += money(cell(row, kValorBCICMS));
    s.icms += money(cell(row, kValorICMS));
    s.st_base += money(cell(row, kBaseST));
    s.st += money(cell(row, kValorST));
    s.ipi_base += money(cell(row, kValorBCIPI));
    s.ipi += money(cell(row, kValorIPI));
    s.pis_base += money(cell(row, kValorBCPIS));
    s.pis += money(cell(row, kValorPIS));
    s.cofins_base += money(cell(row, kValorBCCOFINS));
    s.cofins += money(cell(row, kValorCOFINS));
    s.iss_ret += money(cell(row, kISSQNFonte));
    s.pis_ret += money(cell(row, kPISFonte));
    s.cofins_ret += money(cell(row, kCOFINSFonte));
    s.csll_ret += money(cell(row, kCSLLFonte));
  }
  if (calculated) {
    s.iss_base = doc.Base_ISS_Valor();
    s.iss = doc.ISS_Valor();
    s.services = doc.Total_Servico();
  } else if (by_hand) {
    // The grid has no ISS amounts: the last calculated ones stay.
    s.iss_base = document_sums_.iss_base;
    s.iss = document_sums_.iss;
    s.products += s.services;
  }
  panQtde.SetCaption(std::to_string(count));
  panTotalProdutos.SetCaption(standard(s.products.to_double()));
  panDesconto.SetCaption(standard(discount_share(s.list, s.products, standalone)));
  panICMS_Base.SetCaption(standard(s.icms_base.to_double()));
  panICMS_Valor.SetCaption(standard(s.icms.to_double()));
  panICMS_ST_Base.SetCaption(standard(s.st_base.to_double()));
  panICMS_ST_Valor.SetCaption(standard(s.st.to_double()));
  panIPI_Base.SetCaption(standard(s.ipi_base.to_double()));
  panIPI_Valor.SetCaption(standard(s.ipi.to_double()));
  panISS_Base.SetCaption(standard(s.iss_base.to_double()));
  panISS_Valor.SetCaption(standard(s.iss.to_double()));
  panPIS_Base.SetCaption(standard(s.pis_base.to_double()));
  panPIS_Valor.SetCaption(standard(s.pis.to_double()));
  panCOFINS_Base.SetCaption(standard(s.cofins_base.to_double()));
  panCOFINS_Valor.SetCaption(standard(s.cofins.to_double()));
  panISSQN_Retido_Fonte.SetCaption(standard(s.iss_ret.to_double()));
  panPIS_Retido_Fonte.SetCaption(standard(s.pis_ret.to_double()));
  panCOFINS_Retido_Fonte.SetCaption(standard(s.cofins_ret.to_double()));
  panCSLL_Retido_Fonte.SetCaption(standard(s.csll_ret.to_double()));
  panTotalProdutosNota.SetCaption(standard((s.products - s.services).to_double()));
  panTotalServicosNota.SetCaption(standard(s.services.to_double()));
  // The document total always follows the rows: products, IPI and ICMS-ST with the header's
  // freight, insurance and expenses, less its discount.
  document_total_ = s.products + s.ipi + s.st + money(txtFrete.Value()) +
                    money(txtInsu_Valo.Value()) + money(txtDespesas_Acessorias.Value()) -
                    money(txtDisc_Valo.Value());
  txtTotalNota.SetText(standard(document_total_.to_double()));
  ipi_base_ = s.ipi_base;
  ipi_value_ = s.ipi;
  icms_st_value_ = s.st;
  document_sums_ = {s.products, s.services, s.icms_base, s.icms, s.st_base, s.st,
                    s.ipi_base, s.ipi,      s.iss_base,  s.iss,  s.pis,     s.cofins};
  withheld_ = {s.iss_ret, s.pis_ret, s.cofins_ret, s.csll_ret, s.pis_base, s.cofins_base};
  panDesconto_Orgaos_Publicos.SetCaption(
      standard(calculated && doc.Desconto_ICMS() > Money() ? doc.Desconto_ICMS().to_double() : 0));
  if (bRecarregar_Parcelamentos) {
    if (optInstPredefinida.Value()) {
      Gerar_Parcelas(perInstallmenting.Code().empty()
                         ? std::string()
                         : Session().CompanyCode + vb::Trim(perInstallmenting.Code()));
    } else {
      optInstCustomizada_Click();
    }
  }
  if (standalone) take_withholding_off_first_instalment();
}

// The PIS, COFINS and CSLL withheld at source come off the first instalment when the
// instalments would otherwise cover more than the document less what is withheld.
void frmManual_Document::take_withholding_off_first_instalment() {
  const Money w = withheld_.pis + withheld_.cofins + withheld_.csll;
  if (w <= Money() || rptDuplicatas.Records().Count() == 0) return;
  Money sum;
  for (int r = 0; r < rptDuplicatas.Records().Count(); ++r)
    sum += money2(number_of(rptDuplicatas.Records().Record(r).Item(2).Value()));
  if (sum <= document_total_ - w) return;
  ui::ReportRecord& first = rptDuplicatas.Records().Record(0);
  const Money value = money2(number_of(first.Item(2).Value())) - w;
  first.Item(2).SetValue(value);
  first.Item(2).SetCaption(currency(value));
}

void frmManual_Document::txtFrete_LostFocus() { CalculaTotais(true); }
void frmManual_Document::txtInsu_Valo_LostFocus() { CalculaTotais(true); }
void frmManual_Document::txtDespesas_Acessorias_LostFocus() { CalculaTotais(true); }
void frmManual_Document::txtDisc_Valo_LostFocus() { CalculaTotais(true); }

}  // namespace invoicing
