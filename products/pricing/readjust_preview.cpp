#include "products/pricing/readjust_preview.h"

#include "core/data/marn_generic_sql.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product_Price.h"
#include "products/store/price_readjust_store.h"

namespace products {

namespace {

using vb::Currency;

// Columns of the preview query.
enum : int {
  qKey,
  qCode,
  qDesc,
  qCost,
  qGain1,
  qPrice1,
  qGain2,
  qPrice2,
  qGain3,
  qPrice3,
  qGain4,
  qPrice4,
  qListPrice,
  qListDisc,
  qForeignCost,
  qCurrency,
  qQuotationDay,
  qNationalization,
  qIcms,
  qIpi,
  qOthers,
  qQuotation,
};

Currency currency_of(const db::Value& v) {
  return v.is_null() || v.is_empty() ? Currency() : v.to_currency();
}
Currency reading_of(const db::Value& v) { return cut_to_cents(currency_of(v)); }

std::string plain(Currency c) { return vb::number_text(c); }
std::string standard(Currency c) { return vb::Format(db::Value(c), "Standard"); }
std::string money(Currency c) { return vb::Format(db::Value(c), "Currency"); }

// v / 100, exact for a value of two decimals.
Currency percent_of(Currency v) { return Currency::from_raw(v.raw() / 100); }

Currency adjusted(Currency x, Currency v, Adjustment a) {
  const Currency one = Currency::from_units(1);
  return x * (a == Adjustment::Decrease ? one - percent_of(v) : one + percent_of(v));
}

// Each step converted to currency before the next.
Currency national_chain(Currency table, Currency discount, const db::Recordset& rs) {
  Currency c = Currency::from_double(table.to_double() * (1 - discount.to_double() / 100));
  for (const int field : {qIpi, qIcms, qOthers}) {
    const double rate = currency_of(rs.Fields(field).Value()).to_double();
    c = Currency::from_double(c.to_double() + c.to_double() * rate / 100);
  }
  return c;
}

Currency imported_chain(Currency foreign, Currency nationalization, Currency rate) {
  const Currency k = foreign * rate;
  return Currency::from_double(k.to_double() * (1 + nationalization.to_double() / 100));
}

}  // namespace

Currency two_decimal_reading(std::string_view text) {
  const std::optional<std::string> number = Marn_Generic::sql_number_text(
      db::Value(std::string(text)), 2, Marn_Generic::DecimalsRule::KeepAll);
  if (!number) return Currency();
  const std::optional<Currency> value = Currency::parse(*number);
  return value ? cut_to_cents(*value) : Currency();
}

std::vector<PreviewRow> load_preview(db::Connection& conn, const ReadjustSettings& s) {
  db::Recordset rs = read_readjust_candidates(conn, s.filter, s.kind);

  const bool imported = s.kind == ProductKind::Imported;
  const Currency v = two_decimal_reading(s.value);
  std::vector<PreviewRow> rows;
  for (; !rs.EOF_(); rs.MoveNext()) {
    PreviewRow row;
    const auto text = [&](int field) { return rs.Fields(field).Value(); };
    row[0] = "x";
    row[3] = vb::Trim(text(qKey).text_or_empty());
    row[1] = vb::Trim(text(qCode).text_or_empty());
    row[2] = vb::Trim(text(qDesc).text_or_empty());
    const Currency base = reading_of(text(imported ? qForeignCost : qListPrice));
    const Currency percentage = reading_of(text(imported ? qNationalization : qListDisc));
    row[4] = plain(base);
    row[5] = plain(percentage);
    const Currency stored_cost = currency_of(text(qCost));
    row[6] = plain(stored_cost);
    std::array<Currency, 4> markups;
    for (int n = 0; n < 4; ++n) {
      markups[n] = currency_of(text(qGain1 + 2 * n));
      row[7 + 2 * n] = plain(markups[n]);
      row[8 + 2 * n] = plain(currency_of(text(qPrice1 + 2 * n)));
    }
    const db::Value quotation = text(qQuotation);
    row[26] = quotation.is_null() ? "N/A" : money(currency_of(quotation));

    // A foreign product without a quotation for its day has no rate: its cost stays.
    const auto imported_cost = [&](Currency foreign, Currency nationalization) {
      return quotation.is_null() ? stored_cost
                                 : imported_chain(foreign, nationalization, currency_of(quotation));
    };
    Currency new_cost = stored_cost;
    std::array<Currency, 4> new_markups = markups;
    row[15] = plain(base);
    row[16] = plain(percentage);
    if (s.level == 0) {
      const Currency b = adjusted(base, v, s.adjustment);
      row[15] = plain(cut_to_cents(b));
      new_cost = imported ? imported_cost(b, percentage) : national_chain(b, percentage, rs);
    } else if (s.level == 1) {
      row[16] = standard(v);
      new_cost = imported ? imported_cost(base, v) : national_chain(base, v, rs);
    } else if (s.level == 2) {
      new_cost = adjusted(cut_to_cents(stored_cost), v, s.adjustment);
    } else if (s.level == 3) {
      for (int n = 0; n < 4; ++n)
        if (s.margin == 0 || s.margin == n + 1) new_markups[n] = v;
    }
    row[17] = standard(new_cost);
    for (int n = 0; n < 4; ++n) {
      row[18 + 2 * n] = vb::Trim(plain(new_markups[n]));
      // Levels 0 to 2 price the new cost with the markups read with two decimals; level 3
      // prices the stored cost with the markups as they stand.
      const Currency cost = s.level == 3 ? stored_cost : new_cost;
      const Currency markup = s.level == 3 ? new_markups[n] : cut_to_cents(markups[n]);
      const Currency price =
          Currency::from_double(cost.to_double() * (1 + markup.to_double() / 100));
      row[19 + 2 * n] = standard(price);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace products
