/*
 * Turns the grid's cell texts into numbers and back, and does the sums that depend on that trip.
 * read_number accepts what standard and currency write, and round2 sends a double through both, so
 * a rounded figure equals what a cell would show. totals_of reads the cells afresh on each call
 * and keeps nothing between calls. spread_discount works on plain rows, not on the grid: it rounds
 * prices up with Arredondar_Para_Cima, settles the leftover cents and leaves writing the result
 * back to its caller.
 */
#include "sales/screens/counter_sale/counter_grid.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/data/marn_generic_sql.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "platform/vb/variant.h"

namespace sales::counter_sale {
namespace {

struct ColumnSpec {
  const char* caption;
  int width;
  int alignment;
};

constexpr int L = ui::lvwColumnLeft, R = ui::lvwColumnRight, C = ui::lvwColumnCenter;

// Captions, widths (twips, 0 hidden) and alignments of the 29 columns, in order.
constexpr ColumnSpec kColumns[col::Count] = {
    {"Código", 1260, C},
    {"Lote", 0, C},
    {"Produto", 4320, L},
    {"UN", 435, C},
    {"Qtde", 840, R},
    {"Unitário", 1110, R},
    {"(%) Descto", 1005, R},
    {"SubTotal", 1350, R},
    {"Fabricante", 1650, L},
    {"(%) ICMS", 885, R},
    {"(%) Base", 900, R},
    {"(%) IPI", 795, R},
    {"Valor IPI", 1005, R},
    {"ICMS-ST Valor", 1205, R},
    {"ICMS-ST Base", 1205, R},
    {"ICMS-ST %IVA", 1000, R},
    {"Preço Lista", 1275, R},
    {"Descto Concedido", 1500, R},
    {"Lista Preco", 1875, L},
    {"(%) Cond Pagto", 1380, R},
    {"Entrega", 1050, C},
    {"Faturado", 840, R},
    {"preco_lista_exceto_over", 0, C},
    {"prod_pkey", 0, C},
    {"item_pkey", 0, C},
    {"Oser_Pkey", 0, C},
    {"Kit_Pai_Prod_Pkey", 0, C},
    {"Kit_Chave", 0, C},
    {"Kit_Pai_Qtde", 0, C},
};

double round2(double v) { return read_number(standard(v)); }

}  // namespace

// Columns are added in table order, so an entry's place in kColumns must match its number in col:
// the fifth entry is "Qtde" and col::Qtde is 5.
void FormataGrid_Produtos(ui::ListView& grid) {
  grid.ClearColumns();
  grid.SetFullRowSelect(true);
  for (const ColumnSpec& c : kColumns) grid.AddColumn(-1, {}, c.caption, c.width, c.alignment);
}

// Column 1 is the row's own text and the rest are sub-items numbered one lower, so column 8
// (SubTotal) is sub-item 7.
std::string cell(ui::ListItem& row, int column) {
  return column == 1 ? row.Text() : row.SubItems(column - 1);
}

void set_cell(ui::ListItem& row, int column, std::string text) {
  if (column == 1)
    row.SetText(std::move(text));
  else
    row.SetSubItems(column - 1, std::move(text));
}

double read_number(const std::string& text) {
  // Nothing, as most tax cells show it: zero under either decimal mark.
  if (text == "0,00" || text == "0.00") return 0;
  std::string t = text;
  std::string cleaned;
  for (char c : t)
    if (c != '%') cleaned += c;
  // Money captions carry the currency sign before the number.
  const size_t sign = cleaned.find("R$");
  if (sign != std::string::npos) cleaned.erase(sign, 2);
  cleaned = vb::Trim(cleaned);
  if (cleaned.empty()) return 0;
  // The sign is taken off by hand and put back at the end. "(R$ 5,00)" has already lost "R$"; it
  // then loses both brackets, converts as "5,00" and returns -5.
  const bool negative = cleaned.front() == '-' || cleaned.front() == '(';
  std::string digits = cleaned;
  if (negative) digits = vb::Trim(digits.substr(1));
  if (!digits.empty() && digits.back() == ')') digits.pop_back();
  const double v = vb::Val(Marn_Generic::SqlNumber(db::Value(digits), 2));
  return negative ? -v : v;
}

double cell_number(ui::ListItem& row, int column) { return read_number(cell(row, column)); }

std::string standard(double value) { return vb::Format(value, "Standard"); }

std::string currency(vb::Currency value) { return vb::Format(vb::Variant(value), "CURRENCY"); }

std::string percent4(double value) { return vb::Format(value, "#0.0000"); }

// With a subtotal of 100, IPI 5, ST 3, freight 10, expenses 2 and a discount of 8, additions are
// 20 and the total is 112. The items' own discounts are summed for display and do not enter the
// total.
Totals totals_of(ui::ListView& grid, const std::string& discount, const std::string& freight,
                 const std::string& expenses) {
  Totals t;
  double st = 0;
  for (int i = 1; i <= grid.ItemCount(); ++i) {
    ui::ListItem& r = grid.Item(i);
    t.subtotal += vb::Currency::from_double(cell_number(r, col::SubTotal));
    t.ipi += vb::Currency::from_double(cell_number(r, col::ValorIPI));
    // ST is added up as a double and becomes money once, after the loop; subtotal and IPI are
    // converted row by row.
    st += cell_number(r, col::STValor);
    t.volumes += cell_number(r, col::Qtde);
    t.item_discount += cell_number(r, col::DesctoConcedido);
  }
  t.items = grid.ItemCount();
  t.st = vb::Currency::from_double(st);
  t.discount = vb::Currency::from_double(read_number(discount));
  t.additions = vb::Currency::from_double(read_number(freight)) +
                vb::Currency::from_double(read_number(expenses)) + t.ipi + t.st;
  t.total = t.subtotal + t.additions - t.discount;
  return t;
}

// Works on decimal digits, so binary noise does not push a price up: 0.1 + 0.2 prints as
// 0.300000000000000 and stays 0.30, while 2.345 is cut to 2.34, has a rest and becomes 2.35. Fewer
// than one decimal place counts as one.
double Arredondar_Para_Cima(double dNumero, int iCasas_Decimais) {
  const int n = std::max(1, iCasas_Decimais);
  if (!std::isfinite(dNumero)) return dNumero;
  // The number's digits to 15 significant places, written out in full.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(dNumero));
  const std::string s = buf;
  const size_t e = s.find('e');
  std::string mantissa = s.substr(0, e);
  mantissa.erase(mantissa.find('.'), 1);  // 15 digits
  const int exponent = std::atoi(s.c_str() + e + 1);
  std::string integer, decimals;
  if (exponent >= 0) {
    const size_t point = static_cast<size_t>(exponent) + 1;
    // From 1e14 up the 15 digits are all integer part; zeros fill the places up to the point and
    // no decimals remain.
    if (point >= mantissa.size()) {
      integer = mantissa + std::string(point - mantissa.size(), '0');
    } else {
      integer = mantissa.substr(0, point);
      decimals = mantissa.substr(point);
    }
  } else {
    integer = "0";
    decimals = std::string(static_cast<size_t>(-exponent - 1), '0') + mantissa;
  }
  decimals.resize(std::max(decimals.size(), static_cast<size_t>(n)), '0');
  const std::string kept = integer + "." + decimals.substr(0, n);
  const bool rest = decimals.find_first_not_of('0', n) != std::string::npos;
  double value = std::strtod(kept.c_str(), nullptr);
  if (dNumero < 0) value = -value;
  if (rest) value += std::pow(10.0, -n);
  // Adding 10^-n brings binary error back in, so the sum is rounded once more to n places.
  return std::round(value * std::pow(10.0, n)) / std::pow(10.0, n);
}

SpreadResult spread_discount(std::vector<SpreadRow>& rows, double amount, double aim) {
  SpreadResult result;
  double base = 0;
  int last = -1;
  for (size_t i = 0; i < rows.size(); ++i) {
    const SpreadRow& r = rows[i];
    if (!r.takes_part) continue;
    // A row with no quantity or no price gives no share to divide by.
    if (r.qty <= 0 || r.base_price <= 0) {
      result.refused = true;
      return result;
    }
    base += r.qty * r.base_price;
    last = static_cast<int>(i);
  }
  double d = amount;
  // last is still -1 when no row takes part. Both refusals up to here return before rows is
  // changed.
  if (last < 0 || d >= base) {
    result.refused = true;
    return result;
  }
  const std::vector<SpreadRow> original = rows;
  for (int pass = 0; pass < 2; ++pass) {
    rows = original;
    double given = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
      SpreadRow& r = rows[i];
      if (!r.takes_part) continue;
      const double value = r.qty * r.base_price;
      // Rows of 3 × 10.00 and 1 × 10.00 with 0.50 to give: the first share is 0.375, raised to
      // 0.38, and its unit price 29.62 / 3 becomes 9.88.
      const double share =
          static_cast<int>(i) == last ? d - given : Arredondar_Para_Cima(value / base * d, 2);
      r.unit = Arredondar_Para_Cima((value - share) / r.qty, 2);
      r.subtotal = round2(r.qty * r.unit);
      // Counts what the rounded unit price really gave, not the share. In that example 30.00 -
      // 29.64 is 0.36, so the last row gets 0.14 and is priced at 9.86, for 39.50 in total.
      given = round2(given) + round2(value - r.subtotal);
    }
    double sum = 0;
    // Rows that take no part are summed too, so aim has to include their subtotals.
    for (const SpreadRow& r : rows) sum += round2(r.subtotal);
    double difference = round2(round2(sum) - round2(aim));
    if (difference != 0) {
      for (SpreadRow& r : rows) {
        // A row of one unit can absorb the cents exactly; with a larger quantity the change would
        // be multiplied.
        if (!r.takes_part || round2(r.qty) != 1) continue;
        r.unit -= difference;
        r.subtotal = round2(r.qty * r.unit);
        difference = 0;
        break;
      }
    }
    bool non_positive = false;
    for (const SpreadRow& r : rows)
      if (r.takes_part && round2(r.unit) <= 0) non_positive = true;
    if (!non_positive) {
      // A negative difference that found no single-unit row is not passed on; to_document stays 0.
      result.to_document = difference > 0 ? difference : 0;
      return result;
    }
    // Priced at zero or below: once more with nothing to spread.
    result.reset = true;
    // With d at 0 the prices start again from the base prices, and the gap to aim goes to a
    // single-unit row or to the document.
    d = 0;
  }
  // Both passes failed: the caller gets its rows back as they came in, with refused and reset both
  // set.
  rows = original;
  result.refused = true;
  return result;
}

}  // namespace sales::counter_sale
