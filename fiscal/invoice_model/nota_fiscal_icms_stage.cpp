// ICMS stage of the outgoing document's calculation: each item's ICMS rate, base percentage,
// situation codes and substitution settings, chosen from the movement type's fiscal history,
// the item's exception, the product's fiscal histories, the product and the interstate table.
#include <string>

#include "fiscal/invoice_model/nota_fiscal_codes.h"
#include "fiscal/invoice_model/nota_fiscal_frame.h"
#include "fiscal/invoice_model/nota_fiscal_stages.h"
#include "platform/db/connection.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace fiscal {

nf::ProductFiscalCache& CalculationFrame::product_fiscal(Cls_NotaFiscal& doc) {
  if (!fiscal_products && doc.Product_Facts() &&
      doc.Product_Facts()->moty_pkey() == doc.Moty_Pkey())
    fiscal_products = doc.Product_Facts();
  if (!fiscal_products) {
    db::Connection& c = connection ? *connection : doc.Item_Document()->connection();
    fiscal_products = std::make_shared<nf::ProductFiscalCache>(c, doc.Moty_Pkey(), &queries);
  }
  return *fiscal_products;
}

namespace nf {
namespace {

using Money = vb::Currency;

const Money kHundred = Money::from_units(100);

// The document's interstate rate and base percentage, used when no register gives one.
struct InterstateDefaults {
  Money rate;
  Money base;
};

InterstateDefaults interstate_defaults(Cls_NotaFiscal& doc, CalculationFrame& frame) {
  if (frame.Emitente_Simples) return {};
  db::Connection& c = frame.connection ? *frame.connection : doc.Item_Document()->connection();
  ++frame.queries;
  // The pair's general row (no NCM) first; the document's rate does not depend on an NCM.
  db::Recordset rs = c.open(
      "SELECT alqit_aliquota FROM Aliquota_Interestadual"
      " WHERE alqit_uf_origem = $1::citext AND alqit_uf_destino = $2::citext"
      " ORDER BY (alqit_ncm <> ''), alqit_id LIMIT 1",
      {db::Value(doc.UF_Origem()), db::Value(doc.Estado_Destino())});
  InterstateDefaults d;
  d.rate = rs.EOF_() ? Money() : register_rate(rs.Fields(0).Value());
  d.base = kHundred;
  return d;
}

bool reduced_origin(const std::string& cst_a) {
  return cst_a == "1" || cst_a == "2" || cst_a == "3" || cst_a == "8";
}

// The local path: the movement type forces the internal rate (an empty switch does too) or the
// buyer is not a contributor.
bool local_path(const CalculationFrame& frame) {
  const db::Value force = frame.moty.Fields("moty_force_icms_local").Value();
  const bool forced = force.is_null() || force.is_empty() || force.to_bool();
  return forced || frame.bNao_Contribuinte_ICMS;
}

bool history_has(const CalculationFrame& frame, const char* column) {
  if (!frame.has_hifs) return false;
  const db::Value v = frame.hifs.Fields(column).Value();
  return !v.is_null() && !v.is_empty();
}

Money history_rate(const CalculationFrame& frame, const char* column) {
  return register_rate(frame.hifs.Fields(column).Value());
}

void set_service(Cls_NotaFiscal_Item& item) {
  item.ICMS_Aliquota(Money());
  item.ICMS_BaseCalculo_Aliquota(Money());
  item.IVA_Aliquota(Money());
  item.Situacao_Tributaria_A("0");
  item.Situacao_Tributaria_B("41");
  item.CSOSN("400");
}

Money choose_rate(const CalculationFrame& frame, const ProductFiscal& product,
                  const Cls_NotaFiscal_Item& item, bool local, bool interstate,
                  const std::string& destination, const InterstateDefaults& defaults) {
  const std::string& given = item.MOTY_Excecoes.sICMS_Aliquota;
  const Money product_rate = register_rate(product.column("prod_defa_tax1"));
  if (local) return given.empty() ? product_rate : register_rate(given);
  auto interstate_fallback = [&] {
    return reduced_origin(item.Situacao_Tributaria_A()) ? Money::from_units(4) : defaults.rate;
  };
  if (frame.has_hifs) {
    if (history_has(frame, "hifs_icms")) return history_rate(frame, "hifs_icms");
    if (!given.empty()) return register_rate(given);
    return interstate ? interstate_fallback() : product_rate;
  }
  if (!given.empty()) return register_rate(given);
  const std::string from_history = history_value(product, "hifs_icms", interstate, destination);
  if (!from_history.empty()) return register_rate(from_history);
  return interstate ? interstate_fallback() : product_rate;
}

Money choose_base(const CalculationFrame& frame, const ProductFiscal& product,
                  const Cls_NotaFiscal_Item& item, bool local, bool interstate,
                  const std::string& destination, const InterstateDefaults& defaults) {
  const std::string& given = item.MOTY_Excecoes.sICMS_Base;
  const Money product_base = register_rate(product.column("prod_defa_tax1_base"));
  if (local) return given.empty() ? product_base : register_rate(given);
  if (history_has(frame, "hifs_base_icms")) return history_rate(frame, "hifs_base_icms");
  if (!given.empty()) return register_rate(given);
  const std::string from_history =
      history_value(product, "hifs_base_icms", interstate, destination);
  if (!from_history.empty()) return register_rate(from_history);
  return interstate ? defaults.base : product_base;
}

// The deferred share of a CST 51 item, in percent: the movement type's history, else the
// product's, else the whole ICMS.
double deferral_share(const CalculationFrame& frame, const ProductFiscal& product, bool interstate,
                      const std::string& destination) {
  constexpr const char* kColumn = "hifs_icms_perc_diferimento";
  if (history_has(frame, kColumn))
    return CalculationFrame::register_number(frame.hifs.Fields(kColumn).Value());
  const std::string from_history = history_value(product, kColumn, interstate, destination);
  return from_history.empty() ? 100 : CalculationFrame::register_number(db::Value(from_history));
}

// Rate, base percentage and the three situation codes of one goods item.
void choose_icms(Cls_NotaFiscal& doc, CalculationFrame& frame, Cls_NotaFiscal_Item& item,
                 const ProductFiscal& product, const InterstateDefaults& defaults) {
  const bool local = local_path(frame);
  const bool interstate = interstate_for_rate(doc);
  const std::string& destination = doc.Estado_Destino();
  item.ICMS_Aliquota(choose_rate(frame, product, item, local, interstate, destination, defaults));
  item.ICMS_BaseCalculo_Aliquota(
      choose_base(frame, product, item, local, interstate, destination, defaults));

  const ItemSources codes = item_sources(doc, frame, item, interstate_for_code(doc));
  const Cls_NotaFiscal_Item_Ex& ex = item.MOTY_Excecoes;
  item.Situacao_Tributaria_A(
      resolve_code(TaxCode::CstA, codes, ex, item.Situacao_Tributaria_A(), false));
  item.Situacao_Tributaria_B(
      resolve_code(TaxCode::CstB, codes, ex, item.Situacao_Tributaria_B(), false));
  item.CSOSN(resolve_code(TaxCode::Csosn, codes, ex, item.CSOSN(), false));

  // A CST 51 item keeps its rate: the history's deferred share, else the whole, is deferred.
  if (item.Situacao_Tributaria_B() == "51")
    item.ICMS_pDif(deferral_share(frame, product, interstate, destination));
}

// A substitution switch of a fiscal history row; a NULL one is a register fault that ends the
// calculation.
bool st_switch(const db::Value& v, const char* column) {
  if (v.is_null() || v.is_empty())
    throw vb::RuntimeError(vb::kInvalidUseOfNull,
                           std::string("O histórico fiscal não informa ") + column + ".");
  return v.to_bool();
}

template <class Read>
void apply_st_switches(Cls_NotaFiscal_Item& item, Read&& read) {
  item.Calcular_ICMS_ST_Padrao(st_switch(read("hifs_icms_st_padrao"), "hifs_icms_st_padrao"));
  item.Calcular_ICMS_ST_Padrao_Ignorar_IVA_Ajustado(
      st_switch(read("hifs_icms_st_ignorar_iva_ajustado"), "hifs_icms_st_ignorar_iva_ajustado"));
  item.Calcular_ICMS_ST_Diferencial(
      st_switch(read("hifs_icms_st_diferencial"), "hifs_icms_st_diferencial"));
  static constexpr const char* kVariants[] = {"hifs_icms_st_diferencial_com_base_ajustada",
                                              "hifs_icms_st_diferencial_com_base_ajustada_2",
                                              "hifs_icms_st_diferencial_com_base_ajustada_3",
                                              "hifs_icms_st_diferencial_com_base_ajustada_4"};
  item.Calcular_ICMS_ST_Diferencial_Especial_1(st_switch(read(kVariants[0]), kVariants[0]));
  item.Calcular_ICMS_ST_Diferencial_Especial_2(st_switch(read(kVariants[1]), kVariants[1]));
  item.Calcular_ICMS_ST_Diferencial_Especial_3(st_switch(read(kVariants[2]), kVariants[2]));
  item.Calcular_ICMS_ST_Diferencial_Especial_4(st_switch(read(kVariants[3]), kVariants[3]));
  item.Calcular_ICMS_ST_Padrao_Ignorar_Reducao_Base_ICMS(
      st_switch(read("hifs_icms_st_ignorar_reducao_icms"), "hifs_icms_st_ignorar_reducao_icms"));
  item.ICMS_ST_BaseCalculo_Aliquota(register_rate(read("hifs_icms_st_base_icms")).to_double());
}

// The substitution settings of one item.
void choose_substitution(Cls_NotaFiscal& doc, CalculationFrame& frame, Cls_NotaFiscal_Item& item) {
  // The exception map already gave this item its settings.
  if (item.Foi_Aplicada_Excecao_Em_Moty()) return;
  const ProductFiscal& product = frame.product_fiscal(doc).product(item.Prod_Pkey());
  if (frame.has_hifs) {
    apply_st_switches(item, [&](const char* c) { return frame.hifs.Fields(c).Value(); });
    const db::Value iva = frame.hifs.Fields("hifs_iva").Value();
    if (!iva.is_null() && !iva.is_empty()) {
      item.IVA_Aliquota(register_rate(iva));
    } else {
      // The product's own margin, exact to four decimals on this path.
      const db::Value own = product.column("prod_perc_iva");
      item.IVA_Aliquota(own.is_null() || own.is_empty() ? Money() : own.to_currency());
    }
    return;
  }
  const Money own_iva = register_rate(product.column("prod_perc_iva"));
  item.IVA_Aliquota(own_iva);
  if (own_iva > Money()) item.Calcular_ICMS_ST_Padrao(true);
  const ProductHistoryRow* row =
      substitution_history(product, interstate_for_code(doc), doc.Estado_Destino());
  if (!row) return;
  apply_st_switches(item, [&](const char* c) { return row->column(c); });
  const Money iva = register_rate(row->column("hifs_iva"));
  if (iva > Money()) item.IVA_Aliquota(iva);
}

}  // namespace

void icms_stage(Cls_NotaFiscal& doc, CalculationFrame& frame) {
  if (!frame.moty_calc_icms) return;
  // Abroad the items keep the ICMS their caller gave them.
  if (vb::UCase(doc.Estado_Destino()) == "EX") return;
  const long count = doc.Count();
  if (count == 0) return;
  if (frame.bReajustar_ICMS) {
    const InterstateDefaults defaults = interstate_defaults(doc, frame);
    for (long i = 1; i <= count; ++i) {
      Cls_NotaFiscal_Item& item = *doc.Item(i);
      const ProductFiscal& product = frame.product_fiscal(doc).product(item.Prod_Pkey());
      const db::Value service = product.column("prod_service");
      if (!service.is_null() && !service.is_empty() && service.to_bool()) {
        set_service(item);
        continue;
      }
      choose_icms(doc, frame, item, product, defaults);
    }
  }
  if (frame.moty_calc_subst_trib) {
    for (long i = 1; i <= count; ++i) choose_substitution(doc, frame, *doc.Item(i));
  }
}

}  // namespace nf
}  // namespace fiscal
