// The commands beside the item grid (the selected item's product card, its unit mask, a new
// product straight into the item editor), the supplier card of the header, and a disposable
// product made by the direct-sale dialog or the connector's product configurator (F6).
#include "core/data/marn_generic_work.h"
#include "core/interop/Cls_Interop.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "products/screens/codes/frmUnit_Mask.h"
#include "products/screens/form/frmProduct_New.h"
#include "purchasing/buy_orders/buy_order_entry_store.h"
#include "purchasing/screens/buy_orders/buy_order_entry_cells.h"
#include "purchasing/screens/buy_orders/frmProduct_Request.h"
#include "registers/screens/supplier/frmDistributor.h"
#include "sales/screens/direct_sale/Cls_Product_DirectSell.h"

namespace purchasing {

namespace es = buy_orders::entry;
namespace c = request_col;
using buy_orders::cells::text;

// Only the first selected row counts. The result is null without a selection and may be null for a
// row that has no record, so callers must test it.
ui::ReportRecord* frmProduct_Request::selected_record() {
  if (rptItens.SelectedRows().Count() == 0) return nullptr;
  return rptItens.SelectedRows().Row(0).Record();
}

// Having no row and having a row without a product both end up as an empty key and do nothing. The
// inner block ends the busy pointer before the card is shown.
void frmProduct_Request::cmdDetalhar_Produto_Click() {
  const ui::ReportRecord* rec = selected_record();
  const std::string product = rec == nullptr ? std::string() : vb::Trim(text(*rec, c::ProdKey));
  if (product.empty()) return;
  Forms().unload<products::frmProduct_New>();
  products::frmProduct_New& card = Forms().get<products::frmProduct_New>();
  {
    ui::BusyPointer busy;
    card.Load();
    card.VoqLoad(product);
  }
  card.ShowModal();
  Forms().unload<products::frmProduct_New>();
}

// Works only on a row that has an item key, because the mask dialog is given the table and key of
// the item. The test for an empty key also covers a null record, which makes the later uses of
// `rec` valid.
void frmProduct_Request::cmdMascarar_Produto_Click() {
  ui::ReportRecord* rec = selected_record();
  const std::string item = rec == nullptr ? std::string() : vb::Trim(text(*rec, c::ItemKey));
  if (item.empty()) return;
  const auto product = es::product_by_key(Session().Connection(), vb::Trim(text(*rec, c::ProdKey)));
  Forms().unload<products::codes::frmUnit_Mask>();
  products::codes::frmUnit_Mask& mask = Forms().get<products::codes::frmUnit_Mask>();
  mask.ItenTable = "buy_order_iten";
  mask.ItenPkey = item;
  mask.CurrentKey = text(*rec, c::UnitMask);
  // If the product is not found, the dialog opens with an empty source unit.
  mask.UnidadeOrigem = product ? vb::Trim(product->unit) : std::string();
  mask.ShowModal();
  if (mask.Success()) {
    // Value and caption are both set so that the cell's data and its display agree; a dialog
    // closed without success leaves the row untouched.
    rec->Item(c::UnitMask).SetValue(vb::Variant(mask.CurrentKey));
    rec->Item(c::UnitMask).SetCaption(mask.CurrentKey);
    Formata_Grid_Itens();
  }
  Forms().unload<products::codes::frmUnit_Mask>();
}

void frmProduct_Request::cmdNovo_Produto_Click() {
  Forms().unload<products::frmProduct_New>();
  products::frmProduct_New& card = Forms().get<products::frmProduct_New>();
  card.Load();
  card.VoqNew();
  card.ShowModal();
  // The key must be copied before the unload, which discards the card that holds it. It is empty
  // when no product was saved, and the editor then stays as it is.
  const std::string saved = vb::Trim(card.sCurrentKey);
  Forms().unload<products::frmProduct_New>();
  if (!saved.empty()) put_product(saved);
}

void frmProduct_Request::cmdDetalhes_Click() {
  // An empty description is taken as no supplier chosen, whatever the code field holds.
  if (perFornecedor.Description().empty()) {
    ui::MsgBox("Nenhum cedente selecionado!", ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  Forms().unload<registers::frmDistributor>();
  registers::frmDistributor& card = Forms().get<registers::frmDistributor>();
  card.Load();
  // The supplier's key is the company code followed by the supplier code.
  card.VoqLoad(Session().CompanyCode + perFornecedor.Code());
  card.ShowModal();
  Forms().unload<registers::frmDistributor>();
}

// The product of `key` into the item editor, as if its code had been typed.
void frmProduct_Request::put_product(const std::string& key) {
  // An unknown key leaves the editor unchanged. Otherwise the code is set before the lookup is
  // raised, because the lookup works from it.
  const auto product = es::product_by_key(Session().Connection(), key);
  if (!product) return;
  perProduto.SetCode(product->code);
  perProduto.RaiseLookup(ui::kLookupCode);
}

// Responds only when the control is the product field, compared by name. Unless the setting is
// "1", the direct-sale dialog makes the product; with "1" the request goes to the connector.
// Either way a resulting key ends in put_product.
void frmProduct_Request::Chama_Configurador(ui::Control* control) {
  if (control == nullptr || control->Name() != perProduto.Name()) return;
  if (vb::Trim(Marn_Generic::GetSetting("QUENDA_NOVO_F6")) != "1") {
    sales::direct_sale::Cls_Product_DirectSell direct;
    std::string none;
    direct.Create(true, none);
    if (direct.Sucess() && !direct.CurrentKey().empty()) put_product(direct.CurrentKey());
    return;
  }
  Marn_Generic::BusyWork busy("Aguarde...");
  db::Connection& conn = Session().Connection();
  std::string current;
  // The code is resolved to a key only when a description shows that a product is in the editor;
  // otherwise the first field of the message stays empty.
  if (!vb::Trim(perProduto.Description()).empty())
    if (const auto p = es::product_by_code(conn, perProduto.Code())) current = p->key;
  // The fields are separated by bars and their positions matter, empty ones included. With no
  // product, a currency text of ABCDEF, document number 77 and three rows in the grid, the value
  // is "|ABCD||PC|77|4"; the last number is the position the next item would take.
  const std::string value = current + "|" + vb::Left(cboMoty.Text(), 4) + "||PC|" +
                            txtDocu_Numb.Text() + "|" + std::to_string(rptItens.Rows().Count() + 1);
  Cls_Interop interop;
  std::string message_id, error;
  if (interop.Send_Message(2, "QUENDA_F6", message_id, "", value, error, "", true)) {
    // The reply is fetched by the id that the send filled in. An empty reply means no product came
    // back, and the command ends without a message.
    const std::string chosen = interop.Get_Simple_Response(message_id);
    if (!chosen.empty()) put_product(chosen);
    return;
  }
  // The wait notice is ended before the error box, so it does not stay up while the user reads the
  // message.
  busy.end();
  ui::MsgBox("Não foi possível realizar a chamada devido ao erro abaixo:\r\n\r\n" + error,
             ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

}  // namespace purchasing
