// The customer and product look-ups of the entry form: a customer chosen fills the header with
// its defaults and tells the user what its register and finance warn of (nothing refuses it);
// a product chosen fills the item entry with its unit, prices, taxes and list; each field's
// reset undoes what depended on it. The discount typed into the entry prices the line.
#include <cmath>

#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "sales/order_entry/order_entry_services.h"
#include "sales/order_entry/store/order_entry_lookups_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "stock/posting/Cls_Stock.h"

namespace sales {

namespace oe = order_entry;

namespace {

void exclamation(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, frmPedVenda::kTitle);
}

}  // namespace

// Runs in two modes: the search window hands back a whole key, while a typed code is turned into
// one by customer_key(). When the window closes with nothing chosen, key and found keep the values
// the caller passed in. Past the not-found return the order matters: totals first, then the
// customer's defaults, then the warnings.
void frmPedVenda::perCustomer_Search(std::string& key, bool& found, int mode) {
  // The customer's row is read once for the description, the delivery address and the checks,
  // by the statement that also reads the settings of its defaults and checks and what the
  // installation reads of it.
  std::optional<oe::CustomerPick> pick;
  // Held at function level rather than inside the lambda, so the prefetch is still alive when the
  // defaults and the checks below ask for these settings.
  std::optional<Marn_Generic::SettingsPrefetch> settings;
  const auto read_customer = [&](const std::string& k) {
    const std::string p = settings_prefix();
    settings.emplace(std::vector<std::string>{p + "AUTO_PAGAMENTO", p + "AUTO_TRANSPORTADORA",
                                              p + "AUTO_VENDEDOR_1", p + "AUTO_VENDEDOR_1_LOCK",
                                              p + "AUTO_VENDEDOR_2", p + "AUTO_VENDEDOR_2_LOCK",
                                              "FINA_DEVO_CHEQUE_POSI"});
    std::vector<core::CarriedRead> carried{settings->carried_read()};
    installation_customer_reads(k, carried);
    pick = oe::customer_pick(k, carried);
  };
  if (mode == ui::kLookupSearch) {
    Cls_Search_Customer search;
    search.ShowSearch(false);
    const std::string chosen = vb::Trim(search.CustomerKey());
    if (!chosen.empty()) {
      // The field shows the key without its first two characters, so a key "01000123" would show
      // as "000123"; a key of two characters or fewer leaves the code empty. The caller still
      // receives the whole key.
      perCustomer.SetCode(chosen.size() > 2 ? chosen.substr(2) : std::string());
      read_customer(chosen);
      perCustomer.SetDescription(pick->checks.alias);
      key = chosen;
      found = !perCustomer.Description().empty();
    }
  } else if (mode == ui::kLookupCode) {
    // The padded code goes back into the field before customer_key() is asked for the key. Found
    // rests on the alias alone, so a row with a blank alias counts as not found, and here, unlike
    // after a search, the key is then emptied.
    perCustomer.SetCode(Voq_Proc::ZeroFill(perCustomer.Code(), perCustomer.CodeWidth()));
    const std::string typed_key = customer_key();
    read_customer(typed_key);
    perCustomer.SetDescription(pick->checks.alias);
    found = !perCustomer.Description().empty();
    key = found ? typed_key : std::string();
  }
  // Set on both outcomes: a code not found switches the customer buttons off and returns, leaving
  // the address, plan and memo as they were.
  for (ui::CommandButton& b : cmdCliente) b.SetEnabled(found);
  cmdAdd_Contact.SetEnabled(found && bUpdatable);
  if (!found) return;

  // Reached without a read when the caller passed found as true and neither branch above read a
  // row, for instance after a search closed with no choice. Everything below dereferences pick, so
  // it must be filled here.
  if (!pick) read_customer(key);
  const std::string p = settings_prefix();
  const oe::CustomerFacts& facts = pick->facts;
  show_customer_delivery_address(facts);
  // The customer's own payment condition, applied with its defaults, builds the plan: it is
  // not built first for the condition it replaces. Applying it clears the plan first, so a
  // condition not found (unknown, or not for sales) leaves none and the whole total pending.
  const bool own_condition = !bLoading && !facts.tall_fkey.empty() &&
                             Marn_Generic::GetSetting(p + "AUTO_PAGAMENTO") == "1";
  if (!bLoading) CalculaTotais(!own_condition);
  panMemo.SetCaption(vb::Trim(facts.memo));
  if (!bLoading) {
    // The plan read with the customer serves only the defaults it applies now.
    struct Forget {
      // Clears the plan on every way out of the block, an exception included, so that a later
      // change of condition cannot pick up this customer's plan.
      std::optional<std::pair<std::string, oe::ConditionPlan>>& plan;
      ~Forget() { plan.reset(); }
    } forget{picked_plan_};
    // The plan is stored together with the key of its condition, which lets a reader tell whether
    // it belongs to the condition being applied. With no condition on the customer nothing is
    // stored.
    if (!facts.tall_fkey.empty()) picked_plan_.emplace(facts.tall_fkey, pick->plan);
    Apply_Customer_Defaults(key, facts);
  }
  // Not guarded by bLoading, so the warnings are also evaluated while a document loads; the checks
  // themselves decide what depends on visibility or on the current key.
  customer_checks(key, pick->checks);
}

// What the customer's register and finance warn of, in this order; none refuses the customer.
void frmPedVenda::customer_checks(const std::string& key, const oe::CustomerCheckFacts& c) {
  // The finance services are optional callbacks. Each one is tested before it is called, and a
  // check whose callback is not set is skipped silently.
  const OrderEntryServices& finance = order_entry_services();
  const auto focus_seller = [this] {
    if (perSeller_1.Enabled()) Voq_Proc::SafeSetFocus(&perSeller_1);
  };
  // Any status other than "2" warns, an empty one included, but only once the form is visible.
  if (c.status != "2" && Visible()) {
    task_warning("Status do Cliente",
                 "ATENÇÃO!! O Cliente encontra-se com o status abaixo sinalizado em seu "
                 "cadastro:\r\n\r\n" +
                     c.status + " - " + c.status_desc);
    focus_seller();
  }
  // The setting supplies the value the returned-cheque count is asked for; left blank, it turns
  // this check off.
  const std::string returned = vb::Trim(Marn_Generic::GetSetting("FINA_DEVO_CHEQUE_POSI"));
  if (!returned.empty() && finance.customer_returned_cheques &&
      finance.customer_returned_cheques(key, returned) > 0) {
    task_warning("Cheques Devolvidos",
                 "ATENÇÃO!! O Cliente possui um ou mais títulos pendentes na carteira de "
                 "cheques devolvidos.");
    if (Visible()) focus_seller();
  }
  // Needs both the customer's own overdue flag and a movement that counts as a sale, so other
  // movements do not query the overdue titles.
  if (c.block_overdue && finance.customer_overdue && oe::movement_is_sale(movement_key())) {
    const long days = vb::CLng(vb::Variant(vb::truncate_to(c.overdue_days, 2)));
    if (finance.customer_overdue(key, days))
      exclamation(
          "ATENÇÃO! O Cliente em questão possui Títulos à Receber pendentes em atraso.\r\n\r\n"
          "Clique no botão \"Limite de Crédito\" para mais informações.");
  }
  if (finance.customer_credit_balance && finance.customer_credit_balance(key) != 0)
    exclamation("ATENÇÃO! O cliente possui crédito disponível.");
  if (finance.customer_post_dated_cheques) {
    // The pair carries the total amount first and the number of cheques second; an empty result
    // means no message.
    if (const auto cheques = finance.customer_post_dated_cheques(key))
      exclamation("ATENÇÃO! O Cliente possui Cheques Pré_Datados:\r\n\r\nTOTAL: " +
                  vb::Format(cheques->first, "Currency") +
                  "\r\nQUANTIDADE: " + std::to_string(cheques->second) + " cheques.");
  }
  // Asked only while there is no current key and the customer has a position. For document type 1
  // a position barred from budgets gives the first question even if orders are barred too; one
  // barred only from orders gives the second. Other document types look at the order flag alone
  // and get the third.
  if (CurrentKey().empty() && !c.position.empty()) {
    std::string question;
    if (lTipoDocumento == 1 && c.position_budget == false)
      question =
          "Essa posição não permite que o cliente seja utilizado em um orçamento. Deseja "
          "atualizar os dados cadastrais do cliente?";
    else if (c.position_order == false)
      question = lTipoDocumento == 1
                     ? "Essa posição não permite que o orçamento seja transformado em pedido. "
                       "Deseja atualizar os dados cadastrais do cliente?"
                     : "Essa posição não permite que o cliente seja utilizado em pedidos de "
                       "venda. Deseja atualizar os dados cadastrais do cliente?";
    // Answering yes runs the handler of customer button 1 directly; answering no keeps the
    // customer and goes on.
    if (!question.empty() && ui::MsgBox("Atenção, o cliente encontra-se na posição: \r\n\r\n" +
                                            vb::UCase(c.position_desc) + "\r\n\r\n" + question,
                                        ui::vbYesNo | ui::vbQuestion, kTitle) == ui::vbYes)
      cmdCliente_Event(1);
  }
  // Hidden first, so that the label of a previous customer does not remain when the condition
  // below fails.
  lblDIFAL.SetVisible(false);
  // Needs a final consumer whose state is neither "EX" nor the branch's own: with a branch in SP,
  // a consumer in RJ shows the label and one in SP does not. The message reuses the label's
  // caption and is held back once there is a current key.
  if (c.final_consumer && c.stat != "EX" && c.stat != oe::branch_state(site_code())) {
    lblDIFAL.SetVisible(true);
    if (CurrentKey().empty()) exclamation(lblDIFAL.Caption());
  }
}

// Does nothing while loading, so the sellers and totals of the document being loaded are not
// wiped. The sellers are enabled again because a customer's defaults can lock them.
void frmPedVenda::perCustomer_Reset() {
  if (bLoading) return;
  for (ui::CommandButton& b : cmdCliente) b.SetEnabled(false);
  perSeller_1.SetEnabled(true);
  perSeller_2.SetEnabled(true);
  panMemo.SetCaption("");
  CalculaTotais(true);
  for (ui::CodeDescription* seller : {&perSeller_1, &perSeller_2}) {
    seller->SetCode("");
    seller->SetDescription("");
  }
  // A product with an obligatory list for the former customer may have disabled the combo in
  // product_chosen().
  cboPreco.SetEnabled(true);
  lblDIFAL.SetVisible(false);
  Set_Default_Tipo_Frete();
}

// Reads the product's facts once, by key from the search window or by code from the field, and
// publishes them in picked_product_ before calling the routines that use them. A product counts as
// found when its description is not empty.
void frmPedVenda::perProduto_Search(std::string& key, bool& found, int mode) {
  oe::ProductPickFacts p;
  picked_code_.reset();
  if (mode == ui::kLookupSearch) {
    Cls_Search_Product search;
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    search.SetFilterDefault(true, true, true, false, true, false, true);
    search.SetFilterEnabled(true, true, true, false, true, true, true);
    search.ShowSearch(false, false, true, true);
    if (!search.ProductKey().empty()) {
      // The customer's key goes along, so the same read brings the customer's facts and price-list
      // data that product_chosen() and entry_customer_facts() reuse.
      p = oe::product_pick_facts_by_key(search.ProductKey(), customer_key());
      perProduto.SetCode(p.bar_code);
      perProduto.SetDescription(p.desc);
      key = p.key;
      found = !p.desc.empty();
      if (found) Voq_Proc::SafeSetFocus(&txtQty);
    } else {
      // With nothing chosen in the window, the code already in the field is read again so that the
      // facts match what the field shows; key and found are left as the caller passed them.
      picked_code_ = perProduto.Code();
      p = oe::product_pick_facts_by_code(*picked_code_, customer_key());
    }
  } else if (mode == ui::kLookupCode) {
    picked_code_ = perProduto.Code();
    p = oe::product_pick_facts_by_code(*picked_code_, customer_key());
    perProduto.SetDescription(p.desc);
    key = p.key;
    found = !p.desc.empty();
  }
  // The pick's routines take the product from this read while the pick lasts.
  if (product_pick_depth_ > 0) {
    picked_product_ = p;
  } else {
    forget_picked_product();
  }
  // The stock and item query below run whether or not a product was found, so the field's key is
  // set or emptied before them.
  perProduto.SetKey(found ? p.key : std::string());
  Show_Product_Stock();
  cboConsulta_Item_Click();
  if (found) product_chosen(p);
}

// Replaces the field's search handler with one that calls the former handler inside a scope. The
// capture copies the former handler before the assignment, so the handler must already be set when
// this is called, and each further call would add another layer.
void frmPedVenda::scope_product_pick() {
  perProduto.Search = [this, inner = perProduto.Search](std::string& key, bool& found, int mode) {
    // The settings the pick reads (its stock, prices and delivery days, and the tax model's),
    // read by one statement.
    Marn_Generic::SettingsPrefetch settings(
        {"ERP_PV_PROD_ESTO_MIN_ALERT", "ERP_SP_INTERCEPTACAO_FLUXO_PRECO_SELL_ORDER",
         "ERP_SP_INTERCEPTACAO_FLUXO_FORMACAO_PRECO_SELL_ORDER", "SEBU_DIAS_ENTREGA_PADRAO",
         "ERP_ADD_DA_BASE_PIS_COFINS", "ERP_ADD_FCPST_BASE_PIS_COFINS",
         "ERP_NOT_ICMS_BASE_PIS_COFINS"});
    // A counter rather than a flag, so that a pick started within a pick takes the depth from 1 to
    // 2 and back to 1 without losing the outer one's facts. Only the return to 0 clears them, also
    // when the handler throws.
    struct PickScope {
      frmPedVenda& f;
      explicit PickScope(frmPedVenda& form) : f(form) { ++f.product_pick_depth_; }
      ~PickScope() {
        if (--f.product_pick_depth_ == 0) f.forget_picked_product();
      }
      PickScope(const PickScope&) = delete;
      PickScope& operator=(const PickScope&) = delete;
    } scope(*this);
    if (inner) inner(key, found, mode);
  };
}

void frmPedVenda::forget_picked_product() {
  picked_product_.reset();
  picked_code_.reset();
}

// Returns the facts held for the current pick if they are for this key, compared without regard to
// case, else null, and the caller then does its own read. The pointer refers into picked_product_,
// so it must not be kept past the next pick or forget_picked_product().
const oe::ProductPickFacts* frmPedVenda::picked_product(const std::string& product_key) const {
  if (!picked_product_ || !picked_product_->found || product_key.empty()) return nullptr;
  return vb::LCase(picked_product_->key) == vb::LCase(product_key) ? &*picked_product_ : nullptr;
}

// The code must match exactly the one the pick was read with. Unlike picked_product(), this does
// not test found: a code the pick failed to find gives that read's key without a second query.
std::string frmPedVenda::entry_product_key(const std::string& code) const {
  if (picked_product_ && picked_code_ && *picked_code_ == code) return picked_product_->key;
  return oe::product_key_of_code(code);
}

// The customer's key is compared as well, since the held facts belong to the customer who was in
// the header at the time of the pick.
oe::CustomerFacts frmPedVenda::entry_customer_facts() const {
  const std::string customer = customer_key();
  if (picked_product_ && picked_product_->found && picked_product_->customer_key == customer)
    return picked_product_->customer;
  return oe::customer_facts(customer);
}

std::string frmPedVenda::product_family_of(const std::string& product_key) const {
  const oe::ProductPickFacts* picked = picked_product(product_key);
  return picked ? picked->family : oe::product_family(product_key);
}

// Works in two parts: unit, price interception, stock alert and installation switches run even
// while loading; prices, taxes, list and discount run only for a product the user picks.
void frmPedVenda::product_chosen(const oe::ProductPickFacts& p) {
  panProd_Unit.SetCaption(p.unit);
  // Values left from the previous product must not enter the price of this one.
  for (double& j : dJoke_Numeric) j = 0;
  // Raised around changes of the price list made by the program, here, at the specific list below
  // and in perProduto_Reset(), to tell them from a choice by the user.
  bPreco_Em_Selecao = true;
  Interceptar_Fluxo_Lista_Preco();
  bPreco_Em_Selecao = false;
  const int w = cboAlmoxarifado.ListIndex();
  const std::string warehouse = w < 0 ? std::string() : cboAlmoxarifado.ItemKey(w);
  if (Marn_Generic::GetSetting("ERP_PV_PROD_ESTO_MIN_ALERT") == "1") {
    // Cut to two decimals, not rounded, before the comparison: 5.009 becomes 5.00 and warns
    // against a minimum of 5, since equality warns too. With no warehouse selected the key passed
    // is empty. The alert does not stop the pick.
    const double free_stock =
        vb::truncate_to(stock::Cls_Stock().GetActual_Qty(p.key, "", warehouse), 2);
    if (free_stock <= p.min_qty)
      exclamation("ATENÇÃO! O saldo disponível atual (" + vb::Format(free_stock, "#,###,##0.00##") +
                  " " + p.unit + ") é menor ou igual ao estoque mínimo definido para este item (" +
                  vb::Format(p.min_qty, "#,###,##0.00##") + " " + p.unit + ").");
  }
  product_installation_switches(p.service);
  ui::BusyPointer busy;
  cmdProd_Detail.SetEnabled(true);
  cmdProd_Fotos.SetEnabled(true);
  // A document being loaded brings its own prices and taxes, which the product's defaults below
  // would overwrite.
  if (bLoading) return;

  // Filling taxes and the list each price the line; it is priced once, by the discount below,
  // from the taxes' own model run when the line is still what that run was given.
  bEscolhendo_Produto = true;
  // Lowers the flag and drops the kept tax run on every exit. It lasts to the end of the function,
  // so the run is still at hand when the discount prices the line.
  struct PickedRunScope {
    frmPedVenda& f;
    ~PickedRunScope() {
      f.keep_picked_run_ = false;
      f.picked_run_.reset();
    }
  } picked_scope{*this};
  picked_run_.reset();
  keep_picked_run_ = true;
  panProd_Price.SetCaption(vb::Format(p.sell_price, "#,###,##0.00##"));
  txtProd_SellPrice.SetText(vb::Format(p.sell_price, sFormatoPreco));
  // An export zeroes these three tax fields and takes the foreign price for the currency named by
  // the first three characters of the combo; the product's taxes are filled only for a domestic
  // sale.
  if (chkExportacao.Value() == 1) {
    for (ui::TextBox* t : {&txtIPI, &txtICMS, &txtBaseICMS_Perc}) t->SetText("0");
    txtProd_Sell_Price_Extrangeiro.SetText(
        vb::Format(Get_Foreign_Currency_Price(vb::Left(cboMonetary.Text(), 3), p.key),
                   order_entry::cells::kForeignPriceFormat));
  } else {
    Fill_Product_Taxes(p.key);
  }
  products::Cls_Product product;
  short list = 0;
  bool obligatory = false;
  std::string message;
  bool specific = false;
  // The facts of the pick serve only if they were read for the customer now in the header;
  // otherwise the list is looked up by its own query.
  if (const oe::ProductPickFacts* picked = picked_product(p.key);
      picked && picked->customer_key == customer_key()) {
    // The pick's read brought the customer's price-list facts for the product.
    const products::Lista_Preco_Especifica r =
        product.Lista_Preco_Especifica_Dos_Dados(picked->price_list, site_code());
    specific = r.found;
    list = r.list;
    if (r.found) obligatory = r.mandatory;
    message = r.message;
  } else {
    specific = product.Possui_Lista_Preco_Especifica(customer_key(), p.key, site_code(), list,
                                                     obligatory, message);
  }
  if (!message.empty()) {
    exclamation(message);
    perProduto.SetCode("");
  }
  // An obligatory list is selected and the combo locked on it; an optional one is selected but can
  // be changed. Without a specific list the combo is unlocked, undoing what the previous product
  // may have set.
  if (specific) {
    bPreco_Em_Selecao = true;
    Select_Price_List(list);
    bPreco_Em_Selecao = false;
    cboPreco.SetEnabled(!obligatory);
  } else {
    cboPreco.SetEnabled(true);
  }
  // Called directly because the list was changed under bPreco_Em_Selecao. It runs while
  // bEscolhendo_Produto is still raised, and the flag is lowered before the discount prices the
  // line.
  cboPreco_Click();
  bEscolhendo_Produto = false;
  // The discount of the previous item is not carried over. The key handler is then called
  // directly, because setting the text is not a key release.
  txtDiscount.SetText(vb::Format(0.0, "Standard"));
  txtDiscount_KeyUp();
  // A blank or non-numeric setting gives 0 and leaves the delivery days as they are; "2.5" gives
  // 3.
  const long days = static_cast<long>(
      vb::round_half_away(vb::Val(Marn_Generic::GetSetting("SEBU_DIAS_ENTREGA_PADRAO"))));
  if (days > 0) txtDeli_Days.SetText(std::to_string(days));
  Voq_Proc::SafeSetFocus(&perProduto);
  Voq_Proc::SafeSetFocus(&txtQty);
}

// The price-formation buttons belong to the installations that form prices: the one of the
// sale's currency is enabled (neither for a service where the price is typed); the unit
// price's lock and, for KRT, the grid's price columns follow the installation.
void frmPedVenda::product_installation_switches(bool service) {
  const std::string db_name = Session().DatabaseUpper();
  const bool exporting = chkExportacao.Value() == 1;
  // At most one of the two buttons ends up enabled: with none set both are off, otherwise the
  // export flag picks which.
  auto follow_currency = [&](bool none) {
    cmdFormar_Preco_Ex.SetEnabled(!none && exporting);
    cmdFormar_Preco.SetEnabled(!none && !exporting);
  };
  // A database not named in this chain leaves the buttons and the price lock as they were.
  if (db_name == "TRESKFIRE") {
    follow_currency(false);
    txtProd_SellPrice.SetLocked(true);
  } else if (db_name == "TOLVAFIRE") {
    follow_currency(service);
    txtProd_SellPrice.SetLocked(!service);
  } else if (db_name == "ONDREL_BR") {
    // Unlocks the price for a service but does not lock it again for a product, unlike the branch
    // above.
    follow_currency(service);
    if (service) txtProd_SellPrice.SetLocked(false);
  } else if (db_name == "BRUNHOLT") {
    cmdFormar_Preco.SetEnabled(true);
  } else if (db_name == "KRT") {
    // The lock is read per branch and counts as off when the setting is absent. It is applied to
    // the entry field and the grid columns alike; a column not in the grid is skipped.
    const bool lock =
        Marn_Generic::GetSetting("KRT_LOCK_PRECO_POR_FILIAL", nullptr, site_code(), "0") == "1";
    txtProd_SellPrice.SetLocked(lock);
    for (int col : {item_col::PrecoLista, item_col::Unitario, item_col::Desconto})
      if (ui::ReportColumn* c = rptItens.Columns().Find(col)) c->SetEditable(!lock);
  }
}

// Unlike the customer's reset, this also runs while loading.
void frmPedVenda::perProduto_Reset() {
  cmdProd_Detail.SetEnabled(false);
  cmdProd_Fotos.SetEnabled(false);
  cmdFormar_Preco.SetEnabled(false);
  panProd_Unit.SetCaption("");
  for (ui::TextBox* t :
       {&txtSaldo_Reservado, &txtSaldo_Atual, &txtQty, &txtDiscount, &txtProd_SellPrice})
    t->SetText("0");
  txtTotal.SetText(vb::Format(0.0, "Standard"));
  for (ui::Panel* p : {&panSubTotal_Item, &panIPI_Valor, &panST_Valor})
    p->SetCaption(vb::Format(0.0, "Standard"));
  cboConsulta_Item_Click();
  // Back to the first list, under the flag that marks a change by the program. An empty combo has
  // no index 0 to select.
  if (cboPreco.ListCount() > 0) {
    bPreco_Em_Selecao = true;
    cboPreco.SetListIndex(0);
    bPreco_Em_Selecao = false;
  }
  for (ui::TextBox* t : {&txtICMS, &txtBaseICMS_Perc, &txtIPI, &txtISS, &txtPIS, &txtCOFINS,
                         &txtST_MVA, &txtST_Base, &txtST_Valor})
    t->SetText("0");
  // These hold codes and a text, so they are blanked instead of set to "0", which could be read as
  // a code.
  for (ui::TextBox* t :
       {&txtSit_Trib_A, &txtSit_Trib, &txtCST_IPI, &txtCST_PIS, &txtCST_Cofins, &txtNumeroItem_PC})
    t->SetText("");
  for (double& j : dJoke_Numeric) j = 0;
}

// Each key released in the discount prices the line from it. A discount outside 0 to 100 %
// prices nothing (it is refused when the field is left).
void frmPedVenda::txtDiscount_KeyUp() {
  // An empty description means no product in the entry, hence nothing to price.
  if (perProduto.Description().empty()) return;
  const std::string typed = vb::Trim(txtDiscount.Text());
  const double discount = read_number(typed);
  // An emptied field skips the check, so clearing the discount prices the line again. With 100
  // typed the line is priced; with 101 the previous price and total stay on screen.
  if (!typed.empty() && (!Voq_Proc::IsNumber(db::Value(typed)) || discount < 0 || discount > 100))
    return;
  // The discount parsed above serves only the range check; the line is computed from the entry's
  // own fields.
  const ItemTaxes t = entry_line_taxes(2);
  txtProd_SellPrice.SetText(vb::Format(t.unit_price, sFormatoPreco));
  txtTotal.SetText(vb::Format(t.total, "Standard"));
  panSubTotal_Item.SetCaption(vb::Format(t.total_taxes, "Standard"));
  if (bEscolhendo_Produto || !vb::Trim(perProduto.Key()).empty()) show_entry_preview(t);
}

}  // namespace sales
