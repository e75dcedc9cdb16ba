// Apportionment and closing stages of the outgoing document's calculation: the document's
// amounts shared over the items, the other taxes and withholdings with their memo entries, the
// ICMS relief and free-zone switches, the fiscal histories' memo entries, the CFOPs and the
// IBS/CBS classification. Every memo entry of a calculated document is added here, in the order
// the steps run.
#include <cmath>
#include <vector>

#include "core/data/recordset_fields.h"
#include "fiscal/invoice_model/nota_fiscal_apportion.h"
#include "fiscal/invoice_model/nota_fiscal_cfop.h"
#include "fiscal/invoice_model/nota_fiscal_frame.h"
#include "fiscal/invoice_model/nota_fiscal_ibscbs_class.h"
#include "fiscal/invoice_model/nota_fiscal_memo.h"
#include "fiscal/invoice_model/nota_fiscal_product_history.h"
#include "fiscal/invoice_model/nota_fiscal_relief.h"
#include "fiscal/invoice_model/nota_fiscal_stages.h"
#include "fiscal/invoice_model/nota_fiscal_withholding.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace fiscal::nf {
namespace {

using Money = vb::Currency;

// A column of the movement type that the step cannot do without: NULL ends the calculation.
db::Value required(const CalculationFrame& frame, const char* column) {
  db::Value v = frame.moty.Fields(column).Value();
  if (v.is_null()) {
    throw vb::RuntimeError(
        vb::kInvalidUseOfNull,
        "Tipo de movimento " + frame.moty_text("moty_pkey") + " sem valor em " + column);
  }
  return v;
}

std::vector<Money> item_values(const Cls_NotaFiscal& doc) {
  std::vector<Money> values;
  values.reserve(doc.Count());
  for (long i = 1; i <= doc.Count(); ++i) {
    const auto& item = doc.Item(i);
    values.push_back(item->Total_Produto() + item->Total_Servico());
  }
  return values;
}

HistoryCfop history_cfop(const ProductHistoryRow& row) {
  HistoryCfop h;
  h.hifs_id = std::to_string(row.hifs_id);
  h.uso = row.uso;
  h.alternativo = row.column("hifs_cfop_alternativo").text_or_empty();
  h.desc = row.column("hifs_cfop_desc").text_or_empty();
  h.outs = row.column("hifs_cfop_outs").text_or_empty();
  h.outs_desc = row.column("hifs_cfop_outs_desc").text_or_empty();
  return h;
}

Destination destination_of(const Cls_NotaFiscal& doc) {
  return Destination::of(doc.Estado_Destino(), doc.UF_Origem(), doc.Pais_Destino());
}

// The document's services and goods values after each item's unconditional discount, on
// which the other taxes fall.
struct NetTotals {
  Money servico, produto;
};
NetTotals net_totals(const Cls_NotaFiscal& doc) {
  NetTotals t;
  for (long i = 1; i <= doc.Count(); ++i) {
    const auto& item = doc.Item(i);
    if (item->IsService())
      t.servico += item->Total_Servico() - item->Desconto_Rateado();
    else
      t.produto += item->Total_Produto() - item->Desconto_Rateado();
  }
  return t;
}

// The movement type's other taxes, each a record and, when withheld, a memo entry.
void other_taxes(Cls_NotaFiscal& doc, CalculationFrame& frame) {
  const db::Value keys[] = {frame.moty.Fields("moty_fonte_1_taxd_fkey").Value(),
                            frame.moty.Fields("moty_fonte_2_taxd_fkey").Value(),
                            frame.moty.Fields("moty_fonte_3_taxd_fkey").Value(),
                            frame.moty.Fields("moty_fonte_4_taxd_fkey").Value()};
  bool any = false;
  for (const auto& k : keys) any = any || !k.text_or_empty().empty();
  if (!any) return;
  ++frame.queries;
  const auto rows = read_other_tax_rows(*frame.connection, keys);
  const NetTotals net = net_totals(doc);
  for (const auto& row : rows) {
    const Cls_NotaFiscal_Taxes tax = other_tax(row, net.servico, net.produto);
    if (tax.Tax_Fonte_Valor > Money() && !row.hifs_id.empty()) {
      doc.Adicionar_Memo_Valor(row.hifs_id, tax.Tax_Fonte_Perc, tax.Tax_Fonte_Valor);
    }
    doc.Add_Other_Taxes(tax);
  }
}

// Withheld PIS, COFINS and CSLL: the movement type's rate and the document's value under the
// movement type's history for each.
void withholding_memos(Cls_NotaFiscal& doc, const CalculationFrame& frame) {
  struct Withholding {
    Money value;
    const char* hifs;
    const char* rate;
  };
  const Withholding list[] = {
      {doc.PIS_Valor_Retido_Fonte(), "moty_fonte_pis_hifs_id", "moty_fonte_pis_aliq"},
      {doc.COFINS_Valor_Retido_Fonte(), "moty_fonte_cofins_hifs_id", "moty_fonte_cofins_aliq"},
      {doc.CSLL_Valor_Retido_Fonte(), "moty_fonte_csll_hifs_id", "moty_fonte_csll_aliq"}};
  for (const auto& w : list) {
    const std::string hifs = frame.moty_text(w.hifs);
    if (w.value <= Money() || hifs.empty()) continue;
    doc.Adicionar_Memo_Valor(hifs, required(frame, w.rate).to_double(), w.value);
  }
}

void withheld_iss_observation(Cls_NotaFiscal& doc, const CalculationFrame& frame) {
  std::string text = frame.moty_text("moty_issqn_retido_fonte_memo");
  if (text.empty() || doc.ISS_Valor_Retido_Fonte() <= Money()) return;
  const double position = required(frame, "moty_issqn_retido_fonte_memo_pos").to_double();
  doc.Adicionar_Memo_Observacao(text, static_cast<int>(std::floor(position)));
}

}  // namespace

void apportionment_stage(Cls_NotaFiscal& doc, CalculationFrame& frame) {
  const long count = doc.Count();
  const Money total = doc.Total_Produto() + doc.Total_Servico();
  std::vector<Money> frete, despesas, seguro, desconto;
  if (total > Money()) {
    const auto values = item_values(doc);
    frete = apportion(values, total, doc.Frete_Valor());
    despesas = apportion(values, total, doc.Despesas_Acessorias_Valor());
    seguro = apportion(values, total, doc.Seguro_Valor());
    desconto = apportion(values, total, doc.Desconto_Nota_Valor());
  }
  for (long i = 1; i <= count; ++i) {
    Cls_NotaFiscal_Item& item = *doc.Item(i);
    if (total > Money()) {
      const std::size_t k = static_cast<std::size_t>(i - 1);
      item.Desconto_Rateado(desconto[k]);
      item.Frete_Rateado(frete[k]);
      item.Despesas_Acessorias_Rateado(despesas[k]);
      item.Seguro_Rateado(seguro[k]);
    }
    item.MOTY_FRETE_na_Base_ICMS(required(frame, "moty_frete_icms").to_bool());
    item.MOTY_FRETE_na_Base_IPI(required(frame, "moty_frete_ipi").to_bool());
    item.MOTY_IPI_Base_Frete_Informado(frame.moty_flag("moty_ipi_base_frete_informado"));
    item.MOTY_Calcular_ICMS_Subst_Trib(required(frame, "moty_calc_subst_trib").to_bool());
    item.Moty_Pkey(core::text_of(frame.moty, "moty_pkey"));
    item.UF_Destino(doc.Estado_Destino());
    item.UF_Origem(doc.UF_Origem());
  }
}

void withholding_stage(Cls_NotaFiscal& doc, CalculationFrame& frame) {
  other_taxes(doc, frame);
  withholding_memos(doc, frame);
  apply_icms_relief(doc, frame);
  apply_free_zone_discounts(doc, frame);
  withheld_iss_observation(doc, frame);
  if (frame.has_hifs) doc.Adicionar_Memo_Historico(frame.hifs_text("hifs_id"));
  for (long i = 1; i <= doc.Count(); ++i) {
    const auto& ex = doc.Item(i)->MOTY_Excecoes;
    if (!ex.sHistorico.empty()) doc.Adicionar_Memo_Historico(ex.sHifs_Pkey);
  }
}

void cfop_stage(Cls_NotaFiscal& doc, CalculationFrame& frame) {
  const Destination to = destination_of(doc);
  const MovementCfop moty = MovementCfop::of(frame.moty);
  const auto add_memo = [&doc](const std::string& hifs) { doc.Adicionar_Memo_Historico(hifs); };
  for (long i = 1; i <= doc.Count(); ++i) {
    Cls_NotaFiscal_Item& item = *doc.Item(i);
    std::vector<HistoryCfop> histories;
    if (moty.venda) {
      for (const auto& row : frame.product_fiscal(doc).product(item.Prod_Pkey()).histories) {
        histories.push_back(history_cfop(row));
      }
    }
    product_history_cfop(item, moty, to, histories, add_memo);
  }
  if (frame.has_hifs) {
    HistoryCfop h;
    h.alternativo = frame.hifs_text("hifs_cfop_alternativo");
    h.desc = frame.hifs_text("hifs_cfop_desc");
    h.outs = frame.hifs_text("hifs_cfop_outs");
    h.outs_desc = frame.hifs_text("hifs_cfop_outs_desc");
    for (long i = 1; i <= doc.Count(); ++i) movement_history_cfop(*doc.Item(i), h, to);
  }
  for (long i = 1; i <= doc.Count(); ++i) exception_cfop(*doc.Item(i), to);
}

void site_history_and_ibscbs_stage(Cls_NotaFiscal& doc, CalculationFrame& frame) {
  if (!frame.site_hifs.empty()) doc.Adicionar_Memo_Historico(frame.site_hifs);

  const MovementIbsCbs moty = MovementIbsCbs::of(frame.moty);
  IbsCbsRegisters registers(*frame.connection, frame.item_document);
  // The products' and classifications' rows of the whole document, one query each.
  std::vector<std::string> products, classes;
  for (long i = 1; i <= doc.Count(); ++i) products.push_back(doc.Item(i)->Prod_Pkey());
  registers.load_products(products);
  for (const auto& prod : products) {
    classes.push_back(moty.class_trib.empty() ? registers.product(prod).class_trib
                                              : moty.class_trib);
  }
  registers.load_classifications(classes);
  for (long i = 1; i <= doc.Count(); ++i) classify_ibscbs(*doc.Item(i), moty, registers);
  frame.queries += registers.queries();
}

}  // namespace fiscal::nf
