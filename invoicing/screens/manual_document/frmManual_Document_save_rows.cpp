// The rows of the manual document's save: the items, titles and return settlement read from
// the screen, then written inside the saving transaction with the stock check, the postings,
// the item records and their links, the invoice model's recalculations, the remittance, the
// titles with their cash settlement; and the follow-ups after the commit.
#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_work.h"
#include "core/numbering/numbering.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/Cls_FinanceMoviment_TOPA.h"
#include "finance/engine/Cls_FinanceMoviment_TORE.h"
#include "fiscal/formula/cost_formula.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "invoicing/manual_document/manual_document_ui.h"
#include "invoicing/screens/manual_document/manual_document_save_plan.h"
#include "invoicing/screens/workbench/dialogs/frmFaturamento_Enderecos.h"
#include "invoicing/workbench/workbench_hooks.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "stock/posting/Cls_Stock.h"

namespace invoicing {

using namespace manual;
using Money = vb::Currency;

namespace {

constexpr const char* kShortage =
    "Alguns produtos não possuem saldo suficiente para a baixa. Reveja os itens abaixo e os "
    "remova da nota fiscal ou gere saldo para que ela possa ser lançada.";
// Raised when Make_Moviments_New returns false, which happens after the shortage check has already
// passed. No row list goes with it, so the user sees plain text and not the shortage lines.
constexpr const char* kPostingRefused =
    "Não foi possível salvar o documento devido a um produto que não pôde ser baixado do "
    "estoque. Provavelmente ele foi reservado ou baixado por outro usuário antes que você "
    "pudesse confirmar a gravação do documento. Tente salvar novamente e o sistema informará "
    "quais produtos estão sem saldo e devem ser revistos.";
constexpr const char* kNoCashDesk =
    "O recebimento à vista no caixa está habilitado porém o caixa não está aberto, impedindo "
    "recebimento. Realize abertura do caixa primeiro.";
constexpr const char* kNoSettlement =
    "Não foi possível gerar o movimento de baixa na duplicata À Vista! Contacte o suporte "
    "técnico.";
constexpr const char* kNoBankMovement =
    "Não foi possível gerar o movimento bancário para a baixa da duplicata À Vista! Contacte o "
    "suporte técnico.";
constexpr const char* kNoTitles =
    "Não foi possível gerar todas as duplicatas! Contacte o suporte técnico.";
constexpr const char* kReturnMemo = "DEVOLUÇÃO AUTOMÁTICA GERADA PELA INCLUSÃO MANUAL DE NOTA";

// Drops the time of day, so two moments on the same day give equal text. write_titles relies on
// this when it compares a due date with the server's day.
std::string day_text(vb::DateTime d) { return vb::Format(vb::Variant(d), "yyyy-MM-dd"); }

// Leaves the shortage list empty, which is how show_refusal tells a plain message from a stock
// refusal. It throws, so whatever the caller would have written next is not written.
[[noreturn]] void refuse(std::string text) { throw SaveRefusal{std::move(text), {}}; }

// The unit cost a row posts and whether the kardex keeps it through recalculations.
struct PostingCost {
  double cost = 0;
  // Copied to the movement's bIgnorar_Recalculo_Custo when the row is posted.
  bool kept = false;
};

// The first referenced document decides an exit's or a return's cost: its own item of the
// product, or nothing when neither of its keys is given.
std::optional<double> first_reference_cost(const std::vector<ReferencedNote>& refs,
                                           const std::string& product, bool& has_key) {
  // Separates the two empty results: false means the first reference names no stored note, true
  // with no value means the note is named but gave no cost for this product. For an exit,
  // posting_cost treats the two differently.
  has_key = false;
  if (refs.empty()) return std::nullopt;
  const ReferencedNote& n = refs.front();
  // The outgoing key wins when both keys are filled; the incoming one is looked at only if this
  // one is blank.
  if (!vb::Trim(n.fiou_key).empty()) {
    has_key = true;
    return referenced_cost(true, vb::Trim(n.fiou_key), product);
  }
  if (!vb::Trim(n.fiin_key).empty()) {
    has_key = true;
    return referenced_cost(false, vb::Trim(n.fiin_key), product);
  }
  return std::nullopt;
}

double average_at_end_of_day(const std::string& product, vb::DateTime day,
                             const std::string& warehouse) {
  // Both variables are filled by the call and only the average is used. The time 23:59:59 takes in
  // the whole of the given day, not just what came before it.
  double cost = 0, average = 0;
  stock::Cls_Stock().GetTotal_Qty_Retroative(product, day, warehouse, cost, average, "",
                                             "23:59:59");
  return average;
}

}  // namespace

// The steps of the save that work on the read document alone.
struct ManualSaveSteps {
  using Snapshot = frmManual_Document::Snapshot;
  static PostingCost posting_cost(const Snapshot& s, const SavedItem& row);
  static std::vector<ShortageLine> shortages(const Snapshot& s);
};

// Picks the cost by direction first. An incoming row tries the remittance warehouse's average,
// then the first reference, then the import formula, then its unit price, and its cost is kept in
// each case. An outgoing row tries the first reference and then falls back to the movement type's
// own rule. The order matters: a document with references never reaches the import formula.
PostingCost ManualSaveSteps::posting_cost(const Snapshot& s, const SavedItem& row) {
  const DocumentItem& i = row.item;
  PostingCost c;
  // Referenced costs are brought to two decimals before posting, so 12.3456 becomes 12.35.
  // Averages, unit prices and the import result do not pass through here.
  const auto two = [](double v) { return vb::Round(Money::from_double(v), 2).to_double(); };
  bool has_key = false;
  if (!s.outgoing) {
    c.kept = true;
    if (s.remittance) {
      c.cost = average_at_end_of_day(i.product, s.header.emission, s.remittance_warehouse);
    } else if (!s.references.empty()) {
      const std::optional<double> found = first_reference_cost(s.references, i.product, has_key);
      // A reference without a key, or one that gave no cost for the product, ends at the row's own
      // unit price.
      c.cost = found ? two(*found) : i.unit_price;
    } else if (vb::Left(i.cfop, 2) == "3." && s.foreign_delivery && i.quantity != 0) {
      // An import: the ICMS base less the taxes that are recovered, per unit.
      c.cost = (i.icms_base - i.icms - i.ipi - i.pis - i.cofins).to_double() / i.quantity;
    } else {
      c.cost = i.unit_price;
    }
    return c;
  }
  if (!s.references.empty()) {
    const std::optional<double> found = first_reference_cost(s.references, i.product, has_key);
    // A cost found on the referenced note is fixed, so recalculations leave it alone.
    if (found) return {two(*found), true};
    // The note is known but gave no cost for this product: the average of the emission day stands
    // in, and it is not kept, so a later recalculation may change it. When the reference has no
    // key at all, the code goes on to the movement type's rule below.
    if (has_key) return {average_at_end_of_day(i.product, s.header.emission, s.warehouse), false};
  }
  // Set by Get_Custo_Movimento when it answers with the unit price it was handed; such a cost is
  // then kept through recalculations.
  bool unit_used = false;
  c.cost = mod_Fiscal::Get_Custo_Movimento(s.header.moviment_type, i.product, s.warehouse,
                                           s.header.emission, Money::from_double(i.unit_price),
                                           unit_used)
               .to_double();
  c.kept = unit_used;
  return c;
}

// The stock-moving rows of a product are added up and compared with its free (or free and
// reserved) balance, under the postings' locks, so the check and the postings see one stock.
std::vector<ShortageLine> ManualSaveSteps::shortages(const Snapshot& s) {
  std::vector<ShortageLine> lines;
  // Permission to go negative switches the check off only when block_physical is not set. With
  // both flags set the check still runs, against the total balance.
  if (s.moty.stock_negative && !s.moty.block_physical) return lines;
  // The map sorts by product key, so this list remembers the order in which products first appear,
  // and the refusal shows them in the order of the screen's rows.
  std::vector<std::string> order;
  std::map<std::string, ShortageLine> required;
  for (const SavedItem& row : s.items) {
    if (!row.checked) continue;
    // Creates the line on the product's first row only; later rows add to it. Two rows of 3 and 4
    // against a balance of 5 would each fit alone, but their sum of 7 is reported as short.
    auto [it, added] = required.try_emplace(row.item.product, ShortageLine{row.product_desc});
    if (added) order.push_back(row.item.product);
    it->second.required += row.stock_quantity;
  }
  stock::Cls_Stock stock;
  for (const std::string& product : order) {
    ShortageLine& l = required[product];
    l.available = s.moty.block_physical ? stock.GetTotal_Qty(product, "", s.warehouse).to_double()
                                        : stock.GetActual_Qty(product, "", s.warehouse);
    // The small tolerance absorbs binary rounding in the sums: 0.1 + 0.2 comes out slightly above
    // 0.3 and would otherwise be refused against a balance of exactly 0.3.
    if (l.available < l.required - 1e-9) lines.push_back(l);
  }
  return lines;
}

namespace {

// Each nationalised purchase-order item belongs to the first row of its product: it is linked,
// and its received quantity delivered, once.
std::vector<std::vector<const Cls_Nacionalization*>> nationalisation_by_row(
    const std::vector<SavedItem>& rows, const std::vector<Cls_Nacionalization>& lines) {
  // Runs parallel to the rows, one list per row, empty where nothing is linked. The pointers lead
  // into the caller's lines, so that list must outlive the result and stay unchanged.
  std::vector<std::vector<const Cls_Nacionalization*>> out(rows.size());
  for (const Cls_Nacionalization& line : lines) {
    for (std::size_t n = 0; n < rows.size(); ++n) {
      if (vb::Trim(line.Prod_Pkey) == rows[n].item.product) {
        out[n].push_back(&line);
        // Stops at the first matching row, which is what keeps a repeated product from being
        // delivered twice. A line whose product is on no row ends up in no list.
        break;
      }
    }
  }
  return out;
}

}  // namespace

// Takes what follows the first ") " after the mark " - LOT ", up to the end of the text, without
// its closing brackets and dots. "TUBO - LOT 45) AB.12" is cut to " - LOT 45) AB.12", then to ")
// AB.12", and gives "AB12". If either mark is absent the result is empty, which the save takes as
// no lot.
std::string manual::lot_from_description(const std::string& description) {
  std::string d(vb::Trim(description));
  std::size_t p = d.find(" - LOT ");
  if (p == std::string::npos) return {};
  d = d.substr(p);
  p = d.find(") ");
  if (p == std::string::npos) return {};
  d = d.substr(p);
  d.erase(std::remove_if(d.begin(), d.end(), [](char c) { return c == ')' || c == '.'; }), d.end());
  return std::string(vb::Trim(d));
}

// Fills the snapshot's items and references from the two grids. The header, party, recipient kind,
// direction and movement type settings must already be in the snapshot, because the rows are
// worked out from them. On false, refusal holds the message and the snapshot is only partly
// filled, so it must not be written.
bool frmManual_Document::read_items(Snapshot& s, std::string& refusal) {
  const DocumentHeader& h = s.header;
  const auto text = [](const ui::ReportRecord& r, int c) {
    return std::string(vb::Trim(r.Item(c).Value().text_or_empty()));
  };
  const auto money = [](const ui::ReportRecord& r, int c) {
    return Money::from_double(number_of(r.Item(c).Value()));
  };
  const int count = rptItens.Records().Count();
  // A first pass gathers the distinct keys, so products and report lots are fetched in one call
  // each, and the CEST once per product, however many rows repeat them.
  std::set<std::string> keys, reports;
  for (int r = 0; r < count; ++r) {
    const ui::ReportRecord& row = rptItens.Records().Record(r);
    keys.insert(text(row, kProdPkey));
    if (!text(row, kRqdKey).empty()) reports.insert(text(row, kRqdKey));
  }
  const std::map<std::string, SaveProduct> products =
      save_products(keys, s.customer_recipient ? s.party : std::string());
  const std::map<std::string, std::string> lots = report_lots(reports);
  std::map<std::string, std::string> cests;
  for (const std::string& key : keys)
    if (!key.empty()) cests[key] = fiscal::Cls_NotaFiscal::Pegar_CEST(key);
  const std::optional<MovementType> m = movement_type(h.moviment_type);
  // A movement type that is not found counts as one that moves no stock.
  const bool type_moves_stock = m && m->movi_esto;
  s.lots_from_description = Session().DatabaseUpper() == "DERVA";
  for (int r = 0; r < count; ++r) {
    const ui::ReportRecord& row = rptItens.Records().Record(r);
    SavedItem saved;
    DocumentItem& i = saved.item;
    ItemColumns& x = saved.columns;
    i.sequence = r + 1;
    i.product = text(row, kProdPkey);
    // Checked before the product is used as a key for the lookups, the stock postings and the item
    // records. One such row refuses the whole document, naming its position counted from 1.
    if (i.product.empty()) {
      refusal = "O item " + std::to_string(r + 1) + " não possui produto.";
      return false;
    }
    const auto found = products.find(i.product);
    // A product the lookup did not return gets default values; the save is not stopped for it.
    const SaveProduct product = found == products.end() ? SaveProduct{} : found->second;
    i.code = text(row, kCodigo);
    i.description = text(row, kProduto);
    i.unit = text(row, kUN);
    i.cfop = text(row, kCFOP);
    i.ncm = text(row, kNCM);
    i.tecn = text(row, kDescTecnica);
    i.quantity = number_of(row.Item(kQtde).Value());
    i.unit_price = number_of(row.Item(kUnitario).Value());
    i.discount = number_of(row.Item(kDesc).Value());
    i.total = money(row, kTotal);
    i.icms_rate = number_of(row.Item(kICMS).Value());
    i.icms_base_perc = number_of(row.Item(kBC).Value());
    i.ipi_rate = number_of(row.Item(kIPI).Value());
    i.iss_rate = number_of(row.Item(kISS).Value());
    i.pis_rate = number_of(row.Item(kPIS).Value());
    i.cofins_rate = number_of(row.Item(kCOFINS).Value());
    i.mva = number_of(row.Item(kMVA).Value());
    i.icms_base = money(row, kValorBCICMS);
    i.icms = money(row, kValorICMS);
    i.ipi_base = money(row, kValorBCIPI);
    i.ipi = money(row, kValorIPI);
    i.pis_base = money(row, kValorBCPIS);
    i.pis = money(row, kValorPIS);
    i.cofins_base = money(row, kValorBCCOFINS);
    i.cofins = money(row, kValorCOFINS);
    i.st_base = money(row, kBaseST);
    i.st = money(row, kValorST);
    i.ii_base = money(row, kIIBC);
    i.ii_da = money(row, kIIDA);
    i.ii_iof = money(row, kIIIOF);
    i.ii = money(row, kIIValor);
    i.ii_customs = money(row, kIIAduaneiro);
    i.icms_deson = money(row, kICMSDeson);
    i.sit_a = text(row, kSTA);
    i.sit_b = text(row, kSTB);
    i.csosn = text(row, kCSOSN);
    i.cst_ipi = text(row, kCSTIPI);
    i.cenq_ipi = text(row, kCENQIPI);
    i.cst_pis = text(row, kCSTPIS);
    i.cst_cofins = text(row, kCSTCOFINS);
    // The two marks are read differently. Only the value 2 takes a row out of the note's total, so
    // another value leaves it in; stock moves only on exactly 1, and only if the movement type
    // moves stock at all.
    i.in_total = number_of(row.Item(kSomaNota).Value()) != 2;
    i.moves_stock = type_moves_stock && number_of(row.Item(kMovEstoque).Value()) == 1;
    i.customer_order = text(row, kDocAtendido);
    i.order_item = text(row, kItemPed);
    i.osit = text(row, kOsitKey);
    i.remessa = text(row, kRemessaKey);
    i.rqd = text(row, kRqdKey);
    i.oser = text(row, kOserKey);
    x.seller = h.seller;
    x.seller_efet = h.seller_efet;
    x.mascara = product.mascara;
    x.alia = product.alia;
    x.fact = product.fact;
    x.buy_price = product.buy_price;
    x.cest = cests[i.product];
    x.mot_des_icms = s.moty.mot_des_icms;
    // The item's ISS is its base (the row's total) at its rate.
    x.iss = vb::Round(i.total * Money::from_double(i.iss_rate) / Money::from_units(100), 2);
    x.iss_ret = money(row, kISSQNFonte);
    x.pis_ret = money(row, kPISFonte);
    x.cofins_ret = money(row, kCOFINSFonte);
    x.csll_ret = money(row, kCSLLFonte);
    x.pis_ret_rate = number_of(row.Item(kPISFontePerc).Value());
    x.cofins_ret_rate = number_of(row.Item(kCOFINSFontePerc).Value());
    x.csll_ret_rate = number_of(row.Item(kCSLLFontePerc).Value());
    // Converts the row's quantity to the stock unit: 5 units with a factor of 12 post 60. A factor
    // of zero counts as 1, otherwise the row would post nothing. Both the shortage check and the
    // posting use the converted quantity.
    double factor = number_of(row.Item(kStockFactor).Value());
    if (factor == 0) factor = 1;
    saved.stock_quantity = i.quantity * factor;
    // Direct-sale products stay out of the stock altogether.
    saved.posts = i.moves_stock && !product.direct_sale;
    // A subset of the posted rows: incoming rows and services are posted without their balance
    // being checked.
    saved.checked = saved.posts && s.outgoing && !product.service;
    saved.product_desc = product.desc;
    // A report key takes precedence. If it is given but no lot is known for it, the lot stays
    // empty; the description is tried only on rows without a report key.
    if (!i.rqd.empty()) {
      const auto lot = lots.find(i.rqd);
      if (lot != lots.end()) saved.lot = lot->second;
    } else if (s.lots_from_description) {
      saved.lot = lot_from_description(i.tecn);
    }
    const ItemObjects& objects = objects_of(row);
    saved.di = objects.di;
    saved.references = objects.references;
    // A row taken over from one incoming-note item keeps it as its source: the item's open
    // quantity drops by what this row takes, so it cannot be taken twice.
    if (objects.references && objects.references->size() == 1 &&
        objects.references->front().Fiot_Pkey.empty())
      saved.item.remessa_fiit = objects.references->front().Fiit_Pkey;
    s.items.push_back(std::move(saved));
  }
  for (int r = 0; r < rptNota_Referenciada.Records().Count(); ++r) {
    const ui::ReportRecord& row = rptNota_Referenciada.Records().Record(r);
    ReferencedNote n;
    n.access_key = vb::Trim(row.Item(3).Value().text_or_empty());
    n.fiou_key = vb::Trim(row.Item(4).Value().text_or_empty());
    n.fiin_key = vb::Trim(row.Item(5).Value().text_or_empty());
    // Added even when it carries nothing but an access key. That makes the list non-empty, and an
    // incoming document then follows the reference rule in posting_cost and ends at the unit
    // price.
    s.references.push_back(n);
  }
  return true;
}

void frmManual_Document::read_titles(Snapshot& s) {
  const DocumentHeader& h = s.header;
  const auto setting = [](const char* key) {
    return std::string(vb::Trim(Marn_Generic::GetSetting(key)));
  };
  // Otherwise the installment list stays empty, and write_titles creates no installment titles.
  if (s.customer_recipient && s.moty.gera_dupl) {
    for (int r = 0; r < rptDuplicatas.Records().Count(); ++r) {
      const ui::ReportRecord& row = rptDuplicatas.Records().Record(r);
      SavedInstallment in;
      in.due = vb::CDate(row.Item(1).Value());
      in.value = vb::Round(Money::from_double(number_of(row.Item(2).Value())), 2);
      // Only the first three characters count: a text beginning with "15 " is trimmed to "15" and
      // filled to "015". A blank cell leaves the payment type unset.
      const std::string type(vb::Trim(vb::Left(row.Item(4).Value().text_or_empty(), 3)));
      if (!type.empty()) in.payment_type = Voq_Proc::ZeroFill(type, 3);
      s.installments.push_back(in);
    }
  }
  // The company goes before the code to form the key. An empty choice stays empty, because the
  // company alone would look like a key.
  s.cash_flow = perFluxoCaixa.Code().empty() ? "" : h.company + vb::Trim(perFluxoCaixa.Code());
  s.finance_code = setting("SELLER_CODFIN_EMISSAO");
  s.cost_centre = setting("ACCOUNT_DEFAULT");
  s.title_description = Marn_Generic::GetSetting("SELLER_DESC_DEFAULT_TOPA");
  s.flow_account = setting("FLOW_ACCOUNT_DEFAULT");
  s.settle_at_once = vb::Val(Marn_Generic::GetSetting("SELLER_QUITAR_DUPLICATA_AV")) != 0;
  s.settle_code = Marn_Generic::GetSetting("SELLER_CODFIN_QUIT_DUP_AV");
  s.short_codes = Marn_Generic::GetSetting("FAT_FORCE_COD_RESUMIDO") == "1";
  s.reserve_service_orders = Marn_Generic::GetSetting("ERP_OS_AUTO_EMPENHO") == "1";
  s.delivery_place =
      s.customer_recipient && Marn_Generic::GetSetting("ERP_FAT_NFE_ENTREGA_AUTO") == "1";
  // All three conditions are needed: the tab is shown, one of the two directions is chosen, and
  // the amount is positive after rounding. An amount of 0.004 rounds to 0.00 and makes no
  // settlement.
  s.settlement = TabNota.TabVisible(6) &&
                 vb::Round(Money::from_double(txtTotalDevolver.Value()), 2) > Money() &&
                 (optDevolucao_Pagar.Value() || optDevolucao_Receber.Value());
  if (s.settlement) {
    s.payable = optDevolucao_Pagar.Value();
    s.settlement_party = h.company + vb::Trim(perClienteFornecedor.Code());
    s.settlement_value = vb::Round(Money::from_double(txtTotalDevolver.Value()), 2);
    // A blank due date means due today.
    s.settlement_due = dtpVencimento.Value().value_or(vb::Now());
    s.settlement_flow =
        perFluxoDevolucao.Code().empty() ? "" : h.company + vb::Trim(perFluxoDevolucao.Code());
    s.settlement_desc = vb::Trim(txtDesc.Text());
    s.settlement_docu = vb::Trim(txtDocu_Numb.Text());
    s.payable_cost_centre = setting("ACCOUNT_DEFAULT_TOPA");
  }
}

// The order of the writes matters: the document before the records that carry its key, stock
// before the items that store their kardex keys and average costs, and the titles at the end. A
// refusal at one of these steps is thrown past all that follow, so the caller must undo what was
// already written.
void frmManual_Document::write_document(const Snapshot& s) {
  const DocumentHeader& h = s.header;
  db::Connection& conn = Session().Connection();
  // A typed number is the document's own: the numbering lock keeps two saves from taking it.
  if (!h.number.empty()) {
    // Taken before the lookup. The other way round, two saves could both find the number free and
    // both use it.
    core::lock_numbering(conn, "Fiscal_Document_Out_Number");
    if (document_number_taken(h.branch, h.series, h.number))
      refuse("O Número de Nota Fiscal informado já foi utilizado em outro documento desta série.");
  }
  insert_document(h, s.columns);
  for (const ReferencedNote& n : s.references) {
    // Exactly one kind of link is passed on: the own outgoing note first, then the incoming one,
    // and the access key only when neither is given.
    const bool own = !n.fiou_key.empty(), inbound = !own && !n.fiin_key.empty();
    insert_reference(h.key, own || inbound ? "" : n.access_key, own ? n.fiou_key : "",
                     inbound ? n.fiin_key : "");
  }

  // Stock: every posting pair locked first, then checked, then posted with its cost.
  std::vector<stock::ProductWarehouse> pairs;
  for (const SavedItem& row : s.items)
    if (row.posts) pairs.push_back({row.item.product, s.warehouse});
  // Sorting serves two ends. Saves that share products ask for their locks in the same order, so
  // neither holds what the other is waiting for; and unique removes only neighbours, so equal
  // pairs must stand together.
  std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
    return std::tie(a.product, a.warehouse) < std::tie(b.product, b.warehouse);
  });
  pairs.erase(std::unique(pairs.begin(), pairs.end(),
                          [](const auto& a, const auto& b) {
                            return a.product == b.product && a.warehouse == b.warehouse;
                          }),
              pairs.end());
  stock::lock_postings(pairs);
  if (std::vector<ShortageLine> short_rows = ManualSaveSteps::shortages(s); !short_rows.empty())
    throw SaveRefusal{kShortage, std::move(short_rows)};
  std::vector<stock::StockMovement> movements;
  // Maps an item's position to its movement's, with -1 for rows that post nothing. If the first
  // and third of three rows post, it holds 0, -1, 1.
  std::vector<int> movement_of(s.items.size(), -1);
  for (std::size_t n = 0; n < s.items.size(); ++n) {
    const SavedItem& row = s.items[n];
    if (!row.posts) continue;
    const PostingCost cost = ManualSaveSteps::posting_cost(s, row);
    // This reference is good only until the next emplace_back, which may move the elements. That
    // is why positions, not pointers, are kept for the item loop.
    stock::StockMovement& m = movements.emplace_back();
    m.dData_Movimento = s.movement_date;
    m.sMovimentType = h.moviment_type;
    m.sProd_Pkey = row.item.product;
    m.sFiou_Pkey = h.key;
    m.dQtdeRef = row.stock_quantity;
    m.dCusto = Money::from_double(cost.cost);
    m.bIgnorar_Recalculo_Custo = cost.kept;
    m.sAlmx_Pkey = s.warehouse;
    m.sOsit_Pkey = row.item.osit;
    m.sLote = row.lot;
    movement_of[n] = static_cast<int>(movements.size()) - 1;
  }
  // The movements are posted as one list, and this also gives them the kardex keys the items store
  // below. A document without stock rows skips the call.
  if (!movements.empty() && !stock::Cls_Stock().Make_Moviments_New(movements))
    refuse(kPostingRefused);

  // Items: keys from the core's numbering, average costs read after the postings.
  const std::int64_t first_key = core::next_number(conn, {.table = "Fiscal_Document_Out_Item",
                                                          .column = "fiot_pkey",
                                                          .kind = core::NumberColumn::DigitText,
                                                          .key_prefix = "##"});
  std::vector<stock::ProductWarehouse> cost_pairs;
  // One pair per row, repeats included and in row order, so that costs[n] belongs to item n. The
  // list must not be reduced the way the lock pairs were.
  for (const SavedItem& row : s.items) cost_pairs.push_back({row.item.product, s.warehouse});
  const auto costs = stock::Cls_Stock().GetCustos(cost_pairs);
  // The result of nationalisation_by_row points into the list chosen here, so both candidates are
  // named objects that last through the item loop.
  const std::vector<Cls_Nacionalization> no_lines;
  const auto nationalised =
      nationalisation_by_row(s.items, has_nacionalizacao_ ? mvarCol_Nacionalizacao : no_lines);
  for (std::size_t n = 0; n < s.items.size(); ++n) {
    const SavedItem& row = s.items[n];
    DocumentItem item = row.item;
    ItemColumns columns = row.columns;
    item.document = h.key;
    // One number is drawn for the whole document and the rows count on from it: with 501 as the
    // first, three rows get 501, 502 and 503, each padded to 32 digits after "##". The following
    // numbers must therefore stay free until the items are in.
    item.key = fmt::format("##{:032d}", first_key + static_cast<std::int64_t>(n));
    if (movement_of[n] >= 0) item.kardex = movements[movement_of[n]].sKardPkey;
    columns.average_cost = costs[n].first;
    // The links below carry this item's key, so the item goes in before them.
    insert_item(item, columns);
    if (row.di) insert_item_di(item.key, *row.di);
    if (row.references)
      for (const Cls_Referencia& ref : *row.references) insert_dependency(item.key, ref);
    // A lot read from the description comes with no report key, so it goes to the stock movement
    // but is not linked here.
    if (!item.rqd.empty() && !row.lot.empty())
      link_report_lot(item.key, item.product, row.lot, item.rqd);
    for (const Cls_Nacionalization* line : nationalised[n])
      insert_buy_order_link(h.key, item.key, *line);
  }

  // The invoice model's work on the saved document.
  {
    fiscal::Cls_NotaFiscal model;
    // These calls receive only the document's key and work on what is stored, so they come after
    // the last item is written.
    model.Recalcular_Rateios(h.key);
    if (s.moty.lei_transparencia) model.Recalcular_Lei_Transparencia(h.key);
    model.Calcular_Memo_DIFAL(h.key);
  }
  if (s.short_codes) fiscal::Cls_NotaFiscal::Forcar_Codigo_Resumido(h.key);
  if (s.remittance) {
    // The party goes into one of two arguments, depending on whether the recipient is a customer;
    // the other is left empty.
    fiscal::Cls_NotaFiscal::Gerar_Remessa_Saida(h.key, "", s.remittance_warehouse,
                                                s.customer_recipient ? s.party : "",
                                                s.customer_recipient ? "" : s.party);
  }
  write_titles(s);
}

// Writes one receivable per installment, then at most one title for the return settlement. The
// first title that cannot be added refuses the whole save.
void frmManual_Document::write_titles(const Snapshot& s) {
  const DocumentHeader& h = s.header;
  db::Connection& conn = Session().Connection();
  // The server's day, not the workstation's clock, decides whether a title is due today.
  const std::string server_day = day_text(Marn_Generic::GetServerDate());
  // Awaiting documents have no number yet: their titles take the document's sequence, so each
  // title of each document keeps a number of its own.
  const std::string number = h.number.empty() ? Voq_Proc::ZeroFill(h.sequence, 10) : h.number;
  for (std::size_t n = 0; n < s.installments.size(); ++n) {
    const SavedInstallment& in = s.installments[n];
    finance::Cls_FinanceMoviment_TORE t(conn);
    t.Filial(h.branch);
    t.CentroCusto_Fkey = s.cost_centre;
    t.Cust_Fkey = s.party;
    t.DataEmissao = t.DataImpressao = vb::Format(vb::Variant(vb::Now()), "dd/MM/yyyy hh:mm:ss");
    t.DataVencimento = day_text(in.due);
    t.Descricao = s.title_description;
    // For number 1234 the second installment, n = 1, becomes 1234/2. NumeroParcela counts from
    // zero instead, so the same title has 0001 there.
    t.Documento = number + "/" + std::to_string(n + 1);
    t.Mofi_Fkey = s.finance_code;
    t.NumeroParcela = fmt::format("{:04d}", n);
    t.Observacao = "";
    t.Nota_Fkey = h.key;
    t.PlanoContas_Fkey = s.flow_account;
    t.Cash_Flow_Fkey = s.cash_flow;
    t.ValorEmissao = in.value;
    t.Payment_Type_Fkey = in.payment_type;
    t.Tyde_Fkey = "2";
    const bool at_once = s.settle_at_once && day_text(in.due) == server_day;
    // Checked before the title is added, and only for titles to be received at once; a closed cash
    // desk does not hinder later due dates.
    if (at_once && !WorkbenchCashDesk().IsOpen_Cash()) refuse(kNoCashDesk);
    t.Stde_Fkey = at_once ? "42" : "2";
    std::string title;
    if (!t.Add(false, title)) refuse(kNoTitles);
    // Needs the key that Add has just returned in title.
    if (at_once) settle_at_once(s, title, in.value);
  }
  // The settlement title below is only added; it is not received at once, even when it is due
  // today.
  if (!s.settlement) return;
  std::string key;
  bool added = false;
  // The fields a payable and a receivable of the settlement share.
  const auto fill = [&](auto& t) {
    // The lambda's parameter is generic, so a field set here must exist under the same name in
    // both title classes. The party and the document key have different names in each and are set
    // in the branches below.
    t.Filial(h.branch);
    t.Documento = s.settlement_docu;
    t.Descricao = s.settlement_desc;
    t.DataEmissao = t.DataImpressao =
        vb::Format(vb::Variant(Marn_Generic::GetServerDate()), "dd/MM/yyyy hh:mm:ss");
    t.DataVencimento = day_text(s.settlement_due);
    t.ValorEmissao = s.settlement_value;
    t.Tyde_Fkey = "";
    t.Stde_Fkey = "2";
    t.NumeroParcela = "0001";
    t.PlanoContas_Fkey = "";
    t.Observacao = kReturnMemo;
    t.Mofi_Fkey = s.finance_code;
    t.Cash_Flow_Fkey = s.settlement_flow;
    t.Payment_Type_Fkey = "";
  };
  if (s.payable) {
    finance::Cls_FinanceMoviment_TOPA t(conn);
    t.Add_Account(s.payable_cost_centre, 100);
    fill(t);
    t.Dist_Fkey = s.settlement_party;
    t.Nota_Fiou_Pkey = h.key;
    added = t.Add(false, key);
  } else {
    finance::Cls_FinanceMoviment_TORE t(conn);
    fill(t);
    t.Cust_Fkey = s.settlement_party;
    t.Nota_Fkey = h.key;
    t.CentroCusto_Fkey = "01001001";
    added = t.Add(false, key);
  }
  if (!added) refuse("Não foi possível gerar o título do acerto da devolução.");
}

// A title due today is received at once at the workstation's cash desk: a credit on its bank
// account when the settlement code moves money, then the settlement on the title.
void frmManual_Document::settle_at_once(const Snapshot& s, const std::string& title, Money value) {
  finance::Cls_FinanceMoviment finance(Session().Connection());
  // Stays empty when the settlement code moves no money; the title is then settled without a bank
  // movement attached.
  std::string bank_movement;
  if (finance_code_settles(s.settle_code)) {
    const auto& bank_of = manual_save_services().cash_bank_account;
    // A lookup that is not installed gives an empty account, which is refused below just like a
    // workstation that has none.
    const std::string account = bank_of ? bank_of(Session().Computer) : std::string();
    finance::BankMovement b;
    b.bConciliado = true;
    b.sDataBase = vb::Now();
    b.sBacc_Fkey = account;
    b.cValor = value;
    b.Natureza = 1;
    b.sHistorico = "BAIXA AUTOMÁTICA DE DUPLICATA À RECEBER À VISTA";
    // The empty account is tested first, so no bank movement is attempted without one.
    if (account.empty() || !finance.Add_Bank_Moviment(b, bank_movement)) refuse(kNoBankMovement);
  }
  finance::TitleMovement m;
  m.MovimentType = 2;
  m.FinanceCode = s.settle_code;
  m.AccountPkey = title;
  // Ties the settlement to the credit above, which is why the bank movement has to be made first.
  m.BankMovimentPkey = bank_movement;
  m.Value = value;
  if (!finance.Add_Account_Moviment(m, false)) refuse(kNoSettlement);
}

// An empty shortage list means a plain message. With shortages, the installed dialog shows them;
// without one, they are added to the text, a line per product with the required quantity before
// the available one, such as 7.000 / 5.000.
void frmManual_Document::show_refusal(const SaveRefusal& refusal) {
  if (refusal.shortage.empty()) return exclaim(refusal.text);
  if (const auto& dialog = manual_save_services().show_shortage)
    return dialog(refusal.text, refusal.shortage);
  std::string text = refusal.text;
  for (const ShortageLine& l : refusal.shortage)
    text += "\r\n" + l.product + ": " + vb::Format(vb::Variant(l.required), "#0.000") + " / " +
            vb::Format(vb::Variant(l.available), "#0.000");
  exclaim(text);
}

// The document is already saved at this point, so a failed reservation is only reported and undoes
// nothing.
void frmManual_Document::follow_up(const Snapshot& s) {
  const std::string& key = s.header.key;
  apply_title_position(key);
  if (s.reserve_service_orders) {
    const auto& reserve = manual_save_services().reserve_service_order;
    std::vector<std::string> failed;
    for (const std::string& order : item_service_orders(key))
      if (reserve && !reserve(order)) failed.push_back(order);
    if (!failed.empty()) {
      std::string list;
      for (const std::string& o : failed) list += (list.empty() ? "" : ", ") + o;
      exclaim(
          "O documento foi gravado, mas não foi possível refazer a reserva de estoque das "
          "ordens de serviço: " +
          list + ".");
    }
  }
  if (s.delivery_place && delivery_place_wanted(key, s.party)) {
    // Ended before the dialog opens, since ShowModal holds this method until the user closes it.
    Marn_Generic::EndWork();
    // An instance left open earlier is dropped, so the addresses load into a new form. The form is
    // unloaded again after closing, and places must not be used past that point.
    Forms().unload<frmFaturamento_Enderecos>();
    frmFaturamento_Enderecos& places = Forms().get<frmFaturamento_Enderecos>();
    places.VoqLoad(key);
    places.ShowModal();
    Forms().unload<frmFaturamento_Enderecos>();
  }
}

}  // namespace invoicing
