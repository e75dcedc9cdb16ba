// The counter's dialogs: the quick registration and the full customer card, each handing back
// the customer chosen or saved there, and the preview of a listed product's picture.
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "core/interop/mod_api.h"
#include "core/screens/dialogs/frmFoto.h"
#include "core/screens/dialogs/frmPreview_Foto.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/vb/strings.h"
#include "products/store/product_tab_store.h"
#include "registers/screens/customer/frmCustomer.h"
#include "registers/screens/customer/frmCustomer_Sellpoint.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao.h"

namespace sales::counter_sale {

namespace {

// The customer key chosen in a dialog, without its company code, becomes the document's
// customer and is looked up again (description, history, warnings).
void take_customer(ui::CodeDescription& field, const std::string& chosen) {
  if (chosen.empty()) return;
  field.SetCode(vb::Mid(chosen, 3));
  field.RaiseLookup(ui::kLookupCode);
}

// A copy of the stored picture in the temporary folder, named by a new identifier of the
// database; empty when the bytes could not be written or are no picture (nothing is left).
std::string picture_copy(db::Connection& conn, const db::Bytes& bytes) {
  const std::string id = products::read_new_id(conn).Fields("Id").Value().text_or_empty();
  const std::string path =
      mod_API::GetTempFolder() + vb::Replace(vb::Replace(id, "{", ""), "}", "") + ".tmp";
  bool written = false;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    written = static_cast<bool>(out);
  }
  if (written && pictures::read_picture_size(path)) return path;
  std::error_code ec;
  std::filesystem::remove(path, ec);
  return {};
}

}  // namespace

void frmPedVenda_Balcao::Abrir_Cliente_Balcao(bool search) {
  take_customer(perDET_Customer,
                registers::frmCustomer_Sellpoint::Choose(
                    perDET_Customer.Code(), !perDET_Customer.Description().empty(), search));
}

void frmPedVenda_Balcao::cmdCust_Detalhes_Click() {
  auto card = std::make_unique<registers::frmCustomer>();
  card->cmdRetornar.SetVisible(true);
  card->Load();
  if (!perDET_Customer.Description().empty()) {
    card->txtCode.SetText(perDET_Customer.Code());
    card->VoqLoad(Session().CompanyCode + perDET_Customer.Code());
  }
  card->ShowModal();
  const std::string chosen = card->CurrentKey();
  if (card->loaded()) card->Unload();
  take_customer(perDET_Customer, chosen);
}

// The small picture of the chosen product in the preview window; a product without one, or
// with stored bytes that are no picture, shows nothing and says nothing.
void frmPedVenda_Balcao::cmdLP_Exibir_Foto_Click() {
  ui::ListItem* row = rptLista_Preco.SelectedItem();
  if (row == nullptr || !price_rows_[row->Index() - 1].picture) return;
  std::string path;
  {
    ui::BusyPointer busy;
    db::Connection& conn = Session().Connection();
    const std::optional<db::Bytes> bytes =
        products::read_picture(conn, price_rows_[row->Index() - 1].key, 0);
    if (bytes) path = picture_copy(conn, *bytes);
  }
  if (path.empty()) return;
  {
    frmPreview_Foto preview;
    preview.Load();
    preview.VoqLoad(path);
    preview.ShowModal();
    if (preview.loaded()) preview.Unload();
  }
  // The window shows the file, so the copy goes once it is closed.
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

}  // namespace sales::counter_sale
