// The issue of the exchange's return document: header, extension row, one item and one stock
// entry per returned row and the document's taxes, in one transaction under the sold
// document's lock; refusals are shown only after the transaction has ended.
#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <memory>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/numbering/marn_generic_codes.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao_Troca.h"
#include "stock/posting/Cls_Stock.h"

namespace sales::counter_sale {
namespace {

// A refusal found inside the transaction: the transaction is undone and the text shown after.
struct Refusal {
  // Not derived from std::exception, so it is caught by the inner handler of VoqSave and never by
  // the outer one, which deals with errors.
  std::string text;
};

constexpr const char* kStockRefused = "Não foi possível movimentar os produtos para troca.";

}  // namespace

// Compares, for each sold item and lot, what is asked now plus what came back before with what was
// sold. lots and asked_rows are filled in step, so before[i] belongs to asked_rows[i].
std::string frmPedVenda_Balcao_Troca::over_returned() const {
  std::vector<exchange::LotOfItem> lots;
  std::vector<const Row*> asked_rows;
  for (const Row& r : rows_) {
    if (r.devolvido <= 0) continue;
    lots.push_back({r.sold.sold_item, r.sold.serial});
    asked_rows.push_back(&r);
  }
  const std::vector<double> before = exchange::returned_before(lots);
  for (std::size_t i = 0; i < asked_rows.size() && i < before.size(); ++i) {
    const Row& r = *asked_rows[i];
    // Two rows of one sold item and lot share what is left of it.
    double asked = 0, sold = 0;
    // Sums over all rows of the item and lot, not just the current one. With rows of 3 and 2 sold,
    // 4 returned earlier and 1 asked on each, 2 + 4 exceeds 5 and the save is refused, although
    // each row alone would seem to fit; the message gives 1 as still returnable.
    for (const Row& o : rows_) {
      if (o.sold.sold_item != r.sold.sold_item || o.sold.serial != r.sold.serial) continue;
      sold += o.sold.quantity;
      if (o.devolvido > 0) asked += o.devolvido;
    }
    if (asked + before[i] > sold + 1e-9) {
      return fmt::format(
          "O item \"{}\"{} já foi devolvido em outra troca: resta devolver {}. Nada foi gravado.",
          r.sold.description, r.sold.serial.empty() ? "" : " (série " + r.sold.serial + ")",
          vb::Format(std::max(0.0, sold - before[i]), "#,###,##0.00##"));
    }
  }
  return {};
}

// Prepares the header and reserves its number before the transaction, then checks, posts stock,
// inserts items and computes taxes inside it. Every way out before the commit returns false and
// leaves devolucao_ as it was.
bool frmPedVenda_Balcao_Troca::VoqSave() {
  Marn_Generic::BusyWork busy("Aguarde...");
  SessionContext& session = Session();
  // The first four characters of the list text are taken as the type's code, so the text of those
  // entries has to start with it.
  const std::string moty_key = session.CompanyCode + vb::Left(cboTipoMovimento.Text(), 4);
  const std::optional<exchange::MovimentType> moty = exchange::moviment_type(moty_key);
  if (!moty) return false;
  const std::string customer_key = session.CompanyCode + perCliente.Code();
  const std::optional<exchange::Customer> customer = exchange::customer(customer_key);
  if (!customer) return false;

  exchange::Header h;
  h.branch = Filial;
  h.series = ui::selected_key(cboSerie_Devolucao);
  // The key's year and the numbering's prefix come from one clock, so the sequence reserved is
  // the one the key carries.
  h.year = fmt::format("{:04d}", Marn_Generic::GetServerDate().year());
  const std::string prefix = session.CompanyCode + Filial + h.year + h.series;
  const std::string sequence = vb::Trim(Marn_Generic::NextCode("fiscal_document_out", prefix));
  h.key = prefix + sequence;
  // The key carries the sequence as it was reserved, while this field is padded to eight digits:
  // 57 becomes 00000057.
  h.sequence = Voq_Proc::ZeroFill(sequence, 8);
  h.seller = saida_sell_;
  h.customer_key = customer_key;
  h.customer_name = perCliente.Description();
  // The items follow the header: an operation with a customer abroad is one on every line.
  const bool same_state = customer->state == session.BranchState;
  // The state is compared first. A customer in the branch's state gets cfop_code, one in another
  // state with the country BRASIL, in any letter case, gets cfop_oust, and any other country text,
  // an empty one included, gives cfop_ouco.
  h.cfop = same_state                                 ? moty->cfop_code
           : vb::UCase(customer->country) == "BRASIL" ? moty->cfop_oust
                                                      : moty->cfop_ouco;
  h.cfop_desc = moty->cfop_desc;
  h.moviment_type = moty_key;
  h.memo = exchange::coupon_memo(saida_);
  h.user = session.UserKey;
  h.sold_key = saida_;
  h.vivi_pkey = vb::Trim(Vivi_Pkey);
  h.total = total_;
  const std::string model = exchange::series_model(h.series);
  h.nfe = model == "55" || model == "65";
  if (h.nfe) {
    const std::string mode = Marn_Generic::GetSetting("NFE_MODO_OPERACAO", nullptr, Filial);
    // Only "1" and "2" are taken from the setting; a missing or different value falls back to "2",
    // so a mistyped setting cannot select "1".
    h.nfe_ambiente = mode == "1" || mode == "2" ? mode : "2";
  }

  std::string refusal;
  const std::string source = Name() + ".VoqSave()";
  try {
    // An exception other than Refusal leaves this block without reaching the commit and goes to
    // the outer handler.
    Marn_Generic::TransactionScope tx(source);
    try {
      if (!exchange::lock_sold(saida_))
        throw Refusal{"A nota fiscal vendida não foi encontrada. Nada foi gravado."};
      // Read under the sold document's lock: exchanges saved meanwhile count.
      if (std::string r = over_returned(); !r.empty()) throw Refusal{r};
      std::vector<int> returned;
      std::vector<stock::ProductWarehouse> pairs;
      // Checks every returned row before anything is inserted. returned keeps positions in rows_,
      // which the item loop needs for its numbering.
      for (int i = 0; i < static_cast<int>(rows_.size()); ++i) {
        if (rows_[i].devolvido <= 0) continue;
        if (rows_[i].sold.product.empty()) throw Refusal{kStockRefused};
        returned.push_back(i);
        pairs.push_back({rows_[i].sold.product, rows_[i].sold.warehouse});
      }
      // Takes all product and warehouse pairs in one call ahead of the first movement, not one at
      // a time in the loop.
      stock::lock_postings(pairs);
      exchange::insert_header(h);
      const std::vector<std::string> item_keys = exchange::next_item_keys(returned.size());
      stock::Cls_Stock stock;
      for (std::size_t n = 0; n < returned.size(); ++n) {
        const int position = returned[n];
        const Row& r = rows_[position];
        stock::StockMovement m;
        m.dData_Movimento = Marn_Generic::GetServerDate();
        m.sMovimentType = moty_key;
        m.sProd_Pkey = r.sold.product;
        m.sFiou_Pkey = h.key;
        m.dQtdeRef = r.devolvido;
        m.dCusto = vb::Currency::from_double(r.sold.cost);
        m.sAlmx_Pkey = r.sold.warehouse;
        m.sLote = r.sold.serial;
        // The movement precedes its item because the item stores the movement's sKardPkey, which
        // is read after this call.
        if (!stock.Make_Moviment_New(m)) throw Refusal{kStockRefused};
        exchange::Item item;
        item.key = item_keys[n];
        item.document = h.key;
        item.sold_item = r.sold.sold_item;
        // Numbers the item by its place among the sold rows, not among the returned ones:
        // returning the first and third rows gives 0001 and 0003.
        item.sequence = fmt::format("{:04d}", position + 1);
        item.description = r.sold.description;
        item.bar_code = r.sold.bar_code;
        item.seller = saida_sell_;
        item.cfop = h.cfop;
        item.kardex = m.sKardPkey;
        item.quantity = r.devolvido;
        item.unit_price = r.sold.unit_price;
        double last = 0;
        // Only the average cost goes into the item; last is there because the call needs it.
        stock.GetCusto(r.sold.product, r.sold.warehouse, item.average_cost, last);
        exchange::insert_item(item);
      }
      fiscal::Cls_NotaFiscal nota;
      std::unique_ptr<fiscal::Cls_NotaFiscal> computed;
      // Works from the key of the document, so the header and all items have to be inserted by
      // now. A failure here undoes the stock movements as well.
      if (!nota.Recalcular(h.key, true, false, &computed, true, true, false)) {
        throw Refusal{nota.Recalcular_Aviso().empty()
                          ? std::string("Os impostos da nota de devolução não puderam ser "
                                        "calculados. Nada foi gravado.")
                          : nota.Recalcular_Aviso()};
      }
      // Continues on the object handed back through computed if there is one, otherwise on nota
      // itself.
      if (moty->transparency) (computed ? *computed : nota).Recalcular_Lei_Transparencia(h.key);
      tx.commit();
    } catch (const Refusal& r) {
      // Undoes whatever was written before the refusal, the header and earlier movements included.
      tx.rollback();
      refusal = r.text;
    }
  } catch (const std::exception&) {
    // Ends the busy notice before the error is handled, as is done before the refusal message
    // below.
    busy.end();
    Marn_Generic::HandleError(true, true, source);
    return false;
  }
  busy.end();
  if (!refusal.empty()) {
    ui::MsgBox(refusal, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return false;
  }
  // Reached only after the commit, as is the assignment of devolucao_, so callers never receive
  // the key of a document that was rolled back.
  Marn_Generic::ReleaseCode("fiscal_document_out", h.key);
  devolucao_ = h.key;
  return true;
}

}  // namespace sales::counter_sale
