// The requisition console's purchasing workflows: quotations from the marked requisitions,
// supervision by an authorised user, a purchase order from the marked requisitions, and the
// purchase order typed into the grid.
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/requisitions/Cls_Buy_Requisition.h"
#include "purchasing/screens/buy_orders/buy_order_entry_commands.h"
#include "purchasing/screens/quotations/frmProduct_Quotations.h"
#include "purchasing/screens/requisitions/frmProduct_Requisition_Maint.h"
#include "registers/screens/common/browser_tools.h"
#include "shell/commands/command_catalog.h"

namespace purchasing {

namespace rs = requisition_store;

// Sums the quantities by product, lets the quotations dialog run on that list, then ties each
// marked requisition to the quotations the dialog produced for its product. The dialog holds those
// results, so it stays loaded until the last Get_Cotacoes call, and each way out after that
// unloads it.
void frmProduct_Requisition_Maint::Gerar_Cotacoes() {
  const std::vector<ui::ReportRecord*> marked = marked_records();
  if (marked.empty()) {
    task("Gerar Cotação", "Nenhuma requisição foi marcada para geração de cotação.",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
    return;
  }
  // Each product once, with the quantities of its marked requisitions summed; a product met
  // again moves to the end of the list. Free-text requisitions have no product to quote.
  std::vector<std::pair<std::string, double>> products;
  // Marked lines of A with 2, B with 1 and A with 3 give B 1, A 5: the second A finds the first,
  // adds its 2 to 3, erases it and appends the total. Products are compared without regard to
  // case, and the spelling met last is the one kept.
  for (const ui::ReportRecord* r : marked) {
    const std::string product = vb::Trim(r->Item(kProduct).Value().text_or_empty());
    if (product.empty()) continue;
    const vb::Variant& q = r->Item(kQuantity).Value();
    // A null or empty quantity counts as 0, so the product still reaches the dialog.
    double quantity = q.is_null() || q.is_empty() ? 0 : q.to_double();
    for (auto it = products.begin(); it != products.end(); ++it)
      if (vb::UCase(it->first) == vb::UCase(product)) {
        quantity += it->second;
        // Erasing invalidates the iterator, so the loop must end at once. No second match can
        // exist, because the list holds each product once.
        products.erase(it);
        break;
      }
    products.emplace_back(product, quantity);
  }
  using quotations::frmProduct_Quotations;
  // An instance left from an earlier run is dropped first, so that its products and results do not
  // mix with this one. Load comes before AddProduct so that loading is over when the products
  // arrive.
  Forms().unload<frmProduct_Quotations>();
  frmProduct_Quotations& dialog = Forms().get<frmProduct_Quotations>();
  dialog.Load();
  for (const auto& [product, quantity] : products) dialog.AddProduct(product, quantity);
  dialog.ShowModal();
  // Nothing has been written to the requisitions yet, so leaving here needs no undoing.
  if (!dialog.Success()) {
    Forms().unload<frmProduct_Quotations>();
    return;
  }
  try {
    // The links of the marked requisitions to the quotations of their products, all or none.
    db::Connection& conn = Session().Connection();
    Marn_Generic::TransactionScope tx(conn, "frmProduct_Requisition_Maint.Gerar_Cotacoes()");
    Cls_Buy_Requisition requisitions;
    // Each requisition gets one entry per quotation of its product: two requisitions of A and
    // three quotations for A make six calls. A requisition whose product was not quoted gets none.
    // The quotations are numbered from 1.
    for (const ui::ReportRecord* r : marked) {
      const std::string product = vb::Trim(r->Item(kProduct).Value().text_or_empty());
      for (int i = 1; i <= dialog.Count_Cotacoes(); ++i) {
        std::string quoted, quotation, remark;
        dialog.Get_Cotacoes(i, quoted, quotation, remark);
        // The blank test keeps a free-text requisition from matching a quotation that has a blank
        // product.
        if (product.empty() || vb::UCase(quoted) != vb::UCase(product)) continue;
        requisitions.Add_Requisition_Liberation_New(
            registers::browser_tools::key_of(*r, {kMark, kKey}), vb::Currency(),
            "Cotação Gerada - " + remark, {}, -1, quotation);
      }
    }
    tx.commit();
  } catch (const std::exception&) {
    Forms().unload<frmProduct_Quotations>();
    Marn_Generic::HandleError(true, false, "frmProduct_Requisition_Maint.Gerar_Cotacoes()");
    return;
  }
  Forms().unload<frmProduct_Quotations>();
  // The grid is reloaded only after the last use of the marked records, which belong to it.
  cmdRefreshGrid_Click();
  task("Gerar Cotação", "Cotações geradas com sucesso!", Voq_Proc::kTaskOk,
       Voq_Proc::kTaskIconInformation);
}

bool frmProduct_Requisition_Maint::Pode_Supervisionar(const std::string& user,
                                                      const std::string& requester) {
  return rs::may_supervise(Session().Connection(), user, requester);
}

// The marked requisitions take precedence, and the key passed in counts only when none is marked.
// Each requisition is judged by itself: one that is not found, or whose requester the user may not
// supervise, is passed over without a message, and the others are still toggled.
void frmProduct_Requisition_Maint::Informar_Supervisao(const std::string& key) {
  if (task("Supervisão",
           "Você confirma a informação de que estas requisições foram supervisionadas? Caso uma "
           "requisição já supervisionada seja selecionada, a indicação será retirada.",
           Voq_Proc::kTaskYesNo, Voq_Proc::kTaskIconWarning) != Voq_Proc::kTaskYes)
    return;
  std::vector<std::string> targets;
  const std::vector<ui::ReportRecord*> marked = marked_records();
  for (const ui::ReportRecord* r : marked)
    targets.push_back(registers::browser_tools::key_of(*r, {kMark, kKey}));
  if (marked.empty()) targets.push_back(key);
  db::Connection& conn = Session().Connection();
  for (const std::string& k : targets) {
    // The requester is read from the database for each key, so the decision does not depend on
    // what the grid shows.
    const rs::RowFacts facts = rs::facts_of(conn, k);
    if (facts.found && Pode_Supervisionar(Session().UserKey, facts.requester))
      rs::toggle_supervision(conn, k);
  }
}

// Collects the keys of the marked requisitions and opens an order from them only if no check
// refuses. The supervision check blocks only when the setting is "1", and it comes before the
// other refusals.
void frmProduct_Requisition_Maint::Gerar_Pedido_Compra() {
  std::vector<std::string> keys;
  for (const ui::ReportRecord* r : marked_records())
    keys.push_back(registers::browser_tools::key_of(*r, {kMark, kKey}));
  const bool compulsory = Marn_Generic::GetSetting("ERP_REQU_SUPERV_OBRIGATORIO") == "1";
  const rs::OrderCheck check = rs::check_for_purchase_order(Session().Connection(), keys);
  if (compulsory && check.unsupervised) {
    ui::MsgBox("Uma ou mais requisições não estão supervisionadas, impedindo continuidade.",
               ui::vbExclamation, core::kAppTitle);
    return;
  }
  // Only the first reason that applies is reported, with an empty selection tested before the
  // state of the requisitions. A null pointer here means the order may go ahead.
  const char* refusal = nullptr;
  if (keys.empty())
    refusal =
        "Nenhuma requisição foi marcada para que o pedido de compra pudesse ser gerado. Marque "
        "uma ou mais requisições e tente novamente.";
  else if (check.stop == rs::OrderCheck::Stop::AlreadyOrdered)
    refusal =
        "Uma ou mais requisições marcadas já geraram um pedido de compra, não sendo permitido "
        "uma nova geração.";
  else if (check.stop == rs::OrderCheck::Stop::FreeText)
    refusal =
        "Uma ou mais requisições marcadas possuem item não cadastrado. Substitua-o por item "
        "cadastrado primeiro.";
  if (refusal) {
    task("Seleção Inválida", refusal, Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
    return;
  }
  if (open_order_from_requisitions(keys)) cmdRefreshGrid_Click();
}

// Returns true only when the link was changed. The database is written first and the record's
// cells afterwards, so a failed write does not leave the row showing a link that was not stored.
bool frmProduct_Requisition_Maint::link_typed_order(ui::ReportRecord& record,
                                                    const std::string& typed) {
  // Tying a requisition to a purchase order changes it: the edit right is checked here.
  if (!right(1)) return false;
  db::Connection& conn = Session().Connection();
  const std::string key = registers::browser_tools::key_of(record, {kMark, kKey});
  const std::string product = vb::Trim(record.Item(kProduct).Value().text_or_empty());
  // Sets value and caption together, so the row agrees with the new link without a reload. The
  // date gets a caption only when it holds a date, which lets the unlink branch pass blank text
  // and clear the cell.
  auto show = [&record](const std::string& buyer, const db::Value& date,
                        const std::string& supplier) {
    record.Item(kBuyer).SetValue(db::Value(buyer));
    record.Item(kBuyer).SetCaption(buyer);
    record.Item(kBuyDate).SetValue(date);
    record.Item(kBuyDate).SetCaption(
        date.kind() == vb::Variant::Kind::Date ? vb::Format(date, "dd/MM/yyyy") : std::string());
    record.Item(kSupplier).SetValue(db::Value(supplier));
    record.Item(kSupplier).SetCaption(supplier);
  };
  if (typed.empty()) {
    // Blank text means unlink: the order and the item are both passed empty.
    rs::link_buy_order(conn, key, {}, {});
    record.Item(kBuyOrder).SetCaption("");
    show({}, db::Value(std::string()), {});
    return true;
  }
  const std::vector<rs::BuyOrderItem> items = rs::buy_order_items(conn, typed);
  if (items.empty()) {
    ui::MsgBox("Pedido de compra não encontrado.", ui::vbExclamation, core::kAppTitle);
    return false;
  }
  const rs::BuyOrderItem* taken = nullptr;
  // The first item with the requisition's product wins, even if the order lists that product
  // again. A requisition without a product matches nothing and goes on to the question below.
  for (const rs::BuyOrderItem& i : items)
    if (!product.empty() && vb::UCase(i.product) == vb::UCase(product)) {
      taken = &i;
      break;
    }
  const bool same_product = taken != nullptr;
  if (!taken) {
    if (ui::MsgBox("O pedido de compra foi localizado, mas não possui o produto objeto dessa "
                   "requisição. Deseja atrelar mesmo assim?",
                   ui::vbYesNo + ui::vbQuestion, core::kAppTitle) != ui::vbYes)
      return false;
    // The list is known not to be empty here. This first item only supplies the order key, buyer,
    // date and supplier, because it is not the product requested.
    taken = &items.front();
  }
  // The item is linked only when the products match. Otherwise the requisition is tied to the
  // order as a whole, with a blank item.
  rs::link_buy_order(conn, key, taken->order, same_product ? taken->item : std::string());
  record.Item(kBuyOrder).SetCaption(typed);
  show(taken->buyer, db::Value(taken->registered), taken->supplier);
  return true;
}

}  // namespace purchasing
