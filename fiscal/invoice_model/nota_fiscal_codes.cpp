// Tax situation codes and IPI, PIS and COFINS rates of an item, chosen among the registers.
#include "fiscal/invoice_model/nota_fiscal_codes.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

#include "core/data/marn_generic_sql.h"
#include "fiscal/invoice_model/nota_fiscal_frame.h"
#include "platform/vb/strings.h"

namespace fiscal::nf {
namespace {

struct CodeColumns {
  const char* history;  // Historicos_Fiscais, for the movement type's and the product's
  const char* moty;     // Moviment_Type, or nullptr
  const char* product;  // Product
};

CodeColumns code_columns(TaxCode code) {
  switch (code) {
    case TaxCode::CstA:
      return {"hifs_trib_situ_a", nullptr, "prod_trib_situ_a"};
    case TaxCode::CstB:
      return {"hifs_trib_situ_b", "moty_sitr_fkey", "prod_trib_situ"};
    case TaxCode::Csosn:
      return {"hifs_cson_fkey", "moty_cson_fkey", "prod_cson_fkey"};
    case TaxCode::CstIpi:
      return {"hifs_csti_fkey", nullptr, "prod_csti_fkey"};
    case TaxCode::CstPis:
      return {"hifs_cstp_fkey", nullptr, "prod_cstp_fkey"};
    case TaxCode::CstCofins:
      return {"hifs_cstc_fkey", nullptr, "prod_cstc_fkey"};
  }
  return {};
}

const std::string& exception_code(TaxCode code, const Cls_NotaFiscal_Item_Ex& ex) {
  switch (code) {
    case TaxCode::CstA:
      return ex.sCST_A;
    case TaxCode::CstB:
      return ex.sCST_B;
    case TaxCode::Csosn:
      return ex.sCSOSN;
    case TaxCode::CstIpi:
      return ex.sCST_IPI;
    case TaxCode::CstPis:
      return ex.sCST_PIS;
    case TaxCode::CstCofins:
      return ex.sCST_COFINS;
  }
  return ex.sCST_A;
}

struct RateColumns {
  const char* history;
  const char* product;
};

RateColumns rate_columns(TaxRate rate) {
  switch (rate) {
    case TaxRate::Ipi:
      return {"hifs_aliquota_ipi", "prod_defa_tax2"};
    case TaxRate::Pis:
      return {"hifs_aliquota_pis", "prod_aliquota_pis"};
    case TaxRate::Cofins:
      return {"hifs_aliquota_cofins", "prod_aliquota_cofins"};
  }
  return {};
}

const std::string& exception_rate(TaxRate rate, const Cls_NotaFiscal_Item_Ex& ex) {
  switch (rate) {
    case TaxRate::Ipi:
      return ex.sIPI_Aliquota;
    case TaxRate::Pis:
      return ex.sPIS_Aliquota;
    case TaxRate::Cofins:
      return ex.sCOFINS_Aliquota;
  }
  return ex.sIPI_Aliquota;
}

db::Value product_column(const ItemSources& s, const char* column) {
  return s.product ? s.product->column(column) : db::Value();
}

std::string product_history(const ItemSources& s, const char* column) {
  return s.product ? history_value(*s.product, column, s.interstate, s.destination_state)
                   : std::string();
}

// A number text cut to two decimals.
std::string cut_two(const std::string& number) {
  if (number.find_first_of("eE") != std::string::npos) {
    const double v = std::trunc(std::strtod(number.c_str(), nullptr) * 100.0) / 100.0;
    return fmt::format("{:.2f}", v);
  }
  const std::size_t dot = number.find('.');
  if (dot == std::string::npos) return number;
  return number.substr(0, dot + 3);
}

}  // namespace

vb::Currency register_rate(const db::Value& value) {
  if (value.is_null() || value.is_empty()) return vb::Currency();
  const std::string text = cut_two(Marn_Generic::SqlNumber(value, 2));
  return vb::Currency::parse(text).value_or(vb::Currency());
}

vb::Currency register_rate(const std::string& text) { return register_rate(db::Value(text)); }

std::string resolve_code(TaxCode code, const ItemSources& s, const Cls_NotaFiscal_Item_Ex& ex,
                         const std::string& current, bool with_moty_step) {
  const CodeColumns c = code_columns(code);
  if (s.moty_history) {
    const db::Value v = s.moty_history->Fields(c.history).Value();
    if (!v.is_null() && !v.is_empty()) return vb::Trim(v.to_text());
  }
  const std::string& given = exception_code(code, ex);
  if (!given.empty()) return given;
  if (with_moty_step && c.moty && s.moty_row) {
    const std::string v = vb::Trim(s.moty_row->Fields(c.moty).Value().text_or_empty());
    if (!v.empty()) return v;
  }
  std::string from_history = product_history(s, c.history);
  if (!from_history.empty()) return from_history;
  if (!vb::Trim(current).empty()) return current;
  return vb::Trim(product_column(s, c.product).text_or_empty());
}

vb::Currency resolve_rate(TaxRate rate, const ItemSources& s, const Cls_NotaFiscal_Item_Ex& ex) {
  const RateColumns c = rate_columns(rate);
  if (s.moty_history) {
    const db::Value v = s.moty_history->Fields(c.history).Value();
    if (!v.is_null() && !v.is_empty()) return register_rate(v);
    return register_rate(product_column(s, c.product));
  }
  const std::string& given = exception_rate(rate, ex);
  if (!given.empty()) return register_rate(given);
  const std::string from_history = product_history(s, c.history);
  if (!from_history.empty()) return register_rate(from_history);
  return register_rate(product_column(s, c.product));
}

ItemSources item_sources(Cls_NotaFiscal& doc, CalculationFrame& frame,
                         const Cls_NotaFiscal_Item& item, bool interstate) {
  ItemSources s;
  s.moty_history = frame.has_hifs ? &frame.hifs : nullptr;
  s.moty_row = &frame.moty;
  s.product = &frame.product_fiscal(doc).product(item.Prod_Pkey());
  s.interstate = interstate;
  s.destination_state = doc.Estado_Destino();
  return s;
}

bool interstate_for_code(const Cls_NotaFiscal& doc) {
  return doc.UF_Origem() != doc.Estado_Destino();
}

bool interstate_for_rate(const Cls_NotaFiscal& doc) {
  return doc.UF_Origem() != vb::UCase(doc.Estado_Destino());
}

bool moty_switch_null_on(const CalculationFrame& frame, const char* column) {
  const db::Value v = frame.moty.Fields(column).Value();
  if (v.is_null() || v.is_empty()) return true;
  return v.to_bool();
}

}  // namespace fiscal::nf
