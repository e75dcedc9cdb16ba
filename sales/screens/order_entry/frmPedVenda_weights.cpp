// The transport weights and volumes from the products' registered weights, and the
// document's total cubage written into its memo. An exploded kit counts once, as its kit.
#include <fmt/format.h>

#include <set>

#include "platform/ui/desktop.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"

namespace sales {

namespace oe = order_entry;
using namespace order_entry::cells;

namespace {

// Up to 15 significant digits, a point, no trailing zeros and no zero before it (".5").
std::string cubage_text(double cubage) {
  std::string t = fmt::format("{:.15g}", cubage);
  if (t.rfind("0.", 0) == 0) t.erase(0, 1);
  return "[CUBAGEM TOTAL: " + t + " m3]";
}

}  // namespace

// Collects what to count first, asks the store for all the weights in one call, then sums. Once
// confirmed, gross, net and quantity replace what their fields held; the memo is touched only when
// there is a cubage to write.
void frmPedVenda::cmdCalc_Peso_Click() {
  if (ui::MsgBox("Confirma cálculo dos pesos baseado no peso unitário informado no cadastro dos "
                 "produtos?",
                 ui::vbYesNo | ui::vbQuestion, kTitle) != ui::vbYes)
    return;
  struct Counted {
    std::string product;
    double qty;
  };
  std::vector<Counted> counted;
  std::set<std::string> kits;
  for (const ui::ReportRecord* r : item_rows_in_order()) {
    // The first row met with a kit key counts the kit's own product and quantity; later rows with
    // that key add nothing, so a kit exploded into five rows is weighed once.
    const std::string kit = vb::Trim(text(*r, item_col::KitChave));
    if (!kit.empty()) {
      if (kits.insert(kit).second)
        counted.push_back({vb::Trim(text(*r, item_col::KitPai)), number(*r, item_col::KitPaiQtde)});
    } else {
      counted.push_back({vb::Trim(text(*r, item_col::ProdKey)), number(*r, item_col::Qtde)});
    }
  }
  std::vector<std::string> keys;
  for (const Counted& c : counted) keys.push_back(c.product);
  const auto weights = oe::product_weights(keys);
  double gross = 0, net = 0, qty = 0, cubage = 0;
  for (const Counted& c : counted) {
    qty += c.qty;
    // Looked up in lower case. A product without an entry still counts in the quantity but adds no
    // weight or cubage.
    const auto w = weights.find(vb::LCase(c.product));
    if (w == weights.end()) continue;
    const oe::ProductWeights& p = w->second;
    gross += c.qty * p.gross;
    net += c.qty * p.net;
    // Each side is divided by 100 first: 50 x 40 x 30 with quantity 2 gives 0.5 * 0.4 * 0.3 * 2 =
    // 0.12. One side at zero leaves the product out of the cubage.
    if (p.height > 0 && p.width > 0 && p.length > 0)
      cubage += p.height / 100 * (p.width / 100) * (p.length / 100) * c.qty;
  }
  txtCarr_PesoBruto.SetText(vb::Format(gross, "General Number"));
  txtCarr_PesoLiquido.SetText(vb::Format(net, "General Number"));
  txtCarr_Qtde.SetText(vb::Format(qty, "General Number"));
  if (cubage <= 0) return;
  std::string memo = txtMemo.Text();
  const std::string lower = vb::LCase(memo);
  const size_t start = lower.find("[cubagem total:");
  const size_t end = start == std::string::npos ? start : lower.find("m3]", start);
  // A complete tag already in the memo is replaced where it stands, so repeating the calculation
  // does not pile up tags; otherwise the tag is added after the text, on a new line.
  if (start == std::string::npos || end == std::string::npos) {
    if (!vb::Trim(memo).empty()) memo += "\r\n";
    memo += cubage_text(cubage);
  } else {
    memo = memo.substr(0, start) + cubage_text(cubage) + memo.substr(end + 3);
  }
  txtMemo.SetText(memo);
}

}  // namespace sales
