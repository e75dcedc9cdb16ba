/*
 * Lets the user replace or clear the two stored pictures of one product. A look-up in perProduto
 * finds the product and loads its pictures through temporary files, because the picture boxes are
 * given paths. The decision for a slot lives in the Tag of its picture box: empty for no change,
 * kRemove for clearing, otherwise the path of the chosen file. VoqSave turns the tags into writes
 * under current_key_, so a product must be loaded first.
 */
#include "products/screens/records/frmProduct_Foto.h"

#include <filesystem>
#include <fstream>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/interop/mod_api.h"
#include "core/screens/dialogs/frmFoto.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/host.h"
#include "platform/ui/placement.h"
#include "platform/vb/binary_file.h"
#include "platform/vb/strings.h"
#include "products/store/product_photo_store.h"
#include "products/store/product_tab_store.h"

namespace products {

namespace {

constexpr const char* kNoSize = "Dimensões: 0 x 0";

db::Connection& conn() { return Session().Connection(); }

}  // namespace

frmProduct_Foto::frmProduct_Foto() : ui::Form("frmProduct_Foto") {
  SetCaption("Fotos de Produto");
  perProduto.SetCodeWidth(16);
  for (int i = 0; i < 2; ++i) {
    // Both slots use the same control names, so the index is what tells them apart.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdFoto_Novo[i], &cmdFoto_Abrir[i],
                                                              &chkFoto_Redimensionar[i],
                                                              &imgFoto[i], &lblFoto_Dimensao[i]})
      c->SetIndex(i);
    cmdFoto_Novo[i].Click = [this, i] { cmdFoto_Novo_Click(i); };
    cmdFoto_Abrir[i].Click = [this, i] { cmdFoto_Abrir_Click(i); };
    chkFoto_Redimensionar[i].Click = [this, i] {
      imgFoto[i].SetStretch(chkFoto_Redimensionar[i].Value() == 1);
    };
  }
  // Each picture with its switch, its buttons and its size, side by side.
  ui::Placement box(GroupBox1);
  box.row().field(panImage[0]).field(panImage[1]);
  for (int i = 0; i < 2; ++i) {
    panImage[i].SetIndex(i);
    ui::Placement picture(panImage[i]);
    picture.buttons({cmdFoto_Novo[i], cmdFoto_Abrir[i]});
    picture.field(chkFoto_Redimensionar[i]);
    picture.wide(imgFoto[i]);
    picture.field(lblFoto_Dimensao[i]);
  }
  ui::Placement(*this)
      .field("Produto:", perProduto)
      .wide(GroupBox1)
      .buttons({cmdClose, cmdCancelar});
  perProduto.Search = [this](std::string& k, bool& f, int m) { perProduto_Search(k, f, m); };
  // Another product drops what was shown and chosen for the one before.
  perProduto.Change = [this] {
    // A change that leaves both key and code as loaded is ignored, so the user's choices survive
    // it. Otherwise, and whenever no product is loaded, both slots are emptied and saving stays
    // blocked until the next load.
    if (!current_key_.empty() && perProduto.Key() == current_key_ &&
        perProduto.Code() == loaded_code_)
      return;
    current_key_.clear();
    cmdClose.SetEnabled(false);
    for (ui::Image& img : imgFoto) img.SetPicture("");
    forget_choices();
  };
  cmdClose.Click = [this] { cmdClose_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
}

void frmProduct_Foto::Form_Load() {
  current_key_.clear();
  sucess_ = false;
  cmdClose.SetEnabled(false);
  forget_choices();
}

void frmProduct_Foto::Form_Unload(int& /*Cancel*/) { remove_copies(); }

void frmProduct_Foto::forget_choices() {
  for (int i = 0; i < 2; ++i) {
    imgFoto[i].SetTag("");
    lblFoto_Dimensao[i].SetCaption("Dimensões: 0 x 0 Pixels");
  }
}

void frmProduct_Foto::remove_copies() {
  for (std::string& path : copies_) {
    // The error_code overload keeps a locked or already deleted file from throwing while the form
    // closes.
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove(path, ec);
    path.clear();
  }
}

// A cancelled search leaves key and found untouched. A product with a blank description counts as
// not found, though its key is returned, and its pictures are not loaded.
void frmProduct_Foto::perProduto_Search(std::string& key, bool& found, int mode) {
  std::optional<photos::Found> p;
  if (mode == ui::kLookupSearch) {
    Cls_Search_Product search;
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    search.SetFilterDefault(true, true, true, false, true, false, true);
    search.SetFilterEnabled(true, true, true, false, true, true, true);
    if (!search.ShowSearch(false, false, true, true) || vb::Trim(search.ProductKey()).empty())
      return;
    p = photos::by_key(conn(), vb::Trim(search.ProductKey()));
    perProduto.SetCode(p ? p->code : "");
  } else if (mode == ui::kLookupCode) {
    p = photos::by_code(conn(), vb::Trim(perProduto.Code()));
  } else {
    return;
  }
  perProduto.SetDescription(p ? p->description : "");
  key = p ? p->key : "";
  found = p && !p->description.empty();
  if (found) Load_Fotos(key);
}

void frmProduct_Foto::Load_Fotos(const std::string& key) {
  if (!photos::by_key(conn(), key)) return;
  current_key_ = key;
  loaded_code_ = perProduto.Code();
  remove_copies();
  for (int i = 0; i < 2; ++i) {
    imgFoto[i].SetPicture("");
    const std::optional<db::Bytes> bytes = read_picture(conn(), key, i);
    if (!bytes) continue;
    // NEWID() gives each copy its own name, so the two slots cannot overwrite each other: {A1-B2}
    // becomes A1-B2.tmp.
    const std::string path =
        mod_API::GetPrivateTempFolder() +
        vb::Replace(vb::Replace(core::text_of(conn().open("SELECT NEWID()"), 0), "{", ""), "}",
                    "") +
        ".tmp";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes->data()),
              static_cast<std::streamsize>(bytes->size()));
    // close() flushes, so the test below also catches a write that fails only at the end.
    out.close();
    if (!out) continue;
    // Recorded before the picture check, so a copy that turns out to be no picture is removed too.
    copies_[i] = path;
    // Stored bytes that are no picture leave the slot empty.
    if (pictures::read_picture_size(path)) imgFoto[i].SetPicture(path);
  }
  cmdClose.SetEnabled(true);
}

void frmProduct_Foto::cmdFoto_Abrir_Click(int index) {
  ui::FileDialogRequest request;
  request.title = "Procurar foto ou imagem de produto...";
  request.filter = "Arquivos de Imagens (JPEG ou BITMAP)|*.bmp;*.jpg;*.jpeg;*.BMP;*.JPG;*.JPEG";
  request.initial_dir = mod_API::program_folder().string();
  const std::optional<std::string> path = ui::host().file_dialog(request);
  // Leaving the dialog without a file clears the slot as cmdFoto_Novo_Click does, so a save then
  // removes the stored picture.
  if (!path || path->empty()) return cmdFoto_Novo_Click(index);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*path, ec)) return;
  const std::optional<pictures::PictureSize> size = pictures::read_picture_size(*path);
  if (!size || size->format == pictures::PictureFormat::Png) {
    ui::MsgBox(
        "Não foi possível carregar a imagem. Certifique-se de que ela é uma imagem válida "
        "do tipo BMP ou JPG.",
        ui::vbExclamation, core::kAppTitle);
    return;
  }
  imgFoto[index].SetPicture(*path);
  // Only the path is kept; VoqSave reads the file later, so it must still be there then.
  imgFoto[index].SetTag(*path);
  lblFoto_Dimensao[index].SetCaption("Dimensões: " + std::to_string(size->width) + " x " +
                                     std::to_string(size->height) + " Pixels");
}

void frmProduct_Foto::cmdFoto_Novo_Click(int index) {
  imgFoto[index].SetPicture("");
  imgFoto[index].SetTag(kRemove);
  lblFoto_Dimensao[index].SetCaption(kNoSize);
}

// Both slots are written in one transaction: a file that cannot be read, or a product that is
// no longer there, saves nothing.
bool frmProduct_Foto::VoqSave() {
  ui::BusyPointer busy;
  // The outer optional says whether to write, the inner one what. With a new file in slot 0 and
  // nothing chosen for slot 1, writes[0] holds the bytes and writes[1] is empty; a cleared slot
  // holds an empty inner value.
  std::array<std::optional<std::optional<db::Bytes>>, 2> writes;  // none: leave the column
  for (int i = 0; i < 2; ++i) {
    const std::string choice = imgFoto[i].Tag();
    if (choice == kRemove) {
      writes[i] = std::optional<db::Bytes>();
    } else if (!choice.empty()) {
      std::optional<db::Bytes> bytes = vb::read_binary_file(choice);
      if (!bytes) return false;
      writes[i] = std::move(bytes);
    }
  }
  try {
    Marn_Generic::TransactionScope scope(conn(), "frmProduct_Foto.VoqSave()");
    // FOR UPDATE locks the product row until the transaction ends, so the product cannot be
    // deleted between this check and the writes.
    if (conn()
            .open("SELECT 1 FROM Product WHERE prod_pkey = $1 FOR UPDATE",
                  {db::Value(current_key_)})
            .EOF_())
      return false;
    for (int i = 0; i < 2; ++i)
      if (writes[i]) write_picture(conn(), current_key_, i, *writes[i]);
    scope.commit();
  } catch (const std::exception&) {
    return false;
  }
  // Cleared only after the commit, so a failed save keeps the choices and can be tried again.
  for (ui::Image& img : imgFoto) img.SetTag("");
  return true;
}

void frmProduct_Foto::cmdClose_Click() {
  // Disabled while the question and the save run; a refusal or a failed save enables it again.
  cmdClose.SetEnabled(false);
  const int answer = ui::MsgBox("Confirma a gravação dos dados?",
                                ui::vbYesNoCancel | ui::vbQuestion, core::kAppTitle);
  if (answer == ui::vbYes) {
    if (VoqSave()) {
      sucess_ = true;
      Hide();
      return;
    }
    ui::MsgBox("Registro não atualizado!", ui::vbCritical, core::kAppTitle);
  }
  cmdClose.SetEnabled(true);
}

void frmProduct_Foto::cmdCancelar_Click() {
  if (ui::MsgBox("Confirma desistência?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  sucess_ = false;
  Hide();
}

// Load() comes before the look-up because Form_Load clears the current key. Saving and cancelling
// only hide the form, so the last unload is what discards it.
void show_product_photos(const std::string& product_code) {
  Forms().unload<frmProduct_Foto>();
  frmProduct_Foto& f = Forms().renew<frmProduct_Foto>();
  f.Load();
  if (!product_code.empty()) {
    f.perProduto.SetCode(product_code);
    f.perProduto.RaiseLookup(ui::kLookupCode);
  }
  f.ShowModal();
  Forms().unload<frmProduct_Foto>();
}

}  // namespace products
