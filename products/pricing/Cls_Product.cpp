/*
 * Evaluates price formulas, hands cost and price changes to the log writers and reads purchase
 * prices back. Everything but the formula works on the session's connection, so a session must be
 * open. Some strings passed by reference are results as well: the formula, the log source and the
 * invoice code change in the caller's hands.
 */
#include "products/pricing/Cls_Product.h"

#include "core/session/session_context.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "products/pricing/product_keys.h"
#include "products/store/price_logs.h"
#include "products/store/product_history_store.h"

namespace products {

double Cls_Product::Resolver_Formula(const core::PriceFormulaValues& dictionary,
                                     std::string& formula, std::string_view picture) {
  const vb::Currency value = core::evaluate_price_formula(formula, dictionary);
  // Must follow the evaluation, since it overwrites the caller's formula with the substituted
  // text.
  formula = core::substitute_price_formula(formula, dictionary);
  // The picture's own rounding first, then the decimals beyond the second are cut. The
  // formatted text is read in the regional form it was written in (thousands marks dropped).
  const std::string shown = vb::Format(db::Value(value), picture);
  const std::optional<vb::Currency> read = vb::parse_currency(shown);
  if (!read) {
    throw vb::RuntimeError(core::kPriceFormulaError,
                           "Erro na fórmula: o formato \"" + std::string(picture) +
                               "\" não produz um número (" + shown + ")",
                           "Cls_Product.Resolver_Formula");
  }
  // The picture can decide the cent: 2.3456 under "0.000" reads back as 2.346 and is cut to 2.34,
  // while "0.00" already rounds it to 2.35.
  return cut_to_cents(*read).to_double();
}

std::string Cls_Product::Next_Generated_Key() {
  return next_generated_product_key(Session().Connection());
}

void Cls_Product::Gerar_Log_Custo_Reposicao(const std::string& product, double cost,
                                            std::string& source, const std::string& notes) {
  // Written back to the caller, who then holds the source exactly as it was logged.
  source = log_source(source);
  write_cost_logs(Session().Connection(), {{product, vb::Currency::from_double(cost)}}, source,
                  notes);
}

void Cls_Product::Gerar_Log_Preco_Venda(const std::string& product, double price, int list,
                                        std::string& source, const std::string& notes) {
  source = log_source(source);
  write_price_logs(Session().Connection(), {{product, vb::Currency::from_double(price), list}},
                   source, notes);
}

double Cls_Product::Get_Custo_Ultima_Entrada(const std::string& product, vb::DateTime reference,
                                             std::string& invoice_code, bool recompute,
                                             bool deduct_icms) {
  invoice_code.clear();
  // The whole reference day counts, whatever its hour: 08:00 becomes 23:59:59 of the same day.
  const vb::DateTime day_end =
      vb::DateTime::from_parts(reference.year(), reference.month(), reference.day(), 23, 59, 59);
  db::Recordset rs =
      read_last_purchase_entry(Session().Connection(), product, day_end, deduct_icms);
  // The invoice code was cleared above, so no code from an earlier call survives beside this 0.
  if (rs.EOF_()) return 0;
  invoice_code = vb::Trim(rs.Fields(0).Value().text_or_empty());
  const db::Value stored = rs.Fields(1).Value();
  const db::Value recomputed = rs.Fields(2).Value();
  // A missing recomputed cost falls back to the stored one, and to 0 if that is null too.
  if (recompute && !recomputed.is_null()) return recomputed.to_double();
  return stored.is_null() ? 0.0 : stored.to_double();
}

vb::Currency Cls_Product::get_AveragePrice(const std::string& product, vb::DateTime start,
                                           vb::DateTime end) {
  // Drops the seconds: 10:15:40 becomes 10:15.
  const auto to_minute = [](vb::DateTime d) {
    return vb::DateTime::from_parts(d.year(), d.month(), d.day(), d.hour(), d.minute());
  };
  // A start left at the default date means no period.
  const bool ranged = start > vb::DateTime();
  db::Recordset rs = read_average_entry_price(Session().Connection(), product, ranged,
                                              to_minute(start), to_minute(end));
  const db::Value v = rs.EOF_() ? db::Value() : rs.Fields(0).Value();
  return v.is_null() ? vb::Currency() : v.to_currency();
}

std::map<std::string, vb::Currency> Cls_Product::get_AveragePrices(
    const std::vector<std::string>& products) {
  std::map<std::string, vb::Currency> out;
  // An empty list is answered without a query.
  if (products.empty()) return out;
  for (db::Recordset rs = read_average_entry_prices(Session().Connection(), products); !rs.EOF_();
       rs.MoveNext()) {
    const db::Value v = rs.Fields("preco").Value();
    // Keys are trimmed and upper-cased, so look products up in that form. A null price becomes 0,
    // while a product without a row is absent from the map.
    out[vb::UCase(vb::Trim(rs.Fields("produto").Value().text_or_empty()))] =
        v.is_null() ? vb::Currency() : v.to_currency();
  }
  return out;
}

}  // namespace products
