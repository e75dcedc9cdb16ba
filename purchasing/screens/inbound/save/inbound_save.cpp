#include "purchasing/screens/inbound/save/inbound_save.h"

#include <exception>
#include <memory>
#include <stdexcept>

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/error.h"
#include "platform/db/unit_of_work.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "purchasing/inbound/inbound_apportionment.h"
#include "purchasing/inbound/inbound_order_links.h"
#include "purchasing/inbound/save/inbound_payables.h"
#include "purchasing/inbound/store/inbound_store.h"
#include "purchasing/screens/inbound/inbound_xml.h"
#include "stock/posting/Cls_Stock.h"

namespace purchasing::inbound::save {

namespace {

// The system's empty key, which the price-update window takes for its stock column.
constexpr const char* kNoWarehouse = "11111111-1111-1111-1111-111111111111";

bool setting_on(db::Connection& conn, const char* key) {
  return Marn_Generic::GetSetting(key, &conn) == "1";
}

// The price-update list of the document, prepared and confirmed before the transaction.
// Returns false when the user cancelled the window.
bool prepare_price_update(const InboundDocument& doc, const CostFlags& flags,
                          const std::string& document_key, products::Cls_Product_Price& list) {
  for (const InboundItemValues& i : doc.values.items)
    list.AddProduct(i.produto, vb::Currency::from_double(i.custo_unit), i.qtde, document_key, true,
                    true);
  if (flags.auto_update) {
    list.Show(true, false, kNoWarehouse);
    return true;
  }
  return list.Show(false, false, kNoWarehouse);
}

void write_items(db::Connection& conn, InboundDocument& doc, bool first_save) {
  const std::string session_id = Session().SessionId;
  int unsaved = 0;
  for (const InboundItemValues& item : doc.values.items)
    if (vb::Trim(item.item_key).empty()) ++unsaved;
  const std::vector<std::string> new_keys = store::next_item_keys(conn, unsaved);
  std::size_t next = 0;
  for (InboundItemValues& item : doc.values.items) {
    const bool is_new = vb::Trim(item.item_key).empty();
    const std::string key = is_new ? new_keys[next++] : vb::Trim(item.item_key);
    if (!store::write_item(conn, doc.key, key, item, is_new, first_save ? &session_id : nullptr))
      throw std::runtime_error("O item " + item.codigo +
                               " não existe mais na nota: a nota não foi gravada.");
    Grava_Pedidos_Item(conn, item.pedidos, doc.key, key, item.produto);
    item.item_key = key;
  }
}

// Posts every quantity still pending into stock and marks it received.
void receive_goods(db::Connection& conn, const InboundDocument& doc, const std::string& warehouse) {
  stock::Cls_Stock stock;
  const std::vector<store::PendingReceipt> receipts = store::pending_receipts(conn, doc.key);
  // Every product's posting lock first, in key order, so two documents receiving the same
  // products in another order never deadlock.
  std::vector<stock::ProductWarehouse> pairs;
  for (const store::PendingReceipt& r : receipts) pairs.push_back({r.product, warehouse});
  stock::lock_postings(pairs);
  for (const store::PendingReceipt& r : receipts) {
    stock::StockMovement m;
    m.dData_Movimento = doc.data_entrada;
    m.sMovimentType = r.moviment_type;
    m.sProd_Pkey = r.product;
    m.sFiin_Pkey = doc.key;
    m.sFiit_Pkey = r.item_key;
    m.dQtdeRef = r.quantity;
    m.dCusto = r.unit_cost;
    m.sAlmx_Pkey = warehouse;
    m.sKardex_Memo = "NF ENTRADA: " + vb::Trim(doc.numero);
    if (!stock.Make_Moviment_New(m))
      throw std::runtime_error("O produto " + r.product +
                               " não pôde ser recebido no estoque: verifique o tipo de"
                               " movimento do item.");
    store::mark_received(conn, r.item_key, m.sKardPkey);
  }
}

// Why a supplier invoice entered before is refused.
std::string duplicate_text(const InboundDocument& doc, const store::DuplicateInbound& other) {
  if (other.by_access_key)
    return "A nota fiscal de chave de acesso " + vb::Trim(doc.nfe_chave_acesso) +
           " já foi lançada (nota " + other.numero + "). Nada foi gravado.";
  return "A nota fiscal " + vb::Trim(doc.numero) + " série " + vb::Trim(doc.serie) +
         " deste emitente já foi lançada (nota " + other.numero + "). Nada foi gravado.";
}

// Everything written inside the one transaction.
void write_document(db::Connection& conn, InboundDocument& doc, const SaveOptions& options,
                    const CostFlags& flags, products::Cls_Product_Price* prices,
                    const InboundXml* xml, SaveResult& result) {
  const bool is_new = doc.is_new();
  store::HeaderWrite how;
  how.company = Session().CompanyCode;
  how.user = Session().UserKey;
  how.entry_date_now = setting_on(conn, "STOCK_LOCK_RETR");
  how.force_inspection = setting_on(conn, "ERP_FIIN_OBRIGAR_INSPECAO");
  if (xml) doc.nfe_chave_acesso = xml->chave_acesso;
  if (const std::optional<store::DuplicateInbound> other =
          store::locked_duplicate(conn, doc, how.company))
    throw std::runtime_error(duplicate_text(doc, *other));
  if (is_new) {
    doc.key = store::next_document_key(conn);
    if (prices)
      for (products::Product_Price_Entry& e : prices->Entries()) e.sFiin_Pkey = doc.key;
  } else {
    Estorna_Pedidos_Documento(conn, doc.key);
  }
  if (!store::write_header(conn, doc, is_new, how))
    throw std::runtime_error("A nota não existe mais: ela foi excluída por outro usuário.");
  if (doc.servico && vb::Left(vb::Trim(doc.modelo), 2) == "SV")
    store::write_service(conn, doc.key, *doc.servico);
  write_items(conn, doc, is_new);
  write_installment_titles(conn, doc, how.company);
  if (prices) {
    prices->Last_Fiin_Date(doc.data_emissao);
    prices->UpdateConfected(false);
    prices->UpdateMounted(false);
    if (!prices->UpdatePrice(false, kPriceSource))
      throw std::runtime_error("Os custos e preços dos produtos não puderam ser atualizados.");
    result.warnings = prices->PendingWarnings();
  }
  write_return_title(conn, doc, how.company);
  store::write_cte_references(conn, doc.key, doc.cte_referencias);
  if (xml) {
    store::store_nfe_xml(conn, doc.key, xml->chave_acesso, xml->protocolo, doc.nfe_xml_filename,
                         xml->text);
    doc.nfe_chave_acesso = xml->chave_acesso;
    doc.nfe_protocolo = xml->protocolo;
    doc.has_nfe_xml = true;
    doc.xml_path.clear();
  }
  if (options.receive) {
    result.receiving_warehouse =
        store::receiving_warehouse(conn, doc.almoxarifado, flags.quarentena_desligada);
    receive_goods(conn, doc, result.receiving_warehouse);
  }
}

}  // namespace

CostFlags scan_cost_flags(db::Connection& conn, const std::vector<InboundItemValues>& items) {
  std::vector<std::string> types;
  types.reserve(items.size());
  for (const InboundItemValues& i : items) types.push_back(i.moviment_type);
  const std::array<bool, 5> f = store::movement_type_cost_flags(conn, types);
  return {f[0], f[1], f[2], f[3], f[4]};
}

SaveResult VoqSave(InboundDocument& doc, const SaveOptions& options) {
  db::Connection& conn = Session().Connection();
  SaveResult result;
  result.was_new = doc.is_new();
  if (options.apportion) Atualiza_Rateio(doc.values);
  result.flags = scan_cost_flags(conn, doc.values.items);

  // The price-update window is answered before anything is written. A new document's list
  // carries no key yet: its entries get the key once the header is numbered.
  std::unique_ptr<products::Cls_Product> product;
  products::Cls_Product_Price* prices = nullptr;
  if (result.flags.updates_prices() && !doc.values.items.empty()) {
    product = std::make_unique<products::Cls_Product>();
    prices = &product->Product_Price;
    if (!prepare_price_update(doc, result.flags, doc.key, *prices)) {
      result.status = SaveStatus::Cancelled;
      return result;
    }
  }

  // An attached XML file is read and checked before the transaction: one that no longer
  // matches the document, or is not authentic, stops the save and nothing is written.
  std::optional<InboundXml> xml;
  std::vector<std::string> xml_warnings;
  if (!vb::Trim(doc.xml_path).empty()) {
    xml = read_inbound_xml(
        doc.xml_path, vb::Left(vb::Trim(doc.modelo), 2) == "57", doc.numero,
        doc.values.total_documento,
        {.accept_unchecked_chain = doc.xml_unchecked_chain_accepted, .site = Session().BranchCode});
    if (!xml->ok) {
      result.status = SaveStatus::Failed;
      result.message = xml->instruction + "\r\n\r\n" + xml->content +
                       "\r\n\r\nA nota não foi salva: anexe um arquivo XML válido ou retire o "
                       "arquivo anexado.";
      return result;
    }
  }

  InboundDocument working = doc;  // the form's document stays as typed if the save fails
  try {
    // A deadlock or a serialization failure undoes the whole transaction: the document is
    // then written again from what was typed.
    const SaveResult before = result;
    db::run_unit_of_work(conn, [&] {
      working = doc;
      result = before;
      Marn_Generic::TransactionScope tx(kSaveSource);
      write_document(conn, working, options, result.flags, prices, xml ? &*xml : nullptr, result);
      tx.commit();
    });
  } catch (const db::Error& e) {
    // The unique indexes stand behind the check above: a duplicate they catch is told alike.
    result.status = SaveStatus::Failed;
    result.message = e.sqlstate() == "23505"
                         ? "Esta nota fiscal já foi lançada por outra estação de trabalho. Nada "
                           "foi gravado."
                         : e.what();
    return result;
  } catch (const std::exception& e) {
    result.status = SaveStatus::Failed;
    result.message = e.what();
    return result;
  }
  doc = std::move(working);
  doc.pagamento.banco.clear();
  result.warnings.insert(result.warnings.end(), xml_warnings.begin(), xml_warnings.end());
  return result;
}

}  // namespace purchasing::inbound::save
